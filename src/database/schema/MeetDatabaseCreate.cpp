#include "database/schema/MeetDatabaseCreate.h"

#include "database/schema/MeetSchema.h"
#include "platform/db/FileSteps.h"
#include "platform/ui/Prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora::database {

namespace detail {

void createMeetTable(db::Database& database, const MeetTable& table)
{
    database.createTable(table.def);
}

void addDefaultRows(db::Database& database, const MeetTable& table)
{
    if (!table.defaultRows)
        return;
    db::Transaction transaction(database);
    for (const FieldValues& values : table.defaultRows()) {
        db::NewRow row = database.addNew(table.def.name);
        for (const auto& [name, value] : values)
            row.set(name, value);
        row.update();
    }
    transaction.commit();
}

} // namespace detail

namespace {

const MeetTable& meetTable(const QString& name)
{
    const MeetTable* table = FindMeetTable(name);
    if (!table)
        throw db::Error(db::err::TableNotFound, QStringLiteral("Could not find the object '%1'.").arg(name));
    return *table;
}

db::Error alreadyExists()
{
    return db::Error(db::err::DatabaseExists, QStringLiteral("Database already exists."));
}

} // namespace

bool CreateMeetTable(db::Database& database, const QString& table)
{
    try {
        detail::createMeetTable(database, meetTable(table));
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

bool AddDefaultRows(db::Database& database, const QString& table)
{
    try {
        detail::addDefaultRows(database, meetTable(table));
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

short CreateMeetDatabase(MeetSession& session)
{
    return detail::createMeetDatabase(session, MeetTables());
}

short CreateMeetDatabase(MeetSession& session, const QString& path)
{
    return detail::createMeetDatabase(session, path, MeetTables());
}

short detail::createMeetDatabase(MeetSession& session, const QList<MeetTable>& tables)
{
    const short created = createMeetDatabase(session, session.MeetDatabasePath(), tables);
    if (created == 1)
        session.setMeetDatabase(db::Database());
    return created;
}

short detail::createMeetDatabase(MeetSession& session, const QString& path, const QList<MeetTable>& tables)
{
    QString temporaryPath;
    db::TemporaryName held;
    try {
        if (path.isEmpty())
            throw db::Error(db::err::CannotOpenFile, QStringLiteral("No file name was given."));
        if (QFileInfo::exists(path))
            throw alreadyExists();
        // Leftovers of a creation that was killed part way are removed first.
        db::sweepLeftovers(QFileInfo(path).absolutePath());
        // A name beside the final file that no one else uses and that no one would open as a meet.
        held = db::TemporaryName(path, "creating");
        temporaryPath = held.path();
        db::Database database = db::Database::create(temporaryPath);
        {
            db::Transaction transaction(database);
            for (const MeetTable& table : tables) {
                detail::createMeetTable(database, table);
                // The Meet row waits until Multiage, the table created after Meet, exists.
                if (table.def.name == QLatin1String("Meet"))
                    continue;
                detail::addDefaultRows(database, table);
                if (table.def.name == QLatin1String("Multiage"))
                    detail::addDefaultRows(database, *FindMeetTable(QStringLiteral("Meet")));
            }
            transaction.commit();
        }
        database.close();
        // On disk before it has its name, and never replacing a file that appeared meanwhile.
        db::syncFile(temporaryPath);
        if (!db::renameIntoPlace(temporaryPath, path, false))
            throw QFileInfo::exists(path)
                ? alreadyExists()
                : db::Error(db::err::CannotOpenFile, QStringLiteral("Could not move the new database to '%1'.").arg(path));
        // Only a meet that exists on disk is new; a failed creation leaves none.
        session.setNewMeetCreated(true);
        session.clearLastError();
        return 1;
    } catch (const db::Error& failed) {
        if (!temporaryPath.isEmpty())
            db::removeWithJournals(temporaryPath);
        // The file the official named, never the working file it is built in.
        const db::Error error(failed.number(), temporaryPath.isEmpty()
                                                   ? failed.description()
                                                   : QString(failed.description()).replace(temporaryPath, path));
        session.setLastError(error);
        session.prompt().error(QStringLiteral("Can't create database; ") + error.description());
        return 2;
    }
}

} // namespace velmora::database
