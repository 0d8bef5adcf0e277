// The event list and the sessions report of a championship meet: 400 events (half of them
// multi-age and mixed, four age groups each), 5,000 athletes of 40 teams with 30,000 entries,
// 20 sessions of 20 rounds. Budgets: the expanded event list with its counts under 300 ms; the
// sessions report with its counts under 300 ms. Each beside its floor in the same run: plain
// SQLite reading the same rows and writing as many report rows.
#include "ReportBenchMeet.h"
#include "common/MeetServices.h"
#include "common/SessionList.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "reports/EventListReport.h"
#include "reports/SessionReport.h"
#include "support/BenchMain.h"
#include "support/BenchMeet.h"
#include "SqliteFloor.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

using namespace velmora;
using namespace Qt::StringLiterals;

// Times two report row writers on a generated meet and sets each time beside a plain SQLite floor.
// makeMeet fills a meet database in a temporary folder, Run opens it again next to a new report
// database, and each benchmark hands the writer pointers to Run's members. Each pass of the loop
// clears the report table, writes the rows and commits. The row count of the last pass sizes the
// floor, so the floor can only be measured after the loop.
constexpr int Teams = 40;
constexpr int AthletesPerTeam = 125;
constexpr int Events = 400;
constexpr int EntriesPerAthlete = 6;
// Has to divide Events evenly: each session takes 400 / 20 = 20 events, and a remainder would
// leave the last events in no session.
constexpr int Sessions = 20;

// QTemporaryDir deletes its folder when it is destroyed, so whatever has path open must be gone
// first. The benchmarks declare the Meet before the Run, which destroys the Run first.
struct Meet {
    QTemporaryDir dir;
    QString program;
    QString path;
};

// Returns null when the meet database cannot be created, which callers must check before using the
// result. The database handle in here is a local, so it is gone before Run::open asks for the same
// path exclusively.
std::unique_ptr<Meet> makeMeet()
{
    auto meet = std::make_unique<Meet>();
    meet->program = bench::useProgramFolders(meet->dir);
    meet->path = meet->dir.filePath(u"meet.mdb"_s);
    if (!bench::createMeet(meet->path))
        return nullptr;
    db::Database db = db::Database::open(meet->path, db::OpenMode::Exclusive);
    // One transaction spans the whole setup; otherwise SQLite would commit each of the more than
    // 30,000 inserts on its own, which is far slower.
    db::Transaction transaction(db);
    const QList<qint64> athletes = bench::addTeams(db, Teams, AthletesPerTeam, [](int a) { return a % 2 ? u"F"_s : u"M"_s; });
    QList<qint64> events;
    for (int e = 1; e <= Events; ++e) {
        // Even event numbers are mixed and multi-age. The T/F choice below follows divisibility by
        // 3 instead, so event 6 is multi-age and F, event 3 is F only and event 4 is multi-age and
        // T.
        const bool multi = e % 2 == 0;
        events << bench::addRow(db, u"Event"_s,
                                {{"Event_no", e},        {"Ind_rel", "I"},      {"Event_sex", multi ? "X" : "M"},
                                 {"Event_gender", multi ? "X" : "M"},           {"Event_dist", 100},
                                 {"Event_stroke", "A"},  {"Trk_Field", e % 3 ? "T" : "F"}, {"Res_Meas", "M"},
                                 {"Low_age", 0},         {"High_Age", 109},     {"Event_rounds", 1}, {"Event_stat", "1"},
                                 {"Multi_age", multi},   {"Num_prelanes", 8},   {"Entry_fee", 50000}});
        // events.last() is the key of the event just added. g from 0 to 3 gives the age groups
        // 11-12, 13-14, 15-16 and 17-18.
        if (multi)
            for (int g = 0; g < 4; ++g)
                bench::addRow(db, u"Multiage"_s, {{"event_ptr", events.last()}, {"low_age", 11 + 2 * g}, {"high_age", 12 + 2 * g}});
    }
    // The step of 50 keeps an athlete's six entries in six different events, since the largest
    // offset, 250, is below 400. Athlete index 60 gets event indexes 20, 70, 120, 170, 220 and
    // 270. Every seventeenth athlete, starting with index 0, has Scr_stat set on all six entries.
    for (int a = 0; a < athletes.size(); ++a)
        for (int k = 0; k < EntriesPerAthlete; ++k)
            bench::addRow(db, u"Entry"_s,
                          {{"Event_ptr", events.at((a * 7 + k * 50) % Events)}, {"Ath_no", athletes.at(a)},
                           {"Fin_heat", a % 12 + 1}, {"Fin_lane", k + 1}, {"Scr_stat", a % 17 == 0}});
    // Four sessions fall on each day, so the 20 sessions cover days 1 to 5. Start times are
    // seconds from midnight: s % 4 gives 28800, 36000, 43200 and 50400, which is 8:00, 10:00,
    // 12:00 and 14:00.
    for (int s = 0; s < Sessions; ++s) {
        const qint64 session = bench::addRow(db, u"Session"_s, {{"Sess_day", 1 + s / 4}, {"Sess_no", s + 1},
                                                                 {"Sess_name", u"Session %1"_s.arg(s + 1)},
                                                                 {"Sess_starttime", 8 * 3600 + (s % 4) * 7200}});
        // Sessions take consecutive slices of the event list, so each event lands in exactly one
        // session: s = 2 takes indexes 40 to 59, placed in order 1 to 20.
        for (int i = 0; i < Events / Sessions; ++i)
            bench::addRow(db, u"Sessitem"_s, {{"Sess_ptr", session}, {"Event_ptr", events.at(s * (Events / Sessions) + i)},
                                              {"Sess_rnd", "F"}, {"Sess_order", i + 1}, {"Start_time", "09:30"},
                                              {"am_pm", "AM"}});
    }
    transaction.commit();
    return meet;
}

// The writers' input structs keep raw pointers to these members, so a Run must stay in place and
// outlive the inputs built from it.
struct Run {
    ui::ScriptedPrompt prompt;
    db::Database reportDb;
    db::Database meetDb;
    common::BasicMeetServices services;
    reports::MainLanguageLabels labels;

    bool open(const Meet& meet)
    {
        if (!bench::openNewReportDatabase(reportDb, prompt))
            return false;
        meetDb = db::Database::open(meet.path, db::OpenMode::Exclusive);
        // A fixed start date gives the reports the same input on whatever day the benchmark runs.
        services.values.Meet_start = QDate(2026, 6, 5);
        return true;
    }
};

// Plain SQLite: the rows the report reads, and as many rows of `columns` text columns written.
double sqliteFloorMs(const Meet& meet, const std::vector<const char*>& reads, int rows, int columns)
{
    // The floor writes to a database of its own in the meet's folder, so it leaves the report
    // tables alone and disappears with the folder. A negative result means that its statements
    // failed.
    return bench::sqliteReadWriteFloorMs(meet.path, meet.dir.filePath(u"floor.db"_s), reads, rows, columns, "Girls 11-12 100 Meter Dash");
}

void BM_ExpandedEventListWithCounts(benchmark::State& state)
{
    const std::unique_ptr<Meet> meet = makeMeet();
    Run run;
    if (!meet || !run.open(*meet)) {
        state.SkipWithError("no meet");
        return;
    }
    reports::EventListRowInputs in;
    in.choices.entryCount = true;
    in.choices.heatCount = true;
    in.choices.expandedAges = true;
    in.choices.sort = 2;
    in.meet = &run.meetDb;
    in.reports = &run.reportDb;
    in.services = &run.services;
    in.labels = &run.labels;
    in.prompt = &run.prompt;
    int rows = 0;
    double ms = 0;
    for (auto _ : state) {
        // ms is overwritten on each pass, so x_floor compares the last pass with the floor, while
        // the time the library reports is averaged over the passes.
        QElapsedTimer timer;
        timer.start();
        db::Transaction transaction(run.reportDb);
        // Without this the rows of earlier passes would pile up in the table. The delete lies
        // inside the timed span and the transaction.
        run.reportDb.execute(u"DELETE FROM vlevent"_s);
        const std::vector<db::Row> events = run.meetDb.select(reports::EventReportQuery(in.choices).sql,
                                                              reports::EventReportQuery(in.choices).values);
        {
            // The inner block ends the checked writes before the commit.
            db::LayerCheckedWrites checked(run.reportDb);
            rows = reports::WriteEventListRows(events, in);
        }
        transaction.commit();
        ms = double(timer.nsecsElapsed()) / 1e6;
    }
    const double floor = sqliteFloorMs(*meet, {"SELECT * FROM Event", "SELECT * FROM Entry ORDER BY Event_ptr",
                                                "SELECT Ath_no, Ath_age, Ath_sex FROM Athlete", "SELECT * FROM Multiage"},
                                       rows, 16);
    // Returning here keeps a negative floor out of the ratio below.
    if (floor < 0) {
        state.SkipWithError("the floor's statements did not run");
        return;
    }
    state.counters["rows"] = rows;
    state.counters["floor_ms"] = floor;
    state.counters["x_floor"] = ms / floor;
}

void BM_SessionsReportWithCounts(benchmark::State& state)
{
    const std::unique_ptr<Meet> meet = makeMeet();
    Run run;
    if (!meet || !run.open(*meet)) {
        state.SkipWithError("no meet");
        return;
    }
    common::GridArray sessions;
    // The session list is filled once, ahead of the loop, so its cost is not part of the measured
    // time.
    common::FillSessionList(run.meetDb, sessions, false);
    reports::SessionRowInputs in;
    in.choices.counts = true;
    in.sessionList = &sessions;
    in.sessionRow = 1;
    in.meet = &run.meetDb;
    in.reports = &run.reportDb;
    in.services = &run.services;
    in.labels = &run.labels;
    int rows = 0;
    double ms = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        db::Transaction transaction(run.reportDb);
        run.reportDb.execute(u"DELETE FROM sessions"_s);
        {
            db::LayerCheckedWrites checked(run.reportDb);
            rows = reports::WriteSessionRows(in);
        }
        transaction.commit();
        ms = double(timer.nsecsElapsed()) / 1e6;
    }
    const double floor = sqliteFloorMs(*meet, {"SELECT * FROM Event", "SELECT * FROM Sessitem ORDER BY Sess_ptr, Sess_order",
                                                "SELECT * FROM Entry ORDER BY Event_ptr"},
                                       rows, 12);
    if (floor < 0) {
        state.SkipWithError("the floor's statements did not run");
        return;
    }
    state.counters["rows"] = rows;
    state.counters["floor_ms"] = floor;
    state.counters["x_floor"] = ms / floor;
}

// A fixed iteration count stops the library from calling the function again and again with growing
// counts, and each such call would build the whole meet anew.
BENCHMARK(BM_ExpandedEventListWithCounts)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SessionsReportWithCounts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runWithApplication(argc, argv);
}
