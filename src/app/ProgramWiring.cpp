#include "app/ProgramWiring.h"

#include "reports/ReportDatabase.h"
#include "shell/ShellState.h"
#include "shell/Startup.h"

namespace velmora::app {

void wireProgram()
{
    shell::StartupHooks& hooks = shell::startupHooks();
    hooks.createReportDatabase = [](QString*) { return reports::CreateReportDatabase(shell::RevisionDate()); };
}

} // namespace velmora::app
