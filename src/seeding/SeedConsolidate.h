#pragma once

#include "common/GridArray.h"

#include <QString>

namespace velmora::database {
class MeetSession;
}

namespace velmora::seeding {

// The warning asked before rained-out finals are consolidated.
QString consolidateWarning();

// Rows of SeedRoundArray whose final is chosen and whose event has more than one round.
bool consolidateQualifies(const common::GridArray& list, int row);

// Makes the round before the final of every chosen event its final: the earlier round's heats,
// lanes, results and places move into the final's fields of each entry or relay, the event loses
// a round and the earlier round's session items go. Each event is done in one transaction, read
// afresh by its key; in a shared meet it is held under its lock for that time only. An event held
// by another user, or one of four rounds, is refused with a message and the others go on.
// Messages are shown through the session's prompt. Returns the number of events consolidated.
int ConsolidateRainedOutFinals(database::MeetSession& session, const common::GridArray& list);

} // namespace velmora::seeding
