/*
 * Carries out the session services by passing calls on to the functions of the database namespace,
 * adding the meet session, settings, secret store or prompt that the object holds by reference.
 * Those objects must outlive this one. Besides the references and the printer source, the object
 * keeps state for the recent list: the entries of a refused write and whether the refusal was
 * said. Errors thrown below pass through to the caller, except in the two loads of program
 * settings and user file, which catch errors::Error.
 */
#include "shell/MeetSessionServices.h"

#include "database/MeetSession.h"
#include "database/session/MeetConnection.h"
#include "database/session/MeetSettings.h"
#include "database/session/NetworkUsers.h"
#include "database/session/OpenMeet.h"
#include "database/session/ProgramSettings.h"
#include "database/session/RecentDatabases.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/errors/WriteRefusal.h"

#include <QFileInfo>

#include <utility>

namespace velmora::shell {

QString MeetSessionServices::GetComputerNameText()
{
    return database::GetComputerNameText();
}

void MeetSessionServices::LoadSystemSettings()
{
    try {
        // The printer source is as setDefaultPrinterSource left it, so it has to be set before
        // this call to have an effect here.
        database::LoadSystemSettings(m_secrets, m_settings, m_session.prompt(), m_defaultPrinter);
    } catch (const errors::Error& e) {
        // The settings keep their defaults; the start-up carries on as without a file.
        m_session.prompt().error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Reading the settings"), e));
    }
}

bool MeetSessionServices::SaveSystemSettings()
{
    return database::SaveSystemSettings(m_secrets, m_settings, m_session.prompt());
}

// With a path this is a write, with an empty one a read. The held entries go in with both, so a
// read after a refused write is also given them.
QStringList MeetSessionServices::UpdateRecentDatabaseList(const QString& putFirst)
{
    QStringList list;
    int count = 0;
    const QFileInfo info(putFirst);
    QString refused;
    // The path goes in as folder and file name: "/meets/spring.db" becomes "/meets" and
    // "spring.db".
    database::UpdateRecentDatabaseList(list, count, putFirst.isEmpty() ? QString() : info.absolutePath(),
                                       putFirst.isEmpty() ? QString() : info.fileName(), !putFirst.isEmpty(), {},
                                       m_recentHeld, &refused);
    // A read returns before the bookkeeping below, so it neither drops the held entries nor resets
    // the flag.
    if (putFirst.isEmpty())
        return list.mid(0, count);
    // A write that went through makes the held entries needless, and a later refusal is said anew.
    if (refused.isEmpty()) {
        m_recentHeld.clear();
        m_recentRefusalSaid = false;
        return list.mid(0, count);
    }
    // The list stays as it is in memory, written again with the next meet opened; its refusal is
    // said once, not at every meet opened while the disk refuses it.
    m_recentHeld = list.mid(0, count);
    // The exchange sets the flag and yields its former value: false at the first refusal, which
    // shows the message, true at the next, which stays silent.
    if (!std::exchange(m_recentRefusalSaid, true))
        m_session.prompt().error(QStringLiteral("Problem writing the list of recent meets: ") + refused
                                 + QStringLiteral(" The File menu lists the meets opened as ever; the file is written again "
                                                "when the next meet is opened."));
    return list.mid(0, count);
}

UserTable MeetSessionServices::EnsurePasswordFile(const QString& databasePath)
{
    return database::EnsurePasswordFile(databasePath);
}

UserTable MeetSessionServices::LoadPasswordFile(const QString& userFile)
{
    try {
        return database::LoadPasswordFile(userFile);
    } catch (const errors::Error&) {
        // The caller gets a default table and no message, so it cannot tell from the result that
        // reading failed.
        return UserTable();
    }
}

UserTable MeetSessionServices::SaveDefaultPasswordFile(const QString& userFile)
{
    return database::SaveDefaultPasswordFile(userFile);
}

bool MeetSessionServices::SavePasswordFile(const QString& userFile, const UserTable& users, const UserTable* readBefore)
{
    return database::SavePasswordFile(userFile, users, m_session.prompt(), readBefore);
}

QString MeetSessionServices::HashPassword(const QString& password)
{
    // An empty password is stored as empty text and is never hashed.
    return password.isEmpty() ? QString() : database::HashUserPassword(password);
}

bool MeetSessionServices::PasswordMatches(const QString& typed, const QString& stored)
{
    // The order of the arguments turns round here: the stored form goes first. Both are strings,
    // so the compiler would not notice a swap.
    return database::CheckUserPassword(stored, typed);
}

bool MeetSessionServices::LogOnIsLive(const QString& databasePath, int userRow)
{
    return database::LogOnIsLive(databasePath, userRow);
}

database::LogOnClaimAnswer MeetSessionServices::ClaimLogOn(const QString& databasePath, int userRow,
                                                           const QString& computerName, bool shared)
{
    return database::ClaimLogOn(databasePath, userRow, computerName, shared, m_session.prompt());
}

void MeetSessionServices::ClearLeftLogOn(const QString& databasePath, int userRow, const QString& computerName)
{
    database::ClearLeftLogOn(databasePath, userRow, computerName, m_session.prompt());
}

bool MeetSessionServices::LogOffUser()
{
    database::LogOffUser(m_session);
    // True says that the call came back, not that the marker was cleared.
    return true;
}

bool MeetSessionServices::ClearEventLocks()
{
    return database::ClearEventLocks(m_session);
}

bool MeetSessionServices::ClearEventLocksUntold()
{
    return database::ClearEventLocksUntold(m_session);
}

void MeetSessionServices::setDatabasePasswords(const QString& main, const QString& second)
{
    m_session.setDatabasePasswords(main, second);
}

bool MeetSessionServices::OpenMeetDatabaseFile(bool exclusive)
{
    return database::OpenMeetDatabaseFile(exclusive, m_session);
}

bool MeetSessionServices::CloseMeetDatabaseFile()
{
    return database::CloseMeetDatabaseFile(m_session);
}

bool MeetSessionServices::CloseMeetDatabase()
{
    return database::CloseMeetDatabase(m_session);
}

void MeetSessionServices::OpenSideDatabases()
{
    database::MeetSession& s = m_session;
    s.DefaultWorkspace().take();
    // When this throws, no hook runs; the hooks can count on the call having returned.
    database::OpenSideDatabases(s);
    for (const auto& hook : s.hooks().sideDatabasesOpened)
        hook(s);
}

void MeetSessionServices::LoadMeetSettings(bool opening)
{
    // Lives until the method is left, also when the reading throws.
    const ui::Hourglass hourglass;
    database::LoadMeetSettings(opening, m_session);
}

} // namespace velmora::shell
