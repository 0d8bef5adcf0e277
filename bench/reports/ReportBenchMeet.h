// What the report benchmarks share: the report database made afresh, a printout of its heading
// alone, and the teams and athletes of their championship meets.
#pragma once

#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportDatabase.h"
#include "support/BenchMeet.h"

#include <QDate>
#include <QFile>
#include <QList>
#include <QString>

namespace velmora::bench {

// Makes the report database afresh in the program folder, as the program does when it starts,
// and opens it into `reportDb`; false when it could not be made.
inline bool openNewReportDatabase(db::Database& reportDb, ui::Prompt& prompt)
{
    QList<reports::KeywordLabelRow> keywordLabels;
    if (!reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt))
        return false;
    reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
    return true;
}

// Puts a printout of the report's title alone in place of the report `fileName` of the program
// folder, so that a benchmark times the building of the rows and not their printing.
inline void writeHeadingOnlyReport(const QString& program, const QString& fileName)
{
    QFile file(program + QStringLiteral("/reports/") + fileName);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({ "tables": [ { "name": "parameters", "source": "report", "role": "single" } ],
                "pageHeader": { "height": 20, "items": [ { "type": "field", "field": "parameters.rept_title", "h": 14 } ] } })");
}

// The same over the rows of the report table `detailTable`, printed with no height of their own:
// the print path still reads them.
inline void writeHeadingOnlyReport(const QString& program, const QString& fileName, const QString& detailTable)
{
    QFile file(program + QStringLiteral("/reports/") + fileName);
    if (file.open(QIODevice::WriteOnly))
        file.write(QStringLiteral(R"({ "tables": [ { "name": "parameters", "source": "report", "role": "single" },
                                      { "name": "%1", "source": "report", "role": "detail" } ],
               "pageHeader": { "height": 20, "items": [ { "type": "field", "field": "parameters.rept_title", "h": 14 } ] },
               "detail": { "height": 0 } })")
                       .arg(detailTable)
                       .toUtf8());
}

// Adds `teams` teams ("T<t>", "Team <t>") of `athletesPerTeam` athletes each ("Runner<a>, Pat",
// 17 years old, the team's a-th athlete of the sex `sexOf(a)`); returns the athletes' numbers,
// team by team.
template <typename SexOf>
QList<qint64> addTeams(db::Database& db, int teams, int athletesPerTeam, SexOf sexOf)
{
    QList<qint64> athletes;
    for (int t = 0; t < teams; ++t) {
        const qint64 teamNo = addRow(db, QStringLiteral("Team"),
            {{QStringLiteral("Team_abbr"), QStringLiteral("T%1").arg(t)},
             {QStringLiteral("Team_name"), QStringLiteral("Team %1").arg(t)},
             {QStringLiteral("Team_short"), QStringLiteral("Team %1").arg(t)}});
        for (int a = 0; a < athletesPerTeam; ++a) {
            athletes.append(addRow(db, QStringLiteral("Athlete"),
                {{QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg(a)},
                 {QStringLiteral("First_name"), QStringLiteral("Pat")},
                 {QStringLiteral("Team_no"), teamNo},
                 {QStringLiteral("Ath_Sex"), QString(sexOf(a))},
                 {QStringLiteral("Ath_age"), 17}}));
        }
    }
    return athletes;
}

// Adds `relays` relay teams "A" to the relay event: the t-th of the team (first + t) among
// `teamRows` (team numbers, in the order of `athletes`' teams), each with four legs of its team's
// athletes from the athlete (shift + leg) on.
inline void addRelayTeams(db::Database& db, qint64 eventPtr, const std::vector<db::Row>& teamRows,
                          const QList<qint64>& athletes, int athletesPerTeam, int first, int relays, int shift)
{
    const int teams = int(teamRows.size());
    for (int t = 0; t < relays; ++t) {
        const int team = (first + t) % teams;
        const qint64 relayNo = addRow(db, QStringLiteral("Relay"),
                                      {{QStringLiteral("Event_ptr"), eventPtr},
                                       {QStringLiteral("Team_no"), teamRows.at(size_t(team)).value(0)},
                                       {QStringLiteral("Team_ltr"), QStringLiteral("A")}});
        for (int leg = 1; leg <= 4; ++leg)
            addRow(db, QStringLiteral("RelayNames"),
                   {{QStringLiteral("Event_ptr"), eventPtr}, {QStringLiteral("Relay_no"), relayNo},
                    {QStringLiteral("Ath_no"), athletes.at(team * athletesPerTeam + (shift + leg) % athletesPerTeam)},
                    {QStringLiteral("Pos_no"), leg}, {QStringLiteral("Event_round"), QStringLiteral("F")}});
    }
}

} // namespace velmora::bench
