/*
 * Checks how the rules behind the event form react to choices of kind and rounds, to ticks, and to
 * typed event numbers, entry fees and age limits. Most tests build an EventFieldRules on the
 * shared prompt, call it in the order a user would, then read its public fields and the prompt's
 * recorded texts. Order matters: the kind is chosen before the rules that depend on it are tried,
 * and the prompt is cleared where only the next message counts.
 */
#include "SetupTest.h"

#include "common/DecimalSeparator.h"
#include "setup/EventFieldRules.h"
#include "setup/SetupState.h"

using namespace velmora;
using namespace velmora::setup;

namespace {

class EventFieldRulesTest : public test::SetupTest {};

TEST_F(EventFieldRulesTest, DecathlonIsOneRoundWithoutSeedingLists)
{
    EventFieldRules rules(prompt());
    // Two rounds are chosen before the kind, so the 1 expected below shows chooseKind(27) pulling
    // the count back.
    rules.chooseRounds(2);
    rules.chooseKind(27);
    EXPECT_EQ(rules.CurTrkField, "M");
    EXPECT_EQ(rules.CurIndRel, "I");
    EXPECT_EQ(rules.roundsOption, 1);
    EXPECT_EQ(rules.distanceOption, 0);
    EXPECT_EQ(rules.prelimPanel, PanelShade::LightGrey);
    EXPECT_EQ(rules.finalsPanel, PanelShade::LightGrey);
    // A combined event's lists hold a single blank entry.
    for (const SeedingCombo* combo : {&rules.advance, &rules.heatAssign, &rules.laneAssign})
        EXPECT_EQ(combo->items, QStringList{" "});
    rules.chooseRounds(3);
    EXPECT_EQ(rules.roundsOption, 1);
    // Comparing the whole list also shows that no earlier call in this test gave a message.
    EXPECT_EQ(prompt().texts(), QStringList{"Multi-Events can only be one round."});
}

TEST_F(EventFieldRulesTest, KindsSetTheirSeedingDefaults)
{
    struct Case {
        int option;
        int meetClass;
        const char* trk;
        const char* indRel;
        const char* lane;
        const char* heatOrder1;
        const char* laneLabel;
    };
    // Kind 13 stands twice because its lane default depends on the meet class: class 2 gives
    // "Worst to Best", class 3 gives "Random".
    for (const Case& c : QList<Case>{
             {1, 1, "T", "I", "Standard Lanes", "Fast to Slow", "Number of Lanes :"},
             {3, 1, "T", "I", "All Random", "Fast to Slow", "Number of Lanes :"},
             {5, 1, "T", "I", "Standard Lanes", "Fast to Slow", "Number of Lanes :"},
             {23, 1, "T", "R", "All Random", "Fast to Slow", "Number of Lanes :"},
             {13, 2, "F", "I", "Worst to Best", "Best to Worst", "Number of Positions :"},
             {13, 3, "F", "I", "Random", "Best to Worst", "Number of Positions :"}}) {
        EventFieldRules rules(prompt(), EventMeetRules{c.meetClass, 1, 1});
        rules.chooseKind(c.option);
        EXPECT_EQ(rules.CurTrkField, c.trk) << c.option;
        EXPECT_EQ(rules.CurIndRel, c.indRel) << c.option;
        EXPECT_EQ(rules.laneAssign.currentText(), c.lane) << c.option;
        EXPECT_EQ(rules.heatOrderOption1, c.heatOrder1) << c.option;
        EXPECT_EQ(rules.laneCountLabel, c.laneLabel) << c.option;
        EXPECT_EQ(rules.advance.current, 0) << c.option;
        EXPECT_EQ(rules.prelimPanel, PanelShade::ButtonFace) << c.option;
    }
}

TEST_F(EventFieldRulesTest, RoundsRules)
{
    EventFieldRules field(prompt());
    field.chooseKind(13);
    field.chooseRounds(2);
    EXPECT_EQ(field.roundsOption, 2);
    EXPECT_EQ(field.finalsPanel, PanelShade::ButtonFace);
    // A refused count falls back to one round, not to the two chosen just before.
    field.chooseRounds(3);
    EXPECT_EQ(field.roundsOption, 1);
    EXPECT_EQ(prompt().lastText(), " Field Events can only be one or two rounds.");

    EventFieldRules track(prompt());
    track.chooseKind(1);
    track.chooseRounds(4);
    EXPECT_TRUE(track.semisLabelActive);
    EXPECT_TRUE(track.qtrsLabelActive);
    // Going from four rounds to three on the same object has to switch the qtrs label off again,
    // not merely leave it unset.
    track.chooseRounds(3);
    EXPECT_TRUE(track.semisLabelActive);
    EXPECT_FALSE(track.qtrsLabelActive);

    // One number is enough to limit a meet to a single round: the third being 2 or 3, or the
    // second being 5. A second number of 4, tried after the loop, still permits two rounds.
    for (const EventMeetRules& meet : {EventMeetRules{1, 1, 2}, EventMeetRules{1, 1, 3}, EventMeetRules{1, 5, 1}}) {
        EventFieldRules dual(prompt(), meet);
        dual.chooseKind(1);
        prompt().clear();
        EXPECT_FALSE(dual.roundsFocus(2));
        EXPECT_EQ(dual.roundsOption, 1);
        EXPECT_EQ(prompt().lastText(), "Flighted meets, Time Std meets, Dual meets, and Combined Event meets only "
                                       "permit Timed Final events !");
        EXPECT_TRUE(dual.roundsFocus(1));
    }
    EXPECT_TRUE(EventFieldRules(prompt(), EventMeetRules{1, 4, 1}).roundsFocus(2));
}

TEST_F(EventFieldRulesTest, CheckBoxes)
{
    EventFieldRules rules(prompt());
    rules.chooseKind(12); // Pole Vault keeps Jump Off
    rules.setJumpOff(true);
    rules.chooseKind(12);
    EXPECT_TRUE(rules.jumpOff);
    rules.chooseKind(13); // Long Jump drops it
    EXPECT_FALSE(rules.jumpOff);
    // The flag is already false here, so the message is what shows that the tick was refused.
    rules.chooseKind(1);
    rules.setJumpOff(true);
    EXPECT_FALSE(rules.jumpOff);
    EXPECT_EQ(prompt().lastText(), "The Jump Off check box is only for High Jump or Pole Vault.");

    // These three boxes exclude one another: each tick clears the one set before it. Unticking the
    // last leaves none set and brings no earlier tick back.
    rules.setCrossCountry(true);
    rules.setRoadRace(true);
    EXPECT_FALSE(rules.crossCountry);
    EXPECT_TRUE(rules.roadRace);
    rules.setFieldOrRunRelay(true);
    EXPECT_FALSE(rules.roadRace);
    rules.setFieldOrRunRelay(false);
    EXPECT_FALSE(rules.crossCountry || rules.roadRace || rules.fieldOrRunRelay);
}

TEST_F(EventFieldRulesTest, EventNumbers)
{
    // A letter is raised to upper case, a digit passes unchanged, and a key with no place in an
    // event number becomes a null QChar.
    EXPECT_EQ(EventFieldRules::eventNumberKey(QChar('a')), QChar('A'));
    EXPECT_EQ(EventFieldRules::eventNumberKey(QChar('7')), QChar('7'));
    EXPECT_TRUE(EventFieldRules::eventNumberKey(QChar('-')).isNull());

    EventFieldRules rules(prompt());
    EXPECT_TRUE(rules.checkEventNumber(meet(), "12", {})); // an empty table takes any number
    addEvent({{"Event_no", 12}});
    addEvent({{"Event_no", 7}, {"Event_ltr", "B"}});
    struct Case {
        const char* text;
        EventFieldRules::EditedEvent edited;
        const char* message; // empty: accepted
    };
    const EventFieldRules::EditedEvent adding{};
    // Number and letter are compared as a pair after parsing: "012" reads as 12 and clashes, while
    // "12A" and "7" are free because the table holds only 12 and 7B. An edited event may keep its
    // own number but not take another's.
    const QList<Case> cases{
        {" ", adding, "Event number required !"},
        {"A", adding, "Invalid event number !\r3 digits and one alpha character permitted."},
        {"1A2", adding, "Invalid event number !\r3 digits and one alpha character permitted."},
        {"12AB", adding, "Invalid event number !\r3 digits and one alpha character permitted."},
        {"0", adding, "Event number range is 1 to 999 !"},
        {"1000", adding, "Event number range is 1 to 999 !"},
        {"012", adding, "Event number already used by another event !"},
        {"7B", adding, "Event number and letter already used by another event !"},
        {"12A", adding, ""},
        {"7", adding, ""},
        {"12", {false, 12, " "}, ""}, // unchanged number of the edited event
        {"7B", {false, 12, " "}, "Event number and letter already used by another event !"},
    };
    for (const Case& c : cases) {
        prompt().clear();
        EXPECT_EQ(rules.checkEventNumber(meet(), c.text, c.edited), QString(c.message).isEmpty()) << c.text;
        EXPECT_EQ(prompt().lastText(), c.message) << c.text;
    }
    rules.editCancelled = true;
    EXPECT_TRUE(rules.checkEventNumber(meet(), "", adding));
}

// The bool parameter becomes decimalPoint, so each fee case runs with a decimal point and with a
// decimal comma.
class EntryFeeTest : public EventFieldRulesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EntryFeeTest, NormalisedAndRanged)
{
    EventMeetRules meet;
    meet.formats.decimalPoint = GetParam();
    // Swaps points and commas when the meet uses a decimal comma. The '#' holds the places of the
    // commas; without it the second replacement would also hit the characters just written.
    // "1,000" goes to "1#000" and then "1.000".
    auto local = [&meet](QString text) {
        if (!meet.formats.decimalPoint) {
            text.replace(',', '#').replace('.', ',').replace('#', '.');
        }
        return text;
    };
    struct Case {
        const char* typed;
        const char* shown;
        const char* message;
    };
    // A fee over the limit is still rewritten before it is refused ("1,000" becomes "1000.00"),
    // but one with three decimals stays as typed. The limit of 500.00 is itself allowed.
    for (const Case& c : QList<Case>{{"", "0.00", ""},
                                     {"12.5", "12.50", ""},
                                     {"500.00", "500.00", ""},
                                     {"500.01", "500.01", "Entry Fee must be between 0 and 500.00 !"},
                                     {"1,000", "1000.00", "Entry Fee must be between 0 and 500.00 !"},
                                     {"1.005", "1.005", "Entry Fee value is unlcear !"}}) {
        EventFieldRules rules(prompt(), meet);
        QString text = local(c.typed);
        prompt().clear();
        EXPECT_EQ(rules.checkEntryFee(text), QString(c.message).isEmpty()) << c.typed;
        EXPECT_EQ(text, local(c.shown)) << c.typed;
        EXPECT_EQ(prompt().lastText(), c.message) << c.typed;
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, EntryFeeTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Point" : "Comma"; });

TEST_F(EventFieldRulesTest, MultiAgeGroups)
{
    const qint64 ptr = addEvent({{"Multi_age", true}});
    addRow("Multiage", {{"event_ptr", ptr}, {"low_age", 0}, {"high_age", 10}, {"Heats_infinal", "A"}});
    addRow("Multiage", {{"event_ptr", ptr}, {"low_age", 11}, {"high_age", 109}, {"Heats_infinal", "B"}});

    EventFieldRules rules(prompt());
    // Starts true so the test can see that refused calls leave the flag alone and a successful
    // start clears it.
    rules.FillFromRow = true;
    QString low;
    QString high;
    MultiAgeDialogInput input;
    EXPECT_FALSE(rules.beginMultiAgeEdit(meet(), ptr, false, low, high, input));
    EXPECT_EQ(prompt().lastText(), "Must check the Multi-Age Group box first !");

    low = "20";
    high = "12";
    EXPECT_FALSE(rules.beginMultiAgeEdit(meet(), ptr, true, low, high, input));
    EXPECT_EQ(prompt().lastText(), "Problem with custom age group; High age is less than low age !");
    EXPECT_TRUE(rules.FillFromRow);

    // Empty limits are written back as the widest range, 0 to 109, and the two rounds chosen here
    // make PrelimFinal true.
    low = "";
    high = "";
    rules.chooseRounds(2);
    ASSERT_TRUE(rules.beginMultiAgeEdit(meet(), ptr, true, low, high, input));
    EXPECT_EQ(low, "0");
    EXPECT_EQ(high, "109");
    EXPECT_EQ(input.LowAge, 0);
    EXPECT_EQ(input.HighAge, 109);
    EXPECT_TRUE(input.PrelimFinal);
    EXPECT_FALSE(rules.FillFromRow);
    EXPECT_TRUE(rules.SkipNextActivate);
    EXPECT_EQ(input.MultiArray.text(1, 1), "");   // open bounds shown empty
    EXPECT_EQ(input.MultiArray.text(1, 2), "10");
    EXPECT_EQ(input.MultiArray.text(2, 2), "");
    EXPECT_EQ(input.MultiArray.text(2, 3), "B");

    rules.endMultiAgeEdit(false, common::GridArray(1, 24, 0, 5)); // cancelled: groups as they were
    EXPECT_EQ(rules.multiAgeGroups.text(1, 1), "0");
    EXPECT_EQ(rules.multiAgeGroups.text(2, 2), "109");

    common::GridArray edited(1, 24, 0, 5);
    edited.set(1, 1, 5);
    // On acceptance the edited grid takes the place of the groups, so 5 replaces the 0 read from
    // the table.
    rules.endMultiAgeEdit(true, edited);
    EXPECT_EQ(rules.multiAgeGroups.value(1, 1), QVariant(5));
}

} // namespace
