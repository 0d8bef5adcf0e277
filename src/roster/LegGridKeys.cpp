/*
 * Turns the key that ends a number in a legs grid into the next position. KeyDown notes the
 * direction in two flags; once the number is checked, AfterNumber uses the flag up or Reopen drops
 * both.
 */
#include "roster/LegGridKeys.h"

namespace velmora::roster {

void LegGridKeys::KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    MoveForward = false;
    MoveBack = false;
    const Qt::KeyboardModifiers mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool none = mods == Qt::NoModifier;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        MoveBack = none;
        break;
    case Qt::Key_Backtab:
        // Shift+Tab arrives as its own key.
        MoveBack = mods == Qt::ShiftModifier || none;
        break;
    case Qt::Key_Tab:
        MoveBack = mods == Qt::ShiftModifier;
        MoveForward = none;
        break;
    // Right goes forward with modifiers held too, unlike Down and Enter.
    case Qt::Key_Right:
        MoveForward = true;
        break;
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        MoveForward = none;
        break;
    default:
        break;
    }
}

bool LegGridKeys::KeyPress(QChar typed, bool escapeReachesGrid)
{
    const char16_t c = typed.unicode();
    return (c >= u'0' && c <= u'9') || c == u' ' || c == 8 || (c == 27 && escapeReachesGrid);
}

// Positions run from 1 to 8. Going forward from 8 or back from 1 gives 0, so the cursor stays
// instead of wrapping round.
int LegGridKeys::AfterNumber(int position)
{
    if (MoveForward) {
        MoveForward = false;
        return position >= 8 ? 0 : position + 1;
    }
    if (MoveBack) {
        MoveBack = false;
        return position <= 1 ? 0 : position - 1;
    }
    return 0;
}

QString LegGridKeys::Reopen(const QString& text)
{
    MoveForward = false;
    MoveBack = false;
    return text + QLatin1Char(' ');
}

} // namespace velmora::roster
