#pragma once

#include "interchange/online/OnlineEnvelopes.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora::ui {
class Prompt;
class TypedForm;
} // namespace velmora::ui

namespace velmora::interchange {

// The log-in to the online-entry service: the user name remembered in DAlogin.mem and a
// password typed each time. OK sends both through `logIn`; a confirmed log-in writes the user
// name (never the password) to DAlogin.mem and closes, a refused one says why and clears the
// password. While the call runs, Cancel gives it up and the window cannot be closed.
class frmDALogin : public QDialog {
    Q_OBJECT
public:
    using LogIn = std::function<online::LogInAnswer(const QString& userName, const QString& password)>;
    frmDALogin(ui::Prompt& prompt, LogIn logIn, std::function<void()> cancel, QWidget* parent = nullptr);

    // True once a log-in was confirmed.
    bool LoggedIn = false;
    QString UserName;

    void cmdOk_Click();
    void cmdCancel_Click();
    void reject() override;

private:
    ui::Prompt& m_prompt;
    LogIn m_logIn;
    std::function<void()> m_cancel;
    bool m_busy = false;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_ok = nullptr;
    ui::TypedForm* m_typing = nullptr;
};

} // namespace velmora::interchange
