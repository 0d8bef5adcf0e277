// The results text of 20,000 result rows (200 events of 100) rendered into resultsplain.
// Budget: under 500 ms.
#include "ReportBenchMeet.h"
#include "common/MeetServices.h"
#include "platform/ui/ScriptedPrompt.h"
#include "reports/ReportDatabase.h"
#include "reports/ResultsText.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace velmora;
using namespace Qt::StringLiterals;

// Fills the results table once with made-up rows, then times RenderResultsText as it turns them
// into resultsplain. The number of rows is the benchmark's argument. A failed setup or rendering
// ends the run with an error instead of a time.
void BM_ResultsText(benchmark::State& state)
{
    const int rows = int(state.range(0));
    QTemporaryDir dir;
    bench::useProgramFolders(dir);
    ui::ScriptedPrompt prompt;
    db::Database reportDb;
    if (!bench::openNewReportDatabase(reportDb, prompt)) {
        state.SkipWithError("no report database");
        return;
    }
    {
        // All the inserts share one transaction, committed before the first timed pass.
        db::Transaction fill(reportDb);
        for (int i = 0; i < rows; ++i) {
            // Integer division gives each block of 100 rows its own event: rows 0 to 99 belong to
            // event 1, row 19,999 to event 200.
            const int event = i / 100 + 1;
            // The values follow the order of the question marks. Row i = 130 becomes event 2, lane
            // 31, heat 4 (30 / 8 + 1), Junior Varsity (130 % 50 is 30), time 10.30 and no points,
            // as those go to the first eight rows of an event, from 10 down to 3.
            reportDb.execute(
                u"INSERT INTO results (heat_seq, lane_no, event_change, event_ptr, ind_rel, event_name, event_numltr, "
                "round_ltr, trk_field, evt_stroke, item_type, show_final, show_points, in_lanes, Div_Header, "
                "athrel_name, age_year, team_name, fin_time, fin_course, team_points, heat_no, res_wind) "
                "VALUES (?, ?, ?, ?, 'I', ?, ?, 'F', 'T', 'A', 'B', 1, 1, 1, ?, ?, '17', ?, ?, ' ', ?, ?, '+1.2')"_s,
                {i + 1, i % 100 + 1, event, event, u"Boys 100 Meter Dash %1"_s.arg(event), QString::number(event),
                 i % 50 < 25 ? u"Varsity"_s : u"Junior Varsity"_s, u"Lastname%1, Firstname%2"_s.arg(i % 997).arg(i % 89),
                 u"Velmora Track Club %1"_s.arg(i % 61), u"%1.%2"_s.arg(10 + i % 5).arg(i % 100, 2, 10, QChar(u'0')),
                 i % 100 < 8 ? 10 - i % 100 : 0, i % 100 / 8 + 1});
        }
        fill.commit();
    }
    db::Database meet; // no attempt series are asked for
    common::BasicMeetServices services;
    reports::MainLanguageLabels labels;
    reports::ResultsTextOptions options;
    options.showPreviousRound = true;
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied with the clock stopped, so the time is that of the rendering and the count below
        // doesn't include lines of earlier passes.
        reportDb.execute(u"DELETE FROM resultsplain"_s);
        state.ResumeTiming();
        if (!reports::RenderResultsText(reportDb, meet, options, {}, services, labels, prompt)) {
            state.SkipWithError("rendering failed");
            return;
        }
    }
    state.counters["lines"] = double(reportDb.selectFirst(u"SELECT COUNT(*) AS n FROM resultsplain"_s)->toLong(u"n"_s));
}
BENCHMARK(BM_ResultsText)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return velmora::bench::runWithCoreApplication(argc, argv); }
