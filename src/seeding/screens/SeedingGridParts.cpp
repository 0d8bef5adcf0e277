#include "seeding/screens/SeedingGridParts.h"

#include "platform/ui/screens/HoldingGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace velmora::seeding {

QLabel* makeGridCaption(QWidget* parent, const QString& name, const QString& text, Qt::Alignment alignment)
{
    auto* caption = new QLabel(text, parent);
    if (!name.isEmpty())
        caption->setObjectName(name);
    caption->setAlignment(alignment);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setStyleSheet(QStringLiteral("color: #0000FF;"));
    return caption;
}

QTableView* makeSeedingGrid(QWidget* parent, const QString& name, QAbstractItemModel* model,
                            QAbstractItemView::SelectionBehavior behavior, ui::GridMessages* messages)
{
    auto* grid = new ui::HoldingGrid(messages, parent);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setSelectionBehavior(behavior);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setHighlightSections(false);
    return grid;
}

int CellMoveOfKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers & Qt::ShiftModifier;
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
    case Qt::Key_Right:
        return shift ? 0 : 1;
    case Qt::Key_Backtab:
        return -1;
    case Qt::Key_Up:
    case Qt::Key_Left:
        return shift ? 0 : -1;
    default:
        return NotAMovingKey;
    }
}

} // namespace velmora::seeding
