// Deleting a team of a championship meet with everything of it. Budget: under 200 ms for a
// team of 300 athletes with 1,500 entries, in a meet of 3,000 athletes and 30,000 entries.
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "roster/TeamDelete.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

// Times DeleteTeamAndAthletes on a generated meet, with a new copy of the file for every
// iteration. makeMeet writes the source file once, before the loop; the loop copies it to a work
// file, opens the copy, deletes one team and closes it again. The timer is paused around
// everything but the deletion. The source is never opened by the loop, so each deletion meets the
// same full team.
constexpr int Teams = 10;
constexpr int AthletesPerTeam = 300;
constexpr int EntriesPerAthlete = 5;

// Ten teams of 300 athletes, each athlete with five entries, attempts, a combined-event entry
// and a relay leg; each team with four relays.
bool makeMeet(const QString& path)
{
    if (!bench::createMeet(path))
        return false;
    // The database and the transaction are local, so both are gone by the time the caller copies
    // the file.
    db::Database db = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(db);
    for (int t = 0; t < Teams; ++t) {
        const qint64 teamNo = bench::addRow(db, QStringLiteral("Team"),
            {{QStringLiteral("Team_abbr"), QStringLiteral("T%1").arg(t)},
             {QStringLiteral("Team_name"), QStringLiteral("Team %1").arg(t)}});
        for (int r = 0; r < 4; ++r) {
            bench::addRow(db, QStringLiteral("Relay"),
                {{QStringLiteral("Event_ptr"), qint64(100 + r)},
                 {QStringLiteral("Team_no"), teamNo},
                 {QStringLiteral("Team_ltr"), QStringLiteral("A")}});
        }
        for (int a = 0; a < AthletesPerTeam; ++a) {
            const qint64 athNo = bench::addRow(db, QStringLiteral("Athlete"),
                {{QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg(a)},
                 {QStringLiteral("Team_no"), teamNo}});
            for (int e = 0; e < EntriesPerAthlete; ++e) {
                // Five consecutive event numbers, wrapping after 40: athlete 38 enters 39, 40, 1,
                // 2 and 3. They stay distinct because EntriesPerAthlete is below 40.
                bench::addRow(db, QStringLiteral("Entry"),
                    {{QStringLiteral("Event_ptr"), qint64(1 + (a + e) % 40)},
                     {QStringLiteral("Ath_no"), athNo}});
            }
            // One row per athlete in each of these tables, spread over event pointers 100 to 103,
            // the same four that the team's relays use and clear of the 1 to 40 of the entries.
            for (const char* table : {"SeriesHoriz", "Entrymulti", "RelayNames"}) {
                bench::addRow(db, QString::fromLatin1(table),
                    {{QStringLiteral("Event_ptr"), qint64(100 + a % 4)},
                     {QStringLiteral("Ath_no"), athNo}});
            }
        }
    }
    transaction.commit();
    return true;
}

void BM_DeleteTeamWithItsAthletes(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString source = QDir(dir.path()).filePath(QStringLiteral("meet.mdb"));
    const QString work = QDir(dir.path()).filePath(QStringLiteral("work.mdb"));
    if (!makeMeet(source)) {
        state.SkipWithError("creation failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // A deleted team cannot be deleted twice, so the work file is replaced from the source
        // before every deletion.
        db::Database::snapshot(source, work, true);
        db::Database db = db::Database::open(work, db::OpenMode::Exclusive);
        // The middle team: Team_no 1 is the new meet's own.
        const qint64 teamNo = 1 + Teams / 2;
        state.ResumeTiming();
        // teamNo is 1 + 10 / 2 = 6, so teams lie on both sides of the deleted one.
        roster::DeleteTeamAndAthletes(db, teamNo);
        state.PauseTiming();
        // Closed while the timer is paused, to keep the cost out of the result and to release the
        // work file before the next copy replaces it. The timer must run again at the end of the
        // body, since the next iteration begins by pausing it.
        db.close();
        state.ResumeTiming();
    }
    // Reports the size of the job beside the time: 300 x 5 = 1,500 entries of the deleted team.
    state.counters["entries"] = AthletesPerTeam * EntriesPerAthlete;
}
BENCHMARK(BM_DeleteTeamWithItsAthletes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
