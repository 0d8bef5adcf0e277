#include "support/BenchMeet.h"

#include "database/MeetSession.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "platform/ui/ScriptedPrompt.h"

namespace velmora::bench {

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
    session.setMeetDatabase(db::Database::open(path, db::OpenMode::Exclusive));
    return true;
}

qint64 addRow(db::Database& meet, const QString& table, const QVariantMap& values)
{
    db::NewRow row = meet.addNew(table);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        row.set(it.key(), it.value());
    const qint64 counter = row.counter();
    row.update();
    return counter;
}

} // namespace velmora::bench
