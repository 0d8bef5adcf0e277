#pragma once

#include "common/GridArray.h"
#include "platform/db/Database.h"
#include "platform/ui/screens/GridMessages.h"
#include "platform/ui/screens/Typing.h"
#include "setup/SessionSchedule.h"
#include "setup/screens/EventsScreenLink.h"

#include <QDialog>
#include <QModelIndex>
#include <QPoint>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QTableView;

namespace velmora::database {
class MeetSession;
}

namespace velmora::ui {
class Forms;
}

namespace velmora::setup {

class SessionListModel;
class SessionRoundModel;
class SessionScheduleModel;
class ScheduleCellDelegate;

// The sessions screen: the meet's sessions, every event round beside them (those in some session
// yellow) and the schedule of the selected session. Every change is stored at once. Made at each
// opening from the events and sub-events screens.
class frmSessions : public QDialog {
    Q_OBJECT
public:
    frmSessions(database::MeetSession& session, ui::Forms& forms, const ScreenOpener& opener, QWidget* parent = nullptr);
    ~frmSessions() override;

    qint64 CurrSessKey = 0;
    qint64 GoToSessKey = 0;
    bool FirstActivate = true;
    bool SmallScreen = false;
    QString DragSource = QStringLiteral(" ");
    QString DragFromOrder;
    common::GridArray SessionRoundArray;
    common::GridArray SessionScheduleArray;

    // Lays the screen out for a screen this many twips wide (narrow below 10000).
    void applyLayout(int screenWidthTwips);

    void BuildSessionRoundList();
    void SetupSessionRoundGrid();
    void RefreshSessionList();
    void SetupSessionGrid();
    void LoadSessionSchedule();
    void SetupSessionScheduleGrid();
    void GoToSession();
    void ClearDragState();

    // The gestures of the grids, as the mouse gives them.
    void TDBGridEvt_DblClick();
    void TDBGridSessLines_DblClick(const QModelIndex& index);
    // A drag released over line `line` of the schedule (1 for the first; 0 below the lines).
    void TDBGridSessLines_DragDrop(int line);

    QTableView* sessionGrid() const { return m_sessionGrid; }
    QTableView* eventGrid() const { return m_eventGrid; }
    QTableView* scheduleGrid() const { return m_scheduleGrid; }
    // What a key or click on the schedule leaves to be done, delivered as its last act.
    ui::GridMessages& scheduleMessages() { return m_posted; }
    // The row of the session list that is current (from 0), -1 when the list is empty.
    int currentSessionRow() const;
    int sessionCount() const;
    // The event list row (from 1) that is current, 0 when none.
    int currentRoundRow() const;

    // Accepts or refuses a typed schedule cell: what the grid does next.
    ui::CellAnswer acceptScheduleCell(int row, int column, const QString& text);
    // A value written into a schedule cell, as typed into it: whether it was accepted.
    bool typedIntoSchedule(const QModelIndex& cell, const QString& text);
    bool scheduleCellEditable(int row, int column) const;
    // A cell of the schedule is open for typing.
    bool scheduleEditing() const;
    // The key that ended a cell's edit asks for the next or the previous line.
    bool MoveDownAfterEdit = false;
    bool MoveUpAfterEdit = false;

public slots:
    void cmdAddSess_Click();
    void cmdEditSess_Click();
    void cmdDelSess_Click();
    void cmdMoveAll_Click();
    void cmdRemoveAll_Click();
    void cmdAutoNumber_Click();
    void cmdPrintSess_Click();
    void cmdClose_Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Activate();
    void sessionRowChanged();
    void scheduleCellChanged(const QModelIndex& current);
    void openScheduleEditor(const QModelIndex& index, const QString& text);
    // A key that ends a schedule cell's value: the line it asks for.
    std::optional<ui::CellMove> scheduleKeyMove(const QKeyEvent& key);
    void selectSessionRow(int row);
    int sessionStartSeconds() const;
    // Runs a command's database work; a failure is reported and leaves the screen usable.
    bool guarded(const QString& step, const std::function<void()>& work);
    // Adds event list row `roundRow` at `position` (0 appends) after its checks.
    void addRound(int roundRow, int position);
    void redrawEventList();
    bool mouseOnGrid(QObject* watched, QEvent* event);
    int scheduleLineAt(const QPoint& globalPos) const;

    database::MeetSession& m_session;
    ui::Forms& m_forms;
    const ScreenOpener& m_opener;
    db::Database& meet();

    QWidget* m_top = nullptr;
    QWidget* m_bottomLeft = nullptr;
    QTableView* m_sessionGrid = nullptr;
    QTableView* m_eventGrid = nullptr;
    QTableView* m_scheduleGrid = nullptr;
    SessionListModel* m_sessionModel = nullptr;
    SessionRoundModel* m_roundModel = nullptr;
    SessionScheduleModel* m_scheduleModel = nullptr;
    ScheduleCellDelegate* m_delegate = nullptr;
    ui::GridMessages m_posted{this};

    int EditedRow = 0;
    int EditedCol = 0;
    // A drag under way with the mouse button held.
    QPoint m_pressAt;
    QModelIndex m_pressIndex;
    QObject* m_pressOn = nullptr;
    bool m_dragging = false;
};

} // namespace velmora::setup
