#pragma once

#include <QDialog>

class QKeyEvent;

namespace velmora::reports {

// A report screen with OK and Close that Close only hides. A screen of that kind derives from
// it for its keys and its close box: Esc does nothing, Ctrl+Enter makes the report whichever
// control has the focus, and the close box closes as Close does unless a report is being made.
class OkCloseReportScreen : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    virtual void cmdOk_Click() = 0;
    virtual void cmdCancel_Click() = 0;

protected:
    // Whether a report is being made.
    virtual bool running() const { return false; }

    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace velmora::reports
