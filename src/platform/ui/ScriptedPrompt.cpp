/*
 * Records each message and question with its owner at that moment, and answers at once from queues
 * filled beforehand, so nothing blocks. Button questions share one queue through next(), while
 * text inputs have their own; running out of either raises the same unexpected count.
 */
#include "platform/ui/ScriptedPrompt.h"

namespace velmora::ui {

void ScriptedPrompt::message(const QString& text, const QString& title, Icon icon)
{
    if (onMessage)
        onMessage(text);
    m_shown.append({Kind::Message, text, title, icon, owner()});
}

void ScriptedPrompt::record(Kind kind, const QString& text, const QString& title, Icon icon)
{
    m_shown.append({kind, text, title, icon, owner()});
}

// Hands out the oldest answer without checking that it suits the question: a queued Ok comes back
// from yesNo() as Ok.
Answer ScriptedPrompt::next(Answer fallback)
{
    if (m_answers.isEmpty()) {
        ++m_unexpected;
        return fallback;
    }
    return m_answers.dequeue();
}

Answer ScriptedPrompt::yesNo(const QString& text, const QString& title, Icon icon)
{
    m_shown.append({Kind::YesNo, text, title, icon, owner()});
    return next(Answer::No);
}

Answer ScriptedPrompt::yesNoDefaultNo(const QString& text, const QString& title, Icon icon)
{
    m_shown.append({Kind::YesNoDefaultNo, text, title, icon, owner()});
    return next(Answer::No);
}

Answer ScriptedPrompt::yesNoCancel(const QString& text, const QString& title, Icon icon)
{
    m_shown.append({Kind::YesNoCancel, text, title, icon, owner()});
    return next(Answer::Cancel);
}

Answer ScriptedPrompt::okCancel(const QString& text, const QString& title, Icon icon)
{
    m_shown.append({Kind::OkCancel, text, title, icon, owner()});
    const Answer answer = next(Answer::Cancel);
    // A queued Yes becomes Ok and a queued No becomes Cancel, so the caller sees only the two
    // answers this question has.
    return answer == Answer::Ok || answer == Answer::Yes ? Answer::Ok : Answer::Cancel;
}

QString ScriptedPrompt::input(const QString& text, const QString& title, const QString& defaultValue)
{
    // With no input queued the result is an empty text, as on Cancel, not the default value.
    Q_UNUSED(defaultValue);
    m_shown.append({Kind::Input, text, title, Icon::None, owner()});
    if (m_inputs.isEmpty()) {
        ++m_unexpected;
        return QString();
    }
    return m_inputs.dequeue();
}

QStringList ScriptedPrompt::texts() const
{
    QStringList result;
    for (const Shown& s : m_shown)
        result.append(s.text);
    return result;
}

QString ScriptedPrompt::lastText() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }

// The onMessage callback is left in place and goes on being called.
void ScriptedPrompt::clear()
{
    m_shown.clear();
    m_answers.clear();
    m_inputs.clear();
    m_unexpected = 0;
}

} // namespace velmora::ui
