#pragma once

#include "common/GridArray.h"

#include <QString>
#include <QStringList>

namespace velmora::interchange {

// The exports that ask for their options in one dialog, by the code they give it.
namespace exportcode {
constexpr int Entries = 1;
constexpr int Rosters = 3;
constexpr int ClubResults = 5;
constexpr int SemicolonResults = 20;
} // namespace exportcode

// What the export options dialog shows for an export: its caption and height (in twips; the
// dialog grows beyond it when its contents need more room), which of its frames and boxes are
// there, whether "Zip the .TCL file" is ticked (it is never shown) and whether the gender frame
// stands alone in the middle, the relays frame being hidden.
struct ExportOptionsLayout {
    QString caption = QStringLiteral("Export Results");
    int heightTwips = 5120;
    bool relays = true;
    bool inclAddresses = false;
    bool heatLane = false;
    bool includeNotes = false;
    bool copyLast = false;
    bool exportType = false;
    bool zipTheFile = false;
    bool genderCentred = false;
};
ExportOptionsLayout ExportOptionsLayoutFor(int fileCode);

// The division items of the dialog, one per row of the meet's division cache (number in
// column 0, abbreviation 1, name 2): two blanks for the all-divisions row, else the number in
// two digits, a blank, the abbreviation, a blank and the name.
QStringList ExportDivisionItems(const common::GridArray& divisions);
// The division number of a chosen item: the number its first two characters start with; 0 for
// the blank item or none.
int ExportDivisionNo(const QString& item);
// The region number of a chosen item: that of the first row of the region list (abbreviation
// in column 0, number in 1) whose trimmed abbreviation equals the item's first two characters
// trimmed; 0 when none does.
int ExportRegionNo(const common::GridArray& regions, const QString& item);
// The export type answer: the chosen option (0 to 3) for the rosters export, 0 for every other.
int ExportStyleFor(int fileCode, int chosenOption);

} // namespace velmora::interchange
