// An indoor masters pentathlon scored in English units: its high jump, a sub-event measured in
// metres as every sub-event is, takes its bar heights on the heights screen opened with Ctrl+F
// from the run screen, and the jumpers' codes under them.
#include "EndToEndSupport.h"

namespace velmora::test {
namespace {

const WalkRegistration pentathlonWalks{
    {u"pentathlonheights"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             expect(u"frmRunFieldVertSeries"_s, [](QWidget* dialog) {
                 QTimer::singleShot(0, dialog, [dialog] {
                     settle();
                     auto* heights = child<QTableView>(dialog, u"TDBGridHts"_s);
                     auto* attempts = child<QTableView>(dialog, u"TDBGridSeries"_s);
                     if (!heights || !attempts)
                         return;
                     clickGridCell(heights, 0, 0);
                     settle();
                     check(QApplication::focusWidget() && QApplication::focusWidget()->objectName() == u"txtHeightEdit"_s,
                           u"the click opens the first bar height"_s);
                     typeAt(Pace::FortyASecond, dialog, typed(decimal("1.50") + u"\r"_s), [dialog, heights, attempts] {
                         check(heights->model()->index(0, 0).data().toString().trimmed() == decimal("1.50"),
                               u"the first bar height shows 1.50: "_s + heights->model()->index(0, 0).data().toString());
                         clickGridCell(attempts, 0, 4);
                         settle();
                         typeAt(Pace::FortyASecond, dialog, typed(u"xo\rxxx\r"_s), [dialog, attempts] {
                             check(attempts->model()->index(0, 4).data().toString().trimmed() == u"XO"_s,
                                   u"Ames's code at 1.50"_s);
                             workingIn() = nullptr;
                             click(dialog, u"cmdClose"_s);
                         });
                     });
                 });
             });
             QTimer::singleShot(0, run, [run, &prompt] {
                 chooseEventRow(run, 2);
                 check(heatCaption(run).contains(u"Pentathlon"_s), u"the pentathlon's high jump opens: "_s + heatCaption(run));
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
                 check(prompt.texts().isEmpty(), u"the high jump takes its heights without a word: "_s + prompt.texts().join(u'|'));
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
};

TEST_F(EndToEnd, APentathlonInEnglishUnitsTakesItsHighJumpsBarHeightsInMetres)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    qint64 highJump = 0;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 pentathlon = addEvent(file, {{"Event_stroke", "3"}, {"Event_dist", 0.0}, {"Trk_Field", "M"},
                                                  {"Seed_Meas", "E"}, {"Res_Meas", "E"}, {"Low_age", 40}, {"High_Age", 109}});
        const struct {
            const char* trkField;
            const char* kind;
            double distance;
        } subs[] = {{"T", "E", 60}, {"F", "K", 0}, {"F", "R", 0}, {"F", "M", 0}, {"T", "A", 800}};
        QList<qint64> subPtrs;
        int number = 0;
        for (const auto& sub : subs)
            subPtrs << addMeetRow(file, u"Eventmulti"_s,
                                  {{"MultiEvent_no", ++number}, {"Event_ptr", pentathlon}, {"Trk_Field", sub.trkField},
                                   {"Event_stroke", sub.kind}, {"Event_dist", sub.distance}, {"Res_Meas", "M"},
                                   {"Event_stat", "1"}, {"Multi_table", "1"}, {"Num_finlanes", 8}});
        highJump = subPtrs.at(1);
        int lane = 0;
        for (const char* last : {"Ames", "Best"}) {
            ++lane;
            const qint64 athNo = addEntrant(file, pentathlon, QString::fromLatin1(last), {}, {{"Ath_Sex", "M"}, {"Ath_age", 45}});
            for (const qint64 sub : subPtrs)
                addMeetRow(file, u"Entrymulti"_s, {{"Mult_ptr", sub}, {"Event_ptr", pentathlon}, {"Ath_no", athNo},
                                                    {"Fin_heat", 1}, {"Fin_lane", lane}});
        }
    }
    ASSERT_TRUE(run(u"pentathlonheights"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const auto heights = file.selectFirst(u"SELECT h1_dist FROM SeriesVertColumns WHERE Mult_ptr = ?"_s, {highJump});
    ASSERT_TRUE(heights.has_value());
    EXPECT_EQ(heights->toInt(u"h1_dist"_s), 150);
    QStringList codes;
    for (const db::Row& row : file.select(u"SELECT a.Last_name, s.Res_xx FROM SeriesVertical s JOIN Athlete a "
                                          u"ON a.Ath_no = s.Ath_no WHERE s.Mult_ptr = ? ORDER BY a.Last_name"_s,
                                          {highJump}))
        codes << row.text(u"Last_name"_s).trimmed() + u" "_s + row.text(u"Res_xx"_s).trimmed();
    EXPECT_EQ(codes.join(u", "_s), u"Ames XO, Best XXX"_s);
}

} // namespace
} // namespace velmora::test
