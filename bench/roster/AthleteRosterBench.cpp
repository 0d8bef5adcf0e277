// The athlete roster of a championship meet of 5,000 athletes. Budgets: the roster's list read
// in under 150 ms, a re-sort that comes back to the athlete in under 100 ms, competitor
// numbering by team in under 500 ms, every age counted again in under 300 ms.
#include "common/MeetSettingsRecord.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "roster/AthletePreferences.h"
#include "roster/AthleteQuery.h"
#include "roster/CompNumbering.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

// Times four jobs on a whole roster: reading it, sorting it again and finding an athlete,
// numbering the competitors and counting the ages. All four share one meet, filled on the first
// call and checked through its ok flag before each loop. Nothing restores the meet between rounds,
// so each works on what the rounds before it left.
constexpr int Teams = 100;
constexpr int AthletesPerTeam = 50;

// A hundred teams of fifty athletes with names, ages, birth dates and numbers.
struct Meet {
    // Declared before the database, so the folder is deleted only after the database is gone.
    QTemporaryDir dir;
    db::Database db;
    bool ok = false;

    Meet()
    {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("meet.mdb"));
        if (!bench::createMeet(path))
            return;
        db = db::Database::open(path, db::OpenMode::Exclusive);
        // One commit for 5,100 rows instead of one for each.
        db::Transaction transaction(db);
        for (int t = 0; t < Teams; ++t) {
            // Multiplying by 37, which shares no factor with 100, gives each team its own name out
            // of key order: team 3 is "Team 11". A sort by team name thus has real work to do.
            const qint64 teamNo = bench::addRow(db, QStringLiteral("Team"),
                {{QStringLiteral("Team_abbr"), QStringLiteral("T%1").arg(t)},
                 {QStringLiteral("Team_name"), QStringLiteral("Team %1").arg((t * 37) % Teams)}});
            for (int a = 0; a < AthletesPerTeam; ++a) {
                const int n = t * AthletesPerTeam + a;
                // The factor 7919 shares no factor with 5,000, so all last names differ and come
                // shuffled: athlete 1 is Runner2919, athlete 2 Runner838. Days stop at 28, so each
                // birth date is valid in any month; athlete 100 gets 17 May 2005. The stored age
                // is set apart from the birth date.
                bench::addRow(db, QStringLiteral("Athlete"),
                    {{QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg((n * 7919) % 5000)},
                     {QStringLiteral("First_name"), QStringLiteral("Pat")},
                     {QStringLiteral("Initial"), QStringLiteral(" ")},
                     {QStringLiteral("Ath_Sex"), n % 2 ? QStringLiteral("M") : QStringLiteral("F")},
                     {QStringLiteral("Ath_age"), 10 + n % 60},
                     {QStringLiteral("Birth_date"), QDate(1960 + n % 55, 1 + n % 12, 1 + n % 28)},
                     {QStringLiteral("Comp_no"), n + 1},
                     {QStringLiteral("Team_no"), teamNo}});
            }
        }
        transaction.commit();
        ok = true;
    }
};

Meet& meet()
{
    static Meet shared;
    return shared;
}

void BM_RosterOpen(benchmark::State& state)
{
    if (!meet().ok) {
        state.SkipWithError("creation failed");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(roster::LoadRoster(meet().db, std::nullopt, 0));
}
BENCHMARK(BM_RosterOpen)->Unit(benchmark::kMillisecond);

void BM_RosterResortBackToTheAthlete(benchmark::State& state)
{
    if (!meet().ok) {
        state.SkipWithError("creation failed");
        return;
    }
    int order = 0;
    for (auto _ : state) {
        // Starts with 1 and then swaps between 5 and 1, so no round asks for the order of the
        // round before.
        order = order == 1 ? 5 : 1;
        const auto rows = roster::LoadRoster(meet().db, std::nullopt, order);
        // The search gets the same order that the rows were loaded with.
        benchmark::DoNotOptimize(roster::FindAthleteRow(rows, 2500, order));
    }
}
BENCHMARK(BM_RosterResortBackToTheAthlete)->Unit(benchmark::kMillisecond);

void BM_NumberingByTeam(benchmark::State& state)
{
    if (!meet().ok) {
        state.SkipWithError("creation failed");
        return;
    }
    common::MeetSettingsRecord settings;
    roster::NumberingOptions options;
    for (auto _ : state)
        benchmark::DoNotOptimize(roster::NumberCompetitors(meet().db, settings, options));
}
BENCHMARK(BM_NumberingByTeam)->Unit(benchmark::kMillisecond);

void BM_RecomputeAges(benchmark::State& state)
{
    if (!meet().ok) {
        state.SkipWithError("creation failed");
        return;
    }
    int year = 2024;
    // The day alternates between 1 June 2025 and 1 June 2024, starting with 2025. Each pass
    // therefore moves the ages by a year and does not find them already right from the one before.
    for (auto _ : state)
        benchmark::DoNotOptimize(roster::RecomputeAges(meet().db, QDate(year++ % 2 ? 2024 : 2025, 6, 1)));
}
BENCHMARK(BM_RecomputeAges)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
