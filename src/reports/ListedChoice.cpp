/*
 * Scans the list from the top and turns the first row whose abbreviation equals the box text's
 * leading characters into a choice.
 */
#include "reports/ListedChoice.h"

#include "common/TextHelpers.h"

#include <cmath>

namespace velmora::reports {

std::optional<ListedChoice> FindListedChoice(const common::GridArray* list, const QString& boxText,
                                             int abbreviationLength)
{
    if (!list || list->rowCount() == 0)
        return std::nullopt;
    const QString abbreviation = boxText.left(abbreviationLength).trimmed();
    for (int row = list->firstRow(); row <= list->lastRow(); ++row) {
        // Case counts here, and a blank box text matches a row with a blank abbreviation.
        if (list->text(row, 0).trimmed() != abbreviation)
            continue;
        const double number = common::LeadingNumber(list->text(row, 1));
        ListedChoice choice;
        // llround gives no dependable result for NaN or infinity, so those become 0.
        choice.number = std::isfinite(number) ? int(std::llround(number)) : 0;
        choice.name = list->text(row, 2).trimmed();
        // Without columns 3 and 4 both dates stay invalid.
        if (list->lastColumn() >= 4) {
            choice.firstBirth = list->value(row, 3).toDate();
            choice.lastBirth = list->value(row, 4).toDate();
        }
        return choice;
    }
    return std::nullopt;
}

} // namespace velmora::reports
