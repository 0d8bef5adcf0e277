/*
 * Checks the building blocks of the meet program printouts one at a time, from choosing a template
 * name to reading the text of a finished PDF. The first tests call functions on options and labels
 * alone and compare the returned strings. The fixture tests work on a report database created anew
 * for each of them: they write heatsheet rows, let the function under test fill parameters or
 * laptimer or print a template, then read tables or pages back. Rows have to be written first,
 * because the sheets and the printout are made from what stands in the tables at the time of the
 * call.
 */
#include "reports/MeetProgramOutputs.h"

#include "platform/report/ReportEngine.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportPrinting.h"
#include "support/PdfText.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;
using reports::MeetProgramOptions;

namespace {

// Builds the options from defaults plus the few values a case cares about. Each number in ticked
// is an index into pref and sets that flag to true, so {CompetitorNo, LineForResults} switches on
// two flags and leaves the rest alone. The indexes must lie inside pref, as they are used
// unchecked.
MeetProgramOptions options(const QString& kind, int column, std::initializer_list<int> ticked = {}, int marks = 0)
{
    MeetProgramOptions o;
    o.kind = kind;
    o.column = column;
    o.marks = marks;
    for (int index : ticked)
        o.pref[size_t(index)] = true;
    return o;
}

// The cases together fix which input counts for which kind. For L the EntryMarks tick decides
// between the sheet with and without seed, whatever the column. A marks value leads to the notes
// sheet for P but not for M. The hometown sheet needs CompetitorNo and gives way when
// LineForResults is ticked as well.
TEST(MeetProgramTemplates, KindAndOptionsChooseTheTemplate)
{
    using namespace reports::pref;
    // The values hometown, random and paper stand beside the options because they are separate
    // arguments of the call. An empty name is the expected answer where no template fits: column 3
    // gives none for M and P, while F, L and T still get their sheet there.
    const struct {
        MeetProgramOptions options;
        bool hometown;
        bool random;
        int paper;
        const char* name;
    } cases[] = {
        {options(u"F"_s, 3), false, false, 0, "zorvfieldscoresheet"},
        {options(u"L"_s, 2, {EntryMarks}), false, false, 0, "zorvfinishlinesheet"},
        {options(u"L"_s, 0), false, false, 0, "zorvfinishlinesheetnoseed"},
        {options(u"T"_s, 3), false, false, 0, "zorvlapcountersheet"},
        {options(u"L"_s, 3, {EntryMarks}), false, false, 0, "zorvfinishlinesheet"},
        {options(u"M"_s, 3), false, false, 0, ""},
        {options(u"P"_s, 3, {}, 1), false, false, 0, ""},
        {options(u"P"_s, 2, {}, 1), false, false, 0, "zorvheatsheet1colnotes"},
        {options(u"P"_s, 1, {}, 2), false, false, 0, "zorvheatsheet1colnotes"},
        {options(u"M"_s, 0, {}, 1), false, false, 0, "zorvheatsheet1col"},
        {options(u"M"_s, 0, {CompetitorNo}), true, false, 0, "zorvheatsheet1colcompnohometown"},
        {options(u"M"_s, 0, {CompetitorNo, LineForResults}), true, false, 0, "zorvheatsheet1colcompno"},
        {options(u"M"_s, 0), false, true, 0, "zorvheatsheet1colspecial"},
        {options(u"M"_s, 0, {CompetitorNo}), false, false, 0, "zorvheatsheet1colcompno"},
        {options(u"M"_s, 1), false, false, 0, "zorvheatsheet2col"},
        {options(u"M"_s, 2), false, false, 1, "zorvheatsheet3col"},
        {options(u"M"_s, 2), false, false, 2, "zorvheatsheet3cola4"},
    };
    // The kind and column are added to the failure message because the loop runs through one
    // assertion, whose line alone would not tell which case broke.
    for (const auto& c : cases)
        EXPECT_EQ(reports::ChooseMeetProgTemplate(c.options, c.hometown, c.random, c.paper), QLatin1String(c.name))
            << c.options.kind.toStdString() << c.options.column;
}

// The title is a phrase for the kind, with the session title joined on after a dash. One options
// object is changed step by step, so the session set for the second check still holds for the last
// two.
TEST(MeetProgramTitles, PhraseAndSession)
{
    reports::MainLanguageLabels labels;
    MeetProgramOptions o = options(u"M"_s, 0);
    EXPECT_EQ(reports::GetMeetProgTitle(o, labels), u"Meet Program"_s);
    o.sessionRow = 3;
    o.sessionTitle = u"Saturday Morning"_s;
    EXPECT_EQ(reports::GetMeetProgTitle(o, labels), u"Meet Program - Saturday Morning"_s);
    // The lap counter title leaves the session out although sessionRow and sessionTitle are still
    // set.
    o.kind = u"T"_s;
    EXPECT_EQ(reports::GetMeetProgTitle(o, labels), u"Lap Counter Sheet"_s);
    // A kind without a phrase gives an empty one, and the session is still appended, so the result
    // begins with the blank of the separator.
    o.kind = u"X"_s;
    EXPECT_EQ(reports::GetMeetProgTitle(o, labels), u" - Saturday Morning"_s);
}

// The seed heading names the round before the printed one, and which that is depends on the number
// of rounds: a final of two rounds looks back to Prelims, one of three or four to Semis, and a
// semifinal of four to Qtrs. The result heading names the printed round itself. In the first round
// there is nothing to look back to, so the seed heading comes from the trk value instead.
TEST(MeetProgramHeadings, SeedAndResultColumns)
{
    reports::MainLanguageLabels labels;
    const struct {
        const char* round;
        int rounds;
        const char* trk;
        bool entryMarks;
        bool lineForResults;
        bool actualMark;
        const char* seed;
        const char* result;
    } cases[] = {
        {"F", 1, "T", true, true, false, "Seed", "Finals"},
        {"F", 1, "T", false, false, false, "", ""},
        {"F", 2, "T", true, false, false, "Prelims", ""},
        {"F", 3, "T", true, true, false, "Semis", "Finals"},
        {"F", 4, "F", true, true, true, "Semis", "Finals"},
        {"S", 4, "T", true, true, false, "Qtrs", "Semis"},
        {"S", 3, "T", true, false, false, "Prelims", ""},
        {"Q", 4, "T", true, true, false, "Prelims", "Qtrs"},
        {"P", 2, "F", true, true, false, "Seed Mark", "Prelims"},
        {"P", 2, "T", true, true, false, "Seed", "Prelim Time"},
        {"P", 2, "T", true, true, true, "Seed", "Entry Time"},
        {"P", 3, "M", true, true, false, "Points", "Points"},
        {"P", 2, "X", true, true, false, "", ""},
    };
    for (const auto& c : cases) {
        const QString seed = reports::SetSeedColumnHeading(QLatin1String(c.round), c.rounds, QLatin1String(c.trk),
                                                           c.entryMarks, 12, labels);
        const QString result = reports::SetResultColumnHeading(QLatin1String(c.round), c.rounds, QLatin1String(c.trk),
                                                               c.lineForResults, c.actualMark, 12, labels);
        // Headings come back padded on the left to the width asked for. "Seed" in 12 places is
        // eight blanks and the word, and a heading that is switched off is twelve blanks, not an
        // empty string.
        EXPECT_EQ(seed, QString::fromLatin1(c.seed).rightJustified(12)) << c.round << c.rounds << c.trk;
        EXPECT_EQ(result, QString::fromLatin1(c.result).rightJustified(12)) << c.round << c.rounds << c.trk;
    }
    // A label longer than the width keeps its last characters.
    EXPECT_EQ(reports::SetResultColumnHeading(u"P"_s, 2, u"T"_s, true, false, 6, labels), u"m Time"_s);
}

// Gives each test its own report database in the folders that FolderTest sets up, with helpers to
// put athletes in and to read lap counter sheets out.
class MeetProgramTablesTest : public test::FolderTest {
protected:
    void SetUp() override
    {
        // The base class comes first because programDir() and prompt() are used right after it. If
        // the database can't be created, the fatal assertion ends SetUp and googletest skips the
        // test body, so no test works on an unopened reportDb.
        FolderTest::SetUp();
        QDir(programDir()).mkpath(u"reports"_s);
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
    }
    // A heat-sheet row of an athlete.
    void athlete(float seq, qint64 event, const QString& round, int heat, int lane, const QString& name)
    {
        // WriteNoEntriesRow supplies a complete row with its no-entries texts, and the update then
        // puts the athlete over them. The row is found again by heat_seq, so each call within a
        // test needs a sequence number of its own; a repeated number would overwrite the earlier
        // athlete too.
        reports::NoEntriesRow base{seq, 0, event, 0, u"12"_s, u"T"_s, u"I"_s, u"Girls 1600 Meter Run"_s, 1600, round, 1};
        reports::WriteNoEntriesRow(reportDb, base);
        // An empty name is stored as a single blank, which is how the tests make a lane without an
        // athlete. The competitor number is 100 plus the lane, so lane 3 has 103.
        reportDb.execute(u"UPDATE heatsheet SET heat_no = ?, lane_no = ?, athrel_name = ?, comp_no = ?, team_name = ?, "
                         "num_heats = 2 WHERE heat_seq = ?"_s,
                         {heat, lane, name.isEmpty() ? u" "_s : name, QString::number(100 + lane), u"Riverside"_s, seq});
    }
    // Each sheet as "heat: name|name|...".
    QStringList sheets()
    {
        // Reads all four name slots whatever the sheet size was, so unused slots show up as blanks
        // between the bars. Three athletes on a sheet read "F 1: A1|A2|A3| ", with the round
        // letter in front of the heat number.
        QStringList out;
        for (const db::Row& row : reportDb.select(u"SELECT * FROM laptimer ORDER BY heat_seq"_s)) {
            QStringList names;
            for (int n = 1; n <= 4; ++n)
                names << row.text(u"athrelname_%1"_s.arg(n));
            out << u"%1 %2: %3"_s.arg(row.text(u"round_ltr"_s), row.text(u"heat_no"_s), names.join(u'|'));
        }
        return out;
    }
    // The one open handle on the report database. The tests write through it, pass it to the
    // functions under test and read the results through it.
    db::Database reportDb;
};

// Writing the parameters also clears the tables of the previous printout. One row each is put into
// heatsheet and evtcomm beforehand so that finding them empty afterwards shows the clearing.
TEST_F(MeetProgramTablesTest, ParametersOfTheOptionsAndEmptiedTables)
{
    reports::WriteNoEntriesRow(reportDb, {1, 2.2f, 1, 0, u"3"_s, u"T"_s, u"I"_s, u"Boys Mile"_s, 1609, u"F"_s, 1});
    reportDb.execute(u"INSERT INTO evtcomm (event_ptr, comment_1) VALUES (1, 'x')"_s);
    // These options are chosen to switch on as many parameters as possible. The relay names text
    // has a leading blank, as a box on a form may give, and must still count as 4 names and so set
    // incl_rnames.
    MeetProgramOptions o = options(u"P"_s, 1, {reports::pref::CompetitorNo, reports::pref::SignatureLine}, 1);
    o.dateTime = 1;
    o.doubleSpace = true;
    o.relayNames = u" 4"_s;
    reports::ReportHeaderSettings header;
    reports::MainLanguageLabels labels;
    // The 2 among the arguments comes back as num_columns. The texts are one-letter codes: the
    // dateTime value 1 is stored as D, and the CompetitorNo tick both sets incl_compno and turns
    // id_comp_none into C.
    ASSERT_TRUE(reports::WriteMeetProgParameters(reportDb, o, 9, u"Performance List"_s, 2, true, header, labels, prompt()));
    const db::Row p = *reportDb.selectFirst(u"SELECT * FROM parameters"_s);
    EXPECT_EQ(p.text(u"rept_title"_s), u"Performance List"_s);
    EXPECT_EQ(p.toInt(u"num_columns"_s), 2);
    EXPECT_EQ(p.text(u"incl_datetime"_s), u"D"_s);
    EXPECT_EQ(p.text(u"id_comp_none"_s), u"C"_s);
    EXPECT_TRUE(p.toBool(u"incl_compno"_s));
    EXPECT_TRUE(p.toBool(u"incl_rnames"_s));
    EXPECT_TRUE(p.toBool(u"linespace_betweenath"_s));
    EXPECT_TRUE(p.toBool(u"show_actualmark"_s));
    EXPECT_TRUE(p.toBool(u"signature_line"_s));
    EXPECT_TRUE(p.toBool(u"incl_wind"_s));
    EXPECT_FALSE(p.toBool(u"incl_noentry"_s));
    for (const QString& table : {u"heatsheet"_s, u"evtcomm"_s, u"records"_s, u"timestds"_s, u"qualtime"_s})
        EXPECT_TRUE(reportDb.select(u"SELECT * FROM "_s + table).empty()) << table.toStdString();

    // The counterpart with kind M. Double spacing and a marks value are given again, but
    // linespace_betweenath and show_actualmark stay false, so for this kind they have no effect.
    // Relay names of "0" count as none, and an untouched dateTime is stored as B.
    o = options(u"M"_s, 0, {}, 1);
    o.doubleSpace = true;
    o.relayNames = u"0"_s;
    ASSERT_TRUE(reports::WriteMeetProgParameters(reportDb, o, 11, u"Meet Program"_s, 1, false, header, labels, prompt()));
    // The first row now shows the values of the second call, so the earlier parameters no longer
    // stand in front of them.
    const db::Row m = *reportDb.selectFirst(u"SELECT * FROM parameters"_s);
    EXPECT_FALSE(m.toBool(u"linespace_betweenath"_s));
    EXPECT_FALSE(m.toBool(u"show_actualmark"_s));
    EXPECT_FALSE(m.toBool(u"incl_rnames"_s));
    EXPECT_EQ(m.text(u"id_comp_none"_s), u"N"_s);
    EXPECT_EQ(m.text(u"incl_datetime"_s), u"B"_s);
}

// A row for an event without entries has to be complete enough to print like any other.
TEST_F(MeetProgramTablesTest, NoEntriesRow)
{
    // The second value is the height of the headings, and the row adds one line of its own: 2.7
    // becomes a look_ahead of 3.7. The fourth value, 9, ends up in multi_ptr and the last, 2, in
    // num_rnds. Columns without content get "0" or a single blank instead of an empty text.
    reports::WriteNoEntriesRow(reportDb, {7, 2.7f, 4, 9, u"12A"_s, u"F"_s, u"R"_s, u"Mixed Relay"_s, 400, u"P"_s, 2});
    const db::Row row = *reportDb.selectFirst(u"SELECT * FROM heatsheet"_s);
    EXPECT_FLOAT_EQ(float(row.toDouble(u"look_ahead"_s)), 3.7f);
    EXPECT_EQ(row.text(u"athrel_name"_s), u"No entries for this event"_s);
    EXPECT_EQ(row.text(u"comp_no"_s), u"0"_s);
    EXPECT_EQ(row.text(u"seed_time"_s), u" "_s);
    EXPECT_EQ(row.toLong(u"multi_ptr"_s), 9);
    EXPECT_EQ(row.toInt(u"num_rnds"_s), 2);
}

// Three things end a sheet: the sheet is full, the heat or round changes, or the event changes.
// Heat 1 with seven athletes at three per sheet gives sheets of 3, 3 and 1.
TEST_F(MeetProgramTablesTest, LapCounterSheetsByHeat)
{
    float seq = 0;
    for (const char* name : {"A1", "A2", "A3", "A4", "A5", "A6", "A7"}) {
        ++seq;
        athlete(seq, 1, u"F"_s, 1, int(seq), QLatin1String(name));
    }
    athlete(++seq, 1, u"F"_s, 2, 1, QString()); // a heat without a name
    athlete(++seq, 1, u"F"_s, 2, 2, QString());
    // A blank lane beside a named athlete leaves an empty slot but does not suppress the sheet,
    // unlike the heat above in which no lane has a name.
    athlete(++seq, 1, u"P"_s, 2, 1, u"P1"_s);
    athlete(++seq, 1, u"P"_s, 2, 2, QString());
    // Event 2 has the same round and heat number as the row before it, so only the change of event
    // can start the new sheet.
    athlete(++seq, 2, u"P"_s, 2, 3, u"E2"_s);
    ASSERT_TRUE(reports::WriteLapCounterRows(reportDb, 3, prompt()));
    EXPECT_EQ(sheets(), (QStringList{u"F 1: A1|A2|A3| "_s, u"F 1: A4|A5|A6| "_s, u"F 1: A7| | | "_s,
                                     u"P 2: P1| | | "_s, u"P 2: E2| | | "_s}));
    const std::vector<db::Row> all = reportDb.select(u"SELECT * FROM laptimer ORDER BY heat_seq"_s);
    // The event line joins number and name with two blanks. The third slot carries competitor
    // number 103 because its lane is 3.
    EXPECT_EQ(all.front().text(u"event_name"_s), u"12  Girls 1600 Meter Run"_s);
    EXPECT_EQ(all.front().text(u"laneno_2"_s), u"2"_s);
    EXPECT_EQ(all.front().text(u"compno_3"_s), u"103"_s);
    // Sheets are numbered from 1 in the order they are made, so the last of five has heat_seq 5.
    EXPECT_FLOAT_EQ(float(all.back().toDouble(u"heat_seq"_s)), 5);

    // Emptied so that the count below covers the second run alone. At four per sheet the seven
    // athletes need two sheets, and P1 and E2 take one each.
    reportDb.execute(u"DELETE FROM laptimer"_s);
    ASSERT_TRUE(reports::WriteLapCounterRows(reportDb, 4, prompt()));
    EXPECT_EQ(sheets().size(), 4); // 4 + 3 of heat 1, P1 with its blank partner, E2
    EXPECT_EQ(sheets().at(2), u"P 2: P1| | | "_s);
}

// The size is checked before a sheet is written. Six athletes stand ready, so an empty laptimer
// table comes from the refusal and not from a lack of data.
TEST_F(MeetProgramTablesTest, ASheetSizeOutsideOneToFourIsRefused)
{
    for (int seq = 1; seq <= 6; ++seq)
        athlete(float(seq), 1, u"F"_s, 1, seq, u"A%1"_s.arg(seq));
    for (int size : {0, -1, 5}) {
        // The prompt keeps its texts from one pass to the next, and the check below expects
        // exactly one message.
        prompt().clear();
        EXPECT_FALSE(reports::WriteLapCounterRows(reportDb, size, prompt())) << size;
        EXPECT_EQ(prompt().texts(), QStringList{u"Athletes Per Lap Counter Sheet must be 1 to 4 !"_s});
        EXPECT_TRUE(sheets().isEmpty());
    }
    // The lower limit itself is allowed: six athletes at one per sheet give six sheets, each with
    // three blank slots.
    ASSERT_TRUE(reports::WriteLapCounterRows(reportDb, 1, prompt()));
    EXPECT_EQ(sheets().size(), 6);
    EXPECT_EQ(sheets().first(), u"F 1: A1| | | "_s);
}

// Over-long texts are shortened to 50 characters for a name, 37 for a team and 100 for the event
// line, and the sheet is still written.
TEST_F(MeetProgramTablesTest, LongTextsAreCutToTheSheetsFields)
{
    const QString longName(65, u'N');
    const QString longTeam(60, u'T');
    athlete(1, 1, u"F"_s, 1, 1, longName);
    // There is no WHERE because the table holds a single row. The event line is cut after the
    // number is joined on: "1234" and two blanks take 6 places, so 94 of the 100 letters remain.
    reportDb.execute(u"UPDATE heatsheet SET team_name = ?, event_name = ?, event_numltr = '1234'"_s,
                     {longTeam, QString(100, u'E')});
    ASSERT_TRUE(reports::WriteLapCounterRows(reportDb, 4, prompt()));
    const auto sheet = reportDb.selectFirst(u"SELECT * FROM laptimer"_s);
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(sheet->text(u"athrelname_1"_s), longName.left(50));
    EXPECT_EQ(sheet->text(u"teamname_1"_s), longTeam.left(37));
    EXPECT_EQ(sheet->text(u"event_name"_s), (u"1234  "_s + QString(100, u'E')).left(100));
}

TEST_F(MeetProgramTablesTest, LapCounterSheetsPrintOnePagePerSheet)
{
    float seq = 0;
    for (int heat = 1; heat <= 2; ++heat) {
        // Heat 1 gets four lanes and heat 2 five, so the two heats fill their last sheets
        // differently at most sizes.
        for (int lane = 1; lane <= 3 + heat; ++lane) {
            ++seq;
            athlete(seq, 1, u"F"_s, heat, lane, u"Runner %1-%2"_s.arg(heat).arg(lane));
        }
    }
    reportDb.execute(u"UPDATE parameters SET header_1 = 'County Championships', rept_title = 'Lap Counter Sheet'"_s);
    for (int perSheet = 1; perSheet <= 4; ++perSheet) {
        reportDb.execute(u"DELETE FROM laptimer"_s);
        ASSERT_TRUE(reports::WriteLapCounterRows(reportDb, perSheet, prompt()));
        const int sheetCount = int(sheets().size());
        // Each heat is divided by the sheet size and rounded up, since a sheet never mixes heats.
        // At three per sheet that is 2 + 2 = 4 sheets, at four per sheet 1 + 2 = 3.
        EXPECT_EQ(sheetCount, (4 + perSheet - 1) / perSheet + (5 + perSheet - 1) / perSheet);
        reports::ReportPrintContext printing;
        printing.ReportDatabase = &reportDb;
        reports::ReportRun run;
        run.templateName = u"zorvlapcountersheet"_s;
        run.windowTitle = u"Lap Counter Sheet"_s;
        run.pdfFile = meetPath(u"laps%1.pdf"_s.arg(perSheet));
        report::ReportEngine control;
        ASSERT_TRUE(reports::PrintReport(control, printing, run, prompt())) << prompt().texts().join(u'|').toStdString();
        // Setting VELMORA_KEEP_PDF to a file path keeps one printout to look at. QFile::copy does
        // not overwrite, so an existing file of that name has to be removed first.
        if (!qEnvironmentVariableIsEmpty("VELMORA_KEEP_PDF") && perSheet == 3)
            QFile::copy(run.pdfFile, qEnvironmentVariable("VELMORA_KEEP_PDF"));
        // The text has a form feed between pages, so the number of parts is the number of pages.
        // Empty parts are skipped, or a form feed at the end would count as one page more.
        const QStringList pages = test::pdfText(run.pdfFile).split(u'\f', Qt::SkipEmptyParts);
        ASSERT_EQ(pages.size(), sheetCount) << perSheet;
        for (const QString& text : pages)
            EXPECT_EQ(text.count(u"Lane"_s), text.count(u"Runner"_s)) << "an empty slot has no lane heading";
        // Every runner once, on the sheet of its heat, in lane order; the heading on each page.
        int page = 0;
        for (int heat = 1; heat <= 2; ++heat) {
            for (int lane = 1; lane <= 3 + heat; ++lane) {
                const QString name = u"Runner %1-%2"_s.arg(heat).arg(lane);
                // The page index only moves forward. A runner printed on an earlier page than the
                // one before would not be found any more, the index would run to the end, and the
                // assertion below would fail.
                while (page < pages.size() && !pages.at(page).contains(name))
                    ++page;
                ASSERT_LT(page, pages.size()) << name.toStdString() << " per sheet " << perSheet;
                EXPECT_TRUE(pages.at(page).contains(u"Heat %1 of 2"_s.arg(heat)));
                EXPECT_TRUE(pages.at(page).contains(QRegularExpression(u"12 +Girls 1600 Meter Run"_s)));
                EXPECT_TRUE(pages.at(page).contains(u"County Championships"_s));
            }
        }
    }
}

} // namespace

namespace {

// Both layouts are printed from the same rows and must give the same sequence of headings and
// lines.
TEST_F(MeetProgramTablesTest, HeatSheetsInOneAndTwoColumnsPrintHeatsInOrderUnderTheirEvents)
{
    reportDb.execute(u"UPDATE parameters SET header_1 = 'County Championships', rept_title = 'Meet Program'"_s);
    // Two rounds; the second written first so that only heat_seq gives the order.
    // The rows of a heat share their heat_seq and keep the order they were written in.
    const auto line = [&](float seq, qint64 event, int heat, int lane, const QString& name) {
        reports::NoEntriesRow base{seq, 0, event, 0, u"12"_s, u"T"_s, u"I"_s, u"Girls 1600 Meter Run"_s, 1600, u"F"_s, 1};
        reports::WriteNoEntriesRow(reportDb, base);
        // Several rows share a heat_seq here, so the new row is found by the highest rowid, the
        // one just inserted, and not by its sequence as in athlete().
        reportDb.execute(u"UPDATE heatsheet SET heat_no = ?, lane_no = ?, athrel_name = ?, comp_no = ?, "
                         "team_name = 'Riverside', num_heats = 2 WHERE rowid = (SELECT max(rowid) FROM heatsheet)"_s,
                         {heat, lane, name, QString::number(100 + lane)});
    };
    // Event 2 takes the sequence numbers 11 and 12 and is written before event 1, which has 1.
    // Printing in insertion order would put the boys' event first.
    for (int heat = 1; heat <= 2; ++heat)
        for (int lane = 1; lane <= 4; ++lane)
            line(float(10 + heat), 2, heat, lane, u"Sprinter %1-%2"_s.arg(heat).arg(lane));
    // All rows are written with the texts of event 12, so the second event gets its own name and
    // number afterwards.
    reportDb.execute(u"UPDATE heatsheet SET event_name = 'Boys 100 Meter Dash', event_numltr = '5' WHERE event_ptr = 2"_s);
    for (int lane = 1; lane <= 3; ++lane)
        line(1, 1, 1, lane, u"Runner 1-%1"_s.arg(lane));
    reportDb.execute(u"UPDATE heatsheet SET num_heats = 1, seed_time = '5:02.10' WHERE event_ptr = 1"_s);

    for (const QString& name : {u"zorvheatsheet1col"_s, u"zorvheatsheet2col"_s}) {
    SCOPED_TRACE(name.toStdString());
    reports::ReportPrintContext printing;
    printing.ReportDatabase = &reportDb;
    reports::ReportRun run;
    run.templateName = name;
    run.windowTitle = u"Meet Program"_s;
    run.pdfFile = meetPath(name + u".pdf"_s);
    report::ReportEngine control;
    ASSERT_TRUE(reports::PrintReport(control, printing, run, prompt())) << prompt().texts().join(u'|').toStdString();
    if (!qEnvironmentVariableIsEmpty("VELMORA_KEEP_PDF") && name.endsWith(u"2col"_s))
        QFile::copy(run.pdfFile, qEnvironmentVariable("VELMORA_KEEP_PDF"));
    const QString text = test::pdfText(run.pdfFile);
    const QStringList lines = text.split(u'\n');
    // The page heading, each event once, each heat under its event, the lines in lane order.
    EXPECT_TRUE(text.contains(u"County Championships"_s));
    // A count of one also covers the event with two heats: its heading must not be repeated for
    // the second heat.
    EXPECT_EQ(text.count(u"Girls 1600 Meter Run"_s), 1);
    EXPECT_EQ(text.count(u"Boys 100 Meter Dash"_s), 1);
    // Reduces the page to what is compared. Headings are kept whole with their spacing collapsed;
    // athlete lines keep their first four words, as in "1 101 Runner 1-1", which leaves team and
    // seed to the separate check below.
    QStringList order;
    for (const QString& line : lines) {
        if (line.contains(u"Event "_s) || line.contains(u"Heat "_s))
            order << line.simplified();
        else if (line.contains(u"Runner"_s) || line.contains(u"Sprinter"_s))
            order << line.simplified().section(u' ', 0, 3);
    }
    EXPECT_EQ(order, (QStringList{u"Event 12 Girls 1600 Meter Run"_s, u"Heat 1 of 1"_s,
                                  u"1 101 Runner 1-1"_s, u"2 102 Runner 1-2"_s, u"3 103 Runner 1-3"_s,
                                  u"Event 5 Boys 100 Meter Dash"_s, u"Heat 1 of 2"_s,
                                  u"1 101 Sprinter 1-1"_s, u"2 102 Sprinter 1-2"_s, u"3 103 Sprinter 1-3"_s,
                                  u"4 104 Sprinter 1-4"_s, u"Heat 2 of 2"_s,
                                  u"1 101 Sprinter 2-1"_s, u"2 102 Sprinter 2-2"_s, u"3 103 Sprinter 2-3"_s,
                                  u"4 104 Sprinter 2-4"_s}));
    // Lane, name, team and seed on one line.
    EXPECT_TRUE(text.contains(QRegularExpression(u"1 +101 +Runner 1-1 +Riverside +5:02.10"_s)));
    EXPECT_TRUE(text.contains(u"1 of 1"_s)); // page n of N
    }
}

} // namespace

namespace {

// Both heats belong to one event and would fit on one page, so two pages can only come from the
// break between heats.
TEST_F(MeetProgramTablesTest, FinishLineSheetsPutEachHeatOnItsOwnPage)
{
    reportDb.execute(u"UPDATE parameters SET header_1 = 'County Championships', rept_title = 'Finish Line Sheet'"_s);
    for (int heat = 1; heat <= 2; ++heat) {
        for (int lane = 1; lane <= 3; ++lane) {
            reports::WriteNoEntriesRow(reportDb, {float(heat), 0, 1, 0, u"12"_s, u"T"_s, u"I"_s,
                                                  u"Girls 1600 Meter Run"_s, 1600, u"F"_s, 1});
            // The lane is appended to the seed text, giving 5:01, 5:02 and 5:03, so a seed printed
            // in the wrong line is noticed. The three rows of a heat share their heat_seq, hence
            // the highest rowid.
            reportDb.execute(u"UPDATE heatsheet SET heat_no = ?, lane_no = ?, athrel_name = ?, comp_no = ?, "
                             "team_name = 'Riverside', seed_time = '5:0' || ?, num_heats = 2 "
                             "WHERE rowid = (SELECT max(rowid) FROM heatsheet)"_s,
                             {heat, lane, u"Runner %1-%2"_s.arg(heat).arg(lane), QString::number(100 + lane), lane});
        }
    }
    for (const bool seed : {true, false}) {
        reports::ReportPrintContext printing;
        printing.ReportDatabase = &reportDb;
        reports::ReportRun run;
        run.templateName = seed ? u"zorvfinishlinesheet"_s : u"zorvfinishlinesheetnoseed"_s;
        run.windowTitle = u"Finish Line Sheet"_s;
        // The flag becomes a digit in the file name, finish1.pdf with seed and finish0.pdf
        // without, so the passes do not write over each other.
        run.pdfFile = meetPath(u"finish%1.pdf"_s.arg(seed));
        report::ReportEngine control;
        ASSERT_TRUE(reports::PrintReport(control, printing, run, prompt())) << prompt().texts().join(u'|').toStdString();
        if (!qEnvironmentVariableIsEmpty("VELMORA_KEEP_PDF") && seed)
            QFile::copy(run.pdfFile, qEnvironmentVariable("VELMORA_KEEP_PDF"));
        const QStringList pages = test::pdfText(run.pdfFile).split(u'\f', Qt::SkipEmptyParts);
        ASSERT_EQ(pages.size(), 2) << seed;
        for (int heat = 1; heat <= 2; ++heat) {
            const QString& page = pages.at(heat - 1);
            EXPECT_TRUE(page.contains(QRegularExpression(u"Event 12 +Girls 1600 Meter Run"_s)));
            EXPECT_TRUE(page.contains(u"Heat %1 of 2"_s.arg(heat)));
            EXPECT_EQ(page.contains(u"Seed"_s), seed);
            // The whole line has to match. With seed, lane 2 of heat 1 reads 2, 102, Runner 1-2,
            // Riverside and 5:02; without it, only blanks may follow the team up to the line end,
            // so a seed that slips through fails the test.
            for (int lane = 1; lane <= 3; ++lane)
                EXPECT_TRUE(page.contains(QRegularExpression(
                    u"%1 +%2 +Runner %3-%1 +Riverside%4"_s.arg(lane).arg(100 + lane).arg(heat)
                        .arg(seed ? u" +5:0%1"_s.arg(lane) : u" *\n"_s))))
                    << seed << heat << lane;
        }
    }
}

} // namespace
