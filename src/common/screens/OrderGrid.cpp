#include "common/screens/OrderGrid.h"

#include "platform/ui/screens/GridEnterKey.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QValidator>

namespace velmora::common {

namespace {

// Turns what is typed into capitals as it is typed.
class CapitalsValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

void OrderGridModel::setArray(const GridArray& array, const QStringList& headings)
{
    beginResetModel();
    m_array = array;
    m_headings = headings;
    endResetModel();
}

void OrderGridModel::refresh()
{
    beginResetModel();
    endResetModel();
}

int OrderGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_array.rowCount();
}

int OrderGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_array.columnCount();
}

QVariant OrderGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row() + m_array.firstRow();
    const int column = index.column() + m_array.firstColumn();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_array.text(row, column);
    return style ? style(row, column, role) : QVariant();
}

QVariant OrderGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_headings.value(section);
    return {};
}

Qt::ItemFlags OrderGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && editable
        && editable(index.row() + m_array.firstRow(), index.column() + m_array.firstColumn()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool OrderGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const int row = index.row() + m_array.firstRow();
    const int column = index.column() + m_array.firstColumn();
    const std::optional<QString> stored = check ? check(row, column, value.toString()) : value.toString();
    if (!stored)
        return false;
    m_array.set(row, column, *stored);
    emit dataChanged(index, index);
    return true;
}

OrderGridDelegate::OrderGridDelegate(QTableView* view, OrderGridModel* model)
    : QStyledItemDelegate(view), m_view(view), m_model(model)
{
}

QWidget* OrderGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setObjectName(QStringLiteral("gridEditor"));
        if (maxLength > 0)
            line->setMaxLength(maxLength);
        if (upperCase)
            line->setValidator(new CapitalsValidator(line));
    }
    return editor;
}

void OrderGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    QStyledItemDelegate::setEditorData(editor, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        return;
    if (m_reopenIndex.isValid() && m_reopenIndex == index) {
        line->setText(m_reopenText);
        m_reopenIndex = QPersistentModelIndex();
    }
    // Typing replaces the whole value: selected at once, and once more when the view has placed
    // its cursor, unless typing has begun meanwhile (it would be typed over).
    line->setModified(false);
    line->selectAll();
    QTimer::singleShot(0, line, [line] {
        if (!line->isModified())
            line->selectAll();
    });
}

void OrderGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    const QString text = line ? line->text() : QString();
    const int row = index.row() + m_model->array().firstRow();
    const int column = index.column() + m_model->array().firstColumn();
    // Leaving a cell commits its editor; a value left as it was is no edit.
    if (text == index.data(Qt::EditRole).toString())
        return;
    if (model->setData(index, text, Qt::EditRole)) {
        // Moving on waits until the grid has finished with this editor.
        m_posted.post([self = const_cast<OrderGridDelegate*>(this), row, column] { emit self->accepted(row, column); });
        return;
    }
    m_reopenIndex = index;
    m_reopenText = text;
    const QPersistentModelIndex target(index);
    m_posted.post([self = const_cast<OrderGridDelegate*>(this), target, row, column, text] {
        emit self->refused(row, column, text);
        if (!target.isValid())
            return;
        self->m_view->setCurrentIndex(target);
        self->m_view->edit(target);
    });
}

bool OrderGridDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(object, event);
    const ui::GridMessages::Holding holding(&m_posted);
    return ui::StoreCellOnEnter(this, object, event) || QStyledItemDelegate::eventFilter(object, event);
}

OrderGrid makeOrderGrid(QWidget* parent, const QString& name)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    auto* model = new OrderGridModel(view);
    view->setModel(model);
    auto* delegate = new OrderGridDelegate(view, model);
    view->setItemDelegate(delegate);
    view->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed
                          | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->hide();
    return {view, model, delegate};
}

} // namespace velmora::common
