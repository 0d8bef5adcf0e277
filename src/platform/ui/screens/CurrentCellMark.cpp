#include "platform/ui/screens/CurrentCellMark.h"

#include "platform/ui/screens/WidgetObject.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTableView>

namespace velmora::ui {

namespace {

// The application's style, the current cell of a grid or list that has the keyboard framed.
class CurrentCellStyle : public QProxyStyle {
public:
    CurrentCellStyle() : QProxyStyle(QApplication::style()->name()) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_FrameFocusRect || !(option->state & State_Item)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        painter->save();
        // Dark enough to stand out on the highlight of a chosen row and on a plain one alike.
        QPen frame(option->palette.color(QPalette::Active, QPalette::Highlight).darker(170));
        frame.setWidth(2);
        frame.setJoinStyle(Qt::MiterJoin);
        painter->setPen(frame);
        painter->setBrush(Qt::NoBrush);
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->drawRect(QRectF(option->rect).adjusted(1, 1, -1, -1));
        painter->restore();
    }
};

void showCurrentCell(QAbstractItemView& view)
{
    QItemSelectionModel* selection = view.selectionModel();
    const QAbstractItemModel* model = view.model();
    // The toolkit's file chooser goes to the place its side list's current row names.
    if (!selection || !model || qobject_cast<QHeaderView*>(&view) || qobject_cast<QFileDialog*>(view.window())
        || model->rowCount(view.rootIndex()) == 0)
        return;
    const auto* table = qobject_cast<const QTableView*>(&view);
    const QModelIndex current = view.currentIndex();
    if (current.isValid() && !(table && table->isColumnHidden(current.column())))
        return;
    int column = 0;
    if (table) {
        const QHeaderView* header = table->horizontalHeader();
        column = -1;
        for (int visual = 0; visual < header->count() && column < 0; ++visual)
            if (!header->isSectionHidden(header->logicalIndex(visual)))
                column = header->logicalIndex(visual);
    }
    const QModelIndex cell = model->index(current.isValid() ? current.row() : 0, column, view.rootIndex());
    if (cell.isValid() && (cell.flags() & Qt::ItemIsEnabled))
        selection->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
}

} // namespace

CurrentCellMark::CurrentCellMark()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QApplication::instance()->installEventFilter(this);
    // Once: the application owns it, and keeps it past this watch.
    if (!dynamic_cast<CurrentCellStyle*>(QApplication::style()))
        QApplication::setStyle(new CurrentCellStyle);
}

CurrentCellMark::~CurrentCellMark()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool CurrentCellMark::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusIn || !IsWidgetObject(watched))
        return false;
    // A click makes the cell it is on current itself.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (auto* view = qobject_cast<QAbstractItemView*>(watched);
        view && reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason)
        showCurrentCell(*view);
    return false;
}

} // namespace velmora::ui
