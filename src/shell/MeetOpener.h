#pragma once

#include "shell/ShellWindow.h"

namespace velmora::net {
class FtpService;
}

namespace velmora::ui {
class Prompt;
}

namespace velmora::shell {

enum class OpenResult { Opened = 1, NotMeetDatabase = 2, FailedReported = 4 };

// The one chain by which a meet is opened: log-in, open, check, upgrade, read settings, record
// the log-on and clear stale locks. Each entry point leaves caption and menus up to date.

// The most recent meet, at start-up. Shows no message for a missing file.
OpenResult OpenLastDatabase(ShellWindow& window);
// A recent-database item of the File menu.
void OpenRecentDatabase(ShellWindow& window, const QString& path);
// The tail once the meet file is open: recognises, completes, upgrades and reads it.
OpenResult OpenAndCheckDatabase(ShellWindow& window, bool exclusive);
// The start-up's short form: completes, upgrades and reads it.
bool CheckAndReadDatabase(database::MeetSession& session, SessionServices& services);
// File, Open / New (saveAs false) and Save As (true).
void OpenNewOrSaveAsDatabase(ShellWindow& window, bool saveAs);
// Closes the open meet to open it again (a backup, a restore over it, a repair, a switch of
// mode): the rounds this user holds are freed first, for the screens that kept them (the run
// screen closed on its round) go with the close. False when the side databases would not close.
bool CloseMeetToOpenAgain(ShellWindow& window);
// Opens the meet at the session's path again in the mode it was in, without a new log-in
// (after a backup or a repair); on failure no meet is open and the caption says so. No screen
// holds a round of it yet: what the file holds locked by this user (a restored backup's) is freed.
void ReopenCurrentMeet(ShellWindow& window);
// Says, as a thing of its own, that a meet a command closed could not be opened again (`again`),
// or that a copy it made could not be opened, when what that open met is held back behind the
// refusal of the disk the command said before it.
void SayNotOpened(ui::Prompt& prompt, const QString& path, bool again);
// File, Save As: its own checks first.
void SaveAsCommand(ShellWindow& window);
// File, Open in Single-User / Multi-User Mode.
void SwitchUserMode(ShellWindow& window);
// File, Network Administration: true when the administrator's dialog is to be shown, false for
// the summary; no dialog at all (after "No database open.") when `refused` is set.
bool NetworkAdminShowsAdminDialog(const database::MeetSession& session, bool* refused);
// The steps of leaving the program: locks, settings, log-off, the web site's session, the meet file.
void RunExitSteps(database::MeetSession& session, SessionServices& services, net::FtpService& ftp);

// What a file is, judged by reading it only (with no password, then each of `passwords`), before
// anything is written into or beside it: a meet; a database of another kind (no meet marker);
// a meet the engine cannot open (what its pages still hold shows a meet, or it is a database of
// the engine cut short where its schema lay), the engine's refusal in `damage` when given; no
// database at all (a foreign file, or a meet too damaged to tell); or undecided (held by another
// user, or locked by a password not given, or a log beside it not yet kept aside).
enum class MeetFileKind { Meet, OtherDatabase, DamagedMeet, NoDatabase, Undecided };
MeetFileKind JudgeMeetFile(const QString& path, const QStringList& passwords, db::Error* damage = nullptr);
// "<path> is not a Velmora Database !"
QString notMeetText(const QString& path);

// Whether a meet is open, judged by the session's path.
bool meetIsOpen(const database::MeetSession& session);

} // namespace velmora::shell
