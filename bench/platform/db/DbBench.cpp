// The database layer against the same work done on raw prepared SQLite statements, on the same
// connection and table. Prints the ratio per pair; the budget is 1.5x.
//
// Both sides run with synchronous=OFF, so the figures compare the CPU work of the layer and of
// SQLite, not the disk's flush time (which would make any layer look free).
#include "platform/db/Database.h"

#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

using namespace velmora::db;

namespace {

constexpr int BatchRows = 1000;
constexpr int SeekRows = 10000;

FieldDef field(const char* name, FieldType type, int size = 0, bool counter = false)
{
    FieldDef f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    f.size = size;
    f.autoIncrement = counter;
    return f;
}

TableDef athleteTable(const QString& name)
{
    TableDef t;
    t.name = name;
    t.fields = {field("Ath_no", FieldType::Long, 0, true), field("Last_name", FieldType::Text, 20),
                field("First_name", FieldType::Text, 20),     field("Team_no", FieldType::Long),
                field("Ath_Sex", FieldType::Text, 1),         field("Birth_date", FieldType::Date),
                field("Ath_age", FieldType::Integer),         field("Eligible", FieldType::Boolean)};
    IndexDef pk;
    pk.name = QStringLiteral("PrimaryKey");
    pk.fields = {QStringLiteral("Ath_no")};
    pk.primary = pk.unique = true;
    IndexDef byName;
    byName.name = QStringLiteral("Name");
    byName.fields = {QStringLiteral("Last_name"), QStringLiteral("First_name")};
    t.indexes = {pk, byName};
    return t;
}

struct Sample {
    QString last;
    QString first;
    QVariantList key; // {last, first}
};

struct Fixture {
    QTemporaryDir dir;
    Database db;
    sqlite3* raw = nullptr;
    std::vector<Sample> samples;
    qint64 rawCounter = 1;

    Fixture()
    {
        db = Database::create(dir.filePath(QStringLiteral("bench.mdb")));
        raw = static_cast<sqlite3*>(db.nativeHandle());
        sqlite3_exec(raw, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
        for (const char* name : {"InsLayer", "InsExec", "InsRaw", "InsRawSql", "Seek"})
            db.createTable(athleteTable(QString::fromLatin1(name)));
        for (int i = 0; i < SeekRows; ++i) {
            Sample s;
            s.last = QStringLiteral("Lastname%1").arg((i * 7919) % SeekRows, 5, 10, QLatin1Char('0'));
            s.first = QStringLiteral("First%1").arg(i % 97);
            s.key = {s.last, s.first};
            samples.push_back(s);
        }
        Transaction t(db);
        for (const Sample& s : samples) {
            NewRow row = db.addNew(QStringLiteral("Seek"));
            row.set(QStringLiteral("Last_name"), s.last);
            row.set(QStringLiteral("First_name"), s.first);
            row.set(QStringLiteral("Team_no"), 12);
            row.set(QStringLiteral("Ath_Sex"), QStringLiteral("F"));
            row.set(QStringLiteral("Birth_date"), QDate(2008, 3, 14));
            row.set(QStringLiteral("Ath_age"), 16);
            row.update();
        }
        t.commit();
    }

    void empty(const char* table)
    {
        db.execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

const QString sexF = QStringLiteral("F");
const QDate born(2008, 3, 14);

void BM_InsertLayerNewRow(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString table = QStringLiteral("InsLayer");
    for (auto _ : state) {
        state.PauseTiming();
        f.empty("InsLayer");
        state.ResumeTiming();
        Transaction t(f.db);
        for (int i = 0; i < BatchRows; ++i) {
            const Sample& s = f.samples[size_t(i)];
            NewRow row = f.db.addNew(table);
            row.set(QStringLiteral("Last_name"), s.last);
            row.set(QStringLiteral("First_name"), s.first);
            row.set(QStringLiteral("Team_no"), 12);
            row.set(QStringLiteral("Ath_Sex"), sexF);
            row.set(QStringLiteral("Birth_date"), born);
            row.set(QStringLiteral("Ath_age"), 16);
            row.update();
        }
        t.commit();
    }
    state.SetItemsProcessed(state.iterations() * BatchRows);
}

void BM_InsertLayerExecute(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString sql = QStringLiteral("INSERT INTO InsExec (Last_name, First_name, Team_no, Ath_Sex, Birth_date, "
                                       "Ath_age, Eligible) VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (auto _ : state) {
        state.PauseTiming();
        f.empty("InsExec");
        state.ResumeTiming();
        Transaction t(f.db);
        for (int i = 0; i < BatchRows; ++i) {
            const Sample& s = f.samples[size_t(i)];
            f.db.execute(sql, {s.last, s.first, 12, sexF, born, 16, false});
        }
        t.commit();
    }
    state.SetItemsProcessed(state.iterations() * BatchRows);
}

void BM_InsertRaw(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v3(f.raw,
                       "INSERT INTO InsRaw (Ath_no, Last_name, First_name, Team_no, Ath_Sex, Birth_date, Ath_age, "
                       "Eligible) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        f.empty("InsRaw");
        state.ResumeTiming();
        sqlite3_exec(f.raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < BatchRows; ++i) {
            const Sample& s = f.samples[size_t(i)];
            const QByteArray date = born.toString(Qt::ISODate).toLatin1();
            sqlite3_bind_int64(st, 1, f.rawCounter++);
            sqlite3_bind_text16(st, 2, s.last.utf16(), int(s.last.size() * 2), SQLITE_STATIC);
            sqlite3_bind_text16(st, 3, s.first.utf16(), int(s.first.size() * 2), SQLITE_STATIC);
            sqlite3_bind_int64(st, 4, 12);
            sqlite3_bind_text16(st, 5, sexF.utf16(), int(sexF.size() * 2), SQLITE_STATIC);
            sqlite3_bind_text(st, 6, date.constData(), int(date.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 7, 16);
            sqlite3_bind_int(st, 8, 0);
            if (sqlite3_step(st) != SQLITE_DONE)
                state.SkipWithError(sqlite3_errmsg(f.raw));
            sqlite3_reset(st);
        }
        sqlite3_exec(f.raw, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations() * BatchRows);
}

// The statement BM_InsertLayerExecute runs, on a raw prepared statement: the counter is left
// to the table's trigger, as area code's INSERT statements leave it.
void BM_InsertRawSql(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v3(f.raw,
                       "INSERT INTO InsRawSql (Last_name, First_name, Team_no, Ath_Sex, Birth_date, Ath_age, "
                       "Eligible) VALUES (?, ?, ?, ?, ?, ?, ?)",
                       -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        f.empty("InsRawSql");
        state.ResumeTiming();
        sqlite3_exec(f.raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < BatchRows; ++i) {
            const Sample& s = f.samples[size_t(i)];
            const QByteArray date = born.toString(Qt::ISODate).toLatin1();
            sqlite3_bind_text16(st, 1, s.last.utf16(), int(s.last.size() * 2), SQLITE_STATIC);
            sqlite3_bind_text16(st, 2, s.first.utf16(), int(s.first.size() * 2), SQLITE_STATIC);
            sqlite3_bind_int64(st, 3, 12);
            sqlite3_bind_text16(st, 4, sexF.utf16(), int(sexF.size() * 2), SQLITE_STATIC);
            sqlite3_bind_text(st, 5, date.constData(), int(date.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 6, 16);
            sqlite3_bind_int(st, 7, 0);
            if (sqlite3_step(st) != SQLITE_DONE)
                state.SkipWithError(sqlite3_errmsg(f.raw));
            sqlite3_reset(st);
        }
        sqlite3_exec(f.raw, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations() * BatchRows);
}

void BM_SeekLayer(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString table = QStringLiteral("Seek");
    const QString index = QStringLiteral("Name");
    size_t i = 0;
    for (auto _ : state) {
        const Sample& s = f.samples[i++ % f.samples.size()];
        std::optional<Row> row = f.db.seek(table, index, s.key);
        benchmark::DoNotOptimize(row);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SeekRaw(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v3(f.raw,
                       "SELECT * FROM Seek WHERE Last_name = ? AND First_name = ? "
                       "ORDER BY Last_name, First_name, rowid LIMIT 1",
                       -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    size_t i = 0;
    for (auto _ : state) {
        const Sample& s = f.samples[i++ % f.samples.size()];
        sqlite3_bind_text16(st, 1, s.last.utf16(), int(s.last.size() * 2), SQLITE_STATIC);
        sqlite3_bind_text16(st, 2, s.first.utf16(), int(s.first.size() * 2), SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW) {
            // Read the row into the values a program would use.
            qint64 number = sqlite3_column_int64(st, 0);
            QString last = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), sqlite3_column_bytes(st, 1));
            QString first = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), sqlite3_column_bytes(st, 2));
            qint64 team = sqlite3_column_int64(st, 3);
            QString sex = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 4)), sqlite3_column_bytes(st, 4));
            QDate birth = QDate::fromString(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 5)),
                                                              sqlite3_column_bytes(st, 5)), Qt::ISODate);
            int age = sqlite3_column_int(st, 6);
            bool eligible = sqlite3_column_int(st, 7) != 0;
            benchmark::DoNotOptimize(number);
            benchmark::DoNotOptimize(last);
            benchmark::DoNotOptimize(first);
            benchmark::DoNotOptimize(team);
            benchmark::DoNotOptimize(sex);
            benchmark::DoNotOptimize(birth);
            benchmark::DoNotOptimize(age);
            benchmark::DoNotOptimize(eligible);
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations());
}

// Opening a meet file (closed again each time), without and with a password.
void BM_Open(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("open.mdb"));
    const bool withPassword = state.range(0) != 0;
    {
        Database db = Database::create(path);
        for (int i = 0; i < 33; ++i)
            db.createTable(athleteTable(QStringLiteral("T%1").arg(i)));
        if (withPassword)
            db.setPassword(QString(), QStringLiteral("secret"));
    }
    for (auto _ : state) {
        Database db = Database::open(path, OpenMode::Exclusive, withPassword ? QStringLiteral("secret") : QString());
        benchmark::DoNotOptimize(db.hasTable(QStringLiteral("T32")));
    }
}

BENCHMARK(BM_Open)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertLayerNewRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertRawSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertLayerExecute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeekRaw);
BENCHMARK(BM_SeekLayer);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the median stands for the benchmark.
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && !m_median.count(r.run_name.function_name))
                m_cpu[r.run_name.function_name] = r.GetAdjustedCPUTime();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                m_cpu[r.run_name.function_name] = r.GetAdjustedCPUTime();
                m_median.insert(r.run_name.function_name);
            }
        }
    }
    std::map<std::string, double> m_cpu;
    std::set<std::string> m_median;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::pair<const char*, const char*> pairs[] = {
        {"BM_InsertLayerNewRow", "BM_InsertRaw"},
        {"BM_InsertLayerExecute", "BM_InsertRawSql"},
        {"BM_SeekLayer", "BM_SeekRaw"},
    };
    std::printf("\nLayer / raw SQLite (CPU time; budget 1.5x):\n");
    for (const auto& [layer, raw] : pairs) {
        const auto l = reporter.m_cpu.find(layer);
        const auto r = reporter.m_cpu.find(raw);
        if (l == reporter.m_cpu.end() || r == reporter.m_cpu.end() || r->second <= 0)
            continue;
        const double ratio = l->second / r->second;
        std::printf("  %-24s %5.2fx  %s\n", layer, ratio, ratio <= 1.5 ? "within budget" : "OVER BUDGET");
    }
    benchmark::Shutdown();
    return 0;
}
