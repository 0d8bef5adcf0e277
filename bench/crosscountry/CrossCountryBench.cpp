// The cross-country rank window and Update, over a generated race.
// Budgets: a chute of 2,000 ranks loaded and saved (which loads it again) under 300 ms; Update of
// a 5,000-runner race under 500 ms. Each is timed beside its floor: the same rows read, looked
// up and written by plain SQLite through statements prepared once, in one transaction.
#include "crosscountry/ChuteRanks.h"
#include "crosscountry/TrackTablesCopy.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "support/BenchMeet.h"
#include "support/Floor.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <vector>

using namespace velmora;

namespace {

// A boys' race of `runners` athletes of 40 teams, ranked in chute 1 with their times.
class RaceMeet {
public:
    explicit RaceMeet(int runners)
    {
        if (!bench::openNewMeet(m_session, QDir(m_dir.path()).filePath(QStringLiteral("meet.mdb"))))
            return;
        db::Database& meet = m_session.MeetDatabase();
        database::LoadMeetSettings(false, m_session);
        db::Transaction transaction(meet);
        for (int t = 1; t <= 40; ++t)
            bench::addRow(meet, QStringLiteral("Team"), {{QStringLiteral("Team_name"), QStringLiteral("Team %1").arg(t)}});
        eventPtr = qint32(bench::addRow(meet, QStringLiteral("Event"),
                                        {{QStringLiteral("Event_no"), 1}, {QStringLiteral("Event_gender"), QStringLiteral("M")},
                                         {QStringLiteral("Event_stroke"), QStringLiteral("C")},
                                         {QStringLiteral("Event_dist"), 5000}, {QStringLiteral("Res_Meas"), QStringLiteral("M")},
                                         {QStringLiteral("Event_stat"), QStringLiteral("1")}}));
        for (int r = 1; r <= runners; ++r) {
            const qint64 athNo = bench::addRow(meet, QStringLiteral("Athlete"),
                                               {{QStringLiteral("Last_name"), QStringLiteral("Runner %1").arg(r)},
                                                {QStringLiteral("First_name"), QStringLiteral("Pat")},
                                                {QStringLiteral("Ath_Sex"), QStringLiteral("M")},
                                                {QStringLiteral("Comp_no"), r}, {QStringLiteral("Team_no"), 1 + r % 40}});
            bench::addRow(meet, QStringLiteral("CCrank"),
                          {{QStringLiteral("Event_ptr"), eventPtr}, {QStringLiteral("Ath_no"), athNo},
                           {QStringLiteral("Ath_sex"), QStringLiteral("M")}, {QStringLiteral("Team_no"), 1 + r % 40},
                           {QStringLiteral("Chute_no"), 1}, {QStringLiteral("Chute_rank"), r},
                           {QStringLiteral("Fin_place"), r}, {QStringLiteral("Fin_Time"), 900.0 + r * 0.5}});
        }
        transaction.commit();
    }
    sqlite3* raw() { return static_cast<sqlite3*>(m_session.MeetDatabase().nativeHandle()); }

    QTemporaryDir m_dir;
    ui::ScriptedPrompt m_prompt;
    database::MeetSession m_session{m_prompt};
    qint32 eventPtr = 0;
};

struct Statement {
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
    ~Statement() { sqlite3_finalize(st); }
    sqlite3_stmt* st = nullptr;
};

// The floor of loading and saving a chute: its ranks read in order, each runner's athlete and
// team looked up, the chute's rows deleted and written again, and read once more.
bool rawLoadAndSave(sqlite3* db, qint32 eventPtr)
{
    Statement ranks(db, "SELECT Ath_no FROM CCrank WHERE Event_ptr = ? AND Chute_no = 1 ORDER BY Chute_rank");
    Statement athlete(db, "SELECT Comp_no, Last_name, First_name, Team_no, Ath_sex FROM Athlete WHERE Ath_no = ?");
    Statement team(db, "SELECT Team_name FROM Team WHERE Team_no = ?");
    Statement erase(db, "DELETE FROM CCrank WHERE Event_ptr = ? AND Chute_no = 1");
    Statement add(db, "INSERT INTO CCrank (Event_ptr, Ath_no, Ath_sex, Team_no, Chute_no, Chute_rank, Fin_place) "
                      "VALUES (?, ?, ?, ?, 1, ?, ?)");
    auto load = [&](std::vector<std::pair<sqlite3_int64, sqlite3_int64>>& rows) {
        rows.clear();
        sqlite3_bind_int(ranks.st, 1, eventPtr);
        while (sqlite3_step(ranks.st) == SQLITE_ROW) {
            const sqlite3_int64 athNo = sqlite3_column_int64(ranks.st, 0);
            sqlite3_bind_int64(athlete.st, 1, athNo);
            sqlite3_int64 teamNo = 0;
            if (sqlite3_step(athlete.st) == SQLITE_ROW) {
                teamNo = sqlite3_column_int64(athlete.st, 3);
                sqlite3_bind_int64(team.st, 1, teamNo);
                sqlite3_step(team.st);
                sqlite3_reset(team.st);
            }
            sqlite3_reset(athlete.st);
            rows.emplace_back(athNo, teamNo);
        }
        sqlite3_reset(ranks.st);
    };
    std::vector<std::pair<sqlite3_int64, sqlite3_int64>> rows;
    load(rows);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_bind_int(erase.st, 1, eventPtr);
    sqlite3_step(erase.st);
    sqlite3_reset(erase.st);
    int n = 0;
    for (const auto& [athNo, teamNo] : rows) {
        ++n;
        sqlite3_bind_int(add.st, 1, eventPtr);
        sqlite3_bind_int64(add.st, 2, athNo);
        sqlite3_bind_text(add.st, 3, "M", 1, SQLITE_STATIC);
        sqlite3_bind_int64(add.st, 4, teamNo);
        sqlite3_bind_int(add.st, 5, n);
        sqlite3_bind_int(add.st, 6, n);
        sqlite3_step(add.st);
        sqlite3_reset(add.st);
    }
    const bool committed = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    load(rows);
    return committed && n > 0;
}

void BM_ChuteOf2000LoadedAndSaved(benchmark::State& state)
{
    static RaceMeet race(2000);
    crosscountry::ChuteRanks ranks(race.m_session);
    ranks.EventPtr = race.eventPtr;
    bench::AgainstFloor floor(state);
    for (auto _ : state) {
        floor.floor([&] {
            if (!rawLoadAndSave(race.raw(), race.eventPtr))
                state.SkipWithError("the plain load and save failed");
        });
        floor.work([&] {
            ranks.EmptyList();
            ranks.LoadChuteRanks();
            ranks.Save();
        });
        if (ranks.LastFilledRow() != 2000)
            state.SkipWithError("the chute lost runners");
    }
    floor.report();
}
BENCHMARK(BM_ChuteOf2000LoadedAndSaved)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor of Update: the ranks read in order, each athlete and team looked up, the event
// marked, its entries deleted and one written per runner.
bool rawUpdate(sqlite3* db, qint32 eventPtr)
{
    Statement ranks(db, "SELECT Ath_no, Fin_Time, Fin_place FROM CCrank WHERE Event_ptr = ? AND Chute_no > 0 AND "
                        "Chute_no < 11 ORDER BY multi_age, Fin_place");
    Statement athlete(db, "SELECT Ath_stat, Team_no FROM Athlete WHERE Ath_no = ?");
    Statement team(db, "SELECT Team_stat FROM Team WHERE Team_no = ?");
    Statement event(db, "UPDATE Event SET Event_stat = 'A', Num_prelanes = 10 WHERE Event_ptr = ?");
    Statement erase(db, "DELETE FROM Entry WHERE Event_ptr = ?");
    Statement add(db, "INSERT INTO Entry (Event_ptr, Ath_no, Fin_Time, Fin_place, Fin_heatplace, Fin_lane, Fin_heat) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?)");
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_bind_int(event.st, 1, eventPtr);
    sqlite3_step(event.st);
    sqlite3_bind_int(erase.st, 1, eventPtr);
    sqlite3_step(erase.st);
    sqlite3_bind_int(ranks.st, 1, eventPtr);
    int n = 0;
    while (sqlite3_step(ranks.st) == SQLITE_ROW) {
        const sqlite3_int64 athNo = sqlite3_column_int64(ranks.st, 0);
        sqlite3_bind_int64(athlete.st, 1, athNo);
        if (sqlite3_step(athlete.st) == SQLITE_ROW) {
            sqlite3_bind_int64(team.st, 1, sqlite3_column_int64(athlete.st, 1));
            sqlite3_step(team.st);
            sqlite3_reset(team.st);
        }
        sqlite3_reset(athlete.st);
        sqlite3_bind_int(add.st, 1, eventPtr);
        sqlite3_bind_int64(add.st, 2, athNo);
        sqlite3_bind_double(add.st, 3, sqlite3_column_double(ranks.st, 1));
        sqlite3_bind_int(add.st, 4, sqlite3_column_int(ranks.st, 2));
        sqlite3_bind_int(add.st, 5, n % 10 + 1);
        sqlite3_bind_int(add.st, 6, n % 10 + 1);
        sqlite3_bind_int(add.st, 7, n / 10 + 1);
        sqlite3_step(add.st);
        sqlite3_reset(add.st);
        ++n;
    }
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && n > 0;
}

void BM_UpdateOf5000Runners(benchmark::State& state)
{
    static RaceMeet race(5000);
    bench::AgainstFloor floor(state);
    for (auto _ : state) {
        floor.floor([&] {
            if (!rawUpdate(race.raw(), race.eventPtr))
                state.SkipWithError("the plain copy failed");
        });
        race.m_prompt.queueAnswer(ui::Answer::Yes);
        floor.work([&] {
            if (!crosscountry::UpdateTrackTables(race.m_session, race.eventPtr, QStringLiteral("Boys 5000")))
                state.SkipWithError("Update failed");
        });
    }
    floor.report();
}
BENCHMARK(BM_UpdateOf5000Runners)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
