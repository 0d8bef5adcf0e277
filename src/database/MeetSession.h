#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <functional>

namespace velmora::database {

// What the main window's progress panel should show while a meet database is checked.
// An empty caption hides the panel. Sizes are in twips, the unit the panel was laid out in.
struct ProgressPanel {
    QString caption;
    int width = 0;
    int height = 0;
};

using ProgressHandler = std::function<void(const ProgressPanel&)>;

// The open meet database and the flags that travel with it from one step of the open chain
// to the next. One instance serves the program (current()); tests make their own.
class MeetSession {
public:
    static MeetSession& current();

    // The connection to the open meet database (closed when none is open).
    db::Database& MeetDatabase() { return m_meetDatabase; }
    void setMeetDatabase(db::Database database);

    // Full path of the meet database file; empty when no meet is open.
    QString MeetDatabasePath() const { return m_meetDatabasePath; }
    void setMeetDatabasePath(const QString& path) { m_meetDatabasePath = path; }

    // True while a just-created Meet row has not been through the meet set-up screens.
    bool NewMeetCreated() const { return m_newMeetCreated; }
    void setNewMeetCreated(bool value) { m_newMeetCreated = value; }

    // Several users work on one meet database (log-in, event locks).
    bool MultiUserMode() const { return m_multiUserMode; }
    void setMultiUserMode(bool value) { m_multiUserMode = value; }

    // The meet database was opened shared rather than exclusively.
    bool OpenedShared() const { return m_openedShared; }
    void setOpenedShared(bool value) { m_openedShared = value; }

    // The main window's progress panel; without a handler progress is not shown.
    void setProgressHandler(ProgressHandler handler) { m_progressHandler = std::move(handler); }
    void showProgress(const ProgressPanel& panel) const;

    // The engine error behind the last failed step of the open chain or of a creation,
    // for the opener's message (number 0 when there was none).
    int lastErrorNumber() const { return m_lastErrorNumber; }
    QString lastErrorDescription() const { return m_lastErrorDescription; }
    void setLastError(const db::Error& error);
    void clearLastError();

    // Tables that the completion had to create during the current open, so later steps know
    // they started empty rather than lost their rows.
    QStringList recreatedTables() const { return m_recreatedTables; }
    void setRecreatedTables(const QStringList& tables) { m_recreatedTables = tables; }
    bool wasRecreated(const QString& table) const;

private:
    db::Database m_meetDatabase;
    QString m_meetDatabasePath;
    bool m_newMeetCreated = false;
    bool m_multiUserMode = false;
    bool m_openedShared = false;
    ProgressHandler m_progressHandler;
    int m_lastErrorNumber = 0;
    QString m_lastErrorDescription;
    QStringList m_recreatedTables;
};

// Shows a caption on the progress panel for its lifetime and hides the panel at its end,
// whichever way the step ends.
class ProgressScope {
public:
    ProgressScope(const MeetSession& session, const QString& caption, int width, int height);
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

    void setCaption(const QString& caption);

private:
    const MeetSession& m_session;
    ProgressPanel m_panel;
};

} // namespace velmora::database
