/*
 * Turns the places of a final into scoring places and then into points, kept in a PointsList grid.
 * ChooseScoringPass names the pass, and the pass fills one grid row per round-array row. Later
 * sorts move grid rows, so HeatRow is the link back. An entry that may not score gets place 9999,
 * which sorts behind the real places and earns nothing. AssignPointsByPlace has to run after a
 * pass, because it reads the group and place left there. The 999 marker in the round array's
 * PointsPlace is written by the fastest heat limits and tested by EligibleToScore.
 */
#include "run/scoring/ScoringPlaces.h"

#include "common/Decimal.h"
#include "common/TextHelpers.h"
#include "run/RoundPlacing.h"

#include <algorithm>
#include <numeric>
#include <vector>

using namespace Qt::StringLiterals;
using namespace velmora::common::HeatColumn;
using velmora::common::Decimal;
using velmora::common::GridArray;
using velmora::common::HeatArray;

namespace velmora::run::scoring {
namespace P = PointsColumn;

namespace {

// Points texts are written and parsed with this same separator, so a text made by PointsValueText
// can be read back by PointsTextValue under the same formats.
QChar separatorOf(const common::SystemFormats& formats)
{
    return formats.decimalPoint ? u'.' : u',';
}

// The number returned here is later matched against the row index of facts.groups, not against a
// column in it, so group numbers and group rows must agree.
int awardGroupOf(const HeatArray& rows, int r, const ScoringFacts& facts)
{
    return int(common::leadingNumber(rows.value(r, facts.divisionGroups() ? DivisionGroup : AgeGroup)));
}

// The A-relay rule counts as a limit because ApplyFastestHeatScorerLimits enforces it in the same
// loop as the per-team maximum.
bool scorerLimitApplies(const ScoringFacts& facts)
{
    const auto& s = facts.settings;
    if (facts.relay())
        return s.relmaxscorers_perteam > 0 || s.score_Arelayonly;
    return s.indmaxscorers_perteam > 0;
}

// The key at index i belongs to row first + i. Sorting an index list moves whole rows afterwards:
// keys 3, 1, 2 give the order 1, 2, 0, so the first row receives the old second row.
template <typename Key>
void reorderRows(GridArray& rows, const std::vector<Key>& keys)
{
    const int first = rows.firstRow();
    std::vector<int> order(size_t(rows.rowCount()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
    // Rows are read from this copy because the loop overwrites rows that are still needed as
    // sources further down.
    const GridArray before = rows;
    for (int i = 0; i < int(order.size()); ++i) {
        if (order[size_t(i)] == i)
            continue;
        for (int c = rows.firstColumn(); c <= rows.lastColumn(); ++c)
            rows.set(first + i, c, before.value(first + order[size_t(i)], c));
    }
}

} // namespace

// Keys are collected before a row moves, so the key function may read the grid being sorted. They
// compare as text, where "10" comes before "9", so numbers inside a key must be padded to equal
// width.
void StableSortRows(GridArray& rows, const std::function<QString(int row)>& key)
{
    std::vector<QString> keys;
    keys.reserve(size_t(rows.rowCount()));
    for (int r = rows.firstRow(); r <= rows.lastRow(); ++r)
        keys.push_back(key(r));
    reorderRows(rows, keys);
}

void StableSortRowsByNumber(GridArray& rows, const std::function<double(int row)>& key)
{
    std::vector<double> keys;
    keys.reserve(size_t(rows.rowCount()));
    for (int r = rows.firstRow(); r <= rows.lastRow(); ++r)
        keys.push_back(key(r));
    reorderRows(rows, keys);
}

QString PointsValueText(float points, const common::SystemFormats& formats)
{
    return Decimal::fromSingle(points).toText(separatorOf(formats));
}

// A blank written for an entry without points reads as 0, so callers can add up values without
// testing for it first.
float PointsTextValue(const QString& text, const common::SystemFormats& formats)
{
    const auto value = Decimal::parse(text.trimmed(), separatorOf(formats));
    return value ? value->toSingle() : 0.0f;
}

// Without round rows the grid stays undimensioned, which is why the loops in this namespace also
// test rowCount() > 0. The passes write at the round array's own row numbers, so those must start
// from 1 as the grid does.
GridArray NewPointsList(const HeatArray& rows)
{
    GridArray points;
    if (rows.rowCount() > 0)
        points.redim(1, rows.rowCount(), 0, 6);
    return points;
}

// The fastest heat rule is tested first and wins over the number of rounds, but needs more than
// one heat. MultiRoundFinal ranks the whole final as one list and looks at no scorer limit, so
// groups, a limit or A-relay scoring send the event to General. Three rounds with
// indmaxscorers_perteam at 2 therefore end in General.
ScoringPass ChooseScoringPass(const ScoringFacts& facts, int heats)
{
    const auto& s = facts.settings;
    if (s.score_fastestheatonly && heats > 1)
        return ScoringPass::FastestHeat;
    const bool limit = facts.relay() ? s.relmaxscorers_perteam > 0 : s.indmaxscorers_perteam > 0;
    if (facts.rounds > 1 && !facts.multiAge && !facts.divisionGroups() && !limit
        && !(facts.relay() && s.score_Arelayonly))
        return ScoringPass::MultiRoundFinal;
    return ScoringPass::General;
}

bool EligibleToScore(const HeatArray& rows, int r, const ScoringFacts& facts)
{
    if (rows.boolean(r, Disqualified) || rows.boolean(r, Exhibition))
        return false;
    const QString status = rows.text(r, Status).trimmed().toUpper();
    // The length test is needed because contains() is true for an empty string, which would shut
    // out every entry with a blank status.
    if (status.size() == 1 && u"RSDF"_s.contains(status))
        return false;
    if (DecimalValue(rows.text(r, Result).trimmed(), facts.formats) == 0.0)
        return false;
    if (rows.text(r, Name).trimmed().isEmpty())
        return false;
    // This is the marker ApplyFastestHeatScorerLimits leaves on an entry beyond its team's limit.
    if (rows.text(r, PointsPlace).trimmed() == u"999"_s)
        return false;
    if (facts.relay() && facts.settings.score_Arelayonly && rows.text(r, TeamAbbr).trimmed().toUpper() != u"A"_s)
        return false;
    return true;
}

// Ranks entries anew within their award group, so places skipped by ineligible entries close up.
// Final places 1, 3, 3, 5 in one group become 1, 2, 2, 4: a tie repeats the place, and the next
// entry takes its running count. A group number must be a row index of facts.groups for its
// entries to receive a place.
void BuildScoringPlaces(GridArray& points, const HeatArray& rows, const ScoringFacts& facts)
{
    for (int r = rows.firstRow(); r <= rows.lastRow() && rows.rowCount() > 0; ++r) {
        points.set(r, P::HeatRow, r);
        const QString placeKey =
            EligibleToScore(rows, r, facts) ? common::PadLeft(rows.text(r, PlaceShown), 5, u"0"_s) : u"99999"_s;
        points.set(r, P::PlaceKey, placeKey);
        const int group = awardGroupOf(rows, r, facts);
        points.set(r, P::Group, group);
        points.set(r, P::GroupKey, common::PadLeft(QString::number(group), 3, u"0"_s) + placeKey);
        QString sex = facts.eventGender;
        // In a mixed event with separate tables the letter comes from the entry's age group,
        // column 5 of the first group row whose column 0 matches. Without a match it stays X.
        if (sex == u"X"_s && facts.settings.diffpts_malefemale && facts.multiAge) {
            const qint64 ageGroup = common::leadingNumber(rows.value(r, AgeGroup));
            for (int g = facts.groups.firstRow(); g <= facts.groups.lastRow() && facts.groups.rowCount() > 0; ++g) {
                if (common::leadingNumber(facts.groups.value(g, 0)) == ageGroup) {
                    sex = facts.groups.text(g, 5);
                    break;
                }
            }
        }
        points.set(r, P::Sex, sex);
    }
    // Group and place are both zero-padded, so text order equals number order and the 99999
    // entries stand last in their group.
    StableSortRows(points, [&](int r) { return points.text(r, P::GroupKey); });
    for (int g = facts.groups.firstRow(); g <= facts.groups.lastRow() && facts.groups.rowCount() > 0; ++g) {
        int counter = 0;
        int lastPlace = 1;
        // No place key has this value, so the first entry of a group takes its place from the
        // counter.
        QString previousKey = u"-1"_s;
        for (int r = points.firstRow(); r <= points.lastRow() && points.rowCount() > 0; ++r) {
            if (common::leadingNumber(points.value(r, P::Group)) != g)
                continue;
            const QString key = points.text(r, P::PlaceKey);
            ++counter;
            if (key == u"99999"_s) {
                points.set(r, P::Place, u"9999"_s);
            } else {
                if (key != previousKey)
                    lastPlace = counter;
                points.set(r, P::Place, lastPlace);
                previousKey = key;
            }
            // The first three characters keep the group and the rest becomes the scoring place:
            // group 2, place 4 gives 00200004. AssignPointsByPlace sorts by this key when there
            // are several groups.
            points.set(r, P::GroupKey,
                       points.text(r, P::GroupKey).left(3) + common::PadLeft(points.text(r, P::Place), 5, u"0"_s));
        }
    }
}

// Keeps the final's places and moves them up past exhibition entries. With places 1, 2, 3, 4 and
// the second an exhibition, the result is 1, 9999, 2, 3.
void BuildMultiRoundFinalPlaces(GridArray& points, const HeatArray& rows, const ScoringFacts& facts)
{
    for (int r = rows.firstRow(); r <= rows.lastRow() && rows.rowCount() > 0; ++r) {
        points.set(r, P::HeatRow, r);
        const qint64 place = common::leadingNumber(rows.value(r, PlaceShown));
        points.set(r, P::Place, place == 0 ? u"9999"_s : common::PadLeft(QString::number(place), 4, u"0"_s));
        points.set(r, P::PlaceKey, u" "_s);
        points.set(r, P::Points, u"0"_s);
        points.set(r, P::Group, common::leadingNumber(rows.value(r, AgeGroup)));
        points.set(r, P::Sex, facts.eventGender);
    }
    // The count of exhibitions ahead is right only when the rows run in place order.
    StableSortRowsByNumber(points, [&](int r) { return double(common::leadingNumber(points.value(r, P::Place))); });
    int exhibitionsAhead = 0;
    for (int r = points.firstRow(); r <= points.lastRow() && points.rowCount() > 0; ++r) {
        const int heatRow = int(common::leadingNumber(points.value(r, P::HeatRow)));
        if (rows.boolean(heatRow, Exhibition)) {
            points.set(r, P::Place, u"9999"_s);
            ++exhibitionsAhead;
        } else if (points.text(r, P::Place) != u"9999"_s) {
            const qint64 place = common::leadingNumber(points.value(r, P::Place)) - exhibitionsAhead;
            points.set(r, P::Place, common::PadLeft(QString::number(place), 4, u"0"_s));
        }
    }
}

// With slow-to-fast heats the number is read from the last row, so the round array must be ordered
// by heat.
int FastestHeat(const HeatArray& rows, bool slowToFast)
{
    if (slowToFast && rows.rowCount() > 0)
        return int(common::leadingNumber(rows.value(rows.lastRow(), Heat)));
    return 1;
}

// Scoring uses the place within the heat, not the overall place. The round array is writable
// because the limit step marks entries in it; without a limit it is left alone.
void BuildFastestHeatPlaces(GridArray& points, HeatArray& rows, const ScoringFacts& facts, const AthleteTeam& teamOf)
{
    const int fastest = FastestHeat(rows, facts.slowToFast);
    for (int r = rows.firstRow(); r <= rows.lastRow() && rows.rowCount() > 0; ++r) {
        points.set(r, P::HeatRow, r);
        const qint64 heatPlace = common::leadingNumber(rows.value(r, HeatPlaceShown));
        const bool scores = common::leadingNumber(rows.value(r, Heat)) == fastest && heatPlace > 0;
        points.set(r, P::Place, scores ? common::PadLeft(QString::number(heatPlace), 4, u"0"_s) : u"9999"_s);
        points.set(r, P::PlaceKey, u" "_s);
        points.set(r, P::Points, u"0"_s);
        points.set(r, P::Group, common::leadingNumber(rows.value(r, AgeGroup)));
        points.set(r, P::Sex, facts.eventGender);
    }
    if (scorerLimitApplies(facts))
        ApplyFastestHeatScorerLimits(points, rows, facts, teamOf);
}

void ApplyFastestHeatScorerLimits(GridArray& points, HeatArray& rows, const ScoringFacts& facts,
                                  const AthleteTeam& teamOf)
{
    const auto& s = facts.settings;
    // A team's slots go to its best placed entries, so the rows must be in place order before
    // counting starts.
    StableSortRowsByNumber(points, [&](int r) { return double(common::leadingNumber(points.value(r, P::Place))); });
    // Holds the number of entries met so far per team. With a limit of 2, a team in places 1, 3
    // and 4 counts 1, 2, 3 and loses the last one. The others keep their heat place. Athletes of
    // unknown team share number 0 and are counted together.
    std::vector<std::pair<qint64, int>> counts{{0, 0}};
    for (int r = points.firstRow(); r <= points.lastRow() && points.rowCount() > 0; ++r) {
        if (points.text(r, P::Place) == u"9999"_s)
            continue;
        const int heatRow = int(common::leadingNumber(points.value(r, P::HeatRow)));
        const qint64 competitor = common::leadingNumber(rows.value(heatRow, Competitor));
        bool leftOut = false;
        // A relay other than A is left out before the count, so it uses up none of its team's
        // slots.
        if (facts.relay() && s.score_Arelayonly && rows.text(heatRow, TeamAbbr).trimmed().toUpper() != u"A"_s) {
            leftOut = true;
        } else {
            const qint64 team = facts.relay() ? competitor : (teamOf ? teamOf(competitor) : 0);
            auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == team; });
            if (found == counts.end()) {
                counts.emplace_back(team, 1);
                found = counts.end() - 1;
            } else {
                ++found->second;
            }
            const int limit = facts.relay() ? s.relmaxscorers_perteam : s.indmaxscorers_perteam;
            leftOut = limit > 0 && found->second > limit;
        }
        if (leftOut) {
            points.set(r, P::Place, u"9999"_s);
            // The marker stops EligibleToScore from accepting the entry, and the blank written in
            // the other branch clears a marker from an earlier scoring.
            rows.set(heatRow, PointsPlace, u"999"_s);
        } else {
            rows.set(heatRow, PointsPlace, u" "_s);
        }
    }
}

// Sorting by group and place puts tied entries next to each other, and the tie search below looks
// only at following rows. With a single group the place alone is enough.
void AssignPointsByPlace(GridArray& points, const ScoringFacts& facts, const common::PointsByPlaceTable& table)
{
    if (points.rowCount() == 0)
        return;
    const auto& s = facts.settings;
    if (facts.multiAge || facts.divisionGroups())
        StableSortRows(points, [&](int r) { return points.text(r, P::GroupKey); });
    else
        StableSortRowsByNumber(points, [&](int r) { return double(common::leadingNumber(points.value(r, P::Place))); });

    auto rowSex = [&](int r) {
        if (facts.eventGender == u"X"_s && s.diffpts_malefemale)
            return points.text(r, P::Sex);
        return facts.eventGender;
    };
    const GridArray& groups = facts.groups;
    for (int g = groups.firstRow(); g <= groups.lastRow() && groups.rowCount() > 0; ++g) {
        // Entries of a non-award group are passed over, and their Points text stays as it was.
        if (facts.divisionGroups() && groups.text(g, 3).trimmed().toUpper() == u"NON-AWARD"_s)
            continue;
        int division = facts.pointsDivision();
        // Here the points column depends on the group instead of the event, read from column 8 of
        // the group row with age groups and from column 1 without.
        if (facts.divisionGroups() && s.diffpts_eachdivision)
            division = int(common::leadingNumber(groups.value(g, facts.multiAge ? 8 : 1)));
        int r = points.firstRow();
        while (r <= points.lastRow()) {
            if (common::leadingNumber(points.value(r, P::Group)) != g) {
                ++r;
                continue;
            }
            points.set(r, P::Points, u" "_s);
            const qint64 place = common::leadingNumber(points.value(r, P::Place));
            // Rows are in place order within the group, so the rest of it lies beyond 30 too,
            // including the 9999 entries.
            if (place > 30)
                break;
            const bool tie = r < points.lastRow() && common::leadingNumber(points.value(r + 1, P::Group)) == g
                && common::leadingNumber(points.value(r + 1, P::Place)) == place;
            if (!tie) {
                points.set(r, P::Points,
                           PointsValueText(common::PointsForPlace(facts.indRel, rowSex(r), int(place), division, table),
                                           facts.formats));
                ++r;
                continue;
            }
            int end = r;
            while (end + 1 <= points.lastRow() && common::leadingNumber(points.value(end + 1, P::Group)) == g
                   && common::leadingNumber(points.value(end + 1, P::Place)) == place)
                ++end;
            const int tied = end - r + 1;
            // Tied entries pool the points of the places they cover. Two entries tied for place 2,
            // worth 7 and 6, pool 13 and get 6.5 each; the next entry already has place 4. Each
            // member adds the value from the table of its own sex.
            float total = 0.0f;
            for (int m = 0; m < tied; ++m)
                total += common::PointsForPlace(facts.indRel, rowSex(r + m), int(place) + m, division, table);
            const QString share = Decimal::fromSingle(total)
                                      .dividedBy(Decimal::fromInt(tied), 15)
                                      .toText(separatorOf(facts.formats));
            for (int m = r; m <= end; ++m)
                points.set(m, P::Points, share);
            r = end + 1;
        }
    }
}

} // namespace velmora::run::scoring
