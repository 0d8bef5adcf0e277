#include "support/QtFaults.h"

#include <QMutex>
#include <QtGlobal>

#include <utility>

namespace velmora::test {

namespace {

QtMessageHandler& printedBefore()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

std::function<void(const QString&)>& faultSink()
{
    static std::function<void(const QString&)> sink;
    return sink;
}

void handle(QtMsgType type, const QMessageLogContext& where, const QString& text)
{
    if (printedBefore())
        printedBefore()(type, where, text);
    for (const QString& fault : qtFaultTexts()) {
        if (text.contains(fault)) {
            // Messages may come from any thread; the sink is called one at a time.
            static QMutex one;
            const QMutexLocker locked(&one);
            faultSink()(text);
            return;
        }
    }
}

} // namespace

const QStringList& qtFaultTexts()
{
    static const QStringList texts{
        QStringLiteral("QObject::connect"),
        // An item view's editor committed or closed twice, or by a view it is no longer open in.
        QStringLiteral("called with an editor that does not belong to this view"),
        // An exception that left an event handler: Qt's event loop caught it, or the program's
        // last guard of every event did (and told it).
        QStringLiteral("Qt has caught an exception thrown from an event handler"),
        QStringLiteral("An error left an event handler"),
    };
    return texts;
}

void failOnQtFaults(std::function<void(const QString& message)> fault)
{
    faultSink() = std::move(fault);
    if (!printedBefore())
        printedBefore() = qInstallMessageHandler(handle);
}

} // namespace velmora::test
