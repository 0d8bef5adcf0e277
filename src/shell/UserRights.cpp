#include "shell/UserRights.h"

namespace velmora::shell {

int userClassForRow(int row)
{
    if (row <= 0)
        return 1;
    if (row <= 3)
        return 2;
    if (row <= 5)
        return 3;
    return 4;
}

CommandRights rightsFor(const QString&)
{
    return {};
}

Refusal checkCommand(const QString& command, const RightsState& state)
{
    const CommandRights r = rightsFor(command);
    if (state.importExportBusy && !r.ignoresBusy)
        return Refusal::Busy;
    if (r.needsMeet && !state.meetOpen)
        return Refusal::NoMeet;
    if (r.refusesReport && state.userClass == 4)
        return Refusal::Report;
    if (r.refusesClerk && state.userClass == 3)
        return Refusal::Clerk;
    if (r.refusesRun && state.userClass == 2)
        return Refusal::Run;
    if (r.adminSingleUser && (state.multiUser || state.userClass != 1))
        return Refusal::AdminSingleUser;
    if (r.adminOnly && state.userClass != 1)
        return Refusal::AdminOnly;
    return Refusal::None;
}

} // namespace velmora::shell
