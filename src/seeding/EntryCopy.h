#pragma once

#include "common/GridArray.h"

#include <QString>

namespace velmora::database {
class MeetSession;
}

namespace velmora::seeding {

// What the Copy entries dialog answered.
struct EntryCopyRequest {
    qint64 sourceEvtPtr = 0;
    qint64 targetEvtPtr = 0;
    int copyType = 1;      // 0: copy, then delete the copied rows from the source
    bool inclSeeds = false; // the seed marks travel too
};

// Copies the ticked rows of a CopyEntriesArray (column 6 the tick, column 10 the athlete or relay
// number, column 1 the source event) into the target event, all in one transaction: a new entry
// (or relay with its legs) per ticked row whose athlete, or relay of the same team, letter, age
// and sex, is not in the target yet; with copy type 0 the copied source rows (and legs) go. The
// events are read afresh: a missing source or target, a target with a round done (or, with copy
// type 0, such a source), or one locked by another user, is refused with the dialog's message and
// nothing is written. A failure leaves both events as they were and is reported. Returns the rows copied,
// or -1 when nothing was written because of a refusal or failure.
int CopyTickedEntries(database::MeetSession& session, const EntryCopyRequest& request,
                      const common::GridArray& ticked);

} // namespace velmora::seeding
