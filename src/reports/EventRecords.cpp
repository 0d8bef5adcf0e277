/*
 * Collects the records that belong to one event, puts them into a single row of the report table
 * and gathers the flagged marks in an array. For each age group the meet is queried once, then the
 * tags are walked in their own order, so slots fill by age group first and tag second. A usable
 * record can go two ways: into the flag array when its tag has a flag, and into the next slot
 * while one of the seven is free. The row is begun at the first record but stored only after the
 * last group, so an exception in between leaves no partial row.
 */
#include "reports/EventRecords.h"
#include "common/XArraySort.h"
#include "platform/errors/Error.h"
#include "reports/GridRows.h"

#include "common/DecimalSeparator.h"
#include "common/EventTitles.h"
#include "common/MarkDisplay.h"
#include "common/MeetServices.h"
#include "common/Names.h"
#include "common/TextHelpers.h"
#include "reports/AnnotationQuery.h"
#include "reports/EventTags.h"

namespace velmora::reports {

using namespace Qt::StringLiterals;

QString MarkKindOfStroke(const QString& eventStroke)
{
    // Only a single character is classed. An empty or longer stroke falls through to "T", and so
    // do the digit 0 and letters outside K to V, lower case included.
    if (eventStroke.size() == 1) {
        const QChar c = eventStroke.at(0);
        if (c >= u'K' && c <= u'V')
            return u"F"_s;
        if (c >= u'1' && c <= u'9')
            return u"M"_s;
    }
    return u"T"_s;
}

namespace {

// Yields exactly `width` characters, blanks filling up a short text, so callers trim wherever the
// padding would show.
QString padCut(const QString& text, int width) { return (text + QString(width, u' ')).left(width); }

QString blankIfEmpty(const QString& text) { return text.isEmpty() ? u" "_s : text; }

// The stems must match the fields that WriteEventRecords sets for a used slot; a field added there
// but not here would stay unset in unused slots.
void setBlankSlot(db::NewRow& row, int n)
{
    const QString slot = QString::number(n);
    for (const char* stem : {"reclabel_", "recflag_", "rectime_", "recholder_", "recdate_", "recteam_", "recrelnames_"})
        row.set(QString::fromLatin1(stem) + slot, u" "_s);
}

} // namespace

bool WriteEventRecords(db::Database& reports, db::Database& meet, const common::GridArray& ageGroups,
                       const common::GridArray& recordTags, int& lineCount, qint64 event_ptr, const QString& gender,
                       bool multiAge, const QString& eventStroke, const QString& divAbbr, bool yearOnly,
                       const QString& indRel, common::GridArray& recordFlags, qint64 rowKey, int columns,
                       ui::Messages& messages, const common::MeetServices& services)
{
    const QString markKind = MarkKindOfStroke(eventStroke);
    const QString eventGender = gender;
    QString lookupGender = gender;
    const QString sep = services.formats().separatorInUse();

    // Row 1 starts as a neutral entry (ages 0 to 109, blank flag, zero mark), so the array has
    // content even when no record is flagged. `flagged` starts at 0, so the first flagged record
    // overwrites this row.
    recordFlags.redim(1, 1, 0, 5);
    recordFlags.set(1, 0, u"0"_s);
    recordFlags.set(1, 1, u"109"_s);
    recordFlags.set(1, 2, u" "_s);
    recordFlags.set(1, 3, u"0"_s + sep + u"00"_s);
    recordFlags.set(1, 4, u"00000"_s + sep + u"00"_s);
    recordFlags.set(1, 5, lookupGender);

    const int linesBefore = lineCount;
    bool found = false;
    int slotCount = 0;
    int flagged = 0;
    std::optional<db::NewRow> row;
    // Nothing is stored after a failure, so nothing may be counted or reported as found.
    const auto failed = [&](const QString& description) {
        messages.message(u"Error getting records: "_s + description, QString(), ui::Icon::None);
        found = false;
        lineCount = linesBefore;
    };
    try {
        for (int g = ageGroups.firstRow(); g <= ageGroups.lastRow(); ++g) {
            const int low = ageGroups.value(g, 1).toInt();
            const int high = ageGroups.value(g, 2).toInt();
            // A group with a blank gender column keeps the gender already in force: the event's
            // own, or the one set by an earlier group.
            if (multiAge && !ageGroups.text(g, 5).trimmed().isEmpty())
                lookupGender = ageGroups.text(g, 5);

            const std::vector<db::Row> records =
                annotationRows(meet, u"recordsbyevent"_s, u"event_ptr = ? AND tag_gender = ?"_s,
                               {event_ptr, lookupGender}, low, high, divAbbr, services.settings());

            for (int t = recordTags.firstRow(); t <= recordTags.lastRow(); ++t) {
                const db::Row* record = firstOfTag(records, recordTags.value(t, 0).toLongLong());
                if (!record || record->toBool(u"hide_me"_s))
                    continue;
                const float mark = record->value(u"Record_Time"_s).toFloat();
                // The negated comparison skips NaN as well as zero and negative marks.
                if (!(mark > 0.0f))
                    continue;

                found = true;
                ++slotCount;
                ++lineCount;
                if (slotCount == 1) {
                    row.emplace(reports.addNew(u"records"_s));
                    row->set(u"event_ptr"_s, rowKey);
                }
                // Flags are gathered before the seven-slot limit below, so a flagged record from
                // the eighth on still reaches the array although it gets no slot.
                const QString flag = recordTags.text(t, 3);
                if (!flag.trimmed().isEmpty()) {
                    ++flagged;
                    GrowGridArray(recordFlags, flagged, 5);
                    const QString markText = common::numberText(mark, services.formats());
                    const QString twoDecimals = markText + common::FormatTwoDecimals(markText, services.formats());
                    recordFlags.set(flagged, 0, QString::number(low));
                    recordFlags.set(flagged, 1, QString::number(high));
                    recordFlags.set(flagged, 2, flag);
                    recordFlags.set(flagged, 3, twoDecimals);
                    // Equal widths make text order follow the numbers: 9.80 becomes 00009.80 and
                    // sorts below 00012.50, while unpadded text would place 12.50 below 9.80.
                    recordFlags.set(flagged, 4, common::PadLeft(twoDecimals, 8, u"0"_s));
                    recordFlags.set(flagged, 5, lookupGender);
                }
                if (slotCount > 7)
                    continue;

                const QString n = QString::number(slotCount);
                QString label = recordTags.text(t, 1);
                if (multiAge) {
                    QString ages = common::FormatAgeGroup(low, high, true, services);
                    if (eventGender == u"X"_s) {
                        if (lookupGender == u"F"_s)
                            ages += u"W"_s;
                        else if (lookupGender == u"M"_s)
                            ages += u"M"_s;
                    }
                    label = ages + u" "_s + label;
                }
                // The age prefix counts towards the 12 characters, so a long tag name loses its
                // end. The colon is added after the cut and can make it 13.
                row->set(u"reclabel_"_s + n, padCut(label, 12).trimmed() + u":"_s);
                row->set(u"recflag_"_s + n, blankIfEmpty(flag));

                const QString course = record->text(u"Record_course"_s);
                const bool hand = record->toBool(u"Record_handtime"_s);
                QString time =
                    common::FormatMark(mark, markKind, course, eventStroke, u" "_s, false, hand, false, false, services);
                if (hand)
                    time += u"h"_s;
                // A whole mark loses its decimals: a text ending in 45.00 becomes 45, while 45.50
                // stays. The h added to a hand mark keeps this test from matching.
                if (course == u"E"_s && markKind == u"F"_s && time.endsWith(sep + u"00"_s))
                    time.chop(3);
                row->set(u"rectime_"_s + n, blankIfEmpty(time));

                QString holder = u" "_s;
                if (!record->isNull(u"Record_Holder"_s))
                    holder = padCut(record->text(u"Record_Holder"_s), 39);
                if (services.settings().Punct_recholders)
                    holder = common::TrimText(common::CaseName(holder, true, false));
                else if (services.settings().ucase_recholders)
                    holder = holder.toUpper();

                QString date;
                if (!FormatRecordDate(*record, date, yearOnly, services.formats()))
                    date = u" "_s;

                QString team = u" "_s;
                if (!record->isNull(u"Record_Holderteam"_s))
                    team = padCut(record->text(u"Record_Holderteam"_s), 24);

                // padCut may have left the holder 39 characters wide, so it is trimmed before
                // joining; otherwise blanks would stand between name and comma. The team is then
                // blanked so that it is not stored twice.
                if (columns == 1) {
                    holder = holder.trimmed();
                    if (!team.trimmed().isEmpty()) {
                        holder = holder + u", "_s + team.trimmed();
                        team = u" "_s;
                    }
                }
                row->set(u"recholder_"_s + n, blankIfEmpty(holder.trimmed().isEmpty() ? QString() : holder));
                row->set(u"recdate_"_s + n, blankIfEmpty(date));
                row->set(u"recteam_"_s + n, blankIfEmpty(team));

                QString relayNames = u" "_s;
                if (!record->isNull(u"Relay_Names"_s))
                    relayNames = padCut(record->text(u"Relay_Names"_s), 50);
                row->set(u"recrelnames_"_s + n, relayNames);
                if (indRel == u"R"_s && !record->text(u"Relay_Names"_s).trimmed().isEmpty())
                    ++lineCount;
            }
        }

        if (found) {
            // With two records found, slots 3 to 7 are blanked; with seven or more the loop does
            // nothing. `row` surely holds a value here, since the first record that sets `found`
            // also creates it.
            for (int n = slotCount + 1; n <= 7; ++n)
                setBlankSlot(*row, n);
            row->update();
            common::XArraySort().Sort(recordFlags, 4);
        }
    } catch (const errors::Error& e) {
        failed(e.text());
    } catch (const std::exception& e) {
        failed(QString::fromUtf8(e.what()));
    }
    return found;
}

} // namespace velmora::reports
