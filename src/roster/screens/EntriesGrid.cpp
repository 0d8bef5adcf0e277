/*
 * Shows an athlete's entries as two panes over one model: a fixed left pane with the event and its
 * entered box, and a right pane with the entry's own cells. joinFixedLeftPane gives them one
 * selection model and ties their scrolling, so they behave as one grid. The panel is asked before
 * a cell opens (EntriesPane::edit), when one is left (checkCell) and when the current cell moves
 * (currentMoved), and answers with a GridAction. Whatever must not happen inside the running event
 * is queued in m_posted and carried out by TDBGridEntries_PostEvent.
 */
#include "roster/screens/EntriesGrid.h"

#include "platform/ui/screens/Hourglass.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace velmora::roster {

namespace C = EntriesCol;
using ui::twipsToPixels;

namespace {

// Columns 0 to 15 can be seen; the captions and widths in ConfigEntriesGrid have 16 items to
// match. Model columns from 16 up to C::Count are hidden in both panes.
constexpr int ShownColumns = 16;

// Columns not named get 32767, QLineEdit's own standard maximum, so they are in effect unlimited.
int typingLimit(int col)
{
    switch (col) {
    case C::HeatLane:
        return 5;
    case C::Relay:
    case C::PPos:
    case C::FPos:
    case C::Dec:
        return 1;
    case C::Pl:
    case C::Division:
        return 3;
    case C::Notes:
        return 60;
    default:
        return 32767;
    }
}

} // namespace

QPixmap checkBoxPicture(bool checked)
{
    // A sunken white box, ticked in black when set.
    QPixmap picture(13, 13);
    // A new QPixmap holds undefined pixels until it is filled.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 13, 13, Qt::white);
    // Dark lines along the top and left and a light one along the bottom and right make the box
    // look sunken. The second pair, one pixel further in, is darker and deepens the edge.
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(0, 0, 12, 0);
    painter.drawLine(0, 0, 0, 12);
    painter.setPen(QColor(64, 64, 64));
    painter.drawLine(1, 1, 11, 1);
    painter.drawLine(1, 1, 1, 11);
    painter.setPen(QColor(212, 208, 200));
    painter.drawLine(1, 12, 12, 12);
    painter.drawLine(12, 1, 12, 12);
    if (checked) {
        painter.setPen(QPen(Qt::black, 2));
        // The tick goes down from (3, 6) to (5, 9), then up to (10, 3).
        painter.drawLine(3, 6, 5, 9);
        painter.drawLine(5, 9, 10, 3);
    }
    return picture;
}

// ---------------------------------------------------------------- a grid over an entries array

EntryArrayModel::EntryArrayModel(const common::GridArray& array, int columns, QList<int> checkColumns, QObject* parent)
    : QAbstractTableModel(parent), m_array(array), m_columns(columns), m_checkColumns(std::move(checkColumns))
{
    // Each list gets one item per column here, so that setCaption and setAlignment can assign by
    // column number.
    for (int c = 0; c < columns; ++c) {
        m_cellAlign << Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_headAlign << Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_captions << QString();
    }
}

int EntryArrayModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_array.rowCount();
}

int EntryArrayModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant EntryArrayModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // The array counts its rows from 1, so model row 0 is array row 1. The row hooks called below
    // (rowBackground, cellTip) receive the array's number.
    const int row = index.row() + 1;
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // A check column gives no text; otherwise its stored value would be written beside the box
        // drawn under DecorationRole.
        return isCheckColumn(col) ? QVariant() : QVariant(m_array.text(row, col));
    case Qt::DecorationRole:
        return isCheckColumn(col) ? QVariant(checkBoxPicture(m_array.boolean(row, col))) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_cellAlign.value(col));
    case Qt::BackgroundRole:
        return rowBackground(row);
    case Qt::ToolTipRole:
        return cellTip(row, col);
    default:
        return {};
    }
}

QVariant EntryArrayModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return m_captions.value(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_headAlign.value(section));
    if (role == Qt::ToolTipRole)
        return headingTip(section);
    return {};
}

// A shorter list leaves the remaining captions as they were, and extra items are ignored. The
// headings are announced once, after the loop, instead of once per column.
void EntryArrayModel::setCaptions(const QStringList& captions)
{
    for (int c = 0; c < captions.size() && c < m_captions.size(); ++c)
        m_captions[c] = captions[c];
    emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

void EntryArrayModel::setCaption(int column, const QString& caption)
{
    // Assigned without a range test: the column must be one of the model's own, 0 to m_columns -
    // 1.
    m_captions[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void EntryArrayModel::setAlignments(const QList<Qt::Alignment>& cells, const QList<Qt::Alignment>& headings)
{
    for (int c = 0; c < cells.size() && c < m_cellAlign.size(); ++c)
        m_cellAlign[c] = cells[c];
    for (int c = 0; c < headings.size() && c < m_headAlign.size(); ++c)
        m_headAlign[c] = headings[c];
    // Only the headings are announced as changed. ConfigEntriesGrid ends with a reload, which
    // redraws the cells with their new alignment.
    emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

void EntryArrayModel::setAlignment(int column, Qt::Alignment cells, Qt::Alignment heading)
{
    m_cellAlign[column] = cells;
    m_headAlign[column] = heading;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

Qt::ItemFlags EntryArrayModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (columnEditable(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

// Keeps nothing itself: EntriesGrid points `typed` at the right pane's delegate, so a value
// written by code is checked like a typed one. With no `typed` set, the write is turned down.
bool EntryArrayModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !typed)
        return false;
    return typed(index, value.toString());
}

// The reset alone is enough, since the rows are read live from the array. It also closes open
// editors and drops the current cell, so refreshRow is the one to use for changed values.
void EntryArrayModel::reload()
{
    beginResetModel();
    endResetModel();
}

// The row is the array's, counted from 1. One outside the list is ignored, which lets act pass row
// 1 even when the grid is empty.
void EntryArrayModel::refreshRow(int row)
{
    if (row >= 1 && row <= rowCount())
        emit dataChanged(index(row - 1, 0), index(row - 1, m_columns - 1));
}

// ---------------------------------------------------------------- the model

EntriesGridModel::EntriesGridModel(AthleteEntries& panel, QObject* parent)
    : EntryArrayModel(panel.EntriesArray, C::Count, {C::Entered, C::Scr, C::Alt, C::Exh}, parent), m_panel(panel)
{
}

QVariant EntriesGridModel::rowBackground(int row) const
{
    return m_array.boolean(row, C::Entered) ? QColor(255, 255, 0) : QColor(255, 255, 255);
}

// Three cases: no tip from the panel gives the title's own text, and nothing in other columns; an
// empty tip gives nothing, even on the title; any other tip is shown as it is.
QVariant EntriesGridModel::cellTip(int row, int col) const
{
    const auto tip = m_panel.FetchCellTip(row, col);
    if (!tip)
        return col == C::Title ? QVariant(m_array.text(row, col)) : QVariant();
    return tip->isEmpty() ? QVariant() : QVariant(*tip);
}

QVariant EntriesGridModel::headingTip(int section) const
{
    // Row 0, which no entry has, stands for the heading in FetchCellTip.
    return section == C::Dec ? QVariant(*m_panel.FetchCellTip(0, C::Dec)) : QVariant();
}

// ---------------------------------------------------------------- a pane

EntryGridPane::EntryGridPane(QAbstractItemView::SelectionBehavior selecting, const QString& styleSheet, QWidget* parent)
    : QTableView(parent)
{
    // A cell opens on a click when it is already selected, on the platform's edit key, or on a
    // typed character.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(selecting);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    setStyleSheet(styleSheet);
}

void EntryGridPane::keyPressEvent(QKeyEvent* event)
{
    // Lives until the handler returns, so it spans everything the key sets off, whichever branch
    // is taken.
    const ui::GridMessages::Holding holding(messages);
    // Character codes from 32 up count as typing; Enter, Tab and Backspace lie below and go to
    // QTableView, as do keys held with Ctrl or Alt.
    const bool typed = !event->text().isEmpty() && event->text()[0].unicode() >= 32
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (typed && state() != EditingState) {
        // A refused key is named under the grid; it never searches the rows.
        const QModelIndex current = currentIndex();
        if (!edit(current, AnyKeyPressed, event) && current.isValid())
            if (auto* typing = qobject_cast<ui::TypedGridDelegate*>(itemDelegateForIndex(current)))
                typing->nameNotTaken(current, event->text());
        // Accepted even when no cell opened, so a refused key does not travel on to the parent
        // widget.
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void EntryGridPane::mousePressEvent(QMouseEvent* event)
{
    const ui::GridMessages::Holding holding(messages);
    QTableView::mousePressEvent(event);
}

void EntryGridPane::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class opens an already selected cell on the release, not the press, so this handler
    // needs the same holder.
    const ui::GridMessages::Holding holding(messages);
    QTableView::mouseReleaseEvent(event);
}

void joinFixedLeftPane(QTableView* left, QTableView* right)
{
    // Both panes must already show the same model, since Qt turns down a selection model that
    // belongs to another. From here on they share one current cell; calling setModel on either
    // again would part them.
    left->setSelectionModel(right->selectionModel());
    left->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A hidden scroll bar still scrolls its view when its value is set, which the connections
    // below depend on.
    left->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    left->horizontalHeader()->setSectionsMovable(false);
    left->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Connected both ways without going round for ever: the right bar moving to 5 sets the left to
    // 5, which sets the right to 5 again, and a bar given the value it has emits nothing.
    QObject::connect(right->verticalScrollBar(), &QScrollBar::valueChanged, left->verticalScrollBar(),
                     &QScrollBar::setValue);
    QObject::connect(left->verticalScrollBar(), &QScrollBar::valueChanged, right->verticalScrollBar(),
                     &QScrollBar::setValue);
}

EntriesPane::EntriesPane(AthleteEntries& panel, QWidget* parent)
    : EntryGridPane(SelectItems, QStringLiteral("QTableView { gridline-color: rgb(211, 211, 211); }"), parent),
      m_panel(panel)
{
}

// Asks the panel before a cell opens, and opens it only if the action does not cancel.
bool EntriesPane::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (state() == EditingState || !index.isValid())
        return QTableView::edit(index, trigger, event);
    // The view also calls edit for events that are not among the pane's triggers. Those open
    // nothing, so the panel is not asked about them.
    if (trigger != AllEditTriggers && !(editTriggers() & trigger))
        return QTableView::edit(index, trigger, event);
    const GridAction action = m_panel.BeforeColEdit(index.row() + 1, index.column());
    // Carried out before `cancel` is looked at, so what a refusal asks for, such as a message,
    // still happens.
    if (actionTaken)
        actionTaken(action);
    if (action.cancel)
        return false;
    // Opened at once, without waiting to see whether a double click follows.
    return QTableView::edit(index, trigger == SelectedClicked ? AllEditTriggers : trigger, event);
}

// ---------------------------------------------------------------- the delegate

QWidget* EntriesDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    Q_UNUSED(option);
    const int col = index.column();
    // Division becomes a drop-down showing up to 7 items while there are divisions to offer; an
    // empty list gives a plain line, as in the other columns.
    return cellEditor(parent, col, col == C::Division ? divisions : QStringList(), 7, typingLimit(col),
                      QStringLiteral("entriesEditor"));
}

QWidget* EntryCellDelegate::cellEditor(QWidget* parent, int column, const QStringList& items, int visibleItems,
                                       int typingLimit, const QString& objectName) const
{
    QLineEdit* line = nullptr;
    QWidget* editor = nullptr;
    if (!items.isEmpty()) {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->addItems(items);
        combo->setMaxVisibleItems(visibleItems);
        // Text typed into the drop-down is not added to its list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        // A combo box owns its line, so the length limit and the column number set below work the
        // same way for both kinds of editor.
        line = combo->lineEdit();
        editor = combo;
    } else {
        line = new QLineEdit(parent);
        line->setFrame(false);
        editor = line;
    }
    line->setMaxLength(typingLimit);
    line->setProperty("entriesColumn", column);
    editor->setObjectName(objectName);
    return editor;
}

int EntryCellDelegate::editedColumn(const QLineEdit& line)
{
    return line.property("entriesColumn").toInt();
}

QString EntryCellDelegate::openingText(const QModelIndex& index) const
{
    // The stored text is opened unchanged, without an added blank, so checkCell can compare it
    // with the array directly.
    return index.data(Qt::EditRole).toString();
}

bool EntryCellDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // A drop-down takes the keys and hands them to its line.
        auto* combo = qobject_cast<QComboBox*>(watched);
        QLineEdit* line = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        // Control characters, below code 32, are left to the shared typing. For the rest keptKey
        // names the character to keep, and TypeFiltered tells whether the key has been dealt with.
        if (line && key->text().size() == 1 && key->text()[0].unicode() >= 32) {
            const QChar typed = key->text()[0];
            const QChar kept = keptKey(*line, typed);
            if (TypeFiltered(*line, typed, kept))
                return true;
        }
    }
    return ui::TypedGridDelegate::eventFilter(watched, event);
}

QChar EntriesDelegate::keptKey(const QLineEdit& line, QChar typed) const
{
    return AthleteEntries::KeyPress(editedColumn(line), typed);
}

// ---------------------------------------------------------------- the grid

EntriesGrid::EntriesGrid(AthleteEntries& panel, ui::Prompt& prompt, QWidget* parent)
    : QWidget(parent), m_panel(panel), m_prompt(prompt)
{
    setObjectName(QStringLiteral("vsEntries"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_caption = new QLabel(QStringLiteral("ENTRIES"), this);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(0, 0, 255);"));
    layout->addWidget(m_caption);
    auto* panes = new QHBoxLayout;
    panes->setSpacing(0);
    m_model = new EntriesGridModel(panel, this);
    m_left = new EntriesPane(panel, this);
    m_left->setObjectName(QStringLiteral("TDBGridEntries_0"));
    m_right = new EntriesPane(panel, this);
    m_right->setObjectName(QStringLiteral("TDBGridEntries"));
    m_leftDelegate = new EntriesDelegate(m_left, prompt);
    m_delegate = new EntriesDelegate(m_right, prompt);
    for (EntriesPane* pane : {m_left, m_right}) {
        EntriesDelegate* delegate = pane == m_left ? m_leftDelegate : m_delegate;
        // Each pane has its own delegate, and the check is handed the one whose cell is closing,
        // because checkCell asks it how that cell was opened and whether it was typed into.
        delegate->check = [this, delegate](const QModelIndex& cell, const QString& text) {
            return checkCell(*delegate, cell, text);
        };
        delegate->endingKey = &EntriesGrid::endingKey;
        pane->setModel(m_model);
        pane->setItemDelegate(delegate);
        pane->viewport()->installEventFilter(this);
        pane->actionTaken = [this](const GridAction& action) { act(action); };
        // Both panes use the one queue, so work posted from either keeps a common order.
        pane->messages = &m_posted;
        pane->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView { font-weight: bold; color: rgb(0, 0, 255); }"));
    }
    // Written by code, a cell is typed into the right pane, where the entry's cells are.
    m_model->typed = [this](const QModelIndex& cell, const QString& text) { return m_delegate->commit(cell, text); };
    // Has to follow the loop, where both panes receive the model.
    joinFixedLeftPane(m_left, m_right);
    // The selection model is shared by now, so this one connection covers both panes; a second one
    // on the left would report each move twice.
    connect(m_right->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { currentMoved(current); });
    panes->addWidget(m_left);
    panes->addWidget(m_right, 1);
    layout->addLayout(panes, 1);
}

std::optional<ui::CellMove> EntriesGrid::endingKey(const QKeyEvent& key)
{
    // Arrow keys on the keypad carry KeypadModifier; without it they compare equal to plain ones.
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Stored where it is: the arrow typed next goes on to another row.
        return ui::CellMove::Stay;
    case Qt::Key_Up:
        // With Shift, Ctrl or Alt held, the arrow does not end the cell.
        return held == Qt::NoModifier ? std::optional(ui::CellMove::Up) : std::nullopt;
    case Qt::Key_Down:
        return held == Qt::NoModifier ? std::optional(ui::CellMove::Down) : std::nullopt;
    default:
        return ui::TypedGridDelegate::EnterAndTabKeys(key);
    }
}

// Puts the panel's decision into an answer: not cancelled, the text is stored; cancelled with
// ReopenCell among the messages, it is refused and the text comes back with one blank; cancelled
// without it, the cell passes. ReopenCell is thus used up by the answer and not posted.
ui::CellAnswer EntriesGrid::checkCell(const ui::TypedGridDelegate& delegate, const QModelIndex& cell, const QString& text)
{
    const int row = cell.row() + 1;
    // Read before BeforeColUpdate, which is given the old value and may alter the row.
    const QString before = m_panel.EntriesArray.text(row, cell.column());
    // A cell left as it was opened, nothing typed into it, is no edit.
    if (delegate.leftAsOpened() && !delegate.typedInto() && text == before)
        return ui::CellAnswer::passed();
    const GridAction action = m_panel.BeforeColUpdate(row, cell.column(), text, before);
    m_model->refreshRow(row);
    if (action.skipNextActivate && skipNextActivate)
        skipNextActivate();
    // Said inside the key that ended the cell, as every refusal is: the keys typed meanwhile wait behind it.
    if (action.posted.contains(ARelaysOnly))
        TDBGridEntries_PostEvent(ARelaysOnly);
    ui::CellAnswer answer = !action.cancel                        ? ui::CellAnswer::stored()
                            : action.posted.contains(ReopenCell) ? ui::CellAnswer::refused(text + QLatin1Char(' '))
                                                                  : ui::CellAnswer::passed();
    // The entries are read again once the cell has closed, never under its own commit.
    if (action.posted.contains(ReloadEntries))
        return std::move(answer).then([this] { TDBGridEntries_PostEvent(ReloadEntries); });
    return answer;
}

bool EntriesGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The click is noted on the press: the move of the current cell it causes comes after.
    if (event->type() == QEvent::MouseButtonPress && (watched == m_left->viewport() || watched == m_right->viewport()))
        m_panel.EntriesGridClicked = true;
    return QWidget::eventFilter(watched, event);
}

void EntriesGrid::currentMoved(const QModelIndex& index)
{
    // m_moving is up while reload resets the model, so a move caused by that is not reported to
    // the panel as the user's.
    if (m_moving || !index.isValid())
        return;
    act(m_panel.RowColChange(index.row() + 1, index.column()));
}

// Carries out what the panel asked for. Messages are queued first and the opening of the cell
// last, and the row is redrawn at once in between.
void EntriesGrid::act(const GridAction& action)
{
    if (action.skipNextActivate && skipNextActivate)
        skipNextActivate();
    // The number is copied into the queued call, because `action` may be gone by the time it runs.
    for (int message : action.posted)
        m_posted.post([this, message] { TDBGridEntries_PostEvent(message); });
    // With no current cell row() is -1, the sum is 0, and qMax makes it row 1; current model row 4
    // gives array row 5.
    m_model->refreshRow(qMax(1, m_right->currentIndex().row() + 1));
    if (action.editCell) {
        // Only the cell that became current opens; the user may have moved on meanwhile.
        const QPersistentModelIndex target(m_right->currentIndex());
        m_posted.post([this, target] {
            // A reload in the meantime makes the persistent index invalid, and a cell already open
            // must keep its text, so either one ends the matter.
            if (target.isValid() && m_right->currentIndex() == target && !m_right->editing())
                m_right->openEditor(target);
        });
    }
}

// Works on the cell that is current when the message is carried out, which need not be the one
// current when it was queued. Numbers not listed are ignored.
void EntriesGrid::TDBGridEntries_PostEvent(int message)
{
    const QModelIndex current = m_right->currentIndex();
    switch (message) {
    case ReopenCell:
        // The current cell opened again with its text and one blank, so that leaving it checks it.
        if (current.isValid()) {
            m_right->setFocus();
            m_delegate->open(current, current.data(Qt::EditRole).toString() + QLatin1Char(' '));
        }
        break;
    case GoToEntryMark:
        if (current.isValid()) {
            m_right->setFocus();
            // This goes through currentMoved like a move by the user, so the panel is told of the
            // new cell.
            m_right->setCurrentIndex(m_model->index(current.row(), C::Mark));
        }
        break;
    case ReloadEntries:
        if (reloadEntries)
            reloadEntries();
        break;
    case ARelaysOnly:
        m_prompt.message(QStringLiteral("Set-up for A relays only !"), m_prompt.caption(), ui::Icon::None);
        break;
    default:
        break;
    }
}

void EntriesGrid::reload()
{
    m_moving = true;
    m_model->reload();
    m_moving = false;
}

// Lays out both panes for the meet's settings. Captions come before widths, because fitColumn
// measures the caption, and the reload comes last, so that the cells are drawn with everything in
// place.
void EntriesGrid::ConfigEntriesGrid(const common::MeetSettingsRecord& settings, bool narrowScreen, bool showRelays,
                                    const common::GridArray& divisions, const QString& sessionNo)
{
    const bool byEntry = settings.Meet_meettype == 4;
    QStringList captions{QStringLiteral("Evt #"), QStringLiteral("Eligible Events"), QStringLiteral(" "),
                         QStringLiteral("Entry Mark"), QStringLiteral("Heat/Lane"), QStringLiteral("SCR"),
                         QStringLiteral("Alt"), QStringLiteral("Exh"), QStringLiteral("Relay"), QStringLiteral("P-Pos"),
                         QStringLiteral("F-Pos"), QStringLiteral("Pl"), QStringLiteral("Division"), QStringLiteral("Dec"),
                         QStringLiteral("Conversion"), QStringLiteral("Entry Notes")};
    // The short headings let the columns be narrow: fitColumn would widen them again to fit
    // "Heat/Lane" or "Division".
    if (byEntry && narrowScreen) {
        captions[C::HeatLane] = QStringLiteral("H/L");
        captions[C::Division] = QStringLiteral("Div");
    }
    // Session "2" gives the heading "Eligible Events Session 2"; "All", in exactly this spelling,
    // keeps the plain one.
    if (sessionNo != QLatin1String("All"))
        captions[C::Title] = QStringLiteral("Eligible Events Session ") + sessionNo;
    m_model->setCaptions(captions);
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    QList<Qt::Alignment> cells;
    QList<Qt::Alignment> headings;
    // Everything starts centred, and the lines below change the exceptions. Mark's heading stays
    // centred over right-aligned cells.
    for (int c = 0; c < C::Count; ++c) {
        cells << centre;
        headings << centre;
    }
    cells[C::Title] = left;
    headings[C::Title] = left;
    cells[C::Mark] = right;
    // With entry notes on, conversions are aligned right under a centred heading; with them off,
    // both are on the left.
    cells[C::Conversion] = settings.noteswith_eachentry ? right : left;
    headings[C::Conversion] = settings.noteswith_eachentry ? centre : left;
    cells[C::Notes] = left;
    headings[C::Notes] = left;
    m_model->setAlignments(cells, headings);

    // The left pane: the event and its entered box, fixed.
    const int leftWidths[3] = {550, 2700, 300};
    int leftWidth = 0;
    // Runs over all C::Count columns, not just the shown ones, so that any beyond the box are
    // hidden too.
    for (int c = 0; c < C::Count; ++c)
        m_left->setColumnHidden(c, c > C::Entered);
    for (int c = 0; c < 3; ++c) {
        m_left->setColumnWidth(c, twipsToPixels(leftWidths[c]));
        // Summed after each conversion to pixels, so the pane matches its real columns; converting
        // 550 + 2700 + 300 = 3550 twips in one go could round differently.
        leftWidth += twipsToPixels(leftWidths[c]);
    }
    m_left->setFixedWidth(leftWidth + 2);
    m_left->verticalHeader()->setMinimumSectionSize(1);

    // The right pane: the entry's cells by the meet's settings.
    const int widths[ShownColumns] = {0, 0, 0, 1000, 850, 400, 400, 400, 500, 500, 500, 400, 700, 450, 900, 2000};
    for (int c = 0; c < C::Count; ++c)
        m_right->setColumnHidden(c, c < 3 || c >= ShownColumns);
    auto fit = [this](int col, int twips) { fitColumn(col, twips); };
    for (int c = 3; c < ShownColumns; ++c)
        fit(c, widths[c]);
    // Must follow the loop, which has just fitted this column to 850.
    if (byEntry && narrowScreen)
        fit(C::HeatLane, 500);
    showRelayColumns(showRelays);
    m_right->setColumnHidden(C::Pl, !settings.showfinishplace_withentry);
    setDivisionColumn(byEntry, narrowScreen, divisions);
    setDecColumn(settings.use_declarationmethod);
    m_right->setColumnHidden(C::Notes, !settings.noteswith_eachentry);
    reload();
}

// Takes the larger of the layout's width and the bold caption plus 10: a caption 70 pixels wide
// gives at least 80. The caption is read from the model, so a column whose caption changes has to
// be fitted again.
void EntriesGrid::fitColumn(int col, int twips)
{
    // The width of the layout, widened where the heading would be clipped in this computer's font.
    QFont bold = m_right->horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const QString caption = m_model->headerData(col, Qt::Horizontal).toString();
    m_right->setColumnWidth(col, qMax(twipsToPixels(twips), metrics.horizontalAdvance(caption) + 10));
}

void EntriesGrid::showRelayColumns(bool show)
{
    for (int c : {C::Relay, C::PPos, C::FPos})
        m_right->setColumnHidden(c, !show);
}

void EntriesGrid::setDecColumn(bool shown)
{
    m_right->setColumnHidden(C::Dec, !shown);
    // Fitted anew on showing, against the caption the column has at that moment.
    if (shown)
        fitColumn(C::Dec, 450);
}

void EntriesGrid::setDivisionColumn(bool shown, bool narrowScreen, const common::GridArray& divisions)
{
    m_right->setColumnHidden(C::Division, !shown);
    fitColumn(C::Division, narrowScreen ? 500 : 700);
    QStringList items;
    if (shown) {
        // The row count is tested in the condition, so no row of an empty array is read.
        for (int r = divisions.firstRow(); divisions.rowCount() > 0 && r <= divisions.lastRow(); ++r)
            items << divisions.text(r, 0);
        // Ignoring case puts "b" between "A" and "C"; a plain sort would put it after both.
        items.sort(Qt::CaseInsensitive);
    }
    // Both delegates get the list, an empty one while the column is hidden. It is read when an
    // editor is created, so a cell already open keeps the items it has.
    m_leftDelegate->divisions = items;
    m_delegate->divisions = items;
}

} // namespace velmora::roster
