#pragma once

#include "database/MeetSession.h"
#include "platform/files/ProgramFiles.h"
#include "platform/ui/Messages.h"

#include <QString>

namespace velmora::database {

// The side databases, beside the program: the report database in the reports folder, the
// look-up database and the translation database in the program folder.
using files::reportDatabaseFile;
using files::systemDatabaseFile;
using files::translationDatabaseFile;

// What runs of this program killed part way left (the temporary files of a create, compact,
// repair or restore, a backup's or restore's scratch folder) goes, from the meet and program
// folders, the system's temporary folder and every folder a run noted; from now on this run
// notes where it writes such files (in the program folder), for the next start.
void SweepLeftoversOfKilledRuns();

// Opens the session's MeetDatabasePath into MeetDatabase: exclusively for single-user use,
// shared otherwise, trying the database passwords the file may carry. The first computer to
// share a meet file gives it the main password (a file without the meet marker is left as it
// is, for the caller to refuse); a single-user open never does. Shows its own
// messages; True when MeetDatabase is open. An engine error while re-applying the second
// password after a repair is thrown to the caller.
bool OpenMeetDatabaseFile(bool exclusive, MeetSession& session);
// The tables whose pages every open of a meet reads for damage before it writes anything into
// the file (see db::Database::open), with those of the indexes below; OpenMeetDatabaseFile sends
// the user to Repair at a damaged page, the file as it was.
const QStringList& TablesCheckedAtOpen();
// Every other table of the meet with an index, read so by every open as well, where one is too
// large for the open's time (a championship's entries, say) just before a command first reads or
// changes it: its damage is named then, before any of its rows is shown or written.
const QStringList& TablesCheckedBeforeUse();
// What is wrong with a copy of a meet file, as the engine's check finds it, or that it holds no
// meet; empty when it is a whole meet. Every open of a meet file looks so at a copy of it with a
// journal found beside it rolled in, before the journal may go into the meet itself. A check the
// disk refuses is thrown (DiskFull, DiskIO): it tells nothing of the copy.
QString MeetCopyProblem(const QString& copy);
// Opens a meet file alone for a step of its own (the last computer taking the main password off,
// a restore holding the file it replaces), a journal found beside it judged as every open of a
// meet judges it: `told` hears what was done with it, and the open's error too when it found the
// meet damaged once it had kept the journal aside. Throws the open's errors.
db::Database OpenMeetFileAlone(const QString& path, const QString& password, const db::OpenNotice& told);
// The indexes through which the open's clean-up looks for the rows that others belong to (the
// athletes of the entries, the teams of the relays), read entry by entry against their tables'
// rows at every open of a meet before it writes anything: the clean-up deletes what a search
// through them does not find, so an index out of order is named as damage, the file as it was.
const QList<db::IndexName>& IndexesCheckedAtOpen();
// One silent attempt with the main (second) password; on failure nothing changes.
bool OpenMeetDatabaseWithMainPassword(bool exclusive, MeetSession& session);
bool OpenMeetDatabaseWithSecondPassword(bool exclusive, MeetSession& session);
// Closes MeetDatabase; in multi-user mode the last computer to close a file it shared with
// the main password removes the password. False after "Problem closing database: ".
bool CloseMeetDatabaseFile(MeetSession& session);
// The same, leaving the message in `messages` for the caller to show with those of its other steps.
bool CloseMeetDatabaseFile(MeetSession& session, ui::Messages& messages);

// The side databases. Failures are thrown as db::Error; a missing look-up database is
// reported ("...missing...Please re-install VELMORA") and ends the program. One that another
// copy of the program holds (another copy using this program folder) is thrown as
// ProgramFolderInUse, whose text is the whole message. A report database the session holds open
// for itself already (the start-up's) is kept.
void OpenReportDatabase(MeetSession& session);
void OpenSystemDatabase(MeetSession& session);
void OpenTranslationDatabase(MeetSession& session);
// All three opened, with the main language's words: what an open of them that fails part way (a
// disk that refuses a read) leaves open is closed again, so that the next open of a meet opens them
// all anew instead of a close finding some of them missing. Failures are thrown as above.
void OpenSideDatabases(MeetSession& session);

// The meet connection's handler of waits for other computers' locks: hands each step to the
// hook with the users who have the meet open on other computers (read once per wait).
db::BusyHandler meetBusyHandler(std::function<bool(const MeetBusy&)> hook, const QString& computerName);
// The users of a meet's user file logged on from computers other than this one.
QStringList meetHolders(const QString& databasePath, const QString& computerName);

// The error of a side database that another copy of the program has open; its text says so.
constexpr int ProgramFolderInUse = 3734;
QString programFolderInUseMessage();
// Whether another copy of the program holds this program folder's report database.
bool ProgramFolderInUseElsewhere();

// What an open of the session's meet that failed with `error` says: "Problem opening database:
// Error #: ", with the repair advice for a damaged file (or a password refused).
void ReportOpenFailure(const MeetSession& session, const db::Error& error);
// The repair advice for the session's meet: "Database may be damaged, usually from a recent
// crash.", a line break, "Click File / Repair Database to repair this database which is named: "
// and the meet's file name. Damage the meet's connection meets in use says it after its own text.
QString DamagedMeetAdvice(const MeetSession& session);

// The three message texts of a failed open, shared with the meet opener.
QString inUseMessage(const QString& path);          // file in use, exclusive open refused
QString heldExclusivelyMessage(const QString& path); // another user holds it exclusively

} // namespace velmora::database
