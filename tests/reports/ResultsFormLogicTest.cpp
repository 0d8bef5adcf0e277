// The results report form's logic without its screen: its preferences file, its event list,
// the blocks and titles of the report and the team-score lines.
#include "AnnotationTestSupport.h"

#include "common/EventList.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "platform/files/TextFile.h"
#include "reports/ResultsEventList.h"
#include "reports/ResultsEventTitles.h"
#include "reports/ResultsReportPreferences.h"
#include "reports/ResultsTeamScores.h"

#include <QFile>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

// The form as the logic sees it; none of its procedures is called here.
class PlainForm : public reports::ResultsReportForm {
public:
    // Claims to provide whatever procedure is asked about, although the overrides below do nothing
    // or return default answers.
    bool provides(Procedure) const override { return true; }
    void BuildResultsEventTitle(db::Database&, common::GridArray&, int&, bool, bool, int&) override {}
    void InsertRunningTeamScores(db::Database&, const reports::TeamScoreCall&, qint64&) override {}
    void WriteFlatHtmlResults(db::Database&, bool) override {}
    reports::ApNewsAnswers askApNews() override { return {}; }
    void WriteApNewsResults(db::Database&, bool, bool) override {}
    reports::MastersNewsAnswers askMastersNews() override { return {}; }
    void WriteMastersNewsResults(db::Database&, db::Database&, const reports::MastersNewsAnswers&) override {}
};

// These tests compare the file itself as well as the values, so they cover both directions: lines
// into options, and boxes back into lines.
class ResultsPrefsTest : public test::FolderTest {
protected:
    QString path() const { return QDir(programDir()).filePath(u"resultsprefs.mem"_s); }
    QStringList fileLines() const
    {
        QStringList lines;
        // This is EXPECT because a fatal assertion can stand only in a function that returns void.
        // After a failed read the caller's own comparison still runs on whatever lines came back.
        EXPECT_TRUE(files::readLines(path(), &lines));
        return lines;
    }
    void writeFile(const QStringList& lines) const { ASSERT_TRUE(files::writeLines(path(), lines)); }
};

TEST_F(ResultsPrefsTest, FirstRunWritesTheDefaultsAtOnce)
{
    QStringList values;
    ASSERT_TRUE(reports::ReadResultsPreferences(path(), values));
    // The order of the lines is the file format. 0 to 6 are column, style, format, date and time,
    // one per page, top how many and relay names; 7 to 18 are the twelve check boxes; 19 to 21 are
    // the folders. Box n is at index n + 6, so the -1 at 11 and at 16 ticks boxes 5 and 10.
    const QStringList expected{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"4"_s, u"0"_s,  u"0"_s,  u"0"_s, u"0"_s,
                               u"-1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"-1"_s, u"0"_s, u"0"_s, u" "_s, u" "_s, u" "_s};
    EXPECT_EQ(fileLines(), expected);
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Checked on the raw bytes, since the lines read back no longer show whether they ended in CR
    // LF.
    EXPECT_TRUE(file.readAll().startsWith("0\r\n0\r\n"));

    PlainForm form;
    reports::ApplyResultsPrefValues(values, form);
    EXPECT_EQ(form.options.optColumn, reports::LayoutSingleCourier);
    EXPECT_EQ(form.options.optStyle, reports::StyleCompiled);
    EXPECT_EQ(form.options.optFormat, 0);
    EXPECT_EQ(form.options.optDateTime, 0);
    EXPECT_FALSE(form.options.chkOnePerPage);
    // A stored 0 is shown as an empty box.
    EXPECT_EQ(form.options.txtTopHowMany, QString());
    EXPECT_EQ(form.options.txtNumRelNames, u"4"_s);
    // The boxes are counted from 1, so index 0 of the array stands for none of them.
    for (int index = 1; index <= 12; ++index)
        EXPECT_EQ(form.options.chkPref[size_t(index)], index == 5 || index == 10) << index;
}

TEST_F(ResultsPrefsTest, LinesReadBackIntoTheOptions)
{
    struct Case {
        QStringList lines;
        std::function<void(const PlainForm&)> check;
    };
    const Case cases[] = {
        // A short file sets what it has; the rest keep their defaults.
        {{u"6"_s, u"2"_s, u"1"_s, u"2"_s, u"1"_s},
         [](const PlainForm& f) {
             // The stored number picks the layout: 6 is the single layout, while the default 0 is
             // the single Courier one.
             EXPECT_EQ(f.options.optColumn, reports::LayoutSingle);
             EXPECT_EQ(f.options.optStyle, reports::StyleMasters);
             EXPECT_EQ(f.options.optFormat, 1);
             EXPECT_EQ(f.options.optDateTime, 2);
             EXPECT_TRUE(f.options.chkOnePerPage); // "1" is not "0"
             EXPECT_EQ(f.options.txtNumRelNames, u"4"_s);
             // One of the two boxes ticked by default. It is still on because the file ended
             // before its line.
             EXPECT_TRUE(f.options.pref(reports::PrefTeamPoints));
         }},
        // Numbers: 12 shown, 0 left blank; a relay-names 0 is blank too.
        {{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u" 12 "_s, u"0"_s},
         [](const PlainForm& f) {
             // The spaces around the stored number are dropped.
             EXPECT_EQ(f.options.txtTopHowMany, u"12"_s);
             EXPECT_EQ(f.options.txtNumRelNames, QString());
         }},
        // A line naming no option gives its group's default.
        {{u"9"_s, u"x"_s, u"-1"_s, u""_s},
         [](const PlainForm& f) {
             // 9 is outside the group, x is not a number, -1 is negative and the last line is
             // empty; all four end at the default in the same way.
             EXPECT_EQ(f.options.optColumn, reports::LayoutSingleCourier);
             EXPECT_EQ(f.options.optStyle, reports::StyleCompiled);
             EXPECT_EQ(f.options.optFormat, 0);
             EXPECT_EQ(f.options.optDateTime, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(u'|').toStdString());
        writeFile(c.lines);
        QStringList values;
        ASSERT_TRUE(reports::ReadResultsPreferences(path(), values));
        // A file of 4, 5 or 7 lines still gives all 22 values, so they can be used by index
        // whatever the file held.
        ASSERT_EQ(values.size(), 22);
        // Each case gets a new form, so an option left over from the case before cannot hide a
        // missing default.
        PlainForm form;
        reports::ApplyResultsPrefValues(values, form);
        c.check(form);
    }
}

TEST_F(ResultsPrefsTest, CloseWritesTheBoxesAndKeepsTheFolders)
{
    QStringList lines = reports::DefaultResultsPrefValues();
    lines[19] = u"/home/official/html"_s;
    lines[20] = u"/home/official/ap"_s;
    lines[21] = u"/home/official/masters news"_s;
    // One line more than the format has. It must not survive: the file written below is expected
    // to have 22 lines again.
    writeFile(lines.mid(0, 22) << u"ignored"_s);
    QStringList values;
    ASSERT_TRUE(reports::ReadResultsPreferences(path(), values));
    PlainForm form;
    reports::ApplyResultsPrefValues(values, form);
    // The last of the three folder lines, index 21, is the one for the masters news file.
    EXPECT_EQ(form.MastersFolder, u"/home/official/masters news"_s);

    // An empty box, a box with a space and a typed 0 must all be stored as 0, or the file would
    // hold a line that is not a number.
    const struct {
        QString topHowMany;
        QString written;
    } boxes[] = {{u"12"_s, u"12"_s}, {QString(), u"0"_s}, {u" "_s, u"0"_s}, {u"0"_s, u"0"_s}};
    for (const auto& box : boxes) {
        form.options.txtTopHowMany = box.topHowMany;
        form.options.txtNumRelNames = QString();
        // The list still holds the folders read from the file. Storing the boxes leaves 19 to 21
        // alone, so writing the whole list puts the folders back unchanged.
        reports::StoreResultsPrefBoxes(values, form);
        ASSERT_TRUE(reports::WriteResultsPreferences(path(), values));
        const QStringList written = fileLines();
        ASSERT_EQ(written.size(), 22);
        EXPECT_EQ(written.at(5), box.written);
        EXPECT_EQ(written.at(6), u"0"_s);
        EXPECT_EQ(written.mid(19), (QStringList{u"/home/official/html"_s, u"/home/official/ap"_s,
                                                u"/home/official/masters news"_s}));
    }
}

TEST_F(ResultsPrefsTest, AnUnwritableFileIsReportedNotHidden)
{
    // Opening a folder as a file fails, which gives a read and a write error without touching
    // permissions.
    QDir(programDir()).mkpath(u"resultsprefs.mem"_s); // a folder where the file should be
    QStringList values;
    QString error;
    EXPECT_FALSE(reports::ReadResultsPreferences(path(), values, &error));
    EXPECT_FALSE(error.isEmpty());
    // Even after the failed read the caller has a full set of defaults to go on with.
    EXPECT_EQ(values, reports::DefaultResultsPrefValues());
    // The error text is still filled from the read, so just the return value is checked here.
    EXPECT_FALSE(reports::WriteResultsPreferences(path(), values, &error));
}

// A meet of a few events for the event list, the blocks and the team scores.
class ResultsFormLogicTest : public test::AnnotationTest {
protected:
    // The tests also use the Event, Eventmulti and Multiage tables. They are not made here, so
    // they have to come from the base fixture's SetUp, which must run first.
    void SetUp() override
    {
        AnnotationTest::SetUp();
        for (const char* table : {"Entry", "Entrymulti", "Relay", "Athlete", "Team", "Session", "Sessitem"})
            ASSERT_TRUE(database::CreateMeetTable(meet, QString::fromLatin1(table))) << table;
    }

    // Adds an event with the defaults of a men's 100 on the track and returns its key, which the
    // other tables use as Event_ptr. Entries in the last argument replace defaults of the same
    // name. The map's keys are case-sensitive, so High_Age has to be spelled just like that;
    // another spelling would add a second key beside the default.
    qint64 event(int number, const QString& letter, int rounds, const QString& status, QVariantMap more = {})
    {
        QVariantMap fields{{u"Event_no"_s, number},   {u"Event_ltr"_s, letter},     {u"Ind_rel"_s, u"I"_s},
                           {u"Event_sex"_s, u"M"_s},  {u"Event_gender"_s, u"M"_s},  {u"Event_dist"_s, 100},
                           {u"Event_stroke"_s, u"A"_s}, {u"Low_age"_s, 0},          {u"High_Age"_s, 109},
                           {u"Trk_Field"_s, u"T"_s},  {u"Res_Meas"_s, u"M"_s},      {u"Event_rounds"_s, rounds},
                           {u"Event_stat"_s, status}, {u"Std_lanes"_s, u"1"_s},     {u"Heats_infinal"_s, 1},
                           {u"Num_prelanes"_s, 8},    {u"Num_finlanes"_s, 8},       {u"Relay_size"_s, 4}};
        // Without a letter the column is left out of the insert altogether and not set to an empty
        // string.
        if (letter.isEmpty())
            fields.remove(u"Event_ltr"_s);
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            fields.insert(it.key(), it.value());
        return add(u"Event"_s, fields);
    }

    // Number, round and status word of each row, "1A P Done".
    QStringList rows(const common::GridArray& list)
    {
        QStringList out;
        // Data starts at row 1. The row count is tested first, so an empty grid gives an empty
        // list.
        for (int row = 1; list.rowCount() > 0 && row <= list.lastRow(); ++row)
            out << list.text(row, 1).trimmed() + u" "_s + list.text(row, 2) + u" "_s + list.text(row, 3);
        return out;
    }
    // The filled grid stays in the list member, so a test can look at further columns after
    // comparing the returned rows.
    QStringList fill(const reports::ResultsListFilters& filters)
    {
        reports::FillResultsEventList(meet, services(), filters, list);
        return rows(list);
    }

    common::GridArray list;
};

// Each TEST_P of this fixture runs twice, with false and with true.
INSTANTIATE_TEST_SUITE_P(DecimalMarks, ResultsFormLogicTest, ::testing::Bool());

TEST_P(ResultsFormLogicTest, RoundsOfTheRoundsOption)
{
    // The status letter decides how far an event has come. Event 1 has four rounds and status B:
    // two rounds are done, the semifinal is not seeded, and the final is not listed yet. Event 2
    // has one round, its final, and status 1 makes it seeded. Event 3 is scored, so its first
    // round counts as done.
    event(1, QString(), 4, u"B"_s);
    event(2, QString(), 1, u"1"_s);
    event(3, QString(), 2, u"S"_s);
    // 0 lists all rounds, 1 the preliminaries, 2 the finals and 3 the first round of each event,
    // which for event 2 is its final.
    const struct {
        int optRnds;
        QStringList rows;
    } cases[] = {
        {0, {u"1 P Done"_s, u"1 Q Done"_s, u"1 S Un-Seeded"_s, u"2 F Seeded"_s, u"3 P Done"_s, u"3 F Scored"_s}},
        {1, {u"1 P Done"_s, u"3 P Done"_s}},
        {2, {u"2 F Seeded"_s, u"3 F Scored"_s}},
        {3, {u"1 P Done"_s, u"2 F Seeded"_s, u"3 P Done"_s}},
    };
    for (const auto& c : cases) {
        reports::ResultsListFilters filters;
        filters.optRnds = c.optRnds;
        EXPECT_EQ(fill(filters).join(u'|').toStdString(), c.rows.join(u'|').toStdString()) << c.optRnds;
        for (int row = 1; row <= list.lastRow(); ++row) {
            // Column 0 is the tick, and a newly filled list has no row ticked.
            EXPECT_FALSE(list.boolean(row, 0));
            EXPECT_EQ(list.text(row, 4), u"Perf"_s);
        }
    }
}

TEST_P(ResultsFormLogicTest, AllSessionsInEventOrderAndAgeAndGenderFilters)
{
    // The events are added out of order, so the expected order by number and then letter must come
    // from the list itself. Events 4 and 5, with 0 and 5 rounds, appear in none of the expected
    // lists.
    event(2, QString(), 1, u"U"_s, {{u"Low_age"_s, 10}, {u"High_Age"_s, 12}, {u"Event_gender"_s, u"F"_s}});
    event(1, u"A"_s, 1, u"U"_s, {{u"Low_age"_s, 9}, {u"High_Age"_s, 12}, {u"Event_gender"_s, u"F"_s}});
    // Two rounds, but nothing is seeded yet, so only the first round is listed. The final appears
    // once the first round is done, as in the session test with status A.
    event(1, QString(), 2, u"U"_s, {{u"Low_age"_s, 10}, {u"High_Age"_s, 11}});
    event(4, QString(), 0, u"U"_s);
    event(5, QString(), 5, u"U"_s);
    const struct {
        // 1 keeps the female events, 2 the male ones and 3 keeps both.
        int sex;
        QString low, high;
        QStringList rows;
    } cases[] = {
        {3, QString(), QString(), {u"1 P Un-Seeded"_s, u"1A F Un-Seeded"_s, u"2 F Un-Seeded"_s}},
        {3, u"10"_s, u"12"_s, {u"1 P Un-Seeded"_s, u"2 F Un-Seeded"_s}},      // 9 to 12 lies outside
        {1, u"10"_s, u"12"_s, {u"2 F Un-Seeded"_s}},
        {2, QString(), QString(), {u"1 P Un-Seeded"_s}},
        {3, u"12"_s, u"10"_s, {u"1 P Un-Seeded"_s, u"1A F Un-Seeded"_s, u"2 F Un-Seeded"_s}}, // filter ignored
        {3, u"10"_s, QString(), {u"1 P Un-Seeded"_s, u"2 F Un-Seeded"_s}},      // blank high is 109
        {2, u"13"_s, QString(), {u"No events match filter criteria"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.low + u"-"_s + c.high).toStdString());
        reports::ResultsListFilters filters;
        filters.optSex = c.sex;
        filters.lowAge = c.low;
        filters.highAge = c.high;
        QStringList got = fill(filters);
        // No match gives one row of placeholder text, not an empty grid, so its title column is
        // compared in place of the rows.
        if (common::IsEventListPlaceholder(list))
            got = {list.text(1, 5)};
        EXPECT_EQ(got.join(u'|').toStdString(), c.rows.join(u'|').toStdString());
    }
}

TEST_P(ResultsFormLogicTest, TheEmptyListsPlaceholder)
{
    reports::FillResultsEventList(meet, services(), {}, list);
    ASSERT_TRUE(common::IsEventListPlaceholder(list));
    // Holds columns 1 to 20, so a column is found at its number less 1. The columns after that are
    // checked one by one below.
    const QStringList expected{u" "_s, u" "_s, u" "_s, u"Heats"_s, u"No events match filter criteria"_s, u"0"_s,
                               u"1"_s, u"F"_s, u"100"_s, u"1"_s, u"I"_s, u"U"_s, u"N"_s, u"8"_s, u"A"_s, u"A"_s,
                               u"1"_s, u"0"_s, u"0"_s, u" "_s};
    for (int column = 1; column <= 20; ++column)
        EXPECT_EQ(list.text(1, column), expected.at(column - 1)) << column;
    EXPECT_EQ(list.text(1, 23), u"109"_s);
    EXPECT_EQ(list.text(1, 26), u"W"_s);
    EXPECT_FALSE(list.boolean(1, 0));

    // Ticked by Select All, it still stands for no event round: no block comes of it.
    list.set(1, 0, true);
    common::GridArray blocks;
    int ticked = 0, count = 0;
    reports::BuildResultsEventTitle(meet, list, blocks, ticked, false, false, count, {}, services(), prompt());
    EXPECT_EQ(count, 0);
    // The ticked placeholder is not counted as a ticked row either.
    EXPECT_EQ(ticked, 0);
}

TEST_P(ResultsFormLogicTest, OneSessionInItsOrderWithASubEvent)
{
    const qint64 dash = event(1, QString(), 2, u"A"_s);
    const qint64 hurdles = event(2, QString(), 1, u"U"_s);
    const qint64 deca = event(7, QString(), 1, u"U"_s, {{u"Event_stroke"_s, u"1"_s}, {u"Trk_Field"_s, u"M"_s}});
    // The sub-event has status 1 while its combined event has U. The session list shows the row as
    // Seeded, so the status must come from this row and not from the event.
    const qint64 sub = add(u"Eventmulti"_s, {{u"Event_ptr"_s, deca}, {u"MultiEvent_no"_s, 3}, {u"Event_dist"_s, 0},
                                            {u"Event_stroke"_s, u"R"_s}, {u"Event_stat"_s, u"1"_s},
                                            {u"Trk_Field"_s, u"F"_s}, {u"Res_Meas"_s, u"M"_s}});
    const qint64 session = add(u"Session"_s, {{u"Sess_no"_s, 1}, {u"Sess_day"_s, 1}, {u"Sess_name"_s, u"Day 1"_s}});
    int order = 0;
    // Sess_order follows this list, which is neither the event order nor the round order: the
    // final of event 1 comes before its first round. A 0 in the second place means no sub-event,
    // and 99 matches no row in Eventmulti.
    for (const auto& [ptr, multi, round] : {std::tuple{hurdles, qint64(0), "F"}, {deca, sub, "F"}, {dash, qint64(0), "F"},
                                           {deca, qint64(99), "F"}, {dash, qint64(0), "P"}})
        add(u"Sessitem"_s, {{u"Sess_order"_s, ++order}, {u"Sess_ptr"_s, session}, {u"Event_ptr"_s, ptr},
                            {u"Multi_ptr"_s, multi}, {u"Sess_rnd"_s, QString::fromLatin1(round)}});
    reports::ResultsListFilters filters;
    filters.sessionPtr = session;
    // The dash's first round is done and its final not yet seeded (status A); the missing
    // sub-event is passed over.
    const QStringList got = fill(filters);
    ASSERT_EQ(got.join(u'|').toStdString(), "2 F Un-Seeded|7 F Seeded|1 F Un-Seeded|1 P Done");
    // Column 28 carries the sub-event's key, which the block builder reads later. The #3 in the
    // title is its MultiEvent_no.
    EXPECT_EQ(list.text(2, 28), QString::number(sub));
    EXPECT_TRUE(list.text(2, 5).contains(u"#3"_s)) << list.text(2, 5).toStdString();

    // Every session: the combined event by its own round, no sub-event.
    filters.sessionPtr = 0;
    EXPECT_EQ(fill(filters).join(u'|').toStdString(), "1 P Done|1 F Un-Seeded|2 F Un-Seeded|7 F Un-Seeded");
}

// The blocks of ticked rows: gender, ages, title and key of each.
class ResultsBlocksTest : public ResultsFormLogicTest {
protected:
    struct Block {
        QString gender;
        QString ages;
        QString title;
    };
    // Refills the list, ticks all its rows and returns the blocks built from them. The count
    // starts again with each call, but keys keeps growing, so its size equals the number of blocks
    // only after a single call.
    std::vector<Block> blocks(int optFormat, int optColumn = reports::LayoutSingle, bool retitle = false,
                              bool byTeam = false)
    {
        // A new fill drops the ticks of an earlier call and picks up changes made to the events
        // since then.
        reports::FillResultsEventList(meet, services(), {}, list);
        for (int row = 1; row <= list.lastRow(); ++row)
            list.set(row, 0, true);
        common::GridArray report;
        int ticked = 0;
        count = 0;
        reports::ResultsTitleOptions options{optColumn, optFormat, u"Event"_s};
        reports::BuildResultsEventTitle(meet, list, report, ticked, byTeam, retitle, count, options, services(),
                                        prompt());
        // This needs at least one event in the meet: the placeholder row of an empty list can be
        // ticked but is not counted.
        EXPECT_EQ(ticked, list.rowCount());
        std::vector<Block> out;
        for (int row = 1; row <= count; ++row) {
            // In a block, column 8 is the gender, 22 and 23 are the ages, 5 is the title and 29,
            // read below, is the key.
            out.push_back({report.text(row, 8), report.text(row, 22) + u"-"_s + report.text(row, 23),
                           report.text(row, 5)});
            keys << report.text(row, 29);
        }
        return out;
    }
    int count = 0;
    QStringList keys;
};

// An instantiation belongs to one fixture and is not inherited, so each derived fixture with
// TEST_P tests needs its own.
INSTANTIATE_TEST_SUITE_P(DecimalMarks, ResultsBlocksTest, ::testing::Bool());

TEST_P(ResultsBlocksTest, AMixedMultiAgeEventSplitsIntoWomenAndMen)
{
    // Gender X makes each age group give a women's and a men's block. Two groups therefore give
    // four blocks, ordered by age group first and then women before men.
    const qint64 mile = event(3, QString(), 1, u"U"_s,
                              {{u"Event_gender"_s, u"X"_s}, {u"Event_sex"_s, u"X"_s}, {u"Multi_age"_s, true},
                               {u"Event_dist"_s, 1600}});
    add(u"Multiage"_s, {{u"event_ptr"_s, mile}, {u"low_age"_s, 13}, {u"high_age"_s, 14}});
    add(u"Multiage"_s, {{u"event_ptr"_s, mile}, {u"low_age"_s, 15}, {u"high_age"_s, 16}});
    const std::vector<Block> got = blocks(1);
    ASSERT_EQ(got.size(), size_t(4));
    const struct {
        const char* gender;
        const char* ages;
        // The wording depends on the age group: 13-14 is titled Girls and Boys, 15-16 Women and
        // Men.
        const char* word;
    } expected[] = {{"F", "13-14", "Girls"}, {"M", "13-14", "Boys"}, {"F", "15-16", "Women"}, {"M", "15-16", "Men"}};
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(got[i].title.toStdString());
        EXPECT_EQ(got[i].gender, QString::fromLatin1(expected[i].gender));
        EXPECT_EQ(got[i].ages, QString::fromLatin1(expected[i].ages));
        EXPECT_TRUE(got[i].title.startsWith(u"Event 3  "_s + QString::fromLatin1(expected[i].word)));
    }
    // Both blocks of a row carry the same running number in their keys.
    EXPECT_EQ(keys.size(), 4);
}

TEST_P(ResultsBlocksTest, AMixedMultiAgeRelayAlsoGetsAMixedBlock)
{
    const qint64 relay = event(4, QString(), 1, u"U"_s,
                               {{u"Event_gender"_s, u"X"_s}, {u"Event_sex"_s, u"X"_s}, {u"Multi_age"_s, true},
                                {u"Ind_rel"_s, u"R"_s}, {u"Event_dist"_s, 400}});
    add(u"Multiage"_s, {{u"event_ptr"_s, relay}, {u"low_age"_s, 11}, {u"high_age"_s, 12}});
    add(u"Multiage"_s, {{u"event_ptr"_s, relay}, {u"low_age"_s, 0}, {u"high_age"_s, 0}}); // no group
    const std::vector<Block> got = blocks(0);
    ASSERT_EQ(got.size(), size_t(3));
    // The one real age group gives women, men and then mixed. The 0 to 0 row gives no block; if it
    // counted as a group there would be six.
    EXPECT_EQ(got[0].gender + got[1].gender + got[2].gender, u"FMX"_s);
    // Publication order: no event label.
    EXPECT_FALSE(got[0].title.startsWith(u"Event"_s)) << got[0].title.toStdString();

    // Neither multi-age nor divisions by team: one block, gender X, the list's own title.
    meet.execute(u"UPDATE Event SET Multi_age = 0"_s);
    // The Multiage rows are still in the table, so it is the event's cleared flag alone that
    // brings the result down to one block.
    const std::vector<Block> one = blocks(1);
    ASSERT_EQ(one.size(), size_t(1));
    EXPECT_EQ(one[0].gender, u"X"_s);
    // The call above refilled the list, so row 1 is the very row this block was built from.
    EXPECT_EQ(one[0].title, u"Event 4  "_s + list.text(1, 5));
}

TEST_P(ResultsBlocksTest, TheEventLabelFollowsTheOrderAndTheExports)
{
    event(5, u"B"_s, 1, u"U"_s);
    // Format 0 has no label while 1 and 2 have one. The two news layouts drop it even with format
    // 1.
    const struct {
        int format;
        int column;
        bool labelled;
    } cases[] = {{0, reports::LayoutSingle, false}, {1, reports::LayoutSingle, true}, {2, reports::LayoutDouble, true},
                 {1, reports::LayoutApNews, false}, {1, reports::LayoutUsMastNews, false}};
    for (const auto& c : cases) {
        const std::vector<Block> got = blocks(c.format, c.column);
        ASSERT_EQ(got.size(), size_t(1));
        // The label joins number and letter, 5 and B, and sets two spaces before the title.
        EXPECT_EQ(got[0].title.startsWith(u"Event 5B  "_s), c.labelled) << got[0].title.toStdString();
    }
}

TEST_P(ResultsBlocksTest, ASubEventIsTitledWithItsCombinedEvent)
{
    // The name is registered under the character 1, which is also the Event_stroke of the combined
    // event below; the two have to agree for Decathlon to appear in the title.
    services().setEventName(u'1', u"Decathlon"_s);
    const qint64 deca = event(7, QString(), 1, u"U"_s, {{u"Event_stroke"_s, u"1"_s}, {u"Trk_Field"_s, u"M"_s}});
    const qint64 sub = add(u"Eventmulti"_s, {{u"Event_ptr"_s, deca}, {u"MultiEvent_no"_s, 2}, {u"Event_dist"_s, 0},
                                            {u"Event_stroke"_s, u"M"_s}, {u"Event_stat"_s, u"1"_s},
                                            {u"Trk_Field"_s, u"F"_s}, {u"Res_Meas"_s, u"M"_s}});
    reports::FillResultsEventList(meet, services(), {}, list);
    list.set(1, 0, true);
    // A fill without a session lists the combined event alone, so the sub-event's key is put into
    // column 28 by hand, where a session's list would have it.
    list.set(1, 28, QString::number(sub));
    common::GridArray report;
    int ticked = 0;
    int blockCount = 0;
    reports::BuildResultsEventTitle(meet, list, report, ticked, false, false, blockCount,
                                    {reports::LayoutSingle, 1, u"Event"_s}, services(), prompt());
    ASSERT_EQ(blockCount, 1);
    EXPECT_TRUE(report.text(1, 5).endsWith(u" Decathlon"_s)) << report.text(1, 5).toStdString();
    // Kept to compare with the key built after the sub-event's row is deleted.
    const QString withSub = report.text(1, 29);


    // Its Eventmulti row gone: track code T and sub-event number 0 in the key, no failure.
    meet.execute(u"DELETE FROM Eventmulti"_s);
    // The grid and both counters start anew, so the checks below see the result of this call
    // alone.
    report = common::GridArray();
    ticked = blockCount = 0;
    reports::BuildResultsEventTitle(meet, list, report, ticked, false, false, blockCount,
                                    {reports::LayoutSingle, 1, u"Event"_s}, services(), prompt());
    ASSERT_EQ(blockCount, 1);
    EXPECT_NE(report.text(1, 29), withSub);
    EXPECT_TRUE(report.text(1, 5).endsWith(u" Decathlon"_s));
    // The event list's own title of a sub-event names the combined event already: once only.
    list.set(1, 5, u"Decathlon: #2 Men Long Jump"_s);
    report = common::GridArray();
    ticked = blockCount = 0;
    reports::BuildResultsEventTitle(meet, list, report, ticked, false, false, blockCount,
                                    {reports::LayoutSingle, 1, u"Event"_s}, services(), prompt());
    ASSERT_EQ(blockCount, 1);
    EXPECT_EQ(report.text(1, 5), u"Event 7  Decathlon: #2 Men Long Jump"_s);
}

TEST_P(ResultsBlocksTest, DivisionsByTeamGiveABlockPerDivision)
{
    settings().Meet_meettype = 3;
    // Entry 0 gives the first block, which is why Varsity is expected at index 1.
    services().divisions = {{0, u" "_s, u"All"_s}, {1, u"V"_s, u"Varsity"_s}, {2, u"JV"_s, u"Junior Varsity"_s}};
    event(8, QString(), 1, u"U"_s);
    const std::vector<Block> got = blocks(1, reports::LayoutSingle, false, true);
    // The Non-Award group and the two divisions.
    ASSERT_EQ(got.size(), size_t(3));
    EXPECT_TRUE(got[1].title.endsWith(u"Varsity"_s)) << got[1].title.toStdString();
}

// The team-score lines at the end of a report.
class TeamScoreLinesTest : public ResultsFormLogicTest {
protected:
    void SetUp() override
    {
        ResultsFormLogicTest::SetUp();
        // With this set, the gender of the event decides where points count. The score helper
        // enters all athletes as female, yet the heading test expects its points under Men.
        settings().useeventsex_teamscore = true;
    }
    qint64 team(const QString& name)
    {
        return add(u"Team"_s, {{u"Team_name"_s, name}, {u"Team_short"_s, name}, {u"Team_abbr"_s, name.left(3).toUpper()}});
    }
    // Each call adds a new athlete with one entry, so a second call for the same team adds to that
    // team's total.
    void score(qint64 eventPtr, qint64 teamNo, double points)
    {
        const qint64 ath = add(u"Athlete"_s, {{u"Last_name"_s, u"A"_s}, {u"First_name"_s, u"B"_s}, {u"Team_no"_s, teamNo},
                                               {u"Ath_Sex"_s, u"F"_s}});
        add(u"Entry"_s, {{u"Event_ptr"_s, eventPtr}, {u"Ath_no"_s, ath}, {u"Ev_score"_s, points}});
    }
    std::vector<db::Row> insert(const QString& gender, bool doubleLayout = false)
    {
        reports::TeamScoreCall call;
        // The numbers here are marks to find again in the rows: 4 comes back as event_change and
        // 77 as event_ptr. The row counter starts at 10, so the first line gets heat_seq 11.
        call.gender = gender;
        call.blockCounter = 4;
        call.eventPtr = 77;
        call.roundLetter = u"F"_s;
        common::GridArray scores;
        qint64 rowNo = 10;
        // Before the two colons reports is the namespace; as the first argument it is the report
        // database of the base fixture.
        reports::InsertRunningTeamScores(reports, meet, scores, call, rowNo, doubleLayout, services(), labels, prompt());
        // Returns all that the table holds, not just the rows of this call, so a test that calls
        // this twice empties the table in between.
        return reports.select(u"SELECT * FROM results ORDER BY heat_seq"_s);
    }
    // Place, name and points of one half of a line, 1 for the left and 2 for the right. Each part
    // is trimmed, so the padding of the fields does not matter.
    QString side(const db::Row& row, int n)
    {
        const QString s = QString::number(n);
        return row.text(u"teamscore_pos"_s + s).trimmed() + u" "_s + row.text(u"teamscore_txt"_s + s).trimmed() +
               u" "_s + row.text(u"teamscore_pts"_s + s).trimmed();
    }
};

INSTANTIATE_TEST_SUITE_P(DecimalMarks, TeamScoreLinesTest, ::testing::Bool());

TEST_P(TeamScoreLinesTest, TeamsTwoToARowWithSharedPlaces)
{
    const qint64 women = event(1, QString(), 1, u"S"_s, {{u"Event_gender"_s, u"F"_s}});
    const qint64 hurdles = event(2, QString(), 1, u"S"_s, {{u"Event_gender"_s, u"F"_s}});
    score(women, team(u"Alpha"_s), 10);
    score(hurdles, team(u"Bravo"_s), 8);
    // Charlie's 6 and 2 come from two events and add up to 8, the same as Bravo. The two share
    // place 2, and Delta follows as 4th because the shared place uses up the third.
    const qint64 charlie = team(u"Charlie"_s);
    score(women, charlie, 6);
    score(hurdles, charlie, 2);
    score(women, team(u"Delta"_s), 5.5);

    const std::vector<db::Row> rows = insert(u"F"_s);
    // The heading and two lines, since four teams go two to a line.
    ASSERT_EQ(rows.size(), size_t(3));
    EXPECT_EQ(rows[0].text(u"teamscore_thru"_s), u"Women - Team Rankings - 2 Events Scored"_s);
    EXPECT_EQ(side(rows[1], 1), u"1) Alpha 10"_s);
    EXPECT_EQ(side(rows[1], 2), u"2) Bravo 8"_s);
    EXPECT_EQ(side(rows[2], 1), u"2) Charlie 8"_s);
    EXPECT_EQ(side(rows[2], 2), u"4) Delta "_s + dec(u"5.5"_s));
    for (const db::Row& row : rows) {
        EXPECT_EQ(row.toInt(u"lane_no"_s), 9997);
        EXPECT_EQ(row.toInt(u"event_change"_s), 4);
        EXPECT_EQ(row.toLong(u"event_ptr"_s), 77);
    }
    // The heading reserves room for 3: itself and the two lines below it.
    EXPECT_EQ(rows[0].toDouble(u"heat_seq"_s), 11);
    EXPECT_EQ(rows[0].toDouble(u"look_ahead"_s), 3);
    // The last two lines go to one page: the first of them begins a block of two.
    EXPECT_EQ(rows[1].toDouble(u"look_ahead"_s), 2);
    EXPECT_EQ(rows[2].toDouble(u"look_ahead"_s), 0);
}

TEST_P(TeamScoreLinesTest, OneOrThreeTeamsLeaveTheLastRightHalfEmpty)
{
    const qint64 women = event(1, QString(), 1, u"S"_s, {{u"Event_gender"_s, u"F"_s}});
    // 31 / 3 has no end in decimal, so the points are cut to 10.3333.
    score(women, team(u"Alpha"_s), 31.0 / 3);
    std::vector<db::Row> rows = insert(u"F"_s, true);
    ASSERT_EQ(rows.size(), size_t(2));
    EXPECT_EQ(side(rows[1], 1), u"1) Alpha "_s + dec(u"10.3333"_s));
    EXPECT_TRUE(rows[1].text(u"teamscore_txt2"_s).trimmed().isEmpty());
    // The value is compared as a float, because 1.2 in the next check has no exact binary form.
    EXPECT_FLOAT_EQ(float(rows[0].toDouble(u"look_ahead"_s)), 5.0f);
    EXPECT_FLOAT_EQ(float(rows[1].toDouble(u"look_ahead"_s)), 1.2f);

    // Only the printed lines are deleted. Teams and entries stay, so Alpha still leads with
    // 10.3333 and the two new teams make three.
    reports.execute(u"DELETE FROM results"_s);
    score(women, team(u"Bravo"_s), 3);
    score(women, team(u"Charlie"_s), 2);
    rows = insert(u"F"_s);
    ASSERT_EQ(rows.size(), size_t(3));
    EXPECT_EQ(side(rows[2], 1), u"3) Charlie 2"_s);
    EXPECT_TRUE(rows[2].text(u"teamscore_txt2"_s).trimmed().isEmpty());

    // No man scored: no block at all, not even its heading.
    reports.execute(u"DELETE FROM results"_s);
    EXPECT_TRUE(insert(u"M"_s).empty());
}

// The Double layout's narrow column gives each team a line of its own, room for its whole name and
// points; the last two lines still go to one page.
TEST_P(TeamScoreLinesTest, TheDoubleLayoutGivesEachTeamALineOfItsOwn)
{
    const qint64 women = event(1, QString(), 1, u"S"_s, {{u"Event_gender"_s, u"F"_s}});
    // Added directly because the team helper gives the short name the same text as the full one.
    // With two different names the line shows that the full one is printed. The points are 29 / 4
    // = 7.25.
    score(women, add(u"Team"_s, {{u"Team_name"_s, u"Hawthorne Valley Track Club"_s}, {u"Team_short"_s, u"Hawthorne"_s},
                                  {u"Team_abbr"_s, u"HVTC"_s}}),
          29.0 / 4);
    score(women, team(u"Bravo"_s), 6);
    score(women, team(u"Charlie"_s), 2);
    const std::vector<db::Row> rows = insert(u"F"_s, true);
    // The heading and one line for each of the three teams, where the other layout would need two
    // lines.
    ASSERT_EQ(rows.size(), size_t(4));
    EXPECT_EQ(side(rows[1], 1), u"1) Hawthorne Valley Track Club "_s + dec(u"7.25"_s));
    EXPECT_EQ(side(rows[2], 1), u"2) Bravo 6"_s);
    EXPECT_EQ(side(rows[3], 1), u"3) Charlie 2"_s);
    for (size_t r = 1; r < rows.size(); ++r)
        EXPECT_TRUE(rows[r].text(u"teamscore_txt2"_s).trimmed().isEmpty()) << r;
    // A line in this layout takes 1.2. The first asks for itself alone, the second for itself and
    // the last, 2 x 1.2 = 2.4, and the last asks for 0 because its room is already reserved.
    EXPECT_FLOAT_EQ(float(rows[1].toDouble(u"look_ahead"_s)), 1.2f);
    EXPECT_FLOAT_EQ(float(rows[2].toDouble(u"look_ahead"_s)), 2.4f);
    EXPECT_FLOAT_EQ(float(rows[3].toDouble(u"look_ahead"_s)), 0.0f);
}

TEST_P(TeamScoreLinesTest, TheHeadingNamesTheDivisionAndIsCutToItsField)
{
    settings().Meet_meettype = 2;
    const QString longName(80, u'D');
    services().divisions = {{0, u" "_s, u"All"_s}, {1, u"V"_s, longName}};
    const qint64 men = event(1, QString(), 1, u"S"_s, {{u"Div_no"_s, 1}});
    score(men, team(u"Alpha"_s), 4);
    // The insert helper sets no division, so the call is built here.
    reports::TeamScoreCall call;
    call.gender = u"M"_s;
    call.division = 1;
    call.throughEvent = 999;
    common::GridArray scores;
    qint64 rowNo = 0;
    reports::InsertRunningTeamScores(reports, meet, scores, call, rowNo, false, services(), labels, prompt());
    const std::vector<db::Row> rows = reports.select(u"SELECT * FROM results ORDER BY heat_seq"_s);
    ASSERT_EQ(rows.size(), size_t(2));
    const QString heading = rows[0].text(u"teamscore_thru"_s);
    // The part up to the end of the division name is 6 + 80 = 86 characters long, so the cut at 90
    // leaves just the first four characters of the rest.
    EXPECT_EQ(heading, (u"Men - "_s + longName + u" - Team Rankings - 1 Events Scored"_s).left(90));
}

TEST(TeamScorePointsText, SevenCharactersInTheMarkInUse)
{
    common::SystemFormats point;
    common::SystemFormats comma;
    // With this off, the decimal mark is a comma.
    comma.decimalPoint = false;
    EXPECT_EQ(reports::TeamScorePointsText(13, point), u"13"_s);
    EXPECT_EQ(reports::TeamScorePointsText(10.5, point), u"10.5"_s);
    // Widened to double, the float quotient has more digits than fit. Seven characters leave four
    // decimals after 10 and the mark.
    EXPECT_EQ(reports::TeamScorePointsText(double(31.0f / 3.0f), point), u"10.3333"_s);
    EXPECT_EQ(reports::TeamScorePointsText(double(31.0f / 3.0f), comma), u"10,3333"_s);
    // Too long even without decimals: the first seven digits are kept and the rest is dropped.
    EXPECT_EQ(reports::TeamScorePointsText(123456789, point), u"1234567"_s);
}

} // namespace
