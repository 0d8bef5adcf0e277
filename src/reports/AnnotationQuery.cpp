/*
 * Builds one SELECT whose age and division conditions depend on the meet settings, and picks a
 * tag's row from the result.
 */
#include "reports/AnnotationQuery.h"


namespace velmora::reports {

using namespace Qt::StringLiterals;

std::vector<db::Row> annotationRows(db::Database& meet, const QString& table, const QString& conditions,
                                    QVariantList params, int lowAge, int highAge, const QString& divAbbr,
                                    const common::MeetSettingsRecord& settings)
{
    QString sql = u"SELECT * FROM "_s + table + u" WHERE "_s + conditions;
    if (settings.Meet_meettype == 2 && !settings.usedivision_birthdateranges) {
        sql += u" AND low_age = ? AND high_age = ? AND div_abbr = ?"_s;
        // The added values follow the caller's in `params`, because placeholders are bound by
        // position and these conditions come last in the text.
        params << lowAge << highAge << divAbbr;
    } else if (settings.Meet_meettype == 2) {
        sql += u" AND div_abbr = ?"_s;
        params << divAbbr;
    } else {
        sql += u" AND low_age = ? AND high_age = ?"_s;
        params << lowAge << highAge;
    }
    return meet.select(sql, params);
}

// The pointer leads into `rows`, so it holds only while that vector lives unchanged.
const db::Row* firstOfTag(const std::vector<db::Row>& rows, qint64 tagPtr)
{
    for (const db::Row& row : rows)
        if (row.toLong(u"tag_ptr"_s) == tagPtr)
            return &row;
    return nullptr;
}

} // namespace velmora::reports
