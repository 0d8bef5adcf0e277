/*
 * Places the rounds of one event again, sub-events included, and tells the caller which were held
 * by others and which had been scored. The public function wraps the inner one to collect its
 * messages and turn exceptions into a reported failure. Inside, the event's rows are picked from a
 * freshly loaded list, ordered with finals last, and then locked, read, placed and unlocked one at
 * a time.
 */
#include "run/EventRoundsPlacing.h"

#include "common/GridArray.h"
#include "database/MeetSession.h"
#include "database/session/NetworkUsers.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/ui/Messages.h"
#include "run/ResultEntry.h"
#include "run/RoundPlacing.h"
#include "run/RoundStandards.h"
#include "run/RunNavigation.h"
#include "run/RunEventList.h"
#include "run/RunRound.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace velmora::run {

namespace {

struct ListedRound {
    int row = 0;
    bool final = false;
};

// False means an opened round failed to be placed, which ends the run at once. A refused lock does
// not: that round goes into held and the next one is tried.
bool placeEventRoundsAgain(database::MeetSession& session, qint64 eventPtr, QStringList& held, QStringList& scored,
                           ui::Prompt& told)
{
    db::Database& meet = session.MeetDatabase();
    common::GridArray list;
    LoadSessionEventList(meet, 0, list, session.services(), false);
    // The rounds before the final first: placing one of them clears the final's points places,
    // which placing the final writes again.
    std::vector<ListedRound> rounds;
    for (int r = list.firstRow(); list.rowCount() > 0 && r <= list.lastRow(); ++r) {
        if (list.text(r, RunListColumn::EventPtr).toLongLong() != eventPtr
            || list.text(r, RunListColumn::RowStatus) == u"N"_s
            || list.text(r, RunListColumn::EntryCount).toInt() == 0)
            continue;
        rounds.push_back({r, list.text(r, RunListColumn::Round) == u"F"_s});
    }
    // The sort is stable, so a final listed first and followed by two earlier rounds ends up third
    // while those two keep their order.
    std::stable_sort(rounds.begin(), rounds.end(),
                     [](const ListedRound& a, const ListedRound& b) { return !a.final && b.final; });

    const auto roundName = [&list](int row) {
        return u"Event "_s + list.text(row, RunListColumn::ShownNumber).trimmed() + u' '
               + list.text(row, RunListColumn::Title).trimmed() + u' ' + RoundWord(list.text(row, RunListColumn::Round));
    };
    for (const ListedRound& listed : rounds) {
        const qint64 multPtr = list.text(listed.row, RunListColumn::SubEventPtr).toLongLong();
        // A sub-event is locked through its own Eventmulti row, so the event's other sub-events
        // are not locked along with it.
        const database::LockTable table = multPtr > 0 ? database::LockTable::Eventmulti : database::LockTable::Event;
        const qint64 key = multPtr > 0 ? multPtr : eventPtr;
        const database::LockOutcome lock = database::TakeEventLock(table, key, session);
        if (lock == database::LockOutcome::Refused) {
            // The row is read after the refusal to name who holds it; with no holder found, the
            // round is listed without one.
            const auto row = multPtr > 0
                ? meet.selectFirst(u"SELECT * FROM Eventmulti WHERE Mult_ptr = ?"_s, {multPtr})
                : meet.selectFirst(u"SELECT * FROM Event WHERE Event_ptr = ?"_s, {eventPtr});
            const QStringList holders = row ? database::OtherLockHolders(*row, session) : QStringList();
            held << roundName(listed.row) + (holders.isEmpty() ? QString() : u", held by "_s + holders.join(u" and "_s));
            continue;
        }
        OpenRound round;
        ReadEventRound(session, list, listed.row, round, told);
        bool placed = false;
        if (round.open) {
            PlacingState state;
            LoadResultFacts(session, round, 1, state);
            state.standardCheck = LoadQualifyingMarksArray(meet, round, state.qualifyingMarks, session.services(), told);
            placed = PlaceRound(meet, round, state, false, session.services(), told);
        }
        // The lock goes back before the failure check below, so returning early does not leave it
        // taken. One not Taken here is left alone.
        if (lock == database::LockOutcome::Taken && !database::FreeEventLock(table, key, session))
            database::ReleaseEventLock(table, key, session);
        // A round that did not open is passed over; one that opened but was not placed is a
        // failure.
        if (round.open && !placed)
            return false;
        // The status word dates from before the placing, so this picks rounds that were already
        // scored when the list was loaded.
        if (placed && list.text(listed.row, RunListColumn::StatusWord) == u"Scored"_s)
            scored << roundName(listed.row);
    }
    return true;
}

} // namespace

bool PlaceEventRoundsAgain(database::MeetSession& session, qint64 eventPtr, QStringList& held, QStringList& scored,
                           ui::Messages& messages)
{
    // Every other computer waits on the caller's write: what the rounds have to say waits for it.
    ui::CollectingPrompt told(messages);
    try {
        return placeEventRoundsAgain(session, eventPtr, held, scored, told);
    } catch (const std::exception& e) {
        const auto* error = dynamic_cast<const errors::Error*>(&e);
        messages.message(u"Error updating finish places ! "_s + (error ? error->text() : QString::fromUtf8(e.what())));
        return false;
    }
}

} // namespace velmora::run
