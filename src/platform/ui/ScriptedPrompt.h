#pragma once

#include "platform/ui/Prompt.h"

#include <QList>
#include <QQueue>
#include <QString>

#include <functional>

namespace velmora::ui {

// Test double of Prompt: records every message and question and answers from a queue.
// A question asked with an empty queue is recorded and answered No (input: empty text),
// and unexpected() then reports it, so a test sees questions it did not script.
class ScriptedPrompt : public Prompt {
public:
    enum class Kind { Message, YesNo, YesNoDefaultNo, YesNoCancel, OkCancel, Input };
    struct Shown {
        Kind kind;
        QString text;
        QString title;
        Icon icon;
        // The window it belonged to (the prompt's owner then); none: the active window.
        QPointer<QObject> owner;
    };

    void message(const QString& text, const QString& title, Icon icon) override;
    Answer yesNo(const QString& text, const QString& title, Icon icon) override;
    Answer yesNoDefaultNo(const QString& text, const QString& title, Icon icon) override;
    Answer yesNoCancel(const QString& text, const QString& title, Icon icon) override;
    // Answered from the same queue: Ok (or Yes) is OK, anything else Cancel.
    Answer okCancel(const QString& text, const QString& title, Icon icon) override;
    QString input(const QString& text, const QString& title, const QString& defaultValue) override;

    // Queue the answers of the coming questions, in order.
    void queueAnswer(Answer answer) { m_answers.enqueue(answer); }
    void queueInput(const QString& text) { m_inputs.enqueue(text); }

    const QList<Shown>& shown() const { return m_shown; }
    QStringList texts() const;          // the texts of everything shown, in order
    QString lastText() const;
    int unexpected() const { return m_unexpected; }
    void clear();

    // Called as each message is shown, before it is recorded: a test notes there what the
    // program held at that moment.
    std::function<void(const QString& text)> onMessage;

protected:
    // Records what was shown, as every question and message here does.
    void record(Kind kind, const QString& text, const QString& title, Icon icon);

private:
    Answer next(Answer fallback);
    QList<Shown> m_shown;
    QQueue<Answer> m_answers;
    QQueue<QString> m_inputs;
    int m_unexpected = 0;
};

} // namespace velmora::ui
