/*
 * Turns a copy of the user table into the answers the log-in dialog needs. Construction sorts out
 * the log-on markers once, and the later queries and checkOk rely on that result. Typed text
 * passes through editPassword into a buffer, which checkOk then compares with the stored password.
 * Changes stay in this copy; no file is written here.
 */
#include "shell/LogInRules.h"

namespace velmora::shell {

QString userCaption(int row)
{
    static const char* const captions[UserRows] = {"Admin", "Run 1", "Run 2", "Run 3", "Clerk 1",
                                                   "Clerk 2", "Report 1", "Report 2", "Report 3"};
    return row >= 0 && row < UserRows ? QString::fromLatin1(captions[row]) : QString();
}

QString userRestrictions(int row)
{
    if (row == 0)
        return QStringLiteral("None");
    if (row <= 3)
        return QStringLiteral("Network Administration");
    if (row <= 5)
        return QStringLiteral("Network Administration and Run Menu");
    return QStringLiteral("Reports and Labels Only");
}

LogInRules::LogInRules(UserTable users, const QString& thisComputer, const QString& databasePath,
                       const std::function<bool(int row)>& liveHere)
    : m_users(std::move(users))
    , m_databasePath(databasePath)
{
    // The table is flat, three entries to a row: for row 2, entry 7 is the stored password and
    // entry 8 the log-on marker.
    for (int row = 0; row < UserRows; ++row) {
        const QString marker = m_users.at(3 * row + 2);
        if (!marker.startsWith(QLatin1Char('X')))
            continue;
        // A marker cleared here makes the row choosable again and keeps it out of the count of
        // others. With several such rows all are cleared, but only the last is remembered as
        // stale.
        if (database::MarkerNamesComputer(marker, thisComputer) && !(liveHere && liveHere(row))) {
            m_users[3 * row + 2].clear();
            m_staleRow = row;
        } else {
            ++m_othersLoggedOn;
        }
    }
}

bool LogInRules::loggedOnElsewhere(int row) const
{
    return m_users.at(3 * row + 2).startsWith(QLatin1Char('X'));
}

QString LogInRules::computerName(int row) const
{
    return m_users.at(3 * row + 2).mid(1, 15).leftJustified(15, QLatin1Char(' '));
}

OpenMethod LogInRules::initialMethod() const
{
    return m_othersLoggedOn > 0 ? OpenMethod::MultiUser : OpenMethod::SingleUser;
}

QString passwordCharacters(const QString& edited)
{
    QString kept;
    for (const QChar ch : edited) {
        const char16_t c = ch.unicode();
        // Explicit ASCII ranges drop accented letters and other scripts' digits: "Pä-s1" keeps
        // "Ps1".
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool digit = c >= u'0' && c <= u'9';
        if (letter || digit)
            kept.append(ch);
    }
    return kept;
}

QString LogInRules::editPassword(int row, int selectedRow, const QString& edited)
{
    if (row != selectedRow)
        return QString();
    const QString kept = passwordCharacters(edited);
    // The buffer is upper-cased for the check, while the box gets its text back in the case typed.
    m_buffer = kept.toUpper();
    return kept;
}

LogInRules::Check LogInRules::checkOk(int selectedRow, OpenMethod method,
                                      const std::function<bool(const QString&, const QString&)>& matches) const
{
    Check result;
    // Declining needs neither a user nor a password, so it is answered first.
    if (method == OpenMethod::DoNotOpen) {
        result.accepted = true;
        return result;
    }
    // This must precede the password check, which indexes the table by the row.
    if (selectedRow < 0 || selectedRow >= UserRows) {
        result.message = QStringLiteral("Please select a User Name by clicking a radio button next to an available User Name.");
        return result;
    }
    if (!matches(m_buffer, m_users.at(3 * selectedRow + 1).trimmed())) {
        result.message = QStringLiteral("Invalid password, please re-enter.");
        result.clearPassword = true;
        return result;
    }
    if (selectedRow != 0 && method == OpenMethod::SingleUser) {
        result.message = QStringLiteral("Only Admin can open in Single-User mode.");
        result.selectMultiUser = true;
        return result;
    }
    // Only Admin gets this far with Single-User chosen.
    if (m_othersLoggedOn > 0 && method == OpenMethod::SingleUser) {
        result.message = QStringLiteral("There is already another user logged on to ") + m_databasePath
            + QStringLiteral(".\rSingle-User mode is not possible at this time.");
        result.selectMultiUser = true;
        return result;
    }
    result.accepted = true;
    return result;
}

} // namespace velmora::shell
