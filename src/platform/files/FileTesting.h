#pragma once

#include <cerrno>

namespace velmora::files::testing {

// The program's own files failing as a refusing disk fails them, for the tests of what every
// command does then: counted from the moment it is set, across every file written through SaveFile
// (writeLines, writeText, writeBytes and every other writer of a file of the program's own), the
// n-th step (from 1) and every one after it is refused with the system's error `code`, the old
// file left as it was, until lifted. A full disk (ENOSPC, the default) refuses a write or a commit;
// a read-only disk (EROFS) or a folder without the right to write (EACCES) refuses the open
// already, as a real one does. Off, it costs one flag read per step.
void refuseWrites(int nth, int code = ENOSPC);
// The disk takes writes again: nothing more is refused.
void liftRefusal();
// How many steps were refused since the refusal was last set.
int refusedWrites();

} // namespace velmora::files::testing
