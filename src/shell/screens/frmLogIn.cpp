/*
 * Runs the dialog that asks for a user, a password and a way to open the database, and claims the
 * chosen user's log-on before it closes. exec() resets the window through load(), where
 * showUsers() builds the LogInRules object that typing, clicking and OK all consult, so none of
 * these can work before it. cmdOk_Click() puts the answers to those rules and then asks
 * SessionServices for the claim; a refusal at either step leaves the dialog open. The answers stay
 * in members for the caller to read afterwards, and leaving without OK sets the method to Do Not
 * Open.
 */
#include "shell/screens/frmLogIn.h"

#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Typing.h"
#include "shell/ShellState.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora::shell {

namespace {

// A key with Alt, Ctrl or the logo key is an official reaching for a command or a menu, never a
// character of a password: the toolkit would type its letter into the box.
class CommandKeysAreNoCharacters : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true ends the event here, so the box never sees the key. Only KeyPress is held
    // back: Qt matches shortcuts before it delivers a key press, so Alt+O still reaches the OK
    // button. Shift is left out of the mask because capitals need it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress
            && (static_cast<QKeyEvent*>(event)->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void makePasswordBox(QLineEdit* box)
{
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
    // The box is the filter's parent and deletes it. Qt asks the filter installed last first, so
    // one that a caller adds after this call sees the keys before this one.
    box->installEventFilter(new CommandKeysAreNoCharacters(box));
}

void keepPasswordEdit(QLineEdit* box, const QString& edited, const QString& kept)
{
    if (kept == edited)
        return;
    // setText() moves the cursor to the end, so its place is worked out beforehand. If it stands
    // after three characters and passwordCharacters() keeps two of them, it goes to position 2.
    // setText() does not emit textEdited, so the edit handler is not entered again.
    const int cursor = kept.isEmpty() ? 0 : passwordCharacters(edited.left(box->cursorPosition())).size();
    box->setText(kept);
    box->setCursorPosition(cursor);
}

frmLogIn::frmLogIn(SessionServices& services, ui::Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_services(services), m_prompt(prompt)
{
    setObjectName(QStringLiteral("frmLogIn"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const QStringList headings = {QStringLiteral("User Name"), QStringLiteral("Password"), QStringLiteral("Logged-In"),
                                  QString(), QStringLiteral("Restrictions")};
    for (int c = 0; c < headings.size(); ++c) {
        auto* heading = new QLabel(headings.at(c));
        QFont f = heading->font();
        f.setBold(true);
        heading->setFont(f);
        grid->addWidget(heading, 0, c);
    }
    m_userGroup = new QButtonGroup(this);
    m_typing = new ui::TypedForm(this, m_prompt);
    for (int row = 0; row < UserRows; ++row) {
        m_userOptions[row] = new QRadioButton(userCaption(row));
        m_userOptions[row]->setObjectName(QStringLiteral("OptUserName_%1").arg(row));
        m_userGroup->addButton(m_userOptions[row], row);
        m_passwords[row] = new QLineEdit;
        m_passwords[row]->setObjectName(QStringLiteral("txtPassword_%1").arg(row));
        makePasswordBox(m_passwords[row]);
        m_passwords[row]->installEventFilter(this);
        m_typing->addField(m_passwords[row]);
        // m_rules is looked up at each edit rather than captured, because showUsers() replaces the
        // object and there is none before the first load().
        connect(m_passwords[row], &QLineEdit::textEdited, this, [this, row](const QString& edited) {
            keepPasswordEdit(m_passwords[row], edited, m_rules->editPassword(row, selectedRow(), edited));
        });
        m_loggedOn[row] = new QLabel;
        m_loggedOn[row]->setObjectName(QStringLiteral("lblLoggedOn_%1").arg(row));
        m_computerNames[row] = new QLabel;
        m_computerNames[row]->setObjectName(QStringLiteral("lblComputerName_%1").arg(row));
        auto* restrictions = new QLabel(userRestrictions(row));
        restrictions->setObjectName(QStringLiteral("lblRestrictions_%1").arg(row));
        grid->addWidget(m_userOptions[row], row + 1, 0);
        grid->addWidget(m_passwords[row], row + 1, 1);
        grid->addWidget(m_loggedOn[row], row + 1, 2);
        grid->addWidget(m_computerNames[row], row + 1, 3);
        grid->addWidget(restrictions, row + 1, 4);
        // clicked comes from the user and not from setChecked(), so load() and refuseUser() can
        // change the choice without userClicked() emptying the boxes or switching the method.
        connect(m_userOptions[row], &QRadioButton::clicked, this, [this, row] { userClicked(row); });
    }
    layout->addLayout(grid);

    auto* frame = new QGroupBox(QStringLiteral("Open Database Method"));
    auto* methods = new QHBoxLayout(frame);
    const QStringList captions = {QStringLiteral("Single User"), QStringLiteral("Multi User"),
                                  QStringLiteral("Do Not Open Database")};
    // A button's index is used as the OpenMethod value, so the captions must keep the order of
    // that enum.
    for (int i = 0; i < 3; ++i) {
        m_methods[i] = new QRadioButton(captions.at(i));
        m_methods[i]->setObjectName(QStringLiteral("optOpenDatabaseMethod_%1").arg(i));
        methods->addWidget(m_methods[i]);
    }
    layout->addWidget(frame);

    auto* bar = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&OK"));
    ok->setObjectName(QStringLiteral("cmdOk"));
    // Without this the dialog could press OK by itself on Enter. Enter in a password box goes
    // through eventFilter() instead.
    ok->setAutoDefault(false);
    bar->addStretch();
    bar->addWidget(ok);
    bar->addStretch();
    layout->addLayout(bar);
    connect(ok, &QPushButton::clicked, this, &frmLogIn::cmdOk_Click);
}

frmLogIn::~frmLogIn() = default;

int frmLogIn::exec()
{
    load();
    return QDialog::exec();
}

void frmLogIn::load()
{
    setWindowTitle(QStringLiteral("Log-In to:  ") + m_currentDatabase);
    m_badUser = -1;
    m_claim.reset();
    // An exclusive group does not let its checked button be unchecked, so exclusiveness is lifted
    // while the last run's choice is removed.
    m_userGroup->setExclusive(false);
    for (int row = 0; row < UserRows; ++row) {
        m_userOptions[row]->setChecked(false);
        m_passwords[row]->clear();
    }
    m_userGroup->setExclusive(true);
    // This has to come before the two questions to m_rules below, since it is what creates the
    // rules from the current user list.
    showUsers();
    selectMethod(int(m_rules->initialMethod()));
    if (m_rules->otherUsersLoggedOn() == 0) {
        m_userOptions[0]->setChecked(true);
        m_passwords[0]->setFocus();
    }
}

void frmLogIn::showUsers()
{
    m_rules = std::make_unique<LogInRules>(m_users, m_computerName, m_currentDatabase, [this](int row) {
        return m_services.LogOnIsLive(m_currentDatabase, row);
    });
    for (int row = 0; row < UserRows; ++row) {
        m_computerNames[row]->setText(QStringLiteral(" "));
        m_loggedOn[row]->clear();
        const bool elsewhere = m_rules->loggedOnElsewhere(row);
        if (elsewhere) {
            m_loggedOn[row]->setText(QStringLiteral("X"));
            m_computerNames[row]->setText(m_rules->computerName(row));
        }
        m_userOptions[row]->setEnabled(!elsewhere);
        m_passwords[row]->setEnabled(!elsewhere);
    }
}

void frmLogIn::refuseUser(int row, const database::LogOnClaimAnswer& answer)
{
    const QString where = answer.heldAt.isEmpty() ? QStringLiteral("another computer") : answer.heldAt;
    m_prompt.message(userCaption(row) + QStringLiteral(" is already logged on at ") + where
                         + QStringLiteral(" and cannot be chosen.\rPlease select another User Name."),
                     ProgramMessageTitle());
    // The user file as the claim read it: that user, and whoever else logged on meanwhile, shown
    // logged on; the method chosen stays.
    m_users = answer.users;
    m_userGroup->setExclusive(false);
    // With no option checked, selectedRow() answers -1 until a user is chosen again.
    m_userOptions[row]->setChecked(false);
    m_userGroup->setExclusive(true);
    for (QLineEdit* box : m_passwords)
        box->clear();
    showUsers();
    for (QRadioButton* option : m_userOptions) {
        if (option->isEnabled()) {
            m_typing->returnTo(option);
            break;
        }
    }
}

int frmLogIn::selectedRow() const
{
    for (int row = 0; row < UserRows; ++row) {
        if (m_userOptions[row]->isChecked())
            return row;
    }
    return -1;
}

int frmLogIn::selectedMethod() const
{
    for (int i = 0; i < 3; ++i) {
        if (m_methods[i]->isChecked())
            return i;
    }
    return 0;
}

void frmLogIn::selectMethod(int method)
{
    m_methods[method]->setChecked(true);
}

void frmLogIn::userClicked(int row)
{
    if (row > 0)
        selectMethod(int(OpenMethod::MultiUser));
    for (QLineEdit* box : m_passwords)
        box->clear();
    // QLineEdit::clear() does not emit textEdited, so the rules keep their own copy of the typed
    // password unless it is emptied here too.
    m_rules->clearBuffer();
    m_passwords[row]->setFocus();
}

bool frmLogIn::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in a password box is OK; Escape there does nothing.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdOk_Click();
            return true;
        }
        // Returning true for Escape keeps QDialog from taking it as a reject(), which would end
        // the log-in as Do Not Open. Other keys go on to the box.
        return key == Qt::Key_Escape;
    }
    return QDialog::eventFilter(watched, event);
}

void frmLogIn::cmdOk_Click()
{
    const int method = selectedMethod();
    const int row = selectedRow();
    // row is -1 when no user is chosen, so checkOk() must cope with that and may ask for
    // clearPassword only with a real row, which is used as an index below.
    const LogInRules::Check check = m_rules->checkOk(row, OpenMethod(method), [this](const QString& typed, const QString& stored) {
        return m_services.PasswordMatches(typed, stored);
    });
    if (!check.accepted) {
        m_prompt.message(check.message, ProgramMessageTitle());
        if (check.clearPassword) {
            m_passwords[row]->clear();
            m_rules->clearBuffer();
            m_typing->returnTo(m_passwords[row]);
        }
        if (check.selectMultiUser)
            selectMethod(int(OpenMethod::MultiUser));
        return;
    }
    if (method != int(OpenMethod::DoNotOpen)) {
        // The user is taken in the user file now, as the file stands: another copy of the program
        // may have logged on as the same user since this window read it.
        const database::LogOnClaimAnswer claimed = m_services.ClaimLogOn(m_currentDatabase, row, m_computerName,
                                                                               method == int(OpenMethod::MultiUser));
        if (!claimed.claim) {
            refuseUser(row, claimed);
            return;
        }
        m_claim = claimed.claim;
    }
    m_method = method;
    // For Do Not Open no claim is made, and the user name and row keep what they held, so a caller
    // has to look at the method before it reads them.
    if (method != int(OpenMethod::DoNotOpen)) {
        m_userName = userCaption(row);
        m_userRow = row;
        m_badUser = m_rules->badUserFor(row);
    }
    accept();
}

void frmLogIn::closeEvent(QCloseEvent* event)
{
    // The close box chooses not to open the database.
    m_method = int(OpenMethod::DoNotOpen);
    QDialog::closeEvent(event);
}

void frmLogIn::reject()
{
    m_method = int(OpenMethod::DoNotOpen);
    QDialog::reject();
}

} // namespace velmora::shell
