// Reports, Administrative as users reach it: the entries and declarations statistics of a
// small meet printed from the preview.
#include "EndToEndSupport.h"

namespace velmora::test {
namespace {

const WalkRegistration statisticsWalks{
    {u"statistics"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptAdmin"_s, [&prompt](QWidget* form) {
             check(form->windowTitle() == u"Administrative"_s, u"statistics caption "_s + form->windowTitle());
             printPreviewTo(outPath(u"statistics.pdf"_s));
             // Pressed from the dialog's own loop, so that the preview it opens is watched.
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdOk"_s);
                 check(prompt.texts().isEmpty(), u"the statistics said nothing: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdCancel"_s);
             });
         });
         menu(window, u"mnuRptAdministrative"_s);
     }},
};

// Two runners of the dash, one scratched; one woman in the mile.
void addStatisticsMeet(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const qint64 dash = addEvent(file, {{"Event_no", 3}});
    const qint64 mile = addEvent(file, {{"Event_no", 5}, {"Event_dist", 1600.0}, {"Event_stroke", "B"}, {"Event_gender", "F"}, {"Event_sex", "W"}});
    addEntrant(file, dash, u"Ames"_s, {{"Fin_Time", 11.5}}, {{"Ath_Sex", "M"}});
    addEntrant(file, dash, u"Best"_s, {{"Scr_stat", true}}, {{"Ath_Sex", "M"}});
    addEntrant(file, mile, u"Cole"_s, {{"Fin_Time", 301.0}}, {{"Ath_Sex", "F"}});
}

TEST_F(EndToEnd, TheStatisticsCountEntriesAthletesAndEvents)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addStatisticsMeet(meet());
    ASSERT_TRUE(run(u"statistics"_s, dayFirstComma));
    const QString text = pdfText(QDir(out()).filePath(u"statistics.pdf"_s), 0, QRectF(), 6.0);
    for (const char* expected : {"Event# Entered  Not SCR Competed Event Name", "    3      2       1        1    Men 100 Meter Dash",
                                 "Women 1600 Meter Run", "1 women average  1 men average", "WOMEN NOT SCRATCHED       1",
                                 "MEN NOT SCRATCHED         1", "1 Event :     1      1"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << '\n' << text.toStdString();
}

} // namespace
} // namespace velmora::test
