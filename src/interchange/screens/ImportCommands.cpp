/*
 * Takes an import from the file chooser to its closing messages: a file is picked, its lines are
 * loaded, its description is accepted by the user, its integrity is checked, and then a pass works
 * on the open meet. RunImportCommand drives this for entries, rosters and merged entries, while
 * merged results follow a path of their own with a safety copy before the pass. Both paths end in
 * RunImportPass, which looks after the counts window, the error message and the exceptions report.
 * The work runs inside the command's own call, so the progress callbacks process events to keep
 * the windows drawn. The import-running flag is held throughout, and the import folder setting
 * carries the last folder from one choice to the next.
 */
#include "interchange/screens/ImportCommands.h"

#include "common/GridArray.h"
#include "common/ListHelpers.h"
#include "common/Names.h"
#include "common/StandardTags.h"
#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "interchange/EntriesImport.h"
#include "interchange/ImportFile.h"
#include "interchange/InterchangeLine.h"
#include "interchange/MergeSafetyCopy.h"
#include "interchange/ResultsMerge.h"
#include "interchange/screens/ImportExceptionsReport.h"
#include "interchange/screens/frmImportQuestions.h"
#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/files/Folders.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/FileDialogs.h"
#include "platform/ui/screens/FormRegistry.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "shell/ProgramContext.h"
#include "shell/ShellState.h"
#include "shell/ShellWindow.h"
#include "shell/UserRights.h"
#include "shell/screens/ProgressWindows.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace velmora::interchange {

namespace {

// Breaks lines in the message texts; two in a row leave a blank line.
const QChar CR(u'\r');

void say(shell::ProgramContext& context, const QString& text)
{
    context.prompt.message(text, shell::ProgramMessageTitle());
}

// The small progress window of loading and checking, shown while `work` runs.
template <class Work>
auto withCounter(shell::ProgramContext& context, const QString& heading, Work work)
{
    // The active window is the parent, but the counter is deleted here as soon as the work is done
    // and does not wait for that parent to close.
    auto* counter = new shell::frmCLCounter(QApplication::activeWindow());
    counter->setHeading(heading);
    counter->setCounter(QStringLiteral("0"));
    counter->show();
    QCoreApplication::processEvents();
    // Holds the bare pointer to the counter, so `work` must not keep this callback for use after
    // it returns. Processing events at each call lets the new number be painted while the loading
    // loop is still running.
    const auto progress = [counter](int n) {
        counter->setCounter(QString::number(n));
        QCoreApplication::processEvents();
    };
    // The result is kept in a local so that the counter is gone before the caller acts on it, for
    // instance by opening a dialog.
    auto result = work(progress);
    delete counter;
    Q_UNUSED(context);
    return result;
}

// Read at the time of printing, so the header shows the meet settings as they stand after the
// pass. The meet settings are filled in before the age column code, which is worked out from them.
reports::ReportHeaderSettings headerSettings(shell::ProgramContext& context)
{
    reports::ReportHeaderSettings header;
    header.MeetDatabasePath = context.session.MeetDatabasePath();
    header.Meet = context.session.MeetSettings();
    header.AgeColumnCode = common::GetAgeColumnCode(header.Meet);
    header.PaperSize = context.printing.PaperSize;
    header.Formats = context.session.services().formats();
    return header;
}

// When an import listed exceptions: said, and their report printed.
void reportExceptions(shell::ProgramContext& context, const EntriesImportResult& result)
{
    if (!result.hadExceptions)
        return;
    say(context, QStringLiteral("There were exceptions during the import.") + CR
                     + QStringLiteral("The Exceptions Report will be created now."));
    // Lets the message box disappear from the screen before the report work starts.
    QCoreApplication::processEvents();
    report::ReportEngine control;
    PrintImportExceptions(result.exceptions, false, control, context.printing, headerSettings(context), context.prompt);
}

// Completes the inputs and runs the entries import through RunImportPass. The callback refers to
// `inputs` without copying it, which works because the pass is over before RunImportPass returns.
void runImport(const QString& path, ImportInputs& inputs, shell::ProgramContext& context)
{
    // The qualifying tags are read from the meet database just when the times are to be enforced.
    // The outcome is stored beside the tags, so a failed load travels on to the import and does
    // not end the command here.
    if (inputs.options.EnforceQualTimes) {
        inputs.qualifyingTagsLoaded =
            common::LoadQualifyingTags(context.session.MeetDatabase(), inputs.qualifyingTags, context.prompt);
    }
    RunImportPass(context, path, true, [&](const ImportProgress& progress) {
        return ImportInterchangeEntries(inputs, context.session, progress);
    });
}

// Merge Results: the file of another copy of this meet, after a safety copy of the meet.
void mergeResults(shell::ProgramContext& context)
{
    // Another round comes only from a file that could not be loaded. A cancelled chooser, a
    // refused description, a failed check and a finished merge all leave the function.
    for (;;) {
        const QString path = SelectImportFile(QStringLiteral("VLtoVL"), context);
        if (path.isEmpty())
            return;
        QCoreApplication::processEvents();
        const QString extension = QStringLiteral(".TCL");
        const std::optional<QStringList> loaded =
            withCounter(context, QStringLiteral("Loading File"), [&](const std::function<void(int)>& progress) {
                return LoadInterchangeFile(path, extension, ImportMergeResults, false, context.prompt, progress);
            });
        if (!loaded)
            continue; // a file that cannot be taken: the chooser again
        const QStringList& lines = *loaded;
        // first() needs a list that is not empty, so a successful load has to deliver at least the
        // header line.
        const int fileType = InterchangeFileType(lines.first());
        if (!DescribeImportFileMeet(lines, path, extension, context.session.services().formats()))
            return;
        const bool intact = withCounter(context, QStringLiteral("Checking Integrity of File"),
                                        [&](const std::function<void(int)>& progress) {
                                            return CheckInterchangeFileIntegrity(lines, context.prompt, progress);
                                        });
        if (!intact)
            return;
        // Without its meet line the file cannot be matched to this meet: said before anything
        // is written, the safety copy included.
        if (!NamesAMeet(lines)) {
            say(context, NoMeetLineMessage());
            return;
        }

        // Open screens are closed before the safety copy and the merge touch the meet database.
        context.forms.unloadAll();
        QCoreApplication::processEvents();
        // The meet as it was, beside it. The merge goes on without one, once the user knows.
        try {
            WriteMergeSafetyCopy(context.session.MeetDatabase(), context.session.MeetDatabasePath(),
                                 context.state.MergeCopyRotation);
        } catch (const errors::Error& e) {
            context.prompt.error(QStringLiteral("The safety copy of the meet could not be written: ") + e.text(),
                                 shell::ProgramMessageTitle());
        }
        // The lines already loaded and checked are what gets merged; the path goes along for
        // RunImportPass's messages.
        RunImportPass(context, path, true, [&](const ImportProgress& progress) {
            return MergeInterchangeResults(lines, fileType, context.session, progress);
        });
        return;
    }
}

} // namespace

// Sets the flag for the guard's lifetime. Guards should not be nested: the destructor writes false
// and does not put back an earlier value, so an inner guard would clear the flag while the outer
// command is still running.
ImportBusyFlag::ImportBusyFlag(shell::ShellState& state) : m_state(state)
{
    m_state.ImportExportBusy = true;
}

// Runs on each way out of the scope that holds the guard, early returns and exceptions included,
// so the menus are not left locked.
ImportBusyFlag::~ImportBusyFlag()
{
    m_state.ImportExportBusy = false;
}

// Finds the window by its type among the top-level widgets, so it works whichever window is
// active. The first match is returned.
QWidget* ProgramMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (dynamic_cast<shell::ShellWindow*>(widget))
            return widget;
    }
    return nullptr;
}

// Shows the description in a modal dialog. The fields are filled before exec(), and the answer is
// read after it, while the dialog still exists on the stack.
bool DescribeImportFileMeet(const QStringList& lines, const QString& path, const QString& extension,
                            const common::SystemFormats& formats)
{
    const ImportFileDescription d = DescribeImportFile(lines, formats);
    shell::frmCLDisplay display(QApplication::activeWindow());
    display.CreateDate = d.createDate;
    display.Maker = d.maker;
    display.CLPurpose = d.purpose;
    // Native separators are for display; the path used for loading is not changed.
    display.CLFileName = QDir::toNativeSeparators(path);
    display.MeetName = d.meetName;
    display.FileType = extension;
    display.exec();
    return display.CLFileok();
}

// Runs `pass` with a progress callback tied to the counts window and then tells the user how it
// went. There are three endings: an error closes the window and is shown, a pass that did not run
// closes it silently, and a completed pass leaves it open with its totals while the messages
// follow.
void RunImportPass(shell::ProgramContext& context, const QString& path, bool afterHeader,
                   const std::function<EntriesImportResult(const ImportProgress&)>& pass, const QString& errorPrefix)
{
    // Has to come before the counts window is fetched, or that window would be closed with the
    // others.
    context.forms.unloadAll();
    // Over the main window, whichever window was active last (none, just after a dialog closed):
    // a window of no owner falls behind the main window once a question has been answered.
    auto& counts = context.forms.getOver<shell::frmCLImpCnt>(ProgramMainWindow());
    counts.setImpExpType(QStringLiteral("I"));
    counts.show();
    QCoreApplication::processEvents();
    // Each call replaces the shown values, so the pass must hand over running totals: after 3
    // teams and then 2 more it reports 5, not 2. The callback refers to the counts window and is
    // meant for use during the pass.
    const ImportProgress progress = [&counts](const ImportCounts& c, float elapsed, bool finished) {
        counts.setTeams(QString::number(c.teams));
        counts.setAthletes(AthletesCountText(c));
        counts.setEntries(QString::number(c.entries));
        counts.setRelays(QString::number(c.relays));
        counts.setRelNames(QString::number(c.relayNames));
        counts.setExceptions(QString::number(c.exceptions));
        counts.setElapsedTime(elapsed);
        if (finished) {
            // The totals come to the front, also after a question the pass asked.
            counts.setShowOk(true);
            counts.show();
            counts.raise();
            counts.activateWindow();
        }
        QCoreApplication::processEvents();
    };
    // Declared outside the try block because the messages after it need the result.
    EntriesImportResult result;
    try {
        result = pass(progress);
    } catch (const errors::Error& e) {
        // The counts window goes first, so the error is not shown beside half-finished totals.
        // `counts` must not be used after this point.
        context.forms.unload<shell::frmCLImpCnt>();
        context.prompt.error(errorPrefix + e.text(), shell::ProgramMessageTitle());
        return;
    }
    // A pass that reports it did not run gets no further message here, not even the one about
    // nothing to import.
    if (!result.ran) {
        context.forms.unload<shell::frmCLImpCnt>();
        return;
    }
    for (const QString& note : result.notes)
        say(context, note);
    // Having taken no records does not end the reporting: a file with 0 records taken and some
    // exceptions gets this message and then the exceptions report.
    if (result.recordsTaken == 0)
        say(context, NothingToImportMessage(path, afterHeader));
    reportExceptions(context, result);
}

// Loops until a .tcl file is chosen or the choice ends. An archive changes the start folder and
// goes round again, so the path returned is never the archive's. The empty text stands for a
// cancel, a wrong extension and a failed unzip alike, and the callers simply stop on it.
QString SelectImportFile(const QString& kind, shell::ProgramContext& context)
{
    const QString workFolder = QDir(files::programFolder()).filePath(QStringLiteral("CLtemp"));
    // A reference into the settings, so the assignments below change the remembered import folder
    // itself.
    QString& importFolder = context.settings.ImportFolder;
    for (;;) {
        // A blank setting, or a folder that no longer exists, falls back to the program folder.
        const QString start = importFolder.trimmed().isEmpty() || !QFileInfo(importFolder).isDir()
                                  ? files::programFolder()
                                  : importFolder;
        QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Open File for Import"), start);
        dialog.setObjectName(QStringLiteral("cdlOpendb"));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("tcl"));
        dialog.setNameFilters({kind == QLatin1String("OQtoVL") ? QStringLiteral("TCL, ZIP (*.tcl *.zip)")
                                                               : QStringLiteral("TCL, Zipped (*.tcl *.zip)"),
                               QStringLiteral("Zipped Files (*.zip)"), QStringLiteral("TCL  (*.tcl)")});
        ui::fitFileDialog(dialog);
        QString path;
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().first();
        // A native file dialog can change the working folder of the process. It is set back here
        // before the cancel test, so a cancelled dialog is covered too.
        QDir::setCurrent(files::programFolder());
        if (path.isEmpty())
            return QString();
        // Remembered as soon as a file is picked, even if its extension is then refused.
        importFolder = QFileInfo(path).absolutePath();

        // Compared in capitals, so "Entries.Tcl" gives ".TCL" and is accepted.
        const QString extension = path.right(4).toUpper();
        if (extension == QLatin1String(".TCL"))
            return path;
        // The name filters do not stop a user from typing another file's name, so the extension is
        // tested again here.
        if (extension != QLatin1String(".ZIP")) {
            say(context, QStringLiteral("File must have a Korvex .tcl extension !"));
            return QString();
        }
        QString error;
        if (!UnzipImportArchive(path, workFolder, &error)) {
            context.prompt.error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Unzipping the import file"), error),
                                 shell::ProgramMessageTitle());
            return QString();
        }
        // Moved to the work folder after a successful unzip, so the next dialog opens on the
        // unpacked files. After a failed unzip the setting stays at the archive's own folder.
        importFolder = workFolder;
        say(context, QStringLiteral("The files inside the selected zip file have been unzipped to ")
                         + QDir::toNativeSeparators(workFolder) + QStringLiteral(".") + CR + CR
                         + QStringLiteral("NOTE: Only .tcl files will be displayed !") + CR + CR
                         + QStringLiteral("These unzipped files will be listed after you click OK.") + CR
                         + QStringLiteral("After the list is displayed, double click on the file you wish to import."));
    }
}

// Runs one import command from start to end. The entries, rosters and merge-entries commands share
// the loading and checking steps and differ in how the options are filled: from the questions
// form, from one yes/no question, or with fixed values.
void RunImportCommand(ImportCommand command, shell::ProgramContext& context)
{
    // Taken before anything is shown, because the dialogs and progress windows below let the main
    // window's events run.
    const ImportBusyFlag busy(context.state);
    if (command == ImportCommand::MergeResults) {
        mergeResults(context);
        return;
    }
    for (;;) {
        // Entries closes the open screens before the file is chosen; the other commands leave this
        // to RunImportPass.
        if (command == ImportCommand::Entries)
            context.forms.unloadAll();
        const QString path =
            SelectImportFile(command == ImportCommand::Entries ? QStringLiteral("OQtoVL")
                                                               : command == ImportCommand::Rosters ? QStringLiteral("ALL")
                                                                                                   : QStringLiteral("VLtoVL"),
                             context);
        if (path.isEmpty())
            return;
        QCoreApplication::processEvents();
        const QString extension = QStringLiteral(".TCL");
        // Merged entries load as entries; the flag passed to LoadInterchangeFile below is what
        // tells the two apart.
        const int kind = command == ImportCommand::Rosters ? ImportRosters : ImportEntries;
        const std::optional<QStringList> loaded =
            withCounter(context, QStringLiteral("Loading File"), [&](const std::function<void(int)>& progress) {
                return LoadInterchangeFile(path, extension, kind, command == ImportCommand::MergeEntries, context.prompt,
                                           progress);
            });
        if (!loaded) {
            // A file that cannot be taken: the Entries command's file chooser again.
            command = ImportCommand::Entries;
            continue;
        }
        const QStringList& lines = *loaded;
        const int fileType = InterchangeFileType(lines.first());
        // Both parts must hold: a club entries file whose header line also names the club product.
        // The questions form is given the result.
        const bool usingWinOQ = fileType == filetype::ClubEntries && common::IsClubProductFile(lines.first());
        if (!DescribeImportFileMeet(lines, path, extension, context.session.services().formats()))
            return;
        const bool intact = withCounter(context, QStringLiteral("Checking Integrity of File"),
                                        [&](const std::function<void(int)>& progress) {
                                            return CheckInterchangeFileIntegrity(lines, context.prompt, progress);
                                        });
        if (!intact)
            return;

        ImportInputs inputs;
        inputs.lines = lines;
        ImportOptions& o = inputs.options;
        if (command == ImportCommand::Entries) {
            frmImportQuestions& questions = context.forms.get<frmImportQuestions>(context.session, QApplication::activeWindow());
            questions.FileCode = fileType;
            questions.UsingWinOQ = usingWinOQ;
            questions.exec();
            if (!questions.Accept())
                return;
            // The division options count just for this meet type. In other meets the division
            // answers are dropped and DivNo is 0, whatever the form holds.
            const bool byEvent = context.session.MeetSettings().Meet_meettype == 2;
            inputs.fileType = fileType;
            o.IncludeNTs = questions.IncludeNTs();
            o.EnforceQualTimes = questions.EnforceQualTimes();
            o.MatchEventNumbers = questions.MatchEventNumbers();
            o.UpdateTimesOnly = questions.UpdateTimesOnly();
            o.MatchDivNumber = byEvent && questions.MatchDivNumber();
            o.ReplaceCompNo = questions.ReplaceCompNo();
            // One division for the whole file also needs a club entries file. With `byEvent` true
            // and another file type, MatchDivNumber can still be true while AllSameDivision is
            // false and DivNo is 0.
            o.AllSameDivision = byEvent && fileType == filetype::ClubEntries && questions.AllSameDivision();
            o.DivNo = byEvent && fileType == filetype::ClubEntries ? questions.DivNo() : 0;
            o.MatchAthNameAndTeam = questions.MatchAthNameAndTeam();
            o.MatchTeamAbbrandTeamName = questions.MatchTeamAbbrandTeamName();
        } else if (command == ImportCommand::Rosters) {
            // The command decides the type here, not the header line: the file is read as a roster
            // whatever type it states.
            inputs.fileType = filetype::Rosters;
            bool replace = false;
            // Looks at the 5 characters after the first 4 of the header line. When they read
            // "Teams" the question is skipped and `replace` stays false.
            if (lines.first().mid(4, 5) != QLatin1String("Teams")) {
                replace = context.prompt.yesNo(QStringLiteral("Copy competitor numbers from the import file ?") + CR + CR
                                                   + QStringLiteral("Note: If an athlete is already in the database with a "
                                                                    "comp#, the comp# will not be replaced."),
                                               shell::ProgramMessageTitle())
                          == ui::Answer::Yes;
            }
            o.ReplaceCompNo = replace;
        } else {
            // Merging entries asks nothing. These three options are switched on, and the options
            // not named here keep the defaults of ImportOptions.
            inputs.fileType = fileType;
            o.IncludeNTs = true;
            o.MatchEventNumbers = true;
            o.ReplaceCompNo = true;
        }
        runImport(path, inputs, context);
        return;
    }
}

// Changes nothing in the meet and does not take the import-running flag; it just shows the user
// the way.
void ImportRecordsCommand(shell::ProgramContext& context)
{
    say(context, QStringLiteral("Select Events from the Main Menu to access Records !"));
}

} // namespace velmora::interchange
