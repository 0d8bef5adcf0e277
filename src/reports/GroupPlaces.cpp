/*
 * Builds the list of how many places each age group has in a round, as lanes times heats. Both
 * builders let copyGroup size the next list row and copy the group's columns, then put the places
 * in column 0. That order matters, because the row must exist before a cell is set.
 */
#include "reports/GroupPlaces.h"
#include "common/XArraySort.h"
#include "platform/errors/Error.h"
#include "reports/GridRows.h"

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

// Places are 16-bit counts, as the seeding that reads them keeps them.
QVariant places(int lanes, int heats)
{
    // Multiplied in 64 bits so that the range check sees the true product: 8 lanes and 3 heats
    // give 24, while 200 lanes and 200 heats give 40000 and throw.
    const qint64 product = qint64(lanes) * heats;
    if (product > 32767 || product < -32768)
        throw errors::Error(errors::err::Overflow, u"Overflow"_s);
    return int(product);
}

// Text that is no number counts as 0, which makes BuildRoundGroupPlaces pass over the group.
double numericValue(const QVariant& cell)
{
    bool ok = false;
    const double value = cell.toString().trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

// Columns change places on the way: source column 5 goes to 3 and source column 0 to 4. Column 0
// of the list is left for the caller.
void copyGroup(common::GridArray& list, int n, const common::GridArray& groups, int source)
{
    if (n > 32767)
        throw errors::Error(errors::err::Overflow, u"Overflow"_s);
    GrowGridArray(list, n, 4);
    list.set(n, 1, groups.value(source, 1));
    list.set(n, 2, groups.value(source, 2));
    list.set(n, 3, groups.value(source, 5));
    list.set(n, 4, groups.value(source, 0));
}

} // namespace

void BuildRoundGroupPlaces(common::GridArray& list, const common::GridArray& groups, int lanes, const QString& round,
                           int semiFinalHeats, int quarterFinalHeats, int finalHeats)
{
    int n = 0;
    for (int i = 1; i <= groups.lastRow(); ++i) {
        // Written as a negated test so that a value that is not a number is skipped too.
        if (!(numericValue(groups.value(i, 2)) > 0))
            continue;
        // The counter moves only for kept groups, so the list has no gaps: if group 1 is skipped,
        // group 2 fills row 1.
        copyGroup(list, ++n, groups, i);
        if (round == u"F"_s)
            list.set(n, 0, places(lanes, finalHeats));
        else if (round == u"S"_s)
            list.set(n, 0, places(lanes, semiFinalHeats));
        else if (round == u"Q"_s)
            list.set(n, 0, places(lanes, quarterFinalHeats));
    }
}

void BuildDivisionGroupPlaces(common::GridArray& list, const common::GridArray& groups, int lanes, const QString& round,
                              int semiFinalHeats, const QString& letter)
{
    int n = 0;
    for (int i = 1; i <= groups.lastRow(); ++i) {
        // No group is skipped here, so list row and source row are the same.
        copyGroup(list, ++n, groups, i);
        if (round == u"F"_s) {
            // With 8 lanes, letter A gives 8 places, B gives 16 and D gives 24; for a letter not
            // named here column 0 is not set.
            if (letter == u"A"_s || letter == u"E"_s)
                list.set(n, 0, places(lanes, 1));
            else if (letter == u"B"_s || letter == u"C"_s)
                list.set(n, 0, places(lanes, 2));
            else if (letter == u"D"_s)
                list.set(n, 0, places(lanes, 3));
        } else if (round == u"S"_s) {
            list.set(n, 0, places(lanes, semiFinalHeats));
        }
    }
}

} // namespace velmora::reports
