#pragma once

#include "platform/ui/Prompt.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::ui {

// The non-fatal messages of a loop or a shared procedure, kept until the command that ran it
// shows them: the work goes on past each failure and nothing waits on an OK button half-way
// (a shared meet stays free for the other computers meanwhile).
class Messages {
public:
    void message(const QString& text, const QString& title = QString(), Icon icon = Icon::Information);
    void error(const QString& text, const QString& title = QString()) { message(text, title, Icon::Error); }

    bool isEmpty() const { return m_items.isEmpty(); }
    QStringList texts() const;

    // Shows the collected messages one after another, in the order they came, and forgets them.
    void show(Prompt& prompt);

private:
    struct Item {
        QString text;
        QString title;
        Icon icon;
    };
    QList<Item> m_items;
};

// A prompt that keeps what it is told in a Messages, to be shown later in one go. A question
// is never asked: it answers No, Cancel or an empty text.
class CollectingPrompt : public Prompt {
public:
    explicit CollectingPrompt(Messages& messages) : m_messages(messages) {}
    void message(const QString& text, const QString& title, Icon icon) override { m_messages.message(text, title, icon); }
    Answer yesNo(const QString&, const QString&, Icon) override { return Answer::No; }
    Answer okCancel(const QString&, const QString&, Icon) override { return Answer::Cancel; }
    Answer yesNoCancel(const QString&, const QString&, Icon) override { return Answer::Cancel; }
    QString input(const QString&, const QString&, const QString&) override { return QString(); }

private:
    Messages& m_messages;
};

} // namespace velmora::ui
