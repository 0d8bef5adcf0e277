/*
 * Checks which numbered fields of an event take the advancement formula of a round, how many heats
 * and lanes the next round has, and what happens when the event row is missing. The main test adds
 * an event for each case, calls the functions on it and reads the row back.
 */
#include "RunTest.h"

#include "run/AdvancementFormula.h"
#include "run/RunRound.h"

using namespace velmora::run;

namespace velmora::test {
namespace {

class AdvancementFormulaTest : public RunTest {};

TEST_F(AdvancementFormulaTest, TheRoundChoosesTheFieldsAndTheNextRound)
{
    struct Case {
        const char* letter;
        int rounds;
        int digit;
        int nextHeats, nextLanes;
    };
    // Heats: 4 quarter-finals, 2 semi-finals, 1 final of 9 lanes; the open round has 8 lanes.
    const Case cases[] = {
        {"P", 4, 1, 4, 8}, {"P", 3, 1, 2, 8}, {"P", 2, 1, 1, 9}, {"Q", 4, 2, 2, 8},
        {"S", 3, 2, 1, 9}, {"S", 4, 3, 1, 9}, {"F", 4, 0, 1, 9},
    };
    // The digit is the round's place in the event: S is 2 of 3 rounds but 3 of 4, and a final has
    // 0. Only a next round that is the final takes the 9 lanes; the others take the 8 of the open
    // round.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.letter) + std::to_string(c.rounds));
        const qint32 ptr = addEvent({{"Event_rounds", c.rounds}, {"Heats_inqtr", 4}, {"Heats_insemi", 2},
                                     {"Heats_infinal", 1}, {"Num_finlanes", 9}});
        OpenRound round;
        round.eventPtr = ptr;
        round.roundLetter = QString::fromLatin1(c.letter);
        round.rounds = c.rounds;
        round.lanes = 8;
        EXPECT_EQ(AdvancementFieldDigit(round.roundLetter, round.rounds), c.digit);
        NextRoundFacts facts;
        ASSERT_TRUE(LoadNextRoundFacts(meet(), round, facts));
        EXPECT_EQ(facts.heats, c.nextHeats);
        EXPECT_EQ(facts.lanes, c.nextLanes);

        ASSERT_TRUE(StoreAdvancementFormula(meet(), round, 3, 2, 5));
        const db::Row row = *meet().selectFirst(
            "SELECT Top_no1, Next_Best1, Heatsin_Rnd1, Top_no2, Next_Best2, Heatsin_Rnd2, Top_no3, Next_Best3, "
            "Heatsin_Rnd3 FROM Event WHERE Event_ptr = ?",
            {ptr});
        for (int d = 1; d <= 3; ++d) {
            const QString n = QString::number(d);
            // For the final the digit is 0, so no field matches: the store succeeds and all nine
            // fields stay 0.
            const bool written = d == c.digit;
            EXPECT_EQ(row.toInt("Top_no" + n), written ? 3 : 0) << d;
            EXPECT_EQ(row.toInt("Next_Best" + n), written ? 2 : 0) << d;
            EXPECT_EQ(row.toInt("Heatsin_Rnd" + n), written ? 5 : 0) << d;
        }
    }
}

TEST_F(AdvancementFormulaTest, AnEventRowGoneIsReportedAndNothingChanges)
{
    const qint32 kept = addEvent({{"Event_rounds", 2}, {"Top_no1", 4}, {"Next_Best1", 0}});
    OpenRound round;
    round.eventPtr = kept + 1000;
    round.roundLetter = QStringLiteral("P");
    round.rounds = 2;
    // Starting values that no event here has show that a failed load leaves the heats untouched.
    NextRoundFacts facts{7, 7};
    EXPECT_FALSE(LoadNextRoundFacts(meet(), round, facts));
    EXPECT_EQ(facts.heats, 7);
    EXPECT_FALSE(StoreAdvancementFormula(meet(), round, 2, 4, 3));
    // A final has no field to write, but a missing event row must still be reported.
    round.roundLetter = QStringLiteral("F");
    EXPECT_FALSE(StoreAdvancementFormula(meet(), round, 2, 4, 3));
    const db::Row row = *meet().selectFirst("SELECT Top_no1, Next_Best1 FROM Event WHERE Event_ptr = ?", {kept});
    EXPECT_EQ(row.toInt("Top_no1"), 4);
    EXPECT_EQ(row.toInt("Next_Best1"), 0);
}

} // namespace
} // namespace velmora::test
