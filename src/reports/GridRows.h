#pragma once

#include "common/GridArray.h"

namespace velmora::reports {

// Makes room for row `row` of an array that is filled row by row from 1, columns 0 to
// lastColumn: the first row sizes the array afresh, later ones keep the rows written.
void GrowGridArray(common::GridArray& array, int row, int lastColumn);

} // namespace velmora::reports
