#pragma once

#include "common/GridArray.h"

#include <QString>
#include <QStringList>

namespace velmora::setup {

// The age groups of one event as the multiple age groups dialog edits them: rows 1 to 24,
// columns 0 row number, 1 low age, 2 high age, 3 final kind A to E, 4 sort key, 5 filler.
constexpr int MultiAgeRowCount = 24;

// The descriptions of the final kinds A to E.
QStringList FinalKindDescriptions();

// An age typed into a cell: its whole-number value when 0 to 109 ("" reads as 0).
bool AgeCellAllowed(const QString& text);

enum class MultiAgePreset { StandardA, StandardB, FiveYear, TenYear };
// Fills the ages from row 1 by the preset for the event's range and blanks the later rows'
// ages; the final kinds stay.
void ApplyMultiAgePreset(common::GridArray& groups, MultiAgePreset preset, int lowAge, int highAge);

// What OK found: empty message when the groups are consistent; otherwise the message and the
// cell to reopen (column 1 low age, 2 high age).
struct MultiAgeProblem {
    QString message;
    int row = 1;
    int column = 1;
    bool ok() const { return message.isEmpty(); }
};

// OK's work on the array: open bounds filled in, empty rows blanked, rows sorted by their
// ages and renumbered, then the checks in order. The reordering stays even when a check fails.
MultiAgeProblem NormalizeAndCheckMultiAge(common::GridArray& groups, int lowAge, int highAge);

} // namespace velmora::setup
