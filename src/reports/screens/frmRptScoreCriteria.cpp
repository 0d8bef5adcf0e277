/*
 * Lets the user type or pick a set of age ranges in a grid and gives them back once they pass the
 * checks. The dialog's m_ranges is the one store: AgeCriteriaModel shows it by reference, and a
 * typed age reaches it through the delegate, ageTyped and the model's store. Callers fill it with
 * setMultiArray, run showDialog, then test Accept before they take NewMultiArray. Array rows count
 * from 1 and model rows from 0, so a crossing between them adds or takes away one. Code that
 * changes the array as a whole must call refresh afterwards.
 */
#include "reports/screens/frmRptScoreCriteria.h"

#include "common/screens/GridColumns.h"
#include "common/screens/ScreenHelpers.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/screens/Typing.h"
#include "reports/ScoreAgeCriteria.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>
#include <optional>

namespace velmora::reports {

using namespace Qt::StringLiterals;
namespace ac = AgeCriteria;

namespace {

int tw(int twips) { return ui::twipsToPixels(twips); }

// column is the column of the ranges array, while the entry's place in the list is the column of
// the view. Widths are in twips and pass through tw() before the grid gets them.
struct CriteriaColumn {
    int column;
    QString caption;
    int widthTwips;
    Qt::Alignment alignment;
};

// The order matters: ageTarget and cmdOk_Click count on Low Age at view position 1, and ageTarget
// on High Age at 2, so a column put in before them would shift the keyboard moves. The last entry
// takes up the spare width, because setupGrid stretches the last section.
const QList<CriteriaColumn>& criteriaColumns()
{
    static const QList<CriteriaColumn> columns{{ac::RowNo, u" "_s, 600, Qt::AlignHCenter},
                                               {ac::Low, u"Low Age"_s, 1000, Qt::AlignHCenter},
                                               {ac::High, u"High Age"_s, 1000, Qt::AlignHCenter},
                                               {ac::Last, QString(), 25, Qt::AlignLeft}};
    return columns;
}

// Ages are typed as digits (and blanks, which count for nothing), three at most.
class AgeDelegate : public ui::TypedGridDelegate {
public:
    using ui::TypedGridDelegate::TypedGridDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setObjectName(u"txtAge"_s);
        // Length and characters are all that is limited here: 250 can be typed, and the range is
        // left to ageTyped.
        editor->setMaxLength(3);
        editor->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9 ]*"_s), editor));
        editor->setAlignment(Qt::AlignHCenter);
        return editor;
    }
};

// Where the key that ends an age goes on to (Enter, Tab and Right on, Left and Shift+Tab back, Up
// and Down a row): from Low Age to High Age and on to the next row's Low Age, never past the
// first or last row's ages (the cell itself, opened again).
QModelIndex ageTarget(const QAbstractItemModel& model, const QModelIndex& from, ui::CellMove move)
{
    const int low = 1;
    const int high = 2;
    const int last = model.rowCount() - 1;
    int row = from.row();
    int column = from.column();
    switch (move) {
    case ui::CellMove::Next:
        // From row 4, Next goes from Low Age to High Age, then to Low Age of row 5. On the last
        // row's High Age neither branch applies, so the same cell comes back.
        if (column == low)
            column = high;
        else if (row < last)
            ++row, column = low;
        break;
    case ui::CellMove::Previous:
        if (column == high)
            column = low;
        else if (row > 0)
            --row, column = high;
        break;
    case ui::CellMove::Down:
        // The column is kept, and min() holds the row inside the grid, so Down on the last row
        // gives the same cell.
        row = std::min(row + 1, last);
        break;
    case ui::CellMove::Up:
        row = std::max(row - 1, 0);
        break;
    case ui::CellMove::Stay:
        return {};
    }
    return model.index(row, column);
}

} // namespace

// The age ranges as the grid shows them; only the two age columns take edits.
class AgeCriteriaModel : public QAbstractTableModel {
public:
    AgeCriteriaModel(common::GridArray& ranges, QObject* parent) : QAbstractTableModel(parent), m_ranges(ranges) {}
    // An age written into a cell, as one typed into it: whether it was stored.
    std::function<bool(const QModelIndex&, const QString&)> typed;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_ranges.rowCount(); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(criteriaColumns().size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const CriteriaColumn& c = criteriaColumns().at(index.column());
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_ranges.text(index.row() + 1, c.column);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(c.alignment | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        return common::columnHeader(criteriaColumns(), section, orientation, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        const int column = criteriaColumns().at(index.column()).column;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (column == ac::Low || column == ac::High)
            f |= Qt::ItemIsEditable;
        return f;
    }
    // Does not write the array itself. It hands the text to typed, which the constructor ties to
    // the delegate's commit, and passes on that answer; without a typed function, or for another
    // role, nothing is stored.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid() || !typed)
            return false;
        return typed(index, value.toString());
    }
    // The write that ageTyped makes once an age has passed. It does no checking of its own, and it
    // signals just the one cell, so the grid keeps its current cell.
    void store(const QModelIndex& index, const QString& text)
    {
        m_ranges.set(index.row() + 1, criteriaColumns().at(index.column()).column, text);
        emit dataChanged(index, index);
    }
    // For changes to the whole array. A model reset makes the view drop its current cell and
    // selection, so a caller that wants a current cell sets it again, as preset does.
    void refresh()
    {
        beginResetModel();
        endResetModel();
    }

private:
    common::GridArray& m_ranges;
};

frmRptScoreCriteria::frmRptScoreCriteria(ui::Prompt& prompt, QWidget* parent) : QDialog(parent), m_prompt(prompt)
{
    setObjectName(u"frmRptScoreCriteria"_s);
    setWindowTitle(u"Age Criteria"_s);
    setModal(true);
    m_ranges = NewAgeCriteriaArray();

    auto* outer = new QVBoxLayout(this);
    m_swimUps = new QCheckBox(u"Include age-up events and senior events"_s, this);
    m_swimUps->setObjectName(u"chkIncludeSwimUps"_s);
    outer->addWidget(m_swimUps);
    auto* caption = new QLabel(u"AGE RANGES"_s, this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setStyleSheet(u"color: rgb(0, 0, 255);"_s);
    caption->setAlignment(Qt::AlignHCenter);
    outer->addWidget(caption);

    auto* middle = new QHBoxLayout;
    m_model = new AgeCriteriaModel(m_ranges, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(u"TDBGridMultiAge"_s);
    m_grid->setModel(m_model);
    m_delegate = new AgeDelegate(m_grid, m_prompt);
    m_delegate->check = [this](const QModelIndex& cell, const QString& text) { return ageTyped(cell, text); };
    m_delegate->endingKey = ui::TypedGridDelegate::EnterTabAndArrowKeys;
    m_delegate->target = [this](const QModelIndex& from, ui::CellMove move) { return ageTarget(*m_model, from, move); };
    m_delegate->opensOnArrival = true;
    // The row number takes no typing: an age typed there, and Enter, go on to the row's Low Age.
    m_delegate->typingGoesTo = [this](const QModelIndex& cell) {
        return criteriaColumns().at(cell.column()).column == ac::RowNo ? m_model->index(cell.row(), ac::Low)
                                                                        : QModelIndex();
    };
    m_grid->setItemDelegate(m_delegate);
    m_grid->installEventFilter(this);
    m_model->typed = [this](const QModelIndex& cell, const QString& text) { return m_delegate->commit(cell, text); };
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
                            | QAbstractItemView::AnyKeyPressed);
    middle->addWidget(m_grid, 1);

    auto* presets = new QVBoxLayout;
    // The position in this list is what preset() receives, so it must keep the order of the
    // presets array there: button 1, &WMA, has to meet AgePreset::Wma.
    const std::pair<const char*, const char*> buttons[] = {
        {"cmdStdA", "Standard &A"}, {"cmd5YearUS", "&WMA"}, {"cmdStdB", "Standard &B"}, {"cmd5YearFina", "10 &Year"}};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(buttons[i].second), this);
        b->setObjectName(QString::fromLatin1(buttons[i].first));
        b->setAutoDefault(false);
        presets->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { preset(i); });
    }
    auto* help = new QLabel(this);
    help->setObjectName(u"pnlMiddle"_s);
    help->setWordWrap(true);
    help->setText(u"- Enter up to 24 Age Group ranges to provide a separate scoring report for each age group.\n"
                  u"- The highest age permitted is 109.\n"
                  u"- To include points for athletes who age-up an age group, check the box above. For example, by "
                  u"checking the box, an 11 year old for the 11-12 group will get points for running in an Open event "
                  u"or a 13 and over event."_s);
    help->setMaximumWidth(tw(3600));
    presets->addWidget(help);
    presets->addStretch();
    middle->addLayout(presets);
    outer->addLayout(middle, 1);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(u"vsBottBott"_s);
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->addStretch();
    auto* ok = new QPushButton(u"&OK"_s, bottom);
    ok->setObjectName(u"cmdOk"_s);
    ok->setDefault(true);
    auto* cancel = new QPushButton(u"&Cancel"_s, bottom);
    cancel->setObjectName(u"cmdCancel"_s);
    // A click on Cancel leaves the keyboard in an age still being typed, which Cancel drops: it is
    // not judged on its way to the button.
    cancel->setFocusPolicy(Qt::TabFocus);
    cancel->setAutoDefault(false);
    bottomLayout->addWidget(ok);
    bottomLayout->addWidget(cancel);
    bottomLayout->addStretch();
    outer->addWidget(bottom);
    connect(ok, &QPushButton::clicked, this, &frmRptScoreCriteria::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &frmRptScoreCriteria::cmdCancel_Click);

    setupGrid();
    resize(tw(7600), tw(6400));
}

frmRptScoreCriteria::~frmRptScoreCriteria() = default;

// Puts the widths back to those of criteriaColumns(), also after the user has dragged a column: it
// runs at construction, at each showing and when OK finds a bad range.
void frmRptScoreCriteria::setupGrid()
{
    const QList<CriteriaColumn>& columns = criteriaColumns();
    for (int i = 0; i < columns.size(); ++i)
        m_grid->setColumnWidth(i, tw(columns.at(i).widthTwips));
    m_grid->horizontalHeader()->setStretchLastSection(true);
}

// Assigns into the array that the model already refers to, so the model needs a refresh but no new
// array. Call it before showDialog, or the dialog starts from the ranges of its last use.
void frmRptScoreCriteria::setMultiArray(const common::GridArray& ranges)
{
    m_ranges = ranges;
    m_model->refresh();
}

void frmRptScoreCriteria::showDialog()
{
    // An earlier OK would otherwise still count when this showing ends by Esc, which does not
    // touch m_accept.
    m_accept = false;
    common::PositionForm(this, 0.3, 0.3);
    setupGrid();
    m_grid->setCurrentIndex(m_model->index(0, 0));
    // The ages are typed from the opening: the row number passes the keys on to its Low Age.
    m_grid->setFocus();
    exec();
}

// False lets the key travel on to the grid, true ends it here. Combinations with Alt, Ctrl or
// Shift pass through, while the keypad's Enter, which carries KeypadModifier, counts as plain
// Enter.
bool frmRptScoreCriteria::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_grid || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid() || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // Enter on an age not open for typing opens it: it never presses OK from the grid.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter || criteriaColumns().at(current.column()).column == ac::RowNo)
        return false;
    m_delegate->open(current);
    return true;
}

// Blanks at the ends are dropped before the check, and the trimmed text is what gets stored: " 12"
// becomes "12", and a cell of blanks becomes empty if AgeCellAccepted lets it through. A refused
// age leaves the array as it was.
ui::CellAnswer frmRptScoreCriteria::ageTyped(const QModelIndex& cell, const QString& text)
{
    const QString age = text.trimmed();
    if (!AgeCellAccepted(age)) {
        m_prompt.message(u"Ages limited to 0 to 109 !"_s);
        return ui::CellAnswer::refused();
    }
    m_model->store(cell, age);
    return ui::CellAnswer::stored();
}

// which is a place in presets, 0 to 3, used alike by the buttons and the four click methods below.
// The current cell is set last because refresh drops it.
void frmRptScoreCriteria::preset(int which)
{
    static const AgePreset presets[] = {AgePreset::StandardA, AgePreset::Wma, AgePreset::StandardB, AgePreset::TenYear};
    // A range being typed gives way to the preset.
    m_delegate->discardOpen();
    FillAgePreset(m_ranges, presets[which]);
    m_model->refresh();
    m_grid->setCurrentIndex(m_model->index(0, 0));
}

void frmRptScoreCriteria::cmdStdA_Click() { preset(0); }
void frmRptScoreCriteria::cmd5YearUS_Click() { preset(1); }
void frmRptScoreCriteria::cmdStdB_Click() { preset(2); }
void frmRptScoreCriteria::cmd5YearFina_Click() { preset(3); }

// row counts from 1 as in the array, while column is a view column: editCell(3, 1) opens the Low
// Age of the third range, model row 2.
void frmRptScoreCriteria::editCell(int row, int column)
{
    m_grid->setFocus();
    m_delegate->open(m_model->index(row - 1, column));
}

void frmRptScoreCriteria::cmdOk_Click()
{
    // The value still being typed counts.
    if (!m_delegate->commitOpenForButton())
        return;
    // Works on m_ranges itself, so the grid is refreshed whatever the result. A result above 0 is
    // the row, counted from 1, whose low age exceeds its high age: for 3 the user is taken to
    // model row 2, Low Age, and the dialog stays open.
    const int bad = NormalizeAgeCriteria(m_ranges);
    m_model->refresh();
    if (bad > 0) {
        m_prompt.message(u"The low age cannot be greater than its corresponding high age !"_s);
        setupGrid();
        m_delegate->returnTo(m_model->index(bad - 1, 1));
        editCell(bad, 1);
        return;
    }
    // Set before accept(), which ends exec() and lets showDialog return to a caller that reads
    // Accept().
    m_accept = true;
    accept();
}

void frmRptScoreCriteria::cmdCancel_Click()
{
    m_accept = false;
    reject();
}

// Esc comes here without passing cmdCancel_Click. m_accept is false then too, because showDialog
// cleared it and cmdOk_Click sets it just before it closes.
void frmRptScoreCriteria::reject()
{
    // Cancel keeps nothing: an age still being typed is dropped unjudged, as the window closes.
    m_delegate->discardOpen();
    QDialog::reject();
}

} // namespace velmora::reports
