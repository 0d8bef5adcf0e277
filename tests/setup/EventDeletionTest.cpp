/*
 * Tests deleting an event with the rows that hang on it, and shifting a range of event numbers.
 * The deletion cases hang a row on an event in each dependent table, queue the answers to the
 * questions, run DeleteEventCommand on a freshly built list, and compare the outcome, the messages
 * and the rows left. The renumbering cases pass a RenumberChoice to CheckRenumberChoice, which may
 * correct its range and sets Accept; an accepted choice can then go to RenumberEvents. Answers
 * have to be queued before the command runs, in the order of the questions.
 */
#include "SetupTest.h"

#include "setup/EventDeletion.h"
#include "setup/EventGrid.h"

using namespace velmora;
using namespace velmora::setup;
using ui::Answer;

namespace {

// Joins the tables of individual, relay and combined events, so hangRowsOn fills them all whatever
// the kind. The tests narrow the list with EventDependentTables where the kind matters.
const QStringList AllDependentTables{
    "Entry",       "Relay",          "RelayNames",  "Eventmulti",    "Entrymulti",     "Windreading",
    "Sessitem",    "Conversions",    "Multiage",    "RecordsbyEvent", "SeriesHoriz",   "TimeStd",
    "SeriesVertical", "SeriesVertColumns", "CustomLanes", "CustomAlleys", "CCrank", "CCtime"};

class EventDeletionTest : public test::SetupTest {
protected:
    // One row in every table that hangs on events, for the event; the fields of each primary
    // index are given distinct values.
    void hangRowsOn(qint64 eventPtr, const QString& subEventStatus = "U")
    {
        for (const QString& table : AllDependentTables) {
            // The key columns are taken from the table's definition at run time, so a table added
            // to the list needs no code of its own here.
            const db::TableDef def = meet().table(table);
            db::NewRow row = meet().addNew(table);
            row.set("Event_ptr", eventPtr);
            for (const db::IndexDef& index : def.indexes) {
                if (!index.primary)
                    continue;
                for (const QString& field : index.fields) {
                    // Event_ptr is set above. Without this skip, in whichever case the index
                    // spells the name, the event's key would be overwritten by a counter value.
                    if (field.compare("event_ptr", Qt::CaseInsensitive) == 0)
                        continue;
                    const db::FieldDef* f = def.field(field);
                    if (f->autoIncrement)
                        continue;
                    // Text keys all get "A", so rows of two events differ by Event_ptr or by a
                    // numeric key field.
                    row.set(field, f->type == db::FieldType::Text ? QVariant("A") : QVariant(++m_key));
                }
            }
            // A combined event is judged by the status of its sub-events, so the caller chooses
            // this one.
            if (table == "Eventmulti")
                row.set("Event_stat", subEventStatus);
            row.update();
        }
    }
    // Reads the events anew on every call, so events added just before are in the list.
    common::GridArray list()
    {
        common::GridArray array;
        BuildEventGridArray(meet(), array, SeedingOptionLists::load(), services(), 0);
        return array;
    }
    DeleteOutcome deleteEvent(qint64 ptr, bool multiUser = false)
    {
        // The row found is an index into this very array. The command must get the same array, or
        // the index could point at another event.
        const common::GridArray array = list();
        return DeleteEventCommand(meet(), array, FindEventRow(array, ptr), multiUser, prompt());
    }
    // Runs on over tables and events within a test, so the numeric key values given out do not
    // repeat.
    int m_key = 0;
};

TEST_F(EventDeletionTest, EachKindTakesEverythingThatHangsOnIt)
{
    struct Case {
        const char* name;
        QVariantMap event;
    };
    // The combined event has status "A", which would refuse an individual event. It still goes,
    // because hangRowsOn gives its sub-event the default status "U".
    for (const Case& c : QList<Case>{{"individual", {{"Ind_rel", "I"}}},
                                     {"relay", {{"Ind_rel", "R"}, {"Event_stroke", "W"}}},
                                     {"combined", {{"Trk_Field", "M"}, {"Event_stroke", "1"}, {"Event_stat", "A"}}}}) {
        const qint64 doomed = addEvent(c.event);
        // A twin of the same kind with the same rows. Its counts must stay at 1, which shows that
        // the delete is limited to one event.
        const qint64 kept = addEvent(c.event);
        hangRowsOn(doomed);
        hangRowsOn(kept);
        prompt().clear();
        prompt().queueAnswer(Answer::Yes);
        prompt().queueAnswer(Answer::Yes);
        EXPECT_EQ(deleteEvent(doomed), DeleteOutcome::Deleted) << c.name;
        EXPECT_EQ(prompt().texts(), (QStringList{"Delete Highlighted event and all entries and results for this event ?",
                                                 "Event deletion is not reversible ! Are you sure ?"}));
        EXPECT_FALSE(meet().seek("Event", "eventptr", {doomed})) << c.name;
        for (const QString& table : AllDependentTables) {
            // Entries of a relay and relays of an individual event are not its kind's tables.
            const bool kindTable = QStringList{"Entry", "Relay", "RelayNames", "Eventmulti", "Entrymulti"}.contains(table);
            // The five kind tables are checked only where EventDependentTables names them for this
            // kind; the others must be emptied for every kind. The fallbacks serve cases that
            // leave a field out: the relay passes "T" for Trk_Field, the combined event "I" for
            // Ind_rel.
            if (!kindTable || EventDependentTables(c.event.value("Trk_Field", "T").toString(),
                                                   c.event.value("Ind_rel", "I").toString()).contains(table)) {
                EXPECT_EQ(count(table, doomed), 0) << c.name << " " << table.toStdString();
            }
            EXPECT_EQ(count(table, kept), 1) << c.name << " " << table.toStdString();
        }
    }
}

TEST_F(EventDeletionTest, OnlyUnseededOrSeededEventsMayGo)
{
    for (const char* status : {"U", "1"}) {
        const qint64 ptr = addEvent({{"Event_stat", status}});
        prompt().queueAnswer(Answer::Yes);
        prompt().queueAnswer(Answer::Yes);
        EXPECT_EQ(deleteEvent(ptr), DeleteOutcome::Deleted) << status;
    }
    for (const char* status : {"A", "2", "B", "3", "C", "4", "D", "S"}) {
        const qint64 ptr = addEvent({{"Event_stat", status}});
        // The sub-event row hung here has status "U", but this is no combined event, so the
        // event's own status decides.
        hangRowsOn(ptr);
        prompt().clear();
        // No answer is queued: the refusal has to come before the first question, with a single
        // message.
        EXPECT_EQ(deleteEvent(ptr), DeleteOutcome::HasResults) << status;
        EXPECT_EQ(prompt().texts(), QStringList{"This event has completed results and therefore cannot be deleted !"});
        EXPECT_EQ(count("Entry", ptr), 1);
    }
}

TEST_F(EventDeletionTest, CombinedEventGoesByItsSubEvents)
{
    struct Case {
        const char* subStatus;
        DeleteOutcome outcome;
    };
    for (const Case& c : QList<Case>{{"U", DeleteOutcome::Deleted},
                                     {"1", DeleteOutcome::Deleted},
                                     {"A", DeleteOutcome::HasResults},
                                     {"S", DeleteOutcome::HasResults}}) {
        // The combined event's own status is not what counts.
        const qint64 ptr = addEvent({{"Trk_Field", "M"}, {"Event_stroke", "1"}, {"Event_stat", "S"}});
        hangRowsOn(ptr, c.subStatus);
        // All answers are Yes, so any that a refused case leaves in the queue suit the next case
        // too.
        prompt().queueAnswer(Answer::Yes);
        prompt().queueAnswer(Answer::Yes);
        EXPECT_EQ(deleteEvent(ptr), c.outcome) << c.subStatus;
        EXPECT_EQ(count("Eventmulti", ptr), c.outcome == DeleteOutcome::Deleted ? 0 : 1) << c.subStatus;
    }
}

TEST_F(EventDeletionTest, RefusalsAndNoAskNothingFurther)
{
    const qint64 ptr = addEvent({});
    hangRowsOn(ptr);
    // Multi-user mode is refused before any question, even though the event itself could be
    // deleted.
    EXPECT_EQ(deleteEvent(ptr, true), DeleteOutcome::MultiUser);
    EXPECT_EQ(prompt().texts(), QStringList{"Deletions may only be performed by Admin when in Single-User mode."});

    prompt().clear();
    prompt().queueAnswer(Answer::Yes);
    // No to the second question must still stop the delete, so the event and its entry have to be
    // there afterwards.
    prompt().queueAnswer(Answer::No);
    EXPECT_EQ(deleteEvent(ptr), DeleteOutcome::Declined);
    EXPECT_EQ(prompt().shown().size(), 2);
    EXPECT_TRUE(meet().seek("Event", "eventptr", {ptr}));
    EXPECT_EQ(count("Entry", ptr), 1);

    // With Event emptied directly, the list holds no events and pointer 0 has no row to find.
    meet().execute("DELETE FROM Event");
    prompt().clear();
    EXPECT_EQ(deleteEvent(0), DeleteOutcome::NothingToDelete);
    EXPECT_EQ(prompt().texts(), QStringList{"Nothing to Delete"});
}

TEST_F(EventDeletionTest, AFailurePartWayLeavesTheMeetWhole)
{
    const qint64 ptr = addEvent({});
    hangRowsOn(ptr);
    meet().dropTable("CCtime"); // the cascade fails near its end
    prompt().queueAnswer(Answer::Yes);
    prompt().queueAnswer(Answer::Yes);
    EXPECT_EQ(deleteEvent(ptr), DeleteOutcome::Failed);
    // Only the start of the message is fixed; the text of the error follows it.
    EXPECT_TRUE(prompt().lastText().startsWith("Problem deleting event: "));
    EXPECT_TRUE(meet().seek("Event", "eventptr", {ptr}));
    // These rows are present only if the deletes made before the failing table are undone together
    // with it.
    for (const char* table : {"Entry", "Windreading", "SeriesVertical", "CustomLanes", "CCrank"})
        EXPECT_EQ(count(table, ptr), 1) << table;
}

class RenumberTest : public test::SetupTest {
protected:
    QList<int> numbers()
    {
        QList<int> result;
        // Rows are not merged by number, so 15 and 15A give two equal values in the result.
        for (const db::Row& row : meet().select("SELECT Event_no FROM Event ORDER BY Event_no"))
            result << row.toInt("Event_no");
        return result;
    }
};

TEST_F(RenumberTest, ShiftsTheRangeKeepingLetters)
{
    for (int n : {5, 10, 15, 20, 30})
        addEvent({{"Event_no", n}});
    addEvent({{"Event_no", 15}, {"Event_ltr", "A"}});
    // The values are Accept, upwards, offset, first and last number: events 10 to 20 go up by 3.
    RenumberChoice choice{false, true, 3, 10, 20};
    // The numbers 13 to 23 include 15 and 20, which are in use, but their events lie in the range
    // and move as well, so this is no duplicate. 5 and 30 are the lowest and highest event
    // numbers.
    ASSERT_TRUE(CheckRenumberChoice(meet(), 5, 30, choice, prompt()));
    ASSERT_TRUE(choice.Accept);
    // Counts rows, not numbers: 10, 15, 15A and 20 move, while 5 and 30 lie outside the range and
    // stay.
    EXPECT_EQ(RenumberEvents(meet(), choice), 4);
    EXPECT_EQ(numbers(), (QList<int>{5, 13, 18, 18, 23, 30}));
    EXPECT_TRUE(meet().selectFirst("SELECT * FROM Event WHERE Event_no = 18 AND Event_ltr = 'A'"));
}

TEST_F(RenumberTest, DialogChecks)
{
    for (int n : {1, 10, 20, 22, 998})
        addEvent({{"Event_no", n}});
    struct Case {
        const char* name;
        RenumberChoice choice;
        // The function's result is kept apart from Accept, because an offset of 0 can pass the
        // checks without being accepted.
        bool passes;
        bool accept;
        const char* message;
    };
    // Some of the sums: 998 + 2 is 1000, 1 - 1 is 0, and 20 + 2 lands on event 22. In the last
    // case the start 0 is first raised to 1, and 1 - 5 is -4. The end of the range belongs to it,
    // so 20 to 22 down by 5 needs 15 to 17 to be free.
    const QList<Case> cases{
        {"end before start", {false, true, 1, 20, 10}, false, false,
         "The starting event number must be less than the ending event number."},
        {"past 999", {false, true, 2, 990, 998}, false, false,
         "The offset amount is too large and will cause the last event 998 to exceed 999."},
        {"below 1", {false, false, 1, 1, 10}, false, false,
         "The offset amount is too large and will cause the first event 1 to be less than 1."},
        {"onto an event outside", {false, true, 2, 10, 20}, false, false,
         "The offset amount will cause a duplicate event number."},
        // Every number of the range moves, event or not: 20 + 3 is free, but 19 + 3 is held by 22.
        {"a number of the shifted range held outside", {false, true, 3, 10, 20}, false, false,
         "The offset amount will cause a duplicate event number."},
        {"clear numbers", {false, true, 3, 22, 22}, true, true, ""},
        {"clear numbers downwards", {false, false, 5, 20, 22}, true, true, ""},
        // With no offset the events of the range still hold their own numbers.
        {"offset 0 over events", {false, true, 0, 10, 20}, false, false,
         "The offset amount will cause a duplicate event number."},
        {"offset 0 over no event passes but is not accepted", {false, true, 0, 2, 9}, true, false, ""},
        {"bounds pull the range in", {false, false, 5, 0, 25}, false, false,
         "The offset amount is too large and will cause the first event 1 to be less than 1."},
    };
    // Taken by value because the check writes into the choice, while the list is constant.
    for (Case c : cases) {
        prompt().clear();
        EXPECT_EQ(CheckRenumberChoice(meet(), 1, 998, c.choice, prompt()), c.passes) << c.name;
        EXPECT_EQ(c.choice.Accept, c.accept) << c.name;
        EXPECT_EQ(prompt().lastText(), c.message) << c.name;
    }
}

TEST_F(RenumberTest, DialogChecksOfTheOfferedRange)
{
    for (int n : {1, 12, 40, 41, 42, 43, 44, 45})
        addEvent({{"Event_no", n}});
    addEvent({{"Event_no", 12}, {"Event_ltr", "A"}});
    struct Case {
        const char* name;
        RenumberChoice choice;
        bool accept;
        const char* message;
        RenumberField focus;
        int start, end;
    };
    // Moving 40 to 45 up by 5 gives 45 to 50; 45 is held by an event that moves too, so it passes.
    // 1 to 10 up by 5 gives 6 to 15 and meets event 12. The range 0 to 2000 becomes 1 to 45, and
    // 45 + 960 exceeds 999. Start and end may be equal, as the single event shows.
    const QList<Case> cases{
        {"40 to 45 up by 5", {false, true, 5, 40, 45}, true, "", RenumberField::None, 40, 45},
        {"40 to 45 up by 955", {false, true, 955, 40, 45}, false,
         "The offset amount is too large and will cause the last event 45 to exceed 999.", RenumberField::Offset, 40, 45},
        {"3 to 10 down by 3", {false, false, 3, 3, 10}, false,
         "The offset amount is too large and will cause the first event 3 to be less than 1.", RenumberField::Offset, 3,
         10},
        {"20 to 10", {false, true, 1, 20, 10}, false,
         "The starting event number must be less than the ending event number.", RenumberField::Start, 20, 10},
        {"bounds correct the range", {false, true, 960, 0, 2000}, false,
         "The offset amount is too large and will cause the last event 45 to exceed 999.", RenumberField::Offset, 1, 45},
        {"1 to 10 up by 5 with an event 12 and none at 7", {false, true, 5, 1, 10}, false,
         "The offset amount will cause a duplicate event number.", RenumberField::Offset, 1, 10},
        {"13 to 39 down by 2 onto 12 and 12A", {false, false, 2, 13, 39}, false,
         "The offset amount will cause a duplicate event number.", RenumberField::Offset, 13, 39},
        {"a single event", {false, true, 100, 12, 12}, true, "", RenumberField::None, 12, 12},
        {"offset 9e9 held at 99999", {false, true, ReadRenumberBox("9e9"), 40, 45}, false,
         "The offset amount is too large and will cause the last event 45 to exceed 999.", RenumberField::Offset, 40, 45},
        {"offset -9e9 held at -99999", {false, true, ReadRenumberBox("-9e9"), 40, 45}, false,
         "The offset amount is too large and will cause the first event 40 to be less than 1.", RenumberField::Offset, 40,
         45},
    };
    for (Case c : cases) {
        prompt().clear();
        // Starts on a value other than None, so a passing choice shows that the check resets it.
        RenumberField focus = RenumberField::Start;
        EXPECT_EQ(CheckRenumberChoice(meet(), 1, 45, c.choice, prompt(), &focus), c.focus == RenumberField::None) << c.name;
        EXPECT_EQ(c.choice.Accept, c.accept) << c.name;
        EXPECT_EQ(prompt().lastText(), c.message) << c.name;
        EXPECT_EQ(focus, c.focus) << c.name;
        // The corrected range stays in the choice even when it is refused, but a reversed range
        // such as 20 to 10 is left as entered.
        EXPECT_EQ(c.choice.StartEventNo, c.start) << c.name;
        EXPECT_EQ(c.choice.EndEventNo, c.end) << c.name;
    }
}

TEST(RenumberBoxTest, LeadingWholeNumberHalvesToEven)
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Text without a leading number
    // gives 0, what follows the number is ignored, an exponent counts, and the result is held
    // between -99999 and 99999.
    const std::pair<const char*, int> cases[] = {{"", 0},    {"abc", 0},   {"5", 5},     {" 7x", 7},  {"2.5", 2},
                                                 {"3.5", 4}, {"-2.5", -2}, {"9e9", 99999}, {"-9e9", -99999}, {"1e2", 100}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ReadRenumberBox(text), value) << text;
}

TEST_F(RenumberTest, BoundsComeFromTheListsFirstAndLastRows)
{
    // The higher number is added first, so bounds of 4 and 40 depend on the list being in number
    // order rather than in the order of adding.
    addEvent({{"Event_no", 40}});
    addEvent({{"Event_no", 4}});
    common::GridArray array;
    BuildEventGridArray(meet(), array, SeedingOptionLists::load(), services(), 0);
    int low = 0;
    int high = 0;
    RenumberBounds(meet(), array, low, high);
    EXPECT_EQ(low, 4);
    EXPECT_EQ(high, 40);
}

} // namespace
