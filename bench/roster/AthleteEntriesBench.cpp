// The athlete roster's entries panel in a championship meet: 400 events, 5,000 athletes and
// 30,000 entries, with relays. Budget: the entries of one athlete loaded in under 20 ms, taken
// over 1,000 athletes in turn.
#include "common/MeetServices.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "roster/AthleteEntries.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

// Times the loading of one athlete's entries, relays included, in each of two display modes. A
// shared meet is filled on the first call: events first, then teams, each with its athletes, their
// entries and their relay places, because the later rows store the keys of the earlier ones. The
// benchmark then reuses one panel and asks it for a different athlete in each round.
constexpr int Events = 400;
constexpr int Teams = 100;
constexpr int AthletesPerTeam = 50;
constexpr int EntriesPerAthlete = 6;

// Members are destroyed in reverse order, so the database goes before the folder that holds its
// file.
struct Meet {
    QTemporaryDir dir;
    db::Database db;
    QList<qint64> athletes;
    bool ok = false;

    // An early return leaves ok false, and the benchmark then skips itself instead of timing an
    // empty meet.
    Meet()
    {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("meet.mdb"));
        if (!bench::createMeet(path))
            return;
        db = db::Database::open(path, db::OpenMode::Exclusive);
        // Holds all 40,500 rows together, sparing a commit for each.
        db::Transaction transaction(db);
        QList<qint64> events;
        for (int e = 0; e < Events; ++e) {
            db::NewRow event = db.addNew(QStringLiteral("Event"));
            // Indexes 19, 39 and so on to 399 are relays, 20 in all. The relay names below rely on
            // this same spacing.
            const bool relay = e % 20 == 19;
            // An index can meet both tests, as 19 does (19 % 20 = 19, 19 % 3 = 1). Relay wins in
            // each choice below, so that event gets distance 400, stroke W and T for Trk_Field.
            const bool field = e % 3 == 1;
            event.set(QStringLiteral("Event_no"), e + 1);
            event.set(QStringLiteral("Event_ltr"), QStringLiteral(" "));
            event.set(QStringLiteral("Ind_rel"), relay ? QStringLiteral("R") : QStringLiteral("I"));
            event.set(QStringLiteral("Event_sex"), e % 2 ? QStringLiteral("B") : QStringLiteral("G"));
            event.set(QStringLiteral("Event_gender"), e % 2 ? QStringLiteral("M") : QStringLiteral("F"));
            event.set(QStringLiteral("Event_dist"), relay ? 400.0f : (field ? 0.0f : 100.0f));
            event.set(QStringLiteral("Event_stroke"), relay ? QStringLiteral("W") : (field ? QStringLiteral("M") : QStringLiteral("A")));
            // Two neighbouring events share a five-year age band, one for each sex. Events 90 and
            // 91 give 45 % 40 = 5, so ages 15 to 19; the highest band is 49 to 53.
            event.set(QStringLiteral("Low_age"), 10 + (e / 2) % 40);
            event.set(QStringLiteral("High_Age"), 14 + (e / 2) % 40);
            event.set(QStringLiteral("Event_stat"), QStringLiteral("U"));
            event.set(QStringLiteral("Trk_Field"), field && !relay ? QStringLiteral("F") : QStringLiteral("T"));
            event.set(QStringLiteral("Seed_Meas"), QStringLiteral("M"));
            event.set(QStringLiteral("Res_Meas"), QStringLiteral("M"));
            event.set(QStringLiteral("Event_rounds"), 1 + e % 2);
            event.set(QStringLiteral("Num_prelanes"), 8);
            // Kept in order of creation, so a position in this list is also the event's index e.
            events << event.counter();
            event.update();
        }
        for (int t = 0; t < Teams; ++t) {
            const qint64 teamNo = bench::addRow(db, QStringLiteral("Team"),
                {{QStringLiteral("Team_abbr"), QStringLiteral("T%1").arg(t)},
                 {QStringLiteral("Team_name"), QStringLiteral("Team %1").arg(t)}});
            for (int a = 0; a < AthletesPerTeam; ++a) {
                // Numbers the athletes through the whole meet, from 0 to 4,999: team 2, athlete 3
                // is 103.
                const int n = t * AthletesPerTeam + a;
                const qint64 athNo = bench::addRow(db, QStringLiteral("Athlete"),
                    {{QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg(n)},
                     {QStringLiteral("First_name"), QStringLiteral("Pat")},
                     {QStringLiteral("Initial"), QStringLiteral(" ")},
                     {QStringLiteral("Ath_Sex"), n % 2 ? QStringLiteral("M") : QStringLiteral("F")},
                     {QStringLiteral("Ath_age"), 12 + n % 40},
                     {QStringLiteral("Team_no"), teamNo}});
                athletes << athNo;
                for (int k = 0; k < EntriesPerAthlete; ++k) {
                    // Steps of 61 stay below 400 over the six entries, so no athlete gets the same
                    // event twice here. Athlete 103 with k = 4 takes index (721 + 244) % 400 =
                    // 165.
                    bench::addRow(db, QStringLiteral("Entry"),
                        {{QStringLiteral("Event_ptr"), events[(n * 7 + k * 61) % Events]},
                         {QStringLiteral("Ath_no"), athNo},
                         {QStringLiteral("ActualSeed_time"), 12.0f + float(k)},
                         {QStringLiteral("ActSeed_course"), QStringLiteral("M")}});
                }
                // The index 19 + 20 * (n % 20) lands only on relay events: athlete 103 gives 79.
                // Relay_no runs from 1 to 2,000, one number for each pair of team and relay event,
                // so that team 2 with n % 20 = 3 gets 44 and its members in that relay share it.
                bench::addRow(db, QStringLiteral("RelayNames"),
                    {{QStringLiteral("Event_ptr"), events[19 + 20 * (n % 20)]},
                     {QStringLiteral("Team_no"), teamNo},
                     {QStringLiteral("Team_ltr"), QStringLiteral("A")},
                     {QStringLiteral("Ath_no"), athNo},
                     {QStringLiteral("Pos_no"), 1 + a % 8},
                     {QStringLiteral("Event_round"), QStringLiteral("F")},
                     {QStringLiteral("Relay_no"), qint64(t * 20 + n % 20 + 1)}});
            }
        }
        transaction.commit();
        // Set after the commit, so true means that the whole meet is in the file.
        ok = true;
    }
};

// One meet serves both modes, so its costly filling happens once, on the first call and before any
// timing.
Meet& meet()
{
    static Meet shared;
    return shared;
}

// The argument picks the mode, 1 for "A" and 0 for "N". Relays are shown in both, so the relay
// names are part of the load either way.
void BM_LoadAthleteEntries(benchmark::State& state)
{
    if (!meet().ok) {
        state.SkipWithError("creation failed");
        return;
    }
    common::BasicMeetServices services;
    ui::ScriptedPrompt prompt;
    roster::AthleteEntries panel(meet().db, services, prompt);
    roster::EntriesView view;
    view.EntriesMode = state.range(0) ? QStringLiteral("A") : QStringLiteral("N");
    view.ShowRelays = true;
    // Starts from 0 in each run, so both modes read the same athletes in the same order and their
    // times can be compared.
    int next = 0;
    for (auto _ : state) {
        // 1,000 athletes spread over the meet, one per load.
        const qint64 athNo = meet().athletes[(next++ % 1000) * 5];
        // A step of 5 takes ten athletes from each of the 100 teams: round 20 reads index 100, the
        // first athlete of team 2. DoNotOptimize keeps the compiler from dropping the unused
        // result.
        benchmark::DoNotOptimize(panel.LoadAthleteEntries(athNo, view));
    }
}
// With 1,000 rounds the cycle of athletes is gone through exactly once for each mode.
BENCHMARK(BM_LoadAthleteEntries)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1000);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
