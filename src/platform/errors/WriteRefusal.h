#pragma once

#include <QString>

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

} // namespace velmora::errors
