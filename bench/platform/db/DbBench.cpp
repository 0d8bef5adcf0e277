// The database layer against plain SQLite doing the same work: a plain table with the same
// columns and indexes (plain SQL types, SQLite's own case-insensitive text order, NOCASE, as the
// program's text must sort without regard to case; no CHECKs, no counters), filled
// and read through prepared statements with the values a Qt program holds. Prints the ratio of
// each pair at 10,000 and 100,000 rows (and 1,000,000 with VELMORA_BENCH_1M=1), and what one
// row of the meet's Entry table costs; the budget is 1.5x, and 15 us for an Entry row. The
// insert of 100,000 rows is also timed beside its plain twin in turn (BM_Insert_BesidePlain),
// which a loaded machine blurs less; its budget is 1.2x.
//
// Both sides run with synchronous=OFF, an exclusive lock and the layer's page cache, so the
// figures compare the CPU work of the layer and of SQLite, not the disk's flush time (which
// would make any layer look free).
#include "database/schema/MeetSchema.h"
#include "platform/db/Database.h"
#include "support/CoreBenchMain.h"
#include "support/Floor.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

using namespace velmora::db;

namespace {

// Size matters for the text fields only, and is left at 0 for the others.
FieldDef field(const char* name, FieldType type, int size = 0, bool counter = false)
{
    FieldDef f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    f.size = size;
    f.autoIncrement = counter;
    return f;
}

// A primary index is unique as well; an index not marked so allows duplicates.
IndexDef index(const char* name, QStringList fields, bool primary = false)
{
    IndexDef i;
    i.name = QString::fromLatin1(name);
    i.fields = std::move(fields);
    i.primary = i.unique = primary;
    return i;
}

// The order of the fields is relied on elsewhere: storePlain() binds them as parameters 1 to 8 and
// readPlainRow() reads them as columns 0 to 7. A field added or moved here must be followed there.
// The scans and seeks need the index called Name.
TableDef athleteTable()
{
    TableDef t;
    t.name = QStringLiteral("Athlete");
    t.fields = {field("Ath_no", FieldType::Long, 0, true), field("Last_name", FieldType::Text, 20),
                field("First_name", FieldType::Text, 20),     field("Team_no", FieldType::Long),
                field("Ath_Sex", FieldType::Text, 1),         field("Birth_date", FieldType::Date),
                field("Ath_age", FieldType::Integer),         field("Eligible", FieldType::Boolean)};
    t.indexes = {index("PrimaryKey", {QStringLiteral("Ath_no")}, true),
                 index("Name", {QStringLiteral("Last_name"), QStringLiteral("First_name")}),
                 index("Team", {QStringLiteral("Team_no"), QStringLiteral("Ath_Sex")})};
    return t;
}

// Takes the definition from the meet's schema, so the measured row follows that schema when it
// changes. It is returned by value, which lets the plain side rename its copy.
TableDef entryTable()
{
    return velmora::database::FindMeetTable(QStringLiteral("Entry"))->def;
}

// --- the plain side -----------------------------------------------------------------------------

const char* plainType(FieldType type)
{
    // Dates are text because storePlain() binds them as ISO strings; whole numbers and Booleans
    // fall to the default.
    switch (type) {
    case FieldType::Single:
    case FieldType::Double: return "REAL";
    case FieldType::Date:
    case FieldType::Text:
    case FieldType::Memo: return "TEXT";
    default: return "INTEGER";
    }
}

// Ends the program on an error, since a ratio against a statement that did not run would mean
// nothing.
void plainExec(sqlite3* db, const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "plain SQLite: %s\n", message);
        sqlite3_free(message);
        std::abort();
    }
}

// The collation sits on the column, so its indexes and comparisons take it over without naming it.
// A primary index becomes a separate unique index such as "InsPlain_PrimaryKey", and SQLite keeps
// its own rowid beside Ath_no.
void createPlainTable(sqlite3* db, const TableDef& t)
{
    QStringList columns;
    for (const FieldDef& f : t.fields) {
        // Asks the field's type and not the SQL type: a date is stored as TEXT too but gets no
        // collation.
        const bool text = f.type == FieldType::Text || f.type == FieldType::Memo;
        columns.append(QStringLiteral("\"%1\" %2%3")
                           .arg(f.name, QLatin1String(plainType(f.type)),
                                text ? QLatin1String(" COLLATE NOCASE") : QLatin1String()));
    }
    plainExec(db, QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(t.name, columns.join(QLatin1String(", "))));
    for (const IndexDef& i : t.indexes)
        plainExec(db, QStringLiteral("CREATE %1INDEX \"%2_%3\" ON \"%2\" (%4)")
                          .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(), t.name, i.name,
                               i.fields.join(QLatin1String(", "))));
}

// The flag tells SQLite that the statement will be kept and run many times. The caller must
// finalize it.
sqlite3_stmt* plainPrepare(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(db, sql.toUtf8().constData(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "plain SQLite: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
    return st;
}

// Names every field in the order of the definition with one mark each, so parameter n belongs to
// the field at index n - 1.
QString plainInsertSql(const TableDef& t)
{
    QStringList cols;
    QStringList marks;
    for (const FieldDef& f : t.fields) {
        cols.append(QStringLiteral("\"%1\"").arg(f.name));
        marks.append(QStringLiteral("?"));
    }
    return QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
        .arg(t.name, cols.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
}

// SQLite is told not to copy, so the string must stay alive and unchanged until the statement has
// been stepped and is bound again or finalized. The length is in bytes, two for each UTF-16 unit.
void bindText(sqlite3_stmt* st, int i, const QString& s)
{
    sqlite3_bind_text16(st, i, s.utf16(), int(s.size() * 2), SQLITE_STATIC);
}

QString columnText(sqlite3_stmt* st, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

// --- data -----------------------------------------------------------------------------------------

// Athletes of a big meet: a quarter of the names carry accents, as in a European championship.
struct Athlete {
    QString last;
    QString first;
    qint64 team;
    QString sex;
    QDate born;
    int age;
    // The key for a seek on the name index, built with the list so that BM_Seek_Layer does not pay
    // for making it.
    QVariantList nameKey;
};

// Builds the list for a count once and hands out the same one afterwards. The references stay good
// when another count is added, because a std::map does not move its elements. The benchmarks fetch
// it before their loops, outside the timing.
const std::vector<Athlete>& athletes(int count)
{
    static std::map<int, std::vector<Athlete>> made;
    auto& list = made[count];
    if (list.empty()) {
        static const char16_t* const lasts[] = {u"Smith", u"Müller", u"Jones", u"Brown", u"Garcia", u"Ødegaard",
                                               u"Lee",   u"Taylor", u"Nuñez", u"Wilson", u"Dubois", u"Lefèvre"};
        static const char16_t* const firsts[] = {u"Anna", u"Éric", u"Bob", u"Chloé", u"Dan", u"Eve", u"Jörg"};
        list.reserve(size_t(count));
        for (int i = 0; i < count; ++i) {
            // Visits every k below count exactly once but out of order, as 7919 is a prime that
            // divides none of the sizes: with 10,000 rows i = 1 gives 7919 and i = 2 gives 5838.
            // The rows so arrive unsorted by name. The product needs 64 bits, passing the range of
            // int at a million rows.
            const int k = int((qint64(i) * 7919) % count);
            Athlete a;
            // Remainder and quotient together make each last name unique, so a seek has one row to
            // find: k = 25 gives "Müller2", with "Dan" as the first name.
            a.last = QString::fromUtf16(lasts[k % 12]) + QString::number(k / 12);
            a.first = QString::fromUtf16(firsts[k % 7]);
            a.team = 1 + k % 300;
            a.sex = k % 2 ? QStringLiteral("F") : QStringLiteral("M");
            a.born = QDate(1990, 1, 1).addDays(k % 9000);
            a.age = 14 + k % 30;
            a.nameKey = {a.last, a.first};
            list.push_back(a);
        }
    }
    return list;
}

constexpr int MillionRows = 1000000;

// True unless the variable is unset, empty or begins with 0. sizes() and printRatios() both ask
// it, so the table has a column for each size that was registered.
bool millionRuns()
{
    const char* v = std::getenv("VELMORA_BENCH_1M");
    return v && *v && *v != '0';
}

// One temporary folder with a layer file and a plain file, opened for the whole run.
struct Files {
    // Declared first and so destroyed after the layer's database, whose file lies in it.
    QTemporaryDir dir;
    Database layer;
    sqlite3* plain = nullptr;

    Files()
    {
        // Made, then opened as the program opens its files: through the file layer that judges a
        // journal beside the file, whose look at the journal every write pays.
        Database::create(dir.filePath(QStringLiteral("layer.mdb"))).close();
        layer = Database::open(dir.filePath(QStringLiteral("layer.mdb")), OpenMode::Exclusive, QString(), {}, {},
                               copyProblem);
        // Set on the layer's own connection, as the plain one gets the same setting below; with
        // only one side flushing, the ratio would measure the disk.
        sqlite3_exec(static_cast<sqlite3*>(layer.nativeHandle()), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
        // NOMUTEX drops SQLite's lock on the connection, so only one thread at a time may use it.
        sqlite3_open_v2(QFile::encodeName(dir.filePath(QStringLiteral("plain.db"))).constData(), &plain,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        plainExec(plain, QStringLiteral("PRAGMA synchronous = OFF"));
        plainExec(plain, QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
        // The same page cache as the layer's connection.
        sqlite3_stmt* st = nullptr;
        // Asked of the layer rather than written down twice, so the two stay equal when the
        // layer's setting changes. The figure is passed on with its sign, since SQLite takes a
        // negative one as KiB and a positive one as pages.
        sqlite3_prepare_v2(static_cast<sqlite3*>(layer.nativeHandle()), "PRAGMA cache_size", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW)
            plainExec(plain, QStringLiteral("PRAGMA cache_size = %1").arg(sqlite3_column_int64(st, 0)));
        sqlite3_finalize(st);
    }
};

// Made on the first call and shared by every benchmark but BM_Open. As the tables of all of them
// end up in the same two files, each kind of benchmark needs table names of its own.
Files& files()
{
    static Files f;
    return f;
}

QString sizedName(const QString& base, int rows)
{
    return base + QString::number(rows);
}

// --- inserts ----------------------------------------------------------------------------------------

void storeLayer(Database& db, const QString& table, const std::vector<Athlete>& list)
{
    Transaction t(db);
    for (const Athlete& a : list) {
        // Ath_no and Eligible are not set: the first is the counter, and for the second the plain
        // side writes the matching False itself.
        NewRow row = db.addNew(table);
        row.set(QStringLiteral("Last_name"), a.last);
        row.set(QStringLiteral("First_name"), a.first);
        row.set(QStringLiteral("Team_no"), a.team);
        row.set(QStringLiteral("Ath_Sex"), a.sex);
        row.set(QStringLiteral("Birth_date"), a.born);
        row.set(QStringLiteral("Ath_age"), a.age);
        row.update();
    }
    t.commit();
}

void storePlain(sqlite3* db, const QString& table, const std::vector<Athlete>& list)
{
    // The statement text depends on the field names and the table's name, so a definition renamed
    // to the target table is enough. Preparing it is part of the measured time, once for the whole
    // list.
    sqlite3_stmt* st = plainPrepare(db, plainInsertSql([&] {
                                            TableDef t = athleteTable();
                                            t.name = table;
                                            return t;
                                        }()));
    // One transaction around all the rows, as on the layer's side; a commit for each row would
    // swamp the cost of the insert.
    plainExec(db, QStringLiteral("BEGIN IMMEDIATE"));
    qint64 number = 0;
    for (const Athlete& a : list) {
        // Lives only for this turn of the loop, while the binding outlasts it; that is why SQLite
        // is told to copy this text, unlike the names, which the list keeps.
        const QByteArray born = a.born.toString(Qt::ISODate).toLatin1();
        sqlite3_bind_int64(st, 1, ++number); // the program hands out the numbers itself
        bindText(st, 2, a.last);
        bindText(st, 3, a.first);
        sqlite3_bind_int64(st, 4, a.team);
        bindText(st, 5, a.sex);
        sqlite3_bind_text(st, 6, born.constData(), int(born.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 7, a.age);
        sqlite3_bind_int(st, 8, 0);
        if (sqlite3_step(st) != SQLITE_DONE)
            std::abort();
        // Makes the statement ready for the next row but keeps its bindings, so all eight
        // parameters have to be bound anew each time.
        sqlite3_reset(st);
    }
    plainExec(db, QStringLiteral("COMMIT"));
    sqlite3_finalize(st);
}

// Dropping and creating the table is kept out of the timing, and each iteration fills an empty
// one. Without that the second round would insert into a table already full and measure larger
// indexes.
void BM_Insert_Layer(benchmark::State& state)
{
    Files& f = files();
    const int rows = int(state.range(0));
    const auto& list = athletes(rows);
    TableDef def = athleteTable();
    def.name = QStringLiteral("InsLayer");
    for (auto _ : state) {
        state.PauseTiming();
        if (f.layer.hasTable(def.name))
            f.layer.dropTable(def.name);
        f.layer.createTable(def);
        state.ResumeTiming();
        storeLayer(f.layer, def.name, list);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_Insert_Plain(benchmark::State& state)
{
    Files& f = files();
    const int rows = int(state.range(0));
    const auto& list = athletes(rows);
    TableDef def = athleteTable();
    def.name = QStringLiteral("InsPlain");
    for (auto _ : state) {
        state.PauseTiming();
        // The name is written out here and must stay the same as def.name, or createPlainTable()
        // would meet the table of the iteration before.
        plainExec(f.plain, QStringLiteral("DROP TABLE IF EXISTS InsPlain"));
        createPlainTable(f.plain, def);
        state.ResumeTiming();
        storePlain(f.plain, def.name, list);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// Both in turn, on fresh tables each round.
void BM_Insert_BesidePlain(benchmark::State& state)
{
    Files& f = files();
    const int rows = int(state.range(0));
    const auto& list = athletes(rows);
    TableDef layerDef = athleteTable();
    layerDef.name = QStringLiteral("InsLayer");
    TableDef plainDef = athleteTable();
    plainDef.name = QStringLiteral("InsPlain");
    // Counts what runs inside work() and floor() under manual time, so the making of the tables
    // between them needs no pause.
    velmora::bench::AgainstFloor plain(state, 1.2);
    for (auto _ : state) {
        if (f.layer.hasTable(layerDef.name))
            f.layer.dropTable(layerDef.name);
        f.layer.createTable(layerDef);
        plainExec(f.plain, QStringLiteral("DROP TABLE IF EXISTS InsPlain"));
        createPlainTable(f.plain, plainDef);
        plain.work([&] { storeLayer(f.layer, layerDef.name, list); });
        plain.floor([&] { storePlain(f.plain, plainDef.name, list); });
    }
    plain.report();
    state.SetItemsProcessed(state.iterations() * rows);
}

// The same rows stored by an INSERT statement run through the layer, the number left to it.
void BM_InsertSql_Layer(benchmark::State& state)
{
    Files& f = files();
    const int rows = int(state.range(0));
    const auto& list = athletes(rows);
    TableDef def = athleteTable();
    def.name = QStringLiteral("InsSqlLayer");
    // Ath_no is missing from the columns. The text is the same for every row, and only the seven
    // values change.
    const QString sql = QStringLiteral("INSERT INTO InsSqlLayer (Last_name, First_name, Team_no, Ath_Sex, Birth_date, "
                                       "Ath_age, Eligible) VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (auto _ : state) {
        state.PauseTiming();
        if (f.layer.hasTable(def.name))
            f.layer.dropTable(def.name);
        f.layer.createTable(def);
        state.ResumeTiming();
        // Opened inside the timing like the one in storeLayer(), so that this figure can be set
        // against the same plain insert.
        Transaction t(f.layer);
        for (const Athlete& a : list)
            f.layer.execute(sql, {a.last, a.first, a.team, a.sex, a.born, a.age, false});
        t.commit();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// --- reading: every row in index order, and seeks on the name index ------------------------------

// Tables filled once per size and kept for the reading benchmarks.
QString readTable(int rows)
{
    // The insertion succeeds only the first time a size is asked for, and just then both files get
    // the table, "Read10000" for 10,000 rows. Scans and seeks share it, so no benchmark may change
    // its rows.
    static std::set<int> filled;
    const QString name = sizedName(QStringLiteral("Read"), rows);
    if (filled.insert(rows).second) {
        Files& f = files();
        TableDef def = athleteTable();
        def.name = name;
        f.layer.createTable(def);
        storeLayer(f.layer, name, athletes(rows));
        createPlainTable(f.plain, def);
        storePlain(f.plain, name, athletes(rows));
    }
    return name;
}

// The members follow the order of the table's columns, as readPlainRow() fills them by position.
struct PlainAthlete {
    qint64 number;
    QString last;
    QString first;
    qint64 team;
    QString sex;
    QDate born;
    int age;
    bool eligible;
};

// What a program reading plain SQLite turns a row into.
PlainAthlete readPlainRow(sqlite3_stmt* st)
{
    // Converts every column, the date included, so that the plain side also pays for turning
    // stored values into Qt types and not just for stepping.
    return {sqlite3_column_int64(st, 0),
            columnText(st, 1),
            columnText(st, 2),
            sqlite3_column_int64(st, 3),
            columnText(st, 4),
            QDate::fromString(columnText(st, 5), Qt::ISODate),
            sqlite3_column_int(st, 6),
            sqlite3_column_int(st, 7) != 0};
}

void BM_Scan_Layer(benchmark::State& state)
{
    Files& f = files();
    const QString table = readTable(int(state.range(0)));
    for (auto _ : state) {
        // Made anew in each iteration, so the setup of the query counts, though over 10,000 rows
        // or more it is spread thin.
        Query q = f.layer.tableInIndexOrder(table, QStringLiteral("Name"));
        while (q.next())
            benchmark::DoNotOptimize(q.row());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Scan_Plain(benchmark::State& state)
{
    Files& f = files();
    const QString table = readTable(int(state.range(0)));
    // Ends in rowid because SQLite's index entries do too: the Name index then gives this order
    // directly, without a sort, and equal names have a fixed order.
    sqlite3_stmt* st = plainPrepare(f.plain, QStringLiteral("SELECT * FROM %1 ORDER BY Last_name, First_name, rowid").arg(table));
    for (auto _ : state) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            PlainAthlete a = readPlainRow(st);
            benchmark::DoNotOptimize(a);
        }
        // Rewinds the statement, so the next iteration reads the table from the start.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Seek_Layer(benchmark::State& state)
{
    Files& f = files();
    const int rows = int(state.range(0));
    const QString table = readTable(rows);
    const QString index = QStringLiteral("Name");
    const auto& list = athletes(rows);
    size_t i = 0;
    for (auto _ : state) {
        // Steps through the list by 7919 and wraps round: with 10,000 rows the first seeks use the
        // elements 7919, 5838 and 3757. Every row is reached before one repeats, and the plain
        // side takes the same sequence.
        std::optional<Row> row = f.layer.seek(table, index, list[(i += 7919) % list.size()].nameKey);
        benchmark::DoNotOptimize(row);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Seek_Plain(benchmark::State& state)
{
    Files& f = files();
    const int rows = int(state.range(0));
    const QString table = readTable(rows);
    const auto& list = athletes(rows);
    // Finds what the layer's seek is compared with: the first row of that name in index order. The
    // column's collation makes the comparison ignore case.
    sqlite3_stmt* st = plainPrepare(f.plain, QStringLiteral("SELECT * FROM %1 WHERE Last_name = ? AND First_name = ? "
                                                            "ORDER BY Last_name, First_name, rowid LIMIT 1").arg(table));
    size_t i = 0;
    for (auto _ : state) {
        // A reference into the kept list and not a copy, as the names bound below must outlive the
        // step.
        const Athlete& a = list[(i += 7919) % list.size()];
        bindText(st, 1, a.last);
        bindText(st, 2, a.first);
        if (sqlite3_step(st) == SQLITE_ROW) {
            PlainAthlete found = readPlainRow(st);
            benchmark::DoNotOptimize(found);
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations());
}

// --- one Entry row (96 columns) ------------------------------------------------------------------

constexpr int EntryRows = 10000;

// Sets ten fields and leaves the rest to the layer, which still has to write the whole row.
void BM_EntryInsert_Layer(benchmark::State& state)
{
    Files& f = files();
    const TableDef def = entryTable();
    for (auto _ : state) {
        state.PauseTiming();
        if (f.layer.hasTable(def.name))
            f.layer.dropTable(def.name);
        f.layer.createTable(def);
        state.ResumeTiming();
        Transaction t(f.layer);
        for (int i = 0; i < EntryRows; ++i) {
            NewRow row = f.layer.addNew(def.name);
            row.set(QStringLiteral("Event_ptr"), 1 + i % 400);
            // Four rows in a row belong to one athlete, which makes 2,500 athletes, and the event
            // changes with each row: rows 0 to 3 are athlete 1 in events 1 to 4.
            row.set(QStringLiteral("Ath_no"), 1 + i / 4);
            row.set(QStringLiteral("ActSeed_course"), QStringLiteral("M"));
            row.set(QStringLiteral("ActualSeed_time"), 10.5 + (i % 50) * 0.01);
            row.set(QStringLiteral("ConvSeed_course"), QStringLiteral("M"));
            row.set(QStringLiteral("ConvSeed_time"), 10.5 + (i % 50) * 0.01);
            row.set(QStringLiteral("Div_no"), 1 + i % 6);
            row.set(QStringLiteral("Team_age"), 20);
            row.set(QStringLiteral("Pre_heat"), 1 + i % 8);
            row.set(QStringLiteral("Pre_lane"), 1 + i % 9);
            row.update();
        }
        t.commit();
    }
    state.SetItemsProcessed(state.iterations() * EntryRows);
}

void BM_EntryInsert_Plain(benchmark::State& state)
{
    Files& f = files();
    TableDef def = entryTable();
    def.name = QStringLiteral("EntryPlain");
    // Finds a field's parameter number from its place in the definition: the third field is 2
    // elements from the start and so parameter 3, as SQLite counts from 1. Each name must be in
    // the definition, and the fields must not change afterwards.
    auto position = [&](const char* name) { return int(def.field(QLatin1String(name)) - def.fields.constData()) + 1; };
    const int event = position("Event_ptr"), ath = position("Ath_no"), actCourse = position("ActSeed_course"),
              actTime = position("ActualSeed_time"), convCourse = position("ConvSeed_course"),
              convTime = position("ConvSeed_time"), div = position("Div_no"), age = position("Team_age"),
              heat = position("Pre_heat"), lane = position("Pre_lane");
    const QString course = QStringLiteral("M");
    for (auto _ : state) {
        state.PauseTiming();
        plainExec(f.plain, QStringLiteral("DROP TABLE IF EXISTS EntryPlain"));
        createPlainTable(f.plain, def);
        state.ResumeTiming();
        sqlite3_stmt* st = plainPrepare(f.plain, plainInsertSql(def));
        plainExec(f.plain, QStringLiteral("BEGIN IMMEDIATE"));
        for (int i = 0; i < EntryRows; ++i) {
            // Every column is written, as the layer writes them: False in Booleans, else Null.
            for (int c = 0; c < def.fields.size(); ++c) {
                // Runs before the ten values are bound, which then replace what it put there; the
                // other way round it would wipe them out.
                if (def.fields.at(c).type == FieldType::Boolean)
                    sqlite3_bind_int(st, c + 1, 0);
                else
                    sqlite3_bind_null(st, c + 1);
            }
            sqlite3_bind_int64(st, event, 1 + i % 400);
            sqlite3_bind_int64(st, ath, 1 + i / 4);
            bindText(st, actCourse, course);
            // Rounded to single precision before it is bound, so 10.51 goes in as about
            // 10.5100002.
            sqlite3_bind_double(st, actTime, double(float(10.5 + (i % 50) * 0.01)));
            bindText(st, convCourse, course);
            sqlite3_bind_double(st, convTime, double(float(10.5 + (i % 50) * 0.01)));
            sqlite3_bind_int64(st, div, 1 + i % 6);
            sqlite3_bind_int(st, age, 20);
            sqlite3_bind_int(st, heat, 1 + i % 8);
            sqlite3_bind_int(st, lane, 1 + i % 9);
            if (sqlite3_step(st) != SQLITE_DONE)
                std::abort();
            sqlite3_reset(st);
        }
        plainExec(f.plain, QStringLiteral("COMMIT"));
        sqlite3_finalize(st);
    }
    state.SetItemsProcessed(state.iterations() * EntryRows);
}

// --- opening ------------------------------------------------------------------------------------

// Opening a meet file (closed again each time), without and with a password.
void BM_Open(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("open.mdb"));
    const bool withPassword = state.range(0) != 0;
    {
        // The block closes the database before the loop opens it, which matters because the loop
        // asks for exclusive access.
        Database db = Database::create(path);
        for (int i = 0; i < 33; ++i) {
            TableDef t = athleteTable();
            t.name = QStringLiteral("T%1").arg(i);
            db.createTable(t);
        }
        if (withPassword)
            db.setPassword(QString(), QStringLiteral("secret"));
    }
    for (auto _ : state) {
        Database db = Database::open(path, OpenMode::Exclusive, withPassword ? QStringLiteral("secret") : QString());
        // Asks for the last of the 33 tables, so an open that put off reading the schema would
        // still have to know it here.
        benchmark::DoNotOptimize(db.hasTable(QStringLiteral("T32")));
    }
}

void sizes(benchmark::internal::Benchmark* b, bool writes)
{
    // Writes run whole transactions; a few of them give a steady figure.
    b->Arg(10000)->Arg(100000);
    if (millionRuns())
        b->Arg(MillionRows);
    // printRatios() compares figures in the benchmark's own unit, so a pair must share one; the
    // seeks change theirs after this call, both alike.
    b->Unit(benchmark::kMillisecond);
    // Reads get no fixed number, and the library repeats them until the time is steady enough for
    // it.
    if (writes)
        b->Iterations(3);
}

// Prints like the usual console reporter and besides keeps one CPU time for each benchmark, which
// printRatios() looks up by name once everything has run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the median stands for the benchmark.
        for (const Run& r : runs) {
            // Put together from the function and its argument, as in "BM_Insert_Layer/10000". The
            // full run name would also carry parts such as the fixed iteration count, and the
            // lookups in printRatios() would miss.
            const std::string name = r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
            // A later repetition replaces an earlier one, but never a median already stored.
            if (r.run_type == Run::RT_Iteration && !m_median.count(name))
                m_cpu[name] = {r.GetAdjustedCPUTime(), r.iterations};
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                m_cpu[name] = {r.GetAdjustedCPUTime(), r.iterations};
                m_median.insert(name);
            }
        }
    }
    // Null for a benchmark that did not run, say because a filter left it out, and for a time of
    // zero, which nothing could be divided by. The pointer leads into the reporter's map.
    const double* cpu(const std::string& name) const
    {
        const auto it = m_cpu.find(name);
        return it == m_cpu.end() || it->second.first <= 0 ? nullptr : &it->second.first;
    }

private:
    std::map<std::string, std::pair<double, benchmark::IterationCount>> m_cpu;
    std::set<std::string> m_median;
};

// Shows a dash where one half of a pair has no time, so a filtered run still prints its table.
void printRatios(const RatioReporter& reporter)
{
    std::printf("\nLayer / plain SQLite (CPU time; budget 1.5x):\n%-12s", "");
    // Must list the sizes that sizes() registers, since they become the end of the looked-up
    // names.
    std::vector<int> rows = {10000, 100000};
    if (millionRuns())
        rows.push_back(MillionRows);
    for (int n : rows)
        std::printf("%12d", n);
    std::printf("\n");
    for (const char* what : {"Insert", "InsertSql", "Scan", "Seek"}) {
        std::printf("%-12s", what);
        for (int n : rows) {
            const std::string suffix = "/" + std::to_string(n);
            const double* layer = reporter.cpu(std::string("BM_") + what + "_Layer" + suffix);
            // The insert by SQL statement has no plain twin of its own and is measured against the
            // plain insert of the same size.
            const double* plain = reporter.cpu(std::string("BM_") + (std::string(what) == "InsertSql" ? "Insert" : what)
                                               + "_Plain" + suffix);
            if (layer && plain)
                std::printf("%11.2fx", *layer / *plain);
            else
                std::printf("%12s", "-");
        }
        std::printf("\n");
    }
    // Registered without an argument, so these names have no size at the end.
    const double* layer = reporter.cpu("BM_EntryInsert_Layer");
    const double* plain = reporter.cpu("BM_EntryInsert_Plain");
    if (layer && plain) {
        // CPU time is in ms per transaction of EntryRows rows.
        const double layerUs = *layer * 1000.0 / EntryRows;
        const double plainUs = *plain * 1000.0 / EntryRows;
        std::printf("Entry row (96 columns): layer %.1f us, plain %.1f us (%.2fx); budget 15 us: %s\n", layerUs, plainUs,
                    layerUs / plainUs, layerUs <= 15.0 ? "within" : "OVER");
    }
}

} // namespace

BENCHMARK(BM_Open)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Insert_Plain)->Apply([](auto* b) { sizes(b, true); });
BENCHMARK(BM_Insert_Layer)->Apply([](auto* b) { sizes(b, true); });
BENCHMARK(BM_InsertSql_Layer)->Apply([](auto* b) { sizes(b, true); });
// Stands outside the ratio table and reports its own comparison through AgainstFloor, under manual
// time.
BENCHMARK(BM_Insert_BesidePlain)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Scan_Plain)->Apply([](auto* b) { sizes(b, false); });
BENCHMARK(BM_Scan_Layer)->Apply([](auto* b) { sizes(b, false); });
// Overrides the milliseconds set in sizes(). The layer's seek must do the same, or their ratio
// would be out by a factor of 1000.
BENCHMARK(BM_Seek_Plain)->Apply([](auto* b) { sizes(b, false); b->Unit(benchmark::kMicrosecond); });
BENCHMARK(BM_Seek_Layer)->Apply([](auto* b) { sizes(b, false); b->Unit(benchmark::kMicrosecond); });
BENCHMARK(BM_EntryInsert_Plain)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EntryInsert_Layer)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    RatioReporter reporter;
    // The exit code is that of the benchmark run alone: a budget exceeded in the table is printed
    // as OVER and does not change it.
    const int exit = velmora::bench::runBenchmarks(argc, argv, &reporter);
    printRatios(reporter);
    return exit;
}
