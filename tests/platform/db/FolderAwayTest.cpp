// A file whose folder is out of reach for a while, held alone (its journal kept open between
// writes) or shared: a write meanwhile is refused, said as a refused write, one refusal of the
// disk, nothing of it stored; once the folder is back the same write is taken, on the same open,
// and the file holds it when it is read again. Nothing beside the file is taken for another's
// journal.
#include "DbFixture.h"

#include "platform/errors/WriteRefusal.h"
#include "support/FileRights.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <memory>
#include <optional>

namespace velmora::db::test {
namespace {

// How the folder goes out of reach and comes back, and what the write meanwhile is told.
struct OutOfReach {
    const char* name;
    std::function<void(const QString& folder)> away;
    std::function<void(const QString& folder)> back;
    // What the refusal says, one refusal of the disk; none: said as the disk's rights are, which a
    // test run by the administrator does not see as such.
    std::function<QString(const QString& file)> said;
};

QString awayName(const QString& folder)
{
    return folder + QStringLiteral("-away");
}

const OutOfReach Ways[] = {
    {"the folder renamed away (a share that drops)",
     [](const QString& folder) { ASSERT_TRUE(QDir().rename(folder, awayName(folder))); },
     [](const QString& folder) { ASSERT_TRUE(QDir().rename(awayName(folder), folder)); },
     [](const QString& file) { return errors::unreachableFolderText(QFileInfo(file).absolutePath()); }},
    // The journal kept open between writes taken away too, so that the write must make one anew.
    {"the folder closed to this user, the journal gone",
     [](const QString& folder) {
         QFile::remove(QDir(folder).filePath(QStringLiteral("meet.mdb-journal")));
         ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
     },
     [](const QString& folder) {
         ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
     },
     {}},
};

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
    for (const OutOfReach& way : Ways) {
        for (const Mode& mode : Modes) {
            SCOPED_TRACE(std::string(way.name) + ", " + mode.name);
            QFile::remove(dbPath());
            Database::create(dbPath()).createTable(athleteTable());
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
                }
                way.back(meetDir());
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
// at its name: it is not while its folder is away or the file was moved or replaced, and is told
// so in the words a write meets then, one refusal of the disk; it is again once the folder is back.
// (A file held alone keeps its journal open between writes: renamed in a folder still there, it
// takes them under its new name.)
TEST_F(FolderAwayTest, AnOpenTellsWhetherItsFileIsStillAtItsNameInTheWordsAWriteMeets)
{
    const QString moved = QStringLiteral(" has been renamed, moved or replaced since it was opened: nothing was written to it.");
    struct Away {
        const char* name;
        std::function<void(const QString& folder, const QString& file)> away;
        std::function<void(const QString& folder, const QString& file)> back;
        std::function<QString(const QString& file)> said;
        bool aloneWriteMeetsIt = false;
    };
    const Away cases[] = {
        {"the folder renamed away",
         [](const QString& folder, const QString&) { ASSERT_TRUE(QDir().rename(folder, awayName(folder))); },
         [](const QString& folder, const QString&) { ASSERT_TRUE(QDir().rename(awayName(folder), folder)); },
         [](const QString& file) { return errors::unreachableFolderText(QFileInfo(file).absolutePath()); }, true},
        {"the file renamed in its folder",
         [](const QString&, const QString& file) { ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".old"))); },
         [](const QString&, const QString& file) { ASSERT_TRUE(QFile::rename(file + QStringLiteral(".old"), file)); },
         [&moved](const QString& file) { return QDir::toNativeSeparators(file) + moved; }},
        {"the file replaced by a copy",
         [](const QString&, const QString& file) {
             ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".old")));
             ASSERT_TRUE(QFile::copy(file + QStringLiteral(".old"), file));
         },
         [](const QString&, const QString& file) {
             ASSERT_TRUE(QFile::remove(file));
             ASSERT_TRUE(QFile::rename(file + QStringLiteral(".old"), file));
         },
         [&moved](const QString& file) { return QDir::toNativeSeparators(file) + moved; }},
    };
    QFile::remove(dbPath());
    Database::create(dbPath()).createTable(athleteTable());
    for (const Away& c : cases) {
        for (const Mode& mode : Modes) {
            SCOPED_TRACE(std::string(c.name) + ", " + mode.name);
            Database db = openJudged(mode.mode);
            addFive(db, QStringLiteral("Before"));
            EXPECT_FALSE(db.awayFromItsName()) << "at its name";
            const quint64 refusalsBefore = diskRefusalCount();
            c.away(meetDir(), dbPath());
            const std::optional<Error> away = db.awayFromItsName();
            ASSERT_TRUE(away);
            EXPECT_EQ(away->number(), err::DiskIO);
            EXPECT_EQ(away->description(), c.said(dbPath()));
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
            EXPECT_FALSE(db.awayFromItsName()) << "at its name again";
            db.close();
            EXPECT_FALSE(db.awayFromItsName()) << "nothing open";
        }
    }
    EXPECT_TRUE(told.isEmpty()) << told.join(u'|').toStdString();
}

} // namespace
} // namespace velmora::db::test
