// Several copies of the program on one meet: a second copy on the same computer (another user's
// home folder, the computer's name the same) finds the first copy's log-on live and its round
// locked, also once a program that keeps folders alike has replaced the presence file; a round a
// killed single-user run left locked is no obstacle to the next user's seeding; a damaged meet is
// refused with its bytes as they were; a presence byte another program holds is waited for a
// bounded time and said; the lock of a killed user that nobody can judge (the presence file
// deleted or replaced meanwhile) is said once by whichever command meets it first; a log-on holds
// its round through a few seconds without the meet's folder and through a switch of meets; every
// command that closes the meet and opens it again leaves no round locked that no screen holds, and
// every command that locks a round names its holder as the user file does.
#include "EndToEndSupport.h"
#include "ProgramCode.h"

#include "database/session/NetworkUsers.h"
#include "platform/db/DbTesting.h"
#include "run/RunEventList.h"
#include "seeding/SeedRoundList.h"
#include "support/DamagedPages.h"
#include "support/TinyDisk.h"

#include <QCryptographicHash>
#include <QSettings>
#include <QSysInfo>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace velmora::test {
namespace {

// The run screen on the first round (or on event E2E_HOLD_EVENT) until the test lets go (by a file
// "released" in the output folder); "holding" once the round is locked.
void holdFirstRound(shell::frmVelmora& window)
{
    expect(u"frmRun"_s, [&window](QWidget* run) {
        QTimer::singleShot(0, run, [run, &window] {
            settle();
            const int event = env("E2E_HOLD_EVENT").isEmpty() ? 1 : env("E2E_HOLD_EVENT").toInt();
            if (event != 1)
                chooseEventRow(run, event);
            const auto row = window.session().MeetDatabase().selectFirst(
                u"SELECT Is_locked FROM Event WHERE Event_no = ?"_s, {event});
            check(row && row->toBool(u"Is_locked"_s), u"the round is locked"_s);
            std::cout << "holding" << std::endl;
            workingIn() = run;
            waitForTheTest(u"released"_s);
            workingIn() = nullptr;
            closeRun(run);
        });
    });
    menu(window, u"mnuRun"_s);
}

// Seeding, from the menu: the first round (or event `eventNo`'s) ticked and seeded without
// questions or preview. What the seeding said.
QStringList seedFirstRound(shell::frmVelmora& window, ui::ScriptedPrompt& prompt, int eventNo = 1)
{
    auto said = std::make_shared<QStringList>();
    expect(u"frmSeedMenu"_s, [&prompt, said, eventNo](QWidget* seeding) {
        for (const char* option : {"chkPrompt", "chkPreview", "chkAskQuestions"}) {
            if (auto* box = child<QAbstractButton>(seeding, QString::fromLatin1(option)); box && box->isChecked())
                box->click();
        }
        if (auto* grid = child<QTableView>(seeding, u"TDBGridEvt"_s)) {
            int row = -1;
            for (int r = 0; r < grid->model()->rowCount() && row < 0; ++r)
                if (grid->model()->index(r, 1).data().toString().trimmed() == QString::number(eventNo))
                    row = r;
            check(row >= 0, u"the seeding menu lists event "_s + QString::number(eventNo));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 5)).center());
        }
        prompt.clear();
        click(seeding, u"cmdStartSeed"_s);
        *said = prompt.texts();
        click(seeding, u"cmdClose"_s);
    });
    menu(window, u"mnuSeeding"_s);
    return *said;
}

// The second copy: File, Open of the first home's meet, where Admin, logged on in the first
// copy, is shown logged on from this computer and cannot be chosen; Run 2 logs on and seeds the
// round the first copy holds.
void secondCopySeeds(shell::frmVelmora& window, ui::ScriptedPrompt& prompt, bool fileReplaced)
{
    // The copy's first start here: no meet of its own, so no log-in at the start.
    check(window.windowTitle().endsWith(u"'No Database Open'"_s), u"the second copy starts with no meet"_s);
    expected().clear();
    chooseFile(firstHomesMeet());
    expect(u"frmLogIn"_s, [](QWidget* login) {
            auto* admin = child<QRadioButton>(login, u"OptUserName_0"_s);
        click(login, u"OptUserName_0"_s);
        check(admin && !admin->isEnabled() && !admin->isChecked(), u"Admin, logged on in the first copy, cannot be chosen"_s);
        auto* loggedOn = child<QLabel>(login, u"lblLoggedOn_0"_s);
        auto* computer = child<QLabel>(login, u"lblComputerName_0"_s);
        check(loggedOn && loggedOn->text() == u"X"_s && computer
                  && computer->text().trimmed() == QSysInfo::machineHostName().left(15).trimmed(),
              u"Admin is shown logged on from this computer: "_s + (computer ? computer->text() : QString()));
        click(login, u"OptUserName_2"_s);
        click(login, u"optOpenDatabaseMethod_1"_s);
        click(login, u"cmdOk"_s);
    });
    menu(window, u"mnuOpenDb"_s);
    check(window.session().LoggedInUserRow() == 2, u"Run 2 is logged on: "_s + window.session().LoggedInUserName());
    // A presence file that cannot tell who is at work is said as the user joins the others.
    const QStringList why = prompt.texts().filter(u"still at work"_s);
    check(fileReplaced ? why.size() == 1 && why.first().contains(u"has been replaced or overwritten"_s) : why.isEmpty(),
          u"what is said of the presence file: "_s + why.join(u'|'));
    const QStringList said = seedFirstRound(window, prompt);
    check(said.contains(u"Event 1 is temporarily locked by Admin.\nThis event cannot be seeded at this time."_s),
          u"the round held in the first copy is not seeded: "_s + said.join(u'|'));
    check(said.filter(u"still at work"_s).isEmpty(), u"said once: "_s + said.join(u'|'));
}

const WalkRegistration sharedMeetWalks{
    {u"holdround"_s, [](shell::frmVelmora& window, ui::ScriptedPrompt&) { holdFirstRound(window); }},
    {u"otherhome"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) { secondCopySeeds(window, prompt, false); }},
    {u"otherhomereplaced"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) { secondCopySeeds(window, prompt, true); }},
    // Another user opens the meet shared and seeds the round a killed single-user run left locked.
    {u"seedasrun1"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         openMeetAsRun1(window);
         const QStringList said = seedFirstRound(window, prompt);
         check(said == QStringList{u"Seeding completed !\nNumber of events seeded = 1"_s},
               u"the round is seeded: "_s + said.join(u'|'));
     }},
    // Run 1 opens the meet shared with nobody else on it, where a folder has taken the presence
    // file's place: told it was renamed, and seeds the round a killed user left locked.
    {u"seedaftermovedaside"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         openMeetAsRun1(window);
         const QString file = database::PresenceFilePath(meetFile());
         database::PresenceStamp moved;
         moved.what = u"a folder"_s;
         moved.movedAside = file + u".unusable"_s;
         check(prompt.texts() == QStringList{database::MovedAsideText(file, moved)},
               u"the open says what it renamed: "_s + prompt.texts().join(u'|'));
         const QStringList said = seedFirstRound(window, prompt);
         check(said == QStringList{u"Seeding completed !\nNumber of events seeded = 1"_s},
               u"the round is seeded: "_s + said.join(u'|'));
     }},
    // The start's open of a damaged meet is refused and sends the user to Repair.
    {u"damagedopen"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expectedRefusals() << u"Problem opening database: Error #: 3343"_s;
         check(!window.windowTitle().contains(meetFile()), u"the damaged meet is not open: "_s + window.windowTitle());
         check(!prompt.texts().isEmpty() && prompt.texts().first().startsWith(u"Problem opening database: Error #: 3343: "_s)
                   && prompt.texts().first().endsWith(u"Click File / Repair Database to repair this database which is "
                                                      u"named: Spring.mdb"_s),
               u"the open sends the user to Repair: "_s + prompt.texts().join(u'|'));
     }},
    // File, Open of a meet whose athletes' rows are out of order on a page, logged on as Admin,
    // shared or alone as the test asks: refused, the damage and the repair named.
    {u"damagedfileopen"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expectedRefusals() << u"Problem opening database: Error #: 3343"_s;
         chooseFile(meetFile());
         expect(u"frmLogIn"_s, [](QWidget* login) {
             click(login, u"OptUserName_0"_s);
             click(login, u"optOpenDatabaseMethod_"_s + env("E2E_FILE_OPEN_METHOD"));
             click(login, u"cmdOk"_s);
         });
         menu(window, u"mnuOpenDb"_s);
         check(!window.windowTitle().contains(meetFile()), u"the damaged meet is not open: "_s + window.windowTitle());
         const QString said = damagedOpenSaid(u"The database '"_s + meetFile() + u"' is damaged (Athlete: rowid "_s
                                              + env("E2E_DAMAGED_ROWID") + u" out of order)."_s);
         check(prompt.texts() == QStringList{said}, u"the open names the damage and the repair: "_s + prompt.texts().join(u'|'));
     }},
    // The run screen opens its round although another program holds the administrator's byte of
    // the presence file, and says so.
    {u"presenceheld"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&window, &prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &window, &prompt] {
                 settle();
                 const QString file = QDir::toNativeSeparators(database::PresenceFilePath(meetFile()));
                 check(prompt.texts().filter(u"The presence of Admin in this meet cannot be marked in "_s + file
                                             + u": another program holds that part of the file locked."_s)
                               .size()
                           == 1,
                       u"the run screen says why: "_s + prompt.texts().join(u'|'));
                 const auto row = window.session().MeetDatabase().selectFirst(
                     u"SELECT Is_locked, Locked_list FROM Event WHERE Event_no = 1"_s);
                 check(row && row->toBool(u"Is_locked"_s) && row->text(u"Locked_list"_s) == u"11"_s,
                       u"the round is the administrator's to work on"_s);
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
};

// ---------------------------------------------------------------- a lock nobody can judge

// Run 1, in a home of its own on this computer, joins the first home's meet shared while its
// presence file tells who is at work, says "joined" and waits until the test has spoilt the file
// and killed the user holding an event ("go" in the output folder). Then `meet` meets that
// event's lock, given the notice it is to hear once: whether the users logged on elsewhere are
// still at work cannot be told (none when the test left the file as it was).
void joinThenMeetTheLock(shell::frmVelmora& window, ui::ScriptedPrompt& prompt,
                         const std::function<void(const QString& notice)>& meet)
{
    expected().clear();
    openSharedAs(window, firstHomesMeet(), 1);
    check(window.session().LoggedInUserRow() == 1, u"Run 1 is logged on: "_s + window.session().LoggedInUserName());
    check(prompt.texts().isEmpty(), u"the log-on to a sound presence file says nothing: "_s + prompt.texts().join(u'|'));
    std::cout << "joined" << std::endl;
    waitForTheTest(u"go"_s);
    const QString file = database::PresenceFilePath(window.session().MeetDatabasePath());
    const QString problem = database::PresenceInFile(file, 1).why;
    if (env("E2E_PRESENCE_PROBLEM").isEmpty()) {
        check(problem.isEmpty(), u"the presence file tells: "_s + problem);
        meet(QString());
        return;
    }
    check(problem.startsWith(u"the presence file "_s + QDir::toNativeSeparators(file) + u" "_s + env("E2E_PRESENCE_PROBLEM")),
          u"the presence file cannot tell: "_s + problem);
    meet(database::CannotTellText(problem));
}

// Types `text` where the keyboard is once the box has been clicked, over what it held.
void typeIntoBox(QWidget* dialog, const QString& name, const QString& text)
{
    auto* box = child<QLineEdit>(dialog, name);
    if (!box)
        return;
    dialog->activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (QApplication::activeWindow() != dialog && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QTest::mouseClick(box, Qt::LeftButton);
    check(QApplication::focusWidget() == box, u"a click on "_s + name + u" gives it the keyboard"_s);
    if (QApplication::focusWidget() != box)
        return;
    settle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ShiftModifier);
    for (QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    check(box->text() == text, name + u" holds what was typed: "_s + box->text());
}

// What the walk said: `said`, or a failure naming `what`.
void expectSaid(const QStringList& said, const QStringList& wanted, const QString& what)
{
    check(said == wanted, what + u" said: "_s + said.join(u'|') + u"\n    not: "_s + wanted.join(u'|'));
}

const QString SeedingRefused = u"Event 1 is temporarily locked by Admin.\nThis event cannot be seeded at this time."_s;
const QString NoneSeeded = u"None of the events selected were seeded !"_s;

const WalkRegistration unjudgedLockWalks{
    // The run screen, on entering the event, works on it beside the holder, and says why the
    // holder's part stays; entering it again says nothing more.
    {u"lockmetrunscreen"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         joinThenMeetTheLock(window, prompt, [&window, &prompt](const QString& notice) {
             onRunScreen(window, [&window, &prompt, notice](QWidget*) {
                 settle();
                 expectSaid(prompt.texts(), {notice}, u"entering the event"_s);
                 const auto row = window.session().MeetDatabase().selectFirst(
                     u"SELECT Locked_list FROM Event WHERE Event_no = 1"_s);
                 check(row && row->text(u"Locked_list"_s) == u"212"_s, u"the event is held by both"_s);
                 prompt.clear();
             });
             onRunScreen(window, [&prompt](QWidget*) {
                 settle();
                 expectSaid(prompt.texts(), {}, u"entering it again"_s);
             });
         });
     }},
    // Seeding, Start Seeding: the notice before the refusal, then only the refusal.
    {u"lockmetseeding"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         joinThenMeetTheLock(window, prompt, [&window, &prompt](const QString& notice) {
             expectSaid(seedFirstRound(window, prompt), {notice, SeedingRefused, NoneSeeded}, u"the first seeding"_s);
             expectSaid(seedFirstRound(window, prompt), {SeedingRefused, NoneSeeded}, u"seeding again"_s);
         });
     }},
    // Seeding, Scratch Pad: it takes and checks no lock, so the lock does not hold it up and it
    // says nothing of it: Ames is scratched.
    {u"lockmetscratchpad"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         joinThenMeetTheLock(window, prompt, [&window, &prompt](const QString&) {
             expect(u"frmSeedMenu"_s, [&prompt](QWidget* seeding) {
                 clickGridCell(child<QTableView>(seeding, u"TDBGridEvt"_s), 0, 5);
                 expect(u"frmScratchPad"_s, [](QWidget* pad) {
                     QTimer::singleShot(0, pad, [pad] {
                         settle();
                         auto* rows = child<QTableView>(pad, u"TDBGridScrPad"_s);
                         check(rows && rows->model()->rowCount() == 3, u"the scratch pad lists the three entries"_s);
                         clickGridCell(rows, 0, 1);
                         settle();
                         click(pad, u"cmdAccept"_s);
                     });
                 });
                 QTimer::singleShot(0, seeding, [seeding, &prompt] {
                     prompt.clear();
                     click(seeding, u"cmdScratchPad"_s);
                     settle();
                     expectSaid(prompt.texts(), {}, u"the scratch pad"_s);
                     click(seeding, u"cmdClose"_s);
                 });
             });
             menu(window, u"mnuSeeding"_s);
         });
     }},
    // Set-up, Events, Edit: an event edit keeps the lock fields as they are and checks no lock,
    // so it goes through and says nothing of it: the upper age typed is stored.
    {u"lockmetevent"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         joinThenMeetTheLock(window, prompt, [&window, &prompt](const QString&) {
             expect(u"frmEvents"_s, [](QWidget* events) {
                 QTimer::singleShot(0, events, [events] {
                     clickGridCell(child<QTableView>(events, u"TDBGridEvt"_s), 0, 0);
                     click(events, u"cmdEditEvt"_s);
                     click(events, u"cmdClose"_s);
                 });
             });
             expect(u"frmEvtAddEdit"_s, [](QWidget* editor) {
                 QTimer::singleShot(0, editor, [editor] {
                     typeIntoBox(editor, u"txtHighage"_s, u"18"_s);
                     click(editor, u"cmdOk"_s);
                     check(!editor->isVisible(), u"the edit took its OK"_s);
                 });
             });
             prompt.clear();
             menu(window, u"mnuEvents"_s);
             expectSaid(prompt.texts(), {}, u"the event edit"_s);
         });
     }},
    // The run screen's CC/RR module, Update of the race the killed user held: the notice before
    // the refusal, then only the refusal.
    {u"lockmetupdate"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         joinThenMeetTheLock(window, prompt, [&window, &prompt](const QString& notice) {
             inModule(window, [&prompt, notice](QWidget* module) {
                 const QString refused =
                     u"This event is temporarily locked by Admin.\rThis event cannot be updated at this time."_s;
                 for (const bool first : {true, false}) {
                     prompt.clear();
                     prompt.queueAnswer(ui::Answer::Yes);
                     trigger(module, u"mnuUpdate"_s);
                     const QStringList said = prompt.texts();
                     check(said.size() >= 2 && said.first().startsWith(u"The update routine copies"_s),
                           u"Update asks first: "_s + said.join(u'|'));
                     expectSaid(said.mid(1), first ? QStringList{notice, refused} : QStringList{refused},
                                first ? u"the first Update"_s : u"Update again"_s);
                 }
                 trigger(module, u"mnuClose"_s);
             });
         });
     }},
    // Seeding, Copy Entries from the held event (moved, so deleted there) to the race: refused,
    // the notice before the first refusal.
    {u"lockmetcopy"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         joinThenMeetTheLock(window, prompt, [&window, &prompt](const QString& notice) {
             expect(u"frmSeedMenu"_s, [&prompt, notice](QWidget* seeding) {
                 expect(u"frmSeedTransfer"_s, [&prompt, notice](QWidget* dialog) {
                     QTimer::singleShot(0, dialog, [dialog, &prompt, notice] {
                         typeIntoBox(dialog, u"txtEvent_0"_s, u"1"_s);
                         typeIntoBox(dialog, u"txtEvent_1"_s, u"2"_s);
                         const QString refused = u"Event 1 is temporarily locked by Admin.\rThis event cannot have "
                                                 u"entries deleted from it at this time."_s;
                         for (const bool first : {true, false}) {
                             prompt.clear();
                             click(dialog, u"cmdOk"_s);
                             expectSaid(prompt.texts(), first ? QStringList{notice, refused} : QStringList{refused},
                                        first ? u"the first OK"_s : u"OK again"_s);
                         }
                         click(dialog, u"cmdCancel"_s);
                     });
                 });
                 QTimer::singleShot(0, seeding, [seeding] {
                     click(seeding, u"cmdTransfer"_s);
                     click(seeding, u"cmdClose"_s);
                 });
             });
             menu(window, u"mnuSeeding"_s);
         });
     }},
    // Relays, F3 on the held relay event: the team and the designator taken, the new relay is
    // refused, the notice before the first refusal.
    {u"lockmetrelays"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         joinThenMeetTheLock(window, prompt, [&window, &prompt](const QString& notice) {
             expect(u"frmRelays"_s, [&prompt, notice](QWidget* relays) {
                 QTimer::singleShot(0, relays, [relays, &prompt, notice] {
                     auto* teams = child<QTableView>(relays, u"TDBGridTeams"_s);
                     // The lists fill at the screen's first activation.
                     for (int i = 0; teams && i < 200 && teams->model()->rowCount() == 0; ++i)
                         QTest::qWait(10);
                     const QString refused = u"This event is temporarily locked by User Admin."_s;
                     for (const bool first : {true, false}) {
                         expect(u"frmRunRaceNum"_s, [](QWidget* team) {
                             if (auto* teams = child<QComboBox>(team, u"cboTeam"_s))
                                 teams->setCurrentIndex(teams->findText(u"CLA"_s, Qt::MatchStartsWith));
                             click(team, u"cmdOk"_s);
                         });
                         expect(u"frmRelLtr"_s, [](QWidget* letter) { click(letter, u"cmdOk"_s); });
                         prompt.clear();
                         relays->activateWindow();
                         settle();
                         QWidget* focus = QApplication::focusWidget();
                         check(focus != nullptr, u"the relays screen has the keyboard"_s);
                         if (focus)
                             QTest::keyClick(focus, Qt::Key_F3);
                         settle();
                         expectSaid(prompt.texts(), first ? QStringList{notice, refused} : QStringList{refused},
                                    first ? u"the first new relay"_s : u"a new relay again"_s);
                     }
                     click(relays, u"cmdClose"_s);
                 });
             });
             menu(window, u"mnuRelays"_s);
         });
     }},
    // Athletes, Add Athletes: a new athlete typed, the held 100 m clicked in ELIGIBLE EVENTS and
    // its seed mark typed with Enter; the entry is refused, with the notice before the refusal.
    {u"lockmeteditor"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         joinThenMeetTheLock(window, prompt, [&window, &prompt](const QString& notice) {
             inNewAthleteEditor(window, [&prompt, notice](QWidget* editor) {
                 check(QTest::qWaitFor([editor] { return editor->isActiveWindow(); }), u"the editor has the keyboard"_s);
                 prompt.clear();
                 typeAt(Pace::FortyASecond, editor, typed(u"Nye\tPat\tm\t"_s), [editor, &prompt, notice] {
                     auto* eligible = child<QTableView>(editor, u"TDBGridEntries"_s);
                     int row = -1;
                     for (int r = 0; eligible && r < eligible->model()->rowCount(); ++r)
                         if (eligible->model()->index(r, 1).data().toString().contains(u"100"_s))
                             row = r;
                     check(row >= 0, u"the 100 m is eligible"_s);
                     clickGridCell(eligible, row, 1);
                     typeAt(Pace::FortyASecond, editor, typed(u"12.5\r"_s), [editor, &prompt, notice] {
                         expectSaid(prompt.texts(), {notice, u"This event is temporarily locked by User Admin."_s},
                                    u"the new athlete's entry"_s);
                         workingIn() = nullptr;
                         click(editor, u"cmdCancel"_s);
                     });
                 });
             });
         });
     }},
    // Athletes, entries grid: a click on the held event's box of the first athlete listed (Zorn1)
    // is refused, with the notice before the refusal. With the file as it was, the killed user's
    // lock is freed and the click enters the athlete, with nothing said.
    {u"lockmetentries"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         joinThenMeetTheLock(window, prompt, [&window, &prompt](const QString& notice) {
             expect(u"frmAthlete"_s, [&prompt, notice](QWidget* roster) {
                 QTimer::singleShot(0, roster, [roster, &prompt, notice] {
                     settle();
                     prompt.clear();
                     auto* left = child<QTableView>(roster, u"TDBGridEntries_0"_s);
                     clickGridCell(left, 0, 2);
                     settle();
                     expectSaid(prompt.texts(),
                                notice.isEmpty() ? QStringList{}
                                                 : QStringList{notice, u"This event is temporarily locked by User Admin."_s},
                                u"the entry's change"_s);
                     click(roster, u"cmdClose"_s);
                 });
             });
             menu(window, u"mnuAthlete"_s);
         });
     }},
    // Set-up, Options, Global Changes of the held 100 m's lanes: kept, its holder named, the notice
    // before the first refusal. With the file as it was, the killed user's lock is freed and the
    // lanes change.
    {u"lockmetglobal"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         joinThenMeetTheLock(window, prompt, [&window, &prompt](const QString& notice) {
             expect(u"frmGlobal"_s, [&prompt, notice](QWidget* screen) {
                 clickGridCell(child<QTableView>(screen, u"grdEvents"_s), 0, 1);
                 click(screen, u"optChange1"_s);
                 typeIntoBox(screen, u"txtValue"_s, u"6"_s);
                 for (const bool first : {true, false}) {
                     prompt.clear();
                     click(screen, u"cmdOk"_s);
                     QStringList said = prompt.texts();
                     if (first && !notice.isEmpty()) {
                         check(!said.isEmpty() && said.first() == notice,
                               u"the notice comes first: "_s + said.join(u'|'));
                         said.removeFirst();
                     }
                     const bool kept = !notice.isEmpty();
                     check(said.size() == 1
                               && (kept ? said.first().startsWith(u"Events changed: 0\r\rNot changed:\r#1 "_s)
                                              && said.first().endsWith(u" - locked by Admin"_s)
                                        : said.first() == u"Events changed: 1"_s),
                           (first ? u"the first change: "_s : u"the change again: "_s) + said.join(u'|'));
                 }
                 click(screen, u"cmdCancel"_s);
             });
             menu(window, u"mnuGlobalChanges"_s);
         });
     }},
};

// The men's 100 m, not seeded yet, with three entrants.
void addRound(const QString& meet)
{
    db::Database file = db::Database::open(meet, db::OpenMode::Exclusive);
    const qint64 event = addEvent(file, {{"Event_stat", "U"}, {"Auto_seed", true}});
    for (const QString& name : {u"Ames"_s, u"Best"_s, u"Cole"_s})
        addEntrant(file, event, name, {{"ConvSeed_time", 11.5}});
}

struct RoundLock {
    QString list;
    QString status;
};
RoundLock roundLock(const QString& meet, int event = 1)
{
    db::Database file = db::Database::open(meet, db::OpenMode::ReadOnly);
    const auto row =
        file.selectFirst(u"SELECT Is_locked, Locked_list, Event_stat FROM Event WHERE Event_no = ?"_s, {event});
    return {row && row->toBool(u"Is_locked"_s) ? row->text(u"Locked_list"_s) : QString(),
            row ? row->text(u"Event_stat"_s).trimmed() : QString()};
}


class SecondCopy : public EndToEnd, public ::testing::WithParamInterface<bool> {};

TEST_P(SecondCopy, OnThisComputerFindsTheFirstCopysLogOnLiveAndLeavesItsRound)
{
    const bool replaced = GetParam();
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addRound(meet());
    openMethod = u"1"_s;
    QProcess first;
    start(first, u"holdround"_s, monthFirst);
    ASSERT_TRUE(awaitSaid(first, "holding"));
    const QString presence = database::PresenceFilePath(meet());
    if (replaced) {
        // A program that keeps folders alike puts a copy in the file's place.
        ASSERT_TRUE(QFile::copy(presence, presence + u".synced"_s));
        ASSERT_EQ(std::rename(QFile::encodeName(presence + u".synced"_s).constData(), QFile::encodeName(presence).constData()), 0);
    }

    // Another user of this computer starts the program, in a home folder of their own.
    const QString otherHome = QDir(home.path()).filePath(u"other-user"_s);
    ASSERT_TRUE(run(replaced ? u"otherhomereplaced"_s : u"otherhome"_s, monthFirst, otherHome));

    // The first copy's log-on and its round are as they were.
    const QStringList users = fileLines(database::userFilePath(meet()));
    ASSERT_GE(users.size(), 3);
    EXPECT_EQ(users.at(2).trimmed(), u"X"_s + QSysInfo::machineHostName());
    const RoundLock lock = roundLock(meet());
    EXPECT_EQ(lock.list, u"11"_s);
    EXPECT_EQ(lock.status, u"U"_s);

    tell(u"released"_s);
    EXPECT_TRUE(finish(first, u"holdround"_s, monthFirst));
}

INSTANTIATE_TEST_SUITE_P(PresenceFile, SecondCopy, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Replaced") : std::string("AsItWas"); });

// A run of the program killed while the administrator holds the men's 100 m on the run screen
// (or the event `heldEvent` of the meet, which `moreOfTheMeet` adds to).
class KilledRun : public EndToEnd {
protected:
    // `meanwhile` is done to the meet's files while the round is held.
    void killWhileHoldingTheRound(const std::function<void()>& meanwhile = {})
    {
        ASSERT_TRUE(run(u"first"_s, monthFirst));
        addRound(meet());
        if (moreOfTheMeet)
            moreOfTheMeet();
        environment.insert(u"E2E_HOLD_EVENT"_s, QString::number(heldEvent));
        QProcess killed;
        start(killed, u"holdround"_s, monthFirst);
        ASSERT_TRUE(awaitSaid(killed, "holding"));
        if (meanwhile) {
            ASSERT_NO_FATAL_FAILURE(meanwhile());
        }
        ::kill(pid_t(killed.processId()), SIGKILL);
        ASSERT_TRUE(killed.waitForFinished(30000));
        ASSERT_EQ(roundLock(meet(), heldEvent).list, u"11"_s) << "the killed run left the round locked";
    }

    int heldEvent = 1;
    std::function<void()> moreOfTheMeet;
};

TEST_F(KilledRun, ARoundLeftLockedByAKilledSingleUserRunIsNoObstacleToTheNextUsersSeeding)
{
    ASSERT_NO_FATAL_FAILURE(killWhileHoldingTheRound());

    // The next start opens nothing; Run 1 opens the meet shared and seeds the round.
    openMethod = u"2"_s;
    ASSERT_TRUE(run(u"seedasrun1"_s, monthFirst));
    const RoundLock after = roundLock(meet());
    EXPECT_EQ(after.status, u"1"_s);
    EXPECT_EQ(after.list, QString()) << "the program ended: the round is free";
}

// A folder put in the presence file's place while the administrator, who held a round shared, was
// killed: the next user has the meet to itself, renames the folder (what it holds kept), says so,
// makes the presence file anew, and so the killed user's round is free and is seeded.
TEST_F(KilledRun, APresenceFileMadeAFolderIsRenamedAndSaidByTheNextOpenAloneAndTheKilledUsersRoundIsFree)
{
    openMethod = u"1"_s;
    const QString presence = database::PresenceFilePath(meet());
    ASSERT_NO_FATAL_FAILURE(killWhileHoldingTheRound([&presence] {
        ASSERT_TRUE(QFile::remove(presence));
        ASSERT_TRUE(QDir().mkdir(presence));
        QFile note(QDir(presence).filePath(u"notes.txt"_s));
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write("kept");
    }));

    openMethod = u"2"_s;
    ASSERT_TRUE(run(u"seedaftermovedaside"_s, monthFirst));
    const RoundLock after = roundLock(meet());
    EXPECT_EQ(after.status, u"1"_s);
    EXPECT_EQ(after.list, QString()) << "the program ended: the round is free";
    EXPECT_TRUE(QFileInfo(presence).isFile());
    EXPECT_EQ(fileLines(presence + u".unusable/notes.txt"_s), QStringList{u"kept"_s});
}

// The men's 10 km road race, event 2, of three runners ranked and timed in chute 1, and the women's
// 4 x 100 m relay, event 3; the 100 m with lanes for its final too, as the event editor keeps it.
void addRoadRace(const QString& meet)
{
    db::Database file = db::Database::open(meet, db::OpenMode::Exclusive);
    file.execute(u"UPDATE Meet SET check_times = 0"_s);
    file.execute(u"UPDATE Event SET Num_finlanes = 4 WHERE Event_no = 1"_s);
    const qint64 club = addMeetRow(file, u"Team"_s, {{"Team_name", u"Club A"_s}, {"Team_abbr", u"CLA"_s}});
    const qint64 race = addEvent(file, {{"Event_no", 2}, {"Event_stroke", "C"}, {"Event_dist", 10000.0},
                                        {"Event_Type", "R"}, {"Event_stat", "U"}, {"Num_prelanes", 10}});
    for (int n = 1; n <= 3; ++n) {
        const qint64 athNo = addMeetRow(file, u"Athlete"_s, {{"Last_name", u"Zorn"_s + QString::number(n)},
                                                             {"First_name", "Pat"}, {"Ath_Sex", "M"}, {"Comp_no", 100 + n},
                                                             {"Team_no", club}});
        addMeetRow(file, u"Entry"_s, {{"Event_ptr", race}, {"Ath_no", athNo}});
        addMeetRow(file, u"CCrank"_s, {{"Event_ptr", race}, {"Ath_no", athNo}, {"Ath_sex", "M"}, {"Team_no", club},
                                      {"Chute_no", 1}, {"Chute_rank", n}, {"Fin_place", n}, {"Fin_Time", 1800.0 + n}});
        addMeetRow(file, u"CCtime"_s, {{"Event_ptr", race}, {"Ath_no", 0}, {"Chute_no", 1}, {"Chute_rank", n},
                                      {"Fin_Time", 1800.0 + n}});
    }
    addEvent(file, {{"Event_no", 3}, {"Ind_rel", "R"}, {"Event_sex", "W"}, {"Event_gender", "F"}, {"Event_stat", "U"},
                    {"Num_prelanes", 8}, {"Num_finlanes", 8}, {"Relay_size", 4}});
}

// Run 1 logged on beside the administrator, whose program is killed on an event it holds while the
// presence file is deleted or replaced: whether the administrator is still at work cannot be told,
// so the lock stays. Each command that meets the lock says so (once for the user, beside what it
// says of the lock) and is refused where the lock refuses it; the commands that take and check no
// lock go ahead without a word of it.
struct LockMeeting {
    const char* walk;
    int heldEvent;
    // "deleted", "replaced" by a copy of it (as a program that keeps folders alike does), or "none"
    const char* damage;
    // What the command left in the meet, for the test to check (the lock itself stays in every case).
    std::string (*left)(const QString& meet);
    const char* wanted;
};

void PrintTo(const LockMeeting& meeting, std::ostream* os)
{
    *os << meeting.walk << " with the presence file " << meeting.damage;
}

std::string lookUp(const QString& meet, const QString& sql)
{
    db::Database file = db::Database::open(meet, db::OpenMode::ReadOnly);
    QStringList found;
    for (const db::Row& row : file.select(sql)) {
        QStringList values;
        for (int c = 0; c < row.count(); ++c)
            values << row.value(c).toString().trimmed();
        found << values.join(u'|');
    }
    return found.join(u'\n').toStdString();
}

const LockMeeting lockMeetings[] = {
    {"lockmetrunscreen", 1, "deleted",
     [](const QString& meet) { return lookUp(meet, u"SELECT Event_stat FROM Event WHERE Event_no = 1"_s); }, "U"},
    {"lockmetseeding", 1, "deleted",
     [](const QString& meet) { return lookUp(meet, u"SELECT Event_stat FROM Event WHERE Event_no = 1"_s); }, "U"},
    {"lockmetseeding", 1, "replaced",
     [](const QString& meet) { return lookUp(meet, u"SELECT Event_stat FROM Event WHERE Event_no = 1"_s); }, "U"},
    {"lockmetscratchpad", 1, "deleted",
     [](const QString& meet) {
         return lookUp(meet, u"SELECT a.Last_name, e.Scr_stat FROM Entry e JOIN Athlete a ON a.Ath_no = e.Ath_no "
                             u"JOIN Event v ON v.Event_ptr = e.Event_ptr WHERE v.Event_no = 1 ORDER BY a.Last_name"_s);
     },
     "Ames|true\nBest|false\nCole|false"},
    {"lockmetevent", 1, "deleted",
     [](const QString& meet) { return lookUp(meet, u"SELECT High_Age FROM Event WHERE Event_no = 1"_s); }, "18"},
    {"lockmetupdate", 2, "deleted",
     [](const QString& meet) { return lookUp(meet, u"SELECT Event_stat FROM Event WHERE Event_no = 2"_s); }, "U"},
    {"lockmetcopy", 1, "deleted",
     [](const QString& meet) {
         return lookUp(meet, u"SELECT a.Last_name FROM Entry e JOIN Athlete a ON a.Ath_no = e.Ath_no JOIN Event v "
                             u"ON v.Event_ptr = e.Event_ptr WHERE v.Event_no = 1 ORDER BY a.Last_name"_s);
     },
     "Ames\nBest\nCole"},
    {"lockmetrelays", 3, "deleted", [](const QString& meet) { return lookUp(meet, u"SELECT COUNT(*) FROM Relay"_s); },
     "0"},
    {"lockmeteditor", 1, "deleted",
     [](const QString& meet) {
         return lookUp(meet, u"SELECT a.Last_name FROM Entry e JOIN Athlete a ON a.Ath_no = e.Ath_no JOIN Event v "
                             u"ON v.Event_ptr = e.Event_ptr WHERE v.Event_no = 1 ORDER BY a.Last_name"_s);
     },
     "Ames\nBest\nCole"},
    {"lockmetentries", 1, "deleted",
     [](const QString& meet) {
         return lookUp(meet, u"SELECT a.Last_name FROM Entry e JOIN Athlete a ON a.Ath_no = e.Ath_no JOIN Event v "
                             u"ON v.Event_ptr = e.Event_ptr WHERE v.Event_no = 1 ORDER BY a.Last_name"_s);
     },
     "Ames\nBest\nCole"},
    {"lockmetglobal", 1, "deleted",
     [](const QString& meet) { return lookUp(meet, u"SELECT Num_prelanes FROM Event WHERE Event_no = 1"_s); }, "4"},
    {"lockmetglobal", 1, "none",
     [](const QString& meet) { return lookUp(meet, u"SELECT Num_prelanes FROM Event WHERE Event_no = 1"_s); }, "6"},
    {"lockmetentries", 1, "none",
     [](const QString& meet) {
         return lookUp(meet, u"SELECT a.Last_name FROM Entry e JOIN Athlete a ON a.Ath_no = e.Ath_no JOIN Event v "
                             u"ON v.Event_ptr = e.Event_ptr WHERE v.Event_no = 1 ORDER BY a.Last_name"_s);
     },
     "Ames\nBest\nCole\nZorn1"},
};

class UnjudgedLock : public KilledRun, public ::testing::WithParamInterface<LockMeeting> {};

TEST_P(UnjudgedLock, EachCommandMeetingTheLockOfAUserWhoCannotBeToldGoneSaysSoOnce)
{
    const LockMeeting& meeting = GetParam();
    const std::string damage = meeting.damage;
    const bool replaced = damage == "replaced";
    heldEvent = meeting.heldEvent;
    moreOfTheMeet = [this] { addRoadRace(meet()); };
    openMethod = u"1"_s;
    QProcess joiner;
    const QString presence = database::PresenceFilePath(meet());
    ASSERT_NO_FATAL_FAILURE(killWhileHoldingTheRound([&] {
        environment.insert(u"E2E_PRESENCE_PROBLEM"_s, damage == "none" ? QString()
                                                      : replaced   ? u"has been replaced or overwritten"_s
                                                                   : u"is missing"_s);
        start(joiner, QString::fromLatin1(meeting.walk), monthFirst, QDir(home.path()).filePath(u"other-user"_s));
        ASSERT_TRUE(awaitSaid(joiner, "joined"));
        if (replaced) {
            ASSERT_TRUE(QFile::copy(presence, presence + u".synced"_s));
            ASSERT_EQ(std::rename(QFile::encodeName(presence + u".synced"_s).constData(), QFile::encodeName(presence).constData()),
                      0);
        } else if (damage == "deleted") {
            ASSERT_TRUE(QFile::remove(presence));
        }
    }));
    tell(u"go"_s);
    EXPECT_TRUE(finish(joiner, QString::fromLatin1(meeting.walk), monthFirst));
    if (damage == "none")
        EXPECT_EQ(roundLock(meet(), heldEvent).list, QString()) << "the lock of the user who is gone is freed";
    else
        EXPECT_EQ(roundLock(meet(), heldEvent).list, u"11"_s) << "the lock of the user who cannot be told gone stays";
    EXPECT_EQ(meeting.left(meet()), meeting.wanted);
}

INSTANTIATE_TEST_SUITE_P(Commands, UnjudgedLock, ::testing::ValuesIn(lockMeetings), [](const auto& info) {
    std::string name = std::string(info.param.walk).substr(7) + "_" + info.param.damage;
    return name;
});

// ---------------------------------------------------------------- a presence held while logged on

QString lockListOf(shell::frmVelmora& window, int eventNo)
{
    const auto row = window.session().MeetDatabase().selectFirst(
        u"SELECT Is_locked, Locked_list FROM Event WHERE Event_no = ?"_s, {eventNo});
    return row && row->toBool(u"Is_locked"_s) ? row->text(u"Locked_list"_s).trimmed() : QString();
}

// File, Open of the first home's meet, logged on as Run 1 with the meet shared.
void joinAsRun1(shell::frmVelmora& window)
{
    openSharedAs(window, firstHomesMeet(), 1);
    check(window.session().LoggedInUserRow() == 1 && window.session().MultiUserMode(),
          u"Run 1 is logged on to the shared meet: "_s + window.session().LoggedInUserName());
}

// The run screen on event 3, closed again: the round stays Run 1's for as long as Run 1 is logged on.
void holdEventThree(shell::frmVelmora& window)
{
    onRunScreen(window, [&window](QWidget* run) {
        settle();
        chooseEventRow(run, 3);
        check(lockListOf(window, 3) == u"12"_s, u"Run 1 holds event 3: "_s + lockListOf(window, 3));
    });
    check(lockListOf(window, 3) == u"12"_s, u"the closed run screen keeps event 3: "_s + lockListOf(window, 3));
}

const WalkRegistration heldPresenceWalks{
    // Run 1, in a home of its own, holds event 3 of the first home's meet while, as the test says,
    // the meet's folder is away for a few seconds (Run 1's seeding of event 2 tries meanwhile), or
    // Run 1 opens a meet of its own and comes back to the shared one from the recent list.
    {u"keepspresence"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expected().clear();
         joinAsRun1(window);
         holdEventThree(window);
         if (env("E2E_MEANWHILE") == u"folder"_s) {
             std::cout << "holding" << std::endl;
             awaitTheTest(u"away"_s);
             const QStringList said = seedFirstRound(window, prompt, 2);
             const QString folder = QDir::toNativeSeparators(QFileInfo(firstHomesMeet()).absolutePath());
             check(said.filter(u"The meet's folder "_s + folder + u" cannot be reached"_s).size() == 1
                       && said.filter(u"read-only"_s).isEmpty(),
                   u"the seeding says the folder cannot be reached: "_s + said.join(u'|'));
             std::cout << "tried" << std::endl;
             awaitTheTest(u"back"_s);
         } else {
             chooseFile(QDir::home().filePath(u"zorvs/Own.mdb"_s));
             expect(u"frmLogIn"_s, [](QWidget* login) {
                 click(login, u"OptUserName_0"_s);
                 click(login, u"optOpenDatabaseMethod_0"_s);
                 click(login, u"cmdOk"_s);
             });
             menu(window, u"mnuOpenDb"_s);
             check(window.windowTitle().contains(u"Own.mdb"_s), u"Run 1's own meet is open: "_s + window.windowTitle());
             QAction* back = window.menuAction(u"mnuDbList_2"_s);
             check(back && back->text() == firstHomesMeet(), u"the shared meet is second in the recent list"_s);
             expect(u"frmLogIn"_s, [](QWidget* login) {
                 click(login, u"OptUserName_1"_s);
                 click(login, u"optOpenDatabaseMethod_1"_s);
                 click(login, u"cmdOk"_s);
             });
             menu(window, u"mnuDbList_2"_s);
             check(window.session().LoggedInUserRow() == 1 && window.session().MultiUserMode(),
                   u"Run 1 is back on the shared meet"_s);
             holdEventThree(window);
             std::cout << "holding" << std::endl;
         }
         awaitTheTest(u"released"_s);
     }},
    // The administrator, logged on to the meet shared since the start, seeds event 3 once the test
    // says so: refused, Run 1 named. Its run screen works on event 3 beside Run 1, who keeps its part.
    {u"seedsheldround"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // The run screen, closed again, keeps event 1, the administrator's own.
         onRunScreen(window, [](QWidget*) { settle(); });
         check(lockListOf(window, 1) == u"11"_s, u"the administrator holds event 1: "_s + lockListOf(window, 1));
         std::cout << "open" << std::endl;
         awaitTheTest(u"ready"_s);
         expectSaid(seedFirstRound(window, prompt, 3),
                    {u"Event 3 is temporarily locked by Run1.\nThis event cannot be seeded at this time."_s,
                     u"None of the events selected were seeded !"_s},
                    u"the seeding of Run 1's round"_s);
         // Set-up, Options, Global Changes of the lanes of every event: Run 1's is kept and named,
         // the administrator's own is no obstacle.
         expect(u"frmGlobal"_s, [&prompt](QWidget* screen) {
             click(screen, u"cmdSelectAll"_s);
             click(screen, u"optChange1"_s);
             typeIntoBox(screen, u"txtValue"_s, u"6"_s);
             prompt.clear();
             click(screen, u"cmdOk"_s);
             check(prompt.texts().size() == 1 && prompt.texts().first().startsWith(u"Events changed: 2\r\rNot changed:\r#3 "_s)
                       && prompt.texts().first().endsWith(u" - locked by Run1"_s),
                   u"Global Changes: "_s + prompt.texts().join(u'|'));
             click(screen, u"cmdCancel"_s);
         });
         menu(window, u"mnuGlobalChanges"_s);
         onRunScreen(window, [&window, &prompt](QWidget* run) {
             settle();
             prompt.clear();
             chooseEventRow(run, 3);
             expectSaid(prompt.texts(), {}, u"the run screen on Run 1's round"_s);
             check(lockListOf(window, 3) == u"212"_s, u"the administrator and Run 1 hold event 3: "_s + lockListOf(window, 3));
         });
     }},
};

// Three unseeded rounds, events 1 to 3, of three entrants each.
void addThreeRounds(const QString& meet)
{
    db::Database file = db::Database::open(meet, db::OpenMode::Exclusive);
    for (int no = 1; no <= 3; ++no) {
        const qint64 event = addEvent(file, {{"Event_no", no}, {"Event_stat", "U"}, {"Auto_seed", true}});
        for (const QString& name : {u"Ames"_s, u"Best"_s, u"Cole"_s})
            addEntrant(file, event, name + QString::number(no), {{"ConvSeed_time", 11.5}});
    }
}

// Run 1 holds event 3 of the shared meet through a few seconds without the meet's folder, or
// through a switch to a meet of its own and back: the administrator, logged on afterwards, finds
// Run 1 at work, and its seeding and run screen leave event 3 to Run 1.
class HeldPresence : public EndToEnd, public ::testing::WithParamInterface<const char*> {};

TEST_P(HeldPresence, OutlastsAMomentWithoutTheFolderAndASwitchOfMeets)
{
    const bool folderAway = std::string(GetParam()) == "folder";
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addThreeRounds(meet());
    const QString otherHome = QDir(home.path()).filePath(u"other-user"_s);
    if (!folderAway) {
        ASSERT_TRUE(QDir().mkpath(QDir(otherHome).filePath(u"zorvs"_s)));
        ASSERT_TRUE(QFile::copy(meet(), QDir(otherHome).filePath(u"zorvs/Own.mdb"_s)));
    }
    environment.insert(u"E2E_MEANWHILE"_s, QString::fromLatin1(GetParam()));
    openMethod = u"1"_s;
    QProcess admin;
    start(admin, u"seedsheldround"_s, monthFirst);
    ASSERT_TRUE(awaitSaid(admin, "open"));
    QProcess run1;
    start(run1, u"keepspresence"_s, monthFirst, otherHome);
    ASSERT_TRUE(awaitSaid(run1, "holding"));
    if (folderAway) {
        const QByteArray folder = QFile::encodeName(QFileInfo(meet()).absolutePath());
        const QByteArray away = folder + "-away";
        ASSERT_EQ(std::rename(folder.constData(), away.constData()), 0);
        tell(u"away"_s);
        const ::testing::AssertionResult tried = awaitSaid(run1, "tried");
        QThread::sleep(2);
        ASSERT_EQ(std::rename(away.constData(), folder.constData()), 0);
        ASSERT_TRUE(tried);
        tell(u"back"_s);
    }

    tell(u"ready"_s);
    EXPECT_TRUE(finish(admin, u"seedsheldround"_s, monthFirst));
    EXPECT_EQ(roundLock(meet(), 3).list, u"12"_s) << "the administrator left: Run 1 holds event 3";
    EXPECT_EQ(roundLock(meet(), 3).status, u"U"_s) << "event 3 is not seeded";
    EXPECT_EQ(roundLock(meet(), 2).status, u"U"_s) << "Run 1's seeding without the folder wrote nothing";
    EXPECT_EQ(rows(u"SELECT Event_no, Num_prelanes FROM Event ORDER BY Event_no"_s), "1|6\n2|6\n3|4")
        << "Global Changes leaves Run 1's event as it was";

    tell(u"released"_s);
    EXPECT_TRUE(finish(run1, u"keepspresence"_s, monthFirst));
    EXPECT_EQ(roundLock(meet(), 3).list, QString()) << "Run 1 left the meet: event 3 is free";
}

INSTANTIATE_TEST_SUITE_P(Meanwhile, HeldPresence, ::testing::Values("folder", "switch"),
                         [](const auto& info) { return std::string(*info.param == 'f' ? "FolderAway" : "SwitchOfMeets"); });

QByteArray digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

// A damaged page of the athletes, opened shared (the first to share a meet gives it the main
// password) and alone: refused either way, and the file's bytes are as they were.
class DamagedMeetOpen : public EndToEnd, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedMeetOpen, IsRefusedAndLeavesTheFilesBytesAsTheyWere)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    qint64 page = 0;
    qint64 pageSize = 0;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
        page = file.selectFirst(u"SELECT rootpage FROM sqlite_master WHERE name = 'Athlete'"_s)->value(0).toLongLong();
        pageSize = file.selectFirst(u"SELECT page_size FROM pragma_page_size()"_s)->value(0).toLongLong();
    }
    {
        QFile f(meet());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek((page - 1) * pageSize));
        f.write(QByteArray(pageSize, '\x5a'));
    }
    {
        // The installation's main password, which the first computer to share a meet gives it.
        QSettings ini(QDir(programFolder()).filePath(u"velmora.ini"_s), QSettings::IniFormat);
        ini.setValue(u"database/main"_s, u"Abcdef12345678"_s);
    }
    const QByteArray before = digest(meet());
    openMethod = QString::fromLatin1(GetParam());
    ASSERT_TRUE(run(u"damagedopen"_s, monthFirst));
    EXPECT_EQ(digest(meet()).toStdString(), before.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Methods, DamagedMeetOpen, ::testing::Values("1", "0"),
                         [](const auto& info) { return std::string(*info.param == '1' ? "Shared" : "Alone"); });

// Two rows of the athletes out of order on their page, as a bad sector or a half-copied file
// leaves them, each row still readable: File, Open, Admin, Multi User (or Single User), OK refuses
// the meet, names the damage and the repair, and writes nothing into the file.
class RowsOutOfOrderOpen : public EndToEnd, public ::testing::WithParamInterface<const char*> {};

TEST_P(RowsOutOfOrderOpen, IsRefusedWithTheDamageNamedAndLeavesTheFilesBytesAsTheyWere)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        QSettings ini(QDir(programFolder()).filePath(u"velmora.ini"_s), QSettings::IniFormat);
        ini.setValue(u"database/main"_s, u"Abcdef12345678"_s);
    }
    const qint64 rowid = test::putTwoAthletesOutOfOrder(meet());
    ASSERT_GT(rowid, 0);
    const QByteArray before = digest(meet());
    openMethod = u"2"_s; // the start opens nothing
    environment.insert(u"E2E_FILE_OPEN_METHOD"_s, QString::fromLatin1(GetParam()));
    environment.insert(u"E2E_DAMAGED_ROWID"_s, QString::number(rowid));
    ASSERT_TRUE(run(u"damagedfileopen"_s, monthFirst));
    EXPECT_EQ(digest(meet()).toStdString(), before.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Methods, RowsOutOfOrderOpen, ::testing::Values("1", "0"),
                         [](const auto& info) { return std::string(*info.param == '1' ? "MultiUser" : "SingleUser"); });

TEST_F(EndToEnd, ARoundOpensAfterABoundedWaitForAnotherProgramOnTheUsersPresenceByteAndSaysSo)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addRound(meet());
    // Another program holds the administrator's byte of the presence file (as it would a lock
    // of its own).
    const int foreign = ::open(QFile::encodeName(database::PresenceFilePath(meet())).constData(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(foreign, 0);
    struct flock byte {};
    byte.l_type = F_WRLCK;
    byte.l_whence = SEEK_SET;
    byte.l_start = 1;
    byte.l_len = 1;
    ASSERT_EQ(::fcntl(foreign, F_OFD_SETLK, &byte), 0);
    openMethod = u"1"_s;
    const ::testing::AssertionResult ran = run(u"presenceheld"_s, monthFirst);
    ::close(foreign);
    EXPECT_TRUE(ran);
}

// ---------------------------------------------------------------- the meet closed and opened again

// The rounds a meet holds locked, "event:Locked_by:Locked_list", one a line; "none" when none is.
QString lockedRounds(db::Database& meet)
{
    QStringList locked;
    for (const db::Row& row : meet.select(u"SELECT Event_no, Locked_by, Locked_list FROM Event WHERE Is_locked <> 0 "
                                          u"ORDER BY Event_no"_s))
        locked << row.text(u"Event_no"_s) + u':' + row.text(u"Locked_by"_s).trimmed() + u':'
                      + row.text(u"Locked_list"_s).trimmed();
    return locked.isEmpty() ? u"none"_s : locked.join(u' ');
}
QString lockedRounds(shell::frmVelmora& window)
{
    return window.session().MeetDatabase().isOpen() ? lockedRounds(window.session().MeetDatabase()) : u"no meet open"_s;
}

// A command that closes the meet and opens it again, as the official runs it, and the functions of
// the program's code (under src/) that close and open the meet for it.
struct Reopening {
    const char* name;
    QStringList functions;
    bool shared; // run as Run 1 with the meet open Multi User; else as Admin alone on it
    // The command, run from the round kept.
    std::function<void(shell::frmVelmora&, ui::ScriptedPrompt&)> run;
    // Whether it did what it is for, read once it is over: empty when it did, else what is wrong.
    std::function<QString(shell::frmVelmora&, ui::ScriptedPrompt&)> made;
    // Where the meet is once the command is over, when not where it was.
    QString meetAfter = {};
    // What comes before the command (the round kept again after it, where that frees it).
    std::function<void(shell::frmVelmora&, ui::ScriptedPrompt&)> prepare = {};
    // The words the command says what it did in, once, when the disk refused some of it (none: it
    // may have nothing to say, what it did being plain to see).
    QStringList saysIn = {};
};

// The run screen on event `eventNo`, closed again: the round stays this user's.
void keepRound(shell::frmVelmora& window, int eventNo)
{
    onRunScreen(window, [eventNo](QWidget* run) {
        settle();
        chooseEventRow(run, eventNo);
    });
    const QString mine = window.session().LoggedInUserRow() == 0 ? u"1Admin:11"_s : u"2Run1:12"_s;
    check(lockedRounds(window) == QString::number(eventNo) + u':' + mine,
          u"the closed run screen keeps its round: "_s + lockedRounds(window));
}

// File, Open in Multi-User Mode (or back to Single-User), answered Yes.
void switchUserMode(shell::frmVelmora& window, ui::ScriptedPrompt& prompt)
{
    prompt.queueAnswer(ui::Answer::Yes);
    menu(window, u"mnuOpenSingleOrMultiUser"_s);
}

// The backup the Restore row restores.
QString& backupToRestore()
{
    static QString zip;
    return zip;
}

// Empty when the last thing said starts with `words`, else what was said.
QString lastSaid(const ui::ScriptedPrompt& prompt, const QString& words)
{
    return prompt.lastText().startsWith(words) ? QString() : u"said "_s + prompt.lastText();
}

const Reopening reopenings[] = {
    {"Backup", {u"BackupDatabaseCommand"_s}, true,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         const QString folder = QDir::home().filePath(u"backups"_s);
         QDir().mkpath(folder);
         chooseFile(folder);
         menu(window, u"mnuBackupdb"_s);
     },
     [](shell::frmVelmora&, ui::ScriptedPrompt& prompt) { return lastSaid(prompt, u"Backup completed to "_s); },
     {}, {}, {u"Backup completed to "_s, u"Backup failed: "_s}},
    // A backup made while the round was kept, restored in place of the open meet.
    {"Restore", {u"RestoreDatabaseCommand"_s, u"RestoreBackup"_s}, false,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRestoreChoices"_s, [](QWidget* choices) {
             click(choices, u"optRestoreChoice0"_s);
             click(choices, u"cmdOk"_s);
         });
         chooseFile(backupToRestore());
         prompt.queueAnswer(ui::Answer::Yes);
         menu(window, u"mnuRestoredb"_s);
     },
     [](shell::frmVelmora&, ui::ScriptedPrompt& prompt) { return lastSaid(prompt, u"Database restored to "_s); },
     {},
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         backupToRestore() = backUpMeet(window, prompt);
         keepRound(window, 3);
     }},
    {"SaveAs", {u"OpenNewOrSaveAsDatabase"_s}, false,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         chooseFile(QDir::home().filePath(u"zorvs/Copy.mdb"_s));
         expect(u"frmLogIn"_s, [](QWidget* login) {
             click(login, u"OptUserName_0"_s);
             click(login, u"optOpenDatabaseMethod_0"_s);
             click(login, u"cmdOk"_s);
         });
         menu(window, u"mnuSaveAs"_s);
     },
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         if (!window.session().MeetDatabasePath().endsWith(u"Copy.mdb"_s))
             return u"the copy is not open"_s;
         db::Database copied = db::Database::open(meetFile(), db::OpenMode::ReadOnly);
         return lockedRounds(copied) == u"none"_s ? QString() : u"the meet copied holds "_s + lockedRounds(copied);
     },
     u"zorvs/Copy.mdb"_s},
    {"Repair", {u"repairOpen"_s}, false,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         prompt.queueAnswer(ui::Answer::Yes); // "Repair currently open database ?"
         prompt.queueAnswer(ui::Answer::Yes); // "You should do a Backup before the optimize/repair operation."
         menu(window, u"mnuRepair"_s);
     },
     [](shell::frmVelmora&, ui::ScriptedPrompt& prompt) {
         return lastSaid(prompt, u"Repair completed and database re-opened."_s);
     }},
    {"SingleUser", {u"SwitchUserMode"_s}, false, switchUserMode,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         return window.session().MultiUserMode() ? u"the meet is still open Multi User"_s : QString();
     },
     {},
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         switchUserMode(window, prompt);
         check(window.session().MultiUserMode(), u"the meet is open Multi User"_s);
         keepRound(window, 3);
     }},
    {"MultiUser", {u"SwitchUserMode"_s}, false, switchUserMode,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         return window.session().MultiUserMode() ? QString() : u"the meet is still open Single User"_s;
     }},
};

// The row of a table of commands named `name`.
template <class Row, std::size_t N>
const Row& commandNamed(const Row (&rows)[N], const QString& name)
{
    for (const Row& r : rows)
        if (QString::fromLatin1(r.name) == name)
            return r;
    check(false, u"no command "_s + name);
    return rows[0];
}

// Fills the disk that holds `folder` with a file "filler" there: true once it takes no more.
bool fillUp(const QString& folder)
{
    QFile filler(QDir(folder).filePath(u"filler"_s));
    if (!filler.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    return true;
}

// Events 1 to 4 of two lanes each.
void addFourEvents(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    for (int no = 1; no <= 4; ++no) {
        const qint64 event = addEvent(file, {{"Event_no", no}, {"Event_dist", 100.0 * no}});
        for (int lane = 1; lane <= 2; ++lane)
            addEntrant(file, event, u"Lane%1%2"_s.arg(no).arg(lane), {{"Fin_heat", 1}, {"Fin_lane", lane}});
    }
}

// The lock the run screen holds of event `eventNo`, as lockedRounds reads it.
QString heldByTheRunScreen(shell::frmVelmora& window, int eventNo)
{
    return QString::number(eventNo) + u':'
           + (window.session().LoggedInUserRow() == 0 ? u"1Admin:11"_s : u"2Run1:12"_s);
}

// The event of the run screen's current row.
int eventShown(QWidget* run)
{
    auto* events = child<QTableView>(run, u"TDBGridEvt"_s);
    return events ? events->currentIndex().siblingAtColumn(run::RunListColumn::ShownNumber).data().toInt() : 0;
}

// Once the meet is open again: the run screen, opened afresh on its first event (or, where the
// command refused before it closed the meet, on the round it kept), holds the round it shows alone.
void onlyTheRunScreensRoundIsLocked(shell::frmVelmora& window, const QString& what, bool afresh = true)
{
    onRunScreen(window, [&window, what, afresh](QWidget* run) {
        settle();
        check(!afresh || eventShown(run) == 1, what + u": the run screen opens afresh on its first event"_s);
        check(lockedRounds(window) == heldByTheRunScreen(window, eventShown(run)),
              what + u": the run screen holds the event it shows alone: "_s + lockedRounds(window));
        chooseEventRow(run, 4);
        check(lockedRounds(window) == heldByTheRunScreen(window, 4),
              what + u": the run screen holds event 4 alone: "_s + lockedRounds(window));
    });
}

const WalkRegistration reopeningWalks{
    // The run screen on event 3, closed with its round kept (as Run 1 with the meet shared, or as
    // Admin alone on it), then the command of E2E_COMMAND: no round is locked once the meet is open
    // again, and the run screen, opened afresh, holds the round it shows alone.
    {u"reopened"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         const Reopening& command = commandNamed(reopenings, env("E2E_COMMAND"));
         if (command.shared)
             openMeetAsRun1(window);
         keepRound(window, 3);
         if (command.prepare)
             command.prepare(window, prompt);
         prompt.clear();
         command.run(window, prompt);
         const QString what = QString::fromLatin1(command.name);
         const QString made = command.made(window, prompt);
         check(made.isEmpty(), what + u": "_s + made);
         check(lockedRounds(window) == u"none"_s, what + u": the meet opened again holds "_s + lockedRounds(window));
         onlyTheRunScreensRoundIsLocked(window, what);
     }},
    // The same with the meet's disk refusing as it is full: from the E2E_N-th step of the database
    // files on, or (E2E_N 0) the real disk E2E_DISK that holds the meet filled up throughout the
    // command. How many steps were refused goes into the file "refused" of the output folder.
    // Said once, in the command's words; once there is room again (and the meet, when a refusal
    // left it closed, opened again), the run screen opened afresh holds the round it shows alone.
    {u"reopenedrefused"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         const Reopening& command = commandNamed(reopenings, env("E2E_COMMAND"));
         const QString what = QString::fromLatin1(command.name) + u" refused from step "_s + env("E2E_N");
         if (command.shared)
             openMeetAsRun1(window);
         const int user = window.session().LoggedInUserRow();
         keepRound(window, 3);
         if (command.prepare)
             command.prepare(window, prompt);
         const bool shared = window.session().MultiUserMode();
         prompt.clear();
         const int n = env("E2E_N").toInt();
         const QString filler = QDir(env("E2E_DISK")).filePath(u"filler"_s);
         if (n > 0)
             db::testing::injectFileFault(db::testing::FileFault::DiskFull, n);
         else
             check(fillUp(env("E2E_DISK")), u"the meet's disk is full"_s);
         command.run(window, prompt);
         const int refused = n > 0 ? db::testing::refusedFileSteps() : -1;
         db::testing::liftFileFault();
         QFile::remove(filler);
         expected().clear();
         if (QFile counted(outPath(u"refused"_s)); counted.open(QIODevice::WriteOnly))
             counted.write(QByteArray::number(refused));
         // The warning of a shared backup comes before anything is written.
         QStringList said = messagesOf(prompt);
         said.removeIf([](const QString& text) { return text.startsWith(u"Warning !"_s); });
         expectedRefusals() << said;
         const QString made = command.made(window, prompt);
         check(said.size() <= 1, what + u": said once: "_s + said.join(u'|'));
         check(made.isEmpty() || said.size() == 1, what + u": what it did not do is said: "_s + made);
         if (refused != 0 && !command.saysIn.isEmpty())
             check(std::any_of(command.saysIn.cbegin(), command.saysIn.cend(),
                               [&said](const QString& words) { return said.value(0).startsWith(words); }),
                   what + u": said in its own words: "_s + said.join(u'|'));
         if (refused == 0)
             check(made.isEmpty(), what + u", refused nowhere: "_s + made);
         // A meet a refusal left closed is opened again from the File menu, as the official does.
         if (!window.session().MeetDatabase().isOpen()) {
             expectedRefusals() << prompt.texts();
             if (shared) {
                 openSharedAs(window, meetFile(), user);
             } else {
                 chooseFile(meetFile());
                 expect(u"frmLogIn"_s, [](QWidget* login) {
                     click(login, u"OptUserName_0"_s);
                     click(login, u"optOpenDatabaseMethod_0"_s);
                     click(login, u"cmdOk"_s);
                 });
                 menu(window, u"mnuOpenDb"_s);
             }
             check(window.session().MeetDatabase().isOpen(), what + u": the meet opens again"_s);
         }
         onlyTheRunScreensRoundIsLocked(window, what, false);
     }},
};

// The meet of events 1 to 4, for the close-and-open commands.
class ReopenedMeet : public EndToEnd, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        ASSERT_TRUE(run(u"first"_s, monthFirst));
        addFourEvents(meet());
        command = &commandNamed(reopenings, QString::fromLatin1(GetParam()));
        openMethod = command->shared ? u"1"_s : u"0"_s;
        environment.insert(u"E2E_COMMAND"_s, QString::fromLatin1(command->name));
    }
    // Neither the meet nor the meet the command leaves open holds a round locked once the program
    // has left it.
    void expectNoRoundLocked() const
    {
        for (const QString& file : {meet(), QDir(home.path()).filePath(command->meetAfter)}) {
            if (!QFileInfo(file).isFile())
                continue;
            db::Database left = db::Database::open(file, db::OpenMode::ReadOnly);
            EXPECT_EQ(lockedRounds(left).toStdString(), "none") << file.toStdString();
        }
    }
    const Reopening* command = nullptr;
};

// Every command that closes the meet and opens it again frees the rounds the run screen kept: no
// round stays locked that no screen holds, and once the program has left the meet, none is.
TEST_P(ReopenedMeet, LeavesNoRoundLockedThatNoScreenHolds)
{
    ASSERT_TRUE(run(u"reopened"_s, monthFirst));
    expectNoRoundLocked();
}

// The same with the meet's disk full: refused from each step of the command on in turn, each in a
// run of its own from the meet as it was, then on a real disk of its own filled up (and Backup with
// its folder on a full disk too). What the command did is said once in its words; the rounds it
// could not free are free once there is room, no round locked but the one the run screen shows.
TEST_P(ReopenedMeet, OnAFullDiskSaysOnceWhatItDidAndLeavesNoRoundLockedOnceThereIsRoom)
{
    const QString zorvs = QDir(home.path()).filePath(u"zorvs"_s);
    const QString kept = QDir(out()).filePath(u"kept"_s);
    ASSERT_TRUE(QDir().mkpath(kept));
    for (const QString& name : QDir(zorvs).entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::copy(QDir(zorvs).filePath(name), QDir(kept).filePath(name)));
    // The meet folder as it was before the command, in `folder`.
    const auto putBack = [&](const QString& folder) {
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(QDir(folder).filePath(name));
        for (const QString& name : QDir(kept).entryList(QDir::Files | QDir::Hidden))
            QFile::copy(QDir(kept).filePath(name), QDir(folder).filePath(name));
        QDir(QDir(home.path()).filePath(u"backups"_s)).removeRecursively();
    };
    const auto refusedSteps = [&] {
        QFile counted(QDir(out()).filePath(u"refused"_s));
        return counted.open(QIODevice::ReadOnly) ? counted.readAll().toInt() : -2;
    };
    for (int n = 1;; n = nextRefusedStep(n)) {
        SCOPED_TRACE(n);
        ASSERT_LT(n, 100000) << "the command ends";
        putBack(zorvs);
        QFile::remove(QDir(out()).filePath(u"refused"_s));
        environment.insert(u"E2E_N"_s, QString::number(n));
        ASSERT_TRUE(run(u"reopenedrefused"_s, monthFirst));
        const int refused = refusedSteps();
        ASSERT_GE(refused, 0) << "the command was reached";
        expectNoRoundLocked();
        if (refused == 0)
            break;
    }
    // The meet folder on a disk of its own, full throughout the command.
    for (const bool backupsFull : {false, true}) {
        if (backupsFull && command->name != std::string("Backup"))
            continue;
        SCOPED_TRACE(backupsFull ? "the meet's disk and the backup folder's full" : "the meet's disk full");
        TinyDisk meetDisk(QFileInfo(QDir(kept).filePath(u"Spring.mdb"_s)).size() * 4 + 1024 * 1024);
        TinyDisk backupDisk(64 * 1024);
        if (!meetDisk.isMounted() || !backupDisk.isMounted())
            GTEST_SKIP() << meetDisk.skipReason().toStdString();
        putBack(meetDisk.path());
        ASSERT_TRUE(QDir(zorvs).removeRecursively());
        ASSERT_TRUE(QFile::link(meetDisk.path(), zorvs));
        if (backupsFull) {
            ASSERT_TRUE(backupDisk.fill());
            ASSERT_TRUE(QFile::link(backupDisk.path(), QDir(home.path()).filePath(u"backups"_s)));
        }
        environment.insert(u"E2E_N"_s, u"0"_s);
        environment.insert(u"E2E_DISK"_s, meetDisk.path());
        EXPECT_TRUE(run(u"reopenedrefused"_s, monthFirst));
        expectNoRoundLocked();
        QFile::remove(zorvs);
        QFile::remove(QDir(home.path()).filePath(u"backups"_s));
        ASSERT_TRUE(QDir().mkpath(zorvs));
        putBack(zorvs);
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, ReopenedMeet,
                         ::testing::Values("Backup", "Restore", "SaveAs", "Repair", "SingleUser", "MultiUser"),
                         [](const auto& info) { return std::string(info.param); });

// Every function of the program that closes the meet to open it again, or opens it again, read from
// the program's code, is in the table above (the one that closes and opens it, and the main
// window's hand-overs to it, aside): a new one fails here until its command is added.
TEST_F(ProgramCode, EveryCommandThatClosesAndOpensTheMeetIsInTheReopeningTable)
{
    QSet<QString> found = functionsCalling(QRegularExpression(
        uR"(\b(?:CloseMeetToOpenAgain|ReopenCurrentMeet)\(|\.(?:closeMeetDatabase|reopenMeetDatabase|reopenMeetAfterBackup)\(\)|&MaintenanceHost::(?:reopenMeetDatabase|reopenMeetAfterBackup)\b)"_s));
    for (const char* handOver : {"CloseMeetToOpenAgain", "ReopenCurrentMeet", "closeMeetDatabase", "reopenMeetDatabase",
                                 "reopenMeetAfterBackup"})
        found.remove(QString::fromLatin1(handOver));
    QSet<QString> listed;
    for (const Reopening& r : reopenings)
        for (const QString& function : r.functions)
            listed.insert(function);
    expectListed(found, listed, "commands that close and open the meet");
}

// ---------------------------------------------------------------- who holds a round

// A command that locks a round, and the functions of the program's code that take the lock for it.
// A row with `run` runs the command as Run 1 on the meet shared and reads the holder's name while
// the command holds the round; a row without says why none is needed (`why`).
struct LockTaking {
    const char* name;
    QStringList functions;
    int eventNo = 0; // the round the command locks
    // Runs the command; `held` reads the round's lock while the command holds it.
    std::function<void(shell::frmVelmora&, ui::ScriptedPrompt&, const std::function<void()>& held)> run = {};
    const char* why = nullptr;
};

// Seeding, from the menu: the round `round` of event `eventNo` ticked, then `act` in the window,
// which closes afterwards.
void inSeeding(shell::frmVelmora& window, int eventNo, const QString& round, std::function<void(QWidget*)> act)
{
    expect(u"frmSeedMenu"_s, [eventNo, round, act](QWidget* shown) {
        QTimer::singleShot(0, shown, [seeding = shown, eventNo, round, act] {
            for (const char* option : {"chkPrompt", "chkPreview", "chkAskQuestions"})
                if (auto* box = child<QAbstractButton>(seeding, QString::fromLatin1(option)); box && box->isChecked())
                    box->click();
            auto* grid = child<QTableView>(seeding, u"TDBGridEvt"_s);
            int row = -1;
            for (int r = 0; grid && r < grid->model()->rowCount() && row < 0; ++r)
                if (grid->model()->index(r, seeding::seedcol::EventNumber).data().toString().trimmed()
                        == QString::number(eventNo)
                    && grid->model()->index(r, seeding::seedcol::Round).data().toString().trimmed() == round)
                    row = r;
            check(row >= 0, u"the seeding menu lists event "_s + QString::number(eventNo) + u' ' + round);
            if (row >= 0)
                clickGridCell(grid, row, seeding::seedcol::Title);
            act(seeding);
            click(seeding, u"cmdClose"_s);
        });
    });
    menu(window, u"mnuSeeding"_s);
}

// Seeding's preview, once it shows: `held` reads the round's lock, and Accept closes it.
void readWhileThePreviewShows(const std::function<void()>& held)
{
    expect(u"frmSeedPreview"_s, [held](QWidget* preview) {
        held();
        click(preview, u"cmdAccept"_s);
    });
}

const LockTaking lockTakings[] = {
    {"RunScreen", {u"openEventRound"_s}, 1,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&, const std::function<void()>& held) {
         onRunScreen(window, [held](QWidget* run) {
             settle();
             chooseEventRow(run, 1);
             held();
         });
     }},
    // Start Seeding with Preview each Event: the round is the seeding's while its preview shows.
    {"Seeding", {u"seedRound"_s}, 2,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&, const std::function<void()>& held) {
         inSeeding(window, 2, u"F"_s, [held](QWidget* seeding) {
             readWhileThePreviewShows(held);
             click(seeding, u"chkPreview"_s);
             click(seeding, u"cmdStartSeed"_s);
         });
     }},
    {"Preview", {u"PreviewEventRound"_s}, 3,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&, const std::function<void()>& held) {
         inSeeding(window, 3, u"F"_s, [held](QWidget* seeding) {
             readWhileThePreviewShows(held);
             click(seeding, u"cmdPreview"_s);
         });
     }},
    // Consolidate Meet of a final of four rounds: the round is held while it says it cannot.
    {"Consolidate", {u"ConsolidateRainedOutFinals"_s}, 4,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt, const std::function<void()>& held) {
         inSeeding(window, 4, u"F"_s, [&prompt, held](QWidget* seeding) {
             prompt.queueAnswer(ui::Answer::Yes); // the warning
             prompt.onMessage = [held](const QString& text) {
                 if (text.contains(u"four rounds"_s))
                     held();
             };
             click(seeding, u"cmdConsolidate"_s);
             prompt.onMessage = {};
         });
     }},
    {"CrossCountryUpdate", {u"UpdateTrackTables"_s}, 0, {}, "takes the seeding's lock (TakeSoleEventLock), as the Seeding row"},
    {"CrossCountryScore", {u"ScoreRace"_s}, 0, {}, "takes the round's lock (TakeEventLock), as the RunScreen row"},
    {"PlaceAgain", {u"placeEventRoundsAgain"_s}, 0, {}, "takes the round's lock (TakeEventLock), as the RunScreen row"},
    {"Combine", {u"CombineResults"_s}, 0, {}, "takes the round's lock (TakeEventLock), as the RunScreen row"},
};

const WalkRegistration lockHolderWalks{
    // Run 1, logged on to the meet shared, runs the command of E2E_COMMAND: while it holds its
    // round, the round is locked by "2Run1", and once it is over nothing else is.
    {u"lockholder"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         const LockTaking& command = commandNamed(lockTakings, env("E2E_COMMAND"));
         openMeetAsRun1(window);
         auto seen = std::make_shared<QString>();
         command.run(window, prompt, [&window, seen, &command] {
             const auto row = window.session().MeetDatabase().selectFirst(
                 u"SELECT Locked_by, Locked_list FROM Event WHERE Event_no = ? AND Is_locked <> 0"_s, {command.eventNo});
             *seen = row ? row->text(u"Locked_by"_s) + u'|' + row->text(u"Locked_list"_s) : u"free"_s;
         });
         check(*seen == u"2Run1|12"_s, QString::fromLatin1(command.name) + u" holds its round as "_s + *seen);
     }},
};

class LockHolder : public EndToEnd, public ::testing::WithParamInterface<const char*> {};

// Every command that locks a round names its holder as the user file does ("2Run1"), in one form.
TEST_P(LockHolder, IsNamedAsTheUserFileNamesHim)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        // 1: run; 2: to seed; 3: seeded, to preview; 4: a final of four rounds, to consolidate.
        const qint64 run = addEvent(file);
        const qint64 seed = addEvent(file, {{"Event_no", 2}, {"Event_stat", "U"}, {"Auto_seed", true}});
        const qint64 seeded = addEvent(file, {{"Event_no", 3}, {"Auto_seed", true}});
        addEvent(file, {{"Event_no", 4}, {"Event_rounds", 4}, {"Event_stat", "C"}, {"Auto_seed", true}});
        for (const QString& name : {u"Ames"_s, u"Best"_s}) {
            const int lane = name == u"Ames"_s ? 1 : 2;
            addEntrant(file, run, name + u'1', {{"Fin_heat", 1}, {"Fin_lane", lane}});
            addEntrant(file, seed, name + u'2', {{"ConvSeed_time", 11.5 + lane}});
            addEntrant(file, seeded, name + u'3', {{"Fin_heat", 1}, {"Fin_lane", lane}, {"ConvSeed_time", 11.5 + lane}});
        }
    }
    openMethod = u"1"_s;
    environment.insert(u"E2E_COMMAND"_s, QString::fromLatin1(GetParam()));
    ASSERT_TRUE(run(u"lockholder"_s, monthFirst));
    EXPECT_EQ(rows(u"SELECT Event_no FROM Event WHERE Is_locked <> 0"_s), "") << "the program left the meet";
}

INSTANTIATE_TEST_SUITE_P(Commands, LockHolder, ::testing::Values("RunScreen", "Seeding", "Preview", "Consolidate"),
                         [](const auto& info) { return std::string(info.param); });

// Every function of the program that takes a round's lock, read from the program's code (the lock
// calls' own file aside), is in the table above: a new one fails here until its command is added,
// walked or with why it needs no walk.
TEST_F(ProgramCode, EveryCommandThatLocksARoundIsInTheLockHolderTable)
{
    const QSet<QString> found = functionsCalling(QRegularExpression(uR"(\bdatabase::(?:Take(?:Sole)?|Move)EventLock\()"_s));
    QSet<QString> listed;
    for (const LockTaking& t : lockTakings) {
        EXPECT_TRUE(t.run || t.why) << t.name;
        for (const QString& function : t.functions)
            listed.insert(function);
    }
    expectListed(found, listed, "commands that lock a round");
}

} // namespace
} // namespace velmora::test
