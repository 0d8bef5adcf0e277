// The meet summary of a championship meet: 5,000 athletes of 40 teams, 20,000 entries in 300
// events with final marks, 300 relays of 4 legs in 20 relay events. Budgets: the detailed journal
// by athlete, athletes and relays, into `summary` under 1 s; the Summary Totals page under 1 s.
// Each at most twice its floor, run in turn with it (the medians compared): plain SQLite reading
// the same tables and writing as many rows of the summary's 50 columns in one transaction.
#include "ReportBenchMeet.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/ScriptedPrompt.h"
#include "reports/MeetSummaryRun.h"
#include "support/BenchMain.h"
#include "support/BenchMeet.h"
#include "support/Floor.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

namespace {

using namespace velmora;
using namespace Qt::StringLiterals;
namespace kind = reports::SummaryKind;

// The products of these constants give the sizes of the meet: 40 teams of 125 are 5,000 athletes,
// with 4 entries apiece 20,000 entries, and 20 relay events of 15 are 300 relays. RelaysPerEvent
// must not exceed Teams, or a team would get a second relay "A" in one event.
constexpr int Teams = 40;
constexpr int AthletesPerTeam = 125;
constexpr int Events = 300;
constexpr int EntriesPerAthlete = 4;
constexpr int RelayEvents = 20;
constexpr int RelaysPerEvent = 15;

// Both calls do nothing, so neither painting nor event handling of a busy window gets into the
// measured time.
class QuietForm : public reports::ReportBusyForm {
public:
    void showBusy(const QString&) override {}
    void processEvents() override {}
};

// Owns the temporary folder, which is deleted with this object; whatever has files open in it must
// be destroyed first.
struct Meet {
    QTemporaryDir dir;
    QString program;
    QString path;
};

// Builds the folder, the two replacement reports and the filled meet file, and returns null when
// the file cannot be created. The local database closes on return, so that Run::open can open the
// same file exclusively.
std::unique_ptr<Meet> makeMeet()
{
    auto meet = std::make_unique<Meet>();
    meet->program = bench::useProgramFolders(meet->dir);
    // The title alone over the rows, so that the rows are timed and not their printing.
    bench::writeHeadingOnlyReport(meet->program, u"zorvmeetsummarybyathlete.rpt"_s, u"summary"_s);
    bench::writeHeadingOnlyReport(meet->program, u"zorvmeetsummaryonly.rpt"_s, u"summarytotal"_s);
    meet->path = meet->dir.filePath(u"meet.mdb"_s);
    if (!bench::createMeet(meet->path))
        return nullptr;
    db::Database db = db::Database::open(meet->path, db::OpenMode::Exclusive);
    // One transaction spans the inserts; committing them one by one would make the setup very
    // slow. Nothing is kept unless commit() is reached at the end.
    db::Transaction transaction(db);
    const QList<qint64> athletes =
        bench::addTeams(db, Teams, AthletesPerTeam, [](int a) { return a % 2 ? u"M"_s : u"F"_s; });
    QList<qint64> events;
    for (int e = 1; e <= Events; ++e)
        events << bench::addRow(db, u"Event"_s,
                                {{"Event_no", e},      {"Ind_rel", "I"},      {"Event_sex", "X"},  {"Event_gender", "X"},
                                 {"Event_dist", 100},  {"Event_stroke", "A"}, {"Trk_Field", "T"},  {"Res_Meas", "M"},
                                 {"Low_age", 0},       {"High_Age", 109},     {"Event_rounds", 1}, {"Auto_seed", true}});
    // The step of 75 puts an athlete's four entries into four different events, as 4 * 75 is
    // exactly Events. Athlete index 50 starts at 350 % 300 = 50 and gets the indexes 50, 125, 200
    // and 275. One athlete in fifty has Scr_stat set on all four entries, which makes 400 such
    // entries.
    for (int a = 0; a < athletes.size(); ++a)
        for (int k = 0; k < EntriesPerAthlete; ++k)
            bench::addRow(db, u"Entry"_s,
                          {{"Event_ptr", events.at((a * 7 + k * 75) % Events)},
                           {"Ath_no", athletes.at(a)},
                           {"ConvSeed_time", 10.5 + (a % 97) / 10.0},
                           {"Fin_Time", 10.4 + (a % 89) / 10.0},
                           {"Fin_place", a % 8 + 1},
                           {"Fin_heat", a % 12 + 1},
                           {"Fin_lane", k + 1},
                           {"Scr_stat", a % 50 == 0}});
    // The position in this list must mean the same team as the position in `athletes`, because the
    // relays below index both with `team`. That holds as long as team numbers rise in the order in
    // which addTeams made the teams.
    const auto teams = db.select(u"SELECT DISTINCT Team_no FROM Athlete ORDER BY Team_no"_s);
    for (int r = 1; r <= RelayEvents; ++r) {
        const qint64 event = bench::addRow(db, u"Event"_s,
                                           {{"Event_no", Events + r}, {"Ind_rel", "R"},    {"Event_sex", "M"},
                                            {"Event_gender", "M"},    {"Event_dist", 400}, {"Event_stroke", "A"},
                                            {"Trk_Field", "T"},       {"Res_Meas", "M"},   {"Low_age", 0},
                                            {"High_Age", 109},        {"Event_rounds", 1}, {"Relay_size", 4}});
        for (int t = 0; t < RelaysPerEvent; ++t) {
            // Fifteen consecutive teams per event: r = 1 takes the indexes 1 to 15, r = 20 takes
            // 20 to 34, so no team appears twice in an event.
            const int team = (r + t) % Teams;
            const qint64 relayNo = bench::addRow(db, u"Relay"_s,
                                                 {{"Event_ptr", event}, {"Team_no", teams.at(size_t(team)).value(0)},
                                                  {"Team_ltr", "A"}, {"ConvSeed_time", 42.0 + t / 10.0},
                                                  {"Fin_Time", 41.9 + t / 10.0}, {"Fin_place", t + 1},
                                                  {"Fin_heat", t / 8 + 1}, {"Fin_lane", t % 8 + 1}});
            // The legs come from the relay's own team, in blocks of four that move on with the
            // event: r = 1 takes the team's athletes 5 to 8, r = 2 takes 9 to 12. Up to r = 20 (81
            // to 84) the blocks neither overlap nor wrap, so nobody runs in two relays.
            for (int leg = 1; leg <= 4; ++leg)
                bench::addRow(db, u"RelayNames"_s,
                              {{"Event_ptr", event}, {"Relay_no", relayNo},
                               {"Ath_no", athletes.at(team * AthletesPerTeam + (r * 4 + leg) % AthletesPerTeam)},
                               {"Pos_no", leg}, {"Event_round", "F"}});
        }
    }
    transaction.commit();
    return meet;
}

// Holds what one benchmark needs for the run under test. inputs() hands out pointers to these
// members, so the object must stay in place and outlive the call. The databases are declared
// before `summary` and are therefore destroyed after it.
struct Run {
    ui::ScriptedPrompt prompt;
    db::Database reportDb;
    db::Database meetDb;
    common::BasicMeetServices services;
    reports::MainLanguageLabels labels;
    reports::ReportPrintContext printing;
    report::ReportEngine control;
    QuietForm form;
    reports::MeetSummaryRun summary;
    reports::MeetSummaryOptions options;
    reports::SummaryLists lists;
    common::GridArray sessions;
    common::GridArray divisions;

    // Needs makeMeet() to have run, since the report database is made in the program folder set
    // there. Returns false before the meet is opened if that database cannot be made.
    bool open(const Meet& meet)
    {
        if (!bench::openNewReportDatabase(reportDb, prompt))
            return false;
        meetDb = db::Database::open(meet.path, db::OpenMode::Exclusive);
        services.values.Lastname_first = true;
        services.values.TeamWord = u"Team"_s;
        services.values.Meet_meettype = 1;
        printing.ReportDatabase = &reportDb;
        printing.MeetDatabase = &meetDb;
        printing.MeetDatabasePath = meet.path;
        options.athletesRelays = 1;
        options.checks[reports::SummaryCheck::Scratches] = true;
        sessions.redim(1, 1, 0, 5);
        return true;
    }
    // Only gathers pointers and settings; open() must have filled the databases and the printing
    // context before the result is used.
    reports::MeetSummaryInputs inputs(const Meet& meet)
    {
        reports::MeetSummaryInputs in;
        in.options = &options;
        in.divisionList = &divisions;
        in.sessionList = &sessions;
        in.lists = &lists;
        in.meet = &meetDb;
        in.reports = &reportDb;
        in.services = &services;
        in.labels = &labels;
        in.header.MeetDatabasePath = meet.path;
        in.header.Meet.MeetTitle = u"State Championships"_s;
        in.printing = &printing;
        in.control = &control;
        in.prompt = &prompt;
        in.form = &form;
        in.pdfFile = meet.dir.filePath(u"summary.pdf"_s);
        return in;
    }
};

// Plain SQLite: the same athletes, entries, events, relays, teams and legs read, and as many
// rows of 50 columns written into a plain table in one transaction. The names sort with the
// engine's own text order without regard to case: a plain connection knows no other. False when
// a statement does not run, which fails the floor rather than making it cheaper.
bool sqliteFloor(const Meet& meet, int rows)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(meet.path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // A meet file that could not be opened shows up here too, as the first prepare then fails.
    for (const char* sql : {"SELECT * FROM Athlete a JOIN Team t ON a.Team_no = t.Team_no ORDER BY a.Team_no, "
                            "a.Last_name COLLATE NOCASE, a.First_name COLLATE NOCASE",
                            "SELECT * FROM Entry", "SELECT * FROM Event", "SELECT * FROM Relay",
                            "SELECT * FROM RelayNames", "SELECT * FROM Team"}) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return false;
        }
        // Asking for text makes SQLite convert numbers as well, so that reading covers the values
        // and not just the stepping over rows.
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                sqlite3_column_text(stmt, c);
        sqlite3_finalize(stmt);
    }
    // The same handle variable is used for the output file next, so the meet connection has to be
    // closed first.
    sqlite3_close(db);
    const QString out = meet.dir.filePath(u"floor.db"_s);
    // A file left by the previous pass would still hold the table: the CREATE would fail and the
    // new rows would be added to the old ones.
    QFile::remove(out);
    sqlite3_open(out.toUtf8().constData(), &db);
    std::string create = "CREATE TABLE rows (";
    std::string insert = "INSERT INTO rows VALUES (";
    // Builds "c0 TEXT, c1 TEXT, ..." and "?, ?, ..." side by side; the closing bracket is added
    // where the statements are used.
    for (int c = 0; c < 50; ++c) {
        create += (c ? ", c" : "c") + std::to_string(c) + " TEXT";
        insert += c ? ", ?" : "?";
    }
    sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    // This also catches a CREATE that did not run, because the insert cannot be prepared without
    // its table.
    if (sqlite3_prepare_v2(db, (insert + ")").c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    // Bound as SQLITE_STATIC, which means SQLite keeps the pointer and makes no copy; the array
    // must live until the last step.
    const QByteArray value("#12 Men 100 Meter Dash");
    for (int r = 0; r < rows; ++r) {
        // SQL parameters count from 1, unlike the result columns read above, which count from 0.
        for (int c = 1; c <= 50; ++c)
            sqlite3_bind_text(stmt, c, value.constData(), int(value.size()), SQLITE_STATIC);
        sqlite3_step(stmt);
        // A stepped statement must be reset before it can be bound and run again.
        sqlite3_reset(stmt);
    }
    // Finalized before the close, as sqlite3_close refuses a connection that still has statements.
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return true;
}

// Runs the summary and its floor in turn for one report type. `meet` is declared before `run`, so
// the databases close before the folder under them is deleted.
void runSummary(benchmark::State& state, int reportType)
{
    const std::unique_ptr<Meet> meet = makeMeet();
    Run run;
    if (!meet || !run.open(*meet)) {
        state.SkipWithError("no meet");
        return;
    }
    run.options.reportType = reportType;
    bench::AgainstFloor floor(state, 2.0);
    int rows = 0;
    for (auto _ : state) {
        reports::MeetSummaryOutcome outcome = reports::MeetSummaryOutcome::Failed;
        floor.work([&] { outcome = run.summary.cmdOk_Click(run.inputs(*meet)); });
        // Anything but Printed ends the benchmark, with the messages collected by the scripted
        // prompt as its error text.
        if (outcome != reports::MeetSummaryOutcome::Printed) {
            state.SkipWithError(run.prompt.texts().join(u'\n').toStdString().c_str());
            return;
        }
        // Counted after the timed work, from what the run really wrote, so the floor follows the
        // size of the result instead of a fixed number.
        rows = int(run.reportDb.selectFirst(u"SELECT COUNT(*) AS n FROM summary"_s)->toLong(u"n"_s));
        const int pages = int(run.reportDb.selectFirst(u"SELECT COUNT(*) AS n FROM summarytotal"_s)->toLong(u"n"_s));
        // The totals page writes a page per team, but reads every row that the journal writes.
        bool floorRan = false;
        floor.floor([&] { floorRan = sqliteFloor(*meet, reportType == kind::Totals ? pages : rows); });
        if (!floorRan) {
            state.SkipWithError("the floor's statements do not run");
            return;
        }
    }
    floor.report();
    // The number of rows in `summary`, for the totals benchmark too, although its floor writes
    // only as many rows as there are pages.
    state.counters["rows"] = rows;
    state.counters["included"] = run.summary.includedCount();
}

void BM_MeetSummaryJournal(benchmark::State& state) { runSummary(state, kind::Journal); }
void BM_MeetSummaryTotals(benchmark::State& state) { runSummary(state, kind::Totals); }

// With manual time the library takes the time handed to it for a pass instead of timing the loop
// body, so the row counts and the floor need not count as work. Three iterations give three pairs
// to take the medians from.
BENCHMARK(BM_MeetSummaryJournal)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MeetSummaryTotals)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runWithApplication(argc, argv);
}
