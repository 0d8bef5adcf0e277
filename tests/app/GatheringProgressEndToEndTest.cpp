// Reports, Meet Check-in, as users reach it: while the sheets' rows are gathered, the printout's
// own progress window says how far it is, and it is gone once the sheets are printed.
#include "EndToEndSupport.h"

#include "reports/screens/frmRptCheckin.h"
#include "support/ProgressWatch.h"

namespace velmora::test {
namespace {

const WalkRegistration gatheringWalks{
    {u"gathering"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptCheckin"_s, [&prompt](QWidget* form) {
             // Shown from the start, as a long gathering shows it.
             qobject_cast<reports::frmRptCheckin*>(form)->setProgressDelay(0);
             click(form, u"cmdSelectAll"_s);
             printPreviewTo(outPath(u"gathering.pdf"_s));
             // The preview comes before the form is met again.
             expected().push_front(expected().back());
             expected().pop_back();
             QTimer::singleShot(0, form, [form, &prompt] {
                 const auto watch = std::make_unique<ProgressWatch>();
                 click(form, u"cmdCreateReport"_s);
                 check(prompt.texts().isEmpty(), u"the check-in run said nothing: "_s + prompt.texts().join(u'|'));
                 check(watch->seen().contains(u"Check-in Report|Gathering sheet 1 of 1"_s),
                       u"gathering shown: "_s + watch->seen().join(u','));
                 QApplication::processEvents();
                 check(shownProgressWindow() == nullptr, u"the progress window is gone"_s);
                 click(form, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuRptMeetCheckin"_s);
     }},
};

TEST_F(EndToEnd, CheckinSheetsSayHowFarGatheringTheirRowsIs)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 dash = addEvent(file, {{"Event_no", 3}});
        addEntrant(file, dash, u"Ames"_s, {{"Fin_heat", 1}, {"Fin_lane", 1}}, {{"Ath_Sex", "M"}});
        const qint64 friday =
            addMeetRow(file, u"Session"_s, {{"Sess_day", 1}, {"Sess_no", 1}, {"Sess_name", "Friday Heats"}});
        addMeetRow(file, u"Sessitem"_s, {{"Sess_ptr", friday}, {"Event_ptr", dash}, {"Sess_rnd", "F"}, {"Sess_order", 1},
                                         {"Start_time", "10:30"}, {"am_pm", "AM"}});
    }
    ASSERT_TRUE(run(u"gathering"_s, monthFirst));
    const QString text = pdfText(QDir(out()).filePath(u"gathering.pdf"_s));
    EXPECT_TRUE(text.contains(u"Check-in Report"_s) && text.contains(u"Ames"_s)) << text.toStdString();
}

} // namespace
} // namespace velmora::test
