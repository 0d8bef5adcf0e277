#pragma once

#include "common/GridArray.h"
#include "reports/ReportTextFiles.h"

#include <QString>

#include <functional>

namespace velmora::database {
class MeetSession;
}
namespace velmora::report {
class ReportEngine;
}
namespace velmora::reports {
struct ReportPrintContext;
}

namespace velmora::run::scoring {

// What the combined event's results printout needs besides its standings.
struct CombinedPrintoutInput {
    database::MeetSession& session;
    reports::ReportPrintContext* printing = nullptr; // none: the header cannot be filled
    report::ReportEngine* control = nullptr;
    QString pdfFile;                        // when set, the printout goes to this PDF file
    QString dateTime = QStringLiteral("B"); // the results preferences' time stamp choice
    reports::SaveFileChooser chooser;       // where an HTML page is saved
    qint32 eventPtr = 0;                    // the combined event
    QString kindCode;                       // its Event_stroke, "1" to "9"
    QString eventTitle;
    QString eventNumberText;                // as the event list shows it
    QString roundLetter;
    // Sends the lines rendered into `resultsplain` to the live results site as the combined
    // event's spreadsheet page; true when sent. Empty: no site connection here.
    std::function<bool()> sendIndexSpreadsheetPage;
};

enum class CombinedPrintoutResult {
    Printed,
    PrintFailed,
    HtmlWritten,
    HtmlNotWritten,
    WebSent,
    WebNotSent,
    WebNotAvailable,  // no connection to the live site was given: said so
    TemplateMissing,
    ParametersFailed,
    NotRendered,
};

// The combined event's results as text lines of the report database (`resultsplain`) from the
// standings of BuildMultiEventResults (rows from 1, total column `total`), then sent to the web
// (webSend), written as its HTML page (html) or printed with the one-column courier template.
// Both request flags are cleared whichever way the step ends.
CombinedPrintoutResult PrintCombinedEventResults(CombinedPrintoutInput& input, const common::GridArray& standings,
                                                 const common::GridArray& subEvents, int subEventCount, int total,
                                                 bool& webSend, bool& html);

} // namespace velmora::run::scoring
