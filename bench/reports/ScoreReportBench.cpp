// The team score report of a masters championship by region and athlete age: 10 regions of 8
// teams, 4,000 athletes aged 20 to 99, 300 scored events with 20,000 scored entries, the 17 WMA
// age ranges. Budget: the `scores` rows under 1 s. Beside its floor in the same run: plain
// SQLite reading the same events, entries, athletes and teams and writing as many score rows.
#include "ReportBenchMeet.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "reports/ScoreAgeCriteria.h"
#include "reports/ScoreEventList.h"
#include "reports/ScoreReport.h"
#include "support/BenchMain.h"
#include "support/BenchMeet.h"
#include "support/SqliteChecked.h"
#include "common/EventList.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

using namespace velmora;
using namespace Qt::StringLiterals;

// Builds a synthetic meet file, runs the score report builder over it and sets its time beside a
// floor of bare SQLite work. makeMeet() fills the file and closes it, then Run opens it again and
// holds everything the report's inputs point to, so open() has to succeed before inputs() is used.
// The benchmark times the builder's whole call, counts the score rows it left and has
// sqliteFloorMs() write that many. The ratio of the two times goes out as a counter, so a slow
// disk or machine can be told from a slow report.
constexpr int Regions = 10;
constexpr int TeamsPerRegion = 8;
constexpr int AthletesPerTeam = 50;
constexpr int Events = 300;
constexpr int Entries = 20000;

// Busy signs and event processing do nothing here, so no window work gets into the report's time.
class QuietForm : public reports::ScoreReportForm {
public:
    void showBusy(bool) override {}
    void processEvents() override {}
};

// Owns the temporary folder, which is deleted with it, so it must outlive each database opened
// inside.
struct Meet {
    QTemporaryDir dir;
    QString program;
    QString path;
};

std::unique_ptr<Meet> makeMeet()
{
    auto meet = std::make_unique<Meet>();
    meet->program = bench::useProgramFolders(meet->dir);
    // The title alone over the rows, so that the rows are timed and not their printing.
    bench::writeHeadingOnlyReport(meet->program, u"zorvteamscores.rpt"_s);
    meet->path = meet->dir.filePath(u"meet.mdb"_s);
    if (!bench::createMeet(meet->path))
        return nullptr;
    db::Database db = db::Database::open(meet->path, db::OpenMode::Exclusive);
    // One transaction spans all 24,380 rows; without it SQLite would commit each insert by itself
    // and the setup would take far longer.
    db::Transaction transaction(db);
    QList<qint64> athletes;
    for (int t = 0; t < Regions * TeamsPerRegion; ++t) {
        // Integer division puts eight teams in a row into one region: teams 0 to 7 get region 1,
        // team 79 gets 79 / 8 + 1 = 10. These numbers match column 0 of the region grid filled in
        // Run::open().
        const qint64 teamNo = bench::addRow(db, u"Team"_s,
                                            {{"Team_abbr", u"T%1"_s.arg(t)}, {"Team_name", u"Team %1"_s.arg(t)},
                                             {"Team_short", u"Team %1"_s.arg(t)}, {"Team_region", t / TeamsPerRegion + 1}});
        // Ages run from 20 to 99: team 3, athlete 10 gives 20 + (21 + 10) % 80 = 51. As 7 and 80
        // share no factor, the 80 teams start at 80 different ages and each age gets exactly 50
        // athletes.
        for (int a = 0; a < AthletesPerTeam; ++a)
            athletes << bench::addRow(db, u"Athlete"_s,
                                      {{"Last_name", u"Runner%1"_s.arg(a)}, {"First_name", "Pat"}, {"Team_no", teamNo},
                                       {"Ath_Sex", a % 2 ? "F" : "M"}, {"Ath_age", 20 + (t * 7 + a) % 80}});
    }
    QList<qint64> events;
    for (int e = 1; e <= Events; ++e)
        events << bench::addRow(db, u"Event"_s,
                                {{"Event_no", e},        {"Ind_rel", "I"},      {"Event_sex", "X"},  {"Event_gender", "X"},
                                 {"Event_dist", 100},    {"Event_stroke", "A"}, {"Trk_Field", "T"},  {"Res_Meas", "M"},
                                 {"Low_age", 0},         {"High_Age", 109},     {"Event_rounds", 1}, {"Event_stat", "S"},
                                 {"Multi_age", true},    {"Score_event", true}});
    // The events take turns, so the first 200 get 67 entries and the other 100 get 66. The step of
    // 13 shares no factor with 4,000, so each athlete gets five entries. Scores run from 1 to 8
    // 2/3 with thirds among them: n = 10 gives 1 + 2 + 1/3.
    for (int n = 0; n < Entries; ++n)
        bench::addRow(db, u"Entry"_s,
                      {{"Event_ptr", events.at(n % Events)}, {"Ath_no", athletes.at((n * 13) % athletes.size())},
                       {"Ev_score", double(1 + n % 8) + (n % 3) / 3.0}, {"JDEv_score", 0}});
    transaction.commit();
    return meet;
}

// Keeps the databases, grids and services in one object because the report takes them by pointer.
// open() stores addresses of its own members, so a Run must stay where it is from then on.
struct Run {
    ui::ScriptedPrompt prompt;
    db::Database reportDb;
    db::Database meetDb;
    common::BasicMeetServices services;
    reports::MainLanguageLabels labels;
    reports::ReportPrintContext printing;
    report::ReportEngine control;
    QuietForm form;
    reports::ScoreReportBuilder builder;
    common::GridArray eventList;
    common::GridArray ageCriteria;
    common::GridArray eventAges;
    common::GridArray regions;

    bool open(const Meet& meet)
    {
        if (!bench::openNewReportDatabase(reportDb, prompt))
            return false;
        meetDb = db::Database::open(meet.path, db::OpenMode::Exclusive);
        services.values.TeamWord = u"Team"_s;
        services.values.Meet_meettype = 1;
        services.values.Meet_class = 7;
        services.values.meet_meetstyle = 1;
        printing.ReportDatabase = &reportDb;
        printing.MeetDatabase = &meetDb;
        printing.MeetDatabasePath = meet.path;
        // The list is built before its rounds are ticked, since ticking works on the rows already
        // in the array.
        reports::BuildScoreEventList(meetDb, services, QString(), QString(), eventList);
        common::TickAllRounds(eventList);
        ageCriteria = reports::NewAgeCriteriaArray();
        reports::FillAgePreset(ageCriteria, reports::AgePreset::Wma);
        // Rows count from 1 and regions from 0, so region r sits in row r + 1. Row 4 holds "3" in
        // column 0, "Region 3" in column 2 and "0" elsewhere; row 1, for region 0, holds "0"
        // throughout.
        regions.redim(1, Regions + 1, 0, 5);
        for (int r = 0; r <= Regions; ++r)
            for (int c = 0; c <= 5; ++c)
                regions.set(r + 1, c, c == 0 ? QString::number(r) : c == 2 && r > 0 ? u"Region %1"_s.arg(r) : u"0"_s);
        return true;
    }
    // Fills a fresh set of inputs for each run, after open() has returned true. Its pointers stay
    // good only as long as this Run lives.
    reports::ScoreReportInputs inputs(const Meet& meet)
    {
        reports::ScoreReportInputs in;
        in.options.optGrouping = reports::ScoreGrouping::ByRegion;
        in.options.optAgeCriteria = reports::ScoreAgeCriteria::AthleteAge;
        in.options.chkGender = {true, true, true, false, false};
        in.eventList = &eventList;
        in.ageCriteria = &ageCriteria;
        in.eventAges = &eventAges;
        in.regionCache = &regions;
        in.meet = &meetDb;
        in.reports = &reportDb;
        in.services = &services;
        in.labels = &labels;
        in.header.MeetDatabasePath = meet.path;
        in.header.Meet.MeetTitle = u"Masters Championships"_s;
        in.printing = &printing;
        in.control = &control;
        in.prompt = &prompt;
        in.form = &form;
        in.pdfFile = meet.dir.filePath(u"scores.pdf"_s);
        return in;
    }
};

// Plain SQLite: the same events, entries, athletes and teams read, and as many rows of the
// score table's nine columns written in one transaction.
double sqliteFloorMs(const Meet& meet, int rows)
{
    // Started before the file is opened, so opening and closing both databases count in the floor.
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    bool ran = sqlite3_open_v2(meet.path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    for (const char* sql : {"SELECT * FROM Event", "SELECT * FROM Entry", "SELECT * FROM Athlete", "SELECT * FROM Team"})
        ran = ran && bench::readEveryColumn(db, sql) >= 0;
    // Closed even after a failed open, because SQLite may still hand back a handle then; closing a
    // null one does nothing.
    sqlite3_close(db);
    if (!ran)
        return -1;
    const QString out = meet.dir.filePath(u"floor.db"_s);
    // CREATE TABLE would fail on a file left by an earlier call.
    QFile::remove(out);
    sqlite3_open(out.toUtf8().constData(), &db);
    sqlite3_stmt* stmt = nullptr;
    // The table has to exist before the insert is prepared, as SQLite looks up its name then. The
    // first failure stops the chain and leaves the loop below unentered.
    ran = bench::execChecked(db, "CREATE TABLE rows (c0, c1, c2, c3, c4, c5, c6, c7, c8)") && bench::execChecked(db, "BEGIN")
        && bench::prepareChecked(db, "INSERT INTO rows VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)", &stmt);
    const QByteArray value("40-44 Male Team Scores - Region 3");
    for (int r = 0; ran && r < rows; ++r) {
        // SQLite numbers parameters from 1. SQLITE_STATIC means it keeps the pointer without
        // copying, so the bytes must live until the statement is finalized.
        for (int c = 1; c <= 9; ++c)
            sqlite3_bind_text(stmt, c, value.constData(), int(value.size()), SQLITE_STATIC);
        ran = bench::stepDone(db, stmt);
        // A stepped statement refuses new bindings until it is reset.
        sqlite3_reset(stmt);
    }
    // Finalized before the close, which SQLite refuses while a statement is still open.
    sqlite3_finalize(stmt);
    ran = ran && bench::execChecked(db, "COMMIT");
    sqlite3_close(db);
    if (!ran)
        return -1;
    return double(timer.nsecsElapsed()) / 1e6;
}

void BM_TeamScoresByRegionAndAge(benchmark::State& state)
{
    // Declared before run, so it is destroyed after it and the folder goes last.
    const std::unique_ptr<Meet> meet = makeMeet();
    Run run;
    if (!meet || !run.open(*meet)) {
        state.SkipWithError("no meet");
        return;
    }
    double ms = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // The texts the prompt collected become the error message when the outcome is anything but
        // Printed.
        if (run.builder.cmdCreateReport_Click(run.inputs(*meet)) != reports::ScoreReportOutcome::Printed) {
            state.SkipWithError(run.prompt.texts().join(u'\n').toStdString().c_str());
            return;
        }
        // Overwritten in each round, so the ms counter holds the last run while the library's own
        // figure is the mean.
        ms = double(timer.nsecsElapsed()) / 1e6;
    }
    const int rows = int(run.reportDb.selectFirst(u"SELECT COUNT(*) AS n FROM scores"_s)->toLong(u"n"_s));
    const double floor = sqliteFloorMs(*meet, rows);
    // A negative floor means failure and must not reach the division below.
    if (floor < 0) {
        state.SkipWithError("the floor's statements did not run");
        return;
    }
    state.counters["rows"] = rows;
    state.counters["ms"] = ms;
    state.counters["floor_ms"] = floor;
    // A report of 600 ms over a floor of 50 ms shows as 12.
    state.counters["x_floor"] = ms / floor;
    state.SetLabel(ms < 1000 ? "within the 1 s budget" : "OVER the 1 s budget");
}

BENCHMARK(BM_TeamScoresByRegionAndAge)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runWithApplication(argc, argv);
}
