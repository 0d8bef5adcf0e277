#include "SessionFixtures.h"

#include "database/session/MeetConnection.h"
#include "database/session/NetworkUsers.h"
#include "platform/files/TextFile.h"

#include <QFile>

#include <memory>

using namespace velmora;
using namespace velmora::database;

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

} // namespace
