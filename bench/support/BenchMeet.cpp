/*
 * Prepares folders, meets and rows for the benchmarks. A meet is either created through a session
 * or copied from a template, and where it is also opened here, that goes through one shared
 * exclusive open. The session needs its path before creation, which reads the path from it, while
 * a copy is opened first and its settings and divisions are loaded last.
 */
#include "support/BenchMeet.h"

#include "database/MeetSession.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "database/session/DivisionCache.h"
#include "database/session/MeetConnection.h"
#include "database/session/MeetSettings.h"
#include "platform/files/Folders.h"
#include "platform/ui/ScriptedPrompt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace velmora::bench {

QString useProgramFolders(const QTemporaryDir& dir)
{
    const QString program = dir.filePath(QStringLiteral("program"));
    QDir().mkpath(program + QStringLiteral("/reports"));
    files::overrideFolders(program, dir.filePath(QStringLiteral("zorvs")));
    return program;
}

namespace {

// Through the file layer that judges what lies beside a meet, as every open of the program does.
db::Database openedAsAMeet(const QString& path)
{
    return db::Database::open(path, db::OpenMode::Exclusive, QString(), {}, {}, database::MeetCopyProblem);
}

} // namespace

bool createMeet(const QString& path)
{
    ui::ScriptedPrompt prompt;
    database::MeetSession session(prompt);
    session.setMeetDatabasePath(path);
    return database::CreateMeetDatabase(session) == 1;
}

bool openNewMeet(database::MeetSession& session, const QString& path)
{
    session.setMeetDatabasePath(path);
    if (database::CreateMeetDatabase(session) != 1)
        return false;
    session.setMeetDatabase(openedAsAMeet(path));
    return true;
}

void openMeetCopy(database::MeetSession& session, const QString& templatePath, const QString& path)
{
    // QFile::copy does not overwrite, so `path` must not exist yet. It also carries over the
    // template's permissions, hence the next step, which makes the copy of a read-only template
    // writable.
    QFile::copy(templatePath, path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    session.setMeetDatabase(openedAsAMeet(path));
    session.setMeetDatabasePath(path);
    database::LoadMeetSettings(false, session);
    database::LoadDivisionCache(session);
}

qint64 addRow(db::Database& meet, const QString& table, const QVariantMap& values)
{
    db::NewRow row = meet.addNew(table);
    // A QVariantMap is walked in key order, so fields are set by name order, not as the caller
    // listed them.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        row.set(it.key(), it.value());
    const qint64 counter = row.counter();
    row.update();
    return counter;
}

} // namespace velmora::bench
