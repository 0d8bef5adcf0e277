#include "shell/CommandRegistry.h"

#include "platform/ui/Prompt.h"
#include "shell/ShellState.h"
#include "shell/UserRights.h"

#include <QHash>

namespace velmora::shell {

namespace {
QHash<QString, std::function<void()>>& commands()
{
    static QHash<QString, std::function<void()>> registered;
    return registered;
}

// The rights table's checks against the program's current state; shows the refusal.
bool mayRun(const database::MeetSession& session, const ShellState& shell, const QString& command)
{
    const RightsState state = currentRightsState(session, shell);
    const Refusal refusal = checkCommand(command, state);
    const QString text = refusalText(command, refusal, state.multiUser);
    if (!text.isEmpty())
        ui::Prompt::current().message(text, ProgramMessageTitle(), ui::Icon::None);
    return refusal == Refusal::None;
}
} // namespace

void registerCommand(const QString& name, std::function<void()> run)
{
    commands().insert(name, std::move(run));
}

bool hasCommand(const QString& name)
{
    return commands().contains(name);
}

bool runCommand(const QString& name)
{
    const auto it = commands().constFind(name);
    if (it == commands().constEnd())
        return false;
    const std::function<void()> run = it.value();
    run();
    return true;
}

void clearCommands()
{
    commands().clear();
}

bool dispatchCommand(const database::MeetSession& session, const ShellState& shell, const QString& name,
                     const std::function<void()>& run)
{
    if (shell.MeetOpening)
        return false;
    if (isKnownCommand(name) && !mayRun(session, shell, name))
        return false;
    run();
    return true;
}

bool dispatchCommand(const database::MeetSession& session, const ShellState& shell, const QString& name)
{
    if (!hasCommand(name))
        return false;
    return dispatchCommand(session, shell, name, [&name] { runCommand(name); });
}

} // namespace velmora::shell
