/*
 * Shows a grid array in a Qt table view without copying its cells. The model reads the array
 * through a reference at each data() call, so the array must outlive it, and whoever changes the
 * array calls reload() to make the views follow. Headings come first, then column widths, then
 * widenToColumns, since each step measures what the one before has set.
 */
#include "setup/screens/GridArrayModel.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace velmora::setup {

QTableView* makeRowPickGrid(const QString& name, GridArrayModel* model)
{
    // Made without a parent, and setModel does not take ownership of the model: the caller places
    // the grid in a window and keeps the model alive.
    auto* grid = new QTableView;
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    return grid;
}

void setColumnWidthTwips(QTableView* grid, int column, int twips)
{
    QFont bold = grid->font();
    bold.setBold(true);
    const QString heading = grid->model()->headerData(column, Qt::Horizontal).toString();
    const int needed = QFontMetrics(bold).horizontalAdvance(heading) + 14;
    // Twips become pixels at 15 to one, rounded down: 700 gives 46, but a heading 60 pixels wide
    // needs 74, and 74 wins.
    grid->setColumnWidth(column, std::max(twips / 15, needed));
}

void widenToColumns(QWidget* window, QTableView* grid)
{
    // Room for the vertical scroll bar is counted even while it is not shown, so its later
    // appearance covers no column.
    int needed = grid->verticalScrollBar()->sizeHint().width() + 2 * grid->frameWidth() + 2;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (!grid->isColumnHidden(c))
            needed += grid->columnWidth(c);
    }
    if (window->width() < needed)
        window->resize(needed, window->height());
}

GridArrayModel::GridArrayModel(const common::GridArray& array, QObject* parent)
    : QAbstractTableModel(parent), m_array(array)
{
}

int GridArrayModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_array.rowCount();
}

int GridArrayModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_array.columnCount();
}

QVariant GridArrayModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_array.rowCount() || index.column() >= m_array.columnCount())
        return {};
    // With a first row and column of 1, model cell (0, 0) reads array cell (1, 1).
    if (role == Qt::DisplayRole)
        return m_array.text(arrayRow(index.row()), m_array.firstColumn() + index.column());
    if (role == Qt::TextAlignmentRole)
        return int(m_alignment.value(index.column(), Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

QVariant GridArrayModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_headings.value(section);
    if (role == Qt::TextAlignmentRole)
        return int(m_alignment.value(section, Qt::AlignLeft | Qt::AlignVCenter));
    if (role == Qt::FontRole) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::ForegroundRole)
        return QColor(Qt::blue);
    return {};
}

void GridArrayModel::setHeadings(const QStringList& headings)
{
    m_headings = headings;
    // An array without columns would give -1 as the last section; it is held at 0.
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
}

void GridArrayModel::setAlignment(int column, Qt::Alignment alignment)
{
    // No signal is sent, so a view already on screen needs a reload() to show the change.
    m_alignment.insert(column, alignment);
}

void GridArrayModel::reload()
{
    // The reset makes attached views read sizes and cells afresh, and also drops their selection
    // and current row.
    beginResetModel();
    endResetModel();
}

} // namespace velmora::setup
