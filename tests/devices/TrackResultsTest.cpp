/*
 * Checks how timer result files are found, read and matched against the heat on show, using
 * fixture files and small inputs written inline. The helpers build the expected heat and the facts
 * about it, and ReadTrackResultLines compares a file's lines with those facts. A wrong header ends
 * in a refusal text, while a lane or number that does not fit only clears positionsMatch and
 * leaves the rows readable. Later tests cover locating files in a folder, turning time text into
 * seconds, and the small text rules for place words and event designations.
 */
#include "devices/TrackResults.h"

#include "common/HeatArray.h"
#include "common/MeetServices.h"
#include "platform/files/TextFile.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the global
// namespace beside QString and not in the test namespace below. With it, a failed comparison shows
// the text in quotes, which makes the trailing spaces that many expected cells carry visible.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace velmora::test {
namespace {

using namespace devices;
using namespace Qt::StringLiterals;
namespace H = common::HeatColumn;
namespace T = devices::TimerResColumn;

class TrackResultsTest : public FolderTest {
protected:
    static QStringList fixtureLines(const QString& name)
    {
        QStringList lines;
        // EXPECT and not ASSERT, because the fatal macros only compile in functions returning
        // void. After a failed read the test goes on with whatever lines were filled in.
        EXPECT_TRUE(files::readLines(QDir(fixturesDir()).filePath(u"lynx/"_s + name), &lines));
        return lines;
    }
};

// A shown heat: one row per lane, with its competitor number (0: an empty lane) and relay number.
common::HeatArray heatOf(const std::vector<std::tuple<int, int, int>>& lanes)
{
    common::HeatArray rows(1, int(lanes.size()), 0, common::HeatArrayLastColumn);
    // Heat rows count from 1, matching the lower bound given to the array.
    int r = 1;
    for (const auto& [lane, compNo, relayNo] : lanes) {
        rows.set(r, H::Lane, QString::number(lane));
        rows.set(r, H::CompNo, QString::number(compNo));
        // An empty lane gets a single space as its name, not an empty string.
        rows.set(r, H::Name, compNo > 0 ? u"Runner "_s + QString::number(compNo) : u" "_s);
        rows.set(r, H::RelayNo, QString::number(relayNo));
        ++r;
    }
    return rows;
}

// Defaults to the LYNXF column layout; a test for another layout overwrites the code afterwards.
// The rows are taken by value and moved, so a caller's heat can be used again for the next case.
TrackFileFacts factsOf(const QString& event, int ordinal, int heat, common::HeatArray rows)
{
    TrackFileFacts facts;
    facts.photoFinishCode = u"LYNXF"_s;
    facts.designation = event;
    facts.ordinal = ordinal;
    facts.heat = heat;
    facts.heatRows = std::move(rows);
    return facts;
}

// The heat test.lif was timed for: lanes 1 to 6, lane 5 empty.
common::HeatArray sampleHeat()
{
    return heatOf({{1, 171, 0}, {2, 238, 0}, {3, 5, 0}, {4, 24, 0}, {5, 0, 0}, {6, 263, 0}});
}

TEST_F(TrackResultsTest, TheSampleFilesAreReadWhole)
{
    const TrackFileRead read = ReadTrackResultLines(fixtureLines(u"unicycling-registration__test.lif"_s),
                                                    factsOf(u"7"_s, 1, 1, sampleHeat()));
    ASSERT_TRUE(read.refusal.isEmpty()) << qPrintable(read.refusal);
    EXPECT_TRUE(read.positionsMatch);
    EXPECT_TRUE(read.lanesGiven);
    EXPECT_FALSE(read.timesAndPlacesOnly);
    EXPECT_EQ(read.wind, u""_s);
    // Five rows for six lanes, since lane 5 is empty. They stay in the file's order of finish: row
    // 1 is the winner from lane 4 and row 5 the runner from lane 1.
    ASSERT_EQ(read.rows.lastRow(), 5);
    // The sort key is the lane padded to three digits, so lane 4 gives "004", while the position
    // keeps the plain "4".
    EXPECT_EQ(read.rows.text(1, T::SortKey), u"004"_s);
    EXPECT_EQ(read.rows.text(1, T::Position), u"4"_s);
    EXPECT_EQ(read.rows.text(1, T::CompNo), u"24"_s);
    EXPECT_EQ(read.rows.text(1, T::Name), u"MARRAPODI, Romain"_s);
    // Team, time and place cells end in a space, but position and number cells do not. Code
    // comparing these cells has to allow for that.
    EXPECT_EQ(read.rows.text(1, T::Team), u"France "_s);
    EXPECT_EQ(read.rows.text(1, T::Time), u"8.31 "_s);
    EXPECT_EQ(read.rows.text(1, T::Place), u"1 "_s);
    EXPECT_EQ(read.rows.text(5, T::Position), u"1"_s);
    EXPECT_EQ(read.rows.text(5, T::CompNo), u"171"_s);

    // The two files of an unnamed race name event 0, round 0, heat 0 and give no numbers.
    const TrackFileRead race = ReadTrackResultLines(fixtureLines(u"unicycling-registration__800m14.lif"_s),
                                                    factsOf(u"0"_s, 0, 0, heatOf({{1, 0, 0}})));
    ASSERT_TRUE(race.refusal.isEmpty());
    ASSERT_EQ(race.rows.lastRow(), 8);
    EXPECT_EQ(race.rows.text(4, T::Position), u"6"_s);
    EXPECT_EQ(race.rows.text(4, T::CompNo), u"0"_s);
    EXPECT_EQ(race.rows.text(1, T::Time), u"2:35.19 "_s);
    // The heat passed in has only lane 1, so a row such as the fourth, in lane 6, cannot fit. The
    // file is still read in full.
    EXPECT_FALSE(race.positionsMatch);
    const TrackFileRead second = ReadTrackResultLines(fixtureLines(u"unicycling-registration__test2.lif"_s),
                                                      factsOf(u"0"_s, 0, 0, heatOf({{1, 0, 0}})));
    ASSERT_EQ(second.rows.lastRow(), 4);
    EXPECT_EQ(second.rows.text(1, T::Time), u"9.232 "_s);
}

TEST_F(TrackResultsTest, RefusalsOfTheHeaderLine)
{
    const common::HeatArray heat = sampleHeat();
    struct Case {
        QStringList lines;
        QString refusal;
    };
    // The header needs at least event, round and heat. Blank lines around it are skipped, and
    // round and heat compare as numbers: "01" and "1.0" both equal 1, and the space after "7" is
    // ignored. A mismatch in any one of the three refuses the file, and the message is compared
    // whole, including its \r breaks.
    const Case cases[] = {
        {{u"7,1"_s, u"1,24,4,A,B,C,8.31"_s}, u"Problem reading results file."_s},
        {{u""_s, u"  7,1,1  "_s, u""_s}, u"No results found in the results file."_s},
        {{u"7,1,2,x"_s, u"1,24,4,A,B,C,8.31"_s},
         u"Problem, Results Mismatch !\r\rResult file: event 7, round 1, heat 2\r    Korvex: event 7, round 1, heat 1"_s},
        {{u"8,1,1"_s, u"1,24,4,A,B,C,8.31"_s},
         u"Problem, Results Mismatch !\r\rResult file: event 8, round 1, heat 1\r    Korvex: event 7, round 1, heat 1"_s},
        {{u"7,2,1"_s, u"1,24,4,A,B,C,8.31"_s},
         u"Problem, Results Mismatch !\r\rResult file: event 7, round 2, heat 1\r    Korvex: event 7, round 1, heat 1"_s},
        {{u"7 ,01,1.0,x,+1.2"_s, u"1,24,4,A,B,C,8.31"_s}, QString()},
    };
    for (const Case& c : cases) {
        const TrackFileRead read = ReadTrackResultLines(c.lines, factsOf(u"7"_s, 1, 1, heat));
        EXPECT_EQ(read.refusal, c.refusal) << qPrintable(c.lines.join(u'|'));
    }
    EXPECT_FALSE(ReadTrackResultLines({}, factsOf(u"7"_s, 1, 1, heat)).refusal.isEmpty());
    const TrackFileRead windy = ReadTrackResultLines({u"7,1,1,x,+1.2"_s, u"1,24,4,A,B,C,8.31"_s},
                                                     factsOf(u"7"_s, 1, 1, heat));
    // In this layout the wind is the fifth header field, after one that is passed over.
    EXPECT_EQ(windy.wind, u"+1.2"_s);
}

TEST_F(TrackResultsTest, PositionChecksAgainstTheShownHeat)
{
    struct Case {
        const char* line;
        bool relay;
        bool fits;
        const char* position;
    };
    // Result lines here hold place, number, lane, three text fields and the time. A given lane is
    // kept as the position even when it does not fit, so lane 9 still yields 9. Individuals need a
    // number equal to the lane's competitor; in relays a number of 0 is accepted as long as a lane
    // is given.
    const Case cases[] = {
        {"1,24,4,A,B,C,8.31", false, true, "4"},
        {"1,24,9,A,B,C,8.31", false, false, "9"},   // lane 9 of a heat of lanes 1 to 6
        {"1,0,5,A,B,C,8.31", false, false, "5"},    // lane 5 holds nobody
        {"1,99,4,A,B,C,8.31", false, false, "4"},   // another athlete's lane
        {"1,263,0,A,B,C,8.31", false, true, "6"},   // no lane: the athlete's own
        {"1,999,0,A,B,C,8.31", false, false, "0"},  // no lane, a stranger
        {"1,24,4,A,B,C", false, true, "0"},         // too short: skipped, its row stays empty
        {"1,7,4,A,B,C,40.1", true, true, "4"},      // the relay's number
        {"1,8,4,A,B,C,40.1", true, false, "4"},
        {"1,0,4,A,B,C,40.1", true, true, "4"},
        {"1,0,0,A,B,C,40.1", true, false, "0"},
    };
    common::HeatArray heat = sampleHeat();
    // Row 4 is lane 4, which keeps competitor 24 as well. One heat therefore serves both kinds of
    // case: individuals are checked against 24 and relays against 7.
    heat.set(4, H::RelayNo, u"7"_s);
    for (const Case& c : cases) {
        TrackFileFacts facts = factsOf(u"7"_s, 1, 1, heat);
        facts.indRel = c.relay ? u"R"_s : u"I"_s;
        const TrackFileRead read = ReadTrackResultLines({u"7,1,1"_s, QString::fromLatin1(c.line)}, facts);
        ASSERT_TRUE(read.refusal.isEmpty());
        EXPECT_EQ(read.positionsMatch, c.fits) << c.line;
        // Comparing as numbers lets "004" equal "4". An empty key converts to 0, which is how the
        // skipped short line meets its expected "0".
        EXPECT_EQ(read.rows.text(1, T::SortKey).toInt(), QString::fromLatin1(c.position).toInt()) << c.line;
    }
}

TEST_F(TrackResultsTest, MacFinishColumnsAndTimesAndPlacesOnly)
{
    TrackFileFacts facts = factsOf(u"7"_s, 1, 1, sampleHeat());
    facts.photoFinishCode = u"MACF"_s;
    facts.multPtr = 4;
    const TrackFileRead mac = ReadTrackResultLines({u"7,3,1,10,x,-0.4"_s, u"2,3,5,Last,First,x,Team,9.51"_s}, [&] {
        TrackFileFacts f = facts;
        // With ordinal 0 the header's round 3 is accepted.
        f.ordinal = 0;
        return f;
    }());
    ASSERT_TRUE(mac.refusal.isEmpty()) << qPrintable(mac.refusal);
    EXPECT_EQ(mac.wind, u"-0.4"_s);
    // The MACF layout puts the lane before the number, the reverse of LYNXF: "2,3,5" is place 2,
    // lane 3, competitor 5. Team and time also sit one field further on, and the wind is the sixth
    // header field.
    EXPECT_EQ(mac.rows.text(1, T::Position), u"3"_s);
    EXPECT_EQ(mac.rows.text(1, T::CompNo), u"5"_s);
    EXPECT_EQ(mac.rows.text(1, T::Time), u"9.51 "_s);
    EXPECT_EQ(mac.rows.text(1, T::Team), u"Team "_s);

    TrackFileRead places = ReadTrackResultLines({u"7,1,1"_s, u"1,,,,,,8.31"_s, u"2,,,,,,9.10"_s},
                                                factsOf(u"7"_s, 1, 1, sampleHeat()));
    EXPECT_TRUE(places.timesAndPlacesOnly);
    EXPECT_FALSE(places.positionsMatch);
    EXPECT_FALSE(places.lanesGiven);
    // Changes the rows in place. Place 2 becomes sort key "002", and the position takes over the
    // place text with its trailing space.
    UsePlacesAsPositions(places.rows);
    EXPECT_EQ(places.rows.text(2, T::SortKey), u"002"_s);
    EXPECT_EQ(places.rows.text(2, T::Position), u"2 "_s);
}

TEST_F(TrackResultsTest, FilesAreFoundByTheirFirstLineOrTheirName)
{
    const QString folder = meetDir();
    for (const QString& name : QDir(FolderTest::fixturesDir() + u"/lynx"_s).entryList({u"*.lif"_s}))
        ASSERT_TRUE(QFile::copy(FolderTest::fixturesDir() + u"/lynx/"_s + name, folder + u'/' + name));
    QFile other(folder + u"/other.LIF"_s);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("7 , 01 ,3\n1,24,4,A,B,C,8.31\n");
    // Closing flushes the buffered text, so the search below can read the header from disk.
    other.close();
    EXPECT_TRUE(FindSharedResultFile(folder, u"lif"_s, u"7"_s, 1, 1).endsWith(u"__test.lif"_s));
    // The header "7 , 01 ,3" matches event 7, round 1, heat 3 despite its spaces and leading zero,
    // and the extension matches whatever its case.
    EXPECT_TRUE(FindSharedResultFile(folder, u"lif"_s, u"7"_s, 1, 3).endsWith(u"other.LIF"_s));
    EXPECT_TRUE(FindSharedResultFile(folder, u"lif"_s, u"7"_s, 1, 2).isEmpty());
    EXPECT_TRUE(FindSharedResultFile(folder, u"lif"_s, u"8"_s, 1, 1).isEmpty());

    // The name is the event padded to four characters, the round, then the heat in two digits:
    // "12A", 2 and 10 give 012A210. The timer code selects the extension, and SCANO has none.
    EXPECT_EQ(QFileInfo(SerialResultFilePath(folder, u"LYNXS"_s, u"12A"_s, 2, 10)).fileName(), u"012A210.LIF"_s);
    EXPECT_EQ(QFileInfo(SerialResultFilePath(folder, u"HAWK"_s, u"7"_s, 1, 3)).fileName(), u"0007103.HWK"_s);
    EXPECT_EQ(QFileInfo(SerialResultFilePath(folder, u"MACF"_s, u"7"_s, 1, 3)).fileName(), u"0007103.MAC"_s);
    EXPECT_EQ(QFileInfo(SerialResultFilePath(folder, u"SCANO"_s, u"7"_s, 1, 3)).fileName(), u"0007103"_s);
    ASSERT_TRUE(QFile::copy(folder + u"/other.LIF"_s, folder + u"/0007103.lif"_s));
    // Once a file exists whose name differs only in case, the name found on disk is returned
    // instead of the built one.
    EXPECT_EQ(QFileInfo(SerialResultFilePath(folder, u"LYNXS"_s, u"7"_s, 1, 3)).fileName(), u"0007103.lif"_s);
}

class TimerTimeTest : public ::testing::TestWithParam<bool> {};

TEST_P(TimerTimeTest, TimesAreReadWithAPointWhateverTheSeparator)
{
    common::BasicMeetServices services;
    // The inputs are written with a point throughout, so both settings must give the same seconds.
    services.systemFormats.decimalPoint = GetParam();
    ui::ScriptedPrompt prompt;
    struct Case {
        const char* field;
        const char* code;
        double seconds;
        const char* place; // the place text afterwards
        bool readable;
    };
    // Without a colon, digits above the last two count as minutes: 123.45 is 1:23.45, or 83.45
    // seconds. Decimals past the third are cut, not rounded, and a trailing H is dropped. Empty
    // text, DNF and 1.2.3 count as a readable zero, whereas 12x is unreadable. For HAWK a status
    // word in the time field replaces the place.
    const Case cases[] = {
        {"59.99", "LYNXF", 59.99, "1 ", true},
        {"1:02", "LYNXF", 62, "1 ", true},
        {"1:02.34", "LYNXF", 62.34, "1 ", true},
        {"1:2.34", "LYNXF", 62.34, "1 ", true},
        {"1:02:03.456", "LYNXF", 3723.456, "1 ", true},
        {"12.3456", "LYNXF", 12.345, "1 ", true},
        {"12.34H", "LYNXF", 12.34, "1 ", true},
        {"123.45", "LYNXF", 83.45, "1 ", true},
        {"2:35.19", "LYNXF", 155.19, "1 ", true},
        {"9.232", "LYNXF", 9.232, "1 ", true},
        {"12", "LYNXF", 12, "1 ", true},
        {"", "LYNXF", 0, "1 ", true},
        {"DNF", "LYNXF", 0, "1 ", true},
        {"1.2.3", "LYNXF", 0, "1 ", true},
        {"12x", "LYNXF", 0, "1 ", false},
        {"DNS", "HAWK", 0, "DNS ", true},
        {"DQ", "HAWK", 0, "DQ ", true},
    };
    for (const Case& c : cases) {
        QString place = u"1 "_s;
        // Starts at -1 so that an expected zero proves the function wrote it.
        float seconds = -1;
        const bool readable = TimerTimeValue(QString::fromLatin1(c.field) + u' ', QString::fromLatin1(c.code), 100,
                                             u"A"_s, place, seconds, services, prompt);
        EXPECT_EQ(readable, c.readable) << c.field;
        if (readable) {
            // The tolerance is tight enough to tell 12.345 from both 12.346 and 12.3456, yet
            // leaves room for float precision at 3723.456.
            EXPECT_NEAR(seconds, c.seconds, 0.0005) << c.field;
        }
        EXPECT_EQ(place, QString::fromLatin1(c.place)) << c.field;
    }
    // Even the unreadable time is reported through the return value alone, without a message to
    // the user.
    EXPECT_TRUE(prompt.shown().isEmpty());
}

// Runs the whole table once with false and once with true.
INSTANTIATE_TEST_SUITE_P(PointAndComma, TimerTimeTest, ::testing::Bool());

TEST_F(TrackResultsTest, PlaceWordsAndDesignation)
{
    EXPECT_EQ(StatusOfPlaceWord(u" DNS "_s), u"S"_s);
    EXPECT_EQ(StatusOfPlaceWord(u"DNF"_s), u"D"_s);
    EXPECT_EQ(StatusOfPlaceWord(u"FS"_s), u"F"_s);
    EXPECT_EQ(StatusOfPlaceWord(u"SCR"_s), u"R"_s);
    EXPECT_EQ(StatusOfPlaceWord(u"DQ"_s), u"Q"_s);
    // Surrounding spaces are ignored but case is not, and a word that is not recognised gives an
    // empty status.
    EXPECT_EQ(StatusOfPlaceWord(u"dq"_s), QString());
    EXPECT_EQ(StatusOfPlaceWord(u"4"_s), QString());
    // With the flag set, the number and the trimmed letter are joined, so a blank letter adds
    // nothing. With it unset, the first text is returned as it is and the 3 and "B" have no
    // effect.
    EXPECT_EQ(EventDesignation(u"12"_s, true, 12, u"A "_s), u"12A"_s);
    EXPECT_EQ(EventDesignation(u"12"_s, true, 12, u" "_s), u"12"_s);
    EXPECT_EQ(EventDesignation(u"12A"_s, false, 3, u"B"_s), u"12A"_s);
}

} // namespace
} // namespace velmora::test
