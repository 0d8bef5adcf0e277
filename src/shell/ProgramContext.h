#pragma once

namespace velmora::database {
class MeetSession;
struct ProgramSettingsRecord;
}

namespace velmora::ui {
class Prompt;
}

namespace velmora::reports {
struct ReportPrintContext;
}

namespace velmora::ui {
class Forms;
}

namespace velmora::net {
class FtpService;
}

namespace velmora::shell {

class CommandRegistry;
class SessionServices;
struct ShellState;
struct StartupHooks;

// What the program's screens work on, handed to them when they are made. The application
// context owns every object named here and fills this in; a screen keeps only the reference.
struct ProgramContext {
    ui::Prompt& prompt;
    database::MeetSession& session;
    database::ProgramSettingsRecord& settings;
    ShellState& state;
    SessionServices& services;
    reports::ReportPrintContext& printing;
    StartupHooks& startupHooks;
    CommandRegistry& commands;
    ui::Forms& forms;
    net::FtpService& ftp; // the program's one connection to the live results site
};

} // namespace velmora::shell
