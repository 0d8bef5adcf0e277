/*
 * Small helpers that read cells and lane orders as whole numbers and write padded numbers, shared
 * by the seeding code.
 */
#include "seeding/SeedingRows.h"

#include "common/TextHelpers.h"

namespace velmora::seeding {

int cellNumber(const common::GridArray& rows, int row, int column)
{
    const QVariant& value = rows.value(row, column);
    if (value.typeId() == QMetaType::QString)
        return int(common::LeadingNumber(value.toString()));
    return value.toInt();
}

QString padNumber(qint64 number, int width)
{
    return QString::number(number).rightJustified(width, u'0');
}

int laneAt(const QStringList& order, int k)
{
    // The list has n + 1 entries with entry 0 unused, so a k outside 1 to n yields lane 0 instead
    // of reading past the end.
    if (k < 1 || k >= order.size())
        return 0;
    return int(common::LeadingNumber(order.at(k)));
}

QStringList emptyLaneOrder(int n)
{
    QStringList order;
    for (int k = 0; k <= qMax(n, 0); ++k)
        order.append(QStringLiteral("0"));
    return order;
}

} // namespace velmora::seeding
