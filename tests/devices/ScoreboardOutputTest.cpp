/*
 * Plays a scoreboard and its console at the far end of a pseudo-terminal and compares what the
 * program sends byte for byte. A request comes in either from the console over the line or from
 * the operator by a direct call; its pages are built from the meet database, framed and sent, and
 * a timer sends the following pages. Plain tests cover framing, geometry, headings and event
 * texts. The fixtures build on one another: the base one opens the port, one adds an event long
 * enough for several pages, and one adds an event of each kind whose rows are compared as text.
 */
#include "SerialLinkFixture.h"

#include "devices/events/PortEvents.h"
#include "devices/scoreboard/GenericScoreboard.h"
#include "devices/scoreboard/ScoreboardFrames.h"
#include "devices/scoreboard/ScoreboardOutput.h"
#include "reports/LanguageLabels.h"

#include <QRegularExpression>

namespace velmora::test {
namespace {

using devices::GenericHeadingFacts;

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// A result line as the board gets it: number (3), name column (27), mark (15), points (5) and
// the generic board's extras, filled to 100.
QString line(const QString& number, const QString& name, const QString& mark = QString(),
             const QString& points = blanks(5), const QString& extras = QString())
{
    // The fixed columns add up to 3 + 27 + 15 + 5 = 50, which leaves 50 for the extras. The
    // justifying calls pad but do not cut, so a text that is too long would shift the columns
    // after it.
    return (number.rightJustified(3) + name.leftJustified(27) + mark.rightJustified(15) + points + extras)
        .leftJustified(100);
}

// The end byte \x04 is part of the sum, so it has to be appended before the digits are worked out.
QByteArray withCheck(const QByteArray& message)
{
    const QByteArray framed = message + '\x04';
    return framed + devices::DecimalCheckDigits(framed);
}

// A scoreboard on port 3 (ttyS2), played by the test, with the meet of the serial-link fixture.
class ScoreboardOutputTest : public SerialLinkFixture {
protected:
    void SetUp() override
    {
        SerialLinkFixture::SetUp();
        // The pair and its link must exist before the port is opened below. Port numbers count
        // from 1 and device names from 0, hence ttyS2 for port 3.
        board = std::make_unique<Pty>(devFolder, QStringLiteral("ttyS2"));
        ASSERT_TRUE(board->ok());
        settings.ScoreboardKind = QStringLiteral("GEN");
        settings.ScoreboardRows = 32; // font 3 (7x5): 4 lines of 21 characters, 2 result lines a page
        settings.ScoreboardColumns = 128;
        settings.ScoreboardFontChoice = 3;
        settings.ScoreboardBaudChoice = 4;
        settings.ScoreboardFontIntensity = 16;
        settings.ScoreboardCycleDelay = 5;
        settings.ScoreboardMaxPlaceSize = 9;
        settings.ScoreboardResultRows = 8;
        settings.ScoreboardFieldUnits = settings.ScoreboardMultiUnits = QStringLiteral("M");
        qint32 baud = 9600;
        ASSERT_TRUE(devices.OpenScoreboardPort(3, baud));
        settings.ScoreboardPort = 3;
        devices.setScoreboard(std::make_unique<devices::ScoreboardOutput>(session, settings, devices, labels, prompt()));
        meet().execute(QStringLiteral("UPDATE Meet SET Meet_name1 = 'County Champs '"));
        database::LoadMeetSettings(false, session);
    }
    void TearDown() override
    {
        // The scoreboard was built with labels, a member of this class, while devices is inherited
        // and lives longer. Taking the scoreboard away here keeps it from outliving what it was
        // given.
        devices.setScoreboard(nullptr);
        devices.MSCommScbd.setPortOpen(false);
        SerialLinkFixture::TearDown();
    }

    // Event 5, the men's 100 m in one round: Smith lane 3 (3rd), Jones lane 4 (1st), Brown
    // unseeded and scratched.
    void dash()
    {
        team(5, QStringLiteral("CENTRAL HIGH"), QStringLiteral("CEN"));
        const qint32 e5 = event(5);
        entry(e5, athlete(QStringLiteral("SMITH"), QStringLiteral("JOHN"), {{"Comp_no", 101}, {"Team_no", 5}}),
              {{"Fin_heat", 1}, {"Fin_lane", 3}, {"Fin_Time", 11.5}, {"Fin_course", "M"}, {"Fin_place", 3},
               {"Fin_heatplace", 2}});
        // Team 77 is not in the meet, so the team columns of Jones's line are expected blank.
        // Smith belongs to team 5, added above.
        entry(e5, athlete(QStringLiteral("Jones"), QStringLiteral("Al"), {{"Comp_no", 7}, {"Team_no", 77}}),
              {{"Fin_heat", 1}, {"Fin_lane", 4}, {"Fin_Time", 10.91}, {"Fin_course", "M"}, {"Fin_place", 1},
               {"Fin_heatplace", 1}});
        entry(e5, athlete(QStringLiteral("Brown"), QStringLiteral("Bo"), {{"Comp_no", 12}}),
              {{"Fin_heat", 1}, {"Fin_lane", 0}, {"Fin_stat", "S"}});
    }

    // A request as the console sends it: round, event (3), heat (2), sub-event (2), kind.
    static QByteArray consoleRequest(const char* round, const char* event, const char* heat, const char* sub,
                                     const char* kind)
    {
        return QByteArray("\x01REQ\x02") + round + event + heat + sub + kind + '\x04';
    }

    QByteArray sent(int frames = 1)
    {
        // A generic board's frame has two check digits after \x04, so it is complete once both
        // have come: with \x04 at index 820, 823 bytes are needed. Other kinds are complete at
        // \x04 itself. The kind is read at the call, so a test sets it before asking.
        const bool checked = settings.ScoreboardKind == QLatin1String("GEN");
        return board->receive([frames, checked](const QByteArray& got) {
            int ends = 0;
            for (qsizetype i = 0; i < got.size(); ++i) {
                if (got.at(i) == '\x04' && (!checked || i + 2 < got.size()))
                    ++ends;
            }
            return ends >= frames;
        });
    }

    devices::PortEvents& events() { return *devices.portEvents(); }
    // Calls the timer's handler directly, so a test turns the page without waiting out the cycle
    // delay.
    void tick() { events().TimScbdScreenDelay_Timer(); }
    // Source 2 is the operator, whose errors are shown in a prompt. The method takes the round by
    // reference, and here that is this function's own copy, so a change to it does not reach the
    // test.
    bool operatorRequest(int kind, const QString& event, int round, int heat, int sub = 0, int page = 0)
    {
        return devices.scoreboard()->SendGenericScoreboard(2, kind, event, round, heat, sub, page);
    }
    std::optional<devices::GenericPages> pages(int kind, const QString& event, int round, int heat, int sub = 0,
                                               int page = 0)
    {
        // The last flag asks for awards only, which round 9 and kind 5 both do. Building directly,
        // without port or timer, lets a test look at the rows alone.
        devices::GenericRequest request{kind, event, round, heat, sub, page, round == 9 || kind == 5};
        return devices::BuildGenericPages(session, settings, labels, request);
    }
    // The result lines of a built text, trimmed at the right.
    static QStringList resultLines(const devices::GenericPages& built)
    {
        QStringList lines;
        // Result lines start at 220: a head of 20 characters and two title lines of 100 come
        // before them.
        for (qsizetype at = 220; at < built.text.size(); at += 100)
            lines << built.text.mid(at, 100).remove(QRegularExpression(QStringLiteral(" +$")));
        return lines;
    }

    reports::MainLanguageLabels labels;
    std::unique_ptr<Pty> board;
    // Intensity, font and baud choice, each two wide. With the five leading characters this makes
    // 11, so the digit for the kind is at index 11 of a message.
    const QString head = QStringLiteral("\x01REP\x02") + QStringLiteral("16 3 4");
    const QString title = QStringLiteral("Men 100 Meter Dash").leftJustified(50) + QStringLiteral("County Champs");
};

TEST(ScoreboardFrames, CheckDigitsAreTheLastTwoDigitsOfTheByteSum)
{
    // "abc" adds up to 97 + 98 + 99 = 294 and gives 94. A single digit gets a blank before it, not
    // a zero. Bytes count as unsigned: twice 0xE9 is 2 * 233 = 466 and gives 66, which a signed
    // char would get wrong.
    const struct {
        QByteArray text;
        const char* digits;
    } cases[] = {{"abc", "94"}, {"A", "65"}, {"\x05", " 5"}, {"", " 0"}, {"\xE9\xE9", "66"}};
    for (const auto& c : cases)
        EXPECT_EQ(devices::DecimalCheckDigits(c.text), QByteArray(c.digits)) << c.text.toStdString();
}

TEST(ScoreboardFrames, BytesAreWindows1252AndUnknownCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(devices::ScoreboardBytes(QStringLiteral("Müller €")), QByteArray("M\xFCller \x80"));
    // The literal is split after \xF3 because the d would otherwise be read as one more hex digit.
    EXPECT_EQ(devices::ScoreboardBytes(QStringLiteral("Łódź")), QByteArray("?\xF3""d?"));
}

TEST(ScoreboardGeometry, LinesAndWidthFollowTheBoardAndItsFont)
{
    // A line is as high as its font plus one bulb of gap, and the last line needs no gap: 64 bulbs
    // with 7 high give 65 / 8 = 8 lines. The width divides likewise, 192 / 8 = 24 characters for
    // 7x7 and 192 / 6 = 32 for 7x5. Two lines go to the titles, but a page keeps at least one
    // result line. Length is 220 + 100 a result line, so 6 lines give 820; combined screens have a
    // length that does not depend on the page. FAIRF counts its result rows plus two instead of
    // bulbs.
    const struct {
        const char* kind;
        int high, wide, font, resultRows;
        bool combine;
        int lines, width, perPage, length;
    } cases[] = {
        {"GEN", 64, 192, 4, 8, false, 8, 24, 6, 820},  // 7x7 on a generic board
        {"GEN", 64, 192, 3, 8, false, 8, 32, 6, 820},  // 7x5
        {"FAIRM", 64, 192, 4, 8, false, 8, 32, 6, 820}, // no 7x7 on Fairtron: 7x5
        {"GEN", 64, 192, 1, 8, false, 10, 32, 8, 1020}, // 5x5
        {"GEN", 64, 192, 6, 8, false, 6, 32, 4, 620},   // 9x5
        {"FAIRF", 64, 192, 3, 6, false, 8, 20, 6, 820},
        {"GEN", 8, 60, 3, 8, true, 1, 10, 1, 10223},    // one line; combined screens
        {"GEN", 0, 0, 3, 8, false, 3, 13, 1, 320},      // 0 bulbs read as 30 x 80
    };
    for (const auto& c : cases) {
        database::ProgramSettingsRecord s;
        s.ScoreboardKind = QString::fromLatin1(c.kind);
        s.ScoreboardRows = qint16(c.high);
        s.ScoreboardColumns = qint16(c.wide);
        s.ScoreboardFontChoice = qint16(c.font);
        s.ScoreboardResultRows = qint16(c.resultRows);
        s.ScoreboardCombineScreens = c.combine;
        const devices::GenericGeometry g = devices::GenericBoardGeometry(s);
        EXPECT_EQ(g.displayLines, c.lines) << c.kind << c.font;
        EXPECT_EQ(g.lineWidth, c.width) << c.kind << c.font;
        EXPECT_EQ(g.linesPerPage, c.perPage) << c.kind << c.font;
        EXPECT_EQ(g.messageLength, c.length) << c.kind << c.font;
        if (c.high == 0) {
            // The sizes used in place of zero are written back into the settings, so calling this
            // changes the record it is given.
            EXPECT_TRUE(s.ScoreboardRows == 30 && s.ScoreboardColumns == 80);
        }
    }
}

TEST(ScoreboardGeometry, HeadCarriesIntensityFontsAndKind)
{
    database::ProgramSettingsRecord s;
    s.ScoreboardFontIntensity = 16;
    s.ScoreboardFontChoice = 3;
    s.ScoreboardBaudChoice = 4;
    EXPECT_EQ(devices::GenericScoreboardHead(s, 2), QStringLiteral("\x01REP\x02") + "16 3 42" + blanks(8));
    s.ScoreboardFontIntensity = 123;
    // mid(5, 7) skips the five leading characters. An intensity of 123 keeps its last two digits,
    // 23, so the columns after it do not shift.
    EXPECT_EQ(devices::GenericScoreboardHead(s, 5).mid(5, 7), QStringLiteral("23 3 45"));
}

TEST(ScoreboardHeading, WordsFollowRoundsRoundHeatKindAndSubEvent)
{
    const reports::MainLanguageLabels labels;
    // The last round is the finals whatever its number: round 1 of 1 and round 2 of 2 both give
    // fin_. With 4 rounds the second is quarter-finals and the third semi-finals, with 3 rounds
    // the second is already the semi-finals. Track finals say Section, earlier rounds Heat, and
    // field events Flight. "Section 1 Results Finals" has 24 characters: it stays whole at width
    // 24 and becomes "S 1 Results Finals" at 23. Heat 99 asks for complete results.
    const struct {
        const char* trackOrField;
        int rounds, round, heat, kind;
        bool awards;
        const char* subTrackOrField; // "": not a sub-event
        int width;
        const char* text;
        const char* prefix;
    } cases[] = {
        {"T", 2, 2, 1, 2, false, "", 32, "Section 1 Results Finals", "fin_"},
        {"T", 2, 1, 1, 2, false, "", 32, "Heat 1 Results Prelims", "pre_"},
        {"T", 1, 1, 3, 1, false, "", 32, "Section 3 Finals", "fin_"},
        {"T", 4, 2, 1, 2, false, "", 32, "Heat 1 Results Qtrs", "qtr_"},
        {"T", 4, 3, 1, 2, false, "", 32, "Heat 1 Results Semis", "sem_"},
        {"T", 3, 2, 1, 1, false, "", 32, "Heat 1 Semis", "sem_"},
        {"F", 1, 1, 2, 2, false, "", 32, "Flight 2 Results Finals", "fin_"},
        {"T", 1, 1, 99, 2, false, "", 32, "Complete Results Finals", "fin_"},
        {"T", 2, 2, 99, 2, true, "", 32, "Awards", "fin_"},
        {"T", 1, 1, 1, 2, false, "", 23, "S 1 Results Finals", "fin_"},
        {"F", 2, 1, 1, 2, false, "", 20, "F 1 Results Prelims", "pre_"},
        {"T", 2, 1, 1, 2, false, "", 20, "H 1 Results Prelims", "pre_"},
        {"T", 1, 1, 1, 1, false, "", 20, "Section 1 Finals", "fin_"}, // a start list keeps its words
        {"T", 1, 1, 1, 2, false, "", 24, "Section 1 Results Finals", "fin_"},
        {"M", 1, 1, 1, 2, false, "", 32, "Total Scores", "fin_"},
        {"M", 1, 1, 2, 2, false, "T", 32, "Section 2 Results", "fin_"},
        {"M", 1, 1, 1, 1, false, "F", 32, "Flight 1", "fin_"},
        {"M", 1, 1, 99, 2, false, "T", 32, "Complete Results", "fin_"},
    };
    for (const auto& c : cases) {
        GenericHeadingFacts f;
        f.trackOrField = QString::fromLatin1(c.trackOrField);
        f.rounds = c.rounds;
        f.round = c.round;
        f.heat = c.heat;
        f.kind = c.kind;
        f.awardsOnly = c.awards;
        // An empty text in the table marks an event without a sub-event. Without one, the results
        // of a combined event (M) are headed Total Scores.
        f.subEvent = *c.subTrackOrField != '\0';
        f.subTrackOrField = QString::fromLatin1(c.subTrackOrField);
        f.lineWidth = c.width;
        const devices::GenericHeading h = devices::GenericScoreboardHeading(f, labels);
        EXPECT_EQ(h.text, QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(h.prefix, QString::fromLatin1(c.prefix)) << c.text;
    }
}

TEST(ScoreboardEvents, EventTextsSplitIntoNumberAndLetter)
{
    // Leading blanks are dropped, a small letter becomes a capital, and a missing letter is a
    // single blank, not an empty text. A number of 99999 or below zero is refused. What the
    // outputs hold after a refusal is not checked, so callers should go by the result.
    const struct {
        const char* text;
        bool ok;
        int number;
        const char* letter;
    } cases[] = {{"12A", true, 12, "A"}, {"12a", true, 12, "A"}, {"12", true, 12, " "}, {" 5A", true, 5, "A"},
                 {"  5", true, 5, " "},  {"A", false, 0, "A"},   {"1B2", false, 0, " "}, {"", false, 0, " "},
                 {"99999", false, 0, " "}, {"-3", false, 0, " "}};
    for (const auto& c : cases) {
        int number = 0;
        QString letter;
        EXPECT_EQ(devices::SplitScoreboardEvent(QString::fromLatin1(c.text), number, letter), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(number, c.number) << c.text;
            EXPECT_EQ(letter, QString::fromLatin1(c.letter)) << c.text;
        }
    }
}

TEST_F(ScoreboardOutputTest, ConsoleStartListIsSentByteForByteAndTheTimerCyclesItsPages)
{
    dash();
    board->send(consoleRequest("1", "  5", " 1", " 0", "1"));
    // The 20 characters of the head, then the two titles, each filled to 100. The result lines
    // that follow therefore begin at 220.
    const QString titles = head + "1" + blanks(8) + title.leftJustified(100) + QStringLiteral("Section 1 Finals").leftJustified(100);
    const QString gen = QStringLiteral("CEN ");
    // A start list has no mark, so that column stays blank. The extras of the generic board are
    // first name (12), a gap of 3, team name (25) and abbreviation (4). Names stored in capitals
    // come out as "Smith" and "Central High".
    const QString page1 = titles + line("3", "#    101 Smith     ", {}, blanks(5), "John" + blanks(8) + "   " + "Central High" + blanks(13) + gen)
                          + line("4", "#      7 Jones     ", {}, blanks(5), "Al" + blanks(10) + blanks(3) + blanks(25) + blanks(4));
    EXPECT_BYTES(sent(), withCheck(devices::ScoreboardBytes(page1)));
    EXPECT_TRUE(devices.TimScbdScreenDelay.isActive());
    EXPECT_EQ(devices.TimScbdScreenDelay.interval(), 5000);

    // Unseeded last, shown with a dash; the second page is filled with blanks.
    tick();
    const QString page2 = titles + line("-", "#     12 Brown     ", {}, blanks(5), "Bo" + blanks(10) + blanks(32)) + blanks(100);
    EXPECT_BYTES(sent(), withCheck(devices::ScoreboardBytes(page2)));
    // Three rows at two a page make two pages, so the second tick comes back to the first page and
    // the timer keeps running.
    tick();
    EXPECT_BYTES(sent(), withCheck(devices::ScoreboardBytes(page1)));
    EXPECT_TRUE(devices.TimScbdScreenDelay.isActive());
    EXPECT_TRUE(prompt().texts().isEmpty());
}

// Event 20 with 20 athletes in heat 1 on a board of 9 lines: 7 result lines a page, 3 pages.
class ScoreboardPagingTest : public ScoreboardOutputTest {
protected:
    void SetUp() override
    {
        ScoreboardOutputTest::SetUp();
        // (71 + 1) / 8 gives 9 lines, of which 7 are for results. Twenty athletes then fill pages
        // of 7, 7 and 6, so the last page is short and has to be filled with blanks.
        settings.ScoreboardRows = 71;
        const qint32 e20 = event(20);
        for (int i = 1; i <= 20; ++i)
            entry(e20, athlete(QStringLiteral("Runner%1").arg(i), QStringLiteral("R"), {{"Comp_no", i}}),
                  {{"Fin_heat", 1}, {"Fin_lane", i}});
        built = *pages(1, QStringLiteral("20"), 1, 1);
        ASSERT_EQ(built.rows, 20);
        ASSERT_EQ(built.pageCount, 3);
    }
    // The message of the head, the titles and result lines from..to (from 1), filled to a page.
    QByteArray page(int from, int to) const
    {
        return withCheck(devices::ScoreboardBytes(
            (built.text.left(220) + built.text.mid(220 + (from - 1) * 100, (to - from + 1) * 100)).leftJustified(920)));
    }
    bool request(int page = 0) { return operatorRequest(1, QStringLiteral("20"), 1, 1, 0, page); }

    devices::GenericPages built;
};

TEST_F(ScoreboardPagingTest, PagesCycleOnTheTimerUntilTheNextRequest)
{
    // The result is false although the page is sent, so it does not tell whether a request
    // succeeded.
    EXPECT_FALSE(request());
    EXPECT_BYTES(sent(), page(1, 7));
    const struct {
        int from, to;
    } ticks[] = {{8, 14}, {15, 20}, {1, 7}, {8, 14}};
    for (const auto& t : ticks) {
        EXPECT_TRUE(devices.TimScbdScreenDelay.isActive());
        tick();
        EXPECT_BYTES(sent(), page(t.from, t.to));
    }
    EXPECT_EQ(devices.TimScbdScreenDelay.interval(), 5000);

    // Team scores are refused on these boards and leave the cycle running.
    int round = 1;
    // Kind 3 asks for team scores. A variable is needed for the round because the method takes it
    // by reference.
    EXPECT_FALSE(devices.scoreboard()->SendGenericScoreboard(2, 3, QString(), round, 1, 0, 0));
    EXPECT_TRUE(devices.TimScbdScreenDelay.isActive());
    // An unknown event stops it and keeps the pages.
    EXPECT_FALSE(operatorRequest(1, QStringLiteral("21"), 1, 1));
    // This refusal also gives false, like the one before, so the timer is what tells the two
    // apart.
    EXPECT_FALSE(devices.TimScbdScreenDelay.isActive());
    EXPECT_EQ(devices.scoreboardPages.GenText, built.text);
    EXPECT_TRUE(board->receiveAll(200).isEmpty());
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_F(ScoreboardPagingTest, AnAskedPageIsSentAloneAndNothingCycles)
{
    request(2);
    EXPECT_BYTES(sent(), page(8, 14));
    EXPECT_FALSE(devices.TimScbdScreenDelay.isActive());
    request(4); // beyond the last page: the titles alone
    EXPECT_BYTES(sent(), page(21, 20));
}

TEST_F(ScoreboardPagingTest, CombinedScreensGoOutAsOneMessage)
{
    settings.ScoreboardCombineScreens = true;
    request();
    // The message is the built text as it is, 220 + 20 * 100 = 2220 characters, with no blanks
    // added to fill a page.
    EXPECT_BYTES(sent(), withCheck(devices::ScoreboardBytes(built.text)));
    EXPECT_FALSE(devices.TimScbdScreenDelay.isActive());
}

TEST_F(ScoreboardPagingTest, WithoutAPortNothingIsSentAndTheFirstTickStopsTheTimer)
{
    // The line opened in SetUp stays open; it is the port number in the settings that counts as no
    // port. The zero delay is replaced by 8 seconds, in the settings as well as in the timer.
    settings.ScoreboardPort = 0;
    settings.ScoreboardCycleDelay = 0;
    request();
    EXPECT_TRUE(devices.TimScbdScreenDelay.isActive());
    EXPECT_EQ(devices.TimScbdScreenDelay.interval(), 8000);
    EXPECT_EQ(settings.ScoreboardCycleDelay, 8);
    tick();
    EXPECT_FALSE(devices.TimScbdScreenDelay.isActive());
    EXPECT_TRUE(board->receiveAll(200).isEmpty());
}

TEST_F(ScoreboardPagingTest, AFailureStopsTheTimerKeepsThePagesAndTellsOnlyTheOperator)
{
    request();
    // Takes the first page off the line, so that the last check sees new bytes alone.
    sent();
    // Building pages needs the Team table, so from here on a request fails in the database, not at
    // the event lookup.
    meet().dropTable(QStringLiteral("Team"));
    board->send(consoleRequest("1", " 20", " 1", " 0", "2"));
    // The condition is false on purpose: there is no reply to wait for, so the program's events
    // simply run for 300 ms.
    Pty::runUntil([] { return false; }, 300);
    EXPECT_FALSE(devices.TimScbdScreenDelay.isActive());
    EXPECT_TRUE(prompt().texts().isEmpty());
    // The same failure from the operator's side: it brings one message, and the prompt was still
    // empty after the console's request.
    request();
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().texts().constFirst().startsWith(QStringLiteral("Error: ")));
    EXPECT_EQ(devices.scoreboardPages.GenText, built.text);
    EXPECT_TRUE(board->receiveAll(200).isEmpty());
}

TEST_F(ScoreboardOutputTest, OnePageRequestsLeaveTheTimerStoppedAndFairtronFramesHaveNoCheck)
{
    dash();
    settings.ScoreboardKind = QStringLiteral("FAIRF");
    settings.ScoreboardResultRows = 6;
    // Heat 99 leaves out the scratched Brown, so two rows fit on one page of six lines. With
    // nothing to turn to, the timer is not started.
    EXPECT_FALSE(operatorRequest(2, QStringLiteral("5"), 1, 99));
    const QByteArray frame = sent();
    // Head and titles, six result lines and the end byte. There are no check digits after it,
    // which is why sent waits for \x04 alone on this board.
    EXPECT_EQ(frame.size(), 220 + 600 + 1);
    EXPECT_TRUE(frame.endsWith('\x04'));
    EXPECT_EQ(frame.mid(11, 1), "2");
    EXPECT_FALSE(devices.TimScbdScreenDelay.isActive());
}

TEST_F(ScoreboardOutputTest, BoardsOfOneOrTwoLinesShowARowAPageAndCountMorePages)
{
    dash(); // three rows
    // Three rows count as 5 pages on one line (3 + 2), as 4 on two lines (3 + 1), and as 2 on four
    // lines, where two rows share a page. Asking for page 2 brings the count down to 1 on the
    // four-line board but leaves it at 4 on the two-line one.
    const struct {
        int bulbsHigh, page;
        int lines, pages;
    } cases[] = {{8, 0, 1, 5}, {15, 0, 2, 4}, {32, 0, 4, 2}, {32, 2, 4, 1}, {15, 2, 2, 4}};
    for (const auto& c : cases) {
        settings.ScoreboardRows = qint16(c.bulbsHigh);
        const auto built = pages(1, QStringLiteral("5"), 1, 1, 0, c.page);
        ASSERT_TRUE(built.has_value());
        EXPECT_EQ(built->geometry.displayLines, c.lines) << c.bulbsHigh;
        EXPECT_EQ(built->pageCount, c.pages) << c.bulbsHigh << " page " << c.page;
    }
}

TEST_F(ScoreboardOutputTest, ConsoleMessagesWithoutARequestAreDropped)
{
    dash();
    board->send(QByteArray("\x01XYZ\x021  5 1 01\x04"));
    settings.ScoreboardKind = QStringLiteral("DAKM"); // the Daktronics console speaks otherwise
    board->send(consoleRequest("1", "  5", " 1", " 0", "1"));
    EXPECT_TRUE(board->receiveAll(300).isEmpty());
    settings.ScoreboardKind = QStringLiteral("GEN");
    board->send(QByteArray("\x01REQ\x02") + "1  5A 1 02\x04"); // event 5A does not exist
    EXPECT_TRUE(board->receiveAll(300).isEmpty());
    board->send(QByteArray("\x01REQ\x02") + "1  5 1 02\x04");
    EXPECT_EQ(sent().mid(11, 1), "2");
    // Messages that got no answer are taken out of the buffer like the answered one; left there,
    // they would stand in front of the next request.
    EXPECT_TRUE(events().ConsoleBuffer.isEmpty());
}

// Rows of every kind of page on a Fairtron matrix board (no extras), 21 characters wide.
class ScoreboardRowsTest : public ScoreboardOutputTest {
protected:
    void SetUp() override
    {
        ScoreboardOutputTest::SetUp();
        settings.ScoreboardKind = QStringLiteral("FAIRM");
        // Comes first because the relays below belong to team 5, which dash adds.
        dash();
        // The shot put (kind O) in metres; the English board drops a whole-inch ".00".
        const qint32 shot = event(6, {{"Trk_Field", "F"}, {"Event_stroke", "O"}, {"Event_dist", 0.0}});
        entry(shot, athlete(QStringLiteral("Thrower"), QStringLiteral("Tom"), {{"Comp_no", 31}}),
              {{"Fin_heat", 1}, {"Fin_Time", 15.24}, {"Fin_course", "M"}, {"Fin_place", 1}, {"Fin_heatplace", 1}});
        // A hand-timed 200 with a judges' decision.
        const qint32 e7 = event(7, {{"Event_dist", 200.0}});
        // The finishing order and the judges' order are opposite here, so the rows show which of
        // the two the board goes by.
        entry(e7, athlete(QStringLiteral("Hand"), QStringLiteral("Harry"), {{"Comp_no", 41}}),
              {{"Fin_heat", 1}, {"Fin_Time", 22.3}, {"Fin_hand", true}, {"Fin_course", "M"}, {"Fin_place", 1},
               {"Fin_jdplace", 2}, {"Fin_heatplace", 1}, {"Fin_jdheatplace", 2}});
        entry(e7, athlete(QStringLiteral("Second"), QStringLiteral("Sam"), {{"Comp_no", 42}}),
              {{"Fin_heat", 1}, {"Fin_Time", 22.41}, {"Fin_course", "M"}, {"Fin_place", 2}, {"Fin_jdplace", 1},
               {"Fin_heatplace", 2}, {"Fin_jdheatplace", 1}});
        // A team's relays A and B.
        const qint32 relay = event(8, {{"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Relay_size", 4}});
        add(QStringLiteral("Relay"), {{"Event_ptr", relay}, {"Team_no", 5}, {"Team_ltr", "A"}, {"Fin_heat", 1},
                                      {"Fin_lane", 2}, {"Fin_Time", 44.05}, {"Fin_course", "M"}, {"Fin_place", 1},
                                      {"Fin_heatplace", 1}});
        add(QStringLiteral("Relay"), {{"Event_ptr", relay}, {"Team_no", 5}, {"Team_ltr", "B"}, {"Fin_heat", 1},
                                      {"Fin_lane", 3}, {"Fin_Time", 45.5}, {"Fin_course", "M"}, {"Fin_place", 2},
                                      {"Fin_heatplace", 2}});
        // A multi-age 100 of ages 12, 17 and 13.
        const qint32 ages = event(9, {{"Multi_age", true}});
        int place = 0;
        // Places follow this order and not the ages, so the age group 10-14 holds places 1 and 3,
        // and 15-19 holds place 2. The times are 13, 14 and 15 seconds.
        for (const auto& [name, age] : {std::pair{"Twelve", 12}, {"Seventeen", 17}, {"Thirteen", 13}}) {
            ++place;
            entry(ages, athlete(QString::fromLatin1(name), QStringLiteral("A"), {{"Comp_no", 50 + place}, {"Ath_age", age}}),
                  {{"Fin_heat", 1}, {"Fin_Time", 12.0 + place}, {"Fin_course", "M"}, {"Fin_place", place}});
        }
        // A decathlon with 5123 points and its 100 m run in 11.20 for 850 points.
        const qint32 dec = event(10, {{"Trk_Field", "M"}, {"Event_stroke", "1"}});
        const qint64 decathlete = athlete(QStringLiteral("Decker"), QStringLiteral("Dan"), {{"Comp_no", 60}});
        // For a combined event the time column holds the points, here 5123, which the board must
        // show as points and not as a time.
        entry(dec, decathlete, {{"Fin_heat", 1}, {"Fin_Time", 5123.0}, {"Fin_place", 1}, {"Fin_heatplace", 1}});
        const qint64 sub1 = add(QStringLiteral("Eventmulti"), {{"Event_ptr", dec}, {"MultiEvent_no", 1}, {"Trk_Field", "T"},
                                                               {"Event_stroke", "A"}, {"Event_dist", 100.0}, {"Res_Meas", "M"}});
        add(QStringLiteral("Entrymulti"), {{"Event_ptr", dec}, {"Mult_ptr", sub1}, {"Ath_no", decathlete}, {"Fin_heat", 1},
                                           {"Fin_lane", 4}, {"Fin_time", 11.2}, {"Fin_course", "M"}, {"Fin_place", 1},
                                           {"Fin_heatplace", 1}, {"Fin_points", 850}});
    }
    // The result lines joined with "|", for readable failures.
    std::string lines(int kind, const char* event, int round, int heat, int sub = 0)
    {
        const auto built = pages(kind, QString::fromLatin1(event), round, heat, sub);
        // A request that builds nothing reads as "<nothing>", so it cannot be confused with pages
        // that have no rows.
        return (built ? resultLines(*built) : QStringList{QStringLiteral("<nothing>")}).join(u'|').toStdString();
    }
    std::string firstLine(int kind, const char* event, int round, int heat)
    {
        const std::string all = lines(kind, event, round, heat);
        return all.substr(0, all.find('|'));
    }
};

TEST_F(ScoreboardRowsTest, EachKindOfPageShowsItsRowsInItsOrder)
{
    // Awards go to the first place only from here on. The settings have to be loaded again because
    // the change is made directly in the table.
    meet().execute(QStringLiteral("UPDATE Meet SET indtopmany_awards = 1"));
    database::LoadMeetSettings(false, session);
    // In an individual's row the place takes 3 characters and the number with its sign and blank
    // 9. On this board of 21 characters that leaves 9 for the name, and 4 in a sub-event, where
    // Decker is cut to Deck.
    const struct {
        int kind;
        const char* event;
        int round, heat, sub;
        QStringList expected;
    } cases[] = {
        // One heat's results by heat place; the scratched row stays, numbered with a dash.
        {2, "5", 1, 1, 0, {"  1#      7 Jones                       10.91", "  2#    101 Smith                       11.50",
                            "  -#     12 Brown                         DNS"}},
        // Complete results by place, without scratches.
        {2, "5", 1, 99, 0, {"  1#      7 Jones                       10.91", "  3#    101 Smith                       11.50"}},
        // Awards (kind 5, or round 9): the award places only.
        {5, "5", 1, 1, 0, {"  1#      7 Jones                       10.91"}},
        {1, "5", 9, 1, 0, {"  1#      7 Jones                       10.91"}},
        // The judges' decision places; a hand time with its "h".
        {2, "7", 1, 99, 0, {"  1#     42 Second                      22.41", "  2#     41 Hand                        22.3h"}},
        // Relays: the abbreviation right-aligned in 7, then the relay's name in the name width of
        // 8: no name of the team fits whole with " - " and the letter, so the abbreviation has the
        // letter alone after it.
        {2, "8", 1, 1, 0, {"  1    CEN CEN 'A'                      44.05", "  2    CEN CEN 'B'                      45.50"}},
        // Multi-age complete results: by age group, then place, each group under its heading.
        {2, "9", 1, 99, 0, {"   Ages 10-14", "  1#     51 Twelve                      13.00",
                             "  3#     53 Thirteen                    15.00", "   Ages 15-19",
                             "  2#     52 Seventeen                   14.00"}},
        // The combined event's total points in the points part, and a sub-event's mark and
        // points (its name 5 narrower).
        {2, "10", 1, 1, 0, {"  1#     60 Decker                           5123"}},
        {2, "10", 1, 1, 1, {"  1#     60 Deck                        11.20 850"}},
        // Nothing for an unknown event, sub-event or heat.
        {2, "11", 1, 1, 0, {"<nothing>"}},
        {2, "10", 1, 1, 4, {"<nothing>"}},
        {2, "5", 1, 2, 0, {"<nothing>"}},
        {2, "5", 1, 1, 1, {"<nothing>"}}, // a sub-event of an event that has none
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines(c.kind, c.event, c.round, c.heat, c.sub), c.expected.join(u'|').toStdString()) << c.event << " kind " << c.kind << " heat " << c.heat;
}

TEST_F(ScoreboardRowsTest, FieldMarksFollowTheBoardsUnitsAndNamesTheBoardsStyle)
{
    EXPECT_EQ(lines(2, "6", 1, 1), "  1#     31 Thrower                    15.24m");
    settings.ScoreboardFieldUnits = QStringLiteral("E");
    // 15.24 m is exactly 50 feet, so the inches come out as 00.
    EXPECT_EQ(lines(2, "6", 1, 1), "  1#     31 Thrower                     50-00");

    const struct {
        int nameCase, style;
        const char* line;
    } names[] = {
        {0, 0, "  1#      7 Jones                       10.91"},
        {1, 0, "  1#      7 JONES                       10.91"},
        {0, 1, "  1#      7 A Jones                     10.91"},
        {0, 2, "  1#      7 Jones, Al                   10.91"},
    };
    for (const auto& n : names) {
        settings.ScoreboardNameCase = qint16(n.nameCase);
        settings.ScoreboardNameForm = qint16(n.style);
        EXPECT_EQ(firstLine(2, "5", 1, 1), n.line) << n.nameCase << n.style;
    }
    // Too long a last name for the style keeps the last name alone.
    settings.ScoreboardNameForm = 2;
    // "Second, Sam" is longer than the 9 characters of the name column and is cut after the S.
    EXPECT_EQ(firstLine(2, "7", 1, 1), "  1#     42 Second, S                   22.41"); // cut to the width
    const std::string grouped = lines(2, "9", 1, 99);
    // Seventeen fills the 9 characters by itself, so no comma or first name follows. Its row is
    // the last, hence the search for the last bar.
    EXPECT_EQ(grouped.substr(grouped.rfind('|') + 1), "  2#     52 Seventeen                   14.00");
}

TEST_F(ScoreboardRowsTest, GroupHeadingsCountAsLinesOfThePages)
{
    settings.ScoreboardRows = 32;
    const auto grouped = pages(2, QStringLiteral("9"), 1, 99);
    ASSERT_TRUE(grouped.has_value());
    // lineCount holds the number of group headings here, not the number of lines on the pages.
    EXPECT_EQ(grouped->lineCount, 2); // two age groups
    const int perPage = std::max(1, grouped->geometry.linesPerPage);
    // Two headings and three rows make 5 lines. The four-line board shows 2 a page, and rounding
    // up gives (5 + 1) / 2 = 3 pages.
    EXPECT_EQ(grouped->pageCount, (2 + 3 + perPage - 1) / perPage);
    // One heat's results are not grouped.
    EXPECT_EQ(pages(2, QStringLiteral("9"), 1, 1)->lineCount, 0);
}

TEST_F(ScoreboardRowsTest, FixedDigitBoardsLeaveOutPlacesBeyondTheirLargest)
{
    settings.ScoreboardKind = QStringLiteral("FAIRF");
    settings.ScoreboardMaxPlaceSize = 2;
    // By place alone on a fixed-digit board.
    EXPECT_EQ(lines(2, "9", 1, 99), "  1#     51 Twelve                      13.00|  2#     52 Seventee                    14.00");
}

} // namespace
} // namespace velmora::test
