#pragma once

#include <QString>

namespace velmora::common {

// Keys that order numbers as texts: each number trimmed and padded on the left with "0" to a
// width that holds every value its field can take (event numbers, heats and lanes are 16-bit
// fields), so that text order is number order for every round the program allows. A longer
// text stays whole.

// An event number (or alternate event number): "00012".
inline constexpr int EventNumberKeyWidth = 5;
QString EventNumberKey(const QString& number);
QString EventNumberKey(qint64 number);

// The order key of an event-list row: the event number's key, its letter (a blank for none),
// the last two digits of the sub-event pointer (0 for an ordinary event) and, when a round
// letter is given, the round with the final after every other round. Event 12A's sub-event 31,
// round P: "00012A31P".
QString EventRoundSortKey(const QString& number, const QString& letter, qint64 subEventPtr,
                          const QString& roundLetter = QString());

// A heat (or lane) on its own: "00001".
inline constexpr int HeatKeyWidth = 5;
QString HeatKey(const QString& heat);
QString HeatKey(qint64 heat);

// The heat-and-lane sort key, heat first: heat 1, lane 4 gives "0000100004"; a blank heat and
// lane give all zeros, the key of a row not yet placed.
QString HeatSortKey(const QString& heat, const QString& lane);
QString HeatSortKey(qint64 heat, qint64 lane);

// A heat number beyond every heat a round can have; its key sorts after every real one.
inline constexpr qint64 HeatBeyondAll = 99999;

} // namespace velmora::common
