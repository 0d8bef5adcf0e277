/*
 * Runs the ResultsRows builders on hand-made heat rows and checks the texts, group numbers and
 * points they hand back or write into a new row of the report database's `results` table. A test
 * calls makeRound to store an event and start an empty OpenRound, adds rows with addRowCells, then
 * calls a builder on the number of one row. The rows, groups and winds belong to the current
 * round, so a later makeRound discards them together with their row numbers. The tests run once
 * with a decimal point and once with a comma, and marks that depend on it go through dec().
 */
#include "RunTest.h"

#include "common/HeatArray.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportDatabase.h"
#include "run/ResultsRows.h"

#include <QDir>

#include <memory>

using namespace velmora::run;
using namespace velmora::common::HeatColumn;
using velmora::common::GridArray;

namespace velmora::test {
namespace {

// The builders of the results list over a round of the test's own, with a report database to
// write `results` rows into.
class ResultsRowsTest : public RunTest, public ::testing::WithParamInterface<bool> {
protected:
    // Prepares the report database and the number format before a test body runs. A failed ASSERT
    // here is fatal, so googletest skips the body but still calls TearDown.
    void SetUp() override
    {
        RunTest::SetUp();
        QDir(programDir()).mkpath("reports");
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        // Only the decimal separator differs from the default formats. It must agree with dec(),
        // because expected marks are built with the same parameter.
        common::SystemFormats formats;
        formats.decimalPoint = point();
        session.services().setFormats(formats);
    }
    // Undoes SetUp in reverse: the report database, opened in exclusive mode, is closed before the
    // base class takes down its own part.
    void TearDown() override
    {
        reportDb.close();
        RunTest::TearDown();
    }
    bool point() const { return GetParam(); }
    // Writes a literal mark the way the current run does: "10.50" stays as it is with a point and
    // becomes "10,50" with a comma. The parameter is a copy, so the replace does not reach the
    // caller's string.
    QString dec(QString text) const { return point() ? text : text.replace('.', ','); }

    // Stores a new event and builds the matching OpenRound from the same values, with the caller's
    // values laid over the defaults. Fallbacks such as High_Age 109 or one round exist only in the
    // OpenRound; they are not written to the stored event unless the caller gives them.
    void makeRound(const QVariantMap& values = {})
    {
        QVariantMap event{{"Trk_Field", "T"}, {"Event_stroke", "A"}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            event[it.key()] = it.value();
        // "round" and "mult" steer only the OpenRound, so they are taken out before the rest is
        // stored as the event record.
        QVariantMap stored = event;
        stored.remove("round");
        stored.remove("mult");
        eventPtr = addEvent(stored);
        // Starting from a fresh OpenRound drops the rows, groups, winds and flags of the previous
        // one. A test that calls makeRound twice has to set them again.
        round = OpenRound();
        round.open = true;
        round.eventPtr = eventPtr;
        round.roundLetter = event.value("round", "F").toString();
        round.rounds = event.value("Event_rounds", 1).toInt();
        round.indRel = event.value("Ind_rel", "I").toString();
        round.trkField = event.value("Trk_Field").toString();
        round.kind = event.value("Event_stroke").toString();
        round.eventSex = event.value("Event_sex", "M").toString();
        round.multiAge = event.value("Multi_age", false).toBool();
        round.lowAge = event.value("Low_age", 0).toInt();
        round.highAge = event.value("High_Age", 109).toInt();
        round.eventType = event.value("Event_Type", " ").toString();
        round.multPtr = event.value("mult", 0).toInt();
    }
    // One heat-array row; every cell a blank unless given.
    int addRowCells(const QMap<int, QVariant>& cells)
    {
        // Rows count from 1, and the returned number is what the builders take. The first row
        // fixes the column range 0 to HeatArrayLastColumn; later ones only extend the row count
        // and keep the rows before them.
        const int r = round.rows.rowCount() + 1;
        if (r == 1)
            round.rows.redim(1, 1, 0, common::HeatArrayLastColumn);
        else
            round.rows.redimPreserve(r);
        // The order matters: blanks first, then the defaults, then the caller's cells, so that a
        // given cell wins. An unused cell holds one space, not an empty string.
        for (int c = 0; c <= common::HeatArrayLastColumn; ++c)
            round.rows.set(r, c, " ");
        round.rows.set(r, Heat, "1");
        round.rows.set(r, Result, "0");
        for (int flag : {Disqualified, Exhibition, Hand})
            round.rows.set(r, flag, false);
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            round.rows.set(r, it.key(), it.value());
        return r;
    }
    // Makes a new ResultsRows for the current round at each call. Tests that need a setting such
    // as SetSexBlocks to last, or that work through a whole list, keep one object in a local
    // instead.
    ResultsRows builders() { return ResultsRows(meet(), round, session.services(), labels); }
    db::NewRow newResult() { return reportDb.addNew("results"); }

    db::Database reportDb;
    reports::MainLanguageLabels labels;
    // The event stored by the latest makeRound; entries and relays added afterwards must refer to
    // it to belong to the open round.
    qint32 eventPtr = 0;
    OpenRound round;
};

// The parameter is the answer of point(). The generator turns it into the test name's suffix, so a
// failure shows which separator was in use.
INSTANTIATE_TEST_SUITE_P(Separators, ResultsRowsTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("Point") : std::string("Comma"); });

// Meet types 3 and 4 take the group from the DivisionGroup cell when the event is not multi-age; a
// multi-age event takes it from AgeGroup. With neither, the heading is a blank and the group 0,
// even though both cells hold "1".
TEST_P(ResultsRowsTest, TheHeadingNamesTheGroupOfTheRow)
{
    const struct {
        int meetType;
        int meetClass;
        bool multiAge;
        const char* sex;
        const char* divisionGroup;
        const char* ageGroup;
        bool withResults;
        const char* heading;
        int group;
    } cases[] = {
        {1, 1, false, "M", "1", "1", true, " ", 0},
        {1, 1, false, "M", "1", "1", false, " ", 0},
        {3, 1, false, "M", "0", "1", true, "Varsity Results", 1},
        {4, 1, false, "X", "2", "1", false, "JV - Women", 2},
        {3, 1, true, "M", "1", "2", true, "Open  13-14 Results", 2},
        {1, 1, true, "X", "1", "1", true, "11-12 Results - Men", 1},
        {1, 1, true, "X", "1", "3", true, "15-16 Results", 3},
        {1, 6, true, "M", "1", "1", false, "M11-12", 1},
        {1, 6, true, "F", "1", "1", false, "W11-12", 1},
        {1, 6, true, "X", "1", "2", false, "13-14 - Women", 2},
    };
    for (const auto& c : cases) {
        setMeet({{"Meet_meettype", c.meetType}, {"Meet_class", c.meetClass}});
        makeRound({{"Multi_age", c.multiAge}, {"Event_sex", c.sex}});
        // Each group holds low age, high age, a division name, a sex and one more name. For
        // example, type 4 with division group "2" picks the second: "JV", and since the event is
        // mixed, its F adds " - Women". The third group has no sex, so its heading gets no such
        // ending.
        round.groups = groupArray({{"11", "12", "Varsity", "M", "Open"}, {"13", "14", "JV", "F", "Open"},
                                   {"15", "16", "Other", " ", "Open"}});
        const int r = addRowCells({{DivisionGroup, c.divisionGroup}, {AgeGroup, c.ageGroup}});
        QString heading;
        // No case expects -1, so a builder that leaves the group unset fails. In the class 6 cases
        // the F event gives "W11-12" although group 1 has the sex M: the letter comes from the
        // event.
        int group = -1;
        builders().BuildResultsListHeading(round.rows, r, c.withResults, heading, group);
        EXPECT_EQ(heading, c.heading) << c.meetType << c.multiAge << c.sex;
        EXPECT_EQ(group, c.group) << c.heading;
    }
}

// The same row is read under different meet settings, which shows that the age text is shaped when
// it is read and the cell itself stays as stored.
TEST_P(ResultsRowsTest, AgeTextsOfAthletesAndTeamTextsOfRelays)
{
    makeRound();
    const int r = addRowCells({{Name, "Smith, Pat"}, {Competitor, "17"}, {AgeText, "W12"}});
    QString name, age;
    qint64 athNo = 0;
    builders().GetResultsRowAthlete(round.rows, r, name, athNo, age);
    EXPECT_EQ(name, "Smith, Pat");
    EXPECT_EQ(athNo, 17);
    EXPECT_EQ(age, "W12");

    // Ages suppressed: only a leading gender letter stays; digits alone become a blank.
    setMeet({{"suppress_age", true}, {"Enter_ages", true}, {"showbirthyear_insteadofage", false}});
    builders().GetResultsRowAthlete(round.rows, r, name, athNo, age);
    EXPECT_EQ(age, "W");
    round.rows.set(r, AgeText, "12");
    builders().GetResultsRowAthlete(round.rows, r, name, athNo, age);
    EXPECT_EQ(age, " ");

    // The relay rows find this team by Team_no 5, which their Competitor cell carries as text.
    const qint64 team = addRow("Team", {{"Team_no", 5}, {"Team_name", "Northside Runners"}, {"Team_abbr", "NSR"},
                                        {"Team_short", "Northside"}, {"Team_altabbr", "NORS"}});
    Q_UNUSED(team);
    // The new round has no rows, so the athlete row number above no longer applies. In a relay row
    // Competitor holds the team number and TeamAbbr the relay's letter, here "A".
    makeRound({{"Ind_rel", "R"}});
    const int relayRow = addRowCells({{Name, "Northside Runners"}, {Competitor, "5"}, {TeamAbbr, "A"}, {RelayNo, "31"}});
    const int missing = addRowCells({{Name, "Gone Away"}, {Competitor, "99"}, {TeamAbbr, "B"}, {RelayNo, "32"}});
    QString text, letter;
    qint64 teamNo = 0, relayNo = 0;
    common::TeamNameTexts texts;
    // The number after the row chooses the team text: 1 gives the full name and 2 the
    // abbreviation. The call with 3, made with Use_AltTeamAbbr on, gives the alternate
    // abbreviation.
    builders().GetResultsRowRelay(round.rows, relayRow, 1, text, teamNo, letter, relayNo, texts);
    EXPECT_EQ(text, "Northside Runners");
    EXPECT_EQ(teamNo, 5);
    EXPECT_EQ(letter, "A");
    EXPECT_EQ(relayNo, 31);
    builders().GetResultsRowRelay(round.rows, relayRow, 2, text, teamNo, letter, relayNo, texts);
    EXPECT_EQ(text, "NSR");
    setMeet({{"Use_AltTeamAbbr", true}});
    builders().GetResultsRowRelay(round.rows, relayRow, 3, text, teamNo, letter, relayNo, texts);
    EXPECT_EQ(text, "NORS");

    // A team that is gone: the column's text in one column, "Unknown" names.
    common::TeamNameTexts unknown;
    // Team 99 is not stored, so the text falls back on the row's own Name cell while the collected
    // names say "Unknown".
    builders().GetResultsRowRelay(round.rows, missing, 1, text, teamNo, letter, relayNo, unknown);
    EXPECT_EQ(text, "Gone Away");
    EXPECT_EQ(unknown.name, "Unknown");
}

TEST_P(ResultsRowsTest, RelayLegsAreCutTo44AndBlankBeyondTheNumberOfNames)
{
    setMeet({{"Enter_ages", true}});
    makeRound({{"Ind_rel", "R"}});
    const qint64 relayNo = addRow("Relay", {{"Event_ptr", eventPtr}, {"Team_no", 0}, {"Team_ltr", "A"}});
    // Forty letters of name plus initial, age and separators are meant to pass the 44 characters
    // that a leg column takes.
    const qint64 longName = addRow("Athlete", {{"Last_name", QString(20, 'L')}, {"First_name", QString(20, 'F')}, {"Initial", "Q"}, {"Ath_age", 15}});
    const qint64 second = addAthlete("Second", 0, 16);
    const qint64 third = addAthlete("Third", 0, 16);
    int leg = 0;
    // Three legs are stored but the builder is asked for two, so the third must come out blank
    // although its athlete exists.
    for (qint64 ath : {longName, second, third})
        addRow("RelayNames", {{"Event_ptr", eventPtr}, {"Ath_no", ath}, {"Pos_no", ++leg}, {"Event_round", "F"},
                              {"Relay_no", relayNo}});
    const int r = addRowCells({{Round, "F"}, {RelayNo, QString::number(relayNo)}});

    std::array<QString, 8> legs;
    db::NewRow results = newResult();
    builders().SetResultsRowRelayLegs(results, round.rows, r, legs, 2);
    // Without a text above 44 characters, left(44) would return the whole text and the next check
    // would prove nothing about the cut. The legs array keeps the full text; only the column gets
    // the short one.
    ASSERT_GT(legs[0].size(), 44) << legs[0].toStdString();
    EXPECT_EQ(results.value("rname_1").toString(), legs[0].left(44));
    EXPECT_TRUE(results.value("rname_2").toString().startsWith("Second"));
    for (int n = 3; n <= 8; ++n)
        EXPECT_EQ(results.value("rname_" + QString::number(n)).toString(), " ") << n;
}

TEST_P(ResultsRowsTest, MarkTextsConversionsAndRecordTags)
{
    makeRound();
    GridArray noRecords;
    QString tag, mark, converted;
    float value = 0;
    // The outputs are shared locals, overwritten by each format() call, so a check must follow its
    // own call at once. Calls without a records argument use an empty grid.
    auto format = [&](int r, const GridArray& records = GridArray()) {
        builders().FormatResultsRowMark(round.rows, r, "E", true, true, 0, 0, records, tag, mark, converted, value);
    };
    // The list key decides before the value: 0 is "No Data", 88888 "DQ".
    format(addRowCells({{Mark, "00000"}, {Result, dec("10.5")}}));
    EXPECT_EQ(mark, "No Data");
    format(addRowCells({{Mark, "88888"}, {Result, dec("10.5")}}));
    EXPECT_EQ(mark, "DQ");
    // A hand time is shown to a tenth with an "h": 10.87 becomes "10.9h".
    format(addRowCells({{Mark, "00001"}, {Result, dec("10.87")}, {Hand, true}}));
    EXPECT_EQ(mark, dec("10.9h"));
    EXPECT_EQ(converted, " ");
    // Key 88887 leaves the wording to the Status cell, where D reads "DNF".
    format(addRowCells({{Mark, "88887"}, {Result, " "}, {Status, "D"}}));
    EXPECT_EQ(mark, "DNF");

    // Records: a track event takes the first row it betters, with a legal heat wind.
    round.windPerHeat = true;
    // Winds are indexed by heat number. Heat 1 has 2.1 and gets no tag for 10.40; heat 2 has
    // exactly 2.0, which still counts.
    round.winds.redim(2);
    round.winds.set(1, "2.1");
    round.winds.set(2, "2.0");
    // Rows 1 to 2, columns 0 to 5: low age, high age, tag, mark, and the sex in column 5.
    GridArray records(1, 2, 0, 5);
    for (int r : {1, 2}) {
        records.set(r, 0, "0");
        records.set(r, 1, "109");
        records.set(r, 5, "M");
    }
    records.set(1, 2, "M");
    records.set(1, 3, dec("10.50"));
    records.set(2, 2, "S");
    records.set(2, 3, dec("10.80"));
    format(addRowCells({{Mark, "00001"}, {Heat, "1"}, {Result, dec("10.40")}}), records);
    EXPECT_EQ(tag, " ") << "a wind over 2.0 is not legal";
    // 10.40 betters both 10.50 and 10.80, and the first row, "M", wins.
    format(addRowCells({{Mark, "00001"}, {Heat, "2"}, {Result, dec("10.40")}}), records);
    EXPECT_EQ(tag, "M");
    round.windPerHeat = false;
    // 10.60 betters only 10.80, so the search passes over the first row and takes "S". With
    // windPerHeat off, the 2.1 of heat 1 no longer stands in the way.
    format(addRowCells({{Mark, "00001"}, {Heat, "1"}, {Result, dec("10.60")}}), records);
    EXPECT_EQ(tag, "S");

    // A field event looks from the last row up, and converts the mark.
    setMeet({{"showFieldEvent_Conversions", true}});
    makeRound({{"Trk_Field", "F"}, {"Event_stroke", "M"}});
    // The records grid is a local and outlives makeRound; only the marks change. 7.62 is beyond
    // both 7.00 and 7.50, so "S" proves that the search begins at the last row; from the top it
    // would be "M".
    records.set(1, 3, dec("7.00"));
    records.set(2, 3, dec("7.50"));
    format(addRowCells({{Mark, "00001"}, {Result, dec("7.62")}}), records);
    EXPECT_EQ(tag, "S");
    EXPECT_NE(converted, " ");
    EXPECT_TRUE(converted.contains("'") || converted.contains("-")) << converted.toStdString();

    // A multi-age event counts the records of the row's own group and sex only.
    makeRound({{"Multi_age", true}, {"Low_age", 11}, {"High_Age", 14}});
    round.groups = groupArray({{"11", "12", " ", "M", " "}, {"13", "14", " ", "M", " "}});
    const qint64 ath = addAthlete("Young", 0, 12);
    addRow("Entry", {{"Event_ptr", eventPtr}, {"Ath_no", ath}});
    GridArray grouped(1, 2, 0, 5);
    const char* rows[][4] = {{"11", "12", "Y", "11.00"}, {"13", "14", "O", "12.00"}};
    for (int r : {1, 2}) {
        grouped.set(r, 0, rows[r - 1][0]);
        grouped.set(r, 1, rows[r - 1][1]);
        grouped.set(r, 2, rows[r - 1][2]);
        grouped.set(r, 3, dec(rows[r - 1][3]));
        grouped.set(r, 5, "M");
    }
    // The row is in group 1, ages 11-12. 11.50 betters the 12.00 of the older group but not the
    // 11.00 of its own, so there is no tag; 10.90 betters 11.00 and gets "Y".
    const int r = addRowCells({{Mark, "00001"}, {AgeGroup, "1"}, {Result, dec("11.50")}});
    builders().FormatResultsRowMark(round.rows, r, "E", true, true, 0, ath, grouped, tag, mark, converted, value);
    EXPECT_EQ(tag, " ") << "12.00 belongs to the 13-14 group";
    round.rows.set(r, Result, dec("10.90"));
    builders().FormatResultsRowMark(round.rows, r, "E", true, true, 0, ath, grouped, tag, mark, converted, value);
    EXPECT_EQ(tag, "Y");
    // The same 10.90 with the fourth argument false: the tag is cleared, not left at "Y" from the
    // call before.
    builders().FormatResultsRowMark(round.rows, r, "E", false, true, 0, ath, grouped, tag, mark, converted, value);
    EXPECT_EQ(tag, " ") << "records not included";
}

// Standards are tried from the hardest down, and a mark equal to one meets it: 10.5 earns "AA" at
// 10.50, 10.51 falls to "A".
TEST_P(ResultsRowsTest, StandardsCompareRightAlignedTexts)
{
    makeRound({{"Event_sex", "M"}, {"High_Age", 14}});
    const qint64 ath = addAthlete("Runner", 0, 12);
    addRow("Entry", {{"Event_ptr", eventPtr}, {"Ath_no", ath}});
    GridArray standards(1, 3, 0, 7);
    const char* rows[][5] = {{"AA", "0", "109", "10.50", "M"}, {"A", "0", "109", "11.00", "M"}, {"B", "13", "14", "12.00", "M"}};
    // Columns used: 0 tag, 2 and 3 the age range, 6 the mark, 7 the sex. The others stay unset.
    for (int r = 1; r <= 3; ++r) {
        standards.set(r, 0, rows[r - 1][0]);
        standards.set(r, 2, rows[r - 1][1]);
        standards.set(r, 3, rows[r - 1][2]);
        standards.set(r, 6, dec(rows[r - 1][3]));
        standards.set(r, 7, rows[r - 1][4]);
    }
    const int r = addRowCells({{AgeText, "12"}});
    // 9.99 is the case for the alignment: compared from the left, "9" sorts after "1" and the mark
    // would miss 10.50. 11.01 meets only B's 12.00, but that is for ages 13-14 and the runner is
    // 12, so the tag is blank.
    const struct {
        const char* mark;
        const char* tag;
    } cases[] = {{"10.5", "AA"}, {"10.51", "A"}, {"11.0", "A"}, {"11.01", " "}, {"9.99", "AA"}};
    for (const auto& c : cases)
        EXPECT_EQ(builders().FindResultsRowStandard(round.rows, r, dec(c.mark), standards, ath), c.tag) << c.mark;

    // A relay in a single-age event is checked with the event's upper age.
    makeRound({{"Ind_rel", "R"}, {"High_Age", 14}});
    // The row has no age and there is no athlete, so 14 is used. 11.50 misses the 11.00 of "A" and
    // meets the 12.00 of "B", whose range of 13-14 takes in 14.
    const int relayRow = addRowCells({{AgeText, " "}});
    EXPECT_EQ(builders().FindResultsRowStandard(round.rows, relayRow, dec("11.50"), standards, 0), "B");
}

TEST_P(ResultsRowsTest, ThePriorRoundFillsTheColumnOfTheRoundBefore)
{
    // The column depends on the open round and the number of rounds together: a final follows the
    // preliminaries in an event of two rounds but the semifinals in one of three or four, and a
    // semifinal follows the quarterfinals only when there are four. The first round can show only
    // the seed, and only when asked.
    const struct {
        const char* round;
        int rounds;
        bool showSeed;
        const char* column; // "" none
    } cases[] = {
        {"F", 1, false, ""}, {"F", 1, true, "seed_"}, {"P", 2, true, "seed_"}, {"F", 2, false, "pre_"},
        {"S", 3, false, "pre_"}, {"F", 3, false, "sem_"}, {"S", 4, false, "qtr_"}, {"Q", 4, false, "pre_"},
        {"F", 4, false, "sem_"},
    };
    for (const auto& c : cases) {
        makeRound({{"round", c.round}, {"Event_rounds", c.rounds}});
        // SeedShown carries the mark to show, whichever column it ends in. Spare packs a course
        // letter and the standard: "MAQ" is "M" and "AQ".
        const int r = addRowCells({{SeedShown, dec("10.55")}, {Spare, "MAQ"}});
        db::NewRow results = newResult();
        builders().SetResultsRowPriorRound(results, c.showSeed, round.rows, r);
        for (const char* prefix : {"seed_", "pre_", "qtr_", "sem_"}) {
            const bool chosen = QString(prefix) == c.column;
            if (!chosen && QString(prefix) == "seed_" && c.round != QString("P") && c.rounds > 1)
                continue; // left to the list command
            EXPECT_EQ(results.value(QString(prefix) + "time").toString(), chosen ? dec("10.55") : QString(" "))
                << c.round << c.rounds << prefix;
            if (chosen) {
                // The entry mark keeps its course letter; a mark of the round before, whose round
                // stored no places here, has no Q or q to show.
                EXPECT_EQ(results.value(QString(prefix) + "course").toString(),
                          QString(prefix) == "seed_" ? "M" : " ");
                // The standard is padded to five characters, so "AQ" gets three blanks.
                EXPECT_EQ(results.value(QString(prefix) + "timestd").toString(), "AQ   ");
            }
        }
        EXPECT_EQ(results.value("fin_time").toString(), " ");
        EXPECT_EQ(results.value("res_note").toString(), " ");
    }
}

TEST_P(ResultsRowsTest, TheRoundBeforeShowsTheQOrQEachCompetitorWentOnWith)
{
    // Preliminaries of two heats, the first 2 of each heat and the next 2 into a final of 6, as
    // their own list marked them; the final's list shows the same letter beside each mark.
    const struct {
        const char* round;
        int rounds;
        const char* prefix;
        int stage; // the Top_no and Next_Best of the round before
    } rounds[] = {{"F", 2, "Pre_", 1}, {"F", 3, "Sem_", 2}, {"S", 4, "Qtr_", 2}};
    for (const auto& shown : rounds) {
        const QString p = shown.prefix;
        const int stage = shown.stage;
        // Top_no and Next_Best are numbered by the stage that feeds the open round: 1 for the
        // preliminaries, 2 for the round just before the final in three rounds or the semifinal in
        // four.
        makeRound({{"round", shown.round}, {"Event_rounds", shown.rounds}, {"Adv_How", "2"},
                   {"Top_no" + QString::number(stage), 2}, {"Next_Best" + QString::number(stage), 2},
                   {"Num_finlanes", 6}, {"Num_prelanes", 6}, {"Heats_infinal", 1}, {"Heats_insemi", 1}});
        const struct {
            int heat;
            int heatPlace;
            int judgesHeatPlace;
            int place;
            // Heat 2 shows the judges' place at work: heat place 3 with judges' place 2 gets "Q",
            // while heat place 2 with judges' place 3 drops out of the top two. Of the rest,
            // overall places 3 and 6 take the two "q" spots and 7 is left with none.
            const char* letter;
        } prior[] = {{1, 1, 0, 1, "Q"}, {1, 2, 0, 2, "Q"}, {1, 3, 0, 3, "q"}, {2, 1, 0, 4, "Q"},
                     {2, 3, 2, 5, "Q"}, {1, 4, 0, 6, "q"}, {2, 2, 3, 7, " "}};
        QList<qint64> athletes;
        for (const auto& c : prior) {
            const qint64 ath = addAthlete("Runner");
            athletes << ath;
            addRow("Entry", {{"Event_ptr", eventPtr}, {"Ath_no", ath}, {p + "heat", c.heat},
                             {p + "heatplace", c.heatPlace}, {p + "jdheatplace", c.judgesHeatPlace},
                             {p + "place", c.place}, {p + "Time", 10.5 + c.place / 10.0}});
        }
        // Made after the entries are stored, since the letters depend on how all competitors of
        // the round before placed, not on the one row being built.
        ResultsRows b = builders();
        const QString column = p.toLower();
        for (qsizetype i = 0; i < athletes.size(); ++i) {
            const int r = addRowCells({{Competitor, QString::number(athletes[i])}, {Name, "Runner"},
                                       {SeedShown, dec("10.60")}, {Spare, "MA"}});
            // The stored columns are named "Pre_", "Sem_" or "Qtr_" and the report's the same in
            // lower case. The time shown is the 10.60 of the row, not the time stored in the
            // entry.
            db::NewRow results = newResult();
            b.SetResultsRowPriorRound(results, false, round.rows, r);
            EXPECT_EQ(results.value(column + "course").toString(), prior[i].letter) << shown.round << i;
            EXPECT_EQ(results.value(column + "time").toString(), dec("10.60"));
            EXPECT_EQ(results.value(column + "timestd").toString(), "A    ");
        }
    }
}

TEST_P(ResultsRowsTest, AMixedEventPlacedForEachSexApartListsTheSexesInBlocks)
{
    // True needs a mixed event in which each sex's places run from 1 without a gap, in whatever
    // row order: "2 1 1" gives the women 2 and 1 and the man 1. "1 2 3" runs across the sexes, "1
    // 1 3" leaves the women without a 2, and "1 2 1" has two women first and no man first.
    const struct {
        const char* eventSex;
        const char* places; // of a woman, a man, a woman and a competitor of neither sex
        bool bySex;
    } cases[] = {{"X", "1 1 2 ", true},  {"X", "2 1 1 1", true},  {"X", "1 2 3 ", false},
                 {"M", "1 1 2 ", false}, {"X", "1 1 3 ", false}, {"X", "1 2 1 ", false}};
    for (const auto& c : cases) {
        makeRound({{"Event_sex", c.eventSex}, {"Event_gender", c.eventSex}});
        // The trailing space in strings such as "1 1 2 " yields an empty fourth part, so the
        // competitor of neither sex has no place. That one's place does not affect the answer.
        const QStringList places = QString(c.places).split(' ');
        const char* sexes[] = {"F", "M", "W", " "};
        QList<int> rows;
        for (int i = 0; i < 4; ++i) {
            const qint64 ath = addAthlete("Runner");
            meet().execute("UPDATE Athlete SET Ath_Sex = ? WHERE Ath_no = ?", {QString(sexes[i]), ath});
            addRow("Entry", {{"Event_ptr", eventPtr}, {"Ath_no", ath}});
            rows << addRowCells({{Competitor, QString::number(ath)}, {Name, "Runner"}, {PlaceShown, places.value(i)}});
        }
        ResultsRows b = builders();
        EXPECT_EQ(b.PlacedBySex(round.rows), c.bySex) << c.eventSex << c.places;
        // Both "F" and "W" count as women. The block comes from the competitor's sex alone, so it
        // is the same whether or not PlacedBySex says yes.
        EXPECT_EQ(b.SexBlock(round.rows, rows[0]), 1);
        EXPECT_EQ(b.SexBlock(round.rows, rows[1]), 2);
        EXPECT_EQ(b.SexBlock(round.rows, rows[2]), 1);
        EXPECT_EQ(b.SexBlock(round.rows, rows[3]), 3);
        // The headings of the blocks, only while the list asks for them.
        QString heading;
        int group = -1;
        // While the blocks are on, the heading is the sex and the group is the block number.
        // Switched off again, this single-age event falls back to a blank heading and group 0.
        b.SetSexBlocks(true);
        b.BuildResultsListHeading(round.rows, rows[0], true, heading, group);
        EXPECT_EQ(heading, "Women");
        EXPECT_EQ(group, 1);
        b.BuildResultsListHeading(round.rows, rows[1], true, heading, group);
        EXPECT_EQ(heading, "Men");
        EXPECT_EQ(group, 2);
        b.SetSexBlocks(false);
        b.BuildResultsListHeading(round.rows, rows[1], true, heading, group);
        EXPECT_EQ(heading, " ");
        EXPECT_EQ(group, 0);
    }
}

TEST_P(ResultsRowsTest, TheOpenRoundTakesLettersAdvancementAndPoints)
{
    setMeet({{"suppress_jd", false}, {"suppress_smallx", false}});
    // Top 2 of each heat and the next 2 into a final of 6: heat 1 was fast, so its 3rd and 4th
    // are the two best of the others; heat 2's 3rd, 7th overall, does not go on. A judges'
    // heat place decides over the heat place.
    makeRound({{"round", "P"}, {"Event_rounds", 2}, {"Adv_How", "2"}, {"Top_no1", 2}, {"Next_Best1", 2},
               {"Num_finlanes", 6}, {"Heats_infinal", 1}});
    const struct {
        const char* athlete;
        const char* heat;
        const char* heatPlace;
        const char* judgesHeatPlace;
        const char* place;
        const char* letter;
    } advancement[] = {{"11", "1", "1", " ", "1", "Q"}, {"12", "1", "2", " ", "2", "Q"}, {"13", "1", "3", " ", "3", "q"},
                       {"14", "1", "4", " ", "4", "q"}, {"21", "2", "1", " ", "5", "Q"}, {"22", "2", "3", "2", "6", "Q"},
                       {"23", "2", "2", "3", "7", " "}, {"24", "2", " ", " ", " ", " "}};
    QList<int> rows;
    for (const auto& c : advancement)
        rows << addRowCells({{Competitor, c.athlete}, {Name, "Runner"}, {Heat, c.heat}, {HeatPlaceShown, c.heatPlace},
                             {JudgesHeatPlace, c.judgesHeatPlace}, {PlaceShown, c.place}, {Result, dec("10.5")}});
    // One object serves the whole list. The loop runs from the last row added to the first, so
    // runner 24, who has no place, is built first and the letters cannot rest on rows already
    // built.
    ResultsRows b = builders();
    // In the order the listing prints them: by place, the unplaced last.
    for (int i = int(rows.size()) - 1; i >= 0; --i) {
        db::NewRow results = newResult();
        b.SetResultsRowPriorRound(results, true, round.rows, rows[i]);
        QString mark = dec("10.50");
        b.SetResultsRowRound(results, round.rows, rows[i], "AA", "M", mark, false, 10.5f, 0);
        EXPECT_EQ(results.value("pre_course").toString(), advancement[i].letter) << advancement[i].athlete;
        // In a round that leads to another, the course column belongs to the Q or q, so the record
        // tag "M" goes in front of the mark. In the final below the tag has the course column to
        // itself.
        EXPECT_EQ(results.value("pre_time").toString(), "M " + dec("10.50"));
        EXPECT_EQ(results.value("pre_timestd").toString(), "AA");
    }

    // The final: X, x, J in front; judges' points.
    makeRound();
    // A judges' points value, even one equal to the event points, puts a "J" on the mark and
    // replaces the points: 8 counts instead of 10, and -1 counts as 0. A judges' place that
    // differs from the place gives the "J" but leaves the points alone. PointsPlace 999 adds the
    // "x", exhibition the "X".
    const struct {
        const char* points;
        const char* judgesPoints;
        const char* judgesPlace;
        const char* place;
        const char* pointsPlace;
        bool exhibition;
        const char* mark;
        double teamPoints;
    } finals[] = {
        {"10", " ", " ", "1", "1", false, "10.50", 10},
        {"10", "-1", " ", "1", "1", false, "J10.50", 0},
        {"10", "10", " ", "1", "1", false, "J10.50", 10},
        {"10", "8", " ", "1", "1", false, "J10.50", 8},
        {"8", " ", "3", "2", "2", false, "J10.50", 8},
        {" ", " ", " ", "4", "999", true, "Xx10.50", 0},
    };
    for (const auto& c : finals) {
        const int r = addRowCells({{EventPoints, dec(c.points)}, {JudgesEventPoints, c.judgesPoints},
                                   {JudgesPlace, c.judgesPlace}, {Place, c.place}, {PointsPlace, c.pointsPlace},
                                   {Exhibition, c.exhibition}, {Result, dec("10.5")}});
        db::NewRow results = newResult();
        // The builder changes the mark it is given as well as the column, so each row starts from
        // a fresh text; otherwise the prefixes would pile up.
        QString mark = dec("10.50");
        builders().SetResultsRowRound(results, round.rows, r, " ", "M", mark, false, 10.5f, 0);
        EXPECT_EQ(mark, dec(c.mark)) << c.mark;
        EXPECT_EQ(results.value("fin_time").toString(), dec(c.mark));
        EXPECT_EQ(results.value("fin_course").toString(), "M");
        EXPECT_DOUBLE_EQ(results.value("team_points").toDouble(), c.teamPoints) << c.mark;
    }
    setMeet({{"suppress_jd", true}, {"suppress_smallx", true}});
    // Judges' points of -1 and a points place of 999 would give both "J" and "x"; with both
    // suppressed the mark stays bare.
    const int quiet = addRowCells({{JudgesEventPoints, "-1"}, {PointsPlace, "999"}});
    db::NewRow results = newResult();
    QString mark = dec("10.50");
    builders().SetResultsRowRound(results, round.rows, quiet, " ", " ", mark, false, 10.5f, 0);
    EXPECT_EQ(mark, dec("10.50"));
}

TEST_P(ResultsRowsTest, AgeGradesPercentsSubEventPointsAndAverageMile)
{
    // With a mult pointer set, team_points takes the Points cell, 712, and not the 10 in
    // EventPoints.
    makeRound({{"mult", 5}});
    const int r = addRowCells({{Result, dec("12.5")}, {AgeGradeShown, dec("11.90")}, {Percent, dec("88.50%")},
                               {Points, "712"}, {EventPoints, "10"}});
    db::NewRow results = newResult();
    QString mark = dec("12.50");
    builders().SetResultsRowRound(results, round.rows, r, " ", " ", mark, false, 12.5f, 0);
    EXPECT_EQ(results.value("res_agegrade").toString(), dec("11.90"));
    EXPECT_EQ(results.value("res_percent").toString(), dec("88.50%"));
    EXPECT_DOUBLE_EQ(results.value("team_points").toDouble(), 712);

    // A percent of nine characters is not written; no result writes no age grade.
    round.rows.set(r, Percent, dec("100.0000%"));
    db::NewRow second = newResult();
    builders().SetResultsRowRound(second, round.rows, r, " ", " ", mark, false, 12.5f, 0);
    EXPECT_EQ(second.value("res_percent").toString(), " ");
    round.rows.set(r, Result, "0");
    db::NewRow third = newResult();
    builders().SetResultsRowRound(third, round.rows, r, " ", " ", mark, false, 0, 0);
    EXPECT_EQ(third.value("res_agegrade").toString(), " ");

    // Cross country: the average per mile in the prelims column; no distance gives a blank.
    makeRound({{"Event_Type", "C"}, {"Event_stroke", "C"}});
    const int runner = addRowCells({{Result, "1500"}});
    db::NewRow cc = newResult();
    mark = "25:00.00";
    // The average comes from the numeric result and the last argument, the distance in miles: 1500
    // seconds over 3.0 is 500 seconds, or 8:20.00. A distance of 0 must give a blank rather than a
    // division.
    builders().SetResultsRowRound(cc, round.rows, runner, " ", " ", mark, true, 1500, 3.0);
    EXPECT_EQ(cc.value("pre_time").toString(), dec("8:20.00"));
    db::NewRow noDistance = newResult();
    builders().SetResultsRowRound(noDistance, round.rows, runner, " ", " ", mark, true, 1500, 0);
    EXPECT_EQ(noDistance.value("pre_time").toString(), " ");
}

TEST_P(ResultsRowsTest, AMarkTooLongForItsFieldKeepsItsDigits)
{
    makeRound({{"round", "S"}, {"Event_rounds", 3}});
    // Judges' place 2 against place 3 supplies the "J" and the exhibition flag the "X".
    const int r = addRowCells({{JudgesPlace, "2"}, {Place, "3"}, {Exhibition, true}});
    db::NewRow results = newResult();
    QString mark = dec("1:02:23.45h");
    builders().SetResultsRowRound(results, round.rows, r, "STANDARD", "MEETREC", mark, false, 3743.45f, 0);
    // The caller gets the full text with the record tag. The column drops "MEETREC " and keeps the
    // 13 characters from "XJ" on, so no digit of the time is cut, and the standard is shortened to
    // six characters.
    EXPECT_EQ(mark, "MEETREC XJ" + dec("1:02:23.45h"));
    EXPECT_EQ(results.value("sem_time").toString(), "XJ" + dec("1:02:23.45h"));
    EXPECT_EQ(results.value("sem_timestd").toString(), "STANDA");
    // Saving the row shows that the shortened texts fit the fields of the table.
    EXPECT_NO_THROW(results.update());
}

// The open round picks the note: in the preliminaries Pre_note is read and the "x" in Fin_note is
// ignored. Outer spaces are trimmed, and a note of spaces only, or an athlete without an entry
// such as 999, gives a single blank.
TEST_P(ResultsRowsTest, NotesOfTheOpenRound)
{
    makeRound({{"round", "P"}, {"Event_rounds", 2}});
    const qint64 noted = addAthlete("Noted");
    const qint64 plain = addAthlete("Plain");
    addRow("Entry", {{"Event_ptr", eventPtr}, {"Ath_no", noted}, {"Pre_note", "  Lane 9 protest  "}, {"Fin_note", "x"}});
    addRow("Entry", {{"Event_ptr", eventPtr}, {"Ath_no", plain}, {"Pre_note", "   "}});
    ResultsRows b = builders();
    for (const auto& [ath, note] : {std::pair{noted, QString("Lane 9 protest")}, std::pair{plain, QString(" ")},
                                    std::pair{qint64(999), QString(" ")}}) {
        db::NewRow results = newResult();
        b.SetResultsRowNote(results, ath, 0);
        EXPECT_EQ(results.value("res_note").toString(), note) << ath;
    }
}

} // namespace
} // namespace velmora::test
