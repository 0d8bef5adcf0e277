/*
 * Puts CheckSeedTransfer through its refusals, questions and acceptances for moving or copying
 * entries between two events (kind T) and for combining their results (kind C). Events are added
 * to a meet, the check gets the event numbers as typed text, and the outcome is read from two
 * places: the answers structure and the messages left on the prompt. Calls within a test share the
 * session and the prompt, so the prompt is cleared between cases.
 */
#include "seeding/SeedTransfer.h"

#include "SeedMenuFixture.h"

using namespace velmora;
using namespace velmora::seeding;

namespace {

class SeedTransferTest : public test::SeedMenuFixture {
protected:
    // Clears the prompt first, so the texts found after the call come from that call alone. Copy
    // type 0 takes the entries out of the source event, while 1 leaves them there, which decides
    // which refusals can apply.
    SeedTransferAnswers ok(const QString& kind, const QString& source, const QString& target, int copyType = 0)
    {
        prompt().clear();
        SeedTransferAnswers answers;
        answers.copyType = copyType;
        CheckSeedTransfer(session, kind, source, target, answers);
        return answers;
    }
};

TEST_F(SeedTransferTest, RefusalsComeInTheirOrder)
{
    const qint64 seven = addEvent(7, 1, "U");
    // Number 12 exists twice, plain and with the letter A, so the letter has to take part in the
    // look-up. The lowest and highest numbers added here, 7 and 120, give the range named in the
    // messages.
    addEvent(12, 1, "U");
    addEvent(12, 1, "1", 0, {{"Event_ltr", "A"}});
    addEvent(20, 1, "F");
    addEvent(21, 1, "U", 0, {{"Event_gender", "W"}});
    addEvent(22, 1, "U", 0, {{"Ind_rel", "R"}});
    addEvent(23, 1, "U", 0, {{"Event_gender", "X"}});
    addEvent(24, 1, "U", 0, {{"Event_gender", "X"}});
    addEvent(120, 1, "U");
    const QString badLine = QStringLiteral("\r3 digits and one alpha character permitted.");
    const struct {
        const char* source;
        const char* target;
        int copyType;
        QString message;
    } cases[] = {
        {" ", "12", 0, "Please enter an event number for both the source and the target."},
        {" 12 ", "12", 0, "Both the source and the target cannot be the same event number."},
        {"12a", "12", 0, "Invalid event number for source !" + badLine},
        {"A", "12", 0, "Invalid event number for source !" + badLine},
        {"1234", "12", 0, "Source event number range is 7 to 120 !"},
        {"50", "12", 0, "Source event number not found in database !"},
        {"20", "12", 0, "You cannot delete entries from a source event that has a round completed !"},
        {"12", "1 2", 0, "Invalid event number for target !" + badLine},
        {"12", "3", 0, "Target event number range is 7 to 120 !"},
        {"07", "7", 0, "Both the source and the target cannot be the same event number."},
        {"12", "20", 1, "Cannot copy entries to a target event that has a round completed !"},
        {"12", "21", 1, "Cannot copy entries because the event genders are different for the two events !"},
        {"24", "12", 1, "Cannot copy entries because the event genders are different for the two events !"},
        {"12", "22", 1, "Cannot copy individual entries into a relay event !"},
        {"22", "12", 1, "Cannot copy relays into an individual event !"},
    };
    for (const auto& c : cases) {
        const SeedTransferAnswers answers = ok("T", c.source, c.target, c.copyType);
        EXPECT_FALSE(answers.accept) << c.source << " " << c.target;
        // Joining the texts catches a surplus message too, so a case passes only if the check
        // stops at its first refusal.
        EXPECT_EQ(prompt().texts().join("|").toStdString(), c.message.toStdString()) << c.source << " " << c.target;
    }
    // A completed source may be copied from when it keeps its entries; 12A is not 12.
    SeedTransferAnswers answers = ok("T", "20", "12A", 1);
    EXPECT_TRUE(answers.accept);
    EXPECT_TRUE(prompt().texts().isEmpty());
    // A target of gender X takes any source.
    answers = ok("T", "07", "23");
    EXPECT_TRUE(answers.accept);
    // "07" is read as the number 7, so the pointer has to be that of event 7.
    EXPECT_EQ(answers.sourceEvtPtr, seven);
    EXPECT_TRUE(answers.inclSeeds);
}

TEST_F(SeedTransferTest, MismatchAsksAndDropsTheSeeds)
{
    addEvent(1, 1, "U");
    // A distance of 100.4 still matches event 1 and raises no question, whereas 200 does not
    // match.
    addEvent(2, 1, "U", 0, {{"Event_dist", 100.4}});
    addEvent(3, 1, "U", 0, {{"Event_dist", 200}});
    EXPECT_TRUE(ok("T", "1", "2").inclSeeds);
    EXPECT_TRUE(prompt().texts().isEmpty());
    prompt().queueAnswer(ui::Answer::No);
    EXPECT_FALSE(ok("T", "1", "3").accept);
    EXPECT_EQ(prompt().texts(), QStringList{"The events do not match !\rEntries will be copied, but seed marks will "
                                            "NOT be copied.\rProceed anyway ?"});
    prompt().clear();
    // The check is called directly because ok() would clear the prompt between the queueing of Yes
    // and the question.
    SeedTransferAnswers answers;
    prompt().queueAnswer(ui::Answer::Yes);
    CheckSeedTransfer(session, "T", "1", "3", answers);
    EXPECT_TRUE(answers.accept);
    EXPECT_FALSE(answers.inclSeeds);
}

TEST_F(SeedTransferTest, LockOfAnotherUserRefusesOnlyInMultiUserMode)
{
    const qint64 event = addEvent(12, 1, "U", 0, {{"Event_ltr", "A"}});
    addEvent(13, 1, "U");
    // The message later names Run1, so the leading 2 of the stored holder is not part of the name.
    // User row 1 counts as the holder of this lock.
    meet().execute("UPDATE Event SET Is_locked = ?, Locked_by = '2Run1' WHERE Event_ptr = ?", {true, event});
    EXPECT_TRUE(ok("T", "12A", "13").accept);
    session.setMultiUserMode(true);
    EXPECT_FALSE(ok("T", "12A", "13").accept);
    EXPECT_EQ(prompt().texts(), QStringList{"Event 12A is temporarily locked by Run1.\rThis event cannot have entries "
                                            "deleted from it at this time."});
    // With copy type 1 the source keeps its entries, so a lock on it does not matter. A lock on
    // the target still does.
    EXPECT_TRUE(ok("T", "12A", "13", 1).accept);
    EXPECT_FALSE(ok("T", "13", "12A", 1).accept);
    EXPECT_EQ(prompt().texts(), QStringList{"Event 12A is temporarily locked by Run1.\rThis event cannot have entries "
                                            "copied to it at this time."});
    session.setLoggedInUserRow(1);
    EXPECT_TRUE(ok("T", "13", "12A", 1).accept);
}

// Statuses S and A both pass as Round 1 Done, and U does not. Events 4, 5 and 6 differ from event
// 2 in one respect besides their number (two rounds, multi-event, distance 200), so a refusal can
// be tied to one cause.
TEST_F(SeedTransferTest, CombineKind)
{
    addEvent(1, 1, "S");
    addEvent(2, 1, "A");
    addEvent(3, 1, "U");
    addEvent(4, 2, "A");
    addEvent(5, 1, "A", 0, {{"Trk_Field", "M"}});
    addEvent(6, 1, "A", 0, {{"Event_dist", 200}});
    const struct {
        const char* source;
        const char* target;
        QString message;
    } cases[] = {
        {"3", "2", "You cannot combine results from a source event unless the event status is Round 1 Done !"},
        {"1", "3", "To combine results, the events to be combined must have an event status of Round 1 Done !"},
        {"5", "2", "Multi-Events cannot be combined !"},
        {"1", "5", "Multi-Events cannot be combined !"},
        {"1", "4", "Cannot combine results because the two events do not have the same number of rounds !"},
        {"1", "6", "Cannot combine results because the event distance and event type differs for the two events !"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(ok("C", c.source, c.target).accept) << c.source;
        EXPECT_EQ(prompt().texts(), QStringList{c.message}) << c.source;
    }
    EXPECT_TRUE(ok("C", "1", "2").accept);
}

} // namespace
