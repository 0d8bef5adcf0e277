// The Merge Results chooser's rows: which round of an event each kind of merge offers, the
// partial-results test, the rows of all sessions and of one session, the placeholder.
#include "interchange/MergeEventList.h"
#include "interchange/MergeResultsExport.h"

#include "ImportFixture.h"

using namespace velmora;
using namespace velmora::interchange;

namespace velmora::test {
namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

TEST(MergeRoundRulesTest, CompletedAndSeededRoundsByStatusAndRounds)
{
    // A letter status counts completed rounds, a digit status seeded ones, and the position is
    // looked up in the event's own sequence: P F for two rounds, P S F for three, P Q S F for
    // four. So B is S, the second of three, but Q, the second of four. A position past the last
    // round, a round count of 0 or 5, a lowercase letter and a two-letter status must all give an
    // empty round.
    const struct {
        int rounds;
        const char* status;
        const char* completed;
        const char* seeded;
    } cases[] = {
        {1, "A", "F", ""}, {1, "S", "F", ""}, {1, "1", "", "F"}, {1, "U", "", ""},  {1, "", "", ""},
        {2, "A", "P", ""}, {2, "B", "F", ""}, {2, "S", "F", ""}, {2, "1", "", "P"}, {2, "2", "", "F"},
        {3, "A", "P", ""}, {3, "B", "S", ""}, {3, "C", "F", ""}, {3, "2", "", "S"}, {3, "3", "", "F"},
        {4, "A", "P", ""}, {4, "B", "Q", ""}, {4, "C", "S", ""}, {4, "D", "F", ""}, {4, "S", "F", ""},
        {4, "1", "", "P"}, {4, "2", "", "Q"}, {4, "3", "", "S"}, {4, "4", "", "F"}, {4, "E", "", ""},
        {0, "A", "", ""},  {5, "S", "", ""},  {2, "a", "", ""},  {2, "AB", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetCompletedRound(c.rounds, s(c.status)), s(c.completed)) << c.rounds << c.status;
        EXPECT_EQ(GetSeededRound(c.rounds, s(c.status)), s(c.seeded)) << c.rounds << c.status;
    }
}

// A women's 100 m final done, a men's two-round 200 m at its seeded final with one time, a mixed
// relay at its seeded final without times, a heptathlon scored with its sub-events, an unseeded
// event; a session of the 200 m final, the heptathlon's shot put and the relay.
class MergeEventListTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        hundred = addEvent({{"Event_no", 1}, {"Event_ltr", "A"}, {"Event_sex", "W"}, {"Event_gender", "F"},
                            {"Event_stat", "A"}});
        twoHundred = addEvent({{"Event_no", 2}, {"Event_dist", 200.0}, {"Event_rounds", 2}, {"Event_stat", "2"}});
        relay = addEvent({{"Event_no", 3}, {"Ind_rel", "R"}, {"Event_sex", "X"}, {"Event_gender", "X"},
                          {"Event_dist", 400.0}, {"Relay_size", 4}, {"Event_stat", "1"}});
        heptathlon = addEvent({{"Event_no", 4}, {"Trk_Field", "M"}, {"Event_sex", "W"}, {"Event_gender", "F"},
                               {"Event_stroke", "2"}, {"Event_dist", 7.0}, {"Event_stat", "S"}});
        addEvent({{"Event_no", 5}, {"Event_stat", "U"}});
        // The shot put has status A of its own while the heptathlon has S, so a row shows which of
        // the two it was built from.
        shot = addMeetRow(meet(), s("Eventmulti"), {{"Event_ptr", heptathlon}, {"MultiEvent_no", 3},
                                                    {"Trk_Field", "F"}, {"Event_stroke", "S"}, {"Event_stat", "A"},
                                                    {"Res_Meas", "M"}});
        addMeetRow(meet(), s("Entry"), {{"Event_ptr", twoHundred}, {"Ath_no", 1}, {"Fin_Time", 0.0}});
        addMeetRow(meet(), s("Entry"), {{"Event_ptr", twoHundred}, {"Ath_no", 2}, {"Fin_Time", 23.4}});
        // The relay event gets a timed Entry row and an untimed Relay row; a check that read Entry
        // for relays would find the 50.0 and report a result.
        addMeetRow(meet(), s("Entry"), {{"Event_ptr", relay}, {"Ath_no", 3}, {"Fin_Time", 50.0}});
        addMeetRow(meet(), s("Relay"), {{"Event_ptr", relay}, {"Team_no", 1}, {"Team_ltr", "A"}});
        morning = addMeetRow(meet(), s("Session"), {{"Sess_no", 1}, {"Sess_name", "Morning"}});
        int order = 0;
        // Two items carry a round other than their event's current one: the 200 m at P, while its
        // status 2 gives F, and the 100 m at P, though its single round is F. Neither may appear
        // in a session's rows.
        for (const auto& [event, round, mult] : {std::tuple{twoHundred, "P", qint64(0)},
                                                 std::tuple{twoHundred, "F", qint64(0)},
                                                 std::tuple{heptathlon, "F", shot}, std::tuple{relay, "F", qint64(0)},
                                                 std::tuple{hundred, "P", qint64(0)}})
            addMeetRow(meet(), s("Sessitem"), {{"Sess_ptr", morning}, {"Sess_order", ++order}, {"Event_ptr", event},
                                               {"Sess_rnd", round}, {"Multi_ptr", mult}});
    }

    // Flattens the loaded grid to one string a row, columns 1 to 11 joined by bars, so a test can
    // compare a whole row or just its start and end. Session key 0 asks for the whole meet. Column
    // 0 is the choice mark and must load switched off.
    QStringList rows(qint64 sessionKey, MergeGender gender, MergeRounds rounds)
    {
        common::GridArray list;
        LoadMergeEventList(meet(), session.services(), sessionKey, gender, rounds, list);
        QStringList out;
        for (int r = 1; r <= list.lastRow(); ++r) {
            QStringList cells;
            for (int c = 1; c <= 11; ++c)
                cells << list.text(r, c);
            EXPECT_FALSE(list.boolean(r, 0));
            out << cells.join(u'|');
        }
        return out;
    }

    QString ptr(qint64 p) const { return QString::number(p); }

    qint64 hundred = 0, twoHundred = 0, relay = 0, heptathlon = 0, shot = 0, morning = 0;
};

TEST_F(MergeEventListTest, EveryEventOfTheGenderAtTheRoundOffered)
{
    const QString done = s("1A|F|Done|Women 100 Meter Dash|") + ptr(hundred) + s("|1|I|A|D|0|0");
    // The heptathlon's description is copied from the list under test, so the equality below
    // really checks just number, round and state; the contains check covers the columns after the
    // description. value(1) gives an empty string if the row is absent, so the test fails without
    // an index error.
    const QString scored = s("4|F|Scored|") + rows(0, MergeGender::Female, MergeRounds::Completed).value(1).section(u'|', 3);
    EXPECT_EQ(rows(0, MergeGender::Female, MergeRounds::Completed), QStringList({done, scored}));
    EXPECT_TRUE(scored.contains(s("|") + ptr(heptathlon) + s("|1|I|S|D|0|0"))) << scored.toStdString();
    const QStringList seeded = rows(0, MergeGender::Both, MergeRounds::Seeded);
    ASSERT_EQ(seeded.size(), 2);
    EXPECT_TRUE(seeded[0].startsWith(s("2|F|Seeded|Men 200 Meter Dash|") + ptr(twoHundred) + s("|2|I|2|S|0|0")))
        << seeded[0].toStdString();
    EXPECT_TRUE(seeded[1].startsWith(s("3|F|Seeded|"))) << "mixed events under both only";
    EXPECT_EQ(rows(0, MergeGender::Male, MergeRounds::Seeded).size(), 1);
    const QStringList partial = rows(0, MergeGender::Both, MergeRounds::PartiallyCompleted);
    ASSERT_EQ(partial.size(), 1) << "a relay event is tested on its relays, which have no time";
    EXPECT_TRUE(partial[0].startsWith(s("2|F|Part Done|"))) << partial[0].toStdString();

    // The shot put keeps its A in Eventmulti, which must not bring the heptathlon into a
    // whole-meet list. An empty selection gives one placeholder row with event key 0, not an empty
    // grid.
    meet().execute(s("UPDATE Event SET Event_stat = 'U'"));
    EXPECT_EQ(rows(0, MergeGender::Both, MergeRounds::Completed),
              QStringList{s(" | | |No events match filter criteria|0|1|I|U|N|0|0")});
}

TEST_F(MergeEventListTest, ASessionListsItsItemsAtTheirOwnRound)
{
    const QStringList completed = rows(morning, MergeGender::Both, MergeRounds::Completed);
    // Of the five items just the shot put qualifies. It reads Done with status A, from the
    // sub-event, where the whole heptathlon reads Scored with S; the last two columns hold the
    // sub-event's key and its number 3.
    ASSERT_EQ(completed.size(), 1) << completed.join(u'\n').toStdString();
    EXPECT_TRUE(completed[0].startsWith(s("4|F|Done|Hept: #3 "))) << completed[0].toStdString();
    EXPECT_TRUE(completed[0].endsWith(s("|") + ptr(heptathlon) + s("|1|I|A|D|") + ptr(shot) + s("|3")))
        << completed[0].toStdString();
    const QStringList seeded = rows(morning, MergeGender::Both, MergeRounds::Seeded);
    ASSERT_EQ(seeded.size(), 2) << "the 200 m final and the relay, in session order";
    EXPECT_TRUE(seeded[0].startsWith(s("2|F|"))) << seeded[0].toStdString();
    EXPECT_TRUE(seeded[1].startsWith(s("3|F|"))) << seeded[1].toStdString();
    EXPECT_TRUE(rows(morning, MergeGender::Male, MergeRounds::PartiallyCompleted).value(0).startsWith(s("2|F|Part Done|")));
}

TEST_F(MergeEventListTest, APartialResultIsAMarkAboveZeroInTheRound)
{
    EXPECT_TRUE(RoundHasAnyResult(meet(), twoHundred, s("I"), s("F")));
    // No entry has a prelim time, and the 23.4 of the final must not count for P.
    EXPECT_FALSE(RoundHasAnyResult(meet(), twoHundred, s("I"), s("P")));
    EXPECT_FALSE(RoundHasAnyResult(meet(), relay, s("R"), s("F"))) << "the relay's own rows, not the entries";
    meet().execute(s("UPDATE Relay SET Fin_Time = 49.5"));
    EXPECT_TRUE(RoundHasAnyResult(meet(), relay, s("R"), s("F")));
}

} // namespace
} // namespace velmora::test
