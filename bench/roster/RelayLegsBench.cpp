// The relays screen's leg panel in a championship meet: 5,000 athletes of 100 teams, any of
// whom may run a relay, and 1,200 legs in the event. Budget: the eligible athletes and the
// relay's legs loaded in under 50 ms; a typed competitor number stored and the legs and marks
// updated in under 10 ms.
#include "common/MeetServices.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "roster/RelayLegs.h"
#include "RelayLegsBenchMeet.h"
#include "support/CoreBenchMain.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

using bench::firstRelay;
using bench::meet;

void BM_LoadEligibleRelayAthletes(benchmark::State& state)
{
    if (!meet().ok) {
        state.SkipWithError("creation failed");
        return;
    }
    common::BasicMeetServices services;
    services.values.anyone_onrelay = true;
    ui::ScriptedPrompt prompt;
    roster::RelayLegs legs(meet().db, services, prompt);
    roster::LegRelay relay = firstRelay();
    for (auto _ : state) {
        legs.LoadEligibleRelayAthletes(relay);
        benchmark::DoNotOptimize(legs.EligibleAthleteArray.rowCount());
    }
}
BENCHMARK(BM_LoadEligibleRelayAthletes)->Unit(benchmark::kMillisecond)->Iterations(20);

// A number typed into an empty leg, then cleared again: two stores, each with its arrays.
void BM_TypedLegNumber(benchmark::State& state)
{
    if (!meet().ok) {
        state.SkipWithError("creation failed");
        return;
    }
    common::BasicMeetServices services;
    ui::ScriptedPrompt prompt;
    roster::RelayLegs legs(meet().db, services, prompt);
    roster::LegRelay relay = firstRelay();
    legs.LoadEligibleRelayAthletes(relay);
    // An athlete of the team on no relay: the last of the list.
    const QString number = legs.EligibleAthleteArray.text(legs.EligibleAthleteArray.lastRow(), roster::EligibleCol::Comp);
    for (auto _ : state) {
        legs.CheckTypedLegNumber(6, roster::LegCol::FinComp, number, QStringLiteral(" "));
        legs.CheckTypedLegNumber(6, roster::LegCol::FinComp, QString(), number);
    }
}
BENCHMARK(BM_TypedLegNumber)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
