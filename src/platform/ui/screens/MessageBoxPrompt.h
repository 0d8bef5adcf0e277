#pragma once

#include "platform/ui/Prompt.h"

namespace velmora::ui {

// Room a window manager takes beside a window's title for its icon and buttons.
inline constexpr int TitleBarButtonsWidth = 120;

// The program's Prompt: modal message boxes and input boxes on the prompt's owner, else on the
// active window.
class MessageBoxPrompt : public Prompt {
public:
    void message(const QString& text, const QString& title, Icon icon) override;
    Answer yesNo(const QString& text, const QString& title, Icon icon) override;
    Answer okCancel(const QString& text, const QString& title, Icon icon) override;
    Answer yesNoCancel(const QString& text, const QString& title, Icon icon) override;
    QString input(const QString& text, const QString& title, const QString& defaultValue) override;
};

} // namespace velmora::ui
