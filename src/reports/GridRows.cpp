/*
 * Sizes a grid array row by row, starting it afresh at row 1.
 */
#include "reports/GridRows.h"

namespace velmora::reports {

void GrowGridArray(common::GridArray& array, int row, int lastColumn)
{
    if (row == 1)
        array.redim(1, 1, 0, lastColumn);
    else
        array.redimPreserve(row);
}

} // namespace velmora::reports
