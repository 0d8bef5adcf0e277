/*
 * Gives tests a freshly created meet database and helpers that add rows and count them. SetUp
 * copies the new meet into the test's folder and opens it exclusively; the helpers work on that
 * one connection, so it must be open when they are called. TearDown closes it before the base
 * class tears down.
 */
#include "SetupTest.h"

#include "common/DecimalSeparator.h"
#include "database/MeetSession.h"
#include "support/NewMeet.h"

#include <QFile>
#include <QTemporaryDir>

namespace velmora::test {

void SetupTest::SetUp()
{
    FolderTest::SetUp();
    m_services = std::make_shared<common::BasicMeetServices>();
    m_path = meetPath(QStringLiteral("meet.mdb"));
    // On failure the prompt's texts are printed, and the assertion leaves SetUp before the
    // database is opened.
    ASSERT_TRUE(copyNewMeet(m_path)) << prompt().texts().join(QLatin1Char('\n')).toStdString();
    m_meet = db::Database::open(m_path, db::OpenMode::Exclusive);
}

void SetupTest::TearDown()
{
    m_meet.close();
    FolderTest::TearDown();
}

qint64 SetupTest::addRow(const QString& table, const QVariantMap& values)
{
    return addMeetRow(m_meet, table, values);
}

qint64 SetupTest::addEvent(const QVariantMap& values)
{
    QVariantMap event{{"Event_no", 1},         {"Ind_rel", "I"},      {"Event_sex", "B"},
                      {"Event_gender", "M"},   {"Event_dist", 100.0f}, {"Event_stroke", "A"},
                      {"Low_age", 0},          {"High_Age", 109},     {"Event_stat", "U"},
                      {"Trk_Field", "T"},      {"Res_Meas", "M"},     {"Event_rounds", 1},
                      {"Num_prelanes", 8},     {"Num_finlanes", 8},   {"Std_lanes", "1"},
                      {"Adv_How", "1"},        {"Serp_Type", "1"},    {"Preheat_order", "A"},
                      {"Finheat_order", "A"},  {"Finals_setup", "A"}, {"Heats_infinal", 1},
                      {"Entry_fee", "0"},      {"Div_no", 0}};
    // Map keys are case-sensitive: an override must be spelled like its default, High_Age for
    // example, or it becomes a second entry.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        event.insert(it.key(), it.value());
    return addRow(QStringLiteral("Event"), event);
}

int SetupTest::count(const QString& table, qint64 eventPtr)
{
    // COUNT gives one row even for an empty table, so the result is dereferenced unchecked.
    return m_meet.selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE Event_ptr = ?").arg(table), {eventPtr})
        ->toInt(QStringLiteral("n"));
}

int SetupTest::count(const QString& table)
{
    return m_meet.selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(table))->toInt(QStringLiteral("n"));
}

} // namespace velmora::test
