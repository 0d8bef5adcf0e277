// Sort places, round columns and order keys of the results report.
#include "reports/ResultsReportForm.h"
#include "reports/ResultsReportKeys.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

// One call of SetSortPlaces with the key it must give. Keys are text, so the expected values
// include their leading zeros.
struct SortCase {
    qint32 place;
    QString trkField;
    QString entryQualStat;
    QString exh;
    // A result from an earlier round sorts behind the current ones: compiled style adds 10000 to
    // the place (5 gives 10005), by heat the heat number is replaced by 99.
    bool priorRnd;
    QString stat;
    bool scratched;
    int heatNo;
    qint32 heatPlace;
    bool byHeat;
    // Lets an exhibition entry keep its place in compiled style, but only when exh carries the X.
    // An x in entryQualStat still gives 77777, and by heat the flag changes nothing.
    bool exhibitionRank;
    QString expected;
};

// Pins down the complete key for each combination, since report order depends on these strings.
// Changing one code can move a whole group of entries.
TEST(ResultsSortPlaces, PlaceAndHeatKeysWithTheirCodes)
{
    const QString b = u" "_s;
    // In compiled style a placed entry has its bare place as key, and codes stand in for a missing
    // one: 08887 for F, 08889 for Q, 09997 for R, 09998 for S. Prior-round codes carry a leading 1
    // instead of 0, so 10005 comes before 18886, 19999 and finally 20000 for no place and no
    // status. By heat the key is the heat in two digits and the heat place in three, 12 and 5
    // giving 12005; larger numbers are not cut, as 0199999 and 100886 show. Prior rounds use the
    // overall place there, so 99007 comes from 7, not 3.
    const SortCase cases[] = {
        // Compiled style
        {3, u"T"_s, b, b, false, b, false, 1, 2, false, false, u"3"_s},
        {0, u"T"_s, b, b, false, b, false, 0, 0, false, false, u"0"_s},
        {5, u"T"_s, b, b, true, b, false, 0, 0, false, false, u"10005"_s},
        {0, u"T"_s, b, b, true, b, false, 0, 0, false, false, u"20000"_s},
        {0, u"T"_s, b, b, true, u"N"_s, false, 0, 0, false, false, u"18886"_s},
        {0, u"T"_s, b, b, true, u"Q"_s, false, 0, 0, false, false, u"18889"_s},
        {0, u"T"_s, b, b, true, b, true, 0, 0, false, false, u"19999"_s},
        {0, u"T"_s, b, u"X"_s, true, b, false, 0, 0, false, false, u"87777"_s},
        {3, u"T"_s, b, u"X"_s, true, b, false, 0, 0, false, false, u"77777"_s},
        {4, u"T"_s, b, u"X"_s, false, b, false, 0, 0, false, true, u"4"_s},
        {4, u"T"_s, u"x"_s, b, false, b, false, 0, 0, false, true, u"77777"_s},
        {0, u"T"_s, b, u"X"_s, false, u"Q"_s, false, 0, 0, false, false, u"08889"_s},
        {0, u"T"_s, b, b, false, u"D"_s, true, 0, 0, false, false, u"09999"_s},
        {0, u"T"_s, b, b, false, u"F"_s, false, 0, 0, false, false, u"08887"_s},
        {0, u"T"_s, b, b, false, u"R"_s, false, 0, 0, false, false, u"09997"_s},
        {0, u"T"_s, b, b, false, u"S"_s, false, 0, 0, false, false, u"09998"_s},
        {6, u"T"_s, b, u"x"_s, false, u"Z"_s, false, 0, 0, false, false, u"6"_s},
        {6, u"T"_s, u"X"_s, b, false, u"P"_s, false, 0, 0, false, false, u"6"_s},
        // Results by heat
        {5, u"T"_s, b, b, false, b, false, 12, 5, true, false, u"12005"_s},
        {1, u"F"_s, b, b, false, b, false, 1, 99999, true, false, u"0199999"_s},
        {7, u"T"_s, b, b, true, b, false, 2, 3, true, false, u"99007"_s},
        {7, u"T"_s, b, b, true, b, true, 2, 3, true, false, u"99999"_s},
        {4, u"T"_s, b, u"X"_s, false, b, false, 3, 4, true, true, u"03777"_s},
        {0, u"T"_s, b, b, false, u"N"_s, false, 100, 0, true, false, u"100886"_s},
        {2, u"M"_s, b, b, false, b, false, 3, 1, true, false, u"2"_s},
    };
    for (const SortCase& c : cases) {
        // Starting from a non-empty key proves that the old text is replaced, not appended to, in
        // every case.
        QString key = u"old"_s;
        reports::SetSortPlaces(key, c.place, c.trkField, c.entryQualStat, c.exh, c.priorRnd, c.stat, c.scratched, c.heatNo,
                               c.heatPlace, c.byHeat, c.exhibitionRank);
        EXPECT_EQ(key, c.expected) << "place " << c.place << " stat " << c.stat.toStdString() << " heat " << c.heatNo;
    }
}

// A report shows the current round next to the one before it, and the first round next to the
// seed.
TEST(ResultsRoundColumns, TheRoundAndTheRoundBeforeIt)
{
    struct Case {
        int rounds;
        QString round;
        bool seedTime;
        QString expected; // seed, final, prelim, semi, qtr
    };
    // With three rounds the semi-final follows the prelims (PM), with four it follows the
    // quarter-final (MQ). The seedTime flag matters for a single final: SF with it, F without. A
    // prelim gets the seed column even when it is false. A round that does not fit the number of
    // rounds, such as S with two, sets nothing, not even the seed.
    const Case cases[] = {
        {1, u"F"_s, true, u"SF"_s},   {1, u"F"_s, false, u"F"_s},  {2, u"P"_s, false, u"SP"_s},
        {2, u"F"_s, true, u"FP"_s},   {3, u"F"_s, false, u"FM"_s}, {3, u"S"_s, false, u"PM"_s},
        {4, u"F"_s, false, u"FM"_s},  {4, u"S"_s, false, u"MQ"_s}, {4, u"Q"_s, false, u"PQ"_s},
        {2, u"S"_s, true, u""_s},     {2, u"Q"_s, true, u""_s},    {3, u"Q"_s, true, u""_s},
    };
    for (const Case& c : cases) {
        bool seed = false, final = false, prelim = false, semi = false, qtr = false;
        reports::SetBooleans(c.rounds, c.round, seed, c.seedTime, final, prelim, semi, qtr);
        // Letters are joined in a fixed order, not in the order of the rounds, so a quarter-final
        // after the prelims reads PQ.
        QString flags;
        flags += seed ? u"S"_s : QString();
        flags += final ? u"F"_s : QString();
        flags += prelim ? u"P"_s : QString();
        flags += semi ? u"M"_s : QString();
        flags += qtr ? u"Q"_s : QString();
        EXPECT_EQ(flags, c.expected) << c.rounds << " " << c.round.toStdString();
    }
}

// One event list row in the event grid's columns.
common::GridArray listRow(const QString& number, const QString& round, const QString& gender, double distance,
                          const QString& stroke, const QString& indRel, int lowAge, int highAge, const QString& sex,
                          int division = 0)
{
    // Column 29 is left empty here; the sorting test below uses it for the order key. The other
    // columns not set stay empty as well.
    common::GridArray list(1, 1, 0, 29);
    list.set(1, 1, number);
    list.set(1, 2, round);
    list.set(1, 8, gender);
    list.set(1, 9, QString::number(distance));
    list.set(1, 10, stroke);
    list.set(1, 11, indRel);
    list.set(1, 22, QString::number(lowAge));
    list.set(1, 23, QString::number(highAge));
    list.set(1, 25, QString::number(division));
    list.set(1, 26, sex);
    return list;
}

// Every part has a fixed width, so comparing the keys as text gives the same order as comparing
// the parts one after another.
TEST(ResultsEventOrder, KeysOfEachOrder)
{
    common::MeetSettingsRecord meet;
    meet.Meet_class = 1;
    struct Case {
        common::GridArray row;
        QString trkField;
        int multiEvent;
        int format;
        bool divisions;
        int meetClass;
        QString expected;
    };
    // The first key splits into 3 (sex B), 1 (run), A, 000100, 014, 986 and T. The low age is
    // stored as 999 - 13 = 986, so that of two events with the same high age the one with the
    // higher low age comes first. Divisions add two digits: after the sex code in publication
    // order (3, 02, 1, A), after the ages in the other two. There the low age stands unreversed,
    // 013 and not 986.
    const Case cases[] = {
        // Publication order: gender, kind, sort kind, distance, high age, reversed low age, round (F as T).
        {listRow(u"3"_s, u"F"_s, u"M"_s, 100, u"A"_s, u"I"_s, 13, 14, u"B"_s), u"T"_s, 0, 0, false, 1, u"31A000100014986T"_s},
        {listRow(u"3"_s, u"P"_s, u"M"_s, 100, u"A"_s, u"I"_s, 13, 14, u"B"_s), u"T"_s, 0, 0, false, 1, u"31A000100014986P"_s},
        // A mile sorts with the 1600 m run.
        {listRow(u"9"_s, u"F"_s, u"F"_s, 1, u"C"_s, u"I"_s, 0, 109, u"W"_s), u"T"_s, 0, 0, false, 1, u"21B001600109999T"_s},
        {listRow(u"9"_s, u"F"_s, u"F"_s, 1600, u"B"_s, u"I"_s, 0, 109, u"W"_s), u"T"_s, 0, 0, false, 1, u"21B001600109999T"_s},
        // Hurdles, steeplechase, relays, throws, combined events and walks.
        {listRow(u"4"_s, u"F"_s, u"F"_s, 100, u"F"_s, u"I"_s, 0, 18, u"G"_s), u"T"_s, 0, 0, false, 1, u"12G000100018999T"_s},
        {listRow(u"4"_s, u"F"_s, u"F"_s, 3000, u"H"_s, u"I"_s, 0, 18, u"G"_s), u"T"_s, 0, 0, false, 1, u"13H003000018999T"_s},
        {listRow(u"5"_s, u"F"_s, u"X"_s, 400, u"W"_s, u"R"_s, 0, 18, u"X"_s), u"T"_s, 0, 0, false, 1, u"54W000400018999T"_s},
        {listRow(u"6"_s, u"F"_s, u"M"_s, 0, u"R"_s, u"I"_s, 0, 18, u"M"_s), u"F"_s, 0, 0, false, 1, u"45O000000018999T"_s},
        {listRow(u"7"_s, u"F"_s, u"M"_s, 0, u"1"_s, u"I"_s, 0, 18, u"M"_s), u"M"_s, 0, 0, false, 1, u"46a000000018999T"_s},
        {listRow(u"8"_s, u"F"_s, u"M"_s, 5000, u"D"_s, u"I"_s, 0, 18, u"M"_s), u"T"_s, 0, 0, false, 1, u"47D005000018999T"_s},
        // Masters: gender after the distance.
        {listRow(u"3"_s, u"F"_s, u"M"_s, 100, u"A"_s, u"I"_s, 40, 44, u"M"_s), u"T"_s, 0, 0, false, 6, u"1A0001004044959T"_s},
        // Event number order: number and letter, sub-event, gender, ages, round.
        {listRow(u"12A"_s, u"S"_s, u"M"_s, 100, u"A"_s, u"I"_s, 9, 10, u"B"_s), u"T"_s, 0, 1, false, 1, u"012A00M010009S"_s},
        {listRow(u"7"_s, u"F"_s, u"M"_s, 100, u"A"_s, u"I"_s, 9, 10, u"B"_s), u"T"_s, 3, 1, false, 1, u"007 03M010009T"_s},
        // Session order: running number, gender, ages.
        {listRow(u"7"_s, u"F"_s, u"F"_s, 100, u"A"_s, u"I"_s, 9, 10, u"G"_s), u"T"_s, 0, 2, false, 1, u"00004F010990"_s},
        // With divisions.
        {listRow(u"3"_s, u"F"_s, u"M"_s, 100, u"A"_s, u"I"_s, 13, 14, u"B"_s, 2), u"T"_s, 0, 0, true, 1, u"3021A000100014986T"_s},
        {listRow(u"3"_s, u"F"_s, u"M"_s, 100, u"A"_s, u"I"_s, 13, 14, u"B"_s, 2), u"T"_s, 0, 2, true, 1, u"00004M01401302"_s},
        {listRow(u"3"_s, u"F"_s, u"M"_s, 100, u"A"_s, u"I"_s, 13, 14, u"B"_s, 2), u"T"_s, 0, 1, true, 1, u"003 00M01401302T"_s},
        // No order chosen: no key.
        {listRow(u"3"_s, u"F"_s, u"M"_s, 100, u"A"_s, u"I"_s, 13, 14, u"B"_s), u"T"_s, 0, -1, false, 1, u""_s},
    };
    for (const Case& c : cases) {
        // The record is shared by all cases, so the class is set anew each time; 6 selects the
        // masters layout.
        meet.Meet_class = c.meetClass;
        // The constant 4 is the running number. It appears in the keys of the session order only,
        // padded to 00004.
        const QString key = c.divisions
            ? reports::BuildDivisionEventOrderKey(c.row, 1, u"4"_s, c.trkField, c.multiEvent, c.format, meet)
            : reports::BuildEventOrderKey(c.row, 1, u"4"_s, c.trkField, c.multiEvent, c.format, meet);
        EXPECT_EQ(key, c.expected) << c.row.text(1, 1).toStdString() << " format " << c.format;
    }
}

// A mile normally takes over the kind code B of the 1600 m run. With the meet letter L it keeps
// its own C and would sort apart from it.
TEST(ResultsEventOrder, LifeguardMeetsCompareKindCodesAsTheyAre)
{
    common::MeetSettingsRecord meet;
    meet.MeetKindLetter = u"L"_s;
    const common::GridArray mile = listRow(u"1"_s, u"F"_s, u"M"_s, 1, u"C"_s, u"I"_s, 0, 18, u"M"_s);
    EXPECT_EQ(reports::GetEventOrderCodes(mile, 1, u"T"_s, meet).sortKind, u"C"_s);
    meet.MeetKindLetter = u"T"_s;
    EXPECT_EQ(reports::GetEventOrderCodes(mile, 1, u"T"_s, meet).sortKind, u"B"_s);
}

// Publication keys hold no event number, so different events can share a key. They must then keep
// their order in the list.
TEST(ResultsEventOrder, SortingKeepsRowsWholeAndEqualKeysInOrder)
{
    // Column 1 numbers the rows and column 29 holds the keys. Reading column 1 afterwards shows
    // that the other cells moved along with the key.
    common::GridArray list(1, 3, 0, 29);
    const QString keys[] = {u"2B"_s, u"1A"_s, u"2B"_s};
    for (int row = 1; row <= 3; ++row) {
        list.set(row, 1, QString::number(row));
        list.set(row, 29, keys[row - 1]);
    }
    reports::SortReportEventList(list);
    // 1A moves to the front, and rows 1 and 3, both 2B, follow in their old order, which an
    // unstable sort would not guarantee.
    EXPECT_EQ(list.text(1, 1), u"2"_s);
    EXPECT_EQ(list.text(2, 1), u"1"_s);
    EXPECT_EQ(list.text(3, 1), u"3"_s);
}

} // namespace
