/*
 * Checks the texts sent to three kinds of Daktronics board: full matrix (DAKM), small matrix
 * (DAKS) and fixed digit (DAKF). The first tests call the functions for geometry, head, heading
 * and centring on their own. The larger fixtures fill a meet database, open a serial line played
 * by the test and either read the bytes that arrive or look at the built pages directly. A request
 * stores its pages and sends the first; timer ticks, which the tests trigger by hand, send the
 * following ones. The last tests cover team scores, both as plain texts and as totals taken from
 * the meet.
 */
#include "SerialLinkFixture.h"

#include "common/MeetServices.h"
#include "devices/events/PortEvents.h"
#include "devices/scoreboard/DaktronicsScoreboard.h"
#include "devices/scoreboard/ScoreboardFrames.h"
#include "devices/scoreboard/ScoreboardOutput.h"
#include "devices/scoreboard/ScoreboardPages.h"
#include "reports/LanguageLabels.h"
#include "run/RunEventList.h"
#include "run/scoring/DualScores.h"

#include <QRegularExpression>

namespace velmora::test {
namespace {

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

QString trimmedRight(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral(" +$")));
}

// The lines of 100 of a matrix text after its 8-character head, trimmed at the right.
QStringList matrixLines(const QString& text, int from = 8)
{
    QStringList lines;
    // Callers with a full message start at 8, after the head; the texts from
    // BuildScoreboardTeamScores have no head and start at 0. A line of blanks becomes an empty
    // string, so two bars side by side in a joined check stand for a blank line.
    for (qsizetype at = from; at < text.size(); at += 100)
        lines << trimmedRight(text.mid(at, 100));
    return lines;
}

TEST(DaktronicsGeometry, LinesWidthPagesAndMessageLengthFollowTheBoard)
{
    // The expected values fit these sums. Lines are (height + gap) / (font height + gap), so a
    // height of 15 gives 16 / 8 = 2; characters are 120 / (5 + 1) = 20. A full matrix of 6 lines
    // gives 2 to title and heading and 4 to rows, and its message is 8 + 100 * (6 + 2) = 808. The
    // small board's is 8 + 100 * 4 = 408, or 208 with fewer than three lines. A matrix name gets
    // the line width less 13: 32 - 13 = 19.
    const struct {
        const char* board;
        int high, wide, gap, fontHigh, fontWide, lanes;
        bool doubleColumn, teamScores;
        int lines, width, perPage, rowsPerPage, length, nameWidth, columnGap;
    } cases[] = {
        {"DAKM", 0, 0, 0, 0, 0, 8, false, false, 3, 13, 1, 1, 508, 0, 0},  // defaults 30 x 80, 1, 7 x 5
        {"DAKM", 48, 192, 1, 7, 5, 8, false, false, 6, 32, 4, 4, 808, 19, 0},
        {"DAKM", 48, 192, 1, 7, 5, 8, true, false, 6, 32, 4, 8, 808, 2, 2},  // halves of 15, 2 blanks between
        {"DAKM", 48, 198, 1, 7, 5, 8, true, false, 6, 33, 4, 8, 808, 2, 3},
        {"DAKS", 48, 192, 1, 7, 5, 8, false, false, 6, 32, 4, 4, 408, 19, 0},
        {"DAKM", 7, 120, 1, 7, 5, 8, false, false, 1, 20, 1, 1, 208, 7, 0},   // one line
        {"DAKS", 15, 120, 1, 7, 5, 8, false, false, 2, 20, 1, 1, 208, 7, 0},  // two lines
        {"DAKF", 30, 80, 1, 7, 5, 6, false, false, 3, 13, 6, 6, 614, 10, 0},
        {"DAKF", 30, 80, 1, 7, 5, 6, false, true, 3, 13, 6, 6, 284, 10, 0},
        {"DAKF", 30, 80, 1, 7, 5, 0, false, false, 3, 13, 1, 1, 614, 10, 0},  // no lanes set: one
    };
    for (const auto& c : cases) {
        database::ProgramSettingsRecord s;
        s.ScoreboardKind = QString::fromLatin1(c.board);
        s.ScoreboardRows = qint16(c.high);
        s.ScoreboardColumns = qint16(c.wide);
        s.ScoreboardLineGap = qint16(c.gap);
        s.ScoreboardFontHeight = qint16(c.fontHigh);
        s.ScoreboardFontWidth = qint16(c.fontWide);
        s.ScoreboardResultRows = qint16(c.lanes);
        s.ScoreboardDoubleColumn = c.doubleColumn;
        const devices::DakGeometry g = devices::DaktronicsGeometry(s, c.teamScores);
        const std::string name = std::string(c.board) + " " + std::to_string(c.high) + "x" + std::to_string(c.wide);
        EXPECT_EQ(g.displayLines, c.lines) << name;
        EXPECT_EQ(g.lineWidth, c.width) << name;
        EXPECT_EQ(g.linesPerPage, c.perPage) << name;
        EXPECT_EQ(g.rowsPerPage, c.rowsPerPage) << name;
        EXPECT_EQ(g.messageLength, c.length) << name;
        EXPECT_EQ(g.nameWidth, c.nameWidth) << name;
        EXPECT_EQ(g.columnGap, c.columnGap) << name;
        if (c.high == 0) {
            // The defaults are kept in the settings.
            EXPECT_EQ(std::tuple(s.ScoreboardRows, s.ScoreboardColumns, s.ScoreboardLineGap, s.ScoreboardFontHeight,
                                 s.ScoreboardFontWidth),
                      std::tuple(qint16(30), qint16(80), qint16(1), qint16(7), qint16(5)));
        }
    }
}

TEST(DaktronicsHead, CodeFollowsBoardKindAwardsAndTeamScores)
{
    // On the fixed-digit board the second digit of the code is the kind. Awards turn a start list
    // (1) into 5 but leave results (2) as they are. The matrix rows keep 0120 whatever the kind.
    const struct {
        const char* board;
        int kind;
        bool awards, teams;
        const char* code;
    } cases[] = {
        {"DAKF", 1, false, false, "0120  "}, {"DAKF", 2, false, false, "0220  "}, {"DAKF", 3, false, true, "0320  "},
        {"DAKF", 4, false, true, "0420  "},  {"DAKF", 5, true, false, "0520  "},  {"DAKF", 1, true, false, "0520  "},
        {"DAKF", 2, true, false, "0220  "},  {"DAKM", 2, false, false, "0120  "}, {"DAKS", 3, false, true, "0120  "},
    };
    for (const auto& c : cases) {
        const QString head = devices::DaktronicsHead(QString::fromLatin1(c.board), 7, c.kind, c.awards, c.teams);
        const QString board = QString::fromLatin1(c.board);
        EXPECT_EQ(head.left(8), QStringLiteral("\r7") + QString::fromLatin1(c.code)) << c.board << c.kind;
        // The matrix head is the 8 characters and one blank line of 100, which is why the row
        // checks further down skip a first empty line.
        EXPECT_EQ(head.size(), board == u"DAKF" ? 8 : 108) << c.board;
    }
}

TEST(DaktronicsHeading, WordsPerBoardRoundAndKind)
{
    const reports::MainLanguageLabels labels;
    // The last round is Finals and the one before it Semis, or Prelims if it is also the first;
    // the second of four is Qtrs. Five rounds have no word. A heat of the last round is a Section
    // on the track and a Flight in the field. Heat 99 asks for complete results. "Heat 3 Results
    // Prelims" has 22 characters, too many for a line of 20, so it becomes "H 3 Results Prelims",
    // while "Heat 3 Prelims" fits and stays. The fixed-digit heading has 10 characters, just
    // enough for "Heat 2 Res".
    const struct {
        const char* board;
        const char* trackOrField;
        int rounds, round, heat, kind;
        bool awards;
        const char* sub; // "": no sub-event
        int width;
        const char* text;
        const char* prefix;
        const char* letter;
    } cases[] = {
        {"DAKM", "T", 1, 1, 2, 2, false, "", 32, "Section 2 Results Finals", "fin_", "F"},
        {"DAKS", "T", 1, 1, 2, 2, false, "", 32, "S 2 Results", "fin_", "F"},
        {"DAKM", "T", 3, 1, 3, 2, false, "", 32, "Heat 3 Results Prelims", "pre_", "P"},
        {"DAKM", "T", 3, 2, 1, 1, false, "", 32, "Heat 1 Semis", "sem_", "S"},
        {"DAKM", "T", 4, 2, 1, 1, false, "", 32, "Heat 1 Qtrs", "qtr_", "Q"},
        {"DAKM", "T", 4, 3, 1, 1, false, "", 32, "Heat 1 Semis", "sem_", "S"},
        {"DAKM", "T", 4, 4, 1, 1, false, "", 32, "Section 1 Finals", "fin_", "F"},
        {"DAKM", "T", 5, 3, 1, 1, false, "", 32, "Heat 1", "fin_", ""},
        {"DAKM", "T", 2, 1, 3, 2, false, "", 20, "H 3 Results Prelims", "pre_", "P"},
        {"DAKM", "T", 2, 1, 3, 1, false, "", 20, "Heat 3 Prelims", "pre_", "P"},
        {"DAKM", "T", 1, 1, 99, 2, false, "", 32, "Complete Results Finals", "fin_", "F"},
        {"DAKS", "T", 1, 1, 99, 2, false, "", 32, "Results", "fin_", "F"},
        {"DAKM", "F", 2, 2, 99, 2, true, "", 32, "Awards", "fin_", "F"},
        {"DAKM", "F", 1, 1, 1, 2, false, "", 32, "Flight 1 Results Finals", "fin_", "F"},
        {"DAKM", "M", 1, 1, 1, 2, false, "", 32, "Total Scores", "fin_", ""},
        {"DAKM", "M", 1, 1, 2, 2, false, "T", 32, "Section 2 Results", "fin_", ""},
        {"DAKS", "M", 1, 1, 2, 1, false, "F", 32, "F 2", "fin_", ""},
        {"DAKM", "M", 1, 1, 99, 2, false, "T", 32, "Complete Results", "fin_", ""},
        {"DAKF", "T", 1, 1, 4, 2, false, "", 13, "Finals", "fin_", "F"},
        {"DAKF", "T", 2, 1, 4, 1, false, "", 13, "Prelims", "pre_", "P"},
        {"DAKF", "T", 2, 2, 99, 2, true, "", 13, "Awards", "fin_", "F"},
        {"DAKF", "T", 5, 3, 2, 2, false, "", 13, "Heat 2 Res", "fin_", ""},
    };
    for (const auto& c : cases) {
        devices::DakHeadingFacts f;
        f.boardCode = QString::fromLatin1(c.board);
        f.trackOrField = QString::fromLatin1(c.trackOrField);
        f.rounds = c.rounds;
        f.round = c.round;
        f.heat = c.heat;
        f.kind = c.kind;
        f.awardsOnly = c.awards;
        f.subEvent = *c.sub != '\0';
        f.subTrackOrField = QString::fromLatin1(c.sub);
        f.lineWidth = c.width;
        const devices::DakHeading h = devices::DaktronicsHeading(f, labels);
        const std::string name = std::string(c.board) + " " + c.text;
        EXPECT_EQ(h.text.trimmed(), QString::fromLatin1(c.text)) << name;
        // The text is compared trimmed above, so its fixed size is checked apart. The parts that
        // follow it in a message stand at fixed places and would move if the heading were shorter.
        EXPECT_EQ(h.text.size(), f.boardCode == u"DAKF" ? 10 : 100) << name;
        EXPECT_EQ(h.prefix, QString::fromLatin1(c.prefix)) << name;
        EXPECT_EQ(h.letter, QString::fromLatin1(c.letter)) << name;
    }
    // Centred on the matrix boards: 8 blanks before 16 characters on 32.
    devices::DakHeadingFacts f;
    f.boardCode = QStringLiteral("DAKM");
    f.trackOrField = QStringLiteral("T");
    f.lineWidth = 32;
    EXPECT_EQ(devices::DaktronicsHeading(f, labels).text.left(24), blanks(8) + QStringLiteral("Section 1 Finals"));
}

TEST(DaktronicsHeading, CentringGivesHalvesToTheEvenCount)
{
    const struct {
        // Half of the free space goes to the left, and a half blank is rounded to the even number:
        // 15 / 2 = 7.5 gives 8, but 13 / 2 = 6.5 gives 6. A text as wide as the line or wider gets
        // no blanks and is not cut.
        int length, width, blanks;
    } cases[] = {{5, 20, 8}, {7, 20, 6}, {6, 20, 7}, {20, 20, 0}, {25, 20, 0}, {0, 3, 2}};
    for (const auto& c : cases) {
        const QString text(c.length, QLatin1Char('x'));
        EXPECT_EQ(devices::CentredIn(text, c.width), blanks(c.blanks) + text) << c.length << " in " << c.width;
    }
}

// A Daktronics board on port 3 (ttyS2), played by the test, with the meet of the serial-link
// fixture. A full-matrix board of 6 lines of 32 characters: 4 row lines a page.
class DaktronicsTest : public SerialLinkFixture {
protected:
    // The pseudo-terminal has to exist before the port is opened, and the output is installed
    // last, once port and settings are in place. Tests change single settings afterwards and the
    // next request works with them, so the board can be another one in the middle of a test.
    void SetUp() override
    {
        SerialLinkFixture::SetUp();
        board = std::make_unique<Pty>(devFolder, QStringLiteral("ttyS2"));
        ASSERT_TRUE(board->ok());
        settings.ScoreboardKind = QStringLiteral("DAKM");
        settings.ScoreboardRows = 48;
        settings.ScoreboardColumns = 192;
        settings.ScoreboardLineGap = 1;
        settings.ScoreboardFontHeight = 7;
        settings.ScoreboardFontWidth = 5;
        // Seconds between two pages; the timer's interval is checked as 5000 milliseconds.
        settings.ScoreboardCycleDelay = 5;
        settings.ScoreboardResultRows = 6;
        settings.ScoreboardResultOrder = QStringLiteral("L");
        settings.ScoreboardFieldUnits = settings.ScoreboardMultiUnits = QStringLiteral("M");
        qint32 baud = 9600;
        ASSERT_TRUE(devices.OpenScoreboardPort(3, baud));
        settings.ScoreboardPort = 3;
        devices.setScoreboard(std::make_unique<devices::ScoreboardOutput>(session, settings, devices, labels, prompt()));
    }
    // The output was built with this fixture's labels, and members of this class are destroyed
    // before the base class that supplies `devices`. So the output is removed first, and the port
    // is closed while the test's end of the line still exists.
    void TearDown() override
    {
        devices.setScoreboard(nullptr);
        devices.MSCommScbd.setPortOpen(false);
        SerialLinkFixture::TearDown();
    }

    // Event 5, the men's 100 m in lanes, one round: lanes 3, 4 and 6 of heat 1 with places 3, 1
    // and 2 overall; Brown without a lane scratched.
    void dash()
    {
        team(5, QStringLiteral("CENTRAL HIGH"), QStringLiteral("CEN"));
        const qint32 e5 = event(5, {{"Std_lanes", "1"}});
        entry(e5, athlete(QStringLiteral("SMITH"), QStringLiteral("JOHN"), {{"Comp_no", 101}, {"Team_no", 5}}),
              {{"Fin_heat", 1}, {"Fin_lane", 3}, {"Fin_Time", 11.5}, {"Fin_course", "M"}, {"Fin_place", 3},
               {"Fin_heatplace", 3}});
        // No team 77 is ever added, so Jones is the runner whose team shows as blanks.
        entry(e5, athlete(QStringLiteral("Jones"), QStringLiteral("Al"), {{"Comp_no", 7}, {"Team_no", 77}}),
              {{"Fin_heat", 1}, {"Fin_lane", 4}, {"Fin_Time", 10.91}, {"Fin_course", "M"}, {"Fin_place", 1},
               {"Fin_heatplace", 1}});
        entry(e5, athlete(QStringLiteral("Green"), QStringLiteral("Gil"), {{"Comp_no", 9}, {"Team_no", 5}}),
              {{"Fin_heat", 1}, {"Fin_lane", 6}, {"Fin_Time", 11.02}, {"Fin_course", "M"}, {"Fin_place", 2},
               {"Fin_heatplace", 2}});
        // With lane 0 and status S this entry comes last in a start list, shows DNS in heat
        // results and is left out of complete results.
        entry(e5, athlete(QStringLiteral("Brown"), QStringLiteral("Bo"), {{"Comp_no", 12}}),
              {{"Fin_heat", 1}, {"Fin_lane", 0}, {"Fin_stat", "S"}});
    }
    // Event 20 with `count` runners in heat 1, lanes 1 to count.
    void field(int count)
    {
        const qint32 e20 = event(20);
        for (int i = 1; i <= count; ++i)
            entry(e20, athlete(QStringLiteral("Runner%1").arg(i), QStringLiteral("R"), {{"Comp_no", i}}),
                  {{"Fin_heat", 1}, {"Fin_lane", i}});
    }

    // Waits until at least this many bytes have come, so callers pass the full message length of
    // the board in use. It also takes the message off the line, which the next check relies on.
    QByteArray sent(int bytes) { return board->receive([bytes](const QByteArray& got) { return got.size() >= bytes; }); }
    devices::PortEvents& events() { return *devices.portEvents(); }
    void tick() { events().TimScbdScreenDelay_Timer(); }
    devices::ScoreboardPageStore& store() { return devices.scoreboardPages; }
    bool request(int kind, const QString& event, int round, int heat, int sub = 0, int page = 0)
    {
        // Source 2 stands beside the console's 1 and the timer's 3. The tests expect false from it
        // even when a message goes out, so the result says nothing about success; the bytes and
        // the page store do.
        return devices.scoreboard()->SendDaktronicsScoreboard(2, kind, event, round, heat, sub, page);
    }
    std::optional<devices::DakPages> pages(int kind, const QString& event, int round, int heat, int sub = 0,
                                           int page = 0)
    {
        // Round 9 is a way of asking for awards, the same as kind 5, so both set the last flag.
        devices::DakRequest r{kind, event, round, heat, sub, page, round == 9 || kind == 5};
        // Builds with the fixed sequence digit 1 and sends nothing, so the digit kept in the page
        // store does not move on.
        return devices::BuildDaktronicsPages(session, settings, labels, r, 1, prompt());
    }
    // The row lines (after the blank, title and heading lines) of a matrix request, joined by "|".
    std::string rows(int kind, const char* event, int round, int heat, int sub = 0)
    {
        const auto built = pages(kind, QString::fromLatin1(event), round, heat, sub);
        if (!built)
            return "<nothing>";
        // The small board has three title lines (gender, event, heading), the full matrix two. One
        // more is skipped for the blank line that belongs to the head.
        const int skip = settings.ScoreboardKind == u"DAKS" ? 3 : 2;
        return matrixLines(built->text).mid(1 + skip).join(u'|').toStdString();
    }

    reports::MainLanguageLabels labels;
    std::unique_ptr<Pty> board;
};

TEST_F(DaktronicsTest, FullMatrixStartListIsSentByteForByteAndCyclesItsPages)
{
    field(6);
    EXPECT_FALSE(request(1, QStringLiteral("20"), 1, 1));
    const QString head = QStringLiteral("\r10120  ") + blanks(100);
    // Both texts are centred on 32 characters: 18 leave (32 - 18) / 2 = 7 blanks and 16 leave 8.
    const QString titles = QStringLiteral("       Men 100 Meter Dash").leftJustified(100)
                           + QStringLiteral("        Section 1 Finals").leftJustified(100);
    // A start-list row is two characters of lane, the number with its # right-aligned in 7, then
    // the name. It is filled up to 100, although the board shows 32 of them.
    auto runner = [](int i) {
        return (QStringLiteral(" %1").arg(i) + QStringLiteral("#%1").arg(i).rightJustified(7) + QStringLiteral("Runner%1").arg(i))
            .leftJustified(100);
    };
    // A page of 4 rows and, as the message length has it, the next page's first row.
    EXPECT_BYTES(sent(808), devices::ScoreboardBytes(head + titles + runner(1) + runner(2) + runner(3) + runner(4) + runner(5)));
    // Six rows on pages of four make two pages, so the timer has to run. The message is 8 + 100 +
    // 200 + 5 * 100 = 808 characters, which leaves room for that fifth row.
    EXPECT_EQ(store().DakPageCount, 2);
    EXPECT_TRUE(devices.TimScbdScreenDelay.isActive());
    EXPECT_EQ(devices.TimScbdScreenDelay.interval(), 5000);

    // Each tick takes the next sequence digit and page; after the last the first comes again.
    tick();
    EXPECT_BYTES(sent(808), devices::ScoreboardBytes(QStringLiteral("\r20120  ") + blanks(100) + titles + runner(5)
                                                     + runner(6) + blanks(300)));
    tick();
    EXPECT_BYTES(sent(808), devices::ScoreboardBytes(QStringLiteral("\r30120  ") + blanks(100) + titles + runner(1)
                                                     + runner(2) + runner(3) + runner(4) + runner(5)));
    EXPECT_EQ(store().DakCurrentPage, 1);
    // Digits 1, 2 and 3 have been used by now; seven more ticks lead to 10.
    for (int i = 0; i < 7; ++i) {
        tick();
        sent(808);
    }
    EXPECT_EQ(store().DakSequence, 0); // 10 wraps to 0

    // No port: the tick stops the timer and sends nothing.
    settings.ScoreboardPort = 0;
    // The round is taken as a reference to int, so a plain 1 cannot be passed. The temporary
    // holder lives until the end of the whole expression, long enough for the call.
    EXPECT_FALSE(devices.scoreboard()->SendDaktronicsScoreboard(3, 1, QStringLiteral("1"), *std::make_unique<int>(1), 1, 0, 0));
    EXPECT_FALSE(devices.TimScbdScreenDelay.isActive());
    EXPECT_TRUE(board->receiveAll(100).isEmpty());
}

TEST_F(DaktronicsTest, OnePageStaysStillAskedPagesAreSentAloneAndCycleDelayZeroMeansEight)
{
    field(9);
    // 9 rows on pages of 4: page 2 asked alone.
    EXPECT_FALSE(request(1, QStringLiteral("20"), 1, 1, 0, 2));
    const QByteArray asked = sent(808);
    // Page 2 of four rows each is rows 5 to 8. The first three lines, one blank and two of titles,
    // are skipped.
    EXPECT_EQ(matrixLines(QString::fromLatin1(asked)).mid(3, 4).join(u'|').toStdString(),
              " 5     #5Runner5| 6     #6Runner6| 7     #7Runner7| 8     #8Runner8");
    EXPECT_EQ(asked.size(), 808);
    // A page asked for by number is stored as the one page there is, so there is nothing to cycle
    // and the timer stays off.
    EXPECT_EQ(store().DakPageCount, 1);
    EXPECT_FALSE(devices.TimScbdScreenDelay.isActive());

    settings.ScoreboardCycleDelay = 0;
    EXPECT_FALSE(request(1, QStringLiteral("20"), 1, 1));
    sent(808);
    // Nine rows need three pages (4 + 4 + 1). The delay of 0 is replaced by 8 in the settings
    // themselves, not just for this message.
    EXPECT_EQ(store().DakPageCount, 3);
    EXPECT_EQ(devices.TimScbdScreenDelay.interval(), 8000);
    EXPECT_EQ(settings.ScoreboardCycleDelay, 8);

    // Four rows fit one page: one message, the timer stays stopped.
    meet().execute(QStringLiteral("DELETE FROM Entry WHERE Fin_lane > 4"));
    EXPECT_FALSE(request(1, QStringLiteral("20"), 1, 1));
    sent(808);
    EXPECT_FALSE(devices.TimScbdScreenDelay.isActive());

    // An unknown event sends nothing and keeps the pages.
    const QString kept = store().DakText;
    EXPECT_FALSE(request(1, QStringLiteral("21"), 1, 1));
    EXPECT_EQ(store().DakText, kept);
    EXPECT_TRUE(board->receiveAll(100).isEmpty());
}

TEST_F(DaktronicsTest, BoardsOfFewerThanThreeLinesShowTitleHeadingAndOneRowAPage)
{
    field(2);
    settings.ScoreboardRows = 7; // one line of 32
    // One display line means the message is the head, its blank line and a single line: 8 + 2 *
    // 100 = 208.
    EXPECT_FALSE(request(1, QStringLiteral("20"), 1, 1));
    EXPECT_EQ(store().DakMessageLength, 208);
    EXPECT_EQ(store().DakPageCount, 4); // 2 rows + 2
    const QStringList first = matrixLines(QString::fromLatin1(sent(208)));
    EXPECT_EQ(first.join(u'|').toStdString(), "|       Men 100 Meter Dash");
    QStringList shown;
    // The request has already sent the title, so the ticks bring the heading and both rows, and
    // the fourth comes round to the title again.
    for (int i = 0; i < 4; ++i) {
        tick();
        shown << matrixLines(QString::fromLatin1(sent(208))).value(1);
    }
    EXPECT_EQ(shown.join(u'|').toStdString(),
              "        Section 1 Finals| 1     #1Runner1| 2     #2Runner2|       Men 100 Meter Dash");
}

TEST_F(DaktronicsTest, RowsShowPlacesNamesTeamsAndMarksByKind)
{
    dash();
    // The number of award places is 2 here, so Smith in third place is missing from the awards.
    // The row is changed in the database, and the session's settings are loaded again for the
    // change to count.
    meet().execute(QStringLiteral("UPDATE Meet SET indtopmany_awards = 2"));
    database::LoadMeetSettings(false, session);
    // Heat 2 has no entries and event 6 is not in this meet; both give no pages at all rather than
    // a page with titles only. Round 9 with kind 1 gives the same rows as kind 5.
    const struct {
        int kind;
        const char* event;
        int round, heat;
        const char* rows;
    } cases[] = {
        // Start list in lane order (the number right-aligned in 7), the lane-less row last with a
        // dash.
        {1, "5", 1, 1, " 3   #101Smith| 4     #7Jones| 6     #9Green| -    #12Brown"},
        // Heat results by heat place; the track mark gives its first blank to the name.
        {2, "5", 1, 1, " 1Jones                   10.91| 2Green                   11.02| 3Smith                   11.50| -Brown                     DNS"},
        // Complete results leave the scratched out; awards keep the award places.
        {2, "5", 1, 99, " 1Jones                   10.91| 2Green                   11.02| 3Smith                   11.50"},
        {5, "5", 1, 1, " 1Jones                   10.91| 2Green                   11.02"},
        {1, "5", 9, 1, " 1Jones                   10.91| 2Green                   11.02"},
        {2, "5", 1, 2, "<nothing>"},
        {2, "6", 1, 1, "<nothing>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rows(c.kind, c.event, c.round, c.heat), c.rows) << c.event << " kind " << c.kind << " heat " << c.heat;

    // Team abbreviations; a team that is not there shows blanks.
    settings.ScoreboardTeamAbbr = true;
    EXPECT_EQ(rows(2, "5", 1, 99), " 1Jones                   10.91| 2Green            CEN    11.02| 3Smith            CEN    11.50");
}


// Three record tags and a hidden one, with the dash's records: Meet 10.50, State 10.20, an old
// hidden record and a tag that is hidden itself.
class DaktronicsRecordsTest : public DaktronicsTest {
protected:
    void SetUp() override
    {
        DaktronicsTest::SetUp();
        dash();
        // dash() does not hand back the event's key, so it is looked up by the event number.
        e5 = qint32(meet().selectFirst(QStringLiteral("SELECT Event_ptr FROM Event WHERE Event_no = 5"))->toLong(QStringLiteral("Event_ptr")));
        meetTag = tag(1, "Meet", "*");
        stateTag = tag(2, "State", "#");
        oldTag = tag(3, "Old", "*");
        // Secret has the fastest value of the four, 8.0, and Old the next, 9.0. Sorted by value
        // they would lead the list if the tag's X flag or the row's hide_me were not respected.
        hiddenTag = tag(4, "Secret", "X");
        record(meetTag, 10.5, "Fast Freddie");
        record(stateTag, 10.2, "State Star");
        record(oldTag, 9.0, "Hidden Harry", {{"hide_me", true}});
        record(hiddenTag, 8.0, "Nobody");
    }
    // Returns the new tag's key. Tags are made in rising order, which the deletion by tag_ptr >
    // oldTag in the first test depends on.
    qint64 tag(int order, const char* name, const char* flag)
    {
        return add(QStringLiteral("RecordTags"), {{"tag_order", order}, {"tag_name", name}, {"tag_flag", flag}});
    }
    // The ages 0 to 109 match the single group that the open event passes in. The values in `more`
    // are written last, so a test can replace a default or add a column such as hide_me.
    void record(qint64 tagPtr, QVariant value, const char* holder, const QVariantMap& more = {})
    {
        QVariantMap row{{"tag_ptr", tagPtr}, {"event_ptr", e5}, {"low_age", 0}, {"high_Age", 109}, {"Record_Time", value},
                        {"Record_Holder", holder}, {"tag_gender", "M"}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row[it.key()] = it.value();
        add(QStringLiteral("RecordsbyEvent"), row);
    }
    // The records of event `eventPtr` as "label|mark|holder" per row, trimmed.
    QStringList records(qint64 eventPtr, bool multiAge, const common::GridArray& groups, int& count)
    {
        common::GridArray out;
        // The outcome comes back in three ways: the bool, `count` and the array. This helper
        // passes on the last two; the tests that need the bool call the function themselves.
        devices::GetScoreboardRecords(groups, count, eventPtr, multiAge, QStringLiteral("A"), QStringLiteral("T"),
                                      QStringLiteral("M"), out, meet(), session.services(), prompt());
        QStringList rows;
        for (int r = 1; r <= out.lastRow() && out.rowCount() > 0; ++r)
            rows << out.text(r, 0).trimmed() + u'|' + out.text(r, 1) + u'|' + out.text(r, 3).trimmed() + u'|'
                        + out.text(r, 4);
        return rows;
    }
    static common::GridArray ages(std::initializer_list<std::pair<int, int>> groups)
    {
        // Rows run from 1 and columns from 0 to 2. The low age stands in column 1 and the high age
        // in column 2; column 0 is left unset.
        common::GridArray a(1, int(groups.size()), 0, 2);
        int r = 0;
        for (const auto& [low, high] : groups) {
            ++r;
            a.set(r, 1, QString::number(low));
            a.set(r, 2, QString::number(high));
        }
        return a;
    }

    qint32 e5 = 0;
    qint64 meetTag = 0, stateTag = 0, oldTag = 0, hiddenTag = 0;
};

TEST_F(DaktronicsRecordsTest, RecordsComeByTagInValueOrderWithoutHiddenOnesAndAtMostFour)
{
    // Starting from -1 shows that the function sets the count itself and does not add to it.
    int count = -1;
    // The last column is the value filled with zeros to ten characters, so that sorting as text
    // gives the order of the numbers: 0000010.20 comes before 0000010.50.
    EXPECT_EQ(records(e5, false, ages({{0, 109}}), count).join(u'/').toStdString(),
              "State|10.20|State Star|0000010.20/Meet|10.50|Fast Freddie|0000010.50");
    EXPECT_EQ(count, 2);

    // An empty value shows a blank and sorts first; a fifth tag is never looked at.
    record(add(QStringLiteral("RecordTags"), {{"tag_order", 5}, {"tag_name", "Club"}, {"tag_flag", "+"}}), QVariant(),
           "Club Champ");
    const qint64 county = tag(6, "County", "c");
    record(county, 10.9, "County Kid");
    // The limit goes by tag order, not by value. Meet, State, Club and County have filled the four
    // places, so Region's 10.0 is missing although it would come before State's 10.20.
    record(tag(7, "Region", "r"), 10.0, "Never Shown");
    EXPECT_EQ(records(e5, false, ages({{0, 109}}), count).join(u'/').toStdString(),
              "Club| |Club Champ|0000000.00/State|10.20|State Star|0000010.20/Meet|10.50|Fast Freddie|0000010.50/"
              "County|10.90|County Kid|0000010.90");
    EXPECT_EQ(count, 4);

    // Several groups of an event that is not multi-age find the same records once.
    meet().execute(QStringLiteral("DELETE FROM RecordsbyEvent WHERE tag_ptr > ?"), {oldTag});
    // The deletion leaves Meet, State and the hidden record. Two groups would give four rows if
    // the records were fetched for each group.
    EXPECT_EQ(records(e5, false, ages({{0, 109}, {0, 109}}), count).size(), 2);

    // No records for the event: false, and only the placeholder row.
    common::GridArray out;
    EXPECT_FALSE(devices::GetScoreboardRecords(ages({{0, 109}}), count, 999, false, QStringLiteral("A"),
                                               QStringLiteral("T"), QStringLiteral("M"), out, meet(),
                                               session.services(), prompt()));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(out.rowCount(), 1);
    EXPECT_EQ(out.text(1, 4), QStringLiteral("00000.00"));

    // No tags at all: false and the array left alone.
    meet().execute(QStringLiteral("DELETE FROM RecordTags"));
    // Three rows are put in beforehand, so an array left alone can be told from one that was reset
    // to a single row.
    out = common::GridArray(1, 3, 0, 1);
    EXPECT_FALSE(devices::GetScoreboardRecords(ages({{0, 109}}), count, e5, false, QStringLiteral("A"),
                                               QStringLiteral("T"), QStringLiteral("M"), out, meet(),
                                               session.services(), prompt()));
    EXPECT_EQ(std::pair(count, out.rowCount()), std::pair(0, 3));
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_F(DaktronicsRecordsTest, MultiAgeEventsTakeEachGroupsRecordWithItsAgeWords)
{
    const qint32 e9 = event(9, {{"Multi_age", true}});
    // The two ranges meet the first two groups asked for; 13 to 14 has no record and adds no row.
    // A range from 0 is written as 10&U, the other as 11-12. The order is by value across the
    // groups, so 13.25 comes before 14.50.
    for (const auto& [low, high, value] : {std::tuple{0, 10, 14.5}, {11, 12, 13.25}}) {
        add(QStringLiteral("RecordsbyEvent"), {{"tag_ptr", meetTag}, {"event_ptr", e9}, {"low_age", low},
                                               {"high_Age", high}, {"Record_Time", value}, {"Record_Holder", "Kid"}});
    }
    int count = 0;
    EXPECT_EQ(records(e9, true, ages({{0, 10}, {11, 12}, {13, 14}}), count).join(u'/').toStdString(),
              "11-12 Meet|13.25|Kid|0000013.25/10&U Meet|14.50|Kid|0000014.50");
    EXPECT_EQ(count, 2);
}

TEST_F(DaktronicsRecordsTest, FixedDigitHeatResultsFillTheLanesAndCarryTheRecords)
{
    settings.ScoreboardKind = QStringLiteral("DAKF");
    EXPECT_FALSE(request(2, QStringLiteral("5"), 1, 1));
    // A line has 33 characters: lane 2, then 19 for name (10), team (4) and number (5), then the
    // mark in 10 and the place in 2.
    auto line = [](const char* lane, const QString& name, const char* mark, const char* place) {
        return QString::fromLatin1(lane) + name + QString::fromLatin1(mark).rightJustified(10) + QString::fromLatin1(place);
    };
    const QString empty19 = blanks(19);
    // After ten lines (330 characters) come the event name (20), heading (10), heat (2), four
    // records of 20, four holders of 40 and the event number and letter (4). That is 276, so a
    // page has 606 characters and the message 8 + 606 = 614.
    const QString tail = QStringLiteral("Men 100 Meter Dash  ") + QStringLiteral("Finals    ") + QStringLiteral(" 1")
                         + QStringLiteral("State          10.20") + QStringLiteral("Meet           10.50") + blanks(40)
                         + QStringLiteral("State Star").leftJustified(40) + QStringLiteral("Fast Freddie").leftJustified(40)
                         + blanks(80) + QStringLiteral("  5 ");
    // Every lane of the six has its line, an empty one only its number; Brown without a lane
    // comes after the board's lanes, on the second page.
    const QString block1 = line(" 1", empty19, "", "  ") + line(" 2", empty19, "", "  ")
                           + line(" 3", QStringLiteral("Smith     CEN   101"), "11.50 ", " 3")
                           + line(" 4", QStringLiteral("Jones         ") + QStringLiteral("    7"), "10.91 ", " 1")
                           + line(" 5", empty19, "", "  ") + line(" 6", QStringLiteral("Green     CEN     9"), "11.02 ", " 2")
                           + blanks(4 * 33) + tail;
    EXPECT_BYTES(sent(614), devices::ScoreboardBytes(QStringLiteral("\r10220  ") + block1));
    // Six lanes make a page of this board, so Brown, who has none, needs a second one. The four
    // lines left over of the ten stay blank.
    EXPECT_EQ(store().DakPageCount, 2);
    tick();
    const QString block2 = line("  ", QStringLiteral("Brown         ") + QStringLiteral("   12"), "DNS ", "  ") + blanks(9 * 33) + tail;
    EXPECT_BYTES(sent(614), devices::ScoreboardBytes(QStringLiteral("\r20220  ") + block2));

    // Finish order: by heat place, lanes still shown; complete results blank the lanes and the
    // heat; an asked page beyond the last gives the head and blanks.
    auto lanesAndPlaces = [](const QString& text) {
        QStringList shown;
        // Steps page by page and line by line, and keeps the first and last two characters of each
        // line in use, the lane and the place. A line left wholly blank is passed over.
        for (qsizetype at = 8; at < text.size(); at += 606)
            for (int l = 0; l < 10; ++l) {
                const QString ln = text.mid(at + 33 * l, 33);
                if (!ln.trimmed().isEmpty())
                    shown << ln.left(2) + u':' + ln.right(2);
            }
        return shown.join(u',').toStdString();
    };
    settings.ScoreboardResultOrder = QStringLiteral("F");
    meet().execute(QStringLiteral("UPDATE Meet SET indtopmany_awards = 3"));
    database::LoadMeetSettings(false, session);
    // The order is now Jones, Green, Smith by heat place. Brown has neither lane nor place and so
    // shows as blanks on both sides of the colon.
    EXPECT_EQ(lanesAndPlaces(pages(2, QStringLiteral("5"), 1, 1)->text), " 4: 1, 6: 2, 3: 3,  :  ");
    const QString complete = pages(2, QStringLiteral("5"), 1, 99)->text;
    EXPECT_EQ(lanesAndPlaces(complete), "  : 1,  : 2,  : 3");
    // 360 is 330 for the ten lines, 20 for the event name and 10 for the heading; the heat follows
    // there.
    EXPECT_EQ(complete.mid(8 + 360, 2), blanks(2));
    EXPECT_EQ(complete.mid(8 + 350, 10), QStringLiteral("Finals    "));
    EXPECT_EQ(pages(5, QStringLiteral("5"), 1, 1)->text.mid(8 + 350, 10), QStringLiteral("Awards    "));
    // The three rows fit one page, so page 4 is past the end. The digit is 3 because the request
    // and the tick used 1 and 2, while the calls of pages() in between do not count.
    EXPECT_FALSE(request(2, QStringLiteral("5"), 1, 99, 0, 4));
    EXPECT_BYTES(sent(614), devices::ScoreboardBytes(QStringLiteral("\r30220  ") + blanks(606)));
}

TEST_F(DaktronicsTest, FixedDigitStartListsShowEveryLaneAndTheEventNumberAndLetter)
{
    settings.ScoreboardKind = QStringLiteral("DAKF");
    const qint32 e7 = event(7, {{"Event_ltr", "A"}, {"Event_dist", 200.0}, {"Std_lanes", "1"}});
    // Lanes 1, 4 and 6 stay free on purpose: their lines must still appear with the lane number,
    // or the runners after them would move up to the wrong line.
    for (const int lane : {2, 3, 5})
        entry(e7, athlete(QStringLiteral("Lane%1").arg(lane), QStringLiteral("L")), {{"Fin_heat", 2}, {"Fin_lane", lane}});
    // The event is asked for with a small letter and found as 7A. Its number and letter are the
    // last four characters of the page.
    const QString text = pages(1, QStringLiteral("7a"), 1, 2)->text;
    ASSERT_EQ(text.size(), 8 + 606);
    EXPECT_EQ(text.left(8), QStringLiteral("\r10120  "));
    QStringList lanes;
    for (int l = 0; l < 10; ++l)
        lanes << trimmedRight(text.mid(8 + 33 * l, 33));
    EXPECT_EQ(lanes.join(u'|').toStdString(), " 1| 2Lane2| 3Lane3| 4| 5Lane5| 6||||");
    EXPECT_EQ(text.mid(8 + 360, 2), QStringLiteral(" 2"));
    EXPECT_EQ(text.right(4), QStringLiteral("  7A"));
    EXPECT_EQ(text.mid(8 + 362, 240), blanks(240)); // no records
}

TEST_F(DaktronicsTest, SmallMatrixPagesAreThreeLinesAndAnEmptyListSaysSo)
{
    dash();
    settings.ScoreboardKind = QStringLiteral("DAKS");
    // A page argument is no page on this board: the cycle runs through every row.
    EXPECT_FALSE(request(1, QStringLiteral("5"), 1, 1, 0, 2));
    // The four lines are the blank one and the three the board shows. "Men" leaves 29 / 2 = 14.5
    // blanks, rounded to the even 14, and "Section 1" leaves 11.5, which gives 12.
    const QByteArray first = sent(408);
    EXPECT_EQ(first.size(), 408);
    EXPECT_EQ(matrixLines(QString::fromLatin1(first)).join(u'|').toStdString(), "|              Men|            100 Dash|            Section 1");
    EXPECT_EQ(store().DakPageCount, 5); // the title page and four rows
    EXPECT_TRUE(devices.TimScbdScreenDelay.isActive());
    QStringList shown;
    // Each row is a page of its own with name, team and lane. Jones has a team that does not exist
    // and Brown has none, so their second line is empty. The fifth tick is back at the title page.
    for (int i = 0; i < 5; ++i) {
        tick();
        shown << matrixLines(QString::fromLatin1(sent(408))).mid(1).join(u'/');
    }
    EXPECT_EQ(shown.join(u'|').toStdString(),
              "              Smith/          Central High/             Lane 3|              Jones//             Lane 4|"
              "              Green/          Central High/             Lane 6|              Brown//             Lane 0|"
              "              Men/            100 Dash/            Section 1");

    // Results: the place before the mark across the line, the heading abbreviated.
    EXPECT_EQ(rows(2, "5", 1, 1).substr(0, 98),
              "              Jones||1                          10.91|              Green|          Central High|2");
    // Every row filtered out: the title page and a page saying so.
    meet().execute(QStringLiteral("UPDATE Entry SET Fin_place = 0"));
    EXPECT_FALSE(request(2, QStringLiteral("5"), 1, 99));
    // An event without rows to show still gets two pages here, unlike a heat that has no entries.
    // The timer changes between the titles and the words.
    EXPECT_EQ(store().DakPageCount, 2);
    EXPECT_EQ(matrixLines(store().DakText).join(u'|').toStdString(),
              "|              Men|            100 Dash|            Results|           No Results||");
    EXPECT_TRUE(devices.TimScbdScreenDelay.isActive());
    sent(408);
}

TEST_F(DaktronicsTest, MultiAgeCompleteResultsAreHeadedByGroupAndTwoColumnsSplitTheRows)
{
    const qint32 e9 = event(9, {{"Multi_age", true}, {"Event_gender", "G"}, {"Event_sex", "G"}});
    int place = 0;
    // Places follow this order, and the times are 12 + place: 13.00, 14.00, 15.00 and 16.00. The
    // ages are mixed so that grouping has to move Sixteen behind the others.
    for (const auto& [name, age] : {std::pair{"Twelve", 12}, {"Sixteen", 16}, {"Thirteen", 13}, {"Eleven", 11}}) {
        ++place;
        entry(e9, athlete(QString::fromLatin1(name), QStringLiteral("A"), {{"Ath_age", age}}),
              {{"Fin_heat", 1}, {"Fin_Time", 12.0 + place}, {"Fin_course", "M"}, {"Fin_place", place}});
    }
    const auto built = pages(2, QStringLiteral("9"), 1, 99);
    // The two lines counted are the group headings. Ages 11, 12 and 13 come under G10 and 16 under
    // G15, and the places stay those of the whole event, so the second group begins with place 2.
    EXPECT_EQ(built->lineCount, 2);
    EXPECT_EQ(built->pageCount, 2); // (2 headings + 4 rows) on pages of 4
    EXPECT_EQ(matrixLines(built->text).mid(3).join(u'|').toStdString(),
              "          === G10 ===| 1Twelve                  13.00| 3Thirteen                15.00| 4Eleven                  16.00|"
              "          === G15 ===| 2Sixteen                 14.00");

    // Two columns: the first half of a page's rows on the left, the second on the right. The
    // headings are not shown but still counted: the second page is blank.
    settings.ScoreboardDoubleColumn = true;
    settings.ScoreboardRows = 32; // 4 lines: 2 row lines, 4 rows a page
    // A height of 32 gives (32 + 1) / 8 = 4 lines, two of them for rows. The first page takes
    // Twelve and Thirteen on the left and Eleven and Sixteen on the right. Halves of 15 leave so
    // little room that the names end after three letters.
    const QString twoColumns = pages(2, QStringLiteral("9"), 1, 99)->text;
    EXPECT_EQ(matrixLines(twoColumns).mid(3).join(u'|').toStdString(),
              " 1Twe    13.00    4Ele    16.00| 3Thi    15.00    2Six    14.00||");
}

TEST_F(DaktronicsTest, MarksFollowTheBoardsUnitsNamesItsStyleAndRelaysTheirAges)
{
    team(5, QStringLiteral("CENTRAL HIGH"), QStringLiteral("CEN"));
    // The short name is a single blank, which counts as no name at all: the small board then shows
    // the abbreviation in the team line.
    add(QStringLiteral("Team"), {{"Team_no", 6}, {"Team_name", "NORTH"}, {"Team_short", " "}, {"Team_abbr", "NOR"}});
    const qint32 shot = event(6, {{"Trk_Field", "F"}, {"Event_stroke", "O"}, {"Event_dist", 0.0}});
    entry(shot, athlete(QStringLiteral("Thrower"), QStringLiteral("Tom"), {{"Comp_no", 31}, {"Team_no", 5}}),
          {{"Fin_heat", 1}, {"Fin_Time", 15.24}, {"Fin_course", "M"}, {"Fin_place", 1}, {"Fin_heatplace", 1}});
    const qint32 jump = event(3, {{"Trk_Field", "F"}, {"Event_stroke", "R"}, {"Event_dist", 0.0}});
    entry(jump, athlete(QStringLiteral("Leaper"), QStringLiteral("Lou")),
          {{"Fin_heat", 1}, {"Fin_Time", 7.0104}, {"Fin_course", "M"}, {"Fin_place", 1}, {"Fin_heatplace", 1}});
    const qint32 relay = event(8, {{"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Relay_size", 4}, {"Multi_age", true}});
    add(QStringLiteral("Relay"), {{"Event_ptr", relay}, {"Team_no", 6}, {"Team_ltr", "A"}, {"Fin_heat", 1}, {"Rel_age", 17},
                                  {"Fin_lane", 2}, {"Fin_Time", 44.05}, {"Fin_course", "M"}, {"Fin_place", 1},
                                  {"Fin_heatplace", 1}});

    // The marks are chosen to come out even: 15.24 m is 50 feet and 7.0104 m is 23 feet. The
    // relay's age of 17 falls in the group that begins at 15, and that number follows the team
    // letter.
    const struct {
        const char* board;
        const char* units;
        const char* event;
        const char* row;
    } cases[] = {
        {"DAKM", "M", "6", " 1Thrower                15.24m"},  // metres give the name three more
        {"DAKM", "E", "6", " 1Thrower                 50-00"},  // a throw entered in metres loses ".00"
        {"DAKM", "E", "3", " 1Leaper               23-00.00"},  // a jump keeps it
        {"DAKS", "E", "3", "             Leaper||1                          23-00"},
        // A relay of an age group: abbreviation, letter and age group; no short name: the
        // abbreviation.
        {"DAKM", "M", "8", " 1NOR - 'A' 15            44.05"},
        {"DAKS", "M", "8", "          NOR - 'A' 15|              NOR|1                          44.05"},
    };
    for (const auto& c : cases) {
        settings.ScoreboardKind = QString::fromLatin1(c.board);
        settings.ScoreboardFieldUnits = QString::fromLatin1(c.units);
        EXPECT_EQ(rows(2, c.event, 1, 1), c.row) << c.board << " " << c.units << " " << c.event;
    }

    settings.ScoreboardKind = QStringLiteral("DAKM");
    settings.ScoreboardFieldUnits = QStringLiteral("M");
    // Case 1 writes the name in capitals. Style 1 puts the first initial in front, style 2 the
    // first name behind a comma; case 2 looks the same as case 0 here.
    const struct {
        int nameCase, style;
        const char* row;
    } names[] = {
        {1, 0, " 1THROWER                15.24m"},
        {0, 1, " 1T Thrower              15.24m"},
        {0, 2, " 1Thrower, Tom           15.24m"},
        {2, 2, " 1Thrower, Tom           15.24m"},
    };
    for (const auto& n : names) {
        settings.ScoreboardNameCase = qint16(n.nameCase);
        settings.ScoreboardNameForm = qint16(n.style);
        EXPECT_EQ(rows(2, "6", 1, 1), n.row) << n.nameCase << n.style;
    }
    // Too long a last name for the style keeps the last name alone.
    settings.ScoreboardColumns = 114; // 19 characters: a name width of 9
    // The width is 114 / 6 = 19, less 13 makes 6, and metres add 3. "Thrower, Tom" has 12
    // characters and does not fit in 9, "Thrower" does with its 7.
    EXPECT_EQ(rows(2, "6", 1, 1), " 1Thrower   15.24m");
}

TEST_F(DaktronicsTest, ConsoleRequestsReachTheBoardsSender)
{
    dash();
    // Round, event (3), heat (2), sub-event (2), kind; the first character is not read.
    board->send(QByteArray("x1  5 1 02") + '\x04');
    // The request reads as round 1, event "  5", heat 1, sub-event 0 and kind 2. The result comes
    // back over the same line, so this follows the way from the console's bytes to the finished
    // page.
    const QStringList lines = matrixLines(QString::fromLatin1(sent(808)));
    EXPECT_EQ(lines.value(2).trimmed(), QStringLiteral("Section 1 Results Finals"));
    EXPECT_EQ(lines.value(3), QStringLiteral(" 1Jones                   10.91"));
    // Too short a message is dropped.
    board->send(QByteArray("x1  5 1 0") + '\x04');
    EXPECT_TRUE(board->receiveAll(200).isEmpty());
}

// Team totals as the scores array holds them: rows 1 to n, points, place, short name, abbreviation.
common::GridArray teamScores(int teams, double firstPoints = 100.0)
{
    // Rows count from 1 and the points fall by 10 a row, so the places match the order. Long lists
    // run below zero: row 13 has 100 - 120 = -20.
    common::GridArray scores(1, teams, 0, 5);
    for (int r = 1; r <= teams; ++r) {
        scores.set(r, 0, r);
        scores.set(r, 1, QStringLiteral("Team %1").arg(r));
        scores.set(r, 2, float(firstPoints - 10.0 * (r - 1)));
        scores.set(r, 3, r);
        scores.set(r, 4, QStringLiteral("Short%1").arg(r));
        scores.set(r, 5, QStringLiteral("T%1").arg(r));
    }
    return scores;
}

class TeamScorePageTest : public ::testing::Test {
protected:
    QString build(const common::GridArray& scores, const char* board, int width, int page, int rowsPerPage,
                  const char* gender = "F", int division = 0)
    {
        // The small and the fixed-digit board each have a flag of their own; a code that is
        // neither gives the full matrix. Page 0 asks for the whole list.
        const QString code = QString::fromLatin1(board);
        const devices::TeamScorePageContext context{services, labels, doubleColumn};
        return devices::BuildScoreboardTeamScores(scores, QString::fromLatin1(gender), division, code == u"DAKS",
                                                  code == u"DAKF", scores.rowCount(), width, page, rowsPerPage, context);
    }
    common::BasicMeetServices services;
    reports::MainLanguageLabels labels;
    bool doubleColumn = false;
};

TEST_F(TeamScorePageTest, TitlesFollowTheMeetKindGenderAndDivision)
{
    const common::GridArray scores = teamScores(1);
    // The second line is for the division and stays blank in a meet without them. "Women Team
    // Rankings" leaves 13 / 2 = 6.5 blanks, rounded to the even 6.
    EXPECT_EQ(matrixLines(build(scores, "DAKM", 32, 0, 4), 0).mid(0, 2).join(u'|').toStdString(),
              "      Women Team Rankings|");
    EXPECT_EQ(build(scores, "DAKF", 13, 0, 6, "M").left(35), QStringLiteral("Men Team Rankings   ") + blanks(15));
    EXPECT_EQ(matrixLines(build(scores, "DAKS", 32, 0, 4, "M"), 0).mid(0, 3).join(u'|').toStdString(),
              "              Men|          Team Scores|");

    // With this meet type the division name follows the title in a field of 15. Division 0 is not
    // looked up in the list: it gives "Division Unknown", cut by one letter. A number missing from
    // the list, such as 7, gives blanks.
    services.values.Meet_meettype = 2;
    services.divisions = {{0, QStringLiteral("ALL"), QStringLiteral("All")}, {3, QStringLiteral("JV"), QStringLiteral("Junior Varsity")}};
    EXPECT_EQ(build(scores, "DAKF", 13, 0, 6, "F", 3).left(35), QStringLiteral("Women Team Rankings Junior Varsity "));
    EXPECT_EQ(build(scores, "DAKF", 13, 0, 6, "F", 0).mid(20, 15), QStringLiteral("Division Unknow"));
    EXPECT_EQ(build(scores, "DAKF", 13, 0, 6, "F", 7).mid(20, 15), blanks(15));

    // This meet kind has its own title on the three boards, whichever gender is asked for.
    services.values.MeetKindLetter = QStringLiteral("L");
    for (const char* board : {"DAKF", "DAKS", "DAKM"})
        EXPECT_TRUE(build(scores, board, 32, 0, 4, "M").contains(QStringLiteral("CHAPTER SCORES "))) << board;
}

TEST_F(TeamScorePageTest, NoScoresPerBoard)
{
    const common::GridArray none;
    EXPECT_EQ(build(none, "DAKS", 32, 0, 4), QString());
    // The fixed-digit board gets its header of 20 + 15 characters and one empty screen of ten
    // lines of 24. The matrix board says NO SCORES in words, and the small board gets an empty
    // text.
    EXPECT_EQ(build(none, "DAKF", 13, 0, 6), QStringLiteral("Women Team Rankings ") + blanks(15 + 240));
    const QString matrix = build(none, "DAKM", 32, 0, 4);
    EXPECT_EQ(matrix.size(), 300);
    EXPECT_EQ(matrixLines(matrix, 0).join(u'|').toStdString(), "      Women Team Rankings||            NO SCORES");
}

TEST_F(TeamScorePageTest, FixedDigitScreensHoldTenLinesOfTheAskedRows)
{
    const common::GridArray scores = teamScores(12);
    // The header takes 35 characters and each team 24: place 2, short name 12, abbreviation 4,
    // points 6. Cutting at 7 characters keeps 1Short1 whole but turns 10Short10 into 10Short.
    auto shownRows = [](const QString& text) {
        QStringList rows;
        for (qsizetype at = 35; at < text.size(); at += 24)
            rows << text.mid(at, 24).trimmed().left(7).trimmed();
        return rows.join(u',').toStdString();
    };
    // Eight teams go on a screen, yet a screen has ten lines, so two blank ones follow the eighth.
    // Twelve teams take two screens: 2 * 240 = 480.
    const QString all = build(scores, "DAKF", 13, 0, 8);
    EXPECT_EQ(all.size(), 35 + 480);
    EXPECT_EQ(all.mid(35, 24), QStringLiteral(" 1Short1      T1  100.00"));
    EXPECT_EQ(shownRows(all), "1Short1,2Short2,3Short3,4Short4,5Short5,6Short6,7Short7,8Short8,,,"
                              "9Short9,10Short,11Short,12Short,,,,,,");
    EXPECT_EQ(shownRows(build(scores, "DAKF", 13, 2, 8)), "9Short9,10Short,11Short,12Short,,,,,,");
    // Page 3 does not exist, and the answer is the first screen again rather than an empty one.
    EXPECT_EQ(shownRows(build(scores, "DAKF", 13, 3, 8)), "1Short1,2Short2,3Short3,4Short4,5Short5,6Short6,7Short7,8Short8,,");
    // From the 100th team on nothing shows: 99 teams fill 13 whole screens.
    const QString many = build(teamScores(120), "DAKF", 13, 0, 8);
    // 99 / 8 is just over 12, so there are 13 screens. The last starts with team 12 * 8 + 1 = 97
    // and has three teams and seven blank lines.
    EXPECT_EQ(many.size(), 35 + 13 * 240);
    EXPECT_EQ(many.mid(35 + 12 * 240, 24).left(7), QStringLiteral("97Short"));
    EXPECT_EQ(many.right(7 * 24), blanks(7 * 24));
}

TEST_F(TeamScorePageTest, PointsFieldsAndTheSmallBoardsLines)
{
    const struct {
        double points;
        const char* field;
        const char* small;
    } cases[] = {{12, " 12.00", "12"}, {7.5, "  7.50", "7.5"}, {10.25, " 10.25", "10.25"}, {40, " 40.00", "40"},
                 {1234.5, "234.50", "1234.5"}};
    // The same points are written in two ways. The fixed-digit field has two decimals in six
    // characters at 35 + 2 + 12 + 4; the small board drops zeros at the end of the decimals, so
    // 7.50 becomes 7.5, but 40 keeps its zero.
    for (const auto& c : cases) {
        common::GridArray scores = teamScores(1, c.points);
        scores.set(1, 3, 3);
        EXPECT_EQ(build(scores, "DAKF", 13, 0, 6).mid(35 + 18, 6), QString::fromLatin1(c.field)) << c.points;
        const QStringList lines = matrixLines(build(scores, "DAKS", 21, 0, 4), 0);
        EXPECT_EQ(lines.value(4).toStdString(), "Pl           Pts");
        EXPECT_EQ(lines.value(5).toStdString(), " 3 " + QString::fromLatin1(c.small).rightJustified(13).toStdString()) << c.points;
    }
    // A decimal comma.
    services.systemFormats.decimalPoint = false;
    EXPECT_EQ(build(teamScores(1, 7.5), "DAKF", 13, 0, 6).mid(35 + 18, 6), QStringLiteral("  7,50"));
    EXPECT_EQ(matrixLines(build(teamScores(1, 7.5), "DAKS", 21, 0, 4), 0).value(5), QStringLiteral(" 1") + blanks(11) + QStringLiteral("7,5"));
    services.systemFormats.decimalPoint = true;

    const common::GridArray scores = teamScores(1, 40);
    const QStringList narrow = matrixLines(build(scores, "DAKS", 12, 0, 4), 0);
    EXPECT_EQ(narrow.value(1), QStringLiteral("Team Scores")); // a half blank goes to 0
    EXPECT_EQ(narrow.value(4), QStringLiteral("Pl       Pts"));
    EXPECT_EQ(narrow.value(5), QStringLiteral(" 1 ") + QStringLiteral("40").rightJustified(9));
    // "Team Scores" has 11 characters and does not fit in 10, so the shorter word is used: (10 -
    // 6) / 2 = 2 blanks.
    EXPECT_EQ(matrixLines(build(scores, "DAKS", 10, 0, 4), 0).value(1), QStringLiteral("  Scores"));
    // The small board shows at most 99 teams, three lines each after its three.
    EXPECT_EQ(build(teamScores(120), "DAKS", 21, 0, 4).size(), 100 * (3 + 3 * 99));
}

TEST_F(TeamScorePageTest, FullMatrixInOneOrTwoColumns)
{
    const QStringList single = matrixLines(build(teamScores(3), "DAKM", 21, 0, 4), 0);
    EXPECT_EQ(single.mid(2).join(u'|').toStdString(), " 1 Short1    100.00| 2 Short2     90.00| 3 Short3     80.00");
    EXPECT_EQ(single.value(2).size(), 19);
    // Page 2 of four rows is teams 5 to 8. The two title lines stay at the top of an asked page
    // too.
    EXPECT_EQ(matrixLines(build(teamScores(12), "DAKM", 21, 2, 4), 0).mid(2).join(u'|').toStdString(),
              " 5 Short5     60.00| 6 Short6     50.00| 7 Short7     40.00| 8 Short8     30.00");

    doubleColumn = true;
    // Twelve teams a page stand in six lines, 1 to 6 on the left and 7 to 12 on the right. The
    // fourteen teams need a second page, which also has six lines, so twelve lines follow the
    // titles.
    const QStringList two = matrixLines(build(teamScores(14), "DAKM", 48, 0, 12), 0);
    ASSERT_EQ(two.size(), 2 + 12);
    EXPECT_EQ(two.value(2).toStdString(), " 1 Short1      100.00   7 Short7       40.00");
    // This is the first line of the second page, 2 + 6 lines down. Team 13 has no neighbour on the
    // right, because that half would start with the seventh team of the page.
    EXPECT_EQ(two.value(8).toStdString(), "13 Short13     -20.00");
    EXPECT_EQ(matrixLines(build(teamScores(14), "DAKM", 60, 1, 12), 0).value(2).toStdString(),
              " 1 Short1            100.00" + blanks(14).toStdString() + " 7 Short7             40.00");
}

// Women's and men's points in three teams: event 30 (women) and event 31 (men).
class DaktronicsTeamScoresTest : public DaktronicsTest {
protected:
    void SetUp() override
    {
        DaktronicsTest::SetUp();
        settings.ScoreboardKind = QStringLiteral("DAKF");
        team(11, QStringLiteral("Alpha"), QStringLiteral("ALP"));
        team(12, QStringLiteral("Beta"), QStringLiteral("BET"));
        // Gamma has a blank short name, so the boards show it as GAM.
        add(QStringLiteral("Team"), {{"Team_no", 13}, {"Team_name", "Gamma"}, {"Team_short", " "}, {"Team_abbr", "GAM"}});
        const qint32 women = event(30, {{"Event_gender", "F"}, {"Event_sex", "W"}});
        const qint32 men = event(31);
        int n = 0;
        // The women's totals are 10 + 4 = 14 for Alpha, 8 for Beta and 6.5 for Gamma. Gamma's 20
        // in the men's event would put it first if the genders were mixed.
        for (const auto& [teamNo, points, eventPtr] :
             {std::tuple{11, 10.0, women}, {12, 8.0, women}, {13, 6.5, women}, {11, 4.0, women}, {13, 20.0, men}}) {
            ++n;
            entry(eventPtr, athlete(QStringLiteral("A%1").arg(n), QStringLiteral("B"), {{"Team_no", teamNo}}),
                  {{"Fin_heat", 1}, {"Ev_score", points}});
        }
        // The meet's own switches: every gender, through the current event only.
        meet().execute(QStringLiteral("UPDATE Meet SET useeventsex_teamscore = 0, thrucurrentevt_teamscore = 1"));
        database::LoadMeetSettings(false, session);
    }
    // The two switches in the session are the opposite of what the board's totals need: one
    // gender, and the whole meet. They must read the same after a request as before it, on failure
    // too.
    void expectSwitchesUnchanged()
    {
        EXPECT_FALSE(session.MeetSettings().useeventsex_teamscore);
        EXPECT_TRUE(session.MeetSettings().thrucurrentevt_teamscore);
    }
};

TEST_F(DaktronicsTeamScoresTest, FixedDigitWomensScoresCoverEveryWomensEventAndCycleTheirScreens)
{
    settings.ScoreboardResultRows = 2;
    // Two result rows mean two teams a screen, so three teams take two. Kind 3 asks for the
    // women's scores, kind 4 for the men's, and no event goes with either.
    EXPECT_FALSE(request(3, QString(), 1, 0));
    const QString header = QStringLiteral("Women Team Rankings ") + blanks(15);
    const QString rows1 = QStringLiteral(" 1Alpha       ALP  14.00") + QStringLiteral(" 2Beta        BET   8.00") + blanks(8 * 24);
    const QString rows2 = QStringLiteral(" 3GAM         GAM   6.50") + blanks(9 * 24);
    // 284 characters are the head (8), the header (35), one screen (240) and one more, which is
    // the first character of the next screen. On the last screen that place is a blank.
    EXPECT_BYTES(sent(284), devices::ScoreboardBytes(QStringLiteral("\r10320  ") + header + rows1 + rows2.left(1)));
    EXPECT_EQ(store().DakPageCount, 2);
    EXPECT_TRUE(devices.TimScbdScreenDelay.isActive());
    tick();
    EXPECT_BYTES(sent(284), devices::ScoreboardBytes(QStringLiteral("\r20320  ") + header + rows2 + blanks(1)));
    tick();
    EXPECT_BYTES(sent(284), devices::ScoreboardBytes(QStringLiteral("\r30320  ") + header + rows1 + rows2.left(1)));
    expectSwitchesUnchanged();

    // The men's: one team, one screen, no cycle.
    EXPECT_FALSE(request(4, QString(), 1, 0));
    EXPECT_BYTES(sent(284), devices::ScoreboardBytes(QStringLiteral("\r40420  ") + QStringLiteral("Men Team Rankings   ")
                                                     + blanks(15) + QStringLiteral(" 1GAM         GAM  20.00")
                                                     + blanks(9 * 24) + blanks(1)));
    EXPECT_FALSE(devices.TimScbdScreenDelay.isActive());
    expectSwitchesUnchanged();
}

TEST_F(DaktronicsTeamScoresTest, MatrixBoardsPageTheTeamsAndAFailureLeavesTheSwitchesAlone)
{
    settings.ScoreboardKind = QStringLiteral("DAKM");
    settings.ScoreboardRows = 32; // 4 lines: 2 teams a page
    EXPECT_FALSE(request(3, QString(), 1, 0));
    // The four lines of the board make a message of 8 + 100 * 6 = 608. The third team already
    // stands in its last line, below what two teams a page show, and comes again on page 2.
    EXPECT_EQ(matrixLines(QString::fromLatin1(sent(608))).join(u'|').toStdString(),
              "|      Women Team Rankings|| 1 Alpha                 14.00| 2 Beta                   8.00| 3 GAM                    6.50");
    EXPECT_EQ(store().DakPageCount, 2);
    tick();
    EXPECT_EQ(matrixLines(QString::fromLatin1(sent(608))).join(u'|').toStdString(),
              "|      Women Team Rankings|| 3 GAM                    6.50||");

    // The small board: a page for its head and one for each team.
    settings.ScoreboardKind = QStringLiteral("DAKS");
    EXPECT_FALSE(request(3, QString(), 1, 0));
    sent(408);
    EXPECT_EQ(store().DakPageCount, 4);
    // The request has sent the page with the titles, so the first tick brings the first team, with
    // its points written as 14 and no decimals.
    tick();
    EXPECT_EQ(matrixLines(QString::fromLatin1(sent(408))).mid(1).join(u'|').toStdString(),
              "              Alpha|Pl           Pts| 1            14");
    expectSwitchesUnchanged();

    // The totals fail inside (a relay event whose rows cannot be read): reported, no scores shown,
    // the meet's switches as they were.
    event(32, {{"Ind_rel", "R"}, {"Event_gender", "F"}});
    // Event 32 is a women's relay, so the women's totals have to read this table. Renaming it
    // makes that query fail without touching the other tables.
    meet().execute(QStringLiteral("ALTER TABLE Relay RENAME TO RelayGone"));
    settings.ScoreboardKind = QStringLiteral("DAKM");
    EXPECT_FALSE(request(3, QString(), 1, 0));
    EXPECT_EQ(matrixLines(QString::fromLatin1(sent(608))).join(u'|').toStdString(),
              "|      Women Team Rankings||            NO SCORES||");
    // The error goes to the user as a message and the request still ends in the normal way, with a
    // page sent.
    EXPECT_TRUE(prompt().texts().join(u'|').startsWith(QStringLiteral("Error getting team scores: ")));
    expectSwitchesUnchanged();
    meet().execute(QStringLiteral("ALTER TABLE RelayGone RENAME TO Relay"));
}
// The board's team scores stand on the totals of the run screen's team-score panel: each team's
// stored points in a standard meet (which has no panel), the pairings' scores in a dual or double
// dual meet, where the stored points are not the score (a double dual stores none).
TEST_F(DaktronicsTeamScoresTest, TheBoardShowsTheTotalsOfTheRunScreensTeamScorePanel)
{
    // First place is worth 5, second 3 and third 1 for both genders; relays bring nothing.
    for (int place = 1; place <= 3; ++place)
        for (const char* sex : {"M", "F"})
            add(QStringLiteral("Scoring"), {{"score_divno", 0}, {"score_sex", sex}, {"score_place", place},
                                            {"ind_score", place == 1 ? 5 : place == 2 ? 3 : 1}, {"rel_score", 0}});
    // Finished and scored in entry order: Alpha, Beta, Gamma, Alpha; Gamma alone in the men's.
    int place = 0;
    // The men's event was added second and has key 2; its one entry is first. `place` goes up only
    // in the other branch, so the women get 1 to 4 in entry order and the men's row does not use
    // up a place.
    for (const db::Row& e : meet().select(QStringLiteral("SELECT rowid, Event_ptr FROM Entry ORDER BY rowid")))
        meet().execute(QStringLiteral("UPDATE Entry SET Fin_place = ? WHERE rowid = ?"),
                       {e.toInt(QStringLiteral("Event_ptr")) == 2 ? 1 : ++place, e.toLong(QStringLiteral("rowid"))});
    meet().execute(QStringLiteral("UPDATE Event SET Score_event = 1, Event_stat = 'S'"));
    // In the women's pairing Gamma is not counted. Alpha is first and Beta second, and Alpha's
    // other runner, fourth in the event, moves up to third: 5 + 1 = 6 against 3. In the men's
    // pairing Gamma's win gives 5 against 0.
    add(QStringLiteral("Dualteams"), {{"team_gender", "F"}, {"ateam_no", 11}, {"bteam_no", 12}});
    add(QStringLiteral("Dualteams"), {{"team_gender", "M"}, {"ateam_no", 11}, {"bteam_no", 13}});

    // Place, short name and points of each team row of a fixed-digit team-score page.
    const auto boardRows = [&](int kind) {
        const devices::DakPages built = devices::BuildDaktronicsTeamScorePages(session, settings, labels, kind, 0, 0, 1,
                                                                               prompt());
        QStringList rows;
        // Starts behind the head (8) and the page header (35) and cuts each line of 24 into place,
        // short name and points. Blank lines are dropped, so screens that are not full leave no
        // gaps.
        for (qsizetype at = 8 + 35; at + 24 <= built.text.size(); at += 24) {
            const QString row = built.text.mid(at, 24);
            if (!row.trimmed().isEmpty())
                rows << row.left(2).trimmed() + u' ' + row.mid(2, 12).trimmed() + u' ' + row.right(6).trimmed();
        }
        return rows.join(u'|').toStdString();
    };
    // Style 1 shows the sums of Ev_score, Gamma included. Styles 2 and 3 go by the pairings, so
    // Gamma is missing from the women's list and Alpha appears in the men's with 0.00.
    const struct {
        int style;
        const char* women;
        const char* men;
        const char* panel; // empty: the meet has no panel
    } cases[] = {
        {1, "1 Alpha 14.00|2 Beta 8.00|3 GAM 6.50", "1 GAM 20.00", ""},
        {2, "1 Alpha 6.00|2 Beta 3.00", "1 GAM 5.00|2 Alpha 0.00", "Female|Alpha|6|Beta|3\nMale|Gamma|5|Alpha|0"},
        {3, "1 Alpha 6.00|2 Beta 3.00", "1 GAM 5.00|2 Alpha 0.00", "Female|Alpha|6|Beta|3\nMale|Gamma|5|Alpha|0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        meet().execute(QStringLiteral("UPDATE Meet SET meet_meetstyle = ?"), {c.style});
        // The style is changed in the table, so the session has to load it again before the board
        // and the panel are asked.
        database::LoadMeetSettings(false, session);
        EXPECT_EQ(boardRows(3), c.women);
        EXPECT_EQ(boardRows(4), c.men);
        if (*c.panel == 0)
            continue;
        common::GridArray list;
        // The panel is worked out from the session's event list, so that is loaded first, from the
        // same meet as the board's totals.
        run::LoadSessionEventList(meet(), 0, list, session.services(), false);
        run::scoring::DualScoresInput input{session, list, run::RunLayout::Large};
        common::GridArray panel;
        QString caption;
        ASSERT_TRUE(run::scoring::CurrentDualPanel(panel, caption, input));
        QStringList shown;
        // A panel row holds the gender and then both teams with their points, the leader first. It
        // shows the full name Gamma where the board shows GAM, so the two are compared with texts
        // of their own.
        for (int r = 1; r <= panel.lastRow(); ++r)
            shown << QStringList{panel.text(r, 0), panel.text(r, 1), panel.text(r, 2), panel.text(r, 3), panel.text(r, 4)}
                         .join(u'|');
        EXPECT_EQ(shown.join(u'\n').toStdString(), c.panel);
    }
    // A failure in the totals is shown to the user rather than returned, so an empty list of
    // messages is the proof that none happened in any of the three styles.
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'|').toStdString();
}

} // namespace
} // namespace velmora::test
