#include "crosscountry/screens/frmCCTime.h"

#include "common/TextHelpers.h"
#include "common/screens/ScreenHelpers.h"
#include "crosscountry/PositionGaps.h"
#include "crosscountry/TimerDownloads.h"
#include "crosscountry/screens/ListPrinter.h"
#include "crosscountry/screens/RankGrid.h"
#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/files/TextFile.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/GridEnterKey.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace velmora::crosscountry {

using namespace TimeColumn;

namespace {

const QString SaveQuestion = u"Data has changed and has not been saved.\r\rSave Now ?"_s;

} // namespace

// ---------------------------------------------------------------- the file chooser

frmCCReadFile::frmCCReadFile(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"frmCCReadFile"_s);
    setWindowTitle(u"Select Download File"_s);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(u"Select the download to read (the newest is first):"_s);
    caption->setObjectName(u"lblSelect"_s);
    layout->addWidget(caption);
    m_grid = new QTableView;
    m_grid->setObjectName(u"TDBGridFiles"_s);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(u"&OK"_s);
    ok->setObjectName(u"cmdOK"_s);
    auto* cancel = new QPushButton(u"&Cancel"_s);
    cancel->setObjectName(u"cmdCancel"_s);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &frmCCReadFile::take);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &QTableView::doubleClicked, this, &frmCCReadFile::take);
    resize(460, 320);
}

void frmCCReadFile::showChooser()
{
    NameOfFile = u" "_s;
    auto* model = new RankGridModel(FileArray, GridColumns{2, {u"File"_s, u"Date and Time"_s}, {}, {}}, m_grid);
    QAbstractItemModel* old = m_grid->model();
    m_grid->setModel(model);
    delete old;
    m_grid->setColumnWidth(0, 180);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    if (model->rowCount() > 0)
        m_grid->setCurrentIndex(model->index(0, 0));
    common::PositionForm(this, 0.5, 0.3);
    exec();
}

void frmCCReadFile::take()
{
    const QModelIndex current = m_grid->currentIndex();
    if (current.isValid())
        NameOfFile = FileArray.text(current.row() + FileArray.firstRow(), 0);
    accept();
}

// ---------------------------------------------------------------- the time window

frmCCTime::frmCCTime(CrossCountryLinks links, QWidget* parent)
    : QDialog(parent)
    , m_links(std::move(links))
    , m_times(m_links.session)
{
    setObjectName(u"frmCCTime"_s);
    setWindowTitle(u"Enter Times"_s);
    setModal(true);
    auto* layout = new QHBoxLayout(this);
    m_grid = new QTableView;
    m_grid->setObjectName(u"TDBGridRanks"_s);
    const Qt::Alignment right = Qt::AlignRight;
    const Qt::Alignment left = Qt::AlignLeft;
    m_model = new RankGridModel(m_times.ChuteTimeArray,
                                GridColumns{TimeLastColumn + 1,
                                            {u"Rank"_s, u"Chute"_s, u"Comp#"_s, u"Time"_s, u"Name"_s, QString(), u"Team"_s},
                                            {right, right, Qt::AlignHCenter, right, left, left, left},
                                            {CompNo, Time}},
                                m_grid);
    m_grid->setModel(m_model);
    m_delegate = new RankGridDelegate(m_grid, m_links.session.prompt());
    m_delegate->setFreeColumn(Time, 12);
    m_delegate->check = [this](const QModelIndex& cell, const QString& typed) { return update(cell, typed); };
    // Enter and the down arrow go on to the row below, the up arrow to the row above; Tab to the
    // next cell typed into (the row's time after its number, the next row's after its time) and
    // Shift+Tab back, so that the value typed next never lands on the one just stored; the keys
    // with a modifier only end the cell.
    m_delegate->endingKey = [this](const QKeyEvent& key) -> std::optional<ui::CellMove> {
        const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
        m_enterEnded = ui::IsGridEnterKey(&key);
        switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            return held == Qt::NoModifier ? ui::CellMove::Down : ui::CellMove::Stay;
        case Qt::Key_Up:
            return held == Qt::NoModifier ? ui::CellMove::Up : ui::CellMove::Stay;
        case Qt::Key_Tab:
            return held == Qt::NoModifier ? ui::CellMove::Next
                   : held == Qt::ShiftModifier ? ui::CellMove::Previous
                                               : ui::CellMove::Stay;
        case Qt::Key_Backtab:
            return ui::CellMove::Previous;
        default:
            return std::nullopt;
        }
    };
    // The list opens on its first rank, which takes no typing: a time or a number typed there, or
    // on any cell of a row that takes none, Enter and Tab go on to the row's first cell typed into.
    m_delegate->typingGoesTo = [this](const QModelIndex& cell) {
        if (cell.column() == CompNo || cell.column() == Time)
            return QModelIndex();
        return m_model->index(cell.row(), m_grid->isColumnHidden(CompNo) ? Time : CompNo);
    };
    m_grid->setItemDelegate(m_delegate);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    layout->addWidget(m_grid, 1);

    auto* buttons = new QVBoxLayout;
    auto add = [this, buttons](const char* name, const QString& caption, void (frmCCTime::*run)()) {
        QPushButton* button = AddColumnButton(buttons, name, caption);
        connect(button, &QPushButton::clicked, this, run);
        return button;
    };
    m_chuteButton = add("cmdChuteNumber", u"C&hute Number"_s, &frmCCTime::cmdChuteNumber_Click);
    m_chuteButton->setMinimumWidth(150);
    m_readButton = add("cmdReadTimes", u"R&ead Times"_s, &frmCCTime::cmdReadTimes_Click);
    add("cmdList", u"&List"_s, &frmCCTime::cmdList_Click);
    add("cmdIncrease", u"Incr&ease Rows"_s, &frmCCTime::cmdIncrease_Click);
    m_deleteButton = add("cmdDelete", u"&Delete"_s, &frmCCTime::cmdDelete_Click);
    m_insertButton = add("cmdInsert", u"&Insert"_s, &frmCCTime::cmdInsert_Click);
    add("cmdSave", u"&Save"_s, &frmCCTime::cmdSave_Click);
    buttons->addStretch();
    add("cmdClose", u"&Close"_s, &frmCCTime::cmdClose_Click);
    layout->addLayout(buttons);
}

frmCCTime::~frmCCTime()
{
    // The editor's handlers reach into this window: they go before the window does.
    m_delegate->check = nullptr;
    m_delegate->endingKey = nullptr;
    m_delegate->typingGoesTo = nullptr;
}

void frmCCTime::showTimes()
{
    Form_Load();
    QTimer::singleShot(0, this, &frmCCTime::Form_Activate);
    exec();
}

void frmCCTime::Form_Load()
{
    m_times.DataChanged = false;
    m_times.Saved = false;
    m_firstActivation = true;
    m_times.EventPtr = EventPtr;
    m_times.SelectTimes = SelectTimes;
    m_times.MultipleChutes = MultipleChutes;
    m_times.MatchRanksTimes = MatchRanksTimes;
    m_times.MergeChutes = MergeChutes;
    // Twips at 15 to a pixel; the screen's height less the title bar.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int titleBar = std::max(style()->pixelMetric(QStyle::PM_TitleBarHeight), 32);
    int width = 9500 / 15;
    if (SelectTimes) {
        setWindowTitle(u"Enter Select Times - "_s + EventName);
        m_insertButton->setEnabled(false);
        m_insertButton->hide();
        m_readButton->setText(u"Read Select Times"_s);
    } else if (MatchRanksTimes) {
        setWindowTitle((MergeChutes ? u"Merge All Chutes - "_s : u"Match Ranks and Times - "_s) + EventName);
        m_insertButton->setEnabled(true);
        m_insertButton->show();
        // Disabled here; without its access key it leaves Alt+E to Increase Rows.
        m_readButton->setText(u"Read Times"_s);
    } else {
        width = 6000 / 15;
        setWindowTitle(u"Enter Times - "_s + EventName);
        m_insertButton->setEnabled(false);
        m_insertButton->hide();
        m_readButton->setText(u"Read Times"_s);
    }
    // The buttons' column is added to the grid's width.
    resize(width + 170, screen.height() - 5 - titleBar);
    m_readButton->setEnabled(!MatchRanksTimes);
    m_deleteButton->setEnabled(!FromDual);
    m_chuteButton->setEnabled(MultipleChutes && !MergeChutes);
    common::PositionForm(this, 0.5, 0.3);
    m_times.ChuteNo = m_links.CurrentChute >= 1 && m_links.CurrentChute <= 10 ? m_links.CurrentChute : qint16(1);
    m_times.EmptyList();
    m_model->refresh();
}

void frmCCTime::Form_Activate()
{
    if (!m_firstActivation)
        return;
    m_chuteButton->setText(m_times.mergeMode() ? u"All Chutes"_s : u"Chute Number "_s + QString::number(m_times.ChuteNo));
    TimeLoad load = TimeLoad::Filled;
    if (!guarded([&] { load = m_times.Load(); }))
        load = TimeLoad::Filled; // a failed load leaves the empty list for the official to see
    if (load == TimeLoad::Closed) {
        m_closing = true;
        done(QDialog::Rejected);
        return;
    }
    ConfigRanks();
    m_firstActivation = false;
    m_grid->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed
                            | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    toCell(1, Rank);
}

void frmCCTime::ConfigRanks()
{
    m_model->refresh();
    StyleListCaptions(m_grid);
    const bool timesOnly = !SelectTimes && !MatchRanksTimes;
    for (int c = 0; c <= TimeLastColumn; ++c)
        m_grid->setColumnHidden(c, c > (timesOnly ? Time : Team));
    m_grid->setColumnHidden(Unused, true);
    if (timesOnly) {
        m_grid->setColumnHidden(CompNo, true);
        m_grid->setColumnHidden(Spacer, false);
        m_grid->setColumnWidth(Spacer, 100 / 15);
    }
    m_grid->setColumnHidden(Chute, !m_times.mergeMode());
    m_grid->setColumnWidth(Rank, RankColumnWidth(*m_grid));
    m_grid->setColumnWidth(Chute, 600 / 15);
    m_grid->setColumnWidth(CompNo, 900 / 15);
    m_grid->setColumnWidth(Time, 1300 / 15);
    m_grid->setColumnWidth(Name, 2800 / 15);
    m_grid->horizontalHeader()->setStretchLastSection(!timesOnly);
}

bool frmCCTime::guarded(const std::function<void()>& command)
{
    if (RunOrTell(m_links.session.prompt(), windowTitle().section(u" - "_s, 0, 0), command))
        return true;
    m_model->refresh();
    return false;
}

int frmCCTime::currentRow() const
{
    return m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() + 1 : 1;
}

void frmCCTime::toCell(int row, int column)
{
    if (m_model->rowCount() == 0)
        return;
    m_grid->setCurrentIndex(m_model->index(std::clamp(row, 1, m_model->rowCount()) - 1, column));
}

void frmCCTime::endEditing()
{
    EndGridEdit(m_grid, m_delegate);
    // Every button ends with the keyboard in the list, where its rows are typed: after its own
    // question too (a chute, a number of rows), once answered, and after a click on it.
    m_grid->setFocus(Qt::OtherFocusReason);
}

ui::CellAnswer frmCCTime::update(const QModelIndex& cell, const QString& typed)
{
    const int row = cell.row() + 1;
    const int column = cell.column();
    if (column != Time && column != CompNo)
        return ui::CellAnswer::held();
    // A time or a runner left as it was, nothing typed (walked past with Tab, or open where the
    // keyboard was as Save was pressed), is not judged again: a time accepted out of its range is
    // not asked about at every pass, and the row is not the one the official typed last.
    if (m_delegate->leftUntouched())
        return ui::CellAnswer::passed();
    // A row typed with the keys typed on past a save's message was typed against the list as it
    // showed then, whatever the save has shown since.
    if (const common::GridArray* then = m_typedBefore.shown())
        TakeRowAsShownThen(m_times.ShownTimes, *then, row);
    ChuteTimes::TypedTime time = ChuteTimes::TypedTime::Taken;
    if (!RunOrTell(m_links.session.prompt(), windowTitle().section(u" - "_s, 0, 0), [&] {
            if (column == Time)
                time = m_times.UpdateTime(row, typed);
            else
                m_times.UpdateCompNo(row, typed);
        }))
        return ui::CellAnswer::refused(typed.trimmed()).then([this] { m_model->refresh(); });
    m_model->cellsChanged();
    // A time refused (said by its check) leaves the row as it was; it opens again with what was
    // typed, to correct, as on every grid, and one answered No with what the row holds. Typed on
    // past the message, the keys go on to the rows after it.
    const bool taken = time == ChuteTimes::TypedTime::Taken;
    ui::CellAnswer answer = taken                                  ? ui::CellAnswer::stored()
                            : time == ChuteTimes::TypedTime::Refused ? ui::CellAnswer::refused(typed.trimmed())
                                                                   : ui::CellAnswer::refused();
    // Enter on the last row: the list grows first, so the next time has a row of its own, below
    // this one even when it was refused.
    if (m_delegate->keyEnding() && m_enterEnded && row >= m_times.ChuteTimeArray.lastRow())
        return std::move(answer).then([this, row, taken] {
            if (const int more = m_times.RowsPastEnd(row, !taken))
                m_model->appendRows(more, [this, more] { m_times.Increase(more); });
        });
    return answer;
}

// ---------------------------------------------------------------- buttons

bool frmCCTime::save()
{
    // The official goes on in the column typed in last, on the row the list leaves for it.
    const QModelIndex at = m_grid->currentIndex();
    const bool typedColumn = at.isValid() && (at.column() == Time || at.column() == CompNo);
    const int column = typedColumn && !m_grid->isColumnHidden(at.column()) ? at.column() : int(Rank);
    const int rowAt = at.isValid() ? at.row() + 1 : 1;
    TimeLoad load = TimeLoad::Filled;
    const common::GridArray before = m_times.ChuteTimeArray;
    const bool saved = guarded([&] { load = m_times.Save(); });
    // What the save refuses is told by the save; the keys typed on past its messages stand
    // against what the list showed before it.
    m_typedBefore.afterAnswer(m_links.session.prompt(), this, before, [](const QList<common::StoredElsewhere>&) {});
    if (saved && load == TimeLoad::Closed) {
        m_closing = true;
        done(QDialog::Accepted);
        return true;
    }
    // Stored or not, the keyboard is back in the list (a click on Save took it): on the row left
    // empty that kept the list from being stored, or where the official goes on, never on a row
    // that holds a stored value.
    const bool toFill = saved && load == TimeLoad::Refused && m_times.FirstEmptyRow > 0;
    const int row = toFill ? m_times.FirstEmptyRow : m_times.RowToGoOn(saved && load != TimeLoad::Refused);
    m_model->refresh();
    m_grid->setFocus(Qt::OtherFocusReason);
    toCell(row > 0 ? row : rowAt, toFill ? int(Rank) : column);
    return saved && load != TimeLoad::Refused;
}

void frmCCTime::cmdChuteNumber_Click()
{
    endEditing();
    if (m_times.DataChanged) {
        switch (m_links.session.prompt().yesNoCancel(SaveQuestion)) {
        case ui::Answer::Yes:
            if (!save())
                return;
            break;
        case ui::Answer::No:
            break;
        default:
            return;
        }
    }
    const int chute = AskChuteNumber(m_links.session.prompt());
    if (chute == 0)
        return;
    m_times.ChuteNo = qint16(chute);
    m_links.CurrentChute = m_times.ChuteNo;
    m_chuteButton->setText(u"Chute Number "_s + QString::number(m_times.ChuteNo));
    m_times.EmptyList();
    guarded([this] { m_times.MatchRanksAndTimes(); });
    m_model->refresh();
    toCell(1, Rank);
    m_times.DataChanged = false;
}

void frmCCTime::cmdReadTimes_Click()
{
    endEditing();
    ui::Prompt& prompt = m_links.session.prompt();
    const QString folder = m_links.session.MeetDatabaseFolder();
    frmCCReadFile chooser(this);
    chooser.FileArray = ListDownloadFiles(folder, m_links.settings.ButtonTimerKind);
    chooser.showChooser();
    const QString name = chooser.NameOfFile.trimmed();
    if (name.isEmpty())
        return;
    // The name comes from the list of the meet's folder; it is found there whatever its case.
    const QString path = files::isPlainFileName(name) ? files::findFileNoCase(folder, name) : QString();
    ReadTimes read;
    QString error = u"The file "_s + name + u" is not in "_s + folder + u"."_s;
    if (path.isEmpty() || !ReadDownloadFile(path, SelectTimes, m_times.ChuteNo, read, &error)) {
        prompt.error(u"Error: "_s + errors::failureOfCommand(windowTitle().section(u" - "_s, 0, 0), error));
        return;
    }
    if (read.times.isEmpty()) {
        prompt.message(SelectTimes ? u"No Select Times found."_s
                                   : u"No times found for chute "_s + QString::number(m_times.ChuteNo));
        return;
    }
    if (!guarded([&] { m_times.TakeReadTimes(read.times, read.competitors); }))
        return;
    m_model->refresh();
    toCell(1, Rank);
}

void frmCCTime::cmdList_Click()
{
    endEditing();
    ListPrinter printer(m_links, this);
    printer.showBusyOn(findChild<QPushButton*>(u"cmdList"_s));
    ListChuteTimes(m_links.session, m_times, EventName, printer.print());
}

void frmCCTime::cmdIncrease_Click()
{
    endEditing();
    const QString answer =
        m_links.session.prompt().input(u"Increase the list by how many rows (1 to 100) ?"_s, QString(), u"10"_s);
    const double rows = std::nearbyint(common::LeadingNumber(answer));
    const int row = currentRow();
    if (!std::isfinite(rows) || !m_times.Increase(qint64(std::clamp(rows, -1.0, 100.0))))
        return;
    m_model->refresh();
    toCell(row, Rank);
}

void frmCCTime::cmdDelete_Click()
{
    if (FromDual)
        return;
    const int row = currentRow();
    endEditing();
    m_times.Delete(row);
    m_model->refresh();
    toCell(row, Rank);
}

void frmCCTime::cmdInsert_Click()
{
    if (!MatchRanksTimes)
        return;
    const int row = currentRow();
    endEditing();
    m_times.Insert(row);
    m_model->refresh();
    toCell(row, Time);
}

void frmCCTime::cmdSave_Click()
{
    endEditing();
    if (!save())
        return;
    // The dual listing goes on once its list is stored.
    if (FromDual && !m_closing)
        cmdClose_Click();
}

bool frmCCTime::mayClose()
{
    endEditing();
    if (FromDual && !m_times.Saved) {
        m_links.session.prompt().message(u"When Listing Dual CC Scores, you must click Save."_s);
        return false;
    }
    if (!m_times.DataChanged)
        return true;
    switch (m_links.session.prompt().yesNoCancel(SaveQuestion)) {
    case ui::Answer::Yes:
        // A save that failed keeps the window and its list.
        return save();
    case ui::Answer::No:
        return true;
    default:
        return false;
    }
}

void frmCCTime::cmdClose_Click()
{
    if (mayClose() && !m_closing) {
        m_closing = true;
        done(QDialog::Accepted);
    }
}

void frmCCTime::reject()
{
    // Escape and the close box ask as Close does.
    if (m_closing || mayClose()) {
        m_closing = true;
        QDialog::reject();
    }
}

void frmCCTime::keyPressEvent(QKeyEvent* event)
{
    if (!ShowHelpOnF1(m_links, *event))
        QDialog::keyPressEvent(event);
}

} // namespace velmora::crosscountry
