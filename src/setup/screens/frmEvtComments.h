#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora::database {
class MeetSession;
}

namespace velmora::ui {
class TypedForm;
}

namespace velmora::setup {

// The event comments dialog: the comment lines of an event ("E": four, its Event row) or of a
// combined event's sub-event (any other type, the combined-event screen passes "M": two, its
// Eventmulti row) and the sponsor-label flag. The caller sets the inputs and shows it through
// showComments(); OK writes the row, and there is no answer. It exists once and is only hidden.
class frmEvtComments : public QDialog {
    Q_OBJECT
public:
    explicit frmEvtComments(database::MeetSession& session, QWidget* parent = nullptr);

    // --- inputs, kept until the next showing ---
    QString EventType = QStringLiteral("E");
    qint64 EventPtr = 0; // the event's row, for "E"
    qint64 MultPtr = 0;  // the sub-event's row otherwise
    QString EventName;   // shown after "Comments for: "

    // Reads the row and shows the dialog modally.
    int showComments();

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool forEvent() const;
    qint64 rowPtr() const;
    void Form_Activate();

    database::MeetSession& m_session;
    QLabel* m_title = nullptr;
    QList<QLabel*> m_labels;
    QList<QLineEdit*> m_lines; // txtComment 1-4
    QCheckBox* m_sponsor = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    ui::TypedForm* m_typing = nullptr;
};

} // namespace velmora::setup
