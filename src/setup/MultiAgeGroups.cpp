/*
 * Turns the age groups typed for one event into a sorted, gapless list, or reports the first cell
 * that breaks it. Presets can fill the same array before the user edits it. The final pass changes
 * the array first (open bounds, sort keys, order, row numbers) and only then checks it, since the
 * checks compare each group with the one before it. The bounds of the whole event come in as
 * lowAge and highAge, and the groups must span exactly that range.
 */
#include "setup/MultiAgeGroups.h"

#include "common/AgeGroupPresets.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"

#include <cmath>

namespace velmora::setup {

namespace {

// Blank text counts as 0 and a value that is not finite becomes 0, so callers cannot tell an empty
// cell from a typed 0.
int ageOf(const QVariant& cell)
{
    const double value = common::LeadingNumber(cell.toString().trimmed());
    return std::isfinite(value) ? int(value) : 0;
}

} // namespace

QStringList FinalKindDescriptions()
{
    return {QStringLiteral("1 Final"), QStringLiteral("2 Finals"), QStringLiteral("A & B Final"),
            QStringLiteral("A, B & C Final"), QStringLiteral("1 Final, score Prelims as Conso")};
}

bool AgeCellAllowed(const QString& text)
{
    // A NaN fails both comparisons, so it is refused without a separate test.
    const double value = common::LeadingNumber(text.trimmed());
    return value >= 0 && value <= 109;
}

void ApplyMultiAgePreset(common::GridArray& groups, MultiAgePreset preset, int lowAge, int highAge)
{
    switch (preset) {
    case MultiAgePreset::StandardA:
        common::FillStandardAgeGroupsA(groups, lowAge, highAge);
        break;
    case MultiAgePreset::StandardB:
        common::FillStandardAgeGroupsB(groups, lowAge, highAge);
        break;
    case MultiAgePreset::FiveYear:
        common::FillMastersAgeGroups(groups, lowAge, highAge, 5);
        break;
    case MultiAgePreset::TenYear:
        common::FillMastersAgeGroups(groups, lowAge, highAge, 10);
        break;
    }
}

MultiAgeProblem NormalizeAndCheckMultiAge(common::GridArray& groups, int lowAge, int highAge)
{
    const int first = groups.firstRow();
    const int last = groups.lastRow();
    for (int row = first; row <= last; ++row) {
        const int low = ageOf(groups.value(row, 1));
        const int high = ageOf(groups.value(row, 2));
        // One filled bound makes the other one open: 15 with a blank high age becomes 15 to 109,
        // and a blank low age with 10 becomes 0 to 10.
        if (low > 0 && high == 0)
            groups.set(row, 2, QStringLiteral("109"));
        else if (high > 0 && low == 0)
            groups.set(row, 1, QStringLiteral("0"));
        // The low and high read before the filling decide this, so a typed 0 to 0 counts as an
        // empty row too. Its key of nines puts it behind every real group.
        if (low == 0 && high == 0) {
            groups.set(row, 1, QString());
            groups.set(row, 2, QString());
            groups.set(row, 4, QStringLiteral("999999"));
        } else {
            // The cells are read again because a bound may just have been filled in. Padding to
            // three digits makes text order equal number order: 9 to 10 gives "009010", which
            // sorts before "011012" for 11 to 12.
            const QString zero = QStringLiteral("0");
            groups.set(row, 4, common::PadLeft(QString::number(ageOf(groups.value(row, 1))), 3, zero)
                                   + common::PadLeft(QString::number(ageOf(groups.value(row, 2))), 3, zero));
        }
    }
    // The keys are compared as texts.
    for (int row = first; row <= last; ++row)
        groups.set(row, 4, groups.text(row, 4));
    common::XArraySort().Sort(groups, 4, QStringLiteral("ASC"));
    for (int row = first; row <= last; ++row)
        groups.set(row, 0, QString::number(row));

    MultiAgeProblem problem;
    // After the sort the lowest group stands in the first row, so this one cell settles where the
    // range begins.
    if (ageOf(groups.value(first, 1)) != lowAge) {
        problem.message = lowAge == 0 ? QStringLiteral("The first age group must contain 0 or blank for the low age !")
                                      : QStringLiteral("The first age group must contain %1 for the low age !").arg(lowAge);
        return problem;
    }
    // -1 means no group has been seen yet, so the first one is not tested for a gap.
    int previousHigh = -1;
    int lastRow = first;
    int lastHigh = 0;
    for (int row = first; row <= last; ++row) {
        const int low = ageOf(groups.value(row, 1));
        const int high = ageOf(groups.value(row, 2));
        if (low == 0 && high == 0)
            continue;
        // Equal ages pass, so a group may cover a single year.
        if (high < low)
            return {QStringLiteral("The low age cannot be greater than its corresponding high age !"), row, 1};
        // After 0 to 10 the next low age must be 11: 12 would leave a gap and 10 would overlap.
        if (previousHigh >= 0 && low != previousHigh + 1)
            return {QStringLiteral("Age groups must not overlap and there can be no age gaps !"), row, 1};
        previousHigh = high;
        lastRow = row;
        lastHigh = high;
    }
    // Without any group lastHigh is still 0, and the refusal points at the first row unless
    // highAge is 0 as well.
    if (lastHigh != highAge)
        return {highAge == 109 ? QStringLiteral("Last high age must be blank or 109 to equal overall event high age !")
                               : QStringLiteral("Last high age must equal overall event high age of %1 !").arg(highAge),
                lastRow, 2};
    return problem;
}

} // namespace velmora::setup
