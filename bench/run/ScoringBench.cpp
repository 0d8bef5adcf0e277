// Scoring on the run screen, over a generated meet.
// Budgets: placing and scoring a 40-entry final under 1 ms, timed beside its floor (the final's
// rows read, sorted and their places and points written by plain SQLite in one transaction;
// 1 ms is about six times that floor);
// re-scoring 200 finals of 40 entries under 2 s; the team places of a cross-country race of
// 2,000 runners under 50 ms.
#include "common/GridArray.h"
#include "common/HeatArray.h"
#include "common/PointsByPlace.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "run/RunEventList.h"
#include "run/RunRound.h"
#include "run/scoring/ScoreEvent.h"
#include "run/scoring/TeamPlaces.h"
#include "support/BenchMeet.h"
#include "support/Floor.h"
#include "support/SqliteChecked.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace velmora;
using namespace velmora::common::HeatColumn;

namespace {

// `finals` one-round finals of `perFinal` athletes of 40 teams, every result in; with `type`
// "C" the events are cross-country races.
class ScoringMeet {
public:
    // Fills two matching pictures of each final: the database rows, and the in-memory round and
    // list row that opening it on the run screen would otherwise supply. The two must agree on
    // event key, athlete, team, lane and time, so change them together.
    ScoringMeet(int finals, int perFinal, const QString& type = QStringLiteral(" "))
    {
        if (!bench::openNewMeet(m_session, path()))
            return;
        db::Database& meet = m_session.MeetDatabase();
        database::LoadMeetSettings(false, m_session);
        // Column 0 holds the points by place, from 30 for first down to 1 for thirtieth (31 - p).
        // RawFinal::run writes the same scale, so the floor and the real scoring store comparable
        // values.
        points.individualMen.redim(1, 30, 0, 0);
        for (int p = 1; p <= 30; ++p)
            points.individualMen.set(p, 0, QString::number(31 - p));
        points.individualWomen = points.relayMen = points.relayWomen = points.individualMen;
        db::Transaction transaction(meet);
        for (int t = 1; t <= 40; ++t) {
            bench::addRow(meet, QStringLiteral("Team"),
                {{QStringLiteral("Team_name"), QStringLiteral("Team %1").arg(t)},
                 {QStringLiteral("Team_abbr"), QStringLiteral("T%1").arg(t)}});
        }
        list.redim(1, finals, 0, run::RunEventListLastColumn);
        for (int f = 1; f <= finals; ++f) {
            run::OpenRound round;
            // No round is opened through the run code here, so the open and lock flags are set by
            // hand to present it as opened.
            round.open = round.lockHeld = true;
            round.roundLetter = QStringLiteral("F");
            round.indRel = QStringLiteral("I");
            round.trkField = QStringLiteral("T");
            // There is a single group, "1", and each row below carries the same "1" in its
            // division and age group columns, so the whole field is placed together.
            round.groups = common::GridArray(1, 1, 0, 5);
            round.groups.set(1, 0, QStringLiteral("1"));
            round.rows.redim(1, perFinal, 0, common::HeatArrayLastColumn);
            // The key returned by the insert is kept in the round. The entries below, RawFinal and
            // ReadEventFacts find the event through it.
            round.eventPtr = qint32(bench::addRow(meet, QStringLiteral("Event"),
                {{QStringLiteral("Event_no"), f},
                 {QStringLiteral("Event_rounds"), 1},
                 {QStringLiteral("Event_stat"), QStringLiteral("A")},
                 {QStringLiteral("Score_event"), true},
                 {QStringLiteral("Event_Type"), type}}));
            list.set(f, run::RunListColumn::Round, QStringLiteral("F"));
            list.set(f, run::RunListColumn::RowStatus, QStringLiteral("D"));
            list.set(f, run::RunListColumn::StatusWord, QStringLiteral("Done"));
            for (int r = 1; r <= perFinal; ++r) {
                // Teams are dealt in turn: runner 1 gets team 2, runner 39 team 40, runner 40 team
                // 1. A field of 40 has one runner from each team, a field of 2,000 has fifty. The
                // numbers stand for the team rows inserted above, taken as keyed 1 to 40.
                const int team = 1 + r % 40;
                const qint64 athNo = bench::addRow(meet, QStringLiteral("Athlete"),
                    {{QStringLiteral("Last_name"), QStringLiteral("Runner %1").arg(r)},
                     {QStringLiteral("Team_no"), team}});
                // Multiplying by 7919 scatters the times so that they don't follow the lanes:
                // runner 1 gets 59.19, runner 2 gets 58.38. 7919 shares no factor with 1000, so
                // the times differ among up to 1,000 runners; in a field of 2,000 each time occurs
                // twice.
                const double time = 50.0 + double((r * 7919) % 1000) / 100.0;
                bench::addRow(meet, QStringLiteral("Entry"),
                    {{QStringLiteral("Event_ptr"), round.eventPtr},
                     {QStringLiteral("Ath_no"), athNo},
                     {QStringLiteral("Fin_heat"), 1},
                     {QStringLiteral("Fin_lane"), r},
                     {QStringLiteral("Fin_Time"), time}});
                // Blanks go into the whole row first, so the columns not set below hold a space
                // instead of an unset value. This has to come before the specific cells or it
                // would wipe them.
                for (int c = 0; c <= common::HeatArrayLastColumn; ++c)
                    round.rows.set(r, c, QStringLiteral(" "));
                round.rows.set(r, Heat, QStringLiteral("1"));
                round.rows.set(r, Lane, QString::number(r));
                round.rows.set(r, TeamNo, QString::number(team));
                round.rows.set(r, Competitor, QString::number(athNo));
                round.rows.set(r, Name, QStringLiteral("Runner %1").arg(r));
                round.rows.set(r, TeamAbbr, QStringLiteral("T%1").arg(team));
                round.rows.set(r, Result, QString::number(time));
                // The place shown at the start follows the lane, not the time, so the correct
                // order has to come from the results.
                round.rows.set(r, PlaceShown, QString::number(r));
                round.rows.set(r, Disqualified, false);
                round.rows.set(r, Exhibition, false);
                round.rows.set(r, DivisionGroup, QStringLiteral("1"));
                round.rows.set(r, AgeGroup, QStringLiteral("1"));
            }
            rounds.push_back(round);
        }
        transaction.commit();
    }
    QString path() const { return QDir(m_dir.path()).filePath(QStringLiteral("meet.mdb")); }

    // The index f is zero-based for rounds but the list counts rows from 1, so final 0 goes with
    // list row 1. Flags, placing state and the team and relay grids are made anew on each call, so
    // no totals carry over from one final to the next.
    run::scoring::ScoreOutcome score(int f)
    {
        run::scoring::ScoreFlags flags;
        flags.rescoring = true;
        common::GridArray teams, relays;
        run::PlacingState placing;
        placing.eventList = &list;
        placing.eventListRow = f + 1;
        run::scoring::ScoreContext ctx{m_session, rounds[size_t(f)], list, f + 1, points, placing, flags, teams, relays};
        return run::scoring::ScoreEvent(ctx);
    }

    QTemporaryDir m_dir;
    ui::ScriptedPrompt m_prompt;
    database::MeetSession m_session{m_prompt};
    common::PointsByPlaceTable points;
    common::GridArray list;
    std::vector<run::OpenRound> rounds;
};

// The floor of placing and scoring a final: its rows read, sorted by time, and each one's place
// and points written, by plain SQLite through statements prepared once, in one transaction.
class RawFinal {
public:
    // The connection is borrowed and never closed here, so this object must be destroyed while the
    // database is still open. If the first statement can't be prepared the second isn't tried, and
    // m_prepared stays false.
    RawFinal(sqlite3* db, qint32 eventPtr) : m_db(db), m_eventPtr(eventPtr)
    {
        m_prepared = bench::prepareChecked(db, "SELECT Ath_no, Fin_Time FROM Entry WHERE Event_ptr = ?", &m_read)
            && bench::prepareChecked(db, "UPDATE Entry SET Fin_place = ?, Fin_heatplace = ?, Ev_score = ? WHERE Ath_no = ? AND Event_ptr = ?",
                                     &m_write);
    }
    ~RawFinal()
    {
        // Finalizing a null statement does nothing in SQLite, so this also holds when preparing
        // stopped halfway.
        sqlite3_finalize(m_read);
        sqlite3_finalize(m_write);
    }
    bool run()
    {
        // BEGIN IMMEDIATE takes the write lock at once instead of at the first update, so a busy
        // database shows up here, before any row is read.
        if (!m_prepared || !bench::execChecked(m_db, "BEGIN IMMEDIATE"))
            return false;
        bool wrote = true;
        std::vector<std::pair<double, sqlite3_int64>> rows;
        sqlite3_bind_int(m_read, 1, m_eventPtr);
        while (sqlite3_step(m_read) == SQLITE_ROW)
            rows.emplace_back(sqlite3_column_double(m_read, 1), sqlite3_column_int64(m_read, 0));
        // The rows are all in memory by now. Resetting ends the read before the updates to the
        // same table start, and readies the statement for the next run.
        sqlite3_reset(m_read);
        // Pairs compare by time first and then by athlete number, so equal times still get a fixed
        // order.
        std::sort(rows.begin(), rows.end());
        for (size_t i = 0; i < rows.size(); ++i) {
            const int place = int(i + 1);
            sqlite3_bind_int(m_write, 1, place);
            sqlite3_bind_int(m_write, 2, place);
            sqlite3_bind_double(m_write, 3, place <= 30 ? 31 - place : 0);
            sqlite3_bind_int64(m_write, 4, rows[i].second);
            sqlite3_bind_int(m_write, 5, m_eventPtr);
            // The step stands before the && so that it runs for each row even after one has
            // failed, while a single failure keeps wrote false to the end.
            wrote = bench::stepDone(m_db, m_write) && wrote;
            sqlite3_reset(m_write);
        }
        // COMMIT comes first in the chain so that it is attempted even if an update failed. The
        // count of 40 ties this class to the field size BM_ScoreFinal uses.
        return bench::execChecked(m_db, "COMMIT") && wrote && rows.size() == 40;
    }

private:
    sqlite3* m_db;
    qint32 m_eventPtr;
    sqlite3_stmt* m_read = nullptr;
    sqlite3_stmt* m_write = nullptr;
    bool m_prepared = false;
};

void BM_ScoreFinal(benchmark::State& state)
{
    static ScoringMeet meet(1, 40);
    // The floor runs on the meet's own connection and the same final. Its transaction therefore
    // has to be finished before score() starts its work in the same pass.
    RawFinal raw(static_cast<sqlite3*>(meet.m_session.MeetDatabase().nativeHandle()), meet.rounds[0].eventPtr);
    bench::AgainstFloor floor(state, 6);
    for (auto _ : state) {
        floor.floor([&] {
            if (!raw.run())
                state.SkipWithError("the plain placing failed");
        });
        floor.work([&] {
            if (!meet.score(0).marked)
                state.SkipWithError("the final was not scored");
        });
    }
    floor.report();
}
// One pass holds both the floor and the real work, so its plain elapsed time would mix the two.
// With manual time the library reports the time handed to it instead.
BENCHMARK(BM_ScoreFinal)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RescoreFinals(benchmark::State& state)
{
    // Built once, outside the timed loop: 200 * 40 = 8,000 entries. One iteration then re-scores
    // all 200 finals, and the count is fixed at two iterations.
    static ScoringMeet meet(200, 40);
    for (auto _ : state)
        for (int f = 0; f < 200; ++f)
            benchmark::DoNotOptimize(meet.score(f).marked);
}
BENCHMARK(BM_RescoreFinals)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CrossCountryTeamPlaces(benchmark::State& state)
{
    static ScoringMeet meet(1, 2000, QStringLiteral("C"));
    // The event's facts are read once before timing. The transaction and its commit are inside the
    // loop, so the cost of storing the team places is measured.
    const run::scoring::EventFacts facts = run::scoring::ReadEventFacts(meet.m_session.MeetDatabase(), meet.rounds[0].eventPtr);
    for (auto _ : state) {
        db::Transaction transaction(meet.m_session.MeetDatabase());
        benchmark::DoNotOptimize(run::scoring::AssignCrossCountryTeamPlaces(
            meet.m_session.MeetDatabase(), meet.rounds[0], facts, meet.m_session.MeetSettings(), false));
        transaction.commit();
    }
}
BENCHMARK(BM_CrossCountryTeamPlaces)->Unit(benchmark::kMillisecond);

} // namespace
