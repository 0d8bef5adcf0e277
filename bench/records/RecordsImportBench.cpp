// The records import of a 2,000-record file (each record with its G2 line) into a meet of 2,000
// events: the file read and checked, the event table built, every record matched and stored in
// one transaction. Budget: under 300 ms. The floor writes the same 2,000 rows straight into
// SQLite in one transaction.
#include "common/MeetServices.h"
#include "interchange/ImportEventTable.h"
#include "interchange/InterchangeLine.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "records/RecordsImport.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"
#include "support/Floor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace velmora;

namespace {

// One count drives the events, the file's records and the floor's rows. All three take their
// values from slotOf(e), so record e belongs to event e throughout.
constexpr int Records = 2000;

// Event e: men's or women's, one of 20 distances, a one-year age group of its own.
struct Slot {
    const char* gender;
    int distance;
    int lowAge;
};
// Gives each e a slot of its own: the sex alternates, the distance changes every two events, and
// the age goes up by one after each block of 40, when every pair of sex and distance has been
// used. For e = 83 that is F, 100 x (1 + 41 % 20) = 200 and age 2. With 2,000 events the ages run
// from 0 to 49.
Slot slotOf(int e)
{
    return {e % 2 ? "F" : "M", 100 * (1 + (e / 2) % 20), e / 40};
}

// Hands back in tag the key of the one record tag, which the import and the floor are both given.
// If createMeet fails, tag keeps the caller's value.
bool makeMeet(const QString& path, qint64& tag)
{
    if (!bench::createMeet(path))
        return false;
    db::Database db = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(db);
    tag = bench::addRow(db, QStringLiteral("RecordTags"),
                        {{QStringLiteral("tag_name"), QStringLiteral("State")}, {QStringLiteral("tag_order"), 1},
                         {QStringLiteral("tag_flag"), QStringLiteral("*")}});
    for (int e = 0; e < Records; ++e) {
        const Slot s = slotOf(e);
        bench::addRow(db, QStringLiteral("Event"),
                      {{QStringLiteral("Event_no"), e + 1},
                       {QStringLiteral("Ind_rel"), QStringLiteral("I")},
                       {QStringLiteral("Event_sex"), QString::fromLatin1(s.gender)},
                       {QStringLiteral("Event_gender"), QString::fromLatin1(s.gender)},
                       {QStringLiteral("Event_dist"), float(s.distance)},
                       {QStringLiteral("Event_stroke"), QStringLiteral("A")},
                       {QStringLiteral("Trk_Field"), QStringLiteral("T")},
                       {QStringLiteral("Res_Meas"), QStringLiteral("M")},
                       {QStringLiteral("Low_age"), s.lowAge},
                       {QStringLiteral("High_Age"), s.lowAge}});
    }
    transaction.commit();
    return true;
}

bool writeFile(const QString& path)
{
    QString header = interchange::InterchangeHeaderStart(interchange::filetype::Records);
    // A fixed moment, rather than the current time, keeps the file's contents the same from run to
    // run.
    interchange::FinishInterchangeHeader(header, QStringLiteral("State Association"), QStringLiteral("1.0"),
                                         QDateTime(QDate(2026, 2, 1), QTime(9, 0)));
    QByteArray bytes = header.toLatin1() + "\r\n";
    for (int e = 0; e < Records; ++e) {
        const Slot s = slotOf(e);
        // The fields are padded to set widths, so neither their widths nor their order can change
        // freely. For e = 83 the sex is W (the event row has F), the distance is 200 padded to six
        // characters, the ages are 0202 because the group is a single year, and the mark is 10.83
        // padded to eight.
        const QString g1 = QStringLiteral("G1T") + QString::fromLatin1(*s.gender == 'F' ? "W" : "M")
            + QString::number(s.distance).rightJustified(6) + QStringLiteral("AA")
            + QString::number(s.lowAge).rightJustified(2, QLatin1Char('0'))
            + QString::number(s.lowAge).rightJustified(2, QLatin1Char('0')) + QString(6, QLatin1Char(' '))
            + QStringLiteral("M 1") + QStringLiteral("State Records").leftJustified(15)
            + QString::number(10.0 + e * 0.01, 'f', 2).rightJustified(8) + QStringLiteral("AM")
            + QStringLiteral("Holder %1").arg(e).leftJustified(39) + QStringLiteral(" 61419  20")
            + QString::number(e + 1).rightJustified(3) + QLatin1Char(' ');
        bytes += interchange::FinishInterchangeLine(g1).toLatin1() + "\r\n";
        // Gives the team of the record just written, so it must come straight after that record's
        // G1 line.
        bytes += interchange::FinishInterchangeLine(QStringLiteral("G2") + QStringLiteral("Team %1").arg(e % 90).leftJustified(24))
                     .toLatin1()
            + "\r\n";
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
}

// The same rows written the plainest way: one prepared insert, one transaction.
[[gnu::noinline]] void rawWrite(sqlite3* db, qint64 tag)
{
    // Without an explicit transaction SQLite would commit after every insert, and the floor would
    // mostly measure 2,000 commits.
    exec(db, "BEGIN");
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO RecordsbyEvent (tag_ptr, tag_gender, event_ptr, low_age, high_Age, Div_abbr, "
                           "Record_course, Record_Time, Record_handtime, Record_year, Record_month, Record_day, "
                           "Record_Holder, Record_Holderteam, Relay_Names, hide_me) "
                           "VALUES (?, ?, ?, ?, ?, ' ', 'M', ?, 0, 2019, 6, 14, ?, ?, ' ', 0)",
                           -1, &st, nullptr)
        != SQLITE_OK)
        std::abort();
    for (int e = 0; e < Records; ++e) {
        const Slot s = slotOf(e);
        // Holder and team are padded to 39 and 24 characters as in the file, so the floor stores
        // texts of the lengths the file carries.
        const QByteArray holder = QStringLiteral("Holder %1").arg(e).leftJustified(39).toLatin1();
        const QByteArray team = QStringLiteral("Team %1").arg(e % 90).leftJustified(24).toLatin1();
        sqlite3_bind_int64(st, 1, tag);
        // The sex points to a literal that lives as long as the program, so SQLite can use the
        // pointer as it is. Holder and team are destroyed at the end of each pass, so
        // SQLITE_TRANSIENT makes SQLite take its own copy.
        sqlite3_bind_text(st, 2, s.gender, -1, SQLITE_STATIC);
        sqlite3_bind_int64(st, 3, e + 1);
        sqlite3_bind_int(st, 4, s.lowAge);
        sqlite3_bind_int(st, 5, s.lowAge);
        sqlite3_bind_double(st, 6, 10.0 + e * 0.01);
        sqlite3_bind_text(st, 7, holder.constData(), int(holder.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 8, team.constData(), int(team.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_DONE)
            std::abort();
        // Needed before the next pass binds its values: SQLite refuses to bind to a statement that
        // has been stepped and not reset.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    exec(db, "COMMIT");
}

void BM_RecordsImport(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("meet.mdb"));
    const QString file = QDir(dir.path()).filePath(QStringLiteral("TCL01-01.tcl"));
    qint64 tag = 0;
    if (!makeMeet(path, tag) || !writeFile(file)) {
        // SkipWithError marks the run as failed but doesn't leave the function, so the return is
        // needed to keep the rest from working without a meet or a file.
        state.SkipWithError("creation failed");
        return;
    }
    db::Database db = db::Database::open(path, db::OpenMode::Exclusive);
    auto* raw = static_cast<sqlite3*>(db.nativeHandle());
    common::BasicMeetServices services;
    ui::ScriptedPrompt prompt;
    records::RecordsImportOptions options;
    options.ownFile = true;
    int stored = 0;
    int exceptions = 0;
    bench::AgainstFloor floor(state);
    for (auto _ : state) {
        // Both deletes stand outside the measured calls. The import and the floor each start from
        // an empty record table, and neither is charged for clearing it.
        exec(raw, "DELETE FROM RecordsbyEvent");
        floor.work([&] {
            QStringList lines;
            const auto quiet = [](const QString&) {};
            // The check runs only if the load succeeded, and the import further down needs these
            // lines together with the events and blocks built in between. A failed step aborts,
            // because a pass cut short would otherwise be timed as a fast one.
            if (!records::LoadRecordsFile(file, lines, interchange::ImportRecords, QStringLiteral(".TCL"), prompt, quiet)
                || !records::CheckRecordsFileIntegrity(lines, QStringLiteral("TCL"), prompt, quiet))
                std::abort();
            common::GridArray events;
            interchange::ImportEventBlocks blocks;
            if (!interchange::LoadRecordsImportEventTable(db, 1, events, blocks))
                std::abort();
            const records::RecordsImportResult r = records::ImportRecordLines(db, services, lines, tag, options, events, blocks);
            // Kept outside the lambda so they can be reported after the loop; each pass overwrites
            // them, so the counters show the last import.
            stored = r.stored;
            exceptions = r.exceptions.rowCount();
        });
        exec(raw, "DELETE FROM RecordsbyEvent");
        floor.floor([&] { rawWrite(raw, tag); });
    }
    floor.report();
    state.counters["stored"] = stored;
    state.counters["exceptions"] = exceptions;
    state.counters["budget_ms"] = 300;
}
BENCHMARK(BM_RecordsImport)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
