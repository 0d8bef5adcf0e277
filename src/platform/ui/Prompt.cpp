#include "platform/ui/Prompt.h"
