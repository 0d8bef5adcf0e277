/*
 * Checks the way from results to pages on a web site: result lines from the report database, or
 * the rows of a heat, become HTML, are written to the realtime folder and go by FTP to a test
 * server. SetUp makes site, round and screen such that a plain send() succeeds, and a test then
 * changes what its case needs. Problems arrive as texts in prompt(), progress as captions, and the
 * uploaded pages in server.files. The layout of the heat page is checked without a server, on the
 * lines that LastHeatPageLines returns.
 */
#include "run/LiveUpload.h"

#include "common/MeetServices.h"
#include "database/session/ProgramSettings.h"
#include "platform/db/Database.h"
#include "platform/files/TextFile.h"
#include "platform/net/FtpUpload.h"
#include "reports/ReportDatabase.h"
#include "support/FtpTestServer.h"
#include "support/TestFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using namespace velmora::run;
using namespace velmora::common::HeatColumn;

namespace velmora::test {
namespace {

class LiveUploadTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        QDir(programDir()).mkpath("reports");
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        int seq = 0;
        for (const char* line : {"  1 O'Neil & <Co>   10.87", "  2 Best, Bea       11.02"}) {
            db::NewRow row = reportDb.addNew("resultsplain");
            row.set("heat_seq", ++seq);
            row.set("event_change", 1);
            row.set("text_line", QString::fromUtf8(line));
            row.set("event_name", "Boys 100 Meter Dash");
            row.update();
        }
        web.address = server.address();
        web.userName = server.user;
        web.password = server.password;
        web.plainFtp = true; // the test server offers no TLS
        web.unixServer = true;
        web.directory = "results";
        round.eventNo = 7;
        round.eventLetter = "A";
        round.meetStart = QDate(2006, 4, 15);
        round.heats = 2;
        round.pageOwner = "the open meet";
        screen.status = [this](const QString& caption) { captions << caption; };
        // Runs Qt's pending events, so work that depends on the event loop goes on during an
        // upload.
        screen.keepAlive = [] { QCoreApplication::processEvents(); };
    }
    // A successful send leaves the connection open, so it is closed here first. The database is
    // closed before the base class's part, as it was opened after it.
    void TearDown() override
    {
        ftp.closeSite([] { QCoreApplication::processEvents(); });
        reportDb.close();
        FolderTest::TearDown();
    }
    QString realtime(const QString& name) const { return QDir(programDir()).filePath("realtime/" + name); }
    // Sends with whatever the fixture's fields hold at the moment. A blank type is the ordinary
    // result page, and the wait is ten seconds unless a test shortens it.
    bool send(const QString& type = " ", int timeoutMs = 10000)
    {
        return SendLastEventPage(reportDb, round, type, ftp, web, prompt(), screen, timeoutMs);
    }
    // Looks in the two places where the password could show: the messages and the pages in the
    // realtime folder. The ASSERT leaves only this method, not the test that called it.
    void expectNoPassword()
    {
        for (const QString& text : prompt().texts())
            EXPECT_FALSE(text.contains(server.password)) << text.toStdString();
        for (const QString& name : QDir(QDir(programDir()).filePath("realtime")).entryList(QDir::Files)) {
            QFile file(realtime(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_FALSE(file.readAll().contains(server.password.toUtf8())) << name.toStdString();
        }
    }

    db::Database reportDb;
    FtpTestServer server;
    net::FtpService ftp;
    WebSettings web;
    LiveRoundFacts round;
    LiveUploadScreen screen;
    QStringList captions;
};

TEST_F(LiveUploadTest, RemotePathsFollowTheServerTypeAndDirectory)
{
    // A directory of blanks counts as none, and the path then starts with a dot. With a directory
    // it starts at the root. The server type decides between slash and backslash, also after the
    // dot.
    const struct {
        bool unix;
        const char* directory;
        const char* path;
    } cases[] = {{true, "", "./lastevt.htm"}, {true, "   ", "./lastevt.htm"}, {true, "results", "/results/lastevt.htm"},
                 {false, "", ".\\lastevt.htm"}, {false, "web", "\\web\\lastevt.htm"}};
    for (const auto& c : cases) {
        WebSettings w;
        w.unixServer = c.unix;
        w.directory = c.directory;
        EXPECT_EQ(RemotePagePath(w, "lastevt.htm"), c.path);
    }
}

TEST_F(LiveUploadTest, BothPagesAreWrittenAndSent)
{
    ASSERT_TRUE(send());
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
    EXPECT_TRUE(server.files.contains("/results/lastevt.htm"));
    EXPECT_TRUE(server.files.contains("/results/060415F007A.htm"));
    QFile local(realtime("lastevt.htm"));
    ASSERT_TRUE(local.open(QIODevice::ReadOnly));
    EXPECT_EQ(server.files.value("/results/lastevt.htm"), local.readAll());
    EXPECT_EQ(captions, (QStringList{"Sending Event Result for Index to the Web...", "Completed Sending Event to the Web..."}));
    EXPECT_TRUE(ftp.WebSiteOpen);
    EXPECT_TRUE(QFile::exists(realtime("060415F007A.htm")));
    for (const char* page : {"lastevt.htm", "060415F007A.htm"})
        EXPECT_TRUE(IsOwnLivePageFile(realtime(page), round.pageOwner)) << page << " is marked as the meet's";
    expectNoPassword();

    // A team-score page: only it goes to the site, under its letter.
    server.files.clear();
    ASSERT_TRUE(send("C"));
    // The files were cleared before, so a lastevt.htm sent along would show up here and fail the
    // test.
    EXPECT_EQ(server.files.keys(), QStringList{"/results/060415F007AC.htm"});
}

// The cases share one set of settings and run in a fixed order: the blank password stays in place
// until the spreadsheet case sets a real one, and prompt() is cleared so that each list of texts
// belongs to one case.
TEST_F(LiveUploadTest, MissingSettingsSwitchOffAndRefusals)
{
    web.password = "   ";
    EXPECT_FALSE(send());
    EXPECT_EQ(prompt().texts(),
              QStringList{"Please select Web from top of the Run Menu and enter FTP address, username, and password."});
    // The settings are checked before the pages are made, so not even the local copy exists.
    EXPECT_FALSE(QFile::exists(realtime("lastevt.htm")));
    prompt().clear();

    // The upload switch off: no check, the pages are written, nothing is sent.
    web.uploadSwitch = false;
    EXPECT_FALSE(send());
    // The password is still blank, so silence here shows that the settings were not looked at.
    EXPECT_TRUE(prompt().texts().isEmpty());
    EXPECT_TRUE(QFile::exists(realtime("lastevt.htm")));
    EXPECT_TRUE(server.files.isEmpty());
    // The spreadsheet page checks the settings whatever the switch says.
    EXPECT_FALSE(SendIndexSpreadsheetPage(reportDb, round, ftp, web, prompt(), screen));
    EXPECT_EQ(prompt().texts().size(), 1);
    prompt().clear();
    web.password = server.password;
    EXPECT_TRUE(SendIndexSpreadsheetPage(reportDb, round, ftp, web, prompt(), screen));
    // The switch is still off, so true does not mean here that a page was sent.
    EXPECT_TRUE(server.files.isEmpty());
    web.uploadSwitch = true;

    // A control character in the directory is refused before anything is written or sent.
    web.directory = "results\r\nDELE index.htm";
    // A line break ends an FTP command, so the rest of this name would reach the server as a
    // command of its own.
    EXPECT_FALSE(send());
    EXPECT_EQ(prompt().texts(), QStringList{"The FTP directory may not hold control characters."});
    prompt().clear();
    web.directory = "results";

    // A refused log-in is told at once with the server's reply; nothing more is sent.
    server.mode = FtpTestServer::Mode::RefuseLogin;
    EXPECT_FALSE(send());
    ASSERT_EQ(prompt().texts().size(), 2);
    EXPECT_TRUE(prompt().texts().at(0).startsWith("Error connecting to web site: "));
    EXPECT_EQ(prompt().texts().at(1), "Error: \r530 Login incorrect.");
    // The count covers the whole test, so it also shows that no earlier case got as far as a
    // log-in.
    EXPECT_EQ(server.commands.filter("USER").size(), 1) << "the second page is not tried";
    EXPECT_FALSE(ftp.WebSiteOpen);
    expectNoPassword();
}

// Without plain FTP ticked for the site, a server that offers no TLS gets no log-in at all: the
// refusal says why, once, and nothing more is tried. The setting is the site's own.
TEST_F(LiveUploadTest, ASiteWithoutTlsIsRefusedUnlessItsPlainFtpIsTicked)
{
    database::ProgramSettingsRecord settings;
    settings.FtpAddress = QStringLiteral("ftp://") + server.address();
    settings.FtpUserName = server.user;
    settings.FtpPassword = server.password;
    settings.WebFunctionKeys = true;
    web = WebSettingsOf(settings);
    EXPECT_FALSE(web.plainFtp);
    EXPECT_FALSE(send());
    EXPECT_EQ(prompt().texts(), QStringList{"Error connecting to web site: " + net::NoTlsMessage(server.address())
                                            + "\r\rError: \r502 Command not implemented."});
    // Without TLS the name and password would cross the network in readable form, so neither
    // command may be sent.
    EXPECT_TRUE(server.commands.filter("USER").isEmpty());
    EXPECT_TRUE(server.commands.filter("PASS").isEmpty());
    EXPECT_TRUE(server.files.isEmpty());
    expectNoPassword();

    // Permission is given for the bare address, while the record's address has a scheme in front;
    // WebSettingsOf has to match the two.
    ASSERT_TRUE(database::SetPlainFtpAllowed(settings, server.address(), true));
    web = WebSettingsOf(settings);
    EXPECT_TRUE(web.plainFtp);
    prompt().clear();
    EXPECT_TRUE(send()) << prompt().texts().join('|').toStdString();
    // The record names neither server type nor directory, which gives the path with a dot and a
    // backslash.
    EXPECT_TRUE(server.files.contains(".\\lastevt.htm")) << server.files.keys().join('|').toStdString();
}

TEST_F(LiveUploadTest, ATimeOutIsToldPerPageAndTheNextPageIsStillSent)
{
    server.mode = FtpTestServer::Mode::Stall;
    // The 300 ms only keep the test short: the message speaks of 15 seconds whatever wait was
    // passed. A time-out is told but does not make the send fail.
    EXPECT_TRUE(send(" ", 300));
    EXPECT_EQ(prompt().texts(),
              (QStringList{"The Event upload (Last Completed Event) has gone 15 seconds without a receipt verification "
                           "from the web site.",
                           "The Event upload (Event Result for the Index) has gone 15 seconds without a receipt "
                           "verification from the web site."}));
    EXPECT_EQ(server.commands.filter("STOR").size(), 2);
}

// Each row must bring all nine texts, in the order given below. The heat counts its rows from 1
// and the list from 0, hence r - 1.
common::HeatArray heatRows(const QList<QStringList>& rows)
{
    // name, age, team, wind, shown, dq, exh, value, heat place
    common::HeatArray heat(1, int(rows.size()), 0, common::HeatArrayLastColumn);
    for (int r = 1; r <= rows.size(); ++r) {
        const QStringList& c = rows.at(r - 1);
        for (int col = 0; col <= common::HeatArrayLastColumn; ++col)
            heat.set(r, col, " ");
        heat.set(r, Name, c.at(0));
        heat.set(r, AgeText, c.at(1));
        heat.set(r, TeamAbbr, c.at(2));
        heat.set(r, Wind, c.at(3));
        heat.set(r, ResultShown, c.at(4));
        heat.set(r, Disqualified, c.at(5) == "1");
        heat.set(r, Exhibition, c.at(6) == "1");
        heat.set(r, Result, c.at(7));
        heat.set(r, HeatPlaceShown, c.at(8));
    }
    return heat;
}

class LastHeatPageTest : public FolderTest, public ::testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(Separators, LastHeatPageTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("Point") : std::string("Comma"); });

// Disq and Exh have better times than Fast, 10.50 and 10.55 against 10.87, and are still listed
// after Slow, so the value alone does not decide the order. After them comes Ned, who has no
// result.
TEST_P(LastHeatPageTest, TheHeatIsListedBestFirstInFixedColumns)
{
    common::SystemFormats formats;
    formats.decimalPoint = GetParam();
    auto dec = [&](QString t) { return formats.decimalPoint ? t : t.replace('.', ','); };
    const common::BasicMeetServices services;
    const reports::MainLanguageLabels label; // the built-in English words
    LastHeatFacts facts;
    facts.eventNumber = "7";
    facts.eventTitle = "Boys 100 Meter Dash & Co";
    facts.heats = 3;
    facts.heat = 3;
    facts.heatWind = true;
    // The array ends at 2 and the page is for heat 3, so the wind has to be given as missing
    // instead of being read past the end.
    facts.winds.redim(2);
    facts.meetTitle = "Spring Invitational - 4/15/2006";
    facts.teamWord = "Team";
    facts.ageColumnCode = "A";
    const common::HeatArray heat = heatRows({
        {"Slow, Sam", "12", "LKT", " ", dec("11.20"), "0", "0", dec("11.2"), "3"},
        {" ", " ", " ", " ", " ", "0", "0", "0", " "},
        {"Disq, Dan", "13", "NAC", " ", dec("10.50"), "1", "0", dec("10.5"), " "},
        {"Fast, Fay", "12", "O<K>", " ", dec("10.87"), "0", "0", dec("10.87"), "1"},
        {"Exh, Eve", "14", "LKT", " ", dec("10.55"), "0", "1", dec("10.55"), " "},
        {"None, Ned", "12", "LKT", " ", " ", "0", "0", "0", " "},
    });
    const QStringList lines = LastHeatPageLines(facts, heat, 30, label, formats);
    // 49 characters are 39 for place, name, age and team and 10 for the result. The lines around
    // the rule are found by their distance from it.
    const int rule = int(lines.indexOf(QString(49, '=')));
    ASSERT_GE(rule, 0);
    EXPECT_EQ(lines.at(rule - 2), " Event 7  Boys 100 Meter Dash and Co");
    EXPECT_EQ(lines.at(rule - 1), " Heat 3 of 3") << "one round: no round word";
    EXPECT_EQ(lines.at(rule + 1), QString("    Name                  Age Team").leftJustified(39) + "    Finals");
    EXPECT_EQ(lines.at(rule + 3), "Wind: NWI") << "heat 3 of a two-heat wind array";
    const QStringList rows = lines.mid(rule + 4, 4);
    QString first = "  1 " + QString("Fast, Fay").leftJustified(21) + "  12 " + QString("O<K>").leftJustified(8) + " "
                    + dec("10.87").rightJustified(10);
    EXPECT_EQ(rows.at(0), first.replace("<", "&lt;").replace(">", "&gt;"));
    // The number is the heat place stored with the row, not the position in the list, so 3 can
    // follow 1.
    EXPECT_TRUE(rows.at(1).startsWith("  3 Slow, Sam"));
    // Exhibition before disqualified, by their keys.
    EXPECT_EQ(rows.at(2).mid(39, 10), dec("    X10.55"));
    EXPECT_TRUE(rows.at(3).startsWith(" -- Disq, Dan")) << rows.at(3).toStdString();
    // Ten characters from index 39 are the result column. This holds for a row without escaped
    // signs, which would push the column to the right.
    EXPECT_EQ(rows.at(3).mid(39, 10), "        DQ");
    EXPECT_TRUE(lines.at(rule + 8).startsWith(" -- None, Ned"));
    EXPECT_EQ(lines.at(rule + 9), "</B></PRE>") << "the empty lane has no line";
    EXPECT_EQ(lines.filter("Spring Invitational - 4/15/2006").size(), 1);
    EXPECT_TRUE(lines.contains("<META HTTP-EQUIV=\"Refresh\" CONTENT=\"30;URL=lastheat.htm\">"));

    // Two rounds: the round word; a field event sorts the best (longest) first.
    facts.rounds = 2;
    facts.roundLetter = "P";
    facts.track = false;
    facts.heatWind = false;
    facts.meetLocation = "Lakeside";
    const QStringList field = LastHeatPageLines(facts, heat, 30, label, formats);
    EXPECT_TRUE(field.contains(" Heat 3 of 3 - Preliminaries"));
    const int fieldRule = int(field.indexOf(QString(49, '=')));
    // As a distance 11.20 beats 10.87. Without the wind line the rows start one line earlier, at
    // rule + 3.
    EXPECT_TRUE(field.at(fieldRule + 3).startsWith("  3 Slow, Sam")) << field.at(fieldRule + 3).toStdString();
    EXPECT_EQ(field.filter("Spring Invitational").size(), 0) << "the location replaces the name-and-dates line";

    // The heat line in the meet's words. The tables hold no word for "of": a translated meet's page
    // numbers its heats 1/3, as its printouts do.
    reports::MainLanguageLabels spanish;
    spanish.set({{"l_heat", "Serie"}, {"l_preliminaries", "Eliminatorias"}}, {});
    const struct {
        // Only a reference, so both label objects have to outlive the table.
        const reports::MainLanguageLabels& words;
        int rounds;
        const char* line;
    } heatLines[] = {
        {label, 1, " Heat 1 of 3"},
        {spanish, 1, " Serie 1/3"},
        {spanish, 2, " Serie 1/3 - Eliminatorias"},
    };
    facts.heat = 1;
    // roundLetter is still P from the field event, so it is the number of rounds that adds or
    // drops the round word.
    for (const auto& c : heatLines) {
        facts.rounds = c.rounds;
        const QStringList page = LastHeatPageLines(facts, heat, 30, c.words, formats);
        EXPECT_EQ(page.filter(QRegularExpression("^ (Heat|Serie) ")), QStringList{c.line}) << c.line;
    }
}

// The age column is headed by what it holds: ages, school years, or (a meet entering neither)
// nothing, the team heading staying over its column.
TEST(LastHeatPageAgeColumnTest, TheAgeHeadingSaysWhatTheColumnHolds)
{
    const reports::MainLanguageLabels label;
    const common::HeatArray heat = heatRows({{"Fast, Fay", " ", "LKT", " ", "10.87", "0", "0", "10.87", "1"}});
    // Age and Year end in the same column, over the last digit of the ages, and Team starts in the
    // same place in all three.
    const struct {
        const char* code;
        const char* heading;
    } cases[] = {{"A", "    Name                  Age Team"},
                 {"Y", "    Name                 Year Team"},
                 {"N", "    Name                      Team"}};
    for (const auto& c : cases) {
        LastHeatFacts facts;
        facts.teamWord = "Team";
        facts.ageColumnCode = c.code;
        const QStringList lines = LastHeatPageLines(facts, heat, 30, label, common::SystemFormats());
        const int rule = int(lines.indexOf(QString(49, '=')));
        ASSERT_GE(rule, 0);
        EXPECT_EQ(lines.at(rule + 1), QString(c.heading).leftJustified(39) + "    Finals") << c.code;
    }
}

TEST_F(LiveUploadTest, F11SendsTheHeatPageAndPutsTheCaptionBack)
{
    LastHeatFacts facts;
    facts.eventNumber = "7";
    facts.eventTitle = "Boys 100";
    facts.pageOwner = "the open meet";
    const common::HeatArray heat = heatRows({{"Fast, Fay", "12", "LKT", " ", "10.87", "0", "0", "10.87", "1"}});
    bool busy = false;
    web.unixServer = false;
    web.directory = "";
    SendLastHeatPage(facts, heat, reports::MainLanguageLabels(), common::SystemFormats(), ftp, web, prompt(), screen,
                     busy);
    EXPECT_FALSE(busy);
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
    EXPECT_TRUE(server.files.contains(".\\lastheat.htm"));
    EXPECT_TRUE(IsOwnLivePageFile(realtime("lastheat.htm"), facts.pageOwner));
    // An empty caption closes this send, where the event pages leave a text about completion.
    EXPECT_EQ(captions, (QStringList{"Sending Heat to the Web...", ""}));

    QStringList page;
    ASSERT_TRUE(files::readLines(realtime("lastheat.htm"), &page));
    QProcess lint;
    lint.start("xmllint", {"--html", "--noout", realtime("lastheat.htm")});
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_TRUE(lint.readAllStandardError().isEmpty());
}

} // namespace
} // namespace velmora::test
