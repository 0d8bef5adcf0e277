/*
 * Seeds one small meet and checks the semicolon-delimited results export against exact expected
 * text. The fixture's SetUp inserts teams, athletes, events and results in key order, since later
 * rows store the row numbers returned by earlier ones. Both tests go through write(), which first
 * loads the finished events for a set of options and then turns them into lines. The first test
 * fixes the whole file under two decimal separators; the second varies the options, then edits the
 * meet in place to reach the unfinished, empty and failing cases. Expected lines depend on the
 * seeded values, so changing a row in SetUp usually means changing text in the first test too.
 */
#include "interchange/SemicolonResults.h"

#include "ImportFixture.h"
#include "platform/errors/Error.h"

using namespace velmora;
using namespace velmora::interchange;

namespace {

// A finished meet: a hand-timed dash with prelims and winds, a long jump in English measure, a
// relay with three legs, a decathlon with one finished part, an unfinished event with an entry.
class SemicolonResultsTest : public test::ImportTest {
protected:
    void SetUp() override
    {
        test::ImportTest::SetUp();
        setMeet({{"Meet_end", QDate(2026, 5, 2)}, {"record_windreadings", true}, {"show_AgeGrade", true}});
        meet().execute(QStringLiteral("INSERT INTO Divisions (Div_no, Div_abbr, Div_name) VALUES (3, 'JR', 'Juniors')"));
        setMeet({});
        hawks = test::addMeetRow(meet(), QStringLiteral("Team"),
                                 {{"Team_name", "Hawks Club"}, {"Team_abbr", "HAWK"}, {"Team_short", "Hawks"}});
        owls = test::addMeetRow(meet(), QStringLiteral("Team"),
                                {{"Team_name", "Owls"}, {"Team_abbr", "OWL"}, {"Team_stat", "x"}});
        ames = person("Ames", "Pat", "M", hawks, {{"Birth_date", QDate(2009, 1, 2)}, {"Ath_age", 17}, {"Comp_no", 12},
                                                 {"Schl_yr", "11"}, {"Reg_no", "R-1"}, {"Initial", "J"}});
        best = person("Best", "Lee", "M", owls, {{"Ath_age", 16}});
        cole = person("Cole", "Di", "F", hawks, {{"Ath_stat", "x"}});

        // The two age limits come out joined as 15-18, and division 3 prints its number and its
        // name, Juniors, but not the abbreviation JR.
        const qint64 dash = addEvent({{"Event_no", 1}, {"Event_stat", "S"}, {"Event_rounds", 2}, {"Low_age", 15},
                                      {"High_Age", 18}, {"Div_no", 3}});
        // Gives Ames a final and a prelim line. The hand time prints as 10.9h. In the prelim,
        // Pre_jdplace 3 is printed in place of Pre_place 4.
        entry(dash, ames, {{"Fin_Time", 10.9}, {"Fin_hand", true}, {"Fin_course", "M"}, {"Fin_heat", 1},
                           {"Fin_place", 1}, {"Fin_heatplace", 1}, {"Ev_score", 10.0}, {"Fin_agegrade", 10.5},
                           {"Fin_percent", 85.5}, {"Pre_Time", 11.02}, {"Pre_course", "M"}, {"Pre_heat", 2},
                           {"Pre_place", 4}, {"Pre_jdplace", 3}, {"Pre_heatplace", 2}});
        // Best is disqualified in the final, so DQ stands where the time would be and the score
        // prints as 0 although Ev_score is 2.0. Both lines carry an X; Best's own row has no
        // Ath_stat, but the Owls row has Team_stat x.
        entry(dash, best, {{"Fin_stat", "Q"}, {"Fin_heat", 1}, {"Ev_score", 2.0}, {"JDEv_score", -1.0}, {"Pre_heat", 100},
                           {"Pre_Time", 11.5}});
        // A reading is matched by event, part, heat and round letter, with Mult_ptr 0 for an event
        // that is not a part of a multi-event. This one serves heat 1 of the final, so both
        // finalists show 1.2.
        test::addMeetRow(meet(), QStringLiteral("Windreading"),
                         {{"event_ptr", dash}, {"Mult_ptr", 0}, {"Heat_no", 1}, {"Rnd_ltr", "F"}, {"wind_reading", "1.2"}});
        // A reading of -0.0 prints as NWI, seen in Ames's prelim from heat 2. Best ran in heat
        // 100, which has no reading row, and that wind field stays empty.
        test::addMeetRow(meet(), QStringLiteral("Windreading"),
                         {{"event_ptr", dash}, {"Mult_ptr", 0}, {"Heat_no", 2}, {"Rnd_ltr", "P"}, {"wind_reading", "-0.0"}});

        const qint64 jump = addEvent({{"Event_no", 2}, {"Event_ltr", "B"}, {"Event_gender", "F"}, {"Event_stroke", "M"},
                                      {"Event_dist", 0.0}, {"Trk_Field", "F"}, {"Event_stat", "F"}, {"Res_Meas", "E"}});
        // With English measure the mark is in inches: 242.25 is 20 feet (240 inches) plus 2.25,
        // printed as 20-02.25. Fin_hand is set here too, yet no h follows a field mark. The score
        // 3.3333333 is cut to two decimals.
        entry(jump, cole, {{"Fin_Time", 242.25}, {"Fin_hand", true}, {"Fin_course", "E"}, {"Fin_wind", "-0.0"},
                           {"Fin_place", 1}, {"Fin_exh", "E"}, {"Ev_score", 3.3333333}});

        const qint64 relay = addEvent({{"Event_no", 3}, {"Ind_rel", "R"}, {"Event_stroke", "W"}, {"Event_dist", 1600.0},
                                       {"Event_stat", "S"}});
        // 200.5 seconds prints as minutes and seconds, 3:20.5, followed by h for the hand time.
        const qint64 relayNo = test::addMeetRow(
            meet(), QStringLiteral("Relay"),
            {{"Event_ptr", relay}, {"Team_no", hawks}, {"Team_ltr", "A"}, {"Fin_Time", 200.5}, {"Fin_hand", true},
             {"Fin_course", "M"}, {"Fin_place", 2}, {"Fin_heat", 1}, {"Ev_score", 8.0}});
        // Position 3 is skipped on purpose: the relay line must keep that leg's fields empty so
        // that Cole still lands in the fourth slot.
        for (const auto& [athNo, pos] : {std::pair{ames, 1}, {best, 2}, {cole, 4}})
            test::addMeetRow(meet(), QStringLiteral("RelayNames"),
                             {{"Event_ptr", relay}, {"Team_no", hawks}, {"Team_ltr", "A"}, {"Ath_no", athNo},
                              {"Pos_no", pos}, {"Event_round", "F"}, {"Relay_no", relayNo}});

        const qint64 dec = addEvent({{"Event_no", 4}, {"Event_stroke", "1"}, {"Event_dist", 0.0}, {"Trk_Field", "M"},
                                     {"Event_stat", "S"}});
        entry(dec, ames, {{"Fin_Time", 7012.0}, {"Fin_place", 1}, {"Ev_score", 10.0}});
        const qint64 part = test::addMeetRow(meet(), QStringLiteral("Eventmulti"),
                                             {{"MultiEvent_no", 1}, {"Event_ptr", dec}, {"Event_dist", 100.0},
                                              {"Event_stroke", "A"}, {"Event_stat", "F"}, {"Trk_Field", "T"}});
        test::addMeetRow(meet(), QStringLiteral("Eventmulti"),
                         {{"MultiEvent_no", 2}, {"Event_ptr", dec}, {"Event_stroke", "M"}, {"Event_stat", "U"},
                          {"Trk_Field", "F"}});
        // The hand time 11.21 prints as 11.3, so it is rounded up to the next tenth, not to the
        // nearest, and in a part it gets no h. The second part has status U and no result, and
        // yields no line.
        test::addMeetRow(meet(), QStringLiteral("Entrymulti"),
                         {{"Event_ptr", dec}, {"Mult_ptr", part}, {"Ath_no", ames}, {"Fin_time", 11.21},
                          {"Fin_hand", true}, {"Fin_course", "M"}, {"Fin_heat", 3}, {"Fin_place", 2},
                          {"Fin_heatplace", 1}, {"Fin_points", 850}});
        test::addMeetRow(meet(), QStringLiteral("Windreading"),
                         {{"event_ptr", dec}, {"Mult_ptr", part}, {"Heat_no", 3}, {"Rnd_ltr", "F"}, {"wind_reading", "0.4"}});

        // Neither this event nor event 6 is exported, which is why the header ends at event 4.
        // This one has an entry with a time and event 6 has none; together they are expected to
        // add 1 to notDone.
        const qint64 open = addEvent({{"Event_no", 5}, {"Event_stat", "1"}});
        entry(open, best, {{"Fin_Time", 11.0}});
        addEvent({{"Event_no", 6}, {"Event_stat", "U"}});
    }

    // Inserts an athlete and returns the row key that entries and relay legs refer to. The map is
    // taken by value, and inserting into it replaces equal keys, so the named arguments win over
    // the same columns in more.
    qint64 person(const char* last, const char* first, const char* sex, qint64 team, QVariantMap more = {})
    {
        more.insert({{"Last_name", last}, {"First_name", first}, {"Ath_Sex", sex}, {"Team_no", team}});
        return test::addMeetRow(meet(), QStringLiteral("Athlete"), more);
    }
    void entry(qint64 eventPtr, qint64 athNo, QVariantMap more)
    {
        more.insert({{"Event_ptr", eventPtr}, {"Ath_no", athNo}});
        test::addMeetRow(meet(), QStringLiteral("Entry"), more);
    }
    // Uses the same options for loading and for writing, so the event list and the lines agree.
    // The version text and the export date are fixed because both appear in the header line.
    SemicolonResultsFile write(const SemicolonResultsOptions& options = {})
    {
        return WriteSemicolonResults(session, LoadSemicolonResultsEvents(session, options), options,
                                     QStringLiteral("1.2Lb"), QDate(2026, 5, 3));
    }

    // Row keys filled by SetUp; 0 means not yet inserted.
    qint64 hawks = 0, owls = 0, ames = 0, best = 0, cole = 0;
};

// The athlete fields as they end an individual line, with team abbreviation and team name in the
// middle. Relay legs leave those two out, so the relay line spells out its own shorter form.
const char* const kAmes = "Ames;Pat;J;M;01/02/2009;HAWK;Hawks Club;17;11;12;R-1";

} // namespace

TEST_F(SemicolonResultsTest, EveryLineKindByteForByteWithAPointAndAComma)
{
    // The separator changes just two values in the file, the percentage 85.50% and the score 3.33.
    // Times, marks, winds and the age-graded 10.5 keep the point in both passes.
    for (const bool point : {true, false}) {
        SCOPED_TRACE(point ? "point" : "comma");
        common::SystemFormats formats;
        formats.decimalPoint = point;
        session.services().setFormats(formats);
        const QString sep = point ? QStringLiteral(".") : QStringLiteral(",");
        const SemicolonResultsEvents events = LoadSemicolonResultsEvents(session, {});
        EXPECT_EQ(events.notDone, 1);
        const SemicolonResultsFile file = write();
        const QStringList expected{
            QStringLiteral("H;Spring Open;05/01/2026;05/02/2026;Korvex's Velmora for Windows 1.2Lb;05/03/2026;"
                           "Results for events 1 through 4"),
            QStringLiteral("E;T;1;;100;M;15-18;3;Juniors;F;10.9h;M;1.2;1;1;1;;10;;;10.5;85") + sep + QStringLiteral("50%;")
                + QString::fromLatin1(kAmes),
            QStringLiteral("E;T;1;;100;M;15-18;3;Juniors;P;11.02;M;NWI;3;2;2;;;;;;;%1").arg(QString::fromLatin1(kAmes)),
            QStringLiteral("E;T;1;;100;M;15-18;3;Juniors;F;DQ;;1.2;0;0;1;X;0;;;;;Best;Lee;;M;;OWL;Owls;16;;0;"),
            QStringLiteral("E;T;1;;100;M;15-18;3;Juniors;P;11.50;;;0;0;100;X;;;;;;Best;Lee;;M;;OWL;Owls;16;;0;"),
            QStringLiteral("E;F;2B;;LJ;F;;0;;F;20-02.25;E;NWI;1;0;0;X;3") + sep
                + QStringLiteral("33;;;;;Cole;Di;;F;;HAWK;Hawks Club;0;;0;"),
            QStringLiteral("R;Hawks Club;3;;1600;M;;0;;F;3:20.5h;M;HAWK;2;0;1;;8;%1;Best;Lee;;M;;16;;0;;;;;;;;;;;Cole;Di;;F;;0;;0;")
                .arg(QStringLiteral("Ames;Pat;J;M;01/02/2009;17;11;12;R-1")),
            QStringLiteral("E;M;4;;DEC;M;;0;;F;7012;;;1;;;;10;;0;;;%1").arg(QString::fromLatin1(kAmes)),
            QStringLiteral("E;TM;4;;100;M;;0;;F;11.3;M;0.4;2;1;3;;;850;1;;;%1").arg(QString::fromLatin1(kAmes)),
        };
        EXPECT_EQ(file.lines.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
        // There are seven E lines but 6 entries: two each for Ames and Best in the dash, one for
        // Cole and one for the decathlon total. The decathlon part's line is the one over.
        EXPECT_EQ(file.entries, 6);
        EXPECT_EQ(file.relays, 1);
        // The same meet gives the same file.
        EXPECT_EQ(write().lines, file.lines);
    }
}

TEST_F(SemicolonResultsTest, OptionsChooseTheLinesAndTheWarningsCountUnfinishedEvents)
{
    // Boils a file down to one token per line after the header: field 0, the line kind, joined to
    // field 2, the event number with its letter. The dash therefore shows up as four E1 tokens, a
    // final and a prelim for each of two athletes.
    const auto kinds = [this](const SemicolonResultsOptions& o) {
        QString k;
        for (const QString& line : write(o).lines.mid(1))
            k += line.section(QLatin1Char(';'), 0, 0) + line.section(QLatin1Char(';'), 2, 2) + QLatin1Char(' ');
        return k.trimmed().toStdString();
    };
    SemicolonResultsOptions women;
    women.sex = QStringLiteral("F");
    EXPECT_EQ(kinds(women), "E2B");
    EXPECT_EQ(write(women).lines.first().section(QLatin1Char(';'), 6), QStringLiteral("Results for events 2B through 2B"));
    SemicolonResultsOptions noRelays;
    noRelays.relays = QStringLiteral("N");
    EXPECT_EQ(kinds(noRelays), "E1 E1 E1 E1 E2B E4 E4");
    SemicolonResultsOptions withoutLegs;
    withoutLegs.relays = QStringLiteral("W");
    // Index 6 is the relay: the header is 0, the dash takes 1 to 4 and the jump is 5. With W the
    // line stops after the score 8, with no leg fields.
    EXPECT_TRUE(write(withoutLegs).lines.at(6).endsWith(QStringLiteral(";HAWK;2;0;1;;8")));
    SemicolonResultsOptions owlsOnly;
    owlsOnly.teamNo = owls;
    // Best also runs a leg of the Hawks relay, but the team filter goes by the relay's own team,
    // so just the two dash lines remain.
    EXPECT_EQ(kinds(owlsOnly), "E1 E1");

    // Relays left out are not counted as unfinished either.
    meet().execute(QStringLiteral("UPDATE Event SET Event_stat = 'U' WHERE Event_no = 3"));
    // From here on the meet itself is changed, and each step builds on the one before, so checks
    // that need the seeded results must stay above. The relay now joins the count, raising it from
    // 1 to 2, unless the options leave relays out.
    EXPECT_EQ(LoadSemicolonResultsEvents(session, {}).notDone, 2);
    EXPECT_EQ(LoadSemicolonResultsEvents(session, noRelays).notDone, 1);
    EXPECT_EQ(SemicolonNotDoneWarning(1).toStdString(),
              "Warning. There is one event that is not Done !\r\rResults for this event will not be exported !!\r"
              "After the export is completed, you may want to go back to the Run Menu and make sure all events say Done "
              "or Scored.");
    EXPECT_TRUE(SemicolonNotDoneWarning(2).startsWith(QStringLiteral(
        "Warning. There are 2 events that are not Done !\r\rResults for these events will not be exported !!\r")));
    EXPECT_TRUE(SemicolonNotDoneWarning(0).isEmpty());
    meet().execute(QStringLiteral("UPDATE Event SET Event_stat = '1'"));
    EXPECT_TRUE(LoadSemicolonResultsEvents(session, {}).rows.isEmpty());

    // A name the code page cannot hold ends the export, naming the athlete.
    meet().execute(QStringLiteral("UPDATE Event SET Event_stat = 'S' WHERE Event_no = 1"));
    // Event 1 was set back to S first because the export must have a finished event with Best in
    // it to reach this name.
    meet().execute(QStringLiteral("UPDATE Athlete SET First_name = ? WHERE Ath_no = ?"), {QStringLiteral("Łukasz"), best});
    try {
        write();
        // FAIL records the failure and returns, so an export that throws nothing cannot pass
        // unnoticed.
        FAIL() << "no error";
    } catch (const errors::Error& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Best, Łukasz holds characters"))) << e.text().toStdString();
    }
}
