/*
 * Puts the question about changes not yet kept when a window closes, and picks from the answer
 * which of the caller's callbacks runs; storing and closing are left to those callbacks.
 */
#include "seeding/screens/CloseQuestions.h"

namespace velmora::seeding {

ui::Answer AskSaveBeforeClosing(ui::Prompt& prompt)
{
    return prompt.yesNoCancel(QStringLiteral("Data has changed and has not been saved.\n\nSave Now ?"), prompt.caption());
}

void CloseAskingToKeepChanges(ui::Prompt& prompt, bool& changed, const std::function<void()>& keep,
                              const std::function<void()>& close)
{
    if (changed) {
        const ui::Answer answer = AskSaveBeforeClosing(prompt);
        if (answer == ui::Answer::Cancel)
            return;
        if (answer == ui::Answer::Yes) {
            // The close callback is skipped here because keep closes the window itself.
            keep();
            return;
        }
        // Cleared before close runs, so that code reading the flag during the closing finds
        // nothing left to ask about.
        changed = false;
    }
    close();
}

bool ReturnBeforeClosing(ui::Prompt& prompt, const QString& screen)
{
    return prompt.yesNo(QStringLiteral("Changes have been made !\nReturn to ") + screen
                            + QStringLiteral(" ?\nAnswer No to exit without saving changes."),
                        prompt.caption())
           == ui::Answer::Yes;
}

} // namespace velmora::seeding
