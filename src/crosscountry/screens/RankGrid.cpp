/*
 * Shows a rank array in an editable table and holds the small helpers the windows around it share.
 * RankGridModel reads the array directly and keeps no cells of its own, so whoever changes the
 * array must tell the model through refresh(), cellsChanged() or appendRows(). RankGridDelegate
 * supplies the cell editors, while the storing of what is typed is left to the window. The
 * remaining functions style the grid, end an edit, run commands with their failures told, and ask
 * for a chute.
 */
#include "crosscountry/screens/RankGrid.h"

#include "common/TextHelpers.h"
#include "crosscountry/ChuteRanks.h"
#include "crosscountry/RaceFinishers.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/errors/WriteRefusal.h"

#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace velmora::crosscountry {

using namespace RankColumn;

// Only the first two alignments are given; Name and Team fall back to left in data() and
// headerData().
RankGridModel::RankGridModel(const common::GridArray& array, QObject* parent)
    : RankGridModel(array,
                    GridColumns{RankLastColumn + 1,
                                {u"Rank"_s, u"Comp#"_s, u"Name"_s, u"Team"_s},
                                {Qt::AlignRight, Qt::AlignHCenter},
                                {Rank, CompNo}},
                    parent)
{
}

RankGridModel::RankGridModel(const common::GridArray& array, GridColumns columns, QObject* parent)
    : QAbstractTableModel(parent)
    , m_array(array)
    , m_columns(std::move(columns))
{
}

// Nothing stands between the two calls because the array has already changed. A reset makes views
// drop their selection and current cell, so prefer the other two notices where they suffice.
void RankGridModel::refresh()
{
    beginResetModel();
    endResetModel();
}

void RankGridModel::cellsChanged()
{
    // An empty grid has no last cell to name, so nothing is sent.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// The rows must be added inside `grow`, not before the call, because rowCount() reads the live
// array and views expect the old count until the insertion is announced. `grow` must add exactly
// `count` rows: with 20 rows and a count of 5, rows 20 to 24 are announced.
void RankGridModel::appendRows(int count, const std::function<void()>& grow)
{
    if (count <= 0)
        return;
    const int before = rowCount();
    beginInsertRows(QModelIndex(), before, before + count - 1);
    grow();
    endInsertRows();
}

int RankGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_array.rowCount();
}

int RankGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns.count;
}

QVariant RankGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Grid rows start at 0 and array rows at firstRow(): if that is 1, grid row 0 shows array row
    // 1.
    const int row = index.row() + m_array.firstRow();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_array.text(row, index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns.alignments.value(index.column(), Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

QVariant RankGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return m_columns.captions.value(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns.alignments.value(section, Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags RankGridModel::flags(const QModelIndex& index) const
{
    // Only the typed columns gain the editable flag; without it the view opens no editor on a
    // cell.
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && m_columns.typed.contains(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool RankGridModel::setData(const QModelIndex&, const QVariant&, int)
{
    // The window's update handler writes the array; the grid itself stores nothing.
    return false;
}

RankGridDelegate::RankGridDelegate(QTableView* view, ui::Prompt& prompt)
    : ui::TypedGridDelegate(view, prompt)
{
}

void RankGridDelegate::setFreeColumn(int column, int maxLength)
{
    m_freeColumns.insert(column, maxLength);
}

QWidget* RankGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* line = new QLineEdit(parent);
    line->setObjectName(QStringLiteral("gridEditor"));
    line->setFrame(false);
    // A free column gets its length limit alone and leaves before the digit validator is set.
    if (const auto free = m_freeColumns.constFind(index.column()); free != m_freeColumns.constEnd()) {
        line->setMaxLength(*free);
        return line;
    }
    line->setMaxLength(5);
    // Digits, the minus sign and blanks; every other character is dropped as it is typed.
    line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9 ]*")), line));
    return line;
}

QString RankGridDelegate::openingText(const QModelIndex& index) const
{
    // The added blank makes leaving the cell run its check even when nothing was typed.
    return index.data(Qt::EditRole).toString().trimmed() + QLatin1Char(' ');
}

void StyleListCaptions(QTableView* grid)
{
    QFont caption = grid->horizontalHeader()->font();
    caption.setBold(true);
    grid->horizontalHeader()->setFont(caption);
    grid->horizontalHeader()->setStyleSheet(u"QHeaderView::section { color: blue; }"_s);
}

// Commits before closing, since closing first would throw away the typed text. When the current
// cell has no editor, nothing happens.
void EndGridEdit(QTableView* grid, RankGridDelegate* delegate)
{
    if (QWidget* editor = grid->indexWidget(grid->currentIndex())) {
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// Catches whatever derives from std::exception; anything else thrown passes through to the caller.
bool RunOrTell(ui::Prompt& prompt, const QString& commandName, const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const std::exception& e) {
        prompt.error(u"Error: "_s + errors::failureOfCommand(commandName, e));
        return false;
    }
}

int AskChuteNumber(ui::Prompt& prompt)
{
    const QString answer = prompt.input(u"Select Chute Number (1-10) :"_s, QString(), u"1"_s);
    if (answer.isEmpty())
        return 0;
    const double chute = std::nearbyint(common::LeadingNumber(answer));
    // "10" is accepted, "11" fails the range and "010" fails on its length. The range test is
    // negated as a whole, so a value that is not a number would be refused too.
    if (answer.size() >= 3 || !(chute >= 1 && chute <= 10)) {
        prompt.message(u"Invalid Chute Number !\r\rValid chutes are from 1 to 10."_s);
        return 0;
    }
    return int(chute);
}

QPushButton* AddColumnButton(QVBoxLayout* column, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    column->addWidget(button);
    return button;
}

int RankColumnWidth(const QTableView& grid)
{
    const QFontMetrics metrics(grid.font());
    // At least 40 pixels, or the width of the highest rank plus four average characters of margin.
    return std::max(600 / 15, metrics.horizontalAdvance(QString::number(MaxRaceFinishers)) + 4 * metrics.averageCharWidth());
}

} // namespace velmora::crosscountry
