#include "database/MeetSession.h"

namespace velmora::database {

MeetSession& MeetSession::current()
{
    static MeetSession session;
    return session;
}

void MeetSession::setMeetDatabase(db::Database database)
{
    m_meetDatabase = std::move(database);
}

void MeetSession::showProgress(const ProgressPanel& panel) const
{
    if (m_progressHandler)
        m_progressHandler(panel);
}

void MeetSession::setLastError(const db::Error& error)
{
    m_lastErrorNumber = error.number();
    m_lastErrorDescription = error.description();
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
