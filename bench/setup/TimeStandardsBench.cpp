// Reloading the time standards screen after a change of tags. Budget: under 200 ms for 400
// multi-age events of three age groups each, 12 tags and 20,000 standards (main() is EventSaveBench.cpp's).
#include "common/MeetServices.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "setup/TimeStandards.h"
#include "support/BenchMeet.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

// With three age groups for each event, makeMeet writes 400 + 1,200 + 12 + 20,000 = 21,612 rows.
constexpr int Events = 400;
constexpr int Tags = 12;
constexpr int Standards = 20000;

// Parents go in before their children, because the counters addRow returns for events and tags are
// the pointers stored in the age groups and standards. The database object ends with the function,
// before the benchmark opens the same file exclusively.
bool makeMeet(const QString& path)
{
    if (!bench::createMeet(path))
        return false;
    db::Database db = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(db);
    QList<qint64> events;
    for (int e = 0; e < Events; ++e) {
        const qint64 ptr = bench::addRow(db, QStringLiteral("Event"),
            {{QStringLiteral("Event_no"), e + 1},
             {QStringLiteral("Ind_rel"), QStringLiteral("I")},
             {QStringLiteral("Event_sex"), e % 2 ? QStringLiteral("B") : QStringLiteral("X")},
             {QStringLiteral("Event_gender"), e % 2 ? QStringLiteral("M") : QStringLiteral("X")},
             {QStringLiteral("Event_dist"), 100.0f * float(1 + e % 8)},
             {QStringLiteral("Event_stroke"), QStringLiteral("A")},
             {QStringLiteral("Trk_Field"), QStringLiteral("T")},
             {QStringLiteral("Res_Meas"), QStringLiteral("M")},
             {QStringLiteral("Multi_age"), true}});
        events << ptr;
        // Gives the groups 9-10, 11-12 and 13-14, the same bounds the standards below cycle
        // through, so each standard's ages match a group of its event.
        for (int g = 0; g < 3; ++g) {
            bench::addRow(db, QStringLiteral("Multiage"),
                {{QStringLiteral("event_ptr"), ptr},
                 {QStringLiteral("low_age"), 9 + 2 * g},
                 {QStringLiteral("high_age"), 10 + 2 * g}});
        }
    }
    QList<qint64> tags;
    for (int t = 0; t < Tags; ++t) {
        const qint64 ptr = bench::addRow(db, QStringLiteral("TagNames"),
            {{QStringLiteral("tag_name"), QStringLiteral("T%1").arg(t)},
             {QStringLiteral("for_timestd"), true}});
        tags << ptr;
    }
    // The tag moves fastest: s = 0 to 11 gives event 0 one row for each tag, s = 12 goes on to
    // event 1, and s = 4,800 comes back to event 0. As 12 divides by both 2 and 3, a tag keeps one
    // gender and one age group throughout: tag 4 is F, 11-12.
    for (int s = 0; s < Standards; ++s) {
        bench::addRow(db, QStringLiteral("TimeStd"),
            {{QStringLiteral("tag_ptr"), tags.at(s % Tags)},
             {QStringLiteral("event_ptr"), events.at((s / Tags) % Events)},
             {QStringLiteral("tag_gender"), s % 2 ? QStringLiteral("M") : QStringLiteral("F")},
             {QStringLiteral("low_age"), 9 + 2 * (s % 3)},
             {QStringLiteral("high_Age"), 10 + 2 * (s % 3)},
             {QStringLiteral("Div_abbr"), QStringLiteral(" ")},
             {QStringLiteral("tag_time"), 10.0f + float(s % 50)},
             {QStringLiteral("tag_course"), QStringLiteral("M")}});
    }
    transaction.commit();
    return true;
}

void BM_RefreshTimeStdScreen(benchmark::State& state)
{
    // Declared before the database, so it is destroyed after it and the folder is removed last.
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("meet.mdb"));
    if (!makeMeet(path)) {
        state.SkipWithError("creation failed");
        return;
    }
    db::Database db = db::Database::open(path, db::OpenMode::Exclusive);
    common::BasicMeetServices services;
    common::GridArray divisions(1, 1, 0, 9);
    common::GridArray tags;
    common::GridArray standards;
    bool hasEvents = false;
    // Creation and opening stay outside the timing. The grids are reused, so from the second pass
    // on a reload is handed the grids the last one filled.
    for (auto _ : state) {
        setup::LoadTimeStandards(db, tags, standards, divisions, services, hasEvents);
        benchmark::DoNotOptimize(standards.rowCount());
    }
    state.counters["rows"] = standards.rowCount();
}

} // namespace

BENCHMARK(BM_RefreshTimeStdScreen)->Unit(benchmark::kMillisecond);
