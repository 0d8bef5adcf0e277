#include "platform/ui/screens/CurrentCellMark.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace velmora::ui {

CurrentCellStyle::CurrentCellStyle() : QProxyStyle(QApplication::style()->name())
{
}

QColor CurrentCellStyle::frameColour(const QPalette& palette)
{
    // Dark enough to stand out on the highlight of a chosen row and on a plain one alike.
    return palette.color(QPalette::Active, QPalette::Highlight).darker(170);
}

void CurrentCellStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    // A grid's or a list's current cell while it has the keyboard.
    if (element != PE_FrameFocusRect || !(option->state & State_Item)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    painter->save();
    QPen frame(frameColour(option->palette));
    frame.setWidth(2);
    frame.setJoinStyle(Qt::MiterJoin);
    painter->setPen(frame);
    painter->setBrush(Qt::NoBrush);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->drawRect(QRectF(option->rect).adjusted(1, 1, -1, -1));
    painter->restore();
}

void CurrentCellStyle::install()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || qobject_cast<CurrentCellStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new CurrentCellStyle);
}

} // namespace velmora::ui
