/*
 * Decides how the shared export options dialog looks for each export and turns the chosen list
 * items back into numbers. The functions keep no state; ExportDivisionItems and ExportDivisionNo
 * must agree on the item format, since the number is read back from the item's text.
 */
#include "interchange/ExportOptions.h"

#include "common/TextHelpers.h"

namespace velmora::interchange {

// Each case sets only what differs from the struct's defaults, so an unlisted code gets the plain
// "Export Results" layout. A change to those defaults therefore reaches several exports at once.
ExportOptionsLayout ExportOptionsLayoutFor(int fileCode)
{
    ExportOptionsLayout layout;
    switch (fileCode) {
    case exportcode::Entries:
        layout.caption = QStringLiteral("Export Entries");
        layout.inclAddresses = true;
        layout.heatLane = true;
        layout.includeNotes = true;
        break;
    case exportcode::Rosters:
        layout.caption = QStringLiteral("Export Rosters");
        layout.heightTwips = 5955;
        layout.inclAddresses = true;
        layout.relays = false;
        layout.genderCentred = true;
        layout.exportType = true;
        layout.zipTheFile = true;
        break;
    case exportcode::ClubResults:
        layout.heightTwips = 4760;
        layout.copyLast = true;
        layout.zipTheFile = true;
        layout.inclAddresses = true;
        break;
    case exportcode::SemicolonResults:
        layout.heightTwips = 4300;
        break;
    default:
        break;
    }
    return layout;
}

QStringList ExportDivisionItems(const common::GridArray& divisions)
{
    QStringList items;
    // The rowCount test keeps an empty grid from giving items, whatever its row bounds are.
    for (int row = divisions.firstRow(); row <= divisions.lastRow() && divisions.rowCount() > 0; ++row) {
        const QString number = divisions.text(row, 0).trimmed();
        // Number "3" with "AB" and "Masters" gives "03 AB Masters". A number of 0, or text that is
        // none, gives the blank item.
        if (number.toInt() == 0)
            items << QStringLiteral("  ");
        else
            items << common::PadLeft(number, 2, QStringLiteral("0")) + QLatin1Char(' ') + divisions.text(row, 1)
                         + QLatin1Char(' ') + divisions.text(row, 2);
    }
    return items;
}

int ExportDivisionNo(const QString& item)
{
    return int(common::LeadingNumber(item.left(2)));
}

int ExportRegionNo(const common::GridArray& regions, const QString& item)
{
    const QString abbr = item.left(2).trimmed();
    for (int row = regions.firstRow(); row <= regions.lastRow() && regions.rowCount() > 0; ++row) {
        if (regions.text(row, 0).trimmed() == abbr)
            return regions.text(row, 1).trimmed().toInt();
    }
    return 0;
}

// An option passed in for another export is dropped, so callers need not reset it.
int ExportStyleFor(int fileCode, int chosenOption)
{
    return fileCode == exportcode::Rosters ? chosenOption : 0;
}

} // namespace velmora::interchange
