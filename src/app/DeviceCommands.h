#pragma once

namespace velmora::app {

class AppContext;

// The timing-device commands: the three timing-system choices of the Set-up menu (also on the
// run screen's Interfaces, Set-up) and the run screen's four Open/Close Serial Port items.
void wireDeviceCommands(AppContext& context);

} // namespace velmora::app
