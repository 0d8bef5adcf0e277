#pragma once

#include "interchange/screens/frmDAMain.h"

namespace velmora::interchange {

// The runs the online-entry screen hands its work to, as the program has them.
OnlineEntryRuns ProgramOnlineEntryRuns(shell::ProgramContext& context);

} // namespace velmora::interchange
