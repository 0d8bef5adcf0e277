/*
 * Deletes a team with its athletes and their dependent rows, and drives the command that asks for
 * it from the team list. The command passes its refusals and two questions before touching data,
 * then deletes, rereads the list and picks a new current row. Database errors from the delete and
 * the reread are shown to the user and turned into an outcome.
 */
#include "roster/TeamDelete.h"

#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "roster/TeamFlags.h"
#include "roster/TeamList.h"

namespace velmora::roster {

void DeleteTeamMembers(db::Database& meet, qint64 teamNo)
{
    // Used as a subquery by each delete in the loop, so the Athlete rows must still exist until
    // the loop is done; deleting them earlier would leave it matching nothing.
    const QString athletes = QStringLiteral("SELECT Ath_no FROM Athlete WHERE Team_no = ?");
    db::Transaction transaction(meet);
    meet.execute(QStringLiteral("DELETE FROM Relay WHERE Team_no = ?"), {teamNo});
    meet.execute(QStringLiteral("DELETE FROM RelayNames WHERE Team_no = ?"), {teamNo});
    // The athletes' rows everywhere, as deleting one athlete removes them (their legs on
    // other teams' relays too), then the athletes.
    for (const char* table : {"Entry", "RelayNames", "Entrymulti", "CCtime", "CCrank", "SeriesHoriz", "SeriesVertical"}) {
        meet.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table) + QStringLiteral(" WHERE Ath_no IN (")
                         + athletes + QLatin1Char(')'),
                     {teamNo});
    }
    meet.execute(QStringLiteral("DELETE FROM Athlete WHERE Team_no = ?"), {teamNo});
    transaction.commit();
}

void DeleteTeamAndAthletes(db::Database& meet, qint64 teamNo)
{
    // DeleteTeamMembers opens and commits its own transaction inside this one, so this relies on
    // the database layer accepting nested transactions.
    db::Transaction transaction(meet);
    DeleteTeamMembers(meet, teamNo);
    meet.execute(QStringLiteral("DELETE FROM Team WHERE Team_no = ?"), {teamNo});
    transaction.commit();
}

TeamDeleteOutcome DeleteTeamCommand(TeamList& list, bool multiUserMode, const QString& teamWord,
                                    TeamEditFlags& flags, ui::Prompt& prompt)
{
    if (list.current() == nullptr) {
        prompt.message(QStringLiteral("Nothing to Delete"));
        return TeamDeleteOutcome::NothingToDelete;
    }
    if (multiUserMode) {
        prompt.message(QStringLiteral("Deletions may only be performed by Admin when in Single-User mode."));
        return TeamDeleteOutcome::Refused;
    }
    if (prompt.yesNo(QStringLiteral("Delete Highlighted ") + teamWord + QStringLiteral(" and all athletes, entries and results for this ")
                     + teamWord + QStringLiteral(" ?"))
        != ui::Answer::Yes)
        return TeamDeleteOutcome::Declined;
    if (prompt.yesNo(teamWord + QStringLiteral(" deletion is not reversible ! Are you sure ?")) != ui::Answer::Yes)
        return TeamDeleteOutcome::Declined;
    // Raised before the delete is tried, so it stays set when the outcome is Failed; the earlier
    // returns leave it alone.
    flags.TeamDeleted = true;
    // Taken before the refresh changes the list. If four rows remain, a deleted index 2 selects
    // index 2 again, while a deleted index 4 fails 4 < 4 and selects 0.
    const int at = list.currentIndex();
    try {
        DeleteTeamAndAthletes(list.meet(), list.currentTeamNo());
    } catch (const db::Error& e) {
        prompt.error(QStringLiteral("Error deleting the ") + teamWord + QStringLiteral(": ") + e.description());
        return TeamDeleteOutcome::Failed;
    }
    // Has its own try because the team is already gone here: a failed reread is reported, yet the
    // outcome remains Deleted and no row is selected.
    try {
        list.refresh();
    } catch (const db::Error& e) {
        prompt.error(QStringLiteral("Error reading the ") + teamWord + QStringLiteral("s: ") + e.description());
        return TeamDeleteOutcome::Deleted;
    }
    // The row that followed the deleted one now has its place; past the end, the first row.
    list.setCurrentIndex(at < list.count() ? at : 0);
    return TeamDeleteOutcome::Deleted;
}

} // namespace velmora::roster
