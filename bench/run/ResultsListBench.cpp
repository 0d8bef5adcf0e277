// The run screen's List over generated rounds.
// Budgets: a 20-heat, 400-entry final listed by heat, overall and with the team standings under
// 100 ms, as rows alone and with their text lines, and into PDF under 2 s; a 2,000-runner
// cross-country final listed with its text lines under 300 ms.
#include "common/GridArray.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/ScriptedPrompt.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportPrinting.h"
#include "run/ResultsList.h"
#include "run/RunEventList.h"
#include "run/RunRound.h"
#include "support/BenchMain.h"
#include "support/BenchMeet.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

// One final of `heats` heats of `perHeat` athletes of 40 teams, placed and scored; "C" a
// cross-country race.
class ListMeet {
public:
    // Writes a finished round to the meet, then opens it through the program's own event list and
    // round loader, and last creates and opens the report database. Each early return leaves
    // m_ready false, which listRound checks before it lists anything.
    ListMeet(int heats, int perHeat, const QString& type)
    {
        // The report database of a folder of its own: the user's is held by any program or
        // benchmark running beside this one.
        bench::useProgramFolders(m_dir);
        if (!bench::openNewMeet(m_session, m_dir.filePath(QStringLiteral("list.mdb"))))
            return;
        db::Database& meet = m_session.MeetDatabase();
        // Stored before the settings are loaded, so the session picks it up.
        meet.execute(QStringLiteral("UPDATE Meet SET Scores_afterevt = ?"), {true});
        database::LoadMeetSettings(false, m_session);
        db::Transaction transaction(meet);
        QList<qint64> teams;
        for (int t = 1; t <= 40; ++t) {
            teams << bench::addRow(meet, QStringLiteral("Team"),
                {{QStringLiteral("Team_name"), QStringLiteral("Team %1").arg(t)},
                 {QStringLiteral("Team_abbr"), QStringLiteral("T%1").arg(t)}});
        }
        // Built field by field rather than with addRow, from one map of values. The type decides
        // the distance: 5000 for "C", 100 otherwise.
        db::NewRow event = meet.addNew(QStringLiteral("Event"));
        const QVariantMap values{{"Event_no", 1},       {"Ind_rel", "I"},      {"Event_gender", "M"}, {"Event_sex", "M"},
                                 {"Event_stroke", "A"}, {"Event_dist", type == "C" ? 5000.0 : 100.0},
                                 {"Low_age", 0},        {"High_Age", 109},     {"Trk_Field", "T"},    {"Seed_Meas", "M"},
                                 {"Res_Meas", "M"},     {"Event_rounds", 1},   {"Event_stat", "S"},   {"Num_prelanes", perHeat},
                                 {"Std_lanes", "1"},    {"Score_event", true}, {"Event_Type", type}, {"Heats_infinal", heats}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            event.set(it.key(), it.value());
        // The new event's key, taken from the row being added; every entry below refers to it, and
        // so does nothing else in the class.
        m_eventPtr = event.counter();
        event.update();
        // Counts the runners through all heats without restarting, while l starts again at 1 in
        // each heat.
        int n = 0;
        for (int h = 1; h <= heats; ++h) {
            for (int l = 1; l <= perHeat; ++l, ++n) {
                // Runners are dealt to the teams in turn: n = 0 and n = 40 are both in the first
                // team. That makes 10 runners a team in the 400-entry round and 50 in the
                // 2,000-runner race.
                const qint64 athNo = bench::addRow(meet, QStringLiteral("Athlete"),
                    {{QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg(n)},
                     {QStringLiteral("First_name"), QStringLiteral("Pat")},
                     {QStringLiteral("Team_no"), teams[n % 40]},
                     {QStringLiteral("Ath_Sex"), QStringLiteral("M")}});
                // Places and scores are written directly, and agree with the times because these
                // rise by 0.01 with n. The first runner of heat 2 in a 20-lane round has n = 20:
                // time 10.20, heat place 1, overall place 21, score 0. The first eight runners
                // score 8 down to 1.
                bench::addRow(meet, QStringLiteral("Entry"),
                    {{QStringLiteral("Event_ptr"), m_eventPtr},
                     {QStringLiteral("Ath_no"), athNo},
                     {QStringLiteral("Fin_heat"), h},
                     {QStringLiteral("Fin_lane"), l},
                     {QStringLiteral("Fin_Time"), 10.0 + 0.01 * n},
                     {QStringLiteral("Fin_heatplace"), l},
                     {QStringLiteral("Fin_place"), n + 1},
                     {QStringLiteral("Ev_score"), n < 8 ? 8 - n : 0}});
            }
        }
        transaction.commit();
        // Reads the committed rows back. m_list must be filled first, since OpenEventRound finds
        // the event in it.
        run::LoadSessionEventList(meet, 0, m_list, m_session.services(), false);
        run::OpenEventRound(m_session, m_list, 1, round);
        QList<reports::KeywordLabelRow> keywordLabels;
        if (!reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, m_prompt))
            return;
        // Opened from the path that reports itself gives, after CreateReportDatabase has made the
        // file. The session keeps the handle.
        m_session.ReportDatabase() = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        // printing holds plain pointers to the two databases owned by m_session. They stay valid
        // because both are members of this object, and for as long as it is not moved.
        printing.ReportDatabase = &m_session.ReportDatabase();
        printing.MeetDatabase = &meet;
        printing.Labels.set({{"l_results", "Results"}, {"l_finals", "Finals"}, {"l_heat", "Heat"}}, {});
        m_ready = round.open;
    }
    bool ready() const { return m_ready; }

    // Runs the whole List command. With html set, the chooser's empty file name ends it in
    // HtmlNotWritten, the outcome the benchmarks expect there; without html and with a PDF path
    // they expect Printed.
    run::ResultsListOutcome list(const run::ResultsListOptions& options, bool html, const QString& pdf)
    {
        run::ResultsListRequests requests;
        requests.ListFollowsScore = true;
        requests.HtmlPageRequest = html;
        run::ResultsListContext context{m_session, round, printing, control};
        context.pdfFile = pdf;
        // The page's save dialog is left with Cancel: its lines are made, no file is kept.
        context.chooser = [](const QString&, const QString&, const QString&, const QString&) { return QString(); };
        return run::cmdList_Click(context, options, requests);
    }
    // The rows alone: the work tables filled, nothing rendered or printed.
    run::ResultsListOutcome fill(const run::ResultsListOptions& options)
    {
        // The same request as in list(), so that the two timings differ by the rendering and not
        // by what is listed.
        run::ResultsListRequests requests;
        requests.ListFollowsScore = true;
        run::ResultsListContext context{m_session, round, printing, control};
        return run::FillResultsList(context, options, requests);
    }
    // COUNT(*) yields one row even for an empty table, so the result of selectFirst can be read
    // without a test.
    int resultRows() { return m_session.ReportDatabase().selectFirst(QStringLiteral("SELECT COUNT(*) FROM results"))->value(0).toInt(); }
    QString pdfPath() const { return m_dir.filePath(QStringLiteral("list.pdf")); }

    run::OpenRound round;

private:
    // Declared ahead of the session, so the folder is removed after the session has been
    // destroyed. m_prompt likewise precedes m_session, which is constructed with a reference to
    // it.
    QTemporaryDir m_dir;
    ui::ScriptedPrompt m_prompt;
    database::MeetSession m_session{m_prompt};
    common::GridArray m_list;
    qint64 m_eventPtr = 0;
    reports::ReportPrintContext printing;
    report::ReportEngine control;
    bool m_ready = false;
};

// Lists the round of a generated meet in every iteration; `list` gives its outcome, which must be
// `expected`.
template <class List>
void listRound(benchmark::State& state, ListMeet& meet, run::ResultsListOutcome expected, List list)
{
    if (!meet.ready()) {
        state.SkipWithError("no round");
        return;
    }
    for (auto _ : state) {
        // A list that gave up early would look fast, so any outcome but the expected one marks the
        // run as failed.
        if (list() != expected)
            state.SkipWithError("not listed");
    }
}

// Sets the one option that the benchmarks vary and leaves the rest at their defaults.
run::ResultsListOptions columns(int columns)
{
    run::ResultsListOptions options;
    options.Columns = columns;
    return options;
}

void BM_ListRoundByHeatOverallAndStandings(benchmark::State& state)
{
    ListMeet meet(20, 20, QStringLiteral(" "));
    listRound(state, meet, run::ResultsListOutcome::HtmlNotWritten, [&] { return meet.list(columns(4), true, QString()); });
}

// Times the rows without rendering, then checks the table once the loop is over. 20 x 20 = 400
// entries listed twice make 800 rows, and the standings come on top, so 800 or fewer means that
// something was not listed.
void BM_ListRoundRowsByHeatOverallAndStandings(benchmark::State& state)
{
    ListMeet meet(20, 20, QStringLiteral(" "));
    listRound(state, meet, run::ResultsListOutcome::Listed, [&] { return meet.fill(columns(4)); });
    // Both lists of every entry, and the standings after them.
    if (meet.ready() && meet.resultRows() <= 800)
        state.SkipWithError("rows missing");
}

// Takes the path through the report engine: the HTML request is off and the file name is given, so
// the list is printed into the folder of the meet.
void BM_ListRoundToPdf(benchmark::State& state)
{
    ListMeet meet(20, 20, QStringLiteral(" "));
    listRound(state, meet, run::ResultsListOutcome::Printed, [&] { return meet.list(columns(4), false, meet.pdfPath()); });
}

// One heat of 2,000 runners, with times from 10.00 to 29.99. Type "C" is what makes the
// constructor store the event as a 5000 race.
void BM_ListCrossCountryFinal(benchmark::State& state)
{
    ListMeet meet(1, 2000, QStringLiteral("C"));
    listRound(state, meet, run::ResultsListOutcome::HtmlNotWritten, [&] { return meet.list(columns(1), true, QString()); });
}

// A fixed count spares the library its trial runs. The meet is a local of the benchmark function,
// and each trial would build it again.
BENCHMARK(BM_ListRoundByHeatOverallAndStandings)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ListRoundRowsByHeatOverallAndStandings)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ListRoundToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ListCrossCountryFinal)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runWithApplication(argc, argv);
}
