/*
 * Edits the preview's heat array a whole heat at a time: it appends an empty heat, drops empty
 * heats and closes up the numbers, exchanges two heats, and parts team-mates who share a heat. A
 * row carries its heat twice, in Heat and inside SortKey, so the edits that renumber rows write
 * both and then sort by key. The heat count is read from the last row, which makes key order a
 * precondition for the functions that use it. The refusal functions change nothing and return the
 * text to show, empty meaning go ahead. A wind list is edited by index in step with the heats.
 */
#include "seeding/PreviewHeats.h"

#include "common/ListHelpers.h"
#include "common/MarkDisplay.h"
#include "common/SystemFormats.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "seeding/SeedPreview.h"

#include <QHash>
#include <QPair>
#include <QVector>

namespace velmora::seeding {

using namespace common::HeatColumn;

namespace {

// Blank or non-numeric text reads as 0, which can never be mistaken for a heat because heats start
// at 1.
int number(const common::HeatArray& heats, int row, int column)
{
    return heats.text(row, column).trimmed().toInt();
}

// SortKey is derived from heat and lane, so the two columns must change together; a new number
// with the old key would leave the row sorted under its old heat.
void setHeat(common::HeatArray& heats, int row, int heat)
{
    heats.set(row, Heat, QString::number(heat));
    heats.set(row, SortKey, common::HeatSortKey(QString::number(heat), heats.text(row, Lane)));
}

void sortByKey(common::HeatArray& heats)
{
    if (heats.rowCount() > 1)
        common::XArraySort().Sort(heats, SortKey);
}

} // namespace

// Trusts the last row instead of searching for the highest number, so it is right only while the
// rows stand in key order.
int PreviewHeatCount(const common::HeatArray& heats)
{
    return heats.rowCount() == 0 ? 0 : number(heats, heats.lastRow(), Heat);
}

void AddPreviewHeat(common::HeatArray& heats, const QStringList& lanes, bool withResults, QStringList* wind)
{
    // New rows take their event columns from the first row, so an array without rows has nothing
    // to copy and stays as it is.
    if (heats.rowCount() == 0)
        return;
    const int heat = PreviewHeatCount(heats) + 1;
    const int first = heats.firstRow();
    for (const QString& lane : lanes) {
        const int r = heats.lastRow() + 1;
        heats.redimPreserve(r);
        for (int c = heats.firstColumn(); c <= heats.lastColumn(); ++c)
            heats.set(r, c, QStringLiteral(" "));
        // EventPtr to Round is copied as one run of adjacent column numbers; a column inserted
        // between them would be copied into the new lanes too.
        for (int c = EventPtr; c <= Round; ++c)
            heats.set(r, c, heats.value(first, c));
        heats.set(r, Heat, QString::number(heat));
        heats.set(r, Lane, lane.trimmed());
        heats.set(r, SortKey, common::HeatSortKey(QString::number(heat), lane));
        if (withResults && heats.lastColumn() >= Exhibition) {
            heats.set(r, Disqualified, false);
            heats.set(r, Exhibition, false);
        }
    }
    if (wind) {
        // A list that is too short is padded first so that index heat - 1 exists: with 3 heats and
        // 1 reading, the new heat is 4 and the list grows to 4 entries.
        while (wind->size() < heat)
            wind->append(QStringLiteral("-0.0"));
        (*wind)[heat - 1] = QStringLiteral("-0.0");
    }
    sortByKey(heats);
    NumberPreviewRows(heats);
}

QList<int> EmptyPreviewHeats(const common::HeatArray& heats)
{
    const int count = PreviewHeatCount(heats);
    // One slot more than the count lets a heat number be its own index; slot 0 is unused. A number
    // from 1 to count that has no rows at all also comes out as empty.
    QList<bool> occupied(count + 1, false);
    for (int r = heats.firstRow(); r <= heats.lastRow(); ++r) {
        const int heat = number(heats, r, Heat);
        if (heat >= 1 && heat <= count && heats.text(r, Competitor).trimmed().toDouble() > 0)
            occupied[heat] = true;
    }
    QList<int> empty;
    for (int h = 1; h <= count; ++h)
        if (!occupied.at(h))
            empty.append(h);
    return empty;
}

QString DeleteEmptyHeatsRefusal(const common::HeatArray& heats, bool eligibleListShown)
{
    const QList<int> empty = EmptyPreviewHeats(heats);
    if (empty.isEmpty())
        return QStringLiteral("There are no empty heats to delete.");
    // When every heat is empty, deleting them would leave no rows, so this is refused before the
    // eligible list is considered.
    if (empty.size() == PreviewHeatCount(heats))
        return QStringLiteral("Must retain at least one heat.");
    if (eligibleListShown)
        return QStringLiteral("Must hide athletes/relays first before deleting empty heats.");
    return QString();
}

QString DeleteEmptyHeatsQuestion()
{
    return QStringLiteral("Delete all empty heats and condense the heat numbers ?");
}

// Makes none of the checks in DeleteEmptyHeatsRefusal itself; it counts on at least one heat being
// occupied.
void DeleteEmptyPreviewHeats(common::HeatArray& heats, QStringList* wind)
{
    const QList<int> empty = EmptyPreviewHeats(heats);
    int removed = 0;
    for (const int old : empty) {
        // Each removal moves the later heats down by one, so the numbers found beforehand are
        // corrected by the removals so far. With heats 2 and 4 of 5 empty, removing 2 turns 4 into
        // 3, and the second pass removes 4 - 1 = 3.
        const int current = old - removed;
        for (int r = heats.firstRow(); r <= heats.lastRow(); ++r) {
            const int heat = number(heats, r, Heat);
            if (heat > current) {
                setHeat(heats, r, heat - 1);
            } else if (heat == current) {
                // The doomed rows get a number that sorts behind all real heats, so after the sort
                // they form the tail and can be cut off by shortening the array.
                heats.set(r, Heat, QString::number(common::HeatBeyondAll));
                heats.set(r, SortKey, common::HeatSortKey(QString::number(common::HeatBeyondAll), heats.text(r, Lane)));
            }
        }
        sortByKey(heats);
        int keep = heats.lastRow();
        for (int r = heats.firstRow(); r <= heats.lastRow(); ++r) {
            if (heats.text(r, Heat) == QString::number(common::HeatBeyondAll)) {
                keep = r - 1;
                break;
            }
        }
        heats.redimPreserve(keep);
        // Readings of heats removed earlier are already gone, so the index comes from the current
        // number, not the old one. A list too short to hold this heat is left alone.
        if (wind && current - 1 < wind->size())
            wind->removeAt(current - 1);
        ++removed;
    }
    NumberPreviewRows(heats);
}

QString SwitchHeatsRefusal(const QString& first, const QString& second, int lastHeat)
{
    for (const QString& typed : {first, second}) {
        // Both boxes are tested against the upper limit before either is tested against 1, so 0
        // and 9 typed for a meet of 5 heats gives the message about the largest number.
        if (typed.trimmed().toInt() > lastHeat)
            return QStringLiteral("Heat number exceeds largest heat number of ") + QString::number(lastHeat)
                   + QStringLiteral(" !");
    }
    // Heats are numbered from 1: a blank box or 0 names none.
    for (const QString& typed : {first, second}) {
        if (typed.trimmed().toInt() < 1)
            return QStringLiteral("Please enter heat numbers from 1 to ") + QString::number(lastHeat)
                   + QStringLiteral(" !");
    }
    return QString();
}

void SwitchPreviewHeats(common::HeatArray& heats, int one, int two, QStringList* wind)
{
    // Ordering the pair lets the search below run forward only, because in key order the rows of
    // the lower heat come first.
    const int lo = qMin(one, two);
    const int hi = qMax(one, two);
    if (lo == hi || lo < 1)
        return;
    // The rows of heat lo as they stand before the exchange: rows taken over from heat hi lie
    // after them and are not exchanged back.
    QList<int> lowRows;
    for (int r = heats.firstRow(); r <= heats.lastRow(); ++r)
        if (number(heats, r, Heat) == lo)
            lowRows.append(r);
    for (const int r : lowRows) {
        const QString lane = heats.text(r, Lane).trimmed();
        for (int s = r + 1; s <= heats.lastRow(); ++s) {
            if (number(heats, s, Heat) != hi || heats.text(s, Lane).trimmed() != lane)
                continue;
            setHeat(heats, r, hi);
            setHeat(heats, s, lo);
            // The heat numbers have just changed hands, so exchanging Mark as well leaves each
            // Mark value with its heat and lane while the occupant moves.
            const QVariant position = heats.value(r, Mark);
            heats.set(r, Mark, heats.value(s, Mark));
            heats.set(s, Mark, position);
            break;
        }
    }
    if (wind && hi <= wind->size())
        wind->swapItemsAt(lo - 1, hi - 1);
    sortByKey(heats);
    NumberPreviewRows(heats);
}

QString TeamSplitRefusal(const common::HeatArray& heats)
{
    // Looks at every row for the highest number, so unlike PreviewHeatCount it does not depend on
    // the row order.
    int highest = 0;
    for (int r = heats.firstRow(); r <= heats.lastRow(); ++r)
        highest = qMax(highest, number(heats, r, Heat));
    return highest <= 1 ? QStringLiteral("Auto Team Switch requires more than one heat/flight.") : QString();
}

bool SplitTeamsAcrossHeats(common::HeatArray& heats, const QString& trkField, const common::SystemFormats& formats)
{
    if (!TeamSplitRefusal(heats).isEmpty())
        return false;
    const QChar separator = formats.separatorInUse();
    const bool track = trkField == QLatin1String("T");
    auto team = [&heats](int row) { return qint64(heats.text(row, TeamNo).trimmed().toDouble()); };
    // Seed-order keys: rows without a mark come last in best-first order.
    for (int r = heats.firstRow(); r <= heats.lastRow(); ++r) {
        const QString mark = heats.text(r, SeedText).trimmed();
        QString key;
        if (common::LeadingNumber(mark, separator) == 0 && (track || trkField == QLatin1String("F"))) {
            key = track ? QStringLiteral("999999") : QStringLiteral("000000");
            key += common::FormatTwoDecimals(key, formats);
        } else {
            // Zero padding makes text order agree with number order: "9.50" would sort after
            // "12.34", but "000009.50" sorts before "000012.34".
            key = common::PadLeft(mark, 9, QStringLiteral("0"));
        }
        heats.set(r, SeedText, key);
    }
    bool exchanged = false;
    const QList<bool> passes = track ? QList<bool>{true, false} : QList<bool>{true};
    for (const bool bestFirst : passes) {
        // Best first is ascending on the track and descending in the field.
        const bool ascending = track == bestFirst;
        // The second pass needs its own sort, since it runs from worst to best and the first pass
        // may have moved seed keys between rows.
        if (heats.rowCount() > 1)
            common::XArraySort().Sort(heats, SeedText, ascending ? QStringLiteral("ASC") : QStringLiteral("DESC"));
        const int first = heats.firstRow();
        const int last = heats.lastRow();
        // Heats stay with the rows and teams move with the occupants: both read once, and how
        // many of each team every heat holds kept up to date.
        QVector<int> heatOf(last + 1);
        QVector<qint64> teamOf(last + 1);
        QHash<QPair<int, qint64>, int> inHeat;
        for (int r = first; r <= last; ++r) {
            heatOf[r] = number(heats, r, Heat);
            teamOf[r] = team(r);
            ++inHeat[{heatOf.at(r), teamOf.at(r)}];
        }
        auto someoneOf = [&inHeat](int heat, qint64 teamNo) { return inHeat.value({heat, teamNo}) > 0; };
        for (int k = first; k < last; ++k) {
            const qint64 t = teamOf.at(k);
            QString abbr = heats.text(k, TeamAbbr).trimmed();
            // Team 0 and unattached athletes are not team-mates of one another, so they may share
            // a heat.
            if (t == 0 || common::IsUnattachedAbbr(abbr))
                continue;
            const int h = heatOf.at(k);
            int mate = 0;
            for (int l = first; l <= last && mate == 0; ++l)
                if (l != k && heatOf.at(l) == h && teamOf.at(l) == t)
                    mate = l;
            if (mate == 0)
                continue;
            // The weaker of the two moves: the later row when the best come first, the earlier row
            // when the worst come first. The search then goes on from that row in the direction of
            // the pass.
            const int moving = bestFirst ? qMax(k, mate) : qMin(k, mate);
            for (int m = moving + 1; m <= last; ++m) {
                const int otherHeat = heatOf.at(m);
                const qint64 otherTeam = teamOf.at(m);
                if (otherHeat == h || otherTeam == t || someoneOf(h, otherTeam) || someoneOf(otherHeat, t))
                    continue;
                for (int c = heats.firstColumn(); c <= heats.lastColumn(); ++c) {
                    // These columns belong to the place and stay; everything else, SeedText
                    // included, travels with the occupant.
                    if (c == Mark || c == Heat || c == Lane || c == SortKey)
                        continue;
                    const QVariant held = heats.value(moving, c);
                    heats.set(moving, c, heats.value(m, c));
                    heats.set(m, c, held);
                }
                // Keeps the counts true for the next tests without reading the rows again. If heat
                // 1 held team 7 twice and gets team 9 from heat 2, team 7 now counts 1 in each
                // heat and team 9 counts 1 in heat 1.
                --inHeat[{h, t}];
                --inHeat[{otherHeat, otherTeam}];
                ++inHeat[{h, otherTeam}];
                ++inHeat[{otherHeat, t}];
                teamOf[moving] = otherTeam;
                teamOf[m] = t;
                exchanged = true;
                break;
            }
        }
    }
    for (int r = heats.firstRow(); r <= heats.lastRow(); ++r)
        if (common::LeadingNumber(heats.text(r, SeedText), separator) > 999998)
            heats.set(r, SeedText, QStringLiteral("0"));
    sortByKey(heats);
    return exchanged;
}

} // namespace velmora::seeding
