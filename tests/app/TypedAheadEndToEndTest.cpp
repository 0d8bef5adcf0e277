// Keys an official typed before a message or question showed, with the program's own message
// boxes: they never answer it, and once the official has answered it with a key pressed after
// it showed, they land where they were typed for.
#include "EndToEndSupport.h"

#include <QMessageBox>

namespace velmora::test {
namespace {

using Answering = std::function<void()>;
void answerBoxes(int count, Answering answering = {});

// Presses Enter in `box` once it is the active window (`answering` runs just before), then
// expects the next of `count` boxes.
void pressOnceShown(const QPointer<QMessageBox>& box, int count, Answering answering)
{
    if (!box)
        return;
    if (QApplication::activeWindow() != box) {
        QTimer::singleShot(20, box, [box, count, answering] { pressOnceShown(box, count, answering); });
        return;
    }
    QTimer::singleShot(100, box, [count, answering] {
        if (answering)
            answering();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The next box is expected once this one has its answer.
        if (count > 1)
            answerBoxes(count - 1, answering);
    });
}

// Enter in each of the next `count` message boxes: a key the official presses after it showed.
void answerBoxes(int count, Answering answering)
{
    expectA<QMessageBox>(u"a box to answer"_s,
                         [count, answering](QMessageBox* box) { pressOnceShown(box, count, answering); });
}

// The ten finish times typed one after the other with Enter; the fourth is far too fast for the
// race and asks whether to accept it.
const char* const tenTimes[] = {"18:05.2", "18:07.4", "18:09.9", "9:12.0",  "18:15.3",
                                "18:20.1", "18:24.8", "18:30.0", "18:41.6", "18:50.0"};

QString timeCell(QTableView* grid, int row)
{
    return grid->model()->index(row, 3).data().toString().trimmed();
}

// Runs `then` once `done` holds and no box is up any more (or after five seconds).
void once(const std::function<bool()>& done, QWidget* window, std::function<void()> then, int tries = 0)
{
    if ((done() && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) || tries > 250) {
        then();
        return;
    }
    QTimer::singleShot(20, window, [done, window, then, tries] { once(done, window, then, tries + 1); });
}

// The refusal of a time typed into lane 7, empty.
QString emptyLane(const char* time)
{
    return u"Lane 7 is empty: \""_s + QString::fromLatin1(time) + u"\" was not stored."_s;
}

const WalkRegistration typedAheadWalks{
    // Enter Times: the ten times typed ahead of the program, Enter answering the question once it
    // has shown; each time in its row, the list saved.
    {u"timesahead"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         inModule(window, [&prompt](QWidget* module) {
             expect(u"frmCCTime"_s, [&prompt](QWidget* times) {
                 QTimer::singleShot(0, times, [times, &prompt] {
                     settle();
                     auto* grid = child<QTableView>(times, u"TDBGridRanks"_s);
                     if (!grid)
                         return;
                     clickGridCell(grid, 0, 3);
                     settle();
                     answerBoxes(1);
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
     }},
    // The run screen: F6 and eight lanes' times typed ahead, the last two into lane 7, which is
    // empty. Each refusal stays until Enter is pressed after it showed.
    {u"emptylaneahead"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] {
                 chooseEventRow(run, 1);
                 // How many refusals had been said as each was answered: one at a time, each seen.
                 auto saidWhenAnswered = std::make_shared<QStringList>();
                 answerBoxes(2, [&prompt, saidWhenAnswered] { *saidWhenAnswered << QString::number(prompt.texts().size()); });
                 QList<Stroke> keys{Stroke{0, Qt::Key_F6}};
                 for (int lane = 1; lane <= 8; ++lane)
                     keys << typed(u"10.5"_s + QString::number(lane) + u'\r');
                 typeAt(Pace::QueuedAhead, run, keys, [run, &prompt, saidWhenAnswered] {
                     once([&prompt] { return prompt.texts().size() >= 2; }, run, [run, &prompt, saidWhenAnswered] {
                         check(saidWhenAnswered->join(u' ') == u"1 2"_s,
                               u"the second refusal waited for the first to be answered: "_s + saidWhenAnswered->join(u' '));
                         check(prompt.texts() == QStringList{emptyLane("10.57"), emptyLane("10.58")},
                               u"each time typed into the empty lane is refused where the official sees it: "_s
                                   + prompt.texts().join(u'|'));
                         check(expected().empty(), u"each refusal took an Enter pressed after it showed"_s);
                         closeRun(run);
                     });
                 });
             });
         });
         menu(window, u"mnuRun"_s);
     }},
};

TEST_F(EndToEnd, TimesTypedAheadIntoAnEmptyLaneAreEachRefusedWithAMessageThatWaitsForTheOfficial)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    qint64 athletes[6] = {};
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file, {{"Num_prelanes", 8}});
        for (int lane = 1; lane <= 6; ++lane)
            athletes[lane - 1] = addEntrant(file, event, u"Runner"_s + QChar(u'A' + lane - 1),
                                            {{"Fin_heat", 1}, {"Fin_lane", lane}});
    }
    environment.insert(u"E2E_MESSAGE_BOXES"_s, u"1"_s);
    ASSERT_TRUE(run(u"emptylaneahead"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList stored;
    for (const qint64 athlete : athletes)
        stored << QString::number(
            file.selectFirst(u"SELECT Fin_Time FROM Entry WHERE Ath_no = ?"_s, {athlete})->value(u"Fin_Time"_s).toDouble(), 'f', 2);
    EXPECT_EQ(stored.join(u' ').toStdString(), "10.51 10.52 10.53 10.54 10.55 10.56");
}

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
