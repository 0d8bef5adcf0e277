/*
 * Selects the events for the score report grid by age range and hands them to BuildFinalsEventList
 * with a filter that turns away types C and R.
 */
#include "reports/ScoreEventList.h"

#include "common/FinalsEventList.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"

namespace velmora::reports {

using namespace Qt::StringLiterals;
using common::GridArray;

void BuildScoreEventList(db::Database& meet, const common::MeetServices& services, const QString& lowAge,
                         const QString& highAge, GridArray& list)
{
    const int low = int(common::LeadingNumber(lowAge.trimmed()));
    int high = int(common::LeadingNumber(highAge.trimmed()));
    if (high == 0)
        high = 109;
    QString sql = u"SELECT * FROM Event "_s;
    QVariantList params;
    // The full range 0 to 109 adds no condition, and neither does a reversed one; ages 11 and 14
    // take an event of 11-12 but not one of 13-15.
    if ((low != 0 || high != 109) && low <= high) {
        sql += u"WHERE Low_age >= ? AND High_age <= ? "_s;
        params << low << high;
    }
    sql += u"ORDER BY Event_no, Event_ltr"_s;
    common::BuildFinalsEventList(
        meet, services, meet.select(sql, params),
        [](const db::Row& event) {
            const QString type = event.text(u"Event_Type"_s).left(1);
            return type != u"C"_s && type != u"R"_s;
        },
        u"No Non-CC/RR events available"_s, list);
}

} // namespace velmora::reports
