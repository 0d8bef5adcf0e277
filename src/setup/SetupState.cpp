#include "setup/SetupState.h"

namespace velmora::setup {

EventEditorFlags& eventEditorFlags()
{
    static EventEditorFlags flags;
    return flags;
}

QString NotCompletedMessage()
{
    // Lines are joined by a carriage return; an empty line is two in a row.
    return QStringLiteral("This selection not completed in this release.\r"
                          "For a list of features not completed in this release, click Help / Release Notes.\r\r"
                          "Maintenance updates are free: each one completes more of the program.\r"
                          "Notices of new updates are posted on our web site as they become available.");
}

} // namespace velmora::setup
