#include "shell/InterimSessionServices.h"

#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFile.h"
#include "platform/ui/Prompt.h"
#include "shell/ShellState.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <sodium.h>

namespace velmora::shell {

namespace {

const char* const kDefaultUsers[UserRows] = {"Admin", "Run1", "Run2", "Run3", "Clerk1",
                                              "Clerk2", "Report1", "Report2", "Report3"};

QString settingsFile()
{
    return QDir(files::programFolder()).filePath(QStringLiteral("zorvsys.mem"));
}

QString recentFile()
{
    return QDir(files::programFolder()).filePath(QStringLiteral("zorvdb.mem"));
}

QString lockHolderName(int number)
{
    return number == 1 ? QStringLiteral("Admin") : QStringLiteral("Run%1").arg(number - 1);
}

// Frees this user's locks in one table: a lock this user holds alone, and this user's half of
// a lock held by two.
void releaseLocks(db::Database& meet, const QString& table, bool multiUser, int holder)
{
    if (!multiUser) {
        meet.execute(QStringLiteral("UPDATE %1 SET Is_locked = 0, Locked_by = ' ', Locked_list = '0' "
                                    "WHERE Is_locked <> 0").arg(table));
        return;
    }
    meet.execute(QStringLiteral("UPDATE %1 SET Is_locked = 0, Locked_by = ' ', Locked_list = '0' "
                                "WHERE Is_locked <> 0 AND Locked_by LIKE ?").arg(table),
                 {QString::number(holder) + QLatin1Char('%')});
    for (int other = 1; other <= 4; ++other) {
        if (other == holder)
            continue;
        const int low = qMin(holder, other);
        const int high = qMax(holder, other);
        const QString pair = QStringLiteral("2%1%2").arg(low).arg(high);
        meet.execute(QStringLiteral("UPDATE %1 SET Locked_by = ?, Locked_list = ? "
                                    "WHERE Is_locked <> 0 AND Locked_list = ?").arg(table),
                     {QString::number(other) + lockHolderName(other),
                      QStringLiteral("1%1").arg(other), pair});
    }
}

} // namespace

QString InterimSessionServices::GetComputerNameText()
{
    return QSysInfo::machineHostName().left(15);
}

void InterimSessionServices::LoadSystemSettings()
{
    m_settingsLines.clear();
    files::readLines(settingsFile(), &m_settingsLines);
    ShellState& state = ShellState::current();
    if (!m_settingsLines.isEmpty())
        state.TitleColorIndex = m_settingsLines.at(0).trimmed().toInt();
    if (m_settingsLines.size() >= 14)
        state.RestoreFolder = m_settingsLines.at(13).trimmed();
    if (m_settingsLines.size() >= 23)
        state.EnterAsTab = m_settingsLines.at(22).trimmed() != QLatin1String("0");
}

bool InterimSessionServices::SaveSystemSettings()
{
    // Only the lines this window owns; a file the session has not written yet is left alone.
    if (!QFileInfo::exists(settingsFile()))
        return true;
    QStringList lines;
    if (!files::readLines(settingsFile(), &lines))
        return false;
    while (lines.size() < 23)
        lines.append(QString());
    lines[0] = QString::number(ShellState::current().TitleColorIndex);
    lines[13] = ShellState::current().RestoreFolder;
    lines[22] = ShellState::current().EnterAsTab ? QStringLiteral("-1") : QStringLiteral("0");
    QString error;
    if (!files::writeLines(settingsFile(), lines, &error)) {
        ui::Prompt::current().message(QStringLiteral("Problem writing to Korvex system file: ") + settingsFile()
                                      + QStringLiteral(" - ") + error);
        return false;
    }
    return true;
}

QStringList InterimSessionServices::UpdateRecentDatabaseList(const QString& putFirst)
{
    QStringList stored;
    files::readLines(recentFile(), &stored);
    QStringList list;
    if (!putFirst.isEmpty())
        list.append(putFirst);
    for (const QString& line : std::as_const(stored)) {
        const QString path = line.trimmed();
        if (path.isEmpty() || list.contains(path))
            continue;
        if (!QFileInfo::exists(path))
            continue;
        list.append(path);
    }
    while (list.size() > 10)
        list.removeLast();
    if (!putFirst.isEmpty())
        files::writeLines(recentFile(), list);
    return list;
}

UserTable InterimSessionServices::EnsurePasswordFile(const QString& databasePath)
{
    const QString path = userFilePath(databasePath);
    if (QFileInfo::exists(path))
        return LoadPasswordFile(path);
    return SaveDefaultPasswordFile(path);
}

UserTable InterimSessionServices::LoadPasswordFile(const QString& userFile)
{
    QStringList lines;
    files::readLines(userFile, &lines);
    UserTable users;
    for (int i = 0; i < UserCells; ++i)
        users.append(i < lines.size() ? lines.at(i).trimmed() : QString());
    return users;
}

UserTable InterimSessionServices::SaveDefaultPasswordFile(const QString& userFile)
{
    UserTable users;
    for (const char* name : kDefaultUsers)
        users << QString::fromLatin1(name) << QStringLiteral(" ") << QStringLiteral(" ");
    SavePasswordFile(userFile, users);
    return users;
}

bool InterimSessionServices::SavePasswordFile(const QString& userFile, const UserTable& users)
{
    QString error;
    if (!files::writeLines(userFile, users, &error)) {
        ui::Prompt::current().message(QStringLiteral("Error writing to password file at ") + userFile
                                      + QStringLiteral("\rError: ") + error);
        return false;
    }
    return true;
}

QString InterimSessionServices::HashPassword(const QString& password)
{
    if (password.isEmpty())
        return QString();
    if (sodium_init() < 0)
        return QString();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool InterimSessionServices::PasswordMatches(const QString& typed, const QString& stored)
{
    const QString hash = stored.trimmed();
    if (hash.isEmpty())
        return typed.isEmpty();
    if (typed.isEmpty() || sodium_init() < 0)
        return false;
    const QByteArray utf8 = typed.toUtf8();
    const QByteArray h = hash.toLatin1();
    return crypto_pwhash_str_verify(h.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

bool InterimSessionServices::LogOffUser()
{
    const QString dbPath = database::MeetSession::current().MeetDatabasePath().trimmed();
    if (dbPath.isEmpty())
        return true;
    const QString path = userFilePath(dbPath);
    if (!QFileInfo::exists(path))
        return true;
    UserTable users = LoadPasswordFile(path);
    users[3 * ShellState::current().CurrentUserRow + 2] = QStringLiteral(" ");
    QString error;
    if (!files::writeLines(path, users, &error)) {
        ui::Prompt::current().message(QStringLiteral("Error logging off and writing to password file at ") + path
                                      + QStringLiteral("\rError: ") + error);
        return false;
    }
    return true;
}

bool InterimSessionServices::ClearEventLocks()
{
    auto& session = database::MeetSession::current();
    db::Database& meet = session.MeetDatabase();
    if (!meet.isOpen())
        return false;
    try {
        const int holder = ShellState::current().CurrentUserRow + 1;
        releaseLocks(meet, QStringLiteral("event"), session.MultiUserMode(), holder);
        releaseLocks(meet, QStringLiteral("eventmulti"), session.MultiUserMode(), holder);
    } catch (const db::Error& e) {
        ui::Prompt::current().message(QStringLiteral("Error clearing event locking: ") + e.description());
        return false;
    }
    return true;
}

void InterimSessionServices::setDatabasePasswords(const QString& main, const QString& second)
{
    m_passwords = {main, second};
}

bool InterimSessionServices::OpenMeetDatabaseFile(bool exclusive)
{
    auto& session = database::MeetSession::current();
    const QString path = session.MeetDatabasePath();
    const db::OpenMode mode = exclusive ? db::OpenMode::Exclusive : db::OpenMode::Shared;
    try {
        try {
            session.setMeetDatabase(db::Database::open(path, mode));
        } catch (const db::Error& e) {
            if (e.number() != db::err::NotValidPassword)
                throw;
            bool opened = false;
            for (const QString& password : std::as_const(m_passwords)) {
                if (password.isEmpty())
                    continue;
                try {
                    session.setMeetDatabase(db::Database::open(path, mode, password));
                    opened = true;
                    break;
                } catch (const db::Error& again) {
                    if (again.number() != db::err::NotValidPassword)
                        throw;
                }
            }
            if (!opened)
                throw;
        }
        session.setOpenedShared(!exclusive);
        return true;
    } catch (const db::Error& e) {
        if (e.number() == db::err::FileInUse || e.number() == db::err::OpenedExclusivelyElsewhere)
            ui::Prompt::current().message(path + QStringLiteral(" Database already opened exclusively by another user."));
        else
            ui::Prompt::current().message(QStringLiteral("Problem opening database: Error #: ")
                                          + QString::number(e.number()) + QLatin1Char(' ') + e.description());
        return false;
    }
}

bool InterimSessionServices::CloseMeetDatabaseFile()
{
    database::MeetSession::current().MeetDatabase().close();
    return true;
}

bool InterimSessionServices::CloseMeetDatabase()
{
    database::MeetSession::current().MeetDatabase().close();
    return true;
}

void InterimSessionServices::OpenSideDatabases()
{
}

void InterimSessionServices::LoadMeetSettings(bool)
{
}

} // namespace velmora::shell
