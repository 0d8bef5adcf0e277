#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

namespace velmora::ui {

// Screens exist once and are created on first use; a caller sets their inputs, shows them
// modally and reads their answers afterwards, so closing (OK or Cancel) only hides them.
// unloadAllForms() destroys them all, e.g. when the meet is closed or the program ends.
void registerForm(QWidget* form);
void unloadAllForms();

template <class T>
T& form()
{
    static QPointer<T> instance;
    if (!instance) {
        instance = new T();
        instance->setAttribute(Qt::WA_DeleteOnClose, false);
        registerForm(instance);
    }
    return *instance;
}

} // namespace velmora::ui
