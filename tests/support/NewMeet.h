#pragma once

#include <QString>

namespace velmora::test {

// Puts a copy of a new, empty meet database at `path`. Creating a meet writes every table and
// its default rows, so it is done once per test program and copied for each test.
// False when the meet could not be made or copied.
bool copyNewMeet(const QString& path);

} // namespace velmora::test
