// The run screen's event list and the opening of a round, over a generated championship meet.
// Budgets: the all-events list of 400 event rounds over 20,000 entries under 100 ms; opening a
// round of 200 entries (with its empty lanes, under its lock) under 30 ms.
#include "common/GridArray.h"
#include "database/MeetSession.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "run/RunEventList.h"
#include "run/RunRound.h"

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
    RunMeet()
    {
        m_session.setMeetDatabasePath(path());
        if (database::CreateMeetDatabase(m_session) != 1)
            return;
        m_session.setMeetDatabase(db::Database::open(path(), db::OpenMode::Exclusive));
        db::Database& meet = m_session.MeetDatabase();
        {
            db::Transaction transaction(meet);
            for (int t = 0; t < 300; ++t) {
                db::NewRow row = meet.addNew(QStringLiteral("Team"));
                row.set(QStringLiteral("Team_name"), QStringLiteral("Team %1").arg(t));
                row.set(QStringLiteral("Team_abbr"), QStringLiteral("T%1").arg(t));
                row.update();
            }
            for (int e = 1; e <= 201; ++e) {
                db::NewRow row = meet.addNew(QStringLiteral("Event"));
                row.set(QStringLiteral("Event_no"), e);
                row.set(QStringLiteral("Ind_rel"), QStringLiteral("I"));
                row.set(QStringLiteral("Event_stroke"), QStringLiteral("A"));
                row.set(QStringLiteral("Event_dist"), 100.0);
                row.set(QStringLiteral("Event_gender"), QStringLiteral("M"));
                row.set(QStringLiteral("Event_sex"), QStringLiteral("B"));
                row.set(QStringLiteral("Trk_Field"), QStringLiteral("T"));
                row.set(QStringLiteral("Low_age"), 10);
                row.set(QStringLiteral("High_Age"), 19);
                row.set(QStringLiteral("Event_rounds"), e <= 200 ? 2 : 1);
                row.set(QStringLiteral("Event_stat"), e <= 200 ? QStringLiteral("2") : QStringLiteral("1"));
                row.set(QStringLiteral("Num_prelanes"), 8);
                row.set(QStringLiteral("Num_finlanes"), 8);
                row.set(QStringLiteral("Std_lanes"), QStringLiteral("1"));
                row.update();
            }
            for (int a = 0; a < 6000; ++a) {
                db::NewRow row = meet.addNew(QStringLiteral("Athlete"));
                row.set(QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg(a));
                row.set(QStringLiteral("First_name"), QStringLiteral("Pat"));
                row.set(QStringLiteral("Ath_Sex"), QStringLiteral("M"));
                row.set(QStringLiteral("Team_no"), qint64(1 + a % 300));
                row.set(QStringLiteral("Ath_age"), 10 + a % 10);
                row.update();
            }
            auto addEntry = [&](qint64 eventPtr, qint64 athNo, int i) {
                db::NewRow row = meet.addNew(QStringLiteral("Entry"));
                row.set(QStringLiteral("Event_ptr"), eventPtr);
                row.set(QStringLiteral("Ath_no"), athNo);
                row.set(QStringLiteral("ConvSeed_time"), 10.0f + float(i % 500) / 100.0f);
                row.set(QStringLiteral("Pre_heat"), 1 + i / 8);
                row.set(QStringLiteral("Pre_lane"), 1 + i % 8);
                row.set(QStringLiteral("Fin_heat"), 1 + i / 8);
                row.set(QStringLiteral("Fin_lane"), 1 + i % 8);
                row.update();
            };
            for (int e = 1; e <= 200; ++e)
                for (int i = 0; i < 100; ++i)
                    addEntry(e, 1 + (e * 37 + i) % 6000, i);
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
    QTemporaryDir m_dir;
    ui::ScriptedPrompt m_prompt;
    database::MeetSession m_session{m_prompt};
    bool m_ready = false;
};

RunMeet& runMeet()
{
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

BENCHMARK_MAIN();
