#include "web/WebPublishing.h"

#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/net/FtpUpload.h"
#include "reports/LanguageLabels.h"
#include "run/LivePages.h"
#include "support/FtpTestServer.h"
#include "support/NewMeet.h"
#include "support/TestFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

using namespace velmora::web;
using namespace Qt::StringLiterals;

namespace velmora::test {
namespace {

class WebPublishingTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString path = QDir(programDir()).filePath(u"meet.mdb"_s);
        ASSERT_TRUE(copyNewMeet(path));
        meet = db::Database::open(path, db::OpenMode::Exclusive);
        for (int no : {1, 2})
            addMeetRow(meet, u"Event"_s,
                       {{"Event_no", no}, {"Event_sex", "M"}, {"Event_gender", "M"}, {"Ind_rel", "I"},
                        {"Trk_Field", "T"}, {"Event_dist", 100}, {"Event_stroke", "A"}, {"Low_age", 0},
                        {"High_Age", 109}, {"Res_Meas", "M"}, {"Event_rounds", no}});
        web.address = server.address();
        web.userName = server.user;
        web.password = server.password;
        web.plainFtp = true; // the test server offers no TLS
        web.unixServer = true;
        services.systemFormats.dateOrder = 1;
        services.systemFormats.dateSeparator = u"/"_s;
        screen.status = [this](const QString& caption) { captions << caption; };
        screen.keepAlive = [] { QCoreApplication::processEvents(); };
    }
    void TearDown() override
    {
        ftp.closeSite([] { QCoreApplication::processEvents(); });
        meet.close();
        QLocale::setDefault(QLocale::system());
        FolderTest::TearDown();
    }
    WebPublisher publisher(int timeoutMs = 10000)
    {
        WebPublisher::Meet facts{&meet, &services, &labels, {u"Spring Meet "_s, QDate(2008, 6, 14), QDate(2008, 6, 14), u"1.0"_s},
                                 owner()};
        if (!withResults.empty()) {
            facts.roundsWithResults = [this] { return withResults; };
            facts.resultsPage = [this](const run::EventRoundKey& round, const QString& scoreLetter, int refresh, bool,
                                       QString* why) -> std::optional<QStringList> {
                listed << round.roundLetter + QString::number(round.eventPtr) + scoreLetter.trimmed();
                if (unlistable.contains(round.roundLetter + QString::number(round.eventPtr))) {
                    *why = u"No entries in this event !"_s;
                    return std::nullopt;
                }
                return QStringList{u"<HTML>"_s, u"<PRE>Results of "_s + round.roundLetter + QString::number(round.eventPtr)
                                                     + u", every "_s + QString::number(refresh) + u" s</PRE>"_s,
                                   u"</HTML>"_s};
            };
        }
        return WebPublisher(ftp, web, prompt(), facts, screen, timeoutMs);
    }
    qint64 eventPtrOf(int eventNo)
    {
        return meet.selectFirst(u"SELECT Event_ptr FROM Event WHERE Event_no = ?"_s, {eventNo})->toLong(u"Event_ptr"_s);
    }
    QString owner() { return run::LivePageOwner(meet.identityStamp(), u"Spring Meet"_s, QDate(2008, 6, 14)); }
    QString realtime(const QString& name) const { return QDir(run::RealtimeFolder()).filePath(name); }
    QByteArray local(const QString& name) const
    {
        QFile file(QDir(programDir()).filePath(u"realtime/"_s + name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    FtpTestServer server;
    net::FtpService ftp;
    run::WebSettings web;
    run::LiveUploadScreen screen;
    QStringList captions;
    common::BasicMeetServices services;
    reports::MainLanguageLabels labels;
    db::Database meet;
    // The rounds with results the meet answers, those whose list says nothing, and those listed.
    std::vector<run::EventRoundKey> withResults;
    QStringList unlistable;
    QStringList listed;
};

// The log-on lists the root or the first folder of the working directory; the pages go to the
// working directory as written, in the four styles of the two server types.
TEST_F(WebPublishingTest, TheSiteIsOpenedAndThePagesGoWhereTheDirectorySays)
{
    const struct {
        bool unix;
        const char* directory;
        const char* listed;
        const char* frame;
    } cases[] = {
        {true, "", "NLST /", "./index.htm"},
        {true, "   ", "NLST /", "./index.htm"},
        {true, "main/results", "NLST /main/", "/main/results/index.htm"},
        {true, "/results", "NLST /", "//results/index.htm"},
        {false, "", "NLST \\", ".\\index.htm"},
        {false, "main\\results", "NLST \\main\\", "\\main\\results\\index.htm"},
    };
    for (const auto& c : cases) {
        ftp.closeSite([] { QCoreApplication::processEvents(); });
        server.files.clear();
        server.commands.clear();
        prompt().clear();
        web.unixServer = c.unix;
        web.directory = QString::fromLatin1(c.directory);
        WebPublisher site = publisher();
        ASSERT_TRUE(site.LogOnCheck()) << c.directory << prompt().texts().join(u'|').toStdString();
        EXPECT_EQ(prompt().texts(), QStringList{u"Site successfully opened."_s});
        EXPECT_TRUE(ftp.WebSiteOpen);
        EXPECT_TRUE(server.commands.contains(QString::fromLatin1(c.listed))) << server.commands.join(u'|').toStdString();
        ASSERT_TRUE(site.WriteFramePage());
        ASSERT_TRUE(site.WriteEventIndexPage(IndexOrder::Session));
        ASSERT_TRUE(site.WriteWelcomePage());
        const QString frame = QString::fromLatin1(c.frame);
        EXPECT_EQ(server.files.value(frame), local(u"index.htm"_s)) << c.frame;
        QString index = frame;
        index.replace(u"index.htm"_s, u"evtindex.htm"_s);
        EXPECT_EQ(server.files.value(index), local(u"evtindex.htm"_s)) << c.frame;
        EXPECT_TRUE(local(u"evtindex.htm"_s).contains("Spring Meet"));
        EXPECT_EQ(server.commands.filter(u"USER"_s).size(), 1) << "one log-in for the whole run";
        EXPECT_EQ(prompt().texts().size(), 1) << prompt().texts().join(u'|').toStdString();
    }
    // Open, the credentials are not sent again: a changed user takes effect after Close.
    web.userName = u"someone-else"_s;
    ASSERT_TRUE(publisher().WriteFramePage());
    EXPECT_TRUE(server.commands.filter(u"someone-else"_s).isEmpty());
    ftp.closeSite([] { QCoreApplication::processEvents(); });
    EXPECT_FALSE(ftp.WebSiteOpen);
    for (int i = 0; i < 50 && !server.commands.contains(u"QUIT"_s); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(server.commands.contains(u"QUIT"_s));
}

// A refused log-in or a missing folder is said at once with the server's reply; a site that
// answers nothing is said after the time-out; a dropped link is said as the loading error.
TEST_F(WebPublishingTest, ALogOnThatFailsIsSaidAndLeavesTheSiteClosed)
{
    const struct {
        FtpTestServer::Mode mode;
        const char* directory;
        const char* starts;
    } cases[] = {
        {FtpTestServer::Mode::RefuseLogin, "", "Error Loading: \r530 Login incorrect.\rError Number: "},
        {FtpTestServer::Mode::Normal, "gone/results", "Error Loading: \r550 Failed to open directory.\rError Number: "},
        {FtpTestServer::Mode::Stall, "",
         "More than 15 seconds have elapsed and no response from the web site has occurred.\rUnable to open the web "
         "site and unable to upload the HTML pages."},
        {FtpTestServer::Mode::Drop, "", "Error Loading: \r"},
    };
    server.missingFolders = {u"/gone/"_s};
    for (const auto& c : cases) {
        ftp.closeSite([] { QCoreApplication::processEvents(); });
        prompt().clear();
        server.mode = c.mode;
        web.directory = QString::fromLatin1(c.directory);
        EXPECT_FALSE(publisher(600).LogOnCheck());
        ASSERT_EQ(prompt().texts().size(), 1);
        EXPECT_TRUE(prompt().lastText().startsWith(QString::fromLatin1(c.starts))) << prompt().lastText().toStdString();
        EXPECT_FALSE(prompt().lastText().contains(server.password));
        EXPECT_FALSE(ftp.WebSiteOpen);
    }
    // A site without TLS, plain FTP not ticked: the program's own sentence comes before the
    // server's reply, which would read as a refused password.
    server.mode = FtpTestServer::Mode::Normal;
    web.directory.clear();
    web.plainFtp = false;
    ftp.closeSite([] { QCoreApplication::processEvents(); });
    server.commands.clear();
    prompt().clear();
    EXPECT_FALSE(publisher().LogOnCheck());
    EXPECT_EQ(prompt().texts(), QStringList{net::NoTlsMessage(server.address())
                                            + u"\r\rError Loading: \r502 Command not implemented.\rError Number: 64"_s});
    EXPECT_TRUE(server.commands.filter(u"USER"_s).isEmpty() && server.commands.filter(u"PASS"_s).isEmpty());
    web.plainFtp = true;
    web.address = u"127.0.0.1:1"_s;
    prompt().clear();
    EXPECT_FALSE(publisher().LogOnCheck());
    EXPECT_TRUE(prompt().lastText().startsWith(u"Unable to connect to host"_s)) << prompt().lastText().toStdString();
    web.address = u"http://example.org"_s;
    prompt().clear();
    EXPECT_FALSE(publisher().LogOnCheck());
    EXPECT_EQ(prompt().lastText(), net::CheckFtpAddress(web.address));
}

// A page without an answer in time asks whether to go on: OK goes on, Cancel stops.
TEST_F(WebPublishingTest, AnUnansweredPageAsksWhetherToGoOn)
{
    ASSERT_TRUE(publisher().LogOnCheck());
    server.mode = FtpTestServer::Mode::Stall;
    prompt().clear();
    prompt().queueAnswer(ui::Answer::Ok);
    EXPECT_TRUE(publisher(400).WriteFramePage());
    prompt().queueAnswer(ui::Answer::Cancel);
    EXPECT_FALSE(publisher(400).WriteEventIndexPage(IndexOrder::EventNumber));
    prompt().queueAnswer(ui::Answer::Cancel);
    EXPECT_FALSE(publisher(400).WriteWelcomePage());
    EXPECT_EQ(prompt().texts(),
              (QStringList{u"The Index Frame upload has gone 15 seconds without a receipt verification from the web site."_s,
                           u"The Event Index upload has gone 15 seconds without a receipt verification from the web site."_s,
                           u"The Main.htm upload has gone 15 seconds without a receipt verification from the web site."_s}));
    EXPECT_EQ(prompt().shown().first().kind, ui::ScriptedPrompt::Kind::OkCancel);

    server.mode = FtpTestServer::Mode::RefuseFile;
    prompt().clear();
    EXPECT_FALSE(publisher().WriteFramePage());
    EXPECT_TRUE(prompt().lastText().startsWith(u"Error creating index.htm: \r553 Could not create file."_s))
        << prompt().lastText().toStdString();
}

// The placeholders: the site's pages of this meet listed, a page written and sent for every
// result page the listing lacks, and none at all when every page is there.
TEST_F(WebPublishingTest, PlaceholdersGoOnlyWhereTheSiteHasNoPage)
{
    web.directory = u"results"_s;
    ASSERT_TRUE(publisher().LogOnCheck());
    // Event 1 has one round (F001), event 2 two (F002, P002); the site has F001 in other letters,
    // a page of another meet and a stale page of this one.
    server.listing = {u"/results/080614f001.HTM"_s, u"070101F002.htm"_s, u"080614F099.htm"_s, u"index.htm"_s};
    prompt().clear();
    captions.clear();
    ASSERT_TRUE(publisher().UploadPlaceholderPages()) << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(prompt().texts(), QStringList{u"Will now upload 2 default files."_s});
    EXPECT_TRUE(server.commands.contains(u"NLST /results/"_s));
    EXPECT_FALSE(server.files.contains(u"/results/080614F001.htm"_s));
    ASSERT_TRUE(server.files.contains(u"/results/080614F002.htm"_s));
    ASSERT_TRUE(server.files.contains(u"/results/080614P002.htm"_s));
    EXPECT_EQ(server.files.value(u"/results/080614P002.htm"_s), local(u"080614P002.htm"_s));
    EXPECT_TRUE(local(u"080614P002.htm"_s).contains("Prelims\r\n \r\n  Results are not available at this time.\r\n"));
    ASSERT_FALSE(captions.isEmpty());
    EXPECT_EQ(captions.first(), u"Downloading directory of result files"_s);
    EXPECT_TRUE(captions.last().startsWith(u"Uploading Default HTML for "_s)) << captions.last().toStdString();

    server.listing = {u"080614F001.htm"_s, u"080614F002.htm"_s, u"080614P002.htm"_s};
    prompt().clear();
    ASSERT_TRUE(publisher().UploadPlaceholderPages());
    EXPECT_EQ(prompt().texts(), QStringList{u"No default files are needed.\rAll 3 result files are already uploaded as "
                                            u"result files or default files."_s});

    // A fresh site answers an empty listing: every page gets its placeholder.
    server.listing.clear();
    server.files.clear();
    prompt().clear();
    ASSERT_TRUE(publisher().UploadPlaceholderPages());
    EXPECT_EQ(server.files.size(), 3);

    // No answer to the listing, or to an upload: said, and the run stops.
    server.mode = FtpTestServer::Mode::Stall;
    prompt().clear();
    EXPECT_FALSE(publisher(400).UploadPlaceholderPages());
    EXPECT_EQ(prompt().texts(), QStringList{u"Downloading Directory from web has taken more than 15 seconds, so quitting "
                                            u"the attempt to upload default files for events not on web yet."_s});

    // The password is in no page and no message.
    for (QDirIterator it(programDir(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        if (file.fileName().endsWith(u".htm"_s) && file.open(QIODevice::ReadOnly)) {
            EXPECT_FALSE(file.readAll().contains(server.password.toUtf8())) << file.fileName().toStdString();
        }
    }
}

// A round that has results goes up with them where the site lacks its page or holds its
// stand-in still, and the run says which rounds' results it sent; a page with results on the site
// stays as it is, and a round whose list says nothing keeps its page.
TEST_F(WebPublishingTest, RoundsWithResultsReplaceTheirStandInsAndTheRunSaysWhichItSent)
{
    server.listStored = true;
    ASSERT_TRUE(publisher().LogOnCheck());
    const qint64 first = eventPtrOf(1);
    const qint64 second = eventPtrOf(2);
    // Event 1's final and event 2's preliminaries have results; the preliminaries list nothing yet.
    withResults = {{first, 0, u"F"_s}, {second, 0, u"P"_s}};
    unlistable = {u"P"_s + QString::number(second)};
    prompt().clear();
    ASSERT_TRUE(publisher().UploadPlaceholderPages()) << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(prompt().texts(),
              (QStringList{u"Will now upload 2 default files."_s,
                           u"Results uploaded for rounds that had none on the web site:\r#1 Men 100 Meter Dash"_s,
                           u"These rounds have results that could not be listed for the web site:\r#2 Men 100 Meter "
                           u"Dash Prelims: No entries in this event !"_s}));
    // The page as the meet listed it, marked as the meet's.
    const QByteArray results = "<HTML>\r\n<PRE>Results of F" + QByteArray::number(first)
                               + ", every 60 s</PRE>\r\n</HTML>\r\n<!-- Velmora meet " + owner().toLatin1() + " -->\r\n";
    EXPECT_EQ(server.files.value(u"./080614F001.htm"_s), results);
    EXPECT_EQ(local(u"080614F001.htm"_s), results);
    for (const char* name : {"./080614P002.htm", "./080614F002.htm"})
        EXPECT_TRUE(server.files.value(QString::fromLatin1(name)).contains("Results are not available")) << name;

    // Opened again once the preliminaries list: their stand-in is read back and replaced; the
    // final of event 1 is read back too and stays; the final of event 2 has no results.
    unlistable.clear();
    listed.clear();
    prompt().clear();
    server.commands.clear();
    ASSERT_TRUE(publisher().UploadPlaceholderPages()) << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(prompt().texts(),
              QStringList{u"Results uploaded for rounds that had none on the web site:\r#2 Men 100 Meter Dash Prelims"_s});
    EXPECT_EQ(listed, QStringList{u"P"_s + QString::number(second)}) << "event 1's page holds its results";
    EXPECT_TRUE(server.commands.contains(u"RETR ./080614F001.htm"_s) && server.commands.contains(u"RETR ./080614P002.htm"_s))
        << server.commands.join(u'|').toStdString();
    EXPECT_FALSE(server.commands.contains(u"RETR ./080614F002.htm"_s)) << "a round without results is not read back";
    EXPECT_TRUE(server.files.value(u"./080614P002.htm"_s).startsWith("<HTML>\r\n<PRE>Results of P"));
    EXPECT_EQ(server.files.value(u"./080614F001.htm"_s), results);

    // Nothing left to send: said as before.
    prompt().clear();
    ASSERT_TRUE(publisher().UploadPlaceholderPages());
    EXPECT_EQ(prompt().texts(), QStringList{u"No default files are needed.\rAll 3 result files are already uploaded as "
                                            u"result files or default files."_s});
}

// Every meet of the program writes into the one realtime folder, and meets may share a site:
// opening the site sends the latest heat and event pages and the result pages it finds here only
// when this meet wrote them, and leaves a latest page on the site only when this meet wrote it.
// Another meet's page (here one of the same name and first day), or one whose meet cannot be
// told, is replaced by a placeholder, and the other meet's page here stays as it was.
TEST_F(WebPublishingTest, OnlyThisMeetsPagesGoUpOrStayAsItsOwn)
{
    server.listStored = true;
    ASSERT_TRUE(publisher().LogOnCheck());
    const QString another = run::LivePageOwner(u"another meet's stamp"_s, u"Spring Meet"_s, QDate(2008, 6, 14));
    const QStringList ours{u"<HTML>"_s, u"<PRE>  1 Ames  11.90</PRE>"_s, u"</HTML>"_s};
    const QStringList theirs{u"<HTML>"_s, u"<PRE>  1 Zorn  13.10</PRE>"_s, u"</HTML>"_s};
    ASSERT_TRUE(run::WriteOwnLivePage(realtime(u"lastevt.htm"_s), ours, owner()));
    ASSERT_TRUE(run::WriteOwnLivePage(realtime(u"lastheat.htm"_s), theirs, another));
    ASSERT_TRUE(run::WriteOwnLivePage(realtime(u"080614P002.htm"_s), ours, owner()));
    ASSERT_TRUE(run::WriteOwnLivePage(realtime(u"080614F001.htm"_s), theirs, another));
    ASSERT_TRUE(run::WriteLivePage(realtime(u"080614F002.htm"_s), ours)); // written before pages were marked
    const QByteArray ourPage = local(u"lastevt.htm"_s);
    const QByteArray theirPage = local(u"lastheat.htm"_s);

    // A site of its own.
    prompt().clear();
    ASSERT_TRUE(publisher().WriteEventIndexPage(IndexOrder::Session)) << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(server.files.value(u"./lastevt.htm"_s), ourPage);
    EXPECT_TRUE(server.files.value(u"./lastheat.htm"_s).contains("Results are not available at this time."));
    EXPECT_EQ(local(u"lastheat.htm"_s), theirPage) << "the other meet's page stays in the folder";
    EXPECT_TRUE(server.commands.indexOf(u"STOR ./lastheat.htm"_s) < server.commands.indexOf(u"STOR ./evtindex.htm"_s));

    ASSERT_TRUE(publisher().UploadPlaceholderPages()) << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(server.files.value(u"./080614P002.htm"_s), local(u"080614P002.htm"_s));
    EXPECT_TRUE(server.files.value(u"./080614P002.htm"_s).contains("Ames"));
    for (const char* name : {"./080614F001.htm", "./080614F002.htm"}) {
        const QByteArray sent = server.files.value(QString::fromLatin1(name));
        EXPECT_TRUE(sent.contains("Results are not available at this time.") && !sent.contains("Zorn")
                    && !sent.contains("Ames"))
            << name;
    }

    // A site the other meet sent its latest event to, and another computer of this meet its
    // latest heat: the other meet's page gives way, this meet's stays.
    server.files[u"./lastevt.htm"_s] = theirPage;
    const QString ourHeatPath = QDir(programDir()).filePath(u"heat-of-another-computer.htm"_s);
    ASSERT_TRUE(run::WriteOwnLivePage(ourHeatPath, {u"<HTML>"_s, u"<PRE>  1 Quinn  10.95</PRE>"_s, u"</HTML>"_s},
                                      owner()));
    QFile ourHeat(ourHeatPath);
    ASSERT_TRUE(ourHeat.open(QIODevice::ReadOnly));
    server.files[u"./lastheat.htm"_s] = ourHeat.readAll();
    server.commands.clear();
    ASSERT_TRUE(publisher().WriteEventIndexPage(IndexOrder::Session));
    EXPECT_EQ(server.files.value(u"./lastevt.htm"_s), ourPage);
    EXPECT_TRUE(server.files.value(u"./lastheat.htm"_s).contains("Quinn"));
    EXPECT_FALSE(server.commands.contains(u"STOR ./lastheat.htm"_s)) << server.commands.join(u'|').toStdString();
}

} // namespace
} // namespace velmora::test
