#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmora::database {
class MeetSession;
}

namespace velmora::shell {

struct ShellState;

// Screens and commands of other areas that the main window's menus and the open chain run,
// registered by name (the command's menu item, or the screen's class name) when the program
// is put together. A menu command with nothing registered and no handler of its own is shown
// disabled. The application context holds the program's one.
class CommandRegistry {
public:
    void registerCommand(const QString& name, std::function<void()> run);
    void unregisterCommand(const QString& name) { m_commands.remove(name); }
    bool hasCommand(const QString& name) const;
    // Every name registered, in order.
    QStringList names() const;
    // Runs what is registered, with no checks: for the screen behind a command that has passed
    // them, and for the screens the open chain shows. False when nothing is registered.
    bool runCommand(const QString& name) const;

    // The one way a user reaches a command, whatever the path: menu item, shortcut,
    // recent-database item, a key of the main window or a button on another screen. Nothing runs
    // while a meet is being opened (the open chain lets window events through, and a command
    // would find the meet half open); a command of the rights table then passes its checks, and
    // a refusal is shown here; the rights are judged by the user and the meet of `session` and
    // the busy flags of the main window's `shell` state. True when the command ran: `run`, or
    // what is registered under the name.
    bool dispatchCommand(const database::MeetSession& session, const ShellState& shell, const QString& name,
                         const std::function<void()>& run) const;
    bool dispatchCommand(const database::MeetSession& session, const ShellState& shell, const QString& name) const;

private:
    QHash<QString, std::function<void()>> m_commands;
};

} // namespace velmora::shell
