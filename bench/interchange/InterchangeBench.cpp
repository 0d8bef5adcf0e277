// Interchange files of a championship meet. Budgets: the lines of an entries export of 3,000
// athletes and 20,000 entries built in under 300 ms; 100,000 read lines verified in under
// 100 ms; the import event table of 600 events loaded in under 10 ms.
#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "database/schema/MeetSchema.h"
#include "interchange/AthleteRecords.h"
#include "interchange/EntrySeedFields.h"
#include "interchange/ImportEventTable.h"
#include "interchange/InterchangeLine.h"
#include "interchange/MeetTeamRecords.h"
#include "platform/db/Database.h"
#include "support/CoreBenchMain.h"

#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace velmora;

namespace {

// The sizes set both the rows built below and the item count reported at the end. 20,000 entries
// over 3,000 athletes do not divide evenly: athletes 1 to 2,000 get seven entries, the rest six.
constexpr int Athletes = 3000;
constexpr int Entries = 20000;
constexpr int Teams = 120;

// Starts from the schema's own field list with a null in each column, then sets the given values,
// so a record builder can ask for any column of the table and finds null where nothing was given.
// The table must be one FindMeetTable knows, since its result is used directly.
db::Row row(const QString& table, const QVariantMap& values)
{
    const database::MeetTable* def = database::FindMeetTable(table);
    QStringList names;
    QVariantList nulls;
    for (const db::FieldDef& field : def->def.fields) {
        names << field.name;
        nulls << QVariant();
    }
    db::Row r(names, nulls);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        r.set(it.key(), it.value());
    return r;
}

struct ExportRows {
    std::vector<db::Row> teams;
    std::vector<db::Row> athletes;
    std::vector<db::Row> entries;
};

// Built on the first call and kept for the life of the process, so both argument runs of the
// export benchmark read the same rows and neither counts the building in its time.
const ExportRows& exportRows()
{
    static const ExportRows rows = [] {
        ExportRows r;
        // The fixed seed repeats the same times from run to run, which keeps results comparable.
        // The draws are whole hundredths, 950 to 60000, and become 9.50 to 600.00 when divided by
        // 100.0 below.
        std::mt19937 random(7);
        std::uniform_int_distribution<int> hundredths(950, 60000);
        for (int t = 1; t <= Teams; ++t) {
            r.teams.push_back(row(QStringLiteral("Team"),
                                  {{"Team_no", t}, {"Team_name", QStringLiteral("Team number %1 of the county").arg(t)},
                                   {"Team_abbr", QStringLiteral("T%1").arg(t)}, {"Team_addr1", QStringLiteral("1 Main Street")},
                                   {"Team_city", QStringLiteral("Riverside")}, {"Team_state", QStringLiteral("NY")},
                                   {"Team_daytele", QStringLiteral("555-0100")}, {"Team_email", QStringLiteral("a@b.example")}}));
        }
        for (int a = 1; a <= Athletes; ++a) {
            // Month runs 1 to 12 and day 1 to 28, so the date is valid in every month; athlete 1
            // is born on 2 February 2005. Odd numbers are M, even ones F, and ages run from 14 to
            // 18.
            r.athletes.push_back(row(
                QStringLiteral("Athlete"),
                {{"Ath_no", a}, {"Last_name", QStringLiteral("LASTNAME%1").arg(a)}, {"First_name", QStringLiteral("first")},
                 {"Ath_Sex", a % 2 ? QStringLiteral("M") : QStringLiteral("F")}, {"Birth_date", QDate(2005, 1 + a % 12, 1 + a % 28)},
                 {"Ath_age", 14 + a % 5}, {"Comp_no", 1000 + a}, {"Home_addr1", QStringLiteral("12 Long Meadow Road")},
                 {"Home_city", QStringLiteral("North Riverside")}, {"Home_state", QStringLiteral("NY")},
                 {"Home_email", QStringLiteral("athlete%1@example.org").arg(a)}}));
        }
        for (int e = 0; e < Entries; ++e) {
            // The entries go round the athletes, so e = 3000 is athlete 1's second. The two seed
            // times are separate draws, taken in the order written because a braced list is
            // evaluated left to right. Every seventh entry, starting with e = 0, scores 2.5 and
            // the others 0.0.
            r.entries.push_back(row(QStringLiteral("Entry"),
                                    {{"Ath_no", 1 + e % Athletes}, {"ConvSeed_time", hundredths(random) / 100.0},
                                     {"ActualSeed_time", hundredths(random) / 100.0}, {"Ev_score", e % 7 ? 0.0 : 2.5},
                                     {"Seed_place", e % 50}, {"Div_no", 1}}));
        }
        return r;
    }();
    return rows;
}

// Builds the lines but writes no file, so the time is that of the record builders alone. The
// argument switches the decimal point of the seed formats on (1) or off (0).
void BM_EntriesExportLines(benchmark::State& state)
{
    // Fetched ahead of the loop, as the timer starts with the loop.
    const ExportRows& rows = exportRows();
    common::MeetSettingsRecord settings;
    settings.Meet_meettype = 1;
    common::SystemFormats formats;
    formats.decimalPoint = state.range(0) != 0;
    interchange::EntryEventFields event;
    event.eventNumber = QStringLiteral(" 12");
    event.eventNote = QStringLiteral("note");
    for (auto _ : state) {
        // Adding up the sizes and handing the sum to DoNotOptimize uses every built string, so the
        // compiler cannot drop the calls.
        qsizetype length = 0;
        for (const db::Row& team : rows.teams) {
            length += interchange::BuildTeamRecordC1(team, team.text(QStringLiteral("Team_abbr")), QString(), settings).size();
            length += interchange::BuildTeamRecordC2(team).size();
            length += interchange::BuildTeamRecordC3(team).size();
            length += interchange::BuildTeamRecordC6(team).size();
        }
        for (const db::Row& athlete : rows.athletes) {
            length += interchange::BuildAthleteRecordD1(athlete).size();
            length += interchange::BuildAthleteRecordD2(athlete).size();
            length += interchange::BuildAthleteRecordD3(athlete).size();
            length += interchange::BuildAthleteRecordD6(athlete).size();
            length += interchange::BuildAthleteRecordD7(athlete).size();
            length += interchange::BuildAthleteRecordD9(athlete).size();
        }
        // One prefix and one event serve all the entries; what varies from entry to entry is the
        // seed fields appended to it.
        const QString prefix = QStringLiteral("E1M  123SmithTM   100A1112 099YYUU");
        for (const db::Row& entry : rows.entries)
            length += interchange::AppendEntrySeedFields(entry, prefix, event, formats).size();
        benchmark::DoNotOptimize(length);
    }
    // Counts lines: 3,000 * 6 + 20,000 + 120 * 4 = 38,480 an iteration. The factors 6 and 4 must
    // follow the number of builder calls in the loops above.
    state.SetItemsProcessed(state.iterations() * (Athletes * 6 + Entries + Teams * 4));
}
BENCHMARK(BM_EntriesExportLines)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_VerifyLines(benchmark::State& state)
{
    constexpr int LineCount = 100000;
    QStringList lines;
    lines.reserve(LineCount);
    // The index is right-aligned in five places, and 0 to 99999 all fit, so the lines differ but
    // have the same length before they are finished: i = 42 gives "E1M   42 Smith".
    for (int i = 0; i < LineCount; ++i)
        lines << interchange::FinishInterchangeLine(QStringLiteral("E1M%1 Smith  TM   100A1112 099YYUU   10.50").arg(i, 5));
    for (auto _ : state) {
        // Every line is finished correctly, so the expected result is 0 and the call has to go
        // through the whole list. A result other than 0 turns the run into an error instead of a
        // misleading time.
        const int failing = interchange::FirstFailingInterchangeLine(lines);
        if (failing != 0)
            state.SkipWithError("a generated line failed");
        benchmark::DoNotOptimize(failing);
    }
    state.SetItemsProcessed(state.iterations() * LineCount);
}
BENCHMARK(BM_VerifyLines)->Unit(benchmark::kMillisecond);

void BM_LoadImportEventTable(benchmark::State& state)
{
    // Declared before the database so that it is destroyed after it: the meet is gone before its
    // folder is removed.
    QTemporaryDir dir;
    db::Database meet = db::Database::create(dir.filePath(QStringLiteral("events.mdb")));
    database::CreateMeetTable(meet, QStringLiteral("Event"));
    {
        // One transaction takes in all 600 inserts, and the block ends it before the timed loads
        // begin.
        db::Transaction transaction(meet);
        for (int e = 1; e <= 600; ++e) {
            db::NewRow event = meet.addNew(QStringLiteral("Event"));
            event.set(QStringLiteral("Event_no"), e);
            // The remainders mix the kinds of event: 120 relays and 480 individual events, 200 of
            // each gender code, distances from 100 to 3000, and High_Age two above Low_age. Event
            // 15, say, is an M relay over 1600 for ages 13 to 15.
            event.set(QStringLiteral("Ind_rel"), e % 5 ? QStringLiteral("I") : QStringLiteral("R"));
            event.set(QStringLiteral("Event_gender"), e % 3 == 0 ? QStringLiteral("M") : e % 3 == 1 ? QStringLiteral("F") : QStringLiteral("X"));
            event.set(QStringLiteral("Event_dist"), double(100 * (1 + e % 30)));
            event.set(QStringLiteral("Event_stroke"), QStringLiteral("A"));
            event.set(QStringLiteral("Low_age"), 8 + e % 10);
            event.set(QStringLiteral("High_Age"), 10 + e % 10);
            event.set(QStringLiteral("Multi_age"), e % 7 == 0);
            event.set(QStringLiteral("Event_rounds"), 1 + e % 3);
            event.update();
        }
        transaction.commit();
    }
    // Both outputs live outside the loop, so each load after the first is given the objects the
    // one before it filled.
    common::GridArray table;
    interchange::ImportEventBlocks blocks;
    for (auto _ : state) {
        if (!interchange::LoadRecordsImportEventTable(meet, 2, table, blocks))
            state.SkipWithError("the events could not be loaded");
        benchmark::DoNotOptimize(blocks);
    }
}
BENCHMARK(BM_LoadImportEventTable)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
