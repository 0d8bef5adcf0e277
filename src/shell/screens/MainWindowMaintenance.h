#pragma once

#include "shell/maintenance/MaintenanceHost.h"

namespace velmora::shell {

class frmVelmora;

// The maintenance commands' view of the main window and the meet session.
class MainWindowMaintenance : public MaintenanceHost {
public:
    explicit MainWindowMaintenance(frmVelmora& window) : m_window(window) {}

    ui::Prompt& prompt() const override;
    QString currentDbPath() const override;
    bool multiUserMode() const override;
    QStringList databasePasswords() const override;
    QString dbPasswordInUse() const override;
    QString noMeetMessage() const override;
    QString openDialogFolder() const override;
    QString restoreFolder() const override;
    void setRestoreFolder(const QString& folder) override;
    Refusal checkRights(const QString& command) const override;
    QString chooseFileToOpen(const OpenFileRequest& request) override;
    QString chooseFolder(const QString& title, const QString& caption) override;
    RestoreChoices askRestoreChoices() override;
    void closeOtherForms(bool includeOnlineEntry) override;
    bool closeMeetDatabase() override;
    std::optional<db::Error> meetAwayFromItsName() const override;
    void reopenMeetDatabase() override;
    void reopenMeetAfterBackup() override;
    void openMeetFromRecentList(const QString& path) override;
    void showZipStatus(int majorPercent, const QString& majorText, int minorPercent, const QString& minorText) override;
    void clearZipMajorStatus() override;
    void clearZipMinorStatus() override;

private:
    frmVelmora& m_window;
    QString m_lastFolder; // where the folder chooser was left
};

} // namespace velmora::shell
