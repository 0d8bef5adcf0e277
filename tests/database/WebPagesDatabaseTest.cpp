/*
 * Runs database::CreateWebPagesDatabase against a real file in the fixture's program folder and
 * then opens that file with db::Database to see what it holds. The tests cover a folder without
 * the file, a file that already has a favourite in it, a file without the table, and a file that
 * is no database at all. The function has to let go of the file before it returns, since the tests
 * open it in exclusive mode right afterwards.
 */
#include "support/TestFolders.h"

#include "database/schema/WebPagesDatabase.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>

using namespace velmora;

namespace {

class WebPagesDatabaseTest : public test::FolderTest {
protected:
    // CreateWebPagesDatabase is given a folder at most, so this file name must match the one it
    // uses itself.
    QString webPath() const { return QDir(programDir()).filePath(QStringLiteral("TRACKVLWEB.MDB")); }
};

TEST_F(WebPagesDatabaseTest, FirstStartCreatesTheFavouritesTable)
{
    // No folder is passed here, yet the file is looked for in programDir(), so this also checks
    // the folder taken by default.
    ASSERT_TRUE(database::CreateWebPagesDatabase());

    db::Database db = db::Database::open(webPath(), db::OpenMode::Exclusive);
    EXPECT_EQ(db.tableNames(), QStringList{QStringLiteral("tblWebPages")});
    const db::TableDef t = db.table(QStringLiteral("tblWebPages"));
    ASSERT_EQ(t.fields.size(), 2);
    EXPECT_EQ(t.fields[0], (db::FieldDef{QStringLiteral("URL"), db::FieldType::Text, 120}));
    EXPECT_EQ(t.fields[1], (db::FieldDef{QStringLiteral("Comment"), db::FieldType::Text, 50, true}));
    ASSERT_EQ(t.indexes.size(), 1);
    EXPECT_EQ(t.indexes[0], (db::IndexDef{QStringLiteral("PrimaryKey"), {QStringLiteral("URL")}, true, true}));
    EXPECT_EQ(db.select(QStringLiteral("SELECT * FROM tblWebPages")).size(), 0u);

    // An empty comment is allowed; a second favourite with the same address is not.
    db.execute(QStringLiteral("INSERT INTO tblWebPages (URL, Comment) VALUES (?, ?)"),
               {QStringLiteral("https://results.example/meet"), QString(QLatin1String(""))});
    EXPECT_THROW(db.execute(QStringLiteral("INSERT INTO tblWebPages (URL, Comment) VALUES (?, ?)"),
                            {QStringLiteral("https://results.example/meet"), QStringLiteral("again")}),
                 db::Error);
    EXPECT_TRUE(prompt().shown().isEmpty());
}

TEST_F(WebPagesDatabaseTest, LaterStartsKeepTheFavourites)
{
    ASSERT_TRUE(database::CreateWebPagesDatabase(programDir()));
    {
        // The block ends the life of this exclusive handle before the next call works on the same
        // file.
        db::Database db = db::Database::open(webPath(), db::OpenMode::Exclusive);
        db.execute(QStringLiteral("INSERT INTO tblWebPages (URL, Comment) VALUES (?, ?)"),
                   {QStringLiteral("https://results.example/"), QStringLiteral("Live results")});
    }
    ASSERT_TRUE(database::CreateWebPagesDatabase(programDir()));
    db::Database db = db::Database::open(webPath(), db::OpenMode::Exclusive);
    EXPECT_EQ(db.select(QStringLiteral("SELECT * FROM tblWebPages")).size(), 1u);
}

TEST_F(WebPagesDatabaseTest, AFileWithoutTheTableGainsIt)
{
    struct Case {
        const char* existing;
        QStringList tablesAfter;
    };
    // The second case has the table's name in capitals. It counts as the table being there, so
    // nothing is added and the name stays as it was.
    for (const Case& c : {Case{"Other", {QStringLiteral("Other"), QStringLiteral("tblWebPages")}},
                         Case{"TBLWEBPAGES", {QStringLiteral("TBLWEBPAGES")}}}) {
        SCOPED_TRACE(c.existing);
        // Each case creates the file itself, so the one from the case before must go first. With
        // no file there, remove() returns false and that is ignored.
        QFile::remove(webPath());
        {
            db::Database db = db::Database::create(webPath());
            db.createTable(db::TableDef{QLatin1String(c.existing), {db::FieldDef{QStringLiteral("x"), db::FieldType::Long}}, {}});
        }
        ASSERT_TRUE(database::CreateWebPagesDatabase(programDir()));
        db::Database db = db::Database::open(webPath(), db::OpenMode::Exclusive);
        EXPECT_EQ(db.tableNames(), c.tablesAfter);
    }
}

TEST_F(WebPagesDatabaseTest, AFileThatIsNotADatabaseFails)
{
    QFile file(webPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("these are not the favourites you are looking for");
    file.close();

    EXPECT_FALSE(database::CreateWebPagesDatabase(programDir()));
    EXPECT_TRUE(prompt().shown().isEmpty());
}

} // namespace
