#include "run/screens/frmRunFieldHorizSeries.h"

#include "run/screens/RunDialogParts.h"

#include "common/WindReadings.h"
#include "common/screens/ScreenHelpers.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Typing.h"
#include "platform/ui/screens/WindowKeys.h"
#include "run/FieldSeriesVertical.h"
#include "setup/screens/GridArrayModel.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace velmora::run {

namespace {

ui::CellMove cellMoveOf(HorizontalSeries::Move move)
{
    switch (move) {
    case HorizontalSeries::Move::Forward: return ui::CellMove::Next;
    case HorizontalSeries::Move::Back: return ui::CellMove::Previous;
    case HorizontalSeries::Move::Down: return ui::CellMove::Down;
    case HorizontalSeries::Move::Up: return ui::CellMove::Up;
    }
    return ui::CellMove::Stay;
}

HorizontalSeries::Move seriesMoveOf(ui::CellMove move)
{
    switch (move) {
    case ui::CellMove::Previous: return HorizontalSeries::Move::Back;
    case ui::CellMove::Down: return HorizontalSeries::Move::Down;
    case ui::CellMove::Up: return HorizontalSeries::Move::Up;
    case ui::CellMove::Next:
    case ui::CellMove::Stay: break;
    }
    return HorizontalSeries::Move::Forward;
}

} // namespace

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
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            bool wind = false;
            const QString text = array().text(row, index.column());
            // Winds read as everywhere else in the program: signed, one decimal. A reading kept
            // as "none" shows blank but opens as kept, so a cell passed over stays as it was.
            if (m_dialog.m_series.attemptOfColumn(index.column(), wind) > 0 && wind) {
                const QString shown = common::ShownWindReading(text, m_dialog.m_services.formats());
                return role == Qt::EditRole && shown.isEmpty() ? text.trimmed() : shown;
            }
            return role == Qt::EditRole ? text.trimmed() : text;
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
    // A value written into a cell, as typed into it and left.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void rowChanged(int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); }
    void reload()
    {
        beginResetModel();
        endResetModel();
    }

private:
    frmRunFieldHorizSeries& m_dialog;
};

// The cell editor: opened on the cell's text (a wind kept as "none" as it is kept), all selected.
class HorizSeriesDelegate : public ui::TypedGridDelegate {
public:
    using ui::TypedGridDelegate::TypedGridDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setObjectName(u"txtAttemptEdit"_s);
        editor->setFrame(false);
        return editor;
    }

protected:
    QString openingText(const QModelIndex& index) const override { return index.data(Qt::EditRole).toString(); }
};

bool HorizSeriesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    return m_dialog.m_delegate->commit(index, value.toString());
}

frmRunFieldHorizSeries::frmRunFieldHorizSeries(db::Database& meet, const common::MeetServices& services,
                                               ui::Prompt& prompt, QWidget* parent)
    : QDialog(parent)
    , m_series(meet, services, prompt)
    , m_prompt(prompt)
    , m_services(services)
{
    setObjectName(u"frmRunFieldHorizSeries"_s);
    setWindowTitle(u"Field Series"_s);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    m_caption = makeGridCaption(u"lblSeriesCaption"_s);
    layout->addWidget(m_caption);
    m_grid = new QTableView;
    m_grid->setObjectName(u"TDBGridSeries"_s);
    m_model = new HorizSeriesModel(*this);
    m_grid->setModel(m_model);
    m_delegate = new HorizSeriesDelegate(m_grid, prompt);
    m_delegate->check = [this](const QModelIndex& cell, const QString& text) { return checkAttempt(cell, text); };
    // Tab and Enter go on to the next attempt, Shift+Tab back, the arrows to the same attempt of
    // the athlete below or above, each by the series' own order.
    m_delegate->endingKey = [](const QKeyEvent& key) -> std::optional<ui::CellMove> {
        HorizontalSeries::Move move;
        if (!moveOfKey(key.key(), key.modifiers(), move))
            return std::nullopt;
        return cellMoveOf(move);
    };
    m_delegate->target = [this](const QModelIndex& from, ui::CellMove move) {
        const common::GridArray& a = m_series.AttemptsArray;
        const HorizontalSeries::Cell to = m_series.NextCell(a.firstRow() + from.row(), from.column(), seriesMoveOf(move));
        m_refusal->clear();
        return m_model->index(to.row - a.firstRow(), to.column);
    };
    m_delegate->opensOnArrival = true;
    m_grid->setItemDelegate(m_delegate);
    m_grid->installEventFilter(this);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->hide();
    QFont bold = m_grid->horizontalHeader()->font();
    bold.setBold(true);
    m_grid->horizontalHeader()->setFont(bold);
    layout->addWidget(m_grid, 1);
    m_refusal = new QLabel;
    m_refusal->setObjectName(u"lblRefused"_s);
    m_refusal->setStyleSheet(u"color: #b00000; font-weight: bold;"_s);
    m_refusal->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_refusal);
    m_close = addCentredButtonBar(layout, {{u"cmdClose"_s, u"&Close"_s}}).at(0);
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
    m_typedBefore.end();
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
    fitColumns();
    common::PositionForm(this, 0.5, 0.25);
    m_close->setFocus();
    // The series opens where typing starts: the first athlete's first open attempt. The cell is
    // current at once, so a key typed before its editor opens still lands in it.
    for (int r = 1; r <= m_series.AttemptsArray.lastRow(); ++r) {
        if (m_series.NamedRow(r) && m_series.FirstOpenAttempt(r)) {
            const HorizontalSeries::Cell first{r, m_series.FirstOpenAttempt(r)};
            m_grid->setFocus();
            m_grid->setCurrentIndex(m_model->index(r - m_series.AttemptsArray.firstRow(), first.column));
            QMetaObject::invokeMethod(this, [this, first] { goTo(first); }, Qt::QueuedConnection);
            break;
        }
    }
    exec();
    store = {};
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
    // The layout's widths, wider where a mark (feet and inches run longest) or a name needs it.
    common::WidenColumnsToCells(m_grid);
}

void frmRunFieldHorizSeries::fitColumns()
{
    common::WidenColumnsToCells(m_grid);
    int wanted = 24 + m_grid->horizontalHeader()->length();
    if (const QScreen* screen = this->screen())
        wanted = qMin(wanted, screen->availableGeometry().width());
    if (wanted > width())
        resize(wanted, height());
}

frmRunFieldHorizSeries::Commit frmRunFieldHorizSeries::commit(int row, int column, const QString& text)
{
    try {
        // Keys typed on past a message were typed against the attempts as the grid showed them
        // then, whatever it shows by the time they go on.
        const common::GridArray before = m_series.AttemptsArray;
        std::optional<QString> typedAgainst;
        if (const common::GridArray* typed = m_typedBefore.shown(); typed && row <= typed->lastRow())
            typedAgainst = typed->text(row, column);
        const HorizontalSeries::Entry entry =
            m_series.EnterTyped(row, column, text, typedAgainst, m_typedBefore.gathered());
        m_typedBefore.afterAnswer(m_prompt, this, before, [this](const QList<common::StoredElsewhere>& refused) {
            if (!refused.isEmpty())
                m_prompt.message(common::StoredElsewhereText(refused, u"series"_s));
        });
        if (common::GridArray* typed = m_typedBefore.shown(); typed && entry == HorizontalSeries::Entry::Stored) {
            // What this screen stored stands for the keys still to come.
            const common::GridArray& now = m_series.AttemptsArray;
            for (int c = now.firstColumn(); c <= now.lastColumn() && row <= typed->lastRow(); ++c)
                if (now.value(row, c) != before.value(row, c))
                    typed->set(row, c, now.value(row, c));
        }
        switch (entry) {
        case HorizontalSeries::Entry::Stored:
            return Commit::Stored;
        case HorizontalSeries::Entry::Refused:
            return Commit::Refused;
        case HorizontalSeries::Entry::StoredElsewhere:
            // The series shows what the meet holds, the other computer's attempts with it.
            m_series.LoadAttempts();
            return Commit::StoredElsewhere;
        }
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
    return Commit::Failed;
}

ui::CellAnswer frmRunFieldHorizSeries::checkAttempt(const QModelIndex& cell, const QString& text)
{
    if (!(cell.flags() & Qt::ItemIsEditable))
        return ui::CellAnswer::held();
    const int row = m_series.AttemptsArray.firstRow() + cell.row();
    const int column = cell.column();
    // What is stored is shown once the editor has closed: the grid reads the series again, the
    // cursor on the cell (or going on from it).
    const auto shownAgain = [this, row, column](bool open) {
        return [this, row, column, open] {
            m_model->reload();
            if (open)
                goTo({row, column});
            else
                m_grid->setCurrentIndex(m_model->index(row - m_series.AttemptsArray.firstRow(), column));
        };
    };
    switch (commit(row, column, text)) {
    case Commit::Stored:
        m_model->rowChanged(cell.row());
        fitColumns();
        return ui::CellAnswer::stored();
    case Commit::Refused:
        return ui::CellAnswer::refused(text.trimmed());
    case Commit::StoredElsewhere:
        // Keys typed on past its message are for the next attempt.
        if (m_delegate->keyEnding() && m_prompt.keysTypedOn())
            return ui::CellAnswer::passed().then(shownAgain(false));
        return ui::CellAnswer::held().then(shownAgain(true));
    case Commit::Failed:
        break;
    }
    // Not stored, and said: the attempt opens again with what was typed, as after any refusal.
    return ui::CellAnswer::refused(text.trimmed()).then(shownAgain(false));
}

bool frmRunFieldHorizSeries::moveOfKey(int key, Qt::KeyboardModifiers modifiers, HorizontalSeries::Move& move)
{
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    using Move = HorizontalSeries::Move;
    switch (key) {
    case Qt::Key_Tab:
        move = held == Qt::ShiftModifier ? Move::Back : Move::Forward;
        return held == Qt::NoModifier || held == Qt::ShiftModifier;
    case Qt::Key_Backtab:
        move = Move::Back;
        return held == Qt::NoModifier || held == Qt::ShiftModifier;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        move = Move::Forward;
        return held == Qt::NoModifier;
    case Qt::Key_Down:
        move = Move::Down;
        return held == Qt::NoModifier;
    case Qt::Key_Up:
        move = Move::Up;
        return held == Qt::NoModifier;
    default:
        return false;
    }
}

void frmRunFieldHorizSeries::goTo(const HorizontalSeries::Cell& cell)
{
    const common::GridArray& a = m_series.AttemptsArray;
    if (a.rowCount() == 0 || cell.row < a.firstRow() || cell.row > a.lastRow())
        return;
    const QModelIndex index = m_model->index(cell.row - a.firstRow(), cell.column);
    m_refusal->clear();
    m_grid->scrollTo(index);
    // A key typed meanwhile may have opened the cell already: it keeps what was typed.
    m_delegate->open(index);
}

bool frmRunFieldHorizSeries::gridKey(QKeyEvent* key)
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return false;
    const int row = m_series.AttemptsArray.firstRow() + current.row();
    bool wind = false;
    const bool attempt = m_series.attemptOfColumn(current.column(), wind) > 0;
    HorizontalSeries::Move move;
    if (moveOfKey(key->key(), key->modifiers(), move)) {
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        const HorizontalSeries::Cell to = m_series.NextCell(row, current.column(), move);
        const bool forward = move == HorizontalSeries::Move::Forward;
        // Tab past the last attempt (Shift+Tab before the first) leaves the grid for Close.
        const bool round = forward ? (to.row < row || (to.row == row && to.column <= current.column()))
                                   : (to.row > row || (to.row == row && to.column >= current.column()));
        if (attempt && tab && round)
            ui::WindowKeys::leaveGrid(*m_grid, forward);
        else if (attempt)
            goTo(to);
        else if (m_series.NamedRow(row) && move == HorizontalSeries::Move::Forward)
            goTo({row, m_series.FirstOpenAttempt(row) ? m_series.FirstOpenAttempt(row) : m_series.markColumn(1)});
        else
            return false;
        return true;
    }
    // A key typed where nothing is stored is refused where the official sees it, never lost unseen.
    const QString typed = key->text();
    if (!typed.isEmpty() && typed.at(0).isPrint() && !(current.flags() & Qt::ItemIsEditable)) {
        QApplication::beep();
        // The characters typed on one cell one after the other are named together.
        const bool more = !m_refusal->text().isEmpty() && current == QModelIndex(m_refusedAt);
        m_refusedTyped = more ? m_refusedTyped + typed : typed;
        m_refusedAt = current;
        m_refusal->setText(m_series.NamedRow(row)
                               ? u"\""_s + m_refusedTyped + u"\" not taken: marks are typed in the attempt columns."_s
                               : u"\""_s + m_refusedTyped + u"\" not taken: this row has no athlete."_s);
        return true;
    }
    return false;
}

bool frmRunFieldHorizSeries::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress && gridKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmRunFieldHorizSeries::cmdClose_Click()
{
    // The attempt still open is stored first, then what the attempts make of the round, both
    // while the window is open: a write refused leaves it as typed, the keyboard where it was.
    if (!ui::StoreByButton(*m_delegate, [this] { return m_series.Changed.isEmpty() || !store || store(); }))
        return;
    Accept = !m_series.Changed.isEmpty();
    done(QDialog::Accepted);
}

void frmRunFieldHorizSeries::reject()
{
    cmdClose_Click();
}

} // namespace velmora::run
