#include "platform/ui/screens/FormRegistry.h"

#include <QList>

namespace velmora::ui {

namespace {
QList<QPointer<QWidget>>& forms()
{
    static QList<QPointer<QWidget>> list;
    return list;
}
} // namespace

void registerForm(QWidget* form) { forms().append(form); }

void unloadAllForms()
{
    const auto list = forms();
    forms().clear();
    for (const QPointer<QWidget>& f : list)
        delete f.data();
}

} // namespace velmora::ui
