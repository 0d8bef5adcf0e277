/*
 * Shows two of the panel's arrays as grids and turns clicks and keys into calls on the panel. Both
 * models read the arrays live, so a grid has to be told of a change: refresh for new values,
 * reload when the rows themselves are rebuilt. A click on an eligible event goes through toggle,
 * which may rebuild the entries list. An entries cell goes through checkCell when it is left;
 * entryKeyMove notes the leaving key in m_keys, and navigate reads it there to open the next cell
 * or press OK.
 */
#include "roster/screens/AthEntriesGrids.h"

#include "common/MeetSettingsRecord.h"
#include "platform/ui/screens/Hourglass.h"

#include <QApplication>
#include <QColor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>

namespace velmora::roster {

using ui::twipsToPixels;

namespace {

const QString HeadingStyle = QStringLiteral("QHeaderView { font-weight: bold; color: rgb(0, 0, 255); }");

// The default, 32767, is QLineEdit's own standard maximum, so the columns not named here are in
// effect unlimited.
int typingLimit(int col)
{
    switch (col) {
    case SelCol::Pl:
        return 3;
    case SelCol::Dec:
        return 1;
    case SelCol::Note:
        return 60;
    default:
        return 32767;
    }
}

Qt::Alignment entriesAlignment(int col)
{
    switch (col) {
    case SelCol::Mark:
        return Qt::AlignRight | Qt::AlignVCenter;
    case SelCol::Note:
    case SelCol::Conv:
        return Qt::AlignLeft | Qt::AlignVCenter;
    default:
        return Qt::AlignCenter;
    }
}

} // namespace

// ---------------------------------------------------------------- ELIGIBLE EVENTS

EligibleEventsModel::EligibleEventsModel(AthEntriesPanel& panel, QObject* parent)
    : QAbstractTableModel(parent), m_panel(panel)
{
}

// A table's cells have no children, so a valid parent gets 0 rows; otherwise Qt would take the
// list for a tree.
int EligibleEventsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_panel.EligibleEventsArray.rowCount();
}

int EligibleEventsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant EligibleEventsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Model rows count from 0 and the panel's arrays from 1: the first row shown is array row 1.
    // The same shift is made wherever a model index meets the panel.
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return m_panel.EligibleEventsArray.text(row, index.column());
    case Qt::BackgroundRole:
        return m_panel.EligibleEventsArray.boolean(row, EligCol::Entered) ? QColor(255, 255, 0) : QColor(255, 255, 255);
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(index.column() == 0 ? Qt::Alignment(Qt::AlignCenter)
                                                       : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::ToolTipRole: {
        // A cell the panel has no tip for shows its own text, so a name cut off by the column can
        // still be read.
        const auto tip = m_panel.EligibleTip(index.column(), index.row(), row);
        return tip ? QVariant(*tip) : QVariant(m_panel.EligibleEventsArray.text(row, index.column()));
    }
    default:
        return {};
    }
}

QVariant EligibleEventsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return section == 0 ? QStringLiteral("Event #") : QStringLiteral("Event Name");
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(section == 0 ? Qt::Alignment(Qt::AlignCenter)
                                                : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    if (role == Qt::ToolTipRole)
        return *m_panel.EligibleTip(section, -1, 0);
    return {};
}

// Nothing needs doing between the two calls, because the model keeps no rows of its own. The reset
// makes the view ask for the row count again, and drops its current cell and selection.
void EligibleEventsModel::reload()
{
    beginResetModel();
    endResetModel();
}

// Redraws values without a reset, so the current cell and any open editor survive. It suits
// changed values, not a changed number of rows. An empty list is skipped because its last row
// would be -1, which gives no valid index.
void EligibleEventsModel::refresh()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 1));
}

// ---------------------------------------------------------------- ENTRIES

SelEntriesModel::SelEntriesModel(AthEntriesPanel& panel, QObject* parent) : QAbstractTableModel(parent), m_panel(panel)
{
}

int SelEntriesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_panel.SelectedEntriesArray.rowCount();
}

int SelEntriesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : SelCol::Conv + 1;
}

QVariant SelEntriesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_panel.SelectedEntriesArray.text(row, index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(entriesAlignment(index.column()));
    case Qt::ToolTipRole: {
        const auto tip = AthEntriesPanel::EntriesTip(index.column());
        return tip ? QVariant(*tip) : QVariant();
    }
    default:
        return {};
    }
}

// Stores nothing itself. AthEntriesGrids points `typed` at the delegate's commit, whose answer is
// returned, so a value written by code meets the same check as a typed one. With no `typed` set,
// the write is turned down.
bool SelEntriesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !typed)
        return false;
    return typed(index, value.toString());
}

Qt::ItemFlags SelEntriesModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Conv is not editable itself; keys typed on it are sent to the row's Mark cell by
    // typingGoesTo.
    if (index.column() == SelCol::Conv)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant SelEntriesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    static const QStringList headings{QStringLiteral("Event #"), QStringLiteral("Entry Mark"), QStringLiteral("Pl"),
                                      QStringLiteral("Dec"),     QStringLiteral("Note"),       QStringLiteral("Conv")};
    if (role == Qt::DisplayRole)
        return headings.value(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(entriesAlignment(section));
    return {};
}

void SelEntriesModel::reload()
{
    beginResetModel();
    endResetModel();
}

void SelEntriesModel::refresh()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, SelCol::Conv));
}

QWidget* SelEntriesDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* line = new QLineEdit(parent);
    line->setFrame(false);
    line->setMaxLength(typingLimit(index.column()));
    line->setAlignment(entriesAlignment(index.column()));
    // The event filter is handed the line and no model index, so the column travels with the line
    // as a property.
    line->setProperty("entriesColumn", index.column());
    line->setObjectName(QStringLiteral("selEntriesEditor"));
    return line;
}

QString SelEntriesDelegate::openingText(const QModelIndex& index) const
{
    // The added blank makes the opened text differ from the stored one, which is why checkCell
    // trims both before comparing: "5.20 " opened and left alone still counts as "5.20".
    return index.data(Qt::EditRole).toString().trimmed() + QStringLiteral(" ");
}

bool SelEntriesDelegate::eventFilter(QObject* watched, QEvent* event)
{
    auto* line = qobject_cast<QLineEdit*>(watched);
    if (line && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter also carries KeypadModifier. Masking it out lets the equality test
        // below treat both Enter keys alike.
        const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const int k = key->key();
        // Ctrl+Enter does nothing in a cell.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && mods == Qt::ControlModifier)
            return true;
        // Codes below 32 are control characters such as Backspace (8) and Tab (9); they skip the
        // column's filter and go to the shared typing. So do keys held with Ctrl or Alt.
        if (key->text().size() == 1 && key->text()[0].unicode() >= 32 && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
            const QChar typed = key->text()[0];
            const QChar kept = AthEntriesPanel::KeyPress(line->property("entriesColumn").toInt(), typed);
            if (TypeFiltered(*line, typed, kept))
                return true;
        }
    }
    return ui::TypedGridDelegate::eventFilter(watched, event);
}

// ---------------------------------------------------------------- the two grids

AthEntriesGrids::AthEntriesGrids(AthEntriesPanel& panel, QTableView& eligible, SelEntriesView& entries, ui::Prompt& prompt,
                                 QObject* parent)
    : QObject(parent), m_panel(panel), m_eligible(eligible), m_entries(entries), m_prompt(prompt)
{
    m_eligibleModel = new EligibleEventsModel(panel, this);
    m_eligible.setModel(m_eligibleModel);
    m_eligible.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The yellow of an entered row is the selection that counts.
    m_eligible.setSelectionMode(QAbstractItemView::NoSelection);
    m_eligible.verticalHeader()->hide();
    m_eligible.verticalHeader()->setDefaultSectionSize(20);
    m_eligible.horizontalHeader()->setStretchLastSection(true);
    m_eligible.horizontalHeader()->setStyleSheet(HeadingStyle);
    m_eligible.viewport()->installEventFilter(this);
    // setModel gives the view a new selection model, so this connection has to be made after it.
    // It fires on each move of the current cell, by keyboard as well as by mouse.
    connect(m_eligible.selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { toggle(current); });
    // A click on the current row moves nothing: the click itself toggles.
    connect(&m_eligible, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // The flag raised on the press is still set here only if nothing cleared it while the
        // current cell moved, so a click already dealt with is not toggled back.
        if (m_panel.EligibleGridClicked)
            toggle(index);
    });

    m_entriesModel = new SelEntriesModel(panel, this);
    m_delegate = new SelEntriesDelegate(&m_entries, prompt);
    m_delegate->check = [this](const QModelIndex& cell, const QString& text) { return checkCell(cell, text); };
    m_delegate->endingKey = [this](const QKeyEvent& key) { return entryKeyMove(key); };
    m_entriesModel->typed = [this](const QModelIndex& cell, const QString& text) { return m_delegate->commit(cell, text); };
    // A conversion is its row's entry mark converted: a mark typed on it is the entry mark.
    m_delegate->typingGoesTo = [model = m_entriesModel](const QModelIndex& cell) {
        return cell.column() == SelCol::Conv ? model->index(cell.row(), SelCol::Mark) : QModelIndex();
    };
    m_entries.setModel(m_entriesModel);
    m_entries.setItemDelegate(m_delegate);
    // No mouse trigger is listed: a click opens its cell through openCurrent, in the two handlers
    // below.
    m_entries.setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    m_entries.setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab pressed while no cell is open then moves the focus out of the grid instead of to the
    // next cell.
    m_entries.setTabKeyNavigation(false);
    m_entries.verticalHeader()->hide();
    m_entries.verticalHeader()->setDefaultSectionSize(20);
    m_entries.horizontalHeader()->setStyleSheet(HeadingStyle);
    m_entries.viewport()->installEventFilter(this);
    // A click on another cell arrives here, one on the cell already current only in the clicked
    // handler below. Whichever comes first lowers EntriesGridClicked, so a click opens its cell
    // once. Moves made by code or by keys find the flag down and open nothing from here.
    connect(m_entries.selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (!EntriesGridClicked || !current.isValid())
            return;
        EntriesGridClicked = false;
        if (current.column() <= m_panel.lastEditableColumn())
            openCurrent();
    });
    connect(&m_entries, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (!EntriesGridClicked)
            return;
        EntriesGridClicked = false;
        if (index.column() <= m_panel.lastEditableColumn() && !m_entries.editing())
            openCurrent();
    });
}

bool AthEntriesGrids::eventFilter(QObject* watched, QEvent* event)
{
    // A click is noted on the press: the grid moves its current cell after that.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_eligible.viewport())
            m_panel.EligibleGridClicked = true;
        else if (watched == m_entries.viewport())
            EntriesGridClicked = true;
    }
    // The press is noted and passed on; were it swallowed here, the grid would not move its
    // current cell.
    return QObject::eventFilter(watched, event);
}

// Passes the move or click to the panel and follows its answer: false needs no more than a redraw
// of the eligible events, true means the entries list has to be built again. An invalid index is
// passed on as row 0, which lies outside the array's rows.
void AthEntriesGrids::toggle(const QModelIndex& index)
{
    const bool editing = m_entries.editing();
    const int row = index.isValid() ? index.row() + 1 : 0;
    const common::GridArray& eligible = m_panel.EligibleEventsArray;
    const bool known = row >= 1 && row <= eligible.lastRow();
    // Read before Toggle, which may change it. The array is held by reference, so the same read
    // further down sees the new value, and the pair shows whether this click entered the event.
    const bool wasEntered = known && eligible.boolean(row, EligCol::Entered);
    const bool rebuild = m_panel.Toggle(row, index.column(), editing);
    m_eligibleModel->refresh();
    if (!rebuild)
        return;
    // An event just entered by a click takes the keyboard into its entry mark at once, so the
    // mark typed next (however fast) is its seed mark; a field check that kept the keyboard in
    // its box keeps it there.
    if (known && !wasEntered && eligible.boolean(row, EligCol::Entered) && QApplication::focusWidget() == &m_eligible) {
        m_panel.InitSelectedEntriesArray();
        m_entriesModel->reload();
        // The list is rebuilt and reloaded before a cell is made current, because the reset in
        // reload would drop it again. Slots count from 1: slot 3 is model row 2, and 0 opens
        // nothing.
        const int slot = m_panel.SlotOfEligibleRow(row);
        if (slot > 0) {
            m_entries.setCurrentIndex(m_entriesModel->index(slot - 1, SelCol::Mark));
            openCurrent();
        }
        return;
    }
    // Put off until control is back in the event loop, so the rows are not replaced in the middle
    // of the click or of a cell's closing. With `this` as context, the call is dropped if the
    // grids are destroyed first.
    QTimer::singleShot(0, this, [this] {
        m_panel.InitSelectedEntriesArray();
        m_entriesModel->reload();
    });
}

void AthEntriesGrids::ConfigEntriesGrid()
{
    m_eligibleModel->reload();
    QFont bold = m_eligible.horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // Measured in bold because the style sheet draws the headings bold. A heading 50 pixels wide
    // asks for 62, and the larger of that and the layout's width is used.
    m_eligible.setColumnWidth(0, qMax(twipsToPixels(800), metrics.horizontalAdvance(QStringLiteral("Event #")) + 12));
    m_eligible.setColumnWidth(1, twipsToPixels(2700));
}

void AthEntriesGrids::ConfigSelEntriesGrid(const common::MeetSettingsRecord& settings)
{
    m_entriesModel->reload();
    // Indexed by column number in the loop below, so a column added to the model needs a width
    // here as well.
    const int widths[] = {800, 1100, 400, 400, 2000, 800};
    // The layout's widths, widened where this computer's font would clip a heading.
    QFont bold = m_entries.horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (int c = 0; c <= SelCol::Conv; ++c) {
        const QString heading = m_entriesModel->headerData(c, Qt::Horizontal).toString();
        m_entries.setColumnWidth(c, qMax(twipsToPixels(widths[c]), metrics.horizontalAdvance(heading) + 12));
    }
    // Columns are hidden and not removed, so the SelCol numbers hold whatever the settings are.
    m_entries.setColumnHidden(SelCol::Pl, !settings.showfinishplace_withentry);
    m_entries.setColumnHidden(SelCol::Dec, !settings.use_declarationmethod);
    m_entries.setColumnHidden(SelCol::Note, !settings.noteswith_eachentry);
}

// Adds up the columns shown, both frame edges, room for a vertical scroll bar and 2 pixels.
// Columns of 200 in all, a frame of 1 and a bar of 17 give 200 + 2 + 17 + 2 = 221. The result
// depends on ConfigSelEntriesGrid having set the widths and hidden columns first.
int AthEntriesGrids::entriesWidth() const
{
    int width = 0;
    for (int c = 0; c <= SelCol::Conv; ++c)
        width += m_entries.isColumnHidden(c) ? 0 : m_entries.columnWidth(c);
    return width + 2 * m_entries.frameWidth() + m_entries.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
}

void AthEntriesGrids::editFirstCell()
{
    if (m_entriesModel->rowCount() == 0)
        return;
    // rowAt(0) is the row at the top edge after scrolling, or -1 when there is none, which becomes
    // row 0.
    m_entries.setCurrentIndex(m_entriesModel->index(qMax(0, m_entries.rowAt(0)), SelCol::EvtNo));
    openCurrent();
}

bool AthEntriesGrids::commitOpenForButton(QPersistentModelIndex& open)
{
    const QModelIndex current = m_entries.currentIndex();
    // Noted before the commit, which may close the editor. If the list is reloaded in between, the
    // persistent index turns invalid and returnTo does nothing.
    open = current.isValid() && m_entries.indexWidget(current) ? QPersistentModelIndex(current) : QPersistentModelIndex();
    return m_delegate->commitOpenForButton();
}

void AthEntriesGrids::returnTo(const QPersistentModelIndex& cell)
{
    if (!cell.isValid())
        return;
    m_delegate->returnTo(cell);
    m_delegate->open(cell);
}

void AthEntriesGrids::openCurrent()
{
    const QModelIndex current = m_entries.currentIndex();
    if (!current.isValid())
        return;
    m_entries.setFocus();
    // A cell already open is left alone, so what has been typed in it is kept.
    if (!m_entries.editing())
        m_delegate->open(current);
}

// Sets one flag for a key that leaves the cell, and none for other keys, which return nullopt.
// Clearing first keeps an earlier key from steering navigate. Shift+Tab is accepted in both forms
// Qt can deliver: Key_Backtab, or Key_Tab with Shift.
std::optional<ui::CellMove> AthEntriesGrids::entryKeyMove(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers mods = key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int k = key.key();
    m_keys.clear();
    if (k == Qt::Key_Up && mods == Qt::NoModifier)
        m_keys.up = true;
    else if (k == Qt::Key_Down && mods == Qt::NoModifier)
        m_keys.down = true;
    else if (k == Qt::Key_Backtab || (k == Qt::Key_Tab && mods == Qt::ShiftModifier))
        m_keys.back = true;
    else if ((k == Qt::Key_Return || k == Qt::Key_Enter) && mods == Qt::NoModifier)
        m_keys.enter = true;
    else if (k == Qt::Key_Tab && mods == Qt::NoModifier)
        m_keys.forward = true;
    else
        return std::nullopt;
    // Where it goes is the panel's to say once the cell is checked (navigate).
    return ui::CellMove::Next;
}

// Turns the panel's verdict into an answer for the shared typing. CommitCell's code picks the
// answer, and `onwards` goes with those after which the key may still travel, so that navigate
// chooses the next cell from m_keys.
ui::CellAnswer AthEntriesGrids::checkCell(const QModelIndex& cell, const QString& text)
{
    const int row = cell.row() + 1;
    const auto onwards = [this] { navigate(); };
    // Left as it opened, nothing typed into it, a cell is accepted as it is.
    if (m_delegate->leftAsOpened() && !m_delegate->typedInto()
        && text.trimmed() == cell.data(Qt::EditRole).toString().trimmed()) {
        // An untouched cell left without a key, as by a click elsewhere, needs nothing more. Left
        // by a key, the panel is told through LeaveCell before navigate runs.
        if (!m_delegate->keyEnding())
            return ui::CellAnswer::passed();
        m_panel.LeaveCell(row);
        return ui::CellAnswer::stored().instead(onwards);
    }
    bool cancel = false;
    const int code = m_panel.CommitCell(row, cell.column(), text, ageText ? ageText() : QString(), cancel);
    // Refreshed and not reloaded: a reset at this point would close the very cell being committed.
    m_entriesModel->refresh();
    m_eligibleModel->refresh();
    switch (code) {
    case CodeRefused:
        // Typed on past its message, the key that left it goes on as from a value taken.
        return ui::CellAnswer::refused(text.trimmed() + QStringLiteral(" ")).instead(onwards);
    case CodeNoEvent:
    case CodeBadDec:
    case CodeBadPlace: {
        // Said inside the key that left the cell, once; the column to correct is opened.
        m_prompt.message(AthEntriesPanel::CodeMessage(code), m_prompt.caption(), ui::Icon::None);
        const int col = code == CodeNoEvent ? SelCol::EvtNo : code == CodeBadDec ? SelCol::Dec : SelCol::Pl;
        return ui::CellAnswer::refusedAt(m_entriesModel->index(cell.row(), col)).instead(onwards);
    }
    case CodeRemoved:
        // The list is built again once the cell has closed.
        return ui::CellAnswer::held().then([this, row] {
            m_panel.InitSelectedEntriesArray();
            m_entriesModel->reload();
            // The cursor stays on the same row unless the list has become shorter: leaving row 5
            // when the list now ends at 4 gives index 4 - 1 = 3, the new last row.
            const int last = m_panel.SelectedEntriesArray.lastRow();
            m_entries.setCurrentIndex(m_entriesModel->index(qMax(0, qMin(row, last) - 1), SelCol::EvtNo));
            m_eligibleModel->refresh();
            openCurrent();
        });
    case CodeAccepted:
        return ui::CellAnswer::stored().instead(onwards);
    default:
        // A code not listed above keeps the cell held and moves nowhere.
        return ui::CellAnswer::held();
    }
}

void AthEntriesGrids::navigate()
{
    const QModelIndex current = m_entries.currentIndex();
    if (!current.isValid())
        return;
    m_eligibleModel->refresh();
    // The panel wants the top visible row counted from 1. With no row at the top, rowAt gives -1,
    // the sum is 0, and qMax raises it to 1.
    const int top = qMax(1, m_entries.rowAt(0) + 1);
    const EntryMove move = m_panel.Navigate(m_keys, current.row() + 1, current.column(), top, enterAsTab && enterAsTab());
    // OK wins over opening a cell: once it is pressed the grid is not touched again, even if the
    // move names a cell too.
    if (move.pressOk) {
        if (pressOk)
            pressOk();
        return;
    }
    if (move.open) {
        m_entries.setCurrentIndex(m_entriesModel->index(qMax(0, move.row - 1), move.col));
        openCurrent();
    }
}

} // namespace velmora::roster
