// The entry list by team of a championship meet, with ranks and relays: 5,000 athletes of 40
// teams, 30,000 entries in 300 events, 800 relays of 4 legs in 20 relay events. Budgets: the
// `entries` rows under 1.5 s; rows and printout to PDF under 5 s; the flat HTML page of those
// rows under 300 ms and at most 3 times its floor. Each beside its floor in the same run: plain
// SQLite reading the same rows and writing as many rows of 140 columns; bare painting of as many lines on as many pages; and
// plain SQLite reading the page's rows and writing as many lines of text through a temporary file.
#include "ReportBenchMeet.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/db/TextOrder.h"
#include "platform/files/TextFile.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/ScriptedPrompt.h"
#include "reports/EntriesHtml.h"
#include "reports/EntriesReport.h"
#include "support/BenchMain.h"
#include "support/BenchMeet.h"
#include "support/SqliteChecked.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

using namespace velmora;
using namespace Qt::StringLiterals;
namespace chk = reports::EntriesCheck;
namespace grp = reports::EntriesGroup;

// These multiply out to the meet described above: 40 * 125 = 5,000 athletes, times 6 entries is
// 30,000, and 20 relay events * 40 teams is 800 relays.
constexpr int Teams = 40;
constexpr int AthletesPerTeam = 125;
constexpr int Events = 300;
// Tied to the step of 50 in makeMeet: 6 * 50 = 300 = Events. With a seventh entry, k * 50 would
// wrap to the athlete's first event again.
constexpr int EntriesPerAthlete = 6;
constexpr int RelayEvents = 20;

// Does nothing in either callback, so the measured run spends no time on a busy display or on
// pending events.
class QuietForm : public reports::EntriesReportForm {
public:
    void showBusy(const QString&) override {}
    void processEvents() override {}
};

// Owns the temporary folder, which vanishes with it. The benchmarks declare it before Run, so
// Run's databases are destroyed before the folder is.
struct Meet {
    QTemporaryDir dir;
    QString program;
    QString path;
};

// With `headingOnly` the report file is replaced before anything prints, which leaves the row
// building as the bulk of the run; otherwise the report prints in full. Returns null when the meet
// file cannot be created.
std::unique_ptr<Meet> makeMeet(bool headingOnly)
{
    auto meet = std::make_unique<Meet>();
    meet->program = bench::useProgramFolders(meet->dir);
    // The title alone over the rows, so that the rows are timed and not their printing.
    if (headingOnly)
        bench::writeHeadingOnlyReport(meet->program, u"zorvteamentryfull.rpt"_s, u"entries"_s);
    meet->path = meet->dir.filePath(u"meet.mdb"_s);
    if (!bench::createMeet(meet->path))
        return nullptr;
    db::Database db = db::Database::open(meet->path, db::OpenMode::Exclusive);
    db::Transaction transaction(db);
    const QList<qint64> athletes = bench::addTeams(db, Teams, AthletesPerTeam, [](int) { return u"M"_s; });
    QList<qint64> events;
    for (int e = 1; e <= Events; ++e)
        events << bench::addRow(db, u"Event"_s,
                                {{"Event_no", e},        {"Ind_rel", "I"},      {"Event_sex", "M"},  {"Event_gender", "M"},
                                 {"Event_dist", 100},    {"Event_stroke", "A"}, {"Trk_Field", "T"},  {"Res_Meas", "M"},
                                 {"Low_age", 0},         {"High_Age", 109},     {"Event_rounds", 1}, {"Entry_fee", 50000},
                                 {"Auto_seed", true}});
    // The step of 50 gives each athlete six different events: index 100 starts at 700 % 300 = 100
    // and goes on to 150, 200, 250, 0 and 50. Seed times run from 10.5 to 20.1 and repeat after 97
    // athletes, so ranking meets many ties. Index 100 gets 10.5 + 3 / 10 = 10.8 in all six events.
    for (int a = 0; a < athletes.size(); ++a)
        for (int k = 0; k < EntriesPerAthlete; ++k)
            bench::addRow(db, u"Entry"_s,
                          {{"Event_ptr", events.at((a * 7 + k * 50) % Events)},
                           {"Ath_no", athletes.at(a)},
                           {"ConvSeed_time", 10.5 + (a % 97) / 10.0},
                           {"ActualSeed_time", 10.5 + (a % 97) / 10.0},
                           {"Fin_heat", a % 12 + 1},
                           {"Fin_lane", k + 1}});
    // addTeams returns only the athletes, so the team numbers are read back. The legs below pair
    // teams.at(t) with the athletes from index t * AthletesPerTeam on, which relies on both lists
    // having the teams in the same order.
    const auto teams = db.select(u"SELECT DISTINCT Team_no FROM Athlete ORDER BY Team_no"_s);
    // Relay events are numbered 301 to 320, after the individual ones, so event numbers stay
    // unique.
    for (int r = 1; r <= RelayEvents; ++r) {
        const qint64 event = bench::addRow(db, u"Event"_s,
                                           {{"Event_no", Events + r}, {"Ind_rel", "R"},      {"Event_sex", "M"},
                                            {"Event_gender", "M"},    {"Event_dist", 400},   {"Event_stroke", "A"},
                                            {"Trk_Field", "T"},       {"Res_Meas", "M"},     {"Low_age", 0},
                                            {"High_Age", 109},        {"Event_rounds", 1},   {"Relay_size", 4}});
        // One relay per team and event, with seed times from 42.0 for the first team to 45.9 for
        // the last.
        for (int t = 0; t < Teams; ++t) {
            const qint64 relayNo = bench::addRow(db, u"Relay"_s,
                                                 {{"Event_ptr", event}, {"Team_no", teams.at(size_t(t)).value(0)},
                                                  {"Team_ltr", "A"}, {"ConvSeed_time", 42.0 + t / 10.0}});
            // The offset r * 4 + leg runs from 5 to 84 within a team of 125, so it never wraps and
            // no athlete runs in two relays. Event r = 1 takes offsets 5 to 8, r = 2 takes 9 to
            // 12.
            for (int leg = 1; leg <= 4; ++leg)
                bench::addRow(db, u"RelayNames"_s,
                              {{"Event_ptr", event}, {"Relay_no", relayNo},
                               {"Ath_no", athletes.at(t * AthletesPerTeam + (r * 4 + leg) % AthletesPerTeam)},
                               {"Pos_no", leg}, {"Event_round", "F"}});
        }
    }
    transaction.commit();
    return meet;
}

// Everything one click of the report needs, kept together because the parts point at each other.
// After open() the object must stay where it is: `printing` holds the addresses of its two
// databases, and inputs() hands out addresses of further members.
struct Run {
    ui::ScriptedPrompt prompt;
    db::Database reportDb;
    db::Database meetDb;
    common::BasicMeetServices services;
    reports::MainLanguageLabels labels;
    reports::ReportPrintContext printing;
    report::ReportEngine control;
    QuietForm form;
    reports::EntriesReportBuilder builder;
    reports::EntriesReportOptions options;
    common::GridArray sessions;

    // Call once, before inputs(). False means that the report database could not be created; the
    // meet is then not opened.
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
        options.choose(grp::AthletesRelays, 2);
        options.choose(grp::StartTimes, 2);
        options.setChecked(chk::ShowRanks, true);
        options.setChecked(chk::TeamEntryFee, true);
        // makeMeet adds no sessions here, so the grid is only given its size and never filled.
        sessions.redim(1, 1, 0, 5);
        return true;
    }
    // Builds a fresh set for each click. The pointers refer to this Run, so the result must not
    // outlive it. Each run prints to the same PDF path inside the meet's folder.
    reports::EntriesReportInputs inputs(const Meet& meet)
    {
        reports::EntriesReportInputs in;
        in.options = &options;
        in.sessionList = &sessions;
        in.surcharges = {u"2.00"_s, u"10.00"_s};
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
        in.pdfFile = meet.dir.filePath(u"entries.pdf"_s);
        return in;
    }
};

// Plain SQLite: the same athletes, entries, relays and legs read, and as many rows of 140
// columns written into a plain table in one transaction.
double sqliteFloorMs(const Meet& meet, int rows)
{
    // The clock starts before the files are opened and is read after the last close, so opening,
    // creating the table and committing all count towards the floor. A failed statement gives -1,
    // which the caller tests for.
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    // The meet's own text order, which its text columns name and the report sorts by.
    bool ran = sqlite3_open_v2(meet.path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && db::detail::registerTextOrderOfFile(db);
    // The first query sorts by names, which works only after the registration above: SQLite
    // refuses a statement whose collation it does not know. After one failure the && skips the
    // rest.
    for (const char* sql : {"SELECT * FROM Athlete a JOIN Team t ON a.Team_no = t.Team_no ORDER BY a.Last_name, a.First_name",
                            "SELECT * FROM Entry ORDER BY Ath_no", "SELECT Event_ptr, Ath_no, ConvSeed_time FROM Entry "
                            "ORDER BY Event_ptr, ConvSeed_time", "SELECT * FROM Relay", "SELECT * FROM RelayNames",
                            "SELECT * FROM Event", "SELECT * FROM Team"})
        ran = ran && bench::readEveryColumn(db, sql) >= 0;
    sqlite3_close(db);
    if (!ran)
        return -1;
    const QString out = meet.dir.filePath(u"floor.db"_s);
    // CREATE TABLE would fail on a file left by an earlier call.
    QFile::remove(out);
    sqlite3_open(out.toUtf8().constData(), &db);
    std::string create = "CREATE TABLE rows (";
    std::string insert = "INSERT INTO rows VALUES (";
    for (int c = 0; c < 140; ++c) {
        create += (c ? ", c" : "c") + std::to_string(c) + " TEXT";
        insert += c ? ", ?" : "?";
    }
    sqlite3_stmt* stmt = nullptr;
    // The table must exist before its INSERT can be prepared, and BEGIN keeps SQLite from
    // committing row by row.
    ran = bench::execChecked(db, (create + ")").c_str()) && bench::execChecked(db, "BEGIN")
        && bench::prepareChecked(db, (insert + ")").c_str(), &stmt);
    // Bound without a copy, so it has to live until the last step. At 22 bytes, 140 columns come
    // to 3,080 bytes of text per row.
    const QByteArray value("#12 Men 100 Meter Dash");
    for (int r = 0; ran && r < rows; ++r) {
        for (int c = 1; c <= 140; ++c)
            sqlite3_bind_text(stmt, c, value.constData(), int(value.size()), SQLITE_STATIC);
        ran = bench::stepDone(db, stmt);
        // Without the reset, binding the next row would fail.
        sqlite3_reset(stmt);
    }
    // An unfinalized statement would make sqlite3_close refuse; finalizing null does nothing,
    // which covers a failed prepare.
    sqlite3_finalize(stmt);
    ran = ran && bench::execChecked(db, "COMMIT");
    sqlite3_close(db);
    if (!ran)
        return -1;
    return double(timer.nsecsElapsed()) / 1e6;
}

// Bare painting: as many lines of text on as many pages, into a PDF.
double paintFloorMs(const Meet& meet, int pages, int lines)
{
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(meet.dir.filePath(u"floor.pdf"_s));
    QPainter painter(&writer);
    painter.setFont(QFont(u"DejaVu Sans"_s, 9));
    // Whole lines per page, the remainder dropped: 1,000 lines on 7 pages paint 142 each, 994 in
    // total. The inner max prevents a division by zero when no page was printed, the outer one
    // keeps at least one line per page.
    const int perPage = std::max(1, lines / std::max(1, pages));
    for (int page = 0; page < pages; ++page) {
        // The writer already has its first page when painting begins, so a new page is needed only
        // from the second on.
        if (page > 0)
            writer.newPage();
        // At QPdfWriter's default of 1200 dots per inch, 150 units are 9 points, the size of the
        // font.
        for (int line = 0; line < perPage; ++line)
            painter.drawText(QPointF(300, 300 + line * 150), u"#12 Men 100 Meter Dash          11.20      2/4    3rd"_s);
    }
    // Ending the painter finishes the PDF, so that work falls inside the measured time.
    painter.end();
    return double(timer.nsecsElapsed()) / 1e6;
}

// `headingOnly` picks both the report and the floor: SQLite for the rows, painting for the full
// printout. The floor runs once after the loop and is compared with the last iteration, since `ms`
// is overwritten each time.
void runEntries(benchmark::State& state, bool headingOnly)
{
    const std::unique_ptr<Meet> meet = makeMeet(headingOnly);
    Run run;
    if (!meet || !run.open(*meet)) {
        state.SkipWithError("no meet");
        return;
    }
    double ms = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Any outcome but Printed stops the benchmark, with the texts shown to the prompt as its
        // error message.
        if (run.builder.cmdOk_Click(run.inputs(*meet)) != reports::EntriesReportOutcome::Printed) {
            state.SkipWithError(run.prompt.texts().join(u'\n').toStdString().c_str());
            return;
        }
        ms = double(timer.nsecsElapsed()) / 1e6;
    }
    const int rows = int(run.reportDb.selectFirst(u"SELECT COUNT(*) AS n FROM entries"_s)->toLong(u"n"_s));
    state.counters["rows"] = rows;
    if (headingOnly) {
        const double floor = sqliteFloorMs(*meet, rows);
        if (floor < 0) {
            state.SkipWithError("the floor's statements did not run");
            return;
        }
        state.counters["floor_ms"] = floor;
        state.counters["x_floor"] = ms / floor;
    } else {
        const int pages = run.control.lastPageCount();
        // Counts eight lines per row, six entries and two more, so 1,000 rows are painted as 8,000
        // lines.
        const double floor = paintFloorMs(*meet, pages, rows * (EntriesPerAthlete + 2));
        state.counters["pages"] = pages;
        state.counters["floor_ms"] = floor;
        state.counters["x_floor"] = ms / floor;
    }
}

void BM_EntriesByTeamRows(benchmark::State& state) { runEntries(state, true); }
void BM_EntriesByTeamToPdf(benchmark::State& state) { runEntries(state, false); }

void BM_EntriesFlatHtml(benchmark::State& state)
{
    const std::unique_ptr<Meet> meet = makeMeet(true);
    Run run;
    if (!meet || !run.open(*meet)) {
        state.SkipWithError("no meet");
        return;
    }
    // Fills the `entries` table once, outside the loop; the page is then built repeatedly from the
    // same rows.
    if (run.builder.cmdOk_Click(run.inputs(*meet)) != reports::EntriesReportOutcome::Printed) {
        state.SkipWithError("no rows");
        return;
    }
    reports::EntriesHtmlSettings settings;
    settings.labels = &run.labels;
    settings.startTimes = false;
    const QString target = meet->dir.filePath(u"EntryList.htm"_s);
    // Answers with the fixed target whatever is proposed, so saving needs no dialog. It refers to
    // `target`, which must live as long as the loop.
    const reports::SaveFileChooser chooser = [&](const QString&, const QString&, const QString&, const QString&) {
        return target;
    };
    int lines = 0;
    double ms = 0;
    for (auto _ : state) {
        // Removed before the clock starts, so each save writes a new file and the deletion stays
        // out of `ms`.
        QFile::remove(target);
        QElapsedTimer timer;
        timer.start();
        QString folder;
        const reports::FlatHtmlPage page = reports::EntriesHtmlPage(run.reportDb, u"Team Entries"_s, settings);
        if (!page.save(folder, u"EntryList.htm"_s, chooser, run.prompt)) {
            state.SkipWithError("not saved");
            return;
        }
        // Read before the lines are counted, so `ms` covers building the page from the database
        // and saving it.
        ms = double(timer.nsecsElapsed()) / 1e6;
        lines = int(page.lines().size());
    }
    // The floor: the same rows read straight from SQLite, every column as text, and as many
    // lines of 79 characters written twice through a temporary file.
    QElapsedTimer timer;
    timer.start();
    qsizetype read = 0;
    {
        // Borrows the report database's own connection. It stays open for the row count further
        // down, so only the statement is finalized here.
        auto* raw = static_cast<sqlite3*>(run.reportDb.nativeHandle());
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(raw, "SELECT * FROM entries", -1, &st, nullptr) != SQLITE_OK) {
            state.SkipWithError("no floor");
            return;
        }
        // Asking for text makes SQLite convert numeric columns too. A NULL column gives a null
        // pointer and adds nothing. The sum exists only so that the reading cannot be optimized
        // away.
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                read += sqlite3_column_bytes(st, c) + (sqlite3_column_text(st, c) ? 1 : 0);
        sqlite3_finalize(st);
    }
    benchmark::DoNotOptimize(read);
    const QStringList plain(lines, QString(79, u'x'));
    files::writeLines(meet->dir.filePath(u"floor1.htm"_s), plain);
    files::writeLines(meet->dir.filePath(u"floor2.htm"_s), plain);
    const double floor = double(timer.nsecsElapsed()) / 1e6;
    state.counters["rows"] = double(run.reportDb.selectFirst(u"SELECT COUNT(*) AS n FROM entries"_s)->toLong(u"n"_s));
    state.counters["lines"] = lines;
    state.counters["floor_ms"] = floor;
    state.counters["x_floor"] = ms / floor;
    // Unlike the other two benchmarks, which only report their ratio, this one has it judged
    // against the limit of 3.
    bench::judgeRatio(state, ms / floor, 3.0);
}

// No manual time here: the library's own figure covers whole iterations, while the floor ratios
// use the inner timers. The printout runs only once.
BENCHMARK(BM_EntriesByTeamRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EntriesByTeamToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EntriesFlatHtml)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runWithApplication(argc, argv);
}
