#include "run/screens/frmRunFieldHorizSeries.h"

#include "run/screens/RunDialogParts.h"

#include "common/WindReadings.h"
#include "common/screens/ScreenHelpers.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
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
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            if (role == Qt::EditRole && m_reopen == index) {
                m_reopen = QModelIndex();
                return m_dialog.m_refusedText;
            }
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
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
            return false;
        const int row = array().firstRow() + index.row();
        using After = frmRunFieldHorizSeries::AfterEdit;
        switch (m_dialog.commit(row, index.column(), value.toString())) {
        case frmRunFieldHorizSeries::Commit::Refused:
            // Typed on past it, the keys waiting behind its message are for the next attempt.
            if (m_dialog.m_moving && m_dialog.m_prompt.keysTypedOn()) {
                m_dialog.afterEdit(After::Move, m_dialog.m_series.NextCell(row, index.column(), m_dialog.m_move));
                return false;
            }
            m_dialog.m_refusedText = value.toString().trimmed();
            m_dialog.afterEdit(After::Reopen, {row, index.column()});
            return false;
        case frmRunFieldHorizSeries::Commit::Failed:
            m_dialog.afterEdit(After::Reload, {row, index.column()});
            return false;
        case frmRunFieldHorizSeries::Commit::StoredElsewhere:
            // The grid shows what the meet holds; keys typed on past it are for the next attempt.
            m_dialog.afterEdit(After::Reload, m_dialog.m_moving && m_dialog.m_prompt.keysTypedOn()
                                                  ? m_dialog.m_series.NextCell(row, index.column(), m_dialog.m_move)
                                                  : HorizontalSeries::Cell{row, index.column()});
            return false;
        case frmRunFieldHorizSeries::Commit::Stored:
            break;
        }
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
        m_dialog.fitColumns();
        // The cursor goes on from the cell just stored, once its editor has closed.
        if (m_dialog.m_moving)
            m_dialog.afterEdit(After::Move, m_dialog.m_series.NextCell(row, index.column(), m_dialog.m_move));
        return true;
    }
    void reopenWithRefusedText(const QModelIndex& index) { m_reopen = index; }
    void reload()
    {
        beginResetModel();
        endResetModel();
    }

private:
    frmRunFieldHorizSeries& m_dialog;
    mutable QModelIndex m_reopen;
};

// The cell editor: opened on the cell's text, all selected; Tab, Shift+Tab, Enter and the up
// and down arrows end the edit and say where the cursor goes once the attempt is stored.
class HorizSeriesDelegate : public QStyledItemDelegate {
public:
    explicit HorizSeriesDelegate(frmRunFieldHorizSeries& dialog) : QStyledItemDelegate(&dialog), m_dialog(dialog) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setObjectName(u"txtAttemptEdit"_s);
        editor->setFrame(false);
        editor->installEventFilter(const_cast<HorizSeriesDelegate*>(this));
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* line = static_cast<QLineEdit*>(editor);
        line->setText(index.data(Qt::EditRole).toString());
        line->selectAll();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* line = qobject_cast<QLineEdit*>(watched);
        if (line && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            HorizontalSeries::Move move;
            if (frmRunFieldHorizSeries::moveOfKey(key->key(), key->modifiers(), move)) {
                m_dialog.m_moving = true;
                m_dialog.m_move = move;
                auto* self = const_cast<HorizSeriesDelegate*>(this);
                emit self->commitData(line);
                emit self->closeEditor(line, QAbstractItemDelegate::NoHint);
                m_dialog.m_moving = false;
                // Still inside this key's handling: the next cell (or the refused one) is open
                // before any later key is taken, however fast the keys come.
                m_dialog.runAfterEdit();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    frmRunFieldHorizSeries& m_dialog;
};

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
    m_grid->setItemDelegate(new HorizSeriesDelegate(*this));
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

void frmRunFieldHorizSeries::afterEdit(AfterEdit what, const HorizontalSeries::Cell& cell)
{
    m_after = what;
    m_afterCell = cell;
    // An edit ended by a key runs this before that key's handling ends; one ended otherwise (a
    // click elsewhere) once its editor has closed.
    if (!m_moving)
        QMetaObject::invokeMethod(this, [this] { runAfterEdit(); }, Qt::QueuedConnection);
}

void frmRunFieldHorizSeries::runAfterEdit()
{
    const AfterEdit what = m_after;
    m_after = AfterEdit::Nothing;
    const common::GridArray& a = m_series.AttemptsArray;
    switch (what) {
    case AfterEdit::Nothing:
        return;
    case AfterEdit::Move:
        goTo(m_afterCell);
        return;
    case AfterEdit::Reload:
        // The failure is reported: the grid shows what is stored, the cursor where it was.
        m_model->reload();
        goTo(m_afterCell);
        return;
    case AfterEdit::Reopen:
        if (a.rowCount() == 0 || m_afterCell.row < a.firstRow() || m_afterCell.row > a.lastRow())
            return;
        const QModelIndex index = m_model->index(m_afterCell.row - a.firstRow(), m_afterCell.column);
        m_grid->setCurrentIndex(index);
        if (m_grid->indexWidget(index))
            return;
        m_model->reopenWithRefusedText(index);
        m_grid->edit(index);
        return;
    }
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
    m_grid->setCurrentIndex(index);
    m_grid->scrollTo(index);
    // A key typed meanwhile may have opened the cell already: it keeps what was typed.
    if (QWidget* open = m_grid->indexWidget(index))
        open->setFocus();
    else if (index.flags() & Qt::ItemIsEditable)
        m_grid->edit(index);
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
        if (attempt)
            goTo(m_series.NextCell(row, current.column(), move));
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
        m_refusal->setText(m_series.NamedRow(row)
                               ? u"\""_s + typed + u"\" not taken: marks are typed in the attempt columns."_s
                               : u"\""_s + typed + u"\" not taken: this row has no athlete."_s);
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
    Accept = !m_series.Changed.isEmpty();
    done(QDialog::Accepted);
}

void frmRunFieldHorizSeries::reject()
{
    cmdClose_Click();
}

} // namespace velmora::run
