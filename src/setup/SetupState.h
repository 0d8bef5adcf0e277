#pragma once

#include "common/ProgramTexts.h"

#include <QString>

namespace velmora::setup {

// Flags shared by the events screen and the event editor: the screen sets them before it
// shows the editor, the editor reads and clears them. The application context holds them and
// hands them to both.
struct EventEditorFlags {
    bool AddingEvent = false;     // the editor works on a new event
    bool FirstAddPending = false; // set by each Add; cleared once a new event is saved
    bool EditCancelled = false;   // Cancel was pressed in the editor
};

using common::NotCompletedMessage;

} // namespace velmora::setup
