/*
 * Prepares two meet sessions for each test, lets a test create the databases they work on, and
 * closes them afterwards. Both sessions get the same passwords and quiet hooks, but only m_session
 * records its progress captions. A test calls createMeet or createSideDatabases once SetUp has
 * run.
 */
#include "SessionFixtures.h"

#include "database/schema/MeetDatabaseCreate.h"
#include "database/session/MeetConnection.h"
#include "database/session/OpenMeet.h"
#include "database/session/SideDatabases.h"

#include <QDir>

namespace velmora::test {

void SessionTest::SetUp()
{
    FolderTest::SetUp();
    for (database::MeetSession* s : {&m_session, &m_other}) {
        s->setDatabasePasswords(QString::fromLatin1(MainPassword), QString::fromLatin1(SecondPassword));
        s->hooks().processEvents = [] {};
        s->hooks().endProgram = [this] { ++m_endProgramCalls; };
    }
    m_session.setProgressHandler([this](const database::ProgressPanel& panel) { m_progress << panel.caption; });
}

void SessionTest::TearDown()
{
    // All databases of both sessions are closed before the base class's own teardown, so neither
    // session still holds a file when that runs.
    for (database::MeetSession* s : {&m_session, &m_other}) {
        s->MeetDatabase().close();
        s->ReportDatabase().close();
        s->SystemDatabase().close();
        s->TranslationDatabase().close();
    }
    FolderTest::TearDown();
}

QString SessionTest::createMeet(const QString& name)
{
    database::MeetSession creator(prompt());
    const QString path = meetPath(name);
    creator.setMeetDatabasePath(path);
    // A failure here is recorded without ending the test; the session gets the path either way.
    EXPECT_EQ(database::CreateMeetDatabase(creator), 1) << prompt().texts().join(QLatin1Char('\n')).toStdString();
    m_session.setMeetDatabaseFile(path);
    return path;
}

void SessionTest::createSideDatabases()
{
    QDir(programDir()).mkpath(QStringLiteral("reports"));
    db::Database::create(database::reportDatabaseFile()).close();
    QString error;
    ASSERT_TRUE(database::CreateSystemDatabase(database::isoCodesFolder(), &error)) << error.toStdString();
    const QList<database::LabelText> phrases{{QStringLiteral("l_MeetProgram"), 20, QStringLiteral("Meet Program")}};
    ASSERT_TRUE(database::CheckTranslationDatabase(database::commonKeywordLabels(), phrases, prompt()))
        << prompt().texts().join(QLatin1Char('\n')).toStdString();
}

bool hasPassword(const QString& path)
{
    try {
        db::Database::open(path, db::OpenMode::Exclusive).close();
        return false;
    } catch (const db::Error& error) {
        // Other errors are thrown on, so a file that cannot be opened is not taken for one without
        // a password.
        if (error.number() == db::err::NotValidPassword)
            return true;
        throw;
    }
}

} // namespace velmora::test
