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

// What a password box keeps of an edit, however it came (keys, paste, an input method): the
// letters a-z, A-Z and the digits; nothing else can be part of a password.
QString passwordCharacters(const QString& edited);

// The rules of the log-in dialog over a snapshot of a meet's user file: who is logged on
// elsewhere, the typed password, and the checks of OK. Screens only show what it answers.
class LogInRules {
public:
    // `liveHere` tells whether a row marked logged on from this computer is held by a running
    // copy of the program (another copy on this computer, or another computer of the same name);
    // such a log-on is not one left behind. Empty: every such row is taken for one left behind.
    LogInRules(UserTable users, const QString& thisComputer, const QString& databasePath,
               const std::function<bool(int row)>& liveHere = {});

    // A user logged on at another computer, or in another copy of the program: shown with that
    // computer's name and not choosable.
    bool loggedOnElsewhere(int row) const;
    QString computerName(int row) const; // the 15 characters after the "X"
    int otherUsersLoggedOn() const { return m_othersLoggedOn; }
    // A row whose marker names this computer and that no running copy holds (never logged off);
    // -1 for none.
    int staleRow() const { return m_staleRow; }
    OpenMethod initialMethod() const;

    // The password being typed: upper-case letters and digits only.
    QString buffer() const { return m_buffer; }
    void clearBuffer() { m_buffer.clear(); }
    // The text of the password box of `row` after an edit while `selectedRow` is chosen: only
    // the chosen user's box takes a password. Returns what the box keeps.
    QString editPassword(int row, int selectedRow, const QString& edited);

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
