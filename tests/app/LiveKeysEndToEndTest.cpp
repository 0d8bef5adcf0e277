// The run screen's F12 after Close Web Site: the keys go on sending while they are switched on,
// and F12 sends the round's whole list, every heat of it, not the heat shown alone.
#include "EndToEndSupport.h"

namespace velmora::test {
namespace {

const WalkRegistration liveKeysWalks{
    {u"closedsitef12"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] {
                 QAction* web = runWeb(run);
                 if (!web)
                     return;
                 openSite(web, prompt, true);
                 expect(u"frmInternet"_s, [](QWidget* w) { click(w, u"cmdCloseWebSite"_s); });
                 web->trigger();
                 chooseEventRow(run, 1);
                 prompt.clear();
                 typeOnRunScreen(run, Qt::Key_F12);
                 check(prompt.texts().isEmpty(), u"F12 after Close Web Site says: "_s + prompt.texts().join(u'|'));
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
};

TEST_F(LiveSiteEndToEnd, F12SendsTheWholeRoundAlsoAfterTheSiteIsClosed)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 dash = addEvent(file);
        int lane = 0;
        for (const auto& [last, heat, time] :
             {std::tuple{"Ames", 1, 11.90}, {"Best", 1, 12.05}, {"Cole", 2, 12.10}, {"Diaz", 2, 11.80}}) {
            lane = lane % 2 + 1;
            addEntrant(file, dash, QString::fromLatin1(last), {{"Fin_heat", heat}, {"Fin_lane", lane}, {"Fin_Time", time}});
        }
    }
    ASSERT_NO_FATAL_FAILURE(useSite());
    ASSERT_TRUE(runServing(u"closedsitef12"_s));
    const QString commands = server.commands.join(u'|');
    // The site was logged off after the index went up, and F12 sent the round's page after that.
    const qsizetype index = server.commands.indexOf(u"STOR .\\evtindex.htm"_s);
    const qsizetype sent = server.commands.lastIndexOf(u"STOR .\\260305F001.htm"_s);
    const qsizetype closed = server.commands.indexOf(u"QUIT"_s, index);
    EXPECT_TRUE(index >= 0 && closed > index && sent > closed) << commands.toStdString();
    const QString page = QString::fromLatin1(server.files.value(u".\\260305F001.htm"_s));
    for (const char* wanted : {"Ames", "11.90", "Best", "12.05", "Cole", "12.10", "Diaz", "11.80"})
        EXPECT_TRUE(page.contains(QLatin1String(wanted))) << wanted << '\n' << page.toStdString();
    EXPECT_FALSE(page.contains(u"Results are not available"_s)) << page.toStdString();
}

} // namespace
} // namespace velmora::test
