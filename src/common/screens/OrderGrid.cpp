/*
 * Shows a GridArray in a table view and lets its cells be typed over. A value written through
 * setData goes to the model's `typed` hook, which makeOrderGrid ties to the delegate's commit. The
 * delegate judges a value in checkCell, which asks the model's check and stores what passes. The
 * check, refusal, style and editable hooks and the accepted signal count rows and columns as the
 * array does, while the view counts from 0, so firstRow and firstColumn are added or subtracted at
 * each crossing.
 */
#include "common/screens/OrderGrid.h"

#include "platform/ui/Prompt.h"

#include <QHeaderView>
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
        // Acceptable for every text, so the validator changes letters but holds back no key and no
        // Enter.
        return Acceptable;
    }
};

// Set on an editor once it has been made ready for typing.
constexpr char Readied[] = "velmoraOrderGridReadied";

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
    // An empty reset makes the view read its cells again after changes made directly through
    // array(), which send no signal. The reset also drops the current cell and the selection.
    beginResetModel();
    endResetModel();
}

// Runs no check itself, so the text must have passed already. With rows from 1 and columns from 0,
// array cell (3, 1) is index (2, 1).
void OrderGridModel::store(int row, int column, const QString& text)
{
    m_array.set(row, column, text);
    const QModelIndex cell = index(row - m_array.firstRow(), column - m_array.firstColumn());
    emit dataChanged(cell, cell);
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
    // The hook is asked for every other role, so it has to return an empty QVariant for those it
    // does not set.
    return style ? style(row, column, role) : QVariant();
}

QVariant OrderGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Headings go by section from 0, whatever the array's first column is; a section past the list
    // gets an empty text.
    if (orientation == Qt::Horizontal)
        return m_headings.value(section);
    return {};
}

Qt::ItemFlags OrderGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Without an `editable` hook no cell takes typing, as the base flags do not include
    // ItemIsEditable.
    if (index.isValid() && editable
        && editable(index.row() + m_array.firstRow(), index.column() + m_array.firstColumn()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool OrderGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !typed)
        return false;
    return typed(index, value.toString());
}

OrderGridDelegate::OrderGridDelegate(QTableView* view, OrderGridModel* model, ui::Prompt& prompt)
    : ui::TypedGridDelegate(view, prompt), m_model(model), m_prompt(prompt)
{
    check = [this](const QModelIndex& cell, const QString& text) { return checkCell(cell, text); };
}

QWidget* OrderGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    QWidget* editor = ui::TypedGridDelegate::createEditor(parent, option, index);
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
    ui::TypedGridDelegate::setEditorData(editor, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    // Only as it opens: the view hands an open editor its cell again when the cell changes.
    if (!line || line->property(Readied).isValid())
        return;
    line->setProperty(Readied, true);
    // A cell opened by a click is selected again once the view has placed its cursor, unless
    // typing has begun meanwhile (it would be typed over).
    line->setModified(false);
    // With the editor as context, the call is dropped if the editor is gone before the timer
    // fires. Since the flag was cleared just above, isModified tells of typing done after that
    // point.
    QTimer::singleShot(0, line, [line] {
        if (!line->isModified())
            line->selectAll();
    });
}

ui::CellAnswer OrderGridDelegate::checkCell(const QModelIndex& cell, const QString& text)
{
    // Leaving a cell commits its editor; a value left as it was is no edit.
    if (text == cell.data(Qt::EditRole).toString())
        return ui::CellAnswer::passed();
    const int row = cell.row() + m_model->array().firstRow();
    const int column = cell.column() + m_model->array().firstColumn();
    // The check may hand back another text than the typed one, and that is what gets stored;
    // without a check the typed text goes in as it is. An empty optional is a refusal, an empty
    // text a value.
    const std::optional<QString> stored = m_model->check ? m_model->check(row, column, text) : text;
    if (!stored) {
        if (m_model->refusal)
            m_prompt.message(m_model->refusal(row, column, text));
        // The typed text stays, selected, for another try.
        return ui::CellAnswer::refused(text);
    }
    m_model->store(row, column, *stored);
    // Sent after the store, so a slot that reads the array finds the new value.
    emit accepted(row, column);
    return ui::CellAnswer::stored();
}

OrderGrid makeOrderGrid(QWidget* parent, const QString& name, ui::Prompt& prompt)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    auto* model = new OrderGridModel(view);
    view->setModel(model);
    auto* delegate = new OrderGridDelegate(view, model, prompt);
    // Until this hook is set, setData refuses every value.
    model->typed = [delegate](const QModelIndex& cell, const QString& text) { return delegate->commit(cell, text); };
    view->setItemDelegate(delegate);
    view->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed
                          | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->hide();
    return {view, model, delegate};
}

} // namespace velmora::common
