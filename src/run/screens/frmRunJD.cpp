/*
 * Runs a modal dialog in which judges' places, heat places and points are typed over the results
 * in the array JDarray points to. The table model reads that array directly, and a typed value
 * travels from the delegate to checkCell, which passes it to CheckJudgesDecisionCell and turns the
 * outcome into the delegate's answer. The caller sets JDarray and the round settings and then
 * calls showJD, which resets the state, lays out the columns and blocks until the dialog closes.
 * Accept tells the outcome, DataChanged decides whether leaving asks a question, and m_closing
 * keeps reject() from asking once a close has been decided.
 */
#include "run/screens/frmRunJD.h"

#include "run/screens/RunDialogParts.h"

#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Typing.h"
#include "common/XArraySort.h"
#include "run/JudgesDecisions.h"

#include <QAbstractTableModel>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace velmora::run {

namespace {

// The one test of which columns take typing; the item flags, setData, checkCell and the opening of
// editors all rely on it, so a new editable column has to be added here.
bool editableColumn(int column)
{
    return column == JDColumn::JudgesPlace || column == JDColumn::JudgesHeatPlace || column == JDColumn::JudgesPoints;
}

} // namespace

// The JD array as the grid shows it: every cell text, three columns editable through the
// dialog's checks.
class JDArrayModel : public QAbstractTableModel {
public:
    explicit JDArrayModel(frmRunJD& dialog) : QAbstractTableModel(&dialog), m_dialog(dialog) {}

    // Falls back to the dialog's empty array while JDarray is null, so the view can query the
    // model before an array has been handed over.
    common::GridArray& array() const { return m_dialog.JDarray ? *m_dialog.JDarray : m_dialog.m_empty; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : array().rowCount();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 16; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        // Model rows count from 0 and array rows from firstRow(): with a firstRow() of 1, view row
        // 0 reads array row 1. checkCell makes the same shift.
        const int row = array().firstRow() + index.row();
        if (role == Qt::DisplayRole)
            return array().text(row, index.column());
        // The trailing space is part of the opening text of an editor, which is why the validator
        // patterns in createEditor have to accept spaces.
        if (role == Qt::EditRole)
            return array().text(row, index.column()) + u" "_s;
        if (role == Qt::TextAlignmentRole) {
            if (index.column() == JDColumn::Name)
                return int(Qt::AlignLeft | Qt::AlignVCenter);
            if (index.column() == JDColumn::Result)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(Qt::AlignCenter);
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        static const char* const captions[] = {"JD PL", "Place", "Heat#", "JDHeat PL", "Heat PL", "Group",
                                               "Athlete Name", "Time", "Points", "JD Points"};
        if (section == JDColumn::Name && m_dialog.IndRel == u"R"_s)
            return u"Relay Team"_s;
        // There are captions for columns 0 to 9 only; the bound keeps columns 10 to 15 from
        // reading past the end of the array and leaves their headings blank.
        return section < 10 ? QString::fromLatin1(captions[section]) : QString();
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (editableColumn(index.column()))
            f |= Qt::ItemIsEditable;
        return f;
    }
    // A value written into a cell, as typed into it and left.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // Announces all 16 columns, so the view redraws the whole row and not just the cell that was
    // typed into. The 15 has to stay one less than columnCount().
    void rowChanged(int row) { emit dataChanged(index(row, 0), index(row, 15)); }
    // A model reset makes the view drop its current cell and selection, so callers that need a
    // current cell have to set one afterwards.
    void reload()
    {
        beginResetModel();
        endResetModel();
    }

private:
    frmRunJD& m_dialog;
};

// Editors of the three columns: digits and the space (points also the decimal separator in use
// and the minus sign), opened with the cell's text and a space, all selected.
class JDDelegate : public ui::TypedGridDelegate {
public:
    JDDelegate(QTableView* grid, ui::Prompt& prompt, const common::SystemFormats& formats)
        : ui::TypedGridDelegate(grid, prompt), m_formats(formats) {}

    // The validator is a child of the editor and goes with it. It limits characters, not meaning:
    // with decimalPoint set, "12.5 " can be typed into the points column and "12,5" cannot, while
    // "1-2" passes here and is left to the cell check. The minus sign is needed because -1 is how
    // points are set to zero.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setObjectName(u"txtJDEdit"_s);
        QString pattern = u"[0-9 ]*"_s;
        if (index.column() == JDColumn::JudgesPoints)
            pattern = m_formats.decimalPoint ? u"[0-9 .\\-]*"_s : u"[0-9 ,\\-]*"_s;
        editor->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), editor));
        return editor;
    }

protected:
    QString openingText(const QModelIndex& index) const override { return index.data(Qt::EditRole).toString(); }

private:
    // Held by reference, so the formats passed to the dialog must outlive it and its delegate.
    const common::SystemFormats& m_formats;
};

// Sends the value through the delegate's commit instead of writing the array here. Other roles,
// invalid indexes and columns that take no typing return false and change nothing.
bool JDArrayModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !editableColumn(index.column()))
        return false;
    return m_dialog.m_delegate->commit(index, value.toString());
}

frmRunJD::frmRunJD(ui::Prompt& prompt, const common::SystemFormats& formats, QWidget* parent)
    : QDialog(parent)
    , m_prompt(prompt)
    , m_formats(formats)
{
    setObjectName(u"frmRunJD"_s);
    setWindowTitle(u"Judges Decision / Tie Breaker"_s);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    QVBoxLayout* topLayout = addStackedPanel(layout, u"vsTop"_s, 1);
    topLayout->addWidget(makeGridCaption(u"lblGridCaption"_s, u"RESULTS"_s));
    m_grid = new QTableView;
    m_grid->setObjectName(u"TDBGridJD"_s);
    m_model = new JDArrayModel(*this);
    m_grid->setModel(m_model);
    m_delegate = new JDDelegate(m_grid, prompt, formats);
    m_delegate->check = [this](const QModelIndex& cell, const QString& text) { return checkCell(cell, text); };
    // Enter goes on to the row below, as the down arrow does, and the up arrow to the row above,
    // the column staying; Tab and Shift+Tab go to the next or previous cell that takes typing.
    m_delegate->endingKey = [](const QKeyEvent& key) -> std::optional<ui::CellMove> {
        // The Enter key of the numeric pad carries the keypad modifier; without masking it out,
        // that key would count as a modified one and not move down.
        const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
        // Has to come before the test for held modifiers, which would otherwise turn Shift+Tab
        // away. Qt usually reports that combination as Key_Backtab, but Key_Tab with Shift is
        // taken as well.
        if (key.key() == Qt::Key_Backtab || (key.key() == Qt::Key_Tab && held == Qt::ShiftModifier))
            return ui::CellMove::Previous;
        if (held != Qt::NoModifier)
            return std::nullopt;
        switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            return ui::CellMove::Down;
        case Qt::Key_Up:
            return ui::CellMove::Up;
        case Qt::Key_Tab:
            return ui::CellMove::Next;
        default:
            return std::nullopt;
        }
    };
    m_delegate->opensOnArrival = true;
    // The place, heat and name cells take no typing: what is typed there goes to the row's judges'
    // place (its heat place when the place is not shown). A result or points typed is named as
    // not taken: it is no place.
    m_delegate->typingGoesTo = [this](const QModelIndex& cell) {
        switch (cell.column()) {
        case JDColumn::Place:
        case JDColumn::Heat:
        case JDColumn::HeatPlace:
        case JDColumn::Group:
        case JDColumn::Name:
            return firstTypedCell(cell.row());
        default:
            return QModelIndex();
        }
    };
    m_grid->setItemDelegate(m_delegate);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    topLayout->addWidget(m_grid);

    QVBoxLayout* middleLayout = addStackedPanel(layout, u"vsMiddle"_s);
    m_help = new QLabel;
    m_help->setObjectName(u"pnlMiddle"_s);
    m_help->setWordWrap(true);
    m_help->setMinimumHeight(1350 / 15);
    m_help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    middleLayout->addWidget(m_help);

    auto* bottom = new QWidget;
    bottom->setObjectName(u"vsBottBott"_s);
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setSpacing(0);
    buttons->addStretch();
    auto button = [&](const char* name, const QString& text, void (frmRunJD::*slot)()) {
        auto* b = new QPushButton(text);
        b->setObjectName(QString::fromLatin1(name));
        // In a QDialog an auto-default button is pressed by Enter. Enter is used here to move down
        // the grid, so it must not reach OK or Re-Set.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    button("cmdReSet", u"&Re-Set"_s, &frmRunJD::cmdReSet_Click);
    button("cmdOk", u"&OK"_s, &frmRunJD::cmdOk_Click);
    // A click on Cancel leaves the keyboard in a value still being typed, which Cancel drops: it
    // is neither judged nor counted as a change on its way to the button.
    button("cmdCancel", u"&Cancel"_s, &frmRunJD::cmdCancel_Click)->setFocusPolicy(Qt::TabFocus);
    // Kept in a member because its caption changes with the sort order.
    m_sort = button("cmdSort", u"&Sort by Heat"_s, &frmRunJD::cmdSort_Click);
    buttons->addStretch();
    layout->addWidget(bottom);

    // Connected after setModel, since setModel gives the view a new selection model and a
    // connection to the earlier one would miss the changes.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                // While m_firstCellChange is set, one change of cell passes without opening an
                // editor; the flag is then cleared, so the next arrival on an editable column
                // opens one.
                if (editableColumn(current.column()) && !m_firstCellChange)
                    openEditor(current);
                m_firstCellChange = false;
            });
}

frmRunJD::~frmRunJD() = default;

// Puts the dialog back to its starting state at every showing, so answers and flags of an earlier
// one do not carry over. SortedByHeat is cleared without sorting, which relies on the array
// arriving in place order.
void frmRunJD::Form_Load()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The width is 611 pixels after integer division. The height is the available height less 40,
    // but at least 300: 1040 gives 1000, and 320 gives 300.
    resize(9175 / 15, qMax(300, screen.height() - 600 / 15));
    move(screen.x() + (screen.width() - width()) / 2, screen.y() + (screen.height() - height()) / 2);
    m_help->setText(
        u" - To break a tie or to make a Judges Decision for Overall Placing, enter the corrected place in the JD Place column.\n"
        " - To make a Judges Decision for a Heat Place, enter the corrected place in the JDHeat PL column.\n"
        " - You can change the results points for any entry by entering a new point score in the JD Points column (Finals Only).\n"
        " - To change points to zero, enter -1 in the JD Points column.\n"
        " - To remove all Judges Decisions, press the Re-Set button and then press OK."_s);
    Accept = false;
    DataChanged = false;
    SortedByHeat = false;
    m_firstCellChange = true;
    m_closing = false;
    m_sort->setText(u"&Sort by Heat"_s);
}

// Runs at each showing, after the caller has set the array and the round settings. Each
// setting-dependent column is given both its hidden and its shown state, so nothing is left over
// from an earlier layout.
void frmRunJD::layOutGrid()
{
    m_model->reload();
    static const int widths[] = {600, 550, 550, 900, 700, 700, 2400, 1000, 600, 800};
    // The laid-out widths, widened where the heading would be cut in this font.
    for (int c = 0; c < 10; ++c)
        m_grid->setColumnWidth(c, qMax(widths[c] / 15, m_grid->horizontalHeader()->fontMetrics().horizontalAdvance(m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + 12));
    m_grid->setColumnWidth(JDColumn::Spare, 25 / 15 + 1);
    // The name takes what the other columns leave, so the grid never scrolls sideways.
    m_grid->horizontalHeader()->setSectionResizeMode(JDColumn::Name, QHeaderView::Stretch);
    // These columns are hidden but still hold data: PlaceKey and HeatKey are what cmdSort_Click
    // sorts by.
    for (const int c : {int(JDColumn::PlaceKey), int(JDColumn::Competitor), int(JDColumn::RelayNo),
                        int(JDColumn::RoundRow), int(JDColumn::HeatKey)})
        m_grid->setColumnHidden(c, true);
    m_grid->setColumnHidden(JDColumn::JudgesPlace, JDHeatOnly);
    // Both points columns appear only for round letter F and when not restricted to heat places;
    // in other cases the points cannot be reached for typing.
    const bool points = RndLtr == u"F"_s && !JDHeatOnly;
    m_grid->setColumnHidden(JDColumn::Points, !points);
    m_grid->setColumnHidden(JDColumn::JudgesPoints, !points);
    m_grid->setColumnHidden(JDColumn::Group, !MultiGrp);
}

// Form_Load must come first, as it raises m_firstCellChange before a cell becomes current. Returns
// only when the dialog has closed; the caller can then read Accept.
void frmRunJD::showJD()
{
    Form_Load();
    layOutGrid();
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, JDColumn::Place));
    // With no rows no cell becomes current and the handler never clears the flag, so it is cleared
    // here too.
    m_firstCellChange = false;
    // The keys typed as it opens go to the grid, where the judges' places are typed down.
    m_grid->setFocus();
    exec();
}

void frmRunJD::openEditor(const QModelIndex& index)
{
    // The hidden test matters because the current cell can be set by code to a column that this
    // round does not show.
    if (index.isValid() && editableColumn(index.column()) && !m_grid->isColumnHidden(index.column()))
        m_delegate->open(index);
}

// CheckJudgesDecisionCell answers in three ways: an empty text accepts the value, a single space
// holds the cell without a message, and other text is the message to show.
ui::CellAnswer frmRunJD::checkCell(const QModelIndex& cell, const QString& text)
{
    if (!JDarray || !editableColumn(cell.column()))
        return ui::CellAnswer::held();
    const int row = JDarray->firstRow() + cell.row();
    const QString refusal = CheckJudgesDecisionCell(*JDarray, row, cell.column(), text, m_formats);
    // Tested before isEmpty(), because a single space is not empty and would otherwise bring up a
    // blank message.
    if (refusal == u" "_s)
        return ui::CellAnswer::held();
    if (!refusal.isEmpty()) {
        m_prompt.message(refusal);
        // Gives back what was typed in the form an editor opens with: "12" and " 12 " both become
        // "12 ".
        return ui::CellAnswer::refused(text.trimmed() + u" "_s);
    }
    m_model->rowChanged(cell.row());
    // Any accepted edit is a change the questions on leaving must know of.
    DataChanged = true;
    return ui::CellAnswer::stored();
}

// Makes the Place column current, which takes no typing, so no editor opens after a reload. The
// reload has left no current cell, whose row is -1, and qMax turns that into row 0, the top.
void frmRunJD::moveOffEditableColumns()
{
    const int row = qMax(0, m_grid->currentIndex().row());
    m_firstCellChange = true;
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(row, JDColumn::Place));
    m_firstCellChange = false;
}

// Takes the leftmost choice that is shown: the judges' place normally, or the judges' heat place
// when JDHeatOnly hides the first.
QModelIndex frmRunJD::firstTypedCell(int row) const
{
    for (const int column : {int(JDColumn::JudgesPlace), int(JDColumn::JudgesHeatPlace), int(JDColumn::JudgesPoints)})
        if (!m_grid->isColumnHidden(column))
            return m_model->index(row, column);
    return {};
}

void frmRunJD::cmdOk_Click()
{
    storeAndClose();
}

void frmRunJD::storeAndClose()
{
    // A false result leaves the dialog open with Accept and m_closing untouched, so the user can
    // go on editing.
    if (!ui::StoreByButton(*m_delegate, store))
        return;
    Accept = true;
    // Raised before closing, so that a reject() reached on the way out would neither ask a
    // question nor set Accept back to false.
    m_closing = true;
    accept();
}

void frmRunJD::cmdCancel_Click()
{
    // Done before DataChanged is read, so a value that was only being typed does not bring up the
    // question.
    m_delegate->discardOpen();
    if (DataChanged) {
        const ui::Answer answer =
            m_prompt.yesNoCancel(u"Data has changed and has not been saved.\r\rSave Now ?"_s, m_prompt.caption());
        if (answer == ui::Answer::Cancel)
            return;
        // Yes takes the same path as OK, including the chance that storing fails and the dialog
        // stays open. No falls through and leaves with Accept false.
        if (answer == ui::Answer::Yes) {
            storeAndClose();
            return;
        }
        Accept = false;
    } else {
        Accept = false;
    }
    m_closing = true;
    done(Accept ? QDialog::Accepted : QDialog::Rejected);
}

// Clears the decisions in the array at once and marks a change, but nothing is stored until OK, or
// Yes on Cancel. The reload is needed because every row may differ.
void frmRunJD::cmdReSet_Click()
{
    if (!JDarray)
        return;
    ResetJudgesDecisions(*JDarray);
    DataChanged = true;
    m_model->reload();
    moveOffEditableColumns();
}

// Reorders the array itself, so rows shown in the grid stand for other entries afterwards and the
// model must be reloaded. DataChanged stays as it was: a new order is not an edit to be saved.
void frmRunJD::cmdSort_Click()
{
    if (!JDarray)
        return;
    SortedByHeat = !SortedByHeat;
    common::XArraySort sorter;
    if (SortedByHeat) {
        sorter.Sort(*JDarray, JDColumn::HeatKey);
        // The caption names the order the next click will give, not the one now shown.
        m_sort->setText(u"&Sort by Pl"_s);
    } else {
        sorter.Sort(*JDarray, JDColumn::PlaceKey);
        m_sort->setText(u"&Sort by Heat"_s);
    }
    m_model->reload();
    moveOffEditableColumns();
}

// QDialog calls this for Escape and for the close box. Yes to the question keeps the dialog open,
// unlike Yes in cmdCancel_Click, which stores and closes; No leaves without storing.
void frmRunJD::reject()
{
    // The close box drops a value still being typed, as Cancel does.
    if (!m_closing)
        m_delegate->discardOpen();
    // Escape and the close box ask as closing the window does.
    if (!m_closing && DataChanged
        && m_prompt.yesNo(u"Changes have been made !\rReturn to JD Menu ?\rAnswer No to exit without saving changes."_s,
                          m_prompt.caption())
               == ui::Answer::Yes)
        return;
    if (!m_closing)
        Accept = false;
    m_closing = true;
    QDialog::reject();
    // Lowered again so that a later reject() asks its question as usual.
    m_closing = false;
}

} // namespace velmora::run
