#include "run/screens/HeatGrid.h"

#include "platform/ui/screens/GridEnterKey.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

#include <utility>

namespace velmora::run {

Qt::ItemFlags HeatGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = setup::GridArrayModel::flags(index);
    if (index.isValid() && editable && editable(arrayRow(index.row()), index.column()))
        f |= Qt::ItemIsEditable;
    if (index.isValid() && draggable && draggable(arrayRow(index.row())))
        f |= Qt::ItemIsDragEnabled;
    if (index.isValid() && rowDropped)
        f |= Qt::ItemIsDropEnabled;
    return f;
}

bool HeatGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !columnCheck)
        return false;
    return columnCheck(arrayRow(index.row()), index.column(), value.toString());
}

namespace {
const QString RowMime = QStringLiteral("application/x-velmora-heat-row");
}

QStringList HeatGridModel::mimeTypes() const
{
    return {RowMime};
}

QMimeData* HeatGridModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setData(RowMime, QByteArray::number(arrayRow(indexes.first().row())));
    return data;
}

bool HeatGridModel::dropMimeData(const QMimeData* data, Qt::DropAction, int row, int, const QModelIndex& parent)
{
    if (!data || !data->hasFormat(RowMime) || !rowDropped)
        return false;
    const int target = parent.isValid() ? parent.row() : row;
    if (target < 0 || target >= rowCount())
        return false;
    bool ok = false;
    const int from = data->data(RowMime).toInt(&ok);
    if (!ok)
        return false;
    rowDropped(from, arrayRow(target));
    // The screen reloads the heat itself: nothing for the view to do with the drop.
    return false;
}

void HeatGridModel::refreshCells()
{
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void HeatGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    if (hasPendingText) {
        line->setText(pendingText);
        hasPendingText = false;
    } else {
        line->setText(index.data(Qt::DisplayRole).toString().trimmed());
    }
    line->selectAll();
}

void HeatGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // Enter moves on only from a value that was stored.
    m_stored = model->setData(index, line->text(), Qt::EditRole);
}

void HeatGridDelegate::reopenRefused(const QModelIndex& index, const QString& text)
{
    m_reopenCell = index;
    m_reopenText = text;
    // Left with Enter, the cell opens again before Enter's handling ends; left otherwise (a click
    // elsewhere), once the edit that was refused has closed.
    QMetaObject::invokeMethod(this, [this] { reopenNow(); }, Qt::QueuedConnection);
}

bool HeatGridDelegate::goOnInstead(std::function<void()> move)
{
    if (!m_keyEnding)
        return false;
    m_goOn = std::move(move);
    return true;
}

void HeatGridDelegate::reopenNow()
{
    if (!m_reopenCell.isValid())
        return;
    const QModelIndex index = m_reopenCell;
    m_reopenCell = QPersistentModelIndex();
    m_view->setCurrentIndex(index);
    if (QWidget* open = m_view->indexWidget(index)) {
        open->setFocus();
        return;
    }
    pendingText = m_reopenText;
    hasPendingText = true;
    m_view->edit(index);
}

bool HeatGridDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (!editor || event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(object, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = ui::IsGridEnterKey(key);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (!enter && !tab)
        return QStyledItemDelegate::eventFilter(object, event);
    const QModelIndex cell = m_view->currentIndex();
    m_stored = false;
    m_passRefused = false;
    m_goOn = nullptr;
    m_keyEnding = true;
    emit commitData(editor);
    m_keyEnding = false;
    if (m_reopenCell.isValid()) {
        // Refused: the cell stays, open again, and the next key is typed into it.
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        reopenNow();
    } else if (m_goOn) {
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        std::exchange(m_goOn, nullptr)();
    } else if (tab) {
        emit closeEditor(editor, key->key() == Qt::Key_Tab ? QAbstractItemDelegate::EditNextItem
                                                           : QAbstractItemDelegate::EditPreviousItem);
    } else {
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (m_stored || m_passRefused)
            ui::MoveDownAfterEnter(m_view, cell);
    }
    return true;
}

HeatGridRefusedTyping::HeatGridRefusedTyping(QAbstractItemView* view,
                                             std::function<QString(const QModelIndex&, const QString&)> refusal,
                                             std::function<bool(const QString&)> tell)
    : QObject(view), m_view(view), m_refusal(std::move(refusal)), m_tell(std::move(tell))
{
    view->installEventFilter(this);
}

bool HeatGridRefusedTyping::tellGathered()
{
    if (m_typed.isEmpty())
        return false;
    const QModelIndex cell = m_cell;
    const QString typed = m_typed;
    m_cell = QPersistentModelIndex();
    m_typed.clear();
    const QString why = cell.isValid() ? m_refusal(cell, typed) : QString();
    return !why.isEmpty() && m_tell(why);
}

bool HeatGridRefusedTyping::eventFilter(QObject* object, QEvent* event)
{
    if (object != m_view)
        return QObject::eventFilter(object, event);
    if (event->type() == QEvent::FocusOut) {
        // A click elsewhere ends the value too; said once the click is done.
        if (!m_typed.isEmpty())
            QMetaObject::invokeMethod(this, [this] { tellGathered(); }, Qt::QueuedConnection);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QModelIndex current = m_view->currentIndex();
    if (m_typed.isEmpty() || current != QModelIndex(m_cell)) {
        m_typed.clear();
        m_cell = QPersistentModelIndex();
    }
    const QString text = key->text();
    const bool typing = !text.isEmpty() && text.at(0).isPrint()
                        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typing) {
        if (!current.isValid() || (current.flags() & Qt::ItemIsEditable) || m_refusal(current, text).isEmpty())
            return false;
        m_cell = current;
        m_typed += text;
        return true;
    }
    if (m_typed.isEmpty())
        return false;
    if (key->key() == Qt::Key_Backspace) {
        m_typed.chop(1);
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        m_typed.clear();
        m_cell = QPersistentModelIndex();
        return false;
    }
    // Whatever ends the value says why it was not stored; Enter does nothing more, unless the
    // official typed on past it.
    const bool typedOn = tellGathered();
    if (!ui::IsGridEnterKey(key))
        return false;
    if (typedOn)
        ui::MoveDownAfterEnter(m_view, current);
    return true;
}

} // namespace velmora::run
