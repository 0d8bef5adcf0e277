#pragma once

#include "common/SystemFormats.h"

#include <QString>

namespace velmora::common {

class GridArray;

// Extends the ticks (column 0, Booleans) of a selection list to a range around the clicked
// row: from the first ticked row above it, or the row itself, down to it, and on to the
// last ticked row below it. Row 0 is never touched. Always true.
bool CheckRowRange(GridArray& list, int clickedRow);

// The text centred in exactly width characters, an odd blank going to the right. A text
// longer than the width is cut to it, in the caller's variable too.
QString CenterText(QString& text, int width);

// Splits a path at its last backslash into the folder (without the backslash) and the file
// name. False, leaving both unchanged, when the path holds no backslash.
bool SplitPath(const QString& path, QString& folder, QString& fileName);

// Cleans a typed amount in place: trims it, drops thousands separators and further decimal
// separators (by the separator of the formats) and pads it to two decimals ("1,234.5" gives
// "1234.50"). A text with three or more decimals is left exactly as it came, with false.
bool NormalizeNumberText(QString& text, const SystemFormats& formats);

// The key that orders distances: whole metres or yards to seven places and three decimals,
// so 10000 follows 1609.3 whatever the decimal separator.
QString DistanceSortKey(float distance);

// The capitals A to Z that occur in the text, each once, in alphabetical order.
QString LettersInText(const QString& text);

// Every occurrence of one character replaced by the replacement text; an empty result for
// a text that is empty or all blanks. A find text of more than one character never matches.
QString ReplaceChar(const QString& text, const QString& find, const QString& replacement);

// "st", "nd", "rd" or "th" for a place; empty for place 0 and when the base country is
// "OTH" (English suffixes would be wrong there).
QString GetOrdinalSuffix(int place, const QString& baseCountry);

// Whether a team abbreviation stands for unattached athletes: "UNA..." or two digits and
// "UN" ("12UN"). The abbreviation is turned into capitals in place.
bool IsUnattachedAbbr(QString& abbreviation);

// Whether an interchange file's header line was written by the club-management product
// ("OQ" in columns 55 and 56) in a version below 3.
bool IsClubProductFile(const QString& headerLine);
// Whether it was written by this program ("VL" in columns 55 and 56).
bool IsOwnProductFile(const QString& headerLine);

} // namespace velmora::common
