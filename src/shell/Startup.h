#pragma once

#include "reports/LanguageLabels.h"
#include "platform/db/Database.h"
#include "shell/MeetOpener.h"

#include <QList>
#include <QString>
#include <QStringList>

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

// A look-up database this program cannot use is moved aside, so the start builds it again: a file
// the engine finds damaged (empty, garbage, cut short) or one without the program's country and
// state tables (another program's file). Gives where the file was kept (`zorv-sys.damaged.mdb`,
// numbered when that is taken), what lay beside it and went with it, and whether it was damaged
// rather than foreign; nothing for a usable file or none. A journal a write cut short left beside
// it is judged first, as every open of a program-folder database judges it (the file's own undone
// in silence), `told` hearing what was done with it. Throws db::Error when the file cannot be read
// or moved.
struct LookupSetAside {
    QString keptAs;
    QStringList keptBeside;
    bool damaged = false;
};
LookupSetAside SetAsideUnusableLookupDatabase(const QString& path, const db::OpenNotice& told = {});

// What the user is told once the look-up database was built again in place of an unusable one.
QString LookupDatabaseRebuiltText(const LookupSetAside& aside);

// The two database passwords, read through the program settings and handed to the session.
void LoadDatabasePasswords(SessionServices& services);

// The start-up sequence of the main window's first activation. Returns how the most recent
// meet came out; `failed` is set when a step failed (reported) and the sequence ended early.
OpenResult RunStartupSequence(ShellWindow& window, const StartupHooks& hooks, bool* failed);

} // namespace velmora::shell
