// Reloading the time standards screen after a change of tags. Budget: under 200 ms for 400
// multi-age events of three age groups each, 12 tags and 20,000 standards (main() is EventSaveBench.cpp's).
#include "common/MeetServices.h"
#include "database/MeetSession.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "setup/TimeStandards.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

constexpr int Events = 400;
constexpr int Tags = 12;
constexpr int Standards = 20000;

bool makeMeet(const QString& path)
{
    ui::ScriptedPrompt prompt;
    database::MeetSession session(prompt);
    session.setMeetDatabasePath(path);
    if (database::CreateMeetDatabase(session) != 1)
        return false;
    db::Database db = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(db);
    QList<qint64> events;
    for (int e = 0; e < Events; ++e) {
        db::NewRow event = db.addNew(QStringLiteral("Event"));
        event.set(QStringLiteral("Event_no"), e + 1);
        event.set(QStringLiteral("Ind_rel"), QStringLiteral("I"));
        event.set(QStringLiteral("Event_sex"), e % 2 ? QStringLiteral("B") : QStringLiteral("X"));
        event.set(QStringLiteral("Event_gender"), e % 2 ? QStringLiteral("M") : QStringLiteral("X"));
        event.set(QStringLiteral("Event_dist"), 100.0f * float(1 + e % 8));
        event.set(QStringLiteral("Event_stroke"), QStringLiteral("A"));
        event.set(QStringLiteral("Trk_Field"), QStringLiteral("T"));
        event.set(QStringLiteral("Res_Meas"), QStringLiteral("M"));
        event.set(QStringLiteral("Multi_age"), true);
        const qint64 ptr = event.counter();
        event.update();
        events << ptr;
        for (int g = 0; g < 3; ++g) {
            db::NewRow age = db.addNew(QStringLiteral("Multiage"));
            age.set(QStringLiteral("event_ptr"), ptr);
            age.set(QStringLiteral("low_age"), 9 + 2 * g);
            age.set(QStringLiteral("high_age"), 10 + 2 * g);
            age.update();
        }
    }
    QList<qint64> tags;
    for (int t = 0; t < Tags; ++t) {
        db::NewRow tag = db.addNew(QStringLiteral("TagNames"));
        tag.set(QStringLiteral("tag_name"), QStringLiteral("T%1").arg(t));
        tag.set(QStringLiteral("for_timestd"), true);
        const qint64 ptr = tag.counter();
        tag.update();
        tags << ptr;
    }
    for (int s = 0; s < Standards; ++s) {
        db::NewRow standard = db.addNew(QStringLiteral("TimeStd"));
        standard.set(QStringLiteral("tag_ptr"), tags.at(s % Tags));
        standard.set(QStringLiteral("event_ptr"), events.at((s / Tags) % Events));
        standard.set(QStringLiteral("tag_gender"), s % 2 ? QStringLiteral("M") : QStringLiteral("F"));
        standard.set(QStringLiteral("low_age"), 9 + 2 * (s % 3));
        standard.set(QStringLiteral("high_Age"), 10 + 2 * (s % 3));
        standard.set(QStringLiteral("Div_abbr"), QStringLiteral(" "));
        standard.set(QStringLiteral("tag_time"), 10.0f + float(s % 50));
        standard.set(QStringLiteral("tag_course"), QStringLiteral("M"));
        standard.update();
    }
    transaction.commit();
    return true;
}

void BM_RefreshTimeStdScreen(benchmark::State& state)
{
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
    for (auto _ : state) {
        setup::LoadTimeStandards(db, tags, standards, divisions, services, hasEvents);
        benchmark::DoNotOptimize(standards.rowCount());
    }
    state.counters["rows"] = standards.rowCount();
}

} // namespace

BENCHMARK(BM_RefreshTimeStdScreen)->Unit(benchmark::kMillisecond);
