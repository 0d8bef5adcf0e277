#pragma once

#include "shell/maintenance/MaintenanceHost.h"

#include <QString>

namespace velmora::shell {

// File, Repair Database (Repair and Compact Database with a meet open). With a meet open it
// asks whether to repair that meet or a file that is not open. The open meet is repaired and
// compacted by the administrator in single-user mode only: it is closed, repaired, compacted with
// the translation database, and reopened; a meet not at its name (its folder out of reach for a
// while) is not closed at all, and a reopening that fails is said after the command's own words.
// The command stops at the first failing step: each step
// writes a new file beside the old one and replaces it only once the copy is checked, so a failure
// leaves the database as it was before that step. A journal found beside the meet is judged as every
// open of a meet judges it, and what was kept aside or made is said once its step is over.
void RepairDatabaseCommand(MaintenanceHost& host);

// A file's size in kilobytes as the command reports it: bytes / 1024, halves to the even number.
qint64 FileSizeKb(qint64 bytes);

// The message shown when `freeBytes` left on `volume` cannot hold two more files of `fileBytes`
// (the rule is free space of at least three times the file's size); empty when there is room.
// A `freeBytes` below 0 (the disk's free space cannot be read) is no room, said as unknown.
QString DiskSpaceShortage(qint64 freeBytes, qint64 fileBytes, const QString& volume);

} // namespace velmora::shell
