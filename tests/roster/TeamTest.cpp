/*
 * Gives each test a meet database of its own, copied from a new meet and opened exclusively, and
 * loads its settings into the session. The helpers work straight on that database; whoever changes
 * the Meet row must reload the settings afterwards, as setMeet does.
 */
#include "TeamTest.h"

#include "database/session/MeetSettings.h"
#include "support/NewMeet.h"

namespace velmora::test {

void TeamTest::SetUp()
{
    FolderTest::SetUp();
    const QString path = meetPath(QStringLiteral("meet.mdb"));
    ASSERT_TRUE(copyNewMeet(path));
    session.setMeetDatabase(db::Database::open(path, db::OpenMode::Exclusive));
    session.setMeetDatabasePath(path);
    reloadSettings();
    prompt().clear();
}

void TeamTest::TearDown()
{
    session.MeetDatabase().close();
    FolderTest::TearDown();
}

void TeamTest::reloadSettings()
{
    database::LoadMeetSettings(false, session);
}

void TeamTest::setMeet(const QVariantMap& values)
{
    // Field names go into the SQL text and only the values are bound, so the keys must be real
    // Meet columns.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        meet().execute(QStringLiteral("UPDATE Meet SET ") + it.key() + QStringLiteral(" = ?"), {it.value()});
    reloadSettings();
}

qint64 TeamTest::addRow(const QString& table, const QVariantMap& values)
{
    return addMeetRow(meet(), table, values);
}

qint64 TeamTest::addTeam(const QString& abbr, const QString& name, const QVariantMap& more)
{
    QVariantMap values{{"Team_abbr", abbr}, {"Team_name", name}};
    // Inserted after the defaults, so a Team_abbr or Team_name in more wins over the argument.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        values.insert(it.key(), it.value());
    return addRow(QStringLiteral("Team"), values);
}

qint64 TeamTest::addAthlete(qint64 teamNo, const QString& lastName)
{
    return addRow(QStringLiteral("Athlete"), {{"Last_name", lastName}, {"First_name", "Pat"}, {"Team_no", teamNo}});
}

int TeamTest::count(const QString& table, const QString& where, const QVariantList& values)
{
    const QString sql = QStringLiteral("SELECT COUNT(*) AS n FROM ") + table
                        + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
    return meet().selectFirst(sql, values)->toInt(QStringLiteral("n"));
}

db::Row TeamTest::team(qint64 teamNo)
{
    // The team must exist, because the result is dereferenced without a check.
    return *meet().selectFirst(QStringLiteral("SELECT * FROM Team WHERE Team_no = ?"), {teamNo});
}

} // namespace velmora::test
