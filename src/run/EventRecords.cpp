/*
 * Fills the run screen's records panel and then marks which of its records the round's results
 * have beaten. Loading walks the age groups and, within each, the record tags, turning a usable
 * record into shown texts plus a hidden value and age limits. Flagging reads those hidden cells
 * back instead of querying the records again, so it has to run after loading and with the same
 * number formats. The records grid is the state the two steps share; both report an exception
 * through the prompt and return false.
 */
#include "run/EventRecords.h"

#include "common/DecimalSeparator.h"
#include "common/EventTitles.h"
#include "common/HeatArray.h"
#include "common/MarkConversion.h"
#include "common/MarkDisplay.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "reports/AnnotationQuery.h"
#include "reports/EventAgeGroups.h"
#include "reports/EventRecords.h"
#include "reports/EventTags.h"
#include "run/RoundPlacing.h"
#include "run/RunRound.h"

using namespace Qt::StringLiterals;
using namespace velmora::common::HeatColumn;
using velmora::common::GridArray;

namespace velmora::run {
namespace {

QString describe(const std::exception& e)
{
    if (const auto* error = dynamic_cast<const errors::Error*>(&e))
        return error->text();
    return QString::fromUtf8(e.what());
}

void blankPanel(GridArray& records)
{
    // One row of spaces is the empty state. Its Value cell trims to nothing, which is how
    // FlagRecordBreakers() knows to pass the row over.
    records.redim(1, 1, 0, RecordPanelLastColumn);
    for (int c = 0; c <= RecordPanelLastColumn; ++c)
        records.set(1, c, u" "_s);
}

bool isField(const OpenRound& round)
{
    return round.trkField == u"F"_s;
}

// The event's measure for a field event, the record's own course for the rest.
QString resultMeasure(db::Database& meet, const OpenRound& round)
{
    const auto event = meet.selectFirst(u"SELECT Res_Meas FROM Event WHERE Event_ptr = ?"_s, {round.eventPtr});
    const QString measure = event ? event->text(u"Res_Meas"_s).trimmed() : QString();
    return measure.isEmpty() ? u"M"_s : measure;
}

} // namespace

bool LoadEventRecords(db::Database& meet, const OpenRound& round, GridArray& records,
                      const common::MeetServices& services, ui::Prompt& prompt)
{
    // Blanking comes first so that the early returns below leave one blank row, not the records of
    // the round shown before.
    blankPanel(records);
    // A sub-event has no records of its own; an unopened round shows none.
    if (!round.open || round.eventPtr <= 0 || round.multPtr > 0)
        return true;
    try {
        GridArray tags;
        if (!reports::LoadRecordTags(meet, tags, prompt))
            return false;
        if (tags.text(tags.firstRow(), 0).trimmed() == u"0"_s)
            return true;

        GridArray groups;
        // Age groups are loaded for a multi-age event alone. When they cannot be loaded, or the
        // event is not multi-age, one group from lowAge to highAge lets the loop below run the
        // same way.
        if (!round.multiAge
            || !reports::LoadEventAgeGroups(meet, groups, round.eventPtr, services.settings(), prompt)) {
            groups.redim(1, 1, 0, 2);
            groups.set(1, 0, QString::number(round.lowAge));
            groups.set(1, 1, QString::number(round.highAge));
        }
        QString divAbbr = u" "_s;
        if (round.divNo > 0)
            if (const auto division = services.findDivision(round.divNo))
                divAbbr = division->abbr;
        const QString markKind = reports::MarkKindOfStroke(round.kind);
        const QString measure = resultMeasure(meet, round);

        int n = 0;
        for (int g = groups.firstRow(); g <= groups.lastRow(); ++g) {
            const int low = groups.value(g, 0).toInt();
            const int high = groups.value(g, 1).toInt();
            // One query serves a whole age group, and the tags then pick from its rows. Two groups
            // and three tags thus give at most six panel rows, the first group's before the
            // second's.
            const std::vector<db::Row> rows =
                reports::annotationRows(meet, u"recordsbyevent"_s, u"event_ptr = ? AND tag_gender = ?"_s,
                                        {round.eventPtr, round.eventSex}, low, high, divAbbr, services.settings());
            for (int t = tags.firstRow(); t <= tags.lastRow(); ++t) {
                const db::Row* record = reports::firstOfTag(rows, tags.value(t, 0).toLongLong());
                if (!record || record->toBool(u"hide_me"_s))
                    continue;
                const float mark = record->value(u"Record_Time"_s).toFloat();
                if (!(mark > 0.0f))
                    continue;
                // Counts the records kept, not the tags tried. Row 1 exists already from
                // blankPanel(), so the grid grows from the second record on, and stays blank when
                // none is kept.
                ++n;
                if (n > 1)
                    records.redimPreserve(n);
                QString label = tags.text(t, 1).trimmed();
                if (round.multiAge)
                    label = common::FormatAgeGroup(low, high, true, services) + u" "_s + label;
                const QString course = record->text(u"Record_course"_s).trimmed();
                const bool hand = record->toBool(u"Record_handtime"_s);
                // The text keeps the record's own course, or the event's measure when it has none,
                // even where the hidden value below is converted.
                QString shown = common::FormatMark(mark, markKind, course.isEmpty() ? measure : course, round.kind,
                                                   u" "_s, false, hand, false, false, services);
                if (hand)
                    shown += u"h"_s;
                // Field records kept in the other measure are compared in the event's own.
                float value = mark;
                if (isField(round) && !course.isEmpty() && course != measure)
                    value = common::ConvertMark(mark, course, measure, round.kind);
                QString year;
                if (!reports::FormatRecordDate(*record, year, true, services.formats()))
                    year = u" "_s;
                records.set(n, RecordColumn::Label, label);
                records.set(n, RecordColumn::Mark, shown);
                records.set(n, RecordColumn::Holder, record->text(u"Record_Holder"_s).trimmed());
                records.set(n, RecordColumn::Year, year);
                records.set(n, RecordColumn::Broken, u" "_s);
                // Written with the meet's number formats because FlagRecordBreakers() parses it
                // back with the same ones; a different decimal separator would spoil the
                // comparison.
                records.set(n, RecordColumn::Value, common::numberText(value, services.formats()));
                records.set(n, RecordColumn::LowAge, QString::number(low));
                records.set(n, RecordColumn::HighAge, QString::number(high));
            }
        }
    } catch (const std::exception& e) {
        blankPanel(records);
        prompt.message(u"Error loading records: "_s + describe(e));
        return false;
    }
    return true;
}

bool FlagRecordBreakers(db::Database& meet, const OpenRound& round, GridArray& records,
                        const common::MeetServices& services, ui::Prompt& prompt)
{
    try {
        if (records.rowCount() == 0 || round.rows.rowCount() == 0)
            return true;
        const common::SystemFormats& formats = services.formats();
        const bool field = isField(round);
        const bool relay = round.indRel == u"R"_s;
        for (int k = records.firstRow(); k <= records.lastRow(); ++k) {
            if (records.text(k, RecordColumn::Value).trimmed().isEmpty())
                continue;
            const double record = DecimalValue(records.text(k, RecordColumn::Value), formats);
            const int low = records.text(k, RecordColumn::LowAge).toInt();
            const int high = records.text(k, RecordColumn::HighAge).toInt();
            int best = 0;
            double bestValue = 0;
            for (int r = round.rows.firstRow(); r <= round.rows.lastRow(); ++r) {
                if (round.rows.text(r, Name).trimmed().isEmpty() || round.rows.boolean(r, Disqualified)
                    || round.rows.boolean(r, Exhibition) || !round.rows.text(r, Status).trimmed().isEmpty())
                    continue;
                // Values are single precision: compare them as stored, not as doubles.
                const float value = float(DecimalValue(round.rows.text(r, Result), formats));
                if (!(value > 0.0f))
                    continue;
                if (round.multiAge) {
                    const int age = StandardAge(round.rows, r, relay, meet);
                    // Both limits count as inside: in a group of 40 to 44, ages 40 and 44 pass and
                    // 45 does not.
                    if (age < low || age > high)
                        continue;
                }
                // The larger value wins in a field event, the smaller elsewhere. The record came
                // through text and double, so it is narrowed to float as the result was; against
                // 10.50 on the track, 10.49 beats it and 10.50 does not.
                const bool beats = field ? value > float(record) : value < float(record);
                if (!beats)
                    continue;
                // Strict comparison keeps the first of equal results: two runs of 10.40 against a
                // record of 10.50 leave the earlier row.
                if (best == 0 || (field ? value > bestValue : value < bestValue)) {
                    best = r;
                    bestValue = value;
                }
            }
            const QString shown = best == 0 ? u" "_s : round.rows.text(best, ResultShown).trimmed();
            // Written for records without a breaker too, so a flag from an earlier call disappears
            // once the result behind it is corrected.
            records.set(k, RecordColumn::Broken, shown.isEmpty() ? u" "_s : shown);
        }
    } catch (const std::exception& e) {
        prompt.message(u"Error flagging record breakers: "_s + describe(e));
        return false;
    }
    return true;
}

} // namespace velmora::run
