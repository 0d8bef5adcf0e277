#pragma once

#include "platform/ui/Prompt.h"

#include <QMessageBox>

#include <memory>

namespace velmora::ui {

// Room a window manager takes beside a window's title for its icon and buttons.
inline constexpr int TitleBarButtonsWidth = 120;

class KeysTypedAhead;

// The program's Prompt: modal message boxes and input boxes on the prompt's owner, else on the
// active window. A box takes only keys pressed on purpose, after a pause in the typing: the keys
// typed ahead of it and on while it shows wait and, once it is answered, go on to the window they
// were typed for (KeysTypedAhead).
class MessageBoxPrompt : public Prompt {
public:
    MessageBoxPrompt();
    ~MessageBoxPrompt() override;
    void message(const QString& text, const QString& title, Icon icon) override;
    Answer yesNo(const QString& text, const QString& title, Icon icon) override;
    Answer yesNoDefaultNo(const QString& text, const QString& title, Icon icon) override;
    Answer okCancel(const QString& text, const QString& title, Icon icon) override;
    Answer yesNoCancel(const QString& text, const QString& title, Icon icon) override;
    QString input(const QString& text, const QString& title, const QString& defaultValue) override;
    bool keysTypedOn() const override;
    void onceKeysTypedOnHaveGone(QObject* context, std::function<void()> then) override;
    void dropKeysTypedOn() override;
    void watchKeys() override;

private:
    int run(const QString& text, const QString& title, Icon icon, QMessageBox::StandardButtons buttons,
            QMessageBox::StandardButton defaultButton);
    // Shows the box modally, the keys typed ahead of it held back meanwhile.
    int exec(QDialog& box, QWidget* over);

    std::unique_ptr<KeysTypedAhead> m_typedAhead;
};

} // namespace velmora::ui
