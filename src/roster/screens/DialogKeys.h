#pragma once

// The keys and the OK/Cancel row of the roster's small dialogs (contacts, preferences, filter):
// call HandleDialogKey from the dialog's event filter and AddOkCancelRow at the foot of its layout.

#include <functional>

class QBoxLayout;
class QEvent;
class QPushButton;
class QWidget;

namespace velmora::roster {

// Esc and Alt+C run `cancel`; Enter runs `ok`, or `next` (on to the next field) with the
// Enter-as-Tab setting; Ctrl+Enter always runs `ok`. True when the event was a key it took.
bool HandleDialogKey(QEvent* event, bool enterMovesField, const std::function<void()>& ok,
                     const std::function<void()>& cancel, const std::function<void()>& next);

struct OkCancelButtons {
    QPushButton* ok;
    QPushButton* cancel;
};

// "cmdOk" and "cmdCancel" side by side in the middle of a row at the foot of `layout`, neither
// taking Enter by itself.
OkCancelButtons AddOkCancelRow(QWidget* dialog, QBoxLayout* layout);

} // namespace velmora::roster
