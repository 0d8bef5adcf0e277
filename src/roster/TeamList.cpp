/*
 * Holds the meet's teams as rows read into memory, with the index of the current one, and
 * describes the grid's columns by heading, field and sort order. setOrder changes just the ORDER
 * BY text; refresh then reads the rows again and goes to the first, so a caller that wants its
 * team back notes the number beforehand and calls goToTeam afterwards. Searches and moves work on
 * the loaded rows without a query.
 */
#include "roster/TeamList.h"

#include "common/MeetSettingsRecord.h"

namespace velmora::roster {

std::optional<QString> TeamOrderBy(int sortIndex)
{
    // Columns many teams can share take the name as second key, which keeps equal values in name
    // order. Division and region sort by their stored numbers, not by the abbreviations shown.
    switch (sortIndex) {
    case 0:
        return QStringLiteral("ORDER BY Team_name");
    case 1:
        return QStringLiteral("ORDER BY Team_abbr");
    case 2:
        return QStringLiteral("ORDER BY team_short");
    case 3:
        return QStringLiteral("ORDER BY Team_altabbr");
    case 4:
        return QStringLiteral("ORDER BY team_lsc, team_name");
    case 5:
        return QStringLiteral("ORDER BY team_div, team_name");
    case 6:
        return QStringLiteral("ORDER BY team_region, team_name");
    case 7:
        return QStringLiteral("ORDER BY team_stat, team_name");
    case 8:
        return QStringLiteral("ORDER BY team_no DESC");
    case 13:
        return QStringLiteral("ORDER BY Team_city");
    case 16:
        return QStringLiteral("ORDER BY team_cntry, team_name");
    default:
        return std::nullopt;
    }
}

QString TeamColumnHeading(int column, const QString& teamWord)
{
    // Indexed by TeamColumn, so a new column needs its entry at the same position here and in
    // TeamColumnField. Slot 0 is a placeholder, as the name heading is built from teamWord before
    // the table is read.
    static const char* const headings[] = {
        nullptr,      "ABBR",         "Short Name",  "Alt Abbr",   "Assoc",     "Division",  "Region",
        "Status",     "Head Coach",   "Asst Coach",  "Address 1",  "Address 2", "Province",  "City",
        "ST",         "Zip Code",     "Country",     "Office Phone", "Home Phone", "Fax Number", "E-mail",
        "3rd Coach",  "4th Coach",    "5th Coach",   "6th Coach",  "7th Coach", "8th Coach", "9th Coach",
        "10th Coach"};
    if (column == TeamColumn::Name)
        return teamWord + QStringLiteral(" Name");
    if (column < 0 || column >= TeamColumn::Count)
        return QString();
    return QString::fromLatin1(headings[column]);
}

QString TeamColumnField(int column)
{
    static const char* const fields[] = {
        "",            "Team_abbr",    "Team_short",  "Team_altabbr", "Team_lsc",  "",          "",
        "",            "Team_head",    "Team_asst",   "Team_addr1",   "Team_addr2", "Team_prov", "Team_city",
        "Team_state",  "Team_zip",     "Team_cntry",  "Team_daytele", "Team_evetele", "Team_faxtele", "Team_email",
        "Team_c3",     "Team_c4",      "Team_c5",     "Team_c6",      "Team_c7",   "Team_c8",   "Team_c9",
        "Team_c10"};
    // The bounds test comes before the table is read. A column out of range and a computed column
    // both give an empty text, so the result does not tell them apart.
    if (column < 0 || column >= TeamColumn::Count)
        return QString();
    return QString::fromLatin1(fields[column]);
}

bool TeamAssocColumnShown(const common::MeetSettingsRecord& settings)
{
    // The same three conditions as TeamAssociationsEnabled in the editor; a change to one belongs
    // in both, or column and editor list part ways.
    return settings.Meet_class == 3 && settings.Meet_meettype == 2 && settings.usedivision_birthdateranges;
}

bool TeamDivisionColumnShown(const common::MeetSettingsRecord& settings)
{
    return settings.Meet_meettype == 3 || (settings.Meet_meettype == 2 && settings.linkteams_todivisions);
}

QString TeamStatusWord(const QString& status)
{
    // The editor stores a lowercase x; upper-casing first accepts both forms.
    return status.toUpper() == QLatin1String("X") ? QStringLiteral("Exh") : QStringLiteral(" ");
}

TeamList::TeamList(db::Database& meet) : m_meet(meet) {}

QString TeamList::recordSource() const
{
    return QStringLiteral("SELECT * ") + QStringLiteral("FROM Team ") + QString() + m_orderBy;
}

void TeamList::setOrder(int sortIndex)
{
    if (const std::optional<QString> order = TeamOrderBy(sortIndex))
        m_orderBy = *order;
}

void TeamList::refresh()
{
    // If the select throws, the assignment does not happen and the old rows and position stay. On
    // success, pointers taken from current() are no longer valid.
    m_rows = m_meet.select(recordSource());
    m_current = m_rows.empty() ? -1 : 0;
}

void TeamList::reloadCurrent()
{
    if (m_current < 0)
        return;
    // The row is replaced at its old index, so a changed name does not move it until refresh. When
    // the team is no longer found, the old copy stays.
    if (std::optional<db::Row> fresh = m_meet.selectFirst(QStringLiteral("SELECT * FROM Team WHERE Team_no = ?"),
                                                          {currentTeamNo()}))
        m_rows[size_t(m_current)] = *fresh;
}

void TeamList::setCurrentIndex(int index)
{
    if (m_rows.empty())
        m_current = -1;
    else
        m_current = qBound(0, index, count() - 1);
}

const db::Row* TeamList::current() const
{
    return m_current < 0 ? nullptr : &m_rows[size_t(m_current)];
}

qint64 TeamList::currentTeamNo() const
{
    const db::Row* r = current();
    return r ? r->toLong(QStringLiteral("Team_no")) : 0;
}

int TeamList::indexOf(qint64 teamNo) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_rows[size_t(i)].toLong(QStringLiteral("Team_no")) == teamNo)
            return i;
    }
    return -1;
}

void TeamList::goToTeam(qint64 teamNo, int sortIndex)
{
    // The order is taken from the argument, not from the stored ORDER BY text, so pass the index
    // given to setOrder. For 8 the first row is the highest team number.
    if (sortIndex != 8) {
        const int found = indexOf(teamNo);
        if (found >= 0) {
            m_current = found;
            return;
        }
    }
    if (!m_rows.empty())
        m_current = 0;
}

bool TeamList::alphaSearch(int letterIndex, int sortIndex)
{
    if (sortIndex != 0 && sortIndex != 1)
        return false;
    // True here means the order allows a letter search, not that a team was found; an empty list
    // or a letter out of range leaves the position alone.
    if (m_rows.empty() || letterIndex < 0 || letterIndex > 25)
        return true;
    const QString field = sortIndex == 0 ? QStringLiteral("Team_name") : QStringLiteral("Team_abbr");
    auto firstWith = [&](QChar letter) {
        for (int i = 0; i < count(); ++i) {
            const QString text = m_rows[size_t(i)].text(field);
            if (!text.isEmpty() && text.at(0).toUpper() == letter)
                return i;
        }
        return -1;
    };
    int found = firstWith(QChar(u'A' + letterIndex));
    if (found < 0) {
        // The last row is set beforehand as the fallback. With no C, the loop tries D, then E and
        // so on to Z, and the first hit replaces it; earlier letters are not tried.
        m_current = count() - 1;
        for (int next = letterIndex + 1; next <= 25 && found < 0; ++next)
            found = firstWith(QChar(u'A' + next));
    }
    if (found >= 0)
        m_current = found;
    return true;
}

} // namespace velmora::roster
