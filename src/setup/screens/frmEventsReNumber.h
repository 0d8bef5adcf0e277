#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velmora::database {
class MeetSession;
}

namespace velmora::ui {
class TypedForm;
}

namespace velmora::setup {

// The "Re-number Events" dialog: which events (a range of numbers), which way and by how much.
// The caller sets the offered range and shows it through showRenumber(); OK moves the events
// while the dialog is open (a write refused keeps it open as typed), and Accept says it did.
// Made for each opening; the answers stay readable after it has closed.
class frmEventsReNumber : public QDialog {
    Q_OBJECT
public:
    explicit frmEventsReNumber(database::MeetSession& session, QWidget* parent = nullptr);

    // --- set by the caller ---
    int LowEventNo = 1;
    int HighEventNo = 999;
    // --- read by the caller ---
    bool IncreaseEvents = true;
    int OffsetAmount = 0;
    int StartEventNo = 0;
    int EndEventNo = 0;
    bool Accept = false;

    int showRenumber();

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

private:
    database::MeetSession& m_session;
    QList<QLineEdit*> m_boxes; // txtOffset 0 offset, 1 start, 2 end
    QLabel* m_startLabel = nullptr;
    QRadioButton* m_increase = nullptr;
    QRadioButton* m_decrease = nullptr;
    ui::TypedForm* m_typing = nullptr;
};

} // namespace velmora::setup
