#pragma once

#include <QString>

#include <array>

namespace velmora::db {
class Database;
class Row;
}

namespace velmora::roster {

// The ten coach names of a team, boxes 1 to 10 at 0 to 9: head coach, assistant coach, then
// coaches 3 to 10 (Team_head, Team_asst, Team_c3 ... Team_c10).
using CoachNames = std::array<QString, 10>;

// The Team field of coach box 1 to 10.
QString CoachField(int box);

// Where the coaches dialog reads the names and where OK puts them.
enum class CoachesMode {
    FromList,          // all ten from and into the list's current team
    FromEditorEditing, // head and assistant from and into the editor; 3 to 10 the team's row
    FromEditorAdding,  // all ten from and into the editor; no row is written
};
CoachesMode CoachesModeOf(bool addingTeam, bool calledFromAddEdit);

struct CoachesView {
    QString title;
    CoachNames boxes;
};

// What the dialog shows on each activation. `team` is the list's current row (not read while
// adding); `editor` the editor's head, assistant and coach 3 to 10 boxes. A new team's coaches
// 3 to 10 start as one blank each when `newTeam` is set, which is then lowered.
CoachesView FillCoaches(CoachesMode mode, const db::Row* team, const CoachNames& editor, bool& newTeam);

// OK: puts the names away as typed. An empty name written to the team's row becomes one
// blank, in the box as well. Rows are written only when not adding. Throws db::Error.
void SaveCoaches(CoachesMode mode, CoachNames& boxes, CoachNames& editor, db::Database& meet, qint64 teamNo);

} // namespace velmora::roster
