#pragma once

#include <QString>

#include <functional>

namespace velmora::ui {
class Prompt;
} // namespace velmora::ui

namespace velmora::interchange {

// What the copy step of the exports needs of the program: its messages, the folder chooser,
// the free space of a folder's file system, the progress panel and the program folder.
struct ExportCopyHost {
    ui::Prompt& prompt;
    QString messageTitle;
    QString programFolder;
    // The folder chooser: prompt above the list, window caption; the folder, empty on cancel.
    std::function<QString(const QString& title, const QString& caption)> chooseFolder;
    // Bytes free for this user on the file system that holds the folder; -1 when unknown.
    std::function<qint64(const QString& folder)> freeBytes;
    // Shows the progress panel with a text; an empty text hides it.
    std::function<void(const QString& text)> showProgress;
};

// The texts of a copy that is not made, where a command has its own: the notice after the
// chooser was cancelled.
struct ExportCopyTexts {
    QString cancelled = QStringLiteral("The export file will not be copied !");
};

// The first free numbered name in `folder` for a file of the kind ("TCL", "CSV", "EV1"), copied
// or zipped: tcl01-01.tcl .. tcl99-01.tcl; reslt001.csv .. (ZorvEmailExport001.csv .. with the
// caption "Email Export"); zTCL001.zip ..; for "EV1" the source name less its extension, "-",
// 001 .. and ".zip". A name is taken when the folder holds an entry of that name in any letter
// case. Empty when every number is taken.
QString FirstFreeExportSlot(const QString& folder, const QString& kind, const QString& caption, bool zip,
                            const QString& sourceName = QString());

// Copies (or zips) an export's file from the program folder into a folder the user chooses,
// under the first free numbered name, and says what it did. `source` is the file's path, for
// "EV1" its bare name in the program folder. The target is written under a temporary name and put
// in place only when complete. False only after an error, which it has shown ("Error in copying
// file: "); a cancelled chooser, a refused overwrite or too little room is no error.
bool CopyExportFileToDestination(const QString& source, bool zip, const QString& kind, const QString& caption,
                                 const ExportCopyHost& host, const ExportCopyTexts& texts = ExportCopyTexts());

} // namespace velmora::interchange
