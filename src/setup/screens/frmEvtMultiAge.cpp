#include "setup/screens/frmEvtMultiAge.h"

#include "common/screens/ScreenHelpers.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "setup/MultiAgeGroups.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora::setup {

// The grid of the groups: Enter moves on as Tab does, and the cursor moves only between the
// cells that can be edited.
class MultiAgeGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    bool prelimFinal = false;
    // Set while Enter or Tab stores the cell it ends.
    bool keyEnding = false;

    // A refused age opens its cell again: before the key that ended it is done, so the key typed
    // next lands in it; left otherwise (a click elsewhere), once its edit has closed.
    void reopenRefused(int row, int column)
    {
        m_reopen = model()->index(row, column);
        if (!keyEnding)
            QMetaObject::invokeMethod(this, [this] { reopenNow(); }, Qt::QueuedConnection);
    }
    bool refusedToReopen() const { return m_reopen.isValid(); }
    void reopenNow()
    {
        if (!m_reopen.isValid())
            return;
        const QModelIndex cell = m_reopen;
        m_reopen = QPersistentModelIndex();
        setCurrentIndex(cell);
        edit(cell);
    }

    int lastEditable() const { return prelimFinal ? 3 : 2; }
    // Stores what the open cell editor holds.
    void commitOpenEditor()
    {
        if (state() != QAbstractItemView::EditingState)
            return;
        QWidget* editor = QApplication::focusWidget();
        while (editor && editor->parentWidget() != viewport())
            editor = editor->parentWidget();
        if (editor) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        const QModelIndex at = currentIndex();
        if (!at.isValid())
            return QTableWidget::moveCursor(action, modifiers);
        int row = at.row();
        int column = at.column();
        if (action == MoveNext) {
            if (column < 1)
                column = 1;
            else if (column < lastEditable())
                ++column;
            else if (row + 1 < rowCount())
                ++row, column = 1;
            return model()->index(row, column);
        }
        if (action == MovePrevious) {
            if (column > 1)
                --column;
            else if (row > 0)
                --row, column = lastEditable();
            return model()->index(row, column);
        }
        return QTableWidget::moveCursor(action, modifiers);
    }

private:
    QPersistentModelIndex m_reopen;
};

namespace {

// Ages take digits and blanks, three at most; the final kind is chosen from its list.
class MultiAgeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.column() == 3) {
            auto* combo = new QComboBox(parent);
            combo->addItems(FinalKindDescriptions());
            combo->setMaxVisibleItems(5);
            connect(combo, &QComboBox::activated, combo, [this, combo] {
                auto* self = const_cast<MultiAgeDelegate*>(this);
                emit self->commitData(combo);
                emit self->closeEditor(combo);
            });
            return combo;
        }
        auto* edit = new QLineEdit(parent);
        edit->setMaxLength(3);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), edit));
        (void)option;
        return edit;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const int at = QStringLiteral("ABCDE").indexOf(index.data(Qt::UserRole).toString());
            combo->setCurrentIndex(at < 0 ? 0 : at);
            return;
        }
        auto* edit = static_cast<QLineEdit*>(editor);
        edit->setText(index.data(Qt::EditRole).toString());
        edit->selectAll();
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, QString(QLatin1Char("ABCDE"[combo->currentIndex() < 0 ? 0 : combo->currentIndex()])),
                           Qt::UserRole);
            return;
        }
        model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
    }
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Enter stores the cell and moves on, as Tab does.
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // A final kind is typed as its letter, A to E in either case; other keys that would
            // change it are ignored.
            if (auto* combo = qobject_cast<QComboBox*>(object); combo && !combo->view()->isVisible()) {
                const QString typed = key->text().toUpper();
                const int at = typed.size() == 1 ? QStringLiteral("ABCDE").indexOf(typed.at(0)) : -1;
                if (at >= 0) {
                    combo->setCurrentIndex(at);
                    emit commitData(combo);
                    return true;
                }
                if (!key->text().isEmpty() && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter
                    && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Escape)
                    return true;
            }
            const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
            QAbstractItemDelegate::EndEditHint move = QAbstractItemDelegate::NoHint;
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab)
                && held == Qt::NoModifier)
                move = QAbstractItemDelegate::EditNextItem;
            else if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && held == Qt::ShiftModifier))
                move = QAbstractItemDelegate::EditPreviousItem;
            if (move != QAbstractItemDelegate::NoHint) {
                auto* editor = qobject_cast<QWidget*>(object);
                auto* grid = static_cast<MultiAgeGrid*>(parent());
                grid->keyEnding = true;
                emit commitData(editor);
                grid->keyEnding = false;
                // A refused age opens again for the next key; a stored one moves on.
                if (grid->refusedToReopen()) {
                    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                    grid->reopenNow();
                } else {
                    emit closeEditor(editor, move);
                }
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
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
    m_grid->setItemDelegate(new MultiAgeDelegate(m_grid));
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
            if (column == 3) {
                const int at = QStringLiteral("ABCDE").indexOf(text.trimmed());
                item->setData(Qt::UserRole, text);
                item->setText(at >= 0 && text.trimmed().size() == 1 ? kinds.at(at) : QString());
            } else {
                item->setText(text);
            }
            if (column == 0 || column >= 4)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            item->setTextAlignment(column == 3 ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) : Qt::Alignment(Qt::AlignCenter));
            m_grid->setItem(row - 1, column, item);
        }
    }
    const int widths[] = {600, 1000, 1000, 2000, 0, 25};
    for (int column = 0; column <= 5; ++column)
        m_grid->setColumnWidth(column, ui::twipsToPixels(widths[column]));
    m_grid->setColumnHidden(3, !PrelimFinal);
    m_grid->setColumnHidden(4, true);
    m_grid->setColumnHidden(5, PrelimFinal);
    m_loading = false;
}

void frmEvtMultiAge::cellEdited(int row, int column)
{
    if (m_loading || column < 1 || column > 3)
        return;
    QTableWidgetItem* item = m_grid->item(row, column);
    if (column == 3) {
        const QString letter = item->data(Qt::UserRole).toString();
        MultiArray.set(row + 1, 3, letter);
        m_loading = true;
        const int at = QStringLiteral("ABCDE").indexOf(letter);
        item->setText(at >= 0 ? FinalKindDescriptions().at(at) : QString());
        m_loading = false;
        return;
    }
    const QString text = item->text().trimmed();
    if (!AgeCellAllowed(text)) {
        m_prompt.message(QStringLiteral("Ages limited to 0 to 109 !"));
        m_loading = true;
        item->setText(MultiArray.text(row + 1, column));
        m_loading = false;
        // Typed on past the message, the keys were for the cells after it: the cell shows what it
        // held and the cursor goes on, as from a stored age.
        if (!m_prompt.keysTypedOn())
            m_grid->reopenRefused(row, column);
        return;
    }
    MultiArray.set(row + 1, column, text);
}

void frmEvtMultiAge::editCell(int row, int column)
{
    m_grid->setCurrentCell(row - 1, column);
    m_grid->edit(m_grid->model()->index(row - 1, column));
}

void frmEvtMultiAge::preset(int which)
{
    m_grid->commitOpenEditor();
    const MultiAgePreset presets[] = {MultiAgePreset::StandardA, MultiAgePreset::StandardB, MultiAgePreset::FiveYear,
                                      MultiAgePreset::TenYear};
    ApplyMultiAgePreset(MultiArray, presets[which], LowAge, HighAge);
    ConfigMultiAgeGrid();
    m_grid->setCurrentCell(0, 0);
}

void frmEvtMultiAge::cmdOk_Click()
{
    m_grid->commitOpenEditor();
    const MultiAgeProblem problem = NormalizeAndCheckMultiAge(MultiArray, LowAge, HighAge);
    ConfigMultiAgeGrid();
    if (!problem.ok()) {
        m_prompt.message(problem.message);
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

void frmEvtMultiAge::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_C && (event->modifiers() & Qt::AltModifier)) {
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace velmora::setup
