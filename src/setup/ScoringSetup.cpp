/*
 * Moves one division's points between the Scoring rows and a grid of 30 places, and holds the
 * entry rules, default tables and titles that go with that grid. LoadScoringGrid turns stored
 * numbers into text in the separator in use and SaveScoringGrid parses that text back, so both
 * need the same formats; ReadPointsEntry gives a typed cell the same text form as a loaded one. A
 * save can also be handed the grid as first loaded, and then loads the points again inside its
 * transaction to tell local changes from those made elsewhere.
 */
#include "setup/ScoringSetup.h"

#include "common/ChangedSettings.h"
#include "common/DecimalSeparator.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"

#include <cmath>

namespace velmora::setup {

namespace Col = ScoringColumn;

// The division setting counts for meet types 2 to 4 alone; type 1 has one standard system whatever
// it says. The meet style is looked at for the remaining types, so style 3 on a type 2 meet does
// not select the dual-meet system.
int ScoringKind(const common::MeetSettingsRecord& settings)
{
    switch (settings.Meet_meettype) {
    case 1:
        return 1;
    case 2:
    case 3:
    case 4:
        return settings.diffpts_eachdivision ? 2 : 1;
    default:
        return settings.meet_meetstyle == 3 ? 3 : 4;
    }
}

common::GridArray ScoringDivisionList(const common::GridArray& divisionCache)
{
    QList<int> rows;
    for (int r = divisionCache.firstRow(); r <= divisionCache.lastRow(); ++r) {
        // The column test comes first so that a cache without an abbreviation column is not read
        // at column 1.
        if (divisionCache.columnCount() > 1 && !common::isBlank(divisionCache.text(r, 1)))
            rows << r;
    }
    common::GridArray list;
    if (rows.isEmpty())
        return list;
    // Rows are renumbered from 1 without gaps: if cache rows 2 and 5 qualify, they become rows 1
    // and 2, and the number in column 0 still identifies the division.
    list.redim(1, int(rows.size()), 0, 2);
    for (int i = 0; i < rows.size(); ++i) {
        list.set(i + 1, 0, divisionCache.value(rows[i], 0).toInt());
        list.set(i + 1, 1, divisionCache.text(rows[i], 1));
        list.set(i + 1, 2, divisionCache.text(rows[i], 2));
    }
    return list;
}

QString ScoringGridTitle(int kind, const common::GridArray& divisionList, int division)
{
    switch (kind) {
    case 1:
        return QStringLiteral("Standard Point System All Events");
    case 2:
        // The row count test keeps an empty list out of the loop whatever bounds it reports. A
        // division missing from the list gives an empty title.
        for (int r = divisionList.firstRow(); r <= divisionList.lastRow() && divisionList.rowCount() > 0; ++r) {
            if (divisionList.value(r, 0).toInt() == division)
                return divisionList.text(r, 1).trimmed() + QStringLiteral("  ") + divisionList.text(r, 2).trimmed()
                    + QStringLiteral(" - Scoring System");
        }
        return QString();
    case 3:
        return QStringLiteral("Dual Meet Scoring System");
    default:
        return QStringLiteral("Multi-Event Point System");
    }
}

std::optional<int> DivisionOfBoxText(const QString& boxText, const common::GridArray& divisionList)
{
    // "JV  Junior Varsity" is cut to "JV " and trimmed again to "JV". The comparison is case
    // sensitive, and the earlier of two equal abbreviations wins.
    const QString abbreviation = boxText.trimmed().left(3).trimmed();
    for (int r = divisionList.firstRow(); r <= divisionList.lastRow() && divisionList.rowCount() > 0; ++r) {
        if (divisionList.text(r, 1).trimmed() == abbreviation)
            return divisionList.value(r, 0).toInt();
    }
    return std::nullopt;
}

void LoadScoringGrid(db::Database& meet, int division, common::GridArray& grid, const common::SystemFormats& formats)
{
    // The grid is filled with place numbers and zeros first, so a place without a stored row reads
    // as 0 and its number is there for SaveScoringGrid.
    grid.redim(1, ScoringPlaces, 0, Col::Last);
    for (int r = 1; r <= ScoringPlaces; ++r) {
        grid.set(r, Col::Place, QString::number(r));
        for (int c = Col::MaleIndiv; c <= Col::FemaleRelay; ++c)
            grid.set(r, c, QStringLiteral("0"));
    }
    db::Query rows = meet.query(QStringLiteral("SELECT score_divno, score_sex, score_place, ind_score, rel_score "
                                               "FROM Scoring ORDER BY score_divno, score_sex, score_place"));
    while (rows.next()) {
        const db::Row& row = rows.row();
        const int place = row.toInt(QStringLiteral("score_place"));
        // A place outside 1 to 30 has no grid row to go to, and those above 30 stay stored as they
        // are.
        if (row.toInt(QStringLiteral("score_divno")) != division || place < 1 || place > ScoringPlaces)
            continue;
        // A score_sex other than "M" lands in the female columns. Each relay column directly
        // follows its individual column, which column + 1 below relies on.
        const bool male = row.text(QStringLiteral("score_sex")) == QLatin1String("M");
        const int column = male ? Col::MaleIndiv : Col::FemaleIndiv;
        grid.set(place, column, common::numberText(float(row.toDouble(QStringLiteral("ind_score"))), formats));
        grid.set(place, column + 1, common::numberText(float(row.toDouble(QStringLiteral("rel_score"))), formats));
    }
    // A row without a place scores nothing and would only confuse the points table.
    meet.execute(QStringLiteral("DELETE FROM Scoring WHERE score_place = 0 OR score_place IS NULL"));
}

namespace {

double cellPoints(const common::GridArray& grid, int row, int column, const common::SystemFormats& formats)
{
    QString text = grid.text(row, column);
    text.remove(QLatin1Char(' '));
    return common::LeadingNumber(text, formats.separatorInUse());
}

// The update goes first and a row is added when it touched none, so saving a division without
// stored points creates its rows.
void writePlace(db::Database& meet, int division, const QString& sex, int place, double individual, double relay)
{
    const int changed = meet.execute(QStringLiteral("UPDATE Scoring SET ind_score = ?, rel_score = ? "
                                                    "WHERE score_divno = ? AND score_sex = ? AND score_place = ?"),
                                     {individual, relay, division, sex, place});
    if (changed > 0)
        return;
    db::NewRow row = meet.addNew(QStringLiteral("Scoring"));
    row.set(QStringLiteral("score_divno"), division);
    row.set(QStringLiteral("score_place"), place);
    row.set(QStringLiteral("score_sex"), sex);
    row.set(QStringLiteral("ind_score"), individual);
    row.set(QStringLiteral("rel_score"), relay);
    row.update();
}

} // namespace

int SaveScoringGrid(db::Database& meet, int division, const common::GridArray& grid, bool maleFemale,
                    const common::SystemFormats& formats, const common::GridArray* read)
{
    // Opened before the comparison load, so the points compared and the points written belong to
    // the same transaction. The delete at the end of LoadScoringGrid takes part in it too.
    db::Transaction transaction(meet);
    QList<int> places;
    for (int r = 1; r <= ScoringPlaces; ++r)
        places << r;
    int clashed = 0;
    if (read) {
        // Over the points as the meet holds them now: only the places changed here are written.
        common::GridArray held;
        LoadScoringGrid(meet, division, held, formats);
        // Places are compared as parsed numbers, so 5 and 5.0 count as equal. Female columns enter
        // the comparison only when they will be written. If place 3 alone was edited, the list of
        // 30 places shrinks to that one.
        const common::ChangedRows changed = common::ChangedGridRows(
            *read, grid, held, places, [maleFemale, &formats](const common::GridArray& points, int r) {
                QVariantList row{points.text(r, Col::Place).toInt(), cellPoints(points, r, Col::MaleIndiv, formats),
                                 cellPoints(points, r, Col::MaleRelay, formats)};
                if (maleFemale)
                    row << cellPoints(points, r, Col::FemaleIndiv, formats) << cellPoints(points, r, Col::FemaleRelay, formats);
                return row;
            });
        places = changed.rows;
        clashed = changed.clashed;
    }
    for (int r : places) {
        // The place comes from column 0, not from the row index. Individual and relay points are
        // written together even when just one of them changed.
        const int place = grid.text(r, Col::Place).toInt();
        writePlace(meet, division, QStringLiteral("M"), place, cellPoints(grid, r, Col::MaleIndiv, formats),
                   cellPoints(grid, r, Col::MaleRelay, formats));
        if (maleFemale)
            writePlace(meet, division, QStringLiteral("F"), place, cellPoints(grid, r, Col::FemaleIndiv, formats),
                       cellPoints(grid, r, Col::FemaleRelay, formats));
    }
    transaction.commit();
    return clashed;
}

std::optional<QString> ReadPointsEntry(const QString& text, const common::SystemFormats& formats)
{
    QString typed = text;
    typed.remove(QLatin1Char(' '));
    const double value = common::LeadingNumber(typed, formats.separatorInUse());
    // The negated range also refuses a NaN, for which both comparisons are false. It is tested
    // before rounding, so 999.0004 is refused rather than stored as 999.
    if (!(value >= 0 && value <= 999))
        return std::nullopt;
    // Points keep three decimals (a place shared three ways is 2.333): no more digits than a
    // stored single gives back exactly, so what is stored reads back as itself.
    const double kept = std::round(value * 1000) / 1000;
    return common::numberText(float(kept), formats);
}

GridCell NextPointsCell(GridCell from, bool down, bool maleFemale)
{
    // With one shared table, down from place 30 in column 2 goes to place 1 in column 1, and up
    // from there returns to place 30 in column 2.
    const int lastColumn = maleFemale ? Col::FemaleRelay : Col::MaleRelay;
    GridCell to = from;
    if (down) {
        if (++to.row > ScoringPlaces) {
            to.row = 1;
            if (++to.column > lastColumn)
                to.column = Col::MaleIndiv;
        }
    } else if (--to.row < 1) {
        to.row = ScoringPlaces;
        if (--to.column < Col::MaleIndiv)
            to.column = lastColumn;
    }
    return to;
}

QList<int> DefaultPoints(int kind, int places)
{
    if (kind == 3)
        return {10, 8, 6, 5, 4, 3, 2, 1};
    if (kind != 1 && kind != 2)
        return {};
    switch (places) {
    case 12:
        return {16, 13, 12, 11, 10, 9, 7, 5, 4, 3, 2, 1};
    case 14:
        return {18, 15, 14, 13, 12, 11, 10, 8, 6, 5, 4, 3, 2, 1};
    case 16:
        return {20, 18, 16, 15, 14, 13, 12, 11, 10, 8, 6, 5, 4, 3, 2, 1};
    case 18:
        return {22, 19, 18, 17, 16, 15, 14, 13, 12, 10, 8, 7, 6, 5, 4, 3, 2, 1};
    case 20:
        return {24, 21, 20, 19, 18, 17, 16, 15, 14, 13, 11, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    default:
        break;
    }
    // Below 3 the formula would give more entries than places: 2 would yield 4, 2, 0.
    if (places < 3 || places > 10)
        return {};
    // The top three are two points apart, then the points fall by one down to 1 at the last place.
    // For 6 places that is 8, 6, 4, 3, 2, 1; for 3 the loop does not run and 5, 3, 1 remains.
    QList<int> points{places + 2, places, places - 2};
    for (int p = 4; p <= places; ++p)
        points << places - p + 1;
    return points;
}

// Changes the grid alone; the Scoring rows keep their points until SaveScoringGrid runs. An empty
// list sets all the points to 0.
void ApplyDefaultPoints(common::GridArray& grid, const QList<int>& points)
{
    for (int p = 1; p <= ScoringPlaces; ++p) {
        const QString value = QString::number(p <= points.size() ? points[p - 1] : 0);
        for (int c = Col::MaleIndiv; c <= Col::FemaleRelay; ++c)
            grid.set(p, c, value);
    }
}

std::optional<int> ReadPlacesEntry(const QString& text)
{
    QString typed = text;
    typed.remove(QLatin1Char(' '));
    // Rounding comes before the test: 9.6 is accepted as 10, while 10.6 becomes 11 and is refused.
    const double value = std::round(common::LeadingNumber(typed));
    if ((value >= 1 && value <= 10) || value == 12 || value == 14 || value == 16 || value == 18 || value == 20)
        return int(value);
    return std::nullopt;
}

QString ScoringSetupHelpText()
{
    return QStringLiteral("Set-up your point scores here. There can be a different set of points for ")
        + QStringLiteral("male and female. There can also be a different set of points for each division if the meet ")
        + QStringLiteral("is set-up to use Divisions. Use the Entry / Scoring Preferences Menu to set-up whether or ")
        + QStringLiteral("or not to use different point set-ups for each gender or division.");
}

} // namespace velmora::setup
