#pragma once

#include <QChar>
#include <QString>
#include <Qt>

namespace velmora::roster {

// The keyboard of a legs grid: which characters reach a number cell, and where the key that
// ended a typed number leads once the number is checked.
class LegGridKeys {
public:
    // A key going down in the legs grid; the grid still handles it as usual.
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    // Whether a typed character reaches a number cell: digits, the blank and backspace; Esc
    // too where the grid itself takes it (the relays screen).
    static bool KeyPress(QChar typed, bool escapeReachesGrid);
    // After a number was accepted or left as it was at the position: the position to go on to,
    // 0 to stay.
    int AfterNumber(int position);
    // After a number was refused: the text the cell opens again with, selected.
    QString Reopen(const QString& text);

    bool MoveForward = false;
    bool MoveBack = false;
};

} // namespace velmora::roster
