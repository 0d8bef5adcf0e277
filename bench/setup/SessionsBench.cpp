// The sessions screen's two lists. Budgets: the event list of 400 events (1,000 rounds) under
// 50 ms; the schedule of a 200-line session under 20 ms.
#include "common/MeetServices.h"
#include "database/MeetSession.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "setup/SessionSchedule.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

constexpr int Events = 400;
constexpr int Lines = 200;

// 400 events, 200 of one round and 200 of four; the first 200 rounds in one session.
qint64 makeMeet(const QString& path)
{
    ui::ScriptedPrompt prompt;
    database::MeetSession session(prompt);
    session.setMeetDatabasePath(path);
    if (database::CreateMeetDatabase(session) != 1)
        return 0;
    db::Database db = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(db);
    db::NewRow sessionRow = db.addNew(QStringLiteral("Session"));
    sessionRow.set(QStringLiteral("Sess_no"), 1);
    sessionRow.set(QStringLiteral("Sess_ltr"), QStringLiteral(" "));
    sessionRow.set(QStringLiteral("Sess_name"), QStringLiteral("Saturday"));
    sessionRow.set(QStringLiteral("Sess_day"), 1);
    sessionRow.set(QStringLiteral("Sess_starttime"), 32400);
    const qint64 sessionPtr = sessionRow.counter();
    sessionRow.update();
    int order = 0;
    for (int e = 1; e <= Events; ++e) {
        db::NewRow event = db.addNew(QStringLiteral("Event"));
        const QVariantMap values{{QStringLiteral("Event_no"), e},
                                 {QStringLiteral("Event_ltr"), QStringLiteral(" ")},
                                 {QStringLiteral("Event_sex"), e % 2 ? QStringLiteral("B") : QStringLiteral("G")},
                                 {QStringLiteral("Event_stroke"), QStringLiteral("A")},
                                 {QStringLiteral("Trk_Field"), QStringLiteral("T")},
                                 {QStringLiteral("Ind_rel"), QStringLiteral("I")},
                                 {QStringLiteral("Event_dist"), 100.0f},
                                 {QStringLiteral("Event_rounds"), e % 2 ? 1 : 4},
                                 {QStringLiteral("Res_Meas"), QStringLiteral("M")},
                                 {QStringLiteral("Event_stat"), QStringLiteral("U")},
                                 {QStringLiteral("High_Age"), 109}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            event.set(it.key(), it.value());
        const qint64 ptr = event.counter();
        event.update();
        if (order < Lines) {
            db::NewRow item = db.addNew(QStringLiteral("Sessitem"));
            item.set(QStringLiteral("Sess_order"), ++order);
            item.set(QStringLiteral("Sess_ptr"), sessionPtr);
            item.set(QStringLiteral("Event_ptr"), ptr);
            item.set(QStringLiteral("Multi_ptr"), 0);
            item.set(QStringLiteral("Sess_rnd"), QStringLiteral("F"));
            item.set(QStringLiteral("Rept_type"), QStringLiteral("H"));
            item.set(QStringLiteral("Start_time"), QStringLiteral("09:00"));
            item.set(QStringLiteral("am_pm"), QStringLiteral("AM"));
            item.update();
        }
    }
    transaction.commit();
    return sessionPtr;
}

struct Meet {
    QTemporaryDir dir;
    QString path = QDir(dir.path()).filePath(QStringLiteral("meet.mdb"));
    qint64 sessionPtr = makeMeet(path);
};

void BM_BuildSessionRoundList(benchmark::State& state)
{
    Meet meet;
    db::Database db = db::Database::open(meet.path, db::OpenMode::Exclusive);
    common::BasicMeetServices services;
    common::GridArray rounds;
    for (auto _ : state)
        setup::BuildSessionRoundList(db, rounds, services);
    state.counters["rounds"] = rounds.rowCount();
}
BENCHMARK(BM_BuildSessionRoundList)->Unit(benchmark::kMillisecond);

void BM_LoadSessionSchedule(benchmark::State& state)
{
    Meet meet;
    db::Database db = db::Database::open(meet.path, db::OpenMode::Exclusive);
    common::BasicMeetServices services;
    common::GridArray rounds;
    common::GridArray schedule;
    setup::BuildSessionRoundList(db, rounds, services);
    for (auto _ : state)
        setup::LoadSessionSchedule(db, meet.sessionPtr, rounds, schedule, false);
    state.counters["lines"] = schedule.rowCount();
}
BENCHMARK(BM_LoadSessionSchedule)->Unit(benchmark::kMillisecond);

} // namespace
