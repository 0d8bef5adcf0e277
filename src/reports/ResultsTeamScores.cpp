/*
 * Stores one block of team rankings as rows of the results table: a heading row, then rows of one
 * or two teams from the ranking that ComputeTeamScores puts into `scores`. The addRow lambda
 * creates them all, taking the next number from the caller's resultsRowNo and setting
 * TeamScoreLane, the mark by which IsTeamScoreRow finds them when the report is written.
 */
#include "reports/ResultsTeamScores.h"

#include "common/TeamScores.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"
#include "reports/ResultsRowMarks.h"

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

// A one-letter field takes a blank for no value.
QString letter(const QString& text) { return text.isEmpty() ? u" "_s : text.left(1); }

} // namespace

QString TeamScorePointsText(double points, const common::SystemFormats& formats)
{
    QString text = QString::number(points, 'g', 7);
    // A tiny value such as 0.00001 would read "1e-05"; printed again without decimals it reads
    // "0".
    if (text.contains(u'e'))
        text = QString::number(points, 'f', 0);
    if (!formats.decimalPoint)
        text.replace(u'.', u',');
    return text.left(7);
}

void InsertRunningTeamScores(db::Database& reports, db::Database& meet, common::GridArray& scores,
                             const TeamScoreCall& call, qint64& resultsRowNo, bool doubleLayout,
                             const common::MeetServices& services, const MainLanguageLabels& labels,
                             ui::Prompt& prompt)
{
    int scoredEvents = 0;
    if (!common::ComputeTeamScores(call.throughEvent, call.gender, call.division, scores, scoredEvents, false, meet,
                                   services, prompt))
        return;

    QString heading = labels.label(call.gender == u"M"_s ? u"l_men"_s : u"l_women"_s);
    if (services.settings().Meet_meettype == 2) {
        const common::GridArray& cache = services.divisionCache();
        // The division's number stands in column 0 and its name in column 2. The row count is
        // tested first, so lastRow is not asked of an empty cache.
        for (int row = 1; cache.rowCount() > 0 && row <= cache.lastRow(); ++row)
            if (int(common::LeadingNumber(cache.text(row, 0))) == call.division)
                heading += u" - "_s + cache.text(row, 2);
    }
    heading += u" - "_s + labels.label(u"l_teamrankings"_s);
    heading += u" - "_s + QString::number(scoredEvents) + u" "_s + labels.label(u"l_Eventsscored"_s);

    const auto addRow = [&](double lookAhead) {
        db::NewRow row = reports.addNew(u"results"_s);
        // Raised before use, so resultsRowNo holds the number of the last row created and the next
        // block goes on from there.
        row.set(u"heat_seq"_s, double(++resultsRowNo));
        row.set(u"item_type"_s, u" "_s);
        row.set(u"look_ahead"_s, lookAhead);
        row.set(u"event_change"_s, call.blockCounter);
        row.set(u"event_ptr"_s, call.reportEventPtr > 0 ? call.reportEventPtr : call.eventPtr);
        row.set(u"realevent_ptr"_s, call.eventPtr);
        row.set(u"round_ltr"_s, letter(call.roundLetter));
        row.set(u"evt_stroke"_s, letter(call.eventStroke));
        row.set(u"res_meas"_s, letter(call.resultMeasure));
        row.set(u"multi_ptr"_s, call.multPtr);
        row.set(u"lane_no"_s, TeamScoreLane);
        return row;
    };
    {
        db::NewRow row = addRow(doubleLayout ? 5.0 : 3.0);
        // Long translated words or a long division name must not stop the report.
        row.set(u"teamscore_thru"_s, heading.left(90));
        row.update();
    }
    const common::SystemFormats& formats = services.formats();
    const int n = scores.rowCount() > 0 ? scores.lastRow() : 0;
    const double lineHeight = doubleLayout ? 1.2 : 1.0;
    const int perLine = doubleLayout ? 1 : 2;
    const int lastLine = (n + perLine - 1) / perLine;
    for (int i = 1; i <= n; i += perLine) {
        // The block's last line never stands alone at the top of a page: the line before it
        // begins a block of the two.
        const int line = (i + perLine - 1) / perLine;
        const double lookAhead = lastLine < 2 || line < lastLine - 1 ? lineHeight
                                 : line == lastLine - 1              ? 2 * lineHeight
                                                                     : 0.0;
        db::NewRow row = addRow(lookAhead);
        const auto half = [&](int team, const QString& side) {
            row.set(u"teamscore_pos"_s + side, (scores.text(team, 3) + u")"_s).left(4));
            row.set(u"teamscore_txt"_s + side, scores.text(team, 1).left(31));
            row.set(u"teamscore_pts"_s + side, TeamScorePointsText(scores.value(team, 2).toDouble(), formats));
        };
        half(i, u"1"_s);
        // With an odd number of teams the last row's second half stays unset.
        if (perLine == 2 && i + 1 <= n)
            half(i + 1, u"2"_s);
        row.update();
    }
}

} // namespace velmora::reports
