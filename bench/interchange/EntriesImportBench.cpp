// The entries import of a championship meet: a club file of about 51,000 lines (300 teams, 8,000
// athletes, 30,000 entries, a third of them with a heat and lane, 1,500 relays with their legs)
// into a meet of 400 events. Budgets: the file loaded and its check values verified in under
// 150 ms, in a time that grows with its lines (five times the lines: at most six times the time);
// the whole import in under 1 s, and within 1.3x its floor: raw SQLite writing the same rows
// into the same meet in one transaction. The same records as a download of the online-entry
// service, its check values verified inside the import: under 1 s, within 1.5x its floor. A
// semicolon-delimited file of 25,000 lines (5,000 athletes, 20,000 entries, 500 relays with four
// legs) read from disk and imported into a meet of 400 events: under 1.5 s, beside the same floor.
#include "InterchangeBenchMeet.h"
#include "database/MeetSession.h"
#include "interchange/EntriesImport.h"
#include "interchange/ImportFile.h"
#include "interchange/InterchangeLine.h"
#include "interchange/OnlineEntriesImport.h"
#include "interchange/SemicolonFile.h"
#include "interchange/SemicolonImport.h"
#include "platform/db/Database.h"
#include "platform/files/TextFile.h"
#include "platform/ui/ScriptedPrompt.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"
#include "support/Floor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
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
void importAgainstFloor(benchmark::State& state, double budget, const QString& meetTemplate, const Import& import)
{
    const QDir dir = QFileInfo(meetTemplate).dir();
    int round = 0;
    interchange::EntriesImportResult last;
    AddedRows added;
    bench::AgainstFloor floor(state, budget);
    for (auto _ : state) {
        const QString path = dir.filePath(QStringLiteral("meet%1.mdb").arg(++round));
        {
            ui::ScriptedPrompt prompt;
            database::MeetSession session(prompt);
            bench::openMeetCopy(session, meetTemplate, path);
            floor.work([&] { last = import(session); });
            if (added.tables.empty()) {
                db::Database before = db::Database::open(meetTemplate, db::OpenMode::ReadOnly);
                readAddedRows(handle(before), handle(session.MeetDatabase()), added);
            }
            session.MeetDatabase().close();
            QFile::remove(path);
        }
        {
            ui::ScriptedPrompt prompt;
            database::MeetSession session(prompt);
            bench::openMeetCopy(session, meetTemplate, path);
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
    importAgainstFloor(state, 1.3, fixture().meetTemplate, [&in](database::MeetSession& session) {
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
    importAgainstFloor(state, 1.5, fixture().meetTemplate, [&download](database::MeetSession& session) {
        interchange::OnlineImportClock clock;
        clock.started.start();
        return interchange::ImportOnlineEntries(download, false, session, clock);
    });
}
BENCHMARK(BM_ImportOnlineDownload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The semicolon file's meet: the same 350 individual and 50 relay events, each of the kind its
// code in such a file names (a run of 600 m and more is a distance run, a relay a free relay).
struct SemicolonFixture {
    QTemporaryDir dir;
    QString meetTemplate;
    QString file;
    qsizetype lines = 0;
};

// A run's mark in seconds as a semicolon file writes it: "12.34", "2:05.10".
QString semicolonMark(double seconds)
{
    const int whole = int(seconds);
    if (whole < 60)
        return QString::number(seconds, 'f', 2);
    return QStringLiteral("%1:%2").arg(whole / 60).arg(seconds - whole / 60 * 60, 5, 'f', 2, QLatin1Char('0'));
}

const SemicolonFixture& semicolonFixture()
{
    constexpr int SemicolonTeams = 250;
    constexpr int SemicolonAthletes = 5000;
    constexpr int RosterOnly = 4500; // athletes on an I line before their entries
    constexpr int EntriesEach = 4;
    constexpr int SemicolonRelays = 500;
    static SemicolonFixture* f = [] {
        auto* fx = new SemicolonFixture;
        fx->meetTemplate = fx->dir.filePath(QStringLiteral("template.mdb"));
        if (!bench::createMeet(fx->meetTemplate))
            std::abort();
        db::Database meet = db::Database::open(fx->meetTemplate, db::OpenMode::Exclusive);
        {
            db::Transaction t(meet);
            for (int k = 0; k < IndividualEvents; ++k) {
                const qint64 event = bench::addRunningEvent(meet, k + 1, false, eventGender(k), eventDistance(k),
                                                            lowAge(k), lowAge(k) + 1);
                if (eventDistance(k) >= 600)
                    meet.execute(QStringLiteral("UPDATE Event SET Event_stroke = 'B' WHERE Event_ptr = ?"), {event});
            }
            for (int k = 0; k < RelayEvents; ++k) {
                const qint64 event = bench::addRunningEvent(meet, IndividualEvents + k + 1, true, eventGender(k),
                                                            400.0 + 100 * k, 0, 109);
                meet.execute(QStringLiteral("UPDATE Event SET Event_stroke = 'W' WHERE Event_ptr = ?"), {event});
            }
            t.commit();
        }
        meet.close();

        QStringList lines;
        int athlete = 0;
        int relay = 0;
        for (int team = 0; team < SemicolonTeams; ++team) {
            const QString abbr = QStringLiteral("T%1").arg(team, 3, 10, QLatin1Char('0'));
            const QString name = QStringLiteral("Team number %1").arg(team);
            const int firstAthlete = athlete;
            const int lastAthlete = (team + 1) * SemicolonAthletes / SemicolonTeams;
            const auto person = [&](int a) {
                return QStringLiteral("Last%1;First%2;;%3;;%4;%5;%6")
                    .arg(a)
                    .arg(a % 97)
                    .arg(a % 2 == 0 ? QStringLiteral("M") : QStringLiteral("F"), abbr, name)
                    .arg(10 + (a / 2) % 14);
            };
            for (int a = firstAthlete; a < lastAthlete; ++a) {
                if (a < RosterOnly)
                    lines << QStringLiteral("I;") + person(a) + QStringLiteral(";12");
            }
            for (; athlete < lastAthlete; ++athlete) {
                const int sex = athlete % 2;
                const int age = 10 + (athlete / 2) % 14;
                for (int n = 0; n < EntriesEach; ++n) {
                    // An event of the athlete's sex and age group.
                    const int k = ((age - 10) / 2) * 50 + ((n * 2 + athlete) % 25) * 2 + sex;
                    const double seconds = eventDistance(k) / 100.0 * (12.0 + (athlete + n) % 300 / 100.0);
                    lines << QStringLiteral("E;") + person(athlete)
                                 + QStringLiteral(";12;%1;%2;M;0").arg(eventDistance(k)).arg(semicolonMark(seconds));
                }
            }
            const int lastRelay = (team + 1) * SemicolonRelays / SemicolonTeams;
            for (int letter = 0; relay < lastRelay; ++relay, ++letter) {
                const int k = relay % RelayEvents;
                const int sex = k % 2;
                QString line = QStringLiteral("R;%1;%2;%3;%4;;%5;%6;M;0")
                                   .arg(abbr, name, QString(QChar(u'A' + letter)), eventGender(k))
                                   .arg(400 + 100 * k)
                                   .arg(semicolonMark((400 + 100 * k) / 100.0 * 15.0));
                // Four legs of the relay's sex from the team's athletes.
                for (int leg = 0; leg < 4; ++leg) {
                    const int a = firstAthlete + sex + 2 * ((letter * 4 + leg) % ((lastAthlete - firstAthlete) / 2));
                    line += QStringLiteral(";Last%1;First%2;;%3;;%4;12")
                                .arg(a)
                                .arg(a % 97)
                                .arg(eventGender(k))
                                .arg(10 + (a / 2) % 14);
                }
                lines << line;
            }
        }
        fx->lines = lines.size();
        fx->file = fx->dir.filePath(QStringLiteral("entries.txt"));
        QFile out(fx->file);
        if (!out.open(QIODevice::WriteOnly) || out.write(lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n") < 0)
            std::abort();
        return fx;
    }();
    return *f;
}

// The file read from disk and imported as the menu command does, both questions answered no.
void BM_ImportSemicolonFile(benchmark::State& state)
{
    const SemicolonFixture& f = semicolonFixture();
    std::vector<double> seconds;
    qsizetype read = 0;
    importAgainstFloor(state, 0, f.meetTemplate, [&](database::MeetSession& session) {
        const auto start = std::chrono::steady_clock::now();
        interchange::SemicolonFileLines lines;
        interchange::EntriesImportResult result;
        if (interchange::ReadSemicolonFile(f.file, lines, nullptr))
            result = interchange::ImportSemicolonLines(lines, {}, session);
        read = lines.lines.size();
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        return result;
    });
    if (read != f.lines)
        state.SkipWithError("the file was not read whole");
    std::sort(seconds.begin(), seconds.end());
    const double median = seconds.empty() ? 0 : seconds[seconds.size() / 2];
    state.SetLabel(median < 1.5 ? "budget 1.5 s: within" : "budget 1.5 s: OVER");
    state.counters["lines"] = double(f.lines);
}
BENCHMARK(BM_ImportSemicolonFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
