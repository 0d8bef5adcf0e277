#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace velmora::errors {

// What kept a file from being written: the disk's refusals the official can do something about.
enum class Refusal {
    NoRoom,       // the disk is full
    ReadOnlyDisk, // the disk (or the folder's file system) takes no writes at all
    NoRights,     // this user may not write in the folder
    DiskFailed,   // the disk failed the write (an input/output error)
};

// What refused a write of `path` (a file, or the folder it goes into) that failed with the
// system's error `code` (an errno value; 0 when not known): the error where it says, else the
// folder's disk as it stands now (mounted read-only, not writable for this user, full). None when
// neither tells: the failure was something else.
std::optional<Refusal> refusalOf(const QString& path, int code = 0);

// The one way a refused write is said, after the command's own words: "<path> could not be
// written: <what refused>. <what to do>", the file or folder as the official chose it.
QString refusedWriteText(const QString& path, Refusal why);

// What refused and what to do, without the file: "the disk is full. Free some space on it and try
// again."
QString refusalWords(Refusal why);

// How a meet's folder is out of reach while a meet in it is open.
enum class FolderAway {
    Gone,       // not at its name: renamed, moved, a share that dropped
    Replaced,   // another folder at its name: one mounted over it, or the disk it was on unmounted
    Unreadable, // there, but this user may not open it
};

// A write into a meet's folder that cannot be reached for a while: "The meet's folder <folder>
// cannot be reached: <why>. Nothing was written; <what to do>, try again."
QString unreachableFolderText(const QString& folder, FolderAway how = FolderAway::Gone);

// A write into a meet's file that is no longer at its name in its folder (renamed, moved or
// replaced there): the file, that nothing was written, and what to do.
QString movedFileText(const QString& file);

// Whether `text` says a refused write, as refusedWriteText(), unreachableFolderText() or
// movedFileText() word it.
bool saysRefusedWrite(const QString& text);

// A failure's `text` as the command that met it says it after its own words ("Error: "): a refused
// write is said with the command named, "<command>: <file> could not be written: ...", so that the
// official knows what was not done; any other failure is said as it is.
QString failureOfCommand(const QString& command, const QString& text);
// The same of a failure caught: the program's error's text, or the exception's.
QString failureOfCommand(const QString& command, const std::exception& failure);
// The same of a failure said with its error number first ("3043, <text>", `between` after the
// number): a refused write is said as above, without the number, which tells the official nothing
// a refusal's own words do not; any other failure keeps it.
QString numberedFailureOfCommand(const QString& command, int number, const QString& text,
                                 const QString& between = QStringLiteral(", "));
// The same of a failure caught: the program's error with its number, or the exception's text.
QString numberedFailureOfCommand(const QString& command, const std::exception& failure,
                                 const QString& between = QStringLiteral(", "));

} // namespace velmora::errors
