// Exceed Max Entries over a championship meet: 5,000 athletes of 250 teams, 30,000 entries in
// 300 events (half the athletes with seven, half with five), 1,000 relays of 4 legs in 20 relay
// events (4,000 legs), a maximum of six individual entries. Budget: the run with its rows under
// 500 ms, and at most twice its floor in the same run: plain SQLite reading the same rows and
// writing as many rows of the exceptions table's width.
#include "ReportBenchMeet.h"
#include "SqliteFloor.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/ScriptedPrompt.h"
#include "reports/ExceptionsReport.h"
#include "support/BenchMain.h"
#include "support/BenchMeet.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace velmora;
using namespace Qt::StringLiterals;

// Times a complete run of the exceptions report, from the entry counts to the PDF file, on a
// generated meet with a known share of athletes over the limit. makeMeet writes athletes, entries
// and relays into a temporary database; the benchmark opens it with a new report database and
// calls RunExceptionsReport once per pass. The rows left in exceptionsrpt then size the SQLite
// floor, and the last pass is judged against both that floor and the fixed budget.
constexpr int Teams = 250;
constexpr int AthletesPerTeam = 20;
constexpr int Events = 300;
constexpr int RelayEvents = 20;
// With 20 relay events this gives 20 * 50 = 1,000 relays.
constexpr int RelaysPerEvent = 50;

// The folder is deleted together with this object, so it has to outlive the databases and the PDF
// file used inside it.
struct Meet {
    QTemporaryDir dir;
    QString program;
    QString path;
};

// Gives null if the database cannot be created. The program folders and the report layout are set
// up first, since the report run later needs them.
std::unique_ptr<Meet> makeMeet()
{
    auto meet = std::make_unique<Meet>();
    meet->program = bench::useProgramFolders(meet->dir);
    // The heading-only layout keeps the printing of thousands of detail lines out of the time. The
    // table named here is the one whose rows are counted after each pass.
    bench::writeHeadingOnlyReport(meet->program, u"zorvexmaxentrybyathlete.rpt"_s, u"exceptionsrpt"_s);
    meet->path = meet->dir.filePath(u"meet.mdb"_s);
    if (!bench::createMeet(meet->path))
        return nullptr;
    db::Database db = db::Database::open(meet->path, db::OpenMode::Exclusive);
    db::Transaction transaction(db);
    const QList<qint64> athletes = bench::addTeams(db, Teams, AthletesPerTeam, [](int) { return u"M"_s; });
    QList<qint64> events;
    for (int e = 1; e <= Events; ++e)
        events << bench::addRow(db, u"Event"_s,
                                {{"Event_no", e},     {"Ind_rel", "I"},      {"Event_sex", "M"}, {"Event_gender", "M"},
                                 {"Event_dist", 100}, {"Event_stroke", "A"}, {"Trk_Field", "T"}, {"Res_Meas", "M"},
                                 {"Low_age", 0},      {"High_Age", 109},     {"Event_rounds", 1}});
    // Even indexes get seven entries and odd ones five: 2,500 * 7 + 2,500 * 5 = 30,000. Steps of
    // 40 reach at most 240, below 300, so no athlete enters an event twice. Athlete index 50 gets
    // event indexes 50, 90, 130, 170, 210, 250 and 290.
    for (int a = 0; a < athletes.size(); ++a)
        for (int k = 0; k < (a % 2 ? 5 : 7); ++k)
            bench::addRow(db, u"Entry"_s,
                          {{"Event_ptr", events.at((a * 7 + k * 40) % Events)}, {"Ath_no", athletes.at(a)},
                           {"ConvSeed_time", 11.5 + k}, {"ActualSeed_time", 11.5 + k}});
    // Reading the numbers from Athlete rather than Team leaves out a team without athletes. The
    // order by number gives the relay helper a fixed sequence of teams.
    const auto teams = db.select(u"SELECT DISTINCT Team_no FROM Athlete ORDER BY Team_no"_s);
    for (int r = 1; r <= RelayEvents; ++r) {
        // Relay events are numbered on from the individual ones, 301 to 320, so no event number
        // occurs twice.
        const qint64 event = bench::addRow(db, u"Event"_s,
                                           {{"Event_no", Events + r}, {"Ind_rel", "R"},    {"Event_sex", "M"},
                                            {"Event_gender", "M"},    {"Event_dist", 400}, {"Event_stroke", "A"},
                                            {"Trk_Field", "T"},       {"Res_Meas", "M"},   {"Low_age", 0},
                                            {"High_Age", 109},        {"Event_rounds", 1}, {"Relay_size", 4}});
        bench::addRelayTeams(db, event, teams, athletes, AthletesPerTeam, r * RelaysPerEvent, RelaysPerEvent, r);
    }
    transaction.commit();
    return meet;
}

void BM_ExceedMaxEntries(benchmark::State& state)
{
    const std::unique_ptr<Meet> meet = makeMeet();
    ui::ScriptedPrompt prompt;
    db::Database reportDb;
    // The null check comes first, so no report database is opened for a meet that was not built.
    if (!meet || !bench::openNewReportDatabase(reportDb, prompt)) {
        state.SkipWithError("no meet");
        return;
    }
    db::Database meetDb = db::Database::open(meet->path, db::OpenMode::Exclusive);
    common::BasicMeetServices services;
    services.values.TeamWord = u"Team"_s;
    services.values.Enter_ages = true;
    reports::MainLanguageLabels labels;
    reports::ReportPrintContext printing;
    printing.ReportDatabase = &reportDb;
    printing.MeetDatabase = &meetDb;
    printing.MeetDatabasePath = meet->path;
    report::ReportEngine control;
    common::GridArray sessions; // a meet without sessions: every event counts
    reports::LoadSessionGrid(meetDb, sessions, false);
    double ms = 0;
    int rows = 0;
    for (auto _ : state) {
        reports::ExceptionsRunInputs in;
        // Only the middle of the three limits is filled in. At six, the athletes with seven
        // individual entries are one over and those with five are within it.
        in.choices.maxEntry = {QString(), u"6"_s, QString()};
        in.sessions = &sessions;
        in.meet = &meetDb;
        in.reports = &reportDb;
        in.services = &services;
        in.labels = &labels;
        in.header.MeetDatabasePath = meet->path;
        in.header.Meet = services.values;
        in.printing = &printing;
        in.control = &control;
        in.prompt = &prompt;
        in.pdfFile = meet->dir.filePath(u"exceptions.pdf"_s);
        // The timer starts after the inputs are filled and is read before the rows are counted, so
        // ms covers the report run alone. The time the library reports includes those steps as
        // well.
        QElapsedTimer timer;
        timer.start();
        const reports::ExceptionsRunResult result = reports::RunExceptionsReport(in);
        ms = double(timer.nsecsElapsed()) / 1e6;
        // SkipWithError does not leave the function, so the return is needed. The prompt's
        // collected texts become the error message and show why the run stopped.
        if (result.outcome != reports::ExceptionsOutcome::Printed) {
            state.SkipWithError(prompt.texts().join(u'\n').toStdString().c_str());
            return;
        }
        // COUNT(*) yields one row even for an empty table, so the result can be dereferenced.
        rows = int(reportDb.selectFirst(u"SELECT COUNT(*) AS n FROM exceptionsrpt"_s)->toLong(u"n"_s));
    }
    const double floor = bench::sqliteReadWriteFloorMs(
        meet->path, meet->dir.filePath(u"floor.db"_s),
        {"SELECT * FROM Athlete a JOIN Team t ON a.Team_no = t.Team_no ORDER BY a.Last_name", "SELECT * FROM Entry",
         "SELECT * FROM Relay", "SELECT * FROM RelayNames", "SELECT * FROM Event"},
        rows, 50, "Runner12, Pat");
    if (floor < 0) {
        state.SkipWithError("the floor's statements did not run");
        return;
    }
    state.counters["rows"] = rows;
    state.counters["floor_ms"] = floor;
    state.counters["x_floor"] = ms / floor;
    // The ratio and the budget are judged separately: 400 ms over a floor of 150 ms meets the 500
    // ms budget but exceeds the factor of 2.0.
    bench::judgeRatio(state, ms / floor, 2.0, bench::judgeBudget(ms < 500, "budget 500 ms"));
}

// With the iteration count fixed, the library calls the function once and the meet is built once;
// the three passes share the same databases.
BENCHMARK(BM_ExceedMaxEntries)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runWithApplication(argc, argv);
}
