#pragma once

// A set-up screen that catches up with the meet each time it comes to the front: Form_Activate
// runs when it is shown and again whenever it becomes the active window. A screen whose lists
// another window may have changed while it stood behind derives from it.

#include <QDialog>

namespace velmora::setup {

class ActivatedDialog : public QDialog {
    Q_OBJECT
public:
    virtual void Form_Activate() = 0;

protected:
    using QDialog::QDialog;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
};

} // namespace velmora::setup
