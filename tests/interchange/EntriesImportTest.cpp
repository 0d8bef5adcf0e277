#include "interchange/EntriesImport.h"
#include "interchange/ImportProgressPump.h"
#include "interchange/ImportSeedFields.h"
#include "interchange/ResultsMerge.h"

#include "ImportFixture.h"
#include "platform/errors/Error.h"

#include <QThread>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

using namespace velmora;
using namespace velmora::interchange;
using test::E1;
using test::c1;
using test::d1;
using test::tclLine;

namespace {

// Adds nothing to the shared fixture, which supplies the session, the meet database, the prompt
// with its queued answers and the import helper; deriving from it gives this suite its own name.
class EntriesImportTest : public test::ImportTest {};

// Builds the heat and lane line that may follow an E1 line. Columns count from one and the record
// code takes the first two, so the round stands in column 3, a two-character heat such as "02" in
// 42 and 43, and the lane from 44 on.
QString e2(const QString& round, const QString& heat, const QString& lane)
{
    return tclLine(QStringLiteral("E2"), {{3, round}, {42, heat}, {44, lane}});
}

} // namespace

// Takes one file through the record kinds of teams, athletes, entries and relays. The E2 and E4
// lines must stay behind their E1 line, and F3 and F4 behind their F1, because such lines carry no
// key of their own and belong to what came before.
TEST_F(EntriesImportTest, TeamsAthletesEntriesAndRelaysOfAFile)
{
    const qint64 hundred = addEvent({{"Event_no", 1}});
    const qint64 relay = addEvent({{"Event_no", 20}, {"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Event_stroke", "A"}});
    E1 entry;
    const QString f1 = tclLine(QStringLiteral("F1"), {{7, "A"}, {14, "T"}, {15, "M"}, {16, "   400"}, {22, "A"},
                                                      {23, "00"}, {25, "99"}, {45, "   45.10"}, {53, "M"}});
    // One F3 line carries several legs, spaced 13 columns apart: runner, round and position stand
    // at 4, 14 and 15 for the first leg and at 17, 27 and 28 for the second. The runners 7 and 8
    // are the numbers the D1 lines gave, not the numbers stored in the meet.
    const QString f3 = tclLine(QStringLiteral("F3"), {{4, "    7"}, {14, "F"}, {15, "1"}, {17, "    8"}, {27, "F"}, {28, "2"}});
    const EntriesImportResult r = import({c1(QStringLiteral("CEN"), QStringLiteral("Central")),
                                          tclLine(QStringLiteral("C2"), {{53, "Springfield"}, {106, " 3"}}),
                                          d1("M", 7, "Doe", "John", "Q", "03/04-10", "16", "123"),
                                          tclLine(QStringLiteral("D2"), {{3, "1 Main St"}}),
                                          entry.text(), e2("F", "02", "  5"),
                                          tclLine(QStringLiteral("E4"), {{3, "Bring spikes"}}),
                                          d1("M", 8, "Roe", "Rick"),
                                          f1, f3, tclLine(QStringLiteral("F4"), {{3, "Anchor fast"}})},
                                         1, [] {
                                             ImportOptions o;
                                             // With this option the file's last D1 field, 123, is
                                             // stored as the new athlete's competitor number,
                                             // which is checked further down.
                                             o.ReplaceCompNo = true;
                                             return o;
                                         }());
    ASSERT_TRUE(r.ran);
    EXPECT_FALSE(r.hadExceptions);
    EXPECT_EQ(r.counts.teams, 1);
    EXPECT_EQ(r.counts.athletes, 2);
    EXPECT_EQ(r.counts.entries, 1);
    EXPECT_EQ(r.counts.relays, 1);
    EXPECT_EQ(r.counts.relayNames, 2);

    const db::Row team = first(QStringLiteral("SELECT * FROM team WHERE team_abbr = 'CEN'"));
    EXPECT_EQ(team.text("Team_abbr"), "CEN");
    EXPECT_EQ(team.text("Team_city"), "Springfield");
    EXPECT_EQ(team.toInt("Team_div"), 3);
    const db::Row john = first(QStringLiteral("SELECT * FROM athlete WHERE last_name = 'Doe'"));
    EXPECT_EQ(john.text("First_name"), "John");
    EXPECT_EQ(john.text("Initial"), "Q");
    // The file writes month/day-year with a two-digit year, so 03/04-10 must come out as 4 March
    // 2010 and not as 3 April.
    EXPECT_EQ(john.date("Birth_date"), QDate(2010, 3, 4));
    EXPECT_EQ(john.toInt("Ath_age"), 16);
    EXPECT_EQ(john.toLong("Team_no"), team.toLong("Team_no"));
    EXPECT_EQ(john.text("Home_addr1"), "1 Main St");
    EXPECT_EQ(john.toLong("Comp_no"), 123);

    const db::Row e = first(QStringLiteral("SELECT * FROM entry WHERE event_ptr = ?"), {hundred});
    // Ties the entry to the athlete of the D1 line before it. Rick's D1 line comes after the E4
    // line and must not draw the entry to himself.
    EXPECT_EQ(e.toLong("Ath_no"), john.toLong("Ath_no"));
    EXPECT_FLOAT_EQ(e.value("ActualSeed_time").toFloat(), 11.5f);
    EXPECT_EQ(e.toInt("Fin_heat"), 2);
    EXPECT_EQ(e.toInt("Fin_lane"), 5);
    // The note is stored padded with blanks to 60 characters, so a comparison with the bare text
    // would fail.
    EXPECT_EQ(e.text("entry_note"), QStringLiteral("Bring spikes").leftJustified(60, QLatin1Char(' ')));

    const db::Row rel = first(QStringLiteral("SELECT * FROM relay WHERE event_ptr = ?"), {relay});
    EXPECT_EQ(rel.text("Team_ltr"), "A");
    EXPECT_EQ(rel.text("Rel_sex"), "M");
    EXPECT_TRUE(rel.text("entry_note").startsWith("Anchor fast"));
    EXPECT_EQ(count(QStringLiteral("relaynames"), QStringLiteral("relay_no = ? AND event_round = 'F'"),
                    {rel.toLong("Relay_no")}),
              2);
}

// Calls the import directly instead of through the helper, because the header lines are what is
// being tested here. File type 1 needs a B1 line that agrees with the meet; type 2 goes ahead with
// the same mismatching lines.
TEST_F(EntriesImportTest, MeetCheckOfMergeFiles)
{
    // No B1 line: nothing imported, nothing asked, and the user is told why.
    ImportInputs in;
    in.lines = {test::a1(1), test::c1("CEN", "Central")};
    in.fileType = 1;
    EXPECT_FALSE(ImportInterchangeEntries(in, session).ran);
    EXPECT_EQ(prompt().texts(), QStringList{NoMeetLineMessage()});
    // The prompt keeps its texts across calls, so they are emptied here to let the size check
    // below count the second import's question alone.
    prompt().clear();
    // The meet can hold its own Unattached team from the start, so the count leaves that one out
    // and sees just what the file added.
    EXPECT_EQ(count("team", "team_name <> 'Unattached'"), 0);

    // A name that differs in letter case is another meet: the user is asked, No stops.
    in.lines = {test::a1(1), test::b1("SPRING OPEN", QDate(2026, 5, 1)), test::c1("CEN", "Central")};
    // The answer has to be queued before the call, since the question is asked and answered inside
    // it.
    prompt().queueAnswer(ui::Answer::No);
    EXPECT_FALSE(ImportInterchangeEntries(in, session).ran);
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_EQ(prompt().texts().first(), "Meet name and date do not match !\r"
                                        "If you continue, entries will be matched by event number only.\r\r"
                                        "Continue with merge of entries ?");
    EXPECT_EQ(count("team", "team_name <> 'Unattached'"), 0);

    // Other file types are not checked.
    in.fileType = 2;
    prompt().clear();
    EXPECT_TRUE(ImportInterchangeEntries(in, session).ran);
    EXPECT_TRUE(prompt().texts().isEmpty());
}

// The message has to lead the user to the fault in the file. Two header lines, the C1 and the D1
// come first, which makes the E1 line number 5, and the quoted text keeps its leading blanks
// because it is the whole eight-character field of columns 45 to 52.
TEST_F(EntriesImportTest, AFieldThatHoldsNoNumberRefusesTheFileNamingLineAndColumns)
{
    addEvent({});
    E1 bad;
    bad.mark = QStringLiteral("  11x.50");
    try {
        import({c1("CEN", "Central"), d1("M", 1, "Doe", "John"), bad.text()});
        // Returns from the test when the import throws nothing, so the checks after the catch run
        // just for an import that was really refused.
        FAIL() << "no error";
    } catch (const errors::Error& e) {
        EXPECT_EQ(e.text(), "line 5, record E1, columns 45-52: \"  11x.50\" is not a number");
    }
    // The team and athlete written before the bad line are gone with it.
    EXPECT_EQ(count("team", "team_name <> 'Unattached'"), 0);
    // The athlete's D1 line was good and came before the bad one, so a count of zero shows that
    // the import is undone as a whole and not line by line.
    EXPECT_EQ(count("athlete"), 0);
    EXPECT_EQ(count("entry"), 0);
}

// Lets the database itself refuse a row in the middle of a file. By then a team, two athletes and
// one entry have been taken, so the counts of zero afterwards prove a rollback and not merely an
// early stop.
TEST_F(EntriesImportTest, AStoreThatFailsPartWayLeavesTheMeetAsItWasAndNamesTheLine)
{
    addEvent({});
    addEvent({{"Event_no", 2}, {"Event_dist", 200.0}});
    // The second entry cannot be stored (as when the disk fills).
    meet().execute(QStringLiteral("CREATE TEMP TRIGGER full BEFORE INSERT ON Entry WHEN (SELECT COUNT(*) FROM Entry) >= 1 "
                                  "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    E1 second;
    second.distance = QStringLiteral("   200");
    second.eventNo = QStringLiteral("  2");
    try {
        import({c1("CEN", "Central"), d1("M", 1, "Doe", "John"), E1().text(), d1("M", 2, "Roe", "Rick"),
                second.text()});
        FAIL() << "no error";
    } catch (const errors::Error& e) {
        // Only the start of the message is compared: the line and record come from the import,
        // while the rest depends on the wording of the database error.
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("line 7, record E1: "))) << e.text().toStdString();
    }
    EXPECT_EQ(count("team", "team_name <> 'Unattached'"), 0);
    EXPECT_EQ(count("athlete"), 0);
    EXPECT_EQ(count("entry"), 0);
    // The numbers handed out in the failed import are not handed out again.
    meet().execute(QStringLiteral("DROP TRIGGER full"));
    const EntriesImportResult r = import({c1("CEN", "Central"), d1("M", 1, "Doe", "John"), E1().text()});
    EXPECT_EQ(r.counts.entries, 1);
    // The failed import drew athlete numbers for Doe and Roe. Its rows are gone, but those two
    // numbers stay used, so the athlete stored now must get one above 2.
    EXPECT_GT(first(QStringLiteral("SELECT ath_no FROM athlete")).toLong("Ath_no"), 2);
}

// Tries the four pairings of decimal sign in the settings and in the file. Point and comma must
// both be read as 10.25 under either setting, since a file may come from a machine with other
// settings.
TEST_F(EntriesImportTest, MarksReadWithPointOrCommaWhateverTheFileWrote)
{
    addEvent({});
    for (const bool point : {true, false}) {
        for (const QString& written : {QStringLiteral("   10.25"), QStringLiteral("   10,25")}) {
            SCOPED_TRACE((point ? "point " : "comma ") + written.toStdString());
            // Clears the entry of the round before, so that the row read below can only be the one
            // this round stored.
            meet().execute("DELETE FROM entry");
            common::SystemFormats formats;
            formats.decimalPoint = point;
            // Must come before the import, which is expected to read the marks correctly under the
            // session's current formats.
            session.services().setFormats(formats);
            E1 entry;
            entry.mark = written;
            entry.converted = written;
            ASSERT_TRUE(import({c1("CEN", "Central"), d1("M", 1, "Doe", "John"), entry.text()}).ran);
            const db::Row e = first("SELECT * FROM entry");
            EXPECT_FLOAT_EQ(e.value("ActualSeed_time").toFloat(), 10.25f);
            EXPECT_FLOAT_EQ(e.value("ConvSeed_time").toFloat(), 10.25f);
        }
    }
}

// The event matching cascade: which event an E1 line lands in, or the note that refuses it.
TEST_F(EntriesImportTest, EventMatchingCascade)
{
    const qint64 men100 = addEvent({{"Event_no", 1}});
    const qint64 women100 = addEvent({{"Event_no", 2}, {"Event_gender", "F"}, {"Event_sex", "F"}});
    // This event and the next differ in their age range alone, 9 to 14 against 11 to 18. A line
    // for ages 11 to 12 fits inside both, and the one with the lower upper age, 14, is to win.
    const qint64 boys9to14 = addEvent({{"Event_no", 3}, {"Event_dist", 200.0}, {"Low_age", 9}, {"High_Age", 14}});
    addEvent({{"Event_no", 4}, {"Event_dist", 200.0}, {"Low_age", 11}, {"High_Age", 18}});
    const qint64 jumpE = addEvent({{"Event_no", 5}, {"Event_stroke", "E"}, {"Event_dist", 0.0}, {"Trk_Field", "F"}});
    // Shares its number with the next event. A line for number 12 with letter A and 400 must land
    // here and not in the event of 800.
    const qint64 twelveA = addEvent({{"Event_no", 12}, {"Event_ltr", "A"}, {"Event_dist", 400.0}});
    addEvent({{"Event_no", 12}, {"Event_dist", 800.0}});
    // The one mixed event, at 1500. No mixed event exists at 100, which is what sends a girl's
    // mixed line of that distance to the women's event in the cases below.
    const qint64 mixed = addEvent({{"Event_no", 6}, {"Event_gender", "X"}, {"Event_sex", "X"}, {"Event_dist", 1500.0}});

    // One E1 line with the athlete it belongs to and its outcome: either the event it must land
    // in, or the note of the exception that refuses it.
    struct Case {
        const char* name;
        QString sex;       // the athlete's
        E1 line;
        bool byNumber;
        qint64 event;      // 0: refused
        QString note;
    };
    // Starts from the default E1 line and applies one change to it, so each case in the table
    // shows just what sets it apart from a line that matches the men's 100.
    const auto line = [](auto change) {
        E1 e;
        change(e);
        return e;
    };
    // Several cases work as pairs. A girl's X line at 100 falls back to the women's event, but at
    // 1500 it stays in the mixed one. By number, 99 is unknown, while 2 exists but is a women's
    // event, so a men's line gets the other note.
    const QList<Case> cases = {
        {"exact", "M", line([](E1&) {}), false, men100, {}},
        {"boys match men", "M", line([](E1& e) { e.gender = "B"; }), false, men100, {}},
        {"girls match women", "F", line([](E1& e) { e.gender = "G"; }), false, women100, {}},
        {"high age 00 is open", "M", line([](E1& e) { e.highAge = "00"; }), false, men100, {}},
        {"kind F matches E", "M", line([](E1& e) { e.kind = "F"; e.distance = "     0"; e.trkField = "F"; }), false, jumpE, {}},
        {"ages inside, narrower upper age first", "M",
         line([](E1& e) { e.distance = "   200"; e.lowAge = "11"; e.highAge = "12"; }), false, boys9to14, {}},
        {"athlete sex differs", "F", line([](E1&) {}), false, 0, "Athlete sex does not match event sex"},
        {"no such distance", "M", line([](E1& e) { e.distance = "   300"; }), false, 0,
         "Event sex/dist/evt-type/age match not found"},
        {"number and letter", "M", line([](E1& e) { e.eventNo = " 12"; e.eventLetter = "A"; e.distance = "   400"; }),
         true, twelveA, {}},
        {"number matches, gender not", "M", line([](E1& e) { e.eventNo = "  2"; }), true, 0,
         "Event number matches; sex,dist,event type does not"},
        {"number unknown", "M", line([](E1& e) { e.eventNo = " 99"; }), true, 0, "Matching event number not found"},
        {"mixed line of a girl", "F", line([](E1& e) { e.gender = "X"; }), false, women100, {}},
        {"mixed event keeps a woman", "F", line([](E1& e) { e.gender = "X"; e.distance = "  1500"; }), false, mixed, {}},
        {"unknown gender letter", "M", line([](E1& e) { e.gender = "Q"; }), false, 0,
         "Event sex/dist/evt-type/age match not found"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        meet().execute("DELETE FROM entry");
        ImportOptions options;
        options.MatchEventNumbers = c.byNumber;
        // Gives each case its own athlete number and last name, Doe1, Doe2 and so on. Athletes are
        // not deleted between cases, so a shared name could find the athlete of an earlier case,
        // who may be of the other sex.
        ++n;
        const EntriesImportResult r =
            import({c1("CEN", "Central"), d1(c.sex, n, QStringLiteral("Doe%1").arg(n), "Pat"), c.line.text()}, 2, options);
        ASSERT_TRUE(r.ran);
        if (c.event != 0) {
            // The note of the first exception is printed when the count is wrong, which tells at
            // once why an expected match was refused.
            EXPECT_EQ(r.counts.exceptions, 0) << r.exceptions.text(1, 2).toStdString();
            EXPECT_EQ(count("entry", "event_ptr = ?", {c.event}), 1);
        } else {
            EXPECT_EQ(count("entry"), 0);
            // Asserted, not just expected, because the next line reads row 1 of the exceptions,
            // which exists only if one was recorded. Rows with content count from 1, and column 2
            // holds the reason.
            ASSERT_EQ(r.counts.exceptions, 1);
            EXPECT_EQ(r.exceptions.text(1, 2), c.note);
        }
    }
}

// Shows two meanings of an exception row: the entry without a mark is left out, while the one
// whose lane is taken is stored and merely loses its place.
TEST_F(EntriesImportTest, RefusalsBecomeExceptionRows)
{
    const qint64 hundred = addEvent({});
    // Another athlete already holds heat 1 lane 4.
    const qint64 other = test::addMeetRow(meet(), "Athlete", {{"Last_name", "Roe"}, {"First_name", "Rick"}});
    test::addMeetRow(meet(), "Entry", {{"Event_ptr", hundred}, {"Ath_no", other}, {"Fin_heat", 1}, {"Fin_lane", 4}});
    E1 noMark;
    // Eight blanks fill the whole mark field, so the line has no mark. With default options such
    // an entry is turned away with its own note.
    noMark.mark = "        ";
    const EntriesImportResult r = import({c1("CEN", "Central"), d1("M", 1, "Doe", "John", " ", "        ", "15"),
                                          noMark.text(), E1().text(), e2("F", "01", "  4")},
                                         2);
    // The E1 line without a mark comes first, so it gives row 1, and the entry that asks for heat
    // 1 lane 4 gives row 2.
    ASSERT_EQ(r.counts.exceptions, 2);
    EXPECT_EQ(r.exceptions.text(1, 0), "Doe, John");
    EXPECT_EQ(r.exceptions.text(1, 2), "NT's not included");
    EXPECT_EQ(r.exceptions.text(2, 2), "Entered, but H1/L4 already occupied.");
    // Stored, but without the taken place.
    const db::Row e = first("SELECT * FROM entry WHERE ath_no <> ?", {other});
    // Both numbers go back to zero together, so the entry is left with no heat rather than with
    // heat 1 and no lane.
    EXPECT_EQ(e.toInt("Fin_heat"), 0);
    EXPECT_EQ(e.toInt("Fin_lane"), 0);
}

// With UpdateTimesOnly the import may better what the meet holds but not add to it: a slower mark
// is refused with a note, and an athlete the meet does not know is not stored.
TEST_F(EntriesImportTest, ImprovedMarksOnly)
{
    const qint64 hundred = addEvent({});
    const qint64 team = test::addMeetRow(meet(), "Team", {{"Team_abbr", "CEN"}, {"Team_name", "Central"}});
    const qint64 john = test::addMeetRow(meet(), "Athlete", {{"Last_name", "Doe"}, {"First_name", "John"}, {"Team_no", team}});
    // Sets the converted seed mark alone, 11.5, and that is the field whose stored value is
    // followed through the cases below.
    test::addMeetRow(meet(), "Entry", {{"Event_ptr", hundred}, {"Ath_no", john}, {"ConvSeed_time", 11.5}});
    ImportOptions options;
    options.UpdateTimesOnly = true;
    // Needed for the last case: a mark of 0.00 is to go through and be stored as zero rather than
    // be left out as an entry with no time.
    options.IncludeNTs = true;
    struct Case {
        QString mark;
        float stored;
        QString note;
    };
    // The cases share one stored entry and build on each other, so their order matters. From 11.5,
    // a mark of 11.60 is refused, 11.50 passes without a note, 11.40 is stored, and 0.00 then
    // replaces 11.4 with zero.
    for (const Case& c : {Case{"   11.60", 11.5f, "11.60 only improved marks allowed"}, Case{"   11.50", 11.5f, {}},
                          Case{"   11.40", 11.4f, {}}, Case{"    0.00", 0.0f, {}}}) {
        SCOPED_TRACE(c.mark.toStdString());
        E1 line;
        line.mark = c.mark;
        line.converted = c.mark;
        const EntriesImportResult r = import({c1("CEN", "Central"), d1("M", 1, "Doe", "John"), line.text()}, 1, options);
        // Row 1 is read only if there was an exception; otherwise an empty string stands in, which
        // is the note expected of an accepted mark.
        EXPECT_EQ(r.counts.exceptions > 0 ? r.exceptions.text(1, 2) : QString(), c.note);
        EXPECT_FLOAT_EQ(first("SELECT convseed_time FROM entry").value("ConvSeed_time").toFloat(), c.stored);
    }
    // A stranger is not added, and neither are their entries.
    const EntriesImportResult r = import({c1("CEN", "Central"), d1("M", 2, "New", "Nick"), E1().text()}, 1, options);
    EXPECT_EQ(count("athlete"), 1);
    // One row for the athlete is enough: the E1 line after the refused D1 line is dropped without
    // a row of its own.
    ASSERT_EQ(r.counts.exceptions, 1);
    EXPECT_EQ(r.exceptions.text(1, 0), "New, Nick");
    EXPECT_EQ(r.exceptions.text(1, 2), "New athlete not allowed");
}

// An abbreviation already used by a team of another name makes the import ask. Yes takes the team
// in the meet, and No creates a new one under a proposed abbreviation.
TEST_F(EntriesImportTest, TeamAbbreviationConflict)
{
    test::addMeetRow(meet(), "Team", {{"Team_abbr", "CENT"}, {"Team_name", "Central High"}});
    // Same name in other case and blanks: no question.
    import({c1("CENT", "  central high")});
    EXPECT_TRUE(prompt().texts().isEmpty());
    EXPECT_EQ(count("team", "team_name <> 'Unattached'"), 1);

    prompt().queueAnswer(ui::Answer::Yes);
    import({c1("CENT", "Centreville")});
    EXPECT_EQ(count("team", "team_name <> 'Unattached'"), 1);
    ASSERT_EQ(prompt().texts().size(), 1);
    // The proposal is part of the question: CENT is already four characters long, so its last
    // letter gives way to the mark and CEN$ results.
    EXPECT_TRUE(prompt().texts().first().contains("No = Create a new team with the abbreviation of CEN$."));

    prompt().queueAnswer(ui::Answer::No);
    import({c1("CENT", "Centreville")});
    // Checks name and abbreviation together, so the new team must carry exactly the abbreviation
    // that the question had offered.
    EXPECT_EQ(count("team", "team_abbr = 'CEN$' AND team_name = 'Centreville'"), 1);
}

// A proposal is four characters wide: a full abbreviation loses its last letter, a shorter one
// gets the mark behind it and is filled with blanks, as AB becomes "AB$ ". The apostrophe in O'K
// must come through unharmed.
TEST_F(EntriesImportTest, ProposedAbbreviations)
{
    EXPECT_EQ(ProposeTeamAbbreviation("CENT", session), "CEN$");
    EXPECT_EQ(ProposeTeamAbbreviation("AB", session), "AB$ ");
    EXPECT_EQ(ProposeTeamAbbreviation("O'K", session), "O'K$");
    // Takes up the seven abbreviations made of CEN and one of these marks, so that the simple way
    // of finding a free one is exhausted.
    for (const QChar mark : QStringLiteral("$#@!%&*"))
        test::addMeetRow(meet(), "Team", {{"Team_abbr", QStringLiteral("CEN") + mark}, {"Team_name", "x"}});
    // Every marked candidate taken: a free one still, never a team that is there.
    const QString proposed = ProposeTeamAbbreviation("CENT", session);
    EXPECT_EQ(count("team", "team_abbr = ?", {proposed}), 0);
}

// A chain of imports into one meet, where each step starts from what the last one left. It moves
// from file type 1, which leaves stored birth dates alone, to type 3, which replaces them.
TEST_F(EntriesImportTest, AthleteMatchingAndBirthDates)
{
    const qint64 central = test::addMeetRow(meet(), "Team", {{"Team_abbr", "CEN"}, {"Team_name", "Central"}});
    test::addMeetRow(meet(), "Athlete", {{"Last_name", "Doe"}, {"First_name", "John"}, {"Initial", "Q"},
                                         {"Team_no", central}, {"Comp_no", 231}, {"Birth_date", QDate(2009, 1, 1)}});
    ImportOptions options;
    options.ReplaceCompNo = true;
    // Case and blanks of names do not count; the initial's case does.
    import({c1("CEN", "Central"), d1("M", 1, "DOE ", " john", "Q", "02/02-10", "99", "555")}, 1, options);
    EXPECT_EQ(count("athlete"), 1);
    // An entries file of this program keeps a stored birth date; competitor 231 stays.
    db::Row john = first("SELECT * FROM athlete");
    EXPECT_EQ(john.date("Birth_date"), QDate(2009, 1, 1));
    // The file offers 555 and ReplaceCompNo is on, yet the athlete keeps the number he already
    // had.
    EXPECT_EQ(john.toLong("Comp_no"), 231);
    // A rosters file replaces it, with the age on the meet's age date.
    import({c1("CEN", "Central"), d1("M", 1, "Doe", "John", "Q", "02/02-10", "99")}, 3, options);
    john = first("SELECT * FROM athlete");
    EXPECT_EQ(john.date("Birth_date"), QDate(2010, 2, 2));
    // Born on 2 February 2010, he is 16 at a meet in the spring of 2026. The age is worked out
    // from the date, and the 99 in the file is passed over.
    EXPECT_EQ(john.toInt("Ath_age"), 16);
    // A line of neither birth date nor age leaves him the age his stored birth date gives.
    meet().execute("UPDATE athlete SET ath_age = 0");
    import({c1("CEN", "Central"), d1("M", 1, "Doe", "John", "Q")}, 3, options);
    // The stored age was set to zero just before, so 16 can only have been worked out again from
    // the birth date in the meet.
    EXPECT_EQ(first("SELECT * FROM athlete").toInt("Ath_age"), 16);
    // An initial stored in another case is another athlete.
    meet().execute("UPDATE athlete SET initial = 'q'");
    import({c1("CEN", "Central"), d1("M", 1, "Doe", "John", "Q")}, 3, options);
    // The stored initial is compared as it stands, so a small q is not found by the file's Q. A
    // small q in the file does find a stored capital, as the test of athletes named twice shows.
    EXPECT_EQ(count("athlete"), 2);
    // Another team is another athlete when teams must match.
    import({c1("WES", "West"), d1("M", 1, "Doe", "John", "Q")}, 3, options);
    EXPECT_EQ(count("athlete"), 3);
    // A date naming no real day is no date; age 99 without a date stays 99.
    import({c1("WES", "West"), d1("F", 2, "Lee", "Ann", " ", "02/30-10", "99")}, 3, options);
    const db::Row ann = first("SELECT * FROM athlete WHERE last_name = 'Lee'");
    // The file gives 30 February, which no calendar has. The field stays null, and with no birth
    // date to work from, the age in the file is kept.
    EXPECT_TRUE(ann.isNull("Birth_date"));
    EXPECT_EQ(ann.toInt("Ath_age"), 99);
}

// The current team and athlete belong to one run of the import. If they outlived it, the C2 line
// here would write its city into the team on which the import before had ended.
TEST_F(EntriesImportTest, LinesBeforeTheirTeamOrAthleteBelongToNobody)
{
    addEvent({});
    addEvent({{"Event_no", 20}, {"Ind_rel", "R"}, {"Event_dist", 400.0}});
    const qint64 old = test::addMeetRow(meet(), "Team", {{"Team_abbr", "OLD"}, {"Team_name", "Old"}});
    // An earlier import ended on team OLD; this file's C2 comes before its first C1.
    import({c1("OLD", "Old")});
    const EntriesImportResult r =
        import({tclLine("C2", {{53, "Nowhere"}}), tclLine("D2", {{3, "1 Main St"}}), E1().text(),
                tclLine("F1", {{7, "A"}, {14, "T"}, {15, "M"}, {16, "   400"}, {22, "A"}, {23, "00"}, {25, "99"},
                                {45, "   45.10"}, {53, "M"}})},
               2);
    EXPECT_TRUE(first("SELECT team_city FROM team WHERE team_no = ?", {old}).isNull("Team_city"));
    EXPECT_EQ(count("entry"), 0);
    EXPECT_EQ(count("relay"), 0);
    // The C2 and D2 lines without an owner are dropped silently. The two rows come from the E1 and
    // F1 lines, which would otherwise have been stored.
    ASSERT_EQ(r.counts.exceptions, 2);
    EXPECT_EQ(r.exceptions.text(1, 2), "No athlete line before this entry");
    EXPECT_EQ(r.exceptions.text(2, 2), "No team line before this relay");
}

// An athlete named twice in one file is found again as the meet would find them, whether the
// meet held other athletes before the import or none.
TEST_F(EntriesImportTest, AnAthleteNamedTwiceInOneFileIsFoundAgain)
{
    // Lines of one file and the number of athletes that must be in the meet after them, with the
    // option that makes the team part of the match.
    struct Case {
        const char* what;
        QStringList lines;
        bool matchTeams;
        int athletes;
    };
    const QString cen = c1(QStringLiteral("CEN"), QStringLiteral("Central"));
    const QString wes = c1(QStringLiteral("WES"), QStringLiteral("West"));
    // Letter case is ignored beyond plain ASCII, so Müller and MÜLLER are one athlete, but the
    // accent itself counts, so Muller is another. A blank after a last name is ignored while one
    // before it is kept, and a blank last name matches nobody, not even an equal line.
    const std::vector<Case> cases = {
        {"case and blanks of names do not count", {cen, d1("M", 1, "Doe", "John"), d1("M", 2, "DOE ", " john")}, true, 1},
        {"nor the case of the file's initial", {cen, d1("M", 1, "Doe", "John", "Q"), d1("M", 2, "Doe", "John", "q")}, true, 1},
        {"another initial is another athlete", {cen, d1("M", 1, "Doe", "John", "Q"), d1("M", 2, "Doe", "John", "R")}, true, 2},
        {"another team is another athlete", {cen, d1("M", 1, "Doe", "John"), wes, d1("M", 2, "Doe", "John")}, true, 2},
        {"unless teams need not match", {cen, d1("M", 1, "Doe", "John"), wes, d1("M", 2, "Doe", "John")}, false, 1},
        {"accented capitals", {cen, d1("M", 1, "Müller", "Jan"), d1("M", 2, "MÜLLER", "Jan")}, true, 1},
        {"an accent makes another name", {cen, d1("M", 1, "Muller", "Jan"), d1("M", 2, "Müller", "Jan")}, true, 2},
        {"an accented name, then a plain one",
         {cen, d1("M", 1, "Müller", "Jan"), d1("M", 2, "Doe", "John"), d1("M", 3, "doe", "JOHN")}, true, 2},
        {"a blank last name finds nobody", {cen, d1("M", 1, "", "John"), d1("M", 2, "", "John")}, true, 2},
        {"a leading blank is kept", {cen, d1("M", 1, " Doe", "John"), d1("M", 2, "Doe", "John")}, true, 2},
        {"the first of two is found", {cen, d1("M", 1, "Doe", "John"), d1("M", 2, "Doe", "John", "Q"),
                                       d1("M", 3, "Doe", "John")}, true, 2},
    };
    // Runs the table against an empty athlete table and then against one with a stranger in it,
    // since both kinds of meet must give the same matches.
    for (const bool othersBefore : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (othersBefore ? " (the meet has other athletes)" : " (a new meet)"));
            meet().execute(QStringLiteral("DELETE FROM athlete"));
            meet().execute(QStringLiteral("DELETE FROM team"));
            if (othersBefore)
                test::addMeetRow(meet(), "Athlete", {{"Last_name", "Zed"}, {"First_name", "Zoe"}});
            ImportOptions options;
            options.MatchAthNameAndTeam = c.matchTeams;
            import(c.lines, 2, options);
            // The stranger stored beforehand is taken off, so the same expected number holds for
            // both rounds.
            EXPECT_EQ(count(QStringLiteral("athlete")) - (othersBefore ? 1 : 0), c.athletes);
        }
    }
    // The athlete found again is the first one of the name.
    meet().execute(QStringLiteral("DELETE FROM athlete"));
    addEvent({});
    // Roe stands between the two Doe lines, so the E1 line at the end shows who the current
    // athlete is. It must go to the Doe of the first line, not to Roe and not to a third athlete.
    const EntriesImportResult r = import({cen, d1("M", 1, "Doe", "John"), d1("M", 2, "Roe", "Rick"),
                                          d1("M", 3, "DOE", "JOHN"), E1().text()},
                                         2);
    EXPECT_EQ(r.counts.entries, 1);
    EXPECT_EQ(first(QStringLiteral("SELECT last_name FROM athlete a JOIN entry e ON e.ath_no = a.ath_no"))
                  .text("Last_name"),
              "Doe");
}

// A relay named twice in one file (its letter in either case) is one relay with one leg per
// position and round: the later line names the runner. The same whether its team is new or was
// in the meet before.
TEST_F(EntriesImportTest, ARelayNamedTwiceInOneFileKeepsOneLegPerPosition)
{
    addEvent({{"Event_no", 20}, {"Ind_rel", "R"}, {"Event_dist", 400.0}});
    // Varies the relay letter alone, so two lines with the same letter name the same relay, event
    // and mark.
    const auto f1 = [](const QString& letter) {
        return tclLine("F1", {{7, letter}, {14, "T"}, {15, "M"}, {16, "   400"}, {22, "A"}, {23, "00"}, {25, "99"},
                              {45, "   45.10"}, {53, "M"}});
    };
    // The position is fixed at 1, so legs can differ only in runner and round, and two legs of the
    // same round compete for one place.
    const auto f3 = [](const QString& fileNo, const QString& round) {
        return tclLine("F3", {{4, fileNo}, {14, round}, {15, "1"}});
    };
    for (const bool teamBefore : {false, true}) {
        SCOPED_TRACE(teamBefore ? "the team was in the meet" : "a new team");
        // Empties the legs before the relays, athletes and teams they refer to, so that both
        // rounds start from the same state.
        for (const char* table : {"relaynames", "relay", "athlete", "team"})
            meet().execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        if (teamBefore)
            test::addMeetRow(meet(), "Team", {{"Team_abbr", "CEN"}, {"Team_name", "Central"}});
        // In order: relay A gets Doe in the final, the small a finds the same relay, Roe replaces
        // Doe in the final through a small f, Doe is added in the preliminaries, and B makes a
        // second relay.
        const EntriesImportResult r =
            import({c1("CEN", "Central"), d1("M", 1, "Doe", "John"), d1("M", 2, "Roe", "Rick"), f1("A"),
                    f3("    1", "F"), f1("a"), f3("    2", "f"), f3("    1", "P"), f1("B")},
                   1);
        // The counters tell what was taken from the file, not what is stored: three F1 lines give
        // two relays, and three legs give two rows because Roe's leg replaced Doe's.
        EXPECT_EQ(r.counts.relays, 3);
        EXPECT_EQ(count("relay"), 2);
        EXPECT_EQ(r.counts.relayNames, 3);
        ASSERT_EQ(count("relaynames"), 2);
        EXPECT_EQ(first("SELECT a.last_name FROM relaynames r JOIN athlete a ON a.ath_no = r.ath_no "
                        "WHERE r.event_round = 'F'")
                      .text("Last_name"),
                  "Roe");
        EXPECT_EQ(first("SELECT a.last_name FROM relaynames r JOIN athlete a ON a.ath_no = r.ath_no "
                        "WHERE r.event_round = 'P'")
                      .text("Last_name"),
                  "Doe");
    }
}

// Besides the range of leg positions, this checks that a relay line written with W reaches the
// women's event and not the men's one of the same distance.
TEST_F(EntriesImportTest, RelayLegsOnlyInPositionsOneToEight)
{
    addEvent({{"Event_no", 20}, {"Ind_rel", "R"}, {"Event_dist", 400.0}});
    const QString f1 = tclLine("F1", {{7, "A"}, {14, "T"}, {15, "W"}, {16, "   400"}, {22, "A"}, {23, "00"}, {25, "99"},
                                      {45, "   45.10"}, {53, "M"}});
    addEvent({{"Event_no", 21}, {"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Event_gender", "F"}, {"Event_sex", "F"}});
    // Offers the same runner in positions 9, 0 and 3. The first two lie just outside the range of
    // 1 to 8 and are skipped, while the third leg on the same line is still read.
    const QString f3 = tclLine("F3", {{4, "    1"}, {14, "F"}, {15, "9"}, {17, "    1"}, {27, "F"}, {28, "0"},
                                      {30, "    1"}, {40, "F"}, {41, "3"}});
    const EntriesImportResult r = import({c1("CEN", "Central"), d1("F", 1, "Doe", "Jane"), f1, f3}, 1);
    EXPECT_EQ(r.counts.relays, 1);
    EXPECT_EQ(first("SELECT rel_sex FROM relay").text("Rel_sex"), "F");
    EXPECT_EQ(r.counts.relayNames, 1);
    EXPECT_EQ(first("SELECT pos_no FROM relaynames").toInt("Pos_no"), 3);
}

// File type 3 stops at the athletes: the entry and the note line are passed over, so the missing
// event cannot cause a failure.
TEST_F(EntriesImportTest, RostersImportTakesTeamsAndAthletesOnly)
{
    const EntriesImportResult r =
        import({c1("CEN", "Central"), d1("M", 1, "Doe", "John"), E1().text(), tclLine("F4", {{3, "x"}})}, 3);
    ASSERT_TRUE(r.ran); // no events in the meet, and none needed
    EXPECT_EQ(r.counts.athletes, 1);
    EXPECT_EQ(count("entry"), 0);
}

// A team or athlete line without a name is listed as an exception, and the team's lines that
// follow it are nobody's (the athletes go to Unattached); lines that are no record at all
// (garbage among the records) are counted, and the import says so at its end with what it took.
TEST_F(EntriesImportTest, RecordsWithoutANameAreExceptionsAndGarbageLinesAreSaidAtTheEnd)
{
    // A D1 line with nothing but blanks behind its code is a known record without a name. It is
    // therefore listed as an exception and not counted among the unreadable lines.
    const QString blankAthlete = QStringLiteral("D1") + QString(118, QLatin1Char(' '));
    // Counted beforehand because the meet has a team of its own. The check after the import wants
    // exactly one more, for Central.
    const int teams = count("team");
    const EntriesImportResult r =
        import({c1("CEN", "Central"), c1("ZZZ", "  ~~  "), tclLine("C2", {{53, "Nowhere"}}), blankAthlete,
                tclLine("D2", {{3, "1 Main St"}}), QStringLiteral("Q7\x01\xfe garbage"), d1("M", 1, "Doe", "John"),
                QStringLiteral("%%%%")},
               3);
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.counts.teams, 1);
    EXPECT_EQ(r.counts.athletes, 1);
    EXPECT_EQ(count("team"), teams + 1);
    EXPECT_EQ(count("athlete"), 1);
    EXPECT_EQ(first("SELECT t.team_name FROM athlete a JOIN team t ON t.team_no = a.team_no").text("Team_name"),
              "Unattached")
        << "the athlete of a team of no name is unattached";
    EXPECT_TRUE(first("SELECT team_city FROM team WHERE team_abbr = 'CEN'").isNull("Team_city"))
        << "nor is its address Central's";
    ASSERT_EQ(r.counts.exceptions, 3);
    EXPECT_EQ(r.exceptions.text(1, 0), "Line 4");
    EXPECT_EQ(r.exceptions.text(1, 1), "ZZZ");
    EXPECT_EQ(r.exceptions.text(1, 2), "No team name");
    EXPECT_EQ(r.exceptions.text(2, 0), "Line 6");
    EXPECT_EQ(r.exceptions.text(2, 2), "No athlete name");
    EXPECT_EQ(r.exceptions.text(3, 0), "Line 9: Doe, John");
    EXPECT_EQ(r.exceptions.text(3, 2), "No team name on line 4: stored under Unattached");
    EXPECT_EQ(r.notes, QStringList{"2 lines of the file are no team, athlete, entry, relay or result record; they were "
                                   "skipped, the first of them line 8.\rTaken from the file: 1 team and 1 athlete."});

    // A file without such lines must leave the notes empty, so the message does not turn up after
    // an ordinary import.
    const EntriesImportResult clean = import({c1("NOR", "North")}, 3);
    EXPECT_TRUE(clean.notes.isEmpty());
}

// The athletes of a team line that is not taken (no name, whatever its abbreviation), or of no
// team line at all, are the meet's Unattached athletes, each listed by its line; a meet without
// that team takes none of them (nor their entries) and lists them so. No athlete is ever left
// on a team the meet does not have.
TEST_F(EntriesImportTest, AthletesOfNoTeamAreUnattachedAndListedByTheirLines)
{
    const QString hawks = c1("HAWK", "Hawks");
    const QString cole = d1("M", 3, "Cole", "Kim");
    E1 entry;
    // A relay names its team only through the C1 line before it. It has no Unattached team to fall
    // back on, so after a refused team line it is left out and listed.
    const QString relay = tclLine("F1", {{7, "A"}, {14, "T"}, {15, "M"}, {16, "   400"}, {22, "A"}, {23, "00"}, {25, "99"},
                                         {45, "   45.10"}, {53, "M"}});
    using Rows = std::vector<std::array<const char*, 3>>;
    // A file body, the state of the meet before it, and what must come of it: athletes with their
    // teams, exception rows column by column, stored entries and the count text shown to the user.
    struct Case {
        const char* what;
        QStringList body; // from line 3
        int type;
        bool meetHasUnattached;
        bool matchNameAndTeam;
        const char* athletes; // last name and team abbreviation, by name
        Rows exceptions;
        int entries;
        const char* shownAthletes;
    };
    // The cases differ in what replaces the missing team. With an Unattached team, the athlete and
    // his entry are stored there. Without one, neither is stored, and a single row for the athlete
    // covers the D2 and entry lines too. An athlete matched by name alone keeps his team and gets
    // no row.
    const std::vector<Case> cases{
        {"a team line of neither abbreviation nor name",
         {c1("", ""), d1("F", 1, "Ames", "Pat"), d1("M", 2, "Best", "Lee"), hawks, cole}, 3, true, true,
         "Ames UNA|Best UNA|Cole HAWK",
         {{"Line 3", "", "No team name"},
          {"Line 4: Ames, Pat", "Unattached", "No team name on line 3: stored under Unattached"},
          {"Line 5: Best, Lee", "Unattached", "No team name on line 3: stored under Unattached"}},
         0, "3 (2 under Unattached)"},
        {"BLNK and no name, with an entry and a relay",
         {c1("BLNK", ""), d1("M", 1, "Ames", "Pat"), entry.text(), relay, hawks, cole}, 1, true, true,
         "Ames UNA|Cole HAWK",
         {{"Line 3", "BLNK", "No team name"},
          {"Line 4: Ames, Pat", "Unattached", "No team name on line 3: stored under Unattached"},
          {" A", "Men 4x100 Meter Relay 45.10", "No team name on line 3"}},
         1, "2 (1 under Unattached)"},
        {"athletes before any team line", {d1("F", 1, "Ames", "Pat"), hawks, cole}, 3, true, true, "Ames UNA|Cole HAWK",
         {{"Line 3: Ames, Pat", "Unattached", "No team line before it: stored under Unattached"}}, 0,
         "2 (1 under Unattached)"},
        {"a meet without its Unattached team",
         {c1("BLNK", ""), d1("M", 1, "Ames", "Pat"), tclLine("D2", {{3, "1 Main St"}}), entry.text(), hawks, cole}, 1,
         false, true, "Cole HAWK",
         {{"Line 3", "BLNK", "No team name"}, {"Line 4: Ames, Pat", "BLNK", "No team name on line 3: not stored"}}, 0,
         "1 (1 without a team, not stored)"},
        {"an athlete found by name alone keeps the team it has", {c1("", ""), d1("M", 1, "Old", "Pat")}, 3, true, false,
         "Old OLD", {{"Line 3", "", "No team name"}}, 0, "1"},
    };
    // The events are added once, outside the loop, because the clean-up between cases leaves the
    // event table alone.
    addEvent({{"Event_no", 1}});
    addEvent({{"Event_no", 20}, {"Ind_rel", "R"}, {"Event_dist", 400.0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* table : {"RelayNames", "Relay", "Entry", "Athlete"})
            meet().execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        // Removes the teams of the last case but keeps Unattached. The null test is needed because
        // comparing a null abbreviation gives null, which would leave that row in place.
        meet().execute("DELETE FROM team WHERE team_abbr IS NULL OR UPPER(TRIM(team_abbr)) <> 'UNA'");
        // Runs after the clean-up, so an empty table means that the case before had deleted the
        // Unattached team. It is put back here for the cases that need it.
        if (count("team") == 0)
            test::addMeetRow(meet(), "Team", {{"Team_abbr", "UNA "}, {"Team_name", "Unattached"}});
        if (!c.meetHasUnattached)
            meet().execute("DELETE FROM team");
        const qint64 old = test::addMeetRow(meet(), "Team", {{"Team_abbr", "OLD"}, {"Team_name", "Old"}});
        // Stores the athlete of the last case on team OLD, so that a match by name alone has
        // somebody to find.
        if (!c.matchNameAndTeam)
            test::addMeetRow(meet(), "Athlete", {{"Last_name", "Old"}, {"First_name", "Pat"}, {"Team_no", old}});
        ImportOptions options;
        options.IncludeNTs = true;
        options.MatchAthNameAndTeam = c.matchNameAndTeam;
        const EntriesImportResult r = import(c.body, c.type, options);
        ASSERT_TRUE(r.ran);
        QStringList athletes;
        // The left join keeps an athlete whose team is missing in the list, with a blank
        // abbreviation, so such a row would spoil the comparison instead of vanishing from it.
        for (const db::Row& row : meet().select("SELECT a.last_name, t.team_abbr FROM athlete a LEFT JOIN team t ON "
                                                "t.team_no = a.team_no ORDER BY a.last_name"))
            athletes << row.text("Last_name").trimmed() + QLatin1Char(' ') + row.text("Team_abbr").trimmed();
        EXPECT_EQ(athletes.join(QLatin1Char('|')), QString::fromLatin1(c.athletes));
        // States the rule of the whole test directly. A null team number has its own condition,
        // because NOT IN gives null for it and would not count the row.
        EXPECT_EQ(count("athlete", "team_no IS NULL OR team_no NOT IN (SELECT team_no FROM team)"), 0);
        EXPECT_EQ(count("entry"), c.entries);
        EXPECT_EQ(count("relay"), 0);
        ASSERT_EQ(r.counts.exceptions, int(c.exceptions.size()));
        // The expected rows count from 0 and those of the exceptions from 1, hence the shift by
        // one below.
        for (int i = 0; i < int(c.exceptions.size()); ++i) {
            for (int column = 0; column < 3; ++column)
                EXPECT_EQ(r.exceptions.text(i + 1, column), QString::fromLatin1(c.exceptions[std::size_t(i)][column]))
                    << "row " << i + 1 << ", column " << column;
        }
        // The text names the athletes without a team of their own beside the total: three stored,
        // two of them under Unattached, gives "3 (2 under Unattached)".
        EXPECT_EQ(AthletesCountText(r.counts), QString::fromLatin1(c.shownAthletes));
    }
}

// The seed fields an E1 line writes, by file type.
TEST(ImportSeedFieldsTest, FieldsByFileType)
{
    common::MeetSettingsRecord settings;
    E1 line;
    line.trkField = "F";
    line.kind = "E";
    line.mark = "  240.00";
    line.course = "E";
    line.converted = "    6.09";
    // Collects the returned pairs in a map, so the checks can ask both what value a field gets and
    // whether it is written at all. The line is captured by reference, which lets the later
    // changes to course and hand take effect in further calls.
    const auto writes = [&](int type, const QString& seedMeasure = "M") {
        QVariantMap map;
        for (const auto& [field, value] : StoreImportedSeedFields(ImportLine(line.text(), 1), "I", 3, "E", type, seedMeasure,
                                                                  QLatin1Char('.'), settings))
            map.insert(field, value);
        return map;
    };
    const QVariantMap own = writes(1);
    // Type 1 takes over the converted mark from the file, 6.09, rather than working it out from
    // the 240.00 beside it.
    EXPECT_FLOAT_EQ(own.value("ConvSeed_time").toFloat(), 6.09f);
    EXPECT_TRUE(own.contains("Dec_stat"));
    EXPECT_TRUE(own.contains("Pre_exh"));
    EXPECT_FALSE(own.contains("Ev_score"));
    const QVariantMap club = writes(2);
    // Here the mark is converted anew: 240 inches at 0.0254 metres each are 6.096 metres, and the
    // course becomes M accordingly.
    EXPECT_GT(club.value("ConvSeed_time").toFloat(), 6.0f); // 240 inches in metres
    EXPECT_EQ(club.value("ConvSeed_course").toString(), "M");
    // Fields left out matter as much as those written: the list for type 2 has no Dec_stat or
    // Seed_place, so it passes on no value for them.
    EXPECT_FALSE(club.contains("Dec_stat"));
    EXPECT_FALSE(club.contains("Seed_place"));
    const QVariantMap advancers = writes(6);
    EXPECT_FALSE(advancers.contains("Scr_stat"));
    EXPECT_TRUE(advancers.contains("Seed_place"));
    line.course = " ";
    // With a blank course, type 12 gives a converted mark of zero, although the line still carries
    // 240.00 and 6.09.
    EXPECT_FLOAT_EQ(writes(12).value("ConvSeed_time").toFloat(), 0.0f);
    line.hand = "h";
    EXPECT_TRUE(writes(1).value("Hand_time").toBool());
}

TEST_F(EntriesImportTest, LowerCaseRecordCodesAndTheLookAhead)
{
    const qint64 hundred = addEvent({});
    // Puts just the two letters of the record code in lower case and copies the rest back from
    // column 3, so the fields keep their places and their own case.
    const auto lower = [](const QString& line) { return tclLine(line.left(2).toLower(), {{3, line.mid(2, 116)}}); };
    const EntriesImportResult r = import({lower(c1("CEN", "Central")), lower(d1("M", 1, "Doe", "John")), lower(E1().text()),
                                          lower(e2("F", "03", "  5"))},
                                         1);
    EXPECT_EQ(r.counts.teams, 1);
    EXPECT_EQ(r.counts.athletes, 1);
    EXPECT_EQ(r.counts.entries, 1);
    // A lower-case e2 line is no heat and lane line of the entry before it.
    const db::Row e = first("SELECT * FROM entry WHERE event_ptr = ?", {hundred});
    // The lower-case line offers heat 3 and lane 5, but the look-ahead from an entry to its E2
    // line wants the capital code. The other three records are accepted in lower case, as the
    // counts show.
    EXPECT_EQ(e.toInt("Fin_heat"), 0);

    // An upper-case one is, and the last line of a file has none.
    meet().execute("DELETE FROM entry");
    import({c1("CEN", "Central"), d1("M", 1, "Doe", "John"), E1().text(), e2("F", "03", "  5")}, 1);
    EXPECT_EQ(first("SELECT fin_heat, fin_lane FROM entry").toInt("Fin_heat"), 3);
    EXPECT_EQ(first("SELECT fin_heat, fin_lane FROM entry").toInt("Fin_lane"), 5);
}

TEST_F(EntriesImportTest, RelayStagesAndImprovedRelayMarks)
{
    // An open event for ages 0 to 109, so a relay written for 11 to 12 lies inside its range
    // without equalling it.
    const qint64 open4x4 = addEvent({{"Event_no", 20}, {"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Low_age", 0}, {"High_Age", 109}});
    const auto f1 = [](const QString& gender, const QString& low, const QString& high, const QString& mark) {
        return tclLine("F1", {{7, "A"}, {14, "T"}, {15, gender}, {16, "   400"}, {22, "A"}, {23, low}, {25, high},
                              {45, mark}, {53, "M"}});
    };
    // Ages inside the event's, written with M: found in the last stage; written with B: not.
    EntriesImportResult r = import({c1("CEN", "Central"), f1("M", "11", "12", "   50.00"), f1("B", "11", "12", "   50.00")}, 2);
    EXPECT_EQ(r.counts.relays, 1);
    // The two F1 lines differ only in M and B. The one with M is found by the wider age search, so
    // the single exception belongs to the one with B.
    ASSERT_EQ(r.counts.exceptions, 1);
    EXPECT_EQ(r.exceptions.text(1, 0), "Central A");
    EXPECT_EQ(r.exceptions.text(1, 2), "Event sex/dist/evt-type/age match not found");
    EXPECT_EQ(count("relay", "event_ptr = ?", {open4x4}), 1);

    ImportOptions improved;
    improved.UpdateTimesOnly = true;
    // The relay is stored with 50.00, so 51.00 is refused here, and 49.00 in the next import is an
    // improvement and replaces it.
    r = import({c1("CEN", "Central"), f1("M", "11", "12", "   51.00")}, 2, improved);
    ASSERT_EQ(r.counts.exceptions, 1);
    EXPECT_EQ(r.exceptions.text(1, 2), "Only improved marks allowed");
    r = import({c1("CEN", "Central"), f1("M", "11", "12", "   49.00")}, 2, improved);
    EXPECT_EQ(r.counts.exceptions, 0);
    EXPECT_FLOAT_EQ(first("SELECT actualseed_time FROM relay").value("ActualSeed_time").toFloat(), 49.0f);
    // West has no relay in the meet, so there is no mark to improve, and the line is refused with
    // a note of its own even though 49.00 equals the best stored mark.
    r = import({c1("WES", "West"), f1("M", "11", "12", "   49.00")}, 2, improved);
    ASSERT_EQ(r.counts.exceptions, 1);
    EXPECT_EQ(r.exceptions.text(1, 2), "No new relay entries permitted.");
}

namespace {

// What a progress view was shown: the teams and entries counted, and whether the pass was over.
struct Shown {
    int teams = 0;
    int entries = 0;
    bool finished = false;
};

// Makes a progress callback that adds one element for each call and ignores the middle number. It
// holds a reference to the vector, so the vector must outlive the callback.
ImportProgress recorder(std::vector<Shown>& shown)
{
    return [&shown](const ImportCounts& c, float, bool finished) { shown.push_back({c.teams, c.entries, finished}); };
}

} // namespace

// Follows one pump through start, step and finish, in the order an import needs, and counts how
// often the view was called after each.
TEST(ImportProgressPumpTest, ShownAtTheStartAfterATenthOfASecondAndAtTheEnd)
{
    std::vector<Shown> shown;
    const ImportProgress progress = recorder(shown);
    ImportProgressPump pump(progress);
    ImportCounts counts;
    pump.start(counts);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown.back().finished);

    counts.entries = 5;
    // Waits a little longer than the interval, so that the step is due to be shown and does not
    // depend on how fast the test runs.
    QThread::msleep(ImportProgressPump::IntervalMs + 10);
    pump.step(counts);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown.back().entries, 5);
    EXPECT_FALSE(shown.back().finished);

    counts.entries = 6;
    // Comes right after a step that was shown, without a wait: the final counts must reach the
    // view however little time has passed.
    pump.finish(counts);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown.back().entries, 6);
    EXPECT_TRUE(shown.back().finished);

    // Without a progress view nothing is shown and nothing fails.
    const ImportProgress none;
    // A pump must accept a progress object that was given no callback, so callers that show
    // nothing need no branch of their own around start, step and finish.
    ImportProgressPump quiet(none);
    quiet.start(counts);
    quiet.step(counts);
    quiet.finish(counts);
}

// Holds two separate entry points to the same promise to a progress view: zero counts at first,
// the final counts at the end, and one closing call.
TEST_F(EntriesImportTest, BothPassesShowTheirCountsAtTheStartAndTheFinalCountsAtTheEnd)
{
    addEvent({{"Event_no", 1}});
    E1 entry;
    const QStringList body{c1(QStringLiteral("CEN"), QStringLiteral("Central")), d1("M", 7, "Doe", "John"),
                           entry.text()};
    // Wraps each pass in the same signature, because they take their file type differently: the
    // import inside its inputs, the merge as an argument.
    const struct {
        const char* pass;
        std::function<EntriesImportResult(const QStringList&, const ImportProgress&)> run;
    } passes[] = {
        {"entries import",
         [this](const QStringList& lines, const ImportProgress& progress) {
             ImportInputs in;
             in.lines = lines;
             in.fileType = 1;
             return ImportInterchangeEntries(in, session, progress);
         }},
        {"results merge",
         [this](const QStringList& lines, const ImportProgress& progress) {
             return MergeInterchangeResults(lines, 4, session, progress);
         }},
    };
    for (const auto& p : passes) {
        SCOPED_TRACE(p.pass);
        // The B1 line carries the meet's own name and date; with another name the type 1 import
        // would stop to ask a question. Both header lines are built here because the helper is
        // bypassed to pass the progress callback.
        QStringList lines{test::a1(1), test::b1(QStringLiteral("Spring Open"), QDate(2026, 5, 1))};
        lines += body;
        // Starts at 1, so the header in the first place is left as built and the lines after it
        // are padded.
        for (int i = 1; i < lines.size(); ++i)
            lines[i] = PadInterchangeLine(lines[i]);
        std::vector<Shown> shown;
        const EntriesImportResult r = p.run(lines, recorder(shown));
        ASSERT_TRUE(r.ran);
        // A lower bound, because the number of calls between the first and the last depends on how
        // long the pass takes.
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown.front().teams, 0);
        EXPECT_FALSE(shown.front().finished);
        EXPECT_EQ(shown.back().teams, 1);
        EXPECT_EQ(shown.back().entries, r.counts.entries);
        EXPECT_TRUE(shown.back().finished);
        // Together with the check above that the last call is finished, a count of one shows that
        // no call before it claimed the end.
        EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const Shown& s) { return s.finished; }), 1);
    }
}
