#pragma once

#include "common/StoredElsewhere.h"
#include "platform/ui/screens/Typing.h"
#include "roster/RelayLegs.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class QTableView;

namespace velmora::roster {

class LegNumberDelegate;
class RelayLegsModel;
class RelayListModel;

// The legs grid and the eligible-athletes grid of a leg screen (the relays screen's panel and
// the run screen's Relay Names): typing numbers with the keys that move on, double clicks,
// dragging athletes and legs onto positions, and the look of a drag.
class RelayLegPanel : public QObject {
    Q_OBJECT
public:
    // `escapeReachesGrid`: Esc typed in a number cell goes to the grid (the relays screen);
    // otherwise the screen keeps it for itself.
    RelayLegPanel(RelayLegs& legs, QTableView* legGrid, QTableView* athGrid, bool escapeReachesGrid,
                  QObject* parent = nullptr);
    ~RelayLegPanel() override;

    // Loads the legs and the eligible athletes again from the database.
    std::function<void()> reload;
    // Runs a change, reporting a failure once and showing the legs as stored.
    std::function<void(const std::function<void()>&)> guarded;
    // Runs `then` once the number cell being committed has closed (the legs read again after a
    // failure: never under the cell's own commit); at once when none is.
    void onceNumberClosed(std::function<void()> then);
    // The screen is still loading: a move of the current cell opens nothing.
    std::function<bool()> isLoading = [] { return false; };
    // The screen closes writing nothing: the number cell still open is dropped, neither checked
    // nor stored.
    void discardOpen();

    RelayLegsModel* legsModel() const { return m_legsModel; }
    RelayListModel* athletesModel() const { return m_athModel; }

    // Shows the arrays just loaded: the eligible list is only redrawn after a drop.
    void showLoaded();
    // Shows the arrays as changed in place.
    void redraw();
    // Ends the look of a drag: no yellow cell, no marked cell in either grid.
    void ClearDragHighlight();
    bool dragLook() const { return m_dragLook; }

    // A drag begun on a legs cell (position, column) or on an eligible row and column; true
    // when it may start. The mouse drag runs these before it starts.
    bool beginLegDrag(int position, int col);
    bool beginAthleteDrag(int row, int col);

    // The next change of the legs grid's current cell opens its number cell.
    bool StartTyping = false;
    // The round of the name column under the pointer at the legs grid's last mouse press.
    QString ClickedRoundColumn = QStringLiteral(" ");

    static QString mimeType();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runGuarded(const std::function<void()>& change);
    // A typed number checked and stored against what the legs showed when it was typed.
    RelayLegs::TypedNumber typeNumber(int position, int col, const QString& text, const QString& old);
    // What the legs grid's cell editor makes of a number left by a key or a click.
    ui::CellAnswer checkNumber(const QModelIndex& cell, const QString& text);
    // The cell of `column` at the position the key that ended the number leads to; none: it stays.
    QModelIndex legAfterNumber(int column);
    void dropAt(const QPoint& at);
    void drag(QTableView* from);
    // Puts the grid's current cell on (row, col), rows counted from 1, and starts the drag look
    // when `start` lets the drag begin; a refused drag clears the grid's selection.
    bool beginDrag(QTableView* grid, int row, int col, const std::function<bool()>& start);

    RelayLegs& m_legs;
    QTableView* m_legGrid;
    QTableView* m_athGrid;
    // The grids' viewports whose events the panel reads. The screen deletes its grids before
    // the panel goes: the filter then recognises their events by these alone, never through a
    // grid half destroyed, and the panel removes itself from the ones still there.
    QPointer<QWidget> m_legViewport;
    QPointer<QWidget> m_athViewport;
    RelayLegsModel* m_legsModel = nullptr;
    RelayListModel* m_athModel = nullptr;
    LegNumberDelegate* m_delegate = nullptr;
    bool m_dragLook = false;
    // What waits for the number cell being checked to close.
    std::function<void()> m_afterClosed;
    bool m_checking = false;
    // The legs as the grid showed them when keys typed on past a message were typed.
    common::TypedBeforeReload<common::GridArray> m_typedBefore;
    QPoint m_pressedAt;
    QTableView* m_pressedOn = nullptr;
};

} // namespace velmora::roster
