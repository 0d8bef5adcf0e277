#pragma once

namespace velmora::database {

// The classes of a meet's users, by the row a user logs in with; what each may run is the
// shell's rights table.
enum class UserClass { Admin = 1, Run = 2, Clerk = 3, Report = 4 };

} // namespace velmora::database
