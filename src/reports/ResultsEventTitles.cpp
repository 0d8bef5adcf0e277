/*
 * Expands each ticked row of the event list into the report blocks printed for it. A row's event
 * is looked up first for its measure, note and sub-event data, then its scoring groups are walked,
 * and each group yields one block, or separate blocks by gender. A block is a copy of a row that
 * is then changed in a fixed order: gender, ages and division, then title, label and key, because
 * the later steps read what the earlier ones wrote. Both counters belong to the caller and run on
 * from the values passed in.
 */
#include "reports/ResultsEventTitles.h"

#include "common/EventList.h"
#include "common/EventTitles.h"
#include "common/ScoringGroups.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"
#include "reports/ResultsReportForm.h"
#include "reports/ResultsReportKeys.h"

#include <limits>
#include <stdexcept>

namespace velmora::reports {

using namespace Qt::StringLiterals;
using common::GridArray;

namespace {

// A decimal comma is read like a point, so "12,5" gives 12.5.
double number(const QString& text)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    return common::LeadingNumber(t);
}

// The row must hold a value, as it is dereferenced without a test: callers check the lookup first.
// A null field gives a null text.
QString textOf(const std::optional<db::Row>& row, const QString& field)
{
    const QVariant v = row->value(field);
    return v.isNull() ? QString() : v.toString();
}

// Counters are 16-bit: a run past 32,767 blocks is refused rather than numbered wrongly.
void raise(int& counter)
{
    // The test comes before the increment, so 32,767 is still given out and the counter keeps that
    // value when the next call throws.
    if (counter >= std::numeric_limits<qint16>::max())
        throw std::overflow_error("Overflow");
    ++counter;
}

} // namespace

void BuildResultsEventTitle(db::Database& meet, const GridArray& EventList, GridArray& ReportEventList,
                            int& TickedCount, bool ByTeamOrEntry, bool RetitleAll, int& BlockCount,
                            const ResultsTitleOptions& options, const common::MeetServices& services,
                            ui::Prompt& prompt)
{
    if (EventList.rowCount() == 0)
        return;
    // Blocks have columns 0 to 29, so wider columns of the event list are not copied.
    const int lastColumn = std::min(EventList.lastColumn(), 29);
    const bool mastersNews = options.optColumn == LayoutUsMastNews;
    const bool labelled = options.labelled && !mastersNews && options.optColumn != LayoutApNews && options.optFormat != 0;
    // A meet of type 2 gets division keys even when its groups and titles are not made by team or
    // entry.
    const bool byDivisionKey = ByTeamOrEntry || services.settings().Meet_meettype == 2;

    for (int i = 1; i <= EventList.lastRow(); ++i) {
        if (!common::IsTickedRound(EventList, i))
            continue;
        // Counted before the groups are known, so a ticked row that yields no block still uses up
        // a number.
        raise(TickedCount);
        const qint64 multPtr = qint64(number(EventList.text(i, 28)));
        const bool multiAge = EventList.value(i, 24).toBool();
        const QString gender = EventList.text(i, 8);
        const qint64 eventPtr = qint64(number(EventList.text(i, 6)));
        const int relaySize = int(number(EventList.text(i, 27)));

        GridArray groups;
        common::GetEventScoringGroups(groups, u"F"_s, multiAge, eventPtr, 0, 109, meet, services, prompt);
        // Division groups of an event that is not multi-age carry a division in column 1 and no
        // ages: each of them (the Non-Award group too) gives its blocks.
        const bool divisionGroups = ByTeamOrEntry && !multiAge;

        // These defaults stay in force when the event or sub-event is not found.
        QString trkField = u"T"_s;
        QString measure = u"M"_s;
        int subEventNo = 0;
        QString note = u" "_s;
        QString multiName = u" "_s;
        if (multPtr >= 1) {
            const auto sub = meet.selectFirst(u"SELECT * FROM Eventmulti WHERE Event_ptr = ? AND Mult_ptr = ?"_s,
                                              {eventPtr, multPtr});
            if (sub) {
                trkField = textOf(sub, u"Trk_Field"_s);
                measure = textOf(sub, u"Res_Meas"_s);
                note = textOf(sub, u"event_note"_s);
                subEventNo = int(number(textOf(sub, u"MultiEvent_no"_s)));
            }
            // The combined event itself is read only for its name. An empty stroke counts as kind
            // 1, and a kind below 1 leaves the name blank.
            if (const auto event = meet.seek(u"Event"_s, u"eventptr"_s, {eventPtr})) {
                const QString stroke = textOf(event, u"Event_stroke"_s);
                const int position = stroke.isEmpty() ? 1 : common::eventKindIndex(stroke.at(0));
                if (position >= 1)
                    multiName = services.eventNameEntry(position);
            }
        } else if (const auto event = meet.seek(u"Event"_s, u"eventptr"_s, {eventPtr})) {
            trkField = textOf(event, u"Trk_Field"_s);
            measure = textOf(event, u"Res_Meas"_s);
            note = textOf(event, u"event_note"_s);
        }

        // The source may be ReportEventList itself, when a men's or mixed block is copied from the
        // one before it. Growing it must therefore keep the existing rows, as copyFrom is read
        // afterwards. A BlockCount of 1 starts the list afresh.
        const auto newBlock = [&](int copyFrom, const GridArray& source) {
            raise(BlockCount);
            if (ReportEventList.rowCount() == 0 || BlockCount == 1)
                ReportEventList.redim(1, BlockCount, 0, 29);
            else
                ReportEventList.redimPreserve(BlockCount);
            for (int column = 1; column <= lastColumn; ++column)
                ReportEventList.set(BlockCount, column, source.value(copyFrom, column));
            // The caller gets the row number by value, so it still points to its own block after
            // BlockCount moves on.
            return BlockCount;
        };
        // Reads ages, division and other columns from the block's row, so these must be set before
        // the call.
        const auto title = [&](int row, const QString& genderWord) {
            return common::FormatEventTitle(genderWord, float(number(ReportEventList.text(row, 9))),
                                            ReportEventList.text(row, 10), int(number(ReportEventList.text(row, 22))),
                                            int(number(ReportEventList.text(row, 23))),
                                            int(number(ReportEventList.text(row, 25))), measure, note, u" "_s, ReportEventList.text(row, 11),
                                            relaySize, true, mastersNews, false, services);
        };
        // Puts the label in front of the title already in column 5, so it runs after title():
        // label "Event", number 12 and title "Long Jump" give "Event 12  Long Jump".
        const auto label = [&](int row) {
            if (labelled)
                ReportEventList.set(row, 5, options.eventLabel + u" "_s + ReportEventList.text(row, 1) + u"  "_s +
                                                ReportEventList.text(row, 5));
        };
        // Called last, once the other columns are final. All blocks of one list row share the same
        // TickedCount in their keys.
        const auto key = [&](int row) {
            const QString running = QString::number(TickedCount);
            const common::MeetSettingsRecord& settings = services.settings();
            ReportEventList.set(row, 29,
                                byDivisionKey
                                    ? BuildDivisionEventOrderKey(ReportEventList, row, running, trkField, subEventNo,
                                                                 options.optFormat, settings)
                                    : BuildEventOrderKey(ReportEventList, row, running, trkField, subEventNo,
                                                         options.optFormat, settings));
        };

        // A mixed event is split only by age group or division. A multi-age mixed relay with two
        // usable groups gives 2 x 3 = 6 blocks, a mixed event that is no relay 2 x 2 = 4.
        const bool split = gender == u"X"_s && (multiAge || ByTeamOrEntry);
        for (int j = 1; groups.rowCount() > 0 && j <= groups.lastRow(); ++j) {
            const QString low = groups.text(j, 1).trimmed();
            if (low.isEmpty())
                continue;
            // An age group with a high age of 0 is skipped. Division groups have no ages, so they
            // pass and take 109 below, which keeps them clear of the under-15 wording.
            if (!divisionGroups && number(groups.text(j, 2)) == 0)
                continue;
            const double highAge = divisionGroups ? 109 : number(groups.text(j, 2));

            // Women's block, or the event's one block.
            const int first = newBlock(i, EventList);
            QString genderWord = ReportEventList.text(first, 26);
            if (split) {
                ReportEventList.set(first, 8, u"F"_s);
                genderWord = u"W"_s;
            }
            if (multiAge && ByTeamOrEntry) {
                ReportEventList.set(first, 22, groups.text(j, 1));
                ReportEventList.set(first, 23, groups.text(j, 2));
                ReportEventList.set(first, 25, groups.text(j, 8));
            } else if (multiAge) {
                ReportEventList.set(first, 22, groups.text(j, 1));
                ReportEventList.set(first, 23, groups.text(j, 2));
                // A group of 13 to 14 has a high age of 14 and reads as girls; one of 15 to 16
                // stays women.
                if (genderWord == u"W"_s && highAge < 15)
                    genderWord = u"G"_s;
            } else if (ByTeamOrEntry) {
                ReportEventList.set(first, 25, groups.text(j, 1));
            }
            // Otherwise the title copied from the event list is kept.
            if (multiAge || ByTeamOrEntry || RetitleAll)
                ReportEventList.set(first, 5, title(first, genderWord));
            // A sub-event's title names its combined event once: the event list's title begins
            // with it ("Heptathlon: #1 ..."), a title made anew gets it after the sub-event's.
            const bool named = ReportEventList.text(first, 5).trimmed().startsWith(multiName.trimmed() + u':');
            // The test for the combined event's name has to come before this call, since a label
            // in front would hide the name from startsWith.
            label(first);
            if (multPtr >= 1 && !named)
                ReportEventList.set(first, 5, ReportEventList.text(first, 5) + u" "_s + multiName);
            key(first);
            if (!split)
                continue;

            // Men's block.
            const int men = newBlock(first, ReportEventList);
            // The copy brings the women's ages and division along, but also their gender, title
            // and key, so these three are written anew.
            ReportEventList.set(men, 8, u"M"_s);
            ReportEventList.set(men, 5, title(men, highAge < 15 ? u"B"_s : u"M"_s));
            label(men);
            key(men);

            // Mixed block of a relay.
            if (ReportEventList.text(men, 11) != u"R"_s)
                continue;
            // Copied from the men's block, so gender, title and key are replaced once more.
            const int mixed = newBlock(men, ReportEventList);
            ReportEventList.set(mixed, 8, u"X"_s);
            ReportEventList.set(mixed, 5, title(mixed, u"X"_s));
            label(mixed);
            key(mixed);
        }
    }
}

} // namespace velmora::reports
