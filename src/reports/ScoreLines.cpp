/*
 * Adds up the points of scored entries per team or athlete and turns the totals into ranked rows
 * for the table `scores`. AddScorePoints collects into a grid started by NewScoreTotalsArray; the
 * two writers then rank that grid for a gender code and append their rows. Ranking goes through
 * text keys, but places, ties and printed points come from totals worked out again from the point
 * columns. Those columns are text, so filling and writing need the same separator. A writer
 * reorders the grid, so row numbers taken before it no longer hold afterwards.
 */
#include "reports/ScoreLines.h"

#include "common/AthleteData.h"
#include "common/ListHelpers.h"
#include "common/MarkDisplay.h"
#include "common/Names.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"

#include <cstdlib>
#include <optional>

namespace velmora::reports {

using namespace Qt::StringLiterals;
using common::Decimal;
using common::GridArray;
namespace col = ScoreTotals;

namespace {

// Blank and unreadable cells count as zero, which lets the mixed column stay empty until it gets
// points.
Decimal cellValue(const GridArray& totals, int row, int column, QChar separator)
{
    const QString text = totals.text(row, column).trimmed();
    if (text.isEmpty())
        return Decimal();
    if (const auto value = Decimal::parse(text, separator))
        return *value;
    return Decimal();
}

// The value as a single-precision number holds it: seven significant digits.
Decimal asSingle(const Decimal& value) { return Decimal::fromSingle(value.toSingle()); }

QString numberText(const Decimal& value, QChar separator) { return value.normalized().toText(separator); }

// The whole part, the separator and exactly two decimals, cut.
QString twoDecimalsCut(const Decimal& value, QChar separator)
{
    // Counting in whole hundredths cuts instead of rounding: 7.669 gives 766 and then 7.66. The
    // sign is set apart because -5 hundredths divided by 100 is 0 and would lose it.
    const std::int64_t hundredths = value.truncated(2).withScale(2).units();
    const std::int64_t magnitude = std::llabs(hundredths);
    QString text = hundredths < 0 ? u"-"_s : QString();
    text += QString::number(magnitude / 100) + separator + u"%1"_s.arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return text;
}

// The total of a row for a gender code; nothing for a code 4 row without both genders.
std::optional<Decimal> rowTotal(const GridArray& totals, int row, int genderCode, bool withMixed, QChar separator)
{
    const Decimal men = cellValue(totals, row, col::Men, separator);
    const Decimal women = cellValue(totals, row, col::Women, separator);
    switch (genderCode) {
    case ScoreGender::Men:
        return asSingle(men);
    case ScoreGender::Women:
        return asSingle(women);
    case ScoreGender::CombinedIfBoth:
        // With men 5 and women 0 there is no total here, while code 3 would give 5.
        if (men.isZero() || women.isZero())
            return std::nullopt;
        [[fallthrough]];
    default:
        return asSingle(men + women + (withMixed ? cellValue(totals, row, col::Mixed, separator) : Decimal()));
    }
}

QString rightAligned(const QString& text, int width)
{
    // Text too long for its column keeps its right end: 123456 in width 5 shows 23456, and the
    // columns after it stay in line.
    return text.size() >= width ? text.right(width) : QString(width - text.size(), u' ') + text;
}

QString blankIfEmpty(const QString& text) { return text.isEmpty() ? u" "_s : text; }

const db::Row* teamRow(const ScoreLineContext& context, qint64 teamNo)
{
    // The pointer leads into the caller's hash and lasts only while that hash is unchanged; null
    // stands for an unknown team or no hash.
    if (!context.teams)
        return nullptr;
    const auto it = context.teams->constFind(teamNo);
    return it == context.teams->constEnd() ? nullptr : &*it;
}

QString titleWithGroup(QString title, const QString& groupName, const ScoreLineContext& context)
{
    if (!context.ageGroupCaption.trimmed().isEmpty())
        title = context.ageGroupCaption + u' ' + title;
    if (context.grouping == ScoreGrouping::ByRegion || context.grouping == ScoreGrouping::ByDivision)
        title += u" - "_s + groupName;
    return title.left(70);
}

// Pass 1 of the ranking: every row's key, then the rows by key, best first.
void rankRows(GridArray& totals, int genderCode, bool snap, QChar separator)
{
    for (int row = totals.firstRow(); row <= totals.lastRow() && totals.rowCount() > 0; ++row) {
        // Team lines count mixed points in the combined totals; individual lines never do.
        std::optional<Decimal> total = rowTotal(totals, row, genderCode, snap, separator);
        // A row without a total keeps the key it had, so it may stand anywhere after the sort; the
        // writers pass over it.
        if (!total)
            continue;
        // Snapping comes before the key because the key is cut: 11.99999 would be filed as
        // 00011.99, behind a team with exactly 12.
        if (snap)
            total = SnapScoreTotal(*total, separator);
        totals.set(row, col::SortKey, ScoreSortKey(*total));
    }
    if (totals.rowCount() > 1)
        common::XArraySort().Sort(totals, col::SortKey, u"DESC"_s);
}

} // namespace

GridArray NewScoreTotalsArray()
{
    GridArray totals(1, 1, 0, col::Mixed);
    // Sort keys are compared as texts only: they take a point whatever the separator.
    const QString cells[] = {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"00000.00"_s, u"0"_s, u"0"_s};
    for (int c = 0; c <= col::Mixed; ++c)
        totals.set(1, c, cells[c]);
    return totals;
}

void AddScorePoints(const QString& gender, int row, GridArray& totals, bool found, int& rowCount, const Decimal& points,
                    qint64 teamNo, qint64 athNo, QChar separator)
{
    int column = -1;
    if (gender == u"M"_s)
        column = col::Men;
    else if (gender == u"F"_s)
        column = col::Women;
    else if (gender == u"X"_s)
        column = col::Mixed;
    if (found) {
        // Each sum is brought back to single precision before it is stored, so three additions of
        // 3.333333 leave 9.999999; SnapScoreTotal deals with such totals later.
        if (column >= 0)
            totals.set(row, column, numberText(asSingle(cellValue(totals, row, column, separator) + points), separator));
        return;
    }
    // The new count is both the grid's size and the row written below, so the caller's count must
    // match the rows already there. A gender letter without a column still gets its row here, with
    // zero points.
    ++rowCount;
    if (totals.rowCount() == 0)
        totals.redim(1, rowCount, 0, col::Mixed);
    else
        totals.redimPreserve(rowCount, col::Mixed);
    totals.set(rowCount, col::Team, QString::number(teamNo));
    totals.set(rowCount, col::Men, u"0"_s);
    totals.set(rowCount, col::Women, u"0"_s);
    if (column >= 0)
        totals.set(rowCount, column, numberText(asSingle(points), separator));
    totals.set(rowCount, col::Athlete, QString::number(athNo));
}

Decimal SnapScoreTotal(const Decimal& total, QChar separator)
{
    const QString text = numberText(total, separator);
    const qsizetype at = text.indexOf(separator);
    if (at < 0)
        return total;
    // Fewer than three decimals can never match: 12.05 gives 05 and stays as it is, as does 7.6667
    // with 666.
    const QString after = text.mid(at + 1, 3);
    if (after == u"999"_s)
        return (total + Decimal(1, 4)).floor();
    if (after == u"000"_s)
        return total.truncated(0);
    return total;
}

QString ScoreSortKey(const Decimal& total)
{
    const QString cut = twoDecimalsCut(total, u'.');
    const qsizetype at = cut.indexOf(u'.');
    return common::PadLeft(cut.left(at), 5, u"0"_s) + cut.mid(at);
}

QString ScorePointsText(const Decimal& total, QChar separator, const common::SystemFormats& formats)
{
    const QString text = numberText(total, separator);
    if (!text.contains(separator))
        return text + u"   "_s;
    const Decimal snapped = SnapScoreTotal(total, separator);
    const QString snappedText = numberText(snapped, separator);
    if (snappedText.contains(separator))
        return twoDecimalsCut(snapped, separator);
    return snappedText + common::FormatTwoDecimals(snappedText, formats);
}

// Walks the ranked rows best first. A team passes the zero, limit and unattached tests before it
// is counted, so one left out uses up neither a place nor a column. The labels and settings of the
// context must be set, as they are read without a test.
void WriteTeamScoreLines(GridArray& totals, int genderCode, QList<ScoreLineRow>& rows, const QString& groupName,
                         const ScoreLineContext& context)
{
    const QChar separator = context.formats.separatorInUse();
    const MainLanguageLabels& labels = *context.labels;
    QString title;
    switch (genderCode) {
    case ScoreGender::Men:
        title = labels.label(u"l_MaleTeamScores"_s);
        break;
    case ScoreGender::Women:
        title = labels.label(u"l_femaleTeamScores"_s);
        break;
    case ScoreGender::Combined:
        title = labels.label(u"l_CombinedTeamScores"_s);
        break;
    default:
        title = u"- "_s + labels.label(u"l_CombinedTeamScores"_s) + u" -"_s;
        break;
    }
    title = titleWithGroup(title, groupName, context);
    const bool twoColumns = context.reportType == ScoreReportType::TeamTwoColumns;
    const bool useAlt = context.settings->Use_AltTeamAbbr;

    rankRows(totals, genderCode, true, separator);

    int written = 0;
    qint64 place = 0;
    Decimal previous;
    bool opening = true;
    for (int row = totals.firstRow(); row <= totals.lastRow() && totals.rowCount() > 0; ++row) {
        std::optional<Decimal> total = rowTotal(totals, row, genderCode, true, separator);
        if (!total || *total <= Decimal())
            continue;
        // The text needs the total as it stood before snapping: 12.00001 prints as 12.00, but once
        // snapped it would print like an exact 12, with three blanks.
        const QString points = ScorePointsText(*total, separator, context.formats);
        total = SnapScoreTotal(*total, separator);
        if (context.topHowMany > 0) {
            // A tie shares the place already given, so it can lengthen the list: with a limit of 3
            // and totals 20, 15, 12, 12 and 10, the fourth team is listed at place 3 and the
            // fifth, due for place 5, ends the loop.
            const qint64 wouldTake = *total == previous ? place : written + 1;
            if (wouldTake > context.topHowMany)
                break;
        }
        common::TeamNameTexts team;
        common::FormatTeamName(teamRow(context, totals.text(row, col::Team).toLongLong()), team,
                               context.settings->Show_countrycode, u"X"_s, *context.settings);
        QString abbr = team.abbr;
        if (common::IsUnattachedAbbr(abbr))
            continue;
        if (useAlt && team.altAbbr.leftJustified(3, u' ', true).toUpper() == u"UNA"_s)
            continue;

        // In two columns every second listed team joins the row before it; `opening` is flipped
        // only for listed teams.
        const bool newRow = !twoColumns || opening;
        ++written;
        // Places skip after a tie: 20, 15, 15 and 10 get 1, 2, 2 and 4.
        if (*total != previous)
            place = written;
        const QString name = team.name.leftJustified(25, u' ', true);
        if (newRow) {
            ScoreLineRow line;
            line.score_seq = rows.size() + 1;
            line.page_title = blankIfEmpty(title);
            line.athteam_place = place;
            line.age_year = u" "_s;
            line.athteam_name = blankIfEmpty(team.name.left(44));
            line.team_name = blankIfEmpty(team.name.left(40));
            line.team_abbr = blankIfEmpty((useAlt ? team.altAbbr : team.abbr).left(15));
            line.pts_score = total->toSingle();
            line.score_line = rightAligned(QString::number(place), 5) + u' ' + name + rightAligned(points, 10);
            rows.append(line);
        } else {
            // Only the printed line takes in the second team; place, names and points of the row
            // remain the first team's. The first half is 5 + 1 + 25 + 10 = 41 characters and the
            // second 8 + 1 + 25 + 10 = 44, which fills the 85 exactly.
            ScoreLineRow& line = rows.last();
            line.score_line =
                (line.score_line + rightAligned(QString::number(place), 8) + u' ' + name + rightAligned(points, 10))
                    .left(85);
        }
        previous = *total;
        opening = !opening;
    }
}

// Works like the team writer, but leaves no one out for being unattached and never snaps, so
// totals differing only in late digits take different places.
void WriteIndividualScoreLines(GridArray& totals, int genderCode, QList<ScoreLineRow>& rows, const QString& groupName,
                               const ScoreLineContext& context)
{
    const QChar separator = context.formats.separatorInUse();
    const MainLanguageLabels& labels = *context.labels;
    QString title;
    if (genderCode == ScoreGender::Men)
        title = labels.label(u"l_male"_s);
    else if (genderCode == ScoreGender::Women)
        title = labels.label(u"l_female"_s);
    else
        title = labels.label(u"l_male"_s) + u'/' + labels.label(u"l_female"_s);
    title = titleWithGroup(title + u" - "_s + labels.label(u"l_IndividualScores"_s), groupName, context);
    const bool useAlt = context.settings->Use_AltTeamAbbr;
    ui::Messages dropped;
    ui::CollectingPrompt prompt(context.messages ? *context.messages : dropped);

    rankRows(totals, genderCode, false, separator);

    int written = 0;
    qint64 place = 0;
    // Listed totals are above zero, so the first one differs from this start and takes place 1.
    Decimal previous;
    for (int row = totals.firstRow(); row <= totals.lastRow() && totals.rowCount() > 0; ++row) {
        // The false must match the one given to rankRows; counting mixed points here would list
        // rows out of their sorted order.
        const std::optional<Decimal> total = rowTotal(totals, row, genderCode, false, separator);
        if (!total || *total <= Decimal())
            continue;
        ++written;
        if (context.topHowMany > 0) {
            const qint64 wouldTake = *total == previous ? place : written;
            if (wouldTake > context.topHowMany)
                break;
        }
        common::TeamNameTexts team;
        common::FormatTeamName(teamRow(context, totals.text(row, col::Team).toLongLong()), team,
                               context.settings->Show_countrycode, u"X"_s, *context.settings);
        ScoreLineRow line;
        line.score_seq = rows.size() + 1;
        line.page_title = blankIfEmpty(title);
        if (*total != previous)
            place = written;
        line.athteam_place = place;
        line.age_year = u" "_s;
        line.athteam_name = u" "_s;
        if (context.athletes) {
            const auto athlete = context.athletes->constFind(totals.text(row, col::Athlete).toLongLong());
            // An athlete who is not found keeps the blank name set above but still takes a place.
            if (athlete != context.athletes->constEnd()) {
                common::AthleteTexts texts;
                common::GetAthleteData(*athlete, texts, false, *context.settings, prompt);
                line.athteam_name = blankIfEmpty(texts.name.left(44));
                line.age_year = blankIfEmpty(texts.ageColumn.left(3));
            }
        }
        line.team_name = blankIfEmpty(team.name.left(40));
        line.team_abbr = blankIfEmpty((useAlt ? team.altAbbr : team.abbr).left(15));
        line.pts_score = total->toSingle();
        // The points as the program writes numbers, in the separator in use, for the printout.
        line.score_line = numberText(*total, separator);
        rows.append(line);
        previous = *total;
    }
}

} // namespace velmora::reports
