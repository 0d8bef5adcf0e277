// Export Advancers' lists and checks: which events it offers by rounds, status and kind, their
// order and placeholder; the standard tags' order and single tick; Create Export's checks and
// question in order.
#include "interchange/AdvancerLists.h"

#include "common/EventList.h"
#include "platform/ui/ScriptedPrompt.h"

#include "ImportFixture.h"

using namespace velmora;
using namespace velmora::interchange;
using namespace Qt::StringLiterals;
namespace col = velmora::common::EventListColumn;

namespace velmora::test {
namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// Flattens the loaded list to one string a row, so a test compares contents and order in a single
// check.
class AdvancerEventListTest : public ImportTest {
protected:
    // Number, status word and round letter of each row.
    QStringList rows(const QString& advType)
    {
        common::GridArray list;
        LoadAdvancerEventList(meet(), session.services(), advType, list);
        QStringList out;
        for (int r = 1; r <= list.lastRow(); ++r) {
            // A freshly loaded list must come with no event ticked, so every call of this helper
            // checks that in passing.
            EXPECT_FALSE(list.boolean(r, col::Tick));
            out << list.text(r, col::ShownNumber) + u'|' + list.text(r, col::StatusWord) + u'|'
                       + list.text(r, col::RoundStatus) + u'|' + list.text(r, col::Round) + u'|'
                       + list.text(r, col::ListKind);
        }
        // Kept so that a test can read columns the joined string leaves out, such as the title and
        // the event pointer.
        last = list;
        return out;
    }
    common::GridArray last;
};

// An event is listed once the round before its final is done. With three rounds, status B gives
// Un-Seeded, 3 gives Seeded and C gives Done, while A and 2 are too early and leave it out. S
// gives Scored, which shares the letter D with Done.
TEST_F(AdvancerEventListTest, FinalsListedByRoundsAndStatus)
{
    const struct {
        int rounds;
        const char* status;
        const char* row; // empty: not listed
    } cases[] = {
        {1, "U", "Un-Seeded|N"}, {1, "1", "Seeded|S"}, {1, "A", "Done|D"},     {1, "S", "Scored|D"},
        {2, "U", ""},            {2, "1", ""},         {2, "A", "Un-Seeded|N"}, {2, "2", "Seeded|S"},
        {2, "B", "Done|D"},      {2, "S", "Scored|D"}, {3, "A", ""},           {3, "2", ""},
        {3, "B", "Un-Seeded|N"}, {3, "3", "Seeded|S"}, {3, "C", "Done|D"},     {4, "B", ""},
        {4, "C", "Un-Seeded|N"}, {4, "4", "Seeded|S"}, {4, "D", "Done|D"},     {4, "S", "Scored|D"},
    };
    QStringList expected;
    int number = 0;
    for (const auto& c : cases) {
        // The number rises for unlisted events too, so the expected numbers have gaps: the first
        // two-round event to appear is 7, because 5 and 6 are still too early.
        addEvent({{"Event_no", ++number}, {"Event_rounds", c.rounds}, {"Event_stat", c.status}});
        if (*c.row)
            expected << QString::number(number) + u'|' + s(c.row) + u"|F|Perf"_s;
    }
    EXPECT_EQ(rows(s("T")), expected);
}

TEST_F(AdvancerEventListTest, KindsOrderAndPlaceholder)
{
    // Events 2, 10 and 2A in number order; a blank or missing type is track and field.
    addEvent({{"Event_no", 10}, {"Event_stat", "A"}, {"Event_Type", " "}});
    addEvent({{"Event_no", 2}, {"Event_stat", "A"}});
    addEvent({{"Event_no", 2}, {"Event_ltr", "A"}, {"Event_stat", "A"}, {"Event_Type", "T"}});
    addEvent({{"Event_no", 5}, {"Event_stat", "A"}, {"Event_Type", "C"}});
    addEvent({{"Event_no", 4}, {"Event_stat", "1"}, {"Event_Type", "R"}});
    // Two rounds and still unseeded, so the final is not reachable and event 3 stays out of the C
    // list although its type matches.
    addEvent({{"Event_no", 3}, {"Event_stat", "U"}, {"Event_rounds", 2}, {"Event_Type", "C"}});
    // Event 10 was inserted first and as text would sort before 2, so this holds only if numbers
    // are compared as numbers, with the letter deciding between 2 and 2A.
    EXPECT_EQ(rows(s("T")), (QStringList{s("2|Done|D|F|Perf"), s("2A|Done|D|F|Perf"), s("10|Done|D|F|Perf")}));
    // The C list takes events of type R as well as type C.
    EXPECT_EQ(rows(s("C")), (QStringList{s("4|Seeded|S|F|Perf"), s("5|Done|D|F|Perf")}));

    // Only events of the other kind, or none reachable: the placeholder.
    meet().execute(s("DELETE FROM Event WHERE Event_Type IN ('C', 'R')"));
    // The placeholder is a real row, so the row count is 1 and not 0. IsEventListPlaceholder is
    // what tells it from an event.
    EXPECT_EQ(rows(s("C")), QStringList{s(" | |N| |Heats")});
    EXPECT_EQ(last.text(1, col::Title), s("No events available"));
    EXPECT_EQ(last.text(1, col::EventPtr), s("0"));
    EXPECT_TRUE(common::IsEventListPlaceholder(last));
    meet().execute(s("DELETE FROM Event"));
    EXPECT_EQ(rows(s("T")).size(), 1);
    EXPECT_EQ(last.text(1, col::Title), s("No events available"));
}

TEST_F(AdvancerEventListTest, AlternateNumbersOfTheFinalWhenShown)
{
    const qint64 hurdles = addEvent({{"Event_no", 3}, {"Event_stat", "A"}});
    addEvent({{"Event_no", 7}, {"Event_stat", "A"}});
    const qint64 morning = addMeetRow(meet(), s("Session"), {{"Sess_no", 1}, {"Sess_name", "Morning"}});
    // The alternate number sits on the session item, tied to the event and its round F. Event 7
    // has no such item and keeps its own number.
    addMeetRow(meet(), s("Sessitem"), {{"Sess_ptr", morning}, {"Sess_order", 1}, {"Event_ptr", hurdles},
                                       {"Sess_rnd", "F"}, {"Multi_ptr", 0}, {"AltEvent_no", 12},
                                       {"AltEvent_ltr", "B"}});
    EXPECT_EQ(rows(s("T")), (QStringList{s("3|Done|D|F|Perf"), s("7|Done|D|F|Perf")}));
    session.MeetSettings().showAlternate_EventNumbers = true;
    // Nothing but the setting changed between the two loads: 3 becomes 12B and so moves behind 7.
    EXPECT_EQ(rows(s("T")), (QStringList{s("7|Done|D|F|Perf"), s("12B|Done|D|F|Perf")}))
        << "shown and sorted by the alternate number";
}

// The expected keys begin with 100 minus the leading number, so 10St (90) sorts before 9Sec (91).
// A name starting with a letter gets z and that letter, which puts it after the digits. The
// trimmed name follows, filled on the left with z to four characters. 1.5 counts as 1, and an
// empty name as 0, giving 100.
TEST(StandardTagSortKeyTest, NumbersFirstLargerFirstThenLetters)
{
    const struct {
        const char* name;
        const char* key;
    } cases[] = {
        {"9Sec", "919Sec"}, {"10St", "9010St"}, {"Conf", "zCConf"}, {" AB ", "zAzzAB"}, {"85", "15zz85"},
        {"5", "95zzz5"},    {"", "100zzzz"},    {"05ab", "9505ab"}, {"1.5", "99z1.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StandardTagSortKey(s(c.name)), s(c.key)) << c.name;
}

class StandardTagListTest : public ImportTest {
protected:
    // Marks a ticked tag with a star, so one string shows order and ticks together.
    QStringList names()
    {
        QStringList out;
        for (int r = 1; r <= tags.lastRow(); ++r)
            out << tags.text(r, tagcol::Name) + (tags.boolean(r, tagcol::Ticked) ? u"*"_s : QString());
        return out;
    }
    // Returns the key of the new row, the value TickStandardTag is expected to hand back for that
    // tag.
    qint64 addTag(const char* name) { return addMeetRow(meet(), s("TagNames"), {{"tag_name", s(name)}}); }
    common::GridArray tags;
};

TEST_F(StandardTagListTest, OrderAndOneTickAtMost)
{
    const qint64 sectional = addTag("9Sec");
    const qint64 state = addTag("10St");
    addTag("Conf");
    addTag("85Rg");
    LoadStandardTagList(meet(), tags);
    EXPECT_EQ(names().join(u'|'), s("85Rg|10St|9Sec|Conf"));

    // Starts at a value no step expects, so the first tick has to write the pointer itself.
    std::int32_t tagPtr = -1;
    const struct {
        int row;
        const char* after;
        qint64 tagPtr;
    } steps[] = {
        {3, "85Rg|10St|9Sec*|Conf", sectional},
        {2, "85Rg|10St*|9Sec|Conf", state},
        {2, "85Rg|10St|9Sec|Conf", 0},
    };
    // The steps share one grid and one pointer. Ticking row 2 must clear the tick left on row 3,
    // and ticking row 2 again takes its own tick off and sets the pointer to 0.
    for (const auto& step : steps) {
        EXPECT_TRUE(TickStandardTag(tags, step.row, tagPtr));
        EXPECT_EQ(names().join(u'|'), s(step.after));
        EXPECT_EQ(tagPtr, step.tagPtr);
    }
}

TEST_F(StandardTagListTest, NoTagsGiveOneRowThatCannotBeTicked)
{
    LoadStandardTagList(meet(), tags);
    // Stops the test on a wrong count, since the checks below read row 1.
    ASSERT_EQ(tags.rowCount(), 1);
    EXPECT_EQ(tags.text(1, tagcol::Name), s(" "));
    EXPECT_EQ(tags.text(1, tagcol::Ptr), s("0"));
    std::int32_t tagPtr = 0;
    EXPECT_FALSE(TickStandardTag(tags, 1, tagPtr));
    EXPECT_FALSE(tags.boolean(1, tagcol::Ticked));
    EXPECT_EQ(tagPtr, 0);
}

// Rows of an event list by their round status letters, ticked where upper case.
common::GridArray eventRows(const char* letters)
{
    // At least one row is made, even for an empty string.
    common::GridArray list(1, std::max<int>(1, int(strlen(letters))), 0, col::SortKey);
    for (int r = 1; letters[r - 1]; ++r) {
        const QChar c = QChar::fromLatin1(letters[r - 1]);
        // The case of the letter carries the tick alone. The stored status is upper case either
        // way, so d is a finished event that is not ticked.
        list.set(r, col::Tick, c.isUpper());
        list.set(r, col::RoundStatus, QString(c.toUpper()));
        list.set(r, col::EventPtr, QString::number(r));
    }
    return list;
}

// Where two checks fail, the earlier one speaks: 5 over 3 with no tag shows tooMany and not
// needTag. A maximum of 0 sets no limit. Kind C skips the place, tag and number checks but not the
// roster one. Unticked events do not count, so Dds passes without a question while DDS asks.
TEST(AcceptAdvancersOptionsTest, ChecksAndQuestionInOrder)
{
    const QString tooMany = s("Top How Many cannot exceed Max Qualifiers !");
    const QString needTag = s("To use the Max Qualifiers, you must select one Time Standard !");
    const QString roster = s("Cannot select entire roster and custom select athletes !");
    const QString proceed = s("One or more of the events selected have not been completed !\r"
                              "These events will not advance any entries.\r\rProceed ?");
    const QString none = s("None of the events selected have the finals completed or scored !");
    const QString number = s("Please enter a number for Top How Many or Maximum Qualifiers !");
    const struct {
        const char* kind;
        int top, max, tag;
        bool ccAth, wholeRoster;
        const char* events; // round status letters, upper case ticked
        ui::Answer answer;
        QString shown;
        bool accepted;
    } cases[] = {
        {"T", 5, 3, 7, false, false, "D", ui::Answer::No, tooMany, false},
        {"T", 3, 5, 7, false, false, "D", ui::Answer::No, QString(), true},
        {"T", 5, 0, 0, false, false, "D", ui::Answer::No, QString(), true},
        {"T", 5, 3, 0, false, false, "D", ui::Answer::No, tooMany, false},
        {"T", 3, 5, 0, false, false, "D", ui::Answer::No, needTag, false},
        {"C", 5, 3, 0, false, false, "D", ui::Answer::No, QString(), true},
        {"T", 1, 0, 0, true, true, "D", ui::Answer::No, roster, false},
        {"C", 1, 0, 0, true, true, "D", ui::Answer::No, roster, false},
        {"T", 1, 0, 0, false, false, "DDS", ui::Answer::Yes, proceed, true},
        {"T", 1, 0, 0, false, false, "DDS", ui::Answer::No, proceed, false},
        {"T", 1, 0, 0, false, false, "Dds", ui::Answer::No, QString(), true},
        {"T", 1, 0, 0, false, false, "SN", ui::Answer::No, none, false},
        {"T", 1, 0, 0, false, false, "ds", ui::Answer::No, none, false},
        {"T", 0, 0, 0, false, false, "D", ui::Answer::No, number, false},
        {"C", 0, 0, 0, false, false, "D", ui::Answer::No, QString(), true},
    };
    for (const auto& c : cases) {
        // A new prompt for each case keeps messages from adding up, so the comparison below proves
        // that one message or none was shown.
        ui::ScriptedPrompt prompt;
        prompt.queueAnswer(c.answer);
        AdvancersOptions o;
        o.TopMany = std::int16_t(c.top);
        o.MaxQual = std::int16_t(c.max);
        o.TagPtr = c.tag;
        o.CustomSelectCCAth = c.ccAth;
        o.SelectEntireRoster = c.wholeRoster;
        o.Evt_ = eventRows(c.events);
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.top) + "/" + std::to_string(c.max) + " " + c.events);
        EXPECT_EQ(AcceptAdvancersOptions(s(c.kind), o, prompt, s("T&F Velmora")), c.accepted);
        EXPECT_EQ(prompt.texts(), c.shown.isEmpty() ? QStringList() : QStringList{c.shown});
        // front() needs a message to exist, so the title is checked just for the cases that show
        // one.
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(prompt.shown().front().title, s("T&F Velmora"));
        }
    }
}

} // namespace
} // namespace velmora::test
