// Files and maintenance as users reach them from the menus: a file that is not what the command
// takes is said, and nothing is written into it or beside the meet.
#include "EndToEndSupport.h"

namespace velmora::test {
namespace {

QString foreignFile() { return QDir::home().filePath(u"zorvs/Notes.mdb"_s); }
QString noMeetFile() { return QDir::home().filePath(u"nomeet.tcl"_s); }

const WalkRegistration filesWalks{
    // File, Repair and Compact Database, No (an unopened database): a database of another
    // program is refused with the open's own words.
    {u"repairforeign"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(window.windowTitle().contains(meetFile()), u"the meet is open: "_s + window.windowTitle());
         prompt.queueAnswer(ui::Answer::No); // "Repair currently open database ?"
         chooseFile(foreignFile());
         menu(window, u"mnuRepair"_s);
         check(prompt.lastText() == foreignFile() + u" is not a Korvex Zuvoz & Field VELMORA Database !"_s,
               u"repair of another program's database: "_s + prompt.lastText());
         check(window.windowTitle().contains(meetFile()), u"the meet stays open"_s);
     }},
    // File, Import, Merge Results of a file without its meet line: said, before the safety copy.
    {u"mergenomeet"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         chooseFile(noMeetFile());
         expect(u"frmCLDisplay"_s, [](QWidget* display) { click(display, u"cmdOk"_s); });
         menu(window, u"mnuImpResults"_s);
         check(!window.state().ImportExportBusy, u"the merge ended"_s);
         check(prompt.texts().size() == 1 && prompt.texts().first().startsWith(u"This file names no meet"_s),
               u"the merge says the file names no meet: "_s + prompt.texts().join(u'|'));
     }},
};

QString interchangeLine(const QString& code, const QList<QPair<int, QString>>& fields)
{
    QString body = code.leftJustified(interchange::BodyWidth, u' ');
    for (const auto& [column, text] : fields)
        body.replace(column - 1, text.size(), text);
    return interchange::FinishInterchangeLine(body);
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

TEST_F(EndToEnd, RepairOfAnotherProgramsDatabaseLeavesItsBytesAsTheyWere)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    const QString foreign = QDir(home.path()).filePath(u"zorvs/Notes.mdb"_s);
    {
        db::Database notes = db::Database::create(foreign);
        db::TableDef table;
        table.name = u"Notes"_s;
        table.fields.append(db::FieldDef{u"Text"_s, db::FieldType::Text, 80});
        notes.createTable(table);
        notes.execute(u"INSERT INTO Notes (Text) VALUES ('the club''s own notes')"_s);
    }
    const QByteArray before = bytesOf(foreign);
    ASSERT_FALSE(before.isEmpty());
    const QStringList folderBefore = filesIn(QFileInfo(foreign).absolutePath());
    ASSERT_TRUE(run(u"repairforeign"_s, dayFirstComma));
    EXPECT_EQ(bytesOf(foreign), before);
    // Nothing beside it either (the meet's own lock file comes and goes with the meet).
    EXPECT_EQ(filesIn(QFileInfo(foreign).absolutePath()), folderBefore);
}

TEST_F(EndToEnd, AMergeFileThatNamesNoMeetIsSaidAndNoSafetyCopyIsWritten)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    ASSERT_TRUE(files::writeLines(
        QDir(home.path()).filePath(u"nomeet.tcl"_s),
        {u"A104Merge Meet Results"_s, interchangeLine(u"C1"_s, {{3, u"CEN "_s}, {7, u"Central"_s}}),
         interchangeLine(u"D1"_s, {{3, u"M"_s}, {4, u"    1"_s}, {9, u"Doe"_s}, {24, u"John"_s}, {62, u"15"_s}})}));
    const QStringList folderBefore = filesIn(QFileInfo(meet()).absolutePath());
    ASSERT_TRUE(run(u"mergenomeet"_s, dayFirstComma));
    EXPECT_EQ(filesIn(QFileInfo(meet()).absolutePath()), folderBefore);
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    EXPECT_EQ(file.selectFirst(u"SELECT COUNT(*) FROM Athlete"_s)->value(0).toInt(), 0);
}

} // namespace
} // namespace velmora::test
