#include "shell/SessionServices.h"

#include <QtGlobal>

namespace velmora::shell {

namespace {
std::shared_ptr<SessionServices>& installed()
{
    static std::shared_ptr<SessionServices> services;
    return services;
}
} // namespace

SessionServices& sessionServices()
{
    Q_ASSERT(installed());
    return *installed();
}

std::shared_ptr<SessionServices> installSessionServices(std::shared_ptr<SessionServices> services)
{
    auto previous = installed();
    installed() = std::move(services);
    return previous;
}

int countLoggedOn(const UserTable& users)
{
    int count = 0;
    for (int row = 0; row < UserRows; ++row) {
        const int cell = 3 * row + 2;
        if (users.at(cell).startsWith(QLatin1Char('X')))
            ++count;
    }
    return count;
}

} // namespace velmora::shell
