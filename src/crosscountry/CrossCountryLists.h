#pragma once

#include "common/GridArray.h"
#include "reports/ReportTextFiles.h"

#include <QString>

#include <functional>
#include <vector>

namespace velmora::database {
class MeetSession;
}
namespace velmora::ui {
class Prompt;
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
    // Told true once a list is known to print (the window shows it is busy) and false when that
    // run ends, however it ends.
    std::function<void(bool)> busy = {};
};

// Written: the lines are in the report database, not yet printed.
enum class ListOutcome { Printed, HtmlWritten, NotPrinted, NoData, TemplateMissing, Failed, Refused, Written };

// The list template is there, or "Can't find " and its path is told.
bool ListTemplateThere(ui::Prompt& prompt);
// Prints the lines of resultsplain with the list template (or to the PDF file of `print`).
ListOutcome PrintList(database::MeetSession& session, ListPrint& print);
// Runs a list; its failure is told once ("Error: " and the description) and nothing is printed.
ListOutcome GuardedList(database::MeetSession& session, const std::function<ListOutcome()>& work);

// What the lists read of a race's event row.
struct RaceFacts {
    QString numberText; // the event number and its trimmed letter
    QString stroke;     // Event_stroke
    QString kind;       // the first letter of Event_Type, upper-cased
    QString gender;     // Event_gender
    QString measure;    // Res_Meas
    double distance = 0;
    int relaySize = 0;
};

// A timed runner of a race as the lists show him.
struct RaceFinisher {
    qint64 athNo = 0;  // -9: an unknown runner
    qint64 teamNo = 0; // 0: no team
    int chute = 0;
    qint64 chuteRank = 0;
    qint64 group = 0;  // multi_age × 1000 + Div_no of the rank row
    QString compNo;
    QString name;
    QString age;
    QString team;      // the team cell: the team's name, or the home town
    QString teamName;  // the team's name alone ("" without a team)
    QString teamAbbr;
    float seconds = 0;
    bool hand = false;
    QString timeText;  // the time as the list prints it, "h" after a hand time
    qint64 points = 0; // Ev_score as stored
    QString athleteStatus; // Ath_stat and his team's Team_stat as stored ("" when none)
    QString teamStatus;
};

// The timed runners of a race in finish order (places with several chutes, else chute ranks):
// unknown runners are read, a row of an athlete no longer in the meet or without a time is not.
// `untimed` hears how many finishers (known or unknown runners) were left out for want of a time.
std::vector<RaceFinisher> ReadRaceFinishers(database::MeetSession& session, qint32 eventPtr, bool multipleChutes,
                                            bool roundUpToSeconds, RaceFacts* facts = nullptr, int* untimed = nullptr);

// The line under a list that leaves out finishers without a time, so that the official knows
// times are missing: "Not listed: 840 finishers without a time." (with the team scores, "Not
// listed or scored: ..."); empty when none is left out.
QString UntimedFinishersText(int untimed, bool scored);

// The timed runners of a race in finish order (places with several chutes, else chute ranks),
// one row each from 1 with the columns of the time list: 2 competitor number, 3 time, 4 name,
// 5 age, 6 team (or home town), 12 points of a cross-country or road race. Unknown runners are
// listed; a row of an athlete no longer in the meet is not.
common::GridArray RaceResultRows(database::MeetSession& session, qint32 eventPtr, bool multipleChutes,
                                 bool roundUpToSeconds, QString* eventNumberText = nullptr, int* untimed = nullptr);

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
