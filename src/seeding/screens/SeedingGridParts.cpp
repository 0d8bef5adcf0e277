/*
 * Builds the captions and grids of the seeding windows and supplies the delegate that edits
 * declaration cells. DeclarationCellMove is the single table of keys that end a cell: the delegate
 * hands it to the shared typing as endingKey and also asks it in its event filter, so both agree
 * on which keys are typing and which are movement. Printable keys are filtered before the line
 * edit sees them; everything else goes on to the base delegate.
 */
#include "seeding/screens/SeedingGridParts.h"

#include "platform/ui/screens/HoldingGrid.h"
#include "seeding/DeclarationsByTeam.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace velmora::seeding {

QLabel* makeGridCaption(QWidget* parent, const QString& name, const QString& text, Qt::Alignment alignment)
{
    auto* caption = new QLabel(text, parent);
    if (!name.isEmpty())
        caption->setObjectName(name);
    caption->setAlignment(alignment);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setStyleSheet(QStringLiteral("color: #0000FF;"));
    return caption;
}

QTableView* makeSeedingGrid(QWidget* parent, const QString& name, QAbstractItemModel* model,
                            QAbstractItemView::SelectionBehavior behavior, ui::GridMessages* messages)
{
    auto* grid = new ui::HoldingGrid(messages, parent);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setSelectionBehavior(behavior);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setVisible(false);
    // Taken from the grid's font at this moment: a text height of 14 gives rows of 20 pixels. A
    // font set later does not change it.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setHighlightSections(false);
    return grid;
}

// Stay and no value differ: Stay is a key that belongs to movement but leads nowhere, while no
// value leaves the key to the cell.
std::optional<ui::CellMove> DeclarationCellMove(const QKeyEvent& key)
{
    const bool shift = key.modifiers() & Qt::ShiftModifier;
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
    case Qt::Key_Right:
        return shift ? ui::CellMove::Stay : ui::CellMove::Down;
    // Qt reports Shift+Tab as this key of its own, with Shift held, so Shift is not tested here.
    case Qt::Key_Backtab:
        return ui::CellMove::Up;
    case Qt::Key_Up:
    case Qt::Key_Left:
        return shift ? ui::CellMove::Stay : ui::CellMove::Up;
    default:
        return std::nullopt;
    }
}

DeclarationCellEditor::DeclarationCellEditor(QAbstractItemView* grid, ui::Prompt& prompt, const QString& editorName,
                                             bool oneLetter)
    : ui::TypedGridDelegate(grid, prompt), m_editorName(editorName), m_oneLetter(oneLetter)
{
    endingKey = DeclarationCellMove;
    opensOnArrival = true;
}

QWidget* DeclarationCellEditor::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    QWidget* editor = ui::TypedGridDelegate::createEditor(parent, option, index);
    editor->setObjectName(m_editorName);
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && m_oneLetter) {
        line->setMaxLength(1);
        line->setAlignment(Qt::AlignCenter);
    }
    return editor;
}

QString DeclarationCellEditor::openingText(const QModelIndex& index) const
{
    const QString code = index.data(Qt::EditRole).toString().trimmed();
    // A code D opens as D and a blank, an empty cell as a single blank.
    return m_oneLetter ? code : code + QLatin1Char(' ');
}

bool DeclarationCellEditor::eventFilter(QObject* object, QEvent* event)
{
    auto* line = qobject_cast<QLineEdit*>(object);
    if (line && line->isVisible() && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const QString typed = key.text();
        // Movement keys, control characters and Ctrl or Alt shortcuts fall through to the base
        // delegate, which ends the cell or runs the shortcut.
        if (!DeclarationCellMove(key) && typed.size() == 1 && typed.at(0).isPrint()
            && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const QChar kept = FilterDeclarationKey(typed.at(0));
            if (!kept.isNull()) {
                if (m_oneLetter) {
                    // The whole text is replaced, since a box limited to one character would
                    // refuse a second one; the selection makes the letter ready to be overwritten.
                    line->setText(QString(kept));
                    line->selectAll();
                } else {
                    // insert replaces whatever is selected, so the first letter typed takes the
                    // place of the opening text.
                    line->insert(QString(kept));
                }
            }
            // Consumed even when the letter was dropped, or the line edit would enter the
            // unfiltered character itself.
            return true;
        }
    }
    return ui::TypedGridDelegate::eventFilter(object, event);
}

} // namespace velmora::seeding
