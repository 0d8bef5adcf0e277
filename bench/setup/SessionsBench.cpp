// The sessions screen's two lists. Budgets: the event list of 400 events (1,000 rounds) under
// 50 ms; the schedule of a 200-line session under 20 ms.
#include "common/MeetServices.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "setup/SessionSchedule.h"
#include "support/BenchMeet.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

// Odd events have one round and even events four, so the list to build has 200 + 800 = 1,000
// rounds.
constexpr int Events = 400;
// The length of the session whose schedule is loaded.
constexpr int Lines = 200;

// 400 events, 200 of one round and 200 of four; the first 200 rounds in one session.
qint64 makeMeet(const QString& path)
{
    if (!bench::createMeet(path))
        return 0;
    db::Database db = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(db);
    const qint64 sessionPtr = bench::addRow(db, QStringLiteral("Session"),
        {{QStringLiteral("Sess_no"), 1},
         {QStringLiteral("Sess_ltr"), QStringLiteral(" ")},
         {QStringLiteral("Sess_name"), QStringLiteral("Saturday")},
         {QStringLiteral("Sess_day"), 1},
         {QStringLiteral("Sess_starttime"), 32400}});
    // Counts the lines given to the session so far and doubles as the line's place in it.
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
        // The key is read before the row is stored, and the session line below refers to it.
        const qint64 ptr = event.counter();
        event.update();
        // An event adds at most one line, its final, even when it has four rounds. The first 200
        // events therefore fill the session, and events 201 to 400 belong to no session.
        if (order < Lines) {
            bench::addRow(db, QStringLiteral("Sessitem"),
                {{QStringLiteral("Sess_order"), ++order},
                 {QStringLiteral("Sess_ptr"), sessionPtr},
                 {QStringLiteral("Event_ptr"), ptr},
                 {QStringLiteral("Multi_ptr"), 0},
                 {QStringLiteral("Sess_rnd"), QStringLiteral("F")},
                 {QStringLiteral("Rept_type"), QStringLiteral("H")},
                 {QStringLiteral("Start_time"), QStringLiteral("09:00")},
                 {QStringLiteral("am_pm"), QStringLiteral("AM")}});
        }
    }
    transaction.commit();
    return sessionPtr;
}

// The order of the members matters: they are initialized from top to bottom, the path needs the
// folder, and building the meet needs the path. Put in another order, a member would use one that
// does not exist yet.
struct Meet {
    QTemporaryDir dir;
    QString path = QDir(dir.path()).filePath(QStringLiteral("meet.mdb"));
    // Building the meet is a side effect of creating the struct. The value is 0 when the meet
    // could not be created.
    qint64 sessionPtr = makeMeet(path);
};

void BM_BuildSessionRoundList(benchmark::State& state)
{
    // Declared before the database, so the connection is destroyed first and the folder is removed
    // after it.
    Meet meet;
    db::Database db = db::Database::open(meet.path, db::OpenMode::Exclusive);
    common::BasicMeetServices services;
    // One array serves all passes, so from the second pass on the list is built into an array that
    // already holds rows.
    common::GridArray rounds;
    for (auto _ : state)
        setup::BuildSessionRoundList(db, rounds, services);
    // Shows the size of the last list built, so a time can be judged against the number of rounds
    // it covers.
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
    // The schedule is loaded with the round list at hand, so that list must exist first. It is
    // built once, outside the loop, and its cost stays out of the 20 ms.
    setup::BuildSessionRoundList(db, rounds, services);
    for (auto _ : state)
        setup::LoadSessionSchedule(db, meet.sessionPtr, rounds, schedule, false);
    // Shows how many lines the last load produced, which tells whether the time belongs to a full
    // session.
    state.counters["lines"] = schedule.rowCount();
}
BENCHMARK(BM_LoadSessionSchedule)->Unit(benchmark::kMillisecond);

} // namespace
