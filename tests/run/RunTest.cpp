/*
 * Gives each test a fresh meet database, opened exclusively in the fixture's session. Helpers
 * write rows straight to that database, while meet settings are also held in the session, so a
 * change to them must be followed by a reload.
 */
#include "RunTest.h"

#include "database/session/MeetSettings.h"
#include "support/NewMeet.h"

namespace velmora::test {

common::GridArray groupArray(const QList<QStringList>& rows)
{
    common::GridArray groups(1, int(rows.size()), 0, 8);
    // Rows count from 1 while the list counts from 0. Columns 4 and 6 are left unset, so the
    // fourth text goes to column 5 and the fifth to 7.
    for (int r = 1; r <= rows.size(); ++r) {
        const QStringList& g = rows.at(r - 1);
        groups.set(r, 1, g.at(0));
        groups.set(r, 2, g.at(1));
        groups.set(r, 3, g.at(2));
        groups.set(r, 5, g.at(3));
        groups.set(r, 7, g.at(4));
    }
    return groups;
}

void RunTest::SetUp()
{
    FolderTest::SetUp();
    path = meetPath(QStringLiteral("meet.mdb"));
    ASSERT_TRUE(copyNewMeet(path));
    session.setMeetDatabase(db::Database::open(path, db::OpenMode::Exclusive));
    session.setMeetDatabasePath(path);
    database::LoadMeetSettings(false, session);
    // Cleared last, so tests don't see prompts left by opening or loading.
    prompt().clear();
}

void RunTest::TearDown()
{
    session.MeetDatabase().close();
    FolderTest::TearDown();
}

void RunTest::setMeet(const QVariantMap& values)
{
    // Keys are spliced in as column names and values are bound. With no WHERE, every Meet row
    // changes.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        meet().execute(QStringLiteral("UPDATE Meet SET ") + it.key() + QStringLiteral(" = ?"), {it.value()});
    database::LoadMeetSettings(false, session);
}

qint64 RunTest::addRow(const QString& table, const QVariantMap& values)
{
    return addMeetRow(meet(), table, values);
}

qint32 RunTest::addEvent(const QVariantMap& values)
{
    QVariantMap event{{"Event_no", 1},      {"Ind_rel", "I"},     {"Event_gender", "M"}, {"Event_sex", "M"},
                      {"Event_stroke", "A"}, {"Event_dist", 100.0}, {"Low_age", 0},       {"High_Age", 109},
                      {"Trk_Field", "T"},   {"Seed_Meas", "M"},   {"Res_Meas", "M"},      {"Event_rounds", 1},
                      {"Event_stat", "U"},  {"Num_prelanes", 8},  {"Num_finlanes", 8},    {"Std_lanes", "1"}};
    // Keys match by exact case: High_Age replaces the default 109, but High_age would add a second
    // entry.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        event[it.key()] = it.value();
    return qint32(addRow(QStringLiteral("Event"), event));
}

qint64 RunTest::addAthlete(const QString& lastName, qint64 teamNo, int age)
{
    return addRow(QStringLiteral("Athlete"), {{"Last_name", lastName}, {"First_name", "Pat"}, {"Team_no", teamNo},
                                              {"Ath_age", age}, {"Ath_Sex", "M"}});
}

} // namespace velmora::test
