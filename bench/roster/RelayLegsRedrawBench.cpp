// The legs grid as an official types into it, in a championship meet: 5,000 athletes of 100
// teams, any of whom may run the relay, and 1,200 legs in the event. Budget: a competitor
// number typed into a leg, stored, and both grids (legs and eligible athletes) drawn again in
// under 10 ms.
#include "common/MeetServices.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "roster/RelayLegs.h"
#include "roster/screens/RelayGrids.h"
#include "roster/screens/RelayLegPanel.h"
#include "RelayLegsBenchMeet.h"
#include "support/BenchMain.h"

#include <QDir>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

using bench::firstRelay;
using bench::meet;

// A number typed into an empty leg, or erased again, through the grid's own store of the typed
// text, and both grids painted after it.
void BM_TypedLegNumberRedrawn(benchmark::State& state)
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
    QTableView legGrid;
    QTableView athGrid;
    legGrid.resize(400, 300);
    athGrid.resize(300, 600);
    roster::RelayLegPanel panel(legs, &legGrid, &athGrid, true);
    legs.LoadEligibleRelayAthletes(relay);
    panel.showLoaded();
    legGrid.show();
    athGrid.show();
    QCoreApplication::processEvents();
    // An athlete of the team on no relay.
    QString number;
    for (int r = 1; r <= legs.EligibleAthleteArray.lastRow() && number.isEmpty(); ++r) {
        if (legs.EligibleAthleteArray.text(r, roster::EligibleCol::Mark).trimmed().isEmpty())
            number = legs.EligibleAthleteArray.text(r, roster::EligibleCol::Comp);
    }
    const QModelIndex cell = panel.legsModel()->index(5, roster::LegCol::FinComp);
    // One typed text per iteration: the number, then nothing, and so on (an even count).
    bool place = true;
    for (auto _ : state) {
        panel.legsModel()->setData(cell, place ? number : QString(), Qt::EditRole);
        legGrid.viewport()->repaint();
        athGrid.viewport()->repaint();
        place = !place;
    }
    if (legs.RelayLegArray.text(6, roster::LegCol::FinAth) != QLatin1String("0"))
        state.SkipWithError("the leg was not cleared");
}
BENCHMARK(BM_TypedLegNumberRedrawn)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runWithApplication(argc, argv);
}
