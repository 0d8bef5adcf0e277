// The athlete editor's entries panel in a championship meet: 400 events (all open to the
// athlete's age), 2,000 athletes with 6 entries each. Budgets: one athlete's panel loaded in
// under 10 ms; 20 new entries saved in under 20 ms.
#include "common/MeetServices.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "roster/AthEntriesPanel.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

// Times the entries panel loading one athlete and saving twenty new entries, both against one meet
// built on first use. Each benchmark checks the meet's ok flag before its loop, which also keeps
// the building out of the measured time. Loading walks through different athletes, while saving
// stays with the first one and undoes its work after each round. Both pass the panel fixed facts
// about the athlete instead of reading them from the meet.
constexpr int Events = 400;
constexpr int Athletes = 2000;
constexpr int EntriesPerAthlete = 6;

// The folder is declared before the database, so the database is destroyed first and its file is
// deleted afterwards.
struct Meet {
    QTemporaryDir dir;
    db::Database db;
    QList<qint64> athletes;
    bool ok = false;

    // Leaves ok false when the file can't be created; ok turns true only after the commit, so a
    // half-filled meet is never measured.
    Meet()
    {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("meet.mdb"));
        if (!bench::createMeet(path))
            return;
        db = db::Database::open(path, db::OpenMode::Exclusive);
        // Covers all 14,400 rows, which SQLite would otherwise commit one at a time.
        db::Transaction transaction(db);
        QList<qint64> events;
        for (int e = 0; e < Events; ++e) {
            db::NewRow event = db.addNew(QStringLiteral("Event"));
            // Every third event from the second on is a field event, 133 of the 400, with distance
            // 0 and its own stroke code.
            const bool field = e % 3 == 1;
            event.set(QStringLiteral("Event_no"), e + 1);
            event.set(QStringLiteral("Event_ltr"), QStringLiteral(" "));
            event.set(QStringLiteral("Ind_rel"), QStringLiteral("I"));
            // Even events are for the sex the athletes below all have, odd ones are mixed, so none
            // is closed to them by sex.
            event.set(QStringLiteral("Event_sex"), e % 2 ? QStringLiteral("X") : QStringLiteral("G"));
            event.set(QStringLiteral("Event_gender"), e % 2 ? QStringLiteral("X") : QStringLiteral("F"));
            event.set(QStringLiteral("Event_dist"), field ? 0.0f : 100.0f);
            event.set(QStringLiteral("Event_stroke"), field ? QStringLiteral("M") : QStringLiteral("A"));
            event.set(QStringLiteral("Low_age"), 0);
            event.set(QStringLiteral("High_Age"), 109);
            event.set(QStringLiteral("Event_stat"), QStringLiteral("U"));
            event.set(QStringLiteral("Trk_Field"), field ? QStringLiteral("F") : QStringLiteral("T"));
            event.set(QStringLiteral("Seed_Meas"), QStringLiteral("M"));
            event.set(QStringLiteral("Res_Meas"), QStringLiteral("M"));
            event.set(QStringLiteral("Event_rounds"), 1 + e % 2);
            event.set(QStringLiteral("Num_prelanes"), 8);
            // The new row's counter is kept as the key that the entries store in Event_ptr.
            events << event.counter();
            event.update();
        }
        for (int n = 0; n < Athletes; ++n) {
            // Ages run from 12 to 51, well inside the 0 to 109 of every event.
            const qint64 athNo = bench::addRow(db, QStringLiteral("Athlete"),
                {{QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg(n)},
                 {QStringLiteral("First_name"), QStringLiteral("Pat")},
                 {QStringLiteral("Initial"), QStringLiteral(" ")},
                 {QStringLiteral("Ath_Sex"), QStringLiteral("F")},
                 {QStringLiteral("Ath_age"), 12 + n % 40},
                 {QStringLiteral("Team_no"), 1}});
            athletes << athNo;
            for (int k = 0; k < EntriesPerAthlete; ++k) {
                // The offsets k * 61 run from 0 to 305, below 400, so an athlete's six events all
                // differ. Athlete 100 with k = 2 gets index (700 + 122) % 400 = 22.
                bench::addRow(db, QStringLiteral("Entry"),
                    {{QStringLiteral("Event_ptr"), events[(n * 7 + k * 61) % Events]},
                     {QStringLiteral("Ath_no"), athNo},
                     {QStringLiteral("ActualSeed_time"), 12.0f + float(k)},
                     {QStringLiteral("ActSeed_course"), QStringLiteral("M")},
                     {QStringLiteral("Fin_heat"), 1},
                     {QStringLiteral("Fin_lane"), k + 1}});
            }
        }
        transaction.commit();
        ok = true;
    }
};

// Built by the first call and shared from then on, so what one benchmark leaves in the database is
// there for the next.
Meet& meet()
{
    static Meet shared;
    return shared;
}

// Gives sex F and age 14 for any athlete, whatever age the row holds. The events' wide age range
// keeps them all open at 14.
roster::AthleteFacts factsOf(qint64 athNo)
{
    roster::AthleteFacts facts;
    facts.athNo = athNo;
    facts.sex = QStringLiteral("F");
    facts.ageText = QStringLiteral("14");
    return facts;
}

void BM_LoadAthEligibleEvents(benchmark::State& state)
{
    if (!meet().ok) {
        state.SkipWithError("creation failed");
        return;
    }
    common::BasicMeetServices services;
    ui::ScriptedPrompt prompt;
    roster::AthEntriesPanel panel(meet().db, services, prompt);
    int next = 0;
    for (auto _ : state) {
        // 7 and 2,000 share no factor, so the 300 loads take 300 different athletes: load 286,
        // counting from 0, wraps round to index 2.
        const qint64 athNo = meet().athletes[(next++ * 7) % Athletes];
        benchmark::DoNotOptimize(panel.LoadAthEligibleEvents(factsOf(athNo)));
    }
    // Taken from the last load, it shows how long a list the time stands for.
    state.counters["events"] = panel.EligibleEventsArray.rowCount();
}
BENCHMARK(BM_LoadAthEligibleEvents)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_SaveTwentyEntries(benchmark::State& state)
{
    if (!meet().ok) {
        state.SkipWithError("creation failed");
        return;
    }
    common::BasicMeetServices services;
    ui::ScriptedPrompt prompt;
    roster::AthEntriesPanel panel(meet().db, services, prompt);
    const qint64 athNo = meet().athletes.front();
    for (auto _ : state) {
        // Loading and ticking prepare the save and stay out of its time.
        state.PauseTiming();
        panel.LoadAthEligibleEvents(factsOf(athNo));
        int entered = 0;
        // Rows count from 1. Those the athlete has already entered are passed over, so the twenty
        // counted are all new; six existing entries leave plenty among 400 events.
        for (int r = 1; r <= panel.EligibleEventsArray.lastRow() && entered < 20; ++r) {
            if (panel.EligibleEventsArray.boolean(r, roster::EligCol::Entered))
                continue;
            panel.EligibleGridClicked = true;
            panel.Toggle(r, 1, false);
            ++entered;
        }
        // Called after the last toggle, so that it sees all twenty, and before the clock runs
        // again.
        panel.InitSelectedEntriesArray();
        state.ResumeTiming();
        {
            // Rolled back, so every round saves the same 20 entries again.
            db::Transaction transaction(meet().db);
            // The block closes before the next pause, so starting the transaction and rolling it
            // back count in the time, but a commit does not.
            benchmark::DoNotOptimize(panel.SaveAthleteEntries(athNo));
        }
    }
}
// The count is fixed because the library would otherwise choose it from the timed part alone, and
// the untimed loading would stretch the run.
BENCHMARK(BM_SaveTwentyEntries)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
