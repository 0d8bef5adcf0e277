#pragma once

#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "reports/FlatHtmlPage.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportTextFiles.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace velmora::reports {

// What the flat entries page reads of the form besides the report tables.
struct EntriesHtmlSettings {
    bool declarationForm = false; // "&Declaration Form", else "&Entry List"
    bool byTeam = true;           // "By Team", else "By Athlete"
    bool startTimes = true;       // "Event Start Times" not on "None"
    int timeStamp = 0;            // 0 "Date + Time", 1 "Date Only", 2 "None"
    const MainLanguageLabels* labels = nullptr; // the female and male words
    QDateTime now = QDateTime::currentDateTime();
    QLocale locale;               // the stamp's short date
};

// The column heading of a declaration form: the boxes, mark, event, rank and the free column.
QString DeclarationColumnHeading();

// The rows of `entries` as one fixed-width page: the report's heading block, then each team
// (by team) or the whole list (by athlete) with its athletes, their entries and the relays with
// their legs; 79 columns for an entry list, 77 for a declaration form. Database errors are thrown.
FlatHtmlPage EntriesHtmlPage(db::Database& reports, const QString& title, const EntriesHtmlSettings& settings);

// Writes the page and offers it for saving as "EntryList.htm" or "DeclarationForm.htm", starting
// in `folder` (the html folder when blank; the chosen folder afterwards). A failure while the page
// is built is shown as "Error: " and its text, and nothing is saved. True when saved.
bool WriteEntriesHtml(db::Database& reports, const QString& title, const EntriesHtmlSettings& settings,
                      QString& folder, const SaveFileChooser& chooser, ui::Prompt& prompt);

} // namespace velmora::reports
