/*
 * Runs the modal window in which a seeded round is adjusted by hand before it is stored. The
 * caller hands over a heat array by pointer, and row numbers, drags, double clicks and the heat
 * commands change that array in place, so the grid model only reads it and is reset after a
 * change. The eligible list below the grid is a second array, rebuilt on demand, whose names can
 * be dragged onto open lanes. Grid rows count from 0 and array rows from 1, and the two models and
 * the handlers convert between them. setHeatArray must come before showPreview, which resets the
 * state, runs the dialog and leaves the outcome in AcceptChanges.
 */
#include "seeding/screens/frmSeedPreview.h"

#include "seeding/screens/SeedingGridParts.h"

#include "common/Names.h"
#include "common/ProgramTexts.h"
#include "common/screens/GridColumns.h"
#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "database/screens/Pickers.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/ButtonAtWork.h"
#include "platform/ui/screens/ChoosingList.h"
#include "platform/ui/screens/Typing.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/report/ReportEngine.h"
#include "reports/ReportPrinting.h"
#include "roster/screens/frmAthleteSelect.h"
#include "seeding/DraftSheet.h"
#include "seeding/PreviewPlacement.h"
#include "seeding/PreviewHeats.h"
#include "seeding/SeedPreview.h"
#include "seeding/screens/CloseQuestions.h"
#include "seeding/screens/frmSeedSwitchHeats.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QColor>
#include <QDate>
#include <QMimeData>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::seeding {

using namespace common::HeatColumn;

namespace {

// Column widths are kept in twips and divided by this when applied, so 600 becomes 40 pixels and
// 2300 becomes 153, the fraction dropped.
constexpr int TwipsPerPixel = 15;

// One shown column: which array column it reads, and how it looks. The position in the list is the
// view's column number, so reordering a list moves the column without touching the array.
struct PreviewColumn {
    int column;
    QString caption;
    int widthTwips;
    Qt::Alignment alignment;
};

// The Row cell's editor: digits only.
class RowNumberDelegate : public ui::TypedGridDelegate {
public:
    using ui::TypedGridDelegate::TypedGridDelegate;
    // The pattern also matches empty text, so the cell can be cleared while typing; range and
    // emptiness are judged later, when the number is applied. The validator is owned by the line
    // edit and goes away with it.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = ui::TypedGridDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setObjectName(QStringLiteral("txtRowNumber"));
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), line));
        }
        return editor;
    }
};

// Enter ends a row number where it is (the rows exchanged, the cursor goes with the moved row);
// Tab and Shift+Tab go on to the cell beside it.
std::optional<ui::CellMove> rowNumberKey(const QKeyEvent& key)
{
    // Only Down is replaced, because the cursor is placed on the moved row once the grid has been
    // rebound; a step down would compete with that. Other moves, and no move at all, pass through
    // unchanged.
    const std::optional<ui::CellMove> move = ui::TypedGridDelegate::EnterAndTabKeys(key);
    return move == ui::CellMove::Down ? ui::CellMove::Stay : move;
}

// The cell beside `from` in reading order, whether it takes typing or not, as Tab moves in a grid.
QModelIndex cellBeside(const QModelIndex& from, ui::CellMove move)
{
    const QAbstractItemModel* model = from.model();
    if (!model || (move != ui::CellMove::Next && move != ui::CellMove::Previous))
        return {};
    const int columns = model->columnCount();
    // Cells are numbered row by row. With 8 columns, Next from row 0, column 7 gives 8, which is
    // row 1, column 0; Previous from the first cell gives -1 and so an invalid index, as does Next
    // from the last cell.
    const int at = from.row() * columns + from.column() + (move == ui::CellMove::Next ? 1 : -1);
    return at >= 0 && at < model->rowCount() * columns ? model->index(at / columns, at % columns) : QModelIndex();
}

// A name dragged in the preview: where it comes from and its row.
const QString DragMimeType = QStringLiteral("application/x-velmora-preview-drag");

// The payload is plain text such as "Ath:5" for row 5 of the eligible list or "Self:5" for row 5
// of the grid. Rows are written as array rows, counted from 1, and dropMimeData reads them back
// the same way.
QMimeData* dragData(bool fromList, int row)
{
    auto* data = new QMimeData;
    data->setData(DragMimeType, (QString(fromList ? QStringLiteral("Ath:") : QStringLiteral("Self:")) + QString::number(row)).toLatin1());
    return data;
}

// Windows colour values keep blue in the high byte.
QColor windowsColour(unsigned value)
{
    // For example 0xFF8000 comes out as red 0, green 128, blue 255; reading it as a web colour
    // would swap red and blue.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace

// The eligible list: read-only; names not yet in the round can be dragged.
class EligibleGridModel : public QAbstractTableModel {
public:
    explicit EligibleGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    // The list is not copied or owned, so it must outlive the model. A full reset is used because
    // both the columns and the number of rows may differ from the last binding.
    void bind(const common::GridArray* list, QList<PreviewColumn> columns, QString kind)
    {
        beginResetModel();
        m_list = list;
        m_columns = std::move(columns);
        m_kind = std::move(kind);
        endResetModel();
    }
    // Repaints the cells that are already there. It does not announce added or removed rows, so a
    // rebuilt list has to go through bind instead. The row check avoids building indexes for an
    // empty list.
    void refresh()
    {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    int arrayColumn(int viewColumn) const { return m_columns.at(viewColumn).column; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // View row r stands for array row r + 1 throughout this model, which holds only for an
        // array that starts at row 1. An array with another first row is therefore shown as empty.
        return parent.isValid() || !m_list || m_list->firstRow() != 1 ? 0 : m_list->rowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_columns.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || !m_list)
            return {};
        const int row = index.row() + 1;
        switch (role) {
        case Qt::DisplayRole:
            return m_list->text(row, m_columns.at(index.column()).column);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(m_columns.at(index.column()).alignment | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            // The colour is worked out from the row's present contents each time it is painted, so
            // a refresh is enough to show a changed state.
            return windowsColour(EligibleRowColour(*m_list, row));
        case Qt::ForegroundRole:
            return QColor(Qt::black);
        case Qt::ToolTipRole:
            return EligibleCellTip(m_kind);
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        return common::columnHeader(m_columns, section, orientation, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid() || !m_list)
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Athletes already in the round, and any column but the name, cannot be dragged.
        if (m_columns.at(index.column()).column == EligibleColumn::Name
            && m_list->text(index.row() + 1, EligibleColumn::InRound).trimmed() != QLatin1String("Y"))
            f |= Qt::ItemIsDragEnabled;
        return f;
    }
    QStringList mimeTypes() const override { return {DragMimeType}; }
    QMimeData* mimeData(const QModelIndexList& indexes) const override
    {
        // Only the first index counts: one drag carries one row, however many cells are selected.
        return indexes.isEmpty() ? nullptr : dragData(true, indexes.first().row() + 1);
    }
    // Copy keeps the view from clearing or removing the dragged cells itself after the drop, as it
    // would for a move; the arrays are changed by the form alone.
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

private:
    const common::GridArray* m_list = nullptr;
    QList<PreviewColumn> m_columns;
    QString m_kind;
};

// The seeding grid: the shown columns of the heat array, rows 1 to n; only the Row cell edits.
class PreviewGridModel : public QAbstractTableModel {
public:
    PreviewGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    // Keeps a pointer to the caller's array, which must stay alive while the grid shows it. The
    // columns differ between relay and individual rounds, hence the reset.
    void bind(common::HeatArray* heats, QList<PreviewColumn> columns, QString kind)
    {
        beginResetModel();
        m_heats = heats;
        m_columns = std::move(columns);
        m_kind = std::move(kind);
        endResetModel();
    }
    // Tells the view that rows were added, removed or reordered in the array behind the model's
    // back. A reset also drops the view's current cell, so callers set it again afterwards.
    void rebind()
    {
        beginResetModel();
        endResetModel();
    }
    int arrayColumn(int viewColumn) const { return m_columns.at(viewColumn).column; }
    int viewColumnOf(int arrayColumn) const { return common::viewColumnIn(m_columns, arrayColumn); }
    const QList<PreviewColumn>& columns() const { return m_columns; }
    // Set by the form. setData passes the typed text through here rather than writing to the
    // array, since one row number can move other rows too.
    std::function<void(const QModelIndex& cell, const QString& text)> rowNumberTyped;
    // A name dropped on grid row `target`.
    std::function<void(bool fromList, int sourceRow, int target)> dropped;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // As in the eligible list, the fixed offset of one between view and array rows needs an
        // array that starts at row 1; anything else shows no rows.
        return parent.isValid() || !m_heats || m_heats->firstRow() != 1 ? 0 : m_heats->rowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_columns.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || !m_heats)
            return {};
        const PreviewColumn& column = m_columns.at(index.column());
        const int row = index.row() + 1;
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // Display and edit share the same text, so the Row editor opens with the number the
            // cell shows.
            return m_heats->text(row, column.column);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            return windowsColour(PreviewRowColour(*m_heats, row));
        case Qt::ForegroundRole:
            return QColor(Qt::black);
        case Qt::ToolTipRole:
            return PreviewCellTip(column.column, m_kind);
        default:
            return {};
        }
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        // Only an edit of the Row column gets past this. The result is true even if the number is
        // then refused, because the verdict travels through the delegate's answer and not through
        // this return value.
        if (!index.isValid() || role != Qt::EditRole || m_columns.at(index.column()).column != Mark)
            return false;
        if (rowNumberTyped)
            rowNumberTyped(index, value.toString());
        return true;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        return common::columnHeader(m_columns, section, orientation, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (m_columns.at(index.column()).column == Mark)
            f |= Qt::ItemIsEditable;
        // Names (open lanes too) are dragged and dropped on.
        if (m_columns.at(index.column()).column == Name)
            f |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
        return f;
    }
    QStringList mimeTypes() const override { return {DragMimeType}; }
    QMimeData* mimeData(const QModelIndexList& indexes) const override
    {
        return indexes.isEmpty() ? nullptr : dragData(false, indexes.first().row() + 1);
    }
    // Copy on both sides means the view never deletes the source cells after a drag within the
    // grid; moving a name is done wholly by the posted drop.
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
    // Only a name cell takes a drop: a name from the list only on an open lane.
    bool canDropMimeData(const QMimeData* data, Qt::DropAction, int, int, const QModelIndex& parent) const override
    {
        // A valid parent means the drop is on a cell and not between rows or on the blank area,
        // and the cell must be in the Name column.
        if (!data || !data->hasFormat(DragMimeType) || !parent.isValid() || !m_heats
            || m_columns.at(parent.column()).column != Name)
            return false;
        const bool fromList = data->data(DragMimeType).startsWith("Ath:");
        // A row dragged within the grid may land on an occupied lane as well as an open one, so
        // only list names are tested for an empty target.
        return !fromList || m_heats->text(parent.row() + 1, Name).trimmed().isEmpty();
    }
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override
    {
        // Checked again at the drop itself, since the parsing below relies on the format and the
        // target cell being right.
        if (!canDropMimeData(data, action, row, column, parent))
            return false;
        const QByteArray text = data->data(DragMimeType);
        const bool fromList = text.startsWith("Ath:");
        // For "Self:12" the colon is at position 4, so the text from position 5 gives row 12.
        const int source = text.mid(text.indexOf(':') + 1).toInt();
        if (dropped)
            dropped(fromList, source, parent.row() + 1);
        // The model has inserted nothing itself, so it reports false; the change is made by the
        // handler called above.
        return false;
    }

private:
    common::HeatArray* m_heats = nullptr;
    QList<PreviewColumn> m_columns;
    QString m_kind;
};

// Builds the widgets and their connections only. No heats are bound yet, and captions, columns and
// rows that depend on the round are filled in at the first showing by firstActivation. The session
// is held by reference and must outlive the window.
frmSeedPreview::frmSeedPreview(database::MeetSession& session, std::function<void()> athleteMenu, QWidget* parent)
    : QDialog(parent), m_session(session), m_athleteMenu(std::move(athleteMenu))
{
    setObjectName(QStringLiteral("frmSeedPreview"));
    setWindowTitle(QStringLiteral("Preview / Adjust"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    QAction* close = menuBar->addAction(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("mnuClose"));
    connect(close, &QAction::triggered, this, [this] { cmdClose_Click(); });
    layout->setMenuBar(menuBar);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("vsTop"));
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    m_caption = makeGridCaption(top, QStringLiteral("lblSeedingCaption"), {}, Qt::AlignCenter);
    topLayout->addWidget(m_caption);

    m_model = new PreviewGridModel(this);
    m_grid = makeSeedingGrid(top, QStringLiteral("TDBGridSeeding"), m_model, QAbstractItemView::SelectItems, &m_posted);
    // Only the Row cell edits: its editor opens, its number selected, when the user moves into it.
    m_grid->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
                            | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // A typed number goes from the editor to the model's setData, from there to the delegate's
    // commit, and is judged by check, which calls this form's rowNumberTyped with the row counted
    // from 1. The model and the delegate thus refer to each other through the form.
    m_rowNumbers = new RowNumberDelegate(m_grid, m_session.prompt());
    m_rowNumbers->check = [this](const QModelIndex& cell, const QString& text) { return rowNumberTyped(cell.row() + 1, text); };
    m_rowNumbers->endingKey = rowNumberKey;
    // Tab may stop on cells that take no typing, since cellBeside does not look at the flags.
    m_rowNumbers->target = cellBeside;
    m_model->rowNumberTyped = [this](const QModelIndex& cell, const QString& text) { m_rowNumbers->commit(cell, text); };
    m_grid->setItemDelegate(m_rowNumbers);
    m_grid->setDragEnabled(true);
    m_grid->setAcceptDrops(true);
    m_grid->setDragDropMode(QAbstractItemView::DragDrop);
    m_grid->setDragDropOverwriteMode(true);
    m_grid->setDefaultDropAction(Qt::CopyAction);
    m_grid->setDropIndicatorShown(true);
    // The drop rearranges the array: done once the view has finished its own handling.
    m_model->dropped = [this](bool fromList, int source, int target) {
        m_posted.post([this, fromList, source, target] { dropOnGrid(fromList, source, target); });
    };
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { gridDoubleClicked(index); });
    topLayout->addWidget(m_grid, 1);
    layout->addWidget(top, 1);

    // The eligible list shares the window with the grid while it is shown.
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("vsBottom"));
    // Hidden until the list has been built; a hidden widget takes no room in the layout, so the
    // grid has the whole height at first.
    bottom->setVisible(false);
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(makeGridCaption(bottom, QStringLiteral("lblEligibleCaption"), {}, Qt::AlignCenter));
    m_eligibleModel = new EligibleGridModel(this);
    m_eligibleGrid =
        makeSeedingGrid(bottom, QStringLiteral("TDBGridAth"), m_eligibleModel, QAbstractItemView::SelectItems);
    m_eligibleGrid->setDragEnabled(true);
    m_eligibleGrid->setDragDropMode(QAbstractItemView::DragOnly);
    m_eligibleGrid->setDefaultDropAction(Qt::CopyAction);
    bottomLayout->addWidget(m_eligibleGrid, 1);
    layout->addWidget(bottom, 1);

    auto button = [this](QBoxLayout* row, const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Without this a dialog turns its buttons into automatic defaults, and Enter, which ends a
        // row number in the grid, could press one of them.
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    auto* tools = new QHBoxLayout;
    m_showAthletes = button(tools, "cmdShowAthletes", QStringLiteral("S&how Eligible Athletes"));
    m_ageUps = button(tools, "cmdSwimUps", QStringLiteral("Show A&ge-Ups"));
    m_lblTeam = new QLabel(this);
    m_lblTeam->setObjectName(QStringLiteral("lblTeam"));
    tools->addWidget(m_lblTeam);
    m_team = new QComboBox(this);
    m_team->setObjectName(QStringLiteral("cboTeam"));
    m_team->setMinimumWidth(180);
    tools->addWidget(m_team, 1);
    QPushButton* athleteMenuButton = button(tools, "cmdAddAth", QStringLiteral("Athlete &Menu"));
    layout->addLayout(tools);

    auto* commands = new QHBoxLayout;
    QPushButton* addHeat = button(commands, "cmdAddHeat", QStringLiteral("Add H&eat"));
    QPushButton* deleteEmpty = button(commands, "cmdDeleteEmptyHeats", QStringLiteral("&Delete Empty Heats"));
    QPushButton* switchHeats = button(commands, "cmdSwitchHeats", QStringLiteral("&Switch Heats"));
    QPushButton* teamSplit = button(commands, "cmdTeamSplit", QStringLiteral("Auto Team S&plit"));
    QPushButton* draft = button(commands, "cmdDraftSheet", QStringLiteral("D&raft Sheet"));
    QPushButton* accept = button(commands, "cmdAccept", QStringLiteral("&Accept"));
    QPushButton* closeButton = button(commands, "cmdClose", QStringLiteral("&Close"));
    // A click on Close leaves the keyboard in a row number still being typed, which Close drops:
    // it moves no row on its way to the button.
    closeButton->setFocusPolicy(Qt::TabFocus);
    layout->addLayout(commands);

    connect(m_showAthletes, &QPushButton::clicked, this, [this] { cmdShowAthletes_Click(); });
    connect(m_ageUps, &QPushButton::clicked, this, [this] { cmdSwimUps_Click(); });
    // A team chosen while the list is shown rebuilds it for that team.
    ui::RowChoosesWhatIsShown(*m_team);
    // The activated signal comes only from a choice by the user, so filling the team box from code
    // does not start a rebuild.
    connect(m_team, &QComboBox::activated, this, [this] { teamChosen(); });
    connect(draft, &QPushButton::clicked, this, [this] { cmdDraftSheet_Click(); });
    connect(teamSplit, &QPushButton::clicked, this, [this] { cmdTeamSplit_Click(); });
    connect(addHeat, &QPushButton::clicked, this, [this] { cmdAddHeat_Click(); });
    connect(deleteEmpty, &QPushButton::clicked, this, [this] { cmdDeleteEmptyHeats_Click(); });
    connect(switchHeats, &QPushButton::clicked, this, [this] { cmdSwitchHeats_Click(); });
    // The athlete menu is optional; with no handler given, the button answers with a message
    // instead of calling an empty function.
    connect(athleteMenuButton, &QPushButton::clicked, this, [this] {
        if (m_athleteMenu)
            m_athleteMenu();
        else
            notCompleted();
    });
    connect(accept, &QPushButton::clicked, this, [this] { cmdAccept_Click(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    common::PlaceTallAtLeft(this, 9500);
}

frmSeedPreview::~frmSeedPreview() = default;

// Keeps the address only: edits go straight into the caller's array, which must live as long as
// the window uses it. It has to be called before showPreview, because the first activation reads
// the array without a null test.
void frmSeedPreview::setHeatArray(common::HeatArray& heats)
{
    m_heats = &heats;
}

// Starts each showing from a clean state, since the same window can be shown again. The call
// blocks in exec until the window closes; the dialog's result code is ignored and AcceptChanges
// reports whether changes were left standing, so accepting an untouched preview gives false.
void frmSeedPreview::showPreview()
{
    m_changed = false;
    m_accepted = false;
    m_closingByCode = false;
    m_firstActivation = true;
    m_athletesShown = false;
    m_ageUpsShown = false;
    m_keepShowCaption = false;
    // Heat commands work on this fresh copy, so Wind itself is not altered by them.
    m_wind = Wind;
    AcceptChanges = false;
    exec();
    AcceptChanges = m_changed;
}

void frmSeedPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can receive several show events, for example when it is restored after being
    // minimized. The flag lets the preparation run once per showPreview; running it again would
    // replace the scratch lists in the middle of the work. It is cleared first so that a nested
    // show event cannot enter twice.
    if (m_firstActivation) {
        m_firstActivation = false;
        firstActivation();
    }
}

void frmSeedPreview::firstActivation()
{
    try {
        // The teams are read once and then kept with their selection for later showings. If
        // reading fails, the error is shown and the preview still opens; an empty box simply gives
        // team filter 0.
        if (m_team->count() == 0)
            database::FillTeamCombo(this, m_session);
    } catch (const errors::Error& error) {
        m_session.prompt().error(error.text());
    }
    common::HeatArray& heats = *m_heats;
    NumberPreviewRows(heats);
    // Both lists start empty for every showing and collect what is scratched from the grid until
    // the window closes.
    AthleteScr = NewScratchList();
    RelayScr = NewScratchList();
    m_caption->setText(PreviewGridCaption(heats));
    // The first row decides the kind for the whole round, and an empty array counts as individual.
    // Captions, columns, dragging and filling of lanes all follow this value, so it must be set
    // before ConfigSeedingGrid runs.
    m_kind = heats.rowCount() > 0 ? heats.text(heats.firstRow(), IndRel).trimmed() : QStringLiteral("I");
    const QString teamWord = m_session.MeetSettings().TeamWord;
    auto* eligibleCaption = findChild<QLabel*>(QStringLiteral("lblEligibleCaption"));
    if (m_kind == QLatin1String("R")) {
        m_showAthletes->setText(QStringLiteral("S&how ") + teamWord + QStringLiteral("s"));
        eligibleCaption->setText(QStringLiteral("Eligible Relay Teams"));
    } else {
        m_showAthletes->setText(QStringLiteral("S&how Eligible Athletes"));
        eligibleCaption->setText(QStringLiteral("Eligible Athletes"));
    }
    showEligibleList(false);
    m_lblTeam->setText(teamWord);
    ConfigSeedingGrid();
}

// Chooses the columns for the round's kind and binds them to the heat array. It reads m_kind, so
// it belongs after the kind is known.
void frmSeedPreview::ConfigSeedingGrid()
{
    const bool relay = m_kind == QLatin1String("R");
    const QString ageHeading =
        common::GetAgeColumnCode(m_session.MeetSettings()) == QLatin1String("Y") ? QStringLiteral("Yr") : QStringLiteral("Age");
    QList<PreviewColumn> columns{
        {Mark, QStringLiteral("Row"), 600, Qt::AlignHCenter},
        {Heat, QStringLiteral("Heat"), 600, Qt::AlignHCenter},
        {Lane, QStringLiteral("Lane"), 600, Qt::AlignHCenter},
        {Name, relay ? QStringLiteral("Relay") : QStringLiteral("Name"), relay ? 2700 : 2300, Qt::AlignLeft},
    };
    // A relay row shows an age only in a multi-age round; individual rounds show it in either
    // case.
    if (!relay || MultiAge)
        columns.append({AgeText, ageHeading, 500, Qt::AlignHCenter});
    columns.append({TeamAbbr, relay ? QStringLiteral(" ") : m_session.MeetSettings().TeamWord, relay ? 500 : 1400,
                    Qt::AlignHCenter});
    columns.append({SeedShown, TrkField == QLatin1String("F") ? QStringLiteral("Mark") : QStringLiteral("Time"), 1000,
                    Qt::AlignRight});
    columns.append({Spare, QStringLiteral(" "), 500, Qt::AlignLeft});
    // Binding comes before the widths, because the grid has no columns to size until the model
    // reports them.
    m_model->bind(m_heats, columns, m_kind);
    for (int i = 0; i < columns.size(); ++i) {
        m_grid->setColumnWidth(i, columns.at(i).widthTwips / TwipsPerPixel);
        // Run after the fixed width, so that the fitted width is the one that stays.
        if (columns.at(i).column == AgeText)
            common::FitAgeColumn(m_grid, i, common::AgeTexts::WithSexLetter);
    }
    // The grid opens on row 1 without its editor.
    setGridCurrent(m_model->index(0, 0));
}

// Moves the cursor from code without opening the Row editor. CurrentChanged is one of the grid's
// edit triggers, so a plain setCurrentIndex onto a Row cell would start editing. The triggers are
// put back afterwards so the user's own moves still open it.
void frmSeedPreview::setGridCurrent(const QModelIndex& index)
{
    const QAbstractItemView::EditTriggers triggers = m_grid->editTriggers();
    m_grid->setEditTriggers(triggers & ~QAbstractItemView::CurrentChanged);
    m_grid->setCurrentIndex(index);
    m_grid->setEditTriggers(triggers);
}

// Shows a changed array while keeping the user's place. The top row and the current cell are read
// before the reset, which clears them, and restored after it.
void frmSeedPreview::rebindSeedingGrid()
{
    const int firstVisible = m_grid->rowAt(0);
    const QModelIndex current = m_grid->currentIndex();
    m_model->rebind();
    // rowAt gives -1 when no row is at the top, and the old top row may no longer exist if the
    // array shrank; in both cases the scroll position is left alone.
    if (firstVisible >= 0 && firstVisible < m_model->rowCount())
        m_grid->scrollTo(m_model->index(firstVisible, 0), QAbstractItemView::PositionAtTop);
    // The row is capped at the last one: a cursor on view row 23 goes to 15 if only 16 rows
    // remain. The column is kept as it was.
    if (current.isValid())
        setGridCurrent(m_model->index(qMin(current.row(), m_model->rowCount() - 1), current.column()));
}

// Applies a row number typed in array row `row` and tells the delegate what to do with the cell:
// hold it for a row outside the array, refuse it with a message, let it pass when nothing changes,
// or close it as stored.
ui::CellAnswer frmSeedPreview::rowNumberTyped(int row, const QString& text)
{
    common::HeatArray& heats = *m_heats;
    if (row < 1 || row > heats.rowCount())
        return ui::CellAnswer::held();
    QString refusal;
    const RowEdit edit = ApplyRowNumberEdit(heats, row, text, &refusal);
    if (edit == RowEdit::Refused) {
        m_session.prompt().message(refusal);
        // The typed text stays, selected, for another try.
        return ui::CellAnswer::refused(text);
    }
    if (edit == RowEdit::Unchanged)
        return ui::CellAnswer::passed();
    m_changed = true;
    // The rows in their new order once the cell has closed, the cursor with the moved row.
    const int moved = text.trimmed().toInt();
    return ui::CellAnswer::stored().then([this, moved] {
        rebindSeedingGrid();
        setGridCurrent(m_model->index(moved - 1, 0));
    });
}

// Only the Name column reacts. A filled lane is scratched after a question, and an open lane of an
// individual round offers the athletes to choose from.
void frmSeedPreview::gridDoubleClicked(const QModelIndex& index)
{
    if (!index.isValid() || m_model->arrayColumn(index.column()) != Name)
        return;
    common::HeatArray& heats = *m_heats;
    const int row = index.row() + 1;
    const bool empty = heats.text(row, Name).trimmed().isEmpty();
    // Nothing is marked as changed until the user has said yes, so a declined question leaves the
    // window free to close without asking.
    if (!empty) {
        if (m_session.prompt().yesNo(ScratchQuestion(heats, row, m_kind), m_session.prompt().caption())
            != ui::Answer::Yes)
            return;
        m_changed = true;
        ScratchGridEntry(heats, row, m_kind, AthleteScr, RelayScr);
        m_model->rebind();
        // The cursor is put back on the same name after the reset, and row - 1 turns the array row
        // into the view row again.
        setGridCurrent(m_model->index(row - 1, index.column()));
        return;
    }
    // An open lane of a relay event is filled by dragging a team from the list.
    if (m_kind != QLatin1String("R"))
        FillEmptyLane(row);
}

// Lets the user pick an athlete for the open lane at array row `row`. Cancelling, an empty choice
// or a refused placement returns before anything is marked as changed.
void frmSeedPreview::FillEmptyLane(int row)
{
    ui::Prompt& prompt = m_session.prompt();
    common::HeatArray& heats = *m_heats;
    try {
        // The event is taken from row 1 of the array and used for the whole round, whichever lane
        // was clicked.
        const PreviewEventFacts event = ReadPreviewEvent(m_session, common::leadingNumber(heats.value(1, EventPtr)));
        PreviewEventFacts filter = event;
        // With no event found, the search runs on default facts instead of whatever a failed read
        // left behind.
        if (!event.found)
            filter = PreviewEventFacts{};
        const std::vector<db::Row> athletes =
            EligibleAthletes(m_session, filter, teamFilter(), CurEvtDivNo, m_ageUpsShown, false, QDate::currentDate());
        if (athletes.empty()) {
            prompt.message(NoAthletesForLaneMessage(teamFilter(), m_session.MeetSettings().TeamWord), prompt.caption());
            return;
        }
        roster::frmAthleteSelect select(m_session.MeetSettings(), this);
        select.rstAthlete = athletes;
        select.AthleteSex = filter.gender;
        select.showList();
        // An accepted dialog with no athlete number is treated like a cancelled one.
        if (!select.Accepted || select.AthNo <= 0)
            return;
        PlacementContext context{m_kind, NumRnds, TrkField, EvName};
        // The qualified name is needed: this method has the same name and would otherwise hide the
        // free function that does the placing. The eligible list is passed only while it is shown;
        // when hidden, m_eligible may be unfilled or left from an earlier build.
        const Placement placed = seeding::FillEmptyLane(m_session, heats, row, select.AthNo, context, AthleteScr,
                                                        m_athletesShown ? &m_eligible : nullptr);
        if (placed == Placement::Refused)
            return;
        // Reached only when the placement was not refused and nothing was thrown.
        m_changed = true;
    } catch (const errors::Error& error) {
        prompt.error(QStringLiteral("Problem reading the athletes: ") + error.text());
        return;
    }
    refreshGrids();
}

// The team stored with the chosen entry, or 0 when nothing is selected. Both the lane chooser and
// the eligible list use it, so they offer athletes under the same filter.
int frmSeedPreview::teamFilter() const
{
    return m_team->currentIndex() < 0 ? 0 : m_team->currentData().toInt();
}

// Gives the working wind list to the commands that add, delete or switch heats, or null unless
// both wind tracking and results apply. The pointer refers to a member and stays valid as long as
// the window does.
QStringList* frmSeedPreview::keptWind()
{
    return RecordTrackWind && NeedResults ? &m_wind : nullptr;
}

// The grid is reset because its rows may have changed places, while the list keeps its rows and
// only needs repainting for new heat and lane texts or colours.
void frmSeedPreview::refreshGrids()
{
    rebindSeedingGrid();
    m_eligibleModel->refresh();
}

// Carries out a drop after the view has finished with it. sourceRow counts in the eligible list or
// in the heat array, depending on fromList; both it and target start at 1.
void frmSeedPreview::dropOnGrid(bool fromList, int sourceRow, int target)
{
    common::HeatArray& heats = *m_heats;
    // The drop was posted, so the target is tested against the array as it is now and not as it
    // was when the name was released.
    if (target < 1 || target > heats.rowCount())
        return;
    Placement placed = Placement::Refused;
    if (fromList) {
        // A row number from the list has no meaning once the list is hidden.
        if (!m_athletesShown)
            return;
        QString refusal;
        try {
            // Seed times may be read from the database here. If that throws, placed is still
            // Refused and the method leaves without marking a change.
            placed = DropListEntry(m_session, heats, target, m_eligible, sourceRow, {m_kind, NumRnds, TrkField, EvName},
                                   AthleteScr, RelayScr, &refusal);
        } catch (const errors::Error& error) {
            m_session.prompt().error(QStringLiteral("Problem getting seed times ") + error.text());
            return;
        }
        if (!refusal.isEmpty())
            m_session.prompt().message(refusal, m_session.prompt().caption());
    } else {
        // Relay lists have no heat and lane column, so the eligible list is passed along only for
        // an individual round whose list is shown.
        placed = DropGridRow(heats, sourceRow, target, m_kind,
                             m_athletesShown && m_kind != QLatin1String("R") ? &m_eligible : nullptr);
    }
    // Other outcomes do not count as changes, so a refused drop alone does not make Close ask.
    if (placed == Placement::Placed || placed == Placement::Moved)
        m_changed = true;
    refreshGrids();
}

// Works as a toggle on m_athletesShown: it hides a shown list, or builds, binds and shows a hidden
// one. The rebuild paths rely on this by clearing the flag before calling it.
void frmSeedPreview::cmdShowAthletes_Click()
{
    const QString teamWord = m_session.MeetSettings().TeamWord;
    const bool relay = m_kind == QLatin1String("R");
    if (m_athletesShown) {
        showEligibleList(false);
        m_athletesShown = false;
    } else {
        QString message;
        // Stays at NoEvent if building throws, so the error text is shown as the message and the
        // method then leaves at the test for Built.
        EligibleBuild built = EligibleBuild::NoEvent;
        try {
            built = BuildEligibleAthleteArray(m_eligible, m_session, *m_heats, teamFilter(), CurEvtDivNo,
                                              m_ageUpsShown, QDate::currentDate(), &message);
        } catch (const errors::Error& error) {
            message = QStringLiteral("Problem reading the eligible list: ") + error.text();
        }
        if (!message.isEmpty())
            m_session.prompt().message(message, m_session.prompt().caption());
        // When the list is rebuilt for another team or with age-ups switched, the old one is still
        // on the screen although the flag is already cleared. It has to be hidden here and the
        // button put back to its Show text.
        if (built == EligibleBuild::NoAthletes) {
            showEligibleList(false);
            m_showAthletes->setText(QStringLiteral("S&how Eligible Athletes"));
            return;
        }
        if (built != EligibleBuild::Built)
            return;
        // The columns are bound to the new array before the list becomes visible, as the number of
        // rows may have changed.
        ConfigAthleteGrid();
        showEligibleList(true);
        m_athletesShown = true;
    }
    // A rebuild caused by the age-ups button leaves this caption as it is, since the list was
    // shown before and is shown after.
    if (!m_keepShowCaption) {
        if (relay)
            m_showAthletes->setText(m_athletesShown ? QStringLiteral("&Hide ") + teamWord + QStringLiteral("s")
                                                    : QStringLiteral("S&how ") + teamWord + QStringLiteral("s"));
        else
            m_showAthletes->setText(m_athletesShown ? QStringLiteral("&Hide Athletes")
                                                    : QStringLiteral("S&how Eligible Athletes"));
    }
}

// Switches age-ups for both the list and the open-lane chooser. With the list hidden only the flag
// and caption change, and the next build picks the flag up.
void frmSeedPreview::cmdSwimUps_Click()
{
    m_ageUpsShown = !m_ageUpsShown;
    m_ageUps->setText(m_ageUpsShown ? QStringLiteral("Hide A&ge-ups") : QStringLiteral("Show A&ge-ups"));
    if (!m_athletesShown)
        return;
    m_keepShowCaption = true;
    // Clearing the flag makes the toggle take its building branch; otherwise the call would hide
    // the list instead of rebuilding it.
    m_athletesShown = false;
    cmdShowAthletes_Click();
    m_keepShowCaption = false;
}

// With the list hidden nothing has to be rebuilt, because the team is read from the box at the
// next build. Otherwise the flag is cleared so that the toggle rebuilds the list rather than
// hiding it.
void frmSeedPreview::teamChosen()
{
    if (!m_athletesShown)
        return;
    m_athletesShown = false;
    cmdShowAthletes_Click();
}

// Changes only what is visible. m_athletesShown is kept by the callers, which also decide on the
// button's caption.
void frmSeedPreview::showEligibleList(bool shown)
{
    auto* bottom = findChild<QWidget*>(QStringLiteral("vsBottom"));
    bottom->setVisible(shown);
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    // With the list shown the grid keeps about half the window.
    layout->setStretchFactor(findChild<QWidget*>(QStringLiteral("vsTop")), 1);
    layout->setStretchFactor(bottom, 1);
}

// Sets up the list's columns for the round's kind. It is called after each successful build, so
// that the model is reset onto the rebuilt array.
void frmSeedPreview::ConfigAthleteGrid()
{
    const common::MeetSettingsRecord& settings = m_session.MeetSettings();
    const bool relay = m_kind == QLatin1String("R");
    const QString ageHeading =
        common::GetAgeColumnCode(settings) == QLatin1String("Y") ? QStringLiteral("Yr") : QStringLiteral("Age");
    QList<PreviewColumn> columns{{EligibleColumn::Position, QStringLiteral(" "), 500, Qt::AlignHCenter}};
    if (!relay)
        columns.append({EligibleColumn::HeatLane, QStringLiteral("Heat/Lane "), 900, Qt::AlignHCenter});
    // Competition numbers appear only for individuals and only when the meet uses them.
    if (!relay && settings.use_compnumbers)
        columns.append({EligibleColumn::CompNo, QStringLiteral("Comp#"), 600, Qt::AlignLeft});
    columns.append({EligibleColumn::Name, relay ? settings.TeamWord : QStringLiteral("Name"), 2600, Qt::AlignLeft});
    if (!relay)
        columns.append({EligibleColumn::AgeText, ageHeading, 500, Qt::AlignHCenter});
    columns.append({EligibleColumn::Abbr, QStringLiteral("ABBR"), 1100, Qt::AlignHCenter});
    columns.append({EligibleColumn::TeamName, relay ? QStringLiteral("Short Name") : settings.TeamWord, 2000,
                    Qt::AlignLeft});
    m_eligibleModel->bind(&m_eligible, columns, m_kind);
    // Each column at its width, or wider when its heading needs it.
    for (int i = 0; i < columns.size(); ++i) {
        // A width of 900 twips is 60 pixels; if the heading's text plus 12 pixels of margin comes
        // to 75, the column gets 75.
        m_eligibleGrid->setColumnWidth(i, qMax(columns.at(i).widthTwips / TwipsPerPixel,
                                               m_eligibleGrid->horizontalHeader()->fontMetrics().horizontalAdvance(columns.at(i).caption) + 12));
        if (columns.at(i).column == EligibleColumn::AgeText)
            common::FitAgeColumn(m_eligibleGrid, i, common::AgeTexts::AgeAlone);
    }
}

void frmSeedPreview::cmdAddHeat_Click()
{
    // A new empty heat alone is nothing to save.
    AddPreviewHeat(*m_heats, Lanes, NeedResults, keptWind());
    rebindSeedingGrid();
}

// The refusal is tested before the question, so the user is not asked to confirm something that
// cannot be done. The array stays untouched until the answer is yes.
void frmSeedPreview::cmdDeleteEmptyHeats_Click()
{
    ui::Prompt& prompt = m_session.prompt();
    const QString refusal = DeleteEmptyHeatsRefusal(*m_heats, m_athletesShown);
    if (!refusal.isEmpty()) {
        prompt.message(refusal, prompt.caption());
        return;
    }
    if (prompt.yesNo(DeleteEmptyHeatsQuestion(), prompt.caption()) != ui::Answer::Yes)
        return;
    DeleteEmptyPreviewHeats(*m_heats, keptWind());
    m_changed = true;
    // Rows have been removed, so the old position may belong to another heat or no longer exist;
    // the grid starts again at its first row.
    m_model->rebind();
    m_grid->scrollToTop();
    setGridCurrent(m_model->index(0, 0));
}

// Asks for two heats and exchanges them in the array. The helper dialog is made on first use,
// belongs to this window and is reused afterwards.
void frmSeedPreview::cmdSwitchHeats_Click()
{
    if (!m_switchHeats)
        m_switchHeats = new frmSeedSwitchHeats(m_session.prompt(), this);
    // Set before every showing, because the dialog keeps its values from the last time and the
    // number of heats may have changed since.
    m_switchHeats->LastHeat = PreviewHeatCount(*m_heats);
    m_switchHeats->SwitchOne = 1;
    m_switchHeats->SwitchTwo = 1;
    m_switchHeats->EnterMovesField = EnterMovesField;
    m_switchHeats->showDialog();
    if (!m_switchHeats->Accept)
        return;
    m_changed = true;
    SwitchPreviewHeats(*m_heats, m_switchHeats->SwitchOneNew, m_switchHeats->SwitchTwoNew, keptWind());
    // The exchange changes the heat of many rows at once, so the list's heat and lane texts are
    // brought up to date from every row of the array before it is repainted.
    if (m_athletesShown && m_kind != QLatin1String("R")) {
        for (int r = 1; r <= m_heats->rowCount(); ++r)
            UpdateEligibleHeatLane(&m_eligible, *m_heats, r);
        m_eligibleModel->refresh();
    }
    rebindSeedingGrid();
}

// Leaves with a message when the split is refused. The change flag is set only if the split
// reports that it altered something.
void frmSeedPreview::cmdTeamSplit_Click()
{
    ui::Prompt& prompt = m_session.prompt();
    const QString refusal = TeamSplitRefusal(*m_heats);
    if (!refusal.isEmpty()) {
        prompt.message(refusal, prompt.caption());
        return;
    }
    {
        // The inner block ends the hourglass before the grid is rebound.
        const ui::Hourglass hourglass;
        if (SplitTeamsAcrossHeats(*m_heats, TrkField, m_session.services().formats()))
            m_changed = true;
    }
    rebindSeedingGrid();
}

// Writes the heats as they now stand on the screen, stored or not, to the draft sheet's data and
// then prints it. A missing template or missing print context ends with a message and writes
// nothing.
void frmSeedPreview::cmdDraftSheet_Click()
{
    ui::Prompt& prompt = m_session.prompt();
    // Held by a local object, so the button's busy state lasts until the method returns, by
    // whichever branch.
    const ui::ButtonAtWork atWork(findChild<QPushButton*>(QStringLiteral("cmdDraftSheet")),
                                  QStringLiteral("Creating Report..."));
    const QString templateName = QStringLiteral("zorvresults1colcourier");
    const QString path = reports::reportTemplatePath(templateName);
    if (!QFileInfo::exists(path)) {
        prompt.message(QStringLiteral("Can't find ") + path, prompt.caption());
    } else if (!Printing) {
        prompt.message(QStringLiteral("Problem entering report parameters !"), prompt.caption());
    } else {
        bool written = false;
        {
            // Covers the writing only; the hourglass is gone again before the report is opened.
            const ui::Hourglass hourglass;
            written = WriteDraftSheet(m_session, *Printing, *m_heats, TrkField);
        }
        m_grid->setFocus();
        // The report reads what was just written, so it is not opened when the writing failed.
        if (written) {
            // The engine is created for the first report and kept as a member, so it outlives this
            // call and serves later reports.
            if (!m_report)
                m_report = std::make_unique<report::ReportEngine>();
            reports::ReportRun run;
            run.templateName = templateName;
            run.windowTitle = Printing->Labels.label(QStringLiteral("l_results"));
            reports::PrintReport(*m_report, *Printing, run, prompt);
        }
    }
}

void frmSeedPreview::notCompleted()
{
    m_session.prompt().message(common::NotCompletedMessage());
}

void frmSeedPreview::cmdAccept_Click()
{
    // Stored while the window is open: a refused write leaves it open as adjusted.
    if (!ui::StoreByButton(*m_rowNumbers, [this] { return !m_changed || !store || store(); }))
        return;
    m_accepted = true;
    finish();
}

// A row number still being typed is dropped first, so it can neither move a row nor count as a
// change. The question about keeping changes then leads either through Accept, with its storing,
// or straight to finish.
void frmSeedPreview::cmdClose_Click()
{
    m_rowNumbers->discardOpen();
    CloseAskingToKeepChanges(m_session.prompt(), m_changed, [this] { cmdAccept_Click(); }, [this] { finish(); });
}

// Ends the dialog after the decision has been made. The flag makes a close event arriving
// meanwhile pass without asking again. The result is Accepted for Close as well, which does no
// harm because showPreview goes by m_changed.
void frmSeedPreview::finish()
{
    m_closingByCode = true;
    done(QDialog::Accepted);
    m_closingByCode = false;
}

// Alt+C is Close wherever the focus is: the Close button and the Close menu both carry it, and
// the dialog answers it once.
static bool isAltC(const QKeyEvent* key)
{
    // The keypad modifier is ignored, but Shift or Ctrl held with Alt makes it a different key.
    return key->key() == Qt::Key_C && (key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
}

bool frmSeedPreview::event(QEvent* event)
{
    // Accepting the override makes Qt deliver Alt+C as an ordinary key press instead of a
    // shortcut. With two owners of the same shortcut Qt would find it ambiguous and trigger
    // neither; keyPressEvent below does the closing.
    if (event->type() == QEvent::ShortcutOverride && isAltC(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QDialog::event(event);
}

void frmSeedPreview::keyPressEvent(QKeyEvent* event)
{
    if (isAltC(event)) {
        cmdClose_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The base version would end the dialog at once. Going through close() brings Esc to closeEvent,
// which asks if needed and calls done itself.
void frmSeedPreview::reject()
{
    // Esc and the close box both ask before changes are thrown away.
    close();
}

// Handles closing by Esc or the close box. It does not call the base handler, which would itself
// call reject and so lead back to close().
void frmSeedPreview::closeEvent(QCloseEvent* event)
{
    // A number still being typed must not be applied while the window goes away; on the path
    // through finish this has already been dealt with.
    if (!m_closingByCode)
        m_rowNumbers->discardOpen();
    if (!m_closingByCode && m_changed && !m_accepted) {
        if (ReturnBeforeClosing(m_session.prompt(), QStringLiteral("Preview Menu"))) {
            // Ignoring the event keeps the window open with its changes and m_changed intact.
            event->ignore();
            return;
        }
        // Cleared because the changes are being given up, so that showPreview reports
        // AcceptChanges as false.
        m_changed = false;
    }
    event->accept();
    // Ends the exec loop in showPreview. When finish is at work it has called done already, so a
    // second call with another result is avoided.
    if (!m_closingByCode)
        done(QDialog::Rejected);
}

} // namespace velmora::seeding
