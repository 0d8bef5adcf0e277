/*
 * Drives the main window through start-up, opening, creating, copying, switching mode and leaving,
 * and checks the title, menus, prompts, session and files that result. Form_Activate runs the
 * start-up work, so the tests call it before they use the menus. The log-in dialog is modal and
 * blocks the command that shows it; its answers, like those to the prompts, are therefore queued
 * beforehand. Two text files carry state between steps: the recent list in the program folder and
 * a user file beside each meet, with three lines to a user.
 */
#include "ShellTestSupport.h"

#include "database/MeetSession.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "database/session/MeetConnection.h"
#include "platform/db/Database.h"
#include "platform/db/DbTypes.h"
#include "platform/files/TextFile.h"
#include "platform/net/FtpUpload.h"
#include "shell/CommandRegistry.h"
#include "shell/SessionServices.h"
#include "shell/ShellState.h"
#include "shell/screens/frmLogIn.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QInputMethodEvent>
#include <QPointer>
#include <QScreen>
#include <QFile>
#include <QLineEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include <sqlite3.h>

namespace velmora::test {
namespace {

using shell::ShellState;

// Adds short readers for window and session state to the shared shell fixture. They go through
// context and window at the moment of the call, so they still work after a test has replaced both
// objects.
class MainWindowTest : public ShellTest {
protected:
    ShellState& state() { return context->shellState(); }
    QString prefix() { return state().TitlePrefix; }
    // The index must belong to a label that exists, since the label found is used at once. In
    // these tests 4 is the open mode and 5 the user name.
    QString label(int i) const
    {
        return window->findChild<QLabel*>(QStringLiteral("lblZorv_%1").arg(i))->text();
    }
    bool enabled(const char* name) const
    {
        return window->menuAction(QString::fromLatin1(name))->isEnabled();
    }
    QStringList userFile(const QString& meet) const
    {
        QStringList lines;
        files::readLines(shell::userFilePath(meet), &lines);
        return lines;
    }
    // A meet made on disk, outside the window, and listed as the most recent.
    QString meetOnDisk(const QString& name)
    {
        // CreateMeetDatabase takes its target from the session, so the path is set first. Path and
        // new-meet flag are then put back, or the window would find a session that already names a
        // meet. Writing the recent list replaces it, leaving this path as its one entry.
        const QString path = meetPath(name);
        session().setMeetDatabasePath(path);
        EXPECT_EQ(database::CreateMeetDatabase(session()), 1);
        session().setMeetDatabasePath(QString());
        session().setNewMeetCreated(false);
        files::writeLines(QDir(programDir()).filePath(QStringLiteral("zorvdb.mem")), {path});
        return path;
    }
};

TEST_F(MainWindowTest, StartUpWithoutARecentMeetPreparesFoldersAndShowsNoMeet)
{
    // With the folder gone, its presence afterwards proves that the activation made it.
    QDir(meetDir()).removeRecursively();
    window->Form_Activate();
    EXPECT_TRUE(QFileInfo(meetDir()).isDir());
    EXPECT_TRUE(QFileInfo::exists(QDir(programDir()).filePath(QStringLiteral("TRACKVLWEB.MDB"))));
    EXPECT_FALSE(state().StartupPending);
    EXPECT_EQ(window->windowTitle(), prefix() + QStringLiteral("'No Database Open'"));
    EXPECT_TRUE(prefix().startsWith(QStringLiteral("Velmora - ")));
    EXPECT_EQ(label(0), QString()) << "the program runs on Linux: no \"for Windows\"";
    EXPECT_EQ(label(1), QStringLiteral("Velmora"));
    EXPECT_EQ(label(4), QStringLiteral(" "));
    EXPECT_EQ(label(5), QStringLiteral(" "));
    // These commands work on an open meet, so they stay disabled until there is one, while opening
    // a meet and leaving the program remain possible.
    for (const char* name : {"mnuSetup", "mnuReports", "mnuLabels", "mnuSaveAs", "mnuBackupdb", "mnuPurge",
                             "mnuImport", "mnuExport", "mnuOpenSingleOrMultiUser", "mnuNetworkAdmin"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_TRUE(enabled("mnuOpenDb"));
    EXPECT_TRUE(enabled("mnuExitProg"));
    EXPECT_EQ(window->menuAction(QStringLiteral("mnuRepair"))->text(), QStringLiteral("Repair &Database"));
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(MainWindowTest, StartUpOpensTheMostRecentMeetAfterTheLogIn)
{
    const QString path = meetOnDisk(QStringLiteral("Relays.mdb"));
    // Queues the dialog's answers: user row 0 (Admin), no password, open method 0 (Single-User).
    // It has to come before Form_Activate, which does not return until the dialog is answered.
    logInNext(0, QString(), 0);
    window->Form_Activate();
    EXPECT_EQ(window->windowTitle(), prefix() + QLatin1Char('\'') + path + QLatin1Char('\''));
    EXPECT_TRUE(session().MeetDatabase().isOpen());
    EXPECT_EQ(label(4), QStringLiteral("Single-User Mode"));
    EXPECT_EQ(label(5), QStringLiteral("User Name:  Admin"));
    EXPECT_EQ(userFile(path).value(2), QStringLiteral("X") + state().ThisComputerName);
    // The activation raised by the closing log-in dialog does nothing more.
    window->Form_Activate();
    EXPECT_FALSE(state().SkipNextActivate);
}

TEST_F(MainWindowTest, DecliningTheLogInAtStartUpLeavesNoMeetOpen)
{
    const QString path = meetOnDisk(QStringLiteral("Relays.mdb"));
    // Method 2 declines to open. The meet's path must then be cleared from the session as well,
    // not just the database left closed.
    logInNext(0, QString(), 2);
    window->Form_Activate();
    EXPECT_EQ(window->windowTitle(), prefix() + QStringLiteral("'No Database Open'"));
    EXPECT_TRUE(session().MeetDatabasePath().isEmpty());
    EXPECT_FALSE(session().MeetDatabase().isOpen());
    EXPECT_FALSE(enabled("mnuSaveAs"));
    // Declining must leave no log-on behind. The check looks at the first character alone, so it
    // also holds when the line is blank or absent.
    EXPECT_NE(userFile(path).value(2).left(1), QStringLiteral("X"));
}

// A second copy of the program on the same program folder: the side databases are what the
// other copy holds, and that is what both the start and a later open of another meet say.
TEST_F(MainWindowTest, ASecondCopyOnTheSameProgramFolderIsToldWhatIsHeld)
{
    window->Form_Activate(); // the first copy's start makes the folder's databases
    const QString other = meetOnDisk(QStringLiteral("Relays.mdb"));
    // The window goes before the session is closed, as it was built on the context's program.
    window.reset();
    closeSession();
    // The first copy holds the report and look-up databases, as a running copy does.
    db::Database reports = db::Database::open(database::reportDatabaseFile(), db::OpenMode::Exclusive);
    // The exclusive mode is what makes the folder look taken: the new window cannot open these
    // databases until both handles are closed.
    db::Database lookup = db::Database::open(database::systemDatabaseFile(), db::OpenMode::Exclusive);
    prompt().clear();
    // The new context gets the same prompt object, so prompt() keeps showing what the new window
    // says. The file chooser and the program-end callback belonged to the old window and have to
    // be set again.
    context = std::make_unique<app::AppContext>(promptShared());
    window = std::make_unique<shell::frmVelmora>(context->program());
    window->setFileChooser([this](const QString&, const QString&, const QString&) { return chosenFile; });
    window->setProgramEnd([this] { ++programEnds; });
    window->Form_Activate();
    // Comparing the whole list also proves that the message comes once and that no other prompt
    // goes with it.
    EXPECT_EQ(prompt().texts(), QStringList{database::programFolderInUseMessage()});
    EXPECT_TRUE(prompt().lastText().contains(QDir::toNativeSeparators(programDir())));
    EXPECT_EQ(window->windowTitle(), prefix() + QStringLiteral("'No Database Open'"));

    // Another meet, from the File menu: the same words, and no meet is opened without them.
    prompt().clear();
    // The chooser returns the value this member has when it is called, so setting it here is
    // enough to steer the next Open command.
    chosenFile = other;
    window->runMenuCommand(QStringLiteral("mnuOpenDb"));
    EXPECT_EQ(prompt().texts(), QStringList{database::programFolderInUseMessage()});
    EXPECT_FALSE(session().MeetDatabase().isOpen());

    // Once the other copy has ended, the meet opens with the folder's databases.
    reports.close();
    // Both side databases must be released before the retry. The log-in is queued only now,
    // because the refused attempts never got as far as asking for it.
    lookup.close();
    prompt().clear();
    logInNext(0, QString(), 0);
    window->runMenuCommand(QStringLiteral("mnuOpenDb"));
    EXPECT_TRUE(session().MeetDatabase().isOpen()) << prompt().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(session().ReportDatabase().isOpen());
}

TEST_F(MainWindowTest, OpenNewCreatesTheMeetAndOpensIt)
{
    int setupScreens = 0;
    // The registered command does two jobs here: it counts how often the new meet brings up its
    // description screen, and its presence is what enables mnuMeetDesc. Nothing is registered for
    // mnuEvents, which stays disabled.
    context->commands().registerCommand(QStringLiteral("frmMeetDesc"), [&] { ++setupScreens; });
    window->Form_Activate();
    createMeet(QStringLiteral("MyFirstTrackMeet.mdb"));
    const QString path = meetPath(QStringLiteral("MyFirstTrackMeet.mdb"));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(session().MeetDatabasePath(), path);
    EXPECT_EQ(window->windowTitle(), prefix() + QLatin1Char('\'') + path + QLatin1Char('\''));
    EXPECT_EQ(setupScreens, 1);
    // The flag must be cleared once the set-up screen has been shown, or the meet would go on
    // counting as new.
    EXPECT_FALSE(session().NewMeetCreated());
    EXPECT_TRUE(enabled("mnuSaveAs"));
    EXPECT_TRUE(enabled("mnuSetup"));
    EXPECT_TRUE(enabled("mnuMeetDesc"));
    EXPECT_FALSE(enabled("mnuEvents")); // its screen is not there
    // The texts depend on state: the repair entry changes once a meet is open, and the mode entry
    // offers the mode that is not in use, so Multi-User here means the meet is open for a single
    // user.
    EXPECT_EQ(window->menuAction(QStringLiteral("mnuRepair"))->text(), QStringLiteral("Repair and Compact &Database"));
    EXPECT_EQ(window->menuAction(QStringLiteral("mnuOpenSingleOrMultiUser"))->text(),
              QStringLiteral("Open in &Multi-User Mode"));
    ASSERT_NE(window->menuAction(QStringLiteral("mnuDbList_1")), nullptr);
    EXPECT_EQ(window->menuAction(QStringLiteral("mnuDbList_1"))->text(), path);
    const QStringList users = userFile(path);
    // Nine users with three lines each make 27. The size is asserted first because at() needs the
    // index to exist.
    ASSERT_EQ(users.size(), 27);
    EXPECT_EQ(users.at(0), QStringLiteral("Admin"));
    EXPECT_EQ(users.at(2), QStringLiteral("X") + state().ThisComputerName);
}

TEST_F(MainWindowTest, OpenNewRefusesBadNamesAndReportUsers)
{
    window->Form_Activate();
    // The extension is checked before anything is created, so the refused name must not appear on
    // disk.
    chosenFile = meetPath(QStringLiteral("meet.txt"));
    window->runMenuCommand(QStringLiteral("mnuOpenDb"));
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Cannot Open ") + chosenFile + QStringLiteral(", Invalid File Extension"));
    EXPECT_FALSE(QFileInfo::exists(chosenFile));

    // Row 6 is the first report user and method 1 is Multi-User. The user class in the session
    // comes from the row chosen at log-in.
    createMeet(QStringLiteral("Dual.mdb"), 6, 1);
    EXPECT_EQ(session().UserClass(), database::UserClass::Report);
    chosenFile = meetPath(QStringLiteral("Other.mdb"));
    window->runMenuCommand(QStringLiteral("mnuOpenDb"));
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Report Level Users may not open new databases or use the Save As menu.\r"
                                                  "Click File and select from list below the word 'Exit'."));
    EXPECT_FALSE(QFileInfo::exists(chosenFile));
}

TEST_F(MainWindowTest, ACommandThatFailsIsReportedAndTheProgramGoesOn)
{
    // Creating a meet runs this command once, so it does nothing at first. Registering the same
    // name again replaces it, and the error is then raised by the menu command alone and not
    // during the creation.
    context->commands().registerCommand(QStringLiteral("frmMeetDesc"), [] {});
    window->Form_Activate();
    createMeet(QStringLiteral("Invitational.mdb"), 1, 1);
    context->commands().registerCommand(QStringLiteral("frmMeetDesc"), [] {
        throw db::Error(db::err::DiskFull, QStringLiteral("The disk is full."));
    });
    prompt().clear();
    window->runMenuCommand(QStringLiteral("mnuMeetDesc"));
    // The exception must be caught inside the command handling: its text reaches the user as an
    // error prompt, and the open meet stays in the title.
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Error: The disk is full."));
    EXPECT_EQ(prompt().shown().last().icon, ui::Icon::Error);
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Invitational.mdb")));
}

TEST_F(MainWindowTest, TitleAndMenusFollowTheUserAndTheMode)
{
    int meetSetup = 0;
    context->commands().registerCommand(QStringLiteral("frmMeetDesc"), [&] { ++meetSetup; });
    window->Form_Activate();
    createMeet(QStringLiteral("Invitational.mdb"), 1, 1);
    EXPECT_EQ(label(4), QStringLiteral("Multi-User Mode"));
    EXPECT_EQ(label(5), QStringLiteral("User Name:  Run 1"));
    EXPECT_EQ(window->menuAction(QStringLiteral("mnuOpenSingleOrMultiUser"))->text(),
              QStringLiteral("Open in Sin&gle-User Mode"));
    // Creating the meet has already run the command once, so the count starts again before the
    // menu is tried.
    meetSetup = 0;
    window->runMenuCommand(QStringLiteral("mnuMeetDesc"));
    EXPECT_EQ(meetSetup, 1);

    // A report user: the Set-up commands refuse, whichever way they are reached.
    session().setUserClass(database::UserClass::Report);
    prompt().clear();
    window->runMenuCommand(QStringLiteral("mnuMeetDesc"));
    EXPECT_EQ(meetSetup, 1);
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Access denied to Report Only Users."));

    // While an import runs, commands do nothing and say nothing.
    session().setUserClass(database::UserClass::Admin);
    // The user is Admin again at this point, so the busy flag is the one thing that can stop the
    // command. Unlike the refusal above, it stops it without a prompt.
    state().ImportExportBusy = true;
    prompt().clear();
    window->runMenuCommand(QStringLiteral("mnuMeetDesc"));
    EXPECT_EQ(meetSetup, 1);
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_F(MainWindowTest, LogInDialogRefusesWithItsMessagesAndStaysOpen)
{
    window->Form_Activate();
    createMeet(QStringLiteral("Champs.mdb"));
    const QString path = meetPath(QStringLiteral("Champs.mdb"));
    // Run 1 gets a password; another computer has Run 2 logged on.
    QStringList users = userFile(path);
    // Index 4 is 3 * 1 + 1, the password of row 1, and index 8 is 3 * 2 + 2, the marker of row 2.
    // The file is rewritten whole, so the other lines are read first and kept.
    users[4] = context->services().HashPassword(QStringLiteral("FAST1"));
    users[8] = QStringLiteral("XTIMING-PC");
    files::writeLines(shell::userFilePath(path), users);

    prompt().clear();
    bool checked = false;
    // The callback runs inside the dialog's own event loop, while the trigger further down is
    // still waiting. The flag set at its end shows that the dialog appeared and that the steps
    // were gone through.
    whenModal<shell::frmLogIn>([&](shell::frmLogIn& login) {
        auto click = [&](const QString& name) { login.findChild<QAbstractButton*>(name)->click(); };
        auto* box = login.findChild<QLineEdit*>(QStringLiteral("txtPassword_1"));
        EXPECT_FALSE(login.findChild<QAbstractButton*>(QStringLiteral("OptUserName_2"))->isEnabled());
        EXPECT_EQ(login.findChild<QLabel*>(QStringLiteral("lblComputerName_2"))->text(), QStringLiteral("TIMING-PC      "));
        // With Run 2 logged on elsewhere, the dialog starts on Multi-User and disables that user's
        // button.
        EXPECT_TRUE(login.findChild<QAbstractButton*>(QStringLiteral("optOpenDatabaseMethod_1"))->isChecked());

        click(QStringLiteral("OptUserName_1"));
        QTest::keyClicks(box, QStringLiteral("slow"));
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
        EXPECT_EQ(box->displayText(), QStringLiteral("****"));
        click(QStringLiteral("cmdOk"));
        // The box has to be emptied after a refusal. The next keys are added to what it holds, so
        // otherwise the second try would be slowfast1.
        EXPECT_TRUE(box->text().isEmpty());

        // Typing small letters works because the password is compared in capitals, the form in
        // which FAST1 was hashed.
        QTest::keyClicks(box, QStringLiteral("fast1"));
        click(QStringLiteral("optOpenDatabaseMethod_0"));
        click(QStringLiteral("cmdOk"));
        // The password is right now, so the check moves on to the mode. Run 1 is told about Admin
        // although another computer is logged on too, so the rule on the user comes before the
        // count. The refusal also moves the choice back to Multi-User.
        EXPECT_TRUE(login.findChild<QAbstractButton*>(QStringLiteral("optOpenDatabaseMethod_1"))->isChecked());

        // Admin has no password and may use Single-User mode, which leaves the other computer's
        // log-on as the one reason to refuse.
        click(QStringLiteral("OptUserName_0"));
        click(QStringLiteral("optOpenDatabaseMethod_0"));
        click(QStringLiteral("cmdOk"));
        EXPECT_TRUE(login.isVisible());

        // Declining ends the dialog. Without an accepted choice the modal loop would go on and the
        // trigger would not return.
        click(QStringLiteral("optOpenDatabaseMethod_2"));
        click(QStringLiteral("cmdOk"));
        checked = true;
    });
    ASSERT_NE(window->menuAction(QStringLiteral("mnuDbList_1")), nullptr);
    window->menuAction(QStringLiteral("mnuDbList_1"))->trigger();
    EXPECT_TRUE(checked);
    EXPECT_EQ(prompt().texts(),
              QStringList({QStringLiteral("Invalid password, please re-enter."),
                           QStringLiteral("Only Admin can open in Single-User mode."),
                           QStringLiteral("There is already another user logged on to ") + path
                               + QStringLiteral(".\rSingle-User mode is not possible at this time.")}));
    // Champs.mdb was open before the command. Declining the new log-in does not bring it back, so
    // no meet is open afterwards.
    EXPECT_EQ(window->windowTitle(), prefix() + QStringLiteral("'No Database Open'"));
}

TEST_F(MainWindowTest, APasswordPastedOrFromAnInputMethodLogsOnAndStaysHidden)
{
    window->Form_Activate();
    createMeet(QStringLiteral("Champs.mdb"));
    const QString path = meetPath(QStringLiteral("Champs.mdb"));
    QStringList users = userFile(path);
    users[4] = context->services().HashPassword(QStringLiteral("FAST1"));
    files::writeLines(shell::userFilePath(path), users);

    prompt().clear();
    bool checked = false;
    whenModal<shell::frmLogIn>([&](shell::frmLogIn& login) {
        auto* box = login.findChild<QLineEdit*>(QStringLiteral("txtPassword_1"));
        auto* other = login.findChild<QLineEdit*>(QStringLiteral("txtPassword_2"));
        login.findChild<QAbstractButton*>(QStringLiteral("OptUserName_1"))->click();
        // An input method delivers its text as a commit string and pasting comes from the
        // clipboard; neither sends key presses for the characters. The password must therefore be
        // taken from the edited text and not from a key handler.
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral("fa"));
        QApplication::sendEvent(box, &composed);
        // The dash is filtered out: fa and st-1 make fast1, hence five asterisks, and that matches
        // the hash of FAST1.
        QApplication::clipboard()->setText(QStringLiteral("st-1"));
        box->paste();
        EXPECT_EQ(box->displayText(), QStringLiteral("*****"));
        // Another user's box takes nothing, however it comes.
        other->paste();
        EXPECT_TRUE(other->text().isEmpty());
        login.findChild<QAbstractButton*>(QStringLiteral("cmdOk"))->click();
        checked = true;
    });
    window->menuAction(QStringLiteral("mnuDbList_1"))->trigger();
    // The remaining checks mean something only if the dialog was really used, so a missing dialog
    // ends the test here.
    ASSERT_TRUE(checked);
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(session().LoggedInUserName(), QStringLiteral("Run 1"));
    EXPECT_TRUE(session().MeetDatabase().isOpen());
}

TEST_F(MainWindowTest, SwitchToSingleUserCountsTheUsersLoggedOn)
{
    window->Form_Activate();
    // Admin opens the meet in Multi-User mode, so the file holds Admin's own marker too. The
    // counts below leave it out.
    createMeet(QStringLiteral("League.mdb"), 0, 1);
    const QString path = meetPath(QStringLiteral("League.mdb"));
    ASSERT_TRUE(session().MultiUserMode());

    struct Case {
        QStringList otherMarkers; // rows 1 and 4
        QString message;
    };
    const Case cases[] = {
        {{QStringLiteral("XDESK2"), QString()},
         QStringLiteral("Cannot open in Single-User mode because there is one other user logged on !")},
        {{QStringLiteral("XDESK2"), QStringLiteral("XDESK3")},
         QStringLiteral("Cannot open in Single User mode because there are 2 other users logged on !")},
    };
    for (const Case& c : cases) {
        QStringList users = userFile(path);
        // Index 5 is the marker of row 1 and index 14 that of row 4. An empty entry is written as
        // a blank, the form of a free row. The second case overwrites both lines, so nothing of
        // the first remains.
        users[5] = c.otherMarkers.at(0);
        users[14] = c.otherMarkers.at(1).isEmpty() ? QStringLiteral(" ") : c.otherMarkers.at(1);
        files::writeLines(shell::userFilePath(path), users);
        prompt().clear();
        window->runMenuCommand(QStringLiteral("mnuOpenSingleOrMultiUser"));
        EXPECT_EQ(prompt().lastText(), c.message);
        // A refusal must leave the meet in the mode it had, with no closing and reopening.
        EXPECT_TRUE(session().MultiUserMode());
    }

    // A run user may not switch at all.
    session().setUserClass(database::UserClass::Run);
    prompt().clear();
    window->runMenuCommand(QStringLiteral("mnuOpenSingleOrMultiUser"));
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Only Admin has the permission level to open a database in Single-User mode."));
    session().setUserClass(database::UserClass::Admin);

    // Only the administrator left: the question, then the meet opens exclusively.
    QStringList users = userFile(path);
    users[5] = QStringLiteral(" ");
    users[14] = QStringLiteral(" ");
    files::writeLines(shell::userFilePath(path), users);
    prompt().clear();
    // The answer is queued before the command, which asks its question while it runs.
    prompt().queueAnswer(ui::Answer::Yes);
    window->runMenuCommand(QStringLiteral("mnuOpenSingleOrMultiUser"));
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Open current database in Single-User mode ?")});
    EXPECT_FALSE(session().MultiUserMode());
    EXPECT_TRUE(session().MeetDatabase().isOpen());
    // The flag and label alone would not keep others out. The file itself must have been reopened
    // with exclusive access.
    EXPECT_EQ(session().MeetDatabase().mode(), db::OpenMode::Exclusive);
    EXPECT_EQ(label(4), QStringLiteral("Single-User Mode"));
    EXPECT_EQ(window->menuAction(QStringLiteral("mnuOpenSingleOrMultiUser"))->text(),
              QStringLiteral("Open in &Multi-User Mode"));

    // And back: no count, one question.
    prompt().clear();
    prompt().queueAnswer(ui::Answer::Yes);
    window->runMenuCommand(QStringLiteral("mnuOpenSingleOrMultiUser"));
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Open current database in shared Multi-User mode ?")});
    EXPECT_TRUE(session().MultiUserMode());
    EXPECT_EQ(label(4), QStringLiteral("Multi-User Mode"));
}

TEST_F(MainWindowTest, ShutdownAsksAndReleasesThisUsersLocksAndLogOn)
{
    window->Form_Activate();
    createMeet(QStringLiteral("Finals.mdb"), 1, 1);
    const QString path = meetPath(QStringLiteral("Finals.mdb"));
    // This reference is to the session's own database and is used just for setting up the rows.
    // After the program has ended, the results are read through a new handle.
    db::Database& meet = session().MeetDatabase();
    // Writes an event row locked by the given users. The three calls cover a lock held by Run1
    // alone, one shared by Admin and Run1, and one held by Run2, while the user logged on is Run1.
    auto lockedEvent = [&](int number, const QString& by, const QString& list) {
        db::NewRow row = meet.addNew(QStringLiteral("event"));
        row.set(QStringLiteral("Event_no"), number);
        row.set(QStringLiteral("Event_ltr"), QStringLiteral(" "));
        row.set(QStringLiteral("Is_locked"), true);
        row.set(QStringLiteral("Locked_by"), by);
        row.set(QStringLiteral("Locked_list"), list);
        row.update();
    };
    lockedEvent(1, QStringLiteral("2Run1"), QStringLiteral("12"));
    lockedEvent(2, QStringLiteral("9Admin  Run1"), QStringLiteral("212"));
    lockedEvent(3, QStringLiteral("3Run2"), QStringLiteral("13"));
    window->show();

    prompt().clear();
    prompt().queueAnswer(ui::Answer::No);
    // Closing the window asks first. Answering No must stop it, with the program-end callback not
    // called.
    window->close();
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Exit Velmora ?")});
    EXPECT_EQ(programEnds, 0);

    // While an import or export runs, closing is ignored without a question. The flag has to be
    // cleared again, or the final close would be ignored as well.
    state().ImportExportBusy = true;
    prompt().clear();
    window->close();
    EXPECT_TRUE(prompt().texts().isEmpty());
    state().ImportExportBusy = false;

    prompt().queueAnswer(ui::Answer::Yes);
    window->close();
    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(session().MeetDatabase().isOpen());

    // The file is opened afresh, so the checks see what was saved to disk and not what the session
    // had in memory.
    db::Database check = db::Database::open(path, db::OpenMode::Shared);
    const auto rows = check.select(QStringLiteral("SELECT Event_no, Is_locked, Locked_by, Locked_list FROM event ORDER BY Event_no"));
    ASSERT_EQ(rows.size(), 3u);
    // Event 1 had no other holder, so it is unlocked. Event 2 loses Run1 but stays locked for
    // Admin, with its holder text and list rewritten to match. Event 3 belongs to Run2 and must
    // not change.
    EXPECT_FALSE(rows[0].toBool(QStringLiteral("Is_locked")));
    EXPECT_EQ(rows[0].text(QStringLiteral("Locked_list")), QStringLiteral("0"));
    EXPECT_TRUE(rows[1].toBool(QStringLiteral("Is_locked")));
    EXPECT_EQ(rows[1].text(QStringLiteral("Locked_by")), QStringLiteral("1Admin"));
    EXPECT_EQ(rows[1].text(QStringLiteral("Locked_list")), QStringLiteral("11"));
    EXPECT_EQ(rows[2].text(QStringLiteral("Locked_by")), QStringLiteral("3Run2"));
    // Index 5 is the marker of row 1, the user who was logged on. It must be free again so that
    // the next log-in does not find a stale row.
    EXPECT_NE(userFile(path).value(5).left(1), QStringLiteral("X"));
}

TEST_F(MainWindowTest, EscapeAsksTheShortQuestion)
{
    window->Form_Activate();
    prompt().queueAnswer(ui::Answer::No);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    // The name is in capitals here, while closing the window asks with Velmora. The texts differ
    // by route, so a change to one must not be carried over to the other.
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Exit VELMORA ?")});
    prompt().queueAnswer(ui::Answer::Yes);
    // Alt+C leads to leaving the program as well. The count of 1 shows that the earlier No did not
    // end it and that this Yes did.
    QTest::keyClick(window.get(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(programEnds, 1);
}

TEST_F(MainWindowTest, LeavingTheProgramEndsTheWebSitesSession)
{
    window->Form_Activate();
    // The reference stays valid past the exit, since the test's program-end callback just counts
    // and leaves the context alive.
    net::FtpService& ftp = context->ftp();
    ftp.useSite({QStringLiteral("results.example.org"), QStringLiteral("meet"), QStringLiteral("pw")});
    ftp.WebSiteOpen = true; // as the first upload left it
    prompt().queueAnswer(ui::Answer::Yes);
    QTest::keyClick(window.get(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(ftp.WebSiteOpen);
    // The next upload logs on again with the site it is given.
    EXPECT_EQ(ftp.useSite({QStringLiteral("other.example.org"), QStringLiteral("x"), QStringLiteral("y")}).address,
              QStringLiteral("other.example.org"));
}

TEST_F(MainWindowTest, ChangingTheMeetUnloadsTheOtherScreensButTheSparedOnes)
{
    window->Form_Activate();
    createMeet(QStringLiteral("First.mdb"));
    createMeet(QStringLiteral("Second.mdb"));
    // A QPointer turns null when its widget is destroyed, so the list can be asked later which
    // screens are left without touching a deleted one.
    QList<QPointer<QWidget>> screens;
    for (const char* name : {"frmAthlete", "frmDAMain", "FRMDALOGIN", "frmPurge1", "frmrestore", "frmBackup"}) {
        auto* screen = new QDialog;
        // The screens are plain dialogs told apart by object name alone. The names are a mix of
        // upper and lower case, and the spared ones have to be recognised as spelled here.
        screen->setObjectName(QString::fromLatin1(name));
        context->forms().add(screen);
        screens.append(screen);
    }
    const auto loaded = [&] {
        QStringList names;
        for (const QPointer<QWidget>& screen : screens)
            if (screen)
                names << screen->objectName();
        return names;
    };
    // A recent meet keeps the online-entry screens.
    logInNext(0, QString(), 0);
    // The newest meet is entry 1, so entry 2 is First.mdb. Opening it unloads the athlete screen
    // and spares the other five.
    window->menuAction(QStringLiteral("mnuDbList_2"))->trigger();
    EXPECT_EQ(session().MeetDatabasePath(), meetPath(QStringLiteral("First.mdb")));
    EXPECT_EQ(loaded(), QStringList({"frmDAMain", "FRMDALOGIN", "frmPurge1", "frmrestore", "frmBackup"}));
    // File, Open / New unloads them too; the maintenance screens stay whatever happens.
    createMeet(QStringLiteral("Third.mdb"));
    EXPECT_EQ(loaded(), QStringList({"frmPurge1", "frmrestore", "frmBackup"}));
}

TEST_F(MainWindowTest, CommandsWaitWhileAMeetOpens)
{
    int meetSetup = 0;
    context->commands().registerCommand(QStringLiteral("frmMeetDesc"), [&] { ++meetSetup; });
    window->Form_Activate();
    // Gone.mdb is made first, so Heats.mdb becomes entry 1 of the recent list and Gone.mdb entry
    // 2.
    createMeet(QStringLiteral("Gone.mdb"));
    createMeet(QStringLiteral("Heats.mdb"));
    const QString heats = meetPath(QStringLiteral("Heats.mdb"));
    const QString gone = meetPath(QStringLiteral("Gone.mdb"));
    // The two creations have run the command already; the count is reset so that later checks see
    // the menu commands alone.
    meetSetup = 0;
    prompt().clear();

    // The log-in dialog runs the event loop in the middle of the open: every way to a command
    // meets nothing, the recent list included.
    bool waited = false;
    whenModal<shell::frmLogIn>([&](shell::frmLogIn& login) {
        QAction* goneItem = window->menuAction(QStringLiteral("mnuDbList_2"));
        ASSERT_TRUE(goneItem && goneItem->text() == gone);
        // Deleting the file makes a leak visible. If its list entry were acted on during the
        // log-in, the message about a file that cannot be found would turn up among the prompts.
        QFile::remove(gone);
        window->menuAction(QStringLiteral("mnuMeetDesc"))->trigger();
        window->menuAction(QStringLiteral("mnuOpenSingleOrMultiUser"))->trigger();
        goneItem->trigger();
        window->menuAction(QStringLiteral("mnuExitProg"))->trigger();
        // Escape and the closing of the window do not pass through a menu action, so the waiting
        // has to cover them separately. An exit question would be seen in the prompt texts.
        QTest::keyClick(window.get(), Qt::Key_Escape);
        window->close();
        EXPECT_EQ(meetSetup, 0);
        EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(QLatin1Char('|')).toStdString();
        waited = true;
        // The dialog is completed normally at the end, so the open that was under way can finish
        // and be checked.
        login.findChild<QAbstractButton*>(QStringLiteral("OptUserName_0"))->click();
        login.findChild<QAbstractButton*>(QStringLiteral("cmdOk"))->click();
    });
    window->menuAction(QStringLiteral("mnuDbList_1"))->trigger();
    ASSERT_TRUE(waited);
    // Neither an exit nor a change of meet was kept back to run later: the program goes on, and
    // the meet is the one first asked for.
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(session().MeetDatabasePath(), heats);
    EXPECT_TRUE(session().MeetDatabase().isOpen());

    // Once the meet is open, the commands run again.
    window->runMenuCommand(QStringLiteral("mnuMeetDesc"));
    EXPECT_EQ(meetSetup, 1);
}

TEST_F(MainWindowTest, AVanishedRecentMeetLeavesTheOpenMeetAsItWas)
{
    window->Form_Activate();
    createMeet(QStringLiteral("Gone.mdb"));
    createMeet(QStringLiteral("Kept.mdb"));
    const QString kept = meetPath(QStringLiteral("Kept.mdb"));
    const QString gone = meetPath(QStringLiteral("Gone.mdb"));
    ASSERT_NE(window->menuAction(QStringLiteral("mnuDbList_2")), nullptr);
    ASSERT_EQ(window->menuAction(QStringLiteral("mnuDbList_2"))->text(), gone);
    // The file goes while another meet is open. The command must notice this before it closes
    // Kept.mdb, or the user would be left with no meet.
    QFile::remove(gone);
    prompt().clear();
    window->menuAction(QStringLiteral("mnuDbList_2"))->trigger();
    EXPECT_EQ(prompt().texts(), QStringList{gone + QStringLiteral(" cannot be found !")});
    EXPECT_EQ(session().MeetDatabasePath(), kept);
    EXPECT_TRUE(session().MeetDatabase().isOpen());
    EXPECT_EQ(window->windowTitle(), prefix() + QLatin1Char('\'') + kept + QLatin1Char('\''));
    // The dead entry is taken out of the recent list. There are now fewer than two entries, and
    // menuAction gives a null pointer for a name that has no action.
    EXPECT_EQ(window->menuAction(QStringLiteral("mnuDbList_2")), nullptr);
}

TEST_F(MainWindowTest, AMostRecentFileThatIsNoMeetIsNamedAndOpenNewFollows)
{
    const QString path = meetPath(QStringLiteral("notes.mdb"));
    {
        // The database gets a table that no meet has, so the engine can open it and the refusal
        // must come from its contents. The block ends the handle's life before the window looks at
        // the file.
        db::Database other = db::Database::create(path);
        db::TableDef table;
        table.name = QStringLiteral("notes");
        db::FieldDef field;
        field.name = QStringLiteral("line");
        field.type = db::FieldType::Text;
        table.fields.append(field);
        other.createTable(table);
    }
    files::writeLines(QDir(programDir()).filePath(QStringLiteral("zorvdb.mem")), {path});
    QString dialogTitle;
    // Returning an empty string stands for cancelling the dialog. The recorded title shows that
    // the start went on to Open / New after refusing the recent file.
    window->setFileChooser([&](const QString& title, const QString&, const QString&) {
        dialogTitle = title;
        return QString();
    });
    // No log-in is asked for a file that is no meet.
    window->Form_Activate();
    EXPECT_EQ(prompt().texts(), QStringList{path + QStringLiteral(" is not a Velmora Database !")});
    EXPECT_EQ(dialogTitle, QStringLiteral("Open Existing Database or Create New Database"));
    EXPECT_EQ(window->windowTitle(), prefix() + QStringLiteral("'No Database Open'"));
    EXPECT_FALSE(session().MeetDatabase().isOpen());
    // The user file is made for a real meet only, so the check on the contents has to come before
    // the log-in is prepared.
    EXPECT_FALSE(QFileInfo::exists(shell::userFilePath(path)));
}

TEST_F(MainWindowTest, AFileThatIsNoMeetGetsNoUserFileAndNoLogIn)
{
    window->Form_Activate();
    const QString foreign = meetPath(QStringLiteral("foreign.mdb"));
    {
        db::Database other = db::Database::create(foreign);
        db::TableDef table;
        table.name = QStringLiteral("notes");
        table.fields.append(db::FieldDef{QStringLiteral("line"), db::FieldType::Text, 20});
        other.createTable(table);
    }
    const QString text = meetPath(QStringLiteral("letter.mdb"));
    ASSERT_TRUE(files::writeLines(text, {QStringLiteral("Dear officials,")}));
    // A database another program made with SQLite alone.
    const QString plain = meetPath(QStringLiteral("plain.mdb"));
    {
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(plain).constData(), &handle), SQLITE_OK);
        // The table is called Meet, like the program's own, but has other columns. Looking for the
        // table's name alone would let this file through.
        EXPECT_EQ(sqlite3_exec(handle, "CREATE TABLE Meet (name TEXT); INSERT INTO Meet VALUES ('x');", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(handle);
    }
    const QString empty = meetPath(QStringLiteral("empty.mdb"));
    // Opening for writing creates the file with no bytes in it. SQLite takes a file of length zero
    // for a new, empty database, so it opens without an error and has to be refused for having no
    // meet in it.
    ASSERT_TRUE(QFile(empty).open(QIODevice::WriteOnly));
    // Another program's database cut short in the middle of a page: the engine cannot open it, and
    // its first page, whole, names a table Meet, but not the meet's.
    const QString cut = meetPath(QStringLiteral("cut.mdb"));
    {
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(cut).constData(), &handle), SQLITE_OK);
        // The 500 rows of 100 digits fill many pages, so the cut falls well past the first one.
        EXPECT_EQ(sqlite3_exec(handle,
                               "CREATE TABLE Meet (name TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                               "FROM n WHERE i < 500) INSERT INTO Meet SELECT printf('%0100d', i) FROM n;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(handle);
        QFile file(cut);
        // Half the size plus 1000 bytes does not end on a page boundary. With pages of 4096 bytes
        // and 14 of them, for example, 29672 bytes are left: seven pages and a piece of the
        // eighth.
        ASSERT_TRUE(file.resize(file.size() / 2 + 1000));
    }

    struct Case {
        const char* how;
        QString file;
        bool fromRecentList;
    };
    const Case cases[] = {
        {"Open / New, another program's database", foreign, false},
        {"Open / New, a text file", text, false},
        {"recent list, another program's database", foreign, true},
        {"Open / New, a plain SQLite file", plain, false},
        {"Open / New, an empty file", empty, false},
        {"recent list, an empty file", empty, true},
        {"Open / New, another program's database cut short", cut, false},
        {"recent list, another program's database cut short", cut, true},
    };
    for (const Case& c : cases) {
        prompt().clear();
        // The flag is shared and captured by value. When the file is refused no dialog comes up,
        // so the callback may still be waiting after this pass of the loop, when a local variable
        // would be gone.
        auto loggedIn = std::make_shared<bool>(false);
        whenModal<shell::frmLogIn>([loggedIn](shell::frmLogIn& login) {
            *loggedIn = true;
            // If a log-in should appear after all, it is declined, so the test fails on the flag
            // and does not hang in the dialog.
            login.findChild<QAbstractButton*>(QStringLiteral("optOpenDatabaseMethod_2"))->click();
            login.findChild<QAbstractButton*>(QStringLiteral("cmdOk"))->click();
        });
        if (c.fromRecentList) {
            // Replaces the recent list by this one file, which makes it entry 1 whatever the
            // passes before have left.
            window->setRecentDatabases({c.file});
            window->menuAction(QStringLiteral("mnuDbList_1"))->trigger();
        } else {
            chosenFile = c.file;
            window->runMenuCommand(QStringLiteral("mnuOpenDb"));
        }
        EXPECT_EQ(prompt().texts(), QStringList{c.file + QStringLiteral(" is not a Velmora Database !")})
            << c.how;
        EXPECT_FALSE(*loggedIn) << c.how;
        EXPECT_FALSE(QFileInfo::exists(shell::userFilePath(c.file))) << c.how;
        // The exact listing catches anything a refused open might leave in the folder, such as a
        // user file, and also shows that the file itself was not removed. It is the same for each
        // case because the five files are made before the loop.
        EXPECT_EQ(QDir(meetDir()).entryList(QDir::Files, QDir::Name),
                  (QStringList{QStringLiteral("cut.mdb"), QStringLiteral("empty.mdb"), QStringLiteral("foreign.mdb"),
                               QStringLiteral("letter.mdb"), QStringLiteral("plain.mdb")}))
            << c.how;
        EXPECT_EQ(window->windowTitle(), prefix() + QStringLiteral("'No Database Open'")) << c.how;
        EXPECT_TRUE(session().MeetDatabasePath().isEmpty()) << c.how;
    }
}

TEST_F(MainWindowTest, SaveAsCopiesTheMeetAndCutsItsOnlineEntryLink)
{
    window->Form_Activate();
    createMeet(QStringLiteral("Original.mdb"));
    // Gives the meet a link that differs from the empty state, so that the cut in the copy can be
    // told from values that were never set.
    session().MeetDatabase().execute(
        QStringLiteral("UPDATE meet SET DA_meethandle = 77, DA_unpubmeethandle = 78, DA_meetsport = 'TF'"));

    chosenFile = meetPath(QStringLiteral("Original.mdb"));
    QStringList titles;
    int tries = 0;
    // The first answer is the meet's own file, which exists, and the second a new name. The
    // command must refuse the first and ask again; the counter makes sure that the second round
    // gets another answer.
    window->setFileChooser([&](const QString& title, const QString&, const QString&) {
        titles << title;
        return ++tries == 1 ? meetPath(QStringLiteral("Original.mdb")) : meetPath(QStringLiteral("Copy.mdb"));
    });
    prompt().clear();
    // The copy is opened after it is made and asks for a log-in of its own.
    logInNext(0, QString(), 0);
    window->runMenuCommand(QStringLiteral("mnuSaveAs"));
    EXPECT_EQ(titles.value(0), QStringLiteral("Save current database 'Original.mdb' As"));
    ASSERT_FALSE(prompt().texts().isEmpty());
    EXPECT_TRUE(prompt().texts().first().startsWith(QStringLiteral("Cannot 'Save As' to a database name that already exists !")));
    const QString copy = meetPath(QStringLiteral("Copy.mdb"));
    // The session moves on to the copy, so the row read next is the copy's and not the original's.
    EXPECT_EQ(session().MeetDatabasePath(), copy);
    const auto row = session().MeetDatabase().selectFirst(
        QStringLiteral("SELECT DA_meethandle, DA_unpubmeethandle, DA_meetsport FROM meet"));
    ASSERT_TRUE(row.has_value());
    // The cleared state is 0 for both handles and a blank, not an empty string, for the sport.
    EXPECT_EQ(row->toInt(QStringLiteral("DA_meethandle")), 0);
    EXPECT_EQ(row->toInt(QStringLiteral("DA_unpubmeethandle")), 0);
    EXPECT_EQ(row->text(QStringLiteral("DA_meetsport")), QStringLiteral(" "));
    // The settings in memory follow the copy's row.
    EXPECT_EQ(session().MeetSettings().DA_meethandle, 0);
    EXPECT_EQ(session().MeetSettings().DA_unpubmeethandle, 0);
    EXPECT_EQ(session().MeetSettings().DA_meetsport, QStringLiteral(" "));

    db::Database original = db::Database::open(meetPath(QStringLiteral("Original.mdb")), db::OpenMode::Shared);
    // The link is cut after copying and in the copy alone: the original keeps its 77.
    EXPECT_EQ(original.selectFirst(QStringLiteral("SELECT DA_meethandle FROM meet"))->toInt(QStringLiteral("DA_meethandle")), 77);
}

TEST_F(MainWindowTest, SaveAsOfADamagedMeetMakesNoCopy)
{
    window->Form_Activate();
    createMeet(QStringLiteral("Original.mdb"));
    const QString original = meetPath(QStringLiteral("Original.mdb"));
    // SQLite's own catalogue gives the number of the page where this index begins, so the damage
    // can be put there whatever the layout of the file.
    const qint64 page = session().MeetDatabase().selectFirst(
        QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Athlete.athlastname'"))->value(0).toLongLong();
    const qint64 pageSize = session().MeetDatabase().selectFirst(
        QStringLiteral("SELECT page_size FROM pragma_page_size()"))->value(0).toLongLong();
    {
        QFile f(original);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Pages are numbered from 1, so page 5 with 4096 bytes to a page starts at byte 16384. The
        // bytes written replace the start of the index page. Reading the table need not touch an
        // index, so the damage has to be looked for to be found.
        f.seek((page - 1) * pageSize);
        f.write(QByteArray(64, '\x5a'));
    }
    window->setFileChooser([&](const QString&, const QString&, const QString&) {
        return meetPath(QStringLiteral("Copy.mdb"));
    });
    prompt().clear();
    logInNext(0, QString(), 0); // answered only if the copy were made
    window->runMenuCommand(QStringLiteral("mnuSaveAs"));
    EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Save As failed: ")))
        << prompt().lastText().toStdString();
    // A copy begun from a damaged meet must not stay on disk under the new name, where it could be
    // taken for a good one.
    EXPECT_FALSE(QFile::exists(meetPath(QStringLiteral("Copy.mdb"))));
    EXPECT_FALSE(session().MeetDatabase().isOpen());
}

TEST_F(MainWindowTest, SaveAsNeedsASingleUserMeet)
{
    window->Form_Activate();
    // No meet is open yet, and this is checked before the mode. The second try, with a shared
    // meet, gets a message of its own.
    window->runMenuCommand(QStringLiteral("mnuSaveAs"));
    EXPECT_EQ(prompt().lastText(), QStringLiteral("A database must be open to use the Save As command."));
    createMeet(QStringLiteral("Shared.mdb"), 0, 1);
    window->runMenuCommand(QStringLiteral("mnuSaveAs"));
    EXPECT_EQ(prompt().lastText(),
              QStringLiteral("The current database must be open in Single-User mode to use the Save As command."));
}

TEST_F(MainWindowTest, AMeetWhoseUserFileCannotBeReadIsNotOpenedAndNothingCrashes)
{
    window->Form_Activate();
    createMeet(QStringLiteral("Blocked.mdb"));
    createMeet(QStringLiteral("Kept.mdb"));
    const QString blocked = meetPath(QStringLiteral("Blocked.mdb"));
    // Something that is no user file stands where the user file belongs.
    ASSERT_TRUE(QFile::remove(shell::userFilePath(blocked)));
    // A folder takes the user file's name: the path exists, but it can be neither read nor written
    // as a file.
    ASSERT_TRUE(QDir().mkdir(shell::userFilePath(blocked)));

    // The recent list and the Open command are separate ways into the same open, and both have to
    // survive the failure.
    const std::function<void()> ways[] = {
        [&] { window->menuAction(QStringLiteral("mnuDbList_2"))->trigger(); },
        [&] { window->runMenuCommand(QStringLiteral("mnuOpenDb")); },
    };
    for (const auto& open : ways) {
        // The failed open of the pass before leaves no meet open. Opening Kept.mdb again restores
        // the start: it becomes entry 1 and the blocked meet entry 2. The chosen file is set after
        // this, since the second way reads it.
        createMeet(QStringLiteral("Kept.mdb"));
        ASSERT_EQ(window->menuAction(QStringLiteral("mnuDbList_2"))->text(), blocked);
        chosenFile = blocked;
        prompt().clear();
        open();
        ASSERT_EQ(prompt().texts().size(), 1);
        EXPECT_TRUE(prompt().texts().first().startsWith(QStringLiteral("Error opening selected file ! ")))
            << prompt().texts().first().toStdString();
        EXPECT_TRUE(session().MeetDatabasePath().isEmpty());
        EXPECT_FALSE(session().MeetDatabase().isOpen());
        EXPECT_EQ(window->windowTitle(), prefix() + QStringLiteral("'No Database Open'"));
        // The meet that was open has been left properly although the new one failed: Admin's
        // marker in its user file is a blank again.
        EXPECT_EQ(userFile(meetPath(QStringLiteral("Kept.mdb"))).value(2), QStringLiteral(" "));
    }
}

TEST_F(MainWindowTest, EscapeStillAsksAfterTheMenuBarWasUsedByKeyboard)
{
    window->Form_Activate();
    window->show();
    QApplication::setActiveWindow(window.get());
    // The keys go to the native window and not to a widget, so they pass through Qt's own handling
    // of shortcuts and menu focus, which is what this test is about. Pending events are processed
    // so that menus and focus have settled before the next key.
    auto press = [this](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyPress(window->windowHandle(), key, mods);
        QTest::keyRelease(window->windowHandle(), key, mods);
        QCoreApplication::processEvents();
    };
    // Alt+F opens the File menu. It is a popup with a window of its own, so the first Escape is
    // sent to it directly.
    press(Qt::Key_F, Qt::AltModifier);
    QWidget* fileMenu = QApplication::activePopupWidget();
    ASSERT_NE(fileMenu, nullptr);
    QTest::keyClick(fileMenu, Qt::Key_Escape); // closes the File menu
    press(Qt::Key_Escape);                    // leaves the menu bar
    EXPECT_TRUE(prompt().texts().isEmpty());

    // The answer is queued just before the third Escape, because the two before it belong to the
    // menu and must not ask anything.
    prompt().queueAnswer(ui::Answer::No);
    press(Qt::Key_Escape);
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Exit VELMORA ?")});
}

TEST_F(MainWindowTest, TheWindowOpensMaximizedWithItsTitleBarOnTheScreen)
{
    window->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    const QRect screen = window->screen()->availableGeometry();
    // The frame geometry includes the title bar, which the plain geometry leaves out.
    EXPECT_TRUE(screen.contains(window->frameGeometry()));
    // Restored, its title bar is still on the screen.
    window->setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    // In the restored state the top left corner of the frame is tested and not the whole window,
    // whose size may go beyond a small screen.
    EXPECT_TRUE(screen.contains(window->frameGeometry().topLeft()));
    EXPECT_GE(window->geometry().top(), screen.top());
}

TEST_F(MainWindowTest, TheCreatingPanelIsGoneWhenTheLogInShows)
{
    context->commands().registerCommand(QStringLiteral("frmMeetDesc"), [] {});
    window->Form_Activate();
    window->show();
    // Starts as true so that the test also fails if the dialog never comes up to set it.
    bool panelShown = true;
    whenModal<shell::frmLogIn>([&](shell::frmLogIn& login) {
        // isVisible is true only when the parents are shown as well. The window is shown
        // beforehand for that reason; otherwise the panel would count as hidden in either case.
        panelShown = window->findChild<QLabel*>(QStringLiteral("pnlZipProgress"))->isVisible();
        login.findChild<QAbstractButton*>(QStringLiteral("optOpenDatabaseMethod_0"))->click();
        login.findChild<QAbstractButton*>(QStringLiteral("cmdOk"))->click();
    });
    // No file of this name exists yet, so the command creates the meet, which is the work the
    // panel accompanies, before it asks for the log-in.
    chosenFile = meetPath(QStringLiteral("Panel.mdb"));
    window->runMenuCommand(QStringLiteral("mnuOpenDb"));
    EXPECT_TRUE(session().MeetDatabase().isOpen());
    EXPECT_FALSE(panelShown);
}

} // namespace
} // namespace velmora::test
