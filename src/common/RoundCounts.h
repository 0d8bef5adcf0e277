#pragma once

#include <QString>

#include <vector>

namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db

namespace velmora::common {

class GridArray;
struct SystemFormats;

// The counting that event lists need: how many live entries (neither scratched nor
// alternate) take part in one round of an event, and its highest heat.

// Entry or relay rows ordered by Event_ptr (relay rows when indRel is "R"). In the first
// round every live entry counts; in a later round those placed in a heat of it. False when
// the event has no row at all.
bool CountRoundEntriesAndHeats(qint32& highestHeat, qint32& entryCount, qint32 eventPtr,
                               const QString& indRel, const QString& roundLetter, int rounds,
                               const std::vector<db::Row>& entryRows,
                               const std::vector<db::Row>& relayRows);

// The same count, listing the counted entries in a RoundEntryArray as well (rows from 1,
// columns 0 to 5, text): 0 the heat in the round with at least three digits ("000" when
// none), 1 the mark that seeds the round ("0" when empty), 2 to 5 the athlete, or the
// athletes on legs 1 to 4 of a relay ("0" when nobody). Starred entries (Spec_stat "*") and
// entries without a heat in the round are left out, neither listed nor counted, unless asked
// for. The relays' legs are read from the meet database; marks are written in the formats'
// separator.
bool CountRoundEntriesAndHeats(qint32& highestHeat, qint32& entryCount, qint32 eventPtr,
                               const QString& indRel, const QString& roundLetter, int rounds,
                               const std::vector<db::Row>& entryRows, const std::vector<db::Row>& relayRows,
                               GridArray& roundEntries, bool includeStarred, bool includeWithoutHeat,
                               db::Database& meet, const SystemFormats& formats);

// A sub-event of a combined event: the live entries of the combined event, and the highest
// Fin_heat of the sub-event's Entrymulti rows (ordered by Mult_ptr). False when the
// combined event has no live entry.
bool CountMultiEventEntriesAndHeats(qint32& highestHeat, qint32& entryCount, qint32 eventPtr,
                                    qint32 subEventPtr, const std::vector<db::Row>& multiEntryRows,
                                    const std::vector<db::Row>& entryRows);
// The same, listing the sub-event's rows (with a heat unless asked for all) with their
// Fin_heat and ConvSeed_time.
bool CountMultiEventEntriesAndHeats(qint32& highestHeat, qint32& entryCount, qint32 eventPtr,
                                    qint32 subEventPtr, const std::vector<db::Row>& multiEntryRows,
                                    const std::vector<db::Row>& entryRows, GridArray& roundEntries,
                                    bool includeWithoutHeat, const SystemFormats& formats);

// The number by which timing-system files name a round: a combined-event sub-event by its
// number (10 gives 0); otherwise quarter-finals 2, a semi-final 2 of three rounds or 3 of four,
// a final its round count (2 to 4), preliminaries and anything else 1.
int RoundOrdinal(const QString& roundLetter, int roundCount, qint32 subEventPtr, int subEventNumber);

} // namespace velmora::common
