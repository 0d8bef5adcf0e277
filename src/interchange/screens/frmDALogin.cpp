/*
 * Asks for a user name and password and passes them to a log-in function supplied by the caller.
 * The window can still receive clicks while that function runs, so m_busy changes what the buttons
 * do: OK is ignored, Cancel runs the caller's cancel function and closing is refused. Once the
 * dialog has ended, the caller reads the outcome from LoggedIn and UserName.
 */
#include "interchange/screens/frmDALogin.h"

#include "database/session/RecentDatabases.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/ButtonRow.h"
#include "platform/ui/screens/Typing.h"
#include "shell/ShellState.h"
#include "shell/screens/frmLogIn.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::interchange {

using namespace Qt::StringLiterals;

frmDALogin::frmDALogin(ui::Prompt& prompt, LogIn logIn, std::function<void()> cancel, QWidget* parent)
    : QDialog(parent)
    , m_prompt(prompt)
    , m_logIn(std::move(logIn))
    , m_cancel(std::move(cancel))
{
    setObjectName(u"frmDALogin"_s);
    setWindowTitle(u"DirectAthletics Log In"_s);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto* userLabel = new QLabel(u"User Name :"_s);
    userLabel->setObjectName(u"lblUserName"_s);
    m_user = new QLineEdit;
    m_user->setObjectName(u"txtUserName"_s);
    m_user->setMinimumWidth(260);
    userLabel->setBuddy(m_user);
    auto* passwordLabel = new QLabel(u"Password :"_s);
    passwordLabel->setObjectName(u"lblPassword"_s);
    m_password = new QLineEdit;
    m_password->setObjectName(u"txtPassword"_s);
    shell::makePasswordBox(m_password);
    passwordLabel->setBuddy(m_password);
    grid->addWidget(userLabel, 0, 0);
    grid->addWidget(m_user, 0, 1);
    grid->addWidget(passwordLabel, 1, 0);
    grid->addWidget(m_password, 1, 1);
    layout->addLayout(grid);
    m_status = new QLabel;
    m_status->setObjectName(u"lblStatus"_s);
    layout->addWidget(m_status);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    const QList<QPushButton*> buttons =
        ui::addButtonRow(row, nullptr, {{u"cmdOk"_s, u"OK"_s}, {u"cmdCancel"_s, u"Cancel"_s}}, false);
    m_ok = buttons[0];
    m_ok->setDefault(true);
    QPushButton* cancelButton = buttons[1];
    connect(m_ok, &QPushButton::clicked, this, &frmDALogin::cmdOk_Click);
    connect(cancelButton, &QPushButton::clicked, this, &frmDALogin::cmdCancel_Click);

    m_typing = new ui::TypedForm(this, m_prompt);
    m_typing->addField(m_user);
    m_typing->addField(m_password);

    QStringList lines;
    // An unreadable file is told but does not stop the form from opening; value(0) gives empty
    // text when the list has no lines, so the user name then starts blank.
    try {
        database::ReadOnlineLoginFile(lines);
    } catch (const errors::Error& e) {
        m_prompt.error(e.text(), shell::ProgramMessageTitle());
    }
    m_user->setText(lines.value(0).trimmed());
    if (!m_user->text().isEmpty())
        m_password->setFocus();
}

void frmDALogin::cmdOk_Click()
{
    if (m_busy)
        return;
    // The name is trimmed, the password is taken exactly as typed: " ann " is sent as "ann", while
    // a password of one blank counts as filled in.
    const QString user = m_user->text().trimmed();
    if (user.isEmpty() || m_password->text().isEmpty()) {
        m_prompt.message(u"Please type your user name and password."_s, shell::ProgramMessageTitle());
        m_typing->returnTo(user.isEmpty() ? m_user : m_password);
        return;
    }
    m_busy = true;
    m_ok->setEnabled(false);
    m_status->setText(u"Logging in, please wait..."_s);
    // Cancel does not end this function by itself: the cancelled call still returns here, with the
    // kind Cancelled, and the form is made ready again below.
    const online::LogInAnswer answer = m_logIn(user, m_password->text());
    m_busy = false;
    m_ok->setEnabled(true);
    m_status->clear();
    // Cleared whatever the answer was, so another try starts with an empty password box.
    m_password->clear();
    if (!answer.ok()) {
        // The user who cancelled needs no message; the form just stays open.
        if (answer.kind != online::ServiceAnswer::Kind::Cancelled) {
            m_prompt.message(answer.failure, shell::ProgramMessageTitle());
            m_typing->returnTo(m_password);
        }
        return;
    }
    // Set before the file is written: failing to remember the name is told, but the log-in still
    // counts and the form closes as accepted.
    LoggedIn = true;
    UserName = user;
    try {
        database::WriteOnlineLoginFile({user});
    } catch (const errors::Error& e) {
        m_prompt.error(e.text(), shell::ProgramMessageTitle());
    }
    accept();
}

void frmDALogin::cmdCancel_Click()
{
    if (m_busy) {
        if (m_cancel)
            m_cancel();
        return;
    }
    QDialog::reject();
}

void frmDALogin::reject()
{
    // The close box and Escape: refused while the log-in runs.
    if (m_busy)
        return;
    QDialog::reject();
}

} // namespace velmora::interchange
