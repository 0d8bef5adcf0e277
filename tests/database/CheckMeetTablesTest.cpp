/*
 * Checks how a meet database is recognised and how missing tables are put back into it. The tests
 * build or damage a file, hand it to the session and run the check. They then compare the tables
 * with a snapshot taken beforehand and with the expected layouts. What the check reports through
 * the session, the progress texts and the prompt is tested as well, for both success and failure.
 */
#include "ExpectedLayout.h"
#include "MeetFixtures.h"

#include "database/schema/MeetDatabaseCheck.h"

using namespace velmora;
using namespace velmora::test;

namespace {

class CheckMeetTablesTest : public MeetTest {
protected:
    // Everything about the open database that completion could change.
    QStringList snapshot()
    {
        // One line per table, in the database's own order, so a table that moved shows up as well
        // as one that changed. Field types and the contents of rows are not part of it.
        QStringList lines;
        for (const QString& name : meetDb().tableNames()) {
            const db::TableDef t = meetDb().table(name);
            lines << QStringLiteral("%1 rows=%2 fields=%3 indexes=%4")
                         .arg(name)
                         .arg(rowCount(meetDb(), name))
                         .arg(fieldNames(t).join(QLatin1Char(',')), indexNames(t).join(QLatin1Char(',')));
        }
        return lines;
    }
};

db::FieldDef field(const char* name, db::FieldType type, int size = 0)
{
    // A size of 0 stands for types that take no length; text fields in this file pass one.
    db::FieldDef f;
    f.name = QLatin1String(name);
    f.type = type;
    f.size = size;
    return f;
}

TEST_F(CheckMeetTablesTest, RecognisesAMeetDatabaseByItsMarkerField)
{
    struct Case {
        const char* what;
        QList<db::TableDef> tables;
        bool isMeet;
    };
    const QList<Case> cases{
        {"no Meet table", {db::TableDef{QStringLiteral("Athlete"), {field("Ath_no", db::FieldType::Long)}, {}}}, false},
        {"Meet without the marker",
         {db::TableDef{QStringLiteral("Meet"), {field("Meet_name1", db::FieldType::Text, 45)}, {}}}, false},
        {"marker in another table",
         {db::TableDef{QStringLiteral("Meet"), {field("Meet_name1", db::FieldType::Text, 45)}, {}},
          db::TableDef{QStringLiteral("Event"), {field("zorv", db::FieldType::Boolean)}, {}}},
         false},
        {"names in other letter case",
         {db::TableDef{QStringLiteral("meet"), {field("Meet_name1", db::FieldType::Text, 45), field("ZORV", db::FieldType::Boolean)}, {}}},
         true},
    };
    // Numbers the files case1.mdb to case4.mdb, so no case sees the tables of another.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db::Database file = db::Database::create(meetPath(QStringLiteral("case%1.mdb").arg(++n)));
        for (const db::TableDef& t : c.tables)
            file.createTable(t);
        // The session owns the database from here on. Tables must be created before the move,
        // since file no longer holds it afterwards.
        session().setMeetDatabase(std::move(file));
        EXPECT_EQ(database::IsMeetDatabase(session()), c.isMeet);
    }
    createAndOpenMeet();
    EXPECT_TRUE(database::IsMeetDatabase(session()));
}

TEST_F(CheckMeetTablesTest, ACompleteMeetIsLeftAsItIs)
{
    createAndOpenMeet();
    // Taken before the check, so even a row added to an existing table would be noticed.
    const QStringList before = snapshot();

    EXPECT_TRUE(database::CheckMeetTables(session()));

    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(session().NewMeetCreated());
    EXPECT_TRUE(session().recreatedTables().isEmpty());
    // The empty second text is the one that hides the progress panel.
    EXPECT_EQ(progress(), (QStringList{QStringLiteral("Checking Database..."), QString()}));
    EXPECT_TRUE(prompt().shown().isEmpty());
}

TEST_F(CheckMeetTablesTest, MissingTablesComeBackWithTheirDefaultRows)
{
    struct Case {
        QStringList dropped;
        // This can differ from the order of dropping: Team and Relay are dropped in that order,
        // but Relay comes back first.
        QStringList recreatedInOrder;
        QList<std::pair<QString, int>> rows;
        // True for the case that loses the Meet table, false for the other three.
        bool newMeet;
    };
    const QList<Case> cases{
        {{QStringLiteral("Waterfall")}, {QStringLiteral("Waterfall")}, {{QStringLiteral("Waterfall"), 160}}, false},
        {{QStringLiteral("Team"), QStringLiteral("Relay")},
         {QStringLiteral("Relay"), QStringLiteral("Team")},
         {{QStringLiteral("Relay"), 0}, {QStringLiteral("Team"), 1}},
         false},
        {{QStringLiteral("Meet")}, {QStringLiteral("Meet")}, {{QStringLiteral("Meet"), 1}}, true},
        {{QStringLiteral("TimeStd"), QStringLiteral("Divisions"), QStringLiteral("Scoring")},
         {QStringLiteral("Divisions"), QStringLiteral("Scoring"), QStringLiteral("TimeStd")},
         {{QStringLiteral("Divisions"), 10}, {QStringLiteral("Scoring"), 60}, {QStringLiteral("TimeStd"), 0}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropped.join(QLatin1Char(',')).toStdString());
        createAndOpenMeet();
        for (const QString& t : c.dropped)
            meetDb().dropTable(t);
        // Taken after the drop, so it lists the surviving tables and serves as the expected front
        // part of the later snapshot.
        const QStringList untouched = snapshot();

        ASSERT_TRUE(database::CheckMeetTables(session()));

        // The other tables are unchanged; the missing ones follow them, in the order looked for.
        EXPECT_EQ(snapshot().mid(0, untouched.size()), untouched);
        // New tables are listed behind the old ones, so the tail must match exactly. An extra
        // table would fail here too.
        EXPECT_EQ(meetDb().tableNames().mid(untouched.size()), c.recreatedInOrder);
        EXPECT_EQ(session().recreatedTables(), c.recreatedInOrder);
        for (const auto& [table, rows] : c.rows) {
            EXPECT_EQ(rowCount(meetDb(), table), rows) << table.toStdString();
            EXPECT_EQ(describe(meetDb().table(table)), describe(expectedMeetTable(table)));
        }
        EXPECT_EQ(session().NewMeetCreated(), c.newMeet);

        // The session lasts through all cases. Without this reset the flag set by the Meet case
        // would still be true in the last one, which expects false.
        session().setNewMeetCreated(false);
        meetDb().close();
        // The next case creates meet.mdb again, so the file is closed first and then removed.
        QFile::remove(meetPath(QStringLiteral("meet.mdb")));
    }
}

TEST_F(CheckMeetTablesTest, AFailedCreationFailsTheCheckWithoutAMessage)
{
    const QString path = createMeet();
    {
        // The inner block ends the exclusive use of the file before it is reopened below.
        db::Database db = db::Database::open(path, db::OpenMode::Exclusive);
        db.dropTable(QStringLiteral("Athlete"));
        db.dropTable(QStringLiteral("Windreading"));
    }
    // Read-only access makes creating a table fail, while the check can still see that two are
    // missing.
    session().setMeetDatabase(db::Database::open(path, db::OpenMode::ReadOnly));

    EXPECT_FALSE(database::CheckMeetTables(session()));

    // With no message shown, the session's error number is how a caller learns of the failure.
    EXPECT_NE(session().lastErrorNumber(), 0);
    EXPECT_FALSE(meetDb().hasTable(QStringLiteral("Athlete")));
    EXPECT_FALSE(meetDb().hasTable(QStringLiteral("Windreading")));
    EXPECT_TRUE(prompt().shown().isEmpty());
    EXPECT_EQ(progress().last(), QString()); // the panel is hidden again
}

} // namespace
