#pragma once

#include <QString>

namespace velmora::db::testing {

// Makes compact and repair fail with an Error at a named step, to prove that a failure part
// way leaves the original file untouched and no copy behind. Steps: "copied" (the new file is
// written, not yet checked) and "checked" (checked, not yet put in place). Empty: no failure.
void failMaintenanceAt(const QString& step);

// The program's database files failing as a disk fails, for the tests of what every command
// does then. Counted from the moment it is set, across every database file the program has open
// or opens (the meets, the program folder's databases, copies, backups, the engine's journals
// and temporary files), the n-th write, read or sync (from 1) and every one of its kind after it
// is refused, until lifted:
// - DiskFull: each write from the n-th on that would make a file longer, as a full disk refuses
//   it (a write over what a file already holds still goes through);
// - WriteError, ReadError, SyncError: each write, read or sync from the n-th on, with an I/O
//   error of the disk.
// Files opened while it is set go through the program's file layer for as long as they stay
// open. Off, it costs the layer one flag read per step.
enum class FileFault { DiskFull, WriteError, ReadError, SyncError };
void injectFileFault(FileFault fault, int nth);
// The disk sound again (room made, the failing disk mended): nothing more is refused.
void liftFileFault();
// How many steps were refused since the fault was last injected.
int refusedFileSteps();

} // namespace velmora::db::testing
