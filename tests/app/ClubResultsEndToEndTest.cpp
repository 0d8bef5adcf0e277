// File, Export, Results for Ostrana as users reach it: the warning about an event not done, the
// counts, the file zipped into a chosen folder; the last file copied again, or missing; a meet
// without results; a report user's refusal.
#include "EndToEndSupport.h"

#include "platform/zip/Zip.h"

namespace velmora::test {
namespace {

// Both the list of expected refusals and the check on the prompt texts use this one string, so the
// wording, with its \r line breaks, has to match exactly.
const QString Refusal = u"Exports can only be performed when\rDatabase User is logged-on as Admin, Run, or Clerk."_s;
// The singular wording belongs to exactly one undone event. addResults leaves only event 4 undone,
// so the first export must raise this text before its success message.
const QString OneNotDone =
    u"Warning. There is one event that is not Done !\r\rResults for this event will not be exported !!\r"
    u"After the export is completed, you may want to go back to the Run Menu and make sure all events say Done or "
    u"Scored."_s;

// Being a namespace-scope object, this registers its walks before any test body starts. The tests
// below then start a walk by passing its name to run(), so a name changed here has to change there
// too.
const WalkRegistration clubResultsWalks{
    // The results of the done dash zipped into the out folder (the zip box is ticked).
    {u"clubresultsexport"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // The handlers for both dialogs and the folder choice are set up before menu() is called,
         // because the export opens its dialogs while that call is still running.
         expect(u"frmExportResults"_s, [](QWidget* options) {
             check(options->windowTitle() == u"Export Results"_s, u"results options caption "_s + options->windowTitle());
             click(options, u"cmdOk"_s);
         });
         expect(u"frmCLImpCnt"_s, [&window](QWidget* counts) {
             auto* label = child<QLabel>(counts, u"lblCLCnt_8"_s);
             // The two athletes are Ames and Cole of the Hawks; Best is left out because her dash
             // is not done. A missing label fails the check instead of being dereferenced, since
             // label is tested first.
             check(label && label->text() == u"2"_s, u"athletes counted: "_s + (label ? label->text() : QString()));
             // The menu action is triggered again while the counts dialog of the first export is
             // still open. A second export would put its own options dialog on top, and counts
             // would no longer be the active modal widget.
             window.menuAction(u"mnuExpResultsToOQ"_s)->trigger();
             check(QApplication::activeModalWidget() == counts, u"no second export while one runs"_s);
             click(counts, u"cmdOk"_s);
         });
         chooseFile(outPath(QString()));
         menu(window, u"mnuExpResultsToOQ"_s);
         // The whole list is compared, so the order counts as well: first the warning, then the
         // success message, and nothing else said in between or after.
         check(prompt.texts() == QStringList({OneNotDone, u"Zipped export file successful !\r\rzTCL001.zip contains: \r"
                                                          u"TCL01-01.tcl and was copied to "_s
                                                              + env("VELMORA_E2E_OUT") + u"/"_s}),
               u"the export said: "_s + prompt.texts().join(u'|'));
         check(!window.state().ImportExportBusy, u"the export ended"_s);
     }},
    // Copy last created .TCL file: the file of the export before zipped under the next number.
    {u"clubresultscopylast"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmExportResults"_s, [](QWidget* options) {
             click(options, u"chkCopyLast"_s);
             click(options, u"cmdOk"_s);
         });
         chooseFile(outPath(QString()));
         menu(window, u"mnuExpResultsToOQ"_s);
         // The zip number moves on to 002 while the file inside keeps the name TCL01-01.tcl. The
         // list has no warning about undone events, although event 4 is still undone, because
         // copying does not go through the events again.
         check(prompt.texts() == QStringList{u"Zipped export file successful !\r\rzTCL002.zip contains: \r"
                                             u"TCL01-01.tcl and was copied to "_s + env("VELMORA_E2E_OUT") + u"/"_s},
               u"the copy said: "_s + prompt.texts().join(u'|'));
     }},
    // Copy last created .TCL file with no file left: said, nothing copied.
    {u"clubresultsnolast"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // Neither a folder choice nor a counts dialog is prepared here, since the walk expects
         // the export to stop at the message about the missing file.
         expect(u"frmExportResults"_s, [](QWidget* options) {
             click(options, u"chkCopyLast"_s);
             click(options, u"cmdOk"_s);
         });
         menu(window, u"mnuExpResultsToOQ"_s);
         check(prompt.texts() == QStringList{u"Cannot find last .TCL file !"_s}, u"said: "_s + prompt.texts().join(u'|'));
         // The busy flag must be cleared on this early way out too, not only after a finished
         // export.
         check(!window.state().ImportExportBusy, u"the export ended"_s);
     }},
    // No event done yet: said before any file is written.
    {u"clubresultsnoevents"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmExportResults"_s, [](QWidget* options) { click(options, u"cmdOk"_s); });
         menu(window, u"mnuExpResultsToOQ"_s);
         check(prompt.texts() == QStringList{u"There are no events that have been completed !"_s},
               u"said: "_s + prompt.texts().join(u'|'));
     }},
    // The club results export and then, in the same run, the merge files of the seeded round
    // (Seeded) and of the round under way (Partially Completed), each into a folder of its own.
    {u"clubthenmergeexports"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmExportResults"_s, [](QWidget* options) { click(options, u"cmdOk"_s); });
         expect(u"frmCLImpCnt"_s, [](QWidget* counts) { click(counts, u"cmdOk"_s); });
         chooseFile(outPath(QString()));
         menu(window, u"mnuExpResultsToOQ"_s);
         // Only the last text is looked at. The test that runs this walk has two undone events, 4
         // and 12, so the singular warning in OneNotDone would not fit.
         check(prompt.lastText().startsWith(u"Zipped export file successful !"_s), u"club export: "_s + prompt.lastText());
         // The choice picks both the radio button and the folder: "1" clicks optRnds_1 and writes
         // into merge1, "2" clicks optRnds_2 and writes into merge2.
         for (const char* choice : {"1", "2"}) {
             const QString folder = outPath(u"merge"_s + QString::fromLatin1(choice));
             QDir().mkpath(folder);
             expect(u"frmExportMergeResults"_s, [choice](QWidget* chooser) {
                 click(chooser, u"optRnds_"_s + QString::fromLatin1(choice));
                 auto* grid = child<QTableView>(chooser, u"TDBGridEvt"_s);
                 // Stays -1 when there is no grid or no cell contains 800, which the check after
                 // the loops reports. If several rows matched, the last one would win, so the meet
                 // should hold only one event whose row shows that number.
                 int half = -1;
                 for (int r = 0; grid && r < grid->model()->rowCount(); ++r)
                     for (int c = 0; c < grid->model()->columnCount(); ++c)
                         if (grid->model()->index(r, c).data().toString().contains(u"800"_s))
                             half = r;
                 check(half >= 0, u"the 800 m is offered"_s);
                 clickGridCell(grid, half, 1);
                 click(chooser, u"cmdCreateExport"_s);
             });
             expect(u"frmCLImpCnt"_s, [](QWidget* counts) { click(counts, u"cmdOk"_s); });
             chooseFile(folder);
             // Clears the texts of the export before, so that lastText() below can only come from
             // this merge export and not from an earlier success.
             prompt.clear();
             menu(window, u"mnuExpResultsToVL"_s);
             check(prompt.lastText().startsWith(u"Export successful !"_s), u"merge export: "_s + prompt.lastText());
         }
         check(!window.state().ImportExportBusy, u"the exports ended"_s);
     }},
    {u"clubresultsreportuser"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         openMeetAsReportUser(window);
         // Anything said while the meet was opened for the report user is dropped here, because
         // the check below accepts the refusal as the only text.
         prompt.clear();
         expectedRefusals() << Refusal;
         menu(window, u"mnuExpResultsToOQ"_s);
         check(prompt.texts() == QStringList{Refusal}, u"refused: "_s + prompt.texts().join(u'|'));
     }},
};

// The Hawks' dash, done, with Ames's final and Cole scratched; Best of the Owls in a dash not
// done; the Hawks' relay with a time and Cole on its first leg.
void addResults(const QString& path)
{
    // The file is held exclusively until this function returns, so no walk may be using the meet
    // during the call, and the next run() must come after it.
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_abbr", "HAWK"}});
    const qint64 owls = addMeetRow(file, u"Team"_s, {{"Team_name", "Owls"}, {"Team_abbr", "OWL"}});
    // The status decides what is exported: the dash with "S" and the relay with "A" count as done,
    // while event 4 with "1" brings the warning and keeps Best and the Owls out of the file.
    const qint64 dash = addEvent(file, {{"Event_no", 3}, {"Event_stat", "S"}});
    const qint64 later = addEvent(file, {{"Event_no", 4}, {"Event_stat", "1"}});
    const qint64 relay = addEvent(file, {{"Event_no", 9}, {"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Relay_size", 4},
                                         {"Event_stat", "A"}});
    // The time has three decimals, so the export has to round it: 11.456 is expected as 11.46, or
    // 11,46 with a decimal comma.
    addEntrant(file, dash, u"Ames"_s, {{"Fin_Time", 11.456}, {"Fin_heat", 1}, {"Fin_lane", 3}, {"Fin_place", 1}},
               {{"Ath_Sex", "M"}, {"Team_no", hawks}});
    addEntrant(file, later, u"Best"_s, {{"Fin_Time", 12.0}}, {{"Ath_Sex", "F"}, {"Team_no", owls}});
    // Cole has a scratch and no time, so his athlete line is followed by no result lines of his
    // own. His key is kept for the relay leg below.
    const qint64 cole = addEntrant(file, dash, u"Cole"_s, {{"Fin_stat", "Z"}}, {{"Ath_Sex", "M"}, {"Team_no", hawks}});
    const qint64 relayNo = addMeetRow(file, u"Relay"_s, {{"Event_ptr", relay}, {"Team_no", hawks}, {"Team_ltr", "A"},
                                                          {"Fin_Time", 45.2}});
    // Ties Cole to the relay through the key returned for the Relay row; the F3 line that the test
    // reads comes from this leg.
    addMeetRow(file, u"RelayNames"_s, {{"Event_ptr", relay}, {"Relay_no", relayNo}, {"Ath_no", cole}, {"Pos_no", 1},
                                       {"Event_round", "F"}});
}

class ClubResultsWalk : public EndToEnd, public ::testing::WithParamInterface<Locale> {};

// The runs build on each other in one program folder: the export leaves temp.tcl, the copy reads
// it, and the walk without a last file needs it removed. Changing the order breaks the later
// steps.
TEST_P(ClubResultsWalk, TheResultsAreZippedAndTheLastFileCopiedAgain)
{
    const Locale& locale = GetParam();
    ASSERT_TRUE(run(u"first"_s, locale));
    addResults(meet());
    ASSERT_TRUE(run(u"clubresultsexport"_s, locale));
    const QString work = QDir(programFolder()).filePath(u"temp.tcl"_s);
    const QStringList lines = fileLines(work);
    EXPECT_EQ(codes(lines).toStdString(), "A1 B1 B2 C1 D1 E1 E2 D1 F1 F2 F3");
    EXPECT_TRUE(lines.value(0).startsWith(u"A105Results From VL to OQ"_s));
    for (const QString& line : lines)
        EXPECT_TRUE(interchange::VerifyInterchangeLineChecksum(line, interchange::filetype::ResultsForClub))
            << line.toStdString();
    EXPECT_EQ(lines.value(6).mid(2, 9).toStdString(), locale.decimalPoint ? "F   11.46" : "F   11,46");
    EXPECT_EQ(lines.value(10).left(15).toStdString(), "F3M    3Cole F1");
    QList<zip::ZipEntry> entries;
    ASSERT_TRUE(zip::listZip(QDir(out()).filePath(u"zTCL001.zip"_s), &entries));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().name, u"TCL01-01.tcl"_s);

    // Replaces the export's content with a line no export would write. If the copy walk built the
    // results anew, the comparison below would find the real records instead of this line.
    ASSERT_TRUE(files::writeLines(work, {u"A105Results From VL to OQ of the last export"_s}));
    ASSERT_TRUE(run(u"clubresultscopylast"_s, locale));
    ASSERT_TRUE(zip::listZip(QDir(out()).filePath(u"zTCL002.zip"_s), &entries));
    QFile zipped(QDir(programFolder()).filePath(u"TCL01-01.tcl"_s));
    QFile original(work);
    ASSERT_TRUE(zipped.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    EXPECT_EQ(zipped.readAll(), original.readAll()) << "the last file as it was";

    ASSERT_TRUE(QFile::remove(work));
    ASSERT_TRUE(run(u"clubresultsnolast"_s, locale));
    ASSERT_TRUE(run(u"clubresultsreportuser"_s, locale));
}

// Runs the whole sequence once with a decimal point and once with a decimal comma; the generator
// gives each case a readable and distinct name.
INSTANTIATE_TEST_SUITE_P(Decimals, ClubResultsWalk, ::testing::Values(monthFirst, dayFirstComma),
                         [](const auto& info) { return info.param.decimalPoint ? "point" : "comma"; });

// On a computer that writes a decimal comma the club results export writes with the export switch
// on; the merge files written after it in the same run (seeding, type 09, and partial results,
// type 10) keep the computer's comma in their marks, as every merge file does, and read back.
TEST_F(EndToEnd, TheMergeFilesOfSeedingAndPartialResultsWrittenAfterTheClubResultsKeepTheirMarks)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addResults(meet());
    {
        // The inner block closes this exclusive connection before the walk is run on the same
        // meet.
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 half = addEvent(file, {{"Event_no", 12}, {"Event_dist", 800.0}, {"Event_stat", "1"}});
        const auto hawks = file.selectFirst(u"SELECT Team_no FROM Team WHERE Team_abbr = 'HAWK'"_s);
        ASSERT_TRUE(hawks.has_value());
        // Fox has both a seed time and a final time while the event is still under way; Gray,
        // below, has only a seed time. That gives the merge file one typed mark and one empty one
        // to show.
        addEntrant(file, half, u"Fox"_s,
                   {{"ConvSeed_time", 125.5}, {"ConvSeed_course", "M"}, {"Fin_heat", 1}, {"Fin_lane", 1},
                    {"Fin_Time", 130.256}},
                   {{"Ath_Sex", "M"}, {"Team_no", hawks->toLong(u"Team_no"_s)}});
        addEntrant(file, half, u"Gray"_s, {{"ConvSeed_time", 127.0}, {"ConvSeed_course", "M"}, {"Fin_heat", 1}, {"Fin_lane", 2}},
                   {{"Ath_Sex", "M"}, {"Team_no", hawks->toLong(u"Team_no"_s)}});
    }
    ASSERT_TRUE(run(u"clubthenmergeexports"_s, dayFirstComma));
    QList<zip::ZipEntry> zipped;
    ASSERT_TRUE(zip::listZip(QDir(out()).filePath(u"zTCL001.zip"_s), &zipped)) << "the club results went first";

    // Each row pairs a walk's folder with the header and the record type its file must carry. The
    // type also goes into the checksum test, so a file written as the other type would not pass as
    // this one.
    const struct {
        const char* folder;
        const char* header;
        int type;
    } files[] = {{"merge1", "A109Merge Seeding", interchange::filetype::MergeSeeding},
                 {"merge2", "A110Merge Partial Results", interchange::filetype::MergePartialResults}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.folder);
        // Both merge files have the same name, which is why each needs its own folder.
        const QStringList lines = fileLines(QDir(out()).filePath(QString::fromLatin1(f.folder) + u"/tcl01-01.tcl"_s));
        const std::string all = lines.join(u'\n').toStdString();
        // Unlike the club file, the team line C1 comes again before each athlete, though both run
        // for the Hawks. Fox's lines are therefore 3 to 6 and Gray's 7 to 10.
        EXPECT_EQ(codes(lines).toStdString(), "A1 B1 B2 C1 D1 E1 E2 C1 D1 E1 E2") << all;
        EXPECT_TRUE(lines.value(0).startsWith(QString::fromLatin1(f.header))) << all;
        for (const QString& line : lines)
            EXPECT_TRUE(interchange::VerifyInterchangeLineChecksum(line, f.type)) << line.toStdString();
        // Fox's and Gray's seed marks, and Fox's final mark typed so far (its thousandths kept)
        // beside Gray's none.
        EXPECT_EQ(lines.value(5).mid(34, 9).toStdString(), "  125,50M") << all;
        EXPECT_EQ(lines.value(9).mid(34, 9).toStdString(), "  127,00M") << all;
        // Here 130.256 keeps its thousandths, whereas the club file rounds to hundredths. Gray's
        // missing time is written as 0,00 and not left blank.
        EXPECT_EQ(lines.value(6).mid(2, 10).toStdString(), "F 130,256M") << all;
        EXPECT_EQ(lines.value(10).mid(2, 10).toStdString(), "F    0,00M") << all;
    }
}

TEST_F(EndToEnd, AMeetWithoutResultsHasNoClubResultsFile)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    ASSERT_TRUE(run(u"clubresultsnoevents"_s, monthFirst));
    // The message alone would not show that the export stopped in time; the absent work file shows
    // that nothing was written before it.
    EXPECT_FALSE(QFileInfo::exists(QDir(programFolder()).filePath(u"temp.tcl"_s)));
}

} // namespace
} // namespace velmora::test
