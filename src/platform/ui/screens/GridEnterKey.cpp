#include "platform/ui/screens/GridEnterKey.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

namespace velmora::ui {

bool IsGridEnterKey(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool StoreCellOnEnter(QAbstractItemDelegate* delegate, QObject* editor, QEvent* event)
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || event->type() != QEvent::KeyPress || !IsGridEnterKey(static_cast<QKeyEvent*>(event)))
        return false;
    emit delegate->commitData(line);
    emit delegate->closeEditor(line, QAbstractItemDelegate::SubmitModelCache);
    return true;
}

void MoveDownAfterEnter(QAbstractItemView* view, const QModelIndex& from)
{
    if (!view || !view->model() || !from.isValid())
        return;
    // The commit may have rebuilt the rows: the cell is known by its row and column.
    const QModelIndex current = view->currentIndex();
    if (!current.isValid() || current.row() != from.row() || current.column() != from.column())
        return;
    // A cell opened again (a refused entry shown for correcting) keeps the cursor.
    if (view->indexWidget(current))
        return;
    const QModelIndex below = view->model()->index(current.row() + 1, current.column(), current.parent());
    if (below.isValid())
        view->setCurrentIndex(below);
}

} // namespace velmora::ui
