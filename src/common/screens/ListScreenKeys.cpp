/*
 * Runs the step that belongs to a key and tells the caller whether the key was used up; modifiers
 * count only for C and F1.
 */
#include "common/screens/ListScreenKeys.h"

#include <QKeyEvent>

namespace velmora::common {

bool HandleListScreenKey(const QKeyEvent* event, const ListScreenKeys& keys)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_F3:
        keys.add();
        return true;
    case Qt::Key_C:
        // C with anything but Alt alone, Ctrl+Alt included, goes back to the screen; Alt+C falls
        // through to the step of Esc.
        if (mods != Qt::AltModifier)
            return false;
        [[fallthrough]];
    case Qt::Key_Escape:
        keys.close();
        return true;
    case Qt::Key_F1:
        keys.open(mods == Qt::ControlModifier ? QStringLiteral("frmScbdCtrlF1") : QStringLiteral("ShowHelpFile"));
        return true;
    case Qt::Key_Home:
        keys.first();
        return true;
    case Qt::Key_End:
        keys.last();
        return true;
    default:
        return false;
    }
}

} // namespace velmora::common
