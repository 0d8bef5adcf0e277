#include "platform/ui/screens/GridEnterKey.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>

namespace velmora::ui {

bool IsGridEnterKey(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void MoveDownAfterEnter(QAbstractItemView* view, const QModelIndex& from)
{
    if (!view || !from.isValid())
        return;
    // Queued: the editor closes and its value is stored first; a view gone by then is left be.
    const QPersistentModelIndex cell(from);
    QTimer::singleShot(0, view, [view, cell] {
        // A cell opened again (a refused entry shown for correcting) keeps the cursor.
        if (!cell.isValid() || view->currentIndex() != QModelIndex(cell) || view->indexWidget(QModelIndex(cell)))
            return;
        const QModelIndex below = cell.sibling(cell.row() + 1, cell.column());
        if (below.isValid())
            view->setCurrentIndex(below);
    });
}

} // namespace velmora::ui
