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
#include "support/BenchMeet.h"

#include <QApplication>
#include <QDir>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

constexpr int Teams = 100;
constexpr int AthletesPerTeam = 50;
constexpr int RelaysPerTeam = 3;
constexpr int LegsPerRelay = 4;

struct Meet {
    QTemporaryDir dir;
    db::Database db;
    qint64 event = 0;
    qint64 team = 0;
    qint64 relay = 0;
    bool ok = false;

    Meet()
    {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("meet.mdb"));
        if (!bench::createMeet(path))
            return;
        db = db::Database::open(path, db::OpenMode::Exclusive);
        db::Transaction transaction(db);
        event = bench::addRow(db, QStringLiteral("Event"),
            {{QStringLiteral("Event_no"), 1},
             {QStringLiteral("Ind_rel"), QStringLiteral("R")},
             {QStringLiteral("Event_gender"), QStringLiteral("F")},
             {QStringLiteral("Event_stroke"), QStringLiteral("A")}});
        for (int t = 0; t < Teams; ++t) {
            const qint64 teamNo = bench::addRow(db, QStringLiteral("Team"),
                {{QStringLiteral("Team_abbr"), QStringLiteral("T%1").arg(t)},
                 {QStringLiteral("Team_name"), QStringLiteral("Team %1").arg(t)}});
            QList<qint64> athletes;
            for (int a = 0; a < AthletesPerTeam; ++a) {
                athletes << bench::addRow(db, QStringLiteral("Athlete"),
                    {{QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg(a, 3, 10, QLatin1Char('0'))},
                     {QStringLiteral("First_name"), QStringLiteral("T%1").arg(t)},
                     {QStringLiteral("Initial"), QStringLiteral(" ")},
                     {QStringLiteral("Ath_Sex"), QStringLiteral("F")},
                     {QStringLiteral("Team_no"), teamNo},
                     {QStringLiteral("Ath_age"), 12 + a % 6},
                     {QStringLiteral("Comp_no"), t * 100 + a + 1}});
            }
            for (int r = 0; r < RelaysPerTeam; ++r) {
                const qint64 relayNo = bench::addRow(db, QStringLiteral("Relay"),
                    {{QStringLiteral("Event_ptr"), event},
                     {QStringLiteral("Team_no"), teamNo},
                     {QStringLiteral("Team_ltr"), QString(QChar(u'A' + r))}});
                if (t == 0 && r == 0) {
                    team = teamNo;
                    relay = relayNo;
                }
                for (int p = 1; p <= LegsPerRelay; ++p) {
                    bench::addRow(db, QStringLiteral("RelayNames"),
                        {{QStringLiteral("Event_ptr"), event},
                         {QStringLiteral("Relay_no"), relayNo},
                         {QStringLiteral("Team_no"), teamNo},
                         {QStringLiteral("Team_ltr"), QString(QChar(u'A' + r))},
                         {QStringLiteral("Ath_no"), athletes[r * LegsPerRelay + p - 1]},
                         {QStringLiteral("Pos_no"), p},
                         {QStringLiteral("Event_round"), QStringLiteral("F")}});
                }
            }
        }
        transaction.commit();
        ok = true;
    }
};

Meet& meet()
{
    static Meet m;
    return m;
}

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
    roster::LegRelay relay;
    relay.eventPtr = meet().event;
    relay.gender = relay.queryGender = QStringLiteral("F");
    relay.lowAge = 0;
    relay.highAge = 109;
    relay.teamNo = meet().team;
    relay.letter = QStringLiteral("A");
    relay.relayNo = meet().relay;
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
