#pragma once

#include "setup/SessionEditor.h"

#include <QDialog>
#include <QList>

class QLineEdit;
class QRadioButton;

namespace velmora::database {
class MeetSession;
}

namespace velmora::ui {
class TypedForm;
}

namespace velmora::setup {

// The session editor: adds sessions (staying open after each OK, ready for the next one) or
// edits the selected one. Made once and kept, so what it answers outlives each visit.
class frmSessAddEdit : public QDialog {
    Q_OBJECT
public:
    frmSessAddEdit(database::MeetSession& session, QWidget* parent = nullptr);

    bool SessAddMode = true;
    bool SessEditCancelled = false;
    // Sess_ptr of the session saved last during this run; 0 until one is saved.
    qint64 LastSessKey = 0;
    // The session to edit (edit mode).
    qint64 EditSessKey = 0;

    // Shows the editor modally in the mode set.
    void showEditor();
    void InitNewSess();

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    SessionFields fields() const;
    void setFields(const SessionFields& fields);
    // A refusal, said with a beep.
    void notice(const QString& text);
    // The check of a box the focus leaves; false, having said why, when it fails.
    bool checkBox(QLineEdit* box);
    QLineEdit* boxOf(SessionField field) const;
    // Esc let go: Cancel, when it was pressed in this dialog (not on a message it closed).
    bool escapeReleased(const QKeyEvent& key);

    database::MeetSession& m_session;
    QList<QLineEdit*> m_boxes; // txtSessData 0 to 4
    QRadioButton* m_am = nullptr;
    QRadioButton* m_pm = nullptr;
    EditedSession m_edited;
    bool m_checking = false;
    bool m_escapePressed = false;
    ui::TypedForm* m_typing = nullptr;
};

} // namespace velmora::setup
