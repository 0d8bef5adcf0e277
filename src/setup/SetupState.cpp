#include "setup/SetupState.h"
