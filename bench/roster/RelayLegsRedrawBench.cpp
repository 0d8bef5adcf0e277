// The legs grid as an official types into it, in a championship meet: 5,000 athletes of 100
// teams, any of whom may run the relay, and 1,200 legs in the event. Budget: a competitor
// number typed into a leg, stored, and both grids (legs and eligible athletes) drawn again in
// under 10 ms.
#include "common/MeetServices.h"
#include "database/MeetSession.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "roster/RelayLegs.h"
#include "roster/screens/RelayGrids.h"
#include "roster/screens/RelayLegPanel.h"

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
        ui::ScriptedPrompt prompt;
        database::MeetSession session(prompt);
        session.setMeetDatabasePath(path);
        if (database::CreateMeetDatabase(session) != 1)
            return;
        db = db::Database::open(path, db::OpenMode::Exclusive);
        db::Transaction transaction(db);
        db::NewRow e = db.addNew(QStringLiteral("Event"));
        e.set(QStringLiteral("Event_no"), 1);
        e.set(QStringLiteral("Ind_rel"), QStringLiteral("R"));
        e.set(QStringLiteral("Event_gender"), QStringLiteral("F"));
        e.set(QStringLiteral("Event_stroke"), QStringLiteral("A"));
        event = e.counter();
        e.update();
        for (int t = 0; t < Teams; ++t) {
            db::NewRow row = db.addNew(QStringLiteral("Team"));
            row.set(QStringLiteral("Team_abbr"), QStringLiteral("T%1").arg(t));
            row.set(QStringLiteral("Team_name"), QStringLiteral("Team %1").arg(t));
            const qint64 teamNo = row.counter();
            row.update();
            QList<qint64> athletes;
            for (int a = 0; a < AthletesPerTeam; ++a) {
                db::NewRow athlete = db.addNew(QStringLiteral("Athlete"));
                athlete.set(QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg(a, 3, 10, QLatin1Char('0')));
                athlete.set(QStringLiteral("First_name"), QStringLiteral("T%1").arg(t));
                athlete.set(QStringLiteral("Initial"), QStringLiteral(" "));
                athlete.set(QStringLiteral("Ath_Sex"), QStringLiteral("F"));
                athlete.set(QStringLiteral("Team_no"), teamNo);
                athlete.set(QStringLiteral("Ath_age"), 12 + a % 6);
                athlete.set(QStringLiteral("Comp_no"), t * 100 + a + 1);
                athletes << athlete.counter();
                athlete.update();
            }
            for (int r = 0; r < RelaysPerTeam; ++r) {
                db::NewRow relayRow = db.addNew(QStringLiteral("Relay"));
                relayRow.set(QStringLiteral("Event_ptr"), event);
                relayRow.set(QStringLiteral("Team_no"), teamNo);
                relayRow.set(QStringLiteral("Team_ltr"), QString(QChar(u'A' + r)));
                const qint64 relayNo = relayRow.counter();
                relayRow.update();
                if (t == 0 && r == 0) {
                    team = teamNo;
                    relay = relayNo;
                }
                for (int p = 1; p <= LegsPerRelay; ++p) {
                    db::NewRow leg = db.addNew(QStringLiteral("RelayNames"));
                    leg.set(QStringLiteral("Event_ptr"), event);
                    leg.set(QStringLiteral("Relay_no"), relayNo);
                    leg.set(QStringLiteral("Team_no"), teamNo);
                    leg.set(QStringLiteral("Team_ltr"), QString(QChar(u'A' + r)));
                    leg.set(QStringLiteral("Ath_no"), athletes[r * LegsPerRelay + p - 1]);
                    leg.set(QStringLiteral("Pos_no"), p);
                    leg.set(QStringLiteral("Event_round"), QStringLiteral("F"));
                    leg.update();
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
