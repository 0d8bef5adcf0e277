// Advancement texts, typed event numbers, short and age-grading event codes, caption lists
// and the in-lanes rule.
#include "CommonTest.h"

#include "common/EventCodes.h"
#include "common/EventTitles.h"
#include "common/InLanes.h"

using namespace velmora::common;

namespace velmora::test {
namespace {

// The place rule needs a count per heat above zero and a kind other than "T". Otherwise the text
// names only the total, followed by "Mark" for field events ("F") and "Time" for the rest. The
// place rule says "Best Times" even for a field event.
TEST(EventCodesTest, FormatAdvanceText)
{
    struct Case {
        const char* kind;
        int nextRound, perHeat;
        const char* trackOrField;
        int nextBest;
        const char* expected;
    };
    const Case cases[] = {
        {"P", 16, 3, "T", 2, "16 Advance:  Top 3 Each Heat plus Next 2 Best Times"},
        {"P", 12, 2, "F", 0, "12 Advance:  Top 2 Each Heat plus Next 0 Best Times"},
        {"P", 24, 0, "T", 4, "Top 24 Advance by Time"}, // no qualifiers per heat: no place rule
        {"T", 8, 2, "F", 0, "Top 8 Advance by Mark"},
        {"T", 8, 2, "T", 3, "Top 8 Advance by Time"},
        {"T", 0, 0, "", 0, "Top 0 Advance by Time"},
        {"", 9, 1, "F", 1, "9 Advance:  Top 1 Each Heat plus Next 1 Best Times"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatAdvanceText(c.kind, c.nextRound, c.perHeat, c.trackOrField, c.nextBest),
                  QString::fromLatin1(c.expected));
    }
}

// A stored gender wins over the sex and is trimmed and put in upper case first. Only when it is
// empty does the sex decide: W and G give F, B gives M, X stays X, and an empty sex falls back to
// M.
TEST(EventCodesTest, EventGenderCodeIsTheCodeNotTheWord)
{
    const char* cases[][3] = {
        {"F", "W", "F"}, {"F", "G", "F"}, {"M", "B", "M"}, {"M", "M", "M"}, {"X", "X", "X"},
        {" f", "W", "F"}, // as stored by older copies
        {"", "W", "F"},   {"", "G", "F"}, {"", "B", "M"}, {"", "X", "X"}, {"", "", "M"},
    };
    // Both inputs are streamed so that a failing pair can be told from the others.
    for (const auto& c : cases)
        EXPECT_EQ(EventGenderCode(QString::fromLatin1(c[0]), QString::fromLatin1(c[1])), QString::fromLatin1(c[2]))
            << c[0] << "/" << c[1];
}

// The text is trimmed, a capital at its end is taken as the letter, and the rest must be digits
// only. "12AB" gives up B, leaves "12A" and fails. The number is then 0, but the letter found is
// still handed back. A text without a letter yields a blank, and a text of nothing but blanks an
// empty string.
TEST(EventCodesTest, SplitEventNumber)
{
    struct Case {
        const char* text;
        bool valid;
        float number;
        const char* letter;
    };
    const Case cases[] = {
        {" 12A ", true, 12, "A"},
        {"12", true, 12, " "},
        {"007", true, 7, " "},
        {"A", false, 0, "A"},
        {"12a", false, 0, " "},  // lower case is no letter
        {"7 B", false, 0, "B"},  // the blank is not a digit
        {"12AB", false, 0, "B"},
        {"1.5", false, 0, " "},
        {"-3", false, 0, " "},
        {"", false, 0, ""},
        {"   ", false, 0, ""},
    };
    for (const Case& c : cases) {
        // Both outputs start with values that no case expects, so a call that left one unwritten
        // would fail, even where the result is false.
        float number = -1;
        QString letter = QStringLiteral("?");
        EXPECT_EQ(SplitEventNumber(c.text, number, letter), c.valid) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
        EXPECT_EQ(letter, QString::fromLatin1(c.letter)) << c.text;
    }
}

// A single blank means that there is no code. Kinds A and B gain an R from 5000 on when the type
// is R or C, so 4999 stays plain. Hurdles are moved to a standard distance: 80 and 100 become 100H
// for F and 110H for the other sexes, 200 and 300 become 400H, and 60 stays 60H. With measure E
// the sprint and the jump get no code, but the mile does.
TEST(EventCodesTest, GetRecordEventCode)
{
    struct Case {
        const char* kind;
        qint32 distance;
        const char* sex;
        const char* measure;
        const char* type;
        const char* expected;
    };
    const Case cases[] = {
        {"A", 100, "M", "M", " ", "100"},
        {"A", 5000, "M", "M", "R", "5000R"},
        {"B", 10000, "F", "M", "C", "10000R"},
        {"A", 400, "M", "M", "R", "400"},
        {"B", 4999, "M", "M", "C", "4999"},
        {"B", 5000, "M", "M", "T", "5000"},
        {"A", 100, "M", "E", " ", " "},        // yards are not graded
        {"C", 1, "M", "E", " ", "1MILE"},
        {"C", 1, "M", "E", "R", "1MILER"},
        {"D", 1760, "M", "E", " ", "1MILEW"},
        {"D", 1, "F", "M", " ", "1MILEW"},
        {"D", 3000, "F", "M", " ", "3000W"},
        {"E", 100, "F", "M", " ", "100H"},
        {"E", 80, "F", "M", " ", "100H"},
        {"E", 100, "M", "M", " ", "110H"},
        {"E", 80, "B", "M", " ", "110H"},
        {"E", 300, "F", "M", " ", "400H"},
        {"E", 200, "M", "M", " ", "400H"},
        {"E", 60, "F", "M", " ", "60H"},
        {"H", 3000, "M", "M", " ", "3000SC"},
        {"I", 21097, "M", "M", " ", "HMAR"},
        {"J", 42195, "M", "M", " ", "MAR"},
        {"K", 0, "M", "M", " ", "HJ"},
        {"N", 0, "M", "M", " ", "TJ"},
        {"S", 0, "M", "M", " ", "WT"},
        {"K", 0, "M", "E", " ", " "},
        {"T", 0, "M", "M", " ", " "},
        {"1", 0, "M", "M", " ", " "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetRecordEventCode(c.kind, c.distance, c.sex, c.measure, c.type), QString::fromLatin1(c.expected))
            << c.kind << " " << c.distance << " " << c.sex;
    }
}

// Unlike the record codes above, these keep the hurdle distance as given and write "1Mile" and
// "3000S". Kinds without a short code, such as J, and an empty kind give "UNK".
TEST(EventCodesTest, GetEventShortCode)
{
    EXPECT_EQ(GetEventShortCode("A", 100), "100");
    EXPECT_EQ(GetEventShortCode("B", 1500), "1500");
    EXPECT_EQ(GetEventShortCode("C", 1), "1Mile");
    EXPECT_EQ(GetEventShortCode("D", 3000), "3000W");
    EXPECT_EQ(GetEventShortCode("E", 110), "110H");
    EXPECT_EQ(GetEventShortCode("H", 3000), "3000S");
    EXPECT_EQ(GetEventShortCode("L", 0), "PV");
    EXPECT_EQ(GetEventShortCode("R", 0), "SP");
    EXPECT_EQ(GetEventShortCode("J", 42195), "UNK");
    EXPECT_EQ(GetEventShortCode("", 100), "UNK");
}

// Both the number of sub-events and the name are outputs. A code that is not in the list, or an
// empty one, counts as a pentathlon with five events.
TEST_F(CommonTest, GetMultiEventKind)
{
    struct Case {
        const char* code;
        int count;
        const char* name;
    };
    const Case cases[] = {
        {"1", 10, "Dec"}, {"2", 7, "Hept"}, {"3", 5, "Pent"}, {"4", 5, "Pent"}, {"5", 3, "Tri"},
        {"6", 5, "WtPent"}, {"7", 2, "Bi"}, {"8", 4, "Tet"}, {"9", 8, "Oct"}, {"X", 5, "Pent"}, {"", 5, "Pent"},
    };
    for (const Case& c : cases) {
        int count = 0;
        QString name;
        GetMultiEventKind(c.code, count, name, false, services());
        EXPECT_EQ(count, c.count) << c.code;
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.code;
    }
    // With the flag set, the name comes from the event names held by the services instead of the
    // short built-in ones; the count of 10 does not depend on it.
    services().setEventName(QLatin1Char('1'), QStringLiteral("Decathlon"));
    int count = 0;
    QString name;
    GetMultiEventKind("1", count, name, true, services());
    EXPECT_EQ(name, "Decathlon");
    EXPECT_EQ(count, 10);
    GetMultiEventKind("", count, name, true, services());
    EXPECT_EQ(name, "Dash"); // an empty code stands at the first position
    // The code is compared whole: "10" is not read as "1", so the name is "Pent" and not
    // "Decathlon".
    GetMultiEventKind("10", count, name, true, services());
    EXPECT_EQ(name, "Pent");
}

// A stored code is used directly as the list index, with "Unknown" at 0. Inserting or reordering a
// caption would therefore change the meaning of codes already stored.
TEST(EventCodesTest, CaptionListsAreIndexedByTheStoredCode)
{
    QStringList lists[10];
    // The old entry proves that the lists are replaced and not appended to; otherwise the first
    // list would have four entries instead of three.
    for (QStringList& list : lists)
        list = QStringList{"stale"};
    FillSeedingOptionLists(lists[0], lists[1], lists[2], lists[3], lists[4], lists[5]);
    FillCombinedTableLists(lists[6], lists[7], lists[8], lists[9]);
    // The sizes follow the argument order of the two calls: six seeding lists, then four
    // combined-table lists.
    const int sizes[] = {3, 2, 5, 5, 7, 6, 6, 4, 2, 4};
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(lists[i].size(), sizes[i]) << "list " << i;
        EXPECT_EQ(lists[i].at(0), "Unknown");
    }
    EXPECT_EQ(lists[0].at(2), "Place and Time");
    EXPECT_EQ(lists[2].at(4), "Seed Timed Finals as Prelims");
    EXPECT_EQ(lists[3].at(3), "Seed Rnd 1 of 2 as Finals");
    EXPECT_EQ(lists[4].at(6), "Waterfall Start");
    EXPECT_EQ(lists[5].at(5), "Comptetitor #");
    EXPECT_EQ(lists[6].at(5), "Alberta Hand");
    EXPECT_EQ(lists[7].at(3), "Best Points");
    EXPECT_EQ(lists[9].at(2), "High to Low Points");
}

// Whether a race runs in lanes depends on the distance, the rule letter and the kind of meet. With
// meet kind T, rule A allows individual races up to 880, so 881 fails, and relays up to 3200,
// though a relay of 150 fails. Rules C and F already refuse 800. Anything but "T" for track or
// field gives false.
TEST_F(CommonTest, InLanes)
{
    struct Case {
        const char* meetKind;
        qint32 distance;
        const char* kind;
        const char* indRel;
        const char* rule;
        const char* trackOrField;
        bool expected;
    };
    // The cases come in neighbours on either side of a limit, such as 880 and 881, 3200 and 3201,
    // or 600 and 601, so a shifted comparison shows up at once.
    const Case cases[] = {
        {"T", 100, "A", "I", "A", "T", true},
        {"T", 100, "A", "I", "F", "T", true},
        {"T", 599, "B", "I", "C", "T", true},
        {"T", 800, "B", "I", "A", "T", true},
        {"T", 800, "B", "I", "B", "T", true},
        {"T", 800, "B", "I", "C", "T", false},
        {"T", 800, "B", "I", "F", "T", false},
        {"T", 880, "B", "I", "A", "T", true},
        {"T", 881, "B", "I", "A", "T", false},
        {"T", 1500, "B", "I", "A", "T", false},
        {"T", 400, "C", "I", "A", "T", false},
        {"T", 400, "D", "I", "A", "T", false},
        {"T", 400, "W", "R", "A", "T", true},
        {"T", 3200, "W", "R", "A", "T", true},
        {"T", 3200, "W", "R", "C", "T", false},
        {"T", 3201, "W", "R", "A", "T", false},
        {"T", 150, "W", "R", "A", "T", false},
        {"T", 1, "W", "R", "A", "T", true},
        {"T", 200, "W", "R", "A", "T", true},
        {"T", 100, "A", "I", "A", "F", false},
        {"T", 100, "A", "I", "A", "", false},
        {"W", 1500, "H", "I", "A", "T", true},
        {"S", 600, "C", "I", "B", "T", true},
        {"S", 601, "C", "I", "B", "T", false},
        {"T", 100, "A", "X", "A", "T", false},
        {"T", 700, "A", "I", "", "T", false}, // an empty rule counts as a rule without lanes
    };
    for (const Case& c : cases) {
        // The meet kind is read from the settings and not passed as an argument, so it has to be
        // set before the call in each round of the loop.
        settings().MeetKindLetter = QString::fromLatin1(c.meetKind);
        EXPECT_EQ(InLanes(c.distance, c.kind, c.indRel, c.rule, c.trackOrField, settings()), c.expected)
            << c.meetKind << " " << c.distance << " " << c.kind << " " << c.indRel << " " << c.rule;
    }
}

} // namespace
} // namespace velmora::test
