// The meet program of a championship meet: 300 event rounds, 5,000 athletes, 20,000 entries in
// heats of eight, event comments, two columns (263 pages). Budgets: the heat-sheet rows under
// 1 s; rows and printout to PDF under 4 s; the printout alone within 1.5x its floor, the same pages
// painted straight onto a PDF file, measured in the same run.
#include "BarePages.h"
#include "ReportBenchMeet.h"
#include "common/EventList.h"
#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/ScriptedPrompt.h"
#include "reports/MeetProgramRun.h"
#include "reports/ReportDatabase.h"
#include "support/BenchMain.h"
#include "support/BenchMeet.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace velmora;
using namespace Qt::StringLiterals;

// Times the meet program in three ways: its rows with hardly any printing, rows and printout
// together, and the printout alone. makeMeet builds the database together with the event list that
// a form would otherwise supply, and Program wires both to the databases, the engine and the
// creator. The first two benchmarks go through runProgram and differ only in the layout used. The
// third creates the program once and then hands the same engine to printBesideBarePages, which
// compares it with bare pages.
constexpr int Teams = 40;
constexpr int AthletesPerTeam = 125;
constexpr int Events = 300;
constexpr int Entries = 20000;

// Answers the creator's calls without a window. Only the caption returns something; the other
// overrides do nothing.
class QuietForm : public reports::MeetProgramForm {
public:
    QString createReportCaption() const override { return u"Create Report"_s; }
    void setCreateReportButton(const QString&, int) override {}
    void setBusyPointer(bool) override {}
    void processEvents() override {}
    void unload() override {}
};

// list belongs with the database: it holds the keys of the events stored at path, so it is of use
// only with this very file.
struct Meet {
    QTemporaryDir dir;
    QString path;
    common::GridArray list;
};

// The meet, built once per program folder.
std::unique_ptr<Meet> makeMeet(bool headingOnly)
{
    auto meet = std::make_unique<Meet>();
    const QString program = bench::useProgramFolders(meet->dir);
    // The two-column layout is replaced only for the rows benchmark. The other two keep the real
    // one because they measure the printing.
    if (headingOnly)
        bench::writeHeadingOnlyReport(program, u"zorvheatsheet2col.rpt"_s);
    meet->path = meet->dir.filePath(u"meet.mdb"_s);
    if (!bench::createMeet(meet->path))
        return nullptr;
    db::Database db = db::Database::open(meet->path, db::OpenMode::Exclusive);
    db::Transaction transaction(db);
    const QList<qint64> athletes = bench::addTeams(db, Teams, AthletesPerTeam, [](int) { return u"M"_s; });
    // Rows run from 1 to 300, so the row index equals the event number. Columns run from 0 to 29,
    // and the column constants used below have to stay in that range.
    meet->list.redim(1, Events, 0, 29);
    const int perEvent = Entries / Events;
    // Runs on across events, so athletes are used in turn: 20,000 entries over 5,000 athletes make
    // four each. An event takes at most 67 in a row, so no athlete is in it twice.
    int next = 0;
    for (int e = 1; e <= Events; ++e) {
        db::NewRow event = db.addNew(u"Event"_s);
        // The key is needed twice, for the entries and for the event list, so it is taken from the
        // new row before that row is written.
        const qint64 ptr = event.counter();
        const QVariantMap fields{{"Event_no", e},          {"Ind_rel", "I"},     {"Event_sex", "M"},
                                 {"Event_gender", "M"},    {"Event_dist", 100},  {"Event_stroke", "A"},
                                 {"Trk_Field", "T"},       {"Seed_Meas", "M"},   {"Res_Meas", "M"},
                                 {"Low_age", 0},           {"High_Age", 109},    {"Event_rounds", 1},
                                 {"Num_finlanes", 8},      {"Std_lanes", "1"},   {"Comm_1", "Wind gauge at 50 m"},
                                 {"Comm_2", "Check in 30 minutes before"}};
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            event.set(it.key(), it.value());
        event.update();
        // 20,000 / 300 is 66 with 200 left over, so the first 200 events get 67 entries and the
        // rest 66: 13,400 + 6,600 = 20,000.
        const int count = perEvent + (e <= Entries % Events ? 1 : 0);
        // Lanes fill from 1 to 8 before the next heat starts. The last entry of a 67-entry event,
        // i = 66, gets heat 9 and lane 3, so the ninth heat is a short one.
        for (int i = 0; i < count; ++i) {
            bench::addRow(db, u"Entry"_s,
                {{u"Event_ptr"_s, ptr},
                 {u"Ath_no"_s, athletes.at(next++ % athletes.size())},
                 {u"ConvSeed_time"_s, 10.5 + (i % 50) / 10.0},
                 {u"Fin_heat"_s, i / 8 + 1},
                 {u"Fin_lane"_s, i % 8 + 1}});
        }
        namespace col = common::EventListColumn;
        // The list row repeats facts of the Event row as text, such as one round and eight lanes.
        // A change to the fields above has to be made here too, or list and database disagree.
        meet->list.set(e, col::Tick, true);
        meet->list.set(e, col::ShownNumber, QString::number(e));
        meet->list.set(e, col::Round, u"F"_s);
        meet->list.set(e, col::ListKind, u"Heats"_s);
        meet->list.set(e, col::Title, u"Boys 100 Meter Dash"_s);
        meet->list.set(e, col::EventPtr, QString::number(ptr));
        meet->list.set(e, col::Rounds, u"1"_s);
        meet->list.set(e, col::IndRel, u"I"_s);
        meet->list.set(e, col::EventStatus, u"1"_s);
        meet->list.set(e, col::Lanes, u"8"_s);
        meet->list.set(e, col::LaneOrder, u"A"_s);
        meet->list.set(e, col::Scored, false);
        meet->list.set(e, col::MeasureOrSubEvent, u"0"_s);
    }
    transaction.commit();
    return meet;
}

// Everything a run of the meet program uses, as its form hands it over.
struct Program {
    // ready stays false on the early return, and callers must test it before create(), because
    // meet may be null and the inputs unset. The inputs point to members of this same object, so a
    // Program must not be copied or moved once it is built.
    explicit Program(bool headingOnly) : meet(makeMeet(headingOnly))
    {
        if (!meet || !bench::openNewReportDatabase(reportDb, prompt))
            return;
        meetDb = db::Database::open(meet->path, db::OpenMode::Exclusive);
        header.MeetDatabasePath = meet->path;
        header.Meet.MeetTitle = u"State Championships"_s;
        printing.ReportDatabase = &reportDb;
        printing.MeetDatabase = &meetDb;
        printing.MeetDatabasePath = meet->path;
        in.options.column = 1;
        in.options.pref[reports::pref::EventComments] = true;
        in.options.pref[reports::pref::EntryMarks] = true;
        in.eventList = &meet->list;
        in.meet = &meetDb;
        in.reports = &reportDb;
        in.services = &services;
        in.labels = &labels;
        in.header = &header;
        in.printing = &printing;
        in.control = &control;
        in.prompt = &prompt;
        in.form = &form;
        in.pdfFile = meet->dir.filePath(u"program.pdf"_s);
        ready = true;
    }
    bool create()
    {
        return creator.createReport(in) == reports::MeetProgramOutcome::Printed;
    }

    // Declared first and so destroyed last: the databases below close before the temporary folder
    // is deleted.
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
    reports::MeetProgramCreator creator;
    reports::MeetProgramInputs in;
};

void runProgram(benchmark::State& state, bool headingOnly)
{
    // Built ahead of the loop, so neither the meet nor the opening of the databases is timed.
    Program program(headingOnly);
    if (!program.ready) {
        state.SkipWithError("no meet");
        return;
    }
    for (auto _ : state) {
        if (!program.create()) {
            state.SkipWithError(program.prompt.texts().join(u'\n').toStdString().c_str());
            return;
        }
    }
    // Counts what the last pass left in heatsheet. The query runs after the loop and adds nothing
    // to the time.
    state.counters["rows"] = double(program.reportDb.selectFirst(u"SELECT COUNT(*) AS n FROM heatsheet"_s)->toLong(u"n"_s));
}

// The heading-only layout leaves almost nothing to print, so the time is mainly that of writing
// the rows.
void BM_MeetProgramRows(benchmark::State& state) { runProgram(state, true); }
void BM_MeetProgramToPdf(benchmark::State& state) { runProgram(state, false); }

// The printout alone: the rows written once, then the program printed to PDF, beside its floor,
// the same pages painted straight onto a PDF file.
void BM_MeetProgramPrintToPdf(benchmark::State& state)
{
    Program program(false);
    // create() has to succeed first: it writes the rows and runs the report through control, the
    // engine that is then measured. That first printout is not timed.
    if (!program.ready || !program.create()) {
        state.SkipWithError("no program");
        return;
    }
    bench::printBesideBarePages(state, program.control, program.meet->dir.filePath(u"bare.pdf"_s));
}

BENCHMARK(BM_MeetProgramRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MeetProgramToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
// With UseManualTime the library takes the time handed to SetIterationTime instead of its own
// clock, so the loop has to report one for each pass.
BENCHMARK(BM_MeetProgramPrintToPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runWithApplication(argc, argv);
}
