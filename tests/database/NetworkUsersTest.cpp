#include "SessionFixtures.h"

#include "database/session/MeetConnection.h"
#include "database/session/NetworkUsers.h"
#include "platform/files/TextFile.h"
#include "support/FileRights.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <QScopeGuard>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <future>
#include <memory>
#include <thread>

#include <fcntl.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace velmora;
using namespace velmora::database;
using velmora::test::WithoutFileRights;

namespace {

QStringList fileLines(const QString& path)
{
    QStringList lines;
    EXPECT_TRUE(files::readLines(path, &lines));
    return lines;
}

class UserFileTest : public test::SessionTest {
protected:
    QString databasePath() { return meetPath(QStringLiteral("meet.mdb")); }
};

TEST_F(UserFileTest, NewUserFileListsTheNineUsers)
{
    QString path;
    const UserTable table = EnsurePasswordFile(databasePath(), &path);
    EXPECT_EQ(path, meetPath(QStringLiteral("meet.pxy")));
    const QStringList lines = fileLines(path);
    ASSERT_EQ(lines.size(), 27);
    const QStringList names{QStringLiteral("Admin"),   QStringLiteral("Run1"),    QStringLiteral("Run2"),
                            QStringLiteral("Run3"),    QStringLiteral("Clerk1"),  QStringLiteral("Clerk2"),
                            QStringLiteral("Report1"), QStringLiteral("Report2"), QStringLiteral("Report3")};
    for (int row = 0; row < 9; ++row) {
        EXPECT_EQ(lines[3 * row], names[row]);
        EXPECT_EQ(lines[3 * row + 1], QStringLiteral(" "));
        EXPECT_EQ(lines[3 * row + 2], QStringLiteral(" "));
        EXPECT_EQ(table[std::size_t(3 * row)], names[row]);
    }
}

TEST_F(UserFileTest, ShortAndLongFilesAreReadToTwentySevenCells)
{
    const QString path = userFilePath(databasePath());
    QStringList twenty;
    for (int i = 0; i < 20; ++i)
        twenty << QStringLiteral("  cell%1  ").arg(i);
    ASSERT_TRUE(files::writeLines(path, twenty));
    UserTable table = LoadPasswordFile(path);
    EXPECT_EQ(table[0], QStringLiteral("cell0"));
    EXPECT_TRUE(table[20].isEmpty());
    ASSERT_TRUE(SavePasswordFile(path, table, prompt()));
    QStringList lines = fileLines(path);
    ASSERT_EQ(lines.size(), 27);
    EXPECT_TRUE(lines[26].isEmpty());

    QStringList thirty = twenty + twenty;
    ASSERT_TRUE(files::writeLines(path, thirty));
    ASSERT_TRUE(SavePasswordFile(path, LoadPasswordFile(path), prompt()));
    EXPECT_EQ(fileLines(path).size(), 27);
}

TEST_F(UserFileTest, LogInsAtTheSameTimeKeepEachOthersMarkers)
{
    const QString path = userFilePath(databasePath());
    // Both computers read the table before their users log in.
    const UserTable readByA = EnsurePasswordFile(databasePath());
    const UserTable readByB = LoadPasswordFile(path);
    UserTable a = readByA;
    a[3 * 1 + 2] = QStringLiteral("XHOST-A");
    UserTable b = readByB;
    b[3 * 2 + 2] = QStringLiteral("XHOST-B");
    ASSERT_TRUE(SavePasswordFile(path, a, prompt(), &readByA));
    ASSERT_TRUE(SavePasswordFile(path, b, prompt(), &readByB));
    const UserTable now = LoadPasswordFile(path);
    EXPECT_EQ(now[5], QStringLiteral("XHOST-A"));
    EXPECT_EQ(now[8], QStringLiteral("XHOST-B"));
}

TEST_F(UserFileTest, PasswordsAreStoredAsSaltedHashes)
{
    const QString stored = HashUserPassword(QStringLiteral("relay4x4"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2")));
    EXPECT_NE(stored, HashUserPassword(QStringLiteral("relay4x4"))); // salted
    EXPECT_TRUE(CheckUserPassword(stored, QStringLiteral("relay4x4")));
    EXPECT_FALSE(CheckUserPassword(stored, QStringLiteral("relay4x5")));
    EXPECT_EQ(HashUserPassword(QString()), QStringLiteral(" "));
    EXPECT_TRUE(CheckUserPassword(QStringLiteral(" "), QString()));
    EXPECT_FALSE(CheckUserPassword(QStringLiteral(" "), QStringLiteral("x")));
}

TEST_F(UserFileTest, LogOffClearsOnlyThisUsersMarker)
{
    const QString path = userFilePath(databasePath());
    EnsurePasswordFile(databasePath());
    ASSERT_TRUE(MarkUserLoggedOn(path, 1, QStringLiteral("HOST-A"), prompt()));
    ASSERT_TRUE(MarkUserLoggedOn(path, 2, QStringLiteral("HOST-B"), prompt()));
    session().setMeetDatabaseFile(databasePath());
    session().setLoggedInUserRow(1);
    LogOffUser(session());
    const UserTable table = LoadPasswordFile(path);
    EXPECT_EQ(table[5], QString()); // a blank, trimmed on reading
    EXPECT_EQ(table[8], QStringLiteral("XHOST-B"));
    EXPECT_TRUE(prompt().texts().isEmpty());

    // No meet open, or no user file: nothing is touched.
    QFile::remove(path);
    LogOffUser(session());
    EXPECT_FALSE(QFile::exists(path));
    session().clearMeetDatabaseNames();
    LogOffUser(session());
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_F(UserFileTest, UserClassByRow)
{
    const std::pair<int, UserClass> cases[] = {{0, UserClass::Admin}, {1, UserClass::Run},    {3, UserClass::Run},
                                               {4, UserClass::Clerk}, {5, UserClass::Clerk},  {6, UserClass::Report},
                                               {8, UserClass::Report}};
    for (const auto& [row, userClass] : cases) {
        session().setLoggedInUserRow(row);
        SetUserClass(session());
        EXPECT_EQ(session().UserClass(), userClass) << row;
    }
    session().setLoggedInUserRow(-1);
    SetUserClass(session());
    EXPECT_EQ(session().UserClass(), UserClass::Report);
}

// Two computers on one meet file, each with its own connection.
class EventLockTest : public test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        const QString path = createMeet();
        for (MeetSession* s : {&session(), &other()}) {
            s->setMeetDatabaseFile(path);
            s->setMultiUserMode(true);
            ASSERT_TRUE(OpenMeetDatabaseFile(false, *s)) << prompt().texts().join(QLatin1Char('|')).toStdString();
        }
        session().setLoggedInUserRow(1); // Run1, lock number 2
        other().setLoggedInUserRow(2);   // Run2, lock number 3
        for (int i = 0; i < 4; ++i) {
            db::NewRow row = session().MeetDatabase().addNew(QStringLiteral("Event"));
            row.set(QStringLiteral("Event_no"), i + 1);
            events << row.counter();
            row.update();
        }
    }

    struct Lock {
        bool locked;
        QString by;
        QString list;
    };
    Lock lockOf(qint64 event, MeetSession& s)
    {
        const auto row = s.MeetDatabase().selectFirst(
            QStringLiteral("SELECT Is_locked, Locked_by, Locked_list FROM Event WHERE Event_ptr = ?"), {event});
        return {row->toBool(QStringLiteral("Is_locked")), row->text(QStringLiteral("Locked_by")),
                row->text(QStringLiteral("Locked_list"))};
    }
    void setLock(qint64 event, bool locked, const QString& by, const QString& list)
    {
        session().MeetDatabase().execute(
            QStringLiteral("UPDATE Event SET Is_locked = ?, Locked_by = ?, Locked_list = ? WHERE Event_ptr = ?"),
            {locked, by, list, event});
    }

    QList<qint64> events;
};

TEST_F(EventLockTest, LocksAreTakenRefusedAndReleasedAcrossTwoConnections)
{
    const qint64 e = events[0];
    EXPECT_EQ(TakeEventLock(LockTable::Event, e, session()), LockOutcome::Taken);
    Lock lock = lockOf(e, other());
    EXPECT_TRUE(lock.locked);
    EXPECT_EQ(lock.by, QStringLiteral("2Run1"));
    EXPECT_EQ(lock.list, QStringLiteral("12"));
    EXPECT_EQ(TakeEventLock(LockTable::Event, e, session()), LockOutcome::AlreadyHeld);

    // The second user joins; the pair is written lower lock number first.
    EXPECT_EQ(TakeEventLock(LockTable::Event, e, other()), LockOutcome::Taken);
    lock = lockOf(e, session());
    EXPECT_EQ(lock.by, QStringLiteral("9Run1  Run2"));
    EXPECT_EQ(lock.list, QStringLiteral("223"));

    // A third user is refused.
    MeetSession third(prompt());
    third.setDatabasePasswords(QString::fromLatin1(MainPassword), QString::fromLatin1(SecondPassword));
    third.setMeetDatabaseFile(session().MeetDatabasePath());
    third.setMultiUserMode(true);
    third.hooks().processEvents = [] {};
    ASSERT_TRUE(OpenMeetDatabaseFile(false, third));
    third.setLoggedInUserRow(0);
    EXPECT_EQ(TakeEventLock(LockTable::Event, e, third), LockOutcome::Refused);
    third.setLoggedInUserRow(4); // a clerk holds no locks
    EXPECT_EQ(TakeEventLock(LockTable::Event, events[1], third), LockOutcome::Refused);
    third.MeetDatabase().close();

    // Run1 leaves: Run2 holds it alone; then Run2 frees it.
    EXPECT_TRUE(ReleaseEventLock(LockTable::Event, e, session()));
    lock = lockOf(e, other());
    EXPECT_TRUE(lock.locked);
    EXPECT_EQ(lock.by, QStringLiteral("3Run2"));
    EXPECT_EQ(lock.list, QStringLiteral("13"));
    EXPECT_FALSE(FreeEventLock(LockTable::Event, e, session()));
    EXPECT_TRUE(FreeEventLock(LockTable::Event, e, other()));
    lock = lockOf(e, session());
    EXPECT_FALSE(lock.locked);
    EXPECT_EQ(lock.by, QStringLiteral(" "));
    EXPECT_EQ(lock.list, QStringLiteral("0"));

    // Admin joining Run2 comes first in the pair.
    EXPECT_EQ(TakeEventLock(LockTable::Event, e, other()), LockOutcome::Taken);
    session().setLoggedInUserRow(0);
    EXPECT_EQ(TakeEventLock(LockTable::Event, e, session()), LockOutcome::Taken);
    lock = lockOf(e, other());
    EXPECT_EQ(lock.by, QStringLiteral("9Admin  Run2"));
    EXPECT_EQ(lock.list, QStringLiteral("213"));
}

TEST_F(EventLockTest, ReleaseLeavesTheOtherHolderForEveryPair)
{
    struct Case {
        int user;
        const char* holders;
        const char* by;
        const char* list;
    };
    const Case cases[] = {
        {1, "12", "2Run1", "12"}, {1, "13", "3Run2", "13"}, {1, "14", "4Run3", "14"}, {2, "12", "1Admin", "11"},
        {2, "23", "3Run2", "13"}, {2, "24", "4Run3", "14"}, {3, "13", "1Admin", "11"}, {3, "23", "2Run1", "12"},
        {3, "34", "4Run3", "14"}, {4, "14", "1Admin", "11"}, {4, "24", "2Run1", "12"}, {4, "34", "3Run2", "13"},
    };
    const char* const names[] = {"", "Admin", "Run1", "Run2", "Run3"};
    for (const Case& c : cases) {
        const QString holders = QString::fromLatin1(c.holders);
        SCOPED_TRACE(QStringLiteral("%1 of %2").arg(c.user).arg(holders).toStdString());
        const QString by = QStringLiteral("9%1  %2")
                               .arg(QString::fromLatin1(names[holders[0].digitValue()]),
                                    QString::fromLatin1(names[holders[1].digitValue()]));
        setLock(events[0], true, by, QStringLiteral("2") + holders);
        session().setLoggedInUserRow(c.user - 1);
        EXPECT_TRUE(ReleaseEventLock(LockTable::Event, events[0], session()));
        const Lock lock = lockOf(events[0], session());
        EXPECT_TRUE(lock.locked);
        EXPECT_EQ(lock.by, QString::fromLatin1(c.by));
        EXPECT_EQ(lock.list, QString::fromLatin1(c.list));
    }
    // One holder, or a pair without this user: unchanged.
    setLock(events[0], true, QStringLiteral("3Run2"), QStringLiteral("13"));
    session().setLoggedInUserRow(2);
    ReleaseEventLock(LockTable::Event, events[0], session());
    EXPECT_EQ(lockOf(events[0], session()).by, QStringLiteral("3Run2"));
    setLock(events[0], true, QStringLiteral("9Admin  Run3"), QStringLiteral("214"));
    session().setLoggedInUserRow(1);
    ReleaseEventLock(LockTable::Event, events[0], session());
    EXPECT_EQ(lockOf(events[0], session()).list, QStringLiteral("214"));
}

TEST_F(EventLockTest, ClearEventLocksFreesOnlyThisUsersLocksWhenShared)
{
    setLock(events[0], true, QStringLiteral("2Run1"), QStringLiteral("12"));
    setLock(events[1], true, QStringLiteral("3Run2"), QStringLiteral("13"));
    setLock(events[2], true, QStringLiteral("9Run1  Run3"), QStringLiteral("224"));
    setLock(events[3], true, QStringLiteral("9Admin  Run3"), QStringLiteral("214"));
    session().setLoggedInUserRow(1);
    ASSERT_TRUE(ClearEventLocks(session()));
    EXPECT_FALSE(lockOf(events[0], session()).locked);
    EXPECT_EQ(lockOf(events[0], session()).list, QStringLiteral("0"));
    EXPECT_EQ(lockOf(events[1], session()).by, QStringLiteral("3Run2"));
    const Lock pair = lockOf(events[2], session());
    EXPECT_TRUE(pair.locked);
    EXPECT_EQ(pair.by, QStringLiteral("4Run3"));
    EXPECT_EQ(pair.list, QStringLiteral("14"));
    EXPECT_EQ(lockOf(events[3], session()).list, QStringLiteral("214"));

    // One user alone on the meet frees every lock.
    session().setMultiUserMode(false);
    ASSERT_TRUE(ClearEventLocks(session()));
    for (const qint64 e : events) {
        const Lock lock = lockOf(e, other());
        EXPECT_FALSE(lock.locked);
        EXPECT_EQ(lock.by, QStringLiteral(" "));
        EXPECT_EQ(lock.list, QStringLiteral("0"));
    }
}

TEST_F(EventLockTest, AClerksSeedingLockLeftByAnAbruptEndIsClearedAtTheNextLogOn)
{
    // A clerk seeds an event; that program ends abruptly, before it frees the lock.
    auto clerk = std::make_unique<MeetSession>(prompt());
    clerk->setDatabasePasswords(QString::fromLatin1(MainPassword), QString::fromLatin1(SecondPassword));
    clerk->setMeetDatabaseFile(session().MeetDatabasePath());
    clerk->setMultiUserMode(true);
    ASSERT_TRUE(OpenMeetDatabaseFile(false, *clerk));
    clerk->setLoggedInUserRow(4);
    clerk->setLoggedInUserName(QStringLiteral("Clerk1"));
    QString holder;
    ASSERT_EQ(TakeSoleEventLock(LockTable::Event, events[0], *clerk, &holder), LockOutcome::Taken);
    setLock(events[1], true, QStringLiteral("6Clerk2"), QStringLiteral("16"));
    setLock(events[2], true, QStringLiteral("2Run1"), QStringLiteral("12"));
    EXPECT_EQ(TakeSoleEventLock(LockTable::Event, events[0], other(), &holder), LockOutcome::Refused);
    EXPECT_EQ(holder, QStringLiteral("Clerk1"));
    clerk.reset(); // gone without releasing anything

    // The clerk starts the program again on the same computer and logs on as the same user.
    MeetSession again(prompt());
    again.setDatabasePasswords(QString::fromLatin1(MainPassword), QString::fromLatin1(SecondPassword));
    again.setMeetDatabaseFile(session().MeetDatabasePath());
    again.setMultiUserMode(true);
    ASSERT_TRUE(OpenMeetDatabaseFile(false, again));
    again.setLoggedInUserRow(4);
    ASSERT_TRUE(ClearEventLocks(again));
    EXPECT_FALSE(lockOf(events[0], other()).locked) << "the clerk's own seeding lock is free";
    EXPECT_EQ(lockOf(events[1], other()).list, QStringLiteral("16")) << "another clerk's stays";
    EXPECT_EQ(lockOf(events[2], other()).list, QStringLiteral("12")) << "a run user's stays";
    EXPECT_EQ(TakeSoleEventLock(LockTable::Event, events[0], other(), &holder), LockOutcome::Taken);
    again.MeetDatabase().close();
}

// Another computer's open of the same meet, logged on as the user of `row`.
std::unique_ptr<MeetSession> openAs(MeetSession& like, int row, const QString& name)
{
    auto session = std::make_unique<MeetSession>(like.prompt());
    session->setDatabasePasswords(like.MainDatabasePassword(), like.SecondDatabasePassword());
    session->setMeetDatabaseFile(like.MeetDatabasePath());
    session->setMultiUserMode(true);
    session->hooks().processEvents = [] {};
    EXPECT_TRUE(OpenMeetDatabaseFile(false, *session));
    session->setLoggedInUserRow(row);
    session->setLoggedInUserName(name);
    return session;
}

TEST_F(EventLockTest, ALockWhoseHolderIsGoneIsFreedForTheNextUserAndOneWhoseHolderIsThereIsNot)
{
    session().setLoggedInUserName(QStringLiteral("Run1"));
    auto run3 = openAs(session(), 3, QStringLiteral("Run3")); // lock number 4
    QString holder;
    ASSERT_EQ(TakeSoleEventLock(LockTable::Event, events[0], *run3, &holder), LockOutcome::Taken);
    ASSERT_EQ(TakeEventLock(LockTable::Event, events[1], *run3), LockOutcome::Taken);
    ASSERT_EQ(TakeEventLock(LockTable::Event, events[2], other()), LockOutcome::Taken);
    ASSERT_EQ(TakeEventLock(LockTable::Event, events[2], *run3), LockOutcome::Taken);
    EXPECT_EQ(lockOf(events[2], session()).list, QStringLiteral("234"));

    // While Run3's program runs, its locks stand.
    EXPECT_EQ(TakeSoleEventLock(LockTable::Event, events[0], session(), &holder), LockOutcome::Refused);
    EXPECT_EQ(holder, QStringLiteral("Run3"));

    run3->MeetDatabase().close();
    run3.reset(); // killed: nothing released, its log-on marker left as it was

    // Its sole lock is taken over; its round lock goes to the next user alone, not as a pair; of
    // the pair, the user who is there keeps the row and the next one joins him.
    EXPECT_EQ(TakeSoleEventLock(LockTable::Event, events[0], session(), &holder), LockOutcome::Taken);
    EXPECT_EQ(lockOf(events[0], other()).list, QStringLiteral("12"));
    EXPECT_EQ(lockOf(events[0], other()).by, QStringLiteral("2Run1"));
    EXPECT_EQ(TakeEventLock(LockTable::Event, events[1], session()), LockOutcome::Taken);
    EXPECT_EQ(lockOf(events[1], other()).list, QStringLiteral("12"));
    EXPECT_EQ(TakeEventLock(LockTable::Event, events[2], session()), LockOutcome::Taken);
    const Lock pair = lockOf(events[2], other());
    EXPECT_EQ(pair.list, QStringLiteral("223"));
    EXPECT_EQ(pair.by, QStringLiteral("9Run1  Run2"));
    EXPECT_TRUE(FreeSoleEventLock(LockTable::Event, events[0], session()));
}

TEST_F(EventLockTest, ALockThisUserLeftInAnEndedRunIsTakenOverAndFreedByTheStepThatTookIt)
{
    // Among several users, another open of the same user holds what it took: shared, as before.
    auto earlier = openAs(session(), 1, QStringLiteral("Run1"));
    QString holder;
    ASSERT_EQ(TakeSoleEventLock(LockTable::Event, events[0], *earlier, &holder), LockOutcome::Taken);
    EXPECT_EQ(TakeSoleEventLock(LockTable::Event, events[0], session(), &holder), LockOutcome::AlreadyHeld);
    earlier->MeetDatabase().close();
    earlier.reset();

    // Alone on the meet, without a log-on: an Update of an earlier run was killed part way and
    // left the administrator's lock. The next Update takes it over and frees it when it is done.
    session().setMultiUserMode(false);
    session().setLoggedInUserRow(0);
    session().setLoggedInUserName(QStringLiteral("Administrative"));
    setLock(events[1], true, QStringLiteral("1Administrative"), QStringLiteral("11"));
    EXPECT_EQ(TakeSoleEventLock(LockTable::Event, events[1], session(), &holder), LockOutcome::Taken);
    EXPECT_EQ(TakeSoleEventLock(LockTable::Event, events[1], session(), &holder), LockOutcome::AlreadyHeld)
        << "now held by this run";
    EXPECT_TRUE(FreeSoleEventLock(LockTable::Event, events[1], session()));
    EXPECT_FALSE(lockOf(events[1], other()).locked);

    // A round lock this run took (its run screen's) stays with it through the Update.
    ASSERT_EQ(TakeEventLock(LockTable::Event, events[2], session()), LockOutcome::Taken);
    EXPECT_EQ(TakeSoleEventLock(LockTable::Event, events[2], session(), &holder), LockOutcome::AlreadyHeld);
}

TEST_F(EventLockTest, ClearEventLocksFreesBothTablesOrNeither)
{
    setLock(events[0], true, QStringLiteral("2Run1"), QStringLiteral("12"));
    // The sub-event table cannot be written: the event table keeps its lock too.
    session().MeetDatabase().execute(QStringLiteral("ALTER TABLE Eventmulti RENAME TO Eventmulti_away"));
    EXPECT_FALSE(ClearEventLocks(session()));
    EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Error clearing event locking: ")));
    EXPECT_TRUE(lockOf(events[0], other()).locked);

    session().MeetDatabase().execute(QStringLiteral("ALTER TABLE Eventmulti_away RENAME TO Eventmulti"));
    EXPECT_TRUE(ClearEventLocks(session()));
    EXPECT_FALSE(lockOf(events[0], other()).locked);
}

TEST_F(EventLockTest, ClearEventLocksReportsAFailure)
{
    session().MeetDatabase().close();
    EXPECT_FALSE(ClearEventLocks(session()));
    EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Error clearing event locking: ")));
}

// A lock a clear could not free (untold, around a close and open of the meet) is freed by the
// next lock this user takes, whichever takes it, in the same write.
TEST_F(EventLockTest, ALockAClearCouldNotFreeIsFreedByTheNextLockTaken)
{
    const std::function<LockOutcome(qint64)> takers[] = {
        [&](qint64 event) { return MoveEventLock(std::nullopt, LockTable::Event, event, session()); },
        [&](qint64 event) { return TakeEventLock(LockTable::Event, event, session()); },
        [&](qint64 event) { return TakeSoleEventLock(LockTable::Event, event, session(), nullptr); },
    };
    for (const auto& take : takers) {
        ASSERT_EQ(TakeEventLock(LockTable::Event, events[0], session()), LockOutcome::Taken);
        session().MeetDatabase().execute(QStringLiteral("ALTER TABLE Eventmulti RENAME TO Eventmulti_away"));
        EXPECT_FALSE(ClearEventLocksUntold(session()));
        session().MeetDatabase().execute(QStringLiteral("ALTER TABLE Eventmulti_away RENAME TO Eventmulti"));
        EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(lockOf(events[0], other()).locked);
        EXPECT_EQ(take(events[1]), LockOutcome::Taken);
        EXPECT_FALSE(lockOf(events[0], other()).locked) << "the lock left is freed by the next one taken";
        EXPECT_EQ(lockOf(events[1], other()).list, QStringLiteral("12"));
        // Freed once: a later lock leaves the one just taken alone.
        EXPECT_EQ(TakeEventLock(LockTable::Event, events[2], session()), LockOutcome::Taken);
        EXPECT_TRUE(lockOf(events[1], other()).locked);
        ASSERT_TRUE(ClearEventLocks(session()));
    }
}

// A move onto a row two others hold is refused whole: the row this user held stays held.
TEST_F(EventLockTest, AMoveOntoARowTwoOthersHoldKeepsTheRowHeld)
{
    MeetSession admin(prompt());
    admin.setDatabasePasswords(QString::fromLatin1(MainPassword), QString::fromLatin1(SecondPassword));
    admin.setMeetDatabaseFile(session().MeetDatabasePath());
    admin.setMultiUserMode(true);
    admin.hooks().processEvents = [] {};
    ASSERT_TRUE(OpenMeetDatabaseFile(false, admin));
    admin.setLoggedInUserRow(0);
    ASSERT_EQ(TakeEventLock(LockTable::Event, events[1], admin), LockOutcome::Taken);
    ASSERT_EQ(TakeEventLock(LockTable::Event, events[1], other()), LockOutcome::Taken);
    ASSERT_EQ(TakeEventLock(LockTable::Event, events[0], session()), LockOutcome::Taken);

    EXPECT_EQ(MoveEventLock(LockedRow{LockTable::Event, events[0]}, LockTable::Event, events[1], session()),
              LockOutcome::Refused);
    EXPECT_EQ(lockOf(events[0], other()).list, QStringLiteral("12"));
    EXPECT_EQ(lockOf(events[1], other()).by, QStringLiteral("9Admin  Run2"));
    EXPECT_TRUE(HoldsEventLock(LockTable::Event, events[0], session()));
    // Where one of them has gone, the move is made.
    ASSERT_TRUE(ReleaseEventLock(LockTable::Event, events[1], other()));
    EXPECT_EQ(MoveEventLock(LockedRow{LockTable::Event, events[0]}, LockTable::Event, events[1], session()),
              LockOutcome::Taken);
    EXPECT_FALSE(lockOf(events[0], other()).locked);
    EXPECT_EQ(lockOf(events[1], other()).list, QStringLiteral("212"));
    admin.MeetDatabase().close();
}

} // namespace

namespace {

TEST_F(EventLockTest, ASoleLockIsTakenOnlyFromAFreeRowAndFreedOnlyByItsHolder)
{
    session().setLoggedInUserName(QStringLiteral("Run1"));
    other().setLoggedInUserName(QStringLiteral("Run2"));
    const qint64 e = events[0];
    QString holder;
    EXPECT_EQ(TakeSoleEventLock(LockTable::Event, e, session(), &holder), LockOutcome::Taken);
    Lock lock = lockOf(e, other());
    EXPECT_EQ(lock.by, QStringLiteral("2Run1"));
    EXPECT_EQ(lock.list, QStringLiteral("12"));
    EXPECT_EQ(TakeSoleEventLock(LockTable::Event, e, session(), &holder), LockOutcome::AlreadyHeld);

    // Another user is refused and told who holds it; the row is never shared.
    EXPECT_EQ(TakeSoleEventLock(LockTable::Event, e, other(), &holder), LockOutcome::Refused);
    EXPECT_EQ(holder, QStringLiteral("Run1"));
    EXPECT_EQ(lockOf(e, session()).list, QStringLiteral("12"));
    EXPECT_FALSE(FreeSoleEventLock(LockTable::Event, e, other()));
    EXPECT_TRUE(lockOf(e, session()).locked);

    // A pair holding the row refuses too, naming both.
    setLock(events[1], true, QStringLiteral("9Run1  Run2"), QStringLiteral("223"));
    EXPECT_EQ(TakeSoleEventLock(LockTable::Event, events[1], session(), &holder), LockOutcome::Refused);
    EXPECT_EQ(holder, QStringLiteral("Run1  Run2"));

    EXPECT_TRUE(FreeSoleEventLock(LockTable::Event, e, session()));
    lock = lockOf(e, other());
    EXPECT_FALSE(lock.locked);
    EXPECT_EQ(lock.list, QStringLiteral("0"));
}

// Every lock, a round's and a sole one (seeding, an update), names its holder as the user file
// names him: the lock number and "Run1", whatever the log-in window showed ("Run 1").
TEST_F(EventLockTest, EveryLockNamesItsHolderAsTheUserFileDoes)
{
    const char* const shown[UserRows] = {"Admin",   "Run 1",    "Run 2",    "Run 3",   "Clerk 1",
                                         "Clerk 2", "Report 1", "Report 2", "Report 3"};
    const char* const stored[UserRows] = {"1Admin",  "2Run1",    "3Run2",    "4Run3",   "5Clerk1",
                                          "6Clerk2", "7Report1", "8Report2", "9Report3"};
    other().setLoggedInUserRow(-1);
    for (int row = 0; row < UserRows; ++row) {
        SCOPED_TRACE(shown[row]);
        session().setLoggedInUserRow(row);
        session().setLoggedInUserName(QString::fromLatin1(shown[row]));
        QString holder;
        ASSERT_EQ(TakeSoleEventLock(LockTable::Event, events[0], session(), &holder), LockOutcome::Taken);
        EXPECT_EQ(lockOf(events[0], other()).by, QString::fromLatin1(stored[row]));
        EXPECT_TRUE(FreeSoleEventLock(LockTable::Event, events[0], session()));
        if (row > 3)
            continue; // only the administrator and the run users hold rounds
        ASSERT_EQ(TakeEventLock(LockTable::Event, events[1], session()), LockOutcome::Taken);
        EXPECT_EQ(lockOf(events[1], other()).by, QString::fromLatin1(stored[row]));
        EXPECT_TRUE(FreeEventLock(LockTable::Event, events[1], session()));
    }
}

// ------------------------------------------------------------------ the presence file

// Another computer's program, logged on to the meet of VELMORA_PRESENCE_MEET as the run user of row
// VELMORA_PRESENCE_ROW, with the round of event VELMORA_PRESENCE_EVENT open on its run screen until
// the test lets it go or kills it. Skipped in an ordinary run.
TEST(PresenceHolder, HoldsARound)
{
    const QString meet = qEnvironmentVariable("VELMORA_PRESENCE_MEET");
    if (meet.isEmpty())
        GTEST_SKIP() << "runs only as a child of the presence tests";
    ui::ScriptedPrompt prompt;
    MeetSession session(prompt);
    session.setDatabasePasswords(qEnvironmentVariable("VELMORA_PRESENCE_PASSWORD"), QString());
    session.hooks().processEvents = [] {};
    session.setMeetDatabaseFile(meet);
    session.setMultiUserMode(true);
    const int row = qEnvironmentVariableIntValue("VELMORA_PRESENCE_ROW");
    session.setLoggedInUserRow(row);
    session.setLoggedInUserName(QStringLiteral("Run%1").arg(row));
    ASSERT_TRUE(OpenMeetDatabaseFile(false, session)) << prompt.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(TakeEventLock(LockTable::Event, qEnvironmentVariable("VELMORA_PRESENCE_EVENT").toLongLong(), session),
              LockOutcome::Taken);
    std::printf("HOLDING\n");
    std::fflush(stdout);
    char c = 0;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
}

// What is done to the presence file while Run 1 and Run 2 work on their rounds and after Run 3's
// program was killed on its round, and what the next users then find.
struct Damage {
    const char* name;
    std::function<void(const QString& file)> apply;
    bool newcomerFreesKilled; // a user who logs on afterwards frees the killed user's round
    bool stayerFreesKilled;   // the administrator, logged on since before, does
    const char* told;         // why the killed user's round stays locked, for both ("" when it does not)
    const char* movedAside;   // what the next open alone renames (none when it finds a file there)
};

void PrintTo(const Damage& damage, std::ostream* os)
{
    *os << damage.name;
}

const Damage damages[] = {
    {"untouched", [](const QString&) {}, true, true, ""},
    {"replacedByACopy",
     [](const QString& file) {
         ASSERT_TRUE(QFile::copy(file, file + QStringLiteral(".copy")));
         ASSERT_EQ(std::rename(QFile::encodeName(file + QStringLiteral(".copy")).constData(),
                               QFile::encodeName(file).constData()),
                   0);
     },
     false, false, "has been replaced or overwritten"},
    {"deleted", [](const QString& file) { ASSERT_TRUE(QFile::remove(file)); }, false, false, "is missing"},
    {"emptied", [](const QString& file) { ASSERT_EQ(::truncate(QFile::encodeName(file).constData(), 0), 0); }, false,
     true, "has been replaced or overwritten"},
    {"garbled",
     [](const QString& file) {
         QFile f(file);
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         f.write(QByteArray(64, '\x5a'));
     },
     false, true, "has been replaced or overwritten"},
    {"unwritable",
     [](const QString& file) { ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadOther)); },
     true, true, ""},
    {"replacedByAFolder",
     [](const QString& file) {
         ASSERT_TRUE(QFile::remove(file));
         ASSERT_TRUE(QDir().mkdir(file));
     },
     false, false, "has been replaced by a folder", "folder"},
    {"replacedByANamedPipe",
     [](const QString& file) {
         ASSERT_TRUE(QFile::remove(file));
         ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0644), 0);
     },
     false, false, "has been replaced by a named pipe", "named pipe"},
};

class PresenceTest : public test::SessionTest, public ::testing::WithParamInterface<Damage> {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        meet = createMeet();
        // The administrator is the first to share the meet.
        session().setMultiUserMode(true);
        session().setLoggedInUserRow(0);
        session().setLoggedInUserName(QStringLiteral("Admin"));
        ASSERT_TRUE(OpenMeetDatabaseFile(false, session())) << prompt().texts().join(QLatin1Char('|')).toStdString();
        for (int i = 0; i < 3; ++i) {
            db::NewRow row = session().MeetDatabase().addNew(QStringLiteral("Event"));
            row.set(QStringLiteral("Event_no"), i + 1);
            events << row.counter();
            row.update();
        }
        for (int i = 0; i < 3; ++i)
            ASSERT_NO_FATAL_FAILURE(startHolder(i + 1, events[i]));
        // Run 3's program is killed on its round: the round stays locked by it.
        ::kill(pid_t(holders[2]->processId()), SIGKILL);
        ASSERT_TRUE(holders[2]->waitForFinished(30000));
    }
    void TearDown() override
    {
        for (auto& holder : holders) {
            holder->closeWriteChannel();
            if (!holder->waitForFinished(30000))
                holder->kill();
        }
        holders.clear();
        session().MeetDatabase().close();
        other().MeetDatabase().close();
        QFile::setPermissions(PresenceFilePath(meet), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        SessionTest::TearDown();
    }

    void startHolder(int row, qint64 event)
    {
        auto holder = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELMORA_PRESENCE_MEET"), meet);
        env.insert(QStringLiteral("VELMORA_PRESENCE_ROW"), QString::number(row));
        env.insert(QStringLiteral("VELMORA_PRESENCE_EVENT"), QString::number(event));
        env.insert(QStringLiteral("VELMORA_PRESENCE_PASSWORD"), QString::fromLatin1(MainPassword));
        holder->setProcessEnvironment(env);
        holder->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=PresenceHolder.HoldsARound")});
        QByteArray out;
        while (!out.contains("HOLDING") && holder->waitForReadyRead(30000))
            out += holder->readAllStandardOutput();
        ASSERT_TRUE(out.contains("HOLDING")) << out.constData() << holder->readAllStandardError().constData();
        holders.push_back(std::move(holder));
    }

    // The seeding lock of every round, as `seeder` asks for them, and whether the killed user's
    // round was had; the rounds of the users at work are never had.
    bool seedsTheKilledUsersRound(MeetSession& seeder)
    {
        QString holder;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(TakeSoleEventLock(LockTable::Event, events[i], seeder, &holder), LockOutcome::Refused)
                << "Run " << i + 1 << " is at work on it";
            EXPECT_EQ(holder.toStdString(), "Run" + std::to_string(i + 1));
        }
        if (TakeSoleEventLock(LockTable::Event, events[2], seeder, &holder) != LockOutcome::Taken) {
            EXPECT_EQ(holder.toStdString(), "Run3");
            return false;
        }
        EXPECT_TRUE(FreeSoleEventLock(LockTable::Event, events[2], seeder));
        return true;
    }

    void expectTold(const char* why)
    {
        const QStringList told = prompt().texts().filter(QStringLiteral("still at work"));
        if (*why == 0) {
            EXPECT_EQ(told.join(QLatin1Char('|')).toStdString(), "");
            return;
        }
        ASSERT_EQ(told.size(), 1) << prompt().texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(told.first().contains(QLatin1String(why))) << told.first().toStdString();
        EXPECT_TRUE(told.first().contains(QDir::toNativeSeparators(PresenceFilePath(meet))));
        prompt().clear();
    }

    QString meet;
    QList<qint64> events;
    std::vector<std::unique_ptr<QProcess>> holders;
};

TEST_P(PresenceTest, NoLiveUsersRoundIsTakenAndTheKilledUsersIsFreedOrItIsSaidWhyNot)
{
    const Damage& damage = GetParam();
    ASSERT_NO_FATAL_FAILURE(damage.apply(PresenceFilePath(meet)));
    prompt().clear();
    QElapsedTimer took;
    took.start();
    {
        // A report user logs on now, as a user who is not the system's administrator.
        const WithoutFileRights user;
        other().setMeetDatabaseFile(meet);
        other().setMultiUserMode(true);
        other().setLoggedInUserRow(6);
        other().setLoggedInUserName(QStringLiteral("Report1"));
        ASSERT_TRUE(OpenMeetDatabaseFile(false, other())) << prompt().texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(seedsTheKilledUsersRound(other()), damage.newcomerFreesKilled);
        expectTold(damage.newcomerFreesKilled ? "" : damage.told);
    }
    {
        const WithoutFileRights user;
        EXPECT_EQ(seedsTheKilledUsersRound(session()), damage.stayerFreesKilled);
        expectTold(damage.stayerFreesKilled ? "" : damage.told);
    }
    EXPECT_LT(took.elapsed(), 10000) << "nothing waits on the file";
}

// Once everyone has left, the next open, which has the meet to itself, makes the file one that tells
// again, whatever was done to it: what holds no presence in its place is renamed, with what it
// holds, and said. Then every round left locked by a user who is gone is free.
TEST_P(PresenceTest, TheNextOpenAloneMakesTheFileTellAgainAndFreesTheRoundsOfUsersWhoAreGone)
{
    const Damage& damage = GetParam();
    const QString file = PresenceFilePath(meet);
    ASSERT_NO_FATAL_FAILURE(damage.apply(file));
    if (QFileInfo(file).isDir()) {
        ASSERT_TRUE(files::writeLines(QDir(file).filePath(QStringLiteral("notes.txt")), {QStringLiteral("kept")}));
    }
    // Run 1's and Run 2's programs end, without freeing their rounds; the administrator leaves.
    for (auto& holder : holders) {
        holder->closeWriteChannel();
        ASSERT_TRUE(holder->state() == QProcess::NotRunning || holder->waitForFinished(30000));
    }
    LogOffUser(session());
    ASSERT_TRUE(CloseMeetDatabaseFile(session()));
    prompt().clear();

    ASSERT_TRUE(OpenMeetDatabaseFile(false, session())) << prompt().texts().join(QLatin1Char('|')).toStdString();
    const QString aside = file + QStringLiteral(".unusable");
    const bool moved = damage.movedAside != nullptr;
    if (moved) {
        EXPECT_EQ(prompt().texts(),
                  QStringList{QStringLiteral("The presence file %1, by which the program tells who is at work on this meet, "
                                             "had been replaced by a %2.\rThe %2 has been renamed %3, and the presence file "
                                             "made anew: events left locked by users who are no longer at work are free "
                                             "again for the next user who needs them.")
                                  .arg(QDir::toNativeSeparators(file), QLatin1String(damage.movedAside),
                                       QDir::toNativeSeparators(aside))});
        if (QFileInfo(aside).isDir()) {
            QStringList kept;
            EXPECT_TRUE(files::readLines(QDir(aside).filePath(QStringLiteral("notes.txt")), &kept));
            EXPECT_EQ(kept, QStringList{QStringLiteral("kept")});
        }
        EXPECT_FALSE(QFileInfo(aside).isFile()) << "what was there is kept as it was";
        EXPECT_TRUE(QFileInfo::exists(aside));
    } else {
        EXPECT_EQ(prompt().texts(), QStringList());
        EXPECT_FALSE(QFileInfo::exists(aside));
    }
    EXPECT_EQ(PresenceFileProblem(file), QString());
    for (const qint64 event : events) {
        EXPECT_EQ(TakeEventLock(LockTable::Event, event, session()), LockOutcome::Taken);
        const auto row = session().MeetDatabase().selectFirst(
            QStringLiteral("SELECT Locked_list FROM Event WHERE Event_ptr = ?"), {event});
        EXPECT_EQ(row->text(QStringLiteral("Locked_list")), QStringLiteral("11")) << "the administrator alone holds it";
    }
    EXPECT_EQ(prompt().texts().size(), moved ? 1 : 0) << prompt().texts().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Damages, PresenceTest, ::testing::ValuesIn(damages),
                         [](const auto& info) { return std::string(info.param.name); });

// Two opens of one meet in this process, as two computers: the first shares it.
class LogOnPresenceTest : public test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        meet = createMeet();
        for (MeetSession* s : {&session(), &other()}) {
            s->setMeetDatabaseFile(meet);
            s->setMultiUserMode(true);
        }
        session().setLoggedInUserRow(0);
        session().setLoggedInUserName(QStringLiteral("Admin"));
        other().setLoggedInUserRow(1);
        other().setLoggedInUserName(QStringLiteral("Run1"));
    }
    // A new event numbered `number`, added through this computer's open of the meet; its pointer.
    qint64 newEvent(int number = 1)
    {
        db::NewRow row = session().MeetDatabase().addNew(QStringLiteral("Event"));
        row.set(QStringLiteral("Event_no"), number);
        const qint64 event = row.counter();
        row.update();
        return event;
    }
    QString meet;
};

TEST_F(LogOnPresenceTest, ALogOnIsLiveFromTheOpenToTheLogOffAndOnlyWhileTheMeetIsOpenSomewhere)
{
    // Open nowhere: nobody is logged on, whatever the files say.
    EXPECT_FALSE(LogOnIsLive(meet, 0));
    ASSERT_TRUE(OpenMeetDatabaseFile(false, session())) << prompt().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(LogOnIsLive(meet, 0)) << "the administrator's open holds its log-on";
    EXPECT_FALSE(LogOnIsLive(meet, 1));
    ASSERT_TRUE(ClearEventLocks(session()));
    EXPECT_TRUE(LogOnIsLive(meet, 0)) << "the locks cleared after the log-on leave the presence";
    LogOffUser(session());
    EXPECT_FALSE(LogOnIsLive(meet, 0)) << "logged off, with the meet still open";
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(QLatin1Char('|')).toStdString();
}

// The administrator claimed for this computer ("HERE") over the marker the user file holds: taken
// only from a free user or a log-on of this computer that no running copy holds; withdrawn (the
// marker as it was) unless kept once the meet is open.
TEST_F(LogOnPresenceTest, ALogOnIsClaimedOverAFreeOrLeftMarkerOnlyAndWithdrawnUnlessKept)
{
    const struct {
        const char* name;
        const char* before;
        bool underWay; // another copy's claim of the administrator is on its way to the open
        bool keep;
        bool claimed;
        const char* heldAt;
        const char* whileClaimed;
        const char* after;
    } cases[] = {
        {"free", "", false, false, true, "", "XHERE", ""},
        {"free, the meet opened", "", false, true, true, "", "XHERE", "XHERE"},
        {"at another computer", "XTHERE", false, false, false, "THERE", "XTHERE", "XTHERE"},
        {"claimed by another copy here", "", true, false, false, "HERE", "XHERE", ""},
        {"left by a run that ended", "XHERE", false, false, true, "", "XHERE", "XHERE"},
    };
    const QString path = userFilePath(meet);
    for (const auto& c : cases) {
        UserTable table = EnsurePasswordFile(meet);
        table[2] = QString::fromLatin1(c.before);
        ASSERT_TRUE(SavePasswordFile(path, table, prompt()));
        std::shared_ptr<LogOnClaim> underWay;
        if (c.underWay)
            underWay = ClaimLogOn(meet, 0, QStringLiteral("HERE"), true, prompt()).claim;
        {
            const LogOnClaimAnswer answer = ClaimLogOn(meet, 0, QStringLiteral("HERE"), true, prompt());
            EXPECT_EQ(answer.claim != nullptr, c.claimed) << c.name;
            EXPECT_EQ(answer.heldAt, QString::fromLatin1(c.heldAt)) << c.name;
            EXPECT_EQ(LoadPasswordFile(path)[2], QString::fromLatin1(c.whileClaimed)) << c.name;
            EXPECT_EQ(LogOnIsLive(meet, 0), c.claimed || c.underWay) << c.name << ": a claim under way is live";
            if (answer.claim && c.keep)
                answer.claim->keep();
        }
        underWay.reset();
        EXPECT_EQ(LoadPasswordFile(path)[2], QString::fromLatin1(c.after)) << c.name;
        EXPECT_FALSE(LogOnIsLive(meet, 0)) << c.name << ": no claim is held any more";
    }
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(QLatin1Char('|')).toStdString();
}

// Another program holds a lock on a user's byte of the presence file (a tool, or a program stuck
// on the file): opening a round waits for it a bounded time, says so once, and goes on.
TEST_F(LogOnPresenceTest, ALockOnTheUsersPresenceByteIsWaitedForABoundedTimeThenSaid)
{
    ASSERT_TRUE(OpenMeetDatabaseFile(false, session()));
    const qint64 events[2] = {newEvent(), newEvent()};
    // The other program write-locks Run 1's byte before Run 1 logs on, and lets go when the test
    // is done, or after a while (a wait without bound would last that long).
    const int foreign = ::open(QFile::encodeName(PresenceFilePath(meet)).constData(), O_RDWR);
    ASSERT_GE(foreign, 0);
    struct flock byte {};
    byte.l_type = F_WRLCK;
    byte.l_whence = SEEK_SET;
    byte.l_start = 2;
    byte.l_len = 1;
    ASSERT_EQ(::fcntl(foreign, F_OFD_SETLK, &byte), 0);
    std::promise<void> done;
    std::thread letGo([foreign, finished = done.get_future()] {
        finished.wait_for(std::chrono::seconds(8));
        ::close(foreign);
    });
    const auto joined = qScopeGuard([&] {
        done.set_value();
        letGo.join();
    });

    QElapsedTimer took;
    took.start();
    ASSERT_TRUE(OpenMeetDatabaseFile(false, other())) << prompt().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_LT(took.elapsed(), 1000) << "the log-on does not wait";
    took.restart();
    EXPECT_EQ(TakeEventLock(LockTable::Event, events[0], other()), LockOutcome::Taken);
    EXPECT_GE(took.elapsed(), 1500);
    EXPECT_LT(took.elapsed(), 5000) << "the wait is bounded";
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().texts().first().startsWith(
        QStringLiteral("The presence of Run1 in this meet cannot be marked in ") + QDir::toNativeSeparators(PresenceFilePath(meet))
        + QStringLiteral(": another program holds that part of the file locked.")))
        << prompt().texts().first().toStdString();
    // While that program holds it, Run 1 counts as present, and the next round does not wait again.
    EXPECT_TRUE(LogOnIsLive(meet, 1));
    took.restart();
    EXPECT_EQ(TakeEventLock(LockTable::Event, events[1], other()), LockOutcome::Taken);
    EXPECT_LT(took.elapsed(), 500);
    EXPECT_EQ(prompt().texts().size(), 1) << "said once";
}

// A presence file that cannot tell is made anew by the next open that has the meet to itself,
// also when a computer that stopped left its password on the file: then the locks of the users
// who are gone are free again.
TEST_F(LogOnPresenceTest, TheNextOpenThatHasTheMeetAloneMakesTheFileTellAgain)
{
    auto run1 = std::make_unique<MeetSession>(prompt());
    run1->setDatabasePasswords(QString::fromLatin1(MainPassword), QString::fromLatin1(SecondPassword));
    run1->hooks().processEvents = [] {};
    run1->setMeetDatabaseFile(meet);
    run1->setMultiUserMode(true);
    run1->setLoggedInUserRow(1);
    run1->setLoggedInUserName(QStringLiteral("Run1"));
    ASSERT_TRUE(OpenMeetDatabaseFile(false, *run1));
    db::NewRow row = run1->MeetDatabase().addNew(QStringLiteral("Event"));
    row.set(QStringLiteral("Event_no"), 1);
    const qint64 event = row.counter();
    row.update();
    ASSERT_EQ(TakeEventLock(LockTable::Event, event, *run1), LockOutcome::Taken);
    ASSERT_TRUE(QFile::remove(PresenceFilePath(meet)));
    // Run 1's computer stops: its lock, and the main password, stay on the meet.
    run1->MeetDatabase().close();
    run1.reset();
    ASSERT_TRUE(test::hasPassword(meet));

    other().setLoggedInUserRow(2);
    other().setLoggedInUserName(QStringLiteral("Run2"));
    ASSERT_TRUE(OpenMeetDatabaseFile(false, other())) << prompt().texts().join(QLatin1Char('|')).toStdString();
    QString holder;
    EXPECT_EQ(TakeSoleEventLock(LockTable::Event, event, other(), &holder), LockOutcome::Taken) << holder.toStdString();
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(QLatin1Char('|')).toStdString();
}

// A folder in the presence file's place that the open alone cannot rename (every name beside it
// taken): the user is told at the log-on why the file cannot tell, and the round of a user who is
// gone stays locked beside the user's own hold, without a word more.
TEST_F(LogOnPresenceTest, AnOpenAloneThatCannotMakeTheFileAnewSaysWhyAndTheRoundLeftLockedStays)
{
    ASSERT_TRUE(OpenMeetDatabaseFile(false, session()));
    const qint64 event = newEvent();
    // Run 1's program, killed, left the round locked.
    session().MeetDatabase().execute(
        QStringLiteral("UPDATE Event SET Is_locked = ?, Locked_by = '2Run1', Locked_list = '12' WHERE Event_ptr = ?"),
        {true, event});
    LogOffUser(session());
    ASSERT_TRUE(CloseMeetDatabaseFile(session()));
    const QString file = PresenceFilePath(meet);
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkdir(file));
    for (int n = 1; n <= 99; ++n)
        ASSERT_TRUE(QDir().mkdir(file + (n == 1 ? QStringLiteral(".unusable") : QStringLiteral(".unusable-%1").arg(n))));
    prompt().clear();

    other().setLoggedInUserRow(2);
    other().setLoggedInUserName(QStringLiteral("Run2"));
    ASSERT_TRUE(OpenMeetDatabaseFile(false, other())) << prompt().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompt().texts(),
              QStringList{QStringLiteral("Whether the users logged on to this meet elsewhere are still at work cannot be "
                                         "told: the presence file %1 has been replaced by a folder.\rThe events they "
                                         "hold stay locked until each of them leaves the meet, or until the meet is next "
                                         "opened while no other computer has it open.")
                              .arg(QDir::toNativeSeparators(file))});
    EXPECT_TRUE(QFileInfo(file).isDir());
    EXPECT_EQ(TakeEventLock(LockTable::Event, event, other()), LockOutcome::Taken);
    const auto lock = other().MeetDatabase().selectFirst(QStringLiteral("SELECT Locked_list FROM Event WHERE Event_ptr = ?"),
                                                         {event});
    EXPECT_EQ(lock->text(QStringLiteral("Locked_list")), QStringLiteral("223")) << "Run 1's part stays";
    EXPECT_EQ(prompt().texts().size(), 1) << prompt().texts().join(QLatin1Char('|')).toStdString();
}

// The administrator holds event 1, Run 1 holds event 2; both logged on while the presence file
// told who is at work, and then it is deleted: whether the administrator is still at work cannot
// be told, so its lock stays. Each way a command meets that lock tells Run 1 so once; a lock met
// inside a write leaves it to the command, which says it through its own prompt once the write
// allows; Run 1's own lock is no news.
struct LockMeeting {
    const char* name;
    // Meets the lock of `event` as Run 1's command does, speaking through `command`.
    std::function<void(MeetSession& run1, qint64 event, ui::Prompt& command)> meet;
    bool administratorsEvent; // false: Run 1's own
    bool toldByCommand;       // the notice comes through the command's prompt, not the session's
};

void PrintTo(const LockMeeting& meeting, std::ostream* os)
{
    *os << meeting.name;
}

const LockMeeting lockMeetings[] = {
    {"aSoleLock",
     [](MeetSession& run1, qint64 event, ui::Prompt&) {
         QString holder;
         EXPECT_EQ(TakeSoleEventLock(LockTable::Event, event, run1, &holder), LockOutcome::Refused);
         EXPECT_EQ(holder, QStringLiteral("Admin"));
     },
     true, false},
    {"aSharedLock",
     [](MeetSession& run1, qint64 event, ui::Prompt&) {
         EXPECT_NE(TakeEventLock(LockTable::Event, event, run1), LockOutcome::Refused) << "worked on beside the holder";
     },
     true, false},
    {"aSoleLockInsideAWrite",
     [](MeetSession& run1, qint64 event, ui::Prompt& command) {
         auto& told = static_cast<ui::ScriptedPrompt&>(run1.prompt());
         const int before = told.texts().size();
         {
             db::Transaction write(run1.MeetDatabase());
             QString holder;
             EXPECT_EQ(TakeSoleEventLock(LockTable::Event, event, run1, &holder), LockOutcome::Refused);
             EXPECT_EQ(told.texts().size(), before) << "nothing is said while the write is open";
         }
         SayLockNotice(run1, command);
         SayLockNotice(run1, command);
     },
     true, true},
    {"aReadBeforeAChange", [](MeetSession& run1, qint64 event, ui::Prompt& command) {
         db::Transaction write(run1.MeetDatabase());
         JudgeEventLock(LockTable::Event, event, run1, command);
     },
     true, true},
    {"itsOwnLock",
     [](MeetSession& run1, qint64 event, ui::Prompt& command) {
         JudgeEventLock(LockTable::Event, event, run1, command);
         QString holder;
         EXPECT_EQ(TakeSoleEventLock(LockTable::Event, event, run1, &holder), LockOutcome::AlreadyHeld);
     },
     false, false},
};

class UnjudgedLockTest : public LogOnPresenceTest, public ::testing::WithParamInterface<LockMeeting> {};

TEST_P(UnjudgedLockTest, IsToldOnceAndStays)
{
    const LockMeeting& meeting = GetParam();
    ASSERT_TRUE(OpenMeetDatabaseFile(false, session()));
    const qint64 events[2] = {newEvent(1), newEvent(2)};
    ASSERT_EQ(TakeEventLock(LockTable::Event, events[0], session()), LockOutcome::Taken);
    ASSERT_TRUE(OpenMeetDatabaseFile(false, other())) << prompt().texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(TakeEventLock(LockTable::Event, events[1], other()), LockOutcome::Taken);
    ASSERT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(QLatin1Char('|')).toStdString();
    const QString file = PresenceFilePath(meet);
    ASSERT_TRUE(QFile::remove(file));

    ui::ScriptedPrompt command;
    const qint64 event = meeting.administratorsEvent ? events[0] : events[1];
    for (int time = 0; time < 2; ++time)
        meeting.meet(other(), event, command);
    // Met again another way, it is not told again.
    JudgeEventLock(LockTable::Event, event, other(), command);

    const QStringList notice{
        CannotTellText(QStringLiteral("the presence file %1 is missing").arg(QDir::toNativeSeparators(file)))};
    const QStringList none;
    EXPECT_EQ(prompt().texts(), meeting.administratorsEvent && !meeting.toldByCommand ? notice : none);
    EXPECT_EQ(command.texts(), meeting.administratorsEvent && meeting.toldByCommand ? notice : none);
    const auto lock = other().MeetDatabase().selectFirst(
        QStringLiteral("SELECT Is_locked, Locked_list FROM Event WHERE Event_ptr = ?"), {event});
    ASSERT_TRUE(lock && lock->toBool(QStringLiteral("Is_locked")));
    EXPECT_TRUE(lock->text(QStringLiteral("Locked_list")).contains(meeting.administratorsEvent ? u'1' : u'2'))
        << "the holder's part stays: " << lock->text(QStringLiteral("Locked_list")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, UnjudgedLockTest, ::testing::ValuesIn(lockMeetings),
                         [](const auto& info) { return std::string(info.param.name); });

// A command that reads an event's lock before it changes the event: the part of a holder who is
// gone is freed first, without a word, as a lock taker frees it; a holder at work keeps it.
TEST_F(LogOnPresenceTest, ACommandThatReadsALockFreesThePartOfAHolderWhoIsGone)
{
    ASSERT_TRUE(OpenMeetDatabaseFile(false, session()));
    ASSERT_TRUE(OpenMeetDatabaseFile(false, other()));
    struct Row {
        const char* by;
        const char* list;
        const char* left; // Locked_list afterwards
    };
    // Run 2 is logged on nowhere; the administrator and Run 1 are at work.
    const Row rows[] = {{"3Run2", "13", "0"}, {"9Admin  Run2", "213", "11"}, {"1Admin", "11", "11"}};
    ui::ScriptedPrompt command;
    for (const Row& r : rows) {
        db::NewRow row = session().MeetDatabase().addNew(QStringLiteral("Event"));
        row.set(QStringLiteral("Event_no"), 1);
        row.set(QStringLiteral("Is_locked"), true);
        row.set(QStringLiteral("Locked_by"), QString::fromLatin1(r.by));
        row.set(QStringLiteral("Locked_list"), QString::fromLatin1(r.list));
        const qint64 event = row.counter();
        row.update();
        JudgeEventLock(LockTable::Event, event, other(), command);
        const auto lock = other().MeetDatabase().selectFirst(
            QStringLiteral("SELECT Locked_list FROM Event WHERE Event_ptr = ?"), {event});
        EXPECT_EQ(lock->text(QStringLiteral("Locked_list")).toStdString(), r.left) << r.by;
    }
    EXPECT_TRUE(command.texts().isEmpty()) << command.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(QLatin1Char('|')).toStdString();
}

// The meet's folder renamed for a moment under Run 1, who holds a round: Run 1's writes meanwhile
// fail, said as the folder that cannot be reached, and its presence outlasts them. Once the folder
// is back, the administrator's seeding is refused Run 1's round and the run screen works on it
// beside Run 1.
TEST_F(LogOnPresenceTest, ALogOnKeepsItsPresenceThroughAMomentWithoutTheMeetsFolder)
{
    ASSERT_TRUE(OpenMeetDatabaseFile(false, session()));
    ASSERT_TRUE(OpenMeetDatabaseFile(false, other()));
    const qint64 events[2] = {newEvent(), newEvent()};
    ASSERT_EQ(TakeEventLock(LockTable::Event, events[0], other()), LockOutcome::Taken);
    const QString folder = meetDir();
    const QByteArray away = QFile::encodeName(folder + QStringLiteral("-away"));
    ASSERT_EQ(std::rename(QFile::encodeName(folder).constData(), away.constData()), 0);
    {
        const auto back = qScopeGuard([&] { std::rename(away.constData(), QFile::encodeName(folder).constData()); });
        const QString unreachable = QStringLiteral("The meet's folder %1 cannot be reached").arg(QDir::toNativeSeparators(folder));
        QString holder;
        try {
            TakeSoleEventLock(LockTable::Event, events[1], other(), &holder);
            ADD_FAILURE() << "a write without the folder goes through";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.description().startsWith(unreachable)) << e.description().toStdString();
        }
        EXPECT_TRUE(HoldsEventLock(LockTable::Event, events[0], other()));
        ui::ScriptedPrompt said;
        EXPECT_FALSE(MarkUserLoggedOn(userFilePath(meet), 1, QStringLiteral("HOST-B"), said));
        ASSERT_EQ(said.texts().size(), 1);
        EXPECT_TRUE(said.texts().first().endsWith(QStringLiteral("Error: ") + unreachable + u'.'))
            << said.texts().first().toStdString();
    }
    EXPECT_TRUE(LogOnIsLive(meet, 1)) << "Run 1 is still at work";
    QString holder;
    EXPECT_EQ(TakeSoleEventLock(LockTable::Event, events[0], session(), &holder), LockOutcome::Refused);
    EXPECT_EQ(holder, QStringLiteral("Run1"));
    EXPECT_EQ(TakeEventLock(LockTable::Event, events[0], session()), LockOutcome::Taken);
    const auto row = session().MeetDatabase().selectFirst(
        QStringLiteral("SELECT Locked_list FROM Event WHERE Event_ptr = ?"), {events[0]});
    EXPECT_EQ(row->text(QStringLiteral("Locked_list")), QStringLiteral("212")) << "Run 1 keeps its part";
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(QLatin1Char('|')).toStdString();
}

// Run 1's presence file made anew under it (deleted, and a new one made in its place), or a folder
// put there: Run 1 marks its presence again before its next write to its round, and says so once
// where the file cannot hold it.
TEST_F(LogOnPresenceTest, APresenceLostIsTakenAgainBeforeTheNextWriteOrSaidWhereItCannotBe)
{
    struct Case {
        const char* what;
        bool folder;
    };
    for (const Case c : {Case{"made anew", false}, Case{"a folder put in its place", true}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(OpenMeetDatabaseFile(false, session()));
        ASSERT_TRUE(OpenMeetDatabaseFile(false, other()));
        const qint64 event = newEvent();
        ASSERT_EQ(TakeEventLock(LockTable::Event, event, other()), LockOutcome::Taken);
        const QString file = PresenceFilePath(meet);
        ASSERT_TRUE(QFile::remove(file));
        if (c.folder)
            ASSERT_TRUE(QDir().mkdir(file));
        else
            ASSERT_TRUE(StampPresenceFile(file).done);
        prompt().clear();
        EXPECT_TRUE(HoldsEventLock(LockTable::Event, event, other())); // a write to Run 1's round asks
        if (!c.folder) {
            EXPECT_EQ(PresenceInFile(file, 2).presence, Presence::Here);
        }
        EXPECT_EQ(TakeEventLock(LockTable::Event, event, other()), LockOutcome::AlreadyHeld);
        if (c.folder) {
            EXPECT_EQ(prompt().texts(),
                      QStringList{CannotTellText(QStringLiteral("the presence file %1 has been replaced by a folder")
                                                     .arg(QDir::toNativeSeparators(file)))});
            EXPECT_TRUE(LogOnIsLive(meet, 1)) << "nobody can be told gone";
        } else {
            EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(PresenceInFile(file, 2).presence, Presence::Here);
        }
        LogOffUser(other());
        LogOffUser(session());
        ASSERT_TRUE(CloseMeetDatabaseFile(other()));
        ASSERT_TRUE(CloseMeetDatabaseFile(session()));
        QDir(file).removeRecursively();
        QFile::remove(file);
    }
}

// The user file's folder that may not be written to is said as that, never as a lock another
// computer holds.
TEST_F(LogOnPresenceTest, AFolderThatCannotBeWrittenIsNotBlamedOnAnotherComputer)
{
    const QString userFile = userFilePath(meet);
    EnsurePasswordFile(meet);
    ASSERT_TRUE(QFile::setPermissions(meetDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const auto writable = qScopeGuard([this] {
        QFile::setPermissions(meetDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    const WithoutFileRights user;
    EXPECT_FALSE(MarkUserLoggedOn(userFile, 1, QStringLiteral("HOST-B"), prompt()));
    EXPECT_EQ(prompt().texts(),
              QStringList{QStringLiteral("Error writing to password file at %1\rError: The password file %1 cannot be "
                                         "written: the folder %2 may not be written to.")
                              .arg(userFile, QDir::toNativeSeparators(meetDir()))});
}

} // namespace
