#pragma once

namespace velmora::shell {
struct ProgramContext;
} // namespace velmora::shell

namespace velmora::interchange {

class frmExportResults;

// File, Import, "Semi-&Colon Delimited Rosters/Entries": a semicolon entries file chosen in the
// semicolon import folder, the two questions when the file has entries or relays, then the
// import with its counts window and exceptions report. Who may run it is decided by the rights
// table before it runs.
void RunSemicolonImport(shell::ProgramContext& context);

// File, Export, "&Semi-colon Delimited Results", once its options are taken: the finished
// events' results written into temp.csv of the program folder with the counts window ("S"),
// then copied as reslt001.csv ... into a folder the user chooses.
void RunSemicolonResultsExport(const frmExportResults& options, shell::ProgramContext& context);

// The e-mail list of athletes (export style 2) or teams (3) for an address book, from the
// options of the Athletes / Teams / Email export: ZorvEmailExport.csv in the program folder,
// then copied as ZorvEmailExport001.csv ... into a folder the user chooses. False when nobody
// was selected, the list could not be written or the copy failed; the user has been told.
bool ExportEmailAddresses(const frmExportResults& options, shell::ProgramContext& context);

} // namespace velmora::interchange
