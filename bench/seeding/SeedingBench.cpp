// Seeding rounds of a championship meet. Budgets: every first round of a meet of 300 events and
// 20,000 entries, without questions, within 3x its floor (raw SQLite reading each round in seed
// order and writing heat and lane, measured in the same run: ratio); one cross-country race of
// 2,000 runners under 100 ms. A third run seeds the championship on a shared meet while another
// computer saves every 10 ms, and shows how long those saves wait.
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "seeding/RoundCommits.h"
#include "seeding/SeedingRun.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"
#include "support/Floor.h"
#include "support/SqliteChecked.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>


using namespace velmora;

namespace {

// 40 teams of 100 make 4,000 athletes, so in a meet of 20,000 entries an athlete starts in about
// five events.
constexpr int Teams = 40;
constexpr int AthletesPerTeam = 100;

// Declines whatever the seeding asks, so a run never waits for input. The place count passed to
// topPlaces is left as it came, and both dialogs report that they were not accepted.
class NoQuestions : public seeding::SeedingQuestions {
public:
    bool topPlaces(int&) override { return false; }
    void seedingDialog(seeding::AdvanceFormulaValues& values) override { values.Accepted = false; }
    void advancementFormula(seeding::AdvFormulaValues& values) override { values.Accepted = false; }
};

// What the meet builder remembers of an event. The floor and the round list are both made from
// these values, so the two measured jobs cover the same rounds.
struct Event {
    qint64 ptr;
    int number;
    int rounds;
    int lanes;
};

// `events` events sharing `entries` entries among the meet's athletes; every third event has
// preliminaries, the others are timed finals. A cross-country race is not run in lanes.
QList<Event> makeMeet(const QString& path, int events, int entries, bool crossCountry)
{
    // Stays empty when the meet cannot be created, which is what the callers test for.
    QList<Event> made;
    if (!bench::createMeet(path))
        return made;
    db::Database db = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(db);
    QList<qint64> athletes;
    for (int t = 0; t < Teams; ++t) {
        const qint64 teamNo = bench::addRow(db, QStringLiteral("Team"),
            {{QStringLiteral("Team_abbr"), QStringLiteral("T%1").arg(t)},
             {QStringLiteral("Team_name"), QStringLiteral("Team %1").arg(t)}});
        for (int a = 0; a < AthletesPerTeam; ++a) {
            // Athletes are kept team by team: indexes 0 to 99 belong to T0, 100 to 199 to T1.
            // Neighbouring indexes are therefore mostly team-mates.
            athletes.append(bench::addRow(db, QStringLiteral("Athlete"),
                {{QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg(a)},
                 {QStringLiteral("First_name"), QStringLiteral("Pat")},
                 {QStringLiteral("Team_no"), teamNo},
                 {QStringLiteral("Ath_Sex"), QStringLiteral("M")}}));
        }
    }
    // The fixed seed gives the same marks whenever the meet is built, so runs can be compared.
    QRandomGenerator marks(3);
    for (int e = 1; e <= events; ++e) {
        const int rounds = crossCountry ? 1 : (e % 3 == 0 ? 2 : 1);
        // With 400 places to a heat, the floor spreads a race of 2,000 runners over five heats.
        const int lanes = crossCountry ? 400 : 8;
        const qint64 ptr = bench::addRow(db, QStringLiteral("Event"),
            {{QStringLiteral("Event_no"), e},
             {QStringLiteral("Ind_rel"), QStringLiteral("I")},
             {QStringLiteral("Event_sex"), QStringLiteral("M")},
             {QStringLiteral("Event_gender"), QStringLiteral("M")},
             {QStringLiteral("Event_dist"), crossCountry ? 5000 : (e % 2 ? 100 : 1500)},
             {QStringLiteral("Event_stroke"), QStringLiteral("A")},
             {QStringLiteral("Event_Type"), crossCountry ? QStringLiteral("C") : QStringLiteral(" ")},
             {QStringLiteral("Trk_Field"), QStringLiteral("T")},
             {QStringLiteral("Event_rounds"), rounds},
             {QStringLiteral("Num_prelanes"), lanes},
             {QStringLiteral("Num_finlanes"), lanes},
             {QStringLiteral("Std_lanes"), QStringLiteral("A")},
             {QStringLiteral("Serp_Type"), QStringLiteral("1")},
             {QStringLiteral("Event_stat"), QStringLiteral("U")},
             {QStringLiteral("High_Age"), 109}});
        made.append({ptr, e, rounds, lanes});
        // Whole division drops the remainder: 20,000 entries over 300 events give 66 each.
        const int count = entries / events;
        for (int i = 0; i < count; ++i) {
            // Event 1 takes the athletes from index 37 on, event 2 those from 74 on, so
            // neighbouring events share some runners. No athlete enters an event twice as long as
            // an event has at most 4,000 entries. Every tenth entry has the mark 0, the others lie
            // between 10.00 and 59.99.
            bench::addRow(db, QStringLiteral("Entry"),
                {{QStringLiteral("Event_ptr"), ptr},
                 {QStringLiteral("Ath_no"), athletes.at((e * 37 + i) % athletes.size())},
                 {QStringLiteral("ConvSeed_time"), i % 10 == 9 ? 0.0 : 10.0 + marks.bounded(5000) / 100.0}});
        }
    }
    transaction.commit();
    return made;
}

// The floor: raw SQLite reading each round's entries in seed order (through the seed-mark index:
// who they are and their mark) and writing heat and lane by row, through statements prepared
// once, committing by the program's own rule (rounds share a commit until it is BatchMs old).
// Kept out of line, so a profile shows the floor on its own. False when a statement did not run.
[[gnu::noinline]] bool seedRaw(sqlite3* db, const QList<Event>& events)
{
    // Both start as null because finalizing a null statement does nothing. If the first cannot be
    // prepared the second is not tried, the loop ends at once, and the cleanup at the end still
    // works.
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* write = nullptr;
    bool ran = bench::prepareChecked(db, "SELECT rowid, Ath_no, ConvSeed_time FROM Entry WHERE Event_ptr = ? ORDER BY ConvSeed_time",
                                     &read)
        && bench::prepareChecked(db, "UPDATE Entry SET Fin_heat = ?, Fin_lane = ? WHERE rowid = ?", &write);
    // A round's row ids are gathered before anything is written, so the updates do not touch the
    // table while the select is still stepping through it. The vector keeps its memory from round
    // to round.
    std::vector<sqlite3_int64> rows;
    QElapsedTimer age;
    bool open = false;
    for (const Event& e : events) {
        if (!ran)
            break;
        if (!open) {
            // IMMEDIATE takes the write lock at the start, not at the first update. The age counts
            // from here, so it covers the reading as well as the writing.
            ran = bench::execChecked(db, "BEGIN IMMEDIATE");
            open = true;
            age.start();
        }
        rows.clear();
        sqlite3_bind_int64(read, 1, e.ptr);
        while (sqlite3_step(read) == SQLITE_ROW) {
            // Fetching the athlete and the mark is part of the floor's work, and using their sum
            // keeps the fetch from being optimized away.
            benchmark::DoNotOptimize(sqlite3_column_int64(read, 1) + sqlite3_column_double(read, 2));
            rows.push_back(sqlite3_column_int64(read, 0));
        }
        // Ends the select before the updates begin, and frees the statement for the next event's
        // key.
        sqlite3_reset(read);
        for (size_t i = 0; i < rows.size(); ++i) {
            // Position i in seed order becomes a place: with eight lanes, i = 7 is heat 1 lane 8,
            // i = 8 is heat 2 lane 1, and i = 65 is heat 9 lane 2. Marks of 0 sort first and so
            // take the first places.
            sqlite3_bind_int(write, 1, int(i) / e.lanes + 1);
            sqlite3_bind_int(write, 2, int(i) % e.lanes + 1);
            sqlite3_bind_int64(write, 3, rows[i]);
            // The step stands on the left of the &&, so it runs even after a failure, and one
            // failure keeps the result false.
            ran = bench::stepDone(db, write) && ran;
            sqlite3_reset(write);
        }
        // The age is looked at between rounds, never within one, so a commit holds whole rounds. A
        // long round can make its batch older than BatchMs.
        if (age.elapsed() >= seeding::RoundCommits::BatchMs) {
            ran = bench::execChecked(db, "COMMIT") && ran;
            open = false;
        }
    }
    // Commits the last rounds, whose batch had not reached its age. The seeding run that follows
    // uses the same connection, so no transaction may stay open here.
    if (open)
        ran = bench::execChecked(db, "COMMIT") && ran;
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    return ran;
}

common::GridArray roundList(const QList<Event>& events)
{
    common::GridArray list(1, int(events.size()), 0, seeding::seedcol::Last);
    for (int r = 1; r <= events.size(); ++r) {
        const Event& e = events.at(r - 1);
        // Each cell first gets a blank text, so columns not set below hold a space and not an
        // empty value.
        for (int c = 0; c <= seeding::seedcol::Last; ++c)
            list.set(r, c, QStringLiteral(" "));
        // Marks the row for seeding. The outcome is later compared with the number of events, so a
        // row left unmarked would make the benchmark fail.
        list.set(r, seeding::seedcol::Seed, true);
        list.set(r, seeding::seedcol::EventNumber, QString::number(e.number));
        // The first round of an event is listed: the final when there is just one round, otherwise
        // the preliminary.
        list.set(r, seeding::seedcol::Round, e.rounds == 1 ? QStringLiteral("F") : QStringLiteral("P"));
        list.set(r, seeding::seedcol::Title, QStringLiteral("Men 100 Meter Dash"));
        // Key and round count go in as numbers, while the event number and the lanes go in as
        // text.
        list.set(r, seeding::seedcol::EventPtr, e.ptr);
        list.set(r, seeding::seedcol::Rounds, e.rounds);
        list.set(r, seeding::seedcol::Gender, QStringLiteral("M"));
        list.set(r, seeding::seedcol::IndRel, QStringLiteral("I"));
        list.set(r, seeding::seedcol::Lanes, QString::number(e.lanes));
        list.set(r, seeding::seedcol::LaneOrder, QStringLiteral("A"));
        list.set(r, seeding::seedcol::HeatOrder, QStringLiteral("A"));
        list.set(r, seeding::seedcol::HeatsInFinal, QStringLiteral("1"));
        list.set(r, seeding::seedcol::MultPtr, 0);
    }
    return list;
}

// The meet is built once and then seeded again in each pass. Even the first seeding finds heats
// and lanes in place, since the floor has just written them.
void seedEveryRound(benchmark::State& state, int events, int entries, bool crossCountry, double budget)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("meet.mdb"));
    const QList<Event> made = makeMeet(path, events, entries, crossCountry);
    if (made.isEmpty()) {
        state.SkipWithError("creation failed");
        return;
    }
    ui::ScriptedPrompt prompt;
    database::MeetSession session(prompt);
    session.setMeetDatabase(db::Database::open(path, db::OpenMode::Exclusive));
    session.setMeetDatabasePath(path);
    database::LoadMeetSettings(false, session);
    NoQuestions questions;
    QRandomGenerator random(1);
    // The floor writes through the session's own connection, so both sides work with the same
    // file, cache and settings.
    sqlite3* raw = static_cast<sqlite3*>(session.MeetDatabase().nativeHandle());
    bench::AgainstFloor floor(state, budget);
    for (auto _ : state) {
        bool floorRan = false;
        // Floor and seeding take turns within a pass, so a slow spell of the machine is likely to
        // touch both and disturb their ratio less.
        floor.floor([&] { floorRan = seedRaw(raw, made); });
        // A floor that stopped early would look fast and spoil the ratio, so the benchmark ends
        // here instead.
        if (!floorRan) {
            state.SkipWithError("the floor's statements did not run");
            return;
        }
        floor.work([&] {
            // The list is handed over as changeable, so each pass makes its own. Making it is
            // counted as part of the work.
            common::GridArray list = roundList(made);
            // The generator lives outside the loop, so its draws continue from one pass to the
            // next while the run object starts anew.
            seeding::SeedingRun run(session, questions, random);
            const seeding::SeedingOutcome outcome = run.cmdStartSeed_Click(list, seeding::SeedingOptions{});
            // A skipped round would make the time look better than it is, so all of them must be
            // seeded.
            if (outcome.seeded != events)
                state.SkipWithError("a round was not seeded");
        });
    }
    floor.report();
    state.counters["entries"] = entries;
}

void BM_SeedEveryFirstRoundOfAChampionshipMeet(benchmark::State& state)
{
    // The last value is the allowed ratio to the floor.
    seedEveryRound(state, 300, 20000, false, 3);
}
// With manual time the library reports the time handed to it, not that of the whole loop, which
// holds the floor as well as the seeding.
BENCHMARK(BM_SeedEveryFirstRoundOfAChampionshipMeet)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SeedACrossCountryRaceOf2000(benchmark::State& state)
{
    // Passes 0 where the championship passes its ratio, as this race is budgeted in milliseconds.
    seedEveryRound(state, 1, 2000, true, 0);
}
BENCHMARK(BM_SeedACrossCountryRaceOf2000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every first round seeded on a shared meet while another computer saves a change every 10 ms:
// how long that computer waits for each save is what the rule of shared commits keeps short.
void BM_SeedEveryFirstRoundWhileAnotherComputerWrites(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("meet.mdb"));
    const QList<Event> made = makeMeet(path, 300, 20000, false);
    if (made.isEmpty()) {
        state.SkipWithError("creation failed");
        return;
    }
    ui::ScriptedPrompt prompt;
    database::MeetSession session(prompt);
    // Opened as shared, unlike the other two runs, because a second connection writes to the same
    // file during the seeding.
    session.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
    session.setMeetDatabasePath(path);
    session.setMultiUserMode(true);
    session.setLoggedInUserRow(1);
    session.setLoggedInUserName(QStringLiteral("Seed"));
    database::LoadMeetSettings(false, session);
    NoQuestions questions;
    QRandomGenerator random(1);
    // Filled by the other thread alone and read after it has been joined, so it needs no lock. It
    // gathers the waits of all passes.
    std::vector<double> waits;
    for (auto _ : state) {
        // Set before the thread starts, so the thread finds it true. It has to be atomic, since
        // one thread writes it while the other reads it.
        std::atomic<bool> seeding{true};
        std::thread other([&] {
            // The thread opens its own connection, as another computer would, so its saves compete
            // with the seeding for the write lock.
            db::Database meet = db::Database::open(path, db::OpenMode::Shared);
            QElapsedTimer clock;
            while (seeding) {
                // The clock covers the save alone, including any wait for the lock. The pause
                // comes after it, so saves start 10 ms plus the length of a save apart.
                clock.start();
                meet.execute(QStringLiteral("UPDATE Meet SET Meet_name2 = ?"), {QStringLiteral("Saved")});
                waits.push_back(double(clock.nsecsElapsed()) / 1e6);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        common::GridArray list = roundList(made);
        seeding::SeedingRun run(session, questions, random);
        const seeding::SeedingOutcome outcome = run.cmdStartSeed_Click(list, seeding::SeedingOptions{});
        // The flag must fall before the join, or the thread would go on saving and the join would
        // never return. The join also has to come before the end of the pass, because the thread
        // uses the flag by reference.
        seeding = false;
        other.join();
        if (outcome.seeded != 300)
            state.SkipWithError("a round was not seeded");
    }
    // Once sorted, the middle element is the median and the last is the longest wait. With an even
    // count the upper of the two middle values is taken: index 2 of 4.
    std::sort(waits.begin(), waits.end());
    if (!waits.empty()) {
        state.counters["other_saves"] = double(waits.size());
        state.counters["other_wait_median_ms"] = waits[waits.size() / 2];
        state.counters["other_wait_max_ms"] = waits.back();
    }
}
// Three passes are fixed, so the library does not search for a count of its own and repeat the
// long preparation.
BENCHMARK(BM_SeedEveryFirstRoundWhileAnotherComputerWrites)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
