#include "interchange/screens/OnlineEntryRuns.h"

#include "database/MeetSession.h"
#include "common/screens/ScreenHelpers.h"
#include "interchange/OnlineEntriesImport.h"
#include "interchange/screens/ExportCommands.h"
#include "interchange/screens/ImportCommands.h"
#include "interchange/screens/ImportExceptionsReport.h"
#include "platform/files/Folders.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "shell/ProgramContext.h"
#include "shell/ShellState.h"

#include <QDir>

namespace velmora::interchange {

OnlineEntryRuns ProgramOnlineEntryRuns(shell::ProgramContext& context)
{
    OnlineEntryRuns runs;
    // The other screens close once the event tables are built; the online-entry screens stay.
    // The import-running flag is held as File, Import, Entries holds it.
    runs.importEntries = [&context](const QStringList& lines, bool divisionMatch, const ImportProgress& progress) {
        const ImportBusyFlag busy(context.state);
        OnlineImportClock clock;
        clock.started.start();
        return ImportOnlineEntries(lines, divisionMatch, context.session, clock, progress,
                                   [&context] { common::CloseOtherForms(context.forms, false); });
    };
    runs.printExceptions = [&context](const common::GridArray& exceptions) {
        report::ReportEngine control;
        PrintImportExceptions(exceptions, false, control, context.printing,
                              reports::CurrentReportHeader(context.session, context.printing.PaperSize),
                              context.prompt);
    };
    // The results file for upload: temp.tcl of the program folder, by the rights of the exports.
    runs.writeResultsFile = [&context](const ExportProgress& progress) -> QString {
        if (!RunOnlineResultsExport(context, progress))
            return {};
        return QDir(files::programFolder()).filePath(QStringLiteral("temp.tcl"));
    };
    // The meet-events file for upload, kept in the program folder.
    runs.writeMeetEventsFile = [&context]() -> QString {
        QString path;
        return RunOnlineMeetEventsExport(context, path) ? path : QString();
    };
    return runs;
}

} // namespace velmora::interchange
