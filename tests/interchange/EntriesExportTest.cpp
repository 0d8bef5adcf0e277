// The entries export: the event table and its descriptors, the team choice, and the merge
// entries, rosters and teams-only files of a small meet, compared byte for byte with their
// expected files and read back by the entries import.
#include "interchange/EntriesExport.h"
#include "interchange/ExportEventTable.h"

#include "ImportFixture.h"
#include "InterchangeTest.h"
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

// Two teams, three events with entries and one without: a team with four athletes, one 100 m
// entry with its heat, lane and note, a long jump entry of two rounds, an entry of an event that
// is gone, and a relay with prelim and final legs (one leg of another team's athlete); the other
// team has no athletes and one relay.
class EntriesExportTest : public ExportFileTest {
protected:
    // Teams and events go in before athletes, entries and relays, because the later rows store the
    // keys that the earlier inserts return.
    void SetUp() override
    {
        ExportFileTest::SetUp();
        setMeet({{"Meet_location", "Riverside"}, {"Meet_end", QDate(2026, 5, 2)}});
        // The abbreviation has five characters on purpose: the file's team code has four columns,
        // so EAST5 must come out as EAST.
        east = addMeetRow(meet(), s("Team"), {{"Team_abbr", "EAST5"}, {"Team_name", "Eastfield"},
                                              {"Team_head", "Pat Coach"}, {"Team_city", "Eastfield"},
                                              {"Team_region", 2}});
        west = addMeetRow(meet(), s("Team"), {{"Team_abbr", "WES"}, {"Team_name", "Westbrook"}, {"Team_region", 1}});
        sprint = addEvent({{"Event_no", 1}, {"Event_sex", "W"}, {"Event_gender", "F"}, {"Low_age", 8},
                           {"Event_stat", "S"}, {"Event_note", "Wind gauge"}});
        // The null status must come out as a blank in the descriptor, and in the results table
        // this event still counts as done.
        jump = addEvent({{"Event_no", 2}, {"Event_ltr", "A"}, {"Trk_Field", "F"}, {"Event_dist", 0.0},
                         {"Event_stroke", "B"}, {"Event_stat", QVariant()}, {"Event_rounds", 2}, {"Event_Type", "Q"}});
        // Status 1 makes this the one event that the results table leaves out and counts as not
        // done.
        relay = addEvent({{"Event_no", 3}, {"Ind_rel", "R"}, {"Event_sex", "X"}, {"Event_gender", "X"},
                          {"Event_dist", 400.0}, {"Relay_size", 4}, {"Event_stat", "1"}});
        // With no entry and no relay, event 4 must be missing from the event table.
        addEvent({{"Event_no", 4}});
        ann = athlete(123, "F", "Runner", "Ann", east);
        athlete(7, "M", "Jumper", "Bob", east);
        athlete(9, "F", "Quick", "Cat", east);
        athlete(11, "F", "Dash", "Dee", east);
        // Olly is the fifth runner of the final below. As his team does not exist, neither his
        // athlete line nor his leg may appear in the file.
        athlete(15, "M", "Other", "Olly", west + 1000); // of no team written here
        addMeetRow(meet(), s("Entry"), {{"Event_ptr", sprint}, {"Ath_no", 123}, {"ActualSeed_time", 12.5},
                                        {"ConvSeed_time", 12.5}, {"ActSeed_course", "M"}, {"Fin_heat", 2},
                                        {"Fin_lane", 4}, {"entry_note", "Bib late"}, {"Seed_place", 3}});
        addMeetRow(meet(), s("Entry"), {{"Event_ptr", jump}, {"Ath_no", 7}, {"ActualSeed_time", 6.45},
                                        {"ConvSeed_time", 6.45}, {"Pre_heat", 1}, {"Pre_lane", 3},
                                        {"Ev_score", 2.5}, {"Scr_stat", true}});
        // No event has key 999, so this row must not count: the export reports 2 entries, not 3.
        addMeetRow(meet(), s("Entry"), {{"Event_ptr", 999}, {"Ath_no", 123}});
        const qint64 eastRelay = addMeetRow(meet(), s("Relay"), {{"Event_ptr", relay}, {"Team_no", east},
                                                                 {"Team_ltr", "B"}, {"Rel_age", 0},
                                                                 {"ConvSeed_time", 50.1}, {"entry_note", "Spikes"}});
        // An age of 120 does not fit the two age columns and is expected as 99.
        addMeetRow(meet(), s("Relay"), {{"Event_ptr", relay}, {"Team_no", west}, {"Team_ltr", "A"}, {"Rel_age", 120}});
        const QList<QPair<QString, QList<qint64>>> legs{{s("P"), {123, 9, 7, 11}}, {s("F"), {9, 123, 11, 7, 15}}};
        for (const auto& [round, athletes] : legs) {
            // Positions restart at 1 in each round, giving P1 to P4 for the prelim and F1 to F5
            // for the final.
            int position = 0;
            for (qint64 athNo : athletes)
                addMeetRow(meet(), s("RelayNames"), {{"Relay_no", eastRelay}, {"Event_ptr", relay}, {"Team_no", east},
                                                     {"Ath_no", athNo}, {"Pos_no", ++position}, {"Event_round", round}});
        }
        // A row outside the eight positions and one of another round are never legs.
        addMeetRow(meet(), s("RelayNames"), {{"Relay_no", eastRelay}, {"Event_ptr", relay}, {"Ath_no", 9}, {"Pos_no", 9},
                                             {"Event_round", "F"}});
        // Position 6 is within the eight, so it is the round S alone that must keep this row out.
        addMeetRow(meet(), s("RelayNames"), {{"Relay_no", eastRelay}, {"Event_ptr", relay}, {"Ath_no", 9}, {"Pos_no", 6},
                                             {"Event_round", "S"}});
    }

    // The team key is stored as given and need not exist. Age, city and address are the same for
    // each athlete, so the tests tell them apart by number, name and sex.
    qint64 athlete(qint64 number, const char* sex, const char* last, const char* first, qint64 team)
    {
        return addMeetRow(meet(), s("Athlete"), {{"Ath_no", number}, {"Ath_Sex", sex}, {"Last_name", last},
                                                 {"First_name", first}, {"Team_no", team}, {"Ath_age", 15},
                                                 {"Home_city", "Eastfield"}, {"Home_email", "a@example.org"}});
    }

    common::SystemFormats formats(bool point) const
    {
        common::SystemFormats f;
        f.decimalPoint = point;
        return f;
    }

    // Exports the current meet to workPath(), where lines(), codes() and written() then find the
    // result. Calling it again replaces the file, so read one export before writing the next.
    EntriesExportResult write(const EntriesExportOptions& options, bool point = true)
    {
        const common::SystemFormats f = formats(point);
        const ExportMeet m{meet(), session.MeetSettings(), session.DivisionCache(), f};
        // A fixed program name, version and time keep the output the same from run to run, which
        // the byte comparison needs.
        const ExportProducer producer{s("VELMORA"), s("1.2Lb"), QDateTime(QDate(2026, 5, 3), QTime(14, 5))};
        ExportWorkFile work(workPath());
        return WriteEntriesExport(m, options, producer, work);
    }

    // Writes the file, empties the meet of teams and athletes and imports the file back.
    void importBack(EntriesFileKind kind, int type)
    {
        // ASSERT_TRUE needs a function returning void, and a failure returns from this helper
        // only, so the calling test still goes on to its own checks.
        EntriesExportOptions o;
        o.kind = kind;
        o.inclAddresses = o.heatLane = o.includeNotes = true;
        write(o);
        // Rows that refer to others go first: legs, relays and entries, then athletes, then teams.
        // The events stay, so the imported entries can be looked up by the same event keys as
        // before.
        for (const char* table : {"RelayNames", "Relay", "Entry", "Athlete", "Team"})
            meet().execute(s("DELETE FROM ") + s(table));
        interchange::ImportInputs in;
        ASSERT_TRUE(ReadInterchangeFile(workPath(), &in.lines, nullptr));
        for (QString& line : in.lines)
            line = PadInterchangeLine(line);
        in.fileType = type;
        in.options.IncludeNTs = true;
        ASSERT_TRUE(interchange::ImportInterchangeEntries(in, session).ran);
    }

    // Keys of the rows made in SetUp, zero until it has run. The tests use them to update, query
    // and compare rows.
    qint64 east = 0, west = 0, sprint = 0, jump = 0, relay = 0, ann = 0;
};

// The merge entries file with every option, in both decimal forms, byte for byte.
TEST_F(EntriesExportTest, TheMergeEntriesFileIsWrittenAsExpected)
{
    EntriesExportOptions o;
    o.inclAddresses = o.heatLane = o.includeNotes = true;
    // Both passes write the same work file; only the decimal sign in the formats changes, and each
    // form has its own expected file.
    for (const bool point : {true, false}) {
        const EntriesExportResult r = write(o, point);
        const QByteArray golden = expected(point ? "entries-point.tcl" : "entries-comma.tcl");
        // With this variable set, the written file is also copied to /tmp so that it can become
        // the new expected file; the comparison below still runs. QFile::copy does not overwrite,
        // so remove an older copy first.
        if (qEnvironmentVariableIsSet("VELMORA_WRITE_GOLDEN"))
            QFile::copy(workPath(), s("/tmp/") + s(point ? "entries-point.tcl" : "entries-comma.tcl"));
        // Without this check, an empty expected file would match an empty export.
        EXPECT_FALSE(golden.isEmpty());
        EXPECT_EQ(written(), golden) << (point ? "point" : "comma");
        EXPECT_EQ(r.counts.teams, 2);
        // Four athletes, because Olly's team is not exported.
        EXPECT_EQ(r.counts.athletes, 4);
        EXPECT_EQ(r.counts.entries, 2);
        EXPECT_EQ(r.counts.relays, 2);
        // Four prelim legs and four final legs. The fixture stores eleven rows, but Olly's, the
        // one at position 9 and the one of round S stay out.
        EXPECT_EQ(r.counts.relayNames, 8);
    }
    // The loop has ended, so these are the lines of the comma file.
    const QStringList l = lines();
    for (const QString& line : l) {
        EXPECT_EQ(line.size(), LineWidth) << line.toStdString();
        EXPECT_TRUE(VerifyInterchangeLineChecksum(line, filetype::MergeEntries)) << line.toStdString();
    }
}

// Columns the merge reads: the E1 head from the D1 line and the descriptor, the F1 head, and the
// legs of the final after those of the prelims, eight to a line.
TEST_F(EntriesExportTest, EntryAndRelayLinesCarryTheirAthleteTeamAndEvent)
{
    EntriesExportOptions o;
    write(o);
    const QStringList l = lines();
    // Finds the nth line, from 0, that starts with the code. The count drops only on a match,
    // because && skips nth-- for other lines: with nth 1, the first match lowers it to 0 and the
    // second is returned.
    const auto line = [&l](const char* code, int nth = 0) {
        for (const QString& x : l)
            if (x.startsWith(QLatin1String(code)) && nth-- == 0) {
                return x;
            }
        // An empty string makes the comparison fail with a readable message when there is no such
        // line.
        return QString();
    };
    // Athletes come by last name (Dash, Jumper, Quick, Runner), so the first E1 line is Bob's long
    // jump and the second Ann's sprint. The 13 columns are the code, the sex, the number
    // right-aligned in five, and five letters of the last name.
    EXPECT_EQ(line("E1", 1).left(13), s("E1F  123Runne"));
    // The descriptor's 21 columns begin with T or F and the event sex, then the distance in six
    // columns, the stroke letter and the event ages 08 to 99. Next come 0 to 99 as division ages,
    // two date flags, the status S and a last letter.
    EXPECT_EQ(line("E1", 1).mid(13, 21), s("TW   100A0899 099YYSU"));
    EXPECT_EQ(line("E1").mid(13, 21), s("FM     0B0099 099YY U"));
    EXPECT_EQ(line("F1").left(14), s("F1EASTB 0     "));
    // A relay descriptor has no leading T or F and is 20 columns long. It starts one column later
    // than on an E1 line, so both end at column 34.
    EXPECT_EQ(line("F1").mid(14, 20), s("X   400A0099 099YY1U"));
    EXPECT_EQ(line("F1", 1).left(14), s("F1WES A99     ")) << "the relay of a team without athletes, its age capped";
    // Each leg takes 13 columns: sex, number in five, name in five, round and position. Eight legs
    // and the two-letter code make 106.
    EXPECT_EQ(line("F3").left(106), s("F3F  123RunneP1F    9QuickP2M    7JumpeP3F   11Dash P4"
                                      "F    9QuickF1F  123RunneF2F   11Dash F3M    7JumpeF4"));
    // Teams come by name. Within a team each athlete is followed by his or her entries, and the
    // relays come after the last athlete, so Westbrook ends the file with just C1 and F1.
    EXPECT_EQ(codes(), s("A1 B1 B2 C1 C2 D1 D1 E1 D1 D1 E1 F1 F3 C1 F1"));
}

// Which records each file and option brings, in their order.
TEST_F(EntriesExportTest, EachFileAndOptionWritesItsRecords)
{
    // Each row gives the options and the record codes expected. Sex B takes both; relays Y writes
    // relays with their legs, W without legs and N none. The relay is of sex X, so it stays in the
    // women's and the men's files. E4 follows only Ann's entry, as Bob's has no note, and rosters
    // leave out Westbrook, which has no athletes.
    const struct {
        const char* name;
        EntriesFileKind kind;
        const char* sex;
        const char* relays;
        bool addresses, heatLane, notes;
        const char* header;
        const char* codes;
    } cases[] = {
        {"merge", EntriesFileKind::MergeEntries, "B", "Y", false, false, false, "A101Merge Meet Entries",
         "A1 B1 B2 C1 C2 D1 D1 E1 D1 D1 E1 F1 F3 C1 F1"},
        {"heats and notes", EntriesFileKind::MergeEntries, "B", "Y", false, true, true, "A101Merge Meet Entries",
         "A1 B1 B2 C1 C2 D1 D1 E1 E2 D1 D1 E1 E2 E4 F1 F3 F4 C1 F1"},
        {"relays without legs", EntriesFileKind::MergeEntries, "B", "W", false, false, true, "A101Merge Meet Entries",
         "A1 B1 B2 C1 C2 D1 D1 E1 D1 D1 E1 E4 F1 C1 F1"},
        {"no relays", EntriesFileKind::MergeEntries, "B", "N", false, false, false, "A101Merge Meet Entries",
         "A1 B1 B2 C1 C2 D1 D1 E1 D1 D1 E1"},
        {"women", EntriesFileKind::MergeEntries, "F", "Y", false, false, false, "A101Merge Meet Entries",
         "A1 B1 B2 C1 C2 D1 D1 D1 E1 F1 F3 C1 F1"},
        {"men", EntriesFileKind::MergeEntries, "M", "Y", false, false, false, "A101Merge Meet Entries",
         "A1 B1 B2 C1 C2 D1 E1 F1 F3 C1 F1"},
        {"addresses", EntriesFileKind::MergeEntries, "B", "N", true, false, false, "A101Merge Meet Entries",
         "A1 B1 B2 C1 C2 D1 D9 D1 D9 E1 D1 D9 D1 D9 E1"},
        {"rosters", EntriesFileKind::Rosters, "B", "Y", false, true, true, "A103Rosters Only",
         "A1 B1 B2 C1 C2 D1 D1 D1 D1"},
        {"teams only", EntriesFileKind::TeamsOnly, "B", "Y", true, true, true, "A103Teams Only",
         "A1 B1 B2 C1 C2 C1 C1"}, // the new meet's own team too
    };
    for (const auto& c : cases) {
        EntriesExportOptions o;
        o.kind = c.kind;
        o.sex = s(c.sex);
        o.relays = s(c.relays);
        o.inclAddresses = c.addresses;
        o.heatLane = c.heatLane;
        o.includeNotes = c.notes;
        write(o);
        EXPECT_EQ(codes(), s(c.codes)) << c.name << ": " << codes().toStdString();
        // Only the start of the first line is compared. value(0) gives an empty string for an
        // empty file, so the check fails instead of reading past the list.
        EXPECT_EQ(lines().value(0).left(int(strlen(c.header))), s(c.header)) << c.name;
    }
    // The women's file names only women on the legs; the men's only the men's.
    EntriesExportOptions women;
    women.sex = s("F");
    write(women);
    for (const QString& line : lines()) {
        if (line.startsWith(QLatin1String("F3"))) {
            // Six legs of 13 columns after the code make 80. The women keep their own positions:
            // without Bob the prelim reads 1, 2, 4, not 1, 2, 3.
            EXPECT_EQ(line.left(80), s("F3F  123RunneP1F    9QuickP2F   11Dash P4F    9QuickF1F  123RunneF2F   11Dash F3"));
        }
    }
}

// The chosen team, region and division (in a meet of divisions by team) choose the teams; none
// fitting writes nothing.
TEST_F(EntriesExportTest, TheTeamChoiceChoosesTheTeams)
{
    EntriesExportOptions o;
    o.kind = EntriesFileKind::TeamsOnly;
    // Region 1 has Westbrook and not Eastfield, which is in region 2.
    o.regionNo = 1;
    write(o);
    EXPECT_EQ(codes(), s("A1 B1 B2 C1"));
    // Three header lines come first, so index 3 is the team line, and its name starts after the
    // two-letter code and the four-column team code.
    EXPECT_EQ(lines().value(3).mid(6, 9), s("Westbrook"));

    // The file of the first export has to go, or the check that nothing was written would find it.
    ASSERT_TRUE(QFile::remove(workPath()));
    // The region choice is still 1 while Eastfield is in region 2. The conditions are combined, so
    // no team is left.
    o.teamNo = qint32(east);
    const EntriesExportResult none = write(o);
    EXPECT_TRUE(none.noTeams);
    EXPECT_FALSE(QFile::exists(workPath())) << "nothing written when no team fits";
}

TEST(ExportTeamQuery, BindsTheChoicesAndFiltersTheDivisionOfTeamsOnly)
{
    // Zero means no condition. The parameters must follow the order of the question marks: team,
    // region, division. A division counts only with meet type 3, so {0, 0, 4, 2} gives the query
    // without conditions.
    const struct {
        qint32 team;
        int region, division, meetType;
        const char* sql;
        QVariantList params;
    } cases[] = {
        {0, 0, 0, 1, "SELECT * FROM Team ORDER BY Team_name", {}},
        {15, 2, 4, 3, "SELECT * FROM Team WHERE Team_no = ? AND Team_region = ? AND Team_div = ? ORDER BY Team_name",
         {15, 2, 4}},
        {0, 0, 4, 2, "SELECT * FROM Team ORDER BY Team_name", {}},
        {0, 3, 0, 3, "SELECT * FROM Team WHERE Team_region = ? ORDER BY Team_name", {3}},
        {0, 0, 4, 3, "SELECT * FROM Team WHERE Team_div = ? ORDER BY Team_name", {4}},
    };
    for (const auto& c : cases) {
        const TeamQuery q = BuildTeamQuery(c.team, c.region, c.division, c.meetType);
        EXPECT_EQ(q.sql, QString::fromLatin1(c.sql));
        EXPECT_EQ(q.params, c.params) << c.sql;
    }
}

TEST(ExportTeamCode, TrimsCutsAndPads)
{
    // Blanks are trimmed before the cut to four characters; cutting first would give a blank and
    // EAS.
    EXPECT_EQ(TeamCode(s(" EAST5 ")), s("EAST"));
    EXPECT_EQ(TeamCode(s("AB")), s("AB  "));
    EXPECT_EQ(TeamCode(QString()), s("    "));
}

// Descriptors of individual and relay events, with the division's ages in a meet of divisions
// by event with birth-date ranges.
TEST_F(EntriesExportTest, DescriptorsCarryTheEventAndItsDivision)
{
    // Leaves division 3 as the only one, so the event that names division 8 finds none.
    meet().execute(s("DELETE FROM Divisions"));
    addMeetRow(meet(), s("Divisions"), {{"Div_no", 3}, {"Div_abbr", "U10"}, {"Div_name", "Under 10"}, {"low_age", 8},
                                        {"high_age", 10}, {"low_yeardate", "Y"}, {"high_yeardate", "N"}});
    // Chosen for the limits: 1609.3 fills the six distance columns exactly, and the low age 110
    // must be held at 99 in its two columns.
    const qint64 divisionEvent = addEvent({{"Event_no", 5}, {"Div_no", 3}, {"Event_dist", 1609.3}, {"Low_age", 110}});
    const qint64 missing = addEvent({{"Event_no", 6}, {"Div_no", 8}});
    // The event field is an index into the pointers array below, not an event key. With meet type
    // 2 and ranges on, division 3 turns the default " 099YY" into " 810YN": ages 8 to 10 and its
    // own date flags. The abbreviation needs meet type 2 and a division that exists, while the
    // number is given in each case.
    const struct {
        const char* name;
        int meetType;
        bool ranges;
        qint64 event;
        bool point;
        const char* descriptor;
        const char* abbr;
        const char* divisionNumber;
    } cases[] = {
        {"individual", 1, false, 0, true, "TW   100A0899 099YYSU", " ", " 0"},
        {"relay", 1, false, 1, true, "X   400A0099 099YY1U", " ", " 0"},
        {"division ages", 2, true, 2, true, "TM1609.3A9999 810YNUU", "U10", " 3"},
        {"division ages, comma", 2, true, 2, false, "TM1609,3A9999 810YNUU", "U10", " 3"},
        {"division without ranges", 2, false, 2, true, "TM1609.3A9999 099YYUU", "U10", " 3"},
        {"divisions by team", 3, true, 2, true, "TM1609.3A9999 099YYUU", " ", " 3"},
        {"division not found", 2, true, 3, true, "TM   100A0099 099YYUU", " ", " 8"},
    };
    const qint64 pointers[] = {sprint, relay, divisionEvent, missing};
    for (const auto& c : cases) {
        // The settings must be in place before ExportEventOf runs, because it receives them from
        // the session.
        setMeet({{"Meet_meettype", c.meetType}, {"usedivision_birthdateranges", c.ranges}});
        const db::Row event = *meet().selectFirst(s("SELECT * FROM Event WHERE Event_ptr = ?"), {pointers[c.event]});
        const ExportEvent e = ExportEventOf(event, session.MeetSettings(), session.DivisionCache(), formats(c.point));
        EXPECT_EQ(e.descriptor, QString::fromLatin1(c.descriptor)) << c.name;
        EXPECT_EQ(e.divisionAbbr, QString::fromLatin1(c.abbr)) << c.name;
        EXPECT_EQ(e.divisionNumberText, QString::fromLatin1(c.divisionNumber)) << c.name;
    }
}

// The entries export takes every event with entries or relay teams; the results export also
// leaves out, and counts, those not done, and in a meet of divisions by event those of other
// divisions, uncounted.
TEST_F(EntriesExportTest, TheEventTableTakesEventsWithEntries)
{
    // Collects the keys in table order, so the comparisons below check the order as well as the
    // choice.
    const auto pointers = [](const ExportEventTable& t) {
        QList<qint32> p;
        for (const ExportEvent& e : t.events())
            p << e.eventPtr;
        return p;
    };
    const common::SystemFormats f = formats(true);
    const ExportEventTable entries = BuildExportEventTable(meet(), session.MeetSettings(), session.DivisionCache(), f, false, 0);
    EXPECT_EQ(pointers(entries), (QList<qint32>{qint32(sprint), qint32(jump), qint32(relay)}));
    EXPECT_EQ(entries.notDone, 0);
    // The number is right-aligned in three columns and leaves out the event letter A.
    EXPECT_EQ(entries.find(qint32(jump))->eventNumberText, s("  2"));
    EXPECT_EQ(entries.find(12345), nullptr);

    const ExportEventTable results = BuildExportEventTable(meet(), session.MeetSettings(), session.DivisionCache(), f, true, 0);
    EXPECT_EQ(pointers(results), (QList<qint32>{qint32(sprint), qint32(jump)}));
    EXPECT_EQ(results.notDone, 1);

    // Puts the sprint in division 1, so that the export of division 2 below must drop it although
    // it is done.
    meet().execute(s("UPDATE Event SET Div_no = 1 WHERE Event_ptr = ?"), {sprint});
    setMeet({{"Meet_meettype", 2}});
    const ExportEventTable division = BuildExportEventTable(meet(), session.MeetSettings(), session.DivisionCache(), f, true, 2);
    EXPECT_TRUE(division.isEmpty());
    // The unfinished relay belongs to another division too, so it is left out without being
    // counted.
    EXPECT_EQ(division.notDone, 0);
}

TEST(ExportNotDoneWarning, NamesOneOrManyEvents)
{
    // No unfinished events means no message, so the result can be tested for being empty.
    EXPECT_EQ(NotDoneWarning(0), QString());
    EXPECT_EQ(NotDoneWarning(1), s("Warning. There is one event that is not Done !\r\rResults for this event will not be "
                                   "exported !!\rAfter the export is completed, you may want to go back to the Run Menu "
                                   "and make sure all events say Done or Scored."));
    EXPECT_TRUE(NotDoneWarning(2).startsWith(s("Warning. There are 2 events that are not Done !\r\rResults for these events")));
}

// A value wider than its columns and a character the code page lacks stop the export with the
// error naming them; the work file of the export before stays.
TEST_F(EntriesExportTest, AValueThatDoesNotFitStopsTheExportAndKeepsTheLastFile)
{
    // Stands in for an earlier export; its bytes must survive each failed one.
    ASSERT_TRUE(files::writeLines(workPath(), {s("A101Merge Meet Entries")}));
    const QByteArray before = written();
    // Each case breaks one value and then restores it, so the next fails for its own reason only.
    // 1234567 has seven digits for six distance columns, and the letter Ł is not in the code page.
    const struct {
        const char* name;
        const char* sql;
        int error;
        const char* names;
        const char* undo;
    } cases[] = {
        {"distance", "UPDATE Event SET Event_dist = 1234567 WHERE Event_no = 1", interchange::err::FieldTooWide,
         "event descriptor", "UPDATE Event SET Event_dist = 100 WHERE Event_no = 1"},
        {"code page", "UPDATE Athlete SET Last_name = 'Łukasz' WHERE Ath_no = 9", interchange::err::NotInCodePage, "",
         "UPDATE Athlete SET Last_name = 'Quick' WHERE Ath_no = 9"},
    };
    for (const auto& c : cases) {
        // An export that failed in the case before must leave the meet open.
        ASSERT_TRUE(session.MeetDatabase().isOpen());
        meet().execute(QString::fromUtf8(c.sql));
        try {
            write(EntriesExportOptions{});
            // Reached only if write() did not throw.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const errors::Error& e) {
            EXPECT_EQ(e.number(), c.error) << c.name << ": " << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QString::fromLatin1(c.names))) << e.text().toStdString();
        }
        EXPECT_EQ(written(), before) << c.name;
        meet().execute(QString::fromUtf8(c.undo));
    }
}

// The merge entries file read back by the entries import into an empty copy of the meet gives
// its teams, athletes, entries, relays and legs.
TEST_F(EntriesExportTest, TheMergeEntriesFileImportsBackIntoAnEmptyMeet)
{
    importBack(EntriesFileKind::MergeEntries, filetype::MergeEntries);
    EXPECT_EQ(count(s("Team")), 2);
    EXPECT_EQ(count(s("Athlete")), 4);
    EXPECT_EQ(count(s("Entry")), 2);
    EXPECT_EQ(count(s("Relay")), 2);
    // Only the eight legs in the file come back, not the eleven rows that the fixture stored.
    EXPECT_EQ(count(s("RelayNames")), 8);
    EXPECT_EQ(count(s("Relay r INNER JOIN Team t ON t.Team_no = r.Team_no"), s("t.Team_name = 'Westbrook' AND r.Team_ltr = 'A'")), 1)
        << "the relay of the team without athletes stays its own";
    // The event key is still valid because importBack leaves the Event table alone.
    const db::Row sprinter = first(s("SELECT e.*, a.Last_name FROM Entry e INNER JOIN Athlete a ON a.Ath_no = e.Ath_no "
                                     "WHERE e.Event_ptr = ?"),
                                   {sprint});
    EXPECT_EQ(sprinter.text(s("Last_name")), s("Runner"));
    EXPECT_FLOAT_EQ(sprinter.value(s("ActualSeed_time")).toFloat(), 12.5f);
    EXPECT_EQ(sprinter.toInt(s("Fin_heat")), 2);
    EXPECT_EQ(sprinter.toInt(s("Fin_lane")), 4);
    // Trimmed because this check is about the text, not about blanks around it; the next test
    // compares a note that fills its field.
    EXPECT_EQ(sprinter.text(s("entry_note")).trimmed(), s("Bib late"));
}

// A note as long as the field goes out whole and comes back whole, for entries and relays.
TEST_F(EntriesExportTest, ANoteOfSixtyCharactersComesBackWhole)
{
    const QString note = s("Bring the spikes and the baton; the bus leaves at nine sharp");
    // Guards the test itself: if the text is edited to another length, it no longer fills the
    // field.
    ASSERT_EQ(note.size(), 60);
    meet().execute(s("UPDATE Entry SET entry_note = ? WHERE Event_ptr = ?"), {note, sprint});
    // No condition here, so both relays carry the long note, including that of the team without
    // athletes.
    meet().execute(s("UPDATE Relay SET entry_note = ?"), {note});
    importBack(EntriesFileKind::MergeEntries, filetype::MergeEntries);
    EXPECT_EQ(first(s("SELECT entry_note FROM Entry WHERE Event_ptr = ?"), {sprint}).text(s("entry_note")), note);
    for (const db::Row& row : meet().select(s("SELECT entry_note FROM Relay")))
        EXPECT_EQ(row.text(s("entry_note")), note);
}

// The rosters file gives the teams with athletes and the athletes, no entries.
TEST_F(EntriesExportTest, TheRostersFileImportsBackIntoAnEmptyMeet)
{
    importBack(EntriesFileKind::Rosters, filetype::Rosters);
    // Westbrook has no athletes and so is not in a rosters file; only Eastfield returns.
    EXPECT_EQ(count(s("Team")), 1);
    EXPECT_EQ(count(s("Athlete")), 4);
    EXPECT_EQ(count(s("Athlete"), s("Last_name = 'Runner' AND First_name = 'Ann' AND Ath_Sex = 'F'")), 1);
    // importBack deleted the entries and relays, and a rosters file has no lines to bring them
    // back.
    EXPECT_EQ(count(s("Entry")), 0);
    EXPECT_EQ(count(s("Relay")), 0);
}

} // namespace
} // namespace velmora::test
