// The relays screen in a championship meet: one relay event with 300 relays of 100 teams, among
// 40 relay events. Budget: the relay entries list of that event loaded, keyed and sorted in
// under 30 ms.
#include "common/MeetServices.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "roster/RelayEntries.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

// Times the loading of one relay event's entries list in a generated meet file. The Meet
// constructor writes 40 events, 100 teams and 40 x 100 x 3 = 12,000 relays in one transaction, and
// meet() keeps that single instance for the whole program. The benchmark function gives up if the
// meet was not made; otherwise it loads the events, selects one, picks a sort column from its
// argument and then repeats LoadRelayEntries in the timed loop. Those preparations feed the
// loading, so they come before it and stay outside the timing.
constexpr int Events = 40;
constexpr int Teams = 100;
constexpr int RelaysPerTeam = 3;

struct Meet {
    // Declared before db, so it is destroyed after it: the database object goes first and then the
    // folder that holds its file.
    QTemporaryDir dir;
    db::Database db;
    // Set after the commit and nowhere else, so a meet that could not be created keeps false and
    // the benchmark stops before it uses db.
    bool ok = false;

    Meet()
    {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("meet.mdb"));
        if (!bench::createMeet(path))
            return;
        db = db::Database::open(path, db::OpenMode::Exclusive);
        // One transaction spans all the inserts, so the 12,000 relays do not each need a commit of
        // their own.
        db::Transaction transaction(db);
        QList<qint64> events;
        for (int e = 0; e < Events; ++e) {
            // The sexes alternate and the distance changes every two events: events 1 and 2 are
            // 400, 3 and 4 are 1600, 5 is 400 again. The returned key is kept because the relays
            // refer to it, not to Event_no.
            events << bench::addRow(db, QStringLiteral("Event"),
                {{QStringLiteral("Event_no"), e + 1},
                 {QStringLiteral("Event_ltr"), QStringLiteral(" ")},
                 {QStringLiteral("Ind_rel"), QStringLiteral("R")},
                 {QStringLiteral("Event_sex"), e % 2 ? QStringLiteral("M") : QStringLiteral("W")},
                 {QStringLiteral("Event_gender"), e % 2 ? QStringLiteral("M") : QStringLiteral("F")},
                 {QStringLiteral("Event_dist"), e % 4 < 2 ? 400.0f : 1600.0f},
                 {QStringLiteral("Event_stroke"), QStringLiteral("A")},
                 {QStringLiteral("Low_age"), 0},
                 {QStringLiteral("High_Age"), 109},
                 {QStringLiteral("Event_stat"), QStringLiteral("U")},
                 {QStringLiteral("Trk_Field"), QStringLiteral("T")},
                 {QStringLiteral("Seed_Meas"), QStringLiteral("M")},
                 {QStringLiteral("Res_Meas"), QStringLiteral("M")},
                 {QStringLiteral("Event_rounds"), 2},
                 {QStringLiteral("Num_prelanes"), 8},
                 {QStringLiteral("Relay_size"), 4}});
        }
        QList<qint64> teams;
        for (int t = 0; t < Teams; ++t) {
            // The number is padded to three digits (7 gives T007), so the abbreviations sort as
            // text in the same order as the teams were made.
            teams << bench::addRow(db, QStringLiteral("Team"),
                {{QStringLiteral("Team_abbr"), QStringLiteral("T%1").arg(t, 3, 10, QLatin1Char('0'))},
                 {QStringLiteral("Team_name"), QStringLiteral("Team number %1 of the county").arg(t)}});
        }
        // Every event has the same relays; the first is the one measured.
        for (const qint64 event : events) {
            for (int t = 0; t < Teams; ++t) {
                for (int r = 0; r < RelaysPerTeam; ++r) {
                    db::NewRow relay = db.addNew(QStringLiteral("Relay"));
                    relay.set(QStringLiteral("Event_ptr"), event);
                    relay.set(QStringLiteral("Team_no"), teams[t]);
                    // r runs from 0 to 2, giving the letters A, B and C within a team.
                    relay.set(QStringLiteral("Team_ltr"), QString(QChar(u'A' + r)));
                    relay.set(QStringLiteral("Rel_sex"), QStringLiteral("F"));
                    relay.set(QStringLiteral("Rel_age"), 0);
                    // Spreads the seed marks so that sorting by them has work to do: team 0 gets
                    // 42.00, 42.13 and 42.26, team 1 starts at 42.07. The largest sum is 99 x 7 +
                    // 2 x 13 = 719, so the last mark is 49.19, the modulo does not wrap and no two
                    // relays of an event tie.
                    const float mark = 42.0f + float((t * 7 + r * 13) % 900) / 100.0f;
                    relay.set(QStringLiteral("ActualSeed_time"), mark);
                    relay.set(QStringLiteral("ActSeed_course"), QStringLiteral("M"));
                    relay.set(QStringLiteral("ConvSeed_time"), mark);
                    relay.set(QStringLiteral("ConvSeed_course"), QStringLiteral("M"));
                    // t * RelaysPerTeam + r numbers an event's relays from 0 to 299, and eight
                    // fill a heat, as in Num_prelanes. Relay 8 opens heat 2 in lane 1; relay 299
                    // lands in heat 38, lane 4.
                    relay.set(QStringLiteral("Pre_heat"), 1 + (t * RelaysPerTeam + r) / 8);
                    relay.set(QStringLiteral("Pre_lane"), 1 + (t * RelaysPerTeam + r) % 8);
                    relay.update();
                }
            }
        }
        transaction.commit();
        ok = true;
    }
};

// The function static is built on the first call, ahead of any timed loop, and then shared by the
// three runs of the benchmark.
Meet& meet()
{
    static Meet m;
    return m;
}

void BM_LoadRelayEntries(benchmark::State& state)
{
    if (!meet().ok) {
        state.SkipWithError("creation failed");
        return;
    }
    common::BasicMeetServices services;
    ui::ScriptedPrompt prompt;
    roster::RelayEntries lists(meet().db, services, prompt);
    lists.LoadRelayEvents();
    lists.SelectEvent(1);
    // The argument is an offset from the TeamKey column, so 0, 1 and 2 time the load under three
    // neighbouring sort columns. It is set before the loop because the load itself does the
    // sorting.
    lists.EntrySortColumn = roster::RelCol::TeamKey + int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(lists.LoadRelayEntries(0, QStringLiteral("A"), 0));
}
BENCHMARK(BM_LoadRelayEntries)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
