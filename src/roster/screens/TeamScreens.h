#pragma once

#include <QString>

#include <functional>

namespace velmora::database {
class MeetSession;
struct ProgramSettingsRecord;
}

namespace velmora::ui {
class Forms;
}

namespace velmora::roster {

struct TeamEditFlags;

// What the team screens work on. The application context holds the program's one.
struct TeamScreens {
    database::MeetSession& session;
    database::ProgramSettingsRecord& settings; // the base country and Enter-as-Tab
    TeamEditFlags& flags;
    ui::Forms& forms; // the team editor and the coaches dialog exist once
    // Opens a screen of another area by name ("frmRptTeams", "frmScbdCtrlF1", "ShowHelpFile");
    // false when the program has none yet.
    std::function<bool(const QString& screen)> open;
};

} // namespace velmora::roster
