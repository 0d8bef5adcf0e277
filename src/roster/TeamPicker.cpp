/*
 * Reads the meet's teams into a grid array, sorts it and finds a team's row by its abbreviation.
 * LoadTeamList fills the columns the rest rely on: SortTeamList orders the rows by the keys in
 * columns 5 and 6, and both searches scan column 3 from the top, so the current sort order decides
 * which of several matches comes back.
 */
#include "roster/TeamPicker.h"

#include "common/Names.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "platform/db/Database.h"

namespace velmora::roster {

bool LoadTeamList(db::Database& meet, common::GridArray& teams, bool byName)
{
    const std::vector<db::Row> rows = meet.select(QStringLiteral("SELECT * FROM Team ORDER BY Team_no"));
    if (rows.empty()) {
        teams.redim(1, 0, 0, 6);
        return false;
    }
    teams.redim(1, int(rows.size()), 0, 6);
    int r = 1;
    for (const db::Row& row : rows) {
        const QString abbr = row.text(QStringLiteral("team_abbr"));
        const QString name = row.text(QStringLiteral("team_name"));
        teams.set(r, 0, common::TrimText(abbr));
        teams.set(r, 1, common::CaseName(name, true, false).trimmed());
        teams.set(r, 2, row.toLong(QStringLiteral("team_no")));
        teams.set(r, 3, abbr);
        teams.set(r, 4, QStringLiteral(" "));
        // Padded, then cut: "AB" becomes "AB" and three blanks, "ABCDEFG" becomes "ABCDE".
        teams.set(r, 5, (abbr + QStringLiteral("     ")).left(5));
        teams.set(r, 6, (name + QString(30, QLatin1Char(' '))).left(30).toUpper());
        ++r;
    }
    SortTeamList(teams, byName);
    return true;
}

void SortTeamList(common::GridArray& teams, bool byName)
{
    if (teams.rowCount() > 1)
        common::XArraySort().Sort(teams, byName ? 6 : 5);
}

int FindTeamRow(const common::GridArray& teams, const QString& abbreviation)
{
    const QString key = (abbreviation + QStringLiteral("     ")).left(5).trimmed();
    for (int r = teams.firstRow(); r <= teams.lastRow(); ++r) {
        if (teams.text(r, 3).trimmed() == key)
            return r;
    }
    return -1;
}

int FindTeamPrefix(const common::GridArray& teams, const QString& text)
{
    // Every text begins with the empty one, so without this test an empty box would match the
    // first row.
    if (text.isEmpty())
        return -1;
    for (int r = teams.firstRow(); r <= teams.lastRow(); ++r) {
        if (teams.text(r, 3).left(text.size()) == text)
            return r;
    }
    return -1;
}

} // namespace velmora::roster
