#include "run/screens/frmRunFieldVertSeries.h"

#include "run/screens/RunDialogParts.h"

#include "common/screens/ScreenHelpers.h"
#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/screens/Typing.h"
#include "setup/screens/GridArrayModel.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using velmora::ui::twipsToPixels;

namespace velmora::run {

// One of the two grids' arrays: the heights (one row) or the athletes' attempt codes. Edits go
// through the dialog's checks.
class SeriesGridModel : public QAbstractTableModel {
public:
    SeriesGridModel(frmRunFieldVertSeries& dialog, bool heights)
        : QAbstractTableModel(&dialog), m_dialog(dialog), m_heights(heights) {}

    const common::GridArray& array() const
    {
        return m_heights ? m_dialog.m_series.HeightsArray : m_dialog.m_series.AttemptsArray;
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : array().rowCount();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() || array().rowCount() == 0 ? 0 : array().columnCount();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const int row = array().firstRow() + index.row();
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return array().text(row, index.column());
        if (role == Qt::TextAlignmentRole) {
            if (!m_heights && (index.column() == 2 || index.column() == 3 || index.column() == m_dialog.m_series.BestColumn))
                return int(Qt::AlignLeft | Qt::AlignVCenter);
            return int(Qt::AlignCenter);
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return QAbstractTableModel::headerData(section, orientation, role);
        if (role == Qt::TextAlignmentRole)
            return int(!m_heights && (section == 2 || section == 3 || section == m_dialog.m_series.BestColumn)
                           ? Qt::AlignLeft | Qt::AlignVCenter
                           : Qt::AlignCenter);
        if (role != Qt::DisplayRole)
            return {};
        if (m_heights)
            return QString::number(section + 1);
        const VerticalSeries& s = m_dialog.m_series;
        switch (section) {
        case 0: return u"Pos"_s;
        case 1: return m_dialog.m_smallScreen ? u"Cmp#"_s : u"Comp#"_s;
        case 2: return u"Athlete"_s;
        case 3: return u"Team"_s;
        default: break;
        }
        if (section == s.BestColumn)
            return u"Best"_s;
        return s.HeightsArray.rowCount() > 0 ? s.HeightsArray.text(1, section - 4) : QString();
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (editable(index))
            f |= Qt::ItemIsEditable;
        return f;
    }
    bool editable(const QModelIndex& index) const
    {
        if (!index.isValid())
            return false;
        if (m_heights)
            return index.row() == 0;
        const int row = array().firstRow() + index.row();
        return m_dialog.namedRow(row) && index.column() >= 4 && index.column() < m_dialog.m_series.BestColumn;
    }
    // A value written into a cell, as typed into it and left.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void cellChanged(const QModelIndex& index) { emit dataChanged(index, index); }
    void reload()
    {
        beginResetModel();
        endResetModel();
    }

private:
    frmRunFieldVertSeries& m_dialog;
    bool m_heights;
};

// The text a cell's editor opens with: its own and a blank, so that leaving it always checks it.
QString openingTextOf(const QModelIndex& index)
{
    return index.data(Qt::EditRole).toString().trimmed() + u" "_s;
}

// The cell editor: opened with the cell's text and a blank, all selected; typing is upper case.
class SeriesDelegate : public ui::TypedGridDelegate {
public:
    SeriesDelegate(QTableView* grid, ui::Prompt& prompt, bool heights)
        : ui::TypedGridDelegate(grid, prompt), m_heights(heights) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setObjectName(m_heights ? u"txtHeightEdit"_s : u"txtCodeEdit"_s);
        if (!m_heights)
            editor->setMaxLength(4);
        QObject::connect(editor, &QLineEdit::textEdited, editor, [editor](const QString& text) {
            const int at = editor->cursorPosition();
            editor->setText(text.toUpper());
            editor->setCursorPosition(at);
            // Typed into: setting the text took that away.
            editor->setModified(true);
        });
        return editor;
    }

protected:
    QString openingText(const QModelIndex& index) const override { return openingTextOf(index); }

private:
    bool m_heights;
};

bool SeriesGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !editable(index))
        return false;
    SeriesDelegate* delegate = m_heights ? m_dialog.m_heightsDelegate : m_dialog.m_attemptsDelegate;
    return delegate->commit(index, value.toString());
}

namespace {

QTableView* makeGrid(const QString& name)
{
    auto* grid = new QTableView;
    grid->setObjectName(name);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->setWordWrap(false);
    QFont bold = grid->horizontalHeader()->font();
    bold.setBold(true);
    grid->horizontalHeader()->setFont(bold);
    return grid;
}

QString describe(const std::exception& e)
{
    if (const auto* error = dynamic_cast<const errors::Error*>(&e))
        return error->text();
    return QString::fromUtf8(e.what());
}

} // namespace

frmRunFieldVertSeries::frmRunFieldVertSeries(db::Database& meet, const common::MeetServices& services,
                                             ui::Prompt& prompt, QWidget* parent)
    : QDialog(parent)
    , m_series(meet, services, prompt)
    , m_prompt(prompt)
    , m_services(services)
{
    setObjectName(u"frmRunFieldVertSeries"_s);
    setWindowTitle(u"High Jump Heights"_s);
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    QVBoxLayout* top = addStackedPanel(layout, u"vsTop"_s);
    m_heightsCaption = makeGridCaption(u"lblHeightsCaption"_s);
    m_heights = makeGrid(u"TDBGridHts"_s);
    m_heightsModel = new SeriesGridModel(*this, true);
    m_heights->setModel(m_heightsModel);
    m_heightsDelegate = setUpTyping(m_heights, true);
    m_heights->setFixedHeight(twipsToPixels(900));
    top->addWidget(m_heightsCaption);
    top->addWidget(m_heights);

    QVBoxLayout* middle = addStackedPanel(layout, u"vsMiddle"_s, 1);
    m_attemptsCaption = makeGridCaption(u"lblSeriesCaption"_s);
    m_attempts = makeGrid(u"TDBGridSeries"_s);
    m_attemptsModel = new SeriesGridModel(*this, false);
    m_attempts->setModel(m_attemptsModel);
    m_attemptsDelegate = setUpTyping(m_attempts, false);
    middle->addWidget(m_attemptsCaption);
    middle->addWidget(m_attempts);

    const QList<QPushButton*> buttons =
        addCentredButtonBar(layout, {{u"cmdCalcBest"_s, u"Calc &Best"_s}, {u"cmdClose"_s, u"&Close"_s}});
    m_calcBest = buttons.at(0);
    m_close = buttons.at(1);
    connect(m_calcBest, &QPushButton::clicked, this, [this] { cmdCalcBest_Click(); });
    connect(m_close, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    // A cell that becomes current opens at once: a key typed right after the move lands in it.
    for (QTableView* grid : {m_heights, m_attempts})
        connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, grid] { enterCell(grid); });
    // So does the height the window opens on, clicked.
    connect(m_heights, &QAbstractItemView::clicked, this, [this](const QModelIndex& cell) {
        if (cell == m_heights->currentIndex() && !m_heights->indexWidget(cell))
            m_heightsDelegate->open(cell);
    });
}

frmRunFieldVertSeries::~frmRunFieldVertSeries() = default;

bool frmRunFieldVertSeries::namedRow(int row) const
{
    const common::GridArray& a = m_series.AttemptsArray;
    return a.rowCount() > 0 && row >= a.firstRow() && row <= a.lastRow() && !a.text(row, 2).trimmed().isEmpty();
}

void frmRunFieldVertSeries::showSeries()
{
    m_series.IsJumpOff = IsJumpOff;
    m_series.HeatLanes = HeatLanes;
    m_series.EvtPtr = EvtPtr;
    m_series.FlightNo = FlightNo;
    m_series.MultiPtr = MultiPtr;
    m_series.RndLtr = RndLtr;
    m_series.Abbr = Abbr;
    m_series.RoundLockCheck = RoundLockCheck;
    m_series.SeriesChanged = false;
    m_series.BestColumn = 4;
    m_series.HeightColumnsShown = 1;
    m_series.HeightsArray = common::GridArray();
    m_series.AttemptsArray = common::GridArray();
    m_typedBefore.end();
    Accept = false;
    MoveRight = MoveLeft = MoveUp = MoveDown = false;
    m_firstActivation = true;
    sizeForm();
    Form_Activate();
    exec();
}

void frmRunFieldVertSeries::sizeForm()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    const int screenWidth = area.width() * 15;
    const int screenHeight = area.height() * 15;
    // Every athlete of the flight in view: the grid's own row height, not a fixed one per row,
    // over what the heights panel, the captions and the buttons take.
    const int rowPixels = qMax(m_attempts->verticalHeader()->defaultSectionSize(), 16);
    const int headerPixels = qMax(m_attempts->horizontalHeader()->sizeHint().height(), rowPixels);
    const int restPixels = m_heights->height() + m_heightsCaption->sizeHint().height() * 2
                           + m_close->sizeHint().height() + 60;
    const int wanted = (rowPixels * m_series.HeatLanes.rowCount() + headerPixels + restPixels + 8) * 15;
    const int height = screenHeight - 700 >= wanted ? wanted : screenHeight - 700;
    int width = 9500;
    m_smallScreen = screenWidth < 10000;
    if (!m_smallScreen) {
        const int wantedWidth = m_heightColumnWidth * m_series.HeightColumnsShown + 4600;
        // Never narrower than the heights grid's nineteen columns.
        const int least = qMax(9500, m_heightColumnWidth * MaxBarHeights + 600);
        width = screenWidth - 200 >= wantedWidth ? qMax(wantedWidth, least) : screenWidth - 200;
        width = qMin(qMax(width, least), screenWidth - 200);
    }
    resize(twipsToPixels(width), twipsToPixels(qMax(height, 4500)));
    common::PositionForm(this, 0.5, 0.25);
}

void frmRunFieldVertSeries::Form_Activate()
{
    if (m_firstActivation) {
        // A jump-off has no best height: its heights keep the order typed.
        m_calcBest->setEnabled(!IsJumpOff);
        if (guarded([this] { m_series.LoadBarHeights(); })) {
            LayoutHeightsGrid();
            const int kind = Abbr == u"L"_s ? 12 : 11;
            m_heightsCaption->setText(m_services.eventNameEntry(kind).trimmed() + u" Heights"_s);
            if (!m_smallScreen)
                sizeForm();
            guarded([this] { m_series.LoadAttemptCodes(); });
        }
        LayoutSeriesGrid();
        m_attemptsCaption->setText(EvtName);
    }
    m_firstActivation = false;
    // The heights are typed as the window opens: the keyboard waits on the first height not yet
    // typed, where keys already on their way land too (on Close once all nineteen are typed).
    const common::GridArray& heights = m_series.HeightsArray;
    for (int c = 0; heights.rowCount() > 0 && c < m_heightsModel->columnCount(); ++c) {
        if (heights.text(1, c).trimmed().isEmpty()) {
            m_heights->setCurrentIndex(m_heightsModel->index(0, c));
            m_heights->setFocus();
            // Open for typing once shown (a key already typed opens it with the key).
            QTimer::singleShot(0, this, [this] {
                const QWidget* focus = QApplication::focusWidget();
                if (isVisible() && !m_heights->indexWidget(m_heights->currentIndex())
                    && (!focus || focus == m_heights || focus->window() != this))
                    m_heightsDelegate->open(m_heights->currentIndex());
            });
            return;
        }
    }
    m_close->setFocus();
}

void frmRunFieldVertSeries::LayoutHeightsGrid()
{
    m_heightsModel->reload();
    for (int c = 0; c < m_heightsModel->columnCount(); ++c)
        setup::setColumnWidthTwips(m_heights, c, m_heightColumnWidth);
}

void frmRunFieldVertSeries::LayoutSeriesGrid()
{
    m_attemptsModel->reload();
    const int best = m_series.BestColumn;
    if (m_attemptsModel->columnCount() == 0)
        return;
    setup::setColumnWidthTwips(m_attempts, 0, 500);
    setup::setColumnWidthTwips(m_attempts, 1, m_smallScreen ? 600 : 700);
    setup::setColumnWidthTwips(m_attempts, 2, m_smallScreen ? 1550 : 2000);
    setup::setColumnWidthTwips(m_attempts, 3, m_smallScreen ? 600 : 750);
    for (int k = 4; k < best; ++k)
        setup::setColumnWidthTwips(m_attempts, k, m_heightColumnWidth);
    setup::setColumnWidthTwips(m_attempts, best, m_heightColumnWidth + 100);
}

void frmRunFieldVertSeries::reloadAll()
{
    try {
        m_series.reload();
    } catch (const std::exception& e) {
        m_prompt.message(u"Error in Field Series: "_s + describe(e));
    }
    LayoutHeightsGrid();
    LayoutSeriesGrid();
}

bool frmRunFieldVertSeries::guarded(const std::function<void()>& store)
{
    try {
        store();
        return true;
    } catch (const std::exception& e) {
        // A refused write names the window it was met in.
        m_prompt.message(u"Error in Field Series: "_s + errors::failureOfCommand(windowTitle(), describe(e)));
    }
    // The grids show again what is stored.
    try {
        m_series.reload();
    } catch (const std::exception&) {
        // Reported above; the grids keep what they show.
    }
    // Once the edit has closed: inside a check the editor still stands on the grid.
    if (m_checking)
        m_relayOut = true;
    else
        QMetaObject::invokeMethod(this, [this] { LayoutHeightsGrid(); LayoutSeriesGrid(); }, Qt::QueuedConnection);
    return false;
}

SeriesDelegate* frmRunFieldVertSeries::setUpTyping(QTableView* grid, bool heights)
{
    auto* delegate = new SeriesDelegate(grid, m_prompt, heights);
    delegate->check = [this, grid](const QModelIndex& cell, const QString& text) { return checkCell(grid, cell, text); };
    delegate->endingKey = [this, grid](const QKeyEvent& key) { return endingKey(grid, key); };
    delegate->target = [this, grid](const QModelIndex& from, ui::CellMove move) { return nextCell(grid, from, move); };
    delegate->opensOnArrival = true;
    // An athlete's position, number, name and team name the row: codes typed there are the row's
    // first attempts.
    if (!heights)
        delegate->typingGoesTo = [grid](const QModelIndex& cell) {
            return cell.column() < 4 ? ui::TypedGridDelegate::FirstTypedCell(*grid, cell) : QModelIndex();
        };
    grid->setItemDelegate(delegate);
    return delegate;
}

std::optional<ui::CellMove> frmRunFieldVertSeries::endingKey(QTableView* grid, const QKeyEvent& key)
{
    setMoveFlags(key.key(), key.modifiers());
    const auto* line = qobject_cast<const QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
        break;
    // The arrows across go on only from the text's end or start, else they move in the text.
    case Qt::Key_Right:
        if (!line || line->cursorPosition() < line->text().size() || line->hasSelectedText())
            return std::nullopt;
        break;
    case Qt::Key_Left:
        if (!line || line->cursorPosition() > 0 || line->hasSelectedText())
            return std::nullopt;
        break;
    default:
        return std::nullopt;
    }
    // Where the key leads is read from the flags it set.
    return ui::CellMoveFlagged(MoveRight, MoveLeft, MoveDown, MoveUp);
}

ui::CellAnswer frmRunFieldVertSeries::checkCell(QTableView* grid, const QModelIndex& cell, const QString& text)
{
    const bool heights = grid == m_heights;
    SeriesDelegate* delegate = heights ? m_heightsDelegate : m_attemptsDelegate;
    if (!(cell.flags() & Qt::ItemIsEditable))
        return ui::CellAnswer::held();
    const int row = heights ? 1 : m_series.AttemptsArray.firstRow() + cell.row();
    const int column = cell.column();
    Entered entered = Entered::Failed;
    {
        const QScopedValueRollback<bool> checking(m_checking, true);
        // A cell left with nothing typed into it stores nothing and says nothing.
        if (delegate->leftUntouched())
            entered = leftAsItWas(grid, row, column);
        else
            entered = heights ? commitHeight(column, text) : commitCode(row, column, text);
    }
    const bool keyEnding = delegate->keyEnding();
    const bool relayOut = std::exchange(m_relayOut, false) || (entered == Entered::StoredElsewhere && keyEnding);
    // A height ended by a key has the heights stored again in their order and the attempts grid
    // rebuilt with a column for each, before the cursor goes on.
    const bool moving = MoveRight || MoveLeft || MoveUp || MoveDown;
    const bool rebuild = heights && keyEnding && moving && (entered == Entered::Stored || entered == Entered::Shown);
    std::function<void()> afterwards;
    if (rebuild || relayOut) {
        afterwards = [this, grid, row, column, rebuild] {
            if (rebuild) {
                reloadAll();
            } else {
                LayoutHeightsGrid();
                LayoutSeriesGrid();
            }
            // From the cell left, as the grids show the meet now: the move opens the next one.
            const QSignalBlocker quiet(grid->selectionModel());
            grid->setCurrentIndex(grid->model()->index(grid == m_heights ? 0 : row - m_series.AttemptsArray.firstRow(), column));
        };
    }
    const auto then = [&afterwards](ui::CellAnswer answer) {
        return afterwards ? std::move(answer).then(afterwards) : answer;
    };
    switch (entered) {
    case Entered::Stored:
        return then(ui::CellAnswer::stored());
    case Entered::Shown:
        return then(ui::CellAnswer::passed());
    case Entered::Refused:
        // Opened again for correcting, or, typed on past, gone on from by the key's move.
        if (!keyEnding || !m_prompt.keysTypedOn())
            MoveRight = MoveLeft = MoveUp = MoveDown = false;
        return then(ui::CellAnswer::refused(text.trimmed() + u" "_s));
    case Entered::StoredElsewhere:
        // Keys typed on past it go on from it, where they were typed for.
        if (keyEnding && m_prompt.keysTypedOn())
            return then(ui::CellAnswer::passed());
        return then(ui::CellAnswer::held());
    case Entered::Failed:
        break;
    }
    // Not stored, and said: the cell opens again with what was typed, as after any refusal.
    if (!keyEnding || !m_prompt.keysTypedOn())
        MoveRight = MoveLeft = MoveUp = MoveDown = false;
    return then(ui::CellAnswer::refused(text.trimmed() + u" "_s));
}

frmRunFieldVertSeries::Entered frmRunFieldVertSeries::commitHeight(int column, const QString& text)
{
    float metres = 0;
    if (!m_series.CheckBarHeight(text, metres))
        return Entered::Refused;
    const SeriesShown before{m_series.HeightsArray, m_series.AttemptsArray};
    std::optional<QString> typedAgainst;
    SeriesShown* typed = m_typedBefore.shown();
    if (typed && typed->heights.rowCount() > 0 && column <= typed->heights.lastColumn())
        typedAgainst = typed->heights.text(1, column);
    VerticalSeries::Entry entry = VerticalSeries::Entry::Stored;
    const bool stored = guarded([&] {
        entry = m_series.StoreTypedHeight(column, metres, typedAgainst, m_typedBefore.gathered());
    });
    afterAnswer(before);
    if (!stored)
        return Entered::Failed;
    if (entry == VerticalSeries::Entry::StoredElsewhere) {
        storedElsewhere(m_heights, 1, column);
        return Entered::StoredElsewhere;
    }
    if (typed && typedAgainst)
        typed->heights.set(1, column, m_series.HeightsArray.text(1, column));
    LastEditRow = 1;
    LastEditColumn = column;
    m_heightsModel->cellChanged(m_heightsModel->index(0, column));
    return Entered::Stored;
}

void frmRunFieldVertSeries::afterAnswer(const SeriesShown& before)
{
    m_typedBefore.afterAnswer(m_prompt, this, before, [this](const QList<common::StoredElsewhere>& refused) {
        if (!refused.isEmpty())
            m_prompt.message(common::StoredElsewhereText(refused, u"series"_s));
    });
}

void frmRunFieldVertSeries::storedElsewhere(QTableView* grid, int row, int column)
{
    LastEditRow = row;
    LastEditColumn = column;
    if (!(grid == m_heights ? m_heightsDelegate : m_attemptsDelegate)->keyEnding()) {
        // Left with a click: the cell shows what the meet holds, and the grids keep their columns
        // and the cell clicked, open for the keys typed after the click.
        showCell(grid, row, column);
        return;
    }
    // Left with a key: both grids show what the meet holds once the editor has closed.
    try {
        m_series.reload();
    } catch (const std::exception& e) {
        m_prompt.message(u"Error in Field Series: "_s + describe(e));
    }
}

void frmRunFieldVertSeries::showCell(QTableView* grid, int row, int column)
{
    if (grid == m_heights) {
        m_heightsModel->cellChanged(m_heightsModel->index(0, column));
        const int shown = column + 4;
        if (shown >= m_series.BestColumn || m_attemptsModel->rowCount() == 0)
            return;
        // The attempts grid keeps its columns (and the cell a click makes current, open); the one
        // of this height shows its heading and the codes the meet holds at it.
        guarded([this] { m_series.LoadAttemptCodes(); });
        emit m_attemptsModel->headerDataChanged(Qt::Horizontal, shown, shown);
        emit m_attemptsModel->dataChanged(
            m_attemptsModel->index(0, 0),
            m_attemptsModel->index(m_attemptsModel->rowCount() - 1, m_attemptsModel->columnCount() - 1));
        return;
    }
    m_attemptsModel->cellChanged(m_attemptsModel->index(row - m_series.AttemptsArray.firstRow(), column));
}

frmRunFieldVertSeries::Entered frmRunFieldVertSeries::leftAsItWas(QTableView* grid, int row, int column)
{
    const bool heights = grid == m_heights;
    bool changed = false;
    // Another computer's value stored there meanwhile simply shows.
    guarded([&] { changed = heights ? m_series.TakeStoredHeight(column) : m_series.TakeStoredCode(row, column); });
    if (changed)
        showCell(grid, row, column);
    // Ended by a navigation key, the cursor goes on as from an entry.
    LastEditRow = row;
    LastEditColumn = column;
    return Entered::Shown;
}

frmRunFieldVertSeries::Entered frmRunFieldVertSeries::commitCode(int row, int column, const QString& text)
{
    if (row > m_series.AttemptsArray.lastRow() || column < 4 || column >= m_series.BestColumn)
        return Entered::Failed;
    QString code;
    if (!CheckAttemptCode(text, code, m_prompt))
        return Entered::Refused;
    const SeriesShown before{m_series.HeightsArray, m_series.AttemptsArray};
    // The code the cell showed when it was typed, at the same height (the columns move as heights
    // are added).
    std::optional<QString> typedAgainst;
    int typedColumn = 0;
    SeriesShown* typed = m_typedBefore.shown();
    if (typed && row <= typed->attempts.lastRow()) {
        typedColumn = m_series.ShownColumnOfHeight(typed->heights, typed->attempts, column);
        if (typedColumn > 0)
            typedAgainst = typed->attempts.text(row, typedColumn);
    }
    VerticalSeries::Entry entry = VerticalSeries::Entry::Stored;
    const bool stored = guarded([&] {
        entry = m_series.StoreTypedCode(row, column, code, typedAgainst, m_typedBefore.gathered());
    });
    afterAnswer(before);
    if (!stored)
        return Entered::Failed;
    if (entry == VerticalSeries::Entry::StoredElsewhere) {
        storedElsewhere(m_attempts, row, column);
        return Entered::StoredElsewhere;
    }
    if (typed && typedColumn > 0)
        typed->attempts.set(row, typedColumn, m_series.AttemptsArray.text(row, column));
    LastEditRow = row;
    LastEditColumn = column;
    m_attemptsModel->cellChanged(m_attemptsModel->index(row - m_series.AttemptsArray.firstRow(), column));
    return Entered::Stored;
}

void frmRunFieldVertSeries::setMoveFlags(int key, Qt::KeyboardModifiers modifiers)
{
    MoveRight = MoveLeft = MoveUp = MoveDown = false;
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool none = held == Qt::NoModifier;
    const bool shift = held == Qt::ShiftModifier;
    switch (key) {
    case Qt::Key_Up: MoveUp = none; break;
    case Qt::Key_Down: MoveDown = none; break;
    case Qt::Key_Left: MoveLeft = none; break;
    case Qt::Key_Backtab: MoveLeft = shift || none; break;
    case Qt::Key_Tab: MoveLeft = shift; MoveRight = none; break;
    case Qt::Key_Right: MoveRight = true; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: MoveRight = none || modifiers == Qt::KeypadModifier; break;
    default: break;
    }
}

void frmRunFieldVertSeries::enterCell(QTableView* grid)
{
    if (m_firstActivation || !isVisible())
        return;
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid())
        return;
    // Already open (a key typed on the cell opened it): it keeps what was typed.
    (grid == m_heights ? m_heightsDelegate : m_attemptsDelegate)->open(current);
}

QModelIndex frmRunFieldVertSeries::nextCell(QTableView* grid, const QModelIndex& from, ui::CellMove move)
{
    // The key's flag, consumed by the move it asked for.
    const bool right = move == ui::CellMove::Next;
    const bool left = move == ui::CellMove::Previous;
    const bool down = move == ui::CellMove::Down;
    const bool up = move == ui::CellMove::Up;
    MoveRight = MoveLeft = MoveUp = MoveDown = false;
    int column = from.column();
    if (grid == m_heights) {
        // Across by one height; up and down stay on it.
        if (right && column < MaxBarHeights - 1)
            ++column;
        else if (left && column > 0)
            --column;
        return m_heightsModel->index(0, column);
    }
    const int best = m_series.BestColumn;
    const common::GridArray& a = m_series.AttemptsArray;
    const int edited = a.firstRow() + from.row();
    auto nextNamed = [&] {
        for (int r = edited + 1; r <= a.lastRow(); ++r)
            if (namedRow(r))
                return r;
        return 0;
    };
    auto previousNamed = [&] {
        for (int r = edited - 1; r >= a.firstRow(); --r)
            if (namedRow(r))
                return r;
        return 0;
    };
    int row = edited;
    if (right) {
        if (column < best - 1) {
            ++column;
        } else if (const int next = nextNamed()) {
            row = next;
            column = 4;
        }
    } else if (left) {
        if (column > 4) {
            --column;
        } else if (const int previous = previousNamed()) {
            row = previous;
            column = best - 1;
        }
    } else if (down) {
        if (const int next = nextNamed())
            row = next;
    } else if (up) {
        if (const int previous = previousNamed())
            row = previous;
    }
    // Nowhere to go: the cursor stays on the cell left.
    if (row == edited && column == from.column())
        return {};
    return m_attemptsModel->index(row - a.firstRow(), column);
}

void frmRunFieldVertSeries::cmdCalcBest_Click()
{
    auto run = [this] {
        guarded([this] { m_series.CalcBest(); });
        m_attemptsModel->reload();
    };
    if (guard)
        guard(u"cmdCalcBest"_s, run);
    else
        run();
}

void frmRunFieldVertSeries::cmdClose_Click()
{
    Accept = m_series.SeriesChanged;
    done(QDialog::Accepted);
}

void frmRunFieldVertSeries::reject()
{
    cmdClose_Click();
}

} // namespace velmora::run
