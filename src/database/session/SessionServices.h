#pragma once

#include "common/MeetServices.h"
#include "database/MeetSession.h"

#include <memory>

namespace velmora::database {

// The meet session as the marks, names and titles helpers see it: its settings record itself,
// the program settings' base country, the keyword labels of the translation database, its
// event-name table and its division cache.
class SessionMeetServices : public common::MeetServices {
public:
    explicit SessionMeetServices(MeetSession& session) : m_session(session) {}

    const common::MeetSettingsRecord& settings() const override { return m_session.MeetSettings(); }
    QString baseCountry() const override;
    QString keywordLabel(const QString& key) const override;
    QString eventNameEntry(int index) const override;
    std::optional<common::DivisionEntry> findDivision(int number) const override;

private:
    MeetSession& m_session;
};

// Installs the session's services for the common helpers. Returns them.
std::shared_ptr<SessionMeetServices> installSessionServices(MeetSession& session = MeetSession::current());

} // namespace velmora::database
