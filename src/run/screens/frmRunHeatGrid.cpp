// The run screen's heat grid as officials type into it: results, winds, points, positioning.

#include "run/screens/frmRun.h"

#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/FormRegistry.h"
#include "run/CombineResults.h"
#include "run/LaneChanges.h"
#include "run/ResultEntry.h"
#include "run/screens/HeatGrid.h"
#include "run/screens/frmRunLaneSelect.h"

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
    // A value typed into an empty lane cannot be stored: it is refused with why.
    new HeatGridRefusedTyping(
        m_heatGrid,
        [this](const QModelIndex& index, const QString& typed) {
            const int heatRow = m_heatRows.firstRow() + index.row();
            if (Rescoring || !m_round.open || !m_round.lockHeld || m_heatRows.rowCount() == 0
                || heatRow > m_heatRows.lastRow() || !m_heatRows.text(heatRow, Name).trimmed().isEmpty())
                return QString();
            const int column = index.column();
            const bool typedColumn = column == ResultShown || column == Note || (column == Wind && m_round.windPerAttempt)
                                     || (column == Points && m_round.multPtr > 0 && m_round.roundLetter == QLatin1String("F"));
            if (!typedColumn)
                return QString();
            const QString lane = QString::number(int(common::leadingNumber(m_heatRows.value(heatRow, Lane))));
            return (m_round.trkField == QLatin1String("F") ? QStringLiteral("Position ") : QStringLiteral("Lane ")) + lane
                   + QStringLiteral(" is empty: \"") + typed + QStringLiteral("\" was not stored.");
        },
        [this](const QString& why) {
            m_links.session.prompt().message(why);
            return m_links.session.prompt().keysTypedOn();
        });
    m_heatGrid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::DoubleClicked);
    connect(m_heatGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { HeatGridRowChange(); });
    model->draggable = [this](int row) {
        return !Rescoring && m_round.open && m_round.lockHeld && row >= m_heatRows.firstRow()
               && row <= m_heatRows.lastRow() && !m_heatRows.text(row, Name).trimmed().isEmpty();
    };
    model->rowDropped = [this](int from, int to) { HeatGridDrop(from, to); };
    m_heatGrid->setDragEnabled(true);
    m_heatGrid->setAcceptDrops(true);
    m_heatGrid->setDropIndicatorShown(true);
    m_heatGrid->setDragDropMode(QAbstractItemView::DragDrop);
    m_heatGrid->setDefaultDropAction(Qt::CopyAction);
    connect(m_heatGrid, &QAbstractItemView::pressed, this,
            [this](const QModelIndex& index) { NameCellClicked = index.isValid() && index.column() == Name; });
    connect(m_heatGrid, &QAbstractItemView::doubleClicked, this, [this] { HeatGridDoubleClick(); });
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
    case Note:
        return named;
    case CompNo:
        return !named && m_round.indRel == QLatin1String("I") && m_links.session.MeetSettings().use_compnumbers;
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
        const HeatShown before = heatShownNow();
        std::optional<ShownResult> typedAgainst;
        if (const HeatShown* typed = heatShownWhenTyped()) {
            // The row of the same competitor in the same lane, as it showed when the value was typed.
            const int then = RoundRowOfLane(typed->rows, CurHeat, lane);
            const auto same = [&](int column) {
                return typed->rows.text(then, column).trimmed() == m_round.rows.text(row, column).trimmed();
            };
            if (then > 0 && same(Competitor) && same(RelayNo))
                typedAgainst = ShownResultOf(typed->rows, then);
        }
        outcome = EnterResult(session, m_round, state, row, text, typedAgainst, m_typedBefore.gathered());
        afterHeatAnswer(before);
        if (outcome == CellOutcome::Stored)
            heatShownStored(row);
        break;
    }
    case Wind:
        outcome = EnterAttemptWind(session, m_round, row, text);
        break;
    case Points:
        outcome = EnterSubEventPoints(session, m_round, row, text);
        break;
    case Note:
        outcome = EnterNote(session, m_round, row, text);
        break;
    case CompNo:
        outcome = PlaceCompetitorNumber(session, m_round, CurHeat, lane, text);
        if (outcome == CellOutcome::Stored) {
            reloadOpenRoundLater();
            return true;
        }
        break;
    default:
        break;
    }
    // Keys the official typed on past a value that was not stored are for the next row.
    const bool typedOn = outcome != CellOutcome::Stored && session.prompt().keysTypedOn();
    if (outcome == CellOutcome::Refused) {
        if (typedOn)
            m_heatDelegate->passRefused();
        else
            reopenHeatCell(heatRow, column, text);
        return false;
    }
    if (outcome == CellOutcome::Failed) {
        reloadOpenRoundLater(typedOn);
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
    if (m_heatRows.rowCount() == 0 || heatRow < m_heatRows.firstRow() || heatRow > m_heatRows.lastRow())
        return;
    PositionOnRowChange = false;
    m_heatDelegate->reopenRefused(m_heatModel->index(heatRow - m_heatRows.firstRow(), column), text);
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
            // Already on that row, the cursor still goes on to its result.
            if (PositionOnRowChange)
                HeatGridRowChange();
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

bool frmRun::txtWind_Commit()
{
    if (!m_wind->isModified())
        return true;
    m_wind->setModified(false);
    const QString reading = m_round.windPerHeat && CurHeat >= 1 && CurHeat <= m_round.winds.upperBound()
                                ? m_round.winds.at(CurHeat)
                                : QString();
    const QString was = reading == QLatin1String("-0.0") ? QString() : reading;
    if (Rescoring || !m_round.open || !m_round.lockHeld || !m_round.windPerHeat) {
        m_wind->setText(was);
        return true;
    }
    QString shown;
    const HeatShown before = heatShownNow();
    std::optional<QString> typedAgainst;
    if (HeatShown* typed = heatShownWhenTyped(); typed && CurHeat <= typed->winds.upperBound())
        typedAgainst = typed->winds.at(CurHeat);
    const CellOutcome outcome = EnterHeatWind(m_links.session, m_round, CurHeat, m_wind->text(), shown, typedAgainst,
                                              m_typedBefore.gathered());
    afterHeatAnswer(before);
    if (outcome == CellOutcome::Stored) {
        if (HeatShown* typed = heatShownWhenTyped(); typed && CurHeat <= typed->winds.upperBound())
            typed->winds.set(CurHeat, m_round.winds.at(CurHeat));
    }
    switch (outcome) {
    case CellOutcome::Stored:
        m_wind->setText(shown);
        break;
    case CellOutcome::Refused:
        if (m_links.session.prompt().keysTypedOn()) {
            // The official typed on past it: the box shows the heat's reading again, and the keys
            // typed next go where they were typed for.
            m_wind->setText(was);
            return true;
        }
        // The typed reading stays, selected, for the official to correct.
        m_wind->setModified(true);
        m_wind->setFocus();
        m_wind->selectAll();
        return false;
    case CellOutcome::Failed:
        reloadOpenRound();
        break;
    }
    return true;
}

frmRun::HeatShown frmRun::heatShownNow() const
{
    return {m_round.eventPtr, m_round.multPtr, m_round.roundLetter, m_round.rows, m_round.winds};
}

frmRun::HeatShown* frmRun::heatShownWhenTyped()
{
    HeatShown* typed = m_typedBefore.shown();
    if (!typed || typed->eventPtr != m_round.eventPtr || typed->multPtr != m_round.multPtr
        || typed->roundLetter != m_round.roundLetter)
        return nullptr;
    return typed;
}

void frmRun::afterHeatAnswer(const HeatShown& before)
{
    const auto tell = [this](const QList<common::StoredElsewhere>& refused) {
        // Each refused lane shows what the meet holds already; the official hears of them once.
        if (!refused.isEmpty())
            m_links.session.prompt().message(common::StoredElsewhereText(refused));
    };
    m_typedBefore.afterAnswer(m_links.session.prompt(), this, before, tell);
}

void frmRun::heatShownStored(int row)
{
    HeatShown* typed = heatShownWhenTyped();
    if (!typed)
        return;
    const int heat = int(common::leadingNumber(m_round.rows.value(row, Heat)));
    const int then = RoundRowOfLane(typed->rows, heat, int(common::leadingNumber(m_round.rows.value(row, Lane))));
    if (then == 0)
        return;
    for (int c = typed->rows.firstColumn(); c <= typed->rows.lastColumn(); ++c)
        typed->rows.set(then, c, m_round.rows.value(row, c));
}

void frmRun::reloadOpenRoundLater(bool nextRow)
{
    QTimer::singleShot(0, this, [this, nextRow] {
        // The cursor stays on its cell, for the keys that follow; on the next row when they were
        // typed on past the value.
        const QModelIndex current = m_heatGrid->currentIndex();
        const int row = current.row() + (nextRow ? 1 : 0);
        const int column = current.column();
        reloadOpenRound();
        refreshEventAndRecords();
        if (current.isValid() && row < m_heatModel->rowCount() && (!m_heatGrid->currentIndex().isValid() || nextRow)) {
            PositionOnRowChange = false;
            m_heatGrid->setCurrentIndex(m_heatModel->index(row, column));
        }
    });
}

int frmRun::heatRowOfLane(int lane) const
{
    for (int r = m_heatRows.firstRow(); r <= m_heatRows.lastRow() && m_heatRows.rowCount() > 0; ++r)
        if (common::leadingNumber(m_heatRows.value(r, Lane)) == lane)
            return r;
    return 0;
}

bool frmRun::chooseLane(const QString& titleType, int& lane)
{
    if (Rescoring || !m_round.open || m_heatRows.rowCount() == 0)
        return false;
    SkipNextActivate[0] = true;
    auto& dialog = m_links.forms.get<frmRunLaneSelect>(m_links.session.prompt(), this);
    dialog.LowLane = qint16(common::leadingNumber(m_heatRows.value(m_heatRows.firstRow(), Lane)));
    dialog.HighLane = qint16(common::leadingNumber(m_heatRows.value(m_heatRows.lastRow(), Lane)));
    dialog.TitleType = titleType;
    dialog.TrkField = m_round.trkField;
    dialog.showLaneSelect();
    afterModal();
    lane = dialog.LaneChoice;
    return dialog.Accept;
}

void frmRun::InsertIntoEmptyLane()
{
    int lane = 0;
    if (!chooseLane(QStringLiteral("C"), lane))
        return;
    const int row = heatRowOfLane(lane);
    if (row == 0 || !m_heatRows.text(row, Name).trimmed().isEmpty())
        return;
    // The operator types the competitor number over the cell's text.
    PositionOnRowChange = false;
    const QModelIndex index = m_heatModel->index(row - m_heatRows.firstRow(), CompNo);
    m_heatGrid->setCurrentIndex(index);
    m_heatDelegate->pendingText = m_heatRows.text(row, CompNo).trimmed() + QLatin1Char(' ');
    m_heatDelegate->hasPendingText = true;
    m_heatGrid->edit(index);
}

void frmRun::ScratchFromLane()
{
    int lane = 0;
    if (!chooseLane(QStringLiteral("A"), lane))
        return;
    const int row = heatRowOfLane(lane);
    if (row == 0)
        return;
    NameCellClicked = true;
    PositionOnRowChange = false;
    m_heatGrid->setCurrentIndex(m_heatModel->index(row - m_heatRows.firstRow(), Name));
    HeatGridDoubleClick();
}

void frmRun::HeatGridDoubleClick()
{
    if (!NameCellClicked)
        return;
    NameCellClicked = false;
    const QModelIndex current = m_heatGrid->currentIndex();
    if (Rescoring || !current.isValid() || !m_round.open || !m_round.lockHeld || m_heatRows.rowCount() == 0)
        return;
    const int heatRow = m_heatRows.firstRow() + current.row();
    const QString name = m_heatRows.text(heatRow, Name).trimmed();
    if (name.isEmpty())
        return;
    const int lane = int(common::leadingNumber(m_heatRows.value(heatRow, Lane)));
    const QString where = m_round.trkField == QLatin1String("F") ? QStringLiteral("position ") : QStringLiteral("lane ");
    ui::Prompt& prompt = m_links.session.prompt();
    if (prompt.yesNo(QStringLiteral("Scratch ") + name + QStringLiteral(" from ") + where + QString::number(lane)
                     + QStringLiteral(" ?"))
        != ui::Answer::Yes)
        return;
    const int row = RoundRowOfLane(m_round.rows, CurHeat, lane);
    if (row == 0)
        return;
    ScratchRoundRow(m_links.session, m_round, row);
    // Scratched or not, the heat shows what the database holds.
    reloadOpenRound();
    refreshEventAndRecords();
}

void frmRun::HeatGridDrop(int fromRow, int toRow)
{
    if (Rescoring || !m_round.open || !m_round.lockHeld || fromRow == toRow || m_heatRows.rowCount() == 0)
        return;
    const int fromLane = int(common::leadingNumber(m_heatRows.value(fromRow, Lane)));
    const int toLane = int(common::leadingNumber(m_heatRows.value(toRow, Lane)));
    MoveRoundLane(m_links.session, m_round, CurHeat, fromLane, toLane);
    // Moved or not, the heat shows what the database holds.
    reloadOpenRoundLater();
}

void frmRun::mnuCombineResults_Click()
{
    runOwnCommand(QStringLiteral("mnuCombineResults"), [this] {
        if (Rescoring)
            return;
        if (!m_links.combineEvents) {
            notCompleted(0);
            return;
        }
        SkipNextActivate[0] = true;
        CombineChoice choice;
        if (m_eventList.rowCount() > 0 && CurEvtRow >= m_eventList.firstRow() && CurEvtRow <= m_eventList.lastRow())
            choice.initialEventNo = m_eventList.text(CurEvtRow, RunListColumn::ShownNumber).trimmed();
        m_links.combineEvents(choice);
        afterModal();
        if (!choice.accepted)
            return;
        if (!CombineResults(m_links.session, choice.sourceEvtPtr, choice.targetEvtPtr, choice.copyType, m_ageGrades.get()))
            return;
        LoadSessionEventList();
        // The target's first round is the one scored.
        int row = CurEvtRow;
        for (int r = m_eventList.firstRow(); r <= m_eventList.lastRow() && m_eventList.rowCount() > 0; ++r) {
            if (m_eventList.text(r, RunListColumn::EventPtr).toLongLong() == choice.targetEvtPtr
                && m_eventList.text(r, RunListColumn::SubEventPtr).toLongLong() == 0) {
                row = r;
                break;
            }
        }
        moveToEventRow(row);
        cmdScore_Click();
    });
}

} // namespace velmora::run
