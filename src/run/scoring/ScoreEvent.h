#pragma once

#include "common/GridArray.h"
#include "common/PointsByPlace.h"
#include "reports/ReportTextFiles.h"
#include "run/RoundPlacing.h"
#include "run/RunEventList.h"
#include "run/RunRound.h"
#include "run/scoring/ScoringPlaces.h"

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

// The run screen's flags that steer the Score command.
struct ScoreFlags {
    bool rescoring = false;   // Rescoring: the Re-score loop runs; no checks, messages or lists
    bool callerLists = false; // ScoreOnly: the caller runs the results list itself
    bool webSend = false;     // WebSendRequest
    bool html = false;        // ResultsHtmlRequest
};

// The event row's facts the command needs beyond the open round.
struct EventFacts {
    bool found = false;
    QString gender = QStringLiteral("M");
    QString eventType = QStringLiteral(" "); // first letter of Event_Type, a blank when empty
    QString finalsSetup;
    QString preheatOrder;
    bool scoreEvent = false;
    int finalLanes = 0;
    int eventNo = 0;
    int divNo = 0;
    int relaySize = 3;        // scorers per team of a Field/Run Relay (3 when the event gives 0)
    int roadRaceSize = 0;     // Relay_size as stored: the scorers per team of a road race
};
EventFacts ReadEventFacts(db::Database& meet, qint32 eventPtr);

// Everything the command works on: the open round and what the run screen keeps with it.
struct ScoreContext {
    database::MeetSession& session;
    OpenRound& round;
    common::GridArray& eventList;
    int eventRow = 1;
    const common::PointsByPlaceTable& points;
    PlacingState placing;
    ScoreFlags& flags;
    common::GridArray& teamScores; // TeamScoresList: replaced only when new dual scores were made
    common::GridArray& relayTeams; // the relay team list of the last Field/Run Relay
    RunLayout layout = RunLayout::Large;
    // Printing of the dual meet scores (double dual meets); none: nothing is printed.
    reports::ReportPrintContext* printing = nullptr;
    report::ReportEngine* reportControl = nullptr;
    QString reportPdfFile;
    // The results preferences' time stamp choice and where an HTML page is saved, for the
    // combined event's results that follow the Score of a sub-event.
    QString dateTime = QStringLiteral("B");
    reports::SaveFileChooser htmlChooser;
    // The heading above the heat grid while a combined event's standings are made: a progress
    // text in dark red, or an empty text to put the caption back.
    std::function<void(const QString&)> progress;
    // Sends the combined event's standings to the live results site (F10); true when sent.
    // Empty: no site connection here.
    std::function<bool()> sendIndexSpreadsheetPage;
};

// What the run screen does after the command.
struct ScoreOutcome {
    bool marked = false;          // the event was marked scored
    bool rebuildHeat = false;     // the heat grid shows changed rows
    bool refreshEvents = false;   // the event list changed
    bool runResultsList = false;  // set the list-after-score flag and run the results list
    bool teamScoresChanged = false;
    QString teamScoresCaption;
    bool reloadRound = false;     // a failure: the rows were put back and the round must be read again
};

// The Score Event command on the round open in `ctx`.
ScoreOutcome ScoreEvent(ScoreContext& ctx);

// Stores the points of the PointsList (step S): every entry's Ev_score first 0, then its points;
// the round array's points columns follow. Gives the finalists of a second final. Database
// failures reach the caller; run inside the caller's transaction.
common::GridArray StorePoints(db::Database& meet, OpenRound& round, const common::GridArray& points,
                              const EventFacts& event, const common::SystemFormats& formats, bool multiUser);

// The entries placed behind the final's lanes in the round before the final score as a second
// final. Database failures reach the caller.
void ScorePreviousRoundAsSecondFinal(db::Database& meet, const OpenRound& round, const EventFacts& event,
                                     const common::GridArray& finalists, const ScoringFacts& facts,
                                     const common::PointsByPlaceTable& table, const PlacingState& placing,
                                     bool multiUser);

ScoringFacts ScoringFactsFor(const OpenRound& round, const EventFacts& event, const common::MeetSettingsRecord& settings,
                             const common::SystemFormats& formats);

} // namespace velmora::run::scoring
