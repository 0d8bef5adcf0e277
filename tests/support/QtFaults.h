#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace velmora::test {

// Qt's warnings (and the program's own) that name a fault of the program itself (a connection that
// was never made, an editor closed by the wrong view, an exception that left an event handler): a
// test run that prints one fails, whatever it checked.
const QStringList& qtFaultTexts();

// From now on every Qt message holding one of the fault texts is passed to `fault` (on the thread
// that printed it), and every message is still printed as before. Installed once per process.
void failOnQtFaults(std::function<void(const QString& message)> fault);

} // namespace velmora::test
