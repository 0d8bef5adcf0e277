#pragma once

#include "shell/LogInRules.h"
#include "shell/SessionServices.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace velmora::database {
class MeetSession;
}

namespace velmora::shell {

struct ShellState;

// The answers of the log-in dialog.
struct LogInAnswer {
    OpenMethod method = OpenMethod::DoNotOpen;
    QString userName;
    int userRow = 0;
    int badUser = -1;
    // The user claimed in the user file at OK: withdrawn unless the meet is opened.
    std::shared_ptr<database::LogOnClaim> claim;
};

// What the open chain and the start-up need of the main window.
// What the meet file dialog is for: its button says so.
enum class MeetFileChoice { OpenOrNew, SaveAs };

class ShellWindow {
public:
    virtual ~ShellWindow() = default;

    // The meet session the window works on, the window's own state and the session's services.
    virtual database::MeetSession& session() = 0;
    virtual ShellState& state() = 0;
    virtual SessionServices& services() = 0;

    virtual void setCaption(const QString& caption) = 0;
    virtual QString caption() const = 0;
    // Mode and user labels, the commands that need a meet, the repair and mode captions.
    virtual void setMenuState() = 0;
    virtual void setTitleLabels() = 0;
    virtual void showWaitMessage(const QString& text, int widthTwips) = 0;
    virtual void hideWaitMessage() = 0;
    // Width of the window in twips (the title prefix names the database on a wide one).
    virtual int widthTwips() const = 0;
    virtual LogInAnswer runLogIn(const QString& databasePath, const UserTable& users) = 0;
    // The meet file dialog, to open (or make) a meet or to save the open one under another
    // name; an empty path when the user cancels.
    virtual QString chooseMeetFile(const QString& title, const QString& folder, const QString& fileName,
                                   MeetFileChoice choice) = 0;
    // The meet set-up screens of a newly created meet.
    virtual void showNewMeetScreens() = 0;
    // Unloads every other screen (the online-entry screens too when asked).
    virtual void closeOtherForms(bool includeOnlineEntry) = 0;
    virtual void setRecentDatabases(const QStringList& paths) = 0;
    virtual void processEvents() = 0;
};

} // namespace velmora::shell
