// The flat HTML results page and the AP News file of 20,000 result rows (200 events of 100), each
// written into its temporary file. Budget: under 1 s each.
#include "ReportBenchMeet.h"
#include "common/MeetServices.h"
#include "platform/ui/ScriptedPrompt.h"
#include "reports/ApNewsResults.h"
#include "reports/FlatHtmlResults.h"
#include "reports/ReportDatabase.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace velmora;
using namespace Qt::StringLiterals;

// The folder is declared first and so deleted last, after the databases that have files in it are
// closed.
struct Fixture {
    QTemporaryDir dir;
    ui::ScriptedPrompt prompt;
    db::Database reportDb;
    db::Database meet;
    common::BasicMeetServices services;
    reports::MainLanguageLabels labels;

    // Sets the program folder first, because the report database is made inside it. Returns false
    // only when that database cannot be made; the rows then go in as one transaction.
    bool fill(int rows)
    {
        bench::useProgramFolders(dir);
        if (!bench::openNewReportDatabase(reportDb, prompt))
            return false;
        reportDb.execute(u"INSERT INTO parameters (header_1, header_2) VALUES ('County Championships', 'Hilltop')"_s);
        db::Transaction fill(reportDb);
        for (int i = 0; i < rows; ++i) {
            const int event = i / 100 + 1;
            // The values follow from the row number. Row 12345 is in event 124 with lane_no 46 and
            // heat 45 / 8 + 1 = 6, under "Junior Varsity", with the time "10.45". The division
            // changes after every 25 rows, so an event has four runs of rows under alternating
            // headings. The first eight rows of an event get 10 down to 3 points, the others 0.
            reportDb.execute(
                u"INSERT INTO results (heat_seq, lane_no, event_change, event_ptr, ind_rel, event_name, event_numltr, "
                "round_ltr, trk_field, evt_stroke, item_type, show_final, show_seed, show_points, in_lanes, Div_Header, "
                "athrel_name, age_year, team_name, team_short, team_abbr, seed_time, fin_time, fin_course, team_points, "
                "heat_no, realheat_no, res_wind) "
                "VALUES (?, ?, ?, ?, 'I', ?, ?, 'F', 'T', 'A', 'B', 1, 1, 1, 1, ?, ?, '17', ?, ?, 'VTC', '12.00', ?, ' ', "
                "?, ?, ?, '+1.2')"_s,
                {i + 1, i % 100 + 1, event, event, u"Boys 100 Meter Dash %1"_s.arg(event), QString::number(event),
                 i % 50 < 25 ? u"Varsity"_s : u"Junior Varsity"_s, u"Lastname%1, Firstname%2"_s.arg(i % 997).arg(i % 89),
                 u"Velmora Track Club %1"_s.arg(i % 61), u"Velmora TC %1"_s.arg(i % 61),
                 u"%1.%2"_s.arg(10 + i % 5).arg(i % 100, 2, 10, QChar(u'0')), i % 100 < 8 ? 10 - i % 100 : 0,
                 i % 100 / 8 + 1, i % 100 / 8 + 1});
        }
        fill.commit();
        return true;
    }
};

// The save dialog cancelled: everything but the copy.
QString cancel(const QString&, const QString&, const QString&, const QString&) { return QString(); }

void BM_FlatHtmlResults(benchmark::State& state)
{
    // Filled once, outside the loop, so that only the writing of the page is timed.
    Fixture f;
    if (!f.fill(int(state.range(0)))) {
        state.SkipWithError("no report database");
        return;
    }
    reports::FlatHtmlResultsSettings settings;
    settings.labels = &f.labels;
    settings.entryMarks = true;
    for (auto _ : state) {
        // A new string on each pass, so that the passes start alike.
        QString folder;
        reports::WriteFlatHtmlResults(f.reportDb, f.meet, settings, f.services, folder, cancel, f.prompt);
    }
    // The result of the call is not used here; a message shown through the prompt is what marks a
    // failure. The texts are looked at once, after the last pass.
    if (!f.prompt.texts().isEmpty())
        state.SkipWithError("the page was not written");
}
BENCHMARK(BM_FlatHtmlResults)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The second argument of the benchmark chooses the form of the file: 0 leaves `html` off, 1 turns
// it on. The rows are the same for both, so the two times can be compared.
void BM_ApNewsResults(benchmark::State& state)
{
    Fixture f;
    if (!f.fill(int(state.range(0)))) {
        state.SkipWithError("no report database");
        return;
    }
    reports::ApNewsSettings settings;
    settings.labels = &f.labels;
    settings.standard = true;
    settings.html = state.range(1) != 0;
    for (auto _ : state) {
        QString folder;
        reports::WriteApNewsResults(f.reportDb, f.services.values, settings, folder, cancel, f.prompt);
    }
    if (!f.prompt.texts().isEmpty())
        state.SkipWithError("the file was not written");
}
// One row count in both forms; the row count must stay the first argument, since fill() takes it
// from range(0).
BENCHMARK(BM_ApNewsResults)->Args({20000, 0})->Args({20000, 1})->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return velmora::bench::runWithCoreApplication(argc, argv); }
