#pragma once

#include "platform/ui/Prompt.h"

#include <QString>

#include <functional>

namespace velmora::seeding {

// The two questions of a pad or preview that is closed with changes not yet kept.

// Close (button, menu, Alt+C or Esc): Yes keeps the changes, No throws them away, Cancel stays.
ui::Answer AskSaveBeforeClosing(ui::Prompt& prompt);

// Close on a pad or preview: with `changed`, asks the question above first; Yes runs `keep` (which
// closes the window), No throws the changes away (`changed` false) and runs `close`, Cancel leaves
// the window open. Without changes it simply runs `close`.
void CloseAskingToKeepChanges(ui::Prompt& prompt, bool& changed, const std::function<void()>& keep,
                              const std::function<void()>& close);

// The window's close box: true when the user goes back to `screen` ("Preview Menu",
// "Scratch Pad"); false when the changes are to be thrown away.
bool ReturnBeforeClosing(ui::Prompt& prompt, const QString& screen);

} // namespace velmora::seeding
