#include "database/session/NetworkUsers.h"

#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/db/PasswordHash.h"
#include "platform/files/TextFile.h"
#include "platform/ui/Prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <exception>
#include <stdexcept>
#include <utility>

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
        if (m_lock.tryLock(15000))
            return;
        // Only a lock another computer holds is blamed on one; a folder that cannot be reached or
        // written to is said as such.
        const QString folder = QDir::toNativeSeparators(QFileInfo(filePath).absolutePath());
        if (m_lock.error() == QLockFile::LockFailedError)
            throw errors::Error(errors::err::FileLocked,
                                QStringLiteral("The password file is locked by another computer: %1").arg(filePath));
        if (!QFileInfo(QFileInfo(filePath).absolutePath()).isDir())
            throw errors::Error(errors::err::FileAccess,
                                QStringLiteral("The meet's folder %1 cannot be reached.").arg(folder));
        // What refused it, as every refused write is said: a full or read-only disk is no
        // folder closed to this user.
        if (const std::optional<errors::Refusal> why = errors::refusalOf(filePath))
            throw errors::Error(errors::err::FileAccess, errors::refusedWriteText(filePath, *why));
        throw errors::Error(errors::err::FileAccess,
                            QStringLiteral("The password file %1 cannot be written: the folder %2 may not be written "
                                           "to.")
                                .arg(filePath, folder));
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

// The row's name among the rows this open holds.
QString rowName(LockTable table, qint64 key)
{
    return (table == LockTable::Event ? QStringLiteral("Event:") : QStringLiteral("Eventmulti:")) + QString::number(key);
}

// The user name of a lock number (1 to 9).
QString lockUserName(int number)
{
    return number >= 1 && number <= UserRows ? QString::fromLatin1(userNames[number - 1]) : QString();
}

// A row this user holds that this open did not take, while this open is alone on the meet: left
// by an earlier run of the program that ended without freeing it (killed part way, say). Among
// several users the log-on has freed such rows; one found later is another open's of this user.
bool leftByEndedOpen(LockTable table, qint64 key, MeetSession& session)
{
    return !session.MultiUserMode() && !session.EventLocks().holds(rowName(table, key));
}

// Says, once for each problem with the presence file, that whether the users logged on elsewhere
// are still at work cannot be told: the user who meets their locks knows why they stay.
void sayCannotTell(MeetSession& session, ui::Prompt& prompt, const QString& problem)
{
    if (!problem.isEmpty() && session.EventLocks().firstTelling(problem))
        prompt.message(CannotTellText(problem));
}

// A lock met whose holder the presence file cannot tell present or gone. That is news only to an
// open that has known the file sound since its log-on: one that has not was told at the log-on.
bool newsOfLock(MeetSession& session, const QString& problem)
{
    return !problem.isEmpty() && session.EventLocks().knewItSound();
}

// Of a lock being taken: said at once, or, inside a write (where the others would wait on the
// message), kept for the command to say through its own prompt (SayLockNotice).
void lockCannotBeJudged(MeetSession& session, const QString& problem)
{
    if (!newsOfLock(session, problem))
        return;
    if (session.MeetDatabase().inTransaction())
        session.EventLocks().keepUntold(problem);
    else
        sayCannotTell(session, session.prompt(), problem);
}

// The lock number of the logged-in user for a lock that is never shared (seeding), and of the
// presence: 1 to 9.
int soleLockNumber(const MeetSession& session)
{
    return qBound(1, session.LoggedInUserRow() + 1, 9);
}

// The longest a lock waits for another program to let go of this user's byte of the presence file.
constexpr int PresenceWaitMs = 2000;

// Marks this open present, again where it lost its mark (the presence file made anew, say),
// before it takes or reads a lock. Locks matter among several users only: alone, this open is the
// only one there is. Another program holding this user's byte is waited for a bounded time, then
// said, once; the lock is taken all the same (a write to the round checks the lock in its
// transaction, so one taken over meanwhile refuses it), and the presence is marked at a later
// lock once that program lets go.
void markPresent(MeetSession& session, int user)
{
    if (!session.MultiUserMode() || session.MeetDatabasePath().isEmpty())
        return;
    const QString file = PresenceFilePath(session.MeetDatabasePath());
    const Marking marking =
        session.EventLocks().markPresent(file, user, PresenceWaitMs, [&session] { session.processEvents(); });
    // A file that cannot hold the presence tells nobody gone either: said as a lock met is.
    if (marking == Marking::NoFile)
        lockCannotBeJudged(session, PresenceFileProblem(file));
    if (marking != Marking::Blocked)
        return;
    const QString text =
        QStringLiteral("The presence of %1 in this meet cannot be marked in %2: another program holds that part of the "
                       "file locked. The other computers take %1 for present while it does; the presence is marked at "
                       "the next event %1 opens once that program has let go.")
            .arg(lockUserName(user), QDir::toNativeSeparators(file));
    if (session.EventLocks().firstTelling(text))
        session.prompt().message(text);
}

// Frees the row's part of every holder that is gone (no open of the meet is present as that
// user any more), among several users. One conditional update on the row as it was read, so a
// change meanwhile is never written over. True when something was freed. A holder the presence
// file cannot tell about is taken for one who is still at work, and `problem` says what is wrong
// with the file. This user's own part stays: it is here.
bool freeGoneHolders(LockTable table, qint64 key, MeetSession& session, const db::Row& row, QString* problem)
{
    if (!session.MultiUserMode() || session.MeetDatabasePath().isEmpty())
        return false;
    const QString list = row.text(QStringLiteral("Locked_list")).trimmed();
    const QString by = row.text(QStringLiteral("Locked_by"));
    QList<int> holders;
    if (list.size() == 2 && list.at(0) == u'1')
        holders << list.mid(1).toInt();
    else if (list.size() == 3 && list.at(0) == u'2')
        holders << list.mid(1, 1).toInt() << list.mid(2, 1).toInt();
    const QString file = PresenceFilePath(session.MeetDatabasePath());
    QList<int> staying;
    for (int holder : holders) {
        if (holder < 1 || holder > UserRows || holder == session.LoggedInUserRow() + 1) {
            staying << holder;
            continue;
        }
        const PresenceAnswer answer = session.EventLocks().presenceOf(file, holder);
        if (answer.presence == Presence::Gone)
            continue;
        staying << holder;
        if (answer.presence == Presence::Unknown && problem)
            *problem = answer.why;
    }
    if (holders.isEmpty() || staying.size() == holders.size())
        return false;
    const QString where = QStringLiteral(" WHERE %1 = ? AND Is_locked = ? AND Locked_list = ? AND Locked_by = ?").arg(keyField(table));
    const QVariantList same{key, true, row.value(QStringLiteral("Locked_list")), by};
    db::Database& database = session.MeetDatabase();
    if (staying.isEmpty())
        return database.execute(QStringLiteral("UPDATE %1 SET Is_locked = ?, Locked_by = ?, Locked_list = ?").arg(tableName(table))
                                    + where,
                                QVariantList{false, QStringLiteral(" "), QStringLiteral("0")} + same)
               > 0;
    // Of a pair, the holder who is there holds the row alone.
    const int holder = staying.first();
    const QString name = holder >= 1 && holder <= 4 ? holderNames().at(holder - 1).toString() : QString();
    return database.execute(QStringLiteral("UPDATE %1 SET Locked_by = ?, Locked_list = ?").arg(tableName(table)) + where,
                            QVariantList{digit(holder) + name, QStringLiteral("1") + digit(holder)} + same)
           > 0;
}

} // namespace

QString userFilePath(const QString& databasePath)
{
    return databasePath.left(databasePath.size() - 3) + QStringLiteral("pxy");
}

QString PresenceFilePath(const QString& databasePath)
{
    return userFilePath(databasePath) + QStringLiteral(".live");
}

bool LogOnIsLive(const QString& databasePath, int userRow)
{
    if (userRow < 0 || userRow >= UserRows || !QFileInfo::exists(databasePath))
        return false;
    // A log-on on its way to the open holds its byte before the meet is open anywhere.
    const QString presence = PresenceFilePath(databasePath);
    if (PresenceByteHeld(presence, userRow + 1))
        return true;
    // With the meet open nowhere, nobody is logged on to it, whatever the files beside it say.
    if (!db::heldElsewhere(databasePath))
        return false;
    return PresenceInFile(presence, userRow + 1).presence != Presence::Gone;
}

bool MarkerNamesComputer(const QString& marker, const QString& computerName)
{
    return marker.mid(1, 15).trimmed() == computerName.left(15).trimmed();
}

LogOnClaim::LogOnClaim(QString userFile, int userRow, QString marker, QString before, int presenceFd,
                       ui::Prompt& prompt)
    : m_userFile(std::move(userFile))
    , m_userRow(userRow)
    , m_marker(std::move(marker))
    , m_before(std::move(before))
    , m_presenceFd(presenceFd)
    , m_prompt(prompt)
{
}

LogOnClaim::~LogOnClaim()
{
    if (!m_kept && !m_marker.isEmpty()) {
        // No meet was opened: the user is free again, unless another log-on has the marker by now.
        try {
            UserFileLock lock(m_userFile);
            UserTable table = readUserFile(m_userFile);
            std::size_t cell = std::size_t(3 * m_userRow + 2);
            if (table[cell] == m_marker) {
                table[cell] = m_before.isEmpty() ? QStringLiteral(" ") : m_before;
                writeUserFile(m_userFile, table);
            }
        } catch (const errors::Error& e) {
            // The marker stays, as one of a program that ended without logging off: the next
            // log-on of this computer takes it over.
            if (std::uncaught_exceptions() == 0)
                m_prompt.error(QStringLiteral("Error logging off and writing to password file at ") + m_userFile + CR
                               + QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Logging on"), e));
        } catch (const std::exception&) {
        }
    }
    ReleasePresenceByte(m_presenceFd);
}

void LogOnClaim::keep()
{
    m_kept = true;
    ReleasePresenceByte(std::exchange(m_presenceFd, -1));
}

LogOnClaimAnswer ClaimLogOn(const QString& databasePath, int userRow, const QString& computerName, bool shared,
                            ui::Prompt& prompt)
{
    const QString path = userFilePath(databasePath);
    LogOnClaimAnswer answer;
    if (userRow < 0 || userRow >= UserRows)
        return answer;
    const std::size_t cell = std::size_t(3 * userRow + 2);
    try {
        UserFileLock lock(path);
        answer.users = QFileInfo::exists(path) ? readUserFile(path) : defaultTable();
        const QString before = answer.users[cell];
        if (before.startsWith(QLatin1Char('X'))
            && (!MarkerNamesComputer(before, computerName) || LogOnIsLive(databasePath, userRow))) {
            answer.heldAt = before.mid(1, 15).trimmed();
            return answer;
        }
        // Held before the file says so, so that no other copy takes the claim for one left behind.
        const int presence =
            HoldPresenceByte(PresenceFilePath(databasePath), userRow + 1, shared && !db::heldElsewhere(databasePath));
        const QString marker = QStringLiteral("X") + computerName;
        answer.users[cell] = marker;
        try {
            writeUserFile(path, answer.users);
        } catch (...) {
            ReleasePresenceByte(presence);
            throw;
        }
        answer.claim = std::make_shared<LogOnClaim>(path, userRow, marker, before, presence, prompt);
    } catch (const errors::Error& e) {
        prompt.error(QStringLiteral("Error writing to password file at ") + path + CR + QStringLiteral("Error: ")
                     + errors::failureOfCommand(QStringLiteral("Logging on"), e));
        answer.claim = std::make_shared<LogOnClaim>(path, userRow, QString(), QString(), -1, prompt);
    }
    return answer;
}

void ClearLeftLogOn(const QString& databasePath, int userRow, const QString& computerName, ui::Prompt& prompt)
{
    const QString path = userFilePath(databasePath);
    if (userRow < 0 || userRow >= UserRows || !QFileInfo::exists(path))
        return;
    try {
        UserFileLock lock(path);
        UserTable table = readUserFile(path);
        QString& marker = table[std::size_t(3 * userRow + 2)];
        if (!marker.startsWith(QLatin1Char('X')) || !MarkerNamesComputer(marker, computerName)
            || LogOnIsLive(databasePath, userRow))
            return;
        marker = QStringLiteral(" ");
        writeUserFile(path, table);
    } catch (const errors::Error& e) {
        prompt.error(QStringLiteral("Error writing to password file at ") + path + CR + QStringLiteral("Error: ")
                     + errors::failureOfCommand(QStringLiteral("Logging on"), e));
    }
}

void MarkLogOnPresent(MeetSession& session, bool alone)
{
    if (session.MeetDatabasePath().isEmpty())
        return;
    const QString file = PresenceFilePath(session.MeetDatabasePath());
    const int user = session.LoggedInUserRow() + 1;
    if (user >= 1 && user <= UserRows)
        session.EventLocks().markPresent(file, user);
    // Joining others, or alone where the file could not be made one that tells, a file that
    // cannot tell who is at work is said at once: the user who meets a lock of someone gone knows
    // why it stays.
    if (alone)
        return;
    sayCannotTell(session, session.prompt(), PresenceFileProblem(file));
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
                                      + QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Saving the users file"), e));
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
                                      + QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Logging on"), e));
        return false;
    }
    return true;
}

void LogOffUser(MeetSession& session)
{
    session.EventLocks().leave();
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

namespace {

// Frees the locks this user holds (every lock alone on the meet), both tables in one write: a
// failure is thrown with every lock as it was, and leaves them to be freed by the next lock taken.
void clearEventLocks(MeetSession& session)
{
    db::Database& database = session.MeetDatabase();
    try {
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
    } catch (const db::Error&) {
        session.EventLocks().setLeftLocked(true);
        throw;
    }
    session.EventLocks().clear();
    session.EventLocks().setLeftLocked(false);
}

// The locks a clear could not free, freed first by the next lock this user takes (inside its
// write, when it has one).
void freeLocksLeft(MeetSession& session)
{
    if (session.EventLocks().leftLocked() && session.MeetDatabase().isOpen())
        clearEventLocks(session);
}

} // namespace

bool ClearEventLocks(MeetSession& session)
{
    try {
        clearEventLocks(session);
    } catch (const db::Error& error) {
        session.prompt().error(QStringLiteral("Error clearing event locking: ") + error.description());
        return false;
    }
    return true;
}

bool ClearEventLocksUntold(MeetSession& session)
{
    try {
        clearEventLocks(session);
    } catch (const db::Error&) {
        return false;
    }
    return true;
}

namespace {

bool listHolds(const QString& list, const QString& mine)
{
    return (list.size() >= 2 && list.at(0) == u'1' && list.mid(1) == mine)
           || (list.size() == 3 && list.at(0) == u'2' && list.mid(1).contains(mine));
}

LockOutcome takeEventLock(LockTable table, qint64 key, MeetSession& session)
{
    const int u = lockNumber(session);
    if (u == 0)
        return LockOutcome::Refused;
    markPresent(session, u);
    const QString name = holderNames().at(u - 1).toString();
    const QString mine = digit(u);
    db::Database& database = session.MeetDatabase();
    if (session.MultiUserMode()) {
        // Holders that are gone give up their part first: nobody joins a lock left behind.
        const auto before = database.selectFirst(
            QStringLiteral("SELECT Is_locked, Locked_by, Locked_list FROM %1 WHERE %2 = ?").arg(tableName(table), keyField(table)),
            {key});
        if (before && before->toBool(QStringLiteral("Is_locked"))
            && !listHolds(before->text(QStringLiteral("Locked_list")).trimmed(), mine)) {
            QString problem;
            freeGoneHolders(table, key, session, *before, &problem);
            lockCannotBeJudged(session, problem);
        }
    }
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
    const int changed = database.execute(sql, {true, true, mine, name, name, mine + name, true, mine, mine, mine,
                                               QStringLiteral("1") + mine, key, false, QStringLiteral("1") + mine});
    if (changed > 0) {
        session.EventLocks().taken(rowName(table, key));
        return LockOutcome::Taken;
    }
    const auto row = database.selectFirst(
        QStringLiteral("SELECT Is_locked, Locked_by, Locked_list FROM %1 WHERE %2 = ?").arg(tableName(table), keyField(table)),
        {key});
    if (!row || !row->toBool(QStringLiteral("Is_locked")))
        return LockOutcome::Refused;
    if (!listHolds(row->text(QStringLiteral("Locked_list")).trimmed(), mine))
        return LockOutcome::Refused;
    // Left by an open of this user that has ended: this open takes it over.
    if (leftByEndedOpen(table, key, session)) {
        session.EventLocks().taken(rowName(table, key));
        return LockOutcome::Taken;
    }
    return LockOutcome::AlreadyHeld;
}

} // namespace

LockOutcome TakeEventLock(LockTable table, qint64 key, MeetSession& session)
{
    session.EventLocks().takeUntold();
    freeLocksLeft(session);
    return takeEventLock(table, key, session);
}

void JudgeEventLock(LockTable table, qint64 key, MeetSession& session, ui::Prompt& prompt)
{
    session.EventLocks().takeUntold();
    if (!session.MultiUserMode() || session.MeetDatabasePath().isEmpty())
        return;
    markPresent(session, soleLockNumber(session));
    const auto row = session.MeetDatabase().selectFirst(
        QStringLiteral("SELECT Is_locked, Locked_by, Locked_list FROM %1 WHERE %2 = ?").arg(tableName(table), keyField(table)),
        {key});
    if (!row || !row->toBool(QStringLiteral("Is_locked")))
        return;
    QString problem;
    freeGoneHolders(table, key, session, *row, &problem);
    if (newsOfLock(session, problem))
        sayCannotTell(session, prompt, problem);
}

void SayLockNotice(MeetSession& session, ui::Prompt& prompt)
{
    sayCannotTell(session, prompt, session.EventLocks().takeUntold());
}

QStringList OtherLockHolders(const db::Row& row, const MeetSession& session)
{
    QStringList others;
    if (!session.MultiUserMode() || !row.toBool(QStringLiteral("Is_locked")))
        return others;
    const QString list = row.text(QStringLiteral("Locked_list")).trimmed();
    const int count = list.isEmpty() ? 0 : list.at(0).digitValue();
    for (int i = 1; i <= count && i < list.size(); ++i) {
        const int holder = list.at(i).digitValue();
        if (holder != session.LoggedInUserRow() + 1 && !lockUserName(holder).isEmpty())
            others << lockUserName(holder);
    }
    // A lock whose list names nobody is still somebody else's.
    if (others.isEmpty() && !listHolds(list, digit(soleLockNumber(session)))) {
        const QString by = row.text(QStringLiteral("Locked_by")).mid(1, 16).trimmed();
        others << (by.isEmpty() ? QStringLiteral("another user") : by);
    }
    return others;
}

bool HoldsEventLock(LockTable table, qint64 key, MeetSession& session)
{
    const int u = lockNumber(session);
    if (u == 0)
        return false;
    // Inside the write that asks: the presence lost since the round was taken is marked again
    // without a wait, and a mark that cannot be had is said at the next lock taken.
    if (session.MultiUserMode() && !session.MeetDatabasePath().isEmpty())
        session.EventLocks().markPresent(PresenceFilePath(session.MeetDatabasePath()), u);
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
    if (u != 0 && releasePairs(session.MeetDatabase(), table, u, QStringLiteral(" AND %1 = ?").arg(keyField(table)), {key}) > 0)
        session.EventLocks().freed(rowName(table, key));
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
    const bool freed = session.MeetDatabase().execute(
                           sql, {false, QStringLiteral(" "), QStringLiteral("0"), key, true, QStringLiteral("1") + digit(u)})
                       > 0;
    if (freed)
        session.EventLocks().freed(rowName(table, key));
    return freed;
}

LockOutcome MoveEventLock(const std::optional<LockedRow>& from, LockTable table, qint64 key, MeetSession& session)
{
    db::Database& database = session.MeetDatabase();
    const QSet<QString> held = session.EventLocks().rows();
    const bool left = session.EventLocks().leftLocked();
    const auto asItWas = [&] {
        session.EventLocks().setRows(held);
        session.EventLocks().setLeftLocked(left);
    };
    // A wait for another program on this user's presence, and what is said of it, come before the
    // write: nobody waits on the meet meanwhile, and nothing typed meanwhile runs inside it.
    if (const int u = lockNumber(session))
        markPresent(session, u);
    try {
        db::Transaction transaction(database);
        // Locks a clear could not free are no screen's: they go first.
        freeLocksLeft(session);
        if (from && !FreeEventLock(from->table, from->key, session))
            ReleaseEventLock(from->table, from->key, session);
        const LockOutcome outcome = TakeEventLock(table, key, session);
        // Refused (two others hold it): the user stays on the round held, holding it.
        if (outcome == LockOutcome::Refused && from)
            asItWas();
        else
            transaction.commit();
        // What the lock met inside the write is said once it is over.
        SayLockNotice(session, session.prompt());
        return outcome;
    } catch (...) {
        asItWas();
        throw;
    }
}

namespace {

LockOutcome takeSoleEventLock(LockTable table, qint64 key, MeetSession& session, QString* holder, bool mayFreeGone)
{
    const int u = soleLockNumber(session);
    const QString mine = digit(u);
    markPresent(session, u);
    db::Database& database = session.MeetDatabase();
    const QString take = QStringLiteral("UPDATE %1 SET Is_locked = ?, Locked_by = ?, Locked_list = ? "
                                        "WHERE %2 = ? AND Is_locked = ?")
                             .arg(tableName(table), keyField(table));
    // The holder's name as the user file names him ("2Run1"), whatever the log-in window showed:
    // the same form as the run screen's locks, read back by every lock message.
    if (database.execute(take, {true, mine + lockUserName(u), QStringLiteral("1") + mine, key, false}) > 0) {
        session.EventLocks().taken(rowName(table, key));
        return LockOutcome::Taken;
    }
    const auto row = database.selectFirst(
        QStringLiteral("SELECT Is_locked, Locked_by, Locked_list FROM %1 WHERE %2 = ?").arg(tableName(table), keyField(table)),
        {key});
    if (!row)
        return LockOutcome::Refused;
    if (row->text(QStringLiteral("Locked_list")).trimmed() == QStringLiteral("1") + mine) {
        // Left by an open of this user that has ended (an Update killed part way): taken over,
        // so that this step frees it when it is done.
        if (leftByEndedOpen(table, key, session)) {
            session.EventLocks().taken(rowName(table, key));
            return LockOutcome::Taken;
        }
        return LockOutcome::AlreadyHeld;
    }
    if (mayFreeGone && row->toBool(QStringLiteral("Is_locked"))) {
        QString problem;
        const bool freed = freeGoneHolders(table, key, session, *row, &problem);
        lockCannotBeJudged(session, problem);
        if (freed)
            return takeSoleEventLock(table, key, session, holder, false);
    }
    if (holder)
        *holder = row->text(QStringLiteral("Locked_by")).mid(1, 16).trimmed();
    return LockOutcome::Refused;
}

} // namespace

LockOutcome TakeSoleEventLock(LockTable table, qint64 key, MeetSession& session, QString* holder)
{
    session.EventLocks().takeUntold();
    freeLocksLeft(session);
    return takeSoleEventLock(table, key, session, holder, true);
}

bool FreeSoleEventLock(LockTable table, qint64 key, MeetSession& session)
{
    const QString mine = digit(soleLockNumber(session));
    const QString sql = QStringLiteral("UPDATE %1 SET Is_locked = ?, Locked_by = ?, Locked_list = ? "
                                       "WHERE %2 = ? AND Is_locked = ? AND Locked_list = ?")
                            .arg(tableName(table), keyField(table));
    const bool freed = session.MeetDatabase().execute(sql, {false, QStringLiteral(" "), QStringLiteral("0"), key, true,
                                                            QStringLiteral("1") + mine})
                       > 0;
    if (freed)
        session.EventLocks().freed(rowName(table, key));
    return freed;
}

} // namespace velmora::database
