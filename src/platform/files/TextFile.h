#pragma once

#include <QString>
#include <QStringList>

namespace velmora::files {

// Text files shared with other programs and the program's own settings files:
// Windows-1252, lines ended by CR LF. Reading also accepts bare LF endings.

// Reads the lines of a file (without their endings). False, with a reason, when it can't be read.
bool readLines(const QString& path, QStringList* lines, QString* error = nullptr);
// The most a timing device's file may hold (a photo-finish or field result file, a timer's
// download): a real race's file holds a few kilobytes, a whole day's heats well under a megabyte.
constexpr qint64 MaxDeviceFileBytes = 16LL * 1024 * 1024;
// Reads the lines of a timing device's file. One larger than MaxDeviceFileBytes is not read:
// false, with "<path> holds N bytes, more than the M bytes of <what>; it is not read."
bool readDeviceFileLines(const QString& path, const QString& what, QStringList* lines, QString* error = nullptr);
// A settings file of one value a line: reads its lines, trimmed, over `lines` (which hold the
// defaults; lines past them are ignored, missing ones keep their default). A missing file is
// written at once with the defaults. False, with a reason, when it can be neither read nor made.
bool readLinesOver(const QString& path, QStringList& lines, QString* error = nullptr);
// Reads the whole file as text.
bool readText(const QString& path, QString* text, QString* error = nullptr);

// Writes the lines, each ended by CR LF, through a temporary file that replaces the old one only
// when everything is written: a failure leaves the old file as it was. Characters Windows-1252
// cannot hold are refused (false) rather than written wrongly. A caller that asks for no `error`
// tells nobody of a failure (the file is written again later): a disk's refusal of it is then not
// one to tell (see SaveFile's diskRefusalCount). The same holds for the writers below.
bool writeLines(const QString& path, const QStringList& lines, QString* error = nullptr);
// The same for a file rewritten at every start: one that already holds exactly these bytes is
// left as it is, so nothing is written or synced.
bool updateLines(const QString& path, const QStringList& lines, QString* error = nullptr);
// Writes text as it is (its line endings are the caller's), through a temporary file.
bool writeText(const QString& path, const QString& text, QString* error = nullptr);
// Writes the bytes as they are, through a temporary file (a file of the user's own, kept in its
// own encoding).
bool writeBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr);

QByteArray toWindows1252(const QString& text, bool* ok = nullptr);
QString fromWindows1252(const QByteArray& bytes);

// The path of the entry of `folder` whose name equals `name` without regard to letter case
// (an exact match wins); empty when there is none. `name` must be a plain file name.
QString findFileNoCase(const QString& folder, const QString& name);

// True for a plain file or folder name: not empty, no separators, not "." or "..".
bool isPlainFileName(const QString& name);

} // namespace velmora::files
