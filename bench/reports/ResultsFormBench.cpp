// The results and meet-program screens over a championship meet: 400 events in four sessions,
// 6,000 athletes of 40 teams, 30,000 entries with results and points. Budgets: each screen's
// all-sessions event list with its entry and heat counts under 100 ms; the whole meet's results
// report, blocks, titles and team scores built by the screen's own procedures, into PDF under 5 s.
#include "ReportBenchMeet.h"
#include "ResultsScreenProcedures.h"
#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/ScriptedPrompt.h"
#include "reports/MeetProgramEventList.h"
#include "reports/ReportDatabase.h"
#include "reports/ResultsEventList.h"
#include "reports/ResultsReport.h"
#include "support/BenchMain.h"
#include "support/BenchMeet.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace velmora;
using namespace Qt::StringLiterals;

// 40 * 150 are the 6,000 athletes and 400 * 75 the 30,000 entries; the four sessions get 100
// events each.
constexpr int Teams = 40;
constexpr int AthletesPerTeam = 150;
constexpr int Events = 400;
constexpr int EntriesPerEvent = 75;
constexpr int Sessions = 4;

struct Meet {
    QTemporaryDir dir;
    QString path;
};

// Fills a new meet file in one transaction and returns null if the file cannot be created. The
// folder belongs to the returned object and goes with it.
std::unique_ptr<Meet> makeMeet()
{
    auto meet = std::make_unique<Meet>();
    bench::useProgramFolders(meet->dir);
    meet->path = meet->dir.filePath(u"meet.mdb"_s);
    if (!bench::createMeet(meet->path))
        return nullptr;
    db::Database db = db::Database::open(meet->path, db::OpenMode::Exclusive);
    db::Transaction transaction(db);
    const QList<qint64> athletes =
        bench::addTeams(db, Teams, AthletesPerTeam, [](int a) { return a % 2 ? u"M"_s : u"F"_s; });
    // Splits the athletes by the same odd and even rule that the call above gives to addTeams, so
    // the two must change together. Of a team's 150 athletes 75 go into each list, which makes
    // 3,000 women and 3,000 men.
    QList<qint64> women, men;
    for (int i = 0; i < athletes.size(); ++i)
        (i % AthletesPerTeam % 2 ? men : women).append(athletes.at(i));
    QList<qint64> sessions;
    for (int s = 1; s <= Sessions; ++s) {
        sessions.append(bench::addRow(db, u"Session"_s,
            {{u"Sess_no"_s, s},
             {u"Sess_day"_s, s},
             {u"Sess_name"_s, u"Session %1"_s.arg(s)}}));
    }
    // Runs on from event to event and is not reset, so the entries move through the lists: event 1
    // takes the women 0 to 74, event 2 the men 75 to 149, and event 41 starts at 3,000, which
    // wraps to 0. An event takes 75 in a row from a list of 3,000, so nobody is entered twice in
    // it.
    int next = 0;
    for (int e = 1; e <= Events; ++e) {
        const bool female = e % 2;
        db::NewRow event = db.addNew(u"Event"_s);
        // The number is read before the row is written, because the session item and the entries
        // below refer to the event by it.
        const qint64 ptr = event.counter();
        const QVariantMap fields{{"Event_no", e},        {"Ind_rel", "I"},      {"Event_sex", female ? "W" : "M"},
                                 {"Event_gender", female ? "F" : "M"}, {"Event_dist", 100 * (1 + e % 8)},
                                 {"Event_stroke", "A"},  {"Trk_Field", "T"},    {"Res_Meas", "M"},
                                 {"Low_age", 0},         {"High_Age", 109},     {"Event_rounds", 1},
                                 {"Event_stat", "S"},    {"Num_finlanes", 8},   {"Heats_infinal", 1},
                                 {"Std_lanes", "A"},     {"Score_event", true}};
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            event.set(it.key(), it.value());
        event.update();
        // Multiplying before dividing spreads the events evenly in whole numbers: event 100 gives
        // 396 / 400 = 0, event 101 gives 1 and event 400 gives 1596 / 400 = 3, the last session.
        bench::addRow(db, u"Sessitem"_s,
            {{u"Sess_order"_s, e},
             {u"Sess_ptr"_s, sessions.at((e - 1) * Sessions / Events)},
             {u"Event_ptr"_s, ptr},
             {u"Multi_ptr"_s, 0},
             {u"Sess_rnd"_s, u"F"_s}});
        // Hides the outer list for the rest of this event, so the entries are drawn from the
        // event's own sex.
        const QList<qint64>& athletes = female ? women : men;
        // Heats of eight in order of place: the last entry, i = 74, gets heat 10, lane 3, place 75
        // and the time 11.24. The first eight score 8 down to 1; for the others Ev_score is not
        // set.
        for (int i = 0; i < EntriesPerEvent; ++i) {
            db::NewRow entry = db.addNew(u"Entry"_s);
            entry.set(u"Event_ptr"_s, ptr);
            entry.set(u"Ath_no"_s, athletes.at(next++ % athletes.size()));
            entry.set(u"Fin_heat"_s, i / 8 + 1);
            entry.set(u"Fin_lane"_s, i % 8 + 1);
            entry.set(u"Fin_heatplace"_s, i % 8 + 1);
            entry.set(u"Fin_place"_s, i + 1);
            entry.set(u"Fin_Time"_s, 10.5 + i / 100.0);
            if (i < 8)
                entry.set(u"Ev_score"_s, 8 - i);
            entry.update();
        }
    }
    transaction.commit();
    return meet;
}

// The meet is the first member, so it is built before the rest and its folder is deleted only
// after `meetDb` has closed. A constructor cannot return a failure, so a null `meet` stands for
// one, and the benchmarks test it before they use the database.
struct Fixture {
    std::unique_ptr<Meet> meet = makeMeet();
    ui::ScriptedPrompt prompt;
    common::BasicMeetServices services;
    reports::MainLanguageLabels labels;
    db::Database meetDb;

    Fixture()
    {
        services.values.Meet_class = 1;
        services.values.Meet_meettype = 1;
        if (meet)
            meetDb = db::Database::open(meet->path, db::OpenMode::Exclusive);
    }
};

// The fixture is built outside the loop; the timed part is only the filling of the list, which is
// reused from pass to pass.
void BM_ResultsAllSessionsList(benchmark::State& state)
{
    Fixture f;
    if (!f.meet) {
        state.SkipWithError("no meet");
        return;
    }
    common::GridArray list;
    for (auto _ : state)
        reports::FillResultsEventList(f.meetDb, f.services, {}, list);
    state.counters["rows"] = list.rowCount();
}

void BM_MeetProgramAllSessionsList(benchmark::State& state)
{
    Fixture f;
    if (!f.meet) {
        state.SkipWithError("no meet");
        return;
    }
    common::GridArray list;
    for (auto _ : state)
        reports::FillMeetProgEventList(f.meetDb, f.services, u"M"_s, {}, list);
    state.counters["rows"] = list.rowCount();
}

// Sets up the screen's state as a user would leave it, then times the whole command, from building
// the rows to the PDF.
void BM_ResultsReportOfTheMeetToPdf(benchmark::State& state)
{
    Fixture f;
    if (!f.meet) {
        state.SkipWithError("no meet");
        return;
    }
    db::Database reportDb;
    // Possible only after the fixture is built, as that sets the program folder in which this
    // database is made.
    if (!bench::openNewReportDatabase(reportDb, f.prompt)) {
        state.SkipWithError("no report database");
        return;
    }
    reports::ReportHeaderSettings header;
    header.MeetDatabasePath = f.meet->path;
    header.Meet.MeetTitle = u"State Championships"_s;
    reports::ReportPrintContext printing;
    printing.ReportDatabase = &reportDb;
    printing.MeetDatabase = &f.meetDb;
    printing.MeetDatabasePath = f.meet->path;
    report::ReportEngine control;
    bench::ResultsScreenProcedures form(f.services, f.labels, f.meetDb, f.prompt);
    reports::FillResultsEventList(f.meetDb, f.services, {}, form.EventList);
    // Marks each listed event, from row 1 to the last, so that the report covers the whole meet.
    for (int row = 1; row <= form.EventList.lastRow(); ++row)
        form.EventList.set(row, 0, true);
    form.options.optColumn = reports::LayoutSingle;
    form.options.optFormat = 1;
    form.options.chkPref[size_t(reports::PrefTeamPoints)] = true;
    // The builder works on `form` and the objects above, which are declared before it and so
    // outlive it.
    reports::ResultsReportBuilder builder(form, {f.meetDb, reportDb, f.services.values, f.services, f.labels, printing,
                                                 control, header, f.prompt, f.meet->dir.filePath(u"results.pdf"_s)});
    for (auto _ : state) {
        // Another outcome than Printed ends the benchmark with the texts of the prompt, so a
        // failed report is not taken for a fast one.
        if (builder.cmdCreateReport_Click() != reports::ResultsReportOutcome::Printed) {
            state.SkipWithError(f.prompt.texts().join(u'\n').toStdString().c_str());
            return;
        }
    }
    // Read after the loop, outside the timing, from the table that the last pass left behind.
    state.counters["rows"] = double(reportDb.selectFirst(u"SELECT COUNT(*) AS n FROM results"_s)->toLong(u"n"_s));
}

BENCHMARK(BM_ResultsAllSessionsList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MeetProgramAllSessionsList)->Unit(benchmark::kMillisecond)->Iterations(5);
// A single pass, as the budget here is seconds for a whole report and not milliseconds for a list.
BENCHMARK(BM_ResultsReportOfTheMeetToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runWithApplication(argc, argv);
}
