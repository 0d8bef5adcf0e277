#pragma once

#include "setup/MeetSetup.h"

#include <QDialog>
#include <QList>

#include <memory>

class QCheckBox;
class QComboBox;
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

// The meet set-up screen: the Meet row's names, dates, class, kind, type, style, arena and
// division switches, and the base country. Shown modally by Set-up, Meet Set-up and right
// after a new meet has been created, through showMeetSetup(); the meet settings are reloaded
// when it saves.
class frmMeetDesc : public QDialog {
    Q_OBJECT
public:
    frmMeetDesc(database::MeetSession& session, MeetSetupServices& services, QWidget* parent = nullptr);

    // Shows the screen modally; QDialog::Accepted after a save.
    int showMeetSetup();

    void Form_Activate();

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    database::MeetSession& m_session;
    MeetSetupServices& m_services;
    MeetSetupValues readControls() const;
    void showValues(const MeetSetupValues& values);
    void EnterKeyAction();
    bool formKey(QKeyEvent* key);
    void addCountry(const QString& code, const QString& name);
    static int checkedIndex(const QList<QRadioButton*>& group);
    static void check(const QList<QRadioButton*>& group, int option);

    std::unique_ptr<MeetSetup> m_setup;
    QList<QLineEdit*> m_data;  // txtMeetData 0-2
    QList<QLineEdit*> m_dates; // txtMeetDate 0-1
    ui::TypedForm* m_typing = nullptr;
    QList<QRadioButton*> m_class, m_kind, m_type, m_style, m_arena;
    QCheckBox* m_divRanges = nullptr;
    QCheckBox* m_linkTeams = nullptr;
    QComboBox* m_country = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    enum class PendingKey { None, Escape, AltC, CtrlEnter };
    PendingKey m_pendingKey = PendingKey::None;
};

} // namespace velmora::setup
