/*
 * Brings the first-round heats of one event into another and then places the receiving round
 * again. The work runs in a fixed order: check both events, take both locks, write the rows in one
 * transaction, then reload the event list and place the target's round while the locks still hold.
 * A heat offset worked out once from the target is added to entries, relays, winds and flights
 * alike, which keeps them matched to one another.
 */
#include "run/CombineResults.h"

#include "common/HeatAssignments.h"
#include "common/SeedMarks.h"
#include "database/MeetSession.h"
#include "database/session/NetworkUsers.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "run/ResultEntry.h"
#include "run/RoundPlacing.h"
#include "run/RunEventList.h"
#include "run/RunRound.h"

using namespace Qt::StringLiterals;

namespace velmora::run {
namespace {

QString errorText(const std::exception& e)
{
    if (const auto* error = dynamic_cast<const errors::Error*>(&e))
        return error->text();
    return QString::fromUtf8(e.what());
}

// Adds a copy of a row to a table with some fields changed; counters get new numbers.
// Gives the new row's counter (0 when the table has none).
qint64 addCopy(db::Database& meet, const QString& table, const db::Row& row, const QVariantMap& changed,
               const QStringList& skipped = {})
{
    db::NewRow copy = meet.addNew(table);
    for (int i = 0; i < row.count(); ++i) {
        const QString name = row.name(i);
        // A skipped field is left unset, so a relay's own number is not carried into its copy and
        // the new row's counter can be handed back.
        if (skipped.contains(name, Qt::CaseInsensitive))
            continue;
        bool replaced = false;
        for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
                copy.set(name, it.value());
                replaced = true;
                break;
            }
        }
        // Null fields are not written, so they stay as addNew() left them. A replacement value is
        // written even where the old one was null.
        if (!replaced && !row.value(i).isNull())
            copy.set(name, row.value(i));
    }
    const qint64 counter = copy.counter();
    copy.update();
    return counter;
}

// The attempts of one athlete in the round, copied or moved to the target event.
void carryAttempts(db::Database& meet, qint64 athNo, qint64 source, qint64 target, const QString& letter, bool move)
{
    for (const QString& table : {u"SeriesHoriz"_s, u"SeriesVertical"_s}) {
        const QString where = u" WHERE Event_ptr = ? AND Mult_ptr = 0 AND Ath_no = ? AND Rnd_ltr = ?"_s;
        if (move) {
            // A move rewrites the event key on the existing rows. The target comes first in the
            // list because the SET placeholder stands before those of the WHERE clause.
            meet.execute(u"UPDATE "_s + table + u" SET Event_ptr = ?"_s + where, {target, source, athNo, letter});
            continue;
        }
        for (const db::Row& attempt : meet.select(u"SELECT * FROM "_s + table + where, {source, athNo, letter}))
            addCopy(meet, table, attempt, {{u"Event_ptr"_s, target}});
    }
}

} // namespace

bool CombineResults(database::MeetSession& session, qint64 sourceEvtPtr, qint64 targetEvtPtr, int copyType,
                    common::AgeGradeTables* ageGrades)
{
    db::Database& meet = session.MeetDatabase();
    ui::Prompt& prompt = session.prompt();
    const auto target = meet.selectFirst(u"SELECT * FROM Event WHERE Event_ptr = ?"_s, {targetEvtPtr});
    // Combining an event with itself would make its rows both source and target, so it is turned
    // down together with an event that is not in the table.
    if (sourceEvtPtr == targetEvtPtr || !target
        || !meet.selectFirst(u"SELECT Event_ptr FROM Event WHERE Event_ptr = ?"_s, {sourceEvtPtr})) {
        prompt.message(u"Event not found !  Nothing was changed."_s);
        return false;
    }

    // Both events are this user's while their rows change.
    using database::LockOutcome;
    using database::LockTable;
    const LockOutcome sourceLock = database::TakeEventLock(LockTable::Event, sourceEvtPtr, session);
    const LockOutcome targetLock = database::TakeEventLock(LockTable::Event, targetEvtPtr, session);
    auto release = [&] {
        for (const auto& [lock, key] : {std::pair{sourceLock, sourceEvtPtr}, std::pair{targetLock, targetEvtPtr}}) {
            // An outcome other than Taken leaves the lock alone, so release() may run after one
            // lock was granted and the other refused. ReleaseEventLock() is the fallback when
            // FreeEventLock() returns false.
            if (lock == LockOutcome::Taken && !database::FreeEventLock(LockTable::Event, key, session))
                database::ReleaseEventLock(LockTable::Event, key, session);
        }
    };
    if (sourceLock == LockOutcome::Refused || targetLock == LockOutcome::Refused) {
        release();
        prompt.message(u"This event cannot be combined at this time."_s);
        return false;
    }

    const bool relay = target->text(u"Ind_rel"_s) == u"R"_s;
    const int rounds = target->toInt(u"Event_rounds"_s);
    // The target's round count picks the round for both events: 1 round gives "F", 3 rounds give
    // "P". The heat column read from the source is built from the same letter, so both events need
    // the same first round.
    const QString letter = rounds <= 1 ? u"F"_s : u"P"_s;
    const QString heat = common::RoundFieldPrefix(letter) + u"heat"_s;
    const QString table = relay ? u"Relay"_s : u"Entry"_s;
    const bool move = copyType == 0;
    try {
        db::Transaction transaction(meet);
        // The source's heats follow the target's own.
        const auto highest = meet.selectFirst(u"SELECT MAX("_s + heat + u") AS h FROM "_s + table
                                                  + u" WHERE Event_ptr = ?"_s,
                                              {targetEvtPtr});
        // With target heats 1 to 3 the offset is 3, so the source's heats 1 and 2 become 4 and 5.
        const int offset = highest ? highest->toInt(u"h"_s) : 0;
        const auto rows = meet.select(u"SELECT * FROM "_s + table + u" WHERE Event_ptr = ? AND "_s + heat + u" > 0"_s,
                                      {sourceEvtPtr});
        for (const db::Row& row : rows) {
            const QVariantMap changed{{u"Event_ptr"_s, targetEvtPtr}, {heat, row.toInt(heat) + offset}};
            if (relay) {
                const qint64 relayNo = row.toLong(u"Relay_no"_s);
                // The copy gets a new Relay_no, and its legs must be written with that number or
                // they would still point at the source's relay.
                const qint64 newNo = addCopy(meet, u"Relay"_s, row, changed, {u"Relay_no"_s});
                for (const db::Row& leg : meet.select(u"SELECT * FROM RelayNames WHERE Relay_no = ?"_s, {relayNo}))
                    addCopy(meet, u"RelayNames"_s, leg, {{u"Event_ptr"_s, targetEvtPtr}, {u"Relay_no"_s, newNo}});
                if (move) {
                    meet.execute(u"DELETE FROM RelayNames WHERE Relay_no = ?"_s, {relayNo});
                    meet.execute(u"DELETE FROM Relay WHERE Relay_no = ?"_s, {relayNo});
                }
                continue;
            }
            const qint64 athNo = row.toLong(u"Ath_no"_s);
            // Three cases follow: no entry in the target, an entry without a heat in this round,
            // and one with a heat. The last leaves the source's entry and attempts where they are,
            // even when moving.
            const auto entered = common::FindEntryRecord(meet, u"I"_s, qint32(athNo), qint32(targetEvtPtr), 0, 0);
            // An athlete who already runs in the target's round keeps that result.
            if (entered && entered->toInt(heat) > 0)
                continue;
            // An entry without a heat in this round gives way to the source's row; deleting it
            // first avoids two entries for one athlete in the event.
            if (entered)
                meet.execute(u"DELETE FROM Entry WHERE Event_ptr = ? AND Ath_no = ?"_s, {targetEvtPtr, athNo});
            addCopy(meet, u"Entry"_s, row, changed);
            carryAttempts(meet, athNo, sourceEvtPtr, targetEvtPtr, letter, move);
            if (move)
                meet.execute(u"DELETE FROM Entry WHERE Event_ptr = ? AND Ath_no = ?"_s, {sourceEvtPtr, athNo});
        }
        // The heats' winds and the flights' heights go with them.
        const QString windWhere = u" WHERE Event_ptr = ? AND Mult_ptr = 0 AND Rnd_ltr = ?"_s;
        // The same offset is added to the heat number here: with an offset of 3, the wind of
        // source heat 2 is filed under heat 5.
        for (const db::Row& wind : meet.select(u"SELECT * FROM Windreading"_s + windWhere, {sourceEvtPtr, letter}))
            addCopy(meet, u"Windreading"_s, wind,
                    {{u"Event_ptr"_s, targetEvtPtr}, {u"Heat_no"_s, wind.toInt(u"Heat_no"_s) + offset}});
        for (const db::Row& flight : meet.select(u"SELECT * FROM SeriesVertColumns"_s + windWhere, {sourceEvtPtr, letter}))
            addCopy(meet, u"SeriesVertColumns"_s, flight,
                    {{u"Event_ptr"_s, targetEvtPtr}, {u"flight_no"_s, flight.toInt(u"flight_no"_s) + offset}});
        if (move) {
            meet.execute(u"DELETE FROM Windreading"_s + windWhere, {sourceEvtPtr, letter});
            meet.execute(u"DELETE FROM SeriesVertColumns"_s + windWhere, {sourceEvtPtr, letter});
        }
        transaction.commit();
    } catch (const std::exception& e) {
        // The transaction object has gone out of scope before this handler starts, so the locks
        // are given up after its work has ended, not during it.
        release();
        prompt.message(u"Error combining results: "_s + errorText(e) + u"  Nothing was changed."_s);
        return false;
    }

    // The target's round, placed with its derived results computed again.
    common::GridArray list;
    // The list is read after the commit so that it reflects the combined rows.
    LoadSessionEventList(meet, 0, list, session.services(), false);
    for (int r = list.firstRow(); r <= list.lastRow() && list.rowCount() > 0; ++r) {
        if (list.text(r, RunListColumn::EventPtr).toLongLong() != targetEvtPtr
            || list.text(r, RunListColumn::Round) != letter || list.text(r, RunListColumn::SubEventPtr).toLongLong() > 0)
            continue;
        OpenRound round;
        OpenEventRound(session, list, r, round);
        if (round.open && round.lockHeld) {
            PlacingState state;
            LoadResultFacts(session, round, 1, state);
            state.ageGrades = ageGrades;
            PlaceRound(meet, round, state, true, session.services(), prompt);
        }
        break;
    }
    release();
    return true;
}

} // namespace velmora::run
