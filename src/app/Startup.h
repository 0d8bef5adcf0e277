#pragma once

#include <QString>

namespace velmora::app {

// Prepares the program folder and the meet folder. On failure says why through the Prompt and
// returns false; the program then ends.
bool prepareProgram();

} // namespace velmora::app
