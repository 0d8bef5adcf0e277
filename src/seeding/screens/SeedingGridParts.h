#pragma once

// The grids of the seeding windows (menu, scratch pad, preview, declarations): their captions,
// their look and the keys that end a typed cell. A new seeding window with a grid takes them here.

#include <QAbstractItemView>
#include <QString>
#include <Qt>

class QAbstractItemModel;
class QLabel;
class QTableView;
class QWidget;

namespace velmora::ui {
class GridMessages;
}

namespace velmora::seeding {

// The bold blue caption over a grid; no object name when `name` is empty.
QLabel* makeGridCaption(QWidget* parent, const QString& name, const QString& text = {},
                        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// A grid showing `model`: one cell or row chosen at a time, nothing typed into it unless the
// window allows it, no row numbers, rows a line of text high, no highlighted headings. Its keys
// and clicks hold `messages`, when given, until they have been handled.
QTableView* makeSeedingGrid(QWidget* parent, const QString& name, QAbstractItemModel* model,
                            QAbstractItemView::SelectionBehavior behavior, ui::GridMessages* messages = nullptr);

// Where a key that ends a typed cell moves on to: 1 on (Tab, Enter, Down, Right), -1 back
// (Shift+Tab, Up, Left), 0 staying (the forward and back keys with Shift but Shift+Tab);
// NotAMovingKey for any other key.
constexpr int NotAMovingKey = 2;
int CellMoveOfKey(int key, Qt::KeyboardModifiers modifiers);

} // namespace velmora::seeding
