#pragma once

#include "common/MeetServices.h"
#include "database/MeetSession.h"

#include <memory>

namespace velmora::database {

// The meet session as the marks, names and titles helpers see it: its settings, the keyword
// labels of the translation database, its event-name table and its division cache.
class SessionMeetServices : public common::MeetServices {
public:
    explicit SessionMeetServices(MeetSession& session) : m_session(session) {}

    const common::CommonSettings& settings() const override { return m_settings; }
    QString keywordLabel(const QString& key) const override;
    QString eventNameEntry(int index) const override;
    std::optional<common::DivisionEntry> findDivision(int number) const override;

    // Copies the session's meet settings; runs after every load.
    void refresh();
    // The base country comes from the program settings, not from the meet.
    void setBaseCountry(const QString& country) { m_settings.BaseCountry = country; }

private:
    MeetSession& m_session;
    common::CommonSettings m_settings;
};

// Installs the session's services for the common helpers and has them refreshed after every
// settings load. Returns them.
std::shared_ptr<SessionMeetServices> installSessionServices(MeetSession& session = MeetSession::current());

} // namespace velmora::database
