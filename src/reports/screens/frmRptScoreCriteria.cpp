#include "reports/screens/frmRptScoreCriteria.h"

#include "common/screens/GridColumns.h"
#include "common/screens/ScreenHelpers.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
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
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace velmora::reports {

using namespace Qt::StringLiterals;
namespace ac = AgeCriteria;

namespace {

int tw(int twips) { return ui::twipsToPixels(twips); }

struct CriteriaColumn {
    int column;
    QString caption;
    int widthTwips;
    Qt::Alignment alignment;
};

const QList<CriteriaColumn>& criteriaColumns()
{
    static const QList<CriteriaColumn> columns{{ac::RowNo, u" "_s, 600, Qt::AlignHCenter},
                                               {ac::Low, u"Low Age"_s, 1000, Qt::AlignHCenter},
                                               {ac::High, u"High Age"_s, 1000, Qt::AlignHCenter},
                                               {ac::Last, QString(), 25, Qt::AlignLeft}};
    return columns;
}

// Ages are typed as digits (and blanks, which count for nothing). The key that ends a cell
// stores it at once and moves on, inside that key, so ages typed one after the other land in
// their cells however fast they come: Enter, Tab and Right go from Low Age to High Age and on to
// the next row's Low Age, Left and Shift+Tab back, Up and Down a row. A refused age opens its
// cell again, unless the official had typed on past its message: those keys are for the cells
// after it, and the cell keeps what it held.
class AgeDelegate : public QStyledItemDelegate {
public:
    AgeDelegate(QTableView* view, const ui::Prompt& prompt) : QStyledItemDelegate(view), m_view(view), m_prompt(prompt)
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setObjectName(u"txtAge"_s);
        editor->setMaxLength(3);
        editor->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9 ]*"_s), editor));
        editor->setAlignment(Qt::AlignHCenter);
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* line = static_cast<QLineEdit*>(editor);
        line->setText(index.data(Qt::EditRole).toString());
        line->selectAll();
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        m_stored = model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* line = qobject_cast<QLineEdit*>(object);
        if (!line || event->type() != QEvent::KeyPress)
            return QStyledItemDelegate::eventFilter(object, event);
        const QModelIndex cell = m_view->currentIndex();
        const std::optional<QModelIndex> next = target(cell, *static_cast<QKeyEvent*>(event));
        if (!next)
            return QStyledItemDelegate::eventFilter(object, event);
        m_stored = false;
        emit commitData(line);
        emit closeEditor(line, QAbstractItemDelegate::NoHint);
        const QModelIndex to = m_stored || m_prompt.keysTypedOn() ? *next : cell;
        if (to.isValid() && to != cell)
            m_view->setCurrentIndex(to);
        else if (cell.isValid() && !m_view->indexWidget(cell))
            m_view->edit(cell);
        return true;
    }

private:
    // Where the key that ends a cell moves on to (the cell itself at either end); nothing for a
    // key that does not end it.
    std::optional<QModelIndex> target(const QModelIndex& cell, const QKeyEvent& key) const
    {
        if (!cell.isValid())
            return std::nullopt;
        const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
        const bool plain = held == Qt::NoModifier;
        const int low = 1;
        const int high = 2;
        const int last = m_view->model()->rowCount() - 1;
        int row = cell.row();
        int column = cell.column();
        const bool forward = (plain && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter
                                        || key.key() == Qt::Key_Tab || key.key() == Qt::Key_Right));
        const bool back = key.key() == Qt::Key_Backtab || (key.key() == Qt::Key_Tab && held == Qt::ShiftModifier)
                          || (plain && key.key() == Qt::Key_Left);
        if (forward) {
            if (column == low)
                column = high;
            else if (row < last)
                ++row, column = low;
        } else if (back) {
            if (column == high)
                column = low;
            else if (row > 0)
                --row, column = high;
        } else if (plain && key.key() == Qt::Key_Down) {
            row = std::min(row + 1, last);
        } else if (plain && key.key() == Qt::Key_Up) {
            row = std::max(row - 1, 0);
        } else {
            return std::nullopt;
        }
        return m_view->model()->index(row, column);
    }

    QTableView* m_view;
    const ui::Prompt& m_prompt;
    mutable bool m_stored = false;
};

} // namespace

// The age ranges as the grid shows them; only the two age columns take edits.
class AgeCriteriaModel : public QAbstractTableModel {
public:
    AgeCriteriaModel(common::GridArray& ranges, ui::Prompt& prompt, QObject* parent)
        : QAbstractTableModel(parent), m_ranges(ranges), m_prompt(prompt)
    {
    }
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
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        const QString text = value.toString().trimmed();
        if (!AgeCellAccepted(text)) {
            m_prompt.message(u"Ages limited to 0 to 109 !"_s);
            return false;
        }
        m_ranges.set(index.row() + 1, criteriaColumns().at(index.column()).column, text);
        emit dataChanged(index, index);
        return true;
    }
    void refresh()
    {
        beginResetModel();
        endResetModel();
    }

private:
    common::GridArray& m_ranges;
    ui::Prompt& m_prompt;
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
    m_model = new AgeCriteriaModel(m_ranges, m_prompt, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(u"TDBGridMultiAge"_s);
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new AgeDelegate(m_grid, m_prompt));
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
                            | QAbstractItemView::AnyKeyPressed);
    middle->addWidget(m_grid, 1);

    auto* presets = new QVBoxLayout;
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

void frmRptScoreCriteria::setupGrid()
{
    const QList<CriteriaColumn>& columns = criteriaColumns();
    for (int i = 0; i < columns.size(); ++i)
        m_grid->setColumnWidth(i, tw(columns.at(i).widthTwips));
    m_grid->horizontalHeader()->setStretchLastSection(true);
}

void frmRptScoreCriteria::setMultiArray(const common::GridArray& ranges)
{
    m_ranges = ranges;
    m_model->refresh();
}

void frmRptScoreCriteria::showDialog()
{
    m_accept = false;
    common::PositionForm(this, 0.3, 0.3);
    setupGrid();
    m_grid->setCurrentIndex(m_model->index(0, 0));
    exec();
}

void frmRptScoreCriteria::preset(int which)
{
    static const AgePreset presets[] = {AgePreset::StandardA, AgePreset::Wma, AgePreset::StandardB, AgePreset::TenYear};
    // A range being typed gives way to the preset.
    if (auto* line = m_grid->findChild<QLineEdit*>(u"txtAge"_s); line && line->isVisible())
        emit m_grid->itemDelegate()->closeEditor(line, QAbstractItemDelegate::RevertModelCache);
    FillAgePreset(m_ranges, presets[which]);
    m_model->refresh();
    m_grid->setCurrentIndex(m_model->index(0, 0));
}

void frmRptScoreCriteria::cmdStdA_Click() { preset(0); }
void frmRptScoreCriteria::cmd5YearUS_Click() { preset(1); }
void frmRptScoreCriteria::cmdStdB_Click() { preset(2); }
void frmRptScoreCriteria::cmd5YearFina_Click() { preset(3); }

void frmRptScoreCriteria::editCell(int row, int column)
{
    const QModelIndex index = m_model->index(row - 1, column);
    m_grid->setCurrentIndex(index);
    m_grid->edit(index);
}

void frmRptScoreCriteria::cmdOk_Click()
{
    // The value still being typed counts.
    if (auto* line = m_grid->findChild<QLineEdit*>(u"txtAge"_s); line && line->isVisible()) {
        if (!m_model->setData(m_grid->currentIndex(), line->text(), Qt::EditRole))
            return;
        emit m_grid->itemDelegate()->closeEditor(line, QAbstractItemDelegate::NoHint);
    }
    const int bad = NormalizeAgeCriteria(m_ranges);
    m_model->refresh();
    if (bad > 0) {
        m_prompt.message(u"The low age cannot be greater than its corresponding high age !"_s);
        setupGrid();
        editCell(bad, 1);
        return;
    }
    m_accept = true;
    accept();
}

void frmRptScoreCriteria::cmdCancel_Click()
{
    m_accept = false;
    reject();
}

} // namespace velmora::reports
