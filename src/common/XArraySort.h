#pragma once

#include <QString>

namespace velmora::common {

class GridArray;

// Sorts the rows of a grid array, whole rows at a time, by the value of one column:
// numbers by value, texts character by character by code, empty cells first. Ascending
// unless the order is "DESC" (in any case of letters). Rows with equal values keep no
// promised order.
class XArraySort {
public:
    void Sort(GridArray& array, int column, const QString& order = QStringLiteral("ASC"));
};

} // namespace velmora::common
