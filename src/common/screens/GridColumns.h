#pragma once

#include <QList>
#include <QVariant>
#include <Qt>

namespace velmora::common {

// The header of a grid model that shows chosen columns, each with its `caption` and its cells'
// `alignment`: the captions across the top, aligned as the cells below them and centred
// vertically; nothing down the side.
template <typename Column>
QVariant columnHeader(const QList<Column>& columns, int section, Qt::Orientation orientation, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return columns.at(section).caption;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columns.at(section).alignment | Qt::AlignVCenter);
    return {};
}

// Where the array column `arrayColumn` stands among the shown `columns` (any list of columns
// with their array `column`); -1 when it is not shown.
template <typename Column>
int viewColumnIn(const QList<Column>& columns, int arrayColumn)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).column == arrayColumn)
            return i;
    return -1;
}

} // namespace velmora::common
