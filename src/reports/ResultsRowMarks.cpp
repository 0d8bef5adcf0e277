/*
 * Tells rows that stand for team scores, blank lines and dashed lines from competitors' rows, lays
 * out a team-score line and remembers the round of the last block. NotAMarkRowCondition repeats
 * the three row tests in SQL, so a change to one of them must be made in both forms.
 */
#include "reports/ResultsRowMarks.h"

#include "common/PointsText.h"
#include "common/TextHelpers.h"

using namespace Qt::StringLiterals;

namespace velmora::reports {

namespace {

bool namesCompetitor(const db::Row& row)
{
    return row.toLong(u"ath_no"_s) != 0 || !common::isBlank(row.text(u"athrel_name"_s));
}

} // namespace

bool IsTeamScoreRow(const db::Row& row)
{
    return row.toLong(u"lane_no"_s) == TeamScoreLane
        && (!common::isBlank(row.text(u"teamscore_thru"_s)) || !common::isBlank(row.text(u"teamscore_txt1"_s)));
}

QString TeamScoreTextLine(const db::Row& row, const common::SystemFormats& formats)
{
    const auto right = [](const QString& text, int n) { return (QString(n, u' ') + text).right(n); };
    const auto left = [](const QString& text, int n) { return (text + QString(n, u' ')).left(n); };
    const auto team = [&](const QString& side) {
        // One side takes 6 + 1 + 30 + 7 = 44 characters; two sides and the blank between them make
        // 89.
        return right(row.text(u"teamscore_pos"_s + side), 6) + u" "_s + left(row.text(u"teamscore_txt"_s + side), 30)
            + right(common::FormatPointsText(row.text(u"teamscore_pts"_s + side), formats), 7);
    };
    return team(u"1"_s) + u" "_s + team(u"2"_s);
}

bool ResultsBlockRound::takeBlock(const db::Row& row)
{
    const ResultsBlockRound next{row.toLong(u"realevent_ptr"_s), row.toLong(u"multi_ptr"_s), row.text(u"round_ltr"_s)};
    // Compared before *this is replaced, because afterwards the two would be equal for every row
    // with an event.
    const bool sameRound = next.eventPtr > 0 && next == *this;
    *this = next;
    return sameRound;
}

bool IsBlankLineRow(const db::Row& row)
{
    return row.toLong(u"lane_no"_s) == BlankLineLane && !namesCompetitor(row);
}

bool IsDashedLineRow(const db::Row& row)
{
    return row.toLong(u"lane_no"_s) == DashedLineLane && !namesCompetitor(row);
}

QString NotAMarkRowCondition()
{
    return u"NOT (lane_no = 9997 AND (TRIM(COALESCE(teamscore_thru, '')) <> '' "
           u"OR TRIM(COALESCE(teamscore_txt1, '')) <> '')) "
           u"AND NOT (lane_no IN (9998, 9999) AND COALESCE(ath_no, 0) = 0 AND TRIM(COALESCE(athrel_name, '')) = '')"_s;
}

} // namespace velmora::reports
