// File, Export as users reach it: the entries export and its rosters form (Athletes / Teams /
// Email) through their options, counts and the copy into a chosen folder; Cancel, no team
// fitting and a report user's refusal, each leaving the last export's file as it was.
#include "EndToEndSupport.h"

#include "interchange/MeetEventsFile.h"
#include "platform/zip/Zip.h"

#include <QComboBox>

namespace velmora::test {
namespace {

const QString Refusal = u"Exports can only be performed when\rDatabase User is logged-on as Admin, Run, or Clerk."_s;

// The counts at the end of an export: another export asked for meanwhile does nothing, OK
// closes them.
void expectFinalCounts(shell::frmVelmora& window, const QString& athletes)
{
    expect(u"frmCLImpCnt"_s, [&window, athletes](QWidget* counts) {
        auto* label = child<QLabel>(counts, u"lblCLCnt_8"_s);
        check(label && label->text() == athletes, u"athletes counted: "_s + (label ? label->text() : QString()));
        // An export's counts speak of the export, to the end.
        auto* top = child<QLabel>(counts, u"pnlTop"_s);
        auto* finished = child<QLabel>(counts, u"lblFinished"_s);
        check(top && top->text() == u"Export File Progress"_s && finished && finished->text() == u"Export Finished"_s,
              u"the final counts are headed "_s + (top ? top->text() : QString()) + u" / "_s
                  + (finished ? finished->text() : QString()));
        window.menuAction(u"mnuExpRosters"_s)->trigger();
        check(QApplication::activeModalWidget() == counts, u"no second export while one runs"_s);
        click(counts, u"cmdOk"_s);
    });
}

const WalkRegistration exportWalks{
    // File, Export, Entries for Velmora Merge of same meet: heats and lanes included, copied to
    // the out folder under the first free slot.
    {u"entriesexport"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmExportResults"_s, [](QWidget* options) {
             check(options->windowTitle() == u"Export Entries"_s, u"entries options caption "_s + options->windowTitle());
             click(options, u"chkHeatLane"_s);
             click(options, u"cmdOk"_s);
         });
         expectFinalCounts(window, u"3"_s);
         chooseFile(outPath(QString()));
         menu(window, u"mnuExpEntries"_s);
         check(prompt.texts() == QStringList{u"Export successful !\r\rtcl01-01.tcl copied to "_s + env("VELMORA_E2E_OUT") + u"/"_s},
               u"the copy said: "_s + prompt.texts().join(u'|'));
         check(!window.state().ImportExportBusy, u"the export ended"_s);
     }},
    // File, Export, Athletes / Teams / Email: the teams alone; the copy's chooser cancelled.
    {u"teamsexport"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmExportResults"_s, [](QWidget* options) {
             check(options->windowTitle() == u"Export Rosters"_s, u"rosters options caption "_s + options->windowTitle());
             click(options, u"optAthTeam_1"_s);
             click(options, u"cmdOk"_s);
         });
         expect(u"frmCLImpCnt"_s, [](QWidget* counts) { click(counts, u"cmdOk"_s); });
         expectA<QFileDialog>(u"the folder chooser"_s, [](QFileDialog* chooser) { chooser->reject(); });
         menu(window, u"mnuExpRosters"_s);
         check(prompt.texts() == QStringList{u"The export file will not be copied !"_s},
               u"the cancelled copy said: "_s + prompt.texts().join(u'|'));
     }},
    // Cancel in the options, then a region no team is in: no file written, the last one kept.
    {u"exportsnothing"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmExportResults"_s, [](QWidget* options) { click(options, u"cmdCancel"_s); });
         menu(window, u"mnuExpEntries"_s);
         check(prompt.texts().isEmpty(), u"Cancel says nothing: "_s + prompt.texts().join(u'|'));
         check(!window.state().ImportExportBusy, u"Cancel ends the export"_s);
         expect(u"frmExportResults"_s, [](QWidget* options) {
             auto* regions = child<QComboBox>(options, u"cboRegion"_s);
             if (regions)
                 regions->setCurrentIndex(regions->count() - 1);
             click(options, u"cmdOk"_s);
         });
         menu(window, u"mnuExpEntries"_s);
         check(prompt.texts() == QStringList{u"No teams fit the Team, Division, and Region search criteria !"_s},
               u"no team: "_s + prompt.texts().join(u'|'));
     }},
    // File, Export, Meet Events for Ostrana: the file zipped into the out folder.
    {u"meeteventsexport"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         chooseFile(outPath(QString()));
         menu(window, u"mnuExpMeetEvents"_s);
         const QString name = interchange::MeetEventsFileName(window.session().MeetSettings().Meet_start, meetFile());
         const QString zip = name.left(name.size() - 4) + u"-001.zip"_s;
         check(prompt.texts() == QStringList{u"Zipped Meet Events file successful !\r\r"_s + zip + u" contains:\r"_s + name
                                             + u" and was copied to "_s + env("VELMORA_E2E_OUT") + u"/"_s},
               u"the zip said: "_s + prompt.texts().join(u'|'));
         check(!window.state().ImportExportBusy, u"the export ended"_s);
     }},
    // A report user is refused the exports with the exports' own text, before any dialog.
    {u"exportsreportuser"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         openMeetAsReportUser(window);
         prompt.clear();
         expectedRefusals() << Refusal;
         menu(window, u"mnuExpRosters"_s);
         menu(window, u"mnuExpEntries"_s);
         menu(window, u"mnuExpMeetEvents"_s);
         check(prompt.texts() == QStringList({Refusal, Refusal, Refusal}), u"refused: "_s + prompt.texts().join(u'|'));
     }},
};

// Two teams with a dash, the Hawks also with a relay.
void addEntries(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_abbr", "HAWK"}, {"Team_region", 1}});
    const qint64 owls = addMeetRow(file, u"Team"_s, {{"Team_name", "Owls"}, {"Team_abbr", "OWL"}, {"Team_region", 1}});
    const qint64 dash = addEvent(file, {{"Event_no", 3}});
    const qint64 relay = addEvent(file, {{"Event_no", 9}, {"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Relay_size", 4}});
    const qint64 ames = addEntrant(file, dash, u"Ames"_s, {{"ActualSeed_time", 11.5}, {"Fin_heat", 1}, {"Fin_lane", 3}},
                                   {{"Ath_Sex", "M"}, {"Team_no", hawks}});
    addEntrant(file, dash, u"Best"_s, {}, {{"Ath_Sex", "F"}, {"Team_no", owls}});
    addEntrant(file, dash, u"Cole"_s, {}, {{"Ath_Sex", "M"}, {"Team_no", hawks}});
    const qint64 relayNo = addMeetRow(file, u"Relay"_s, {{"Event_ptr", relay}, {"Team_no", hawks}, {"Team_ltr", "A"}});
    addMeetRow(file, u"RelayNames"_s, {{"Event_ptr", relay}, {"Relay_no", relayNo}, {"Ath_no", ames}, {"Pos_no", 1},
                                       {"Event_round", "F"}});
}

// The entries export of a computer writing decimals with `locale`, copied into the out folder.
void expectEntriesCopied(const QString& out, const QString& programFolder, const Locale& locale)
{
    const QString copied = QDir(out).filePath(u"tcl01-01.tcl"_s);
    QFile file(copied);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n") && bytes.count('\n') == bytes.count("\r\n"));
    const QStringList lines = fileLines(copied);
    EXPECT_EQ(codes(lines).toStdString(), "A1 B1 B2 C1 D1 E1 E2 D1 E1 F1 F3 C1 D1 E1");
    EXPECT_TRUE(lines.value(0).startsWith(u"A101Merge Meet Entries"_s));
    for (const QString& line : lines)
        EXPECT_TRUE(interchange::VerifyInterchangeLineChecksum(line, interchange::filetype::MergeEntries)) << line.toStdString();
    // Ames's mark in the decimals of the computer that wrote it, his heat and lane.
    EXPECT_EQ(lines.value(5).mid(44, 8).toStdString(), locale.decimalPoint ? "   11.50" : "   11,50");
    EXPECT_EQ(lines.value(6).mid(41, 5).toStdString(), " 1  3");
    // The work file stays in the program folder, the same bytes.
    QFile work(QDir(programFolder).filePath(u"temp.tcl"_s));
    ASSERT_TRUE(work.open(QIODevice::ReadOnly));
    EXPECT_EQ(work.readAll(), bytes);
}

TEST_F(EndToEnd, TheEntriesExportIsCopiedToTheChosenFolder)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addEntries(meet());
    ASSERT_TRUE(run(u"entriesexport"_s, monthFirst));
    expectEntriesCopied(out(), programFolder(), monthFirst);
}

TEST_F(EndToEnd, TheEntriesExportWritesTheDecimalCommaOfItsComputer)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addEntries(meet());
    ASSERT_TRUE(run(u"entriesexport"_s, dayFirstComma));
    expectEntriesCopied(out(), programFolder(), dayFirstComma);
}

TEST_F(EndToEnd, TheRostersExportWritesTheTeamsAlone)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addEntries(meet());
    ASSERT_TRUE(run(u"teamsexport"_s, monthFirst));
    const QStringList lines = fileLines(QDir(programFolder()).filePath(u"temp.tcl"_s));
    EXPECT_EQ(codes(lines).left(14), u"A1 B1 B2 C1 C1"_s);
    EXPECT_TRUE(lines.value(0).startsWith(u"A103Teams Only"_s));
    EXPECT_TRUE(QDir(out()).entryList({u"*.tcl"_s}).isEmpty()) << "nothing copied";
}

TEST_F(EndToEnd, TheMeetEventsFileIsZippedIntoTheChosenFolder)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addEntries(meet());
    ASSERT_TRUE(run(u"meeteventsexport"_s, dayFirstComma));
    const QStringList zips = QDir(out()).entryList({u"zorv*-MeetEvents-Spring-001.zip"_s});
    ASSERT_EQ(zips.size(), 1) << QDir(out()).entryList().join(u' ').toStdString();
    QList<zip::ZipEntry> entries;
    ASSERT_TRUE(zip::listZip(QDir(out()).filePath(zips.first()), &entries));
    ASSERT_EQ(entries.size(), 1);
    const QStringList lines = fileLines(QDir(programFolder()).filePath(entries.first().name));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(u";*>"_s) && lines[0].contains(u"\"VELMORA\""_s)) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(u"3;3;T;F;1;I;M;0;109;100;M;A;"_s)) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(u"9;9;T;F;1;R;M;0;109;400;"_s)) << lines[2].toStdString();
}

TEST_F(EndToEnd, CancelNoTeamAndAReportUserLeaveTheLastExportAsItWas)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addEntries(meet());
    const QString work = QDir(programFolder()).filePath(u"temp.tcl"_s);
    ASSERT_TRUE(files::writeLines(work, {u"A101Merge Meet Entries of the last export"_s}));
    ASSERT_TRUE(run(u"exportsnothing"_s, dayFirstComma));
    EXPECT_EQ(fileLines(work), QStringList{u"A101Merge Meet Entries of the last export"_s});
    ASSERT_TRUE(run(u"exportsreportuser"_s, dayFirstComma));
    EXPECT_EQ(fileLines(work), QStringList{u"A101Merge Meet Entries of the last export"_s});
}

} // namespace
} // namespace velmora::test
