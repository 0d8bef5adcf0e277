/*
 * Keeps the table of regions: fills the grid from it, adds, edits and empties rows, and checks
 * typed fields against the grid. The check works on the array alone and the writes do not repeat
 * it, so a caller has to run it before storing. Check and writes trim codes and names in the same
 * way, which keeps what was compared equal to what is stored.
 */
#include "setup/Regions.h"

#include "platform/db/Database.h"
#include "setup/Divisions.h"

namespace velmora::setup {

namespace Col = RegionColumn;

// Ties the table's number, code and name columns to the array columns for the helpers shared with
// other code tables; the sizes are not part of it and are filled by the callbacks below.
const CodeTableLayout RegionsLayout{"Regions", "Reg_no",      "Reg_abbr",  "Reg_name",
                                    Col::Last, Col::NumberKey, Col::CodeKey, Col::NameKey};

namespace {

QString sizeText(const db::Row& row, const QString& field)
{
    return QString::number(row.toInt(field));
}

} // namespace

int FillRegionsGrid(db::Database& meet, common::GridArray& array, int sortColumn)
{
    // Gives the size cells a plain 0 where no stored row supplies them.
    const auto blankRow = [&array](int r) {
        for (int c : {int(Col::FemSize), int(Col::MaleSize), int(Col::CombSize)})
            array.set(r, c, QStringLiteral("0"));
    };
    const auto storedRow = [&array](int r, const db::Row& g) {
        array.set(r, Col::FemSize, sizeText(g, QStringLiteral("fem_size")));
        array.set(r, Col::MaleSize, sizeText(g, QStringLiteral("male_size")));
        array.set(r, Col::CombSize, sizeText(g, QStringLiteral("combined_size")));
    };
    return FillCodeListArray(meet, array, sortColumn, RegionsLayout, blankRow, storedRow);
}

int AddRegion(db::Database& meet, const RegionValues& values)
{
    // The number is taken and used within one transaction, so it must stay open until the row is
    // written; committing earlier would separate the two steps.
    db::Transaction transaction(meet);
    const int number = NextCodeNumber(meet, RegionsLayout);
    // Blanks typed around a code or a name are not kept: " N" would stand beside "N".
    db::NewRow row = meet.addNew(QStringLiteral("Regions"));
    row.set(QStringLiteral("Reg_no"), number);
    row.set(QStringLiteral("Reg_abbr"), values.code.trimmed().toUpper());
    row.set(QStringLiteral("Reg_name"), values.name.trimmed());
    row.set(QStringLiteral("fem_size"), values.femSize);
    row.set(QStringLiteral("male_size"), values.maleSize);
    row.set(QStringLiteral("combined_size"), values.combSize);
    row.update();
    transaction.commit();
    return number;
}

// Applies the same trimming and upper case as AddRegion, so " ne" is stored as "NE" whichever way
// it came in. The number only selects the row and is never changed.
bool StoreRegionEdit(db::Database& meet, int number, const RegionValues& values)
{
    return meet.execute(QStringLiteral("UPDATE Regions SET Reg_abbr = ?, Reg_name = ?, fem_size = ?, male_size = ?, "
                                       "combined_size = ? WHERE Reg_no = ?"),
                        {values.code.trimmed().toUpper(), values.name.trimmed(), values.femSize, values.maleSize,
                         values.combSize, number})
        > 0;
}

bool DeleteRegion(db::Database& meet, int number)
{
    // The row is updated rather than removed, so a team that still holds this number keeps
    // pointing at an existing region.
    return meet.execute(QStringLiteral("UPDATE Regions SET Reg_abbr = ' ', Reg_name = ' ' WHERE Reg_no = ?"), {number})
        > 0;
}

RegionCheck CheckRegionFields(const RegionFields& fields, const common::GridArray& array, int curRow)
{
    using F = RegionField;
    if (fields.code.trimmed().isEmpty())
        return {QStringLiteral("The code must have at least one character !"), F::Code};
    if (fields.name.trimmed().isEmpty())
        return {QStringLiteral("The Regision name must have at least one character !"), F::Name};
    // Both sides are compared in upper case and trimmed, so "North" clashes with "NORTH " although
    // names are stored in the case typed. An emptied region trims to nothing and cannot match,
    // because empty input was refused above.
    const QString code = fields.code.toUpper().trimmed();
    const QString name = fields.name.toUpper().trimmed();
    for (int r = 1; r <= array.lastRow(); ++r) {
        // The row being edited may keep its own code and name. A curRow outside the grid, such as
        // 0, leaves no row out.
        if (r == curRow)
            continue;
        if (array.text(r, Col::Code).toUpper().trimmed() == code)
            return {QStringLiteral("This code is already being used !"), F::Code};
        if (array.text(r, Col::Name).toUpper().trimmed() == name)
            return {QStringLiteral("This Regision name is already being used !"), F::Name};
    }
    return {};
}

QString RegionsHelpText(bool masters)
{
    QString text = QStringLiteral("- Region Names are only used with Teams/Schools.\r"
                                  "- To add a new region, click on the Add button.\r"
                                  "- To edit a region, single click the region name.\r"
                                  "- To delete a region, single click the region code.\r"
                                  "- To sort, click on the column header.");
    // The extra line starts with its own \r because the text before it ends without one.
    if (masters)
        text += QStringLiteral("\r- For Masters meet team scoring, enter the minimum team size for each name.");
    return text;
}

} // namespace velmora::setup
