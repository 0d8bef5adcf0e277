#include "setup/screens/EventsScreenLink.h"
