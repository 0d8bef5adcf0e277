// The scoreboard pages of a generic and a Daktronics board, over a generated meet.
// Budgets: the complete results of a 300-entry round built and sent under 20 ms on a generic
// board and under 30 ms on a fixed-digit Daktronics board (50 pages of six lanes); a tick of the
// paging timer (the next page sent) under 1 ms; the women's team scores of 300 teams under 50 ms.
// Each beside its floor: the same rows read with plain SQLite and the same number of bytes
// written to the port.
#include "Pty.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "database/session/ProgramSettings.h"
#include "devices/ports/DevicePorts.h"
#include "devices/scoreboard/ScoreboardOutput.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "reports/LanguageLabels.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"
#include "support/Floor.h"
#include "support/SqliteChecked.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace velmora;

namespace {

// Event 1, a 100 m of 300 placed entries, on a generic board of 80 x 128 bulbs on port 1.
class ScoreboardMeet {
public:
    // Sets up the meet, the board settings and an open port. ok turns true only at the very end,
    // so an early return leaves it false, with no scoreboard and no board to drain.
    ScoreboardMeet()
    {
        const QString path = m_dir.filePath(QStringLiteral("meet.mdb"));
        if (!bench::openNewMeet(m_session, path))
            return;
        db::Database& meet = m_session.MeetDatabase();
        database::LoadMeetSettings(false, m_session);
        db::Transaction transaction(meet);
        // This has to stay the first event added to the new meet, because the plain SQLite queries
        // below ask for Event_ptr = 1 by number.
        const qint64 eventPtr = bench::addRow(meet, QStringLiteral("Event"),
            {{QStringLiteral("Event_no"), 1}, {QStringLiteral("Ind_rel"), QStringLiteral("I")},
             {QStringLiteral("Event_sex"), QStringLiteral("M")}, {QStringLiteral("Event_stroke"), QStringLiteral("A")},
             {QStringLiteral("Event_dist"), 100.0}, {QStringLiteral("Trk_Field"), QStringLiteral("T")},
             {QStringLiteral("Res_Meas"), QStringLiteral("M")}, {QStringLiteral("Event_rounds"), 1},
             {QStringLiteral("High_Age"), 109}});
        // Entry 1 gets heat 1, lane 2 and 10.01; entry 8 gets heat 2, lane 1; entry 300 gets heat
        // 38, lane 5 and 13.00. Place and time rise together, so the order by place is also the
        // order by time, without ties.
        for (int a = 1; a <= 300; ++a) {
            const qint64 athlete = bench::addRow(meet, QStringLiteral("Athlete"),
                {{QStringLiteral("Last_name"), QStringLiteral("RUNNER%1").arg(a)},
                 {QStringLiteral("First_name"), QStringLiteral("PAT")}, {QStringLiteral("Comp_no"), a},
                 {QStringLiteral("Team_no"), 1 + a % 20}});
            bench::addRow(meet, QStringLiteral("Entry"),
                {{QStringLiteral("Event_ptr"), eventPtr}, {QStringLiteral("Ath_no"), athlete},
                 {QStringLiteral("Fin_heat"), 1 + a / 8}, {QStringLiteral("Fin_lane"), 1 + a % 8},
                 {QStringLiteral("Fin_Time"), 10.0 + a / 100.0}, {QStringLiteral("Fin_course"), QStringLiteral("M")},
                 {QStringLiteral("Fin_place"), a}});
        }
        // The women's 100 m: one scorer of each of 300 teams.
        const qint64 women = bench::addRow(meet, QStringLiteral("Event"),
            {{QStringLiteral("Event_no"), 2}, {QStringLiteral("Ind_rel"), QStringLiteral("I")},
             {QStringLiteral("Event_gender"), QStringLiteral("F")}, {QStringLiteral("Event_sex"), QStringLiteral("W")},
             {QStringLiteral("Event_stroke"), QStringLiteral("A")}, {QStringLiteral("Event_dist"), 100.0},
             {QStringLiteral("Trk_Field"), QStringLiteral("T")}, {QStringLiteral("Res_Meas"), QStringLiteral("M")},
             {QStringLiteral("Event_rounds"), 1}, {QStringLiteral("High_Age"), 109}});
        // One athlete and one entry for each team, so a team's total is a single score. Scores
        // repeat every 37 teams, from 1 to 37: team 101 has 28 points and so has team 138. The
        // ranking therefore has many ties to deal with.
        for (int t = 101; t <= 400; ++t) {
            bench::addRow(meet, QStringLiteral("Team"), {{QStringLiteral("Team_no"), t},
                                                         {QStringLiteral("Team_name"), QStringLiteral("CLUB %1").arg(t)},
                                                         {QStringLiteral("Team_abbr"), QStringLiteral("C%1").arg(t)}});
            const qint64 athlete = bench::addRow(meet, QStringLiteral("Athlete"),
                {{QStringLiteral("Last_name"), QStringLiteral("SCORER%1").arg(t)}, {QStringLiteral("Team_no"), t}});
            bench::addRow(meet, QStringLiteral("Entry"), {{QStringLiteral("Event_ptr"), women},
                                                          {QStringLiteral("Ath_no"), athlete},
                                                          {QStringLiteral("Ev_score"), 1.0 + t % 37}});
        }
        for (int t = 2; t <= 21; ++t)
            bench::addRow(meet, QStringLiteral("Team"), {{QStringLiteral("Team_no"), t},
                                                         {QStringLiteral("Team_name"), QStringLiteral("TEAM %1").arg(t)},
                                                         {QStringLiteral("Team_abbr"), QStringLiteral("T%1").arg(t)}});
        transaction.commit();
        settings.ScoreboardKind = QStringLiteral("GEN");
        settings.ScoreboardRows = 80;
        settings.ScoreboardColumns = 128;
        settings.ScoreboardFontChoice = 3;
        settings.ScoreboardCycleDelay = 8;
        settings.ScoreboardPort = 1;
        // The ports are told to look for their devices in the temporary folder, where the
        // pseudo-terminal made below plays the serial line. It has to exist before the port is
        // opened.
        serial::PortDevices where;
        where.folder = m_dir.path();
        ports.setPortDevices(where);
        ports.setScoreboard(std::make_unique<devices::ScoreboardOutput>(m_session, settings, ports, labels, m_prompt));
        board = std::make_unique<test::Pty>(m_dir.path(), QStringLiteral("ttyS0"));
        qint32 baud = 9600;
        // The port is tried only if the pseudo-terminal came up; ok needs both.
        ok = board->ok() && ports.OpenScoreboardPort(1, baud);
    }
    // Lets go of the scoreboard output while everything it was built with is still whole. Left to
    // the members, it would go only with ports, after the pseudo-terminal at the other end of the
    // line had been destroyed.
    ~ScoreboardMeet() { ports.setScoreboard(nullptr); }

    // The session's own connection, so the floor reads through the same page cache as the work it
    // is compared with. The session keeps ownership: do not close the handle.
    sqlite3* raw() { return static_cast<sqlite3*>(m_session.MeetDatabase().nativeHandle()); }
    // Builds and sends the pages, then checks their number and size, so that a fast but wrong
    // result does not pass as a good time. 300 entries at six lanes make 50 pages, and 8 + 50 *
    // 606 is 30,308 characters. It expects fixedDigitBoard() to have been called first.
    bool daktronicsCompleteResults()
    {
        int round = 1;
        // Emptied for each request, so that the check below sees the texts of this one alone.
        m_prompt.clear();
        ports.scoreboard()->SendDaktronicsScoreboard(2, 2, QStringLiteral("1"), round, 99, 0, 0);
        if (ports.scoreboardPages.DakPageCount != 50 || ports.scoreboardPages.DakText.size() != 8 + 50 * 606
            || !m_prompt.texts().isEmpty()) {
            fprintf(stderr, "pages %d: %s\n", ports.scoreboardPages.DakPageCount, qPrintable(m_prompt.texts().join(u'|')));
            return false;
        }
        return true;
    }
    // The same kind of check for the team scores: 99 teams at six a screen need 17 screens, the
    // last with three teams, and 8 + 35 + 17 * 240 is 4,123 characters. It too expects the
    // fixed-digit settings.
    bool womensTeamScores()
    {
        int round = 1;
        m_prompt.clear();
        ports.scoreboard()->SendDaktronicsScoreboard(2, 3, QString(), round, 0, 0, 0);
        // 99 of the 300 teams are shown, six a screen.
        if (ports.scoreboardPages.DakPageCount != 17 || ports.scoreboardPages.DakText.size() != 8 + 35 + 17 * 240
            || !m_prompt.texts().isEmpty()) {
            fprintf(stderr, "pages %d: %s\n", ports.scoreboardPages.DakPageCount, qPrintable(m_prompt.texts().join(u'|')));
            return false;
        }
        return true;
    }
    // Turns the generic board of the constructor into a fixed-digit one. The six result rows are
    // what the page counts of both Daktronics checks rest on, so call this before the first
    // request.
    void fixedDigitBoard()
    {
        settings.ScoreboardKind = QStringLiteral("DAKF");
        settings.ScoreboardResultRows = 6;
        settings.ScoreboardResultOrder = QStringLiteral("F");
    }
    // At the eight lines a page that rawCompleteResults() counts, 300 rows need 38 pages: 37 full
    // ones and one of four lines. A change to the board's size or font can change this number.
    bool completeResults()
    {
        // A fresh variable for each request, so a change the call might make to it cannot carry
        // over to the next pass.
        int round = 1;
        m_prompt.clear();
        ports.scoreboard()->SendGenericScoreboard(2, 2, QStringLiteral("1"), round, 99, 0, 0);
        if (ports.scoreboardPages.GenPageCount != 38 || !m_prompt.texts().isEmpty()) {
            fprintf(stderr, "pages %d: %s\n", ports.scoreboardPages.GenPageCount, qPrintable(m_prompt.texts().join(u'|')));
            return false;
        }
        return true;
    }

    QTemporaryDir m_dir;
    // The order of these members matters: the session, the ports and the scoreboard output are all
    // given references to members declared above them.
    ui::ScriptedPrompt m_prompt;
    database::MeetSession m_session{m_prompt};
    database::ProgramSettingsRecord settings;
    reports::MainLanguageLabels labels;
    devices::DevicePorts ports{m_prompt, settings};
    std::unique_ptr<test::Pty> board;
    bool ok = false;
};

// The floor of a request: the round's rows and their athletes read with plain SQLite, one
// 100-character line each, and a page of them written to the port.
bool rawCompleteResults(sqlite3* db, serial::SerialPort& port)
{
    sqlite3_stmt* read = nullptr;
    bench::prepareChecked(db,
                          "SELECT e.Fin_place, e.Fin_Time, a.Comp_no, a.Last_name, a.First_name FROM Entry e "
                          "JOIN Athlete a ON a.Ath_no = e.Ath_no WHERE e.Event_ptr = 1 ORDER BY e.Fin_place",
                          &read);
    // 220 blanks take the place of a page's heading; with eight lines of 100 they make the 1,020
    // characters sent below.
    QByteArray text(220, ' ');
    int rows = 0;
    // The loop ends on an error just as it does after the last row, so the row count returned at
    // the end is what tells a failed read from a complete one.
    while (sqlite3_step(read) == SQLITE_ROW) {
        QByteArray line = QByteArray::number(sqlite3_column_int(read, 0)) + ' '
                          + reinterpret_cast<const char*>(sqlite3_column_text(read, 3)) + ' '
                          + QByteArray::number(sqlite3_column_double(read, 1), 'f', 2);
        // Pads or cuts to exactly 100 characters, since the last argument allows cutting. The
        // first row becomes "1 RUNNER1 10.01" and 85 blanks.
        text += line.leftJustified(100, ' ', true);
        ++rows;
    }
    sqlite3_finalize(read);
    // All 300 lines are built, but only the first page goes out: 1,020 characters and the closing
    // byte.
    port.Output(text.left(1020) + '\x04');
    return rows == 300;
}

void BM_GenericCompleteResults300(benchmark::State& state)
{
    ScoreboardMeet meet;
    if (!meet.ok) {
        state.SkipWithError("the scoreboard port did not open");
        return;
    }
    bench::AgainstFloor floor(state, 20);
    for (auto _ : state) {
        floor.floor([&] {
            if (!rawCompleteResults(meet.raw(), meet.ports.MSCommScbd))
                state.SkipWithError("the plain read failed");
        });
        // Floor and work run by turns in the same pass, so both meet the same state of the machine
        // and of the page cache.
        floor.work([&] {
            if (!meet.completeResults())
                state.SkipWithError("the complete results were not built");
        });
        state.PauseTiming();
        // Reads away what both sides wrote. A pseudo-terminal holds only a limited amount, and
        // writes to a full one would wait or fail.
        meet.board->drain();
        state.ResumeTiming();
    }
    floor.report();
}
// With manual time the library takes the times reported to it for each pass. The loop's own time
// would add floor and work together.
BENCHMARK(BM_GenericCompleteResults300)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GenericTick(benchmark::State& state)
{
    ScoreboardMeet meet;
    // The pages have to be built once before the loop, because a tick only sends one that is
    // already there. That cost stays out of the measurement.
    if (!meet.ok || !meet.completeResults()) {
        state.SkipWithError("no pages to cycle");
        return;
    }
    // Made outside the loop, so that the floor is the bare write of 1,023 bytes.
    const QByteArray page(1023, 'x');
    bench::AgainstFloor floor(state, 20);
    for (auto _ : state) {
        floor.floor([&] { meet.ports.MSCommScbd.Output(page); });
        floor.work([&] {
            int round = 1;
            if (!meet.ports.scoreboard()->SendGenericScoreboard(3, 1, QStringLiteral("1"), round, 1, 0, 0))
                state.SkipWithError("the tick sent nothing");
        });
        state.PauseTiming();
        meet.board->drain();
        state.ResumeTiming();
    }
    floor.report();
}
BENCHMARK(BM_GenericTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The floor of a team-score request: each team's points of the women's events summed with plain
// SQLite, best first, one 24-character line each, and a screen written to the port.
bool rawTeamScores(sqlite3* db, serial::SerialPort& port)
{
    // Every team is summed and sorted, although the board shows only 99, because the best cannot
    // be known before all totals are.
    sqlite3_stmt* read = nullptr;
    bench::prepareChecked(db,
                          "SELECT t.Team_abbr, t.Team_name, SUM(e.Ev_score) AS points FROM Entry e "
                          "JOIN Athlete a ON a.Ath_no = e.Ath_no JOIN Team t ON t.Team_no = a.Team_no "
                          "JOIN Event v ON v.Event_ptr = e.Event_ptr WHERE v.Event_gender = 'F' "
                          "GROUP BY t.Team_no ORDER BY points DESC",
                          &read);
    // 43 blanks for the 8 + 35 characters that womensTeamScores() counts ahead of its screens.
    QByteArray text(43, ' ');
    int rows = 0;
    while (sqlite3_step(read) == SQLITE_ROW) {
        QByteArray line = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(read, 1))) + ' '
                          + QByteArray::number(sqlite3_column_double(read, 2), 'f', 2);
        // Team 110, one of the best with 37 points, becomes "CLUB 110 37.00" padded to 24
        // characters.
        text += line.leftJustified(24, ' ', true);
        ++rows;
    }
    sqlite3_finalize(read);
    port.Output(text.left(284));
    return rows == 300;
}

// The floor of a fixed-digit request: the round's rows read as for the generic board, in blocks of
// six 33-character lanes, and a block written to the port.
bool rawFixedDigitResults(sqlite3* db, serial::SerialPort& port)
{
    sqlite3_stmt* read = nullptr;
    bench::prepareChecked(db,
                          "SELECT e.Fin_place, e.Fin_Time, a.Comp_no, a.Last_name FROM Entry e "
                          "JOIN Athlete a ON a.Ath_no = e.Ath_no WHERE e.Event_ptr = 1 ORDER BY e.Fin_place",
                          &read);
    QByteArray text(8, ' ');
    int rows = 0;
    while (sqlite3_step(read) == SQLITE_ROW) {
        QByteArray line = QByteArray::number(sqlite3_column_int(read, 0)) + ' '
                          + reinterpret_cast<const char*>(sqlite3_column_text(read, 3)) + ' '
                          + QByteArray::number(sqlite3_column_double(read, 1), 'f', 2);
        text += line.leftJustified(33, ' ', true);
        // Six lanes of 33 characters are 198, and 408 blanks bring the block to the 606 characters
        // of a real page. 300 rows end on a full block, so the whole text has the 30,308
        // characters that daktronicsCompleteResults() asks for.
        if (++rows % 6 == 0)
            text += QByteArray(408, ' ');
    }
    sqlite3_finalize(read);
    // The 8 leading characters and one block of 606.
    port.Output(text.left(614));
    return rows == 300;
}

void BM_DaktronicsFixedDigitCompleteResults300(benchmark::State& state)
{
    ScoreboardMeet meet;
    // Done before the loop, so each request, the first included, is made with the fixed-digit
    // settings.
    meet.fixedDigitBoard();
    if (!meet.ok) {
        state.SkipWithError("the scoreboard port did not open");
        return;
    }
    bench::AgainstFloor floor(state, 30);
    for (auto _ : state) {
        floor.floor([&] {
            if (!rawFixedDigitResults(meet.raw(), meet.ports.MSCommScbd))
                state.SkipWithError("the plain read failed");
        });
        floor.work([&] {
            if (!meet.daktronicsCompleteResults())
                state.SkipWithError("the complete results were not built");
        });
        state.PauseTiming();
        meet.board->drain();
        state.ResumeTiming();
    }
    floor.report();
}
BENCHMARK(BM_DaktronicsFixedDigitCompleteResults300)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DaktronicsTeamScores300(benchmark::State& state)
{
    ScoreboardMeet meet;
    meet.fixedDigitBoard();
    if (!meet.ok) {
        state.SkipWithError("the scoreboard port did not open");
        return;
    }
    bench::AgainstFloor floor(state, 50);
    for (auto _ : state) {
        floor.floor([&] {
            if (!rawTeamScores(meet.raw(), meet.ports.MSCommScbd))
                state.SkipWithError("the plain read failed");
        });
        // The work sends a request for all the screens, and its check of pages and size is timed
        // with it; the check is only a few comparisons.
        floor.work([&] {
            if (!meet.womensTeamScores())
                state.SkipWithError("the team scores were not built");
        });
        state.PauseTiming();
        meet.board->drain();
        state.ResumeTiming();
    }
    floor.report();
}
BENCHMARK(BM_DaktronicsTeamScores300)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return velmora::bench::runWithCoreApplication(argc, argv); }
