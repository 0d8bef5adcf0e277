// The run screen's heat grid as officials type into it: results, winds, points, positioning.

#include "run/screens/frmRun.h"

#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/FormRegistry.h"
#include "platform/ui/screens/KeysTypedAhead.h"
#include "platform/ui/screens/TypingPace.h"
#include "platform/ui/screens/Typing.h"
#include "run/CombineResults.h"
#include "run/LaneChanges.h"
#include "run/ResultEntry.h"
#include "run/screens/HeatGrid.h"
#include "run/screens/frmRunLaneSelect.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

#include <optional>
#include <utility>

namespace velmora::run {

using namespace common::HeatColumn;

void frmRun::setUpHeatGridEditing()
{
    auto* model = static_cast<HeatGridModel*>(m_heatModel);
    model->editable = [this](int row, int column) { return heatCellEditable(row, column); };
    m_heatDelegate = new ui::TypedGridDelegate(m_heatGrid, m_links.session.prompt());
    m_heatDelegate->check = [this, model](const QModelIndex& cell, const QString& text) {
        return HeatGridColumnCheck(model->arrayRow(cell.row()), cell.column(), text);
    };
    model->typed = [this](const QModelIndex& cell, const QString& text) { return m_heatDelegate->commit(cell, text); };
    // Keys typed on a cell that takes none stay there, named or refused (an empty lane's result,
    // below), and Enter there opens no other cell of its row: the run screen's keys keep their ways.
    m_heatDelegate->typingGoesTo = nullptr;
    m_heatGrid->setItemDelegate(m_heatDelegate);
    // A value typed into an empty lane cannot be stored: it is refused with why.
    new HeatGridRefusedTyping(
        m_heatGrid,
        [this](const QModelIndex& index, const QString& typed) {
            // A round others hold is shown, never changed, from here: said naming them.
            if (!Rescoring && m_round.open && !m_round.lockHeld && !m_heldBy.isEmpty())
                return m_heldBy.chopped(1) + QStringLiteral(": \"") + typed + QStringLiteral("\" was not stored.");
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
    // The wind is checked and stored as the box is left, and on Enter, where the keyboard stays.
    m_windTyping = new ui::TypedForm(this, m_links.session.prompt());
    m_windTyping->addField(m_wind, [this] { return windLeft(); });
    connect(m_wind, &QLineEdit::returnPressed, this, [this] { txtWind_Commit(); });
    // From now on the keys' pace is watched: a value typed is judged by when it was typed.
    ui::TypingPace::instance();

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

ui::CellAnswer frmRun::HeatGridColumnCheck(int heatRow, int column, const QString& text)
{
    // A value whose check or store the meet refuses (a disk that fails, a folder out of reach) is
    // told, and the cell opens again with it once the round is read again, as after any message.
    std::optional<ui::CellAnswer> answer;
    runTelling([&] { answer = checkHeatCell(heatRow, column, text); });
    if (answer)
        return *answer;
    return notStored(heatRow, column, text, false);
}

ui::CellAnswer frmRun::notStored(int heatRow, int column, const std::optional<QString>& reopenText, bool typedOn)
{
    // The round as the meet holds it, the cursor on the cell the message was about: opened again
    // there, or, typed on past the message, gone on from there. A value refused for keys typed on
    // past an earlier message is named with the others once they have gone: the keys go on.
    const int at = heatRow + (!reopenText && typedOn ? 1 : 0);
    const auto readAgain = [this, at, column] {
        runTelling([this] {
            reloadOpenRound();
            refreshEventAndRecords();
        });
        if (m_heatRows.rowCount() > 0 && at >= m_heatRows.firstRow() && at <= m_heatRows.lastRow()) {
            PositionOnRowChange = false;
            m_heatGrid->setCurrentIndex(m_heatModel->index(at - m_heatRows.firstRow(), column));
        }
    };
    if (!reopenText)
        return ui::CellAnswer::held().then(readAgain);
    return ui::CellAnswer::refused(*reopenText).then(readAgain);
}

ui::CellAnswer frmRun::checkHeatCell(int heatRow, int column, const QString& text)
{
    // Close ends an open edit without its check: nothing is stored.
    if (ClosingEdit)
        return ui::CellAnswer::held();
    if (!heatCellEditable(heatRow, column))
        return ui::CellAnswer::held();
    database::MeetSession& session = m_links.session;
    const int lane = int(common::leadingNumber(m_heatRows.value(heatRow, Lane)));
    const int row = RoundRowOfLane(m_round.rows, CurHeat, lane);
    if (row == 0)
        return ui::CellAnswer::held();
    CellOutcome outcome = CellOutcome::Refused;
    bool storedThere = false;
    bool toldLater = false;
    switch (column) {
    case ResultShown: {
        PlacingState state = placingState();
        const HeatShown before = heatShownNow();
        // Typed on past a message, the keys are judged against the heat as it showed before it;
        // else against what it showed when they were typed.
        QList<common::StoredElsewhere>* gathered = m_typedBefore.gathered();
        const HeatShown* typed = gathered ? heatShownWhenTyped() : heatSeenWhenTyped();
        std::optional<ShownResult> typedAgainst;
        if (typed) {
            // The row of the same competitor in the same lane, as it showed when the value was typed.
            const int then = RoundRowOfLane(typed->rows, CurHeat, lane);
            const auto same = [&](int column) {
                return typed->rows.text(then, column).trimmed() == m_round.rows.text(row, column).trimmed();
            };
            if (then > 0 && same(Competitor) && same(RelayNo))
                typedAgainst = ShownResultOf(typed->rows, then);
        }
        // Another computer's result the heat shows only since these keys were typed, or a value
        // typed while such a refusal waits to be told: refused, it is told with the others once
        // the keys have paused, and the keys typed next go on to the next row meanwhile.
        const ShownResult showsNow = ShownResultOf(m_round.rows, row);
        const bool unseen = !gathered && typedAgainst
                            && (typedAgainst->result != showsNow.result || typedAgainst->status != showsNow.status
                                || !m_unseenRefused.isEmpty());
        if (unseen)
            gathered = &m_unseenRefused;
        const qsizetype refusedBefore = m_unseenRefused.size();
        const qsizetype gatheredBefore = gathered ? gathered->size() : 0;
        outcome = EnterResult(session, m_round, state, row, text, typedAgainst, gathered);
        // Not stored for another computer's result there: the cell opens again on what it stored.
        const ShownResult now = ShownResultOf(m_round.rows, row);
        const ShownResult was = ShownResultOf(before.rows, row);
        storedThere = outcome == CellOutcome::Failed && (now.result != was.result || now.status != was.status);
        toldLater = gathered && gathered->size() > gatheredBefore;
        afterHeatAnswer(before);
        if (outcome == CellOutcome::Stored)
            heatShownStored(row);
        if (unseen && outcome == CellOutcome::Failed && m_unseenRefused.size() > refusedBefore) {
            refreshHeat(heatRow, column);
            refreshEventAndRecords();
            tellUnseenOnceTypingPaused();
            return ui::CellAnswer::passed();
        }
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
            // Enter or Tab goes on to the athlete's result, with his row shown, for the time typed
            // next; a click elsewhere keeps the cell it went to.
            if (!m_heatDelegate->keyEnding()) {
                reloadOpenRoundLater();
                return ui::CellAnswer::stored();
            }
            return ui::CellAnswer::stored().instead([this, lane] {
                reloadOpenRound();
                refreshEventAndRecords();
                moveToResultOfLane(lane);
            });
        }
        break;
    default:
        break;
    }
    // Keys the official typed on past a value that was not stored are for the next row.
    const bool typedOn = outcome != CellOutcome::Stored && session.prompt().keysTypedOn();
    if (outcome == CellOutcome::Refused) {
        if (m_heatRows.rowCount() == 0 || heatRow < m_heatRows.firstRow() || heatRow > m_heatRows.lastRow())
            return ui::CellAnswer::held();
        if (!typedOn)
            PositionOnRowChange = false;
        // Typed on past a refused number, the keys were for the lane's result: a time typed for
        // the lane left empty is refused there as any value typed into it.
        if (column == CompNo && m_heatDelegate->keyEnding())
            return ui::CellAnswer::refused(text).instead([this, lane] { moveToResultOfLane(lane); });
        return ui::CellAnswer::refused(text);
    }
    if (outcome == CellOutcome::Failed)
        return notStored(heatRow, column,
                         toldLater ? std::nullopt : std::optional<QString>(storedThere ? QString() : text), typedOn);
    refreshHeat(heatRow, column);
    refreshEventAndRecords();
    return ui::CellAnswer::stored();
}

void frmRun::refreshHeat(int heatRow, int column)
{
    const int before = m_heatRows.rowCount();
    m_heatRows = run::BuildHeatArray(m_round.rows, CurHeat);
    if (m_heatRows.rowCount() == before)
        static_cast<HeatGridModel*>(m_heatModel)->refreshCells();
    else
        m_heatModel->reload();
    noteHeatShown();
    if (m_heatRows.rowCount() > 0) {
        const int row = qBound(m_heatRows.firstRow(), heatRow, m_heatRows.lastRow());
        m_heatGrid->setCurrentIndex(m_heatModel->index(row - m_heatRows.firstRow(), column));
    }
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
    if (m_windTyping->checkNow(m_wind))
        return true;
    // Typed on past its message, the keys were for what follows: the key that ended it goes on.
    return m_links.session.prompt().keysTypedOn();
}

bool frmRun::windLeft()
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
        m_windTyping->shown(m_wind);
        return true;
    }
    QString shown;
    const HeatShown before = heatShownNow();
    // Judged as a time typed into the heat is.
    QList<common::StoredElsewhere>* gathered = m_typedBefore.gathered();
    std::optional<QString> typedAgainst;
    if (const HeatShown* typed = gathered ? heatShownWhenTyped() : heatSeenWhenTyped();
        typed && CurHeat <= typed->winds.upperBound())
        typedAgainst = typed->winds.at(CurHeat);
    const auto boxShows = [](const QString& stored) { return stored == QLatin1String("-0.0") ? QString() : stored.trimmed(); };
    const bool unseen = !gathered && typedAgainst
                        && (boxShows(*typedAgainst) != boxShows(reading) || !m_unseenRefused.isEmpty());
    if (unseen)
        gathered = &m_unseenRefused;
    const qsizetype refusedBefore = m_unseenRefused.size();
    const CellOutcome outcome = EnterHeatWind(m_links.session, m_round, CurHeat, m_wind->text(), shown, typedAgainst,
                                              gathered);
    afterHeatAnswer(before);
    if (outcome == CellOutcome::Stored) {
        const QString stored = m_round.winds.at(CurHeat);
        if (HeatShown* typed = heatShownWhenTyped(); typed && CurHeat <= typed->winds.upperBound())
            typed->winds.set(CurHeat, stored);
        m_heatShown.changeAll([this, &stored](HeatShown& seen) {
            if (seen.eventPtr == m_round.eventPtr && CurHeat <= seen.winds.upperBound())
                seen.winds.set(CurHeat, stored);
        });
    }
    if (unseen && outcome == CellOutcome::Failed && m_unseenRefused.size() > refusedBefore) {
        // The box shows the other computer's reading; it is named with the lanes, once.
        m_wind->setText(shown);
        m_windTyping->shown(m_wind);
        noteHeatShown();
        tellUnseenOnceTypingPaused();
        return true;
    }
    switch (outcome) {
    case CellOutcome::Stored:
        m_wind->setText(shown);
        m_windTyping->shown(m_wind);
        noteHeatShown();
        break;
    case CellOutcome::Refused:
        // Refused as typed: leaving the box checks it again until it is corrected.
        m_wind->setModified(true);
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

bool frmRun::ofOpenRound(const HeatShown& shown) const
{
    return shown.eventPtr == m_round.eventPtr && shown.multPtr == m_round.multPtr
           && shown.roundLetter == m_round.roundLetter;
}

frmRun::HeatShown* frmRun::heatShownWhenTyped()
{
    HeatShown* typed = m_typedBefore.shown();
    return typed && ofOpenRound(*typed) ? typed : nullptr;
}

void frmRun::afterHeatAnswer(const HeatShown& before)
{
    const auto tell = [this](const QList<common::StoredElsewhere>& refused) {
        // Each refused lane shows what the meet holds already; the official hears of them once,
        // with those refused for keys typed before the message that still wait to be told.
        const QList<common::StoredElsewhere> all = takeUnseenRefused() + refused;
        if (!all.isEmpty())
            m_links.session.prompt().message(common::StoredElsewhereText(all));
    };
    m_typedBefore.afterAnswer(m_links.session.prompt(), this, before, tell);
}

void frmRun::heatShownStored(int row)
{
    const int heat = int(common::leadingNumber(m_round.rows.value(row, Heat)));
    const int lane = int(common::leadingNumber(m_round.rows.value(row, Lane)));
    const auto stored = [this, row, heat, lane](HeatShown& shown) {
        if (!ofOpenRound(shown))
            return;
        const int then = RoundRowOfLane(shown.rows, heat, lane);
        if (then == 0 || shown.rows.text(then, Competitor).trimmed() != m_round.rows.text(row, Competitor).trimmed())
            return;
        for (int c = shown.rows.firstColumn(); c <= shown.rows.lastColumn(); ++c)
            shown.rows.set(then, c, m_round.rows.value(row, c));
    };
    if (HeatShown* typed = heatShownWhenTyped())
        stored(*typed);
    m_heatShown.changeAll(stored);
}

void frmRun::noteHeatShown()
{
    // Whether two states of the heat show the same competitors with the same results and winds.
    const auto sameResults = [](const HeatShown& a, const HeatShown& b) {
        if (a.rows.rowCount() != b.rows.rowCount() || a.winds.upperBound() != b.winds.upperBound())
            return false;
        for (int r = a.rows.firstRow(); r <= a.rows.lastRow() && a.rows.rowCount() > 0; ++r)
            for (const int c : {Heat, Lane, Competitor, RelayNo, Result, Status})
                if (a.rows.text(r, c).trimmed() != b.rows.text(r, c).trimmed())
                    return false;
        for (int heat = 1; heat <= a.winds.upperBound(); ++heat)
            if (a.winds.at(heat) != b.winds.at(heat))
                return false;
        return true;
    };
    const HeatShown now = heatShownNow();
    const HeatShown* last = m_heatShown.latest();
    const bool opened = !last || !ofOpenRound(*last);
    if (!opened && sameResults(*last, now))
        return;
    const ui::TypingPace& pace = ui::TypingPace::instance();
    m_heatShown.note(ui::TypingPace::now(), now, opened);
    // A state seen for a minute before the keys now taken is as far back as any is judged.
    m_heatShown.forgetBefore(pace.runStart(), ui::AnswerPause.count(), 60000);
}

frmRun::HeatShown* frmRun::heatSeenWhenTyped()
{
    HeatShown* seen = m_heatShown.seenBy(ui::TypingPace::instance().runStart(), ui::AnswerPause.count());
    return seen && ofOpenRound(*seen) ? seen : nullptr;
}

QList<common::StoredElsewhere> frmRun::takeUnseenRefused()
{
    return std::exchange(m_unseenRefused, {});
}

void frmRun::tellUnseenOnceTypingPaused()
{
    if (m_unseenRefused.isEmpty())
        return;
    if (!m_unseenTell) {
        m_unseenTell = new QTimer(this);
        m_unseenTell->setSingleShot(true);
        connect(m_unseenTell, &QTimer::timeout, this, [this] {
            if (m_unseenRefused.isEmpty())
                return;
            const ui::TypingPace& pace = ui::TypingPace::instance();
            const qint64 pause = ui::AnswerPause.count();
            const qint64 quiet = ui::TypingPace::now() - pace.lastTypedAt();
            const QWidget* modal = QApplication::activeModalWidget();
            const auto waiting = [this, modal] {
                return m_typedBefore.shown() || m_links.session.prompt().keysTypedOn()
                       || (modal && modal != this) || QApplication::activeModalWidget() != modal;
            };
            if (quiet < pause || waiting()) {
                m_unseenTell->start(int(qBound<qint64>(50, pause - quiet, pause)));
                return;
            }
            // Keys the display has sent that still wait to be taken are taken before the second
            // of these turns: a key taken meanwhile was typed on.
            const quint64 taken = pace.inputsTaken();
            QMetaObject::invokeMethod(this, [this, taken, waiting] {
                QMetaObject::invokeMethod(this, [this, taken, waiting] {
                    if (ui::TypingPace::instance().inputsTaken() != taken || waiting()) {
                        m_unseenTell->start(int(ui::AnswerPause.count()));
                        return;
                    }
                    const QList<common::StoredElsewhere> refused = takeUnseenRefused();
                    if (!refused.isEmpty())
                        m_links.session.prompt().message(common::StoredElsewhereText(refused));
                }, Qt::QueuedConnection);
            }, Qt::QueuedConnection);
        });
    }
    if (!m_unseenTell->isActive())
        m_unseenTell->start(int(ui::AnswerPause.count()));
}

void frmRun::reloadOpenRoundLater(bool nextRow)
{
    QTimer::singleShot(0, this, [this, nextRow] {
        runTelling([this, nextRow] {
            // The cursor stays on its cell, for the keys that follow; on the next row when they
            // were typed on past the value.
            const QModelIndex current = m_heatGrid->currentIndex();
            const int row = current.row() + (nextRow ? 1 : 0);
            const int column = current.column();
            reloadOpenRound();
            refreshEventAndRecords();
            if (current.isValid() && row < m_heatModel->rowCount()
                && (!m_heatGrid->currentIndex().isValid() || nextRow)) {
                PositionOnRowChange = false;
                m_heatGrid->setCurrentIndex(m_heatModel->index(row, column));
            }
        });
    });
}

void frmRun::moveToResultOfLane(int lane)
{
    const int row = heatRowOfLane(lane);
    if (row == 0)
        return;
    PositionOnRowChange = false;
    const QModelIndex result = m_heatModel->index(row - m_heatRows.firstRow(), ResultShown);
    m_heatGrid->scrollTo(result);
    m_heatGrid->setCurrentIndex(result);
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
    m_heatDelegate->open(index, m_heatRows.text(row, CompNo).trimmed() + QLatin1Char(' '));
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
