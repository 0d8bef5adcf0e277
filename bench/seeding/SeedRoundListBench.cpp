// The seeding menu's round list over a championship meet. Budgets: every event of a meet of 400
// events and 30,000 entries under 100 ms; one session of it under 30 ms.
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "seeding/SeedRoundList.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

constexpr int Events = 400;
// Shared evenly, this gives 75 entries per event.
constexpr int Entries = 30000;
constexpr int Sessions = 8;

// 400 events (every fourth of two rounds, half of them with their prelims done), their entries
// and eight sessions sharing the rounds. Returns the first session's key, 0 on failure.
qint64 makeMeet(const QString& path)
{
    if (!bench::createMeet(path))
        return 0;
    db::Database db = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(db);
    QList<qint64> sessions;
    for (int s = 1; s <= Sessions; ++s) {
        // The keys are kept in session order, so index 0 is session number 1. The day comes from
        // whole division: sessions 1 and 2 fall on day 1, sessions 3 to 5 on day 2, sessions 6 to
        // 8 on day 3.
        sessions << bench::addRow(db, QStringLiteral("Session"),
            {{QStringLiteral("Sess_no"), s},
             {QStringLiteral("Sess_day"), 1 + s / 3},
             {QStringLiteral("Sess_starttime"), 3600 * s}});
    }
    // The count runs on through all events and sessions, so no two session lines share a place.
    int order = 0;
    for (int e = 1; e <= Events; ++e) {
        const int rounds = e % 4 == 0 ? 2 : 1;
        // The statuses follow the event number: event 4 has two rounds and stays "U", event 8 has
        // two rounds and gets "A". Fifty events end up with "A".
        const qint64 ptr = bench::addRow(db, QStringLiteral("Event"),
            {{QStringLiteral("Event_no"), e},
             {QStringLiteral("Ind_rel"), QStringLiteral("I")},
             {QStringLiteral("Event_sex"), e % 2 ? QStringLiteral("M") : QStringLiteral("F")},
             {QStringLiteral("Event_gender"), e % 2 ? QStringLiteral("M") : QStringLiteral("F")},
             {QStringLiteral("Event_dist"), e % 3 ? 100 : 1500},
             {QStringLiteral("Event_stroke"), QStringLiteral("A")},
             {QStringLiteral("Trk_Field"), QStringLiteral("T")},
             {QStringLiteral("Event_rounds"), rounds},
             {QStringLiteral("Num_prelanes"), 8},
             {QStringLiteral("Num_finlanes"), 8},
             {QStringLiteral("Event_stat"), rounds == 2 && e % 8 == 0 ? QStringLiteral("A") : QStringLiteral("U")},
             {QStringLiteral("High_Age"), 109}});
        // The preliminary comes before the final, so it gets the lower Sess_order. Events of one
        // round skip it and add a single line.
        for (const char* round : {"P", "F"}) {
            if (rounds == 1 && round[0] == 'P')
                continue;
            // A final goes one session later than a preliminary of the same event would: event 4
            // has its preliminary at index 4 and its final at index 5. The remainder wraps round,
            // so the final of event 7 lands at index 0, the first session.
            bench::addRow(db, QStringLiteral("Sessitem"),
                {{QStringLiteral("Sess_ptr"), sessions.at((e + (round[0] == 'F' ? 1 : 0)) % Sessions)},
                 {QStringLiteral("Sess_order"), ++order},
                 {QStringLiteral("Event_ptr"), ptr},
                 {QStringLiteral("Multi_ptr"), 0},
                 {QStringLiteral("Sess_rnd"), rounds == 1 ? QStringLiteral("F") : QString::fromLatin1(round)}});
        }
        // The 75 entries fill nine preliminary heats of eight and a tenth of three. The first
        // eight are also placed in heat 1 of the final, the others have heat 0 there. Athlete
        // numbers do not repeat between events, since i stays below 100.
        for (int i = 0; i < Entries / Events; ++i) {
            bench::addRow(db, QStringLiteral("Entry"),
                {{QStringLiteral("Event_ptr"), ptr},
                 {QStringLiteral("Ath_no"), e * 100 + i},
                 {QStringLiteral("Pre_heat"), 1 + i / 8},
                 {QStringLiteral("Fin_heat"), i < 8 ? 1 : 0}});
        }
    }
    transaction.commit();
    return sessions.first();
}

// Both benchmarks build the same meet and differ in the filter alone, so their times show what
// narrowing the list to a session saves. Building and opening the meet happen before the timed
// loop.
void buildList(benchmark::State& state, bool oneSession)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("meet.mdb"));
    const qint64 first = makeMeet(path);
    if (first == 0) {
        state.SkipWithError("creation failed");
        return;
    }
    ui::ScriptedPrompt prompt;
    database::MeetSession session(prompt);
    session.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
    session.setMeetDatabasePath(path);
    database::LoadMeetSettings(false, session);
    seeding::SeedListFilters filters;
    // A session key of 0 stands for no choice of session, so the list covers the whole meet.
    filters.sessionPtr = oneSession ? first : 0;
    // The builder works on the session's database and services, so it is made after the meet is
    // opened and its settings are loaded. It then serves all passes.
    seeding::SeedRoundList builder(session.MeetDatabase(), session.services());
    for (auto _ : state) {
        // A new array for each pass means the timing includes growing it from empty and freeing it
        // again.
        common::GridArray list;
        builder.BuildSeedRoundList(filters, list);
        benchmark::DoNotOptimize(list.rowCount());
    }
}

void BM_RoundListOfEveryEventOfAChampionshipMeet(benchmark::State& state)
{
    // The meet holds 500 rounds: 400 finals and the preliminaries of 100 events.
    buildList(state, false);
}
BENCHMARK(BM_RoundListOfEveryEventOfAChampionshipMeet)->Unit(benchmark::kMillisecond);

void BM_RoundListOfOneSession(benchmark::State& state)
{
    // The first session holds 100 of the 500 rounds: the finals of events 7, 15, 23 and so on, and
    // the preliminaries of events 8, 16, 24 and so on.
    buildList(state, true);
}
BENCHMARK(BM_RoundListOfOneSession)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
