#pragma once

#include "interchange/EntriesImport.h"
#include "interchange/OnlineEntriesImport.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace velmora::common {
struct SystemFormats;
} // namespace velmora::common

namespace velmora::shell {
struct ProgramContext;
struct ShellState;
} // namespace velmora::shell

namespace velmora::interchange {

// The interchange import commands of the File, Import menu. Which users may run them (an
// administrator, the meet open in single-user mode) is decided by the rights table before they
// run; each holds the import-running flag until it ends, by whatever road.
enum class ImportCommand { Entries, Rosters, MergeEntries, MergeResults };
void RunImportCommand(ImportCommand command, shell::ProgramContext& context);

// "Recor&ds": records are imported from the records screen.
void ImportRecordsCommand(shell::ProgramContext& context);

// The file chooser of the imports: an open-file dialog for interchange files and zip archives
// that starts in the import folder. A chosen archive is unpacked into the work folder
// ("CLtemp" under the program folder) and the dialog opens again there. The chosen .tcl file,
// or an empty text when cancelled or refused; `kind` is "OQtoVL" for Entries, anything else for
// the other imports.
QString SelectImportFile(const QString& kind, shell::ProgramContext& context);

// The program's main window, the one window its commands run from; null before it is made.
QWidget* ProgramMainWindow();

// The file-information dialog of an import: the file's date, maker, purpose, name, meet and
// extension; true when the user accepts the file.
bool DescribeImportFileMeet(const QStringList& lines, const QString& path, const QString& extension,
                            const common::SystemFormats& formats);

// An import pass of the file at `path` with its counts window ("I"), then what the pass tells
// (its notes; that the file held nothing it reads) and, when there were exceptions, the message
// and the exceptions report. An error of the pass closes the counts window and is shown after
// `errorPrefix`. `afterHeader`: the file is one with a header line.
void RunImportPass(shell::ProgramContext& context, const QString& path, bool afterHeader,
                   const std::function<EntriesImportResult(const ImportProgress&)>& pass,
                   const QString& errorPrefix = QStringLiteral("Error: "));

// The import-running flag, held from the guard to the command's end: the menus refuse their
// commands meanwhile.
class ImportBusyFlag {
public:
    explicit ImportBusyFlag(shell::ShellState& state);
    ~ImportBusyFlag();
    ImportBusyFlag(const ImportBusyFlag&) = delete;
    ImportBusyFlag& operator=(const ImportBusyFlag&) = delete;

private:
    shell::ShellState& m_state;
};

} // namespace velmora::interchange
