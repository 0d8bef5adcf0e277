/*
 * Writes the heats and lanes of one event round to the database and takes scratched athletes and
 * relays out of it. The kind and the sub-event pointer choose the table, and a prefix for the
 * round completes the field names. Changes to a row are collected in an Assignments list, then
 * sent as one UPDATE or set on a new row. SaveHeatAssignments and ClearScratchedResults each open
 * the transaction; clearScratched, which both use, opens none, so scratches and assignments of one
 * save succeed or fail together.
 */
#include "common/HeatAssignments.h"

#include "common/SeedMarks.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"

#include <QVector>

#include <cmath>
#include <exception>
#include <stdexcept>

namespace velmora::common {

using namespace Qt::StringLiterals;

namespace {

// Heat, lane and event cells of an occupied row hold whole numbers; anything else is a
// failure rather than a 0 written over a real assignment.
qint64 wholeNumber(const QVariant& cell)
{
    bool ok = false;
    // The whole text must be a number, unlike in leadingNumber: "12a" and an empty cell throw
    // here, where leadingNumber gives 12 and 0.
    const double value = cell.typeId() == QMetaType::Bool ? (cell.toBool() ? -1.0 : 0.0)
                                                          : cell.toString().trimmed().toDouble(&ok);
    if (cell.typeId() != QMetaType::Bool && !ok)
        throw std::invalid_argument("type mismatch in a heat array cell");
    // In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
    // 4.
    return qint64(std::nearbyint(value));
}

// The field assignments of one row, in the order they are made.
struct Assignments {
    // Field i belongs to value i. Adding through add() keeps the lists equally long, which
    // updateRow relies on when it binds by position.
    QStringList fields;
    QVariantList values;
    void add(const QString& field, const QVariant& value)
    {
        fields << field;
        values << value;
    }
};

// Which row of its table a round row is: a relay by its number, a sub-event athlete by the
// sub-event, any other athlete by the event.
struct RowKey {
    QString where;
    QVariantList params;
};

// The key is read from the row's own columns, so row must come from the table named. Passing the
// same kind and multPtr to RoundTableName and FindEntryRecord ensures that.
RowKey keyOf(const QString& table, const db::Row& row)
{
    if (table == u"Relay"_s)
        return {u"Relay_no = ?"_s, {row.toLong(u"Relay_no"_s)}};
    if (table == u"Entrymulti"_s)
        return {u"Ath_no = ? AND Mult_ptr = ?"_s, {row.toLong(u"Ath_no"_s), row.toLong(u"Mult_ptr"_s)}};
    return {u"Ath_no = ? AND Event_ptr = ?"_s, {row.toLong(u"Ath_no"_s), row.toLong(u"Event_ptr"_s)}};
}

void updateRow(db::Database& meet, const QString& table, const RowKey& key, const Assignments& set)
{
    // An empty list would make an UPDATE with nothing after SET. It occurs when a sub-event row is
    // saved for a round without a column prefix.
    if (set.fields.isEmpty())
        return;
    QStringList parts;
    for (const QString& field : set.fields)
        parts << field + u" = ?"_s;
    // The markers of SET stand before those of WHERE, so the key values must follow the field
    // values. Table and field names are joined into the text because markers can stand only for
    // values.
    QVariantList params = set.values;
    params += key.params;
    meet.execute(u"UPDATE "_s + table + u" SET "_s + parts.join(u", "_s) + u" WHERE "_s + key.where, params);
}

// The clearing itself; throws on failure and leaves the transaction to the caller.
void clearScratched(db::Database& meet, const db::Row& row, const QString& roundLetter, int rounds,
                    const QString& kind, bool unseeded, qint32 multPtr)
{
    const QString table = RoundTableName(kind, multPtr);
    // Relays are left out of the age-grade fields and of the deletion of attempts, which goes by
    // athlete number.
    const bool individual = kind != u"R"_s;
    const QString prefix = RoundColumnPrefix(roundLetter);
    Assignments set;
    auto clearRound = [&](bool withResults) {
        set.add(prefix + u"heat"_s, 0);
        set.add(prefix + u"lane"_s, 0);
        if (!withResults)
            return;
        set.add(prefix + u"Time"_s, 0);
        set.add(prefix + u"place"_s, 0);
        set.add(prefix + u"stat"_s, u" "_s);
        set.add(prefix + u"heatplace"_s, 0);
        set.add(prefix + u"jdheatplace"_s, 0);
        set.add(prefix + u"jdplace"_s, 0);
    };
    auto clearAgeGrade = [&] {
        if (individual) {
            set.add(prefix + u"agegrade"_s, 0);
            set.add(prefix + u"percent"_s, 0);
        }
    };
    bool deleteAttempts = false;
    if (roundLetter == u"F"_s) {
        set.add(u"Fin_heat"_s, 0);
        set.add(u"Fin_lane"_s, 0);
        // A one-round event has no earlier round to carry the "Z", so the scratch is marked on the
        // entry itself.
        if (rounds == 1 && !unseeded && multPtr == 0)
            set.add(u"Scr_stat"_s, true);
        set.add(u"Fin_Time"_s, 0);
        set.add(u"Fin_place"_s, 0);
        set.add(u"Fin_stat"_s, u" "_s);
        set.add(u"Fin_heatplace"_s, 0);
        set.add(u"Fin_jdheatplace"_s, 0);
        set.add(u"Fin_jdplace"_s, 0);
        if (multPtr == 0)
            set.add(u"JDEv_score"_s, 0);
        else
            set.add(u"Fin_points"_s, 0);
        clearAgeGrade();
        // In a four-round event a scratch from the final puts "Z" in Sem_stat, one from the
        // semifinal in Qtr_stat and one from the quarterfinal in Pre_stat. With three rounds the
        // semifinal scratch goes to Pre_stat, and with two rounds the final's does.
        if (rounds == 2 && !unseeded)
            set.add(u"Pre_stat"_s, u"Z"_s);
        if (rounds >= 3 && !unseeded)
            set.add(u"Sem_stat"_s, u"Z"_s);
        deleteAttempts = individual;
    } else if (roundLetter == u"P"_s) {
        // While the event is unseeded only the heat and the lane go.
        clearRound(!unseeded);
        if (!unseeded) {
            set.add(u"Scr_stat"_s, true);
            clearAgeGrade();
        }
    } else if (roundLetter == u"S"_s) {
        clearRound(true);
        clearAgeGrade();
        if (rounds == 3 && !unseeded)
            set.add(u"Pre_stat"_s, u"Z"_s);
        if (rounds == 4 && !unseeded)
            set.add(u"Qtr_stat"_s, u"Z"_s);
    } else if (roundLetter == u"Q"_s) {
        clearRound(true);
        clearAgeGrade();
        if (!unseeded)
            set.add(u"Pre_stat"_s, u"Z"_s);
    }
    if (deleteAttempts) {
        // Only the final's attempts go: the earlier rounds' series stay with their results.
        QVariantList params{row.toLong(u"Ath_no"_s), row.toLong(u"Event_ptr"_s)};
        QString where = u" WHERE Ath_no = ? AND Event_ptr = ?"_s;
        if (multPtr != 0) {
            where += u" AND Mult_ptr = ?"_s;
            params << multPtr;
        }
        where += u" AND Rnd_ltr = ?"_s;
        params << u"F"_s;
        meet.execute(u"DELETE FROM SeriesHoriz"_s + where, params);
        meet.execute(u"DELETE FROM SeriesVertical"_s + where, params);
    }
    // For a round letter other than F, P, S or Q the list is still empty here, and updateRow
    // leaves the row alone.
    updateRow(meet, table, keyOf(table, row), set);
}

QString errorText(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

QString RoundTableName(const QString& kind, qint32 multPtr)
{
    // The relay test comes first, so kind "R" gives Relay even with a sub-event pointer.
    if (kind == u"R"_s)
        return u"Relay"_s;
    return multPtr != 0 ? u"Entrymulti"_s : u"Entry"_s;
}

std::optional<db::Row> FindEntryRecord(db::Database& meet, const QString& kind, qint32 athNo, qint32 eventPtr,
                                       qint32 relayNo, qint32 multPtr)
{
    // The event is part of the condition, so a relay number that belongs to another event finds
    // nothing.
    if (kind == u"R"_s)
        return meet.selectFirst(u"SELECT * FROM Relay WHERE Relay_no = ? AND Event_ptr = ?"_s, {relayNo, eventPtr});
    // eventPtr plays no part here; the sub-event pointer alone selects among the athlete's rows.
    if (multPtr != 0)
        return meet.selectFirst(u"SELECT * FROM Entrymulti WHERE Ath_no = ? AND Mult_ptr = ?"_s, {athNo, multPtr});
    return meet.selectFirst(u"SELECT * FROM Entry WHERE Ath_no = ? AND Event_ptr = ?"_s, {athNo, eventPtr});
}

bool ClearScratchedResults(db::Database& meet, const std::optional<db::Row>& row, const QString& roundLetter,
                           int rounds, const QString& kind, bool eventUnseeded, qint32 multPtr, ui::Prompt& prompt)
{
    if (!row)
        return true;
    try {
        // An exception leaves this block before commit(), which is what makes the clearing all or
        // nothing.
        db::Transaction transaction(meet);
        clearScratched(meet, *row, roundLetter, rounds, kind, eventUnseeded, multPtr);
        transaction.commit();
    } catch (const std::exception& e) {
        prompt.message(u"Problem updating scratches "_s + errorText(e));
        return false;
    }
    return true;
}

bool SaveHeatAssignments(db::Database& meet, const GridArray& athleteScratches, const GridArray& relayScratches,
                         HeatArray& heats, qint32 eventPtr, qint32& count, int& highestHeat, const QString& kind,
                         const QString& roundLetter, int rounds, bool eventUnseeded, qint32 multPtr,
                         QString* failure)
{
    using namespace HeatColumn;
    count = 0;
    highestHeat = 0;
    const bool relays = kind == u"R"_s;
    const int lastRow = heats.rowCount() > 0 ? heats.lastRow() : 0;
    // The relay numbers as they were, put back when nothing gets stored.
    QVector<QVariant> relayNumbers;
    // The width is tested because value() would throw here, outside the try block. A relay array
    // that is too narrow fails later, inside it, and is reported as a failure.
    if (relays && heats.columnCount() > RelayNo) {
        for (int row = 1; row <= lastRow; ++row)
            relayNumbers << heats.value(row, RelayNo);
    }
    try {
        db::Transaction transaction(meet);
        const QString table = RoundTableName(kind, multPtr);
        const QString prefix = RoundColumnPrefix(roundLetter);
        for (int row = 1; row <= lastRow; ++row) {
            // A blank competitor reads as 0, so empty lanes are skipped before wholeNumber can
            // reject their other cells.
            const qint64 competitor = leadingNumber(heats.value(row, Competitor));
            if (competitor < 1)
                continue;
            const qint64 heat = wholeNumber(heats.value(row, Heat));
            Assignments set;
            if (multPtr == 0) {
                set.add(u"Scr_stat"_s, false);
                set.add(u"Alt_stat"_s, false);
            }
            if (!prefix.isEmpty()) {
                set.add(prefix + u"heat"_s, heat);
                set.add(prefix + u"lane"_s, wholeNumber(heats.value(row, Lane)));
            }
            // A new row takes the same assignments that updateRow writes to an existing one, so a
            // field added to set reaches both.
            auto addRow = [&](db::NewRow& added) {
                for (qsizetype i = 0; i < set.fields.size(); ++i)
                    added.set(set.fields.at(i), set.values.at(i));
            };
            if (!relays) {
                // For a sub-event the parameter names the combined event. Otherwise the row's own
                // cell decides, so an array holding several events writes each row to its own
                // event.
                const qint64 rowEvent = multPtr != 0 ? eventPtr : wholeNumber(heats.value(row, EventPtr));
                const std::optional<db::Row> found =
                    FindEntryRecord(meet, kind, qint32(competitor), qint32(rowEvent), 0, multPtr);
                if (!found) {
                    db::NewRow added = meet.addNew(table);
                    added.set(u"Ath_no"_s, competitor);
                    added.set(u"Event_ptr"_s, rowEvent);
                    if (multPtr != 0)
                        added.set(u"Mult_ptr"_s, multPtr);
                    addRow(added);
                    added.update();
                } else {
                    updateRow(meet, table, keyOf(table, *found), set);
                }
                // The lookup prevents a duplicate entry: once one sub-event has been saved, the
                // athlete's next sub-event finds the row already there.
                if (multPtr != 0
                    && !meet.selectFirst(u"SELECT Ath_no FROM Entry WHERE Ath_no = ? AND Event_ptr = ?"_s,
                                         {competitor, eventPtr})) {
                    // An athlete of a sub-event is entered in the combined event as well.
                    db::NewRow entry = meet.addNew(u"Entry"_s);
                    entry.set(u"Ath_no"_s, competitor);
                    entry.set(u"Event_ptr"_s, eventPtr);
                    entry.update();
                }
            } else {
                const qint64 rowEvent = wholeNumber(heats.value(row, EventPtr));
                const QString letter = heats.text(row, TeamAbbr).trimmed();
                // A blank or 0 means that the row has no relay number yet, and team, event and
                // letter identify the relay. A number that finds nothing leads to a new relay,
                // whose number then replaces it in the cell.
                const qint64 relayNo = leadingNumber(heats.value(row, RelayNo));
                const std::optional<db::Row> found =
                    relayNo == 0
                        ? meet.selectFirst(u"SELECT * FROM Relay WHERE Team_no = ? AND Event_ptr = ? AND Team_ltr = ?"_s,
                                           {competitor, rowEvent, letter})
                        : meet.selectFirst(u"SELECT * FROM Relay WHERE Relay_no = ?"_s, {relayNo});
                if (!found) {
                    db::NewRow added = meet.addNew(u"Relay"_s);
                    added.set(u"Team_no"_s, competitor);
                    added.set(u"Event_ptr"_s, rowEvent);
                    if (!letter.isEmpty())
                        added.set(u"Team_ltr"_s, letter);
                    addRow(added);
                    const qint64 newNumber = added.counter();
                    added.update();
                    heats.set(row, RelayNo, QString::number(newNumber));
                } else {
                    updateRow(meet, table, keyOf(table, *found), set);
                    // The number is stored even when the relay was found by its letter, so a later
                    // save of the same array looks it up by number.
                    heats.set(row, RelayNo, QString::number(found->toLong(u"Relay_no"_s)));
                }
            }
            if (heat > highestHeat)
                highestHeat = int(heat);
            ++count;
        }
        // Athletes scratched in the preview are found in the round's own table; relays by team,
        // event and letter. A scratch list of the other kind has nothing to find there.
        if (!relays) {
            // Scratches run after the assignments, so an athlete in both lists ends with heat and
            // lane 0 in the round, though count still includes the row. Row 0 of a list that
            // starts there is passed over.
            for (int row = std::max(1, athleteScratches.firstRow());
                 athleteScratches.rowCount() > 0 && row <= athleteScratches.lastRow(); ++row) {
                const qint64 athNo = leadingNumber(athleteScratches.value(row, 0));
                if (athNo <= 0)
                    continue;
                const std::optional<db::Row> found = FindEntryRecord(meet, kind, qint32(athNo), eventPtr, 0, multPtr);
                if (found)
                    clearScratched(meet, *found, roundLetter, rounds, kind, eventUnseeded, multPtr);
            }
        } else {
            for (int row = std::max(1, relayScratches.firstRow());
                 relayScratches.rowCount() > 0 && row <= relayScratches.lastRow(); ++row) {
                const qint64 teamNo = leadingNumber(relayScratches.value(row, 0));
                if (teamNo <= 0)
                    continue;
                const std::optional<db::Row> found =
                    meet.selectFirst(u"SELECT * FROM Relay WHERE Team_no = ? AND Event_ptr = ? AND Team_ltr = ?"_s,
                                     {teamNo, eventPtr, relayScratches.text(row, 1)});
                // With 0 as the sub-event pointer the relay is handled like an ordinary entry: a
                // scratch from the final resets JDEv_score, not Fin_points, and can set Scr_stat
                // in a one-round event.
                if (found)
                    clearScratched(meet, *found, roundLetter, rounds, kind, eventUnseeded, 0);
            }
        }
        transaction.commit();
    } catch (const std::exception& e) {
        if (failure)
            *failure = errors::textOf(e);
        // Cells may already hold numbers of relays whose insertion was not committed, and a retry
        // would look for those numbers. The copy starts with row 1 at position 0; for athletes it
        // is empty and the loop does nothing.
        for (int row = 1; row <= int(relayNumbers.size()); ++row)
            heats.set(row, RelayNo, relayNumbers.at(row - 1));
        count = 0;
        highestHeat = 0;
        return false;
    }
    return true;
}

} // namespace velmora::common
