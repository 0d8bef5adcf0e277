#pragma once

#include "run/ResultEntry.h"
#include "run/RunRound.h"

#include <QString>

namespace velmora::database {
class MeetSession;
}

namespace velmora::run {

// Takes the athlete or relay of row `row` of the round's rows out of the round, as a scratch
// clears it (heat, lane and results of the round; the scratch mark of a first round or the
// status of the round before; a final's attempts), in one transaction behind the lock check.
// False when nothing changed (the failure was reported). The caller loads the round again.
bool ScratchRoundRow(database::MeetSession& session, const OpenRound& round, int row);

// A competitor number typed into an empty lane (or position) of a heat: the athlete with that
// number, entered in the event and in no lane of the round, takes the lane. Looked up again
// inside the write's transaction, so an athlete never gets two lanes and a lane never two
// athletes. Refused with a message otherwise. The caller loads the round again when Stored.
CellOutcome PlaceCompetitorNumber(database::MeetSession& session, const OpenRound& round, int heat, int lane,
                                  const QString& text);

// A row of a heat dragged onto another lane: it takes an empty lane, or the two rows swap
// lanes. One transaction behind the lock check; false when nothing changed (reported).
bool MoveRoundLane(database::MeetSession& session, const OpenRound& round, int heat, int fromLane, int toLane);

} // namespace velmora::run
