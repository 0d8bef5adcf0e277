// What the interchange benchmarks share: the lines of their files and the running events of
// their championship meet.
#pragma once

#include "interchange/InterchangeLine.h"
#include "platform/db/Database.h"
#include "support/BenchMeet.h"

#include <QList>
#include <QPair>
#include <QString>

namespace velmora::bench {

// A file line of the record `code` with each field's text at its column (counted from 1),
// ended by its check value.
inline QString interchangeLine(const QString& code, const QList<QPair<int, QString>>& fields)
{
    QString body = code.leftJustified(interchange::BodyWidth, QLatin1Char(' '));
    for (const auto& [column, text] : fields)
        body.replace(column - 1, text.size(), text);
    return interchange::FinishInterchangeLine(body);
}

// The k-th event's gender and distance: men's and women's in turn, 25 distances from 100 m up.
inline QString eventGender(int k) { return k % 2 == 0 ? QStringLiteral("M") : QStringLiteral("F"); }
inline int eventDistance(int k) { return 100 * (1 + (k / 2) % 25); }

// Adds a running event of one round, unseeded, in metres, to the meet; returns its counter.
inline qint64 addRunningEvent(db::Database& meet, int no, bool relay, const QString& gender, double distance,
                              int lowAge, int highAge)
{
    return addRow(meet, QStringLiteral("Event"),
        {{QStringLiteral("Event_no"), no},
         {QStringLiteral("Ind_rel"), relay ? QStringLiteral("R") : QStringLiteral("I")},
         {QStringLiteral("Event_gender"), gender},
         {QStringLiteral("Event_sex"), gender},
         {QStringLiteral("Event_dist"), distance},
         {QStringLiteral("Event_stroke"), QStringLiteral("A")},
         {QStringLiteral("Trk_Field"), QStringLiteral("T")},
         {QStringLiteral("Low_age"), lowAge},
         {QStringLiteral("High_Age"), highAge},
         {QStringLiteral("Event_stat"), QStringLiteral("U")},
         {QStringLiteral("Seed_Meas"), QStringLiteral("M")},
         {QStringLiteral("Res_Meas"), QStringLiteral("M")},
         {QStringLiteral("Event_rounds"), 1}});
}

} // namespace velmora::bench
