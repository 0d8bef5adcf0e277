#pragma once

namespace velmora::app {

// Hands the main window what other areas provide: the start-up's report and translation steps
// and the screens its menus open.
void wireProgram();

} // namespace velmora::app
