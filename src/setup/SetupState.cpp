#include "setup/SetupState.h"

namespace velmora::setup {

EventEditorFlags& eventEditorFlags()
{
    static EventEditorFlags flags;
    return flags;
}

} // namespace velmora::setup
