/*
 * Runs the entries report on small meets made up by the tests and checks what it leaves behind:
 * the rows and the parameters row in the report database, the PDF text, the messages to the user
 * and the outcome returned. Tests of a run share one pattern: add teams, athletes, events and
 * entries, set options and settings, call run(), then read the rows back. Others call the template
 * choice, the surcharge check and the sort keys directly, without a database. Options, settings
 * and rows outlive a run, so a test with several cases resets what its cases change.
 */
#include "EntriesReportFixture.h"

#include "support/PdfText.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace velmora;
using reports::EntriesReportOutcome;
namespace chk = reports::EntriesCheck;
namespace grp = reports::EntriesGroup;

namespace {

class EntriesReportTest : public test::EntriesReportFixture {
protected:
    // Two teams, four athletes, the 100 m and the long jump, and a relay of the Hawks.
    void smallMeet()
    {
        // With this set, lists print "Adams, Tom". The cards of two or three athletes a page print
        // "Tom Adams" all the same.
        services.values.Lastname_first = true;
        hawks = team(u"Hawks Track Club"_s, u"HAWK"_s);
        owls = team(u"Owls"_s, u"OWL"_s);
        dash = event({{"Event_no", 3}});
        jump = event({{"Event_no", 7}, {"Event_stroke", "M"}, {"Event_dist", 0}, {"Trk_Field", "F"}});
        relayEvent = event({{"Event_no", 12}, {"Ind_rel", "R"}, {"Event_stroke", "A"}, {"Event_dist", 400},
                            {"Relay_size", 4}});
        adams = athlete(u"Adams"_s, u"Tom"_s, hawks, {{"Comp_no", 101}});
        baker = athlete(u"Baker"_s, u"Sam"_s, owls, {{"Comp_no", 102}});
        clark = athlete(u"Clark"_s, u"Ian"_s, hawks, {{"Comp_no", 103}});
        // Davis gets no entry and no relay leg, so a row appears for this athlete when athletes
        // without entries are included.
        davis = athlete(u"Davis"_s, u"Al"_s, owls, {{"Comp_no", 104}});
        // The two seed times are equal, so the entry is not marked as converted; a difference
        // would put a C in the notes.
        entry(dash, adams, {{"ConvSeed_time", 11.2}, {"ActualSeed_time", 11.2}});
        entry(dash, baker, {{"ConvSeed_time", 11.0}, {"ActualSeed_time", 11.0}});
        entry(jump, clark, {{"ConvSeed_time", 6.5}, {"ActualSeed_time", 6.5}});
        entry(jump, adams, {{"ConvSeed_time", 6.1}, {"ActualSeed_time", 6.1}});
        const qint64 a = relay(relayEvent, hawks, u"A"_s, {{"ConvSeed_time", 44.5}, {"ActualSeed_time", 44.5}});
        // The legs take the default round F, the single round of this event. Legs stored for
        // another round would not be read.
        leg(relayEvent, a, adams, 1);
        leg(relayEvent, a, clark, 2);
    }
    QStringList names()
    {
        QStringList out;
        // A relay's name can end in a blank after the letter, so the names are trimmed before they
        // are compared.
        for (const db::Row& row : rows())
            out << row.text(u"athrel_name"_s).trimmed();
        return out;
    }
    qint64 hawks = 0, owls = 0, dash = 0, jump = 0, relayEvent = 0;
    qint64 adams = 0, baker = 0, clark = 0, davis = 0;
};

TEST(EntriesTemplate, EachLayoutHasItsTemplateAndTitle)
{
    reports::MainLanguageLabels labels;
    // The first fields are the choices made, templateName and title the expected answer. The last
    // two say what the option groups must hold afterwards, since choosing a template can change
    // them.
    const struct {
        int byAthlete, description, startTimes, format;
        const char* perPage;
        bool oneColumn;
        const char* templateName;
        const char* title;
        int eventDescriptionAfter, relaysAfter;
    } cases[] = {
        {0, 0, 2, 0, "", false, "zorvteamentryfull", "Team Entries", 0, 2},
        {0, 0, 0, 0, "", false, "zorvteamentryfullstarttimes", "Team Entries", 0, 2},
        {0, 0, 2, 0, "", true, "zorvteamentryfullstarttimes", "Team Entries", 0, 2},
        // A declaration form always lists descriptions, with start times.
        {0, 2, 2, 1, "", false, "zorvteamentryfullstarttimes", "Team Declaration Form", 0, 2},
        {0, 1, 0, 0, "", false, "zorvteamentryspread", "Team Entries", 1, 2},
        {0, 2, 0, 0, "2", false, "zorvteamentryspread", "Team Entries", 2, 2},
        {1, 0, 2, 0, "", false, "zorventryfull", "Entries", 0, 2},
        {1, 0, 1, 1, "", false, "zorventryfullstarttimes", "Entries", 0, 2},
        {1, 2, 1, 0, "1", false, "zorventryspread", "Entries", 2, 2},
        // Two or three a page: the athletes alone, for entry lists and declaration forms alike.
        {1, 1, 2, 0, "2", false, "zorventrybyathlete2x8", " ", 1, 0},
        {1, 0, 2, 1, "3", false, "zorventrybyathlete3x5", " ", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateName);
        // Fresh options for each case, because ChooseEntriesTemplate writes into the ones it is
        // given.
        reports::EntriesReportOptions o;
        o.choose(grp::TeamOrAthlete, c.byAthlete);
        o.choose(grp::EventDescription, c.description);
        o.choose(grp::StartTimes, c.startTimes);
        o.choose(grp::FormatType, c.format);
        // Athletes and relays are asked for in each case, so a 0 afterwards shows that the layout
        // dropped the relays.
        o.choose(grp::AthletesRelays, 2);
        // One column leads to the start-times template even where the start-times group holds 2,
        // which by itself gives the plain one.
        o.setChecked(chk::OneColumn, c.oneColumn);
        o.athletesPerPage = QString::fromLatin1(c.perPage);
        const reports::EntriesTemplateChoice choice = reports::ChooseEntriesTemplate(o, u"Team"_s, labels);
        EXPECT_EQ(choice.templateName, QString::fromLatin1(c.templateName));
        EXPECT_EQ(choice.title, QString::fromLatin1(c.title));
        // A declaration form turns description 2 into 0, whereas a list by team with 2 a page
        // keeps it at 2.
        EXPECT_EQ(o.chosen(grp::EventDescription), c.eventDescriptionAfter);
        EXPECT_EQ(o.chosen(grp::AthletesRelays), c.relaysAfter);
    }
}

TEST_F(EntriesReportTest, AnEntryListByTeamPrintsEachTeamWithItsAthletesAndRelays)
{
    smallMeet();
    // Brings in Davis, who has no entries and would otherwise be missing from the Owls.
    check(chk::IncludeNoEntries, true);
    choose(grp::AthletesRelays, 2);
    ASSERT_EQ(run(pdf(u"byteam"_s)), EntriesReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    // No start times are chosen here: the default, Date Only, is enough to lead to the start-times
    // template.
    EXPECT_EQ(builder.templateName(), u"zorvteamentryfullstarttimes"_s);
    EXPECT_EQ(builder.reportTitle(), u"Team Entries - All Events"_s);
    EXPECT_EQ(names(), (QStringList{u"Adams, Tom"_s, u"Clark, Ian"_s, u"Hawks Track Club - 'A'"_s, u"Baker, Sam"_s,
                                    u"Davis, Al"_s}));
    // The caption is set and then cleared, and each time the form lets its events run so that the
    // change can be seen.
    EXPECT_EQ(form.calls, (QStringList{u"caption:Creating Report...Please wait..."_s, u"events"_s, u"caption:"_s,
                                       u"events"_s}));
    const QString text = test::pdfText(pdf(u"byteam"_s));
    EXPECT_TRUE(text.contains(u"Team Entries - All Events"_s)) << text.toStdString();
    for (const char* expected : {"Hawks Track Club", "Owls", "#3 Men 100 Meter Dash", "#7 Men Long Jump", "11.20", "6.10m"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
    // Positions in the PDF text must follow the sort key: a team's athletes by name, then its
    // relays, then the next team.
    EXPECT_LT(text.indexOf(u"Adams, Tom"_s), text.indexOf(u"Clark, Ian"_s));
    EXPECT_LT(text.indexOf(u"Clark, Ian"_s), text.indexOf(u"Hawks Track Club - 'A'"_s));
    EXPECT_LT(text.indexOf(u"Hawks Track Club - 'A'"_s), text.indexOf(u"Baker, Sam"_s));
}

TEST_F(EntriesReportTest, TheTeamEntryFeeTotalIsPrintedUnderEachTeam)
{
    smallMeet();
    // Fees are stored in ten-thousandths, so 50000 is 5.00 and 75000 is 7.50.
    meet.execute(u"UPDATE Event SET Entry_fee = ? WHERE Event_ptr = ?"_s, {50000, dash});
    meet.execute(u"UPDATE Event SET Entry_fee = ? WHERE Event_ptr = ?"_s, {75000, relayEvent});
    surcharges = {u"1.00"_s, u"10.00"_s};
    check(chk::TeamEntryFee, true);
    check(chk::IncludeNoEntries, true);
    choose(grp::AthletesRelays, 2);
    ASSERT_EQ(run(pdf(u"fees"_s)), EntriesReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    // Hawks: Adams 5.00 + 1.00, Clark 1.00, the relay 7.50, the team 10.00; Owls: Baker 5.00 + 1.00,
    // Davis 1.00, the team 10.00.
    const auto total = [this](qint64 athNo) {
        // An athlete's row carries the total of the whole team, so one athlete from each team is
        // enough to check both totals.
        return reportDb.selectFirst(u"SELECT team_entryfee FROM entries WHERE ath_no = ?"_s, {athNo})->toLong(u"team_entryfee"_s);
    };
    EXPECT_EQ(total(adams), 245000);
    EXPECT_EQ(total(baker), 170000);
    // Keeps the PDF lines that hold a team total. The Hawks print before the Owls, which fixes
    // which of the two lines is whose.
    const QStringList totals = test::pdfText(pdf(u"fees"_s)).split(u'\n').filter(u"Team total"_s);
    ASSERT_EQ(totals.size(), 2) << test::pdfText(pdf(u"fees"_s)).toStdString();
    EXPECT_TRUE(totals[0].contains(u"Team total 24.50"_s)) << totals[0].toStdString();
    EXPECT_TRUE(totals[1].contains(u"Team total 17.00"_s)) << totals[1].toStdString();
}

TEST_F(EntriesReportTest, EveryTemplatePrintsItsHeadingsAndRowsInKeyOrder)
{
    smallMeet();
    // Gives the three events a date and a time to print. Grid row 1 stays chosen, so the report
    // still covers all events.
    session(1, u"Friday Morning"_s, {{dash, u"F"_s}, {jump, u"F"_s}, {relayEvent, u"F"_s}});
    const struct {
        const char* name;
        int byAthlete, description, startTimes, format, relays;
        const char* perPage;
        const char* templateName;
        // The texts in `shown` may stand anywhere on the pages, while those in `order` must follow
        // one another.
        std::vector<const char*> shown;
        std::vector<const char*> order;
    } cases[] = {
        {"byteamfull", 0, 0, 2, 0, 2, "", "zorvteamentryfull",
         {"Team Entries - All Events", "Hawks Track Club (HAWK)", "Seed Mark", "#3 Men 100 Meter Dash", "11.20", "1)"},
         {"Adams, Tom", "Clark, Ian", "Hawks Track Club - 'A'", "Owls", "Baker, Sam"}},
        {"byteamtimes", 0, 0, 0, 0, 0, "", "zorvteamentryfullstarttimes",
         {"Date", "Time", "5/15/2026", "9:30 AM", "#7 Men Long Jump"},
         {"Adams, Tom", "Clark, Ian", "Baker, Sam"}},
        {"byteamdeclaration", 0, 2, 2, 1, 0, "", "zorvteamentryfullstarttimes",
         {"Team Declaration Form - All Events", "Declare / Scratch", "Initials", "D S", "_______", "100 Meter Dash"},
         {"Adams, Tom", "Clark, Ian", "Baker, Sam"}},
        {"byteamspread", 0, 1, 2, 0, 0, "", "zorvteamentryspread", {"#3", "#7", "11.20", "6.10m"},
         {"Adams, Tom", "Clark, Ian", "Baker, Sam"}},
        {"byathletefull", 1, 0, 2, 0, 2, "", "zorventryfull", {"Entries - All Events", "Hawks Track Club", "Owls"},
         {"Adams, Tom", "Baker, Sam", "Clark, Ian", "Hawks Track Club - 'A'"}},
        {"byathletetimes", 1, 0, 0, 0, 0, "", "zorventryfullstarttimes", {"Date", "9:30 AM"},
         {"Adams, Tom", "Baker, Sam", "Clark, Ian"}},
        {"byathletespread", 1, 2, 2, 0, 0, "", "zorventryspread", {"#3", "#7"}, {"Adams, Tom", "Baker, Sam", "Clark, Ian"}},
        {"cards2", 1, 0, 0, 1, 2, "2", "zorventrybyathlete2x8", {"D S", "_______", "100 Meter Dash"},
         {"Tom Adams", "Sam Baker"}},
        {"cards3", 1, 0, 0, 0, 2, "3", "zorventrybyathlete3x5", {"9:30 AM", "Men Long Jump"},
         {"Tom Adams", "Sam Baker", "Ian Clark"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from the defaults, so nothing that the run before changed in the
        // options carries over.
        options = reports::EntriesReportOptions();
        choose(grp::TeamOrAthlete, c.byAthlete);
        choose(grp::EventDescription, c.description);
        choose(grp::StartTimes, c.startTimes);
        choose(grp::FormatType, c.format);
        choose(grp::AthletesRelays, c.relays);
        options.athletesPerPage = QString::fromLatin1(c.perPage);
        const QString file = pdf(QString::fromLatin1(c.name));
        ASSERT_EQ(run(file), EntriesReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
        EXPECT_EQ(builder.templateName(), QString::fromLatin1(c.templateName));
        // Collapsing the white space lets a heading or "9:30 AM" match however wide the gaps in
        // the PDF text are. The column check below needs those gaps and reads the raw lines
        // instead.
        const QString text = test::pdfText(file).simplified();
        EXPECT_TRUE(text.contains(u"County Championships"_s)) << text.toStdString();
        for (const char* expected : c.shown)
            EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
        // The marks stand right-aligned in one column.
        const QStringList lines = test::pdfText(file).split(u'\n');
        // Gives the column just after the mark on the first line that holds it, or -1 when no line
        // does.
        const auto markEnd = [&lines](const QString& mark) {
            for (const QString& line : lines)
                if (const qsizetype at = line.indexOf(mark); at >= 0)
                    return at + mark.size();
            return qsizetype(-1);
        };
        // The column is checked for full descriptions without a number of athletes a page; the
        // spread layouts and the cards are left out.
        if (c.description == 0 && c.perPage[0] == 0) {
            EXPECT_GT(markEnd(u"11.20"_s), 0);
            // The marks 11.20 and 6.50m stand on different lines, so equal end columns show the
            // right alignment. One character of difference is allowed.
            EXPECT_NEAR(double(markEnd(u"11.20"_s)), double(markEnd(u"6.50m"_s)), 1.0);
        }
        qsizetype at = -1;
        for (const char* name : c.order) {
            // Searching from just after the start of the last match forces the order. A missing
            // name gives -1, which is not greater than `at`, so it fails here too.
            const qsizetype next = text.indexOf(QString::fromLatin1(name), at + 1);
            EXPECT_GT(next, at) << name << "\n" << text.toStdString();
            at = next;
        }
    }
}

TEST_F(EntriesReportTest, TheParametersRowCarriesTheChoicesAndTheTeamSurcharge)
{
    smallMeet();
    // The athlete's and the team's amount. The bare "15" is read as 15.00 and reaches the
    // parameters row as 150000.
    surcharges = {u"2.00"_s, u"15"_s};
    for (int box : {chk::SeparatePages, chk::LineSpace, chk::IncludeTeamAddress, chk::TeamEntryFee})
        check(box, true);
    check(chk::CompetitorNumber, false);
    choose(grp::TimeStamp, 1);
    choose(grp::TeamOrAthlete, 1);
    // One athlete a page in a list by athlete is counted in ath_perpagecnt, unlike the
    // combinations tried at the end of the test.
    options.athletesPerPage = u"1"_s;
    choose(grp::Sex, 1);
    ASSERT_EQ(run(), EntriesReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    const db::Row p = parameters();
    // The title joins the layout's name, the events covered and the sex chosen, in that order.
    EXPECT_EQ(p.text(u"rept_title"_s), u"Entries - All Events - Men"_s);
    EXPECT_EQ(p.text(u"incl_datetime"_s), u"B"_s);
    EXPECT_EQ(p.text(u"date_stamp"_s), u"5/15/2026  Page"_s); // the date only
    for (const char* field : {"sep_pages", "linespace_betweenath", "incl_tmaddr", "incl_entryfee"})
        EXPECT_TRUE(p.toBool(QString::fromLatin1(field))) << field;
    EXPECT_FALSE(p.toBool(u"incl_compno"_s));
    EXPECT_EQ(p.toInt(u"ath_perpagecnt"_s), 1);
    EXPECT_EQ(p.toLong(u"team_surcharge"_s), 150000);
    // Two or three a page by team, or three by athlete, count no athletes a page.
    for (const auto& [byAthlete, perPage] : {std::pair{0, "2"}, {1, "3"}}) {
        choose(grp::TeamOrAthlete, byAthlete);
        options.athletesPerPage = QString::fromLatin1(perPage);
        ASSERT_EQ(run(), EntriesReportOutcome::Printed);
        EXPECT_EQ(parameters().toInt(u"ath_perpagecnt"_s), 0) << perPage;
    }
}

// The surcharge boxes with a decimal point and a decimal comma.
class EntriesSurchargeTest : public EntriesReportTest, public ::testing::WithParamInterface<bool> {};
// Bool() runs the test once with false, the decimal comma, and once with true, the decimal point.
INSTANTIATE_TEST_SUITE_P(DecimalMarks, EntriesSurchargeTest, ::testing::Bool());

TEST_P(EntriesSurchargeTest, ChangedSurchargesAreStoredOnlyForUsersOfTheSetUp)
{
    const bool point = GetParam();
    services.systemFormats.decimalPoint = point;
    // The table below is written with points. Under the comma setting "7.50" is typed as "7,50",
    // and the outcome must be the same.
    const auto typed = [point](const char* text) {
        QString t = QString::fromLatin1(text);
        return point ? t : t.replace(u'.', u',');
    };
    smallMeet();
    // What the settings hold: 5.00 and 7.50; another computer has since stored 6.00 and 8.00.
    services.values.swimmer_surcharge = 50000;
    services.values.team_surcharge = 75000;
    meet.execute(u"UPDATE Meet SET swimmer_surcharge = ?, team_surcharge = ?"_s, {60000, 80000});
    // Reads the meet itself and not the settings, so an amount changed in memory alone cannot pass
    // for a stored one.
    const auto stored = [this] {
        const auto row = meet.selectFirst(u"SELECT swimmer_surcharge, team_surcharge FROM Meet"_s);
        return std::pair{row->toLong(u"swimmer_surcharge"_s), row->toLong(u"team_surcharge"_s)};
    };
    // storedAthlete and storedTeam are what the meet must hold after the run. An adamsFee of -1
    // marks a run that is refused and has no rows to read.
    const struct {
        const char* athlete;
        const char* team;
        bool maySetUp;
        EntriesReportOutcome outcome;
        const char* message;
        qint64 storedAthlete, storedTeam;
        qint64 adamsFee; // 11.20 in the dash and 6.10 in the jump cost nothing: the surcharge alone
    } cases[] = {
        // Unchanged boxes write nothing: the other computer's values stay.
        {"5.00", "7.50", true, EntriesReportOutcome::Printed, "", 60000, 80000, 50000},
        // Only the changed box is written.
        {"12", "7.50", true, EntriesReportOutcome::Printed, "", 120000, 80000, 120000},
        {"500", "7.5", true, EntriesReportOutcome::Printed, "", 5000000, 80000, 5000000},
        {"500.01", "7.50", true, EntriesReportOutcome::Refused, "Surcharge must be between 0 and 500.00 !", 60000, 80000, -1},
        {"1.234", "7.50", true, EntriesReportOutcome::Refused, "Entry Fee value is unlcear !", 60000, 80000, -1},
        // Kept out of the set-up: the amounts serve this report alone.
        {"3.00", "9.00", false, EntriesReportOutcome::Printed, "", 60000, 80000, 30000},
    };
    // The boxes are compared with the settings, 5.00 and 7.50, and not with the 6.00 and 8.00 in
    // the meet. So "7.5" counts as unchanged and leaves the team's 80000 alone, while "12" is
    // stored as 120000. The limit itself, 500, is accepted and 500.01 is not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.athlete);
        // Both the meet and the settings go back to the start, because a case that stores a
        // surcharge also reloads the settings from the meet.
        meet.execute(u"UPDATE Meet SET swimmer_surcharge = ?, team_surcharge = ?"_s, {60000, 80000});
        services.values.swimmer_surcharge = 50000;
        services.values.team_surcharge = 75000;
        // Rows left by the case before would hide that a refused run writes none.
        reportDb.execute(u"DELETE FROM entries"_s);
        prompt().clear();
        surcharges = {typed(c.athlete), typed(c.team)};
        maySetUp = c.maySetUp;
        EXPECT_EQ(run(), c.outcome);
        EXPECT_EQ(prompt().texts(), c.message[0] ? QStringList{QString::fromLatin1(c.message)} : QStringList());
        EXPECT_EQ(stored(), std::pair(c.storedAthlete, c.storedTeam));
        if (c.adamsFee < 0) {
            EXPECT_TRUE(rowsWritten().empty());
            continue;
        }
        // The fee follows the box and not the meet: the unchanged 5.00 gives 50000 although the
        // meet holds 60000.
        const auto adamsRow = reportDb.selectFirst(u"SELECT event_entryfee FROM entries WHERE ath_no = ?"_s, {adams});
        ASSERT_TRUE(adamsRow);
        EXPECT_EQ(adamsRow->toLong(u"event_entryfee"_s), c.adamsFee);
    }
    EXPECT_EQ(reloads, 2); // once after each store
}

TEST(EntriesSurcharge, TheBoxesShowAndReadTwoDecimals)
{
    common::SystemFormats comma;
    comma.decimalPoint = false;
    // Empty braces stand for the default formats, which use a decimal point.
    EXPECT_EQ(reports::SurchargeText(125000, {}), u"12.50"_s);
    EXPECT_EQ(reports::SurchargeText(125000, comma), u"12,50"_s);
    EXPECT_EQ(reports::SurchargeText(0, {}), u"0.00"_s);
    // `shown` is the text the box must hold after the check, and an amount of -1 marks a refused
    // text, whose amount is not compared.
    const struct {
        const char* typed;
        bool point;
        reports::SurchargeCheck check;
        const char* shown;
        qint64 amount;
    } cases[] = {
        {"12", true, reports::SurchargeCheck::Ok, "12.00", 120000},
        {" 1,000.5 ", true, reports::SurchargeCheck::OutOfRange, "1000.50", -1},
        {"12,5", false, reports::SurchargeCheck::Ok, "12,50", 125000},
        {"", true, reports::SurchargeCheck::Ok, "0.00", 0},
        {"0.005", true, reports::SurchargeCheck::Unclear, "0.005", -1},
        {"500.00", true, reports::SurchargeCheck::Ok, "500.00", 5000000},
        {"500,01", false, reports::SurchargeCheck::OutOfRange, "500,01", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        common::SystemFormats formats;
        formats.decimalPoint = c.point;
        QString text = QString::fromLatin1(c.typed);
        qint64 amount = -1;
        // The text is rewritten in place. " 1,000.5 " loses its blanks and its thousands comma and
        // becomes "1000.50", although it is out of range. An empty box becomes "0.00", while
        // "0.005" stays as typed because three decimals are unclear.
        const reports::SurchargeCheck check = reports::CheckSurchargeText(text, formats, amount);
        EXPECT_EQ(check, c.check);
        EXPECT_EQ(text, QString::fromLatin1(c.shown));
        if (c.amount >= 0) {
            EXPECT_EQ(amount, c.amount);
        }
    }
}

TEST_F(EntriesReportTest, TheAthleteQuerySelectsBySexNumberAgeTeamAndDivisionOnEveryDateOrder)
{
    services.values.Lastname_first = true;
    const qint64 hawks = team(u"Hawks"_s, u"HAWK"_s, {{"Team_div", 2}});
    const qint64 owls = team(u"Owls"_s, u"OWL"_s, {{"Team_div", 1}});
    athlete(u"Young"_s, u"Amy"_s, hawks, {{"Ath_Sex", "F"}, {"Ath_age", 11}, {"Comp_no", 5}, {"Birth_date", QDate(2015, 3, 4)}});
    athlete(u"Old"_s, u"Bob"_s, owls, {{"Ath_age", 17}, {"Comp_no", 6}, {"Birth_date", QDate(2009, 12, 1)}});
    athlete(u"Nonum"_s, u"Cy"_s, hawks, {{"Ath_age", 13}, {"Birth_date", QDate(2013, 1, 31)}});
    // X is neither of the two sexes, so this athlete is missing from the lists below even with a
    // number and with both sexes chosen.
    athlete(u"Other"_s, u"Dee"_s, hawks, {{"Ath_Sex", "X"}, {"Comp_no", 8}});
    athlete(u"Lost"_s, u"Ed"_s, 99, {{"Comp_no", 9}}); // a team the meet does not have
    // None of these athletes has an entry, so without this box there would be nobody to list.
    check(chk::IncludeNoEntries, true);
    // Takes the rows as they were written and not by sort key. That is why Old of the Owls can
    // stand before Young of the Hawks in a list by team.
    const auto listed = [this] {
        QStringList out;
        for (const db::Row& row : rowsWritten())
            out << row.text(u"athrel_name"_s);
        return out;
    };
    struct Case {
        const char* name;
        std::function<void()> choose;
        QStringList expected;
    };
    // By age the order is 11, 13, 17: Young, Nonum, Old. Last entered first turns round the order
    // in which the athletes were added above. A low age of 12 drops Young, who is 11, while 0 to 0
    // sets no limit.
    const std::vector<Case> cases = {
        {"everyone with a number", [] {}, {u"Old, Bob"_s, u"Young, Amy"_s}},
        {"women", [this] { choose(grp::Sex, 0); }, {u"Young, Amy"_s}},
        {"without numbers too", [this] { check(chk::IfNoCompetitorNumber, true); },
         {u"Nonum, Cy"_s, u"Old, Bob"_s, u"Young, Amy"_s}},
        {"12 and over", [this] { check(chk::IfNoCompetitorNumber, true); options.lowAge = u"12"_s; },
         {u"Nonum, Cy"_s, u"Old, Bob"_s}},
        {"13 to 13", [this] { check(chk::IfNoCompetitorNumber, true); options.lowAge = u"13"_s; options.highAge = u"13"_s; },
         {u"Nonum, Cy"_s}},
        {"0 to 0 is everyone", [this] { check(chk::IfNoCompetitorNumber, true); options.lowAge = u"0"_s; options.highAge = u"0"_s; },
         {u"Nonum, Cy"_s, u"Old, Bob"_s, u"Young, Amy"_s}},
        {"one team", [this, hawks] { check(chk::IfNoCompetitorNumber, true); teamNo = hawks; },
         {u"Nonum, Cy"_s, u"Young, Amy"_s}},
        {"by age", [this] { check(chk::IfNoCompetitorNumber, true); choose(grp::SortOrder, 1); },
         {u"Young, Amy"_s, u"Nonum, Cy"_s, u"Old, Bob"_s}},
        {"last entered first", [this] { check(chk::IfNoCompetitorNumber, true); choose(grp::SortOrder, 2); },
         {u"Nonum, Cy"_s, u"Old, Bob"_s, u"Young, Amy"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options = reports::EntriesReportOptions();
        check(chk::IncludeNoEntries, true);
        // Unticked against its default, so athletes without a number appear just where a case
        // ticks the box.
        check(chk::IfNoCompetitorNumber, false);
        teamNo = 0;
        // Runs after the resets, so a case changes only what it is about.
        c.choose();
        ASSERT_EQ(run(), EntriesReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
        EXPECT_EQ(listed(), c.expected);
    }
    // Divisions by team, and by birth dates read as dates whatever the system's date order.
    divisionList.redim(1, 3, 0, 4);
    const QList<QVariantList> divisions{{u"--"_s, u"0"_s, u"All Divisions"_s, QDate(1900, 1, 1), QDate(2026, 1, 1)},
                                        {u"JR"_s, u"1"_s, u"Juniors"_s, QDate(2012, 6, 1), QDate(2016, 5, 31)},
                                        {u"SR"_s, u"2"_s, u"Seniors"_s, QDate(2000, 1, 1), QDate(2012, 5, 31)}};
    for (int row = 1; row <= 3; ++row)
        for (int column = 0; column <= 4; ++column)
            divisionList.set(row, column, divisions.at(row - 1).at(column));
    divisionsEnabled = true;
    // Ticks IfNoCompetitorNumber again by default, which lets Nonum appear in the lists by birth
    // date.
    options = reports::EntriesReportOptions();
    check(chk::IncludeNoEntries, true);
    // The text is the code, two blanks and the name, and the run has to get division 1 from it.
    divisionText = u"JR  Juniors"_s;
    // With type 3 the team's Team_div decides. Juniors is division 1, the Owls' one, although by
    // birth date Old would not be a junior.
    services.values.Meet_meettype = 3;
    ASSERT_EQ(run(), EntriesReportOutcome::Printed);
    EXPECT_EQ(listed(), QStringList{u"Old, Bob"_s}); // the Owls are division 1
    EXPECT_TRUE(parameters().text(u"rept_title"_s).startsWith(u"Juniors - Team Entries"_s));
    services.values.Meet_meettype = 1;
    // The birth-date ranges now decide instead of the team. Nonum, born 31 January 2013, and
    // Young, born 4 March 2015, fall between 1 June 2012 and 31 May 2016; Old, born in 2009, does
    // not.
    services.values.usedivision_birthdateranges = true;
    // The list must not depend on how the system writes dates: 4 March could pass for 3 April if
    // it went through text.
    for (const int order : {1, 2}) {
        services.systemFormats.dateOrder = order;
        ASSERT_EQ(run(), EntriesReportOutcome::Printed);
        EXPECT_EQ(listed(), (QStringList{u"Nonum, Cy"_s, u"Young, Amy"_s})) << order;
    }
    // The row for all divisions spans 1900 to 2026, so the three birth dates fit, and the title
    // names it like any other division.
    divisionText = u"--  All Divisions"_s;
    ASSERT_EQ(run(), EntriesReportOutcome::Printed);
    EXPECT_EQ(listed(), (QStringList{u"Nonum, Cy"_s, u"Old, Bob"_s, u"Young, Amy"_s}));
    EXPECT_TRUE(parameters().text(u"rept_title"_s).startsWith(u"All Divisions - Team Entries"_s));
}

// A slot column of a row.
QString slot(const db::Row& row, const char* field, int k)
{
    // Slot numbers start at 1: "sdate_" with 2 reads the column sdate_2.
    return row.text(QString::fromLatin1(field) + QString::number(k));
}

// The event names of a row's slots in use.
QStringList eventNames(const db::Row& row)
{
    QStringList out;
    // Slots are filled from 1 without gaps, so the first empty name ends the list. A row has at
    // most 16 of them.
    for (int k = 1; k <= 16 && !slot(row, "eventname_", k).isEmpty(); ++k)
        out << slot(row, "eventname_", k);
    return out;
}

TEST_F(EntriesReportTest, EntriesAreKeptByDivisionStatusDeclarationAndSession)
{
    services.values.Lastname_first = true;
    const qint64 hawks = team(u"Hawks"_s, u"HAWK"_s);
    const qint64 runner = athlete(u"Runner"_s, u"Pat"_s, hawks, {{"Comp_no", 1}, {"Birth_date", QDate(2010, 1, 1)}});
    // Event one is in division 2 while its entry says 1, and the entry in event two says 2. The
    // division cases can therefore tell which of the two numbers was used.
    const qint64 one = event({{"Event_no", 1}, {"Div_no", 2}});
    const qint64 two = event({{"Event_no", 2}});
    const qint64 three = event({{"Event_no", 3}, {"Event_rounds", 2}});
    const qint64 four = event({{"Event_no", 4}, {"Event_rounds", 2}});
    const qint64 five = event({{"Event_no", 5}});
    entry(one, runner, {{"Div_no", 1}});
    entry(two, runner, {{"Div_no", 2}, {"Scr_stat", true}, {"Dec_stat", "D"}});
    entry(three, runner, {{"Alt_stat", true}, {"Dec_stat", "D"}, {"Fin_heat", 0}, {"Fin_lane", 0}});
    // A heat without a lane is enough to count as having reached the final. The lower-case d does
    // not count as declared.
    entry(four, runner, {{"Dec_stat", "d"}, {"Fin_heat", 1}, {"Fin_lane", 0}});
    entry(five, runner, {{"Dec_stat", "D"}});
    entry(9999, runner); // an event the meet no longer has
    const qint64 finals = session(2, u"Finals"_s, {{three, u"F"_s}, {four, u"F"_s}, {five, u"F"_s}});
    Q_UNUSED(finals);
    divisionList.redim(1, 3, 0, 4);
    for (int row = 1; row <= 3; ++row) {
        divisionList.set(row, 0, QStringList{u"--"_s, u"D1"_s, u"D2"_s}.at(row - 1));
        divisionList.set(row, 1, QString::number(row - 1));
        divisionList.set(row, 2, QStringList{u"All Divisions"_s, u"First"_s, u"Second"_s}.at(row - 1));
        // The runner, born on 1 January 2010, lies inside this range, which is the same for the
        // three divisions.
        divisionList.set(row, 3, QDate(2000, 1, 1));
        divisionList.set(row, 4, QDate(2020, 1, 1));
    }
    const auto events = [this] {
        // There is one runner, so the first row holds the whole answer. Each name is cut at its
        // first blank, "#1 Men ..." to "#1", and a report without rows gives an empty list.
        const std::vector<db::Row> r = rowsWritten();
        QStringList out;
        for (const QString& name : r.empty() ? QStringList() : eventNames(r.front()))
            out << name.section(u' ', 0, 0);
        return out;
    };
    struct Case {
        const char* name;
        std::function<void()> setUp;
        QStringList expected;
    };
    // Entry two is scratched and entry three an alternate, so the plain run lists 1, 4 and 5.
    // Under the declaration method Dec_stat decides instead of the scratch mark: entry two,
    // declared D, is listed, entries one and four are not, and three stays out as an alternate.
    const std::vector<Case> cases = {
        {"no filters but the statuses", [] {}, {u"#1"_s, u"#4"_s, u"#5"_s}},
        {"scratches and alternates", [this] { check(chk::IncludeScratches, true); check(chk::IncludeAlternates, true); },
         {u"#1"_s, u"#2"_s, u"#3"_s, u"#4"_s, u"#5"_s}},
        {"declared only", [this] { services.values.use_declarationmethod = true; }, {u"#2"_s, u"#5"_s}},
        {"declared and undeclared", [this] { services.values.use_declarationmethod = true; check(chk::IncludeScratches, true); },
         {u"#1"_s, u"#2"_s, u"#4"_s, u"#5"_s}},
        {"division 2 by entry", [this] {
             // Type 4 compares the entry's Div_no, which is 2 for entry two alone. That entry is
             // scratched, hence the box ticked below.
             services.values.Meet_meettype = 4;
             divisionsEnabled = true;
             divisionText = u"D2  Second"_s;
             check(chk::IncludeScratches, true);
         }, {u"#2"_s}},
        {"division 2 by event", [this] {
             // Type 2 compares the event's Div_no, so event one matches although its entry says 1.
             services.values.Meet_meettype = 2;
             divisionsEnabled = true;
             divisionText = u"D2  Second"_s;
         }, {u"#1"_s}},
        {"division by event with birth-date ranges", [this] {
             // With the ranges in use the runner's birth date takes the place of Div_no. The
             // runner is in range, so what remains is the plain list of 1, 4 and 5.
             services.values.Meet_meettype = 2;
             services.values.usedivision_birthdateranges = true;
             divisionsEnabled = true;
             divisionText = u"D2  Second"_s;
         }, {u"#1"_s, u"#4"_s, u"#5"_s}},
        // The final session: a final the athlete did not reach (heat and lane 0) is left out.
        {"the final session", [this] { chooseSession(2); check(chk::IncludeAlternates, true); }, {u"#4"_s, u"#5"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options = reports::EntriesReportOptions();
        // The cases also change settings that fresh options do not cover, so these are put back
        // one by one.
        services.values.use_declarationmethod = false;
        services.values.Meet_meettype = 1;
        services.values.usedivision_birthdateranges = false;
        divisionsEnabled = false;
        sessionRow = 1;
        c.setUp();
        ASSERT_EQ(run(), EntriesReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
        EXPECT_EQ(events(), c.expected);
    }
    // The final session was the last case, so the parameters row still holds its title.
    EXPECT_TRUE(parameters().text(u"rept_title"_s).endsWith(u" - Finals"_s));
    // A session without event rounds ends the run, the rows of the last one kept.
    session(3, u"Empty"_s, {});
    // Row 1 is all events and row 2 the finals, which makes the empty session row 3.
    chooseSession(3);
    prompt().clear();
    EXPECT_EQ(run(), EntriesReportOutcome::NoSessionEvents);
    EXPECT_EQ(prompt().texts(), QStringList{u"Session selected has no events !"_s});
    // This row comes from the run before: the run without events stopped before clearing the
    // table.
    EXPECT_EQ(rowsWritten().size(), 1u);
}

TEST_F(EntriesReportTest, EventTextsNameTheRoundDateAndTimeOrTheNumberAlone)
{
    services.values.Lastname_first = true;
    const qint64 hawks = team(u"Hawks"_s, u"HAWK"_s);
    const qint64 runner = athlete(u"Runner"_s, u"Pat"_s, hawks, {{"Comp_no", 1}});
    // With three rounds the first is the preliminaries. Listed among all events, the entry gets
    // "Prelims" after its name, and heat and lane come from Pre_heat and Pre_lane.
    const qint64 hurdles = event({{"Event_no", 12}, {"Event_ltr", "A"}, {"Event_rounds", 3}, {"Event_stroke", "E"},
                                  {"Event_dist", 110}, {"Low_age", 15}, {"High_Age", 16}});
    const qint64 mile = event({{"Event_no", 7}, {"Event_dist", 1609.3}, {"Event_stroke", "C"}});
    entry(hurdles, runner, {{"Pre_heat", 2}, {"Pre_lane", 4}, {"ConvSeed_time", 14.1}, {"ActualSeed_time", 14.1}});
    entry(mile, runner);
    const qint64 heats = session(1, u"Heats"_s, {{hurdles, u"P"_s}, {mile, u"F"_s}}, u"09:05"_s);
    session(3, u"Finals"_s, {{hurdles, u"F"_s}}, u"02:30"_s);
    // The alternate number is read from the first item of the preliminaries only.
    meet.execute(u"UPDATE Sessitem SET AltEvent_no = ?, AltEvent_ltr = ? WHERE Sess_ptr = ? AND Event_ptr = ?"_s,
                 {105, u"B"_s, heats, hurdles});
    add(u"Sessitem"_s, {{u"Sess_ptr"_s, heats}, {u"Event_ptr"_s, hurdles}, {u"Sess_rnd"_s, u"P"_s}, {u"AltEvent_no"_s, 106},
                        {u"AltEvent_ltr"_s, u"C"_s}});
    const auto first = [this, runner] {
        return *reportDb.selectFirst(u"SELECT * FROM entries WHERE ath_no = ?"_s, {runner});
    };
    choose(grp::StartTimes, 0);
    // All events, dates and times: the hurdles' preliminaries on Friday morning.
    ASSERT_EQ(run(), EntriesReportOutcome::Printed);
    db::Row row = first();
    // The mile was entered last but has the lower number, 7, so it takes slot 1 and the hurdles
    // slot 2.
    EXPECT_EQ(eventNames(row), (QStringList{u"#7 Men 1609.3 Mile Run"_s, u"#12A Men 15-16 110 Meter Hurdles Prelims"_s}));
    EXPECT_EQ(slot(row, "sdate_", 2), u"5/15/2026"_s);
    EXPECT_EQ(slot(row, "stime_", 2), u"9:05 AM"_s);
    // Heat 2 and lane 4, filled up with blanks to seven characters like the other notes in this
    // column.
    EXPECT_EQ(slot(row, "timestd_", 2), u"2/4    "_s);
    // Date only, the number alone.
    choose(grp::StartTimes, 1);
    choose(grp::EventDescription, 2);
    ASSERT_EQ(run(), EntriesReportOutcome::Printed);
    row = first();
    EXPECT_EQ(eventNames(row), (QStringList{u"#7"_s, u"#12A"_s}));
    // A column with nothing to say holds a single blank and not an empty text.
    EXPECT_EQ(slot(row, "stime_", 2), u" "_s);
    EXPECT_EQ(slot(row, "entrytime_", 2), u" "_s);
    EXPECT_EQ(slot(row, "timestd_", 2), u" "_s);
    // The final's session on Sunday: the final, with its own date; the alternate numbers of
    // the preliminaries' item when they are shown.
    choose(grp::StartTimes, 0);
    choose(grp::EventDescription, 0);
    // The first runner has no heat or lane in the final and drops out of its session. This second
    // athlete gives the session someone to list.
    entry(hurdles, athlete(u"Finalist"_s, u"Al"_s, hawks, {{"Comp_no", 2}}), {{"Fin_heat", 1}, {"Fin_lane", 3}});
    chooseSession(3);
    ASSERT_EQ(run(), EntriesReportOutcome::Printed);
    ASSERT_EQ(rowsWritten().size(), 1u);
    row = rowsWritten().front();
    EXPECT_EQ(eventNames(row), QStringList{u"#12A Men 15-16 110 Meter Hurdles"_s});
    // Day 3 counted from Friday 15 May is Sunday the 17th.
    EXPECT_EQ(slot(row, "sdate_", 1), u"5/17/2026"_s);
    EXPECT_EQ(slot(row, "stime_", 1), u"2:30 AM"_s);
    services.values.showAlternate_EventNumbers = true;
    chooseSession(1);
    ASSERT_EQ(run(), EntriesReportOutcome::Printed);
    row = first();
    // The mile has no alternate number and keeps its 7, even with alternate numbers shown.
    EXPECT_EQ(eventNames(row), (QStringList{u"#7 Men 1609.3 Mile Run"_s, u"#105B Men 15-16 110 Meter Hurdles Prelims"_s}));
    // A declaration form: no number and no age group.
    services.values.showAlternate_EventNumbers = false;
    choose(grp::FormatType, 1);
    chooseSession(1);
    ASSERT_EQ(run(), EntriesReportOutcome::Printed);
    row = first();
    EXPECT_EQ(eventNames(row), (QStringList{u"1609.3 Mile Run"_s, u"110 Meter Hurdles Prelims"_s}));
    // A declaration form uses the date column for the D and S to mark and the time column for the
    // line to write initials on.
    EXPECT_EQ(slot(row, "sdate_", 1), u"D   S"_s);
    EXPECT_EQ(slot(row, "stime_", 1), u"_______"_s);
}

TEST_F(EntriesReportTest, SlotsCarryFeesNotesCheckInAndRanks)
{
    services.values.Lastname_first = true;
    surcharges = {u"2.00"_s, u"0.00"_s};
    const qint64 hawks = team(u"Hawks"_s, u"HAWK"_s);
    // Auto_seed is turned off so that this event can ask for check-in further down; the others
    // keep the default and do not.
    const qint64 dash = event({{"Event_no", 1}, {"Entry_fee", 50000}, {"Auto_seed", false}});
    const qint64 put = event({{"Event_no", 2}, {"Entry_fee", 50000}, {"Trk_Field", "F"}, {"Event_stroke", "R"},
                              {"Event_dist", 0}});
    const qint64 mile = event({{"Event_no", 3}, {"Entry_fee", 75000}, {"Event_stroke", "C"}, {"Event_dist", 1609.3}});
    const qint64 relayFee = event({{"Event_no", 4}}); // no fee at all
    const qint64 final = event({{"Event_no", 5}, {"Event_rounds", 3}});
    // The dash: 10.00, 10.50, 10.50, 11.00 and one without a seed mark.
    QList<qint64> runners;
    // The competitor numbers run from 1 to 5, and the list keeps this order for the indexes used
    // below: 0 is Ames, 4 is Eads.
    for (const auto& [name, seed] : {std::pair{"Ames", 10.5}, {"Best", 10.0}, {"Cole", 11.0}, {"Dunn", 10.5}, {"Eads", 0.0}})
        runners << athlete(QString::fromLatin1(name), u"Pat"_s, hawks, {{"Comp_no", int(runners.size()) + 1}});
    const double seeds[] = {10.5, 10.0, 11.0, 10.5, 0.0};
    // Heat 2 with lanes 1 to 5, so Ames at index 0 must print 2/1.
    for (int i = 0; i < 5; ++i)
        entry(dash, runners.at(i), {{"ConvSeed_time", seeds[i]}, {"ActualSeed_time", seeds[i]}, {"Fin_heat", 2},
                                    {"Fin_lane", i + 1}});
    // The shot: 6.00, 6.00 and 5.50.
    const double marks[] = {6.0, 6.0, 5.5};
    for (int i = 0; i < 3; ++i)
        entry(put, runners.at(i), {{"ConvSeed_time", marks[i]}, {"ActualSeed_time", marks[i]}});
    // Ames's mile: converted and scratched; a dropped alternate adds no fee.
    entry(mile, runners.at(0), {{"ConvSeed_time", 300.0}, {"ActualSeed_time", 310.0}, {"Scr_stat", true}});
    entry(mile, runners.at(1), {{"Alt_stat", true}});
    entry(relayFee, runners.at(0));
    // Third in the preliminaries and seventh in the semi-final, so the rank printed shows which
    // round was read.
    entry(final, runners.at(0), {{"Pre_place", 3}, {"Sem_place", 7}, {"Fin_heat", 1}, {"Fin_lane", 4}});
    check(chk::IncludeScratches, true);
    check(chk::ShowRanks, true);
    choose(grp::TeamOrAthlete, 1);
    const auto rowOf = [this](qint64 athNo) {
        return *reportDb.selectFirst(u"SELECT * FROM entries WHERE ath_no = ?"_s, {athNo});
    };
    ASSERT_EQ(run(), EntriesReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    db::Row ames = rowOf(runners.at(0));
    // 5.00 + 5.00 + 7.50 + nothing + nothing, and the athlete's surcharge.
    EXPECT_EQ(ames.toLong(u"event_entryfee"_s), 195000);
    // Entries, then relays. The scratched mile counts as one of the five because scratches are
    // included.
    EXPECT_EQ(ames.text(u"indrel_cnt"_s), u"5 / 0"_s);
    EXPECT_EQ(ames.toInt(u"team_indcnt"_s), 5);
    EXPECT_EQ(slot(ames, "timestd_", 1), u"2/1    "_s);
    // Times rank upwards and ties share a place: Best has 10.00, Ames and Dunn are both 2nd with
    // 10.50, and Cole with 11.00 is therefore 4th.
    EXPECT_EQ(slot(ames, "rank_", 1), u"2nd"_s);
    // In a field event the greater mark leads, so 6.00 is 1st twice and Cole's 5.50 is 3rd.
    EXPECT_EQ(slot(ames, "rank_", 2), u"1st"_s);
    // C for a converted seed, since 300.0 differs from the actual 310.0, followed by SCR for the
    // scratch.
    EXPECT_EQ(slot(ames, "timestd_", 3), u"CSCR   "_s);
    // The converted seed of 300 seconds is printed, not the actual 310.
    EXPECT_EQ(slot(ames, "entrytime_", 3), u"5:00.00"_s);
    // The final of a three-round event, listed for the preliminaries, ranked by seed; the
    // semi-final's place counts once the final's session is chosen.
    EXPECT_EQ(slot(ames, "rank_", 5), u" "_s);
    // The order here is Best, Dunn, Cole, Eads. Eads has a seed of 0, which gets no rank.
    const QStringList ranks{slot(rowOf(runners.at(1)), "rank_", 1), slot(rowOf(runners.at(3)), "rank_", 1),
                            slot(rowOf(runners.at(2)), "rank_", 1), slot(rowOf(runners.at(4)), "rank_", 1)};
    EXPECT_EQ(ranks, (QStringList{u"1st"_s, u"2nd"_s, u"4th"_s, u" "_s}));
    EXPECT_EQ(slot(rowOf(runners.at(2)), "rank_", 2), u"3rd"_s);
    EXPECT_EQ(slot(rowOf(runners.at(4)), "entrytime_", 1), u"NT"_s);

    // Check-in on athlete cards: two a page write heat and lane as H2 L1; a scratched entry
    // never asks for check-in, nor an event seeded automatically.
    check(chk::ShowCheckIn, true);
    options.athletesPerPage = u"1"_s;
    ASSERT_EQ(run(), EntriesReportOutcome::Printed);
    ames = rowOf(runners.at(0));
    // The call to check in replaces the 2/1 shown before.
    EXPECT_EQ(slot(ames, "timestd_", 1), u"Chk-in "_s);
    EXPECT_EQ(slot(ames, "timestd_", 3), u"CSCR   "_s);
    options.athletesPerPage = u"2"_s;
    check(chk::ShowCheckIn, false);
    ASSERT_EQ(run(), EntriesReportOutcome::Printed);
    EXPECT_EQ(slot(rowOf(runners.at(0)), "timestd_", 1), u"H2 L1  "_s);
    options.athletesPerPage.clear();

    // The final's session: the semi-final's place; a finalist without heat or lane is dropped.
    session(3, u"Finals"_s, {{final, u"F"_s}});
    chooseSession(2);
    ASSERT_EQ(run(), EntriesReportOutcome::Printed);
    ames = rowOf(runners.at(0));
    EXPECT_EQ(eventNames(ames), QStringList{u"#5 Men 100 Meter Dash"_s});
    // In a three-round event the round before the final is the semi-final, hence 7th and not the
    // 3rd of the preliminaries.
    EXPECT_EQ(slot(ames, "rank_", 1), u"7th"_s);
    // The other four runners have no entry in the final, so Ames has the one row.
    EXPECT_EQ(rowsWritten().size(), 1u);
}

TEST_F(EntriesReportTest, AnAthleteRowHoldsSixteenSlotsEntriesFirstAndTheCountsOfAll)
{
    services.values.Lastname_first = true;
    services.values.Show_countrycode = true;
    const qint64 longTeam = team(u"Northern Lights Athletic Club"_s, u"NLACX"_s,
                                 {{"Team_short", "Northern Lights"}, {"Team_cntry", "CAN"}});
    const qint64 runner = athlete(u"Busy"_s, u"Bea"_s, longTeam, {{"Comp_no", 9}, {"Citizen_of", "NOR"}});
    // Events are written from number 20 down to 1, so the order of the slots cannot come from the
    // order of writing.
    for (int e = 20; e >= 1; --e)
        entry(event({{"Event_no", e}}), runner, {{"ConvSeed_time", 12.0}, {"ActualSeed_time", 12.0}});
    for (int r = 1; r <= 3; ++r) {
        const qint64 relayEvent = event({{"Event_no", 30 + r}, {"Ind_rel", "R"}, {"Event_dist", 400}});
        // Position 2 is the figure printed in brackets after the relay's name further down.
        leg(relayEvent, relay(relayEvent, longTeam, u"A"_s), runner, 2);
    }
    ASSERT_EQ(run(), EntriesReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    db::Row row = rowsWritten().front();
    const QStringList names = eventNames(row);
    ASSERT_EQ(names.size(), 16);
    // Twenty entries meet 16 slots: events 1 to 16 stay, and the relays, which come after the
    // entries, get none. The counts checked next still say 20 and 3, so they do not depend on the
    // slots.
    EXPECT_EQ(names.first(), u"#1 Men 100 Meter Dash"_s);
    EXPECT_EQ(names.last(), u"#16 Men 100 Meter Dash"_s);
    EXPECT_EQ(row.text(u"indrel_cnt"_s), u"20 / 3"_s);
    EXPECT_EQ(row.toInt(u"team_indcnt"_s), 20);
    // By team the team's country, cut to the column.
    EXPECT_EQ(row.text(u"team_name"_s), u"Northern Lights Athletic Club-CAN"_s);
    EXPECT_EQ(row.text(u"team_short"_s), u"Northern Lights-CAN"_s);
    EXPECT_EQ(row.text(u"team_abbr"_s), u"NLACX-CAN"_s);
    // Ten entries leave room for six of the relays, their leg in the name.
    meet.execute(u"DELETE FROM Entry WHERE Event_ptr > ?"_s, {10});
    choose(grp::TeamOrAthlete, 1);
    ASSERT_EQ(run(), EntriesReportOutcome::Printed);
    row = rowsWritten().front();
    // The ten entries left take slots 1 to 10, so index 10 of the list is slot 11, the first
    // relay.
    EXPECT_EQ(eventNames(row).mid(10), (QStringList{u"#31 Men 400 Meter Relay (2)"_s, u"#32 Men 400 Meter Relay (2)"_s,
                                                    u"#33 Men 400 Meter Relay (2)"_s}));
    EXPECT_EQ(row.text(u"indrel_cnt"_s), u"10 / 3"_s);
    EXPECT_EQ(row.text(u"team_name"_s), u"Northern Lights Athletic Club-NOR"_s); // the athlete's citizenship
    // A declaration form lists no relays under the athlete.
    choose(grp::FormatType, 1);
    ASSERT_EQ(run(), EntriesReportOutcome::Printed);
    row = rowsWritten().front();
    // The declaration form drops the relays from the count as well as from the slots, so 3 becomes
    // 0.
    EXPECT_EQ(row.text(u"indrel_cnt"_s), u"10 / 0"_s);
    EXPECT_EQ(slot(row, "sdate_", 10), u"D   S"_s);
    EXPECT_TRUE(slot(row, "eventname_", 11).isEmpty());
}

TEST_F(EntriesReportTest, WhoGetsARowWithNoEntriesAndWithRelaysOnly)
{
    services.values.Lastname_first = true;
    const qint64 hawks = team(u"Hawks"_s, u"HAWK"_s);
    const qint64 dash = event({{"Event_no", 1}});
    const qint64 relayEvent = event({{"Event_no", 2}, {"Ind_rel", "R"}, {"Event_dist", 400}});
    // The three athletes stand for three situations: nothing at all, an entry together with a
    // relay leg, and a relay leg alone.
    const qint64 none = athlete(u"Idle"_s, u"Ian"_s, hawks, {{"Comp_no", 1}});
    const qint64 both = athlete(u"Both"_s, u"Bo"_s, hawks, {{"Comp_no", 2}});
    const qint64 relayOnly = athlete(u"Legs"_s, u"Lu"_s, hawks, {{"Comp_no", 3}});
    Q_UNUSED(none);
    entry(dash, both);
    const qint64 a = relay(relayEvent, hawks, u"A"_s);
    leg(relayEvent, a, both, 1);
    leg(relayEvent, a, relayOnly, 2);
    const auto listed = [this] {
        QStringList out;
        for (const db::Row& row : rowsWritten())
            out << row.text(u"athrel_name"_s).trimmed();
        return out;
    };
    ASSERT_EQ(run(), EntriesReportOutcome::Printed);
    // A relay leg is enough to earn a row. Idle, who has neither entry nor leg, needs the box
    // ticked next.
    EXPECT_EQ(listed(), (QStringList{u"Both, Bo"_s, u"Legs, Lu"_s}));
    check(chk::IncludeNoEntries, true);
    ASSERT_EQ(run(), EntriesReportOutcome::Printed);
    EXPECT_EQ(listed(), (QStringList{u"Both, Bo"_s, u"Idle, Ian"_s, u"Legs, Lu"_s}));
    const db::Row idle = rowsWritten().at(1);
    EXPECT_EQ(idle.text(u"indrel_cnt"_s), u"0 / 0"_s);
    // Without any event the event columns stay null, while the leg names hold a blank. A reader of
    // the rows has to cope with both.
    EXPECT_TRUE(idle.isNull(u"eventname_1"_s));
    EXPECT_EQ(idle.text(u"rname_1"_s), u" "_s);
    choose(grp::AthletesRelays, 3);
    ASSERT_EQ(run(), EntriesReportOutcome::Printed);
    // Both has an individual entry and Idle has no relay, so neither is a relay-only athlete. The
    // box for athletes without entries is still ticked and makes no difference here.
    EXPECT_EQ(listed(), QStringList{u"Legs, Lu"_s});
    EXPECT_TRUE(builder.reportTitle().startsWith(u"Team Entries - Relay Only Athletes"_s));
    // Nobody to list.
    meet.execute(u"DELETE FROM Athlete"_s);
    prompt().clear();
    EXPECT_EQ(run(), EntriesReportOutcome::NoData);
    EXPECT_EQ(prompt().texts(), QStringList{u"No data for the report with selected criteria"_s});
}

TEST(EntriesSortKey, EveryLayoutPutsItsPiecesInTheirPlaces)
{
    // The two name keys come padded to 20 characters, while the team name is given as cased: the
    // key functions put it in capitals and pad it to 30.
    reports::EntriesSortPieces p;
    p.teamName = u"Hawks Track"_s; // 11 characters, as cased
    p.ageKey = u"009"_s;
    p.lastNameKey = u"ABE                 "_s;
    p.firstNameKey = u"TOM                 "_s;
    p.initialKey = u"Q"_s;
    p.entryOrder = 250;
    // Eleven characters and 19 blanks make the 30 of the team's place in the key.
    const QString team = u"HAWKS TRACK"_s + QString(19, u' ');
    const QString names = p.lastNameKey + p.firstNameKey + p.initialKey;
    // The entry order is turned round as 1000000 minus the number, so 250 gives 999750. With 35
    // zeros in front it has 41 characters, the same as last name, first name and initial together
    // (20 + 20 + 1).
    const QString order = QString(35, u'0') + u"999750"_s;
    // By team, the 14 blanks stand where a relay has its event (13 characters) and its letter (1).
    // By athlete the key is filled up to 89 characters: with the names alone these are I, 41 of
    // names and 47 blanks.
    const struct {
        bool byTeam;
        int sort;
        QString key;
    } athletes[] = {
        {true, 1, team + QString(14, u' ') + u"I"_s + u"009"_s + names},
        {true, 2, team + QString(14, u' ') + u"I"_s + order},
        {true, 0, team + QString(14, u' ') + u"I"_s + names},
        {false, 1, u"I"_s + u"009"_s + names + QString(44, u' ')},
        {false, 2, u"I"_s + QString(3, u' ') + order + QString(44, u' ')},
        {false, 0, u"I"_s + names + QString(47, u' ')},
    };
    for (const auto& c : athletes) {
        SCOPED_TRACE(std::to_string(c.byTeam) + " " + std::to_string(c.sort));
        EXPECT_EQ(reports::EntriesAthleteSortKey(p, c.byTeam, c.sort), c.key);
        // The longest key by team is the one with the age: 30 + 14 + 1 + 3 + 41 = 89.
        EXPECT_LE(c.key.size(), 89);
    }
    const QString event = QString(11, u'0') + u"3A"_s;
    // By team the relay's event and letter come straight after the team. By athlete R comes first
    // and team, event and letter move behind the blanks or the entry order: 1 + 44 + 30 + 13 + 1 =
    // 89.
    const struct {
        bool byTeam;
        int sort;
        QString key;
    } relays[] = {
        {true, 1, team + event + u"B"_s + u"R"_s + QString(41, u' ')},
        {true, 2, team + event + u"B"_s + u"R"_s + order},
        {false, 1, u"R"_s + QString(44, u' ') + team + event + u"B"_s},
        {false, 2, u"R"_s + QString(3, u' ') + order + team + event + u"B"_s},
        {false, 0, u"R"_s + QString(41, u' ') + team + event + u"B"_s + QString(3, u' ')},
    };
    for (const auto& c : relays) {
        SCOPED_TRACE(std::to_string(c.byTeam) + " " + std::to_string(c.sort));
        EXPECT_EQ(reports::EntriesRelaySortKey(u"Hawks Track"_s, event, u"B"_s, 250, c.byTeam, c.sort), c.key);
    }
    // By team a team's relays follow its athletes; by athlete every relay follows every athlete.
    EXPECT_LT(reports::EntriesAthleteSortKey(p, true, 0), reports::EntriesRelaySortKey(u"HAWKS TRACK"_s, event, u"A"_s, 1, true, 0));
    EXPECT_LT(reports::EntriesAthleteSortKey(p, false, 0), reports::EntriesRelaySortKey(u"Aces"_s, event, u"A"_s, 1, false, 0));
    // The later athlete number first.
    p.entryOrder = 251;
    // Number 251 gives 999749, which sorts before the 999750 of number 250.
    const QString later = reports::EntriesAthleteSortKey(p, false, 2);
    p.entryOrder = 250;
    EXPECT_LT(later, reports::EntriesAthleteSortKey(p, false, 2));
}

TEST_F(EntriesReportTest, AnAthletesRelaysAreListedOnceFromTheirFirstRoundLegs)
{
    services.values.Lastname_first = true;
    const qint64 hawks = team(u"Hawks"_s, u"HAWK"_s);
    const qint64 runner = athlete(u"Runner"_s, u"Pat"_s, hawks, {{"Comp_no", 1}});
    const qint64 twoRounds = event({{"Event_no", 10}, {"Ind_rel", "R"}, {"Event_dist", 400}, {"Event_rounds", 2}});
    const qint64 medley = event({{"Event_no", 11}, {"Ind_rel", "R"}, {"Event_dist", 1600}, {"Event_stroke", "E"}});
    const qint64 alternate = event({{"Event_no", 12}, {"Ind_rel", "R"}, {"Event_dist", 800}});
    // The final's legs met before the preliminaries' ones: the relay is listed all the same.
    const qint64 a = relay(twoRounds, hawks, u"A"_s, {{"ConvSeed_time", 44.0}, {"ActualSeed_time", 44.0}});
    const qint64 b = relay(twoRounds, hawks, u"B"_s, {{"ConvSeed_time", 43.0}, {"ActualSeed_time", 43.0}});
    // The runner has no leg in relay C. It is there for the ranking, with the same seed time as B.
    relay(twoRounds, hawks, u"C"_s, {{"ConvSeed_time", 43.0}, {"ActualSeed_time", 43.0}});
    leg(twoRounds, a, runner, 3, u"F"_s);
    leg(twoRounds, a, runner, 3, u"P"_s);
    leg(twoRounds, b, runner, 1, u"P"_s);
    const qint64 m = relay(medley, hawks, u"A"_s, {{"ConvSeed_time", 200.0}, {"ActualSeed_time", 200.0}, {"Fin_heat", 1},
                                                 {"Fin_lane", 5}});
    leg(medley, m, runner, 4, u"F"_s);
    leg(medley, m, runner, 4, u"P"_s); // not the round of a one-round event
    // Position 6 makes the runner an alternate of this relay, which is left out until the box for
    // alternates is ticked.
    leg(alternate, relay(alternate, hawks, u"A"_s), runner, 6, u"F"_s);
    check(chk::ShowRanks, true);
    ASSERT_EQ(run(), EntriesReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    db::Row row = rowsWritten().front();
    // Two relays of one event, in either order; each is ranked by seed time without ties:
    // B's 43.00 before C's equal time, then A.
    const auto slotOf = [](const db::Row& r, const QString& name) {
        for (int k = 1; k <= 16; ++k)
            if (slot(r, "eventname_", k) == name)
                return k;
        return 0;
    };
    // Sorting the names keeps the comparison free of which relay of event 10 comes first.
    QStringList names = eventNames(row);
    names.sort();
    EXPECT_EQ(names, (QStringList{u"#10 Men 400 Meter Relay Prelims (1)"_s, u"#10 Men 400 Meter Relay Prelims (3)"_s,
                                  u"#11 Men 1600 Meter Relay (4)"_s}));
    // Event 11 follows both relays of event 10, so it is in slot 3 whichever of them leads.
    EXPECT_EQ(slot(row, "eventname_", 3), u"#11 Men 1600 Meter Relay (4)"_s);
    // Relays A and B of event 10 and the medley make three. The relay with the runner as alternate
    // is not counted.
    EXPECT_EQ(row.text(u"indrel_cnt"_s), u"0 / 3"_s);
    EXPECT_EQ(slot(row, "rank_", slotOf(row, u"#10 Men 400 Meter Relay Prelims (3)"_s)), u"3rd"_s);
    EXPECT_EQ(slot(row, "rank_", slotOf(row, u"#10 Men 400 Meter Relay Prelims (1)"_s)), u"1st"_s);
    // The medley has one round, so heat 1 and lane 5 come from the final's fields.
    EXPECT_EQ(slot(row, "timestd_", 3), u"1/5    "_s);
    // Alternates listed when asked; the distances in place of the marks.
    check(chk::IncludeAlternates, true);
    choose(grp::EventDescription, 1);
    ASSERT_EQ(run(), EntriesReportOutcome::Printed);
    row = rowsWritten().front();
    names = eventNames(row);
    names.sort();
    EXPECT_EQ(names, (QStringList{u"#10 (1)"_s, u"#10 (3)"_s, u"#11 (4)"_s, u"#12 (6)"_s}));
    // The distance is followed by R for a relay, or by MR for the medley, the event with stroke E.
    EXPECT_EQ(slot(row, "entrytime_", 1), u"400R"_s);
    EXPECT_EQ(slot(row, "entrytime_", 3), u"1600MR"_s);
    // The number alone: no leg, no notes, no rank.
    choose(grp::EventDescription, 2);
    ASSERT_EQ(run(), EntriesReportOutcome::Printed);
    row = rowsWritten().front();
    // The two relays of event 10 now read alike, so the names can be compared without sorting.
    EXPECT_EQ(eventNames(row), (QStringList{u"#10"_s, u"#10"_s, u"#11"_s, u"#12"_s}));
    EXPECT_EQ(slot(row, "timestd_", 3), u" "_s);
    EXPECT_EQ(slot(row, "rank_", 1), u" "_s);
}

TEST_F(EntriesReportTest, RelayRowsNameTheTeamTheEventAndTheLegsOfTheRound)
{
    services.values.Lastname_first = true;
    // Under class 6 the sex and age show as M40 after the relay's letter and as M40-49 in the
    // event's text. The change to 7 further down takes the M40 off the name.
    services.values.Meet_class = 6;
    const qint64 hawks = team(u"Hawks"_s, u"HAWK"_s, {{"Team_city", "Springfield"}, {"Team_state", "IL"}});
    const qint64 owls = team(u"Owls"_s, u"OWL"_s);
    const qint64 relayEvent = event({{"Event_no", 4}, {"Event_ltr", "B"}, {"Ind_rel", "R"}, {"Event_dist", 400},
                                     {"Low_age", 40}, {"High_Age", 49}, {"Entry_fee", 120000}});
    const qint64 a = relay(relayEvent, hawks, u"A"_s, {{"ConvSeed_time", 50.0}, {"ActualSeed_time", 50.0}, {"Rel_sex", "M"},
                                                      {"Rel_age", 40}, {"Fin_heat", 2}, {"Fin_lane", 5}});
    // The seed of 48.00 beats the Hawks' 50.00, which shows whether a scratched relay still counts
    // in the ranking.
    relay(relayEvent, owls, u"B"_s, {{"ConvSeed_time", 48.0}, {"ActualSeed_time", 48.0}, {"Scr_stat", true}});
    // The meet has no team 77. The relay is listed under "Unknown Team", whereas an athlete whose
    // team is missing gets no row.
    relay(relayEvent, 77, u"A"_s, {{"ConvSeed_time", 0.0}});
    const QStringList legNames{u"One"_s, u"Two"_s, u"Three"_s, u"Four"_s, u"Five"_s};
    // Positions 1 to 4 run and the fifth is an alternate. The second leg alone has a competitor
    // number, so "#123" must stand before that name and no other.
    for (int position = 1; position <= 5; ++position)
        leg(relayEvent, a, athlete(legNames.at(position - 1), u"Al"_s, hawks, {{"Comp_no", position == 2 ? 123 : 0},
                                                                              {"Ath_age", 41}}),
            position);
    // A preliminary leg in position 1. It must not displace One, because an event of one round
    // reads the legs of round F.
    leg(relayEvent, a, athlete(u"Prelim"_s, u"Al"_s, hawks), 1, u"P"_s);
    // Relays alone, so the athletes added for the legs get no rows of their own.
    choose(grp::AthletesRelays, 1);
    check(chk::ShowRanks, true);
    check(chk::IncludeTeamAddress, true);
    services.values.Enter_ages = true;
    ASSERT_EQ(run(), EntriesReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    // Read in print order: HAWKS sorts before UNKNOWN TEAM, which fixes the two indexes below.
    const std::vector<db::Row> written = rows();
    ASSERT_EQ(written.size(), 2u); // the Owls' relay is scratched
    const db::Row& hawksRow = written.at(0);
    EXPECT_EQ(hawksRow.text(u"ind_rel"_s), u"R"_s);
    EXPECT_EQ(hawksRow.text(u"athrel_name"_s), u"Hawks - 'A' - M40"_s);
    // A relay row belongs to no athlete, which is written as 0.
    EXPECT_EQ(hawksRow.toLong(u"ath_no"_s), 0);
    EXPECT_EQ(hawksRow.toLong(u"team_no"_s), hawks);
    // This is the relay event's own fee of 12.00, with no surcharge added, as the boxes hold 0.00.
    EXPECT_EQ(hawksRow.toLong(u"event_entryfee"_s), 120000);
    EXPECT_EQ(hawksRow.text(u"team_citystate"_s), u"Springfield, IL  "_s);
    EXPECT_EQ(hawksRow.text(u"eventname_1"_s), u"#4B M40-49 400 Meter Relay"_s);
    EXPECT_EQ(hawksRow.text(u"entrytime_1"_s), u"50.00"_s);
    EXPECT_EQ(hawksRow.text(u"timestd_1"_s), u"2/5    "_s);
    EXPECT_EQ(hawksRow.text(u"rank_1"_s), u"2nd"_s); // behind the scratched Owls, who count
    EXPECT_EQ(hawksRow.text(u"rname_1"_s), u"One, Al 41"_s);
    EXPECT_EQ(hawksRow.text(u"rname_2"_s), u"#123 Two, Al 41"_s);
    EXPECT_EQ(hawksRow.text(u"rname_5"_s), u" "_s); // an alternate, not asked for
    // A relay row describes one event, so the second slot stays null.
    EXPECT_TRUE(hawksRow.isNull(u"eventname_2"_s));
    const db::Row& unknown = written.at(1);
    EXPECT_EQ(unknown.text(u"athrel_name"_s), u"Unknown Team - 'A' "_s);
    EXPECT_EQ(unknown.text(u"team_abbr"_s), u" "_s);
    // The seed time is 0, so the relay is not ranked.
    EXPECT_EQ(unknown.text(u"rank_1"_s), u" "_s);
    EXPECT_TRUE(unknown.text(u"sort_field"_s).startsWith(u"UNKNOWN TEAM"_s));
    // A suppressed A relay, a declaration form as a flat page: the letter in front.
    services.values.Meet_class = 7;
    // Takes the letter off an A relay's name: "Hawks - 'A'" becomes "Hawks", while the Owls' B
    // relay keeps its letter.
    services.values.suppress_Arelay = true;
    choose(grp::FormatType, 1);
    check(chk::IncludeAlternates, true);
    // The Owls' scratched relay is now listed too and takes index 1, between the Hawks and the
    // unknown team.
    check(chk::IncludeScratches, true);
    ASSERT_EQ(run(), EntriesReportOutcome::Printed);
    EXPECT_EQ(rows().at(0).text(u"athrel_name"_s), u"Hawks "_s);
    EXPECT_EQ(rows().at(0).text(u"rname_5"_s), u"Five, Al 41"_s);
    EXPECT_EQ(rows().at(1).text(u"athrel_name"_s), u"Owls - 'B' "_s);
    EXPECT_EQ(rows().at(1).text(u"timestd_1"_s), u"SCR    "_s);
    EXPECT_EQ(rows().at(0).text(u"eventname_1"_s), u"400 Meter Relay"_s);
    EXPECT_EQ(rows().at(0).text(u"sdate_1"_s), u"D   S"_s);
    check(chk::FlatHtml, true);
    ASSERT_EQ(run(), EntriesReportOutcome::HtmlSaved);
    EXPECT_EQ(rows().at(0).text(u"eventname_1"_s), u"A 400 Meter Relay"_s);
}

// Gathering the rows says how far it is, athlete by athlete and relay event by relay event, and
// its end is told on every way out: printed, saved as a page, nothing to list, or an error.
TEST_F(EntriesReportTest, GatheringSaysHowFarItIsAndEndsOnEveryWayOut)
{
    smallMeet();
    const QStringList athletes{u"Entries: athlete 1 of 4"_s, u"Entries: athlete 2 of 4"_s, u"Entries: athlete 3 of 4"_s,
                               u"Entries: athlete 4 of 4"_s};
    const QString relays = u"Entries: relay event 1 of 1"_s;
    // The order of the cases matters: the athletes deleted for the last one are not put back. That
    // run must still tell the end, although it finds nobody and reaches no relay event.
    const struct {
        const char* name;
        int athletesRelays;
        bool html, noAthletes, failingRows;
        EntriesReportOutcome outcome;
        QStringList gathering;
    } cases[] = {
        {"athletes and relays", 2, false, false, false, EntriesReportOutcome::Printed, athletes + QStringList{relays, u"end"_s}},
        {"athletes", 0, false, false, false, EntriesReportOutcome::Printed, athletes + QStringList{u"end"_s}},
        {"relays", 1, false, false, false, EntriesReportOutcome::Printed, {relays, u"end"_s}},
        {"page", 2, true, false, false, EntriesReportOutcome::HtmlSaved, athletes + QStringList{relays, u"end"_s}},
        {"a row cannot be written", 2, false, false, true, EntriesReportOutcome::Failed, {athletes.front(), u"end"_s}},
        {"nobody", 2, false, true, false, EntriesReportOutcome::NoData, {u"end"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        choose(grp::AthletesRelays, c.athletesRelays);
        check(chk::IncludeNoEntries, true);
        check(chk::FlatHtml, c.html);
        if (c.noAthletes)
            meet.execute(u"DELETE FROM Athlete"_s);
        // The trigger makes the first insert into entries fail, so one athlete is announced before
        // the run ends with Failed. A temporary trigger belongs to this connection and is not
        // written to the database file.
        if (c.failingRows)
            reportDb.execute(u"CREATE TEMP TRIGGER refused BEFORE INSERT ON entries BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
        // The form keeps adding to this list, so it is emptied to hold the steps of one run.
        form.gathering.clear();
        prompt().clear();
        EXPECT_EQ(run(), c.outcome) << prompt().texts().join(u'|').toStdString();
        EXPECT_EQ(form.gathering, c.gathering);
        // Dropped after each case, or the next run could not write its rows either.
        reportDb.execute(u"DROP TRIGGER IF EXISTS refused"_s);
    }
}

TEST_F(EntriesReportTest, ARunSaysItsProblemsOnceIgnoresASecondPressAndNeverStopsOnALongRank)
{
    services.values.Lastname_first = true;
    const qint64 hawks = team(u"Hawks"_s, u"HAWK"_s);
    const qint64 runner = athlete(u"Runner"_s, u"Pat"_s, hawks, {{"Comp_no", 1}});
    const qint64 final = event({{"Event_no", 1}, {"Event_rounds", 2}});
    // Of two rounds the first is the preliminaries, so their place, 1000, becomes the rank shown
    // for the final.
    entry(final, runner, {{"Pre_place", 1000}, {"Fin_heat", 1}, {"Fin_lane", 1}});
    session(1, u"Finals"_s, {{final, u"F"_s}});
    chooseSession(2);
    check(chk::ShowRanks, true);
    // A second press while the run lets the window's events run is ignored.
    EntriesReportOutcome second = EntriesReportOutcome::Printed;
    // Called from processEvents() while the first run is still going on. The starting value
    // Printed means that the second press has not happened yet; once the answer is Ignored, later
    // events do not press again.
    form.onEvents = [this, &second] {
        if (second == EntriesReportOutcome::Printed)
            second = builder.cmdOk_Click(inputs());
    };
    ASSERT_EQ(run(), EntriesReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(second, EntriesReportOutcome::Ignored);
    // Taken off before the second part of the test, which needs no second press.
    form.onEvents = nullptr;
    // A four-digit place prints as the bare number, without an ending such as "th".
    EXPECT_EQ(slot(rowsWritten().front(), "rank_", 1), u"1000"_s);
    // A template that cannot print says so once.
    QFile broken(QDir(reports::reportsFolder()).filePath(builder.templateName() + u".rpt"_s));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.close();
    prompt().clear();
    EXPECT_EQ(run(), EntriesReportOutcome::PrintFailed);
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().lastText().startsWith(u"Error in Print Engine\rReport template "_s + builder.templateName()
                                               + u".rpt: "_s))
        << prompt().lastText().toStdString();
    // A failed print must still clear the caption and let the events run last, or the form would
    // go on saying that the report is being created.
    EXPECT_EQ(form.calls.mid(form.calls.size() - 2), (QStringList{u"caption:"_s, u"events"_s}));
}

} // namespace
