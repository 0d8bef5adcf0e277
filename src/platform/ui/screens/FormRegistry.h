#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>
#include <utility>

namespace velmora::ui {

// Screens exist once and are created on first use; a caller sets their inputs, shows them
// modally and reads their answers afterwards, so closing (OK or Cancel) only hides them.
// unloadAllForms() destroys them all, e.g. when the meet is closed or the program ends.
void registerForm(QWidget* form);
void unloadAllForms();

// The arguments (what the screen works on) are used only when the screen is made; a screen
// outlives no context, as unloadAllForms() runs before its context goes.
template <class T, class... Args>
T& form(Args&&... args)
{
    static QPointer<T> instance;
    if (!instance) {
        instance = new T(std::forward<Args>(args)...);
        instance->setAttribute(Qt::WA_DeleteOnClose, false);
        registerForm(instance);
    }
    return *instance;
}

} // namespace velmora::ui
