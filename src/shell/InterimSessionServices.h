#pragma once

#include "shell/SessionServices.h"

namespace velmora::shell {

// The session services over the meet session's files as they are laid out, for use until the
// meet session provides its own: the user file, recent list and settings file as plain CR LF
// text files, the meet file through the database layer.
class InterimSessionServices : public SessionServices {
public:
    QString GetComputerNameText() override;
    void LoadSystemSettings() override;
    bool SaveSystemSettings() override;
    QStringList UpdateRecentDatabaseList(const QString& putFirst) override;
    UserTable EnsurePasswordFile(const QString& databasePath) override;
    UserTable LoadPasswordFile(const QString& userFile) override;
    UserTable SaveDefaultPasswordFile(const QString& userFile) override;
    bool SavePasswordFile(const QString& userFile, const UserTable& users) override;
    QString HashPassword(const QString& password) override;
    bool PasswordMatches(const QString& typed, const QString& stored) override;
    bool LogOffUser() override;
    bool ClearEventLocks() override;
    void setDatabasePasswords(const QString& main, const QString& second) override;
    bool OpenMeetDatabaseFile(bool exclusive) override;
    bool CloseMeetDatabaseFile() override;
    bool CloseMeetDatabase() override;
    void OpenSideDatabases() override;
    void LoadMeetSettings(bool opening) override;

private:
    QStringList m_settingsLines;
    QStringList m_passwords;
};

} // namespace velmora::shell
