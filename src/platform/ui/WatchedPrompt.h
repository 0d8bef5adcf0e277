/*
 * Wraps one prompt in another of the same interface. The six calls that show something set a
 * single flag and then forward, handing back any answer unchanged; the three about keys typed on
 * are forwarded without setting it. Nothing here clears the flag, so one object answers for one
 * stretch of work, read through spoke() at its end.
 */
#pragma once

#include "platform/ui/Prompt.h"

namespace velmora::ui {

// Passes everything on to another prompt and remembers whether anything was said, so a caller
// can tell a step that failed with its own message from one that merely found nothing.
class WatchedPrompt : public Prompt {
public:
    explicit WatchedPrompt(Prompt& shown) : m_shown(shown) { setCaption(shown.caption()); }

    void message(const QString& text, const QString& title, Icon icon) override
    {
        // Set before forwarding, so spoke() is already true during the forwarded call and stays
        // true if that call throws.
        m_spoke = true;
        m_shown.message(text, title, icon);
    }
    Answer yesNo(const QString& text, const QString& title, Icon icon) override
    {
        m_spoke = true;
        return m_shown.yesNo(text, title, icon);
    }
    Answer yesNoDefaultNo(const QString& text, const QString& title, Icon icon) override
    {
        m_spoke = true;
        return m_shown.yesNoDefaultNo(text, title, icon);
    }
    Answer okCancel(const QString& text, const QString& title, Icon icon) override
    {
        m_spoke = true;
        return m_shown.okCancel(text, title, icon);
    }
    Answer yesNoCancel(const QString& text, const QString& title, Icon icon) override
    {
        m_spoke = true;
        return m_shown.yesNoCancel(text, title, icon);
    }
    QString input(const QString& text, const QString& title, const QString& defaultValue) override
    {
        m_spoke = true;
        return m_shown.input(text, title, defaultValue);
    }

    bool keysTypedOn() const override { return m_shown.keysTypedOn(); }
    void onceKeysTypedOnHaveGone(QObject* context, std::function<void()> then) override
    {
        m_shown.onceKeysTypedOnHaveGone(context, std::move(then));
    }
    void dropKeysTypedOn() override { m_shown.dropKeysTypedOn(); }

    bool spoke() const { return m_spoke; }

private:
    // Held by reference and not owned: the prompt passed in must outlive this object.
    Prompt& m_shown;
    bool m_spoke = false;
};

} // namespace velmora::ui
