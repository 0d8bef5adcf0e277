#include "shell/CommandRegistry.h"

#include <QHash>

namespace velmora::shell {

namespace {
QHash<QString, std::function<void()>>& commands()
{
    static QHash<QString, std::function<void()>> registered;
    return registered;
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

} // namespace velmora::shell
