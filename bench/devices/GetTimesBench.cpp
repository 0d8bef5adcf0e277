// Get Times over a generated meet of 3,000 athletes.
// Budgets: a 16-line photo-finish file stored by lane into heat 1 of a 40-heat round and placed
// (its heat places: the round has more than 20 heats) under 50 ms; a 300-line file stored by
// competitor number into an unseeded heat (new entries, the round opened again and placed)
// under 300 ms.
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "database/session/ProgramSettings.h"
#include "devices/GetTimes.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "run/ResultEntry.h"
#include "run/RunEventList.h"
#include "run/RunRound.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

// Event 1: a 100 m of 40 heats of 16 lanes. Event 2: a 100 m nobody is seeded in.
class GetTimesMeet {
public:
    // Builds the whole meet before any timing starts: first the rows, then the two result files
    // that the downloads read. If the meet file cannot be opened it returns early, leaving no
    // events, no timer settings and no files.
    GetTimesMeet()
    {
        const QString path = m_dir.filePath(QStringLiteral("meet.mdb"));
        if (!bench::openNewMeet(m_session, path))
            return;
        db::Database& meet = m_session.MeetDatabase();
        database::LoadMeetSettings(false, m_session);
        // Both benchmarks take any text found in the prompt as a failure, so what the setup put
        // there has to go before the first download.
        m_sessionPrompt.clear(); // the event names of a program folder the bench has not made
        // One transaction for more than 3,600 rows; SQLite would otherwise commit each insert on
        // its own, which is far slower.
        db::Transaction transaction(meet);
        QList<qint64> athletes;
        // The list runs with the competitor numbers: athletes.at(i) has Comp_no i + 1.
        for (int a = 1; a <= 3000; ++a) {
            athletes << bench::addRow(meet, QStringLiteral("Athlete"),
                {{QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg(a)},
                 {QStringLiteral("First_name"), QStringLiteral("Pat")},
                 {QStringLiteral("Comp_no"), a},
                 {QStringLiteral("Ath_Sex"), QStringLiteral("M")}});
        }
        for (int e = 1; e <= 2; ++e) {
            const qint64 eventPtr = bench::addRow(meet, QStringLiteral("Event"),
                {{QStringLiteral("Event_no"), e},
                 {QStringLiteral("Ind_rel"), QStringLiteral("I")},
                 {QStringLiteral("Event_gender"), QStringLiteral("M")},
                 {QStringLiteral("Event_sex"), QStringLiteral("M")},
                 {QStringLiteral("Event_stroke"), QStringLiteral("A")},
                 {QStringLiteral("Event_dist"), 100.0},
                 {QStringLiteral("Trk_Field"), QStringLiteral("T")},
                 {QStringLiteral("Seed_Meas"), QStringLiteral("M")},
                 {QStringLiteral("Res_Meas"), QStringLiteral("M")},
                 {QStringLiteral("Event_rounds"), 1},
                 {QStringLiteral("Event_stat"), QStringLiteral("1")},
                 {QStringLiteral("Num_prelanes"), 16},
                 {QStringLiteral("Num_finlanes"), 16},
                 {QStringLiteral("Std_lanes"), QStringLiteral("1")}});
            if (e == 1) {
                // 640 entries fill 40 heats of 16 lanes: i = 17 gives heat 2, lane 2 and
                // competitor 18. Heat 1 holds competitors 1 to 16 in lanes 1 to 16, the same pairs
                // that one.lif carries.
                for (int i = 0; i < 640; ++i) {
                    bench::addRow(meet, QStringLiteral("Entry"),
                        {{QStringLiteral("Event_ptr"), eventPtr},
                         {QStringLiteral("Ath_no"), athletes.at(i)},
                         {QStringLiteral("Fin_heat"), 1 + i / 16},
                         {QStringLiteral("Fin_lane"), 1 + i % 16}});
                }
            } else {
                unseededEvent = eventPtr;
            }
        }
        transaction.commit();
        // The folder has to exist before write() is called, because QFile creates a file but not
        // the folders above it. The setting below must come first too, as write() takes its folder
        // from there.
        QDir(m_dir.path()).mkpath(QStringLiteral("lynx"));
        settings.FinishTimerKind = QStringLiteral("LYNXF");
        settings.FinishTimerFolder = m_dir.filePath(QStringLiteral("lynx"));
        settings.FieldTimerKind = QStringLiteral("NONE");
        QByteArray seeded("1,1,1\n");
        // The first three fields of a line are all the lane number. The time grows with it, 10.71
        // for lane 7 and 11.61 for lane 16, so no two runners tie.
        for (int lane = 1; lane <= 16; ++lane)
            seeded += QByteArray::number(lane) + ',' + QByteArray::number(lane) + ',' + QByteArray::number(lane)
                      + ",Runner,Pat,T1,1" + QByteArray::number(lane / 10) + '.' + QByteArray::number(lane % 10)
                      + "1\n";
        write(QStringLiteral("one.lif"), seeded);
        QByteArray unseeded("2,1,1\n");
        for (int line = 1; line <= 300; ++line)
            unseeded += QByteArray::number(line) + ',' + QByteArray::number(line * 10) + ",,Runner,Pat,T1,"
                        + QByteArray::number(10 + line / 100) + '.' + QByteArray::number(10 + line % 90) + "\n";
        write(QStringLiteral("two.lif"), unseeded);
    }

    // Brings the round of one event list row into memory, each step using the one before: the
    // list, the round opened from its row, then the facts of that round. It must run again
    // whenever the entries were changed behind its back.
    void open(int row)
    {
        list = common::GridArray();
        run::LoadSessionEventList(m_session.MeetDatabase(), 0, list, m_session.services(), false);
        run::OpenEventRound(m_session, list, row, round);
        placing = run::PlacingState();
        run::LoadResultFacts(m_session, round, 1, placing);
        // Set after the reset above, which would clear it. It is the address of this object's own
        // list, so the object must not be copied or moved while placing is in use.
        placing.eventList = &list;
        placing.eventListRow = row;
    }
    bool getTimes()
    {
        // The callback answers true to every alert, so a download does not stop to wait for a
        // person.
        devices::GetTimesRequest request{round, placing, 1, list.text(placing.eventListRow, 1), false,
                                         [](const devices::DownloadAlert&) { return true; }};
        return devices::GetTimes(m_session, settings, request);
    }

    database::MeetSession& session() { return m_session; }
    ui::ScriptedPrompt& prompt() { return m_sessionPrompt; }
    database::ProgramSettingsRecord settings;
    common::GridArray list;
    run::OpenRound round;
    run::PlacingState placing;
    qint64 unseededEvent = 0;

private:
    void write(const QString& name, const QByteArray& text)
    {
        QFile file(QDir(settings.FinishTimerFolder).filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }
    // Declared before the session and so destroyed after it: the folder outlasts the session that
    // works on a file inside it.
    QTemporaryDir m_dir;
    ui::ScriptedPrompt m_sessionPrompt;
    database::MeetSession m_session{m_sessionPrompt};
};

void BM_GetTimesByLane(benchmark::State& state)
{
    GetTimesMeet meet;
    meet.open(1);
    // The round is opened once and the same file is stored again on each pass, so passes after the
    // first write over results already there.
    for (auto _ : state)
        meet.getTimes();
    if (!meet.prompt().texts().isEmpty())
        state.SkipWithError(meet.prompt().lastText().toStdString().c_str());
    else if (meet.session().MeetDatabase().selectFirst(QStringLiteral("SELECT COUNT(*) FROM Entry WHERE Fin_heatplace > 0"))
                 ->value(0).toInt() != 16)
        state.SkipWithError("the heat was not stored and placed");
}
BENCHMARK(BM_GetTimesByLane)->Unit(benchmark::kMillisecond);

void BM_GetTimesByCompetitorNumber(benchmark::State& state)
{
    GetTimesMeet meet;
    int stored = 0;
    for (auto _ : state) {
        // The previous pass left 300 new entries in the event. They are deleted with the clock
        // stopped, so that each pass has to create them again.
        state.PauseTiming();
        meet.session().MeetDatabase().execute(QStringLiteral("DELETE FROM Entry WHERE Event_ptr = ?"),
                                              {meet.unseededEvent});
        // Opened after the delete, so that the round in memory has no entries that are gone from
        // the table.
        meet.open(2);
        state.ResumeTiming();
        meet.getTimes();
        state.PauseTiming();
        // Counted on each pass, but only the last count is judged below.
        stored = meet.session().MeetDatabase().selectFirst(QStringLiteral("SELECT COUNT(*) FROM Entry WHERE Event_ptr = ? "
                                                                          "AND Fin_Time > 0"),
                                                           {meet.unseededEvent})
                     ->value(0).toInt();
        state.ResumeTiming();
    }
    if (!meet.prompt().texts().isEmpty())
        state.SkipWithError(meet.prompt().lastText().toStdString().c_str());
    else if (stored != 300)
        state.SkipWithError("the lines were not stored");
}
BENCHMARK(BM_GetTimesByCompetitorNumber)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
