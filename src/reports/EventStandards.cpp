/*
 * Looks up an event's time standards and qualifying marks by age group, returns them in arrays for
 * the caller and, unless only the arrays are wanted, stores a short printable selection in one
 * report row per call. Both writers query `timestd` once per age group, pick the rows of the
 * wanted tags, and format marks by the kind that MarkKindOfStroke derives from the stroke. They
 * differ in order: time standards are gathered completely and sorted before the row is filled,
 * while qualifying lines go into the row as the groups come. In both, the row is stored last, and
 * a failure leaves a message, restores the line counter and returns false.
 */
#include "reports/EventStandards.h"
#include "common/XArraySort.h"
#include "platform/errors/Error.h"
#include "reports/GridRows.h"

#include "common/DecimalSeparator.h"
#include "common/EventTitles.h"
#include "common/MeetServices.h"
#include "common/MarkDisplay.h"
#include "common/TextHelpers.h"
#include "reports/AnnotationQuery.h"
#include "reports/EventRecords.h"
#include "reports/LanguageLabels.h"

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

QString blankIfEmpty(const QString& text) { return text.isEmpty() ? u" "_s : text; }

// A mark as text with two decimals: missing ones added, further ones cut off.
QString twoDecimalsCut(float mark, const common::SystemFormats& formats)
{
    QString text = common::numberText(mark, formats);
    const int sep = text.indexOf(formats.separatorInUse());
    if (sep >= 0 && text.size() > sep + 3)
        text.truncate(sep + 3);
    // The cut above does not round: 12.345 becomes 12.34. A shorter text such as 12.5 is not cut
    // and gets its missing digit here, giving 12.50.
    return text + common::FormatTwoDecimals(text, formats);
}

void noteError(ui::Messages& messages, const QString& phrase, const QString& description)
{
    messages.message(phrase + description, QString(), ui::Icon::None);
}

} // namespace

// `found` is only ever set to true, never cleared, so a true left by an earlier call survives; the
// return value speaks for this call alone. With arrayOnly no row is created, so each use of `row`
// must stay behind that check.
bool WriteEventTimeStandards(db::Database& reports, db::Database& meet, const common::GridArray& ageGroups,
                             const common::GridArray& standardTags, common::GridArray& standardMarks, int& lineCount, qint64 rowKey,
                             bool& found, bool multiAge, const QString& gender, const QString& eventStroke,
                             const QString& divAbbr, qint64 event_ptr, bool arrayOnly, ui::Messages& messages,
                             const common::MeetServices& services)
{
    const QString markKind = MarkKindOfStroke(eventStroke);
    const int linesBefore = lineCount;
    bool foundAny = false;
    int count = 0;
    std::optional<db::NewRow> row;
    // Nothing is stored after a failure, so nothing may be counted or reported as found.
    const auto failed = [&](const QString& description) {
        noteError(messages, u"Error getting time standards: "_s, description);
        foundAny = false;
        lineCount = linesBefore;
    };
    try {
        for (int g = ageGroups.firstRow(); g <= ageGroups.lastRow(); ++g) {
            const int low = ageGroups.value(g, 1).toInt();
            const int high = ageGroups.value(g, 2).toInt();
            // A group with both ages 0 is passed over without a query, so it adds neither a
            // standard nor a line.
            if (low == 0 && high == 0)
                continue;
            // The group's own gender counts only for a mixed multi-age event; in other cases each
            // group is looked up under the event's gender.
            QString lookupGender = gender;
            if (gender == u"X"_s && multiAge)
                lookupGender = ageGroups.text(g, 5);

            const std::vector<db::Row> standards = annotationRows(
                meet, u"timestd"_s, u"tag_gender = ? AND event_ptr = ?"_s, {lookupGender, event_ptr}, low, high, divAbbr, services.settings());

            for (int t = standardTags.firstRow(); t <= standardTags.lastRow(); ++t) {
                // Column 2 of the tag array switches a tag on or off for this report.
                if (!standardTags.value(t, 2).toBool())
                    continue;
                const db::Row* standard = firstOfTag(standards, standardTags.value(t, 0).toLongLong());
                if (!standard)
                    continue;
                foundAny = true;
                ++count;
                if (count == 1 && !arrayOnly) {
                    row.emplace(reports.addNew(u"timestds"_s));
                    row->set(u"event_ptr"_s, rowKey);
                }

                const QString tagName = standardTags.text(t, 1);
                QString label = tagName;
                if (multiAge) {
                    const QString ages = common::FormatAgeGroup(low, high, true, services);
                    // Mixed events show the gender after the ages, with F written as W and other
                    // codes unchanged, so that the women's and men's standards of the same ages
                    // can be told apart.
                    if (gender == u"X"_s)
                        label = ages + (lookupGender == u"F"_s ? u"W"_s : lookupGender) + u" "_s + tagName;
                    else
                        label = ages + u" "_s + tagName;
                }
                label = (label + QString(12, u' ')).left(12).trimmed();

                const float mark = standard->value(u"tag_time"_s).toFloat();
                const QString printed = common::FormatMark(mark, markKind, standard->text(u"tag_course"_s), eventStroke,
                                                           u" "_s, false, false, false, false, services);
                // Two texts are kept for one mark: `printed` is for display, while this plain
                // number can be padded and compared in the sort key.
                const QString markText = twoDecimalsCut(mark, services.formats());

                GrowGridArray(standardMarks, count, 7);
                standardMarks.set(count, 0, tagName);
                standardMarks.set(count, 1, markText);
                standardMarks.set(count, 2, QString::number(low));
                standardMarks.set(count, 3, QString::number(high));
                // The key puts low age before high age before mark. Ages 11 to 12 with 12.34 give
                // 011, 012 and 00012.34, joined as 01101200012.34.
                standardMarks.set(count, 4,
                                       common::PadLeft(QString::number(low), 3, u"0"_s)
                                           + common::PadLeft(QString::number(high), 3, u"0"_s)
                                           + common::PadLeft(markText, 8, u"0"_s));
                standardMarks.set(count, 5, label);
                standardMarks.set(count, 6, printed);
                standardMarks.set(count, 7, lookupGender);
            }
        }

        if (foundAny) {
            // Timed events run from the smallest mark up, field and combined events from the
            // largest down. DESC applies to the whole key, so for those the age groups run
            // downwards too.
            common::XArraySort().Sort(standardMarks, 4, markKind == u"T"_s ? u"ASC"_s : u"DESC"_s);
            for (int n = 1; n <= count; ++n) {
                // The row is filled only after the sort, so its three places take the first three
                // standards in sorted order, not in the order they were found.
                if (!arrayOnly && n <= 3) {
                    row->set(u"tstdlabel_"_s + QString::number(n), blankIfEmpty(standardMarks.text(n, 5)));
                    row->set(u"tstdtime_"_s + QString::number(n), blankIfEmpty(standardMarks.text(n, 6)));
                }
                // Counts each standard found, including those past the third and those of an
                // arrayOnly call: five standards add five lines.
                ++lineCount;
            }
            if (!arrayOnly) {
                for (int n = count + 1; n <= 3; ++n) {
                    row->set(u"tstdlabel_"_s + QString::number(n), u" "_s);
                    row->set(u"tstdtime_"_s + QString::number(n), u" "_s);
                }
                row->update();
            }
            found = true;
            // The unit letter is dropped only now, after the row was stored, so the report row
            // keeps its "m" while the caller's array has the bare mark.
            if (markKind == u"F"_s) {
                for (int n = 1; n <= count; ++n) {
                    QString printed = standardMarks.text(n, 6);
                    if (printed.endsWith(u'm')) {
                        printed.chop(1);
                        standardMarks.set(n, 6, printed);
                    }
                }
            }
        }
    } catch (const errors::Error& e) {
        failed(e.text());
    } catch (const std::exception& e) {
        failed(QString::fromUtf8(e.what()));
    }
    return foundAny;
}

// Each age group with a first mark gives one row in `windows`: low age, high age, first mark and
// upper limit. The result is true as soon as one such row exists, whether or not anything was
// stored. Unlike the time standards, the lookup uses the passed gender for each group.
bool WriteEventQualifyingMarks(db::Database& reports, db::Database& meet, const common::GridArray& ageGroups,
                               const common::GridArray& qualifyingTags, int& lineCount, qint64 event_ptr, bool multiAge,
                               const QString& gender, const QString& eventStroke, const QString& divAbbr,
                               qint64 rowKey, common::GridArray& windows, bool arrayOnly, ui::Messages& messages,
                               const common::MeetServices& services, const MainLanguageLabels& labels)
{
    const QString markKind = MarkKindOfStroke(eventStroke);
    // Stands in as the upper limit when a group has no second mark. It uses the separator in use
    // so that it reads like the other marks in the array.
    const QString noUpperLimit = u"9999"_s + services.formats().separatorInUse() + u"99"_s;
    const int linesBefore = lineCount;
    bool result = false;
    int lines = 0;
    int windowRows = 0;
    std::optional<db::NewRow> row;
    // Nothing is stored after a failure, so nothing may be counted or reported as found.
    const auto failed = [&](const QString& description) {
        noteError(messages, u"Error getting qual times: "_s, description);
        result = false;
        lineCount = linesBefore;
    };
    try {
        const int firstTagRow = qualifyingTags.firstRow();
        // The first tag row gives the lower mark and the next one the upper; further rows are not
        // read.
        const bool hasSecondTag = qualifyingTags.rowCount() > 1;
        for (int g = ageGroups.firstRow(); g <= ageGroups.lastRow(); ++g) {
            const int low = ageGroups.value(g, 1).toInt();
            const int high = ageGroups.value(g, 2).toInt();
            const std::vector<db::Row> standards = annotationRows(
                meet, u"timestd"_s, u"tag_gender = ? AND event_ptr = ?"_s, {gender, event_ptr}, low, high, divAbbr, services.settings());

            // When the tag has no standard, both output texts stay as they were, so the caller's
            // blank defaults remain.
            const auto markOf = [&](int tagRow, QString& text, QString& value) {
                const db::Row* standard = firstOfTag(standards, qualifyingTags.value(tagRow, 0).toLongLong());
                if (!standard)
                    return false;
                const float mark = standard->value(u"tag_time"_s).toFloat();
                text = common::FormatMark(mark, markKind, standard->text(u"tag_course"_s), eventStroke, u" "_s, false,
                                          false, false, false, services);
                value = common::numberText(mark, services.formats());
                return true;
            };
            QString firstText = u" "_s;
            QString secondText = u" "_s;
            QString firstMark;
            QString secondMark;
            const bool firstFound = markOf(firstTagRow, firstText, firstMark);
            // The check on hasSecondTag must come first, since it keeps markOf from reading a tag
            // row beyond the array.
            const bool secondFound = hasSecondTag && markOf(firstTagRow + 1, secondText, secondMark);
            // Without a first mark the group gets no window, even if a second mark was found.
            if (!firstFound)
                continue;

            QString caption = labels.label(u"l_MeetQualifying"_s);
            if (multiAge)
                caption += u" "_s + common::FormatAgeGroup(low, high, true, services);
            caption += u":  "_s;
            QString line;
            // With two marks the line shows a range and the setting is not consulted. With one
            // mark the setting changes only the wording; the window row below is the same either
            // way.
            if (secondFound)
                line = caption + firstText + u" - "_s + secondText;
            else if (services.settings().entryqual_faster)
                line = caption + firstText;
            else
                line = caption + labels.label(u"l_worsethan"_s) + u" "_s + firstText;

            result = true;
            ++windowRows;
            GrowGridArray(windows, windowRows, 4);
            windows.set(windowRows, 0, QString::number(low));
            windows.set(windowRows, 1, QString::number(high));
            windows.set(windowRows, 2, firstMark);
            windows.set(windowRows, 3, secondFound ? secondMark : noUpperLimit);

            // Only the first two groups with a mark get a printed line, and only those raise
            // lineCount. With four such groups, `windows` has four rows but the counter goes up by
            // two.
            if (!arrayOnly && lines < 2) {
                if (lines == 0) {
                    row.emplace(reports.addNew(u"qualtime"_s));
                    row->set(u"event_ptr"_s, rowKey);
                }
                ++lines;
                row->set(u"qualtime_"_s + QString::number(lines), blankIfEmpty((line + QString(46, u' ')).left(46).trimmed()));
                ++lineCount;
            }
        }
        if (lines > 0 && !arrayOnly) {
            // A lone line leaves the second field unused, so it gets a blank before the row is
            // stored.
            if (lines < 2)
                row->set(u"qualtime_2"_s, u" "_s);
            row->update();
        }
    } catch (const errors::Error& e) {
        failed(e.text());
    } catch (const std::exception& e) {
        failed(QString::fromUtf8(e.what()));
    }
    return result;
}

} // namespace velmora::reports
