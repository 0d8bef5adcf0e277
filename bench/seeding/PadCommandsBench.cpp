// The seeding menu's pad commands. Budgets: the Scratch Pad of a round of 2,000 entries loaded
// and stored under 150 ms; Scratch Back of 300 events (20,000 entries) under 2 s.
#include "common/GridArray.h"
#include "database/MeetSession.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScriptedPrompt.h"
#include "seeding/ScratchBack.h"
#include "seeding/ScratchPad.h"
#include "seeding/SeedRoundList.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

// `events` one-round events sharing `entries` entries among them, athletes in 40 teams.
QList<qint64> makeMeet(database::MeetSession& session, const QString& path, int events, int entries)
{
    // The list is both result and failure signal: it stays empty when the database can't be
    // created, and callers test isEmpty(). Otherwise the key of event number e is at index e - 1.
    QList<qint64> pointers;
    session.setMeetDatabasePath(path);
    if (database::CreateMeetDatabase(session) != 1)
        return pointers;
    // This exclusive handle is local, so it is gone when the function returns and the benchmarks
    // can then open the file as shared. The transaction is declared after it and so is destroyed
    // before it.
    db::Database db = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(db);
    QList<qint64> teams;
    for (int t = 1; t <= 40; ++t) {
        teams << bench::addRow(db, QStringLiteral("Team"),
            {{QStringLiteral("Team_name"), QStringLiteral("Club %1").arg(t)},
             {QStringLiteral("Team_abbr"), QStringLiteral("C%1").arg(t)}});
    }
    for (int e = 1; e <= events; ++e) {
        pointers << bench::addRow(db, QStringLiteral("Event"),
            {{QStringLiteral("Event_no"), e},
             {QStringLiteral("Ind_rel"), QStringLiteral("I")},
             {QStringLiteral("Event_sex"), QStringLiteral("M")},
             {QStringLiteral("Event_dist"), 400},
             {QStringLiteral("Event_stroke"), QStringLiteral("A")},
             {QStringLiteral("Trk_Field"), QStringLiteral("T")},
             {QStringLiteral("Event_rounds"), 1},
             {QStringLiteral("Event_stat"), QStringLiteral("U")}});
    }
    // Entries are dealt to the events in turn, each with an athlete of its own. For 20,000 entries
    // over 300 events the first 200 events get 67 and the rest 66; with one event all entries land
    // in it.
    for (int i = 0; i < entries; ++i) {
        const qint64 ath = bench::addRow(db, QStringLiteral("Athlete"),
            {{QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg(i)},
             {QStringLiteral("First_name"), QStringLiteral("Pat")},
             {QStringLiteral("Team_no"), teams.at(i % teams.size())}});
        // Steps of 0.07 wrap at ten seconds, so seed times run from 45.00 to 54.99 and don't rise
        // steadily with the entry order: entry 1 has 45.07, entry 143 has 45.01. They repeat after
        // 1,000 entries.
        bench::addRow(db, QStringLiteral("Entry"),
            {{QStringLiteral("Event_ptr"), pointers.at(i % events)},
             {QStringLiteral("Ath_no"), ath},
             {QStringLiteral("ConvSeed_time"), 45.0 + (i * 7 % 1000) / 100.0},
             {QStringLiteral("ConvSeed_course"), QStringLiteral("M")}});
    }
    transaction.commit();
    return pointers;
}

void BM_ScratchPadOf2000Entries(benchmark::State& state)
{
    // The directory is declared first so that it is removed last, after the session that uses a
    // file in it.
    QTemporaryDir dir;
    ui::ScriptedPrompt prompt;
    database::MeetSession session(prompt);
    const QString path = QDir(dir.path()).filePath(QStringLiteral("pad.mdb"));
    const QList<qint64> events = makeMeet(session, path, 1, 2000);
    if (events.isEmpty()) {
        state.SkipWithError("no meet");
        return;
    }
    // The session gets its own shared handle only now, because makeMeet held the file exclusively
    // while filling it.
    session.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
    database::LoadMeetSettings(false, session);
    seeding::ScratchPadRound round;
    round.eventPtr = events.first();
    round.eventNumber = QStringLiteral("1");
    round.title = QStringLiteral("Men 400 Meter Dash");
    round.roundLetter = QStringLiteral("F");
    round.roundName = QStringLiteral("Finals");
    for (auto _ : state) {
        // Pad and messages start empty on each pass, so the row count checked below belongs to
        // this pass alone.
        common::GridArray pad;
        QString trkField;
        ui::Messages messages;
        if (!seeding::BuildScratchPad(session, round, QStringLiteral("T"), pad, trkField, messages) || pad.rowCount() != 2000)
            state.SkipWithError("pad not built");
        // Rows count from 1, so this marks the first entry. The store is still expected to return
        // 2000, the size of the whole pad and not the number of marks.
        pad.set(1, seeding::padcol::Mark, true);
        if (seeding::StoreScratchPad(session, round, pad, false, messages) != 2000)
            state.SkipWithError("pad not stored");
    }
    // Closed by hand so that the file is no longer open when the temporary directory is deleted.
    session.MeetDatabase().close();
}
BENCHMARK(BM_ScratchPadOf2000Entries)->Unit(benchmark::kMillisecond);

void BM_ScratchBackOf300Events(benchmark::State& state)
{
    QTemporaryDir dir;
    ui::ScriptedPrompt prompt;
    database::MeetSession session(prompt);
    const QString path = QDir(dir.path()).filePath(QStringLiteral("back.mdb"));
    // Two files are used: back.mdb is filled once and stays the unchanged source, while work.mdb
    // is the copy that each pass alters.
    const QString work = QDir(dir.path()).filePath(QStringLiteral("work.mdb"));
    const QList<qint64> events = makeMeet(session, path, 300, 20000);
    if (events.isEmpty()) {
        state.SkipWithError("no meet");
        return;
    }
    // The round list is written by hand, one selected final for each event. Row r has event number
    // r and the key at index r - 1, so the order of makeMeet's list must be kept.
    common::GridArray rounds(1, int(events.size()), 0, seeding::seedcol::Last);
    for (int r = 1; r <= rounds.lastRow(); ++r) {
        rounds.set(r, seeding::seedcol::EventNumber, QString::number(r));
        rounds.set(r, seeding::seedcol::Round, QStringLiteral("F"));
        rounds.set(r, seeding::seedcol::EventPtr, QString::number(events.at(r - 1)));
        rounds.set(r, seeding::seedcol::Rounds, QStringLiteral("1"));
        rounds.set(r, seeding::seedcol::KindCode, QStringLiteral("A"));
        rounds.set(r, seeding::seedcol::IndRel, QStringLiteral("I"));
        rounds.set(r, seeding::seedcol::EventStatus, QStringLiteral("U"));
        rounds.set(r, seeding::seedcol::Selected, true);
        rounds.set(r, seeding::seedcol::MultPtr, QStringLiteral("0"));
    }
    for (auto _ : state) {
        // Scratching back changes the entries, so each pass begins with a new copy of the filled
        // meet; otherwise later passes would work on entries already handled. Copying and opening
        // are kept out of the measured time.
        state.PauseTiming();
        db::Database::snapshot(path, work, true);
        session.setMeetDatabase(db::Database::open(work, db::OpenMode::Shared));
        state.ResumeTiming();
        int done = 0;
        common::GridArray ranks;
        ui::Messages messages;
        // As the command runs it: every event in one write.
        db::Transaction transaction(session.MeetDatabase());
        // A row counts as done only if it qualifies as a scratch back round and its event then
        // succeeds. Any row that fails either test leaves the count below 300 and the benchmark
        // reports an error.
        for (int r = 1; r <= rounds.lastRow(); ++r) {
            if (seeding::IsScratchBackRound(rounds, r)
                && seeding::ScratchBackEvent(session.MeetDatabase(), rounds, r, 25, 5, ranks, session.services(), messages))
                ++done;
        }
        // The commit falls inside the measured time, so the budget covers storing the changes too.
        transaction.commit();
        if (done != 300)
            state.SkipWithError("not every event was scratched back");
        state.PauseTiming();
        // The working copy has to be closed before the next pass writes a new snapshot to the same
        // path.
        session.MeetDatabase().close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScratchBackOf300Events)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
