// The cross-country rank window, Update, the merge of the chutes and the race list, over
// generated races of 2,000, 5,000 and 20,000 runners.
// Budgets: a chute of 2,000 ranks loaded and saved (which loads it again) under 300 ms; Update of
// a 5,000-runner race under 500 ms; the merge of a 5,000-runner race over 10 chutes under 500 ms;
// its race results list under 300 ms; a race of 2,000 runners scored and listed with its team
// scores under 100 ms. Each is timed beside its floor: the same rows read, looked
// up and written by plain SQLite through statements prepared once, in one transaction. At
// 20,000 runners each stays within twice its floor, and "per_runner_vs_2000" gives its cost a
// runner against the same work on 2,000 runners done beside it.
#include "crosscountry/ChuteRanks.h"
#include "crosscountry/ChuteTimes.h"
#include "crosscountry/CrossCountryLists.h"
#include "crosscountry/RaceFinishers.h"
#include "crosscountry/ScoredList.h"
#include "crosscountry/TrackTablesCopy.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportParameters.h"
#include "reports/ResultsListTexts.h"
#include "platform/ui/ScriptedPrompt.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"
#include "support/Floor.h"
#include "support/SqliteChecked.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace velmora;

namespace {

constexpr int SmallRace = 2000;
constexpr int LargeRace = 20000;
static_assert(LargeRace <= crosscountry::MaxRaceFinishers, "no race holds more finishers than its places can number");
// Runs of the large race, for medians that one slow run does not decide.
constexpr int LargeRaceRuns = 5;

// Twice the floor at the large size; no budget below it.
double ratioBudget(int runners)
{
    return runners == LargeRace ? 2.0 : 0;
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The work's least processor time a runner (what else the machine runs only adds to a run's
// time). At the large size the same work is done on the small race too, in turn with the large
// one, so that the machine's load weighs on both alike, and the two costs a runner are compared.
// The comparison is printed, not judged: on a machine shared with other work two such measures
// of the same cost differ by a tenth and more.
class CostPerRunner {
public:
    explicit CostPerRunner(int runners) : m_runners(runners) {}

    // The work of the benchmark's own race.
    template <class F>
    void work(F&& f)
    {
        m_work.push_back(cpuOf(f));
    }
    // The same work on the small race, at the large size only.
    template <class F>
    void small(F&& f)
    {
        if (m_runners == LargeRace)
            m_small.push_back(cpuOf(f));
    }

    // Sets the counters and the floor's; call once the loop is over.
    void report(benchmark::State& state, bench::AgainstFloor& floor)
    {
        if (!m_work.empty()) {
            const double perRunner = least(m_work) / m_runners;
            state.counters["us_per_runner"] = perRunner * 1e6;
            if (!m_small.empty()) {
                const double small = least(m_small) / SmallRace;
                const double againstSmall = small > 0 ? perRunner / small : 0;
                state.counters["per_runner_vs_2000"] = againstSmall;
            }
        }
        floor.report();
    }

private:
    template <class F>
    static double cpuOf(F& f)
    {
        const double start = threadCpuSeconds();
        f();
        return threadCpuSeconds() - start;
    }
    static double least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

    int m_runners;
    std::vector<double> m_work;
    std::vector<double> m_small;
};

// `runners` boys of the 40 teams, "<name> 1" on, ranked in chute 1 of the race in that order with
// their places and times; competitor numbers follow `firstCompNo`.
void addFinishers(db::Database& meet, qint64 eventPtr, int runners, const QString& name, int firstCompNo)
{
    for (int r = 1; r <= runners; ++r) {
        const qint64 athNo = bench::addRow(meet, QStringLiteral("Athlete"),
                                           {{QStringLiteral("Last_name"), QStringLiteral("%1 %2").arg(name).arg(r)},
                                            {QStringLiteral("First_name"), QStringLiteral("Pat")},
                                            {QStringLiteral("Ath_Sex"), QStringLiteral("M")},
                                            {QStringLiteral("Comp_no"), firstCompNo + r}, {QStringLiteral("Team_no"), 1 + r % 40}});
        bench::addRow(meet, QStringLiteral("CCrank"),
                      {{QStringLiteral("Event_ptr"), eventPtr}, {QStringLiteral("Ath_no"), athNo},
                       {QStringLiteral("Ath_sex"), QStringLiteral("M")}, {QStringLiteral("Team_no"), 1 + r % 40},
                       {QStringLiteral("Chute_no"), 1}, {QStringLiteral("Chute_rank"), r},
                       {QStringLiteral("Fin_place"), r}, {QStringLiteral("Fin_Time"), 900.0 + r * 0.5}});
    }
}

// A boys' race of `runners` athletes of 40 teams, ranked in chute 1 with their times.
class RaceMeet {
public:
    explicit RaceMeet(int runners)
    {
        // Program folders of the race's own: the user's report database is held by any program
        // or benchmark running beside this one.
        bench::useProgramFolders(m_dir);
        if (!bench::openNewMeet(m_session, QDir(m_dir.path()).filePath(QStringLiteral("meet.mdb"))))
            return;
        db::Database& meet = m_session.MeetDatabase();
        database::LoadMeetSettings(false, m_session);
        db::Transaction transaction(meet);
        for (int t = 1; t <= 40; ++t)
            bench::addRow(meet, QStringLiteral("Team"), {{QStringLiteral("Team_name"), QStringLiteral("Team %1").arg(t)}});
        eventPtr = qint32(bench::addRow(meet, QStringLiteral("Event"),
                                        {{QStringLiteral("Event_no"), 1}, {QStringLiteral("Event_gender"), QStringLiteral("M")},
                                         {QStringLiteral("Event_stroke"), QStringLiteral("C")},
                                         {QStringLiteral("Event_dist"), 5000}, {QStringLiteral("Res_Meas"), QStringLiteral("M")},
                                         {QStringLiteral("Event_stat"), QStringLiteral("1")}}));
        addFinishers(meet, eventPtr, runners, QStringLiteral("Runner"), 0);
        transaction.commit();
    }
    sqlite3* raw() { return static_cast<sqlite3*>(m_session.MeetDatabase().nativeHandle()); }

    QTemporaryDir m_dir;
    ui::ScriptedPrompt m_prompt;
    database::MeetSession m_session{m_prompt};
    qint32 eventPtr = 0;
};

// Set when a floor's statement could not be prepared: that floor did not do its work.
bool floorStatementFailed = false;

struct Statement {
    Statement(sqlite3* db, const char* sql)
    {
        if (!bench::prepareChecked(db, sql, &st))
            floorStatementFailed = true;
    }
    ~Statement() { sqlite3_finalize(st); }
    sqlite3_stmt* st = nullptr;
};

// The floor of loading and saving a chute: its ranks read in order, each runner's athlete and
// team looked up, the chute's rows deleted and written again, and read once more.
bool rawLoadAndSave(sqlite3* db, qint32 eventPtr)
{
    Statement ranks(db, "SELECT Ath_no FROM CCrank WHERE Event_ptr = ? AND Chute_no = 1 ORDER BY Chute_rank");
    Statement athlete(db, "SELECT Comp_no, Last_name, First_name, Team_no, Ath_sex FROM Athlete WHERE Ath_no = ?");
    Statement team(db, "SELECT Team_name FROM Team WHERE Team_no = ?");
    Statement erase(db, "DELETE FROM CCrank WHERE Event_ptr = ? AND Chute_no = 1");
    Statement add(db, "INSERT INTO CCrank (Event_ptr, Ath_no, Ath_sex, Team_no, Chute_no, Chute_rank, Fin_place) "
                      "VALUES (?, ?, ?, ?, 1, ?, ?)");
    auto load = [&](std::vector<std::pair<sqlite3_int64, sqlite3_int64>>& rows) {
        rows.clear();
        sqlite3_bind_int(ranks.st, 1, eventPtr);
        while (sqlite3_step(ranks.st) == SQLITE_ROW) {
            const sqlite3_int64 athNo = sqlite3_column_int64(ranks.st, 0);
            sqlite3_bind_int64(athlete.st, 1, athNo);
            sqlite3_int64 teamNo = 0;
            if (sqlite3_step(athlete.st) == SQLITE_ROW) {
                teamNo = sqlite3_column_int64(athlete.st, 3);
                sqlite3_bind_int64(team.st, 1, teamNo);
                sqlite3_step(team.st);
                sqlite3_reset(team.st);
            }
            sqlite3_reset(athlete.st);
            rows.emplace_back(athNo, teamNo);
        }
        sqlite3_reset(ranks.st);
    };
    std::vector<std::pair<sqlite3_int64, sqlite3_int64>> rows;
    load(rows);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_bind_int(erase.st, 1, eventPtr);
    sqlite3_step(erase.st);
    sqlite3_reset(erase.st);
    int n = 0;
    for (const auto& [athNo, teamNo] : rows) {
        ++n;
        sqlite3_bind_int(add.st, 1, eventPtr);
        sqlite3_bind_int64(add.st, 2, athNo);
        sqlite3_bind_text(add.st, 3, "M", 1, SQLITE_STATIC);
        sqlite3_bind_int64(add.st, 4, teamNo);
        sqlite3_bind_int(add.st, 5, n);
        sqlite3_bind_int(add.st, 6, n);
        sqlite3_step(add.st);
        sqlite3_reset(add.st);
    }
    const bool committed = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    load(rows);
    return committed && n > 0;
}

// The race of `runners` among `races`, made on first use: each benchmark keeps races of its own,
// as the rank window's save leaves its chute without times.
template <class Race>
Race& raceOf(std::map<int, std::unique_ptr<Race>>& races, int runners)
{
    std::unique_ptr<Race>& race = races[runners];
    if (!race)
        race = std::make_unique<Race>(runners);
    return *race;
}

class ChutesMeet;

// Every race of the run. main() owns them, so that they are gone before it returns: a meet and
// its session left to the program's exit would go after the libraries they use.
struct Races {
    std::map<int, std::unique_ptr<RaceMeet>> ranked;
    std::map<int, std::unique_ptr<RaceMeet>> updated;
    std::map<int, std::unique_ptr<ChutesMeet>> chutes;
    std::map<const ChutesMeet*, qint32> scoredEvents;
};
Races* runRaces = nullptr;

void BM_ChuteLoadedAndSaved(benchmark::State& state)
{
    const int runners = int(state.range(0));
    RaceMeet& race = raceOf(runRaces->ranked, runners);
    RaceMeet& smallRace = raceOf(runRaces->ranked, SmallRace);
    crosscountry::ChuteRanks ranks(race.m_session);
    ranks.EventPtr = race.eventPtr;
    crosscountry::ChuteRanks smallRanks(smallRace.m_session);
    smallRanks.EventPtr = smallRace.eventPtr;
    const auto loadAndSave = [](crosscountry::ChuteRanks& chute) {
        chute.EmptyList();
        chute.LoadChuteRanks();
        chute.Save();
    };
    bench::AgainstFloor floor(state, ratioBudget(runners));
    CostPerRunner cost(runners);
    for (auto _ : state) {
        floor.floor([&] {
            if (!rawLoadAndSave(race.raw(), race.eventPtr) || floorStatementFailed)
                state.SkipWithError("the plain load and save failed");
        });
        floor.work([&] { cost.work([&] { loadAndSave(ranks); }); });
        cost.small([&] { loadAndSave(smallRanks); });
        if (ranks.LastFilledRow() != runners)
            state.SkipWithError("the chute lost runners");
    }
    cost.report(state, floor);
}
BENCHMARK(BM_ChuteLoadedAndSaved)->Arg(SmallRace)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChuteLoadedAndSaved)->Arg(LargeRace)->Iterations(LargeRaceRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor of Update: the ranks read in order, each athlete and team looked up, the event
// marked, its entries deleted and one written per runner.
bool rawUpdate(sqlite3* db, qint32 eventPtr)
{
    Statement ranks(db, "SELECT Ath_no, Fin_Time, Fin_place FROM CCrank WHERE Event_ptr = ? AND Chute_no > 0 AND "
                        "Chute_no < 11 ORDER BY multi_age, Fin_place");
    Statement athlete(db, "SELECT Ath_stat, Team_no FROM Athlete WHERE Ath_no = ?");
    Statement team(db, "SELECT Team_stat FROM Team WHERE Team_no = ?");
    Statement event(db, "UPDATE Event SET Event_stat = 'A', Num_prelanes = 10 WHERE Event_ptr = ?");
    Statement erase(db, "DELETE FROM Entry WHERE Event_ptr = ?");
    Statement add(db, "INSERT INTO Entry (Event_ptr, Ath_no, Fin_Time, Fin_place, Fin_heatplace, Fin_lane, Fin_heat) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?)");
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_bind_int(event.st, 1, eventPtr);
    sqlite3_step(event.st);
    sqlite3_bind_int(erase.st, 1, eventPtr);
    sqlite3_step(erase.st);
    sqlite3_bind_int(ranks.st, 1, eventPtr);
    int n = 0;
    while (sqlite3_step(ranks.st) == SQLITE_ROW) {
        const sqlite3_int64 athNo = sqlite3_column_int64(ranks.st, 0);
        sqlite3_bind_int64(athlete.st, 1, athNo);
        if (sqlite3_step(athlete.st) == SQLITE_ROW) {
            sqlite3_bind_int64(team.st, 1, sqlite3_column_int64(athlete.st, 1));
            sqlite3_step(team.st);
            sqlite3_reset(team.st);
        }
        sqlite3_reset(athlete.st);
        sqlite3_bind_int(add.st, 1, eventPtr);
        sqlite3_bind_int64(add.st, 2, athNo);
        sqlite3_bind_double(add.st, 3, sqlite3_column_double(ranks.st, 1));
        sqlite3_bind_int(add.st, 4, sqlite3_column_int(ranks.st, 2));
        sqlite3_bind_int(add.st, 5, n % 10 + 1);
        sqlite3_bind_int(add.st, 6, n % 10 + 1);
        sqlite3_bind_int(add.st, 7, n / 10 + 1);
        sqlite3_step(add.st);
        sqlite3_reset(add.st);
        ++n;
    }
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && n > 0;
}

void BM_UpdateRunners(benchmark::State& state)
{
    const int runners = int(state.range(0));
    RaceMeet& race = raceOf(runRaces->updated, runners);
    RaceMeet& smallRace = raceOf(runRaces->updated, SmallRace);
    const auto update = [&state](RaceMeet& meet) {
        meet.m_prompt.queueAnswer(ui::Answer::Yes);
        if (!crosscountry::UpdateTrackTables(meet.m_session, meet.eventPtr, QStringLiteral("Boys 5000")))
            state.SkipWithError("Update failed");
    };
    bench::AgainstFloor floor(state, ratioBudget(runners));
    CostPerRunner cost(runners);
    for (auto _ : state) {
        floor.floor([&] {
            if (!rawUpdate(race.raw(), race.eventPtr) || floorStatementFailed)
                state.SkipWithError("the plain copy failed");
        });
        floor.work([&] { cost.work([&] { update(race); }); });
        cost.small([&] { update(smallRace); });
    }
    cost.report(state, floor);
}
BENCHMARK(BM_UpdateRunners)->Arg(SmallRace)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateRunners)->Arg(LargeRace)->Iterations(LargeRaceRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

// A race of `runners` finished through chutes 1 to 10 in turn, each chute's times stored by
// chute rank, and a report database for its list.
class ChutesMeet : public RaceMeet {
public:
    explicit ChutesMeet(int runners)
        : RaceMeet(0), runners(runners)
    {
        db::Database& meet = m_session.MeetDatabase();
        db::Transaction transaction(meet);
        for (int r = 1; r <= runners; ++r) {
            const qint64 athNo = bench::addRow(meet, QStringLiteral("Athlete"),
                                               {{QStringLiteral("Last_name"), QStringLiteral("Runner %1").arg(r)},
                                                {QStringLiteral("First_name"), QStringLiteral("Pat")},
                                                {QStringLiteral("Ath_Sex"), QStringLiteral("M")},
                                                {QStringLiteral("Comp_no"), r}, {QStringLiteral("Team_no"), 1 + r % 40}});
            const int chute = 1 + r % 10;
            const int rank = 1 + (r - 1) / 10;
            bench::addRow(meet, QStringLiteral("CCrank"),
                          {{QStringLiteral("Event_ptr"), eventPtr}, {QStringLiteral("Ath_no"), athNo},
                           {QStringLiteral("Ath_sex"), QStringLiteral("M")}, {QStringLiteral("Team_no"), 1 + r % 40},
                           {QStringLiteral("Chute_no"), chute}, {QStringLiteral("Chute_rank"), rank}});
            bench::addRow(meet, QStringLiteral("CCtime"),
                          {{QStringLiteral("Event_ptr"), eventPtr}, {QStringLiteral("Ath_no"), 0},
                           {QStringLiteral("Chute_no"), chute}, {QStringLiteral("Chute_rank"), rank},
                           {QStringLiteral("Fin_Time"), 900.0 + r * 0.37}, {QStringLiteral("Fin_hand"), false}});
        }
        transaction.commit();
        QList<reports::KeywordLabelRow> keywordLabels;
        if (reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, m_prompt))
            m_session.ReportDatabase() = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
    }
    const int runners;
};

// The one such race of each size (each holds the report database of its own folders alone).
ChutesMeet& chutesMeet(int runners)
{
    return raceOf(runRaces->chutes, runners);
}

// The floor of the merge: every time of the race read, every rank read and given its time and
// place, and each runner's athlete and team looked up, in one transaction.
bool rawMerge(sqlite3* db, qint32 eventPtr)
{
    Statement times(db, "SELECT Chute_no, Chute_rank, Fin_Time FROM CCtime WHERE Event_ptr = ? ORDER BY Chute_no, Chute_rank");
    Statement ranks(db, "SELECT rowid, Ath_no, Chute_no, Chute_rank FROM CCrank WHERE Event_ptr = ? ORDER BY rowid");
    Statement update(db, "UPDATE CCrank SET Fin_Time = ?, Fin_hand = 0, Fin_place = ? WHERE rowid = ?");
    Statement athlete(db, "SELECT Comp_no, Last_name, First_name, Team_no FROM Athlete WHERE Ath_no = ?");
    Statement team(db, "SELECT Team_name FROM Team WHERE Team_no = ?");
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // Each chute's times by chute rank.
    std::vector<std::vector<double>> timeOf(12);
    const auto slot = [&timeOf](int chute, int rank) -> double& {
        std::vector<double>& ofChute = timeOf[size_t(std::clamp(chute, 0, 11))];
        if (size_t(rank) >= ofChute.size())
            ofChute.resize(size_t(rank) + 1, 0);
        return ofChute[size_t(rank)];
    };
    sqlite3_bind_int(times.st, 1, eventPtr);
    while (sqlite3_step(times.st) == SQLITE_ROW)
        slot(sqlite3_column_int(times.st, 0), sqlite3_column_int(times.st, 1)) = sqlite3_column_double(times.st, 2);
    sqlite3_bind_int(ranks.st, 1, eventPtr);
    int place = 0;
    while (sqlite3_step(ranks.st) == SQLITE_ROW) {
        sqlite3_bind_double(update.st, 1, slot(sqlite3_column_int(ranks.st, 2), sqlite3_column_int(ranks.st, 3)));
        sqlite3_bind_int(update.st, 2, ++place);
        sqlite3_bind_int64(update.st, 3, sqlite3_column_int64(ranks.st, 0));
        sqlite3_step(update.st);
        sqlite3_reset(update.st);
        sqlite3_bind_int64(athlete.st, 1, sqlite3_column_int64(ranks.st, 1));
        if (sqlite3_step(athlete.st) == SQLITE_ROW) {
            sqlite3_bind_int64(team.st, 1, sqlite3_column_int64(athlete.st, 3));
            sqlite3_step(team.st);
            sqlite3_reset(team.st);
        }
        sqlite3_reset(athlete.st);
    }
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && place > 0;
}

void BM_MergeOver10Chutes(benchmark::State& state)
{
    const int runners = int(state.range(0));
    ChutesMeet& race = chutesMeet(runners);
    const auto mergeOf = [](ChutesMeet& meet) {
        auto times = std::make_unique<crosscountry::ChuteTimes>(meet.m_session);
        times->EventPtr = meet.eventPtr;
        times->MatchRanksTimes = times->MergeChutes = times->MultipleChutes = true;
        return times;
    };
    const auto times = mergeOf(race);
    const auto smallTimes = mergeOf(chutesMeet(SmallRace));
    bench::AgainstFloor floor(state, ratioBudget(runners));
    CostPerRunner cost(runners);
    for (auto _ : state) {
        floor.floor([&] {
            if (!rawMerge(race.raw(), race.eventPtr) || floorStatementFailed)
                state.SkipWithError("the plain merge failed");
        });
        floor.work([&] { cost.work([&] { times->MergeAllChutes(); }); });
        cost.small([&] { smallTimes->MergeAllChutes(); });
        if (times->ChuteTimeArray.rowCount() != runners
            || times->ChuteTimeArray.text(1, crosscountry::TimeColumn::CompNo) != QStringLiteral("1"))
            state.SkipWithError("the merge lost its order");
    }
    cost.report(state, floor);
}
BENCHMARK(BM_MergeOver10Chutes)->Arg(SmallRace)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeOver10Chutes)->Arg(LargeRace)->Iterations(LargeRaceRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

// A runner's line of a plain list: his rank row's athlete and team looked up, then the time.
QString rawRunnerLine(sqlite3_stmt* rank, sqlite3_stmt* athlete, sqlite3_stmt* team)
{
    sqlite3_bind_int64(athlete, 1, sqlite3_column_int64(rank, 0));
    QString text;
    if (sqlite3_step(athlete) == SQLITE_ROW) {
        text = QString::number(sqlite3_column_int(athlete, 0)) + QLatin1Char(' ')
            + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(athlete, 1)));
        sqlite3_bind_int64(team, 1, sqlite3_column_int64(athlete, 3));
        if (sqlite3_step(team) == SQLITE_ROW)
            text += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(team, 0)));
        sqlite3_reset(team);
    }
    sqlite3_reset(athlete);
    return text + QString::number(sqlite3_column_double(rank, 1));
}

// A line written into resultsplain.
void rawLine(sqlite3_stmt* line, int n, qint32 eventPtr, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_int(line, 1, n);
    sqlite3_bind_int(line, 2, eventPtr);
    sqlite3_bind_text(line, 3, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    sqlite3_step(line);
    sqlite3_reset(line);
}

// The floor of the list: the race's ranks read in place order with their athletes and teams, and
// one line a runner written into the report database, in one transaction.
bool rawRaceList(sqlite3* meet, sqlite3* reports, qint32 eventPtr)
{
    Statement ranks(meet, "SELECT Ath_no, Fin_Time FROM CCrank WHERE Event_ptr = ? AND Chute_no > 0 AND Chute_no < 11 "
                          "ORDER BY Fin_place");
    Statement athlete(meet, "SELECT Comp_no, Last_name, First_name, Team_no FROM Athlete WHERE Ath_no = ?");
    Statement team(meet, "SELECT Team_name FROM Team WHERE Team_no = ?");
    Statement line(reports, "INSERT INTO resultsplain (heat_seq, look_ahead, event_ptr, text_line) VALUES (?, 1, ?, ?)");
    sqlite3_exec(reports, "DELETE FROM resultsplain", nullptr, nullptr, nullptr);
    sqlite3_exec(reports, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_bind_int(ranks.st, 1, eventPtr);
    int n = 0;
    while (sqlite3_step(ranks.st) == SQLITE_ROW) {
        const QString text = rawRunnerLine(ranks.st, athlete.st, team.st);
        rawLine(line.st, ++n, eventPtr, text);
    }
    return sqlite3_exec(reports, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && n > 0;
}

// The race's list written into its report database, its places first given by the merge.
class RaceListOf {
public:
    explicit RaceListOf(ChutesMeet& race) : m_race(race)
    {
        crosscountry::ChuteTimes times(race.m_session);
        times.EventPtr = race.eventPtr;
        times.MergeAllChutes(); // the places the list follows
    }
    void write()
    {
        db::Database& reportDb = m_race.m_session.ReportDatabase();
        reportDb.execute(QStringLiteral("DELETE FROM resultsplain"));
        const common::GridArray rows = crosscountry::RaceResultRows(m_race.m_session, m_race.eventPtr, true, false);
        reports::WriteResultsParameters(reportDb, rows, QStringLiteral("Rankings"),
                                        {m_race.eventPtr, QStringLiteral("#1 Boys 5000"), QStringLiteral("1")}, true,
                                        false, reports::CurrentReportHeader(m_race.m_session, 0), m_labels,
                                        m_race.m_prompt);
    }

private:
    ChutesMeet& m_race;
    reports::MainLanguageLabels m_labels;
};

void BM_RaceList(benchmark::State& state)
{
    const int runners = int(state.range(0));
    ChutesMeet& race = chutesMeet(runners);
    RaceListOf list(race);
    RaceListOf smallList(chutesMeet(SmallRace));
    db::Database& reportDb = race.m_session.ReportDatabase();
    auto* reportHandle = static_cast<sqlite3*>(reportDb.nativeHandle());
    bench::AgainstFloor floor(state, ratioBudget(runners));
    CostPerRunner cost(runners);
    for (auto _ : state) {
        floor.floor([&] {
            if (!rawRaceList(race.raw(), reportHandle, race.eventPtr) || floorStatementFailed)
                state.SkipWithError("the plain list failed");
        });
        floor.work([&] { cost.work([&] { list.write(); }); });
        cost.small([&] { smallList.write(); });
        if (reportDb.selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM resultsplain"))->toInt(QStringLiteral("n"))
            != runners + 2)
            state.SkipWithError("the list lost lines");
    }
    cost.report(state, floor);
}
BENCHMARK(BM_RaceList)->Arg(SmallRace)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaceList)->Arg(LargeRace)->Iterations(LargeRaceRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

// A cross-country race of as many runners as the chutes' meet of the 40 teams, its event 2 (the
// meet holds the report database), finished through chute 1 with their places and times.
qint32 addScoredRace(ChutesMeet& race)
{
    db::Database& meet = race.m_session.MeetDatabase();
    db::Transaction transaction(meet);
    meet.execute(QStringLiteral("UPDATE Team SET Team_abbr = 'T' || Team_no"));
    const qint32 eventPtr = qint32(bench::addRow(meet, QStringLiteral("Event"),
                                                 {{QStringLiteral("Event_no"), 2}, {QStringLiteral("Event_gender"), QStringLiteral("M")},
                                                  {QStringLiteral("Event_stroke"), QStringLiteral("B")},
                                                  {QStringLiteral("Event_dist"), 5000}, {QStringLiteral("Res_Meas"), QStringLiteral("M")},
                                                  {QStringLiteral("Event_Type"), QStringLiteral("C")},
                                                  {QStringLiteral("Event_stat"), QStringLiteral("1")}}));
    addFinishers(meet, eventPtr, race.runners, QStringLiteral("Scorer"), race.runners + 1000);
    transaction.commit();
    return eventPtr;
}

qint32 scoredRace(ChutesMeet& race)
{
    qint32& eventPtr = runRaces->scoredEvents[&race];
    if (eventPtr == 0)
        eventPtr = addScoredRace(race);
    return eventPtr;
}

// The floor of the scored list: the race's ranks read in place order with their athletes and
// teams, each rank row's team place written, and one line a runner written into the report
// database, in one transaction each.
bool rawScoredList(sqlite3* meet, sqlite3* reports, qint32 eventPtr)
{
    Statement ranks(meet, "SELECT Ath_no, Fin_Time, Chute_no, Chute_rank FROM CCrank WHERE Event_ptr = ? AND Chute_no > 0 "
                          "AND Chute_no < 11 ORDER BY Fin_place");
    Statement athlete(meet, "SELECT Comp_no, Last_name, First_name, Team_no, Ath_stat FROM Athlete WHERE Ath_no = ?");
    Statement team(meet, "SELECT Team_name, Team_abbr, Team_stat FROM Team WHERE Team_no = ?");
    Statement place(meet, "UPDATE CCrank SET Ev_score = ? WHERE Event_ptr = ? AND Chute_no = ? AND Chute_rank = ?");
    Statement line(reports, "INSERT INTO resultsplain (heat_seq, look_ahead, event_ptr, text_line) VALUES (?, 1, ?, ?)");
    sqlite3_exec(reports, "DELETE FROM resultsplain", nullptr, nullptr, nullptr);
    sqlite3_exec(meet, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_exec(reports, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_bind_int(ranks.st, 1, eventPtr);
    int n = 0;
    while (sqlite3_step(ranks.st) == SQLITE_ROW) {
        const QString text = rawRunnerLine(ranks.st, athlete.st, team.st);
        sqlite3_bind_int(place.st, 1, ++n);
        sqlite3_bind_int(place.st, 2, eventPtr);
        sqlite3_bind_int(place.st, 3, sqlite3_column_int(ranks.st, 2));
        sqlite3_bind_int64(place.st, 4, sqlite3_column_int64(ranks.st, 3));
        sqlite3_step(place.st);
        sqlite3_reset(place.st);
        rawLine(line.st, n, eventPtr, text);
    }
    return sqlite3_exec(meet, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_exec(reports, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && n > 0;
}

void BM_ScoredList(benchmark::State& state)
{
    const int runners = int(state.range(0));
    ChutesMeet& race = chutesMeet(runners);
    const qint32 eventPtr = scoredRace(race);
    ChutesMeet& smallRace = chutesMeet(SmallRace);
    const qint32 smallEventPtr = scoredRace(smallRace);
    db::Database& reportDb = race.m_session.ReportDatabase();
    reports::MainLanguageLabels labels;
    auto* reportHandle = static_cast<sqlite3*>(reportDb.nativeHandle());
    crosscountry::ScoredListOptions options;
    options.multipleChutes = true;
    options.includeCompNo = true;
    options.averageMile = true;
    const auto scoredList = [&](ChutesMeet& meet, qint32 event) {
        if (crosscountry::WriteScoredList(meet.m_session, event, QStringLiteral("#2 Boys 5000"), options, labels, 0)
            != crosscountry::ListOutcome::Written)
            state.SkipWithError("the scored list failed");
    };
    bench::AgainstFloor floor(state, ratioBudget(runners));
    CostPerRunner cost(runners);
    for (auto _ : state) {
        floor.floor([&] {
            if (!rawScoredList(race.raw(), reportHandle, eventPtr) || floorStatementFailed)
                state.SkipWithError("the plain list failed");
        });
        floor.work([&] { cost.work([&] { scoredList(race, eventPtr); }); });
        cost.small([&] { scoredList(smallRace, smallEventPtr); });
        if (reportDb.selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM resultsplain"))->toInt(QStringLiteral("n"))
                < runners + 2
            || race.m_session.MeetDatabase()
                       .selectFirst(QStringLiteral("SELECT MAX(Ev_score) AS n FROM CCrank WHERE Event_ptr = ?"), {eventPtr})
                       ->toInt(QStringLiteral("n"))
                == 0)
            state.SkipWithError("the list lost lines");
    }
    cost.report(state, floor);
}
BENCHMARK(BM_ScoredList)->Arg(SmallRace)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScoredList)->Arg(LargeRace)->Iterations(LargeRaceRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    Races races;
    runRaces = &races;
    const int exit = velmora::bench::runBenchmarks(argc, argv);
    runRaces = nullptr;
    return exit;
}
