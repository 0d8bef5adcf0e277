// Keys an official typed before a message or question showed, with the program's own message
// boxes: they never answer it, and once the official has answered it with a key pressed after
// it showed, they land where they were typed for.
#include "EndToEndSupport.h"

#include <QMessageBox>

namespace velmora::test {
namespace {

// Presses `key` in `box` once it is the active window: a key the official presses after the box
// showed.
void pressOnceShown(QWidget* box, Qt::Key key)
{
    if (QApplication::activeWindow() != box) {
        QTimer::singleShot(20, box, [box, key] { pressOnceShown(box, key); });
        return;
    }
    QTimer::singleShot(100, box, [key] { QTest::keyClick(QApplication::focusWidget(), key); });
}

// The ten finish times typed one after the other with Enter; the fourth is far too fast for the
// race and asks whether to accept it.
const char* const tenTimes[] = {"18:05.2", "18:07.4", "18:09.9", "9:12.0",  "18:15.3",
                                "18:20.1", "18:24.8", "18:30.0", "18:41.6", "18:50.0"};

QString timeCell(QTableView* grid, int row)
{
    return grid->model()->index(row, 3).data().toString().trimmed();
}

const WalkRegistration typedAheadWalks{
    // Enter Times: the ten times typed ahead of the program, Enter answering the question once it
    // has shown; each time in its row, the list saved.
    {u"timesahead"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             expect(u"frmCCmodule"_s, [&prompt](QWidget* module) {
                 QTimer::singleShot(0, module, [module, &prompt] {
                     expect(u"frmCCTime"_s, [&prompt](QWidget* times) {
                         QTimer::singleShot(0, times, [times, &prompt] {
                             settle();
                             auto* grid = child<QTableView>(times, u"TDBGridRanks"_s);
                             if (!grid)
                                 return;
                             clickGridCell(grid, 0, 3);
                             settle();
                             expectA<QMessageBox>(u"the question on the fourth time"_s,
                                                  [](QMessageBox* box) { pressOnceShown(box, Qt::Key_Return); });
                             QString keys;
                             for (const char* time : tenTimes)
                                 keys += QString::fromLatin1(time) + u'\r';
                             typeAt(Pace::QueuedAhead, times, typed(keys), [times, grid, &prompt] {
                                 QStringList shown;
                                 for (int row = 0; row < 10; ++row)
                                     shown << timeCell(grid, row);
                                 check(shown.join(u' ')
                                           == u"18:05.20 18:07.40 18:09.90 9:12.00 18:15.30 18:20.10 18:24.80 18:30.00 "
                                              u"18:41.60 18:50.00"_s,
                                       u"each time has its row: "_s + shown.join(u' '));
                                 check(prompt.texts()
                                           == QStringList{u"Time entered is out of range for this event !\r"
                                                          u"Range permitted is from 10 minutes to 2 hours\r"
                                                          u"Accept the time anyway ?"_s},
                                       u"the fourth time asked once: "_s + prompt.texts().join(u'|'));
                                 prompt.clear();
                                 click(times, u"cmdSave"_s);
                                 click(times, u"cmdClose"_s);
                             });
                         });
                     });
                     trigger(module, u"mnuTimes"_s);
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
};

TEST_F(EndToEnd, TenTimesTypedAheadThroughAnOutOfRangeQuestionLandEachInItsRow)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    qint64 race = 0;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        race = addEvent(file, {{"Event_no", 5}, {"Event_dist", 5000.0}, {"Event_Type", "C"}, {"Event_stat", "U"},
                               {"Num_prelanes", 10}});
        file.execute(u"UPDATE Meet SET check_times = 1"_s);
    }
    environment.insert(u"E2E_MESSAGE_BOXES"_s, u"1"_s);
    ASSERT_TRUE(run(u"timesahead"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList saved;
    for (const db::Row& row : file.select(u"SELECT Chute_rank, Fin_Time FROM CCtime WHERE Event_ptr = ? AND Chute_no = 1 "
                                          u"ORDER BY Chute_rank"_s,
                                          {race}))
        saved << row.text(u"Chute_rank"_s) + u':' + QString::number(row.toDouble(u"Fin_Time"_s), 'f', 1);
    // Saved in the order of the times, the accepted fast one first.
    EXPECT_EQ(saved.join(u' ').toStdString(),
              "1:552.0 2:1085.2 3:1087.4 4:1089.9 5:1095.3 6:1100.1 7:1104.8 8:1110.0 9:1121.6 10:1130.0");
}

} // namespace
} // namespace velmora::test
