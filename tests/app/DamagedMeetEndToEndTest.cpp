// A filled meet (teams, athletes, entries with results, relays) damaged on disk, opened as users
// open it: at the start as the most recent meet, from File, Open / New and from the recent-meets
// list, alone and shared: an index of the athletes out of order, and a meet copied in part. Every
// open names the damage and the repair and leaves the file's bytes and rows as they were; File,
// Repair Database then mends the meet with every row it still holds.
#include "EndToEndSupport.h"

#include "database/schema/MeetDatabaseCheck.h"
#include "database/schema/MeetSchema.h"
#include "platform/ui/screens/NoticeClosesScreens.h"
#include "support/DamagedPages.h"

#include <QCryptographicHash>
#include <QSettings>

namespace velmora::test {
namespace {

// What the walk is to be told, exactly, and nothing else.
void checkSaid(const shell::frmVelmora& window, const ui::ScriptedPrompt& prompt)
{
    check(!window.windowTitle().contains(meetFile()), u"the damaged meet is not open: "_s + window.windowTitle());
    check(window.windowTitle().endsWith(u"'No Database Open'"_s), u"no meet is shown: "_s + window.windowTitle());
    check(prompt.texts() == QStringList{env("E2E_SAID")},
          u"said: "_s + prompt.texts().join(u'|') + u"\ninstead of: "_s + env("E2E_SAID"));
}

// The log-in of a meet opened from the File menu: Admin, alone or shared as the test asks. A meet
// the engine cannot open gets none (E2E_LOG_IN empty).
void logInFromMenu()
{
    if (env("E2E_LOG_IN") != u"1"_s)
        return;
    expect(u"frmLogIn"_s, [](QWidget* login) {
        click(login, u"OptUserName_0"_s);
        click(login, u"optOpenDatabaseMethod_"_s + env("E2E_FILE_OPEN_METHOD"));
        click(login, u"cmdOk"_s);
    });
}

// Each walk's start opens the damaged meet as the most recent one, and a meet the engine cannot
// open gets no log-in: the log-in expected of every start goes.
const WalkRegistration damagedMeetWalks{
    // The start has opened (or not) the most recent meet.
    {u"damagedatstart"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expectedRefusals() << u"Problem opening database: Error #: 3343"_s;
         expected().clear();
         checkSaid(window, prompt);
     }},
    // File, Open / New of the meet.
    {u"damagedfrommenu"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expectedRefusals() << u"Problem opening database: Error #: 3343"_s;
         expected().clear();
         prompt.clear();
         chooseFile(meetFile());
         logInFromMenu();
         menu(window, u"mnuOpenDb"_s);
         checkSaid(window, prompt);
     }},
    // The meet, first in the File menu's list of recent meets.
    {u"damagedfromrecent"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expectedRefusals() << u"Problem opening database: Error #: 3343"_s;
         expected().clear();
         prompt.clear();
         QAction* recent = window.menuAction(u"mnuDbList_1"_s);
         check(recent && recent->text() == meetFile(), u"the meet is first in the recent list"_s);
         logInFromMenu();
         menu(window, u"mnuDbList_1"_s);
         checkSaid(window, prompt);
     }},
};

QByteArray digest(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex()
                                       : QByteArray();
}

enum class Way { AtStart, FromMenu, FromRecent };

struct Opening {
    Way way;
    bool shared;
};

std::string nameOf(const Opening& o)
{
    const char* way = o.way == Way::AtStart ? "AtTheStart" : o.way == Way::FromMenu ? "FromTheFileMenu" : "FromTheRecentList";
    return std::string(way) + (o.shared ? "Shared" : "Alone");
}

const Opening Openings[] = {{Way::AtStart, false}, {Way::AtStart, true},    {Way::FromMenu, false},
                            {Way::FromMenu, true}, {Way::FromRecent, false}, {Way::FromRecent, true}};

class DamagedMeet : public EndToEnd {
protected:
    // The new meet of the first start, filled: four teams, sixteen athletes in three events with
    // their times, two relays a team; shared meets get the installation's main password.
    void fillMeet()
    {
        ASSERT_TRUE(run(u"first"_s, monthFirst));
        {
            QSettings ini(QDir(programFolder()).filePath(u"velmora.ini"_s), QSettings::IniFormat);
            ini.setValue(u"database/main"_s, u"Abcdef12345678"_s);
        }
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        db::Transaction transaction(file);
        QList<qint64> teams;
        for (int t = 0; t < 4; ++t)
            teams << addMeetRow(file, u"Team"_s, {{"Team_name", u"Team %1"_s.arg(t)}, {"Team_abbr", u"T%1"_s.arg(t)}});
        QList<qint64> events;
        for (int e = 1; e <= 3; ++e)
            events << addEvent(file, {{"Event_no", e}});
        for (int a = 0; a < 16; ++a) {
            const qint64 athlete = addMeetRow(file, u"Athlete"_s,
                                              {{"Last_name", u"Runner %1"_s.arg(a)}, {"First_name", "Pat"},
                                               {"Team_no", teams[a % 4]}, {"Ath_Sex", "M"}});
            for (const qint64 event : events)
                addMeetRow(file, u"Entry"_s, {{"Event_ptr", event}, {"Ath_no", athlete}, {"Fin_heat", 1 + a / 4},
                                              {"Fin_lane", 1 + a % 4}, {"Fin_Time", 11.0 + a / 10.0}});
        }
        const qint64 relays = addEvent(file, {{"Event_no", 4}, {"Ind_rel", "R"}, {"Event_dist", 400.0}});
        for (const qint64 team : teams)
            for (const char* letter : {"A", "B"})
                addMeetRow(file, u"Relay"_s, {{"Event_ptr", relays}, {"Team_no", team}, {"Team_ltr", letter}});
        transaction.commit();
    }

    // Every row of the meet's tables that the open's clean-up could touch, read from the tables.
    std::string everyRow() const
    {
        return rows(u"SELECT 'athlete', Ath_no, Last_name, Team_no FROM Athlete NOT INDEXED UNION ALL "
                    u"SELECT 'entry', Event_ptr, Ath_no, Fin_Time FROM Entry NOT INDEXED UNION ALL "
                    u"SELECT 'relay', Event_ptr, Team_no, Team_ltr FROM Relay NOT INDEXED UNION ALL "
                    u"SELECT 'team', Team_no, Team_name, Team_abbr FROM Team NOT INDEXED ORDER BY 1, 2, 3, 4"_s);
    }

    // What the engine says of the meet, as every open of it meets it; empty when it opens it.
    QString engineRefusal() const
    {
        try {
            db::Database::open(meet(), db::OpenMode::ReadOnly);
        } catch (const db::Error& e) {
            return e.description();
        }
        return QString();
    }

    // Opens the damaged meet in the given way: what is said, and that the file and its rows stay.
    void openDamaged(const Opening& o, const QString& said, bool logsIn)
    {
        SCOPED_TRACE(nameOf(o));
        const QByteArray before = digest(meet());
        // A file the engine cannot open has its rows in its bytes.
        const auto readable = [this]() -> std::string {
            try {
                return everyRow();
            } catch (const db::Error& e) {
                return e.description().toStdString();
            }
        };
        const std::string rowsBefore = readable();
        environment.insert(u"E2E_SAID"_s, said);
        environment.insert(u"E2E_LOG_IN"_s, logsIn ? u"1"_s : QString());
        environment.insert(u"E2E_FILE_OPEN_METHOD"_s, o.shared ? u"1"_s : u"0"_s);
        openMethod = o.way == Way::AtStart ? (o.shared ? u"1"_s : u"0"_s) : u"2"_s; // 2: the start opens nothing
        const QString walk = o.way == Way::AtStart    ? u"damagedatstart"_s
                             : o.way == Way::FromMenu ? u"damagedfrommenu"_s
                                                      : u"damagedfromrecent"_s;
        ASSERT_TRUE(run(walk, monthFirst));
        EXPECT_EQ(digest(meet()).toStdString(), before.toStdString()) << "the file's bytes are as they were";
        EXPECT_EQ(readable(), rowsBefore);
    }

    // File, Repair Database, answered Yes, on the meet the start named: the file sound, every row
    // kept (of the tables `lost` names, those the damage left), and the meet opens at the next
    // start.
    void repairFromTheMenu(const std::string& rowsBefore, const QStringList& lost = {})
    {
        openMethod = u"0"_s;
        ASSERT_TRUE(run(u"repair"_s, monthFirst));
        EXPECT_TRUE(QFile::exists(QDir(home.path()).filePath(u"zorvs/Spring.damaged.mdb"_s)));
        EXPECT_EQ(rows(u"SELECT * FROM pragma_integrity_check"_s), "ok");
        if (lost.isEmpty()) {
            EXPECT_EQ(everyRow(), rowsBefore);
        } else {
            const QStringList before = QString::fromStdString(rowsBefore).split(u'\n');
            const QStringList after = QString::fromStdString(everyRow()).split(u'\n');
            for (const QString& row : after)
                EXPECT_TRUE(before.contains(row)) << "a row the meet did not have: " << row.toStdString();
            for (const QString& row : before)
                EXPECT_TRUE(after.contains(row) || lost.contains(row.section(u'|', 0, 0)))
                    << "a row of a table the damage left whole is lost: " << row.toStdString();
        }
        ASSERT_TRUE(run(u"reopen"_s, monthFirst));
        expectMeetDates();
    }
};

// An index of the athletes or of the teams with two cells out of order on its page: every row
// still reads, but a search through the index misses one. The athletes' numbers, through which the
// open's clean-up looks for the athlete of each entry (it would delete that athlete's entries as
// left without an athlete), and the indexes a search or a list of names goes through.
class IndexOutOfOrder : public DamagedMeet, public ::testing::WithParamInterface<const char*> {};

TEST_P(IndexOutOfOrder, IsNamedByEveryOpenAndRepairedWithEveryRow)
{
    ASSERT_NO_FATAL_FAILURE(fillMeet());
    const std::string rowsBefore = everyRow();
    const QString index = QString::fromLatin1(GetParam());
    const qint64 row = putTwoIndexEntriesOutOfOrder(meet(), index);
    ASSERT_GT(row, 0);
    EXPECT_NE(rows(u"SELECT * FROM pragma_integrity_check"_s), "ok");
    const QString said =
        damagedOpenSaid(u"The database '"_s + meet() + u"' is damaged (%1: the entry of row %2 out of order)."_s.arg(index).arg(row));
    for (const Opening& o : Openings)
        ASSERT_NO_FATAL_FAILURE(openDamaged(o, said, true));
    repairFromTheMenu(rowsBefore);
}

INSTANTIATE_TEST_SUITE_P(Indexes, IndexOutOfOrder,
                         ::testing::Values("Athlete!athno", "Athlete.athlastname", "Team.teamabbr"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return QString::fromLatin1(info.param).replace(u'!', u'_').replace(u'.', u'_').toStdString();
                         });

// A key of the `r`th row a test gives a table: athletes and teams the meet has, else apart.
QVariant keyOf(const db::FieldDef& field, int r)
{
    if (field.name.compare(u"Ath_no"_s, Qt::CaseInsensitive) == 0 || field.name.compare(u"Team_no"_s, Qt::CaseInsensitive) == 0)
        return r + 1;
    switch (field.type) {
    case db::FieldType::Boolean:
        return r == 2;
    case db::FieldType::Text:
    case db::FieldType::Memo:
        return QString(QChar(u'A' + r - 1));
    case db::FieldType::Single:
    case db::FieldType::Double:
        return r * 1.5;
    case db::FieldType::Date:
        return QDate(2026, 3, r);
    default:
        return 100 + r;
    }
}

// Two rows, keyed apart, in each table of the meet with an index that the filled meet holds fewer
// of: every index of the meet then has entries to put out of order.
void fillEveryIndexedTable(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(file);
    for (const database::MeetTable& table : database::MeetTables()) {
        const QString& name = table.def.name;
        if (table.def.indexes.isEmpty() || file.selectFirst(u"SELECT count(*) FROM "_s + name)->value(0).toInt() >= 2)
            continue;
        for (int r = 1; r <= 2; ++r) {
            QVariantMap row;
            for (const db::IndexDef& index : table.def.indexes)
                for (const QString& key : index.fields)
                    if (const db::FieldDef* field = table.def.field(key); field && !field->autoIncrement)
                        row.insert(field->name, keyOf(*field, r));
            addMeetRow(file, name, row);
        }
    }
    transaction.commit();
}

// Every index of the meet's tables, as the engine names it ("Event!eventptr").
std::vector<std::string> everyIndexOfTheMeet()
{
    std::vector<std::string> names;
    for (const database::MeetTable& table : database::MeetTables())
        for (const db::IndexDef& index : table.def.indexes)
            names.push_back((table.def.name + (index.primary ? u'!' : u'.') + index.name).toStdString());
    return names;
}

class EveryIndexOutOfOrder : public DamagedMeet, public ::testing::WithParamInterface<std::string> {};

// Two cells out of order in any index of the meet (the events' numbers, the entries', the relays',
// the relay legs', the results' series and the rest), in a meet whose tables the open reads in
// its time: each open names the index and the repair, the file's bytes and rows as they were.
// The ways of opening take turns, one for each index.
TEST_P(EveryIndexOutOfOrder, IsNamedByTheOpen)
{
    ASSERT_NO_FATAL_FAILURE(fillMeet());
    fillEveryIndexedTable(meet());
    const QString index = QString::fromStdString(GetParam());
    const qint64 row = putTwoIndexEntriesOutOfOrder(meet(), index);
    ASSERT_GT(row, 0);
    EXPECT_NE(rows(u"SELECT * FROM pragma_integrity_check"_s), "ok");
    const std::vector<std::string> all = everyIndexOfTheMeet();
    const size_t place = size_t(std::find(all.cbegin(), all.cend(), GetParam()) - all.cbegin());
    openDamaged(Openings[place % std::size(Openings)],
                damagedOpenSaid(u"The database '"_s + meet()
                                + u"' is damaged (%1: the entry of row %2 out of order)."_s.arg(index).arg(row)),
                true);
}

INSTANTIATE_TEST_SUITE_P(Indexes, EveryIndexOutOfOrder, ::testing::ValuesIn(everyIndexOfTheMeet()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return QString::fromStdString(info.param).replace(u'!', u'_').replace(u'.', u'_').toStdString();
                         });

// A meet copied in part: cut short in the middle of a page, or its header counting 40 pages too
// few or too many. The engine cannot open it, but its first page and what its pages still hold
// show a meet of this program: each open names it damaged, with the repair and without a log-in,
// and the repair mends it with every row its pages still hold.
struct CopiedInPart {
    const char* name;
    std::function<void(QByteArray&)> damage;
    bool cut = false; // its last pages lost, and with them rows of the tables they held
};

// The pages of a cut copy: all but the last three, and part of the one before them.
constexpr qint64 PagesCut = 3;

void setPageCount(QByteArray& file, qint64 pages)
{
    for (int i = 0; i < 4; ++i)
        file[28 + i] = char(quint32(pages) >> (24 - 8 * i));
}

qint64 pageCount(const QByteArray& file)
{
    return qint64(quint8(file[28])) << 24 | quint8(file[29]) << 16 | quint8(file[30]) << 8 | quint8(file[31]);
}

class MeetCopiedInPart : public DamagedMeet, public ::testing::WithParamInterface<CopiedInPart> {};

TEST_P(MeetCopiedInPart, IsNamedDamagedByEveryOpenAndRepairedWithEveryRowItStillHolds)
{
    ASSERT_NO_FATAL_FAILURE(fillMeet());
    const std::string rowsBefore = everyRow();
    // The tables of the rows a cut takes: those with a page among the last ones.
    QStringList lost;
    if (GetParam().cut) {
        db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
        for (const db::Row& r : file.select(u"SELECT DISTINCT lower(tbl_name) FROM dbstat JOIN sqlite_master USING (name) "
                                            u"WHERE pageno > (SELECT page_count FROM pragma_page_count) - ?"_s,
                                            {PagesCut + 1}))
            lost << r.value(0).toString();
    }
    {
        QFile f(meet());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        ASSERT_EQ(pageCount(bytes) * 4096, bytes.size());
        GetParam().damage(bytes);
        f.resize(0);
        f.seek(0);
        f.write(bytes);
    }
    // What the engine says of it, as every open of it meets it.
    const QString refusal = engineRefusal();
    ASSERT_FALSE(refusal.isEmpty()) << "the engine opens it";
    const QString said = damagedOpenSaid(refusal);
    // Copied on its own, as a meet is: without the file of its users beside it.
    QFile::remove(QDir(home.path()).filePath(u"zorvs/Spring.pxy"_s));
    for (const Opening& o : Openings) {
        ASSERT_NO_FATAL_FAILURE(openDamaged(o, said, false));
        EXPECT_FALSE(QFile::exists(QDir(home.path()).filePath(u"zorvs/Spring.pxy"_s))) << "nothing is made beside it";
    }
    repairFromTheMenu(rowsBefore, lost);
}

INSTANTIATE_TEST_SUITE_P(
    Copies, MeetCopiedInPart,
    ::testing::Values(CopiedInPart{"CutShortInTheMiddleOfAPage",
                                   [](QByteArray& file) { file.truncate((file.size() / 4096 - PagesCut) * 4096 - 1500); },
                                   true},
                      CopiedInPart{"CountingFortyPagesTooFew",
                                   [](QByteArray& file) { setPageCount(file, pageCount(file) - 40); }},
                      CopiedInPart{"CountingFortyPagesTooMany",
                                   [](QByteArray& file) { setPageCount(file, pageCount(file) + 40); }}),
    [](const ::testing::TestParamInfo<CopiedInPart>& info) { return std::string(info.param.name); });

// A meet cut to a small part of itself (its first half, in the middle of a page or on a page's
// end, or its first ten pages): where its schema lay is gone, so what is left no longer shows what
// it was, but it begins as a database of the engine and holds fewer pages than its header counts.
// Each open names it damaged with the repair, without a log-in, nothing written into or beside it.
struct CutTo {
    const char* name;
    qint64 (*bytesLeft)(qint64 size);
};

class MeetCutToAPartOfItself : public DamagedMeet, public ::testing::WithParamInterface<CutTo> {};

TEST_P(MeetCutToAPartOfItself, IsNamedDamagedByEveryOpen)
{
    ASSERT_NO_FATAL_FAILURE(fillMeet());
    {
        QFile f(meet());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_GT(f.size(), 20 * 4096) << "a meet of pages enough";
        ASSERT_TRUE(f.resize(GetParam().bytesLeft(f.size())));
    }
    const QString refusal = engineRefusal();
    ASSERT_FALSE(refusal.isEmpty()) << "the engine opens it";
    EXPECT_FALSE(database::IsMeetDatabase(db::Database::fieldsOnPages(meet()))) << "what is left shows no meet";
    const QString said = damagedOpenSaid(refusal);
    QFile::remove(QDir(home.path()).filePath(u"zorvs/Spring.pxy"_s));
    for (const Opening& o : Openings) {
        ASSERT_NO_FATAL_FAILURE(openDamaged(o, said, false));
        EXPECT_EQ(QDir(QDir(home.path()).filePath(u"zorvs"_s)).entryList(QDir::Files | QDir::Hidden),
                  QStringList{u"Spring.mdb"_s})
            << "nothing is made beside it";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, MeetCutToAPartOfItself,
    ::testing::Values(CutTo{"ToHalfItsBytes", [](qint64 size) { return size / 2 + 1234; }},
                      CutTo{"ToHalfItsPages", [](qint64 size) { return size / 4096 / 2 * 4096; }},
                      CutTo{"ToTenPages", [](qint64) { return qint64(10 * 4096); }}),
    [](const ::testing::TestParamInfo<CutTo>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- damage met in use

// What a command says of a damaged page of `table` it meets in the meet, the open's own reads
// never having met it: the meet damaged, with the repair.
QString damageMetInUse(const QString& meet, const QString& table)
{
    return u"The database '"_s + meet + u"' is damaged ("_s + table + u": database disk image is malformed).\r\r"_s
         + repairAdvice();
}

// The screens over the main window that show, by object name.
QStringList screensShown()
{
    QStringList shown;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && ui::NoticeClosesScreens::isScreen(window))
            shown << window->objectName();
    return shown;
}

// Athletes from the menu, twice, on a meet whose entries' index the open left for its first use,
// then Run: what each says is kept, and each closes once it has said it. Teams, which reads no
// entry, then shows as ever and is closed.
const WalkRegistration damagedScreenWalks{
    {u"damaged-athletes"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         int step = 0;
         for (const char* command : {"mnuAthlete", "mnuAthlete", "mnuRun"}) {
             prompt.clear();
             menu(window, QString::fromLatin1(command));
             settle();
             check(screensShown().isEmpty(),
                   QString::fromLatin1(command) + u" left screens shown: "_s + screensShown().join(u' '));
             files::writeLines(outPath(u"said-%1.txt"_s.arg(++step)), prompt.texts());
         }
         prompt.clear();
         expect(u"frmTeams"_s, [](QWidget* teams) {
             QTimer::singleShot(100, teams, [teams] {
                 check(teams->isVisible(), u"Teams shows"_s);
                 click(teams, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuTeams"_s);
         check(prompt.texts().isEmpty(), u"Teams said: "_s + prompt.texts().join(u'|'));
     }},
};

// The meet open as the most recent one: the run screen from the Run menu, then the seeding menu,
// each saying the damage its opening meets once and closing then; File, Exit then leaves the
// program.
const WalkRegistration damageInUseWalks{
    {u"damagedinuse"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         const QStringList once{env("E2E_DAMAGE")};
         // An open whose own writes meet the damage (this user's event locks freed) says it too.
         check(prompt.texts() == (env("E2E_SAID_AT_START") == u"1"_s ? once : QStringList()),
               u"the start said: "_s + prompt.texts().join(u'|'));
         prompt.clear();
         menu(window, u"mnuRun"_s);
         settle();
         check(prompt.texts() == once, u"the run screen said: "_s + prompt.texts().join(u'|'));
         check(screensShown().isEmpty(), u"the run screen closed: "_s + screensShown().join(u' '));
         prompt.clear();
         menu(window, u"mnuSeeding"_s);
         settle();
         check(prompt.texts() == once, u"seeding said: "_s + prompt.texts().join(u'|'));
         check(screensShown().isEmpty(), u"the seeding menu closed: "_s + screensShown().join(u' '));
         prompt.clear();
         menu(window, u"mnuExitProg"_s);
         check(!window.isVisible(), u"File, Exit leaves the program"_s);
         check(prompt.texts().isEmpty(), u"the exit said: "_s + prompt.texts().join(u'|'));
     }},
};

struct DamagedTable {
    const char* table;
    bool saidAtStart; // the open's freeing of this user's event locks meets it
};

class DamageMetInUse : public DamagedMeet, public ::testing::WithParamInterface<DamagedTable> {};

// A leaf of the entries' or the events' table damaged on disk, in a meet where the table is too
// large for the open to read in its time: each command that meets it names the meet damaged with
// the repair, once, and writes nothing more; the file's bytes are as they were, and the program is
// left as ever.
TEST_P(DamageMetInUse, IsNamedOnceByEachCommandThatMeetsItWithNothingWrittenAndTheProgramIsLeft)
{
    ASSERT_NO_FATAL_FAILURE(fillMeet());
    const QString table = QString::fromLatin1(GetParam().table);
    {
        // The ages the open's clean-up gives athletes without one, so that the open writes nothing.
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Athlete SET Ath_age = 0"_s);
        // Of an event of their own, and entries of one athlete in it.
        const qint64 more = addEvent(file, {{"Event_no", 99}});
        growPastWhatTheOpenReads(file, table,
                                 table == u"Entry"_s ? QVariantMap{{"Event_ptr", more}, {"Ath_no", 1}}
                                                     : QVariantMap{{"Event_no", 99}, {"Ind_rel", "I"}});
    }
    ASSERT_GT(damageLeafOf(meet(), table), 0);
    const QByteArray before = digest(meet());
    environment.insert(u"E2E_DAMAGE"_s, damageMetInUse(meet(), table));
    environment.insert(u"E2E_SAID_AT_START"_s, GetParam().saidAtStart ? u"1"_s : u"0"_s);
    ASSERT_TRUE(run(u"damagedinuse"_s, monthFirst));
    EXPECT_EQ(digest(meet()).toStdString(), before.toStdString()) << "the file's bytes are as they were";
}

struct LargeIndex {
    const char* index;
    bool shared;
};

class LargeIndexOutOfOrder : public DamagedMeet, public ::testing::WithParamInterface<LargeIndex> {};

// Two cells out of order in an index of the entries of a meet with more of them than the open
// reads in its time, opened alone or shared: the open says nothing; the first command that reads
// the entries (the run screen) names the index and the repair before it shows or writes any row
// of them, and closes, and so does the next (the seeding menu), once each. The file's bytes are
// as they were (shared, with the main password it got, as a computer that stopped leaves it), its
// rows too.
TEST_P(LargeIndexOutOfOrder, IsNamedByTheFirstCommandThatReadsItsTable)
{
    ASSERT_NO_FATAL_FAILURE(fillMeet());
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Athlete SET Ath_age = 0"_s);
        growPastWhatTheOpenReads(file, u"Entry"_s, {{"Event_ptr", addEvent(file, {{"Event_no", 99}})}, {"Ath_no", 1}});
    }
    const QString index = QString::fromLatin1(GetParam().index);
    const qint64 row = putTwoIndexEntriesOutOfOrder(meet(), index);
    ASSERT_GT(row, 0);
    const QByteArray before = digest(meet());
    const auto entries = [this](const QString& password) {
        db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly, password);
        QStringList found;
        for (const db::Row& entry : file.select(u"SELECT rowid, * FROM Entry NOT INDEXED ORDER BY rowid"_s))
            found << QVariant(entry.values()).toStringList().join(u'|');
        return found;
    };
    const QStringList entriesBefore = entries(QString());
    environment.insert(u"E2E_DAMAGE"_s, u"The database '"_s + meet()
                                            + u"' is damaged (%1: the entry of row %2 out of order).\r\r"_s.arg(index).arg(row)
                                            + repairAdvice());
    environment.insert(u"E2E_SAID_AT_START"_s, u"0"_s);
    openMethod = GetParam().shared ? u"1"_s : u"0"_s;
    ASSERT_TRUE(run(u"damagedinuse"_s, monthFirst));
    if (!GetParam().shared) {
        EXPECT_EQ(digest(meet()).toStdString(), before.toStdString()) << "the file's bytes are as they were";
    }
    EXPECT_EQ(entries(GetParam().shared ? u"Abcdef12345678"_s : QString()), entriesBefore);
}

// Two cells of an index of the entries out of order in a meet with more of them than the open
// reads in its time: the athletes screen, the first to read them, names the index and the repair
// and closes, so that no grid of it shows a row made up around the failed read (the entries'
// panel showed one without its headings); so does the run screen, whose opening meets it before
// it shows. The file's bytes stay as they were.
TEST_F(DamagedMeet, AScreenThatNamesTheMeetDamagedClosesAndShowsNoRowTheMeetDoesNotHold)
{
    ASSERT_NO_FATAL_FAILURE(fillMeet());
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Athlete SET Ath_age = 0"_s);
        growPastWhatTheOpenReads(file, u"Entry"_s, {{"Event_ptr", addEvent(file, {{"Event_no", 99}})}, {"Ath_no", 1}});
    }
    const qint64 row = putTwoIndexEntriesOutOfOrder(meet(), u"Entry.entathno"_s);
    ASSERT_GT(row, 0);
    const QByteArray before = digest(meet());
    ASSERT_TRUE(run(u"damaged-athletes"_s, monthFirst));
    const QStringList once{u"The database '"_s + meet()
                           + u"' is damaged (Entry.entathno: the entry of row %1 out of order).\r\r"_s.arg(row) + repairAdvice()};
    for (int step = 1; step <= 3; ++step)
        EXPECT_EQ(fileLines(QDir(out()).filePath(u"said-%1.txt"_s.arg(step))), once) << "step " << step;
    EXPECT_EQ(digest(meet()).toStdString(), before.toStdString()) << "the file's bytes are as they were";
}

INSTANTIATE_TEST_SUITE_P(Indexes, LargeIndexOutOfOrder,
                         ::testing::Values(LargeIndex{"Entry.entevtptr", false}, LargeIndex{"Entry.entathno", true},
                                           LargeIndex{"Entry.entathnoevtptr", false},
                                           LargeIndex{"Entry.entevtptrseed", true}),
                         [](const ::testing::TestParamInfo<LargeIndex>& info) {
                             return QString::fromLatin1(info.param.index).replace(u'.', u'_').toStdString()
                                  + (info.param.shared ? "_Shared" : "_Alone");
                         });

INSTANTIATE_TEST_SUITE_P(Tables, DamageMetInUse,
                         ::testing::Values(DamagedTable{"Entry", false}, DamagedTable{"Event", true}),
                         [](const ::testing::TestParamInfo<DamagedTable>& info) {
                             return std::string(info.param.table);
                         });

} // namespace
} // namespace velmora::test
