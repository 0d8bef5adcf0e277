#pragma once

#include "shell/SessionServices.h"

#include <QString>

#include <functional>

namespace velmora::shell {

// Ways to open a meet chosen in the log-in dialog.
enum class OpenMethod { SingleUser = 0, MultiUser = 1, DoNotOpen = 2 };

// The captions of the nine user rows and their restrictions.
QString userCaption(int row);
QString userRestrictions(int row);

// A key typed into a password box: letters and digits are kept in upper case, Backspace ('\b')
// removes the last one; anything else is refused (false).
bool acceptPasswordKey(QString& buffer, QChar key);

// The rules of the log-in dialog over a snapshot of a meet's user file: who is logged on
// elsewhere, the typed password, and the checks of OK. Screens only show what it answers.
class LogInRules {
public:
    LogInRules(UserTable users, const QString& thisComputer, const QString& databasePath);

    // A user logged on at another computer: shown with that computer's name and not choosable.
    bool loggedOnElsewhere(int row) const;
    QString computerName(int row) const; // the 15 characters after the "X"
    int otherUsersLoggedOn() const { return m_othersLoggedOn; }
    // A row whose marker names this computer (never logged off); -1 for none.
    int staleRow() const { return m_staleRow; }
    OpenMethod initialMethod() const;

    // The password being typed: upper-case letters and digits only.
    QString buffer() const { return m_buffer; }
    void clearBuffer() { m_buffer.clear(); }
    // A key typed in the password box of `row` while `selectedRow` is chosen: true when taken
    // (then the box shows one more or one fewer asterisk). Backspace is '\b'.
    bool typeKey(int row, int selectedRow, QChar key);

    struct Check {
        bool accepted = false;
        QString message;          // shown when not accepted
        bool selectMultiUser = false;
        bool clearPassword = false;
    };
    // OK with the chosen row (-1 none) and method; `matches` checks a typed password against
    // the stored form.
    Check checkOk(int selectedRow, OpenMethod method,
                  const std::function<bool(const QString&, const QString&)>& matches) const;

    // The stale row to hand back: -1 when it is the chosen row.
    int badUserFor(int chosenRow) const { return chosenRow == m_staleRow ? -1 : m_staleRow; }

private:
    UserTable m_users;
    QString m_databasePath;
    QString m_buffer;
    int m_othersLoggedOn = 0;
    int m_staleRow = -1;
};

} // namespace velmora::shell
