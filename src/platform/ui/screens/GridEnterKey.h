#pragma once

#include <QModelIndex>

class QAbstractItemDelegate;
class QAbstractItemView;
class QEvent;
class QKeyEvent;
class QObject;

namespace velmora::ui {

// Enter in an entry grid takes what was typed into the cell and goes on to the same column of
// the next row, so that values typed one after the other land in rows one after the other. A
// grid whose own rules move its cursor otherwise does not call this.

// Enter or the keypad's Enter, with no other modifier.
bool IsGridEnterKey(const QKeyEvent* key);
// Enter in a delegate's line editor stores the cell at once, not on a later turn of the event
// loop as the toolkit's delegate does: the key typed next finds the cell closed and the grid as
// the commit left it. True when the key was taken; for a delegate's event filter.
bool StoreCellOnEnter(QAbstractItemDelegate* delegate, QObject* editor, QEvent* event);
// Called once the cell's editor has closed, still inside the Enter key's handling: the cell
// below `from` becomes current at once, so the key typed next reaches the row below however
// fast it follows (keys already waiting in the queue included). The last row stays, and so
// does a cell that opened again (a refused entry shown for correcting) or a cursor the commit
// moved elsewhere.
void MoveDownAfterEnter(QAbstractItemView* view, const QModelIndex& from);

} // namespace velmora::ui
