#pragma once

#include "shell/SessionServices.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace velmora::database {
class MeetSession;
}

namespace velmora::ui {
class TypedForm;
}

namespace velmora::shell {

struct ProgramContext;

// Who is logged on where, for users other than the administrator.
class frmLogInPasswords : public QDialog {
    Q_OBJECT
public:
    explicit frmLogInPasswords(ProgramContext& context, QWidget* parent = nullptr);
    int exec() override;

private:
    const database::MeetSession& m_session;
    SessionServices& m_services;
    QLabel* m_users[UserRows] = {};
    QLabel* m_loggedOn[UserRows] = {};
    QLabel* m_computerNames[UserRows] = {};
    QLabel* m_restrictions[UserRows] = {};
};

// The administrator's passwords of the nine users, and clearing log-ons never logged off.
// Each confirmed change is written to the user file at once.
class frmLogInAdminPassWords : public QDialog {
    Q_OBJECT
public:
    explicit frmLogInAdminPassWords(ProgramContext& context, QWidget* parent = nullptr);
    int exec() override;

    // The check run as the confirmation box of a row is left; false when the two did not match
    // (both boxes emptied, the password to be typed again).
    bool confirmRow(int row);
    const UserTable& users() const { return m_table; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const database::MeetSession& m_session;
    SessionServices& m_services;
    void userClicked(int row);
    void clearRow(int row);
    void store(int row);
    void cmdOk_Click();
    int selectedRow() const;
    void keyboardToChosenRow();

    QString m_userFile;
    UserTable m_table;
    UserTable m_readBefore; // as read when the window opened: saves keep what others changed since
    QString m_password;
    QString m_confirm;
    QRadioButton* m_options[UserRows] = {};
    QLineEdit* m_passwords[UserRows] = {};
    QLineEdit* m_confirms[UserRows] = {};
    QLabel* m_loggedOn[UserRows] = {};
    QLabel* m_computerNames[UserRows] = {};
    QCheckBox* m_removeLoggedIn = nullptr;
    ui::TypedForm* m_typing = nullptr;
    bool m_confirming = false;
};

} // namespace velmora::shell
