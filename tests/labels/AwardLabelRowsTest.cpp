#include "run/RunTest.h"

#include "labels/AwardLabelRows.h"
#include "reports/LanguageLabels.h"

using namespace velmora::labels;

namespace velmora::test {
namespace {

db::Row row(const QVariantMap& values)
{
    return db::Row(values.keys(), values.values());
}

QVariantMap merged(QVariantMap base, const QVariantMap& more)
{
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        base[it.key()] = it.value();
    return base;
}

// The award labels of single Entry and Relay rows, against a meet of the test's own settings.
class AwardLabelRowsTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        setMeet({{"Meet_name1", "Spring Invitational"}, {"language_choice", "English"}, {"Meet_meettype", 1},
                 {"Enter_ages", true}});
        round.event = row(eventFields);
        round.eventNumberText = "12";
        round.eventTitle = "Boys 100 Meter Dash";
        round.sessionDate = "18/04/2026";
        team = addRow("Team", {{"Team_name", "Lakeside TC"}, {"Team_short", "Lakeside"}, {"Team_abbr", "LAKE"}});
        tables.teams.insert(team, *meet().selectFirst("SELECT * FROM Team WHERE Team_no = ?", {team}));
        athlete(1, "Ames", "Ann", 12);
    }
    // An athlete of the team, kept under the number the entries use.
    void athlete(qint64 number, const QString& last, const QString& first, int age, const QString& sex = "M")
    {
        const qint64 n = addRow("Athlete", {{"Last_name", last}, {"First_name", first}, {"Team_no", team},
                                            {"Ath_age", age}, {"Ath_Sex", sex}});
        tables.athletes.insert(number, *meet().selectFirst("SELECT * FROM Athlete WHERE Ath_no = ?", {n}));
    }
    void setEvent(const QVariantMap& more) { round.event = row(merged(eventFields, more)); }
    QList<AwardLabelRow> labels(const QVariantMap& entry)
    {
        const QVariantMap base{{"Ath_no", 1},     {"ConvSeed_time", 12.5}, {"ConvSeed_course", "M"}, {"Scr_stat", false},
                               {"Fin_place", 1},  {"Fin_jdplace", 0},      {"Fin_Time", 12.0},        {"Fin_course", "M"},
                               {"Fin_heat", 1},   {"Fin_heatplace", 1},    {"Fin_jdheatplace", 0},    {"Fin_stat", ""},
                               {"Fin_exh", ""},   {"Div_no", 0}};
        return AwardLabelsOfEntry(round, row(merged(base, entry)), tables, session.services(), words);
    }
    QStringList firstLines(const QVariantMap& entry)
    {
        QStringList lines;
        for (const AwardLabelRow& l : labels(entry))
            lines << l.lines[0];
        return lines;
    }
    void addStandard(const QString& tag, const QString& mark, int low = 0, int high = 109)
    {
        const int r = round.standards.rowCount() + 1;
        if (r == 1)
            round.standards.redim(1, 1, 0, 7);
        else
            round.standards.redimPreserve(r);
        round.standards.set(r, 0, tag);
        round.standards.set(r, 1, mark);
        round.standards.set(r, 2, QString::number(low));
        round.standards.set(r, 3, QString::number(high));
    }

    const QVariantMap eventFields{{"Event_ptr", 9},      {"Event_no", 12},   {"Event_ltr", ""},    {"Trk_Field", "T"},
                                  {"Res_Meas", "M"},     {"Event_stroke", "A"}, {"Low_age", 0},    {"High_Age", 109},
                                  {"Multi_age", false},  {"Div_no", 0},      {"Event_sex", "M"},   {"Event_dist", 100.0},
                                  {"Relay_size", 4},     {"event_note", ""}, {"Event_Type", ""}};
    AwardRound round;
    AwardTables tables;
    qint64 team = 0;
    reports::MainLanguageLabels words;
};

TEST_F(AwardLabelRowsTest, StandardLabelsByPlace)
{
    round.individualHigh = 3;
    const struct {
        QVariantMap entry;
        QString line1; // empty: no label
    } cases[] = {
        {{}, "Place:  1st    Time:  12.00"},
        {{{"Fin_place", 3}}, "Place:  3rd    Time:  12.00"},
        {{{"Fin_place", 4}}, ""},
        {{{"Fin_place", 0}}, ""},
        {{{"Fin_place", 3}, {"Fin_jdplace", 2}}, "Place:  2nd    Time:  12.00"},
        {{{"Fin_place", 4}, {"Fin_jdplace", 2}}, "Place:  2nd    Time:  12.00"},
        {{{"Fin_Time", QVariant()}}, ""},
        {{{"Fin_stat", "Q"}}, "Place:  1st    Time:  12.00"}, // the standard label reads no status
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstLines(c.entry), c.line1.isEmpty() ? QStringList() : QStringList{c.line1}) << c.entry.keys().join(',').toStdString();

    const AwardLabelRow label = labels({}).value(0);
    EXPECT_EQ(label.lines[1], "#12  Boys 100 Meter Dash");
    EXPECT_EQ(label.lines[2], "Ames, Ann   12");
    EXPECT_EQ(label.lines[3], "Lakeside TC - 18/04/2026");
    EXPECT_EQ(label.lines[4], "Spring Invitational");
    EXPECT_EQ(label.key, "012 0001090001");

    round.roundLetter = "P";
    round.roundWord = "Prelims";
    EXPECT_EQ(firstLines({{"Pre_place", 2}, {"Pre_Time", 12.25}}), QStringList{"Place:  2nd    Time:  12.25  Prelims"});
    round.roundLetter = "Q";
    EXPECT_EQ(firstLines({{"Qtr_place", 5}, {"Qtr_jdplace", 1}, {"Qtr_Time", 12.25}}).value(0).left(11), "Place:  1st");

    // A field event shows "Mark", another language plain places.
    round.roundLetter = "F";
    round.roundWord.clear();
    setEvent({{"Trk_Field", "F"}});
    setMeet({{"language_choice", "spanish"}});
    EXPECT_EQ(firstLines({{"Fin_Time", 5.5}}).value(0).left(22), "Place:  1    Mark:  5.");
    setMeet({{"language_choice", "english"}});
    EXPECT_EQ(firstLines({{"Fin_place", 2}, {"Fin_Time", 5.5}}).value(0).left(11), "Place:  2nd");
}

TEST_F(AwardLabelRowsTest, FastestHeatOnly)
{
    setMeet({{"score_fastestheatonly", true}});
    round.heats = 3;
    const struct {
        QString order;
        int heat;
        bool label;
    } cases[] = {{"A", 3, true}, {"A", 1, false}, {"B", 1, true}, {"B", 3, false}, {"C", 2, true}};
    for (const auto& c : cases) {
        round.heatOrder = c.order;
        EXPECT_EQ(labels({{"Fin_heat", c.heat}, {"Fin_place", 9}, {"Fin_heatplace", 2}}).size(), c.label ? 1 : 0)
            << c.order.toStdString() << c.heat;
    }
    round.heatOrder = "A";
    EXPECT_EQ(firstLines({{"Fin_heat", 3}, {"Fin_heatplace", 2}, {"Fin_jdheatplace", 1}}).value(0).left(11), "Place:  1st");
    round.fastestHeatRule = false;
    EXPECT_EQ(firstLines({{"Fin_heat", 1}, {"Fin_place", 3}}).value(0).left(11), "Place:  3rd");
}

TEST_F(AwardLabelRowsTest, PersonalBestsAndTheirSeeds)
{
    round.awardType = AwardType::PersonalBest;
    const struct {
        QVariantMap entry;
        bool useNT;
        bool label;
    } cases[] = {
        {{{"Fin_Time", 12.5}}, false, false},                            // equal to the seed
        {{{"Fin_Time", 12.49}}, false, true},                            // a hundredth better
        {{{"Fin_Time", 13.0}}, false, false},
        {{{"Fin_Time", 13.0}, {"Fin_course", "Y"}}, false, true},        // another course: no comparison
        {{{"Fin_Time", 13.0}, {"Fin_course", ""}, {"ConvSeed_course", ""}}, false, false}, // both the event's measure
        {{{"Scr_stat", true}}, false, false},
        {{{"Fin_stat", "D"}}, false, false},
        {{{"Fin_Time", QVariant()}}, false, false},
        {{{"ConvSeed_time", 0}}, false, false},
        {{{"ConvSeed_time", 0}}, true, true},                            // "NT"
        {{{"Fin_Time", 0.0}}, false, false},                             // passes here, but no mark: no label
    };
    for (const auto& c : cases) {
        round.useNT = c.useNT;
        EXPECT_EQ(labels(c.entry).size(), c.label ? 1 : 0) << c.entry.keys().join(',').toStdString();
    }
    round.useNT = false;
    const AwardLabelRow pb = labels({}).value(0);
    EXPECT_EQ(pb.lines[0], "Personal Best:  12.00");
    EXPECT_EQ(pb.key, "012 0001090000");

    // Field events improve upwards; any mark beats "NT".
    setEvent({{"Trk_Field", "F"}});
    EXPECT_EQ(labels({{"ConvSeed_time", 5.0}, {"Fin_Time", 5.1}}).size(), 1);
    EXPECT_EQ(labels({{"ConvSeed_time", 5.0}, {"Fin_Time", 4.9}}).size(), 0);
    EXPECT_EQ(labels({{"ConvSeed_time", 5.0}, {"Fin_Time", 5.0}}).size(), 0);
    round.useNT = true;
    EXPECT_EQ(labels({{"ConvSeed_time", 0}, {"Fin_Time", 4.9}}).size(), 1);
}

TEST_F(AwardLabelRowsTest, ByHeatAndExhibitions)
{
    round.awardType = AwardType::ByHeat;
    round.individualHigh = 3;
    round.relayHigh = 1;
    EXPECT_EQ(firstLines({{"Fin_heat", 2}, {"Fin_heatplace", 1}}), QStringList{"Heat:  2  Place:  1st    Time:  12.00"});
    EXPECT_EQ(firstLines({{"Fin_heat", 2}, {"Fin_heatplace", 1}, {"Fin_jdheatplace", 2}}).value(0).left(21),
              "Heat:  2  Place:  2nd");
    EXPECT_TRUE(labels({{"Fin_heatplace", 4}}).isEmpty());
    EXPECT_TRUE(labels({{"Fin_heatplace", 0}}).isEmpty());
    EXPECT_EQ(labels({{"Fin_heat", 2}, {"Fin_heatplace", 3}}).value(0).key, "012 0020001090003");
    setMeet({{"language_choice", "German"}});
    EXPECT_EQ(firstLines({{"Fin_heat", 2}, {"Fin_heatplace", 1}}).value(0).left(19), "Heat:  2  Place:  1");

    round.awardType = AwardType::Exhibition;
    round.roundLetter = "Q";
    EXPECT_EQ(firstLines({{"Qtr_exh", "X"}, {"Qtr_Time", 12.1}}), QStringList{"Exhibition:  12.10"});
    EXPECT_TRUE(labels({{"Qtr_exh", "X"}, {"Qtr_Time", 0.0}}).isEmpty());
    EXPECT_TRUE(labels({{"Qtr_exh", ""}, {"Qtr_Time", 12.1}}).isEmpty());
    round.roundLetter = "F";
    EXPECT_TRUE(labels({{"Fin_exh", "x"}}).isEmpty());
}

TEST_F(AwardLabelRowsTest, StandardsAreComparedByValue)
{
    addStandard("AQ", "11.50", 0, 10); // another age range
    addStandard("BQ", "12.00");
    addStandard("CQ", "12.35");
    const struct {
        double result;
        bool tenths;
        QString shown; // the end of line 1
    } cases[] = {{11.4, false, "11.40  BQ"}, {12.0, false, "12.00  BQ"}, {12.01, false, "12.01  CQ"},
                 {12.34, true, "12.4"},      {12.36, false, "12.36"}};
    for (const auto& c : cases) {
        setMeet({{"roundresults_uptotenths", c.tenths}});
        EXPECT_TRUE(firstLines({{"Fin_Time", c.result}}).value(0).endsWith(c.shown))
            << c.result << ' ' << firstLines({{"Fin_Time", c.result}}).value(0).toStdString();
    }
    setMeet({{"roundresults_uptotenths", false}});

    // Mark Standard Achievement: only a standard the seed did not reach.
    round.awardType = AwardType::MarkStandard;
    EXPECT_EQ(firstLines({{"ConvSeed_time", 12.3}, {"Fin_Time", 11.9}}), QStringList{"Time Std Improvement:  11.90  BQ"});
    EXPECT_TRUE(labels({{"ConvSeed_time", 12.0}, {"Fin_Time", 11.9}}).isEmpty()) << "the same standard";
    EXPECT_TRUE(labels({{"ConvSeed_time", 13.0}, {"Fin_Time", 12.9}}).isEmpty()) << "no standard at all";

    // Field standards: the mark at or over it.
    round.awardType = AwardType::Standard;
    setEvent({{"Trk_Field", "F"}});
    round.standards = {};
    addStandard("Q", "5.50");
    EXPECT_TRUE(firstLines({{"Fin_Time", 5.5}}).value(0).endsWith("  Q"));
    EXPECT_FALSE(firstLines({{"Fin_Time", 5.49}}).value(0).endsWith("  Q"));
}

TEST_F(AwardLabelRowsTest, SortKeys)
{
    athlete(1, "Ames", "Ann", 12);
    const QString team36 = QString("LAKESIDE TC").leftJustified(36);
    const QString name40 = QString("AMES").leftJustified(20) + QString("ANN").leftJustified(20);
    round.listRow = 7;
    const struct {
        int sortBy;
        QString key;
    } cases[] = {{AwardSort::EventNumber, "012 0001090001"},
                 {AwardSort::SessionOrder, "0070001090001"},
                 {AwardSort::TeamEvent, team36 + "012 0001090001"},
                 {AwardSort::TeamAthlete, team36 + name40 + "012 "},
                 {AwardSort::Athlete, name40 + "012 "}};
    for (const auto& c : cases) {
        round.sortBy = c.sortBy;
        EXPECT_EQ(labels({}).value(0).key, c.key) << c.sortBy;
    }
    // Divisions by entry add the row's division; a four-digit event stays within sort_field.
    setMeet({{"Meet_meettype", 4}});
    round.sortBy = AwardSort::EventNumber;
    EXPECT_EQ(labels({{"Div_no", 2}}).value(0).key, "012 0020001090001");
    setEvent({{"Event_no", 1200}, {"Event_ltr", "B"}});
    round.sortBy = AwardSort::TeamAthlete;
    EXPECT_EQ(labels({}).value(0).key, (team36 + name40 + "1200").left(80));
    // An athlete missing from the athlete table: no name, team "Unknown".
    const AwardLabelRow missing = labels({{"Ath_no", 99}}).value(0);
    EXPECT_EQ(missing.lines[2], " ");
    EXPECT_TRUE(missing.lines[3].startsWith("Unknown - "));
}

TEST_F(AwardLabelRowsTest, RelayLabelsOnePerName)
{
    round.relay = true;
    athlete(11, "Cole", "Cy", 14);
    athlete(12, "Dunn", "Dee", 15);
    athlete(13, "Eck", "Ed", 15);
    const auto leg = [](qint64 ath, int pos, const QString& roundLetter = "F") {
        return row({{"Relay_no", 3}, {"Ath_no", ath}, {"Pos_no", pos}, {"Event_round", roundLetter}});
    };
    // Two rows for the first position: the first one holds it.
    tables.legs = {leg(12, 2), leg(11, 1), leg(13, 1), leg(13, 3, "P"), leg(99, 3)};
    const QVariantMap relay{{"Relay_no", 3}, {"Team_no", team}, {"Team_ltr", "B"}, {"Rel_age", 15}, {"Rel_sex", "F"}};
    const QList<AwardLabelRow> rows = labels(relay);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.at(0).lines[2], "Dunn, Dee   15");
    EXPECT_EQ(rows.at(1).lines[2], "Cole, Cy   14");
    EXPECT_EQ(rows.at(2).lines[2], QString(38, '_'));
    EXPECT_EQ(rows.at(3).lines[2], QString(38, '_'));
    EXPECT_EQ(rows.at(0).lines[3], "Lakeside TC - B   18/04/2026");
    EXPECT_EQ(rows.at(0).lines[1], rows.at(3).lines[1]);

    round.sortBy = AwardSort::Athlete;
    const QList<AwardLabelRow> byName = labels(relay);
    EXPECT_TRUE(byName.at(0).key.startsWith("DUNN"));
    EXPECT_EQ(byName.at(2).key, QString(40, ' ') + "012 ");

    setMeet({{"suppress_Arelay", true}});
    EXPECT_EQ(labels(merged(relay, {{"Team_ltr", "A"}})).value(0).lines[3], "Lakeside TC   18/04/2026");
    round.relayNames = 0;
    EXPECT_TRUE(labels(relay).isEmpty());

    // Masters relays show no standard.
    round.relayNames = 4;
    addStandard("Q", "13.00");
    EXPECT_TRUE(labels(relay).value(0).lines[0].endsWith("  Q"));
    setMeet({{"Meet_class", 6}});
    EXPECT_FALSE(labels(relay).value(0).lines[0].endsWith("  Q"));
}

TEST_F(AwardLabelRowsTest, MixedMultiAgeTitlesFollowTheAgeGroup)
{
    setEvent({{"Multi_age", true}, {"Event_sex", "X"}, {"Low_age", 11}, {"High_Age", 18}});
    round.ageGroups.redim(1, 2, 0, 2);
    round.ageGroups.set(1, 0, "11");
    round.ageGroups.set(1, 1, "12");
    round.ageGroups.set(2, 0, "15");
    round.ageGroups.set(2, 1, "18");
    athlete(2, "Fox", "Fay", 12, "F");
    const AwardLabelRow girl = labels({{"Ath_no", 2}}).value(0);
    EXPECT_TRUE(girl.lines[1].startsWith("#12  Girls")) << girl.lines[1].toStdString();
    EXPECT_EQ(girl.key, "012 0110120001");
    round.relay = true;
    tables.legs.clear();
    const AwardLabelRow women =
        labels({{"Relay_no", 3}, {"Team_no", team}, {"Team_ltr", "A"}, {"Rel_age", 16}, {"Rel_sex", "F"}}).value(0);
    EXPECT_TRUE(women.lines[1].startsWith("#12  Women")) << women.lines[1].toStdString();
}

TEST(AwardStandards, ReachedInHundredths)
{
    EXPECT_TRUE(ReachesAwardStandard(12.0f, 12.0, true));
    EXPECT_TRUE(ReachesAwardStandard(11.99f, 12.0, true));
    EXPECT_FALSE(ReachesAwardStandard(12.01f, 12.0, true));
    EXPECT_TRUE(ReachesAwardStandard(5.5f, 5.5, false));
    EXPECT_FALSE(ReachesAwardStandard(5.49f, 5.5, false));
}

// The rules both label routes share: which heat of a final is its fastest, and which standard a
// mark reaches (compared as values, a time shown to tenths as shown).
TEST(AwardLabelRulesTest, FastestHeatAndStandardsByValue)
{
    common::MeetSettingsRecord s;
    s.score_fastestheatonly = true;
    EXPECT_TRUE(AwardsByFastestHeat(s, "F", false, "A"));
    EXPECT_FALSE(AwardsByFastestHeat(s, "P", false, "A")) << "a preliminary round";
    EXPECT_FALSE(AwardsByFastestHeat(s, "F", true, "A")) << "multi-age";
    EXPECT_FALSE(AwardsByFastestHeat(s, "F", false, "C")) << "random heats";
    s.Meet_meettype = 3;
    EXPECT_FALSE(AwardsByFastestHeat(s, "F", false, "A"));
    EXPECT_TRUE(IsFastestAwardHeat("A", 3, 3));
    EXPECT_FALSE(IsFastestAwardHeat("A", 1, 3));
    EXPECT_TRUE(IsFastestAwardHeat("B", 1, 3));

    common::GridArray standards(1, 2, 0, 7);
    const char* tags[][4] = {{"AA", "11.50", "0", "109"}, {"A", "12.00", "0", "109"}};
    for (int t : {1, 2})
        for (int c : {0, 1, 2, 3})
            standards.set(t, c, tags[t - 1][c]);
    struct Case {
        double mark;
        bool tenths;
        const char* reached;
    } cases[] = {{11.5, false, "AA"}, {11.51, false, "A"}, {12.0, false, "A"}, {12.01, false, " "},
                 {11.45, true, "AA"}, {11.51, true, "A"},  {9.99, false, "AA"}};
    for (const Case& c : cases)
        EXPECT_EQ(AwardStandardReached(standards, c.mark, 20, true, c.tenths, '.'), c.reached) << c.mark;
    // Distances: at or over the standard; a mark of 10.00 beats 9.90 although its text sorts lower.
    standards.set(1, 1, "9.90");
    EXPECT_EQ(AwardStandardReached(standards, 10.0, 20, false, false, '.'), "AA");
}

} // namespace
} // namespace velmora::test
