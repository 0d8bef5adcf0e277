/*
 * Handles semicolon-delimited text in both directions: entries are read from a chosen file into
 * the meet, and results or email addresses are written out from it. The import prepares its lines
 * and the user's answers, then leaves the counts window and messages to RunImportPass. The two
 * exports write a work file in the program folder and afterwards copy it to the destination the
 * user picks. Criteria for the exports are read from the dialog that was filled in before the
 * call.
 */
#include "interchange/screens/SemicolonCommands.h"

#include "database/session/ProgramSettings.h"
#include "interchange/SemicolonFile.h"
#include "interchange/SemicolonImport.h"
#include "interchange/EmailExport.h"
#include "interchange/ExportCopy.h"
#include "interchange/SemicolonResults.h"
#include "interchange/screens/ExportCommands.h"
#include "interchange/screens/ImportCommands.h"
#include "interchange/screens/frmExportResults.h"
#include "platform/errors/Error.h"
#include "platform/files/TextFile.h"
#include "shell/screens/ProgressWindows.h"
#include "platform/files/Folders.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/FileDialogs.h"
#include "platform/ui/screens/FormRegistry.h"
#include "shell/ProgramContext.h"
#include "shell/ShellState.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QScopeGuard>

namespace velmora::interchange {

namespace {

// Shared by the reading step and the import pass, so an error reads the same to the user wherever
// it arose.
const QString kErrorPrefix = QStringLiteral("Error while importing semi-colon delimited file: ");

// Returns the chosen path, or an empty text on cancel. The file's extension is not tested here.
QString chooseFile(shell::ProgramContext& context)
{
    QString& folder = context.settings.SemicolonImportFolder;
    const QString start = folder.trimmed().isEmpty() || !QFileInfo(folder).isDir() ? files::programFolder() : folder;
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Select Semi-Colon Delimited Entries File"), start);
    dialog.setObjectName(QStringLiteral("cdlOpendb"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral(" (*)"));
    ui::fitFileDialog(dialog);
    QString path;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        path = dialog.selectedFiles().first();
    // Set back on cancel too, since a native file dialog can change the working folder.
    QDir::setCurrent(files::programFolder());
    if (path.isEmpty())
        return QString();
    // `folder` refers to the setting itself, so the save on the next line writes the new value. It
    // is saved before the file is read and is kept even if the import then fails. A cancel leaves
    // the old folder in place.
    folder = QFileInfo(path).absolutePath();
    database::SaveSystemSetting(database::SettingsLine::SemicolonImportFolder, context.settings);
    return path;
}

} // namespace

void RunSemicolonImport(shell::ProgramContext& context)
{
    // Set for the import's whole length: the counts window lets the main window's events run.
    shell::ShellState& state = context.state;
    state.ImportExportBusy = true;
    // Clears the flag on each return below and also when an exception leaves the function.
    const auto end = qScopeGuard([&state] { state.ImportExportBusy = false; });

    context.forms.unloadAll();
    const QString path = chooseFile(context);
    if (path.isEmpty())
        return;
    QCoreApplication::processEvents();

    SemicolonFileLines lines;
    QString error;
    if (!ReadSemicolonFile(path, lines, &error)) {
        context.prompt.error(kErrorPrefix + error, shell::ProgramMessageTitle());
        return;
    }
    // A file that was read but gave no lines is told apart from one that could not be read, which
    // is handled above.
    if (lines.lines.isEmpty()) {
        context.prompt.message(QStringLiteral("The file selected does not appear to have valid roster/entry data !"),
                               shell::ProgramMessageTitle());
        return;
    }
    SemicolonAnswers answers;
    const SemicolonLineKinds kinds = KindsOfSemicolonLines(lines.lines);
    // The questions are asked just when the file holds both kinds of line. For other files the
    // answers keep their defaults.
    if (kinds.nonAthlete && kinds.entryOrRelay) {
        // The meaning is turned round: No sets the value to true. Answering Yes to the division
        // question leaves the slot as a division, and No makes it a place.
        answers.divisionSlotIsPlace =
            context.prompt.yesNo(SemicolonDivisionQuestion(), shell::ProgramMessageTitle()) == ui::Answer::No;
        answers.ageSlotIsCompNo =
            context.prompt.yesNo(SemicolonAgeQuestion(), shell::ProgramMessageTitle()) == ui::Answer::No;
    }
    // The false says the file has no header line, unlike the interchange imports, and affects the
    // message given when nothing was taken.
    RunImportPass(
        context, path, false,
        [&](const ImportProgress& progress) { return ImportSemicolonLines(lines, answers, context.session, progress); },
        kErrorPrefix);
}

// Works in stages: load the events, write the file under a running counts window, show the totals
// in a second window that waits for OK, then offer the copy. A failure in the first two stages
// ends the export before any copying.
void RunSemicolonResultsExport(const frmExportResults& dialog, shell::ProgramContext& context)
{
    const QString title = shell::ProgramMessageTitle();
    const QString failed = QStringLiteral("Error in creating Result Export: ");
    SemicolonResultsOptions options;
    options.sex = dialog.Sex();
    options.relays = dialog.Relays();
    options.teamNo = dialog.TeamNo();
    const QString work = QDir(files::programFolder()).filePath(QStringLiteral("temp.csv"));

    SemicolonResultsEvents events;
    try {
        events = LoadSemicolonResultsEvents(context.session, options);
    } catch (const errors::Error& e) {
        context.prompt.error(failed + e.text(), title);
        return;
    }
    if (events.rows.isEmpty()) {
        context.prompt.message(QStringLiteral("There are no events that have been completed !"), title);
        return;
    }
    // A warning, not a stop: the export goes on with the completed events.
    if (events.notDone > 0)
        context.prompt.message(SemicolonNotDoneWarning(events.notDone), title);

    QElapsedTimer clock;
    clock.start();
    qint64 shownSeconds = 0;
    auto& counts = context.forms.get<shell::frmCLImpCnt>(QApplication::activeWindow());
    counts.setImpExpType(QStringLiteral("S"));
    counts.show();
    QCoreApplication::processEvents();
    const auto progress = [&](int entries, int relays) {
        counts.setEntries(QString::number(entries));
        counts.setRelays(QString::number(relays));
        // Rounds to the nearest second: 1499 ms gives 1 and 1500 ms gives 2. The window is
        // refreshed when this number grows, so events are processed about once a second at most,
        // however often the callback runs.
        const qint64 seconds = (clock.elapsed() + 500) / 1000;
        if (seconds > shownSeconds) {
            shownSeconds = seconds;
            counts.setElapsedTime(float(seconds));
            QCoreApplication::processEvents();
        }
    };
    SemicolonResultsFile file;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Leaving the try block destroys this guard before the handler runs, so the error message
        // appears with the normal cursor.
        const auto arrow = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        file = WriteSemicolonResults(context.session, events, options, shell::ReleaseLabel(), QDate::currentDate(),
                                     progress);
        // Written whole under a temporary name: a failed export leaves the file before it.
        QString error;
        // A failed write is thrown as an error so that it shares the handler below with a failure
        // while collecting the results.
        if (!files::writeLines(work, file.lines, &error))
            throw errors::Error(errors::err::FileAccess, error);
    } catch (const errors::Error& e) {
        context.forms.unload<shell::frmCLImpCnt>();
        context.prompt.error(failed + e.text(), title);
        return;
    }
    // The running window was opened with show(); a new one is fetched for exec(), which waits for
    // the user.
    context.forms.unload<shell::frmCLImpCnt>();
    auto& done = context.forms.get<shell::frmCLImpCnt>(QApplication::activeWindow());
    done.setImpExpType(QStringLiteral("S"));
    done.setEntries(QString::number(file.entries));
    done.setRelays(QString::number(file.relays));
    // The last whole second shown while running, so an export that ended in under half a second
    // shows 0.
    done.setElapsedTime(float(shownSeconds));
    QCoreApplication::processEvents();
    done.setShowOk(true);
    done.exec();
    context.forms.unload<shell::frmCLImpCnt>();

    if (!CopyExportFileToDestination(work, false, QStringLiteral("CSV"), QStringLiteral("Meet Results"),
                                     ProgramExportCopyHost(context)))
        context.prompt.message(QStringLiteral("Problem copying .csv file to destination chosen."), title);
}

// Returns true when the list was written and also copied to its destination; each false has
// already been explained to the user by a message.
bool ExportEmailAddresses(const frmExportResults& dialog, shell::ProgramContext& context)
{
    const QString title = shell::ProgramMessageTitle();
    EmailListOptions options;
    options.exportStyle = dialog.ExportStyle();
    options.sex = dialog.Sex();
    options.teamNo = dialog.TeamNo();
    options.regionNo = dialog.RegionNo();
    options.divNo = int(dialog.DivNo());
    const QString work = QDir(files::programFolder()).filePath(QStringLiteral("ZorvEmailExport.csv"));
    try {
        const QStringList lines = EmailListLines(context.session, options);
        // The first line alone does not count as data: 1 line is refused and 2 lines go on. The
        // test comes before writing, so an earlier work file is left alone when nothing matches.
        if (lines.size() <= 1) {
            context.prompt.message(QStringLiteral("No data using selected criteria"), title);
            return false;
        }
        QString error;
        if (!files::writeLines(work, lines, &error))
            throw errors::Error(errors::err::FileAccess, error);
    } catch (const errors::Error& e) {
        context.prompt.error(QStringLiteral("Error creating Email export: ") + e.text(), title);
        return false;
    }
    if (!CopyExportFileToDestination(work, false, QStringLiteral("CSV"), QStringLiteral("Email Export"),
                                     ProgramExportCopyHost(context))) {
        context.prompt.message(QStringLiteral("Problem copying .csv file to destination chosen."), title);
        return false;
    }
    return true;
}

} // namespace velmora::interchange
