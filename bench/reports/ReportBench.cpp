// A heat-sheet-like report of 20,000 generated rows in two columns (500 pages) rendered to PDF.
// Budget: at least 250 pages a second, and memory that does not grow with the pages: the peak of
// 1,500 pages within 10% of the peak of 100 (printed as peak_vs_100_pages). The progress window
// shows from the first page at every size: a printout long enough to show it pays for the window
// once (some 2.5 MB of window and library code), and only memory that follows the pages may count.
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "support/BenchMain.h"
#include "support/BenchMeet.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace velmora;

// Heats of ten, two heats to a column, four to a page: 40 rows a page.
constexpr int kHeatSize = 10;

// The measures fit together in points: a letter page is 612 wide, less two margins of 36 leaves
// the 540 of the long lines, and (540 - 18) / 2 gives columns of 261. Of the height, 792 - 72 - 50
// - 18 = 652 is left for heats. A heat takes 28 + 10 * 24 + 8 = 276, so two fit (552) and a third,
// kept together, moves to the next column. Changing a height here changes the page counts that the
// benchmark relies on.
const char* kTemplate = R"({
  "page": { "paper": "letter", "orientation": "portrait", "margins": 36, "columns": 2, "columnGap": 18 },
  "font": { "family": "sans", "size": 9 },
  "tables": [
    { "name": "parameters", "source": "report", "role": "single" },
    { "name": "benchrows", "source": "report", "role": "detail" }
  ],
  "sort": [ "benchrows.sort_field" ],
  "pageHeader": { "height": 50, "items": [
    { "type": "field", "field": "parameters.header_1", "h": 18, "align": "center", "font": { "size": 14, "bold": true } },
    { "type": "field", "field": "parameters.rept_title", "y": 20, "h": 15, "align": "center", "font": { "size": 12, "bold": true } },
    { "type": "line", "y": 44, "w": 540, "pen": 1 } ] },
  "groups": [ { "field": "benchrows.heat_key", "keepTogether": true,
    "header": { "height": 28, "items": [
      { "type": "box", "x": 0, "y": 2, "w": 261, "h": 15, "pen": 0.5, "fill": "#e6e6e6" },
      { "type": "text", "text": "Event {benchrows.event_no}  {benchrows.event_name}  Heat {benchrows.heat}",
        "x": 4, "y": 4, "w": 253, "h": 12, "font": { "bold": true } },
      { "type": "line", "y": 26, "w": 261, "pen": 0.5 } ] },
    "footer": { "height": 8 } } ],
  "detail": { "height": 24, "items": [
    { "type": "field", "field": "benchrows.lane", "x": 0, "y": 0, "w": 16, "align": "right" },
    { "type": "field", "field": "benchrows.athlete", "x": 22, "y": 0, "w": 170 },
    { "type": "field", "field": "benchrows.seed", "x": 200, "y": 0, "w": 61, "align": "right" },
    { "type": "field", "field": "benchrows.team", "x": 22, "y": 11, "w": 170, "font": { "size": 8 } },
    { "type": "field", "field": "benchrows.comp_no", "x": 200, "y": 11, "w": 61, "align": "right",
      "font": { "size": 8 } } ] },
  "pageFooter": { "height": 18, "items": [
    { "type": "line", "y": 3, "w": 540, "pen": 0.5 },
    { "type": "text", "text": "{parameters.date_stamp} {page} of {pages}", "y": 6, "align": "right",
      "font": { "size": 8 } } ] }
})";

// Keeps the folder alive together with the paths into it; deleting the object deletes the
// database, the template and the PDF.
struct Fixture {
    QTemporaryDir dir;
    QString database;
    QString templatePath;
};

// One database per row count, built once.
Fixture& fixture(int rows)
{
    // The static map keeps the fixtures until the program ends. They are held by pointer, so a
    // returned reference stays valid when another row count is added.
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    auto& slot = fixtures[rows];
    if (slot)
        return *slot;
    slot = std::make_unique<Fixture>();
    Fixture& f = *slot;
    const QString program = bench::useProgramFolders(f.dir);
    f.templatePath = program + QStringLiteral("/reports/bench.rpt");
    QFile file(f.templatePath);
    if (file.open(QIODevice::WriteOnly))
        file.write(kTemplate);
    file.close();

    f.database = program + QStringLiteral("/reports/vlreport.mdb");
    db::Database rdb = db::Database::create(f.database);
    using db::FieldDef;
    using db::FieldType;
    rdb.createTable({QStringLiteral("parameters"),
                     {FieldDef{QStringLiteral("header_1"), FieldType::Text, 78},
                      FieldDef{QStringLiteral("rept_title"), FieldType::Text, 90},
                      FieldDef{QStringLiteral("date_stamp"), FieldType::Text, 45}},
                     {}});
    // The single row behind the page header and footer. The stamp ends in "Page" because the
    // footer text goes on with "{page} of {pages}", which gives "... Page 3 of 500".
    rdb.execute(QStringLiteral("INSERT INTO parameters (header_1, rept_title, date_stamp) VALUES (?, ?, ?)"),
                {QStringLiteral("Velmora State Championships"), QStringLiteral("Meet Program"),
                 QStringLiteral("9:30 AM  6/14/2025  Page")});
    rdb.createTable({QStringLiteral("benchrows"),
                     {FieldDef{QStringLiteral("sort_field"), FieldType::Text, 30},
                      FieldDef{QStringLiteral("heat_key"), FieldType::Text, 20},
                      FieldDef{QStringLiteral("event_no"), FieldType::Integer, 0},
                      FieldDef{QStringLiteral("event_name"), FieldType::Text, 40},
                      FieldDef{QStringLiteral("heat"), FieldType::Integer, 0},
                      FieldDef{QStringLiteral("lane"), FieldType::Integer, 0},
                      FieldDef{QStringLiteral("athlete"), FieldType::Text, 40},
                      FieldDef{QStringLiteral("team"), FieldType::Text, 40},
                      FieldDef{QStringLiteral("comp_no"), FieldType::Long, 0},
                      FieldDef{QStringLiteral("seed"), FieldType::Text, 10}},
                     {}});
    static const char* const events[] = {"Girls 100 Meter Dash", "Boys 200 Meter Dash", "Girls 400 Meter Dash",
                                         "Boys 110 Meter Hurdles", "Girls 800 Meter Run", "Boys 1600 Meter Run"};
    // One transaction for up to 60,000 inserts, which would be far slower if they were committed
    // singly.
    db::Transaction transaction(rdb);
    for (int i = 0; i < rows; ++i) {
        // Forty heats make an event. Row 12345 is in heat index 1234, so event 1234 / 40 + 1 = 31,
        // heat 34 + 1 = 35 and lane 5 + 1 = 6.
        const int heatIndex = i / kHeatSize;
        const int event = heatIndex / 40 + 1;
        const int heat = heatIndex % 40 + 1;
        const int lane = i % kHeatSize + 1;
        // Zero-padded, because the fields are text and sort as text: without padding "H10" would
        // come before "H2". Row 12345 gets the key "E031H035" and the sort field "E031H035L06".
        // Three digits are enough, as 60,000 rows make 150 events. The key is also the group
        // field, so a new value starts a new heat block.
        const QString key = QStringLiteral("E%1H%2").arg(event, 3, 10, QLatin1Char('0')).arg(heat, 3, 10, QLatin1Char('0'));
        // The names, teams and seeds repeat with different periods (997, 89, 61, 50), which varies
        // the text from row to row while giving the same data on every run. Row 12345 gets the
        // seed "55.45".
        rdb.execute(QStringLiteral("INSERT INTO benchrows (sort_field, heat_key, event_no, event_name, heat, lane, "
                                   "athlete, team, comp_no, seed) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {key + QStringLiteral("L%1").arg(lane, 2, 10, QLatin1Char('0')), key, event,
                     QString::fromLatin1(events[event % 6]), heat, lane,
                     QStringLiteral("Lastname%1, Firstname%2").arg(i % 997).arg(i % 89),
                     QStringLiteral("Velmora Track Club %1").arg(i % 61), qint64(1000 + i),
                     QStringLiteral("%1.%2").arg(10 + i % 50).arg(i % 100, 2, 10, QLatin1Char('0'))});
    }
    transaction.commit();
    return f;
}

// Peak resident memory since the last reset, in MB (Linux: VmHWM, reset through clear_refs). What
// building the fixture freed goes back to the system first, so each size starts from the same floor.
void resetPeakMemory()
{
    malloc_trim(0);
    // The temporary stream is flushed and closed at the end of this statement, so the reset has
    // taken place before the function returns.
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Finds the "VmHWM:" line and converts its kilobytes: stod skips the blanks before the number and
// stops at the unit, so 51200 kB gives 50. Returns 0 when there is no such line, and the caller
// then leaves out the comparison.
double peakMemoryMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Prints one fixture's report several times with the same engine and reports speed, peak memory
// and file size.
void BM_ReportToPdf(benchmark::State& state)
{
    const int rows = int(state.range(0));
    Fixture& f = fixture(rows);
    const QString pdf = f.dir.filePath(QStringLiteral("bench.pdf"));
    report::ReportEngine engine;
    int pages = 0;
    // Must come after the fixture is built and before the first print, or the peak would include
    // the memory used for the inserts.
    resetPeakMemory();
    for (auto _ : state) {
        // The engine is reused, so it is cleared and set up in full on each pass; nothing carries
        // over from the previous printout.
        engine.reset();
        engine.setReportFile(f.templatePath);
        // The template names two tables, and both are in the one report database, so the two
        // indexes get the same file.
        engine.setDataFile(0, f.database);
        engine.setDataFile(1, f.database);
        engine.setDestination(report::Destination::File);
        engine.setProgressDelay(0);
        engine.setPrintFileName(pdf);
        if (engine.print() != 0) {
            state.SkipWithError(engine.lastErrorText().toStdString().c_str());
            return;
        }
        pages = engine.lastPageCount();
    }
    state.counters["pages"] = pages;
    // `pages` is the count of the last printout, the same on each pass, so it is multiplied by the
    // iterations; the library divides by the measured time. Three passes of 500 pages in 6 seconds
    // would show 250.
    state.counters["pages/s"] = benchmark::Counter(double(pages) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    // Static, so that the peak of the smallest run is still there for the larger ones. 4,000 rows
    // at 40 a page are the 100 pages. If that run is filtered out the value stays 0 and no ratio
    // is printed.
    static double peakOf100Pages = 0;
    const double peak = peakMemoryMb();
    if (rows == 4000)
        peakOf100Pages = peak;
    state.counters["peak_MB"] = peak;
    if (peakOf100Pages > 0)
        state.counters["peak_vs_100_pages"] = peak / peakOf100Pages;
    state.counters["pdf_MB"] = double(QFileInfo(pdf).size()) / (1024.0 * 1024.0);
}
// 100, 500 and 1,500 pages. The smallest size must stay first, as the others are compared with its
// peak.
BENCHMARK(BM_ReportToPdf)->Arg(4000)->Arg(20000)->Arg(60000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runWithApplication(argc, argv);
}
