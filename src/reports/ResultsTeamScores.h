#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/ui/Prompt.h"
#include "reports/LanguageLabels.h"
#include "reports/ResultsReportForm.h"

#include <QString>

namespace velmora::db {
class Database;
}

namespace velmora::reports {

// The points of a team as the team-score lines show them: at most seven significant digits, no
// trailing zeros, the decimal mark in use, cut to 7 characters (31/3 gives "10.3333").
QString TeamScorePointsText(double points, const common::SystemFormats& formats);

// One team-score block at the end of the results report: a heading row ("Women - Team Rankings -
// 12 Events Scored", with the division's name in a meet whose divisions are set by event) and
// one row per two teams in ranking order (per team in the Double layout, whose narrow column holds
// a team's whole name and points on a line of its own), all with lane_no 9997 (TeamScoreLane) and
// the call's block number.
// Nothing when no team of the gender (and division) has points. `scores` receives the ranking.
// Row errors reach the caller; rows stored before stay.
void InsertRunningTeamScores(db::Database& reports, db::Database& meet, common::GridArray& scores,
                             const TeamScoreCall& call, qint64& resultsRowNo, bool doubleLayout,
                             const common::MeetServices& services, const MainLanguageLabels& labels,
                             ui::Prompt& prompt);

} // namespace velmora::reports
