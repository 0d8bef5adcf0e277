// The entries import of a championship meet: a club file of about 51,000 lines (300 teams, 8,000
// athletes, 30,000 entries, a third of them with a heat and lane, 1,500 relays with their legs)
// into a meet of 400 events. Budgets: the file loaded and its check values verified in under
// 150 ms, in a time that grows with its lines (five times the lines: at most six times the time);
// the whole import in under 1 s, and within 1.3x its floor: raw SQLite writing the same rows
// into the same meet in one transaction. The same records as a download of the online-entry
// service, its check values verified inside the import: under 1 s, within 1.5x its floor.
#include "InterchangeBenchMeet.h"
#include "database/MeetSession.h"
#include "interchange/EntriesImport.h"
#include "interchange/ImportFile.h"
#include "interchange/InterchangeLine.h"
#include "interchange/OnlineEntriesImport.h"
#include "platform/db/Database.h"
#include "platform/files/TextFile.h"
#include "platform/ui/ScriptedPrompt.h"
#include "support/BenchMeet.h"
#include "support/Floor.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdlib>
#include <malloc.h>
#include <vector>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

constexpr int Teams = 300;
constexpr int Athletes = 8000;
constexpr int Entries = 30000;
constexpr int Relays = 1500;
constexpr int IndividualEvents = 350;
constexpr int RelayEvents = 50;

using bench::eventDistance;
using bench::eventGender;
constexpr auto& line = bench::interchangeLine;

int lowAge(int k) { return 10 + 2 * (k / 50); }

struct Fixture {
    QTemporaryDir dir;
    QString meetTemplate;
    QString file;
    QString fiveTimesFile; // the same records five times over, under one header
    QStringList lines;
};

const Fixture& fixture()
{
    static Fixture* f = [] {
        auto* fx = new Fixture;
        fx->meetTemplate = fx->dir.filePath(QStringLiteral("template.mdb"));
        if (!bench::createMeet(fx->meetTemplate))
            std::abort();
        db::Database meet = db::Database::open(fx->meetTemplate, db::OpenMode::Exclusive);
        {
            db::Transaction t(meet);
            for (int k = 0; k < IndividualEvents; ++k)
                bench::addRunningEvent(meet, k + 1, false, eventGender(k), eventDistance(k), lowAge(k), lowAge(k) + 1);
            for (int k = 0; k < RelayEvents; ++k)
                bench::addRunningEvent(meet, IndividualEvents + k + 1, true, eventGender(k), 400.0 + 100 * k, 0, 109);
            t.commit();
        }
        meet.close();

        QStringList& lines = fx->lines;
        lines << QStringLiteral("A102Entries");
        int athlete = 0;
        int entry = 0;
        int relay = 0;
        for (int team = 0; team < Teams; ++team) {
            lines << line(QStringLiteral("C1"), {{3, QStringLiteral("T%1").arg(team, 3, 10, QLatin1Char('0'))},
                                                 {7, QStringLiteral("Team number %1").arg(team)}});
            const int lastAthlete = (team + 1) * Athletes / Teams;
            const int firstAthlete = athlete;
            for (; athlete < lastAthlete; ++athlete) {
                const int sex = athlete % 2;
                const int age = 10 + (athlete / 2) % 14;
                lines << line(QStringLiteral("D1"), {{3, sex == 0 ? QStringLiteral("M") : QStringLiteral("F")},
                                                     {4, QStringLiteral("%1").arg(athlete + 1, 5)},
                                                     {9, QStringLiteral("Last%1").arg(athlete)},
                                                     {24, QStringLiteral("First%1").arg(athlete % 97)},
                                                     {62, QStringLiteral("%1").arg(age, 2)}});
                const int lastEntry = (athlete + 1) * Entries / Athletes;
                for (int n = 0; entry < lastEntry; ++entry, ++n) {
                    // An event of the athlete's sex and age group.
                    const int k = ((age - 10) / 2) * 50 + ((n * 2 + athlete) % 25) * 2 + sex;
                    lines << line(QStringLiteral("E1"), {{14, QStringLiteral("T")}, {15, eventGender(k)},
                                                         {16, QStringLiteral("%1").arg(eventDistance(k), 6)},
                                                         {22, QStringLiteral("A")},
                                                         {23, QStringLiteral("%1").arg(lowAge(k), 2)},
                                                         {25, QStringLiteral("%1").arg(lowAge(k) + 1, 2)},
                                                         {45, QStringLiteral("%1").arg(10.0 + entry % 500 / 10.0, 8, 'f', 2)},
                                                         {53, QStringLiteral("M")}});
                    if (entry % 3 == 0) {
                        lines << line(QStringLiteral("E2"), {{3, QStringLiteral("F")},
                                                             {42, QStringLiteral("%1").arg(1 + entry / 8 % 99, 2)},
                                                             {44, QStringLiteral("%1").arg(1 + entry % 8, 3)}});
                    }
                }
            }
            const int lastRelay = (team + 1) * Relays / Teams;
            for (; relay < lastRelay; ++relay) {
                const int k = relay % RelayEvents;
                lines << line(QStringLiteral("F1"), {{7, QString(QChar(u'A' + relay / RelayEvents % 26))},
                                                     {14, QStringLiteral("T")}, {15, eventGender(k)},
                                                     {16, QStringLiteral("%1").arg(400 + 100 * k, 6)},
                                                     {22, QStringLiteral("A")}, {23, QStringLiteral("00")},
                                                     {25, QStringLiteral("99")}, {45, QStringLiteral("   45.10")},
                                                     {53, QStringLiteral("M")}});
                QList<QPair<int, QString>> legs;
                for (int leg = 0; leg < 4; ++leg) {
                    const int fileNo = firstAthlete + 1 + (relay * 4 + leg) % (lastAthlete - firstAthlete);
                    legs << QPair<int, QString>{4 + 13 * leg, QStringLiteral("%1").arg(fileNo, 5)}
                         << QPair<int, QString>{14 + 13 * leg, QStringLiteral("F")}
                         << QPair<int, QString>{15 + 13 * leg, QString::number(leg + 1)};
                }
                lines << line(QStringLiteral("F3"), legs);
            }
        }
        fx->file = fx->dir.filePath(QStringLiteral("club.tcl"));
        files::writeLines(fx->file, lines);
        QStringList five = lines;
        for (int copy = 1; copy < 5; ++copy)
            five.append(lines.mid(1));
        fx->fiveTimesFile = fx->dir.filePath(QStringLiteral("club5.tcl"));
        files::writeLines(fx->fiveTimesFile, five);
        return fx;
    }();
    return *f;
}

// One load and check of `file`, which has `lines` lines.
bool loadAndCheck(const QString& file, qsizetype lines, ui::Prompt& prompt)
{
    const std::optional<QStringList> loaded =
        interchange::LoadInterchangeFile(file, QStringLiteral(".TCL"), interchange::ImportEntries, false, prompt);
    return loaded && loaded->size() == lines && interchange::FirstFailingInterchangeLine(*loaded) == 0;
}

// Each round starts with the memory an import finds in a program that has not read a big file
// yet: what the last round freed goes back to the system. Else the small file would be read into
// pages kept from the round before and the big one (whose blocks the allocator always gives
// back) into new ones, and the figures would compare the two.
void freshMemory(benchmark::State& state)
{
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
}

void BM_LoadAndCheckImportFile(benchmark::State& state)
{
    const Fixture& f = fixture();
    ui::ScriptedPrompt prompt;
    for (auto _ : state) {
        freshMemory(state);
        if (!loadAndCheck(f.file, f.lines.size(), prompt))
            state.SkipWithError("the file does not load");
    }
    state.counters["lines"] = double(f.lines.size());
}
BENCHMARK(BM_LoadAndCheckImportFile)->Unit(benchmark::kMillisecond);

// Five times the lines, beside the file itself in turn: the ratio is the growth in time.
void BM_LoadAndCheckFiveTimesTheLines(benchmark::State& state)
{
    const Fixture& f = fixture();
    const qsizetype lines = 1 + 5 * (f.lines.size() - 1);
    ui::ScriptedPrompt prompt;
    bench::AgainstFloor once(state, 6.0);
    for (auto _ : state) {
        freshMemory(state);
        once.work([&] {
            if (!loadAndCheck(f.fiveTimesFile, lines, prompt))
                state.SkipWithError("the file does not load");
        });
        malloc_trim(0);
        once.floor([&] { loadAndCheck(f.file, f.lines.size(), prompt); });
    }
    once.report();
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_LoadAndCheckFiveTimesTheLines)->UseManualTime()->Unit(benchmark::kMillisecond);

// The rows an import added to a meet, table by table, as SQLite holds them.
struct AddedRows {
    struct Table {
        std::string insert; // INSERT INTO t VALUES (?, ...)
        int columns = 0;
        std::vector<sqlite3_value*> values; // row after row
    };
    std::vector<Table> tables;
    qsizetype rows = 0;

    AddedRows() = default;
    AddedRows(const AddedRows&) = delete;
    AddedRows& operator=(const AddedRows&) = delete;
    ~AddedRows()
    {
        for (Table& t : tables)
            for (sqlite3_value* v : t.values)
                sqlite3_value_free(v);
    }
};

sqlite3* handle(db::Database& meet) { return static_cast<sqlite3*>(meet.nativeHandle()); }

qint64 maxRowid(sqlite3* db, const std::string& table)
{
    sqlite3_stmt* s = nullptr;
    qint64 max = 0;
    if (sqlite3_prepare_v2(db, ("SELECT max(rowid) FROM \"" + table + "\"").c_str(), -1, &s, nullptr) == SQLITE_OK
        && sqlite3_step(s) == SQLITE_ROW)
        max = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return max;
}

// Every row of `imported` past the last row its table had in `before`.
void readAddedRows(sqlite3* before, sqlite3* imported, AddedRows& added)
{
    std::vector<std::string> names;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(imported, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'", -1,
                       &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    for (const std::string& name : names) {
        const qint64 last = maxRowid(before, name);
        sqlite3_prepare_v2(imported, ("SELECT * FROM \"" + name + "\" WHERE rowid > ? ORDER BY rowid").c_str(), -1,
                           &s, nullptr);
        sqlite3_bind_int64(s, 1, last);
        AddedRows::Table t;
        t.columns = sqlite3_column_count(s);
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < t.columns; ++c)
                t.values.push_back(sqlite3_value_dup(sqlite3_column_value(s, c)));
            ++added.rows;
        }
        sqlite3_finalize(s);
        if (t.values.empty())
            continue;
        t.insert = "INSERT INTO \"" + name + "\" VALUES (?";
        for (int c = 1; c < t.columns; ++c)
            t.insert += ", ?";
        t.insert += ")";
        added.tables.push_back(std::move(t));
    }
}

// The floor: the same rows written by raw SQLite through one prepared statement a table, in one
// transaction.
bool writeRaw(sqlite3* db, const AddedRows& added)
{
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const AddedRows::Table& t : added.tables) {
        sqlite3_stmt* s = nullptr;
        ok = ok && sqlite3_prepare_v2(db, t.insert.c_str(), -1, &s, nullptr) == SQLITE_OK;
        for (size_t i = 0; ok && i < t.values.size(); i += size_t(t.columns)) {
            for (int c = 0; c < t.columns; ++c)
                sqlite3_bind_value(s, c + 1, t.values[i + size_t(c)]);
            ok = sqlite3_step(s) == SQLITE_DONE;
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
    }
    return sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

// An import into a fresh copy of the meet, beside its floor in turn: raw SQLite writing the rows
// the import added.
template <class Import>
void importAgainstFloor(benchmark::State& state, double budget, const Import& import)
{
    const Fixture& f = fixture();
    int round = 0;
    interchange::EntriesImportResult last;
    AddedRows added;
    bench::AgainstFloor floor(state, budget);
    for (auto _ : state) {
        const QString path = f.dir.filePath(QStringLiteral("meet%1.mdb").arg(++round));
        {
            ui::ScriptedPrompt prompt;
            database::MeetSession session(prompt);
            bench::openMeetCopy(session, f.meetTemplate, path);
            floor.work([&] { last = import(session); });
            if (added.tables.empty()) {
                db::Database before = db::Database::open(f.meetTemplate, db::OpenMode::ReadOnly);
                readAddedRows(handle(before), handle(session.MeetDatabase()), added);
            }
            session.MeetDatabase().close();
            QFile::remove(path);
        }
        {
            ui::ScriptedPrompt prompt;
            database::MeetSession session(prompt);
            bench::openMeetCopy(session, f.meetTemplate, path);
            floor.floor([&] {
                if (!writeRaw(handle(session.MeetDatabase()), added))
                    state.SkipWithError("the raw rows were not written");
            });
            session.MeetDatabase().close();
            QFile::remove(path);
        }
    }
    if (!last.ran)
        state.SkipWithError("the import did not run");
    floor.report();
    state.counters["entries"] = last.counts.entries;
    state.counters["relays"] = last.counts.relays;
    state.counters["legs"] = last.counts.relayNames;
    state.counters["exceptions"] = last.counts.exceptions;
    state.counters["rows"] = double(added.rows);
}

void BM_ImportEntriesFile(benchmark::State& state)
{
    interchange::ImportInputs in;
    in.lines = fixture().lines;
    for (int i = 1; i < in.lines.size(); ++i)
        in.lines[i] = interchange::PadInterchangeLine(in.lines[i]);
    in.fileType = 2;
    in.options.MatchAthNameAndTeam = true;
    importAgainstFloor(state, 1.3, [&in](database::MeetSession& session) {
        return interchange::ImportInterchangeEntries(in, session);
    });
}
BENCHMARK(BM_ImportEntriesFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same records as a download of the online-entry service (type-12 check values, which the
// import verifies first), imported with the download's fixed options: under 1 s.
void BM_ImportOnlineDownload(benchmark::State& state)
{
    QStringList download{QStringLiteral("A112Entries")};
    const QStringList& lines = fixture().lines;
    for (int i = 1; i < lines.size(); ++i) {
        const QString body = lines.at(i).left(interchange::BodyWidth);
        download.append(body + interchange::OnlineEntryLineChecksum(body));
    }
    importAgainstFloor(state, 1.5, [&download](database::MeetSession& session) {
        interchange::OnlineImportClock clock;
        clock.started.start();
        return interchange::ImportOnlineEntries(download, false, session, clock);
    });
}
BENCHMARK(BM_ImportOnlineDownload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
