/*
 * Takes results, winds, points and notes typed for an open round and puts them both into the round
 * held in memory and into the meet database. A typed text is parsed first; the write then runs in
 * a transaction that checks the user's lock on the round, and a failure puts the memory copy back
 * so that it doesn't run ahead of the database. Results and heat winds are also compared with what
 * the meet holds at that moment, so a value stored by another computer is shown instead of being
 * overwritten. Results go one step further: the placing runs in the same transaction as the store.
 * LoadResultFacts fills the PlacingState that storing and placing read, so it has to run before
 * them.
 */
#include "run/ResultEntry.h"

#include "common/AgeGrading.h"
#include "common/DecimalSeparator.h"
#include "common/EventCodes.h"
#include "common/HeatAssignments.h"
#include "common/MarkConversion.h"
#include "common/MarkDisplay.h"
#include "common/MarkEntry.h"
#include "common/RoundHeats.h"
#include "common/SeedMarks.h"
#include "common/WindReadings.h"
#include "database/MeetSession.h"
#include "database/session/NetworkUsers.h"
#include "platform/db/Database.h"
#include "platform/db/DbTypes.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"

#include <cmath>

using namespace Qt::StringLiterals;
using namespace velmora::common::HeatColumn;
using velmora::common::HeatArray;
using velmora::common::StoredElsewhere;
using velmora::common::StoredElsewhereText;

namespace velmora::run {
namespace {

bool isRelay(const OpenRound& round)
{
    return round.indRel == u"R"_s;
}

QString errorText(const std::exception& e)
{
    // The program's own errors carry their message as a QString; other exceptions offer only
    // what(), which is read as UTF-8.
    if (const auto* error = dynamic_cast<const errors::Error*>(&e))
        return error->text();
    return QString::fromUtf8(e.what());
}

// The stored row of a round row: an athlete by number, a relay by its relay number.
std::optional<db::Row> storedRowOf(db::Database& meet, const OpenRound& round, int row)
{
    // A row without a competitor number is an empty lane and has no entry to look for. The callers
    // then change the memory row alone.
    const qint64 competitor = common::leadingNumber(round.rows.value(row, Competitor));
    if (competitor == 0)
        return std::nullopt;
    const qint32 relayNo = qint32(common::leadingNumber(round.rows.value(row, RelayNo)));
    return common::FindEntryRecord(meet, isRelay(round) ? u"R"_s : u"I"_s, qint32(competitor), round.eventPtr,
                                   relayNo, round.multPtr);
}

// Runs a write of the round in one transaction behind the lock check; the memory row is put
// back when it fails.
template <typename Write>
void writeRound(database::MeetSession& session, OpenRound& round, int row, Write write)
{
    // The whole row is kept, not just the cells about to change, because the write passed in
    // decides which cells it touches. The list counts from 0 and the columns from firstColumn(),
    // hence the subtraction on restoring: with a first column of 1, column 3 is item 2.
    QVariantList before;
    for (int c = round.rows.firstColumn(); c <= round.rows.lastColumn(); ++c)
        before << round.rows.value(row, c);
    try {
        db::Database& meet = session.MeetDatabase();
        db::Transaction transaction(meet);
        // Checked inside the transaction and ahead of the write, so a lost lock throws before a
        // cell or a field has changed.
        CheckRoundLockHeld(session, round);
        write(meet);
        transaction.commit();
    } catch (...) {
        for (int c = round.rows.firstColumn(); c <= round.rows.lastColumn(); ++c)
            round.rows.set(row, c, before.at(c - round.rows.firstColumn()));
        // Thrown on after the row is restored; telling the user is left to the caller.
        throw;
    }
}

} // namespace

void LoadResultFacts(database::MeetSession& session, const OpenRound& round, int openHeat, PlacingState& state)
{
    db::Database& meet = session.MeetDatabase();
    // These two are set ahead of the event lookup, so they hold even when the event is not found.
    // The remaining facts then keep whatever the state had before.
    state.openHeat = openHeat;
    state.multiUser = session.MultiUserMode();
    const auto event = meet.selectFirst(u"SELECT * FROM Event WHERE Event_ptr = ?"_s, {round.eventPtr});
    if (!event)
        return;
    QString measure = event->text(u"Res_Meas"_s).trimmed();
    // A sub-event of a combined event has its own measure and point table, which replace the
    // parent event's. For a round with multPtr 0 the state's multiTable is not touched here.
    if (round.multPtr > 0) {
        if (const auto sub = meet.selectFirst(u"SELECT * FROM Eventmulti WHERE Mult_ptr = ?"_s, {round.multPtr})) {
            measure = sub->text(u"Res_Meas"_s).trimmed();
            state.multiTable = sub->text(u"Multi_table"_s).trimmed();
        }
    }
    state.resultMeasure = measure.isEmpty() ? u"M"_s : measure;
    // Field marks are graded in metres whatever the event is measured in, so a field event takes
    // its metric code; the age grading converts its marks.
    const QString gradingMeasure = round.trkField == u"F"_s ? u"M"_s : state.resultMeasure;
    // A relay gets a blank code, as it has no single athlete to age-grade. The distance is a
    // floating value and is rounded, not cut, so 99.99 would still count as 100.
    state.ageGradeCode = isRelay(round) ? u" "_s
                                        : common::GetRecordEventCode(round.kind, qint32(std::lround(round.distance)),
                                                                     round.eventSex, gradingMeasure, round.eventType);
    // A blank stands for no division and stays when the division is not found or its name is
    // empty. A name is kept in capitals, so comparisons with it must use capitals too.
    state.divisionName = u" "_s;
    if (const auto division = session.services().findDivision(event->toInt(u"Div_no"_s)))
        if (!division->name.trimmed().isEmpty())
            state.divisionName = division->name.trimmed().toUpper();
    state.advanceByPlace = RoundAdvanceByPlace(meet, round);
}

int RoundRowOfLane(const HeatArray& rows, int heat, int lane)
{
    // The row count is tested so that an empty array is not read at its bounds. If two rows held
    // the same heat and lane, the first would be returned.
    for (int r = rows.firstRow(); r <= rows.lastRow() && rows.rowCount() > 0; ++r) {
        if (common::leadingNumber(rows.value(r, Heat)) == heat && common::leadingNumber(rows.value(r, Lane)) == lane)
            return r;
    }
    return 0;
}

namespace {

void checkLockHeld(database::MeetSession& session, qint32 eventPtr, qint32 multPtr)
{
    // The lock follows what is being run: with eventPtr 12 and multPtr 0 it is Event 12, with
    // multPtr 40 it is Eventmulti 40, and the parent event's lock is not asked for.
    const bool sub = multPtr > 0;
    if (!database::HoldsEventLock(sub ? database::LockTable::Eventmulti : database::LockTable::Event,
                                  sub ? multPtr : eventPtr, session))
        throw errors::Error(db::err::Locked, u"This event is being run by another user. Nothing was changed."_s);
}

} // namespace

void CheckRoundLockHeld(database::MeetSession& session, const OpenRound& round)
{
    checkLockHeld(session, round.eventPtr, round.multPtr);
}

std::function<void()> LockCheckOf(database::MeetSession& session, const OpenRound& round)
{
    // The two keys are copied, so the check still works after the OpenRound is gone or reloaded.
    // The session is held by reference and must outlive the returned function.
    return [&session, eventPtr = round.eventPtr, multPtr = round.multPtr] { checkLockHeld(session, eventPtr, multPtr); };
}

bool StoreResultLine(database::MeetSession& session, OpenRound& round, int row, const ResultLine& line,
                     const PlacingState& state)
{
    const common::MeetServices& services = session.services();
    HeatArray& rows = round.rows;
    // The database has one status column, so a disqualification is written there as "Q" and wins
    // over the line's own status. The memory row keeps the two apart, in its Status and
    // Disqualified cells.
    const QString status = line.disqualified ? u"Q"_s : line.status;
    const auto stored = storedRowOf(session.MeetDatabase(), round, row);
    bool found = false;
    writeRound(session, round, row, [&](db::Database& meet) {
        rows.set(row, Result, common::numberText(line.value, services.formats()));
        rows.set(row, ResultShown, line.shown);
        rows.set(row, Status, line.status);
        rows.set(row, Disqualified, line.disqualified);
        // An optional that is not given leaves both its cell here and its field below as they
        // were. That is how a result can be stored without moving the row to another heat or lane.
        if (line.hand)
            rows.set(row, Hand, *line.hand);
        if (line.exhibition)
            rows.set(row, Exhibition, *line.exhibition);
        if (line.heat)
            rows.set(row, Heat, QString::number(*line.heat));
        if (line.lane)
            rows.set(row, Lane, QString::number(*line.lane));
        const QString prefix = common::RoundFieldPrefix(round.roundLetter);
        // The two lists run in parallel: the value at a position belongs to the field at the same
        // position. Anything added to one must be added to the other in the same step.
        QStringList fields{prefix + u"Time"_s, prefix + u"stat"_s, prefix + u"course"_s};
        QVariantList values{line.value, status, state.resultMeasure};
        if (line.hand) {
            fields << prefix + u"hand"_s;
            values << *line.hand;
        }
        if (line.exhibition) {
            fields << prefix + u"exh"_s;
            values << (*line.exhibition ? u"X"_s : u" "_s);
        }
        if (line.heat) {
            fields << prefix + u"heat"_s;
            values << *line.heat;
        }
        if (line.lane) {
            fields << prefix + u"lane"_s;
            values << *line.lane;
        }
        // Called after the new cells are set and before the test for a stored entry, so a row
        // known only in memory has its results derived as well.
        const DerivedResults derived = DeriveResults(round, row, state, line.value, rows, services);
        // Only ageGraded is tested, so DeriveResults must give percent whenever it gives
        // ageGraded.
        if (derived.ageGraded) {
            fields << prefix + u"agegrade"_s << prefix + u"percent"_s;
            values << *derived.ageGraded << *derived.percent;
        }
        // The points field belongs to the final alone and has a fixed name, so points derived in
        // an earlier round are not written to it.
        if (derived.points && round.roundLetter == u"F"_s) {
            fields << u"Fin_points"_s;
            values << *derived.points;
        }
        // Leaves only the lambda: writeRound still commits and the memory cells stay changed,
        // while found remains false for the caller.
        if (!stored)
            return;
        UpdateRoundRow(meet, round, *stored, fields, values, state.multiUser);
        found = true;
    });
    return found;
}

bool ReadTypedResult(database::MeetSession& session, const OpenRound& round, const PlacingState& state,
                     const QString& text, ResultLine& line)
{
    const common::MeetServices& services = session.services();
    ui::Prompt& prompt = session.prompt();
    bool valid = true;
    bool hand = false;
    QString status = u" "_s;
    const int distance = int(std::lround(round.distance));
    const bool field = round.trkField == u"F"_s;
    float value = 0;
    if (field) {
        // A copy, because the parser may change it to the measure that was typed; comparing it
        // afterwards with the results measure shows whether to convert. A value of 0, as with a
        // bare status word, has nothing to convert.
        QString measure = state.resultMeasure;
        value = common::ParseMarkEntry(text, valid, measure, distance, status, round.kind, true, true, false,
                                       services, prompt);
        if (valid && value > 0 && measure != state.resultMeasure)
            value = common::ConvertMarkUnits(value, measure, round.kind);
    } else {
        value = common::ParseTimeEntry(text, valid, hand, distance, status, round.kind, true, true, false, services,
                                       prompt);
    }
    if (!valid)
        return false;
    // The caller's line is replaced only once the text is accepted. Starting from an empty one
    // leaves heat and lane not given, so storing this line keeps the row where it is.
    line = ResultLine();
    line.value = value;
    // An "X" is not kept as a status: it becomes the exhibition flag and the status turns blank.
    // Both flags are set for every accepted entry, so retyping a result without the "X" or the
    // hand mark clears them.
    const bool exhibition = status == u"X"_s;
    line.status = exhibition ? u" "_s : status;
    line.disqualified = status == u"Q"_s;
    line.exhibition = exhibition;
    line.hand = hand;
    line.shown = common::FormatMark(value, round.trkField, state.resultMeasure, round.kind, line.status, false, hand,
                                    false, false, services);
    // The letter belongs to the shown text only; the stored value stays a plain number with the
    // hand flag beside it.
    if (hand)
        line.shown += u'h';
    return true;
}

bool PlaceAfterResult(database::MeetSession& session, OpenRound& round, const PlacingState& state)
{
    // No transaction is opened here around the placing, so a result stored earlier stands when it
    // fails. EnterResult calls PlaceAfterChange itself, because there a failed placing must undo
    // the store.
    const bool placed = PlaceAfterChange(session.MeetDatabase(), round, state, session.services(), session.prompt());
    if (!placed)
        session.prompt().message(u"The result is stored; the places were not updated."_s);
    return placed;
}

namespace {

// A placing that failed inside a result's store: it said why already, and the store goes with it.
struct PlacingFailed {};

// What a stored row holds of the result, as a round row shows it.
ShownResult storedResultOf(const OpenRound& round, const db::Row& stored, const common::SystemFormats& formats)
{
    const QString prefix = common::RoundColumnPrefix(round.roundLetter);
    // The comparison is made on text, so the stored number takes the same route as the cell
    // written by StoreResultLine: float, then numberText. A typed 10.53 is held as about
    // 10.5299997, and formatting the wider double could give other digits. A null time counts as
    // 0.
    const QString time = stored.isNull(prefix + u"Time"_s) ? u"0"_s
                                                          : common::numberText(float(stored.toDouble(prefix + u"Time"_s)), formats);
    return {time, stored.text(prefix + u"stat"_s).trimmed()};
}

bool sameResult(const ShownResult& shown, const ShownResult& stored)
{
    // Both parts must agree: a 0 with status "D" and a 0 with a blank status are different
    // results. The stored side is already trimmed; the shown side may come straight from a caller.
    return shown.result.trimmed() == stored.result && shown.status.trimmed() == stored.status;
}

// Another computer's result in the lane; the row then shows that result.
StoredElsewhere storedElsewhere(database::MeetSession& session, OpenRound& round, int row, const db::Row& stored,
                                const ResultLine& typed)
{
    // Must come before the ResultShown cell is read below: that cell then holds the other
    // computer's result, while the typed one is taken from the line.
    common::SetRoundResultCells(round.rows, row, stored, RoundRowsRequest(round), round.trkField, round.kind,
                                round.rows.value(row, Exhibition).toBool(), session.services());
    const QString name = round.rows.text(row, Name).trimmed();
    StoredElsewhere refused;
    refused.where = (round.trkField == u"F"_s ? u"Position "_s : u"Lane "_s)
                    + QString::number(common::leadingNumber(round.rows.value(row, Lane)))
                    + (name.isEmpty() ? QString() : u" ("_s + name + u')');
    refused.there = round.rows.text(row, ResultShown).trimmed();
    refused.typed = typed.shown.trimmed();
    return refused;
}

} // namespace

ShownResult ShownResultOf(const HeatArray& rows, int row)
{
    return {rows.text(row, Result).trimmed(), rows.text(row, Status).trimmed()};
}

CellOutcome EnterResult(database::MeetSession& session, OpenRound& round, PlacingState& state, int row,
                        const QString& text, const std::optional<ShownResult>& typedAgainst,
                        QList<common::StoredElsewhere>* gathered)
{
    ResultLine line;
    // Parsing ends before the transaction begins, so a message about a bad entry is not shown
    // while the meet is held.
    if (!ReadTypedResult(session, round, state, text, line))
        return CellOutcome::Refused;
    // The result and the places it gives are stored together: the meet never holds a time
    // without its places, whatever becomes of this program in between. The cell is written only
    // while the meet still holds what this screen showed in it when the value was typed.
    const ShownResult shown = typedAgainst ? *typedAgainst : ShownResultOf(round.rows, row);
    // The whole round is copied because placing can change rows other than this one, which the
    // single-row restore in writeRound would not cover.
    const OpenRound before = round;
    std::optional<StoredElsewhere> refused;
    try {
        db::Database& meet = session.MeetDatabase();
        db::Transaction transaction(meet);
        CheckRoundLockHeld(session, round);
        const auto stored = storedRowOf(meet, round, row);
        // A row with no stored entry has nothing to compare with; it goes on to the store, which
        // changes memory alone, and to the placing.
        if (stored && !sameResult(shown, storedResultOf(round, *stored, session.services().formats()))) {
            // This branch ends without a commit and without putting the old round back: the row
            // keeps the cells just read from the meet, so a Failed outcome can still mean that the
            // row looks different.
            refused = storedElsewhere(session, round, row, *stored, line);
        } else {
            StoreResultLine(session, round, row, line, state);
            // Throwing leaves the block ahead of the commit, so the result just stored is given up
            // too. PlacingFailed is not a std::exception, which keeps it out of the general
            // handler and its second error text.
            if (!PlaceAfterChange(meet, round, state, session.services(), session.prompt()))
                throw PlacingFailed();
            transaction.commit();
        }
    } catch (const PlacingFailed&) {
        round = before;
        session.prompt().message(u"The result was not stored."_s);
        return CellOutcome::Failed;
    } catch (const std::exception& e) {
        round = before;
        session.prompt().message(u"Error storing the result: "_s + errorText(e));
        return CellOutcome::Failed;
    }
    if (refused) {
        // Told once the transaction is over: nobody waits on the meet while it is read.
        if (gathered)
            *gathered << *refused;
        else
            session.prompt().message(StoredElsewhereText({*refused}));
        return CellOutcome::Failed;
    }
    return CellOutcome::Stored;
}

CellOutcome EnterAttemptWind(database::MeetSession& session, OpenRound& round, int row, const QString& text)
{
    QString reading;
    if (!common::ParseWindEntry(text, reading, true, session.services().formats(), session.prompt()))
        return CellOutcome::Refused;
    try {
        const auto stored = storedRowOf(session.MeetDatabase(), round, row);
        // Unlike a result, the wind is not compared with what the meet holds: the last one typed
        // replaces it. Without a stored entry only the cell changes, and the outcome is still
        // Stored.
        writeRound(session, round, row, [&](db::Database& meet) {
            round.rows.set(row, Wind, reading);
            if (stored)
                UpdateRoundRow(meet, round, *stored, {common::RoundFieldPrefix(round.roundLetter) + u"wind"_s},
                               {reading}, session.MultiUserMode());
        });
    } catch (const std::exception& e) {
        session.prompt().message(u"Error storing the wind: "_s + errorText(e));
        return CellOutcome::Failed;
    }
    return CellOutcome::Stored;
}

CellOutcome EnterSubEventPoints(database::MeetSession& session, OpenRound& round, int row, const QString& text)
{
    bool valid = true;
    QString status = u" "_s;
    const qint64 points = common::ParsePointsEntry(text, valid, status, round.kind, true, true,
                                                   session.services().formats(), session.prompt());
    if (!valid)
        return CellOutcome::Refused;
    // Both ends are allowed: 0 and 2000 are stored, 2001 is refused. The test comes before the
    // database is touched.
    if (points < 0 || points > 2000) {
        session.prompt().message(u"Points must be from 0 to 2000 !"_s);
        return CellOutcome::Refused;
    }
    try {
        const auto stored = storedRowOf(session.MeetDatabase(), round, row);
        writeRound(session, round, row, [&](db::Database& meet) {
            round.rows.set(row, Points, QString::number(points));
            if (stored)
                UpdateRoundRow(meet, round, *stored, {common::RoundFieldPrefix(round.roundLetter) + u"points"_s},
                               {points}, session.MultiUserMode());
        });
    } catch (const std::exception& e) {
        session.prompt().message(u"Error storing the points: "_s + errorText(e));
        return CellOutcome::Failed;
    }
    return CellOutcome::Stored;
}

CellOutcome EnterNote(database::MeetSession& session, OpenRound& round, int row, const QString& text)
{
    const QString typed = text.trimmed();
    // Counted after trimming, so 18 letters followed by 5 blanks pass. The size is in UTF-16
    // units, so a character outside the basic plane counts as two.
    if (typed.size() > 20) {
        session.prompt().message(u"A note can hold at most 20 characters."_s);
        return CellOutcome::Refused;
    }
    // Clearing a note writes a single blank, not an empty text, to the cell and the field alike.
    const QString note = typed.isEmpty() ? u" "_s : typed;
    try {
        const auto stored = storedRowOf(session.MeetDatabase(), round, row);
        writeRound(session, round, row, [&](db::Database& meet) {
            round.rows.set(row, Note, note);
            if (stored)
                UpdateRoundRow(meet, round, *stored, {common::RoundFieldPrefix(round.roundLetter) + u"note"_s}, {note},
                               session.MultiUserMode());
        });
    } catch (const std::exception& e) {
        session.prompt().message(u"Error storing the note: "_s + errorText(e));
        return CellOutcome::Failed;
    }
    return CellOutcome::Stored;
}

namespace {

// The reading the meet holds for a heat of the round, as the round's winds keep it ("-0.0" none).
QString storedHeatWind(db::Database& meet, const OpenRound& round, int heat)
{
    // The four columns together name one heat's reading; the same four are used to delete it in
    // EnterHeatWind.
    const auto rows = meet.select(
        u"SELECT * FROM Windreading WHERE event_ptr = ? AND Mult_ptr = ? AND Rnd_ltr = ? AND Heat_no = ?"_s,
        {round.eventPtr, round.multPtr, round.roundLetter, heat});
    common::WindReadingArray readings;
    common::LoadWindReadings(readings, rows, heat);
    return readings.at(heat).trimmed();
}

// A reading as the wind box shows it: none is an empty box.
QString boxReading(const QString& reading)
{
    const QString trimmed = reading.trimmed();
    // Turns the marker for no reading into an empty text, so the marker and an empty box compare
    // as equal in EnterHeatWind.
    return trimmed == QString::fromUtf16(common::NoWindReading) ? QString() : trimmed;
}

} // namespace

CellOutcome EnterHeatWind(database::MeetSession& session, OpenRound& round, int heat, const QString& text,
                          QString& shown, const std::optional<QString>& typedAgainst,
                          QList<common::StoredElsewhere>* gathered)
{
    QString reading;
    if (!common::ParseWindEntry(text, reading, true, session.services().formats(), session.prompt()))
        return CellOutcome::Refused;
    // An emptied box means that the heat has no wind, so it becomes the marker that the round's
    // winds use for that.
    if (reading.trimmed().isEmpty())
        reading = QString::fromUtf16(common::NoWindReading);
    // Has to come before the first winds.at(heat). Heats count from 1, and a number outside the
    // array is refused without a message of its own.
    if (heat < 1 || heat > round.winds.upperBound())
        return CellOutcome::Refused;
    const QString showed = boxReading(typedAgainst ? *typedAgainst : round.winds.at(heat));
    // Only the winds change in this method, so they are the only part of the round kept for a
    // failure.
    const common::WindReadingArray before = round.winds;
    std::optional<StoredElsewhere> refused;
    try {
        db::Database& meet = session.MeetDatabase();
        db::Transaction transaction(meet);
        CheckRoundLockHeld(session, round);
        // Only this heat's reading, and only over the one the box showed: the other heats' and
        // another computer's stand.
        const QString stored = storedHeatWind(meet, round, heat);
        if (boxReading(stored) != showed) {
            // The round takes over the other computer's reading, so typing again is then compared
            // with what the meet really holds. The transaction ends without a commit, as nothing
            // was written.
            round.winds.set(heat, stored);
            refused = StoredElsewhere{u"The wind of heat "_s + QString::number(heat), u"reading"_s, boxReading(stored),
                                      boxReading(reading)};
        } else {
            round.winds.set(heat, reading);
            // No wind is stored as no row at all, so clearing a reading deletes the heat's row
            // instead of saving the marker.
            if (reading == QString::fromUtf16(common::NoWindReading))
                meet.execute(u"DELETE FROM Windreading WHERE event_ptr = ? AND Mult_ptr = ? AND Rnd_ltr = ? "
                             u"AND Heat_no = ?"_s,
                             {round.eventPtr, round.multPtr, round.roundLetter, heat});
            else
                common::SaveHeatWindReading(meet, round.eventPtr, round.multPtr, round.roundLetter, heat, reading);
            transaction.commit();
        }
    } catch (const std::exception& e) {
        round.winds = before;
        session.prompt().message(u"Error storing the wind: "_s + errorText(e));
        return CellOutcome::Failed;
    }
    if (refused) {
        // The box gets the stored reading in place of the typed one. After a database error shown
        // is left as the caller passed it.
        shown = refused->there;
        if (gathered)
            *gathered << *refused;
        else
            session.prompt().message(StoredElsewhereText({*refused}));
        return CellOutcome::Failed;
    }
    shown = boxReading(reading);
    return CellOutcome::Stored;
}

} // namespace velmora::run
