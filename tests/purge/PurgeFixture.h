/*
 * Fills a meet database in a test folder with linked rows that purge tests can delete or reset and
 * then count. SetUp copies a new meet, opens it exclusively and hands it to the session; buildMeet
 * is a separate step that must come after SetUp because it writes through that open database. The
 * row keys it gets back stay in members, so later inserts and the tests' checks point at the same
 * rows. The counting and status helpers read the tables back through the same session.
 */
#pragma once

#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "support/NewMeet.h"
#include "support/TestFolders.h"

#include <QMap>
#include <QStringList>
#include <QVariantMap>

namespace velmora::test {

// toStdString gives UTF-8, and the quotes make an empty text or a trailing blank visible in a
// message.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// A new meet with a little of everything: two teams besides Unattached, four athletes, a
// two-round 100 m done in its final, a 4x100 relay scored, a combined event with a sub-event,
// attempts, winds, cross-country rows and a session.
class PurgeFixture : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        m_path = meetPath(QStringLiteral("meet.mdb"));
        // A failed assertion returns from here, so the open below is not tried without a copied
        // file, and GoogleTest then skips the test body.
        ASSERT_TRUE(copyNewMeet(m_path));
        m_session.setMeetDatabase(db::Database::open(m_path, db::OpenMode::Exclusive));
        m_session.setMeetDatabasePath(m_path);
    }
    void TearDown() override
    {
        // The database is closed before the base class tears down, so its file is no longer held
        // open by then.
        meet().close();
        FolderTest::TearDown();
    }

    db::Database& meet() { return m_session.MeetDatabase(); }
    database::MeetSession& session() { return m_session; }
    QString meetFile() const { return m_path; }
    qint64 add(const QString& table, const QVariantMap& values) { return addMeetRow(meet(), table, values); }

    // The defaults describe a plain one-round individual track event, and insert() replaces a
    // value whose key already exists. Passing {"Ind_rel", "R"} therefore turns the default "I"
    // into "R" and leaves the other columns alone.
    qint64 addEvent(int number, const QVariantMap& values)
    {
        QVariantMap event{{"Event_no", number},     {"Ind_rel", "I"},        {"Event_sex", "B"},
                          {"Event_gender", "M"},    {"Event_dist", 100.0f},  {"Event_stroke", "A"},
                          {"Low_age", 0},           {"High_Age", 109},       {"Event_stat", "U"},
                          {"Trk_Field", "T"},       {"Res_Meas", "M"},       {"Event_rounds", 1},
                          {"Num_prelanes", 8},      {"Num_finlanes", 8},     {"Std_lanes", "1"},
                          {"Adv_How", "1"},         {"Serp_Type", "1"},      {"Preheat_order", "A"},
                          {"Finheat_order", "A"},   {"Finals_setup", "A"},   {"Heats_infinal", 1},
                          {"Entry_fee", 0},         {"Div_no", 0},           {"Is_locked", false}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            event.insert(it.key(), it.value());
        return add(QStringLiteral("Event"), event);
    }

    // Parents are added before children, since each child row stores a key returned earlier. Call
    // it once per test: a second call would append four more athletes to the list while the first
    // four indexes still name the old rows.
    void buildMeet()
    {
        teamA = add("Team", {{"Team_name", "Aurora"}, {"Team_short", "Aurora"}, {"Team_abbr", "AUR"}});
        teamB = add("Team", {{"Team_name", "Borealis"}, {"Team_short", "Borealis"}, {"Team_abbr", "BOR"}});
        for (int i = 0; i < 4; ++i)
            athletes << add("Athlete", {{"Last_name", QStringLiteral("Runner%1").arg(i)}, {"First_name", "Kim"},
                                        {"Ath_Sex", "M"}, {"Team_no", i < 2 ? teamA : teamB}});
        dash = addEvent(1, {{"Event_rounds", 2}, {"Event_stat", "B"}});
        // The reset screen's test sees this "S" as "Scored" in its list and expects "A" after the
        // reset.
        relay = addEvent(2, {{"Ind_rel", "R"}, {"Event_stroke", "W"}, {"Event_stat", "S"}, {"Event_dist", 400.0f}});
        combined = addEvent(3, {{"Trk_Field", "M"}, {"Event_stroke", "1"}, {"Event_stat", "A"}, {"Event_dist", 0.0f}});
        subEvent = add("Eventmulti", {{"MultiEvent_no", 1}, {"Event_ptr", combined}, {"Event_stroke", "A"},
                                      {"Event_stat", "A"}, {"Trk_Field", "T"}});
        // Athlete 1, for example, gets lane 4 and 12.0 in the first round, then lane 5, 11.9,
        // place 2 and score 9 in the final. Athlete 3 has no dash entry and appears only in the
        // relay.
        for (int i = 0; i < 3; ++i)
            add("Entry", {{"Event_ptr", dash}, {"Ath_no", athletes[i]}, {"Pre_heat", 1}, {"Pre_lane", i + 3},
                          {"Pre_Time", 11.0f + i}, {"Pre_place", i + 1}, {"Fin_heat", 1}, {"Fin_lane", i + 4},
                          {"Fin_Time", 10.9f + i}, {"Fin_place", i + 1}, {"Ev_score", 10.0f - i}});
        add("Entry", {{"Event_ptr", combined}, {"Ath_no", athletes[0]}, {"Fin_Time", 5000.0f}});
        add("Entrymulti", {{"Event_ptr", combined}, {"Mult_ptr", subEvent}, {"Ath_no", athletes[0]},
                           {"Fin_heat", 1}, {"Fin_lane", 2}, {"Fin_time", 11.5f}, {"Fin_points", 800}});
        relayA = add("Relay", {{"Event_ptr", relay}, {"Team_no", teamA}, {"Team_ltr", "A"}, {"Fin_heat", 1},
                               {"Fin_lane", 4}, {"Fin_Time", 44.0f}, {"Fin_place", 1}, {"Ev_score", 10.0f}});
        relayB = add("Relay", {{"Event_ptr", relay}, {"Team_no", teamB}, {"Team_ltr", "A"}, {"Fin_heat", 1},
                               {"Fin_lane", 5}, {"Fin_Time", 45.0f}, {"Fin_place", 2}, {"Ev_score", 8.0f}});
        // Legs 0 and 1 become positions 1 and 2 of team A's relay, legs 2 and 3 positions 1 and 2
        // of team B's.
        for (int leg = 0; leg < 4; ++leg)
            add("RelayNames", {{"Event_ptr", relay}, {"Team_no", leg < 2 ? teamA : teamB}, {"Team_ltr", "A"},
                               {"Ath_no", athletes[leg]}, {"Pos_no", leg % 2 + 1}, {"Event_round", "F"},
                               {"Relay_no", leg < 2 ? relayA : relayB}});
        // This and the next rows hang on the dash with Mult_ptr 0, as they belong to no sub-event.
        add("SeriesHoriz", {{"Event_ptr", dash}, {"Mult_ptr", 0}, {"Ath_no", athletes[0]}, {"Rnd_ltr", "F"},
                            {"Res_dist", 6.5f}, {"Attempt_no", 1}});
        add("SeriesVertical", {{"Event_ptr", dash}, {"Mult_ptr", 0}, {"Ath_no", athletes[1]}, {"Rnd_ltr", "F"},
                               {"Res_dist", 150}, {"Res_xx", "O"}});
        add("SeriesVertColumns", {{"Event_ptr", dash}, {"Mult_ptr", 0}, {"flight_no", 1}, {"Rnd_ltr", "F"}, {"h1_dist", 150}});
        add("Windreading", {{"event_ptr", dash}, {"Mult_ptr", 0}, {"Heat_no", 1}, {"Rnd_ltr", "F"}, {"wind_reading", "+1.2"}});
        add("CCtime", {{"Event_ptr", dash}, {"Ath_no", athletes[2]}, {"Chute_rank", 1}, {"Chute_no", 1}, {"Fin_Time", 900.0f}});
        add("CCrank", {{"Event_ptr", dash}, {"Ath_no", athletes[2]}, {"Chute_rank", 1}, {"Chute_no", 1},
                       {"Team_no", teamB}, {"Ev_score", 5}});
        const qint64 session = add("Session", {{"Sess_no", 1}, {"Sess_name", "Morning"}, {"Sess_day", 1}});
        add("Sessitem", {{"Sess_order", 1}, {"Sess_ptr", session}, {"Event_ptr", dash}, {"Sess_rnd", "P"}});
        add("Sessitem", {{"Sess_order", 2}, {"Sess_ptr", session}, {"Event_ptr", relay}, {"Sess_rnd", "F"}});
    }

    int count(const QString& table)
    {
        // A table name cannot be a bound parameter, so it is joined into the text. COUNT(*)
        // without grouping yields one row even for an empty table, so the result can be
        // dereferenced.
        return meet().selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table)->toInt(QStringLiteral("n"));
    }
    QMap<QString, int> counts(const QStringList& tables)
    {
        QMap<QString, int> n;
        for (const QString& table : tables)
            n.insert(table, count(table));
        return n;
    }
    QString status(qint64 eventPtr)
    {
        // The key must belong to an existing event, because the first row is dereferenced
        // directly.
        return meet().selectFirst(QStringLiteral("SELECT Event_stat FROM Event WHERE Event_ptr = ?"), {eventPtr})
            ->text(QStringLiteral("Event_stat"));
    }

    qint64 teamA = 0, teamB = 0, dash = 0, relay = 0, combined = 0, subEvent = 0, relayA = 0, relayB = 0;
    QList<qint64> athletes;

private:
    // Base classes are constructed before members, so the inherited prompt is ready when the
    // session receives it.
    database::MeetSession m_session{prompt()};
    QString m_path;
};

} // namespace velmora::test
