#pragma once

#include "common/MeetSettingsRecord.h"
#include "platform/db/Database.h"
#include "support/TestFolders.h"

#include <QDate>
#include <QVariantMap>

namespace velmora::test {

// A new meet database made by the program's own creation, open exclusively, with helpers
// that put teams, athletes and entries in it. The new meet holds the team "UNA" already.
class RosterTest : public FolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Database& meet() { return m_meet; }
    QString meetFile() const { return m_path; }
    common::MeetSettingsRecord settings;

    qint64 addRow(const QString& table, const QVariantMap& values);
    qint64 addTeam(const QString& abbr, const QString& name, const QVariantMap& more = {});
    // An athlete of the team; the values override the defaults (sex F, age 0).
    qint64 addAthlete(qint64 teamNo, const QString& last, const QString& first, const QVariantMap& more = {});
    qint64 addEntry(qint64 athNo, qint64 eventPtr, const QVariantMap& more = {});
    int count(const QString& table, const QString& where = QString(), const QVariantList& params = {});
    QVariant field(qint64 athNo, const QString& field);

private:
    db::Database m_meet;
    QString m_path;
};

} // namespace velmora::test

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
