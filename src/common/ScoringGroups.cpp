/*
 * Builds the table of award groups an event is scored in and finds a competitor's age group in it.
 * GetEventScoringGroups picks the layout from the meet type and the multi-age flag, sizes the
 * table and hands it to one of three builders, or fills a single group itself. The builders write
 * rows by index into that size, put a text key in column 4 to sort on, and number column 0 so that
 * a group's number equals its row. AgeGroupOf looks through the finished table and returns that
 * number.
 */
#include "common/ScoringGroups.h"

#include "common/HeatArray.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"

#include <exception>

namespace velmora::common {

using namespace Qt::StringLiterals;

namespace {

// Zero-fills a number so that comparing keys as text agrees with comparing the numbers: 9 and 10
// become "009" and "010", where a plain "10" would sort ahead of "9".
QString key3(const QString& text)
{
    return PadLeft(text, 3, u"0"_s);
}

// Numbers given before a sort travel with their rows, so column 0 is rewritten here from the final
// row positions.
void renumber(GridArray& groups)
{
    for (int row = groups.firstRow(); groups.rowCount() > 0 && row <= groups.lastRow(); ++row)
        groups.set(row, 0, QString::number(row));
}

// Mixed scoring of division groups: rows 1..count become the women's groups (key and column 5
// "F") and a copy of each, with `columns` taken over, follows as the men's ("M"). Sort and
// renumber afterwards (the numbers in column 0 come from renumber).
void splitMixedGroups(GridArray& groups, int count, std::initializer_list<int> columns)
{
    for (int i = 1; i <= count; ++i) {
        for (int c : columns)
            groups.set(i + count, c, groups.value(i, c));
        // The men's key is taken before the source key gets its "F" two lines on; the other way
        // round, "002" would give "MF002" instead of "M002".
        groups.set(i + count, 4, u"M"_s + groups.text(i, 4));
        groups.set(i + count, 5, u"M"_s);
        groups.set(i, 4, u"F"_s + groups.text(i, 4));
        groups.set(i, 5, u"F"_s);
    }
}

// A stored age as the groups hold it: the number, an empty field as 0.
QString ageText(const db::Row& row, const QString& field)
{
    return QString::number(row.isNull(field) ? 0 : row.toInt(field));
}

bool failed(ui::Prompt& prompt, const QString& step, const std::exception& e)
{
    prompt.error(step + QString::fromUtf8(e.what()));
    return false;
}

} // namespace

bool GetMultiAgeGroups(GridArray& groups, const std::vector<db::Row>& ageRecords, bool mixed, ui::Prompt& prompt)
{
    try {
        const int last = groups.lastRow();
        const int half = last / 2;
        // Each row starts as a placeholder whose nines sort behind real age keys such as 011012.
        // In a mixed event the placeholders span ages 0 to 109, the first half for men and the
        // second for women; otherwise they span 0 to 0 and match age 0 only.
        for (int row = 1; row <= last; ++row) {
            const bool men = row <= half;
            groups.set(row, 0, QString::number(row));
            groups.set(row, 1, u"0"_s);
            groups.set(row, 2, mixed ? u"109"_s : u"0"_s);
            groups.set(row, 3, QString());
            groups.set(row, 4, mixed ? (men ? u"M999999"_s : u"F999999"_s) : u"999999"_s);
            groups.set(row, 5, mixed ? (men ? u"M"_s : u"F"_s) : u" "_s);
        }
        // Without Multiage rows the first group has to take the ages 0 to 109; when there are
        // rows, the first of them overwrites this.
        if (!mixed && last >= 1)
            groups.set(1, 2, u"109"_s);
        if (ageRecords.empty())
            return true;

        int count = 0;
        for (const db::Row& record : ageRecords) {
            const int row = ++count;
            const QString low = record.text(u"low_age"_s);
            const QString high = record.text(u"high_age"_s);
            groups.set(row, 1, low);
            groups.set(row, 2, high);
            groups.set(row, 3, record.text(u"Heats_infinal"_s));
            groups.set(row, 4, (mixed ? u"M"_s : QString()) + key3(low) + key3(high));
            if (mixed)
                groups.set(row, 5, u"M"_s);
        }
        // The women's ranges repeat the men's from row half + 1 on. With 48 rows and two ranges,
        // rows 1 and 2 are men's and rows 25 and 26 women's until the sort brings the F keys ahead
        // of the M keys.
        if (mixed) {
            for (int m = 1; m <= count; ++m) {
                for (int c = 1; c <= 3; ++c)
                    groups.set(half + m, c, groups.value(m, c));
                groups.set(half + m, 4, u"F"_s + key3(groups.text(m, 1)) + key3(groups.text(m, 2)));
                groups.set(half + m, 5, u"F"_s);
            }
        }
        XArraySort().Sort(groups, 4);
        renumber(groups);
        return true;
    } catch (const std::exception& e) {
        return failed(prompt, u"Error getting multi-age groups: "_s, e);
    }
}

bool GetMultiDivisionGroups(GridArray& groups, bool mixed, const MeetServices& services, ui::Prompt& prompt)
{
    try {
        const GridArray& cache = services.divisionCache();
        const int n = cache.lastRow();
        for (int i = 1; i <= n; ++i) {
            groups.set(i, 0, QString::number(i));
            for (int c = 0; c <= 2; ++c)
                groups.set(i, c + 1, cache.text(i, c));
            groups.set(i, 4, key3(cache.text(i, 0)));
            groups.set(i, 5, u" "_s);
        }
        // The cache's first row serves as the Non-Award group: abbreviation and name are replaced
        // and the key is forced to 000, while column 1 keeps the cache's number. This has to come
        // before the split, which copies these cells to the men's row.
        groups.set(1, 2, u"  "_s);
        groups.set(1, 3, u"Non-Award"_s);
        groups.set(1, 4, u"000"_s);
        if (mixed)
            splitMixedGroups(groups, n, {1, 2, 3});
        XArraySort().Sort(groups, 4);
        renumber(groups);
        return true;
    } catch (const std::exception& e) {
        return failed(prompt, u"Error getting multi-division groups: "_s, e);
    }
}

bool GetMultiAgeDivisionGroups(GridArray& groups, bool mixed, const GridArray& ageRanges,
                               const MeetServices& services, ui::Prompt& prompt)
{
    try {
        const GridArray& cache = services.divisionCache();
        const int n = cache.lastRow();
        int count = 0;
        for (int d = 1; d <= n; ++d) {
            for (int a = 1; a <= ageRanges.lastRow(); ++a) {
                const int r = ++count;
                groups.set(r, 0, QString::number(r));
                for (int c = 0; c <= 2; ++c)
                    groups.set(r, c + 1, ageRanges.text(a, c));
                groups.set(r, 8, cache.text(d, 0));
                groups.set(r, 6, cache.text(d, 1));
                groups.set(r, 7, cache.text(d, 2));
                // Division 2 with ages 8 to 10 gives the key 002008010, so groups sort by
                // division, then low age, then high age.
                groups.set(r, 4, key3(cache.text(d, 0)) + key3(ageRanges.text(a, 0)) + key3(ageRanges.text(a, 1)));
                groups.set(r, 5, u" "_s);
                // The cache's first row is the Non-Award division here too, once for each age
                // range; unlike in GetMultiDivisionGroups, its key keeps the cache's number.
                if (d == 1) {
                    groups.set(r, 6, u"  "_s);
                    groups.set(r, 7, services.keywordLabel(u"l_non_award"_s));
                }
            }
        }
        if (mixed)
            splitMixedGroups(groups, count, {1, 2, 3, 6, 7, 8});
        XArraySort().Sort(groups, 4);
        renumber(groups);
        return true;
    } catch (const std::exception& e) {
        return failed(prompt, u"Error getting multi-age / multi-division groups: "_s, e);
    }
}

bool GetEventScoringGroups(GridArray& groups, const QString& genderCode, bool multiAge, qint64 eventPtr, int lowAge,
                           int highAge, db::Database& meet, const MeetServices& services, ui::Prompt& prompt)
{
    const bool mixed = genderCode == u"X"_s;
    const int meetType = services.settings().Meet_meettype;
    const bool byDivision = meetType == 3 || meetType == 4;

    if (byDivision && multiAge) {
        const std::vector<db::Row> records =
            meet.select(u"SELECT * FROM multiage WHERE event_ptr = ?"_s, {eventPtr});
        GridArray ageRanges(1, 0, 0, 2);
        for (const db::Row& record : records) {
            const int row = ageRanges.lastRow() + 1;
            ageRanges.redimPreserve(row);
            ageRanges.set(row, 0, ageText(record, u"low_age"_s));
            ageRanges.set(row, 1, ageText(record, u"high_age"_s));
            ageRanges.set(row, 2, record.text(u"Heats_infinal"_s));
        }
        // Without stored ranges the event's own age span becomes the one range, so that each
        // division still gets a group.
        if (records.empty()) {
            ageRanges.redim(1, 1, 0, 2);
            ageRanges.set(1, 0, QString::number(lowAge));
            ageRanges.set(1, 1, QString::number(highAge));
            ageRanges.set(1, 2, u"A"_s);
        }
        const int d = services.divisionCache().lastRow();
        const int a = ageRanges.lastRow();
        // The size must match what the builder writes: 3 ranges and 5 cache rows need 15 rows, or
        // 30 when mixed.
        groups.redim(1, (mixed ? 2 : 1) * a * d, 0, 8);
        return GetMultiAgeDivisionGroups(groups, mixed, ageRanges, services, prompt);
    }
    if (byDivision) {
        const int d = services.divisionCache().lastRow();
        groups.redim(1, (mixed ? 2 : 1) * d, 0, 5);
        return GetMultiDivisionGroups(groups, mixed, services, prompt);
    }
    if (multiAge) {
        const std::vector<db::Row> records =
            meet.select(u"SELECT * FROM multiage WHERE event_ptr = ?"_s, {eventPtr});
        groups.redim(1, mixed ? 48 : 24, 0, 5);
        return GetMultiAgeGroups(groups, records, mixed, prompt);
    }
    // An ordinary event has one group with a blank gender, even when its gender code is X.
    groups.redim(1, 1, 0, 5);
    groups.set(1, 0, u"1"_s);
    groups.set(1, 1, QString::number(lowAge));
    groups.set(1, 2, QString::number(highAge));
    groups.set(1, 3, QString());
    groups.set(1, 4, u"999999"_s);
    groups.set(1, 5, u" "_s);
    return true;
}

QString AgeGroupOf(const GridArray& groups, int age, const QString& sex, int lowAge, int highAge)
{
    // Too young counts as the highest age just as too old does: in an event for 11 to 14, both 9
    // and 16 are looked up as 14.
    if (age < lowAge || age > highAge)
        age = highAge;
    for (int g = groups.firstRow(); g <= groups.lastRow() && groups.rowCount() > 0; ++g)
        if (groups.text(g, 5) == sex && leadingNumber(groups.value(g, 1)) <= age && leadingNumber(groups.value(g, 2)) >= age)
            return groups.text(g, 0);
    return u"1"_s;
}

} // namespace velmora::common
