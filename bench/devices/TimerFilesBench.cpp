// Writing every timer file after seeding, over a generated championship meet.
// Budget: WriteAllTimerFiles with both the photo-finish and the field system sharing files,
// on a meet of 400 event rounds, about 1,500 heats, 3,000 athletes and 20,000 entries, under 1 s.
#include "database/MeetSession.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "database/session/MeetSettings.h"
#include "database/session/ProgramSettings.h"
#include "devices/TimerFiles.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

class TimerMeet {
public:
    TimerMeet()
    {
        const QString path = m_dir.filePath(QStringLiteral("meet.mdb"));
        m_session.setMeetDatabasePath(path);
        if (database::CreateMeetDatabase(m_session) != 1)
            return;
        m_session.setMeetDatabase(db::Database::open(path, db::OpenMode::Exclusive));
        db::Database& meet = m_session.MeetDatabase();
        database::LoadMeetSettings(false, m_session);
        db::Transaction transaction(meet);
        for (int t = 1; t <= 60; ++t) {
            db::NewRow team = meet.addNew(QStringLiteral("Team"));
            team.set(QStringLiteral("Team_name"), QStringLiteral("Team %1").arg(t));
            team.set(QStringLiteral("Team_abbr"), QStringLiteral("T%1").arg(t));
            team.update();
        }
        QList<qint64> athletes;
        for (int a = 1; a <= 3000; ++a) {
            db::NewRow athlete = meet.addNew(QStringLiteral("Athlete"));
            athlete.set(QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg(a));
            athlete.set(QStringLiteral("First_name"), QStringLiteral("Pat"));
            athlete.set(QStringLiteral("Comp_no"), a);
            athlete.set(QStringLiteral("Team_no"), 1 + a % 60);
            athlete.set(QStringLiteral("Ath_Sex"), QStringLiteral("M"));
            athletes << athlete.counter();
            athlete.update();
        }
        int entryNo = 0;
        for (int e = 1; e <= 400; ++e) {
            const bool field = e % 4 == 0;
            db::NewRow event = meet.addNew(QStringLiteral("Event"));
            event.set(QStringLiteral("Event_no"), e);
            event.set(QStringLiteral("Ind_rel"), QStringLiteral("I"));
            event.set(QStringLiteral("Event_sex"), QStringLiteral("M"));
            event.set(QStringLiteral("Event_stroke"), field ? QStringLiteral("M") : QStringLiteral("A"));
            event.set(QStringLiteral("Event_dist"), field ? 0.0 : 100.0);
            event.set(QStringLiteral("Trk_Field"), field ? QStringLiteral("F") : QStringLiteral("T"));
            event.set(QStringLiteral("Res_Meas"), QStringLiteral("M"));
            event.set(QStringLiteral("Event_rounds"), 1);
            const qint64 eventPtr = event.counter();
            event.update();
            for (int i = 0; i < 50; ++i, ++entryNo) {
                db::NewRow entry = meet.addNew(QStringLiteral("Entry"));
                entry.set(QStringLiteral("Event_ptr"), eventPtr);
                entry.set(QStringLiteral("Ath_no"), athletes.at(entryNo % athletes.size()));
                entry.set(QStringLiteral("Fin_heat"), 1 + i / 14);
                entry.set(QStringLiteral("Fin_lane"), 1 + i % 14);
                entry.update();
            }
        }
        transaction.commit();
        QDir(m_dir.path()).mkpath(QStringLiteral("photo"));
        QDir(m_dir.path()).mkpath(QStringLiteral("field"));
        settings.FinishTimerKind = QStringLiteral("LYNXF");
        settings.FinishTimerFolder = m_dir.filePath(QStringLiteral("photo"));
        settings.FinishStartLists = true;
        settings.FieldTimerKind = QStringLiteral("FLYNXF");
        settings.FieldTimerFolder = m_dir.filePath(QStringLiteral("field"));
        settings.FieldStartLists = true;
        settings.UnseededHeats = 1;
    }

    database::MeetSession& session() { return m_session; }
    QString programFolder() const { return m_dir.path(); }
    database::ProgramSettingsRecord settings;
    ui::ScriptedPrompt prompt;

private:
    QTemporaryDir m_dir;
    ui::ScriptedPrompt m_sessionPrompt;
    database::MeetSession m_session{m_sessionPrompt};
};

void BM_WriteAllTimerFiles(benchmark::State& state)
{
    TimerMeet meet;
    for (auto _ : state) {
        devices::TimerFiles files(meet.session().MeetDatabase(), meet.session().services(), meet.settings,
                                  meet.programFolder());
        devices::WriteAllTimerFiles(files, meet.settings, meet.prompt, false);
    }
    if (!meet.prompt.texts().isEmpty())
        state.SkipWithError(meet.prompt.lastText().toStdString().c_str());
}
BENCHMARK(BM_WriteAllTimerFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
