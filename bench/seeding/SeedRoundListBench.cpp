// The seeding menu's round list over a championship meet. Budgets: every event of a meet of 400
// events and 30,000 entries under 100 ms; one session of it under 30 ms.
#include "database/MeetSession.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "seeding/SeedRoundList.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

constexpr int Events = 400;
constexpr int Entries = 30000;
constexpr int Sessions = 8;

// 400 events (every fourth of two rounds, half of them with their prelims done), their entries
// and eight sessions sharing the rounds. Returns the first session's key, 0 on failure.
qint64 makeMeet(const QString& path)
{
    ui::ScriptedPrompt prompt;
    database::MeetSession session(prompt);
    session.setMeetDatabasePath(path);
    if (database::CreateMeetDatabase(session) != 1)
        return 0;
    db::Database db = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(db);
    QList<qint64> sessions;
    for (int s = 1; s <= Sessions; ++s) {
        db::NewRow row = db.addNew(QStringLiteral("Session"));
        row.set(QStringLiteral("Sess_no"), s);
        row.set(QStringLiteral("Sess_day"), 1 + s / 3);
        row.set(QStringLiteral("Sess_starttime"), 3600 * s);
        sessions << row.counter();
        row.update();
    }
    int order = 0;
    for (int e = 1; e <= Events; ++e) {
        const int rounds = e % 4 == 0 ? 2 : 1;
        db::NewRow event = db.addNew(QStringLiteral("Event"));
        const qint64 ptr = event.counter();
        event.set(QStringLiteral("Event_no"), e);
        event.set(QStringLiteral("Ind_rel"), QStringLiteral("I"));
        event.set(QStringLiteral("Event_sex"), e % 2 ? QStringLiteral("M") : QStringLiteral("F"));
        event.set(QStringLiteral("Event_gender"), e % 2 ? QStringLiteral("M") : QStringLiteral("F"));
        event.set(QStringLiteral("Event_dist"), e % 3 ? 100 : 1500);
        event.set(QStringLiteral("Event_stroke"), QStringLiteral("A"));
        event.set(QStringLiteral("Trk_Field"), QStringLiteral("T"));
        event.set(QStringLiteral("Event_rounds"), rounds);
        event.set(QStringLiteral("Num_prelanes"), 8);
        event.set(QStringLiteral("Num_finlanes"), 8);
        event.set(QStringLiteral("Event_stat"), rounds == 2 && e % 8 == 0 ? QStringLiteral("A") : QStringLiteral("U"));
        event.set(QStringLiteral("High_Age"), 109);
        event.update();
        for (const char* round : {"P", "F"}) {
            if (rounds == 1 && round[0] == 'P')
                continue;
            db::NewRow item = db.addNew(QStringLiteral("Sessitem"));
            item.set(QStringLiteral("Sess_ptr"), sessions.at((e + (round[0] == 'F' ? 1 : 0)) % Sessions));
            item.set(QStringLiteral("Sess_order"), ++order);
            item.set(QStringLiteral("Event_ptr"), ptr);
            item.set(QStringLiteral("Multi_ptr"), 0);
            item.set(QStringLiteral("Sess_rnd"), rounds == 1 ? QStringLiteral("F") : QString::fromLatin1(round));
            item.update();
        }
        for (int i = 0; i < Entries / Events; ++i) {
            db::NewRow entry = db.addNew(QStringLiteral("Entry"));
            entry.set(QStringLiteral("Event_ptr"), ptr);
            entry.set(QStringLiteral("Ath_no"), e * 100 + i);
            entry.set(QStringLiteral("Pre_heat"), 1 + i / 8);
            entry.set(QStringLiteral("Fin_heat"), i < 8 ? 1 : 0);
            entry.update();
        }
    }
    transaction.commit();
    return sessions.first();
}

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
    filters.sessionPtr = oneSession ? first : 0;
    seeding::SeedRoundList builder(session.MeetDatabase(), session.services());
    for (auto _ : state) {
        common::GridArray list;
        builder.BuildSeedRoundList(filters, list);
        benchmark::DoNotOptimize(list.rowCount());
    }
}

void BM_RoundListOfEveryEventOfAChampionshipMeet(benchmark::State& state)
{
    buildList(state, false);
}
BENCHMARK(BM_RoundListOfEveryEventOfAChampionshipMeet)->Unit(benchmark::kMillisecond);

void BM_RoundListOfOneSession(benchmark::State& state)
{
    buildList(state, true);
}
BENCHMARK(BM_RoundListOfOneSession)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
