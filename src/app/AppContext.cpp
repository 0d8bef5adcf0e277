#include "app/AppContext.h"

#include "setup/MeetSetup.h"
#include "setup/screens/EventsScreenLink.h"
#include "shell/MeetSessionServices.h"
#include "shell/Startup.h"

namespace velmora::app {

AppContext::AppContext()
    : m_previousServices(shell::installSessionServices(std::make_shared<shell::MeetSessionServices>(m_session)))
{
}

AppContext::~AppContext()
{
    // What wireProgram handed the other areas works on this context: it goes with it.
    shell::startupHooks() = {};
    setup::setupScreenOpener() = {};
    setup::meetSetupServices().reloadMeetSettings = {};
    shell::installSessionServices(m_previousServices);
}

} // namespace velmora::app
