// A large preview. Budgets: a 1,000-row round opens (lock, load with its open lanes, free) under
// 150 ms; a typed row number exchanges two rows of such a round and sorts it again under 10 ms;
// Auto Team Split of such a round under 200 ms.
#include "common/HeatArray.h"
#include "common/SystemFormats.h"
#include "database/MeetSession.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "seeding/PreviewHeats.h"
#include "seeding/SeedPreview.h"
#include "seeding/SeedRoundList.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;
using namespace velmora::common::HeatColumn;

namespace {

// 125 heats of eight lanes, every lane taken.
common::HeatArray bigRound()
{
    // Rows are counted from 1 and columns from 0, so the loop variable below serves as the row
    // number without an offset.
    common::HeatArray heats(1, 1000, 0, common::HeatArrayShortLastColumn);
    for (int r = 1; r <= 1000; ++r) {
        // Rows fill one heat after another, lane by lane: row 8 is heat 1 lane 8, row 9 is heat 2
        // lane 1, and row 1,000 is 999 / 8 + 1 = heat 125, lane 999 % 8 + 1 = 8.
        const QString heat = QString::number((r - 1) / 8 + 1);
        const QString lane = QString::number((r - 1) % 8 + 1);
        heats.set(r, IndRel, QStringLiteral("I"));
        heats.set(r, Heat, heat);
        heats.set(r, Lane, lane);
        heats.set(r, Competitor, QString::number(r));
        heats.set(r, Name, QStringLiteral("Runner %1").arg(r));
        // The key is made from the same texts as the Heat and Lane cells. If either cell were
        // changed here without its key, sorting would follow the old place.
        heats.set(r, SortKey, common::HeatSortKey(heat, lane));
    }
    // Numbering comes after the rows are filled, because the exchange benchmark names its rows by
    // number.
    seeding::NumberPreviewRows(heats);
    return heats;
}

// The array is built once, outside the timed loop, and edited pass after pass. An exchange
// therefore starts from the order the previous one left, not from a freshly seeded round.
void BM_PreviewRowExchangeOfAThousandRows(benchmark::State& state)
{
    common::HeatArray heats = bigRound();
    int i = 0;
    for (auto _ : state) {
        // Far apart rows, so the sort has real work to do.
        const int row = 1 + (i * 37) % 1000;
        // The first passes exchange row 1 with 501, 38 with 112 and 75 with 723. Neither 37 nor
        // 611 shares a factor with 1,000, so both sequences visit all 1,000 rows before they
        // repeat, and adding 1 keeps them within 1 to 1,000.
        const int to = 1 + (i * 611 + 500) % 1000;
        ++i;
        // The target goes in as text, the form in which a typed row number arrives. DoNotOptimize
        // keeps the returned value in use, so the call cannot be dropped as dead code.
        benchmark::DoNotOptimize(seeding::ApplyRowNumberEdit(heats, row, QString::number(to)));
    }
}
BENCHMARK(BM_PreviewRowExchangeOfAThousandRows)->Unit(benchmark::kMillisecond);

void BM_TeamSplitOfAThousandRows(benchmark::State& state)
{
    const common::SystemFormats formats;
    for (auto _ : state) {
        // The round is rebuilt with the clock stopped, so a pass never works on rows that an
        // earlier split has moved, and the building does not count towards the budget.
        state.PauseTiming();
        // 40 teams seeded so that team-mates often share a heat.
        common::HeatArray heats = bigRound();
        // Three rows in a row share a team: rows 1 to 8, which are heat 1, get teams 1, 1, 2, 2,
        // 2, 3, 3, 3. After 40 teams the numbers start over, so row 120 is team 1 again.
        for (int r = 1; r <= 1000; ++r) {
            heats.set(r, TeamNo, QString::number(1 + (r / 3) % 40));
            heats.set(r, TeamAbbr, QStringLiteral("T%1").arg(1 + (r / 3) % 40));
            // Marks rise by a hundredth with the row, from 10.01 to 20.00, so no two runners tie
            // and the order by mark agrees with the order of the heats.
            heats.set(r, SeedText, QString::number(10.0 + r / 100.0, 'f', 2));
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(seeding::SplitTeamsAcrossHeats(heats, QStringLiteral("T"), formats));
    }
}
BENCHMARK(BM_TeamSplitOfAThousandRows)->Unit(benchmark::kMillisecond);

// A seeded final of 125 heats of eight lanes, one lane of each heat left open: 875 runners, 1,000 rows.
qint64 makeMeet(database::MeetSession& session, const QString& path)
{
    // CreateMeetDatabase is given the session alone, so the path has to be stored there first.
    session.setMeetDatabasePath(path);
    if (database::CreateMeetDatabase(session) != 1)
        return 0;
    // This connection is local to the function, so it is gone before the caller opens the same
    // file as shared.
    db::Database db = db::Database::open(path, db::OpenMode::Exclusive);
    // One transaction holds the event and two rows per runner, 1,751 rows. Committing them one by
    // one would make the preparation far slower.
    db::Transaction transaction(db);
    // With a single round the event is a final, which is why the entries below carry Fin_heat and
    // Fin_lane. The key returned here ties them to the event.
    const qint64 ptr = bench::addRow(db, QStringLiteral("Event"),
        {{QStringLiteral("Event_no"), 1},           {QStringLiteral("Ind_rel"), QStringLiteral("I")},
         {QStringLiteral("Event_sex"), QStringLiteral("M")}, {QStringLiteral("Event_gender"), QStringLiteral("M")},
         {QStringLiteral("Event_dist"), 100},       {QStringLiteral("Event_stroke"), QStringLiteral("A")},
         {QStringLiteral("Trk_Field"), QStringLiteral("T")}, {QStringLiteral("Event_rounds"), 1},
         {QStringLiteral("Num_prelanes"), 8},       {QStringLiteral("Preheat_order"), QStringLiteral("A")},
         {QStringLiteral("Event_stat"), QStringLiteral("1")}, {QStringLiteral("High_Age"), 109}});
    int placed = 0;
    for (int heat = 1; heat <= 125; ++heat) {
        for (int lane = 1; lane <= 8; ++lane) {
            // The open lane moves from heat to heat: lane 2 in heat 1, lane 8 in heat 7, lane 1 in
            // heat 8. Seven runners in each of 125 heats make 875.
            if (lane == 1 + heat % 8)
                continue;
            ++placed;
            const qint64 athlete = bench::addRow(db, QStringLiteral("Athlete"),
                {{QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg(placed)},
                 {QStringLiteral("First_name"), QStringLiteral("Pat")},
                 {QStringLiteral("Ath_Sex"), QStringLiteral("M")}});
            bench::addRow(db, QStringLiteral("Entry"),
                {{QStringLiteral("Event_ptr"), ptr},
                 {QStringLiteral("Ath_no"), athlete},
                 {QStringLiteral("ConvSeed_time"), 10.0 + placed / 1000.0},
                 {QStringLiteral("Fin_heat"), heat},
                 {QStringLiteral("Fin_lane"), lane}});
        }
    }
    transaction.commit();
    return ptr;
}

void BM_PreviewOfAThousandRowsOpens(benchmark::State& state)
{
    // Declared before the session, so it is destroyed after it and the folder is removed once the
    // session no longer exists.
    QTemporaryDir dir;
    ui::ScriptedPrompt prompt;
    database::MeetSession session(prompt);
    const QString path = QDir(dir.path()).filePath(QStringLiteral("preview.mdb"));
    if (makeMeet(session, path) == 0) {
        state.SkipWithError("no meet");
        return;
    }
    // The meet is reopened as shared, with multi-user mode on and a user set, because taking and
    // freeing the lock between computers is part of what the budget covers.
    session.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
    database::LoadMeetSettings(false, session);
    session.setMultiUserMode(true);
    session.setLoggedInUserRow(1);
    session.setLoggedInUserName(QStringLiteral("Run1"));
    common::GridArray list;
    // The round list is built once before the loop, which keeps its cost out of the timing. The
    // meet has one event with one round.
    seeding::SeedRoundList(session.MeetDatabase(), session.services()).BuildSeedRoundList({}, list);
    common::GridArray groups;
    // A fixed seed makes repeated runs draw the same numbers.
    QRandomGenerator random(1);
    int shownRows = 0;
    // The dialog is left at once: what is timed is taking the lock, loading the round with its
    // open lanes in key order, and freeing the lock.
    const seeding::ShowSeedPreview show = [&shownRows](common::HeatArray& heats, const seeding::SeedPreviewInput&,
                                                         const seeding::StoreSeedPreview&) {
        seeding::NumberPreviewRows(heats);
        // The count leaves the callback through the captured reference, which lets the loop check
        // that the round was really loaded.
        shownRows = heats.rowCount();
        return seeding::SeedPreviewResult{};
    };
    for (auto _ : state) {
        // Cleared on each pass, so a pass in which the callback is not reached cannot show the
        // count of the one before.
        shownRows = 0;
        seeding::PreviewEventRound(session, list, 1, true, groups, show, random);
        // 875 runners and 125 open lanes make 1,000. A count of 875 would mean the open lanes were
        // not added, and the time would be that of a smaller job. Leaving by break still reaches
        // the close below.
        if (shownRows != 1000) {
            state.SkipWithError("round not shown");
            break;
        }
    }
    session.MeetDatabase().close();
}
BENCHMARK(BM_PreviewOfAThousandRowsOpens)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
