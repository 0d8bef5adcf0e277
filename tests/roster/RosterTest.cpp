/*
 * Gives each roster test its own new meet database and short helpers that insert and read rows in
 * it. SetUp copies a new meet, opens it exclusively and fills a settings record with fixed values;
 * TearDown closes the meet before the base class cleans up. The add helpers end in addRow and pass
 * back the number it returns.
 */
#include "RosterTest.h"

#include "support/NewMeet.h"

namespace velmora::test {

void RosterTest::SetUp()
{
    FolderTest::SetUp();
    m_path = meetPath(QStringLiteral("meet.mdb"));
    // A failed copy ends this function here, before the open is tried.
    ASSERT_TRUE(copyNewMeet(m_path));
    m_meet = db::Database::open(m_path, db::OpenMode::Exclusive);
    settings.TeamWord = QStringLiteral("Team");
    settings.Calc_date = QDate(2025, 5, 3);
    settings.Meet_start = QDate(2025, 5, 3);
    settings.Meet_end = QDate(2025, 5, 4);
    settings.AgeList = common::MeetSettingsRecord::loadedAgeList();
}

void RosterTest::TearDown()
{
    m_meet.close();
    FolderTest::TearDown();
}

qint64 RosterTest::addRow(const QString& table, const QVariantMap& values)
{
    return addMeetRow(m_meet, table, values);
}

qint64 RosterTest::addTeam(const QString& abbr, const QString& name, const QVariantMap& more)
{
    // The short name is the first 16 characters of the name unless more holds its own Team_short,
    // since insert replaces the value of a key already present.
    QVariantMap values{{"Team_abbr", abbr}, {"Team_name", name}, {"Team_short", name.left(16)}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        values.insert(it.key(), it.value());
    return addRow(QStringLiteral("Team"), values);
}

qint64 RosterTest::addAthlete(qint64 teamNo, const QString& last, const QString& first, const QVariantMap& more)
{
    QVariantMap values{{"Last_name", last}, {"First_name", first}, {"Initial", " "}, {"Ath_Sex", "F"},
                       {"Team_no", teamNo}, {"Ath_age", 0},      {"Comp_no", 0}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        values.insert(it.key(), it.value());
    return addRow(QStringLiteral("Athlete"), values);
}

qint64 RosterTest::addEntry(qint64 athNo, qint64 eventPtr, const QVariantMap& more)
{
    QVariantMap values{{"Ath_no", athNo}, {"Event_ptr", eventPtr}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        values.insert(it.key(), it.value());
    return addRow(QStringLiteral("Entry"), values);
}

int RosterTest::count(const QString& table, const QString& where, const QVariantList& params)
{
    // COUNT(*) gives one row even when nothing matches, so the result is read without a check.
    return m_meet.selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM %1 %2").arg(table, where), params)
        ->toInt(QStringLiteral("n"));
}

QVariant RosterTest::field(qint64 athNo, const QString& name)
{
    const auto row = m_meet.selectFirst(QStringLiteral("SELECT * FROM Athlete WHERE Ath_no = ?"), {athNo});
    // An athlete number without a row gives an invalid QVariant.
    return row ? row->value(name) : QVariant();
}

} // namespace velmora::test
