/*
 * Collects the meet's record marks into a grid for the summary report. It walks the events,
 * expands each into its age groups, reads the records of a group in one go and then picks the mark
 * of each tag from those rows. The grid is built in a local and handed over at the end, so an
 * early return or a database error leaves the caller's grid untouched.
 */
#include "reports/RecordsList.h"

#include "reports/AnnotationQuery.h"
#include "reports/GridRows.h"

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

struct AgeGroup {
    int low = 0;
    int high = 0;
    QString sex;
};

} // namespace

bool BuildRecordsList(db::Database& meet, const common::GridArray& recordTags, common::GridArray& records,
                      const common::MeetServices& services)
{
    const std::vector<db::Row> events = meet.select(
        u"SELECT event_gender, event_ptr, multi_age, div_no, low_age, high_age FROM event ORDER BY event_no, event_ltr"_s);
    if (events.empty())
        return false;

    const common::MeetSettingsRecord& settings = services.settings();
    const int tagCount = recordTags.rowCount() > 0 ? recordTags.lastRow() : 0;
    common::GridArray out;
    int row = 0;
    for (const db::Row& event : events) {
        const QString gender = event.text(u"event_gender"_s);
        const qint64 eventPtr = event.toLong(u"event_ptr"_s);
        const int divNo = event.toInt(u"div_no"_s);
        // Three blanks stand for no division. A found abbreviation is padded and cut to the same
        // width, so "AB" becomes "AB" and one blank.
        QString divAbbr = u"   "_s;
        if (settings.Meet_meettype == 2 && divNo > 0) {
            if (const std::optional<common::DivisionEntry> division = services.findDivision(divNo))
                divAbbr = (division->abbr + u"   "_s).left(3);
        }

        // The event's own age range is the fallback, kept also when multi_age is set but
        // `multiage` has no rows for the event. A mixed event then stays one row with sex "X".
        std::vector<AgeGroup> groups{{event.toInt(u"low_age"_s), event.toInt(u"high_age"_s), gender}};
        if (event.toBool(u"multi_age"_s)) {
            const std::vector<db::Row> ages = meet.select(
                u"SELECT low_age, high_age FROM multiage WHERE event_ptr = ? ORDER BY low_age, high_age"_s, {eventPtr});
            if (!ages.empty()) {
                groups.clear();
                for (const db::Row& age : ages) {
                    const int low = age.toInt(u"low_age"_s);
                    const int high = age.toInt(u"high_age"_s);
                    if (gender == u"X"_s) {
                        groups.push_back({low, high, u"F"_s});
                        groups.push_back({low, high, u"M"_s});
                    } else {
                        groups.push_back({low, high, gender});
                    }
                }
            }
        }

        for (const AgeGroup& group : groups) {
            // Columns run from 0 to tagCount + 3: with 2 tags, 4 and 5 hold the marks.
            GrowGridArray(out, ++row, tagCount + 3);
            out.set(row, 0, group.low);
            out.set(row, 1, group.high);
            out.set(row, 2, group.sex);
            out.set(row, 3, eventPtr);
            // Zeros go in first, so that a tag skipped below still has a mark of 0 in its column.
            for (int k = 1; k <= tagCount; ++k)
                out.set(row, 3 + k, 0.0f);
            const std::vector<db::Row> rows = annotationRows(meet, u"recordsbyevent"_s, u"event_ptr = ? AND tag_gender = ?"_s,
                                                             {eventPtr, group.sex}, group.low, group.high, divAbbr, settings);
            for (int k = 1; k <= tagCount; ++k) {
                const qint64 tagPtr = recordTags.value(k, 0).toLongLong();
                // A tag without a pointer is passed over, yet keeps its column, so tag k stays at
                // 3 + k.
                if (tagPtr == 0)
                    continue;
                const db::Row* record = firstOfTag(rows, tagPtr);
                if (!record)
                    continue;
                // Hiding is tested before the mark, so a hidden record gives 0 even when its time
                // is above 0.
                if (record->toBool(u"hide_me"_s))
                    out.set(row, 3 + k, 0.0f);
                else if (record->toDouble(u"record_time"_s) > 0)
                    out.set(row, 3 + k, float(record->toDouble(u"record_time"_s)));
            }
        }
    }
    records = out;
    return true;
}

} // namespace velmora::reports
