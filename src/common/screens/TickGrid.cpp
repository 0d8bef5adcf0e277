/*
 * Shows a grid array as a table whose rows can be ticked with the mouse. The array holds the data
 * and the ticks; the model only reads it, and the view writes ticks into it and then asks the
 * model to repaint. After the array is rebuilt, rebind must run so that the view counts its rows
 * again, while redraw is enough when only values changed. Array and view rows differ by one, since
 * the array counts from 1 and Qt from 0. Changes of ticks made through the grid end with the
 * ticksChanged signal.
 */
#include "common/screens/TickGrid.h"

#include "common/EventList.h"
#include "common/ListHelpers.h"
#include "common/screens/GridColumns.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

namespace velmora::common {

namespace {

constexpr int TickColumn = EventListColumn::Tick;
constexpr int RoundStatusColumn = EventListColumn::RoundStatus;

int twipsToPixels(int twips) { return twips / 15; }

} // namespace

// The model keeps a reference to the array, not a copy, so the array must outlive it.
TickGridModel::TickGridModel(GridArray& array, QObject* parent)
    : QAbstractTableModel(parent), m_array(array), m_roundStatusColumn(RoundStatusColumn)
{
}

void TickGridModel::setColumns(QList<TickGridColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

int TickGridModel::viewColumnOf(int arrayColumn) const
{
    return viewColumnIn(m_columns, arrayColumn);
}

// Call this once the array has its new rows. The empty reset makes attached views drop their
// current cell and ask for all sizes and values again.
void TickGridModel::rebind()
{
    beginResetModel();
    endResetModel();
}

// Unlike a reset, this keeps the current cell and the scroll position. An empty table has no first
// or last index to name, hence the test.
void TickGridModel::redraw()
{
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// An array that does not start at row 1 counts as empty, because data() turns view row 0 into
// array row 1.
int TickGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || m_array.firstRow() != 1 ? 0 : m_array.rowCount();
}

int TickGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TickGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const TickGridColumn& column = m_columns.at(index.column());
    const int row = index.row() + 1;
    // The array can have fewer columns or rows than the layout expects, so such cells are left
    // blank instead of being read.
    if (column.column > m_array.lastColumn() || row > m_array.lastRow())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return column.tick ? QVariant() : QVariant(m_array.text(row, column.column));
    case Qt::CheckStateRole:
        if (column.tick)
            return m_array.boolean(row, column.column) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
    // The tick wins over the round status. A ticked row with letter "D" is yellow across; once
    // unticked it is grey in the status cell and white elsewhere, or grey across when
    // m_colourAcross is set.
    case Qt::BackgroundRole: {
        if (!m_roundColours)
            return {};
        const bool ticked = m_array.lastColumn() >= m_highlightColumn && m_array.boolean(row, m_highlightColumn);
        if (ticked)
            return QColor(255, 255, 0);
        if ((m_colourAcross || column.column == m_statusColumn) && m_array.lastColumn() >= m_roundStatusColumn) {
            const QString letter = m_array.text(row, m_roundStatusColumn);
            if (letter == QLatin1String("D"))
                return QColor(192, 192, 192);
            if (letter == QLatin1String("S"))
                return QColor(0, 255, 255);
        }
        return QColor(255, 255, 255);
    }
    case Qt::ForegroundRole:
        // The fixed row colours are light: their text stays dark whatever the desktop's theme.
        return m_roundColours ? QVariant(QColor(0, 0, 0)) : QVariant();
    default:
        return {};
    }
}

QVariant TickGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return columnHeader(m_columns, section, orientation, role);
}

// Qt's user-checkable flag is left out, so the view never flips a tick box by itself; ticks change
// through the grid's own click handling.
Qt::ItemFlags TickGridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

TickGrid::TickGrid(GridArray& array, QWidget* parent) : QTableView(parent), m_array(array)
{
    m_model = new TickGridModel(array, this);
    m_model->setRoundColours(true);
    setModel(m_model);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
}

void TickGrid::setColumns(const QList<TickGridColumn>& columns)
{
    // The model comes first: the header has no sections for the new columns until the reset, and
    // the sizing below addresses them by index.
    m_model->setColumns(columns);
    for (int i = 0; i < columns.size(); ++i) {
        const TickGridColumn& column = columns.at(i);
        // Each column sizes by this layout: one that stretched in an earlier layout no longer does.
        horizontalHeader()->setSectionResizeMode(i, column.stretch ? QHeaderView::Stretch : QHeaderView::Interactive);
        if (column.stretch)
            continue;
        // A width of 900 twips gives 60 pixels, raised to 72 if the caption needs that much.
        if (column.widthTwips > 0)
            // Never narrower than its caption in the font in use.
            setColumnWidth(i, std::max(twipsToPixels(column.widthTwips), horizontalHeader()->sectionSizeHint(i)));
        else
            resizeColumnToContents(i);
    }
}

// Columns without a set width are measured again, as the new rows may hold longer texts. The reset
// has cleared the current cell, so a list with rows starts at its first row and column.
void TickGrid::rebind()
{
    m_model->rebind();
    for (int i = 0; i < m_model->columns().size(); ++i) {
        const TickGridColumn& column = m_model->columns().at(i);
        if (!column.stretch && column.widthTwips == 0)
            resizeColumnToContents(i);
    }
    if (m_model->rowCount() > 0)
        setCurrentRow(1);
}

bool TickGrid::placeholderShown() const
{
    if (m_placeholderColumn < 0)
        return IsEventListPlaceholder(m_array);
    return m_array.rowCount() == 0
        || (m_array.lastColumn() >= m_placeholderColumn
            && m_array.text(m_array.firstRow(), m_placeholderColumn).trimmed() == QLatin1String("0"));
}

// A row out of range is ignored, which lets callers pass 0 for an empty list.
void TickGrid::setCurrentRow(int row)
{
    if (row < 1 || row > m_model->rowCount())
        return;
    const QModelIndex current = currentIndex();
    setCurrentIndex(m_model->index(row - 1, current.isValid() ? current.column() : 0));
}

bool TickGrid::moveByPageKey(int key)
{
    const int rows = m_model->rowCount();
    const int current = std::max(currentIndex().row(), 0);
    // At least one row per page, and never a division by zero when there is no row to measure. A
    // 300 pixel view with 20 pixel rows moves 15 rows, so Page Down from index 3 of 12 rows stops
    // at index 11.
    const int page = std::max(1, viewport()->height() / std::max(1, rowHeight(0)));
    int target = -1;
    switch (key) {
    case Qt::Key_PageDown:
        target = std::min(rows - 1, current + page);
        break;
    case Qt::Key_PageUp:
        target = std::max(0, current - page);
        break;
    case Qt::Key_End:
        target = rows - 1;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    default:
        return false;
    }
    if (rows <= 0)
        return false;
    setCurrentRow(target + 1);
    scrollTo(m_model->index(target, 0));
    return true;
}

bool TickGrid::takeDialogKey(QKeyEvent* event, bool escapeCloses)
{
    const bool escape = event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier;
    // The test itself moves the list when the key is a page key. An Escape that may close the
    // dialog falls through to false and is left to the caller.
    if ((escape && !escapeCloses) || moveByPageKey(event->key())) {
        event->accept();
        return true;
    }
    return false;
}

void TickGrid::clickRow(int row, bool shift)
{
    if (placeholderShown() || row < 1 || row > m_array.lastRow())
        return;
    if (shift)
        CheckRowRange(m_array, row);
    else
        m_array.set(row, TickColumn, !m_array.boolean(row, TickColumn));
    // The rows in view stay in view; the current cell goes to the heats column.
    const int scroll = verticalScrollBar()->value();
    m_model->redraw();
    // The column to go to may not be among the shown ones; the first column is used then.
    const int column = std::max(0, m_model->viewColumnOf(m_afterClickColumn));
    setCurrentIndex(m_model->index(row - 1, column));
    verticalScrollBar()->setValue(scroll);
    emit ticksChanged();
}

void TickGrid::tickAll(const std::function<void(int row)>& tick)
{
    // The placeholder stands for no round: Select All leaves it unticked.
    if (!placeholderShown())
        TickAllRounds(m_array, tick);
    m_model->redraw();
    emit ticksChanged();
}

void TickGrid::untickAll(const std::function<void(int row)>& untick)
{
    // The row count is tested too, so an empty array is never touched. Unlike tickAll, this also
    // runs over a placeholder row, where clearing a tick does no harm to the rule that it takes
    // none.
    for (int row = m_array.firstRow(); m_array.rowCount() > 0 && row <= m_array.lastRow(); ++row) {
        if (untick)
            untick(row);
        else
            m_array.set(row, TickColumn, false);
    }
    m_model->redraw();
    emit ticksChanged();
}

void TickGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        QTableView::mousePressEvent(event);
        return;
    }
    // The placeholder stands for no round: a click on it changes nothing.
    if (placeholderShown()) {
        setCurrentIndex(index);
        event->accept();
        return;
    }
    // Shift counts as it stands at the click itself.
    const bool shift = event->modifiers() == Qt::ShiftModifier;
    if (m_clickHandler) {
        // With a handler set, the grid does no ticking of its own. The clicked cell is made
        // current first, so the handler already finds it so.
        setCurrentIndex(index);
        m_clickHandler(index, shift);
    } else {
        clickRow(index.row() + 1, shift);
        // clickRow has moved the current cell to its after-click column, so the clicked cell is
        // made current again, once more without letting the view scroll.
        if (m_keepClickedCell) {
            const int scroll = verticalScrollBar()->value();
            setCurrentIndex(index);
            verticalScrollBar()->setValue(scroll);
        }
    }
    event->accept();
}

// Qt reports the second of two quick presses as a double click only. Passing it on makes two quick
// clicks flip a tick twice, back to where it was.
void TickGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is a click of its own.
    mousePressEvent(event);
}

void TickGrid::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // The table view's own Home and End move along the row; here they go to the first and last
    // row.
    case Qt::Key_Home:
        setCurrentRow(1);
        event->accept();
        return;
    case Qt::Key_End:
        setCurrentRow(m_model->rowCount());
        event->accept();
        return;
    case Qt::Key_Space:
    case Qt::Key_Select:
        // Only a click ticks; the window keys make Space on the current row one.
        event->accept();
        return;
    default:
        QTableView::keyPressEvent(event);
    }
}

} // namespace velmora::common
