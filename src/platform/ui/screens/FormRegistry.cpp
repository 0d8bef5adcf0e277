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

void Forms::unloadWhere(const std::function<bool(const QWidget&)>& unload, const std::function<void()>& afterEach)
{
    // A screen may make or unload others while events run: work on a copy, each one guarded.
    const auto list = m_forms;
    for (const QPointer<QWidget>& f : list) {
        if (!f || !unload(*f))
            continue;
        QWidget* form = f.data();
        m_forms.removeAll(form);
        for (auto it = m_byType.begin(); it != m_byType.end();) {
            if (it->second.data() == form)
                it = m_byType.erase(it);
            else
                ++it;
        }
        delete form;
        if (afterEach)
            afterEach();
    }
}

} // namespace velmora::ui
