#pragma once

#include <QString>

#include <vector>

namespace velmora::db {
class Row;
} // namespace velmora::db

namespace velmora::common {

// The counting that event lists need: how many live entries (neither scratched nor
// alternate) take part in one round of an event, and its highest heat.

// Entry or relay rows ordered by Event_ptr (relay rows when indRel is "R"). In the first
// round every live entry counts; in a later round those placed in a heat of it. False when
// the event has no row at all.
bool CountRoundEntriesAndHeats(qint32& highestHeat, qint32& entryCount, qint32 eventPtr,
                               const QString& indRel, const QString& roundLetter, int rounds,
                               const std::vector<db::Row>& entryRows,
                               const std::vector<db::Row>& relayRows);

// A sub-event of a combined event: the live entries of the combined event, and the highest
// Fin_heat of the sub-event's Entrymulti rows (ordered by Mult_ptr). False when the
// combined event has no live entry.
bool CountMultiEventEntriesAndHeats(qint32& highestHeat, qint32& entryCount, qint32 eventPtr,
                                    qint32 subEventPtr, const std::vector<db::Row>& multiEntryRows,
                                    const std::vector<db::Row>& entryRows);

} // namespace velmora::common
