/*
 * Builds two kinds of scoreboard content: the list of records shown beside an event and the text
 * of a team-score display. The record search collects rows from the database in a working list,
 * sorts them by a zero-padded text key and only then copies them into the caller's grid. The
 * team-score builder first settles title, division and number of teams, then follows one of four
 * layouts: fixed digit, small matrix, single column or double column. Matrix lines are padded to
 * one common length whatever the board's width, while fixed-digit fields are joined at their own
 * widths. No state is kept between calls.
 */
#include "devices/scoreboard/ScoreboardPages.h"

#include "common/DecimalSeparator.h"
#include "common/EventTitles.h"
#include "common/MarkDisplay.h"
#include "common/MeetServices.h"
#include "common/TextHelpers.h"
#include "devices/scoreboard/ScoreboardFrames.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "reports/EventTags.h"
#include "reports/LanguageLabels.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace velmora::devices {

using namespace Qt::StringLiterals;

namespace {

// The search stops at this number before anything is sorted, so the board gets the first four
// records found in group and tag order, not the four lowest values.
constexpr int MaxRecords = 4;
constexpr int LineLength = 100;

// A negative count gives an empty text, which narrow boards rely on: at a width of 4 the small
// layout asks for 4 - 5 = -1 blanks.
QString blanks(int n)
{
    return QString(std::max(0, n), QLatin1Char(' '));
}


struct RecordRow {
    QString label;
    QString shown;
    QString value;
    QString holder;
    QString key;
};

} // namespace

bool GetScoreboardRecords(const common::GridArray& groups, int& count, qint64 eventPtr, bool multiAge,
                          const QString& kindCode, const QString& trackOrField, const QString& measure,
                          common::GridArray& records, db::Database& meet, const common::MeetServices& services,
                          ui::Prompt& prompt)
{
    count = 0;
    common::GridArray tags;
    // Without usable tags, or with "0" as the first tag's key, the caller's grid is left as it
    // was.
    if (!reports::LoadRecordTags(meet, tags, prompt) || tags.rowCount() == 0 || tags.text(1, 0) == u"0"_s)
        return false;

    // A search that finds nothing leaves this single placeholder row in the grid while the count
    // stays 0.
    records.redim(1, 1, 0, 4);
    const QString placeholder[] = {u" "_s, u"0.00"_s, u"0.00"_s, u" "_s, u"00000.00"_s};
    for (int c = 0; c <= 4; ++c)
        records.set(1, c, placeholder[c]);

    const common::SystemFormats& formats = services.formats();
    std::vector<RecordRow> found;
    try {
        // An event that is not multi-age finds the same records for every group: one search.
        const int lastGroup = multiAge ? groups.lastRow() : std::min(groups.lastRow(), groups.firstRow());
        for (int g = groups.firstRow(); groups.rowCount() > 0 && g <= lastGroup && found.size() < MaxRecords; ++g) {
            const int low = int(common::LeadingNumber(groups.text(g, 1)));
            const int high = int(common::LeadingNumber(groups.text(g, 2)));
            QString sql = u"SELECT * FROM recordsbyevent WHERE event_ptr = ?"_s;
            QVariantList params{eventPtr};
            if (multiAge) {
                sql += u" AND low_age = ? AND high_Age = ?"_s;
                params << low << high;
            }
            const std::vector<db::Row> rows = meet.select(sql, params);
            for (int t = tags.firstRow(); t <= tags.lastRow() && found.size() < MaxRecords; ++t) {
                const qint64 tagPtr = tags.value(t, 0).toLongLong();
                // The first row with the tag wins, so a group gives at most one record per tag
                // even when the query returns several.
                const auto record = std::find_if(rows.begin(), rows.end(), [tagPtr](const db::Row& row) {
                    return row.toLong(u"tag_ptr"_s) == tagPtr;
                });
                // A record marked hidden stays off the board, as on every printout.
                if (record == rows.end() || record->toBool(u"hide_me"_s))
                    continue;
                RecordRow out;
                out.label = (multiAge ? common::FormatAgeGroup(low, high, true, services) + u" "_s : QString())
                            + tags.text(t, 1) + blanks(10);
                // A record without a value is still listed; its 0.00 gives a key that sorts ahead
                // of the positive marks.
                if (record->isNull(u"record_time"_s)) {
                    out.shown = u" "_s;
                    out.value = u"0.00"_s;
                } else {
                    const float value = float(record->toDouble(u"record_time"_s));
                    out.shown = common::FormatMark(value, trackOrField, measure, kindCode, u"Y"_s, false, false, false,
                                                   false, services);
                    out.value = common::numberText(value, formats);
                }
                out.value += common::FormatTwoDecimals(out.value, formats);
                out.holder = record->text(u"record_holder"_s) + blanks(40);
                // Keys are compared as text, so they need equal length: unpadded, "10.02" would
                // sort before "9.58", but "0000009.58" comes before "0000010.02".
                out.key = common::PadLeft(out.value, 10, u"0"_s);
                found.push_back(std::move(out));
            }
        }
    } catch (const std::exception& e) {
        prompt.message(u"Error getting Scbd records: "_s + FailureText(e));
        return !found.empty();
    }
    if (found.empty())
        return false;
    // The stable sort leaves records of equal value in the group and tag order in which they were
    // found.
    std::stable_sort(found.begin(), found.end(), [](const RecordRow& a, const RecordRow& b) { return a.key < b.key; });
    count = int(found.size());
    records.redim(1, count, 0, 4);
    for (int r = 1; r <= count; ++r) {
        const RecordRow& row = found.at(std::size_t(r - 1));
        records.set(r, 0, row.label);
        records.set(r, 1, row.shown);
        records.set(r, 2, row.value);
        records.set(r, 3, row.holder);
        records.set(r, 4, row.key);
    }
    return true;
}

namespace {

// Points with two decimals, cut behind the second, in the last `width` characters.
QString pointsText(const QVariant& points, const common::SystemFormats& formats)
{
    // The decimals helper returns only the tail to append. Further digits are cut, not rounded: in
    // "12.345" the separator is at index 2, so the first 5 characters, "12.34", remain.
    QString text = common::numberText(points.toFloat(), formats);
    text += common::FormatTwoDecimals(text, formats);
    const qsizetype mark = text.indexOf(formats.separatorInUse());
    if (mark >= 0)
        text = text.left(mark + 3);
    return text;
}

// Filling from the left and keeping the last six characters lines the points up on the right:
// "7.50" becomes "  7.50".
QString pointsField(const QVariant& points, const common::SystemFormats& formats)
{
    return (blanks(6) + pointsText(points, formats)).right(6);
}

// The small board's points: no ".00", no last "0" of a tenth.
QString smallPoints(const QVariant& points, int width, const common::SystemFormats& formats)
{
    QString text = pointsText(points, formats);
    // The whole ".00" has to be tested before the single zero, or "12.00" would end as "12.0". As
    // it stands, "12.00" gives "12", "12.50" gives "12.5" and "12.25" is unchanged.
    const QString none = QString(formats.separatorInUse()) + u"00"_s;
    if (text.endsWith(none))
        text.chop(3);
    else if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return (blanks(width) + text).right(std::max(0, width));
}

// The place takes exactly two characters, "7" becoming " 7", and the column widths below count on
// that.
QString placeField(const common::GridArray& scores, int row)
{
    return (u"  "_s + scores.text(row, 3)).right(2);
}

QString padded(const QString& text)
{
    return FitText(text, LineLength);
}

// Centring uses the board's width and the padding comes afterwards, so the text is centred on the
// visible part and not within the 100 characters.
QString centred(const QString& text, int width)
{
    return padded(CentredIn(text, width));
}

// The rows of the asked page, or all rows; a page beyond the last shows the first.
void rowRange(int page, int rowsPerPage, int rows, int& first, int& last)
{
    // With 14 rows and 10 a page, page 2 gives 11 to 20, cut to 11 to 14, and page 3 would start
    // at 21 and so falls back to 1 to 10. With no rows the result is 1 to 0, which the callers'
    // loops treat as empty.
    if (page > 0) {
        first = (page - 1) * rowsPerPage + 1;
        last = first + rowsPerPage - 1;
        if (first > rows) {
            first = 1;
            last = rowsPerPage;
        }
        last = std::min(last, rows);
    } else {
        first = 1;
        last = rows;
    }
}

} // namespace

QString BuildScoreboardTeamScores(const common::GridArray& scores, const QString& gender, int division,
                                  bool smallMatrix, bool fixedDigit, int teamCount, int lineWidth, int page,
                                  int rowsPerPage, const TeamScorePageContext& context)
{
    const common::MeetSettingsRecord& meet = context.services.settings();
    const common::SystemFormats& formats = context.services.formats();
    auto label = [&context](const char* key) { return context.labels.label(QString::fromLatin1(key)); };
    const int W = lineWidth;
    // At least one row a page is assumed from here on; the page count of the double-column layout
    // divides by this value.
    const int R = std::max(1, rowsPerPage);
    const int n = scores.rowCount() > 0 ? scores.lastRow() : 0;
    // Teams from the 100th on are never shown; leaving them out of the range (rather than
    // skipping their lines) keeps every screen of a fixed-digit board 240 characters long.
    const int shown = std::min(n, 99);

    QString title;
    if (meet.MeetKindLetter == u"L"_s) {
        title = u"CHAPTER SCORES"_s;
    } else {
        title = gender == u"M"_s ? label("l_men") : label("l_women");
        if (!smallMatrix)
            title += u" "_s + label("l_teamrankings");
    }
    // The division line stays a single blank unless the meet type is 2, and also when the
    // division's number is not found.
    QString divisionText = u" "_s;
    if (meet.Meet_meettype == 2) {
        if (division == 0)
            divisionText = u"Division Unknown"_s;
        else if (const auto found = context.services.findDivision(division))
            divisionText = found->name;
    }

    QString text;
    if (fixedDigit) {
        text = FitText(title.trimmed(), 20) + FitText(divisionText, 15);
        if (teamCount == 0)
            return text + blanks(240);
        int first = 0, last = 0;
        rowRange(page, R, shown, first, last);
        // Each pass writes one screen of lines that are 2 + 12 + 4 + 6 = 24 characters long. With
        // 14 teams, 10 a page and page 0, the first screen holds teams 1 to 10 and the second 11
        // to 14 plus six blank lines.
        for (int start = first; start <= last;) {
            int handled = 0;
            for (int i = 1; i <= R; ++i) {
                const int row = start + i - 1;
                if (row > last)
                    break;
                handled = i;
                text += placeField(scores, row) + FitText(scores.text(row, 4), 12) + FitText(scores.text(row, 5), 4)
                        + pointsField(scores.value(row, 2), formats);
            }
            for (int line = handled + 1; line <= 10; ++line)
                text += blanks(24);
            start += std::max(1, handled);
        }
        return text;
    }

    // This layout ignores the page and returns all teams, three lines each, after three heading
    // lines.
    if (smallMatrix) {
        if (teamCount == 0)
            return QString();
        text = centred(FitText(title, W).trimmed(), W);
        text += centred(W > 10 ? u"Team Scores"_s : u"Scores"_s, W);
        text += centred(FitText(divisionText, W).trimmed(), W);
        const int w = std::min(W, 16);
        const int m = std::max(0, W >= 16 ? 13 : W - 3);
        for (int row = 1; row <= shown; ++row) {
            text += centred(FitText(scores.text(row, 4), W).trimmed(), W);
            text += padded(u"Pl"_s + blanks(w - 5) + u"Pts"_s);
            text += padded(placeField(scores, row) + u" "_s + smallPoints(scores.value(row, 2), m, formats));
        }
        return text;
    }

    if (teamCount == 0)
        return centred(title, W) + blanks(LineLength) + centred(u"NO SCORES"_s, W);
    text = centred(title, W) + centred(divisionText, W);
    if (!context.doubleColumn) {
        int first = 0, last = 0;
        rowRange(page, R, shown, first, last);
        // The name gets what the other fields leave: at W = 32 the line is 2 + 1 + 21 + 6 = 30
        // characters.
        for (int row = first; row <= last; ++row)
            text += padded(placeField(scores, row) + u" "_s + FitText(scores.text(row, 4), W - 11)
                           + pointsField(scores.value(row, 2), formats));
        return text;
    }

    const int rows = shown;
    const int t = std::max(0, W / 2 - 12);
    const int gap = t > 12 ? 2 + 2 * (t - 12) : 2;
    const int half = [R] {
        int h = R / 2;
        if (R % 2 != 0 && h % 2 != 0)
            ++h;
        return std::max(1, h);
    }();
    int firstPage = page, lastPage = page;
    // Page 0 or below asks for all pages, rounded up: 14 teams at 10 a page give (14 + 9) / 10 =
    // 2.
    if (page <= 0) {
        firstPage = 1;
        lastPage = (rows + R - 1) / R;
    }
    for (int p = firstPage; p <= lastPage; ++p) {
        QStringList entries(R);
        for (int i = 0; i < R; ++i) {
            const int row = (p - 1) * R + 1 + i;
            if (row > rows)
                break;
            entries[i] = placeField(scores, row) + u" "_s + FitText(scores.text(row, 4), t)
                         + pointsField(scores.value(row, 2), formats);
        }
        for (int k = 0; k < half; ++k)
            text += padded(entries.value(k) + blanks(gap) + entries.value(k + half));
    }
    return text;
}

} // namespace velmora::devices
