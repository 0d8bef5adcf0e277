#pragma once

#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "support/TestFolders.h"

#include <QVariantMap>

namespace velmora::test {

// A new meet opened in a meet session of the test's own, its settings loaded as an open
// loads them, with helpers to add rows and count them.
class TeamTest : public FolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Database& meet() { return session.MeetDatabase(); }
    // Reads the meet settings again after the Meet row was changed.
    void reloadSettings();
    // Sets Meet fields and reloads the settings.
    void setMeet(const QVariantMap& values);

    qint64 addRow(const QString& table, const QVariantMap& values);
    // A team with the abbreviation and name given and the values added.
    qint64 addTeam(const QString& abbr, const QString& name, const QVariantMap& more = {});
    qint64 addAthlete(qint64 teamNo, const QString& lastName);
    int count(const QString& table, const QString& where = QString(), const QVariantList& values = {});
    db::Row team(qint64 teamNo);

    database::MeetSession session{prompt()};
};

} // namespace velmora::test

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
