#pragma once

#include "platform/ui/Prompt.h"
#include "shell/LogInRules.h"

#include <QDialog>

#include <memory>
#include <utility>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace velmora::ui {
class TypedForm;
}

namespace velmora::shell {

// Every password box of the program: the toolkit's password echo, shown as asterisks, and no
// key with Alt, Ctrl or the logo key typed into it.
void makePasswordBox(QLineEdit* box);
// After an edit of a password box (read from its edit signal, so keys, paste and input methods
// all arrive): the box keeps `kept` of the `edited` text, the cursor after the same characters.
void keepPasswordEdit(QLineEdit* box, const QString& edited, const QString& kept);

// The log-in dialog shown before every meet is opened: the user, the password and how the
// meet is to be opened. The caller sets the database and its user list, shows it modally and
// reads the answers afterwards.
class frmLogIn : public QDialog {
    Q_OBJECT
public:
    frmLogIn(SessionServices& services, ui::Prompt& prompt, QWidget* parent = nullptr);
    ~frmLogIn() override;

    void setCurrentDatabase(const QString& path) { m_currentDatabase = path; }
    void setPassWordArray(const UserTable& users) { m_users = users; }
    // This computer's name, marked in the user file for the user who logs in.
    void setComputerName(const QString& name) { m_computerName = name; }

    int OPenDataBaseMethod() const { return m_method; }
    QString UserName() const { return m_userName; }
    int UserRow() const { return m_userRow; }
    int BadUser() const { return m_badUser; }
    // The log-on OK claimed in the user file, handed over once (null after Do Not Open).
    std::shared_ptr<database::LogOnClaim> takeClaim() { return std::exchange(m_claim, nullptr); }

    int exec() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    SessionServices& m_services;
    ui::Prompt& m_prompt;
    void load();
    // The rows as the user list shows them: who is logged on where, and who may be chosen.
    void showUsers();
    // OK for a user the claim found logged on elsewhere: said, and the rows shown afresh.
    void refuseUser(int row, const database::LogOnClaimAnswer& answer);
    void userClicked(int row);
    void cmdOk_Click();
    int selectedRow() const;
    int selectedMethod() const;
    void selectMethod(int method);

    QString m_currentDatabase;
    UserTable m_users;
    QString m_computerName;
    std::unique_ptr<LogInRules> m_rules;
    QRadioButton* m_userOptions[UserRows] = {};
    QLineEdit* m_passwords[UserRows] = {};
    QLabel* m_loggedOn[UserRows] = {};
    QLabel* m_computerNames[UserRows] = {};
    QRadioButton* m_methods[3] = {};
    QButtonGroup* m_userGroup = nullptr;
    ui::TypedForm* m_typing = nullptr;
    int m_method = 2;
    QString m_userName;
    int m_userRow = 0;
    int m_badUser = -1;
    std::shared_ptr<database::LogOnClaim> m_claim;
};

} // namespace velmora::shell
