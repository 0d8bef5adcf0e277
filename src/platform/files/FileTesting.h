#pragma once

namespace velmora::files::testing {

// The program's own files failing as a full disk fails them, for the tests of what every command
// does then: counted from the moment it is set, across every file written through SaveFile
// (writeLines, writeText, writeBytes and every other writer of a file of the program's own), the
// n-th write or commit (from 1) and every one after it is refused with the disk's "No space left
// on device", the old file left as it was, until lifted. Off, it costs one flag read per step.
void refuseWrites(int nth);
// The disk has room again: nothing more is refused.
void liftRefusal();
// How many steps were refused since the refusal was last set.
int refusedWrites();

} // namespace velmora::files::testing
