#include "database/session/NetworkUsers.h"

#include "platform/errors/Error.h"
#include "platform/db/PasswordHash.h"
#include "platform/files/TextFile.h"
#include "platform/ui/Prompt.h"

#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <stdexcept>

namespace velmora::database {

namespace {

const char* const userNames[9] = {"Admin", "Run1", "Run2", "Run3", "Clerk1", "Clerk2", "Report1", "Report2", "Report3"};
const QChar CR(u'\r');

// Held while a user file is read and written again, so two computers logging in at once
// cannot lose each other's change. Beside the user file, as the computers share only that folder.
class UserFileLock {
public:
    explicit UserFileLock(const QString& filePath) : m_lock(filePath + QStringLiteral(".lck"))
    {
        m_lock.setStaleLockTime(30000);
        if (!m_lock.tryLock(15000))
            throw errors::Error(errors::err::FileLocked,
                                QStringLiteral("The password file is locked by another computer: %1").arg(filePath));
    }

private:
    QLockFile m_lock;
};

UserTable readUserFile(const QString& filePath)
{
    QStringList lines;
    QString error;
    if (!files::readLines(filePath, &lines, &error))
        throw errors::Error(errors::err::FileAccess, error);
    UserTable table;
    for (int i = 0; i < 27 && i < lines.size(); ++i)
        table[std::size_t(i)] = lines[i].trimmed();
    return table;
}

void writeUserFile(const QString& filePath, const UserTable& table)
{
    QString error;
    if (!files::writeLines(filePath, QStringList(table.begin(), table.end()), &error))
        throw errors::Error(errors::err::FileAccess, error);
}

UserTable defaultTable()
{
    UserTable table;
    for (int row = 0; row < 9; ++row) {
        table[std::size_t(3 * row)] = QString::fromLatin1(userNames[row]);
        table[std::size_t(3 * row + 1)] = QStringLiteral(" ");
        table[std::size_t(3 * row + 2)] = QStringLiteral(" ");
    }
    return table;
}

QString tableName(LockTable table)
{
    return table == LockTable::Event ? QStringLiteral("Event") : QStringLiteral("Eventmulti");
}

QString keyField(LockTable table)
{
    return table == LockTable::Event ? QStringLiteral("Event_ptr") : QStringLiteral("Mult_ptr");
}

// The lock number of the logged-in user: 1 to 4 for the users who hold locks, else 0.
int lockNumber(const MeetSession& session)
{
    const int number = session.LoggedInUserRow() + 1;
    return number >= 1 && number <= 4 ? number : 0;
}

QString digit(int n)
{
    return QString::number(n);
}

// Of a pair holding the row, the one that is not this user (a text expression on the row).
const QString OtherHolder = QStringLiteral(
    "(CASE WHEN substr(Locked_list, 2, 1) = ? THEN substr(Locked_list, 3, 1) ELSE substr(Locked_list, 2, 1) END)");
// The name of the holder with that number.
const QString HolderName = QStringLiteral("(CASE %1 WHEN '1' THEN ? WHEN '2' THEN ? WHEN '3' THEN ? WHEN '4' THEN ? END)");

QVariantList holderNames()
{
    return {QStringLiteral("Admin"), QStringLiteral("Run1"), QStringLiteral("Run2"), QStringLiteral("Run3")};
}

// Leaves the other holder of every pair row that includes this user, among the rows the
// condition picks. One statement.
int releasePairs(db::Database& database, LockTable table, int u, const QString& condition, const QVariantList& params)
{
    const QString sql =
        QStringLiteral("UPDATE %1 SET Locked_list = '1' || %2, Locked_by = %2 || %3 WHERE Is_locked = ? "
                       "AND substr(Locked_list, 1, 1) = '2' AND (substr(Locked_list, 2, 1) = ? OR substr(Locked_list, 3, 1) = ?)%4")
            .arg(tableName(table), OtherHolder, HolderName.arg(OtherHolder), condition);
    QVariantList values{digit(u), digit(u), digit(u)};
    values += holderNames();
    values += QVariantList{true, digit(u), digit(u)};
    values += params;
    return database.execute(sql, values);
}

} // namespace

QString userFilePath(const QString& databasePath)
{
    return databasePath.left(databasePath.size() - 3) + QStringLiteral("pxy");
}

QString HashUserPassword(const QString& password)
{
    if (password.trimmed().isEmpty())
        return QStringLiteral(" ");
    return db::hashPassword(password, db::PasswordCost::LogIn);
}

bool CheckUserPassword(const QString& stored, const QString& typed)
{
    if (stored.trimmed().isEmpty())
        return typed.trimmed().isEmpty();
    return db::verifyPassword(stored, typed);
}

UserTable SaveDefaultPasswordFile(const QString& filePath)
{
    UserFileLock lock(filePath);
    const UserTable table = defaultTable();
    writeUserFile(filePath, table);
    return table;
}

UserTable LoadPasswordFile(const QString& filePath)
{
    return readUserFile(filePath);
}

UserTable EnsurePasswordFile(const QString& databasePath, QString* filePath)
{
    const QString path = userFilePath(databasePath);
    if (filePath)
        *filePath = path;
    return QFileInfo::exists(path) ? LoadPasswordFile(path) : SaveDefaultPasswordFile(path);
}

bool SavePasswordFile(const QString& filePath, const UserTable& table, ui::Prompt& prompt,
                      const UserTable* readBefore)
{
    try {
        UserFileLock lock(filePath);
        UserTable merged = table;
        if (readBefore && QFileInfo::exists(filePath)) {
            const UserTable current = readUserFile(filePath);
            for (std::size_t i = 0; i < merged.size(); ++i) {
                if (table[i] == (*readBefore)[i])
                    merged[i] = current[i];
            }
        }
        writeUserFile(filePath, merged);
    } catch (const errors::Error& e) {
        prompt.error(QStringLiteral("Error writing to password file at ") + filePath + CR
                                      + QStringLiteral("Error: ") + e.text());
        return false;
    }
    return true;
}

bool MarkUserLoggedOn(const QString& filePath, int userRow, const QString& computerName, ui::Prompt& prompt)
{
    try {
        UserFileLock lock(filePath);
        UserTable table = QFileInfo::exists(filePath) ? readUserFile(filePath) : defaultTable();
        table[std::size_t(3 * userRow + 2)] = computerName.isEmpty() ? QStringLiteral(" ")
                                                                     : QStringLiteral("X") + computerName;
        writeUserFile(filePath, table);
    } catch (const errors::Error& e) {
        prompt.error(QStringLiteral("Error writing to password file at ") + filePath + CR
                                      + QStringLiteral("Error: ") + e.text());
        return false;
    }
    return true;
}

void LogOffUser(MeetSession& session)
{
    if (session.MeetDatabasePath().trimmed().isEmpty())
        return;
    const QString path = userFilePath(session.MeetDatabasePath());
    if (!QFileInfo::exists(path))
        return;
    try {
        UserFileLock lock(path);
        UserTable table = readUserFile(path);
        table.at(std::size_t(3 * session.LoggedInUserRow() + 2)) = QStringLiteral(" ");
        writeUserFile(path, table);
    } catch (const std::exception& e) {
        session.prompt().error(QStringLiteral("Error logging off and writing to password file at ") + path + CR
                                      + QStringLiteral("Error: ") + QString::fromUtf8(e.what()));
    }
}

void SetUserClass(MeetSession& session)
{
    const int row = session.LoggedInUserRow();
    if (row < 0)
        return;
    if (row == 0)
        session.setUserClass(UserClass::Admin);
    else if (row <= 3)
        session.setUserClass(UserClass::Run);
    else if (row <= 5)
        session.setUserClass(UserClass::Clerk);
    else
        session.setUserClass(UserClass::Report);
}

QString GetComputerNameText()
{
    return QSysInfo::machineHostName();
}

bool ClearEventLocks(MeetSession& session)
{
    db::Database& database = session.MeetDatabase();
    try {
        // Both tables or neither: a failure leaves every lock as it was.
        db::Transaction transaction(database);
        for (const LockTable table : {LockTable::Event, LockTable::Eventmulti}) {
            const QString free =
                QStringLiteral("UPDATE %1 SET Is_locked = ?, Locked_by = ?, Locked_list = ? WHERE Is_locked = ?")
                    .arg(tableName(table));
            const QVariantList freeValues{false, QStringLiteral(" "), QStringLiteral("0"), true};
            if (!session.MultiUserMode()) {
                database.execute(free, freeValues);
                continue;
            }
            const int number = session.LoggedInUserRow() + 1;
            if (number < 1 || number > UserRows)
                continue; // nobody is logged in
            // The rows this user holds alone: a run user's event locks, and a seeding lock of any
            // user, a clerk's too, that a run of the program which ended abruptly left behind.
            database.execute(free + QStringLiteral(" AND Locked_list = ?"),
                             freeValues + QVariantList{QStringLiteral("1") + digit(number)});
            const int u = lockNumber(session);
            if (u != 0) // only run users share a row
                releasePairs(database, table, u, QStringLiteral(" AND Locked_by LIKE ?"), {QStringLiteral("9%")});
        }
        transaction.commit();
    } catch (const db::Error& error) {
        session.prompt().error(QStringLiteral("Error clearing event locking: ") + error.description());
        return false;
    }
    return true;
}

LockOutcome TakeEventLock(LockTable table, qint64 key, MeetSession& session)
{
    const int u = lockNumber(session);
    if (u == 0)
        return LockOutcome::Refused;
    const QString name = holderNames().at(u - 1).toString();
    const QString mine = digit(u);
    // Free: this user alone. Held by one other: the pair, lower lock number first.
    const QString sql =
        QStringLiteral(
            "UPDATE %1 SET Is_locked = ?, "
            "Locked_by = CASE WHEN Is_locked = ? THEN (CASE WHEN substr(Locked_list, 2, 1) < ? "
            "THEN '9' || substr(Locked_by, 2) || '  ' || ? ELSE '9' || ? || '  ' || substr(Locked_by, 2) END) ELSE ? END, "
            "Locked_list = CASE WHEN Is_locked = ? THEN (CASE WHEN substr(Locked_list, 2, 1) < ? "
            "THEN '2' || substr(Locked_list, 2, 1) || ? ELSE '2' || ? || substr(Locked_list, 2, 1) END) ELSE ? END "
            "WHERE %2 = ? AND (Is_locked = ? OR (Locked_list LIKE '1_' AND Locked_list <> ?))")
            .arg(tableName(table), keyField(table));
    db::Database& database = session.MeetDatabase();
    const int changed = database.execute(sql, {true, true, mine, name, name, mine + name, true, mine, mine, mine,
                                               QStringLiteral("1") + mine, key, false, QStringLiteral("1") + mine});
    if (changed > 0)
        return LockOutcome::Taken;
    const auto row = database.selectFirst(
        QStringLiteral("SELECT Is_locked, Locked_list FROM %1 WHERE %2 = ?").arg(tableName(table), keyField(table)),
        {key});
    if (!row || !row->toBool(QStringLiteral("Is_locked")))
        return LockOutcome::Refused;
    const QString list = row->text(QStringLiteral("Locked_list")).trimmed();
    const bool holds = (list.size() >= 2 && list.at(0) == u'1' && list.mid(1) == mine)
                       || (list.size() == 3 && list.at(0) == u'2' && list.mid(1).contains(mine));
    return holds ? LockOutcome::AlreadyHeld : LockOutcome::Refused;
}

bool HoldsEventLock(LockTable table, qint64 key, MeetSession& session)
{
    const int u = lockNumber(session);
    if (u == 0)
        return false;
    const auto row = session.MeetDatabase().selectFirst(
        QStringLiteral("SELECT Is_locked, Locked_list FROM %1 WHERE %2 = ?").arg(tableName(table), keyField(table)),
        {key});
    if (!row || !row->toBool(QStringLiteral("Is_locked")))
        return false;
    const QString mine = digit(u);
    const QString list = row->text(QStringLiteral("Locked_list")).trimmed();
    return (list.size() >= 2 && list.at(0) == u'1' && list.mid(1) == mine)
           || (list.size() == 3 && list.at(0) == u'2' && list.mid(1).contains(mine));
}

bool ReleaseEventLock(LockTable table, qint64 key, MeetSession& session)
{
    const int u = lockNumber(session);
    if (u != 0)
        releasePairs(session.MeetDatabase(), table, u, QStringLiteral(" AND %1 = ?").arg(keyField(table)), {key});
    return true;
}

bool FreeEventLock(LockTable table, qint64 key, MeetSession& session)
{
    const int u = lockNumber(session);
    if (u == 0)
        return false;
    const QString sql = QStringLiteral("UPDATE %1 SET Is_locked = ?, Locked_by = ?, Locked_list = ? "
                                       "WHERE %2 = ? AND Is_locked = ? AND Locked_list = ?")
                            .arg(tableName(table), keyField(table));
    return session.MeetDatabase().execute(
               sql, {false, QStringLiteral(" "), QStringLiteral("0"), key, true, QStringLiteral("1") + digit(u)})
           > 0;
}

namespace {

int soleLockNumber(const MeetSession& session)
{
    return qBound(1, session.LoggedInUserRow() + 1, 9);
}

} // namespace

LockOutcome TakeSoleEventLock(LockTable table, qint64 key, MeetSession& session, QString* holder)
{
    const QString mine = digit(soleLockNumber(session));
    db::Database& database = session.MeetDatabase();
    const QString take = QStringLiteral("UPDATE %1 SET Is_locked = ?, Locked_by = ?, Locked_list = ? "
                                        "WHERE %2 = ? AND Is_locked = ?")
                             .arg(tableName(table), keyField(table));
    if (database.execute(take, {true, mine + session.LoggedInUserName(), QStringLiteral("1") + mine, key, false}) > 0)
        return LockOutcome::Taken;
    const auto row = database.selectFirst(
        QStringLiteral("SELECT Is_locked, Locked_by, Locked_list FROM %1 WHERE %2 = ?").arg(tableName(table), keyField(table)),
        {key});
    if (!row)
        return LockOutcome::Refused;
    if (row->text(QStringLiteral("Locked_list")).trimmed() == QStringLiteral("1") + mine)
        return LockOutcome::AlreadyHeld;
    if (holder)
        *holder = row->text(QStringLiteral("Locked_by")).mid(1, 16).trimmed();
    return LockOutcome::Refused;
}

bool FreeSoleEventLock(LockTable table, qint64 key, MeetSession& session)
{
    const QString mine = digit(soleLockNumber(session));
    const QString sql = QStringLiteral("UPDATE %1 SET Is_locked = ?, Locked_by = ?, Locked_list = ? "
                                       "WHERE %2 = ? AND Is_locked = ? AND Locked_list = ?")
                            .arg(tableName(table), keyField(table));
    return session.MeetDatabase().execute(sql, {false, QStringLiteral(" "), QStringLiteral("0"), key, true,
                                                QStringLiteral("1") + mine})
           > 0;
}

} // namespace velmora::database
