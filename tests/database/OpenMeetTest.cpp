#include "SessionFixtures.h"

#include "database/session/MeetConnection.h"
#include "database/session/NetworkUsers.h"
#include "database/session/OpenMeet.h"
#include "platform/db/FileSteps.h"
#include "platform/ui/ScriptedPrompt.h"
#include "support/DamagedPages.h"
#include "support/LeftJournals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

using namespace velmora;
using namespace velmora::database;

namespace {

const QString Prefix = QStringLiteral("VELMORA - ");

class OpenMeetTest : public test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        createSideDatabases();
        if (HasFatalFailure())
            return;
        path = createMeet();
    }

    // Opens the meet's file as the main window does, shared or alone, with nothing said before.
    void openAs(bool shared)
    {
        prompt().clear();
        session().setMeetDatabasePath(path);
        session().setMultiUserMode(shared);
        OpenMeetDatabase(Prefix, session());
    }

    // `index` with two of its entries swapped on the sound file: each open, alone and shared, names
    // the damage before anything is written and leaves the file as it was; `unchanged` checks what
    // else must still be there.
    void expectSwappedEntriesNamedAsDamage(const QByteArray& sound, const char* index,
                                           const std::function<void()>& unchanged = {})
    {
        SCOPED_TRACE(index);
        ASSERT_TRUE(test::writeBytes(path, sound));
        const qint64 row = test::putTwoIndexEntriesOutOfOrder(path, QString::fromLatin1(index));
        ASSERT_GT(row, 0);
        const QByteArray damaged = test::fileBytes(path);
        for (const bool shared : {false, true}) {
            SCOPED_TRACE(shared ? "shared" : "single user");
            openAs(shared);
            EXPECT_EQ(prompt().texts(),
                      QStringList{QStringLiteral("Problem opening database: Error #: 3343: The database '%1' is damaged "
                                                 "(%2: the entry of row %3 out of order).\r\rDatabase may be damaged, "
                                                 "usually from a recent crash.\rClick File / Repair Database to repair "
                                                 "this database which is named: meet.mdb")
                                      .arg(path, QString::fromLatin1(index))
                                      .arg(row)});
            EXPECT_FALSE(session().MeetDatabase().isOpen());
            CloseMeetDatabase(session());
            EXPECT_TRUE(test::fileBytes(path) == damaged) << "the file is as it was";
            if (unchanged)
                unchanged();
        }
    }

    QString path;
};

TEST_F(OpenMeetTest, SingleUserOpenHoldsTheFileAloneAndCloseLeavesItUnchanged)
{
    OpenMeetDatabase(Prefix, session());

    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(session().MainTitle(), Prefix + QLatin1Char('\'') + path + QLatin1Char('\''));
    ASSERT_TRUE(session().MeetDatabase().isOpen());
    EXPECT_EQ(session().MeetDatabase().mode(), db::OpenMode::Exclusive);
    EXPECT_TRUE(session().PasswordInUse().isEmpty());
    EXPECT_FALSE(session().SecondPasswordInUse());
    EXPECT_EQ(session().MeetSettings().MeetKindLetter, QStringLiteral("T"));
    EXPECT_EQ(session().MeetDatabaseName(), QStringLiteral("meet"));
    EXPECT_TRUE(session().ReportDatabase().isOpen());
    EXPECT_TRUE(session().SystemDatabase().isOpen());
    EXPECT_TRUE(session().TranslationDatabase().isOpen());
    ASSERT_TRUE(session().MainLanguageLabels().has_value());
    EXPECT_EQ(session().MainLanguageLabels()->text(QStringLiteral("l_boys")), QStringLiteral("Boys"));

    // Nobody else gets in while a single user has the meet.
    try {
        db::Database::open(path, db::OpenMode::Shared);
        ADD_FAILURE() << "a shared open succeeded";
    } catch (const db::Error& error) {
        EXPECT_EQ(error.number(), db::err::OpenedExclusivelyElsewhere);
    }

    EXPECT_TRUE(CloseMeetDatabase(session()));
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(session().MeetDatabase().isOpen());
    EXPECT_FALSE(session().ReportDatabase().isOpen());
    EXPECT_FALSE(session().SystemDatabase().isOpen());
    EXPECT_FALSE(session().TranslationDatabase().isOpen());
    EXPECT_FALSE(session().DefaultWorkspace().isOpen());
    EXPECT_EQ(session().MeetDatabasePath(), path); // the names stay for the caller
    EXPECT_FALSE(test::hasPassword(path));
}

// A merge killed while it wrote its safety copy leaves a hidden copy of the whole meet beside it:
// the next open of the meet takes it away; what a running program writes stays.
TEST_F(OpenMeetTest, TheOpenSweepsWhatAKilledRunLeftBesideTheMeet)
{
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForFinished());
    const db::TemporaryName held(QFileInfo(path).dir().filePath(QStringLiteral("Merge-1-meet.mdb")), "tmp");
    const QString ours = held.path();
    QString killed = ours;
    killed.replace(QRegularExpression(QStringLiteral("-\\d+-([0-9a-f]{8})\\.tmp$")),
                   QStringLiteral("-%1-\\1.tmp").arg(ended.processId() ? ended.processId() : 4194999));
    ASSERT_NE(killed, ours);
    for (const QString& file : {ours, killed}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'm'));
    }
    OpenMeetDatabase(Prefix, session());
    ASSERT_TRUE(session().MeetDatabase().isOpen()) << prompt().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_TRUE(QFileInfo::exists(ours));
}

TEST_F(OpenMeetTest, CloseRunsEveryStepAndShowsTheFailedStepsOnceAfterwards)
{
    OpenMeetDatabase(Prefix, session());
    ASSERT_TRUE(session().MeetDatabase().isOpen()) << prompt().texts().join(QLatin1Char('|')).toStdString();
    // The first and the fifth step find their database already closed.
    session().ReportDatabase().close();
    session().SystemDatabase().close();
    // Notes, with each message shown, whether the meet file was still open.
    prompt().clear();
    QList<bool> meetOpen;
    prompt().onMessage = [&](const QString&) { meetOpen << session().MeetDatabase().isOpen(); };

    const bool closed = CloseMeetDatabase(session());
    prompt().onMessage = nullptr;

    EXPECT_TRUE(closed);
    const QString failed = QStringLiteral("Error: Object invalid or no longer set.");
    EXPECT_EQ(prompt().texts(), (QStringList{failed, failed}));
    for (const ui::ScriptedPrompt::Shown& shown : prompt().shown())
        EXPECT_EQ(shown.icon, ui::Icon::Error);
    // Shown only once the meet file, a later step, was closed.
    EXPECT_EQ(meetOpen, (QList<bool>{false, false}));
    EXPECT_FALSE(session().TranslationDatabase().isOpen());
    EXPECT_FALSE(test::hasPassword(path));
}

TEST_F(OpenMeetTest, MultiUserFileCarriesTheMainPasswordUntilTheLastComputerCloses)
{
    session().setMultiUserMode(true);
    OpenMeetDatabase(Prefix, session());
    ASSERT_TRUE(session().MeetDatabase().isOpen()) << prompt().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(session().MeetDatabase().mode(), db::OpenMode::Shared);
    EXPECT_TRUE(session().PasswordInUse().isEmpty()); // the first computer set it, it did not try it

    // A second computer finds the password on the file and opens it shared with it.
    other().setMultiUserMode(true);
    other().setMeetDatabaseFile(path);
    ASSERT_TRUE(OpenMeetDatabaseFile(false, other()));
    EXPECT_EQ(other().PasswordInUse(), QString::fromLatin1(MainPassword));
    EXPECT_FALSE(other().SecondPasswordInUse());

    // The first one leaves while the second still works: the password stays.
    EXPECT_TRUE(CloseMeetDatabase(session()));
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(QLatin1Char('|')).toStdString();
    try {
        db::Database::open(path, db::OpenMode::Shared);
        ADD_FAILURE() << "opened without the password";
    } catch (const db::Error& error) {
        EXPECT_EQ(error.number(), db::err::NotValidPassword);
    }

    // The last one to close takes it off.
    EXPECT_TRUE(CloseMeetDatabaseFile(other()));
    EXPECT_FALSE(test::hasPassword(path));
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_F(OpenMeetTest, AComputerJoiningAMeetIndexedByAnotherTextOrderIsToldSearchesMayMissEntries)
{
    session().setMultiUserMode(true);
    OpenMeetDatabase(Prefix, session());
    ASSERT_TRUE(session().MeetDatabase().isOpen()) << prompt().texts().join(QLatin1Char('|')).toStdString();
    other().setMultiUserMode(true);
    other().setMeetDatabaseFile(path);
    ASSERT_TRUE(OpenMeetDatabaseFile(false, other()));
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(CloseMeetDatabaseFile(other()));

    // As if the first computer ran another Qt version.
    sqlite3* raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(raw, 2000);
    ASSERT_EQ(sqlite3_exec(raw, "UPDATE __vl_meta SET value = '0; Qt 5.0.0' WHERE key = 'textorder'", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    ASSERT_TRUE(OpenMeetDatabaseFile(false, other()));
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().lastText().startsWith(path + QStringLiteral(" was indexed by another version")));
    EXPECT_TRUE(CloseMeetDatabaseFile(other()));
    EXPECT_TRUE(CloseMeetDatabase(session()));
}

TEST_F(OpenMeetTest, TwoComputersClosingTogetherLeaveTheFileWithoutAPasswordAndSayNothing)
{
    session().setMultiUserMode(true);
    OpenMeetDatabase(Prefix, session());
    ASSERT_TRUE(session().MeetDatabase().isOpen()) << prompt().texts().join(QLatin1Char('|')).toStdString();
    other().setMultiUserMode(true);
    other().setMeetDatabaseFile(path);
    ASSERT_TRUE(OpenMeetDatabaseFile(false, other()));

    // The second computer has let go of the file when the first takes it alone and removes the
    // password; the second then finds it without one.
    other().MeetDatabase().close();
    EXPECT_TRUE(CloseMeetDatabaseFile(session()));
    EXPECT_FALSE(test::hasPassword(path));
    EXPECT_TRUE(CloseMeetDatabaseFile(other()));

    EXPECT_FALSE(test::hasPassword(path));
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(OpenMeetTest, SecondPasswordIsFoundAndKeptInBothModes)
{
    {
        db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
        file.setPassword(QString(), QString::fromLatin1(SecondPassword));
    }
    for (const bool multiUser : {false, true}) {
        SCOPED_TRACE(multiUser ? "multi-user" : "single-user");
        session().setMultiUserMode(multiUser);
        session().setMeetDatabaseFile(path);
        OpenMeetDatabase(Prefix, session());
        ASSERT_TRUE(session().MeetDatabase().isOpen()) << prompt().texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(session().SecondPasswordInUse());
        EXPECT_EQ(session().PasswordInUse(), QString::fromLatin1(SecondPassword));
        EXPECT_TRUE(CloseMeetDatabase(session()));
        EXPECT_TRUE(test::hasPassword(path));
        db::Database::open(path, db::OpenMode::Exclusive, QString::fromLatin1(SecondPassword)).close();
    }
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(OpenMeetTest, SingleUserOpenOfAFileInUseSaysItCannotBeOpenedExclusively)
{
    db::Database elsewhere = db::Database::open(path, db::OpenMode::Shared);
    OpenMeetDatabase(Prefix, session());

    EXPECT_EQ(prompt().texts(),
              QStringList{path + QStringLiteral(" Database cannot be opened exclusively because it is already opened by "
                                                "another user.")});
    EXPECT_FALSE(session().MeetDatabase().isOpen());
    EXPECT_EQ(session().MainTitle(), Prefix + QStringLiteral("'No Database Open'"));
    EXPECT_TRUE(session().MeetDatabasePath().isEmpty());
    EXPECT_TRUE(session().MeetDatabaseFolder().isEmpty());
    EXPECT_TRUE(session().MeetDatabaseName().isEmpty());
    EXPECT_TRUE(session().SystemDatabase().isOpen()); // the side databases stay open
}

// Another copy of the program holds the program folder's report database: the open says that,
// not that the meet is in use.
TEST_F(OpenMeetTest, ReportDatabaseHeldByAnotherCopyIsSaidAsTheProgramFolderInUse)
{
    db::Database otherCopy = db::Database::open(reportDatabaseFile(), db::OpenMode::Exclusive);
    OpenMeetDatabase(Prefix, session());
    EXPECT_EQ(prompt().texts(), QStringList{programFolderInUseMessage()});
    EXPECT_FALSE(prompt().lastText().contains(path));
    EXPECT_FALSE(session().MeetDatabase().isOpen());
    EXPECT_EQ(session().MainTitle(), Prefix + QStringLiteral("'No Database Open'"));
}

TEST_F(OpenMeetTest, OpenOfAFileHeldExclusivelyElsewhereTriesThePasswordsAndReportsTheCode)
{
    db::Database elsewhere = db::Database::open(path, db::OpenMode::Exclusive);
    for (const bool multiUser : {false, true}) {
        SCOPED_TRACE(multiUser ? "multi-user" : "single-user");
        prompt().clear();
        session().setMultiUserMode(multiUser);
        session().setMeetDatabaseFile(path);
        OpenMeetDatabase(Prefix, session());
        ASSERT_EQ(prompt().texts().size(), 1) << prompt().texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Problem opening database: Error #: 3356: ")));
        EXPECT_FALSE(prompt().lastText().contains(QStringLiteral("Repair")));
        EXPECT_FALSE(session().MeetDatabase().isOpen());
        EXPECT_EQ(session().MainTitle(), Prefix + QStringLiteral("'No Database Open'"));
        EXPECT_TRUE(CloseMeetDatabase(session()));
    }
    elsewhere.close();
    EXPECT_FALSE(test::hasPassword(path));
}

TEST_F(OpenMeetTest, DamagedFileGetsTheRepairAdvice)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(4096, 'x'));
    file.close();

    OpenMeetDatabase(Prefix, session());
    ASSERT_EQ(prompt().texts().size(), 1);
    const QString text = prompt().lastText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Problem opening database: Error #: 3343: "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\rDatabase may be damaged, usually from a recent crash.\rClick File / "
                                             "Repair Database to repair this database which is named: meet.mdb")))
        << text.toStdString();
    EXPECT_TRUE(session().MeetDatabasePath().isEmpty());
    EXPECT_EQ(session().MainTitle(), Prefix + QStringLiteral("'No Database Open'"));
}

// A damaged page of Athlete's table or of one of its indexes, a page no read of the open itself
// meets: the open finds it, in both modes, names it and sends the user to Repair instead of
// letting work go on until a search or a list meets it, and the file is as it was.
TEST_F(OpenMeetTest, ADamagedPageOfTheAthletesOrTheirIndexesIsFoundByTheOpenAndGetsTheRepairAdvice)
{
    {
        db::Database d = db::Database::open(path, db::OpenMode::Exclusive);
        db::Transaction t(d);
        for (int i = 1; i <= 2000; ++i)
            d.execute(QStringLiteral("INSERT INTO Athlete (Last_name, First_name, Team_no) VALUES (?, 'Pat', 1)"),
                      {QStringLiteral("Runner %1").arg(i)});
        t.commit();
    }
    const auto pageOf = [this](const char* sql) {
        db::Database d = db::Database::open(path, db::OpenMode::ReadOnly);
        return d.selectFirst(QString::fromLatin1(sql))->value(0).toLongLong();
    };
    const qint64 pageSize = pageOf("SELECT page_size FROM pragma_page_size()");
    // Garbage over part of a page.
    const auto overwrite = [this, pageSize](qint64 page, qint64 offset, int size) {
        return [=, this] {
            ASSERT_GT(page, 1);
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.seek((page - 1) * pageSize + offset));
            f.write(QByteArray(std::min<qint64>(size, pageSize - offset), '\x5a'));
        };
    };
    const struct {
        const char* what;
        std::function<void()> damage;
        const char* named; // in the message, "" for anything
    } damages[] = {
        {"a leaf of the index by last name, wholly",
         overwrite(pageOf("SELECT max(pageno) FROM dbstat WHERE name = 'Athlete.athlastname' AND pagetype = 'leaf'"),
                   0, 4096),
         ""},
        {"the cell pointers of the root of the index by last name",
         overwrite(pageOf("SELECT rootpage FROM sqlite_master WHERE name = 'Athlete.athlastname'"), 8, 64), ""},
        {"the cell pointers of a leaf of the index by team",
         overwrite(pageOf("SELECT max(pageno) FROM dbstat WHERE name = 'Athlete.athteam' AND pagetype = 'leaf'"), 8, 32),
         ""},
        {"the first leaf of the athletes' table",
         overwrite(pageOf("SELECT min(pageno) FROM dbstat WHERE name = 'Athlete' AND pagetype = 'leaf'"), 0, 16), ""},
        {"the cell pointers of the last leaf of the athletes' table",
         overwrite(pageOf("SELECT max(pageno) FROM dbstat WHERE name = 'Athlete' AND pagetype = 'leaf'"), 8, 32), ""},
        {"two rows out of order on a leaf of the athletes' table, each still readable",
         [this] { ASSERT_GT(test::putTwoRowsOutOfOrder(path, QStringLiteral("Athlete")), 0); }, "(Athlete: rowid "},
    };
    const QByteArray sound = test::fileBytes(path);
    for (const auto& damage : damages) {
        // Also with the main password on it, as a computer that stopped while sharing it leaves it.
        for (const bool passwordLeft : {false, true}) {
            SCOPED_TRACE(std::string(damage.what) + (passwordLeft ? ", the main password left on it" : ""));
            ASSERT_TRUE(test::writeBytes(path, sound));
            ASSERT_NO_FATAL_FAILURE(damage.damage());
            if (passwordLeft)
                db::Database::open(path, db::OpenMode::Exclusive).setPassword(QString(), QString::fromLatin1(MainPassword));
            const QByteArray damaged = test::fileBytes(path);
            for (const bool shared : {false, true}) {
                SCOPED_TRACE(shared ? "shared" : "single user");
                openAs(shared);
                EXPECT_EQ(prompt().texts().size(), 1) << prompt().texts().join(QLatin1Char('|')).toStdString();
                const QString text = prompt().lastText();
                EXPECT_TRUE(text.startsWith(QStringLiteral("Problem opening database: Error #: 3343: The database '")
                                            + path + QStringLiteral("' is damaged (")))
                    << text.toStdString();
                EXPECT_TRUE(text.endsWith(QStringLiteral("Click File / Repair Database to repair this database which "
                                                         "is named: meet.mdb")))
                    << text.toStdString();
                EXPECT_TRUE(text.contains(QLatin1String(damage.named))) << text.toStdString();
                EXPECT_FALSE(session().MeetDatabase().isOpen());
                EXPECT_EQ(session().MainTitle(), Prefix + QStringLiteral("'No Database Open'"));
                CloseMeetDatabase(session());
                EXPECT_TRUE(test::fileBytes(path) == damaged) << "the file is as it was";
            }
        }
    }
    // The sound file opens without a word.
    ASSERT_TRUE(test::writeBytes(path, sound));
    openAs(false);
    EXPECT_TRUE(session().MeetDatabase().isOpen());
    EXPECT_EQ(prompt().texts(), QStringList());
}

// Two entries out of order on a page of an index of the athletes or of the teams (among them those
// through which the open's clean-up looks for the athlete of each entry and the team of each
// relay): a search through it misses one of them, every row still reading. The open names the
// index as damage, in both modes, before anything is written or deleted: every entry and relay
// stays, the file as it was.
TEST_F(OpenMeetTest, AnIndexOfTheAthletesOrTheTeamsWithEntriesOutOfOrderIsNamedAndNothingIsDeleted)
{
    {
        db::Database d = db::Database::open(path, db::OpenMode::Exclusive);
        db::Transaction t(d);
        const auto add = [&d](const QString& table, const QVariantMap& values) {
            db::NewRow row = d.addNew(table);
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                row.set(it.key(), it.value());
            const qint64 counter = row.counter();
            row.update();
            return counter;
        };
        QList<qint64> teams;
        for (int i = 0; i < 4; ++i)
            teams << add(QStringLiteral("Team"), {{QStringLiteral("Team_name"), QStringLiteral("Team %1").arg(i)},
                                                  {QStringLiteral("Team_abbr"), QStringLiteral("T%1").arg(i)}});
        QList<qint64> events;
        for (int e = 1; e <= 3; ++e)
            events << add(QStringLiteral("Event"), {{QStringLiteral("Event_no"), e}, {QStringLiteral("Ind_rel"), QStringLiteral("I")},
                                                    {QStringLiteral("Event_stroke"), QStringLiteral("A")}});
        const qint64 relayEvent = add(QStringLiteral("Event"), {{QStringLiteral("Event_no"), 4},
                                                                 {QStringLiteral("Ind_rel"), QStringLiteral("R")},
                                                                 {QStringLiteral("Event_stroke"), QStringLiteral("A")}});
        for (int a = 0; a < 16; ++a) {
            const qint64 athlete = add(QStringLiteral("Athlete"), {{QStringLiteral("Last_name"), QStringLiteral("Runner %1").arg(a)},
                                                                   {QStringLiteral("First_name"), QStringLiteral("Pat")},
                                                                   {QStringLiteral("Team_no"), teams[a % 4]}});
            for (const qint64 event : events)
                add(QStringLiteral("Entry"), {{QStringLiteral("Event_ptr"), event}, {QStringLiteral("Ath_no"), athlete},
                                              {QStringLiteral("Fin_Time"), 11.0 + a / 10.0}});
        }
        for (const qint64 team : teams)
            for (const char* letter : {"A", "B"})
                add(QStringLiteral("Relay"), {{QStringLiteral("Event_ptr"), relayEvent}, {QStringLiteral("Team_no"), team},
                                              {QStringLiteral("Team_ltr"), QString::fromLatin1(letter)}});
        t.commit();
    }
    const auto rowsOf = [this](const char* table) {
        db::Database d = db::Database::open(path, db::OpenMode::ReadOnly);
        return d.selectFirst(QStringLiteral("SELECT count(*) FROM %1 NOT INDEXED").arg(QLatin1String(table)))->value(0).toInt();
    };
    ASSERT_EQ(rowsOf("Entry"), 48);
    ASSERT_EQ(rowsOf("Relay"), 8);
    const QByteArray sound = test::fileBytes(path);
    for (const char* index : {"Athlete!athno", "Athlete.athteam", "Athlete.athlastname", "Athlete.athcompno",
                              "Athlete.athsexcompno", "Team!tmteamno", "Team.teamabbr"})
        expectSwappedEntriesNamedAsDamage(sound, index, [&] {
            EXPECT_EQ(rowsOf("Entry"), 48);
            EXPECT_EQ(rowsOf("Relay"), 8);
        });
}

// An index another tool added to a table the program gives none (the divisions, the regions: a
// table of one page), two of its entries out of order: the open names it as damage, in both modes,
// before anything is written, and leaves the file as it was; sound, it opens without a word.
TEST_F(OpenMeetTest, AnIndexAnotherToolAddedToATableWithoutOneIsCheckedAsEveryOtherIndex)
{
    {
        db::Database d = db::Database::open(path, db::OpenMode::Exclusive);
        db::Transaction t(d);
        for (int i = 1; i <= 12; ++i) {
            d.insertValues(QStringLiteral("Divisions"), {QStringLiteral("Div_abbr"), QStringLiteral("Div_name"), QStringLiteral("low_age")},
                           {QStringLiteral("D%1").arg(i), QStringLiteral("Division %1").arg(i), 20 - i});
            d.insertValues(QStringLiteral("Regions"), {QStringLiteral("Reg_abbr"), QStringLiteral("Reg_name"), QStringLiteral("fem_size")},
                           {QStringLiteral("R%1").arg(i, 1, 36), QStringLiteral("Region %1").arg(i), 30 - i});
        }
        t.commit();
    }
    ASSERT_EQ(test::runAsAnotherProgram(path, "CREATE INDEX toolsdivisions ON Divisions (low_age); "
                                              "CREATE INDEX toolsregions ON Regions (fem_size)")
                  .toStdString(),
              "");
    const QByteArray sound = test::fileBytes(path);
    openAs(false);
    EXPECT_TRUE(session().MeetDatabase().isOpen());
    EXPECT_EQ(prompt().texts(), QStringList());
    CloseMeetDatabase(session());
    for (const char* index : {"toolsdivisions", "toolsregions"})
        expectSwappedEntriesNamedAsDamage(sound, index);
}

// The main window sets only the meet's path before it opens the file; the advice still names it.
TEST_F(OpenMeetTest, TheRepairAdviceNamesTheMeetWhosePathTheWindowSet)
{
    const QString damaged = meetPath(QStringLiteral("County Relays.mdb"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();

    session().setMeetDatabaseFile(path);
    session().setMeetDatabasePath(damaged);
    EXPECT_FALSE(OpenMeetDatabaseFile(true, session()));
    EXPECT_TRUE(prompt().lastText().endsWith(
        QStringLiteral("repair this database which is named: County Relays.mdb")))
        << prompt().lastText().toStdString();
    EXPECT_EQ(prompt().shown().last().icon, ui::Icon::Error);
    session().setMeetDatabasePath(QString());
    EXPECT_EQ(session().MeetDatabaseName(), QString());
}

TEST_F(OpenMeetTest, MissingFileOpenedForOneUserIsReportedAndNotCreated)
{
    const QString missing = meetPath(QStringLiteral("gone.mdb"));
    session().setMeetDatabaseFile(missing);
    OpenMeetDatabase(Prefix, session());
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Problem opening database: Error #: 3024: ")));
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(OpenMeetTest, ReadOnlyFileOpensReadWrite)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    OpenMeetDatabase(Prefix, session());
    ASSERT_TRUE(session().MeetDatabase().isOpen()) << prompt().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(session().MeetDatabase().execute(QStringLiteral("UPDATE Meet SET Meet_name2 = ?"), {QStringLiteral("B")}),
              1);
}

TEST_F(OpenMeetTest, DatabaseWithoutTheMarkerIsNotAMeet)
{
    const QString foreign = meetPath(QStringLiteral("other.mdb"));
    {
        db::Database file = db::Database::create(foreign);
        db::TableDef def{QStringLiteral("Meet"), {db::FieldDef{QStringLiteral("Meet_name1")}}, {}};
        file.createTable(def);
    }
    session().setMeetDatabaseFile(foreign);
    OpenMeetDatabase(Prefix, session());
    EXPECT_EQ(prompt().texts(), QStringList{foreign + QStringLiteral(" is not a Velmora Database !")});
    EXPECT_FALSE(session().MeetDatabase().isOpen());
    EXPECT_TRUE(session().MeetDatabasePath().isEmpty());
    EXPECT_EQ(session().MainTitle(), Prefix + QStringLiteral("'No Database Open'"));
}

TEST_F(OpenMeetTest, ForeignSqliteFileIsRefusedUntouchedInBothModes)
{
    const QString foreign = meetPath(QStringLiteral("photos.db"));
    ASSERT_EQ(test::runAsAnotherProgram(foreign, "CREATE TABLE album (id INTEGER PRIMARY KEY, title TEXT);"
                                                 "INSERT INTO album (title) VALUES ('Summer');")
                  .toStdString(),
              "");
    const auto bytes = [&] { return test::fileBytes(foreign); };
    const QByteArray before = bytes();
    for (bool multiUser : {true, false}) {
        SCOPED_TRACE(multiUser);
        prompt().clear();
        session().setMultiUserMode(multiUser);
        session().setMeetDatabaseFile(foreign);
        OpenMeetDatabase(Prefix, session());
        EXPECT_EQ(prompt().texts(), QStringList{foreign + QStringLiteral(" is not a Velmora Database !")});
        EXPECT_FALSE(session().MeetDatabase().isOpen());
        EXPECT_TRUE(bytes() == before) << "the foreign file was changed";
        CloseMeetDatabase(session());
    }
}

TEST_F(OpenMeetTest, JoiningASharedMeetWhileAnotherComputerHoldsAWriteDoesNotWait)
{
    // A meet worked on before: its settings are complete and its layout current.
    OpenMeetDatabase(Prefix, session());
    CloseMeetDatabase(session());
    other().setMultiUserMode(true);
    other().setMeetDatabaseFile(path);
    ASSERT_TRUE(OpenMeetDatabaseFile(false, other())) << prompt().texts().join(QLatin1Char('|')).toStdString();
    // A long save on the other computer: its write lock is held throughout this open.
    db::Transaction save(other().MeetDatabase());
    other().MeetDatabase().execute(QStringLiteral("UPDATE Meet SET Meet_name2 = ?"), {QStringLiteral("Busy")});

    session().setMultiUserMode(true);
    OpenMeetDatabase(Prefix, session());
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(session().MeetDatabase().isOpen());
    EXPECT_EQ(session().MeetDatabase().mode(), db::OpenMode::Shared);
    EXPECT_EQ(session().MainTitle(), Prefix + QLatin1Char('\'') + path + QLatin1Char('\''));

    save.commit();
    EXPECT_EQ(session().MeetDatabase().selectFirst(QStringLiteral("SELECT Meet_name2 FROM Meet"))->text(QStringLiteral("Meet_name2")),
              QStringLiteral("Busy"));
}

TEST_F(OpenMeetTest, JoiningWhileAnotherComputerHoldsTheFileAloneForAMomentTriesAgain)
{
    // The first computer takes the file alone to give it the main password (or the last one to
    // take it off); another computer joining just then waits for it instead of failing.
    std::promise<void> held;
    std::thread first([&] {
        db::Database alone = db::Database::open(path, db::OpenMode::Exclusive);
        held.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    });
    held.get_future().wait();
    session().setMultiUserMode(true);
    const bool opened = OpenMeetDatabaseFile(false, session());
    first.join();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(session().MeetDatabase().isOpen());
    EXPECT_EQ(session().MeetDatabase().mode(), db::OpenMode::Shared);
}

TEST_F(OpenMeetTest, AWaitForAnotherComputerGoesInStepsNamingWhoHasTheMeetAndCanBeCancelled)
{
    // Who has the meet open: this computer's user and one on another computer.
    QString userFile;
    EnsurePasswordFile(path, &userFile);
    ASSERT_TRUE(MarkUserLoggedOn(userFile, 0, QStringLiteral("DESK-1"), prompt()));
    ASSERT_TRUE(MarkUserLoggedOn(userFile, 4, QStringLiteral("FINISH-PC"), prompt()));

    QList<MeetBusy> steps;
    int stepsBeforeCancel = 3;
    session().hooks().meetBusy = [&](const MeetBusy& busy) {
        steps << busy;
        return --stepsBeforeCancel > 0;
    };
    session().setComputerName(QStringLiteral("DESK-1"));
    session().setMultiUserMode(true);
    other().setMultiUserMode(true);
    other().setMeetDatabaseFile(path);
    ASSERT_TRUE(OpenMeetDatabaseFile(false, other()));
    ASSERT_TRUE(OpenMeetDatabaseFile(false, session()));

    db::Transaction save(other().MeetDatabase());
    other().MeetDatabase().execute(QStringLiteral("UPDATE Meet SET Meet_name2 = ?"), {QStringLiteral("Busy")});
    try {
        session().MeetDatabase().execute(QStringLiteral("UPDATE Meet SET Meet_name2 = ?"), {QStringLiteral("Mine")});
        ADD_FAILURE() << "wrote past another computer's lock";
    } catch (const db::Error& error) {
        EXPECT_EQ(error.number(), db::err::Locked);
    }
    ASSERT_EQ(steps.size(), 3); // the third step's answer was Cancel
    for (qsizetype i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].path, path);
        EXPECT_EQ(steps[i].holders, QStringList{QStringLiteral("Clerk1 on FINISH-PC")});
        if (i > 0) {
            EXPECT_GT(steps[i].waitedMs, steps[i - 1].waitedMs);
        }
    }

    // Once the other computer has saved, the write goes through without a wait.
    save.commit();
    steps.clear();
    EXPECT_EQ(session().MeetDatabase().execute(QStringLiteral("UPDATE Meet SET Meet_name2 = ?"), {QStringLiteral("Mine")}), 1);
    EXPECT_TRUE(steps.isEmpty());
}

TEST_F(OpenMeetTest, AnOpenThatMustWaitForAnotherComputerShowsItFromItsFirstRead)
{
    // Another program is writing the file out: nobody can even read it meanwhile.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    for (bool multiUser : {true, false}) {
        SCOPED_TRACE(multiUser);
        prompt().clear();
        int steps = 0;
        session().hooks().meetBusy = [&](const MeetBusy& busy) {
            EXPECT_EQ(busy.path, path);
            return ++steps < 3; // then Cancel
        };
        session().setMultiUserMode(multiUser);
        EXPECT_FALSE(OpenMeetDatabaseFile(!multiUser, session()));
        EXPECT_GE(steps, 3);
        ASSERT_FALSE(prompt().texts().isEmpty());
        EXPECT_TRUE(prompt().texts().constLast().startsWith(QStringLiteral("Problem opening database: Error #: 3260")))
            << prompt().texts().join(QLatin1Char('|')).toStdString();
    }
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
}

TEST_F(OpenMeetTest, MissingLookUpDatabaseEndsTheProgram)
{
    QFile::remove(systemDatabaseFile());
    OpenMeetDatabase(Prefix, session());
    ASSERT_FALSE(prompt().shown().isEmpty());
    EXPECT_EQ(prompt().shown().first().text,
              QStringLiteral("The zorv-sys.mdb data look-up file is missing...Please re-install VELMORA"));
    EXPECT_EQ(prompt().shown().first().title, QStringLiteral("VELMORA"));
    EXPECT_EQ(prompt().shown().first().icon, ui::Icon::Error);
    EXPECT_EQ(endProgramCalls(), 1);
    EXPECT_FALSE(session().MeetDatabase().isOpen());
}

TEST_F(OpenMeetTest, RepairedFileGetsTheSecondPasswordBackAtTheNextOpen)
{
    session().setReapplySecondPassword(true);
    QStringList order;
    session().hooks().sideDatabasesOpened.append([&](MeetSession& s) {
        order << QStringLiteral("side databases");
        EXPECT_TRUE(s.TranslationDatabase().isOpen());
    });
    session().hooks().settingsLoaded.append([&](MeetSession&) { order << QStringLiteral("settings"); });
    OpenMeetDatabase(Prefix, session());
    ASSERT_TRUE(session().MeetDatabase().isOpen()) << prompt().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(session().ReapplySecondPassword());
    EXPECT_TRUE(session().SecondPasswordInUse());
    EXPECT_EQ(order, (QStringList{QStringLiteral("side databases"), QStringLiteral("settings")}));
    CloseMeetDatabase(session());
    EXPECT_TRUE(test::hasPassword(path));
}

TEST_F(OpenMeetTest, CloseGoesOnPastStepsThatFail)
{
    // Nothing was ever opened: every step but the meet file's has nothing to close.
    EXPECT_TRUE(CloseMeetDatabase(session()));
    const QStringList texts = prompt().texts();
    EXPECT_EQ(texts.size(), 6) << texts.join(QLatin1Char('|')).toStdString();
    for (const QString& text : texts)
        EXPECT_TRUE(text.startsWith(QStringLiteral("Error: "))) << text.toStdString();
}

} // namespace
