/*
 * Connects the device menu commands to their screens and gives the shared device ports their
 * scoreboard output. Wiring opens no screen: the handlers keep a reference to the context and look
 * up its settings, ports and command window only when their command runs, so the context must
 * outlive them. The vendor and port dialogs take the same set of collaborators from one helper,
 * while the two scoreboard screens are handed theirs directly.
 */
#include "app/DeviceCommands.h"

#include "app/AppContext.h"
#include "database/session/ProgramSettings.h"
#include "devices/scoreboard/ScoreboardOutput.h"
#include "devices/screens/frmButtonVendor.h"
#include "devices/screens/frmSCBDVendor.h"
#include "devices/screens/frmScbdCtrlF1.h"
#include "devices/screens/frmScbdCustomize.h"
#include "devices/screens/frmFieldLynxVendor.h"
#include "devices/screens/frmTimerOpenPort.h"
#include "devices/screens/frmTimerVendor.h"
#include "platform/ui/screens/FormRegistry.h"
#include "shell/CommandRegistry.h"
#include "shell/ShellState.h"

#include <QApplication>

namespace velmora::app {

namespace {

devices::PortChoiceContext portChoices(AppContext& context)
{
    // The save callback reads the context's settings when it is called, so it stores what they
    // hold at that moment rather than a copy taken when the dialog opened.
    return {context.devices(), context.settings(), context.prompt(), shell::ProgramMessageTitle(),
            [&context] { return database::SaveSystemSettings(context.secrets(), context.settings(), context.prompt()); }};
}

template <class Dialog>
void showTimingSystems(AppContext& context)
{
    // The window is looked up at each run, so the dialog belongs to the screen that issued the
    // command. Unlike the port dialog, the form is not unloaded afterwards.
    context.forms().getOver<Dialog>(context.commandWindow(), portChoices(context)).showDialog();
}

} // namespace

void wireDeviceCommands(AppContext& context)
{
    shell::CommandRegistry& commands = context.commands();
    // The scoreboard answers its console, the operator and its paging timer for the whole run.
    context.devices().setScoreboard(std::make_unique<devices::ScoreboardOutput>(
        context.session(), context.settings(), context.devices(), context.printing().Labels, context.prompt()));
    // The scoreboard display request: made once, only hidden, so what was typed stays.
    commands.registerCommand(QStringLiteral("frmScbdCtrlF1"), [&context] {
        context.forms()
            .get<devices::frmScbdCtrlF1>(context.session(), context.settings(), context.devices(), context.prompt(),
                                         shell::ProgramMessageTitle(), context.commandWindow())
            .showDialog();
    });
    // The layout of the configured board: made afresh at each opening, from the stored settings.
    commands.registerCommand(QStringLiteral("frmScbdCustomize"), [&context] {
        context.forms()
            .get<devices::frmScbdCustomize>(
                context.settings(), context.prompt(), shell::ProgramMessageTitle(),
                [&context] { return database::SaveSystemSettings(context.secrets(), context.settings(), context.prompt()); },
                context.commandWindow())
            .showDialog();
        // Without this unload the registry would keep the form, and the next opening would not
        // build it again from the stored settings.
        context.forms().unload<devices::frmScbdCustomize>();
    });
    commands.registerCommand(QStringLiteral("mnuTimingConsole"),
                             [&context] { showTimingSystems<devices::frmTimerVendor>(context); });
    commands.registerCommand(QStringLiteral("mnuFieldLynxInterface"),
                             [&context] { showTimingSystems<devices::frmFieldLynxVendor>(context); });
    commands.registerCommand(QStringLiteral("mnuButtonInterface"),
                             [&context] { showTimingSystems<devices::frmButtonVendor>(context); });
    commands.registerCommand(QStringLiteral("mnuScoreboardVendor"),
                             [&context] { showTimingSystems<devices::frmSCBDVendor>(context); });

    // The port dialog loads afresh at each showing.
    for (const auto& [command, portCall] : {std::pair{"mnuIntPhotoOpenPort", "PHOTO"}, {"mnuIntScbdOpenPort", "SCBD"},
                                            {"mnuIntButtonOpenPort", "BUTTON"}, {"mnuIntFldLynxOpenPort", "FIELD"}}) {
        // portCall is captured by value: it points to a string literal, which outlives the loop,
        // whereas a reference to the loop's own variable would dangle when the command runs.
        commands.registerCommand(QString::fromLatin1(command), [&context, portCall] {
            auto& dialog = context.forms().getOver<devices::frmTimerOpenPort>(context.commandWindow(), portChoices(context));
            // Set before the dialog is shown, as this alone tells the four commands apart:
            // mnuIntFldLynxOpenPort, for example, shows it with "FIELD".
            dialog.PortCall = QString::fromLatin1(portCall);
            dialog.showDialog();
            context.forms().unload<devices::frmTimerOpenPort>();
        });
    }
}

} // namespace velmora::app
