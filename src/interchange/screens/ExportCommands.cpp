/*
 * Runs the exports from question to finished file: the options are asked, a writer fills a file in
 * the program folder, and CopyExportFileToDestination then puts it where the user chooses. The
 * menu exports that show counts do their writing inside writeWithCounts. The two online variants
 * go through writeForOnlineScreen instead, which checks the rights itself and leaves the file
 * uncopied. The runs share state.ImportExportBusy: each returns at once when it is set, and
 * otherwise holds it until a scope guard clears it on the way out.
 */
#include "interchange/screens/ExportCommands.h"

#include "common/ProgramTexts.h"
#include "common/SystemHelpers.h"
#include "database/MeetSession.h"
#include "interchange/AdvancersFile.h"
#include "platform/db/Database.h"
#include "interchange/ClubResultsExport.h"
#include "interchange/OnlineResultsExport.h"
#include "interchange/EntriesExport.h"
#include "interchange/ExportOptions.h"
#include "interchange/InterchangeLine.h"
#include "interchange/MeetEventsFile.h"
#include "interchange/MergeResultsExport.h"
#include "interchange/screens/AdvancersDialogs.h"
#include "interchange/screens/ImportCommands.h"
#include "interchange/screens/SemicolonCommands.h"
#include "interchange/screens/frmExportMergeResults.h"
#include "interchange/screens/frmExportResults.h"
#include "platform/errors/Error.h"
#include "platform/files/Folders.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/FileDialogs.h"
#include "platform/ui/screens/FormRegistry.h"
#include "shell/CommandRegistry.h"
#include "shell/ProgramContext.h"
#include "shell/ShellState.h"
#include "shell/ShellWindow.h"
#include "shell/UserRights.h"
#include "shell/screens/ProgressWindows.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace velmora::interchange {

namespace {

void say(shell::ProgramContext& context, const QString& text)
{
    context.prompt.message(text, shell::ProgramMessageTitle());
}

// The counts window while an export writes, and its final counts, shown until OK.
class ExportCountsWindow {
public:
    explicit ExportCountsWindow(shell::ProgramContext& context) : m_context(context) {}
    // Runs on every return from writeWithCounts, so unload is also called when no window was shown
    // or when finish has already closed it.
    ~ExportCountsWindow() { m_context.forms.unload<shell::frmCLImpCnt>(); }

    void show()
    {
        window().setImpExpType(QStringLiteral("E"));
        window().show();
        QCoreApplication::processEvents();
    }
    void update(const ExportCounts& c, float elapsed)
    {
        shell::frmCLImpCnt& w = window();
        w.setTeams(QString::number(c.teams));
        w.setAthletes(QString::number(c.athletes));
        w.setEntries(QString::number(c.entries));
        w.setRelays(QString::number(c.relays));
        w.setRelNames(QString::number(c.relayNames));
        w.setElapsedTime(elapsed);
    }
    // Trades the progress window for a new one that waits for OK. The counts are filled in before
    // exec, since exec returns only once the user has closed the window.
    void finish(const ExportCounts& c, float elapsed)
    {
        m_context.forms.unload<shell::frmCLImpCnt>();
        // The window made afresh for the final counts is an export's too.
        window().setImpExpType(QStringLiteral("E"));
        update(c, elapsed);
        QCoreApplication::processEvents();
        window().setShowOk(true);
        window().exec();
        m_context.forms.unload<shell::frmCLImpCnt>();
    }

private:
    // Asks the registry on each call and keeps no pointer, because finish unloads the window and a
    // kept one would then point at the old window.
    shell::frmCLImpCnt& window() { return m_context.forms.get<shell::frmCLImpCnt>(QApplication::activeWindow()); }
    shell::ProgramContext& m_context;
};

// The entries, club results, merge results and advancers exports all write to this one path, as
// does the online results file, so a later export replaces the file an earlier one left.
QString workFilePath()
{
    return QDir(files::programFolder()).filePath(QStringLiteral("temp.tcl"));
}

ExportMeet exportMeet(shell::ProgramContext& context)
{
    database::MeetSession& session = context.session;
    return ExportMeet{session.MeetDatabase(), session.MeetSettings(), session.DivisionCache(),
                      session.services().formats()};
}

// Runs a writer under the hourglass with the counts window up as soon as it counts; an error
// closes the window and is reported after `errorPrefix` (the work file of the export before
// stays as it was). No team fitting the choices is said; else the final counts are shown until
// OK. True when the file is written and may be copied.
bool writeWithCounts(shell::ProgramContext& context, const QString& errorPrefix,
                     const std::function<EntriesExportResult(const ExportProgress&)>& write)
{
    ExportCountsWindow counts(context);
    bool shown = false;
    // The first report opens the window, so a run that ends before its first report never shows
    // one.
    const ExportProgress progress = [&](const ExportCounts& c, float elapsed) {
        if (!shown) {
            counts.show();
            shown = true;
        }
        counts.update(c, elapsed);
        // Lets the window repaint between reports. It also lets user input through in the middle
        // of a write, which is why the callers already hold ImportExportBusy by now.
        QCoreApplication::processEvents();
    };
    EntriesExportResult result;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Local to the try block, so the hourglass is gone before the catch below or the messages
        // after it ask the user anything.
        const auto arrow = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        result = write(progress);
    } catch (const errors::Error& e) {
        context.forms.unload<shell::frmCLImpCnt>();
        context.prompt.error(errorPrefix + e.text(), shell::ProgramMessageTitle());
        return false;
    }
    // The advancers run sets this when it was cancelled; nothing is said, and the caller copies
    // nothing.
    if (result.stopped)
        return false;
    if (result.noTeams) {
        say(context, QStringLiteral("No teams fit the Team, Division, and Region search criteria !"));
        return false;
    }
    counts.finish(result.counts, result.elapsed);
    return true;
}

// Writes the entries or rosters file from the answered form and offers the copy. Styles 2 and 3 do
// not reach it, since RunExportCommand sends them to ExportEmailAddresses.
void runEntriesExport(bool rosters, const frmExportResults& options, shell::ProgramContext& context)
{
    EntriesExportOptions o;
    // The style counts only for rosters: rosters with style 1 give TeamsOnly, rosters with style 0
    // give Rosters, and the entries command gives MergeEntries whatever the style.
    o.kind = rosters ? (options.ExportStyle() == 1 ? EntriesFileKind::TeamsOnly : EntriesFileKind::Rosters)
                     : EntriesFileKind::MergeEntries;
    o.sex = options.Sex();
    o.relays = options.Relays();
    o.inclAddresses = options.InclAddresses();
    o.heatLane = options.HeatLane();
    o.includeNotes = options.IncludeNotes();
    o.teamNo = options.TeamNo();
    o.regionNo = options.RegionNo();
    o.divNo = options.DivNo();

    const ExportMeet meet = exportMeet(context);
    ExportWorkFile work(workFilePath());
    const bool written = writeWithCounts(context, QStringLiteral("Error in creating Entries Export: "),
                                         [&](const ExportProgress& progress) {
                                             return WriteEntriesExport(meet, o, ProgramExportProducer(), work, progress);
                                         });
    if (!written)
        return;
    const QString caption = rosters ? QStringLiteral("Rosters") : QStringLiteral("Meet Entries");
    if (!CopyExportFileToDestination(work.path(), false, QStringLiteral("TCL"), caption, ProgramExportCopyHost(context)))
        say(context, QStringLiteral("Problem copying .tcl file to destination chosen."));
}

// Results for the club program: the last file copied again, or the events done or scored
// written team by team, with a warning about those left out as not done.
void runClubResultsExport(const frmExportResults& options, shell::ProgramContext& context)
{
    const QString path = workFilePath();
    // Copying again reads nothing from the meet: the other choices on the form, such as sex or
    // team, have no effect, and only ZiptheFile is used.
    if (options.CopyLastCL()) {
        if (!QFileInfo::exists(path)) {
            say(context, QStringLiteral("Cannot find last .TCL file !"));
            return;
        }
        if (!CopyExportFileToDestination(path, options.ZiptheFile(), QStringLiteral("TCL"),
                                         QStringLiteral("Meet Results"), ProgramExportCopyHost(context)))
            say(context, QStringLiteral("Problem copying .TCL file to destination chosen."));
        return;
    }
    ClubResultsExportOptions o;
    o.sex = options.Sex();
    o.relays = options.Relays();
    o.inclAddresses = options.InclAddresses();
    o.teamNo = options.TeamNo();
    o.regionNo = options.RegionNo();
    o.divNo = options.DivNo();

    const QString errorPrefix = QStringLiteral("Error in creating OQ Result Export: ");
    const ExportMeet meet = exportMeet(context);
    ExportEventTable events;
    try {
        events = BuildExportEventTable(meet.meet, meet.settings, meet.divisions, meet.formats, true, o.divNo);
    } catch (const errors::Error& e) {
        context.prompt.error(errorPrefix + e.text(), shell::ProgramMessageTitle());
        return;
    }
    // An empty table ends the run before an ExportWorkFile is made, so the temp.tcl of the export
    // before is still there for CopyLastCL.
    if (events.isEmpty()) {
        say(context, QStringLiteral("There are no events that have been completed !"));
        return;
    }
    if (const QString warning = NotDoneWarning(events.notDone); !warning.isEmpty())
        say(context, warning);
    // While the file is written the mark formatters write a decimal point on every system; the
    // switch goes with the run.
    common::SystemFormats writing = meet.formats;
    writing.exporting = true;
    const ExportMeet writingMeet{meet.meet, meet.settings, meet.divisions, writing};
    ExportWorkFile work(path);
    const bool written = writeWithCounts(context, errorPrefix, [&](const ExportProgress& progress) {
        return WriteClubResultsExport(writingMeet, events, o, ProgramExportProducer(), work, progress);
    });
    if (!written)
        return;
    if (!CopyExportFileToDestination(work.path(), options.ZiptheFile(), QStringLiteral("TCL"),
                                     QStringLiteral("OQ Results"), ProgramExportCopyHost(context)))
        say(context, QStringLiteral("Problem copying .tcl file to destination chosen."));
}

// A file the online-entry screen sends, written with the rights of the menu command that writes
// the same file, under the import-running flag and the hourglass.
bool writeForOnlineScreen(shell::ProgramContext& context, const QString& rightsOf, const std::function<bool()>& write)
{
    shell::ShellState& state = context.state;
    // An export already running gives the same false as missing rights or a failed write, so the
    // caller cannot tell them apart.
    if (state.ImportExportBusy)
        return false;
    // The menu commands have their rights checked before they run; the online screen calls in
    // directly, so the check is made here, before the flag is taken.
    if (!shell::mayRunCommand(context.session, state, rightsOf))
        return false;
    state.ImportExportBusy = true;
    const auto end = qScopeGuard([&state] { state.ImportExportBusy = false; });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guards undo in reverse order, cursor first and flag last. They also run when write
    // throws, and the exception then goes on to the caller.
    const auto arrow = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    return write();
}

} // namespace


// The time is taken at the call. The runs call this in their write step, so the header carries the
// time of writing, not the time the dialog was opened.
ExportProducer ProgramExportProducer()
{
    return ExportProducer{QStringLiteral("VELMORA"), shell::ReleaseLabel(), QDateTime::currentDateTime()};
}

// The callbacks hold the shell state by reference, so the host must not outlive the context. The
// runs here make a new one for each copy.
ExportCopyHost ProgramExportCopyHost(shell::ProgramContext& context)
{
    shell::ShellState& state = context.state;
    return ExportCopyHost{
        context.prompt,
        shell::ProgramMessageTitle(),
        files::programFolder(),
        [&state](const QString& title, const QString& caption) {
            // Without a remembered folder the chooser opens in the home folder. The folder chosen
            // here is not stored back into OpenDialogFolder.
            const QString start = state.OpenDialogFolder.isEmpty() ? QDir::homePath() : state.OpenDialogFolder;
            const QString chosen = ui::chooseFolder(QApplication::activeWindow(), title, caption, start);
            QCoreApplication::processEvents();
            return chosen;
        },
        [](const QString& folder) { return qint64(common::GetDiskFreeBytes(folder)); },
        [](const QString& text) {
            // The cast gives null when there is no main window or it is not a ShellWindow, and the
            // message is then dropped. An empty text takes the panel down; other text puts it up.
            auto* window = dynamic_cast<shell::ShellWindow*>(ProgramMainWindow());
            if (!window)
                return;
            if (text.isEmpty())
                window->hideWaitMessage();
            else
                window->showWaitMessage(text, 6000);
        },
    };
}

// One options form serves four commands, and the command and the form's style together choose the
// writer. Rosters with style 2 goes to the e-mail addresses, Rosters with style 1 to the entries
// export, and ClubResults to the club results whatever the style.
void RunExportCommand(ExportCommand command, shell::ProgramContext& context)
{
    shell::ShellState& state = context.state;
    // The dialogs and writers process events, so a second export command can arrive while this one
    // is still open; it ends here without a message.
    if (state.ImportExportBusy)
        return;
    state.ImportExportBusy = true;
    const auto end = qScopeGuard([&state] { state.ImportExportBusy = false; });
    int fileCode = exportcode::SemicolonResults;
    if (command == ExportCommand::Entries)
        fileCode = exportcode::Entries;
    else if (command == ExportCommand::Rosters)
        fileCode = exportcode::Rosters;
    else if (command == ExportCommand::ClubResults)
        fileCode = exportcode::ClubResults;

    frmExportResults& options = context.forms.get<frmExportResults>(context.session, QApplication::activeWindow());
    options.FileCode = fileCode;
    options.exec();
    QCoreApplication::processEvents();
    if (!options.Ok())
        return;
    // Handled before the test on `entries`, because the !entries branch below would otherwise take
    // this command for club results.
    if (command == ExportCommand::SemicolonResults) {
        RunSemicolonResultsExport(options, context);
        return;
    }
    const bool entries = command == ExportCommand::Entries || command == ExportCommand::Rosters;
    if (entries && (options.ExportStyle() == 2 || options.ExportStyle() == 3)) {
        ExportEmailAddresses(options, context);
        return;
    }
    if (!entries) {
        runClubResultsExport(options, context);
        return;
    }
    runEntriesExport(command == ExportCommand::Rosters, options, context);
}

bool RunOnlineResultsExport(shell::ProgramContext& context, const ExportProgress& progress)
{
    return writeForOnlineScreen(context, QStringLiteral("mnuExpResultsToOQ"), [&] {
        return ExportResultsForClubProduct(context.session, ProgramExportProducer(), workFilePath(), progress);
    });
}

void RunMeetEventsCommand(shell::ProgramContext& context)
{
    shell::ShellState& state = context.state;
    if (state.ImportExportBusy)
        return;
    state.ImportExportBusy = true;
    const auto end = qScopeGuard([&state] { state.ImportExportBusy = false; });
    QString path;
    if (!ExportMeetEventsFile(context.session, ProgramExportProducer(), files::programFolder(), path))
        return;
    // Only the file name is passed, where the other exports pass the work file's path; the file
    // was written into the program folder, which the copy host also carries.
    if (!CopyExportFileToDestination(QFileInfo(path).fileName(), true, QStringLiteral("EV1"),
                                     QStringLiteral("Meet Events Export to OQ"), ProgramExportCopyHost(context)))
        say(context, QStringLiteral("Problem copying .EV1 file to destination chosen."));
}

// Only ExportMeetEventsFile touches `path`, so it keeps the caller's value when the run is refused
// as busy or for lack of rights.
bool RunOnlineMeetEventsExport(shell::ProgramContext& context, QString& path)
{
    return writeForOnlineScreen(context, QStringLiteral("mnuExpMeetEvents"), [&] {
        return ExportMeetEventsFile(context.session, ProgramExportProducer(), files::programFolder(), path);
    });
}

void RunMergeResultsCommand(shell::ProgramContext& context)
{
    shell::ShellState& state = context.state;
    if (state.ImportExportBusy)
        return;
    state.ImportExportBusy = true;
    const auto end = qScopeGuard([&state] { state.ImportExportBusy = false; });
    frmExportMergeResults& chooser =
        context.forms.get<frmExportMergeResults>(context.session, QApplication::activeWindow());
    chooser.exec();
    QCoreApplication::processEvents();
    if (!chooser.Accept())
        return;
    static constexpr int FileTypes[] = {filetype::MergeResults, filetype::MergeSeeding, filetype::MergePartialResults};
    // FileChoice picks by position: 0 whole results, 1 seeding, 2 partial results. The clamp keeps
    // the index inside the table, so -1 gives entry 0 and 5 gives entry 2.
    const int fileType = FileTypes[std::clamp(chooser.FileChoice(), 0, 2)];
    const common::GridArray rows = chooser.EvtArray();
    const ExportMeet meet = exportMeet(context);
    ExportWorkFile work(workFilePath());
    const bool written = writeWithCounts(context, QStringLiteral("Error in creating VL Merge Results Export: "),
                                         [&](const ExportProgress& progress) {
                                             return WriteMergeResultsExport(meet, rows, fileType, ProgramExportProducer(),
                                                                            work, progress);
                                         });
    if (!written)
        return;
    if (!CopyExportFileToDestination(work.path(), false, QStringLiteral("TCL"), QStringLiteral("VL Merge Results"),
                                     ProgramExportCopyHost(context)))
        say(context, QStringLiteral("Problem copying .tcl file to destination chosen."));
}

void RunAdvancersCommand(const QString& advType, const AdvancersDialogs& dialogs, shell::ProgramContext& context)
{
    shell::ShellState& state = context.state;
    if (state.ImportExportBusy)
        return;
    state.ImportExportBusy = true;
    const auto end = qScopeGuard([&state] { state.ImportExportBusy = false; });
    // An empty askOptions ends the run here; calling an empty std::function would throw
    // std::bad_function_call.
    if (!dialogs.askOptions)
        return;
    const std::optional<AdvancersOptions> options = dialogs.askOptions(advType);
    QCoreApplication::processEvents();
    if (!options)
        return;
    // The hand selection and its question are answered under the arrow, not the hourglass.
    AdvancersRun run;
    run.dialogs.select = [&dialogs](const AdvancerSelectRequest& request, common::GridArray& candidates) {
        // Qt keeps override cursors on a stack, so the arrow covers the hourglass set by
        // writeWithCounts, and restoring brings the hourglass back.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        return dialogs.select && dialogs.select(request, candidates);
    };
    run.cancelExport = [&context] {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        return context.prompt.yesNo(QStringLiteral("Cancel the export of advancers ?"), shell::ProgramMessageTitle())
               == ui::Answer::Yes;
    };
    ExportWorkFile work(workFilePath());
    const bool written = writeWithCounts(context, QStringLiteral("Error: "), [&](const ExportProgress& progress) {
        // The progress callback exists only once writeWithCounts has made it, so it is added to
        // `run` here and not with the other two above.
        run.progress = progress;
        const AdvancersExportResult r =
            WriteAdvancersExport(context.session, advType, *options, ProgramExportProducer(), work, run);
        // Recast into the result writeWithCounts reads: a cancelled run becomes a stopped one and
        // so returns false without a message. noTeams is left at its default.
        EntriesExportResult result;
        result.stopped = r.cancelled;
        result.counts = r.counts;
        result.elapsed = r.elapsed;
        return result;
    });
    if (!written)
        return;
    if (!CopyExportFileToDestination(work.path(), false, QStringLiteral("TCL"), QStringLiteral("Merge Advancer Entries"),
                                     ProgramExportCopyHost(context)))
        say(context, QStringLiteral("Problem copying .TCL file to destination chosen."));
}

void RegisterFileExportCommands(shell::ProgramContext& context)
{
    const auto command = [&context](ExportCommand which) { return [&context, which] { RunExportCommand(which, context); }; };
    context.commands.registerCommand(QStringLiteral("mnuExpEntries"), command(ExportCommand::Entries));
    context.commands.registerCommand(QStringLiteral("mnuExpRosters"), command(ExportCommand::Rosters));
    context.commands.registerCommand(QStringLiteral("mnuExpResultsToOQ"), command(ExportCommand::ClubResults));
    context.commands.registerCommand(QStringLiteral("mnuExpResultsToVL"), [&context] { RunMergeResultsCommand(context); });
    // One run serves both names and only the letter differs: mnuExpAdvancers passes T and
    // mnuExpAdvancersCrossCountry passes C.
    for (const auto& [name, advType] : {std::pair{"mnuExpAdvancers", "T"}, std::pair{"mnuExpAdvancersCrossCountry", "C"}}) {
        // `kind` is made at registration, so the stored command does not depend on the loop's
        // variables. The dialogs are a temporary made on each run, which lives until
        // RunAdvancersCommand returns.
        context.commands.registerCommand(QString::fromLatin1(name), [&context, kind = QString::fromLatin1(advType)] {
            RunAdvancersCommand(kind, ProgramAdvancersDialogs(context), context);
        });
    }
    context.commands.registerCommand(QStringLiteral("mnuExpMeetEvents"), [&context] { RunMeetEventsCommand(context); });
    context.commands.registerCommand(QStringLiteral("mnuExpSemiColonResults"), command(ExportCommand::SemicolonResults));
}

void RegisterExportCommands(shell::ProgramContext& context)
{
    RegisterFileExportCommands(context);
}

} // namespace velmora::interchange
