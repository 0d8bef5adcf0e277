// Several copies of the program on one meet: a second copy on the same computer (another user's
// home folder, the computer's name the same) finds the first copy's log-on live and its round
// locked, also once a program that keeps folders alike has replaced the presence file; a round a
// killed single-user run left locked is no obstacle to the next user's seeding; a damaged meet is
// refused with its bytes as they were; a presence byte another program holds is waited for a
// bounded time and said.
#include "EndToEndSupport.h"

#include "database/session/NetworkUsers.h"
#include "support/DamagedPages.h"

#include <QCryptographicHash>
#include <QSettings>
#include <QSysInfo>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace velmora::test {
namespace {

// The meet of the test's own home, as a copy started in another home reaches it.
QString firstHomesMeet()
{
    return QDir::cleanPath(QDir(env("VELMORA_E2E_OUT")).absoluteFilePath(u"../zorvs/Spring.mdb"_s));
}

// The run screen on the first round until the test lets go (by a file "released" in the output
// folder); "holding" once the round is locked.
void holdFirstRound(shell::frmVelmora& window)
{
    expect(u"frmRun"_s, [&window](QWidget* run) {
        QTimer::singleShot(0, run, [run, &window] {
            settle();
            const auto row = window.session().MeetDatabase().selectFirst(u"SELECT Is_locked FROM Event WHERE Event_no = 1"_s);
            check(row && row->toBool(u"Is_locked"_s), u"the round is locked"_s);
            std::cout << "holding" << std::endl;
            workingIn() = run;
            QElapsedTimer waited;
            waited.start();
            while (!QFile::exists(outPath(u"released"_s)) && waited.elapsed() < 60000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                QThread::msleep(10);
            }
            workingIn() = nullptr;
            closeRun(run);
        });
    });
    menu(window, u"mnuRun"_s);
}

// Seeding, from the menu: the first round ticked and seeded without questions or preview. What
// the seeding said.
QStringList seedFirstRound(shell::frmVelmora& window, ui::ScriptedPrompt& prompt)
{
    auto said = std::make_shared<QStringList>();
    expect(u"frmSeedMenu"_s, [&prompt, said](QWidget* seeding) {
        for (const char* option : {"chkPrompt", "chkPreview", "chkAskQuestions"}) {
            if (auto* box = child<QAbstractButton>(seeding, QString::fromLatin1(option)); box && box->isChecked())
                box->click();
        }
        if (auto* grid = child<QTableView>(seeding, u"TDBGridEvt"_s))
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 5)).center());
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
         const QString said = u"Problem opening database: Error #: 3343: The database '"_s + meetFile()
                              + u"' is damaged (Athlete: rowid "_s + env("E2E_DAMAGED_ROWID")
                              + u" out of order).\r\rDatabase may be damaged, usually from a recent crash.\rClick File / "
                                u"Repair Database to repair this database which is named: Spring.mdb"_s;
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
RoundLock roundLock(const QString& meet)
{
    db::Database file = db::Database::open(meet, db::OpenMode::ReadOnly);
    const auto row = file.selectFirst(u"SELECT Is_locked, Locked_list, Event_stat FROM Event WHERE Event_no = 1"_s);
    return {row && row->toBool(u"Is_locked"_s) ? row->text(u"Locked_list"_s) : QString(),
            row ? row->text(u"Event_stat"_s).trimmed() : QString()};
}

// Waits for the walk to say it holds its round; its output so far.
QByteArray awaitHolding(QProcess& program)
{
    QByteArray output;
    QElapsedTimer waited;
    waited.start();
    while (!output.contains("holding") && program.state() != QProcess::NotRunning && waited.elapsed() < 90000) {
        program.waitForReadyRead(20);
        output += program.readAllStandardOutput();
    }
    return output;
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
    const QByteArray held = awaitHolding(first);
    ASSERT_TRUE(held.contains("holding")) << held.toStdString() << first.readAllStandardError().toStdString();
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

    QFile(QDir(out()).filePath(u"released"_s)).open(QIODevice::WriteOnly);
    EXPECT_TRUE(finish(first, u"holdround"_s, monthFirst));
}

INSTANTIATE_TEST_SUITE_P(PresenceFile, SecondCopy, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Replaced") : std::string("AsItWas"); });

// A run of the program killed while the administrator holds the men's 100 m on the run screen.
class KilledRun : public EndToEnd {
protected:
    // `meanwhile` is done to the meet's files while the round is held.
    void killWhileHoldingTheRound(const std::function<void()>& meanwhile = {})
    {
        ASSERT_TRUE(run(u"first"_s, monthFirst));
        addRound(meet());
        QProcess killed;
        start(killed, u"holdround"_s, monthFirst);
        const QByteArray held = awaitHolding(killed);
        ASSERT_TRUE(held.contains("holding")) << held.toStdString() << killed.readAllStandardError().toStdString();
        if (meanwhile) {
            ASSERT_NO_FATAL_FAILURE(meanwhile());
        }
        ::kill(pid_t(killed.processId()), SIGKILL);
        ASSERT_TRUE(killed.waitForFinished(30000));
        ASSERT_EQ(roundLock(meet()).list, u"11"_s) << "the killed run left the round locked";
    }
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

} // namespace
} // namespace velmora::test
