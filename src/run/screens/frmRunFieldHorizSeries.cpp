#include "run/screens/frmRunFieldHorizSeries.h"

#include "common/screens/ScreenHelpers.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "run/FieldSeriesVertical.h"
#include "setup/screens/GridArrayModel.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace velmora::run {

// The attempts of the flight; the mark and wind cells of named rows take typing.
class HorizSeriesModel : public QAbstractTableModel {
public:
    explicit HorizSeriesModel(frmRunFieldHorizSeries& dialog) : QAbstractTableModel(&dialog), m_dialog(dialog) {}

    const common::GridArray& array() const { return m_dialog.m_series.AttemptsArray; }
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
        if (role == Qt::DisplayRole)
            return array().text(row, index.column());
        if (role == Qt::EditRole) {
            const bool reopening = m_reopen == index;
            m_reopen = QModelIndex();
            return reopening ? m_dialog.m_refusedText : array().text(row, index.column()).trimmed();
        }
        if (role == Qt::TextAlignmentRole)
            return int(index.column() == 2 || index.column() == 3 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        const HorizontalSeries& s = m_dialog.m_series;
        switch (section) {
        case 0: return u"Pos"_s;
        case 1: return u"Comp#"_s;
        case 2: return u"Athlete"_s;
        case 3: return u"Team"_s;
        default: break;
        }
        if (section == s.bestColumn())
            return u"Best"_s;
        bool wind = false;
        const int attempt = s.attemptOfColumn(section, wind);
        return wind ? u"Wind"_s : QString::number(attempt);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        bool wind = false;
        const int row = array().firstRow() + index.row();
        if (index.isValid() && m_dialog.m_series.attemptOfColumn(index.column(), wind) > 0
            && !array().text(row, 2).trimmed().isEmpty())
            f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
            return false;
        if (!m_dialog.commit(array().firstRow() + index.row(), index.column(), value.toString())) {
            m_dialog.m_refusedText = value.toString().trimmed();
            QMetaObject::invokeMethod(&m_dialog, [this, index] {
                m_reopen = index;
                m_dialog.m_grid->setCurrentIndex(index);
                m_dialog.m_grid->edit(index);
            }, Qt::QueuedConnection);
            return false;
        }
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
        return true;
    }
    void reload()
    {
        beginResetModel();
        endResetModel();
    }

private:
    frmRunFieldHorizSeries& m_dialog;
    mutable QModelIndex m_reopen;
};

frmRunFieldHorizSeries::frmRunFieldHorizSeries(db::Database& meet, const common::MeetServices& services,
                                               ui::Prompt& prompt, QWidget* parent)
    : QDialog(parent)
    , m_series(meet, services, prompt)
    , m_prompt(prompt)
{
    setObjectName(u"frmRunFieldHorizSeries"_s);
    setWindowTitle(u"Field Series"_s);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    m_caption = new QLabel;
    m_caption->setObjectName(u"lblSeriesCaption"_s);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setStyleSheet(u"font-weight: bold; color: blue;"_s);
    layout->addWidget(m_caption);
    m_grid = new QTableView;
    m_grid->setObjectName(u"TDBGridSeries"_s);
    m_model = new HorizSeriesModel(*this);
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->hide();
    QFont bold = m_grid->horizontalHeader()->font();
    bold.setBold(true);
    m_grid->horizontalHeader()->setFont(bold);
    layout->addWidget(m_grid, 1);
    auto* bottom = new QWidget;
    bottom->setObjectName(u"vsBottBott"_s);
    auto* buttons = new QHBoxLayout(bottom);
    buttons->addStretch();
    m_close = new QPushButton(u"&Close"_s);
    m_close->setObjectName(u"cmdClose"_s);
    buttons->addWidget(m_close);
    buttons->addStretch();
    layout->addWidget(bottom);
    connect(m_close, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

frmRunFieldHorizSeries::~frmRunFieldHorizSeries() = default;

void frmRunFieldHorizSeries::showSeries()
{
    m_series.HeatLanes = HeatLanes;
    m_series.EvtPtr = EvtPtr;
    m_series.MultiPtr = MultiPtr;
    m_series.RndLtr = RndLtr;
    m_series.Abbr = Abbr;
    m_series.Measure = Measure;
    m_series.WindPerAttempt = WindPerAttempt;
    m_series.Distance = Distance;
    m_series.RoundLockCheck = RoundLockCheck;
    m_series.Changed.clear();
    Accept = false;
    m_caption->setText(EvtName);
    try {
        m_series.LoadAttempts();
    } catch (const std::exception& e) {
        const auto* error = dynamic_cast<const errors::Error*>(&e);
        m_prompt.message(u"Error in Field Series: "_s + (error ? error->text() : QString::fromUtf8(e.what())));
        return;
    }
    layOutGrid();
    resize(qMax(760, 24 + m_grid->horizontalHeader()->length()), 200 + 24 * HeatLanes.rowCount());
    common::PositionForm(this, 0.5, 0.25);
    m_close->setFocus();
    exec();
}

void frmRunFieldHorizSeries::layOutGrid()
{
    m_model->reload();
    if (m_model->columnCount() == 0)
        return;
    setup::setColumnWidthTwips(m_grid, 0, 500);
    setup::setColumnWidthTwips(m_grid, 1, 700);
    setup::setColumnWidthTwips(m_grid, 2, 2000);
    setup::setColumnWidthTwips(m_grid, 3, 750);
    for (int c = 4; c < m_series.bestColumn(); ++c) {
        bool wind = false;
        m_series.attemptOfColumn(c, wind);
        setup::setColumnWidthTwips(m_grid, c, wind ? 600 : 900);
    }
    setup::setColumnWidthTwips(m_grid, m_series.bestColumn(), 1000);
}

bool frmRunFieldHorizSeries::commit(int row, int column, const QString& text)
{
    try {
        return m_series.EnterCell(row, column, text);
    } catch (const std::exception& e) {
        const auto* error = dynamic_cast<const errors::Error*>(&e);
        m_prompt.message(u"Error in Field Series: "_s + (error ? error->text() : QString::fromUtf8(e.what())));
    }
    // The grid shows again what is stored.
    try {
        m_series.LoadAttempts();
    } catch (const std::exception&) {
        // Reported above.
    }
    QMetaObject::invokeMethod(this, [this] { m_model->reload(); }, Qt::QueuedConnection);
    return true; // nothing to reopen: the failure is reported
}

void frmRunFieldHorizSeries::cmdClose_Click()
{
    Accept = !m_series.Changed.isEmpty();
    done(QDialog::Accepted);
}

void frmRunFieldHorizSeries::reject()
{
    cmdClose_Click();
}

} // namespace velmora::run
