#include "app/AppContext.h"

#include "setup/MeetSetup.h"
#include "setup/screens/EventsScreenLink.h"

namespace velmora::app {

AppContext::AppContext() = default;

AppContext::~AppContext()
{
    // What wireProgram handed the other areas works on this context: it goes with it.
    setup::setupScreenOpener() = {};
    setup::meetSetupServices().reloadMeetSettings = {};
}

} // namespace velmora::app
