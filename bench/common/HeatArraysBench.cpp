// Loading rounds into heat arrays, counting them for the event lists and writing heats back:
// what the run screen, the seed preview and the heat sheets do for every round they open.
// Budgets: a 1,000-entry round (full form, multi-age) under 50 ms; every round of a 300-event,
// 30,000-entry meet under 3 s; the counts of 400 rounds over 20,000 entries under 50 ms; the
// write-back of a 1,000-row round under 100 ms; a 1,000-entry performance list under 50 ms.
#include "common/HeatAssignments.h"
#include "common/MeetServices.h"
#include "common/PerformanceList.h"
#include "common/RoundCounts.h"
#include "common/RoundHeats.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace velmora;
using namespace velmora::common;

namespace {

// A meet of 300 teams and 6,000 athletes: event 1 is a multi-age round of 1,000 entries in
// heats of eight, events 2 to 301 hold 100 entries each.
class SeededMeet {
public:
    // Builds the meet in the order the keys need. Later code names events and athletes by plain
    // numbers (event 1, athletes 1 to 6,000), so it counts on the rows being numbered from 1 in
    // the order they are added. Reordering the loops or adding a row in front shifts what every
    // benchmark reads.
    SeededMeet()
    {
        // A meet that cannot be made leaves m_ready false, and the benchmarks that use it then
        // skip with an error instead of timing an empty file.
        if (!bench::createMeet(path()))
            return;
        m_db = db::Database::open(path(), db::OpenMode::Exclusive);
        // One transaction holds all 37,606 rows: 300 teams, 301 events, 5 age bands, 6,000
        // athletes and 31,000 entries.
        db::Transaction transaction(m_db);
        for (int t = 0; t < 300; ++t) {
            bench::addRow(m_db, QStringLiteral("Team"),
                {{QStringLiteral("Team_name"), QStringLiteral("Team %1").arg(t)},
                 {QStringLiteral("Team_abbr"), QStringLiteral("T%1").arg(t)}});
        }
        // Only the first event (e = 0, number 1) is marked multi-age; the other 300 are plain
        // rounds with the same age limits.
        for (int e = 0; e <= 300; ++e) {
            bench::addRow(m_db, QStringLiteral("Event"),
                {{QStringLiteral("Event_no"), e + 1},
                 {QStringLiteral("Event_stroke"), QStringLiteral("A")},
                 {QStringLiteral("Event_gender"), QStringLiteral("M")},
                 {QStringLiteral("Trk_Field"), QStringLiteral("T")},
                 {QStringLiteral("Low_age"), 10},
                 {QStringLiteral("High_Age"), 19},
                 {QStringLiteral("Multi_age"), e == 0},
                 {QStringLiteral("Event_rounds"), 1}});
        }
        // Five bands, 10-11, 12-13, 14-15, 16-17 and 18-19, cover the event's limits of 10 to 19
        // without a gap or an overlap.
        for (int low = 10; low <= 18; low += 2) {
            bench::addRow(m_db, QStringLiteral("Multiage"),
                {{QStringLiteral("event_ptr"), 1},
                 {QStringLiteral("low_age"), low},
                 {QStringLiteral("high_age"), low + 1}});
        }
        // Each team number gets twenty athletes. As 300 is a multiple of 10, the athletes of one
        // team all have the same age.
        for (int a = 0; a < 6000; ++a) {
            bench::addRow(m_db, QStringLiteral("Athlete"),
                {{QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg(a)},
                 {QStringLiteral("First_name"), QStringLiteral("Pat")},
                 {QStringLiteral("Ath_Sex"), QStringLiteral("M")},
                 {QStringLiteral("Team_no"), qint64(1 + a % 300)},
                 {QStringLiteral("Ath_age"), 10 + a % 10}});
        }
        // `i` is the entry's zero-based position in its round: i = 17 goes to heat 3, lane 2. Seed
        // times run from 10.00 to 14.99 and repeat after 500 entries, final times from 11.00 to
        // 13.99 and repeat after 300. Places simply follow `i`, so they do not agree with the
        // times: entry 300 has 11.00 again but place 301.
        auto addEntry = [&](qint64 eventPtr, qint64 athNo, int i) {
            bench::addRow(m_db, QStringLiteral("Entry"),
                {{QStringLiteral("Event_ptr"), eventPtr},
                 {QStringLiteral("Ath_no"), athNo},
                 {QStringLiteral("ConvSeed_time"), 10.0f + float(i % 500) / 100.0f},
                 {QStringLiteral("Fin_heat"), 1 + i / 8},
                 {QStringLiteral("Fin_lane"), 1 + i % 8},
                 {QStringLiteral("Fin_Time"), 11.0f + float(i % 300) / 100.0f},
                 {QStringLiteral("Fin_place"), 1 + i}});
        };
        for (int i = 0; i < 1000; ++i)
            addEntry(1, 1 + i, i);
        // Each event takes 100 consecutive athletes, starting 37 further on than the event before,
        // so no athlete is in one event twice. Event 2 holds athletes 75 to 174; event 160 runs
        // from 5921 to 6000 and goes on with 1 to 20. A hundred entries make 13 heats, the last
        // with four runners.
        for (int e = 2; e <= 301; ++e) {
            for (int i = 0; i < 100; ++i)
                addEntry(e, 1 + (e * 37 + i) % 6000, i);
        }
        transaction.commit();
        // Set last, once the rows are committed, so ready() means a complete meet.
        m_ready = true;
    }
    QString path() const { return QDir(m_dir.path()).filePath(QStringLiteral("meet.mdb")); }
    db::Database& db() { return m_db; }
    bool ready() const { return m_ready; }
    ui::ScriptedPrompt& prompt() { return m_prompt; }

private:
    // Declared before the database, so destroyed after it: the database object goes first, then
    // the folder that holds its file is removed.
    QTemporaryDir m_dir;
    ui::ScriptedPrompt m_prompt;
    db::Database m_db;
    bool m_ready = false;
};

// Made on the first call and shared by the benchmarks that ask for it, which do so before their
// timed loops. The write-back benchmark saves into this same meet, so a benchmark that runs after
// it reads what it left.
SeededMeet& seededMeet()
{
    static auto meet = std::make_unique<SeededMeet>();
    return *meet;
}

// Asks for the only round of an event. The event number can be made from the pointer because the
// meet numbers its events in the order they are added, from 1.
RoundHeatsRequest finalOf(qint32 eventPtr)
{
    RoundHeatsRequest request;
    request.roundLetter = QStringLiteral("F");
    request.rounds = 1;
    request.eventNumber = QString::number(eventPtr);
    request.title = QStringLiteral("Boys 100 Meter Dash");
    request.eventPtr = eventPtr;
    request.kind = QStringLiteral("I");
    request.fullForm = true;
    return request;
}

void BM_LoadRoundHeats1000(benchmark::State& state)
{
    SeededMeet& meet = seededMeet();
    if (!meet.ready()) {
        // SkipWithError only marks the run as failed and does not leave the function, so the
        // return is needed.
        state.SkipWithError("meet not made");
        return;
    }
    BasicMeetServices services;
    // The people are loaded outside the loop, so this figure covers reading the entry rows and
    // building the heats, but not the athletes and teams.
    const RoundPeople people = RoundPeople::load(meet.db());
    for (auto _ : state) {
        std::vector<db::Row> entries = LoadRoundEntryRows(meet.db(), 1, 0, QStringLiteral("I"));
        HeatArray heats;
        qint32 count = 0;
        QString label = QStringLiteral("Finals");
        GridArray groups;
        // A load that reports success with too few or too many entries fails as well, so a fast
        // but incomplete load cannot pass for a good time.
        if (!LoadRoundHeats(entries, people, heats, count, finalOf(1), label, groups, meet.db(), services,
                            meet.prompt()) || count != 1000)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(heats);
    }
}
BENCHMARK(BM_LoadRoundHeats1000)->Unit(benchmark::kMillisecond);

void BM_LoadEveryRound(benchmark::State& state)
{
    SeededMeet& meet = seededMeet();
    if (!meet.ready()) {
        state.SkipWithError("meet not made");
        return;
    }
    BasicMeetServices services;
    for (auto _ : state) {
        // Loaded inside the loop here: one pass stands for opening a whole meet, with one load of
        // the people serving all 300 rounds.
        const RoundPeople people = RoundPeople::load(meet.db());
        qint32 total = 0;
        // Starts at 2 to leave out the multi-age event, which has its own benchmark.
        for (qint32 eventPtr = 2; eventPtr <= 301; ++eventPtr) {
            std::vector<db::Row> entries = LoadRoundEntryRows(meet.db(), eventPtr, 0, QStringLiteral("I"));
            HeatArray heats;
            qint32 count = 0;
            QString label = QStringLiteral("Finals");
            GridArray groups;
            LoadRoundHeats(entries, people, heats, count, finalOf(eventPtr), label, groups, meet.db(), services,
                           meet.prompt());
            total += count;
        }
        // 300 rounds of 100 entries; a round that loads short shows up in this total.
        if (total != 30000)
            state.SkipWithError("not every round loaded");
    }
}
BENCHMARK(BM_LoadEveryRound)->Unit(benchmark::kMillisecond);

void BM_CountRounds(benchmark::State& state)
{
    // 400 rounds over 20,000 entries, as an event list counts them.
    std::vector<db::Row> entries;
    // The values below are matched to these names by position, so both lists must keep the same
    // order.
    const QStringList names{QStringLiteral("Event_ptr"), QStringLiteral("Ath_no"), QStringLiteral("Scr_stat"),
                            QStringLiteral("Alt_stat"),  QStringLiteral("Pre_heat"), QStringLiteral("Fin_heat")};
    // Each event has 100 rows with preliminary heats 1 to 13. Six rows are scratched (i = 0, 17,
    // 34, 51, 68, 85), and only the first 16 have a final heat, 1 or 2; the rest have 0. No
    // database is involved.
    for (int e = 1; e <= 200; ++e) {
        for (int i = 0; i < 100; ++i)
            entries.emplace_back(names, QVariantList{e, i + 1, i % 17 == 0, false, 1 + i / 8, i < 16 ? 1 + i / 8 : 0});
    }
    for (auto _ : state) {
        qint64 counted = 0;
        // 200 events times two rounds gives the 400 counts. Each call is handed all 20,000 rows,
        // so the cost of finding one event's rows among them is part of the figure.
        for (int e = 1; e <= 200; ++e) {
            for (const char* round : {"P", "F"}) {
                qint32 heats = 0, count = 0;
                CountRoundEntriesAndHeats(heats, count, e, QStringLiteral("I"), QLatin1String(round), 2, entries, {});
                counted += count;
            }
        }
        benchmark::DoNotOptimize(counted);
    }
}
BENCHMARK(BM_CountRounds)->Unit(benchmark::kMillisecond);

void BM_SaveHeatAssignments1000(benchmark::State& state)
{
    SeededMeet& meet = seededMeet();
    if (!meet.ready()) {
        state.SkipWithError("meet not made");
        return;
    }
    BasicMeetServices services;
    const RoundPeople people = RoundPeople::load(meet.db());
    std::vector<db::Row> entries = LoadRoundEntryRows(meet.db(), 1, 0, QStringLiteral("I"));
    HeatArray heats;
    qint32 loaded = 0;
    QString label = QStringLiteral("Finals");
    GridArray groups;
    // Loaded once, untimed; each pass then writes this same array back, so only the saving is
    // measured.
    LoadRoundHeats(entries, people, heats, loaded, finalOf(1), label, groups, meet.db(), services, meet.prompt());
    const GridArray noScratches;
    for (auto _ : state) {
        qint32 count = 0;
        int highest = 0;
        // All 1,000 rows must be reported as written, or the pass counts as failed.
        if (!SaveHeatAssignments(meet.db(), noScratches, noScratches, heats, 1, count, highest, QStringLiteral("I"),
                                 QStringLiteral("F"), 1, false, 0) || count != 1000)
            state.SkipWithError("write-back failed");
    }
}
BENCHMARK(BM_SaveHeatAssignments1000)->Unit(benchmark::kMillisecond);

void BM_PerformanceList1000(benchmark::State& state)
{
    SeededMeet& meet = seededMeet();
    if (!meet.ready()) {
        state.SkipWithError("meet not made");
        return;
    }
    BasicMeetServices services;
    const RoundPeople people = RoundPeople::load(meet.db());
    PerformanceListRequest request;
    request.roundLetter = QStringLiteral("F");
    request.eventNumber = QStringLiteral("1");
    request.title = QStringLiteral("Boys 100 Meter Dash");
    request.eventPtr = 1;
    request.kind = QStringLiteral("I");
    request.showRanks = true;
    // Event 1 is the one with age bands, so the list has groups to split into.
    request.multiAgeSplit = true;
    for (auto _ : state) {
        // Read again in each pass, as opening the list includes reading the round's entries.
        const std::vector<db::Row> entries = LoadRoundEntryRows(meet.db(), 1, 0, QStringLiteral("I"));
        HeatArray rows;
        qint32 count = 0;
        if (!LoadPerformanceListEntries(entries, people, rows, count, request, meet.db(), services, meet.prompt())
            || count != 1000)
            state.SkipWithError("list failed");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_PerformanceList1000)->Unit(benchmark::kMillisecond);

} // namespace
// The meet is not built here but by the first benchmark that needs it, so a run filtered to
// BM_CountRounds alone never makes one.
int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
