#include "crosscountry/screens/frmCCRanks.h"

#include "common/ProgramTexts.h"
#include "common/TextHelpers.h"
#include "common/screens/ScreenHelpers.h"
#include "crosscountry/PositionGaps.h"
#include "crosscountry/screens/BarCodeReaders.h"
#include "crosscountry/screens/ListPrinter.h"
#include "crosscountry/screens/RankGrid.h"
#include "database/MeetSession.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/FormRegistry.h"
#include "platform/ui/screens/Typing.h"
#include "run/screens/frmRunRaceNum.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace velmora::crosscountry {

using namespace RankColumn;

namespace {

const QString SaveQuestion = u"Data has changed and has not been saved.\r\rSave Now ?"_s;

} // namespace

frmCCRanks::frmCCRanks(CrossCountryLinks links, QWidget* parent)
    : QDialog(parent)
    , m_links(std::move(links))
    , m_ranks(m_links.session)
{
    setObjectName(u"frmCCRanks"_s);
    setModal(true);
    auto* layout = new QHBoxLayout(this);
    m_grid = new QTableView;
    m_grid->setObjectName(u"TDBGridRanks"_s);
    m_model = new RankGridModel(m_ranks.ChuteRankArray, m_grid);
    m_grid->setModel(m_model);
    m_delegate = new RankGridDelegate(m_grid, m_links.session.prompt());
    m_delegate->check = [this](const QModelIndex& cell, const QString& typed) { return update(cell, typed); };
    // Enter, Tab and Down go on to the next row, Up and Shift+Tab to the one before, by the
    // window's own rules (message 2); the other ending keys only end the cell.
    m_delegate->endingKey = [this](const QKeyEvent& key) -> std::optional<ui::CellMove> {
        keyDown(key.key(), key.modifiers());
        switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Up:
        case Qt::Key_Down:
            return m_forward ? ui::CellMove::Down : m_back ? ui::CellMove::Up : ui::CellMove::Stay;
        default:
            return std::nullopt;
        }
    };
    // The list opens on a Team cell, which takes no typing: a number typed there, Enter and Tab
    // go on to the row's Comp#, the finisher's number.
    m_delegate->typingGoesTo = [this](const QModelIndex& cell) {
        return cell.column() == Name || cell.column() == Team ? m_model->index(cell.row(), CompNo) : QModelIndex();
    };
    m_grid->setItemDelegate(m_delegate);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_grid->setMinimumWidth(640);
    layout->addWidget(m_grid, 1);

    auto* buttons = new QVBoxLayout;
    auto add = [this, buttons](const char* name, const QString& caption, void (frmCCRanks::*run)()) {
        QPushButton* button = AddColumnButton(buttons, name, caption);
        connect(button, &QPushButton::clicked, this, run);
        return button;
    };
    m_chuteButton = add("cmdChuteNumber", u"Chute &Number"_s, &frmCCRanks::cmdChuteNumber_Click);
    m_chuteButton->setMinimumWidth(150);
    add("cmdSave", u"&Save"_s, &frmCCRanks::cmdSave_Click);
    add("cmdInsert", u"&Insert"_s, &frmCCRanks::cmdInsert_Click);
    add("cmdDelete", u"&Delete"_s, &frmCCRanks::cmdDelete_Click);
    add("cmdIncrease", u"Incr&ease Rows"_s, &frmCCRanks::cmdIncrease_Click);
    add("cmdRevers", u"&Reverse"_s, &frmCCRanks::cmdRevers_Click);
    add("cmdReadBarCodes", u"Read &Bar Codes"_s, &frmCCRanks::cmdReadBarCodes_Click);
    add("cmdList", u"&List"_s, &frmCCRanks::cmdList_Click);
    buttons->addStretch();
    add("cmdClose", u"&Close"_s, &frmCCRanks::cmdClose_Click);
    layout->addLayout(buttons);
}

frmCCRanks::~frmCCRanks()
{
    // The editor's handlers reach into this window: they go before it does.
    m_delegate->check = nullptr;
    m_delegate->endingKey = nullptr;
    m_delegate->typingGoesTo = nullptr;
}

void frmCCRanks::showRanks()
{
    Form_Load();
    QTimer::singleShot(0, this, &frmCCRanks::Form_Activate);
    exec();
}

void frmCCRanks::Form_Load()
{
    FirstActivation = true;
    setWindowTitle(u"Enter Ranks - "_s + EventName);
    // The screen's height less a little and the title bar the window manager adds.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int titleBar = std::max(style()->pixelMetric(QStyle::PM_TitleBarHeight), 32);
    resize(std::max(width(), 820), screen.height() - 5 - titleBar);
    common::PositionForm(this, 0.5, 0.3);
    m_chuteButton->setEnabled(MultipleChutes);
    m_ranks.EventPtr = EventPtr;
    m_ranks.MultipleChutes = MultipleChutes;
    m_ranks.ChuteNo = m_links.CurrentChute >= 1 && m_links.CurrentChute <= 10 ? m_links.CurrentChute : qint16(1);
    m_ranks.EventGender.clear();
    m_ranks.EmptyList();
    m_model->refresh();
}

void frmCCRanks::Form_Activate()
{
    if (!FirstActivation)
        return;
    guarded([this] { m_ranks.LoadChuteRanks(); });
    ConfigRanks();
    m_chuteButton->setText(u"Chute Number "_s + QString::number(m_ranks.ChuteNo));
    FirstActivation = false;
    m_ranks.DataChanged = false;
    m_grid->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed
                            | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    teamColumnCurrent(1);
}

void frmCCRanks::ConfigRanks()
{
    m_model->refresh();
    StyleListCaptions(m_grid);
    for (int c = TeamNo; c <= SortKey; ++c)
        m_grid->setColumnHidden(c, true);
    // Twips at 15 to a pixel.
    m_grid->setColumnWidth(Rank, RankColumnWidth(*m_grid));
    m_grid->setColumnWidth(CompNo, 900 / 15);
    m_grid->setColumnWidth(Name, 3500 / 15);
    m_grid->horizontalHeader()->setSectionResizeMode(Team, QHeaderView::Stretch);
}

bool frmCCRanks::guarded(const std::function<void()>& command)
{
    if (RunOrTell(m_links.session.prompt(), u"Enter Ranks"_s, command))
        return true;
    m_model->refresh();
    return false;
}

void frmCCRanks::teamColumnCurrent(int row)
{
    if (m_model->rowCount() == 0)
        return;
    const int r = std::clamp(row, 1, m_model->rowCount());
    m_grid->setCurrentIndex(m_model->index(r - 1, Team));
}

int frmCCRanks::firstVisibleRow() const
{
    const int row = m_grid->rowAt(0);
    return row < 0 ? 1 : row + 1;
}

int frmCCRanks::visibleRows() const
{
    const int height = m_grid->rowHeight(0);
    return height > 0 ? std::max(1, m_grid->viewport()->height() / height) : 1;
}

void frmCCRanks::scrollTo(int firstRow)
{
    m_grid->verticalScrollBar()->setValue(firstRow - 1);
}

void frmCCRanks::endEditing()
{
    EndGridEdit(m_grid, m_delegate);
    // Every button ends with the keyboard in the list, where its rows are typed: after its own
    // question too (a chute, a number of rows), once answered, and after a click on it.
    m_grid->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- grid editing

void frmCCRanks::keyDown(int key, Qt::KeyboardModifiers modifiers)
{
    m_forward = m_back = false;
    const Qt::KeyboardModifiers shift = modifiers & ~Qt::KeypadModifier;
    if (shift == Qt::NoModifier && (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab))
        m_forward = true;
    else if ((shift == Qt::NoModifier && key == Qt::Key_Up) || (shift == Qt::ShiftModifier && key == Qt::Key_Backtab))
        m_back = true;
}

ui::CellAnswer frmCCRanks::update(const QModelIndex& cell, const QString& typed)
{
    const int row = cell.row() + 1;
    const int column = cell.column();
    if (column != Rank && column != CompNo)
        return ui::CellAnswer::held();
    const QString old = m_ranks.ChuteRankArray.text(row, column);
    // A number or rank left as it was, nothing typed (passed over, or open where the keyboard was
    // as Save was pressed), is not taken again: the row is not the one the official typed last.
    if (m_delegate->leftUntouched()) {
        // The cursor goes on from it all the same.
        m_ranks.EditedRow = row;
        return ui::CellAnswer::stored().instead([this] { TDBGridRanks_PostEvent(2); });
    }
    // A row typed with the keys typed on past a save's message was typed against the list as it
    // showed then, whatever the save has shown since.
    if (const common::GridArray* then = m_typedBefore.shown())
        TakeRowAsShownThen(m_ranks.ShownRanks, *then, row);
    RankEdit outcome = RankEdit::Stay;
    if (!RunOrTell(m_links.session.prompt(), u"Enter Ranks"_s, [&] {
            outcome = column == CompNo ? m_ranks.UpdateCompNo(row, typed, old) : m_ranks.UpdateRank(row, typed, old);
        }))
        return ui::CellAnswer::refused(typed.trimmed()).then([this] { m_model->refresh(); });
    switch (outcome) {
    case RankEdit::MoveOn:
        m_model->cellsChanged();
        return ui::CellAnswer::stored().instead([this] { TDBGridRanks_PostEvent(2); });
    case RankEdit::Stay:
        // A rank changed: the runner is in his new row, and the cursor stays.
        m_model->cellsChanged();
        return ui::CellAnswer::stored().instead([] {});
    case RankEdit::InvalidRank:
        break;
    }
    m_links.session.prompt().message(u"Invalid rank number."_s);
    // Typed on past it, the keys go on from the row as from a number taken.
    return ui::CellAnswer::refused(typed.trimmed()).instead([this] { TDBGridRanks_PostEvent(2); });
}

void frmCCRanks::TDBGridRanks_PostEvent(int message)
{
    if (message != 2)
        return;
    const int edited = m_ranks.EditedRow;
    // Typing past the last row: the list grows so the next finisher has a row of his own.
    if (m_forward && edited >= m_ranks.ChuteRankArray.lastRow()) {
        if (const int more = m_ranks.RowsPastEnd(edited))
            m_model->appendRows(more, [this, more] { m_ranks.Increase(more); });
        else if (edited >= MaxRankRows)
            m_links.session.prompt().message(RankListFullText());
    }
    const CursorMove move =
        MoveAfterEdit(m_forward, m_back, edited, firstVisibleRow(), visibleRows(), m_ranks.ChuteRankArray.lastRow());
    if (m_forward)
        m_forward = false;
    else
        m_back = false;
    if (move.scroll != 0)
        scrollTo(firstVisibleRow() + move.scroll);
    if (move.row > 0) {
        const int column = m_grid->currentIndex().isValid() ? m_grid->currentIndex().column() : CompNo;
        m_grid->setCurrentIndex(m_model->index(move.row - 1, column));
    }
}

// ---------------------------------------------------------------- buttons

bool frmCCRanks::saveIfChanged()
{
    if (!m_ranks.DataChanged)
        return true;
    switch (m_links.session.prompt().yesNoCancel(SaveQuestion)) {
    case ui::Answer::Yes:
        return save();
    case ui::Answer::No:
        return true;
    default:
        return false;
    }
}

void frmCCRanks::cmdChuteNumber_Click()
{
    endEditing();
    // Not saved (cancelled, or the save refused): the list stays as it is, the keyboard where the
    // save left it.
    if (!saveIfChanged())
        return;
    m_model->refresh();
    const int chute = AskChuteNumber(m_links.session.prompt());
    if (chute == 0)
        return;
    m_ranks.ChuteNo = qint16(chute);
    m_links.CurrentChute = m_ranks.ChuteNo;
    m_chuteButton->setText(u"Chute Number "_s + QString::number(m_ranks.ChuteNo));
    m_ranks.EmptyList();
    guarded([this] { m_ranks.LoadChuteRanks(); });
    m_model->refresh();
    teamColumnCurrent(1);
    m_ranks.DataChanged = false;
}

bool frmCCRanks::save()
{
    bool saved = false;
    const common::GridArray before = m_ranks.ChuteRankArray;
    const bool ran = guarded([&] { saved = m_ranks.Save(); });
    // What the save refuses is told by the save; the keys typed on past its messages stand
    // against what the list showed before it.
    m_typedBefore.afterAnswer(m_links.session.prompt(), this, before, [](const QList<common::StoredElsewhere>&) {});
    // Stored or not, the keyboard is back in the list (a click on Save took it): on the row left
    // empty that kept the list from being stored, or on the row after the last runner, where the
    // next finisher goes, never on a stored one.
    const bool toFill = ran && !saved && m_ranks.FirstEmptyRow > 0;
    const int row = toFill ? m_ranks.FirstEmptyRow : m_ranks.RowToGoOn(ran && saved);
    m_model->refresh();
    m_grid->setFocus(Qt::OtherFocusReason);
    teamColumnCurrent(row);
    return ran && saved;
}

void frmCCRanks::cmdSave_Click()
{
    endEditing();
    save();
}

void frmCCRanks::cmdInsert_Click()
{
    atCurrentRow([this](int row) { m_ranks.Insert(row); });
}

void frmCCRanks::cmdDelete_Click()
{
    atCurrentRow([this](int row) { m_ranks.Delete(row); });
}

void frmCCRanks::atCurrentRow(const std::function<void(int row)>& change)
{
    // The rows in view stay in view; the changed row stays current.
    const int first = firstVisibleRow();
    const int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() + 1 : 1;
    endEditing();
    change(row);
    m_model->refresh();
    scrollTo(first);
    teamColumnCurrent(row);
}

void frmCCRanks::cmdIncrease_Click()
{
    endEditing();
    const QString answer =
        m_links.session.prompt().input(u"Increase the list by how many rows (1 to 100) ?"_s, QString(), u"10"_s);
    const double rows = std::nearbyint(common::LeadingNumber(answer));
    const int first = firstVisibleRow();
    if (!std::isfinite(rows) || !m_ranks.Increase(qint64(std::clamp(rows, -1.0, 100.0)))) {
        if (rows > 0 && m_ranks.ChuteRankArray.lastRow() >= MaxRankRows)
            m_links.session.prompt().message(RankListFullText());
        return;
    }
    m_model->refresh();
    scrollTo(first);
    teamColumnCurrent(first);
}

void frmCCRanks::cmdRevers_Click()
{
    endEditing();
    const int last = m_ranks.LastKnownRunner();
    if (last == 0) {
        m_links.session.prompt().message(u"Nothing to reverse."_s);
        return;
    }
    auto& prompt = m_links.forms.get<run::frmRunRaceNum>(m_links.session.prompt(), nullptr);
    prompt.RaceNo = 1;
    prompt.AlternatesNo = last;
    prompt.FormType = u"C"_s;
    prompt.showPrompt();
    if (!prompt.Accepted)
        return;
    switch (m_ranks.Reverse(prompt.NewRaceNo, prompt.NewAlternatesNo)) {
    case ChuteRanks::Reversal::Unchanged:
        return;
    case ChuteRanks::Reversal::InvalidRange:
        m_links.session.prompt().message(u"Invalid row choices."_s);
        return;
    case ChuteRanks::Reversal::Reversed:
        m_model->cellsChanged();
        teamColumnCurrent(m_grid->currentIndex().row() + 1);
        return;
    }
}

void frmCCRanks::cmdReadBarCodes_Click()
{
    endEditing();
    const int last = m_ranks.LastFilledRow();
    const bool keyboard = m_links.session.prompt().yesNo(u"Bar Code Connection:\r\rYes = Plugged into keyboard slot.\r\r"
                                                         u" No = Plugged into serial port."_s)
                          == ui::Answer::Yes;
    std::unique_ptr<BarCodeReader> reader;
    if (keyboard)
        reader = std::make_unique<frmCCReadBarCodes>(m_links, m_ranks, this);
    else
        reader = std::make_unique<frmCCReadBarCodesSerial>(m_links, m_ranks, this);
    reader->EvtGender = m_ranks.EventGender;
    reader->LastRank = last;
    reader->OldRank = &m_ranks.ChuteRankArray;
    reader->showReader();
    if (reader->RanksAdded == 0)
        return;
    m_ranks.AppendRead(reader->AddedRanksArray, last, reader->RanksAdded);
    m_model->refresh();
    teamColumnCurrent(1);
}

void frmCCRanks::cmdList_Click()
{
    endEditing();
    ListPrinter printer(m_links, this);
    printer.showBusyOn(findChild<QPushButton*>(u"cmdList"_s));
    ListChuteRanks(m_links.session, m_ranks, EventName, printer.print());
}

bool frmCCRanks::mayClose()
{
    endEditing();
    if (!m_ranks.DataChanged)
        return true;
    switch (m_links.session.prompt().yesNoCancel(SaveQuestion)) {
    case ui::Answer::Yes:
        // A save that failed or was refused keeps the window and its list.
        if (!save())
            return false;
        m_model->refresh();
        return true;
    case ui::Answer::No:
        return true;
    default:
        return false;
    }
}

void frmCCRanks::cmdClose_Click()
{
    if (mayClose())
        done(QDialog::Accepted);
}

void frmCCRanks::reject()
{
    // Escape and the close box ask as Close does: nothing typed is lost unasked.
    if (mayClose())
        QDialog::reject();
}

void frmCCRanks::keyPressEvent(QKeyEvent* event)
{
    if (!ShowHelpOnF1(m_links, *event))
        QDialog::keyPressEvent(event);
}

} // namespace velmora::crosscountry
