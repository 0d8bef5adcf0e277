/*
 * Writes the entries, rosters or teams-only interchange file by walking the teams, then a team's
 * athletes, then its relays. For a merge file the event table and the meet's entries are loaded
 * into memory first, so writing an athlete needs no entry query. A team's own lines are held back
 * and released just before its first athlete or relay. The event table decides what is exported:
 * an entry or relay whose event it does not hold is passed over. After the last team finish()
 * closes the file and gives the result.
 */
#include "interchange/EntriesExport.h"

#include "interchange/AthleteRecords.h"
#include "interchange/EntrySeedFields.h"
#include "interchange/ExportEventTable.h"
#include "interchange/ExportWriter.h"
#include "interchange/InterchangeLine.h"
#include "interchange/LineBuilder.h"
#include "interchange/MeetTeamRecords.h"
#include "interchange/OtherRecords.h"
#include "interchange/ResultFields.h"
#include "platform/db/Database.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace velmora::interchange {

namespace {

// Legs are kept for positions 1 to 8; writeLegs drops a row outside that range before it is used
// as an index.
constexpr int Positions = 8;
// Event_ptr and Ath_no of the entries read.
const std::array<QString, 2> EntryKeys{QStringLiteral("Event_ptr"), QStringLiteral("Ath_no")};

// Serves one export: the counts, the event table and the loaded entries stay in the object. The
// base class is inherited privately, which leaves run() as the way in for callers.
class EntriesWriter : InterchangeFileWriter {
public:
    EntriesWriter(const ExportMeet& meet, const EntriesExportOptions& options, ExportWorkFile& work,
                  const ExportProgress& progress)
        : InterchangeFileWriter(work, progress), m_meet(meet), m_options(options)
    {
    }

    EntriesExportResult run(const ExportProducer& producer)
    {
        EntriesExportResult result;
        const bool merge = m_options.kind == EntriesFileKind::MergeEntries;
        if (merge) {
            // Both must be ready before the first writeTeam call, which looks events and entries
            // up in them. The other two kinds of file write no entries or relays and skip the
            // work.
            m_events = BuildExportEventTable(m_meet.meet, m_meet.settings, m_meet.divisions, m_meet.formats, false, 0);
            loadEntries();
        }
        writeOpening(m_meet.meet, m_meet.settings, m_meet.formats, merge ? filetype::MergeEntries : filetype::Rosters,
                     producer, m_options.kind == EntriesFileKind::TeamsOnly);

        const TeamQuery query = BuildTeamQuery(m_options.teamNo, m_options.regionNo, m_options.divNo,
                                               m_meet.settings.Meet_meettype);
        const std::vector<db::Row> teams = m_meet.meet.select(query.sql, query.params);
        // The opening lines have been handed over by now, but leaving without finish() means they
        // are never committed.
        if (teams.empty()) {
            result.noTeams = true;
            return result;
        }
        tell();
        for (const db::Row& team : teams)
            writeTeam(team);
        return finish();
    }

private:

    // The columns of the entries or relays that the lines chosen read.
    QString columns(bool relay) const
    {
        QStringList names{QStringLiteral("Event_ptr")};
        names << (relay ? QStringList{QStringLiteral("Relay_no"), QStringLiteral("Team_ltr"), QStringLiteral("Rel_age")}
                        : QStringList{QStringLiteral("Ath_no")});
        names << EntrySeedColumns(relay);
        // Optional columns are selected only when their lines are wanted. A line that reads a
        // further column needs that column added here under the same option.
        if (m_options.heatLane)
            names << HeatLaneColumns();
        if (m_options.includeNotes)
            names << QStringLiteral("entry_note");
        return SelectColumns(names);
    }

    // Every entry of the meet by athlete, in the order of the athlete index.
    void loadEntries()
    {
        // One query serves the whole file. The sort by athlete and then event gives each athlete's
        // list, and so the E1 lines, ascending Event_ptr order.
        db::Query entries =
            m_meet.meet.query(QStringLiteral("SELECT %1 FROM Entry ORDER BY Ath_no, Event_ptr").arg(columns(false)));
        while (entries.next()) {
            const db::Row& row = entries.row();
            // The second argument of whole() is a place in EntryKeys: 0 is Event_ptr, 1 is Ath_no.
            m_entries[qint32(m_entryKeys.whole(row, 1))].push_back(row);
        }
    }

    void writeTeam(const db::Row& team)
    {
        const QString code = TeamCode(team.text(QStringLiteral("Team_abbr")));
        // The team's records come before its first athlete or relay; a team with neither has none.
        holdTeamLines(team, code, m_meet.settings);
        const QVariant teamNo = team.value(QStringLiteral("Team_no"));
        std::vector<db::Row> athletes;
        if (m_options.kind != EntriesFileKind::TeamsOnly)
            athletes = teamAthletes(m_meet.meet, teamNo, m_options.sex, m_options.inclAddresses);
        // No athlete or relay will follow to release the held lines, so they are written at once.
        if (m_options.kind == EntriesFileKind::TeamsOnly) {
            writeTeamLines();
            return;
        }
        // The map points into `athletes`, so that vector must not change while the relays are
        // written. It holds only the athletes the sex choice let through.
        QHash<qint32, const db::Row*> byNumber;
        const RowColumns lineColumns = AthleteLineReader(); // of this team's statement
        for (const db::Row& athlete : athletes) {
            byNumber.insert(qint32(athlete.toLong(QStringLiteral("Ath_no"))), &athlete);
            writeAthlete(athlete, lineColumns);
        }
        if (m_options.kind == EntriesFileKind::MergeEntries && m_options.relays != QLatin1String("N"))
            writeRelays(teamNo, code, byNumber);
    }

    void writeAthlete(const db::Row& athlete, const RowColumns& lineColumns)
    {
        const QString d1 = BuildAthleteRecordD1(athlete, lineColumns);
        writeTeamLines();
        add(d1);
        if (m_options.inclAddresses) {
            for (const QString& line : BuildAthleteAddressRecords(athlete))
                add(line);
        }
        ++m_counts.athletes;
        if (m_options.kind == EntriesFileKind::MergeEntries)
            writeEntries(athlete, d1);
        tick();
    }

    void writeEntries(const db::Row& athlete, const QString& d1)
    {
        // An athlete without entries is not in the map, and the D1 line then stands alone.
        const auto found = m_entries.constFind(qint32(athlete.toLong(QStringLiteral("Ath_no"))));
        if (found == m_entries.constEnd())
            return;
        for (const db::Row& entry : found.value()) {
            const ExportEvent* event = m_events.find(qint32(m_entryKeys.whole(entry, 0)));
            if (!event)
                continue;
            // The code and the 11 characters taken from the D1 line fill columns 1 to 13, so the
            // event descriptor starts in column 14. The D1 text must keep its athlete columns in
            // place for this copy to be right.
            m_line.restart(E1).start(QStringView(d1).mid(2, 11)).exact("event descriptor", event->descriptor, 21);
            AppendEntrySeedFields(m_line, entry, m_entrySeed, m_eventFields.of(*event, false), m_meet.formats);
            add(m_line.finish());
            ++m_counts.entries;
            if (m_options.heatLane) {
                // The E2 line has to follow its E1 line directly, ahead of any E4 line, because
                // the import looks for heat and lane exactly one line on. A blank record is left
                // out.
                const QString e2 = BuildHeatLaneRecord(entry, event->roundCount, QStringLiteral("I"));
                if (!e2.trimmed().isEmpty())
                    add(e2);
            }
            if (m_options.includeNotes) {
                const QString e4 = BuildEntryNoteRecord(entry, QStringLiteral("I"));
                if (!e4.isEmpty())
                    add(e4);
            }
        }
    }

    void writeRelays(const QVariant& teamNo, const QString& code, const QHash<qint32, const db::Row*>& athletes)
    {
        // The column list is the same for every team and is built once, at the first team whose
        // relays are asked for.
        if (m_relayColumns.isEmpty())
            m_relayColumns = columns(true);
        db::Query relays = m_meet.meet.query(
            QStringLiteral("SELECT %1 FROM Relay WHERE Team_no = ? ORDER BY Event_ptr, Team_ltr").arg(m_relayColumns),
            {teamNo});
        // Each team's statement is a new one: its rows are read by the positions found in them.
        const RowColumns seed = EntrySeedReader();
        while (relays.next()) {
            const db::Row& relay = relays.row();
            const ExportEvent* event = m_events.find(qint32(relay.toLong(QStringLiteral("Event_ptr"))));
            if (!event)
                continue;
            // The sex choice drops only events of the opposite sex, so an event of any other
            // gender, such as a mixed one, stays under both "F" and "M".
            if ((m_options.sex == QLatin1String("F") && event->eventGender == QLatin1String("M"))
                || (m_options.sex == QLatin1String("M") && event->eventGender == QLatin1String("F")))
                continue;
            // Code, team code, letter, age and blanks take 2, 4, 1, 2 and 5 columns, which puts
            // the 20 character descriptor in column 15. An age above 99 would not fit its two
            // columns and is written as 99.
            m_line.restart(F1)
                .exact("team code", code, 4)
                .letter("relay letter", relay.text(QStringLiteral("Team_ltr")))
                .rightNumber("relay age", std::min(relay.toInt(QStringLiteral("Rel_age")), 99), 2)
                .blanks(5)
                .exact("event descriptor", event->descriptor, 20);
            AppendEntrySeedFields(m_line, relay, seed, m_eventFields.of(*event, true), m_meet.formats);
            const QString f1 = m_line.finish();
            writeTeamLines();
            add(f1);
            ++m_counts.relays;
            tell();
            if (m_options.heatLane) {
                const QString f2 = BuildHeatLaneRecord(relay, event->roundCount, QStringLiteral("R"));
                if (!f2.trimmed().isEmpty())
                    add(f2);
            }
            if (m_options.relays != QLatin1String("Y"))
                continue;
            writeLegs(relay, athletes);
            if (m_options.includeNotes) {
                const QString f4 = BuildEntryNoteRecord(relay, QStringLiteral("R"));
                if (!f4.isEmpty())
                    add(f4);
            }
        }
    }

    // The prelim legs by position, then the final's; a later row of a position and round
    // replaces an earlier one, and only athletes of the team written above are named.
    void writeLegs(const db::Row& relay, const QHash<qint32, const db::Row*>& athletes)
    {
        // Column 0 is the prelims and column 1 the final; 0 in a cell means no leg. A final leg in
        // position 3 goes to table[1][2].
        std::array<std::array<qint32, Positions>, 2> table{};
        const std::vector<db::Row> rows =
            m_meet.meet.select(QStringLiteral("SELECT Pos_no, Event_round, Ath_no FROM RelayNames "
                                              "WHERE Event_ptr = ? AND Relay_no = ?"),
                               {relay.value(QStringLiteral("Event_ptr")), relay.value(QStringLiteral("Relay_no"))});
        for (const db::Row& row : rows) {
            const int position = row.toInt(QStringLiteral("Pos_no"));
            const QString round = row.text(QStringLiteral("Event_round"));
            if (position < 1 || position > Positions)
                continue;
            if (round == QLatin1String("P"))
                table[0][position - 1] = qint32(row.toLong(QStringLiteral("Ath_no")));
            else if (round == QLatin1String("F"))
                table[1][position - 1] = qint32(row.toLong(QStringLiteral("Ath_no")));
        }
        QList<RelayLeg> legs;
        for (int column = 0; column < 2; ++column) {
            for (int position = 1; position <= Positions; ++position) {
                const qint32 athNo = table[column][position - 1];
                // A cell that is empty or names an athlete outside the map is left out without
                // closing the gap: with position 3 missing, the others still go out as 1, 2 and 4.
                const db::Row* athlete = athNo > 0 ? athletes.value(athNo) : nullptr;
                if (!athlete)
                    continue;
                RelayLeg leg;
                leg.sex = athlete->text(QStringLiteral("Ath_Sex"));
                leg.athNo = athNo;
                leg.lastName = athlete->text(QStringLiteral("Last_name"));
                leg.round = column == 0 ? QStringLiteral("P") : QStringLiteral("F");
                leg.position = position;
                legs.append(leg);
                ++m_counts.relayNames;
            }
        }
        for (const QString& line : BuildRelayLegRecords(legs))
            add(line);
        tell();
    }

    const QString E1 = QStringLiteral("E1");
    const QString F1 = QStringLiteral("F1");

    const ExportMeet& m_meet;
    const EntriesExportOptions& m_options;
    LineBuilder m_line{E1}; // kept for every line of the file
    const RowColumns m_entryKeys{EntryKeys.data(), int(EntryKeys.size())};
    const RowColumns m_entrySeed = EntrySeedReader();
    EventLineFields m_eventFields{filetype::MergeEntries};
    // Stays empty unless a merge file is written.
    ExportEventTable m_events;
    // By Ath_no, filled by loadEntries.
    QHash<qint32, std::vector<db::Row>> m_entries;
    QString m_relayColumns;
};

} // namespace

EntriesExportResult WriteEntriesExport(const ExportMeet& meet, const EntriesExportOptions& options,
                                       const ExportProducer& producer, ExportWorkFile& work,
                                       const ExportProgress& progress)
{
    EntriesWriter writer(meet, options, work, progress);
    return writer.run(producer);
}

} // namespace velmora::interchange
