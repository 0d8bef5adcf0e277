// A file whose folder is out of reach for a while, held alone (its journal kept open between
// writes) or shared: a write meanwhile is refused, said as a refused write, one refusal of the
// disk, nothing of it stored; once the folder is back the same write is taken, on the same open,
// and the file holds it when it is read again. Nothing beside the file is taken for another's
// journal. The folder goes away each way it does on a computer (renamed, another mounted over it,
// the disk it is on lazily unmounted, closed to this user), and is said as it went.
#include "DbFixture.h"

#include "platform/errors/WriteRefusal.h"
#include "support/FileRights.h"
#include "support/FolderAway.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

namespace velmora::db::test {
namespace {

using velmora::test::FolderAwayWay;
namespace folderaway = velmora::test::folderaway;

// How the folder goes out of reach and comes back, and what the write meanwhile is told.
struct OutOfReach {
    std::string name;
    // Before the file is opened: why this computer cannot take the folder away so, or empty.
    std::function<QString(const QString& folder)> ready;
    std::function<void(const QString& folder)> away;
    std::function<void(const QString& folder)> back;
    // After the file is closed: the folder as it was.
    std::function<void(const QString& folder)> undo;
    // What the refusal says, one refusal of the disk; none: said as the disk's rights are, which a
    // test run by the administrator does not see as such.
    std::function<QString(const QString& file)> said;
};

// Every way the meet's folder goes away, and the folder closed to writes (the journal taken away
// too, so that the write must make one anew).
std::vector<OutOfReach> ways()
{
    std::vector<OutOfReach> all;
    for (const FolderAwayWay& way : velmora::test::FolderAwayWays)
        all.push_back({std::string("the folder ") + way.name,
                       [way = way.way](const QString& folder) { return folderaway::ready(way, folder); },
                       [way = way.way](const QString& folder) { ASSERT_TRUE(folderaway::away(way, folder)); },
                       [way = way.way](const QString& folder) { ASSERT_TRUE(folderaway::back(way, folder)); },
                       [way = way.way](const QString& folder) { folderaway::undo(way, folder); },
                       [way = way.way](const QString& file) {
                           return folderaway::said(way, QFileInfo(file).absolutePath());
                       }});
    all.push_back({"the folder closed to this user's writes, the journal gone",
                   [](const QString&) { return QString(); },
                   [](const QString& folder) {
                       QFile::remove(QDir(folder).filePath(QStringLiteral("meet.mdb-journal")));
                       ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
                   },
                   [](const QString& folder) {
                       ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                     | QFileDevice::ExeOwner));
                   },
                   [](const QString&) {}, {}});
    return all;
}

struct Mode {
    const char* name;
    OpenMode mode;
};
const Mode Modes[] = {{"held alone", OpenMode::Exclusive}, {"shared", OpenMode::Shared}};

class FolderAwayTest : public DbTest {
protected:
    Database openJudged(OpenMode mode)
    {
        Database db = Database::open(dbPath(), mode, QString(), {}, {}, [](const QString&) { return QString(); }, {},
                                     [this](const QString& text) { told << text; });
        db.setNoticeHandler([this](const QString& text) { told << text; });
        return db;
    }

    // Five athletes in one transaction.
    static void addFive(Database& db, const QString& name)
    {
        Transaction transaction(db);
        for (int i = 0; i < 5; ++i)
            addAthlete(db, name, QStringLiteral("Pat"));
        transaction.commit();
    }

    QStringList told;
};

TEST_F(FolderAwayTest, AWriteWhileTheFolderIsAwayIsRefusedAndTheSameWriteIsTakenOnceItIsBack)
{
    for (const OutOfReach& way : ways()) {
        for (const Mode& mode : Modes) {
            SCOPED_TRACE(way.name + ", " + mode.name);
            QFile::remove(dbPath());
            Database::create(dbPath()).createTable(athleteTable());
            if (const QString why = way.ready(meetDir()); !why.isEmpty()) {
                std::cout << way.name << " left out: " << why.toStdString() << std::endl;
                continue;
            }
            {
                Database db = openJudged(mode.mode);
                // Two writes first: the one held alone keeps its journal open from the first on.
                addFive(db, QStringLiteral("Before"));
                addFive(db, QStringLiteral("Before"));
                std::optional<Error> refused;
                const quint64 refusalsBefore = diskRefusalCount();
                {
                    const velmora::test::WithoutFileRights asAUser;
                    way.away(meetDir());
                    try {
                        addFive(db, QStringLiteral("Meanwhile"));
                    } catch (const Error& e) {
                        refused = e;
                    }
                    way.back(meetDir());
                }
                ASSERT_TRUE(refused) << "the write is refused";
                if (way.said) {
                    EXPECT_EQ(refused->number(), err::DiskIO);
                    EXPECT_EQ(refused->description(), way.said(dbPath()));
                    EXPECT_TRUE(errors::saysRefusedWrite(refused->description()));
                    EXPECT_EQ(diskRefusalCount(), refusalsBefore + 1) << "one refusal of the disk";
                }
                EXPECT_EQ(count(db, QStringLiteral("Athlete")), 10) << "nothing of it stored";
                // Once it is back, the next write is taken, and the one after it.
                EXPECT_NO_THROW(addFive(db, QStringLiteral("Back")));
                EXPECT_NO_THROW(addAthlete(db, QStringLiteral("Again"), QStringLiteral("Pat")));
            }
            way.undo(meetDir());
            Database read = Database::open(dbPath(), OpenMode::ReadOnly);
            EXPECT_EQ(read.selectFirst(QStringLiteral("SELECT * FROM pragma_integrity_check"))->value(0).toString(),
                      QStringLiteral("ok"));
            EXPECT_EQ(read.selectFirst(QStringLiteral("SELECT group_concat(Last_name || ' ' || n, ', ') FROM (SELECT "
                                                      "Last_name, count(*) AS n, min(Ath_no) AS a FROM Athlete GROUP BY "
                                                      "Last_name ORDER BY a)"))
                          ->value(0)
                          .toString(),
                      QStringLiteral("Before 10, Back 5, Again 1"));
            EXPECT_TRUE(told.isEmpty()) << told.join(u'|').toStdString();
            EXPECT_EQ(QDir(meetDir()).entryList({QStringLiteral("*.kept*"), QStringLiteral("*.found*")}), QStringList());
        }
    }
}

// Before letting go of a file to copy it or open it again, an open asks whether the file is still
// at its name: it is not while its folder is away (each way it goes) or the file was moved or
// replaced, and is told so in the words a write meets then, one refusal of the disk; it is again
// once the folder is back. (A file held alone keeps its journal open between writes: renamed in a
// folder still there, it takes them under its new name.)
TEST_F(FolderAwayTest, AnOpenTellsWhetherItsFileIsStillAtItsNameInTheWordsAWriteMeets)
{
    struct Away {
        std::string name;
        std::function<QString(const QString& folder)> ready;
        std::function<void(const QString& folder, const QString& file)> away;
        std::function<void(const QString& folder, const QString& file)> back;
        std::function<void(const QString& folder)> undo;
        std::function<QString(const QString& file)> said;
        bool aloneWriteMeetsIt = false;
    };
    std::vector<Away> cases;
    for (const OutOfReach& way : ways())
        if (way.said)
            cases.push_back({way.name, way.ready, [away = way.away](const QString& folder, const QString&) { away(folder); },
                             [back = way.back](const QString& folder, const QString&) { back(folder); }, way.undo,
                             way.said, true});
    const auto none = [](const QString&) { return QString(); };
    const auto nothing = [](const QString&) {};
    cases.push_back({"the file renamed in its folder", none,
                     [](const QString&, const QString& file) { ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".old"))); },
                     [](const QString&, const QString& file) { ASSERT_TRUE(QFile::rename(file + QStringLiteral(".old"), file)); },
                     nothing, [](const QString& file) { return errors::movedFileText(file); }});
    cases.push_back({"the file replaced by a copy", none,
                     [](const QString&, const QString& file) {
                         ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".old")));
                         ASSERT_TRUE(QFile::copy(file + QStringLiteral(".old"), file));
                     },
                     [](const QString&, const QString& file) {
                         ASSERT_TRUE(QFile::remove(file));
                         ASSERT_TRUE(QFile::rename(file + QStringLiteral(".old"), file));
                     },
                     nothing, [](const QString& file) { return errors::movedFileText(file); }});
    QFile::remove(dbPath());
    Database::create(dbPath()).createTable(athleteTable());
    for (const Away& c : cases) {
        for (const Mode& mode : Modes) {
            SCOPED_TRACE(c.name + ", " + mode.name);
            if (const QString why = c.ready(meetDir()); !why.isEmpty()) {
                std::cout << c.name << " left out: " << why.toStdString() << std::endl;
                continue;
            }
            Database db = openJudged(mode.mode);
            addFive(db, QStringLiteral("Before"));
            EXPECT_FALSE(db.awayFromItsName()) << "at its name";
            const quint64 refusalsBefore = diskRefusalCount();
            {
                const velmora::test::WithoutFileRights asAUser;
                c.away(meetDir(), dbPath());
                const std::optional<Error> away = db.awayFromItsName();
                ASSERT_TRUE(away);
                EXPECT_EQ(away->number(), err::DiskIO);
                EXPECT_EQ(away->description(), c.said(dbPath()));
                EXPECT_TRUE(errors::saysRefusedWrite(away->description()));
                EXPECT_EQ(diskRefusalCount(), refusalsBefore + 1) << "one refusal of the disk";
                // A write meanwhile is told the same.
                if (mode.mode == OpenMode::Shared || c.aloneWriteMeetsIt) {
                    try {
                        addFive(db, QStringLiteral("Meanwhile"));
                        ADD_FAILURE() << "the write is refused";
                    } catch (const Error& e) {
                        EXPECT_EQ(e.description(), away->description());
                    }
                }
                c.back(meetDir(), dbPath());
            }
            EXPECT_FALSE(db.awayFromItsName()) << "at its name again";
            EXPECT_NO_THROW(addFive(db, QStringLiteral("Back")));
            db.close();
            EXPECT_FALSE(db.awayFromItsName()) << "nothing open";
            c.undo(meetDir());
        }
    }
    EXPECT_TRUE(told.isEmpty()) << told.join(u'|').toStdString();
}

} // namespace
} // namespace velmora::db::test
