/*
 * Gathers the lines of a fixed-width export in memory and reports the running counts and seconds
 * to the progress callback. Nothing reaches the disk until finish() commits the lines. A team's
 * records are first held and then added by writeTeamLines(), so a team for which that call never
 * comes leaves neither a line nor a count. Rows are read through RowColumns, which remembers where
 * each named column stands.
 */
#include "interchange/ExportWriter.h"

#include "interchange/AthleteRecords.h"
#include "interchange/InterchangeLine.h"
#include "interchange/MeetTeamRecords.h"
#include "platform/db/Database.h"

#include <QSet>

#include <algorithm>

namespace velmora::interchange {

QString SelectColumns(const QStringList& columns)
{
    QStringList named;
    QSet<QString> seen;
    for (const QString& column : columns) {
        // Names are compared without regard to case and the first spelling wins: Team_no,
        // Last_name, TEAM_NO gives "Team_no, Last_name".
        const QString key = column.toLower();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        named << column;
    }
    return named.join(QStringLiteral(", "));
}

// Only the column count tells one row shape from another, so a reader must stay with the rows of
// one statement. `k` indexes the names and the positions unchecked and must be below the count
// given to the constructor.
int RowColumns::at(const db::Row& row, int k) const
{
    // Rows of another shape than those the positions were found in start the search again.
    if (row.count() != m_width) {
        std::fill(m_at.begin(), m_at.end(), Unknown);
        m_width = row.count();
    }
    // A reference into the table, so that the position found below is kept for the rows that
    // follow.
    int& position = m_at[std::size_t(k)];
    if (position == Unknown)
        position = row.position(m_names[k]);
    return position;
}

const QVariant& RowColumns::value(const db::Row& row, int k) const
{
    const int position = at(row, k);
    if (position >= 0)
        return row.values().at(position);
    static const QVariant none;
    (void)row.value(m_names[k]); // throws, naming the field
    return none;
}

void InterchangeFileWriter::writeOpening(db::Database& meet, const common::MeetSettingsRecord& settings,
                                         const common::SystemFormats& formats, int fileType,
                                         const ExportProducer& producer, bool teamsOnly)
{
    QString header = InterchangeHeaderStart(fileType, teamsOnly);
    add(FinishInterchangeHeader(header, producer.organisation, producer.version, producer.now));
    const std::optional<db::Row> meetRow = meet.selectFirst(QStringLiteral("SELECT * FROM Meet"));
    // Without a Meet row an empty one is passed on, so the B1 and B2 lines are still added.
    const db::Row meetLine = meetRow ? *meetRow : db::Row();
    add(BuildMeetRecordB1(meetLine, settings));
    add(BuildMeetRecordB2(meetLine, settings, formats));
}

void InterchangeFileWriter::tell()
{
    if (m_progress)
        m_progress(m_counts, m_elapsed.shown());
}

void InterchangeFileWriter::holdTeamLines(const db::Row& team, const QString& teamCode,
                                          const common::MeetSettingsRecord& settings)
{
    // The assignment also drops the lines of an earlier team that were held but never written. C1
    // is kept whatever it holds; only C2 to C6 are tested for content.
    m_teamLines = QStringList{BuildTeamRecordC1(team, teamCode, QStringLiteral(" "), settings)};
    for (const QString& line : {BuildTeamRecordC2(team), BuildTeamRecordC3(team), BuildTeamRecordC4(team),
                                BuildTeamRecordC5(team), BuildTeamRecordC6(team)}) {
        if (RecordHasContent(line))
            m_teamLines.append(line);
    }
}

void InterchangeFileWriter::writeTeamLines()
{
    if (m_teamLines.isEmpty())
        return;
    for (const QString& line : std::as_const(m_teamLines))
        add(line);
    // The empty list marks the team as written: further calls add and count nothing until
    // holdTeamLines() runs again.
    m_teamLines.clear();
    ++m_counts.teams;
    tell();
}

std::vector<db::Row> InterchangeFileWriter::teamAthletes(db::Database& meet, const QVariant& teamNo, const QString& sex,
                                                         bool addresses)
{
    QString sql =
        QStringLiteral("SELECT %1 FROM Athlete WHERE Team_no = ?").arg(SelectColumns(AthleteRecordColumns(addresses)));
    QVariantList params{teamNo};
    if (sex == QLatin1String("F") || sex == QLatin1String("M")) {
        sql += QStringLiteral(" AND Ath_Sex = ?");
        // Bound after the team number, in the order of the question marks.
        params << sex;
    }
    return meet.select(sql + QStringLiteral(" ORDER BY Last_name, First_name"), params);
}

bool InterchangeFileWriter::countAthlete(qint32 athNo)
{
    if (m_athletesCounted.contains(athNo))
        return false;
    m_athletesCounted.insert(athNo);
    ++m_counts.athletes;
    tell();
    return true;
}

void InterchangeFileWriter::countTeam(qint32 teamNo)
{
    if (m_teamsCounted.contains(teamNo))
        return;
    m_teamsCounted.insert(teamNo);
    ++m_counts.teams;
    tell();
}

EntriesExportResult InterchangeFileWriter::finish()
{
    // A failed commit throws, so a result is returned only once the file stands.
    m_work.commit();
    return result();
}

EntriesExportResult InterchangeFileWriter::result() const
{
    EntriesExportResult result;
    result.counts = m_counts;
    // The seconds as of the last tick(); shown() does not read the clock itself.
    result.elapsed = m_elapsed.shown();
    return result;
}

} // namespace velmora::interchange
