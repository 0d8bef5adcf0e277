#pragma once

namespace velmora::shell {
struct ProgramContext;
} // namespace velmora::shell

namespace velmora::interchange {

// File, Import, "Semi-&Colon Delimited Rosters/Entries": a semicolon entries file chosen in the
// semicolon import folder, the two questions when the file has entries or relays, then the
// import with its counts window and exceptions report. Who may run it is decided by the rights
// table before it runs.
void RunSemicolonImport(shell::ProgramContext& context);

} // namespace velmora::interchange
