#pragma once

#include "common/MeetSettingsRecord.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportTextFiles.h"

#include <QString>
#include <QStringList>

namespace velmora::reports {

// How the AP News file is written.
struct ApNewsSettings {
    bool html = false;          // an HTML page rather than a text file
    bool standard = false;      // commas and semi-colons; else the official AP commas and periods
    bool resultsByHeat = false; // the "Results by heat" style: every heat on a line of its own
    bool markStandards = false; // "Mark Standards": the standard tag after each mark
    const MainLanguageLabels* labels = nullptr;
};

// The text lines of the AP News file of the report database's `results` rows: the meet's header
// lines, then per event block its title and its results as running items filled into lines of at
// most 80 characters. `meet` gives the team name shown (apnews_team) and the field-event
// conversions. Database errors are thrown.
QStringList ApNewsLines(db::Database& reports, const common::MeetSettingsRecord& meet, const ApNewsSettings& settings);

// Result items run into lines as the AP News file fills them: each line starts with a blank and
// holds at most 80 characters; an item that does not fit in what is left of a line is broken after
// its blanks, and a word longer than a whole line stands alone on its own.
QStringList FillApNewsItems(const QStringList& items);

// Writes the file ("tempapnews.txt" or "tempapnews.htm" in the program folder) and offers it for
// saving as "APResults.txt" or "APResults.htm", starting in `folder` (the APnews folder when
// blank; the chosen folder afterwards). A text file holds "?" for characters Windows-1252 lacks;
// the HTML page escapes its text. A failure is shown as "Error: " and its text, and nothing is
// saved. True when saved.
bool WriteApNewsResults(db::Database& reports, const common::MeetSettingsRecord& meet, const ApNewsSettings& settings,
                        QString& folder, const SaveFileChooser& chooser, ui::Prompt& prompt);

} // namespace velmora::reports
