#pragma once

#include "platform/ui/Prompt.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace velmora::ui {

// Passes everything on to another prompt, but says a notice (a damaged meet, say, which every
// command that reads or writes the meet meets again) once in each thing the user does. A message
// that carries the notice, whatever the command put before or after it, is shown as the notice
// alone, the first time in a doing; after it, no message of that doing is shown, the notice's or
// another: what a command says once the notice has been said is said of what it could not do.
// Questions are asked all the same. A doing begins with every key or mouse button the user
// presses outside what this prompt shows, and with every command the program starts (userActs()).
// Messages that wait to be said (what was found as a command ran, say) are said once, each in a
// message of its own, before anything else this prompt shows, and when the program next waits for
// the user, on the window in use: never in the middle of what is being done.
// A disk that refuses a write (full, failing) is said the same way once in a doing: the first
// message after the refusal, the words of the command that met it; the messages that follow in
// that doing are of what it kept the command from doing, and are not shown.
class OnceToldPrompt : public Prompt {
public:
    // `notice` gives the notice as it stands at the moment (empty while there is none); `waiting`
    // hands over the messages that wait to be said and forgets them (none while they cannot be
    // said yet); `refusals` counts the disk's refusals so far (none: not followed).
    OnceToldPrompt(std::shared_ptr<Prompt> shown, std::function<QString()> notice,
                   std::function<QStringList()> waiting = {}, std::function<quint64()> refusals = {});
    ~OnceToldPrompt() override;
    OnceToldPrompt(const OnceToldPrompt&) = delete;
    OnceToldPrompt& operator=(const OnceToldPrompt&) = delete;

    void message(const QString& text, const QString& title, Icon icon) override;
    Answer yesNo(const QString& text, const QString& title, Icon icon) override;
    Answer yesNoDefaultNo(const QString& text, const QString& title, Icon icon) override;
    Answer okCancel(const QString& text, const QString& title, Icon icon) override;
    Answer yesNoCancel(const QString& text, const QString& title, Icon icon) override;
    QString input(const QString& text, const QString& title, const QString& defaultValue) override;
    bool keysTypedOn() const override { return m_shown->keysTypedOn(); }
    void onceKeysTypedOnHaveGone(QObject* context, std::function<void()> then) override
    {
        m_shown->onceKeysTypedOnHaveGone(context, std::move(then));
    }
    void dropKeysTypedOn() override { m_shown->dropKeysTypedOn(); }
    void watchKeys() override { m_shown->watchKeys(); }
    void userActs() override
    {
        m_told.clear();
        m_refusalsBefore = m_refusals ? m_refusals() : 0;
        m_refusalTold = false;
    }
    bool holdsBackMessages() const override
    {
        return !m_told.isEmpty() || (m_refusalTold && m_refusals && m_refusals() != m_refusalsBefore);
    }
    // Says what waits, unless a message of this prompt is showing.
    void sayWaiting();
    // Nothing is read for either any more (the program ends).
    void forget()
    {
        m_notice = {};
        m_waiting = {};
    }

    // Whether the notice has been said in this doing (and still stands).
    bool noticeTold() const { return !m_told.isEmpty() && m_notice && m_told == m_notice(); }
    // Called each time the notice has just been said, once in a doing; empty: nothing.
    void setNoticeSaid(std::function<void()> said) { m_said = std::move(said); }

private:
    class InputWatch;
    // Runs `ask` on the prompt shown, its owner and caption this one's; the user's keys and
    // clicks meanwhile answer it and begin no doing.
    template <class Ask>
    auto shown(Ask ask);

    std::shared_ptr<Prompt> m_shown;
    std::function<QString()> m_notice;
    std::function<QStringList()> m_waiting;
    QString m_told; // the notice said in this doing
    std::function<void()> m_said;
    std::function<quint64()> m_refusals;
    quint64 m_refusalsBefore = 0; // as the doing began
    bool m_refusalTold = false;   // a message said in this doing since the disk refused
    int m_showing = 0;
    std::unique_ptr<InputWatch> m_watch;
};

} // namespace velmora::ui
