// The records export: a tag's records as G1 and G2 lines of a records file, column by column,
// the command's questions and refusals, and the copy into a chosen folder.
#include "../setup/SetupTest.h"

#include "interchange/InterchangeLine.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/files/TextFile.h"
#include "records/RecordsExport.h"
#include "records/RecordsGrid.h"

#include <QDir>
#include <QFile>

using namespace velmora;
using namespace velmora::records;

namespace {

namespace Col = RecordColumn;

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Columns count from 1 and both ends are included, as in a record layout: cols(line, 3, 16)
// becomes mid(2, 14), which is 14 characters.
QString cols(const QString& line, int from, int to)
{
    return line.mid(from - 1, to - from + 1);
}

// The parameter switches the system's decimal point setting, and the expected lines are the same
// for both values, so the file must not follow that setting. Tests add rows, call load() to fill
// the grids, and then either build the lines directly or run the whole command through
// exportTag().
class RecordsExportTest : public test::SetupTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        services().systemFormats.decimalPoint = GetParam();
        // Division 5 is listed here but gets no row in the divisions grid below. This is how a
        // test gets a record with an abbreviation that the export cannot look up.
        services().divisions = {{0, s(""), s("All")}, {2, s("JV"), s("Junior Varsity")}, {5, s("XX"), s("Other")}};
        settings().meet_arena = s("O");
        // The meet's divisions as the session caches them: number, abbreviation, name, dates,
        // ages, year-date letters, entries.
        divisions = common::GridArray(1, 1, 0, 9);
        const QStringList all{s("0"), QString(), QString(), QString(), QString(), s("0"), s("109"), s("Y"), s("Y"), s("99")};
        const QStringList jv{s("2"), s("JV"), s("Junior Varsity"), QString(), QString(), s("14"), s("16"), s("Y"), s("Y"), s("99")};
        // The grid starts with row 1 only and columns 0 to 9. It grows to row 2 before the loop
        // writes both rows, and each list holds ten texts to match the columns.
        divisions.redimPreserve(2);
        for (int c = 0; c < all.size(); ++c) {
            divisions.set(1, c, all[c]);
            divisions.set(2, c, jv[c]);
        }
        target = QDir(meetDir()).filePath(s("usb"));
        QDir().mkpath(target);
        work = QDir(programDir()).filePath(s("temp.tcl"));
    }
    qint64 tag(const char* name, int order)
    {
        return addRow(s("RecordTags"), {{"tag_name", name}, {"tag_order", order}, {"tag_flag", "*"}});
    }
    // Gender, ages and division have to fit the event for the record to land in its slot. The text
    // columns default to one blank, not to an empty text, which matters for the G2 line: a blank
    // team still counts as text.
    void record(qint64 tagPtr, qint64 eventPtr, const char* gender, int low, int high, const QVariantMap& values,
                const char* division = "  ")
    {
        QVariantMap row{{"tag_ptr", tagPtr}, {"tag_gender", gender}, {"event_ptr", eventPtr}, {"low_age", low},
                        {"high_Age", high},  {"Div_abbr", division},  {"hide_me", false}, {"Record_Holder", " "},
                        {"Record_Holderteam", " "}, {"Relay_Names", " "}};
        for (auto it = values.begin(); it != values.end(); ++it)
            row.insert(it.key(), it.value());
        addRow(s("RecordsbyEvent"), row);
    }
    // The tags are loaded first because the record rows are built from them, and the rows must
    // exist before they are filled. The export reads these grids, not the tables, so load() has to
    // be repeated after any change in the database.
    void load()
    {
        LoadTagList(meet(), tags);
        BuildEventRecordRows(meet(), records, tags, false, 0, services(), prompt());
        FillEventRecordRows(meet(), records, services());
    }
    // Rows count from 1, so 0 means that no tag has this name.
    int tagRow(const char* name) const
    {
        for (int r = 1; r <= tags.lastRow(); ++r) {
            if (tags.text(r, TagListColumn::Name) == s(name))
                return r;
        }
        return 0;
    }
    // Takes the grids and settings as they stand at the call, so a test may edit a grid cell after
    // load() and see it in the lines.
    RecordsExportSource source(int row) { return {records, tags, row, divisions, settings()}; }
    QStringList lines(int row)
    {
        // A fixed date and time keeps the lines the same from run to run.
        return BuildRecordsExportLines(source(row), {s("Velmora Track Club"), s("1.0"), QDateTime(QDate(2026, 5, 9), QTime(14, 30))});
    }
    // Stands in for the folder chooser and the disk: the first callback notes what was asked and
    // returns chosen, where an empty text means Cancel, and the second reports freeBytes for
    // whatever folder is passed.
    interchange::ExportCopyHost host()
    {
        return interchange::ExportCopyHost{prompt(), QString(), programDir(),
                                           [this](const QString& title, const QString& caption) {
                                               asked << title + s(" | ") + caption;
                                               return chosen;
                                           },
                                           [this](const QString&) { return freeBytes; },
                                           {}};
    }
    void exportTag(int row)
    {
        ExportRecordsTag(source(row), {s("Velmora"), s("1.0"), QDateTime::currentDateTime()}, work, prompt(), host());
    }
    // The anchor keeps out lines that merely contain G1 further on; the order of the file is kept.
    QStringList g1Lines(const QStringList& file) const { return file.filter(QRegularExpression(s("^G1"))); }

    common::GridArray tags;
    common::GridArray records;
    common::GridArray divisions;
    QString target;
    QString work;
    QString chosen;
    // Large enough that room runs out only when a test lowers it.
    qint64 freeBytes = 1 << 30;
    QStringList asked;
};

// A standard meet: the open group, an age group cut to 99, tag order and name, the mark with a
// point, H and A, course, holder cut to 39, dates and century, event numbers with and without
// a letter, the arena; hidden and markless slots left out; G2 when the team text is not empty.
TEST_P(RecordsExportTest, EveryLineCarriesItsRecordColumnByColumn)
{
    settings().Meet_meettype = 1;
    const qint64 meetTag = tag("Meet Records", 3);
    const qint64 other = tag("Stadium", 12);
    const qint64 dash = addEvent({{"Event_no", 7}, {"Event_sex", "W"}, {"Event_gender", "F"}, {"Low_age", 0}, {"High_Age", 109}});
    // Added before the relay, yet its line comes last: the lines follow the event numbers 7, 9 and
    // 12A, not the order of insertion.
    const qint64 jump = addEvent({{"Event_no", 12}, {"Event_ltr", "A"}, {"Event_sex", "M"}, {"Event_gender", "M"},
                                  {"Trk_Field", "F"}, {"Event_stroke", "F"}, {"Event_dist", 0.0f}, {"Res_Meas", "E"},
                                  {"Low_age", 100}, {"High_Age", 109}});
    const qint64 relay = addEvent({{"Event_no", 9}, {"Ind_rel", "R"}, {"Relay_size", 4}, {"Event_dist", 400.0f},
                                   {"Event_sex", "G"}, {"Event_gender", "F"}, {"Low_age", 11}, {"High_Age", 12}});
    const qint64 hidden = addEvent({{"Event_no", 10}});
    const qint64 markless = addEvent({{"Event_no", 11}});
    record(meetTag, dash, "F", 0, 109,
           {{"Record_Time", 11.21f}, {"Record_handtime", true}, {"Record_course", "M"}, {"Record_year", 2004},
            {"Record_month", 5}, {"Record_day", 17}, {"Record_Holder", "Ann Abernathy"}});
    record(meetTag, jump, "M", 100, 109,
           {{"Record_Time", 7.5f}, {"Record_course", "E"}, {"Record_Holder", "Old Timer"}, {"Record_Holderteam", "Masters AC"}});
    record(meetTag, relay, "F", 11, 12,
           {{"Record_Time", 52.04f}, {"Record_year", 12345}, {"Record_month", 11}, {"Record_day", 3},
            {"Record_Holder", "Riverside"}, {"Record_Holderteam", "Riverside AC"}, {"Relay_Names", "A Able, B Baker, C Cole, D Dunn"}});
    // This record has a mark but is hidden, and the next is visible but has no mark, so each tests
    // one reason for being left out.
    record(meetTag, hidden, "M", 0, 109, {{"Record_Time", 10.0f}, {"hide_me", true}});
    record(meetTag, markless, "M", 0, 109, {{"Record_Holder", "No Mark"}});
    // The same event under another tag, so a line that strayed into the wrong tag's file would
    // change the count of seven.
    record(other, dash, "F", 0, 109, {{"Record_Time", 11.0f}});
    load();
    // A name longer than the file's 15 columns (the grid is what the export reads).
    tags.set(tagRow("Meet Records"), TagListColumn::Name, s("Meet Record Holders"));
    // The row is found by its holder, so the test does not depend on its position. The new name
    // has 42 characters, three more than the field takes, so the file must end it at "Montgom".
    for (int r = 1; r <= records.lastRow(); ++r) {
        if (records.text(r, Col::Holder) == s("Ann Abernathy"))
            records.set(r, Col::Holder, s("Ann Abernathy-Featherstonehaugh Montgomery"));
    }

    const QStringList file = lines(tagRow("Meet Record Holders"));
    ASSERT_EQ(file.size(), 7) << file.join('\n').toStdString(); // A1, G1+G2 of 7, G1+G2 of 9, G1+G2 of 12A
    EXPECT_TRUE(file[0].startsWith(s("A108Records From VL"))) << file[0].toStdString();
    for (const QString& line : file) {
        EXPECT_EQ(line.size(), 120) << line.toStdString();
        EXPECT_TRUE(interchange::VerifyInterchangeLineChecksum(line, interchange::filetype::Records)) << line.toStdString();
    }
    // The jump and the relay have real team names; the dash has only the default blank.
    EXPECT_EQ(file.filter(QRegularExpression(s("^G2"))).size(), 3) << "a blank team text still gets its G2";
    const QStringList g1 = g1Lines(file);
    ASSERT_EQ(g1.size(), 3);
    // Each case names a G1 line by its index, a range of columns and the expected text. In "TW
    // 100AO 099" columns 13 to 16 hold the ages: 0 is written as " 0" and 109 is cut to "99". In "
    // 51704  20  7    O" the year 2004 is split into "04" at columns 94 and 95 and the century
    // "20" at 98 and 99, while event 7 is right-aligned up to column 102, leaving 103 for a
    // letter.
    const struct {
        int line;
        int from;
        int to;
        const char* expected;
        const char* what;
    } cases[] = {
        {0, 3, 16, "TW   100AO 099", "track, word, distance, kind, open group"},
        {0, 17, 40, "      M 3Meet Record Hol", "no division block, measure, tag order 3, name cut to 15"},
        {0, 41, 50, "   11.21HM", "mark with a point, hand timed, course"},
        {0, 51, 89, "Ann Abernathy-Featherstonehaugh Montgom", "holder cut to 39"},
        {0, 90, 107, " 51704  20  7    O", "month, day, year, no division, century, event 7, arena"},
        {1, 3, 16, "TG   400AA1112", "relay: age group"},
        {1, 41, 50, "   52.04A ", "automatic time, no course"},
        {1, 90, 103, "11 3        9 ", "a year of five characters leaves year and century blank"},
        {2, 3, 16, "FM     0FA9999", "field event: ages 100 to 109 cut to 99"},
        {2, 17, 25, "      E 3", "English measure"},
        {2, 41, 50, "     7.5AE", "field mark"},
        {2, 90, 107, "           12A   O", "no date; event with its letter"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cols(g1[c.line], c.from, c.to), s(c.expected)) << c.what;
    // A G2 line directly follows the G1 line it belongs to, so it is found one place after it. The
    // team takes columns 3 to 26, padded to 24, and the relay names start at column 27.
    const QString relayTeam = file[file.indexOf(g1[1]) + 1];
    EXPECT_EQ(cols(relayTeam, 1, 76), s("G2Riverside AC            A Able, B Baker, C Cole, D Dunn                   "));
    EXPECT_EQ(cols(file[file.indexOf(g1[2]) + 1], 3, 26), s("Masters AC").leftJustified(24));

    // The other tag: order 12 written as 12.
    const QStringList stadium = lines(tagRow("Stadium"));
    ASSERT_EQ(g1Lines(stadium).size(), 1);
    // The order fills columns 24 and 25, so 3 was written as " 3" and 12 needs no padding. The
    // name follows, padded to 15.
    EXPECT_EQ(cols(g1Lines(stadium)[0], 24, 40), s("12Stadium        "));
    // A mark of 11.0 loses its point and zero and is right-aligned in eight columns.
    EXPECT_EQ(cols(g1Lines(stadium)[0], 41, 48), s("      11"));
}

// A divisions-by-event meet: group kind D, the division block of the first division of that
// abbreviation and its number; an unknown division leaves both blank but keeps the abbreviation.
TEST_P(RecordsExportTest, DivisionsByEventCarryTheDivisionBlock)
{
    settings().Meet_meettype = 2;
    const qint64 t = tag("State", 1);
    const qint64 jv = addEvent({{"Event_no", 3}, {"Div_no", 2}, {"Low_age", 14}, {"High_Age", 16}});
    const qint64 xx = addEvent({{"Event_no", 4}, {"Div_no", 5}});
    record(t, jv, "M", 14, 16, {{"Record_Time", 10.9f}}, "JV");
    record(t, xx, "M", 0, 109, {{"Record_Time", 11.9f}}, "XX");
    load();
    // State is the only tag added, so it is row 1.
    const QStringList g1 = g1Lines(lines(1));
    ASSERT_EQ(g1.size(), 2);
    // The literal is split where the fields meet: kind D with the record's ages 14 and 16, then
    // the division's own ages and its two year-date letters from the grid.
    EXPECT_EQ(cols(g1[0], 12, 22), s("D1416" "1416YY"));
    EXPECT_EQ(cols(g1[0], 96, 97), s(" 2"));
    EXPECT_EQ(cols(g1[0], 104, 107), s(" JVO"));
    // Ages 0 and 109 are still written, as " 0" and "99", but columns 17 to 22 stay blank because
    // the grid has no row for XX.
    EXPECT_EQ(cols(g1[1], 12, 22), s("D 099      "));
    EXPECT_EQ(cols(g1[1], 96, 97), s("  "));
    EXPECT_EQ(cols(g1[1], 104, 106), s(" XX"));
}

// The command: what it refuses, what it asks, what it writes and copies.
TEST_P(RecordsExportTest, TheCommandAsksWritesAndCopies)
{
    settings().Meet_meettype = 1;
    const qint64 ev = addEvent({{"Event_no", 1}});
    load(); // only the placeholder tag
    exportTag(1);
    EXPECT_EQ(prompt().texts(), QStringList{s("No records are set-up to export.")});

    const qint64 t = tag("County", 2);
    // The tag's only record is hidden, so the tag can be chosen and the question comes up, but
    // there is nothing to write.
    record(t, ev, "M", 0, 109, {{"Record_Time", 10.5f}, {"hide_me", true}});
    load();
    const int row = tagRow("County");
    prompt().clear();
    prompt().queueAnswer(ui::Answer::No);
    exportTag(row);
    EXPECT_EQ(prompt().texts(), QStringList{s("Create a records export file for the County tag ?\rNote:  Hidden records will not be exported.")});

    // An old file is put in place first to show that the command removes it even when it then
    // finds no records.
    ASSERT_TRUE(files::writeLines(work, {s("an earlier export")}));
    prompt().clear();
    prompt().queueAnswer(ui::Answer::Yes);
    exportTag(row);
    // Text 0 is the opening question, so the outcome is text 1. value() gives an empty text when
    // there is none, which fails the comparison instead of stopping the program.
    EXPECT_EQ(prompt().texts().value(1), s("No records are set-up for the selected tag."));
    EXPECT_FALSE(QFile::exists(work)) << "the earlier file is gone and none is written";

    // Unhiding happens in the table, so the grids must be loaded again before the export can see
    // it.
    meet().execute(s("UPDATE RecordsbyEvent SET hide_me = 0"));
    load();
    prompt().clear();
    prompt().queueAnswer(ui::Answer::Yes);
    chosen = target;
    exportTag(row);
    EXPECT_EQ(prompt().texts().value(1), s("Export successful !\r\rtcl01-01.tcl copied to ") + target + s("/"));
    EXPECT_EQ(asked, QStringList{s("Copy .TCL File To: | Records Export")});
    QStringList copied;
    ASSERT_TRUE(files::readLines(QDir(target).filePath(s("tcl01-01.tcl")), &copied));
    // The header, the G1 line and the G2 line that the blank team text still brings.
    EXPECT_EQ(copied.size(), 3);
    EXPECT_TRUE(QFile::exists(work)) << "the work file stays";

    // Cancel in the chooser; no room; a work file that cannot be written.
    const QString room = s("Problem: File is larger than the space available on the target drive !\r\r"
                           "The export file will not be copied !\r\r")
                         + errors::refusedWriteText(target, errors::Refusal::NoRoom);
    // Each case breaks one thing: no folder chosen, 10 bytes free for a file of several 120-column
    // lines, or a work path in a folder that was not created. The last has no expected text here
    // because only the start of its message is checked.
    const struct {
        const char* name;
        bool choose;
        qint64 free;
        bool badWork;
        QStringList said;
    } cases[] = {
        {"cancelled", false, 1 << 20, false, {s("The Record file will not be copied !")}},
        {"too little room", true, 10, false, {room}},
        {"work file not writable", true, 1 << 20, true, {}},
    };
    for (const auto& c : cases) {
        prompt().clear();
        prompt().queueAnswer(ui::Answer::Yes);
        chosen = c.choose ? target : QString();
        freeBytes = c.free;
        const QString keep = work;
        if (c.badWork)
            work = QDir(programDir()).filePath(s("missing/temp.tcl"));
        exportTag(row);
        // The good path is put back before any check, so the next case does not inherit the bad
        // one.
        work = keep;
        // Drops the opening question, leaving what was said after Yes.
        const QStringList said = prompt().texts().mid(1);
        if (c.badWork) {
            ASSERT_EQ(said.size(), 1) << c.name;
            EXPECT_TRUE(said[0].startsWith(s("Error in creating Record Export: "))) << said[0].toStdString();
        } else {
            EXPECT_EQ(said, c.said) << c.name;
        }
        // The successful export already took slot 1, so a copy made by mistake would appear in
        // slot 2.
        EXPECT_FALSE(QFile::exists(QDir(target).filePath(s("tcl02-01.tcl")))) << c.name;
    }

    // A failed copy is said twice: by the copy and by the command.
    prompt().clear();
    prompt().queueAnswer(ui::Answer::Yes);
    // This folder was not created, so the copy fails. freeBytes still holds 1 << 20 from the last
    // case, so lack of room is not the cause.
    chosen = QDir(target).filePath(s("gone"));
    exportTag(row);
    ASSERT_EQ(prompt().texts().size(), 3) << prompt().texts().join('|').toStdString();
    EXPECT_TRUE(prompt().texts()[1].startsWith(s("Error in copying file: ")));
    EXPECT_EQ(prompt().texts()[2], s("Problem copying Record .tcl file to destination chosen."));
}

// The slots in any letter case; every slot taken: No copies nothing, Yes replaces slot 1's file
// under its own name, never beside it.
TEST_P(RecordsExportTest, TheCopyTakesTheFirstFreeSlotOrReplacesTheFirst)
{
    // The work file is written by hand because this test calls the copy step without the export
    // before it.
    ASSERT_TRUE(files::writeLines(work, {s("A108Records From VL")}));
    chosen = target;
    // Opening with WriteOnly empties or creates the file. The text "old" differs from the work
    // file, so a replaced slot can be told from an untouched one.
    const auto touch = [this](const QString& name) {
        QFile f(QDir(target).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    };
    // The upper-case name must count as slot 1 and slot 3 is taken too, so the copy has to go to
    // slot 2.
    touch(s("TCL01-01.TCL"));
    touch(s("tcl03-01.tcl"));
    EXPECT_TRUE(CopyRecordsExportFile(work, s("Records Export"), host()));
    EXPECT_TRUE(QFile::exists(QDir(target).filePath(s("tcl02-01.tcl"))));
    // Numbers are padded to two digits, so 4 gives tcl04-01.tcl. With slots 1 to 3 already
    // present, all 99 are then filled.
    for (int n = 4; n <= 99; ++n)
        touch(QStringLiteral("tcl%1-01.tcl").arg(n, 2, 10, QLatin1Char('0')));
    prompt().clear();
    prompt().queueAnswer(ui::Answer::No);
    // Declining the overwrite still returns true: it is a choice, not a failed copy.
    EXPECT_TRUE(CopyRecordsExportFile(work, s("Records Export"), host()));
    EXPECT_EQ(prompt().texts(), QStringList{s("All 99 .TCL slots are filled !\rOverwrite TCL01-01.TCL ?")});
    prompt().clear();
    prompt().queueAnswer(ui::Answer::Yes);
    EXPECT_TRUE(CopyRecordsExportFile(work, s("Records Export"), host()));
    EXPECT_EQ(prompt().texts().value(1), s("Export successful !\r\rTCL01-01.TCL copied to ") + target + s("/"));
    // Where file names are case-sensitive, writing tcl01-01.tcl next to TCL01-01.TCL would make
    // 100 files. A count of 99 shows that the existing one was replaced.
    EXPECT_EQ(QDir(target).entryList(QDir::Files).size(), 99);
    QStringList back;
    ASSERT_TRUE(files::readLines(QDir(target).filePath(s("TCL01-01.TCL")), &back));
    EXPECT_EQ(back, QStringList{s("A108Records From VL")});
}

// Runs each test twice and names the runs Point for true and Comma for false.
INSTANTIATE_TEST_SUITE_P(Separators, RecordsExportTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Point" : "Comma"; });

} // namespace
