#pragma once

#include "common/SystemFormats.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmora::ui {
class Prompt;
} // namespace velmora::ui

namespace velmora::interchange {

// Empties the work folder and unpacks every file of the archive into it. Archives holding a
// name that would reach outside the folder, or more than MaxImportBytes, are refused whole,
// with the reason in `error`.
bool UnzipImportArchive(const QString& zipPath, const QString& workFolder, QString* error);

// Reads the chosen file (all its numbered parts) for an import: line 0 the header, trimmed;
// every other line made exactly 122 characters long. The header's file type is checked against
// the import (`importKind` of CheckInterchangeFileType); a refused type has been told to the
// user. A file that cannot be read, is larger than MaxImportBytes or holds nothing after its
// header shows "Error reading file; " and the reason. `progress` hears the number of lines read
// every 100 lines.
std::optional<QStringList> LoadInterchangeFile(const QString& path, const QString& extension, int importKind,
                                               bool mergeEntriesOnly, ui::Prompt& prompt,
                                               const std::function<void(int)>& progress = {});

// What every file import says of a file that holds nothing it reads (garbage under a good
// header, say), rather than importing nothing in silence: "Error reading file; ", the file's
// name, and that no line of it is a record an import reads (after its header, for the files
// that have one).
QString NothingToImportMessage(const QString& path, bool afterHeader);

// Makes every line after the header exactly 122 characters long, in place; `progress` hears the
// number of lines done, the header included, every 100 lines.
void PadInterchangeLines(QStringList& lines, const std::function<void(int)>& progress = {});

// What the file-information dialog shows of a loaded file.
struct ImportFileDescription {
    QDate createDate;
    QString maker;    // the organisation, " from " and the producing program with its version
    QString purpose;  // the header's title
    QString meetName; // "(Not Applicable)", or the B1 line's meet name and dates
};
ImportFileDescription DescribeImportFile(const QStringList& lines, const common::SystemFormats& formats);

} // namespace velmora::interchange
