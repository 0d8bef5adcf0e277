#include "database/session/ProgramSettings.h"
#include "shell/screens/MainWindowMaintenance.h"

#include "database/MeetSession.h"
#include "platform/ui/screens/FileDialogs.h"
#include "platform/ui/screens/FormRegistry.h"
#include "shell/MeetOpener.h"
#include "shell/SessionServices.h"
#include "shell/ShellState.h"
#include "shell/Startup.h"
#include "shell/maintenance/screens/frmRestoreChoices.h"
#include "shell/screens/frmVelmora.h"

#include <QFileDialog>

namespace velmora::shell {

ui::Prompt& MainWindowMaintenance::prompt() const
{
    return m_window.session().prompt();
}

QString MainWindowMaintenance::currentDbPath() const
{
    return m_window.session().MeetDatabasePath();
}

bool MainWindowMaintenance::multiUserMode() const
{
    return m_window.session().MultiUserMode();
}

QStringList MainWindowMaintenance::databasePasswords() const
{
    // The two the session was given at start-up, main first (never shown); none before that.
    const database::MeetSession& session = m_window.session();
    if (session.MainDatabasePassword().isEmpty() && session.SecondDatabasePassword().isEmpty())
        return {};
    return {session.MainDatabasePassword(), session.SecondDatabasePassword()};
}

QString MainWindowMaintenance::dbPasswordInUse() const
{
    return m_window.session().PasswordInUse();
}

QString MainWindowMaintenance::noMeetMessage() const
{
    return NoMeetMessage();
}

QString MainWindowMaintenance::openDialogFolder() const
{
    return m_window.state().OpenDialogFolder;
}

QString MainWindowMaintenance::restoreFolder() const
{
    return m_window.programSettings().RestoreFolder;
}

void MainWindowMaintenance::setRestoreFolder(const QString& folder)
{
    m_window.programSettings().RestoreFolder = folder;
}

Refusal MainWindowMaintenance::checkRights(const QString& command) const
{
    return checkCommand(command, currentRightsState(m_window.session(), m_window.state()));
}

QString MainWindowMaintenance::chooseFileToOpen(const OpenFileRequest& request)
{
    QFileDialog dialog(&m_window, request.title, request.initialFolder, request.filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    ui::fitFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

QString MainWindowMaintenance::chooseFolder(const QString& title, const QString& caption)
{
    // The chooser opens where it was left, as the one before it kept its last answer.
    const QString start = m_lastFolder.isEmpty() ? m_window.state().OpenDialogFolder : m_lastFolder;
    const QString chosen = ui::chooseFolder(&m_window, title, caption, start);
    if (!chosen.isEmpty())
        m_lastFolder = chosen;
    return chosen;
}

void MainWindowMaintenance::showZipStatus(int majorPercent, const QString& majorText, int minorPercent,
                                          const QString& minorText)
{
    m_window.showZipStatus(majorPercent, majorText, minorPercent, minorText);
}

void MainWindowMaintenance::clearZipMajorStatus() { m_window.clearZipStatus(true, false); }

void MainWindowMaintenance::clearZipMinorStatus() { m_window.clearZipStatus(false, true); }

RestoreChoices MainWindowMaintenance::askRestoreChoices()
{
    frmRestoreChoices& dialog = m_window.forms().get<frmRestoreChoices>(m_window.session().prompt());
    dialog.setMeetOpen(meetIsOpen(m_window.session()));
    return dialog.ask();
}

void MainWindowMaintenance::closeOtherForms(bool includeOnlineEntry)
{
    m_window.closeOtherForms(includeOnlineEntry);
}

bool MainWindowMaintenance::closeMeetDatabase()
{
    return CloseMeetToOpenAgain(m_window);
}

std::optional<db::Error> MainWindowMaintenance::meetAwayFromItsName() const
{
    return m_window.session().MeetDatabase().awayFromItsName();
}

void MainWindowMaintenance::reopenMeetDatabase()
{
    ReopenCurrentMeet(m_window);
}

void MainWindowMaintenance::reopenMeetAfterBackup()
{
    ReopenCurrentMeet(m_window);
}

void MainWindowMaintenance::openMeetFromRecentList(const QString& path)
{
    OpenRecentDatabase(m_window, path);
}

} // namespace velmora::shell
