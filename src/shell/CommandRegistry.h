#pragma once

#include <QString>

#include <functional>

namespace velmora::shell {

// Screens and commands of other areas that the main window's menus and the open chain run,
// registered by name (the command's menu item, or the screen's class name) when the program
// is put together. A menu command with nothing registered and no handler of its own is shown
// disabled.
void registerCommand(const QString& name, std::function<void()> run);
bool hasCommand(const QString& name);
// Runs it; false when nothing is registered under the name.
bool runCommand(const QString& name);
void clearCommands(); // tests

} // namespace velmora::shell
