/*
 * Drives EventEditor through its form values and rules, without a window. A test opens it on an
 * event or for adding, changes the form, and then either asks SaveEventRow for the field values or
 * calls cmdOk_Click, which checks, writes and reports. EventPtr has to be set before
 * Form_Activate, which loads the event. The flags object is shared with the editor and tells
 * adding from editing. Several cases replace PlaceRoundsAgain, which the save calls inside its
 * transaction, to see when places are worked out again and how its messages and failures are
 * handled.
 */
#include "SetupTest.h"

#include "common/MarkConversion.h"
#include "platform/ui/Messages.h"
#include "setup/EventEditor.h"

using namespace velmora;
using namespace velmora::setup;

namespace {

class EventEditorTest : public test::SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        settings().MeetKindLetter = "T";
        // Three different counts, so the Relay_size that is saved shows which setting it came
        // from.
        settings().xrrnumber_teamscorers = 5;
        settings().fldrelnumber_teamscorers = 2;
        settings().runrelnumber_teamscorers = 4;
    }
    // The editor works on this object, not on a copy: a test sees FirstAddPending turn false here
    // after an add. It is declared before the editor and so outlives it.
    EventEditorFlags flags;
    std::unique_ptr<EventEditor> editor;

    // The editor opened the way the events screen opens it.
    EventEditor& open(bool adding, qint64 eventPtr)
    {
        // Both flags follow the argument, and a cancel left from an earlier opening is cleared.
        flags.AddingEvent = adding;
        flags.FirstAddPending = adding;
        flags.EditCancelled = false;
        // Replaces the editor of an earlier call, so a reference returned by that call is no
        // longer valid. A callback set on the old editor is gone as well and has to be set again
        // after each open.
        editor = std::make_unique<EventEditor>(meet(), services(), prompt(), flags);
        editor->EventPtr = eventPtr;
        // A failed activation prints the collected messages, which usually name the cause.
        EXPECT_TRUE(editor->Form_Activate()) << prompt().texts().join('\n').toStdString();
        return *editor;
    }
    EventEditor::OkResult ok(EventField* focus = nullptr)
    {
        // cmdOk_Click reports the field to focus through its argument. Starting at None shows no
        // field when a refusal names none.
        EventField f = EventField::None;
        const EventEditor::OkResult result = editor->cmdOk_Click(f);
        if (focus)
            *focus = f;
        return result;
    }
    db::Row row(qint64 ptr) { return *meet().selectFirst("SELECT * FROM Event WHERE Event_ptr = ?", {ptr}); }
    QVariant saved(const EventEditor::FieldValues& values, const QString& field)
    {
        for (const auto& [name, value] : values)
            if (name == field)
                return value;
        // A field missing from the values gives an invalid QVariant, which equals none of the
        // expected values, so a field that was not saved fails the test.
        return QVariant();
    }
    // Opens the event for editing and returns what SaveEventRow makes of it unchanged.
    EventEditor::FieldValues roundTrip(const QVariantMap& stored)
    {
        const qint64 ptr = addEvent(stored);
        open(false, ptr);
        return editor->SaveEventRow(false);
    }
};

TEST_F(EventEditorTest, StoredFieldsShowAndSaveBackByTheirRules)
{
    // The stored values go into a new event, change (which may be empty) edits the opened form,
    // and one field of the result is compared.
    struct Case {
        const char* name;
        QVariantMap stored;
        std::function<void(EventEditor&)> change;
        QString field;
        QVariant expected;
    };
    // Whole-metre runs round halves to even, 2.5 to 2 and 3.5 to 4, while a mile keeps its
    // fraction. Finals code "C" is corrected by its heats: 2 heats make "B", 0 make "A" with 1
    // heat. A note is brought to 12 characters: "Open" gains eight blanks and "Championships 1"
    // loses its last three characters. Codes outside their list fall back to the first entry.
    const QList<Case> cases{
        {"relay of 0 runners is 4", {{"Event_stroke", "W"}, {"Relay_size", 0}}, nullptr, "Relay_size", 4},
        {"relay's empty box is 4", {{"Event_stroke", "W"}}, [](EventEditor& e) { e.form.relayRunners.clear(); },
         "Relay_size", 4},
        {"relay is R", {{"Event_stroke", "X"}}, nullptr, "Ind_rel", "R"},
        {"road race takes the meet's scorers", {{"Event_Type", "R"}, {"Relay_size", 0}}, nullptr, "Relay_size", 5},
        {"field relay of a long jump", {{"Event_stroke", "M"}, {"Trk_Field", "F"}, {"Event_Type", "F"}},
         [](EventEditor& e) { e.form.relayRunners.clear(); }, "Relay_size", 2},
        {"running relay of a mile", {{"Event_stroke", "C"}, {"Event_Type", "F"}},
         [](EventEditor& e) { e.form.relayRunners.clear(); }, "Relay_size", 4},
        {"individual event has no count", {{"Relay_size", 7}}, nullptr, "Relay_size", 0},
        {"custom 2.5 m run is 2", {{"Event_stroke", "B"}, {"Event_dist", 2.5f}}, nullptr, "Event_dist", 2.0f},
        {"custom 3.5 m run is 4", {{"Event_stroke", "B"}, {"Event_dist", 3.5f}}, nullptr, "Event_dist", 4.0f},
        {"a mile keeps 1.5", {{"Event_stroke", "C"}, {"Event_dist", 1.5f}}, nullptr, "Event_dist", 1.5f},
        {"field event has no distance", {{"Event_stroke", "M"}, {"Event_dist", 100.0f}}, nullptr, "Event_dist", 0.0f},
        {"field event is F", {{"Event_stroke", "O"}}, nullptr, "Trk_Field", "F"},
        {"combined event is M", {{"Event_stroke", "1"}}, nullptr, "Trk_Field", "M"},
        {"3+ finals with 2 is B", {{"Finals_setup", "C"}, {"Heats_infinal", 2}}, nullptr, "Finals_setup", "B"},
        {"3+ finals with 0 is A", {{"Finals_setup", "C"}}, [](EventEditor& e) { e.form.heatsInFinal = "0"; },
         "Finals_setup", "A"},
        {"3+ finals with 0 is 1 heat", {{"Finals_setup", "C"}}, [](EventEditor& e) { e.form.heatsInFinal = ""; },
         "Heats_infinal", 1},
        {"3+ finals with 3 is C", {{"Finals_setup", "C"}, {"Heats_infinal", 3}}, nullptr, "Finals_setup", "C"},
        {"2 finals is 2 heats", {{"Finals_setup", "B"}, {"Heats_infinal", 7}}, nullptr, "Heats_infinal", 2},
        {"prelims as 2nd final is D", {{"Finals_setup", "D"}, {"Heats_infinal", 7}}, nullptr, "Heats_infinal", 1},
        {"finals code E is the first", {{"Finals_setup", "E"}}, nullptr, "Finals_setup", "A"},
        {"note of four is padded", {}, [](EventEditor& e) { e.form.note = "Open"; }, "event_note", "Open        "},
        {"note of fifteen is cut", {}, [](EventEditor& e) { e.form.note = "Championships 1"; }, "event_note",
         "Championship"},
        {"empty note is 12 blanks", {}, nullptr, "event_note", QString(12, ' ')},
        {"no letter is a blank", {}, nullptr, "Event_ltr", " "},
        {"a letter", {{"Event_ltr", "B"}}, nullptr, "Event_ltr", "B"},
        {"no type is a blank", {}, nullptr, "Event_Type", " "},
        {"jump off", {{"Event_stroke", "K"}, {"Event_Type", "J"}}, nullptr, "Event_Type", "J"},
        {"bad kind code is A", {{"Event_stroke", "?"}}, nullptr, "Event_stroke", "A"},
        {"rounds 5 is 1", {{"Event_rounds", 5}}, nullptr, "Event_rounds", 1},
        {"prelim order D is A", {{"Preheat_order", "D"}}, nullptr, "Preheat_order", "A"},
        {"final order C is A", {{"Finheat_order", "C"}}, nullptr, "Finheat_order", "A"},
        {"list code 0 is entry 1", {{"Std_lanes", "0"}}, nullptr, "Std_lanes", "1"},
        {"list code past the list is entry 1", {{"Std_lanes", "9"}}, nullptr, "Std_lanes", "1"},
        {"two rounds drop semi heats", {{"Event_rounds", 2}, {"Heats_insemi", 3}}, nullptr, "Heats_insemi", 0},
        {"four rounds keep quarter heats", {{"Event_rounds", 4}, {"Heats_inqtr", 3}}, nullptr, "Heats_inqtr", 3},
        {"empty lanes are 8", {}, [](EventEditor& e) { e.form.preLanes = ""; }, "Num_prelanes", 8},
        {"open ages", {}, nullptr, "High_Age", 109},
        {"mixed", {{"Event_sex", "X"}}, nullptr, "Event_gender", "X"},
        {"women are F", {{"Event_sex", "W"}}, nullptr, "Event_gender", "F"},
        {"no division outside By Event meets", {{"Div_no", 3}}, nullptr, "Div_no", 0},
    };
    for (const Case& c : cases) {
        const qint64 ptr = addEvent(c.stored);
        open(false, ptr);
        if (c.change)
            c.change(*editor);
        // Asks for the field values directly, without the checks of OK, so combinations that OK
        // might refuse can be examined here too.
        EXPECT_EQ(saved(editor->SaveEventRow(false), c.field), c.expected) << c.name;
        meet().execute("DELETE FROM Event");
    }
    // Odd stored codes are corrected silently; opening and converting must not raise a message.
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('\n').toStdString();
}

TEST_F(EventEditorTest, ShownFieldsFollowTheirRules)
{
    open(false, addEvent({{"Event_dist", 1609.34f}, {"Low_age", 0}, {"High_Age", 109}, {"Relay_size", 0},
                          {"Entry_fee", "12.5"}, {"Event_Type", "F"}}));
    // 1609.34 is not one of the listed distances, so the custom option 17 is chosen and the number
    // goes into its box.
    EXPECT_EQ(editor->rules.distanceOption, 17);
    EXPECT_EQ(editor->form.customDistance, "1609.34");
    // Ages 0 and 109 are the open ends of the range and are shown as empty boxes.
    EXPECT_EQ(editor->form.lowAge, "");
    EXPECT_EQ(editor->form.highAge, "");
    // A stored count of 0 shows as 3 here. That differs from a box emptied by the user, which on
    // saving takes the count from the settings.
    EXPECT_EQ(editor->form.relayRunners, "3");
    EXPECT_EQ(editor->form.entryFee, "12.50");
    EXPECT_EQ(editor->Caption.left(16), "Event Edit  -  B");
    meet().execute("DELETE FROM Event");

    // A fee with more decimals than a fee has shows 0.00; the comma system writes its comma.
    services().systemFormats.decimalPoint = false;
    open(false, addEvent({{"Entry_fee", "12.5"}, {"Event_dist", 2000.0f}}));
    EXPECT_EQ(editor->form.entryFee, "12,50");
    // 2000 is a listed distance, so it has an option of its own rather than the custom one.
    EXPECT_EQ(editor->rules.distanceOption, 12);
    meet().execute("DELETE FROM Event");
    open(false, addEvent({{"Entry_fee", "12.125"}}));
    // The fallback is written with a point even while the comma setting is still in force.
    EXPECT_EQ(editor->form.entryFee, "0.00");
}

TEST_F(EventEditorTest, CommaSystemsReadTheFeeAndCustomDistanceWithTheirComma)
{
    services().systemFormats.decimalPoint = false;
    // The event is a mile, which needs English measures for entries and results; otherwise OK
    // would refuse before the decimals matter.
    const qint64 ptr = addEvent({{"Event_stroke", "C"}, {"Seed_Meas", "E"}, {"Res_Meas", "E"}, {"Event_dist", 1.0f}});
    open(false, ptr);
    editor->form.entryFee = "12,50";
    editor->form.customDistance = "1,5";
    EXPECT_EQ(ok(), EventEditor::OkResult::SavedEdited) << prompt().lastText().toStdString();
    // Read as a whole number, the fee comes in ten-thousandths: 12.50 is 125000.
    EXPECT_EQ(row(ptr).toLong("Entry_fee"), 125000);
    EXPECT_FLOAT_EQ(row(ptr).toDouble("Event_dist"), 1.5f);

    open(false, ptr);
    // The upper limit is 500.00 and is itself allowed, so one hundredth more is refused and the
    // exact limit is saved below.
    editor->form.entryFee = "500,01";
    EXPECT_EQ(ok(), EventEditor::OkResult::Refused);
    EXPECT_EQ(prompt().lastText(), "Invalid Entry Fee");
    editor->form.entryFee = "500,00";
    EXPECT_EQ(ok(), EventEditor::OkResult::SavedEdited);
    EXPECT_EQ(row(ptr).toLong("Entry_fee"), 5000000);
}

TEST_F(EventEditorTest, EachOkCheckFailsFirstWithItsMessageAndFocus)
{
    // Numbers 5 and 5A are taken and 6 is free. The cases start from 6, so the number check stays
    // quiet unless a case changes the number.
    addEvent({{"Event_no", 5}});
    addEvent({{"Event_no", 5}, {"Event_ltr", "A"}});
    struct Case {
        const char* name;
        std::function<void(EventEditor&)> change;
        QString message;
        EventField focus;
    };
    // Each case breaks one rule and keeps the others satisfied, so the message shows which check
    // refused. Many limits are tried just outside their edge: age 110, 161 random lanes, a fee of
    // 500.01, or 1 runner where 2 to 5 are allowed.
    const QList<Case> cases{
        {"high age 110", [](EventEditor& e) { e.form.highAge = "110"; }, "High age range is 0 to 109 !",
         EventField::HighAge},
        {"low age 120", [](EventEditor& e) { e.form.lowAge = "120"; }, "Low age range is 0 to 109 !", EventField::LowAge},
        {"custom 0.5", [](EventEditor& e) { e.rules.distanceOption = 17; e.form.customDistance = "0.5"; },
         "Custom Distance must be greater than 0 !", EventField::CustomDistance},
        {"mixed measures", [](EventEditor& e) { e.form.resultMeasure = 1; },
         "Running events must have same measurement for Entries and Results !", EventField::EntryMetric},
        {"metric mile", [](EventEditor& e) { e.rules.chooseKind(3); },
         "Mile Running events must use English for measurement for Entries and Results !", EventField::Ok},
        {"no distance", [](EventEditor& e) { e.rules.distanceOption = 0; }, "Please select a distance for this event !",
         EventField::None},
        {"mile over 200", [](EventEditor& e) { e.rules.chooseKind(3); e.form.entryMeasure = e.form.resultMeasure = 1;
                                                // Both measures are set to English so that the
                                                // metric-mile check passes and the distance check is
                                                // the one to refuse.
                                                e.rules.distanceOption = 16; },
         "Distance cannot exceed 200 when using Mile for a running event !", EventField::None},
        {"field relay on a relay", [](EventEditor& e) { e.rules.chooseKind(23); e.rules.setFieldOrRunRelay(true); },
         "Field Event Relays or Running Event Relays are only valid for Individual Field Events or Individual Running "
         "Events !\rNormal relays and multi-events do not qualify for this classification.",
         EventField::None},
        {"12 standard lanes", [](EventEditor& e) { e.form.preLanes = "12"; },
         "Lanes/Positions limited to 1 to 10 when using Standard Lanes or Custom Lanes !", EventField::PreLanes},
        {"12 standard lanes in CC", [](EventEditor& e) { e.form.preLanes = "12"; e.rules.setCrossCountry(true); },
         "First change Lanes/Positions Assignments to All Random instead of Standard Lanes or Custom Lanes.",
         EventField::PreLanes},
        {"161 random lanes", [](EventEditor& e) { e.rules.laneAssign.current = 2; e.form.preLanes = "161"; },
         "Lanes/Positions limited to 1 to 160 for regular events and 400 for CC/RR events !", EventField::PreLanes},
        {"0 final lanes", [](EventEditor& e) { e.form.finLanes = "0"; },
         "Lanes/Positions limited to 1 to 10 when using Standard Lanes or Custom Lanes !", EventField::FinLanes},
        {"CC and RR", [](EventEditor& e) { e.rules.crossCountry = e.rules.roadRace = true; },
         "Please select either Cross Country, Road Race or neither, but not both !", EventField::None},
        {"CC on a field event", [](EventEditor& e) { e.rules.chooseKind(13); e.form.preLanes = e.form.finLanes = "8";
                                                      // The lane boxes get a valid 8, which leaves cross
                                                      // country on a field event as the only thing to
                                                      // refuse.
                                                      e.rules.setCrossCountry(true); },
         "When selecting Cross Country or Road Race, please select a running event !", EventField::None},
        {"CC with prelims", [](EventEditor& e) { e.rules.setCrossCountry(true); e.rules.showRounds(2); },
         "When selecting Cross Country or Road Race, please select Finals Only for Rounds !", EventField::None},
        {"road race of 7", [](EventEditor& e) { e.rules.setRoadRace(true); e.form.relayRunners = "7"; },
         "For Road Race scoring for this event, enter the number of runners (2-6) to score from each team.",
         EventField::RelayRunners},
        {"field relay of 1", [](EventEditor& e) { e.rules.chooseKind(13); e.rules.setFieldOrRunRelay(true);
                                                   e.form.relayRunners = "1"; },
         "For Field Event Relays, enter the number of athletes (2-5) for adding marks for each team.",
         EventField::RelayRunners},
        {"running relay of 6", [](EventEditor& e) { e.rules.setFieldOrRunRelay(true); e.form.relayRunners = "6"; },
         "For Running Event Relays, enter the number of athletes (2-5) for adding times for each team.",
         EventField::RelayRunners},
        {"fee 500.01", [](EventEditor& e) { e.form.entryFee = "500.01"; }, "Invalid Entry Fee", EventField::None},
        {"letter alone", [](EventEditor& e) { e.form.eventNo = "A"; }, "Invalid event number", EventField::None},
        {"two letters", [](EventEditor& e) { e.form.eventNo = "12AB"; }, "Invalid event number", EventField::None},
        {"low over high", [](EventEditor& e) { e.form.lowAge = "15"; e.form.highAge = "12"; },
         "Age group High age cannot be lower than Low age !", EventField::LowAge},
        {"field of 3 rounds", [](EventEditor& e) { e.rules.chooseKind(13); e.form.preLanes = e.form.finLanes = "8";
                                                    // Three rounds is one more than a field event may
                                                    // have; the lanes are valid, so nothing else is
                                                    // wrong.
                                                    e.rules.showRounds(3); },
         "Field events are limited to 2 rounds !\rNormally field events are set-up as one round.", EventField::None},
        {"semis below finals", [](EventEditor& e) { e.rules.showRounds(3); e.form.finalHeats = 2; e.form.heatsSemi = "1"; },
         "Number of semi-final heats must equal or exceed number of heats in finals !", EventField::HeatsSemi},
        {"quarters below finals", [](EventEditor& e) { e.rules.showRounds(4); e.form.finalHeats = 2;
                                                        // With 2 final heats and 2 semi-final heats the
                                                        // semi-final check is satisfied, and the single
                                                        // quarter-final heat is the only value too low.
                                                        e.form.heatsSemi = "2"; e.form.heatsQtr = "1"; },
         "Number of quarter-final heats must equal or exceed number of heats in finals !", EventField::HeatsQtr},
        {"quarters below semis", [](EventEditor& e) { e.rules.showRounds(4); e.form.heatsSemi = "4"; e.form.heatsQtr = "2"; },
         "Number of quarter-final heats must equal or exceed number of heats in semi-finals !", EventField::HeatsQtr},
        {"one round seeded as prelims", [](EventEditor& e) { e.rules.heatAssign.current = 2; },
         "One round events cannot select Seed Prelims as Timed Finals for Heat/Flight Assignment !", EventField::None},
        {"rounds seeded as finals", [](EventEditor& e) { e.rules.showRounds(2); e.rules.heatAssign.current = 3; },
         "Multiple round events cannot select Seed Timed Finals as Prelims for Heat/Flight Assignment !",
         EventField::None},
        {"mixed decathlon", [](EventEditor& e) { e.rules.chooseKind(27); e.form.gender = 5; },
         "Mixed sexes not permitted in Multi-Events !", EventField::None},
        {"event 0", [](EventEditor& e) { e.form.eventNo = "0"; }, "Event number range is 1 to 999 !", EventField::None},
        {"event 123456", [](EventEditor& e) { e.form.eventNo = "123456"; }, "Event number range is 1 to 999 !",
         EventField::None},
        {"event 5 taken", [](EventEditor& e) { e.form.eventNo = "5"; }, "Event number already used by another event !",
         EventField::None},
        {"event 5A taken", [](EventEditor& e) { e.form.eventNo = "5A"; },
         "Event number and letter already used by another event !", EventField::None},
    };
    const int before = count("Event");
    for (const Case& c : cases) {
        // Adding without a source event gives each case the same fixed defaults, and no entries
        // exist that would bring in the limits on edited events.
        open(true, 0);
        editor->form.eventNo = "6";
        c.change(*editor);
        prompt().clear();
        EventField focus = EventField::Ok;
        EXPECT_EQ(ok(&focus), EventEditor::OkResult::Refused) << c.name;
        // Compares the whole list of messages, so a second message after the refusal would fail as
        // well.
        EXPECT_EQ(prompt().texts(), QStringList{c.message}) << c.name;
        EXPECT_EQ(focus, c.focus) << c.name;
    }
    EXPECT_EQ(count("Event"), before); // a refused OK writes nothing

    // The corrections some refusals make on the form.
    open(true, 0);
    editor->form.eventNo = "6";
    editor->rules.setRoadRace(true);
    editor->form.relayRunners = "1";
    ok();
    // The refused count of 1 is replaced by the meet's own number of scorers, 5 from SetUp.
    EXPECT_EQ(editor->form.relayRunners, "5");
    editor->rules.showRounds(2);
    // With both races ticked another refusal applies, so Road Race is cleared before Cross Country
    // is set.
    editor->rules.setRoadRace(false);
    editor->rules.setCrossCountry(true);
    ok();
    // The refusal itself puts the event back to one round, so the next OK would no longer fail for
    // this reason.
    EXPECT_EQ(editor->rules.roundsOption, 1);
    // 5B is free; a mile with English measures within 200 passes.
    open(true, 0);
    // Number 5 is in use both alone and with the letter A. Number and letter are compared
    // together, so 5B is still free.
    editor->form.eventNo = "5B";
    EXPECT_EQ(ok(), EventEditor::OkResult::SavedAdded);
}

TEST_F(EventEditorTest, EntriesLimitWhatAnEditedEventMayBecome)
{
    // The long jump is seeded, has two rounds and gets one entry, so it can trip both the entries
    // check and the seeding check.
    const qint64 longJump = addEvent({{"Event_stroke", "M"}, {"Trk_Field", "F"}, {"Event_rounds", 2},
                                      {"Event_stat", "1"}, {"Event_dist", 0.0f}});
    addRow("Entry", {{"Event_ptr", longJump}, {"Ath_no", 1}});
    const qint64 relay = addEvent({{"Event_no", 2}, {"Event_stroke", "W"}, {"Ind_rel", "R"}});
    // A relay's entries are rows of Relay, not of Entry; they must count as entries just the same.
    addRow("Relay", {{"Event_ptr", relay}, {"Team_no", 1}, {"Team_ltr", "A"}});
    const QString entered = "Entries have already been entered in this event.";
    struct Case {
        const char* name;
        qint64 event;
        std::function<void(EventEditor&)> change;
        QString message;
    };
    // The kind may change within field events, long jump to triple jump, but not from field to
    // running or from relay to individual. The last case asks for two rounds explicitly, because a
    // seeded event may not go down to one.
    const QList<Case> cases{
        {"long jump to a run", longJump, [](EventEditor& e) { e.rules.chooseKind(2); e.rules.distanceOption = 9; },
         entered + "\rTherefore the type of event cannot be changed unless you delete all entries in this event."},
        {"relay to a run", relay, [](EventEditor& e) { e.rules.chooseKind(2); },
         entered + "\rTherefore the event cannot be changed from a relay event to an individual event \runless you "
                   "delete all entries in this event."},
        {"seeded to one round", longJump, [](EventEditor& e) { e.rules.showRounds(1); },
         "This event has already been seeded or already has results.\rTherefore the event cannot be changed to a "
         "timed final event unless you\rpurge the seeding using File / Purge / Reset Seeding."},
        {"long jump to triple jump", longJump, [](EventEditor& e) { e.rules.chooseKind(14); e.rules.showRounds(2); }, ""},
    };
    for (const Case& c : cases) {
        open(false, c.event);
        // The editor finds out about entries when it opens, so the rows have to be there before
        // that.
        EXPECT_TRUE(editor->EntriesExist) << c.name;
        c.change(*editor);
        prompt().clear();
        const EventEditor::OkResult result = ok();
        EXPECT_EQ(prompt().lastText(), c.message) << c.name;
        EXPECT_EQ(result, c.message.isEmpty() ? EventEditor::OkResult::SavedEdited : EventEditor::OkResult::Refused)
            << c.name;
    }
    // Three of the four cases are refused and write nothing, so the stored "N" comes from the
    // triple jump case.
    EXPECT_EQ(row(longJump).text("Event_stroke"), "N");
}

TEST_F(EventEditorTest, SeedMarksAreRelabelledForRunningAndConvertedForFieldEvents)
{
    const qint64 run = addEvent({{"Event_stroke", "B"}, {"Seed_Meas", "E"}, {"Res_Meas", "E"}, {"Event_dist", 800.0f}});
    addRow("Entry", {{"Event_ptr", run}, {"Ath_no", 1}, {"ActualSeed_time", 130.5f}, {"ActSeed_course", "E"},
                     {"ConvSeed_time", 130.5f}, {"ConvSeed_course", "E"}});
    // An entry without a mark: its time must stay 0 while its measure is still changed.
    addRow("Entry", {{"Event_ptr", run}, {"Ath_no", 2}, {"ActualSeed_time", 0.0f}, {"ConvSeed_time", 0.0f}});
    open(false, run);
    // Measure 0 is metric and 1 is English. Both are changed, because a running event must have
    // the same measure for entries and results.
    editor->form.entryMeasure = editor->form.resultMeasure = 0;
    ASSERT_EQ(ok(), EventEditor::OkResult::SavedEdited) << prompt().lastText().toStdString();
    for (const db::Row& entry : meet().select("SELECT * FROM Entry WHERE Event_ptr = ? ORDER BY Ath_no", {run})) {
        EXPECT_EQ(entry.text("ConvSeed_course"), "M");
        // A time does not depend on the measure of the distance, so 130.5 stays 130.5 and only the
        // label goes from "E" to "M".
        EXPECT_FLOAT_EQ(entry.toDouble("ConvSeed_time"), entry.toInt("Ath_no") == 1 ? 130.5f : 0.0f);
    }

    const qint64 jump = addEvent({{"Event_no", 2}, {"Event_stroke", "M"}, {"Trk_Field", "F"}, {"Seed_Meas", "M"},
                                  {"Event_dist", 0.0f}});
    addRow("Entry", {{"Event_ptr", jump}, {"Ath_no", 1}, {"ActualSeed_time", 6.5f}, {"ActSeed_course", "M"},
                     {"ConvSeed_time", 6.5f}, {"ConvSeed_course", "M"}});
    // The entered mark is 240 in English measure, and 6.1 is its stored metric conversion. Going
    // back to English has to start from the entered mark.
    addRow("Entry", {{"Event_ptr", jump}, {"Ath_no", 2}, {"ActualSeed_time", 240.0f}, {"ActSeed_course", "E"},
                     {"ConvSeed_time", 6.1f}, {"ConvSeed_course", "M"}});
    addRow("Entry", {{"Event_ptr", jump}, {"Ath_no", 3}, {"ActualSeed_time", 5.0f}, {"ActSeed_course", "?"},
                     {"ConvSeed_time", 5.0f}, {"ConvSeed_course", "M"}});
    open(false, jump);
    // Only the entry measure changes; the rule that entries and results must match is for running
    // events.
    editor->form.entryMeasure = 1;
    ASSERT_EQ(ok(), EventEditor::OkResult::SavedEdited) << prompt().lastText().toStdString();
    const std::vector<db::Row> entries = meet().select("SELECT * FROM Entry WHERE Event_ptr = ? ORDER BY Ath_no", {jump});
    ASSERT_EQ(entries.size(), 3u);
    // This mark was entered in metres, so it really is converted, from "M" to "E".
    EXPECT_FLOAT_EQ(entries[0].toDouble("ConvSeed_time"), common::ConvertMark(6.5f, "M", "E", "M"));
    // The entered 240 comes back exactly. Converting the stored 6.1 instead would bring in
    // rounding.
    EXPECT_FLOAT_EQ(entries[1].toDouble("ConvSeed_time"), 240.0f);
    EXPECT_FLOAT_EQ(entries[2].toDouble("ConvSeed_time"), 0.0f); // neither measure: 0
    for (const db::Row& entry : entries)
        EXPECT_EQ(entry.text("ConvSeed_course"), "E");
}

TEST_F(EventEditorTest, AnEditWritesOnlyTheEditorsFieldsAndAFailedSaveChangesNothing)
{
    const qint64 ptr = addEvent({{"Event_stat", "S"}, {"Is_locked", true}, {"Locked_by", "FINISH-PC"},
                                 {"Comm_1", "keep"}, {"Multi_age", true}});
    addRow("Multiage", {{"event_ptr", ptr}, {"low_age", 0}, {"high_age", 109}, {"Heats_infinal", "A"}});
    // The entry is labelled "E" although the event ends up metric, so relabelling by the first
    // save becomes visible as "M".
    addRow("Entry", {{"Event_ptr", ptr}, {"Ath_no", 1}, {"ActualSeed_time", 12.5f}, {"ConvSeed_course", "E"}});
    open(false, ptr);
    // Another computer locks and seeds it meanwhile.
    meet().execute("UPDATE Event SET Locked_by = 'FIELD-PC', Event_stat = '2', Pre_time = '10:00' WHERE Event_ptr = ?",
                   {ptr});
    // The open editor still holds the row as it was before that update. Writing all of it back
    // would restore FINISH-PC and status "S", so the save must be limited to the fields the editor
    // itself edits.
    editor->form.note = "Final";
    ASSERT_EQ(ok(), EventEditor::OkResult::SavedEdited) << prompt().lastText().toStdString();
    const db::Row stored = row(ptr);
    EXPECT_EQ(stored.text("event_note"), "Final       ");
    EXPECT_EQ(stored.text("Locked_by"), "FIELD-PC");
    EXPECT_EQ(stored.text("Event_stat"), "2");
    EXPECT_EQ(stored.text("Pre_time"), "10:00");
    EXPECT_EQ(stored.text("Comm_1"), "keep");
    EXPECT_TRUE(stored.toBool("Is_locked"));

    // A save the database refuses (heats too many for the field) leaves event, groups and
    // entries as they were, and says so.
    open(false, ptr);
    EXPECT_EQ(meet().selectFirst("SELECT ConvSeed_course FROM Entry")->text("ConvSeed_course"), "M");
    editor->form.note = "Changed";
    // Changing to English would relabel the entry to "E", so an "M" at the end shows that the
    // entries were rolled back too.
    editor->form.entryMeasure = editor->form.resultMeasure = 1;
    editor->rules.showRounds(4);
    // Semi-final and quarter-final heats are equal, so the check that compares them passes and it
    // is the database that refuses the values.
    editor->form.heatsSemi = "40000";
    editor->form.heatsQtr = "40000";
    prompt().clear();
    EXPECT_EQ(ok(), EventEditor::OkResult::Failed);
    // The failure is told once, not by each of the steps that were undone.
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().lastText().startsWith("Problem saving the event: ")) << prompt().lastText().toStdString();
    EXPECT_EQ(row(ptr).text("event_note"), "Final       ");
    EXPECT_EQ(count("Multiage", ptr), 1);
    EXPECT_EQ(meet().selectFirst("SELECT ConvSeed_course FROM Entry")->text("ConvSeed_course"), "M");
}

TEST_F(EventEditorTest, AddingStartsFromTheSelectedEventAndGoesOnWithTheNext)
{
    // An empty meet: the fixed defaults.
    open(true, 0);
    // The numbering starts at 1 when the meet has no events.
    EXPECT_EQ(editor->form.eventNo, "1");
    EXPECT_EQ(editor->form.gender, 1);
    EXPECT_EQ(editor->rules.distanceOption, 4);
    EXPECT_EQ(editor->rules.kindOption, 1);
    EXPECT_EQ(editor->form.preLanes, "8");
    EXPECT_EQ(editor->form.entryFee, "0.00");
    EXPECT_TRUE(editor->form.score);
    // There is no event to copy from, which is shown by the pointer 0.
    EXPECT_EQ(editor->LastEvtPtr, 0);
    EXPECT_EQ(editor->rules.laneAssign.currentText(), "Standard Lanes");

    // Girls' event with age groups and Alt Sex: the next is boys', then girls' again.
    editor->form.altSex = true;
    editor->form.multiAge = true;
    // Column 1 holds the low age and column 2 the high age. The age boxes are empty and mean 0 to
    // 109, so the groups 0 to 10 and 11 to 109 have to cover just that, without a gap.
    editor->rules.multiAgeGroups.set(1, 1, "0");
    editor->rules.multiAgeGroups.set(1, 2, "10");
    editor->rules.multiAgeGroups.set(2, 1, "11");
    editor->rules.multiAgeGroups.set(2, 2, "109");
    ASSERT_EQ(ok(), EventEditor::OkResult::SavedAdded) << prompt().lastText().toStdString();
    // After an add the editor stays open, prepared for the next event, and LastEvtPtr names the
    // event just saved.
    const qint64 first = editor->LastEvtPtr;
    EXPECT_EQ(row(first).text("Event_sex"), "G");
    // A new event starts unseeded, whatever the form shows.
    EXPECT_EQ(row(first).text("Event_stat"), "U");
    EXPECT_TRUE(row(first).toBool("Auto_seed"));
    EXPECT_EQ(row(first).text("Locked_list"), "0");
    EXPECT_EQ(count("Multiage", first), 2);
    // The pending first add is over once one event is stored, which the caller sees through the
    // shared flags.
    EXPECT_FALSE(flags.FirstAddPending);
    EXPECT_EQ(editor->form.eventNo, "2");
    // Alt Sex turns the choice over after each save: 1 becomes 2 here and 1 again after the next
    // one.
    EXPECT_EQ(editor->form.gender, 2);
    ASSERT_EQ(ok(), EventEditor::OkResult::SavedAdded);
    EXPECT_EQ(row(editor->LastEvtPtr).text("Event_sex"), "B");
    EXPECT_EQ(editor->form.gender, 1);

    // A later Add from the girls' event of the list: a copy with the next number, boys with Alt Sex.
    open(true, first);
    // The number follows the events already in the meet, not the copied one: 1 and 2 exist, so 3
    // is offered although event 1 is the source.
    EXPECT_EQ(editor->form.eventNo, "3");
    EXPECT_EQ(editor->LastEvtPtr, first);
    EXPECT_TRUE(editor->form.multiAge);
    EXPECT_EQ(editor->form.gender, 1);
}

TEST_F(EventEditorTest, AgeGroupsAreCheckedThenRewritten)
{
    const qint64 ptr = addEvent({{"High_Age", 12}, {"Multi_age", true}});
    // A single group from 0 to 12 with finals "B"; the consistent case has to replace it, not add
    // to it.
    addRow("Multiage", {{"event_ptr", ptr}, {"low_age", 0}, {"high_age", 12}, {"Heats_infinal", "B"}});
    struct Case {
        const char* name;
        QList<std::pair<const char*, const char*>> groups;
        QString message;
    };
    const QString problem = "Multi-Age Group problem: ";
    // The groups must run from the event's low age to its high age of 12 without gap or overlap.
    // With 0 to 8 and 10 to 12 age 9 is missing; with 9 to 11 as the last group age 12 is not
    // covered. Each message is prefixed to tell it from the checks of the form.
    const QList<Case> cases{
        {"a gap", {{"0", "8"}, {"10", "12"}}, problem + "Age groups must not overlap and there can be no age gaps !"},
        {"last below the event", {{"0", "8"}, {"9", "11"}}, problem + "Last high age must equal overall event high age of 12 !"},
        {"low above high", {{"0", "4"}, {"5", "4"}}, problem + "The low age cannot be greater than its corresponding high age !"},
        {"first not the event's low", {{"2", "12"}}, problem + "The first age group must contain 0 for the low age !"},
        {"consistent", {{"0", "8"}, {"9", "10"}, {"11", "12"}}, ""},
    };
    for (const Case& c : cases) {
        open(false, ptr);
        // Sets the grid up again with rows 1 to 24 and columns 0 to 5, so the group loaded from
        // the event does not mix with those of the case.
        editor->rules.multiAgeGroups.redim(1, 24, 0, 5);
        int r = 1;
        for (const auto& [lo, hi] : c.groups) {
            editor->rules.multiAgeGroups.set(r, 1, QString::fromLatin1(lo));
            editor->rules.multiAgeGroups.set(r, 2, QString::fromLatin1(hi));
            editor->rules.multiAgeGroups.set(r++, 3, "B");
        }
        prompt().clear();
        const EventEditor::OkResult result = ok();
        EXPECT_EQ(prompt().lastText(), c.message) << c.name;
        // A group problem has its own result, AgeGroups, so the caller can tell it from an
        // ordinary refusal.
        EXPECT_EQ(result, c.message.isEmpty() ? EventEditor::OkResult::SavedEdited : EventEditor::OkResult::AgeGroups)
            << c.name;
    }
    // Three groups now, each one final as the event has one round.
    const std::vector<db::Row> groups = meet().select("SELECT * FROM Multiage WHERE event_ptr = ? ORDER BY low_age", {ptr});
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[2].toInt("high_age"), 12);
    // The cases put "B" into column 3, yet "A" is stored, because the save derives the finals from
    // the event's single round.
    for (const db::Row& group : groups)
        EXPECT_EQ(group.text("Heats_infinal"), "A");

    // Unticked, the rows stay as they are.
    open(false, ptr);
    editor->form.multiAge = false;
    ASSERT_EQ(ok(), EventEditor::OkResult::SavedEdited);
    // Only the event's flag is turned off; the groups are kept and can be used again if the box is
    // ticked later.
    EXPECT_EQ(count("Multiage", ptr), 3);
    EXPECT_FALSE(row(ptr).toBool("Multi_age"));
}

TEST_F(EventEditorTest, NewGroupsPlaceTheRoundsAgainInTheSavesWriteAndOtherEditsLeaveThem)
{
    const qint64 ptr = addEvent({{"Low_age", 11}, {"High_Age", 14}, {"Multi_age", true}});
    addRow("Multiage", {{"event_ptr", ptr}, {"low_age", 11}, {"high_age", 12}, {"Heats_infinal", "A"}});
    addRow("Multiage", {{"event_ptr", ptr}, {"low_age", 13}, {"high_age", 14}, {"Heats_infinal", "A"}});
    // What the placing saw of the event when it was called: inside the write, the new groups.
    QStringList calls;
    // These two steer the callback below: held is the list of rounds it reports as held by others,
    // and placed is the success it returns.
    QStringList held;
    bool placed = true;
    const auto edit = [&](const std::function<void(EventEditor&)>& change) {
        calls.clear();
        open(false, ptr);
        // Set after open, since open creates a new editor. The callback queries the same meet
        // object that the save writes through, so it sees rows that are written but not yet
        // committed.
        editor->PlaceRoundsAgain = [&](qint64 eventPtr, QStringList& h, QStringList&, ui::Messages&) {
            const auto event = meet().selectFirst("SELECT Multi_age FROM Event WHERE Event_ptr = ?", {eventPtr});
            calls << QString("%1 multi %2 groups %3")
                         .arg(eventPtr == ptr ? "event" : "another")
                         .arg(event->toBool("Multi_age"))
                         .arg(count("Multiage", eventPtr));
            h = held;
            return placed;
        };
        change(*editor);
        prompt().clear();
        return ok();
    };
    const auto setGroups = [](EventEditor& e, QList<std::pair<const char*, const char*>> groups) {
        e.rules.multiAgeGroups.redim(1, 24, 0, 5);
        int r = 1;
        for (const auto& [lo, hi] : groups) {
            e.rules.multiAgeGroups.set(r, 1, QString::fromLatin1(lo));
            e.rules.multiAgeGroups.set(r++, 2, QString::fromLatin1(hi));
        }
    };

    // Another note, the same groups: the places stay.
    EXPECT_EQ(edit([](EventEditor& e) { e.form.note = "Final call 9:00"; }), EventEditor::OkResult::SavedEdited);
    // With the flag and the age limits unchanged nothing about the groups is different, so the
    // save must not call the callback.
    EXPECT_TRUE(calls.isEmpty()) << calls.join('|').toStdString();
    // Other age groups.
    EXPECT_EQ(edit([&](EventEditor& e) { setGroups(e, {{"11", "11"}, {"12", "14"}}); }), EventEditor::OkResult::SavedEdited);
    // There were two groups before and there are two now, so the change must be found in the ages,
    // not in the number of groups. The callback already sees the new rows.
    EXPECT_EQ(calls, QStringList{"event multi 1 groups 2"});
    // Multi-Age Group unticked; a round another user holds is named once the save is stored.
    held = {"Event 1 Men 100 Meter Dash Finals, held by Run1 and Run2"};
    EXPECT_EQ(edit([](EventEditor& e) { e.form.multiAge = false; }), EventEditor::OkResult::SavedEdited);
    // The flag is already off inside the write, while the two group rows are still there because
    // unticking does not delete them.
    EXPECT_EQ(calls, QStringList{"event multi 0 groups 2"});
    // A round held by another user does not fail the save; the event is stored and the user is
    // told which places are still to be worked out.
    EXPECT_EQ(prompt().lastText(), "The places of these rounds were not worked out again for the event's new groups, as "
                                   "other users hold them:\rEvent 1 Men 100 Meter Dash Finals, held by Run1 and Run2\rThey are worked out "
                                   "when the round is next placed on the run screen (List places it).");
    held.clear();
    // Ticked again, but the placing fails: the event stays as it was.
    placed = false;
    EXPECT_EQ(edit([](EventEditor& e) { e.form.multiAge = true; }), EventEditor::OkResult::Failed);
    // The callback did see the box ticked, so the old flag found afterwards proves that the write
    // was rolled back and not merely skipped.
    EXPECT_EQ(calls, QStringList{"event multi 1 groups 2"});
    EXPECT_FALSE(row(ptr).toBool("Multi_age"));
    EXPECT_TRUE(prompt().texts().isEmpty()) << "the placing told its own failure";
}

TEST_F(EventEditorTest, TheScoredRoundsPlacedAgainForNewGroupsAreNamedForScoringAgain)
{
    const qint64 ptr = addEvent({{"Low_age", 11}, {"High_Age", 14}, {"Multi_age", true}});
    for (const auto& [low, high] : {std::pair{11, 12}, std::pair{13, 14}})
        addRow("Multiage", {{"event_ptr", ptr}, {"low_age", low}, {"high_age", high}, {"Heats_infinal", "A"}});
    // For each case: the rounds the callback reports as held, those it reports as already scored,
    // and the messages expected from them. One scored round gets a sentence of its own, several
    // are listed in one message.
    const struct {
        QStringList held;
        QStringList scored;
        QStringList told;
    } cases[] = {
        {{}, {}, {}},
        {{}, {"Event 1 Men 100 Meter Dash Finals"},
         {"Event 1 Men 100 Meter Dash Finals was scored: Score Event again for its points to follow the new groups."}},
        {{}, {"Event 1 Pentathlon: #1 Men 100 Meter Hurdles Finals", "Event 1 Pentathlon: #2 Men Long Jump Finals"},
         {"These rounds were scored: Score Event again on each for its points to follow the new groups:\r"
          "Event 1 Pentathlon: #1 Men 100 Meter Hurdles Finals\rEvent 1 Pentathlon: #2 Men Long Jump Finals"}},
        // Held rounds first, as they are told.
        {{"Event 1 Men 100 Meter Dash Preliminaries, held by Run1"}, {"Event 1 Men 100 Meter Dash Finals"},
         {"The places of these rounds were not worked out again for the event's new groups, as other users hold them:\r"
          "Event 1 Men 100 Meter Dash Preliminaries, held by Run1\rThey are worked out when the round is next placed on "
          "the run screen (List places it).",
          "Event 1 Men 100 Meter Dash Finals was scored: Score Event again for its points to follow the new groups."}},
    };
    bool multiAge = true;
    for (const auto& c : cases) {
        open(false, ptr);
        editor->PlaceRoundsAgain = [&c](qint64, QStringList& held, QStringList& scored, ui::Messages&) {
            held = c.held;
            scored = c.scored;
            return true;
        };
        // Turned over in every case, because an unchanged flag with unchanged groups would not
        // call the callback at all. The event starts ticked, so the first case unticks it.
        multiAge = !multiAge;
        editor->form.multiAge = multiAge;
        prompt().clear();
        EXPECT_EQ(ok(), EventEditor::OkResult::SavedEdited);
        // An empty expected list also matters: with nothing held and nothing scored the save has
        // to stay silent.
        EXPECT_EQ(prompt().texts(), c.told) << prompt().texts().join('|').toStdString();
    }
}

TEST_F(EventEditorTest, InAMeetDividedByTeamOrByEntryAMixedEventsGroupsAreEachDivisionOnceForEachSex)
{
    struct Case {
        int meetType;
        bool multiAge;
        int gender; // 4 Men, 5 Mixed
        bool placed;
        const char* type = "S"; // C a cross-country race, R a road race
    };
    // A mixed cross-country or road race of one age group is placed by sex in any meet.
    const Case cases[] = {{3, false, 5, true},       {4, false, 5, true},       {3, true, 5, true},
                          {1, false, 5, false},      {2, false, 5, false},      {3, false, 4, false},
                          {1, false, 5, true, "C"},  {1, false, 5, true, "R"},  {1, false, 4, false, "C"}};
    for (const Case& c : cases) {
        // In meet types 3 and 4 a mixed event is placed by sex even with one age group; types 1
        // and 2 do so only for the race types "C" and "R". Men's events in the table are not
        // placed again.
        settings().Meet_meettype = c.meetType;
        // The position in the array is added to 100, so the nine events get the numbers 100 to 108
        // and none is refused as taken.
        const qint64 ptr = addEvent({{"Event_no", 100 + int(&c - cases)}, {"Low_age", 11}, {"High_Age", 14},
                                     {"Multi_age", c.multiAge}, {"Event_Type", c.type}});
        // The group rows are added even when Multi_age is off, so their mere presence must not
        // cause a placing.
        for (const auto& [low, high] : {std::pair{11, 12}, std::pair{13, 14}})
            addRow("Multiage", {{"event_ptr", ptr}, {"low_age", low}, {"high_age", high}, {"Heats_infinal", "A"}});
        open(false, ptr);
        int calls = 0;
        // Counts the call and returns true with it, since ++calls is at least 1. A false would
        // make the save fail.
        editor->PlaceRoundsAgain = [&calls](qint64, QStringList&, QStringList&, ui::Messages&) { return ++calls > 0; };
        editor->form.gender = c.gender;
        EXPECT_EQ(ok(), EventEditor::OkResult::SavedEdited) << prompt().texts().join('|').toStdString();
        // Expects exactly one call where places are needed, so a placing that ran twice would fail
        // too.
        EXPECT_EQ(calls, c.placed ? 1 : 0) << "meet type " << c.meetType << " multi-age " << c.multiAge << " gender "
                                           << c.gender << " type " << c.type;
    }
}

TEST_F(EventEditorTest, WhatTheSaveHasToSayIsShownOnceItsWriteIsOver)
{
    const qint64 ptr = addEvent({{"Low_age", 11}, {"High_Age", 14}, {"Multi_age", true}});
    for (const auto& [low, high] : {std::pair{11, 12}, std::pair{13, 14}})
        addRow("Multiage", {{"event_ptr", ptr}, {"low_age", low}, {"high_age", high}, {"Heats_infinal", "A"}});
    addEvent({{"Event_no", 2}});
    QList<bool> inWrite;
    // Notes for each message whether a transaction was open at that moment. A message waits for
    // the user, and shown inside the write it would keep the transaction open for as long.
    prompt().onMessage = [&](const QString&) { inWrite << meet().inTransaction(); };
    bool placed = true;
    const auto edit = [&](const std::function<void(EventEditor&)>& change) {
        open(false, ptr);
        // The callback is handed its own message sink rather than the prompt, so the editor can
        // keep the messages back until the write has ended.
        editor->PlaceRoundsAgain = [&](qint64, QStringList& held, QStringList&, ui::Messages& messages) {
            messages.message("Error getting multi-age groups: grid array: subscript out of range");
            if (!placed)
                messages.message("Error updating finish places ! disk full");
            // The round is reported as held even when the placing fails; the failing case below
            // must then not mention it, because nothing was saved.
            held << "Event 1 Men 100 Meter Dash Finals, held by Run1";
            return placed;
        };
        change(*editor);
        prompt().clear();
        // Opening the editor may show messages too, so the record is cleared just before OK.
        inWrite.clear();
        return ok();
    };

    // Placed: the loading's message, then the round held.
    EXPECT_EQ(edit([](EventEditor& e) { e.form.multiAge = false; }), EventEditor::OkResult::SavedEdited);
    EXPECT_EQ(prompt().texts().size(), 2) << prompt().texts().join('|').toStdString();
    EXPECT_EQ(prompt().texts().value(0), "Error getting multi-age groups: grid array: subscript out of range");
    EXPECT_TRUE(prompt().texts().value(1).startsWith("The places of these rounds were not worked out again"));
    // One entry for each of the two messages, both shown after the transaction ended.
    EXPECT_EQ(inWrite, (QList<bool>{false, false}));
    // The placing failed: its messages once the save is undone, and the event as it was.
    placed = false;
    EXPECT_EQ(edit([](EventEditor& e) { e.form.multiAge = true; }), EventEditor::OkResult::Failed);
    // The callback's messages survive the rollback in their order, and neither a general failure
    // message nor one about the held round is added.
    EXPECT_EQ(prompt().texts(), (QStringList{"Error getting multi-age groups: grid array: subscript out of range",
                                             "Error updating finish places ! disk full"}));
    EXPECT_EQ(inWrite, (QList<bool>{false, false}));
    EXPECT_FALSE(row(ptr).toBool("Multi_age"));
    // A number another event has, found inside the write, said after it.
    EXPECT_EQ(edit([](EventEditor& e) { e.form.eventNo = "2"; }), EventEditor::OkResult::Refused);
    // The callback would still fail at this point, but the taken number refuses the save first, so
    // none of its messages appear.
    EXPECT_EQ(prompt().texts(), QStringList{"Event number already used by another event !"});
    EXPECT_EQ(inWrite, QList<bool>{false});
    // The handler refers to local variables of this test, while the prompt belongs to the fixture
    // and lives longer, so it is removed before they go out of scope.
    prompt().onMessage = nullptr;
}

TEST_F(EventEditorTest, DivisionsOfAByEventMeet)
{
    // In a meet of type 2 the division box is enabled and saved; in the other test a stored
    // division became 0 without this setting.
    settings().Meet_meettype = 2;
    services().divisions.append({3, "JV", "Junior Varsity"});
    const qint64 ptr = addEvent({{"Div_no", 3}});
    open(false, ptr);
    EXPECT_TRUE(editor->divisionEnabled);
    EXPECT_EQ(editor->divisionItems.first(), "  ");
    // The list pads the number to two digits, while the box shows "3  Junior Varsity" after
    // loading. Both forms have to save as 3.
    EXPECT_EQ(editor->divisionItems.last(), "03  Junior Varsity");
    EXPECT_EQ(editor->form.division, "3  Junior Varsity");
    EXPECT_EQ(saved(editor->SaveEventRow(false), "Div_no"), 3);
    editor->form.division = "03  Junior Varsity";
    EXPECT_EQ(saved(editor->SaveEventRow(false), "Div_no"), 3);
    // The blank entry at the top of the list means no division and is saved as 0.
    editor->form.division = "  ";
    EXPECT_EQ(saved(editor->SaveEventRow(false), "Div_no"), 0);
    // A division no longer in the cache leaves the box as it was.
    meet().execute("UPDATE Event SET Div_no = 9");
    editor->form.division = "03  Junior Varsity";
    editor->rules.FillFromRow = true;
    // The row now has division 9, which the cache does not contain, so there is no text to show
    // and the box must not be cleared.
    editor->ShowEventRow(row(ptr));
    EXPECT_EQ(editor->form.division, "03  Junior Varsity");
}

TEST_F(EventEditorTest, AnEventDeletedMeanwhileIsReportedAndNothingIsShown)
{
    flags.AddingEvent = false;
    // Built by hand, because open() expects the activation to succeed.
    EventEditor gone(meet(), services(), prompt(), flags);
    gone.EventPtr = 9999;
    // The missing row is reported through the prompt and a false result; no exception may reach
    // the caller.
    EXPECT_FALSE(gone.Form_Activate());
    EXPECT_EQ(prompt().texts(), QStringList{"Problem reading the event: No current record."});
}

TEST_F(EventEditorTest, FieldChecksOfTheBoxesLeft)
{
    open(true, 0);
    // The last column is what the box shows afterwards. The open values 109 and 0 are blanked, 40
    // stays, and the refused 110 is left in place so it can be corrected.
    const struct {
        const char* high;
        bool passes;
        const char* after;
    } highs[] = {{"109", true, ""}, {"0", true, ""}, {"110", false, "110"}, {"40", true, "40"}};
    for (const auto& c : highs) {
        editor->form.highAge = c.high;
        EXPECT_EQ(editor->CheckHighAge(), c.passes) << c.high;
        EXPECT_EQ(editor->form.highAge, c.after) << c.high;
    }
    editor->form.lowAge = "0";
    EXPECT_TRUE(editor->CheckLowAge());
    // As for the high age, 0 means no limit and is shown as an empty box.
    EXPECT_EQ(editor->form.lowAge, "");
    editor->form.lowAge = "120";
    EXPECT_FALSE(editor->CheckLowAge());
    // Standard lanes of 12 pass when the box is left; OK refuses them.
    editor->form.preLanes = "12";
    // Leaving the box applies a wider limit than OK, which also considers how the lanes are
    // assigned and stops at 10 for standard lanes.
    EXPECT_TRUE(editor->PrelimLanesLeft());
    editor->form.finLanes = "0";
    // 0 lies outside every permitted range, so it is refused already when the box is left.
    EXPECT_FALSE(editor->FinalLanesLeft());
    editor->rules.editCancelled = true; // Cancel pressed: no message while the editor closes
    prompt().clear();
    EXPECT_TRUE(editor->FinalLanesLeft());
    EXPECT_TRUE(prompt().texts().isEmpty());
    // Custom with an empty box is 0; with 150 between blanks 150.
    editor->rules.distanceOption = 17;
    editor->form.customDistance = "";
    // An empty custom box gives 0 without an error; it is the check on OK that then asks for a
    // distance greater than 0.
    EXPECT_EQ(editor->GetSelectedDistance(), 0.0f);
    editor->form.customDistance = " 150 ";
    EXPECT_EQ(editor->GetSelectedDistance(), 150.0f);
    // A distance that is not in the list maps to the custom option, 0 maps to no option, and an
    // option past the custom one gives the distance 0.
    EXPECT_EQ(DistanceToOption(55.5f), 17);
    EXPECT_EQ(DistanceToOption(0), 0);
    EXPECT_EQ(OptionToDistance(18), 0.0f);
}

} // namespace
