/*
 * Lists the old and new records in a grid and lets the user choose which new ones are written. The
 * model reads the caller's array through a pointer to RecArray, so the array may be set after
 * construction but must be there before showDialog. The grid has no editing: a tick changes when
 * the current cell moves onto an Incl cell of a New row, after which the current cell is moved
 * away again. OK runs the caller's store and closes only when it succeeds, while Cancel closes
 * without it, though ticks already changed stay changed in the array.
 */
#include "records/screens/frmRecordsUpdate.h"

#include "common/screens/ScreenHelpers.h"
#include "platform/ui/screens/Hourglass.h"
#include "records/RecordsUpdate.h"
#include "setup/screens/DialogFields.h"
#include "setup/screens/GridArrayModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora::records {

namespace Rev = ReviewColumn;
using ui::twipsToPixels;

namespace {

struct ReviewHeading {
    int column;
    const char* caption;
    int width;
    Qt::Alignment alignment;
};

// Alignments and widths are set by column number, but the captions are handed over as a plain
// list, so the entries must stay in column order. The Value and RecordRow columns have no entry
// because ConfigUpdateGrid hides them.
const ReviewHeading kHeadings[] = {
    {Rev::Kind, " ", 600, Qt::AlignCenter},
    {Rev::Incl, "Incl", 450, Qt::AlignCenter},
    {Rev::Number, "Evt#", 600, Qt::AlignCenter},
    {Rev::Title, "Event Name", 3000, Qt::AlignLeft | Qt::AlignVCenter},
    {Rev::Mark, "Time", 800, Qt::AlignRight | Qt::AlignVCenter},
    {Rev::Year, "Year", 600, Qt::AlignCenter},
    {Rev::Month, "Mon", 400, Qt::AlignCenter},
    {Rev::Day, "Day", 400, Qt::AlignCenter},
    {Rev::Holder, "Record Holder", 2000, Qt::AlignLeft | Qt::AlignVCenter},
    {Rev::RelayNames, "Relay Names", 4400, Qt::AlignLeft | Qt::AlignVCenter},
    {Rev::Team, "Affiliation", 1600, Qt::AlignLeft | Qt::AlignVCenter},
};

} // namespace

// The review array as the grid shows it: the Incl column as a check box, ticked New rows
// yellow, every other row white.
class ReviewModel : public setup::GridArrayModel {
public:
    ReviewModel(common::GridArray* const* array, const common::GridArray& empty, QObject* parent)
        : setup::GridArrayModel(empty, parent), m_array(array), m_empty(empty)
    {
    }
    // Looked up at each call, so a newly set RecArray is seen at once; until one is set, the empty
    // array stands in and the grid has no rows.
    const common::GridArray& array() const { return *m_array ? **m_array : m_empty; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : array().rowCount();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : Rev::Last + 1;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const common::GridArray& a = array();
        if (!index.isValid() || index.row() >= a.rowCount())
            return {};
        // View rows count from 0 and array rows from firstRow: in an array that starts at 1, view
        // row 0 is array row 1.
        const int row = a.firstRow() + index.row();
        const bool ticked = a.text(row, Rev::Kind) == QLatin1String("New") && a.boolean(row, Rev::Incl);
        if (role == Qt::BackgroundRole)
            return QColor(ticked ? Qt::yellow : Qt::white);
        if (role == Qt::ForegroundRole)
            return QColor(Qt::black);
        if (index.column() == Rev::Incl) {
            if (role == Qt::CheckStateRole)
                return a.boolean(row, Rev::Incl) ? Qt::Checked : Qt::Unchecked;
            // An empty text leaves the check box alone in the cell; otherwise the stored Incl
            // value would be drawn beside it.
            if (role == Qt::DisplayRole)
                return QString();
        }
        if (role == Qt::DisplayRole)
            return a.text(row, index.column());
        if (role == Qt::TextAlignmentRole) {
            for (const ReviewHeading& h : kHeadings) {
                if (h.column == index.column())
                    return int(h.alignment);
            }
        }
        return {};
    }

private:
    common::GridArray* const* m_array; // the dialog's RecArray, whatever it is set to
    const common::GridArray& m_empty;
};


frmRecordsUpdate::frmRecordsUpdate(ui::Prompt& prompt, QWidget* parent) : QDialog(parent), m_prompt(prompt)
{
    setObjectName(QStringLiteral("frmRecordsUpdate"));
    setWindowTitle(QStringLiteral("Update Records"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblGridTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); font-weight: bold;"));
    layout->addWidget(m_title);
    m_model = new ReviewModel(&RecArray, m_empty, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("TDBGridRecords"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without selection the grid still has a current cell, and its currentChanged signal is what
    // turns a click into a tick.
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->verticalHeader()->hide();
    m_grid->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(64, 64, 64); }"));
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { currentCellChanged(current); });
    layout->addWidget(m_grid, 1);
    auto* help = new QLabel(QStringLiteral("  All Old records will be replaced with the New records if you click OK. \n"
                                           "  If you do not want a particular record updated, remove the check mark in the New row. "),
                            this);
    help->setObjectName(QStringLiteral("pnlBottom"));
    help->setFixedHeight(twipsToPixels(700));
    help->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(help);
    const setup::OkCancelBar bar = setup::addOkCancelBar(this, layout);
    connect(bar.ok, &QPushButton::clicked, this, &frmRecordsUpdate::cmdOk_Click);
    connect(bar.cancel, &QPushButton::clicked, this, &frmRecordsUpdate::cmdCancel_Click);
    resize(twipsToPixels(15200), twipsToPixels(6000));
}

// Child widgets are destroyed only after this class's members, among them RecArray and m_empty,
// which the model reads. Deleting the grid here means no view is left to ask the model for data by
// then.
frmRecordsUpdate::~frmRecordsUpdate()
{
    // The view goes before the model it reads.
    delete m_grid;
}

int frmRecordsUpdate::showDialog()
{
    Accept = false;
    common::PositionForm(this, 0.5, 0.2);
    const int result = exec();
    // Releases whatever the store captured from the caller, so it has to be set again before
    // another showDialog.
    store = {};
    return result;
}

void frmRecordsUpdate::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The grid is filled on showing, when the caller has set the array and title. The buttons are
    // laid out afterwards because this step may widen the window.
    ConfigUpdateGrid();
    common::LayoutOkCancel(this);
}

void frmRecordsUpdate::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    common::LayoutOkCancel(this);
}

void frmRecordsUpdate::ConfigUpdateGrid()
{
    m_title->setText(GridTitle);
    m_model->reload();
    QHeaderView* header = m_grid->horizontalHeader();
    for (const ReviewHeading& h : kHeadings)
        m_model->setAlignment(h.column, h.alignment);
    QStringList captions;
    for (const ReviewHeading& h : kHeadings)
        captions << QString::fromLatin1(h.caption);
    m_model->setHeadings(captions);
    for (const ReviewHeading& h : kHeadings)
        setup::setColumnWidthTwips(m_grid, h.column, h.width);
    m_grid->setColumnHidden(Rev::Value, true);
    m_grid->setColumnHidden(Rev::RecordRow, true);
    header->setStretchLastSection(false);
    setup::widenToColumns(this, m_grid);
    {
        // With no current cell at the start, the first click on an Incl cell is a move and so
        // toggles it. The blocked signals keep this clearing from reaching currentCellChanged.
        const QSignalBlocker quiet(m_grid->selectionModel());
        m_grid->setCurrentIndex(QModelIndex());
    }
}

void frmRecordsUpdate::currentCellChanged(const QModelIndex& current)
{
    if (!current.isValid() || !RecArray || current.column() != Rev::Incl)
        return;
    const int row = RecArray->firstRow() + current.row();
    // An Old row has no choice of its own, so moving onto its Incl cell changes nothing.
    if (RecArray->text(row, Rev::Kind) != QLatin1String("New"))
        return;
    toggle(row);
}

void frmRecordsUpdate::toggle(int arrayRow)
{
    RecArray->set(arrayRow, Rev::Incl, !RecArray->boolean(arrayRow, Rev::Incl));
    // Read before the reload so the list can be put back about where it was: making a row already
    // at the top current hardly scrolls. rowAt gives -1 when no row is there, which becomes 0.
    const int firstVisible = std::max(0, m_grid->rowAt(0));
    m_model->reload();
    // Off the Incl column, so that the next click on one is again a move.
    QTimer::singleShot(0, this, [this, firstVisible] {
        // Runs from the event loop, once the currentChanged signal that led to the toggle has been
        // dealt with. Evt# is a column currentCellChanged ignores, so this move toggles nothing.
        m_grid->setCurrentIndex(m_model->index(firstVisible, Rev::Number));
    });
}

void frmRecordsUpdate::cmdOk_Click()
{
    // The ticked records are written while the review is open: a write refused leaves it as
    // ticked, the keyboard in the list, for OK again once there is room.
    if (!ui::StoreByButton(m_prompt, m_grid, store))
        return;
    Accept = true;
    accept();
}

void frmRecordsUpdate::cmdCancel_Click()
{
    Accept = false;
    reject();
}

} // namespace velmora::records
