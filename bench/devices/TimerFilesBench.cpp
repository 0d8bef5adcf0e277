// Writing every timer file after seeding, over a generated championship meet.
// Budget: WriteAllTimerFiles with both the photo-finish and the field system sharing files,
// on a meet of 400 event rounds, about 1,500 heats, 3,000 athletes and 20,000 entries, under 1 s.
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "database/session/ProgramSettings.h"
#include "devices/TimerFiles.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

// A seeded meet with both timer systems switched on: 300 track and 100 field events of one round,
// 50 entries each, and an output folder for each system inside the temporary one. The settings
// record is filled last, once the rows are committed and the folders exist.
class TimerMeet {
public:
    TimerMeet()
    {
        const QString path = m_dir.filePath(QStringLiteral("meet.mdb"));
        if (!bench::openNewMeet(m_session, path))
            return;
        db::Database& meet = m_session.MeetDatabase();
        database::LoadMeetSettings(false, m_session);
        db::Transaction transaction(meet);
        for (int t = 1; t <= 60; ++t) {
            bench::addRow(meet, QStringLiteral("Team"),
                {{QStringLiteral("Team_name"), QStringLiteral("Team %1").arg(t)},
                 {QStringLiteral("Team_abbr"), QStringLiteral("T%1").arg(t)}});
        }
        QList<qint64> athletes;
        for (int a = 1; a <= 3000; ++a) {
            athletes << bench::addRow(meet, QStringLiteral("Athlete"),
                {{QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg(a)},
                 {QStringLiteral("First_name"), QStringLiteral("Pat")},
                 {QStringLiteral("Comp_no"), a},
                 {QStringLiteral("Team_no"), 1 + a % 60},
                 {QStringLiteral("Ath_Sex"), QStringLiteral("M")}});
        }
        // Runs on across events, so the athletes are used in turn: event 1 takes the first 50,
        // event 61 starts over at the first. No athlete is entered twice in an event, and each
        // ends up with six or seven entries.
        int entryNo = 0;
        for (int e = 1; e <= 400; ++e) {
            // Every fourth event is a field event; stroke, distance and Trk_Field below all follow
            // this flag and have to agree.
            const bool field = e % 4 == 0;
            const qint64 eventPtr = bench::addRow(meet, QStringLiteral("Event"),
                {{QStringLiteral("Event_no"), e},
                 {QStringLiteral("Ind_rel"), QStringLiteral("I")},
                 {QStringLiteral("Event_sex"), QStringLiteral("M")},
                 {QStringLiteral("Event_stroke"), field ? QStringLiteral("M") : QStringLiteral("A")},
                 {QStringLiteral("Event_dist"), field ? 0.0 : 100.0},
                 {QStringLiteral("Trk_Field"), field ? QStringLiteral("F") : QStringLiteral("T")},
                 {QStringLiteral("Res_Meas"), QStringLiteral("M")},
                 {QStringLiteral("Event_rounds"), 1}});
            for (int i = 0; i < 50; ++i, ++entryNo) {
                // Fourteen to a heat: the 50 entries make heats of 14, 14, 14 and 8, the last
                // entry (i = 49) being heat 4, lane 8.
                bench::addRow(meet, QStringLiteral("Entry"),
                    {{QStringLiteral("Event_ptr"), eventPtr},
                     {QStringLiteral("Ath_no"), athletes.at(entryNo % athletes.size())},
                     {QStringLiteral("Fin_heat"), 1 + i / 14},
                     {QStringLiteral("Fin_lane"), 1 + i % 14}});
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
    // Handed to the writer alone. The session has a prompt of its own, so a message shown while
    // the meet is opened does not count as a failure of the writing.
    ui::ScriptedPrompt prompt;

private:
    QTemporaryDir m_dir;
    ui::ScriptedPrompt m_sessionPrompt;
    // Declared after the prompt it takes and after m_dir, so it is destroyed before the folder
    // goes.
    database::MeetSession m_session{m_sessionPrompt};
};

void BM_WriteAllTimerFiles(benchmark::State& state)
{
    TimerMeet meet;
    for (auto _ : state) {
        // Made anew in each pass, so its construction is part of the measured time and nothing it
        // holds carries over to the next pass.
        devices::TimerFiles files(meet.session().MeetDatabase(), meet.session().services(), meet.settings,
                                  meet.programFolder());
        devices::WriteAllTimerFiles(files, meet.settings, meet.prompt, false);
    }
    // The writer's problems show up as prompt texts. They are looked at once, after the loop; any
    // text from any of the passes marks the run as failed.
    if (!meet.prompt.texts().isEmpty())
        state.SkipWithError(meet.prompt.lastText().toStdString().c_str());
}
// Three fixed passes write into the same two folders, so the later ones start with the files of
// the first already there.
BENCHMARK(BM_WriteAllTimerFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
