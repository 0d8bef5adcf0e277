// The meet summary builder over a small meet: options and titles, the athlete selection, the
// entry rows and their texts, keys, filters, the totals and every template printed to PDF.
#include "EntriesReportFixture.h"

#include "database/MeetSession.h"
#include "reports/MeetSummaryRun.h"
#include "support/PdfText.h"

using namespace Qt::StringLiterals;
using namespace velmora;
using reports::MeetSummaryOutcome;
namespace chk = reports::SummaryCheck;
namespace kind = reports::SummaryKind;

namespace {

// The options, the runner, the lists and the reload flags are members, so they live through a
// whole test: a second runSummary() starts with whatever the first one left in them. Results are
// read back from the report database's tables, from the form and the prompt, and from the text of
// the printed PDF.
class MeetSummaryRunTest : public test::EntriesReportFixture {
protected:
    // The Hawks with Adams (100 m improved from 11.50 to 11.20 in the final, long jump with no
    // mark) and Evans (no entries); the Owls with Baker (a scratched 100 m).
    void smallMeet()
    {
        // The expected names are written "Adams, Tom"; the order of the two parts comes from this
        // setting.
        services.values.Lastname_first = true;
        // Clears the teams already there, so that counts and pages per team come from the two
        // teams added here.
        meet.execute(u"DELETE FROM Team"_s);
        hawks = team(u"Hawks Track Club"_s, u"HAWK"_s, {{"Team_cntry", "CAN"}});
        owls = team(u"Owls"_s, u"OWL"_s);
        dash = event({{"Event_no", 3}});
        // The number and the letter together make the "#7A" that the expected rows carry.
        jump = event({{"Event_no", 7}, {"Event_ltr", "A"}, {"Event_stroke", "M"}, {"Event_dist", 0}, {"Trk_Field", "F"}});
        adams = athlete(u"Adams"_s, u"Tom"_s, hawks, {{"Ath_age", 16}, {"Citizen_of", "USA"}});
        // Baker is a girl entered in the men's dash. Her scratch is expected in the female columns
        // of the totals, which shows that they go by the athlete's sex and not by the event's.
        baker = athlete(u"Baker"_s, u"Sam"_s, owls, {{"Ath_age", 14}, {"Ath_Sex", "F"}});
        evans = athlete(u"Evans"_s, u"Bo"_s, hawks, {{"Ath_age", 9}});
        // The jump is entered before the dash, yet the dash is expected first, so the order of the
        // rows cannot come from the order of insertion.
        entry(jump, adams);
        // The seed of 11.50 and the final of 11.20 make this an improved mark; the place and the
        // score are what later show as "(3)" and "6".
        entry(dash, adams, {{"ConvSeed_time", 11.5}, {"Fin_Time", 11.2}, {"Fin_place", 3}, {"ev_score", 6}});
        entry(dash, baker, {{"Scr_stat", true}});
    }

    // The men's 4 x 100 m: the Hawks' A relay improved from 44.00 to 43.50 in the final, run by
    // Adams and Frank of the Owls; the Owls' scratched B relay; a C relay whose team is gone,
    // disqualified.
    void relays()
    {
        frank = athlete(u"Frank"_s, u"Al"_s, owls, {{"Ath_age", 17}});
        relayEvent = event({{"Event_no", 5}, {"Ind_rel", "R"}, {"Event_dist", 400}, {"Relay_size", 4}});
        // The sex and the age matter for one meet class, where the relay's name ends in "M40".
        hawksA = relay(relayEvent, hawks, u"A"_s,
                       {{"ConvSeed_time", 44.0}, {"Fin_Time", 43.5}, {"Fin_place", 1}, {"Fin_heat", 1},
                        {"Fin_lane", 4}, {"Ev_score", 10}, {"Rel_sex", "M"}, {"Rel_age", 40}});
        leg(relayEvent, hawksA, adams, 1);
        leg(relayEvent, hawksA, frank, 2);
        // Frank's second leg is in another round. It must neither appear among the finals'
        // runners, where leg 4 is expected empty, nor make him count the relay twice.
        leg(relayEvent, hawksA, frank, 4, u"P"_s);
        relay(relayEvent, owls, u"B"_s, {{"Scr_stat", true}});
        // No team has the number 99, so this relay is listed as "Unknown Team". Its time of 44.9
        // must give way to "DQ".
        relay(relayEvent, 99, u"C"_s, {{"Fin_stat", "Q"}, {"Fin_Time", 44.9}, {"Fin_heat", 1}});
    }
    // Gives the relay rows as "name|field". Athletes' rows that name a relay are marked 'I' and
    // stay out of this list.
    QStringList relayRows(const QString& field)
    {
        QStringList out;
        for (const db::Row& r : reportDb.select(u"SELECT * FROM summary WHERE ind_rel = 'R' ORDER BY sort_field"_s))
            out << r.text(u"athrel_name"_s) + u'|' + r.text(field);
        return out;
    }

    // Puts the inputs together afresh for each call, mostly as pointers to the fixture's members,
    // so changes a test makes between two runs take effect and what the run does to the flags and
    // lists can be checked afterwards. Calls that give no name share one PDF path; a test that
    // reads several printouts must name them.
    MeetSummaryOutcome runSummary(const QString& pdfName = u"summary"_s)
    {
        reports::MeetSummaryInputs in;
        in.options = &o;
        in.usesDivisions = usesDivisions;
        in.divisionText = divisionText;
        in.divisionList = &divisionList;
        in.sessionList = &sessionList;
        in.sessionRow = sessionRow;
        in.lists = &lists;
        in.reload = &reload;
        in.meet = &meet;
        in.reports = &reportDb;
        in.services = &services;
        in.labels = &labels;
        in.header.MeetDatabasePath = printing.MeetDatabasePath;
        in.header.Meet = services.values;
        in.header.Formats = services.systemFormats;
        // A fixed clock keeps the run from depending on the day the tests are started.
        in.header.Now = QDateTime(QDate(2026, 5, 15), QTime(10, 15));
        in.printing = &printing;
        in.control = &control;
        in.prompt = &prompt();
        in.form = &form;
        in.pdfFile = pdf(pdfName);
        return run.cmdOk_Click(in);
    }
    // The rows in print order as "name|event|field".
    QStringList summary(const QString& field = u"fin_time"_s)
    {
        QStringList out;
        // The second sort column settles the order of rows with an equal sort_field. Of the
        // event's name the first word is kept, so "#3 Men 100 Meter Dash" becomes "#3" and "No
        // entries for this athlete" becomes "No".
        for (const db::Row& r : reportDb.select(u"SELECT * FROM summary ORDER BY sort_field, split_ptr"_s))
            out << r.text(u"athrel_name"_s) + u'|' + r.text(u"event_name"_s).section(u' ', 0, 0) + u'|' + r.text(field);
        return out;
    }

    // Row numbers handed out by the database. They are 0 until smallMeet() has run, and those on
    // the next line until relays() has, so relays() must come after smallMeet(), whose teams and
    // athletes it uses.
    qint64 hawks = 0, owls = 0, dash = 0, jump = 0, adams = 0, baker = 0, evans = 0;
    qint64 frank = 0, relayEvent = 0, hawksA = 0;
    // Shared by all runs of a test: an option set for one case stays set for the next unless that
    // case sets it again.
    reports::MeetSummaryOptions o;
    reports::MeetSummaryRun run;
    // Kept from run to run together with their stale marks, which lets a later run do without
    // rebuilding them.
    reports::SummaryLists lists;
    database::ReloadFlags reload;
    bool usesDivisions = false;
};

// Shows which option wins. The totals keep their own template even with one athlete per page,
// while a single chosen athlete turns even the totals into the individual summary. Both individual
// cases also move athletesRelays from 1 (athletes and relays) to 2 (athletes only).
TEST_F(MeetSummaryRunTest, OptionsChooseTemplateAndTitle)
{
    struct Case {
        int report, teamOrAthlete;
        bool onePerPage;
        qint64 athlete;
        const char* templateName;
        const char* title;
        int relaysAfter;
    } cases[] = {
        {kind::Totals, 1, true, 0, "zorvmeetsummaryonly", "Meet Summary", 1},
        {kind::Journal, 1, true, 0, "zorvmeetsummary1xathlete", "Individual Meet Summary", 2},
        {kind::Totals, 1, false, 5, "zorvmeetsummary1xathlete", "Individual Meet Summary", 2},
        {kind::RecordBreakers, 0, false, 0, "zorvmeetsummarybyteam", "Meet Summary - Record Breakers Only", 1},
        {kind::RecordBreakers, 1, false, 0, "zorvmeetsummaryrecbreak", "Meet Summary - Record Breakers Only", 1},
        {kind::Improved, 1, false, 0, "zorvmeetsummarybyathlete", "Meet Summary - Improved Only", 1},
        {kind::Scratches, 1, false, 0, "zorvmeetsummarybyathlete", "Meet Summary - Scratches Only", 1},
    };
    for (const Case& c : cases) {
        // Fresh options for each case, because NormalizeSummaryOptions changes them in place and
        // one case's changes would leak into the next.
        reports::MeetSummaryOptions x;
        x.reportType = c.report;
        x.teamOrAthlete = c.teamOrAthlete;
        x.checks[chk::OnePerPage] = c.onePerPage;
        x.athleteNo = c.athlete;
        x.athletesRelays = 1;
        // Comes before the template is chosen, in place on the same options, so the choice and the
        // check of athletesRelays both see the normalized values.
        reports::NormalizeSummaryOptions(x);
        const auto choice = reports::ChooseSummaryTemplate(x, labels);
        EXPECT_EQ(choice.templateName, QString::fromLatin1(c.templateName)) << c.templateName;
        EXPECT_EQ(choice.title, QString::fromLatin1(c.title));
        EXPECT_EQ(x.athletesRelays, c.relaysAfter) << c.templateName;
    }
}

// Fixes where an age limit vanishes: 0 or an empty text sets none, and 109 as the upper age means
// no limit, whereas 108 is still bound.
TEST_F(MeetSummaryRunTest, AthleteQueryBindsEveryValue)
{
    struct Case {
        const char *low, *high;
        const char* ageSql;
        QVariantList ages;
    } cases[] = {
        {"10", "", "AND ath_age >= ? ", {10}},
        {"", "12", "AND ath_age <= ? ", {12}},
        {"0", "0", "", {}},
        {"", "109", "", {}},
        {"", "108", "AND ath_age <= ? ", {108}},
    };
    for (const Case& c : cases) {
        reports::MeetSummaryOptions x;
        x.lowAge = QString::fromLatin1(c.low);
        x.highAge = QString::fromLatin1(c.high);
        const auto q = reports::MeetSummaryAthleteQuery(x, 0, {}, {}, services.values);
        // The first two bound values are not ages and are skipped. Comparing all the rest also
        // proves that nothing else is bound when no team and no division is chosen.
        EXPECT_EQ(q.values.mid(2), c.ages) << c.low << "/" << c.high;
        // An empty text in the table means that neither age condition may appear in the SQL.
        if (*c.ageSql)
            EXPECT_TRUE(q.sql.contains(QString::fromLatin1(c.ageSql)));
        else
            EXPECT_FALSE(q.sql.contains(u"ath_age >="_s) || q.sql.contains(u"ath_age <="_s));
    }
    // A copy, so the changes below do not reach the settings shared through services.
    common::MeetSettingsRecord s = services.values;
    s.usedivision_birthdateranges = true;
    reports::MeetSummaryOptions x;
    x.sex = 1;
    x.teamNo = 4;
    // Division 2 with birth date ranges switched on becomes a range of dates. The whole list is
    // compared because the values must stand in the order of their placeholders: sex, first date,
    // last date, team.
    const auto dates = reports::MeetSummaryAthleteQuery(x, 2, QDate(2010, 1, 13), QDate(2011, 12, 31), s);
    EXPECT_TRUE(dates.sql.contains(u"birth_date BETWEEN ? AND ?"_s));
    EXPECT_EQ(dates.values, (QVariantList{u"F"_s, QDate(2010, 1, 13), QDate(2011, 12, 31), qint64(4)}));
    // With this meet type the division is looked for on the team, and the date range is dropped
    // although its setting is still on.
    s.Meet_meettype = 3;
    const auto byTeam = reports::MeetSummaryAthleteQuery(x, 2, {}, {}, s);
    EXPECT_TRUE(byTeam.sql.contains(u"AND team_div = ?"_s));
    EXPECT_FALSE(byTeam.sql.contains(u"BETWEEN"_s));
}

// Reads one printed journal column by column. The column checks compare the same four rows, so a
// mark, a place or a count that slipped to a neighbouring row would show.
TEST_F(MeetSummaryRunTest, JournalRowsCarryMarksPlacesPointsAndKeys)
{
    smallMeet();
    o.checks[chk::ShowStandards] = true;
    o.checks[chk::ShowImprovedStar] = true;
    // Without this option Baker and Evans would have no row, since neither has an entry to list.
    o.checks[chk::NoEntries] = true;
    ASSERT_EQ(runSummary(), MeetSummaryOutcome::Printed);
    // Baker's one entry is scratched: she stays as an athlete without entries.
    EXPECT_EQ(summary(), (QStringList{u"Adams, Tom|#3|11.20"_s, u"Adams, Tom|#7A| "_s, u"Baker, Sam|No|"_s,
                                      u"Evans, Bo|No|"_s}));
    EXPECT_EQ(summary(u"entry_time"_s), (QStringList{u"Adams, Tom|#3|11.50"_s, u"Adams, Tom|#7A|ND"_s,
                                                     u"Baker, Sam|No|"_s, u"Evans, Bo|No|"_s}));
    EXPECT_EQ(summary(u"fin_place"_s)[0], u"Adams, Tom|#3|(3)"_s);
    // No standard is set up here, so the column holds the points alone.
    EXPECT_EQ(summary(u"fin_timestd"_s)[0], u"Adams, Tom|#3|6"_s);
    EXPECT_EQ(summary(u"improved_time"_s)[0], u"Adams, Tom|#3|*"_s);
    // Each line repeats the athlete's own totals, entries before the slash and relays after it.
    // Baker has 0, for scratches are not asked for.
    EXPECT_EQ(summary(u"indrel_cnt"_s), (QStringList{u"Adams, Tom|#3|2 / 0"_s, u"Adams, Tom|#7A|2 / 0"_s,
                                                     u"Baker, Sam|No|0 / 0"_s, u"Evans, Bo|No|0 / 0"_s}));
    const auto rows = reportDb.select(u"SELECT sort_field, split_ptr, team_indcnt FROM summary ORDER BY split_ptr"_s);
    ASSERT_EQ(rows.size(), 4u);
    // The key is built from fixed widths so that plain text order sorts it: 1 for the kind, 20 for
    // each name, 1 blank and 47 blanks of padding make the 89 characters checked next.
    EXPECT_EQ(rows[0].text(u"sort_field"_s), u"I"_s + u"ADAMS"_s.leftJustified(20) + u"TOM"_s.leftJustified(20) + u" "_s + QString(47, u' '));
    EXPECT_EQ(rows[0].text(u"sort_field"_s).size(), 89);
    // A line that stands for no entry carries 0 here, so that adding up the column counts real
    // entries.
    EXPECT_EQ(rows[3].toInt(u"team_indcnt"_s), 0);
    // Athletes are counted, not rows: Adams has two rows, which makes three athletes over four
    // rows.
    EXPECT_EQ(run.includedCount(), 3);
    EXPECT_NE(test::pdfText(pdf(u"summary"_s)).indexOf(u"Adams, Tom"_s), -1);
}

// The four lists are compared whole, so they also show that each run replaces the rows of the one
// before. The scratches report lists Baker without the scratches option, while the journal needs
// it.
TEST_F(MeetSummaryRunTest, ReportKindsFilterEntries)
{
    smallMeet();
    struct Case {
        int report;
        bool scratches;
        QStringList rows;
    } cases[] = {
        {kind::Journal, false, {u"Adams, Tom|#3|11.20"_s, u"Adams, Tom|#7A| "_s}},
        {kind::Journal, true, {u"Adams, Tom|#3|11.20"_s, u"Adams, Tom|#7A| "_s, u"Baker, Sam|#3|Scratched"_s}},
        {kind::Scratches, false, {u"Baker, Sam|#3|Scratched"_s}},
        {kind::Improved, false, {u"Adams, Tom|#3|11.20"_s}},
    };
    for (const Case& c : cases) {
        // Both options are set in each case, so none inherits a value from the case before.
        o.reportType = c.report;
        o.checks[chk::Scratches] = c.scratches;
        runSummary();
        EXPECT_EQ(summary(), c.rows) << c.report;
    }
}

// The same meet is totalled twice, first as one page for all teams and then with a page for each
// team. The pages go to a table of their own, and the summary table must stay empty.
TEST_F(MeetSummaryRunTest, SummaryTotalsCountAthletesStartsAndScratchesPerTeam)
{
    smallMeet();
    o.reportType = kind::Totals;
    o.checks[chk::Scratches] = true;
    o.teamOrAthlete = 1;
    ASSERT_EQ(runSummary(u"totals"_s), MeetSummaryOutcome::Printed);
    const auto all = reportDb.select(u"SELECT * FROM summarytotal"_s);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].text(u"page_title"_s), u"All Teams"_s);
    EXPECT_EQ(all[0].text(u"team_cnt"_s), u"2"_s);
    // Adams and Baker count, Baker through her scratch; Evans, without any entry, does not.
    EXPECT_EQ(all[0].text(u"tot_athcnt"_s), u"2"_s);
    EXPECT_EQ(all[0].text(u"male_entcnt"_s), u"1"_s); // the long jump without a mark is no start
    EXPECT_EQ(all[0].text(u"fem_scrcnt"_s), u"1"_s);
    // Baker's one entry is the only one in the female columns and it is scratched, hence the full
    // 100%.
    EXPECT_EQ(all[0].text(u"fem_scrpercent"_s), u"100%"_s);
    EXPECT_EQ(all[0].text(u"male_improvcnt"_s), u"1"_s);
    EXPECT_EQ(reportDb.select(u"SELECT * FROM summary"_s).size(), 0u);
    EXPECT_NE(test::pdfText(pdf(u"totals"_s)).indexOf(u"1st Round Scratches"_s), -1);

    // The scratches option is still on from the first run, which is why the Owls get a page with
    // Baker as their one athlete.
    o.teamOrAthlete = 0;
    runSummary();
    QStringList pages;
    for (const db::Row& r : reportDb.select(u"SELECT * FROM summarytotal ORDER BY sort_field"_s))
        pages << r.text(u"page_title"_s) + u'|' + r.text(u"tot_athcnt"_s);
    EXPECT_EQ(pages, (QStringList{u"Hawks Track Club|1"_s, u"Owls|1"_s}));
}

// Halves tell the rounding: 1 of 8 is 12.5 and goes down to the even 12, 3 of 8 is 37.5 and goes
// up to the even 38. No starts gives 0% instead of a division by zero, and 21 of 2, or 1050%,
// becomes ">999".
TEST_F(MeetSummaryRunTest, TotalsPercentagesRoundHalfToEvenAndNeverOverflowTheirColumn)
{
    // Disqualifications over first-round starts.
    struct Case {
        int count, starts;
        const char* text;
    } cases[] = {{1, 8, "12%"}, {3, 8, "38%"}, {1, 3, "33%"}, {2, 3, "67%"},
                 {0, 0, "0%"},  {19, 2, "950%"}, {21, 2, ">999"}};
    for (const Case& c : cases) {
        // selectFirst below would otherwise find the page of an earlier case.
        reportDb.execute(u"DELETE FROM summarytotal"_s);
        common::GridArray totals = reports::NewTeamTotals();
        // Row 1 is the first team's row. In it column 7 holds the starts and column 15 the
        // disqualifications, the two numbers the percentage is made from.
        totals.set(1, 7, c.starts);
        totals.set(1, 15, c.count);
        reports::ReportRowWriter rows(reportDb, u"summarytotal"_s);
        reports::BuildSummaryTotals(rows, totals);
        // The page is read while the writer is still alive, so BuildSummaryTotals must have stored
        // it by the time it returns.
        const auto page = reportDb.selectFirst(u"SELECT * FROM summarytotal"_s);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->text(u"male_dqpercent"_s), QString::fromLatin1(c.text)) << c.count << "/" << c.starts;
        EXPECT_EQ(page->text(u"male_dqcnt"_s), QString::number(c.count));
        EXPECT_EQ(page->text(u"line_10"_s), u"Improved Marks :"_s); // the page is whole
    }
}

// A tag with a standard on the 100 m only: the 100 m's marks are flagged by it where they meet
// it, the long jump's metric marks never, for the jump has no standard of the tag.
TEST_F(MeetSummaryRunTest, AMarkIsFlaggedOnlyByAStandardOfItsOwnEvent)
{
    smallMeet();
    const qint64 tag = add(u"TagNames"_s, {{"tag_name", "STD"}, {"for_timestd", true}});
    // A metric standard of 11.3 for men of any age from 0 to 109, tied to the dash alone.
    add(u"TimeStd"_s, {{"tag_ptr", tag}, {"tag_gender", "M"}, {"event_ptr", dash}, {"low_age", 0}, {"high_Age", 109},
                       {"Div_abbr", "  "}, {"tag_time", 11.3}, {"tag_course", "M"}});
    // The seed is moved from 11.50 to 11.25, for 11.50 would miss the standard; now both the seed
    // and the final of 11.20 meet it.
    meet.execute(u"UPDATE Entry SET Fin_course = 'M', ConvSeed_course = 'M', ConvSeed_time = 11.25 WHERE Event_ptr = ?"_s,
                 {dash});
    // The jump gets real marks here, as an empty one could not be flagged in any case. As bare
    // numbers 7.1 and 6.9 both lie below 11.3, so a tag that strayed from the dash would have
    // something to match.
    meet.execute(u"UPDATE Entry SET Fin_Time = 7.1, Fin_course = 'M', Fin_place = 4, ConvSeed_time = 6.9, "
                 u"ConvSeed_course = 'M' WHERE Event_ptr = ?"_s, {jump});
    o.checks[chk::ShowStandards] = true;
    ASSERT_EQ(runSummary(), MeetSummaryOutcome::Printed);
    const auto flags = [&](const QString& field) {
        QStringList out;
        // An empty column may hold a single blank; trimming the row lets it be compared with a
        // text that ends at the bar.
        for (const QString& row : summary(field).mid(0, 2))
            out << row.trimmed();
        return out;
    };
    // The final shows the tag followed by the 6 points, the seed the tag alone.
    EXPECT_EQ(flags(u"fin_timestd"_s), (QStringList{u"Adams, Tom|#3|STD  6"_s, u"Adams, Tom|#7A|"_s}));
    EXPECT_EQ(flags(u"seed_timestd"_s), (QStringList{u"Adams, Tom|#3|STD"_s, u"Adams, Tom|#7A|"_s}));
}

// Rebuilding is seen through the captions the form is given. The first run builds the standards
// though no option asks to show them, the second finds both lists fresh, and the third is forced
// by the reload flags, which the run must clear again or each later run would rebuild.
TEST_F(MeetSummaryRunTest, ListsAreRebuiltOnlyWhenStale)
{
    smallMeet();
    runSummary();
    EXPECT_TRUE(form.calls.contains(u"caption:Creating Time Stds File...Please wait..."_s));
    EXPECT_FALSE(lists.timeStdListStale || lists.recordsListStale);
    // The calls pile up over the runs; without clearing them the first run's captions would still
    // be found.
    form.calls.clear();
    runSummary();
    EXPECT_FALSE(form.calls.contains(u"caption:Creating Time Stds File...Please wait..."_s));
    EXPECT_FALSE(form.calls.contains(u"caption:Creating Records File...Please wait..."_s));
    reload.SummaryStdsStale = true;
    reload.SummaryRecordsStale = true;
    runSummary();
    EXPECT_TRUE(form.calls.contains(u"caption:Creating Time Stds File...Please wait..."_s));
    EXPECT_TRUE(form.calls.contains(u"caption:Creating Records File...Please wait..."_s));
    EXPECT_FALSE(reload.SummaryStdsStale || reload.SummaryRecordsStale);
}

// Calls the look-up functions directly on small hand-made grids, without a meet or a run.
TEST_F(MeetSummaryRunTest, LookUpsMatchStandardsRecordsAndTeams)
{
    common::GridArray tags(1, 2, 0, 1);
    tags.set(1, 1, u"A"_s);
    tags.set(2, 1, u"B"_s);
    // One row of standards: lowest age, highest age, sex and event in columns 0 to 3, then a mark
    // and its course for each tag, so tag A needs 11.0 and tag B 10.5.
    common::GridArray stds(1, 1, 0, 7);
    for (auto [c, v] : std::vector<std::pair<int, QVariant>>{{0, 0}, {1, 109}, {2, "M"}, {3, 5}, {4, 11.0}, {5, "M"}, {6, 10.5}, {7, "M"}})
        stds.set(1, c, v);
    // The mark 10.8 meets A but not B; 10.5 equals B's standard, which is enough, and the harder
    // tag is the one returned. 11.01 just misses A, and 0.5 gives a blank although it lies below
    // both times.
    for (auto [mark, expected] : std::vector<std::pair<float, QString>>{{10.8f, u"A"_s}, {10.5f, u"B"_s}, {11.01f, u" "_s}, {0.5f, u" "_s}})
        EXPECT_EQ(reports::GetMarkStandards(stds, tags, 2, mark, u"M"_s, u"M"_s, 0, 109, 5, u"T"_s), expected) << mark;
    // The same 10.8 on another course meets nothing: marks are not compared across courses.
    EXPECT_EQ(reports::GetMarkStandards(stds, tags, 2, 10.8f, u"Y"_s, u"M"_s, 0, 109, 5, u"T"_s), u" "_s);

    // The records grid has the same four leading columns but holds just one mark for each tag,
    // with no course beside it.
    common::GridArray recs(1, 1, 0, 5);
    for (auto [c, v] : std::vector<std::pair<int, QVariant>>{{0, 0}, {1, 109}, {2, "M"}, {3, 5}, {4, 11.0}, {5, 10.5}})
        recs.set(1, c, v);
    int count = 0;
    // The marks and their courses run in parallel, four of each, with 0 and a blank where there is
    // none. 10.4 is under both records and 10.9 under A's alone, which makes three pairs, yet the
    // count is 2.
    const QString text = reports::GetRecordsBroken(recs, tags, 2, {10.4f, 10.9f, 0, 0}, {u"M"_s, u"M"_s, u" "_s, u" "_s},
                                                   u"M"_s, 0, 109, 5, count, u"T"_s, u"D"_s, services);
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(text.startsWith(u"A: "_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"   B: "_s)) << text.toStdString();

    common::GridArray totals = reports::NewTeamTotals();
    EXPECT_EQ(reports::FindOrAddTeamRow(totals, false, 7, u"Hawks"_s), 1);
    EXPECT_EQ(reports::FindOrAddTeamRow(totals, false, 9, u"Owls"_s), 2);
    EXPECT_EQ(reports::FindOrAddTeamRow(totals, false, 7, u"Hawks"_s), 1);
    // With the flag set all teams share row 1, whatever their number, as the single page for all
    // teams needs.
    EXPECT_EQ(reports::FindOrAddTeamRow(totals, true, 9, u"Owls"_s), 1);
    // A team numbered 0 keeps its row and its counts when the next team comes.
    common::GridArray zero = reports::NewTeamTotals();
    EXPECT_EQ(reports::FindOrAddTeamRow(zero, false, 0, u"Unattached"_s), 1);
    // A count is put into team 0's row so that the checks below can tell a kept row from one that
    // was added anew.
    zero.set(1, 3, 4);
    EXPECT_EQ(reports::FindOrAddTeamRow(zero, false, 7, u"Hawks"_s), 2);
    EXPECT_EQ(reports::FindOrAddTeamRow(zero, false, 0, u"Unattached"_s), 1);
    EXPECT_EQ(zero.value(1, 3).toInt(), 4);
    EXPECT_EQ(zero.text(1, 1), u"Unattached"_s);
    // A list holding just a 0 stands for an empty one: the first number takes the place of the 0,
    // and the second 4 is dropped as a duplicate.
    std::vector<qint64> list{0};
    for (qint64 n : {4, 4, 6})
        reports::AddUniqueNumber(list, n);
    EXPECT_EQ(list, (std::vector<qint64>{4, 6}));

    QString column = u" "_s;
    common::GridArray divisions(1, 2, 0, 4);
    // Row 1 of the divisions is left unset, so the match has to be found in row 2, by the "3" in
    // column 1; column 0 gives the abbreviation.
    divisions.set(2, 0, u"JV"_s);
    divisions.set(2, 1, u"3"_s);
    reports::GetSummaryDivAbbr(4, u"3"_s, divisions, column);
    EXPECT_EQ(column, u"JV"_s);
    reports::GetSummaryDivAbbr(1, u"3"_s, divisions, column);
    EXPECT_EQ(column, u"JV"_s);
}

TEST_F(MeetSummaryRunTest, EveryTemplatePrints)
{
    smallMeet();
    // Baker's name is looked for in each printout and she has nothing but a scratch, so the
    // journals need this option to list her.
    o.checks[chk::Scratches] = true;
    struct Case {
        int report, teamOrAthlete;
        bool onePerPage;
        const char* name;
    } cases[] = {{kind::Journal, 1, false, "byathlete"}, {kind::Journal, 0, false, "byteam"},
                 {kind::Journal, 1, true, "onexathlete"}, {kind::Scratches, 1, false, "scratches"}};
    for (const Case& c : cases) {
        o.reportType = c.report;
        o.teamOrAthlete = c.teamOrAthlete;
        o.checks[chk::OnePerPage] = c.onePerPage;
        // Each case prints to a file of its own, so the text searched below cannot come from the
        // template before.
        ASSERT_EQ(runSummary(QString::fromLatin1(c.name)), MeetSummaryOutcome::Printed) << c.name;
        EXPECT_NE(test::pdfText(pdf(QString::fromLatin1(c.name))).indexOf(u"Baker"_s), -1) << c.name;
    }
}

// Gathering the rows says how far it is, athlete by athlete and relay event by relay event, and
// its end is told on every way out: printed, nothing to list, or an error.
TEST_F(MeetSummaryRunTest, GatheringSaysHowFarItIsAndEndsOnEveryWayOut)
{
    smallMeet();
    relays();
    QStringList athletes;
    // Four athletes: the three of the small meet and Frank, whom relays() adds.
    for (int n = 1; n <= 4; ++n)
        athletes << u"Meet Summary: athlete %1 of 4"_s.arg(n);
    // This name hides the relays() method for the rest of the test, so the method has to be called
    // before it. The three relays belong to one event, and progress is told by event.
    const QString relays = u"Meet Summary: relay event 1 of 1"_s;
    // The run builds the summary's indexes after its rows: every way out leaves them as they were.
    const QList<db::IndexDef> indexes = reportDb.table(u"summary"_s).indexes;
    // Makes sure that there are indexes to lose; comparing two empty lists further down would
    // prove nothing.
    ASSERT_EQ(indexes.size(), 2);
    const struct {
        const char* name;
        int report, athletesRelays;
        bool failing, nobody;
        MeetSummaryOutcome outcome;
        QStringList gathering;
    } cases[] = {
        // The relays come first: the athletes' lines count the legs they run.
        {"journal of athletes and relays", kind::Journal, 1, false, false, MeetSummaryOutcome::Printed,
         QStringList{relays} + athletes + QStringList{u"end"_s}},
        {"totals of athletes", kind::Totals, 2, false, false, MeetSummaryOutcome::Printed, athletes + QStringList{u"end"_s}},
        {"relays", kind::Journal, 3, false, false, MeetSummaryOutcome::Printed, {relays, u"end"_s}},
        {"an error", kind::Journal, 1, true, false, MeetSummaryOutcome::Failed, {relays, u"end"_s}},
        {"nobody", kind::Journal, 2, false, true, MeetSummaryOutcome::NoData, {u"end"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        o.reportType = c.report;
        o.athletesRelays = c.athletesRelays;
        o.checks[chk::NoEntries] = true;
        // Taking a table away makes the run fail after the relay event and before the first
        // athlete, as the expected lines show. It is renamed and not dropped so that it can be put
        // back after the case.
        if (c.failing)
            meet.execute(u"ALTER TABLE multiage RENAME TO multiage_gone"_s);
        // Nothing brings the athletes back, so the case that deletes them has to stay the last.
        if (c.nobody)
            meet.execute(u"DELETE FROM Athlete"_s);
        // Both recorders keep what earlier runs told them and must be empty before each case.
        form.gathering.clear();
        prompt().clear();
        EXPECT_EQ(runSummary(), c.outcome) << prompt().texts().join(u'|').toStdString();
        EXPECT_EQ(form.gathering, c.gathering);
        EXPECT_EQ(reportDb.table(u"summary"_s).indexes, indexes);
        if (c.failing)
            meet.execute(u"ALTER TABLE multiage_gone RENAME TO multiage"_s);
    }
}

// The scratched B relay is missing from all the lists, since scratches are not asked for; the A
// relay and the one without a team remain.
TEST_F(MeetSummaryRunTest, RelayRowsCarryNamesMarksLegsAndKeys)
{
    smallMeet();
    relays();
    o.athletesRelays = 1;
    o.checks[chk::ShowStandards] = true;
    o.checks[chk::ShowImprovedStar] = true;
    ASSERT_EQ(runSummary(u"relays"_s), MeetSummaryOutcome::Printed);
    EXPECT_EQ(relayRows(u"fin_time"_s), (QStringList{u"Hawks Track Club - 'A' |43.50"_s, u"Unknown Team - 'C' |DQ"_s}));
    EXPECT_EQ(relayRows(u"fin_timestd"_s), (QStringList{u"Hawks Track Club - 'A' |10"_s, u"Unknown Team - 'C' | "_s}));
    EXPECT_EQ(relayRows(u"fin_place"_s)[0], u"Hawks Track Club - 'A' |(1)"_s);
    EXPECT_EQ(relayRows(u"entry_time"_s)[0], u"Hawks Track Club - 'A' |44.00"_s);
    EXPECT_EQ(relayRows(u"improved_time"_s), (QStringList{u"Hawks Track Club - 'A' |*"_s, u"Unknown Team - 'C' | "_s}));
    EXPECT_EQ(relayRows(u"team_abbr"_s), (QStringList{u"Hawks Track Club - 'A' |HAWK"_s, u"Unknown Team - 'C' |"_s}));
    // The length of a leg is worked out from the event: 400 over 4 runners gives "4x100".
    EXPECT_EQ(relayRows(u"event_name"_s)[0], u"Hawks Track Club - 'A' |#5 Men 4x100 Meter Relay"_s);
    // A relay has no birth date; in its rows this column carries another date.
    EXPECT_EQ(relayRows(u"ath_birth"_s)[0], u"Hawks Track Club - 'A' |"_s + reports::ShortDateText(QDate(2026, 5, 15), services.formats()));

    const auto legs = relayRows(u"relay_names4"_s);
    EXPECT_TRUE(legs[0].startsWith(u"Hawks Track Club - 'A' |Finals: Adams, Tom"_s)) << legs[0].toStdString();
    EXPECT_TRUE(legs[0].contains(u"; Frank, Al"_s)) << legs[0].toStdString();
    EXPECT_TRUE(legs[0].endsWith(u"; ; "_s)) << legs[0].toStdString(); // legs 3 and 4 have no runner
    // The preliminary legs show only with a preliminary heat and mark; quarter-finals never.
    EXPECT_EQ(relayRows(u"relay_names1"_s)[0], u"Hawks Track Club - 'A' | "_s);
    EXPECT_EQ(relayRows(u"relay_names2"_s)[0], u"Hawks Track Club - 'A' | "_s);
    // The C relay has a final heat and mark but no runners, so it gets no "Finals: " heading
    // either.
    EXPECT_TRUE(relayRows(u"relay_names4"_s)[1].startsWith(u"Unknown Team - 'C' |Finals: "_s) == false);

    // Relay rows follow the athletes' rows (Frank's naming the relay he runs in) in the numbering
    // and sort after them.
    const auto all = reportDb.select(u"SELECT ind_rel, split_ptr, sort_field, team_no FROM summary ORDER BY split_ptr"_s);
    // Two rows for Adams, one for Frank and two relays. Baker and Evans have none, as neither
    // scratches nor athletes without entries are asked for.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[3].text(u"ind_rel"_s) + all[4].text(u"ind_rel"_s), u"RR"_s);
    EXPECT_EQ(all[3].toInt(u"split_ptr"_s), 4);
    // The order of the two relays in the numbering is left open, so the Hawks' row is picked by
    // its team.
    const db::Row& a = all[3].toLong(u"team_no"_s) == hawks ? all[3] : all[4];
    const QString key = u"R"_s + QString(41, u' ') + u"HAWKS TRACK CLUB"_s.leftJustified(30) + u"000000000005 A"_s + u"   "_s;
    EXPECT_EQ(a.text(u"sort_field"_s), key);
    EXPECT_NE(test::pdfText(pdf(u"relays"_s)).indexOf(u"Finals: Adams, Tom"_s), -1);
}

// Ent/Legs counts the relays an athlete runs a leg of (once however many rounds), among those the
// report lists, whether or not it prints them; an athlete with legs and no entry of theirs is
// listed in the journal with each relay named, never as one without entries. An alternate's leg
// counts none.
TEST_F(MeetSummaryRunTest, RunnersCountTheRelaysTheyRunAndAreListedWithThem)
{
    smallMeet();
    relays();
    // Evans is the alternate: despite this leg he must still be listed as having no entries, with
    // "0 / 0".
    leg(relayEvent, hawksA, evans, 5);
    // Name, event and Ent/Legs, and whether the line is an entry of the athlete's (team_indcnt).
    const QString adams = u"Adams, Tom|#3 Men 100 Meter Dash|2 / 1|1"_s;
    const QString adamsJump = u"Adams, Tom|#7A Men Long Jump|2 / 1|1"_s;
    // Frank's line names the event and the relay together. It ends in 0 because it is no entry of
    // his own.
    const QString frankRuns = u"Frank, Al|#5 Men 4x100 Meter Relay - Hawks Track Club - 'A'|0 / 1|0"_s;
    const QStringList noEntries{u"Baker, Sam|No entries for this athlete|0 / 0|0"_s,
                                u"Evans, Bo|No entries for this athlete|0 / 0|0"_s};
    const struct {
        const char* name;
        int report, athletesRelays;
        bool noEntries;
        QStringList rows;
    } cases[] = {
        {"athletes and relays", kind::Journal, 1, false, {adams, adamsJump, frankRuns}},
        {"athletes only", kind::Journal, 2, false, {adams, adamsJump, frankRuns}},
        {"with athletes without entries", kind::Journal, 1, true, QStringList{adams, adamsJump} + noEntries + QStringList{frankRuns}},
        // Frank's relay improved, but he has no mark of his own to list.
        {"improved marks", kind::Improved, 1, false, {u"Adams, Tom|#3 Men 100 Meter Dash|1 / 1|1"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        o.reportType = c.report;
        o.athletesRelays = c.athletesRelays;
        o.checks[chk::NoEntries] = c.noEntries;
        ASSERT_EQ(runSummary(), MeetSummaryOutcome::Printed) << prompt().texts().join(u'|').toStdString();
        QStringList rows;
        // The relays' own rows are left out, as they differ between the cases while the athletes'
        // lines are what is compared.
        for (const db::Row& r : reportDb.select(u"SELECT * FROM summary WHERE ind_rel = 'I' ORDER BY sort_field, split_ptr"_s))
            rows << r.text(u"athrel_name"_s) + u'|' + r.text(u"event_name"_s) + u'|' + r.text(u"indrel_cnt"_s) + u'|'
                        + r.text(u"team_indcnt"_s);
        EXPECT_EQ(rows, c.rows);
    }
}

// Two athletes of one age who broke the record of one event each head their own line, by event,
// age and name.
TEST_F(MeetSummaryRunTest, RecordBreakersOfOneEventAndAgeEachHeadTheirLine)
{
    smallMeet();
    const qint64 cruz = athlete(u"Cruz"_s, u"Al"_s, owls, {{"Ath_age", 16}});
    // Cruz shares event, sex and age with Adams, so only the name can tell their keys apart. His
    // 11.25 and Adams' 11.20 both beat the record of 11.3 set below, and neither of their seeds
    // does.
    entry(dash, cruz, {{"ConvSeed_time", 11.4}, {"Fin_Time", 11.25}, {"Fin_place", 4}});
    const qint64 tag = add(u"RecordTags"_s, {{"tag_order", 1}, {"tag_name", "Meet"}, {"tag_flag", "*"}});
    add(u"RecordsbyEvent"_s, {{"tag_ptr", tag}, {"event_ptr", dash}, {"low_age", 0}, {"high_Age", 109},
                              {"tag_gender", "M"}, {"Record_Time", 11.3}, {"Record_course", "M"}});
    o.teamOrAthlete = 1;
    o.reportType = kind::RecordBreakers;
    ASSERT_EQ(runSummary(), MeetSummaryOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    QStringList keys;
    for (const db::Row& r : reportDb.select(u"SELECT athrel_name, sort_field FROM summary ORDER BY sort_field"_s))
        keys << r.text(u"athrel_name"_s) + u'|' + r.text(u"sort_field"_s);
    // The kind, the event's number in 12 digits, a blank, and the age of 16 as "016". The leading
    // zeros make text order agree with the order of the numbers.
    const QString eventAndAge = u"I000000000003 016"_s;
    EXPECT_EQ(keys, (QStringList{u"Adams, Tom|"_s + eventAndAge + u"ADAMS"_s.leftJustified(20) + u"TOM"_s.leftJustified(20) + u" "_s,
                                 u"Cruz, Al|"_s + eventAndAge + u"CRUZ"_s.leftJustified(20) + u"AL"_s.leftJustified(20) + u" "_s}));
}

TEST_F(MeetSummaryRunTest, RelayNamesAndKeysFollowTheLayoutAndMeet)
{
    smallMeet();
    relays();
    // Relays only, so the query by team below finds the Hawks' relay and not their athletes.
    o.athletesRelays = 3;
    struct Case {
        int teamOrAthlete, sort, report;
        bool suppressA;
        int meetClass;
        const char* name;
        const char* key;
    } cases[] = {
        {1, 1, kind::Journal, true, 0, "Hawks Track Club ", nullptr},
        {1, 1, kind::Journal, false, 6, "Hawks Track Club - 'A' - M40", nullptr},
        {0, 1, kind::Journal, false, 0, "Hawks Track Club - 'A' ", "T000000000005 AR"},
        {0, 2, kind::Journal, false, 0, "Hawks Track Club - 'A' ", "T000000000005 AR"},
        {1, 2, kind::Journal, false, 0, "Hawks Track Club - 'A' ", "A"},
        {1, 1, kind::Improved, false, 0, "Hawks Track Club - 'A' ", nullptr},
    };
    for (const Case& c : cases) {
        o.teamOrAthlete = c.teamOrAthlete;
        o.sort = c.sort;
        o.reportType = c.report;
        // These settings change what the run writes: the first drops the letter from an A relay's
        // name, and meet class 6 adds sex and age, here "M40".
        services.values.suppress_Arelay = c.suppressA;
        services.values.Meet_class = c.meetClass;
        ASSERT_EQ(runSummary(), MeetSummaryOutcome::Printed) << c.name;
        const auto rows = reportDb.select(u"SELECT * FROM summary WHERE team_no = ?"_s, {hawks});
        ASSERT_EQ(rows.size(), 1u) << c.name;
        EXPECT_EQ(rows[0].text(u"athrel_name"_s), QString::fromLatin1(c.name));
        const QString key = rows[0].text(u"sort_field"_s);
        const QString team = u"HAWKS TRACK CLUB"_s.leftJustified(30);
        // In the team layout the key opens with the team's name and the R follows the event, so a
        // team's rows stay together; in the other layout the R comes first. A case without an
        // expected key still has its length checked below: 30 + 15 + 41 = 86 for teams, 1 + 44 +
        // 30 + 14 = 89 otherwise.
        if (c.key && c.teamOrAthlete == 0) {
            EXPECT_EQ(key, team + u"000000000005 AR"_s + QString(41, u' ')) << c.name;
        } else if (c.key) {
            EXPECT_EQ(key, u"R"_s + QString(44, u' ') + team + u"000000000005 A"_s) << c.name;
        }
        EXPECT_EQ(key.size(), c.teamOrAthlete == 0 ? 86 : 89) << c.name;
    }
    // Improved marks leave out the disqualified relay, which never beat its seed.
    EXPECT_EQ(reportDb.select(u"SELECT * FROM summary"_s).size(), 1u);
}

// Sex 1 binds "F" and 2 binds "M", while 3 binds nothing. An age of 0 sets no limit, and the same
// division 2 is bound for meet type 2 but not for 3.
TEST_F(MeetSummaryRunTest, RelayEventQueryBindsSexAgesAndDivision)
{
    struct Case {
        int sex;
        const char *low, *high;
        int division, meetType;
        QVariantList values;
    } cases[] = {
        {3, "", "", 0, 1, {}},
        {1, "", "", 0, 1, {u"F"_s}},
        {2, "10", "", 0, 1, {u"M"_s, qint64(10)}},
        {3, "", "14", 2, 2, {qint64(14), 2}},
        {3, "0", "0", 2, 3, {}},
    };
    for (const Case& c : cases) {
        reports::MeetSummaryOptions x;
        x.sex = c.sex;
        x.lowAge = QString::fromLatin1(c.low);
        x.highAge = QString::fromLatin1(c.high);
        const auto q = reports::MeetSummaryRelayEventQuery(x, c.division, c.meetType);
        EXPECT_EQ(q.values, c.values) << c.sex << c.low << c.high << c.meetType;
        EXPECT_TRUE(q.sql.startsWith(u"SELECT * FROM event WHERE ind_rel = 'R' "_s));
    }

    smallMeet();
    relays();
    o.athletesRelays = 3;
    // Asks for women's relays, and the one relay event is a men's: the run must say that there is
    // no data instead of printing an empty report.
    o.sex = 1;
    EXPECT_EQ(runSummary(), MeetSummaryOutcome::NoData);
    EXPECT_EQ(prompt().texts().back(), u"No data for the report with selected criteria"_s);
}

// The relays follow the same rules as the entries: the journal shows a scratched one on request,
// the scratches report shows nothing else, and a disqualified one stays in the journal.
TEST_F(MeetSummaryRunTest, RelayStatusesFollowTheReportKind)
{
    smallMeet();
    relays();
    o.athletesRelays = 3;
    struct Case {
        int report;
        bool scratches;
        QStringList rows;
    } cases[] = {
        {kind::Journal, false, {u"Hawks Track Club - 'A' |43.50"_s, u"Unknown Team - 'C' |DQ"_s}},
        {kind::Journal, true,
         {u"Hawks Track Club - 'A' |43.50"_s, u"Owls - 'B' |Scratched"_s, u"Unknown Team - 'C' |DQ"_s}},
        {kind::Scratches, false, {u"Owls - 'B' |Scratched"_s}},
    };
    for (const Case& c : cases) {
        o.reportType = c.report;
        o.checks[chk::Scratches] = c.scratches;
        runSummary();
        EXPECT_EQ(relayRows(u"fin_time"_s), c.rows) << c.report;
    }
    o.reportType = kind::Journal;
    o.teamNo = owls;
    // Set again because the last case switched it off; the Owls' one relay is scratched and would
    // not be listed without it.
    o.checks[chk::Scratches] = true;
    runSummary();
    EXPECT_EQ(relayRows(u"fin_time"_s), (QStringList{u"Owls - 'B' |Scratched"_s}));
}

// Totals with a page for each team, the one that cannot be found included. A disqualified relay
// still counts as a start, so "Unknown Team" shows 1 start and 1 disqualification, while the Owls'
// scratched relay is no start.
TEST_F(MeetSummaryRunTest, SummaryTotalsCountRelaysAndTheirRunnersOnce)
{
    smallMeet();
    relays();
    o.reportType = kind::Totals;
    o.athletesRelays = 1;
    o.checks[chk::Scratches] = true;
    o.teamOrAthlete = 0;
    ASSERT_EQ(runSummary(u"relaytotals"_s), MeetSummaryOutcome::Printed);
    QStringList pages;
    // The figures after the title are the relays' starts, scratches, disqualifications and
    // improved marks, then the male athletes.
    for (const db::Row& r : reportDb.select(u"SELECT * FROM summarytotal ORDER BY sort_field"_s))
        pages << r.text(u"page_title"_s) + u'|' + r.text(u"rel_entcnt"_s) + u'|' + r.text(u"rel_scrcnt"_s) + u'|'
                     + r.text(u"rel_dqcnt"_s) + u'|' + r.text(u"rel_improvcnt"_s) + u'|' + r.text(u"male_athcnt"_s);
    // Frank runs twice for the Hawks' relay and counts once, on the Hawks' page; Adams was
    // counted as an athlete already.
    EXPECT_EQ(pages, (QStringList{u"Hawks Track Club|1|0|0|1|2"_s, u"Owls|0|1|0|0|0"_s, u"Unknown Team|1|0|1|0|0"_s}));
    EXPECT_EQ(run.includedCount(), 5); // Adams, Baker and three relays
    EXPECT_EQ(reportDb.select(u"SELECT * FROM summary"_s).size(), 0u);
    const QString text = test::pdfText(pdf(u"relaytotals"_s));
    EXPECT_NE(text.indexOf(u"Unknown Team"_s), -1);
}

} // namespace
