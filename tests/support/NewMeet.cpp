#include "support/NewMeet.h"

#include "database/MeetSession.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"

#include <QFile>
#include <QTemporaryDir>

namespace velmora::test {

namespace {
QString templateMeet()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString p = folder.filePath(QStringLiteral("template.mdb"));
        static ui::ScriptedPrompt prompt;
        database::MeetSession session(prompt);
        session.setMeetDatabasePath(p);
        return database::CreateMeetDatabase(session) == 1 ? p : QString();
    }();
    return path;
}
} // namespace

bool copyNewMeet(const QString& path)
{
    const QString source = templateMeet();
    if (source.isEmpty() || !QFile::copy(source, path))
        return false;
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

qint64 addMeetRow(db::Database& meet, const QString& table, const QVariantMap& values)
{
    db::NewRow row = meet.addNew(table);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        row.set(it.key(), it.value());
    const qint64 counter = row.counter();
    row.update();
    return counter;
}

} // namespace velmora::test
