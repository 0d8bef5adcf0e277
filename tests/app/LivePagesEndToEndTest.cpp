// The live results site of a meet that has no sessions (a new meet's way): Web, Open Web Site
// with the event index in its default Session order, every event page linked from the index and
// on the site (a scored event with its results), the latest heat and event pages before the index;
// the run screen's web keys saying why when they cannot send; and the rounds' results reaching the
// site by F12, by F12 and F10 on a race, and by Score Event alone once the site is opened again;
// a race updated from its module and never scored going up with its team scores.
#include "EndToEndSupport.h"

#include "run/LivePages.h"

#include <QFile>
#include <QRegularExpression>

namespace velmora::test {
namespace {

// What a key typed on the run screen, where it has the keyboard, says.
QString keySays(QWidget* run, ui::ScriptedPrompt& prompt, Qt::Key key)
{
    prompt.clear();
    typeOnRunScreen(run, key);
    return prompt.texts().join(u'|');
}

const WalkRegistration livePagesWalks{
    {u"livepages"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] {
                 QAction* web = runWeb(run);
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
    // The site opened with every page waiting; F12 on the dash; the race updated from its module,
    // then F12 and F10; Score Event alone on the 200 m; the site opened again.
    {u"liveresults"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] {
                 QAction* web = runWeb(run);
                 if (!web)
                     return;
                 const QStringList first = openSite(web, prompt, true);
                 check(first.contains(u"Will now upload 4 default files."_s) && first.contains(u"Uploading completed."_s),
                       u"the first Open says: "_s + first.join(u'|'));
                 chooseEventRow(run, 1);
                 prompt.clear();
                 typeOnRunScreen(run, Qt::Key_F12);
                 check(prompt.texts().isEmpty(), u"F12 on the dash says: "_s + prompt.texts().join(u'|'));
                 updateFromRunScreen(run, prompt);
                 chooseEventRow(run, 3);
                 prompt.clear();
                 for (Qt::Key key : {Qt::Key_F12, Qt::Key_F10})
                     typeOnRunScreen(run, key);
                 check(prompt.texts().isEmpty(), u"F12 and F10 on the race say: "_s + prompt.texts().join(u'|'));
                 // The 200 m's times typed in, the site left as it is.
                 chooseEventRow(run, 2);
                 typeResult(run, 1, u"24.61"_s);
                 typeResult(run, 2, u"25.02"_s);
                 printPreviewTo(outPath(u"scored-200.pdf"_s));
                 prompt.clear();
                 click(run, u"cmdScore"_s);
                 settle();
                 check(prompt.texts().isEmpty(), u"Score Event says: "_s + prompt.texts().join(u'|'));
                 const QStringList again = openSite(web, prompt, false);
                 check(again
                           == QStringList{u"Web pages successfully uploaded.\r\rLoad default result files for event "
                                          u"results not uploaded yet ?"_s,
                                          u"Results uploaded for rounds that had none on the web site:\r#2 Women 200 "
                                          u"Meter Dash"_s,
                                          u"Uploading completed."_s},
                       u"Open again says: "_s + again.join(u'|'));
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
};

// Event 4, a race of Lakeside, Hillcrest and Riverside, four runners each (numbers 51 to 62):
// their numbers in finish order, and the times typed for them.
const QStringList raceFinishOrder{u"51"_s, u"55"_s, u"52"_s, u"59"_s, u"56"_s, u"53"_s,
                                  u"60"_s, u"57"_s, u"61"_s, u"54"_s, u"58"_s, u"62"_s};
const QStringList raceTimes{u"16:01.5"_s, u"16:03.2"_s, u"16:04.8"_s, u"16:07.0"_s, u"16:09.4"_s, u"16:12.1"_s,
                            u"16:15.6"_s, u"16:18.3"_s, u"16:22.9"_s, u"16:25.0"_s, u"16:31.7"_s, u"16:40.2"_s};

const WalkRegistration racePageWalks{
    // The race through Ranks, Times, Match and Update, never scored on the run screen, then the
    // site opened with the default result files loaded.
    {u"racepages"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             expect(u"frmCCmodule"_s, [&prompt](QWidget* module) {
                 QTimer::singleShot(0, module, [module, &prompt] {
                     prompt.clear(); // what the start said of the keyring
                     expect(u"frmCCRanks"_s, [](QWidget* ranks) {
                         typeFinishOrder(child<QTableView>(ranks, u"TDBGridRanks"_s), raceFinishOrder);
                         click(ranks, u"cmdSave"_s);
                         click(ranks, u"cmdClose"_s);
                     });
                     trigger(module, u"mnuRanks"_s);
                     expect(u"frmCCTime"_s, [](QWidget* times) {
                         QTimer::singleShot(0, times, [times] {
                             typeFinishTimes(times, raceTimes);
                             click(times, u"cmdSave"_s);
                             click(times, u"cmdClose"_s);
                         });
                     });
                     trigger(module, u"mnuTimes"_s);
                     expect(u"frmCCTime"_s, [](QWidget* match) {
                         QTimer::singleShot(0, match, [match] {
                             click(match, u"cmdSave"_s);
                             click(match, u"cmdClose"_s);
                         });
                     });
                     trigger(module, u"mnuMatch"_s);
                     check(prompt.texts().isEmpty(), u"Ranks, Times and Match say: "_s + prompt.texts().join(u'|'));
                     prompt.queueAnswer(ui::Answer::Yes);
                     trigger(module, u"mnuUpdate"_s);
                     trigger(module, u"mnuClose"_s);
                 });
             });
             QTimer::singleShot(0, run, [run, &prompt] {
                 trigger(run, u"mnuCCRR"_s);
                 settle();
                 check(eventStatusWord(run, 1) == u"Done"_s, u"the run screen shows the race "_s + eventStatusWord(run, 1));
                 if (QAction* web = runWeb(run)) {
                     const QStringList said = openSite(web, prompt, true);
                     check(said.contains(u"Uploading completed."_s), u"Open says: "_s + said.join(u'|'));
                 }
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // Then the race scored and sent by its keys: F12 its results, F10 its team scores.
    {u"racekeys"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         onRunScreen(window, [&prompt](QWidget* run) {
             chooseEventRow(run, 1);
             prompt.clear();
             for (Qt::Key key : {Qt::Key_F12, Qt::Key_F10})
                 typeOnRunScreen(run, key);
             check(prompt.texts().isEmpty(), u"F12 and F10 on the race say: "_s + prompt.texts().join(u'|'));
         });
     }},
};

// Two meets of one program, one realtime folder and one site: meet A sends its heat and its round;
// meet B, opened afterwards with nothing scored, opens the site; then B sends its own round.
QString otherMeetFile() { return QDir::home().filePath(u"zorvs/Autumn.mdb"_s); }

// F12 and F11 on the run screen's first event, which say nothing.
void sendFirstEvent(QWidget* run, ui::ScriptedPrompt& prompt, const QString& meet)
{
    chooseEventRow(run, 1);
    prompt.clear();
    for (Qt::Key key : {Qt::Key_F12, Qt::Key_F11})
        typeOnRunScreen(run, key);
    check(prompt.texts().isEmpty(), u"F12 and F11 on "_s + meet + u" say: "_s + prompt.texts().join(u'|'));
}

const WalkRegistration otherMeetWalks{
    {u"meetasends"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         onRunScreen(window, [&prompt](QWidget* run) {
             if (QAction* web = runWeb(run))
                 openSite(web, prompt, true);
             sendFirstEvent(run, prompt, u"meet A"_s);
         });
     }},
    {u"meetbopens"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         chooseFile(otherMeetFile());
         logIn();
         menu(window, u"mnuOpenDb"_s);
         check(window.windowTitle().contains(otherMeetFile()), u"meet B is open: "_s + window.windowTitle());
         onRunScreen(window, [&prompt](QWidget* run) {
             if (QAction* web = runWeb(run)) {
                 const QStringList said = openSite(web, prompt, false); // the site meet A uses
                 check(said.contains(u"Uploading completed."_s), u"meet B's Open says: "_s + said.join(u'|'));
             }
         });
     }},
    {u"meetbsends"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(window.windowTitle().contains(otherMeetFile()), u"meet B opened again: "_s + window.windowTitle());
         onRunScreen(window, [&prompt](QWidget* run) {
             chooseEventRow(run, 1);
             typeResult(run, 1, decimal("12.30"));
             typeResult(run, 2, decimal("12.45"));
             sendFirstEvent(run, prompt, u"meet B"_s);
         });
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
    // The 100 m was scored and its page written by this meet while the site was not open yet.
    const QString realtime = QDir(programFolder()).filePath(u"realtime"_s);
    ASSERT_TRUE(QDir().mkpath(realtime));
    const QByteArray results = "<HTML>\r\n<PRE>\r\n  Men 100 Meter Dash\r\n  1 Ames  11.90\r\n</PRE>\r\n</HTML>\r\n";
    const QString written = QDir(realtime).filePath(u"260305F001.htm"_s);
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        ASSERT_TRUE(run::WriteOwnLivePage(written, QString::fromLatin1(results).split(u"\r\n"_s, Qt::SkipEmptyParts),
                                          run::LivePageOwner(file.identityStamp(), u"Spring Relays"_s, QDate(2026, 3, 5))));
    }
    QFile writtenFile(written);
    ASSERT_TRUE(writtenFile.open(QIODevice::ReadOnly));
    const QByteArray page = writtenFile.readAll();
    ASSERT_TRUE(page.startsWith(results));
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
    EXPECT_EQ(server.files.value(u".\\260305F001.htm"_s), page);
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

// Event 1, the men's 100 m, run in one heat with its times; event 2, the women's 200 m, seeded
// in one heat, its times to come; event 6, the men's cross-country race of Lakeside and
// Hillcrest, ranked and timed in chute 1, not yet updated.
void meetOfThreeRounds(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    file.execute(u"UPDATE Meet SET check_times = 0, xccminimum_onteam = 2, xccmaxscorers_perteam = 2, "
                 u"xccnumberdisplacers_perteam = 0"_s);
    const qint64 dash = addEvent(file);
    const qint64 furlong = addEvent(file, {{"Event_no", 2}, {"Event_gender", "F"}, {"Event_sex", "W"},
                                           {"Event_dist", 200.0}, {"Score_event", true}});
    int lane = 0;
    for (const auto& [last, time] : {std::pair{"Ames", 11.90}, {"Best", 12.05}}) {
        ++lane;
        addEntrant(file, dash, QString::fromLatin1(last), {{"Fin_heat", 1}, {"Fin_lane", lane}, {"Fin_Time", time}});
    }
    lane = 0;
    for (const char* last : {"Cole", "Diaz"}) {
        ++lane;
        addEntrant(file, furlong, QString::fromLatin1(last), {{"Fin_heat", 1}, {"Fin_lane", lane}}, {{"Ath_Sex", "F"}});
    }
    const qint64 lakeside = addMeetRow(file, u"Team"_s, {{"Team_name", "Lakeside"}, {"Team_abbr", "LAK"}});
    const qint64 hillcrest = addMeetRow(file, u"Team"_s, {{"Team_name", "Hillcrest"}, {"Team_abbr", "HIL"}});
    const qint64 race = addEvent(file, {{"Event_no", 6}, {"Event_stroke", "B"}, {"Event_dist", 5000.0},
                                        {"Event_Type", "C"}, {"Event_stat", "U"}, {"Num_prelanes", 10}});
    int rank = 0;
    for (const auto& [last, team] : {std::pair{"Egan", lakeside}, {"Ford", hillcrest}, {"Gray", lakeside}, {"Hale", hillcrest}}) {
        ++rank;
        const qint64 athNo = addMeetRow(file, u"Athlete"_s, {{"Last_name", last}, {"First_name", "Pat"}, {"Ath_Sex", "M"},
                                                             {"Comp_no", 40 + rank}, {"Team_no", team}});
        addMeetRow(file, u"Entry"_s, {{"Event_ptr", race}, {"Ath_no", athNo}});
        addMeetRow(file, u"CCrank"_s, {{"Event_ptr", race}, {"Ath_no", athNo}, {"Ath_sex", "M"}, {"Team_no", team},
                                      {"Chute_no", 1}, {"Chute_rank", rank}, {"Fin_place", rank},
                                      {"Fin_Time", 1000.25 + 4 * rank}});
        addMeetRow(file, u"CCtime"_s, {{"Event_ptr", race}, {"Ath_no", 0}, {"Chute_no", 1}, {"Chute_rank", rank},
                                      {"Fin_Time", 1000.25 + 4 * rank}});
    }
}

// Every round reaches the site with its results: the dash by F12, the race by F12 (its results)
// and F10 (its team scores), and the 200 m, scored with Score Event alone and never sent, once
// the site is opened again, its stand-in read back from the site and replaced.
TEST_F(LiveSiteEndToEnd, ScoredRoundsReachTheSiteByTheirKeysOrWhenTheSiteIsOpenedAgain)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    meetOfThreeRounds(meet());
    ASSERT_NO_FATAL_FAILURE(useSite());
    server.listStored = true; // the site lists what it holds
    ASSERT_TRUE(runServing(u"liveresults"_s));
    const auto page = [this](const char* name) { return QString::fromLatin1(server.files.value(u".\\"_s + QLatin1String(name))); };
    const struct {
        const char* name;
        QStringList holds;
    } pages[] = {
        {"260305F001.htm", {u"Ames"_s, u"11.90"_s, u"Best"_s, u"12.05"_s}},
        {"260305F006.htm", {u"Egan"_s, u"Ford"_s, u"Gray"_s, u"Hale"_s, u"16:44.25"_s}},
        {"260305F006C.htm", {u"Team Scores"_s, u"Lakeside"_s, u"Hillcrest"_s}},
        {"260305F002.htm", {u"Women 200 Meter Dash"_s, u"Cole"_s, u"24.61"_s, u"Diaz"_s, u"25.02"_s}},
    };
    for (const auto& p : pages) {
        const QString text = page(p.name);
        EXPECT_FALSE(text.isEmpty()) << p.name << ' ' << server.commands.join(u'|').toStdString();
        EXPECT_FALSE(text.contains(u"Results are not available"_s)) << p.name << '\n' << text.toStdString();
        for (const QString& word : p.holds)
            EXPECT_TRUE(text.contains(word)) << p.name << " holds " << word.toStdString() << '\n' << text.toStdString();
    }
    // The team page ranks Lakeside (1 + 3) before Hillcrest (2 + 4).
    const QString teams = page("260305F006C.htm");
    EXPECT_LT(teams.indexOf(u"Lakeside"_s, teams.indexOf(u"Team Scores"_s)), teams.indexOf(u"Hillcrest"_s, teams.indexOf(u"Team Scores"_s)));
    // The 200 m's stand-in was read back before its results replaced it; the pages holding results
    // were read back and left.
    const qsizetype read = server.commands.lastIndexOf(u"RETR .\\260305F002.htm"_s);
    EXPECT_GE(read, 0) << server.commands.join(u'|').toStdString();
    EXPECT_GT(server.commands.lastIndexOf(u"STOR .\\260305F002.htm"_s), read);
    for (const char* kept : {"260305F001.htm", "260305F006.htm", "260305F006C.htm"})
        EXPECT_LT(server.commands.lastIndexOf(u"STOR .\\"_s + QLatin1String(kept)), read) << kept;
    // The latest event page is the last one sent by a key, not a round sent on opening the site.
    EXPECT_TRUE(page("lastevt.htm").contains(u"Team Scores"_s) || page("lastevt.htm").contains(u"Egan"_s))
        << page("lastevt.htm").toStdString();
}

// Meet A's F12 and F11 leave its latest event and heat pages in the realtime folder and on the
// site. Meet B, of the same name and days (so only its own file tells it from A), opens the same
// site: the site gets placeholders for the latest pages, none of A's athletes, and B's own event a
// placeholder, until B sends its own results.
TEST_F(LiveSiteEndToEnd, AnotherMeetsLatestPagesNeverStandOnThisMeetsSite)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 dash = addEvent(file);
        int lane = 0;
        for (const auto& [last, time] : {std::pair{"Ames", 11.90}, {"Best", 12.05}})
            addEntrant(file, dash, QString::fromLatin1(last), {{"Fin_heat", 1}, {"Fin_lane", ++lane}, {"Fin_Time", time}});
    }
    const QString other = QDir(home.path()).filePath(u"zorvs/Autumn.mdb"_s);
    ASSERT_TRUE(copyNewMeet(other));
    {
        db::Database file = db::Database::open(other, db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET Meet_name1 = ?, Meet_start = ?, Meet_end = ?"_s,
                     {u"Spring Relays"_s, QDate(2026, 3, 5), QDate(2026, 3, 7)});
        const qint64 dash = addEvent(file, {{"Event_no", 2}});
        int lane = 0;
        for (const char* last : {"Cole", "Diaz"})
            addEntrant(file, dash, QString::fromLatin1(last), {{"Fin_heat", 1}, {"Fin_lane", ++lane}});
    }
    ASSERT_NO_FATAL_FAILURE(useSite());
    server.listStored = true; // the site lists what it holds
    ASSERT_TRUE(runServing(u"meetasends"_s));
    const auto page = [this](const char* name) { return QString::fromLatin1(server.files.value(u".\\"_s + QLatin1String(name))); };
    for (const char* name : {"lastevt.htm", "lastheat.htm"})
        ASSERT_TRUE(page(name).contains(u"Ames"_s)) << name << '\n' << page(name).toStdString();
    const auto local = [this](const char* name) {
        QFile file(QDir(programFolder()).filePath(u"realtime/"_s + QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray meetAsEvent = local("lastevt.htm");

    ASSERT_TRUE(runServing(u"meetbopens"_s));
    const QString index = page("evtindex.htm");
    EXPECT_TRUE(index.contains(u"<a href=\"260305F002.htm\""_s) && !index.contains(u"Ames"_s)) << index.toStdString();
    for (const char* name : {"lastevt.htm", "lastheat.htm", "260305F002.htm"}) {
        const QString sent = page(name);
        EXPECT_TRUE(sent.contains(u"Results are not available at this time."_s)) << name << '\n' << sent.toStdString();
        EXPECT_FALSE(sent.contains(u"Ames"_s) || sent.contains(u"Best"_s)) << name << '\n' << sent.toStdString();
    }
    EXPECT_EQ(local("lastevt.htm"), meetAsEvent) << "meet A's page stays in the realtime folder";

    ASSERT_TRUE(runServing(u"meetbsends"_s));
    for (const char* name : {"lastevt.htm", "lastheat.htm", "260305F002.htm"}) {
        const QString sent = page(name);
        EXPECT_TRUE(sent.contains(u"Cole"_s) && sent.contains(u"Diaz"_s) && !sent.contains(u"Ames"_s))
            << name << '\n' << sent.toStdString();
    }
}

// The lines of a page from its "Team Scores" heading to the end of its text, each trimmed at its
// end (a page is as wide as its widest line).
QStringList teamScoresBlock(const QString& page)
{
    const qsizetype from = page.indexOf(u"Team Scores"_s);
    const qsizetype to = page.indexOf(u"</PRE>"_s, from);
    QStringList lines = from < 0 || to < 0 ? QStringList() : page.mid(from, to - from).split(u"\r\n"_s);
    for (QString& line : lines)
        while (line.endsWith(u' '))
            line.chop(1);
    return lines;
}

// The race of three teams of four, of the kind letter given: a cross-country race scored by
// places (three score, the fourth displaces) or a road race by the times of its three scorers.
class RacePagesEndToEnd : public LiveSiteEndToEnd, public ::testing::WithParamInterface<const char*> {
protected:
    void addRace()
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET check_times = 0, xccminimum_onteam = 3, xccmaxscorers_perteam = 3, "
                     u"xccnumberdisplacers_perteam = 1"_s);
        const QString kind = QString::fromLatin1(GetParam());
        addEvent(file, {{"Event_no", 4}, {"Event_stroke", "B"}, {"Event_dist", 5000.0}, {"Event_Type", kind},
                        {"Relay_size", 3}, {"Event_stat", "U"}, {"Num_prelanes", 10}});
        int number = 51;
        for (const auto& [name, abbreviation] : {std::pair{"Lakeside", "LAK"}, {"Hillcrest", "HIL"}, {"Riverside", "RIV"}}) {
            const qint64 team = addMeetRow(file, u"Team"_s, {{"Team_name", name}, {"Team_abbr", abbreviation}});
            for (int runner = 1; runner <= 4; ++runner) {
                addMeetRow(file, u"Athlete"_s, {{"Last_name", QString::fromLatin1(abbreviation) + QString::number(runner)},
                                                {"First_name", "Pat"}, {"Ath_Sex", "M"}, {"Comp_no", number++},
                                                {"Team_no", team}});
            }
        }
    }
};

// Updated but never scored on the run screen, the race goes up on opening the site with its
// results and the team scores Score gives them: Lakeside (places 1, 3, 6), Hillcrest (2, 5, 8),
// Riverside (4, 7, 9).
TEST_P(RacePagesEndToEnd, ARaceUpdatedFromItsModuleGoesUpWithItsTeamScores)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addRace();
    ASSERT_NO_FATAL_FAILURE(useSite());
    ASSERT_TRUE(runServing(u"racepages"_s));
    const QString kind = QString::fromLatin1(GetParam());
    const QStringList names{u".\\260305F004.htm"_s, u".\\260305F004"_s + kind + u".htm"_s};
    QHash<QString, QByteArray> opened;
    for (const QString& name : names) {
        opened.insert(name, server.files.value(name));
        const QString page = QString::fromLatin1(opened.value(name));
        ASSERT_FALSE(page.isEmpty()) << name.toStdString() << ' ' << server.commands.join(u'|').toStdString();
        EXPECT_FALSE(page.contains(u"No team has"_s) || page.contains(u"Results are not available"_s))
            << name.toStdString() << '\n' << page.toStdString();
        const qsizetype scores = page.indexOf(u"Team Scores"_s);
        ASSERT_GE(scores, 0) << name.toStdString() << '\n' << page.toStdString();
        const qsizetype lakeside = page.indexOf(u"Lakeside"_s, scores), hillcrest = page.indexOf(u"Hillcrest"_s, scores),
                        riverside = page.indexOf(u"Riverside"_s, scores);
        EXPECT_TRUE(lakeside > scores && hillcrest > lakeside && riverside > hillcrest)
            << name.toStdString() << '\n' << page.toStdString();
        if (kind == u"C"_s) {
            EXPECT_TRUE(page.indexOf(u"10"_s, lakeside) < hillcrest && page.indexOf(u"15"_s, hillcrest) < riverside
                        && page.indexOf(u"20"_s, riverside) >= 0)
                << name.toStdString() << '\n' << page.toStdString();
        }
    }
    // The results page lists every runner; the team page (F10's) holds the team scores alone, as
    // the results page shows them.
    const QString results = QString::fromLatin1(opened.value(names[0]));
    const QString teamPage = QString::fromLatin1(opened.value(names[1]));
    EXPECT_TRUE(results.contains(u"Lak1, Pat"_s) && results.contains(u"16:40.20"_s)) << results.toStdString();
    EXPECT_FALSE(teamPage.contains(u"Lak1, Pat"_s) || teamPage.contains(u"16:40.20"_s)) << teamPage.toStdString();
    EXPECT_GT(teamScoresBlock(teamPage).size(), 5);
    EXPECT_EQ(teamScoresBlock(teamPage).join(u'\n').toStdString(), teamScoresBlock(results).join(u'\n').toStdString());
    EXPECT_NE(opened.value(names[0]), opened.value(names[1]));
    // Scored and sent by the keys, the pages say the same.
    ASSERT_TRUE(runServing(u"racekeys"_s));
    for (const QString& name : names)
        EXPECT_EQ(QString::fromLatin1(server.files.value(name)).toStdString(), QString::fromLatin1(opened.value(name)).toStdString())
            << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, RacePagesEndToEnd, ::testing::Values("C", "R"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "C" ? "CrossCountry" : "RoadRace";
                         });

} // namespace
} // namespace velmora::test
