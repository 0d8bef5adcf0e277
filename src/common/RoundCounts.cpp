/*
 * Counts the entries and finds the highest heat of one round of an event, and on request lists the
 * entries in a grid as it goes. The public counters come in pairs that share one worker,
 * countRound or countMultiEvent; the short form passes an empty RoundListing, which turns the
 * listing off. The workers find their rows by binary search and walk them until the key changes,
 * so the caller must pass the rows sorted: entries and relays by Event_ptr, multi-event entries by
 * Mult_ptr. RoundOrdinal stands apart and only numbers a round.
 */
#include "common/RoundCounts.h"

#include "common/DecimalSeparator.h"
#include "common/GridArray.h"
#include "common/SeedMarks.h"
#include "common/SortKeys.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <exception>

namespace velmora::common {

namespace {

using Rows = std::vector<db::Row>;

// The first row whose key field equals the key, in rows ordered by that field.
Rows::const_iterator firstWith(const Rows& rows, const QString& field, qint64 key)
{
    // When the key is absent this yields the next higher row or the end, so callers have to
    // compare the key again before they use the row.
    return std::lower_bound(rows.begin(), rows.end(), key, [&](const db::Row& row, qint64 k) {
        return row.toLong(field) < k;
    });
}

bool isLive(const db::Row& row)
{
    return !row.toBool(QStringLiteral("Scr_stat")) && !row.toBool(QStringLiteral("Alt_stat"));
}

} // namespace

namespace {

// The listing side of the counters: the rows of a RoundEntryArray (columns 0 to 5: heat key,
// seed mark for the round, up to four athletes).
struct RoundListing {
    // Null means no listing, the state of a default-made RoundListing. The pointers are borrowed
    // and used only while the call runs.
    GridArray* rows = nullptr;
    bool includeStarred = false;
    bool includeWithoutHeat = true;
    db::Database* meet = nullptr;
    const SystemFormats* formats = nullptr;

    bool active() const { return rows != nullptr; }

    int addRow() const
    {
        // An array that already has rows from 1 is added to, not cleared, so a caller wanting a
        // fresh list must pass an empty one. Another lower bound makes it start again with one
        // row.
        if (rows->rowCount() == 0 || rows->firstRow() != 1)
            rows->redim(1, 1, 0, 5);
        else
            rows->redimPreserve(rows->lastRow() + 1, 5);
        const int row = rows->lastRow();
        // Columns 0 to 5 all get a value at once, because later steps may leave some untouched: an
        // individual entry fills only the first athlete column, an entry without a heat keeps
        // HeatKey(0), and a null mark stays "0".
        rows->set(row, 0, HeatKey(0));
        for (int column = 1; column <= 5; ++column)
            rows->set(row, column, QStringLiteral("0"));
        return row;
    }

    void writeHeatAndMark(int row, int heat, const db::Row& entry, const QString& markField) const
    {
        if (heat > 0)
            rows->set(row, 0, HeatKey(heat));
        if (!markField.isEmpty() && !entry.isNull(markField))
            rows->set(row, 1, numberText(float(entry.toDouble(markField)), *formats));
    }
};

QString heatFieldOf(const QString& roundLetter)
{
    const QString prefix = RoundColumnPrefix(roundLetter);
    return prefix.isEmpty() ? QString() : prefix + QStringLiteral("heat");
}

// The mark that seeds the round: the converted entry mark in the first round, else the
// result of the round before.
QString seedMarkFieldOf(const QString& roundLetter, int rounds)
{
    if (roundLetter == QLatin1String("P"))
        return QStringLiteral("ConvSeed_time");
    if (roundLetter == QLatin1String("Q"))
        return QStringLiteral("Pre_Time");
    if (roundLetter == QLatin1String("S"))
        return rounds == 4 ? QStringLiteral("Qtr_Time") : QStringLiteral("Pre_Time");
    if (roundLetter == QLatin1String("F")) {
        if (rounds == 1)
            return QStringLiteral("ConvSeed_time");
        return rounds == 2 ? QStringLiteral("Pre_Time") : QStringLiteral("Sem_Time");
    }
    return QString();
}

// Clears both results, then passes over the event's live rows once, listing and counting together.
// False means the event has no rows or reading failed; after a failure the counts hold whatever
// was reached. An event whose rows all fail isLive still returns true, with zero counts.
bool countRound(qint32& highestHeat, qint32& entryCount, qint32 eventPtr, const QString& indRel,
                const QString& roundLetter, int rounds, const std::vector<db::Row>& entryRows,
                const std::vector<db::Row>& relayRows, const RoundListing& listing)
{
    highestHeat = 0;
    entryCount = 0;
    try {
        const bool relays = indRel == QLatin1String("R");
        const Rows& rows = relays ? relayRows : entryRows;
        const QString eventField = QStringLiteral("Event_ptr");
        auto it = firstWith(rows, eventField, eventPtr);
        if (it == rows.end() || it->toLong(eventField) != eventPtr)
            return false;
        const QString heatField = heatFieldOf(roundLetter);
        const QString markField = seedMarkFieldOf(roundLetter, rounds);
        for (; it != rows.end() && it->toLong(eventField) == eventPtr; ++it) {
            if (!isLive(*it))
                continue;
            int listedRow = 0;
            if (listing.active()) {
                // The listing's filters leave the loop before the counting below, so with a
                // listing on, starred entries or those without a heat can be missing from the
                // counts as well as from the grid.
                if (it->text(QStringLiteral("Spec_stat")) == QLatin1String("*") && !listing.includeStarred)
                    continue;
                const int heat = heatField.isEmpty() ? 0 : it->toInt(heatField);
                if (!listing.includeWithoutHeat && heat < 1)
                    continue;
                listedRow = listing.addRow();
                if (!relays) {
                    listing.rows->set(listedRow, 2, QString::number(it->toLong(QStringLiteral("Ath_no"))));
                } else {
                    // One query per relay fetches its legs for this round; leg 1 goes to column 2
                    // and leg 4 to column 5.
                    const std::vector<db::Row> legs = listing.meet->select(
                        QStringLiteral("SELECT * FROM RelayNames WHERE Relay_no = ? AND Event_round = ?"),
                        {it->toLong(QStringLiteral("Relay_no")), roundLetter});
                    for (const db::Row& leg : legs) {
                        const int position = leg.toInt(QStringLiteral("Pos_no"));
                        // Only legs 1 to 4 have a column; anything else must not land on the key or mark.
                        if (position >= 1 && position <= 4)
                            listing.rows->set(listedRow, position + 1,
                                              QString::number(leg.toLong(QStringLiteral("Ath_no"))));
                    }
                }
            }
            if (roundLetter == QLatin1String("F")) {
                const int heat = it->toInt(QStringLiteral("Fin_heat"));
                // A one-round final counts its live entries whether they have a heat or not; after
                // earlier rounds only those with a final heat count. A listed row gets its mark
                // either way.
                if (rounds == 1 || heat > 0)
                    ++entryCount;
                highestHeat = std::max(highestHeat, qint32(heat));
                if (listedRow > 0)
                    listing.writeHeatAndMark(listedRow, heat, *it, markField);
            } else if (roundLetter == QLatin1String("P")) {
                const int heat = it->toInt(QStringLiteral("Pre_heat"));
                ++entryCount;
                highestHeat = std::max(highestHeat, qint32(heat));
                if (listedRow > 0)
                    listing.writeHeatAndMark(listedRow, heat, *it, markField);
            } else if (roundLetter == QLatin1String("S") || roundLetter == QLatin1String("Q")) {
                const int heat = it->toInt(heatField);
                // Without a heat an entry is not counted in this round, but a row already added
                // for it remains, with HeatKey(0) and mark "0".
                if (heat > 0) {
                    ++entryCount;
                    highestHeat = std::max(highestHeat, qint32(heat));
                    if (listedRow > 0)
                        listing.writeHeatAndMark(listedRow, heat, *it, markField);
                }
            }
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// Uses two tables: the entry count comes from the live rows of the whole event, the heats and the
// listing from the rows of one sub-event. The count and the listed rows can differ, since the
// sub-event rows are not tested with isLive.
bool countMultiEvent(qint32& highestHeat, qint32& entryCount, qint32 eventPtr, qint32 subEventPtr,
                     const std::vector<db::Row>& multiEntryRows, const std::vector<db::Row>& entryRows,
                     const RoundListing& listing)
{
    highestHeat = 0;
    entryCount = 0;
    try {
        const QString eventField = QStringLiteral("Event_ptr");
        auto it = firstWith(entryRows, eventField, eventPtr);
        if (it == entryRows.end() || it->toLong(eventField) != eventPtr)
            return false;
        for (; it != entryRows.end() && it->toLong(eventField) == eventPtr; ++it) {
            if (isLive(*it))
                ++entryCount;
        }
        // Unlike countRound, an event without a live entry gives false here.
        if (entryCount == 0)
            return false;
        const QString multField = QStringLiteral("Mult_ptr");
        for (auto m = firstWith(multiEntryRows, multField, subEventPtr);
             m != multiEntryRows.end() && m->toLong(multField) == subEventPtr; ++m) {
            const int heat = m->toInt(QStringLiteral("Fin_heat"));
            if (listing.active()) {
                // Skipping here cannot lower the highest heat, because the skipped rows have none.
                if (!listing.includeWithoutHeat && heat < 1)
                    continue;
                const int row = listing.addRow();
                listing.rows->set(row, 2, QString::number(m->toLong(QStringLiteral("Ath_no"))));
                listing.writeHeatAndMark(row, heat, *m, QStringLiteral("ConvSeed_time"));
            }
            highestHeat = std::max(highestHeat, qint32(heat));
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

} // namespace

bool CountRoundEntriesAndHeats(qint32& highestHeat, qint32& entryCount, qint32 eventPtr,
                               const QString& indRel, const QString& roundLetter, int rounds,
                               const std::vector<db::Row>& entryRows,
                               const std::vector<db::Row>& relayRows)
{
    return countRound(highestHeat, entryCount, eventPtr, indRel, roundLetter, rounds, entryRows, relayRows, {});
}

bool CountRoundEntriesAndHeats(qint32& highestHeat, qint32& entryCount, qint32 eventPtr,
                               const QString& indRel, const QString& roundLetter, int rounds,
                               const std::vector<db::Row>& entryRows, const std::vector<db::Row>& relayRows,
                               GridArray& roundEntries, bool includeStarred, bool includeWithoutHeat,
                               db::Database& meet, const SystemFormats& formats)
{
    const RoundListing listing{&roundEntries, includeStarred, includeWithoutHeat, &meet, &formats};
    return countRound(highestHeat, entryCount, eventPtr, indRel, roundLetter, rounds, entryRows, relayRows, listing);
}

bool CountMultiEventEntriesAndHeats(qint32& highestHeat, qint32& entryCount, qint32 eventPtr,
                                    qint32 subEventPtr, const std::vector<db::Row>& multiEntryRows,
                                    const std::vector<db::Row>& entryRows)
{
    return countMultiEvent(highestHeat, entryCount, eventPtr, subEventPtr, multiEntryRows, entryRows, {});
}

bool CountMultiEventEntriesAndHeats(qint32& highestHeat, qint32& entryCount, qint32 eventPtr,
                                    qint32 subEventPtr, const std::vector<db::Row>& multiEntryRows,
                                    const std::vector<db::Row>& entryRows, GridArray& roundEntries,
                                    bool includeWithoutHeat, const SystemFormats& formats)
{
    // No database is passed, as only the relay branch of countRound queries it, and the starred
    // flag is not read by this worker.
    const RoundListing listing{&roundEntries, false, includeWithoutHeat, nullptr, &formats};
    return countMultiEvent(highestHeat, entryCount, eventPtr, subEventPtr, multiEntryRows, entryRows, listing);
}

// A sub-event takes precedence over the round letter: its number is the answer, except that 10
// becomes 0. Otherwise the answer is the round's position in the event: a semi-final is 2 of three
// rounds and 3 of four, a final is 4 of four. Preliminaries, one-round finals and unknown letters
// give 1.
int RoundOrdinal(const QString& roundLetter, int roundCount, qint32 subEventPtr, int subEventNumber)
{
    if (subEventPtr > 0)
        return subEventNumber == 10 ? 0 : subEventNumber;
    if (roundLetter == QLatin1String("Q"))
        return 2;
    if (roundLetter == QLatin1String("S"))
        return roundCount == 3 ? 2 : roundCount == 4 ? 3 : 1;
    if (roundLetter == QLatin1String("F") && roundCount >= 2 && roundCount <= 4)
        return roundCount;
    return 1;
}

} // namespace velmora::common
