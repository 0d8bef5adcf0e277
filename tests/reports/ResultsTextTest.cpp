/*
 * Fills a results table in a fresh report database, renders it to fixed-width text lines and
 * compares those lines, character by character, with what a reader should see. The fixture opens a
 * report database and a meet database for each test; addResult feeds the input table, render runs
 * the code under test, and lines or texts read the output table back in print order. Settings,
 * labels and meet data have to be in place before render is called. Besides the text, the tests
 * check the look-ahead numbers that keep lines on one page, and the last one prints to PDF and
 * reads the pages back.
 */
#include "reports/ResultsText.h"

#include "platform/report/ReportEngine.h"
#include "reports/ReportPrinting.h"
#include "support/PdfText.h"

#include "reports/ReportDatabase.h"
#include "support/NewMeet.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

// GoogleTest finds PrintTo by argument-dependent lookup, so the function has to stand in the
// namespace of QString, which the Qt macros open if Qt was built with one. The quotes make leading
// and trailing blanks visible in a failure message, where a column is often off by just one blank.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

// One row of the output table, reduced to the columns the tests compare.
struct PlainLine {
    float seq = 0;
    // A block's first line carries a count large enough for its heading and first lines, while 0
    // appears on lines that hold nothing after them.
    float lookAhead = 0;
    QString text;
    QString itemType;
    QString divHeader;
};

// Each test gets its own fixture object, so changes to the services, the labels or the two
// databases do not reach the next test.
class ResultsTextTest : public test::FolderTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the folder paths used below belong to it.
        FolderTest::SetUp();
        QDir(programDir()).mkpath(u"reports"_s);
        QList<reports::KeywordLabelRow> keywordLabels;
        // A fatal assertion in SetUp makes GoogleTest skip the test body, so no test runs on a
        // database that was not created.
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        // With this setting the expected headings carry an Age column between name and team.
        reportDb.execute(u"UPDATE parameters SET age_yr = 'A'"_s);
        ASSERT_TRUE(test::copyNewMeet(meetPath(u"meet.mdb"_s)));
        meetDb = db::Database::open(meetPath(u"meet.mdb"_s), db::OpenMode::Exclusive);
    }

    // A results row of an individual track final with its place; `fields` override.
    void addResult(qint64 place, const QVariantMap& fields = {})
    {
        // The counter goes up with each call, so rows keep the order in which a test adds them.
        // The place goes into lane_no, where large values select special lines: 77777 prints two
        // dashes for the place, 9999 a dashed rule, 9998 a blank line, and 9997 a row of team
        // scores.
        QVariantMap values{{u"heat_seq"_s, ++m_seq},
                           {u"lane_no"_s, place},
                           {u"event_change"_s, 1},
                           {u"event_ptr"_s, 5},
                           {u"ind_rel"_s, u"I"_s},
                           {u"event_name"_s, u"Boys 100 Meter Dash"_s},
                           {u"event_numltr"_s, u"3"_s},
                           {u"round_ltr"_s, u"F"_s},
                           {u"trk_field"_s, u"T"_s},
                           {u"evt_stroke"_s, u"A"_s},
                           {u"item_type"_s, u"A"_s},
                           {u"show_final"_s, true},
                           {u"Div_Header"_s, u" "_s}};
        // Inserting an existing key replaces its value, so a test's field wins over the default,
        // and a null QVariant can blank a default out.
        for (auto it = fields.begin(); it != fields.end(); ++it)
            values.insert(it.key(), it.value());
        db::NewRow row = reportDb.addNew(u"results"_s);
        for (auto it = values.begin(); it != values.end(); ++it)
            row.set(it.key(), it.value());
        row.update();
    }

    // Runs the renderer on the fixture's current state. The result is false after a failure, so
    // tests wrap the call in an assertion before they look at the lines.
    bool render(const reports::ResultsTextOptions& options, const common::GridArray& relayTable = {})
    {
        return reports::RenderResultsText(reportDb, meetDb, options, relayTable, services, labels, prompt());
    }

    std::vector<PlainLine> lines()
    {
        std::vector<PlainLine> out;
        // The sort is by event first and line number second. Rows come back from a table in no
        // promised order, and every index into the result relies on this one.
        for (const db::Row& row : reportDb.select(u"SELECT * FROM resultsplain ORDER BY event_change, heat_seq"_s))
            out.push_back({float(row.toDouble(u"heat_seq"_s)), float(row.toDouble(u"look_ahead"_s)),
                           row.text(u"text_line"_s), row.text(u"item_type"_s), row.text(u"Div_Header"_s)});
        return out;
    }
    QStringList texts()
    {
        QStringList out;
        for (const PlainLine& line : lines())
            out << line.text;
        return out;
    }

    db::Database reportDb;
    db::Database meetDb;
    common::BasicMeetServices services;
    reports::MainLanguageLabels labels;

private:
    // Not reset when a test empties the results table, so later rows simply continue the
    // numbering.
    int m_seq = 0;
};

// An empty results table counts as success: true is returned, no line is written and no message is
// shown.
TEST_F(ResultsTextTest, NothingToRenderWritesNothing)
{
    EXPECT_TRUE(render({}));
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_F(ResultsTextTest, AnEventHeadingItsResultLinesAndTheBlockKeptTogether)
{
    addResult(1, {{u"athrel_name"_s, u"Ames, Tom"_s}, {u"age_year"_s, u"17"_s}, {u"team_name"_s, u"Riverside"_s},
                  {u"fin_time"_s, u"10.85"_s}, {u"fin_course"_s, u" "_s}, {u"Div_Header"_s, u"Varsity"_s},
                  {u"adv_formula"_s, u"Top 2 advance"_s}});
    // The team name has 28 characters, but the team column starts at 33 and the name part of the
    // line ends at 53, which leaves 20. The line therefore shows the short name, while Riverside
    // above fits and is printed whole.
    addResult(77777, {{u"athrel_name"_s, u"Bell, Sam"_s}, {u"age_year"_s, u"16"_s},
                      {u"team_name"_s, u"Northfield Consolidated High"_s}, {u"team_short"_s, u"Northfield"_s},
                      {u"fin_time"_s, u"DNF"_s}, {u"Div_Header"_s, u"Varsity"_s}, {u"res_note"_s, u"fell"_s}});
    addResult(9999);
    addResult(9998);
    ASSERT_TRUE(render({}));

    const auto all = lines();
    // Three heading lines, one division line, two results, the dashed rule and the blank line make
    // eight. A fatal check here keeps the indexes below inside the vector.
    ASSERT_EQ(all.size(), 8u);
    const QString header = u"    Name                     Age Team                    Finals "_s;
    EXPECT_EQ(all[1].text, header);
    // The rule is as long as the heading, 64 characters, including the heading's trailing blank.
    EXPECT_EQ(all[0].text, QString(header.size(), u'='));
    EXPECT_EQ(all[2].text, all[0].text);
    // Two lines under the rule, one for the division and one for the formula.
    EXPECT_FLOAT_EQ(all[0].lookAhead, 8);
    EXPECT_EQ(all[3].text, u"Varsity"_s);
    // The division line needs no count of its own, since the 8 on the first rule already reaches
    // past it.
    EXPECT_FLOAT_EQ(all[3].lookAhead, 0);
    EXPECT_EQ(all[4].text, u"  1 Ames, Tom                 17 Riverside                10.85 "_s);
    EXPECT_FLOAT_EQ(all[4].lookAhead, 0);
    EXPECT_EQ(all[5].text, u" -- Bell, Sam                 16 Northfield                 DNF fell"_s);
    EXPECT_FLOAT_EQ(all[5].lookAhead, 1);
    EXPECT_EQ(all[6].text, QString(73, u'-'));
    EXPECT_EQ(all[7].text, u" "_s);
    // The line class belongs to the whole event: rules, heading, results and closing lines share
    // it, so they can be printed at one size.
    for (const PlainLine& line : all)
        EXPECT_EQ(line.itemType, u"A"_s);
    for (int i = 0; i < int(all.size()); ++i)
        EXPECT_FLOAT_EQ(all[i].seq, float(i + 1));
}

// Each case switches columns on and adds up their widths. Type B adds the wind column, so 53 + 11
// + 5 + 3 for heats gives 72. An empty type adds wind and converted marks, so 64 + 5 + 10 gives
// 79, and with age grading, heats and average mile it reaches 111. In these cases 64 falls in
// class A, 72 in B, 79 to 87 in V and 111 in C.
TEST_F(ResultsTextTest, HeaderWidthGivesTheLineClass)
{
    // Name 53, finals 11, wind 5, converted 10, age grading 18, heat 3, average mile 11.
    const struct {
        bool ageGrade;
        bool averageMile;
        bool inLanes;
        // An empty string here stands for a null item_type in the row.
        QString itemType;
        int width;
        QString lineClass;
    } cases[] = {
        {false, false, false, u"A"_s, 64, u"A"_s},
        {false, false, true, u"B"_s, 72, u"B"_s},
        {false, true, true, u"B"_s, 83, u"V"_s},
        {false, false, false, u""_s, 79, u"V"_s},
        {true, false, false, u"B"_s, 87, u"V"_s},
        {true, true, true, u""_s, 111, u"C"_s},
    };
    int change = 0;
    for (const auto& c : cases) {
        // Both tables are emptied in each round; otherwise lines() would also return the lines of
        // the cases before.
        reportDb.execute(u"DELETE FROM results"_s);
        reportDb.execute(u"DELETE FROM resultsplain"_s);
        services.values.show_AgeGrade = c.ageGrade;
        addResult(1, {{u"item_type"_s, c.itemType.isEmpty() ? QVariant() : QVariant(c.itemType)},
                      {u"in_lanes"_s, c.inLanes}, {u"event_change"_s, ++change}, {u"fin_course"_s, u" "_s}});
        reports::ResultsTextOptions options;
        options.showAverageMile = c.averageMile;
        ASSERT_TRUE(render(options));
        const auto all = lines();
        ASSERT_GE(all.size(), 4u);
        EXPECT_EQ(all[1].text.size(), c.width) << all[1].text.toStdString();
        EXPECT_EQ(all[1].itemType, c.lineClass) << c.width;
        // The row has no athlete and no time, yet its line must be padded to the full width, or
        // the columns to the right would shift.
        EXPECT_EQ(all[3].text.size(), c.width) << "result line under its header: " << all[3].text.toStdString();
    }
}

// The wind column takes its heading in the meet's words whole, however long, and each reading
// ends where the heading ends.
TEST_F(ResultsTextTest, TheWindHeadingIsPrintedWholeOverItsReadings)
{
    // Words of 4, 6 and 9 letters: the first just fills the usual wind column of five with its
    // leading blank, the others force it to grow.
    for (const QString& word : {u"Wind"_s, u"Viento"_s, u"Velocidad"_s}) {
        reportDb.execute(u"DELETE FROM results"_s);
        reportDb.execute(u"DELETE FROM resultsplain"_s);
        labels.set({{u"l_wind"_s, word}}, {});
        addResult(1, {{u"athrel_name"_s, u"Ames, Tom"_s}, {u"fin_time"_s, u"6.12"_s}, {u"fin_course"_s, u"m"_s},
                      {u"item_type"_s, u"B"_s}, {u"trk_field"_s, u"F"_s}, {u"res_wind"_s, u"+1.2"_s},
                      {u"show_points"_s, true}, {u"team_points"_s, 10.0}});
        ASSERT_TRUE(render({}));
        const auto all = lines();
        ASSERT_GE(all.size(), 4u);
        // The search includes the blank before the word, so the word itself starts one further on,
        // at heading + 1.
        const qsizetype heading = all[1].text.indexOf(u" "_s + word);
        ASSERT_GE(heading, 0) << word.toStdString() << " in " << all[1].text.toStdString();
        const qsizetype reading = all[3].text.indexOf(u"+1.2"_s);
        ASSERT_GE(reading, 0) << all[3].text.toStdString();
        // Both sides are the column just past the end. The reading has four characters, so under
        // Viento it starts two columns after the word's first letter, under Velocidad five, and
        // under Wind right below it.
        EXPECT_EQ(reading + 4, heading + 1 + word.size()) << all[1].text.toStdString() << '\n' << all[3].text.toStdString();
        // What follows keeps its column: the points end where their heading ends.
        EXPECT_EQ(all[3].text.size(), all[1].text.size()) << all[1].text.toStdString() << '\n' << all[3].text.toStdString();
    }
}

TEST_F(ResultsTextTest, AnnotationsUnderTheFirstRuleAndNoneAfterAClosingHeading)
{
    db::NewRow comments = reportDb.addNew(u"evtcomm"_s);
    comments.set(u"event_ptr"_s, 5);
    // The blanks around this comment are trimmed and one is put in front, while comment_3, which
    // is all blanks, gives no line.
    comments.set(u"comment_1"_s, u"  Wind gauge at 50 m  "_s);
    comments.set(u"comment_3"_s, u"   "_s);
    comments.update();
    db::NewRow records = reportDb.addNew(u"records"_s);
    records.set(u"event_ptr"_s, 5);
    records.set(u"reclabel_1"_s, u"Meet"_s);
    records.set(u"recflag_1"_s, u"*"_s);
    records.set(u"rectime_1"_s, u"1:10.85"_s);
    records.set(u"recdate_1"_s, u"2019"_s);
    records.set(u"recholder_1"_s, u"Carter, Jo"_s);
    records.set(u"recteam_1"_s, u"Eastside"_s);
    // Names without a label or time in the second slot still get a line of their own, indented by
    // 25.
    records.set(u"recrelnames_2"_s, u"A, B, C, D"_s);
    records.update();
    db::NewRow standards = reportDb.addNew(u"timestds"_s);
    standards.set(u"event_ptr"_s, 5);
    standards.set(u"tstdlabel_1"_s, u"State"_s);
    standards.set(u"tstdtime_1"_s, u"1:12.00"_s);
    standards.update();
    // Both rows point to event 5, so the annotations would match either heading. The row with -1
    // sorts first and its heading is the one that prints them.
    addResult(1, {{u"event_change"_s, -1}});
    addResult(1, {{u"event_change"_s, 2}});

    reports::ResultsTextOptions options;
    options.showComments = options.showRecords = options.showStandards = true;
    ASSERT_TRUE(render(options));
    const QStringList all = texts();
    ASSERT_GE(all.size(), 7);
    EXPECT_EQ(all[1], u" Wind gauge at 50 m"_s);
    // Times of at most seven characters give a column of eight; the standard ends under it.
    const QString record = u"         Meet * 1:10.85  2019        Carter, Jo, Eastside"_s;
    EXPECT_TRUE(all[2].startsWith(record)) << all[2].toStdString();
    EXPECT_EQ(all[2].size(), all[5].size()) << "the holder is padded to the header's width";
    EXPECT_EQ(all[3], QString(25, u' ') + u"A, B, C, D"_s);
    EXPECT_EQ(all[4], u"                1:12.00  State"_s);
    // Both times have seven characters, so equal ends mean that record and standard line up in one
    // column.
    EXPECT_EQ(all[4].indexOf(u"1:12.00"_s) + 7, all[2].indexOf(u"1:10.85"_s) + 7);
    // Four annotation lines, the header and the rule, plus 4, plus the first change of division.
    EXPECT_EQ(lines()[0].lookAhead, float(4 + 2 + 4 + 1));
    // The second heading prints no annotations.
    const int second = int(all.lastIndexOf(all[0])) - 2;
    // One occurrence in the whole output shows that the heading of the second row leaves the
    // annotations out.
    EXPECT_EQ(all.count(u" Wind gauge at 50 m"_s), 1);
    EXPECT_GT(second, 0);
}

TEST_F(ResultsTextTest, RelayLinesWithTheirLegPairs)
{
    // Legs 2 and 4 have no name. Legs print in pairs, so the first line keeps an empty place for
    // leg 2 and leg 3 opens the second line.
    addResult(2, {{u"ind_rel"_s, u"R"_s}, {u"athrel_name"_s, u"Riverside"_s}, {u"team_abbr"_s, u"RIV"_s},
                  {u"fin_time"_s, u"43.10"_s}, {u"rname_1"_s, u"Ames, Tom"_s}, {u"rname_3"_s, u"Cole, Al"_s}});
    // A blank abbreviation drops the quoted part, and a relay without any names gets no leg lines.
    // That makes three heading lines, one result with two leg lines and one result alone: seven.
    addResult(3, {{u"ind_rel"_s, u"R"_s}, {u"athrel_name"_s, u"Eastside"_s}, {u"team_abbr"_s, u" "_s},
                  {u"fin_time"_s, u"44.00"_s}});
    ASSERT_TRUE(render({}));
    const QStringList all = texts();
    ASSERT_EQ(all.size(), 7);
    EXPECT_EQ(all[1], u"    Team                                                 Finals "_s);
    EXPECT_EQ(all[3], u"  2 Riverside  'RIV'                                      43.10"_s);
    EXPECT_EQ(all[4], u"     1) "_s + u"Ames, Tom"_s.leftJustified(31) + u" 2) "_s + QString(31, u' '));
    // Two halves of 31 characters, with 8 characters before the first and 4 before the second.
    EXPECT_EQ(all[4].size(), 74);
    EXPECT_EQ(all[5].left(30), u"     3) Cole, Al"_s.leftJustified(30));
    EXPECT_EQ(all[6], u"  3 Eastside"_s.leftJustified(53) + u"     44.00"_s);
}

TEST_F(ResultsTextTest, PreformattedTeamScoreBlocks)
{
    // The change number is inserted last and also replaces addResult's default of 1, so it alone
    // decides which block a row belongs to.
    const auto teamRow = [&](qint64 change, const QVariantMap& fields) {
        QVariantMap values = fields;
        values.insert(u"event_change"_s, change);
        addResult(9997, values);
    };
    teamRow(0, {{u"teamscore_thru"_s, u"Team Scores Through Event 3"_s}});
    // One row can hold two teams, printed side by side. A fraction is filled to two decimals, 12.5
    // to 12.50, and the whole number 10 gets three blanks instead, so the units stay in one
    // column.
    teamRow(0, {{u"teamscore_pos1"_s, u"1"_s}, {u"teamscore_txt1"_s, u"Riverside"_s}, {u"teamscore_pts1"_s, u"12.5"_s},
                {u"teamscore_pos2"_s, u"2"_s}, {u"teamscore_txt2"_s, u"Eastside"_s}, {u"teamscore_pts2"_s, u"10"_s}});
    teamRow(0, {{u"teamscore_pos1"_s, u"3"_s}, {u"teamscore_txt1"_s, u"North"_s}, {u"teamscore_pts1"_s, u"0"_s}});
    teamRow(8, {{u"teamscore_thru"_s, QString(90, u'T')}});
    ASSERT_TRUE(render({}));

    const auto all = lines();
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all[0].text, QString(89, u'='));
    EXPECT_FLOAT_EQ(all[0].lookAhead, 4);
    // The title has 27 characters in a width of 89, and (89 - 27) / 2 gives the 31 blanks.
    EXPECT_EQ(all[1].text, QString(31, u' ') + u"Team Scores Through Event 3"_s);
    // Room for a team's whole name, 30 characters, in each half of the line.
    EXPECT_EQ(all[3].text, u"     1 Riverside                       12.50      2 Eastside                        10   "_s);
    EXPECT_EQ(all[3].text.size(), 89);
    // The block's last two lines go to one page: the first of them begins a block of two.
    EXPECT_FLOAT_EQ(all[3].lookAhead, 2);
    EXPECT_EQ(all[4].text.left(40), u"     3 North                           "_s.leftJustified(40));
    EXPECT_FLOAT_EQ(all[4].lookAhead, 0);
    // Each block goes on under its own title, marked as one, not under the event before it.
    const std::vector<db::Row> rows = reportDb.select(
        u"SELECT event_change, block_title, heading_level FROM resultsplain ORDER BY event_change, heat_seq"_s);
    // Five lines belong to the first block and three to the second: a rule, a title and a rule
    // each, plus two team lines in the first.
    const qint64 changes[] = {0, 0, 0, 0, 0, 8, 8, 8};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].toLong(u"event_change"_s), changes[i]) << i;
        EXPECT_EQ(rows[i].toBool(u"block_title"_s), i == 1 || i == 6) << i;
        // The condition binds as (i == 3 || i == 4) ? 0 : 1, so the two team lines have level 0
        // while rules and titles have level 1.
        EXPECT_EQ(rows[i].toLong(u"heading_level"_s), i == 3 || i == 4 ? 0 : 1) << i;
    }
    // A title row that ends the results: its rules and title, nothing more; a 90-character
    // title in 89 gets no blank in front.
    EXPECT_EQ(all[6].text, QString(90, u'T'));
    EXPECT_EQ(all[7].text, QString(89, u'='));
}

// Runners of a cross-country race: team, division, place, time.
struct Runner {
    const char* team;
    const char* division;
    // Also stored as the team points. 0 stands for a runner without a place, who adds nothing to
    // the team's line.
    int place;
    const char* time;
};

TEST_F(ResultsTextTest, TeamScoresByPlacesWithPenaltiesTiesAndDivisions)
{
    // A team needs three runners to be ranked and its best four count, with a missing scorer
    // costing 50. AAA and UNA have one runner each and drop out, while SML has three and is ranked
    // with a penalty.
    services.values.xccminimum_onteam = 3;
    services.values.xccmaxscorers_perteam = 4;
    services.values.xccpenalty_points = 50;
    services.values.Meet_class = 2;
    services.values.check_times = true;
    const Runner runners[] = {
        // A division where nobody can score sorts first and must not hide the others.
        {"AAA", "Boys 8", 1, "5:00.00"},
        {"ALP", "Girls", 1, "16:00.00"}, {"BET", "Girls", 2, "16:10.00"}, {"GAM", "Girls", 3, "16:20.00"},
        {"DEL", "Girls", 4, "16:30.00"}, {"ALP", "Girls", 5, "16:40.00"}, {"BET", "Girls", 6, "16:50.00"},
        {"GAM", "Girls", 7, "17:00.00"}, {"DEL", "Girls", 8, "17:10.00"}, {"ALP", "Girls", 9, "17:20.00"},
        {"BET", "Girls", 10, "17:30.00"}, {"GAM", "Girls", 11, "17:40.00"}, {"DEL", "Girls", 12, "17:50.00"},
        {"ALP", "Girls", 16, "18:00.00"}, {"BET", "Girls", 15, "18:10.00"}, {"GAM", "Girls", 14, "18:20.00"},
        {"DEL", "Girls", 13, "18:30.00"}, {"ALP", "Girls", 17, "18:40.00"},
        {"UNA", "Girls", 18, "19:00.00"}, {"SML", "Girls", 19, "19:10.00"}, {"SML", "Girls", 20, "19:20.00"},
        {"SML", "Girls", 21, "19:30.00"}, {"ALP", "Girls", 0, "25:00.00"},
    };
    for (const Runner& r : runners)
        addResult(r.place, {{u"team_abbr"_s, QLatin1String(r.team)}, {u"team_name"_s, QLatin1String(r.team) + u" High"_s},
                            {u"Div_Header"_s, QLatin1String(r.division)}, {u"team_points"_s, r.place},
                            {u"fin_time"_s, QLatin1String(r.time)}});
    reports::ResultsTextOptions options;
    options.teamScoreKind = u"C"_s;
    options.teamScoresOnly = true;
    ASSERT_TRUE(render(options));
    // Rendering must leave the caller's setting as it was.
    EXPECT_TRUE(services.values.check_times);

    const QStringList all = texts();
    ASSERT_GE(all.size(), 6);
    EXPECT_EQ(all[0], u" "_s);
    // Four scorers are allowed, so the columns from the fifth runner on are starred. The line is
    // 36 characters plus nine columns of five, 81 in all, which is also the width the title is
    // centred in.
    EXPECT_EQ(all[3], u"Rank Team                      Total    1    2    3    4   *5   *6   *7   *8   *9"_s);
    EXPECT_EQ(all[1], QString(35, u' ') + u"Team Scores"_s);
    EXPECT_EQ(all[5].trimmed(), u"Girls"_s);
    // ALP 1+5+9+16=31 (tie broken by its fifth runner, 17), BET 2+6+10+15=33, GAM 3+7+11+14=35,
    // DEL 4+8+12+13=37: all different. SML scores 19+20+21+50 with a penalty and no time.
    EXPECT_EQ(all[6], u"   1 ALP High                     31    1    5    9   16   17"_s.leftJustified(81));
    EXPECT_EQ(all[7], u"      Total Time:    1:08:00"_s.left(18) + all[7].mid(18));
    EXPECT_TRUE(all[7].startsWith(u"      Total Time: "_s));
    EXPECT_TRUE(all[8].startsWith(u"         Average: "_s));
    // The team is named once, on its ranking line, and that line is also the last one: no total or
    // average follows when a penalty fills a scorer's place.
    EXPECT_TRUE(all.filter(u"SML High"_s).size() == 1);
    EXPECT_TRUE(all.filter(u"SML High"_s).first().startsWith(u"   5 SML High                    110"_s));
    EXPECT_TRUE(all.filter(u"AAA"_s).isEmpty());
    EXPECT_TRUE(all.filter(u"UNA"_s).isEmpty());
    EXPECT_EQ(all.last().left(11), u"   5 SML Hi"_s);
}

// Four teams on 4 points all get rank 1, and the next team gets 5, not 2, because shared ranks use
// up the places after them.
TEST_F(ResultsTextTest, EqualScoresShareTheirRankInClassTwo)
{
    services.values.xccminimum_onteam = 1;
    services.values.xccmaxscorers_perteam = 1;
    services.values.Meet_class = 2;
    for (const char* team : {"AAA", "BBB", "CCC", "DDD"})
        addResult(4, {{u"team_abbr"_s, QLatin1String(team)}, {u"team_name"_s, QLatin1String(team)}, {u"team_points"_s, 4}});
    addResult(9, {{u"team_abbr"_s, u"EEE"_s}, {u"team_name"_s, u"EEE"_s}, {u"team_points"_s, 9}});
    reports::ResultsTextOptions options;
    options.teamScoreKind = u"C"_s;
    ASSERT_TRUE(render(options));
    QStringList ranks;
    // Ranking lines have the rank in the first four columns and the name from column 5. The names
    // repeat one letter three times, which tells these lines from headings and results. The length
    // is tested first, so at(5) stays inside the line.
    for (const QString& line : texts())
        if (line.size() > 8 && line.at(5).isLetter() && line.mid(5, 3) == line.mid(5, 1).repeated(3))
            ranks << line.left(4).trimmed();
    EXPECT_EQ(ranks, (QStringList{u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"5"_s}));
}

// The parameter says whether the decimal separator is a point; false means a comma.
class ResultsTextByTimesTest : public ResultsTextTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ResultsTextByTimesTest, TeamScoresByTimesRankWithinEachDivision)
{
    services.systemFormats.decimalPoint = GetParam();
    const QString sep = GetParam() ? u"."_s : u","_s;
    // The sample times are written with a point and converted here, so the times in the table
    // match the separator in the settings.
    const auto t = [&](const char* time) { return QString::fromLatin1(time).replace(u'.', sep.at(0)); };
    // The places favour AAA, with 1 + 2 against 3 + 4 for BBB, so the expected order can only come
    // from adding the times.
    const Runner runners[] = {
        {"AAA", "Men", 1, "10:00.10"}, {"AAA", "Men", 2, "10:00.25"},   {"BBB", "Men", 3, "10:00.20"},
        {"BBB", "Men", 4, "10:00.125"}, {"CCC", "Men", 5, "10:30.00"},
        {"DDD", "Women", 1, "11:00.00"}, {"DDD", "Women", 2, "11:00.00"},
    };
    for (const Runner& r : runners)
        addResult(r.place, {{u"team_abbr"_s, QLatin1String(r.team)}, {u"team_name"_s, QLatin1String(r.team)},
                            {u"Div_Header"_s, QLatin1String(r.division)}, {u"team_points"_s, r.place},
                            {u"fin_time"_s, t(r.time)}});
    reports::ResultsTextOptions options;
    options.teamScoreKind = u"R"_s;
    options.teamScoresOnly = true;
    options.teamTimeScorerCount = 2;
    ASSERT_TRUE(render(options));
    const QStringList all = texts();
    EXPECT_EQ(all[3], u"Rank Team                         Runner 1   Runner 2"_s);
    QStringList ranked;
    for (const QString& line : all)
        if (line.size() > 8 && line.at(5).isLetter() && line.at(6) == line.at(5))
            ranked << line.left(8);
    // BBB's 20:00.325 beats AAA's 20:00.35; CCC has one runner and cannot score; Women restart at 1.
    EXPECT_EQ(ranked, (QStringList{u"   1 BBB"_s, u"   2 AAA"_s, u"   1 DDD"_s}));
    // One total for each ranked team, AAA, BBB and DDD, and none for CCC.
    EXPECT_EQ(all.filter(u"Total Time:"_s).size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Separators, ResultsTextByTimesTest, ::testing::Bool());

TEST_F(ResultsTextTest, FieldRelayRankingIsCentredUnderItsTitle)
{
    services.systemFormats.decimalPoint = false;
    // Rows run from 1 to 2 and columns from 0 to 8. Going by the expected lines, column 4 is the
    // rank, 5 the points, 6 the team, 7 the mark, and 8 a text that is equal in both rows and
    // printed once above them.
    common::GridArray table(1, 2, 0, 8); // two members: columns 4 to 8 read
    table.set(1, 4, u"1"_s);
    // The comma is read as the decimal separator and the value is cut to two decimals, 3,33, while
    // the whole number 2 in the next row prints without any.
    table.set(1, 5, u"3,333333"_s);
    table.set(1, 6, u"Riverside"_s);
    table.set(1, 7, u"45,10"_s);
    table.set(1, 8, QString(60, u'D'));
    table.set(2, 4, u"2"_s);
    table.set(2, 5, u"2"_s);
    table.set(2, 6, u"Eastside"_s);
    table.set(2, 7, u"40,00"_s);
    table.set(2, 8, QString(60, u'D'));
    reports::ResultsTextOptions options;
    options.teamScoreKind = u"F"_s;
    options.teamScoresOnly = true;
    ASSERT_TRUE(render(options, table));
    const auto all = lines();
    ASSERT_EQ(all.size(), 10u);
    EXPECT_FLOAT_EQ(all[0].lookAhead, 8);
    EXPECT_EQ(all[2].text.trimmed(), u"Team Rankings - Running Event Relay"_s);
    EXPECT_EQ(all[3].text.trimmed(), u"Members Per Team - 2"_s);
    EXPECT_EQ(all[7].text.trimmed(), QString(60, u'D'));
    EXPECT_FLOAT_EQ(all[7].lookAhead, 2);
    // The ranking line itself has 56 characters. Centred in 89 that leaves 33 blanks, 16 in front
    // and 17 behind.
    EXPECT_EQ(all[8].text, QString(16, u' ') + u"   1  Riverside                            45,10    3,33"_s + QString(17, u' '));
    EXPECT_FLOAT_EQ(all[8].lookAhead, 0);
    EXPECT_FLOAT_EQ(all[9].lookAhead, 1);
    EXPECT_EQ(all[9].text.mid(16, 56), u"   2  Eastside                             40,00       2"_s);
}

// The attempts live in the meet database, unlike the results. They are matched through
// realevent_ptr 9 and athlete 44, not through the event_ptr of 5 that the results row has by
// default.
TEST_F(ResultsTextTest, AttemptSeriesUnderFieldResults)
{
    services.values.record_windreadings = true;
    const auto attempt = [&](int no, float dist, const char* status, const char* wind) {
        db::NewRow row = meetDb.addNew(u"SeriesHoriz"_s);
        row.set(u"Event_ptr"_s, 9);
        row.set(u"Mult_ptr"_s, 0);
        row.set(u"Ath_no"_s, 44);
        row.set(u"Rnd_ltr"_s, u"F"_s);
        row.set(u"Res_dist"_s, dist);
        row.set(u"Res_stat"_s, QLatin1String(status));
        row.set(u"Res_wind"_s, QLatin1String(wind));
        row.set(u"Attempt_no"_s, no);
        row.update();
    };
    attempt(1, 6.5f, " ", "1.2");
    attempt(2, 0, "F", " ");
    attempt(3, 0, " ", " ");
    attempt(4, 6.12f, " ", " ");
    addResult(1, {{u"trk_field"_s, u"F"_s}, {u"evt_stroke"_s, u"M"_s}, {u"res_meas"_s, u"M"_s}, {u"ath_no"_s, 44},
                  {u"realevent_ptr"_s, 9}, {u"athrel_name"_s, u"Long, Jo"_s}, {u"fin_time"_s, u"6.50"_s}});
    addResult(2, {{u"trk_field"_s, u"F"_s}, {u"evt_stroke"_s, u"M"_s}, {u"res_meas"_s, u"M"_s}, {u"ath_no"_s, 45},
                  {u"realevent_ptr"_s, 9}, {u"athrel_name"_s, u"Short, Al"_s}, {u"fin_time"_s, u"5.00"_s}});
    reports::ResultsTextOptions options;
    options.showSeries = true;
    ASSERT_TRUE(render(options));
    const auto all = lines();
    ASSERT_EQ(all.size(), 6u);
    // The athlete's result asks for one more line, so the attempts below it cannot land on the
    // next page.
    EXPECT_FLOAT_EQ(all[3].lookAhead, 1);
    // A foul with no reading shows (NWI); attempt 3 has neither mark nor status; 5 and 6 are missing.
    EXPECT_EQ(all[4].text, u"     6.50m(+1.2) FOUL(NWI)    6.12m(NWI)        "_s);
    // Nobody's second athlete has attempts: the plain line only, kept with nothing.
    EXPECT_TRUE(all[5].text.contains(u"Short, Al"_s));
    EXPECT_FLOAT_EQ(all[5].lookAhead, 1);
}

TEST_F(ResultsTextTest, AFailureIsReportedAndKeepsTheLinesWritten)
{
    addResult(1);
    // The table goes before rendering, so the failure comes when the comments are looked up, after
    // the first rule has already been written.
    reportDb.dropTable(u"evtcomm"_s);
    reports::ResultsTextOptions options;
    options.showComments = true;
    EXPECT_FALSE(render(options));
    // One message is expected. The line written before the failure stays in the table and is not
    // rolled back.
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().texts().first().startsWith(u"Error creating report: "_s));
    EXPECT_EQ(lines().size(), 1u); // the first rule
}

TEST_F(ResultsTextTest, PrintedLinesStandVerbatimInOrderAndHeadingsStayWithTheirLines)
{
    // Sixty-two lines fit a page: the first event's 59 lines put the second heading at its foot.
    for (int e = 1; e <= 6; ++e) {
        // The later events have 32 to 36 results, so their headings fall at different heights of a
        // page. With 55 in the first event there are 225 results, more than three pages of 62
        // lines can hold.
        for (int place = 1; place <= (e == 1 ? 55 : 30 + e); ++place)
            addResult(place, {{u"event_change"_s, e}, {u"event_ptr"_s, e}, {u"event_name"_s, u"Event %1"_s.arg(e)},
                              {u"athrel_name"_s, u"Runner %1-%2"_s.arg(e).arg(place)}, {u"age_year"_s, u"17"_s},
                              {u"team_name"_s, u"Club & <Co>"_s}, {u"fin_time"_s, u"%1.%2"_s.arg(10 + e).arg(place, 2, 10, QChar(u'0'))},
                              {u"Div_Header"_s, u"Event %1 Varsity"_s.arg(e)}});
    }
    ASSERT_TRUE(render({}));
    const QStringList written = texts();

    reports::ReportPrintContext printing;
    printing.ReportDatabase = &reportDb;
    reports::ReportRun run;
    run.templateName = u"zorvresults1colcourier"_s;
    run.windowTitle = u"Results"_s;
    run.pdfFile = meetPath(u"results.pdf"_s);
    report::ReportEngine control;
    ASSERT_TRUE(reports::PrintReport(control, printing, run, prompt())) << prompt().texts().join(u'|').toStdString();

    QStringList printed;
    QList<int> pageOf;
    // The lines of this width print in 9-point DejaVu Sans Mono, 0.602 of a point per point of size.
    const QStringList pages = test::pdfText(run.pdfFile, 0, QRectF(), 9 * 0.602).split(u'\f');
    for (int page = 0; page < pages.size(); ++page) {
        for (const QString& line : pages.at(page).split(u'\n')) {
            // Blank lines are dropped, and so are lines containing " of ", a text that none of the
            // written lines has.
            if (line.trimmed().isEmpty() || line.contains(u" of "_s))
                continue;
            // The two lists grow together, so an index into one gives the page of the same line in
            // the other.
            printed << line;
            pageOf << page + 1;
        }
    }
    ASSERT_GE(pageOf.last(), 3) << "the test needs several pages";
    // Setting the variable to a file path keeps the PDF for a look by eye. QFile::copy does not
    // overwrite, so an existing file there stays as it is.
    if (!qEnvironmentVariableIsEmpty("VELMORA_KEEP_PDF"))
        QFile::copy(run.pdfFile, qEnvironmentVariable("VELMORA_KEEP_PDF"));
    // Each line stands as written, character for character, in order (at the margin's offset).
    const qsizetype margin = printed.at(printed.indexOf(QRegularExpression(u"^ *=+$"_s))).indexOf(u'=');
    // Trailing blanks are ignored on both sides, but blanks in front still count, because they
    // hold the columns.
    const auto rightTrimmed = [](QString text) {
        while (text.endsWith(u' '))
            text.chop(1);
        return text;
    };
    int at = 0;
    for (const QString& line : written) {
        if (line.trimmed().isEmpty())
            continue;
        // The position only moves forward, so a line printed too early is not found and the search
        // runs to the end, where the assertion names it.
        while (at < printed.size() && rightTrimmed(printed.at(at).mid(margin)) != rightTrimmed(line))
            ++at;
        ASSERT_LT(at, printed.size()) << "missing, moved or out of order: " << line.toStdString();
        // Steps past the match, so that equal lines, such as the rules above and below a heading,
        // each need a printed line of their own.
        ++at;
    }
    // No heading is split from the lines it heads: the rule over a header line, the header, the
    // rule under it and the first result are always on one page.
    for (int i = 0; i < printed.size(); ++i) {
        // Finds the heading lines. With the heading at i, the upper rule is at i - 1, the lower
        // one at i + 1, the division at i + 2 and the first result at i + 3.
        if (!printed.at(i).trimmed().startsWith(u"Name"_s))
            continue;
        ASSERT_GE(i, 1);
        ASSERT_LT(i + 3, printed.size());
        // Page numbers never go down along the list, so if the first and last of these five lines
        // share a page, the three between them do too.
        EXPECT_EQ(pageOf.at(i - 1), pageOf.at(i + 3)) << printed.at(i + 3).toStdString();
    }
}

} // namespace
