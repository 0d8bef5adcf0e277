#include "common/ProgramTexts.h"

namespace velmora::common {

QString NotCompletedMessage()
{
    // Lines are joined by a carriage return; an empty line is two in a row.
    return QStringLiteral("This selection not completed in this release.\r"
                          "For a list of features not completed in this release, click Help / Release Notes.\r"
                          "\r"
                          "Free maintenance updates are available on our web site.\r"
                          "\r"
                          "Please sign up on the web site for e-mail notification of updates:\r"
                          "https://www.velmora.example/updates");
}

} // namespace velmora::common
