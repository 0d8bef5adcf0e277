// Two computers on one round of a shared meet, walked through the program's own wiring: the
// user opens the meet for several computers, another computer's official types a time in one
// lane, the user types one in another lane on the run screen, and both are placed together.
#include "EndToEndSupport.h"

#include "database/session/MeetSettings.h"
#include "run/ResultEntry.h"
#include "run/RunEventList.h"
#include "run/RunRound.h"

namespace velmora::test {
namespace {

QString localNumber(QString text)
{
    if (env("E2E_DECIMAL_POINT") != u"1"_s)
        text.replace(u'.', u',');
    return text;
}

const WalkRegistration placesWalks{
    // File, Open in Multi-User Mode; Run: the user types lane 1's time while the heat grid
    // still shows lane 2 without the time another computer typed; the grid then shows both
    // places as the meet holds them.
    {u"sharedround"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         prompt.queueAnswer(ui::Answer::Yes);
         menu(window, u"mnuOpenSingleOrMultiUser"_s);
         check(window.session().MultiUserMode(), u"the meet is open for several computers"_s);
         const database::MeetSession& session = window.session();
         expect(u"frmRun"_s, [&session](QWidget* run) {
             QTimer::singleShot(0, run, [run, &session] {
                 auto* grid = child<QTableView>(run, u"TDBGridHeat"_s);
                 if (!grid)
                     return;
                 auto cell = [grid](int row, int column) {
                     return grid->model()->index(row - 1, column).data().toString().trimmed();
                 };
                 check(typedOnAnotherComputer(session, 2, localNumber(u"10.40"_s)),
                       u"the other computer stores lane 2's time"_s);
                 check(cell(2, common::HeatColumn::ResultShown).isEmpty(), u"this screen has not read it yet"_s);
                 typeInGrid(grid, 1, common::HeatColumn::ResultShown, localNumber(u"10.50"_s));
                 check(cell(1, common::HeatColumn::PlaceShown) == u"2"_s,
                       u"lane 1 is second: "_s + cell(1, common::HeatColumn::PlaceShown));
                 check(cell(2, common::HeatColumn::PlaceShown) == u"1"_s,
                       u"lane 2 is first: "_s + cell(2, common::HeatColumn::PlaceShown));
                 check(cell(2, common::HeatColumn::ResultShown) == localNumber(u"10.40"_s),
                       u"lane 2 shows the other computer's time: "_s + cell(2, common::HeatColumn::ResultShown));
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
         check(prompt.texts() == QStringList{u"Open current database in shared Multi-User mode ?"_s},
               u"typing the result says nothing: "_s + prompt.texts().join(u'|'));
     }},
    // Another computer's time in lane 2: Database Refresh reads the rounds' statuses, not the
    // heat's times; the next event and back again (Ctrl+F5, Ctrl+F4) reads the round anew.
    {u"sharedrefresh"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         prompt.queueAnswer(ui::Answer::Yes);
         menu(window, u"mnuOpenSingleOrMultiUser"_s);
         const database::MeetSession& session = window.session();
         expect(u"frmRun"_s, [&session](QWidget* run) {
             QTimer::singleShot(0, run, [run, &session] {
                 auto* grid = child<QTableView>(run, u"TDBGridHeat"_s);
                 if (!grid)
                     return;
                 auto laneTwo = [grid] {
                     return grid->model()->index(1, common::HeatColumn::ResultShown).data().toString().trimmed();
                 };
                 check(typedOnAnotherComputer(session, 2, localNumber(u"10.40"_s)),
                       u"the other computer stores lane 2's time"_s);
                 typeOnRunScreen(run, Qt::Key_D, Qt::ControlModifier);
                 check(laneTwo().isEmpty(), u"Database Refresh leaves the heat as it showed: "_s + laneTwo());
                 typeOnRunScreen(run, Qt::Key_F5, Qt::ControlModifier);
                 typeOnRunScreen(run, Qt::Key_F4, Qt::ControlModifier);
                 check(laneTwo() == localNumber(u"10.40"_s), u"back on the event, lane 2 shows "_s + laneTwo());
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
     }},
};

class PlacesEndToEnd : public EndToEnd, public ::testing::WithParamInterface<Locale> {};

INSTANTIATE_TEST_SUITE_P(Locales, PlacesEndToEnd, ::testing::Values(monthFirst, dayFirstComma),
                         [](const auto& info) { return std::string(info.param.decimalPoint ? "Point" : "Comma"); });

TEST_P(PlacesEndToEnd, TwoComputersTypingIntoOneRoundArePlacedTogether)
{
    ASSERT_TRUE(run(u"first"_s, GetParam()));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file, {{"Num_prelanes", 2}});
        for (int lane : {1, 2})
            addEntrant(file, event, lane == 1 ? u"Ames"_s : u"Best"_s, {{"Fin_heat", 1}, {"Fin_lane", lane}});
    }
    ASSERT_TRUE(run(u"sharedround"_s, GetParam()));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList places;
    for (const db::Row& row : file.select(u"SELECT Fin_place FROM Entry ORDER BY Fin_lane"_s))
        places << row.text(u"Fin_place"_s);
    EXPECT_EQ(places.join(u' '), u"2 1"_s);
    EXPECT_EQ(file.selectFirst(u"SELECT Event_stat FROM Event"_s)->text(u"Event_stat"_s), u"A"_s)
        << "every lane has its time: the round is done";
}

TEST_F(EndToEnd, AnotherComputersTimeShowsOnceTheRunScreenReadsTheRoundAgain)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file, {{"Num_prelanes", 2}});
        for (int lane : {1, 2})
            addEntrant(file, event, lane == 1 ? u"Ames"_s : u"Best"_s, {{"Fin_heat", 1}, {"Fin_lane", lane}});
        addEvent(file, {{"Event_no", 2}, {"Event_dist", 200.0}});
    }
    ASSERT_TRUE(run(u"sharedrefresh"_s, monthFirst));
}

} // namespace
} // namespace velmora::test
