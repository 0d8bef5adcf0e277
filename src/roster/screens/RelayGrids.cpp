/*
 * Puts the relay legs grid and the relay entries list on screen: their models, cell editors and
 * key handling, with two helpers for laying out grids. The rules themselves sit in RelayLegs,
 * LegGridKeys and RelayEntries, which the classes here ask about editable columns, tips and typed
 * keys. A key typed in a leg cell passes through LegGridKeys before the shared typing sees it. In
 * the entries list the pane first decides whether a cell opens, then the delegate builds its
 * editor and filters its keys. Model rows count from 0 and array rows from 1, hence the added 1 in
 * the row callbacks.
 */
#include "roster/screens/RelayGrids.h"

#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/ui/screens/Hourglass.h"
#include "roster/screens/EntriesGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace velmora::roster {

namespace {

namespace C = RelCol;

// The most characters a cell of the entries list takes. Columns without a case get 32767,
// QLineEdit's own default, so they are in effect unlimited.
int typingLimit(int col)
{
    switch (col) {
    case C::Letter:
    case C::Sex:
    case C::Dec:
        return 1;
    case C::Division:
        return 2;
    case C::Age:
    case C::Pl:
        return 3;
    case C::HeatLane:
        return 5;
    case C::Notes:
        return 60;
    default:
        return 32767;
    }
}

} // namespace

// ---------------------------------------------------------------- lists to pick from

void LayOutGrid(ui::Prompt& prompt, const QString& procedure, const std::function<void()>& layout)
{
    try {
        // Only errors::Error becomes a message; other exceptions pass to the caller. Steps the
        // layout finished before throwing stay done.
        layout();
    } catch (const errors::Error& e) {
        prompt.message(procedure + QStringLiteral(" Error: ") + errors::numberedFailureOfCommand(QString(), e, QStringLiteral(" ")),
                       prompt.caption(), ui::Icon::None);
    }
}

int fittedWidth(QTableView* view, int column, int twips)
{
    const QString caption = view->model()->headerData(column, Qt::Horizontal).toString().trimmed();
    const QFontMetrics metrics(view->horizontalHeader()->font());
    // The wider of the set width and the caption plus 12 pixels: with 40 pixels set and a caption
    // measuring 50, the column gets 62. A blank caption leaves the set width alone.
    return qMax(ui::twipsToPixels(twips), caption.isEmpty() ? 0 : metrics.horizontalAdvance(caption) + 12);
}

QVariant RelayListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // A cell's own colour wins over its row's. An invalid answer means the cell has none, and the
    // row's colour is asked for next.
    if (role == Qt::BackgroundRole && cellBackground) {
        const QVariant cell = cellBackground(index.row() + 1, index.column());
        if (cell.isValid())
            return cell;
    }
    if (role == Qt::BackgroundRole && background)
        return background(index.row() + 1);
    if (role == Qt::TextAlignmentRole && centred.contains(index.column()))
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    // Once a tip function is set it alone decides: no answer and an empty text both show no tip,
    // and the base model is not asked.
    if (role == Qt::ToolTipRole && tip) {
        if (const auto text = tip(index.row() + 1, index.column()))
            return text->isEmpty() ? QVariant() : QVariant(*text);
        return {};
    }
    return GridArrayModel::data(index, role);
}

QVariant RelayListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return QString();
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole && centred.contains(section))
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return GridArrayModel::headerData(section, orientation, role);
}

// ---------------------------------------------------------------- the legs grid

RelayLegsModel::RelayLegsModel(RelayLegs& legs, QObject* parent)
    : RelayListModel(legs.RelayLegArray, LegCol::Last + 1, parent), m_legs(legs)
{
}

Qt::ItemFlags RelayLegsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = RelayListModel::flags(index);
    const int col = index.column();
    if (m_legs.IsNumberColumn(col))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool RelayLegsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Without a typed function the write is refused; with one, its answer becomes the result.
    if (!index.isValid() || role != Qt::EditRole || !typed)
        return false;
    return typed(index, value.toString());
}

LegNumberDelegate::LegNumberDelegate(QAbstractItemView* grid, ui::Prompt& prompt, LegGridKeys& keys,
                                     bool escapeReachesGrid)
    : ui::TypedGridDelegate(grid, prompt), m_keys(keys), m_escapeReachesGrid(escapeReachesGrid)
{
}

QWidget* LegNumberDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    Q_UNUSED(option);
    Q_UNUSED(index);
    auto* line = new QLineEdit(parent);
    line->setFrame(false);
    line->setObjectName(QStringLiteral("legEditor"));
    // The blank added by openingText counts towards these five characters, so a four-digit number
    // opens with the line full.
    line->setMaxLength(5);
    line->setAlignment(Qt::AlignCenter);
    return line;
}

QString LegNumberDelegate::openingText(const QModelIndex& index) const
{
    // The number and one blank, selected: a digit typed replaces it; left as it is, the number is
    // checked unchanged and the key moves on.
    return index.data(Qt::DisplayRole).toString().trimmed() + QLatin1Char(' ');
}

bool LegNumberDelegate::eventFilter(QObject* watched, QEvent* event)
{
    auto* line = qobject_cast<QLineEdit*>(watched);
    if (line && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // KeyDown hears each key press before anything can swallow it, Escape included.
        m_keys.KeyDown(key->key(), key->modifiers());
        if (key->key() == Qt::Key_Escape && !m_escapeReachesGrid)
            return true;
        const QString text = key->text();
        // Keys that count as characters are codes from 32 up except 127, plus backspace (8). So
        // "7" goes to KeyPress, while Tab (9), Enter (13) and the arrows, which carry no text, go
        // straight to the shared typing.
        const bool character = !text.isEmpty() && (text[0].unicode() >= 32 || text[0].unicode() == 8)
            && text[0].unicode() != 127 && key->key() != Qt::Key_Escape;
        if (character && !LegGridKeys::KeyPress(text[0], m_escapeReachesGrid))
            return true;
    }
    return ui::TypedGridDelegate::eventFilter(watched, event);
}

// ---------------------------------------------------------------- the entries list

RelayEntriesModel::RelayEntriesModel(RelayEntries& lists, QObject* parent)
    : EntryArrayModel(lists.RelayEntryArray, C::Count, {C::Scr, C::Alt, C::Exh}, parent), m_lists(lists)
{
}

// No answer from the lists falls back to the cell's own text, whereas an empty answer means no tip
// at all.
QVariant RelayEntriesModel::cellTip(int row, int col) const
{
    const auto tip = m_lists.EntryTip(row, col);
    if (!tip)
        return m_array.text(row, col).trimmed().isEmpty() ? QVariant() : QVariant(m_array.text(row, col));
    return tip->isEmpty() ? QVariant() : QVariant(*tip);
}

QVariant RelayEntriesModel::headingTip(int section) const
{
    // Row -1 asks for the heading's tip instead of a cell's.
    const auto tip = m_lists.EntryTip(-1, section);
    return tip && !tip->isEmpty() ? QVariant(*tip) : QVariant();
}

// ---------------------------------------------------------------- a part of the entries grid

RelayEntriesPane::RelayEntriesPane(RelayEntries& lists, QWidget* parent)
    : EntryGridPane(SelectRows,
                    QStringLiteral("QTableView { gridline-color: rgb(211, 211, 211); "
                                   "selection-background-color: rgb(255, 255, 0); selection-color: black; }"),
                    parent),
      m_lists(lists)
{
}

bool RelayEntriesPane::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (state() == EditingState || !index.isValid())
        return QTableView::edit(index, trigger, event);
    if (!RelayEntries::BeforeColEdit(index.column()))
        return false;
    // AllEditTriggers makes Qt open the editor at once; a SelectedClicked edit would first wait
    // out the double-click interval.
    return QTableView::edit(index, trigger == SelectedClicked ? AllEditTriggers : trigger, event);
}

void RelayEntriesPane::keyPressEvent(QKeyEvent* event)
{
    const ui::GridMessages::Holding holding(messages);
    // Set before the base class moves the current row, so code that runs during the move already
    // finds it.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        m_lists.PendingClick = true;
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        // Tab acts as Enter: it opens or commits the current cell, it never leaves the grid.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QTableView::keyPressEvent(&enter);
        // The Enter event is a separate object, so the real key has to be marked as handled
        // itself.
        event->accept();
        return;
    }
    EntryGridPane::keyPressEvent(event);
}

// ---------------------------------------------------------------- the typing rules

QWidget* RelayEntriesDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    Q_UNUSED(option);
    const int col = index.column();
    // Only the division and age columns have items and so get a drop-down; an empty list gives a
    // plain line. The 110 rows therefore matter for ages alone.
    const QStringList items = col == C::Division ? divisions : (col == C::Age ? ages : QStringList());
    return cellEditor(parent, col, items, col == C::Division ? 7 : 110, typingLimit(col),
                      QStringLiteral("relayEditor"));
}

QChar RelayEntriesDelegate::keptKey(const QLineEdit& line, QChar typed) const
{
    // The column is read back from the line because the key rule differs by column; a null QChar
    // drops the key.
    return RelayEntries::KeyPress(editedColumn(line), typed);
}

} // namespace velmora::roster
