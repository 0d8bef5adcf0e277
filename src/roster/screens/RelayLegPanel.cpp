/*
 * Turns mouse, drag, double-click and typed-number events on the two grids of a leg screen into
 * calls on RelayLegs, then shows its arrays again. The constructor wires up the models, the number
 * delegate and the viewport filters; after that, eventFilter and the delegate's callbacks drive
 * the work. A press is noted, a long enough move starts a drag, and the drop reads the athlete row
 * that the drag's start made current. A typed number goes through checkNumber to typeNumber, and
 * its follow-up work waits until the cell has closed. Typing, double clicks and drops run through
 * runGuarded. Positions count from 1, model rows from 0.
 */
#include "roster/screens/RelayLegPanel.h"

#include "roster/screens/RelayGrids.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableView>

#include <utility>

namespace velmora::roster {

namespace L = LegCol;

RelayLegPanel::RelayLegPanel(RelayLegs& legs, QTableView* legGrid, QTableView* athGrid, bool escapeReachesGrid,
                             QObject* parent)
    : QObject(parent), m_legs(legs), m_legGrid(legGrid), m_athGrid(athGrid)
{
    // EligibleCol::Last is a column index counted from 0, so the number of columns is one more.
    m_athModel = new RelayListModel(legs.EligibleAthleteArray, EligibleCol::Last + 1, this);
    // Athletes already on a relay of the team in this event show yellow.
    m_athModel->background = [this](int row) {
        // A mark made only of blanks is trimmed to nothing and leaves the row white.
        return QVariant(m_legs.EligibleAthleteArray.text(row, EligibleCol::Mark).trimmed().isEmpty()
                            ? QColor(255, 255, 255)
                            : QColor(255, 255, 0));
    };
    m_athGrid->setModel(m_athModel);
    m_legsModel = new RelayLegsModel(legs, this);
    // While a drag is on, the legs grid's current cell (the target under the pointer) is yellow.
    m_legsModel->cellBackground = [this](int row, int column) {
        // The callback gets an array row counted from 1, while the view's index counts from 0:
        // array row 3 matches current row 2. An invalid QVariant leaves the colour to the row's
        // own background.
        const QModelIndex current = m_legGrid->currentIndex();
        if (m_dragLook && current.isValid() && current.row() == row - 1 && current.column() == column)
            return QVariant(QColor(255, 255, 0));
        return QVariant();
    };
    m_legGrid->setModel(m_legsModel);
    m_delegate = new LegNumberDelegate(m_legGrid, legs.prompt(), legs.Keys, escapeReachesGrid);
    m_delegate->check = [this](const QModelIndex& cell, const QString& text) { return checkNumber(cell, text); };
    // Qt reports Shift+Tab as Key_Backtab, so it needs its own case. An empty result means the key
    // does not end the number. The direction returned here does not choose the next cell: the
    // target callback ignores it and asks the legs' keys.
    m_delegate->endingKey = [](const QKeyEvent& key) -> std::optional<ui::CellMove> {
        switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Down:
            return ui::CellMove::Down;
        case Qt::Key_Backtab:
        case Qt::Key_Up:
            return ui::CellMove::Up;
        default:
            return std::nullopt;
        }
    };
    // Positions are the array's rows, whatever part of the grid is scrolled into view; the keys
    // noted as they went down say whether the number leads on, back or nowhere.
    m_delegate->target = [this](const QModelIndex& from, ui::CellMove) { return legAfterNumber(from.column()); };
    m_delegate->opensOnArrival = true;
    m_legGrid->setItemDelegate(m_delegate);
    m_legGrid->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed);
    m_legGrid->setAcceptDrops(true);
    // Mouse and drag events of a table view arrive at its viewport, so the filters are installed
    // there and not on the grids.
    m_legViewport = m_legGrid->viewport();
    m_athViewport = m_athGrid->viewport();
    m_legViewport->setAcceptDrops(true);
    m_legViewport->installEventFilter(this);
    m_athViewport->installEventFilter(this);
    // Moves with no button held arrive only with tracking on; eventFilter needs them to end a drag
    // look that no drop has ended.
    m_athViewport->setMouseTracking(true);

    m_legsModel->typed = [this](const QModelIndex& cell, const QString& text) { return m_delegate->commit(cell, text); };
    // Connected after setModel, because setModel gives the view a new selection model and a
    // connection to the earlier one would hear nothing.
    connect(m_legGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!current.isValid() || isLoading() || !StartTyping)
                    return;
                // The flag serves one move only and is used up even when the cell is not in a
                // number column. A move made while loading returns above and leaves it set.
                StartTyping = false;
                if (m_legs.IsNumberColumn(current.column()))
                    m_legGrid->edit(current);
            });
    connect(m_legGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // ClickedRoundColumn is already that of this click: the viewport's filter sees the mouse
        // event before the view emits doubleClicked.
        runGuarded([this, index] {
            if (m_legs.RemoveLeg(index.row() + 1, ClickedRoundColumn) && reload)
                reload();
        });
    });
    connect(m_athGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        runGuarded([this, index] {
            m_legs.AddEligibleAthlete(index.row() + 1);
            redraw();
        });
    });
}

RelayLegPanel::~RelayLegPanel()
{
    for (QWidget* viewport : {m_legViewport.data(), m_athViewport.data()})
        if (viewport)
            viewport->removeEventFilter(this);
}

QString RelayLegPanel::mimeType()
{
    return QStringLiteral("application/x-velmora-relay-leg");
}

void RelayLegPanel::runGuarded(const std::function<void()>& change)
{
    // Without a `guarded` callback the change runs bare, and an exception from it passes to the
    // caller.
    if (guarded)
        guarded(change);
    else
        change();
}

void RelayLegPanel::showLoaded()
{
    // The flag holds for one load; dropAt sets it just before calling reload. With an unchanged
    // row count, dataChanged repaints the list and keeps its current cell and selection, which a
    // model reset would drop. A different count needs the reset, since the views must learn of the
    // new rows.
    if (m_legs.RefreshAthletesInPlace) {
        m_legs.RefreshAthletesInPlace = false;
        if (m_athModel->rowCount() == m_legs.EligibleAthleteArray.rowCount())
            emit m_athModel->dataChanged(m_athModel->index(0, 0),
                                         m_athModel->index(m_athModel->rowCount() - 1, m_athModel->columnCount() - 1));
        else
            m_athModel->reload();
    } else {
        m_athModel->reload();
        // The reset left no current cell, so the first athlete becomes current; an empty list has
        // none to choose.
        if (m_athModel->rowCount() > 0)
            m_athGrid->setCurrentIndex(m_athModel->index(0, EligibleCol::Name));
    }
    m_legsModel->reload();
}

void RelayLegPanel::redraw()
{
    m_athModel->reload();
    m_legsModel->reload();
}

void RelayLegPanel::ClearDragHighlight()
{
    m_dragLook = false;
    // clearSelection leaves the current cell as it is, so the yellow goes only because m_dragLook
    // is down. No model signal is sent for that, hence the explicit repaint of both viewports.
    m_legGrid->selectionModel()->clearSelection();
    m_athGrid->selectionModel()->clearSelection();
    m_legGrid->viewport()->update();
    m_athGrid->viewport()->update();
}

// Copies the legs before the check, which may change them. The copy is handed to afterAnswer and
// is also the baseline for finding which cells this number changed.
RelayLegs::TypedNumber RelayLegPanel::typeNumber(int position, int col, const QString& text, const QString& old)
{
    // Keys typed on past a message were typed against the legs as the grid showed them then.
    const common::GridArray before = m_legs.RelayLegArray;
    const RelayLegs::TypedNumber outcome =
        m_legs.CheckTypedLegNumber(position, col, text, old, m_typedBefore.shown(), m_typedBefore.gathered());
    m_typedBefore.afterAnswer(m_legs.prompt(), this, before, [this](const QList<common::StoredElsewhere>& refused) {
        if (!refused.isEmpty())
            m_legs.prompt().message(common::StoredElsewhereText(refused, QStringLiteral("relay")));
    });
    // What this screen stored stands for the keys still to come.
    if (common::GridArray* typed = m_typedBefore.shown(); typed && outcome == RelayLegs::TypedNumber::Accepted) {
        // Only cells that differ from the copy are carried over. If the number changed just the
        // cell at position 3, that cell alone is updated in the earlier picture and the others
        // keep what they showed. The loops stop at the smaller of the two arrays' last row and
        // column.
        const common::GridArray& now = m_legs.RelayLegArray;
        for (int r = now.firstRow(); r <= now.lastRow() && r <= typed->lastRow(); ++r)
            for (int c = now.firstColumn(); c <= now.lastColumn() && c <= typed->lastColumn(); ++c)
                if (now.value(r, c) != before.value(r, c))
                    typed->set(r, c, now.value(r, c));
    }
    return outcome;
}

QModelIndex RelayLegPanel::legAfterNumber(int column)
{
    // The answer is a position counted from 1. With 8 rows, 8 gives model row 7, while 0 or 9
    // gives an invalid index.
    const int next = m_legs.Keys.AfterNumber(m_legs.CurrentLegPosition);
    if (next <= 0 || next > m_legsModel->rowCount())
        return {};
    return m_legsModel->index(next - 1, column);
}

void RelayLegPanel::discardOpen()
{
    m_delegate->discardOpen();
}

void RelayLegPanel::onceNumberClosed(std::function<void()> then)
{
    if (!m_checking) {
        then();
        return;
    }
    // The earlier request is moved into the new one and runs first, so two requests made during
    // one check run in the order they came.
    m_afterClosed = [earlier = std::exchange(m_afterClosed, {}), then] {
        if (earlier)
            earlier();
        then();
    };
}

// What a typed number comes to, said inside the key that ended it; what follows runs once its
// cell has closed.
ui::CellAnswer RelayLegPanel::checkNumber(const QModelIndex& cell, const QString& text)
{
    const int position = cell.row() + 1;
    const int column = cell.column();
    RelayLegs::TypedNumber outcome = RelayLegs::TypedNumber::Cancelled;
    // Requests left from an earlier number are dropped. While m_checking is up, onceNumberClosed
    // queues its work instead of running it.
    m_afterClosed = {};
    m_checking = true;
    // A failure is reported once; the number then counts as not typed, and opens again as refused.
    bool failed = true;
    // An exception skips the last line, so `failed` stays true. That tells a failure from a real
    // Cancelled answer, as both leave the outcome at Cancelled.
    runGuarded([&] {
        outcome = typeNumber(position, column, text, m_legs.RelayLegArray.text(position, column));
        failed = false;
    });
    m_checking = false;
    // Announced as changed data and not as a reset, because a reset would close the editor whose
    // number is being judged.
    emit m_legsModel->dataChanged(m_legsModel->index(0, 0),
                                  m_legsModel->index(m_legsModel->rowCount() - 1, m_legsModel->columnCount() - 1));
    // Keys typed on past the message were for the leg the key that ended the number leads to.
    const bool typedOn = outcome != RelayLegs::TypedNumber::Accepted && m_legs.prompt().keysTypedOn();
    std::function<void()> afterwards;
    // This answer stands when the number was cancelled without a failure.
    ui::CellAnswer answer = ui::CellAnswer::held();
    switch (outcome) {
    case RelayLegs::TypedNumber::Cancelled:
        if (failed)
            answer = ui::CellAnswer::refused(typedOn ? QString() : m_legs.Keys.Reopen(text));
        break;
    case RelayLegs::TypedNumber::StoredElsewhere:
        // The legs show what the meet holds; keys typed on past it go on from the next position.
        // Else the cell of the message opens again on the other computer's number, selected, as
        // any cell a message is about does, for the keys typed next.
        afterwards = [this, column, typedOn] {
            // The reload comes before the next index is worked out, because a model reset makes
            // older indexes invalid.
            if (reload)
                reload();
            if (const QModelIndex next = typedOn ? legAfterNumber(column) : QModelIndex(); next.isValid()) {
                // Must be set before setCurrentIndex: the currentChanged handler reads it during
                // that call and would otherwise open nothing.
                StartTyping = true;
                m_legGrid->setCurrentIndex(next);
            }
        };
        if (!typedOn && position <= m_legsModel->rowCount()) {
            m_legs.Keys.Reopen(QString());
            answer = ui::CellAnswer::refused();
        }
        break;
    case RelayLegs::TypedNumber::Rejected:
        answer = ui::CellAnswer::refused(typedOn ? QString() : m_legs.Keys.Reopen(text));
        break;
    case RelayLegs::TypedNumber::Accepted:
        answer = ui::CellAnswer::stored();
        // Only the athletes' model is reset; the legs were announced as changed above, and
        // resetting them would lose the current cell.
        afterwards = [this] { m_athModel->reload(); };
        break;
    }
    // Work queued during the check runs first, then what this outcome asks for. The exchange
    // empties m_afterClosed, so the queued work cannot run a second time for the next number.
    return std::move(answer).then([closed = std::exchange(m_afterClosed, {}), afterwards] {
        if (closed)
            closed();
        if (afterwards)
            afterwards();
    });
}

bool RelayLegPanel::beginLegDrag(int position, int col)
{
    return beginDrag(m_legGrid, position, col, [&] { return m_legs.StartLegDrag(position, col); });
}

bool RelayLegPanel::beginAthleteDrag(int row, int col)
{
    return beginDrag(m_athGrid, row, col, [&] { return m_legs.StartAthleteDrag(row, col); });
}

bool RelayLegPanel::beginDrag(QTableView* grid, int row, int col, const std::function<bool()>& start)
{
    // A row or column outside the model gives an invalid index, and the current cell then stays
    // where it was.
    const QModelIndex cell = grid->model()->index(row - 1, col);
    if (cell.isValid())
        grid->setCurrentIndex(cell);
    // The current cell has moved before `start` is asked and is not moved back on a refusal.
    if (!start()) {
        grid->selectionModel()->clearSelection();
        return false;
    }
    m_dragLook = true;
    m_legGrid->viewport()->update();
    return true;
}

void RelayLegPanel::drag(QTableView* from)
{
    auto* drag = new QDrag(from);
    auto* data = new QMimeData;
    // The format name alone marks the drag as one of these. The data stays empty, since dropAt
    // works from RelayLegs and the athlete grid's current row.
    data->setData(mimeType(), QByteArray());
    drag->setMimeData(data);
    // exec returns only when the drag is over, so the drag events and dropAt are handled inside
    // this call. Qt deletes the drag object, which owns its data.
    drag->exec(Qt::MoveAction);
}

void RelayLegPanel::dropAt(const QPoint& at)
{
    // The position is the row's own, so a scrolled grid drops where the pointer is.
    const int row = m_legGrid->rowAt(at.y());
    // A drop below the last row counts as position 0.
    const int position = row < 0 ? 0 : row + 1;
    const int col = m_legGrid->columnAt(at.x());
    const QModelIndex athlete = m_athGrid->currentIndex();
    runGuarded([this, position, col, athlete] {
        // Athlete row 0 stands for no current athlete, as real rows start at 1.
        if (m_legs.DropOnLegs(position, col, athlete.isValid() ? athlete.row() + 1 : 0) == RelayLegs::Drop::Reload) {
            // Set before reload, because showLoaded reads it to keep the athletes' list in place.
            m_legs.RefreshAthletesInPlace = true;
            if (reload)
                reload();
        }
    });
    ClearDragHighlight();
}

bool RelayLegPanel::eventFilter(QObject* watched, QEvent* event)
{
    const bool legs = m_legViewport && watched == m_legViewport;
    const bool athletes = m_athViewport && watched == m_athViewport;
    if (!legs && !athletes)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // Noted on the press: the move of the current cell that the click causes comes after.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (legs) {
            // Below the last row the column counts as none, so the round falls back to a single
            // blank.
            const int column = m_legGrid->rowAt(at.y()) >= 0 ? m_legGrid->columnAt(at.x()) : -1;
            ClickedRoundColumn =
                column == L::PreName || column == L::FinName ? m_legs.RoundOfColumn(column) : QStringLiteral(" ");
            StartTyping = true;
        } else {
            m_legs.OnAthleteRow = m_athGrid->rowAt(at.y()) >= 0;
        }
        m_pressedAt = at;
        m_pressedOn = legs ? m_legGrid : m_athGrid;
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // No button is down, so a drag look still on belongs to a drag that has ended.
        if (mouse->buttons() == Qt::NoButton) {
            if (athletes && m_dragLook)
                ClearDragHighlight();
            break;
        }
        QTableView* view = legs ? m_legGrid : m_athGrid;
        // The press must have been on this same grid. Distance is the sum of both directions: 6
        // right and 4 down make 10, which starts a drag when the platform's distance is 10.
        if (!(mouse->buttons() & Qt::LeftButton) || m_pressedOn != view
            || (mouse->position().toPoint() - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
            break;
        // Cleared before trying, so a refused drag is not tried again on every further move of the
        // same press.
        m_pressedOn = nullptr;
        // Taken from the point of the press, as the pointer may already be over another cell.
        const int row = view->rowAt(m_pressedAt.y());
        const int col = view->columnAt(m_pressedAt.x());
        if (row < 0)
            break;
        if (legs ? beginLegDrag(row + 1, col) : beginAthleteDrag(row + 1, col)) {
            drag(view);
            return true;
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
        auto* over = static_cast<QDragMoveEvent*>(event);
        if (!legs || !over->mimeData()->hasFormat(mimeType()))
            break;
        const QPoint at = over->position().toPoint();
        const int row = m_legGrid->rowAt(at.y());
        const int col = m_legGrid->columnAt(at.x());
        if (row >= 0 && m_legs.IsDropTarget(row + 1, col))
            m_legGrid->setCurrentIndex(m_legsModel->index(row, col));
        else
            m_legGrid->selectionModel()->clearSelection();
        // Accepted away from a target too, so a drop there still arrives and DropOnLegs decides
        // about it. Returning true keeps the view's own drag handling out.
        over->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!legs || !drop->mimeData()->hasFormat(mimeType()))
            break;
        drop->acceptProposedAction();
        dropAt(drop->position().toPoint());
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velmora::roster
