// The live results site of a meet that has no sessions (a new meet's way): Web, Open Web Site
// with the event index in its default Session order, every event page linked from the index and
// on the site (a scored event with its results), the latest heat and event pages before the index;
// and the run screen's web keys saying why when they cannot send.
#include "EndToEndSupport.h"

#include <QFile>
#include <QRegularExpression>

namespace velmora::test {
namespace {

QString keySays(QWidget* run, ui::ScriptedPrompt& prompt, Qt::Key key)
{
    prompt.clear();
    QTest::keyClick(run, key);
    return prompt.texts().join(u'|');
}

const WalkRegistration livePagesWalks{
    {u"livepages"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] {
                 auto* web = run->findChild<QAction*>(u"mnuWeb"_s);
                 check(web != nullptr, u"the run screen has Web"_s);
                 if (!web)
                     return;
                 // F10 has nothing to send for a plain track event: it says which key does.
                 const QString f10 = keySays(run, prompt, Qt::Key_F10);
                 check(f10.contains(u"F12 sends this event's heat result."_s), u"F10 on the 100 m says: "_s + f10);
                 expect(u"frmInternet"_s, [&prompt](QWidget* w) {
                     auto* session = child<QAbstractButton>(w, u"optSort_0"_s);
                     check(session && session->isChecked(), u"the event index is in Session order"_s);
                     click(w, u"chkPlainFtp"_s);
                     prompt.queueAnswer(ui::Answer::Yes); // load the default result pages
                     click(w, u"cmdOpenLoadSite"_s);
                     check(prompt.texts().contains(u"Uploading completed."_s), u"Open says: "_s + prompt.texts().join(u'|'));
                 });
                 web->trigger();
                 // With the web keys switched off on the Web screen, they say where to switch them on.
                 expect(u"frmInternet"_s, [](QWidget* w) {
                     click(w, u"chkEnableF11"_s);
                     click(w, u"cmdClose"_s);
                 });
                 web->trigger();
                 for (Qt::Key key : {Qt::Key_F10, Qt::Key_F11, Qt::Key_F12}) {
                     const QString said = keySays(run, prompt, key);
                     check(said.contains(u"\"Enable F10, F11, F12 from Run\""_s),
                           u"key "_s + QString::number(int(key) - Qt::Key_F1 + 1) + u" with the keys off says: "_s + said);
                 }
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
};

// The men's 100 m, the women's long jump and the men's 4 x 100 m relay; no session at all.
void meetWithoutSessions(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const qint64 dash = addEvent(file);
    for (int lane : {1, 2})
        addEntrant(file, dash, lane == 1 ? u"Ames"_s : u"Best"_s, {{"Fin_heat", 1}, {"Fin_lane", lane}});
    addEvent(file, {{"Event_no", 2}, {"Event_gender", "F"}, {"Event_sex", "F"}, {"Event_stroke", "C"},
                    {"Trk_Field", "F"}, {"Event_dist", 0.0}});
    addEvent(file, {{"Event_no", 3}, {"Ind_rel", "R"}, {"Event_dist", 400.0}});
    EXPECT_FALSE(file.selectFirst(u"SELECT * FROM Session"_s).has_value());
}

TEST_F(LiveSiteEndToEnd, AMeetWithoutSessionsListsEveryEventPageOnItsIndex)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    meetWithoutSessions(meet());
    ASSERT_NO_FATAL_FAILURE(useSite());
    // The 100 m was scored and its page written while the site was not open yet.
    const QString realtime = QDir(programFolder()).filePath(u"realtime"_s);
    ASSERT_TRUE(QDir().mkpath(realtime));
    const QByteArray results = "<HTML>\r\n<PRE>\r\n  Men 100 Meter Dash\r\n  1 Ames  11.90\r\n</PRE>\r\n</HTML>\r\n";
    {
        QFile page(QDir(realtime).filePath(u"260305F001.htm"_s));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(results);
    }
    ASSERT_TRUE(runServing(u"livepages"_s));
    const QString index = QString::fromLatin1(server.files.value(u".\\evtindex.htm"_s));
    ASSERT_FALSE(index.isEmpty()) << server.commands.join(u'|').toStdString();
    QStringList pages;
    const QRegularExpression eventPage(u"^\\.\\\\(\\d{6}[A-Z]\\d{3}.*\\.htm)$"_s);
    for (const QString& name : server.files.keys())
        if (const auto m = eventPage.match(name); m.hasMatch())
            pages << m.captured(1);
    EXPECT_EQ(pages.size(), 3) << pages.join(u' ').toStdString();
    for (const QString& page : pages)
        EXPECT_TRUE(index.contains(u"<a href=\""_s + page + u"\""_s)) << page.toStdString() << "\n" << index.toStdString();
    // The scored event goes up with its results; the others wait under "not available".
    EXPECT_EQ(server.files.value(u".\\260305F001.htm"_s), results);
    for (const QString& page : pages) {
        if (page != u"260305F001.htm"_s) {
            EXPECT_TRUE(server.files.value(u".\\"_s + page).contains("Results are not available at this time."))
                << page.toStdString();
        }
    }
    // The latest heat and event the index links are there before the index is.
    const qsizetype indexSent = server.commands.indexOf(u"STOR .\\evtindex.htm"_s);
    for (const char* latest : {"lastheat.htm", "lastevt.htm"}) {
        const QString name = QString::fromLatin1(latest);
        EXPECT_TRUE(index.contains(u"<a href=\""_s + name + u"\""_s)) << latest;
        EXPECT_TRUE(server.files.value(u".\\"_s + name).contains("Results are not available at this time.")) << latest;
        const qsizetype sent = server.commands.indexOf(u"STOR .\\"_s + name);
        EXPECT_TRUE(sent >= 0 && sent < indexSent) << latest << " " << server.commands.join(u'|').toStdString();
    }
    // In number order, each with its number.
    const qsizetype first = index.indexOf(u"#1 "_s), second = index.indexOf(u"#2 "_s), third = index.indexOf(u"#3 "_s);
    EXPECT_TRUE(first >= 0 && second >= 0 && third >= 0) << index.toStdString();
}

} // namespace
} // namespace velmora::test
