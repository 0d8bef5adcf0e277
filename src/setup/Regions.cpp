#include "setup/Regions.h"

#include "common/XArraySort.h"
#include "platform/db/Database.h"
#include "setup/Divisions.h"

namespace velmora::setup {

namespace Col = RegionColumn;

namespace {

QString sizeText(const db::Row& row, const QString& field)
{
    return QString::number(row.toInt(field));
}

} // namespace

int FillRegionsGrid(db::Database& meet, common::GridArray& array, int sortColumn)
{
    const std::vector<db::Row> rows = meet.select(QStringLiteral("SELECT * FROM Regions ORDER BY Reg_no"));
    int highest = 0;
    for (const db::Row& r : rows)
        highest = std::max(highest, r.toInt(QStringLiteral("Reg_no")));
    const int n = highest == 0 ? 1 : highest;
    array.redim(1, n, 0, Col::Last);
    for (int r = 1; r <= n; ++r) {
        array.set(r, Col::Number, QString::number(r));
        array.set(r, Col::Code, QStringLiteral(" "));
        array.set(r, Col::Name, QString(20, QLatin1Char(' ')));
        array.set(r, Col::NumberKey, DivisionNumberKey(r));
        array.set(r, Col::CodeKey, DivisionCodeKey(QString(), r));
        array.set(r, Col::NameKey, DivisionNameKey(QString(), QString(), r));
        for (int c : {int(Col::FemSize), int(Col::MaleSize), int(Col::CombSize)})
            array.set(r, c, QStringLiteral("0"));
    }
    for (const db::Row& g : rows) {
        const int r = g.toInt(QStringLiteral("Reg_no"));
        if (r < 1)
            continue;
        const QString code = g.text(QStringLiteral("Reg_abbr")).toUpper();
        const QString name = g.text(QStringLiteral("Reg_name"));
        array.set(r, Col::Code, code);
        array.set(r, Col::Name, name);
        array.set(r, Col::FemSize, sizeText(g, QStringLiteral("fem_size")));
        array.set(r, Col::MaleSize, sizeText(g, QStringLiteral("male_size")));
        array.set(r, Col::CombSize, sizeText(g, QStringLiteral("combined_size")));
        if (!code.trimmed().isEmpty()) {
            array.set(r, Col::CodeKey, code);
            array.set(r, Col::NameKey, DivisionNameKey(name, code, r));
        }
    }
    common::XArraySort().Sort(array, sortColumn);
    return highest;
}

void AddRegion(db::Database& meet, int number, const RegionValues& values)
{
    // Blanks typed around a code or a name are not kept: " N" would stand beside "N".
    db::NewRow row = meet.addNew(QStringLiteral("Regions"));
    row.set(QStringLiteral("Reg_no"), number);
    row.set(QStringLiteral("Reg_abbr"), values.code.trimmed().toUpper());
    row.set(QStringLiteral("Reg_name"), values.name.trimmed());
    row.set(QStringLiteral("fem_size"), values.femSize);
    row.set(QStringLiteral("male_size"), values.maleSize);
    row.set(QStringLiteral("combined_size"), values.combSize);
    row.update();
}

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
    const QString code = fields.code.toUpper().trimmed();
    const QString name = fields.name.toUpper().trimmed();
    for (int r = 1; r <= array.lastRow(); ++r) {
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
    if (masters)
        text += QStringLiteral("\r- For Masters meet team scoring, enter the minimum team size for each name.");
    return text;
}

} // namespace velmora::setup
