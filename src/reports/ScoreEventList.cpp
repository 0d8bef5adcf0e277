#include "reports/ScoreEventList.h"

#include "common/EventList.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "platform/db/Database.h"

namespace velmora::reports {

using namespace Qt::StringLiterals;
using common::GridArray;
namespace col = common::EventListColumn;

namespace {

void writePlaceholder(GridArray& list)
{
    list.redim(1, 1, 0, col::SortKey);
    list.set(1, col::Tick, false);
    const std::pair<int, const char*> cells[] = {
        {1, " "},  {2, " "},  {3, " "},  {4, "Heats"}, {5, "No Non-CC/RR events available"},
        {6, "0"},  {7, "1"},  {8, "F"},  {9, "100"},   {10, "1"}, {11, "I"}, {12, "U"}, {13, "N"}, {14, "8"},
        {15, "A"}, {16, "A"}, {17, "A"}, {18, "0"},    {19, "0"}, {20, " "}};
    for (const auto& [column, text] : cells)
        list.set(1, column, QString::fromLatin1(text));
}

} // namespace

void BuildScoreEventList(db::Database& meet, const common::MeetServices& services, const QString& lowAge,
                         const QString& highAge, GridArray& list)
{
    const int low = int(common::LeadingNumber(lowAge.trimmed()));
    int high = int(common::LeadingNumber(highAge.trimmed()));
    if (high == 0)
        high = 109;
    QString sql = u"SELECT * FROM Event "_s;
    QVariantList params;
    if ((low != 0 || high != 109) && low <= high) {
        sql += u"WHERE Low_age >= ? AND High_age <= ? "_s;
        params << low << high;
    }
    sql += u"ORDER BY Event_no, Event_ltr"_s;
    const std::vector<db::Row> events = meet.select(sql, params);

    int total = 0;
    for (const db::Row& event : events) {
        const int rounds = event.toInt(u"Event_rounds"_s);
        total += rounds >= 1 && rounds <= 4 ? rounds : 0;
    }
    qint32 rowCount = 0;
    if (total > 0) {
        const common::EventListTables tables = common::EventListTables::load(meet);
        list.redim(1, total, 0, col::SortKey);
        for (const db::Row& event : events) {
            const QString type = event.text(u"Event_Type"_s).left(1);
            if (type == u"C"_s || type == u"R"_s)
                continue;
            common::BuildEventList(rowCount, event.text(u"Event_stat"_s), event.toInt(u"Event_rounds"_s), u"P"_s, event,
                                   list, tables, false, false, true, false, 0, u"X"_s, false, services);
        }
        if (rowCount > 0) {
            list.redimPreserve(rowCount);
            common::XArraySort().Sort(list, col::SortKey);
        }
    }
    if (rowCount == 0)
        writePlaceholder(list);
}

} // namespace velmora::reports
