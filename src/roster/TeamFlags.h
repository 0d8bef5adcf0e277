#pragma once

#include <QtGlobal>

namespace velmora::roster {

// What the team list, the team editor, the coaches dialog and the athlete screens tell each
// other about teams. The application context holds the program's one and hands it to them.
struct TeamEditFlags {
    bool AddingTeam = false;        // the editor adds new teams (else it edits the list's team)
    bool FirstNewTeam = false;      // no team of the current Add has been saved yet
    bool TeamEditCancelled = false; // the editor was left by Cancel
    bool TeamListChanged = false;   // a team was saved: team pick lists elsewhere are stale
    qint64 LastSavedTeamNo = 0;     // Team_no of the team saved last
    bool TeamDeleted = false;       // the team list deleted a team (and its athletes)
};

} // namespace velmora::roster
