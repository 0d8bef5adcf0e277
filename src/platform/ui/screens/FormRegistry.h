#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

#include <functional>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace velmora::ui {

// The program's screens. Each exists once and is created on first use; a caller sets its
// inputs, shows it modally and reads its answers afterwards, so closing (OK or Cancel) only
// hides it. unloadAll() destroys them all, e.g. when the meet is closed or the program ends;
// the owner's end does too, so a screen never outlives what it was made with.
class Forms {
public:
    Forms() = default;
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;
    ~Forms() { unloadAll(); }

    // The screen of type T. The arguments (what the screen works on) are used only when it is made.
    template <class T, class... Args>
    T& get(Args&&... args)
    {
        QPointer<QWidget>& instance = m_byType[std::type_index(typeid(T))];
        if (!instance) {
            T* made = new T(std::forward<Args>(args)...);
            made->setAttribute(Qt::WA_DeleteOnClose, false);
            instance = made;
            add(made);
        }
        return static_cast<T&>(*instance);
    }

    // The screen of type T over `owner`: made with the arguments and then `owner` when first used.
    // A kept screen that another window's command showed before moves over this one while it is
    // hidden: it shows and goes with the window that opened it, not with one closed long ago.
    template <class T, class... Args>
    T& getOver(QWidget* owner, Args&&... args)
    {
        T& form = get<T>(std::forward<Args>(args)..., owner);
        if (form.parentWidget() != owner && !form.isVisible())
            form.setParent(owner, form.windowFlags());
        return form;
    }

    // Destroys the screen of type T when it exists; its next get() makes it afresh.
    template <class T>
    void unload()
    {
        const auto found = m_byType.find(std::type_index(typeid(T)));
        if (found == m_byType.end())
            return;
        QWidget* form = found->second.data();
        m_byType.erase(found);
        m_forms.removeAll(form);
        delete form;
    }

    // A window made by its caller that goes with the others on unloadAll().
    void add(QWidget* form) { m_forms.append(form); }
    void unloadAll();
    // Destroys every screen that `unload` picks, calling afterEach after each one; the others stay.
    void unloadWhere(const std::function<bool(const QWidget&)>& unload, const std::function<void()>& afterEach = {});

private:
    std::unordered_map<std::type_index, QPointer<QWidget>> m_byType;
    QList<QPointer<QWidget>> m_forms;
};

} // namespace velmora::ui
