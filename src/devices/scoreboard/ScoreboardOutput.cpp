/*
 * Sends result pages to the scoreboard port and cycles through them by timer. A request builds its
 * pages, sends one message, keeps the whole text with its geometry in the page store held by
 * DevicePorts, and arms or stops the delay timer. A call with requestSource 3 is a tick: it cuts
 * the next page out of the kept text and sends it without building anything again. The Daktronics
 * and generic paths differ in offsets and framing but share the timer and the error handling, so a
 * new request of either make ends the other's cycle once it stops the timer.
 */
#include "devices/scoreboard/ScoreboardOutput.h"

#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "devices/ports/DevicePorts.h"
#include "devices/scoreboard/DaktronicsScoreboard.h"
#include "devices/scoreboard/GenericScoreboard.h"
#include "devices/scoreboard/ScoreboardFrames.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"

#include <exception>
#include <functional>

namespace velmora::devices {

// The paging fields one make of board keeps in the page store: the same set under each make's
// own names.
struct BoardPaging {
    // The members are references, so a BoardPaging passed by value still writes to the page store,
    // which has to outlive it.
    QString& text;
    int& currentPage;
    int& rowsPerPage;
    int& linesPerPage;
    int& messageLength;
    int& pageCount;
    int& lineWidth;
    int& displayLines;
};

namespace {

// The generic text has 220 characters of head and titles, then lines of 100 characters each. With
// 6 lines per page, the page at index 1 starts at 220 + 600 = 820.
constexpr int HeadAndTitles = 220;
constexpr int LineLength = 100;

bool combinedScreens(const database::ProgramSettingsRecord& settings)
{
    return settings.ScoreboardKind == QLatin1String("GEN") && settings.ScoreboardCombineScreens;
}

BoardPaging genericPaging(ScoreboardPageStore& store)
{
    // The fields are matched by position and most are int, so a swapped pair would still compile;
    // keep the order of BoardPaging.
    return {store.GenText,      store.GenCurrentPage, store.GenRowsPerPage, store.GenLinesPerPage,
            store.GenMessageLength, store.GenPageCount, store.GenLineWidth,   store.GenDisplayLines};
}

BoardPaging daktronicsPaging(ScoreboardPageStore& store)
{
    return {store.DakText,      store.DakCurrentPage, store.DakRowsPerPage, store.DakLinesPerPage,
            store.DakMessageLength, store.DakPageCount, store.DakLineWidth,   store.DakDisplayLines};
}

// What the board's geometry says of its pages, as a request's first send keeps it.
struct BuiltPages {
    const QString& text;
    int displayLines;
    int lineWidth;
    int linesPerPage;
    int rowsPerPage;
    int messageLength;
    int pageCount;
};

// Keeps what a request built; the next tick sends the second page.
void keepBuiltPages(BoardPaging board, const BuiltPages& built)
{
    board.text = built.text;
    board.displayLines = built.displayLines;
    board.lineWidth = built.lineWidth;
    board.linesPerPage = built.linesPerPage;
    board.rowsPerPage = built.rowsPerPage;
    board.messageLength = built.messageLength;
    board.pageCount = built.pageCount;
    // currentPage counts from 0 and names the page that the next tick sends.
    board.currentPage = 1;
}

} // namespace

ScoreboardOutput::ScoreboardOutput(database::MeetSession& session, database::ProgramSettingsRecord& settings,
                                   DevicePorts& ports, const reports::MainLanguageLabels& labels, ui::Prompt& prompt)
    : m_session(session)
    , m_settings(settings)
    , m_ports(ports)
    , m_labels(labels)
    , m_prompt(prompt)
{
}

// The result is true only when a tick has sent a page; a new request returns false even after its
// message went out. round is written back with the value the page builder leaves in the request.
bool ScoreboardOutput::SendDaktronicsScoreboard(int requestSource, int displayKind, const QString& event, int& round,
                                                 int heat, int subEvent, int page)
{
    return guarded(requestSource,
                   [&] { return daktronicsRequest(requestSource, displayKind, event, round, heat, subEvent, page); });
}

bool ScoreboardOutput::guarded(int requestSource, const std::function<bool()>& request)
{
    try {
        return request();
    } catch (const std::exception& e) {
        // Stopping the timer keeps a failing tick from being repeated at every delay. Only
        // requestSource 2 shows the message; other sources just get false.
        m_ports.TimScbdScreenDelay.stop();
        if (requestSource == 2)
            m_prompt.error(QStringLiteral("Error: ") + FailureText(e));
        return false;
    }
}

bool ScoreboardOutput::daktronicsRequest(int requestSource, int displayKind, const QString& event, int& round,
                                         int heat, int subEvent, int page)
{
    ScoreboardPageStore& store = m_ports.scoreboardPages;
    const QString& board = m_settings.ScoreboardKind;
    // Only these two boards can be asked for one particular page; the others start at the first.
    if (board != QLatin1String("DAKM") && board != QLatin1String("DAKF"))
        page = 0;
    if (requestSource == 3)
        return daktronicsTick();
    // Both flags are kept in the store because a tick gets no request details; the DAKF tick needs
    // TeamScoresRequest to choose its offsets.
    store.AwardsOnly = round == 9 || displayKind == 5;
    store.TeamScoresRequest = displayKind == 3 || displayKind == 4;
    m_ports.TimScbdScreenDelay.stop();
    if (!m_session.MeetDatabase().isOpen())
        return false;
    // The sequence digit moves on with each request and each tick and goes from 9 back to 0, so it
    // stays one character wide.
    store.DakSequence = (store.DakSequence + 1) % 10;

    if (store.TeamScoresRequest) {
        daktronicsFirstSend(BuildDaktronicsTeamScorePages(m_session, m_settings, m_labels, displayKind, heat, page,
                                                          store.DakSequence, m_prompt),
                            page);
        return false;
    }
    DakRequest request{displayKind, event, round, heat, subEvent, page, store.AwardsOnly};
    const std::optional<DakPages> pages =
        BuildDaktronicsPages(m_session, m_settings, m_labels, request, store.DakSequence, m_prompt);
    // The round is handed back before the check, so the caller gets it even when no pages were
    // found.
    round = request.round;
    if (!pages)
        return false;
    daktronicsFirstSend(*pages, page);
    return false;
}

void ScoreboardOutput::daktronicsFirstSend(const DakPages& pages, int page)
{
    ScoreboardPageStore& store = m_ports.scoreboardPages;
    const DakGeometry& g = pages.geometry;
    const QString& board = m_settings.ScoreboardKind;
    // A single page is the fixed front part plus one block. On DAKM with 6 lines per page, page 3
    // takes 600 characters from 308 + 2 * 600 = 1508; on DAKF, page 2 takes 606 from 614.
    const bool asked = page > 0 && g.displayLines >= 3;
    QString message;
    if (asked && board == QLatin1String("DAKM") && !store.TeamScoresRequest) {
        const int pageLength = LineLength * g.linesPerPage;
        message = pages.text.left(308) + pages.text.mid(308 + (page - 1) * pageLength, pageLength);
    } else if (asked && board == QLatin1String("DAKF") && !store.TeamScoresRequest) {
        message = pages.text.left(8) + pages.text.mid(8 + (page - 1) * 606, 606);
    } else {
        message = pages.text.left(g.messageLength);
    }
    // Cutting and then filling gives the message exactly messageLength characters, however short
    // the last page is.
    message = message.left(g.messageLength).leftJustified(g.messageLength, QLatin1Char(' '));
    const QByteArray bytes = ScoreboardBytes(message);

    // The store changes only once the pages are built, so a failure above leaves the last ones.
    keepBuiltPages(daktronicsPaging(store), {pages.text, g.displayLines, g.lineWidth, g.linesPerPage, g.rowsPerPage,
                                             g.messageLength, pages.pageCount});
    store.LineCount = pages.lineCount;

    if (m_settings.ScoreboardPort > 0)
        m_ports.MSCommScbd.Output(bytes);

    // Lines and rows that fit on one page need no cycle: 2 + 8 with 10 rows per page stays, 2 + 9
    // goes on, unless alwaysCycle is set. A page asked for by number also stays on the board.
    if (pages.lineCount + pages.rows <= g.rowsPerPage && !pages.alwaysCycle)
        m_ports.TimScbdScreenDelay.stop();
    else if (page != 0 && g.displayLines >= 3)
        m_ports.TimScbdScreenDelay.stop();
    else
        armTimer();
}

bool ScoreboardOutput::daktronicsTick()
{
    ScoreboardPageStore& store = m_ports.scoreboardPages;
    store.DakSequence = (store.DakSequence + 1) % 10;
    const QString& T = store.DakText;
    const int p = store.DakCurrentPage;
    // At least one line keeps the offset moving from page to page even when the stored count is 0.
    const int lines = std::max(1, store.DakLinesPerPage);
    const QString& board = m_settings.ScoreboardKind;
    // The carriage return and new digit replace the first two characters of the kept text, which
    // is why the parts copied below start at 2, or at 8 behind the six characters "0120  ".
    QString message = QStringLiteral("\r") + QString::number(store.DakSequence);
    if (board == QLatin1String("DAKF")) {
        // Team scores keep 43 characters in front and have blocks of 240, so page index 1 starts
        // at 283; results keep 8 and have blocks of 606.
        if (store.TeamScoresRequest)
            message += T.mid(2, 41) + T.mid(43 + 240 * p);
        else
            message += T.mid(2, 6) + T.mid(8 + 606 * p);
    } else if (store.DakDisplayLines < 3) {
        message += QStringLiteral("0120  ") + T.mid(8, 100) + T.mid(108 + LineLength * lines * p);
    } else if (board == QLatin1String("DAKS")) {
        message += QStringLiteral("0120  ") + T.mid(8, 100) + T.mid(108 + 300 * p);
    } else {
        // Boards of three lines or more repeat 300 characters of titles on each page, against 100
        // in the branches above.
        message += QStringLiteral("0120  ") + T.mid(8, 300) + T.mid(308 + LineLength * lines * p);
    }
    message = message.left(store.DakMessageLength).leftJustified(store.DakMessageLength, QLatin1Char(' '));
    return sendTickPage(daktronicsPaging(store), ScoreboardBytes(message));
}

bool ScoreboardOutput::sendTickPage(BoardPaging board, const QByteArray& bytes)
{
    if (m_settings.ScoreboardPort <= 0) {
        m_ports.TimScbdScreenDelay.stop();
        return false;
    }
    m_ports.MSCommScbd.Output(bytes);
    // With three pages the first send leaves 1 here; the ticks send 1 and 2, the count reaches 3
    // and goes back to 0, and the cycle runs on as 0, 1, 2.
    ++board.currentPage;
    if (board.currentPage < board.pageCount) {
        armTimer();
    } else if (board.currentPage == board.pageCount) {
        board.currentPage = 0;
        armTimer();
    }
    return true;
}

bool ScoreboardOutput::SendGenericScoreboard(int requestSource, int displayKind, const QString& event, int& round,
                                             int heat, int subEvent, int page)
{
    return guarded(requestSource,
                   [&] { return genericRequest(requestSource, displayKind, event, round, heat, subEvent, page); });
}

bool ScoreboardOutput::genericRequest(int requestSource, int displayKind, const QString& event, int& round, int heat,
                                      int subEvent, int page)
{
    ScoreboardPageStore& store = m_ports.scoreboardPages;
    if (requestSource == 3)
        return genericTick();
    store.AwardsOnly = round == 9 || displayKind == 5;
    // The store is shared with the Daktronics path, so a flag left by an earlier team score
    // request is cleared.
    store.TeamScoresRequest = false;
    if (displayKind == 3 || displayKind == 4)
        return false; // team scores are not shown on these boards; a running cycle goes on
    m_ports.TimScbdScreenDelay.stop();
    if (!m_session.MeetDatabase().isOpen())
        return false;

    GenericRequest request{displayKind, event, round, heat, subEvent, page, store.AwardsOnly};
    const std::optional<GenericPages> pages = BuildGenericPages(m_session, m_settings, m_labels, request);
    round = request.round;
    if (!pages)
        return false;
    genericFirstSend(*pages, page);
    return false;
}

void ScoreboardOutput::genericFirstSend(const GenericPages& pages, int page)
{
    ScoreboardPageStore& store = m_ports.scoreboardPages;
    const GenericGeometry& g = pages.geometry;
    const int pageLength = LineLength * g.linesPerPage;
    QString message;
    // Without a page number, or on a board of one or two lines, the message is the start of the
    // text; otherwise it is the front part and the one block asked for.
    if (page <= 0 || g.displayLines < 3)
        message = pages.text.left(g.messageLength);
    else
        message = pages.text.left(HeadAndTitles) + pages.text.mid(HeadAndTitles + (page - 1) * pageLength, pageLength);
    // Combined screens go out at their own length, since the text is not filled up and no timed
    // page follows.
    if (!combinedScreens(m_settings))
        message = message.leftJustified(g.messageLength, QLatin1Char(' '));
    const QByteArray frame = genericFrame(message);

    // The store changes only once the pages are built, so a failure above leaves the last ones.
    keepBuiltPages(genericPaging(store), {pages.text, g.displayLines, g.lineWidth, g.linesPerPage, g.linesPerPage,
                                          g.messageLength, pages.pageCount});
    store.LineCount = pages.lineCount;

    if (m_settings.ScoreboardPort > 0)
        m_ports.MSCommScbd.Output(frame);

    // genericPaging keeps linesPerPage as the rows per page too, so 2 lines and 5 rows on a page
    // of 6 are too many and start the cycle.
    if (store.LineCount + pages.rows > store.GenRowsPerPage) {
        if (combinedScreens(m_settings) || (page != 0 && g.displayLines > 2))
            m_ports.TimScbdScreenDelay.stop();
        else
            armTimer();
    } else {
        m_ports.TimScbdScreenDelay.stop();
    }
}

bool ScoreboardOutput::genericTick()
{
    ScoreboardPageStore& store = m_ports.scoreboardPages;
    const int pageLength = LineLength * std::max(1, store.GenLinesPerPage);
    // The five characters written here take the place of the first five kept ones, so the titles
    // and lines stay at their offsets.
    QString message = QStringLiteral("\x01REP\x02") + store.GenText.mid(5, HeadAndTitles - 5)
                      + store.GenText.mid(HeadAndTitles + store.GenCurrentPage * pageLength);
    message = message.left(store.GenMessageLength).leftJustified(store.GenMessageLength, QLatin1Char(' '));
    return sendTickPage(genericPaging(store), genericFrame(message));
}

QByteArray ScoreboardOutput::genericFrame(const QString& message) const
{
    QByteArray frame = ScoreboardBytes(message);
    // The end byte goes on before the check digits because it counts in their sum. The sum is
    // taken over converted bytes, so a character replaced by "?" is counted as it is sent.
    frame += '\x04';
    if (m_settings.ScoreboardKind == QLatin1String("GEN"))
        frame += DecimalCheckDigits(frame);
    return frame;
}

void ScoreboardOutput::armTimer()
{
    // A delay of 0 is replaced in the settings record itself, so later readers of the record see 8
    // as well; the timer then gets 8000 milliseconds.
    if (m_settings.ScoreboardCycleDelay == 0)
        m_settings.ScoreboardCycleDelay = 8;
    m_ports.TimScbdScreenDelay.start(int(m_settings.ScoreboardCycleDelay) * 1000);
}

} // namespace velmora::devices
