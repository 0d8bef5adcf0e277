// File, Import, Semi-Colon Delimited Rosters/Entries as users reach it: the file chosen, both
// questions, the counts and the exceptions report; Cancel; a file of nothing; a report user; a
// failure part way that leaves the meet as it was; ages from birth dates as printed and
// exported; lines of one athlete, lines too long and odd characters. And File, Import, Athlete
// Rosters of a file that holds nothing an import reads, said as every import says it.
#include "EndToEndSupport.h"

namespace velmora::test {
namespace {

// The walk reads the club folder through the program's home folder while the fixture writes it
// under home.path(), so the program has to be started with that same folder as its home.
QString entriesFile() { return QDir::home().filePath(u"club/entries.txt"_s); }

// Imports the file; `report` is where its exceptions report goes, when it has one.
void importFile(shell::frmVelmora& window, const QString& path, const QString& report = QString())
{
    // The file and the preview's target are set before the menu is triggered, because the menu
    // call comes back only once the import is over. That is also why the busy flag can be checked
    // right after it.
    chooseFile(path);
    if (!report.isEmpty())
        printPreviewTo(report);
    menu(window, u"mnuImpSemiColon"_s);
    check(!window.state().ImportExportBusy, u"the import ended"_s);
}

// Each name here is the string a test below hands to run(), so renaming a walk means changing both
// places. A walk sets up its dialog handlers and answers first and triggers the menu last.
const WalkRegistration semicolonWalks{
    {u"semicolonimport"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // Cancel in the file chooser: nothing is said.
         expectA<QFileDialog>(u"the chooser, cancelled"_s, [](QFileDialog* dialog) {
             check(dialog->windowTitle() == u"Select Semi-Colon Delimited Entries File"_s,
                   u"chooser title "_s + dialog->windowTitle());
             dialog->reject();
         });
         menu(window, u"mnuImpSemiColon"_s);
         // The list must be empty here for a second reason: it is not cleared before the import
         // below, whose check counts exactly three texts.
         check(prompt.texts().isEmpty(), u"Cancel says nothing: "_s + prompt.texts().join(u'|'));

         // One Yes for the Division question and one for the Age question. Both are queued before
         // the import starts, as the questions come up while the menu call is still running.
         prompt.queueAnswer(ui::Answer::Yes);
         prompt.queueAnswer(ui::Answer::Yes);
         importFile(window, entriesFile(), outPath(u"exceptions.pdf"_s));
         const QStringList said = prompt.texts();
         // Exactly three texts in this order. The relay line names both athletes again, yet no
         // text about updated athletes appears, so relay legs are not counted as lines that found
         // an athlete again.
         check(said.size() == 3 && said.at(0).startsWith(u"The Division slot of the Entry record"_s)
                   && said.at(1).startsWith(u"The Age slot of the Athlete Entry record"_s)
                   && said.at(2) == u"There were exceptions during the import.\rThe Exceptions Report will be created now."_s,
               u"the two questions and the exceptions: "_s + said.join(u'|'));
         // The chooser starts in the folder of the last file.
         prompt.clear();
         // This handler has to be in place before the menu opens the chooser. It compares absolute
         // paths, with the folder taken from the file imported just before, and then rejects the
         // dialog so that nothing is imported a second time.
         expectA<QFileDialog>(u"the chooser, in the club folder"_s, [](QFileDialog* dialog) {
             check(dialog->directory().absolutePath() == QFileInfo(entriesFile()).absolutePath(),
                   u"the chooser starts in "_s + dialog->directory().absolutePath());
             dialog->reject();
         });
         menu(window, u"mnuImpSemiColon"_s);
     }},
    // File, Export, Athletes / Teams / Email: the athletes' e-mail list copied into the out folder.
    {u"emailexport"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmExportResults"_s, [](QWidget* options) {
             click(options, u"optAthTeam_2"_s);
             click(options, u"cmdOk"_s);
         });
         chooseFile(outPath(QString()));
         menu(window, u"mnuExpRosters"_s);
         check(prompt.texts().size() == 1 && prompt.texts().first().startsWith(u"Export successful !"_s)
                   && prompt.texts().first().contains(u"ZorvEmailExport001.csv"_s),
               u"the list is copied: "_s + prompt.texts().join(u'|'));
     }},
    {u"semicolonages"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         prompt.queueAnswer(ui::Answer::Yes);
         prompt.queueAnswer(ui::Answer::Yes);
         importFile(window, QDir::home().filePath(u"club/ages.txt"_s));
         // Of the four lines only Kim's entry line meets an athlete that an earlier line of its
         // own added, hence "1 line". A size of three also shows that no exceptions message
         // followed.
         check(prompt.texts().size() == 3 && prompt.texts().at(2).startsWith(u"1 line of the file updated an athlete"_s),
               u"the questions and the lines that found an athlete again: "_s + prompt.texts().join(u'|'));
     }},
    // Reports, Meet Check-in: every round ticked, printed from the preview.
    {u"semicolonagescheckin"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // The report is started from a zero timer, so this handler returns before the click that
         // opens the preview. The form is the timer's context object, so the click is dropped if
         // the form is destroyed first.
         expect(u"frmRptCheckin"_s, [&prompt](QWidget* form) {
             click(form, u"cmdSelectAll"_s);
             printPreviewTo(outPath(u"agescheckin.pdf"_s));
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdCreateReport"_s);
                 check(prompt.texts().isEmpty(), u"the check-in run said nothing: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuRptMeetCheckin"_s);
     }},
    // File, Export, Semi-colon Delimited Results, into the out folder.
    {u"semicolonagesexport"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // The export passes three stops before it writes: the options, the counts and the folder
         // chooser. All three are answered ahead, since the menu call runs through them without
         // returning.
         expect(u"frmExportResults"_s, [](QWidget* options) { click(options, u"cmdOk"_s); });
         expect(u"frmCLImpCnt"_s, [](QWidget* counts) { click(counts, u"cmdOk"_s); });
         chooseFile(outPath(QString()));
         menu(window, u"mnuExpSemiColonResults"_s);
         check(prompt.lastText().startsWith(u"Export successful !"_s), u"the export said: "_s + prompt.texts().join(u'|'));
     }},
    // A file of D lines only: no question; what the lines that found an athlete again did is
    // said before the exceptions.
    {u"semicolonodd"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         importFile(window, QDir::home().filePath(u"club/odd.txt"_s), outPath(u"oddexceptions.pdf"_s));
         check(prompt.texts()
                   == QStringList{u"1 line of the file updated an athlete already in the meet (the same last and first "
                                  "name, initial, team and sex) instead of adding one.\r\r1 of them gave that athlete "
                                  "another competitor number or birth date; the Exceptions Report lists them."_s,
                                  u"There were exceptions during the import.\rThe Exceptions Report will be created now."_s},
               u"the import said: "_s + prompt.texts().join(u'|'));
     }},
    {u"rostersgarbage"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expectedRefusals() << u"Error reading file; "_s;
         chooseFile(QDir::home().filePath(u"club/garbage.tcl"_s));
         expect(u"frmCLDisplay"_s, [](QWidget* display) { click(display, u"cmdOk"_s); });
         prompt.queueAnswer(ui::Answer::No); // no competitor numbers copied
         menu(window, u"mnuImpRosters"_s);
         // Only the last text is compared, because the question about competitor numbers comes
         // before it.
         check(prompt.lastText()
                   == u"Error reading file; garbage.tcl holds no record an import reads after its header: none of its "
                      "lines is a team, athlete, entry, relay or result record, so there is nothing in it to import."_s,
               u"the file is said to hold nothing: "_s + prompt.texts().join(u'|'));
         // The refusal leaves the import early, and the busy flag has to be cleared on that way
         // out too, not just after an import that ran to its end.
         check(!window.state().ImportExportBusy, u"the import ended"_s);
     }},
    // Garbage around one team line and an athlete line of blanks: what was taken and what was
    // skipped is said at the end, and the athlete without a name is an exception.
    {u"rostersgarbageteam"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         chooseFile(QDir::home().filePath(u"club/garbageteam.tcl"_s));
         expect(u"frmCLDisplay"_s, [](QWidget* display) { click(display, u"cmdOk"_s); });
         prompt.queueAnswer(ui::Answer::No); // no competitor numbers copied
         printPreviewTo(outPath(u"rosterexceptions.pdf"_s));
         menu(window, u"mnuImpRosters"_s);
         // mid(1) drops the question about competitor numbers. What is left must be exactly the
         // summary and then the exceptions message.
         check(prompt.texts().mid(1)
                   == QStringList{u"3 lines of the file are no team, athlete, entry, relay or result record; they were "
                                  "skipped, the first of them line 2.\rTaken from the file: 1 team and 0 athletes."_s,
                                  u"There were exceptions during the import.\rThe Exceptions Report will be created now."_s},
               u"the import said: "_s + prompt.texts().join(u'|'));
         check(!window.state().ImportExportBusy, u"the import ended"_s);
     }},
    {u"semicolonnothing"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         importFile(window, QDir::home().filePath(u"club/notes.txt"_s));
         // One text and nothing else: the file is refused before either the Division or the Age
         // question is asked.
         check(prompt.texts() == QStringList{u"The file selected does not appear to have valid roster/entry data !"_s},
               u"the file is refused: "_s + prompt.texts().join(u'|'));
     }},
    {u"semicolonfailure"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expectedRefusals() << u"Error while importing semi-colon delimited file: "_s;
         // The disk fills as the first entry is stored: the program's own connection refuses it (a
         // trigger stored in the meet would never run).
         window.session().MeetDatabase().execute(
             u"CREATE TEMP TRIGGER full BEFORE INSERT ON main.Entry BEGIN SELECT RAISE(ABORT, 'disk is full'); END"_s);
         prompt.queueAnswer(ui::Answer::Yes);
         prompt.queueAnswer(ui::Answer::Yes);
         importFile(window, entriesFile());
         check(prompt.lastText().startsWith(u"Error while importing semi-colon delimited file: line 3: "_s),
               u"the line is named: "_s + prompt.lastText());
     }},
    {u"semicolonreportuser"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         openMeetAsReportUser(window);
         QAction* action = window.menuAction(u"mnuImpSemiColon"_s);
         // A missing or disabled action is not triggered. The walk then goes on without the
         // refusal text and fails at the check below, rather than on a null pointer.
         if (action && action->isEnabled())
             action->trigger();
         check(prompt.lastText().startsWith(u"Importing can only be performed when database is in Single-User mode"_s),
               u"refused: "_s + prompt.lastText());
         // Clears the import's refusal, since the check on the export compares the whole list and
         // not just its last text.
         prompt.clear();
         action = window.menuAction(u"mnuExpSemiColonResults"_s);
         if (action && action->isEnabled())
             action->trigger();
         check(prompt.texts()
                   == QStringList{u"Exports can only be performed when\rDatabase User is logged-on as Admin, Run, or Clerk."_s},
               u"the export is refused: "_s + prompt.texts().join(u'|'));
     }},
    // File, Export, Semi-colon Delimited Results: Cancel in the options, then the export twice
    // into the same folder, each time told of the unfinished event first.
    {u"semicolonexport"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmExportResults"_s, [](QWidget* options) { click(options, u"cmdCancel"_s); });
         menu(window, u"mnuExpSemiColonResults"_s);
         check(prompt.texts().isEmpty() && !window.state().ImportExportBusy,
               u"Cancel says nothing: "_s + prompt.texts().join(u'|'));
         // The same export twice into one folder: the second must take the next number and leave
         // the first copy in place. The texts are cleared on each pass so that both passes can
         // expect exactly two.
         for (const char* name : {"reslt001.csv", "reslt002.csv"}) {
             prompt.clear();
             expect(u"frmExportResults"_s, [](QWidget* options) {
                 check(options->windowTitle() == u"Export Results"_s, u"options caption "_s + options->windowTitle());
                 click(options, u"cmdOk"_s);
             });
             expect(u"frmCLImpCnt"_s, [](QWidget* counts) {
                 // Three result lines are counted, not three athletes: the finals of Ames and Best
                 // and the preliminary of Best. Cole's event is not scored, so his entry is not
                 // among them.
                 auto* entries = child<QLabel>(counts, u"lblCLCnt_9"_s);
                 check(entries && entries->text() == u"3"_s, u"entries counted: "_s + (entries ? entries->text() : QString()));
                 click(counts, u"cmdOk"_s);
             });
             chooseFile(outPath(QString()));
             menu(window, u"mnuExpSemiColonResults"_s);
             // The one event not done is event 2, which the test stores with status "1", while
             // event 1 has status "S". The warning does not stop the export, so the success text
             // follows it.
             check(prompt.texts().size() == 2 && prompt.texts().at(0).startsWith(u"Warning. There is one event that is not Done !"_s)
                       && prompt.texts().at(1)
                              == u"Export successful !\r\r"_s + QString::fromLatin1(name) + u" copied to "_s
                                     + env("VELMORA_E2E_OUT") + u"/"_s,
                   u"the export said: "_s + prompt.texts().join(u'|'));
             check(!window.state().ImportExportBusy, u"the export ended"_s);
         }
     }},
};

// Puts the club files into the home folder before each test and gives the tests short-lived access
// to the meet. Each helper opens the database in a local object that is gone on return, so the
// test holds no connection, least of all an exclusive one, while the program runs.
class SemicolonEndToEnd : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        QDir(home.path()).mkpath(u"club"_s);
        // The team code is "hawk" on one line and "HAWK" on the others, which must still make one
        // team. Best's line carries two entries, for the 100 and the 400, and the relay line names
        // both athletes as legs, so neither may be added again.
        ASSERT_TRUE(files::writeLines(QDir(home.path()).filePath(u"club/entries.txt"_s),
                                      {u"Club entries for the Spring Relays"_s,
                                       u"I;N\u00fa\u00f1ez;Pat;;M;03/05/2008;hawk;Hawks;;10;1 Main St;;Springfield;;;;;;;;;;;pat@example.org"_s,
                                       u"E;Best;Lee;;M;;HAWK;Hawks;17;11;100;11.85;M;0;400;55.1;M;0"_s,
                                       u"R;HAWK;Hawks;A;M;;1600;3:30.5;M;0;N\u00fa\u00f1ez;Pat;;M;;;;Best;Lee;;M;;;"_s}));
        // The second line has the shape of an athlete line but begins with a small "i". Record
        // letters count only as capitals, so this file holds no line to import.
        ASSERT_TRUE(files::writeLines(QDir(home.path()).filePath(u"club/notes.txt"_s),
                                      {u"Nothing to import here"_s, u"i;lower;case;;M;;X;;;"_s}));
    }
    // Gives the first column of the first row as a number. The query has to yield a row, as
    // COUNT(*) does even on an empty table, because the row is read without asking whether there
    // is one. Call it only between runs of the program.
    int count(const QString& sql)
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
        return file.selectFirst(sql)->value(0).toInt();
    }
    // Adds the 100 the club file enters and a 1600 relay as event 9, but no 400. Best's entry in
    // the 400 therefore finds no event and ends up in the exceptions report.
    void addEvents()
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        addEvent(file);
        addEvent(file, {{"Event_no", 9}, {"Ind_rel", "R"}, {"Event_stroke", "W"}, {"Event_dist", 1600.0}});
    }
};

TEST_F(SemicolonEndToEnd, AClubFileIsImportedWithItsQuestionsCountsAndExceptionsReport)
{
    // This walk has to come first, as the helpers after it open the meet file and add to it.
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addEvents();
    ASSERT_TRUE(run(u"semicolonimport"_s, dayFirstComma));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Team WHERE Team_abbr = 'HAWK'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Athlete"_s), 2);
    // The file says 03/05/2008 and the run is under a day-first locale, yet the stored date is 5
    // March: dates in these files are read month first whatever the locale.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Athlete WHERE Last_name = 'N\u00fa\u00f1ez' AND Birth_date = '2008-03-05'"_s), 1);
    // A range instead of equality, as 11.85 has no exact binary form. The mark is read with its
    // decimal point although the locale uses a comma.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Entry WHERE ActualSeed_time > 11.84 AND ActualSeed_time < 11.86"_s), 1);
    // 3:30.5 is stored in seconds: 3 x 60 + 30.5 = 210.5. That value is exact in binary, so plain
    // equality works here.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Relay WHERE ActualSeed_time = 210.5"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM RelayNames"_s), 2);
    // simplified() turns line breaks and runs of blanks into single blanks, so a phrase that wraps
    // in the report is still found.
    const QString report = pdfText(QDir(out()).filePath(u"exceptions.pdf"_s)).simplified();
    for (const QString& wanted : {u"Exception Report"_s, u"Best, Lee"_s, u"400"_s, u"match not found"_s})
        EXPECT_TRUE(report.contains(wanted)) << wanted.toStdString() << '\n' << report.toStdString();
    QStringList settings;
    ASSERT_TRUE(files::readLines(QDir(programFolder()).filePath(u"zorvsys.mem"_s), &settings));
    // The folder is read from the settings file after the program has ended, so it has been
    // written to disk and not just remembered during the run.
    EXPECT_EQ(settings.value(database::SettingsLine::SemicolonImportFolder), QDir(home.path()).filePath(u"club"_s));
}

// The ages a file's birth dates give are the ages stored, printed and exported, also where a
// later line of the athlete (an entry line, a relay leg) gives neither birth date nor age.
TEST_F(SemicolonEndToEnd, AgesFromBirthDatesAreStoredPrintedAndExported)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET Enter_ages = 1, Enter_birthdate = 1"_s);
        const qint64 dash = addEvent(file);
        const qint64 relay = addEvent(file, {{"Event_no", 9}, {"Ind_rel", "R"}, {"Event_stroke", "W"}, {"Event_dist", 1600.0}});
        const qint64 day = addMeetRow(file, u"Session"_s, {{"Sess_day", 1}, {"Sess_no", 1}, {"Sess_name", "Friday Heats"},
                                                           {"Sess_starttime", 10 * 3600}});
        // Pre-incremented in the loop, so the dash becomes item 1 of the session and the relay
        // item 2.
        int order = 0;
        for (qint64 eventPtr : {dash, relay})
            addMeetRow(file, u"Sessitem"_s, {{"Sess_ptr", day}, {"Event_ptr", eventPtr}, {"Sess_rnd", "F"},
                                             {"Sess_order", ++order}, {"Start_time", "10:30"}, {"am_pm", "AM"}});
    }
    // Kim's birth date comes on her athlete line only; Sam's on his entry line, in the form
    // of ten characters.
    ASSERT_TRUE(files::writeLines(QDir(home.path()).filePath(u"club/ages.txt"_s),
                                  {u"I;Ames;Kim;;M;9/12/2008;HAWK;Hawks;;10"_s,
                                   u"E;Ames;Kim;;M;;HAWK;Hawks;;10;100;11.85;M;0"_s,
                                   u"E;Cole;Sam;;M;03/05/2011;HAWK;Hawks;;11;100;12.10;M;0"_s,
                                   u"R;HAWK;Hawks;A;M;;1600;3:30.5;M;0;Ames;Kim;;M;;;;Cole;Sam;;M;;;"_s}));
    ASSERT_TRUE(run(u"semicolonages"_s, monthFirst));
    // Kim's entry line and relay leg come after her athlete line with birth date and age blank,
    // and must not wipe what that line stored. On 5 March 2026, the meet's first day, someone born
    // 12 September 2008 is 17.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Athlete WHERE Last_name = 'Ames' AND Ath_age = 17 AND Birth_date = '2008-09-12'"_s), 1);
    // Sam turns 15 on 5 March 2026, the very day the meet begins, so this covers the edge:
    // reckoned one day earlier the age would be 14.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Athlete WHERE Last_name = 'Cole' AND Ath_age = 15 AND Birth_date = '2011-03-05'"_s), 1);

    // The roster and the check-in sheet print the ages in their Age column.
    const auto lineOf = [](const QString& text, const QString& name) {
        // Takes the first line with the name and squeezes its column padding to single blanks, so
        // a search for " 17" finds the age as the start of a column of its own. Without a match
        // the result is empty and the expectation fails.
        for (const QString& line : text.split(u'\n'))
            if (line.contains(name))
                return line.simplified();
        return QString();
    };
    ASSERT_TRUE(run(u"athleterosters"_s, monthFirst));
    const QString roster = pdfText(QDir(out()).filePath(u"athleteroster.pdf"_s));
    EXPECT_TRUE(lineOf(roster, u"Ames, Kim"_s).contains(u" 17"_s)) << roster.toStdString();
    EXPECT_TRUE(lineOf(roster, u"Cole, Sam"_s).contains(u" 15"_s)) << roster.toStdString();
    ASSERT_TRUE(run(u"semicolonagescheckin"_s, monthFirst));
    const QString checkin = pdfText(QDir(out()).filePath(u"agescheckin.pdf"_s));
    EXPECT_TRUE(checkin.contains(u"Check-in Report"_s)) << checkin.toStdString();
    EXPECT_TRUE(lineOf(checkin, u"Ames, Kim"_s).contains(u" 17"_s)) << checkin.toStdString();
    EXPECT_TRUE(lineOf(checkin, u"Cole, Sam"_s).contains(u" 15"_s)) << checkin.toStdString();

    // The results export writes them.
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        // The export takes results from scored events, so event 1 is given status "S" and the
        // entries a time and a place. The block closes the exclusive connection before the program
        // starts again.
        file.execute(u"UPDATE Event SET Event_stat = 'S' WHERE Event_no = 1"_s);
        file.execute(u"UPDATE Entry SET Fin_Time = 11.5, Fin_course = 'M', Fin_heat = 1, Fin_place = 1"_s);
    }
    ASSERT_TRUE(run(u"semicolonagesexport"_s, monthFirst));
    QFile copy(QDir(out()).filePath(u"reslt001.csv"_s));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    const QString exported = QString::fromLatin1(copy.readAll());
    // The date comes out as 09/12/2008 with two-digit month and day although the file gave
    // 9/12/2008. The age stands in its own field after the team, so date and age are both checked
    // in one piece.
    EXPECT_TRUE(exported.contains(u";Ames;Kim;;M;09/12/2008;HAWK;Hawks;17;"_s)) << exported.toStdString();
    EXPECT_TRUE(exported.contains(u";Cole;Sam;;M;03/05/2011;HAWK;Hawks;15;"_s)) << exported.toStdString();
}

// Two runners of one name and team are one athlete to the import: the second line's number
// and birth date are listed; a line too long to read is listed; control and bidirectional
// override characters are left out of names and team names.
TEST_F(SemicolonEndToEnd, LinesOfOneAthleteTooLongLinesAndOddCharactersAreToldOf)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    const QString nul(QChar(0));
    const QString lines = u"D;Lee;Jo;;F;9/12/2008;HAWK;Hawks;;;;;;;116\r\n"_s
                          u"D;Lee;Jo;;F;3/1/2009;HAWK;Hawks;;;;;;;1116\r\n"_s
                          + u"D;Do"_s + nul + u"e;\u202EAnn\u202C;;F;;OWL;\u2067Owls\u2069;;;;;;;7\r\n"_s
                          + u"D;Roe;Bo;;M;;HAWK;Hawks;;;;;;;9;"_s + QString(40000, u'x') + u"\r\n"_s
                          + u"D;Poe;Cy;;M;;HAWK;Hawks;;;;;;;10\r\n"_s;
    QFile file(QDir(home.path()).filePath(u"club/odd.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file starts with a UTF-8 byte order mark. It has to be skipped, or the first line would
    // not begin with "D" and Lee's first number would never be read.
    file.write("\xEF\xBB\xBF" + lines.toUtf8());
    file.close();
    ASSERT_TRUE(run(u"semicolonodd"_s, monthFirst));
    // Lee, Doe and Poe: the two Lee lines make one athlete and Roe's line is not read at all.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Athlete"_s), 3);
    // The later line wins: 1116 has replaced 116, and the report below has to name both numbers.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Athlete WHERE Last_name = 'Lee' AND Comp_no = 1116"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Athlete WHERE Last_name = 'Doe' AND First_name = 'Ann'"_s), 1);
    // TRIM lets the comparison hold even if the team code is stored padded with blanks.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Team WHERE TRIM(Team_abbr) = 'OWL' AND Team_name = 'Owls'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Athlete WHERE Last_name = 'Roe'"_s), 0);
    const QString report = pdfText(QDir(out()).filePath(u"oddexceptions.pdf"_s)).simplified();
    for (const QString& wanted : {u"Exception Report"_s, u"Lee, Jo"_s, u"Team: Hawks, line 2"_s,
                                  u"Athlete of line 1: comp# 116 replaced by 1116"_s,
                                  u"Athlete of line 1: born 9/12/2008, now 3/1/2009"_s, u"Roe Bo"_s,
                                  u"Line 4: at most 32767 characters"_s, u"Too long to import: 40032 characters,"_s})
        EXPECT_TRUE(report.contains(wanted)) << wanted.toStdString() << '\n' << report.toStdString();
}

// A rosters file of a good header over lines that pass the integrity check but are no record
// the import reads: nothing is imported, and that is said.
TEST_F(SemicolonEndToEnd, ARostersFileOfGarbageIsSaidToHoldNothing)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    // The body is padded to its full width before FinishInterchangeLine completes the line, so a
    // short text still makes a well-formed line. That way the lines are turned down for their
    // record type and not for their form.
    const auto line = [](const QString& body) {
        return interchange::FinishInterchangeLine(body.leftJustified(interchange::BodyWidth, u' '));
    };
    ASSERT_TRUE(files::writeLines(QDir(home.path()).filePath(u"club/garbage.tcl"_s),
                                  {u"A103Rosters Only"_s, line(u"E9#~^%$&*zzq!"_s), line(u"G7      \u00fe\u00ff\u00e6@@"_s),
                                   line(u"Zq}}{{]["_s)}));
    // Counted beforehand and compared afterwards, so the test does not depend on how many teams
    // the first walk leaves in the meet.
    const int teams = count(u"SELECT COUNT(*) FROM Team"_s);
    ASSERT_TRUE(run(u"rostersgarbage"_s, monthFirst));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Team"_s), teams);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Athlete"_s), 0);
}

TEST_F(SemicolonEndToEnd, ARostersFileOfGarbageWithATeamLineSaysWhatItTookAndSkipped)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    const auto line = [](const QString& body) {
        return interchange::FinishInterchangeLine(body.leftJustified(interchange::BodyWidth, u' '));
    };
    ASSERT_TRUE(files::writeLines(QDir(home.path()).filePath(u"club/garbageteam.tcl"_s),
                                  {u"A103Rosters Only"_s, line(u"Zq}}{{]["_s), line(u"C1GRB \u00fe\u00ff#~^zzq!\u00e6@@"_s),
                                   line(u"\u00c7\u00f1 ~~ %%"_s), line(u"D1"_s), line(u"E9#~^%$&*zzq!"_s)}));
    const int teams = count(u"SELECT COUNT(*) FROM Team"_s);
    ASSERT_TRUE(run(u"rostersgarbageteam"_s, monthFirst));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Team"_s), teams + 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Athlete"_s), 0) << "an athlete without a name is none";
    const QString report = pdfText(QDir(out()).filePath(u"rosterexceptions.pdf"_s));
    EXPECT_TRUE(report.contains(u"Line 5"_s) && report.contains(u"No athlete name"_s)) << report.toStdString();
}

TEST_F(SemicolonEndToEnd, TheResultsAreExportedTwiceIntoNumberedCopies)
{
    // With a decimal comma: marks are written with a point, points with the comma.
    const Locale& locale = dayFirstComma;
    {
        ASSERT_TRUE(run(u"first"_s, locale));
        {
            db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
            const qint64 hawks =
                addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"}});
            const qint64 dash = addEvent(file, {{"Event_stat", "S"}});
            // A hand time is exported with one decimal and an "h", 10.9h, whereas Best's 11.4
            // comes out as 11.40. The score of 2.5 is there to show the decimal comma.
            addEntrant(file, dash, u"Ames"_s, {{"Fin_Time", 10.9}, {"Fin_hand", true}, {"Fin_course", "M"}, {"Fin_place", 1},
                                               {"Fin_heat", 1}, {"Ev_score", 2.5}},
                       {{"Ath_Sex", "M"}, {"Team_no", hawks}});
            addEntrant(file, dash, u"Best"_s, {{"Fin_Time", 11.25}, {"Fin_course", "M"}, {"Fin_place", 2}, {"Fin_heat", 1},
                                               {"Pre_Time", 11.4}, {"Pre_heat", 1}},
                       {{"Ath_Sex", "M"}, {"Team_no", hawks}});
            // An event that is not scored. It brings up the warning about one event and stays out
            // of the file, whose header therefore says "events 1 through 1".
            const qint64 open = addEvent(file, {{"Event_no", 2}, {"Event_stat", "1"}});
            addEntrant(file, open, u"Cole"_s);
        }
        ASSERT_TRUE(run(u"semicolonexport"_s, locale));
        const QString today = QDate::currentDate().toString(u"MM/dd/yyyy"_s);
        // Best has a final and a preliminary time and so gets two lines, with the preliminary
        // after both finals. No course or place is stored for the preliminary, which leaves the
        // course empty and the place 0.
        const QByteArray expected =
            "H;Spring Relays;03/05/2026;03/07/2026;Korvex's Velmora for Windows 1.2Lb;" + today.toLatin1()
            + ";Results for events 1 through 1\r\n"
              "E;T;1;;100;M;;0;;F;10.9h;M;;1;0;1;;2" + QByteArray(locale.decimalPoint ? "." : ",") + "5;;;;;Ames;Pat;;M;;HAWK;Hawks;0;;0;\r\n"
              "E;T;1;;100;M;;0;;F;11.25;M;;2;0;1;;;;;;;Best;Pat;;M;;HAWK;Hawks;0;;0;\r\n"
              "E;T;1;;100;M;;0;;P;11.40;;;0;0;1;;;;;;;Best;Pat;;M;;HAWK;Hawks;0;;0;\r\n";
        for (const char* name : {"reslt001.csv", "reslt002.csv"}) {
            QFile copy(QDir(out()).filePath(QString::fromLatin1(name)));
            // Opened without the Text flag, so the line ends arrive as written and \r\n can be
            // compared byte for byte.
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << name;
            EXPECT_EQ(copy.readAll().toStdString(), expected.toStdString()) << name;
        }
    }
}

TEST_F(SemicolonEndToEnd, TheAthletesEmailListIsCopiedForAnAddressBook)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_abbr", "HAWK"}});
        addMeetRow(file, u"Athlete"_s, {{"Last_name", "Ames"}, {"First_name", "Pat"}, {"Ath_Sex", "F"},
                                        {"Team_no", hawks}, {"Home_email", "pat@example.org"}});
        // Best has no e-mail address and must not appear in the list, which is why the expected
        // file has one line under its headings.
        addMeetRow(file, u"Athlete"_s, {{"Last_name", "Best"}, {"First_name", "Lee"}, {"Ath_Sex", "M"}, {"Team_no", hawks}});
    }
    ASSERT_TRUE(run(u"emailexport"_s, monthFirst));
    QFile copy(QDir(out()).filePath(u"ZorvEmailExport001.csv"_s));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll().toStdString(),
              "\"Name\",\"Last Name\",\"First Name\",\"E-mail Address\",\"Home Phone\",\"\"\r\n"
              "\"Ames, Pat\",\"Ames\",\"Pat\",\"pat@example.org\",\"\",\"\"\r\n");
}

TEST_F(SemicolonEndToEnd, AFileOfNoCountedLineIsRefusedAndAReportUserIsRefused)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    ASSERT_TRUE(run(u"semicolonnothing"_s, monthFirst));
    ASSERT_TRUE(run(u"semicolonreportuser"_s, monthFirst));
    // Checked once after both walks: neither the refused file nor the refused report user may
    // leave an athlete behind.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Athlete"_s), 0);
}

TEST_F(SemicolonEndToEnd, AFailurePartWayLeavesTheMeetAsItWas)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addEvents();
    const int teams = count(u"SELECT COUNT(*) FROM Team"_s);
    ASSERT_TRUE(run(u"semicolonfailure"_s, monthFirst));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Team"_s), teams);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Athlete"_s), 0);
}

} // namespace
} // namespace velmora::test
