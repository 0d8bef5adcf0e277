#include "setup/screens/frmEvtMultiAge.h"

#include "common/screens/ScreenHelpers.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/screens/Typing.h"
#include "setup/MultiAgeGroups.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora::setup {

// The grid's column of each group's final kind (shown only where the event has preliminaries).
constexpr int FinalKindColumn = 3;

// The grid of the groups: the cursor moves only between the cells that can be edited.
class MultiAgeGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    bool prelimFinal = false;

    int lastEditable() const { return prelimFinal ? FinalKindColumn : FinalKindColumn - 1; }

    // Where the key that ends a cell goes on to: along the row's editable cells and on to the next
    // row's Low Age, or back; a row down or up. None past the first or the last row.
    QModelIndex target(const QModelIndex& from, ui::CellMove move) const
    {
        return ui::TypedGridDelegate::CellWithinColumns(*model(), from, move, 1, lastEditable());
    }

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        const QModelIndex at = currentIndex();
        if (!at.isValid() || (action != MoveNext && action != MovePrevious))
            return QTableWidget::moveCursor(action, modifiers);
        const QModelIndex to = target(at, action == MoveNext ? ui::CellMove::Next : ui::CellMove::Previous);
        return to.isValid() ? to : at;
    }
};

namespace {

const QString FinalKindLetters = QStringLiteral("ABCDE");

// Ages take digits and blanks, three at most; the final kind is chosen from its list, or typed
// as its letter.
class MultiAgeDelegate : public ui::TypedGridDelegate {
public:
    using ui::TypedGridDelegate::TypedGridDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        if (index.column() == FinalKindColumn) {
            auto* combo = new QComboBox(parent);
            combo->addItems(FinalKindDescriptions());
            combo->setMaxVisibleItems(5);
            // A choice from the list ends the cell at once.
            connect(combo, &QComboBox::activated, combo, [this, combo] {
                const_cast<MultiAgeDelegate*>(this)->end(combo, ui::CellMove::Stay);
            });
            return combo;
        }
        auto* edit = new QLineEdit(parent);
        edit->setMaxLength(3);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), edit));
        return edit;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // Once: the cell redrawn under it keeps what was chosen.
            if (combo->property("velmoraKindShown").toBool())
                return;
            combo->setProperty("velmoraKindShown", true);
            const int at = FinalKindLetters.indexOf(index.data(Qt::UserRole).toString().trimmed());
            combo->setCurrentIndex(at < 0 ? 0 : at);
            return;
        }
        ui::TypedGridDelegate::setEditorData(editor, index);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // A final kind is typed as its letter, A to E in either case; other keys that would
        // change it are ignored.
        auto* combo = qobject_cast<QComboBox*>(object);
        if (combo && event->type() == QEvent::KeyPress && !combo->view()->isVisible()) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString typed = key->text().toUpper();
            const int at = typed.size() == 1 ? FinalKindLetters.indexOf(typed.at(0)) : -1;
            if (at >= 0) {
                combo->setCurrentIndex(at);
                return true;
            }
            if (!key->text().isEmpty() && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter
                && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab && key->key() != Qt::Key_Escape)
                return true;
        }
        return ui::TypedGridDelegate::eventFilter(object, event);
    }
};

} // namespace

frmEvtMultiAge::frmEvtMultiAge(ui::Prompt& prompt, QWidget* parent) : QDialog(parent), m_prompt(prompt)
{
    setObjectName(QStringLiteral("frmEvtMultiAge"));
    setWindowTitle(QStringLiteral("Multiple Age Groups"));
    setModal(true);
    MultiArray.redim(1, MultiAgeRowCount, 0, 5);
    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    m_grid = new MultiAgeGrid(MultiAgeRowCount, 6, this);
    m_grid->setObjectName(QStringLiteral("TDBGridMultiAge"));
    m_delegate = new MultiAgeDelegate(m_grid, m_prompt);
    m_delegate->check = [this](const QModelIndex& cell, const QString& text) { return cellTyped(cell, text); };
    m_delegate->endingKey = ui::TypedGridDelegate::EnterTabAndArrowKeys;
    m_delegate->target = [this](const QModelIndex& from, ui::CellMove move) { return m_grid->target(from, move); };
    m_delegate->opensOnArrival = true;
    // The grid opens on the first row's number, which takes no typing: an age typed there, and
    // Enter, go on to the row's Low Age.
    m_delegate->typingGoesTo = [this](const QModelIndex& cell) {
        return cell.column() == 0 ? m_grid->model()->index(cell.row(), 1) : QModelIndex();
    };
    m_grid->setItemDelegate(m_delegate);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed
                            | QAbstractItemView::DoubleClicked);
    m_grid->setHorizontalHeaderLabels({QStringLiteral(" "), QStringLiteral("Low Age"), QStringLiteral("High Age"),
                                       QStringLiteral("#Final Heats"), QString(), QString()});
    connect(m_grid, &QTableWidget::cellChanged, this, &frmEvtMultiAge::cellEdited);
    auto* caption = new QLabel(this);
    caption->setObjectName(QStringLiteral("lblGridCaption"));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    QPalette blue = caption->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    caption->setPalette(blue);
    left->addWidget(caption);
    left->addWidget(m_grid, 1);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* help = new QLabel(QStringLiteral("- Enter up to 24 Age Group ranges to provide separate scoring and finish for each "
                                           "age group.\n- Age Groups cannot overlap and there can be no gaps within the "
                                           "lowest age and the highest age.\n- The highest age permitted is 109.\n- If the "
                                           "event has prelims and finals, specify how many heats in finals for each Age Group."),
                            this);
    help->setObjectName(QStringLiteral("pnlMiddle"));
    help->setWordWrap(true);
    help->setFixedWidth(ui::twipsToPixels(4200));
    right->addWidget(help);
    const std::pair<const char*, const char*> presets[] = {{"cmdStdA", "Standard &A"}, {"cmdStdB", "Standard &B"},
                                                           {"cmd5YearUS", "&WMA"},     {"cmd5YearFina", "10 &Year"}};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(presets[i].second), this);
        button->setObjectName(QString::fromLatin1(presets[i].first));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, i] { preset(i); });
        right->addWidget(button);
    }
    right->addStretch();
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("vsBottBott"));
    auto* barLayout = new QHBoxLayout(bar);
    auto* ok = new QPushButton(QStringLiteral("&OK"), bar);
    ok->setObjectName(QStringLiteral("cmdOk"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), bar);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // A click on Cancel leaves the keyboard in an age still being typed, which Cancel drops: it is
    // not judged on its way to the button.
    cancel->setFocusPolicy(Qt::TabFocus);
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    barLayout->addWidget(ok);
    barLayout->addWidget(cancel);
    right->addWidget(bar);
    layout->addLayout(right);
    connect(ok, &QPushButton::clicked, this, &frmEvtMultiAge::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &frmEvtMultiAge::cmdCancel_Click);
    resize(ui::twipsToPixels(10000), ui::twipsToPixels(7200));
}

int frmEvtMultiAge::showMultiAge()
{
    Accept = false;
    m_grid->prelimFinal = PrelimFinal;
    findChild<QLabel*>(QStringLiteral("lblGridCaption"))
        ->setText(QStringLiteral("AGE RANGE = %1 TO %2").arg(LowAge).arg(HighAge));
    ConfigMultiAgeGrid();
    common::PositionForm(this, 0.5, 0.3);
    m_grid->setCurrentCell(0, 0);
    // The ages are typed from the opening.
    m_grid->setFocus();
    return exec();
}

void frmEvtMultiAge::ConfigMultiAgeGrid()
{
    m_loading = true;
    const QStringList kinds = FinalKindDescriptions();
    for (int row = 1; row <= MultiAgeRowCount; ++row) {
        for (int column = 0; column <= 5; ++column) {
            auto* item = new QTableWidgetItem;
            const QString text = MultiArray.text(row, column);
            if (column == FinalKindColumn) {
                const int at = FinalKindLetters.indexOf(text.trimmed());
                item->setData(Qt::UserRole, text);
                item->setText(at >= 0 && text.trimmed().size() == 1 ? kinds.at(at) : QString());
            } else {
                item->setText(text);
            }
            // Text cells, never ticked: the row's number and the hidden ones take no typing.
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (column >= 1 && column <= FinalKindColumn)
                flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            item->setTextAlignment(column == FinalKindColumn ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) : Qt::Alignment(Qt::AlignCenter));
            m_grid->setItem(row - 1, column, item);
        }
    }
    const int widths[] = {600, 1000, 1000, 2000, 0, 25};
    for (int column = 0; column <= 5; ++column)
        m_grid->setColumnWidth(column, ui::twipsToPixels(widths[column]));
    m_grid->setColumnHidden(FinalKindColumn, !PrelimFinal);
    m_grid->setColumnHidden(4, true);
    m_grid->setColumnHidden(5, PrelimFinal);
    m_loading = false;
}

void frmEvtMultiAge::showKind(int row, const QString& letter)
{
    MultiArray.set(row + 1, FinalKindColumn, letter);
    const QScopedValueRollback<bool> loading(m_loading, true);
    QTableWidgetItem* item = m_grid->item(row, FinalKindColumn);
    item->setData(Qt::UserRole, letter);
    const int at = FinalKindLetters.indexOf(letter);
    item->setText(at >= 0 ? FinalKindDescriptions().at(at) : QString());
}

ui::CellAnswer frmEvtMultiAge::cellTyped(const QModelIndex& cell, const QString& text)
{
    const int row = cell.row();
    const int column = cell.column();
    if (column == FinalKindColumn) {
        // A final kind reads as 0 and always passes.
        const int at = FinalKindDescriptions().indexOf(text);
        showKind(row, at >= 0 ? QString(FinalKindLetters.at(at)) : QString());
        return ui::CellAnswer::stored();
    }
    const QString age = text.trimmed();
    if (!AgeCellAllowed(age)) {
        m_prompt.message(QStringLiteral("Ages limited to 0 to 109 !"));
        return ui::CellAnswer::refused();
    }
    MultiArray.set(row + 1, column, age);
    const QScopedValueRollback<bool> loading(m_loading, true);
    m_grid->item(row, column)->setText(age);
    return ui::CellAnswer::stored();
}

void frmEvtMultiAge::cellEdited(int row, int column)
{
    // A cell written otherwise than by its editor, as one typed into it.
    if (m_loading || column < 1 || column > FinalKindColumn)
        return;
    QTableWidgetItem* item = m_grid->item(row, column);
    if (column == FinalKindColumn) {
        showKind(row, item->data(Qt::UserRole).toString());
        return;
    }
    if (!m_delegate->commit(m_grid->model()->index(row, column), item->text())) {
        // Refused: the cell shows what it held.
        const QScopedValueRollback<bool> loading(m_loading, true);
        item->setText(MultiArray.text(row + 1, column));
    }
}

void frmEvtMultiAge::editCell(int row, int column)
{
    m_grid->setFocus();
    m_delegate->open(m_grid->model()->index(row - 1, column));
}

void frmEvtMultiAge::preset(int which)
{
    // An age being typed gives way to the preset's, which runs no checks; a final kind being
    // chosen is kept, as the preset keeps every row's.
    if (m_grid->currentColumn() == FinalKindColumn)
        m_delegate->commitOpen();
    else
        m_delegate->discardOpen();
    const MultiAgePreset presets[] = {MultiAgePreset::StandardA, MultiAgePreset::StandardB, MultiAgePreset::FiveYear,
                                      MultiAgePreset::TenYear};
    ApplyMultiAgePreset(MultiArray, presets[which], LowAge, HighAge);
    ConfigMultiAgeGrid();
    m_grid->setCurrentCell(0, 0);
}

void frmEvtMultiAge::cmdOk_Click()
{
    // The age still being typed counts; one refused is corrected first.
    if (!m_delegate->commitOpenForButton())
        return;
    const MultiAgeProblem problem = NormalizeAndCheckMultiAge(MultiArray, LowAge, HighAge);
    ConfigMultiAgeGrid();
    if (!problem.ok()) {
        m_prompt.message(problem.message);
        m_delegate->returnTo(m_grid->model()->index(problem.row - 1, problem.column));
        editCell(problem.row, problem.column);
        return;
    }
    Accept = true;
    accept();
}

void frmEvtMultiAge::cmdCancel_Click()
{
    Accept = false;
    reject();
}

void frmEvtMultiAge::reject()
{
    // Cancel keeps nothing: an age still being typed is dropped unjudged, as the window closes.
    m_delegate->discardOpen();
    QDialog::reject();
}

void frmEvtMultiAge::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_C && (event->modifiers() & Qt::AltModifier)) {
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace velmora::setup
