/*
 * Moves the results of the round before the final into the final's fields and shortens the event
 * by one round. The entry point walks the round list, takes the rows that qualify, holds an event
 * lock around each in multi-user mode and hands the row to a worker that runs one transaction per
 * event. The list only picks the events and supplies their numbers for messages; round count and
 * kind are read again from the database. Events succeed or fail independently, and only completed
 * ones are counted.
 */
#include "seeding/SeedConsolidate.h"

#include "database/MeetSession.h"
#include "database/session/NetworkUsers.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "seeding/SeedRoundList.h"

namespace velmora::seeding {

using namespace seedcol;

namespace {

// The field moves of one table: the source round's fields go into the final's, the source's
// fields are cleared. Every right-hand side reads the row as it was before the update.
QString consolidateSql(const QString& table, const QString& from)
{
    // A NULL source number is stored as 0 in the final.
    auto number = [&](const QString& field) { return QStringLiteral("COALESCE(%1%2, 0)").arg(from, field); };
    // Gives exactly one character: NULL or an empty string becomes a blank, and a longer value is
    // cut to its first character.
    auto letter = [&](const QString& field) {
        return QStringLiteral("substr(COALESCE(%1%2, '') || ' ', 1, 1)").arg(from, field);
    };
    // Time is the exception to the defaults: where the source time is NULL, the final keeps the
    // time it already has.
    QStringList set = {
        QStringLiteral("Fin_heat = ") + number(QStringLiteral("heat")),
        QStringLiteral("Fin_lane = ") + number(QStringLiteral("lane")),
        QStringLiteral("Fin_group = 0"),
        QStringLiteral("Fin_stat = ") + letter(QStringLiteral("stat")),
        QStringLiteral("Fin_Time = COALESCE(%1Time, Fin_Time)").arg(from),
        QStringLiteral("Fin_course = ") + letter(QStringLiteral("course")),
        QStringLiteral("Fin_heatplace = ") + number(QStringLiteral("heatplace")),
        QStringLiteral("Fin_jdheatplace = ") + number(QStringLiteral("jdheatplace")),
        QStringLiteral("Fin_place = ") + number(QStringLiteral("place")),
        QStringLiteral("Fin_jdplace = ") + number(QStringLiteral("jdplace")),
        QStringLiteral("Fin_ptsplace = 0"),
        QStringLiteral("Fin_exh = ") + letter(QStringLiteral("exh")),
        QStringLiteral("Fin_points = ") + number(QStringLiteral("points")),
    };
    for (const char* field : {"heat", "lane", "Time", "heatplace", "place", "jdplace", "points"})
        set << from + QString::fromLatin1(field) + QStringLiteral(" = 0");
    for (const char* field : {"stat", "course", "exh"})
        set << from + QString::fromLatin1(field) + QStringLiteral(" = ' '");
    // The only bound parameter is the event pointer, so every row of the event in that table is
    // moved, whatever its status.
    return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + set.join(QStringLiteral(", "))
           + QStringLiteral(" WHERE Event_ptr = ?");
}

enum class EventEnd { Done, Skipped };

// Errors from the database pass through to the caller, which reports them. Skipped means nothing
// was written.
EventEnd consolidateEvent(database::MeetSession& session, const common::GridArray& list, int row)
{
    db::Database& meet = session.MeetDatabase();
    ui::Prompt& prompt = session.prompt();
    const qint64 eventPtr = list.text(row, EventPtr).toLongLong();
    // Results, round count and session list must change together, so commit comes only after all
    // three statements.
    db::Transaction transaction(meet);
    // The event as it stands now: another computer may have changed it since the list was made.
    const auto event = meet.selectFirst(QStringLiteral("SELECT Event_rounds, Ind_rel FROM Event WHERE Event_ptr = ?"),
                                        {eventPtr});
    if (!event)
        return EventEnd::Skipped;
    const int rounds = event->toInt(QStringLiteral("Event_rounds"));
    if (rounds == 4) {
        // The quarter-final results would belong to no round once the event has three.
        prompt.message(QStringLiteral("Event ") + list.text(row, EventNumber)
                       + QStringLiteral(" has four rounds and cannot be consolidated."));
        return EventEnd::Skipped;
    }
    // The list showed more than one round, but the fresh read may say otherwise; with one round
    // there is nothing to move.
    if (rounds != 2 && rounds != 3)
        return EventEnd::Skipped;
    const QString table = event->text(QStringLiteral("Ind_rel")) == QLatin1String("R") ? QStringLiteral("Relay")
                                                                                          : QStringLiteral("Entry");
    // The source is the round directly before the final. With 3 rounds that is Sem_, the count
    // drops to 2 and the Pre_ fields stay as they are; with 2 it is Pre_ and the count drops to 1.
    const QString from = rounds == 2 ? QStringLiteral("Pre_") : QStringLiteral("Sem_");
    meet.execute(consolidateSql(table, from), {eventPtr});
    meet.execute(QStringLiteral("UPDATE Event SET Event_rounds = ? WHERE Event_ptr = ?"), {rounds - 1, eventPtr});
    // Only the absorbed round leaves the sessions; the final's own item stays.
    meet.execute(QStringLiteral("DELETE FROM Sessitem WHERE Event_ptr = ? AND Sess_rnd = ?"),
                 {eventPtr, rounds == 2 ? QStringLiteral("P") : QStringLiteral("S")});
    transaction.commit();
    return EventEnd::Done;
}

} // namespace

// Only builds the text. ConsolidateRainedOutFinals does not ask it, so the question belongs before
// that call.
QString consolidateWarning()
{
    const QChar cr(13);
    return QStringLiteral("Warning !") + cr
           + QStringLiteral("Consolidate events is used when the finals have been rained out and preliminaries have been "
                            "completed.")
           + cr
           + QStringLiteral("It will remove all seeding and results from prelims and copy them into finals, change the "
                            "event to timed finals, and will remove the prelims from the session list.")
           + cr + QStringLiteral("You will still need to score the event in the Run to get team points placed.") + cr
           + QStringLiteral("Continue ?");
}

// Blank or non-numeric round text converts to 0 and fails the test. A four-round final passes here
// and is turned down with a message in consolidateEvent.
bool consolidateQualifies(const common::GridArray& list, int row)
{
    return list.boolean(row, Seed) && list.text(row, Round) == QLatin1String("F")
           && list.text(row, Rounds).trimmed().toDouble() > 1;
}

int ConsolidateRainedOutFinals(database::MeetSession& session, const common::GridArray& list)
{
    ui::Prompt& prompt = session.prompt();
    int done = 0;
    for (int row = list.firstRow(); row <= list.lastRow(); ++row) {
        if (!consolidateQualifies(list, row))
            continue;
        const qint64 eventPtr = list.text(row, EventPtr).toLongLong();
        bool locked = false;
        if (session.MultiUserMode()) {
            QString holder;
            const auto outcome =
                database::TakeSoleEventLock(database::LockTable::Event, eventPtr, session, &holder);
            // A refusal without a holder's name skips the event without a message from here.
            if (outcome == database::LockOutcome::Refused) {
                if (!holder.isEmpty()) {
                    prompt.message(QStringLiteral("Event ") + list.text(row, EventNumber)
                                   + QStringLiteral(" is temporarily locked by ") + holder + QStringLiteral(".")
                                   + QChar(13) + QStringLiteral("This event cannot be seeded at this time."));
                }
                continue;
            }
            // Remembers whether this call took the lock, since only then may it be released below.
            locked = outcome == database::LockOutcome::Taken;
        }
        // Caught per event, so one failure does not stop the remaining rows.
        try {
            if (consolidateEvent(session, list, row) == EventEnd::Done)
                ++done;
        } catch (const errors::Error& error) {
            prompt.error(QStringLiteral("Event ") + list.text(row, EventNumber) + QStringLiteral(" was not consolidated: ")
                         + error.text());
        }
        // Placed after the catch so the lock is released on failure too. An error while releasing
        // is reported, but an event already committed stays counted.
        if (locked) {
            try {
                database::FreeSoleEventLock(database::LockTable::Event, eventPtr, session);
            } catch (const errors::Error& error) {
                prompt.error(QStringLiteral("Error clearing event locking: ") + error.text());
            }
        }
    }
    return done;
}

} // namespace velmora::seeding
