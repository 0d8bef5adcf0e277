/*
 * Checks the creation of a new meet database, from the file on disk down to the default rows in
 * its tables. Most tests create a meet through the fixture and compare it with the expected
 * layouts or with values written out here. The others call the creation functions themselves, to
 * check return codes, session flags and what is left in the folder after a failure. Creation takes
 * its target from the path set in the session, so that path has to be set first.
 */
#include "ExpectedLayout.h"
#include "MeetFixtures.h"

#include "database/schema/MeetDatabaseCreate.h"
#include "database/schema/MeetSchema.h"

#include <QDate>
#include <QDir>
#include <QFile>

using namespace velmora;
using namespace velmora::test;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class CreateMeetDatabaseTest : public MeetTest {};

TEST_F(CreateMeetDatabaseTest, CreatesTheFileAndLeavesItClosedWithTheNewMeetFlagSet)
{
    const QString path = meetPath(QStringLiteral("Spring Relays.mdb"));
    session().setMeetDatabasePath(path);

    // The result is 1 for success and 2 for failure, as the two failing tests below show.
    EXPECT_EQ(database::CreateMeetDatabase(session()), 1);

    EXPECT_TRUE(prompt().shown().isEmpty());
    EXPECT_TRUE(session().NewMeetCreated());
    // The caller has to open the new file itself; creation does not leave it in the session.
    EXPECT_FALSE(session().MeetDatabase().isOpen());
    // Only the meet file remains: the temporary file it was built in has become it.
    EXPECT_EQ(QDir(meetDir()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Spring Relays.mdb")});
    // Opening exclusively also shows that creation kept no handle on the file.
    db::Database reopened = db::Database::open(path, db::OpenMode::Exclusive);
    EXPECT_TRUE(reopened.isOpen());
}

TEST_F(CreateMeetDatabaseTest, EveryTableHasTheFieldsAndIndexesOfItsLayout)
{
    db::Database& db = createAndOpenMeet();

    // Names are compared as a list, so the order of the tables counts too. ASSERT stops the test
    // here, because the loop below looks each table up by name.
    QStringList expectedNames;
    for (const db::TableDef& t : expectedMeetTables())
        expectedNames << t.name;
    ASSERT_EQ(db.tableNames(), expectedNames);

    for (const db::TableDef& expected : expectedMeetTables()) {
        SCOPED_TRACE(expected.name.toStdString());
        const db::TableDef actual = db.table(expected.name);
        EXPECT_EQ(actual.name, expected.name);
        // The loop below indexes both lists with one counter, so unequal lengths must end the test
        // before it starts.
        ASSERT_EQ(actual.fields.size(), expected.fields.size()) << fieldNames(actual).join(QLatin1Char(' ')).toStdString();
        for (int i = 0; i < expected.fields.size(); ++i) {
            // A copy, since its size may be changed below.
            db::FieldDef want = expected.fields[i];
            if (want.type == db::FieldType::Text && want.size == 0) {
                // Created without a length: the engine's default, room for at least a letter.
                EXPECT_GE(actual.fields[i].size, 1) << want.name.toStdString();
                // Taking over the actual size removes the length from the comparison, while
                // describe() still compares the rest of the field.
                want.size = actual.fields[i].size;
            }
            EXPECT_EQ(describe(actual.fields[i]), describe(want));
        }
        // Guards the index loop in the same way as the field count above.
        ASSERT_EQ(actual.indexes.size(), expected.indexes.size()) << indexNames(actual).join(QLatin1Char(' ')).toStdString();
        for (int i = 0; i < expected.indexes.size(); ++i)
            EXPECT_EQ(describe(actual.indexes[i]), describe(expected.indexes[i]));
    }
}

TEST_F(CreateMeetDatabaseTest, OnlyEightTablesStartWithRows)
{
    db::Database& db = createAndOpenMeet();
    // A table not named here falls back to 0 through value(), so a new table with default rows has
    // to be added to this map.
    const QMap<QString, int> withRows{{QStringLiteral("Divisions"), 10}, {QStringLiteral("Meet"), 1},
                                      {QStringLiteral("Regions"), 4},    {QStringLiteral("Scoring"), 60},
                                      {QStringLiteral("StdAlleys"), 10}, {QStringLiteral("StdLanes"), 10},
                                      {QStringLiteral("Team"), 1},       {QStringLiteral("Waterfall"), 160}};
    for (const db::TableDef& t : expectedMeetTables())
        EXPECT_EQ(rowCount(db, t.name), withRows.value(t.name, 0)) << t.name.toStdString();
}

TEST_F(CreateMeetDatabaseTest, TheMeetRowIsTheDemoMeetOfToday)
{
    db::Database& db = createAndOpenMeet();
    const db::Row meet = *db.selectFirst(QStringLiteral("SELECT * FROM Meet"));
    const QDate today = QDate::currentDate();

    // Zeros are listed on purpose: a field set to 0 is not Null, and leaving out team_evenlanes,
    // for example, would send it to the branch that expects Null. Keys are matched with their
    // letter case, so they must be spelled as in the layout, such as meet_meetstyle with a small
    // m.
    const QVariantMap assigned{
        {QStringLiteral("Meet_name1"), QStringLiteral("Demo Meet")}, {QStringLiteral("Meet_start"), today},
        {QStringLiteral("Meet_end"), today}, {QStringLiteral("Meet_idformat"), 1}, {QStringLiteral("Meet_class"), 1},
        {QStringLiteral("Meet_meettype"), 1}, {QStringLiteral("meet_meetstyle"), 1}, {QStringLiteral("Meet_course"), 1},
        {QStringLiteral("Calc_date"), today}, {QStringLiteral("Lastname_first"), true},
        {QStringLiteral("Punct_names"), true}, {QStringLiteral("Punct_teams"), true},
        {QStringLiteral("prelimheats_circle"), 3}, {QStringLiteral("foreign_infinal"), true},
        {QStringLiteral("exh_infinal"), true}, {QStringLiteral("team_evenlanes"), 0},
        {QStringLiteral("team_oddlanes"), 0}, {QStringLiteral("open_senior_none"), QStringLiteral("N")},
        {QStringLiteral("apnews_team"), QStringLiteral("S")}, {QStringLiteral("entryqual_faster"), true},
        {QStringLiteral("language_choice"), QStringLiteral("ENGLISH")}, {QStringLiteral("check_times"), true},
        {QStringLiteral("entrylimits_warn"), true}, {QStringLiteral("foreign_getteampoints"), true},
        {QStringLiteral("indtopmany_awards"), 0}, {QStringLiteral("reltopmany_awards"), 0},
        {QStringLiteral("use_compnumbers"), true}, {QStringLiteral("compno_uniqueness"), 0},
        {QStringLiteral("autoinc_compno"), true}, {QStringLiteral("timedfinal_randrule"), QStringLiteral("A")},
        {QStringLiteral("round1_randrule"), QStringLiteral("A")}, {QStringLiteral("round234_randrule"), QStringLiteral("A")},
        {QStringLiteral("stdevt_oneyragegrade"), true}, {QStringLiteral("multievt_fiveyragegrade"), true},
    };
    // Every other field is unset: Null, or False for a yes/no field (the marker among them).
    for (const db::FieldDef& f : expectedMeetTable(QStringLiteral("Meet")).fields) {
        SCOPED_TRACE(f.name.toStdString());
        const QVariant value = meet.value(f.name);
        // The layout drives the loop, not the map, so a field added to the layout is tested even
        // if nobody lists it here.
        if (assigned.contains(f.name)) {
            // The field's type picks the accessor, so that values are compared in their own type
            // and not by how the database hands them over.
            if (f.type == db::FieldType::Date)
                EXPECT_EQ(meet.date(f.name), today);
            else if (f.type == db::FieldType::Text)
                EXPECT_EQ(meet.text(f.name), assigned.value(f.name).toString());
            else if (f.type == db::FieldType::Boolean)
                EXPECT_EQ(meet.toBool(f.name), assigned.value(f.name).toBool());
            else
                EXPECT_EQ(meet.toLong(f.name), assigned.value(f.name).toLongLong());
        } else if (f.type == db::FieldType::Boolean) {
            // Null would also read as False through toBool, so it is ruled out separately.
            EXPECT_FALSE(value.isNull());
            EXPECT_FALSE(meet.toBool(f.name));
        } else {
            EXPECT_TRUE(value.isNull());
        }
    }
}

TEST_F(CreateMeetDatabaseTest, DivisionsRegionsAndTheUnattachedTeam)
{
    db::Database& db = createAndOpenMeet();

    const auto divisions = db.select(QStringLiteral("SELECT * FROM Divisions ORDER BY Div_no"));
    // The rows are indexed below, so a wrong count has to stop the test.
    ASSERT_EQ(divisions.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const db::Row& d = divisions[size_t(i)];
        EXPECT_EQ(d.toLong(QStringLiteral("Div_no")), i + 1);
        // Divisions 3 to 10 hold a single blank, neither Null nor an empty text. The division
        // cache treats a blank abbreviation as a division not in use.
        const QString abbr = i == 0 ? QStringLiteral("V") : i == 1 ? QStringLiteral("JV") : QStringLiteral(" ");
        const QString name = i == 0 ? QStringLiteral("Varsity") : i == 1 ? QStringLiteral("Junior Varsity") : QStringLiteral(" ");
        EXPECT_EQ(d.text(QStringLiteral("Div_abbr")), abbr);
        EXPECT_EQ(d.text(QStringLiteral("Div_name")), name);
        // These stay Null, which tells "not set" from a limit of 0.
        for (const char* unset : {"low_age", "high_age", "low_yeardate", "high_yeardate", "beg_date", "end_date", "max_entries"})
            EXPECT_TRUE(d.isNull(QLatin1String(unset))) << unset;
    }

    const auto regions = db.select(QStringLiteral("SELECT * FROM Regions ORDER BY Reg_no"));
    const QStringList abbrs{QStringLiteral("NE"), QStringLiteral("SE"), QStringLiteral("NW"), QStringLiteral("SW")};
    const QStringList names{QStringLiteral("Northeast"), QStringLiteral("Southeast"), QStringLiteral("Northwest"),
                            QStringLiteral("Southwest")};
    // Four rows must exist before they are indexed by position.
    ASSERT_EQ(regions.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(regions[size_t(i)].toLong(QStringLiteral("Reg_no")), i + 1);
        EXPECT_EQ(regions[size_t(i)].text(QStringLiteral("Reg_abbr")), abbrs[i]);
        EXPECT_EQ(regions[size_t(i)].text(QStringLiteral("Reg_name")), names[i]);
        for (const char* unset : {"fem_size", "male_size", "combined_size"})
            EXPECT_TRUE(regions[size_t(i)].isNull(QLatin1String(unset)));
    }

    const db::Row team = *db.selectFirst(QStringLiteral("SELECT * FROM Team"));
    // Runs over the whole layout, so a Team field not named in the branches must be Null,
    // including one added later.
    for (const db::FieldDef& f : expectedMeetTable(QStringLiteral("Team")).fields) {
        if (f.name == QLatin1String("Team_no"))
            EXPECT_EQ(team.toLong(f.name), 1);
        else if (f.name == QLatin1String("Team_name") || f.name == QLatin1String("Team_short"))
            EXPECT_EQ(team.text(f.name), QStringLiteral("Unattached"));
        else if (f.name == QLatin1String("Team_abbr"))
            EXPECT_EQ(team.text(f.name), QStringLiteral("UNA ")); // with its trailing blank
        else
            EXPECT_TRUE(team.isNull(f.name)) << f.name.toStdString();
    }
}

TEST_F(CreateMeetDatabaseTest, PointsByPlaceServeEveryDivisionAndBothSexes)
{
    db::Database& db = createAndOpenMeet();
    // Points for places 1 to 8, held at index place - 1: place 3 reads points[2], which is 6.
    const double points[] = {10, 8, 6, 5, 4, 3, 2, 1};
    for (int place = 1; place <= 30; ++place) {
        for (const char* sex : {"F", "M"}) {
            const auto rows = db.select(QStringLiteral("SELECT * FROM Scoring WHERE score_place = ? AND score_sex = ?"),
                                        {place, QString::fromLatin1(sex)});
            // One row for each place and sex: 30 places times 2 sexes give the 60 rows counted for
            // Scoring above.
            ASSERT_EQ(rows.size(), 1u) << place << sex;
            // Places 9 to 30 have rows too, but with 0 points; the test on place also keeps the
            // index inside the array.
            const double want = place <= 8 ? points[place - 1] : 0.0;
            // Division number 0 is how one set of points serves every division.
            EXPECT_EQ(rows[0].toInt(QStringLiteral("score_divno")), 0);
            EXPECT_EQ(rows[0].toDouble(QStringLiteral("ind_score")), want);
            EXPECT_EQ(rows[0].toDouble(QStringLiteral("rel_score")), want);
        }
    }
}

TEST_F(CreateMeetDatabaseTest, LaneAlleyAndWaterfallOrders)
{
    db::Database& db = createAndOpenMeet();
    // Row n is for n + 1 lanes and lists them from the best position on; 0 fills the unused
    // places. The order starts in the middle and alternates outwards, higher lane first: 8 lanes
    // give 4, 5, 3, 6, 2, 7, 1, 8. With an odd number it starts at the exact centre, so 7 lanes
    // also begin with lane 4.
    const int orders[10][10] = {
        {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 0, 0, 0, 0, 0, 0, 0, 0}, {2, 3, 1, 0, 0, 0, 0, 0, 0, 0},
        {2, 3, 1, 4, 0, 0, 0, 0, 0, 0}, {3, 4, 2, 5, 1, 0, 0, 0, 0, 0}, {3, 4, 2, 5, 1, 6, 0, 0, 0, 0},
        {4, 5, 3, 6, 2, 7, 1, 0, 0, 0}, {4, 5, 3, 6, 2, 7, 1, 8, 0, 0}, {5, 6, 4, 7, 3, 8, 2, 9, 1, 0},
        {5, 6, 4, 7, 3, 8, 2, 9, 1, 10},
    };
    // Lanes and alleys start with the same orders, so one table of expected values serves both.
    for (const QString& table : {QStringLiteral("StdLanes"), QStringLiteral("StdAlleys")}) {
        const auto rows = db.select(QStringLiteral("SELECT * FROM %1 ORDER BY tot_lanes").arg(table));
        ASSERT_EQ(rows.size(), 10u);
        for (int n = 0; n < 10; ++n) {
            EXPECT_EQ(rows[size_t(n)].toInt(QStringLiteral("tot_lanes")), n + 1);
            // Column names carry two digits: k = 0 reads order_01 and k = 9 reads order_10.
            for (int k = 0; k < 10; ++k)
                EXPECT_EQ(rows[size_t(n)].toInt(QStringLiteral("order_%1").arg(k + 1, 2, 10, QLatin1Char('0'))),
                          orders[n][k])
                    << table.toStdString() << " lanes " << n + 1 << " position " << k + 1;
        }
    }
    const auto waterfall = db.select(QStringLiteral("SELECT * FROM Waterfall ORDER BY Pos_no"));
    ASSERT_EQ(waterfall.size(), 160u);
    // Position and rank are equal in each row, 1 to 160, so by default a waterfall start follows
    // the ranking directly.
    for (int r = 0; r < 160; ++r) {
        EXPECT_EQ(waterfall[size_t(r)].toLong(QStringLiteral("Pos_no")), r + 1);
        EXPECT_EQ(waterfall[size_t(r)].toLong(QStringLiteral("Rank_no")), r + 1);
    }
}

TEST_F(CreateMeetDatabaseTest, CountersStartAtOne)
{
    db::Database& db = createAndOpenMeet();
    // The counter is read from the new row without calling update(), so a caller can know the
    // number before storing the row.
    for (const char* table : {"Event", "Athlete", "Relay", "Eventmulti", "Session", "RecordTags", "TagNames"})
        EXPECT_EQ(db.addNew(QLatin1String(table)).counter(), 1) << table;
    EXPECT_EQ(db.addNew(QStringLiteral("Team")).counter(), 2); // after the unattached team
}

TEST_F(CreateMeetDatabaseTest, RefusesAPathWhereAFileExists)
{
    const QString path = meetPath(QStringLiteral("taken.mdb"));
    {
        // The inner block closes the file, so its text is on disk before creation meets it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a meet");
    }
    session().setMeetDatabasePath(path);

    EXPECT_EQ(database::CreateMeetDatabase(session()), 2);

    // A single message is expected, and the check also keeps first() from being called on an empty
    // list.
    ASSERT_EQ(prompt().shown().size(), 1);
    EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Can't create database; "))) << prompt().lastText().toStdString();
    EXPECT_EQ(prompt().shown().first().icon, ui::Icon::Error);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The old contents must survive: creation refuses the path and does not overwrite the file.
    EXPECT_EQ(file.readAll(), QByteArray("not a meet"));
}

TEST_F(CreateMeetDatabaseTest, AFailurePartWayLeavesNoFileBehind)
{
    // A table whose index names a field it does not have cannot be created.
    // It comes after the Meet row has been written.
    QList<database::MeetTable> tables{*database::FindMeetTable(QStringLiteral("Divisions")),
                                      *database::FindMeetTable(QStringLiteral("Meet")),
                                      *database::FindMeetTable(QStringLiteral("Multiage"))};
    // The field is borrowed from Divisions and is valid, so the index on "nowhere" is what makes
    // this table fail. Being last in the list, it fails after three tables have been made.
    tables.append(database::MeetTable{db::TableDef{QStringLiteral("Broken"), {tables[0].def.fields[0]},
                                                   {db::IndexDef{QStringLiteral("bad"), {QStringLiteral("nowhere")}}}},
                                      nullptr});
    const QString path = meetPath(QStringLiteral("half.mdb"));
    session().setMeetDatabasePath(path);

    // This form takes the list of tables as an argument, which lets the test put a broken one into
    // it.
    EXPECT_EQ(database::detail::createMeetDatabase(session(), tables), 2);

    EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Can't create database; ")));
    EXPECT_NE(session().lastErrorNumber(), 0);
    // The Meet row had been written by then, yet the flag stays false: it stands for a finished
    // file, not for one that was begun.
    EXPECT_FALSE(session().NewMeetCreated());
    // Hidden and system files are listed too, so a temporary file left behind would be found.
    EXPECT_TRUE(QDir(meetDir()).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
}

TEST_F(CreateMeetDatabaseTest, CreatorsRefuseATableThatExists)
{
    db::Database& db = createAndOpenMeet();
    for (const char* table : {"Meet", "Relay", "Event", "CCtime"}) {
        // Kept to show that a refusal leaves the existing table's layout alone.
        const db::TableDef before = db.table(QLatin1String(table));
        EXPECT_FALSE(database::CreateMeetTable(db, QLatin1String(table))) << table;
        EXPECT_EQ(describe(db.table(QLatin1String(table))), describe(before)) << table;
    }
    // These creators report a refusal by returning false and show no message; telling the user is
    // left to the caller.
    EXPECT_TRUE(prompt().shown().isEmpty());
}

} // namespace
