/*
 * Counts the users marked as logged on in a user table.
 */
#include "shell/SessionServices.h"


namespace velmora::shell {

int countLoggedOn(const UserTable& users)
{
    int count = 0;
    for (int row = 0; row < UserRows; ++row) {
        // Three cells a row, marker last: row 2 gives cell 8.
        const int cell = 3 * row + 2;
        if (users.at(cell).startsWith(QLatin1Char('X')))
            ++count;
    }
    return count;
}

} // namespace velmora::shell
