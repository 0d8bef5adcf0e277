#include "shell/CommandRegistry.h"

#include "database/MeetSession.h"
#include "platform/ui/Prompt.h"
#include "shell/ShellState.h"
#include "shell/UserRights.h"

#include <QHash>

namespace velmora::shell {

void CommandRegistry::registerCommand(const QString& name, std::function<void()> run)
{
    m_commands.insert(name, std::move(run));
}

bool CommandRegistry::hasCommand(const QString& name) const
{
    return m_commands.contains(name);
}

QStringList CommandRegistry::names() const
{
    QStringList names = m_commands.keys();
    names.sort();
    return names;
}

bool CommandRegistry::runCommand(const QString& name) const
{
    const auto it = m_commands.constFind(name);
    if (it == m_commands.constEnd())
        return false;
    const std::function<void()> run = it.value();
    run();
    return true;
}

bool CommandRegistry::dispatchCommand(const database::MeetSession& session, const ShellState& shell,
                                      const QString& name, const std::function<void()>& run) const
{
    if (shell.MeetOpening)
        return false;
    // A new thing the user does: what was said once in the last one may be said again.
    session.prompt().userActs();
    if (isKnownCommand(name) && !mayRunCommand(session, shell, name))
        return false;
    run();
    return true;
}

bool CommandRegistry::dispatchCommand(const database::MeetSession& session, const ShellState& shell,
                                      const QString& name) const
{
    if (!hasCommand(name))
        return false;
    return dispatchCommand(session, shell, name, [this, &name] { runCommand(name); });
}

} // namespace velmora::shell
