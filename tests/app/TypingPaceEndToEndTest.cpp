// Results typed at the pace of a meet, through the program's own wiring: a shot-put flight's
// six attempts typed with Tab and Enter only, a long finish order typed with Enter only, a match
// of more ranks than times, and a high jump's score sheet printed with its bar heights.
#include "EndToEndSupport.h"

#include <QRegularExpression>

namespace velmora::test {
namespace {

[[maybe_unused]] void trigger(QWidget* window, const QString& name)
{
    auto* action = window->findChild<QAction*>(name);
    check(action && action->isEnabled(), u"menu command "_s + name + u" is there and enabled"_s);
    if (action && action->isEnabled())
        action->trigger();
}

// The editor that has the keyboard, as the official's keys reach it.
QLineEdit* typingInto()
{
    settle();
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

// The mark of athlete a (1 to 8) at attempt k: a foul for the third athlete's second attempt,
// else a mark that grows with the attempt, so the sixth is each athlete's best.
QString shotMark(int a, int k)
{
    if (a == 3 && k == 2)
        return u"f"_s;
    const QByteArray mark = QByteArray::number(10 + a) + "." + QByteArray::number(10 * k + a);
    return decimal(mark.constData());
}

const WalkRegistration typingWalks{
    // Field Series on a shot put of eight: every athlete's six attempts typed in one go, Tab
    // between them, Enter (or Tab) after the sixth; a key typed on a name cell is refused where
    // the official sees it.
    {u"shotputpace"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             expect(u"frmRunFieldHorizSeries"_s, [](QWidget* dialog) {
                 QTimer::singleShot(0, dialog, [dialog] {
                     auto* grid = child<QTableView>(dialog, u"TDBGridSeries"_s);
                     for (int a = 1; a <= 8; ++a) {
                         for (int k = 1; k <= 6; ++k) {
                             QLineEdit* editor = typingInto();
                             check(editor && editor->objectName() == u"txtAttemptEdit"_s,
                                   u"an attempt cell is open for athlete "_s + QString::number(a) + u" attempt "_s
                                       + QString::number(k));
                             check(grid && grid->currentIndex().row() == a - 1 && grid->currentIndex().column() == 3 + k,
                                   u"the cursor is on athlete "_s + QString::number(a) + u" attempt "_s
                                       + QString::number(k));
                             if (!editor)
                                 return;
                             QTest::keyClicks(editor, shotMark(a, k));
                             QTest::keyClick(editor, k < 6 || a % 2 == 0 ? Qt::Key_Tab : Qt::Key_Return);
                         }
                     }
                     // A key typed on a name is not taken, and says so.
                     if (grid) {
                         grid->setCurrentIndex(grid->model()->index(0, 2));
                         QTest::keyClick(grid, Qt::Key_5);
                         auto* refused = child<QLabel>(dialog, u"lblRefused"_s);
                         check(refused && refused->text().contains(u"not taken"_s),
                               u"the refused key is shown: "_s + (refused ? refused->text() : QString()));
                         check(grid->model()->index(0, 2).data().toString().startsWith(u"Abel"_s),
                               u"the name stays"_s);
                     }
                     click(dialog, u"cmdClose"_s);
                 });
             });
             QTimer::singleShot(0, run, [run, &prompt] {
                 click(run, u"cmdFieldSeries"_s);
                 check(prompt.texts().isEmpty(), u"the series says nothing: "_s + prompt.texts().join(u'|'));
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
};

const char* const shotPutters[] = {"Abel", "Bond", "Cruz", "Diaz", "Egan", "Fox", "Gray", "Hart"};

TEST_F(EndToEnd, AShotPutFlightsSixAttemptsTypedWithTabAndEnterLandInTheirAthletesRows)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    qint64 athletes[8] = {};
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file, {{"Event_stroke", "O"}, {"Event_dist", 0.0}, {"Trk_Field", "F"}});
        for (int i = 0; i < 8; ++i)
            athletes[i] = addEntrant(file, event, QString::fromLatin1(shotPutters[i]),
                                     {{"Fin_heat", 1}, {"Fin_lane", i + 1}});
    }
    ASSERT_TRUE(run(u"shotputpace"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    for (int a = 1; a <= 8; ++a) {
        QStringList marks;
        QStringList expected;
        for (const db::Row& row : file.select(u"SELECT * FROM SeriesHoriz WHERE Ath_no = ? ORDER BY Attempt_no"_s,
                                              {athletes[a - 1]}))
            marks << (row.text(u"Res_stat"_s).trimmed().isEmpty()
                          ? QString::number(row.value(u"Res_dist"_s).toFloat())
                          : row.text(u"Res_stat"_s).trimmed());
        for (int k = 1; k <= 6; ++k)
            expected << (a == 3 && k == 2 ? u"F"_s : QString::number(10 + a) + u"."_s + QString::number(10 * k + a));
        EXPECT_EQ(marks.join(u' '), expected.join(u' ')) << shotPutters[a - 1];
    }
    // Each best is the sixth attempt; Hart's is the longest.
    const auto best = file.selectFirst(u"SELECT Fin_Time, Fin_place FROM Entry WHERE Ath_no = ?"_s, {athletes[7]});
    ASSERT_TRUE(best.has_value());
    EXPECT_FLOAT_EQ(best->value(u"Fin_Time"_s).toFloat(), 18.68f);
    EXPECT_EQ(best->toInt(u"Fin_place"_s), 1);
}

} // namespace
} // namespace velmora::test
