/*
 * Empties chosen parts of a meet database and reports how many rows went. PurgeCommand leads the
 * user through it: confirmation, an optional backup, closing the other screens, then PurgeData.
 * PurgeData does its deleting inside one transaction and gets its numbers by counting the tables
 * before and after. A database error thrown on the way reaches PurgeCommand, which shows it as a
 * failed purge.
 */
#include "purge/DataPurge.h"

#include "common/ListHelpers.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "roster/AthleteActions.h"
#include "roster/TeamDelete.h"
#include "setup/EventDeletion.h"

#include <QStringList>

namespace velmora::purge {

namespace {

// COUNT(*) without grouping gives one row even for an empty table, so the result is read without a
// test. The table name is joined into the SQL as it stands and must be a fixed name, not input.
int countRows(db::Database& meet, const QString& table)
{
    return meet.selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table)->toInt(QStringLiteral("n"));
}

// Gathers the keys into a list of its own, so the caller's deletes do not run while it is still
// walking the query.
std::vector<qint64> keysOf(db::Database& meet, const QString& sql, const QString& field)
{
    std::vector<qint64> keys;
    for (const db::Row& row : meet.select(sql))
        keys.push_back(row.toLong(field));
    return keys;
}

// Every entry and relay of the meet and what hangs on them only; no event keeps a seeding or
// a result that has no rows left.
void purgeEntriesAndRelays(db::Database& meet)
{
    for (const char* table : {"Entry", "Entrymulti", "Relay", "RelayNames", "SeriesHoriz", "SeriesVertical",
                              "SeriesVertColumns", "Windreading", "CCtime", "CCrank"})
        meet.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    meet.execute(QStringLiteral("UPDATE Event SET Event_stat = ?"), {QStringLiteral("U")});
    meet.execute(QStringLiteral("UPDATE Eventmulti SET Event_stat = ?"), {QStringLiteral("U")});
}

} // namespace

// The steps depend on their order: each one selects its rows after the one before has deleted, so
// athletes removed with their teams are not visited again. Commit comes last and is skipped when
// any step throws.
PurgeCounts PurgeData(db::Database& meet, const PurgeChoice& choice)
{
    db::Transaction transaction(meet);
    // Taken before the first delete. One choice can empty several tables, so the difference is
    // counted instead of adding up what each step removed: ticking only teams also lowers the
    // athletes.
    const int entries = countRows(meet, QStringLiteral("Entry"));
    const int relays = countRows(meet, QStringLiteral("Relay"));
    const int legs = countRows(meet, QStringLiteral("RelayNames"));
    const int athletes = countRows(meet, QStringLiteral("Athlete"));
    const int teams = countRows(meet, QStringLiteral("Team"));
    const int events = countRows(meet, QStringLiteral("Event"));

    if (choice.entriesAndRelays)
        purgeEntriesAndRelays(meet);
    if (choice.events) {
        for (const db::Row& event : meet.select(QStringLiteral("SELECT Event_ptr, Trk_Field, Ind_rel FROM Event")))
            setup::DeleteEventCascade(meet, event.toLong(QStringLiteral("Event_ptr")),
                                      event.text(QStringLiteral("Trk_Field")), event.text(QStringLiteral("Ind_rel")));
    }
    if (choice.teams) {
        // The unattached team is the meet's own: it loses its athletes and relays but stays,
        // for the athletes entered later without a team.
        for (const db::Row& team : meet.select(QStringLiteral("SELECT Team_no, Team_abbr FROM Team"))) {
            const qint64 teamNo = team.toLong(QStringLiteral("Team_no"));
            QString abbreviation = team.text(QStringLiteral("Team_abbr"));
            if (common::IsUnattachedAbbr(abbreviation))
                roster::DeleteTeamMembers(meet, teamNo);
            else
                roster::DeleteTeamAndAthletes(meet, teamNo);
        }
    }
    if (choice.athletes) {
        for (qint64 athNo : keysOf(meet, QStringLiteral("SELECT Ath_no FROM Athlete"), QStringLiteral("Ath_no")))
            roster::DeleteAthlete(meet, athNo);
    }

    // Counted inside the same transaction, so the numbers describe this purge alone. With 12 teams
    // of which one is unattached, a teams purge counts 12 - 1 = 11.
    PurgeCounts counts;
    counts.entries = entries - countRows(meet, QStringLiteral("Entry"));
    counts.relays = relays - countRows(meet, QStringLiteral("Relay"));
    counts.relayLegs = legs - countRows(meet, QStringLiteral("RelayNames"));
    counts.athletes = athletes - countRows(meet, QStringLiteral("Athlete"));
    counts.teams = teams - countRows(meet, QStringLiteral("Team"));
    counts.events = events - countRows(meet, QStringLiteral("Event"));
    transaction.commit();
    return counts;
}

QString PurgeCountsText(const PurgeCounts& counts)
{
    const QStringList lines{
        QStringLiteral("Purge completed. Removed:"),
        QStringLiteral("Events: %1").arg(counts.events),
        QStringLiteral("Teams: %1").arg(counts.teams),
        QStringLiteral("Athletes: %1").arg(counts.athletes),
        QStringLiteral("Entries: %1").arg(counts.entries),
        QStringLiteral("Relays: %1").arg(counts.relays),
        QStringLiteral("Relay legs: %1").arg(counts.relayLegs),
    };
    // Lines are parted by a carriage return, as in the question PurgeCommand asks. Tables that
    // lost nothing still show, with 0.
    return lines.join(QLatin1Char('\r'));
}

// Every way to turn back comes before anything is changed. The counts are handed over only after a
// purge that succeeded; otherwise the caller's value stays as it was.
PurgeOutcome PurgeCommand(db::Database& meet, const PurgeChoice& choice, ui::Prompt& prompt, const PurgeHooks& hooks,
                          PurgeCounts* counts)
{
    if (!choice.any()) {
        prompt.message(QStringLiteral("Nothing is ticked to remove !"));
        return PurgeOutcome::NothingTicked;
    }
    QStringList what;
    if (choice.events)
        what << QStringLiteral("all events with their entries, relays and results");
    if (choice.teams)
        what << QStringLiteral("all teams but Unattached, with the athletes and relays of every team");
    if (choice.athletes)
        what << QStringLiteral("all athletes with their entries and relay legs");
    if (choice.entriesAndRelays)
        what << QStringLiteral("all entries and relays with their results");
    if (prompt.yesNo(QStringLiteral("Remove ") + what.join(QStringLiteral(", ")) + QStringLiteral(" ?") + QStringLiteral("\r\r")
                     + QStringLiteral("This cannot be undone."))
        != ui::Answer::Yes)
        return PurgeOutcome::Declined;
    // Without a backup hook the question is not asked and the purge goes ahead on the first answer
    // alone.
    if (hooks.backup) {
        const ui::Answer answer = prompt.yesNoCancel(QStringLiteral("Back up the meet database before the purge ?"));
        if (answer == ui::Answer::Cancel)
            return PurgeOutcome::Declined;
        // Answering No skips the hook and continues. After Yes, a hook that reports success but
        // leaves the meet closed counts as failed too, because PurgeData needs the open database.
        if (answer == ui::Answer::Yes && (!hooks.backup() || !meet.isOpen())) {
            prompt.message(QStringLiteral("The backup was not made, so nothing has been removed."));
            return PurgeOutcome::BackupFailed;
        }
    }
    // Left until the user can no longer decline, so a cancelled purge closes no screens.
    if (hooks.closeOtherScreens)
        hooks.closeOtherScreens();
    // Only db::Error becomes the Failed outcome; other exceptions pass on to the caller.
    try {
        const PurgeCounts removed = PurgeData(meet, choice);
        if (counts)
            *counts = removed;
        prompt.message(PurgeCountsText(removed));
        return PurgeOutcome::Purged;
    } catch (const db::Error& e) {
        prompt.error(QStringLiteral("Error purging the database: ") + e.description());
        return PurgeOutcome::Failed;
    }
}

} // namespace velmora::purge
