/*
 * Gives entry rows a heat and a lane or position, taking the rows in the order they stand in the
 * grid. SnakeFillHeats and SnakeFillHeatRange spread them back and forth over the heats, while
 * AssignLanes fills one heat after another and DealBreakPointGroups calls it group by group. Lane
 * rules and gap closing follow the deal and the heat order comes last; the middle steps sort or
 * look up rows by heat and lane, so the sequence matters. Lane orders and draws are lists used
 * from entry 1.
 */
#include "seeding/HeatDealer.h"

#include "common/LaneOrders.h"
#include "common/SortKeys.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "platform/ui/Messages.h"
#include "seeding/SeedingRows.h"

#include <QHash>
#include <QRandomGenerator>

#include <exception>
#include <utility>

namespace velmora::seeding {

namespace {

QString ruleLetter(const QString& stored)
{
    // Just the first character counts, so b2 reads as B. A blank or a leading space reads as A,
    // which no rearranging branch below matches, so the lanes stay as dealt.
    const QString letter = stored.left(1).toUpper();
    return letter.trimmed().isEmpty() ? QStringLiteral("A") : letter;
}

int ceilDiv(int n, int d)
{
    // 17 rows over 8 lanes give (17 + 7) / 8 = 3 heats. A lane count of 0 gives 0 instead of a
    // division by zero.
    return d > 0 ? (n + d - 1) / d : 0;
}

bool isOddLane(int lane)
{
    return QStringLiteral("13579").contains(QString::number(lane).right(1));
}

} // namespace

RoundRules RoundRules::fromSettings(const common::MeetSettingsRecord& settings)
{
    RoundRules rules;
    rules.timedFinalRule = ruleLetter(settings.timedfinal_randrule);
    rules.round1Rule = ruleLetter(settings.round1_randrule);
    rules.round234Rule = ruleLetter(settings.round234_randrule);
    rules.round1CloseGaps = settings.round1_closegaps;
    return rules;
}

QString RoundRules::ruleFor(int rounds, const QString& roundLetter) const
{
    // The order of the tests matters: a single round takes the timed final rule even when its
    // letter is P. An empty result matches no rule.
    if (rounds == 1)
        return ruleLetter(timedFinalRule);
    if (roundLetter == QLatin1String("P"))
        return ruleLetter(round1Rule);
    if (rounds > 1)
        return ruleLetter(round234Rule);
    return QString();
}

HeatDealer::HeatDealer(common::GridArray& rows, const common::MeetSettingsRecord& settings, const RoundRules& rules,
                       QRandomGenerator& random, ui::Messages& messages)
    : m_rows(rows), m_settings(settings), m_rules(rules), m_random(random), m_messages(messages)
{
}

int HeatDealer::heat(int row) const
{
    return cellNumber(m_rows, row, col::Heat);
}

int HeatDealer::lane(int row) const
{
    return cellNumber(m_rows, row, col::Lane);
}

// Heat, lane and their combined key change together; writing a lane alone would leave the row
// sorting by its old place.
void HeatDealer::place(int row, int heat, int lane)
{
    m_rows.set(row, col::Heat, heat);
    m_rows.set(row, col::Lane, lane);
    m_rows.set(row, col::HeatLaneKey, common::HeatSortKey(heat, lane));
}

void HeatDealer::sortByHeatAndLane()
{
    // Keys are rebuilt from the cells first, so the sort does not depend on how heat and lane were
    // written.
    for (int r = 1; r <= m_rows.lastRow(); ++r)
        m_rows.set(r, col::HeatLaneKey, common::HeatSortKey(heat(r), lane(r)));
    if (m_rows.rowCount() > 0)
        common::XArraySort().Sort(m_rows, col::HeatLaneKey);
}

// Walks down from the end, swapping each place with a random one at or before it. For places 3 to
// 4 the draw is 0 or 1, so place 4 swaps with 3 or with itself. A run of one or no places stays as
// it is.
void HeatDealer::shuffleRun(QStringList& order, int first, int last)
{
    for (int i = last; i > first; --i)
        order.swapItemsAt(i, first + int(m_random.bounded(quint32(i - first + 1))));
}

// Moves the last rows dealt into the last heat, so it does not run with one or two entries.
// Done only when those rows are all the last heat would hold, so no lane is ever shared.
void HeatDealer::gatherTail(int lastHeat, int firstGathered, int lastGathered, const QStringList& laneOrder)
{
    // Example: 5 rows in 3 heats end in heat 2, and rows 3 to 5 are up for gathering. Row 2 is
    // already in heat 2, so nothing moves.
    for (int r = m_rows.firstRow(); r < firstGathered; ++r) {
        if (heat(r) == lastHeat)
            return;
    }
    for (int r = firstGathered, k = 1; r <= lastGathered; ++r, ++k)
        place(r, lastHeat, laneAt(laneOrder, k));
}

// Deals across the heats, pass p filling place p of the lane order. Three heats take rows 1 to 3
// as heats 1, 2, 3 and rows 4 to 6 as heats 3, 2, 1. The lane rules then work on that result.
void HeatDealer::SnakeFillHeats(int heats, const QStringList& laneOrder, int lanes, const SnakeRound& round)
{
    const int n = m_rows.lastRow();
    if (n < 1 || lanes < 1)
        return;
    // More rows than places: more heats, rather than entries left without one.
    const int h = qMax(qMax(heats, 1), ceilDiv(n, lanes));

    // Here the direction does not turn: with three heats, rows 4 to 6 go to heats 1, 2, 3 just
    // like rows 1 to 3.
    const bool straight = round.advancement == QLatin1String("T") && round.roundLetter == QLatin1String("P")
                          && m_settings.ncaa_rule105a && round.distance >= 200 && round.inLanes;
    // Here the direction turns after odd passes only, so the two heats start with rows 1, 4, 6, 7
    // and 2, 3, 5, 8. The plain snake would give 1, 4, 5, 8 and 2, 3, 6, 7.
    const bool paired = !straight && m_settings.Meet_class == 1 && h == 2 && lanes == 8 && round.topNo1 == 4
                        && round.nextBest1 == 0;

    int r = 0;
    int lastHeat = 0;
    int stopPass = 0;
    bool forward = true;
    for (int p = 1; p <= lanes && stopPass == 0; ++p) {
        for (int i = 0; i < h; ++i) {
            const int heatNo = forward ? 1 + i : h - i;
            place(++r, heatNo, laneAt(laneOrder, p));
            if (r == n) {
                lastHeat = heatNo;
                stopPass = p;
                break;
            }
        }
        if (straight)
            continue;
        if (!paired || p % 2 == 1)
            forward = !forward;
    }

    // Ending in pass 1 or 2 means that no heat holds more than two rows. gatherTail decides
    // whether the last ones really move.
    if (lanes >= 4 && (stopPass == 1 || stopPass == 2) && lastHeat >= 2) {
        const int count = (lanes == 4 && stopPass == 1) ? 2 : 3;
        gatherTail(lastHeat, qMax(1, r - count + 1), r, laneOrder);
    }

    // For P and S rounds in lanes, C is dealt like A, so the draw below is skipped; the round's
    // own rule may still rearrange the lanes further down.
    QString laneRule = round.laneRule;
    if (laneRule == QLatin1String("C") && round.inLanes
        && (round.roundLetter == QLatin1String("P") || round.roundLetter == QLatin1String("S")))
        laneRule = QStringLiteral("A");
    if (laneRule == QLatin1String("C")) {
        // One draw per heat is kept, because the snake leaves a heat's rows scattered over the
        // grid. The dealt lane serves as an index: lane 3 becomes the third entry of its heat's
        // draw.
        QHash<int, QStringList> draws;
        for (int row = 1; row <= n; ++row) {
            const int heatNo = heat(row);
            if (heatNo <= 0)
                continue;
            if (!draws.contains(heatNo)) {
                QStringList draw = emptyLaneOrder(lanes);
                common::DrawRandomLanes(draw, lanes, m_random, m_messages);
                draws.insert(heatNo, draw);
            }
            const int dealt = lane(row);
            if (dealt >= 1 && dealt <= lanes)
                place(row, heatNo, laneAt(draws.value(heatNo), dealt));
        }
    }

    if (round.inLanes) {
        const QString rule = m_rules.ruleFor(round.rounds, round.roundLetter);
        const bool closeGaps = round.roundLetter == QLatin1String("P") && m_rules.round1CloseGaps;
        // B counts through the rows of a heat, and C and D take the highest heat from the last
        // row, so the rows must stand in heat and lane order first.
        if (rule == QLatin1String("B") || rule == QLatin1String("C") || rule == QLatin1String("D"))
            sortByHeatAndLane();
        if (rule == QLatin1String("B")) {
            int previous = 0;
            int k = 1;
            QStringList draw = emptyLaneOrder(lanes);
            for (int row = 1; row <= n; ++row) {
                const int heatNo = heat(row);
                if (heatNo <= 0)
                    continue;
                if (heatNo > previous) {
                    common::DrawRandomLanes(draw, lanes, m_random, m_messages);
                    k = 1;
                    previous = heatNo;
                }
                // Two lookups: the draw picks a place and the lane order turns it into a lane. If
                // the draw starts with 3, the heat's first row gets the third lane of the order.
                if (k <= lanes)
                    place(row, heatNo, laneAt(laneOrder, laneAt(draw, k)));
                ++k;
            }
            if (closeGaps)
                CloseGapsInHeats();
        } else if (rule == QLatin1String("C") || rule == QLatin1String("D")) {
            // Each heat's entries move from the lane they hold in the standard order to the
            // lane at the same place of the rearranged one.
            QHash<qint64, int> rowOfLane;
            // Built before any lane changes here, so the lookups below still find rows by their
            // dealt lanes. Running backwards lets the lowest row win if two share heat and lane,
            // since insert replaces.
            for (int row = n; row >= 1; --row)
                rowOfLane.insert(qint64(heat(row)) * 100000 + lane(row), row);
            QStringList working = laneOrder;
            const int lastHeatNo = heat(n);
            for (int m = 1; m <= lastHeatNo; ++m) {
                // The order is carried on from heat to heat, not reset. The shuffles stay within
                // fixed runs of places, so a lane does not leave its half or its pair.
                ApplyRandomLaneRule(working, lanes, round.rounds, round.roundLetter, round.inLanes);
                for (int e = 1; e <= lanes; ++e) {
                    const auto it = rowOfLane.constFind(qint64(m) * 100000 + laneAt(laneOrder, e));
                    if (it != rowOfLane.constEnd())
                        place(*it, m, laneAt(working, e));
                }
            }
        }
    }

    // Off lanes, a draw can leave positions such as 2, 5 and 7; they become 1, 2 and 3.
    if (!round.inLanes && laneRule == QLatin1String("C"))
        CloseGapsInSections();

    // This renumbers whole heats and leaves the lanes alone; the rows are not sorted again
    // afterwards.
    if (round.heatOrder == QLatin1String("B"))
        ReverseHeatOrder(h, 1, 1, n);
    else if (round.heatOrder == QLatin1String("C"))
        ShuffleHeatOrder(h, 1, 1, n);
}

bool HeatDealer::dualMeetFill(const QStringList& laneOrder, int lanes)
{
    // Rows of other teams land in neither list and keep the heat and lane they have.
    QList<int> odd;
    QList<int> even;
    for (int r = 1; r <= m_rows.lastRow(); ++r) {
        const int team = cellNumber(m_rows, r, col::Team);
        if (team == m_settings.team_oddlanes)
            odd.append(r);
        else if (team == m_settings.team_evenlanes)
            even.append(r);
    }
    struct Placed {
        int row;
        int heat;
        int lane;
    };
    QList<Placed> oddPlaced;
    QList<Placed> evenPlaced;
    int nextOdd = 0;
    int nextEven = 0;
    bool strict = m_settings.strict_evenodd;
    for (int h = 1; nextOdd < odd.size() || nextEven < even.size(); ++h) {
        bool placedAny = false;
        for (int k = 1; k <= lanes && (nextOdd < odd.size() || nextEven < even.size()); ++k) {
            const int laneNo = laneAt(laneOrder, k);
            const bool oddLane = isOddLane(laneNo);
            // A lane goes to the team of its own parity while that team has rows. Take the order
            // 4, 5, 3, 6 with one even-lane row and three odd-lane rows: lane 6 gets the third
            // odd-lane row, but under strict it stays empty and that row opens heat 2 in lane 5.
            const bool takeOdd = oddLane ? nextOdd < odd.size() : (strict ? false : nextEven >= even.size());
            const bool takeEven = !oddLane ? nextEven < even.size() : (strict ? false : nextOdd >= odd.size());
            if (takeOdd) {
                oddPlaced.append({odd.at(nextOdd++), h, laneNo});
                placedAny = true;
            } else if (takeEven) {
                evenPlaced.append({even.at(nextEven++), h, laneNo});
                placedAny = true;
            }
        }
        // A lane order without a lane of the needed kind would never place the rest.
        if (!placedAny)
            strict = false;
    }
    for (const Placed& p : oddPlaced)
        place(p.row, p.heat, p.lane);
    for (const Placed& p : evenPlaced)
        place(p.row, p.heat, p.lane);
    return true;
}

// The lane order is taken by value, so rearranging it per heat does not reach the caller.
void HeatDealer::AssignLanes(int heats, QStringList laneOrder, int lanes, int firstHeat, int firstRow, int lastRow,
                             const TimedFinalRound& round)
{
    const int n = m_rows.lastRow();
    if (lanes < 1 || n < 1)
        return;
    int c = qMax(heats, 1);
    int f = firstHeat;
    int a = firstRow;
    int b = qMin(lastRow, n);
    if (b < a)
        return;

    if (m_settings.meet_meetstyle == 2 && (m_settings.dual_evenodd || m_settings.strict_evenodd)) {
        dualMeetFill(laneOrder, lanes);
        // The dual fill deals the whole grid whatever range was asked for, so range and heat count
        // are reset to match before the steps below.
        f = 1;
        a = 1;
        b = n;
        c = 1;
        for (int r = 1; r <= n; ++r)
            c = qMax(c, heat(r));
    } else {
        int r = a - 1;
        int h = f;
        int inLastHeat = 0;
        // Heats beyond the count are taken rather than leave rows without a heat.
        for (;; ++h) {
            // Each heat gets a new arrangement; the second branch works on the order left by the
            // heat before.
            if (round.laneRule == QLatin1String("C"))
                common::DrawRandomLanes(laneOrder, lanes, m_random, m_messages);
            else if (round.inLanes)
                ApplyRandomLaneRule(laneOrder, lanes, round.rounds, round.roundLetter, round.inLanes);
            inLastHeat = 0;
            for (int k = 1; k <= lanes && r < b; ++k) {
                place(++r, h, laneAt(laneOrder, k));
                ++inLastHeat;
            }
            if (r >= b)
                break;
        }
        // 18 rows on 8 lanes deal as 8, 8, 2; rows 16 to 18 then take places 1 to 3 of heat 3,
        // giving 8, 7, 3. Nine rows on 4 lanes go from 4, 4, 1 to 4, 3, 2. With h above f the heat
        // before is full and belongs to this call, so no row of an earlier group is taken.
        if (lanes >= 4 && h > f && inLastHeat <= 2) {
            const int count = (lanes == 4 && inLastHeat == 1) ? 2 : 3;
            for (int row = b - count + 1, k = 1; row <= b; ++row, ++k)
                place(row, h, laneAt(laneOrder, k));
        }
        c = qMax(c, h - f + 1);
    }

    // Sorts whole rows through a copy of rows a to b, so rows outside the range stay put.
    const auto sortRange = [&](int column) {
        common::GridArray part(1, b - a + 1, 0, m_rows.lastColumn());
        for (int r = a; r <= b; ++r)
            for (int k = 0; k <= m_rows.lastColumn(); ++k)
                part.set(r - a + 1, k, m_rows.value(r, k));
        common::XArraySort().Sort(part, column);
        for (int r = a; r <= b; ++r)
            for (int k = 0; k <= m_rows.lastColumn(); ++k)
                m_rows.set(r, k, part.value(r - a + 1, k));
    };

    if (round.trackOrField == QLatin1String("F")
        && (round.laneRule == QLatin1String("D") || round.laneRule == QLatin1String("E"))) {
        const int column = round.laneRule == QLatin1String("D") ? col::NameKey : col::CompNo;
        // With the heat key in front, one sort orders by heat first and by the column's own text
        // within the heat; positions are then counted anew per heat.
        for (int r = a; r <= b; ++r)
            m_rows.set(r, column, common::HeatKey(heat(r)) + m_rows.text(r, column));
        sortRange(column);
        int previous = -1;
        int k = 0;
        for (int r = a; r <= b; ++r) {
            if (heat(r) != previous) {
                previous = heat(r);
                k = 0;
            }
            place(r, heat(r), ++k);
        }
    }

    if ((round.laneRule == QLatin1String("B") || round.laneRule == QLatin1String("C")) && !round.inLanes
        && !round.breakPoints && !(m_settings.Meet_meettype == 3 && round.rounds > 1)) {
        // Only the rows of this call: rows of groups still to be dealt keep their places.
        for (int r = a; r <= b; ++r)
            m_rows.set(r, col::HeatLaneKey, common::HeatSortKey(heat(r), lane(r)));
        sortRange(col::HeatLaneKey);
        int previous = -1;
        int k = 0;
        for (int r = a; r <= b; ++r) {
            if (heat(r) != previous) {
                previous = heat(r);
                k = 0;
            }
            if (heat(r) > 0)
                place(r, heat(r), ++k);
        }
    }

    if (round.breakPoints) {
        // The heat order waits until the call that reaches the last row, then covers all heats of
        // the grid at once. Applied per group, it would reorder the earlier heats again and again.
        if (b != n)
            return;
        int t = 0;
        for (int r = 1; r <= b; ++r)
            t = qMax(t, heat(r));
        if (round.heatOrder == QLatin1String("B"))
            ReverseHeatOrder(t, 1, 1, b);
        else if (round.heatOrder == QLatin1String("C"))
            ShuffleHeatOrder(t, 1, 1, b);
        return;
    }
    if (round.heatOrder == QLatin1String("B"))
        ReverseHeatOrder(c, f, a, b);
    else if (round.heatOrder == QLatin1String("C"))
        ShuffleHeatOrder(c, f, a, b);
}

// Each point is the last row of a group, and the points must rise: 8, 14 and 20 give rows 1 to 8,
// 9 to 14 and 15 to 20. A point past the grid is cut to its last row, and a repeated one makes an
// empty group that is skipped.
void HeatDealer::DealBreakPointGroups(const QList<int>& breakPoints, int lanes, const QStringList& laneOrder,
                                      const std::function<QStringList(int)>& flightOrder, TimedFinalRound round)
{
    const int n = m_rows.lastRow();
    round.breakPoints = true;
    int firstHeat = 1;
    int start = 1;
    for (const int point : breakPoints) {
        const int a = start;
        const int b = qMin(point, n);
        start = b + 1;
        if (b < a)
            continue;
        const int size = b - a + 1;
        // In lanes a group may need several heats; otherwise it is asked for as one flight as
        // large as the group.
        if (round.inLanes)
            AssignLanes(qMax(1, ceilDiv(size, lanes)), laneOrder, lanes, firstHeat, a, b, round);
        else
            AssignLanes(1, flightOrder(size), size, firstHeat, a, b, round);
        // Read back from the rows, since AssignLanes may take more heats than asked for and the
        // next group must start above them.
        int last = firstHeat;
        for (int r = a; r <= b; ++r)
            last = qMax(last, heat(r));
        firstHeat = last + 1;
    }
}

void HeatDealer::ApplyRandomLaneRule(QStringList& laneOrder, int lanes, int rounds, const QString& roundLetter,
                                     bool inLanes)
{
    if (!inLanes || lanes < 1)
        return;
    try {
        // Entry 0 is not used, so 8 lanes need 9 entries; a shorter list ends in the message below
        // with the order unchanged.
        if (laneOrder.size() <= lanes)
            throw std::out_of_range("Subscript out of range");
        const QString rule = m_rules.ruleFor(rounds, roundLetter);
        if (rule == QLatin1String("B")) {
            QStringList draw = emptyLaneOrder(lanes);
            if (!common::DrawRandomLanes(draw, lanes, m_random, m_messages))
                return;
            // Entries are overwritten while others are still to be read, hence the copy.
            const QStringList old = laneOrder;
            for (int e = 1; e <= lanes; ++e)
                laneOrder[e] = old.at(laneAt(draw, e));
        } else if (rule == QLatin1String("C")) {
            // Seven lanes split into places 1 to 3 and 4 to 7, eight into 1 to 4 and 5 to 8.
            const int half = lanes / 2;
            shuffleRun(laneOrder, 1, half);
            shuffleRun(laneOrder, half + 1, lanes);
        } else if (rule == QLatin1String("D")) {
            if (lanes < 4)
                return;
            // Above ten lanes just the first four places change, as two pairs.
            if (lanes > 10) {
                shuffleRun(laneOrder, 1, 2);
                shuffleRun(laneOrder, 3, 4);
                return;
            }
            // Pairs of places, the last run three long when the count is odd.
            int first = 1;
            while (first <= lanes) {
                // Nine lanes run as 1-2, 3-4, 5-6 and 7-9; taking three at the end avoids a last
                // run of one.
                const int left = lanes - first + 1;
                const int run = left == 3 ? 3 : 2;
                shuffleRun(laneOrder, first, first + run - 1);
                first += run;
            }
        }
    } catch (const std::exception& error) {
        m_messages.message(QStringLiteral("Error getting random lane settings: ") + QString::fromUtf8(error.what()));
    }
}

// Three heats from 4 turn 4, 5, 6 into 6, 5, 4. The rows' heats must lie in that range, as a
// higher one would be mirrored to below firstHeat.
void HeatDealer::ReverseHeatOrder(int count, int firstHeat, int firstRow, int lastRow)
{
    if (count < 2)
        return;
    for (int r = qMax(firstRow, 1); r <= qMin(lastRow, m_rows.lastRow()); ++r) {
        const int h = heat(r);
        if (h > 0)
            place(r, firstHeat + count - 1 - (h - firstHeat), lane(r));
    }
}

void HeatDealer::ShuffleHeatOrder(int count, int firstHeat, int firstRow, int lastRow)
{
    if (count < 2)
        return;
    // One draw serves all rows, which keeps each heat together. For heats 4 to 6 and a draw of 2,
    // 3, 1, heat 4 becomes 3 + 2 = 5. A failed draw changes nothing.
    QStringList draw = emptyLaneOrder(count);
    if (!common::DrawRandomLanes(draw, count, m_random, m_messages))
        return;
    for (int r = qMax(firstRow, 1); r <= qMin(lastRow, m_rows.lastRow()); ++r) {
        const int h = heat(r);
        if (h >= firstHeat && h < firstHeat + count)
            place(r, firstHeat - 1 + laneAt(draw, h - firstHeat + 1), lane(r));
    }
}

// The plain snake for one block of rows, without tail gathering or lane rules. Rows 9 to 14 in two
// heats from heat 3 get heats 3, 4, 4, 3, 3, 4.
void HeatDealer::SnakeFillHeatRange(int heats, const QStringList& laneOrder, int lanes, const QString& heatOrder,
                                    int firstHeat, int firstRow, int lastRow)
{
    const int b = qMin(lastRow, m_rows.lastRow());
    if (lanes < 1 || b < firstRow)
        return;
    const int c = qMax(qMax(heats, 1), ceilDiv(b - firstRow + 1, lanes));
    int r = firstRow - 1;
    bool forward = true;
    for (int p = 1; p <= lanes && r < b; ++p) {
        for (int i = 0; i < c && r < b; ++i) {
            const int h = forward ? firstHeat + i : firstHeat + c - 1 - i;
            place(++r, h, laneAt(laneOrder, p));
        }
        forward = !forward;
    }
    if (heatOrder == QLatin1String("B"))
        ReverseHeatOrder(c, firstHeat, firstRow, b);
    else if (heatOrder == QLatin1String("C"))
        ShuffleHeatOrder(c, firstHeat, firstRow, b);
}

bool HeatDealer::CloseGapsInHeats()
{
    try {
        sortByHeatAndLane();
        int previousHeat = 0;
        int previousLane = 0;
        for (int r = 1; r <= m_rows.lastRow(); ++r) {
            const int h = heat(r);
            if (h <= 0)
                continue;
            int l = lane(r);
            // The first row of a heat keeps its lane and later ones move down to at most one above
            // the row before, so 2, 4, 7 becomes 2, 3, 4.
            if (h > previousHeat)
                previousLane = l;
            if (l > previousLane + 1)
                l = previousLane + 1;
            place(r, h, l);
            previousHeat = h;
            previousLane = l;
        }
    } catch (const std::exception& error) {
        // Rows renumbered before the error keep their new lanes.
        m_messages.message(QStringLiteral("Problem closing gaps in each heat/flight :") + QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

bool HeatDealer::CloseGapsInSections()
{
    try {
        sortByHeatAndLane();
        int previousHeat = 0;
        int k = 0;
        for (int r = 1; r <= m_rows.lastRow(); ++r) {
            const int h = heat(r);
            if (h <= 0)
                continue;
            // Unlike CloseGapsInHeats, counting starts at 1 in each heat, so 2, 4, 7 becomes 1, 2,
            // 3 and rows sharing a position are separated.
            if (h > previousHeat)
                k = 0;
            place(r, h, ++k);
            previousHeat = h;
        }
    } catch (const std::exception& error) {
        m_messages.message(QStringLiteral("Problem closing gaps in a section/flight :") + QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

} // namespace velmora::seeding
