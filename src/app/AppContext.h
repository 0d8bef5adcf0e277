#pragma once

#include "database/MeetSession.h"
#include "platform/ui/OnceToldPrompt.h"
#include "platform/ui/Prompt.h"
#include "database/session/ProgramSettings.h"
#include "database/session/SecretStore.h"
#include "database/session/SessionServices.h"
#include "devices/ports/DevicePorts.h"
#include "platform/files/SaveFile.h"
#include "platform/net/FtpUpload.h"
#include "platform/ui/screens/FormRegistry.h"
#include "reports/ReportPrinting.h"
#include "roster/TeamFlags.h"
#include "roster/screens/TeamScreens.h"
#include "roster/RosterState.h"
#include "setup/MeetSetup.h"
#include "setup/SetupState.h"
#include "setup/screens/EventsScreenLink.h"
#include "shell/CommandRegistry.h"
#include "shell/MeetSessionServices.h"
#include "shell/ProgramContext.h"
#include "shell/ShellState.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QPointer>

namespace velmora::app {

// The objects the running program holds, made once by runProgram (and afresh by each test that
// needs a program) and handed on to the screens and logic that use them. Nothing else makes
// them and none of them is reachable through a static accessor.
class AppContext {
public:
    // The program speaks through `prompt` (its message boxes; a test's scripted prompt), which
    // says damage the open meet met, and a write the disk refused, once in each thing the user does
    // (see ui::OnceToldPrompt).
    // The session's helpers read the base country of these program settings.
    // What the database layer found beside the meet or a side database as a command ran (a journal
    // kept aside) waits to be said by that prompt, once the command is over: never while the meet
    // is in the middle of a write.
    explicit AppContext(std::shared_ptr<ui::Prompt> prompt)
        : m_prompt(std::make_shared<ui::OnceToldPrompt>(
              std::move(prompt),
              [this] {
                  const std::optional<db::Error> damage = m_session.MeetDatabase().damage();
                  return damage ? damage->text() : QString();
              },
              [this] {
                  if (!m_session.hasFileNotices()
                      || (m_session.MeetDatabase().isOpen() && m_session.MeetDatabase().inTransaction()))
                      return QStringList();
                  return m_session.takeFileNotices();
              },
              [] { return db::diskRefusalCount() + files::diskRefusalCount(); }))
    {
        m_session.services().setProgramSettings(&m_settings);
    }
    ~AppContext() { m_prompt->forget(); }
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    ui::Prompt& prompt() { return *m_prompt; }
    // The same prompt, as the one that knows whether the damage has been said in this doing.
    ui::OnceToldPrompt& onceToldPrompt() { return *m_prompt; }
    database::ProgramSettingsRecord& settings() { return m_settings; }
    database::MeetSession& session() { return m_session; }
    database::SecretStore& secrets() { return m_secrets; }
    shell::ShellState& shellState() { return m_shellState; }
    shell::MeetSessionServices& services() { return m_services; }
    reports::ReportPrintContext& printing() { return m_printing; }
    shell::StartupHooks& startupHooks() { return m_startupHooks; }
    shell::CommandRegistry& commands() { return m_commands; }
    ui::Forms& forms() { return m_forms; }
    // The set-up area's: the flags its events screen shares with the event editor, how its
    // screens open those of other areas, and what the meet set-up needs of the program.
    setup::EventEditorFlags& editorFlags() { return m_editorFlags; }
    setup::ScreenOpener& setupOpener() { return m_setupOpener; }
    setup::MeetSetupServices& meetSetup() { return m_meetSetup; }
    shell::ProgramContext& program() { return m_program; }
    // The teams' flags (TeamDeleted, TeamListChanged... which the athlete screens read) and
    // what the team screens work on.
    roster::TeamEditFlags& teamFlags() { return m_teamFlags; }
    roster::TeamScreens& teamScreens() { return m_teamScreens; }
    // What the athlete roster, the athlete editor, the filter and the main window share.
    roster::RosterFlags& rosterFlags() { return m_rosterFlags; }
    // The serial ports of the timing devices, open for the whole run whichever screen is shown.
    devices::DevicePorts& devices() { return m_devices; }
    // The program's one connection to the live results site.
    net::FtpService& ftp() { return m_ftp; }
    // The last sort chosen on any scratch or declaration pad: "A" name, "B" team, "T" seed mark.
    QString& padSortOrder() { return m_padSortOrder; }
    // The chute the cross-country rank and time windows open on.
    qint16& currentChute() { return m_currentChute; }
    // File, Backup as the purge offers it first (the main window's, set once it is made): true
    // when the backup was written and the meet is open again. Empty: no backup is offered.
    std::function<bool()>& backupMeet() { return m_backupMeet; }
    // The main window, once it is made.
    QPointer<QWidget>& mainWindow() { return m_mainWindow; }
    // The window the screen of a command opens over: the active window while it is shown (the
    // screen whose menu or button ran the command), else the main window. A window just closed,
    // the log-in, can still count as active for a moment; a screen made over it would go with it.
    QWidget* commandWindow() const
    {
        QWidget* active = QApplication::activeWindow();
        return active && active->isVisible() ? active : m_mainWindow.data();
    }

private:
    std::shared_ptr<ui::OnceToldPrompt> m_prompt;
    database::ProgramSettingsRecord m_settings;
    database::MeetSession m_session{*m_prompt};
    database::KeyringSecretStore m_secrets;
    shell::ShellState m_shellState;
    shell::MeetSessionServices m_services{m_session, m_settings, m_secrets};
    reports::ReportPrintContext m_printing;
    shell::StartupHooks m_startupHooks;
    shell::CommandRegistry m_commands;
    // After everything a screen may be made with, so the screens go first.
    ui::Forms m_forms;
    net::FtpService m_ftp;
    shell::ProgramContext m_program{*m_prompt, m_session, m_settings, m_shellState, m_services, m_printing,
                                    m_startupHooks, m_commands, m_forms, m_ftp};
    setup::EventEditorFlags m_editorFlags;
    setup::ScreenOpener m_setupOpener;
    setup::MeetSetupServices m_meetSetup = setup::defaultMeetSetupServices(m_settings, m_secrets, *m_prompt);
    roster::TeamEditFlags m_teamFlags;
    roster::TeamScreens m_teamScreens{m_session, m_settings, m_teamFlags, m_forms, {}};
    roster::RosterFlags m_rosterFlags;
    devices::DevicePorts m_devices{*m_prompt, m_settings};
    QString m_padSortOrder = QStringLiteral("A");
    qint16 m_currentChute = 1;
    std::function<bool()> m_backupMeet;
    QPointer<QWidget> m_mainWindow;
};

} // namespace velmora::app
