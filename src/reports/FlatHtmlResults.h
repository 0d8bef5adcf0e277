#pragma once

#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "reports/FlatHtmlPage.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportTextFiles.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace velmora::reports {

// What the flat results page shows besides the results: the results form's choices.
struct FlatHtmlResultsSettings {
    FlatHtmlTimeStamp stamp = FlatHtmlTimeStamp::DateTime;
    bool records = false;     // "Records"
    bool standards = false;   // "Mark Standards"
    bool qualifying = false;  // "Entry Qual Mark"
    bool comments = false;    // "Event Comments"
    bool entryMarks = false;  // "Entry Marks"
    bool fieldSeries = false; // "Field Series": attempt lines under field-event results
    const MainLanguageLabels* labels = nullptr;
    QDateTime now = QDateTime::currentDateTime();
    QLocale locale; // the stamp's short date
};

// The results report of the report database's `results` rows (with their comments, records,
// standards and qualifying marks) as one 79-column flat page: event heading blocks, result lines
// with attempt series and relay legs, team-score blocks and separators. Attempt series are read
// from `meet`. Database errors are thrown.
FlatHtmlPage FlatHtmlResultsPage(db::Database& reports, db::Database& meet, const FlatHtmlResultsSettings& settings,
                                 const common::MeetServices& services, ui::Prompt& prompt);

// Writes the page and offers it for saving as "Results.htm", starting in `folder` (the html
// folder when blank; the chosen folder afterwards). A failure while the page is built is shown as
// "Error: " and its text, and nothing is saved. True when saved.
bool WriteFlatHtmlResults(db::Database& reports, db::Database& meet, const FlatHtmlResultsSettings& settings,
                          const common::MeetServices& services, QString& folder, const SaveFileChooser& chooser,
                          ui::Prompt& prompt);

} // namespace velmora::reports
