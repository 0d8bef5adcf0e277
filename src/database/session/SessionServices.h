#pragma once

#include "common/MeetServices.h"

#include <memory>
#include <optional>

namespace velmora::db {
class Row;
}

namespace velmora::database {

class MeetSession;

// The one rule for a word of the main language (a field of the `mainlang` or `mainlangphrase`
// row): the text the row holds, an emptied (Null) one as an empty text, so it prints empty in
// reports and event titles alike; nothing when the row (or the field) is not there, and the
// English word stands.
std::optional<QString> MainLanguageText(const std::optional<db::Row>& row, const QString& key);
struct ProgramSettingsRecord;

// The meet session as the marks, names and titles helpers see it: its settings record itself,
// the program settings' base country, the keyword labels of the translation database, its
// event-name table, its division cache and the system formats learnt at start-up. The session
// owns it (MeetSession::services()).
class SessionMeetServices : public common::MeetServices {
public:
    explicit SessionMeetServices(MeetSession& session) : m_session(session) {}
    SessionMeetServices(const SessionMeetServices&) = delete;
    SessionMeetServices& operator=(const SessionMeetServices&) = delete;

    const common::MeetSettingsRecord& settings() const override;
    QString baseCountry() const override;
    QString keywordLabel(const QString& key) const override;
    QString eventNameEntry(int index) const override;
    std::optional<common::DivisionEntry> findDivision(int number) const override;
    const common::GridArray& divisionCache() const override;
    const common::SystemFormats& formats() const override { return m_formats; }

    void setFormats(const common::SystemFormats& formats) { m_formats = formats; }
    // The program settings whose base country is read whenever it is asked for (none: empty).
    void setProgramSettings(const ProgramSettingsRecord* settings) { m_programSettings = settings; }

private:
    MeetSession& m_session;
    common::SystemFormats m_formats;
    const ProgramSettingsRecord* m_programSettings = nullptr;
};

} // namespace velmora::database
