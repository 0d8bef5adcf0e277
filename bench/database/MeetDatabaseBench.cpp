// Creating a meet database, and the check every open runs on an up-to-date one.
#include "database/MeetSession.h"
#include "database/session/MeetConnection.h"
#include "database/schema/MeetDatabaseCheck.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "database/schema/MeetDatabaseUpgrade.h"
#include "platform/ui/ScriptedPrompt.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"
#include "support/Floor.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>

using namespace velmora;

namespace {

void BM_CreateMeetDatabase(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("meet.mdb"));
    ui::ScriptedPrompt prompt;
    database::MeetSession session(prompt);
    session.setMeetDatabasePath(path);
    for (auto _ : state) {
        if (database::CreateMeetDatabase(session) != 1)
            state.SkipWithError("creation failed");
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateMeetDatabase)->Unit(benchmark::kMillisecond);

// A championship-sized meet: 300 teams, 3000 athletes, 400 events, 30000 entries, 2000 relays.
constexpr int ChampionshipAthletes = 3000;
constexpr int ChampionshipEntries = 30000;
// The largest meet of the benchmarks (the entries import's): 8000 athletes, the rest as above.
constexpr int LargestAthletes = 8000;
// A smaller meet of entries, the rest as above: the floor's look at the entries costs less in it.
constexpr int FewerEntries = 20000;

void fillMeet(db::Database& db, int athletes, int entries)
{
    db::Transaction transaction(db);
    for (int t = 0; t < 300; ++t) {
        bench::addRow(db, QStringLiteral("Team"),
            {{QStringLiteral("Team_name"), QStringLiteral("Team %1").arg(t)},
             {QStringLiteral("Team_abbr"), QStringLiteral("T%1").arg(t)}});
    }
    for (int e = 0; e < 400; ++e) {
        bench::addRow(db, QStringLiteral("Event"),
            {{QStringLiteral("Event_no"), e + 1},
             {QStringLiteral("Event_stroke"), QStringLiteral("A")}});
    }
    for (int a = 0; a < athletes; ++a) {
        bench::addRow(db, QStringLiteral("Athlete"),
            {{QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg(a)},
             {QStringLiteral("First_name"), QStringLiteral("Pat")},
             {QStringLiteral("Team_no"), qint64(2 + a % 300)},
             {QStringLiteral("Ath_age"), 16 + a % 4}});
    }
    for (int i = 0; i < entries; ++i) {
        bench::addRow(db, QStringLiteral("Entry"),
            {{QStringLiteral("Event_ptr"), qint64(1 + i % 400)},
             {QStringLiteral("Ath_no"), qint64(1 + i % athletes)},
             {QStringLiteral("ConvSeed_time"), 10.0f + float(i % 500) / 10.0f}});
    }
    for (int r = 0; r < 2000; ++r) {
        bench::addRow(db, QStringLiteral("Relay"),
            {{QStringLiteral("Event_ptr"), qint64(1 + r % 400)},
             {QStringLiteral("Team_no"), qint64(2 + r % 300)},
             {QStringLiteral("Team_ltr"), QStringLiteral("A")}});
    }
    transaction.commit();
}

// A filled, up-to-date meet file in a folder of its own.
class ChampionshipMeet {
public:
    explicit ChampionshipMeet(int athletes = ChampionshipAthletes, int entries = ChampionshipEntries)
    {
        m_session.setMeetDatabasePath(path());
        if (database::CreateMeetDatabase(m_session) != 1)
            return;
        db::Database db = db::Database::open(path(), db::OpenMode::Exclusive);
        fillMeet(db, athletes, entries);
        m_ready = true;
    }
    QString path() const { return QDir(m_dir.path()).filePath(QStringLiteral("meet.mdb")); }
    database::MeetSession& session() { return m_session; }
    bool ready() const { return m_ready; }

private:
    QTemporaryDir m_dir;
    ui::ScriptedPrompt m_prompt;
    database::MeetSession m_session{m_prompt};
    bool m_ready = false;
};

// The file alone, for comparison: what opening costs before any check.
void BM_OpenMeetDatabase(benchmark::State& state)
{
    ChampionshipMeet meet;
    if (!meet.ready()) {
        state.SkipWithError("creation failed");
        return;
    }
    for (auto _ : state) {
        db::Database db = db::Database::open(meet.path(), db::OpenMode::Exclusive);
        db.close();
    }
    // The size the page cache is chosen for.
    state.counters["file_MB"] = double(QFileInfo(meet.path()).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_OpenMeetDatabase)->Unit(benchmark::kMillisecond);

// Reading the whole meet again on an open shared connection (what the run and report screens
// do all day), with SQLite's default page cache (2 MB) and with the layer's (64 MB).
void BM_ReadMeetAgain(benchmark::State& state)
{
    ChampionshipMeet meet;
    if (!meet.ready()) {
        state.SkipWithError("creation failed");
        return;
    }
    db::Database db = db::Database::open(meet.path(), db::OpenMode::Shared);
    const QByteArray pragma = QByteArray("PRAGMA cache_size = -") + QByteArray::number(state.range(0) * 1024);
    sqlite3_exec(static_cast<sqlite3*>(db.nativeHandle()), pragma.constData(), nullptr, nullptr, nullptr);
    const QStringList tables = db.tableNames();
    for (auto _ : state) {
        qint64 rows = 0;
        for (const QString& table : tables) {
            db::Query q = db.query(QStringLiteral("SELECT * FROM %1").arg(table));
            while (q.next())
                ++rows;
        }
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_ReadMeetAgain)->Arg(2)->Arg(64)->Unit(benchmark::kMillisecond);

// --- the floor: raw SQLite reading what the check reads ------------------------------------------

void rawExec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
}

QString rawText(sqlite3_stmt* st, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                             sqlite3_column_bytes(st, column));
}

// A statement prepared once per open, run again for each key.
class RawQuery {
public:
    RawQuery(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr) != SQLITE_OK)
            std::abort();
    }
    ~RawQuery() { sqlite3_finalize(m_st); }
    RawQuery(const RawQuery&) = delete;
    RawQuery& operator=(const RawQuery&) = delete;

    // The texts of every column of every row, `key` bound to the one parameter if given.
    QStringList texts(const QByteArray& key = QByteArray())
    {
        if (!key.isNull())
            sqlite3_bind_text(m_st, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        QStringList out;
        while (sqlite3_step(m_st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(m_st); ++c)
                out.append(rawText(m_st, c));
        sqlite3_reset(m_st);
        return out;
    }

private:
    sqlite3_stmt* m_st = nullptr;
};

// What an open and check cannot do without, done straight on SQLite: the open with the same
// page cache and lock, every table's CREATE text, columns and indexes with their fields, and
// the orphan checks and the age fix in one write transaction. (Not inlined, so that a profile
// shows the two sides apart.)
[[gnu::noinline]] void rawOpenAndCheck(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK)
        std::abort();
    rawExec(db, "PRAGMA cache_size = -65536");
    rawExec(db, "PRAGMA locking_mode = EXCLUSIVE");
    qsizetype read = 0;
    RawQuery columns(db, "SELECT name, type, \"notnull\" FROM pragma_table_info(?) ORDER BY cid");
    RawQuery indexes(db, "SELECT name, \"unique\", origin FROM pragma_index_list(?)");
    RawQuery indexFields(db, "SELECT name FROM pragma_index_info(?) ORDER BY seqno");
    const QStringList schema = RawQuery(db, "SELECT type, name, sql FROM sqlite_master ORDER BY rowid").texts();
    for (qsizetype t = 0; t < schema.size(); t += 3) {
        if (schema.at(t) != QLatin1String("table"))
            continue;
        const QByteArray name = schema.at(t + 1).toUtf8();
        read += columns.texts(name).size();
        const QStringList found = indexes.texts(name);
        for (qsizetype i = 0; i < found.size(); i += 3)
            read += indexFields.texts(found.at(i).toUtf8()).size();
    }
    benchmark::DoNotOptimize(read);
    rawExec(db, "BEGIN IMMEDIATE");
    for (const char* sql : {
             "SELECT 1 FROM athlete LIMIT 1",
             "SELECT 1 FROM (SELECT DISTINCT ath_no AS k FROM entry) keys "
             "WHERE NOT EXISTS (SELECT 1 FROM athlete WHERE athlete.ath_no = COALESCE(keys.k, 0))",
             "SELECT 1 FROM (SELECT DISTINCT ath_no AS k FROM entrymulti) keys "
             "WHERE NOT EXISTS (SELECT 1 FROM athlete WHERE athlete.ath_no = COALESCE(keys.k, 0))",
             "UPDATE athlete SET ath_age = 0 WHERE ath_age IS NULL",
             "SELECT 1 FROM team LIMIT 1",
             "SELECT 1 FROM (SELECT DISTINCT team_no AS k FROM relay) keys "
             "WHERE NOT EXISTS (SELECT 1 FROM team WHERE team.team_no = COALESCE(keys.k, 0))"})
        benchmark::DoNotOptimize(RawQuery(db, sql).texts());
    rawExec(db, "COMMIT");
    sqlite3_close_v2(db);
}

[[gnu::noinline]] bool openAndCheck(database::MeetSession& session, const QString& path, const QString& password)
{
    // With what every open of a meet reads of its pages for damage: the athletes', the teams' and
    // every other table's small enough for the open's time, the others left for their first use.
    session.setMeetDatabase(
        db::Database::open(path, db::OpenMode::Exclusive, password, {}, database::TablesCheckedAtOpen(),
                           database::MeetCopyProblem, database::IndexesCheckedAtOpen(), {},
                           database::TablesCheckedBeforeUse()));
    const bool ok = database::IsMeetDatabase(session) && database::CheckMeetTables(session)
                    && database::UpgradeMeetDatabase(session);
    session.MeetDatabase().close();
    return ok;
}

// Open and check, with the look at the pages of the tables and their indexes (each row's place
// on its page among them) that every open of a meet takes, without and with a database password
// (every shared meet carries one), on the championship meet, on the largest meet of the
// benchmarks and on one of fewer entries, beside the floor. Budget: 1.2x the floor, and under 15 ms.
void BM_OpenAndCheckMeetDatabase(benchmark::State& state)
{
    ChampionshipMeet meet(int(state.range(1)), int(state.range(2)));
    if (!meet.ready()) {
        state.SkipWithError("creation failed");
        return;
    }
    const QString path = meet.path();
    const QString password = state.range(0) != 0 ? QStringLiteral("Abcdef12345678") : QString();
    if (!password.isEmpty())
        db::Database::open(path, db::OpenMode::Exclusive).setPassword(QString(), password);
    database::MeetSession& session = meet.session();
    bench::AgainstFloor floor(state, 1.2);
    for (auto _ : state) {
        floor.work([&] {
            if (!openAndCheck(session, path, password))
                state.SkipWithError("check failed");
        });
        floor.floor([&] { rawOpenAndCheck(path); });
    }
    floor.report();
}
BENCHMARK(BM_OpenAndCheckMeetDatabase)
    ->Args({0, ChampionshipAthletes, ChampionshipEntries})
    ->Args({1, ChampionshipAthletes, ChampionshipEntries})
    ->Args({0, LargestAthletes, ChampionshipEntries})
    ->Args({0, ChampionshipAthletes, FewerEntries})
    ->ArgNames({"password", "athletes", "entries"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
