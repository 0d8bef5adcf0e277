/*
 * Checks, on real files on disk, the recent meet list, the online login and service address, the
 * look-up database, the translation database and the helpers that read an open meet. The tests
 * share one pattern: put a file into a known state, call the function under test, then read the
 * file back and compare names, rows or raw bytes. The recent list tests carry list, count and menu
 * from call to call, as a running program does. The translation tests start from a fresh, older,
 * altered or damaged file and run the same check over it. Database handles sit in inner blocks
 * where the next step needs the file released.
 */
#include "SessionFixtures.h"

#include "common/EventTitles.h"
#include "common/MeetServices.h"
#include "database/session/MeetConnection.h"
#include "database/session/OpenMeet.h"
#include "database/session/OnlineServiceSettings.h"
#include "database/session/RecentDatabases.h"
#include "database/session/SessionServices.h"
#include "database/session/SideDatabases.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/files/FileTesting.h"
#include "platform/files/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

using namespace velmora;
using namespace velmora::database;

namespace {

// The fields below outlive a single call, so a test can make several updates in a row and pass the
// menu of one as the held list of the next.
class RecentDatabasesTest : public test::FolderTest {
protected:
    // Creates the empty file as well as naming it, which matters because the list drops files that
    // do not exist. It also brings back a file that was removed, so a test that deletes a meet
    // names it through meetPath() afterwards.
    QString meet(int i)
    {
        const QString path = meetPath(QStringLiteral("meet%1.mdb").arg(i));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }
    // Reads the list from disk, so a test can tell what was saved apart from what the menu shows.
    QStringList fileLines()
    {
        QStringList lines;
        files::readLines(recentDatabaseFile(), &lines);
        return lines;
    }

    QStringList list;
    // Starts at a value no list can have, so an update that left it alone would not pass for an
    // empty list.
    int count = -1;
    QStringList menu;
    // Keeps just the items of the latest call; a test that needs the earlier menu beside the new
    // one must copy it first.
    std::function<void(const QStringList&)> showMenu = [this](const QStringList& items) { menu = items; };
};

TEST_F(RecentDatabasesTest, OpenedDatabaseMovesToTheTop)
{
    // meet3 is on the list already, so opening it moves it instead of adding it: 1, 2, 3 becomes
    // 3, 1, 2 and the count stays 3.
    ASSERT_TRUE(files::writeLines(recentDatabaseFile(), {meet(1), meet(2), meet(3)}));
    UpdateRecentDatabaseList(list, count, meetDir(), QStringLiteral("meet3.mdb"), true, showMenu);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(menu, (QStringList{meet(3), meet(1), meet(2)}));
    // The list has ten places even when three are in use; count, not size(), tells how many hold a
    // meet.
    EXPECT_EQ(list.size(), 10);
    EXPECT_EQ(fileLines(), menu);
}

TEST_F(RecentDatabasesTest, ListKeepsTenAndDropsVanishedFiles)
{
    // Two more than the list can hold. With meet20 on top, the nine places left go to meet1 to
    // meet9, and meet10 to meet12 fall off.
    QStringList twelve;
    for (int i = 1; i <= 12; ++i)
        twelve << meet(i);
    ASSERT_TRUE(files::writeLines(recentDatabaseFile(), twelve));
    // Called for the file it creates: without it meet20 would count as vanished.
    meet(20);
    UpdateRecentDatabaseList(list, count, meetDir(), QStringLiteral("meet20.mdb"), true, showMenu);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(fileLines(), QStringList{meet(20)} + twelve.mid(0, 9));

    // Removes a meet that is on the saved list. The update that follows adds nothing, so the menu
    // falls from ten to nine while the file still names meet1.
    QFile::remove(meetPath(QStringLiteral("meet1.mdb")));
    UpdateRecentDatabaseList(list, count, QString(), QString(), false, showMenu);
    EXPECT_EQ(count, 9);
    EXPECT_FALSE(menu.contains(meetPath(QStringLiteral("meet1.mdb"))));
    EXPECT_EQ(fileLines().size(), 10); // written only when a database is added
}

// A list the disk refuses is held as the program holds it: the meets opened meanwhile stay on it,
// in their order, and the file keeps its old content until a write of it goes through.
TEST_F(RecentDatabasesTest, AListTheDiskRefusesIsHeldAndNoMeetOpenedMeanwhileDropsOff)
{
    ASSERT_TRUE(files::writeLines(recentDatabaseFile(), {meet(1), meet(2), meet(3)}));
    // Both files must exist before they are opened, or the updates would drop them as vanished.
    meet(4);
    meet(5);
    // Stays in force over the next two updates, until liftRefusal(); the file still reading 1, 2,
    // 3 at that point shows that neither got through.
    files::testing::refuseWrites(1);
    QString refused;
    UpdateRecentDatabaseList(list, count, meetDir(), QStringLiteral("meet4.mdb"), true, showMenu, {}, &refused);
    EXPECT_EQ(refused, errors::refusedWriteText(recentDatabaseFile(), errors::Refusal::NoRoom));
    // The file does not know meet4, so this copy is the one place that has it. Passed to the next
    // update, it takes the place of the file's content; starting from the file would give 5, 1, 2,
    // 3.
    const QStringList held = menu;
    UpdateRecentDatabaseList(list, count, meetDir(), QStringLiteral("meet5.mdb"), true, showMenu, held, &refused);
    EXPECT_FALSE(refused.isEmpty());
    EXPECT_EQ(menu, (QStringList{meet(5), meet(4), meet(1), meet(2), meet(3)}));
    files::testing::liftRefusal();
    EXPECT_EQ(fileLines(), (QStringList{meet(1), meet(2), meet(3)}));

    // Read without a meet added, then written with the next meet opened.
    QFile::remove(meetPath(QStringLiteral("meet2.mdb")));
    // Writes are possible again, but no meet is added. The held list is still the base, and meet2
    // leaves it because its file is gone: 5, 4, 1, 3.
    UpdateRecentDatabaseList(list, count, QString(), QString(), false, showMenu, menu, &refused);
    EXPECT_EQ(menu, (QStringList{meet(5), meet(4), meet(1), meet(3)}));
    // meet1 moves up from third place, giving 1, 5, 4, 3. This write goes through, so the file
    // catches up with both meets it had missed, and the empty refusal text reports the success.
    UpdateRecentDatabaseList(list, count, meetDir(), QStringLiteral("meet1.mdb"), true, showMenu, menu, &refused);
    EXPECT_TRUE(refused.isEmpty()) << refused.toStdString();
    EXPECT_EQ(fileLines(), (QStringList{meet(1), meet(5), meet(4), meet(3)}));
}

TEST_F(RecentDatabasesTest, NoListFileAtStartUpWritesNothing)
{
    // With no file and no meet to add, count must go from -1 to 0. Creating an empty list file
    // here would be a change of behaviour.
    UpdateRecentDatabaseList(list, count, QString(), QString(), false, showMenu);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(menu.isEmpty());
    EXPECT_FALSE(QFile::exists(recentDatabaseFile()));
}

TEST_F(RecentDatabasesTest, OnlineLoginFileGivesTheTrimmedName)
{
    // There is no login file yet: the read succeeds, hands back a single blank and stores that
    // same line, so the file exists from then on.
    QStringList lines;
    ASSERT_TRUE(ReadOnlineLoginFile(lines));
    EXPECT_EQ(lines, QStringList{QStringLiteral(" ")});
    QStringList stored;
    ASSERT_TRUE(files::readLines(onlineLoginFile(), &stored));
    EXPECT_EQ(stored, QStringList{QStringLiteral(" ")});

    // Shows two rules at once: blanks around the name are cut, and the second line is not handed
    // back.
    ASSERT_TRUE(files::writeLines(onlineLoginFile(), {QStringLiteral("  coach.smith  "), QStringLiteral("x")}));
    ASSERT_TRUE(ReadOnlineLoginFile(lines));
    EXPECT_EQ(lines, QStringList{QStringLiteral("coach.smith")});

    WriteOnlineLoginFile({QStringLiteral("meet.clerk")});
    QFile written(onlineLoginFile());
    // Opened without the Text flag, so the line end is compared as the bytes stored, carriage
    // return included, on any platform.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("meet.clerk\r\n"));
}

TEST_F(RecentDatabasesTest, OnlineServiceAddressHasADefaultUntilSet)
{
    EXPECT_EQ(ReadOnlineServiceAddress(), DefaultOnlineServiceAddress());
    EXPECT_TRUE(DefaultOnlineServiceAddress().startsWith(QStringLiteral("https://")));
    // Blanks around the address must not survive the round trip. Saving an empty address, further
    // down, is the way back to the default and not an error.
    ASSERT_TRUE(SaveOnlineServiceAddress(QStringLiteral(" https://entries.example.org/soap ")));
    EXPECT_EQ(ReadOnlineServiceAddress(), QStringLiteral("https://entries.example.org/soap"));
    ASSERT_TRUE(SaveOnlineServiceAddress(QString()));
    EXPECT_EQ(ReadOnlineServiceAddress(), DefaultOnlineServiceAddress());
}

// Adds nothing to its base but a suite name. The prompt() it uses gathers the texts shown to the
// user and keeps them until cleared, so tests that count messages clear it first.
class SideDatabasesTest : public test::SessionTest {};

TEST_F(SideDatabasesTest, LookUpDatabaseHoldsCountriesAndStates)
{
    ASSERT_TRUE(CreateSystemDatabase());
    db::Database lookUp = db::Database::open(systemDatabaseFile(), db::OpenMode::ReadOnly);
    const auto usa = lookUp.selectFirst(QStringLiteral("SELECT Cntry_name FROM Country WHERE Cntry_code = ?"),
                                        {QStringLiteral("USA")});
    ASSERT_TRUE(usa.has_value());
    EXPECT_EQ(usa->text(QStringLiteral("Cntry_name")), QStringLiteral("United States"));
    // Each country's states are in a table of their own, so one row from each shows that all three
    // were filled.
    const struct {
        const char* table;
        const char* code;
        const char* name;
    } states[] = {{"State", "CA", "California"}, {"StateCanada", "ON", "Ontario"}, {"StateAustralia", "NSW", "New South Wales"}};
    for (const auto& s : states) {
        // SQL cannot bind a table name to a placeholder, so the name is put into the text, while
        // the code is bound as a value.
        const auto row = lookUp.selectFirst(QStringLiteral("SELECT State_name FROM %1 WHERE State_code = ?")
                                                .arg(QString::fromLatin1(s.table)),
                                            {QString::fromLatin1(s.code)});
        ASSERT_TRUE(row.has_value()) << s.table;
        EXPECT_EQ(row->text(QStringLiteral("State_name")), QString::fromLatin1(s.name));
    }
    // A lower bound, so countries can be added to the data without touching the test.
    EXPECT_GT(lookUp.select(QStringLiteral("SELECT * FROM Country")).size(), 240u);
}

TEST_F(SideDatabasesTest, LookUpDatabaseHoldsTheAgeGradingTablesAndAnOlderOneGainsThem)
{
    ASSERT_TRUE(CreateSystemDatabase());
    // Looks up one event and age through the EvtAge index. A missing row gives 0.0, so the single
    // test for more than zero fails both when the row is absent and when its factor is empty.
    const auto factorOf = [](db::Database& lookUp) {
        const auto row = lookUp.seek(QStringLiteral("agegrade06"), QStringLiteral("EvtAge"), {QStringLiteral("M100"), 50});
        return row ? row->toDouble(QStringLiteral("age_factor")) : 0.0;
    };
    {
        // Dropping a table makes this file stand for an older one. The block closes the exclusive
        // handle before CreateSystemDatabase() needs the file again.
        db::Database lookUp = db::Database::open(systemDatabaseFile(), db::OpenMode::Exclusive);
        EXPECT_GT(factorOf(lookUp), 0.0);
        EXPECT_TRUE(lookUp.seek(QStringLiteral("occode06"), QStringLiteral("Evtcode"), {QStringLiteral("F10000R")}));
        lookUp.dropTable(QStringLiteral("agegrade06"));
    }
    ASSERT_TRUE(CreateSystemDatabase());
    db::Database lookUp = db::Database::open(systemDatabaseFile(), db::OpenMode::ReadOnly);
    EXPECT_GT(factorOf(lookUp), 0.0);
    // Exactly one row: occode06 was still there, and filling in the missing agegrade06 must not
    // load it a second time.
    EXPECT_EQ(lookUp.select(QStringLiteral("SELECT * FROM occode06 WHERE evt_code = ?"), {QStringLiteral("M100")}).size(), 1u);
    EXPECT_TRUE(lookUp.hasTable(QStringLiteral("Country")));
}

TEST_F(SideDatabasesTest, LookUpDataThatCannotBeReadLeavesNoFile)
{
    QString error;
    // The meet folder is given as the place to read the data from, which makes the build fail. The
    // caller gets false and a reason, and no half-built database that a later start could take for
    // a good one.
    EXPECT_FALSE(CreateSystemDatabase(meetDir(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(systemDatabaseFile()));
}

TEST_F(SideDatabasesTest, TranslationDatabaseGainsMissingLabelsInEnglish)
{
    // The first check builds the table with l_boys alone; the second, with the full keyword list,
    // has to widen that same table.
    ASSERT_TRUE(CheckTranslationDatabase({LabelText{QStringLiteral("l_boys"), 20, QStringLiteral("Boys")}},
                                         {LabelText{QStringLiteral("p_results"), 40, QStringLiteral("Results")}}, prompt()));
    ASSERT_TRUE(CheckTranslationDatabase(commonKeywordLabels(), {LabelText{QStringLiteral("p_results"), 40, QStringLiteral("Results")}},
                                         prompt()));
    db::Database translation = db::Database::open(translationDatabaseFile(), db::OpenMode::ReadOnly);
    const auto labels = translation.selectFirst(QStringLiteral("SELECT * FROM mainlang"));
    ASSERT_TRUE(labels.has_value());
    EXPECT_EQ(labels->text(QStringLiteral("l_andunder")), QStringLiteral("& Under"));
    // A label table has one row with a field per label. New labels become fields of that row, so a
    // second row would mean they were inserted instead.
    EXPECT_EQ(translation.select(QStringLiteral("SELECT * FROM mainlang")).size(), 1u);
    EXPECT_EQ(translation.selectFirst(QStringLiteral("SELECT p_results FROM mainlangphrase"))->text(QStringLiteral("p_results")),
              QStringLiteral("Results"));
}

// The labels of a small program: two keywords and two phrases.
const QList<LabelText> testKeywords{{QStringLiteral("l_Heat"), 10, QStringLiteral("Heat")},
                                    {QStringLiteral("l_Lane"), 5, QStringLiteral("Lane")}};
// l_HeatSheet differs in case from the l_heatsheet of the older database below, which is how the
// tests cover matching names without regard to case.
const QList<LabelText> testPhrases{{QStringLiteral("l_HeatSheet"), 20, QStringLiteral("Heat Sheet")},
                                   {QStringLiteral("l_EventList"), 30, QStringLiteral("Event List")}};

// A label table of the translation database: field names in order, then the texts of its rows.
QStringList labelTable(db::Database& database, const QString& table)
{
    // Field names come first, then one bracketed entry per row, such as l_Heat, l_Lane,
    // [Heat|Lane]. One comparison thus covers the fields, their order, the texts and the number of
    // rows.
    QStringList shown;
    for (const db::FieldDef& field : database.table(table).fields)
        shown << field.name;
    for (const db::Row& row : database.select(QStringLiteral("SELECT * FROM ") + table)) {
        QStringList texts;
        for (int i = 0; i < row.count(); ++i)
            texts << row.text(row.name(i));
        shown << QLatin1Char('[') + texts.join(QLatin1Char('|')) + QLatin1Char(']');
    }
    return shown;
}

// An older translation database: its main language translated, a field no label has any more,
// a label it lacks, and English tables of an older list.
void makeOlderTranslationDatabase()
{
    // The handle closes when this function returns, so the caller can open the file in any mode or
    // write to it directly.
    db::Database database = db::Database::create(translationDatabaseFile());
    // Makes a table with one row; fields and texts are paired by position, so both lists need the
    // same length.
    const auto table = [&](const QString& name, const QStringList& fields, const QStringList& texts) {
        db::TableDef def;
        def.name = name;
        for (const QString& field : fields)
            def.fields << db::FieldDef{field, db::FieldType::Text, 20, true};
        database.createTable(def);
        database.insertValues(name, fields, QVariantList(texts.cbegin(), texts.cend()));
    };
    // Against the test labels, l_Flights is out of date and l_Lane is missing, while Serie is a
    // translation that has to survive. No englishphrase table is made at all, so the check must
    // create it.
    table(QStringLiteral("mainlang"), {QStringLiteral("l_Heat"), QStringLiteral("l_Flights")},
          {QStringLiteral("Serie"), QStringLiteral("Grupos")});
    table(QStringLiteral("english"), {QStringLiteral("l_Heat"), QStringLiteral("l_Flights")},
          {QStringLiteral("Heat!"), QStringLiteral("Flights")});
    // A keyword field among the phrases is a label still: it stays.
    table(QStringLiteral("mainlangphrase"), {QStringLiteral("l_heatsheet"), QStringLiteral("l_Lane")},
          {QStringLiteral("Hoja de series"), QStringLiteral("Calle")});
}

TEST_F(SideDatabasesTest, TheFirstStartBuildsEveryLabelTableInEnglish)
{
    // Filled beforehand to show that the check empties the list. On a first build nothing is
    // reported as added, although every label is new.
    QStringList added{QStringLiteral("stale")};
    ASSERT_TRUE(CheckTranslationDatabase(testKeywords, testPhrases, prompt(), &added));
    EXPECT_TRUE(added.isEmpty());
    EXPECT_TRUE(prompt().texts().isEmpty());
    db::Database database = db::Database::open(translationDatabaseFile(), db::OpenMode::ReadOnly);
    const QStringList keywords{QStringLiteral("l_Heat"), QStringLiteral("l_Lane"), QStringLiteral("[Heat|Lane]")};
    const QStringList phrases{QStringLiteral("l_HeatSheet"), QStringLiteral("l_EventList"),
                              QStringLiteral("[Heat Sheet|Event List]")};
    EXPECT_EQ(labelTable(database, QStringLiteral("mainlang")), keywords);
    EXPECT_EQ(labelTable(database, QStringLiteral("english")), keywords);
    EXPECT_EQ(labelTable(database, QStringLiteral("mainlangphrase")), phrases);
    EXPECT_EQ(labelTable(database, QStringLiteral("englishphrase")), phrases);
    // The field takes its width from the label's own entry: 5 for l_Lane.
    EXPECT_EQ(database.table(QStringLiteral("mainlang")).fields.at(1).size, 5);
}

TEST_F(SideDatabasesTest, AnOlderTranslationDatabaseKeepsItsTranslationsAndTakesTheNewLabels)
{
    makeOlderTranslationDatabase();
    QStringList added;
    ASSERT_TRUE(CheckTranslationDatabase(testKeywords, testPhrases, prompt(), &added));
    // l_EventList is added to the phrases too but is not reported: the list names new keywords
    // only.
    EXPECT_EQ(added, QStringList{QStringLiteral("l_Lane")});
    {
        db::Database database = db::Database::open(translationDatabaseFile(), db::OpenMode::ReadOnly);
        // Serie is kept, l_Flights goes together with its text, and l_Lane arrives with its
        // English text until someone translates it.
        EXPECT_EQ(labelTable(database, QStringLiteral("mainlang")),
                  (QStringList{QStringLiteral("l_Heat"), QStringLiteral("l_Lane"), QStringLiteral("[Serie|Lane]")}));
        // The English table carries no translations worth keeping, so Heat! gives way to the
        // program's own text.
        EXPECT_EQ(labelTable(database, QStringLiteral("english")),
                  (QStringList{QStringLiteral("l_Heat"), QStringLiteral("l_Lane"), QStringLiteral("[Heat|Lane]")}));
        // l_heatsheet answers for l_HeatSheet and keeps its stored spelling; a comparison that
        // minded case would add the label a second time. The new phrase goes to the end.
        EXPECT_EQ(labelTable(database, QStringLiteral("mainlangphrase")),
                  (QStringList{QStringLiteral("l_heatsheet"), QStringLiteral("l_Lane"), QStringLiteral("l_EventList"),
                               QStringLiteral("[Hoja de series|Calle|Event List]")}));
        EXPECT_EQ(labelTable(database, QStringLiteral("englishphrase")),
                  (QStringList{QStringLiteral("l_HeatSheet"), QStringLiteral("l_EventList"),
                               QStringLiteral("[Heat Sheet|Event List]")}));
    }
    // The next start finds nothing new.
    ASSERT_TRUE(CheckTranslationDatabase(testKeywords, testPhrases, prompt(), &added));
    EXPECT_TRUE(added.isEmpty());
}

TEST_F(SideDatabasesTest, ALaterStartKeepsEnglishTablesThatHoldTheLabelsAndRebuildsOthers)
{
    // Compares whole files, so a change that a query would not show, such as a table dropped and
    // made again, can still be seen.
    const auto bytes = [] {
        QFile file(translationDatabaseFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    ASSERT_TRUE(CheckTranslationDatabase(testKeywords, testPhrases, prompt()));
    const QByteArray first = bytes();
    ASSERT_TRUE(CheckTranslationDatabase(testKeywords, testPhrases, prompt()));
    EXPECT_EQ(bytes(), first); // nothing written at all

    const QStringList keywords{QStringLiteral("l_Heat"), QStringLiteral("l_Lane"), QStringLiteral("[Heat|Lane]")};
    // The text names the case in a failure message; the function spoils the English table in one
    // way.
    struct Case {
        const char* what;
        std::function<void(db::Database&)> change;
    };
    // All cases run on the same file, each starting from the table the previous one had rebuilt.
    // The narrower field still has room for Heat, so its text stays right and the width alone must
    // set off the rebuild.
    const Case cases[] = {
        {"a text changed", [](db::Database& d) { d.execute(QStringLiteral("UPDATE english SET l_Lane = 'Lanes'")); }},
        {"a second row", [](db::Database& d) { d.insertValues(QStringLiteral("english"), {QStringLiteral("l_Heat")}, {QStringLiteral("Heat")}); }},
        {"no row", [](db::Database& d) { d.execute(QStringLiteral("DELETE FROM english")); }},
        {"a field gone", [](db::Database& d) { d.deleteField(QStringLiteral("english"), QStringLiteral("l_Lane")); }},
        {"a field narrower", [](db::Database& d) { d.resizeTextField(QStringLiteral("english"), QStringLiteral("l_Heat"), 4); }},
        {"a field more", [](db::Database& d) { d.addField(QStringLiteral("english"), db::FieldDef{QStringLiteral("l_Old"), db::FieldType::Text, 20, true}); }},
        {"an index", [](db::Database& d) { d.createIndex(QStringLiteral("english"), db::IndexDef{QStringLiteral("heat"), {QStringLiteral("l_Heat")}}); }},
        {"the table gone", [](db::Database& d) { d.dropTable(QStringLiteral("english")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The block ends the exclusive open before the check, which needs the file for itself
            // to repair it.
            db::Database database = db::Database::open(translationDatabaseFile(), db::OpenMode::Exclusive);
            c.change(database);
        }
        ASSERT_TRUE(CheckTranslationDatabase(testKeywords, testPhrases, prompt()));
        db::Database database = db::Database::open(translationDatabaseFile(), db::OpenMode::ReadOnly);
        EXPECT_EQ(labelTable(database, QStringLiteral("english")), keywords);
        // labelTable() does not show indexes, so the index case would go unnoticed without this
        // line.
        EXPECT_TRUE(database.table(QStringLiteral("english")).indexes.isEmpty());
        EXPECT_EQ(database.table(QStringLiteral("english")).fields.at(1).size, 5);
    }
    // Covers every case above: rebuilding English tables is routine and must not bother the user.
    EXPECT_TRUE(prompt().texts().isEmpty());
}

// A start that finds the file as the last check left it, under the same labels, has nothing to
// bring up and leaves it closed; any change since, or other labels, brings the full check back.
TEST_F(SideDatabasesTest, ALaterStartChecksInFullOnlyAFileChangedSinceTheLastCheck)
{
    ASSERT_TRUE(CheckTranslationDatabase(testKeywords, testPhrases, prompt()));
    // A check in the same tick of the file system's clock as the file's last change is not taken
    // for the file's last word; one a tick later is.
    QThread::msleep(30);
    ASSERT_TRUE(CheckTranslationDatabase(testKeywords, testPhrases, prompt()));
    {
        // An exclusive open would fail while another holds the file.
        db::Database held = db::Database::open(translationDatabaseFile(), db::OpenMode::Shared);
        // Succeeds although the file is held, which shows that the check did not need it
        // exclusively.
        ASSERT_TRUE(CheckTranslationDatabase(testKeywords, testPhrases, prompt()));
        EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(QLatin1Char('|')).toStdString();
        // One label more than at the last check. The file is unchanged, but the labels are not, so
        // the full check runs and fails on the held file.
        const QList<LabelText> more{testKeywords.first(), testKeywords.last(), {QStringLiteral("l_Wind"), 4, QStringLiteral("Wind")}};
        EXPECT_FALSE(CheckTranslationDatabase(more, testPhrases, prompt()));
        // Now the labels match again and the file has changed instead, which must bring the full
        // check back just the same.
        held.execute(QStringLiteral("UPDATE english SET l_Lane = 'Lanes'"));
        prompt().clear();
        EXPECT_FALSE(CheckTranslationDatabase(testKeywords, testPhrases, prompt()));
    }
    prompt().clear();
    // With the other handle closed the full check gets through, and Lanes is put back to Lane.
    ASSERT_TRUE(CheckTranslationDatabase(testKeywords, testPhrases, prompt()));
    db::Database database = db::Database::open(translationDatabaseFile(), db::OpenMode::ReadOnly);
    EXPECT_EQ(labelTable(database, QStringLiteral("english")),
              (QStringList{QStringLiteral("l_Heat"), QStringLiteral("l_Lane"), QStringLiteral("[Heat|Lane]")}));
}

// A damaged file is rebuilt at start-up, keeping the translations still readable, and said; the
// damaged file stays beside it as it was.
TEST_F(SideDatabasesTest, ADamagedTranslationDatabaseIsRebuiltKeepingWhatCanBeRead)
{
    // The damage functions return void because the ASSERT macros inside them leave by a plain
    // return.
    struct Case {
        const char* what;
        std::function<void()> damage;
        QString heat; // the main language's l_Heat afterwards
    };
    // The two cases differ in what can be saved. From a file of x bytes nothing can, so l_Heat
    // falls back to Heat; with one English page lost, mainlang is still readable and Serie stays.
    const Case cases[] = {
        {"nothing of it a database",
         [] {
             QFile file(translationDatabaseFile());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray(4096, 'x'));
         },
         QStringLiteral("Heat")},
        {"the English keywords' page overwritten",
         [] {
             makeOlderTranslationDatabase();
             qint64 page = 0;
             qint64 pageSize = 0;
             {
                 db::Database database = db::Database::open(translationDatabaseFile(), db::OpenMode::ReadOnly);
                 // SQLite's own schema table tells on which page the english table starts. Reading
                 // it in a block closes the database before the file is overwritten underneath it.
                 page = database.selectFirst(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'english'"))
                            ->value(0).toLongLong();
                 pageSize = database.selectFirst(QStringLiteral("SELECT page_size FROM pragma_page_size()"))->value(0).toLongLong();
             }
             // Page 1 holds the file header and the schema; overwriting it would lose the whole
             // database, not one table.
             ASSERT_GT(page, 1);
             QFile file(translationDatabaseFile());
             // ReadWrite keeps the content, where WriteOnly alone would cut the file to nothing.
             // Pages count from 1, so page 3 of 4096 bytes starts at byte 8192.
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_TRUE(file.seek((page - 1) * pageSize));
             file.write(QByteArray(int(pageSize), '\x5a'));
         },
         QStringLiteral("Serie")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the copies kept by the case before, so that finding exactly one afterwards speaks
        // for this case.
        QDir folder = QFileInfo(translationDatabaseFile()).absoluteDir();
        for (const QString& name : folder.entryList({QStringLiteral("*.damaged*")}))
            folder.remove(name);
        QFile::remove(translationDatabaseFile());
        c.damage();
        QFile file(translationDatabaseFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Taken after the damage and before the check, to show that the file set aside is the
        // damaged one byte for byte.
        const QByteArray before = file.readAll();
        file.close();
        prompt().clear();
        ASSERT_TRUE(CheckTranslationDatabase(testKeywords, testPhrases, prompt()));
        ASSERT_EQ(prompt().texts().size(), 1) << prompt().texts().join(QLatin1Char('|')).toStdString();
        const QStringList kept = folder.entryList({QStringLiteral("*.damaged*")});
        ASSERT_EQ(kept.size(), 1);
        // The message must name the file actually kept, so the expected text is built from the
        // name found in the folder.
        EXPECT_EQ(prompt().lastText(), TranslationDatabaseRebuiltText(folder.filePath(kept.first())));
        QFile damaged(folder.filePath(kept.first()));
        ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
        EXPECT_EQ(damaged.readAll(), before);

        // Looks at the whole rebuilt file, not just the tables read below, so damage carried over
        // elsewhere would show.
        EXPECT_TRUE(db::Database::check(translationDatabaseFile()).sound());
        db::Database database = db::Database::open(translationDatabaseFile(), db::OpenMode::ReadOnly);
        EXPECT_EQ(labelTable(database, QStringLiteral("english")),
                  (QStringList{QStringLiteral("l_Heat"), QStringLiteral("l_Lane"), QStringLiteral("[Heat|Lane]")}));
        EXPECT_EQ(database.selectFirst(QStringLiteral("SELECT l_Heat FROM mainlang"))->text(QStringLiteral("l_Heat")), c.heat);
    }
}

TEST_F(SideDatabasesTest, ATranslationDatabaseThatCannotBeBroughtUpIsLeftAsItWas)
{
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    // Each entry makes a file that the check has to give up on.
    const Case cases[] = {
        // The old field cannot go while an index holds it: nothing of the check stays.
        {"an indexed old field",
         [] {
             makeOlderTranslationDatabase();
             db::Database database = db::Database::open(translationDatabaseFile(), db::OpenMode::Exclusive);
             database.createIndex(QStringLiteral("mainlang"), db::IndexDef{QStringLiteral("flights"), {QStringLiteral("l_Flights")}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(translationDatabaseFile());
        c.make();
        QFile file(translationDatabaseFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The bytes are compared after the failed check, so even a partial step, such as l_Lane
        // added while l_Flights could not go, would be found.
        const QByteArray before = file.readAll();
        file.close();
        prompt().clear();
        EXPECT_FALSE(CheckTranslationDatabase(testKeywords, testPhrases, prompt()));
        // One message for the whole failure, not one for each label or table.
        ASSERT_EQ(prompt().texts().size(), 1);
        EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Problem: "))) << prompt().lastText().toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
    }
}

TEST_F(SideDatabasesTest, CommonHelpersReadTheOpenMeet)
{
    // The order matters: the side databases must exist before their words are changed, and the
    // words must be changed before the meet is opened, as the session reads its labels from that
    // file.
    createSideDatabases();
    createMeet();
    {
        db::Database translation = db::Database::open(translationDatabaseFile(), db::OpenMode::Exclusive);
        // A word cleared in the main language is stored as Null.
        translation.execute(QStringLiteral("UPDATE mainlang SET l_boys = ?, l_meter = NULL"), {QStringLiteral("Garcons")});
    }
    OpenMeetDatabase(QStringLiteral("V - "), session());
    // Stops here if the open failed, showing what the user was told, since all that follows reads
    // from the open meet.
    ASSERT_TRUE(session().MeetDatabase().isOpen()) << prompt().texts().join(QLatin1Char('|')).toStdString();

    const common::MeetServices& services = session().services();
    EXPECT_EQ(services.keywordLabel(QStringLiteral("l_boys")), QStringLiteral("Garcons"));
    // The cleared word prints empty in event titles, as the reports print it.
    EXPECT_EQ(services.keywordLabel(QStringLiteral("l_meter")), QString());
    // The title starts with the translated l_boys word and the distance. The cleared l_meter must
    // leave a gap there and not fall back to the English Meter.
    const QString title = common::FormatEventTitle(QStringLiteral("B"), 100.0f, QStringLiteral("A"), 0, 109, 0,
                                                   QStringLiteral("M"), QString(), QStringLiteral(" "), QStringLiteral("I"),
                                                   0, false, false, false, services);
    EXPECT_TRUE(title.startsWith(QStringLiteral("Garcons 100"))) << title.toStdString();
    EXPECT_FALSE(title.contains(QStringLiteral("Meter"))) << title.toStdString();
    // Three answers to keep apart: a cleared word is an empty text, an unknown word is no value,
    // and without any labels even a known word has no value.
    EXPECT_EQ(MainLanguageText(session().MainLanguageLabels(), QStringLiteral("l_meter")), QString());
    EXPECT_EQ(MainLanguageText(session().MainLanguageLabels(), QStringLiteral("l_nosuchword")), std::nullopt);
    EXPECT_EQ(MainLanguageText(std::nullopt, QStringLiteral("l_boys")), std::nullopt);
    EXPECT_EQ(services.eventNameEntry(1), QStringLiteral("Dash"));
    EXPECT_EQ(services.settings().MeetKindLetter, QStringLiteral("T"));
    EXPECT_EQ(services.settings().Meet_class, session().MeetSettings().Meet_class);
    // Has to be an ASSERT, as the next line reads through the optional.
    ASSERT_TRUE(services.findDivision(1).has_value());
    EXPECT_EQ(services.findDivision(1)->abbr, QStringLiteral("V"));
    CloseMeetDatabase(session());
}

} // namespace
