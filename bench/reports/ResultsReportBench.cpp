// The results report of a championship meet: 400 event rounds (200 events of preliminaries and a
// final), 5,000 athletes, 20,000 entries with results, the "Single" layout with records,
// standards, qualifying marks and comments (520 pages). Budgets: the results rows under 1.5 s;
// rows and printout to PDF under 4 s; the printout alone within 1.3x its floor, the same pages
// painted straight onto a PDF file, measured in the same run.
//
// And a school meet of 70 teams in the "Double" layout: a girls' and a boys' 100 m and a boys'
// relay of 70 entries each, one of every team, scored, with the team scores of both sexes, whose
// men's table goes on from the foot of a column at the top of the next under its title marked
// continued. Budget: the printout within 1.3x its floor.
#include "BarePages.h"
#include "ReportBenchMeet.h"
#include "ResultsScreenProcedures.h"
#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/ScriptedPrompt.h"
#include "reports/ReportDatabase.h"
#include "reports/ResultsEventList.h"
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

// Everything a run of the results report uses, as its form hands it over; `ready` once the
// meet and the report database are there.
struct ReportRun {
    ReportRun(std::unique_ptr<Meet> made, const QString& meetTitle) : meet(std::move(made))
    {
        if (!meet || !bench::openNewReportDatabase(reportDb, prompt))
            return;
        meetDb = db::Database::open(meet->path, db::OpenMode::Exclusive);
        services.values.Meet_class = 1;
        services.values.Meet_meettype = 1;
        header.MeetDatabasePath = meet->path;
        header.Meet.MeetTitle = meetTitle;
        printing.ReportDatabase = &reportDb;
        printing.MeetDatabase = &meetDb;
        printing.MeetDatabasePath = meet->path;
        ready = true;
    }
    // The report the form asks for, made by its Create Report.
    void madeBy(reports::ResultsReportForm& form)
    {
        builder = std::make_unique<reports::ResultsReportBuilder>(
            form, reports::ResultsReportContext{meetDb, reportDb, services.values, services, labels, printing, control,
                                               header, prompt, pdf()});
    }
    bool create() { return builder->cmdCreateReport_Click() == reports::ResultsReportOutcome::Printed; }
    QString pdf() const { return meet->dir.filePath(u"results.pdf"_s); }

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
    std::unique_ptr<reports::ResultsReportBuilder> builder;
};

// The championship's report: its rounds as one list, every annotation, Single.
struct Results : ReportRun {
    explicit Results(bool headingOnly) : ReportRun(makeMeet(headingOnly), u"State Championships"_s)
    {
        if (!ready)
            return;
        form.rounds = meet->grid;
        form.EventList = meet->grid;
        form.EventList.set(1, 0, true);
        for (int pref : {reports::PrefRecords, reports::PrefStandards, reports::PrefEntryQual, reports::PrefComments,
                         reports::PrefEntryMarks, reports::PrefAdvanceFormula})
            form.options.chkPref[size_t(pref)] = true;
        form.options.optColumn = reports::LayoutSingle;
        madeBy(form);
    }

    QuietForm form;
};

// Kept under `name` with VELMORA_BENCH_KEEP (run both builds with QT_HASH_SEED=0, which fixes the
// order of the embedded fonts, and under one fixed clock, which the pages print).
void keepPdf(const ReportRun& results, const char* name)
{
    bench::keepFile(results.pdf(), name);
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

constexpr int SchoolTeams = 70;

// The school meet: a girl and a boy of each team, each team placed in its own order in the three
// events (team 0 first), every place with points.
std::unique_ptr<Meet> makeSchoolMeet()
{
    auto meet = std::make_unique<Meet>();
    bench::useProgramFolders(meet->dir);
    meet->path = meet->dir.filePath(u"meet.mdb"_s);
    if (!bench::createMeet(meet->path))
        return nullptr;
    db::Database db = db::Database::open(meet->path, db::OpenMode::Exclusive);
    db::Transaction transaction(db);
    const QList<qint64> athletes = bench::addTeams(db, SchoolTeams, 2, [](int a) { return a ? u"M"_s : u"F"_s; });
    const auto addEvent = [&db](int number, const char* gender, const char* sex, bool relay) {
        QVariantMap fields{{"Event_no", number},     {"Ind_rel", relay ? "R" : "I"}, {"Event_sex", sex},
                           {"Event_gender", gender}, {"Event_dist", relay ? 400 : 100},
                           {"Event_stroke", relay ? "W" : "A"},
                           {"Trk_Field", "T"},       {"Res_Meas", "M"},       {"Low_age", 0},
                           {"High_Age", 109},        {"Event_rounds", 1},     {"Event_stat", "S"},
                           {"Num_finlanes", 8},      {"Heats_infinal", 1},    {"Std_lanes", "A"},
                           {"Score_event", true}};
        if (relay)
            fields.insert(u"Relay_size"_s, 4);
        return bench::addRow(db, u"Event"_s, fields);
    };
    const qint64 girls = addEvent(1, "F", "G", false);
    const qint64 boys = addEvent(2, "M", "B", false);
    const qint64 relay = addEvent(3, "M", "B", true);
    const std::vector<db::Row> teams = db.select(u"SELECT Team_no FROM Team ORDER BY Team_no"_s);
    for (int t = 0; t < SchoolTeams; ++t) {
        const QVariantMap result{{"Fin_heat", 1 + t / 8}, {"Fin_lane", 1 + t % 8}, {"Fin_heatplace", 1 + t % 8},
                                 {"Fin_place", t + 1}, {"Ev_score", SchoolTeams - t}};
        for (const auto& [event, athlete] : {std::pair{girls, 2 * t}, std::pair{boys, 2 * t + 1}}) {
            QVariantMap entry = result;
            entry.insert({{"Event_ptr", event}, {"Ath_no", athletes.at(athlete)}, {"Fin_Time", 11.0 + t / 10.0}});
            add(db, u"Entry"_s, entry);
        }
        QVariantMap team = result;
        team.insert({{"Event_ptr", relay}, {"Team_no", teams.at(size_t(t)).value(0)}, {"Team_ltr", "A"},
                     {"Fin_Time", 44.0 + t / 10.0}});
        add(db, u"Relay"_s, team);
    }
    transaction.commit();
    return meet;
}

// Reports, Results of the school meet as the screen makes it: every round ticked, Double, team
// points of both sexes.
struct SchoolResults : ReportRun {
    SchoolResults() : ReportRun(makeSchoolMeet(), u"County Schools"_s), form(services, labels, meetDb, prompt)
    {
        if (!ready)
            return;
        reports::FillResultsEventList(meetDb, services, {}, form.EventList);
        for (int row = 1; row <= form.EventList.lastRow(); ++row)
            form.EventList.set(row, 0, true);
        form.options.optColumn = reports::LayoutDouble;
        form.options.optFormat = 1;
        form.options.optSex = 3;
        form.options.chkPref[size_t(reports::PrefTeamPoints)] = true;
        madeBy(form);
        ready = form.EventList.rowCount() > 0;
    }

    bench::ResultsScreenProcedures form;
};

// The school meet's printout in the Double layout, its rows written once, beside its floor.
void BM_DoubleTeamScoresPrintToPdf(benchmark::State& state)
{
    SchoolResults results;
    if (!results.ready || !results.create()) {
        state.SkipWithError(("no report: " + results.prompt.texts().join(u'\n')).toStdString().c_str());
        return;
    }
    keepPdf(results, "results-double.pdf");
    bench::printBesideBarePages(state, results.control, results.meet->dir.filePath(u"bare.pdf"_s), 1.3);
}

BENCHMARK(BM_ResultsReportRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ResultsReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ResultsReportPrintToPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DoubleTeamScoresPrintToPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runWithApplication(argc, argv);
}
