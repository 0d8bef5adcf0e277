/*
 * Copies the Divisions and Regions tables into two grids held by the session, and answers
 * questions by number from those grids without a query. The look-ups see what the last load
 * stored, so a load must come first and again after the tables change. Row 1 of each cache is an
 * entry for number 0, and the table's rows follow it. The pick lists and team items are read
 * afresh from the database at each call; a pick list starts with abbreviation then number, a cache
 * with number then abbreviation.
 */
#include "database/session/DivisionCache.h"

#include "common/DivisionKeys.h"
#include "common/Names.h"

#include <cmath>
#include <optional>

namespace velmora::database {

namespace {

bool isNullValue(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

QString cellText(const db::Row& row, const QString& field)
{
    const QVariant v = row.value(field);
    return isNullValue(v) ? QString() : v.toString();
}

// The cell is whole-number text that toInt can read back later: 12.5 becomes "13", as llround
// rounds halves away from zero, and null becomes "0".
QString numberText(const db::Row& row, const QString& field)
{
    const QVariant v = row.value(field);
    return isNullValue(v) ? QStringLiteral("0") : QString::number(std::llround(v.toDouble()));
}

// A missing date becomes empty text, which GetDivisionDateRange takes as "no limit stored".
QString dateText(const db::Row& row, const QString& field)
{
    const QDate d = row.date(field);
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

// A cache of one row, `first`, whose columns 0.. are the cache's columns.
common::GridArray cacheOfFirstRow(const QStringList& first)
{
    common::GridArray cache(1, 1, 0, int(first.size()) - 1);
    for (int c = 0; c < first.size(); ++c)
        cache.set(1, c, first[c]);
    return cache;
}

// Appends a row to `grid` for each row `sql` reads whose abbreviation (`abbrField`) is not blank
// and lets `fill(row, record, abbr)` write its cells. Every division and region cache or pick list
// is read this way, so a division without an abbreviation is left out of all of them alike.
template <typename Fill>
void appendAbbreviatedRows(common::GridArray& grid, db::Database& meet, const QString& sql, const QString& abbrField,
                           Fill fill)
{
    db::Query query = meet.query(sql);
    while (query.next()) {
        const db::Row& r = query.row();
        const QString abbr = cellText(r, abbrField);
        // The blank test comes before the grid grows, so a skipped record leaves no empty row.
        // Only the test trims; `fill` gets the abbreviation as stored.
        if (abbr.trimmed().isEmpty())
            continue;
        // The callers have already written row 1, so the first record kept lands in row 2.
        const int row = grid.lastRow() + 1;
        grid.redimPreserve(row);
        fill(row, r, abbr);
    }
}

// The first row whose number cell equals the number; a row without a number never matches.
std::optional<int> findRow(const common::GridArray& cache, int number)
{
    if (cache.rowCount() == 0)
        return std::nullopt;
    for (int row = cache.firstRow(); row <= cache.lastRow(); ++row) {
        // toInt gives 0 for an empty cell, so without `ok` such a row would pass for number 0.
        bool ok = false;
        const int value = cache.text(row, 0).toInt(&ok);
        if (ok && value == number)
            return row;
    }
    return std::nullopt;
}

} // namespace

// Builds the new cache in a local grid and stores it in the session last, so an engine error
// during the read leaves the previous cache whole. Columns 0 to 9 are number, abbreviation, name,
// first and last date, low and high age, the two year-date flags and the entry limit; the look-ups
// below rely on these positions.
void LoadDivisionCache(MeetSession& session)
{
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    common::GridArray cache = cacheOfFirstRow({QStringLiteral("0"), QString(), QString(), today, today, QStringLiteral("0"),
                                               QStringLiteral("109"), QStringLiteral("Y"), QStringLiteral("Y"),
                                               QStringLiteral("99")});
    appendAbbreviatedRows(cache, session.MeetDatabase(), QStringLiteral("SELECT * FROM Divisions ORDER BY Div_no"),
                          QStringLiteral("Div_abbr"), [&](int row, const db::Row& r, const QString& abbr) {
            cache.set(row, 0, cellText(r, QStringLiteral("Div_no")));
            cache.set(row, 1, abbr);
            cache.set(row, 2, cellText(r, QStringLiteral("Div_name")));
            cache.set(row, 3, dateText(r, QStringLiteral("beg_date")));
            cache.set(row, 4, dateText(r, QStringLiteral("end_date")));
            cache.set(row, 5, numberText(r, QStringLiteral("low_age")));
            cache.set(row, 6, numberText(r, QStringLiteral("high_age")));
            // The added Y serves only as the default: "N" becomes "NY" and is cut to "N", while an
            // empty field leaves "Y".
            cache.set(row, 7, (cellText(r, QStringLiteral("low_yeardate")) + QLatin1Char('Y')).left(1));
            cache.set(row, 8, (cellText(r, QStringLiteral("high_yeardate")) + QLatin1Char('Y')).left(1));
            const int entries = r.toInt(QStringLiteral("max_entries"));
            // A stored 0 is cached as 99, the same limit row 1 carries; a stored 5 stays 5.
            cache.set(row, 9, QString::number(entries == 0 ? 99 : entries));
        });
    session.DivisionCache() = cache;
}

// Works as LoadDivisionCache does, with the three sizes in columns 3 to 5. A size that is null is
// cached as "0".
void LoadRegionCache(MeetSession& session)
{
    common::GridArray cache = cacheOfFirstRow(
        {QStringLiteral("0"), QString(), QString(), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    appendAbbreviatedRows(cache, session.MeetDatabase(), QStringLiteral("SELECT * FROM Regions ORDER BY Reg_no"),
                          QStringLiteral("Reg_abbr"), [&](int row, const db::Row& r, const QString& abbr) {
            cache.set(row, 0, cellText(r, QStringLiteral("Reg_no")));
            cache.set(row, 1, abbr);
            cache.set(row, 2, cellText(r, QStringLiteral("Reg_name")));
            cache.set(row, 3, numberText(r, QStringLiteral("fem_size")));
            cache.set(row, 4, numberText(r, QStringLiteral("male_size")));
            cache.set(row, 5, numberText(r, QStringLiteral("combined_size")));
        });
    session.RegionCache() = cache;
}

// The range 0 to 109 is written before the search, so the caller holds usable ages even when the
// result is false. Division 0 gives the same ages but true, since row 1 of a loaded cache matches
// it.
bool GetDivisionAgeRange(int divisionNo, int& lowAge, int& highAge, const MeetSession& session)
{
    lowAge = 0;
    highAge = 109;
    const auto row = findRow(session.DivisionCache(), divisionNo);
    if (!row)
        return false;
    lowAge = session.DivisionCache().text(*row, 5).toInt();
    highAge = session.DivisionCache().text(*row, 6).toInt();
    return true;
}

// Unlike the age range, nothing is preset: an unknown division or a blank date leaves the caller's
// variable as it was, so both must be initialised before the call. True means the division was
// found, even if neither date was written.
bool GetDivisionDateRange(int divisionNo, QDate& earliest, QDate& latest, const MeetSession& session)
{
    const auto row = findRow(session.DivisionCache(), divisionNo);
    if (!row)
        return false;
    const QString from = session.DivisionCache().text(*row, 3);
    const QString to = session.DivisionCache().text(*row, 4);
    if (!from.isEmpty())
        earliest = QDate::fromString(from, Qt::ISODate);
    if (!to.isEmpty())
        latest = QDate::fromString(to, Qt::ISODate);
    return true;
}

// An unknown number gives one blank, whereas division 0 gives the empty text of row 1; a caller
// testing for "not found" must tell the two apart.
QString GetDivisionAbbr(int divisionNo, const MeetSession& session)
{
    const auto row = findRow(session.DivisionCache(), divisionNo);
    return row ? session.DivisionCache().text(*row, 1) : QStringLiteral(" ");
}

QString GetDivisionName(int divisionNo, const MeetSession& session)
{
    const auto row = findRow(session.DivisionCache(), divisionNo);
    return row ? session.DivisionCache().text(*row, 2) : QStringLiteral(" ");
}

// Reads the region cache, so it depends on LoadRegionCache and not on the division load.
QString GetRegionName(int regionNo, const MeetSession& session)
{
    const auto row = findRow(session.RegionCache(), regionNo);
    return row ? session.RegionCache().text(*row, 2) : QStringLiteral(" ");
}

// Divisions without an abbreviation were never cached, so they cannot be found this way.
int GetDivisionNoByAbbr(const QString& abbr, const MeetSession& session)
{
    return common::DivisionNoByAbbr(session.DivisionCache(), abbr);
}

// Columns are abbreviation, number, name, first and last date. The dates go in as QDate values
// here, not as the ISO text of the cache.
void FillDivisionList(common::GridArray& list, MeetSession& session)
{
    const QDate today = QDate::currentDate();
    list.redim(1, 1, 0, 4);
    list.set(1, 0, QStringLiteral("--"));
    list.set(1, 1, QStringLiteral("0"));
    list.set(1, 2, QStringLiteral("All Divisions"));
    // 40000 days reach back about 109 years, so the entry for all divisions covers a wide span of
    // dates.
    list.set(1, 3, today.addDays(-40000));
    list.set(1, 4, today);
    // Sorting on upper() keeps letter case from splitting the names: "adams" comes before "Baker".
    // The entry for all divisions stays on top because it is written before the query runs.
    appendAbbreviatedRows(list, session.MeetDatabase(), QStringLiteral("SELECT * FROM Divisions ORDER BY upper(Div_name)"),
                          QStringLiteral("Div_abbr"), [&](int row, const db::Row& r, const QString& abbr) {
            list.set(row, 0, abbr);
            list.set(row, 1, cellText(r, QStringLiteral("Div_no")));
            list.set(row, 2, cellText(r, QStringLiteral("Div_name")));
            const QDate from = r.date(QStringLiteral("beg_date"));
            const QDate to = r.date(QStringLiteral("end_date"));
            // Each end is defaulted on its own, so a division with only one date keeps that one.
            list.set(row, 3, from.isValid() ? from : today.addDays(-4000));
            list.set(row, 4, to.isValid() ? to : today);
        });
}

// The first three columns match those of the division list, which lets pickListComboItems serve
// both.
void FillRegionList(common::GridArray& list, MeetSession& session)
{
    list = common::GridArray(1, 1, 0, 2);
    list.set(1, 0, QStringLiteral("--"));
    list.set(1, 1, QStringLiteral("0"));
    list.set(1, 2, QStringLiteral("All Regions"));
    appendAbbreviatedRows(list, session.MeetDatabase(), QStringLiteral("SELECT * FROM Regions ORDER BY upper(Reg_name)"),
                          QStringLiteral("Reg_abbr"), [&](int row, const db::Row& r, const QString& abbr) {
            list.set(row, 0, abbr);
            list.set(row, 1, cellText(r, QStringLiteral("Reg_no")));
            list.set(row, 2, cellText(r, QStringLiteral("Reg_name")));
        });
}

// Row 1 of the region list becomes "--  All Regions". Items keep the row order with none skipped,
// so in a list starting at row 1, combo index 0 is row 1 and index 4 is row 5.
QStringList pickListComboItems(const common::GridArray& list)
{
    QStringList items;
    for (int row = list.firstRow(); row <= list.lastRow() && list.rowCount() > 0; ++row)
        items << list.text(row, 0) + QStringLiteral("  ") + list.text(row, 2);
    return items;
}

// Each item is abbreviation, name and number joined by semicolons, the order in which
// FillTeamCombo splits them. With the team word "School" the first one reads "All Schools" with
// number 0, after a blank abbreviation.
QStringList teamComboItems(MeetSession& session)
{
    QStringList items{QStringLiteral("      ;All ") + session.MeetSettings().TeamWord + QStringLiteral("s;0")};
    db::Query query = session.MeetDatabase().query(QStringLiteral("SELECT * FROM Team ORDER BY Team_name"));
    while (query.next()) {
        const db::Row& r = query.row();
        // A team without an abbreviation is kept, unlike such a division; its first part is simply
        // empty.
        items << cellText(r, QStringLiteral("Team_abbr")).trimmed() + QLatin1Char(';')
                     + common::CaseName(cellText(r, QStringLiteral("Team_name")), true, false) + QLatin1Char(';')
                     + cellText(r, QStringLiteral("Team_no"));
    }
    return items;
}

} // namespace velmora::database
