#include "platform/ui/Prompt.h"

#include "platform/ui/MessageBoxPrompt.h"

namespace velmora::ui {

namespace {
std::shared_ptr<Prompt>& installed()
{
    static std::shared_ptr<Prompt> prompt;
    return prompt;
}

QString& caption()
{
    static QString text = QStringLiteral("VELMORA");
    return text;
}
} // namespace

Prompt& Prompt::current()
{
    auto& prompt = installed();
    if (!prompt)
        prompt = std::make_shared<MessageBoxPrompt>();
    return *prompt;
}

std::shared_ptr<Prompt> Prompt::install(std::shared_ptr<Prompt> prompt)
{
    auto previous = installed();
    installed() = std::move(prompt);
    return previous;
}

QString messageCaption() { return caption(); }

void setMessageCaption(const QString& text) { caption() = text; }

} // namespace velmora::ui
