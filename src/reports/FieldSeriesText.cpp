/*
 * Builds the text of one athlete's field series from rows looked up in the meet database,
 * appending to strings the caller passes in. The horizontal formatter walks six attempts in order
 * and adds a piece of text for each, with a wind reading where the event calls for one. The
 * vertical formatter first loads the flight's column heights, then places the athlete's codes
 * against them, and finally writes two parallel strings, heights and codes. Both reset their count
 * on entry, report a database error through the prompt and then return false.
 */
#include "reports/FieldSeriesText.h"

#include "common/MarkDisplay.h"
#include "common/TextHelpers.h"
#include "common/WindReadings.h"
#include "platform/errors/Error.h"

#include <array>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

// Columns are numbered from 1, so the arrays sized from this hold one extra element and index 0
// stays unused.
constexpr int VerticalColumns = 19;

// 185 is shown as 1.85, 85 as 0.85 and 5 as 0.05.
QString heightText(const QString& height)
{
    if (height.size() == 1)
        return u"0.0"_s + height;
    if (height.size() == 2)
        return u"0."_s + height;
    return height.left(1) + u"."_s + height.mid(1, 2);
}

// Right-aligns a code in three characters: "O" becomes two blanks and "O", "XXO" stays as it is,
// and an empty code becomes three blanks, which later counts as blank.
QString codeText(const QString& code) { return (u"   "_s + code.trimmed()).right(3); }

} // namespace

bool FormatFieldSeriesHorizontal(QString& line, int& shown, db::Database& meet, const QString& measure,
                                 const QString& eventStroke, qint64 athNo, qint64 eventPtr, qint64 multPtr,
                                 const QString& roundLtr, const common::MeetServices& services, ui::Prompt& prompt)
{
    // Counts only attempts written as a mark; missing and empty attempts add text to the line but
    // leave this alone.
    shown = 0;
    const bool windEvent = common::codeIn(eventStroke, "MN") && services.settings().record_windreadings;
    try {
        for (int attempt = 1; attempt <= 6; ++attempt) {
            const std::optional<db::Row> row = meet.seek(u"SeriesHoriz"_s, u"horizathno"_s,
                                                         {athNo, eventPtr, multPtr, roundLtr, attempt});
            if (!row) {
                // An attempt without a row prints as a cross in the first three and as blanks in
                // the last three.
                line += attempt <= 3 ? u" x "_s : u"    "_s;
                continue;
            }
            const float distance = std::max(0.0f, float(row->toDouble(u"Res_dist"_s)));
            const QString status = row->text(u"Res_stat"_s).left(1).isEmpty() ? u" "_s : row->text(u"Res_stat"_s).left(1);
            // A zero distance is skipped only when there is no status, so a zero with a status
            // letter still goes to FormatMark. Negative distances were already raised to zero.
            if (status == u" "_s && distance == 0) {
                line += u"   "_s;
                continue;
            }
            QString mark = common::FormatMark(distance, u"F"_s, measure, eventStroke, status, false, false, false,
                                              false, services);
            // Drops a zero fraction for this measure: with "-" as separator, "18-00" becomes "18".
            if (measure == u"E"_s && mark.endsWith(QString(services.formats().separatorInUse()) + u"00"_s))
                mark.chop(3);
            line += (windEvent ? u" "_s : u"  "_s) + mark;
            ++shown;
            if (windEvent) {
                QString reading;
                if (common::ParseWindEntry(row->text(u"Res_wind"_s), reading, false, services.formats(), prompt)) {
                    const QString shown = common::ShownWindReading(reading, services.formats());
                    line += shown.isEmpty() ? u"(NWI)"_s : u"("_s + shown + u")"_s;
                }
            }
        }
    } catch (const errors::Error& e) {
        // Attempts already appended stay in the line when a later lookup fails, so false can come
        // with partial text.
        prompt.message(u"Error creating horizonatal field series results: "_s + e.text());
        return false;
    }
    return true;
}

bool FormatFieldSeriesVertical(QString& heights, QString& codes, int& columnsUsed, db::Database& meet, int flightNo,
                               qint64 athNo, qint64 eventPtr, qint64 multPtr, const QString& roundLtr, bool byColumn,
                               ui::Prompt& prompt)
{
    columnsUsed = 0;
    try {
        // Without a column row for this flight the result is still true, with zero columns used
        // and both strings untouched.
        const std::optional<db::Row> flight = meet.seek(u"SeriesVertColumns"_s, u"vertcolevtptr"_s,
                                                        {eventPtr, multPtr, roundLtr, flightNo});
        if (!flight)
            return true;
        std::array<QString, VerticalColumns + 1> columnHeights;
        std::array<QString, VerticalColumns + 1> columnCodes;
        for (int c = 1; c <= VerticalColumns; ++c) {
            columnHeights[c] = QString::number(flight->toLong(u"h%1_dist"_s.arg(c)));
            columnCodes[c] = u"   "_s;
        }
        const std::vector<db::Row> rows = meet.seekAll(u"SeriesVertical"_s, byColumn ? u"vertathnocol"_s : u"vertathno"_s,
                                                       {athNo, eventPtr, multPtr, roundLtr});
        for (const db::Row& row : rows) {
            if (byColumn) {
                const qint64 column = row.toLong(u"Res_col"_s);
                // The stored column indexes the arrays directly, so anything outside 1 to 19 must
                // be dropped first.
                if (column < 1 || column > VerticalColumns)
                    continue;
                columnCodes[column] = codeText(row.text(u"Res_xx"_s));
                columnsUsed = std::max(columnsUsed, int(column));
            } else {
                // Heights are compared as whole-number text, before the decimal point is added.
                // The loop runs on after a match, so columns sharing a height all receive the
                // code.
                const QString height = QString::number(row.toLong(u"Res_dist"_s));
                for (int c = 1; c <= VerticalColumns; ++c) {
                    if (columnHeights[c] != height)
                        continue;
                    columnCodes[c] = codeText(row.text(u"Res_xx"_s));
                    columnsUsed = std::max(columnsUsed, c);
                }
            }
        }
        // Blank columns are left out of both strings. A three-digit height such as "1.85 " and its
        // code " XXO " each take five characters, which keeps the two lines aligned.
        for (int c = 1; c <= columnsUsed; ++c) {
            if (common::isBlank(columnCodes[c]))
                continue;
            heights += heightText(columnHeights[c]) + u" "_s;
            codes += u" "_s + columnCodes[c] + u" "_s;
        }
    } catch (const errors::Error& e) {
        prompt.message(u"Error creating vertical field series results: "_s + e.text());
        return false;
    }
    return true;
}

} // namespace velmora::reports
