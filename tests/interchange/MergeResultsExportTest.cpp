// The merge-results file of chosen event rounds: the round list, entries with their rounds,
// notes and combined-event sub-events, relays with their legs, the advancement line, and the
// file merged back into the emptied meet by the results merge.
#include "interchange/MergeResultsExport.h"

#include "ImportFixture.h"
#include "InterchangeTest.h"
#include "interchange/ResultsMerge.h"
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

TEST(MergeRoundListTest, TheChosenRoundAndTheRoundsBeforeIt)
{
    // Earlier rounds run in the order P, Q, S, but a final goes first: S of four rounds gives PQS,
    // F of four gives FPQS. The round count decides which earlier rounds exist, so S of three
    // skips Q. Odd counts still give a list: F of 0 is F alone, and F of 5 is handled like four
    // rounds.
    const struct {
        const char* round;
        int rounds;
        const char* list;
    } cases[] = {
        {"P", 2, "P"},   {"P", 4, "P"},     {"Q", 4, "PQ"},   {"S", 3, "PS"},     {"S", 4, "PQS"},
        {"F", 1, "F"},   {"F", 2, "FP"},    {"F", 3, "FPS"},  {"F", 4, "FPQS"},   {"F", 0, "F"},
        {"S", 2, "PS"},  {"F", 5, "FPQS"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MergeRoundList(s(c.round), c.rounds).join(QString()), s(c.list)) << c.round << "/" << c.rounds;
}

// Eastfield's Ann in a 400 m of four rounds (advancing by heats and places) and the long jump,
// Bob in the long jump and on the relay; Cat only on the relay; a pentathlon with two
// sub-events; an entry of an athlete who is gone and a relay of a team that is gone.
class MergeResultsExportTest : public ExportFileTest {
protected:
    void SetUp() override
    {
        ExportFileTest::SetUp();
        setMeet({{"Meet_end", QDate(2026, 5, 2)}});
        east = addMeetRow(meet(), s("Team"), {{"Team_abbr", "EAST"}, {"Team_name", "Eastfield"}});
        quarter = addEvent({{"Event_no", 1}, {"Event_sex", "W"}, {"Event_gender", "F"}, {"Event_dist", 400.0},
                            {"Event_stat", "S"}, {"Event_rounds", 4}, {"Adv_How", "2"}, {"Heatsin_Rnd1", 1},
                            {"Heatsin_Rnd2", 2}, {"Heatsin_Rnd3", 4}, {"Top_no1", 3}, {"Next_Best1", 2},
                            {"Top_no2", 2}, {"Next_Best2", 12345}});
        // Two rounds and the same Adv_How as the 400 m, but a field event, so it must get no H1.
        jump = addEvent({{"Event_no", 2}, {"Trk_Field", "F"}, {"Event_dist", 0.0}, {"Event_stroke", "M"},
                         {"Event_stat", "A"}, {"Event_rounds", 2}, {"Adv_How", "2"}});
        relay = addEvent({{"Event_no", 3}, {"Ind_rel", "R"}, {"Event_sex", "X"}, {"Event_gender", "X"},
                          {"Event_dist", 400.0}, {"Relay_size", 4}, {"Event_stat", "S"}, {"Event_rounds", 2},
                          {"Adv_How", "2"}, {"Heatsin_Rnd1", 1}, {"Top_no1", 2}});
        pentathlon = addEvent({{"Event_no", 5}, {"Trk_Field", "M"}, {"Event_sex", "W"}, {"Event_gender", "F"},
                               {"Event_dist", 5.0}, {"Event_stroke", "P"}, {"Event_stat", "S"}});
        hurdles = addMeetRow(meet(), s("Eventmulti"), {{"Event_ptr", pentathlon}, {"MultiEvent_no", 1},
                                                       {"Trk_Field", "T"}, {"Event_dist", 100.0},
                                                       {"Event_stroke", "E"}, {"Event_stat", "S"}});
        shot = addMeetRow(meet(), s("Eventmulti"), {{"Event_ptr", pentathlon}, {"MultiEvent_no", 10},
                                                    {"Trk_Field", "F"}, {"Event_stroke", "S"}, {"Event_stat", "A"}});
        athlete(123, "F", "Runner", "Ann");
        athlete(7, "M", "Jumper", "Bob");
        athlete(9, "F", "Quick", "Cat");
        // Fin_jdheatplace 150 is too wide for its two columns and must come out as 99.
        entry(quarter, 123, {{"Fin_Time", 55.125}, {"Fin_place", 1}, {"Fin_award", 3}, {"Fin_jdheatplace", 150},
                             {"Pre_Time", 57.2}, {"Pre_heat", 2}, {"Pre_lane", 4}, {"Pre_heatplace", 1},
                             {"Qtr_Time", 56.5}, {"Sem_Time", 56.0}, {"Sem_jdplace", 2}, {"Fin_note", "PB"},
                             {"Qtr_note", "Lane change"}, {"ConvSeed_time", 58.0}, {"Ev_score", 10.0}});
        // Ann has a prelim mark alone and Bob a final mark alone. Both are written when the prelim
        // is chosen, so a missing mark does not drop an entry.
        entry(jump, 123, {{"Pre_Time", 5.5}, {"Pre_wind", "+2.1"}, {"Pre_note", "Fouls twice"}});
        entry(jump, 7, {{"Fin_Time", 6.12}, {"Fin_wind", "1.0"}, {"Fin_stat", "F"}});
        entry(jump, 44, {{"Fin_Time", 6.0}}); // an athlete who is gone
        entry(pentathlon, 123, {{"Fin_Time", 3100.0}});
        addMeetRow(meet(), s("Entrymulti"), {{"Event_ptr", pentathlon}, {"Mult_ptr", hurdles}, {"Ath_no", 123},
                                             {"Fin_time", 14.1}, {"Fin_heat", 1}, {"Fin_points", 950}});
        addMeetRow(meet(), s("Entrymulti"), {{"Event_ptr", pentathlon}, {"Mult_ptr", shot}, {"Ath_no", 123},
                                             {"Fin_time", 12.34}, {"Fin_points", 700}});
        // The keys match the event, sub-event and Fin_heat 1 of the hurdles row above. That row
        // has no wind of its own; the +0.3 expected on its E3 line comes from here.
        addMeetRow(meet(), s("Windreading"), {{"event_ptr", pentathlon}, {"Mult_ptr", hurdles}, {"Heat_no", 1},
                                              {"Rnd_ltr", "F"}, {"wind_reading", "+0.3"}});
        const qint64 a = addMeetRow(meet(), s("Relay"), {{"Event_ptr", relay}, {"Team_no", east}, {"Team_ltr", "A"},
                                                         {"Rel_age", 18}, {"Relay_Compno", 42}, {"Fin_Time", 47.5},
                                                         {"Fin_award", 1}, {"Pre_Time", 48.25}, {"Fin_place", 1}});
        addMeetRow(meet(), s("Relay"), {{"Event_ptr", relay}, {"Team_no", 999}, {"Team_ltr", "A"}});
        const qint64 b = addMeetRow(meet(), s("Relay"), {{"Event_ptr", relay}, {"Team_no", east}, {"Team_ltr", "B"},
                                                         {"Fin_Time", 49.0}});
        // Athlete 55 has no Athlete row, so that leg is dropped and three remain in each round;
        // with the one leg of relay B this makes the seven relay names expected. Positions restart
        // at 1 for each round.
        const QList<QPair<QString, QList<qint64>>> legs{{s("F"), {9, 123, 7, 55}}, {s("P"), {7, 9, 123}}};
        for (const auto& [round, athletes] : legs) {
            int position = 0;
            for (qint64 athNo : athletes)
                addMeetRow(meet(), s("RelayNames"), {{"Relay_no", a}, {"Event_ptr", relay}, {"Ath_no", athNo},
                                                     {"Pos_no", ++position}, {"Event_round", round}});
        }
        // A row at position 0 must be neither written as a leg nor counted.
        addMeetRow(meet(), s("RelayNames"), {{"Relay_no", a}, {"Event_ptr", relay}, {"Ath_no", 123}, {"Pos_no", 0},
                                             {"Event_round", "F"}});
        addMeetRow(meet(), s("RelayNames"), {{"Relay_no", b}, {"Event_ptr", relay}, {"Ath_no", 9}, {"Pos_no", 1},
                                             {"Event_round", "S"}});
    }

    void athlete(qint64 number, const char* sex, const char* last, const char* first)
    {
        addMeetRow(meet(), s("Athlete"), {{"Ath_no", number}, {"Ath_Sex", sex}, {"Last_name", last},
                                          {"First_name", first}, {"Team_no", east}});
    }

    void entry(qint64 event, qint64 athNo, QVariantMap values)
    {
        values.insert(s("Event_ptr"), event);
        values.insert(s("Ath_no"), athNo);
        addMeetRow(meet(), s("Entry"), values);
    }

    // One row of the chooser as a test states it. The defaults describe a selected whole event;
    // multPtr and subEventNo are given together to choose a single sub-event.
    struct Chosen {
        qint64 eventPtr;
        const char* round;
        int rounds;
        const char* kind;
        qint64 multPtr = 0;
        int subEventNo = 0;
        bool selected = true;
    };

    // Builds a grid shaped like the chooser's, rows from 1 and columns 0 to 11. Just seven columns
    // are filled, so the export has to manage without the others, such as the description.
    static common::GridArray rowsOf(const QList<Chosen>& chosen)
    {
        common::GridArray rows(1, int(chosen.size()), 0, 11);
        int r = 0;
        for (const Chosen& c : chosen) {
            ++r;
            rows.set(r, mergerow::Selected, c.selected);
            rows.set(r, mergerow::Round, s(c.round));
            rows.set(r, mergerow::EventPtr, c.eventPtr);
            rows.set(r, mergerow::RoundCount, QString::number(c.rounds));
            rows.set(r, mergerow::Kind, s(c.kind));
            rows.set(r, mergerow::MultPtr, c.multPtr);
            rows.set(r, mergerow::SubEventNo, c.subEventNo);
        }
        return rows;
    }

    // The order matters, because later records depend on earlier ones: Ann and Bob are already
    // written when the relay comes, so their D1 is not repeated for its legs. The shot put is
    // chosen both within the pentathlon and alone, and the last row is unselected and must add
    // nothing.
    QList<Chosen> everything() const
    {
        return {{quarter, "F", 4, "I"},          {jump, "P", 2, "I"},          {relay, "F", 2, "R"},
                {pentathlon, "F", 1, "I"},       {pentathlon, "F", 1, "I", shot, 10},
                {jump, "F", 2, "I", 0, 0, false}};
    }

    EntriesExportResult write(const QList<Chosen>& chosen, int type = filetype::MergeResults, bool point = true)
    {
        common::SystemFormats f;
        f.decimalPoint = point;
        const ExportMeet m{meet(), session.MeetSettings(), session.DivisionCache(), f};
        // Name, version and time are fixed so that repeated exports give the same bytes and can be
        // compared with a stored file.
        const ExportProducer producer{s("VELMORA"), s("1.2Lb"), QDateTime(QDate(2026, 5, 3), QTime(14, 5))};
        ExportWorkFile work(workPath());
        return WriteMergeResultsExport(m, rowsOf(chosen), type, producer, work);
    }

    qint64 east = 0, quarter = 0, jump = 0, relay = 0, pentathlon = 0, hurdles = 0, shot = 0;
};

TEST_F(MergeResultsExportTest, TheMergeResultsFileIsWrittenAsExpected)
{
    for (const bool point : {true, false}) {
        const EntriesExportResult r = write(everything(), filetype::MergeResults, point);
        const char* name = point ? "merge-results-point.tcl" : "merge-results-comma.tcl";
        // QFile::copy does not overwrite, so copies left in /tmp by an earlier run must be removed
        // before fresh ones can be taken.
        if (qEnvironmentVariableIsSet("VELMORA_WRITE_GOLDEN"))
            QFile::copy(workPath(), s("/tmp/") + s(name));
        const QByteArray golden = expected(name);
        // Checked by itself so that two empty files do not pass as equal.
        EXPECT_FALSE(golden.isEmpty());
        EXPECT_EQ(written(), golden) << name;
        // The five entries are Ann in the 400 m, Ann and Bob in the long jump, Ann's pentathlon
        // and her shot put. Teams and athletes count once however often C1 and D1 are repeated.
        // Athlete 44's entry and team 999's relay are left out.
        EXPECT_EQ(r.counts.teams, 1);
        EXPECT_EQ(r.counts.athletes, 3);
        EXPECT_EQ(r.counts.entries, 5);
        EXPECT_EQ(r.counts.relays, 2);
        EXPECT_EQ(r.counts.relayNames, 7);
    }
    // These are the lines of the last pass, the one with decimalPoint off.
    for (const QString& l : lines()) {
        EXPECT_EQ(l.size(), LineWidth) << l.toStdString();
        EXPECT_TRUE(VerifyInterchangeLineChecksum(l, filetype::MergeResults)) << l.toStdString();
    }
}

// C1 and D1 before every entry, D1 of a leg athlete only when new, H1 after the track events
// of more than one round advancing by heats and places.
TEST_F(MergeResultsExportTest, RecordsOfEachChosenRound)
{
    write(everything());
    // In order of choice: the 400 m up to the first H1, with two E2 for its four rounds; the long
    // jump for Ann, who has a note, and Bob, who has none and so no E5; the relay up to the second
    // H1; the pentathlon with an E3 for each sub-event; the shot put with a single E3.
    EXPECT_EQ(codes().toStdString(), "A1 B1 B2 C1 D1 E1 E2 E2 E5 H1 C1 D1 E1 E2 E5 C1 D1 E1 E2 "
                                     "C1 D1 F1 F2 F3 C1 F1 F2 F3 H1 C1 D1 E1 E2 E3 E3 C1 D1 E1 E3");
    EXPECT_EQ(line("D1", 3).mid(2, 11).toStdString(), "F    9Quick") << "the relay's new athlete";
    // Top_no1 3 and Next_Best1 2 stand as " 3   2". Top_no2 2 and Next_Best2 12345 stand as "
    // 22345": the second value has four columns and keeps its last four digits.
    EXPECT_EQ(line("H1").left(38).toStdString(), "H1  1  2  4 3   2  1 22345  2 0   0  4");
    EXPECT_EQ(line("H1", 1).left(14).toStdString(), "H1  3  0  0 2 ");

    for (const auto& [type, title] : {std::pair{filetype::MergeSeeding, "A109Merge Seeding"},
                                      std::pair{filetype::MergePartialResults, "A110Merge Partial Results"}}) {
        write({{jump, "P", 2, "I"}}, type);
        EXPECT_TRUE(line("A1").startsWith(s(title))) << type;
        EXPECT_EQ(codes().toStdString(), "A1 B1 B2 C1 D1 E1 E2 E5 C1 D1 E1 E2") << type;
    }
    write({{jump, "F", 2, "I", 0, 0, false}});
    EXPECT_EQ(codes().toStdString(), "A1 B1 B2") << "nothing chosen";
}

// The rounds two to a line with the final's award and judges' heat place (99 at most) on each,
// the notes of the listed rounds, the designators and statuses of a combined event.
TEST_F(MergeResultsExportTest, RoundLinesNotesAndSubEvents)
{
    write(everything());
    const QString first = line("E2");
    const QString second = line("E2", 1);
    EXPECT_EQ(first.mid(2, 9).toStdString(), "F  55.125");
    EXPECT_EQ(first.mid(56, 9).toStdString(), "P   57.20");
    EXPECT_EQ(second.mid(2, 9).toStdString(), "Q   56.50");
    EXPECT_EQ(second.mid(56, 9).toStdString(), "S   56.00");
    EXPECT_EQ(second.mid(103, 5).toStdString(), "    0") << "the place";
    EXPECT_EQ(second.mid(108, 2).toStdString(), " 2") << "the judges' place";
    for (const QString& l : {first, second})
        EXPECT_EQ(l.mid(110, 8).toStdString(), "    399 ") << "award and judges' heat place";
    // Notes have fixed slots of 20 characters: F at 2, P at 22 and Q at 62. A round without a note
    // leaves its slot blank, and the next note does not move up.
    EXPECT_EQ(line("E5").mid(2, 80).toStdString(),
              (s("PB").leftJustified(60) + s("Lane change").leftJustified(20)).toStdString());
    EXPECT_EQ(line("E5", 1).mid(22, 20).trimmed().toStdString(), "Fouls twice");
    EXPECT_EQ(line("E2", 2).mid(2, 20).toStdString(), "P    5.50M A+2.1    ") << "the prelim alone";

    const QString whole = line("E1", 3);
    EXPECT_EQ(whole.mid(69, 10).toStdString(), "S        A") << "sub-event statuses";
    EXPECT_EQ(whole.mid(101, 1).toStdString(), "A");
    EXPECT_EQ(line("E3").left(19).toStdString(), "E3F   14.10M A+0.3 ");
    EXPECT_EQ(line("E3", 1).mid(67, 2).toStdString(), "10");
    const QString sub = line("E1", 4);
    // E1 has one column for the number, so 10 becomes 0; E3 has two and keeps 10.
    EXPECT_EQ(sub.mid(101, 1).toStdString(), "0") << "the tenth sub-event";
    EXPECT_EQ(line("E3", 2).mid(67, 2).toStdString(), "10");
}

TEST_F(MergeResultsExportTest, RelaysWithTheirLegsOfEveryRound)
{
    write({{relay, "F", 2, "R"}});
    // Exported alone, the relay has to bring all three athletes itself. Relay B gets no D1, as Cat
    // was already written for A.
    EXPECT_EQ(codes().toStdString(), "A1 B1 B2 C1 D1 D1 D1 F1 F2 F3 C1 F1 F2 F3 H1");
    EXPECT_EQ(line("F1").left(34).toStdString(), "F1EASTA18   42X   400A0099 099YYSU");
    EXPECT_EQ(line("F2").mid(2, 9).toStdString(), "F   47.50");
    EXPECT_EQ(line("F2").mid(37, 9).toStdString(), "P   48.25");
    EXPECT_EQ(line("F2").mid(110, 8).toStdString(), "    1 0 ");
    // Each leg takes 13 characters: sex, number in five columns, five letters of the name, round
    // and position. The prelim legs come first, although F leads the round list.
    EXPECT_EQ(line("F3").left(80).toStdString(),
              "F3M    7JumpeP1F    9QuickP2F  123RunneP3F    9QuickF1F  123RunneF2M    7JumpeF3");
    EXPECT_EQ(line("F1", 1).left(9).toStdString(), "F1EASTB 0");
    EXPECT_EQ(line("F3", 1).left(15).toStdString(), "F3F    9QuickS1") << "legs of every round, listed or not";
}

TEST_F(MergeResultsExportTest, AValueTooWideStopsTheExportAndKeepsTheLastFile)
{
    write({{jump, "P", 2, "I"}});
    const QByteArray before = written();
    // F1 has two columns for the age and five for Relay_Compno, so 150 and 123456 do not fit; a
    // missing team letter must stop the export as well.
    for (const char* change : {"UPDATE Relay SET Team_ltr = NULL WHERE Team_ltr = 'B'",
                               "UPDATE Relay SET Rel_age = 150 WHERE Team_ltr = 'A'",
                               "UPDATE Relay SET Relay_Compno = 123456 WHERE Team_ltr = 'A'"}) {
        // Both relays are put back first so that each change is tested by itself. Relay B is found
        // by team and final time because the first change sets its letter to NULL.
        meet().execute(s("UPDATE Relay SET Team_ltr = 'B', Rel_age = 0, Relay_Compno = 0 WHERE Team_no = ? AND Fin_Time = 49"),
                       {east});
        meet().execute(s("UPDATE Relay SET Rel_age = 18, Relay_Compno = 42 WHERE Team_ltr = 'A'"));
        meet().execute(s(change));
        try {
            write({{relay, "F", 2, "R"}});
            ADD_FAILURE() << change;
        } catch (const errors::Error& e) {
            EXPECT_TRUE(e.text().contains(s("F1"))) << e.text().toStdString();
        }
        // The bytes must still be those of the long jump export above: a failed export leaves the
        // earlier file as it was.
        EXPECT_EQ(written(), before) << change;
    }
}

// The file merged back into the meet emptied of its entries, relays and results.
TEST_F(MergeResultsExportTest, TheFileMergesBackIntoTheEmptiedMeet)
{
    write({{quarter, "F", 4, "I"}, {jump, "F", 2, "I"}, {relay, "F", 2, "R"}});
    const QStringList written = lines();
    // Teams, athletes and events stay, while entries, relays and legs go, so the rows counted
    // below can only have come from the file.
    for (const char* table : {"RelayNames", "Relay", "Entry", "Entrymulti"})
        meet().execute(s("DELETE FROM ") + s(table));
    meet().execute(s("UPDATE Event SET Event_stat = 'U'"));
    QStringList padded;
    for (const QString& l : written)
        padded << PadInterchangeLine(l);
    ASSERT_TRUE(MergeInterchangeResults(padded, filetype::MergeResults, session).ran);
    const auto count = [this](const char* sql) { return meet().selectFirst(s(sql))->value(0).toInt(); };
    EXPECT_EQ(count("SELECT COUNT(*) FROM Entry"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Relay"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM RelayNames"), 7);
    // Ann also has a long jump entry, so the event key is needed to pick the 400 m one.
    const std::optional<db::Row> ann =
        meet().selectFirst(s("SELECT * FROM Entry WHERE Ath_no = 123 AND Event_ptr = ?"), {quarter});
    ASSERT_TRUE(ann);
    EXPECT_NEAR(ann->toDouble(s("Fin_Time")), 55.125, 1e-3);
    EXPECT_NEAR(ann->toDouble(s("Sem_Time")), 56.0, 1e-3);
    EXPECT_EQ(ann->toInt(s("Fin_award")), 3);
    EXPECT_EQ(ann->text(s("Qtr_note")), s("Lane change"));
    const std::optional<db::Row> a = meet().selectFirst(s("SELECT * FROM Relay WHERE Team_ltr = 'A'"));
    ASSERT_TRUE(a);
    EXPECT_NEAR(a->toDouble(s("Pre_Time")), 48.25, 1e-3);
}

} // namespace
} // namespace velmora::test
