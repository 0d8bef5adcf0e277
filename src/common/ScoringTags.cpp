/*
 * Reads the meet's tag names, keeps those flagged for scoring and puts them in scoring order.
 * LoadScoringTags gives each kept row a key from ScoringTagKey, sorts on it and only then writes
 * the final positions into column 0.
 */
#include "common/ScoringTags.h"

#include "common/TextHelpers.h"
#include "common/XArraySort.h"

#include <limits>
#include <stdexcept>

namespace velmora::common {

using namespace Qt::StringLiterals;

QString ScoringTagKey(const QString& tagName)
{
    const QString t = tagName.trimmed();
    QString prefix;
    if (t.isEmpty() || t.at(0).isDigit()) {
        int number = 0;
        if (!t.isEmpty()) {
            number = t.at(0).digitValue();
            if (t.size() > 1 && t.at(1).isDigit())
                number = number * 10 + t.at(1).digitValue();
        }
        // Subtracting from 100 makes the highest number the smallest key: 10 gives 90 and 9 gives
        // 91. At most two leading digits count, so "123" goes by 12, and an empty name counts as
        // 0.
        prefix = PadLeft(QString::number(100 - number), 2, u"0"_s);
    } else {
        prefix = u"z"_s + t.at(0);
    }
    return prefix + (u"zzzz"_s + t).right(4);
}

void LoadScoringTags(GridArray& list, int& count, db::Database& meet)
{
    const std::vector<db::Row> rows = meet.select(u"SELECT * FROM tagnames ORDER BY tag_name"_s);
    count = 0;
    for (const db::Row& row : rows) {
        if (!row.toBool(u"for_scoring"_s))
            continue;
        if (count == std::numeric_limits<qint16>::max())
            throw std::overflow_error("Overflow");
        ++count;
        // The first kept tag resizes the caller's list, which is why a meet with none leaves it
        // untouched.
        if (count == 1)
            list.redim(1, 1, 0, 4);
        else
            list.redimPreserve(count);
        list.set(count, 0, QString::number(count));
        list.set(count, 1, row.text(u"tag_name"_s));
        list.set(count, 2, u" "_s);
        list.set(count, 3, row.isNull(u"tag_ptr"_s) ? QString() : QString::number(row.toLong(u"tag_ptr"_s)));
        list.set(count, 4, ScoringTagKey(list.text(count, 1)));
    }
    if (count == 0)
        return;
    XArraySort().Sort(list, 4);
    for (int r = 1; r <= list.lastRow(); ++r)
        list.set(r, 0, QString::number(r));
}

} // namespace velmora::common
