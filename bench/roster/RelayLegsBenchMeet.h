// The championship meet of the relay-leg benchmarks: 5,000 athletes of 100 teams, any of whom
// may run the relay, three relays a team and 1,200 legs in the event.
#pragma once

#include "platform/db/Database.h"
#include "roster/RelayLegs.h"
#include "support/BenchMeet.h"

#include <QDir>
#include <QList>
#include <QTemporaryDir>

namespace velmora::bench {

// Generates one meet of 5,000 athletes and 1,200 relay legs for the relay-leg benchmarks to share.
// The RelayLegsMeet constructor writes the rows and remembers the keys of the event, the first
// team and its relay A; firstRelay() turns those keys into the LegRelay that the benchmarks load.
// meet() builds everything on its first call, so a caller checks ok before it goes on: after a
// failed creation the keys are still zero.
inline constexpr int Teams = 100;
inline constexpr int AthletesPerTeam = 50;
inline constexpr int RelaysPerTeam = 3;
// RelaysPerTeam x LegsPerRelay must not exceed AthletesPerTeam, because the legs index straight
// into the team's athlete list. Here 12 of 50 athletes run and 38 are on no relay, which the
// typed-number benchmarks need.
inline constexpr int LegsPerRelay = 4;

struct RelayLegsMeet {
    // Comes before db so that the folder outlives the database object opened inside it.
    QTemporaryDir dir;
    db::Database db;
    qint64 event = 0;
    qint64 team = 0;
    qint64 relay = 0;
    bool ok = false;

    RelayLegsMeet()
    {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("meet.mdb"));
        if (!createMeet(path))
            return;
        db = db::Database::open(path, db::OpenMode::Exclusive);
        db::Transaction transaction(db);
        event = addRow(db, QStringLiteral("Event"),
            {{QStringLiteral("Event_no"), 1},
             {QStringLiteral("Ind_rel"), QStringLiteral("R")},
             {QStringLiteral("Event_gender"), QStringLiteral("F")},
             {QStringLiteral("Event_stroke"), QStringLiteral("A")}});
        for (int t = 0; t < Teams; ++t) {
            const qint64 teamNo = addRow(db, QStringLiteral("Team"),
                {{QStringLiteral("Team_abbr"), QStringLiteral("T%1").arg(t)},
                 {QStringLiteral("Team_name"), QStringLiteral("Team %1").arg(t)}});
            QList<qint64> athletes;
            for (int a = 0; a < AthletesPerTeam; ++a) {
                // Ages cycle from 12 to 17. Competitor numbers leave a block of 100 to each team:
                // team 3 has 301 to 350. They stay unique while AthletesPerTeam is at most 100.
                athletes << addRow(db, QStringLiteral("Athlete"),
                    {{QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg(a, 3, 10, QLatin1Char('0'))},
                     {QStringLiteral("First_name"), QStringLiteral("T%1").arg(t)},
                     {QStringLiteral("Initial"), QStringLiteral(" ")},
                     {QStringLiteral("Ath_Sex"), QStringLiteral("F")},
                     {QStringLiteral("Team_no"), teamNo},
                     {QStringLiteral("Ath_age"), 12 + a % 6},
                     {QStringLiteral("Comp_no"), t * 100 + a + 1}});
            }
            for (int r = 0; r < RelaysPerTeam; ++r) {
                const qint64 relayNo = addRow(db, QStringLiteral("Relay"),
                    {{QStringLiteral("Event_ptr"), event},
                     {QStringLiteral("Team_no"), teamNo},
                     {QStringLiteral("Team_ltr"), QString(QChar(u'A' + r))}});
                // Keeps the keys of the very first relay, the one that firstRelay() describes with
                // letter A.
                if (t == 0 && r == 0) {
                    team = teamNo;
                    relay = relayNo;
                }
                // Positions count from 1 but the athlete list from 0, hence the - 1. Relay B (r =
                // 1) takes athletes 4 to 7, so nobody runs in two relays of the event.
                for (int p = 1; p <= LegsPerRelay; ++p) {
                    addRow(db, QStringLiteral("RelayNames"),
                        {{QStringLiteral("Event_ptr"), event},
                         {QStringLiteral("Relay_no"), relayNo},
                         {QStringLiteral("Team_no"), teamNo},
                         {QStringLiteral("Team_ltr"), QString(QChar(u'A' + r))},
                         {QStringLiteral("Ath_no"), athletes[r * LegsPerRelay + p - 1]},
                         {QStringLiteral("Pos_no"), p},
                         {QStringLiteral("Event_round"), QStringLiteral("F")}});
                }
            }
        }
        transaction.commit();
        ok = true;
    }
};

// An inline function has one static for the whole program, so sources that include this header
// share the same meet.
inline RelayLegsMeet& meet()
{
    static RelayLegsMeet m;
    return m;
}

// Relay A of the first team, every age, as the leg panel opens it.
inline roster::LegRelay firstRelay()
{
    roster::LegRelay relay;
    relay.eventPtr = meet().event;
    // Both genders match the Ath_Sex given to every generated athlete, and the range 0 to 109
    // below takes in their ages of 12 to 17, so neither shuts out a teammate.
    relay.gender = relay.queryGender = QStringLiteral("F");
    relay.lowAge = 0;
    relay.highAge = 109;
    relay.teamNo = meet().team;
    relay.letter = QStringLiteral("A");
    relay.relayNo = meet().relay;
    return relay;
}

} // namespace velmora::bench
