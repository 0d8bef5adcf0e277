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

QString heatLaneKey(int heat, int lane)
{
    if (heat < 0 || heat > 999 || lane < 0 || lane > 999)
        return padNumber(heat, 3) + padNumber(lane, 3);
    // Made for every row dealt: six digits written in place.
    QString key(6, u'0');
    QChar* digits = key.data();
    for (int i = 2; i >= 0; --i, heat /= 10)
        digits[i] = QChar(u'0' + heat % 10);
    for (int i = 5; i >= 3; --i, lane /= 10)
        digits[i] = QChar(u'0' + lane % 10);
    return key;
}

int laneAt(const QStringList& order, int k)
{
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
