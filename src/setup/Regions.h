#pragma once

#include "common/GridArray.h"

#include <QString>

namespace velmora::db {
class Database;
}

namespace velmora::setup {

// Columns of the regions grid array; row r describes region number r until it is sorted.
namespace RegionColumn {
enum : int {
    Number = 0,
    Code = 1,
    Name = 2,
    NumberKey = 3,
    CodeKey = 4,
    NameKey = 5,
    FemSize = 6,
    MaleSize = 7,
    CombSize = 8,
    Last = CombSize,
};
}

// What one region holds, as the Region dialog answers it and the screen stores it.
struct RegionValues {
    QString code;
    QString name;
    int femSize = 0;
    int maleSize = 0;
    int combSize = 0;
};

// Builds the regions grid array afresh from the table (one row per number up to the highest
// stored one, numbers without a row included) and sorts it by the sort column. Returns the
// highest stored number (0 for an empty table).
int FillRegionsGrid(db::Database& meet, common::GridArray& array, int sortColumn);

// Adds a region under the next number, taken inside its write (NextCodeNumber); returns it.
int AddRegion(db::Database& meet, const RegionValues& values);
// Stores an edit of region `number`; false when it has no stored row (nothing changes). Teams
// keep the region's number, so nothing else is rewritten.
bool StoreRegionEdit(db::Database& meet, int number, const RegionValues& values);
// Empties region `number`: a single blank as code and name, its sizes and number kept.
bool DeleteRegion(db::Database& meet, int number);

// The Region dialog's fields as typed.
struct RegionFields {
    QString code;
    QString name;
};
enum class RegionField { None, Code, Name };
struct RegionCheck {
    QString message; // empty when every check passed
    RegionField field = RegionField::None;
    bool passed() const { return message.isEmpty(); }
};

// The Region dialog's checks in their order: code, name, then the first other row of `array`
// whose code or name matches (the code is compared first on each row).
RegionCheck CheckRegionFields(const RegionFields& fields, const common::GridArray& array, int curRow);

// The help lines of the regions screen; a masters meet has one more.
QString RegionsHelpText(bool masters);

} // namespace velmora::setup
