#include "platform/ui/screens/Typing.h"
#include "platform/ui/screens/WindowKeys.h"

#include "platform/ui/Prompt.h"
#include "platform/ui/screens/ChoosingList.h"
#include "platform/ui/screens/GridEnterKey.h"
#include "platform/ui/screens/WidgetObject.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <tuple>
#include <utility>

namespace velmora::ui {

namespace {

// Set on an editor once it is closed: whatever reaches it on its way out (the focus it loses as
// it hides) commits and closes nothing more.
constexpr char Closed[] = "velmoraEditorClosed";
// The text an editor opened with, and whether it was the cell's own.
constexpr char OpenedWith[] = "velmoraEditorOpenedWith";
constexpr char OpenedWithOwn[] = "velmoraEditorOpenedWithOwn";

// The line typed into of an editor: itself, or an editable drop-down's own line.
QLineEdit* lineOf(QWidget* editor)
{
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->isEditable() ? combo->lineEdit() : nullptr;
    return qobject_cast<QLineEdit*>(editor);
}

QString editorText(QWidget* editor)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(editor))
        return combo->currentText();
    const QLineEdit* line = lineOf(editor);
    return line ? line->text() : QString();
}

// The keys with which a drop-down chooses in its list.
bool isListKey(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F4:
        return true;
    default:
        return false;
    }
}

// A character typed (not a space, the keyboard's click), with no Ctrl, Alt or Meta.
bool typedCharacter(const QKeyEvent& key)
{
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint() && text.at(0) != QLatin1Char(' ')
           && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// An editor whose value the cell's check judges: a line, an editable drop-down, or one whose
// entries are only chosen from, while its list is closed.
bool typedEditor(QWidget* editor)
{
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return !combo->view()->isVisible();
    return lineOf(editor) != nullptr;
}

} // namespace

CellAnswer CellAnswer::refused(const QString& reopenText)
{
    CellAnswer answer(Verdict::Refused);
    answer.m_reopenText = reopenText;
    return answer;
}

CellAnswer CellAnswer::refusedAt(const QModelIndex& cell, const QString& reopenText)
{
    CellAnswer answer = refused(reopenText);
    answer.m_reopenAt = cell;
    return answer;
}

CellAnswer CellAnswer::then(std::function<void()> afterwards) &&
{
    m_then = std::move(afterwards);
    return std::move(*this);
}

CellAnswer CellAnswer::instead(std::function<void()> move) &&
{
    m_instead = std::move(move);
    return std::move(*this);
}

TypedGridDelegate::TypedGridDelegate(QAbstractItemView* view, Prompt& prompt)
    : QStyledItemDelegate(view), m_view(view), m_prompt(prompt), m_openClicked(new QTimer(this))
{
    m_openClicked->setSingleShot(true);
    connect(m_openClicked, &QTimer::timeout, this, [this] {
        const QModelIndex cell = m_view->currentIndex();
        if (cell.isValid() && cell == QModelIndex(m_pressedCell) && (cell.flags() & Qt::ItemIsEditable)
            && !m_view->indexWidget(cell))
            m_view->edit(cell);
    });
    m_viewport = view->viewport();
    view->installEventFilter(this);
    m_viewport->installEventFilter(this);
}

std::optional<CellMove> TypedGridDelegate::EnterAndTabKeys(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (held == Qt::NoModifier)
            return CellMove::Down;
        break;
    case Qt::Key_Tab:
        if (held == Qt::NoModifier)
            return CellMove::Next;
        break;
    case Qt::Key_Backtab:
        return CellMove::Previous;
    default:
        break;
    }
    return std::nullopt;
}

std::optional<CellMove> TypedGridDelegate::EnterTabAndArrowKeys(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    const bool plain = held == Qt::NoModifier;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right:
        return plain ? std::optional(CellMove::Next) : std::nullopt;
    case Qt::Key_Tab:
        if (plain)
            return CellMove::Next;
        return held == Qt::ShiftModifier ? std::optional(CellMove::Previous) : std::nullopt;
    case Qt::Key_Backtab:
        return CellMove::Previous;
    case Qt::Key_Left:
        return plain ? std::optional(CellMove::Previous) : std::nullopt;
    case Qt::Key_Down:
        return plain ? std::optional(CellMove::Down) : std::nullopt;
    case Qt::Key_Up:
        return plain ? std::optional(CellMove::Up) : std::nullopt;
    default:
        return std::nullopt;
    }
}

QModelIndex TypedGridDelegate::NeighbourCell(const QAbstractItemView& view, const QModelIndex& from, CellMove move)
{
    const QAbstractItemModel* model = view.model();
    if (!model || !from.isValid())
        return {};
    switch (move) {
    case CellMove::Down:
        return model->index(from.row() + 1, from.column(), from.parent());
    case CellMove::Up:
        return from.row() > 0 ? model->index(from.row() - 1, from.column(), from.parent()) : QModelIndex();
    case CellMove::Next:
    case CellMove::Previous: {
        const auto* table = qobject_cast<const QTableView*>(&view);
        const int columns = model->columnCount(from.parent());
        const int rows = model->rowCount(from.parent());
        const int step = move == CellMove::Next ? 1 : -1;
        for (int at = from.row() * columns + from.column() + step; at >= 0 && at < rows * columns; at += step) {
            const QModelIndex cell = model->index(at / columns, at % columns, from.parent());
            if ((!table || !table->isColumnHidden(cell.column())) && (cell.flags() & Qt::ItemIsEditable))
                return cell;
        }
        return {};
    }
    case CellMove::Stay:
        break;
    }
    return {};
}

QModelIndex TypedGridDelegate::FirstTypedCell(const QAbstractItemView& view, const QModelIndex& cell)
{
    const QAbstractItemModel* model = view.model();
    if (!model || !cell.isValid() || cell.model() != model)
        return {};
    const auto* table = qobject_cast<const QTableView*>(&view);
    const int columns = model->columnCount(cell.parent());
    for (int shown = 0; shown < columns; ++shown) {
        const int column = table ? table->horizontalHeader()->logicalIndex(shown) : shown;
        if (column < 0 || (table && table->isColumnHidden(column)))
            continue;
        const QModelIndex at = cell.siblingAtColumn(column);
        const Qt::ItemFlags flags = at.flags();
        if ((flags & Qt::ItemIsEnabled) && (flags & Qt::ItemIsEditable) && !(flags & Qt::ItemIsUserCheckable))
            return at;
    }
    return {};
}

bool TypedGridDelegate::TypeFiltered(QLineEdit& line, QChar typed, QChar kept)
{
    if (kept.isNull())
        return true;
    if (kept == typed)
        return false;
    line.insert(QString(kept));
    return true;
}

QModelIndex TypedGridDelegate::CellWithinColumns(const QAbstractItemModel& model, const QModelIndex& from,
                                                 CellMove move, int first, int last)
{
    const int rows = model.rowCount(from.parent());
    int row = from.row();
    int column = from.column();
    switch (move) {
    case CellMove::Next:
        if (column < first)
            column = first;
        else if (column < last)
            ++column;
        else if (row + 1 < rows)
            ++row, column = first;
        else
            return {};
        break;
    case CellMove::Previous:
        if (column > first)
            --column;
        else if (row > 0)
            --row, column = last;
        else
            return {};
        break;
    case CellMove::Down:
        if (row + 1 >= rows)
            return {};
        ++row;
        break;
    case CellMove::Up:
        if (row == 0)
            return {};
        --row;
        break;
    case CellMove::Stay:
        return {};
    }
    return model.index(row, column, from.parent());
}

QString TypedGridDelegate::openingText(const QModelIndex& index) const
{
    return index.data(Qt::DisplayRole).toString().trimmed();
}

void TypedGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    QLineEdit* line = lineOf(editor);
    if (!line) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    // The view hands an open editor its cell's data again when the cell changes under it (a
    // check that redraws its row): what the official typed stays.
    if (editor->property(OpenedWith).isValid())
        return;
    auto* self = const_cast<TypedGridDelegate*>(this);
    const bool own = !self->m_hasPendingText || index != self->m_pendingCell;
    QString text = own ? openingText(index) : self->m_pendingText;
    if (!own)
        self->m_hasPendingText = false;
    // The editor's length is its column's: however the cell opens, what is typed into it keeps to
    // that. Blanks the cell opens with past it (one added so that leaving always runs the check)
    // are no characters of the value; a value stored longer shows whole, and typing makes it no
    // longer.
    const int columnLength = line->maxLength();
    while (text.size() > columnLength && text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    if (text.size() > columnLength) {
        line->setMaxLength(int(text.size()));
        connect(line, &QLineEdit::textChanged, line, [line, columnLength](const QString& now) {
            line->setMaxLength(std::max(columnLength, int(now.size())));
        });
    }
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setEditText(text);
    else
        line->setText(text);
    editor->setProperty(OpenedWith, text);
    editor->setProperty(OpenedWithOwn, own);
    line->selectAll();
}

void TypedGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (!lineOf(editor) && !qobject_cast<QComboBox*>(editor)) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    auto* self = const_cast<TypedGridDelegate*>(this);
    // The view may let the editor go while its value is stored (the rows read again while the
    // check's message shows); the view's commit uses it again once this returns, so it is deleted
    // only after that, as the event loop comes back.
    const QPointer<QWidget> storingBefore = std::exchange(self->m_storing, editor);
    const auto letGoAfter = qScopeGuard([self, storingBefore] {
        self->m_storing = storingBefore;
        if (self->m_letGoWhileStoring && self->m_letGoWhileStoring != self->m_storing)
            std::exchange(self->m_letGoWhileStoring, nullptr)->deleteLater();
    });
    const QString text = editorText(editor);
    self->m_leftAsOpened = text == editor->property(OpenedWith).toString();
    self->m_leftUntouched = self->m_leftAsOpened && editor->property(OpenedWithOwn).toBool();
    const QLineEdit* line = lineOf(editor);
    self->m_typedInto = line ? line->isModified() : !self->m_leftAsOpened;
    self->commit(index, text);
    self->m_leftAsOpened = false;
    self->m_leftUntouched = false;
    self->m_typedInto = false;
}

void TypedGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (editor && editor == m_storing) {
        editor->hide();
        const_cast<TypedGridDelegate*>(this)->m_letGoWhileStoring = editor;
        return;
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool TypedGridDelegate::commit(const QModelIndex& cell, const QString& text)
{
    const int row = cell.row();
    const int column = cell.column();
    CellAnswer answer = check ? check(cell, text) : CellAnswer::held();
    const bool stored = answer.m_verdict == CellAnswer::Verdict::Stored;
    m_lastKept = stored || answer.m_verdict == CellAnswer::Verdict::Passed;
    if (m_keyEnding) {
        m_answer = std::move(answer);
        m_committedRow = row;
        m_committedColumn = column;
        return stored;
    }
    // Left otherwise (a click elsewhere, the window closing): what follows, once its edit has closed.
    bool typedOn = m_prompt.keysTypedOn();
    if (typedOn && m_buttonStops && answer.m_verdict == CellAnswer::Verdict::Refused) {
        m_prompt.dropKeysTypedOn();
        typedOn = false;
    }
    QTimer::singleShot(0, this, [this, answer = std::move(answer), row, column, typedOn]() mutable {
        // Left by a click on another cell: the keyboard stays on the cell clicked whatever the
        // check does to the rows (exchanged, read again) or with the keyboard, unless it opens the
        // value again for correcting; so does a cell the keys typed after the click opened (the
        // clicked cell's own, or the one of its row that takes them).
        const QModelIndex clicked = m_view->currentIndex();
        QWidget* before = QApplication::focusWidget();
        const bool typedAfter =
            before && before != m_view && m_view->isAncestorOf(before) && m_view->indexWidget(clicked) == before;
        const bool elsewhere = clicked.isValid() && (clicked.row() != row || clicked.column() != column)
                               && (before == m_view || typedAfter);
        const bool reopened = answer.m_verdict == CellAnswer::Verdict::Refused && !typedOn;
        finish(std::move(answer), row, column, std::nullopt, typedOn);
        const QAbstractItemModel* model = m_view->model();
        if (!elsewhere || reopened || !model || clicked.row() >= model->rowCount()
            || clicked.column() >= model->columnCount())
            return;
        const QModelIndex at = model->index(clicked.row(), clicked.column());
        if (m_view->currentIndex() != at)
            m_view->setCurrentIndex(at);
        QWidget* focus = QApplication::focusWidget();
        if (focus != m_view && !(focus && m_view->isAncestorOf(focus)) && focus && focus->window() == m_view->window())
            m_view->setFocus(Qt::MouseFocusReason);
        // Closed meanwhile (what was typed there kept as it closed): open again, the keys after
        // those going on in it.
        if (typedAfter && !m_view->indexWidget(at))
            open(at);
    });
    return stored;
}

void TypedGridDelegate::open(const QModelIndex& cell, const QString& text)
{
    if (!cell.isValid() || cell.model() != m_view->model())
        return;
    // The text is the cell's to open with from here on: a screen that opens the cell as soon as
    // it becomes current (opening it again through here) opens it with this text too.
    const bool within = m_hasPendingText && cell == m_pendingCell;
    if (!within) {
        m_pendingCell = cell;
        m_pendingText = text;
        m_hasPendingText = !text.isNull();
    }
    m_view->setCurrentIndex(cell);
    if (QWidget* opened = m_view->indexWidget(cell))
        opened->setFocus();
    else if (cell.flags() & Qt::ItemIsEditable)
        m_view->edit(cell);
    if (within)
        return;
    m_hasPendingText = false;
    m_pendingText.clear();
    m_pendingCell = QPersistentModelIndex();
}

bool TypedGridDelegate::commitOpen()
{
    const QModelIndex cell = m_view->currentIndex();
    QWidget* editor = cell.isValid() ? m_view->indexWidget(cell) : nullptr;
    if (!editor || editor->property(Closed).toBool() || editor == m_committing)
        return true;
    m_lastKept = true;
    // Its check's message takes the keyboard from it: that is no leaving of its own.
    m_committing = editor;
    const QPointer<QWidget> open = editor;
    emit commitData(editor);
    m_committing = nullptr;
    const bool kept = m_lastKept;
    if (open) {
        open->setProperty(Closed, true);
        if (m_view->indexWidget(cell) == open)
            emit closeEditor(open, QAbstractItemDelegate::NoHint);
    }
    return kept;
}

bool TypedGridDelegate::commitOpenForButton()
{
    m_buttonStops = true;
    const bool kept = commitOpen();
    m_buttonStops = false;
    return kept;
}

void TypedGridDelegate::discardOpen()
{
    const QModelIndex cell = m_view->currentIndex();
    QWidget* editor = cell.isValid() ? m_view->indexWidget(cell) : nullptr;
    if (!editor || editor->property(Closed).toBool() || editor == m_committing)
        return;
    editor->setProperty(Closed, true);
    emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void TypedGridDelegate::returnTo(const QModelIndex& cell)
{
    m_prompt.dropKeysTypedOn();
    m_view->setFocus(Qt::OtherFocusReason);
    if (cell.isValid() && cell.model() == m_view->model()) {
        m_view->setCurrentIndex(cell);
        m_view->scrollTo(cell);
    }
}

void TypedGridDelegate::endByKey(QWidget* editor, CellMove move)
{
    const QModelIndex current = m_view->currentIndex();
    m_answer.reset();
    m_committedRow = current.row();
    m_committedColumn = current.column();
    m_keyEnding = true;
    m_committing = editor;
    const QPointer<QWidget> open = editor;
    emit commitData(editor);
    m_committing = nullptr;
    m_keyEnding = false;
    // Read at once, as the message has gone: the keys held behind it are still waiting.
    const bool typedOn = m_prompt.keysTypedOn();
    // Closed once, and only while it is the view's: a view that let it go meanwhile (its rows read
    // again while the message showed) is not told again.
    if (open) {
        open->setProperty(Closed, true);
        if (m_view->model() && m_view->indexWidget(m_view->model()->index(m_committedRow, m_committedColumn)) == open)
            emit closeEditor(open, QAbstractItemDelegate::NoHint);
    }
    if (m_answer)
        finish(*std::exchange(m_answer, std::nullopt), m_committedRow, m_committedColumn, move, typedOn);
}

void TypedGridDelegate::finish(CellAnswer answer, int row, int column, std::optional<CellMove> move, bool typedOn)
{
    if (answer.m_then) {
        answer.m_then();
        // Rows read again leave the grid without a current cell: it is the cell left again, where
        // the keys go on from (or the cell opens again), never the first cell the grid would pick.
        if (QAbstractItemModel* model = m_view->model(); model && !m_view->currentIndex().isValid()
                                                         && row < model->rowCount() && column < model->columnCount())
            m_view->setCurrentIndex(model->index(row, column));
    }
    const CellAnswer::Verdict verdict = answer.m_verdict;
    if (verdict == CellAnswer::Verdict::Held)
        return;
    if (verdict == CellAnswer::Verdict::Refused && !typedOn) {
        const QModelIndex at = answer.m_reopenAt.isValid() ? QModelIndex(answer.m_reopenAt)
                                                            : m_view->model()->index(row, column);
        open(at, answer.m_reopenText);
        return;
    }
    // Stored, passed, or refused while the official typed on past its message: the keys held
    // behind it were for the cells after it, the refused cell stays as it was and the key goes on.
    if (!move)
        return;
    if (answer.m_instead)
        answer.m_instead();
    else
        moveOn(row, column, *move);
}

void TypedGridDelegate::moveOn(int row, int column, CellMove move)
{
    if (move == CellMove::Stay || !m_view->model())
        return;
    // The check may have put the cursor elsewhere itself (the rows read again, the row moved): it
    // stays there, and Tab goes on from there, off the value just kept.
    const QModelIndex from = m_view->currentIndex();
    if (!from.isValid() || m_view->indexWidget(from) || ((from.row() != row || from.column() != column) && !m_tabEnded))
        return;
    const QModelIndex to = target ? target(from, move) : NeighbourCell(*m_view, from, move);
    // Tab past the last cell (Shift+Tab past the first) leaves the grid for the next control,
    // where the grid's own order would start round again; so does a Tab that goes down the rows
    // (up) from a cell with none after it (before it), or comes round to the first column again.
    if (m_tabEnded) {
        const bool along = move == CellMove::Next || move == CellMove::Previous;
        // Along the rows in reading order; down and up the columns one column after the other.
        const auto before = [along](const QModelIndex& a, const QModelIndex& b) {
            const auto [a1, a2, b1, b2] = along ? std::tuple(a.row(), a.column(), b.row(), b.column())
                                                : std::tuple(a.column(), a.row(), b.column(), b.row());
            return a1 < b1 || (a1 == b1 && a2 < b2);
        };
        if (!to.isValid() || (m_tabForward ? !before(from, to) : !before(to, from))) {
            WindowKeys::leaveGrid(*m_view, m_tabForward);
            return;
        }
    }
    if (!to.isValid())
        return;
    m_view->setCurrentIndex(to);
    m_view->scrollTo(to);
    if (opensOnArrival || move == CellMove::Next || move == CellMove::Previous)
        open(to);
}

bool TypedGridDelegate::viewEvent(QObject* object, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (object == m_viewport) {
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
            return false;
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        const QModelIndex cell = m_view->indexAt(mouse->position().toPoint());
        if (type == QEvent::MouseButtonPress) {
            m_openClicked->stop();
            if (m_notTaken)
                m_notTaken->hide();
            // The toolkit opens the current cell clicked a moment after the click, and until then
            // opens it for no key typed: a key typed at once would search the rows. The moment
            // is kept here, and a key typed meanwhile opens the cell as any key does.
            if (m_view->editTriggers() & QAbstractItemView::SelectedClicked) {
                m_opensWhenClicked = true;
                m_view->setEditTriggers(m_view->editTriggers() & ~QAbstractItemView::SelectedClicked);
            }
            m_pressedCell = cell;
            m_pressedSelected = cell.isValid() && m_view->selectionModel() && m_view->selectionModel()->isSelected(cell);
        } else if (type == QEvent::MouseButtonDblClick) {
            // A double click is a command of its own; the release after it opens nothing.
            m_openClicked->stop();
            m_pressedSelected = false;
        } else if (m_opensWhenClicked && m_pressedSelected && mouse->button() == Qt::LeftButton && cell.isValid()
                   && cell == QModelIndex(m_pressedCell) && (cell.flags() & Qt::ItemIsEditable) && !m_view->indexWidget(cell)) {
            m_openClicked->start(QApplication::doubleClickInterval());
        }
        return false;
    }
    if (type != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (object == m_window) {
        // Enter on the grid with no cell open stores nothing, and presses no button of the window's.
        const bool fromGrid = event == m_enterFromGrid && QApplication::focusWidget() == m_view;
        m_enterFromGrid = nullptr;
        return fromGrid;
    }
    if (object != m_view)
        return false;
    m_openClicked->stop();
    m_enterFromGrid = nullptr;
    const QModelIndex current = m_view->currentIndex();
    // Typed on the grid itself: a key an open cell's editor did not take has nothing to do here.
    if (QApplication::focusWidget() != m_view || (current.isValid() && m_view->indexWidget(current)))
        return false;
    if (current.isValid() && typingGoesTo && !(current.flags() & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))
        && passTyping(current, *key))
        return true;
    // A character typed on a cell that takes typing opens it with the character, also on a grid
    // whose cells open only as they are reached (the cursor stayed on the value just stored).
    if (current.isValid() && typedCharacter(*key) && !(m_view->editTriggers() & QAbstractItemView::AnyKeyPressed)
        && (current.flags() & Qt::ItemIsEnabled) && (current.flags() & Qt::ItemIsEditable)
        && !(current.flags() & Qt::ItemIsUserCheckable)) {
        openWithKey(current, *key);
        return true;
    }
    if (IsGridEnterKey(key)) {
        if (m_window != m_view->window()) {
            if (m_window)
                m_window->removeEventFilter(this);
            m_window = m_view->window();
            m_window->installEventFilter(this);
        }
        m_enterFromGrid = event;
        // It ends what was typed: characters typed after it are named on their own.
        m_notTakenCell = QPersistentModelIndex();
        return false;
    }
    const bool typing = typedCharacter(*key);
    const Qt::ItemFlags flags = current.flags();
    if (typing && current.isValid() && (flags & Qt::ItemIsEnabled)
        && !(flags & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) {
        nameNotTaken(current, key->text());
        return true;
    }
    if (m_notTaken)
        m_notTaken->hide();
    return false;
}

bool TypedGridDelegate::passTyping(const QModelIndex& cell, QKeyEvent& key)
{
    // Tab with nothing typed is Tab on the grid, there as on any cell: it leaves the grid.
    const bool typing = typedCharacter(key);
    if (!typing && !IsGridEnterKey(&key))
        return false;
    // Only to a cell that takes typing now: else the keys are named where they were typed.
    const QModelIndex to = typingGoesTo(cell);
    if (!to.isValid() || to.model() != m_view->model() || !(to.flags() & Qt::ItemIsEnabled)
        || !(to.flags() & Qt::ItemIsEditable) || (to.flags() & Qt::ItemIsUserCheckable))
        return false;
    if (!typing) {
        if (m_notTaken)
            m_notTaken->hide();
        open(to);
        return true;
    }
    openWithKey(to, key);
    return true;
}

void TypedGridDelegate::openWithKey(const QModelIndex& cell, const QKeyEvent& key)
{
    if (m_notTaken)
        m_notTaken->hide();
    open(cell);
    // The character is the value's first.
    if (QWidget* editor = m_view->indexWidget(cell)) {
        QKeyEvent again(QEvent::KeyPress, key.key(), key.modifiers(), key.text(), key.isAutoRepeat(), key.count());
        QCoreApplication::sendEvent(editor, &again);
    }
}

void TypedGridDelegate::nameNotTaken(const QModelIndex& cell, const QString& typed)
{
    QWidget* viewport = m_viewport;
    if (!viewport)
        return;
    if (!m_notTaken)
        m_notTaken = NotTakenNote(*viewport);
    // The characters typed on one cell one after the other are named together.
    const bool more = m_notTaken->isVisible() && cell == QModelIndex(m_notTakenCell);
    m_notTakenTyped = more ? m_notTakenTyped + typed : typed;
    m_notTakenCell = cell;
    const QString caption = m_view->model()->headerData(cell.column(), Qt::Horizontal).toString().trimmed();
    // A column that takes typing in other rows, or at other times, is not named as taking none.
    const bool column = !caption.isEmpty() && !(cell.flags() & Qt::ItemIsEditable);
    ShowNotTakenNote(*m_notTaken,
                     QStringLiteral("\"") + m_notTakenTyped + QStringLiteral("\" not taken: ")
                         + (!column ? QStringLiteral("this cell takes no typing.")
                                    : QStringLiteral("the ") + caption + QStringLiteral(" column takes no typing.")),
                     [](QWidget& parent, const QSize& size) {
                         // On the grid's last lines.
                         return QPoint(4, std::max(0, parent.height() - size.height() - 4));
                     });
}

bool TypedGridDelegate::eventFilter(QObject* object, QEvent* event)
{
    // Told apart by the pointers kept: the grid may be on its way out as its last events come.
    if (object == m_view || (m_viewport && object == m_viewport) || (m_window && object == m_window))
        return viewEvent(object, event);
    if (!IsWidgetObject(object))
        return QStyledItemDelegate::eventFilter(object, event);
    auto* editor = static_cast<QWidget*>(object);
    // Closed, or being committed (its check's message up): the toolkit's own handling of the
    // focus it loses commits and closes nothing more.
    if (editor->property(Closed).toBool() || editor == m_committing)
        return event->type() == QEvent::KeyPress;
    if (event->type() == QEvent::KeyPress && typedEditor(editor)) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // A drop-down takes the keys first and hands them to its line: its own keys choose in its list.
        const bool listKey = qobject_cast<QComboBox*>(editor) && isListKey(key);
        const std::optional<CellMove> move = listKey ? std::nullopt : endingKey ? endingKey(key) : EnterAndTabKeys(key);
        if (move) {
            const QScopedValueRollback tabEnded(m_tabEnded, key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab);
            const QScopedValueRollback tabForward(m_tabForward,
                                                  key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier));
            endByKey(editor, *move);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace velmora::ui
