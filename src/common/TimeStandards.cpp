/*
 * Builds a grid of time standards from the meet database and reads single standards back out of
 * it. BuildTimeStandardsList makes the rows from the events and their age groups, fills each tag's
 * two columns with a placeholder, and then overwrites those for which a stored standard is found.
 * ListedStandardOf recognises the placeholder by its 16-bit type, not its value, so both functions
 * depend on marks being stored as float and placeholders as qint16.
 */
#include "common/TimeStandards.h"

#include "common/TextHelpers.h"

#include <cmath>
#include <stdexcept>

namespace velmora::common {

using namespace Qt::StringLiterals;

namespace {

struct AgeGroup {
    qint16 low;
    qint16 high;
    QString gender;
};

qint16 ageOf(const db::Row& row, const QString& field)
{
    // A missing age counts as 0, and that 0 is also what the standards query compares with.
    return row.isNull(field) ? 0 : qint16(row.toInt(field));
}

// The tag pointer a row of the tag list stands for; 0 for none.
qint64 tagPointer(const GridArray& tags, int row)
{
    // Text that is not a number converts to 0 and so counts as no tag.
    return std::llround(tags.value(row, 0).toString().trimmed().toDouble());
}

// What the list holds where a tag has no standard for a row: the 16-bit 1 and "M". A stored
// standard is held as a single-precision mark, so even one of exactly 1 is told apart.
QVariant noStandardMark() { return QVariant::fromValue(qint16(1)); }
QString noStandardCourse() { return u"M"_s; }

} // namespace

bool BuildTimeStandardsList(const GridArray& tags, GridArray& result, db::Database& meet,
                            const MeetServices& services)
{
    const std::vector<db::Row> events = meet.select(u"SELECT * FROM event ORDER BY event_no, event_ltr"_s);
    if (events.empty())
        return false;
    const MeetSettingsRecord& settings = services.settings();
    // Tag rows are taken to run from 1 to e. Without tags e is 0 and the list keeps just its four
    // leading columns.
    const int e = tags.rowCount() > 0 ? tags.lastRow() : 0;
    const int lastColumn = 2 * e + 3;
    // Column numbers must fit 16 bits: 16,382 tags end at column 32,767, and one more throws.
    if (lastColumn > 32767)
        throw std::overflow_error("Overflow");

    // The caller's list is replaced only after both checks above. A database failure further down
    // leaves it partly filled.
    result = GridArray(1, 0, 0, lastColumn);
    qint32 n = 0;
    for (const db::Row& event : events) {
        const QString g = event.text(u"Event_gender"_s);
        const qint64 p = event.toLong(u"Event_ptr"_s);
        QString d = u"  "_s;
        if (settings.Meet_meettype == 2) {
            const int division = event.isNull(u"Div_no"_s) ? 0 : event.toInt(u"Div_no"_s);
            if (division > 0) {
                const GridArray& cache = services.divisionCache();
                for (int r = cache.firstRow(); cache.rowCount() > 0 && r <= cache.lastRow(); ++r) {
                    if (cache.text(r, 0).toInt() == division) {
                        // Pads or cuts the abbreviation to exactly three characters: "A" gets two
                        // blanks, "ABCD" becomes "ABC".
                        d = (cache.text(r, 1) + u"   "_s).left(3);
                        break;
                    }
                }
            }
        }

        // The event's own age range is the default, and it stays when a multi-age event has no
        // rows in multiage.
        QList<AgeGroup> groups{{ageOf(event, u"Low_age"_s), ageOf(event, u"High_Age"_s), g}};
        if (event.toBool(u"Multi_age"_s)) {
            const std::vector<db::Row> ages =
                meet.select(u"SELECT * FROM multiage WHERE event_ptr = ? ORDER BY low_age, high_age"_s, {p});
            if (!ages.empty()) {
                groups.clear();
                for (const db::Row& age : ages) {
                    const qint16 lo = ageOf(age, u"low_age"_s), hi = ageOf(age, u"high_age"_s);
                    // Standards are looked up by the group's gender, so a mixed group is split:
                    // ages 8-10 and 11-12 give four rows, F before M within each range.
                    if (g == u"X"_s) {
                        groups << AgeGroup{lo, hi, u"F"_s} << AgeGroup{lo, hi, u"M"_s};
                    } else {
                        groups << AgeGroup{lo, hi, g};
                    }
                }
            }
        }

        for (const AgeGroup& group : groups) {
            ++n;
            result.redimPreserve(n);
            result.set(n, 0, group.low);
            result.set(n, 1, group.high);
            result.set(n, 2, group.gender);
            result.set(n, 3, qint32(p));
            // Placeholders go in first, so a tag skipped or not found below needs no further
            // handling.
            for (int i = 1; i <= e; ++i) {
                result.set(n, 2 * i + 2, noStandardMark());
                result.set(n, 2 * i + 3, noStandardCourse());
            }
            if (e == 0)
                continue;

            // The standards of the group, by the meet's way of telling divisions apart.
            QString sql = u"SELECT tag_ptr, tag_time, tag_course FROM timestd WHERE tag_gender = ? AND event_ptr = ?"_s;
            QVariantList params{group.gender, p};
            const bool byDivision = settings.Meet_meettype == 2;
            // When a meet of type 2 uses birth date ranges for its divisions, ages are left out
            // and the division alone selects. Each condition appends its parameters at once,
            // because they are bound by position.
            if (!(byDivision && settings.usedivision_birthdateranges)) {
                sql += u" AND low_age = ? AND high_age = ?"_s;
                params << group.low << group.high;
            }
            if (byDivision) {
                sql += u" AND div_abbr = ?"_s;
                params << d;
            }
            // One query fetches the standards of the group for all tags; the loop below shares
            // them out.
            const std::vector<db::Row> standards = meet.select(sql, params);
            for (int i = 1; i <= e; ++i) {
                const qint64 t = tagPointer(tags, i);
                if (t == 0)
                    continue;
                // The first complete standard of a tag wins. An incomplete one does not end the
                // search, so a later row for the same tag can still supply it.
                for (const db::Row& standard : standards) {
                    if (standard.toLong(u"tag_ptr"_s) != t)
                        continue;
                    if (standard.isNull(u"tag_time"_s) || standard.isNull(u"tag_course"_s))
                        continue; // an incomplete standard is none
                    result.set(n, 2 * i + 2, float(standard.toDouble(u"tag_time"_s)));
                    result.set(n, 2 * i + 3, standard.text(u"tag_course"_s));
                    break;
                }
            }
        }
    }
    return true;
}

std::optional<ListedStandard> ListedStandardOf(const GridArray& list, int row, int tag)
{
    const int markColumn = 2 * tag + 2;
    // Both columns of the tag must exist. With two tags the last column is 7, so tag 2 reads
    // columns 6 and 7 and tag 3 gives none.
    if (tag < 1 || list.rowCount() == 0 || row < list.firstRow() || row > list.lastRow()
        || markColumn + 1 > list.lastColumn())
        return std::nullopt;
    const QVariant& mark = list.value(row, markColumn);
    if (mark.typeId() == QMetaType::Short)
        return std::nullopt; // the placeholder
    QString text = mark.toString().trimmed();
    // LeadingNumber is called with its default mark, the point, so a comma has to be turned into
    // one first.
    text.replace(u',', u'.');
    const double value = LeadingNumber(text);
    // Text without a leading number reads as 0 and is dropped here as well.
    if (!(value > 0))
        return std::nullopt;
    return ListedStandard{value, list.text(row, markColumn + 1)};
}

} // namespace velmora::common
