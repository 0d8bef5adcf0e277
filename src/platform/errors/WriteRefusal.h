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

// A write into a meet's folder that cannot be reached for a while (renamed, moved, a share that
// dropped): "The meet's folder <folder> cannot be reached: ...", with what to do once it is back.
QString unreachableFolderText(const QString& folder);

// Whether `text` says a refused write, as refusedWriteText() or unreachableFolderText() word it.
bool saysRefusedWrite(const QString& text);

// A failure's `text` as the command that met it says it after its own words ("Error: "): a refused
// write is said with the command named, "<command>: <file> could not be written: ...", so that the
// official knows what was not done; any other failure is said as it is.
QString failureOfCommand(const QString& command, const QString& text);
// The same of a failure caught: the program's error's text, or the exception's.
QString failureOfCommand(const QString& command, const std::exception& failure);

} // namespace velmora::errors
