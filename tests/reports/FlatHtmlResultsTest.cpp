/*
 * Lays out meet results as a preformatted HTML page, from rows in the report database to the saved
 * file. A test seeds results with row() and extra lines with annotation(), adjusts settings, then
 * reads the page through page(), body() or firstResultLine(), which build it anew from the current
 * tables and settings. Expected lines are put together at fixed widths with left(), right() and
 * spaces(), because the columns are what is being tested. The parameters table starts empty, so a
 * test that wants headers or an age heading inserts its own row.
 */
#include "reports/FlatHtmlResults.h"

#include "AnnotationTestSupport.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "reports/FieldSeriesText.h"
#include "platform/files/TextFile.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

QString spaces(int n) { return QString(n, u' '); }
// Both helpers return exactly n characters for a positive n. left() drops the end of a text that
// is too long, right() its beginning; a 6 with three blanks behind it becomes three blanks, 6 and
// three blanks at width 7.
QString left(const QString& text, int n) { return (text + spaces(n)).left(n); }
QString right(const QString& text, int n) { return (spaces(n) + text).right(n); }

// The column (from 1) of the last character of `part` in `line`.
qsizetype endColumn(const QString& line, const QString& part)
{
    // The index counts from 0, so index plus length is the last column counted from 1: 12.51 at
    // index 67 ends in column 72. A missing part gives -1.
    const qsizetype at = line.indexOf(part);
    return at < 0 ? -1 : at + part.size();
}

// The page's text as a browser shows it.
QString shown(QString line)
{
    // The ampersand comes last so that nothing is decoded twice. Numeric references stay as they
    // are, and a caller that counts columns has to replace them itself.
    return line.replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s).replace(u"&quot;"_s, u"\""_s).replace(u"&amp;"_s, u"&"_s);
}

class FlatHtmlResultsTest : public test::AnnotationTest {
protected:
    void SetUp() override
    {
        AnnotationTest::SetUp();
        for (const char* table : {"SeriesHoriz", "SeriesVertical", "SeriesVertColumns"})
            ASSERT_TRUE(database::CreateMeetTable(meet, QString::fromLatin1(table))) << table;
        // settings holds a pointer, so a test that changes labels afterwards also changes the
        // words on the page.
        settings.labels = &labels;
        settings.now = QDateTime(QDate(2026, 5, 15), QTime(14, 5));
        settings.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        settings.stamp = reports::FlatHtmlTimeStamp::None;
        // Without a parameters row the page has no stamp, headers or title, and the block begins
        // with the first event.
        reports.execute(u"DELETE FROM parameters"_s);
    }

    QString label(const char* key) const { return labels.label(QString::fromLatin1(key)).trimmed(); }

    // A results row as the builder stores it: an individual final of event 1, blank texts one space.
    void row(const QVariantMap& values)
    {
        // heat_seq rises by one with each call and gives the rows the order in which a test adds
        // them. The counter runs on when a test empties the table.
        QVariantMap all{{"heat_seq", ++m_seq},   {"event_change", 1},  {"event_ptr", 1},       {"realevent_ptr", 1},
                        {"ind_rel", "I"},        {"trk_field", "T"},   {"item_type", "A"},     {"round_ltr", "F"},
                        {"evt_stroke", "A"},     {"res_meas", "M"},    {"show_final", true},   {"lane_no", 1},
                        {"event_name", "Girls 100 Meter Dash"},        {"athrel_name", "Runner, Anna"},
                        {"age_year", "17"},      {"team_short", "Central"}, {"fin_time", "12.51"},
                        {"fin_course", " "},     {"res_wind", " "},    {"res_note", " "}};
        // The test's values replace defaults of the same name and add columns that have none, so a
        // test names just what matters to it.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            all[it.key()] = it.value();
        db::NewRow added = reports.addNew(u"results"_s);
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            added.set(it.key(), it.value());
        added.update();
    }
    // Unlike row() it has no defaults: event_ptr must be among the values to tie the row to its
    // event.
    void annotation(const QString& table, const QVariantMap& values)
    {
        db::NewRow added = reports.addNew(table);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            added.set(it.key(), it.value());
        added.update();
    }
    // Built again on each call, so a change to settings or tables between two calls takes effect.
    QStringList page() { return reports::FlatHtmlResultsPage(reports, meet, settings, services(), prompt()).lines(); }
    // The lines of the preformatted block.
    QStringList body()
    {
        const QStringList lines = page();
        const qsizetype pre = lines.indexOf(u"<pre>"_s);
        const qsizetype end = lines.indexOf(u"</pre>"_s);
        // A missing or misplaced tag gives an empty list, so a caller's size or index check fails
        // before any line is compared.
        return pre < 0 || end < pre ? QStringList() : lines.mid(pre + 1, end - pre - 1);
    }
    // The line after the event heading's second rule.
    QString firstResultLine()
    {
        const QStringList lines = body();
        // The first rule follows the event name, the second the column headings, and notes such as
        // records may stand between them. With no rule at all the inner search gives -1, the outer
        // one starts at 0 and misses too, and the result is empty. For an event with a division,
        // the line found is the division heading.
        const qsizetype heading = lines.indexOf(QRegularExpression(u"^=+$"_s), lines.indexOf(QRegularExpression(u"^=+$"_s)) + 1);
        return heading < 0 ? QString() : lines.value(heading + 1);
    }

    reports::FlatHtmlResultsSettings settings;
    double m_seq = 0;
};

TEST_P(FlatHtmlResultsTest, TheStampFollowsTheTimeStampChoiceAboveTheHeadersAndTitle)
{
    reports.execute(u"INSERT INTO parameters (header_1, header_2, header_3) VALUES (?, ?, ?)"_s,
                    {u"  County Champs "_s, u" "_s, u"Hilltop Stadium"_s});
    // An empty map takes the defaults as they are: one runner in event 1.
    row({});
    const struct {
        reports::FlatHtmlTimeStamp stamp;
        QString text;
    } cases[] = {
        {reports::FlatHtmlTimeStamp::DateTime, u"Korvex's Velmora 5/15/26 02:05 PM"_s},
        {reports::FlatHtmlTimeStamp::DateOnly, u"Korvex's Velmora 5/15/26"_s},
        {reports::FlatHtmlTimeStamp::None, u"Korvex's Velmora"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        settings.stamp = c.stamp;
        const QStringList lines = body();
        ASSERT_GE(lines.size(), 6);
        // The stamp ends in column 79, while headers and title are centred in 79 columns: "County
        // Champs" has 13 characters, and (79 - 13) / 2 leaves 33 blanks before it.
        EXPECT_EQ(lines.at(0), right(c.text, 79));
        EXPECT_EQ(lines.at(1), left(spaces(33) + u"County Champs"_s, 79)) << "trimmed and centred; the blank one left out";
        EXPECT_EQ(lines.at(2), left(spaces(32) + u"Hilltop Stadium"_s, 79));
        // Taking the title from the labels and working out its margin keeps the check independent
        // of the wording.
        const QString title = labels.label(u"l_results"_s).trimmed();
        EXPECT_EQ(lines.at(3), left(spaces((79 - int(title.size())) / 2) + title, 79));
        EXPECT_EQ(lines.at(4), u" "_s);
        EXPECT_EQ(lines.at(5), u"Girls 100 Meter Dash"_s);
    }
    // No parameters row: no stamp, headers or title; the first event's heading comes first.
    reports.execute(u"DELETE FROM parameters"_s);
    const QStringList lines = body();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.at(0), u" "_s);
    EXPECT_EQ(lines.at(1), u"Girls 100 Meter Dash"_s);
}

TEST_P(FlatHtmlResultsTest, ColumnsStandUnderTheirHeadings)
{
    // With A in age_yr the age column is headed by the l_age label.
    reports.execute(u"INSERT INTO parameters (header_1, age_yr) VALUES ('Meet', 'A')"_s);
    settings.entryMarks = true;
    row({{"show_seed", true}, {"seed_time", dec(u"12.80"_s)}, {"seed_course", "M"}, {"fin_time", dec(u"12.51"_s)},
         {"fin_course", "M"}, {"show_points", true}, {"team_points", 10.0}});
    const QStringList lines = body();
    const qsizetype headingAt = lines.indexOf(u"Girls 100 Meter Dash"_s);
    ASSERT_GE(headingAt, 0);
    const QString rule = lines.value(headingAt + 1);
    const QString heading = lines.value(headingAt + 2);
    EXPECT_EQ(rule, QString(heading.size(), u'='));
    EXPECT_EQ(lines.value(headingAt + 3), rule);
    // Place takes 4 columns, name 24 and age 5, the last of them blank, so the age ends in column
    // 32 and the team starts at index 33. The team's 19, a blank and the seed's 8 reach 61. A
    // course letter and 10 for the finals reach 72, another letter and 7 for the points reach 80.
    EXPECT_EQ(heading.indexOf(labels.label(u"l_name"_s).trimmed()), 4);
    EXPECT_EQ(endColumn(heading, label("l_age")), 32);
    EXPECT_EQ(heading.indexOf(label("l_team")), 33);
    EXPECT_EQ(endColumn(heading, label("l_seed")), 61);
    EXPECT_EQ(endColumn(heading, label("l_finals")), 72);
    EXPECT_EQ(endColumn(heading, label("l_points")), 80);
    EXPECT_EQ(heading.size(), 80);
    EXPECT_EQ(lines.value(headingAt + 4), u"  1 "_s + left(u"Runner, Anna"_s, 24) + u"  17 "_s + left(u"Central"_s, 19)
                                               + u" "_s + right(dec(u"12.80"_s), 8) + u"M"_s + right(dec(u"12.51"_s), 10)
                                               + u"M"_s + u"  10   "_s);
}

// Points print whole, as the plain-text results print them: a share of a tie as 7.25 or 6.33.
TEST_P(FlatHtmlResultsTest, PointsShowWholeWithTwoDecimals)
{
    // Points fill seven columns with the units aligned: a whole number has three blanks where 4.50
    // has its decimals. 19 / 3 is rounded to 6.33. Zero leaves a single blank instead of seven, so
    // the note behind it moves left.
    const struct {
        double points;
        QString column;
    } cases[] = {{10.0, u"  10   "_s},    {4.5, u"   4.50"_s},       {2.25, u"   2.25"_s},
                 {10.05, u"  10.05"_s},   {100.25, u" 100.25"_s},    {19.0 / 3, u"   6.33"_s},
                 {0, u" "_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        // The previous case's row has to go, because firstResultLine() reads the first row on the
        // page.
        reports.execute(u"DELETE FROM results"_s);
        row({{"show_points", true}, {"team_points", c.points}, {"res_note", "PB"}});
        EXPECT_EQ(firstResultLine(),
                  u"  1 "_s + left(u"Runner, Anna"_s, 24) + u"  17 "_s + left(u"Central"_s, 19) + u" "_s
                      + right(u"12.51"_s, 10) + u" "_s + dec(c.column) + u" PB"_s);
    }
}

TEST_P(FlatHtmlResultsTest, RecordsSetTheMarkWidthAndStandardsNarrowTheNames)
{
    reports.execute(u"INSERT INTO parameters (age_yr) VALUES ('Y')"_s); // the meet enters school years
    settings.records = true;
    settings.standards = true;
    settings.comments = true;
    settings.qualifying = true;
    // The first record has a team, which follows the holder after a comma. The second has none, so
    // its line ends with the holder, and its relay names get a line of their own.
    annotation(u"records"_s, {{"event_ptr", 1}, {"reclabel_1", "Meet"}, {"recflag_1", "*"}, {"rectime_1", "10:02.45"},
                              {"recdate_1", "2019"}, {"recholder_1", "Lee, Ann"}, {"recteam_1", "Central"},
                              {"reclabel_2", "State"}, {"recflag_2", " "}, {"rectime_2", "9:58.10"},
                              {"recdate_2", "2015"}, {"recholder_2", "Ray, Jo"}, {"recrelnames_2", "Ann, Bo, Cy, Di"}});
    annotation(u"timestds"_s, {{"event_ptr", 1}, {"tstdtime_1", "10:30.00"}, {"tstdlabel_1", "AQ"}});
    // The text is trimmed and indented by one blank; the first comment, which is not set, leaves
    // no empty line.
    annotation(u"evtcomm"_s, {{"event_ptr", 1}, {"comment_2", "  Wind gauge broken "}});
    annotation(u"qualtime"_s, {{"event_ptr", 1}, {"qualtime_1", " Q: top 8 "}});
    row({{"adv_formula", "Top 2 in each heat advance"}, {"show_points", true}, {"team_points", 6.0},
         {"fin_time", "10:12.40"}, {"fin_timestd", "AQ"}});
    const QStringList lines = body();
    const qsizetype at = lines.indexOf(u"Girls 100 Meter Dash"_s);
    ASSERT_GE(at, 0);
    // W is 9 here: the eight characters of the longest record and one.
    const QStringList expected{
        u"Top 2 in each heat advance"_s,
        u" Wind gauge broken"_s,
        left(right(u"Meet"_s, 13) + u" *"_s + right(u"10:02.45"_s, 9) + u"  "_s + left(u"2019"_s, 10) + u"  Lee, Ann, Central"_s, 79),
        left(right(u"State"_s, 13) + u"  "_s + right(u"9:58.10"_s, 9) + u"  "_s + left(u"2015"_s, 10) + u"  Ray, Jo"_s, 79),
        spaces(26) + u"Ann, Bo, Cy, Di"_s,
        right(u"10:30.00"_s, 24) + u"  AQ"_s,
        u" Q: top 8"_s,
    };
    // The notes stand between the event's first rule, at + 1, and the column headings. Label 13,
    // flag 2 and mark 9 end in column 24, where the standard's mark ends too; two blanks more make
    // the 26 before the relay names, which puts them under the dates.
    EXPECT_EQ(lines.mid(at + 2, expected.size()), expected);
    // With points and a standard listed, the names lose six columns and the tags get theirs.
    const QString heading = lines.value(at + 2 + expected.size());
    // The name column shrinks from 24 to 18. Place 4, name 18 and age 5 put the team at index 27,
    // and its 19 columns end in 46. A blank and 10 for the finals reach 57, a blank and 6 for the
    // tag reach 64, and the points end in 71. The team heading is padded to match.
    EXPECT_EQ(heading, left(u"    "_s + labels.label(u"l_name"_s), 21) + right(label("l_year"), 5) + u" "_s
                           + left(label("l_team"), 43 - 21 - 6) + spaces(3) + u" "_s + right(label("l_finals"), 10)
                           + u" "_s + spaces(6) + right(label("l_points"), 7));
    const QString line = lines.value(at + 4 + expected.size());
    EXPECT_EQ(line, u"  1 "_s + left(u"Runner, Anna"_s, 18) + u"  17 "_s + left(u"Central"_s, 19) + u" "_s
                        + right(u"10:12.40"_s, 10) + u" "_s + left(u"AQ"_s, 6) + right(u"6   "_s, 7));
    EXPECT_EQ(endColumn(heading, label("l_finals")), endColumn(line, u"10:12.40"_s));
    EXPECT_EQ(endColumn(heading, label("l_points")), int(line.size()));
}

// In the meet's words: the age column headed by what it holds (no word where a meet entering
// neither ages nor years leaves it empty), the wind column's heading whole over its readings.
TEST_P(FlatHtmlResultsTest, TheAgeAndWindHeadingsSayWhatTheirColumnsHoldInTheMeetsWords)
{
    // No new set-up is needed after this, since the page reads the labels through the pointer in
    // settings.
    labels.set({{u"l_wind"_s, u"Viento"_s}, {u"l_age"_s, u"Ed."_s}, {u"l_year"_s, u"A\u00f1o"_s}}, {});
    const struct {
        const char* code;
        const char* age;  // the column's text
        const char* word; // its heading; none
    } cases[] = {{"A", "17", "Ed."}, {"Y", "11", "A\u00f1o"}, {"N", " ", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        reports.execute(u"DELETE FROM parameters"_s);
        reports.execute(u"DELETE FROM results"_s);
        reports.execute(u"INSERT INTO parameters (age_yr) VALUES (?)"_s, {QString::fromLatin1(c.code)});
        // With these event codes the page shows a wind column, here holding +1.2.
        row({{"item_type", "B"}, {"trk_field", "F"}, {"evt_stroke", "M"}, {"fin_time", "6.12"}, {"fin_course", "m"},
             {"res_wind", "+1.2"}, {"age_year", c.age}});
        const QStringList lines = body();
        const qsizetype first = lines.indexOf(QRegularExpression(u"^=+$"_s));
        const qsizetype second = lines.indexOf(QRegularExpression(u"^=+$"_s), first + 1);
        ASSERT_GT(second, first);
        ASSERT_GE(first, 0);
        // The column headings are the line just above the second rule, whatever notes come before
        // them.
        const QString heading = lines.value(second - 1);
        const QString line = lines.value(second + 1);
        // The blank before the word demands that it stand whole and apart from its neighbour. The
        // end must be positive before it is compared, because endColumn() gives -1 for a missing
        // part and two misses would count as equal.
        ASSERT_GT(endColumn(heading, u" Viento"_s), 0) << heading.toStdString();
        EXPECT_EQ(endColumn(heading, u" Viento"_s), endColumn(line, u"+1.2"_s)) << heading.toStdString() << '\n'
                                                                                << line.toStdString();
        // Skips the 4 place columns and the 4 characters after them, where the name heading
        // stands. What remains before the team heading is the age word, or blanks when there is
        // none.
        const QString between = heading.mid(4 + 4, heading.indexOf(label("l_team")) - 8).trimmed();
        EXPECT_EQ(between, c.word ? QString::fromUtf8(c.word) : QString()) << heading.toStdString();
    }
}

TEST_P(FlatHtmlResultsTest, StandardsWithoutRecordsAndNoNarrowingWithoutStandards)
{
    settings.standards = true;
    settings.records = true;
    // Just event 1 gets a standard. No records are listed although the option is on, so the mark's
    // nine columns fall away and the label's 13 and the flag's 2 leave 15, against 24 when records
    // are shown.
    annotation(u"timestds"_s, {{"event_ptr", 1}, {"tstdtime_1", "12.90"}, {"tstdlabel_1", "B"}});
    row({{"show_points", true}, {"team_points", 4.0}});
    row({{"event_change", 2}, {"event_ptr", 2}, {"event_name", "Boys 100 Meter Dash"}, {"show_points", true}});
    const QStringList lines = body();
    // Before any records the standard marks stand in 15 columns.
    EXPECT_TRUE(lines.contains(right(u"12.90"_s, 15) + u"  B"_s)) << lines.join(u'\n').toStdString();
    // Event 2 lists no standard: its names keep their width.
    const qsizetype second = lines.indexOf(u"Boys 100 Meter Dash"_s);
    ASSERT_GE(second, 0);
    // Rule, headings and rule put the first result four lines below the event name; index 4 then
    // skips the place. A name column six narrower would bring the age into these 24 characters.
    EXPECT_EQ(lines.value(second + 4).mid(4, 24), left(u"Runner, Anna"_s, 24));
}

TEST_P(FlatHtmlResultsTest, DivisionsSeparatorsRelaysAndTeamScores)
{
    // lane_no prints as the place, but some values are special: 9999 draws 73 dashes, 9998 leaves
    // a blank line, 9997 marks a team score row, and 0 and 88888 print two dashes instead of a
    // place.
    row({{"div_header", "Varsity"}});
    // Separator rows name no competitor.
    row({{"lane_no", 9999}, {"athrel_name", " "}});
    row({{"lane_no", 0}, {"athrel_name", "Late, Kim"}});
    row({{"lane_no", 9998}, {"athrel_name", " "}});
    row({{"lane_no", 88888}, {"athrel_name", "Fast, Jo"}});
    // The new event_change opens another event after a blank line. Varsity still counts as the
    // current division, since the rows in between name none, so its heading is left out.
    row({{"event_change", 2}, {"event_ptr", 2}, {"realevent_ptr", 2}, {"event_name", "Girls 4x100 Meter Relay"},
         {"ind_rel", "R"}, {"div_header", "Varsity"}, {"athrel_name", "West"}, {"team_abbr", "A"}, {"fin_time", "48.20"},
         {"rname_1", "Ann Lee"}, {"rname_2", "Bo Kim"}, {"rname_3", " "}, {"rname_4", "Di Fox"}});
    const QString title = u"Women - Team Rankings - 2 Events Scored"_s;
    // A score row with teamscore_thru becomes a title with a rule below it, and the team given in
    // the same row is ignored. The title has 39 characters, so (79 - 39) / 2 puts 20 blanks before
    // it.
    row({{"event_change", 3}, {"lane_no", 9997}, {"teamscore_thru", title}, {"teamscore_txt1", "not shown"}});
    row({{"event_change", 3}, {"lane_no", 9997}, {"teamscore_pos1", "1"}, {"teamscore_txt1", "Central"},
         {"teamscore_pts1", "10"}, {"teamscore_pos2", "2"}, {"teamscore_txt2", "Northfield Regional Academy"},
         {"teamscore_pts2", dec(u"4.5"_s)}});
    // A row with one team keeps its right half as blanks, so the line is as long as one with two.
    row({{"event_change", 3}, {"lane_no", 9997}, {"teamscore_pos1", "3"}, {"teamscore_txt1", "West"},
         {"teamscore_pts1", "1"}});
    // 85 characters are six more than the page width; the title is cut at 79 and gets no margin.
    const QString longTitle = QString(85, u'T').replace(0, 5, u"Men -"_s);
    row({{"event_change", 4}, {"lane_no", 9997}, {"teamscore_thru", longTitle}});
    row({{"event_change", 4}, {"lane_no", 9997}, {"teamscore_pos1", "1"}, {"teamscore_txt1", "Central"},
         {"teamscore_pts1", "8"}});

    const QStringList lines = body();
    const qsizetype first = lines.indexOf(u"Girls 100 Meter Dash"_s);
    ASSERT_GE(first, 0);
    const QStringList event1{
        u"Varsity"_s,
        u"  1 "_s + left(u"Runner, Anna"_s, 24) + u"  17 "_s + left(u"Central"_s, 19) + u" "_s + right(u"12.51"_s, 10) + u"  "_s,
        QString(73, u'-'),
        u" -- "_s + left(u"Late, Kim"_s, 24) + u"  17 "_s + left(u"Central"_s, 19) + u" "_s + right(u"12.51"_s, 10) + u"  "_s,
        u" "_s,
        u" -- "_s + left(u"Fast, Jo"_s, 24) + u"  17 "_s + left(u"Central"_s, 19) + u" "_s + right(u"12.51"_s, 10) + u"  "_s,
        u" "_s,
        u"Girls 4x100 Meter Relay"_s,
    };
    // Without notes the first row stands four lines below the event name, after rule, headings and
    // rule.
    EXPECT_EQ(lines.mid(first + 4, event1.size()), event1);
    const qsizetype relay = lines.indexOf(u"Girls 4x100 Meter Relay"_s);
    // The relay's name fills 48 columns, the 24, 5 and 19 that name, age and team take on an
    // individual line, so the times stay in one column. Legs go two to a line, and the blank third
    // leg keeps its number and its space.
    const QStringList event2{
        u"  1 "_s + left(u"West  'A'"_s, 48) + u" "_s + right(u"48.20"_s, 10) + u"  "_s,
        u"     1) "_s + left(u"Ann Lee"_s, 31) + u" 2) "_s + left(u"Bo Kim"_s, 31),
        u"     3) "_s + left(u" "_s, 31) + u" 4) "_s + left(u"Di Fox"_s, 31),
        u" "_s,
        spaces(20) + title,
        QString(79, u'='),
        // Team names whole, as long as a team's name can be.
        right(u"1"_s, 6) + u" "_s + left(u"Central"_s, 30) + right(u"10   "_s, 7) + u" "_s + right(u"2"_s, 6) + u" "_s
            + left(u"Northfield Regional Academy"_s, 30) + right(dec(u"4.50"_s), 7),
        right(u"3"_s, 6) + u" "_s + left(u"West"_s, 30) + right(u"1   "_s, 7) + u" "_s + spaces(6) + u" "_s + spaces(30)
            + right(u" "_s, 7),
        u" "_s,
        longTitle.left(79),
        QString(79, u'='),
        right(u"1"_s, 6) + u" "_s + left(u"Central"_s, 30) + right(u"8   "_s, 7) + u" "_s + spaces(6) + u" "_s
            + spaces(30) + right(u" "_s, 7),
    };
    EXPECT_EQ(lines.mid(relay + 4, event2.size()), event2) << "the division heading is not repeated";
    // Nothing may follow the last score line.
    EXPECT_EQ(lines.size(), relay + 4 + event2.size());
    // Each half takes 6 for the position, 1 blank, 30 for the team and 7 for the points, 44 in
    // all. Two halves and the blank between them make 89, ten more than the rule above.
    for (const QString& line : lines.mid(relay + 10, 2))
        EXPECT_EQ(line.size(), 89);
}

TEST_P(FlatHtmlResultsTest, FieldSeriesComeThroughTheSeriesLines)
{
    settings.fieldSeries = true;
    // The event, Mult_ptr and round agree with the results row's defaults, and athlete 44 is set
    // in the row below; the attempt is looked up by these values.
    meet.execute(u"INSERT INTO SeriesHoriz (Event_ptr, Mult_ptr, Ath_no, Rnd_ltr, Res_dist, Res_stat, Res_wind, Attempt_no) "
                 "VALUES (1, 0, 44, 'F', 6.5, ' ', ' ', 1)"_s);
    row({{"trk_field", "F"}, {"evt_stroke", "R"}, {"ath_no", 44}, {"fin_time", dec(u"6.50m"_s)}});
    const QString line = firstResultLine();
    const QStringList lines = body();
    const qsizetype at = lines.indexOf(line);
    ASSERT_GE(at, 0);
    // The expected line comes from the formatter itself, started with the four blanks that the
    // page uses as indent. The check for 6.50 keeps two lines without a mark from passing as
    // equal.
    QString expected(4, u' ');
    int count = 0;
    ASSERT_TRUE(reports::FormatFieldSeriesHorizontal(expected, count, meet, u"M"_s, u"R"_s, 44, 1, 0, u"F"_s, services(),
                                                     prompt()));
    EXPECT_EQ(lines.value(at + 1), expected);
    EXPECT_TRUE(lines.value(at + 1).contains(dec(u"6.50"_s)));
    // Without the option, no attempt line.
    settings.fieldSeries = false;
    // The attempt line must be the one line that the option adds.
    EXPECT_EQ(body().size(), lines.size() - 1);
}

TEST_P(FlatHtmlResultsTest, TextIsEscapedAfterLayoutAndThePageIsValid)
{
    reports.execute(u"INSERT INTO parameters (header_1) VALUES (?)"_s, {u"Smith & Sons <Invitational>"_s});
    row({{"team_short", "O'Neil & <Co>"}, {"athrel_name", "Łódź, Ana"}});
    // This row differs in its texts but not in its column widths, so it serves as the ruler for
    // the escaped row above.
    row({{"athrel_name", "Plain, Name"}, {"team_short", "Hawks"}, {"lane_no", 2}});
    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());
    // Stands in for the save dialog: it checks the title and filter the dialog would show, then
    // answers with the offered name in the temporary folder.
    const auto choose = [&](const QString& title, const QString&, const QString& name, const QString& filter) {
        EXPECT_EQ(title, u"Save HTML file as"_s);
        EXPECT_EQ(filter, u"HTML (*.htm)"_s);
        return QDir(target.path()).filePath(name);
    };
    QString folder;
    ASSERT_TRUE(reports::WriteFlatHtmlResults(reports, meet, settings, services(), folder, choose, prompt()));
    // The folder went in empty and comes back as the one chosen.
    EXPECT_EQ(folder, target.path());
    const QString saved = QDir(target.path()).filePath(u"Results.htm"_s);
    EXPECT_EQ(prompt().texts(), QStringList{u"HTML File successfully copied to:\r\r"_s + saved});
    QStringList lines;
    ASSERT_TRUE(files::readLines(saved, &lines));
    // page() builds the text again from unchanged tables, so the file has to match it line for
    // line, escapes included.
    EXPECT_EQ(lines, page());
    const QString escaped = lines.filter(u"O'Neil"_s).value(0);
    // The ó may stand as itself or as a numeric reference, since a browser shows both alike.
    EXPECT_TRUE(escaped.contains(u"&#321;&#243;d&#378;, Ana"_s) || escaped.contains(u"&#321;ód&#378;, Ana"_s))
        << escaped.toStdString();
    EXPECT_TRUE(escaped.contains(u"O'Neil &amp; &lt;Co&gt;"_s)) << escaped.toStdString();
    // As a browser shows them, the two lines keep their columns.
    const QString plain = shown(lines.filter(u"Plain, Name"_s).value(0));
    QString first = shown(escaped);
    // A numeric reference fills one column on the screen but several characters in the text, six
    // for 321, so each one is counted as a single x before the columns are compared.
    first.replace(QRegularExpression(u"&#\\d+;"_s), u"x"_s);
    EXPECT_EQ(first.size(), plain.size());
    EXPECT_EQ(first.indexOf(u"O'Neil"_s), plain.indexOf(u"Hawks"_s));
    EXPECT_FALSE(lines.filter(u"Smith &amp; Sons &lt;Invitational&gt;"_s).isEmpty());
    QProcess lint;
    lint.start(u"xmllint"_s, {u"--html"_s, u"--noout"_s, saved});
    // False here can also mean that xmllint could not be started.
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0);
    EXPECT_EQ(lint.readAllStandardError(), QByteArray());
    EXPECT_TRUE(QFile::exists(QDir(programDir()).filePath(u"temphtml.htm"_s)));
    EXPECT_TRUE(QFileInfo(QDir(programDir()).filePath(u"html"_s)).isDir());

    // Cancelled: nothing saved, nothing said, the folder kept.
    prompt().clear();
    folder = target.path();
    // An empty path from the chooser means that the dialog was cancelled.
    EXPECT_FALSE(reports::WriteFlatHtmlResults(reports, meet, settings, services(), folder,
                                               [](auto&&...) { return QString(); }, prompt()));
    EXPECT_EQ(folder, target.path());
    EXPECT_TRUE(prompt().texts().isEmpty());
}

// Each test runs for both decimal separators, so numbers the page formats itself are expected
// through dec(). Times such as 12.51 are stored as text and print as stored, so they are compared
// without it.
INSTANTIATE_TEST_SUITE_P(DecimalPointAndComma, FlatHtmlResultsTest, ::testing::Values(true, false));

} // namespace
