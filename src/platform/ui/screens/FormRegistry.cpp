#include "platform/ui/screens/FormRegistry.h"

namespace velmora::ui {

void Forms::unloadAll()
{
    const auto list = m_forms;
    m_forms.clear();
    m_byType.clear();
    for (const QPointer<QWidget>& f : list)
        delete f.data();
}

} // namespace velmora::ui
