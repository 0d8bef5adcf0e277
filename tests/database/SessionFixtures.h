#pragma once

#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "support/TestFolders.h"

#include <QStringList>

namespace velmora::test {

// A test with its own meet session, the side databases in its program folder and the two
// database passwords set; meets are created in the test's meet folder.
class SessionTest : public FolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    database::MeetSession& session() { return m_session; }
    // A second computer on the same files (same passwords, its own session).
    database::MeetSession& other() { return m_other; }

    // Creates a meet database in the meet folder and points the session at it.
    QString createMeet(const QString& name = QStringLiteral("meet.mdb"));
    // Report, look-up and translation databases in the program folder.
    void createSideDatabases();

    // The progress captions shown, in order ("" for hiding the panel).
    QStringList progress() const { return m_progress; }
    int endProgramCalls() const { return m_endProgramCalls; }

    static constexpr const char* MainPassword = "Abcdef12345678";
    static constexpr const char* SecondPassword = "Pq7!rs8?tu9#v";

private:
    database::MeetSession m_session{prompt()};
    database::MeetSession m_other{prompt()};
    QStringList m_progress;
    int m_endProgramCalls = 0;
};

// True when the file carries a password: an exclusive open without one is refused with 3031.
bool hasPassword(const QString& path);

} // namespace velmora::test
