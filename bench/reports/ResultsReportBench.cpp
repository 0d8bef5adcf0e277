// The results report of a championship meet: 400 event rounds (200 events of preliminaries and a
// final), 5,000 athletes, 20,000 entries with results, the "Single" layout with records,
// standards, qualifying marks and comments (520 pages). Budgets: the results rows under 1.5 s;
// rows and printout to PDF under 4 s; the printout alone within 1.3x its floor, the same pages
// painted straight onto a PDF file, measured in the same run.
#include "BarePages.h"
#include "ReportBenchMeet.h"
#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/ScriptedPrompt.h"
#include "reports/ReportDatabase.h"
#include "reports/ResultsReport.h"
#include "support/BenchMain.h"
#include "support/BenchMeet.h"
#include "support/KeepFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace velmora;
using namespace Qt::StringLiterals;

constexpr int Teams = 40;
constexpr int AthletesPerTeam = 125;
constexpr int Events = 200;
constexpr int EntriesPerEvent = 100;

class QuietForm : public reports::ResultsReportForm {
public:
    bool provides(Procedure) const override { return true; }
    void BuildResultsEventTitle(db::Database&, common::GridArray& list, int& runningNumber, bool, bool,
                               int& rowCount) override
    {
        list = rounds;
        rowCount = list.rowCount();
        runningNumber = rowCount;
    }
    void InsertRunningTeamScores(db::Database&, const reports::TeamScoreCall&, qint64&) override {}
    void WriteFlatHtmlResults(db::Database&, bool) override {}
    reports::ApNewsAnswers askApNews() override { return {}; }
    void WriteApNewsResults(db::Database&, bool, bool) override {}
    reports::MastersNewsAnswers askMastersNews() override { return {}; }
    void WriteMastersNewsResults(db::Database&, db::Database&, const reports::MastersNewsAnswers&) override {}

    common::GridArray rounds;
};

struct Meet {
    QTemporaryDir dir;
    QString path;
    common::GridArray grid;
};

void add(db::Database& db, const QString& table, const QVariantMap& fields)
{
    db::NewRow row = db.addNew(table);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        row.set(it.key(), it.value());
    row.update();
}

std::unique_ptr<Meet> makeMeet(bool headingOnly)
{
    auto meet = std::make_unique<Meet>();
    const QString program = bench::useProgramFolders(meet->dir);
    if (headingOnly)
        bench::writeHeadingOnlyReport(program, u"zorvresults1col.rpt"_s);
    meet->path = meet->dir.filePath(u"meet.mdb"_s);
    if (!bench::createMeet(meet->path))
        return nullptr;
    db::Database db = db::Database::open(meet->path, db::OpenMode::Exclusive);
    db::Transaction transaction(db);
    const QList<qint64> athletes = bench::addTeams(db, Teams, AthletesPerTeam, [](int) { return u"M"_s; });
    const qint64 recordTagPtr = bench::addRow(db, u"RecordTags"_s,
        {{u"tag_order"_s, 1},
         {u"tag_name"_s, u"Meet"_s},
         {u"tag_flag"_s, u"M"_s}});
    const qint64 standardTagPtr = bench::addRow(db, u"TagNames"_s,
        {{u"tag_name"_s, u"AQ"_s},
         {u"for_timestd"_s, true}});
    const qint64 qualifyingTagPtr = bench::addRow(db, u"TagNames"_s,
        {{u"tag_name"_s, u"QM"_s},
         {u"for_entryqual"_s, true}});

    meet->grid.redim(1, Events * 2, 0, 29);
    int next = 0;
    for (int e = 1; e <= Events; ++e) {
        db::NewRow event = db.addNew(u"Event"_s);
        const qint64 ptr = event.counter();
        const QVariantMap fields{{"Event_no", e},          {"Ind_rel", "I"},      {"Event_sex", "M"},
                                 {"Event_gender", "M"},    {"Event_dist", 100},   {"Event_stroke", "A"},
                                 {"Trk_Field", "T"},       {"Res_Meas", "M"},     {"Low_age", 0},
                                 {"High_Age", 109},        {"Event_rounds", 2},   {"Num_prelanes", 8},
                                 {"Num_finlanes", 8},      {"Heats_infinal", 1},  {"Std_lanes", "A"},
                                 {"Score_event", true},    {"Adv_How", "2"},      {"Top_no1", 1},
                                 {"Next_Best1", 3},        {"Comm_1", "Wind gauge at 50 m"}};
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            event.set(it.key(), it.value());
        event.update();
        add(db, u"RecordsbyEvent"_s, {{"tag_ptr", recordTagPtr}, {"event_ptr", ptr}, {"tag_gender", "M"}, {"low_age", 0},
                                      {"high_Age", 109}, {"Record_Time", 10.4}, {"Record_course", "M"},
                                      {"Record_Holder", "Old Timer"}});
        add(db, u"TimeStd"_s, {{"tag_ptr", standardTagPtr}, {"event_ptr", ptr}, {"tag_gender", "M"}, {"low_age", 0},
                               {"high_Age", 109}, {"tag_time", 10.8}, {"tag_course", "M"}});
        add(db, u"TimeStd"_s, {{"tag_ptr", qualifyingTagPtr}, {"event_ptr", ptr}, {"tag_gender", "M"}, {"low_age", 0},
                               {"high_Age", 109}, {"tag_time", 11.5}, {"tag_course", "M"}});
        for (int i = 0; i < EntriesPerEvent; ++i) {
            QVariantMap entry{{"Event_ptr", ptr},
                              {"Ath_no", athletes.at(next++ % athletes.size())},
                              {"ConvSeed_time", 10.5 + (i % 50) / 10.0},
                              {"ActualSeed_time", 10.5 + (i % 50) / 10.0},
                              {"ConvSeed_course", "M"},
                              {"Pre_heat", i / 8 + 1},
                              {"Pre_heatplace", i % 8 + 1},
                              {"Pre_place", i + 1},
                              {"Pre_Time", 10.6 + i / 100.0}};
            if (i < 8) {
                entry.insert(u"Fin_heat"_s, 1);
                entry.insert(u"Fin_place"_s, i + 1);
                entry.insert(u"Fin_Time"_s, 10.5 + i / 100.0);
                entry.insert(u"Ev_score"_s, 8 - i);
            }
            add(db, u"Entry"_s, entry);
        }
        for (int round = 0; round < 2; ++round) {
            const int row = (e - 1) * 2 + round + 1;
            meet->grid.set(row, 1, QString::number(e));
            meet->grid.set(row, 2, round == 0 ? u"P"_s : u"F"_s);
            meet->grid.set(row, 5, u"Boys 100 Meter Dash"_s);
            meet->grid.set(row, 6, QString::number(ptr));
            meet->grid.set(row, 7, u"2"_s);
            meet->grid.set(row, 8, u"M"_s);
            meet->grid.set(row, 9, u"100"_s);
            meet->grid.set(row, 10, u"A"_s);
            meet->grid.set(row, 11, u"I"_s);
            meet->grid.set(row, 15, u"A"_s);
            meet->grid.set(row, 17, u"1"_s);
            meet->grid.set(row, 21, true);
            meet->grid.set(row, 22, u"0"_s);
            meet->grid.set(row, 23, u"109"_s);
            meet->grid.set(row, 24, false);
            meet->grid.set(row, 25, u"0"_s);
            meet->grid.set(row, 26, u"B"_s);
            meet->grid.set(row, 28, u"0"_s);
            meet->grid.set(row, 29, u"%1%2"_s.arg(e, 4, 10, QChar(u'0')).arg(round));
        }
    }
    transaction.commit();
    return meet;
}

// Everything a run of the results report uses, as its form hands it over.
struct Results {
    explicit Results(bool headingOnly) : meet(makeMeet(headingOnly))
    {
        if (!meet || !bench::openNewReportDatabase(reportDb, prompt))
            return;
        meetDb = db::Database::open(meet->path, db::OpenMode::Exclusive);
        services.values.Meet_class = 1;
        services.values.Meet_meettype = 1;
        header.MeetDatabasePath = meet->path;
        header.Meet.MeetTitle = u"State Championships"_s;
        printing.ReportDatabase = &reportDb;
        printing.MeetDatabase = &meetDb;
        printing.MeetDatabasePath = meet->path;
        form.rounds = meet->grid;
        form.EventList = meet->grid;
        form.EventList.set(1, 0, true);
        for (int pref : {reports::PrefRecords, reports::PrefStandards, reports::PrefEntryQual, reports::PrefComments,
                         reports::PrefEntryMarks, reports::PrefAdvanceFormula})
            form.options.chkPref[size_t(pref)] = true;
        form.options.optColumn = reports::LayoutSingle;
        builder = std::make_unique<reports::ResultsReportBuilder>(
            form, reports::ResultsReportContext{meetDb, reportDb, services.values, services, labels, printing, control,
                                               header, prompt, meet->dir.filePath(u"results.pdf"_s)});
        ready = true;
    }
    bool create() { return builder->cmdCreateReport_Click() == reports::ResultsReportOutcome::Printed; }

    std::unique_ptr<Meet> meet;
    bool ready = false;
    ui::ScriptedPrompt prompt;
    db::Database reportDb;
    db::Database meetDb;
    common::BasicMeetServices services;
    reports::MainLanguageLabels labels;
    reports::ReportHeaderSettings header;
    reports::ReportPrintContext printing;
    report::ReportEngine control;
    QuietForm form;
    std::unique_ptr<reports::ResultsReportBuilder> builder;
};

// Kept under `name` with VELMORA_BENCH_KEEP (run both builds with QT_HASH_SEED=0, which fixes the
// order of the embedded fonts, and under one fixed clock, which the pages print).
void keepPdf(const Results& results, const char* name)
{
    bench::keepFile(results.meet->dir.filePath(u"results.pdf"_s), name);
}

void runResults(benchmark::State& state, bool headingOnly)
{
    Results results(headingOnly);
    if (!results.ready) {
        state.SkipWithError("no meet");
        return;
    }
    for (auto _ : state) {
        if (!results.create()) {
            state.SkipWithError(results.prompt.texts().join(u'\n').toStdString().c_str());
            return;
        }
    }
    state.counters["rows"] = double(results.reportDb.selectFirst(u"SELECT COUNT(*) AS n FROM results"_s)->toLong(u"n"_s));
    keepPdf(results, headingOnly ? "results-heading.pdf" : "results.pdf");
}

void BM_ResultsReportRows(benchmark::State& state) { runResults(state, true); }
void BM_ResultsReportToPdf(benchmark::State& state) { runResults(state, false); }

// The printout alone: the rows written once, then the report printed to PDF, beside its floor,
// the same pages painted straight onto a PDF file; within 1.3 times the floor.
void BM_ResultsReportPrintToPdf(benchmark::State& state)
{
    Results results(false);
    if (!results.ready || !results.create()) {
        state.SkipWithError("no report");
        return;
    }
    bench::printBesideBarePages(state, results.control, results.meet->dir.filePath(u"bare.pdf"_s), 1.3);
}

BENCHMARK(BM_ResultsReportRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ResultsReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ResultsReportPrintToPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runWithApplication(argc, argv);
}
