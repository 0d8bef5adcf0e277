/*
 * Writes the ticked rows of the chooser's grid as the lines of one interchange file. The writer
 * puts down the opening, reads athletes, teams and winds into memory, then takes the rows in grid
 * order. A row is resolved to its event and rounds, its entries or relays are read from the meet
 * and turned into lines, and an advancement line may close it. The rounds picked for a row decide
 * both the columns selected and the result blocks written. One line builder is restarted again and
 * again, so a line must be added before the next one begins.
 */
#include "interchange/MergeResultsExport.h"

#include "interchange/AthleteRecords.h"
#include "interchange/EntrySeedFields.h"
#include "interchange/ExportEventTable.h"
#include "interchange/ExportWriter.h"
#include "interchange/ImportRoundResults.h"
#include "interchange/InterchangeLine.h"
#include "interchange/LineBuilder.h"
#include "interchange/MeetTeamRecords.h"
#include "interchange/OtherRecords.h"
#include "interchange/ResultFields.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QSet>

#include <array>

namespace velmora::interchange {

namespace {

// Leg positions kept for a round; a leg row numbered outside 1 to 8 is passed over in writeRelays.
constexpr int Positions = 8;
const std::array<QString, 1> AthleteKey{QStringLiteral("Ath_no")};
// The leg table's rounds in writing order.
const std::array<QString, 4> LegRounds{QStringLiteral("P"), QStringLiteral("Q"), QStringLiteral("S"),
                                       QStringLiteral("F")};

// What one chosen row makes of its event.
struct ChosenEvent {
    // The whole Event row, kept because the H1 line is built from a copy of it after the entries
    // are written.
    db::Row row;
    ExportEvent fields;
    QString kind;
    int roundCount = 1;
    // From MergeRoundList; its order is also the order of the round blocks on the E2 or F2 lines.
    QStringList rounds;
    qint32 multPtr = 0;
    int subEventNo = 0;
    // Set by Trk_Field "M". Together with multPtr it decides whether an entry gets its round
    // lines, one sub-event or all of them.
    bool combined = false;
    common::GridArray subEvents;
    // Stays ten blanks when the sub-event table is not loaded for the event.
    QString statuses = QString(10, QLatin1Char(' '));
    QString designator = QStringLiteral(" ");
    QString stroke;     // Event_stroke: the kind of the round blocks' winds
    float distance = 0; // Event_dist
};

// Picks sub-event k from the table, where the row number is the sub-event's number. A k outside
// the table's rows gives default fields, without the pointer.
SubEventFields subEventOf(const common::GridArray& table, int k, qint32 multPtr)
{
    SubEventFields sub;
    if (k < table.firstRow() || k > table.lastRow())
        return sub;
    sub.trackOrField = table.text(k, 0);
    sub.distance = table.text(k, 1).trimmed().toFloat();
    sub.eventKindCode = table.text(k, 2);
    sub.statusLetter = table.text(k, 3);
    sub.multPtr = multPtr;
    sub.number = k;
    return sub;
}

// Lives for one file: the caches, the counts and the line builder all belong to that file, so a
// second file needs a new writer.
class MergeResultsWriter : InterchangeFileWriter {
public:
    MergeResultsWriter(const ExportMeet& meet, int fileType, ExportWorkFile& work, const ExportProgress& progress)
        : InterchangeFileWriter(work, progress), m_meet(meet), m_fileType(fileType)
    {
    }

    // The order is fixed: the opening lines come first, load() must have filled the athletes,
    // teams and winds before a row is written, and finish() ends the file and hands back the
    // result.
    EntriesExportResult run(const common::GridArray& rows, const ExportProducer& producer)
    {
        writeOpening(m_meet.meet, m_meet.settings, m_meet.formats, m_fileType, producer);
        load();
        tell();
        for (int r = 1; r <= rows.lastRow(); ++r) {
            if (!rows.boolean(r, mergerow::Selected))
                continue;
            // Empty when the event is no longer in the meet; the row is then passed over without
            // lines or a tick.
            std::optional<ChosenEvent> event = chosen(rows, r);
            if (!event)
                continue;
            if (event->kind == QLatin1String("I"))
                writeEntries(*event);
            else if (event->kind == QLatin1String("R"))
                writeRelays(*event);
            // A copy, so that H1 is built with the round count of the chooser's row in place of
            // the stored Event_rounds. An empty H1 means the event gets no such line.
            db::Row advancement = event->row;
            advancement.set(QStringLiteral("Event_rounds"), event->roundCount);
            const QString h1 = BuildAdvancementRecordH1(advancement);
            if (!h1.isEmpty())
                add(h1);
            tick();
        }
        return finish();
    }

private:

    // Reads athletes and teams once, so that an entry finds both without a query of its own. When
    // a number occurs twice the row with the lowest rowid is kept, since the rows come in rowid
    // order and later ones are ignored.
    void load()
    {
        // Team_no goes last, so the columns before it keep their places; writeEntries needs it to
        // get from the athlete to the team.
        db::Query athletes = m_meet.meet.query(
            QStringLiteral("SELECT %1 FROM Athlete ORDER BY rowid")
                .arg(SelectColumns(AthleteRecordColumns(false) << QStringLiteral("Team_no"))));
        while (athletes.next()) {
            const qint32 athNo = qint32(athletes.row().toLong(QStringLiteral("Ath_no")));
            if (!m_athletes.contains(athNo))
                m_athletes.insert(athNo, athletes.row());
        }
        db::Query teams = m_meet.meet.query(QStringLiteral("SELECT * FROM Team ORDER BY rowid"));
        while (teams.next()) {
            const qint32 teamNo = qint32(teams.row().toLong(QStringLiteral("Team_no")));
            if (!m_teams.contains(teamNo))
                m_teams.insert(teamNo, teams.row());
        }
        // Taken once before the first row, so all round and sub-event results of the file use the
        // same wind readings.
        m_winds = windReadingsSnapshot(m_meet.meet);
    }

    // Gathers what the line writers need from the grid row and the Event table. The round, round
    // count, kind and sub-event come from the grid; stroke, distance and the combined flag come
    // from the stored event.
    std::optional<ChosenEvent> chosen(const common::GridArray& rows, int r)
    {
        const qint32 eventPtr = qint32(rows.value(r, mergerow::EventPtr).toLongLong());
        const std::optional<db::Row> row =
            m_meet.meet.selectFirst(QStringLiteral("SELECT * FROM Event WHERE Event_ptr = ?"), {eventPtr});
        if (!row)
            return std::nullopt;
        ChosenEvent e;
        e.row = *row;
        e.fields = ExportEventOf(*row, m_meet.settings, m_meet.divisions, m_meet.formats);
        e.kind = rows.text(r, mergerow::Kind);
        e.roundCount = rows.text(r, mergerow::RoundCount).trimmed().toInt();
        e.rounds = MergeRoundList(rows.text(r, mergerow::Round), e.roundCount);
        e.multPtr = qint32(rows.value(r, mergerow::MultPtr).toLongLong());
        e.subEventNo = rows.value(r, mergerow::SubEventNo).toInt();
        e.combined = row->text(QStringLiteral("Trk_Field")) == QLatin1String("M");
        e.stroke = row->text(QStringLiteral("Event_stroke"));
        e.distance = float(row->toDouble(QStringLiteral("Event_dist")));
        if (e.combined || e.multPtr > 0) {
            LoadSubEventTable(e.subEvents, m_meet.meet, e.statuses, eventPtr);
            // One character tells the E1 line what the entry is for: a blank for a plain event,
            // "A" for a combined event as a whole, a digit for one sub-event. "A" also stays when
            // no table row has the wanted pointer.
            e.designator = QStringLiteral("A");
            if (e.multPtr > 0) {
                for (int k = 1; k <= 10; ++k) {
                    // Column 4 of the sub-event table holds the sub-event's pointer as text; an
                    // empty cell converts to 0 and cannot match, as multPtr is above 0 here.
                    if (e.subEvents.text(k, 4).trimmed().toLongLong() == e.multPtr) {
                        // Sub-event 3 gives "3" and sub-event 10 gives "0", which keeps the marker
                        // one character wide.
                        e.designator = k < 10 ? QString::number(k) : QStringLiteral("0");
                        break;
                    }
                }
            }
        }
        return e;
    }

    // The event's part of an E1 or F1 line, the same for all entries of the event, so it is built
    // once before the loop. The sub-event statuses and marker are set for individual events alone.
    EntryEventFields seedFields(const ChosenEvent& e, const QString& kind) const
    {
        const bool relay = kind == QLatin1String("R");
        EntryEventFields f = EventLineFieldsOf(e.fields, relay, m_fileType);
        f.kind = kind;
        f.roundCount = e.roundCount;
        if (!relay) {
            f.combinedBlock = e.statuses;
            f.subEventMarker = e.designator;
        }
        return f;
    }

    // The C1 and D1 lines repeat before every entry: built once each.
    const QString& teamLine(const db::Row& team)
    {
        const qint32 teamNo = qint32(team.toLong(QStringLiteral("Team_no")));
        auto found = m_teamLines.find(teamNo);
        // The reference returned points into the hash, so use it before another team's line is
        // inserted.
        if (found == m_teamLines.end())
            found = m_teamLines.insert(teamNo, BuildTeamRecordC1(team, TeamCode(team.text(QStringLiteral("Team_abbr"))),
                                                                 QStringLiteral(" "), m_meet.settings));
        return found.value();
    }
    const QString& athleteLine(qint32 athNo, const db::Row& athlete)
    {
        auto found = m_athleteLines.find(athNo);
        if (found == m_athleteLines.end())
            found = m_athleteLines.insert(athNo, BuildAthleteRecordD1(athlete, m_athleteColumns));
        return found.value();
    }

    // Round blocks two to a line, each line finished with the final's award and judges' heat place.
    void writeRoundLines(const db::Row& row, const RowColumns& rounds, const ChosenEvent& e, const QString& kind)
    {
        // Relays and entries share this path and differ in the record code and in the kind passed
        // on to the field builder.
        const QString& code = kind == QLatin1String("R") ? F2 : E2;
        for (qsizetype m = 0; m < e.rounds.size(); ++m) {
            if (m % 2 == 0)
                m_line.restart(code);
            AppendRoundResultFields(m_line, row, rounds, e.rounds[m], kind, e.stroke, e.distance, m_winds,
                                    m_meet.formats);
            // A line closes after its second block or at the last round. With F, P and Q the first
            // line holds F and P, and the second holds Q alone; an event with one round gets one
            // line with one block.
            if (m % 2 == 1 || m == e.rounds.size() - 1) {
                FinishRoundResultsLine(m_line, row, rounds);
                add(m_line.finish());
            }
        }
    }

    // The columns of the event's entries or relays that their lines read.
    // Events of the same rounds read the same columns: the list is made once for each.
    const QString& columns(const ChosenEvent& e, bool relay)
    {
        // For an individual event with F and P the key is "IF P". The event pointer is bound as a
        // parameter and not part of the list, so events can share it.
        const QString key = (relay ? QStringLiteral("R") : QStringLiteral("I")) + e.rounds.join(QLatin1Char(' '));
        auto found = m_columns.constFind(key);
        if (found == m_columns.constEnd())
            found = m_columns.insert(key, columnList(e, relay));
        return found.value();
    }

    // The selected columns must cover what the seed, round and line-end readers ask for, plus the
    // keys used to find the team, athlete or legs. A field newly read from an entry or relay has
    // to be added here too.
    static QString columnList(const ChosenEvent& e, bool relay)
    {
        QStringList names{QStringLiteral("Event_ptr")};
        names << (relay ? QStringList{QStringLiteral("Relay_no"), QStringLiteral("Team_no"), QStringLiteral("Team_ltr"),
                                      QStringLiteral("Rel_age"), QStringLiteral("Relay_Compno")}
                        : QStringList{QStringLiteral("Ath_no")});
        names << EntrySeedColumns(relay) << RoundResultsLineColumns();
        for (const QString& round : e.rounds)
            names << RoundResultColumns(round, relay);
        return SelectColumns(names);
    }

    // For an entry the order is C1, D1, E1, then round lines and notes, then sub-event results.
    // The entry's own lines rely on the team and athlete lines standing just before them.
    void writeEntries(const ChosenEvent& e)
    {
        db::Query entries = m_meet.meet.query(
            QStringLiteral("SELECT %1 FROM Entry WHERE Event_ptr = ? ORDER BY rowid").arg(columns(e, false)),
            {e.fields.eventPtr});
        // The rows of this statement, read by position.
        const RowColumns keys(AthleteKey.data(), int(AthleteKey.size()));
        const RowColumns seed = EntrySeedReader();
        const RowColumns rounds = RoundResultReader();
        const EntryEventFields fields = seedFields(e, QStringLiteral("I"));
        const bool subEventRow = e.multPtr >= 1;
        while (entries.next()) {
            const db::Row& entry = entries.row();
            const qint32 athNo = qint32(keys.whole(entry, 0));
            const auto athlete = m_athletes.constFind(athNo);
            // An entry whose athlete or team is not found is dropped here, before anything is
            // counted or written, so no partial group of lines gets into the file.
            if (athlete == m_athletes.constEnd())
                continue;
            const auto team = m_teams.constFind(qint32(athlete->toLong(QStringLiteral("Team_no"))));
            if (team == m_teams.constEnd())
                continue;
            // The return value is not needed here, as D1 is repeated before every entry;
            // writeRelays does use it.
            countAthlete(athNo);
            countTeam(qint32(team->toLong(QStringLiteral("Team_no"))));
            add(teamLine(*team));
            // Refers into m_athleteLines, and stays valid because nothing is inserted there before
            // E1 has copied from it.
            const QString& d1 = athleteLine(athNo, *athlete);
            add(d1);
            // E1 repeats the 11 characters that follow the two-character code of D1, which ties
            // the entry to its athlete.
            m_line.restart(E1).start(QStringView(d1).mid(2, 11)).exact("event descriptor", e.fields.descriptor, 21);
            AppendEntrySeedFields(m_line, entry, seed, fields, m_meet.formats);
            add(m_line.finish());
            ++m_counts.entries;
            tell();
            // When the row stands for one sub-event of a combined event, the entry's own rounds
            // belong to the whole event, so just the E3 line follows.
            if (!(e.combined && subEventRow)) {
                writeRoundLines(entry, rounds, e, QStringLiteral("I"));
                const QString notes = AppendRoundNotes(entry, rounds, e.rounds);
                if (!notes.isEmpty())
                    add(FinishInterchangeLine(QStringLiteral("E5") + notes));
            }
            if (subEventRow)
                writeSubEvent(entry, e, e.multPtr, e.subEventNo);
            else if (e.combined) {
                // A whole combined event writes its sub-events in number order; a pointer of 0, as
                // from an empty cell, marks an unused number.
                for (int k = 1; k <= 10; ++k) {
                    const qint32 multPtr = qint32(e.subEvents.text(k, 4).trimmed().toLongLong());
                    if (multPtr != 0)
                        writeSubEvent(entry, e, multPtr, k);
                }
            }
        }
    }

    // Adds one E3 line, or none when the athlete has no Entrymulti row for the sub-event.
    void writeSubEvent(const db::Row& entry, const ChosenEvent& e, qint32 multPtr, int number)
    {
        const std::optional<db::Row> result =
            m_meet.meet.selectFirst(QStringLiteral("SELECT * FROM Entrymulti WHERE Ath_no = ? AND Mult_ptr = ?"),
                                    {entry.value(QStringLiteral("Ath_no")), multPtr});
        if (!result)
            return;
        QString line = QStringLiteral("E3");
        add(AppendFinalResultFields(*result, line, subEventOf(e.subEvents, number, multPtr), m_winds,
                                           m_meet.formats));
    }

    // For a relay the order is C1, D1 of leg athletes new to the file, F1, round lines, leg lines.
    // The legs are therefore collected before F1 is begun.
    void writeRelays(const ChosenEvent& e)
    {
        db::Query relays = m_meet.meet.query(
            QStringLiteral("SELECT %1 FROM Relay WHERE Event_ptr = ? ORDER BY rowid").arg(columns(e, true)),
            {e.fields.eventPtr});
        const RowColumns seed = EntrySeedReader();
        const RowColumns rounds = RoundResultReader();
        const EntryEventFields fields = seedFields(e, QStringLiteral("R"));
        while (relays.next()) {
            const db::Row& relay = relays.row();
            const qint32 teamNo = qint32(relay.toLong(QStringLiteral("Team_no")));
            const auto team = m_teams.constFind(teamNo);
            if (team == m_teams.constEnd())
                continue;
            countTeam(teamNo);
            add(teamLine(*team));

            // Rounds by positions, with 0 for a place without an athlete. A semi-final leg at
            // position 3 lands in table[2][2]; a later row for the same place replaces an earlier
            // one.
            std::array<std::array<qint32, Positions>, 4> table{};
            const std::vector<db::Row> legRows = m_meet.meet.select(
                QStringLiteral("SELECT Pos_no, Event_round, Ath_no FROM RelayNames WHERE Event_ptr = ? AND Relay_no = ? "
                               "ORDER BY rowid"),
                {e.fields.eventPtr, relay.value(QStringLiteral("Relay_no"))});
            for (const db::Row& leg : legRows) {
                const int position = leg.toInt(QStringLiteral("Pos_no"));
                // The index in LegRounds, or 4 when the round letter is not among them, which the
                // next check turns away.
                const auto k = std::find(LegRounds.begin(), LegRounds.end(), leg.text(QStringLiteral("Event_round")))
                               - LegRounds.begin();
                if (position < 1 || position > Positions || k >= qsizetype(LegRounds.size()))
                    continue;
                table[std::size_t(k)][std::size_t(position - 1)] = qint32(leg.toLong(QStringLiteral("Ath_no")));
            }
            QList<RelayLeg> legs;
            // Going through the table gives the legs by round, then by position, whatever order
            // the rows were stored in.
            for (std::size_t k = 0; k < LegRounds.size(); ++k) {
                for (int position = 1; position <= Positions; ++position) {
                    const qint32 athNo = table[k][std::size_t(position - 1)];
                    // An empty place or an unknown athlete leaves a gap: the legs after it keep
                    // their own position numbers.
                    const auto athlete = athNo > 0 ? m_athletes.constFind(athNo) : m_athletes.constEnd();
                    if (athlete == m_athletes.constEnd())
                        continue;
                    // True the first time this file counts the athlete, so D1 is not repeated for
                    // someone already written by an earlier leg or entry.
                    if (countAthlete(athNo))
                        add(athleteLine(athNo, *athlete));
                    RelayLeg leg;
                    leg.sex = athlete->text(QStringLiteral("Ath_Sex"));
                    leg.athNo = athNo;
                    leg.lastName = athlete->text(QStringLiteral("Last_name"));
                    leg.round = LegRounds[k];
                    leg.position = position;
                    legs.append(leg);
                }
            }

            m_line.restart(F1)
                .exact("team code", TeamCode(team->text(QStringLiteral("Team_abbr"))), 4)
                .exact("relay letter", relay.text(QStringLiteral("Team_ltr")), 1)
                .rightNumber("relay age", relay.toLong(QStringLiteral("Rel_age")), 2)
                .rightNumber("relay competitor number", relay.toLong(QStringLiteral("Relay_Compno")), 5)
                .exact("event descriptor", e.fields.descriptor, 20);
            AppendEntrySeedFields(m_line, relay, seed, fields, m_meet.formats);
            add(m_line.finish());
            ++m_counts.relays;
            tell();
            writeRoundLines(relay, rounds, e, QStringLiteral("R"));
            for (const QString& line : BuildRelayLegRecords(legs))
                add(line);
            // Counts legs and not people: an athlete who swims in two rounds adds two.
            m_counts.relayNames += int(legs.size());
            tell();
        }
    }

    // Must stay declared before m_line, which is built from E1: members are initialized in the
    // order of declaration.
    const QString E1 = QStringLiteral("E1");
    const QString E2 = QStringLiteral("E2");
    const QString F1 = QStringLiteral("F1");
    const QString F2 = QStringLiteral("F2");

    // Held by reference, so the meet must outlive the writer.
    const ExportMeet& m_meet;
    int m_fileType;
    LineBuilder m_line{E1}; // kept for every line of the file
    WindReadingLookup m_winds;
    QHash<qint32, db::Row> m_athletes;
    const RowColumns m_athleteColumns = AthleteLineReader(); // of the athletes' one statement
    QHash<qint32, db::Row> m_teams;
    QHash<qint32, QString> m_teamLines;
    QHash<qint32, QString> m_athleteLines;
    QHash<QString, QString> m_columns; // the SELECT lists, by kind and rounds
};

} // namespace

// Unlike the other choices, the final puts itself first. "F" with 3 rounds gives F, P, S; "S"
// gives P, S with 3 rounds and P, Q, S with 4. A letter other than F, Q or S gives P alone.
QStringList MergeRoundList(const QString& roundLetter, int roundCount)
{
    QStringList rounds;
    if (roundLetter == QLatin1String("F")) {
        rounds << QStringLiteral("F");
        if (roundCount >= 2)
            rounds << QStringLiteral("P");
        if (roundCount >= 4)
            rounds << QStringLiteral("Q");
        if (roundCount >= 3)
            rounds << QStringLiteral("S");
        return rounds;
    }
    rounds << QStringLiteral("P");
    if (roundLetter == QLatin1String("Q"))
        rounds << QStringLiteral("Q");
    else if (roundLetter == QLatin1String("S")) {
        if (roundCount >= 4)
            rounds << QStringLiteral("Q");
        rounds << QStringLiteral("S");
    }
    return rounds;
}

// The writer is local to the call, so counts and cached lines start empty for each file.
EntriesExportResult WriteMergeResultsExport(const ExportMeet& meet, const common::GridArray& rows, int fileType,
                                            const ExportProducer& producer, ExportWorkFile& work,
                                            const ExportProgress& progress)
{
    MergeResultsWriter writer(meet, fileType, work, progress);
    return writer.run(rows, producer);
}

} // namespace velmora::interchange
