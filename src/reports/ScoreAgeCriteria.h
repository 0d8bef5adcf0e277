#pragma once

#include "common/GridArray.h"
#include "common/StoredElsewhere.h"

#include <QString>

namespace velmora::db {
class Database;
}

namespace velmora::reports {

// The athlete age ranges of the score reports (the AgeCriteriaArray): rows 1 to 24, text cells:
// 0 the row number, 1 the low age, 2 the high age, 4 the order key ("999999" for an empty
// range, low and high both 0). Columns 3 and 5 carry nothing.
namespace AgeCriteria {
enum : int { RowNo = 0, Low = 1, High = 2, Key = 4, Last = 5 };
constexpr int Rows = 24;
} // namespace AgeCriteria

// Twenty-four empty ranges.
common::GridArray NewAgeCriteriaArray();

// The ranges stored in the meet's Agegroup table, in order of low age (equal low ages in table
// order), then the empty rows; the one range 0 to 109 when none is stored. A table holding more
// than 24 ranges gives the 24 with the lowest ages, and `leftOut` (when given) the number of
// ranges that did not fit.
common::GridArray LoadAgeCriteria(db::Database& meet, int* leftOut = nullptr);

// What the score reports tell the user when ranges were left out; empty when none was.
QString AgeCriteriaLeftOutText(int leftOut);

// Replaces the stored ranges by those of the array (in one transaction): a range equal to the
// one after it is stored once, a range whose high age is 0 not at all. With `shown` (the ranges
// as last read from the meet or stored) they go in only over those, as the meet holds them inside
// the write: where another computer stored other ranges meanwhile nothing is written, `criteria`
// becomes the meet's, and, when these differ from `shown` too, `refused` says so; false then.
bool StoreAgeCriteria(db::Database& meet, common::GridArray& criteria, const common::GridArray* shown = nullptr,
                      QList<common::StoredElsewhere>* refused = nullptr);

// The ready-made ranges of the Age Criteria dialog, cut to 0 and 109.
enum class AgePreset { StandardA, Wma, StandardB, TenYear };
void FillAgePreset(common::GridArray& criteria, AgePreset preset);

// Whether a typed age is one the dialog takes: blank (0) or 0 to 109.
bool AgeCellAccepted(const QString& text);

// OK of the dialog: fills open ends (a low age alone reaches 109, a high age alone starts at 0),
// writes the keys, sorts the ranges (empty ones last) and renumbers them. 0 when every range
// holds; otherwise the first row whose low age is above its high age.
int NormalizeAgeCriteria(common::GridArray& criteria);

} // namespace velmora::reports
