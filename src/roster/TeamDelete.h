#pragma once

#include <QString>

namespace velmora::db {
class Database;
}

namespace velmora::ui {
class Prompt;
}

namespace velmora::roster {

class TeamList;
struct TeamEditFlags;

// Deletes a team with everything of it: its relays and their legs, its athletes with their
// entries, combined-event entries, attempt series, cross-country times and ranks, and their
// legs on other teams' relays. One transaction: a failure leaves the meet as it was and is
// thrown as db::Error.
void DeleteTeamAndAthletes(db::Database& meet, qint64 teamNo);

// The same without the team's own row: the team stays, empty.
void DeleteTeamMembers(db::Database& meet, qint64 teamNo);

enum class TeamDeleteOutcome { NothingToDelete, Refused, Declined, Deleted, Failed };

// The team list's Delete on its current row: refuses an empty list and a meet open in
// multi-user mode, asks twice, raises TeamDeleted and deletes. Afterwards the list is read
// again and stands on the team that followed the deleted one (its first team when the deleted
// one was last). A failure is reported and changes nothing.
TeamDeleteOutcome DeleteTeamCommand(TeamList& list, bool multiUserMode, const QString& teamWord,
                                    TeamEditFlags& flags, ui::Prompt& prompt);

} // namespace velmora::roster
