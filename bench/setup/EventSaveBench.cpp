// Saving an edited event whose entry measure changes: every entered field mark is converted.
// Budget: under 150 ms for an event of 5,000 entries.
#include "common/MeetServices.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "setup/EventEditor.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

// The other 39 events get 500 entries each, so the edited event's 5,000 lie among 24,500 in the
// table.
constexpr int Entries = 5000;

// A long jump with 5,000 entries marked in metres, among 40 other events' entries.
qint64 makeMeet(const QString& path)
{
    if (!bench::createMeet(path))
        return 0;
    db::Database db = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(db);
    qint64 jump = 0;
    for (int e = 1; e <= 40; ++e) {
        db::NewRow event = db.addNew(QStringLiteral("Event"));
        // The jump is added halfway through, so rows of other events stand before and after its
        // own, and its entries have to be found by their event.
        const bool longJump = e == 20;
        const QVariantMap values{{QStringLiteral("Event_no"), e},
                                 {QStringLiteral("Event_ltr"), QStringLiteral(" ")},
                                 {QStringLiteral("Event_sex"), QStringLiteral("B")},
                                 {QStringLiteral("Event_stroke"), longJump ? QStringLiteral("M") : QStringLiteral("A")},
                                 {QStringLiteral("Trk_Field"), longJump ? QStringLiteral("F") : QStringLiteral("T")},
                                 {QStringLiteral("Ind_rel"), QStringLiteral("I")},
                                 {QStringLiteral("Event_dist"), longJump ? 0.0f : 100.0f},
                                 {QStringLiteral("Event_rounds"), 1},
                                 {QStringLiteral("Num_prelanes"), 8},
                                 {QStringLiteral("Num_finlanes"), 8},
                                 {QStringLiteral("Std_lanes"), QStringLiteral("3")},
                                 {QStringLiteral("Seed_Meas"), QStringLiteral("M")},
                                 {QStringLiteral("Res_Meas"), QStringLiteral("M")},
                                 {QStringLiteral("Event_stat"), QStringLiteral("U")},
                                 {QStringLiteral("High_Age"), 109}};
        // The fields are set by name in the map's key order, not in the order written above.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            event.set(it.key(), it.value());
        // The key is taken while the row is still being added. The entries below need it, and for
        // the jump it is also what the function returns.
        const qint64 ptr = event.counter();
        event.update();
        if (longJump)
            jump = ptr;
        const int count = longJump ? Entries : 500;
        // Marks run from 5.00 to 7.99 and repeat every 300 entries: entry 299 has 7.99, entry 300
        // has 5.00 again. The entered and the converted mark start out equal, both in metres.
        for (int a = 1; a <= count; ++a) {
            bench::addRow(db, QStringLiteral("Entry"),
                {{QStringLiteral("Event_ptr"), ptr},
                 {QStringLiteral("Ath_no"), qint64(a)},
                 {QStringLiteral("ActualSeed_time"), 5.0f + float(a % 300) / 100.0f},
                 {QStringLiteral("ActSeed_course"), QStringLiteral("M")},
                 {QStringLiteral("ConvSeed_time"), 5.0f + float(a % 300) / 100.0f},
                 {QStringLiteral("ConvSeed_course"), QStringLiteral("M")}});
        }
    }
    transaction.commit();
    return jump;
}

void BM_SaveEventConvertingItsEntries(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString source = QDir(dir.path()).filePath(QStringLiteral("meet.mdb"));
    // Saves go to this copy, and the source stays as it was built. Once an event has been saved in
    // English, another save would find no change of measure and have nothing to convert.
    const QString work = QDir(dir.path()).filePath(QStringLiteral("work.mdb"));
    const qint64 jump = makeMeet(source);
    if (jump == 0) {
        state.SkipWithError("creation failed");
        return;
    }
    common::BasicMeetServices services;
    services.values.MeetKindLetter = QStringLiteral("T");
    ui::ScriptedPrompt prompt;
    for (auto _ : state) {
        state.PauseTiming();
        // Starts each pass from marks in metres again. Copying, opening and loading the form are
        // kept out of the time.
        db::Database::snapshot(source, work, true);
        db::Database db = db::Database::open(work, db::OpenMode::Exclusive);
        setup::EventEditorFlags flags;
        setup::EventEditor editor(db, services, prompt, flags);
        // The key is set before the form is activated, because activation has no other way to
        // learn which event to show.
        editor.EventPtr = jump;
        editor.Form_Activate();
        // Changed after activation, so it stands as the user's edit on top of the stored measure
        // "M".
        editor.form.entryMeasure = 1; // English from now on
        setup::EventField focus = setup::EventField::None;
        state.ResumeTiming();
        // The timing covers this one call. A refused save would return early and look fast, so any
        // other result marks the benchmark as failed.
        if (editor.cmdOk_Click(focus) != setup::EventEditor::OkResult::SavedEdited)
            state.SkipWithError("the save was refused");
        state.PauseTiming();
        // Closed without being timed, and before the next pass copies a fresh meet to the same
        // path.
        db.close();
        // The next pass begins by pausing the clock, which the library allows only while it is
        // running.
        state.ResumeTiming();
    }
    state.counters["entries"] = Entries;
}
BENCHMARK(BM_SaveEventConvertingItsEntries)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
