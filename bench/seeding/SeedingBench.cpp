// Seeding rounds of a championship meet. Budgets: every first round of a meet of 300 events and
// 20,000 entries, without questions, under 2 s; one cross-country race of 2,000 runners under
// 100 ms.
#include "database/MeetSession.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "seeding/SeedingRun.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

constexpr int Teams = 40;
constexpr int AthletesPerTeam = 100;

class NoQuestions : public seeding::SeedingQuestions {
public:
    bool topPlaces(int&) override { return false; }
    void seedingDialog(seeding::AdvanceFormulaValues& values) override { values.Accepted = false; }
    void advancementFormula(seeding::AdvFormulaValues& values) override { values.Accepted = false; }
};

struct Event {
    qint64 ptr;
    int number;
    int rounds;
    int lanes;
};

// `events` events sharing `entries` entries among the meet's athletes; every third event has
// preliminaries, the others are timed finals. A cross-country race is not run in lanes.
QList<Event> makeMeet(const QString& path, int events, int entries, bool crossCountry)
{
    QList<Event> made;
    ui::ScriptedPrompt prompt;
    database::MeetSession session(prompt);
    session.setMeetDatabasePath(path);
    if (database::CreateMeetDatabase(session) != 1)
        return made;
    db::Database db = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(db);
    QList<qint64> athletes;
    for (int t = 0; t < Teams; ++t) {
        db::NewRow team = db.addNew(QStringLiteral("Team"));
        team.set(QStringLiteral("Team_abbr"), QStringLiteral("T%1").arg(t));
        team.set(QStringLiteral("Team_name"), QStringLiteral("Team %1").arg(t));
        const qint64 teamNo = team.counter();
        team.update();
        for (int a = 0; a < AthletesPerTeam; ++a) {
            db::NewRow athlete = db.addNew(QStringLiteral("Athlete"));
            athlete.set(QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg(a));
            athlete.set(QStringLiteral("First_name"), QStringLiteral("Pat"));
            athlete.set(QStringLiteral("Team_no"), teamNo);
            athlete.set(QStringLiteral("Ath_Sex"), QStringLiteral("M"));
            athletes.append(athlete.counter());
            athlete.update();
        }
    }
    QRandomGenerator marks(3);
    for (int e = 1; e <= events; ++e) {
        const int rounds = crossCountry ? 1 : (e % 3 == 0 ? 2 : 1);
        const int lanes = crossCountry ? 400 : 8;
        db::NewRow event = db.addNew(QStringLiteral("Event"));
        const qint64 ptr = event.counter();
        event.set(QStringLiteral("Event_no"), e);
        event.set(QStringLiteral("Ind_rel"), QStringLiteral("I"));
        event.set(QStringLiteral("Event_sex"), QStringLiteral("M"));
        event.set(QStringLiteral("Event_gender"), QStringLiteral("M"));
        event.set(QStringLiteral("Event_dist"), crossCountry ? 5000 : (e % 2 ? 100 : 1500));
        event.set(QStringLiteral("Event_stroke"), QStringLiteral("A"));
        event.set(QStringLiteral("Event_Type"), crossCountry ? QStringLiteral("C") : QStringLiteral(" "));
        event.set(QStringLiteral("Trk_Field"), QStringLiteral("T"));
        event.set(QStringLiteral("Event_rounds"), rounds);
        event.set(QStringLiteral("Num_prelanes"), lanes);
        event.set(QStringLiteral("Num_finlanes"), lanes);
        event.set(QStringLiteral("Std_lanes"), QStringLiteral("A"));
        event.set(QStringLiteral("Serp_Type"), QStringLiteral("1"));
        event.set(QStringLiteral("Event_stat"), QStringLiteral("U"));
        event.set(QStringLiteral("High_Age"), 109);
        event.update();
        made.append({ptr, e, rounds, lanes});
        const int count = entries / events;
        for (int i = 0; i < count; ++i) {
            db::NewRow entry = db.addNew(QStringLiteral("Entry"));
            entry.set(QStringLiteral("Event_ptr"), ptr);
            entry.set(QStringLiteral("Ath_no"), athletes.at((e * 37 + i) % athletes.size()));
            entry.set(QStringLiteral("ConvSeed_time"), i % 10 == 9 ? 0.0 : 10.0 + marks.bounded(5000) / 100.0);
            entry.update();
        }
    }
    transaction.commit();
    return made;
}

common::GridArray roundList(const QList<Event>& events)
{
    common::GridArray list(1, int(events.size()), 0, seeding::seedcol::Last);
    for (int r = 1; r <= events.size(); ++r) {
        const Event& e = events.at(r - 1);
        for (int c = 0; c <= seeding::seedcol::Last; ++c)
            list.set(r, c, QStringLiteral(" "));
        list.set(r, seeding::seedcol::Seed, true);
        list.set(r, seeding::seedcol::EventNumber, QString::number(e.number));
        list.set(r, seeding::seedcol::Round, e.rounds == 1 ? QStringLiteral("F") : QStringLiteral("P"));
        list.set(r, seeding::seedcol::Title, QStringLiteral("Men 100 Meter Dash"));
        list.set(r, seeding::seedcol::EventPtr, e.ptr);
        list.set(r, seeding::seedcol::Rounds, e.rounds);
        list.set(r, seeding::seedcol::Gender, QStringLiteral("M"));
        list.set(r, seeding::seedcol::IndRel, QStringLiteral("I"));
        list.set(r, seeding::seedcol::Lanes, QString::number(e.lanes));
        list.set(r, seeding::seedcol::LaneOrder, QStringLiteral("A"));
        list.set(r, seeding::seedcol::HeatOrder, QStringLiteral("A"));
        list.set(r, seeding::seedcol::HeatsInFinal, QStringLiteral("1"));
        list.set(r, seeding::seedcol::MultPtr, 0);
    }
    return list;
}

void seedEveryRound(benchmark::State& state, int events, int entries, bool crossCountry)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("meet.mdb"));
    const QList<Event> made = makeMeet(path, events, entries, crossCountry);
    if (made.isEmpty()) {
        state.SkipWithError("creation failed");
        return;
    }
    ui::ScriptedPrompt prompt;
    database::MeetSession session(prompt);
    session.setMeetDatabase(db::Database::open(path, db::OpenMode::Exclusive));
    session.setMeetDatabasePath(path);
    database::LoadMeetSettings(false, session);
    NoQuestions questions;
    QRandomGenerator random(1);
    for (auto _ : state) {
        common::GridArray list = roundList(made);
        seeding::SeedingRun run(session, questions, random);
        const seeding::SeedingOutcome outcome = run.cmdStartSeed_Click(list, seeding::SeedingOptions{});
        if (outcome.seeded != events)
            state.SkipWithError("a round was not seeded");
    }
    state.counters["entries"] = entries;
}

void BM_SeedEveryFirstRoundOfAChampionshipMeet(benchmark::State& state)
{
    seedEveryRound(state, 300, 20000, false);
}
BENCHMARK(BM_SeedEveryFirstRoundOfAChampionshipMeet)->Unit(benchmark::kMillisecond);

void BM_SeedACrossCountryRaceOf2000(benchmark::State& state)
{
    seedEveryRound(state, 1, 2000, true);
}
BENCHMARK(BM_SeedACrossCountryRaceOf2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
