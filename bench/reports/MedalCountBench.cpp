// The medal count of a championship meet: 5,000 athletes (women and men) of 250 teams, 30,000
// entries in 300 events placed 1 to 8 in their heats, 1,000 relays in 20 relay events (women's
// and men's) placed likewise. Budget: the count of all three blocks with its rows under 200 ms,
// beside its floor in the same run: plain SQLite reading the same rows and writing as many rows
// of the medal count table's width in one transaction.
#include "ReportBenchMeet.h"
#include "SqliteFloor.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/ScriptedPrompt.h"
#include "reports/MedalCount.h"
#include "support/BenchMain.h"
#include "support/BenchMeet.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace velmora;
using namespace Qt::StringLiterals;

// Times the medal count over women's, men's and mixed data in a generated meet. makeMeet gives
// entries and relays places from 1 to 8 by simple remainders, so a fixed share of them falls in
// places 1 to 3. The benchmark then runs cmdOk_Click with a form that does nothing and a layout
// without detail lines. The rows found in medalcount size the SQLite floor, which is measured
// after the loop and reported beside the last pass.
constexpr int Teams = 250;
constexpr int AthletesPerTeam = 20;
constexpr int Events = 300;
constexpr int EntriesPerAthlete = 6;
constexpr int RelayEvents = 20;
constexpr int RelaysPerEvent = 50;

// The run reports its progress through a form. These empty overrides satisfy that interface and
// keep window work out of the measured time.
class QuietForm : public reports::ReportBusyForm {
public:
    void showBusy(const QString&) override {}
    void processEvents() override {}
};

// Owns the temporary folder, which goes when the object does. BM_MedalCount declares it before its
// databases, so they are destroyed first.
struct Meet {
    QTemporaryDir dir;
    QString program;
    QString path;
};

// Null means that the meet database could not be created. On success the data is committed and the
// local handle is gone before the benchmark opens the file exclusively.
std::unique_ptr<Meet> makeMeet()
{
    auto meet = std::make_unique<Meet>();
    meet->program = bench::useProgramFolders(meet->dir);
    // The title alone over the rows, so that the count is timed and not its printing.
    bench::writeHeadingOnlyReport(meet->program, u"zorvmedalcount.rpt"_s, u"medalcount"_s);
    meet->path = meet->dir.filePath(u"meet.mdb"_s);
    if (!bench::createMeet(meet->path))
        return nullptr;
    db::Database db = db::Database::open(meet->path, db::OpenMode::Exclusive);
    // Entries, relays and the later UPDATE share one transaction, which spares SQLite a commit per
    // row.
    db::Transaction transaction(db);
    const QList<qint64> athletes =
        bench::addTeams(db, Teams, AthletesPerTeam, [](int a) { return a % 2 ? u"M"_s : u"F"_s; });
    QList<qint64> events;
    for (int e = 1; e <= Events; ++e)
        events << bench::addRow(db, u"Event"_s,
                                {{"Event_no", e},     {"Ind_rel", "I"},      {"Event_sex", "X"}, {"Event_gender", "X"},
                                 {"Event_dist", 100}, {"Event_stroke", "A"}, {"Trk_Field", "T"}, {"Res_Meas", "M"},
                                 {"Low_age", 0},      {"High_Age", 109},     {"Event_rounds", 1}});
    // Offsets of 0 to 250 stay below 300, so an athlete's six events differ. Places run on from
    // entry to entry: index 6 gets 7, 8, 1, 2, 3 and 4. Each place is equally frequent, so 3/8 of
    // the entries, 11,250 of 30,000, hold places 1 to 3. The place is not derived from Fin_Time,
    // which runs from 10.4 to 19.2.
    for (int a = 0; a < athletes.size(); ++a)
        for (int k = 0; k < EntriesPerAthlete; ++k)
            bench::addRow(db, u"Entry"_s,
                          {{"Event_ptr", events.at((a * 7 + k * 50) % Events)},
                           {"Ath_no", athletes.at(a)},
                           {"Fin_Time", 10.4 + (a % 89) / 10.0},
                           {"Fin_place", (a + k) % 8 + 1},
                           {"Fin_heat", a % 12 + 1}});
    // The teams of the athletes above, in their order (the new meet has a team of its own).
    const auto teams = db.select(u"SELECT DISTINCT Team_no FROM Athlete ORDER BY Team_no"_s);
    for (int r = 1; r <= RelayEvents; ++r) {
        // Odd relay events are men's and even ones women's, ten of each, while the individual
        // events above are all mixed.
        const QString gender = r % 2 ? u"M"_s : u"F"_s;
        const qint64 event = bench::addRow(db, u"Event"_s,
                                           {{"Event_no", Events + r}, {"Ind_rel", "R"},    {"Event_sex", gender},
                                            {"Event_gender", gender}, {"Event_dist", 400}, {"Event_stroke", "A"},
                                            {"Trk_Field", "T"},       {"Res_Meas", "M"},   {"Low_age", 0},
                                            {"High_Age", 109},        {"Event_rounds", 1}, {"Relay_size", 4}});
        bench::addRelayTeams(db, event, teams, athletes, AthletesPerTeam, r * RelaysPerEvent, RelaysPerEvent, r);
    }
    // The relays were added without places, so this has to follow the loop. Dividing by 8 and by 7
    // keeps place and heat from moving in step: Relay_no 7 gets place 8 in heat 1, and Relay_no 16
    // gets place 1 in heat 3.
    db.execute(u"UPDATE Relay SET Fin_place = Relay_no % 8 + 1, Fin_heat = Relay_no % 7 + 1"_s);
    transaction.commit();
    return meet;
}

void BM_MedalCount(benchmark::State& state)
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
    services.values.TeamWord = u"Team"_s;
    reports::MainLanguageLabels labels;
    reports::ReportPrintContext printing;
    printing.ReportDatabase = &reportDb;
    printing.MeetDatabase = &meetDb;
    printing.MeetDatabasePath = meet->path;
    report::ReportEngine control;
    QuietForm form;
    reports::MedalCountOptions options;
    // All three gender blocks are switched on, so the run does its full amount of work.
    options.genders = {true, true, true};
    reports::MedalCountRun run;
    double ms = 0;
    int rows = 0;
    for (auto _ : state) {
        // The inputs only point to objects declared before the loop, so filling them again on each
        // pass is cheap. It also happens before the timer starts.
        reports::MedalCountInputs in;
        in.options = &options;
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
        in.pdfFile = meet->dir.filePath(u"medals.pdf"_s);
        QElapsedTimer timer;
        timer.start();
        const reports::MedalCountOutcome outcome = run.cmdOk_Click(in);
        ms = double(timer.nsecsElapsed()) / 1e6;
        // Any outcome but Printed ends the benchmark, since a time for an unfinished run would
        // mean nothing. The message is built from the texts the prompt collected.
        if (outcome != reports::MedalCountOutcome::Printed) {
            state.SkipWithError(prompt.texts().join(u'\n').toStdString().c_str());
            return;
        }
        rows = int(reportDb.selectFirst(u"SELECT COUNT(*) AS n FROM medalcount"_s)->toLong(u"n"_s));
    }
    // The entry and relay queries select only rows with a place from 1 to 3 in either place
    // column, so the floor does not pay for reading results that earn no medal.
    const double floor = bench::sqliteReadWriteFloorMs(
        meet->path, meet->dir.filePath(u"floor.db"_s),
        {"SELECT Ath_no, Team_no, Ath_Sex FROM Athlete", "SELECT Event_ptr, Event_gender FROM Event",
         "SELECT Team_no, Team_name FROM Team",
         "SELECT Ath_no, Fin_place, Fin_jdplace FROM Entry WHERE (fin_place > 0 AND fin_place < 4) OR "
         "(fin_jdplace > 0 AND fin_jdplace < 4)",
         "SELECT Team_no, Rel_sex, Event_ptr, Fin_place, Fin_jdplace FROM Relay WHERE (fin_place > 0 AND "
         "fin_place < 4) OR (fin_jdplace > 0 AND fin_jdplace < 4)"},
        rows, 8, "Team 12");
    // A negative floor marks a failure and must not reach the division below.
    if (floor < 0) {
        state.SkipWithError("the floor's statements did not run");
        return;
    }
    state.counters["rows"] = rows;
    state.counters["floor_ms"] = floor;
    state.counters["x_floor"] = ms / floor;
    // The label only shows the verdict; a run over budget does not fail. Exactly 200 ms counts as
    // over.
    state.SetLabel(ms < 200 ? "under 200 ms" : "OVER 200 ms");
}

// Three fixed passes mean a single call of the function, so the costly setup runs once.
BENCHMARK(BM_MedalCount)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runWithApplication(argc, argv);
}
