#pragma once

#include "common/GridArray.h"
#include "database/session/MeetSettings.h"
#include "database/session/SessionServices.h"
#include "database/session/EventLockHolding.h"
#include "database/session/UserClass.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace velmora::database {

// What the main window's progress panel should show while a meet database is checked.
// An empty caption hides the panel. Sizes are in twips, the unit the panel was laid out in.
struct ProgressPanel {
    QString caption;
    int width = 0;
    int height = 0;
};

using ProgressHandler = std::function<void(const ProgressPanel&)>;

// A wait for another computer's lock on the meet: the file, how long this wait has lasted and
// who else has the meet open ("Run1 on PC-2", from the user file's logged-on markers).
struct MeetBusy {
    QString path;
    qint64 waitedMs = 0;
    QStringList holders;
};

class MeetSession;

// Flags that tell screens keeping tags and standards in memory to read them again at their
// next activation; the screen that reloads clears its flag.
struct ReloadFlags {
    bool ScoringPointsChanged = false; // the run screen's points by place
    bool ScoringTagsChanged = false;   // the run screen's scoring tags
    bool QualMarksStale = false;     // the athlete and relay screens' entry-qualifying marks
    bool SummaryStdsStale = false;   // the meet summary's list of time standards
    bool SummaryRecordsStale = false; // the meet summary's list of records
    bool RunRecordsStale = false;     // the run screen's records panel of the open round
    bool RunRoundStale = false;       // the run screen's event list and open round (an event's groups changed)
};

// What the session needs of the windows and areas above it. Every hook may be left empty.
struct SessionHooks {
    // The main window's title changed.
    std::function<void(const QString&)> titleChanged;
    // The captions of the Teams menus ("S&chools" or "&Teams").
    std::function<void(const QString&)> teamCaptionChanged;
    // Lets pending window events run; empty: QCoreApplication::processEvents when there is one.
    std::function<void()> processEvents;
    // Ends the program at once, without its shutdown steps; empty: std::exit.
    std::function<void()> endProgram;
    // Called in short steps while the meet waits for another computer's lock (a wait window);
    // False gives up and the step fails as locked. Empty: a silent wait of up to ten seconds.
    std::function<bool(const MeetBusy&)> meetBusy;
    // Run, in order, after the side databases are open (for example to hand the translation
    // tables' labels to the reports); a failure ends the open like any other.
    QList<std::function<void(MeetSession&)>> sideDatabasesOpened;
    // Run, in order, after the meet settings are loaded (settings read by the areas above).
    QList<std::function<void(MeetSession&)>> settingsLoaded;
};

// The database engine's default workspace. SQLite has none; it is kept so the open and close
// steps that take and close it keep their order and their failure when it was never taken.
class Workspace {
public:
    bool isOpen() const { return m_open; }
    void take() { m_open = true; }
    void close(); // throws db::Error when it is not open
private:
    bool m_open = false;
};

// The open meet database and everything the program holds while a meet is worked on: the
// side databases, the passwords, the meet settings and the caches loaded with them, the
// logged-in user. The application context owns the program's one; tests make their own.
class MeetSession {
public:
    // The session's logic tells the user through `prompt`, which outlives the session.
    explicit MeetSession(ui::Prompt& prompt) : m_prompt(prompt) {}
    ui::Prompt& prompt() const { return m_prompt; }

    // The connection to the open meet database (closed when none is open).
    db::Database& MeetDatabase() { return m_meetDatabase; }
    void setMeetDatabase(db::Database database);

    // What the database layer did, after an open, with a file it found beside the meet or a side
    // database (a journal kept aside, say), in words for the user: kept as the statement that met
    // it runs, to be said once, when the command is over. Each database the session holds is
    // heard so (`hearFindings`); takeFileNotices() hands over what waits and forgets it.
    void hearFindings(db::Database& database);
    QStringList takeFileNotices() { return std::exchange(m_fileNotices, {}); }
    bool hasFileNotices() const { return !m_fileNotices.isEmpty(); }

    // Full path of the meet database file; empty when no meet is open.
    QString MeetDatabasePath() const { return m_meetDatabasePath; }
    // The folder and the name (shown in the repair advice) always go with the path.
    void setMeetDatabasePath(const QString& path);
    // Its folder (no trailing separator) and its file name without the four-character extension.
    QString MeetDatabaseFolder() const { return m_meetDatabaseFolder; }
    void setMeetDatabaseFolder(const QString& folder) { m_meetDatabaseFolder = folder; }
    QString MeetDatabaseName() const { return m_meetDatabaseName; }
    void setMeetDatabaseName(const QString& name) { m_meetDatabaseName = name; }
    // Sets the path and derives the folder and the name from it.
    void setMeetDatabaseFile(const QString& path);
    void clearMeetDatabaseNames();

    // True while a just-created Meet row has not been through the meet set-up screens.
    bool NewMeetCreated() const { return m_newMeetCreated; }
    void setNewMeetCreated(bool value) { m_newMeetCreated = value; }

    // Several users work on one meet database (log-in, event locks).
    bool MultiUserMode() const { return m_multiUserMode; }
    void setMultiUserMode(bool value) { m_multiUserMode = value; }

    // The meet database was opened shared rather than exclusively.
    bool OpenedShared() const { return m_openedShared; }
    void setOpenedShared(bool value) { m_openedShared = value; }

    // --- side databases ---
    Workspace& DefaultWorkspace() { return m_defaultWorkspace; }
    db::Database& ReportDatabase() { return m_reportDatabase; }
    db::Database& SystemDatabase() { return m_systemDatabase; }
    db::Database& TranslationDatabase() { return m_translationDatabase; }
    // The first rows of the translation tables mainlang and mainlangphrase while they are open.
    std::optional<db::Row>& MainLanguageLabels() { return m_mainLanguageLabels; }
    std::optional<db::Row>& MainLanguagePhrases() { return m_mainLanguagePhrases; }

    // --- database passwords ---
    // Settings: the password a meet file carries while it is shared, and a second one with
    // which a file may be protected. Given at start-up; the program holds no built-in value.
    QString MainDatabasePassword() const { return m_mainDatabasePassword; }
    QString SecondDatabasePassword() const { return m_secondDatabasePassword; }
    void setDatabasePasswords(const QString& main, const QString& second);
    bool SecondPasswordInUse() const { return m_secondPasswordInUse; }
    void setSecondPasswordInUse(bool value) { m_secondPasswordInUse = value; }
    // The password the meet was opened with by one of the password attempts; empty otherwise.
    QString PasswordInUse() const { return m_passwordInUse; }
    void setPasswordInUse(const QString& value) { m_passwordInUse = value; }
    // Set by the repair: the next open gives the file the second password again.
    bool ReapplySecondPassword() const { return m_reapplySecondPassword; }
    void setReapplySecondPassword(bool value) { m_reapplySecondPassword = value; }

    // --- meet settings and what is loaded with them ---
    // The one record of the meet's settings (the age list included), which the common helpers
    // and the reports read too.
    // The settings, labels, event names, divisions and system formats as the common helpers
    // and the reports read them.
    SessionMeetServices& services() { return m_services; }
    const SessionMeetServices& services() const { return m_services; }

    common::MeetSettingsRecord& MeetSettings() { return m_meetSettings; }
    const common::MeetSettingsRecord& MeetSettings() const { return m_meetSettings; }
    common::GridArray& AssociationList() { return m_associationList; }
    common::GridArray& DivisionCache() { return m_divisionCache; }
    common::GridArray& RegionCache() { return m_regionCache; }
    const common::GridArray& DivisionCache() const { return m_divisionCache; }
    const common::GridArray& RegionCache() const { return m_regionCache; }
    ReloadFlags& Reload() { return m_reload; }
    // Indexes 1 to 35 of "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789"; index 0 unused.
    std::array<QString, 36>& EventNameTable() { return m_eventNameTable; }
    std::array<QString, 36>& EventStandardNameTable() { return m_eventStandardNameTable; }
    const std::array<QString, 36>& EventNameTable() const { return m_eventNameTable; }

    // --- reload flags of the run screen's scoring tables ---
    // Raised by the set-up screens that change what the run screen's points-by-place table or
    // scoring tags are built from; the run screen reloads the table on its next activation and
    // lowers the flag.

    // --- the logged-in user ---
    int LoggedInUserRow() const { return m_loggedInUserRow; }
    void setLoggedInUserRow(int row) { m_loggedInUserRow = row; }
    QString LoggedInUserName() const { return m_loggedInUserName; }
    void setLoggedInUserName(const QString& name) { m_loggedInUserName = name; }
    database::UserClass UserClass() const { return m_userClass; }
    void setUserClass(database::UserClass value) { m_userClass = value; }
    QString ComputerName() const { return m_computerName; }
    void setComputerName(const QString& name) { m_computerName = name; }
    // The event locks this open took, and its presence among the meet's users.
    EventLockHolding& EventLocks() { return m_eventLocks; }

    // --- the main window, through hooks ---
    QString MainTitle() const { return m_mainTitle; }
    void setMainTitle(const QString& title);
    QString TeamMenuCaption() const { return m_teamMenuCaption; }
    void setTeamMenuCaption(const QString& caption);
    SessionHooks& hooks() { return m_hooks; }
    void processEvents() const;
    void endProgram() const;

    // The main window's progress panel; without a handler progress is not shown.
    void setProgressHandler(ProgressHandler handler) { m_progressHandler = std::move(handler); }
    void showProgress(const ProgressPanel& panel) const;

    // The engine error behind the last failed step of the open chain or of a creation,
    // for the opener's message (number 0 when there was none).
    int lastErrorNumber() const { return m_lastErrorNumber; }
    QString lastErrorDescription() const { return m_lastErrorDescription; }
    void setLastError(const errors::Error& error);
    void clearLastError();

    // Tables that the completion had to create during the current open, so later steps know
    // they started empty rather than lost their rows.
    QStringList recreatedTables() const { return m_recreatedTables; }
    void setRecreatedTables(const QStringList& tables) { m_recreatedTables = tables; }
    bool wasRecreated(const QString& table) const;

private:
    ui::Prompt& m_prompt;
    db::Database m_meetDatabase;
    QString m_meetDatabasePath;
    QString m_meetDatabaseFolder;
    QString m_meetDatabaseName;
    bool m_newMeetCreated = false;
    bool m_multiUserMode = false;
    bool m_openedShared = false;


    Workspace m_defaultWorkspace;
    db::Database m_reportDatabase;
    db::Database m_systemDatabase;
    db::Database m_translationDatabase;
    std::optional<db::Row> m_mainLanguageLabels;
    std::optional<db::Row> m_mainLanguagePhrases;

    QString m_mainDatabasePassword;
    QString m_secondDatabasePassword;
    bool m_secondPasswordInUse = false;
    QString m_passwordInUse;
    bool m_reapplySecondPassword = false;

    common::MeetSettingsRecord m_meetSettings;
    common::GridArray m_associationList;
    common::GridArray m_divisionCache;
    common::GridArray m_regionCache;
    ReloadFlags m_reload;
    std::array<QString, 36> m_eventNameTable;
    std::array<QString, 36> m_eventStandardNameTable;

    // Until someone logs in (single-user use), the administrator works.
    int m_loggedInUserRow = 0;
    QString m_loggedInUserName = QStringLiteral("Administrative");
    database::UserClass m_userClass = database::UserClass::Admin;
    QString m_computerName;
    EventLockHolding m_eventLocks;

    QString m_mainTitle;
    QString m_teamMenuCaption;
    SessionHooks m_hooks;
    ProgressHandler m_progressHandler;
    int m_lastErrorNumber = 0;
    QString m_lastErrorDescription;
    QStringList m_recreatedTables;
    QStringList m_fileNotices;
    SessionMeetServices m_services{*this};
};

// Shows a caption on the progress panel for its lifetime and hides the panel at its end,
// whichever way the step ends.
class ProgressScope {
public:
    ProgressScope(const MeetSession& session, const QString& caption, int width, int height);
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

    void setCaption(const QString& caption);

private:
    const MeetSession& m_session;
    ProgressPanel m_panel;
};

} // namespace velmora::database
