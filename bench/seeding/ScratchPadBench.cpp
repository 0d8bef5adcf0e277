// The declaration pad of a round of 2,000 entries from 40 teams. Budget: under 150 ms.
#include "database/MeetSession.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScriptedPrompt.h"
#include "seeding/ScratchPad.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

// Also the row count the benchmark expects of the pad, so the data and the check change together.
constexpr int Entries = 2000;
constexpr int Teams = 40;

// Returns the key of the one event, or 0 when the database can't be created; the caller treats 0
// as no meet.
qint64 makeMeet(database::MeetSession& session, const QString& path)
{
    session.setMeetDatabasePath(path);
    if (database::CreateMeetDatabase(session) != 1)
        return 0;
    // The exclusive handle lives only in this function, which leaves the file free for the shared
    // opening in the benchmark.
    db::Database db = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(db);
    QList<qint64> teams;
    for (int t = 1; t <= Teams; ++t) {
        teams << bench::addRow(db, QStringLiteral("Team"),
            {{QStringLiteral("Team_name"), QStringLiteral("Club %1").arg(t)},
             {QStringLiteral("Team_abbr"), QStringLiteral("C%1").arg(t)}});
    }
    const qint64 ptr = bench::addRow(db, QStringLiteral("Event"),
        {{QStringLiteral("Event_no"), 1},
         {QStringLiteral("Ind_rel"), QStringLiteral("I")},
         {QStringLiteral("Event_sex"), QStringLiteral("M")},
         {QStringLiteral("Event_dist"), 5000},
         {QStringLiteral("Event_stroke"), QStringLiteral("B")},
         {QStringLiteral("Trk_Field"), QStringLiteral("T")},
         {QStringLiteral("Event_rounds"), 1},
         {QStringLiteral("Event_stat"), QStringLiteral("U")}});
    // Counting from 1, runner 1 takes the second team in the list and runner 40 the first, which
    // gives each team exactly fifty runners. The competitor number is the loop number, so it is
    // unique.
    for (int i = 1; i <= Entries; ++i) {
        const qint64 ath = bench::addRow(db, QStringLiteral("Athlete"),
            {{QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg(i)},
             {QStringLiteral("First_name"), QStringLiteral("Pat")},
             {QStringLiteral("Team_no"), teams.at(i % Teams)},
             {QStringLiteral("Comp_no"), i}});
        // Seed times run from 900 to 1199 and repeat every 300 entries, so each is shared by six
        // or seven runners. Every third entry has a blank declaration status: 666 are blank and
        // 1,334 have "D".
        bench::addRow(db, QStringLiteral("Entry"),
            {{QStringLiteral("Event_ptr"), ptr},
             {QStringLiteral("Ath_no"), ath},
             {QStringLiteral("ConvSeed_time"), 900.0 + i % 300},
             {QStringLiteral("Dec_stat"), i % 3 ? QStringLiteral("D") : QStringLiteral(" ")}});
    }
    transaction.commit();
    return ptr;
}

void BM_DeclarationPadOf2000Entries(benchmark::State& state)
{
    // The session is destroyed before the directory that holds its file, because locals go in
    // reverse order of declaration.
    QTemporaryDir dir;
    ui::ScriptedPrompt prompt;
    database::MeetSession session(prompt);
    const QString path = QDir(dir.path()).filePath(QStringLiteral("pad.mdb"));
    const qint64 eventPtr = makeMeet(session, path);
    if (eventPtr == 0) {
        state.SkipWithError("no meet");
        return;
    }
    session.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
    database::LoadMeetSettings(false, session);
    seeding::DeclarationRound round;
    round.eventPtr = eventPtr;
    round.eventNumber = QStringLiteral("1");
    round.title = QStringLiteral("Men 5000 Meter Run");
    round.roundLetter = QStringLiteral("F");
    round.rounds = 1;
    round.roundName = QStringLiteral("Finals");
    // The loop only builds the pad and calls no store, so one meet serves all passes. The expected
    // count is all 2,000 entries, so those with a blank status must be listed along with the
    // declared ones.
    for (auto _ : state) {
        common::GridArray pad;
        ui::Messages messages;
        if (!seeding::BuildDeclarationPad(session, round, QStringLiteral("B"), pad, messages) || pad.rowCount() != Entries)
            state.SkipWithError("pad not built");
        benchmark::DoNotOptimize(pad);
    }
    // Releases the file before the temporary directory is removed at the end of the function.
    session.MeetDatabase().close();
}
BENCHMARK(BM_DeclarationPadOf2000Entries)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
