// The flat HTML meet program of a championship meet: 20,000 heatsheet rows in 400 event rounds
// of heats of eight, each round with comments, records and standards. Budget: the page written and
// saved under 500 ms.
#include "ReportBenchMeet.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "reports/MeetProgramHtml.h"
#include "reports/ReportDatabase.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace velmora;
using namespace Qt::StringLiterals;

// Times the writing of the flat HTML meet program from a filled report database. No meet database
// is involved: fill puts rows straight into heatsheet and its companion tables, linked by the
// round number as event_ptr. Each pass then lets WriteMeetProgHtml read them and save one page to
// a fixed path, and the size of the last page is reported.
constexpr int Rows = 20000;
constexpr int Rounds = 400;

// Expects an empty parameters table, because it adds the one row of settings itself. Everything
// goes in as one transaction, since a commit for each of the 20,000 rows would be far slower.
void fill(db::Database& reports)
{
    db::Transaction transaction(reports);
    reports.execute(u"INSERT INTO parameters (header_1, age_yr, linefor_results) VALUES (?, ?, ?)"_s,
                    {u"State Championships"_s, u"A"_s, true});
    // 20,000 / 400 = 50 rows per round, which makes six full heats and a seventh with two lanes.
    const int perRound = Rows / Rounds;
    for (int round = 1; round <= Rounds; ++round) {
        for (int i = 0; i < perRound; ++i) {
            db::NewRow row = reports.addNew(u"heatsheet"_s);
            const int heat = i / 8 + 1;
            // Gives each heat its own ascending number: round 12, heat 3 becomes 1203. This holds
            // while a round has fewer than 100 heats; beyond that the numbers would run into the
            // next round.
            row.set(u"heat_seq"_s, double(round * 100 + heat));
            row.set(u"event_ptr"_s, round);
            row.set(u"event_numltr"_s, QString::number(round));
            row.set(u"ind_rel"_s, u"I"_s);
            row.set(u"event_name"_s, u"Girls 15-16 400 Meter Hurdles"_s);
            row.set(u"round_ltr"_s, u"P"_s);
            row.set(u"num_rnds"_s, 2);
            row.set(u"trk_field"_s, u"T"_s);
            row.set(u"heat_no"_s, heat);
            row.set(u"heat_note"_s, u"Preliminaries"_s);
            row.set(u"lane_no"_s, i % 8 + 1);
            row.set(u"lane_alpha"_s, u" "_s);
            row.set(u"comp_no"_s, QString::number(1000 + i));
            // The apostrophe, ampersand and angle brackets make the page writer deal with
            // characters that have a meaning in HTML.
            row.set(u"athrel_name"_s, u"O'Neil & <Co>, Athlete %1"_s.arg(i));
            row.set(u"age_year"_s, u"16"_s);
            row.set(u"team_short"_s, u"Northfield Harriers"_s);
            // i stays below 50, so the times run from 1:02.10 to 1:02.59. Starting at 10 keeps the
            // fraction at two digits.
            row.set(u"seed_time"_s, u"1:02.%1"_s.arg(10 + i % 80));
            row.set(u"seed_course"_s, u"M"_s);
            row.set(u"time_std"_s, u"AQ"_s);
            // The eight name columns hold a space instead of NULL, although the rows are
            // individual entries.
            for (int leg = 1; leg <= 8; ++leg)
                row.set(u"rname_%1"_s.arg(leg), u" "_s);
            row.update();
        }
        // Each round gets one comment, one record and one standard, so the page has all three to
        // write for every event.
        reports.execute(u"INSERT INTO evtcomm (event_ptr, comment_1) VALUES (?, ?)"_s, {round, u"Wind gauge on"_s});
        reports.execute(u"INSERT INTO records (event_ptr, reclabel_1, rectime_1, recholder_1, recteam_1) "
                        "VALUES (?, ?, ?, ?, ?)"_s,
                        {round, u"Meet"_s, u"58.12"_s, u"Smith, Jo"_s, u"Hawks"_s});
        reports.execute(u"INSERT INTO timestds (event_ptr, tstdlabel_1, tstdtime_1) VALUES (?, ?, ?)"_s,
                        {round, u"AQ"_s, u"1:01.00"_s});
    }
    transaction.commit();
}

void BM_MeetProgramFlatHtml(benchmark::State& state)
{
    // Declared before the report database, so the folder is removed only after the database object
    // is gone.
    QTemporaryDir dir;
    bench::useProgramFolders(dir);
    ui::ScriptedPrompt prompt;
    db::Database reports;
    if (!bench::openNewReportDatabase(reports, prompt)) {
        state.SkipWithError("no report database");
        return;
    }
    // Clears whatever a new report database already holds here, so that the row inserted by fill
    // is the only one.
    reports.execute(u"DELETE FROM parameters"_s);
    fill(reports);

    reports::MainLanguageLabels labels;
    reports::MeetProgHtmlSettings settings;
    settings.labels = &labels;
    // Records, standards and comments are switched on to match the rows that fill wrote; without
    // these boxes that data would not count towards the time.
    for (int box : {reports::pref::Records, reports::pref::MarkStandards, reports::pref::EventComments,
                    reports::pref::CompetitorNo, reports::pref::EntryMarks})
        settings.options.pref[size_t(box)] = true;
    const QString target = dir.filePath(u"MeetProg.htm"_s);
    // Stands in for the file dialog: it ignores its arguments and returns the fixed path. It
    // refers to target, which therefore has to live as long as the loop.
    const auto chooser = [&](const QString&, const QString&, const QString&, const QString&) { return target; };
    for (auto _ : state) {
        // Removing the previous page makes each pass create the file anew. On the first pass there
        // is nothing to remove, which does no harm.
        QFile::remove(target);
        QString folder;
        if (!reports::WriteMeetProgHtml(reports, settings, folder, chooser, prompt)) {
            state.SkipWithError(prompt.texts().join(u'\n').toStdString().c_str());
            return;
        }
    }
    // Read after the loop, so this is the size of the page saved last.
    state.counters["bytes"] = double(QFile(target).size());
}

BENCHMARK(BM_MeetProgramFlatHtml)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return velmora::bench::runWithCoreApplication(argc, argv); }
