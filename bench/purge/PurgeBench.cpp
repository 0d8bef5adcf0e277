// The purge and the reset over a championship meet: 400 events of one to four rounds with
// results, 5,000 athletes with 30,000 entries, 1,000 relays with 4,000 legs, attempts and winds.
// Budgets: every entry and relay purged in under 2 s; every event reset with its seeding in
// under 1 s. Each beside plain SQLite doing the same deletes and updates on a copy of the meet.
#include "platform/db/Database.h"
#include "purge/DataPurge.h"
#include "purge/EventReset.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"
#include "support/Floor.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>

using namespace velmora;

namespace {

constexpr int Events = 400;
constexpr int Athletes = 5000;
constexpr int EntriesPerAthlete = 6;
constexpr int RelayTeams = 25;
constexpr int RelayEvents = 40; // the last 40 events are relays of 25 teams

// Builds the meet in one transaction and returns false when createMeet fails. Events come first,
// then athletes, then relays, because the later rows use the keys that addRow returned for the
// earlier ones.
bool makeMeet(const QString& path)
{
    if (!bench::createMeet(path))
        return false;
    db::Database db = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(db);
    QList<qint64> events;
    for (int e = 0; e < Events; ++e) {
        const bool relay = e >= Events - RelayEvents;
        // Event_rounds runs 1, 2, 3, 4 and starts over, so each count gets 100 events. Indexes 0
        // to 359 are individual events and 360 to 399 relays; the code below relies on that split
        // to pick events by index.
        events << bench::addRow(db, QStringLiteral("Event"),
                                {{QStringLiteral("Event_no"), e + 1},
                                 {QStringLiteral("Ind_rel"), relay ? QStringLiteral("R") : QStringLiteral("I")},
                                 {QStringLiteral("Event_stroke"), relay ? QStringLiteral("W") : QStringLiteral("A")},
                                 {QStringLiteral("Trk_Field"), QStringLiteral("T")},
                                 {QStringLiteral("Event_rounds"), 1 + e % 4},
                                 {QStringLiteral("Event_stat"), QStringLiteral("S")}});
    }
    // Fills all four rounds alike, whatever the event's Event_rounds. The lane argument counts
    // from 0 across heats of eight: 10 gives heat 2, lane 3, time 20.0 and place 11. Entry and
    // Relay rows both start from this map.
    const auto roundFields = [](int lane) {
        QVariantMap row;
        for (const char* prefix : {"Pre_", "Qtr_", "Sem_", "Fin_"}) {
            const QString p = QString::fromLatin1(prefix);
            row.insert(p + QStringLiteral("heat"), 1 + lane / 8);
            row.insert(p + QStringLiteral("lane"), 1 + lane % 8);
            row.insert(p + QStringLiteral("Time"), 10.0f + float(lane));
            row.insert(p + QStringLiteral("place"), lane + 1);
            row.insert(p + QStringLiteral("stat"), QStringLiteral(" "));
            row.insert(p + QStringLiteral("wind"), QStringLiteral("+1.0"));
        }
        row.insert(QStringLiteral("Ev_score"), 5.0f);
        row.insert(QStringLiteral("Fin_ptsplace"), lane + 1);
        return row;
    };
    QList<qint64> athletes;
    for (int a = 0; a < Athletes; ++a) {
        const qint64 athNo = bench::addRow(db, QStringLiteral("Athlete"),
                                           {{QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg(a)},
                                            {QStringLiteral("Team_no"), 1}});
        athletes << athNo;
        for (int k = 0; k < EntriesPerAthlete; ++k) {
            QVariantMap entry = roundFields((a + k) % 24);
            // The step of 61 gives an athlete six different events, and the modulus of 360 keeps
            // out the relays: athlete index 1 gets 7, 68, 129, 190, 251 and 312. A step whose
            // multiples repeat modulo 360 would enter someone twice in one event.
            entry.insert(QStringLiteral("Event_ptr"), events.at((a * 7 + k * 61) % (Events - RelayEvents)));
            entry.insert(QStringLiteral("Ath_no"), athNo);
            bench::addRow(db, QStringLiteral("Entry"), entry);
        }
        bench::addRow(db, QStringLiteral("SeriesHoriz"),
                      {{QStringLiteral("Event_ptr"), events.at(a % (Events - RelayEvents))},
                       {QStringLiteral("Ath_no"), athNo}, {QStringLiteral("Attempt_no"), 1}});
    }
    for (int e = Events - RelayEvents; e < Events; ++e) {
        for (int t = 0; t < RelayTeams; ++t) {
            QVariantMap relay = roundFields(t);
            relay.insert(QStringLiteral("Event_ptr"), events.at(e));
            relay.insert(QStringLiteral("Team_no"), t + 1);
            relay.insert(QStringLiteral("Team_ltr"), QStringLiteral("A"));
            const qint64 relayNo = bench::addRow(db, QStringLiteral("Relay"), relay);
            // Within one event t * 4 + leg runs from 1 to 100, so no athlete runs two legs there.
            // Event index 360 takes athlete indexes 1001 to 1100, the next event 1101 to 1200; the
            // very last leg wraps to index 0.
            for (int leg = 1; leg <= 4; ++leg)
                bench::addRow(db, QStringLiteral("RelayNames"),
                              {{QStringLiteral("Event_ptr"), events.at(e)}, {QStringLiteral("Relay_no"), relayNo},
                               {QStringLiteral("Ath_no"), athletes.at((e * 100 + t * 4 + leg) % Athletes)},
                               {QStringLiteral("Pos_no"), leg}, {QStringLiteral("Event_round"), QStringLiteral("F")}});
        }
    }
    for (qint64 e : events)
        bench::addRow(db, QStringLiteral("Windreading"),
                      {{QStringLiteral("event_ptr"), e}, {QStringLiteral("Heat_no"), 1}, {QStringLiteral("Rnd_ltr"), QStringLiteral("F")}});
    transaction.commit();
    return true;
}

void exec(sqlite3* db, const char* sql)
{
    // No row callback is passed, so a SELECT still runs to its end but its rows are dropped. A
    // failure aborts, since a statement that did no work would make the floor look faster than it
    // is.
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
}

// Two fresh copies of the meet: one for the program, one for plain SQLite.
struct Copies {
    db::Database work;
    db::Database floor;
};
// Both benchmarks change their databases, so each pass needs new copies while source stays as
// built. The two paths are the same on every call; the caller's previous Copies has gone out of
// scope by then, and its Database objects with it.
Copies freshCopies(const QString& source, const QTemporaryDir& dir)
{
    const QString a = QDir(dir.path()).filePath(QStringLiteral("work.mdb"));
    const QString b = QDir(dir.path()).filePath(QStringLiteral("floor.mdb"));
    db::Database::snapshot(source, a, true);
    db::Database::snapshot(source, b, true);
    return {db::Database::open(a, db::OpenMode::Exclusive), db::Database::open(b, db::OpenMode::Exclusive)};
}

void BM_PurgeEntriesAndRelays(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString source = QDir(dir.path()).filePath(QStringLiteral("meet.mdb"));
    if (!makeMeet(source)) {
        state.SkipWithError("creation failed");
        return;
    }
    // Only this one choice is switched on; the rest keep the defaults of PurgeChoice.
    purge::PurgeChoice choice;
    choice.entriesAndRelays = true;
    bench::AgainstFloor floor(state);
    for (auto _ : state) {
        Copies copies = freshCopies(source, dir);
        floor.work([&] { benchmark::DoNotOptimize(purge::PurgeData(copies.work, choice).entries); });
        // Same connection kind as the program's (its collation is registered on it).
        auto* raw = static_cast<sqlite3*>(copies.floor.nativeHandle());
        // The raw handle is borrowed from copies.floor: it is not closed here and must not be used
        // once copies ends with the pass.
        floor.floor([&] {
            exec(raw, "BEGIN IMMEDIATE");
            // The counts have to come before the deletes, after which they would be 0.
            for (const char* sql : {"SELECT COUNT(*) FROM Entry", "SELECT COUNT(*) FROM Relay", "SELECT COUNT(*) FROM RelayNames"})
                exec(raw, sql);
            // None of these has a WHERE clause. For such a DELETE SQLite can clear the whole table
            // without visiting each row, provided the table has no triggers, which makes this
            // floor a low one.
            for (const char* sql :
                 {"DELETE FROM Entry", "DELETE FROM Entrymulti", "DELETE FROM Relay", "DELETE FROM RelayNames",
                  "DELETE FROM SeriesHoriz", "DELETE FROM SeriesVertical", "DELETE FROM SeriesVertColumns",
                  "DELETE FROM Windreading", "DELETE FROM CCtime", "DELETE FROM CCrank",
                  "UPDATE Event SET Event_stat = 'U'", "UPDATE Eventmulti SET Event_stat = 'U'"})
                exec(raw, sql);
            exec(raw, "COMMIT");
        });
    }
    floor.report();
    state.counters["entries"] = Athletes * EntriesPerAthlete;
    state.counters["budget_ms"] = 2000;
}
// With manual time the library uses the time reported through the state, not the length of the
// loop body, so making the copies needs no PauseTiming.
BENCHMARK(BM_PurgeEntriesAndRelays)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ResetResultsAndSeedingOfEveryEvent(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString source = QDir(dir.path()).filePath(QStringLiteral("meet.mdb"));
    if (!makeMeet(source)) {
        state.SkipWithError("creation failed");
        return;
    }
    // The keys are read once, before the timed loop, and the inner scope destroys the read-only
    // Database before the first snapshot of source is taken.
    std::vector<qint64> events;
    {
        db::Database db = db::Database::open(source, db::OpenMode::ReadOnly);
        for (const db::Row& e : db.select(QStringLiteral("SELECT Event_ptr FROM Event")))
            events.push_back(e.toLong(QStringLiteral("Event_ptr")));
    }
    bench::AgainstFloor floor(state);
    for (auto _ : state) {
        Copies copies = freshCopies(source, dir);
        floor.work([&] {
            benchmark::DoNotOptimize(purge::ResetEvents(copies.work, purge::ResetKind::ResultsAndSeeding, events));
        });
        auto* raw = static_cast<sqlite3*>(copies.floor.nativeHandle());
        floor.floor([&] {
            // The same fields set to 0 or a blank, event by event, with bound statements.
            const QStringList fields = purge::ResetFieldNames(purge::ResetKind::ResultsAndSeeding, 4);
            // The 4 above is the highest Event_rounds makeMeet writes, and one UPDATE text serves
            // every event. Fields a and b would give UPDATE Entry SET a = 0, b = 0 WHERE Event_ptr
            // = ?.
            QStringList sets;
            for (const QString& f : fields)
                sets << f + QStringLiteral(" = 0");
            const QByteArray entrySql = (QStringLiteral("UPDATE Entry SET ") + sets.join(QStringLiteral(", "))
                                         + QStringLiteral(" WHERE Event_ptr = ?")).toUtf8();
            // Relay gets the same list without the names ending in agegrade or percent. A column
            // that the table lacks would make the prepare fail and abort the run.
            QStringList relaySets;
            for (const QString& f : fields)
                if (!f.endsWith(QLatin1String("agegrade")) && !f.endsWith(QLatin1String("percent")))
                    relaySets << f + QStringLiteral(" = 0");
            const QByteArray relaySql = (QStringLiteral("UPDATE Relay SET ") + relaySets.join(QStringLiteral(", "))
                                         + QStringLiteral(" WHERE Event_ptr = ?")).toUtf8();
            exec(raw, "BEGIN IMMEDIATE");
            std::vector<sqlite3_stmt*> statements;
            // Each statement has exactly one parameter, the event key, because the loop below
            // binds index 1 on all of them. The list holds bare pointers, so entrySql and relaySql
            // must outlive the preparing.
            for (const char* sql : {entrySql.constData(), relaySql.constData(),
                                    "SELECT Event_stat, Event_rounds, Trk_Field, Ind_rel FROM Event WHERE Event_ptr = ?",
                                    "DELETE FROM SeriesHoriz WHERE Event_ptr = ?", "DELETE FROM SeriesVertical WHERE Event_ptr = ?",
                                    "DELETE FROM SeriesVertColumns WHERE Event_ptr = ?", "DELETE FROM Windreading WHERE Event_ptr = ?",
                                    "DELETE FROM CCtime WHERE Event_ptr = ?", "DELETE FROM CCrank WHERE Event_ptr = ?",
                                    "UPDATE Event SET Event_stat = 'U' WHERE Event_ptr = ?"}) {
                sqlite3_stmt* st = nullptr;
                if (sqlite3_prepare_v2(raw, sql, -1, &st, nullptr) != SQLITE_OK)
                    std::abort();
                statements.push_back(st);
            }
            for (qint64 e : events) {
                for (size_t i = 0; i < statements.size(); ++i) {
                    sqlite3_bind_int64(statements[i], 1, e);
                    // The SELECT returns its row before it is done, while the others finish on the
                    // first step; this loop serves both kinds.
                    while (sqlite3_step(statements[i]) == SQLITE_ROW) {
                    }
                    // SQLite refuses to bind a statement that has been stepped and not reset, so
                    // the next event's key depends on this call.
                    sqlite3_reset(statements[i]);
                }
            }
            // Preparing and finalizing happen inside the lambda, so both count as floor work. An
            // unfinalized statement would also keep the connection from closing fully.
            for (sqlite3_stmt* st : statements)
                sqlite3_finalize(st);
            exec(raw, "COMMIT");
        });
    }
    floor.report();
    state.counters["events"] = Events;
    state.counters["budget_ms"] = 1000;
}
BENCHMARK(BM_ResetResultsAndSeedingOfEveryEvent)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
