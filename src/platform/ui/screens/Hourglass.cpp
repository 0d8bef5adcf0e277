/*
 * Pushes a wait cursor on Qt's override stack and pops it on destruction.
 */
#include "platform/ui/screens/Hourglass.h"

#include <QCursor>
#include <QGuiApplication>

namespace velmora::ui {

Hourglass::Hourglass()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        // Set only after a push, so pushes and pops stay paired.
        m_active = true;
    }
}

Hourglass::~Hourglass()
{
    if (m_active)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace velmora::ui
