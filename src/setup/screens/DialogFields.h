#pragma once

#include <QLineEdit>

#include <functional>

class QEvent;

namespace velmora::setup {

// Letters typed into the box become capitals.
void capitalizeAsTyped(QLineEdit* box);

// What the small set-up dialogs do with their text boxes: Enter moves on as Tab does when
// `enterMovesField` is on and otherwise runs `ok`; a box that gets the focus has its whole text
// selected. True when the event was taken.
bool handleFieldEvent(QWidget* dialog, QObject* watched, QEvent* event, bool enterMovesField,
                      const std::function<void()>& ok);

} // namespace velmora::setup
