/*
 * Gives tests a session with a real meet database and the tools to age it and compare layouts.
 * Tests create a meet through the program's own creation code, then use olderTable() and
 * replaceTable() to put back an earlier form of a table. The describe() functions turn layouts
 * into text, so that a failed comparison shows readable differences.
 */
#include "MeetFixtures.h"

#include "ExpectedLayout.h"
#include "database/schema/MeetDatabaseCreate.h"

namespace velmora::test {

void MeetTest::SetUp()
{
    FolderTest::SetUp();
    m_session.setProgressHandler([this](const database::ProgressPanel& panel) { m_progress << panel.caption; });
}

void MeetTest::TearDown()
{
    // Closed first, so that the session holds no open database file while the base class tears
    // down.
    m_session.MeetDatabase().close();
    FolderTest::TearDown();
}

QString MeetTest::createMeet()
{
    const QString path = meetPath(QStringLiteral("meet.mdb"));
    m_session.setMeetDatabasePath(path);
    // On failure the prompt's messages are printed, as they may tell the reason. The check isn't
    // fatal, so the path is returned either way.
    EXPECT_EQ(database::CreateMeetDatabase(m_session), 1) << prompt().texts().join(QLatin1Char('\n')).toStdString();
    m_session.setNewMeetCreated(false);
    return path;
}

db::Database& MeetTest::createAndOpenMeet()
{
    const QString path = createMeet();
    m_session.setMeetDatabase(db::Database::open(path, db::OpenMode::Exclusive));
    return m_session.MeetDatabase();
}

db::TableDef olderTable(const QString& table, const QStringList& withoutFields, const QStringList& withoutIndexes,
                        const QList<std::pair<QString, int>>& textSizes)
{
    db::TableDef def = expectedMeetTable(table);
    def.fields.removeIf([&](const db::FieldDef& f) { return withoutFields.contains(f.name, Qt::CaseInsensitive); });
    // Dropping Team_no from Athlete also drops athteam, as an index can't name a field that is
    // gone.
    def.indexes.removeIf([&](const db::IndexDef& i) {
        if (withoutIndexes.contains(i.name, Qt::CaseInsensitive))
            return true;
        for (const QString& f : i.fields)
            if (withoutFields.contains(f, Qt::CaseInsensitive))
                return true;
        return false;
    });
    // Names that match no remaining field are ignored.
    for (const auto& [name, size] : textSizes)
        for (db::FieldDef& f : def.fields)
            if (f.name.compare(name, Qt::CaseInsensitive) == 0)
                f.size = size;
    return def;
}

void replaceTable(db::Database& database, const db::TableDef& def, const QList<QVariantMap>& rows)
{
    // The old rows go with the table; only the given ones are in the new one.
    database.dropTable(def.name);
    database.createTable(def);
    for (const QVariantMap& values : rows) {
        db::NewRow row = database.addNew(def.name);
        for (auto it = values.begin(); it != values.end(); ++it)
            row.set(it.key(), it.value());
        row.update();
    }
}

QString describe(const db::FieldDef& f)
{
    return QStringLiteral("%1 %2(%3)%4%5%6")
        .arg(f.name, db::fieldTypeName(f.type))
        .arg(f.size)
        .arg(f.autoIncrement ? QStringLiteral(" counter") : QString(),
             f.allowZeroLength ? QStringLiteral(" zero-length") : QString(),
             f.required ? QStringLiteral(" required") : QString());
}

// "athno P ath_no" gives "athno (ath_no) primary unique".
QString describe(const db::IndexDef& i)
{
    // Index fields name table fields, which the engine matches without regard to case.
    return QStringLiteral("%1 (%2)%3%4")
        .arg(i.name, i.fields.join(QLatin1Char(',')).toLower(), i.primary ? QStringLiteral(" primary") : QString(),
             i.unique ? QStringLiteral(" unique") : QString());
}

QString describe(const db::TableDef& table)
{
    QStringList parts{table.name};
    for (const db::FieldDef& f : table.fields)
        parts << describe(f);
    for (const db::IndexDef& i : table.indexes)
        parts << QStringLiteral("index ") + describe(i);
    return parts.join(QStringLiteral("; "));
}

QStringList describe(const QList<db::TableDef>& tables)
{
    QStringList lines;
    for (const db::TableDef& t : tables)
        lines << describe(t);
    return lines;
}

int rowCount(db::Database& database, const QString& table)
{
    // COUNT(*) yields one row even for an empty table, so there is a result to read. The name goes
    // into the SQL as it stands.
    return database.selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(table))->toInt(QStringLiteral("n"));
}

QStringList fieldNames(const db::TableDef& table)
{
    QStringList names;
    for (const db::FieldDef& f : table.fields)
        names << f.name;
    return names;
}

QStringList indexNames(const db::TableDef& table)
{
    QStringList names;
    for (const db::IndexDef& i : table.indexes)
        names << i.name;
    return names;
}

} // namespace velmora::test
