#pragma once

#include "common/GridArray.h"
#include "common/StoredElsewhere.h"

#include <QChar>
#include <QString>

namespace velmora::db {
class Database;
} // namespace velmora::db

namespace velmora::common {
class MeetServices;
} // namespace velmora::common

namespace velmora::seeding {

// One team's entries and relays with their declarations: rows from 1, columns 0 to 9. With
// nothing to list, one placeholder row ("No entries", event pointer 0).
namespace DeclarationColumn {
enum : int {
    Name = 0,     // athlete name and age column, or team, relay letter and gender word
    Event = 1,    // event title
    Dec = 2,      // D, S, A or a blank
    Mark = 3,     // converted seed mark
    Note = 4,     // entry note; empty for a relay
    Shown = 5,    // the declaration as the list was read: what a save writes over
    Key = 6,      // Ath_no or Relay_no
    Kind = 7,     // "I" individual, "R" relay
    EventPtr = 8, // 0 on the placeholder row
    SortKey = 9,
    Last = SortKey,
};
} // namespace DeclarationColumn

enum class DeclarationGender { Both, Female, Male };

// Fills the list for team `teamNo` (0: the placeholder alone). `teamText` starts the relay rows.
// Individual rows come first by last name, first name, event number and letter; then the relays
// by event number, letter and relay letter.
void LoadTeamDeclarations(db::Database& meet, common::GridArray& rows, qint64 teamNo, const QString& teamText,
                          DeclarationGender gender, const common::MeetServices& services);
bool IsDeclarationPlaceholder(const common::GridArray& rows);

// The character the DEC column keeps for a typed one: D, S, A or a blank in capitals; a null
// character when the column refuses it.
QChar FilterDeclarationKey(QChar typed);

// Writes every listed row's declaration, each entry and relay read afresh, in one transaction:
// S scratches, D and A clear the scratch, a blank keeps it; a row whose entry or relay has gone is
// skipped. A row goes in only over the declaration it showed (Shown), as the meet holds it inside
// the write: where another computer declared otherwise meanwhile, theirs stands, and where the
// list changed the row too it goes into `refused`. Once written, each row shows (and stands
// against) what the meet holds. Returns how many rows were written.
int SaveTeamDeclarations(db::Database& meet, common::GridArray& rows, QList<common::StoredElsewhere>* refused = nullptr);

} // namespace velmora::seeding
