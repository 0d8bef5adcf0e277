#pragma once

#include "interchange/AdvancersExport.h"
#include "interchange/ExportCopy.h"
#include "interchange/ExportWork.h"

#include <QString>

namespace velmora::shell {
struct ProgramContext;
} // namespace velmora::shell

namespace velmora::interchange {

// The exports of the File, Export menu that ask for their options first: the entries export,
// its rosters form (Athletes / Teams / Email), the results for the club program and the
// semicolon results. The rosters choice is the command's own, so no command arriving while an
// export runs can change it. Who may run them is decided by the rights table before they run.
enum class ExportCommand { Entries, Rosters, ClubResults, SemicolonResults };
void RunExportCommand(ExportCommand command, shell::ProgramContext& context);

// The producer the program writes into the headers of its interchange files: the program's name
// as the organisation and its release label, at the moment of writing.
ExportProducer ProgramExportProducer();

// The copy step's host of the running program: its prompt, the folder chooser (opened where the
// file dialogs of the meet open), the free space of the chosen folder's file system, the main
// window's wait panel and the program folder.
ExportCopyHost ProgramExportCopyHost(shell::ProgramContext& context);

// File, Export, Meet Events for Ostrana: the meet-events file, always zipped into a chosen folder.
void RunMeetEventsCommand(shell::ProgramContext& context);

// The meet-events file of the online-entry service's Upload Meet Events, written into the program
// folder for the screen to send: the rights of File, Export, Meet Events for Ostrana (report
// users refused), the import-running flag held while it writes; `path` receives the file's
// full path. True when the whole file is written.
bool RunOnlineMeetEventsExport(shell::ProgramContext& context, QString& path);

// The results file of the online-entry service's Upload Results, written to temp.tcl of the
// program folder for the screen to send: the rights of File, Export, Results for Ostrana (report
// users refused), the import-running flag held while it writes. True when the whole file is
// written; `progress` hears the five counts and the elapsed seconds.
bool RunOnlineResultsExport(shell::ProgramContext& context, const ExportProgress& progress = {});

// File, Export, Results for Velmora Merge of same meet: the event rounds chosen in Merge Results
// written as a merge file (whole results, seeding or partial results) and copied into a chosen
// folder.
void RunMergeResultsCommand(shell::ProgramContext& context);

// File, Export, Advancers (`advType` "T": the qualifiers of the ticked finished track-and-field
// events) and Advancers for Cross Country ("C": the advancing teams and runners): the options
// asked, the file of type 06 written with its counts shown (hand selection on the way), then
// copied into a chosen folder. A cancelled or failed run copies nothing and keeps the file of
// the export before.
void RunAdvancersCommand(const QString& advType, const AdvancersDialogs& dialogs, shell::ProgramContext& context);

// Puts the exports that write their files into the context's command registry: the entries export
// (mnuExpEntries), its rosters form (mnuExpRosters), the results for the club program
// (mnuExpResultsToOQ), the merge results (mnuExpResultsToVL), the advancers (mnuExpAdvancers,
// mnuExpAdvancersCrossCountry) with the program's dialogs, the meet-events file
// (mnuExpMeetEvents) and the semicolon results
// (mnuExpSemiColonResults). main()'s wiring offers them.
void RegisterFileExportCommands(shell::ProgramContext& context);

// Puts every command above into the registry.
void RegisterExportCommands(shell::ProgramContext& context);

} // namespace velmora::interchange
