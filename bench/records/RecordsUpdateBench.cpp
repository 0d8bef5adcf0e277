// The records update's scan over a championship meet: 400 events (a fifth of them field
// events), 3 record tags with a record in every slot, 20,000 entries with final and preliminary
// marks, record wind judged. Budget: the whole scan under 1 s, each event's entries read once.
// The floor reads the same entries, athletes and events straight from SQLite.
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "records/RecordsGrid.h"
#include "records/RecordsUpdate.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"
#include "support/Floor.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace velmora;

namespace {

constexpr int Events = 400;
constexpr int Tags = 3;
constexpr int EntriesPerEvent = 50;

bool makeMeet(const QString& path)
{
    if (!bench::createMeet(path))
        return false;
    db::Database db = db::Database::open(path, db::OpenMode::Exclusive);
    // One transaction covers all 28,403 inserts; otherwise SQLite would commit each one separately
    // and the set-up would take far longer.
    db::Transaction transaction(db);
    QList<qint64> athletes;
    // The entries take the athletes in running order and start over at the end of the list: event
    // index 80 begins again with the first athlete. Each athlete therefore has five entries, and
    // none appears twice in one event.
    for (int a = 0; a < 4000; ++a)
        athletes << bench::addRow(db, QStringLiteral("Athlete"),
                                  {{QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg(a)},
                                   {QStringLiteral("First_name"), QStringLiteral("Pat")},
                                   {QStringLiteral("Ath_Sex"), QStringLiteral("M")},
                                   {QStringLiteral("Ath_age"), 15}});
    QList<qint64> tags;
    for (int t = 0; t < Tags; ++t)
        tags << bench::addRow(db, QStringLiteral("RecordTags"),
                              {{QStringLiteral("tag_name"), QStringLiteral("Tag %1").arg(t + 1)},
                               {QStringLiteral("tag_order"), t + 1},
                               {QStringLiteral("tag_flag"), QStringLiteral("*")}});
    for (int e = 0; e < Events; ++e) {
        // True for event indexes 0, 5, 10 and so on, which makes 80 field events and 320 track
        // events. The flag also turns the marks round, as a longer field mark is better but a
        // shorter time is.
        const bool field = e % 5 == 0;
        const qint64 ptr = bench::addRow(db, QStringLiteral("Event"),
            {{QStringLiteral("Event_no"), e + 1},
             {QStringLiteral("Ind_rel"), QStringLiteral("I")},
             {QStringLiteral("Event_sex"), QStringLiteral("M")},
             {QStringLiteral("Event_gender"), QStringLiteral("M")},
             {QStringLiteral("Event_dist"), field ? 0.0f : 100.0f * float(1 + e % 4)},
             {QStringLiteral("Event_stroke"), field ? QStringLiteral("M") : QStringLiteral("A")},
             {QStringLiteral("Trk_Field"), field ? QStringLiteral("F") : QStringLiteral("T")},
             {QStringLiteral("Res_Meas"), QStringLiteral("M")},
             {QStringLiteral("Low_age"), 0},
             {QStringLiteral("High_Age"), 109}});
        // Heats 1 to 7 are the ones that 1 + n % 7 gives the entries below. Entries spread over
        // more heats would need more readings here.
        for (int h = 1; h <= 7; ++h)
            bench::addRow(db, QStringLiteral("Windreading"),
                          {{QStringLiteral("event_ptr"), ptr}, {QStringLiteral("Heat_no"), h},
                           {QStringLiteral("Rnd_ltr"), QStringLiteral("F")}, {QStringLiteral("wind_reading"), QStringLiteral("1.5 ")}});
        // Ages 0 to 109 and sex M repeat the event's own values, so each record fits the event's
        // single slot; that makes 1,200 records.
        for (const qint64 tag : tags)
            bench::addRow(db, QStringLiteral("RecordsbyEvent"),
                {{QStringLiteral("tag_ptr"), tag}, {QStringLiteral("event_ptr"), ptr}, {QStringLiteral("tag_gender"), QStringLiteral("M")},
                 {QStringLiteral("low_age"), 0}, {QStringLiteral("high_Age"), 109}, {QStringLiteral("Div_abbr"), QStringLiteral("  ")},
                 {QStringLiteral("Record_Time"), field ? 7.0f : 11.0f}, {QStringLiteral("hide_me"), false}});
        for (int n = 0; n < EntriesPerEvent; ++n) {
            // Marks get better as n grows and pass the stored record at n = 34: 6.0 + 1.02 = 7.02
            // against 7.0 in the field, 12.0 - 1.02 = 10.98 against 11.0 on the track. So 16 of
            // the 50 final marks beat it. Preliminary marks are 0.1 worse and pass it from n = 37,
            // which makes 13. A change to the step or to the record marks changes how many
            // breakers the scan can meet.
            const float mark = field ? 6.0f + float(n) * 0.03f : 12.0f - float(n) * 0.03f;
            bench::addRow(db, QStringLiteral("Entry"),
                {{QStringLiteral("Event_ptr"), ptr}, {QStringLiteral("Ath_no"), athletes.at((e * EntriesPerEvent + n) % athletes.size())},
                 {QStringLiteral("Fin_Time"), mark}, {QStringLiteral("Fin_heat"), 1 + n % 7}, {QStringLiteral("Fin_wind"), QStringLiteral("1.0")},
                 {QStringLiteral("Pre_Time"), mark + (field ? -0.1f : 0.1f)}, {QStringLiteral("Pre_heat"), 1 + n % 7}});
        }
    }
    transaction.commit();
    return true;
}

[[gnu::noinline]] qsizetype rawRead(sqlite3* db)
{
    qsizetype read = 0;
    const char* const queries[] = {"SELECT Event_ptr, Multi_age, Event_stroke, Event_dist FROM Event",
                                   "SELECT Ath_no, Ath_age, Ath_Sex FROM Athlete", "SELECT * FROM Entry ORDER BY Event_ptr",
                                   "SELECT * FROM Windreading"};
    for (const char* sql : queries) {
        sqlite3_stmt* st = nullptr;
        // A query that can't be prepared ends the process, since skipping it would leave a floor
        // that had read too little.
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
            std::abort();
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                read += sqlite3_column_bytes(st, c) + (sqlite3_column_text(st, c) ? 1 : 0);
        sqlite3_finalize(st);
    }
    return read;
}

void BM_RecordsUpdateScan(benchmark::State& state)
{
    // Declared first so that it is destroyed last: the database closes before the directory and
    // the meet in it are removed.
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("meet.mdb"));
    if (!makeMeet(path)) {
        state.SkipWithError("creation failed");
        return;
    }
    db::Database db = db::Database::open(path, db::OpenMode::Exclusive);
    auto* raw = static_cast<sqlite3*>(db.nativeHandle());
    common::BasicMeetServices services;
    // Set before services goes to the grid calls and the scan, so that they all work with the same
    // settings.
    services.values.record_windreadings = true;
    services.values.Meet_start = QDate(2026, 5, 9);
    ui::ScriptedPrompt prompt;
    common::GridArray tags;
    common::GridArray rows;
    records::LoadTagList(db, tags);
    // Prepared once, outside the measured call, so the time is the scan's and not the grid's. The
    // grid holds the rows of every tag, although the scan is given the key of one.
    records::BuildEventRecordRows(db, rows, tags, false, 0, services, prompt);
    records::FillEventRecordRows(db, rows, services);
    const qint64 tag = tags.text(1, records::TagListColumn::Ptr).toLongLong();
    int found = 0;
    bench::AgainstFloor floor(state);
    for (auto _ : state) {
        floor.work([&] {
            // Each pass starts with an empty review grid and a zero count. Kept across passes, the
            // grid would grow and later passes would do more work than the first.
            common::GridArray review;
            found = 0;
            // The lambda runs for each breaker the scan reports and adds its review rows at once,
            // so the measured time includes building the review as well as finding the breakers.
            records::ScanRecordBreakers(db, rows, tag, services, {}, [&](const records::RecordBreaker& b) {
                ++found;
                records::AddRecordReviewRows(db, b, rows, review, services);
            });
            benchmark::DoNotOptimize(review.rowCount());
        });
        floor.floor([&] { benchmark::DoNotOptimize(rawRead(raw)); });
    }
    floor.report();
    state.counters["rows"] = rows.rowCount();
    // The count from the last pass alone, not a sum over the passes.
    state.counters["found"] = found;
    state.counters["budget_ms"] = 1000;
}
BENCHMARK(BM_RecordsUpdateScan)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
