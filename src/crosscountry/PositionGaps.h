#pragma once

#include "common/GridArray.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmora::ui {
class Prompt;
}

namespace velmora::crosscountry {

// A chute's ranks and its times are kept by position: the n-th filled row is stored as rank n.
// Rows left empty before the last filled one are closed up by a save, and every row after one
// moves up a place; empty rows after the last filled one are none of these.
QList<int> RowsEmptyBeforeLastFilled(int firstRow, int lastRow, const std::function<bool(int row)>& filled);

// "Row 4", "Rows 3 and 7", "Rows 3, 7 and 12"; past ten rows the first ten "and 5 more".
QString RowsText(const QList<int>& rows);

// What closing a list of runners up over `empty` does, in the words of a save's question:
// "Row 3 is empty, with runners after it." and, on a line of its own, "Saved as it is, the list
// closes up and each runner after it moves up: the runner of row 4 is stored with rank 3." `one` and `many` say what the
// rows are ("is empty", "are empty"); `filled` tells the rows that hold a runner.
QString RunnersMoveUp(const QList<int>& empty, const QString& one, const QString& many,
                      const std::function<bool(int row)>& filled);

// A save of a list with such rows asks first. Each of `gaps` says which rows and what moves;
// Yes, chosen on purpose, closes the list up; No, the default, saves nothing, so that the rows
// can be filled or deleted. True to close up.
bool CloseUpOnPurpose(ui::Prompt& prompt, const QStringList& gaps, int rowCount);

// A row typed while keys typed on past a save's message went on was typed against the list as it
// showed then (`then`), whatever the save has shown since: `shown`, the list as the last load
// showed it, takes that row from `then` (an empty row past its end). Nothing for a list never shown.
void TakeRowAsShownThen(common::GridArray& shown, const common::GridArray& then, int row);

} // namespace velmora::crosscountry
