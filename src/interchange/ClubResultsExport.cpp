/*
 * Writes the results file for clubs: the opening records, then for each selected team its athletes
 * with their results, and after them its relays. Entries, relays and legs are read into memory
 * once, and the team loop works from maps keyed by athlete, team and relay number. A relay is
 * written only with a result, an athlete only with a result or a leg in a relay that has one. The
 * team's own records are held back until the first such line. The writing methods share two line
 * builders, so a line must be finished and added before the next one starts.
 */
#include "interchange/ClubResultsExport.h"

#include "common/GridArray.h"
#include "common/SeedMarks.h"
#include "interchange/AthleteRecords.h"
#include "interchange/EntrySeedFields.h"
#include "interchange/ExportWriter.h"
#include "interchange/ImportRoundResults.h"
#include "interchange/InterchangeLine.h"
#include "interchange/LineBuilder.h"
#include "interchange/MeetTeamRecords.h"
#include "interchange/OtherRecords.h"
#include "interchange/ResultFields.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace velmora::interchange {

namespace {

constexpr int Positions = 8;
// Event_ptr and Ath_no of the entries read.
const std::array<QString, 2> EntryKeys{QStringLiteral("Event_ptr"), QStringLiteral("Ath_no")};
// Also the size of RoundLetters, and so the index at which a search for an unknown letter ends.
constexpr int MaxRounds = 4;
// Round k (from 1) of an event: the final, the prelims, the semi-finals, the quarter-finals.
const std::array<QString, MaxRounds> RoundLetters{QStringLiteral("F"), QStringLiteral("P"), QStringLiteral("S"),
                                                  QStringLiteral("Q")};

// Held to 0 to 4 so that a loop up to it stays inside RoundLetters: an event with 6 rounds is
// treated as having 4.
int roundsOf(const ExportEvent& event)
{
    return std::clamp(event.roundCount, 0, MaxRounds);
}

// Serves one file: load() adds to the maps and nothing empties them, so a second run() on the same
// object would hold the rows twice. The meet, events and options are kept by reference and must
// outlive the writer.
class ClubResultsWriter : InterchangeFileWriter {
public:
    ClubResultsWriter(const ExportMeet& meet, const ExportEventTable& events, const ClubResultsExportOptions& options,
                      ExportWorkFile& work, const ExportProgress& progress)
        : InterchangeFileWriter(work, progress), m_meet(meet), m_events(events), m_options(options)
    {
    }

    EntriesExportResult run(const ExportProducer& producer)
    {
        EntriesExportResult result;
        writeOpening(m_meet.meet, m_meet.settings, m_meet.formats, filetype::ResultsForClub, producer);

        const TeamQuery query = BuildTeamQuery(m_options.teamNo, m_options.regionNo, m_options.divNo,
                                               m_meet.settings.Meet_meettype);
        const std::vector<db::Row> teams = m_meet.meet.select(query.sql, query.params);
        // The opening has been written by now. noTeams tells the caller that no team follows it,
        // and finish() is not reached.
        if (teams.empty()) {
            result.noTeams = true;
            return result;
        }
        // Both steps come before the first team: writeTeam() works from the maps filled here, and
        // the round and sub-event lines take their winds from the snapshot.
        load();
        m_winds = windReadingsSnapshot(m_meet.meet);
        tell();
        for (const db::Row& team : teams)
            writeTeam(team);
        return finish();
    }

private:

    // Entries by athlete, relays by team and by number, legs by relay and by athlete: read
    // once, so that no athlete costs a query.
    // The columns of the entries or relays that their lines read: the rounds up to the most any
    // exported event has.
    QString columns(bool relay) const
    {
        // Starts at 1 so that the final's columns are selected even without events. With events of
        // 1 and 3 rounds the list covers F, P and S, and rows of the one-round event carry the
        // other two sets unused.
        int rounds = 1;
        for (const ExportEvent& event : m_events.events())
            rounds = std::max(rounds, roundsOf(event));
        QStringList names{QStringLiteral("Event_ptr")};
        names << (relay ? QStringList{QStringLiteral("Relay_no"), QStringLiteral("Team_no"), QStringLiteral("Team_ltr"),
                                      QStringLiteral("Rel_age")}
                        : QStringList{QStringLiteral("Ath_no")});
        names << EntrySeedColumns(relay);
        for (int k = 0; k < rounds; ++k)
            names << ClubRoundResultColumns(RoundLetters[std::size_t(k)], relay);
        return SelectColumns(names);
    }

    // The sort orders matter later: an athlete's entries come out by event, a team's relays by
    // event and letter, and a relay's legs by rowid, which is what lets the later row win in
    // writeLegs().
    void load()
    {
        db::Query entries =
            m_meet.meet.query(QStringLiteral("SELECT %1 FROM Entry ORDER BY Ath_no, Event_ptr").arg(columns(false)));
        const RowColumns keys(EntryKeys.data(), int(EntryKeys.size()));
        while (entries.next()) {
            const db::Row& row = entries.row();
            // Entries of events that are not exported are dropped here. Relays are all kept and
            // are checked against the event table when they are used.
            if (m_events.find(qint32(keys.whole(row, 0))))
                m_entries[qint32(keys.whole(row, 1))].push_back(row);
        }
        // With "N" the relay maps stay empty and neither relay table is queried. Any other value
        // reads the legs as well, though only "Y" makes use of them.
        if (m_options.relays == QLatin1String("N"))
            return;
        db::Query relays =
            m_meet.meet.query(QStringLiteral("SELECT %1 FROM Relay ORDER BY Team_no, Event_ptr, Team_ltr, Relay_no")
                                  .arg(columns(true)));
        while (relays.next())
            m_relays.push_back(relays.row());
        // The maps keep positions in m_relays and not copies of the rows, so the vector must not
        // be reordered or shortened after this loop.
        for (std::size_t i = 0; i < m_relays.size(); ++i) {
            const db::Row& relay = m_relays[i];
            m_relayByNumber.insert(qint32(relay.toLong(QStringLiteral("Relay_no"))), i);
            m_relaysByTeam[qint32(relay.toLong(QStringLiteral("Team_no")))].push_back(i);
        }
        db::Query legs = m_meet.meet.query(
            QStringLiteral("SELECT Relay_no, Ath_no, Pos_no, Event_round FROM RelayNames ORDER BY Relay_no, rowid"));
        while (legs.next()) {
            const db::Row& leg = legs.row();
            m_legsByRelay[qint32(leg.toLong(QStringLiteral("Relay_no")))].push_back(leg);
            m_relaysByAthlete[qint32(leg.toLong(QStringLiteral("Ath_no")))].push_back(
                qint32(leg.toLong(QStringLiteral("Relay_no"))));
        }
    }

    void writeTeam(const db::Row& team)
    {
        const QString code = TeamCode(team.text(QStringLiteral("Team_abbr")));
        // The team's records come before its first athlete or relay; a team with neither has none.
        holdTeamLines(team, code, m_meet.settings);
        const qint32 teamNo = qint32(team.toLong(QStringLiteral("Team_no")));
        // byNumber points into this vector, which must stay unchanged until the team's relays are
        // written.
        const std::vector<db::Row> athletes =
            teamAthletes(m_meet.meet, teamNo, m_options.sex, m_options.inclAddresses);
        QHash<qint32, const db::Row*> byNumber;
        const RowColumns lineColumns = AthleteLineReader(); // of this team's statement
        for (const db::Row& athlete : athletes) {
            const qint32 athNo = qint32(athlete.toLong(QStringLiteral("Ath_no")));
            // Each athlete read goes in, with or without a result, because the legs look their
            // athletes up here.
            byNumber.insert(athNo, &athlete);
            // Has to run before writeAthlete(), which writes whatever m_results holds.
            resultsOf(athNo);
            // The leg test is made only for an athlete without results of their own. Such an
            // athlete gets a D1 line, and address lines if asked for, but no E lines.
            if (!m_results.empty() || ranLegWithResult(athNo))
                writeAthlete(athlete, lineColumns);
            tick();
        }
        if (m_options.relays != QLatin1String("N"))
            writeRelays(teamNo, code, byNumber);
    }

    // Whether any round the event has holds a result (EntryHasResult), the row read by position.
    static bool hasResult(const db::Row& row, const RowColumns& rounds, int roundCount)
    {
        // The final is tested even with a round count of 0, a later round only if the event has
        // it: a prelims time in the row of a one-round event is ignored.
        for (int k = 0; k < MaxRounds; ++k) {
            if ((k == 0 || roundCount > k) && RoundHasResult(row, rounds, RoundLetters[std::size_t(k)]))
                return true;
        }
        return false;
    }

    // The athlete's entries with a result in an exported event, into m_results.
    void resultsOf(qint32 athNo)
    {
        // Cleared first, so that an athlete without entries leaves an empty list and not the
        // previous athlete's. The pairs point into m_entries and the event table, so neither may
        // change while they are in use.
        m_results.clear();
        const auto found = m_entries.constFind(athNo);
        if (found == m_entries.constEnd())
            return;
        for (const db::Row& entry : found.value()) {
            const ExportEvent* event = m_events.find(qint32(m_entryKeys.whole(entry, 0)));
            if (event && hasResult(entry, m_entryRounds, event->roundCount))
                m_results.push_back({&entry, event});
        }
    }

    // With relays and their legs, whether the athlete ran a leg of a relay with a result.
    bool ranLegWithResult(qint32 athNo) const
    {
        if (m_options.relays != QLatin1String("Y"))
            return false;
        // The round of the leg is not looked at: a leg in the prelims is enough even if the
        // relay's only result is in the final. An athlete with legs in several rounds has the
        // relay's number here more than once, and the first hit ends the search.
        for (const qint32 relayNo : m_relaysByAthlete.value(athNo)) {
            const auto found = m_relayByNumber.constFind(relayNo);
            // A leg row whose relay was not read counts for nothing.
            if (found == m_relayByNumber.constEnd())
                continue;
            const db::Row& relay = m_relays[found.value()];
            const ExportEvent* event = m_events.find(qint32(relay.toLong(QStringLiteral("Event_ptr"))));
            if (event && hasResult(relay, m_relayRounds, event->roundCount))
                return true;
        }
        return false;
    }

    void writeAthlete(const db::Row& athlete, const RowColumns& lineColumns)
    {
        // Kept for the whole athlete, because each E1 line copies its start from it.
        const QString d1 = BuildAthleteRecordD1(athlete, lineColumns);
        // Must come before the athlete's first line, so that the team's records stand above it.
        writeTeamLines();
        add(d1);
        ++m_counts.athletes;
        tell();
        if (m_options.inclAddresses) {
            for (const QString& line : BuildAthleteAddressRecords(athlete))
                add(line);
        }
        for (const auto& [entry, event] : m_results)
            writeEntry(athlete, *entry, *event, d1);
    }

    // The round blocks with a result, two to an E2 or F2 line.
    void writeRoundLines(const db::Row& row, const RowColumns& rounds, const ExportEvent& event, bool relay,
                         const QString& kindCode, int distance, std::array<bool, MaxRounds>* ran = nullptr)
    {
        const QString& code = relay ? F2 : E2;
        const QString& kind = relay ? Relay : Individual;
        // Counts blocks written, not rounds, so results in F and S alone share one line. With F, P
        // and S the first line takes F and P and is added when the count reaches 2; S opens a
        // second line, which the check after the loop adds half filled.
        int blocks = 0;
        for (int k = 0; k < roundsOf(event); ++k) {
            const QString& letter = RoundLetters[std::size_t(k)];
            if (!RoundHasResult(row, rounds, letter))
                continue;
            // Relays pass ran to learn which rounds' legs to write; entries leave it null.
            if (ran) {
                std::array<bool, MaxRounds>& r = *ran;
                if (m_options.serviceFinalLegs && k > 0) {
                    const bool prelims = r[1];
                    const bool semis = r[2];
                    const bool quarters = r[3];
                    r[0] = (prelims == semis && !quarters) || (prelims != semis && quarters);
                }
                r[std::size_t(k)] = true;
            }
            if (blocks % 2 == 0)
                m_line.restart(code);
            // The block is built apart and then appended, so the same field code serves both
            // halves of the line.
            m_block.restartPart(code);
            AppendClubRoundResultFields(m_block, row, rounds, letter, kind, kindCode, distance, m_winds,
                                        m_meet.formats);
            m_line.append(m_block);
            if (++blocks % 2 == 0)
                add(m_line.finish());
        }
        if (blocks % 2 == 1)
            add(m_line.finish());
    }

    void writeEntry(const db::Row& athlete, const db::Row& entry, const ExportEvent& event, const QString& d1)
    {
        // Characters 3 to 13 of D1 are the sex, the five-column athlete number and the first five
        // letters of the last name. They tie the entry to its athlete, and the event descriptor
        // follows from column 14.
        m_line.restart(E1).start(QStringView(d1).mid(2, 11)).exact("event descriptor", event.descriptor, 21);
        AppendEntrySeedFields(m_line, entry, m_entrySeed, m_eventFields.of(event, false), m_meet.formats);
        // Taken out of the builder now: writeRoundLines() restarts m_line, and the distance and
        // kind are still to be read from this text.
        const QString e1 = m_line.finish();
        add(e1);
        ++m_counts.entries;
        tell();

        // Sprints take their heat's wind: kind and distance as the E1 line carries them, in its
        // columns of the event descriptor, the same for every entry of the event.
        auto sprint = m_kindAndDistance.constFind(event.eventPtr);
        if (sprint == m_kindAndDistance.constEnd()) {
            QString distanceText = e1.mid(15, 6).trimmed();
            distanceText.replace(QLatin1Char(','), QLatin1Char('.'));
            sprint = m_kindAndDistance.insert(event.eventPtr, {e1.mid(21, 1), int(std::lround(distanceText.toDouble()))});
        }
        writeRoundLines(entry, m_entryRounds, event, false, sprint->first, sprint->second);
        // The lines of one entry go out in the order E1, E2, E3, E6, the sub-events only for an
        // event of kind "M".
        if (event.trackField == QLatin1String("M"))
            writeSubEvents(athlete, event);
        writeTitle(QStringLiteral("I"), event);
    }

    // The E6 or F6 line of the event, when titles are asked for.
    void writeTitle(const QString& kind, const ExportEvent& event)
    {
        if (!m_options.eventTitles)
            return;
        const QString title = m_options.eventTitles->value(event.eventPtr);
        // A title the line cannot hold whole would reach the service cut: the file is not sent.
        constexpr int TitleWidth = BodyWidth - 6;
        // Checked before the cache is asked. Nothing in this writer catches the error, so one
        // title that is too long ends the whole run and not just its line.
        if (title.size() > TitleWidth) {
            throw errors::Error(err::FieldTooWide,
                                QStringLiteral("event %1%2 %3: its title is longer than the %4 characters of the %5 line")
                                    .arg(event.eventNumberText.trimmed(), event.eventLetter.trimmed(), title)
                                    .arg(TitleWidth)
                                    .arg(kind == QLatin1String("R") ? QStringLiteral("F6") : QStringLiteral("E6")));
        }
        // Every entry of an event carries the same line: built once.
        const qint64 key = qint64(event.eventPtr) * 2 + (kind == QLatin1String("R") ? 1 : 0);
        // Event 7 has key 14 for its E6 line and 15 for its F6 line, so the two kinds never share
        // an entry. The event number is widened to 64 bits before it is doubled and cannot
        // overflow.
        auto line = m_titleLines.constFind(key);
        if (line == m_titleLines.constEnd())
            line = m_titleLines.insert(
                key, BuildEventTitleRecord(kind, event.eventNumberText.trimmed().toInt(), event.eventLetter, title));
        add(line.value());
    }

    // One E3 line for every sub-event in which the athlete has a result row, by number.
    void writeSubEvents(const db::Row& athlete, const ExportEvent& event)
    {
        // The table depends on the event alone, so it is loaded for the first athlete who needs it
        // and kept. The athlete's results are not cached: each filled table row costs one query.
        auto cached = m_subEvents.find(event.eventPtr);
        if (cached == m_subEvents.end()) {
            common::GridArray table;
            // The loader asks for this text; the status letters used below come from column 3 of
            // the table.
            QString statuses(10, QLatin1Char(' '));
            LoadSubEventTable(table, m_meet.meet, statuses, event.eventPtr);
            cached = m_subEvents.insert(event.eventPtr, table);
        }
        const common::GridArray& table = cached.value();
        const QVariant athNo = athlete.value(QStringLiteral("Ath_no"));
        for (int k = 1; k <= 10; ++k) {
            // A blank cell, or one that is no number, gives 0 and marks a row without a sub-event.
            const qint32 multPtr = table.text(k, 4).trimmed().toInt();
            if (multPtr == 0)
                continue;
            const std::optional<db::Row> result = m_meet.meet.selectFirst(
                QStringLiteral("SELECT * FROM Entrymulti WHERE Ath_no = ? AND Mult_ptr = ?"), {athNo, multPtr});
            if (!result)
                continue;
            SubEventFields sub;
            sub.trackOrField = table.text(k, 0);
            sub.distance = table.text(k, 1).trimmed().toFloat();
            sub.eventKindCode = table.text(k, 2);
            sub.statusLetter = table.text(k, 3);
            sub.multPtr = multPtr;
            // The number is the row in the table and not a running count: an athlete without a
            // result in sub-event 3 still has the next one written as number 4.
            sub.number = k;
            QString line = QStringLiteral("E3");
            add(AppendFinalResultFields(*result, line, sub, m_winds, m_meet.formats));
        }
    }

    void writeRelays(qint32 teamNo, const QString& code, const QHash<qint32, const db::Row*>& athletes)
    {
        for (const std::size_t index : m_relaysByTeam.value(teamNo)) {
            const db::Row& relay = m_relays[index];
            const ExportEvent* event = m_events.find(qint32(relay.toLong(QStringLiteral("Event_ptr"))));
            // The relay maps hold relays of all events, so this is where those of events not
            // exported drop out, together with relays without a result.
            if (!event || !hasResult(relay, m_relayRounds, event->roundCount))
                continue;
            // A relay is left out only when its event is for the opposite sex; an event with any
            // other gender value stays under either choice.
            if ((m_options.sex == QLatin1String("F") && event->eventGender == QLatin1String("M"))
                || (m_options.sex == QLatin1String("M") && event->eventGender == QLatin1String("F")))
                continue;
            // The age has two columns and is held to 0 to 99 to fit them, so 120 is written as 99.
            m_line.restart(F1)
                .exact("team code", code, 4)
                .letter("relay letter", relay.text(QStringLiteral("Team_ltr")))
                .rightNumber("relay age", std::clamp(relay.toInt(QStringLiteral("Rel_age")), 0, 99), 2)
                .blanks(5)
                .exact("event descriptor", event->descriptor, 20);
            AppendEntrySeedFields(m_line, relay, m_relaySeed, m_eventFields.of(*event, true), m_meet.formats);
            const QString f1 = m_line.finish();
            // A team whose athletes were all passed over gets its records here, ahead of its first
            // relay.
            writeTeamLines();
            add(f1);
            ++m_counts.relays;
            tell();

            // Filled by writeRoundLines() and read by writeLegs(), so the round lines have to be
            // written first. Relays pass no kind and a distance of 0, where an entry passes those
            // of its E1 line.
            std::array<bool, MaxRounds> ran{};
            writeRoundLines(relay, m_relayRounds, *event, true, QString(), 0, &ran);
            if (m_options.relays == QLatin1String("Y"))
                writeLegs(relay, ran, athletes);
            writeTitle(QStringLiteral("R"), *event);
        }
        tick();
    }

    // The legs of the rounds the relay has a result in, prelims, quarter-finals, semi-finals
    // and final, each by position; a later row of a position and round replaces an earlier one,
    // and only athletes of the team read above are named.
    void writeLegs(const db::Row& relay, const std::array<bool, MaxRounds>& ran,
                   const QHash<qint32, const db::Row*>& athletes)
    {
        // Columns of the leg table in writing order, and the round each stands for.
        const std::array<int, MaxRounds> order{1, 3, 2, 0};
        // The first index is the round as in RoundLetters, the second the position less one, and 0
        // means nobody. A row with round "P" and position 2 goes to table[1][1].
        std::array<std::array<qint32, Positions>, MaxRounds> table{};
        for (const db::Row& row : m_legsByRelay.value(qint32(relay.toLong(QStringLiteral("Relay_no"))))) {
            const int position = row.toInt(QStringLiteral("Pos_no"));
            const QString round = row.text(QStringLiteral("Event_round"));
            // For an unknown letter find() returns the end, so k is 4. The test below checks k
            // before it indexes ran, which keeps that lookup inside the array.
            const auto k = std::find(RoundLetters.begin(), RoundLetters.end(), round) - RoundLetters.begin();
            if (position < 1 || position > Positions || k >= MaxRounds || !ran[std::size_t(k)])
                continue;
            table[std::size_t(k)][std::size_t(position - 1)] = qint32(row.toLong(QStringLiteral("Ath_no")));
        }
        QList<RelayLeg> legs;
        for (const int k : order) {
            for (int position = 1; position <= Positions; ++position) {
                const qint32 athNo = table[std::size_t(k)][std::size_t(position - 1)];
                // The map holds only what teamAthletes() returned for this team and the sex
                // option, so a leg of anyone else is passed over without an error and is not
                // counted.
                const db::Row* athlete = athNo > 0 ? athletes.value(athNo) : nullptr;
                if (!athlete)
                    continue;
                RelayLeg leg;
                leg.sex = athlete->text(QStringLiteral("Ath_Sex"));
                leg.athNo = athNo;
                leg.lastName = athlete->text(QStringLiteral("Last_name"));
                leg.round = RoundLetters[std::size_t(k)];
                leg.position = position;
                legs.append(leg);
                ++m_counts.relayNames;
            }
        }
        for (const QString& line : BuildRelayLegRecords(legs))
            add(line);
        tell();
    }

    // The codes must stay declared above m_line and m_block: members are initialised in the order
    // of their declaration, and the two builders start from E1 and E2.
    const QString E1 = QStringLiteral("E1");
    const QString E2 = QStringLiteral("E2");
    const QString F1 = QStringLiteral("F1");
    const QString F2 = QStringLiteral("F2");
    const QString Individual = QStringLiteral("I");
    const QString Relay = QStringLiteral("R");

    const ExportMeet& m_meet;
    const ExportEventTable& m_events;
    const ClubResultsExportOptions& m_options;
    WindReadingLookup m_winds;
    // The lines are built in two builders kept for the whole file, the rows read by position.
    LineBuilder m_line{E1};
    LineBuilder m_block{E2};
    const RowColumns m_entryKeys{EntryKeys.data(), int(EntryKeys.size())};
    // Entries and relays have a reader each because their SELECT lists differ, so the same column
    // stands at another position in each.
    const RowColumns m_entrySeed = EntrySeedReader();
    const RowColumns m_relaySeed = EntrySeedReader();
    const RowColumns m_entryRounds = RoundResultReader();
    const RowColumns m_relayRounds = RoundResultReader();
    std::vector<std::pair<const db::Row*, const ExportEvent*>> m_results; // of the athlete being written
    EventLineFields m_eventFields{filetype::ResultsForClub};
    QHash<qint32, std::vector<db::Row>> m_entries; // of exported events, by athlete
    std::vector<db::Row> m_relays;
    QHash<qint32, std::size_t> m_relayByNumber;
    QHash<qint32, std::vector<std::size_t>> m_relaysByTeam;
    QHash<qint32, std::vector<db::Row>> m_legsByRelay;
    QHash<qint32, QList<qint32>> m_relaysByAthlete;
    QHash<qint32, common::GridArray> m_subEvents;
    QHash<qint64, QString> m_titleLines; // by event and kind
    QHash<qint32, std::pair<QString, int>> m_kindAndDistance; // of the E1 lines, by event
};

} // namespace

bool RoundHasResult(const db::Row& row, const QString& roundLetter)
{
    // The status and time fields of each round, named once: every entry asks for them.
    struct ResultFields {
        QString status, time;
    };
    static const std::array<ResultFields, MaxRounds> rounds = [] {
        std::array<ResultFields, MaxRounds> fields;
        for (std::size_t k = 0; k < MaxRounds; ++k) {
            const QString prefix = common::RoundFieldPrefix(RoundLetters[k]);
            fields[k] = {prefix + QStringLiteral("stat"), prefix + QStringLiteral("time")};
        }
        return fields;
    }();
    // Any other letter names the final's fields, as the prefix does.
    const auto k = std::find(RoundLetters.begin(), RoundLetters.end(), roundLetter) - RoundLetters.begin();
    // k is 4 for a letter not in the list, which would lie past the end of rounds; index 0 is
    // taken instead.
    const ResultFields& fields = rounds[k < MaxRounds ? std::size_t(k) : 0];
    const QString status = row.text(fields.status);
    const QChar letter = status.isEmpty() ? QLatin1Char(' ') : status.at(0);
    // A status other than blank, S, Z or R is a result by itself, whatever the time: D with time 0
    // counts. With one of those four, or no status, the time decides: S with 0 or a null time does
    // not count, blank with 52.31 does.
    if (!QStringLiteral(" SZR").contains(letter))
        return true;
    return row.value(fields.time).toDouble() > 0.0;
}

// Follows the same rule as the writer's hasResult() but finds the columns by name. The two must be
// changed together, or callers of this one would judge an entry differently from the file that is
// written.
bool EntryHasResult(const db::Row& row, int roundCount)
{
    for (int k = 0; k < MaxRounds; ++k) {
        if ((k == 0 || roundCount > k) && RoundHasResult(row, RoundLetters[std::size_t(k)]))
            return true;
    }
    return false;
}

EntriesExportResult WriteClubResultsExport(const ExportMeet& meet, const ExportEventTable& events,
                                           const ClubResultsExportOptions& options, const ExportProducer& producer,
                                           ExportWorkFile& work, const ExportProgress& progress)
{
    // The writer lives only for this call, so the references it keeps stay valid for the whole
    // run.
    ClubResultsWriter writer(meet, events, options, work, progress);
    return writer.run(producer);
}

} // namespace velmora::interchange
