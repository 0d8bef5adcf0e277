#include "setup/screens/EventsScreenLink.h"

namespace velmora::setup {

ScreenOpener& setupScreenOpener()
{
    static ScreenOpener opener;
    return opener;
}

} // namespace velmora::setup
