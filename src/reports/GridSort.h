#pragma once

#include "common/GridArray.h"

#include <QString>

namespace velmora::reports {

// Sorts the rows of a grid array by the cells of one column, in place, as the program's lists
// have always been sorted: numbers by value before texts, texts by character code; order "DESC"
// (any case) sorts descending. Rows with equal keys end where the quicksort puts them.
void SortGridArray(common::GridArray& array, int column, const QString& order = QStringLiteral("ASC"));

// Makes room for row `row` of an array that is filled row by row from 1, columns 0 to
// lastColumn: the first row sizes the array afresh, later ones keep the rows written.
void GrowGridArray(common::GridArray& array, int row, int lastColumn);

} // namespace velmora::reports
