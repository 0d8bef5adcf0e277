#pragma once

#include "common/Decimal.h"
#include "common/GridArray.h"
#include "run/RunEventList.h"

#include <QList>
#include <QString>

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

namespace velmora::run::scoring {

// What the dual meet scores need besides the meet: the run screen's event list and layout, and
// the printing of the program (null when there is none: the report rows are then not written).
struct DualScoresInput {
    database::MeetSession& session;
    const common::GridArray& eventList;
    RunLayout layout = RunLayout::Large;
    reports::ReportPrintContext* printing = nullptr;
    report::ReportEngine* control = nullptr;
    QString pdfFile; // the printout goes to this PDF file when set
};

// The team scores of every stored pairing over the completed, scoring events of the list (each
// event once), into `teamScores` as the team scores panel shows them (leading team first), and
// the report table `dualscores`; printed with `print`. A meet of two or three teams without
// stored pairings has its pairings stored first. True once the scores were computed; every
// failure is told here.
bool BuildDualMeetScores(common::GridArray& teamScores, bool print, int throughEvent, int division,
                         DualScoresInput& input);

// The team scores panel as it stands when the run screen opens or its list is refreshed: every
// stored pairing over the completed, scoring events of the list (through the highest-numbered
// scored event when the meet counts through the current event), with the panel's caption.
// Nothing is printed or stored. False, `teamScores` and `caption` unchanged, while no event of
// the list is scored or no pairing is stored.
bool CurrentDualPanel(common::GridArray& teamScores, QString& caption, const DualScoresInput& input);

// A points text of the report ("45.50") as the panel shows it ("45.5"; "0" for nothing).
QString DualPanelPoints(const QString& pointsText);

// One stored pairing's score with its leading team first: the team of more points, cut to
// hundredths, and on equal points the pairing's team B.
struct PairingScore {
    QString gender;  // "F" or "M"
    qint64 leader = 0;
    qint64 other = 0;
    QString leaderName, otherName;
    common::Decimal leaderPoints, otherPoints;
    bool leaderIsTeamA = false;
};

// The pairings' scores of ComputeDualMeetScores (rows 1 to n), each leading team first.
QList<PairingScore> LeadingTeamsFirst(const common::GridArray& pairScores);

// The scores of every stored pairing as they stand (rows of ComputeDualMeetScores, in the stored
// order): over the completed, scoring events of `list`, through the highest-numbered scored event
// when the meet counts through the current event (`throughEvent`). False while no event of the
// list is scored or no pairing is stored.
bool CurrentPairingScores(common::GridArray& pairScores, int& throughEvent, const common::GridArray& list,
                          database::MeetSession& session, ui::Prompt& prompt);

// The completed, scoring events of the run screen's list, each once, as ComputeDualMeetScores
// takes them: through `throughEvent` when the meet counts through the current event, of
// `division` where divisions are kept by event. `lastTaken` is the list row of the last one.
common::GridArray CompletedDualEvents(const common::GridArray& list, database::MeetSession& session, int throughEvent,
                                      int division, int& lastTaken);

// The caption of the team scores panel after scoring event `eventNo` of division `division`.
QString TeamScoresCaption(int eventNo, int division, const database::MeetSession& session);

} // namespace velmora::run::scoring
