/*
 * Checks the text lines of entry cards, filled and blank, and the sort keys made from entry marks.
 * A test changes the round, the card values or the meet settings, then builds the lines for a
 * stock number and compares them by index. Lines without content must therefore stay as a single
 * blank, or the ones below would move up. Changes last until the test ends, so later checks in a
 * test build on earlier ones.
 */
#include "run/RunTest.h"

#include "common/SystemFormats.h"
#include "labels/EntryCards.h"
#include "reports/LanguageLabels.h"

#include <QLocale>

using namespace velmora::labels;

namespace velmora::test {
namespace {

// The lines of filled and blank entry cards, as the row writer fits them.
class EntryCardLinesTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        setMeet({{"Meet_name1", "Spring Invitational"}, {"Enter_ages", true}, {"use_compnumbers", true},
                 {"Meet_class", 3}});
        round.eventNumber = "12";
        round.eventTitle = "Women 4x100 Meter Relay";
        round.roundWord = "Finals";
        round.sessionDate = "18/04/2026";
        round.kindCode = "A";
        round.trkField = "T";
        round.measure = "M";
        card.team = "Lakeside TC";
        card.relayLetter = "B";
        card.relaySex = "W";
        card.relayAge = 40;
        // Unnamed legs print as underscores to be filled in by hand. Just the first two get names,
        // so the checks can tell a named leg from an open one.
        card.legs.fill(QString(28, '_'));
        card.legNumbers.fill(QString(9, '_'));
        card.legs[0] = "Ames, Ann 40";
        card.legs[1] = "Best, Bea 41";
        card.athlete = "Ames, Ann   40";
        card.regNo = "R123";
    }
    // Overwrites stock and relay on each call and leaves the rest of the round as the test set it.
    // The builder returns lines of free length, and they are cut here to the stock's width: 85, 65
    // or 55 characters.
    QStringList lines(int stock, bool relay)
    {
        round.stock = stock;
        round.relay = relay;
        const int width = stock == 6 || stock == 8 ? 85 : stock == 3 || stock == 7 || stock == 9 ? 65 : 55;
        QStringList fitted;
        for (const QString& line : BuildEntryCardLines(round, card, session.services(), words))
            fitted << FitLabelLine(line, width);
        return fitted;
    }
    QStringList blank(int stock, const QString& indRel, int legs = 4)
    {
        const int width = stock == 6 || stock == 8 ? 85 : stock == 3 || stock == 7 || stock == 9 ? 65 : 55;
        // Here the width goes into the builder, which does the cutting itself, so the lines come
        // back ready to compare.
        return BuildBlankEntryCardLines(stock, indRel, legs, width, true, session.services(), words);
    }

    EntryCardRound round;
    EntryCardValues card;
    reports::MainLanguageLabels words;
};

TEST_F(EntryCardLinesTest, EachStockHasItsLayout)
{
    const struct {
        int stock;
        qsizetype lines;
    } cases[] = {{0, 5}, {1, 5}, {2, 5}, {3, 14}, {4, 5}, {5, 5}, {6, 8}, {7, 14}, {8, 8}, {9, 14}, {10, 5}};
    for (const auto& c : cases) {
        // The layout's numeric value is its line count, so the two checks tie the enum to the
        // lines really built.
        EXPECT_EQ(qsizetype(EntryCardLayout(c.stock)), c.lines) << c.stock;
        EXPECT_EQ(lines(c.stock, false).size(), c.lines) << c.stock;
    }
}

// A lane of 0 is printed as 0 as long as there is a heat. With heat 0 both turn into underscores.
// A seed mark of "0" reads NT, while a round without marks leaves the line blank.
TEST_F(EntryCardLinesTest, HeatLaneSeedAndTeam)
{
    card.heat = 2;
    card.lane = 0;
    round.includeMark = true;
    card.seedMark = "12.34";
    const QStringList card14 = lines(3, false);
    EXPECT_EQ(card14.at(0), "Spring Invitational - 18/04/2026");
    EXPECT_EQ(card14.at(1), "Event 12  Women 4x100 Meter Relay - Finals");
    EXPECT_EQ(card14.at(2), "Heat:  2   Lane:  0    Seed:  12.34");
    EXPECT_EQ(card14.at(4), "Team: Lakeside TC    ID#: R123");
    EXPECT_EQ(lines(7, false).at(4), "Team: Lakeside TC ID#: R123") << "stock 7: one space";
    EXPECT_EQ(card14.at(13), "Official Time  ___:___.___");

    card.heat = 0;
    round.includeMark = false;
    const QStringList tag = lines(0, false);
    EXPECT_EQ(tag.at(1), "Heat:____  Lane:____");
    EXPECT_EQ(tag.at(4), " ") << "no entry mark";
    round.includeMark = true;
    card.seedMark = "0";
    EXPECT_EQ(lines(0, false).at(4), "Seed Mark:  NT");
}

// The plus after the age depends on stock, meet class and course together. In class 6 the tag
// label, stock 0, has it with course 1, but the 14-line card needs course 3.
TEST_F(EntryCardLinesTest, RelayTeamsAndLegs)
{
    round.multiAge = true;
    const struct {
        int stock;
        int meetClass;
        QString course; // Meet_course: 3 gives the letter "Y"
        QString team;
    } cases[] = {{3, 1, "1", "Lakeside TC - B  W40"}, {7, 1, "1", "Lakeside TC - B W40"},
                 {0, 6, "1", "Lakeside TC - B  W40+"}, {3, 6, "1", "Lakeside TC - B  W40"},
                 {3, 6, "3", "Lakeside TC - B  W40+"}};
    for (const auto& c : cases) {
        // Class 1 in the table is written to the meet as class 3. Both settings are written for
        // each case because they would otherwise carry over from the last one.
        setMeet({{"Meet_class", c.meetClass == 1 ? 3 : c.meetClass}, {"Meet_course", c.course.toInt()}});
        const QStringList l = lines(c.stock, true);
        EXPECT_EQ(l.at(c.stock == 0 ? 2 : 3), c.team) << c.stock << ' ' << c.meetClass;
    }
    setMeet({{"Meet_class", 3}, {"Meet_course", 1}});
    round.multiAge = false;

    // Medley legs by stroke on the 14-line card, numbers after the fourth.
    round.kindCode = "E";
    round.relayNames = 6;
    const QStringList medley = lines(3, true);
    EXPECT_TRUE(medley.at(4).startsWith("BK    Ames, Ann 40")) << medley.at(4).toStdString();
    EXPECT_TRUE(medley.at(7).startsWith("FR    ____")) << medley.at(7).toStdString();
    EXPECT_TRUE(medley.at(9).startsWith("6)   ____")) << medley.at(9).toStdString();
    // Five legs on the 8-line card: two columns.
    round.kindCode = "A";
    round.relayNames = 5;
    const QStringList card8 = lines(8, true);
    EXPECT_TRUE(card8.at(3).startsWith("1)  Ames, Ann 40")) << card8.at(3).toStdString();
    EXPECT_EQ(card8.at(3).mid(35, 4), "2)  ");
    EXPECT_TRUE(card8.at(5).startsWith("5)  ")) << card8.at(5).toStdString();
    EXPECT_EQ(card8.at(6), " ");
    // A tag label with one name.
    round.relayNames = 1;
    const QStringList tag = lines(0, true);
    // The comma after the name stays even when no second name follows.
    EXPECT_EQ(tag.at(3), "1)  Ames, Ann 40,");
    EXPECT_EQ(tag.at(4), " ");
    round.relayNames = 0;
    EXPECT_EQ(lines(0, true).at(3), "Team");
    // Relay "A" with the letter suppressed.
    setMeet({{"suppress_Arelay", true}});
    card.relayLetter = "A";
    // With multiAge off there is no sex and age part, so dropping the letter leaves the bare team
    // name.
    EXPECT_EQ(lines(3, true).at(3), "Lakeside TC");
}

TEST_F(EntryCardLinesTest, BlankCards)
{
    const QStringList card14 = blank(3, "I");
    ASSERT_EQ(card14.size(), 14);
    EXPECT_EQ(card14.at(2).size(), 65) << "cut at the width";
    EXPECT_EQ(card14.at(3).size(), 63);
    EXPECT_EQ(card14.at(13), "Official Time  ___:___.___");
    const QStringList relay14 = blank(3, "R", 0);
    EXPECT_EQ(relay14.at(4), " ") << "no legs";

    const QStringList card8 = blank(8, "I");
    ASSERT_EQ(card8.size(), 8);
    EXPECT_EQ(card8.at(1).size(), 76) << "77 less the trailing blank";
    EXPECT_EQ(card8.at(3).size(), 77);
    const QStringList relay8 = blank(8, "R", 5);
    EXPECT_TRUE(relay8.at(5).startsWith("5)  ____"));
    EXPECT_EQ(relay8.at(6), " ");

    EXPECT_EQ(blank(0, "I").at(2).size(), 49);
    EXPECT_EQ(blank(1, "I").at(2).size(), 55);
    EXPECT_TRUE(blank(9, "I").isEmpty()) << "no blank layout";

    // Translated words too long for their underscores end the run rather than print a broken card.
    words.set({{"l_name", QString(80, 'N')}}, {});
    // Comes last because the long word stays in the fixture's labels until the test ends.
    EXPECT_ANY_THROW(blank(8, "I"));
}

// Keys are meant for ascending order. Track times stand as they are when the best comes first, and
// a missing mark becomes 99999.00 to sort last. Where high must come before low, the mark is taken
// from 10000: 12.34 gives 9987.66 and 6.50 gives 9993.50.
TEST_F(EntryCardLinesTest, MarkKeysInPointAndComma)
{
    const common::SystemFormats point = common::systemFormatsOf(QLocale(QLocale::English, QLocale::UnitedStates));
    const common::SystemFormats comma = common::systemFormatsOf(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        QString mark;
        bool track, worstFirst;
        QString key;
    } cases[] = {{"12.34", true, false, "12.34"},   {"0.00", true, false, "99999.00"}, {"12.34", true, true, "9987.66"},
                 {"0.00", true, true, "0.00"},      {"6.50", false, false, "9993.50"}, {"0.00", false, false, "10000.00"},
                 {"6.50", false, true, "6.50"}};
    for (const auto& c : cases) {
        EXPECT_EQ(EntryMarkKey(c.mark, c.track, c.worstFirst, point), c.key) << c.mark.toStdString();
        QString commaMark = c.mark, commaKey = c.key;
        // Mark and key swap their decimal sign together, so a comma locale must read the comma and
        // also write it.
        commaMark.replace('.', ',');
        commaKey.replace('.', ',');
        EXPECT_EQ(EntryMarkKey(commaMark, c.track, c.worstFirst, comma), commaKey) << commaMark.toStdString();
    }
}

} // namespace
} // namespace velmora::test
