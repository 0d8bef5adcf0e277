// The event reports: template and title by the choices, the event query, the sort keys, the
// rows of the event list (plain, expanded by age group, detailed, comments) and the printouts.
#include "EntriesReportFixture.h"
#include "reports/EventListReport.h"
#include "support/PdfText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velmora::test {
namespace {

using namespace Qt::StringLiterals;
using reports::EventReportChoices;
namespace kind = reports::EventReportKind;

// Asking for either count moves the plain list to the wider-named template, and sort changes only
// its title. The detailed and comments rows set counts, and the detailed one sort 2, to show that
// their own template and title win.
TEST(EventReportChoicesTest, TheKindAndCountsChooseTemplateTitleAndPrinter)
{
    const reports::MainLanguageLabels english;
    const struct {
        int kind;
        bool entries, heats;
        int sort;
        const char* templateName;
        const char* title;
        bool keepPrinter;
    } cases[] = {
        {kind::List, false, false, 1, "zorveventlist2coldefault", "Event List-By Event Number", false},
        {kind::List, false, true, 1, "zorveventlist2col", "Event List-By Event Number", false},
        {kind::List, true, false, 2, "zorveventlist2col", "Event List-By Age Group", false},
        {kind::Detailed, true, true, 2, "zorveventsdetailed", "Event List - Detailed", true},
        {kind::Comments, false, true, 1, "zorvevcomm", "Event Comments", false},
    };
    for (const auto& c : cases) {
        EventReportChoices choices;
        choices.kind = c.kind;
        choices.entryCount = c.entries;
        choices.heatCount = c.heats;
        choices.sort = c.sort;
        const reports::EventReportTemplate t = reports::ChooseEventReportTemplate(choices, english);
        EXPECT_EQ(t.templateName, QString::fromLatin1(c.templateName));
        EXPECT_EQ(t.title, QString::fromLatin1(c.title));
        EXPECT_EQ(t.keepPrinterSettings, c.keepPrinter);
    }
}

// Mixed events, gender X, belong to every choice of sex. With both ages blank there is no age
// condition. Once one is given, a blank low age becomes 0 and a blank high age 109, while a high
// age of 120 adds no upper condition at all. The values must stand in the order of the question
// marks.
TEST(EventReportChoicesTest, GenderAndAgesBecomeBoundConditions)
{
    const struct {
        int sex;
        const char* low;
        const char* high;
        const char* where;
        QVariantList values;
        const char* suffix;
    } cases[] = {
        {3, "", "", "WHERE (event_gender = ? OR event_gender = ? OR event_gender = ?) ", {"F", "M", "X"}, ""},
        {1, "12", "", "WHERE (event_gender = ? OR event_gender = ?) AND low_age >= ? AND high_age <= ? ",
         {"F", "X", 12, 109}, " - Female Only Events"},
        {2, "10", "120", "WHERE (event_gender = ? OR event_gender = ?) AND low_age >= ? ", {"M", "X", 10},
         " - Male Only Events"},
        {3, " ", "14", "WHERE (event_gender = ? OR event_gender = ? OR event_gender = ?) AND low_age >= ? AND high_age <= ? ",
         {"F", "M", "X", 0, 14}, ""},
    };
    for (const auto& c : cases) {
        EventReportChoices choices;
        choices.sex = c.sex;
        choices.lowAge = QString::fromLatin1(c.low);
        choices.highAge = QString::fromLatin1(c.high);
        const reports::EventReportSelection s = reports::EventReportQuery(choices);
        EXPECT_EQ(s.sql, u"SELECT * FROM event "_s + QString::fromLatin1(c.where));
        EXPECT_EQ(s.values, c.values) << c.where;
        EXPECT_EQ(s.titleSuffix, QString::fromLatin1(c.suffix));
    }
    // A high age of 0 or an empty one means no upper limit here, so 15 against 0 is no clash,
    // while 15 against 12 is.
    EXPECT_TRUE(reports::EventReportAgesClash(u"15"_s, u"12"_s));
    EXPECT_FALSE(reports::EventReportAgesClash(u"15"_s, u"0"_s));
    EXPECT_FALSE(reports::EventReportAgesClash(u"15"_s, QString()));
    EXPECT_FALSE(reports::EventReportAgesClash(u"12"_s, u"15"_s));
}

TEST(EventReportChoicesTest, SortKeysKeepEveryEventNumberAndOrderAgeGroups)
{
    // Five digits and then the letter or a blank. The padding makes text order follow number
    // order: "09999 " sorts before "12345 ", where the bare digits would sort the other way round.
    EXPECT_EQ(reports::EventNumberSortKey(7, QString()), u"00007 "_s);
    EXPECT_EQ(reports::EventNumberSortKey(12, u"A"_s), u"00012A"_s);
    EXPECT_LT(reports::EventNumberSortKey(9999, QString()), reports::EventNumberSortKey(12345, QString()));
    // The key is the gender, both ages in three digits, the two letters and the distance in seven
    // digits.
    EXPECT_EQ(reports::EventAgeGroupSortKey(u"F"_s, 9, 10, u"I"_s, u"A"_s, 100), u"F009010IA0000100"_s);
    // A low age of 0 is replaced by the high age, so 10 and under, F010010, sorts after 9-10,
    // F009010.
    EXPECT_EQ(reports::EventAgeGroupSortKey(u"F"_s, 0, 10, u"I"_s, u"A"_s, 100), u"F010010IA0000100"_s);
    // Distances to whole metres, halves to the even neighbour.
    EXPECT_EQ(reports::EventAgeGroupSortKey(u"M"_s, 0, 109, u"R"_s, u"W"_s, 100.5), u"M109109RW0000100"_s);
    EXPECT_EQ(reports::EventAgeGroupSortKey(u"M"_s, 0, 109, u"R"_s, u"W"_s, 101.5), u"M109109RW0000102"_s);
}

// Holds the choices, the builder and the captions shown during a run. A test adds its events and
// sets choices first, then calls runReport and looks at the vlevent rows and the printed text.
class EventListRowsTest : public EntriesReportFixture {
protected:
    // Takes choices as they are at the time of the call, while the databases, services and labels
    // are passed as pointers to fixture members, which must outlive the run.
    reports::EventReportInputs eventInputs()
    {
        reports::EventReportInputs in;
        in.choices = choices;
        in.meet = &meet;
        in.reports = &reportDb;
        in.services = &services;
        in.labels = &labels;
        in.header.MeetDatabasePath = printing.MeetDatabasePath;
        in.header.Meet = services.values;
        in.header.Formats = services.systemFormats;
        // A fixed time in place of the current one keeps the header from varying between runs.
        in.header.Now = QDateTime(QDate(2026, 5, 15), QTime(10, 15));
        in.printing = &printing;
        in.control = &control;
        in.prompt = &prompt();
        // Records each caption, so a test can check that the busy text is shown and then cleared.
        in.showBusy = [this](const QString& caption) { captions << caption; };
        return in;
    }
    // A test that prints twice gives the second run its own name, so that each printout is read
    // from its own file.
    reports::EventReportOutcome runReport(const QString& pdfName = u"events"_s)
    {
        reports::EventReportInputs in = eventInputs();
        in.pdfFile = pdf(pdfName);
        return eventBuilder.cmdOk_Click(in);
    }
    // Sorted by the report's own key, so the row indexes used in the tests also check that key.
    std::vector<db::Row> eventRows() { return reportDb.select(u"SELECT * FROM vlevent ORDER BY sort_field"_s); }

    EventReportChoices choices;
    reports::EventReportBuilder eventBuilder;
    QStringList captions;
};

TEST_F(EventListRowsTest, PlainCountsTakeScratchesAndTheFirstRoundsHighestHeat)
{
    const qint64 hawks = team(u"Hawks"_s, u"HAWK"_s);
    const qint64 dash = event({{"Event_no", 12}, {"Event_ltr", "A"}, {"Event_rounds", 2}, {"Entry_fee", 40000},
                               {"Score_event", true}, {"Event_stat", "U"}});
    // Runners 0 to 3 get heats 1, 2, 1, 2; the fifth is scratched and has heat 0. That makes 5
    // entries and 2 heats, the highest heat number rather than the number of seeded runners.
    for (int i = 0; i < 5; ++i)
        entry(dash, athlete(u"Runner"_s + QString::number(i), u"A"_s, hawks),
              {{"Pre_heat", i < 4 ? 1 + i % 2 : 0}, {"Scr_stat", i == 4}});
    event({{"Event_no", 3}, {"Low_age", 0}, {"High_Age", 0}}); // an event without ages: no row
    const qint64 unseeded = event({{"Event_no", 5}});
    entry(unseeded, athlete(u"Solo"_s, u"B"_s, hawks));
    choices.heatCount = true;
    ASSERT_EQ(runReport(), reports::EventReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    const auto rows = eventRows();
    ASSERT_EQ(rows.size(), 2u);
    // Event 5 comes first although it was added last, as "00005 " sorts before "00012A". Its one
    // entry has no heat, so its heat count is 0.
    EXPECT_EQ(rows[0].text(u"sort_field"_s), u"00005 "_s);
    EXPECT_EQ(rows[0].toLong(u"heat_count"_s), 0);
    EXPECT_EQ(rows[1].text(u"event_name"_s), u"Men 100 Meter Dash"_s);
    EXPECT_EQ(rows[1].toLong(u"entry_count"_s), 5);
    EXPECT_EQ(rows[1].toLong(u"heat_count"_s), 2);
    EXPECT_EQ(rows[1].toLong(u"notscr_count"_s), 0); // not asked for
    EXPECT_EQ(rows[1].text(u"score_event"_s), u"Yes"_s);
    // The plain list leaves the status blank although the event has one; the detailed run below
    // fills it in.
    EXPECT_EQ(rows[1].text(u"event_status"_s), u" "_s);
    // Exactly two captions for one run, the last of them empty, so the busy text does not stay
    // behind.
    EXPECT_EQ(captions, (QStringList{u"Creating Report...Please wait..."_s, QString()}));
    const QString text = pdfText(pdf(u"events"_s));
    for (const char* expected : {"Event List-By Event Number", "#12A", "Men 100 Meter Dash", "Heats"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << '\n' << text.toStdString();

    // The same events again with only the kind changed. The indexes below still fit because the
    // new run replaces the earlier rows instead of adding to them.
    choices.kind = kind::Detailed;
    ASSERT_EQ(runReport(u"detailed"_s), reports::EventReportOutcome::Printed);
    const auto detailed = eventRows();
    // The detailed kind fills this count without being asked: 5 entries less the scratched one.
    EXPECT_EQ(detailed[1].toLong(u"notscr_count"_s), 4);
    EXPECT_EQ(detailed[1].text(u"event_status"_s), u"Unseeded"_s);
    EXPECT_EQ(detailed[1].text(u"event_rounds"_s), u"Unknown"_s);
    const QString sheet = pdfText(pdf(u"detailed"_s));
    for (const char* expected : {"Event List - Detailed", "#12A", "Not Scr", "4.00", "Yes", "Unseeded"})
        EXPECT_TRUE(sheet.contains(QString::fromLatin1(expected))) << expected << '\n' << sheet.toStdString();
}

TEST_F(EventListRowsTest, AnExpandedMixedEventHasARowPerAgeGroupAndSexCountedBySexAndAge)
{
    const qint64 hawks = team(u"Hawks"_s, u"HAWK"_s);
    const qint64 mixed = event({{"Event_no", 20}, {"Event_gender", "X"}, {"Event_sex", "X"}, {"Multi_age", true}});
    add(u"Multiage"_s, {{"event_ptr", mixed}, {"low_age", 11}, {"high_age", 12}});
    add(u"Multiage"_s, {{"event_ptr", mixed}, {"low_age", 15}, {"high_age", 16}});
    const struct {
        const char* sex;
        int age;
        bool scratched;
    } athletes[] = {{"F", 11, false}, {"F", 12, true}, {"M", 12, false}, {"M", 15, false}, {"M", 16, false}, {"F", 13, false}};
    // The girl of 13 fits neither 11-12 nor 15-16, so she is in no row. Girls 11-12 have two
    // entries, one of them scratched; women 15-16 have none and still get a row.
    for (const auto& a : athletes)
        entry(mixed, athlete(u"A"_s, u"B"_s, hawks, {{"Ath_Sex", a.sex}, {"Ath_age", a.age}}), {{"Scr_stat", a.scratched}});
    choices.expandedAges = true;
    choices.entryCount = true;
    choices.heatCount = true;
    choices.sort = 2;
    ASSERT_EQ(runReport(), reports::EventReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    // Keyed by the event's gender, the two sexes of an age group share their key.
    const auto rows = eventRows();
    // The titles change from Girls and Boys to Women and Men between the two age groups. The keys
    // keep the event's X, whichever sex the row is for.
    const struct {
        const char* title;
        const char* key;
        int entries, notScratched;
    } expected[] = {{"Girls 11-12 100 Meter Dash", "X011012IA0000100", 2, 1},
                    {"Boys 11-12 100 Meter Dash", "X011012IA0000100", 1, 1},
                    {"Women 15-16 100 Meter Dash", "X015016IA0000100", 0, 0},
                    {"Men 15-16 100 Meter Dash", "X015016IA0000100", 2, 2}};
    ASSERT_EQ(rows.size(), std::size(expected));
    for (const auto& e : expected) {
        // Looked up by title, since rows with equal keys may come back in either order.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const db::Row& r) {
            return r.text(u"event_name"_s) == QString::fromLatin1(e.title);
        });
        ASSERT_NE(row, rows.end()) << e.title;
        EXPECT_EQ(row->text(u"sort_field"_s), QString::fromLatin1(e.key));
        EXPECT_EQ(row->toLong(u"entry_count"_s), e.entries) << e.title;
        EXPECT_EQ(row->toLong(u"notscr_count"_s), e.notScratched) << e.title;
        // Heats were asked for, yet an expanded list has none: the rows hold 0 and the
        // evtincl_heat parameter is off.
        EXPECT_EQ(row->toLong(u"heat_count"_s), 0);
    }
    EXPECT_FALSE(reportDb.selectFirst(u"SELECT evtincl_heat FROM parameters"_s)->toBool(u"evtincl_heat"_s));
    const QString text = pdfText(pdf(u"events"_s));
    for (const char* expected : {"Event List-By Age Group", "Girls 11-12", "Men 15-16", "Entries"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << '\n' << text.toStdString();
}

TEST_F(EventListRowsTest, AMastersOpenEventSkipsItsYouthAndTopGroupsAndCountsByAgeAlone)
{
    services.values.Meet_class = 6;
    const qint64 hawks = team(u"Hawks"_s, u"HAWK"_s);
    const qint64 open = event({{"Event_no", 4}, {"Event_gender", "X"}, {"Event_sex", "X"}});
    // Of these three groups only 40-44 gets a row; 0-18 and 105-109 are skipped.
    for (const auto& [low, high] : {std::pair{0, 18}, {40, 44}, {105, 109}})
        add(u"Multiage"_s, {{"event_ptr", open}, {"low_age", low}, {"high_age", high}});
    // A woman of 41 and a man of 44 share the one row, so its count of 2 shows that sex is ignored
    // here and that the upper age of the group is included.
    entry(open, athlete(u"A"_s, u"B"_s, hawks, {{"Ath_Sex", "F"}, {"Ath_age", 41}}));
    entry(open, athlete(u"C"_s, u"D"_s, hawks, {{"Ath_Sex", "M"}, {"Ath_age", 44}}));
    choices.expandedAges = true;
    choices.entryCount = true;
    ASSERT_EQ(runReport(), reports::EventReportOutcome::Printed);
    const auto rows = eventRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].toLong(u"entry_count"_s), 2);
}

TEST_F(EventListRowsTest, CommentsLeaveOutBlankLinesAndListSubEventsAfterTheEvents)
{
    const QString full = QString(63, u'c');
    // The first comment is blank, so the other two move up to comm_1 and comm_2. At 63 characters
    // the second fills its line exactly and must come through uncut.
    event({{"Event_no", 2}, {"Comm_2", "Bring spikes"}, {"Comm_3", full}});
    event({{"Event_no", 1}}); // no comments: no row
    const qint64 deca = event({{"Event_no", 30}, {"Trk_Field", "M"}, {"Event_stroke", "1"}});
    add(u"Eventmulti"_s, {{"Event_ptr", deca}, {"MultiEvent_no", 2}, {"Event_dist", 0.0}, {"Event_stroke", "L"},
                          {"Comm_2", "Pit B"}});
    // This sub-event has no comments and gets no row, and neither does its event; only sub-event 2
    // is listed.
    add(u"Eventmulti"_s, {{"Event_ptr", deca}, {"MultiEvent_no", 1}, {"Event_dist", 100.0}, {"Event_stroke", "A"}});
    choices.kind = kind::Comments;
    ASSERT_EQ(runReport(), reports::EventReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    const auto rows = eventRows();
    ASSERT_EQ(rows.size(), 2u);
    // The key starts with two digits for the sub-event, 00 for an event itself, and then has the
    // event number in five. Sub-event 2 of event 30 gives "0200030 ", which places it after every
    // plain event.
    EXPECT_EQ(rows[0].text(u"sort_field"_s), u"0000002 "_s);
    EXPECT_EQ(rows[0].text(u"comm_1"_s), u"Bring spikes"_s.leftJustified(63));
    EXPECT_EQ(rows[0].text(u"comm_2"_s), QString(63, u'c'));
    EXPECT_EQ(rows[0].text(u"comm_3"_s), QString(63, u' '));
    EXPECT_EQ(rows[1].text(u"sort_field"_s), u"0200030 "_s);
    EXPECT_TRUE(rows[1].text(u"event_name"_s).contains(u" - #2 "_s)) << rows[1].text(u"event_name"_s).toStdString();
    EXPECT_EQ(rows[1].text(u"comm_1"_s), u"Pit B"_s.leftJustified(63));
    // An unused line of this sub-event is a single blank, while the one of the event above is 63
    // blanks.
    EXPECT_EQ(rows[1].text(u"comm_2"_s), u" "_s);
    const QString text = pdfText(pdf(u"events"_s));
    for (const char* expected : {"Event Comments", "#2", "Bring spikes", "#30", "Pit B"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << '\n' << text.toStdString();
    // The printed order has to follow the sort key too, not just the rows in the table.
    EXPECT_LT(text.indexOf(u"Bring spikes"_s), text.indexOf(u"Pit B"_s));
}

TEST_F(EventListRowsTest, AlternateNumbersComeFromTheFirstRoundScheduled)
{
    services.values.showAlternate_EventNumbers = true;
    const qint64 shown = event({{"Event_no", 1}, {"Event_rounds", 2}});
    const qint64 kept = event({{"Event_no", 2}});
    const qint64 sessionPtr = session(1, u"Morning"_s, {});
    // The final is stored before the preliminary round, so taking the first Sessitem found would
    // give 900. With two rounds the preliminary comes first, and 101B is used.
    add(u"Sessitem"_s, {{"Sess_ptr", sessionPtr}, {"Event_ptr", shown}, {"Sess_rnd", "F"}, {"AltEvent_no", 900}});
    add(u"Sessitem"_s, {{"Sess_ptr", sessionPtr}, {"Event_ptr", shown}, {"Sess_rnd", "P"}, {"AltEvent_no", 101},
                        {"AltEvent_ltr", "B"}});
    // An alternate number of 0 counts as none, and the event keeps its own number 2.
    add(u"Sessitem"_s, {{"Sess_ptr", sessionPtr}, {"Event_ptr", kept}, {"Sess_rnd", "F"}, {"AltEvent_no", 0}});
    ASSERT_EQ(runReport(), reports::EventReportOutcome::Printed);
    const auto rows = eventRows();
    ASSERT_EQ(rows.size(), 2u);
    // The sort key uses the replaced number: event 1 is now 101 and follows event 2. Keyed by its
    // old number it would come first.
    EXPECT_EQ(rows[0].toLong(u"event_no"_s), 2);
    EXPECT_EQ(rows[1].toLong(u"event_no"_s), 101);
    EXPECT_EQ(rows[1].text(u"event_ltr"_s), u"B"_s);
}

TEST_F(EventListRowsTest, NothingChosenOrNothingWrittenIsSaidAndTheDialogRestored)
{
    event({{"Event_no", 1}, {"Event_gender", "M"}});
    // Choosing women selects F and X, so the men's event is not even read. Below, with both sexes
    // and the comments kind, the event is read but has no comment to list, which is a different
    // outcome with its own message.
    choices.sex = 1;
    EXPECT_EQ(runReport(), reports::EventReportOutcome::NoEvents);
    choices.sex = 3;
    choices.kind = kind::Comments;
    EXPECT_EQ(runReport(), reports::EventReportOutcome::NoRows);
    EXPECT_EQ(prompt().texts(), (QStringList{u"No data for the report with selected criteria"_s, u"No data for report !"_s}));
    // The caption is emptied even when a run ends without a printout.
    EXPECT_EQ(captions.last(), QString());
}

} // namespace
} // namespace velmora::test
