/*
 * Checks the fixed-width HTML page of the meet program and the performance list, from single lines
 * up to the saved page. Some tests call the builders for entry lines, column headings and heat
 * headings on rows made in memory; the others store rows in the report database and look at the
 * whole page. Since the text is laid out in columns, many expectations are exact strings or end
 * columns. The heading builder works out a column offset that the entry builder needs, or headings
 * and marks would drift apart. The fixture supplies settings with a fixed clock and locale, which
 * each test then adjusts.
 */
#include "reports/MeetProgramHtml.h"

#include "platform/files/TextFile.h"
#include "reports/ReportDatabase.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;
namespace pref = reports::pref;

namespace {

// A heatsheet row as the builder writes it: blank texts are one space.
QVariantMap heatValues(const QVariantMap& values)
{
    // The defaults describe one complete entry: lane 4 of heat 1 in event 3, a final with a single
    // round. A test names only the columns it wants different.
    QVariantMap all{{"heat_seq", 1.0},         {"event_ptr", 1},          {"event_numltr", "3"},
                    {"ind_rel", "I"},          {"event_name", "Boys 100 Meter Dash"},
                    {"round_ltr", "F"},        {"num_rnds", 1},           {"trk_field", "T"},
                    {"heat_no", 1},            {"heat_note", " "},        {"lane_no", 4},
                    {"lane_alpha", " "},       {"comp_no", " "},          {"athrel_name", "Smith, Al"},
                    {"age_year", "15"},        {"team_abbr", "HAWK"},     {"team_short", "Hawks"},
                    {"seed_time", "12.34"},    {"seed_course", "M"},      {"time_std", " "},
                    {"actual_mark", " "},      {"entry_note", " "},       {"adv_formula", " "},
                    {"start_time", " "}};
    // Blank legs go in before the overrides are applied, so that a name given by the test, such as
    // rname_1, is not wiped out.
    for (int leg = 1; leg <= 8; ++leg)
        all.insert(u"rname_%1"_s.arg(leg), u" "_s);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        all[it.key()] = it.value();
    return all;
}

db::Row heatRow(const QVariantMap& values = {})
{
    // A QVariantMap returns keys() and values() in the same key order, so the two lists match
    // position by position.
    const QVariantMap all = heatValues(values);
    return db::Row(all.keys(), all.values());
}

// The column just after the last character of `part` in `line` (columns counted from 1).
qsizetype endColumn(const QString& line, const QString& part)
{
    // The index counts from 0, so adding the length gives the number of characters up to the end
    // of the part: 12.34 found at index 60 gives 65. The last match is taken because marks stand
    // at the right of a line. A missing part gives -1, which no test expects.
    const qsizetype at = line.lastIndexOf(part);
    return at < 0 ? -1 : at + part.size();
}

// Holds the open report database and the settings handed to the builders. settings.labels points
// at the labels member beside it, so both last as long as the fixture. Tests may change the
// settings freely, because gtest makes a new fixture for each test.
class MeetProgramHtmlTest : public test::FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        QDir(programDir()).mkpath(u"reports"_s);
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        settings.labels = &labels;
        // A fixed time makes the page stamp predictable: 14:05 on this day is printed as 5/15/26
        // 02:05 PM.
        settings.now = QDateTime(QDate(2026, 5, 15), QTime(14, 5));
        settings.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        settings.options.dateTime = 2;
        // Leaves the table empty, so header lines come only from a parameters row that the test
        // inserts itself.
        reportDb.execute(u"DELETE FROM parameters"_s);
    }
    void TearDown() override
    {
        // The report database is open exclusively, so it is closed before the base class does its
        // own teardown.
        reportDb.close();
        FolderTest::TearDown();
    }

    // Expected texts are put together from the same labels the builders use, which keeps the
    // wording itself out of the tests.
    QString label(const char* key) const { return labels.label(QString::fromLatin1(key)); }
    // Stores a complete heat sheet row, with the blank defaults written out as well.
    void addRow(const QVariantMap& values)
    {
        db::NewRow row = reportDb.addNew(u"heatsheet"_s);
        const QVariantMap all = heatValues(values);
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            row.set(it.key(), it.value());
        row.update();
    }
    // Sets just the columns given and adds no blanks as addRow() does. The records row of event 2
    // depends on this: it has an event key and every slot unset.
    void addAnnotation(const QString& table, const QVariantMap& values)
    {
        db::NewRow row = reportDb.addNew(table);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.set(it.key(), it.value());
        row.update();
    }
    // The lines between the opening <pre> and the closing </pre>, as the page holds them.
    QStringList body()
    {
        // The page is built anew on each call, so a changed setting or an added row shows up the
        // next time.
        const QStringList lines = reports::MeetProgHtmlPage(reportDb, settings).lines();
        const qsizetype pre = lines.indexOf(u"<pre>"_s);
        const qsizetype end = lines.indexOf(u"</pre>"_s);
        return pre < 0 || end < pre ? QStringList() : lines.mid(pre + 1, end - pre - 1);
    }

    db::Database reportDb;
    reports::MainLanguageLabels labels;
    reports::MeetProgHtmlSettings settings;
};

TEST_F(MeetProgramHtmlTest, EntryLinesFollowTheColumnMap)
{
    // In the standard layout the lane takes 5 columns, the name 28, the age 4, then come a space
    // and 16 columns for the team. The mark is right-aligned in the next 11 and so ends at column
    // 65, followed by the course letter.
    const struct {
        const char* what;
        // The lane also decides what is printed. Lane 99999, or lane 0 in heat 0, shows two dashes
        // and 88888 shows DQ, while a negative lane, or lane 0 in heat 3, produces no line at all.
        QVariantMap row;
        QString kind = u"M"_s;
        // Has an effect with kind P; the meet program case prints its normal line even with 2.
        // Value 1 ends the actual mark at column 65 and the seed mark at 76, then adds the
        // standard although standards is off. Value 2 moves the standard and the note to a second
        // line, joined as AQ; Hurt, and writes that line even when both are blank.
        int marks = 0;
        // Adds the standard after the mark of a normal line, padded with spaces that are part of
        // the expected text.
        bool standards = false;
        bool competitorNo = false;
        // With R the line shows the relay letter in quotes, ignores competitorNo and is followed
        // by the legs in pairs. Three names give two leg lines, the second with an empty place for
        // leg 4, and the blank pairs from leg 5 on give none.
        QString blockKind = u"I"_s;
        // Negative when the start of the line needs more than its 5 columns. The lane text 6-1B
        // takes 2 more and a competitor number 6 more, so the name starts at column 8 or 12
        // instead of 6.
        int offset = 0;
        // Names are cut to 28 characters and teams to 16. An age of four characters, such as M100,
        // still gets a space before it, which pushes the rest of the line by one, so that mark
        // ends at column 66 instead of 65.
        QStringList lines;
    } cases[] = {
        {"standard layout", {}, u"M"_s, 0, false, false, u"I"_s, 0,
         {u"  4  Smith, Al                     15 Hawks                 12.34M"_s}},
        {"decimal comma", {{"seed_time", "12,34"}}, u"M"_s, 0, false, false, u"I"_s, 0,
         {u"  4  Smith, Al                     15 Hawks                 12,34M"_s}},
        {"mark standard", {{"time_std", "AQ"}}, u"M"_s, 0, true, false, u"I"_s, 0,
         {u"  4  Smith, Al                     15 Hawks                 12.34M AQ    "_s}},
        {"lane letter", {{"lane_no", 6}, {"lane_alpha", "6-1B"}}, u"M"_s, 0, false, false, u"I"_s, -2,
         {u" 6-1B  Smith, Al                     15 Hawks                 12.34M"_s}},
        {"competitor number", {{"comp_no", "123"}}, u"M"_s, 0, false, true, u"I"_s, -6,
         {u"  4    123 Smith, Al                     15 Hawks                 12.34M"_s}},
        {"long name and team cut, four-character age pushes", {{"athrel_name", "Abcdefghijklmnopqrstuvwxyz0123"},
                                                               {"team_short", "Northfield Harriers"},
                                                               {"age_year", "M100"}},
         u"M"_s, 0, false, false, u"I"_s, 0,
         {u"  4  Abcdefghijklmnopqrstuvwxyz01 M100 Northfield Harri      12.34M"_s}},
        {"no entries row", {{"heat_no", 0}, {"lane_no", 0}, {"athrel_name", "No entries for this event"},
                            {"age_year", " "}, {"team_short", " "}, {"seed_time", " "}, {"seed_course", " "}},
         u"M"_s, 0, false, false, u"I"_s, 0,
         {u" --  No entries for this event"_s.leftJustified(66)}},
        {"lane 99999", {{"lane_no", 99999}}, u"M"_s, 0, false, false, u"I"_s, 0,
         {u" --  Smith, Al                     15 Hawks                 12.34M"_s}},
        {"disqualified", {{"lane_no", 88888}}, u"M"_s, 0, false, false, u"I"_s, 0,
         {u" DQ  Smith, Al                     15 Hawks                 12.34M"_s}},
        {"lane 0 in a heat", {{"lane_no", 0}, {"heat_no", 3}}, u"M"_s, 0, false, false, u"I"_s, 0, {}},
        {"negative lane", {{"lane_no", -1}, {"heat_no", 0}}, u"M"_s, 0, false, false, u"I"_s, 0, {}},
        {"meet program ignores the mark layout", {{"actual_mark", "12.50"}, {"entry_note", "Hurt"}}, u"M"_s, 2, false,
         false, u"I"_s, 0, {u"  4  Smith, Al                     15 Hawks                 12.34M"_s}},
        {"std + unconv", {{"actual_mark", "40-06.50"}, {"time_std", "Standard A"}}, u"P"_s, 1, false, false, u"I"_s, 0,
         {u"  4  Smith, Al                     15 Hawks              40-06.50      12.34M Standard A   "_s}},
        {"unconv + notes", {{"actual_mark", "12.50"}, {"time_std", "AQ"}, {"entry_note", "Hurt"}}, u"P"_s, 2, false,
         false, u"I"_s, 0,
         {u"  4  Smith, Al                     15 Hawks                 12.50      12.34M"_s, u"          AQ; Hurt"_s}},
        {"notes without a standard", {{"entry_note", "Hurt"}}, u"P"_s, 2, false, false, u"I"_s, 0,
         {u"  4  Smith, Al                     15 Hawks                            12.34M"_s, u"          Hurt"_s}},
        {"notes line when both are empty", {}, u"P"_s, 2, false, false, u"I"_s, 0,
         {u"  4  Smith, Al                     15 Hawks                            12.34M"_s, u"           "_s}},
        {"relay with two pairs of legs",
         {{"athrel_name", "Hawks Track Club"}, {"team_abbr", "A"}, {"seed_time", "43.10"}, {"rname_1", "Al One"},
          {"rname_2", "Bo Two"}, {"rname_3", "Cy Three"}},
         u"M"_s, 0, false, true, u"R"_s, 0,
         {u"  4  Hawks Track Club  'A'"_s.leftJustified(60) + u"43.10M"_s,
          u"     1) Al One                          2) Bo Two                         "_s,
          u"     3) Cy Three                        4)                                "_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The settings live on from one pass to the next, so each option a case depends on is set
        // every time; otherwise the case before would still have an effect.
        settings.options.kind = c.kind;
        settings.options.marks = c.marks;
        settings.options.pref[pref::MarkStandards] = c.standards;
        settings.options.pref[pref::CompetitorNo] = c.competitorNo;
        const QStringList lines = reports::BuildMeetProgEntryLines(heatRow(c.row), c.blockKind, c.offset, settings);
        // The bar after each line makes trailing spaces visible in a failure message, since the
        // padding has to match too.
        EXPECT_EQ(lines.join(u"|\n"_s).toStdString() + '|', c.lines.join(u"|\n"_s).toStdString() + '|');
    }
}

TEST_F(MeetProgramHtmlTest, TheMarkHeadingsEndOverTheMarks)
{
    settings.options.pref[pref::EntryMarks] = true;
    reports::MeetProgHtmlParameters parameters;
    const struct {
        const char* what;
        QVariantMap row;
        bool competitorNo;
        int offset;
        // The end column shared by the seed heading and the seed time. It equals 65 minus the
        // offset: with lane letter and competitor number together that is 65 + 2 + 6 = 73.
        qsizetype seedEnd;
    } cases[] = {
        {"plain", {}, false, 0, 65},
        {"lane letter", {{"lane_alpha", "6-1B"}, {"lane_no", 6}}, false, -2, 67},
        {"competitor number", {{"comp_no", "77"}}, true, -6, 71},
        {"both", {{"lane_alpha", "6-1B"}, {"lane_no", 6}, {"comp_no", "77"}}, true, -8, 73},
        {"relay ignores competitor numbers", {{"ind_rel", "R"}, {"athrel_name", "Hawks"}}, true, 0, 65},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings.options.pref[pref::CompetitorNo] = c.competitorNo;
        const db::Row row = heatRow(c.row);
        // Starts with a value that no case expects, so the check fails if the heading builder does
        // not set the offset.
        int offset = 99;
        const QString heading = reports::BuildMeetProgColumnHeading(row, settings, parameters, offset);
        EXPECT_EQ(offset, c.offset);
        EXPECT_EQ(endColumn(heading, label("l_seed")), c.seedEnd) << heading.toStdString();
        // The offset from the heading is passed straight on, so the two builders are checked as a
        // pair on the same row.
        const QStringList lines = reports::BuildMeetProgEntryLines(row, row.text(u"ind_rel"_s), offset, settings);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(endColumn(lines.first(), row.text(u"seed_time"_s)), c.seedEnd) << lines.first().toStdString();
    }

    // The words of the heading: age or year, team or school; relays name only the team.
    int offset = 0;
    parameters.ageYear = u"A"_s;
    settings.school = true;
    // The last case above leaves competitor numbers on, which would move the heading by 6 columns.
    settings.options.pref[pref::CompetitorNo] = false;
    // Compares the lane, name, age and team part only: 5 + 28 + 4 + 1 columns and 15 more for the
    // team heading. The mark headings further right stay out of it.
    EXPECT_EQ(reports::BuildMeetProgColumnHeading(heatRow(), settings, parameters, offset).left(53),
              (u"     "_s + label("l_name").leftJustified(28) + label("l_age").trimmed().rightJustified(4) + u' '
               + label("l_school").trimmed())
                  .leftJustified(53));

    // Performance list with both marks: the result heading ends over the entry mark, the seed
    // heading over the seed mark.
    settings.options.kind = u"P"_s;
    settings.options.marks = 1;
    parameters.showActualMark = true;
    const QString heading = reports::BuildMeetProgColumnHeading(heatRow(), settings, parameters, offset);
    EXPECT_EQ(endColumn(heading, label("l_entryTime").trimmed()), 65) << heading.toStdString();
    // The actual mark takes over column 65, and the seed mark moves 11 columns to the right.
    EXPECT_EQ(endColumn(heading, label("l_seed").trimmed()), 76) << heading.toStdString();
    const QString line =
        reports::BuildMeetProgEntryLines(heatRow({{"actual_mark", "12.50"}}), u"I"_s, offset, settings).first();
    EXPECT_EQ(endColumn(line, u"12.50"_s), 65);
    EXPECT_EQ(endColumn(line, u"12.34"_s), 76);
}

TEST_F(MeetProgramHtmlTest, HeatHeadingsWhenTheHeatOrItsNoteChanges)
{
    // The rows form one sequence: each is judged against the heat and note left by the row before
    // it, so reordering or removing one changes the results of those after it.
    const struct {
        int heat;
        const char* note;
        const char* trkField;
        const char* round;
        // Separate from the text: going from heat 2 back to heat 0 is a change and therefore due,
        // yet it gives no line.
        bool due;
        // A track final gets the section label, a track prelim the heat label, a field event the
        // flight label and the row marked M the heat label. Heats 900 and 910 print the note
        // alone. A new note within heat 910 is due again, but within heat 900 it is not.
        QString line; // empty: no line
    } rows[] = {
        {0, " ", "T", "F", false, {}},
        {1, "Timed Finals", "T", "F", true, label("l_section") + u" 1  Timed Finals"_s},
        {1, "Timed Finals", "T", "F", false, {}},
        {2, "Prelims", "T", "P", true, label("l_heat") + u" 2  Prelims"_s},
        {0, " ", "T", "P", true, {}},
        {910, "A", "T", "F", true, u"A"_s},
        {910, "A", "T", "F", false, {}},
        {910, "B", "T", "F", true, u"B"_s},
        {900, "Alternates", "T", "F", true, u"Alternates"_s},
        {900, "Others", "T", "F", false, {}},
        {3, "Pool A", "F", "F", true, label("l_flight") + u" 3  Pool A"_s},
        {4, " ", "M", "F", true, label("l_heat") + u" 4   "_s},
    };
    // These start values equal the first row, so nothing is due there. The builder updates both
    // through its arguments, and the loop must not reset them.
    int heat = 0;
    QString note = u" "_s;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.heat);
        // New for each row, so a text from an earlier call cannot pass for the result of this one.
        std::optional<QString> line;
        const bool due = reports::BuildMeetProgHeatHeading(
            heatRow({{"heat_no", r.heat}, {"heat_note", r.note}, {"trk_field", r.trkField}, {"round_ltr", r.round}}), heat,
            note, labels, line);
        EXPECT_EQ(due, r.due);
        EXPECT_EQ(line.value_or(QString()), r.line);
        EXPECT_EQ(line.has_value(), !r.line.isEmpty());
    }
}

TEST_F(MeetProgramHtmlTest, BlocksCarryTheirAnnotationsAndTheRecordWidth)
{
    reportDb.execute(u"INSERT INTO parameters (header_1, header_2, header_3, age_yr) VALUES (?, ?, ?, ?)"_s,
                     {u"County <Champs> & Relays"_s, u"   "_s, u"City Stadium"_s, u"Y"_s});
    // With 0 the page opens with a stamp of date and time, which the first line below is checked
    // against.
    settings.options.dateTime = 0;
    for (int box : {pref::Records, pref::MarkStandards, pref::EntryQualifyingMark, pref::EventComments,
                    pref::EventStartTime, pref::AdvancementFormula})
        settings.options.pref[size_t(box)] = true;
    // Event 1: a record of 11 characters, a standard, a comment and a qualifying mark.
    addRow({{"heat_seq", 1.0}, {"adv_formula", " Top 2 + 2 "}, {"start_time", " 10:30 AM "},
            {"team_short", "O'Neil & <Co>"}});
    // Same event and same heat as the row before, so it joins that block. Its team has no special
    // characters and serves as the plain line for the alignment check.
    addRow({{"heat_seq", 1.0}, {"lane_no", 5}, {"athrel_name", "Jones, Bo"}, {"team_short", "Owls"}});
    addAnnotation(u"records"_s, {{"event_ptr", 1}, {"reclabel_1", "Meet"}, {"rectime_1", "2:05:33.12H"},
                                 {"recdate_1", "05/15/2025"}, {"recholder_1", QString(50, u'h')},
                                 {"recteam_1", " "}, {"reclabel_2", "State"}, {"rectime_2", "12.01"},
                                 {"recholder_2", "Smith, Jo"}, {"recteam_2", "Hawks"},
                                 {"recrelnames_2", "Al, Bo, Cy, Di"}});
    addAnnotation(u"timestds"_s, {{"event_ptr", 1}, {"tstdlabel_1", "AQ"}, {"tstdtime_1", "12.50"}});
    addAnnotation(u"evtcomm"_s, {{"event_ptr", 1}, {"comment_1", "  Wind gauge on  "}, {"comment_2", " "}});
    addAnnotation(u"qualtime"_s, {{"event_ptr", 1}, {"qualtime_1", " Qualifying 12.80 "}});
    // Event 2: a record row with every slot empty; event 3: none at all.
    addRow({{"heat_seq", 2.0}, {"event_ptr", 2}, {"event_numltr", "4"}});
    addAnnotation(u"records"_s, {{"event_ptr", 2}});
    addAnnotation(u"timestds"_s, {{"event_ptr", 2}, {"tstdlabel_1", "AQ"}, {"tstdtime_1", "13.00"}});
    addRow({{"heat_seq", 3.0}, {"event_ptr", 3}, {"event_numltr", "5"}});
    addAnnotation(u"timestds"_s, {{"event_ptr", 3}, {"tstdlabel_1", "AQ"}, {"tstdtime_1", "14.00"}});

    const QStringList lines = body();
    ASSERT_GE(lines.size(), 3);
    const QString stamp = u"Korvex's Velmora 5/15/26 02:05 PM"_s;
    // The stamp is right-aligned to the page width of 79, the same width as the rules.
    EXPECT_EQ(lines.at(0), QString(79 - stamp.size(), u' ') + stamp);
    EXPECT_EQ(lines.at(1).trimmed(), u"County &lt;Champs&gt; &amp; Relays"_s);
    EXPECT_EQ(lines.at(2).trimmed(), u"City Stadium"_s) << "a blank heading writes no line";
    EXPECT_EQ(lines.at(3).trimmed(), label("l_meetprogram"));
    const QString rule(79, u'=');
    // The label ends at column 13, the mark at 13 + 2 + 11 = 26 and the date at 38, so the holder
    // starts at column 41. That leaves 79 - 40 = 39 of the 50 letters.
    const QString record1 = u"         Meet  2:05:33.12H  05/15/2025  "_s + QString(39, u'h');
    // The order of the annotations is fixed, and outer spaces in the stored texts are dropped.
    // Comments and qualifying marks then get one leading space, and the blank second comment gives
    // no line. Relay names start at column 29, under the record date.
    const QStringList block1{u" "_s,
                             label("l_event") + u" 3  Boys 100 Meter Dash"_s,
                             rule,
                             u"Top 2 + 2"_s,
                             u"10:30 AM"_s,
                             u" Wind gauge on"_s,
                             record1,
                             u"        State        12.01              Smith, Jo, Hawks"_s.leftJustified(79),
                             QString(28, u' ') + u"Al, Bo, Cy, Di"_s,
                             u"        12.50  AQ"_s.rightJustified(13 + 13 + 4),
                             u" Qualifying 12.80"_s};
    ASSERT_GE(lines.size(), 4 + block1.size());
    EXPECT_EQ(lines.mid(4, block1.size()), block1);
    EXPECT_EQ(record1.size(), 79) << "an 11-character mark leaves the holder 39 columns";
    // Four lines of stamp, headings and title plus the eleven of the block put the column heading
    // at index 15.
    EXPECT_EQ(lines.at(15).left(5), u"     "_s) << "the column heading";
    EXPECT_EQ(lines.at(16), rule);
    // The escaped team keeps the marks under each other.
    EXPECT_EQ(lines.at(17), label("l_section") + u" 1   "_s);
    const QString oneil = lines.at(18);
    const QString jones = lines.at(19);
    EXPECT_TRUE(oneil.contains(u"O'Neil &amp; &lt;Co&gt;"_s)) << oneil.toStdString();
    // Undoes the escaping so that columns can be counted as a browser shows them. The ampersand
    // comes last, because restoring it earlier could form a new escape that the other steps would
    // replace as well.
    const auto shown = [](QString line) {
        return line.replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s).replace(u"&amp;"_s, u"&"_s);
    };
    // Holds only if the padding is measured before escaping: the escaped team is 4 + 3 + 3 = 10
    // characters longer than the one shown.
    EXPECT_EQ(endColumn(shown(oneil), u"12.34"_s), 65);
    EXPECT_EQ(endColumn(shown(jones), u"12.34"_s), 65);

    // Empty record slots still set the width to 7; an event without records keeps it.
    EXPECT_TRUE(lines.contains(u"13.00  AQ"_s.rightJustified(7 + 13 + 4))) << lines.join(u'\n').toStdString();
    // The mark of a standard ends at column 13 plus the current record width: 13 + 13 = 26 in
    // event 1, but 13 + 7 = 20 here. The 4 stands for two spaces and the label AQ. As the width
    // carries over, the order of the events matters.
    EXPECT_TRUE(lines.contains(u"14.00  AQ"_s.rightJustified(7 + 13 + 4))) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.filter(u"==="_s).size(), 6) << "three blocks, two rules each";

    // Without the records box the standards end in column 13.
    settings.options.pref[pref::Records] = false;
    EXPECT_TRUE(body().contains(u"12.50  AQ"_s.rightJustified(13 + 4)));
}

TEST_F(MeetProgramHtmlTest, WithoutParametersThePageStartsWithTheFirstBlock)
{
    settings.options.pref[pref::RegionSplit] = true;
    addRow({{"round_ltr", "P"}});
    addRow({{"heat_seq", 2.0}, {"round_ltr", "Z"}, {"event_ptr", 1}});
    const QStringList lines = body();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.at(0), u" "_s) << "no stamp, headings or title";
    // The round label follows the event name after a space. Round Z has no label but keeps that
    // space, so the text matched below ends in a blank.
    EXPECT_EQ(lines.at(1), label("l_event") + u" 3  Boys 100 Meter Dash "_s + label("l_prelims"));
    EXPECT_TRUE(lines.contains(label("l_event") + u" 3  Boys 100 Meter Dash "_s))
        << "a second round of the same event starts a block of its own; an unknown round adds nothing";
}

TEST_F(MeetProgramHtmlTest, SavedUnderTheKindsNameAsAValidPage)
{
    reportDb.execute(u"INSERT INTO parameters (header_1) VALUES (?)"_s, {u"County Champs"_s});
    // Characters 321 and 378 in this name must come out as numeric references, while character 243
    // stays as it is. The team and the quoted relay name cover the markup characters.
    addRow({{"team_short", "O'Neil & <Co>"}, {"athrel_name", "Łódź, Ana"}});
    addRow({{"heat_seq", 2.0}, {"event_ptr", 2}, {"ind_rel", "R"}, {"rname_1", "Al \"Ace\" One"}});
    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());
    // Uses just the third text, the suggested name, so the path of the saved page shows which name
    // the writer proposed for the kind.
    const auto choose = [&](const QString&, const QString&, const QString& name, const QString&) {
        return QDir(target.path()).filePath(name);
    };
    for (const QString& kind : {u"M"_s, u"P"_s}) {
        SCOPED_TRACE(kind.toStdString());
        settings.options.kind = kind;
        QString folder;
        ASSERT_TRUE(reports::WriteMeetProgHtml(reportDb, settings, folder, choose, prompt()));
        const QString saved = QDir(target.path()).filePath(kind == u"M"_s ? u"MeetProg.htm"_s : u"PerfList.htm"_s);
        QStringList lines;
        ASSERT_TRUE(files::readLines(saved, &lines));
        // Building the page a second time can give the same lines because the clock in the
        // settings does not move.
        EXPECT_EQ(lines, reports::MeetProgHtmlPage(reportDb, settings).lines()) << "read back line by line";
        EXPECT_FALSE(lines.filter(u"&#321;ód&#378;, Ana"_s).isEmpty());
        EXPECT_FALSE(lines.filter(u"Al &quot;Ace&quot; One"_s).isEmpty());
        QProcess lint;
        lint.start(u"xmllint"_s, {u"--html"_s, u"--noout"_s, saved});
        // Needs xmllint on the search path: if it cannot start, or takes longer than 30 seconds,
        // this check fails the test.
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(lint.exitCode(), 0);
        // xmllint reports markup problems on standard error, so that output has to be empty in
        // addition to an exit code of 0.
        EXPECT_EQ(lint.readAllStandardError(), QByteArray());
    }
}

TEST_F(MeetProgramHtmlTest, AnEmptyHeatSheetIsAnErrorAndNothingIsSaved)
{
    // Becomes true when the writer asks where to save. The empty heat sheet has to be noticed
    // before that, so no target is requested for a page that cannot be written.
    bool asked = false;
    QString folder;
    EXPECT_FALSE(reports::WriteMeetProgHtml(reportDb, settings, folder,
                                            [&](auto&&...) {
                                                asked = true;
                                                return QString();
                                            },
                                            prompt()));
    EXPECT_FALSE(asked);
    // The whole list is compared, so the user must get exactly one message.
    EXPECT_EQ(prompt().texts(), QStringList{u"Error: No current record."_s});
}

} // namespace
