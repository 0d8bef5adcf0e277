// Repair of a meet whose Athlete root page is damaged (20,000 athletes intact on the leaf
// pages): budget 5 s. Reports the share of the athletes kept as well.
#include "platform/db/Database.h"
#include "support/CoreBenchMain.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora::db;

namespace {

constexpr int Athletes = 20000;

FieldDef field(const char* name, FieldType type, int size = 0)
{
    FieldDef f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    f.size = size;
    return f;
}

// A damaged meet's bytes, made once.
const QByteArray& damagedMeet()
{
    // The lambda runs on the first call only; later calls return a reference to the same bytes.
    // That first call falls inside the paused timing of BM_RepairDamagedRoot, so building the meet
    // is not measured.
    static const QByteArray bytes = [] {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("meet.mdb"));
        qint64 root = 0;
        qint64 pageSize = 0;
        {
            // This scope ends before the file is reopened through QFile, so the Database object is
            // destroyed before the page is overwritten.
            Database db = Database::create(path);
            TableDef t;
            t.name = QStringLiteral("Athlete");
            t.fields = {field("Ath_no", FieldType::Long), field("Last_name", FieldType::Text, 20),
                        field("First_name", FieldType::Text, 20), field("Team_no", FieldType::Long),
                        field("Ath_Sex", FieldType::Text, 1), field("Birth_date", FieldType::Date)};
            IndexDef primary;
            primary.name = QStringLiteral("PrimaryKey");
            primary.fields = {QStringLiteral("Ath_no")};
            primary.primary = primary.unique = true;
            IndexDef name;
            name.name = QStringLiteral("Name");
            name.fields = {QStringLiteral("Last_name"), QStringLiteral("First_name")};
            t.indexes = {primary, name};
            db.createTable(t);
            Transaction tr(db);
            for (int i = 1; i <= Athletes; ++i)
                db.execute(QStringLiteral("INSERT INTO Athlete (Ath_no, Last_name, First_name, Team_no, Ath_Sex, "
                                          "Birth_date) VALUES (?, ?, ?, ?, 'M', '2008-05-01')"),
                           {i, QStringLiteral("Runner%1").arg(i), QStringLiteral("Given%1").arg(i % 301), i % 57});
            tr.commit();
            root = db.selectFirst(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Athlete'"))
                       ->value(0)
                       .toLongLong();
            pageSize = db.selectFirst(QStringLiteral("SELECT page_size FROM pragma_page_size()"))->value(0).toLongLong();
        }
        QFile f(path);
        f.open(QIODevice::ReadWrite);
        // SQLite numbers pages from 1, so page N starts at (N - 1) * pageSize: root 3 with
        // 4096-byte pages starts at byte 8192. Exactly one page is overwritten.
        f.seek((root - 1) * pageSize);
        f.write(QByteArray(pageSize, '\x5a'));
        // The write leaves the position just past the damaged page; without this seek readAll
        // would return only the bytes after it.
        f.seek(0);
        return f.readAll();
    }();
    return bytes;
}

void BM_RepairDamagedRoot(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("meet.mdb"));
    qint64 kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass must start from the same damaged file with no meet.damaged.mdb beside it. On
        // the first pass there is nothing to remove and the calls just return false.
        QFile::remove(path);
        QFile::remove(dir.filePath(QStringLiteral("meet.damaged.mdb")));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(damagedMeet());
        f.close();
        state.ResumeTiming();
        const Database::RepairReport report = Database::repair(path);
        // value(0) yields a default pair when the list is empty, so a repair that reports no table
        // counts as 0 kept. The counter shows the last pass's figure.
        kept = report.rowsKept.value(0).second;
    }
    state.counters["athletes_kept_percent"] = double(kept) * 100.0 / Athletes;
}
BENCHMARK(BM_RepairDamagedRoot)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
