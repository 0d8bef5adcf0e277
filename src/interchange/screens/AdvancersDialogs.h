#pragma once

#include "interchange/AdvancersExport.h"

namespace velmora::shell {
struct ProgramContext;
} // namespace velmora::shell

namespace velmora::interchange {

// The running program's Export Advancers (frmExportAdvancers, kept for the whole run so its
// boxes keep what the user last entered) and Custom Select Advancers (frmExportAdvancerSelect).
AdvancersDialogs ProgramAdvancersDialogs(shell::ProgramContext& context);

} // namespace velmora::interchange
