/*
 * Each overload notes where the keyboard is, runs the store, and puts the keyboard back if the
 * store returns false; an empty store counts as stored.
 */
#include "platform/ui/screens/ButtonStore.h"

#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Typing.h"

#include <QAbstractItemView>
#include <QPointer>

namespace velmora::ui {

bool StoreByButton(TypedGridDelegate& grid, const ButtonStore& store)
{
    QAbstractItemView* view = qobject_cast<QAbstractItemView*>(grid.parent());
    // Noted before the commit and the store, either of which may close the editor or change the
    // rows; a persistent index follows its cell or turns invalid.
    const QPersistentModelIndex cell = view ? QPersistentModelIndex(view->currentIndex()) : QPersistentModelIndex();
    const bool wasOpen = view && cell.isValid() && view->indexWidget(cell) != nullptr;
    if (!grid.commitOpenForButton())
        return false;
    if (!store || store())
        return true;
    if (!view)
        return false;
    grid.returnTo(cell);
    if (wasOpen && cell.isValid())
        grid.open(cell);
    return false;
}

bool StoreByButton(TypedForm& form, QWidget* field, const ButtonStore& store)
{
    // Becomes null if the box is deleted while the store runs, and the return is then skipped.
    const QPointer<QWidget> keyboardWasIn = field;
    if (!store || store())
        return true;
    if (keyboardWasIn)
        form.returnTo(keyboardWasIn);
    return false;
}

bool StoreByButton(Prompt& prompt, QWidget* field, const ButtonStore& store)
{
    const QPointer<QWidget> keyboardWasIn = field;
    if (!store || store())
        return true;
    prompt.dropKeysTypedOn();
    if (keyboardWasIn)
        keyboardWasIn->setFocus(Qt::OtherFocusReason);
    return false;
}

} // namespace velmora::ui
