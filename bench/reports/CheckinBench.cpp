// Check-in sheets of a championship meet. Budgets: by team over 100 teams, 10 sessions and
// 20,000 entries under 1 s; the all-sessions event list of a 400-event, 30,000-entry meet under
// 100 ms; a session change under 50 ms. Each beside its floor in the same run (by team at most
// twice it, the event list 3 times): plain SQLite reading the same rows (and, for the sheets,
// writing as many rows of 60 columns).
#include "ReportBenchMeet.h"
#include "common/EventList.h"
#include "common/MeetServices.h"
#include "common/SessionList.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "reports/CheckinEventList.h"
#include "reports/CheckinSheets.h"
#include "support/BenchMain.h"
#include "support/BenchMeet.h"
#include "support/Floor.h"
#include "support/SqliteChecked.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

using namespace velmora;
using namespace Qt::StringLiterals;

// QTemporaryDir deletes its folder when destroyed, so a Meet must outlive the databases opened on
// `path`. The benchmarks declare it before their Database objects, which are therefore destroyed
// first.
struct Meet {
    QTemporaryDir dir;
    QString program;
    QString path;
};

// `events` events over `sessions` sessions, `teams` teams of `perTeam` athletes, each athlete
// entered in `perAthlete` events.
std::unique_ptr<Meet> makeMeet(int events, int sessions, int teams, int perTeam, int perAthlete)
{
    auto meet = std::make_unique<Meet>();
    meet->program = bench::useProgramFolders(meet->dir);
    meet->path = meet->dir.filePath(u"meet.mdb"_s);
    if (!bench::createMeet(meet->path))
        return nullptr;
    db::Database db = db::Database::open(meet->path, db::OpenMode::Exclusive);
    // One transaction spans the inserts; outside a transaction SQLite commits each statement by
    // itself, which would make the setup far slower.
    db::Transaction transaction(db);
    const QList<qint64> athletes = bench::addTeams(db, teams, perTeam, [](int) { return u"M"_s; });
    QList<qint64> ptrs;
    for (int e = 1; e <= events; ++e)
        ptrs << bench::addRow(db, u"Event"_s,
                              {{"Event_no", e},        {"Ind_rel", "I"},      {"Event_sex", "M"},  {"Event_gender", "M"},
                               {"Event_dist", 100},    {"Event_stroke", "A"}, {"Trk_Field", "T"},  {"Res_Meas", "M"},
                               {"Low_age", 0},         {"High_Age", 109},     {"Event_rounds", 1}, {"Event_stat", "S"}});
    // The step between an athlete's events is events / perAthlete, so they are distinct as long as
    // perAthlete does not exceed events. With 200 events and 4 per athlete the step is 50: athlete
    // index 1 gets indexes 7, 57, 107 and 157. `ptrs` is zero-based, so index 7 is event number 8.
    for (int a = 0; a < athletes.size(); ++a)
        for (int k = 0; k < perAthlete; ++k)
            bench::addRow(db, u"Entry"_s,
                          {{"Event_ptr", ptrs.at((a * 7 + k * (events / perAthlete)) % events)},
                           {"Ath_no", athletes.at(a)}, {"Fin_heat", a % 12 + 1}, {"Fin_lane", k + 1}});
    // Four sessions make a day, two hours apart: s = 5 gives day 2 and a start of 28,800 + 7,200 =
    // 36,000 seconds.
    for (int s = 0; s < sessions; ++s) {
        const qint64 sess = bench::addRow(db, u"Session"_s, {{"Sess_day", 1 + s / 4}, {"Sess_no", s + 1},
                                                             {"Sess_name", u"Session %1"_s.arg(s + 1)},
                                                             {"Sess_starttime", 8 * 3600 + (s % 4) * 7200}});
        // Events are dealt out in turn, so each belongs to exactly one session. With 400 events
        // and 10 sessions, session index 3 takes indexes 3, 13, 23 and so on, 40 in total.
        for (int e = s; e < events; e += sessions)
            bench::addRow(db, u"Sessitem"_s, {{"Sess_ptr", sess}, {"Event_ptr", ptrs.at(e)}, {"Sess_rnd", "F"},
                                              {"Sess_order", e}, {"Start_time", "10:30"}, {"am_pm", "AM"}});
    }
    transaction.commit();
    return meet;
}

// Plain SQLite reading the tables a build reads, and writing `rows` rows of 60 columns. False
// when a statement did not run.
bool sqliteFloor(const Meet& meet, int rows)
{
    sqlite3* db = nullptr;
    bool ran = sqlite3_open_v2(meet.path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    // Once `ran` is false the && skips the remaining queries, and the failure survives to the
    // check after the close.
    for (const char* sql : {"SELECT * FROM Event ORDER BY Event_no", "SELECT * FROM Entry ORDER BY Event_ptr",
                            "SELECT * FROM Athlete", "SELECT * FROM Team", "SELECT * FROM Sessitem ORDER BY Sess_order"})
        ran = ran && bench::readEveryColumn(db, sql) >= 0;
    // SQLite wants the handle closed even when opening failed; closing a null handle does nothing.
    sqlite3_close(db);
    if (!ran)
        return false;
    // The event list only reads, so its floor passes 0 rows and ends here.
    if (rows == 0)
        return true;
    const QString out = meet.dir.filePath(u"floor.db"_s);
    // The function runs once per iteration on the same path, and CREATE TABLE would fail on the
    // table left by the previous one.
    QFile::remove(out);
    sqlite3_open(out.toUtf8().constData(), &db);
    std::string create = "CREATE TABLE rows (";
    std::string insert = "INSERT INTO rows VALUES (";
    for (int c = 0; c < 60; ++c) {
        create += (c ? ", c" : "c") + std::to_string(c) + " TEXT";
        insert += c ? ", ?" : "?";
    }
    sqlite3_stmt* stmt = nullptr;
    // The order matters: the INSERT can only be prepared once its table exists, and BEGIN puts the
    // rows into one transaction.
    ran = bench::execChecked(db, (create + ")").c_str()) && bench::execChecked(db, "BEGIN")
        && bench::prepareChecked(db, (insert + ")").c_str(), &stmt);
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so `value` must stay unchanged
    // until the last step. Parameters count from 1, unlike the column names.
    const QByteArray value("AMES, AL");
    for (int r = 0; ran && r < rows; ++r) {
        for (int c = 1; c <= 60; ++c)
            sqlite3_bind_text(stmt, c, value.constData(), int(value.size()), SQLITE_STATIC);
        ran = bench::stepDone(db, stmt);
        // A stepped statement must be reset before it can be bound again for the next row.
        sqlite3_reset(stmt);
    }
    // This comes before the close because sqlite3_close refuses a connection that still has an
    // open statement.
    sqlite3_finalize(stmt);
    ran = ran && bench::execChecked(db, "COMMIT");
    sqlite3_close(db);
    return ran;
}

void BM_CheckinByTeamRows(benchmark::State& state)
{
    const std::unique_ptr<Meet> meet = makeMeet(200, 10, 100, 50, 4);
    ui::ScriptedPrompt prompt;
    db::Database reportDb;
    if (!meet || !bench::openNewReportDatabase(reportDb, prompt)) {
        state.SkipWithError("no meet");
        return;
    }
    db::Database meetDb = db::Database::open(meet->path, db::OpenMode::Exclusive);
    common::BasicMeetServices services;
    reports::MainLanguageLabels labels;
    common::GridArray sessions;
    common::FillSessionList(meetDb, sessions, false);
    common::GridArray list;
    reports::FillCheckinEventList(meetDb, services, {}, list);
    common::TickAllRounds(list);
    // The inputs hold pointers to the locals above, which must outlive the loop. Filling the two
    // lists and ticking the rounds stays outside the measured work.
    reports::CheckinRowInputs in;
    in.choices.byTeam = true;
    in.sessionList = &sessions;
    in.sessionRow = 1;
    in.eventList = &list;
    in.meet = &meetDb;
    in.reports = &reportDb;
    in.services = &services;
    in.labels = &labels;
    int rows = 0;
    bench::AgainstFloor floor(state, 2.0);
    for (auto _ : state) {
        floor.work([&] {
            db::Transaction transaction(reportDb);
            // Emptying both tables is part of the measured work. Without it the second iteration
            // would add to the first one's rows, and the count below would grow.
            reportDb.execute(u"DELETE FROM checkin"_s);
            reportDb.execute(u"DELETE FROM ckinhead"_s);
            reports::WriteCheckinRows(in);
            transaction.commit();
        });
        // Counted outside the measured work; the floor then writes exactly this many rows.
        rows = int(reportDb.selectFirst(u"SELECT COUNT(*) AS n FROM checkin"_s)->toLong(u"n"_s));
        bool floorRan = false;
        floor.floor([&] { floorRan = sqliteFloor(*meet, rows); });
        if (!floorRan) {
            state.SkipWithError("the floor's statements did not run");
            return;
        }
    }
    floor.report();
    state.counters["rows"] = rows;
}

void BM_CheckinEventList(benchmark::State& state)
{
    // Argument 1 limits the list to the session with the lowest Sess_ptr, 40 of the 400 events;
    // argument 0 leaves the filters at their defaults.
    const bool oneSession = state.range(0) == 1;
    const std::unique_ptr<Meet> meet = makeMeet(400, 10, 50, 120, 5);
    if (!meet) {
        state.SkipWithError("no meet");
        return;
    }
    db::Database meetDb = db::Database::open(meet->path, db::OpenMode::Exclusive);
    common::BasicMeetServices services;
    reports::CheckinListFilters filters;
    if (oneSession)
        filters.sessionPtr = meetDb.selectFirst(u"SELECT MIN(Sess_ptr) AS p FROM Session"_s)->toLong(u"p"_s);
    // The same grid is refilled in each iteration, so the row counter reports the last fill.
    common::GridArray list;
    bench::AgainstFloor floor(state, 3.0);
    for (auto _ : state) {
        floor.work([&] { reports::FillCheckinEventList(meetDb, services, filters, list); });
        bool floorRan = false;
        floor.floor([&] { floorRan = sqliteFloor(*meet, 0); });
        if (!floorRan) {
            state.SkipWithError("the floor's statements did not run");
            return;
        }
    }
    floor.report();
    state.counters["rows"] = list.rowCount();
}

// Manual time is used because the loop body also runs the floor, which wall-clock timing of the
// loop would include.
BENCHMARK(BM_CheckinByTeamRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CheckinEventList)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runWithApplication(argc, argv);
}
