// A cross-country race as its officials run it from the run screen's CC/RR: the finish order
// of the chute typed into the rank window and saved, then, once the times are with the ranks,
// Update copies the race into the meet and the run screen shows it done.
#include "EndToEndSupport.h"

#include "run/RunEventList.h"
#include "run/screens/frmRun.h"

namespace velmora::test {
namespace {

void trigger(QWidget* window, const QString& name)
{
    auto* action = window->findChild<QAction*>(name);
    check(action && action->isEnabled(), u"menu command "_s + name + u" is there and enabled"_s);
    if (action && action->isEnabled())
        action->trigger();
}

// The rank grid's open editor, if any.
QLineEdit* rankEditor(QTableView* grid)
{
    for (QLineEdit* editor : grid->findChildren<QLineEdit*>(u"gridEditor"_s))
        if (editor->isVisible())
            return editor;
    return nullptr;
}

// Competitor numbers typed down the Comp# column from row 1, each ended with Enter, as the
// runners leave the chute.
void typeFinishOrder(QTableView* grid, const QStringList& numbers)
{
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 1));
    for (const QString& number : numbers) {
        settle();
        QLineEdit* editor = rankEditor(grid);
        check(editor != nullptr, u"the Comp# cell is open for "_s + number);
        if (!editor)
            return;
        QTest::keyClicks(editor, number);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    settle();
}

// The race's row of the run screen's event list: its status word.
QString raceStatus(QWidget* run)
{
    auto* screen = qobject_cast<run::frmRun*>(run);
    return screen ? screen->RunEventListArray().text(1, run::RunListColumn::StatusWord) : QString();
}

const WalkRegistration crossCountryWalks{
    {u"crossranks"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             expect(u"frmCCmodule"_s, [&prompt](QWidget* module) {
                 expect(u"frmCCRanks"_s, [&prompt](QWidget* ranks) {
                     check(ranks->windowTitle().startsWith(u"Enter Ranks - #3 Men "_s),
                           u"the rank window's title: "_s + ranks->windowTitle());
                     auto* grid = child<QTableView>(ranks, u"TDBGridRanks"_s);
                     typeFinishOrder(grid, {u"12"_s, u"10"_s, u"11"_s});
                     check(grid && grid->model()->index(0, 2).data().toString().startsWith(u"Cole, Pat"_s),
                           u"the first runner is named"_s);
                     check(grid && grid->model()->index(1, 3).data().toString() == u"Riverside"_s,
                           u"the second runner's team is shown"_s);
                     click(ranks, u"cmdSave"_s);
                     click(ranks, u"cmdClose"_s);
                     check(!ranks->isVisible() && prompt.texts().isEmpty(),
                           u"the saved list closes without a question: "_s + prompt.texts().join(u'|'));
                 });
                 QTimer::singleShot(0, module, [module] {
                     check(module->windowTitle() == u"Cross Country / Road Race Module"_s, u"the module opened"_s);
                     trigger(module, u"mnuRanks"_s);
                     trigger(module, u"mnuClose"_s);
                 });
             });
             QTimer::singleShot(0, run, [run] {
                 trigger(run, u"mnuCCRR"_s);
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    {u"crossupdate"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             expect(u"frmCCmodule"_s, [&prompt](QWidget* module) {
                 QTimer::singleShot(0, module, [module, &prompt] {
                     prompt.queueAnswer(ui::Answer::Yes);
                     trigger(module, u"mnuUpdate"_s);
                     check(prompt.lastText().contains(u"Continue and copy the results for Men "_s),
                           u"Update asks first: "_s + prompt.lastText());
                     trigger(module, u"mnuClose"_s);
                 });
             });
             QTimer::singleShot(0, run, [run] {
                 check(raceStatus(run) != u"Done"_s, u"the race is not done before Update"_s);
                 trigger(run, u"mnuCCRR"_s);
                 settle();
                 check(raceStatus(run) == u"Done"_s, u"the run screen shows the race done: "_s + raceStatus(run));
                 auto* heat = child<QTableView>(run, u"TDBGridHeat"_s);
                 check(heat && heat->model()->rowCount() >= 3, u"the race's heat is shown"_s);
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
};

TEST_F(EndToEnd, ARaceFinishOrderTypedInTheRankWindowIsCopiedIntoTheMeetByUpdate)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 team = addMeetRow(file, u"Team"_s, {{"Team_name", "Riverside"}, {"Team_abbr", "RIV"}});
        const qint64 race = addEvent(file, {{"Event_no", 3}, {"Event_stroke", "C"}, {"Event_dist", 5000.0},
                                            {"Event_Type", "C"}, {"Event_stat", "U"}, {"Num_prelanes", 10}});
        int number = 10;
        for (const char* last : {"Abel", "Bond", "Cole"})
            addMeetRow(file, u"Athlete"_s, {{"Last_name", last}, {"First_name", "Pat"}, {"Ath_Sex", "M"},
                                            {"Comp_no", number++}, {"Team_no", team}});
        Q_UNUSED(race);
    }
    ASSERT_TRUE(run(u"crossranks"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        QStringList order;
        for (const db::Row& row : file.select(u"SELECT a.Last_name, c.Chute_rank, c.Fin_place FROM CCrank c "
                                              u"JOIN Athlete a ON a.Ath_no = c.Ath_no ORDER BY c.Chute_rank"_s))
            order << row.text(u"Last_name"_s) + u':'  + row.text(u"Fin_place"_s);
        EXPECT_EQ(order.join(u' '), u"Cole:1 Abel:2 Bond:3"_s);
        // The finish times, as the time window will match them to the ranks.
        file.execute(u"UPDATE CCrank SET Fin_Time = 960 + 5 * Chute_rank"_s);
    }
    ASSERT_TRUE(run(u"crossupdate"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList entries;
    for (const db::Row& row : file.select(u"SELECT a.Last_name, e.Fin_place, e.Fin_heat, e.Fin_lane, e.Fin_Time FROM Entry e "
                                          u"JOIN Athlete a ON a.Ath_no = e.Ath_no ORDER BY e.Fin_lane"_s))
        entries << row.text(u"Last_name"_s) + u':' + row.text(u"Fin_place"_s) + u':' + row.text(u"Fin_heat"_s) + u':'
                       + row.text(u"Fin_lane"_s) + u':' + QString::number(row.toDouble(u"Fin_Time"_s));
    EXPECT_EQ(entries.join(u' '), u"Cole:1:1:1:965 Abel:2:1:2:970 Bond:3:1:3:975"_s);
    EXPECT_EQ(file.selectFirst(u"SELECT Event_stat FROM Event"_s)->text(u"Event_stat"_s), u"A"_s);
}

} // namespace
} // namespace velmora::test
