/*
 * Writes the interchange file of the athletes and relay teams that advance out of finished events.
 * WriteAdvancersExport builds an AdvancersWriter, which writes the opening, loads events, athletes
 * and teams into memory and then goes through the ticked rows of the event list. Each event is
 * prepared by PrepareAdvancerEvent and takes either the track path or the cross-country path,
 * where places, a standard or the user's hand ticks decide who gets lines. Hand selection works on
 * candidate arrays that are filled, sorted, shown and then asked again while writing. A confirmed
 * cancel ends the loop before the next event.
 */
#include "interchange/AdvancersFile.h"

#include "common/EventTitles.h"
#include "common/MarkDisplay.h"
#include "common/Names.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "database/MeetSession.h"
#include "database/session/DivisionCache.h"
#include "interchange/AthleteRecords.h"
#include "interchange/ExportEventTable.h"
#include "interchange/ExportWriter.h"
#include "interchange/InterchangeLine.h"
#include "interchange/LineBuilder.h"
#include "interchange/MeetTeamRecords.h"
#include "interchange/OtherRecords.h"
#include "interchange/ResultFields.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <vector>

namespace velmora::interchange {

namespace {

QString firstLetter(const QString& value)
{
    return value.isEmpty() ? QStringLiteral(" ") : value.left(1);
}

// Gives the start of a round's column names, as in Pre_place or Sem_jdplace. Every letter other
// than P, Q and S means the final.
QString roundPrefix(const QString& roundLetter)
{
    if (roundLetter == QLatin1String("P"))
        return QStringLiteral("Pre_");
    if (roundLetter == QLatin1String("Q"))
        return QStringLiteral("Qtr_");
    if (roundLetter == QLatin1String("S"))
        return QStringLiteral("Sem_");
    return QStringLiteral("Fin_");
}

float finalMark(const db::Row& row)
{
    const float mark = float(row.toDouble(QStringLiteral("Fin_Time")));
    return mark > 0.0f ? mark : 0.0f;
}

// "0000" and the place, its last four characters: the candidates' sort key.
QString placeKey(int place)
{
    // The zeros make text order match number order up to 9999: 7 gives "0007" and 12 gives "0012",
    // where plain "12" would sort before "7".
    return (QStringLiteral("0000") + QString::number(place)).right(4);
}

// The first division-cache row of the division number (from row 1); 0 when none.
int divisionRow(const common::GridArray& divisions, int divisionNo)
{
    // Row 0 is passed over, which leaves 0 free to mean not found. An array without rows is
    // answered first, before its bounds are asked.
    if (divisions.rowCount() == 0)
        return 0;
    for (int r = std::max(1, divisions.firstRow()); r <= divisions.lastRow(); ++r) {
        if (divisions.text(r, 0).trimmed().toInt() == divisionNo)
            return r;
    }
    return 0;
}

// Leaves one row that lets nobody through: unticked and with key 0. CandidateTicked can therefore
// be asked even for an event that offered no candidates. The reset must come before addCandidate,
// which keeps the column layout made here.
void resetCandidates(common::GridArray& candidates)
{
    candidates.redim(1, 1, 0, advcand::LastColumn);
    candidates.set(1, advcand::Tick, false);
    candidates.set(1, advcand::Key, 0);
    candidates.set(1, advcand::SortKey, QStringLiteral(" "));
}

// A new last candidate row; the first takes the place of the reset row.
int addCandidate(common::GridArray& candidates, int& count)
{
    // The caller keeps its own count, because the reset row is there even when nothing was added.
    // The first call asks for one row and so keeps the reset row for overwriting; the second grows
    // the array to two.
    ++count;
    candidates.redimPreserve(count);
    return count;
}

// One writer makes one file: the loaded rows, the counts and the last team code are kept for the
// whole run. The session, options and run are held by reference, so they must stay valid until
// write() returns.
class AdvancersWriter : InterchangeFileWriter {
public:
    AdvancersWriter(database::MeetSession& session, const QString& advType, const AdvancersOptions& options,
                    ExportWorkFile& work, const AdvancersRun& run)
        : InterchangeFileWriter(work, run.progress), m_session(session), m_db(session.MeetDatabase()),
          m_settings(session.MeetSettings()), m_formats(session.services().formats()),
          m_crossCountry(advType == QLatin1String("C")), m_options(options), m_run(run)
    {
    }

    AdvancersExportResult write(const ExportProducer& producer)
    {
        // The opening lines must come first in the file, and load() must run before the loop,
        // which looks up events, athletes and teams in memory. Entries, relays, relay legs and
        // standards are read from the database as they are needed.
        writeOpening(m_db, m_settings, m_formats, filetype::Advancers, producer);
        load();
        tell();
        const common::GridArray& list = m_options.Evt_;
        const int last = list.rowCount() == 0 ? 0 : list.lastRow();
        for (int r = std::max(1, list.firstRow()); r <= last && !m_cancelled; ++r) {
            // AcceptAdvancersOptions lets unfinished events stay ticked after a Yes; this test is
            // what keeps them out of the file.
            if (!list.boolean(r, advevent::Selected) || list.text(r, advevent::Status) != QLatin1String("D"))
                continue;
            const auto event = m_events.constFind(qint32(list.value(r, advevent::EventPtr).toLongLong()));
            if (event == m_events.constEnd())
                continue;
            const QString kind = list.text(r, advevent::Kind);
            // Cross-country events are read from Entry whatever their kind. In the track export a
            // kind other than "I" or "R" is passed over.
            const bool relays = !m_crossCountry && kind == QLatin1String("R");
            if (!m_crossCountry && !relays && kind != QLatin1String("I"))
                continue;
            const std::vector<db::Row> rows =
                m_db.select(relays ? QStringLiteral("SELECT * FROM Relay WHERE Event_ptr = ? ORDER BY rowid")
                                   : QStringLiteral("SELECT * FROM Entry WHERE Event_ptr = ? ORDER BY rowid"),
                            {event.key()});
            if (rows.empty())
                continue;
            const AdvancerEvent e = PrepareAdvancerEvent(*event, kind, list.text(r, advevent::Rounds).trimmed().toInt(),
                                                         list.text(r, advevent::Shown), m_session);
            if (m_crossCountry)
                crossCountryEvent(e, rows);
            else
                trackEvent(e, rows, relays);
            tick();
        }
        // After a cancel finish() is not called; the counts and the time so far are reported
        // together with the cancelled flag.
        const EntriesExportResult written = m_cancelled ? this->result() : finish();
        AdvancersExportResult result;
        result.cancelled = m_cancelled;
        result.counts = written.counts;
        result.elapsed = written.elapsed;
        return result;
    }

private:

    // Where a number occurs more than once, the first row in the query's order is kept. A QHash
    // has no usable order of its own, so the athletes' numbers also go into m_athleteOrder,
    // ascending, for rosterStage to walk.
    void load()
    {
        db::Query events = m_db.query(QStringLiteral("SELECT * FROM Event ORDER BY rowid"));
        while (events.next()) {
            const qint32 eventPtr = qint32(events.row().toLong(QStringLiteral("Event_ptr")));
            if (!m_events.contains(eventPtr))
                m_events.insert(eventPtr, events.row());
        }
        db::Query athletes = m_db.query(QStringLiteral("SELECT * FROM Athlete ORDER BY Ath_no, rowid"));
        while (athletes.next()) {
            const qint32 athNo = qint32(athletes.row().toLong(QStringLiteral("Ath_no")));
            if (m_athletes.contains(athNo))
                continue;
            m_athletes.insert(athNo, athletes.row());
            m_athleteOrder.push_back(athNo);
        }
        db::Query teams = m_db.query(QStringLiteral("SELECT * FROM Team ORDER BY rowid"));
        while (teams.next()) {
            const qint32 teamNo = qint32(teams.row().toLong(QStringLiteral("Team_no")));
            if (!m_teams.contains(teamNo))
                m_teams.insert(teamNo, teams.row());
        }
    }

    // The pointer leads into the hash and stays good for the whole run because nothing is inserted
    // after load(). Null means that the number is unknown, and the callers skip such a row.
    const db::Row* athleteOf(qint32 athNo) const
    {
        const auto found = m_athletes.constFind(athNo);
        return found == m_athletes.constEnd() ? nullptr : &found.value();
    }
    const db::Row* teamOf(qint32 teamNo) const
    {
        const auto found = m_teams.constFind(teamNo);
        return found == m_teams.constEnd() ? nullptr : &found.value();
    }
    static qint32 number(const db::Row& row, const char* field)
    {
        return qint32(row.toLong(QString::fromLatin1(field)));
    }


    void teamLine(const db::Row& team)
    {
        add(BuildTeamRecordC1(team, TeamCode(team.text(QStringLiteral("Team_abbr"))), QStringLiteral(" "),
                                     m_settings));
    }
    // The cross-country files name a team again only when another team came between.
    void teamLineOnChange(const db::Row& team)
    {
        // The last code carries over from one event to the next, so a team that ends one event and
        // opens the following one is not named twice. Teams are compared by code, not by number.
        // Runners of teams A, A, B, A give the team lines A, B, A.
        const QString code = TeamCode(team.text(QStringLiteral("Team_abbr")));
        if (code == m_lastTeamCode)
            return;
        teamLine(team);
        m_lastTeamCode = code;
    }
    // The athlete's D1 line and, when asked for, its address lines; the D1 line.
    QString athleteLines(const db::Row& athlete)
    {
        const QString d1 = BuildAthleteRecordD1(athlete);
        add(d1);
        if (m_options.IncludeAddresses) {
            for (const QString& line : BuildAthleteAddressRecords(athlete))
                add(line);
        }
        return d1;
    }

    EntryEventFields lineFields(const AdvancerEvent& e, const QString& kind, bool withNote) const
    {
        EntryEventFields f;
        f.kind = kind;
        f.eventNumber = e.eventNumberText;
        f.eventLetter = e.eventLetter;
        f.eventDivision = e.divisionNumberText;
        f.roundCount = e.roundCount;
        f.eventType = e.eventType;
        f.eventNote = withNote ? e.eventNote : QString();
        f.divisionAbbr = e.groupAbbr;
        f.fileType = filetype::Advancers;
        return f;
    }

    QString entryLine(const db::Row& entry, const QString& d1, const AdvancerEvent& e, const QString& trackField,
                      bool withNote, bool useBestMark, bool advanceAll) const
    {
        // The E1 line repeats characters 3 to 13 of the D1 line right after its own record code,
        // so d1 must be the line of the same athlete; athleteLines returns it for this. The event
        // part takes 21 characters here and 20 in the relay line.
        LineBuilder prefix = LineBuilder::continuing(QStringLiteral("E1"), QStringLiteral("E1") + d1.mid(2, 11));
        prefix.exact("event part", e.eventPart, 21);
        return AppendAdvancerResultFields(entry, prefix.text(), lineFields(e, QStringLiteral("I"), withNote),
                                          trackField, useBestMark, advanceAll, m_formats);
    }

    // Shows the candidates; false when the user ended the export.
    bool select(const AdvancerEvent& e, const QString& advType, const QString& indRel, bool useBestMark,
                common::GridArray& candidates)
    {
        AdvancerSelectRequest request;
        request.EventName = e.title;
        request.AdvType = advType;
        request.IndRel = indRel;
        request.UseBestMark = useBestMark;
        // Ok goes on with the ticks as edited. A dialog left otherwise, followed by a yes from
        // cancelExport, stops the whole export; without that yes the event goes on with the ticks
        // the array now holds. With no select function set, the preset ticks are used in the same
        // way.
        if (m_run.dialogs.select && m_run.dialogs.select(request, candidates))
            return true;
        if (m_run.cancelExport && m_run.cancelExport()) {
            m_cancelled = true;
            return false;
        }
        return true;
    }

    // ---- track and field

    void trackEvent(const AdvancerEvent& e, const std::vector<db::Row>& rows, bool relays)
    {
        // Reset for each event, so that ticks from the event before cannot let someone through:
        // the keys are athlete or relay numbers, and one athlete may compete in several events.
        resetCandidates(m_candidates);
        if (m_options.CustomSelect && !trackCandidates(e, rows, relays))
            return;
        // One standard serves the whole event, so it is looked up once, before the rows. The query
        // sorts by rowid, which settles the choice if several standards match.
        AdvancerStandard standard;
        if (m_options.TagPtr != 0) {
            const AdvancerStandardQuery q = BuildAdvancerStandardQuery(e, m_options.TagPtr, m_settings);
            if (const std::optional<db::Row> found = m_db.selectFirst(q.sql, q.params)) {
                standard.mark = float(found->toDouble(QStringLiteral("tag_time")));
                standard.course = found->text(QStringLiteral("tag_course"));
            }
        }
        for (const db::Row& row : rows) {
            const qint32 key = relays ? number(row, "Relay_no") : number(row, "Ath_no");
            if (!IsTrackAdvancer(row, key, e, m_options, standard, m_candidates))
                continue;
            if (relays)
                writeRelay(row, e);
            else
                writeEntry(row, e);
        }
    }

    // Fills and shows the candidates of an event; false when the user ended the export.
    bool trackCandidates(const AdvancerEvent& e, const std::vector<db::Row>& rows, bool relays)
    {
        int count = 0;
        for (const db::Row& row : rows) {
            const db::Row* athlete = nullptr;
            const db::Row* team = nullptr;
            if (relays) {
                team = teamOf(number(row, "Team_no"));
            } else if ((athlete = athleteOf(number(row, "Ath_no")))) {
                team = teamOf(number(*athlete, "Team_no"));
            }
            // A row whose athlete or team is unknown is not offered, as writeEntry and writeRelay
            // would not write it either.
            if (!team)
                continue;
            const int place = AdvancerPlace(row, QStringLiteral("F"));
            if (place == 0)
                continue;
            float mark = finalMark(row);
            bool hand = row.toBool(QStringLiteral("Fin_hand"));
            QString status = firstLetter(row.text(QStringLiteral("Fin_stat")));
            // The list then shows the mark that belongs under the Best Mark heading. The place and
            // the order of the rows still come from the final.
            if (m_options.UseBestMark && e.roundCount > 1) {
                QString round;
                PickBestEarlierRoundResult(row, e.roundCount, mark, hand, status,
                                           relays ? QStringLiteral("T") : e.trackField, round);
            }
            const int r = addCandidate(m_candidates, count);
            // The preset tick is a proposal: with TopMany 3, places 1 to 3 start ticked, and with
            // 0 nobody does. In a hand selection IsTrackAdvancer later goes by the ticks and not
            // by TopMany, unless AdvanceAll is on.
            m_candidates.set(r, advcand::Tick, m_options.TopMany > 0 && place <= m_options.TopMany);
            m_candidates.set(r, advcand::Place, QString::number(place));
            if (relays)
                m_candidates.set(r, advcand::Name, team->text(QStringLiteral("Team_abbr")).trimmed() + QStringLiteral("  ")
                                                       + row.text(QStringLiteral("Team_ltr")));
            else
                m_candidates.set(r, advcand::Name, runnerName(*athlete));
            m_candidates.set(r, advcand::Team, common::CaseName(team->text(QStringLiteral("Team_name")), true, false).trimmed());
            m_candidates.set(r, advcand::Mark, markText(e, mark, row.text(QStringLiteral("Fin_course")), status, hand));
            m_candidates.set(r, 5, QStringLiteral(" "));
            m_candidates.set(r, advcand::Key, relays ? number(row, "Relay_no") : number(row, "Ath_no"));
            m_candidates.set(r, advcand::SortKey, placeKey(place));
        }
        if (count == 0)
            return true;
        m_sort.Sort(m_candidates, advcand::SortKey);
        return select(e, QStringLiteral("T"), relays ? QStringLiteral("R") : QStringLiteral("I"), m_options.UseBestMark,
                      m_candidates);
    }

    QString runnerName(const db::Row& athlete) const
    {
        return common::CaseName(common::FormatAthleteName(athlete.text(QStringLiteral("Last_name")),
                                                          athlete.text(QStringLiteral("First_name")),
                                                          athlete.text(QStringLiteral("Initial")), QString(), true,
                                                          QStringLiteral(" "), m_settings),
                                true, false);
    }

    QString markText(const AdvancerEvent& e, float mark, const QString& course, const QString& status, bool hand) const
    {
        return common::FormatMark(mark, e.trackField, course, e.kindCode, status, true, hand,
                                  m_settings.roundresults_uptotenths, false, m_session.services());
    }

    void writeEntry(const db::Row& entry, const AdvancerEvent& e)
    {
        const qint32 athNo = number(entry, "Ath_no");
        const db::Row* athlete = athleteOf(athNo);
        const db::Row* team = athlete ? teamOf(number(*athlete, "Team_no")) : nullptr;
        // An entry without a known athlete or team writes nothing and counts nothing. Otherwise
        // the order is fixed: team line, athlete lines, then the entry line that borrows from the
        // athlete's D1 line.
        if (!team)
            return;
        countAthlete(athNo);
        countTeam(number(*team, "Team_no"));
        teamLine(*team);
        const QString d1 = athleteLines(*athlete);
        add(entryLine(entry, d1, e, e.trackField, true, m_options.UseBestMark, m_options.AdvanceAll));
        ++m_counts.entries;
        tell();
    }

    void writeRelay(const db::Row& relay, const AdvancerEvent& e)
    {
        const qint32 teamNo = number(relay, "Team_no");
        const db::Row* team = teamOf(teamNo);
        if (!team)
            return;
        countTeam(teamNo);
        teamLine(*team);
        LineBuilder prefix(QStringLiteral("F1"));
        prefix.exact("team code", TeamCode(team->text(QStringLiteral("Team_abbr"))), 4)
            .exact("relay letter", relay.text(QStringLiteral("Team_ltr")), 1)
            .right("relay age", QString::number(relay.toLong(QStringLiteral("Rel_age"))), 2)
            .blanks(5)
            .exact("event part", e.eventPart, 20);
        const QString f1 = AppendAdvancerResultFields(relay, prefix.text(), lineFields(e, QStringLiteral("R"), true),
                                                      QStringLiteral("T"), m_options.UseBestMark, m_options.AdvanceAll,
                                                      m_formats);
        QList<RelayLeg> legs;
        if (m_options.InclRelNames) {
            constexpr int Positions = 8;
            // The table brings the rows into leg order, with 0 for an empty position. If two rows
            // of the final name the same position, the one with the higher rowid wins. Other
            // rounds and positions outside 1 to 8 are left out.
            std::array<qint32, Positions> table{};
            const std::vector<db::Row> legRows = m_db.select(
                QStringLiteral("SELECT * FROM RelayNames WHERE Event_ptr = ? AND Relay_no = ? ORDER BY rowid"),
                {e.eventPtr, relay.value(QStringLiteral("Relay_no"))});
            for (const db::Row& leg : legRows) {
                const int position = leg.toInt(QStringLiteral("Pos_no"));
                if (position >= 1 && position <= Positions && leg.text(QStringLiteral("Event_round")) == QLatin1String("F"))
                    table[std::size_t(position - 1)] = number(leg, "Ath_no");
            }
            for (int position = 1; position <= Positions; ++position) {
                const qint32 athNo = table[std::size_t(position - 1)];
                const db::Row* athlete = athNo > 0 ? athleteOf(athNo) : nullptr;
                if (!athlete)
                    continue;
                // countAthlete answers true the first time only, so an athlete who is already in
                // the file through another event or relay is not written again. The leg itself is
                // listed either way.
                if (countAthlete(athNo))
                    athleteLines(*athlete);
                legs.append(RelayLeg{athlete->text(QStringLiteral("Ath_Sex")), athNo,
                                     athlete->text(QStringLiteral("Last_name")), QStringLiteral("F"), position});
            }
        }
        // The relay line was built before the legs but is added after the athletes' lines. The
        // file thus holds the team, the runners not yet written, the relay and then its legs.
        add(f1);
        ++m_counts.relays;
        tell();
        for (const QString& line : BuildRelayLegRecords(legs))
            add(line);
        m_counts.relayNames += int(legs.size());
        if (!legs.isEmpty())
            tell();
    }

    // ---- cross-country

    void crossCountryEvent(const AdvancerEvent& e, const std::vector<db::Row>& rows)
    {
        int teamCount = 0;
        resetCandidates(m_teamCandidates);
        if (m_options.CustomSelect && !teamStage(e, rows, teamCount))
            return;
        // Team ticks count only if hand selection is on and at least one team was listed.
        // Otherwise teamTicked answers false for every team, and the roster stage below is left
        // out as well.
        const bool teamsPicked = m_options.CustomSelect && teamCount >= 1;
        const auto teamTicked = [&](qint32 teamNo) { return teamsPicked && CandidateTicked(m_teamCandidates, teamNo); };
        if (m_options.CustomSelectCCAth && !runnerStage(e, rows, teamTicked))
            return;
        for (const db::Row& entry : rows) {
            const int place = AdvancerPlace(entry, QStringLiteral("F"));
            if (place == 0)
                continue;
            const qint32 athNo = number(entry, "Ath_no");
            const db::Row* athlete = athleteOf(athNo);
            const db::Row* team = athlete ? teamOf(number(*athlete, "Team_no")) : nullptr;
            bool advances = false;
            // With runners picked by hand only their ticks decide, since TopMany and the ticked
            // teams have already gone into the preset ticks. Otherwise either way is enough: with
            // TopMany 10, place 14 still advances if the runner's team is ticked.
            if (m_options.CustomSelectCCAth)
                advances = CandidateTicked(m_runnerCandidates, athNo);
            else
                advances = (m_options.TopMany > 0 && place <= m_options.TopMany)
                           || (athlete && teamTicked(number(*athlete, "Team_no")));
            if (!advances || !team)
                continue;
            countAthlete(athNo);
            countTeam(number(*team, "Team_no"));
            teamLineOnChange(*team);
            const QString d1 = athleteLines(*athlete);
            // Cross-country entries are written with the track letter and without the event note.
            // Best mark and advancing all are switched off here whatever the options say.
            add(entryLine(entry, d1, e, QStringLiteral("T"), false, false, false));
            ++m_counts.entries;
            tell();
        }
        // Must follow the entry loop: the roster adds only athletes not counted yet, so a runner
        // who advances by place already has the entry line that the roster does not give.
        if (m_options.SelectEntireRoster && teamsPicked)
            rosterStage(e, teamTicked);
    }

    // The teams of the event's runners in name order, ticked by hand; false when the user ended
    // the export.
    bool teamStage(const AdvancerEvent& e, const std::vector<db::Row>& rows, int& teamCount)
    {
        for (const db::Row& entry : rows) {
            const db::Row* athlete = athleteOf(number(entry, "Ath_no"));
            const db::Row* team = athlete ? teamOf(number(*athlete, "Team_no")) : nullptr;
            if (!team)
                continue;
            const qint32 teamNo = number(*team, "Team_no");
            bool listed = false;
            // teamCount bounds the search, so the reset row with its key 0 is not compared while
            // the list is empty. Searching by number keeps a team with seven runners down to one
            // row.
            for (int r = 1; r <= teamCount && !listed; ++r)
                listed = m_teamCandidates.value(r, advcand::Key).toLongLong() == teamNo;
            if (listed)
                continue;
            const int r = addCandidate(m_teamCandidates, teamCount);
            const QString name = common::CaseName(team->text(QStringLiteral("Team_name")), true, false).trimmed();
            m_teamCandidates.set(r, advcand::Tick, false);
            m_teamCandidates.set(r, advcand::Place, team->text(QStringLiteral("Team_abbr")).trimmed());
            m_teamCandidates.set(r, advcand::Name, name);
            m_teamCandidates.set(r, advcand::Key, teamNo);
            // Upper case makes the order ignore the case of letters, and the width is fixed at 30.
            // Longer names are cut, so names alike in their first 30 characters get equal keys.
            m_teamCandidates.set(r, advcand::SortKey, name.toUpper().leftJustified(30, QLatin1Char(' '), true));
        }
        if (teamCount == 0)
            return true;
        m_sort.Sort(m_teamCandidates, advcand::SortKey);
        return select(e, QStringLiteral("C"), QStringLiteral("I"), false, m_teamCandidates);
    }

    bool runnerStage(const AdvancerEvent& e, const std::vector<db::Row>& rows,
                     const std::function<bool(qint32)>& teamTicked)
    {
        int count = 0;
        resetCandidates(m_runnerCandidates);
        for (const db::Row& entry : rows) {
            const db::Row* athlete = athleteOf(number(entry, "Ath_no"));
            const db::Row* team = athlete ? teamOf(number(*athlete, "Team_no")) : nullptr;
            const int place = AdvancerPlace(entry, QStringLiteral("F"));
            if (!team || place == 0)
                continue;
            const qint32 teamNo = number(*athlete, "Team_no");
            const int r = addCandidate(m_runnerCandidates, count);
            m_runnerCandidates.set(r, advcand::Tick,
                                   (m_options.TopMany > 0 && place <= m_options.TopMany) || teamTicked(teamNo));
            m_runnerCandidates.set(r, advcand::Place, QString::number(place));
            m_runnerCandidates.set(r, advcand::Name, runnerName(*athlete));
            m_runnerCandidates.set(r, advcand::Team,
                                   common::CaseName(team->text(QStringLiteral("Team_name")), true, false).trimmed());
            m_runnerCandidates.set(r, advcand::Mark,
                                   markText(e, finalMark(entry), entry.text(QStringLiteral("Fin_course")),
                                            firstLetter(entry.text(QStringLiteral("Fin_stat"))),
                                            entry.toBool(QStringLiteral("Fin_hand"))));
            m_runnerCandidates.set(r, 5, QStringLiteral(" "));
            m_runnerCandidates.set(r, advcand::Key, number(entry, "Ath_no"));
            m_runnerCandidates.set(r, advcand::SortKey, placeKey(place));
        }
        if (count == 0)
            return true;
        m_sort.Sort(m_runnerCandidates, advcand::SortKey);
        // Passed as "T" although this is the cross-country export, because "C" asks the dialog for
        // a list of teams.
        return select(e, QStringLiteral("T"), e.kind, false, m_runnerCandidates);
    }

    // Every athlete of the ticked teams not yet in the file: C1 and D lines, no entry line.
    void rosterStage(const AdvancerEvent& e, const std::function<bool(qint32)>& teamTicked)
    {
        // Birth dates are compared only if the meet uses date ranges and the division gave at
        // least one end. Either end may be open, both days belong to the range, and an athlete
        // without a valid birth date is then left out.
        const bool dates = m_settings.usedivision_birthdateranges && e.divisionNo > 0
                           && (e.rangeBegin.isValid() || e.rangeEnd.isValid());
        for (const qint32 athNo : m_athleteOrder) {
            // Each number in m_athleteOrder was stored by load() together with its row, so this
            // lookup does not add an empty one.
            const db::Row& athlete = m_athletes[athNo];
            if (e.gender != QLatin1String("X") && athlete.text(QStringLiteral("Ath_Sex")) != e.gender)
                continue;
            if (dates) {
                const QDate born = athlete.date(QStringLiteral("Birth_date"));
                if (!born.isValid() || (e.rangeEnd.isValid() && born > e.rangeEnd)
                    || (e.rangeBegin.isValid() && born < e.rangeBegin))
                    continue;
            }
            const qint32 teamNo = number(athlete, "Team_no");
            // The order of the two tests matters: countAthlete also records the athlete, so asking
            // it first would count athletes whose team was not ticked.
            if (!teamTicked(teamNo) || !countAthlete(athNo))
                continue;
            if (const db::Row* team = teamOf(teamNo)) {
                teamLineOnChange(*team);
                athleteLines(athlete);
            }
        }
    }

    database::MeetSession& m_session;
    db::Database& m_db;
    const common::MeetSettingsRecord& m_settings;
    const common::SystemFormats& m_formats;
    const bool m_crossCountry;
    const AdvancersOptions& m_options;
    const AdvancersRun& m_run;
    QHash<qint32, db::Row> m_events;
    QHash<qint32, db::Row> m_athletes;
    std::vector<qint32> m_athleteOrder;
    QHash<qint32, db::Row> m_teams;
    QString m_lastTeamCode = QStringLiteral(" ");
    common::GridArray m_candidates;
    common::GridArray m_teamCandidates;
    common::GridArray m_runnerCandidates;
    common::XArraySort m_sort;
    bool m_cancelled = false;
};

} // namespace

AdvancerEvent PrepareAdvancerEvent(const db::Row& event, const QString& kind, int roundCount, const QString& shown,
                                   const database::MeetSession& session)
{
    const common::MeetSettingsRecord& settings = session.MeetSettings();
    const common::GridArray& divisions = session.DivisionCache();
    AdvancerEvent e;
    e.eventPtr = qint32(event.toLong(QStringLiteral("Event_ptr")));
    e.kind = kind;
    e.roundCount = roundCount;
    e.trackField = event.text(QStringLiteral("Trk_Field"));
    e.gender = event.text(QStringLiteral("Event_gender"));
    e.sex = event.text(QStringLiteral("Event_sex"));
    e.kindCode = event.text(QStringLiteral("Event_stroke"));
    e.lowAge = event.toInt(QStringLiteral("Low_age"));
    e.highAge = event.toInt(QStringLiteral("High_Age"));
    // Outside meet type 2 the division number is not taken from the event, and the steps below
    // that need a division above 0 depend on it.
    if (settings.Meet_meettype == 2)
        e.divisionNo = event.toInt(QStringLiteral("Div_no"));
    if (e.divisionNo > 0) {
        // divisionRow answers 0 for an unknown division; the group abbreviation, the age text and
        // the date range are then not filled.
        if (const int r = divisionRow(divisions, e.divisionNo)) {
            e.groupAbbr = divisions.text(r, 1);
            if (settings.usedivision_birthdateranges) {
                e.ageGroup = DivisionAgeText(event, settings, divisions);
                database::GetDivisionDateRange(e.divisionNo, e.rangeBegin, e.rangeEnd, session);
            }
        }
    }
    e.divisionAbbr = database::GetDivisionAbbr(e.divisionNo, session);
    e.eventNumberText = common::PadLeft(QString::number(event.toInt(QStringLiteral("Event_no"))), 3, QStringLiteral(" "));
    e.eventLetter = firstLetter(event.text(QStringLiteral("Event_ltr")));
    e.divisionNumberText = common::PadLeft(QString::number(e.divisionNo), 2, QStringLiteral(" "));
    e.eventType = firstLetter(event.text(QStringLiteral("Event_Type")));
    e.eventNote = event.text(QStringLiteral("Event_note"));
    // The entries export's event descriptor with "UU" for the status letters; a relay's has no
    // measure kind.
    db::Row asListed = event;
    // The copy gets the kind from the event list, so the descriptor is built from that kind and
    // not from what the event row stores. The title below still uses the stored Ind_rel.
    asListed.set(QStringLiteral("Ind_rel"), kind);
    e.eventPart = EventDescriptor(asListed, e.ageGroup, session.services().formats()).chopped(2) + QStringLiteral("UU");
    e.title = shown + QLatin1Char(' ')
              + common::FormatEventTitle(e.sex, float(event.toDouble(QStringLiteral("Event_dist"))), e.kindCode, e.lowAge,
                                         e.highAge, event.toInt(QStringLiteral("Div_no")),
                                         event.text(QStringLiteral("Res_Meas")), e.eventNote,
                                         event.text(QStringLiteral("Event_Type")), event.text(QStringLiteral("Ind_rel")),
                                         event.toInt(QStringLiteral("Relay_size")), true, false, false,
                                         session.services());
    return e;
}

int AdvancerPlace(const db::Row& row, const QString& roundLetter)
{
    const QString prefix = roundPrefix(roundLetter);
    // A judged place outranks the other one: jdplace 2 with place 3 gives 2, and jdplace 0 with
    // place 3 gives 3. Negative values end as 0, which the callers read as not placed.
    const int judged = row.toInt(prefix + QStringLiteral("jdplace"));
    return judged > 0 ? judged : std::max(0, row.toInt(prefix + QStringLiteral("place")));
}

AdvancerStandardQuery BuildAdvancerStandardQuery(const AdvancerEvent& event, qint32 tagPtr,
                                                 const common::MeetSettingsRecord& settings)
{
    // Each added condition appends its values at once, since the question marks are filled by
    // position. Meet type 2 with birth date ranges asks for gender, event, division and tag; type
    // 2 without them puts both ages before the division; other meets ask for the ages but no
    // division.
    AdvancerStandardQuery q{QStringLiteral("SELECT * FROM TimeStd WHERE tag_gender = ? AND event_ptr = ?"),
                            {event.gender, event.eventPtr}};
    const bool byDivision = settings.Meet_meettype == 2;
    if (!byDivision || !settings.usedivision_birthdateranges) {
        q.sql += QStringLiteral(" AND low_age = ? AND high_age = ?");
        q.params << event.lowAge << event.highAge;
    }
    if (byDivision) {
        q.sql += QStringLiteral(" AND div_abbr = ?");
        q.params << event.divisionAbbr;
    }
    q.sql += QStringLiteral(" AND tag_ptr = ? ORDER BY rowid");
    q.params << tagPtr;
    return q;
}

bool CandidateTicked(const common::GridArray& candidates, qint32 key)
{
    if (candidates.rowCount() == 0)
        return false;
    for (int r = candidates.firstRow(); r <= candidates.lastRow(); ++r) {
        if (candidates.value(r, advcand::Key).toLongLong() == key && candidates.boolean(r, advcand::Tick))
            return true;
    }
    return false;
}

// The rules are tried in a fixed order. With TopMany 2 and MaxQual 5, places 1 and 2 advance
// outright, places 3 to 5 need the standard and place 6 is out; with MaxQual 0 every placed row
// may try the standard. AdvanceAll comes before all this, hand selection included, and also
// accepts a place from an earlier round.
bool IsTrackAdvancer(const db::Row& row, qint32 key, const AdvancerEvent& event, const AdvancersOptions& options,
                     const AdvancerStandard& standard, const common::GridArray& candidates)
{
    const int place = AdvancerPlace(row, QStringLiteral("F"));
    if (options.AdvanceAll) {
        if (place > 0)
            return true;
        // Placed in any earlier round the event has.
        return (event.roundCount >= 2 && AdvancerPlace(row, QStringLiteral("P")) > 0)
               || (event.roundCount >= 3 && AdvancerPlace(row, QStringLiteral("S")) > 0)
               || (event.roundCount >= 4 && AdvancerPlace(row, QStringLiteral("Q")) > 0);
    }
    if (place == 0)
        return false;
    if (options.CustomSelect)
        return CandidateTicked(candidates, key);
    const bool top = options.TopMany > 0 && place <= options.TopMany;
    if (top)
        return true;
    if (options.MaxQual > 0 && place > options.MaxQual)
        return false;
    // A mark of 0 stands for no standard. Without this test a field mark of 0 or more would pass
    // the last comparison.
    if (standard.mark == 0.0f || options.TagPtr == 0)
        return false;
    const float mark = float(row.toDouble(QStringLiteral("Fin_Time")));
    // Less is better for relays and track events, more for field events. An equal mark passes in
    // both: against a standard of 11.50, a time of 11.50 advances. Both sides are floats, so the
    // same stored value compares equal.
    if (event.kind == QLatin1String("R") || event.trackField == QLatin1String("T"))
        return mark <= standard.mark;
    if (event.trackField == QLatin1String("F") && row.text(QStringLiteral("Fin_course")) != standard.course)
        return true;
    return mark >= standard.mark;
}

AdvancersExportResult WriteAdvancersExport(database::MeetSession& session, const QString& advType,
                                           const AdvancersOptions& options, const ExportProducer& producer,
                                           ExportWorkFile& work, const AdvancersRun& run)
{
    // The writer exists only for this call, so loaded rows, candidates and counts do not pass from
    // one export to the next. An advType other than "C" means the track export.
    AdvancersWriter writer(session, advType, options, work, run);
    return writer.write(producer);
}

} // namespace velmora::interchange
