// Wind entries turned into stored readings with either decimal separator, and the readings
// of a round loaded from and saved to a real meet database.
#include "CommonMeetTest.h"

#include "common/WindReadings.h"

using namespace velmora::common;

namespace velmora::test {
namespace {

const QString InvalidWind = QStringLiteral("Invalid entry for wind reading. Examples: 0.3, -1.1. Maximum is 9.9 or -9.9");

// Entries are written with a point; under the decimal comma the operator types a comma.
// Stored readings always keep the point.
class ParseWindEntryTest : public SeparatorTest {};

TEST_P(ParseWindEntryTest, EntriesBecomeStoredReadings)
{
    struct Case {
        const char* entry;
        const char* reading; // nullptr: refused
    };
    const Case cases[] = {
        {"", " "}, {"abc", " "}, {"-", " "}, {"  ", " "},
        {"0", "+0.0"}, {"0.0", "+0.0"}, {".", "+0.0"}, {"-0", "-0.0"}, {"-0.0", "-0.0"},
        {"5", nullptr}, {"-5", nullptr},
        {"5.", "5.0"}, {"12", "1.2"}, {"-12", "-1.2"}, {"10", "1.0"}, {"99", "9.9"},
        {"123", nullptr}, {"100", nullptr}, {"10.0", nullptr}, {"-10.0", nullptr},
        {".5", "0.5"}, {"055", "5.5"}, {" 1.3 ", "1.3"},
        {"1.21", "1.3"}, {"1.20", "1.2"}, {"-1.25", "-1.2"},
        {"1.234", "1.3"}, {"1.200", "1.2"}, {"1.205", "1.3"}, {"-1.234", "-1.2"},
        {"1.99", "2.0"}, {"0.05", "0.1"}, {"0.99", "1.0"},
        // the maximum holds after rounding: 10.0 could never be typed back
        {"9.9", "9.9"}, {"9.90", "9.9"}, {"9.95", nullptr}, {"9.91", nullptr}, {"-9.95", "-9.9"},
        {"+2.1", "2.1"}, {"1.2.3", "1.3"}, {"1-2", "1.2"}, {"m/s 2.4", "2.4"},
        // a head wind under a tenth is a calm reading, not a missing one
        {"-0.05", "+0.0"}, {"-0.09", "+0.0"}, {"-0.1", "-0.1"}, {"-0.10", "-0.1"},
        // more than three decimals round like three, so the reading fits its four characters
        {"1.2345", "1.3"}, {"1.20000", "1.2"}, {"-1.2345", "-1.2"}, {"9.9501", nullptr},
        // leading zeros never make the reading longer than four characters
        {"0005", "0.5"}, {"000.5", "0.5"}, {"007.25", "7.3"},
    };
    for (const Case& c : cases) {
        QString reading = QStringLiteral("old");
        const bool accepted = ParseWindEntry(local(QString::fromLatin1(c.entry)), reading, false, formats(), prompt());
        EXPECT_EQ(accepted, c.reading != nullptr) << c.entry;
        if (c.reading) {
            EXPECT_EQ(reading, QString::fromLatin1(c.reading)) << c.entry;
            EXPECT_LE(reading.size(), 4) << c.entry;
        } else {
            EXPECT_TRUE(reading.isEmpty()) << c.entry;
        }
    }
    EXPECT_TRUE(prompt().texts().isEmpty()); // refused silently when not asked to tell
}

// Printouts show every reading signed, with the separator in use; the wind-aided ones are those
// above 2.0.
TEST_P(ParseWindEntryTest, ReadingsAreShownSignedAndAidedAboveTwo)
{
    struct Case {
        const char* stored;
        const char* shown;
        bool aided;
    };
    const Case cases[] = {
        {"1.2", "+1.2", false}, {"1.2 ", "+1.2", false}, {"+0.0", "+0.0", false}, {"-0.4", "-0.4", false},
        {"2.0", "+2.0", false}, {"2.1", "+2.1", true},   {"10.0", "+10.0", true}, {"-2.3", "-2.3", false},
        {"-0.0", "", false},    {" ", "", false},        {"", "", false},         {"NWI", "NWI", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownWindReading(QString::fromLatin1(c.stored), formats()), local(QString::fromLatin1(c.shown)))
            << c.stored;
        EXPECT_EQ(WindAided(QString::fromLatin1(c.stored)), c.aided) << c.stored;
    }
}

TEST_P(ParseWindEntryTest, ARefusalIsToldWhenAsked)
{
    QString reading;
    EXPECT_FALSE(ParseWindEntry(local("12.5"), reading, true, formats(), prompt()));
    EXPECT_EQ(prompt().texts(), QStringList{InvalidWind});
    EXPECT_TRUE(ParseWindEntry(local("1.5"), reading, true, formats(), prompt()));
    EXPECT_EQ(prompt().texts().size(), 1);
}

TEST_P(ParseWindEntryTest, TimingSystemFilesWriteThePoint)
{
    QString reading;
    EXPECT_TRUE(ParseWindEntry("-1.25", reading, false, formats(), prompt()));
    EXPECT_EQ(reading, "-1.2");
    // The comma is a decimal separator only where the system writes one.
    EXPECT_EQ(ParseWindEntry("1,21", reading, false, formats(), prompt()), !formats().decimalPoint);
    if (!formats().decimalPoint) {
        EXPECT_EQ(reading, "1.3");
    }
}

VELMORA_WITH_BOTH_SEPARATORS(ParseWindEntryTest);

class WindReadingsTest : public CommonMeetTest {
protected:
    void addReading(qint64 eventPtr, qint64 multPtr, const char* round, int heat, const QString& reading)
    {
        addRow("Windreading", {{"event_ptr", eventPtr}, {"Mult_ptr", multPtr}, {"Rnd_ltr", round},
                               {"Heat_no", heat}, {"wind_reading", reading}});
    }
    std::vector<db::Row> roundRows(qint64 eventPtr, qint64 multPtr, const char* round)
    {
        return meet().select("SELECT * FROM Windreading WHERE event_ptr = ? AND Mult_ptr = ? AND Rnd_ltr = ?",
                             {eventPtr, multPtr, round});
    }
    // heat=reading pairs of a round, by heat
    QStringList stored(qint64 eventPtr, qint64 multPtr, const char* round)
    {
        QStringList out;
        for (const db::Row& row : meet().select("SELECT * FROM Windreading WHERE event_ptr = ? AND Mult_ptr = ? "
                                                "AND Rnd_ltr = ? ORDER BY Heat_no",
                                                {eventPtr, multPtr, round}))
            out << row.text("Heat_no") + "=" + row.text("wind_reading");
        return out;
    }
    static QStringList all(const WindReadingArray& readings)
    {
        QStringList out;
        for (int heat = 1; heat <= readings.upperBound(); ++heat)
            out << readings.at(heat);
        return out;
    }
};

TEST_F(WindReadingsTest, LoadingFillsEveryHeatOfTheRound)
{
    addReading(7, 0, "F", 2, "1.2");
    addReading(7, 0, "F", 9, "2.0");   // a heat the round does not have
    addReading(7, 0, "F", 4, " ");     // blank: no reading
    addReading(7, 0, "F", 5, "-0.3");
    addReading(7, 0, "F", 5, "+0.0");  // the later row of a heat wins
    addReading(7, 0, "P", 1, "3.3");   // another round

    WindReadingArray readings;
    EXPECT_TRUE(LoadWindReadings(readings, roundRows(7, 0, "F"), 8));
    EXPECT_EQ(all(readings), QStringList({"-0.0", "1.2 ", "-0.0", "-0.0", "+0.0", "-0.0", "-0.0", "-0.0"}));

    EXPECT_TRUE(LoadWindReadings(readings, roundRows(7, 0, "P"), 0)); // no heats: left as it was
    EXPECT_EQ(readings.upperBound(), 8);
    EXPECT_TRUE(LoadWindReadings(readings, {}, 2));
    EXPECT_EQ(all(readings), QStringList({"-0.0", "-0.0"}));
}

TEST_F(WindReadingsTest, SavingAddsChangesAndDeletesRows)
{
    addReading(7, 3, "S", 2, "1.1");
    addReading(7, 3, "S", 3, "0.4");
    addReading(7, 3, "S", 4, "2.2");
    addReading(7, 3, "S", 5, "2.3");
    addReading(7, 3, "S", 6, "2.4");   // above the highest heat given: kept
    addReading(7, 0, "S", 1, "9.9");   // another sub-event
    addReading(8, 3, "S", 4, "9.8");   // another event

    WindReadingArray readings;
    readings.redim(3);
    readings.set(1, "-1.5"); // added
    readings.set(2, "-0.0"); // its row deleted
    readings.set(3, "+0.0"); // changed
    EXPECT_TRUE(SaveWindReadings(readings, meet(), 5, 7, 3, "S"));
    EXPECT_EQ(stored(7, 3, "S"), QStringList({"1=-1.5", "3=+0.0", "6=2.4"}));
    EXPECT_EQ(stored(7, 0, "S"), QStringList({"1=9.9"}));
    EXPECT_EQ(stored(8, 3, "S"), QStringList({"4=9.8"}));

    readings.redim(2); // no readings at all: nothing is added
    EXPECT_TRUE(SaveWindReadings(readings, meet(), 2, 9, 0, "F"));
    EXPECT_TRUE(stored(9, 0, "F").isEmpty());
}

TEST_F(WindReadingsTest, TypedAndTimingSystemReadingsAreStoredAlike)
{
    WindReadingArray typed;
    typed.redim(2);
    typed.set(1, "1.2");
    typed.set(2, "-0.4");
    SaveWindReadings(typed, meet(), 2, 7, 0, "F");
    SaveHeatWindReading(meet(), 8, 0, "F", 1, "1.2");
    SaveHeatWindReading(meet(), 8, 0, "F", 2, "-0.4");
    EXPECT_EQ(stored(7, 0, "F"), QStringList({"1=1.2 ", "2=-0.4"}));
    EXPECT_EQ(stored(8, 0, "F"), stored(7, 0, "F"));

    // One heat only; a blank reading stays as four blanks and loads as none.
    addReading(8, 0, "F", 2, "9.9"); // a stray second row of the heat takes it too
    SaveHeatWindReading(meet(), 8, 0, "F", 2, " ");
    EXPECT_EQ(stored(8, 0, "F"), QStringList({"1=1.2 ", "2=    ", "2=    "}));
    WindReadingArray loaded;
    LoadWindReadings(loaded, roundRows(8, 0, "F"), 2);
    EXPECT_EQ(all(loaded), QStringList({"1.2 ", "-0.0"}));
    EXPECT_THROW(SaveHeatWindReading(meet(), 8, 0, "F", 1, "12.345"), db::Error);
}

TEST_F(WindReadingsTest, ASavedRoundLoadsBackAsSaved)
{
    addReading(7, 0, "F", 1, "1.0");
    addReading(7, 0, "F", 1, "3.0"); // a stray second row of the heat
    WindReadingArray readings;
    LoadWindReadings(readings, roundRows(7, 0, "F"), 2);
    readings.set(1, "0.7");
    readings.set(2, "-2.0");
    SaveWindReadings(readings, meet(), 2, 7, 0, "F");
    WindReadingArray again;
    LoadWindReadings(again, roundRows(7, 0, "F"), 2);
    EXPECT_EQ(all(again), QStringList({"0.7 ", "-2.0"}));
}

TEST_F(WindReadingsTest, AFailedSaveLeavesTheRoundAsItWas)
{
    addReading(7, 0, "F", 1, "1.0");
    addReading(7, 0, "F", 3, "1.3");
    WindReadingArray readings;
    readings.redim(3);
    readings.set(1, "2.0");
    readings.set(2, "12.345"); // longer than a stored reading can be
    EXPECT_THROW(SaveWindReadings(readings, meet(), 3, 7, 0, "F"), db::Error);
    EXPECT_EQ(stored(7, 0, "F"), QStringList({"1=1.0", "3=1.3"}));
}

} // namespace
} // namespace velmora::test
