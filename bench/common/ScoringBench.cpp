// The scoring engine over a championship-sized meet.
// Budgets: team scores over 300 events and 20,000 entries under 100 ms; dual-meet scores of 30
// pairings over 200 events under 100 ms; the result array of a 60-athlete decathlon under 20 ms;
// age grading of 1,000 results under 50 ms.
#include "common/AgeGrading.h"
#include "common/DualMeetScores.h"
#include "common/MeetServices.h"
#include "common/MultiEventResults.h"
#include "common/ScoringGroups.h"
#include "common/TeamScores.h"
#include "database/MeetSession.h"
#include "database/session/AgeGradingTables.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;
using namespace velmora::common;

namespace {

// 60 teams and 6,000 athletes; events 1 to 300 hold the individual results (events 1 to 200 are
// scored against each other by 30 dual pairings), 20,000 entries in all; event 301 is a
// decathlon of 60 athletes with all ten sub-events.
class ScoringMeet {
public:
    // Fills the meet in one transaction, then makes a second database for the age-grading tables.
    // m_ready is set only after both, so a benchmark that finds it true can use either.
    ScoringMeet()
    {
        if (!bench::createMeet(path(u"meet.mdb"_qs)))
            return;
        m_db = db::Database::open(path(u"meet.mdb"_qs), db::OpenMode::Exclusive);
        db::Transaction transaction(m_db);
        for (int t = 0; t < 60; ++t)
            add(u"Team"_qs, {{u"Team_name"_qs, u"Team %1"_qs.arg(t)}, {u"Team_abbr"_qs, u"T%1"_qs.arg(t)}});
        // Team numbers run from 2 to 61 here and start from 2 in the dual pairings below too;
        // change one and the other must follow. Ages run from 30 to 89.
        for (int a = 0; a < 6000; ++a)
            add(u"Athlete"_qs, {{u"Last_name"_qs, u"Runner%1"_qs.arg(a)}, {u"First_name"_qs, u"Pat"_qs},
                                {u"Ath_Sex"_qs, u"M"_qs}, {u"Team_no"_qs, qint64(2 + a % 60)},
                                {u"Ath_age"_qs, 30 + a % 60}});
        for (int e = 1; e <= 300; ++e)
            add(u"Event"_qs, {{u"Event_no"_qs, e}, {u"Ind_rel"_qs, u"I"_qs}, {u"Event_gender"_qs, u"M"_qs},
                              {u"Event_stat"_qs, u"S"_qs}, {u"Event_stroke"_qs, u"A"_qs}});
        int entry = 0;
        for (int e = 1; e <= 300; ++e) {
            // 200 events of 67 entries are 13,400 and 100 of 66 are 6,600. The larger events are
            // the ones the dual meets score.
            const int count = e <= 200 ? 67 : 66; // 20,000 in all
            // `entry` runs on across the events. As 7 and 6,000 share no factor, an athlete comes
            // round again only after 6,000 entries, so never twice in one event: event 1 holds
            // athletes 1, 8, 15 and so on to 463. The first eight places score 10 down to 3
            // points, the rest none.
            for (int i = 0; i < count; ++i, ++entry)
                add(u"Entry"_qs, {{u"Event_ptr"_qs, qint64(e)}, {u"Ath_no"_qs, qint64(1 + (entry * 7) % 6000)},
                                  {u"Ev_score"_qs, i < 8 ? 10 - i : 0}, {u"JDEv_score"_qs, 0},
                                  {u"Fin_place"_qs, 1 + i}, {u"Fin_jdplace"_qs, 0}, {u"Fin_heat"_qs, 1 + i / 8}});
        }
        // Pairs each of 30 teams with the one seven numbers on: 2 meets 9, 3 meets 10, and the
        // last pair is 31 and 38. No pairing occurs twice.
        for (int p = 0; p < 30; ++p)
            add(u"Dualteams"_qs, {{u"team_gender"_qs, u"M"_qs}, {u"ateam_no"_qs, qint64(2 + p)},
                                  {u"bteam_no"_qs, qint64(2 + (p + 7) % 60)}});

        // The pointer is kept from the new row itself, since the sub-events below and the
        // decathlon benchmark both need it.
        m_decathlon = add(u"Event"_qs, {{u"Event_no"_qs, 301}, {u"Ind_rel"_qs, u"I"_qs}, {u"Event_gender"_qs, u"M"_qs},
                                        {u"Event_stroke"_qs, u"1"_qs}});
        const char* kinds[] = {"A", "M", "R", "K", "A", "E", "O", "L", "Q", "A"};
        // Matched to `kinds` by position. A distance above 0 also marks the sub-event as a track
        // one, which gives four track and six field events.
        const int distances[] = {100, 0, 0, 0, 400, 110, 0, 0, 0, 1500};
        for (int s = 0; s < 10; ++s) {
            const bool track = distances[s] > 0;
            const qint64 mult = add(u"Eventmulti"_qs, {{u"MultiEvent_no"_qs, s + 1}, {u"Event_ptr"_qs, m_decathlon},
                                                      {u"Trk_Field"_qs, track ? u"T"_qs : u"F"_qs},
                                                      {u"Event_stroke"_qs, QString::fromLatin1(kinds[s])},
                                                      {u"Event_dist"_qs, distances[s]}, {u"Res_Meas"_qs, u"M"_qs},
                                                      {u"Multi_table"_qs, u"1"_qs}});
            // Athlete 1 is best in every sub-event and each next one a little worse: track times
            // rise from 11.0 by a tenth, field marks fall from 7.0 by a twentieth, points fall by
            // five. Athlete 1 gets 900 to 909 points over the ten sub-events.
            for (int a = 0; a < 60; ++a)
                add(u"Entrymulti"_qs, {{u"Mult_ptr"_qs, mult}, {u"Ath_no"_qs, qint64(1 + a)},
                                       {u"Fin_time"_qs, track ? 11.0f + a / 10.0f : 7.0f - a / 20.0f},
                                       {u"Fin_points"_qs, 900 - a * 5 + s}});
        }
        transaction.commit();

        m_system = db::Database::create(path(u"zorv-sys.mdb"_qs));
        database::CreateAgeGradingTables(m_system);
        m_ready = true;
    }
    QString path(const QString& name) const { return QDir(m_dir.path()).filePath(name); }
    // Adds one row and returns its counter, which is read while the new row is still open, before
    // update() stores it. QVariantMap is sorted by key, so the fields are set in the order of
    // their names, not as the caller wrote them.
    qint64 add(const QString& table, const QVariantMap& values)
    {
        db::NewRow row = m_db.addNew(table);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.set(it.key(), it.value());
        const qint64 counter = row.counter();
        row.update();
        return counter;
    }

    // First among the members, so destroyed last: both database objects are gone before the folder
    // with their files is removed.
    QTemporaryDir m_dir;
    ui::ScriptedPrompt m_prompt;
    BasicMeetServices m_services;
    db::Database m_db;
    db::Database m_system;
    qint64 m_decathlon = 0;
    bool m_ready = false;
};

// One meet serves all four benchmarks. The first call builds it, and each benchmark makes that
// call before its loop, so the building is never timed.
ScoringMeet& meet()
{
    static ScoringMeet m;
    return m;
}

void BM_TeamScores300Events(benchmark::State& state)
{
    ScoringMeet& m = meet();
    if (!m.m_ready) {
        state.SkipWithError("meet not made");
        return;
    }
    for (auto _ : state) {
        GridArray scores;
        int scored = 0;
        // Exactly the 300 individual events must be scored; the decathlon, added without an
        // Event_stat, is not among them.
        if (!ComputeTeamScores(999, u"M"_qs, 0, scores, scored, false, m.m_db, m.m_services, m.m_prompt) || scored != 300)
            state.SkipWithError("no team scores");
        benchmark::DoNotOptimize(scores);
    }
}
BENCHMARK(BM_TeamScores300Events)->Unit(benchmark::kMillisecond);

void BM_DualMeet30Pairings200Events(benchmark::State& state)
{
    ScoringMeet& m = meet();
    if (!m.m_ready) {
        state.SkipWithError("meet not made");
        return;
    }
    // Rows 1 to 200 and columns 0 to 4, with the row number doubling as the event pointer. Built
    // once, as the list of events is input and not part of the scoring.
    GridArray events(1, 200, 0, 4);
    for (int e = 1; e <= 200; ++e) {
        events.set(e, 0, qint64(e));
        events.set(e, 1, u"I"_qs);
        events.set(e, 2, u"M"_qs);
        events.set(e, 3, false);
        events.set(e, 4, 0);
    }
    for (auto _ : state) {
        GridArray scores;
        // One row is expected for each pairing in Dualteams.
        if (!ComputeDualMeetScores(events, scores, m.m_db, m.m_services, m.m_prompt) || scores.rowCount() != 30)
            state.SkipWithError("no dual scores");
        benchmark::DoNotOptimize(scores);
    }
}
BENCHMARK(BM_DualMeet30Pairings200Events)->Unit(benchmark::kMillisecond);

void BM_DecathlonResults60Athletes(benchmark::State& state)
{
    ScoringMeet& m = meet();
    if (!m.m_ready) {
        state.SkipWithError("meet not made");
        return;
    }
    GridArray groups;
    // The groups are worked out before the loop, so the figure covers only the result array built
    // from them.
    GetEventScoringGroups(groups, u"M"_qs, false, m.m_decathlon, 0, 109, m.m_db, m.m_services, m.m_prompt);
    for (auto _ : state) {
        GridArray results, subs;
        int count = 0, extra = 0, total = 0, key = 0;
        // All 60 athletes must have a row; the counts passed in are set to zero for each pass, so
        // nothing carries over.
        if (!BuildMultiEventResults(results, subs, count, m.m_decathlon, u"1"_qs, groups, false, extra, total, key,
                                    m.m_db, m.m_services, m.m_prompt)
            || results.rowCount() != 60)
            state.SkipWithError("no result array");
        benchmark::DoNotOptimize(results);
    }
}
BENCHMARK(BM_DecathlonResults60Athletes)->Unit(benchmark::kMillisecond);

void BM_AgeGrade1000Results(benchmark::State& state)
{
    ScoringMeet& m = meet();
    if (!m.m_ready) {
        state.SkipWithError("meet not made");
        return;
    }
    // This changes the shared services, and the setting stays on for whatever runs later in the
    // same process.
    m.m_services.values.stdevt_oneyragegrade = true;
    const QString codes[] = {u"100"_qs, u"400"_qs, u"1500"_qs, u"10000R"_qs, u"LJ"_qs};
    for (auto _ : state) {
        // A round's tables are opened once for all of its results.
        AgeGradeTables tables(m.m_db, m.m_system);
        // The five codes take turns, 200 results each. Every fifth result is the long jump, graded
        // as a field mark of 5.5; the others are track times of 60 to 159 seconds. So i = 7 grades
        // 67 seconds over 1500 for athlete 8.
        for (int i = 0; i < 1000; ++i) {
            float graded = 0, percent = 0;
            const QString& code = codes[i % 5];
            const bool field = code == u"LJ"_qs;
            ComputeAgeGrade(graded, percent, field ? 5.5f : 60.0f + float(i % 100), field ? u"F"_qs : u"T"_qs,
                            u"A"_qs, u"M"_qs, qint64(1 + i), code, 0, tables, m.m_services.values);
            benchmark::DoNotOptimize(percent);
        }
    }
}
BENCHMARK(BM_AgeGrade1000Results)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
