#pragma once

#include "common/GridArray.h"
#include "reports/ReportTextFiles.h"
#include "run/RunRound.h"

#include <QChar>
#include <QHash>
#include <QString>

#include <functional>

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

namespace velmora::run {

// The run menu's results preferences as the List command reads them at every run; the values
// of a new preference file until the preferences say otherwise.
struct ResultsListOptions {
    bool InclRecords = false;
    bool InclTimeStds = false;
    bool InclQuals = false;
    bool InclEventComments = false;
    bool InclNoShows = true;
    bool InclPriorResults = true;
    bool ShowSeedTimes = false;
    bool ExcludeNoData = false;
    bool InclAdvFormula = false;
    bool InclFieldSeries = false;
    bool ShowAvgMile = false;
    bool InclByHeat = true;
    int NumRelNames = 4;
    int Columns = 1; // 1 single courier, 2 double, 3 triple, 4 single
    QString DateTime = QStringLiteral("B");
};

class RunResultsPreferences;

// The List command's options as the run menu's results preferences set them.
ResultsListOptions ResultsListOptionsOf(const RunResultsPreferences& prefs);

// The run screen's flags by which its commands and keys start the List command.
struct ResultsListRequests {
    bool ListFollowsScore = false;
    bool WebSendRequest = false;
    bool WebSendCrossCountryRoad = false;
    bool HtmlPageRequest = false;
    bool RescoringMeet = false;
    bool SkipActivateReload = false;
};

// What the List command works on besides the open round.
struct ResultsListContext {
    database::MeetSession& session;
    OpenRound& round;
    reports::ReportPrintContext& printing;
    report::ReportEngine& control;
    QString pdfFile;                      // when set, the printout goes to this PDF file
    QString advancementFormula;           // the open round's formula text
    const common::GridArray* lastScoreTeams = nullptr; // the team table the last Score left
    // A race's scoring-team letters by athlete, when its team places were decided for this list
    // alone and not stored; otherwise the list reads them from the meet.
    const QHash<qint64, QChar>* teamLetters = nullptr;
    reports::SaveFileChooser chooser;     // where the HTML page is saved
    std::function<void()> placeRound;     // places the open round again (not after a Score)
    // The heading above the heat grid: a progress text in dark red, or an empty text to put
    // the caption back.
    std::function<void(const QString&)> progress;
    std::function<void()> focusEventGrid;
    // Sends the rendered lines as the last-completed-event page; true when sent. Empty: no
    // connection to the live site here.
    std::function<bool(const QString& typeLetter)> sendLastEventPage;
    // Where the run's messages and questions go; the session's prompt when none is given.
    ui::Prompt* prompt = nullptr;
};

enum class ResultsListOutcome {
    Skipped,          // the meet is being re-scored
    Declined,         // No to the missing-results warning
    NoEntries,
    TemplateMissing,
    ParametersFailed,
    NoData,
    Printed,
    PrintFailed,
    HtmlWritten,
    HtmlNotWritten,
    WebSent,
    WebNotSent,
    Listed,           // the work tables filled, no output asked for (FillResultsList)
    Failed,           // an unexpected error, reported as "Error"
};

// The template of a layout: one column plain (no annotations) or with annotations, two
// columns, three by paper size, one column fixed pitch; "Unknown Report" for any other layout.
QString ResultsListTemplate(const ResultsListOptions& options, int paperSize, int& fontSize);

// The List command of the run screen: fills the report database's results tables from the open
// round (by heat, overall, the non-advancers of the preceding round, the team standings) with the
// event's annotations, then prints them, writes the results HTML page or sends the live page.
// The work tables are written in one transaction. Every end leaves the round in heat and lane
// order and the web and HTML requests cleared, so a later List by hand never uploads.
ResultsListOutcome cmdList_Click(ResultsListContext& context, const ResultsListOptions& options,
                                 ResultsListRequests& requests);
// The same run up to its output: the `results` rows and annotations as cmdList_Click leaves
// them, the same early ends and clean-up, then Listed instead of printing, writing or sending.
ResultsListOutcome FillResultsList(ResultsListContext& context, const ResultsListOptions& options,
                                   ResultsListRequests& requests);

} // namespace velmora::run
