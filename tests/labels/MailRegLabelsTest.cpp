/*
 * Checks mailing, registration, competitor-number, coach and relay labels from the choices to the
 * printed sheet. The first fixture runs single steps: the choices load the tables, kind and stock
 * pick a layout, and a step fills rows whose lines and sort keys are compared. The second fixture
 * adds a report database and prints to a PDF, then counts the rows of labelaward and reads the
 * text back. Steps write rows in their own order while the key decides the order on the sheet, so
 * tests look at both.
 */
#include "run/RunTest.h"

#include "labels/MailRegLabels.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Messages.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportPrinting.h"
#include "support/PdfText.h"

#include <QDir>

using namespace velmora::labels;

namespace velmora::test {
namespace {

// Mailing, registration and competitor-number labels of a small meet of the test's own.
class MailRegLabelsTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        // Many expected texts rest on these values: entered ages give the 14 after a name, and
        // Lastname_first off gives "Al Ames" rather than the last name in front.
        setMeet({{"Meet_name1", "Spring Invitational"}, {"Enter_ages", true}, {"Meet_class", 3},
                 {"language_choice", "English"}, {"Lastname_first", false}});
        // With no teams to begin with, label counts depend on the rows a test adds itself.
        meet().execute("DELETE FROM Team");
    }
    // Entries in more are written over the defaults, so a test names just the fields it cares
    // about and may also replace a default.
    qint64 team(const QString& name, const QString& abbr, const QVariantMap& more = {})
    {
        QVariantMap values{{"Team_name", name}, {"Team_abbr", abbr}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            values[it.key()] = it.value();
        return addRow("Team", values);
    }
    // An athlete is a male of 14 without a competitor number unless more says otherwise. Several
    // tests lean on the missing number, so a default Comp_no here would change their counts.
    qint64 athlete(const QString& last, const QString& first, qint64 teamNo, const QVariantMap& more = {})
    {
        QVariantMap values{{"Last_name", last}, {"First_name", first}, {"Team_no", teamNo}, {"Ath_age", 14},
                           {"Ath_Sex", "M"}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            values[it.key()] = it.value();
        return addRow("Athlete", values);
    }
    // Loads the tables for the given choices and calls one step through a member pointer. A new
    // step and new rows are made per call, so the running number in the keys begins again at
    // 00001.
    MailLabelRows run(const MailLabelChoices& o, void (MailLabelStep::*step)())
    {
        MailLabelTables tables;
        tables.load(meet(), o, false);
        MailLabelRows rows;
        MailLabelStep s{o, tables, session.services(), MailLabelLayoutOf(o.kind, o.stock), messages, rows};
        (s.*step)();
        return rows;
    }
    // Stops one stage earlier than run(): it asks for the event lines of a single athlete, without
    // any label being laid out around them.
    std::vector<AthleteEventLine> eventLines(const MailLabelChoices& o, qint64 athNo)
    {
        MailLabelTables tables;
        tables.load(meet(), o, true);
        MailLabelRows rows;
        MailLabelStep s{o, tables, session.services(), MailLabelLayoutOf(o.kind, o.stock), messages, rows};
        return s.BuildAthleteEventLines(athNo);
    }
    // Takes off the padding and the blank lines at the end. Blank lines in between stay, so a line
    // that slipped down still makes a comparison fail.
    static QStringList trimmed(const QStringList& lines)
    {
        QStringList out;
        for (const QString& l : lines)
            out << l.trimmed();
        while (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }
    ui::Messages messages;
};

TEST_F(MailRegLabelsTest, TemplateAndLinesByKindAndStock)
{
    // The line count is what the stock can show, the buffer what a row carries: the stocks with 5
    // lines carry 5, while those with 7, 11 and 19 carry 19. The large flag is not the same as a
    // 19-line buffer, since competitor labels on stock 4 have the buffer but not the flag.
    const struct {
        int kind, stock;
        const char* name;
        int lines, buffer;
        bool large;
    } cases[] = {
        {AthleteMailingLabels, 0, "zorvlabelaward3x10", 5, 5, false},
        {CompetitorLabels, 0, "zorvlabelcompno3x10", 5, 5, false},
        {AthleteRegistration, 0, "zorvlabelreg3x10", 5, 5, false},
        {TeamRegistration, 1, "zorvlabelreg2x10", 5, 5, false},
        {RelayRegistration, 1, "zorvlabelaward2x10", 5, 5, false},
        {TeamMailingLabels, 5, "zorvlabelawarda4", 5, 5, false},
        {CompetitorLabels, 6, "zorvlabelcompnoa4aus", 5, 5, false},
        {AthleteRegistration, 7, "zorvlabelregdot1x", 5, 5, false},
        {AthleteRegistration, 2, "zorvlabelaward2x7", 7, 19, true},
        {RelayRegistration, 3, "zorvlabelaward2x5", 11, 19, false},
        {TeamRegistration, 4, "zorvlabelaward2x3", 19, 19, true},
        {CompetitorLabels, 4, "zorvlabelaward2x3", 19, 19, false},
    };
    for (const auto& c : cases) {
        const MailLabelLayout l = MailLabelLayoutOf(c.kind, c.stock);
        EXPECT_EQ(l.templateName, c.name) << c.kind << "/" << c.stock;
        EXPECT_EQ(l.lineCount, c.lines) << c.kind << "/" << c.stock;
        EXPECT_EQ(l.bufferLines, c.buffer) << c.kind << "/" << c.stock;
        EXPECT_EQ(l.largeStock, c.large) << c.kind << "/" << c.stock;
        // Also looks for the template on disk, so a misspelt name fails here and not first at a
        // print.
        EXPECT_TRUE(QFileInfo::exists(reports::reportTemplatePath(l.templateName))) << c.name;
    }
}

TEST_F(MailRegLabelsTest, SelectionsFromTheChoices)
{
    MailLabelChoices o;
    // Sex 2 selects "M", 1 selects "F" and 3, the default, both.
    o.sex = 2;
    o.teamNo = 7;
    o.divisionNo = 3; // a team wins over a division
    o.secondSort = SortPostalCode;
    // Ages 0 and 109 are the ends of the range and add no condition, so neither shows up in the
    // SQL.
    LabelQuery a = AthleteSelectionQuery(o, 0, 109);
    EXPECT_EQ(a.sql, "SELECT * FROM athlete WHERE ath_sex = ? AND team_no = ? ORDER BY home_zip, last_name, first_name, initial");
    // The values must follow the order of the question marks, sex before team.
    EXPECT_EQ(a.values, (QVariantList{"M", 7}));
    LabelQuery t = TeamSelectionQuery(o);
    EXPECT_EQ(t.sql, "SELECT * FROM team WHERE team_no = ? ORDER BY team_zip");
    o = MailLabelChoices();
    o.divisionNo = 3;
    a = AthleteSelectionQuery(o, 10, 109);
    // The division has no place in the athlete query; it is applied to the teams below. Both sexes
    // are written out as letters, which leaves the low age as the one bound value.
    EXPECT_EQ(a.sql, "SELECT * FROM athlete WHERE (ath_sex = 'F' OR ath_sex = 'M') AND ath_age >= ? "
                     "ORDER BY last_name, first_name, initial");
    EXPECT_EQ(a.values, QVariantList{10});
    // The mirror case: a low age of 0 adds nothing and the high age of 12 is the single value.
    EXPECT_EQ(AthleteSelectionQuery(o, 0, 12).values, QVariantList{12});
    EXPECT_EQ(TeamSelectionQuery(o).sql, "SELECT * FROM team WHERE team_div = ? ORDER BY team_name");

    // Ages: a blank or zero high age is no upper bound; both blank, no bound at all.
    const qint64 t1 = team("Hawks", "HAW");
    athlete("Young", "Al", t1, {{"Ath_age", 9}});
    athlete("Mid", "Bo", t1, {{"Ath_age", 12}});
    athlete("Old", "Cy", t1, {{"Ath_age", 40}});
    athlete("Fem", "Di", t1, {{"Ath_age", 12}, {"Ath_Sex", "F"}});
    // With ages 9, 12, 12 and 40, a low age of 10 drops Young. A high age of "0" must keep Old at
    // 40, and "12" includes the 12-year-olds, of whom sex 1 leaves Fem.
    const struct {
        const char* low;
        const char* high;
        int sex;
        QStringList names;
    } ages[] = {{"", "", 3, {"Fem", "Mid", "Old", "Young"}},
                {"10", "", 3, {"Fem", "Mid", "Old"}},
                {"10", "0", 2, {"Mid", "Old"}},
                {"", "12", 1, {"Fem"}}};
    for (const auto& c : ages) {
        MailLabelChoices choices;
        choices.lowAge = c.low;
        choices.highAge = c.high;
        choices.sex = c.sex;
        MailLabelTables tables;
        tables.load(meet(), choices, false);
        QStringList names;
        for (const db::Row& r : tables.athletes)
            names << r.text("Last_name");
        EXPECT_EQ(names, c.names) << c.low << "-" << c.high;
    }
}

TEST_F(MailRegLabelsTest, DivisionsAndAssociationCodes)
{
    // Rows run from 1 to 3 and columns from 0 to 2, holding abbreviation, number and name. The C
    // array starts at 0, hence rows[r - 1].
    common::GridArray list(1, 3, 0, 2);
    const char* rows[][3] = {{"--", "0", "All Divisions"}, {"JV", "4", "Junior"}, {"V", "9", "Varsity"}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 3; ++c)
            list.set(r, c, rows[r - 1][c]);
    // The division is found by the abbreviation at the front of the combo text, whatever the
    // number of blanks after it. Empty text and an unknown abbreviation give 0, the same as the
    // entry for all divisions, so neither narrows a selection.
    EXPECT_EQ(DivisionNumberOf(list, "JV   Junior"), 4);
    EXPECT_EQ(DivisionNumberOf(list, "V    Varsity"), 9);
    EXPECT_EQ(DivisionNumberOf(list, "--  All Divisions"), 0);
    EXPECT_EQ(DivisionNumberOf(list, ""), 0);
    EXPECT_EQ(DivisionNumberOf(list, "X  Other"), 0);

    // The result has two characters in all these cases, which keeps sort keys that begin with it
    // aligned: "C" is padded, "CAX" is cut, "00" counts as no code. Another meet type, or a meet
    // without birthdate ranges, gives two blanks even for "CA".
    const struct {
        const char* lsc;
        int type;
        bool ranges;
        const char* code;
    } codes[] = {{"CA", 2, true, "CA"}, {"C", 2, true, "C "}, {"00", 2, true, "  "}, {"", 2, true, "  "},
                 {"CAX", 2, true, "CA"}, {"CA", 1, true, "  "}, {"CA", 2, false, "  "}};
    for (const auto& c : codes)
        EXPECT_EQ(AssociationCode(c.lsc, c.type, c.ranges), c.code) << c.lsc << c.type << c.ranges;
}

TEST_F(MailRegLabelsTest, TeamMailingLinesByAddressShape)
{
    // The label has five lines. The first team needs four, so the coach gets a line alone; the
    // second would need six, so team and coach share one. A country of "---" is not printed. An
    // address counts as missing without a street, or with nothing for the city line, and then the
    // label depends on noAddress.
    const struct {
        QVariantMap fields;
        bool noAddress; // "Include teams / athletes with no address"
        QStringList lines;
    } cases[] = {
        {{{"Team_head", "Ann Coach"}, {"Team_addr1", "1 Main St"}, {"Team_city", "Springfield"}, {"Team_state", "IL"},
          {"Team_zip", "62701"}},
         false,
         {"Ann Coach", "Hawks", "1 Main St", "Springfield, IL 62701"}},
        {{{"Team_head", "Ann Coach"}, {"Team_addr1", "1 Main St"}, {"Team_addr2", "Suite 4"}, {"Team_prov", "Ontario"},
          {"Team_city", "Ottawa"}, {"Team_zip", "K1A"}, {"Team_cntry", "CAN"}},
         false,
         {"Hawks - Ann Coach", "1 Main St", "Suite 4", "Ontario", "Ottawa K1A CAN"}},
        {{{"Team_addr1", "1 Main St"}, {"Team_city", "Springfield"}, {"Team_cntry", "---"}},
         false,
         {"Hawks", "1 Main St", "Springfield"}},
        {{{"Team_addr1", "1 Main St"}, {"Team_state", "IL"}, {"Team_zip", "62701"}},
         false,
         {"Hawks", "1 Main St", ", IL 62701"}},
        {{{"Team_city", "Springfield"}}, false, {}},
        {{{"Team_city", "Springfield"}}, true, {"Hawks", "Springfield"}},
        {{{"Team_addr1", "1 Main St"}, {"Team_cntry", "---"}}, false, {}},
        {{{"Team_addr1", "1 Main St"}, {"Team_cntry", "---"}}, true, {"Hawks", "1 Main St"}},
    };
    for (const auto& c : cases) {
        // Leaves one team per case, so there is either one label or none.
        meet().execute("DELETE FROM Team");
        team("Hawks", "HAW", c.fields);
        MailLabelChoices o;
        o.kind = TeamMailingLabels;
        o.checks[IncludeNoAddress] = c.noAddress;
        const MailLabelRows rows = run(o, &MailLabelStep::WriteTeamLabels);
        if (c.lines.isEmpty()) {
            EXPECT_TRUE(rows.labels.empty()) << c.fields.value("Team_city").toString().toStdString();
            continue;
        }
        ASSERT_EQ(rows.labels.size(), 1u);
        EXPECT_EQ(trimmed(rows.labels[0].lines), c.lines);
        // The lines are filled up with blanks to 55 characters and the label to its five lines,
        // which is why the texts above are compared after trimming.
        EXPECT_EQ(rows.labels[0].lines.size(), 5);
        for (const QString& line : rows.labels[0].lines)
            EXPECT_EQ(line.size(), 55);
        EXPECT_EQ(rows.labels[0].key, "00001");
    }
}

TEST_F(MailRegLabelsTest, TeamRegistrationLabelsWithCodesOnEveryStock)
{
    // Type 2 together with birthdate ranges is what lets an association code onto the label; see
    // AssociationCode above.
    setMeet({{"Meet_meettype", 2}, {"usedivision_birthdateranges", true}});
    // Added first but expected second, since the team selection orders by name. Its code "00"
    // counts as blank, so no "-00" follows the name.
    team("Zebras", "ZEB", {{"Team_lsc", "00"}});
    team("Central Athletics Long Valley", "CEN", {{"Team_lsc", "CA"}});
    MailLabelChoices o;
    o.kind = TeamRegistration;
    o.stock = 3;
    const MailLabelRows rows = run(o, &MailLabelStep::WriteTeamLabels);
    ASSERT_EQ(rows.labels.size(), 2u);
    // Stock 3 shows 11 lines, and the team label is filled up to just that many.
    EXPECT_EQ(rows.labels[0].lines.size(), 11);
    EXPECT_EQ(rows.labels[0].lines[0].trimmed(), "Central Athletics Long Valley-CA");
    EXPECT_EQ(rows.labels[0].lines[1].trimmed(), "CEN");
    EXPECT_EQ(rows.labels[1].lines[0].trimmed(), "Zebras");
    EXPECT_EQ(rows.labels[1].key, "00002");
}

TEST_F(MailRegLabelsTest, RelayLabels)
{
    // The first setting drops the letter of an A relay, so "Central (CEN)" stands without 'A'
    // while a B relay still shows 'B'. The second blanks the name of the unattached team but
    // leaves its abbreviation.
    setMeet({{"suppress_Arelay", true}, {"suppress_UNATeamName", true}});
    const qint64 central = team("Central", "CEN");
    const qint64 una = team("Unattached", "UNA");
    const qint32 relay4 = addEvent({{"Event_no", 12}, {"Event_ltr", "A"}, {"Ind_rel", "R"}, {"Event_stroke", "W"},
                                    {"Event_dist", 400.0}, {"Relay_size", 4}});
    // Two rounds make the preliminary heat, lane and legs the ones to print, although this event's
    // relay below also has final ones.
    const qint32 relay8 = addEvent({{"Event_no", 5}, {"Ind_rel", "R"}, {"Event_stroke", "W"}, {"Event_dist", 800.0},
                                    {"Relay_size", 4}, {"Event_rounds", 2}});
    const qint64 ames = athlete("Ames", "Al", central);
    const qint64 best = athlete("Best", "Bo", central, {{"Ath_Sex", "F"}});
    const qint64 a12 = addRow("Relay", {{"Event_ptr", relay4}, {"Team_no", central}, {"Team_ltr", "A"}, {"Fin_heat", 2},
                                        {"Fin_lane", 5}});
    addRow("Relay", {{"Event_ptr", relay4}, {"Team_no", central}, {"Team_ltr", "B"}, {"Scr_stat", true}});
    // Heat and lane differ between the rounds, 1/3 and 1/7, so the label shows which round was
    // taken.
    const qint64 p5 = addRow("Relay", {{"Event_ptr", relay8}, {"Team_no", central}, {"Team_ltr", "B"}, {"Pre_heat", 1},
                                       {"Pre_lane", 3}, {"Fin_heat", 1}, {"Fin_lane", 7}});
    addRow("Relay", {{"Event_ptr", relay8}, {"Team_no", una}, {"Team_ltr", "A"}});
    addRow("RelayNames", {{"Relay_no", a12}, {"Ath_no", ames}, {"Event_round", "F"}, {"Pos_no", 1}});
    addRow("RelayNames", {{"Relay_no", a12}, {"Ath_no", best}, {"Event_round", "F"}, {"Pos_no", 2}});
    addRow("RelayNames", {{"Relay_no", p5}, {"Ath_no", best}, {"Event_round", "P"}, {"Pos_no", 3}});
    addRow("RelayNames", {{"Relay_no", p5}, {"Ath_no", ames}, {"Event_round", "F"}, {"Pos_no", 3}});

    MailLabelChoices o;
    o.kind = RelayRegistration;
    o.checks[IncludeHeatLane] = true;
    o.checks[IncludeEventNo] = true;
    MailLabelRows rows = run(o, &MailLabelStep::WriteRelayLabels);
    // Three remain: Central A in event 12A, Central B in event 5 and the unattached relay in event
    // 5.
    ASSERT_EQ(rows.labels.size(), 3u); // the scratched B relay has none
    // Teams by the selection's name order; the unattached team's key is blank.
    EXPECT_EQ(rows.labels[0].lines[0], "Central (CEN) 2/5");
    EXPECT_TRUE(rows.labels[0].lines[1].startsWith("#12A ")) << rows.labels[0].lines[1].toStdString();
    // Two legs share a line. Legs 1 and 2 stand on lines[2], so leg 3 of the next relay is looked
    // for on lines[3].
    EXPECT_EQ(rows.labels[0].lines[2], "Al Ames 14  Bo Best 14");
    // The key is the capitalised team name in 30 places, the event number in three digits and the
    // event letter or a blank. Event 12A is written before event 5 here, but "005 " sorts ahead of
    // "012A" within the team.
    EXPECT_EQ(rows.labels[0].key, QString("CENTRAL").leftJustified(30) + "012A");
    EXPECT_EQ(rows.labels[1].lines[0], "Central (CEN 'B') 1/3");
    EXPECT_EQ(rows.labels[1].lines[3].trimmed(), "Bo Best 14"); // the preliminary legs of a two-round relay
    EXPECT_EQ(rows.labels[1].key, QString("CENTRAL").leftJustified(30) + "005 ");
    EXPECT_EQ(rows.labels[2].lines[0], " (UNA)");
    // The suppressed name is blank in the key as well, so the unattached relays sort ahead of
    // named teams.
    EXPECT_EQ(rows.labels[2].key, QString(30, ' ') + "005 ");
    EXPECT_EQ(rows.labels[2].lines.size(), 5);

    // Scratches included, the women only: the men's legs stay blank; eight legs on the 7-line stock.
    o.checks[IncludeScratches] = true;
    o.checks[IncludeHeatLane] = false;
    o.checks[IncludeEventNo] = false;
    o.sex = 1;
    o.stock = 2;
    rows = run(o, &MailLabelStep::WriteRelayLabels);
    // The scratched B relay of event 12 now counts. Limiting the sex drops no relay, it just
    // empties the places of the other legs.
    ASSERT_EQ(rows.labels.size(), 4u);
    EXPECT_EQ(rows.labels[0].lines.size(), 19);
    EXPECT_EQ(rows.labels[0].lines[0], "Central (CEN)");
    EXPECT_FALSE(rows.labels[0].lines[1].startsWith("#"));
    // Leg 1 is a man, so his place stays blank and Bo Best keeps the second place instead of
    // moving to the front.
    EXPECT_EQ(rows.labels[0].lines[2], "   Bo Best 14");
    EXPECT_EQ(rows.labels[1].lines[0], "Central (CEN 'B')");

    // Declaration method: only declared relays.
    setMeet({{"use_declarationmethod", true}});
    // One relay of the four is marked as declared, so one label must be left once scratches are
    // off again.
    meet().execute("UPDATE Relay SET Dec_stat = 'D' WHERE Relay_no = ?", {a12});
    o.checks[IncludeScratches] = false;
    rows = run(o, &MailLabelStep::WriteRelayLabels);
    ASSERT_EQ(rows.labels.size(), 1u);
    EXPECT_EQ(rows.labels[0].lines[0], "Central (CEN)");
}

TEST_F(MailRegLabelsTest, EventLinesInOrderWithStatusHeatLaneAndDivision)
{
    const qint64 hawks = team("Hawks", "HAW");
    const qint64 ames = athlete("Ames", "Al", hawks, {{"Comp_no", 101}});
    // The events are added in the order 12, 3, 12A, 7, so the sorted result cannot come from the
    // order of the rows.
    const qint32 e12 = addEvent({{"Event_no", 12}, {"Div_no", 2}});
    const qint32 e3 = addEvent({{"Event_no", 3}, {"Event_stroke", "B"}, {"Event_dist", 200.0}});
    const qint32 e12a = addEvent({{"Event_no", 12}, {"Event_ltr", "A"}});
    const qint32 relay7 = addEvent({{"Event_no", 7}, {"Ind_rel", "R"}, {"Event_stroke", "W"}, {"Event_dist", 400.0},
                                    {"Relay_size", 4}});
    addRow("Entry", {{"Event_ptr", e12}, {"Ath_no", ames}, {"ConvSeed_time", 12.34}, {"Fin_heat", 2}, {"Fin_lane", 4},
                     {"Scr_stat", true}});
    addRow("Entry", {{"Event_ptr", e3}, {"Ath_no", ames}, {"ConvSeed_time", 25.5}, {"Alt_stat", true}});
    // A heat without a lane, to show that the pair is printed only when both are there.
    addRow("Entry", {{"Event_ptr", e12a}, {"Ath_no", ames}, {"Fin_heat", 3}});
    const qint64 r = addRow("Relay", {{"Event_ptr", relay7}, {"Team_no", hawks}, {"Team_ltr", "A"}});
    // The athlete is named for the same relay in two rounds, which must still give a single event
    // line.
    addRow("RelayNames", {{"Relay_no", r}, {"Ath_no", ames}, {"Event_round", "F"}, {"Pos_no", 2}});
    addRow("RelayNames", {{"Relay_no", r}, {"Ath_no", ames}, {"Event_round", "P"}, {"Pos_no", 2}});

    MailLabelChoices o;
    o.kind = AthleteRegistration;
    o.stock = 3;
    std::vector<AthleteEventLine> lines = eventLines(o, ames);
    ASSERT_EQ(lines.size(), 2u); // the scratch and the alternate left out
    // The key is the event number in 12 digits followed by the event letter or a blank.
    EXPECT_EQ(lines[0].key, "000000000007 ");
    EXPECT_TRUE(lines[0].longTitle.endsWith(" 'A'")) << lines[0].longTitle.toStdString();
    EXPECT_EQ(lines[1].key, "000000000012A");
    EXPECT_EQ(lines[1].status, "");

    o.checks[IncludeScratches] = true;
    o.checks[IncludeAlternates] = true;
    o.checks[IncludeHeatLane] = true;
    o.checks[IncludeEventNo] = true;
    lines = eventLines(o, ames);
    ASSERT_EQ(lines.size(), 4u);
    QStringList keys;
    for (const AthleteEventLine& l : lines)
        keys << l.key.right(3);
    // The last three characters are two digits and the letter place. A blank sorts before "A", so
    // event 12 comes before 12A.
    EXPECT_EQ(keys, (QStringList{"03 ", "07 ", "12 ", "12A"}));
    EXPECT_EQ(lines[0].status, "ALT ");
    EXPECT_EQ(lines[0].mark, "25.50");
    EXPECT_TRUE(lines[0].longTitle.startsWith("#3 ")) << lines[0].longTitle.toStdString();
    // The status is put together from left to right: "SCR " or "ALT " first, then heat and lane as
    // 2/4.
    EXPECT_EQ(lines[2].status, "SCR 2/4");
    EXPECT_EQ(lines[2].mark, "12.34");
    EXPECT_EQ(lines[3].status, ""); // heat 3, lane 0: no heat and lane
    EXPECT_TRUE(lines[3].shortTitle.startsWith("#12A ")) << lines[3].shortTitle.toStdString();

    // Divisions by entry: the event's division abbreviation, after a blank when there is a status.
    meet().execute("DELETE FROM Divisions");
    addRow("Divisions", {{"Div_no", 2}, {"Div_abbr", "JV"}, {"Div_name", "Junior"}});
    setMeet({{"Meet_meettype", 4}});
    lines = eventLines(o, ames);
    ASSERT_EQ(lines.size(), 4u);
    // The division follows after a blank. Event 12 alone carries Div_no 2, so lines[2] is the one
    // to look at.
    EXPECT_EQ(lines[2].status, "SCR 2/4 JV");
    o.checks[IncludeHeatLane] = false;
    // Without heat and lane two blanks are left, the one that ends "SCR " and the one set before
    // the division.
    EXPECT_EQ(eventLines(o, ames)[2].status, "SCR  JV");
    meet().execute("UPDATE Entry SET Scr_stat = 0");
    // With no status in front there is no leading blank either.
    EXPECT_EQ(eventLines(o, ames)[2].status, "JV");
    EXPECT_TRUE(eventLines(o, 99999).empty());
}

TEST_F(MailRegLabelsTest, CompetitorLabelsCopiesRangeAndNumbers)
{
    const qint64 hawks = team("Hawks", "HAW");
    // Of the four athletes, Ames lies in the range up to 500, Best has no number, Cole lies above
    // it and Nobody has no team.
    athlete("Ames", "Al", hawks, {{"Comp_no", 123}});
    athlete("Best", "Bo", hawks);
    athlete("Cole", "Cy", hawks, {{"Comp_no", 900}});
    athlete("Nobody", "Ed", 0, {{"Comp_no", 5}}); // no team: no label
    MailLabelChoices o;
    o.kind = CompetitorLabels;
    o.compHigh = "500";
    o.copies = "3";
    o.firstSort = SortByAthlete;
    MailLabelRows rows = run(o, &MailLabelStep::WriteAthleteLabels);
    // Two athletes with three copies each. The low number is "0" by default, which lets the
    // unnumbered Best in.
    ASSERT_EQ(rows.labels.size(), 6u);
    EXPECT_EQ(trimmed(rows.labels[0].lines), (QStringList{"#123", "Al Ames  14", "Hawks"}));
    EXPECT_EQ(rows.labels[2].lines, rows.labels[0].lines);
    // Copies repeat the lines, but the running number in the key goes on from copy to copy.
    EXPECT_EQ(rows.labels[2].key, "00003");
    EXPECT_EQ(rows.labels[3].lines[0], " "); // no number: a blank first line
    EXPECT_EQ(rows.labels[3].lines[1], "Bo Best  14");

    // A low number of 1 shuts out the athlete without a number, and an empty copies box counts as
    // one copy, so Ames alone is left.
    o.compLow = "1";
    o.copies = "";
    o.firstSort = SortByCompetitor;
    rows = run(o, &MailLabelStep::WriteAthleteLabels);
    ASSERT_EQ(rows.labels.size(), 1u);
    // Sorted by competitor, the key is the number itself in five digits, no longer the running
    // number.
    EXPECT_EQ(rows.labels[0].key, "00123");
    o.compLow = "0";
    // The other way to leave out unnumbered athletes: the range starts at 0 again, but the check
    // box is off.
    o.checks[IncludeNoCompetitorNo] = false;
    EXPECT_EQ(run(o, &MailLabelStep::WriteAthleteLabels).labels.size(), 1u);

    // Blank, zero and text that is no number all mean one copy. 32767 is the highest count taken;
    // one more gives -1, which marks a value to be refused, as the print test with 40000 shows.
    const struct {
        const char* box;
        int copies;
    } copies[] = {{"", 1}, {"0", 1}, {"3", 3}, {"32767", 32767}, {"32768", -1}, {"abc", 1}};
    for (const auto& c : copies)
        EXPECT_EQ(MailLabelStep::CopiesOf(c.box), c.copies) << c.box;
}

TEST_F(MailRegLabelsTest, AthleteLabelsAndTheirKeys)
{
    setMeet({{"Meet_meettype", 2}, {"usedivision_birthdateranges", true}, {"suppress_UNATeamName", true}});
    // The abbreviation is in lower case on purpose, because the mailing label must show it as
    // "(HAW)".
    const qint64 hawks = team("Hawks", "haw", {{"Team_lsc", "NE"}});
    const qint64 una = team("Unattached", "UNA");
    athlete("Ames", "Al", hawks, {{"Comp_no", 42}, {"Home_zip", "62701"}, {"Home_addr1", "1 Main St"},
                                  {"Home_city", "Springfield"}, {"Home_state", "IL"}, {"Home_cntry", "---"}});
    // City and postal code but no street: this athlete is the one without an address in the
    // mailing part.
    athlete("Lone", "Lu", una, {{"Home_city", "Springfield"}, {"Home_zip", "12345"}});

    // Registration on a 5-line stock: name and age, the upper-cased team with its code.
    MailLabelChoices o;
    o.kind = AthleteRegistration;
    MailLabelRows rows = run(o, &MailLabelStep::WriteAthleteLabels);
    ASSERT_EQ(rows.labels.size(), 2u);
    EXPECT_EQ(trimmed(rows.labels[0].lines), (QStringList{"Al Ames  14", "HAWKS-NE"}));
    // With the unattached name suppressed, the team line is a single blank and not left out, so
    // the lines keep their places.
    EXPECT_EQ(rows.labels[1].lines[1], " ");

    // Mailing, by team: the abbreviation after the name, none for the unattached; the address.
    o.kind = AthleteMailingLabels;
    o.checks[IncludeNoAddress] = false;
    rows = run(o, &MailLabelStep::WriteAthleteLabels);
    // Lone has no street, so Ames alone gets a label until IncludeNoAddress is set.
    ASSERT_EQ(rows.labels.size(), 1u);
    EXPECT_EQ(trimmed(rows.labels[0].lines), (QStringList{"Al Ames  (HAW)", "1 Main St", "Springfield, IL 62701"}));
    o.checks[IncludeNoAddress] = true;
    rows = run(o, &MailLabelStep::WriteAthleteLabels);
    ASSERT_EQ(rows.labels.size(), 2u);
    EXPECT_EQ(trimmed(rows.labels[1].lines), (QStringList{"Lu Lone", "Springfield 12345"}));

    // Last and first name are padded to 20 places each, so a short last name cannot run into the
    // first name when keys are compared.
    const QString ames = QString("AMES").leftJustified(20) + QString("AL").leftJustified(20);
    // The first sort leads the key and the second fills the rest. By athlete, the key is a running
    // number, a postal code in 10 places or a number in 5. By team, the name in 30 places and a
    // "Z" come first; coach labels have a blank instead of the "Z" and so go ahead of the
    // athletes. By competitor, the second sort has no effect. By association, the two-letter code
    // comes before the team.
    const struct {
        int first, second;
        QString key;
    } keys[] = {
        {SortByAthlete, SortAlphabetical, "00001"},
        {SortByAthlete, SortPostalCode, "62701     "},
        {SortByAthlete, SortCompetitorNo, "00042"},
        {SortByTeam, SortAlphabetical, QString("HAWKS").leftJustified(30) + "Z" + ames},
        {SortByTeam, SortPostalCode, QString("HAWKS").leftJustified(30) + "Z62701     "},
        {SortByTeam, SortCompetitorNo, QString("HAWKS").leftJustified(30) + "Z00042"},
        {SortByCompetitor, SortPostalCode, "00042"},
        {SortByAssocTeam, SortAlphabetical, "NE" + QString("HAWKS").leftJustified(30) + "Z" + ames},
    };
    o.kind = AthleteRegistration;
    for (const auto& c : keys) {
        o.firstSort = c.first;
        o.secondSort = c.second;
        rows = run(o, &MailLabelStep::WriteAthleteLabels);
        ASSERT_FALSE(rows.labels.empty());
        // Looked up by name, as the second sort can change the order in which the athletes are
        // written.
        const auto found = std::find_if(rows.labels.begin(), rows.labels.end(),
                                        [](const auto& l) { return l.lines[0].startsWith("Al Ames"); });
        ASSERT_NE(found, rows.labels.end());
        EXPECT_EQ(found->key, c.key) << c.first << "/" << c.second;
    }
    // The longest key above: code, team, marker and the two names, 2 + 30 + 1 + 40.
    EXPECT_EQ(QString("NE").size() + 30 + 1 + 40, 73);
}

TEST_F(MailRegLabelsTest, LargeStockEventLinesOneOrTwoToALine)
{
    const qint64 hawks = team("Hawks", "HAW");
    const qint64 ames = athlete("Ames", "Al", hawks, {{"Comp_no", 7}});
    athlete("Best", "Bo", hawks); // no entries
    // Forty entries are made once; the cases below vary the number in use by scratching the rest.
    for (int e = 1; e <= 40; ++e)
        addRow("Entry", {{"Event_ptr", addEvent({{"Event_no", e}})}, {"Ath_no", ames}, {"ConvSeed_time", 11.5}});
    MailLabelChoices o;
    o.kind = AthleteRegistration;
    o.compHigh = "100";
    // Name, number and team take three lines, leaving 4 on the 7-line stock and 16 on the 19-line
    // one. Events stand singly while they fit: 4 do, but 5 become pairs on three lines. Forty
    // events fill 16 lines with 32 of them, so the last 8 do not appear.
    const struct {
        int stock, events;
        QStringList shape; // "1" one event, "2" a pair, "" blank; lines 4 on
    } cases[] = {
        {2, 4, {"1", "1", "1", "1"}},
        {2, 5, {"2", "2", "1"}},
        {4, 16, QStringList(16, "1")},
        {4, 40, QStringList(16, "2")},
    };
    for (const auto& c : cases) {
        // Scratches the events numbered above the wanted count and sets the rest back to 0, so a
        // case does not depend on the one before it. Scratched entries stay off the label because
        // IncludeScratches is not set.
        meet().execute("UPDATE Entry SET Scr_stat = CASE WHEN Event_ptr IN (SELECT Event_ptr FROM Event WHERE Event_no > ?) "
                       "THEN 1 ELSE 0 END",
                       {c.events});
        o.stock = c.stock;
        const MailLabelRows rows = run(o, &MailLabelStep::WriteAthleteLabels);
        ASSERT_EQ(rows.labels.size(), 1u) << "no label without entries";
        const QStringList& lines = rows.labels[0].lines;
        EXPECT_EQ(lines.size(), 19);
        EXPECT_EQ(lines[0], "Al Ames  14");
        EXPECT_EQ(lines[1], "#7");
        EXPECT_EQ(lines[2], "Hawks");
        QStringList shape;
        for (int i = 3; i < 19; ++i) {
            if (lines[i] == " ")
                continue;
            EXPECT_LE(lines[i].size(), 65);
            // A line holding " - " is counted as a pair, and this works because single lines do
            // not contain it.
            shape << (lines[i].contains(" - ") ? "2" : "1");
        }
        EXPECT_EQ(shape, c.shape) << c.stock << "/" << c.events;
        if (c.events == 40) {
            // Index 18 is the last of the 19 lines, so the mark found there shows that the buffer
            // is filled to its end.
            EXPECT_TRUE(lines[18].contains("11.50")) << lines[18].toStdString();
        }
    }
    // Now Best gets a label without any entries, but has no competitor number, so switching that
    // choice off below takes the label away again.
    o.checks[IncludeNoEntries] = true;
    o.stock = 2;
    EXPECT_EQ(run(o, &MailLabelStep::WriteAthleteLabels).labels.size(), 2u);
    o.checks[IncludeNoCompetitorNo] = false;
    EXPECT_EQ(run(o, &MailLabelStep::WriteAthleteLabels).labels.size(), 1u);
}

TEST_F(MailRegLabelsTest, CoachKeysAgainstTheAthletes)
{
    // The blanks around the head coach's name are there to be trimmed; the label below must read
    // "Coach Hal Head".
    const qint64 hawks = team("Hawks", "HAW", {{"Team_head", "  Hal Head "}, {"Team_asst", "Ann Asst"}});
    team("Owls", "OWL", {{"Team_c7", "Seven"}});
    // A team with no coach in any field adds no label: one athlete and three coaches make the four
    // labels expected.
    team("Empty", "EMP");
    athlete("Ames", "Al", hawks, {{"Comp_no", 12}, {"Home_zip", "11111"}});
    MailLabelChoices o;
    o.kind = AthleteRegistration;
    o.checks[IncludeCoaches] = true;
    // Both steps run on the same MailLabelStep, athletes first, so the running number goes on from
    // one to the other and the first coach gets 00002 after the athlete's 00001. The choices are
    // captured by reference, so a call sees the sorts just set.
    const auto coachRun = [&] {
        MailLabelTables tables;
        tables.load(meet(), o, false);
        MailLabelRows rows;
        MailLabelStep s{o, tables, session.services(), MailLabelLayoutOf(o.kind, o.stock), messages, rows};
        s.WriteAthleteLabels();
        s.WriteCoachLabels();
        return rows;
    };
    const QString hawksKey = QString("HAWKS").leftJustified(30);
    // Where an athlete's own value leads, "ZZZZZ" moves coaches behind any digits. Where the team
    // leads, the coach has a blank in the place of the athletes' "Z", and blanks fill the key up
    // to the athlete's length: 35 before the number against 40 places of names, 5 against a postal
    // code of 10, none against a competitor number of 5.
    const struct {
        int first, second;
        QString athleteKey, headKey;
    } cases[] = {
        {SortByAthlete, SortAlphabetical, "00001", "00002"},
        {SortByAthlete, SortPostalCode, "11111     ", "ZZZZZ00002"},
        {SortByAthlete, SortCompetitorNo, "00012", "ZZZZZ00002"},
        {SortByCompetitor, SortAlphabetical, "00012", "ZZZZZ00002"},
        {SortByTeam, SortAlphabetical, hawksKey + "Z" + QString("AMES").leftJustified(20) + QString("AL").leftJustified(20),
         hawksKey + " " + QString(35, ' ') + "00002"},
        {SortByTeam, SortPostalCode, hawksKey + "Z11111     ", hawksKey + " " + QString(5, ' ') + "00002"},
        {SortByTeam, SortCompetitorNo, hawksKey + "Z00012", hawksKey + " 00002"},
        {SortByAssocTeam, SortCompetitorNo, "  " + hawksKey + "Z00012", "  " + hawksKey + " 00002"},
    };
    for (const auto& c : cases) {
        o.firstSort = c.first;
        o.secondSort = c.second;
        const MailLabelRows rows = coachRun();
        ASSERT_EQ(rows.labels.size(), 4u);
        EXPECT_EQ(rows.labels[0].key, c.athleteKey);
        EXPECT_EQ(rows.labels[1].key, c.headKey) << c.first << "/" << c.second;
        // Where the team leads the key, the coach goes first in the team; otherwise after the athletes.
        if (c.first == SortByTeam || c.first == SortByAssocTeam) {
            // Equal length keeps the fields in the same columns, so the comparison is decided at
            // the marker after the team name.
            EXPECT_EQ(rows.labels[1].key.size(), c.athleteKey.size()) << c.first << "/" << c.second;
            EXPECT_LT(rows.labels[1].key, rows.labels[0].key) << c.first << "/" << c.second;
        } else {
            EXPECT_GT(rows.labels[1].key, rows.labels[0].key) << c.first << "/" << c.second;
        }
    }
    const MailLabelRows rows = coachRun();
    EXPECT_EQ(rows.labels[1].lines, (QStringList{"Coach Hal Head", "Hawks"}));
    EXPECT_EQ(rows.labels[2].lines, (QStringList{"Coach Ann Asst", "Hawks"}));
    EXPECT_EQ(rows.labels[3].lines, (QStringList{"Coach Seven", "Owls"}));
    o.stock = 3; // never on the large stocks
    o.compHigh = "100";
    // Ames has no entries here, so without this choice the large stock would give no label at all.
    o.checks[IncludeNoEntries] = true;
    EXPECT_EQ(coachRun().labels.size(), 1u);
}

// The run itself, to PDF: refusals, the rows of the table and the labels read back.
class MailRegLabelsRunTest : public MailRegLabelsTest {
protected:
    void SetUp() override
    {
        MailRegLabelsTest::SetUp();
        // The folder must be there before the report database is created.
        QDir(programDir()).mkpath("reports");
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        session.ReportDatabase() = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        // These point at the session's own database objects, so the printing side works on the
        // same open databases as the test.
        printing.ReportDatabase = &session.ReportDatabase();
        printing.MeetDatabase = &session.MeetDatabase();
        printing.MeetDatabasePath = path;
        pdf = QDir(programDir()).filePath("labels.pdf");
    }
    void TearDown() override
    {
        // Closed while the session is still standing, before the base class takes the rest down.
        session.ReportDatabase().close();
        MailRegLabelsTest::TearDown();
    }
    MailLabelOutcome print(const MailLabelChoices& o)
    {
        // Removes the PDF of an earlier run, so a file found afterwards comes from this call.
        QFile::remove(pdf);
        MailLabelContext context{session, printing, control, pdf, {}};
        return PrintMailRegLabels(context, o);
    }
    // Counts what the last run left in the table. A run replaces the rows of the one before, as
    // the registration test shows by going from 1 to 2 and not to 3.
    int rowsWritten() { return int(session.ReportDatabase().select("SELECT * FROM labelaward").size()); }

    reports::ReportPrintContext printing;
    report::ReportEngine control;
    QString pdf;
};

TEST_F(MailRegLabelsRunTest, RefusalsAndNothingToPrint)
{
    // The meet is filled one row at a time, so that each print gets past the earlier refusal and
    // meets the next. Athletes are asked for first, even when team labels are wanted.
    MailLabelChoices o;
    o.kind = TeamRegistration;
    EXPECT_EQ(print(o), MailLabelOutcome::NoRows);
    EXPECT_EQ(prompt().texts(), QStringList{"No athletes in database !"});
    prompt().clear();
    // Team 99 does not exist. The athlete is enough to get past the first refusal but can never
    // make a label.
    athlete("Ames", "Al", 99);
    o.kind = TeamMailingLabels;
    EXPECT_EQ(print(o), MailLabelOutcome::NoRows);
    EXPECT_EQ(prompt().texts(), QStringList{"No teams in database !"});
    prompt().clear();
    team("Hawks", "HAW");
    o.kind = CompetitorLabels;
    o.copies = "40000";
    // Refused, not NoData: the copy count is turned down before any labels are looked for.
    EXPECT_EQ(print(o), MailLabelOutcome::Refused);
    EXPECT_EQ(prompt().texts(), QStringList{"Number of copies of Comp# labels limited to 0 - 32767 !"});
    prompt().clear();
    o.copies = "1";
    o.checks[IncludeNoCompetitorNo] = false; // the athlete has no number, and no team in the meet
    EXPECT_EQ(print(o), MailLabelOutcome::NoData);
    EXPECT_EQ(prompt().texts(), QStringList{"No data for report !"});
    // A run without data leaves neither rows nor a file behind.
    EXPECT_EQ(rowsWritten(), 0);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(MailRegLabelsRunTest, CompetitorLabelsPrintedInKeyOrder)
{
    const qint64 owls = team("Owls", "OWL");
    const qint64 hawks = team("Hawks", "HAW");
    // Written as 301, 1205 and 17. The keys are padded to 00017, 00301 and 01205; compared as bare
    // text, "1205" would come before "17".
    athlete("Zimmer", "Zed", owls, {{"Comp_no", 301}});
    athlete("Ames", "Al", hawks, {{"Comp_no", 1205}});
    athlete("Cole", "Cy", owls, {{"Comp_no", 17}});
    MailLabelChoices o;
    o.kind = CompetitorLabels;
    o.compHigh = "99999";
    o.copies = "2";
    o.firstSort = SortByCompetitor;
    EXPECT_EQ(print(o), MailLabelOutcome::Printed) << prompt().texts().join('|').toStdString();
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
    // Three athletes with two copies each.
    EXPECT_EQ(rowsWritten(), 6);
    const QString text = pdfText(pdf);
    for (const char* s : {"#17", "#301", "#1205", "Cy Cole", "Zed Zimmer", "Owls", "Hawks"})
        EXPECT_TRUE(text.contains(s)) << s << "\n" << text.toStdString();
    EXPECT_LT(text.indexOf("#17"), text.indexOf("#301"));
    EXPECT_LT(text.indexOf("#301"), text.indexOf("#1205"));
    EXPECT_EQ(text.count("Al Ames"), 2);
}

TEST_F(MailRegLabelsRunTest, RegistrationLabelsWithEventsOnTheLargeStock)
{
    setMeet({{"language_choice", "English"}});
    const qint64 hawks = team("Hawks", "HAW", {{"Team_head", "Hal Head"}});
    const qint64 ames = athlete("Ames", "Al", hawks, {{"Comp_no", 7}});
    addRow("Entry", {{"Event_ptr", addEvent({{"Event_no", 4}})}, {"Ath_no", ames}, {"ConvSeed_time", 11.5},
                     {"Fin_heat", 1}, {"Fin_lane", 3}});
    addRow("Entry", {{"Event_ptr", addEvent({{"Event_no", 9}, {"Event_stroke", "B"}, {"Event_dist", 200.0}})},
                     {"Ath_no", ames}, {"ConvSeed_time", 23.25}});
    MailLabelChoices o;
    o.kind = AthleteRegistration;
    o.stock = 4;
    o.compHigh = "100";
    o.checks[IncludeHeatLane] = true;
    o.checks[IncludeEventNo] = true;
    o.checks[IncludeCoaches] = true;
    // The coaches are asked for here, and the large stock must leave them out without failing the
    // run.
    EXPECT_EQ(print(o), MailLabelOutcome::Printed) << prompt().texts().join('|').toStdString();
    EXPECT_EQ(rowsWritten(), 1) << "no coach labels on the large stocks";
    const QString text = pdfText(pdf);
    for (const char* s : {"Al Ames", "#7", "Hawks", "#4", "11.50", "1/3", "#9", "23.25"})
        EXPECT_TRUE(text.contains(s)) << s << "\n" << text.toStdString();
    EXPECT_LT(text.indexOf("#4"), text.indexOf("#9"));

    o.stock = 0;
    EXPECT_EQ(print(o), MailLabelOutcome::Printed);
    EXPECT_EQ(rowsWritten(), 2);
    const QString small = pdfText(pdf);
    // On the small stock both labels are printed. The athlete is written first, but under the
    // default sort by team the coach's key is lower, so the coach stands first on the sheet.
    EXPECT_LT(small.indexOf("Coach Hal Head"), small.indexOf("Al Ames")) << small.toStdString();
}

TEST_F(MailRegLabelsRunTest, MailingLabelsFillTheSheetInOrder)
{
    // Two more than fit on one sheet. The number in the name is padded to two digits so that order
    // by name is also order by number; otherwise "Team 10" would come before "Team 2".
    for (int t = 1; t <= 32; ++t)
        team(QString("Team %1").arg(t, 2, 10, QChar('0')), QString("T%1").arg(t),
             {{"Team_addr1", QString("%1 Main St").arg(t)}, {"Team_city", "Springfield"}, {"Team_zip", "62701"}});
    // Needed even for team labels, because a meet without athletes is turned away first.
    athlete("Ames", "Al", 1);
    MailLabelChoices o;
    o.kind = TeamMailingLabels;
    EXPECT_EQ(print(o), MailLabelOutcome::Printed) << prompt().texts().join('|').toStdString();
    EXPECT_EQ(rowsWritten(), 32);
    const QString first = pdfText(pdf, 1);
    EXPECT_TRUE(first.contains("Team 01")) << first.toStdString();
    EXPECT_TRUE(first.contains("Team 30"));
    EXPECT_FALSE(first.contains("Team 31")) << "30 labels to a 3 x 10 sheet";
    // The second page holds the two labels left over, 31 and 32.
    EXPECT_TRUE(pdfText(pdf, 2).contains("Team 32"));
    EXPECT_TRUE(first.contains("Springfield 62701"));
}

} // namespace
} // namespace velmora::test
