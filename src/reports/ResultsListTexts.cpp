/*
 * Lays out reports as plain text in fixed character columns and stores them line by line through
 * AddPlainTextLine. The finish list and the rank list first write the parameters row and stop when
 * that fails; the score table writes lines alone. In each writer a local emitLine shares one
 * running counter with SetPlainHeadingLevel, so the heading and its rule must be marked right
 * after they are written. The lines go in under one transaction, committed at the end. Headings
 * and rows are built separately, so a changed width must be changed in both.
 */
#include "reports/ResultsListTexts.h"

#include "common/TextHelpers.h"
#include "platform/errors/Error.h"
#include "reports/PlainTextLines.h"

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

// The text right-aligned in (or cut to its last) n characters; left-aligned in (or cut to its
// first) n. Each is made at once: lists make a few a line for thousands of lines.
QString rightIn(const QString& text, int n)
{
    // A width of zero or less must be caught here: QString::right and QString::left give back the
    // whole text for a negative count, which would push the later columns out of place. In six
    // columns "42" becomes four blanks and "42", and "1234567" becomes "234567".
    if (n <= 0)
        return QString();
    return text.size() >= n ? text.right(n) : QString(n - text.size(), u' ') + text;
}
QString padTo(const QString& text, int n)
{
    if (n <= 0)
        return QString();
    return text.size() >= n ? text.left(n) : text + QString(n - text.size(), u' ');
}

// The number a cell's text starts with.
double cellNumber(const common::GridArray& array, int row, int column)
{
    return common::LeadingNumber(array.text(row, column));
}

} // namespace

bool WriteListParameters(db::Database& reports, const QString& title, const ReportHeaderSettings& header,
                         const MainLanguageLabels& labels, ui::Prompt& prompt)
{
    ParametersRow parameters(reports);
    if (!FillReportParameters(parameters, u"B"_s, 9, header, labels)) {
        prompt.message(u"Problem entering report parameters !"_s);
        return false;
    }
    SetPlainSheetParameters(parameters, title);
    parameters.save();
    return true;
}

void WriteResultsParameters(db::Database& reports, const common::GridArray& finishers, const QString& title,
                            const PlainListEvent& event, bool fullLayout, bool chuteColumn,
                            const ReportHeaderSettings& header, const MainLanguageLabels& labels, ui::Prompt& prompt)
{
    if (!WriteListParameters(reports, title, header, labels, prompt))
        return;
    QString heading;
    // These widths must match the rows below. Without the chute the line is 5 + 8 + 32 + 25 + 12 +
    // 7 = 89 characters, with it 96. The name heading takes 30 because a row puts the name in 27
    // and the short mark in the next 3.
    if (fullLayout) {
        heading = QString(5, u' ');
        if (chuteColumn)
            heading += rightIn(labels.label(u"l_chute"_s).left(6).trimmed(), 6) + u" "_s;
        // A long label is cut to its first six characters before rightIn, which would otherwise
        // keep its last six: "Competitor" becomes "Compet", not "etitor".
        heading += rightIn(labels.label(u"l_compnum"_s).left(6).trimmed(), 6) + u"  "_s
            + padTo(labels.label(u"l_name"_s), 30) + u"  "_s
            + padTo(labels.label(header.Meet.TeamWord == u"School"_s ? u"l_school"_s : u"l_team"_s), 25)
            + rightIn(labels.label(u"l_time"_s), 12) + rightIn(labels.label(u"l_points"_s), 7);
    } else {
        heading = QString(8, u' ') + rightIn(labels.label(u"l_time"_s), 12);
    }

    // The counter starts at 1 and is raised before each line: the heading is line 2.
    float seq = 1;
    const auto emitLine = [&](int lookAhead, const QString& text) {
        AddPlainTextLine(reports, seq, lookAhead, event.eventPtr, event.eventTitle, 1, u"I"_s, event.eventNumText,
                         u"F"_s, u"V"_s, u" "_s, text, u" "_s);
    };
    db::Transaction batch(reports);
    emitLine(4, heading);
    emitLine(0, QString(heading.size(), u'='));
    // The heading and its rule print again over every further page of the list.
    SetPlainHeadingLevel(reports, 1, seq - 1, seq, 1);
    int place = 0;
    // A line a runner: the layer checks the values it writes (see LayerCheckedWrites).
    const db::LayerCheckedWrites checkedWrites(reports);
    // Row 0 is passed over even when the grid starts there, and an empty grid gives no lines. A
    // row that is left out is skipped before place is raised, so the printed places stay
    // consecutive: competitor numbers 101, 0 and 102 print as places 1 and 2.
    for (int r = std::max(1, finishers.firstRow()); finishers.rowCount() > 0 && r <= finishers.lastRow(); ++r) {
        QString line;
        if (fullLayout) {
            if (cellNumber(finishers, r, 2) == 0)
                continue;
            line = rightIn(QString::number(++place), 5);
            if (chuteColumn)
                line += rightIn(finishers.text(r, 1), 6) + u" "_s;
            line += rightIn(finishers.text(r, 2), 6) + u"  "_s + padTo(finishers.text(r, 4), 27)
                + rightIn(finishers.text(r, 5), 3) + u"  "_s + padTo(finishers.text(r, 6), 25)
                + rightIn(finishers.text(r, 3), 12);
            if (!common::isBlank(finishers.text(r, 12)))
                line += rightIn(finishers.text(r, 12), 7);
        } else {
            if (cellNumber(finishers, r, 9) == 0)
                continue;
            line = rightIn(QString::number(++place), 8) + rightIn(finishers.text(r, 3), 12);
        }
        emitLine(1, line);
    }
    batch.commit();
}

bool WriteRankList(db::Database& reports, const common::GridArray& ranks, const QString& title,
                   const PlainListEvent& event, const ReportHeaderSettings& header, const MainLanguageLabels& labels,
                   ui::Prompt& prompt)
{
    if (!WriteListParameters(reports, title, header, labels, prompt))
        return false;
    // Seven blanks and eight characters of label cover the 6 + 9 characters that place and number
    // take in a row; the whole line is 15 + 2 + 35 + 2 + 25 = 79 wide.
    const QString heading = QString(7, u' ') + rightIn(labels.label(u"l_compnum"_s).left(8).trimmed(), 8) + u"  "_s
        + padTo(labels.label(u"l_name"_s), 35) + u"  "_s
        + padTo(labels.label(header.Meet.TeamWord == u"School"_s ? u"l_school"_s : u"l_team"_s), 25);
    // The counter starts at 1 and is raised before each line: the heading is line 2.
    float seq = 1;
    const auto emitLine = [&](int lookAhead, const QString& text) {
        AddPlainTextLine(reports, seq, lookAhead, event.eventPtr, event.eventTitle, 1, u"I"_s, event.eventNumText,
                         u"F"_s, u" "_s, u" "_s, text, u" "_s);
    };
    db::Transaction batch(reports);
    emitLine(4, heading);
    emitLine(0, QString(heading.size(), u'='));
    // Two lines have been written since seq stood at 1, so seq - 1 and seq are 2 and 3, the
    // heading and its rule. Another emitLine before this call would shift the pair.
    SetPlainHeadingLevel(reports, 1, seq - 1, seq, 1);
    int place = 0;
    for (int r = std::max(1, ranks.firstRow()); ranks.rowCount() > 0 && r <= ranks.lastRow(); ++r) {
        if (cellNumber(ranks, r, 1) == 0)
            continue;
        emitLine(1, rightIn(QString::number(++place), 6) + rightIn(ranks.text(r, 1), 9) + u"  "_s
                        + padTo(ranks.text(r, 2), 35) + u"  "_s + padTo(ranks.text(r, 3), 25));
    }
    batch.commit();
    return true;
}

// Sub-event j owns five columns of results: mark at 1 + 5j, points at 2 + 5j, running total at 3 +
// 5j, age-graded mark and percentage at 4 + 5j and 5 + 5j. For j = 2 these are columns 11 to 15.
// The athlete's own fields start at baseColumn, which must lie past the last of them.
bool RenderScoredResultText(db::Database& reports, const common::GridArray& results, const common::GridArray& subEvents,
                            int subEventCount, const QString& eventTitle, qint64 eventPtr, int baseColumn,
                            const common::MeetServices& services, const MainLanguageLabels& labels)
{
    const int n = subEventCount;
    const int pageWidth = n >= 8 ? 132 : (n >= 6 ? 96 : 79);
    const QString itemType = n >= 8 ? u"W"_s : (n >= 6 ? u"V"_s : u"P"_s);
    const int firstWidth = n == 7 ? 7 : 9;
    // What the other cells leave: 4 for the place, 5 for the total, 9 a sub-event and 5 for the
    // day-one column. Ten sub-events leave 132 - 4 - 5 - 90 - 5 = 28, five leave 79 - 4 - 5 - 45 =
    // 25.
    const int nameWidth = pageWidth - 4 - 5 - 9 * n - (n > 6 ? 5 : 0);
    const int dayBreak = (n == 7 || n == 8) ? 4 : (n == 10 ? 5 : 0); // the first day ends after this sub-event
    // With seven sub-events the first column is 7 wide instead of 9, so the lines end two
    // characters early and the rules are shortened to match.
    const int d = n == 7 ? 2 : 0;
    const auto columnWidth = [&](int j) { return j == 0 ? firstWidth : 9; };
    const common::MeetSettingsRecord& settings = services.settings();

    float seq = 0;
    QString groupHeading = u" "_s;
    const auto emitLine = [&](int lookAhead, const QString& text) {
        AddPlainTextLine(reports, seq, lookAhead, eventPtr, eventTitle, 1, u"I"_s, u" "_s, u"F"_s, itemType,
                         groupHeading, text, u" "_s);
    };
    // A line of the sub-event columns, the day-one column at the break.
    const auto columns = [&](const std::function<QString(int)>& cell, const QString& atBreak) {
        QString text;
        for (int j = 0; j < n; ++j) {
            text += rightIn(cell(j), columnWidth(j));
            if (j + 1 == dayBreak)
                text += atBreak;
        }
        return text;
    };

    db::Transaction batch(reports);
    emitLine(2, QString(nameWidth, u' ') + rightIn(labels.label(u"l_points"_s), 9)
                    + columns([&](int j) { return subEvents.text(j + 1, 2).trimmed(); }, u" Day1"_s));
    emitLine(0, QString(4, u' ') + QString(pageWidth - d - 4, u'-'));
    SetPlainHeadingLevel(reports, 1, seq - 1, seq, 1);

    QString previousGroup;
    const int B = baseColumn;
    for (int r = std::max(1, results.firstRow()); results.rowCount() > 0 && r <= results.lastRow(); ++r) {
        const QString group = results.text(r, B + 11);
        // A group line is printed whenever the group text changes, so rows must come ordered by
        // group or a heading repeats. previousGroup starts empty, so leading rows without a group
        // get none. groupHeading is set before emitLine because the lambda reads it at the call.
        if (group != previousGroup) {
            previousGroup = group;
            groupHeading = common::isBlank(group) ? u" "_s : group;
            if (!common::isBlank(group)) {
                emitLine(1, u"    ---- "_s + group + u" ----"_s);
                SetPlainHeadingLevel(reports, 1, seq, seq, 2);
            }
        }
        groupHeading = common::isBlank(group) ? u" "_s : group;
        const int place = int(common::LeadingNumber(results.text(r, B + 2)));
        const QString blanks5(5, u' ');
        // The look-ahead equals the number of lines this athlete takes: marks, points, totals and
        // dashes make 4, the two age-graded lines make it 6. "DNF " fills the same four characters
        // as a place and its blank.
        emitLine(settings.show_AgeGrade ? 6 : 4,
                 (place == 0 ? u"DNF "_s : rightIn(QString::number(place), 3) + u" "_s)
                     + padTo(results.text(r, B + 6), nameWidth) + blanks5
                     + columns([&](int j) { return results.text(r, 1 + 5 * j); }, blanks5));
        emitLine(0, u"    "_s + padTo(results.text(r, B + 10), nameWidth) + blanks5
                        + columns([&](int j) { return results.text(r, 2 + 5 * j); }, blanks5));
        if (settings.show_AgeGrade) {
            emitLine(0, u"    "_s + padTo(labels.label(u"l_agegradedmark"_s) + u":"_s, nameWidth) + blanks5
                            + columns([&](int j) { return results.text(r, 4 + 5 * j); }, blanks5));
            emitLine(0, u"    "_s + padTo(labels.label(u"l_agegradedpercent"_s) + u":"_s, nameWidth) + blanks5
                            + columns([&](int j) { return results.text(r, 5 + 5 * j); }, blanks5));
        }
        QString age = results.text(r, B + 9);
        if (settings.suppress_age && settings.Enter_ages && !settings.showbirthyear_insteadofage)
            age.clear();
        const double teamPoints = common::LeadingNumber(results.text(r, B + 5));
        if (teamPoints > 0)
            age += u" "_s + labels.label(u"l_teampoints"_s) + u": "_s + results.text(r, B + 5);
        const double total = common::LeadingNumber(results.text(r, B));
        const double dayOne = common::LeadingNumber(results.text(r, B + 1));
        emitLine(0, u"    "_s + padTo(age.trimmed(), nameWidth)
                        + rightIn(total == 0 ? QString() : results.text(r, B), 5)
                        + columns(
                            [&](int j) {
                                QString running = results.text(r, 3 + 5 * j);
                                if (running.trimmed() == u"-9999"_s)
                                    running = u"0"_s;
                                // A sub-event not yet held has no total to show.
                                if (running.trimmed().isEmpty())
                                    return QString();
                                return u"("_s + running.trimmed() + u")"_s;
                            },
                            rightIn(dayOne == 0 ? QString() : results.text(r, B + 1), 5)));
        // The 4 + nameWidth + 1 blanks and the dashes add up to pageWidth - d, so this rule ends
        // exactly where the one under the heading does.
        emitLine(0, u"    "_s + QString(nameWidth, u' ') + u" "_s + QString(pageWidth - nameWidth - 5 - d, u'-'));
    }
    batch.commit();
    return true;
}

} // namespace velmora::reports
