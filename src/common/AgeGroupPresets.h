#pragma once

namespace velmora::common {

class GridArray;

// Fill the age-group grid (rows from 1; column 1 the low age, column 2 the high age) with
// a ready-made set of groups cut to low..high; the rows after the last group are blanked.
// Standard A: up to 10, 11-12, ..., 17-18, 19 and over. Standard B: up to 6, 7-8, ...
// Masters: up to 29, then groups of span 5 or 10 years from a multiple of 5.
void FillStandardAgeGroupsA(GridArray& groups, int lowAge, int highAge);
void FillStandardAgeGroupsB(GridArray& groups, int lowAge, int highAge);
void FillMastersAgeGroups(GridArray& groups, int lowAge, int highAge, int span);

} // namespace velmora::common
