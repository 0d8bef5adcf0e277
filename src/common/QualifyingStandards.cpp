/*
 * Builds a table of the entry marks an event will accept and checks single marks against its rows.
 * LoadQualifyingStandards matches the rows of timestd with the events and their scoring groups and
 * turns one or two standards into a best and a worst mark. The two Confirm functions take the
 * values of one such row from the caller, let a mark inside the range pass, and otherwise refuse
 * it or ask the operator. For times the best mark is the lowest number, for field marks the
 * highest, so the two compare in opposite directions.
 */
#include "common/QualifyingStandards.h"

#include "common/Decimal.h"
#include "common/MarkConversion.h"
#include "common/MarkDisplay.h"
#include "common/ScoringGroups.h"

namespace velmora::common {

namespace {

// A stored standard of exactly 1.0 is how an absent one reads.
constexpr float NoStandard = 1.0f;

Decimal dec(float value)
{
    return Decimal::fromSingle(value);
}

struct Standard {
    float mark = NoStandard;
    QString course;
};

// Takes the first row that fits, so the order of the rows decides between duplicates. Ages and
// division are compared only when the caller asks for them. With no fit the result carries
// NoStandard, just like a row that stores 1.0, so callers have one test for both.
Standard findStandard(const std::vector<db::Row>& standards, qint64 tag, const QString& gender, int low, int high,
                      qint64 eventPtr, const QString& division, bool byDivision, bool byAges)
{
    for (const db::Row& row : standards) {
        if (row.toLong(QStringLiteral("tag_ptr")) != tag || db::compareText(row.text(QStringLiteral("tag_gender")), gender) != 0
            || row.toLong(QStringLiteral("event_ptr")) != eventPtr)
            continue;
        if (byAges && (row.toInt(QStringLiteral("low_age")) != low || row.toInt(QStringLiteral("high_Age")) != high))
            continue;
        if (byDivision && db::compareText(row.text(QStringLiteral("Div_abbr")), division) != 0)
            continue;
        return {float(row.toDouble(QStringLiteral("tag_time"))), row.text(QStringLiteral("tag_course"))};
    }
    return {};
}

} // namespace

bool LoadQualifyingStandards(const GridArray& qualifyingTags, GridArray& table, int& count, db::Database& meet,
                             const MeetServices& services, ui::Prompt& prompt)
{
    table = GridArray();
    if (qualifyingTags.rowCount() == 0 || qualifyingTags.text(qualifyingTags.firstRow(), 0).trimmed().toLongLong() == 0)
        return false;
    const int first = qualifyingTags.firstRow();
    const qint64 tag1 = qualifyingTags.text(first, 0).trimmed().toLongLong();
    const bool twoTags = qualifyingTags.lastRow() > 1;
    const qint64 tag2 = twoTags ? qualifyingTags.text(first + 1, 0).trimmed().toLongLong() : 0;
    const MeetSettingsRecord& s = services.settings();
    const bool byDivision = s.Meet_meettype == 2;
    // With usedivision_birthdateranges on in a meet of type 2, the ages in timestd are not
    // compared, and the division alone tells the standards of one tag, event and gender apart.
    const bool byAges = !(byDivision && s.usedivision_birthdateranges);

    count = 0;
    const std::vector<db::Row> standards = meet.select(QStringLiteral("SELECT * FROM timestd"));
    const std::vector<db::Row> events = meet.select(QStringLiteral("SELECT * FROM Event"));
    const GridArray& cache = services.divisionCache();
    int filled = 0;
    for (const db::Row& event : events) {
        const qint64 eventPtr = event.toLong(QStringLiteral("Event_ptr"));
        const QString gender = event.text(QStringLiteral("Event_gender"));
        const bool multiAge = event.toBool(QStringLiteral("Multi_age"));
        const bool track = event.text(QStringLiteral("Trk_Field")) == QLatin1String("T");
        QString division = QStringLiteral("  ");
        const int divNo = event.toInt(QStringLiteral("Div_no"));
        if (byDivision && divNo > 0) {
            for (int r = cache.firstRow(); r <= cache.lastRow() && cache.rowCount() > 0; ++r) {
                if (cache.text(r, 0).trimmed().toInt() == divNo) {
                    // Padded or cut to three characters: "A" becomes "A  ". A number missing from
                    // the cache leaves the two blanks.
                    division = (cache.text(r, 1) + QStringLiteral("   ")).left(3);
                    break;
                }
            }
        }
        GridArray groups;
        // An event for several age groups is asked for over ages 0 to 109, others over their own
        // limits. An event whose groups cannot be had is skipped and the rest go on.
        if (!GetEventScoringGroups(groups, gender, multiAge, eventPtr, multiAge ? 0 : event.toInt(QStringLiteral("Low_age")),
                                   multiAge ? 109 : event.toInt(QStringLiteral("High_Age")), meet, services, prompt))
            continue;
        for (int g = 1; g <= groups.lastRow() && groups.rowCount() > 0; ++g) {
            const int low = groups.text(g, 1).trimmed().toInt();
            const int high = groups.text(g, 2).trimmed().toInt();
            if (low == 0 && high == 0)
                continue;
            const Standard s1 = findStandard(standards, tag1, gender, low, high, eventPtr, division, byDivision, byAges);
            if (s1.mark == NoStandard)
                continue;
            Standard s2{NoStandard, s1.course};
            if (twoTags) {
                s2 = findStandard(standards, tag2, gender, low, high, eventPtr, division, byDivision, byAges);
                // With two tags the range needs both ends, so a group that has only one of the
                // standards gets no row.
                if (s2.mark == NoStandard)
                    continue;
            }
            float best = 0;
            float worst = 0;
            if (!twoTags) {
                // A single standard limits one side only. With entryqual_faster on, a standard of
                // 12.50 on the track allows 0 to 12.50; with it off, 12.51 to 99999, so equalling
                // the standard is not enough. Field marks run the other way: 5.00 allows 5.00 to
                // 9999, or 0 to 4.99.
                const Decimal hundredth(1, 2);
                if (track) {
                    best = s.entryqual_faster ? 0.0f : (dec(s1.mark) + hundredth).toSingle();
                    worst = s.entryqual_faster ? s1.mark : 99999.0f;
                } else {
                    best = s.entryqual_faster ? 9999.0f : (dec(s1.mark) - hundredth).toSingle();
                    worst = s.entryqual_faster ? s1.mark : 0.0f;
                }
            } else if (track) {
                // Two tags may come in either order: 12.00 and 11.00 give best 11.00 and worst
                // 12.00 both ways.
                best = dec(s2.mark) < dec(s1.mark) ? s2.mark : s1.mark;
                worst = dec(s2.mark) < dec(s1.mark) ? s1.mark : s2.mark;
            } else {
                best = dec(s2.mark) > dec(s1.mark) ? s2.mark : s1.mark;
                worst = dec(s2.mark) > dec(s1.mark) ? s1.mark : s2.mark;
            }
            ++filled;
            // The first row gives the table its shape, rows from 1 and columns 0 to 7; later ones
            // only lengthen it. Without a match the table stays empty, count is 0 and the result
            // is still true.
            if (filled == 1)
                table.redim(1, 1, 0, 7);
            else
                table.redimPreserve(filled);
            table.set(filled, 0, eventPtr);
            table.set(filled, 1, low);
            table.set(filled, 2, high);
            table.set(filled, 3, division);
            table.set(filled, 4, best);
            table.set(filled, 5, s1.course);
            table.set(filled, 6, worst);
            table.set(filled, 7, twoTags ? s2.course : s1.course);
            count = filled;
        }
    }
    return true;
}

bool ConfirmFieldMarkQualifies(float mark, float secondMark, const QString& standardMeasure,
                               const QString& otherStandardMeasure, const QString& markMeasure,
                               const QString& secondMarkMeasure, int age, int lowAge, int highAge, float bestAllowed,
                               float worstAllowed, const QString& eventKindCode, bool ask, const QString& trkField,
                               const MeetServices& services, ui::Prompt& prompt)
{
    // The second mark is preferred whenever its measure fits, even when the first one fits too; a
    // conversion happens only when neither does.
    float compared = mark;
    if (secondMarkMeasure == standardMeasure)
        compared = secondMark;
    else if (markMeasure != standardMeasure)
        compared = ConvertMark(mark, markMeasure, standardMeasure, eventKindCode);
    const QString markText = FormatMark(compared, trkField, standardMeasure, eventKindCode, QStringLiteral("Y"), false,
                                        false, false, false, services);
    if (otherStandardMeasure != standardMeasure)
        return true;
    if (age < lowAge || age > highAge)
        return true;
    // Both ends belong to the range, with the worst mark as the lower end: 5.00 passes a range of
    // 5.00 to 9999.
    if (dec(worstAllowed) <= dec(compared) && dec(compared) <= dec(bestAllowed))
        return true;
    if (!ask)
        return false;
    auto bound = [&](float value) {
        return FormatMark(value, trkField, standardMeasure, eventKindCode, QStringLiteral("Y"), false, false, false, false,
                          services);
    };
    const QString text = services.settings().entryqual_faster
        ? markText + QStringLiteral(" is worse than the qualifying mark of ") + bound(worstAllowed)
        : markText + QStringLiteral(" is better than the qualifying mark of ") + bound(bestAllowed);
    return prompt.yesNo(text + QStringLiteral(" for this event !\r\rAccept this entry mark ?"), prompt.caption(),
                        ui::Icon::None)
        == ui::Answer::Yes;
}

bool ConfirmTimeQualifies(float time, int age, int lowAge, int highAge, float bestAllowed, float worstAllowed, bool ask,
                          const QString& trkField, const QString& eventKindCode, const QString& measure,
                          const MeetServices& services, ui::Prompt& prompt)
{
    auto format = [&](float value) {
        return FormatMark(value, trkField, measure, eventKindCode, QStringLiteral("Y"), false, false, false, false,
                          services);
    };
    const QString timeText = format(time);
    // Counting 0 as 99999 lets an entry without a time pass where the worst limit is 99999 and
    // fail where a standard is the worst limit. The text above is made from the time as given, not
    // from this value.
    const float compared = time == 0.0f ? 99999.0f : time;
    if (age < lowAge || age > highAge)
        return true;
    if (dec(bestAllowed) <= dec(compared) && dec(compared) <= dec(worstAllowed))
        return true;
    if (!ask)
        return false;
    const QString text = services.settings().entryqual_faster
        ? QStringLiteral("Converted time of ") + timeText
            + QStringLiteral(" is too slow and does not meet the qualifying time of ") + format(worstAllowed)
        : QStringLiteral("Converted time of ") + timeText
            + QStringLiteral(" is too fast and does not meet the qualifying time of ") + format(bestAllowed);
    return prompt.yesNo(text + QStringLiteral(" for this event !\r\rAccept this entry time ?"), prompt.caption(),
                        ui::Icon::None)
        == ui::Answer::Yes;
}

} // namespace velmora::common
