// The athlete roster and team report builders over a small meet: templates and titles, the
// selection, the counts, the relay rows, the team counts and fees, the keys, and every template
// printed to PDF and read back.
#include "EntriesReportFixture.h"

#include "common/Names.h"
#include "reports/AthleteRosterReport.h"
#include "reports/TeamListReport.h"
#include "support/PdfText.h"

using namespace Qt::StringLiterals;
using namespace velmora;
using reports::AthleteReportOutcome;
using reports::TeamReportOutcome;
namespace chk = reports::AthleteCheck;

namespace {

// Tests set options and filters in the members below, run a builder through runAthletes or
// runTeams, then check the rows left in the report database and the text of the PDF. GoogleTest
// makes a new object for each test, so settings don't leak between tests, but within one test they
// stay in force from run to run until changed.
class RosterReportsTest : public test::EntriesReportFixture {
protected:
    // Two teams: the Hawks with Adams (100 m, long jump, relay leg 1), Clark (relay leg 2 only)
    // and Evans (nothing); the Owls with Baker (a scratched 100 m).
    void smallMeet()
    {
        // Names are expected as "Adams, Tom" below because of this setting. The page-filling test,
        // which doesn't call smallMeet, finds "Al Runner000" in its PDF instead.
        services.values.Lastname_first = true;
        // The tests compare complete row lists, so no team other than the two made here may
        // remain.
        meet.execute(u"DELETE FROM Team"_s);
        hawks = team(u"Hawks Track Club"_s, u"HAWK"_s, {{"Team_head", "Pat Hale"}, {"Team_asst", "Kim Ross"},
                                                         {"Team_zip", "10001"}, {"Team_region", 1}});
        // The postal codes run against the name order: "09000" sorts before "10001", so Owls come
        // first by code and Hawks first by name. Region 2 belongs to this team alone and serves
        // the region filter.
        owls = team(u"Owls"_s, u"OWL"_s, {{"Team_head", "Lee Wu"}, {"Team_zip", "09000"}, {"Team_region", 2}});
        // Fees are whole numbers in ten-thousandths of the currency unit: 50000 is 5.00, and the
        // relay's 100000 is 10.00.
        dash = event({{"Event_no", 3}, {"Entry_fee", 50000}});
        jump = event({{"Event_no", 7}, {"Event_stroke", "M"}, {"Event_dist", 0}, {"Trk_Field", "F"}, {"Entry_fee", 50000}});
        relayEvent = event({{"Event_no", 12}, {"Ind_rel", "R"}, {"Event_dist", 400}, {"Relay_size", 4}, {"Entry_fee", 100000}});
        // The birth date is the one the division test relies on: it lies inside the range that
        // test sets for 2010, and no other athlete is given a date here.
        adams = athlete(u"Adams"_s, u"Tom"_s, hawks, {{"Comp_no", 101}, {"Ath_age", 16}, {"Birth_date", QDate(2010, 3, 4)}});
        baker = athlete(u"Baker"_s, u"Sam"_s, owls, {{"Comp_no", 102}, {"Ath_age", 14}, {"Ath_Sex", "F"}});
        // Ages 9, 16 and 100 differ in digit count on purpose: compared as plain text they would
        // sort 100, 16, 9, so a key that doesn't pad them shows up at once.
        clark = athlete(u"Clark"_s, u"Ian"_s, hawks, {{"Comp_no", 103}, {"Ath_age", 9}});
        evans = athlete(u"Evans"_s, u"Bo"_s, hawks, {{"Ath_age", 100}});
        // The finals time is what lets Adams count as having competed in the team counts. His long
        // jump entry has no result.
        entry(dash, adams, {{"Fin_Time", 11.2}});
        entry(jump, adams);
        entry(dash, baker, {{"Scr_stat", true}});
        relayA = relay(relayEvent, hawks, u"A"_s);
        leg(relayEvent, relayA, adams, 1);
        // Clark has a leg and no individual entry, which makes him the athlete that the relay-only
        // selection must find.
        leg(relayEvent, relayA, clark, 2);
    }

    // Collects the current member values into a new input struct and runs the builder. Options and
    // lists go in by pointer, so a test changes the member and calls again. The rows stay in
    // athroster for roster() to read, and a run that finds no data leaves that table empty.
    AthleteReportOutcome runAthletes()
    {
        reports::AthleteReportInputs in;
        in.options = &ath;
        in.teamNo = teamNo;
        in.divisionsEnabled = divisionsEnabled;
        in.divisionText = divisionText;
        in.divisionList = &divisionList;
        in.regionText = regionText;
        in.regionList = &regionList;
        fillCommon(in);
        return athleteBuilder.cmdOk_Click(in);
    }
    TeamReportOutcome runTeams(const QString& pdfName = u"teams"_s)
    {
        reports::TeamReportInputs in;
        in.options = &teamOptions;
        in.teamNo = teamNo;
        in.divisionsEnabled = divisionsEnabled;
        in.divisionText = divisionText;
        in.divisionList = &divisionList;
        in.regionText = regionText;
        in.regionList = &regionList;
        in.surcharges = surcharges;
        in.maySetUp = maySetUp;
        // Called by the builder once it has stored a changed surcharge, so that services.values
        // agrees with the meet again. The call also raises the reloads counter that the surcharge
        // test checks.
        in.reloadMeetSettings = [this] { reloadSurcharges(); };
        fillCommon(in);
        // Must follow fillCommon, which sets the roster file name. Reversed, the team report would
        // be written to the roster's PDF and the tests would look for theirs in vain.
        in.pdfFile = pdf(pdfName);
        return teamBuilder.cmdOk_Click(in);
    }
    // Fills whatever the athlete and team inputs have in common. It is a template that relies on
    // both structs using the same member names, so renaming a member in just one of them stops the
    // build.
    template <typename In>
    void fillCommon(In& in)
    {
        in.meet = &meet;
        in.reports = &reportDb;
        in.services = &services;
        in.labels = &labels;
        in.header.MeetDatabasePath = printing.MeetDatabasePath;
        in.header.Meet = services.values;
        in.header.AgeColumnCode = common::GetAgeColumnCode(services.values); // as the program's header has it
        in.header.Formats = services.systemFormats;
        // A fixed time keeps whatever the header prints from the clock the same on each run.
        in.header.Now = QDateTime(QDate(2026, 5, 15), QTime(10, 15));
        in.printing = &printing;
        in.control = &control;
        in.prompt = &prompt();
        in.form = &form;
        in.pdfFile = pdf(u"roster"_s);
    }
    // The roster rows in print order, as "name|count" or the field asked for.
    QStringList roster(const QString& field = u"indrel_cnt"_s)
    {
        // Sorting by sort_field makes the returned order the one the builder's key defines, so
        // comparing the list checks the key as well as the contents.
        QStringList out;
        for (const db::Row& r : reportDb.select(u"SELECT * FROM athroster ORDER BY sort_field"_s))
            out << r.text(u"athrel_name"_s) + u'|' + r.text(field);
        return out;
    }
    // Each call queries again, so it shows the latest run. The vector is returned by value: copy a
    // row out of it, as a reference to an element of the temporary would dangle.
    std::vector<db::Row> teamRows() { return reportDb.select(u"SELECT * FROM teams ORDER BY sort_field"_s); }

    // These numbers are zero until smallMeet fills them in. As a filter, a team number of zero
    // means no restriction to one team.
    qint64 hawks = 0, owls = 0, dash = 0, jump = 0, relayEvent = 0, adams = 0, baker = 0, clark = 0, evans = 0, relayA = 0;
    reports::AthleteReportOptions ath;
    reports::AthleteReportBuilder athleteBuilder;
    reports::TeamReportOptions teamOptions;
    reports::TeamReportBuilder teamBuilder;
    // Holds the chosen region as its code, two spaces and its name, such as "R2  North". The
    // builder finds the matching row in regionList; an empty text turns the filter off.
    QString regionText;
    common::GridArray regionList;
};

// Calls the template choice directly, without a database or a printout. The layout picks the
// template for report 1 only: reports 2 and 3 have templates of their own, so report 2 with layout
// 3 and relays 4 still gives the four-column roster with its plain title.
TEST_F(RosterReportsTest, TemplateAndTitleFollowTheReportKindLayoutAndGrouping)
{
    // The checks are the boxes to tick, and keep is the expected keepOutput, which is true just
    // for the detailed roster without grouping. Either grouping box leads to the team template. In
    // the ungrouped basic layouts, sort 1 puts "Alphabetical" in the title and sort 2 leaves it
    // out.
    struct Case {
        int report, layout, sort, relays;
        std::vector<int> checks;
        const char* templateName;
        const char* title;
        bool keep;
    } cases[] = {
        {1, 1, 1, 1, {}, "zorvalpharostbasic1col", "Alphabetical Roster", false},
        {1, 1, 2, 1, {chk::ByTeam}, "zorvteamrostbasic1col", "School Roster", false},
        {1, 2, 1, 1, {chk::ByDivision}, "zorvteamrostbasic2col", "School Roster", false},
        {1, 2, 2, 1, {}, "zorvalpharostbasic2col", "Roster", false},
        {1, 3, 1, 1, {}, "zorvalpharostdetailed", "Alphabetical Roster - Detailed", true},
        {1, 3, 1, 1, {chk::ByTeam}, "zorvteamrostdetailed", "Alphabetical Roster - Detailed", false},
        {1, 1, 1, 4, {}, "zorvalpharostbasic1col", "Alphabetical Roster - Relay Only Athletes", false},
        {2, 3, 1, 4, {}, "zorvroster4col", "School Roster", false},
        {3, 1, 1, 1, {chk::AddressByTeam}, "zorvteamrostaddress", "Address List", false},
        {3, 1, 1, 1, {}, "zorvalpharostaddress", "Address List", false},
    };
    for (const Case& c : cases) {
        reports::AthleteReportOptions o;
        o.report = c.report;
        o.layout = c.layout;
        o.sort = c.sort;
        o.relays = c.relays;
        for (int box : c.checks)
            o.setChecked(box, true);
        // "School" is passed as the word for a team, so the grouped titles must read "School
        // Roster". A fixed "Team" in the title would fail here.
        const reports::AthleteTemplateChoice choice = reports::ChooseAthleteTemplate(o, u"School"_s, labels);
        EXPECT_EQ(choice.templateName, QString::fromLatin1(c.templateName));
        EXPECT_EQ(choice.title, QString::fromLatin1(c.title)) << c.templateName;
        EXPECT_EQ(choice.keepOutput, c.keep) << c.templateName;
    }
    // The two groupings exclude each other.
    reports::AthleteReportOptions o;
    o.setChecked(chk::ByTeam, true);
    o.setChecked(chk::ByDivision, true);
    EXPECT_FALSE(o.checked(chk::ByTeam));
    // Clearing one grouping must not bring the other back. ByTeam was cleared when ByDivision was
    // ticked, and it stays cleared.
    o.setChecked(chk::ByDivision, false);
    EXPECT_FALSE(o.checked(chk::ByTeam));
}

// The count text reads individual entries, then relay legs. Adams has the 100 m, the long jump and
// one leg, giving "2 / 1". Baker's only entry is scratched, giving "0 / 0", and Evans is listed
// with nothing, since fresh options keep athletes without entries.
TEST_F(RosterReportsTest, AFreshRosterListsEveryAthleteWithCountsAndPrintsThemInNameOrder)
{
    smallMeet();
    ASSERT_EQ(runAthletes(), AthleteReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(roster(), QStringList({u"Adams, Tom|2 / 1"_s, u"Baker, Sam|0 / 0"_s, u"Clark, Ian|0 / 1"_s,
                                     u"Evans, Bo|0 / 0"_s}));
    EXPECT_EQ(reportDb.selectFirst(u"SELECT rept_title FROM parameters"_s)->text(u"rept_title"_s), u"Alphabetical Roster"_s);
    // The athlete is stored with sex F, but the report row carries W. Tests on report rows have to
    // use the report's letter.
    EXPECT_EQ(reportDb.selectFirst(u"SELECT ath_sex FROM athroster WHERE ath_no = ?"_s, {baker})->text(u"ath_sex"_s), u"W"_s);
    EXPECT_TRUE(printing.ReportPrinted);
    const QString text = test::pdfText(pdf(u"roster"_s));
    for (const char* expected : {"Alphabetical Roster", "County Championships", "Adams, Tom", "Hawks Track Club", "Owls",
                                 "Evans, Bo"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << '\n' << text.toStdString();
    // indexOf gives -1 for a text it can't find, which would pass as the smaller side. The loop
    // above has already proved that Adams is on the page.
    EXPECT_LT(text.indexOf(u"Adams"_s), text.indexOf(u"Baker"_s));
    EXPECT_LT(text.indexOf(u"Clark"_s), text.indexOf(u"Evans"_s));
    // The counts stand in their own column at the right of each line.
    const QStringList lines = text.split(u'\n');
    const auto adamsLine = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.contains(u"Adams"_s); });
    ASSERT_NE(adamsLine, lines.end());
    // Spaces are removed from a copy of the line, so "2 / 1" and "2/1" both pass however the PDF
    // text is spaced. Testing the end of the line proves that the count is the last column.
    EXPECT_TRUE(QString(*adamsLine).remove(u' ').endsWith(u"2/1"_s)) << adamsLine->toStdString();
}

// Adds the two kinds of alternate to the small meet, a whole relay flagged Alt_stat and a fifth
// leg in a relay of four, then runs one set of boxes after another over the same data.
TEST_F(RosterReportsTest, CountsFollowScratchesDeclarationsAlternatesAndRelayRounds)
{
    smallMeet();
    // With two rounds, legs exist for both P and F. Evans gets one of each, and must show "0 / 1"
    // rather than "0 / 2" when alternates are included.
    const qint64 twoRounds = event({{"Event_no", 14}, {"Ind_rel", "R"}, {"Event_dist", 1600}, {"Relay_size", 4}, {"Event_rounds", 2}});
    const qint64 relayB = relay(twoRounds, hawks, u"B"_s, {{"Alt_stat", true}});
    leg(twoRounds, relayB, evans, 1, u"P"_s);
    leg(twoRounds, relayB, evans, 1, u"F"_s); // the finals' leg of an event of rounds is not counted again
    leg(relayEvent, relayA, baker, 5);        // an alternate leg
    // An empty expected list also means that the run must report no data. In the undeclared case
    // the Scratches box works together with the declaration method and yields the same rows as the
    // plain scratches case.
    struct Case {
        const char* name;
        bool declarations, scratches, alternates, noEntries;
        int relays;
        QStringList expected;
    } cases[] = {
        {"plain", false, false, false, false, 1, {u"Adams, Tom|2 / 1"_s, u"Clark, Ian|0 / 1"_s}},
        {"scratches", false, true, false, false, 1, {u"Adams, Tom|2 / 1"_s, u"Baker, Sam|1 / 0"_s, u"Clark, Ian|0 / 1"_s}},
        {"alternates", false, false, true, false, 1,
         {u"Adams, Tom|2 / 1"_s, u"Baker, Sam|0 / 1"_s, u"Clark, Ian|0 / 1"_s, u"Evans, Bo|0 / 1"_s}},
        // Nobody declared: only the undeclared box brings the entries back.
        {"declarations", true, false, false, false, 1, {}},
        {"undeclared", true, true, false, false, 1,
         {u"Adams, Tom|2 / 1"_s, u"Baker, Sam|1 / 0"_s, u"Clark, Ian|0 / 1"_s}},
        {"relay only", false, false, false, true, 4, {u"Clark, Ian|0 / 1"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.values.use_declarationmethod = c.declarations;
        // Starts each case from default options, so that no box ticked for the previous one stays
        // on.
        ath = reports::AthleteReportOptions();
        ath.setChecked(chk::Scratches, c.scratches);
        ath.setChecked(chk::Alternates, c.alternates);
        // With this box off, athletes whose count is "0 / 0" are left out, which is why Evans is
        // missing from the plain case. The relay-only case ticks it and still lists Clark alone,
        // as the others have either an entry or no leg that counts.
        ath.setChecked(chk::NoEntries, c.noEntries);
        ath.relays = c.relays;
        // The no-data case compares the complete list of messages, so those of earlier runs have
        // to go first.
        prompt().clear();
        const AthleteReportOutcome outcome = runAthletes();
        if (c.expected.isEmpty()) {
            EXPECT_EQ(outcome, AthleteReportOutcome::NoData);
            EXPECT_EQ(prompt().texts(), QStringList{u"No data for the report with selected criteria"_s});
        } else {
            EXPECT_EQ(outcome, AthleteReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
        }
        // Also checked when there is no data: the rows of the case before must have been removed,
        // not left behind.
        EXPECT_EQ(roster(), c.expected);
    }
}

// Applies the filters one after another on the same options. A filter set earlier stays active
// until it is cleared, and the later expectations depend on that.
TEST_F(RosterReportsTest, TheSelectionBindsSexAgesTeamRegionAndBirthDatesOnEitherDateOrder)
{
    smallMeet();
    services.values.usedivision_birthdateranges = true;
    divisionsEnabled = true;
    divisionList.redimPreserve(2);
    const QStringList juniors{u"JR"_s, u"2"_s, u"Juniors"_s};
    for (int c = 0; c < 3; ++c)
        divisionList.set(2, c, juniors.at(c));
    // Columns 0 to 2 hold the division's code, number and name; columns 3 and 4 hold the first and
    // last birth date. Adams, born on 4 March 2010, is inside the range.
    divisionList.set(2, 3, QDate(2010, 1, 1));
    divisionList.set(2, 4, QDate(2010, 12, 31));
    divisionText = u"JR  Juniors"_s;
    // The setting changes how dates are ordered in text. The selection must find the same athlete
    // under both values, so the comparison can't depend on the display format.
    for (int dateOrder : {0, 1}) {
        services.systemFormats.dateOrder = dateOrder;
        EXPECT_EQ(runAthletes(), AthleteReportOutcome::Printed);
        EXPECT_EQ(roster(), QStringList{u"Adams, Tom|2 / 1"_s});
        EXPECT_EQ(athleteBuilder.reportTitle(), u"Juniors - Alphabetical Roster"_s);
    }
    divisionText.clear();
    // Sex 2 selects men, and a low age without a high age has no upper limit. Of the Hawks, Clark
    // at 9 falls out, while Adams at 16 and Evans at 100 remain.
    ath.sex = 2;
    ath.lowAge = u"10"_s;
    teamNo = hawks;
    EXPECT_EQ(runAthletes(), AthleteReportOutcome::Printed);
    EXPECT_EQ(roster(), QStringList({u"Adams, Tom|2 / 1"_s, u"Evans, Bo|0 / 0"_s}));
    // The region of another team: nobody. A low age above the high age finds nobody either.
    teamNo = 0;
    regionList.redim(1, 1, 0, 2);
    regionList.set(1, 0, u"R2"_s);
    regionList.set(1, 1, u"2"_s);
    regionList.set(1, 2, u"North"_s);
    regionText = u"R2  North"_s;
    // Region 2 is the Owls, but the sex filter for men is still set and the Owls' one athlete,
    // Baker, is a woman. Nobody is left.
    EXPECT_EQ(runAthletes(), AthleteReportOutcome::NoData);
    regionText.clear();
    ath.lowAge = u"15"_s;
    ath.highAge = u"12"_s;
    // The range check reports the reversed ages to its caller, while the builder run below does
    // not refuse them and just finds no athlete.
    EXPECT_FALSE(reports::AthleteAgeRangeOk(ath.lowAge, ath.highAge));
    EXPECT_TRUE(reports::AthleteAgeRangeOk(u"12"_s, u""_s));
    EXPECT_EQ(runAthletes(), AthleteReportOutcome::NoData);
    // A quote in no box changes the query: values are bound.
    const reports::EntriesQuery query = reports::AthleteRosterQuery(ath, 0, {}, {}, 0, 0, services.values);
    // A text value written straight into the statement would need quotes around it, so a statement
    // without any shows that the age texts are passed as parameters.
    EXPECT_FALSE(query.sql.contains(u"'"_s)) << query.sql.toStdString();
}

// Follows the team_name text and the sort key through the groupings. The steps build on each
// other: the long team name set midway is the one in the later keys and texts.
TEST_F(RosterReportsTest, TeamTextsAndKeysGroupByTeamDivisionOrShortName)
{
    smallMeet();
    services.values.Use_hometown = true;
    meet.execute(u"UPDATE Athlete SET Home_city = ?, Home_state = ? WHERE Ath_no = ?"_s, {u"Salem"_s, u"OR"_s, adams});
    EXPECT_EQ(runAthletes(), AthleteReportOutcome::Printed);
    EXPECT_EQ(roster(u"team_name"_s).first(), u"Adams, Tom|Salem, OR"_s);
    // Two columns without grouping: the short name, or the abbreviation for a long name.
    meet.execute(u"UPDATE Team SET Team_short = NULL, Team_name = ? WHERE Team_no = ?"_s, {u"Hawks Track Club East"_s, hawks});
    // Use_hometown is still on here, yet the two-column layout shows the team and not Salem.
    // "Hawks Track Club East" has 21 characters and no short name is left, so the abbreviation
    // takes its place.
    ath.layout = 2;
    EXPECT_EQ(runAthletes(), AthleteReportOutcome::Printed);
    EXPECT_EQ(roster(u"team_name"_s).first(), u"Adams, Tom|HAWK"_s);
    // By team and by age: the team part, "I", the age, the names; ages 9, 16, 100 in that order.
    ath.layout = 1;
    ath.sort = 2;
    ath.setChecked(chk::ByTeam, true);
    EXPECT_EQ(runAthletes(), AthleteReportOutcome::Printed);
    EXPECT_EQ(roster(u"ath_no"_s), QStringList({u"Clark, Ian|"_s + QString::number(clark), u"Adams, Tom|"_s + QString::number(adams),
                                               u"Evans, Bo|"_s + QString::number(evans), u"Baker, Sam|"_s + QString::number(baker)}));
    // Keys are compared as text, so every part needs a fixed width. Equal total lengths show that
    // long and short names don't shift the parts behind them.
    for (const db::Row& r : reportDb.select(u"SELECT sort_field FROM athroster"_s))
        EXPECT_EQ(r.text(u"sort_field"_s).size(), 89);
    const QString key = reportDb.selectFirst(u"SELECT sort_field FROM athroster WHERE ath_no = ?"_s, {clark})->text(u"sort_field"_s);
    // The team part is the upper-case name padded to 44 characters: 21 letters and spaces plus 23
    // blanks. The "I" for an individual row follows as the 45th character.
    EXPECT_EQ(key.left(45), u"HAWKS TRACK CLUB EAST"_s + QString(23, u' ') + u"I"_s);
    // The age is padded to three digits, so 009, 016 and 100 sort as numbers would.
    EXPECT_EQ(key.mid(45, 3), u"009"_s);
    // By division in a meet of team divisions: the division's name before the team.
    services.values.Meet_meettype = 3;
    // Team_div 2 matches the number in column 1 of the division row below. The Owls get no
    // division, so they appear under "All Divisions", which sorts ahead of "Juniors".
    meet.execute(u"UPDATE Team SET Team_div = ? WHERE Team_no = ?"_s, {2, hawks});
    divisionList.redimPreserve(2);
    divisionList.set(2, 0, u"JR"_s);
    divisionList.set(2, 1, u"2"_s);
    divisionList.set(2, 2, u"Juniors"_s);
    // Ticking this box also clears ByTeam, which was still set from the step before.
    ath.setChecked(chk::ByDivision, true);
    EXPECT_EQ(runAthletes(), AthleteReportOutcome::Printed);
    EXPECT_EQ(roster(u"team_name"_s).first(), u"Baker, Sam|All Divisions - Owls"_s);
    EXPECT_EQ(roster(u"team_name"_s).last(), u"Evans, Bo|Juniors - Hawks Track Club East"_s);
}

// Covers relay rows with awkward data: a team number that doesn't exist, a missing relay letter,
// names too long for the column and a distance with decimals. The second half runs the same relays
// under masters rules.
TEST_F(RosterReportsTest, RelayRowsCarryLettersLegsSexAndKeysAfterTheAthletes)
{
    smallMeet();
    services.values.suppress_Arelay = true;
    const qint64 mile = event({{"Event_no", 20}, {"Ind_rel", "R"}, {"Event_dist", 1609.34}, {"Relay_size", 4},
                               {"Event_gender", "F"}, {"Event_sex", "F"}, {"Low_age", 1000}});
    // No team has the number 999. The relay is still listed, as "Unknown Team", until a region
    // filter demands a team that has that region.
    const qint64 gone = relay(mile, 999, u"C"_s);
    // The relay's own sex M contradicts the event's F on purpose, so the expected sex shows which
    // of the two was used: W in the first run, M160 under masters rules.
    const qint64 owlsMile = relay(mile, owls, u"B"_s, {{"Rel_sex", "M"}, {"Rel_age", 160}});
    meet.execute(u"UPDATE Relay SET Team_ltr = NULL WHERE Relay_no = ?"_s, {owlsMile});
    leg(mile, gone, adams, 3);
    // Both names are 20 characters long. With "#101 " and ", " the last name already takes 27 of
    // the column's 31 characters, so the text ends after "Chri".
    meet.execute(u"UPDATE Athlete SET Last_name = ?, First_name = ? WHERE Ath_no = ?"_s,
                 {u"Abercrombie-Montgome"_s, u"Christopher-Jonathan"_s, adams});
    // Value 3 lists athletes and relays together. Value 2, used further down, lists relays alone.
    ath.relays = 3;
    ath.setChecked(chk::CompetitorNumber, true);
    ASSERT_EQ(runAthletes(), AthleteReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    const auto relays = reportDb.select(u"SELECT * FROM athroster WHERE ind_rel = 'R' ORDER BY sort_field"_s);
    // Stops the test if a relay is missing, since the lines below index the rows directly.
    ASSERT_EQ(relays.size(), 3u);
    EXPECT_EQ(relays[0].text(u"athrel_name"_s), u"Hawks Track Club"_s); // "A" without its letter
    EXPECT_EQ(relays[0].text(u"rname_1"_s), u"#101 Abercrombie-Montgome, Christopher-Jonathan"_s.left(31));
    EXPECT_EQ(relays[0].text(u"rname_2"_s), u"#103 Clark, Ian"_s);
    EXPECT_TRUE(relays[0].text(u"event_name"_s).startsWith(u"#12 "_s)) << relays[0].text(u"event_name"_s).toStdString();
    EXPECT_EQ(relays[1].text(u"athrel_name"_s), u"Owls - ' '"_s);
    EXPECT_EQ(relays[1].text(u"ath_sex"_s), u"W"_s); // not a masters meet: the event's sex
    EXPECT_EQ(relays[2].text(u"athrel_name"_s), u"Unknown Team - 'C'"_s);
    // A mile keeps the key whole; an age of four digits still fits the field.
    EXPECT_LE(relays[1].text(u"sort_field"_s).size(), 91);
    // The distance loses its decimals and is padded to five digits, so 1609.34 becomes 01609 and
    // sorts after 00400.
    EXPECT_TRUE(relays[1].text(u"sort_field"_s).contains(u"01609"_s));
    // The key joins the sex, both ages as three digits, the letter and the distance as five
    // digits: M, 013, 014, A, 00400.
    EXPECT_EQ(reports::RosterEventKey(u"M"_s, 13, 14, u"A"_s, 400), u"M013014A00400"_s);
    // Every athlete row sorts before every relay row.
    EXPECT_EQ(roster(u"ind_rel"_s).mid(0, 4).join(u','), u"Abercrombie-Montgome, Christopher-Jonathan|I,Baker, Sam|I,Clark, Ian|I,Evans, Bo|I"_s);

    // Masters: the relay's own sex and age group; the region filter drops the unknown team.
    services.values.Meet_class = 6;
    ath.relays = 2;
    regionList.redim(1, 1, 0, 2);
    regionList.set(1, 0, u"R2"_s);
    regionList.set(1, 1, u"2"_s);
    regionList.set(1, 2, u"North"_s);
    regionText = u"R2  North"_s;
    ASSERT_EQ(runAthletes(), AthleteReportOutcome::Printed);
    EXPECT_EQ(roster(u"ath_sex"_s), QStringList{u"Owls - ' '|M160"_s});
    // Relays of no matching event: no data.
    ath.sex = 2;
    // The one relay left has sex M itself, but it swims no part in a men's selection because its
    // event is F: the sex filter goes by the event, even with masters rules on.
    EXPECT_EQ(runAthletes(), AthleteReportOutcome::NoData);
}

// The ages here carry the sex letter in front, as in "M16". Evans drops out for having no entry,
// Baker because his one entry is scratched, and Clark stays on the strength of his relay leg.
TEST_F(RosterReportsTest, FourColumnRosterCountsStrictlyAndWritesMastersAges)
{
    smallMeet();
    services.values.Meet_class = 6;
    services.values.Enter_ages = true;
    ath.report = 2;
    ath.setChecked(chk::FourColumnNoEntries, false);
    ath.setChecked(chk::Scratches, true); // not for this roster: scratches never count here
    ASSERT_EQ(runAthletes(), AthleteReportOutcome::Printed);
    EXPECT_EQ(roster(u"age_year"_s), QStringList({u"Adams, Tom|M16"_s, u"Clark, Ian|M9"_s}));
    EXPECT_EQ(athleteBuilder.templateName(), u"zorvroster4col"_s);
}

TEST_F(RosterReportsTest, FourColumnRosterFillsFourColumnsAPage)
{
    // Four teams of forty: enough to reach the fourth column of the first page.
    meet.execute(u"DELETE FROM Team"_s);
    // Makes 160 runners numbered 000 to 159 across four clubs. The three-digit padding keeps name
    // order equal to number order.
    for (int t = 0; t < 4; ++t) {
        const qint64 club = team(u"Club %1"_s.arg(t + 1), u"CL%1"_s.arg(t + 1));
        for (int a = 0; a < 40; ++a)
            athlete(u"Runner%1"_s.arg(t * 40 + a, 3, 10, QChar(u'0')), u"Al"_s, club, {{"Ath_age", 15}});
    }
    ath.report = 2;
    ASSERT_EQ(runAthletes(), AthleteReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    const QString first = test::pdfText(pdf(u"roster"_s), 1);
    qsizetype across = 0;
    // Finds the largest number of runners on one line of page 1. That number equals the columns in
    // use, since each column puts one runner on a line.
    for (const QString& line : first.split(u'\n'))
        across = std::max(across, line.count(u"Runner"_s));
    EXPECT_EQ(across, 4) << first.toStdString();
    // Down the first column, then the next: the first line holds the first runner of each column.
    const QString top = first.split(u'\n').filter(u"Runner"_s).value(0);
    // Runner 138 beside runner 000 shows that columns are filled downwards: the first three take
    // 000 to 137. Filling across would put 001 there instead.
    EXPECT_TRUE(top.contains(u"Al Runner000"_s) && top.contains(u"Al Runner138"_s)) << top.toStdString();
    EXPECT_TRUE(first.contains(u"Club 1"_s) && first.contains(u"Club 2"_s)) << first.toStdString();
}

// Runs each athlete template through to the PDF. A field that a template fails to print is noticed
// here, while the tests on table rows would still pass.
TEST_F(RosterReportsTest, EveryAthleteTemplatePrintsItsRowsInKeyOrder)
{
    smallMeet();
    struct Case {
        int report, layout, relays;
        std::vector<int> checks;
    } cases[] = {{1, 1, 3, {}}, {1, 2, 3, {}}, {1, 3, 3, {}}, {1, 1, 3, {chk::ByTeam, chk::Coaches, chk::TeamAddress}},
                 {1, 2, 3, {chk::ByTeam}}, {1, 3, 3, {chk::ByTeam}}, {2, 1, 1, {}}, {3, 1, 1, {chk::AddressByTeam}},
                 {3, 1, 1, {}}};
    meet.execute(u"UPDATE Athlete SET Home_addr1 = ?, Home_city = ?, Home_daytele = ? WHERE Ath_no = ?"_s,
                 {u"12 Elm Street"_s, u"Salem"_s, u"555-0101"_s, adams});
    meet.execute(u"UPDATE Team SET Team_addr1 = ?, Team_city = ? WHERE Team_no = ?"_s, {u"1 Track Road"_s, u"Salem"_s, hawks});
    for (const Case& c : cases) {
        ath = reports::AthleteReportOptions();
        ath.report = c.report;
        ath.layout = c.layout;
        ath.relays = c.relays;
        for (int box : c.checks)
            ath.setChecked(box, true);
        // The name is worked out before the run so that a failure inside it is already traced to
        // its template.
        const QString name = reports::ChooseAthleteTemplate(ath, u"Team"_s, labels).templateName;
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(runAthletes(), AthleteReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
        const QString text = test::pdfText(pdf(u"roster"_s));
        EXPECT_TRUE(text.contains(athleteBuilder.reportTitle())) << text.toStdString();
        EXPECT_LT(text.indexOf(u"Adams"_s), text.indexOf(u"Clark"_s)) << text.toStdString();
        EXPECT_GE(text.indexOf(u"Hawks"_s), 0);
        if (c.relays == 3) {
            EXPECT_TRUE(text.contains(u"Clark, Ian"_s) && text.contains(u"#12"_s)) << text.toStdString();
        }
        if (c.report == 3) {
            EXPECT_TRUE(text.contains(u"12 Elm Street"_s) && text.contains(u"555-0101"_s)) << text.toStdString();
        }
        // Just one case ticks three boxes, the one with coaches and team address, so the size
        // picks it out.
        if (c.checks.size() == 3) {
            EXPECT_TRUE(text.contains(u"Pat Hale"_s) && text.contains(u"1 Track Road"_s)) << text.toStdString();
        }
    }
}

// The headings of the two-column rosters print whole in the preset languages too: a cut heading
// ends in an ellipsis.
TEST_F(RosterReportsTest, TwoColumnRosterHeadingsPrintWholeInEveryPresetLanguage)
{
    smallMeet();
    services.values.Enter_ages = true; // the age column holds the ages, headed in each language
    const struct {
        const char* language;
        QStringList headings; // l_Name, l_Age, l_Sex, l_Team
    } languages[] = {
        {"English", {u"Name"_s, u"Age"_s, u"Sex"_s, u"Team"_s}},
        {"Spanish", {u"Nombre"_s, u"Ed."_s, u"Sexo"_s, u"Equipo"_s}},
        {"French", {u"Nom"_s, u"Âge"_s, u"Sexe"_s, u"Équipe"_s}},
    };
    for (const auto& l : languages) {
        // Has no WHERE, so each row of the language table gets the headings. The templates must
        // take their texts from this table and not from fixed labels.
        reportDb.execute(u"UPDATE language SET l_Name = ?, l_Age = ?, l_Sex = ?, l_Team = ?"_s,
                         {l.headings.at(0), l.headings.at(1), l.headings.at(2), l.headings.at(3)});
        for (const bool byTeam : {false, true}) {
            ath = reports::AthleteReportOptions();
            ath.report = 1;
            ath.layout = 2;
            ath.relays = 3;
            ath.setChecked(chk::ByTeam, byTeam);
            const QString name = reports::ChooseAthleteTemplate(ath, u"Team"_s, labels).templateName;
            SCOPED_TRACE(std::string(l.language) + ' ' + name.toStdString());
            ASSERT_EQ(runAthletes(), AthleteReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
            // Takes the fifth text line of page 1, where both templates have their headings.
            // Adding or removing a line above the headings in a template moves this index.
            const QString heading = test::pdfText(pdf(u"roster"_s), 1).section(u'\n', 4, 4);
            // Both columns' headings; the team roster counts entries where the other names the team.
            QStringList expected;
            // The page has two columns, so the headings come twice: "Name Age Sex Team Name Age
            // Sex Team", or "Ent/Legs" in place of "Team" when grouped.
            for (int column = 0; column < 2; ++column)
                expected << l.headings.mid(0, 3) << (byTeam ? u"Ent/Legs"_s : l.headings.at(3));
            // simplified() reduces runs of spaces to one, so column widths don't matter. Comparing
            // the whole line makes a shortened heading fail.
            EXPECT_EQ(heading.simplified(), expected.join(u' ')) << test::pdfText(pdf(u"roster"_s), 1).toStdString();
        }
    }
}

// ---------------------------------------------------------------- team reports

TEST_F(RosterReportsTest, TheFeeSummaryChargesEntriesRelaysAndSurchargesExactly)
{
    // Three athletes take part, two charged entries at 5.00, one relay at 10.00; an event without
    // a fee charges nothing.
    smallMeet();
    meet.execute(u"UPDATE Entry SET Scr_stat = ? WHERE Ath_no = ?"_s, {false, baker});
    // Moving Baker to the Hawks leaves the Owls without athletes or relays, so they must produce
    // no row, not even one with the team surcharge.
    meet.execute(u"UPDATE Athlete SET Team_no = ? WHERE Ath_no = ?"_s, {hawks, baker});
    const qint64 noFee = event({{"Event_no", 30}});
    meet.execute(u"UPDATE Event SET Entry_fee = NULL WHERE Event_ptr = ?"_s, {noFee});
    // A scratched entry doesn't make Evans a participant while includeScratches is off, so he owes
    // no athlete surcharge.
    entry(noFee, evans, {{"Scr_stat", true}});
    teamOptions.report = 4;
    teamOptions.includeScratches = false;
    // The typed texts are the charge per athlete taking part, then the charge per team.
    surcharges = {u"12.50"_s, u"25.00"_s};
    meet.execute(u"DELETE FROM Entry WHERE Ath_no = ? AND Event_ptr = ?"_s, {adams, jump});
    ASSERT_EQ(runTeams(), TeamReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    const auto rows = teamRows();
    ASSERT_EQ(rows.size(), 1u); // the Owls take no part and owe nothing
    EXPECT_EQ(rows[0].toLong(u"male_cnt"_s), 2);   // Adams, Clark (a relay leg)
    EXPECT_EQ(rows[0].toLong(u"female_cnt"_s), 1); // Baker
    EXPECT_EQ(rows[0].toLong(u"entries_cnt"_s), 2);
    EXPECT_EQ(rows[0].toLong(u"relays_cnt"_s), 1);
    // Three athletes at 12.50 make 37.50, and the team's 25.00 brings it to 62.50, stored as
    // 625000.
    EXPECT_EQ(rows[0].toLong(u"surcharge_amt"_s), 625000);
    // Two entries at 5.00 plus one relay at 10.00 make 20.00, stored as 200000. The total below is
    // the sum of this and the surcharge.
    EXPECT_EQ(rows[0].toLong(u"entry_amt"_s), 200000);
    EXPECT_EQ(rows[0].toLong(u"total_amt"_s), 825000);
    EXPECT_EQ(teamBuilder.reportTitle(), u"Team Entry Fee - Women / Men"_s);
    // Both surcharges were stored in the meet before anything else.
    EXPECT_EQ(services.values.swimmer_surcharge, 125000);
    EXPECT_EQ(services.values.team_surcharge, 250000);
    const QString text = test::pdfText(pdf(u"teams"_s));
    for (const char* expected : {"Team Entry Fee", "Hawks Track Club", "20.00", "62.50", "82.50"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << '\n' << text.toStdString();
    // Women only: the men's relay is neither counted nor charged.
    teamOptions.gender = 1;
    ASSERT_EQ(runTeams(), TeamReportOutcome::Printed);
    ASSERT_EQ(teamRows().size(), 1u);
    EXPECT_EQ(teamRows()[0].toLong(u"relays_cnt"_s), 0);
    // What remains for women is Baker's one entry at 5.00. The stored fee shows that the relay's
    // 10.00 is gone from the amount as well as from the count.
    EXPECT_EQ(teamRows()[0].toLong(u"entry_amt"_s), 50000);
}

// The cases run in order against one meet, so the stored amount carries over. The case that stores
// something comes last, which lets every earlier one expect zero.
TEST_F(RosterReportsTest, SurchargesAreStoredOnlyWhenChangedAndAllowedAndBeforeTheTemplateCheck)
{
    smallMeet();
    struct Case {
        // "0.00" equals what is stored and writes nothing. "2,50" is not stored because maySetUp
        // is false, yet the report still prints. "500.01" exceeds the limit and "1.234" has too
        // many decimals, and both stop the run.
        const char* typed;
        bool maySetUp;
        TeamReportOutcome outcome;
        qint64 stored;
        const char* message;
    } cases[] = {
        {"0.00", true, TeamReportOutcome::Printed, 0, nullptr},
        {"2,50", false, TeamReportOutcome::Printed, 0, nullptr},
        {"500.01", true, TeamReportOutcome::Refused, 0, "Surcharge must be between 0 and 500.00 !"},
        {"1.234", true, TeamReportOutcome::Refused, 0, "Entry Fee value is unlcear !"},
        {"7.5", true, TeamReportOutcome::Printed, 75000, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        prompt().clear();
        reloads = 0;
        surcharges = {QString::fromLatin1(c.typed), u"0.00"_s};
        maySetUp = c.maySetUp;
        EXPECT_EQ(runTeams(), c.outcome);
        EXPECT_EQ(meet.selectFirst(u"SELECT swimmer_surcharge FROM Meet"_s)->toLong(u"swimmer_surcharge"_s), c.stored);
        // The reload has to happen exactly once after a store and not at all otherwise, so the
        // counter also shows that no needless write was made.
        EXPECT_EQ(reloads, c.stored ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(prompt().texts(), QStringList{QString::fromLatin1(c.message)});
        }
    }
    // Missing template: the changed surcharge is stored all the same.
    QFile::copy(reports::reportTemplatePath(u"zorvteamentryfee"_s), QString());
    surcharges = {u"9.00"_s, u"0.00"_s};
    // No template exists for report 5, so the run ends early. The surcharge is stored before that
    // point, and maySetUp is still true from the last case.
    teamOptions.report = 5;
    EXPECT_EQ(runTeams(), TeamReportOutcome::TemplateMissing);
    EXPECT_EQ(meet.selectFirst(u"SELECT swimmer_surcharge FROM Meet"_s)->toLong(u"swimmer_surcharge"_s), 90000);
}

TEST_F(RosterReportsTest, TeamCountsSeparateAthletesEnteredCompetedRelaysAndEntries)
{
    smallMeet();
    // A team with an athlete but no entry gets a row of zeros beside its athlete count, while a
    // team without athletes gets none.
    const qint64 empty = team(u"Zebras"_s, u"ZEB"_s);
    athlete(u"Young"_s, u"Al"_s, empty);
    team(u"Nobody"_s, u"NOB"_s);
    // Gives the Owls a scratched relay, so that the effect of includeScratches can be seen on the
    // relay count alone.
    relay(relayEvent, owls, u"A"_s, {{"Scr_stat", true}, {"Pre_stat", "D"}});
    teamOptions.layout = 3;
    teamOptions.includeScratches = false;
    ASSERT_EQ(runTeams(), TeamReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    // The order is female, male, total, relays, entries, competed. In this layout male_cnt carries
    // the team's athletes of both sexes and total_cnt those entered: Baker is a woman, yet the
    // Owls read 0,1. For the Hawks, 3 athletes and 2 entered come from Adams's entries and Clark's
    // leg.
    QStringList counts;
    for (const db::Row& r : teamRows())
        counts << r.text(u"team_abbr"_s) + u' '
                      + QStringList{r.text(u"female_cnt"_s), r.text(u"male_cnt"_s), r.text(u"total_cnt"_s),
                                    r.text(u"relays_cnt"_s), r.text(u"entries_cnt"_s), r.text(u"competed_cnt"_s)}
                            .join(u',');
    // Hawks: 3 athletes, Adams and Clark entered, 1 relay, 2 entries, Adams competed. Owls: Baker
    // scratched; the scratched relay is not counted. Zebras: one athlete, nothing else. Nobody: no row.
    EXPECT_EQ(counts, QStringList({u"HAWK 0,3,2,1,2,1"_s, u"OWL 0,1,0,0,0,0"_s, u"ZEB 0,1,0,0,0,0"_s}));
    const QString text = test::pdfText(pdf(u"teams"_s));
    EXPECT_TRUE(text.contains(u"Team List - Women / Men"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Competed"_s)) << text.toStdString();
    // The relay-count rule: with scratches included the relay counts.
    teamOptions.includeScratches = true;
    ASSERT_EQ(runTeams(), TeamReportOutcome::Printed);
    EXPECT_EQ(teamRows()[1].toLong(u"relays_cnt"_s), 1);
    // Including scratches brings the relay into the count but doesn't turn Baker's scratched
    // entry, which has no time, into a result.
    EXPECT_EQ(teamRows()[1].toLong(u"competed_cnt"_s), 0);
}

// Sort 1 goes by name, 2 by abbreviation and 3 by the number of athletes, largest first. The
// postal-code case is the one that reverses the order, as 09000 comes before 10001.
TEST_F(RosterReportsTest, TeamKeysOrderBySizeAbbreviationPostalCodeOrName)
{
    smallMeet();
    struct Case {
        int report, sort;
        bool postal;
        QStringList order;
    } cases[] = {
        {1, 1, false, {u"HAWK"_s, u"OWL"_s}},
        {1, 3, false, {u"HAWK"_s, u"OWL"_s}}, // three athletes before one, though nothing is counted
        {3, 1, true, {u"OWL"_s, u"HAWK"_s}},
        {2, 2, false, {u"HAWK"_s, u"OWL"_s}},
    };
    for (const Case& c : cases) {
        teamOptions = reports::TeamReportOptions();
        teamOptions.report = c.report;
        teamOptions.sort = c.sort;
        teamOptions.byPostalCode = c.postal;
        ASSERT_EQ(runTeams(), TeamReportOutcome::Printed);
        QStringList order;
        for (const db::Row& r : teamRows())
            order << r.text(u"team_abbr"_s);
        EXPECT_EQ(order, c.order) << c.report << c.sort;
    }
    // The rows are still those of the last case, sorted by abbreviation. The key is padded to five
    // characters, so "HAWK" gets one blank.
    EXPECT_EQ(teamRows()[0].text(u"sort_field"_s), u"HAWK "_s);
}

// The number of coaches arrives as typed text. The ends just outside 1 to 10 and an empty box are
// refused before printing, and the accepted values then show how many names are listed.
TEST_F(RosterReportsTest, CoachesAreCheckedOnEveryWayAndListedUpToTheNumberAsked)
{
    smallMeet();
    meet.execute(u"UPDATE Team SET Team_c3 = ?, Team_c10 = ? WHERE Team_no = ?"_s, {u"Coach Three"_s, u"Coach Ten"_s, hawks});
    teamOptions.report = 2;
    for (const char* refused : {"0", "11", ""}) {
        teamOptions.coaches = QString::fromLatin1(refused);
        prompt().clear();
        EXPECT_EQ(runTeams(), TeamReportOutcome::Refused);
        EXPECT_EQ(prompt().texts(), QStringList{u"Please enter a number from 1 to 10 for number of coaches"_s});
    }
    // The fraction in "2.5" adds no third coach. The names are expected with a trailing blank
    // because that is how the builder writes them.
    struct Case {
        const char* coaches;
        QStringList hawks; // coach_1 .. coach_3, coach_10
    } cases[] = {
        {"1", {u"Pat Hale "_s, QString(), QString(), QString()}},
        {"2.5", {u"Pat Hale "_s, u"Kim Ross "_s, QString(), QString()}},
        {"10", {u"Pat Hale "_s, u"Kim Ross "_s, u"Coach Three "_s, u"Coach Ten "_s}},
    };
    for (const Case& c : cases) {
        teamOptions.coaches = QString::fromLatin1(c.coaches);
        ASSERT_EQ(runTeams(), TeamReportOutcome::Printed);
        const db::Row hawk = teamRows()[0];
        // A coach beyond the number asked for may come back as blanks, so a field with nothing
        // else in it is treated as empty. The first coach is compared exactly as stored.
        EXPECT_EQ(QStringList({hawk.text(u"coach_1"_s), hawk.text(u"coach_2"_s).trimmed().isEmpty() ? QString() : hawk.text(u"coach_2"_s),
                               hawk.text(u"coach_3"_s).trimmed().isEmpty() ? QString() : hawk.text(u"coach_3"_s),
                               hawk.text(u"coach_10"_s).trimmed().isEmpty() ? QString() : hawk.text(u"coach_10"_s)}),
                  c.hawks)
            << c.coaches;
    }
    EXPECT_EQ(teamBuilder.reportTitle(), u"Team Contacts List"_s);
    const QString text = test::pdfText(pdf(u"teams"_s));
    EXPECT_TRUE(text.contains(u"Coach Ten"_s) && text.contains(u"Lee Wu"_s)) << text.toStdString();
}

// Each case names a text that its template alone has to show, such as a column heading or a
// contact field, so a mix-up between templates is noticed.
TEST_F(RosterReportsTest, EveryTeamTemplatePrintsTheTeamsInKeyOrder)
{
    smallMeet();
    meet.execute(u"UPDATE Team SET Team_addr1 = ?, Team_city = ?, Team_daytele = ? WHERE Team_no = ?"_s,
                 {u"1 Track Road"_s, u"Salem"_s, u"555-0199"_s, hawks});
    struct Case {
        int report, layout;
        const char* expected;
    } cases[] = {{1, 1, "Pat Hale"}, {1, 2, "HAWK"}, {1, 3, "Entered"}, {2, 1, "Kim Ross"}, {3, 1, "1 Track Road"}, {4, 1, "Surcharge"}};
    for (const Case& c : cases) {
        teamOptions = reports::TeamReportOptions();
        teamOptions.report = c.report;
        teamOptions.layout = c.layout;
        // Phone numbers are printed on request, and the address report checks for one below.
        teamOptions.phones = true;
        ASSERT_EQ(runTeams(), TeamReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
        // The name is known to the builder after the run, so the trace can't be set any earlier.
        SCOPED_TRACE(teamBuilder.templateName().toStdString());
        const QString text = test::pdfText(pdf(u"teams"_s));
        EXPECT_TRUE(text.contains(teamBuilder.reportTitle())) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.expected))) << text.toStdString();
        EXPECT_LT(text.indexOf(u"Hawks Track Club"_s), text.indexOf(u"Owls"_s)) << text.toStdString();
        if (c.report == 3) {
            EXPECT_TRUE(text.contains(u"555-0199"_s)) << text.toStdString();
        }
    }
    // No team of the chosen division: told, nothing printed.
    divisionsEnabled = true;
    divisionList.redimPreserve(2);
    divisionList.set(2, 0, u"JR"_s);
    divisionList.set(2, 1, u"2"_s);
    divisionList.set(2, 2, u"Juniors"_s);
    // Neither team has been given a division, so choosing number 2 leaves none. The builder
    // answers with its own outcome and message, different from the athlete roster's no-data case.
    divisionText = u"JR  Juniors"_s;
    prompt().clear();
    EXPECT_EQ(runTeams(), TeamReportOutcome::NoTeams);
    EXPECT_EQ(prompt().texts(), QStringList{u"There are no teams that match the filter criteria !"_s});
}

} // namespace
