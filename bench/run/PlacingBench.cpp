// Placing a round on the run screen, over a generated meet.
// Budgets: the full placing of a 20-heat round of 400 entries in 4 age groups with a limit of
// scorers per team under 30 ms; the heat placing of one heat of a 60-heat round under 5 ms.
#include "common/GridArray.h"
#include "common/HeatArray.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "database/session/NetworkUsers.h"
#include "run/ResultEntry.h"
#include "run/RoundPlacing.h"
#include "run/RunRound.h"
#include "support/BenchMeet.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;
using namespace velmora::common::HeatColumn;

namespace {

// One event of one round, `heats` heats of `perHeat` athletes of 40 teams, in 4 age groups.
class PlacingMeet {
public:
    // Writes the same round twice: as Event, Athlete and Entry rows in the meet, and as the grid
    // in round.rows that the run screen would hold. The placing functions get both, so athlete
    // key, heat, lane and time have to agree between the two.
    PlacingMeet(int heats, int perHeat)
    {
        if (!bench::openNewMeet(m_session, path()))
            return;
        db::Database& meet = m_session.MeetDatabase();
        // The limit of three scorers per team is stored before LoadMeetSettings runs, so that the
        // session's settings are loaded with it.
        meet.execute(QStringLiteral("UPDATE Meet SET indmaxscorers_perteam = ?"), {3});
        database::LoadMeetSettings(false, m_session);
        const int n = heats * perHeat;
        round.open = true;
        round.roundLetter = QStringLiteral("F");
        round.indRel = QStringLiteral("I");
        round.rounds = 1;
        round.trkField = QStringLiteral("T");
        round.groups = common::GridArray(1, 4, 0, 5);
        // Rows count from 1 to n and columns from 0 to HeatArrayLastColumn; the filling loops
        // below use the same bounds.
        round.rows.redim(1, n, 0, common::HeatArrayLastColumn);
        db::Transaction transaction(meet);
        {
            round.eventPtr = qint32(bench::addRow(meet, QStringLiteral("Event"),
                {{QStringLiteral("Event_no"), 1},
                 {QStringLiteral("Event_rounds"), 1},
                 {QStringLiteral("Event_stat"), QStringLiteral("1")}}));
        }
        for (int r = 1; r <= n; ++r) {
            // Runners go round the 40 team numbers: r = 39 is in team 40, r = 40 in team 1. As 40
            // is a multiple of 4, the age group 1 + r % 4 set below is the same for all runners of
            // a team. With 400 runners a team has ten in one group, well above its three scorers,
            // so the limit takes effect.
            const qint64 athNo = bench::addRow(meet, QStringLiteral("Athlete"),
                {{QStringLiteral("Last_name"), QStringLiteral("Runner %1").arg(r)},
                 {QStringLiteral("Team_no"), 1 + r % 40}});
            // r counts from 1, hence the r - 1. With 20 to a heat, runner 20 is heat 1, lane 20
            // and runner 21 is heat 2, lane 1.
            const int heat = 1 + (r - 1) / perHeat;
            // Scatters the times between 50.00 and 59.99, so the rows are not already in order of
            // time: runner 1 gets 59.19, runner 2 gets 58.38. 7919 shares no factor with 1000, so
            // the times do not repeat in a round of up to 1,000 runners.
            const double time = 50.0 + double((r * 7919) % 1000) / 100.0;
            bench::addRow(meet, QStringLiteral("Entry"),
                {{QStringLiteral("Event_ptr"), round.eventPtr},
                 {QStringLiteral("Ath_no"), athNo},
                 {QStringLiteral("Fin_heat"), heat},
                 {QStringLiteral("Fin_lane"), 1 + (r - 1) % perHeat},
                 {QStringLiteral("Fin_Time"), time}});
            // Every column gets a blank first, and the named ones are written over it; the other
            // way round the blanks would wipe them.
            for (int c = 0; c <= common::HeatArrayLastColumn; ++c)
                round.rows.set(r, c, QStringLiteral(" "));
            round.rows.set(r, Heat, QString::number(heat));
            round.rows.set(r, Lane, QString::number(1 + (r - 1) % perHeat));
            // Holds the athlete's key, the same value as Ath_no in the Entry row, which ties the
            // grid row to its entry.
            round.rows.set(r, Competitor, QString::number(athNo));
            round.rows.set(r, Name, QStringLiteral("Runner %1").arg(r));
            round.rows.set(r, AgeText, QStringLiteral("12"));
            round.rows.set(r, Result, QString::number(time));
            round.rows.set(r, Disqualified, false);
            round.rows.set(r, Exhibition, false);
            round.rows.set(r, DivisionGroup, QStringLiteral("1"));
            round.rows.set(r, AgeGroup, QString::number(1 + r % 4));
        }
        transaction.commit();
    }
    QString path() const { return QDir(m_dir.path()).filePath(QStringLiteral("meet.mdb")); }

    // The order of these members matters. The folder must exist before the constructor asks for
    // path(), m_session is built with a reference to m_prompt, and destruction in reverse order
    // removes the folder after the session is gone.
    QTemporaryDir m_dir;
    ui::ScriptedPrompt m_prompt;
    database::MeetSession m_session{m_prompt};
    run::OpenRound round;
};

void BM_PlaceRound(benchmark::State& state)
{
    // Static because the library may call this function several times while it looks for an
    // iteration count; the 400-entry meet is then built once. From the second iteration on, the
    // round being placed has been placed before.
    static PlacingMeet meet(20, 20);
    run::PlacingState placing;
    for (auto _ : state) {
        const bool done = run::PlaceRound(meet.m_session.MeetDatabase(), meet.round, placing, false,
                                          meet.m_session.services(), meet.m_prompt);
        benchmark::DoNotOptimize(done);
    }
}
BENCHMARK(BM_PlaceRound)->Unit(benchmark::kMillisecond);

void BM_PlaceHeats(benchmark::State& state)
{
    // A meet of its own with 60 x 8 = 480 entries, not shared with the other benchmarks, so what
    // they store does not reach it.
    static PlacingMeet meet(60, 8);
    run::PlacingState placing;
    // Heat 30 lies in the middle of the round; its runners are grid rows 233 to 240.
    placing.openHeat = 30;
    for (auto _ : state) {
        const bool done =
            run::PlaceHeats(meet.m_session.MeetDatabase(), meet.round, placing, meet.m_session.services(), meet.m_prompt);
        benchmark::DoNotOptimize(done);
    }
}
BENCHMARK(BM_PlaceHeats)->Unit(benchmark::kMillisecond);

// A result typed into the heat grid: read, stored with its derived values and placed. Budgets:
// under 30 ms in a 20-heat round of 400 entries (the whole round is placed), under 10 ms in a
// 60-heat round (the open heat alone).
void typeResults(benchmark::State& state, PlacingMeet& meet, int heats)
{
    database::MeetSession& session = meet.m_session;
    // The constructor leaves heatCount, kind and distance alone, so they are filled in here. heats
    // has to be the number the meet was built with.
    meet.round.heatCount = heats;
    meet.round.kind = QStringLiteral("A");
    meet.round.distance = 400;
    database::TakeEventLock(database::LockTable::Event, meet.round.eventPtr, session);
    run::PlacingState placing;
    // Fills placing for row 1, the row the loop types into, and so has to come before the first
    // EnterResult. Like the lock, it is left out of the timing.
    run::LoadResultFacts(session, meet.round, 1, placing);
    const QString times[] = {QStringLiteral("51.23"), QStringLiteral("52.34")};
    int i = 0;
    for (auto _ : state) {
        // The index is raised before use, so the texts go 52.34, 51.23, 52.34 and so on. Each text
        // differs from the one typed before it, so every iteration brings a changed result.
        const run::CellOutcome outcome = run::EnterResult(session, meet.round, placing, 1, times[++i % 2]);
        if (outcome != run::CellOutcome::Stored) {
            // The library does not leave a range-for loop by itself after an error, hence the
            // break.
            state.SkipWithError("the typed result was not stored");
            break;
        }
    }
}

void BM_TypeResult20Heats(benchmark::State& state)
{
    // The same size as the meet of BM_PlaceRound but a separate one, so typing results here does
    // not alter the rows that benchmark places.
    static PlacingMeet meet(20, 20);
    typeResults(state, meet, 20);
}
BENCHMARK(BM_TypeResult20Heats)->Unit(benchmark::kMillisecond);

void BM_TypeResult60Heats(benchmark::State& state)
{
    static PlacingMeet meet(60, 8);
    typeResults(state, meet, 60);
}
BENCHMARK(BM_TypeResult60Heats)->Unit(benchmark::kMillisecond);

} // namespace
