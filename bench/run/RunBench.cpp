// The run screen's event list and the opening of a round, over a generated championship meet.
// Budgets: the all-events list of 400 event rounds over 20,000 entries under 100 ms; opening a
// round of 200 entries (with its empty lanes, under its lock) under 30 ms.
#include "common/GridArray.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "run/RunEventList.h"
#include "run/RunRound.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace velmora;

namespace {

// 6,000 athletes of 300 teams; events 1 to 200 have preliminaries and a final, both seeded,
// with 100 entries each; event 201 is a one-round event of 200 entries in heats of eight.
class RunMeet {
public:
    // Each setup step must succeed before m_ready turns true. An early return leaves it false, and
    // both benchmarks test ready() before touching the meet, so a failed build ends as a skipped
    // benchmark.
    RunMeet()
    {
        if (!bench::openNewMeet(m_session, path()))
            return;
        db::Database& meet = m_session.MeetDatabase();
        {
            // One transaction spans all the inserts, which spares a commit for each of some 26,000
            // rows. The inner block ends its life before the settings are loaded.
            db::Transaction transaction(meet);
            for (int t = 0; t < 300; ++t) {
                bench::addRow(meet, QStringLiteral("Team"),
                    {{QStringLiteral("Team_name"), QStringLiteral("Team %1").arg(t)},
                     {QStringLiteral("Team_abbr"), QStringLiteral("T%1").arg(t)}});
            }
            // Two rounds for each of events 1 to 200 and one for event 201 give 200 * 2 + 1 = 401
            // list rows, the count BM_AllEventsList checks. Event 201 comes last so that
            // BM_OpenRound200 can reach it as the last row of the list.
            for (int e = 1; e <= 201; ++e) {
                bench::addRow(meet, QStringLiteral("Event"),
                    {{QStringLiteral("Event_no"), e},
                     {QStringLiteral("Ind_rel"), QStringLiteral("I")},
                     {QStringLiteral("Event_stroke"), QStringLiteral("A")},
                     {QStringLiteral("Event_dist"), 100.0},
                     {QStringLiteral("Event_gender"), QStringLiteral("M")},
                     {QStringLiteral("Event_sex"), QStringLiteral("B")},
                     {QStringLiteral("Trk_Field"), QStringLiteral("T")},
                     {QStringLiteral("Low_age"), 10},
                     {QStringLiteral("High_Age"), 19},
                     {QStringLiteral("Event_rounds"), e <= 200 ? 2 : 1},
                     {QStringLiteral("Event_stat"), e <= 200 ? QStringLiteral("2") : QStringLiteral("1")},
                     {QStringLiteral("Num_prelanes"), 8},
                     {QStringLiteral("Num_finlanes"), 8},
                     {QStringLiteral("Std_lanes"), QStringLiteral("1")}});
            }
            for (int a = 0; a < 6000; ++a) {
                bench::addRow(meet, QStringLiteral("Athlete"),
                    {{QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg(a)},
                     {QStringLiteral("First_name"), QStringLiteral("Pat")},
                     {QStringLiteral("Ath_Sex"), QStringLiteral("M")},
                     {QStringLiteral("Team_no"), qint64(1 + a % 300)},
                     {QStringLiteral("Ath_age"), 10 + a % 10}});
            }
            // The zero-based index i fixes heat and lane, eight to a heat: i = 0 gives heat 1 lane
            // 1, i = 99 gives heat 13 lane 4. Callers pass the event and athlete loop numbers as
            // keys, so this relies on a new meet numbering its rows from 1 in insertion order.
            auto addEntry = [&](qint64 eventPtr, qint64 athNo, int i) {
                bench::addRow(meet, QStringLiteral("Entry"),
                    {{QStringLiteral("Event_ptr"), eventPtr},
                     {QStringLiteral("Ath_no"), athNo},
                     {QStringLiteral("ConvSeed_time"), 10.0f + float(i % 500) / 100.0f},
                     {QStringLiteral("Pre_heat"), 1 + i / 8},
                     {QStringLiteral("Pre_lane"), 1 + i % 8},
                     {QStringLiteral("Fin_heat"), 1 + i / 8},
                     {QStringLiteral("Fin_lane"), 1 + i % 8}});
            };
            // Each event takes 100 consecutive athletes, wrapping at 6,000, so nobody is entered
            // twice in one event. Event 1 starts at athlete 38; event 200 starts at 1 + 7400 %
            // 6000 = 1401.
            for (int e = 1; e <= 200; ++e)
                for (int i = 0; i < 100; ++i)
                    addEntry(e, 1 + (e * 37 + i) % 6000, i);
            // Indexes 0 to 199 fill heats 1 to 25 exactly, since 1 + 199 / 8 = 25. BM_OpenRound200
            // depends on that heat count.
            for (int i = 0; i < 200; ++i)
                addEntry(201, 1 + i, i);
            transaction.commit();
        }
        database::LoadMeetSettings(false, m_session);
        m_ready = true;
    }
    QString path() const { return QDir(m_dir.path()).filePath(QStringLiteral("meet.mdb")); }
    database::MeetSession& session() { return m_session; }
    bool ready() const { return m_ready; }

private:
    // Declaration order matters: m_prompt must exist before m_session is built from it, and the
    // session is destroyed before the directory that holds its database file.
    QTemporaryDir m_dir;
    ui::ScriptedPrompt m_prompt;
    database::MeetSession m_session{m_prompt};
    bool m_ready = false;
};

RunMeet& runMeet()
{
    // The meet is built on the first call and shared by both benchmarks, also when the library
    // calls a benchmark function more than once. A failed build is kept too and is not tried
    // again.
    static auto meet = std::make_unique<RunMeet>();
    return *meet;
}

void BM_AllEventsList(benchmark::State& state)
{
    RunMeet& meet = runMeet();
    if (!meet.ready()) {
        state.SkipWithError("meet not made");
        return;
    }
    for (auto _ : state) {
        common::GridArray list;
        run::LoadSessionEventList(meet.session().MeetDatabase(), 0, list, meet.session().services(), false);
        if (list.rowCount() != 401)
            state.SkipWithError("not every round listed");
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_AllEventsList)->Unit(benchmark::kMillisecond);

void BM_OpenRound200(benchmark::State& state)
{
    RunMeet& meet = runMeet();
    if (!meet.ready()) {
        state.SkipWithError("meet not made");
        return;
    }
    // The list is loaded outside the timed loop, so only the opening is measured. The same
    // OpenRound object goes into each pass, so later passes open over what the former one left.
    common::GridArray list;
    run::LoadSessionEventList(meet.session().MeetDatabase(), 0, list, meet.session().services(), false);
    run::OpenRound round;
    for (auto _ : state) {
        run::OpenEventRound(meet.session(), list, list.lastRow(), round);
        if (!round.open || round.heatCount != 25)
            state.SkipWithError("round not opened");
    }
}
BENCHMARK(BM_OpenRound200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
