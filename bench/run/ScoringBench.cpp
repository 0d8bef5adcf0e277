// Scoring on the run screen, over a generated meet.
// Budgets: placing and scoring a 40-entry final under 5 ms; re-scoring 200 finals of 40 entries
// under 2 s; the team places of a cross-country race of 2,000 runners under 50 ms.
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

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

using namespace velmora;
using namespace velmora::common::HeatColumn;

namespace {

// `finals` one-round finals of `perFinal` athletes of 40 teams, every result in; with `type`
// "C" the events are cross-country races.
class ScoringMeet {
public:
    ScoringMeet(int finals, int perFinal, const QString& type = QStringLiteral(" "))
    {
        if (!bench::openNewMeet(m_session, path()))
            return;
        db::Database& meet = m_session.MeetDatabase();
        database::LoadMeetSettings(false, m_session);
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
            round.open = round.lockHeld = true;
            round.roundLetter = QStringLiteral("F");
            round.indRel = QStringLiteral("I");
            round.trkField = QStringLiteral("T");
            round.groups = common::GridArray(1, 1, 0, 5);
            round.groups.set(1, 0, QStringLiteral("1"));
            round.rows.redim(1, perFinal, 0, common::HeatArrayLastColumn);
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
                const int team = 1 + r % 40;
                const qint64 athNo = bench::addRow(meet, QStringLiteral("Athlete"),
                    {{QStringLiteral("Last_name"), QStringLiteral("Runner %1").arg(r)},
                     {QStringLiteral("Team_no"), team}});
                const double time = 50.0 + double((r * 7919) % 1000) / 100.0;
                bench::addRow(meet, QStringLiteral("Entry"),
                    {{QStringLiteral("Event_ptr"), round.eventPtr},
                     {QStringLiteral("Ath_no"), athNo},
                     {QStringLiteral("Fin_heat"), 1},
                     {QStringLiteral("Fin_Time"), time}});
                for (int c = 0; c <= common::HeatArrayLastColumn; ++c)
                    round.rows.set(r, c, QStringLiteral(" "));
                round.rows.set(r, Heat, QStringLiteral("1"));
                round.rows.set(r, Lane, QString::number(r));
                round.rows.set(r, TeamNo, QString::number(team));
                round.rows.set(r, Competitor, QString::number(athNo));
                round.rows.set(r, Name, QStringLiteral("Runner %1").arg(r));
                round.rows.set(r, TeamAbbr, QStringLiteral("T%1").arg(team));
                round.rows.set(r, Result, QString::number(time));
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

void BM_ScoreFinal(benchmark::State& state)
{
    static ScoringMeet meet(1, 40);
    for (auto _ : state)
        benchmark::DoNotOptimize(meet.score(0).marked);
}
BENCHMARK(BM_ScoreFinal)->Unit(benchmark::kMillisecond);

void BM_RescoreFinals(benchmark::State& state)
{
    static ScoringMeet meet(200, 40);
    for (auto _ : state)
        for (int f = 0; f < 200; ++f)
            benchmark::DoNotOptimize(meet.score(f).marked);
}
BENCHMARK(BM_RescoreFinals)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CrossCountryTeamPlaces(benchmark::State& state)
{
    static ScoringMeet meet(1, 2000, QStringLiteral("C"));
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
