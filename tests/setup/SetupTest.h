#pragma once

#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "support/TestFolders.h"

#include <QVariantMap>

#include <memory>

namespace velmora::test {

// A test with its own folders, prompt and meet services (English labels, default event
// names) and a new meet database made by the program's own creation, open exclusively.
class SetupTest : public FolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Database& meet() { return m_meet; }
    QString meetFile() const { return m_path; }
    common::MeetSettingsRecord& settings() { return m_services->values; }
    common::BasicMeetServices& services() { return *m_services; }

    // Adds a row; returns the table's counter (0 when it has none).
    qint64 addRow(const QString& table, const QVariantMap& values);
    // Adds an event: a one-round individual 100 m dash for boys unless the values say otherwise.
    qint64 addEvent(const QVariantMap& values);
    int count(const QString& table, qint64 eventPtr);
    int count(const QString& table);

private:
    db::Database m_meet;
    QString m_path;
    std::shared_ptr<common::BasicMeetServices> m_services;
};

} // namespace velmora::test

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
