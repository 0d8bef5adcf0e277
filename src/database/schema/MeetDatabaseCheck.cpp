/*
 * Recognises a meet by its marker field and adds the tables it lacks. A repaired copy goes through
 * the same steps in a throwaway session: marker test, refilling of empty tables, missing tables,
 * upgrade, settings. CheckMeetTables reports failure through its result and the session's last
 * error, which ReadyRepairedMeet turns into an exception.
 */
#include "database/schema/MeetDatabaseCheck.h"

#include "database/schema/MeetDatabaseCreate.h"
#include "database/schema/MeetDatabaseUpgrade.h"
#include "database/schema/MeetSchema.h"
#include "database/session/MeetSettings.h"

namespace velmora::database {

bool IsMeetDatabase(MeetSession& session)
{
    return IsMeetDatabase(session.MeetDatabase());
}

bool IsMeetDatabase(db::Database& database)
{
    const QString markerTable = QString::fromLatin1(MeetMarkerTable);
    if (!database.hasTable(markerTable))
        return false;
    return FieldExists(database.table(markerTable), QString::fromLatin1(MeetMarkerField));
}

bool IsMeetDatabase(const QHash<QString, QStringList>& fields)
{
    // Hash keys match exactly, hence the lower-casing; a file without the table yields an empty
    // list and so False.
    return fields.value(QString::fromLatin1(MeetMarkerTable).toLower())
        .contains(QString::fromLatin1(MeetMarkerField), Qt::CaseInsensitive);
}

bool CheckMeetTables(MeetSession& session)
{
    ProgressScope progress(session, QStringLiteral("Checking Database..."), 3400, 630);
    db::Database& database = session.MeetDatabase();
    QStringList created;
    // Forgets the tables of an earlier run; the list then grows after each commit, so on failure
    // it names just the tables that stayed.
    session.setRecreatedTables(created);
    try {
        // Read once: the only tables that appear meanwhile are the ones added here.
        QStringList present = database.tableNames();
        for (const QString& name : MeetTableCheckOrder()) {
            if (present.contains(name, Qt::CaseInsensitive))
                continue;
            const MeetTable* table = FindMeetTable(name);
            // A table and its default rows come together or not at all.
            db::Transaction transaction(database);
            detail::createMeetTable(database, *table);
            detail::addDefaultRows(database, *table);
            transaction.commit();
            created << table->def.name;
            present << table->def.name;
            session.setRecreatedTables(created);
            if (name == QLatin1String(MeetMarkerTable))
                session.setNewMeetCreated(true);
        }
    } catch (const db::Error& error) {
        session.setLastError(error);
        return false;
    }
    return true;
}

QStringList ReadyRepairedMeet(const QString& copy, const QString& password, ui::Prompt& prompt)
{
    // The probe keeps the repair out of the user's session. Its multi-user and shared flags stay
    // False, so the upgrade below also runs its integrity check.
    MeetSession probe(prompt);
    probe.setMeetDatabasePath(copy);
    probe.setMeetDatabase(db::Database::open(copy, db::OpenMode::Exclusive, password));
    db::Database& database = probe.MeetDatabase();
    if (!IsMeetDatabase(database))
        throw db::Error(db::err::UnrecognizedDatabase, QStringLiteral("the meet's marker table did not come back"));
    QStringList refilled;
    {
        db::Transaction transaction(database);
        for (const MeetTable& table : MeetTables()) {
            // A table with even one row is left alone. One missing altogether is skipped too:
            // CheckMeetTables creates it later, and it does not appear in the returned list.
            if (!table.defaultRows || !database.hasTable(table.def.name)
                || database.selectFirst(QStringLiteral("SELECT 1 FROM ") + table.def.name + QStringLiteral(" LIMIT 1")))
                continue;
            detail::addDefaultRows(database, table);
            refilled << table.def.name;
        }
        transaction.commit();
    }
    // The upgrade runs only when the table check succeeded, so the last error belongs to the step
    // that failed.
    if (!CheckMeetTables(probe) || !UpgradeMeetDatabase(probe))
        throw db::Error(probe.lastErrorNumber(), probe.lastErrorDescription());
    LoadMeetSettings(false, probe);
    database.close();
    return refilled;
}

} // namespace velmora::database
