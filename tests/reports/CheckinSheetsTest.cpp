// Check-in sheets: the group columns and designators, the event list, the rows of both layouts
// and the printouts of every template.
#include "EntriesReportFixture.h"
#include "common/EventList.h"
#include "reports/CheckinEventList.h"
#include "reports/CheckinSheets.h"
#include "support/PdfText.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using namespace Qt::StringLiterals;
using common::GridArray;
using reports::CheckinOutcome;

// The group array works like a table of rows with 24 column slots. Cell 0 counts the columns in
// use, cell 4 holds the group key, the events with their rounds start at cell 5, and their
// headings start 24 cells further on, at 29. Cell 53 holds one label for the whole row. The steps
// below build on one another in a single array, so the expected row numbers depend on their order.
TEST(CheckinGroups, ColumnsJoinTheFirstRowOfTheirGroupWithRoomAndNewGroupsGetTheirKey)
{
    // A new array already has the two open groups, women in row 1 and men in row 2, with ages 0 to
    // 109. The key puts the high age first, then the low age, both padded to three digits, then
    // the gender.
    GridArray groups = reports::NewCheckinGroupArray();
    ASSERT_EQ(groups.rowCount(), 2);
    EXPECT_EQ(groups.text(1, 4), u"109000F"_s);
    EXPECT_EQ(groups.text(2, 4), u"109000M"_s);

    // Ages 0 to 109 and gender F give the key 109000F, which row 1 already has, so the column
    // lands there and no row is added. Event 7 in round F becomes 7F in the first slot.
    reports::AddCheckinHeaderColumn(groups, 0, 109, 7, u"F"_s, u"F"_s, u"3"_s, u"Open"_s);
    EXPECT_EQ(groups.rowCount(), 2);
    EXPECT_EQ(groups.value(1, 0).toInt(), 1);
    EXPECT_EQ(groups.text(1, 5), u"7F"_s);
    EXPECT_EQ(groups.text(1, 29), u"3"_s);

    // No row has the key for men of 12 to 14, so a third one is added. High age 14 and low age 12
    // give 014012M.
    reports::AddCheckinHeaderColumn(groups, 12, 14, 123, u"M"_s, u"P"_s, u"12A"_s, u"Varsity"_s);
    ASSERT_EQ(groups.rowCount(), 3);
    EXPECT_EQ(groups.text(3, 4), u"014012M"_s);
    EXPECT_EQ(groups.text(3, 5), u"123P"_s);
    EXPECT_EQ(groups.text(3, 29), u"12A"_s);
    EXPECT_EQ(groups.text(3, 53), u"Varsity"_s);
    // A later column keeps the row's label.
    reports::AddCheckinHeaderColumn(groups, 12, 14, 124, u"M"_s, u"F"_s, u"13"_s, u"JV"_s);
    EXPECT_EQ(groups.text(3, 53), u"Varsity"_s);
    // The second column of the group takes the next slot, cell 6, and its own label JV is dropped
    // in favour of Varsity.
    EXPECT_EQ(groups.text(3, 6), u"124F"_s);

    // Fifty columns of one group: two full rows and one of two, never a row per column.
    for (int i = 1; i <= 50; ++i)
        reports::AddCheckinHeaderColumn(groups, 15, 16, 200 + i, u"X"_s, u"F"_s, QString::number(i), u" "_s);
    // Three rows were there before, and 50 columns split into 24, 24 and 2, so the group fills
    // rows 4 to 6. Row 5 opens with the 25th column, event 225. The 50th is the second of row 6,
    // so its heading stands in cell 30. All three rows repeat the same key.
    ASSERT_EQ(groups.rowCount(), 6);
    EXPECT_EQ(groups.value(4, 0).toInt(), 24);
    EXPECT_EQ(groups.value(5, 0).toInt(), 24);
    EXPECT_EQ(groups.value(6, 0).toInt(), 2);
    EXPECT_EQ(groups.text(5, 5), u"225F"_s);
    EXPECT_EQ(groups.text(6, 30), u"50"_s);
    EXPECT_EQ(groups.text(6, 4), u"016015X"_s);
}

// Gathers what a check-in run needs: two teams, the choices, the ticked event list and a log of
// the button's changes. A test fills `list` and `choices`, calls runCheckin, then reads the
// written rows through heads() and athleteRows() and the printout through pdfText.
class CheckinTest : public EntriesReportFixture {
protected:
    void SetUp() override
    {
        EntriesReportFixture::SetUp();
        hawks = team(u"Hawks"_s, u"HAWK"_s);
        // The Owls alone get an alternate abbreviation, so a test can see both what is printed
        // when there is one and the fallback for the Hawks.
        owls = team(u"Owls"_s, u"OWL"_s, {{"Team_altabbr", "OW"}});
    }
    GridArray eventList(const reports::CheckinListFilters& filters = {})
    {
        GridArray list;
        reports::FillCheckinEventList(meet, services, filters, list);
        return list;
    }
    void tickAll(GridArray& list) { common::TickAllRounds(list); }
    // Lists, databases and settings are handed over by address, so they must outlive the run. The
    // choices and the session row are taken as they stand at this call, so a test has to set them
    // first.
    reports::CheckinRunInputs inputs()
    {
        reports::CheckinRunInputs in;
        in.rows.choices = choices;
        in.rows.sessionList = &sessionList;
        in.rows.sessionRow = sessionRow;
        in.rows.eventList = &list;
        in.rows.meet = &meet;
        in.rows.reports = &reportDb;
        in.rows.services = &services;
        in.rows.labels = &labels;
        in.header.MeetDatabasePath = printing.MeetDatabasePath;
        in.header.Meet = services.values;
        in.header.Formats = services.systemFormats;
        // A fixed time keeps the report header the same from run to run.
        in.header.Now = QDateTime(QDate(2026, 5, 15), QTime(10, 15));
        in.printing = &printing;
        in.control = &control;
        in.prompt = &prompt();
        in.buttonCaption = [] { return u"Create &Report"_s; };
        // Records each change as caption and colour, so a test can check that the busy caption
        // came first and the usual one was put back.
        in.setButton = [this](const QString& caption, int colour) { captions << caption + u":"_s + QString::number(colour); };
        return in;
    }
    CheckinOutcome runCheckin(const QString& name = u"checkin"_s)
    {
        // The PDF gets its path from the given name; a test that reads the printout must pass the
        // same name to pdf().
        reports::CheckinRunInputs in = inputs();
        in.pdfFile = pdf(name);
        return checkin.cmdCreateReport_Click(in);
    }
    // Ordered by link, so h[0] is heading 1, and the header_link of an athlete's row minus one is
    // the index of its heading here.
    std::vector<db::Row> heads() { return reportDb.select(u"SELECT * FROM ckinhead ORDER BY header_link"_s); }
    std::vector<db::Row> athleteRows() { return reportDb.select(u"SELECT * FROM checkin ORDER BY sort_field"_s); }

    qint64 hawks = 0;
    qint64 owls = 0;
    reports::CheckinChoices choices;
    GridArray list;
    reports::CheckinReportBuilder checkin;
    QStringList captions;
};

// Kind 1 writes an X, kind 2 the column's heading, kind 3 a line to write on, and kind 4 the heat
// and lane of the given round. Other kinds leave the cell as it was.
TEST_F(CheckinTest, DesignatorsByKindAndRound)
{
    const qint64 dash = event();
    const qint64 runner = athlete(u"Ames"_s, u"Al"_s, hawks);
    // Heats and lanes differ from round to round, so a value read from the wrong round shows up.
    // The prelims get a heat but no lane, which gives 3/0.
    entry(dash, runner, {{"Fin_heat", 2}, {"Fin_lane", 5}, {"Pre_heat", 3}, {"Sem_heat", 1}, {"Sem_lane", 8},
                         {"Qtr_heat", 4}, {"Qtr_lane", 6}});
    // This must be read before the second entry is added, because the query has no condition and
    // relies on there being one entry.
    const db::Row full = *meet.selectFirst(u"SELECT * FROM Entry"_s);
    entry(dash, athlete(u"Bell"_s, u"Bo"_s, hawks));
    const db::Row empty = *meet.selectFirst(u"SELECT * FROM Entry WHERE Fin_heat IS NULL OR Fin_heat = 0"_s);
    GridArray columns(1, 1, 0, 5);
    columns.set(1, 1, u"12A"_s);
    const struct {
        int kind;
        const char* round;
        const char* withHeat;
        const char* unseeded;
    } cases[] = {{1, "F", "X", "X"},         {2, "P", "12A", "12A"}, {3, "S", "___", "___"}, {4, "F", "2/5", "0/0"},
                 {4, "P", "3/0", "0/0"},     {4, "S", "1/8", "0/0"}, {4, "Q", "4/6", "0/0"}, {4, "", "/", "/"},
                 {0, "F", "old", "old"},     {5, "F", "old", "old"}};
    // Every case runs on a seeded and an unseeded entry. Without seeding kind 4 gives 0/0, while
    // an empty round gives a bare slash for both entries.
    for (const auto& c : cases) {
        for (const auto& [row, expected] : {std::pair{&full, c.withHeat}, {&empty, c.unseeded}}) {
            GridArray athletes(1, 1, 0, 1);
            // The cell starts with a known text, so that kinds 0 and 5 can be seen to write
            // nothing.
            athletes.set(1, 1, u"old"_s);
            reports::SetCheckinDesignator(athletes, columns, 1, 1, c.kind, *row, QString::fromLatin1(c.round));
            EXPECT_EQ(athletes.text(1, 1), QString::fromLatin1(expected)) << c.kind << c.round;
        }
    }
}

// Six events cover the filters: a women's, a men's of 12 to 14, a mixed one of 11 to 14, a relay,
// and two with prelims and finals. The relay, number 4, is in none of the expected lists.
TEST_F(CheckinTest, TheEventListFiltersGenderAgesAndRoundsAndNeverListsRelays)
{
    event({{"Event_no", 1}, {"Event_gender", "F"}, {"Event_sex", "W"}});
    event({{"Event_no", 2}, {"Event_gender", "M"}, {"Low_age", 12}, {"High_Age", 14}});
    // The mixed event is listed for both genders together, but under neither Female nor Male.
    event({{"Event_no", 3}, {"Event_gender", "X"}, {"Low_age", 11}, {"High_Age", 14}});
    event({{"Event_no", 4}, {"Ind_rel", "R"}, {"Event_stroke", "W"}, {"Event_dist", 400.0}});
    // With two rounds the status decides whether the final is listed: status A gives 5P and 5F,
    // status U gives 6P alone. That is why FinalsOnly shows 5F and no 6F, and Round1Only takes the
    // prelims of both along with the finals of the one-round events.
    event({{"Event_no", 5}, {"Event_rounds", 2}, {"Event_stat", "A"}});
    event({{"Event_no", 6}, {"Event_rounds", 2}, {"Event_stat", "U"}});
    const auto numbers = [](const GridArray& l) {
        QStringList shown;
        for (int r = 1; r <= l.lastRow(); ++r)
            shown << l.text(r, common::EventListColumn::ShownNumber).trimmed() + l.text(r, common::EventListColumn::Round);
        return shown.join(u' ');
    };
    using F = reports::CheckinListFilters;
    const struct {
        int gender;
        const char* low;
        const char* high;
        int rounds;
        const char* expected;
    } cases[] = {
        {F::Both, "", "", F::AllRounds, "1F 2F 3F 5P 5F 6P"},
        {F::Female, "", "", F::AllRounds, "1F"},
        {F::Male, "", "", F::AllRounds, "2F 5P 5F 6P"},
        {F::Both, "12", "14", F::AllRounds, "2F"},      // 11-14 straddles
        {F::Both, "14", "12", F::AllRounds, "1F 2F 3F 5P 5F 6P"}, // reversed: no age filter
        {F::Both, "12", "0", F::AllRounds, "2F"},       // 0 reads as 109
        {F::Both, "", "", F::PrelimsOnly, "5P 6P"},
        {F::Both, "", "", F::FinalsOnly, "1F 2F 3F 5F"},
        {F::Both, "", "", F::Round1Only, "1F 2F 3F 5P 6P"},
    };
    for (const auto& c : cases) {
        // Each case starts from fresh filters, so no setting carries over. An event must lie
        // wholly within the ages: 12 to 14 keeps event 2 and drops the open event 1 as well as
        // event 3, which starts at 11.
        F filters;
        filters.gender = c.gender;
        filters.lowAge = QString::fromLatin1(c.low);
        filters.highAge = QString::fromLatin1(c.high);
        filters.rounds = c.rounds;
        EXPECT_EQ(numbers(eventList(filters)), QString::fromLatin1(c.expected)) << c.gender << c.low << c.high << c.rounds;
    }
    // Nothing to list: the placeholder, which Select All never ticks.
    F women;
    // Event 1 is the one women's event and it is open to all ages, so a lower limit of 50 leaves
    // nothing.
    women.gender = F::Female;
    women.lowAge = u"50"_s;
    GridArray none = eventList(women);
    ASSERT_EQ(none.rowCount(), 1);
    EXPECT_EQ(none.text(1, common::EventListColumn::Title), u"No events match filter criteria"_s);
    EXPECT_EQ(none.text(1, common::EventListColumn::Heats), u"0"_s);
    tickAll(none);
    EXPECT_FALSE(none.boolean(1, common::EventListColumn::Tick));
}

TEST_F(CheckinTest, OneSessionListsItsItemsInOrderEachForItsOwnRound)
{
    const qint64 a = event({{"Event_no", 1}, {"Event_rounds", 2}, {"Event_stat", "U"}});
    const qint64 b = event({{"Event_no", 2}, {"Event_gender", "F"}});
    const qint64 c = event({{"Event_no", 3}, {"Event_rounds", 2}, {"Event_stat", "A"}});
    // The items are put in as 2F, 1P, 1F, 3F, out of number order, to show that the session's
    // order is kept. Event 3 has two rounds, but its final alone is in the session, so its prelims
    // stay out.
    const qint64 morning = session(1, u"Morning"_s, {{b, u"F"_s}, {a, u"P"_s}, {a, u"F"_s}, {c, u"F"_s}});
    reports::CheckinListFilters filters;
    filters.sessionPtr = morning;
    GridArray l = eventList(filters);
    QStringList shown;
    for (int r = 1; r <= l.lastRow(); ++r)
        shown << l.text(r, 1).trimmed() + l.text(r, 2);
    // Event 1's final waits for its prelims to be done; event 3's final is offered.
    EXPECT_EQ(shown.join(u' '), u"2F 1P 3F"_s);
    // The women's event drops out and the men's items 1P and 3F keep their order.
    filters.gender = reports::CheckinListFilters::Male;
    l = eventList(filters);
    EXPECT_EQ(l.rowCount(), 2);
    EXPECT_EQ(l.text(1, 1).trimmed(), u"1"_s);
}

TEST_F(CheckinTest, GroupLayoutWritesOneHeadingPerGroupAndOneRowPerAthlete)
{
    // With both settings on, the rows carry competitor numbers and the alternate team abbreviation
    // where a team has one.
    services.values.use_compnumbers = true;
    services.values.Use_AltTeamAbbr = true;
    const qint64 dash = event({{"Event_no", 12}});
    const qint64 jump = event({{"Event_no", 3}, {"Event_stroke", "M"}, {"Trk_Field", "F"}});
    const qint64 girls = event({{"Event_no", 5}, {"Event_gender", "F"}, {"Event_sex", "G"}, {"Low_age", 11}, {"High_Age", 12}});
    const qint64 ana = athlete(u"De la Cruz"_s, u"Ana"_s, owls, {{"Initial", "M"}, {"Ath_age", 12}, {"Comp_no", 123}, {"Ath_Sex", "F"}});
    const qint64 al = athlete(u"Ames"_s, u"Al"_s, hawks, {{"Comp_no", 0}});
    const qint64 bo = athlete(u"Ames"_s, u"Bo"_s, hawks);
    entry(dash, al);
    entry(jump, al);
    entry(jump, bo);
    // Cole is scratched, so he gets no row and is not counted: event 3 says 2 entries, for Al and
    // Bo.
    entry(jump, athlete(u"Cole"_s, u"Cy"_s, hawks), {{"Scr_stat", true}});
    entry(girls, ana);
    // Ola is 13 in an event for ages 11 to 12, so although she is entered she gets no row.
    entry(girls, athlete(u"Old"_s, u"Ola"_s, hawks, {{"Ath_age", 13}, {"Ath_Sex", "F"}}));
    session(1, u"Morning"_s, {{dash, u"F"_s}, {jump, u"F"_s}, {girls, u"F"_s}});
    // Row 1 of the session list stands for all sessions, so session 1 is row 2.
    sessionRow = 2;
    list = eventList({});
    tickAll(list);
    choices.designator = 2;
    ASSERT_EQ(runCheckin(u"group"_s), CheckinOutcome::Printed);
    EXPECT_EQ(captions, (QStringList{u"Creating Report Please Wait...:8388608"_s, u"Create &Report:0"_s}));

    const std::vector<db::Row> h = heads();
    // Two groups come out of three events, since the men's dash and long jump share the open men's
    // heading. The keys 012011F and 109000M, compared as text, give the order checked here.
    ASSERT_EQ(h.size(), 2u);
    // The girls' 11-12 group sorts before the open men's group.
    EXPECT_EQ(h[0].text(u"sess_title2"_s), u"11-12 Event List - Girls"_s);
    EXPECT_TRUE(h[1].text(u"sess_title2"_s).endsWith(u"Event List - Men"_s)) << h[1].text(u"sess_title2"_s).toStdString();
    EXPECT_TRUE(h[0].text(u"sess_title1"_s).startsWith(u"Session 1 Morning - Day 1 Friday - Starts at"_s))
        << h[0].text(u"sess_title1"_s).toStdString();
    // The columns follow the event numbers, 3 before 12, though the dash was created first and
    // also stands first in the session.
    EXPECT_EQ(h[1].text(u"head_1"_s), u"3"_s);
    EXPECT_EQ(h[1].text(u"head_2"_s), u"12"_s);
    // Unused slots up to the 24th hold a single blank rather than an empty text.
    EXPECT_EQ(h[1].text(u"head_3"_s), u" "_s);
    EXPECT_EQ(h[1].text(u"desc_1"_s), u"Event 3 Men Long Jump Finals - 2 Entries"_s);
    EXPECT_EQ(h[1].text(u"desc_24"_s), u" "_s);

    const std::vector<db::Row> rows = athleteRows();
    // Al is entered in both the dash and the jump but has one row, with a mark in two columns.
    // With Ana and Bo that makes three.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].text(u"athrel_name"_s).contains(u"De la Cruz"_s));
    // The sort field is the heading's number in four digits, the last and the first name in
    // capitals, both padded to 20 places, and the initial. The padding keeps names of different
    // lengths in proper order.
    EXPECT_EQ(rows[0].text(u"sort_field"_s), u"0001DE LA CRUZ          ANA                 M"_s);
    EXPECT_EQ(rows[0].text(u"comp_no"_s), u"123"_s);
    EXPECT_EQ(rows[0].text(u"team_abbr"_s), u"OW"_s);
    EXPECT_EQ(rows[0].text(u"entry_1"_s), u"5"_s);
    EXPECT_EQ(rows[1].text(u"sort_field"_s).left(14), u"0002AMES      "_s);
    // A competitor number of 0 means none and is written as a blank.
    EXPECT_EQ(rows[1].text(u"comp_no"_s), u" "_s);
    EXPECT_EQ(rows[1].text(u"team_abbr"_s), u"HAWK"_s);
    EXPECT_EQ(rows[1].text(u"entry_1"_s), u"3"_s);
    EXPECT_EQ(rows[1].text(u"entry_2"_s), u"12"_s);
    EXPECT_EQ(rows[2].text(u"entry_1"_s), u"3"_s);
    // Bo is not in the dash, so his second column stays blank while the heading above it says 12.
    EXPECT_EQ(rows[2].text(u"entry_2"_s).trimmed(), QString());

    const QString text = pdfText(pdf(u"group"_s));
    for (const char* expected : {"Check-in Report", "11-12 Event List - Girls", "Session 1 Morning", "De la Cruz",
                                 "Ames", "HAWK", "OW", "Event 3 Men Long Jump Finals - 2 Entries", "Event 12"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << '\n' << text.toStdString();
}

TEST_F(CheckinTest, OneEventLayoutHeadsEachColumnAndKeepsTwoHeadingsOfOneRoundApart)
{
    const qint64 dash = event({{"Event_no", 12}, {"Multi_age", true}});
    // The dash has three age groups. The one from 0 to 0 brings no heading, so event 12 adds two
    // headings and event 14 a third.
    add(u"Multiage"_s, {{"Event_ptr", dash}, {"Low_age", 11}, {"High_age", 12}});
    add(u"Multiage"_s, {{"Event_ptr", dash}, {"Low_age", 13}, {"High_age", 14}});
    add(u"Multiage"_s, {{"Event_ptr", dash}, {"Low_age", 0}, {"High_age", 0}});
    event({{"Event_no", 14}, {"Low_age", 11}, {"High_Age", 12}});
    // Able comes first by name but belongs to the later heading, 13 to 14. Sorting by name alone
    // would therefore put him in the wrong place.
    entry(dash, athlete(u"Zeta"_s, u"Zed"_s, hawks, {{"Ath_age", 11}}));
    entry(dash, athlete(u"Able"_s, u"Abe"_s, hawks, {{"Ath_age", 13}}));
    entry(dash, athlete(u"Mid"_s, u"Max"_s, owls, {{"Ath_age", 12}}));
    // No sessions: All Events mode, one heading per age group even with One Event Per Group.
    list = eventList({});
    tickAll(list);
    choices.oneEventPerGroup = true;
    ASSERT_EQ(runCheckin(u"oneevent"_s), CheckinOutcome::Printed);
    const std::vector<db::Row> h = heads();
    // 11-12: event 12 and event 14, which lists nobody; 13-14: event 12.
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].text(u"sess_title1"_s), u"All Events"_s);
    EXPECT_EQ(h[0].text(u"sess_title2"_s), u"11-12 Event List - Boys"_s);
    // Event 14 has the same ages as the first heading, yet it gets a heading of its own and keeps
    // it with nobody entered.
    EXPECT_EQ(h[1].text(u"head_1"_s), u"14"_s);
    EXPECT_TRUE(h[1].text(u"desc_1"_s).endsWith(u" - 0 Entries"_s));
    EXPECT_EQ(h[1].text(u"head_2"_s), u" "_s);
    EXPECT_EQ(h[2].text(u"sess_title2"_s), u"13-14 Event List - Boys"_s);
    const std::vector<db::Row> rows = athleteRows();
    ASSERT_EQ(rows.size(), 3u);
    // Each heading's athletes, by name under it.
    EXPECT_EQ(rows[0].toLong(u"header_link"_s), 1);
    EXPECT_TRUE(rows[0].text(u"athrel_name"_s).contains(u"Mid"_s));
    EXPECT_EQ(rows[1].toLong(u"header_link"_s), 1);
    EXPECT_TRUE(rows[1].text(u"athrel_name"_s).contains(u"Zeta"_s));
    EXPECT_EQ(rows[2].toLong(u"header_link"_s), 3);
    for (const db::Row& r : rows) {
        // With one event to a heading, the first column alone is marked and the second holds a
        // blank.
        EXPECT_EQ(r.text(u"entry_1"_s), u"X"_s);
        EXPECT_EQ(r.text(u"entry_2"_s), u" "_s);
        // All three rows share this beginning, though they belong to two headings of event 12. If
        // the name followed at once, Able would sort first, so the order Mid, Zeta, Able checked
        // above needs the heading to count before the name.
        EXPECT_TRUE(r.text(u"sort_field"_s).startsWith(u"0012 3"_s));
    }
    const QString text = pdfText(pdf(u"oneevent"_s));
    for (const char* expected : {"All Events", "13-14 Event List - Boys", "Zeta", "Able", "Event 12 Men 100 Meter Dash Finals"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << '\n' << text.toStdString();
}

// Gathering the rows says how far it is, sheet by sheet (and session by session), and its end is
// told on every way out: printed, nothing to list, or an error.
TEST_F(CheckinTest, GatheringSaysHowFarItIsAndEndsOnEveryWayOut)
{
    // The morning has two groups, the open men and the girls of 11 to 12, and the evening has the
    // men alone. The expected totals come from these counts.
    const qint64 dash = event({{"Event_no", 1}});
    const qint64 girls = event({{"Event_no", 5}, {"Event_gender", "F"}, {"Event_sex", "G"}, {"Low_age", 11}, {"High_Age", 12}});
    entry(dash, athlete(u"Ames"_s, u"Al"_s, hawks));
    entry(girls, athlete(u"Cole"_s, u"Ann"_s, owls, {{"Ath_age", 12}, {"Ath_Sex", "F"}}));
    session(1, u"Morning"_s, {{dash, u"F"_s}, {girls, u"F"_s}});
    session(2, u"Evening"_s, {{dash, u"F"_s}});
    list = eventList({});
    tickAll(list);
    // The first `shown` steps of `total`.
    const auto steps = [](const QString& what, int total, int shown) {
        QStringList out;
        for (int n = 1; n <= shown; ++n)
            out << u"Check-in Report: %1 %2 of %3"_s.arg(what).arg(n).arg(total);
        return out;
    };
    // The cases run in this order on the same meet. The one without entries has to be last,
    // because it deletes them for good.
    const struct {
        const char* name;
        bool byTeam;
        int sessionRow;
        bool failing;
        CheckinOutcome outcome;
        QStringList gathering;
    } cases[] = {
        // Each of the three teams (the new meet's own, the Hawks and the Owls) on the morning's
        // two groups and on the evening's one.
        {"all sessions by team", true, 1, false, CheckinOutcome::Printed,
         steps(u"session 1 of 2, sheet"_s, 6, 6) + steps(u"session 2 of 2, sheet"_s, 3, 3) + QStringList{u"end"_s}},
        {"one session", false, 2, false, CheckinOutcome::Printed, steps(u"sheet"_s, 2, 2) + QStringList{u"end"_s}},
        {"a row cannot be written", false, 2, true, CheckinOutcome::Failed, steps(u"sheet"_s, 2, 1) + QStringList{u"end"_s}},
        {"nobody entered", false, 3, false, CheckinOutcome::NoEntries, steps(u"sheet"_s, 1, 1) + QStringList{u"end"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        choices.byTeam = c.byTeam;
        sessionRow = c.sessionRow;
        // The trigger refuses the first heading written. One step of two has been told by then,
        // and the end must still follow.
        if (c.failing)
            reportDb.execute(u"CREATE TEMP TRIGGER refused BEFORE INSERT ON ckinhead BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
        if (c.outcome == CheckinOutcome::NoEntries)
            meet.execute(u"DELETE FROM Entry"_s);
        // The form keeps what it was told, so it is emptied before each run to compare that run's
        // steps alone.
        form.gathering.clear();
        reports::CheckinRunInputs in = inputs();
        in.rows.gathering = &form;
        in.pdfFile = pdf(u"gathering"_s);
        EXPECT_EQ(checkin.cmdCreateReport_Click(in), c.outcome) << prompt().texts().join(u'|').toStdString();
        EXPECT_EQ(form.gathering, c.gathering);
        // The trigger must go before the next case, or that run would fail too. IF EXISTS lets the
        // line run after cases that made none.
        reportDb.execute(u"DROP TRIGGER IF EXISTS refused"_s);
    }
}

TEST_F(CheckinTest, RefusalsAndEmptyRunsSayWhyAndTheTemplateFollowsTheWidestGroup)
{
    // The two choices exclude each other. The run stops before it writes anything, which the
    // missing parameters row shows.
    choices.byTeam = true;
    choices.oneEventPerGroup = true;
    EXPECT_EQ(runCheckin(), CheckinOutcome::Refused);
    EXPECT_TRUE(prompt().texts().contains(u"Cannot select 'One Event Per Page' and 'By Team'."_s));
    EXPECT_FALSE(reportDb.selectFirst(u"SELECT * FROM parameters WHERE rept_title = 'Check-in Report'"_s).has_value());
    choices = {};

    const qint64 dash = event({{"Event_no", 1}});
    // The list is filled but nothing is ticked, which is a different outcome from ticked events
    // without entries, checked next.
    list = eventList({});
    EXPECT_EQ(runCheckin(), CheckinOutcome::NoEvents);
    EXPECT_TRUE(prompt().texts().contains(u"Session selected has no selected events !"_s));
    tickAll(list);
    EXPECT_EQ(runCheckin(), CheckinOutcome::NoEntries);
    EXPECT_TRUE(prompt().texts().contains(u"No entries found in any of the sessions/events selected !"_s));

    // The limits are tried on both sides: 1 and 2, 8 and 9, 16 and 17 columns. With one event per
    // group the count does not matter, so 9 columns still take the one-event template.
    const struct {
        bool oneEvent;
        int columns;
        const char* name;
    } templates[] = {{true, 9, "zorvcheckin1evt"}, {false, 1, "zorvcheckin1evt"}, {false, 2, "zorvcheckin8"},
                     {false, 8, "zorvcheckin8"},   {false, 9, "zorvcheckin16"},   {false, 16, "zorvcheckin16"},
                     {false, 17, "zorvcheckin24"}, {false, 24, "zorvcheckin24"}};
    for (const auto& t : templates)
        EXPECT_EQ(reports::CheckinTemplateName(t.oneEvent, t.columns), QString::fromLatin1(t.name)) << t.columns;

    // By team: 24 events of one team's athlete print on the widest sheet, a sheet per team.
    const qint64 al = athlete(u"Ames"_s, u"Al"_s, hawks);
    const qint64 oz = athlete(u"Oz"_s, u"Ozzy"_s, owls);
    entry(dash, al);
    entry(dash, oz);
    for (int i = 2; i <= 24; ++i)
        entry(event({{"Event_no", i}}), al, {{"Fin_heat", 1}, {"Fin_lane", i % 9}});
    // The list was made when there was one event, so it must be filled and ticked again to hold
    // all 24.
    list = eventList({});
    tickAll(list);
    choices.byTeam = true;
    ASSERT_EQ(runCheckin(u"wide"_s), CheckinOutcome::Printed);
    const std::vector<db::Row> h = heads();
    // Two teams have entries, so there are two headings; the meet's own team has nobody entered
    // and gets none.
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].text(u"head_24"_s), u"24"_s);
    const QString text = pdfText(pdf(u"wide"_s));
    for (const char* expected : {"Ames", "Oz", "HAWK", "OWL", "24"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << '\n' << text.toStdString();
    // Sixteen and eight columns print too.
    for (const auto& [events, name] : {std::pair{16, "sixteen"}, {8, "eight"}}) {
        // Cell 0 is the tick. Ticking the first 16 and then the first 8 rows of the same list
        // makes the widest group fit the two smaller templates.
        for (int r = 1; r <= list.lastRow(); ++r)
            list.set(r, 0, r <= events);
        ASSERT_EQ(runCheckin(QString::fromLatin1(name)), CheckinOutcome::Printed) << name;
        EXPECT_TRUE(pdfText(pdf(QString::fromLatin1(name))).contains(u"Ames"_s)) << name;
    }
}

} // namespace
} // namespace velmora::test
