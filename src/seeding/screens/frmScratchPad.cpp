/*
 * Shows the entries of a round in a grid and lets the user mark, declare, sort and extend them,
 * writing straight into the array handed to setHeatArray(), which must be called before showPad().
 * PadType chooses the columns, captions and commands. Opening runs showEvent(), activate(),
 * firstDisplay() and ConfigScrPad(); after that a click or arrow key reaches cellMoved() as a
 * change of current cell, which flips a box or opens the declaration editor. m_moving silences
 * that path while code moves the cell. Edits raise m_changed, and closing turns it into m_result
 * and so AcceptChanges.
 */
#include "seeding/screens/frmScratchPad.h"

#include "seeding/screens/SeedingGridParts.h"

#include "common/Names.h"
#include "common/ProgramTexts.h"
#include "common/screens/GridColumns.h"
#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "platform/errors/Error.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Prompt.h"
#include "seeding/ScratchPad.h"
#include "seeding/screens/CloseQuestions.h"
#include "platform/errors/WriteRefusal.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::seeding {

using namespace padcol;

namespace {

// At 1440 twips to the inch and 96 pixels to the inch, one pixel is 15 twips: a column of 600
// twips comes out 40 pixels wide.
constexpr int TwipsPerPixel = 15;

// One shown column: its index in the pad array and how it is headed, sized and aligned. The place
// in the list is the place on screen, so the two numberings differ and arrayColumn() and
// viewColumnOf() convert between them.
struct PadColumn {
    int column;
    QString caption;
    int widthTwips; // 0: the grid's default
    Qt::Alignment alignment;
};

QString declarationTip()
{
    return QStringLiteral(" Enter D, S, A or leave blank for Declaration ");
}

} // namespace

// The pad's grid: the shown columns of the pad array. Booleans show as check boxes; only the
// declaration cell edits.
class PadGridModel : public QAbstractTableModel {
public:
    explicit PadGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    // Keeps only a pointer to the array, which has to outlive its use by the grid. The reset makes
    // the view drop its current cell, so the caller sets one again afterwards.
    void bind(common::GridArray* pad, QList<PadColumn> columns, bool declaration)
    {
        beginResetModel();
        m_pad = pad;
        m_columns = std::move(columns);
        m_declaration = declaration;
        endResetModel();
    }
    // A full reset rather than a data change, because a sort moves rows and added entries change
    // their number.
    void reread()
    {
        beginResetModel();
        endResetModel();
    }
    // Takes an array row, counted from 1, and so subtracts 1 for the model. The whole row is
    // reported because its background depends on the mark.
    void repaintRow(int row)
    {
        emit dataChanged(index(row - 1, 0), index(row - 1, columnCount() - 1));
    }
    int arrayColumn(int viewColumn) const
    {
        // An index outside the shown columns, such as that of an invalid cell, gives -1.
        return viewColumn >= 0 && viewColumn < m_columns.size() ? m_columns.at(viewColumn).column : -1;
    }
    int viewColumnOf(int arrayColumn) const { return common::viewColumnIn(m_columns, arrayColumn); }
    bool checkColumn(int arrayColumn) const
    {
        // On a declaration pad the Mark column holds a letter and is shown as text; on the other
        // pads it is a boolean shown as a box.
        return (arrayColumn == Mark && !m_declaration) || arrayColumn == Alternate || arrayColumn == Exhibition;
    }
    std::function<void(const QModelIndex& cell, const QString& text)> declarationTyped;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Model row r stands for array row r + 1 throughout, which holds only for arrays starting
        // at row 1. No array, or one with another first row, shows as an empty grid.
        return parent.isValid() || !m_pad || m_pad->firstRow() != 1 ? 0 : m_pad->rowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_columns.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || !m_pad)
            return {};
        const PadColumn& column = m_columns.at(index.column());
        const int row = index.row() + 1;
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // No text for a check column, or the stored boolean would be written beside its box.
            if (checkColumn(column.column))
                return {};
            return m_pad->text(row, column.column);
        case Qt::CheckStateRole:
            if (checkColumn(column.column))
                return m_pad->boolean(row, column.column) ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            // Marked rows are yellow across all their columns, the others white.
            return marked(row) ? QColor(0xFF, 0xFF, 0x00) : QColor(0xFF, 0xFF, 0xFF);
        case Qt::ToolTipRole:
            if (m_declaration && column.column == Mark)
                return declarationTip();
            return {};
        default:
            return {};
        }
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole || !m_declaration || arrayColumn(index.column()) != Mark)
            return false;
        // The array is not written here. The constructor ties this callback to the delegate's
        // commit, so text arriving through the model takes the same road as text typed in the cell
        // editor.
        if (declarationTyped)
            declarationTyped(index, value.toString());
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
        // Check boxes get no editable or checkable flag, since cellMoved() flips them when the
        // cell becomes current.
        if (m_declaration && arrayColumn(index.column()) == Mark)
            f |= Qt::ItemIsEditable;
        return f;
    }

private:
    bool marked(int row) const
    {
        // An array too narrow to have a Mark column has no marked rows.
        if (m_pad->lastColumn() < Mark)
            return false;
        const QVariant& mark = m_pad->value(row, Mark);
        // The type is tested because the column holds text or booleans depending on the pad. For
        // declarations "S" or "S " colours the row, while "D", a blank or a boolean does not;
        // elsewhere only a boolean true does.
        if (m_declaration)
            return mark.typeId() != QMetaType::Bool && mark.toString().trimmed() == QLatin1String("S");
        return mark.typeId() == QMetaType::Bool ? mark.toBool() : false;
    }

    common::GridArray* m_pad = nullptr;
    QList<PadColumn> m_columns;
    bool m_declaration = false;
};

frmScratchPad::frmScratchPad(database::MeetSession& session, QString& padSortOrder, ScratchPadLinks links,
                             QWidget* parent)
    : QDialog(parent), m_session(session), m_padSortOrder(padSortOrder), m_links(std::move(links))
{
    setObjectName(QStringLiteral("frmScratchPad"));
    setWindowTitle(QStringLiteral("Scratch Pad"));
    setModal(true);

    auto* layout = new QHBoxLayout(this);
    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("vsLeft"));
    auto* buttons = new QVBoxLayout(left);
    buttons->setContentsMargins(0, 0, 0, 0);
    // Builds each command button the same way and adds it in calling order. Auto-default is off so
    // that Enter in the grid or an editor does not press one of them.
    auto button = [this, buttons](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    m_accept = button("cmdAccept", QStringLiteral("&Accept"));
    m_close = button("cmdClose", QStringLiteral("&Close"));
    buttons->addSpacing(12);
    m_sortByName = button("cmdSortByName", QStringLiteral("Sort By &Name"));
    m_sortByTeam = button("cmdSortByTeam", QStringLiteral("Sort By &Team"));
    m_sortByTime = button("cmdSortByTime", QStringLiteral("Sort By &Mark"));
    buttons->addSpacing(12);
    m_clear = button("cmdClearScratches", QStringLiteral("Clear &Scratches"));
    m_scratchBack = button("cmdScratchBack", QStringLiteral("Scratch &Back"));
    buttons->addSpacing(12);
    m_addEntries = button("cmdAddEntries", QStringLiteral("Add &Entries"));
    m_athleteMenu = button("cmdAddAth", QStringLiteral("At&hlete Menu"));
    buttons->addStretch(1);
    layout->addWidget(left);

    auto* fill = new QWidget(this);
    fill->setObjectName(QStringLiteral("vsFill"));
    auto* fillLayout = new QVBoxLayout(fill);
    fillLayout->setContentsMargins(0, 0, 0, 0);
    m_caption = makeGridCaption(fill, QStringLiteral("lblPadCaption"), {}, Qt::AlignCenter);
    fillLayout->addWidget(m_caption);

    m_model = new PadGridModel(this);
    m_grid = makeSeedingGrid(fill, QStringLiteral("TDBGridScrPad"), m_model, QAbstractItemView::SelectItems, &m_posted);
    m_delegate = new DeclarationCellEditor(m_grid, m_session.prompt(), QStringLiteral("txtDeclaration"), false);
    // Each text is accepted as stored; declarationCommitted() cuts it down to one letter. The
    // delegate counts rows from 0, the pad from 1.
    m_delegate->check = [this](const QModelIndex& cell, const QString& text) {
        declarationCommitted(cell.row() + 1, text);
        return ui::CellAnswer::stored();
    };
    m_model->declarationTyped = [this](const QModelIndex& cell, const QString& text) { m_delegate->commit(cell, text); };
    // A row's number names it: a code typed there is the row's declaration (the scratch pad
    // takes none).
    m_delegate->typingGoesTo = [model = m_model](const QModelIndex& cell) {
        return model->arrayColumn(cell.column()) == Row ? model->index(cell.row(), model->viewColumnOf(Mark))
                                                        : QModelIndex();
    };
    m_grid->setItemDelegate(m_delegate);
    // Mouse and keyboard are both served by this one signal: whatever makes a cell current acts on
    // it, so code that moves the cell for its own ends has to raise m_moving first.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { cellMoved(current); });
    fillLayout->addWidget(m_grid, 1);
    layout->addWidget(fill, 1);

    connect(m_accept, &QPushButton::clicked, this, [this] { cmdAccept_Click(); });
    connect(m_close, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(m_sortByName, &QPushButton::clicked, this, [this] { cmdSortByName_Click(); });
    connect(m_sortByTeam, &QPushButton::clicked, this, [this] { cmdSortByTeam_Click(); });
    connect(m_sortByTime, &QPushButton::clicked, this, [this] { cmdSortByTime_Click(); });
    connect(m_clear, &QPushButton::clicked, this, [this] { cmdClearScratches_Click(); });
    connect(m_scratchBack, &QPushButton::clicked, this, [this] { cmdScratchBack_Click(); });
    connect(m_addEntries, &QPushButton::clicked, this, [this] { cmdAddEntries_Click(); });
    connect(m_athleteMenu, &QPushButton::clicked, this, [this] {
        if (m_links.athleteMenu)
            m_links.athleteMenu();
        else
            m_session.prompt().message(common::NotCompletedMessage());
        activate();
    });

    common::PlaceTallAtLeft(this, 9500);
}

frmScratchPad::~frmScratchPad() = default;

void frmScratchPad::setHeatArray(common::GridArray& pad)
{
    // Only the address is kept. The caller owns the array, must keep it alive while the pad is
    // open, and sees the edits in it as they are made.
    m_pad = &pad;
}

void frmScratchPad::showPad()
{
    // State of an earlier showing is cleared so the same object can be opened again.
    // m_firstDisplay makes the coming showEvent() build the grid.
    m_changed = false;
    m_accepted = false;
    m_closingByCode = false;
    m_firstDisplay = true;
    m_lastDeclarationRow = 0;
    AcceptChanges = false;
    EntriesWereAdded = false;
    // A PadType outside D, T and P is treated as a scratch pad. T and P leave the window title
    // alone.
    if (PadType == QLatin1String("S") || (PadType != QLatin1String("D") && PadType != QLatin1String("T")
                                          && PadType != QLatin1String("P")))
        setWindowTitle(QStringLiteral("Scratch Pad"));
    else if (declarationPad())
        setWindowTitle(QStringLiteral("Declaration Pad"));
    // finish() or closeEvent() overwrites this while exec() runs; its return value is not used,
    // and AcceptChanges is taken from m_result afterwards.
    m_result = false;
    exec();
    AcceptChanges = m_result;
}

void frmScratchPad::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    activate();
    // A later show event of the same showing only refreshes the buttons, so the order and the
    // current cell are kept.
    if (m_firstDisplay)
        firstDisplay();
    // The keys typed as the pad opens are for its rows (F6 and the declarations), never for a
    // button a blank would press.
    m_grid->setFocus(Qt::OtherFocusReason);
}

// Fits button texts and availability to TrkField and PadType. Also run after the rank question,
// the athlete menu and the add-entries window return.
void frmScratchPad::activate()
{
    // TrkField M gives "Sort by &Points", F gives "Sort by &Mark" and anything else "Sort by
    // T&ime".
    const QString word = TrkField == QLatin1String("M")   ? QStringLiteral("Points")
                         : TrkField == QLatin1String("F") ? QStringLiteral("Mark")
                                                          : QStringLiteral("Time");
    // Alt+T belongs to Sort By Team already.
    m_sortByTime->setText(word == QLatin1String("Time") ? QStringLiteral("Sort by T&ime") : QStringLiteral("Sort by &") + word);
    const bool copy = PadType == QLatin1String("T");
    const bool breaks = PadType == QLatin1String("P");
    const bool declaration = declarationPad();
    if (copy || breaks) {
        m_clear->setText(QStringLiteral("Clear &Selections"));
        m_scratchBack->setText(QStringLiteral("Select &Entries"));
    } else {
        m_clear->setText(QStringLiteral("Clear &Scratches"));
        m_scratchBack->setText(QStringLiteral("Scratch &Back"));
    }
    // Declarations are letters, so the two commands that work on check marks are off there. A
    // break pad can be cleared but neither selected in bulk nor sorted.
    m_clear->setEnabled(!declaration);
    m_scratchBack->setEnabled(!declaration && !breaks);
    for (QPushButton* sort : {m_sortByName, m_sortByTeam, m_sortByTime})
        sort->setEnabled(!breaks);
    // Where entries cannot be added the button is not shown: its Alt+E is Select Entries' there.
    m_addEntries->setEnabled(!copy && !breaks);
    m_addEntries->setVisible(!copy && !breaks);
}

void frmScratchPad::firstDisplay()
{
    common::GridArray& pad = NewHeat();
    // m_padSortOrder refers to a string of the caller's, so the pad opens in the order left by an
    // earlier use. A break pad ignores it and takes T.
    m_sortKind = PadType == QLatin1String("P") ? QStringLiteral("T") : m_padSortOrder;
    NumberPadRows(pad);
    const int first = pad.firstRow();
    if (pad.rowCount() > 0) {
        // Event number, title and relay flag are read from the first row and stand for the entire
        // pad. An empty pad gets no caption and counts as individual.
        m_caption->setText(QStringLiteral("Event ") + pad.text(first, EventNumber) + QStringLiteral(" ")
                           + pad.text(first, Title) + QStringLiteral(" ") + HeatNoteTitle);
        m_relay = pad.text(first, IndRel).trimmed() == QLatin1String("R");
    } else {
        m_caption->clear();
        m_relay = false;
    }
    m_firstDisplay = false;
    // Comes last because the columns depend on m_relay, which was settled just above.
    ConfigScrPad();
}

// Lists the columns for the pad type, relay flag and meet settings, binds them to the array, then
// sizes grid and window. The order of the appends is the order on screen, with Row first as the
// neutral cell that toggles nothing.
void frmScratchPad::ConfigScrPad()
{
    const common::MeetSettingsRecord& settings = m_session.MeetSettings();
    const bool scratch = PadType != QLatin1String("D") && PadType != QLatin1String("T") && PadType != QLatin1String("P");
    const bool declaration = declarationPad();
    const bool breaks = PadType == QLatin1String("P");
    const bool placeShown = settings.showfinishplace_withentry && !breaks;
    QList<PadColumn> columns{{Row, QStringLiteral("Row"), 600, Qt::AlignHCenter}};
    if (declaration)
        columns.append({Mark, QStringLiteral("DEC"), 500, Qt::AlignHCenter});
    else if (PadType == QLatin1String("T"))
        columns.append({Mark, QStringLiteral("COPY"), 800, Qt::AlignHCenter});
    else if (breaks)
        columns.append({Mark, QStringLiteral("Break"), 800, Qt::AlignHCenter});
    else
        columns.append({Mark, QStringLiteral("SCR"), 400, Qt::AlignHCenter});
    if (scratch) {
        columns.append({Alternate, QStringLiteral("ALT"), 400, Qt::AlignHCenter});
        columns.append({Exhibition, QStringLiteral("EXH"), 400, Qt::AlignHCenter});
    }
    if (!m_relay && !breaks)
        columns.append({CompNo, QStringLiteral("Comp#"), declaration ? 650 : 550, Qt::AlignHCenter});
    columns.append({Name, m_relay ? QStringLiteral("Relay") : QStringLiteral("Name"), 2700, Qt::AlignLeft});
    if (!m_relay)
        columns.append({AgeText,
                        common::GetAgeColumnCode(settings) == QLatin1String("Y") ? QStringLiteral("Yr") : QStringLiteral("Age"),
                        500, Qt::AlignHCenter});
    columns.append({TeamAbbr, m_relay ? QStringLiteral(" ") : settings.TeamWord, m_relay ? 500 : 1000, Qt::AlignHCenter});
    columns.append({SeedShown,
                    TrkField == QLatin1String("F")   ? QStringLiteral("Mark")
                    : TrkField == QLatin1String("M") ? QStringLiteral("Points")
                                                     : QStringLiteral("Time"),
                    1000, Qt::AlignRight});
    // Break pads have this column in any case. A scratch or copy pad shows it only while the place
    // column is off, and a declaration pad has at most the place column.
    if (breaks || (!declaration && !placeShown))
        columns.append({AddedCourse, QStringLiteral(" "), 300, Qt::AlignLeft});
    if (placeShown)
        columns.append({Place, QStringLiteral("Pl"), 500, Qt::AlignHCenter});
    // The array may end before Note, so the column is offered only if it exists. Width 0 skips the
    // sizing below; being last, it stretches instead.
    if (declaration && NewHeat().lastColumn() >= Note)
        columns.append({Note, QStringLiteral("Note"), 0, Qt::AlignLeft});
    // The columns must exist in the model before widths can be set on them.
    m_model->bind(m_pad, columns, declaration);
    // Never narrower than the column's heading.
    for (int i = 0; i < columns.size(); ++i) {
        // For SCR, 400 / 15 gives 26 pixels in whole numbers; if the heading's text plus 12 is
        // wider, that is used.
        if (columns.at(i).widthTwips > 0)
            m_grid->setColumnWidth(i, qMax(columns.at(i).widthTwips / TwipsPerPixel,
                                           m_grid->fontMetrics().horizontalAdvance(columns.at(i).caption) + 12));
        if (columns.at(i).column == AgeText)
            common::FitAgeColumn(m_grid, i, common::AgeTexts::AgeAlone);
    }
    m_grid->horizontalHeader()->setStretchLastSection(declaration);
    // Wide enough for every column beside the buttons, within the screen.
    int needed = m_grid->verticalScrollBar()->sizeHint().width() + 2 * m_grid->frameWidth() + 4;
    for (int i = 0; i < columns.size(); ++i)
        needed += declaration && i == columns.size() - 1 ? 100 : m_grid->columnWidth(i);
    needed += findChild<QWidget*>(QStringLiteral("vsLeft"))->sizeHint().width() + layout()->spacing()
              + layout()->contentsMargins().left() + layout()->contentsMargins().right();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Room runs from the window's left edge to the width of the available screen area. Without a
    // screen the limit equals the need, so nothing is cut.
    const int room = screen ? screen->availableGeometry().width() - x() : needed;
    if (width() < needed)
        resize(qMin(needed, room), height());
    m_moving = true;
    m_grid->setCurrentIndex(m_model->index(0, 0));
    m_moving = false;
}

// Shows the array again after its rows were sorted, marked or added to. The row position is
// restored, not the athlete: after a sort the same line may hold someone else. Column 0 is chosen
// because landing on a box would flip it, which m_moving also prevents.
void frmScratchPad::reread()
{
    const QModelIndex current = m_grid->currentIndex();
    m_moving = true;
    m_model->reread();
    if (current.isValid())
        m_grid->setCurrentIndex(m_model->index(current.row(), 0));
    m_moving = false;
}

void frmScratchPad::cellMoved(const QModelIndex& current)
{
    // Leaves out moves made by code and the loss of a current cell, for example when the model is
    // reset.
    if (m_moving || !current.isValid())
        return;
    common::GridArray& pad = NewHeat();
    const int row = current.row() + 1;
    const int column = m_model->arrayColumn(current.column());
    const bool declaration = declarationPad();
    // An athlete whose own status is X cannot have the exhibition box changed for this entry.
    // Relays are exempt.
    if (column == Exhibition && !m_relay && !declaration && pad.text(row, AthStat).trimmed() == QLatin1String("X")) {
        m_session.prompt().message(QStringLiteral("Cannot change this status here because athlete has exhibition status !"),
                                   m_session.prompt().caption(), ui::Icon::Warning);
        return;
    }
    if (column == Mark && declaration) {
        openDeclarationEditor(row);
        return;
    }
    if (column == Mark || column == Alternate || column == Exhibition) {
        // Say the cell becomes SCR in row 3 and holds false: it turns true at once, and the posted
        // step returns to the Row cell at model row 2 and repaints the line. Two flips restore the
        // value but m_changed stays set.
        pad.set(row, column, !pad.boolean(row, column));
        m_changed = true;
        // Back to the Row cell, so the next click or arrow on the box flips it again: at the end
        // of the key or click, before the next one moves on from the box.
        m_posted.post([this, row] {
            m_moving = true;
            m_grid->setCurrentIndex(m_model->index(row - 1, 0));
            m_moving = false;
            m_model->repaintRow(row);
        });
        return;
    }
}

void frmScratchPad::openDeclarationEditor(int row)
{
    m_lastDeclarationRow = row;
    // Opening the editor already counts as a change, even if no letter is then typed.
    m_changed = true;
    m_delegate->open(m_model->index(row - 1, m_model->viewColumnOf(Mark)));
}

void frmScratchPad::declarationCommitted(int row, const QString& text)
{
    // Blanks are trimmed before the cut, so " SX" is stored as "S" and blanks alone clear the
    // declaration.
    NewHeat().set(row, Mark, text.trimmed().left(1));
    m_lastDeclarationRow = row;
    m_changed = true;
    m_model->repaintRow(row);
}

void frmScratchPad::openTopDeclaration()
{
    // rowAt(0) gives the row at the top edge of the visible part, or -1 if there is none, which
    // becomes 0. The pad must have a row; keyPressEvent() checks that.
    const int top = qMax(0, m_grid->rowAt(0));
    // Unguarded, this move would open the editor through cellMoved(), and the call below would
    // open it a second time.
    m_moving = true;
    m_grid->setCurrentIndex(m_model->index(top, m_model->viewColumnOf(Mark)));
    m_moving = false;
    openDeclarationEditor(top + 1);
}

void frmScratchPad::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_C && event->modifiers() == Qt::AltModifier) {
        cmdClose_Click();
        return;
    }
    // F6 wherever the keyboard is on the pad: on its rows, a button or a declaration being typed.
    if (event->key() == Qt::Key_F6 && event->modifiers() == Qt::NoModifier && declarationPad()
        && NewHeat().rowCount() > 0) {
        openTopDeclaration();
        return;
    }
    // Esc goes this way too: QDialog answers it with reject(), which is overridden to close like
    // the button.
    QDialog::keyPressEvent(event);
}

// --- the commands ------------------------------------------------------------------------------

void frmScratchPad::cmdSortByName_Click()
{
    // The rows are rearranged in the caller's array itself. m_changed stays as it was, so sorting
    // alone leads to no store and no question on closing. The other two sorts differ only in the
    // kind passed.
    SortPad(NewHeat(), QStringLiteral("A"), m_sortKind, m_padSortOrder);
    reread();
}

void frmScratchPad::cmdSortByTeam_Click()
{
    SortPad(NewHeat(), QStringLiteral("B"), m_sortKind, m_padSortOrder);
    reread();
}

void frmScratchPad::cmdSortByTime_Click()
{
    SortPad(NewHeat(), QStringLiteral("T"), m_sortKind, m_padSortOrder);
    reread();
}

void frmScratchPad::cmdClearScratches_Click()
{
    // A copy pad is cleared at once; the other pads ask first, and only Yes goes on.
    if (PadType != QLatin1String("T")
        && m_session.prompt().yesNo(QStringLiteral("Clear all checkmarks from the scratch column ?"),
                                    m_session.prompt().caption())
               != ui::Answer::Yes)
        return;
    ClearPadMarks(NewHeat());
    m_changed = true;
    reread();
}

void frmScratchPad::cmdScratchBack_Click()
{
    common::GridArray& pad = NewHeat();
    const int n = pad.rowCount();
    const bool copy = PadType == QLatin1String("T");
    const QString kind = copy ? QStringLiteral("T") : QStringLiteral("S");
    // The proposal depends on the pad type, the number of rows and the meet's lanes. askRank gets
    // it in keep, and keep and alternates are read as the user's answers after the call.
    int keep = ScratchBackProposal(PadType, n, m_session.MeetSettings().meet_numlanes);
    int alternates = 0;
    // With no link set, or the question cancelled, the marks stay as they are.
    if (!m_links.askRank || !m_links.askRank(kind, keep, keep, alternates)) {
        activate();
        return;
    }
    activate();
    // Selecting entries to copy knows no alternates, so an answer for them is discarded.
    if (copy)
        alternates = 0;
    // Checked against the row count before the confirmation, so the user is never asked to confirm
    // a number that would be refused.
    const QString refusal = ScratchBackRefusal(keep, n);
    if (!refusal.isEmpty()) {
        m_session.prompt().message(refusal, m_session.prompt().caption());
        return;
    }
    if (m_session.prompt().yesNo(ScratchBackQuestion(PadType, keep, alternates), m_session.prompt().caption())
        != ui::Answer::Yes)
        return;
    ApplyScratchBack(pad, keep, alternates, m_sortKind);
    m_changed = true;
    reread();
}

void frmScratchPad::cmdAddEntries_Click()
{
    common::GridArray& pad = NewHeat();
    const QString refusal = AddEntriesRefusal(m_relay, RndLtr, NumRnds);
    if (!refusal.isEmpty()) {
        m_session.prompt().message(refusal, m_session.prompt().caption());
        return;
    }
    // The event is identified by the first row, so an empty pad has nothing to add to.
    if (pad.rowCount() == 0)
        return;
    if (!m_links.addEntries) {
        m_session.prompt().message(common::NotCompletedMessage());
        return;
    }
    const qint64 eventPtr = pad.text(pad.firstRow(), EventPtr).trimmed().toLongLong();
    const std::optional<common::GridArray> added = m_links.addEntries(eventPtr, AddEntriesOldList(pad));
    activate();
    // An empty optional means no list came back, and pad and flags stay untouched.
    if (!added)
        return;
    EntriesWereAdded = true;
    ui::Messages messages;
    try {
        const PadEventValues event = ReadPadEventValues(m_session, eventPtr, TrkField);
        // Only rows really taken over make the pad changed, while EntriesWereAdded is already true
        // once a list came back.
        if (AddPadEntries(m_session, pad, *added, event, m_sortKind, messages) > 0)
            m_changed = true;
    } catch (const errors::Error& error) {
        messages.error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Add Entries"), error));
    }
    // Messages are gathered during the work and shown together after it, whether or not it failed.
    // The reread also runs in both cases, so the grid's row count matches the array.
    messages.show(m_session.prompt());
    reread();
}

// --- closing -------------------------------------------------------------------------------

void frmScratchPad::commitOpenEditor()
{
    // A letter typed into the declaration cell counts once the cell is left.
    m_moving = true;
    // When the current cell goes, the view commits and closes the editor open on it. This can
    // raise m_changed, so callers run it before they look at that flag. NoUpdate leaves the
    // selection alone.
    m_grid->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    m_moving = false;
}

void frmScratchPad::cmdAccept_Click()
{
    // Stored while the pad is open: a refused write leaves it open as marked.
    if (!ui::StoreByButton(*m_delegate, [this] {
            commitOpenEditor();
            // Nothing is written without a change or without a store callback, and both count as
            // success. If store() returns false the button's work ends here and the window stays
            // open.
            return !m_changed || !store || store();
        }))
        return;
    m_accepted = true;
    finish();
}

void frmScratchPad::cmdClose_Click()
{
    commitOpenEditor();
    // The question depends on m_changed, which the commit above may just have set. The two
    // callbacks are the ways out: accept with its store, or finish directly.
    CloseAskingToKeepChanges(m_session.prompt(), m_changed, [this] { cmdAccept_Click(); }, [this] { finish(); });
}

void frmScratchPad::finish()
{
    // Accepting an untouched pad therefore gives AcceptChanges false. m_closingByCode spans done()
    // so that a close event arising from it passes without a question.
    m_result = m_changed;
    m_closingByCode = true;
    done(QDialog::Accepted);
    m_closingByCode = false;
}

void frmScratchPad::reject()
{
    // Esc does what Close does.
    cmdClose_Click();
}

void frmScratchPad::closeEvent(QCloseEvent* event)
{
    if (!m_closingByCode)
        commitOpenEditor();
    // Reached by closing the window itself, for instance from its title bar. Choosing to return
    // keeps it open with all marks; otherwise the changes are reported as not accepted, though the
    // array is not put back here.
    if (!m_closingByCode && m_changed && !m_accepted) {
        if (ReturnBeforeClosing(m_session.prompt(), QStringLiteral("Scratch Pad"))) {
            event->ignore();
            return;
        }
        m_changed = false;
    }
    event->accept();
    if (!m_closingByCode) {
        // m_changed is false or settled by now, so a further close event set off by done() asks
        // nothing more.
        m_result = m_changed;
        done(QDialog::Rejected);
    }
}

} // namespace velmora::seeding
