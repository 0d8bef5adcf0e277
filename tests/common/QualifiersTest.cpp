// Qualifier marks: Q and q on exactly the competitors who go on to the next round.
#include "CommonMeetTest.h"

#include "common/Qualifiers.h"

using namespace velmora::common;
using namespace Qt::StringLiterals;

namespace velmora::test {
namespace {

TEST(QualifiersTest, ExactlyTheCompetitorsWhoGoOnAreMarked)
{
    const GoOn together = GoOn::Together;
    const GoOn apart = GoOn::GroupsApart;
    // Three heats of eight of two age groups, 13-14 and 11-12, each runner's heat place, place in
    // the group and group.
    const std::vector<QualifierLine> twoAgeGroups{
        {1, 1, u"13"_s}, {2, 3, u"13"_s}, {3, 4, u"13"_s}, {4, 5, u"13"_s}, {5, 6, u"13"_s}, {6, 7, u"13"_s},
        {7, 8, u"13"_s}, {8, 4, u"11"_s}, {1, 2, u"13"_s}, {2, 2, u"11"_s}, {3, 5, u"11"_s}, {4, 9, u"13"_s},
        {5, 10, u"13"_s}, {6, 8, u"11"_s}, {7, 9, u"11"_s}, {8, 10, u"11"_s}, {1, 1, u"11"_s}, {2, 3, u"11"_s},
        {3, 6, u"11"_s}, {4, 7, u"11"_s}, {5, 11, u"13"_s}, {6, 12, u"13"_s}, {7, 11, u"11"_s}, {8, 12, u"11"_s}};
    struct Case {
        const char* what;
        AdvancementRule rule;
        std::vector<QualifierLine> lines;
        const char* marks;
        bool tied = false;
    };
    const Case cases[] = {
        // Top 3 of each of two heats plus the next 2 into one final of 8; heat 1 was fast, so
        // four of its runners beat heat 2's winner: only the two best of the others are q.
        {"top 3 + next 2",
         {3, 2, 8, together},
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {1, 7}, {2, 8}, {3, 9}, {4, 10}, {5, 11}, {6, 12}},
         "Q Q Q q q - Q Q Q - - -"},
        {"a heat place counts before a place", {2, 6, 8, together}, {{2, 2}, {3, 5}, {0, 0}, {4, 7}}, "Q q - q"},
        // The last place of the final is shared: both tied on it are marked until the judges decide.
        {"tied on the last place", {1, 1, 2, together}, {{1, 1}, {2, 2}, {2, 2}, {3, 4}}, "Q q q -", true},
        {"a tie before the last place", {1, 1, 3, together}, {{1, 1}, {2, 2}, {2, 2}, {3, 4}}, "Q q q -"},
        {"no more than the places left", {3, 4, 8, together},
         {{1, 1}, {2, 2}, {3, 3}, {1, 4}, {2, 5}, {3, 6}, {4, 7}, {4, 8}, {5, 9}}, "Q Q Q Q Q Q q q -"},
        // The final fills its eight lanes whatever the formula's next best: a lone heat of three
        // sends all three on.
        {"the places left are filled", {2, 0, 8, together}, {{1, 1}, {2, 2}, {3, 3}}, "Q Q q"},
        {"more heat qualifiers than places", {2, 0, 3, together}, {{1, 1}, {1, 2}, {2, 3}, {2, 4}, {3, 5}}, "Q Q Q Q -"},
        {"by time only", {0, 2, 4, together}, {{1, 1}, {1, 2}, {2, 3}, {2, 4}, {3, 5}, {0, 0}}, "q q q q - -"},
        {"a status keeps out", {0, 0, 2, together}, {{1, 1}, {2, 2, {}, true}, {3, 3}}, "q - q"},
        {"no next round", {0, 0, 0, together}, {{1, 1}, {2, 2}}, "- -"},
        // Two age groups, three heats, top 2 of each heat plus the next 2, eight of each group
        // to the final, places counted within the group: the 13-14s take both places of heat 1
        // and heat 2's first; each group fills its eight with its heat qualifiers and its next
        // best, the formula's next 2 playing no part.
        {"two age groups",
         {2, 2, 8, apart},
         twoAgeGroups,
         "Q Q q q q q q q Q Q q - - q - - Q Q q q - - - -"},
        // The same with top 1 plus the next 5: each group's heat winners, then its next best up
        // to eight, more than the formula's five over the whole round.
        {"two age groups, top 1 + next 5",
         {1, 5, 8, apart},
         twoAgeGroups,
         "Q q q q q q q q Q q q - - q - - Q q q q - - - -"},
        {"a group's tie on its last place", {1, 0, 2, apart},
         {{1, 1, u"A"_s}, {2, 2, u"A"_s}, {3, 2, u"A"_s}, {2, 1, u"B"_s}, {3, 2, u"B"_s}, {4, 3, u"B"_s}},
         "Q q q q q -", true},
        // A group with more heat qualifiers than places: the best of them by heat place, then place.
        {"a group's places cut its heat qualifiers", {2, 0, 2, apart}, {{2, 2, u"A"_s}, {1, 3, u"A"_s}, {1, 1, u"A"_s}},
         "- Q Q"},
        // Divisions by team, 8 of each into the final, placed within the division: the first
        // division fills its places with 2 heat qualifiers and its next 6; the second's slow heat
        // winner, 9th in it, takes the place its 8th would have had.
        {"each division apart",
         {2, 2, 8, apart},
         {{1, 1, u"V"_s},  {1, 1, u"JV"_s}, {2, 2, u"V"_s},  {2, 2, u"JV"_s}, {1, 3, u"JV"_s}, {3, 3, u"V"_s},
          {2, 4, u"JV"_s}, {4, 4, u"V"_s},  {3, 5, u"JV"_s}, {5, 5, u"V"_s},  {4, 6, u"JV"_s}, {6, 6, u"V"_s},
          {5, 7, u"JV"_s}, {7, 7, u"V"_s},  {6, 8, u"JV"_s}, {8, 8, u"V"_s},  {1, 9, u"JV"_s}, {9, 9, u"V"_s},
          {7, 10, u"JV"_s}},
         "Q Q Q Q Q q Q q q q q q q q - q Q - -"},
        // The heat place counts over the whole heat: a division placed behind the other in every
        // heat has no heat-place qualifier, and fills its places by its place in the division.
        {"a division without a heat place",
         {2, 2, 4, apart},
         {{1, 1, u"V"_s}, {2, 2, u"V"_s}, {3, 1, u"JV"_s}, {4, 2, u"JV"_s}, {5, 3, u"V"_s}, {6, 3, u"JV"_s}},
         "Q Q q q q q"},
        {"each division apart by time", {0, 0, 2, apart},
         {{1, 1, u"V"_s}, {2, 1, u"JV"_s}, {1, 2, u"JV"_s}, {2, 3, u"V"_s}, {3, 2, u"V"_s}}, "q q q - q"},
        // Divisions by entry: every place within the final's, whatever the heat place.
        {"divisions by entry", {1, 2, 2, GoOn::WithinPlaces}, {{2, 1}, {1, 3}, {1, 2}, {0, 0}}, "q - Q -"},
        {"divisions by entry for age groups", {1, 2, 2, GoOn::Everyone}, {{2, 1}, {1, 3}, {1, 2}, {0, 0}}, "q Q Q -"},
    };
    for (const Case& c : cases) {
        const NextRoundTaking taking = NextRoundQualifiers(c.lines, c.rule);
        QStringList shown;
        for (const QString& mark : taking.marks)
            shown << (mark == u" "_s ? u"-"_s : mark);
        EXPECT_EQ(shown.join(u' '), QString::fromLatin1(c.marks)) << c.what;
        EXPECT_EQ(taking.tiedOnLastPlace, c.tied) << c.what;
    }
}

class AdvancementRuleTest : public CommonMeetTest {};

TEST_F(AdvancementRuleTest, TheRuleOfEachRoundComesFromItsEventsFields)
{
    const qint64 event = addRow(u"Event"_s, {{"Event_no", 1}, {"Ind_rel", "I"}, {"Event_gender", "M"}, {"Event_sex", "M"},
                                              {"Event_stroke", "A"}, {"Event_dist", 100.0}, {"Event_rounds", 4},
                                              {"Adv_How", "2"}, {"Top_no1", 4}, {"Next_Best1", 8}, {"Top_no2", 3},
                                              {"Next_Best2", 2}, {"Top_no3", 2}, {"Next_Best3", 2}, {"Num_prelanes", 6},
                                              {"Num_finlanes", 8}, {"Heats_inqtr", 4}, {"Heats_insemi", 2},
                                              {"Heats_infinal", 1}});
    auto rule = [&](const char* round, int rounds) {
        meet().execute(u"UPDATE Event SET Event_rounds = ?"_s, {rounds});
        const AdvancementRule r =
            RoundAdvancementRule(*meet().selectFirst(u"SELECT * FROM Event WHERE Event_ptr = ?"_s, {event}),
                                 QString::fromLatin1(round), rounds, 1);
        return QStringLiteral("%1+%2/%3").arg(r.topPerHeat).arg(r.nextBest).arg(r.nextRoundPlaces);
    };
    EXPECT_EQ(rule("P", 4), u"4+8/24"_s) << "into four quarter-final heats of 6";
    EXPECT_EQ(rule("Q", 4), u"3+2/12"_s) << "into two semi-final heats of 6";
    EXPECT_EQ(rule("S", 4), u"2+2/8"_s) << "into the final of 8";
    EXPECT_EQ(rule("P", 3), u"4+8/12"_s);
    EXPECT_EQ(rule("S", 3), u"3+2/8"_s);
    EXPECT_EQ(rule("P", 2), u"4+8/8"_s);
    EXPECT_EQ(rule("F", 2), u"0+0/0"_s);
    meet().execute(u"UPDATE Event SET Adv_How = '1'"_s);
    EXPECT_EQ(rule("P", 2), u"0+0/8"_s) << "by time only";

    // How the round goes on: by the meet's type and the event's age groups.
    const auto goOn = [&](int meetType, bool multiAge) {
        meet().execute(u"UPDATE Event SET Multi_age = ?"_s, {multiAge});
        return RoundAdvancementRule(*meet().selectFirst(u"SELECT * FROM Event WHERE Event_ptr = ?"_s, {event}), u"P"_s, 2,
                                    meetType)
            .goOn;
    };
    EXPECT_EQ(goOn(1, false), GoOn::Together);
    EXPECT_EQ(goOn(2, false), GoOn::Together) << "divisions by event: each event is one division";
    EXPECT_EQ(goOn(1, true), GoOn::GroupsApart) << "age groups";
    EXPECT_EQ(goOn(3, false), GoOn::GroupsApart) << "divisions by team";
    EXPECT_EQ(goOn(3, true), GoOn::GroupsApart);
    EXPECT_EQ(goOn(4, false), GoOn::WithinPlaces);
    EXPECT_EQ(goOn(4, true), GoOn::Everyone);
}

} // namespace
} // namespace velmora::test
