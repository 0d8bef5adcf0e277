/*
 * Reads the record tags of the meet into a grid and turns the stored year, month and day of a
 * record into printed text. The two functions share no state and do not call each other. Both
 * catch database errors and return false; the tag loader also shows a message, while the date
 * formatter stays silent and leaves the reaction to its caller.
 */
#include "reports/EventTags.h"
#include "common/XArraySort.h"

#include "common/DatesAndTimes.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportParameters.h"

#include <algorithm>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

// Carries tag_order twice: as text for column 2 of the grid and as a number for the sort.
struct TagRow {
    QString ptr;
    QString name;
    QString order;
    QString flag;
    int orderValue = 0;
};

} // namespace

bool LoadRecordTags(db::Database& meet, common::GridArray& tags, ui::Prompt& prompt)
{
    // Cleared first, so a failed query leaves an empty grid and not the tags of an earlier load.
    tags = common::GridArray();
    try {
        QList<TagRow> kept;
        db::Query query = meet.query(u"SELECT * FROM recordtags"_s);
        while (query.next()) {
            const db::Row& row = query.row();
            if (row.isNull(u"tag_name"_s) || row.isNull(u"tag_flag"_s))
                continue;
            if (row.text(u"tag_name"_s).toUpper() == u"EDIT ME"_s || row.text(u"tag_flag"_s).toUpper() == u"X"_s)
                continue;
            kept.append({row.text(u"tag_ptr"_s), row.text(u"tag_name"_s), row.text(u"tag_order"_s),
                         row.text(u"tag_flag"_s), row.toInt(u"tag_order"_s)});
        }
        if (kept.isEmpty()) {
            tags.redim(1, 1, 0, 3);
            tags.set(1, 0, u"0"_s);
            tags.set(1, 1, u" "_s);
            tags.set(1, 2, u"0"_s);
            tags.set(1, 3, u" "_s);
            return true;
        }
        // The records screen promises that the order lists the records on reports: 9 before 10.
        std::stable_sort(kept.begin(), kept.end(),
                         [](const TagRow& a, const TagRow& b) { return a.orderValue < b.orderValue; });
        tags.redim(1, int(kept.size()), 0, 3);
        for (int i = 0; i < kept.size(); ++i) {
            tags.set(i + 1, 0, kept.at(i).ptr);
            tags.set(i + 1, 1, kept.at(i).name);
            tags.set(i + 1, 2, kept.at(i).order);
            tags.set(i + 1, 3, kept.at(i).flag);
        }
        return true;
    } catch (const db::Error& e) {
        prompt.error(u"Problem setting Record Tag array: "_s + e.description());
        return false;
    }
}

bool FormatRecordDate(const db::Row& record, QString& dateText, bool yearOnly, const common::SystemFormats& formats)
{
    dateText = u" "_s;
    try {
        const int year = record.toInt(u"Record_year"_s);
        const int month = record.toInt(u"Record_month"_s);
        const int day = record.toInt(u"Record_day"_s);
        if (year == 0)
            return true;
        // A day without a month is ignored: 1998, 0, 15 prints 1998.
        if (yearOnly || month == 0) {
            dateText = QString::number(year);
        } else if (day != 0) {
            // Parts such as 2001, 2, 30 make an invalid QDate; the result is then false and
            // dateText keeps the blank set at the start.
            const QDate date(year, month, day);
            if (!date.isValid())
                return false;
            dateText = ShortDateText(date, formats);
        } else {
            // With the separator / the parts 1998, 6, 0 print as 6/1998.
            dateText = QString::number(month) + formats.dateSeparator + QString::number(year);
        }
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

} // namespace velmora::reports
