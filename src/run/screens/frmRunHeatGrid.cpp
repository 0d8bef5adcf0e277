// The run screen's heat grid as officials type into it: results, winds, points, positioning.

#include "run/screens/frmRun.h"

#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "run/ResultEntry.h"
#include "run/screens/HeatGrid.h"

#include <QLineEdit>
#include <QTableView>
#include <QTimer>

namespace velmora::run {

using namespace common::HeatColumn;

void frmRun::setUpHeatGridEditing()
{
    auto* model = static_cast<HeatGridModel*>(m_heatModel);
    model->editable = [this](int row, int column) { return heatCellEditable(row, column); };
    model->columnCheck = [this](int row, int column, const QString& text) {
        return HeatGridColumnCheck(row, column, text);
    };
    m_heatDelegate = new HeatGridDelegate(m_heatGrid);
    m_heatGrid->setItemDelegate(m_heatDelegate);
    m_heatGrid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::DoubleClicked);
    connect(m_heatGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { HeatGridRowChange(); });
    m_wind->setReadOnly(false);
    connect(m_wind, &QLineEdit::editingFinished, this, [this] { txtWind_Commit(); });

    // Age grades read the look-up database's factor tables, when the program has them.
    database::MeetSession& session = m_links.session;
    if (session.SystemDatabase().isOpen() && session.SystemDatabase().hasTable(QStringLiteral("occode06")))
        m_ageGrades = std::make_unique<common::AgeGradeTables>(session.MeetDatabase(), session.SystemDatabase());
}

bool frmRun::heatCellEditable(int heatRow, int column) const
{
    if (Rescoring || !m_round.open || !m_round.lockHeld || m_heatRows.rowCount() == 0 || heatRow < m_heatRows.firstRow()
        || heatRow > m_heatRows.lastRow())
        return false;
    const bool named = !m_heatRows.text(heatRow, Name).trimmed().isEmpty();
    switch (column) {
    case ResultShown:
        return named;
    case Wind:
        return named && m_round.windPerAttempt;
    case Points:
        return named && m_round.multPtr > 0 && m_round.roundLetter == QLatin1String("F");
    default:
        return false;
    }
}

bool frmRun::heatGridEditing() const
{
    auto* editor = m_heatGrid->viewport()->findChild<QLineEdit*>();
    return editor && editor->isVisible();
}

bool frmRun::HeatGridColumnCheck(int heatRow, int column, const QString& text)
{
    // Close ends an open edit without its check: nothing is stored.
    if (ClosingEdit)
        return false;
    if (!heatCellEditable(heatRow, column))
        return false;
    database::MeetSession& session = m_links.session;
    const int lane = int(common::leadingNumber(m_heatRows.value(heatRow, Lane)));
    const int row = RoundRowOfLane(m_round.rows, CurHeat, lane);
    if (row == 0)
        return false;
    CellOutcome outcome = CellOutcome::Refused;
    switch (column) {
    case ResultShown: {
        PlacingState state = placingState();
        outcome = EnterResult(session, m_round, state, row, text);
        break;
    }
    case Wind:
        outcome = EnterAttemptWind(session, m_round, row, text);
        break;
    case Points:
        outcome = EnterSubEventPoints(session, m_round, row, text);
        break;
    default:
        break;
    }
    if (outcome == CellOutcome::Refused) {
        reopenHeatCell(heatRow, column, text);
        return false;
    }
    if (outcome == CellOutcome::Failed) {
        reloadOpenRound();
        return false;
    }
    refreshHeat(heatRow, column);
    refreshEventAndRecords();
    return true;
}

void frmRun::refreshHeat(int heatRow, int column)
{
    const int before = m_heatRows.rowCount();
    m_heatRows = run::BuildHeatArray(m_round.rows, CurHeat);
    if (m_heatRows.rowCount() == before)
        static_cast<HeatGridModel*>(m_heatModel)->refreshCells();
    else
        m_heatModel->reload();
    if (m_heatRows.rowCount() > 0) {
        const int row = qBound(m_heatRows.firstRow(), heatRow, m_heatRows.lastRow());
        m_heatGrid->setCurrentIndex(m_heatModel->index(row - m_heatRows.firstRow(), column));
    }
}

void frmRun::reopenHeatCell(int heatRow, int column, const QString& text)
{
    // After the edit that was refused has closed.
    QTimer::singleShot(0, this, [this, heatRow, column, text] {
        if (m_heatRows.rowCount() == 0 || heatRow > m_heatRows.lastRow())
            return;
        const QModelIndex index = m_heatModel->index(heatRow - m_heatRows.firstRow(), column);
        m_heatGrid->setCurrentIndex(index);
        m_heatDelegate->pendingText = text;
        m_heatDelegate->hasPendingText = true;
        m_heatGrid->edit(index);
    });
}

void frmRun::reloadOpenRound()
{
    const int heat = CurHeat;
    openRoundOfCurrentRow();
    CurHeat = qBound(1, heat, qMax(1, m_round.heatCount));
    BuildHeatArray(CurHeat);
    ShowHeatCaption();
}

void frmRun::MoveToNextEmptyRow(bool always)
{
    if (!always && (m_links.session.MultiUserMode() || (m_links.photoFinishPortOpen && m_links.photoFinishPortOpen())))
        return;
    if (SkipHeatGridPosition) {
        SkipHeatGridPosition = false;
        return;
    }
    for (int r = m_heatRows.firstRow(); r <= m_heatRows.lastRow() && m_heatRows.rowCount() > 0; ++r) {
        if (!m_heatRows.text(r, Name).trimmed().isEmpty()) {
            const QModelIndex index = m_heatModel->index(r - m_heatRows.firstRow(), Name);
            m_heatGrid->scrollTo(index);
            m_heatGrid->setCurrentIndex(index);
            return;
        }
    }
}

void frmRun::MoveToNextEmptyResultCell()
{
    if (m_heatRows.rowCount() == 0)
        return;
    const QModelIndex current = m_heatGrid->currentIndex();
    const int from = current.isValid() ? m_heatRows.firstRow() + current.row() + 1 : m_heatRows.firstRow();
    for (int r = from; r <= m_heatRows.lastRow(); ++r) {
        const bool named = !m_heatRows.text(r, Name).trimmed().isEmpty();
        const bool empty = common::leadingNumber(m_heatRows.value(r, Result)) == 0
                           && m_heatRows.text(r, Status).trimmed().isEmpty();
        if (named && empty) {
            const QModelIndex index = m_heatModel->index(r - m_heatRows.firstRow(), ResultShown);
            m_heatGrid->scrollTo(index);
            m_heatGrid->setCurrentIndex(index);
            return;
        }
    }
}

void frmRun::HeatGridRowChange()
{
    if (!PositionOnRowChange)
        return;
    const QModelIndex current = m_heatGrid->currentIndex();
    if (!current.isValid() || m_heatRows.rowCount() == 0)
        return;
    PositionOnRowChange = false;
    m_heatGrid->setCurrentIndex(m_heatModel->index(current.row(), ResultShown));
}

void frmRun::txtWind_Commit()
{
    if (!m_wind->isModified())
        return;
    m_wind->setModified(false);
    const QString reading = m_round.windPerHeat && CurHeat >= 1 && CurHeat <= m_round.winds.upperBound()
                                ? m_round.winds.at(CurHeat)
                                : QString();
    const QString was = reading == QLatin1String("-0.0") ? QString() : reading;
    if (Rescoring || !m_round.open || !m_round.lockHeld || !m_round.windPerHeat) {
        m_wind->setText(was);
        return;
    }
    QString shown;
    switch (EnterHeatWind(m_links.session, m_round, CurHeat, m_wind->text(), shown)) {
    case CellOutcome::Stored:
        m_wind->setText(shown);
        break;
    case CellOutcome::Refused:
        m_wind->setFocus();
        m_wind->selectAll();
        break;
    case CellOutcome::Failed:
        reloadOpenRound();
        break;
    }
}

} // namespace velmora::run
