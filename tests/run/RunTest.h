#pragma once

#include "common/GridArray.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "support/TestFolders.h"

#include <QVariantMap>

namespace velmora::test {

// A round's group table (as the open round keeps it) of rows of low age, high age, name, gender
// and division text.
common::GridArray groupArray(const QList<QStringList>& rows);

// A new meet opened in a meet session of the test's own with its settings loaded, and helpers
// that add events, athletes and entries.
class RunTest : public FolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Database& meet() { return session.MeetDatabase(); }
    void setMeet(const QVariantMap& values);
    qint64 addRow(const QString& table, const QVariantMap& values);
    // A 100 m (kind A) of one round unless the values say otherwise.
    qint32 addEvent(const QVariantMap& values);
    qint64 addAthlete(const QString& lastName, qint64 teamNo = 0, int age = 12);

    database::MeetSession session{prompt()};
    QString path;
};

} // namespace velmora::test

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
