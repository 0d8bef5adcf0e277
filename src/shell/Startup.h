#pragma once

#include "reports/LanguageLabels.h"
#include "shell/MeetOpener.h"

#include <QList>
#include <QString>

#include <functional>

namespace velmora::shell {

// Work of other areas that the start-up runs; the program fills these in (the application
// context holds them), each may stay empty.
struct StartupHooks {
    // Copies the main language's labels into the report database's language table.
    std::function<bool()> copyMainLanguageLabels;
    // Where the report database's keyword labels go once it is built; none keeps them nowhere.
    QList<reports::KeywordLabelRow>* reportKeywordLabels = nullptr;
    // Opens the configured photo-finish, field-event and scoreboard ports whose pending flag is
    // set, clearing the flags; none: the flags are simply cleared.
    std::function<void(bool& photoPending, bool& fieldPending, bool& scoreboardPending)> openDevicePorts;
};

// A newly shipped look-up database (zorv-sysnew.mdb) replaces zorv-sys.mdb: copied beside it
// first and only then moved into its place, so a failed copy leaves the old one usable.
void SwapLookupDatabase(const QString& programFolder);

// The two database passwords, read through the program settings and handed to the session.
void LoadDatabasePasswords(SessionServices& services);

// The start-up sequence of the main window's first activation. Returns how the most recent
// meet came out; `failed` is set when a step failed (reported) and the sequence ended early.
OpenResult RunStartupSequence(ShellWindow& window, const StartupHooks& hooks, bool* failed);

} // namespace velmora::shell
