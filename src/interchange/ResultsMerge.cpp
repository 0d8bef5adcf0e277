/*
 * Merges the lines of an interchange file into the open meet database, in one transaction. The
 * lines are read in order and depend on what came before: a team or athlete line sets the current
 * team or athlete, an E1 or F1 line opens an event, and the result, leg and note lines after it
 * belong to that event and its last entry or relay. Opening an event decides whether the file may
 * replace it and, by file type, clears what it held. Events that are refused leave the meet's rows
 * as they are and turn their E1 or F1 lines into exception rows.
 */
#include "interchange/ResultsMerge.h"

#include "common/AthleteLookups.h"
#include "common/EventTitles.h"
#include "common/GridArray.h"
#include "common/MarkDisplay.h"
#include "common/Names.h"
#include "common/SeedMarks.h"
#include "database/MeetSession.h"
#include "interchange/CheckTimesOff.h"
#include "interchange/ImportEventTable.h"
#include "interchange/ImportLine.h"
#include "interchange/ImportProgressPump.h"
#include "interchange/ImportRoundResults.h"
#include "interchange/ImportRowWrites.h"
#include "interchange/ImportSeedFields.h"
#include "interchange/InterchangeLine.h"
#include "interchange/TeamAthleteImport.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <utility>

namespace velmora::interchange {

using namespace rowwrites;

namespace {

namespace col = importcol;

// The fields of an Entry or Relay row that a merge line's round results depend on.
const QString RoundState = QStringLiteral(
    "fin_time, fin_stat, pre_time, pre_stat, sem_time, sem_stat, qtr_time, qtr_stat");

// Any other text passes through unchanged, so "F" stays "F" and a letter outside these four is
// compared with the meet's own gender letter as it stands.
QString sexLetter(const QString& word)
{
    if (word == QLatin1String("W") || word == QLatin1String("G"))
        return QStringLiteral("F");
    if (word == QLatin1String("M") || word == QLatin1String("B"))
        return QStringLiteral("M");
    return word;
}

// Kind codes F and G of individual lines are read as E.
QString kindOf(const QString& code)
{
    return code == QLatin1String("F") || code == QLatin1String("G") ? QStringLiteral("E") : code;
}

// Heat winds are kept for the short sprints.
bool heatWinds(const QString& trkField, const QString& kind, float distance)
{
    // The limit is inclusive: a track event of kind A over 220 keeps its winds, one over 300 does
    // not.
    return trkField == QLatin1String("T")
           && (kind == QLatin1String("A") || kind == QLatin1String("B") || kind == QLatin1String("E"))
           && distance <= 220.0f;
}

// A number text's value the way the file's status letters are read: a leading digit, else 0.
int leadingDigit(const QString& text)
{
    // "2" gives 2, while "A" and an empty text give 0. The test against 128 keeps out digits of
    // other scripts, which isDigit accepts as well.
    return !text.isEmpty() && text.at(0).isDigit() && text.at(0).unicode() < 128 ? text.at(0).digitValue() : 0;
}

// Adds the writes of a later line to those of a row not yet stored: a field written again
// takes the later value, as an edit of the stored row would have.
void addWrites(Writes& into, const Writes& later)
{
    // Field names are compared without case, so "Event_ptr" and "event_ptr" count as one field and
    // are not listed twice in the insert. Fields not seen before are added at the end, in the
    // order they come.
    for (const auto& write : later) {
        const QString& field = write.first;
        const auto same = std::find_if(into.begin(), into.end(), [&field](const auto& earlier) {
            return earlier.first.size() == field.size() && earlier.first.compare(field, Qt::CaseInsensitive) == 0;
        });
        if (same != into.end())
            same->second = write.second;
        else
            into.append(write);
    }
}

// A heat's wind row: heat, round letter and sub-event.
struct HeatWindKey {
    int heat = 0;
    QString round;
    qint64 multPtr = 0;
    bool operator==(const HeatWindKey&) const = default;
};

// Has to cover the same three fields as the comparison above: keys that compare equal must hash
// alike, or a written wind would not be found again.
size_t qHash(const HeatWindKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.heat, key.round, key.multPtr);
}

// The event the last E1 or F1 line opened.
struct OpenEvent {
    // Event number and event letter joined without blanks, "12" and "A" giving "12A". Every E1 or
    // F1 line is compared with it to see whether a new event begins.
    QString key = QStringLiteral("0");
    qint64 eventPtr = 0;
    int rounds = 0;
    // The status the meet holds for the event; `source` is the status letter the file's line
    // carries. MergeReplacesEvent weighs the two against each other.
    QString target;
    QString seedMeasure;
    QString source;
    QString trkField;
    QString titleGender;
    QString sex;
    float distance = 0;
    QString kind;
    int lowAge = 0;
    int highAge = 0;
    int division = 0;
    QString measure;
    // Column 102 of the E1 line, read for combined events alone. "A" empties the whole combined
    // event, a digit names one sub-event ("0" is the tenth), and anything else empties nothing.
    QString marker = QStringLiteral(" ");
    common::GridArray subEvents;
    bool combined = false;
    // The text that goes into the third column of an exception row for as long as the event is
    // refused.
    QString reason;
    // Whether this merge emptied the event of its entries, and the athletes entered in it
    // since: an athlete not among them has no entry in the event to edit.
    bool entriesEmptied = false;
    QSet<qint64> entered;
};

// The state of one merge, made for a single run. It holds references to the lines and the session,
// which must outlive it, and it relies on the lines being handed over in file order, since most of
// its members describe the current team, athlete, event or relay.
class MergePass {
public:
    MergePass(const QStringList& lines, int fileType, database::MeetSession& session, const ImportProgress& progress)
        : m_lines(lines)
        , m_fileType(fileType)
        , m_session(session)
        , m_meet(session.MeetDatabase())
        , m_services(session.services())
        , m_settings(session.MeetSettings())
        , m_pump(progress)
        , m_records(session, mergeOptions(), fileType)
    {
    }

    EntriesImportResult run();

private:
    // Static because the constructor's initializer list calls it while the object is still being
    // built.
    static ImportOptions mergeOptions()
    {
        ImportOptions o;
        o.ReplaceCompNo = true;
        o.MatchAthNameAndTeam = true;
        o.UpdateTimesOnly = false;
        o.MatchTeamAbbrandTeamName = true;
        return o;
    }

    // False for the lines that take no progress step.
    bool line(int index);
    // Looks the event up in the meet's table, takes over its values and decides whether the lines
    // that follow are stored. It replaces m_event as a whole, so nothing of the previous event,
    // such as its entered athletes, carries over.
    void openEvent(const ImportLine& line, bool relay, const QString& key);
    // Clears what the file is about to bring again. A results merge deletes rows, a seeding merge
    // sets one round's heats and lanes to zero, and other file types change nothing here, so their
    // lines edit the rows that exist.
    void prepareEvent(bool relay);
    void addException(const ImportLine& line, bool relay);
    QString athleteLabel() const;

    // Returns the team's number and leaves m_records with that team as the current one, which the
    // athlete and relay lines below it read.
    qint64 teamLine(const QString& text, const ImportLine& line);
    // Returns the athlete's number. The line is imported again when the same athlete was last
    // written from a different line, even if this text is already known.
    qint64 athleteLine(const QString& text, const ImportLine& line);

    errors::Error atLine(int index, const errors::Error& e) const;

    void storeHeatWind(const HeatWind& wind);
    void storeEntry(const ImportLine& line);
    static bool continuesNewEntry(const QString& text);
    void storeNewEntry();
    void storeEntryResults(const ImportLine& line);
    bool storeSubEventResult(const ImportLine& line);
    void storeEntryNotes(const ImportLine& line);
    void storeRelay(const ImportLine& line);
    void storeRelayResults(const ImportLine& line);
    void storeRelayLegs(const ImportLine& line);
    void storeRelayNotes(const ImportLine& line);

    const QStringList& m_lines;
    const int m_fileType;
    database::MeetSession& m_session;
    db::Database& m_meet;
    const common::MeetServices& m_services;
    const common::MeetSettingsRecord& m_settings;
    ImportProgressPump m_pump;
    TeamAthleteImport m_records;

    EntriesImportResult m_result;
    // Another name for the counts inside m_result, so whatever is counted here is part of the
    // value run() returns.
    ImportCounts& m_counts = m_result.counts;
    QChar m_separator = QLatin1Char('.');

    common::GridArray m_individual;
    common::GridArray m_relays;

    QSet<qint64> m_teams;             // ImportTeamList
    QSet<qint64> m_athletes;          // column 1 of the ImportAthleteMap
    // Filled by D1 lines and read by the relay legs, which name their runners by the file's number
    // and not by the meet's.
    QHash<int, qint64> m_athleteMap;  // the file's athlete number -> Ath_no
    qint64 m_athNo = 0;

    // A merge file repeats its team and athlete lines under every event. Once a line has been
    // found (or added) and has filled what it fills, the same text finds the same row again
    // and changes nothing: it is not looked up a second time.
    struct TeamLine {
        qint64 teamNo = 0;
        QString name;
    };
    QHash<QString, TeamLine> m_teamLines;
    struct AthleteLine {
        qint64 athNo = 0;
        int age = 0;
        QString sex;
    };
    using AthleteLineKey = QPair<QString, qint64>; // the text, and the current team it was read under
    QHash<AthleteLineKey, AthleteLine> m_athleteLines;
    // The athlete line that last wrote each athlete: another line of the same athlete may have
    // written other values since, and the repeat must then write its own again.
    QHash<qint64, AthleteLineKey> m_athleteWrittenBy;

    OpenEvent m_event;
    QSet<QString> m_keysSeen;
    // Gate for the E lines: openEvent sets it when the meet's event may be replaced. While it is
    // false, E1 lines become exceptions and E2, E3 and E5 lines are passed over. m_relayReplaced
    // does the same for the F lines.
    bool m_individualReplaced = false;
    bool m_relayReplaced = false;
    // Whether the winds of result lines are kept. openEvent sets it from the event, and each
    // stored E3 line sets it anew from its own sub-event.
    bool m_windFlag = false;
    // The current relay's number. It is 0 from the start of each F1 line until its relay is found
    // or added, which makes the leg and note lines of a rejected relay do nothing.
    qint64 m_relayNo = 0;
    QString m_relayLetter;
    // Whether the current relay is one this merge added, and the legs (position and round
    // letter) stored for it since: only those can be there to edit.
    bool m_relayAdded = false;
    QSet<int> m_legsStored;

    // The heat winds this merge wrote in the open event: the athletes of a heat all carry
    // their heat's reading, and writing the same reading again changes nothing.
    QHash<HeatWindKey, QString> m_windsWritten;

    // An entry of an emptied event is written once its result and note lines have been read
    // into it: one new row instead of a new row edited twice.
    struct NewEntry {
        int lineIndex = -1; // of its E1 line; -1 when there is none
        Writes writes;
    };
    NewEntry m_newEntry;
};

// Returns early, with no line merged, when the meet check or the event tables fail. An error
// thrown by a line leaves the block before the commit is reached.
EntriesImportResult MergePass::run()
{
    if (!CheckMeetNameAndDate(m_lines, m_fileType, m_session))
        return m_result;
    // Starts with no rows and the columns 0 to 2; addException adds one row at a time.
    m_result.exceptions = common::GridArray(1, 0, 0, 2);
    const CheckTimesOff checkTimes(m_session.MeetSettings());
    m_separator = m_services.formats().separatorInUse();

    ImportEventBlocks blocks;
    const int meetType = m_settings.Meet_meettype;
    // The second table is not loaded when the first one fails. Both calls share `blocks`, so the
    // individual events are loaded before the relays.
    if (!LoadImportEventTable(m_meet, meetType, m_individual, QStringLiteral("I"), blocks)
        || !LoadImportEventTable(m_meet, meetType, m_relays, QStringLiteral("R"), blocks)) {
        m_session.prompt().message(QStringLiteral("Problem creating event array !"));
        return m_result;
    }

    m_pump.start(m_counts);
    {
        // Declared before the transaction and therefore destroyed after it, so it is still in
        // place when the transaction ends.
        db::LayerCheckedWrites checkedWrites(m_meet);
        db::Transaction transaction(m_meet);
        // Read inside the write: a number another computer gave meanwhile is not given again.
        m_records.maxCompNo = common::GetMaxCompNo(m_meet);
        for (int i = 0; i < m_lines.size(); ++i) {
            // A waiting entry has to be stored before any line that is not its own E2 or E5: the
            // next E1 line would overwrite it, and a new D1 line would change the athlete. This
            // stands outside the try block because storeNewEntry names the entry's own line in its
            // errors, not line i.
            if (m_newEntry.lineIndex >= 0 && !continuesNewEntry(m_lines.at(i)))
                storeNewEntry();
            bool stepped = false;
            try {
                stepped = line(i);
            } catch (const errors::Error& e) {
                throw atLine(i, e);
            }
            if (stepped)
                m_pump.step(m_counts);
        }
        // The last entry of the file has no following line that would store it, so it is written
        // here, before the commit.
        storeNewEntry();
        transaction.commit();
    }
    // Set after the commit, so a caller sees `ran` from here only when the whole file went in.
    m_result.ran = true;
    m_result.hadExceptions = m_counts.exceptions > 0;
    m_result.recordsTaken = CountedRecords(m_counts);
    m_pump.finish(m_counts);
    return m_result;
}

// Adds the line number, counted from 1, and the two-character record code to an error, keeping its
// number. Control characters are taken out of the code because it comes straight from the file.
errors::Error MergePass::atLine(int index, const errors::Error& e) const
{
    // A field the line does not hold as it must already names its line and columns.
    if (e.number() == err::BadField)
        return e;
    return errors::Error(e.number(), QStringLiteral("line %1, record %2: %3")
                                         .arg(index + 1)
                                         .arg(WithoutControlChars(m_lines.at(index).left(2)))
                                         .arg(e.text()));
}

// Handles one line and says whether it counts as a progress step. Codes that none of the branches
// knows still take a step, while the skipped ones and the detail lines of refused events do not.
bool MergePass::line(int index)
{
    QString text = m_lines.at(index);
    const QString code = text.left(2).toUpper();
    static const QSet<QString> skipped{QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("B2"),
                                       QStringLiteral("C2"), QStringLiteral("C3"), QStringLiteral("C4"),
                                       QStringLiteral("C5"), QStringLiteral("C6"), QStringLiteral("D2"),
                                       QStringLiteral("D3"), QStringLiteral("D6"), QStringLiteral("D7"),
                                       QStringLiteral("D9")};
    if (skipped.contains(code))
        return false;

    // Marks are read in the separator this computer uses, whichever the file was written with.
    static const QSet<QString> markLines{QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3"),
                                         QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("G1")};
    // The replacement runs over the whole line: with a point in use "12,34" becomes "12.34", with
    // a comma the other way round. Team, athlete and note lines are not in the set, so their names
    // and notes keep their punctuation.
    if (markLines.contains(code)) {
        if (m_separator == QLatin1Char('.'))
            text.replace(QLatin1Char(','), QLatin1Char('.'));
        else
            text.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    const ImportLine line(text, index + 1);

    if (code == QLatin1String("C1")) {
        const qint64 teamNo = teamLine(text, line);
        // Team lines repeat, so each team is counted once however many lines name it.
        if (!m_teams.contains(teamNo)) {
            m_teams.insert(teamNo);
            ++m_counts.teams;
        }
        return true;
    }
    if (code == QLatin1String("D1")) {
        // Set for every D1 line, known or not: the entry lines that follow belong to this athlete.
        m_athNo = athleteLine(text, line);
        if (!m_athletes.contains(m_athNo)) {
            m_athletes.insert(m_athNo);
            ++m_counts.athletes;
            const int fileNo = line.leadingWhole(4, 8);
            // The first athlete read under a file number keeps it; a later one with the same
            // number does not take its place.
            if (!m_athleteMap.contains(fileNo))
                m_athleteMap.insert(fileNo, m_athNo);
        }
        return true;
    }
    if (code == QLatin1String("E1") || code == QLatin1String("F1")) {
        const bool relay = code == QLatin1String("F1");
        // Relay lines keep the event number and letter in other columns than individual ones. Both
        // forms give a text such as "12A", which must equal the event number text of the event
        // table.
        const QString key = relay ? line.columns(61, 63).trimmed() + line.columns(70, 70).trimmed()
                                  : line.columns(65, 67).trimmed() + line.columns(84, 84).trimmed();
        // The lines of one event follow each other with the same key, so the event is opened, and
        // emptied, at its first line alone.
        if (key != m_event.key) {
            // Emptying or deciding an event twice would lose what its first lines stored.
            if (m_keysSeen.contains(key)) {
                throw errors::Error(err::BadField,
                                    QStringLiteral("line %1, record %2: the lines of event %3 come back after another "
                                                   "event's lines")
                                        .arg(index + 1)
                                        .arg(code)
                                        .arg(key));
            }
            m_keysSeen.insert(key);
            openEvent(line, relay, key);
        }
        // While the event is refused, each of its entry or relay lines adds its own exception row,
        // so the operator sees every result that was left out.
        if (relay ? m_relayReplaced : m_individualReplaced) {
            if (relay)
                storeRelay(line);
            else
                storeEntry(line);
        } else {
            addException(line, relay);
        }
        return true;
    }
    if (code == QLatin1String("E2") || code == QLatin1String("E3") || code == QLatin1String("E5")) {
        if (!m_individualReplaced)
            return false;
        // The E3 branch returns its own answer, because a line with a sub-event number outside 1
        // to 10 takes no progress step.
        if (code == QLatin1String("E2"))
            storeEntryResults(line);
        else if (code == QLatin1String("E3"))
            return storeSubEventResult(line);
        else
            storeEntryNotes(line);
        return true;
    }
    if (code == QLatin1String("F2") || code == QLatin1String("F3") || code == QLatin1String("F5")) {
        if (!m_relayReplaced)
            return false;
        if (code == QLatin1String("F2"))
            storeRelayResults(line);
        else if (code == QLatin1String("F3"))
            storeRelayLegs(line);
        else
            storeRelayNotes(line);
        return true;
    }
    return true;
}

// ------------------------------------------------------------------ teams and athletes

qint64 MergePass::teamLine(const QString& text, const ImportLine& line)
{
    // The current team has to be set here too, as a full import would have done, or the athletes
    // and relays below would go to the team read before.
    if (const auto known = m_teamLines.constFind(text); known != m_teamLines.cend()) {
        m_records.currentTeamNo = known->teamNo;
        m_records.currentTeamName = known->name;
        return known->teamNo;
    }
    const qint64 teamNo = m_records.ImportTeamRecords(line, QStringLiteral("C1"));
    // A line whose abbreviation first finds a team of another name asks the operator again
    // each time it comes: only a line that finds its own team by abbreviation and name is kept.
    const std::optional<db::Row> first =
        m_meet.selectFirst(QStringLiteral("SELECT team_no, team_name FROM team WHERE team_abbr = ? ORDER BY team_no"),
                           {storedText(line.columns(3, 6).toUpper())});
    // Compares with the lowest-numbered team of that abbreviation. If "ABC" finds team 4 first but
    // the import settled on team 9, the line is not kept and goes through the import again next
    // time.
    if (first && first->toLong(QStringLiteral("Team_no")) == teamNo
        && first->text(QStringLiteral("Team_name")).trimmed().toUpper()
               == m_records.currentTeamName.trimmed().toUpper())
        m_teamLines.insert(text, {teamNo, m_records.currentTeamName});
    return teamNo;
}

qint64 MergePass::athleteLine(const QString& text, const ImportLine& line)
{
    // The team is part of the key because the same athlete text may come again under another team.
    const AthleteLineKey key{text, m_records.currentTeamNo};
    if (const auto known = m_athleteLines.constFind(key); known != m_athleteLines.cend()) {
        // If lines X and Y both give athlete 7 and come in the order X, Y, X, the last X finds Y
        // as the last writer and is imported again. In the order X, X, the second is answered from
        // memory.
        if (m_athleteWrittenBy.value(known->athNo) == key) {
            // The age and sex are put back along with the number, so m_records holds the same
            // values as after an import of this line.
            m_records.athleteAge = known->age;
            m_records.athleteSex = known->sex;
            return known->athNo;
        }
    }
    const qint64 athNo = m_records.ImportAthleteRecords(line, QStringLiteral("D1"), m_records.currentTeamNo, false);
    m_athleteLines.insert(key, {athNo, m_records.athleteAge, m_records.athleteSex});
    m_athleteWrittenBy.insert(athNo, key);
    return athNo;
}

// ------------------------------------------------------------------ events

void MergePass::openEvent(const ImportLine& line, bool relay, const QString& key)
{
    // Built aside and copied to m_event once the table has been searched, since the search sets
    // the reason and the meet's own values.
    OpenEvent e;
    e.key = key;
    e.source = line.letter(33);
    e.trkField = relay ? QStringLiteral("T") : line.letter(14);
    const QString word = line.letter(15);
    e.sex = sexLetter(word);
    // The title wants "W" where the line says "F". The letter for comparing with the meet goes the
    // opposite way, through sexLetter.
    e.titleGender = word == QLatin1String("F") ? QStringLiteral("W") : word;
    e.distance = float(line.leadingNumber(16, 21));
    e.kind = relay ? line.letter(22) : kindOf(line.letter(22));
    e.lowAge = line.leadingWhole(23, 24);
    e.highAge = line.leadingWhole(25, 26);
    // The high age is used for the title in an exception row and plays no part in finding the
    // event.
    if (e.highAge == 99)
        e.highAge = 109;
    e.measure = line.letter(53);
    e.division = relay ? line.leadingWhole(64, 65) : line.leadingWhole(68, 69);
    e.reason = QStringLiteral("Matching event number not found");
    m_windFlag = !relay && heatWinds(e.trkField, e.kind, e.distance);
    bool& replaced = relay ? m_relayReplaced : m_individualReplaced;
    // Cleared first, so an event that is not found, differs or outranks the file stays refused
    // without further steps.
    replaced = false;

    const common::GridArray& table = relay ? m_relays : m_individual;
    for (int r = 1; r <= table.lastRow(); ++r) {
        // The filler rows that open each gender group are no events.
        if (table.text(r, col::EventPtr).toLongLong() == 0 || table.text(r, col::EventNumber) != key)
            continue;
        // Both distances are compared as float, so a table text "100" equals a line's 100. Gender
        // and kind must agree as well; a number alone is not enough to let the file delete a meet
        // event's rows.
        if (table.text(r, col::OwnGender) == e.sex && table.text(r, col::Distance).toFloat() == e.distance
            && table.text(r, col::KindCode) == e.kind) {
            replaced = true;
            e.eventPtr = table.text(r, col::EventPtr).toLongLong();
            e.rounds = table.text(r, col::Rounds).toInt();
            e.target = table.text(r, col::Status);
            e.seedMeasure = table.text(r, col::SeedMeasure);
            // Sub-events are loaded for the combined events of the meet alone. `statuses` is there
            // because the loader asks for it; its content is not read afterwards.
            if (!relay && e.trkField == QLatin1String("M")) {
                e.combined = true;
                e.marker = line.letter(102);
                QString statuses(10, QLatin1Char(' '));
                LoadSubEventTable(e.subEvents, m_meet, statuses, e.eventPtr);
            }
        } else {
            e.reason = QStringLiteral("Event number matches; sex,dist,event type does not");
        }
        // The first row with the file's event number settles the search, whether it agrees or not;
        // rows further down are not tried.
        break;
    }
    m_event = e;
    // The wind keys carry no event, so heat 1 of the previous event would pass for heat 1 of this
    // one.
    m_windsWritten.clear();
    if (!replaced)
        return;
    // Refused before anything is written: the event keeps its status and rows, and only the reason
    // changes for the exception list.
    if (!MergeReplacesEvent(e.source, e.target)) {
        m_event.reason = QStringLiteral("Target event status higher than source status");
        replaced = false;
        return;
    }
    // A digit marker means the file holds one sub-event, so the combined event as a whole keeps
    // its status. The sub-event's own status is set by its E3 lines.
    const bool digitMarker = e.combined && e.marker.at(0).isDigit();
    if (!digitMarker)
        m_meet.updateValues(QStringLiteral("Event"), {QStringLiteral("event_stat")}, {e.source},
                            QStringLiteral("event_ptr = ?"), {e.eventPtr});
    prepareEvent(relay);
}

void MergePass::prepareEvent(bool relay)
{
    const qint64 ptr = m_event.eventPtr;
    if (m_fileType == filetype::MergeResults) {
        if (relay) {
            m_meet.execute(QStringLiteral("DELETE FROM relay WHERE event_ptr = ?"), {ptr});
            m_meet.execute(QStringLiteral("DELETE FROM relaynames WHERE event_ptr = ?"), {ptr});
        } else if (!m_event.combined || m_event.marker == QLatin1String("A")) {
            // From here on every entry the event holds comes from this merge, which is what lets
            // storeEntry skip the search for an existing row.
            m_meet.execute(QStringLiteral("DELETE FROM entry WHERE event_ptr = ?"), {ptr});
            m_event.entriesEmptied = true;
            m_meet.execute(QStringLiteral("DELETE FROM windreading WHERE event_ptr = ?"), {ptr});
            if (m_event.combined)
                m_meet.execute(QStringLiteral("DELETE FROM entrymulti WHERE event_ptr = ?"), {ptr});
        } else if (m_event.marker.at(0).isDigit()) {
            // Marker "0" is sub-event 10, "7" is sub-event 7. Column 4 of the sub-event table
            // holds the pointer that wind and result rows are stored under.
            const int n = m_event.marker == QLatin1String("0") ? 10 : m_event.marker.toInt();
            const qint64 multPtr = m_event.subEvents.text(n, 4).trimmed().toLongLong();
            // A sub-event the meet's combined event does not have: nothing of it to empty (the
            // event's own heat winds have no sub-event).
            if (multPtr > 0) {
                m_meet.execute(QStringLiteral("DELETE FROM windreading WHERE event_ptr = ? AND mult_ptr = ?"),
                               {ptr, multPtr});
                m_meet.execute(QStringLiteral("DELETE FROM entrymulti WHERE event_ptr = ? AND mult_ptr = ?"),
                               {ptr, multPtr});
            }
        }
    } else if (m_fileType == filetype::MergeSeeding) {
        // A lettered status gives 0 and clears nothing. With source "1" and three rounds the
        // answer is "P", so the preliminary heats and lanes are set to 0, and an entry the file no
        // longer seeds does not keep its old place.
        const QString round = MergeSeedingRoundToClear(leadingDigit(m_event.source), m_event.rounds);
        if (!round.isEmpty()) {
            const QString p = common::RoundFieldPrefix(round);
            m_meet.updateValues(relay ? QStringLiteral("Relay") : QStringLiteral("Entry"),
                                {p + QStringLiteral("heat"), p + QStringLiteral("lane")}, {0, 0},
                                QStringLiteral("event_ptr = ?"), {ptr});
        }
    }
}

// Without a row for the current athlete, as before the first D1 line, the label is "Unknown".
QString MergePass::athleteLabel() const
{
    const std::optional<db::Row> a = m_meet.selectFirst(
        QStringLiteral("SELECT last_name, first_name, initial FROM athlete WHERE ath_no = ?"), {m_athNo});
    if (!a)
        return QStringLiteral("Unknown");
    return common::CaseName(common::FormatAthleteName(a->text(QStringLiteral("Last_name")),
                                                      a->text(QStringLiteral("First_name")),
                                                      a->text(QStringLiteral("Initial")), QStringLiteral(" "), true,
                                                      QStringLiteral(" "), m_settings),
                            true, false);
}

// Adds a row of three texts: who, which event and mark, and why. The reason is taken from m_event,
// so a caller with a reason of its own sets it there first and puts the old one back afterwards.
void MergePass::addException(const ImportLine& line, bool relay)
{
    const OpenEvent& e = m_event;
    const QString who = relay ? common::CaseName(m_records.currentTeamName.trimmed(), true, false) + QLatin1Char(' ')
                                    + line.letter(7)
                              : athleteLabel();
    // The mark stands in columns 45 to 52, with an "H" in column 44 for a hand time, which is
    // shown as a trailing "h".
    const float mark = line.decimal(45, 52, m_separator);
    const bool hand = line.letter(44).toUpper() == QLatin1String("H");
    const QString what =
        common::FormatEventTitle(e.titleGender, e.distance, e.kind, e.lowAge, e.highAge, e.division, e.measure,
                                 QStringLiteral(" "), QStringLiteral(" "), relay ? QStringLiteral("R") : QStringLiteral("I"), 4, true, false, false, m_services)
        + QLatin1Char(' ')
        + common::FormatMark(mark, e.trkField, e.measure, e.kind, QStringLiteral("Y"), false, hand, false, false,
                             m_services)
        + (hand ? QStringLiteral("h") : QString());
    ++m_counts.exceptions;
    common::GridArray& x = m_result.exceptions;
    // Rows are numbered from 1, so the count just raised is also the number of the new row.
    x.redimPreserve(m_counts.exceptions);
    x.set(m_counts.exceptions, 0, who);
    x.set(m_counts.exceptions, 1, what);
    x.set(m_counts.exceptions, 2, e.reason);
}

// ------------------------------------------------------------------ individual lines

void MergePass::storeHeatWind(const HeatWind& wind)
{
    // Only a repeat of the same reading is skipped. If a later athlete of the heat carries a
    // different one, it is written and remembered, so the last reading stands.
    const HeatWindKey key{wind.heat, wind.round, wind.multPtr};
    if (const auto written = m_windsWritten.constFind(key); written != m_windsWritten.cend() && *written == wind.wind)
        return;
    StoreHeatWind(m_meet, m_event.eventPtr, wind);
    m_windsWritten.insert(key, wind.wind);
}

// Takes one of two ways. An athlete's first entry in an emptied event waits in m_newEntry for its
// result and note lines; any other entry edits the existing row or, when no row was changed, adds
// one.
void MergePass::storeEntry(const ImportLine& line)
{
    if (m_athNo <= 0) {
        // An entry line before any athlete line belongs to nobody.
        const QString reason = m_event.reason;
        // The event's own reason is put back below, so this text stays with this one line.
        m_event.reason = QStringLiteral("No athlete line before this entry");
        addException(line, false);
        m_event.reason = reason;
        return;
    }
    Writes w = StoreImportedSeedFields(line, QStringLiteral("I"), m_event.rounds, QStringLiteral("R"),
                                       m_fileType, m_event.seedMeasure, m_separator, m_settings);
    const QVariantList keys{m_event.eventPtr, m_athNo};
    // A second E1 line of the same athlete takes the update path. It finds the first row, because
    // a waiting entry is stored before the next E1 line is handled.
    if (m_event.entriesEmptied && !m_event.entered.contains(m_athNo)) {
        m_event.entered.insert(m_athNo);
        // ImportLine counts lines from 1 and m_lines from 0; atLine expects the index.
        m_newEntry.lineIndex = line.lineNumber() - 1;
        m_newEntry.writes = {{QStringLiteral("Ath_no"), m_athNo}, {QStringLiteral("Event_ptr"), m_event.eventPtr}};
        m_newEntry.writes += w;
    } else if (updateRow(m_meet, QStringLiteral("Entry"), w, QStringLiteral("event_ptr = ? AND ath_no = ?"), keys) == 0) {
        w.prepend({QStringLiteral("Event_ptr"), m_event.eventPtr});
        w.prepend({QStringLiteral("Ath_no"), m_athNo});
        insertRow(m_meet, QStringLiteral("Entry"), w);
    }
    ++m_counts.entries;
}

void MergePass::storeEntryResults(const ImportLine& line)
{
    const QVariantList keys{m_event.eventPtr, m_athNo};
    // Only partial results read what the entry holds; an entry this merge made is known to be there.
    std::optional<db::Row> row;
    // Entries are emptied for a results merge only. There the new entry may still be waiting and
    // not yet in the table, so a select could miss it; the blank row just says that the entry
    // exists.
    if (m_fileType != filetype::MergePartialResults && m_event.entriesEmptied && m_event.entered.contains(m_athNo))
        row.emplace();
    else
        row = m_meet.selectFirst(QStringLiteral("SELECT %1 FROM entry WHERE event_ptr = ? AND ath_no = ?").arg(RoundState),
                                 keys);
    // A result line for an athlete without an entry in the event is dropped without an exception
    // row.
    if (!row)
        return;
    const ImportedResultWrites w = StoreImportedRoundResults(line, *row, QStringLiteral("I"), m_event.rounds,
                                                             m_event.source, m_fileType, m_windFlag, m_separator);
    // A waiting entry is sure to be the current athlete's here, since any line other than E2 or E5
    // would have stored it first.
    if (m_newEntry.lineIndex >= 0)
        addWrites(m_newEntry.writes, w.row);
    else
        updateRow(m_meet, QStringLiteral("Entry"), w.row, QStringLiteral("event_ptr = ? AND ath_no = ?"), keys);
    // Winds belong to the heat and not to the entry, so they are written at once even while the
    // entry still waits.
    for (const HeatWind& wind : w.heatWinds)
        storeHeatWind(wind);
}

// Stores one sub-event result in the athlete's Entrymulti row, adding the row when it is not
// there. Returns false for a sub-event number outside 1 to 10; a line that cannot be placed for
// another reason is passed over but still counts as a step.
bool MergePass::storeSubEventResult(const ImportLine& line)
{
    const int number = line.leadingWhole(68, 69);
    if (number < 1 || number > 10)
        return false;
    // Only a combined event has sub-events, and only those the meet has can take a result.
    if (!m_event.combined || m_athNo <= 0)
        return true;
    const qint64 multPtr = m_event.subEvents.text(number, 4).trimmed().toLongLong();
    if (multPtr <= 0)
        return true;
    // The open event is the combined one, whose type "M" gives no winds. The E3 line carries the
    // sub-event's own type, distance and kind, so the flag is worked out from those.
    m_windFlag = heatWinds(line.letter(53), kindOf(line.letter(60)), float(line.leadingNumber(54, 59)));

    const QString status = line.letter(61);
    if (const std::optional<db::Row> sub = m_meet.seek(QStringLiteral("Eventmulti"), QStringLiteral("multptrevtptr"),
                                                        {m_event.eventPtr, multPtr})) {
        // Each athlete's line repeats the sub-event's status, so it is written only when it
        // differs from the stored one.
        if (sub->text(QStringLiteral("Event_stat")) != status)
            m_meet.updateValues(QStringLiteral("Eventmulti"), {QStringLiteral("event_stat")}, {status},
                                QStringLiteral("mult_ptr = ?"), {multPtr});
    }
    const QVariantList keys{m_athNo, multPtr};
    // The row is added with its keys alone, so that the update below finds a row in either case
    // and one path writes the results.
    if (!m_meet.seek(QStringLiteral("Entrymulti"), QStringLiteral("entmultiathnomultptr"), keys)) {
        insertRow(m_meet, QStringLiteral("Entrymulti"),
                  {{QStringLiteral("Event_ptr"), m_event.eventPtr},
                   {QStringLiteral("Mult_ptr"), multPtr},
                   {QStringLiteral("Ath_no"), m_athNo}});
    }
    const ImportedResultWrites w = StoreImportedFinalResults(line, m_fileType, m_windFlag, multPtr, m_separator);
    updateRow(m_meet, QStringLiteral("Entrymulti"), w.row, QStringLiteral("ath_no = ? AND mult_ptr = ?"), keys);
    for (const HeatWind& wind : w.heatWinds)
        storeHeatWind(wind);
    return true;
}

void MergePass::storeEntryNotes(const ImportLine& line)
{
    const Writes w = StoreImportedRoundNote(line, m_event.rounds, m_event.source, m_fileType);
    if (m_newEntry.lineIndex >= 0)
        addWrites(m_newEntry.writes, w);
    else
        updateRow(m_meet, QStringLiteral("Entry"), w, QStringLiteral("event_ptr = ? AND ath_no = ?"),
                  {m_event.eventPtr, m_athNo});
}

// E3 is left out on purpose of the waiting: its results go to the Entrymulti table, so the entry
// itself is stored before such a line is handled.
bool MergePass::continuesNewEntry(const QString& text)
{
    const QString code = text.left(2).toUpper();
    return code == QLatin1String("E2") || code == QLatin1String("E5");
}

void MergePass::storeNewEntry()
{
    if (m_newEntry.lineIndex < 0)
        return;
    // Emptied before the insert, so the same entry cannot be stored twice and further calls do
    // nothing until the next new entry.
    const NewEntry entry = std::exchange(m_newEntry, NewEntry());
    try {
        insertRow(m_meet, QStringLiteral("Entry"), entry.writes);
    } catch (const errors::Error& e) {
        // The insert happens when a later line is reached, or at the end of the file, so the error
        // is given the E1 line that began the entry.
        throw atLine(entry.lineIndex, e);
    }
}

// ------------------------------------------------------------------ relay lines

void MergePass::storeRelay(const ImportLine& line)
{
    // Reset before any check: if this relay is rejected, the F3 and F5 lines below it must not go
    // to the relay before it.
    m_relayNo = 0;
    m_relayAdded = false;
    m_legsStored.clear();
    if (m_records.currentTeamNo <= 0) {
        // A relay line before any team line belongs to no team.
        const QString reason = m_event.reason;
        m_event.reason = QStringLiteral("No team line before this relay");
        addException(line, true);
        m_event.reason = reason;
        return;
    }
    const QString letter = line.letter(7);
    const int age = line.leadingInteger(8, 9);
    const QString sex = sexLetter(line.letter(15));
    const Writes w = StoreImportedSeedFields(line, QStringLiteral("R"), m_event.rounds, QStringLiteral("R"),
                                             m_fileType, m_event.seedMeasure, m_separator, m_settings);
    // A team may have several relays in one event, told apart by letter, age and sex. An age
    // stored as null is treated as 0; if several rows agree, the one with the lowest number is
    // taken.
    const std::optional<db::Row> found = m_meet.selectFirst(
        QStringLiteral("SELECT relay_no FROM relay WHERE event_ptr = ? AND team_no = ? AND team_ltr = ? "
                       "AND COALESCE(rel_age, 0) = ? AND rel_sex = ? ORDER BY relay_no"),
        {m_event.eventPtr, m_records.currentTeamNo, letter, age, sex});
    if (found) {
        m_relayNo = found->toLong(QStringLiteral("Relay_no"));
        updateRow(m_meet, QStringLiteral("Relay"), w, QStringLiteral("relay_no = ?"), {m_relayNo});
    } else {
        db::NewRow row = m_meet.addNew(QStringLiteral("Relay"));
        // The number is taken from the new row before it is stored, because the leg, result and
        // note lines that follow refer to the relay by it.
        m_relayNo = row.counter();
        row.set(QStringLiteral("Team_no"), m_records.currentTeamNo);
        row.set(QStringLiteral("Team_ltr"), letter);
        row.set(QStringLiteral("Event_ptr"), m_event.eventPtr);
        row.set(QStringLiteral("Rel_age"), age);
        row.set(QStringLiteral("Rel_sex"), sex);
        insertRow(row, w);
        row.update();
        // Set after the row has been stored. Legs of such a relay can then be added without first
        // trying to edit one.
        m_relayAdded = true;
    }
    m_relayLetter = letter;
    ++m_counts.relays;
}

void MergePass::storeRelayResults(const ImportLine& line)
{
    // Only partial results read what the relay holds; a relay this merge added is known to be there.
    std::optional<db::Row> row;
    if (m_relayAdded && m_fileType != filetype::MergePartialResults)
        row.emplace();
    else
        row = m_meet.selectFirst(QStringLiteral("SELECT %1 FROM relay WHERE relay_no = ?").arg(RoundState), {m_relayNo});
    if (!row)
        return;
    // Relays are read with the wind flag off, and no heat winds are stored from their lines.
    const ImportedResultWrites w = StoreImportedRoundResults(line, *row, QStringLiteral("R"), m_event.rounds,
                                                             m_event.source, m_fileType, false, m_separator);
    updateRow(m_meet, QStringLiteral("Relay"), w.row, QStringLiteral("relay_no = ?"), {m_relayNo});
}

// Stores up to nine legs from an F3 line. A leg already held for the same relay, position and
// round letter gets the new athlete; otherwise a row is added.
void MergePass::storeRelayLegs(const ImportLine& line)
{
    if (m_relayNo == 0)
        return;
    for (int k = 0; k <= 8; ++k) {
        // Each slot takes 13 columns. For k = 1 the athlete number is in columns 17 to 21, the
        // round letter in 27 and the position in 28; the last slot, k = 8, starts at column 108.
        const int start = 4 + 13 * k;
        const int fileAthlete = line.leadingWhole(start, start + 4);
        if (fileAthlete == 0)
            continue;
        const QString round = line.letter(14 + 13 * k);
        const int position = line.leadingWhole(15 + 13 * k, 15 + 13 * k);
        // A number that no D1 line has given yet yields 0, so that leg is left out. The athlete
        // lines therefore have to come before the legs that name them.
        const qint64 athNo = m_athleteMap.value(fileAthlete, 0);
        // Legs run in positions 1 to 8; any other position could never be shown or removed.
        if (athNo <= 0 || position < 1 || position > 8)
            continue;
        // A leg of a relay this merge added is new unless this merge stored it (round letters
        // compare without case; one beyond ASCII is asked of the meet).
        const char16_t letter = round.at(0).unicode();
        // Position and letter packed into one number: position 3 with "f" or "F" gives 3 * 128 +
        // 70 = 454. Letters stay below 128, so two positions cannot give the same number.
        const int leg = letter < 128 ? position * 128 + QChar::toUpper(letter) : -1;
        const bool newLeg = m_relayAdded && leg >= 0 && !m_legsStored.contains(leg);
        if (m_relayAdded && leg >= 0)
            m_legsStored.insert(leg);
        const QVariantList keys{m_relayNo, position, round};
        const QString where = QStringLiteral("relay_no = ? AND pos_no = ? AND event_round = ?");
        // For a leg known to be new the update is not tried at all. In the other cases an update
        // that changes no row means the leg is missing and has to be added.
        if (newLeg
            || updateRow(m_meet, QStringLiteral("RelayNames"), {{QStringLiteral("Ath_no"), athNo}}, where, keys) == 0) {
            insertRow(m_meet, QStringLiteral("RelayNames"),
                      {{QStringLiteral("Event_ptr"), m_event.eventPtr},
                       {QStringLiteral("Team_no"), m_records.currentTeamNo},
                       {QStringLiteral("Team_ltr"), m_relayLetter},
                       {QStringLiteral("Event_round"), round},
                       {QStringLiteral("Pos_no"), position},
                       {QStringLiteral("Relay_no"), m_relayNo},
                       {QStringLiteral("Ath_no"), athNo}});
        }
        ++m_counts.relayNames;
    }
}

void MergePass::storeRelayNotes(const ImportLine& line)
{
    if (m_relayNo == 0)
        return;
    const Writes w = StoreImportedRoundNote(line, m_event.rounds, m_event.source, m_fileType);
    updateRow(m_meet, QStringLiteral("Relay"), w, QStringLiteral("relay_no = ?"), {m_relayNo});
}

} // namespace

// Whether a file's event status may replace the one the meet holds. The sets grow with the round:
// source "2" replaces targets "U", "1", "A" and "2", but not "B" or "3". "S" replaces everything
// except "S", and a source letter not listed here replaces any target.
bool MergeReplacesEvent(const QString& source, const QString& target)
{
    const QString s = source.left(1);
    const QString t = target.left(1);
    const auto keptUnlessIn = [&t](const char* set) {
        // An empty status is found in every set.
        return !(t.isEmpty() || QString::fromLatin1(set).contains(t));
    };
    if (s == QLatin1String("A") || s == QLatin1String("1"))
        return !keptUnlessIn("U1");
    if (s == QLatin1String("B") || s == QLatin1String("2"))
        return !keptUnlessIn("U1A2");
    if (s == QLatin1String("C") || s == QLatin1String("3"))
        return !keptUnlessIn("U1A2B3");
    if (s == QLatin1String("D") || s == QLatin1String("4"))
        return !keptUnlessIn("U1A2B3C4");
    if (s == QLatin1String("S"))
        return t != QLatin1String("S");
    return true;
}

// The round whose heats and lanes a seeding merge clears, for the round number k out of `rounds`;
// empty when there is none. With four rounds 1 to 4 give P, Q, S, F, with three rounds 1 to 3 give
// P, S, F.
QString MergeSeedingRoundToClear(int k, int rounds)
{
    if (k < 1)
        return QString();
    // Tested before the preliminary case, so the single round of a one-round event counts as the
    // final. A k above the number of rounds matches nothing and gives an empty text.
    if (k == rounds)
        return QStringLiteral("F");
    if (k == 1 && rounds >= 2)
        return QStringLiteral("P");
    if ((k == 2 && rounds == 3) || (k == 3 && rounds == 4))
        return QStringLiteral("S");
    if (k == 2 && rounds == 4)
        return QStringLiteral("Q");
    return QString();
}

EntriesImportResult MergeInterchangeResults(const QStringList& lines, int fileType, database::MeetSession& session,
                                            const ImportProgress& progress)
{
    // A new pass for every call, so no team, athlete or event remembered from one file reaches the
    // next.
    MergePass pass(lines, fileType, session, progress);
    return pass.run();
}

} // namespace velmora::interchange
