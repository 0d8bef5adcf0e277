// The sign of a wind, as the help tells it: the run screen's wind box, which Ctrl+W opens with its
// reading selected, and a long jump's wind column show a reading as the meet keeps it (a following
// wind without a sign, a head wind with its minus), while the printed results list signs every
// wind.
#include "EndToEndSupport.h"

#include "support/PdfText.h"

namespace velmora::test {
namespace {

// A walk drives the run screen by keys, and a parameterized test prepares the meet for it and
// checks what it left behind. The test runs the program once to get a meet, adds a two-lane race
// and a two-entrant long jump, then runs the walk. Each typing step starts from the callback of
// the one before, so every reading is checked before the next replaces it. The last race wind,
// 1.3, is the one printed and later read back from both the meet and the PDF.
const WalkRegistration windSignWalks{
    {u"windsign"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // Registered before the menu command at the end of the walk, so the handler is waiting
         // when the run screen appears.
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             printPreviewTo(outPath(u"wind-list.pdf"_s));
             QTimer::singleShot(0, run, [run, &prompt] {
                 chooseEventRow(run, 1);
                 auto* wind = child<QLineEdit>(run, u"txtWind"_s);
                 if (!wind)
                     return;
                 QList<Stroke> keys{Stroke{0, Qt::Key_F6}};
                 // Both lanes get a time first, so the list has results to print beside the wind.
                 keys << typed(decimal("10.5") + u"\r"_s + decimal("10.61") + u"\r"_s);
                 typeAt(Pace::FortyASecond, run, keys, [run, wind, &prompt] {
                     QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
                     check(focusName() == u"txtWind"_s, u"Ctrl+W gives the wind box the keyboard: "_s + focusName());
                     // The digits are typed without a separator and the last one counts as tenths:
                     // 12 becomes 1.2.
                     typeAt(Pace::FortyASecond, run, typed(u"12\r"_s), [run, wind, &prompt] {
                         check(wind->text() == u"1.2"_s, u"a following wind shows as kept, 1.2: "_s + wind->text());
                         QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
                         // The leading zero holds the units place, so -04 reads as -0.4.
                         typeAt(Pace::FortyASecond, run, typed(u"-04\r"_s), [run, wind, &prompt] {
                             check(wind->text() == u"-0.4"_s, u"a head wind shows with its minus, -0.4: "_s + wind->text());
                             QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
                             typeAt(Pace::FortyASecond, run, typed(u"13\r"_s), [run, wind, &prompt] {
                                 check(wind->text() == u"1.3"_s, u"the wind is 1.3 again: "_s + wind->text());
                                 workingIn() = nullptr;
                                 // The list has to be printed while the race is still chosen and
                                 // its wind stands at 1.3, before the walk moves to the long jump.
                                 click(run, u"cmdList"_s);
                                 // The long jump's wind column shows each jumper's wind the same way.
                                 chooseEventRow(run, 2);
                                 typeResult(run, 1, decimal("7.12"));
                                 typeHeatCell(run, 1, common::HeatColumn::Wind, u"18"_s);
                                 typeResult(run, 2, decimal("6.98"));
                                 typeHeatCell(run, 2, common::HeatColumn::Wind, u"-06"_s);
                                 auto* grid = child<QTableView>(run, u"TDBGridHeat"_s);
                                 // Model rows count from 0 while typeResult and typeHeatCell count
                                 // from 1, so shown(0) reads what was typed for row 1. Without a
                                 // grid it gives an empty string, which fails the check below.
                                 const auto shown = [grid](int row) {
                                     return grid ? grid->model()->index(row, common::HeatColumn::Wind).data().toString().trimmed()
                                                 : QString();
                                 };
                                 check(shown(0) == u"1.8"_s && shown(1) == u"-0.6"_s,
                                       u"the jumpers' winds show as kept: "_s + shown(0) + u" "_s + shown(1));
                                 check(prompt.texts().isEmpty(), u"the winds say nothing: "_s + prompt.texts().join(u'|'));
                                 closeRun(run);
                             });
                         });
                     });
                 });
             });
         });
         menu(window, u"mnuRun"_s);
     }},
};

class WindSign : public EndToEnd, public ::testing::WithParamInterface<Locale> {};

TEST_P(WindSign, TheWindBoxShowsAReadingAsKeptAndTheListSignsIt)
{
    ASSERT_TRUE(run(u"first"_s, GetParam()));
    {
        // The block closes this exclusive connection before the program is started again on the
        // same meet.
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET record_windreadings = 1"_s);
        const qint64 event = addEvent(file, {{"Num_prelanes", 2}});
        for (int lane : {1, 2})
            addEntrant(file, event, lane == 1 ? u"Ames"_s : u"Best"_s, {{"Fin_heat", 1}, {"Fin_lane", lane}});
        const qint64 longJump = addEvent(file, {{"Event_no", 2}, {"Event_stroke", "M"}, {"Event_dist", 0.0},
                                                {"Trk_Field", "F"}, {"Num_prelanes", 2}});
        for (int position : {1, 2})
            addEntrant(file, longJump, position == 1 ? u"Cole"_s : u"Dunn"_s, {{"Fin_heat", 1}, {"Fin_lane", position}});
    }
    ASSERT_TRUE(run(u"windsign"_s, GetParam()));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const auto wind = file.selectFirst(u"SELECT wind_reading FROM Windreading"_s);
    ASSERT_TRUE(wind);
    // The expected text has a point under both locales: the stored reading does not follow the
    // locale's decimal sign.
    EXPECT_EQ(wind->text(u"wind_reading"_s).trimmed(), u"1.3"_s);
    const QString listed = pdfText(QDir(out()).filePath(u"wind-list.pdf"_s));
    // The printed wind does follow the locale, so the expected text is built with the locale of
    // the run.
    EXPECT_TRUE(listed.contains(decimal("+1.3", GetParam()))) << listed.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Locales, WindSign, ::testing::Values(monthFirst, dayFirstComma),
                         [](const ::testing::TestParamInfo<Locale>& info) {
                             return info.param.decimalPoint ? "DecimalPoint" : "DecimalComma";
                         });

} // namespace
} // namespace velmora::test
