/*
 * Gives each test its own new meet database, opened after the base set-up and closed before the
 * base tear-down.
 */
#include "CommonMeetTest.h"

#include "database/MeetSession.h"
#include "support/NewMeet.h"

#include <QFile>
#include <QTemporaryDir>

namespace velmora::test {

void CommonMeetTest::SetUp()
{
    CommonTest::SetUp();
    const QString path = meetPath(QStringLiteral("meet.mdb"));
    // A failed copy leaves SetUp here with m_meet unopened; GoogleTest then skips the test body
    // but still runs TearDown, so close() is called on it.
    ASSERT_TRUE(copyNewMeet(path)) << prompt().texts().join(QLatin1Char('\n')).toStdString();
    m_meet = db::Database::open(path, db::OpenMode::Exclusive);
}

void CommonMeetTest::TearDown()
{
    m_meet.close();
    CommonTest::TearDown();
}

qint64 CommonMeetTest::addRow(const QString& table, const QVariantMap& values)
{
    return addMeetRow(m_meet, table, values);
}

} // namespace velmora::test
