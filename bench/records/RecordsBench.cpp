// The records screen's reloads over a championship meet: 400 multi-age events (half of them
// mixed, split by sex) of three age groups each, 3 record tags, 5,400 rows and 2,000 stored
// records. Budgets: opening (tags, rows and records of every tag) under 300 ms and at most 5 times
// its floor; the check box's reload (the rows of one tag) under 150 ms. The floor reads the same
// tables straight from SQLite.
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "records/RecordsGrid.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"
#include "support/Floor.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

using namespace velmora;

namespace {

constexpr int Events = 400;
// With three age groups an event, the 200 mixed events make 200 x 3 x 2 = 1,200 slots and the
// other 200 make 600. That is 1,800 slots for one tag and 5,400 for all three, so a change to
// Events, Tags or the age groups changes the load the budgets apply to.
constexpr int Tags = 3;
constexpr int Records = 2000;

// Returns false when createMeet fails. The database opened here closes as the function returns,
// which lets reload open the same path exclusively afterwards.
bool makeMeet(const QString& path)
{
    if (!bench::createMeet(path))
        return false;
    db::Database db = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(db);
    QList<qint64> events;
    for (int e = 0; e < Events; ++e) {
        const bool mixed = e % 2 == 0;
        const qint64 ptr = bench::addRow(db, QStringLiteral("Event"),
            {{QStringLiteral("Event_no"), e + 1},
             {QStringLiteral("Ind_rel"), QStringLiteral("I")},
             {QStringLiteral("Event_sex"), mixed ? QStringLiteral("X") : QStringLiteral("B")},
             {QStringLiteral("Event_gender"), mixed ? QStringLiteral("X") : QStringLiteral("M")},
             {QStringLiteral("Event_dist"), 100.0f * float(1 + e % 8)},
             {QStringLiteral("Event_stroke"), QStringLiteral("A")},
             {QStringLiteral("Trk_Field"), QStringLiteral("T")},
             {QStringLiteral("Res_Meas"), QStringLiteral("M")},
             {QStringLiteral("Multi_age"), true}});
        events << ptr;
        // The groups are 9-10, 11-12 and 13-14. The records below work out their ages by the same
        // formula, so the two must change together or the records no longer fit an age group.
        for (int g = 0; g < 3; ++g)
            bench::addRow(db, QStringLiteral("Multiage"),
                          {{QStringLiteral("event_ptr"), ptr},
                           {QStringLiteral("low_age"), 9 + 2 * g},
                           {QStringLiteral("high_age"), 10 + 2 * g}});
    }
    QList<qint64> tags;
    for (int t = 0; t < Tags; ++t)
        tags << bench::addRow(db, QStringLiteral("RecordTags"),
                              {{QStringLiteral("tag_name"), QStringLiteral("Tag %1").arg(t + 1)},
                               {QStringLiteral("tag_order"), t + 1},
                               {QStringLiteral("tag_flag"), QStringLiteral("*")}});
    // Tag and age group both turn with r, while the event moves on after every Tags records: r = 7
    // goes to the second tag, the third event and ages 11-12. r / Tags reaches 666, so the
    // remainder by Events keeps the index inside the list.
    for (int r = 0; r < Records; ++r) {
        bench::addRow(db, QStringLiteral("RecordsbyEvent"),
            {{QStringLiteral("tag_ptr"), tags.at(r % Tags)},
             {QStringLiteral("event_ptr"), events.at((r / Tags) % Events)},
             {QStringLiteral("tag_gender"), QStringLiteral("M")},
             {QStringLiteral("low_age"), 9 + 2 * (r % 3)},
             {QStringLiteral("high_Age"), 10 + 2 * (r % 3)},
             {QStringLiteral("Div_abbr"), QStringLiteral("  ")},
             {QStringLiteral("Record_Time"), 10.0f + float(r % 50)},
             {QStringLiteral("Record_course"), QStringLiteral("M")},
             {QStringLiteral("Record_handtime"), false},
             {QStringLiteral("Record_year"), 2000 + r % 20},
             {QStringLiteral("Record_Holder"), QStringLiteral("Holder %1").arg(r)},
             {QStringLiteral("Record_Holderteam"), QStringLiteral("Team %1").arg(r % 40)},
             {QStringLiteral("hide_me"), false}});
    }
    transaction.commit();
    return true;
}

// Every row of the tables the reload reads, each column read as text.
[[gnu::noinline]] qsizetype rawRead(sqlite3* db, bool withTags)
{
    qsizetype read = 0;
    const char* const queries[] = {"SELECT * FROM RecordTags ORDER BY tag_order",
                                   "SELECT * FROM Event ORDER BY Event_no, Event_ltr",
                                   "SELECT * FROM Multiage ORDER BY event_ptr", "SELECT * FROM RecordsbyEvent"};
    for (const char* sql : queries) {
        // Compares pointers, not text, which works because sql is a copy of an element of queries.
        // The tags query has to stay first for this to skip the right one.
        if (!withTags && sql == queries[0])
            continue;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
            std::abort();
        // A value adds its length as text, plus one if it isn't NULL, so the total depends on
        // every column read. A NULL adds 0 and an empty text adds 1.
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                read += sqlite3_column_bytes(st, c) + (sqlite3_column_text(st, c) ? 1 : 0);
        sqlite3_finalize(st);
    }
    return read;
}

void reload(benchmark::State& state, bool selectedOnly)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("meet.mdb"));
    if (!makeMeet(path)) {
        state.SkipWithError("creation failed");
        return;
    }
    db::Database db = db::Database::open(path, db::OpenMode::Exclusive);
    // The same connection: the meet is held exclusively.
    auto* raw = static_cast<sqlite3*>(db.nativeHandle());
    common::BasicMeetServices services;
    ui::ScriptedPrompt prompt;
    common::GridArray tags;
    common::GridArray rows;
    // Loaded before the loop because the one-tag reload doesn't load the tags itself, yet needs
    // this grid and the key taken from its row 1.
    records::LoadTagList(db, tags);
    const qint64 selected = tags.text(1, records::TagListColumn::Ptr).toLongLong();
    bench::AgainstFloor floor(state, selectedOnly ? 0 : 5.0);
    std::vector<double> seconds;
    for (auto _ : state) {
        floor.work([&] {
            const auto start = std::chrono::steady_clock::now();
            if (!selectedOnly)
                records::LoadTagList(db, tags);
            // The build has to come first, since the fill works on the rows it leaves in the same
            // grid.
            records::BuildEventRecordRows(db, rows, tags, selectedOnly, selected, services, prompt);
            records::FillEventRecordRows(db, rows, services);
            benchmark::DoNotOptimize(rows.rowCount());
            seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        });
        floor.floor([&] { benchmark::DoNotOptimize(rawRead(raw, !selectedOnly)); });
    }
    // After sorting, size / 2 is the median: the third of five times, or the upper of the two
    // middle ones when the count is even. With three or more passes, a single slow one can't
    // decide the result.
    std::sort(seconds.begin(), seconds.end());
    const double budgetMs = selectedOnly ? 150 : 300;
    // The empty test comes first so that no element is read if no pass ran; that case counts as a
    // missed budget.
    floor.also(!seconds.empty() && seconds[seconds.size() / 2] * 1e3 < budgetMs,
               "budget " + std::to_string(int(budgetMs)) + " ms");
    floor.report();
    state.counters["rows"] = rows.rowCount();
    state.counters["budget_ms"] = budgetMs;
}

void BM_OpenRecordsScreen(benchmark::State& state)
{
    reload(state, false);
}
// With manual time the library uses the time set for each pass instead of timing the whole loop,
// which also holds the floor's reads.
BENCHMARK(BM_OpenRecordsScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReloadOneTagsRecords(benchmark::State& state)
{
    reload(state, true);
}
BENCHMARK(BM_ReloadOneTagsRecords)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
