#pragma once

namespace velmora::shell {
struct ProgramContext;
} // namespace velmora::shell

namespace velmora::interchange {

// The exports of the File, Export menu that ask for their options first: the entries export
// (in its rosters form when the shell's RostersExport is set), the results for the club program
// and the semicolon results. Who may run them is decided by the rights table before they run.
// The options are asked for; the files themselves are not written yet, which is said after OK.
enum class ExportCommand { Entries, ClubResults, SemicolonResults };
void RunExportCommand(ExportCommand command, shell::ProgramContext& context);

// Puts the three commands (mnuExpEntries, which mnuExpRosters runs too, mnuExpResultsToOQ and
// mnuExpSemiColonResults) into the context's command registry. The program does not call it
// while the files are not written, so the menu items stay greyed out.
void RegisterExportCommands(shell::ProgramContext& context);

} // namespace velmora::interchange
