#pragma once

#include "common/ProgramTexts.h"
#include "database/session/NetworkUsers.h"
#include "database/session/UserClass.h"

#include <QDate>
#include <QString>

#include <functional>

namespace velmora::shell {

// Texts the whole program shows, set when the main window loads.
QString TitlePrefixBase();        // "Velmora - "
QString NoDatabaseOpenTitle();    // "'No Database Open'"
QString NoMeetMessage();
using common::NotCompletedMessage;
QString ReportDeniedMessage();
QString ClerkDeniedMessage();
QString RunDeniedMessage();
QString AdminSingleUserMessage(); // the refusal of the purge and reset commands
QString ReleaseLabel();           // "1.2Lb"
QDate RevisionDate();             // 8 February 2007
QString ProgramMessageTitle();    // "Velmora"

// Runs `step`: a failure nobody below it handled is said in the program's usual form ("Error: "
// and its text, under the program's title, a refused write with the `command` that met it)
// instead of ending what runs it, the meet open.
void runGuarded(ui::Prompt& prompt, const std::function<void()>& step, const QString& command = QString());

// The state of the main window that the shell's commands share. The application context owns
// the program's one; a test gets a fresh one with a fresh context.
struct ShellState {
    // main window
    bool ImportExportBusy = false;
    int MergeCopyRotation = 0; // the merge safety copy replaced last once all nine exist
    bool MeetOpening = false; // the open chain is running; commands wait
    QString TitlePrefix;
    bool StartupPending = true;
    bool SkipNextActivate = false;
    bool PhotoFinishPortPending = true;
    bool FieldLynxPortPending = true;
    bool ScoreboardPortPending = true;
    QString OpenDialogFolder;
    QString OpenDialogFileName;
    bool InstallFromDownload = false;
    QString DownloadedUpdatePath;

    QString ThisComputerName;
};

// Logs the user of a row in to the session: the class follows from the row.
void setCurrentUser(database::MeetSession& session, const QString& name, int row);

// A caption of the main window in one of its two forms.
QString noMeetCaption(const ShellState& state);
QString meetCaption(const ShellState& state, const QString& path);

// Memory figures as the My Computer window shows them: "512.000  Megabytes".
QString megabytesText(qint64 bytes);
// "Revision Date :  8 Feb 2007".
QString revisionDateText();

// The check of a chosen background picture: empty when it may be used, else the refusal.
QString checkPictureChoice(const QString& path);

using database::userFilePath;

} // namespace velmora::shell
