#include "platform/ui/Prompt.h"

#include <QDebug>

namespace velmora::ui {

namespace {

// Stands in until the program installs its message boxes (a tool or a test that installed
// nothing): the texts go to the log and every question gets its "no" answer, so nothing blocks.
class UnattendedPrompt : public Prompt {
public:
    void message(const QString& text, const QString& title, Icon) override { qWarning().noquote() << title << text; }
    Answer yesNo(const QString& text, const QString& title, Icon icon) override
    {
        message(text, title, icon);
        return Answer::No;
    }
    Answer yesNoCancel(const QString& text, const QString& title, Icon icon) override
    {
        message(text, title, icon);
        return Answer::Cancel;
    }
    QString input(const QString& text, const QString& title, const QString&) override
    {
        message(text, title, Icon::None);
        return QString();
    }
};

std::shared_ptr<Prompt>& installed()
{
    static std::shared_ptr<Prompt> prompt;
    return prompt;
}
} // namespace

Prompt& Prompt::current()
{
    static UnattendedPrompt unattended;
    const auto& prompt = installed();
    return prompt ? *prompt : unattended;
}

std::shared_ptr<Prompt> Prompt::install(std::shared_ptr<Prompt> prompt)
{
    auto previous = installed();
    installed() = std::move(prompt);
    return previous;
}

} // namespace velmora::ui
