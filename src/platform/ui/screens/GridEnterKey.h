#pragma once

#include <QModelIndex>

class QAbstractItemView;
class QKeyEvent;

namespace velmora::ui {

// Enter in an entry grid takes what was typed into the cell and goes on to the same column of
// the next row, so that values typed one after the other land in rows one after the other. A
// grid whose own rules move its cursor otherwise does not call this.

// Enter or the keypad's Enter, with no other modifier.
bool IsGridEnterKey(const QKeyEvent* key);
// Once the cell's editor has closed: the cell below `from` becomes current; the last row stays,
// and so does a cell that opened again meanwhile.
void MoveDownAfterEnter(QAbstractItemView* view, const QModelIndex& from);

} // namespace velmora::ui
