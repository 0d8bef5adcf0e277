#include "interchange/screens/SemicolonCommands.h"

#include "database/session/ProgramSettings.h"
#include "interchange/SemicolonFile.h"
#include "interchange/SemicolonImport.h"
#include "interchange/screens/ImportCommands.h"
#include "platform/files/Folders.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/FileDialogs.h"
#include "platform/ui/screens/FormRegistry.h"
#include "shell/ProgramContext.h"
#include "shell/ShellState.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QScopeGuard>

namespace velmora::interchange {

namespace {

const QString kErrorPrefix = QStringLiteral("Error while importing semi-colon delimited file: ");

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
    QDir::setCurrent(files::programFolder());
    if (path.isEmpty())
        return QString();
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
    if (lines.lines.isEmpty()) {
        context.prompt.message(QStringLiteral("The file selected does not appear to have valid roster/entry data !"),
                               shell::ProgramMessageTitle());
        return;
    }
    SemicolonAnswers answers;
    const SemicolonLineKinds kinds = KindsOfSemicolonLines(lines.lines);
    if (kinds.nonAthlete && kinds.entryOrRelay) {
        answers.divisionSlotIsPlace =
            context.prompt.yesNo(SemicolonDivisionQuestion(), shell::ProgramMessageTitle()) == ui::Answer::No;
        answers.ageSlotIsCompNo =
            context.prompt.yesNo(SemicolonAgeQuestion(), shell::ProgramMessageTitle()) == ui::Answer::No;
    }
    RunImportPass(
        context,
        [&](const ImportProgress& progress) { return ImportSemicolonLines(lines, answers, context.session, progress); },
        kErrorPrefix);
}

} // namespace velmora::interchange
