#include "interchange/screens/ExportCommands.h"

#include "common/ProgramTexts.h"
#include "interchange/ExportOptions.h"
#include "interchange/screens/frmExportResults.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/FormRegistry.h"
#include "shell/CommandRegistry.h"
#include "shell/ProgramContext.h"
#include "shell/ShellState.h"

#include <QApplication>
#include <QScopeGuard>

namespace velmora::interchange {

void RunExportCommand(ExportCommand command, shell::ProgramContext& context)
{
    shell::ShellState& state = context.state;
    state.ImportExportBusy = true;
    // The rosters choice belongs to this run alone.
    const auto end = qScopeGuard([&state] {
        state.ImportExportBusy = false;
        state.RostersExport = false;
    });
    int fileCode = exportcode::SemicolonResults;
    if (command == ExportCommand::Entries)
        fileCode = state.RostersExport ? exportcode::Rosters : exportcode::Entries;
    else if (command == ExportCommand::ClubResults)
        fileCode = exportcode::ClubResults;

    frmExportResults& options = context.forms.get<frmExportResults>(context.session, QApplication::activeWindow());
    options.FileCode = fileCode;
    options.exec();
    QCoreApplication::processEvents();
    if (!options.Ok())
        return;
    context.prompt.message(common::NotCompletedMessage(), shell::ProgramMessageTitle());
}

void RegisterExportCommands(shell::ProgramContext& context)
{
    const auto command = [&context](ExportCommand which) { return [&context, which] { RunExportCommand(which, context); }; };
    context.commands.registerCommand(QStringLiteral("mnuExpEntries"), command(ExportCommand::Entries));
    context.commands.registerCommand(QStringLiteral("mnuExpResultsToOQ"), command(ExportCommand::ClubResults));
    context.commands.registerCommand(QStringLiteral("mnuExpSemiColonResults"), command(ExportCommand::SemicolonResults));
}

} // namespace velmora::interchange
