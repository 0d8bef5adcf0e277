#pragma once

namespace velmora::app {

class AppContext;

// Hands the main window what other areas provide: the start-up's report and translation steps
// and the screens its menus open, all working on the context's session.
void wireProgram(AppContext& context);

} // namespace velmora::app
