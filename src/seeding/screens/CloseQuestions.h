#pragma once

#include "platform/ui/Prompt.h"

#include <QString>

namespace velmora::seeding {

// The two questions of a pad or preview that is closed with changes not yet kept.

// Close (button, menu, Alt+C or Esc): Yes keeps the changes, No throws them away, Cancel stays.
ui::Answer AskSaveBeforeClosing(ui::Prompt& prompt);

// The window's close box: true when the user goes back to `screen` ("Preview Menu",
// "Scratch Pad"); false when the changes are to be thrown away.
bool ReturnBeforeClosing(ui::Prompt& prompt, const QString& screen);

} // namespace velmora::seeding
