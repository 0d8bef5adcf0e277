// A meet survives being killed at any moment: a child process runs create, compact, repair,
// restore, backup or a large write and is killed at a random moment; the meet then opens, passes its
// check and holds the state from before the operation or from after it, and the next start
// sweeps away what the killed one left, beside the meet and in the temporary folder. VELMORA_CRASH_KILLS sets the kills per operation
// (bench/crash-consistency.sh runs many); VELMORA_CRASH_SEED repeats a run.
#include "MaintenanceFixture.h"

#include "database/MeetSession.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "database/session/MeetConnection.h"
#include "platform/files/Folders.h"
#include "platform/ui/ScriptedPrompt.h"
#include "platform/zip/Zip.h"
#include "shell/maintenance/BackupRestore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace velmora::shell::test {
namespace {

using namespace Qt::StringLiterals;

constexpr int MeetAthletes = 3000;
constexpr int BackupAthletes = 50;
constexpr int LargeWrite = 10000;

qint64 athleteCount(db::Database& d)
{
    return d.selectFirst(u"SELECT count(*) AS n FROM Athlete"_s)->toLong(u"n"_s);
}

class CrashConsistencyTest : public MaintenanceTest {
protected:
    // The system's temporary folder, one of the test's own, for the children too.
    void SetUp() override
    {
        MaintenanceTest::SetUp();
        m_oldTemp = qgetenv("TMPDIR");
        QDir().mkpath(temporaryDir());
        qputenv("TMPDIR", QFile::encodeName(temporaryDir()));
    }
    void TearDown() override
    {
        qputenv("TMPDIR", m_oldTemp);
        MaintenanceTest::TearDown();
    }
    QString temporaryDir() const { return QDir(programDir()).filePath(u"../temporary"_s); }

    struct Outcome {
        bool exists = false;
        bool sound = false;
        bool meet = false;
        qint64 athletes = -1;
    };

    QString folder(int run) const { return meetPath(u"run%1"_s.arg(run)); }

    // The meet as the next user finds it: opened as the program opens a meet (which rolls back a
    // killed transaction once a copy shows the meet comes out of it whole, and says nothing of
    // it), then checked.
    static Outcome inspect(const QString& path)
    {
        Outcome o;
        o.exists = QFileInfo::exists(path);
        if (!o.exists)
            return o;
        QStringList told;
        try {
            db::Database d = db::Database::open(path, db::OpenMode::Exclusive, QString(), {}, {},
                                                database::MeetCopyProblem, {},
                                                [&told](const QString& text) { told << text; });
            if (d.hasTable(u"Athlete"_s))
                o.athletes = athleteCount(d);
        } catch (const db::Error& e) {
            ADD_FAILURE() << "the meet does not open: " << e.description().toStdString();
            return o;
        }
        EXPECT_EQ(told.join(u'\n').toStdString(), "") << "the meet's own journal is rolled back in silence";
        const db::Database::FileCheck check = db::Database::check(path);
        o.sound = check.sound();
        o.meet = check.hasField(u"Meet"_s, u"zorv"_s);
        return o;
    }

    // What the folder holds once the next start has swept up, lock files aside; the temporary
    // folder holds nothing then.
    QStringList afterSweep(const QString& dir) const
    {
        database::SweepLeftoversOfKilledRuns();
        QStringList temporary = QDir(temporaryDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        temporary.removeIf([](const QString& n) { return n.startsWith(u"runtime-"_s); }); // Qt's own, for the screens
        EXPECT_EQ(temporary.join(u' ').toStdString(), "");
        QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden);
        names.removeIf([](const QString& n) { return n.endsWith(u".lck"_s); });
        return names;
    }

    void prepare(const QString& action, const QString& dir)
    {
        QDir().mkpath(dir);
        const QString meet = QDir(dir).filePath(u"meet.mdb"_s);
        if (action == u"create"_s)
            return;
        makeMeet(meet, QString(), MeetAthletes);
        if (action == u"repair"_s) {
            damaged = true;
            damageIndex(meet);
            damagedBytes = bytes(meet);
        } else if (action == u"restore"_s) {
            const QString other = QDir(dir).filePath(u"sub/meet.mdb"_s);
            QDir().mkpath(QFileInfo(other).path());
            makeMeet(other, QString(), BackupAthletes);
            QString error;
            ASSERT_TRUE(WriteBackupZip(other, dir, nullptr, &error)) << error.toStdString();
            QDir(QFileInfo(other).path()).removeRecursively();
        }
    }

    static void damageIndex(const QString& path)
    {
        qint64 page = 0;
        qint64 pageSize = 0;
        {
            db::Database d = db::Database::open(path, db::OpenMode::Exclusive);
            page = d.selectFirst(u"SELECT rootpage FROM sqlite_master WHERE name = 'Athlete.AthleteName'"_s)->value(0).toLongLong();
            pageSize = d.selectFirst(u"SELECT page_size FROM pragma_page_size()"_s)->value(0).toLongLong();
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek((page - 1) * pageSize + 8);
        f.write(QByteArray(64, '\x5a'));
    }

    // Starts the child on `dir`; kills it `delayUs` after it said it begins (never, when
    // negative). Returns the microseconds the operation took when it was not killed.
    qint64 runChild(const QString& action, const QString& dir, qint64 delayUs) const
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"VELMORA_CRASH_ACTION"_s, action);
        env.insert(u"VELMORA_CRASH_DIR"_s, dir);
        env.insert(u"VELMORA_CRASH_PROGRAM"_s, programDir());
        env.insert(u"VELMORA_CRASH_MEETS"_s, meetDir());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=CrashChild.Act"_s});
        QByteArray out;
        while (!out.contains("GO\n") && child.waitForReadyRead(30000))
            out += child.readAllStandardOutput();
        EXPECT_TRUE(out.contains("GO\n")) << out.constData();
        QElapsedTimer timer;
        timer.start();
        if (delayUs >= 0) {
            QThread::usleep(quint64(delayUs));
            ::kill(pid_t(child.processId()), SIGKILL);
        }
        EXPECT_TRUE(child.waitForFinished(60000));
        const qint64 took = timer.nsecsElapsed() / 1000;
        out += child.readAllStandardOutput();
        if (delayUs < 0) {
            EXPECT_TRUE(out.contains("DONE\n")) << out.constData() << child.readAllStandardError().constData();
        }
        return took;
    }

    void expectBeforeOrAfter(const QString& action, const QString& dir)
    {
        const QString meet = QDir(dir).filePath(u"meet.mdb"_s);
        const QStringList left = afterSweep(dir);
        if (action == u"create"_s) {
            const Outcome o = inspect(meet);
            if (o.exists) {
                EXPECT_TRUE(o.sound);
                EXPECT_TRUE(o.meet);
            }
            EXPECT_EQ(left, o.exists ? QStringList({u"meet.mdb"_s}) : QStringList());
            return;
        }
        if (action == u"repair"_s && bytes(meet) == damagedBytes) {
            // Not repaired yet: the damaged original, untouched (its kept twin may be there).
            EXPECT_TRUE(left == QStringList({u"meet.mdb"_s}) || left == QStringList({u"meet.damaged.mdb"_s, u"meet.mdb"_s}))
                << left.join(u' ').toStdString();
            return;
        }
        const Outcome o = inspect(meet);
        EXPECT_TRUE(o.sound);
        EXPECT_TRUE(o.meet);
        if (action == u"restore"_s) {
            EXPECT_TRUE(o.athletes == MeetAthletes || o.athletes == BackupAthletes) << o.athletes;
            EXPECT_EQ(left, QStringList({u"meet.mdb"_s, u"zorvmeet.zip"_s}));
        } else if (action == u"backup"_s) {
            // No backup, or a whole one; nothing of a partial archive stays in the backup folder.
            EXPECT_EQ(o.athletes, MeetAthletes);
            EXPECT_TRUE(left == QStringList({u"meet.mdb"_s}) || left == QStringList({u"meet.mdb"_s, u"zorvmeet.zip"_s}))
                << left.join(u' ').toStdString();
            QString error;
            if (left.contains(u"zorvmeet.zip"_s)) {
                EXPECT_TRUE(zip::testZip(QDir(dir).filePath(u"zorvmeet.zip"_s), &error)) << error.toStdString();
            }
        } else if (action == u"write"_s) {
            EXPECT_TRUE(o.athletes == MeetAthletes || o.athletes == MeetAthletes + LargeWrite) << o.athletes;
            // SQLite's own journal, already played back by the open, may stay beside the meet.
            EXPECT_TRUE(left == QStringList({u"meet.mdb"_s}) || left == QStringList({u"meet.mdb"_s, u"meet.mdb-journal"_s}))
                << left.join(u' ').toStdString();
        } else {
            EXPECT_EQ(o.athletes, MeetAthletes);
            EXPECT_EQ(left, action == u"repair"_s ? QStringList({u"meet.damaged.mdb"_s, u"meet.mdb"_s})
                                                 : QStringList({u"meet.mdb"_s}));
        }
    }

    bool damaged = false;
    QByteArray damagedBytes;
    QByteArray m_oldTemp;
};

class CrashEachOperation : public CrashConsistencyTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CrashEachOperation, TheMeetHoldsTheStateBeforeOrAfter)
{
    const QString action = QString::fromLatin1(GetParam());
    const int kills = qEnvironmentVariableIsSet("VELMORA_CRASH_KILLS") ? qEnvironmentVariableIntValue("VELMORA_CRASH_KILLS")
                                                                         : 3;
    const quint32 seed = qEnvironmentVariableIsSet("VELMORA_CRASH_SEED")
                             ? quint32(qEnvironmentVariableIntValue("VELMORA_CRASH_SEED"))
                             : QRandomGenerator::global()->generate();
    SCOPED_TRACE("VELMORA_CRASH_SEED=" + std::to_string(seed));
    QRandomGenerator random(seed);

    // One run to its end: it must succeed, and it tells how long the operation lasts.
    prepare(action, folder(0));
    const qint64 span = runChild(action, folder(0), -1);
    expectBeforeOrAfter(action, folder(0));

    for (int run = 1; run <= kills; ++run) {
        prepare(action, folder(run));
        const qint64 delay = qint64(random.bounded(quint32(span * 6 / 5 + 1)));
        SCOPED_TRACE("killed after " + std::to_string(delay) + " us of " + std::to_string(span));
        runChild(action, folder(run), delay);
        expectBeforeOrAfter(action, folder(run));
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, CrashEachOperation,
                         ::testing::Values("create", "compact", "repair", "restore", "backup", "write"),
                         [](const auto& info) { return std::string(info.param); });

// Backups taken while another process keeps writing each restore to a sound meet that holds
// one committed state: every write of the other process is there whole or not at all.
TEST_F(CrashConsistencyTest, ABackupOfAMeetAnotherProcessWritesRestoresSound)
{
    const QString dir = folder(0);
    prepare(u"write"_s, dir);
    QProcess writer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"VELMORA_CRASH_ACTION"_s, u"keep-writing"_s);
    env.insert(u"VELMORA_CRASH_DIR"_s, dir);
    writer.setProcessEnvironment(env);
    writer.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=CrashChild.Act"_s});
    QByteArray out;
    while (!out.contains("GO\n") && writer.waitForReadyRead(30000))
        out += writer.readAllStandardOutput();
    ASSERT_TRUE(out.contains("GO\n"));

    QStringList zips;
    for (int i = 1; i <= 3; ++i) {
        const QString backups = QDir(dir).filePath(u"backup%1"_s.arg(i));
        QDir().mkpath(backups);
        QString error;
        EXPECT_TRUE(WriteBackupZip(QDir(dir).filePath(u"meet.mdb"_s), backups, nullptr, &error)) << error.toStdString();
        zips.append(QDir(backups).filePath(u"zorvmeet.zip"_s));
        QThread::msleep(20);
    }
    ::kill(pid_t(writer.processId()), SIGKILL);
    writer.waitForFinished();

    QSet<qint64> seen;
    for (const QString& zip : zips) {
        SCOPED_TRACE(zip.toStdString());
        FakeHost nobody;
        RestoreRequest request;
        request.zipFname = zip;
        request.destinationDir = QFileInfo(zip).path();
        ASSERT_TRUE(RestoreBackup(nobody, request).unZipSuccessful);
        const Outcome o = inspect(QDir(request.destinationDir).filePath(u"meet.mdb"_s));
        EXPECT_TRUE(o.sound);
        EXPECT_TRUE(o.meet);
        EXPECT_GE(o.athletes, MeetAthletes);
        EXPECT_EQ((o.athletes - MeetAthletes) % 100, 0) << o.athletes;
        seen.insert(o.athletes);
    }
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()), MeetAthletes); // the writer was at work
}

// The process numbers of the children of process `pid` (as this computer numbers them).
QList<qint64> childrenOf(qint64 pid)
{
    QList<qint64> found;
    QFile list(u"/proc/%1/task/%1/children"_s.arg(pid));
    if (list.open(QIODevice::ReadOnly)) {
        for (const QByteArray& n : list.readAll().split(' '))
            if (n.trimmed().toLongLong() > 0)
                found.append(n.trimmed().toLongLong());
    }
    return found;
}

// The names a process numbered `pid` left in `folder`, as the program names its working files.
QString workingNames(const QString& folder, qint64 pid)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QString tag = u"-%1-"_s.arg(pid);
    names.removeIf([&tag](const QString& n) { return !n.contains(tag); });
    return names.join(u' ');
}

// Whether someone holds the lock of the hold file `live` (a working name's ".live").
bool held(const QString& live)
{
    const int fd = ::open(QFile::encodeName(live).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock byte {};
    byte.l_type = F_WRLCK;
    byte.l_whence = SEEK_SET;
    byte.l_start = 0;
    byte.l_len = 1;
    const bool locked = ::fcntl(fd, F_OFD_GETLK, &byte) == 0 && byte.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

// Whether every working name process `pid` has in `folder` is held: a name is made before its
// lock takes it and given up after, and a sweep rightly takes a name in either moment. What is
// added to a name (its hold file, a journal, an archive's scratch copy) is held by the name's own
// hold file.
bool allHeld(const QString& folder, qint64 pid)
{
    static const QRegularExpression stem(u"^.+\\.(tmp|creating|scratch)"_s);
    const QString names = workingNames(folder, pid);
    for (const QString& name : names.split(u' ', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = stem.match(name);
        if (!m.hasMatch() || !held(QDir(folder).filePath(m.captured(0) + u".live"_s)))
            return false;
    }
    return true;
}

// Whether every thread of process `pid` has stopped: a stop signal is only sent when kill()
// returns, and a thread running on another processor goes on for a moment.
bool stopped(qint64 pid)
{
    const QStringList tasks = QDir(u"/proc/%1/task"_s.arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (tasks.isEmpty())
        return false;
    for (const QString& task : tasks) {
        QFile stat(u"/proc/%1/task/%2/stat"_s.arg(pid).arg(task));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        // The state follows the command name, which is in parentheses and may hold any character.
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        if (close < 0 || close + 2 >= line.size() || (line.at(close + 2) != 'T' && line.at(close + 2) != 't'))
            return false;
    }
    return true;
}

// Another computer of the same machine id (a cloned disk image) backs up a meet of the folder both
// use while the program starts here: the start's sweep leaves the running backup's files alone, and
// takes them once that computer's program has been killed. That computer's process numbers mean
// nothing here; it is played by a child in a process-number space of its own, numbered where no
// process of this computer is.
TEST_F(CrashConsistencyTest, AStartLeavesTheBackupOfAnotherComputerWithTheSameMachineIdAlone)
{
    QProcess probe;
    probe.start(u"unshare"_s, {u"--pid"_s, u"--fork"_s, u"--mount-proc"_s, u"true"_s});
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        GTEST_SKIP() << "another computer is played in a process-number space of its own, which takes unshare(1) "
                        "and the right to make one";
    qint64 theirs = 4194000;
    while (::kill(pid_t(theirs), 0) == 0 || errno != ESRCH)
        --theirs;
    const QString dir = folder(0);
    prepare(u"backup"_s, dir);

    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"VELMORA_CRASH_ACTION"_s, u"keep-backing-up"_s);
    env.insert(u"VELMORA_CRASH_DIR"_s, dir);
    env.insert(u"VELMORA_CRASH_PROGRAM"_s, programDir());
    env.insert(u"VELMORA_CRASH_MEETS"_s, meetDir());
    other.setProcessEnvironment(env);
    other.start(u"unshare"_s, {u"--pid"_s, u"--fork"_s, u"--mount-proc"_s, u"--kill-child=SIGKILL"_s, u"sh"_s, u"-c"_s,
                               u"echo %1 > /proc/sys/kernel/ns_last_pid && \"$0\" \"$@\"; exit $?"_s.arg(theirs - 1),
                               QCoreApplication::applicationFilePath(), u"--gtest_filter=CrashChild.Act"_s});
    QByteArray out;
    while (!out.contains("GO\n") && other.waitForReadyRead(30000))
        out += other.readAllStandardOutput();
    ASSERT_TRUE(out.contains("GO\n")) << out.constData() << other.readAllStandardError().constData();
    // The backing-up program as this computer numbers it: the child of the shell in the space.
    qint64 backingUp = 0;
    for (const qint64 shell : childrenOf(other.processId()))
        for (const qint64 child : childrenOf(shell))
            backingUp = child;
    ASSERT_GT(backingUp, 0);
    // However the test ends, the other computer's program does not outlive it.
    const auto stop = qScopeGuard([&] {
        if (other.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(other.processId()), SIGKILL);
        ::kill(pid_t(backingUp), SIGCONT);
        other.waitForFinished(30000);
    });

    // Caught part way into a backup: its scratch folder made, its archive not yet in place, and
    // stopped at a moment when it holds every name it has made.
    const auto scratchMade = [&] {
        const QStringList names = workingNames(temporaryDir(), theirs).split(u' ', Qt::SkipEmptyParts);
        return std::any_of(names.begin(), names.end(), [&](const QString& n) {
            return n.endsWith(u".scratch"_s) && QFileInfo(QDir(temporaryDir()).filePath(n)).isDir();
        });
    };
    const auto catchBackup = [&] {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30000) {
            if (scratchMade()) {
                ::kill(pid_t(backingUp), SIGSTOP);
                QElapsedTimer stopping;
                stopping.start();
                while (!stopped(backingUp) && stopping.elapsed() < 10000)
                    QThread::usleep(200);
                if (stopped(backingUp) && scratchMade() && allHeld(temporaryDir(), theirs) && allHeld(dir, theirs))
                    return true;
                ::kill(pid_t(backingUp), SIGCONT);
            }
        }
        return false;
    };
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("backup caught " + std::to_string(round));
        ASSERT_TRUE(catchBackup());
        const QString temporary = workingNames(temporaryDir(), theirs);
        const QString beside = workingNames(dir, theirs);
        database::SweepLeftoversOfKilledRuns();
        EXPECT_EQ(workingNames(temporaryDir(), theirs).toStdString(), temporary.toStdString());
        EXPECT_EQ(workingNames(dir, theirs).toStdString(), beside.toStdString());
        ::kill(pid_t(backingUp), SIGCONT);
        // The backup goes on to a whole archive.
        const qsizetype done = out.count("BACKED UP\n") + 1;
        while (out.count("BACKED UP\n") < done && !out.contains("FAILED") && other.waitForReadyRead(30000))
            out += other.readAllStandardOutput();
        ASSERT_FALSE(out.contains("FAILED")) << out.constData();
    }
    QString error;
    EXPECT_TRUE(zip::testZip(QDir(dir).filePath(u"zorvmeet.zip"_s), &error)) << error.toStdString();

    // Killed part way: what it left goes with the next start.
    ASSERT_TRUE(catchBackup());
    EXPECT_NE(workingNames(temporaryDir(), theirs).toStdString(), "");
    ::kill(pid_t(other.processId()), SIGKILL);
    ::kill(pid_t(backingUp), SIGCONT);
    ASSERT_TRUE(other.waitForFinished(30000));
    for (int i = 0; i < 100 && ::kill(pid_t(backingUp), 0) == 0; ++i)
        QThread::msleep(20);
    database::SweepLeftoversOfKilledRuns();
    EXPECT_EQ(workingNames(temporaryDir(), theirs).toStdString(), "");
    EXPECT_EQ(workingNames(dir, theirs).toStdString(), "");
}

// The child: this test program started again with a filter for this test and the operation in
// its environment. Skipped in an ordinary run.
TEST(CrashChild, Act)
{
    const QString action = qEnvironmentVariable("VELMORA_CRASH_ACTION");
    const QString dir = qEnvironmentVariable("VELMORA_CRASH_DIR");
    if (action.isEmpty())
        GTEST_SKIP() << "runs only as the child of the crash-consistency test";
    const QString meet = QDir(dir).filePath(u"meet.mdb"_s);
    // Started as the program starts: its folders, and the sweep that notes where it writes.
    if (qEnvironmentVariableIsSet("VELMORA_CRASH_PROGRAM")) {
        files::overrideFolders(qEnvironmentVariable("VELMORA_CRASH_PROGRAM"), qEnvironmentVariable("VELMORA_CRASH_MEETS"));
        database::SweepLeftoversOfKilledRuns();
    }
    FakeHost host;
    ui::ScriptedPrompt prompt;
    database::MeetSession session(prompt);
    if (action == u"restore"_s) {
        host.dbPath = meet;
        host.openMeet();
    }
    if (action != u"keep-writing"_s) {
        std::printf("GO\n");
        std::fflush(stdout);
    }
    if (action == u"create"_s) {
        session.setMeetDatabasePath(meet);
        ASSERT_EQ(database::CreateMeetDatabase(session), 1);
    } else if (action == u"compact"_s) {
        db::Database::compact(meet);
    } else if (action == u"repair"_s) {
        db::Database::repair(meet);
    } else if (action == u"restore"_s) {
        RestoreRequest request;
        request.zipFname = QDir(dir).filePath(u"zorvmeet.zip"_s);
        request.replaceDb = true;
        request.destinationDir = dir;
        request.currentDbPath = meet;
        ASSERT_TRUE(RestoreBackup(host, request).unZipSuccessful);
    } else if (action == u"backup"_s) {
        QString error;
        ASSERT_TRUE(WriteBackupZip(meet, dir, nullptr, &error)) << error.toStdString();
    } else if (action == u"keep-backing-up"_s) {
        for (;;) {
            QString error;
            const bool written = WriteBackupZip(meet, dir, nullptr, &error);
            std::printf(written ? "BACKED UP\n" : "FAILED %s\n", error.toUtf8().constData());
            std::fflush(stdout);
        }
    } else if (action == u"keep-writing"_s) {
        db::Database d = db::Database::open(meet, db::OpenMode::Shared);
        for (int batch = 0;; ++batch) {
            db::Transaction t(d);
            for (int i = 1; i <= 100; ++i)
                d.execute(u"INSERT INTO Athlete (No, Last_name) VALUES (?, ?)"_s,
                          {MeetAthletes + batch * 100 + i, u"Late %1"_s.arg(i)});
            t.commit();
            if (batch == 0) {
                std::printf("GO\n");
                std::fflush(stdout);
            }
        }
    } else if (action == u"write"_s) {
        db::Database d = db::Database::open(meet, db::OpenMode::Shared);
        db::Transaction t(d);
        for (int i = 1; i <= LargeWrite; ++i)
            d.execute(u"INSERT INTO Athlete (No, Last_name) VALUES (?, ?)"_s, {MeetAthletes + i, u"Late %1"_s.arg(i)});
        t.commit();
    }
    std::printf("DONE\n");
    std::fflush(stdout);
}

} // namespace
} // namespace velmora::shell::test
