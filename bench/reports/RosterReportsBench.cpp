// The athlete roster with its counts and the team reports of a championship meet: 5,100
// athletes of 300 teams, 30,600 entries in 300 events, 1,500 relays of 4 legs in 20 relay events
// (6,000 legs). Budgets: the roster's `athroster` rows with entry and leg counts, and their pages,
// at most twice its floor; the team counts, and the entry fee summary, of the 300 teams under
// 300 ms each. Each beside its floor in the same run: plain SQLite reading the same rows and
// writing as many rows of the report table's width; for the roster also its pages painted
// straight onto a PDF file.
#include "BarePages.h"
#include "ReportBenchMeet.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/ScriptedPrompt.h"
#include "reports/AthleteRosterReport.h"
#include "reports/TeamListReport.h"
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

// Builds a large made-up meet, runs the athlete roster and two team reports over it, and sets each
// time beside a floor. makeMeet writes the database, Run keeps the open databases and the
// builders, and fill points a report's inputs at them. The floor is measured after the timed loop,
// because it needs the number of rows the report has written. The roster is judged against a
// limit, while the team reports just publish their ratio.
constexpr int Teams = 300;
constexpr int AthletesPerTeam = 17;
constexpr int Athletes = Teams * AthletesPerTeam;
constexpr int Events = 300;
constexpr int EntriesPerAthlete = 6;
constexpr int RelayEvents = 20;
constexpr int RelaysPerEvent = 75;

// Both callbacks are empty, so the form adds no drawing or event handling to the measured time.
class QuietForm : public reports::ReportBusyForm {
public:
    void showBusy(const QString&) override {}
    void processEvents() override {}
};

// Owns the temporary folder, which is deleted with its contents when the Meet goes. The benchmarks
// declare it before their Run, so the Run's databases are closed first.
struct Meet {
    QTemporaryDir dir;
    QString program;
    QString path;
};

// Returns null if the meet file can't be created. The transaction and the database are locals, so
// the exclusive handle is released on return, before Run::open asks for its own.
std::unique_ptr<Meet> makeMeet()
{
    auto meet = std::make_unique<Meet>();
    meet->program = bench::useProgramFolders(meet->dir);
    // The title alone over the rows, so that the rows are timed and not their printing.
    bench::writeHeadingOnlyReport(meet->program, u"zorvalpharostbasic1col.rpt"_s, u"athroster"_s);
    bench::writeHeadingOnlyReport(meet->program, u"zorvteamathcount.rpt"_s, u"teams"_s);
    bench::writeHeadingOnlyReport(meet->program, u"zorvteamentryfee.rpt"_s, u"teams"_s);
    meet->path = meet->dir.filePath(u"meet.mdb"_s);
    if (!bench::createMeet(meet->path))
        return nullptr;
    db::Database db = db::Database::open(meet->path, db::OpenMode::Exclusive);
    db::Transaction transaction(db);
    const QList<qint64> athletes =
        bench::addTeams(db, Teams, AthletesPerTeam, [](int a) { return a % 2 ? u"M"_s : u"F"_s; });
    QList<qint64> events;
    for (int e = 1; e <= Events; ++e)
        events << bench::addRow(db, u"Event"_s,
                                {{"Event_no", e},     {"Ind_rel", "I"},      {"Event_sex", "M"}, {"Event_gender", e % 2 ? "M" : "F"},
                                 {"Event_dist", 100}, {"Event_stroke", "A"}, {"Trk_Field", "T"}, {"Res_Meas", "M"},
                                 {"Low_age", 0},      {"High_Age", 109},     {"Event_rounds", 1}, {"Entry_fee", 50000}});
    // The six events of an athlete lie 50 apart and are therefore distinct: athlete 1 gets indexes
    // 7, 57, 107, 157, 207 and 257, and a seventh would land on 7 again. As 7 shares no factor
    // with 300, the athletes spread evenly, 102 entries to an event. An entry is scratched where a
    // + k divides by 17, and just the first of each athlete has a time.
    for (int a = 0; a < athletes.size(); ++a)
        for (int k = 0; k < EntriesPerAthlete; ++k)
            bench::addRow(db, u"Entry"_s,
                          {{"Event_ptr", events.at((a * 7 + k * 50) % Events)}, {"Ath_no", athletes.at(a)},
                           {"Scr_stat", (a + k) % 17 == 0}, {"Fin_Time", k == 0 ? 11.5 : 0.0}});
    // Athlete has 17 rows for each team; DISTINCT brings them down to one row per team.
    const auto teams = db.select(u"SELECT DISTINCT Team_no FROM Athlete ORDER BY Team_no"_s);
    for (int r = 1; r <= RelayEvents; ++r) {
        // Relay events are numbered on from the individual ones, from 301 to 320, so no event
        // number occurs twice.
        const qint64 event = bench::addRow(db, u"Event"_s,
                                           {{"Event_no", Events + r}, {"Ind_rel", "R"},    {"Event_sex", "M"},
                                            {"Event_gender", r % 2 ? "M" : "F"}, {"Event_dist", 400}, {"Event_stroke", "A"},
                                            {"Trk_Field", "T"},       {"Res_Meas", "M"},   {"Low_age", 0},
                                            {"High_Age", 109},        {"Event_rounds", 1}, {"Relay_size", 4},
                                            {"Entry_fee", 100000}});
        bench::addRelayTeams(db, event, teams, athletes, AthletesPerTeam, r * RelaysPerEvent, RelaysPerEvent, r);
    }
    transaction.commit();
    return meet;
}

struct Run {
    ui::ScriptedPrompt prompt;
    db::Database reportDb;
    db::Database meetDb;
    common::BasicMeetServices services;
    reports::MainLanguageLabels labels;
    reports::ReportPrintContext printing;
    report::ReportEngine control;
    QuietForm form;
    reports::AthleteReportBuilder athletes;
    reports::AthleteReportOptions athleteOptions;
    reports::TeamReportBuilder teams;
    reports::TeamReportOptions teamOptions;

    // Must succeed before fill is used. On false the meet database has not been opened, and the
    // caller gives up.
    bool open(const Meet& meet)
    {
        if (!bench::openNewReportDatabase(reportDb, prompt))
            return false;
        meetDb = db::Database::open(meet.path, db::OpenMode::Exclusive);
        services.values.Lastname_first = true;
        services.values.TeamWord = u"Team"_s;
        // The printing context points at members of this same object, so a Run must stay where it
        // is: a copy would still refer to the databases of the first.
        printing.ReportDatabase = &reportDb;
        printing.MeetDatabase = &meetDb;
        printing.MeetDatabasePath = meet.path;
        return true;
    }
    // A template because the athlete and team inputs are separate types that share these member
    // names. The options differ in type, so the caller sets them itself.
    template <typename In>
    void fill(In& in, const Meet& meet)
    {
        in.meet = &meetDb;
        in.reports = &reportDb;
        in.services = &services;
        in.labels = &labels;
        in.header.MeetDatabasePath = meet.path;
        in.printing = &printing;
        in.control = &control;
        in.prompt = &prompt;
        in.form = &form;
        in.pdfFile = meet.dir.filePath(u"roster.pdf"_s);
    }
};

// Plain SQLite: the rows the report reads, and as many rows of `columns` text columns written.
double sqliteFloorMs(const Meet& meet, const std::vector<const char*>& reads, int rows, int columns)
{
    return bench::sqliteReadWriteFloorMs(meet.path, meet.dir.filePath(u"floor.db"_s), reads, rows, columns, "Hawks Track Club");
}

void BM_AthleteRosterWithCounts(benchmark::State& state)
{
    const std::unique_ptr<Meet> meet = makeMeet();
    Run run;
    if (!meet || !run.open(*meet)) {
        state.SkipWithError("no meet");
        return;
    }
    run.athleteOptions.setChecked(reports::AthleteCheck::ByTeam, true);
    double ms = 0;
    for (auto _ : state) {
        reports::AthleteReportInputs in;
        in.options = &run.athleteOptions;
        run.fill(in, *meet);
        // Started once the inputs are filled, so the time covers the report alone.
        QElapsedTimer timer;
        timer.start();
        if (run.athletes.cmdOk_Click(in) != reports::AthleteReportOutcome::Printed) {
            state.SkipWithError(run.prompt.texts().join(u'\n').toStdString().c_str());
            return;
        }
        // Overwritten on each pass, so the ratio below rests on the last iteration, while the
        // benchmark's own time is the mean of all three.
        ms = double(timer.nsecsElapsed()) / 1e6;
    }
    const int rows = int(run.reportDb.selectFirst(u"SELECT COUNT(*) AS n FROM athroster"_s)->toLong(u"n"_s));
    // The floor reads the rows but counts no entries or legs per athlete; that work shows up as
    // the report's distance from the floor.
    const double floor = sqliteFloorMs(*meet,
                                       {"SELECT * FROM Athlete a JOIN Team t ON a.Team_no = t.Team_no ORDER BY a.Last_name",
                                        "SELECT Ath_no, Scr_stat, Alt_stat, Dec_stat FROM Entry", "SELECT * FROM Relay",
                                        "SELECT * FROM RelayNames", "SELECT Event_ptr, Event_rounds FROM Event"},
                                       rows, 46);
    // A negative floor means that its statements failed, and a ratio made from it would say
    // nothing.
    if (floor < 0) {
        state.SkipWithError("the floor's statements did not run");
        return;
    }
    // The roster prints its pages too: the floor paints the same pages, straight.
    const bench::BarePages pages = bench::recordPages(run.control);
    // Started after the pages are recorded, so the floor includes their painting but not their
    // recording.
    QElapsedTimer painting;
    painting.start();
    bench::paintBare(pages, meet->dir.filePath(u"bare.pdf"_s));
    const double paintMs = double(painting.nsecsElapsed()) / 1e6;
    state.counters["rows"] = rows;
    state.counters["pages"] = double(pages.pages.size());
    state.counters["floor_ms"] = floor + paintMs;
    state.counters["x_floor"] = ms / (floor + paintMs);
    // The limit applies to both parts of the floor together: a report of 300 ms over 100 ms of
    // SQLite and 60 ms of painting gives 1.875 and stays under 2.0.
    bench::judgeRatio(state, ms / (floor + paintMs), 2.0);
}

// Shared by both team benchmarks, which differ in the report number alone. Each call builds its
// own meet and report database, so neither sees rows left by the other.
void runTeams(benchmark::State& state, int report)
{
    const std::unique_ptr<Meet> meet = makeMeet();
    Run run;
    if (!meet || !run.open(*meet)) {
        state.SkipWithError("no meet");
        return;
    }
    run.teamOptions.report = report;
    run.teamOptions.layout = 3;
    run.teamOptions.gender = 1;
    run.teamOptions.includeScratches = false;
    double ms = 0;
    for (auto _ : state) {
        reports::TeamReportInputs in;
        in.options = &run.teamOptions;
        in.surcharges = {u"2.00"_s, u"10.00"_s};
        run.fill(in, *meet);
        QElapsedTimer timer;
        timer.start();
        if (run.teams.cmdOk_Click(in) != reports::TeamReportOutcome::Printed) {
            state.SkipWithError(run.prompt.texts().join(u'\n').toStdString().c_str());
            return;
        }
        ms = double(timer.nsecsElapsed()) / 1e6;
    }
    const int rows = int(run.reportDb.selectFirst(u"SELECT COUNT(*) AS n FROM teams"_s)->toLong(u"n"_s));
    // This floor is database work alone, although ms also includes printing the heading-only
    // report.
    const double floor = sqliteFloorMs(*meet,
                                       {"SELECT * FROM Team", "SELECT Team_no, Ath_no, Ath_Sex FROM Athlete ORDER BY team_no",
                                        "SELECT * FROM Entry ORDER BY ath_no", "SELECT * FROM Relay ORDER BY team_no",
                                        "SELECT Ath_no, Relay_no FROM RelayNames", "SELECT * FROM Event"},
                                       rows, 24);
    if (floor < 0) {
        state.SkipWithError("the floor's statements did not run");
        return;
    }
    state.counters["rows"] = rows;
    state.counters["floor_ms"] = floor;
    state.counters["x_floor"] = ms / floor;
}

void BM_TeamCounts(benchmark::State& state) { runTeams(state, 1); }
void BM_TeamEntryFeeSummary(benchmark::State& state) { runTeams(state, 4); }

// With a fixed count the library makes no trial runs to find one, each of which would build the
// whole meet again.
BENCHMARK(BM_AthleteRosterWithCounts)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TeamCounts)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TeamEntryFeeSummary)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runWithApplication(argc, argv);
}
