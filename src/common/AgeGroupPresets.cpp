/*
 * Fills an age-group grid with ready-made groups cut to the given age range. The two standard
 * presets share fillStandard and differ only in where the first group ends, while the masters
 * preset steps by a span. In both, r is the last row filled, so blanking from r + 1 clears what an
 * earlier, longer set left behind.
 */
#include "common/AgeGroupPresets.h"

#include "common/GridArray.h"

namespace velmora::common {

namespace {

void setGroup(GridArray& groups, int row, int low, int high)
{
    groups.set(row, 1, QString::number(low));
    groups.set(row, 2, QString::number(high));
}

void blankFrom(GridArray& groups, int row)
{
    for (int r = row; r <= groups.lastRow(); ++r) {
        groups.set(r, 1, QString());
        groups.set(r, 2, QString());
    }
}

// The first group ends at firstEnd; two-year groups follow up to 17-18; the last starts at 19.
void fillStandard(GridArray& groups, int low, int high, int firstEnd)
{
    // Example with ages 9 to 13 and firstEnd 10: the rows become 9-10, 11-12 and 13-13, and the
    // rest is blanked.
    int r = 0;
    if (low <= firstEnd) {
        r = 1;
        if (high <= firstEnd) {
            setGroup(groups, r, low, high);
            blankFrom(groups, r + 1);
            return;
        }
        setGroup(groups, r, low, firstEnd);
    }
    // firstEnd must be even, so that the pairs start on odd ages and the last one is 17-18.
    for (int s = firstEnd + 1; s <= 17; s += 2) {
        if (low <= s + 1 && high >= s) {
            ++r;
            // A range starting on the second age of a pair gets that age alone as its low end: 12
            // gives 12-12.
            const int groupLow = low == s + 1 ? s + 1 : s;
            if (high <= s + 1) {
                setGroup(groups, r, groupLow, high);
                blankFrom(groups, r + 1);
                return;
            }
            setGroup(groups, r, groupLow, s + 1);
        }
    }
    if (high >= 19) {
        ++r;
        setGroup(groups, r, low >= 19 ? low : 19, high);
    }
    blankFrom(groups, r + 1);
}

} // namespace

void FillStandardAgeGroupsA(GridArray& groups, int lowAge, int highAge)
{
    fillStandard(groups, lowAge, highAge, 10);
}

void FillStandardAgeGroupsB(GridArray& groups, int lowAge, int highAge)
{
    fillStandard(groups, lowAge, highAge, 6);
}

void FillMastersAgeGroups(GridArray& groups, int lowAge, int highAge, int span)
{
    int r = 0;
    if (lowAge <= 29) {
        r = 1;
        if (highAge <= 29) {
            setGroup(groups, r, lowAge, highAge);
            blankFrom(groups, r + 1);
            return;
        }
        setGroup(groups, r, lowAge, 29);
    }
    int h = 30;
    if (lowAge > 30) {
        // Groups start on a multiple of 5 for both spans.
        const int d = lowAge % 10;
        // Rounds down to a multiple of 5: 43 gives 40 and 47 gives 45. With span 10, ages from 47
        // thus start with 47-54.
        h = (d >= 1 && d <= 4) ? lowAge - d : (d == 0 || d == 5) ? lowAge : lowAge - d + 5;
    }
    while (h <= highAge) {
        ++r;
        // Only the first row starts at lowAge itself; after an up-to-29 row, r is already 2 here
        // and the group starts at 30.
        const int groupLow = r == 1 ? lowAge : h;
        if (h + span - 1 >= highAge) {
            setGroup(groups, r, groupLow, highAge);
            break;
        }
        setGroup(groups, r, groupLow, h + span - 1);
        h += span;
    }
    blankFrom(groups, r + 1);
}

} // namespace velmora::common
