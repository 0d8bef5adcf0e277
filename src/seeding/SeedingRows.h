#pragma once

#include "common/GridArray.h"

#include <QString>
#include <QStringList>

namespace velmora::seeding {

// Columns of the seeding row array: one row per entry or relay of the round being seeded,
// rows 1 to n, columns 0 to 23.
namespace col {
constexpr int Heat = 0;
constexpr int Lane = 1;
constexpr int Number = 2;   // Ath_no, or the relay's Team_no
constexpr int TeamLtr = 3;
constexpr int SeedMark = 4; // the mark as used in the key, three decimals
constexpr int CompNo = 5;
constexpr int Name = 6;
constexpr int MarkText = 8;
constexpr int Team = 9;
constexpr int OrderKey = 10;
constexpr int Place = 12;   // place in the earlier round
constexpr int NameKey = 13;
constexpr int Group = 16;
constexpr int RelayNo = 17;
constexpr int Foreign = 18;
constexpr int Exhibition = 19;
constexpr int Position = 20;
constexpr int HeatLaneKey = 21;
constexpr int AgeText = 22;
constexpr int TeamAbbr = 23;
constexpr int Last = 23;
} // namespace col

// The whole-number value of a cell, whether it holds a number or its text.
int cellNumber(const common::GridArray& rows, int row, int column);

// A whole number with leading zeros up to `width` digits; a longer one as it is.
QString padNumber(qint64 number, int width);

// The lane order's entry k (1 to n) as a number.
int laneAt(const QStringList& order, int k);

// A lane order of n places, entry 0 unused, every entry 0.
QStringList emptyLaneOrder(int n);

} // namespace velmora::seeding
