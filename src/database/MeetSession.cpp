/*
 * Keeps a session's state in step with the meet it works on. Installing a database attaches its
 * handlers for notices, damage advice and lock waits; setting a path derives folder and name and
 * gives up event locks taken in another meet. Calls to the windows go through hooks that may be
 * empty, some with a fallback.
 */
#include "database/MeetSession.h"

#include "database/session/MeetConnection.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdlib>

namespace velmora::database {

void Workspace::close()
{
    if (!m_open)
        throw db::Error(db::err::InvalidOperation, QStringLiteral("Object invalid or no longer set."));
    m_open = false;
}

void MeetSession::setMeetDatabase(db::Database database)
{
    m_meetDatabase = std::move(database);
    hearFindings(m_meetDatabase);
    m_meetDatabase.setDamageAdvice(DamagedMeetAdvice(*this));
    // The hook and the computer name are read at this moment, so both must be set before the
    // database is installed; a closed database gets no busy handler.
    if (m_meetDatabase.isOpen() && m_hooks.meetBusy)
        m_meetDatabase.setBusyHandler(meetBusyHandler(m_hooks.meetBusy, m_computerName));
}

void MeetSession::hearFindings(db::Database& database)
{
    // The lambda holds this session's address, so the session must stay in place while the
    // database can still report.
    database.setNoticeHandler([this](const QString& text) { m_fileNotices.append(text); });
}

void MeetSession::setMeetDatabasePath(const QString& path)
{
    if (path.isEmpty())
        clearMeetDatabaseNames();
    else
        setMeetDatabaseFile(path);
}

void MeetSession::setMeetDatabaseFile(const QString& path)
{
    // The presence and the locks held belong to the meet they were taken in.
    if (path != m_meetDatabasePath)
        m_eventLocks.leave();
    const QFileInfo info(path);
    // Assigned only after the comparison above, which needs the old path; setting the same path
    // again keeps the locks.
    m_meetDatabasePath = path;
    m_meetDatabaseFolder = info.absolutePath();
    // The name less its four-character extension (".mdb"), as the repair advice shows it.
    const QString file = info.fileName();
    // "Indoor.mdb" has 10 characters and keeps the first 6, "Indoor"; a name of four characters or
    // fewer stays whole.
    m_meetDatabaseName = file.size() > 4 ? file.left(file.size() - 4) : file;
}

void MeetSession::clearMeetDatabaseNames()
{
    m_eventLocks.leave();
    m_meetDatabasePath.clear();
    m_meetDatabaseFolder.clear();
    m_meetDatabaseName.clear();
}

void MeetSession::setDatabasePasswords(const QString& main, const QString& second)
{
    m_mainDatabasePassword = main;
    m_secondDatabasePassword = second;
}

void MeetSession::setMainTitle(const QString& title)
{
    m_mainTitle = title;
    if (m_hooks.titleChanged)
        m_hooks.titleChanged(title);
}

void MeetSession::setTeamMenuCaption(const QString& caption)
{
    m_teamMenuCaption = caption;
    if (m_hooks.teamCaptionChanged)
        m_hooks.teamCaptionChanged(caption);
}

void MeetSession::processEvents() const
{
    if (m_hooks.processEvents)
        m_hooks.processEvents();
    else if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void MeetSession::endProgram() const
{
    // A hook that returns lets the caller carry on, whereas std::exit does not return and skips
    // the destructors of locals, such as a running ProgressScope.
    if (m_hooks.endProgram)
        m_hooks.endProgram();
    else
        std::exit(EXIT_FAILURE);
}

void MeetSession::showProgress(const ProgressPanel& panel) const
{
    if (m_progressHandler)
        m_progressHandler(panel);
}

void MeetSession::setLastError(const errors::Error& error)
{
    m_lastErrorNumber = error.number();
    m_lastErrorDescription = error.text();
}

void MeetSession::clearLastError()
{
    m_lastErrorNumber = 0;
    m_lastErrorDescription.clear();
}

bool MeetSession::wasRecreated(const QString& table) const
{
    return m_recreatedTables.contains(table, Qt::CaseInsensitive);
}

ProgressScope::ProgressScope(const MeetSession& session, const QString& caption, int width, int height)
    : m_session(session), m_panel{caption, width, height}
{
    m_session.showProgress(m_panel);
}

ProgressScope::~ProgressScope()
{
    try {
        // Nested scopes share one panel, so the end of an inner one hides it until the outer one
        // sets a caption again.
        m_session.showProgress(ProgressPanel{});
    } catch (...) {
        // A failing window must not turn a finished check into a crash.
    }
}

void ProgressScope::setCaption(const QString& caption)
{
    m_panel.caption = caption;
    m_session.showProgress(m_panel);
}

} // namespace velmora::database
