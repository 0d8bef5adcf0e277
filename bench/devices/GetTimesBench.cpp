// Get Times over a generated meet of 3,000 athletes.
// Budgets: a 16-line photo-finish file stored by lane into heat 1 of a 40-heat round and placed
// (its heat places: the round has more than 20 heats) under 50 ms; a 300-line file stored by
// competitor number into an unseeded heat (new entries, the round opened again and placed)
// under 300 ms.
#include "database/MeetSession.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "database/session/MeetSettings.h"
#include "database/session/ProgramSettings.h"
#include "devices/GetTimes.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "run/ResultEntry.h"
#include "run/RunEventList.h"
#include "run/RunRound.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

// Event 1: a 100 m of 40 heats of 16 lanes. Event 2: a 100 m nobody is seeded in.
class GetTimesMeet {
public:
    GetTimesMeet()
    {
        const QString path = m_dir.filePath(QStringLiteral("meet.mdb"));
        m_session.setMeetDatabasePath(path);
        if (database::CreateMeetDatabase(m_session) != 1)
            return;
        m_session.setMeetDatabase(db::Database::open(path, db::OpenMode::Exclusive));
        db::Database& meet = m_session.MeetDatabase();
        database::LoadMeetSettings(false, m_session);
        m_sessionPrompt.clear(); // the event names of a program folder the bench has not made
        db::Transaction transaction(meet);
        QList<qint64> athletes;
        for (int a = 1; a <= 3000; ++a) {
            db::NewRow athlete = meet.addNew(QStringLiteral("Athlete"));
            athlete.set(QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg(a));
            athlete.set(QStringLiteral("First_name"), QStringLiteral("Pat"));
            athlete.set(QStringLiteral("Comp_no"), a);
            athlete.set(QStringLiteral("Ath_Sex"), QStringLiteral("M"));
            athletes << athlete.counter();
            athlete.update();
        }
        for (int e = 1; e <= 2; ++e) {
            db::NewRow event = meet.addNew(QStringLiteral("Event"));
            event.set(QStringLiteral("Event_no"), e);
            event.set(QStringLiteral("Ind_rel"), QStringLiteral("I"));
            event.set(QStringLiteral("Event_gender"), QStringLiteral("M"));
            event.set(QStringLiteral("Event_sex"), QStringLiteral("M"));
            event.set(QStringLiteral("Event_stroke"), QStringLiteral("A"));
            event.set(QStringLiteral("Event_dist"), 100.0);
            event.set(QStringLiteral("Trk_Field"), QStringLiteral("T"));
            event.set(QStringLiteral("Seed_Meas"), QStringLiteral("M"));
            event.set(QStringLiteral("Res_Meas"), QStringLiteral("M"));
            event.set(QStringLiteral("Event_rounds"), 1);
            event.set(QStringLiteral("Event_stat"), QStringLiteral("1"));
            event.set(QStringLiteral("Num_prelanes"), 16);
            event.set(QStringLiteral("Num_finlanes"), 16);
            event.set(QStringLiteral("Std_lanes"), QStringLiteral("1"));
            const qint64 eventPtr = event.counter();
            event.update();
            if (e == 1) {
                for (int i = 0; i < 640; ++i) {
                    db::NewRow entry = meet.addNew(QStringLiteral("Entry"));
                    entry.set(QStringLiteral("Event_ptr"), eventPtr);
                    entry.set(QStringLiteral("Ath_no"), athletes.at(i));
                    entry.set(QStringLiteral("Fin_heat"), 1 + i / 16);
                    entry.set(QStringLiteral("Fin_lane"), 1 + i % 16);
                    entry.update();
                }
            } else {
                unseededEvent = eventPtr;
            }
        }
        transaction.commit();
        QDir(m_dir.path()).mkpath(QStringLiteral("lynx"));
        settings.FinishTimerKind = QStringLiteral("LYNXF");
        settings.FinishTimerFolder = m_dir.filePath(QStringLiteral("lynx"));
        settings.FieldTimerKind = QStringLiteral("NONE");
        QByteArray seeded("1,1,1\n");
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

    void open(int row)
    {
        list = common::GridArray();
        run::LoadSessionEventList(m_session.MeetDatabase(), 0, list, m_session.services(), false);
        run::OpenEventRound(m_session, list, row, round);
        placing = run::PlacingState();
        run::LoadResultFacts(m_session, round, 1, placing);
        placing.eventList = &list;
        placing.eventListRow = row;
    }
    bool getTimes()
    {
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
    QTemporaryDir m_dir;
    ui::ScriptedPrompt m_sessionPrompt;
    database::MeetSession m_session{m_sessionPrompt};
};

void BM_GetTimesByLane(benchmark::State& state)
{
    GetTimesMeet meet;
    meet.open(1);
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
        state.PauseTiming();
        meet.session().MeetDatabase().execute(QStringLiteral("DELETE FROM Entry WHERE Event_ptr = ?"),
                                              {meet.unseededEvent});
        meet.open(2);
        state.ResumeTiming();
        meet.getTimes();
        state.PauseTiming();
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

BENCHMARK_MAIN();
