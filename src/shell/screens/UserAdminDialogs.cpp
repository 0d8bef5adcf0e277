/*
 * Shows who is logged on to the open meet, and lets passwords be changed and stale log-ons be
 * cleared. Both dialogs build one row of widgets per user in the constructor and read the user
 * file again at each exec(), giving up with Rejected when it is absent. The password dialog works
 * on a copy of the table: a chosen radio button opens that row's two boxes, leaving the second one
 * runs confirmRow(), and a confirmed change is saved straight away. One pair of typed-text buffers
 * serves all rows, so it has to be emptied whenever the boxes are.
 */
#include "shell/screens/UserAdminDialogs.h"

#include "shell/ProgramContext.h"

#include "database/MeetSession.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Typing.h"
#include "shell/LogInRules.h"
#include "shell/ShellState.h"
#include "shell/screens/frmLogIn.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace velmora::shell {

namespace {

QLabel* heading(const QString& text)
{
    auto* label = new QLabel(text);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

// Both text roles are set so that one helper serves labels and radio buttons. Black is written out
// too, which resets a row that was red at the last opening.
void paintRed(QWidget* widget, bool red)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, red ? QColor(255, 0, 0) : QColor(0, 0, 0));
    p.setColor(QPalette::ButtonText, red ? QColor(255, 0, 0) : QColor(0, 0, 0));
    widget->setPalette(p);
}

// The open meet's user file, or an empty path after "User File not accessable !".
QString openUserFile(const database::MeetSession& session)
{
    // The message is given here, so callers only test for an empty path and return.
    const QString path = userFilePath(session.MeetDatabasePath());
    if (!QFileInfo::exists(path)) {
        session.prompt().message(QStringLiteral("User File not accessable !"), ProgramMessageTitle());
        return QString();
    }
    return path;
}

QPushButton* addButtonBar(QVBoxLayout* layout, const QString& caption)
{
    auto* bar = new QHBoxLayout;
    auto* ok = new QPushButton(caption);
    ok->setObjectName(QStringLiteral("cmdOk"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed
    // elsewhere in the dialog would then press this one.
    ok->setAutoDefault(false);
    bar->addStretch();
    bar->addWidget(ok);
    bar->addStretch();
    layout->addLayout(bar);
    return ok;
}

} // namespace

frmLogInPasswords::frmLogInPasswords(ProgramContext& context, QWidget* parent)
    : QDialog(parent), m_session(context.session), m_services(context.services)
{
    setObjectName(QStringLiteral("frmLogInPasswords"));
    setWindowTitle(QStringLiteral("User Summary"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(heading(QStringLiteral("User Name")), 0, 0);
    grid->addWidget(heading(QStringLiteral("Logged-In")), 0, 1);
    grid->addWidget(heading(QStringLiteral("Restrictions")), 0, 3);
    for (int row = 0; row < UserRows; ++row) {
        // Names and restrictions are fixed by row and filled in once; exec() renews only the
        // log-on columns and the colours.
        m_users[row] = new QLabel(userCaption(row));
        m_users[row]->setObjectName(QStringLiteral("lblUser_%1").arg(row));
        m_loggedOn[row] = new QLabel;
        m_loggedOn[row]->setObjectName(QStringLiteral("lblLoggedOn_%1").arg(row));
        m_computerNames[row] = new QLabel;
        m_computerNames[row]->setObjectName(QStringLiteral("lblComputerName_%1").arg(row));
        m_restrictions[row] = new QLabel(userRestrictions(row));
        m_restrictions[row]->setObjectName(QStringLiteral("lblRestrictions_%1").arg(row));
        grid->addWidget(m_users[row], row + 1, 0);
        grid->addWidget(m_loggedOn[row], row + 1, 1);
        grid->addWidget(m_computerNames[row], row + 1, 2);
        grid->addWidget(m_restrictions[row], row + 1, 3);
    }
    layout->addLayout(grid);
    connect(addButtonBar(layout, QStringLiteral("&OK")), &QPushButton::clicked, this, &QDialog::accept);
}

int frmLogInPasswords::exec()
{
    const QString path = openUserFile(m_session);
    if (path.isEmpty())
        return Rejected;
    const UserTable users = m_services.LoadPasswordFile(path);
    const int current = m_session.LoggedInUserRow();
    for (int row = 0; row < UserRows; ++row) {
        // The table is flat with three strings per user, so row 2 has its password hash at index 7
        // and its log-on marker at index 8.
        const QString marker = users[3 * row + 2];
        const bool on = marker.startsWith(QLatin1Char('X'));
        m_loggedOn[row]->setText(on ? QStringLiteral("X") : QString());
        // A marker is an X followed by the computer name, of which at most 15 characters are
        // shown, padded to 15. "XOFFICE" gives "OFFICE" and nine spaces.
        m_computerNames[row]->setText(on ? marker.mid(1, 15).leftJustified(15) : QStringLiteral(" "));
        // The current user's row turns red only if the file also marks that user as logged on.
        const bool red = on && row == current;
        paintRed(m_users[row], red);
        paintRed(m_restrictions[row], red);
        paintRed(m_loggedOn[row], red);
    }
    return QDialog::exec();
}

frmLogInAdminPassWords::frmLogInAdminPassWords(ProgramContext& context, QWidget* parent)
    : QDialog(parent), m_session(context.session), m_services(context.services)
{
    setObjectName(QStringLiteral("frmLogInAdminPassWords"));
    setWindowTitle(QStringLiteral("Password Administration"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(heading(QStringLiteral("User Name")), 0, 0);
    grid->addWidget(heading(QStringLiteral("Password")), 0, 1);
    grid->addWidget(heading(QStringLiteral("Confirm Password")), 0, 2);
    grid->addWidget(heading(QStringLiteral("Logged-In")), 0, 3);
    const QString hint = QStringLiteral("Password must contain 6 to 16 characters or be blank; Numbers and letters only; Not case sensitive.");
    m_typing = new ui::TypedForm(this, m_session.prompt());
    for (int row = 0; row < UserRows; ++row) {
        m_options[row] = new QRadioButton(userCaption(row));
        m_options[row]->setObjectName(QStringLiteral("OptUserName_%1").arg(row));
        m_passwords[row] = new QLineEdit;
        m_passwords[row]->setObjectName(QStringLiteral("txtPassword_%1").arg(row));
        m_passwords[row]->setToolTip(hint);
        m_confirms[row] = new QLineEdit;
        m_confirms[row]->setObjectName(QStringLiteral("txtConfirm_%1").arg(row));
        for (QLineEdit* box : {m_passwords[row], m_confirms[row]}) {
            makePasswordBox(box);
            box->installEventFilter(this);
            // The reference is to a member, not to a local, so the handler may keep it after the
            // constructor has ended.
            QString& buffer = box == m_passwords[row] ? m_password : m_confirm;
            // textEdited comes from typing only, not from clear() or setText(). Code that empties
            // a box must therefore empty its buffer as well, or the old password would still be
            // compared and stored. The buffer is held in upper case, which makes passwords
            // case-insensitive.
            connect(box, &QLineEdit::textEdited, this, [this, row, box, &buffer](const QString& edited) {
                // Only the chosen user's boxes take a password.
                const QString kept = row == selectedRow() ? passwordCharacters(edited) : QString();
                keepPasswordEdit(box, edited, kept);
                buffer = kept.toUpper();
            });
        }
        m_typing->addField(m_passwords[row]);
        // Only the second box has a check: by the time it is left, both buffers hold what was
        // typed.
        m_typing->addField(m_confirms[row], [this, row] { return confirmRow(row); });
        m_loggedOn[row] = new QLabel;
        m_loggedOn[row]->setObjectName(QStringLiteral("lblLoggedOn_%1").arg(row));
        m_computerNames[row] = new QLabel;
        m_computerNames[row]->setObjectName(QStringLiteral("lblComputerName_%1").arg(row));
        grid->addWidget(m_options[row], row + 1, 0);
        grid->addWidget(m_passwords[row], row + 1, 1);
        grid->addWidget(m_confirms[row], row + 1, 2);
        grid->addWidget(m_loggedOn[row], row + 1, 3);
        grid->addWidget(m_computerNames[row], row + 1, 4);
        // clicked, unlike toggled, is not sent when exec() unchecks the buttons in code, so
        // preparing the window never runs userClicked().
        connect(m_options[row], &QRadioButton::clicked, this, [this, row] { userClicked(row); });
    }
    layout->addLayout(grid);
    m_removeLoggedIn = new QCheckBox(QStringLiteral("Remove all logged in users except Admin"));
    m_removeLoggedIn->setObjectName(QStringLiteral("chkRemoveLoggedIn"));
    layout->addWidget(m_removeLoggedIn);
    connect(addButtonBar(layout, QStringLiteral("&Done")), &QPushButton::clicked, this,
            &frmLogInAdminPassWords::cmdOk_Click);
}

int frmLogInAdminPassWords::exec()
{
    m_userFile = openUserFile(m_session);
    if (m_userFile.isEmpty())
        return Rejected;
    m_table = m_services.LoadPasswordFile(m_userFile);
    // Copied before any edit, and handed to each save along with the changed table.
    m_readBefore = m_table;
    m_password.clear();
    m_confirm.clear();
    m_removeLoggedIn->setChecked(false);
    const int current = m_session.LoggedInUserRow();
    for (int row = 0; row < UserRows; ++row) {
        const QString marker = m_table[3 * row + 2];
        const bool on = marker.startsWith(QLatin1Char('X'));
        m_loggedOn[row]->setText(on ? QStringLiteral("X") : QString());
        m_computerNames[row]->setText(on ? marker.mid(1, 15).leftJustified(15) : QStringLiteral(" "));
        // A user who is logged on cannot be given a new password meanwhile; row 0, the
        // administrator, stays open either way.
        const bool usable = row == 0 || !on;
        m_options[row]->setEnabled(usable);
        m_passwords[row]->setEnabled(usable);
        m_confirms[row]->setEnabled(usable);
        m_passwords[row]->clear();
        m_confirms[row]->clear();
        const bool red = on && row == current;
        paintRed(m_options[row], red);
        paintRed(m_loggedOn[row], red);
    }
    // Each opening starts with no user chosen, so no row's boxes take the keyboard yet.
    for (QRadioButton* option : m_options)
        option->setAutoExclusive(false);
    // A checked auto-exclusive radio button ignores setChecked(false), hence exclusivity is off
    // for the whole group first and comes back only after each button is cleared.
    for (QRadioButton* option : m_options) {
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    // Has to follow the unchecking, as it reads the selection; with none chosen, no box accepts
    // focus.
    keyboardToChosenRow();
    if (auto* doneButton = findChild<QPushButton*>(QStringLiteral("cmdOk")))
        doneButton->setFocus();
    return QDialog::exec();
}

void frmLogInAdminPassWords::keyboardToChosenRow()
{
    // Only the chosen user's boxes take the keyboard: Tab never passes through another user's
    // confirmation, whose leaving would ask about that user's password.
    const int chosen = selectedRow();
    // NoFocus stops the mouse as well as Tab, so a click in another row's box does not move the
    // keyboard there.
    for (int row = 0; row < UserRows; ++row)
        for (QLineEdit* box : {m_passwords[row], m_confirms[row]})
            box->setFocusPolicy(row == chosen ? Qt::StrongFocus : Qt::NoFocus);
}

// Returns -1 when no user is chosen, a value that matches no row in the comparisons that use it.
int frmLogInAdminPassWords::selectedRow() const
{
    for (int row = 0; row < UserRows; ++row) {
        if (m_options[row]->isChecked())
            return row;
    }
    return -1;
}

// Choosing a user drops whatever was half typed for another. The button is already checked when
// clicked arrives, so keyboardToChosenRow() sees the new row.
void frmLogInAdminPassWords::userClicked(int row)
{
    for (int r = 0; r < UserRows; ++r) {
        m_passwords[r]->clear();
        m_confirms[r]->clear();
    }
    m_password.clear();
    m_confirm.clear();
    keyboardToChosenRow();
    m_passwords[row]->setFocus();
}

bool frmLogInAdminPassWords::eventFilter(QObject* watched, QEvent* event)
{
    for (int row = 0; row < UserRows; ++row) {
        const bool isPassword = watched == m_passwords[row];
        const bool isConfirm = watched == m_confirms[row];
        if (!isPassword && !isConfirm)
            continue;
        // Enter and Escape do nothing in a password box.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // True swallows the key. Passed on, Escape would reach the dialog and close it. Other
            // keys and other events go through to the box.
            return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
        }
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

void frmLogInAdminPassWords::clearRow(int row)
{
    m_passwords[row]->clear();
    m_confirms[row]->clear();
    m_password.clear();
    m_confirm.clear();
}

// Also used for blanking, when m_password is empty and the hash is that of an empty string.
// Callers must store before clearRow(), which empties the buffer.
void frmLogInAdminPassWords::store(int row)
{
    m_table[3 * row + 1] = m_services.HashPassword(m_password);
    m_services.SavePasswordFile(m_userFile, m_table, &m_readBefore);
}

bool frmLogInAdminPassWords::confirmRow(int row)
{
    // Moving the focus from here would leave the box again.
    if (m_confirming)
        return true;
    m_confirming = true;
    // Resets the flag at each return below; left set, it would make later confirmations pass
    // unchecked.
    const auto done = qScopeGuard([this] { m_confirming = false; });
    const QString first = QStringLiteral("User:  ") + userCaption(row) + QStringLiteral("\r\r");
    // The buffers are compared, not the boxes, so "abc123" and "ABC123" match.
    if (m_password != m_confirm) {
        m_session.prompt().message(first + QStringLiteral("New password NOT confirmed. Please re-enter."), ProgramMessageTitle());
        clearRow(row);
        // Both are typed again, the password first.
        m_typing->shown(m_confirms[row]);
        m_typing->correctIn(m_passwords[row]);
        return false;
    }
    // Blanking a password is No unless chosen on purpose: an Enter meant for something else
    // keeps it.
    if (!m_password.isEmpty()) {
        m_session.prompt().message(first + QStringLiteral("New password confirmed."), ProgramMessageTitle());
        store(row);
    } else if (m_session.prompt().yesNoDefaultNo(first + QStringLiteral("No Password has been entered.\r"
                                                                             "Remove previous password and make new password blank ?"),
                                                    ProgramMessageTitle())
               == ui::Answer::Yes) {
        store(row);
    }
    // Reached after a save and also after No to blanking; in that case the table is untouched and
    // the old password stays.
    clearRow(row);
    if (auto* doneButton = findChild<QPushButton*>(QStringLiteral("cmdOk")))
        doneButton->setFocus();
    return true;
}

void frmLogInAdminPassWords::cmdOk_Click()
{
    bool othersOn = false;
    // Starts at row 1, since the administrator is never removed. The markers are those read when
    // the window opened.
    for (int row = 1; row < UserRows; ++row)
        othersOn = othersOn || m_table[3 * row + 2].startsWith(QLatin1Char('X'));
    // The question comes only if another user is marked as logged on and the box is ticked.
    // Answering No skips the removal, but the dialog still closes.
    if (othersOn && m_removeLoggedIn->isChecked()
        && m_session.prompt().yesNo(QStringLiteral("Are you sure you want to remove all logged-in users except Admin ?\r\r"
                                                      "Only do this if all users have actually exited Velmora and they are "
                                                      "erroneously showing as logged on."),
                                       ProgramMessageTitle()) == ui::Answer::Yes) {
        for (int row = 1; row < UserRows; ++row) {
            // A single space no longer starts with X, so the row reads as logged off; rows without
            // a mark are left alone.
            if (m_table[3 * row + 2].startsWith(QLatin1Char('X')))
                m_table[3 * row + 2] = QStringLiteral(" ");
        }
        // One save after the loop writes all the removals together.
        m_services.SavePasswordFile(m_userFile, m_table, &m_readBefore);
    }
    accept();
}

} // namespace velmora::shell
