#pragma once

// The grids of the seeding windows (menu, scratch pad, preview, declarations): their captions,
// their look and the editor of a declaration cell. A new seeding window with a grid takes them here.

#include "platform/ui/screens/Typing.h"

#include <QAbstractItemView>
#include <QString>
#include <Qt>

#include <optional>

class QAbstractItemModel;
class QKeyEvent;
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

// Where a key that ends a declaration cell sends the keyboard: the next row's declaration (Tab,
// Enter, Down, Right), the one before (Shift+Tab, Up, Left), nowhere (those keys but Shift+Tab
// with Shift); none for a key the cell takes.
std::optional<ui::CellMove> DeclarationCellMove(const QKeyEvent& key);

// The editor of the declaration cells (DEC) of the declaration pad and of the team declarations,
// on the grid's shared typing: D, S, A or a blank in capitals, every other letter or digit
// dropped, its keys as DeclarationCellMove says, the cell reached by them opened at once.
class DeclarationCellEditor : public ui::TypedGridDelegate {
public:
    // One letter: the cell opens with its code alone and a letter typed takes its place; else it
    // opens with its code and one blank, all selected, so that the letter typed replaces both.
    DeclarationCellEditor(QAbstractItemView* grid, ui::Prompt& prompt, const QString& editorName, bool oneLetter);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    QString openingText(const QModelIndex& index) const override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QString m_editorName;
    bool m_oneLetter;
};

} // namespace velmora::seeding
