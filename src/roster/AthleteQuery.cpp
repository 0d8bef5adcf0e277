/*
 * Builds the roster query from a filter and a sort order, loads its rows, and finds positions in
 * the loaded rows for the grid, the letter bar and the search box. The WHERE clause and its bound
 * values come from one function, which keeps placeholders and values in step. The position
 * functions do not query again: they scan the vector they are given from the top, so their result
 * depends on the order in which it was loaded.
 */
#include "roster/AthleteQuery.h"

#include "common/Names.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"

namespace velmora::roster {

namespace {

// The position in this array is the sort index, so the entries must stay in the order of the list
// in the header. The names and initial after the main key settle ties.
const char* const OrderBy[SortOrderCount] = {
    "ORDER BY Last_name, first_name, initial",
    "ORDER BY Team_name, Last_name, first_name, initial",
    "ORDER BY Reg_no, Last_name, first_name, initial",
    "ORDER BY Ath_sex, Last_name, first_name, initial",
    "ORDER BY Birth_date, Last_name, first_name, initial",
    "ORDER BY Ath_age, Last_name, first_name, initial",
    "ORDER BY ath_no DESC",
    "ORDER BY comp_no",
    "ORDER BY Team_abbr, Last_name, first_name, initial",
    "ORDER BY schl_yr, Last_name, first_name, initial",
};

// Leading digits of a text as a number (0 when it starts with none); a number too long for
// a competitor number saturates rather than wraps.
qint64 leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qint64 n = 0;
    for (const QChar c : t) {
        if (!c.isDigit())
            break;
        // The cap is far enough below the qint64 limit that multiplying it by 10 once more cannot
        // overflow.
        n = qMin<qint64>(n * 10 + c.digitValue(), Q_INT64_C(999999999999));
    }
    return n;
}

// The caller passes upperText already in capitals; only the value is converted here.
bool beginsWith(const QString& value, const QString& upperText)
{
    return value.left(upperText.size()).toUpper() == upperText;
}

} // namespace

QString RosterOrderBy(int sortIndex)
{
    if (sortIndex < 0 || sortIndex >= SortOrderCount)
        sortIndex = 0;
    return QString::fromLatin1(OrderBy[sortIndex]);
}

// Each condition is added together with its value, because the values are bound by position. Ages
// 11 to 12, gender "f" and team 5 give four placeholders with 11, 12, "F" and 5. Each piece ends
// in a blank so that the next one, or the ORDER BY, can follow directly.
FilterClause RosterWhere(const std::optional<AthleteFilter>& filter)
{
    FilterClause clause;
    if (!filter)
        return clause;
    clause.sql = QStringLiteral("WHERE Ath_age >= ? AND Ath_age <= ? ");
    clause.params << filter->lowAge << filter->highAge;
    const QString gender = filter->gender.trimmed().toUpper();
    // "B" adds no condition, just like an empty gender.
    if (!gender.isEmpty() && gender != QLatin1String("B")) {
        clause.sql += QStringLiteral("AND Ath_sex = ? ");
        clause.params << gender;
    }
    if (filter->teamNo != 0) {
        // Team_no exists in both joined tables, so it needs the table name.
        clause.sql += QStringLiteral("AND Athlete.Team_no = ? ");
        clause.params << filter->teamNo;
    }
    return clause;
}

QString RosterSql(const std::optional<AthleteFilter>& filter, int sortIndex)
{
    return QStringLiteral("SELECT Last_name, First_name, Initial, Ath_sex, comp_no, Schl_yr, Ath_age, Birth_date, "
                          "Team_abbr, Team_name, Reg_no, Ath_Stat, Ath_no, Athlete.Team_no AS Team_no, "
                          "Home_addr1, Home_addr2, Home_prov, Home_city, Home_state, Home_zip, Home_cntry, "
                          "Home_evetele, Home_daytele, Home_faxtele, Home_email, Citizen_of, Team_lsc, Team_stat, "
                          "Div_no, Pref_name "
                          "FROM Athlete INNER JOIN Team ON Athlete.Team_no = Team.Team_no ")
        + RosterWhere(filter).sql + RosterOrderBy(sortIndex);
}

std::vector<db::Row> LoadRoster(db::Database& meet, const std::optional<AthleteFilter>& filter, int sortIndex)
{
    // Both calls must get the same filter, or the number of placeholders and values would differ.
    return meet.select(RosterSql(filter, sortIndex), RosterWhere(filter).params);
}

QString RosterStatusText(const QString& athStat)
{
    if (athStat == QLatin1String("x"))
        return QStringLiteral("Exhibition");
    if (athStat == QLatin1String("*"))
        return QStringLiteral("Foreigner ");
    // The texts are padded to the ten characters of "Exhibition". StatusCode compares exactly and
    // would not know "Foreigner " with its blank, so these texts are for display, not for storing.
    return QStringLiteral("Normal    ");
}

QString RosterNameText(const QString& name)
{
    return common::TrimText(common::CaseName(name, true, false));
}

QString RosterAbbrText(const db::Row& row)
{
    // Only Null gives "UNA"; an abbreviation stored as an empty text stays empty.
    if (row.isNull(QStringLiteral("Team_abbr")))
        return QStringLiteral("UNA");
    return common::TrimText(row.text(QStringLiteral("Team_abbr")));
}

int FindAthleteRow(const std::vector<db::Row>& rows, qint64 athNo, int sortIndex)
{
    if (rows.empty())
        return -1;
    // In Last Entered order the highest athlete number comes first, so row 0 is the newest athlete
    // and no search is made.
    if (sortIndex != SortLastEntered) {
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].toLong(QStringLiteral("Ath_no")) == athNo)
                return int(i);
        }
    }
    return 0;
}

int AlphaJumpRow(const std::vector<db::Row>& rows, int letterIndex, bool byTeamName)
{
    if (rows.empty())
        return -1;
    const QString field = byTeamName ? QStringLiteral("Team_name") : QStringLiteral("Last_name");
    // Every row is tried for one letter before the next letter, so the rows need not be sorted by
    // name. With Adams, Baker and Smith, index 2 (C) finds nothing until S and gives row 2. A
    // negative index starts at A; one above 25 goes straight to the last row.
    for (int letter = qMax(0, letterIndex); letter < 26; ++letter) {
        const QString wanted(QChar(u'A' + letter));
        for (size_t i = 0; i < rows.size(); ++i) {
            if (beginsWith(rows[i].text(field), wanted))
                return int(i);
        }
    }
    return int(rows.size()) - 1;
}

int SearchRow(const std::vector<db::Row>& rows, const QString& searchType, const QString& text)
{
    if (text.isEmpty())
        return -1;
    if (searchType == QLatin1String("C")) {
        const qint64 wanted = leadingNumber(text);
        for (size_t i = 0; i < rows.size(); ++i) {
            // Takes the first fit in row order, which is the nearest number only when the roster
            // is sorted by competitor number. With 7, 12 and 30, "10" gives the row of 12. Rows
            // without a number are passed over.
            if (!rows[i].isNull(QStringLiteral("comp_no")) && rows[i].toLong(QStringLiteral("comp_no")) >= wanted)
                return int(i);
        }
        return -1;
    }
    QString field;
    if (searchType == QLatin1String("A"))
        field = QStringLiteral("Last_name");
    else if (searchType == QLatin1String("T"))
        field = QStringLiteral("Team_name");
    else
        return -1;
    const QString wanted = text.toUpper();
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString value = rows[i].text(field);
        // The length test comes first because capitals can be longer than the stored text, as when
        // "ß" becomes "SS".
        if (value.size() >= wanted.size() && beginsWith(value, wanted))
            return int(i);
    }
    return -1;
}

} // namespace velmora::roster
