/*
 * Fills a grid with the age groups of one event, taken from fixed bands, the meet's age list or
 * the multiage table, and sorts it by age. A caller that looks up many events can read the table
 * once and pass the result in, which saves a multiage query per event. When that bulk read fails
 * with errors::Error, the text is kept and shown once an event's stored groups are asked for. Keys
 * are filled and rows sorted as the last step, so the grid is to be used only when the result is
 * true.
 */
#include "reports/EventAgeGroups.h"
#include "common/XArraySort.h"
#include "platform/errors/Error.h"
#include "reports/GridRows.h"

#include "common/MeetServices.h"
#include "common/TextHelpers.h"
#include "platform/ui/Prompt.h"

#include <algorithm>
#include <stdexcept>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

void setGroup(common::GridArray& groups, int row, int low, int high)
{
    groups.set(row, 0, QString::number(low));
    groups.set(row, 1, QString::number(high));
}

void fillKeysAndSort(common::GridArray& groups)
{
    // The zeros make text order the same as age order: 8 to 9 gives 008009 and 10 to 12 gives
    // 010012, while an unpadded 1012 would come before 89.
    for (int r = groups.firstRow(); r <= groups.lastRow(); ++r)
        groups.set(r, 2,
                        common::PadLeft(groups.text(r, 0), 3, u"0"_s) + common::PadLeft(groups.text(r, 1), 3, u"0"_s));
    common::XArraySort().Sort(groups, 2);
}

// A stored age; nullopt for Null.
std::optional<int> age(const db::Row& row, const QString& field)
{
    return row.isNull(field) ? std::nullopt : std::optional<int>(row.toInt(field));
}

} // namespace

StoredAgeGroups StoredAgeGroups::read(db::Database& meet)
{
    StoredAgeGroups stored;
    try {
        // By event and then as stored: the order of each event's own look-up.
        db::Query query = meet.query(u"SELECT event_ptr, Low_age, High_Age FROM multiage ORDER BY event_ptr, rowid"_s);
        while (query.next()) {
            const db::Row& row = query.row();
            // By place: the statement names the three fields.
            const QVariantList& v = row.values();
            const auto ageAt = [&v](int i) { return v.at(i).isNull() ? std::nullopt : std::optional<int>(v.at(i).toInt()); };
            stored.m_byEvent[v.at(0).isNull() ? 0 : v.at(0).toLongLong()].append({ageAt(1), ageAt(2)});
        }
    } catch (const errors::Error& e) {
        // Rows read before the failure are dropped, so no event is left with half its groups.
        stored.m_byEvent.clear();
        stored.m_error = e.text();
    }
    return stored;
}

bool LoadEventAgeGroups(db::Database& meet, common::GridArray& groups, qint64 event_ptr, const common::MeetSettingsRecord& settings,
                        ui::Prompt& prompt, const StoredAgeGroups* stored)
{
    try {
        bool openMasters = false;
        QString indRel;
        if (settings.Meet_class == 6) {
            const auto event = meet.selectFirst(u"SELECT * FROM event WHERE event_ptr = ?"_s, {event_ptr});
            if (event && !event->isNull(u"Low_age"_s) && !event->isNull(u"High_Age"_s)
                && event->toInt(u"Low_age"_s) == 0 && event->toInt(u"High_Age"_s) == 109) {
                if (event->isNull(u"Ind_rel"_s))
                    throw std::invalid_argument("Invalid use of Null");
                openMasters = true;
                indRel = event->text(u"Ind_rel"_s);
            }
        }

        if (openMasters) {
            if (indRel == u"I"_s) {
                groups.redim(1, 19, 0, 2);
                setGroup(groups, 1, 0, 18);
                setGroup(groups, 2, 19, 24);
                // Bands of five years: row 3 is 25 to 29 and row 19 is 105 to 109.
                for (int r = 3; r <= 19; ++r)
                    setGroup(groups, r, 5 * r + 10, 5 * r + 14);
            } else {
                // One group per age of the age list, whose positions start at 1.
                const QList<int>& ages = settings.AgeList;
                // The entry at 0 is not used, so n entries give n - 1 groups, and the max keeps an
                // empty list from giving -1. Each group ends one year before the next begins and
                // the last ends at 109: 0, 18, 25, 35 gives 18 to 24, 25 to 34 and 35 to 109.
                const int count = int(std::max<qsizetype>(ages.size() - 1, 0));
                groups.redim(1, count, 0, 2);
                for (int i = 1; i <= count; ++i)
                    setGroup(groups, i, ages.at(i), i < count ? ages.at(i + 1) - 1 : 109);
            }
            fillKeysAndSort(groups);
            return true;
        }

        // Drops what the caller's grid held, so that rows of another event cannot stay behind.
        groups = common::GridArray();
        int count = 0;
        // A Null age ends the whole look-up with a message and false; the group is not just
        // skipped.
        const auto add = [&](const std::optional<int>& low, const std::optional<int>& high) {
            if (!low || !high)
                throw std::invalid_argument("Invalid use of Null");
            ++count;
            GrowGridArray(groups, count, 2);
            setGroup(groups, count, *low, *high);
        };
        if (stored) {
            if (stored->m_error) {
                prompt.error(u"Problem getting Multi_Age Group array: "_s + *stored->m_error);
                return false;
            }
            // An event that is not in the hash yields an empty list and so ends at the quiet false
            // below.
            for (const StoredAgeGroups::Group& group : stored->m_byEvent.value(event_ptr))
                add(group.low, group.high);
        } else {
            db::Query query = meet.query(u"SELECT * FROM multiage WHERE event_ptr = ?"_s, {event_ptr});
            while (query.next()) {
                const db::Row& row = query.row();
                add(age(row, u"Low_age"_s), age(row, u"High_Age"_s));
            }
        }
        if (count == 0)
            return false;
        fillKeysAndSort(groups);
        return true;
    } catch (const errors::Error& e) {
        prompt.error(u"Problem getting Multi_Age Group array: "_s + e.text());
    } catch (const std::exception& e) {
        prompt.error(u"Problem getting Multi_Age Group array: "_s + QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace velmora::reports
