/*
 * Finds the empty rows that a save would close up, words the effect for the user and asks whether
 * to go on. The row search feeds the texts, and the finished sentences go to the question as its
 * gaps. The last function is separate: it copies one row between two states of a list. What counts
 * as a filled row is left to the caller's function.
 */
#include "crosscountry/PositionGaps.h"

#include "platform/ui/Prompt.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmora::crosscountry {

QList<int> RowsEmptyBeforeLastFilled(int firstRow, int lastRow, const std::function<bool(int row)>& filled)
{
    // 0 stands for "no filled row", so rows are numbered from 1. With rows 1, 4 and 5 of 6 filled
    // this becomes 5, and the result is 2 and 3; row 6 is not a gap.
    int lastFilled = 0;
    for (int r = lastRow; r >= firstRow && lastFilled == 0; --r)
        if (filled(r))
            lastFilled = r;
    QList<int> empty;
    for (int r = firstRow; r < lastFilled; ++r)
        if (!filled(r))
            empty << r;
    return empty;
}

QString RowsText(const QList<int>& rows)
{
    if (rows.isEmpty())
        return QString();
    if (rows.size() == 1)
        return u"Row "_s + QString::number(rows.first());
    constexpr int Named = 10;
    QStringList numbers;
    for (int i = 0; i < rows.size() && i < Named; ++i)
        numbers << QString::number(rows.at(i));
    // Twelve rows give the first ten and "and 2 more".
    if (rows.size() > Named)
        return u"Rows "_s + numbers.join(u", "_s) + u" and "_s + QString::number(rows.size() - Named) + u" more"_s;
    const QString last = numbers.takeLast();
    return u"Rows "_s + numbers.join(u", "_s) + u" and "_s + last;
}

QString RunnersMoveUp(const QList<int>& empty, const QString& one, const QString& many,
                      const std::function<bool(int row)>& filled)
{
    if (empty.isEmpty())
        return QString();
    // The first runner after the first empty row, and the rank the save gives him.
    int next = empty.first() + 1;
    // The search has no upper bound: a filled row must follow the first empty one, as it does for
    // a list from RowsEmptyBeforeLastFilled() with the same `filled`.
    while (!filled(next))
        ++next;
    // Only gaps above that runner move him: with 3, 4 and 7 empty he is in row 5, two gaps precede
    // him, and his rank is 3.
    const auto before = std::count_if(empty.cbegin(), empty.cend(), [next](int r) { return r < next; });
    const bool single = empty.size() == 1;
    return RowsText(empty) + u' ' + (single ? one : many) + u", with runners after "_s + (single ? u"it"_s : u"them"_s)
           + u".\rSaved as it is, the list closes up and each runner after "_s + (single ? u"it"_s : u"them"_s)
           + u" moves up: the runner of row "_s + QString::number(next) + u" is stored with rank "_s
           + QString::number(next - before) + u"."_s;
}

bool CloseUpOnPurpose(ui::Prompt& prompt, const QStringList& gaps, int rowCount)
{
    const QString text = gaps.join(u'\r') + u'\r'
                         + (rowCount == 1 ? u"No saves nothing, so that the row can be filled or deleted."_s
                                          : u"No saves nothing, so that the rows can be filled or deleted."_s)
                         + u"\r\rClose up the list and save ?"_s;
    return prompt.yesNoDefaultNo(text) == ui::Answer::Yes;
}

void TakeRowAsShownThen(common::GridArray& shown, const common::GridArray& then, int row)
{
    if (shown.rowCount() == 0)
        return;
    if (row > shown.lastRow())
        shown.redimPreserve(row);
    // Past the end of `then` each cell becomes one blank, so nothing of the newer row stays.
    for (int c = shown.firstColumn(); c <= shown.lastColumn(); ++c)
        shown.set(row, c, row <= then.lastRow() ? then.value(row, c) : QVariant(u" "_s));
}

} // namespace velmora::crosscountry
