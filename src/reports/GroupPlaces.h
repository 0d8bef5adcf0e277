#pragma once

#include "common/GridArray.h"

#include <QString>

namespace velmora::reports {

// GroupPlaceList of one round of an event run for several age groups at once: one row per group
// of `groups` (MultiAgeGroupArray) whose highest age is above 0, columns 0 the group's places in
// the round (lanes x heats of the final, semi-finals or quarter-finals by round F, S, Q; empty for
// another round), 1 lowest age, 2 highest age, 3 sex letter, 4 the group's column 0. A number of
// places beyond 32,767 throws std::overflow_error.
void BuildRoundGroupPlaces(common::GridArray& list, const common::GridArray& groups, int lanes, const QString& round,
                           int semiFinalHeats, int quarterFinalHeats, int finalHeats);

// The same for a meet whose divisions go by team: every group is copied; round F gives lanes
// times 1 (letter A or E), 2 (B or C) or 3 (D), round S lanes times the semi-final heats.
void BuildDivisionGroupPlaces(common::GridArray& list, const common::GridArray& groups, int lanes, const QString& round,
                              int semiFinalHeats, const QString& letter);

} // namespace velmora::reports
