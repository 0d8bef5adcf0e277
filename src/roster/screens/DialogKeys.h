#pragma once

// The keys and the OK/Cancel row of the roster's small dialogs (contacts, preferences, filter):
// call HandleDialogKey from the dialog's event filter and AddOkCancelRow at the foot of its layout.
// One that only hides when answered, so that its caller reads the answers after, derives from
// HidingAnswerDialog.

#include <QDialog>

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

// A dialog that OK and Cancel only hide, its answers staying readable: they end it through
// answer(), and Esc takes Cancel's way.
class HidingAnswerDialog : public QDialog {
    Q_OBJECT
public slots:
    virtual void cmdCancel_Click() = 0;

protected:
    using QDialog::QDialog;
    // Hides the dialog and ends its modal run, accepted or not.
    void answer(bool accepted);
    void reject() override;
};

} // namespace velmora::roster
