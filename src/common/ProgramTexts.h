#pragma once

#include <QString>

namespace velmora::common {

// The program's notice for a choice it offers but does not carry out yet.
QString NotCompletedMessage();

} // namespace velmora::common
