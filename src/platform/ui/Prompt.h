#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace velmora::ui {

enum class Icon { None, Information, Warning, Error, Question };

enum class Answer { Ok, Cancel, Yes, No };

// The one way logic speaks to the user: messages and questions. The program shows them as
// message boxes; tests hand a ScriptedPrompt that records them and answers from a queue.
class Prompt {
public:
    virtual ~Prompt() = default;

    // A message with an OK button.
    virtual void message(const QString& text, const QString& title = QString(),
                         Icon icon = Icon::Information) = 0;
    // A Yes/No question; returns Answer::Yes or Answer::No.
    virtual Answer yesNo(const QString& text, const QString& title = QString(),
                         Icon icon = Icon::Question) = 0;
    // An OK/Cancel question; returns Answer::Ok or Answer::Cancel. A prompt without buttons of
    // its own asks it as Yes/No (Yes standing for OK).
    virtual Answer okCancel(const QString& text, const QString& title = QString(), Icon icon = Icon::Question)
    {
        return yesNo(text, title, icon) == Answer::Yes ? Answer::Ok : Answer::Cancel;
    }
    // A Yes/No question whose default is No: Enter, as Esc, leaves things as they are, and Yes is
    // chosen only on purpose. A prompt without a default of its own asks it as yesNo().
    virtual Answer yesNoDefaultNo(const QString& text, const QString& title = QString(), Icon icon = Icon::Question)
    {
        return yesNo(text, title, icon);
    }
    // A Yes/No/Cancel question.
    virtual Answer yesNoCancel(const QString& text, const QString& title = QString(),
                               Icon icon = Icon::Question) = 0;
    // An input box; returns the text typed, or an empty string on Cancel (as the input box did).
    virtual QString input(const QString& text, const QString& title = QString(),
                          const QString& defaultValue = QString()) = 0;

    // True right after a message or question was answered while keys the official typed on past
    // it (or ahead of it) wait to go on: the value it was about ended with the key that brought
    // it up, and those keys are for what comes after it, so a refused value is not reopened for
    // correcting. A prompt that shows nothing on screen has none.
    virtual bool keysTypedOn() const { return false; }
    // Runs `then`, while `context` lives, once the keys typed on past the last message or question
    // have all gone where they were typed for (or were not used): at once when none wait. What a
    // screen held back about those keys is said then, in one message, after the last of them.
    virtual void onceKeysTypedOnHaveGone(QObject* context, std::function<void()> then)
    {
        if (context)
            then();
    }
    // The keys typed on past the last message or question, waiting to go on, are not used: what
    // they were typed for did not come (a form's OK refused). They are dropped, and the official
    // is told how many, as for keys whose window has closed. A prompt that holds none does nothing.
    virtual void dropKeysTypedOn() {}

    // The program's windows are up: a prompt that holds back the keys typed ahead of what it shows
    // watches the official's keys from now on, so that a window opened on a key also takes the
    // keys typed right after that key.
    virtual void watchKeys() {}

    // A command the user asked for begins (the dispatcher of the program's commands says so): a
    // prompt that says something once for each thing the user does starts afresh.
    virtual void userActs() {}
    // Whether a message said now would be held back: what the user is doing has already been
    // told of a refusal of the disk (or of a notice) that what follows comes of.
    virtual bool holdsBackMessages() const { return false; }

    // An error message: the error icon and an OK button.
    void error(const QString& text, const QString& title = QString()) { message(text, title, Icon::Error); }

    // The caption of the message boxes when a caller names none.
    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }

    // The window that what is shown now belongs to (set through PromptOwner); none: the active
    // window.
    QObject* owner() const { return m_owner; }

private:
    friend class PromptOwner;
    QString m_caption = QStringLiteral("VELMORA");
    QPointer<QObject> m_owner;
};

// While it lives, the messages and questions of `prompt` belong to `window`: they stay over the
// window that asks, whichever window is active meanwhile (a preview closing cannot take them
// with it). The owner before it comes back at its end.
class PromptOwner {
public:
    PromptOwner(Prompt& prompt, QObject* window) : m_prompt(prompt), m_previous(prompt.m_owner)
    {
        prompt.m_owner = window;
    }
    ~PromptOwner() { m_prompt.m_owner = m_previous; }
    PromptOwner(const PromptOwner&) = delete;
    PromptOwner& operator=(const PromptOwner&) = delete;

private:
    Prompt& m_prompt;
    QPointer<QObject> m_previous;
};

} // namespace velmora::ui
