// The results file for the club program: which rounds, entries, athletes and relays count as
// results, and the file of a small meet (athletes, rounds, heat winds, a combined event, relays
// and their legs), byte for byte in both decimal forms and column by column.
#include "interchange/ClubResultsExport.h"
#include "interchange/OnlineResultsExport.h"
#include "common/EventTitles.h"

#include "ImportFixture.h"
#include "InterchangeTest.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/files/TextFile.h"

#include <QDir>
#include <QFile>

using namespace velmora;
using namespace velmora::interchange;

namespace velmora::test {
namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Holds just the two fields that decide whether a round has a result, named by the round's prefix,
// such as pre_stat and pre_time.
db::Row round(const char* prefix, const QVariant& status, const QVariant& time)
{
    return db::Row({s(prefix) + s("stat"), s(prefix) + s("time")}, {status, time});
}

TEST(ClubResultsTest, ARoundHasAResultByItsStatusOrItsMark)
{
    // Two ways lead to a result: a mark above zero, whatever the status, or a status other than
    // none, blank, S, Z or R. So S alone is no result but S with 10.5 is one. Case matters, as
    // lower-case s and z do count, and a negative mark does not.
    const struct {
        QVariant status, time;
        bool result;
    } cases[] = {
        {QVariant(), QVariant(), false}, {s(""), 0.0, false},   {s(" "), 0.0, false}, {s("S"), 0.0, false},
        {s("Z"), QVariant(), false},     {s("R"), 0.0, false},  {s("s"), 0.0, true},  {s("z"), 0.0, true},
        {s("Q"), 0.0, true},             {s("N"), 0.0, true},   {s("D"), 0.0, true},  {s("F"), 0.0, true},
        {s("P"), 0.0, true},             {s("S"), 10.5, true},  {QVariant(), 0.01, true}, {s(""), -1.0, false},
    };
    for (const auto& c : cases) {
        for (const char* prefix : {"fin_", "pre_", "sem_", "qtr_"}) {
            // The function under test is asked by round letter while the fields go by prefix, so
            // pre_ becomes P, sem_ becomes S and the final F.
            const QString letter = s(prefix) == s("fin_") ? s("F") : s(prefix).left(1).toUpper();
            EXPECT_EQ(RoundHasResult(round(prefix, c.status, c.time), s(prefix) == s("qtr_") ? s("Q") : letter),
                      c.result)
                << prefix << " " << c.status.toString().toStdString() << " " << c.time.toString().toStdString();
        }
    }
}

TEST(ClubResultsTest, AnEntryHasAResultInARoundItsEventHas)
{
    // Gives a mark of 12.0 to the named round alone and 0.0 with no status to the others, so the
    // answer hangs on that one round. A name that matches no prefix, such as "none", yields an
    // entry without any result.
    const auto entry = [](const char* resultRound) {
        QStringList names;
        QVariantList values;
        for (const char* prefix : {"fin_", "pre_", "sem_", "qtr_"}) {
            names << s(prefix) + s("stat") << s(prefix) + s("time");
            values << QVariant() << (s(prefix) == s(resultRound) ? 12.0 : 0.0);
        }
        return db::Row(names, values);
    };
    // The final counts whatever the number of rounds, even 0. Prelims count from 2 rounds,
    // semi-finals from 3 and quarter-finals from 4; a mark in a round beyond the event's number is
    // passed over.
    const struct {
        const char* round;
        int rounds;
        bool result;
    } cases[] = {
        {"fin_", 0, true}, {"fin_", 1, true},  {"pre_", 1, false}, {"pre_", 2, true}, {"sem_", 2, false},
        {"sem_", 3, true}, {"qtr_", 3, false}, {"qtr_", 4, true},  {"none", 4, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EntryHasResult(entry(c.round), c.rounds), c.result) << c.round << " of " << c.rounds;
}

// Two teams and one without results. Eastfield: Ann (100 m final with its heat wind, a 60 m of
// four rounds), Bob (long jump prelim only), Cat (no result of her own, a leg of the relay), Dee
// (scratched only), Eve (pentathlon with two sub-events), Fay (only in an event not done).
// The relay's legs: Ann, Bob, Cat and Eve in the prelims, Cat, Ann, Bob and Olly of no team here
// in the final.
// Westbrook: no athletes, a relay disqualified with a time. Northgate: nothing.
class ClubResultsExportTest : public ExportFileTest {
protected:
    void SetUp() override
    {
        ExportFileTest::SetUp();
        setMeet({{"Meet_location", "Riverside"}, {"Meet_end", QDate(2026, 5, 2)}});
        // The blanks around the abbreviation are there to be trimmed: C1 is expected to hold "EA"
        // padded to four columns. The city is what gives this team a C2 line; Westbrook has none
        // and gets only C1.
        east = addMeetRow(meet(), s("Team"), {{"Team_abbr", " EA "}, {"Team_name", "Eastfield"},
                                              {"Team_city", "Eastfield"}});
        west = addMeetRow(meet(), s("Team"), {{"Team_abbr", "WESTB"}, {"Team_name", "Westbrook"}});
        addMeetRow(meet(), s("Team"), {{"Team_abbr", "NOR"}, {"Team_name", "Northgate"}});
        sprint = addEvent({{"Event_no", 1}, {"Event_sex", "W"}, {"Event_gender", "F"}, {"Event_stat", "S"},
                           {"Event_note", "Wind gauge"}});
        jump = addEvent({{"Event_no", 2}, {"Trk_Field", "F"}, {"Event_dist", 0.0}, {"Event_stroke", "M"},
                         {"Event_stat", "A"}, {"Event_rounds", 2}});
        relay = addEvent({{"Event_no", 3}, {"Ind_rel", "R"}, {"Event_sex", "X"}, {"Event_gender", "X"},
                          {"Event_dist", 400.0}, {"Relay_size", 4}, {"Event_stat", "S"}, {"Event_rounds", 2}});
        // Fay has a time in this event, yet its status keeps the event out of the export, so she
        // gets no line. The online export also counts it in its warning about events not done.
        const qint64 notDone = addEvent({{"Event_no", 4}, {"Event_dist", 200.0}, {"Event_stat", "1"}});
        pentathlon = addEvent({{"Event_no", 5}, {"Trk_Field", "M"}, {"Event_sex", "W"}, {"Event_gender", "F"},
                               {"Event_dist", 5.0}, {"Event_stroke", "P"}, {"Event_stat", "S"}});
        sixty = addEvent({{"Event_no", 6}, {"Event_sex", "W"}, {"Event_gender", "F"}, {"Event_dist", 60.5},
                          {"Event_stat", "S"}, {"Event_rounds", 4}});
        // The sub-events carry numbers 1, 3 and 2, and the results below are added shot first, so
        // the expected order of the E3 lines comes from MultiEvent_no and not from insertion.
        // Number 2 gets no result and therefore no line.
        const qint64 hurdles = addMeetRow(meet(), s("Eventmulti"), {{"Event_ptr", pentathlon}, {"MultiEvent_no", 1},
                                                                    {"Trk_Field", "T"}, {"Event_dist", 100.0},
                                                                    {"Event_stroke", "E"}, {"Event_stat", "S"}});
        const qint64 shot = addMeetRow(meet(), s("Eventmulti"), {{"Event_ptr", pentathlon}, {"MultiEvent_no", 3},
                                                                 {"Trk_Field", "F"}, {"Event_dist", 0.0},
                                                                 {"Event_stroke", "S"}, {"Event_stat", "S"}});
        addMeetRow(meet(), s("Eventmulti"), {{"Event_ptr", pentathlon}, {"MultiEvent_no", 2}, {"Trk_Field", "F"},
                                             {"Event_stroke", "H"}});

        // Added out of alphabetical order on purpose of the D1 checks: the lines are expected as
        // Eight, Jumper, Quick, Runner, by last name and not by number or insertion.
        athlete(123, "F", "Runner", "Ann", east);
        athlete(7, "M", "Jumper", "Bob", east);
        athlete(9, "F", "Quick", "Cat", east);
        athlete(11, "F", "Dash", "Dee", east);
        athlete(12, "F", "Eight", "Eve", east);
        athlete(13, "F", "Fourth", "Fay", east);
        athlete(15, "M", "Other", "Olly", 0); // of no team written here

        // Several values compete here. The wind of the heat's Windreading row, +1.2, must win over
        // Fin_wind, and the judges' heat place 2 over Fin_heatplace 3. The time 12.341 is expected
        // as 12.35, rounded up to the next hundredth.
        entry(sprint, 123, {{"Fin_stat", QVariant()}, {"Fin_Time", 12.341}, {"Fin_heat", 2}, {"Fin_lane", 4},
                            {"Fin_heatplace", 3}, {"Fin_jdheatplace", 2}, {"Fin_place", 5}, {"Fin_agegrade", 11.5},
                            {"Fin_percent", 88.0}, {"Fin_wind", "+9.9"}, {"ConvSeed_time", 12.5}, {"Ev_score", 4.0}});
        // Covers the four rounds at once: a final with status Q whose time and age grade are
        // written as zero, a semi-final that counts by its status D alone, and a prelim whose
        // Pre_jdplace of 0 leaves Pre_place 1 standing.
        entry(sixty, 123, {{"Fin_Time", 7.8}, {"Fin_stat", "Q"}, {"Fin_agegrade", 8.0}, {"Qtr_Time", 7.9},
                           {"Qtr_heat", 103}, {"Sem_stat", "D"}, {"Pre_Time", 8.0}, {"Pre_heat", 1},
                           {"Pre_place", 1}, {"Pre_jdplace", 0}});
        // Status S without a mark is no result, so only the prelim is written. Its course E takes
        // the column where the other rounds show M, and its wind comes from the entry itself.
        entry(jump, 7, {{"Fin_stat", "S"}, {"Pre_Time", 6.45}, {"Pre_wind", "1.2"}, {"Pre_course", "E"},
                        {"Jdev_score", 2.5}});
        entry(sprint, 11, {{"Fin_stat", "Z"}});
        entry(pentathlon, 12, {{"Fin_Time", 3200.0}, {"Fin_place", 1}});
        entry(notDone, 13, {{"Fin_Time", 25.0}});
        addMeetRow(meet(), s("Entrymulti"), {{"Event_ptr", pentathlon}, {"Mult_ptr", shot}, {"Ath_no", 12},
                                             {"Fin_time", 11.255}, {"Fin_heat", 1}, {"Fin_points", 610}});
        addMeetRow(meet(), s("Entrymulti"), {{"Event_ptr", pentathlon}, {"Mult_ptr", hurdles}, {"Ath_no", 12},
                                             {"Fin_time", 14.2}, {"Fin_heat", 1}, {"Fin_points", 900}});
        addMeetRow(meet(), s("Windreading"), {{"event_ptr", sprint}, {"Heat_no", 2}, {"Rnd_ltr", "F"},
                                              {"wind_reading", "+1.2"}});
        addMeetRow(meet(), s("Windreading"), {{"event_ptr", sprint}, {"Heat_no", 2}, {"Rnd_ltr", "F"},
                                              {"wind_reading", "+3.0"}}); // a second row is never read
        // Tied to the sub-event through Mult_ptr, so the reading reaches the hurdles line only;
        // the shot's wind columns stay blank.
        addMeetRow(meet(), s("Windreading"), {{"event_ptr", pentathlon}, {"Mult_ptr", hurdles}, {"Heat_no", 1},
                                              {"Rnd_ltr", "F"}, {"wind_reading", "-0.4"}});

        // This relay ran both rounds, so legs of the prelims and of the final are written for it.
        const qint64 eastRelay = addMeetRow(meet(), s("Relay"), {{"Event_ptr", relay}, {"Team_no", east},
                                                                 {"Team_ltr", "B"}, {"Rel_age", 150},
                                                                 {"Fin_Time", 48.5}, {"Fin_place", 2},
                                                                 {"Pre_Time", 49.1}, {"Pre_heat", 1}, {"Pre_lane", 5}});
        addMeetRow(meet(), s("Relay"), {{"Event_ptr", relay}, {"Team_no", west}, {"Team_ltr", "A"},
                                        {"Fin_stat", "Q"}, {"Fin_Time", 50.0}});
        addMeetRow(meet(), s("Relay"), {{"Event_ptr", relay}, {"Team_no", west}, {"Team_ltr", "C"},
                                        {"Fin_stat", "S"}}); // no result
        // List order gives the position, from 1 in each round. The prelims yield four legs. In the
        // final, position 3 passes from athlete 12 to athlete 7 through the row added below, and
        // position 4 is dropped because Olly is not on the team, which leaves three: seven legs in
        // the file.
        const QList<QPair<QString, QList<qint64>>> legs{{s("P"), {123, 7, 9, 12}}, {s("F"), {9, 123, 12, 15}}};
        for (const auto& [round, athletes] : legs) {
            int position = 0;
            for (qint64 athNo : athletes)
                addMeetRow(meet(), s("RelayNames"), {{"Relay_no", eastRelay}, {"Event_ptr", relay}, {"Ath_no", athNo},
                                                     {"Pos_no", ++position}, {"Event_round", round}});
        }
        // Another row of the same place replaces the earlier one; a semi-final leg is of a round
        // the relay did not run.
        addMeetRow(meet(), s("RelayNames"), {{"Relay_no", eastRelay}, {"Event_ptr", relay}, {"Ath_no", 7},
                                             {"Pos_no", 3}, {"Event_round", "F"}});
        addMeetRow(meet(), s("RelayNames"), {{"Relay_no", eastRelay}, {"Event_ptr", relay}, {"Ath_no", 9},
                                             {"Pos_no", 2}, {"Event_round", "S"}});
    }

    void athlete(qint64 number, const char* sex, const char* last, const char* first, qint64 team)
    {
        addMeetRow(meet(), s("Athlete"), {{"Ath_no", number}, {"Ath_Sex", sex}, {"Last_name", last},
                                          {"First_name", first}, {"Team_no", team}, {"Ath_age", 15}});
    }

    // Takes the values by copy so that the two keys can be added; they replace any Event_ptr or
    // Ath_no the caller put in.
    void entry(qint64 event, qint64 athNo, QVariantMap values)
    {
        values.insert(s("Event_ptr"), event);
        values.insert(s("Ath_no"), athNo);
        addMeetRow(meet(), s("Entry"), values);
    }

    // Calls the writer directly, without the session-level entry point that the online tests use.
    // The event table is built anew on each call, so changes a test makes to the database between
    // two calls are seen.
    EntriesExportResult write(const ClubResultsExportOptions& options, bool point = true)
    {
        common::SystemFormats f;
        f.decimalPoint = point;
        const ExportMeet m{meet(), session.MeetSettings(), session.DivisionCache(), f};
        const ExportEventTable events = BuildExportEventTable(meet(), session.MeetSettings(), session.DivisionCache(),
                                                              f, true, options.divNo);
        // Name, version and time are fixed because the output is compared byte for byte; the
        // current time would make the file differ on each run.
        const ExportProducer producer{s("VELMORA"), s("1.2Lb"), QDateTime(QDate(2026, 5, 3), QTime(14, 5))};
        ExportWorkFile work(workPath());
        return WriteClubResultsExport(m, events, options, producer, work);
    }

    // Row ids of the teams and events the tests refer to, set by SetUp for each test.
    qint64 east = 0, west = 0, sprint = 0, jump = 0, relay = 0, pentathlon = 0, sixty = 0;
};

TEST_F(ClubResultsExportTest, TheResultsFileIsWrittenAsExpected)
{
    ClubResultsExportOptions o;
    o.inclAddresses = true;
    for (const bool point : {true, false}) {
        const EntriesExportResult r = write(o, point);
        const char* name = point ? "club-results-point.tcl" : "club-results-comma.tcl";
        // With the variable set, the output is also copied out to serve as a new expected file;
        // the comparison below still runs. QFile::copy does not overwrite, so an earlier copy has
        // to be removed first.
        if (qEnvironmentVariableIsSet("VELMORA_WRITE_GOLDEN"))
            QFile::copy(workPath(), s("/tmp/") + s(name));
        const QByteArray golden = expected(name);
        // Two empty arrays would compare equal, so an empty expected file must fail by itself.
        EXPECT_FALSE(golden.isEmpty());
        EXPECT_EQ(written(), golden) << name;
        // Northgate has no results and is not counted. The four athletes include Cat, who is there
        // for her relay leg only. The four entries are Ann's two, Bob's jump and Eve's pentathlon;
        // Westbrook's relay C, with status S and no time, is left out of the two relays.
        EXPECT_EQ(r.counts.teams, 2);
        EXPECT_EQ(r.counts.athletes, 4);
        EXPECT_EQ(r.counts.entries, 4);
        EXPECT_EQ(r.counts.relays, 2);
        EXPECT_EQ(r.counts.relayNames, 7);
    }
    // Runs after the loop, so it looks at the lines of the comma file, the last one written.
    for (const QString& l : lines()) {
        EXPECT_EQ(l.size(), LineWidth) << l.toStdString();
        EXPECT_TRUE(VerifyInterchangeLineChecksum(l, filetype::ResultsForClub)) << l.toStdString();
    }
    EXPECT_TRUE(line("A1").startsWith(s("A105Results From VL to OQ")));
}

// Team records before the first athlete or relay; athletes by name with their entries; the
// athlete with a leg only; the team of no athletes before its relays; the team with nothing
// left out.
TEST_F(ClubResultsExportTest, RecordsFollowTeamsAthletesAndTheirResults)
{
    ClubResultsExportOptions o;
    o.inclAddresses = true;
    write(o);
    // Read by athlete: Eve with two sub-event lines, Bob, Cat as a bare D1, then Ann with a
    // one-line sprint and the sixty, whose four rounds need two E2 lines. Westbrook follows with
    // no D1 and no F3, as it has neither athletes nor legs.
    EXPECT_EQ(codes(), s("A1 B1 B2 C1 C2 D1 E1 E2 E3 E3 D1 E1 E2 D1 D1 E1 E2 E1 E2 E2 F1 F2 F3 C1 F1 F2"));
    EXPECT_EQ(line("D1").mid(2, 11), s("F   12Eight"));
    EXPECT_EQ(line("D1", 1).mid(2, 11), s("M    7Jumpe"));
    EXPECT_EQ(line("D1", 2).mid(2, 11), s("F    9Quick")) << "a leg of a relay with a result";
    EXPECT_EQ(line("C1", 1).mid(2, 4), s("WEST"));
    EXPECT_EQ(line("C1").mid(2, 4), s("EA  "));

    // "W" keeps the relays but drops their legs, and with them Cat's D1, which existed only for a
    // leg. "N" drops the relays too, so Westbrook has nothing left and loses its C1.
    for (const char* relays : {"W", "N"}) {
        o.relays = s(relays);
        write(o);
        EXPECT_EQ(codes(), s(relays) == s("W") ? s("A1 B1 B2 C1 C2 D1 E1 E2 E3 E3 D1 E1 E2 D1 E1 E2 E1 E2 E2 F1 F2 C1 F1 F2")
                                               : s("A1 B1 B2 C1 C2 D1 E1 E2 E3 E3 D1 E1 E2 D1 E1 E2 E1 E2 E2"))
            << relays;
    }
    // The loop above leaves relays at "N", so it is set back before the sex filter is tried.
    o.relays = s("Y");
    o.sex = s("M");
    write(o);
    EXPECT_EQ(codes(), s("A1 B1 B2 C1 C2 D1 E1 E2 F1 F2 F3 C1 F1 F2")) << "mixed relays with the men";
    EXPECT_EQ(line("F3").left(28), s("F3M    7JumpeP2M    7JumpeF3")) << "only legs of the men read";
    o.sex = s("B");
    // Narrowing to one team leaves the meet's own lines in place and keeps the other team out
    // entirely.
    o.teamNo = qint32(west);
    write(o);
    EXPECT_EQ(codes(), s("A1 B1 B2 C1 F1 F2"));
}

// E1, E2 and E3 columns: marks to two decimals, the Q final without its mark, heat winds of
// sprints, judges' places, heats cut to two digits, rounds two to a line.
TEST_F(ClubResultsExportTest, ResultLinesCarryEveryRoundWithAResult)
{
    // The second argument of line() counts from 0 among lines of the same code. In athlete order
    // the E1 lines are Eve's pentathlon, Bob's jump, Ann's sprint and Ann's sixty, so the sprint
    // is number 2.
    write({});
    const QString annSprint = line("E1", 2);
    EXPECT_EQ(annSprint.left(34), s("E1F  123RunneTW   100A0099 099YYSU"));
    EXPECT_EQ(annSprint.mid(34, 8), s("   12.50"));
    // The same eight columns carry Ev_score here, 4.0, and Jdev_score for Bob's jump below, 2.5.
    EXPECT_EQ(annSprint.mid(54, 8), s("    4.00"));
    const QString e2 = line("E2", 2);
    // Columns count from 1, as in a record layout, hence the minus one when they are passed to
    // mid().
    const struct {
        int column, width;
        const char* text;
    } columns[] = {
        {3, 1, "F"},     {4, 8, "   12.35"}, {12, 1, "M"},  {13, 1, " "},  {14, 1, "A"},      {15, 5, "+1.2 "},
        {20, 1, " "},    {21, 8, "   11.50"}, {29, 6, " 88.00"}, {35, 7, "       "}, {42, 2, " 2"}, {44, 3, "  4"},
        {47, 3, "  2"},  {50, 5, "    5"},    {55, 64, ""},
    };
    // Both sides are trimmed, so this loop checks the values and not their alignment within the
    // column.
    for (const auto& c : columns)
        EXPECT_EQ(e2.mid(c.column - 1, c.width).trimmed(), s(c.text).trimmed()) << c.column;
    // The sprint has a single round, so the space for a second one must be left blank.
    EXPECT_EQ(e2.mid(54, 64), QString(64, QLatin1Char(' ')));

    // Sixty metres, four rounds: final disqualified, prelim, semi-final did not finish, quarter.
    const QString first = line("E2", 3);
    // Each round takes 54 columns, starting at offsets 2 and 56, in the order final, prelim,
    // semi-final, quarter-final. Four rounds therefore fill two E2 lines.
    const QString second = line("E2", 4);
    EXPECT_EQ(first.mid(2, 54).toStdString(), "F    0.00MQA-0.0      0.00  0.00        0  0  0    0  ");
    EXPECT_EQ(first.mid(56, 54).toStdString(), "P    8.00M A-0.0      0.00  0.00        1  0  0    1  ");
    EXPECT_EQ(second.mid(2, 54).toStdString(), "S    0.00MDA-0.0      0.00  0.00        0  0  0    0  ");
    EXPECT_EQ(second.mid(56, 54).toStdString(), "Q    7.90M A-0.0      0.00  0.00       03  0  0    0  ")
        << "a heat of 103 keeps its last two digits";

    // The long jump's prelim alone, with its own wind and course.
    EXPECT_EQ(line("E2", 1).mid(2, 26).toStdString(), "P    6.45E A 1.2      0.00");
    EXPECT_EQ(line("E1", 1).mid(54, 8), s("    2.50")) << "judges' points";

    // The pentathlon's sub-events by number, the hurdles with their heat's wind.
    EXPECT_EQ(line("E3").left(19).toStdString(), "E3F   14.20M A-0.4 ");
    // The distance, the 900 points and the sub-event number 1 are read here from the hurdles'
    // Eventmulti and Entrymulti rows.
    EXPECT_EQ(line("E3").mid(52, 20).toStdString(), "T   100ES   900 1  0");
    EXPECT_EQ(line("E3", 1).left(19).toStdString(), "E3F  11.255M A     ") << "thousandths kept";
    // The shot keeps its own number 3; the missing result of number 2 does not move it up.
    EXPECT_EQ(line("E3", 1).mid(67, 2), s(" 3"));
}

TEST_F(ClubResultsExportTest, RelayLinesCarryRoundsAndTheLegsOfThoseRounds)
{
    write({});
    // The team letter B follows the abbreviation padded to four columns.
    EXPECT_EQ(line("F1").left(34), s("F1EA  B99     X   400A0099 099YYSU"));
    EXPECT_EQ(line("F2").mid(2, 70).toStdString(),
              "F   48.50M A         0  0  0    2  P   49.10M A         1  5  0    0  ");
    // Each leg takes 13 columns: sex, number in five, the first five letters of the last name,
    // round letter and position. The prelims' legs come before those of the final.
    EXPECT_EQ(line("F3").left(93).toStdString(), "F3F  123RunneP1M    7JumpeP2F    9QuickP3F   12EightP4"
                                                 "F    9QuickF1F  123RunneF2M    7JumpeF3");
    // Seven legs of 13 columns after the two-character code end at offset 93, where an eighth
    // would begin.
    EXPECT_EQ(line("F3").mid(93, 25), QString(25, QLatin1Char(' '))) << "no leg of another team";
    // Unlike Ann's sixty, where status Q turns the time into 0.00, the relay's 50.00 is written
    // next to its Q.
    EXPECT_EQ(line("F2", 1).mid(2, 35).toStdString(), "F   50.00MQA         0  0  0    0  ")
        << "a disqualified relay keeps its time";
}

TEST_F(ClubResultsExportTest, EventsOfAnotherDivisionAndTeamsThatDoNotFit)
{
    ClubResultsExportOptions o;
    o.regionNo = 9;
    // Known content put in the work path beforehand shows whether a run that ends without a result
    // touches the file. The inner block closes the file before the export opens the same path.
    const QByteArray before = s("the file before").toLatin1();
    {
        QFile file(workPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    EXPECT_TRUE(write(o).noTeams);
    EXPECT_EQ(written(), before) << "no team fits: the last file stays";

    // A text the code page cannot hold stops the export, the last file kept.
    meet().execute(s("UPDATE Event SET Event_note = ? WHERE Event_ptr = ?"), {s("Wind \u20ac\u4e2d"), sprint});
    EXPECT_THROW(write({}), errors::Error);
    EXPECT_EQ(written(), before);
}

// The results file the online-entry service takes: the same records, each entry and relay closed
// by its event's title, decimals with a point on a computer that writes a comma, byte for byte.
class OnlineResultsExportTest : public ClubResultsExportTest {
protected:
    // Goes through the session, so the number format has to be set in the session's services and
    // messages arrive at the prompt. Returns what the export reports, false when it stopped or
    // found no team.
    bool upload(bool point = true)
    {
        common::SystemFormats f;
        f.decimalPoint = point;
        session.services().setFormats(f);
        const ExportProducer producer{s("VELMORA"), s("1.2Lb"), QDateTime(QDate(2026, 5, 3), QTime(14, 5))};
        return ExportResultsForClubProduct(session, producer, workPath());
    }
};

TEST_F(OnlineResultsExportTest, EntriesAndRelaysEndWithTheirEventTitles)
{
    for (const bool point : {true, false}) {
        SCOPED_TRACE(point ? "point" : "comma");
        // Messages gather from run to run; clearing them lets the check below expect exactly one
        // text for each pass.
        prompt().clear();
        ASSERT_TRUE(upload(point));
        // The same sequence as the plain results file, with an E6 after the last line of each
        // entry and an F6 after each relay, also where the relay has no legs.
        EXPECT_EQ(codes(), s("A1 B1 B2 C1 C2 D1 E1 E2 E3 E3 E6 D1 E1 E2 E6 D1 D1 E1 E2 E6 E1 E2 E2 E6 F1 F2 F3 F6 C1 F1 "
                             "F2 F6"));
        // One event, number 4, is not done; the user is told, but the export still goes ahead and
        // succeeds.
        EXPECT_EQ(prompt().texts(), QStringList{NotDoneWarning(1)});
        EXPECT_TRUE(line("A1").startsWith(s("A105Results From VL to OQ")));
        EXPECT_EQ(line("E6").left(6), s("E6  5 "));
        EXPECT_EQ(line("E6").mid(6, 112).trimmed(), s("Women Hammer Throw"));
        EXPECT_EQ(line("E6", 1).mid(6, 112).trimmed(), s("Men Long Jump"));
        EXPECT_EQ(line("F6").left(6), s("F6  3 "));
        // The title gives the distance of one leg: 400 divided by a relay size of 4 is 100.
        EXPECT_EQ(line("F6").mid(6, 112).trimmed(), s("Mixed 4x100 Meter Relay"));
        // Age grade and percent with a point, as the marks.
        const QString sprintRound = line("E2", 2);
        EXPECT_EQ(sprintRound.mid(2, 32).toStdString(), "F   12.35M A+1.2     11.50 88.00");
        for (const QString& l : lines()) {
            EXPECT_EQ(l.size(), LineWidth) << l.toStdString();
            EXPECT_TRUE(VerifyInterchangeLineChecksum(l, filetype::ResultsForClub)) << l.toStdString();
            if (l.startsWith(s("E2")) || l.startsWith(s("E1")) || l.startsWith(s("F"))) {
                EXPECT_FALSE(l.left(118).contains(QLatin1Char(','))) << l.toStdString();
            }
        }
        EXPECT_TRUE(written().endsWith("\r\n"));
        // As many line ends as lines, together with the check above, means that the last line is
        // terminated too.
        EXPECT_EQ(written().count("\r\n"), lines().size());
        // Byte for byte: the titles are written as this computer writes them.
        const char* name = point ? "online-results-point.tcl" : "online-results-comma.tcl";
        if (qEnvironmentVariableIsSet("VELMORA_WRITE_GOLDEN"))
            QFile::copy(workPath(), s("/tmp/") + s(name));
        const QByteArray golden = expected(name);
        EXPECT_FALSE(golden.isEmpty()) << name;
        EXPECT_EQ(written(), golden) << name;
    }
    // Only the bits of group and others are masked in, so the owner's rights do not matter here;
    // neither group nor others may read or write the file.
    EXPECT_EQ(QFile::permissions(workPath()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                                  | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

// Which legs of the final go with a relay: the final's result, then each later round with one.
TEST_F(OnlineResultsExportTest, TheFinalsLegsOfARelayByTheRoundsItRan)
{
    const qint64 medley = addEvent({{"Event_no", 7}, {"Ind_rel", "R"}, {"Event_sex", "X"}, {"Event_gender", "X"},
                                    {"Event_dist", 800.0}, {"Relay_size", 4}, {"Event_stat", "S"}});
    // The abbreviation puts this team after the two others, which makes its relay the third F1
    // line, number 2 when looked up below.
    const qint64 team = addMeetRow(meet(), s("Team"), {{"Team_abbr", "ZED"}, {"Team_name", "Zedville"}});
    athlete(31, "M", "Final", "Fred", team);
    athlete(32, "M", "Prelim", "Pete", team);
    athlete(33, "M", "Semi", "Sam", team);
    athlete(34, "M", "Quarter", "Quin", team);
    const qint64 relayNo = addMeetRow(meet(), s("Relay"), {{"Event_ptr", medley}, {"Team_no", team}, {"Team_ltr", "A"}});
    // One athlete per round, each at position 1, so the round letter alone tells whose leg was
    // written.
    const QList<QPair<QString, qint64>> legs{{s("F"), 31}, {s("P"), 32}, {s("S"), 33}, {s("Q"), 34}};
    for (const auto& [round, athNo] : legs)
        addMeetRow(meet(), s("RelayNames"), {{"Relay_no", relayNo}, {"Event_ptr", medley}, {"Ath_no", athNo},
                                             {"Pos_no", 1}, {"Event_round", round}});
    // Legs come out in the order P, Q, S, F and not in the order of ran: four rounds give PQSF.
    // Two rounds with only the prelim run still give the final's legs, three full rounds give PS,
    // and with 0 rounds the relay is written without legs.
    const struct {
        int rounds;
        const char* ran; // rounds with a result, of F P S Q
        const char* legs; // round letters of the legs written, in their order
    } cases[] = {
        {1, "F", "F"},     {2, "FP", "PF"},  {2, "P", "PF"},     {2, "F", "F"},
        {3, "FPS", "PS"},  {3, "FP", "PF"},  {4, "FPSQ", "PQSF"}, {0, "F", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rounds) + " " + c.ran);
        meet().execute(s("UPDATE Event SET Event_rounds = ? WHERE Event_ptr = ?"), {c.rounds, medley});
        for (const char* round : {"Fin", "Pre", "Sem", "Qtr"}) {
            const bool ran = s(c.ran).contains(s(round) == s("Fin") ? QLatin1Char('F') : s(round).at(0));
            // A column name cannot be bound as a parameter, so it is put into the text. Rounds
            // that were not run are set to 0.0, which also clears the time left by the case
            // before.
            meet().execute(s("UPDATE Relay SET %1_Time = ? WHERE Relay_no = ?").arg(s(round)), {ran ? 50.0 : 0.0, relayNo});
        }
        ASSERT_TRUE(upload());
        QString written;
        const QStringList all = lines();
        const qsizetype f1 = all.indexOf(line("F1", 2));
        // A failed search gives -1, and the loop below would then start at the top of the file;
        // the test stops here instead.
        ASSERT_GE(f1, 0);
        // Walks the lines of this relay only, up to the next F1 or the first line of another kind.
        for (qsizetype i = f1 + 1; i < all.size() && all.at(i).startsWith(s("F")) && !all.at(i).startsWith(s("F1")); ++i) {
            if (!all.at(i).startsWith(s("F3")))
                continue;
            // At most eight legs of 13 columns fit on a line, and the first blank one ends it. The
            // round letter is at offset 11 of a leg, so the first is read at 13 and the second at
            // 26.
            for (int k = 0; k < 8 && all.at(i).mid(2 + 13 * k, 13).trimmed().size() > 0; ++k)
                written += all.at(i).at(2 + 13 * k + 11);
        }
        EXPECT_EQ(written, s(c.legs));
    }
}

TEST_F(OnlineResultsExportTest, WhatIsSaidWhenNothingOrNoTeamIsThereAndWhenATitleIsTooLong)
{
    // A title longer than its line ends the run naming the event; the file before stays.
    ASSERT_TRUE(upload());
    const QByteArray before = written();
    // A reference into the session's own table, so the changed name is used by the next upload and
    // has to be put back before the later steps.
    std::array<QString, 36>& names = session.EventNameTable();
    const QString jumpName = names[std::size_t(common::eventKindIndex(QLatin1Char('M')))];
    // With "Men " in front, the title comes to 4 + 5 + 110 = 119 characters, more than the 112
    // columns the E6 line has for it.
    names[std::size_t(common::eventKindIndex(QLatin1Char('M')))] = s("Jump ") + QString(110, QLatin1Char('x'));
    prompt().clear();
    EXPECT_FALSE(upload());
    // Taking last() of an empty list is not allowed, so an empty prompt must stop the test first.
    ASSERT_FALSE(prompt().texts().isEmpty());
    EXPECT_TRUE(prompt().texts().last().startsWith(s("Error in creating OQ Result Export: event 2 Men Jump xxx")))
        << prompt().texts().last().toStdString();
    EXPECT_EQ(written(), before);
    names[std::size_t(common::eventKindIndex(QLatin1Char('M')))] = jumpName;

    // No team: the meet's lines alone.
    meet().execute(s("DELETE FROM Team"));
    prompt().clear();
    EXPECT_FALSE(upload());
    // Here the export returns false and yet replaces the file with the header lines, unlike the
    // run with a title too long.
    EXPECT_EQ(codes(), s("A1 B1 B2"));
    EXPECT_EQ(prompt().texts().last(), s("No teams fit the Team, Division, and Region search criteria !"));

    // No completed event: nothing written, the file before kept.
    const QByteArray headerOnly = written();
    // The teams are still deleted at this point, but the only message expected is the one about
    // events, so that check comes before the search for teams.
    meet().execute(s("UPDATE Event SET Event_stat = 'U'"));
    prompt().clear();
    EXPECT_FALSE(upload());
    EXPECT_EQ(prompt().texts(), QStringList{s("There are no events that have been completed !")});
    EXPECT_EQ(written(), headerOnly);
}

} // namespace
} // namespace velmora::test
