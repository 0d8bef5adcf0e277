/*
 * Checks how an entry's seed mark, heat and lane are read for a round, and how athletes' entries
 * and relay legs are judged. The first half works on rows built in memory: the round letter and
 * the number of rounds decide which group of fields is read, the seed fields for a first round and
 * the preceding round's result for a later one. The second half stores athletes, entries, relays
 * and legs in a meet database and asks whether an athlete is still entered, competes in a listed
 * round, or how many relay events count. Settings such as the declaration method change those
 * answers and are set before the call.
 */
#include "CommonMeetTest.h"

#include "common/AthleteLookups.h"
#include "common/EntryChecks.h"
#include "common/GridArray.h"
#include "common/SeedMarks.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using common::GetHeatLaneFields;
using common::GetSeedMark;
using common::RoundFieldPrefix;
using common::SeedMark;

// An Entry-like row: the seed group, the status group and every round's fields, all empty
// unless the test sets them.
db::Row entryRow(const QVariantMap& values)
{
    QStringList names{"ConvSeed_time", "ConvSeed_course", "ActualSeed_time", "Conv_ltr", "Seed_place",
                      "Scr_stat", "Alt_stat", "Dec_stat"};
    // Four rounds with seven fields each; the names are built in the same spelling the tests use
    // as map keys.
    for (const char* prefix : {"Pre_", "Qtr_", "Sem_", "Fin_"}) {
        for (const char* field : {"Time", "course", "hand", "stat", "exh", "heat", "lane"})
            names << QString::fromLatin1(prefix) + QString::fromLatin1(field);
    }
    QVariantList cells;
    for (const QString& name : names)
        cells << values.value(name);
    // A misspelt key would otherwise be dropped silently and its field left null, so a test could
    // pass without testing what it names.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        EXPECT_TRUE(names.contains(it.key())) << it.key().toStdString();
    return db::Row(names, cells);
}

// The tests of this fixture run under both decimal separators, so expected marks are written with
// a point and go through local() before comparison.
class SeedMarkTest : public SeparatorTest {};
VELMORA_WITH_BOTH_SEPARATORS(SeedMarkTest);

TEST_P(SeedMarkTest, MarkByRoundLetterAndRoundCount)
{
    struct Case {
        const char* letter;
        int rounds;
        QVariantMap fields;
        const char* mark;
        const char* course;
        const char* hand;
        const char* exhibition;
    };
    // The rounds hold different marks, so the expected text also tells which field group was read.
    // 10.23 as a float lies slightly below 10.23, so cutting it without a tolerance would give
    // 10.22.
    const QVariantMap seedAndResults{{"ConvSeed_time", 12.349f}, {"ConvSeed_course", "M"},
                                     {"Pre_Time", 10.231f},      {"Pre_course", "Y"},
                                     {"Pre_hand", true},         {"Qtr_Time", 59.999f},
                                     {"Qtr_course", "M"},        {"Sem_Time", 10.23f},
                                     {"Sem_course", "E"},        {"Pre_exh", "P"},
                                     {"Qtr_exh", "Q"},           {"Sem_exh", "S"},
                                     {"Fin_exh", "F"}};
    // The round before depends on the count: F reads the preliminaries with two rounds and the
    // semifinals with three or four, while S reads the preliminaries with three rounds and the
    // quarterfinals with four. A missing course stays empty for a first round but becomes a blank
    // for a later one.
    const Case cases[] = {
        // A one-round event reads the seed group and Fin_exh whatever the letter.
        {"F", 1, seedAndResults, "12.34", "M", "A", "F"},
        {"P", 1, seedAndResults, "12.34", "M", "A", "F"},
        {"X", 1, seedAndResults, "12.34", "M", "A", "F"},
        {"P", 4, seedAndResults, "12.34", "M", "A", "P"},
        {"F", 2, seedAndResults, "10.24", "Y", "H", "F"},
        {"S", 3, seedAndResults, "10.24", "Y", "H", "S"},
        {"Q", 4, seedAndResults, "10.24", "Y", "H", "Q"},
        {"S", 4, seedAndResults, "60.00", "M", "A", "S"},
        {"F", 3, seedAndResults, "10.23", "E", "A", "F"}, // an exact hundredth stays
        {"F", 4, seedAndResults, "10.23", "E", "A", "F"},
        {"F", 2, {{"Pre_Time", 12.349f}}, "12.35", " ", "A", ""},
        {"F", 2, {{"Pre_Time", 10.239f}}, "10.24", " ", "A", ""},
        {"F", 2, {}, "0.00", " ", "A", ""}, // no earlier result
        {"F", 2, {{"Pre_Time", 0.0f}}, "0.00", " ", "A", ""},
        {"P", 2, {}, "0.00", "", "A", ""},
        {"P", 2, {{"ConvSeed_time", 10.23f}}, "10.23", "", "A", ""},
        {"P", 2, {{"ConvSeed_time", 61.5f}}, "61.50", "", "A", ""},
        {"P", 2, {{"ConvSeed_time", 7.0f}}, "7.00", "", "A", ""},
    };
    for (const Case& c : cases) {
        SeedMark answer;
        ui::Messages messages;
        ASSERT_TRUE(GetSeedMark(entryRow(c.fields), QString::fromLatin1(c.letter), c.rounds, answer, services(),
                                messages));
        const std::string where = std::string(c.letter) + std::to_string(c.rounds) + " " + c.mark;
        EXPECT_EQ(answer.mark, local(QString::fromLatin1(c.mark))) << where;
        EXPECT_EQ(answer.course, QString::fromLatin1(c.course)) << where;
        EXPECT_EQ(answer.hand, QString::fromLatin1(c.hand)) << where;
        EXPECT_EQ(answer.exhibition, QString::fromLatin1(c.exhibition)) << where;
        EXPECT_TRUE(messages.isEmpty());
    }
}

// No field group is read for these pairings, such as a semifinal in a two-round event or a
// lower-case letter. The caller's values stay, except that the mark gets two decimals, the hand
// flag becomes A and the declaration a blank.
TEST_P(SeedMarkTest, PairingWithoutARoundOnlyNormalisesTheCallersMark)
{
    for (const auto& [letter, rounds] : {std::pair{"S", 2}, {"Q", 2}, {"Q", 3}, {"X", 4}, {"p", 3}}) {
        SeedMark answer;
        // The fields are filled beforehand so that a value overwritten by mistake would show. The
        // row's own Pre_Time of 20 and Dec_stat of D must not reach the answer.
        answer.mark = local(QStringLiteral("9.5"));
        answer.course = QStringLiteral("K");
        answer.exhibition = QStringLiteral("X");
        answer.scratched = true;
        answer.conversion = QStringLiteral("C");
        answer.hand = QStringLiteral("H");
        answer.declaration = QStringLiteral("D");
        ui::Messages messages;
        ASSERT_TRUE(GetSeedMark(entryRow({{"Pre_Time", 20.0f}, {"Dec_stat", "D"}}), QString::fromLatin1(letter),
                                rounds, answer, services(), messages));
        EXPECT_EQ(answer.mark, local(QStringLiteral("9.50"))) << letter << rounds;
        EXPECT_EQ(answer.course, "K");
        EXPECT_EQ(answer.exhibition, "X");
        EXPECT_TRUE(answer.scratched);
        EXPECT_EQ(answer.conversion, "C");
        EXPECT_EQ(answer.hand, "A");
        EXPECT_EQ(answer.declaration, " ");
    }
    // A mark that starts out empty is normalised as well and becomes a zero time.
    SeedMark empty;
    ui::Messages messages;
    ASSERT_TRUE(GetSeedMark(entryRow({}), QStringLiteral("S"), 2, empty, services(), messages));
    EXPECT_EQ(empty.mark, local(QStringLiteral("0.00")));
}

// The conversion flag is C when the converted seed differs from the entered one, 12.74 against
// 12.5, or when Conv_ltr is not blank. Scratch and alternate come from the entry's own status
// fields, and missing texts come back as one blank, not as empty text.
TEST_P(SeedMarkTest, FlagsOfTheFirstRound)
{
    struct Case {
        QVariantMap fields;
        bool showPlace;
        const char* conversion;
        const char* declaration;
        const char* seedPlace;
        bool scratched;
        bool alternate;
    };
    const Case cases[] = {
        {{{"ActualSeed_time", 12.5f}, {"ConvSeed_time", 12.74f}}, false, "C", " ", " ", false, false},
        {{{"ActualSeed_time", 12.5f}, {"ConvSeed_time", 12.5f}}, false, " ", " ", " ", false, false},
        {{{"ActualSeed_time", 12.5f}, {"ConvSeed_time", 12.5f}, {"Conv_ltr", "A"}}, false, "C", " ", " ", false, false},
        {{{"ActualSeed_time", 12.5f}, {"ConvSeed_time", 12.5f}, {"Conv_ltr", " "}}, false, " ", " ", " ", false, false},
        {{{"ConvSeed_time", 12.5f}}, false, "C", " ", " ", false, false}, // nothing entered, a converted mark
        {{{"Dec_stat", "D"}, {"Seed_place", 3}}, true, " ", "D", "3", false, false},
        {{{"Dec_stat", "S"}, {"Seed_place", 3}}, false, " ", "S", " ", false, false},
        {{{"Seed_place", 0}}, true, " ", " ", " ", false, false},
        {{{"Scr_stat", true}, {"Alt_stat", true}}, false, " ", " ", " ", true, true},
    };
    for (const Case& c : cases) {
        // The seed place appears only with this setting on, and a place of 0 is still shown as a
        // blank.
        settings().showfinishplace_withentry = c.showPlace;
        SeedMark answer;
        ui::Messages messages;
        ASSERT_TRUE(GetSeedMark(entryRow(c.fields), QStringLiteral("P"), 3, answer, services(), messages));
        EXPECT_EQ(answer.conversion, QString::fromLatin1(c.conversion));
        EXPECT_EQ(answer.declaration, QString::fromLatin1(c.declaration));
        EXPECT_EQ(answer.seedPlace, QString::fromLatin1(c.seedPlace));
        EXPECT_EQ(answer.scratched, c.scratched);
        EXPECT_EQ(answer.alternate, c.alternate);
        EXPECT_EQ(answer.hand, "A");
    }
}

// From the second round on, the entry's Scr_stat no longer counts: it is true in the three cases
// here, yet the answer follows the status alone. For F with three rounds that status is Sem_stat.
TEST_P(SeedMarkTest, LaterRoundScratchIsTheZOfTheRoundBefore)
{
    for (const auto& [status, scratched] : {std::pair{"Z", true}, {"Q", false}, {"", false}}) {
        SeedMark answer;
        // Set beforehand to show that a later round clears the alternate and conversion flags,
        // unlike a pairing without a round, which keeps the conversion.
        answer.alternate = true;
        answer.conversion = QStringLiteral("C");
        ui::Messages messages;
        ASSERT_TRUE(GetSeedMark(entryRow({{"Sem_stat", status}, {"Scr_stat", true}}), QStringLiteral("F"), 3,
                                answer, services(), messages));
        EXPECT_EQ(answer.scratched, scratched) << status;
        EXPECT_FALSE(answer.alternate);
        EXPECT_EQ(answer.conversion, " ");
    }
}

TEST_P(SeedMarkTest, UnreadableRowIsReportedOnce)
{
    SeedMark answer;
    ui::Messages messages;
    // The row has a relay number but lacks the seed columns altogether, which differs from null
    // seed fields: those give a mark of 0.00 without a message.
    const db::Row relayWithoutSeedGroup(QStringList{"Relay_no"}, QVariantList{1});
    EXPECT_FALSE(GetSeedMark(relayWithoutSeedGroup, QStringLiteral("P"), 2, answer, services(), messages));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Problem getting seed times ")});
}

// With one round the final's fields are read whatever the letter. Otherwise a letter that names no
// round gives heat and lane 0, and the call still returns true, so a caller recognises missing
// seeding by the zeros.
TEST_F(CommonTest, HeatLaneFieldsAndPrefix)
{
    // Eight different numbers, so a heat taken for a lane or read from the wrong round would show.
    const db::Row row = entryRow({{"Pre_heat", 1}, {"Pre_lane", 2}, {"Qtr_heat", 3}, {"Qtr_lane", 4},
                                  {"Sem_heat", 5}, {"Sem_lane", 6}, {"Fin_heat", 7}, {"Fin_lane", 8}});
    struct Case {
        const char* letter;
        int rounds;
        qint32 heat;
        qint32 lane;
    };
    const Case cases[] = {{"P", 4, 1, 2}, {"Q", 4, 3, 4}, {"S", 3, 5, 6}, {"F", 2, 7, 8},
                          {"P", 1, 7, 8}, {"X", 1, 7, 8}, {"X", 3, 0, 0}, {"p", 3, 0, 0}};
    for (const Case& c : cases) {
        // Neither -1 may survive: the call writes both values even when it finds no round.
        qint32 heat = -1;
        qint32 lane = -1;
        EXPECT_TRUE(GetHeatLaneFields(row, heat, lane, c.rounds, QString::fromLatin1(c.letter)));
        EXPECT_EQ(heat, c.heat) << c.letter << c.rounds;
        EXPECT_EQ(lane, c.lane) << c.letter << c.rounds;
    }
    qint32 heat = -1;
    qint32 lane = -1;
    // Null fields also read as 0, the same answer as for an unknown letter.
    GetHeatLaneFields(entryRow({}), heat, lane, 2, QStringLiteral("P"));
    EXPECT_EQ(heat, 0);
    EXPECT_EQ(lane, 0);

    // The prefix falls back to the final for an unknown, empty or lower-case letter, whereas
    // GetHeatLaneFields answers zeros for a lower-case p with three rounds.
    const std::pair<const char*, const char*> prefixes[] = {
        {"P", "pre_"}, {"Q", "qtr_"}, {"S", "sem_"}, {"F", "fin_"}, {"p", "fin_"}, {"", "fin_"}};
    for (const auto& [letter, prefix] : prefixes)
        EXPECT_EQ(RoundFieldPrefix(QString::fromLatin1(letter)), QString::fromLatin1(prefix)) << letter;
}

// --- entry checks and look-ups over a meet database ---

class EntryChecksTest : public CommonMeetTest {
protected:
    // Returns the new row's key, which the tests use as the Ath_no of entries and legs. The
    // competitor number stays null unless it is passed.
    qint64 addAthlete(const QVariant& compNo = QVariant())
    {
        return addRow("Athlete", {{"Last_name", "Runner"}, {"First_name", "Ann"}, {"Comp_no", compNo}});
    }
    void addEntry(qint64 athNo, qint64 eventPtr, const QVariantMap& more = {})
    {
        QVariantMap values{{"Ath_no", athNo}, {"Event_ptr", eventPtr}};
        // Merging into the map lets a test add fields, and a value passed for a key that is
        // already there replaces the default.
        values.insert(more);
        addRow("Entry", values);
    }
    // The returned key serves as the Relay_no of the legs, since scratch, declaration, heat and
    // lane are stored with the relay and not with the leg.
    qint64 addRelay(qint64 eventPtr, const QVariantMap& more = {})
    {
        QVariantMap values{{"Event_ptr", eventPtr}, {"Team_no", 1}, {"Team_ltr", "A"}};
        values.insert(more);
        return addRow("Relay", values);
    }
    void addLeg(qint64 athNo, qint64 eventPtr, qint64 relayNo, const char* round = "P")
    {
        addRow("RelayNames",
               {{"Ath_no", athNo}, {"Event_ptr", eventPtr}, {"Relay_no", relayNo}, {"Event_round", round}});
    }
    // Lays the rounds out as CompetesInListedRound reads them: event pointer in column 0, round
    // letter in column 1, number of rounds in column 9. Columns 2 to 8 stay unset, and an empty
    // list gives a grid without rows.
    common::GridArray roundList(const QList<std::tuple<qint64, const char*, int>>& rounds)
    {
        common::GridArray list(1, int(rounds.size()), 0, 9);
        int row = 1;
        for (const auto& [eventPtr, letter, count] : rounds) {
            list.set(row, 0, QString::number(eventPtr));
            list.set(row, 1, QString::fromLatin1(letter));
            list.set(row, 9, count);
            ++row;
        }
        return list;
    }
};

// Without the declaration method only Scr_stat takes an entry out, so a Dec_stat of S has no
// effect. With it the entry must be declared with D and must not be scratched; a missing
// declaration is not enough.
TEST_F(EntryChecksTest, LiveEntryByDeclarationMethod)
{
    struct Case {
        bool declaration;
        QVariantMap entry;
        bool live;
    };
    const Case cases[] = {
        {false, {}, true},
        {false, {{"Scr_stat", true}}, false},
        {false, {{"Dec_stat", "S"}}, true},
        {true, {{"Dec_stat", "D"}}, true},
        {true, {{"Dec_stat", "D"}, {"Scr_stat", true}}, false},
        {true, {{"Dec_stat", " "}}, false},
        {true, {{"Dec_stat", "S"}}, false},
        {true, {{"Dec_stat", "A"}}, false},
        {true, {}, false},
    };
    for (const Case& c : cases) {
        // A new athlete for each case, because the entries of earlier cases stay in the database.
        const qint64 ath = addAthlete();
        addEntry(ath, 5, c.entry);
        settings().use_declarationmethod = c.declaration;
        EXPECT_EQ(common::HasLiveEntry(qint32(ath), meet(), settings()), c.live);
        // The preliminaries of a two-round event are its first round, which needs no heat or lane,
        // so both checks must agree here.
        EXPECT_EQ(common::CompetesInListedRound(qint32(ath), meet(), roundList({{5, "P", 2}}), settings()), c.live);
    }
}

// Relays follow the same rule without the declaration method. With it, D alone decides, so a relay
// that is both declared and scratched is live where an individual entry would not be.
TEST_F(EntryChecksTest, LiveRelayLegByDeclarationMethod)
{
    struct Case {
        bool declaration;
        QVariantMap relay;
        bool live;
    };
    const Case cases[] = {
        {false, {}, true},
        {false, {{"Scr_stat", true}}, false},
        {true, {{"Dec_stat", "D"}, {"Scr_stat", true}}, true}, // a declared relay counts though scratched
        {true, {{"Dec_stat", "A"}}, false},
    };
    for (const Case& c : cases) {
        const qint64 ath = addAthlete();
        const qint64 relay = addRelay(9, c.relay);
        // The athlete is named for two rounds of the same relay, as happens when the team swims or
        // runs again.
        addLeg(ath, 9, relay, "P");
        addLeg(ath, 9, relay, "F");
        settings().use_declarationmethod = c.declaration;
        EXPECT_EQ(common::HasLiveEntry(qint32(ath), meet(), settings()), c.live);
        EXPECT_EQ(common::CompetesInListedRound(qint32(ath), meet(), roundList({{9, "P", 2}}), settings()), c.live);
    }
}

TEST_F(EntryChecksTest, NothingEnteredCompetesNowhere)
{
    const qint64 ath = addAthlete();
    // The listed event does have a live entry, so both checks must look at the athlete and not
    // just at the event.
    addEntry(addAthlete(), 5); // someone else's entry
    EXPECT_FALSE(common::HasLiveEntry(qint32(ath), meet(), settings()));
    EXPECT_FALSE(common::CompetesInListedRound(qint32(ath), meet(), roundList({{5, "P", 2}}), settings()));
}

// A first round takes a live entry as enough, while a later round also needs a heat and a lane in
// that round's fields. The list is searched to its end, so a round that does not fit must not stop
// a later one from matching.
TEST_F(EntryChecksTest, ListedRounds)
{
    const qint64 seeded = addAthlete();
    addEntry(seeded, 5, {{"Fin_heat", 1}, {"Fin_lane", 4}});
    const qint64 notAdvanced = addAthlete();
    addEntry(notAdvanced, 5, {{"Pre_heat", 2}, {"Pre_lane", 3}});
    // This entry has a heat in the final but no lane, and half a seeding does not count.
    const qint64 onlyLane = addAthlete();
    addEntry(onlyLane, 5, {{"Fin_heat", 1}});
    const qint64 relayRunner = addAthlete();
    // The leg is stored for round P, yet the athlete competes in the semifinal, because heat and
    // lane come from the relay row.
    addLeg(relayRunner, 9, addRelay(9, {{"Sem_heat", 1}, {"Sem_lane", 5}}));

    struct Case {
        qint64 ath;
        QList<std::tuple<qint64, const char*, int>> rounds;
        bool competes;
    };
    // The seventh case passes an empty list, so no round can match. In the eighth, event 6 is not
    // the athlete's and the semifinal of event 5 has no heat, which leaves the final to decide.
    const Case cases[] = {
        {seeded, {{5, "F", 2}}, true},
        {notAdvanced, {{5, "F", 2}}, false},
        {notAdvanced, {{5, "P", 2}}, true},
        {notAdvanced, {{5, "F", 1}}, true}, // the final of a one-round event is its first round
        {onlyLane, {{5, "F", 2}}, false},
        {notAdvanced, {{6, "P", 2}}, false}, // live entry in an event not listed
        {notAdvanced, {}, false},
        {seeded, {{6, "P", 2}, {5, "S", 3}, {5, "F", 3}}, true},
        {relayRunner, {{9, "S", 3}}, true},
        {relayRunner, {{9, "F", 3}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(common::CompetesInListedRound(qint32(c.ath), meet(), roundList(c.rounds), settings()), c.competes)
            << c.ath << " " << c.rounds.size();
}

// An empty table and a table with null numbers both give 0. The highest number is stored between
// two lower ones, so neither the first nor the last row would give 12.
TEST_F(EntryChecksTest, HighestCompetitorNumber)
{
    EXPECT_EQ(common::GetMaxCompNo(meet()), 0);
    addAthlete();
    EXPECT_EQ(common::GetMaxCompNo(meet()), 0);
    for (int number : {7, 12, 3})
        addAthlete(number);
    EXPECT_EQ(common::GetMaxCompNo(meet()), 12);
}

// Legs are grouped by event: two legs in event 11 and one in event 12 count as 2. A scratched
// relay does not count, but it does not cancel an open relay of the same event either.
TEST_F(EntryChecksTest, ActiveRelayEventsCountEachEventOnce)
{
    const qint64 open11 = addRelay(11);
    const qint64 scratched11 = addRelay(11, {{"Scr_stat", true}});
    const qint64 open12 = addRelay(12);
    struct Case {
        QList<std::pair<qint64, qint64>> legs; // event, relay
        int count;
    };
    // Only three relays are stored, so 999 finds none, and the leg counts as if its relay were
    // open. A leg with event pointer 0 belongs to no event and is skipped even though its relay
    // exists.
    const Case cases[] = {
        {{}, 0},
        {{{11, open11}, {11, open11}, {12, open12}}, 2},
        {{{11, scratched11}}, 0},
        {{{11, scratched11}, {11, open11}}, 1},
        {{{11, 999}}, 1}, // the team is gone: the leg still counts
        {{{0, open11}}, 0},
    };
    for (const Case& c : cases) {
        const qint64 ath = addAthlete();
        for (const auto& [eventPtr, relayNo] : c.legs)
            addLeg(ath, eventPtr, relayNo);
        // The function takes the legs already loaded, so the filter by athlete has to happen here;
        // the database is still passed for looking up the relays.
        const std::vector<db::Row> legs =
            meet().select(QStringLiteral("SELECT * FROM RelayNames WHERE Ath_no = ?"), {ath});
        EXPECT_EQ(common::CountActiveRelayEvents(legs, meet()), c.count) << c.legs.size();
    }
}

} // namespace
} // namespace velmora::test
