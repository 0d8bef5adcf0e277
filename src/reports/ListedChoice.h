#pragma once

// The division or region a report form's box chose, found in the list the box was filled from.
// A report run that narrows its rows to the box's division or region asks here instead of
// walking the list itself.

#include "common/GridArray.h"

#include <QDate>
#include <QString>

#include <optional>

namespace velmora::reports {

struct ListedChoice {
    int number = 0;
    QString name;     // trimmed
    QDate firstBirth; // a division's birth-date range; invalid for a region
    QDate lastBirth;
};

// The row of `list` (FillDivisionList's or FillRegionList's rows from 1: abbreviation, number,
// name, and for divisions the first and last birth date) whose abbreviation is the box text's
// first `abbreviationLength` characters, both trimmed. None without a list or a matching row.
std::optional<ListedChoice> FindListedChoice(const common::GridArray* list, const QString& boxText,
                                             int abbreviationLength);

// The division box ("abbreviation, two blanks, name") and the region box's choice.
inline std::optional<ListedChoice> FindListedDivision(const common::GridArray* list, const QString& boxText)
{
    return FindListedChoice(list, boxText, 3);
}
inline std::optional<ListedChoice> FindListedRegion(const common::GridArray* list, const QString& boxText)
{
    return FindListedChoice(list, boxText, 2);
}

} // namespace velmora::reports
