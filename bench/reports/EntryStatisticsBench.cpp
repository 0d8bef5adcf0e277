// The entries and declarations statistics of a championship meet: 400 events (20 of them
// relays of 50 teams with 4 legs), 5,000 athletes of 250 teams, 30,000 entries. Budget: the run
// with its lines written under 300 ms, beside its floor in the same run: plain SQLite reading the
// same tables and writing as many lines.
#include "ReportBenchMeet.h"
#include "SqliteFloor.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/ScriptedPrompt.h"
#include "reports/EntryStatistics.h"
#include "support/BenchMain.h"
#include "support/BenchMeet.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace velmora;
using namespace Qt::StringLiterals;

// 250 * 20 = 5,000 athletes with six entries each give 30,000; 380 individual and 20 relay events
// give 400; 20 * 50 gives 1,000 relays.
constexpr int Teams = 250;
constexpr int AthletesPerTeam = 20;
constexpr int Events = 380;
constexpr int RelayEvents = 20;
constexpr int RelaysPerEvent = 50;

// Its folder is deleted with it, so it is declared ahead of the databases that are opened inside.
struct Meet {
    QTemporaryDir dir;
    QString program;
    QString path;
};

// Returns null when the meet file cannot be created. The report is replaced by a heading-only one
// first, so that printing weighs little in the measured run.
std::unique_ptr<Meet> makeMeet()
{
    auto meet = std::make_unique<Meet>();
    meet->program = bench::useProgramFolders(meet->dir);
    bench::writeHeadingOnlyReport(meet->program, u"zorvsimplecourier.rpt"_s, u"resultsplain"_s);
    meet->path = meet->dir.filePath(u"meet.mdb"_s);
    if (!bench::createMeet(meet->path))
        return nullptr;
    db::Database db = db::Database::open(meet->path, db::OpenMode::Exclusive);
    db::Transaction transaction(db);
    // Alternates the sexes, F for even and M for odd arguments, so both occur among the athletes.
    const QList<qint64> athletes =
        bench::addTeams(db, Teams, AthletesPerTeam, [](int a) { return a % 2 ? u"M"_s : u"F"_s; });
    QList<qint64> events;
    // Odd event numbers get two rounds and even ones a single round, so the statistics meet both
    // kinds.
    for (int e = 1; e <= Events; ++e)
        events << bench::addRow(db, u"Event"_s,
                                {{"Event_no", e},     {"Ind_rel", "I"},      {"Event_sex", "M"}, {"Event_gender", "M"},
                                 {"Event_dist", 100}, {"Event_stroke", "A"}, {"Trk_Field", "T"}, {"Res_Meas", "M"},
                                 {"Low_age", 0},      {"High_Age", 109},     {"Event_rounds", 1 + e % 2}});
    // The largest step, 5 * 41 = 205, stays below 380, so an athlete's six events differ. Index
    // 100 with k = 2 gives 782 % 380 = 22, event number 23. Dec_stat is "D" for k = 1 to 4 and
    // blank for 0 and 5, and Scr_stat is set for k = 4 alone: 20,000 entries with "D", 5,000 of
    // them also with Scr_stat. Every third athlete has a Fin_Time of zero.
    for (int a = 0; a < athletes.size(); ++a)
        for (int k = 0; k < 6; ++k)
            bench::addRow(db, u"Entry"_s,
                          {{"Event_ptr", events.at((a * 7 + k * 41) % Events)}, {"Ath_no", athletes.at(a)},
                           {"Dec_stat", k % 5 ? "D" : " "}, {"Scr_stat", k == 4}, {"Fin_Time", a % 3 ? 11.5 + k : 0.0}});
    const auto teams = db.select(u"SELECT DISTINCT Team_no FROM Athlete ORDER BY Team_no"_s);
    // Relay events continue the numbering at 381, and the starting value handed to addRelayTeams
    // moves on by 50 with each event.
    for (int r = 1; r <= RelayEvents; ++r) {
        const qint64 event = bench::addRow(db, u"Event"_s,
                                           {{"Event_no", Events + r}, {"Ind_rel", "R"},    {"Event_sex", "M"},
                                            {"Event_gender", "M"},    {"Event_dist", 400}, {"Event_stroke", "W"},
                                            {"Trk_Field", "T"},       {"Res_Meas", "M"},   {"Low_age", 0},
                                            {"High_Age", 109},        {"Event_rounds", 1}, {"Relay_size", 4}});
        bench::addRelayTeams(db, event, teams, athletes, AthletesPerTeam, r * RelaysPerEvent, RelaysPerEvent, r);
    }
    transaction.commit();
    return meet;
}

void BM_EntryStatistics(benchmark::State& state)
{
    const std::unique_ptr<Meet> meet = makeMeet();
    ui::ScriptedPrompt prompt;
    db::Database reportDb;
    if (!meet || !bench::openNewReportDatabase(reportDb, prompt)) {
        state.SkipWithError("no meet");
        return;
    }
    db::Database meetDb = db::Database::open(meet->path, db::OpenMode::Exclusive);
    common::BasicMeetServices services;
    reports::MainLanguageLabels labels;
    reports::ReportPrintContext printing;
    // Holds the addresses of both databases, which are declared earlier and so outlive it.
    printing.ReportDatabase = &reportDb;
    printing.MeetDatabase = &meetDb;
    printing.MeetDatabasePath = meet->path;
    report::ReportEngine control;
    // Empty callbacks keep the display out of the measured time.
    struct Quiet : reports::ReportBusyForm {
        void showBusy(const QString&) override {}
        void processEvents() override {}
    } form;
    reports::AdminReportRun run;
    double ms = 0;
    int rows = 0;
    for (auto _ : state) {
        // The inputs are built anew for each iteration, before the clock starts, so only the click
        // itself is timed.
        reports::AdminReportInputs in;
        in.meet = &meetDb;
        in.reports = &reportDb;
        in.services = &services;
        in.labels = &labels;
        in.header.MeetDatabasePath = meet->path;
        in.header.Meet = services.values;
        in.printing = &printing;
        in.control = &control;
        in.prompt = &prompt;
        in.form = &form;
        in.pdfFile = meet->dir.filePath(u"statistics.pdf"_s);
        QElapsedTimer timer;
        timer.start();
        const reports::AdminReportOutcome outcome = run.cmdOk_Click(in);
        // Taken right after the click, ahead of the outcome check and the row count. Each
        // iteration overwrites it, so the figures below describe the last one.
        ms = double(timer.nsecsElapsed()) / 1e6;
        if (outcome != reports::AdminReportOutcome::Printed) {
            state.SkipWithError(prompt.texts().join(u'\n').toStdString().c_str());
            return;
        }
        // The floor needs this number in order to write as many lines as the report did.
        rows = int(reportDb.selectFirst(u"SELECT COUNT(*) AS n FROM resultsplain"_s)->toLong(u"n"_s));
    }
    // Runs once, after the loop. A negative result means that a statement failed; dividing by it
    // would give a meaningless ratio, hence the check.
    const double floor = bench::sqliteReadWriteFloorMs(
        meet->path, meet->dir.filePath(u"floor.db"_s),
        {"SELECT * FROM Event ORDER BY Event_no, Event_ltr", "SELECT * FROM Entry", "SELECT * FROM Relay",
         "SELECT * FROM RelayNames", "SELECT Ath_no, Ath_Sex FROM Athlete"},
        rows, 2, "    12      1       1        0    Men 100 Meter Dash");
    if (floor < 0) {
        state.SkipWithError("the floor's statements did not run");
        return;
    }
    state.counters["lines"] = rows;
    state.counters["floor_ms"] = floor;
    state.counters["x_floor"] = ms / floor;
    // The label only shows whether the last run kept the budget; going over it does not fail the
    // benchmark.
    state.SetLabel(ms < 300 ? "under 300 ms" : "OVER 300 ms");
}

BENCHMARK(BM_EntryStatistics)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runWithApplication(argc, argv);
}
