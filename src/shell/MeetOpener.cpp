#include "shell/MeetOpener.h"

#include "database/MeetSession.h"
#include "database/session/MeetConnection.h"
#include "database/schema/MeetDatabaseCheck.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "database/schema/MeetDatabaseUpgrade.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/net/FtpUpload.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/Prompt.h"
#include "shell/ShellState.h"
#include "shell/UserRights.h"
#include "platform/errors/WriteRefusal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <exception>
#include <functional>
#include <optional>

namespace velmora::shell {

namespace {

void say(ui::Prompt& prompt, const QString& text)
{
    prompt.message(text, ProgramMessageTitle());
}

void forgetMeet(database::MeetSession& session)
{
    session.setMeetDatabasePath(QString());
}

// Drops the meet connection and shows no meet.
void showNoMeet(ShellWindow& window)
{
    database::MeetSession& session = window.session();
    session.MeetDatabase().close();
    forgetMeet(session);
    window.setCaption(noMeetCaption(window.state()));
}

void rememberDialogPath(ShellState& state, const QString& path)
{
    const QFileInfo info(path);
    state.OpenDialogFileName = info.fileName();
    state.OpenDialogFolder = info.absolutePath();
}

// What a refused write met while a meet is opened is said to have stopped.
const QString OpeningTheMeet = QStringLiteral("Opening the meet");

// The report of a failed open chain. A failure the failing step has reported already arrives
// with no number and no text; it gets no second message.
void reportOpenFailure(const database::MeetSession& session, int number, const QString& description, bool exclusive)
{
    if (number == 0 && description.isEmpty())
        return;
    const QString path = session.MeetDatabasePath();
    if (number == database::ProgramFolderInUse)
        say(session.prompt(), description);
    else if (number == db::err::OpenedExclusivelyElsewhere && exclusive)
        say(session.prompt(), path + QStringLiteral(" Database cannot be opened exclusively because it is already opened by another user."));
    else if (number == db::err::CannotOpenFile)
        say(session.prompt(), QStringLiteral("Error: ") + errors::failureOfCommand(OpeningTheMeet, description)
                                  + QStringLiteral("\r\rThe database may be set to Read-Only."));
    else
        say(session.prompt(), QStringLiteral("Error: ") + errors::failureOfCommand(OpeningTheMeet, description));
}

// The report of a failed open from the File menu (recent list, Open / New).
void reportMenuOpenFailure(const database::MeetSession& session, int number, const QString& description, bool exclusive)
{
    if (number == 0 && description.isEmpty())
        return;
    const QString path = session.MeetDatabasePath();
    if (number == database::ProgramFolderInUse)
        say(session.prompt(), description);
    else if (number == db::err::FileInUse)
        say(session.prompt(), path + QStringLiteral(" Database already opened exclusively by another user."));
    else if (number == db::err::OpenedExclusivelyElsewhere && exclusive)
        say(session.prompt(), path + QStringLiteral(" Database cannot be opened exclusively because it is already opened by another user."));
    else
        say(session.prompt(), QStringLiteral("Error opening selected file ! ") + description);
}

// Marks the open chain as running for as long as it lasts (the chain nests): it shows dialogs
// and lets window events run, and the command dispatcher holds every command meanwhile.
class OpeningMeet {
public:
    explicit OpeningMeet(ShellState& state)
        : m_state(state), m_outer(state.MeetOpening)
    {
        m_state.MeetOpening = true;
    }
    ~OpeningMeet() { m_state.MeetOpening = m_outer; }
    OpeningMeet(const OpeningMeet&) = delete;
    OpeningMeet& operator=(const OpeningMeet&) = delete;

private:
    ShellState& m_state;
    bool m_outer;
};

// A file that opens and lacks the meet's marker is no meet; so is a file no database can be read
// from that has no user file beside it (a damaged meet used here before has one, and the open
// chain offers its repair). A meet the engine cannot open is said to be damaged, with the
// repair, as an open of it says it. A file held by another user or locked by a password the
// program does not know is left to the open chain, which says what is wrong.
enum class Judged { Open, NotMeet, Damaged };

Judged judgedBeforeLogIn(const database::MeetSession& s, const QString& path)
{
    db::Error refusal(0, QString());
    switch (JudgeMeetFile(path, {s.MainDatabasePassword(), s.SecondDatabasePassword()}, &refusal)) {
    case MeetFileKind::OtherDatabase:
        return Judged::NotMeet;
    case MeetFileKind::NoDatabase:
        return QFileInfo::exists(userFilePath(path)) ? Judged::Open : Judged::NotMeet;
    case MeetFileKind::DamagedMeet:
        database::ReportOpenFailure(s, refusal);
        return Judged::Damaged;
    case MeetFileKind::Meet:
    case MeetFileKind::Undecided:
        break;
    }
    return Judged::Open;
}

struct LogInStep {
    bool declined = false;
    bool notMeet = false; // declined because the file is no meet: nothing was made beside it
    bool byTheUser = false; // declined in the log-in dialog
    bool exclusive = true;
    QString databasePath;
    QString computerName;
    int badUser = -1; // a log-on of this computer never logged off, cleared once the meet is open
    // The user the log-in claimed in the user file: withdrawn with the step unless the meet opens.
    std::shared_ptr<database::LogOnClaim> claim;
};

// Reads (or creates) the user file, shows the log-in dialog and takes its answers.
LogInStep runLogInStep(ShellWindow& window, const QString& databasePath)
{
    database::MeetSession& session = window.session();
    ShellState& state = window.state();
    LogInStep step;
    // Nobody logs on to a meet that cannot be opened: nothing is made beside it either.
    switch (judgedBeforeLogIn(session, databasePath)) {
    case Judged::NotMeet:
        step.notMeet = true;
        [[fallthrough]];
    case Judged::Damaged:
        step.declined = true;
        return step;
    case Judged::Open:
        break;
    }
    step.databasePath = databasePath;
    step.computerName = state.ThisComputerName;
    UserTable users;
    try {
        users = window.services().EnsurePasswordFile(databasePath);
    } catch (const errors::Error& e) {
        // Nobody can log on without the user file: the meet is not opened.
        say(window.session().prompt(), QStringLiteral("Error opening selected file ! ") + e.text());
        step.declined = true;
        return step;
    }
    const LogInAnswer answer = window.runLogIn(databasePath, users);
    if (answer.method == OpenMethod::DoNotOpen) {
        step.declined = true;
        step.byTheUser = true;
        return step;
    }
    if (answer.method == OpenMethod::MultiUser) {
        step.exclusive = false;
        session.setMultiUserMode(true);
    }
    setCurrentUser(session, answer.userName, answer.userRow);
    step.claim = answer.claim;
    step.badUser = answer.badUser;
    return step;
}

// Whether the open meet is to be left as it is: its connection met a damaged page, which has
// been said; nothing more is written into it, its locks included (its repair frees them).
bool meetFoundDamaged(database::MeetSession& session)
{
    return session.MeetDatabase().damage().has_value();
}

// Frees the locks this user holds in the open meet, the rounds its screens kept included, unless
// the meet was found damaged.
void freeHeldRounds(database::MeetSession& session, SessionServices& services)
{
    if (!session.MeetDatabasePath().isEmpty() && session.MeetDatabase().isOpen() && !meetFoundDamaged(session))
        services.ClearEventLocks();
}

// The same around a command that closes the meet to open it again, and once it is open again: a
// write the disk refuses is not said here (the command says once what it did), and the locks it
// keeps are freed by the next lock this user takes.
void freeHeldRoundsUntold(database::MeetSession& session, SessionServices& services)
{
    if (!session.MeetDatabasePath().isEmpty() && session.MeetDatabase().isOpen() && !meetFoundDamaged(session))
        services.ClearEventLocksUntold();
}

// Leaves the open meet: this user logged off and the locks this user holds released.
void leaveCurrentMeet(database::MeetSession& session, SessionServices& services)
{
    services.LogOffUser();
    freeHeldRounds(session, services);
}

// Closes the open meet before another is opened: shared, with the side databases, which are
// opened again; exclusive, the meet connection only.
void closeForAnotherMeet(ShellWindow& window)
{
    database::MeetSession& session = window.session();
    if (session.MultiUserMode()) {
        window.services().CloseMeetDatabase();
        window.processEvents();
        window.services().OpenSideDatabases();
    }
    session.MeetDatabase().close();
}

// A start that found the program folder's databases held by another copy of the program left
// them closed: they are opened before a meet is, and no meet is opened while that copy holds them.
bool programFolderHeldElsewhere(ShellWindow& window)
{
    database::MeetSession& session = window.session();
    // While the start runs, it opens them itself.
    if (window.state().StartupPending || session.ReportDatabase().isOpen()
        || !QFileInfo::exists(database::reportDatabaseFile()))
        return false;
    try {
        window.services().OpenSideDatabases();
    } catch (const db::Error& e) {
        if (e.number() != database::ProgramFolderInUse)
            return false; // the open chain meets it again and says what is wrong
        say(session.prompt(), e.description());
        return true;
    }
    return false;
}

// The meet is open: the user the log-in claimed stays logged on, a log-on of this computer left
// behind is cleared, and the locks this user left are freed.
void recordLogOn(SessionServices& services, const LogInStep& step)
{
    if (step.claim)
        step.claim->keep();
    if (step.badUser >= 0 && step.badUser < UserRows)
        services.ClearLeftLogOn(step.databasePath, step.badUser, step.computerName);
    services.ClearEventLocks();
}

} // namespace

QString notMeetText(const QString& path)
{
    return path + QStringLiteral(" is not a Velmora Database !");
}

MeetFileKind JudgeMeetFile(const QString& path, const QStringList& passwords, db::Error* damage)
{
    QStringList tried{QString()};
    tried += passwords;
    for (const QString& password : tried) {
        try {
            db::Database file = db::Database::open(path, db::OpenMode::ReadOnly, password);
            return database::IsMeetDatabase(file) ? MeetFileKind::Meet : MeetFileKind::OtherDatabase;
        } catch (const db::Error& e) {
            if (e.number() == db::err::NotValidPassword)
                continue;
            if (e.number() != db::err::UnrecognizedDatabase)
                return MeetFileKind::Undecided;
            try {
                // Cut short where its schema lay, a file tells no more what it was: it is a
                // database of the engine that lost its end, which may have been a meet.
                bool cutShort = false;
                if (!database::IsMeetDatabase(db::Database::fieldsOnPages(path, &cutShort)) && !cutShort)
                    return MeetFileKind::NoDatabase;
            } catch (const db::Error&) {
                return MeetFileKind::Undecided;
            }
            if (damage)
                *damage = e;
            return MeetFileKind::DamagedMeet;
        }
    }
    return MeetFileKind::Undecided;
}

bool meetIsOpen(const database::MeetSession& session)
{
    return !session.MeetDatabasePath().trimmed().isEmpty();
}

OpenResult OpenAndCheckDatabase(ShellWindow& window, bool exclusive)
{
    database::MeetSession& session = window.session();
    ui::Hourglass hourglass;
    // A meet made for this open shows its set-up screens after it or never: not after the next
    // meet's open, once this one has failed.
    const auto madeForThisOpen = qScopeGuard([&session] { session.setNewMeetCreated(false); });
    try {
        if (!database::IsMeetDatabase(session))
            return OpenResult::NotMeetDatabase;
        if (database::CheckMeetTables(session) && database::UpgradeMeetDatabase(session)) {
            window.services().LoadMeetSettings(false);
            window.setCaption(meetCaption(window.state(), session.MeetDatabasePath()));
            if (session.NewMeetCreated()) {
                window.state().SkipNextActivate = true;
                window.hideWaitMessage();
                window.showNewMeetScreens();
                session.setNewMeetCreated(false);
            }
            return OpenResult::Opened;
        }
        reportOpenFailure(session, session.lastErrorNumber(), session.lastErrorDescription(), exclusive);
    } catch (const db::Error& e) {
        reportOpenFailure(session, e.number(), e.description(), exclusive);
    }
    return OpenResult::FailedReported;
}

bool CheckAndReadDatabase(database::MeetSession& session, SessionServices& services)
{
    if (!database::CheckMeetTables(session) || !database::UpgradeMeetDatabase(session))
        return false;
    services.LoadMeetSettings(false);
    return true;
}

OpenResult OpenLastDatabase(ShellWindow& window)
{
    database::MeetSession& session = window.session();
    const OpeningMeet opening(window.state());
    ShellState& state = window.state();
    state.OpenDialogFileName.clear();
    const QStringList recent = window.services().UpdateRecentDatabaseList();
    window.setRecentDatabases(recent);

    OpenResult result = OpenResult::FailedReported;
    QString path;
    if (!recent.isEmpty() && QFileInfo(recent.first()).isFile()) {
        path = recent.first();
        rememberDialogPath(window.state(), path);
        result = OpenResult::Opened;
    }
    window.setCaption(noMeetCaption(window.state()));
    if (result != OpenResult::Opened)
        return result;

    session.setMeetDatabasePath(path);
    session.MeetDatabase().close();
    session.setMultiUserMode(false);
    state.SkipNextActivate = true;
    const LogInStep step = runLogInStep(window, path);
    if (step.notMeet)
        return OpenResult::NotMeetDatabase;
    if (step.declined) {
        window.processEvents();
        return OpenResult::FailedReported;
    }
    try {
        if (!window.services().OpenMeetDatabaseFile(step.exclusive))
            return OpenResult::FailedReported;
        if (!database::IsMeetDatabase(session))
            return OpenResult::NotMeetDatabase;
        if (!CheckAndReadDatabase(session, window.services())) {
            reportOpenFailure(session, session.lastErrorNumber(), session.lastErrorDescription(), step.exclusive);
            return OpenResult::FailedReported;
        }
        recordLogOn(window.services(), step);
        window.setCaption(meetCaption(window.state(), path));
        return OpenResult::Opened;
    } catch (const db::Error& e) {
        reportOpenFailure(session, e.number(), e.description(), step.exclusive);
        return OpenResult::FailedReported;
    }
}

void OpenRecentDatabase(ShellWindow& window, const QString& path)
{
    database::MeetSession& session = window.session();
    ShellState& state = window.state();
    if (state.ImportExportBusy || programFolderHeldElsewhere(window))
        return;
    const OpeningMeet opening(window.state());
    if (!QFileInfo(path).isFile()) {
        // The meet that is open stays open and shown; only the list forgets the lost file.
        say(window.session().prompt(), path + QStringLiteral(" cannot be found !"));
        window.setRecentDatabases(window.services().UpdateRecentDatabaseList());
        window.setMenuState();
        return;
    }
    rememberDialogPath(window.state(), path);
    window.setRecentDatabases(window.services().UpdateRecentDatabaseList(path));
    window.closeOtherForms(false);
    leaveCurrentMeet(session, window.services());
    closeForAnotherMeet(window);

    session.setMeetDatabasePath(path);
    session.setMultiUserMode(false);
    const LogInStep step = runLogInStep(window, path);
    if (step.notMeet)
        say(window.session().prompt(), notMeetText(path));
    if (step.declined) {
        showNoMeet(window);
        window.setMenuState();
        return;
    }
    try {
        if (!window.services().OpenMeetDatabaseFile(step.exclusive)) {
            showNoMeet(window);
        } else {
            switch (OpenAndCheckDatabase(window, step.exclusive)) {
            case OpenResult::Opened:
                recordLogOn(window.services(), step);
                break;
            case OpenResult::NotMeetDatabase:
                session.MeetDatabase().close();
                window.setCaption(noMeetCaption(window.state()));
                say(window.session().prompt(), notMeetText(path));
                forgetMeet(session);
                break;
            case OpenResult::FailedReported:
                showNoMeet(window);
                break;
            }
        }
    } catch (const db::Error& e) {
        window.setCaption(noMeetCaption(window.state()));
        reportMenuOpenFailure(session, e.number(), e.description(), step.exclusive);
        showNoMeet(window);
    }
    window.setMenuState();
}

namespace {

// Save As of a meet not at its name (its folder out of reach for a while, the file moved): said
// once, in the command's words, and nothing closed. True when so refused.
bool refusedWhileAway(ShellWindow& window)
{
    const std::optional<db::Error> away = window.session().MeetDatabase().awayFromItsName();
    if (away)
        say(window.session().prompt(), QStringLiteral("Save As failed: ") + away->description());
    return away.has_value();
}

} // namespace

void OpenNewOrSaveAsDatabase(ShellWindow& window, bool saveAs)
{
    database::MeetSession& session = window.session();
    ShellState& state = window.state();
    if (state.ImportExportBusy || programFolderHeldElsewhere(window))
        return;
    const OpeningMeet opening(window.state());
    if (state.OpenDialogFileName.isEmpty())
        state.OpenDialogFileName = QStringLiteral("MyFirstTrackMeet");

    QString chosen;
    for (;;) {
        const QString title = saveAs
            ? QStringLiteral("Save current database '") + state.OpenDialogFileName + QStringLiteral("' As")
            : QStringLiteral("Open Existing Database or Create New Database");
        chosen = window.chooseMeetFile(title, state.OpenDialogFolder, state.OpenDialogFileName,
                                       saveAs ? MeetFileChoice::SaveAs : MeetFileChoice::OpenOrNew);
        if (chosen.isEmpty()) {
            window.setMenuState();
            return;
        }
        if (chosen.right(3).toUpper() != QLatin1String("MDB")) {
            say(window.session().prompt(), QStringLiteral("Cannot Open ") + chosen + QStringLiteral(", Invalid File Extension"));
            return;
        }
        if (saveAs && QFileInfo::exists(chosen)) {
            say(window.session().prompt(), QStringLiteral("Cannot 'Save As' to a database name that already exists !\r\r"
                               "There is no need to 'Save' the current database because as you add or edit data, "
                               "it is automatically saved.\r\r"
                               "Use 'Save As' when you want to make an additional copy of the current database, "
                               "but with a different database name."));
            continue;
        }
        // Nothing is made in a folder that is not there: the official chooses again, and the meet
        // that is open stays open.
        if (const QString folder = QFileInfo(chosen).absolutePath(); !QFileInfo(folder).isDir()) {
            say(window.session().prompt(),
                QStringLiteral("The folder ") + QDir::toNativeSeparators(folder) + QStringLiteral(" does not exist."));
            continue;
        }
        break;
    }

    const QString source = session.MeetDatabasePath();
    if (saveAs) {
        // A meet that went out of reach while the name was chosen is let go of no more than one
        // that was before (see SaveAsCommand).
        if (refusedWhileAway(window))
            return;
        // The locks this user holds go with the meet's close, and the screens that hold them
        // first, for a copy that fails opens the meet again; the log-on only once the copy is
        // made, for a copy that fails leaves the meet open as it was.
        window.closeOtherForms(false);
        freeHeldRoundsUntold(session, window.services());
        window.services().CloseMeetDatabase();
        session.MeetDatabase().close();
        // Other computers may be writing to a shared meet: the copy is a checked snapshot of
        // one committed state, never a copy of the live file.
        std::optional<db::Error> failure;
        try {
            db::Database::snapshot(source, chosen);
        } catch (const db::Error& e) {
            failure = e;
        }
        if (failure) {
            // A meet the copy found damaged is not opened again (its open would say the same);
            // any other stays open as it was.
            const bool damaged = failure->number() == db::err::UnrecognizedDatabase;
            say(window.session().prompt(), QStringLiteral("Save As failed: ") + failure->description()
                                               + (damaged ? QString()
                                                          : QStringLiteral("\r") + source
                                                                + QStringLiteral(" is unchanged.")));
            if (damaged) {
                window.services().OpenSideDatabases();
                showNoMeet(window);
                window.setMenuState();
                return;
            }
            // A reopening the disk refuses too is said after the command's words, not held back
            // behind them.
            const bool heldBack = window.session().prompt().holdsBackMessages();
            ReopenCurrentMeet(window);
            if (heldBack && !meetIsOpen(session))
                SayNotOpened(window.session().prompt(), source, true);
            return;
        }
        window.services().LogOffUser();
    } else {
        // A new meet is made before the open one is left: a meet that cannot be made leaves it
        // open as it was.
        if (!QFileInfo::exists(chosen)) {
            window.showWaitMessage(QStringLiteral("Creating Database..."), 3405);
            if (database::CreateMeetDatabase(session, chosen) != 1) {
                window.hideWaitMessage();
                window.setMenuState();
                return;
            }
        }
        leaveCurrentMeet(session, window.services());
        closeForAnotherMeet(window);
    }
    // Made here, it is this open's to show, whatever stops the open before it.
    const auto madeForThisOpen = qScopeGuard([&session] { session.setNewMeetCreated(false); });

    session.setMeetDatabasePath(chosen);
    rememberDialogPath(window.state(), chosen);
    window.setRecentDatabases(window.services().UpdateRecentDatabaseList(chosen));
    window.closeOtherForms(true);

    session.setMultiUserMode(false);
    LogInStep step;
    // The copy made, what its open meets is held back behind a refusal of the disk said before
    // (the log-off's): a copy left closed is said after it, as a thing of its own.
    const bool heldBack = saveAs && window.session().prompt().holdsBackMessages();
    const auto saidIfLeftClosed = qScopeGuard([&] {
        if (heldBack && !step.byTheUser && !meetIsOpen(session))
            SayNotOpened(window.session().prompt(), chosen, false);
    });
    try {
        // The close before the copy let the program folder's databases go too.
        if (saveAs)
            window.services().OpenSideDatabases();
        step = runLogInStep(window, chosen);
        if (step.notMeet)
            say(window.session().prompt(), notMeetText(chosen));
        if (step.declined) {
            window.hideWaitMessage();
            showNoMeet(window);
            window.setMenuState();
            return;
        }
        if (!window.services().OpenMeetDatabaseFile(step.exclusive)) {
            window.hideWaitMessage();
            showNoMeet(window);
            window.setMenuState();
            return;
        }
        const OpenResult result = OpenAndCheckDatabase(window, step.exclusive);
        window.hideWaitMessage();
        if (result == OpenResult::Opened) {
            if (saveAs) {
                // A copy is a new meet as far as the online-entry service is concerned.
                session.MeetDatabase().execute(
                    QStringLiteral("UPDATE meet SET DA_meethandle = 0, DA_unpubmeethandle = 0, DA_meetsport = ' '"));
                // The settings in memory were read before: they follow the row.
                common::MeetSettingsRecord& settings = session.MeetSettings();
                settings.DA_meethandle = 0;
                settings.DA_unpubmeethandle = 0;
                settings.DA_meetsport = QStringLiteral(" ");
                // A lock the meet's disk kept at the close came with the copy: the copy is nobody's
                // but this user's, who is logged on to it.
                freeHeldRoundsUntold(session, window.services());
                if (step.claim)
                    step.claim->keep();
            } else {
                recordLogOn(window.services(), step);
            }
        } else if (result == OpenResult::NotMeetDatabase) {
            session.MeetDatabase().close();
            window.setCaption(noMeetCaption(window.state()));
            say(window.session().prompt(), notMeetText(chosen));
            forgetMeet(session);
        } else {
            showNoMeet(window);
        }
    } catch (const db::Error& e) {
        window.hideWaitMessage();
        window.setCaption(noMeetCaption(window.state()));
        reportMenuOpenFailure(session, e.number(), e.description(), step.exclusive);
        showNoMeet(window);
    }
    window.setMenuState();
}

bool CloseMeetToOpenAgain(ShellWindow& window)
{
    database::MeetSession& session = window.session();
    freeHeldRoundsUntold(session, window.services());
    if (!window.services().CloseMeetDatabase())
        return false;
    session.MeetDatabase().close();
    return true;
}

void ReopenCurrentMeet(ShellWindow& window)
{
    database::MeetSession& session = window.session();
    const OpeningMeet opening(window.state());
    const bool exclusive = !session.MultiUserMode();
    try {
        window.services().OpenSideDatabases();
        if (!window.services().OpenMeetDatabaseFile(exclusive)) {
            showNoMeet(window);
        } else {
            const OpenResult result = OpenAndCheckDatabase(window, exclusive);
            if (result == OpenResult::Opened) {
                freeHeldRoundsUntold(session, window.services());
            } else if (result == OpenResult::NotMeetDatabase) {
                session.MeetDatabase().close();
                window.setCaption(noMeetCaption(window.state()));
                say(window.session().prompt(), notMeetText(session.MeetDatabasePath()));
                forgetMeet(session);
            } else if (result == OpenResult::FailedReported) {
                showNoMeet(window);
            }
        }
    } catch (const db::Error& e) {
        window.setCaption(noMeetCaption(window.state()));
        reportMenuOpenFailure(session, e.number(), e.description(), exclusive);
        showNoMeet(window);
    }
    window.setMenuState();
}

void SayNotOpened(ui::Prompt& prompt, const QString& path, bool again)
{
    prompt.userActs();
    prompt.message(QStringLiteral("Problem opening database: ") + QDir::toNativeSeparators(path)
                       + (again ? QStringLiteral(" could not be opened again.") : QStringLiteral(" could not be opened."))
                       + QStringLiteral(" Once its disk can be read, open it from the File menu."),
                   QString(), ui::Icon::Error);
}

void SaveAsCommand(ShellWindow& window)
{
    database::MeetSession& session = window.session();
    if (!meetIsOpen(session)) {
        say(window.session().prompt(), QStringLiteral("A database must be open to use the Save As command."));
        return;
    }
    if (session.MultiUserMode()) {
        say(window.session().prompt(), QStringLiteral("The current database must be open in Single-User mode to use the Save As command."));
        return;
    }
    // A meet that could not be opened again is not let go of: its folder out of reach for a while
    // is said before a name is asked for, and the meet stays open as it was.
    if (refusedWhileAway(window))
        return;
    OpenNewOrSaveAsDatabase(window, true);
}

void SwitchUserMode(ShellWindow& window)
{
    database::MeetSession& session = window.session();
    ShellState& state = window.state();
    if (state.ImportExportBusy)
        return;
    if (!meetIsOpen(session)) {
        say(window.session().prompt(), QStringLiteral("No database open."));
        return;
    }
    const bool multi = session.MultiUserMode();
    const OpeningMeet opening(window.state());
    if (!multi) {
        if (window.session().prompt().yesNo(QStringLiteral("Open current database in shared Multi-User mode ?"),
                                        ProgramMessageTitle()) != ui::Answer::Yes)
            return;
    } else {
        const QString userFile = userFilePath(session.MeetDatabasePath());
        const UserTable users = QFileInfo::exists(userFile) ? window.services().LoadPasswordFile(userFile)
                                                            : window.services().SaveDefaultPasswordFile(userFile);
        const int count = countLoggedOn(users);
        if (count == 2) {
            say(window.session().prompt(), QStringLiteral("Cannot open in Single-User mode because there is one other user logged on !"));
            return;
        }
        if (count > 2) {
            say(window.session().prompt(), QStringLiteral("Cannot open in Single User mode because there are ") + QString::number(count - 1)
                + QStringLiteral(" other users logged on !"));
            return;
        }
        if (window.session().prompt().yesNo(QStringLiteral("Open current database in Single-User mode ?"),
                                        ProgramMessageTitle()) != ui::Answer::Yes)
            return;
    }

    window.closeOtherForms(false);
    if (!CloseMeetToOpenAgain(window))
        return;
    session.setMultiUserMode(!multi);
    try {
        window.services().OpenSideDatabases();
        if (!window.services().OpenMeetDatabaseFile(multi)) {
            showNoMeet(window);
        } else {
            const OpenResult result = OpenAndCheckDatabase(window, multi);
            if (result == OpenResult::Opened) {
                freeHeldRoundsUntold(session, window.services());
            } else if (result == OpenResult::NotMeetDatabase) {
                session.MeetDatabase().close();
                window.setCaption(noMeetCaption(window.state()));
                say(window.session().prompt(), QStringLiteral("%1 is not a Velmora Database !").arg(session.MeetDatabasePath()));
                forgetMeet(session);
            } else if (result == OpenResult::FailedReported) {
                showNoMeet(window);
            }
        }
    } catch (const db::Error& e) {
        window.setCaption(noMeetCaption(window.state()));
        reportMenuOpenFailure(session, e.number(), e.description(), multi);
        showNoMeet(window);
    }
    window.setMenuState();
}

bool NetworkAdminShowsAdminDialog(const database::MeetSession& session, bool* refused)
{
    *refused = false;
    if (!meetIsOpen(session)) {
        say(session.prompt(), QStringLiteral("No database open."));
        *refused = true;
        return false;
    }
    return session.UserClass() == UserClass::Admin;
}

void RunExitSteps(database::MeetSession& session, SessionServices& services, net::FtpService& ftp)
{
    // Each step says its own problems; the program is left whatever one of them meets.
    const auto step = [&session](const std::function<void()>& run) { runGuarded(session.prompt(), run); };
    const bool open = meetIsOpen(session) && session.MeetDatabase().isOpen();
    if (open && !meetFoundDamaged(session))
        step([&] { services.ClearEventLocks(); });
    step([&] { services.SaveSystemSettings(); });
    step([&] { services.LogOffUser(); });
    step([&] { ftp.closeSite(); });
    if (open)
        step([&] { services.CloseMeetDatabaseFile(); });
    // The side databases close here too, so nothing is left open when the program's static
    // objects go.
    database::MeetSession& s = session;
    s.MainLanguageLabels().reset();
    s.MainLanguagePhrases().reset();
    s.TranslationDatabase().close();
    s.ReportDatabase().close();
    s.SystemDatabase().close();
    s.MeetDatabase().close();
}

} // namespace velmora::shell
