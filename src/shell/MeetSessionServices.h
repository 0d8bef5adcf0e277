#pragma once

#include "database/session/ProgramSettings.h"
#include "shell/SessionServices.h"

namespace velmora::database {
class MeetSession;
class SecretStore;
struct ProgramSettingsRecord;
}

namespace velmora::shell {

// The session services of the program: the meet session's own user file, event locks, recent
// list, program settings and meet connection.
class MeetSessionServices : public SessionServices {
public:
    MeetSessionServices(database::MeetSession& session, database::ProgramSettingsRecord& settings,
                        database::SecretStore& secrets)
        : m_session(session), m_settings(settings), m_secrets(secrets)
    {
    }

    QString GetComputerNameText() override;
    void LoadSystemSettings() override;
    bool SaveSystemSettings() override;
    QStringList UpdateRecentDatabaseList(const QString& putFirst) override;
    UserTable EnsurePasswordFile(const QString& databasePath) override;
    UserTable LoadPasswordFile(const QString& userFile) override;
    UserTable SaveDefaultPasswordFile(const QString& userFile) override;
    bool SavePasswordFile(const QString& userFile, const UserTable& users, const UserTable* readBefore) override;
    QString HashPassword(const QString& password) override;
    bool PasswordMatches(const QString& typed, const QString& stored) override;
    bool LogOnIsLive(const QString& databasePath, int userRow) override;
    database::LogOnClaimAnswer ClaimLogOn(const QString& databasePath, int userRow, const QString& computerName,
                                          bool shared) override;
    void ClearLeftLogOn(const QString& databasePath, int userRow, const QString& computerName) override;
    bool LogOffUser() override;
    bool ClearEventLocks() override;
    bool ClearEventLocksUntold() override;
    void setDatabasePasswords(const QString& main, const QString& second) override;
    bool OpenMeetDatabaseFile(bool exclusive) override;
    bool CloseMeetDatabaseFile() override;
    bool CloseMeetDatabase() override;
    void OpenSideDatabases() override;
    void LoadMeetSettings(bool opening) override;

    // The default printer's names for a new program settings file.
    void setDefaultPrinterSource(database::PrinterSource source) { m_defaultPrinter = std::move(source); }

private:
    database::MeetSession& m_session;
    database::ProgramSettingsRecord& m_settings;
    database::SecretStore& m_secrets;
    database::PrinterSource m_defaultPrinter;
    // The recent list as the program holds it while its file could not be written, and whether
    // that refusal was said.
    QStringList m_recentHeld;
    bool m_recentRefusalSaid = false;
};

} // namespace velmora::shell
