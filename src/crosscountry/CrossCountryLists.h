#pragma once

#include "common/GridArray.h"
#include "reports/ReportTextFiles.h"

#include <QString>

namespace velmora::database {
class MeetSession;
}
namespace velmora::report {
class ReportEngine;
}
namespace velmora::reports {
struct ReportPrintContext;
}

namespace velmora::crosscountry {

class ChuteRanks;
class ChuteTimes;

// Where a list goes: the program's printing choices and a report control; a PDF file instead
// when one is named; the save dialog of a flat HTML page.
struct ListPrint {
    reports::ReportPrintContext& printing;
    report::ReportEngine& control;
    QString pdfFile;
    reports::SaveFileChooser chooser;
};

enum class ListOutcome { Printed, HtmlWritten, NotPrinted, NoData, TemplateMissing, Failed };

// The timed runners of a race in finish order (places with several chutes, else chute ranks),
// one row each from 1 with the columns of the time list: 2 competitor number, 3 time, 4 name,
// 5 age, 6 team (or home town), 12 points of a cross-country or road race. Unknown runners are
// listed; a row of an athlete no longer in the meet is not.
common::GridArray RaceResultRows(database::MeetSession& session, qint32 eventPtr, bool multipleChutes,
                                 bool roundUpToSeconds, QString* eventNumberText = nullptr);

// The race results list, printed or, with flatHtml, written as a flat HTML page.
ListOutcome ListRaceResults(database::MeetSession& session, qint32 eventPtr, const QString& eventTitle,
                            bool multipleChutes, bool roundUpToSeconds, bool flatHtml, ListPrint& print);
// The chute's finish order as the rank window holds it, saved or not.
ListOutcome ListChuteRanks(database::MeetSession& session, const ChuteRanks& ranks, const QString& eventName,
                           ListPrint& print);
// The rows of the time window: a chute's times, the select times, matched or merged runners.
ListOutcome ListChuteTimes(database::MeetSession& session, const ChuteTimes& times, const QString& eventName,
                           ListPrint& print);

} // namespace velmora::crosscountry
