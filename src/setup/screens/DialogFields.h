#pragma once

#include <QLineEdit>

#include <functional>

class QBoxLayout;
class QEvent;
class QPushButton;

namespace velmora::setup {

// Letters typed into the box become capitals.
void capitalizeAsTyped(QLineEdit* box);

// What the small set-up dialogs do with their text boxes: Enter moves on as Tab does when
// `enterMovesField` is on and otherwise runs `ok`; a box that gets the focus has its whole text
// selected. True when the event was taken.
bool handleFieldEvent(QWidget* dialog, QObject* watched, QEvent* event, bool enterMovesField,
                      const std::function<void()>& ok);

struct OkCancelBar {
    QPushButton* ok;
    QPushButton* cancel;
};

// Adds the bottom bar "vsBottBott" with the buttons "cmdOk" and "cmdCancel" (neither taking
// Enter by itself) to the foot of the dialog's layout; common::LayoutOkCancel places them.
OkCancelBar addOkCancelBar(QWidget* dialog, QBoxLayout* layout,
                           const QString& cancelCaption = QStringLiteral("&Cancel"));

} // namespace velmora::setup
