// Deleting a team of a championship meet with everything of it. Budget: under 200 ms for a
// team of 300 athletes with 1,500 entries, in a meet of 3,000 athletes and 30,000 entries.
#include "database/MeetSession.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "roster/TeamDelete.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

constexpr int Teams = 10;
constexpr int AthletesPerTeam = 300;
constexpr int EntriesPerAthlete = 5;

// Ten teams of 300 athletes, each athlete with five entries, attempts, a combined-event entry
// and a relay leg; each team with four relays.
bool makeMeet(const QString& path)
{
    ui::ScriptedPrompt prompt;
    database::MeetSession session(prompt);
    session.setMeetDatabasePath(path);
    if (database::CreateMeetDatabase(session) != 1)
        return false;
    db::Database db = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(db);
    for (int t = 0; t < Teams; ++t) {
        db::NewRow team = db.addNew(QStringLiteral("Team"));
        team.set(QStringLiteral("Team_abbr"), QStringLiteral("T%1").arg(t));
        team.set(QStringLiteral("Team_name"), QStringLiteral("Team %1").arg(t));
        const qint64 teamNo = team.counter();
        team.update();
        for (int r = 0; r < 4; ++r) {
            db::NewRow relay = db.addNew(QStringLiteral("Relay"));
            relay.set(QStringLiteral("Event_ptr"), qint64(100 + r));
            relay.set(QStringLiteral("Team_no"), teamNo);
            relay.set(QStringLiteral("Team_ltr"), QStringLiteral("A"));
            relay.update();
        }
        for (int a = 0; a < AthletesPerTeam; ++a) {
            db::NewRow athlete = db.addNew(QStringLiteral("Athlete"));
            athlete.set(QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg(a));
            athlete.set(QStringLiteral("Team_no"), teamNo);
            const qint64 athNo = athlete.counter();
            athlete.update();
            for (int e = 0; e < EntriesPerAthlete; ++e) {
                db::NewRow entry = db.addNew(QStringLiteral("Entry"));
                entry.set(QStringLiteral("Event_ptr"), qint64(1 + (a + e) % 40));
                entry.set(QStringLiteral("Ath_no"), athNo);
                entry.update();
            }
            for (const char* table : {"SeriesHoriz", "Entrymulti", "RelayNames"}) {
                db::NewRow row = db.addNew(QString::fromLatin1(table));
                row.set(QStringLiteral("Event_ptr"), qint64(100 + a % 4));
                row.set(QStringLiteral("Ath_no"), athNo);
                row.update();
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
        db::Database::snapshot(source, work, true);
        db::Database db = db::Database::open(work, db::OpenMode::Exclusive);
        // The middle team: Team_no 1 is the new meet's own.
        const qint64 teamNo = 1 + Teams / 2;
        state.ResumeTiming();
        roster::DeleteTeamAndAthletes(db, teamNo);
        state.PauseTiming();
        db.close();
        state.ResumeTiming();
    }
    state.counters["entries"] = AthletesPerTeam * EntriesPerAthlete;
}
BENCHMARK(BM_DeleteTeamWithItsAthletes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
