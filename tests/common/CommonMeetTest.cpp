#include "CommonMeetTest.h"

#include "database/MeetSession.h"
#include "database/schema/MeetDatabaseCreate.h"

#include <QFile>
#include <QTemporaryDir>

namespace velmora::test {

namespace {

// Creating a meet writes every table and its default rows; it is done once per run and
// copied for each test.
QString templateMeet()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString p = folder.filePath(QStringLiteral("template.mdb"));
        database::MeetSession session;
        session.setMeetDatabasePath(p);
        if (database::CreateMeetDatabase(session) != 1)
            return QString();
        return p;
    }();
    return path;
}

} // namespace

void CommonMeetTest::SetUp()
{
    CommonTest::SetUp();
    const QString source = templateMeet();
    ASSERT_FALSE(source.isEmpty()) << prompt().texts().join(QLatin1Char('\n')).toStdString();
    const QString path = meetPath(QStringLiteral("meet.mdb"));
    ASSERT_TRUE(QFile::copy(source, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    m_meet = db::Database::open(path, db::OpenMode::Exclusive);
}

void CommonMeetTest::TearDown()
{
    m_meet.close();
    CommonTest::TearDown();
}

qint64 CommonMeetTest::addRow(const QString& table, const QVariantMap& values)
{
    db::NewRow row = m_meet.addNew(table);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        row.set(it.key(), it.value());
    const qint64 counter = row.counter();
    row.update();
    return counter;
}

} // namespace velmora::test
