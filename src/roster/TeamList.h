#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <optional>
#include <vector>

namespace velmora::common {
struct MeetSettingsRecord;
}

namespace velmora::database {
class MeetSession;
}

namespace velmora::roster {

// The orders of the team list: the sort buttons pass 0 (Name), 1 (ABBR), 8 (Last Entered),
// 13 (City) and 16 (Country); a click on a grid heading passes the column, of which 0 to 7,
// 13 and 16 sort. The ORDER BY part of an order; nothing for an index that does not sort.
std::optional<QString> TeamOrderBy(int sortIndex);

// The grid's 29 columns, in order; the sort indexes are these column numbers.
namespace TeamColumn {
enum : int {
    Name = 0, Abbr = 1, Short = 2, AltAbbr = 3, Assoc = 4, Division = 5, Region = 6, Status = 7,
    Head = 8, Asst = 9, Addr1 = 10, Addr2 = 11, Province = 12, City = 13, State = 14, Zip = 15,
    Country = 16, OfficePhone = 17, HomePhone = 18, Fax = 19, Email = 20, Coach3 = 21, Coach10 = 28,
    Count = 29
};
}

// The heading of a grid column; the name column's begins with the meet's word for a team.
QString TeamColumnHeading(int column, const QString& teamWord);
// The Team field a column shows; empty for the four computed columns (name, division,
// region, status).
QString TeamColumnField(int column);
// Which right-hand columns the meet shows: the association only in a USATF meet of divisions
// by event with birth-date ranges, the division only when teams have divisions.
bool TeamAssocColumnShown(const common::MeetSettingsRecord& settings);
bool TeamDivisionColumnShown(const common::MeetSettingsRecord& settings);
// "Exh" for an exhibition team (status X in either case), else one blank.
QString TeamStatusWord(const QString& status);

// Every Team row of the open meet in the list's order, with the list's current row: what the
// team list shows and what its editor and coaches dialog edit. Rows are read afresh by
// refresh(); the record source is "SELECT * FROM Team " and the order's ORDER BY part.
class TeamList {
public:
    explicit TeamList(db::Database& meet);

    db::Database& meet() const { return m_meet; }
    QString recordSource() const;
    // Sets the order (an index that does not sort leaves it as it was).
    void setOrder(int sortIndex);

    // Runs the record source again; the list stands on its first row. Throws db::Error.
    void refresh();
    // Reads the current row again after it was written elsewhere. Throws db::Error.
    void reloadCurrent();

    bool isEmpty() const { return m_rows.empty(); }
    int count() const { return int(m_rows.size()); }
    const db::Row& row(int index) const { return m_rows.at(size_t(index)); }
    // -1 when the list is empty.
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    const db::Row* current() const;
    qint64 currentTeamNo() const; // 0 without a current row
    // The index of the team, or -1.
    int indexOf(qint64 teamNo) const;

    // After a rebuild: to the team when it is still there (unless the order is the newest
    // first), else to the first row.
    void goToTeam(qint64 teamNo, int sortIndex);
    // The letter buttons (0 to 25 for A to Z): to the first team of the letter by name
    // (order 0) or abbreviation (order 1); without one, to the first team of the next letter
    // that has one, or to the last row. False when the order allows no letter search.
    bool alphaSearch(int letterIndex, int sortIndex);

private:
    db::Database& m_meet;
    QString m_orderBy = QStringLiteral("ORDER BY Team_name");
    std::vector<db::Row> m_rows;
    int m_current = -1;
};

} // namespace velmora::roster
