/*
 * Merges the lines of an interchange file into the open meet in one pass and one transaction. The
 * two-character code of a line picks its handler, and the handlers share state: a team line sets
 * the current team, an athlete line the current athlete, and an E1 or F1 line the matched event or
 * relay that later note and leg lines act on. The order of the lines thus decides whom a record
 * belongs to. Refused records are listed as exceptions and the pass goes on, while a thrown error
 * ends it before the commit. The free functions check the meet line, propose team abbreviations
 * and word messages.
 */
#include "interchange/EntriesImport.h"

#include "common/AthleteLookups.h"
#include "common/DatesAndTimes.h"
#include "common/EventTitles.h"
#include "common/MarkConversion.h"
#include "common/MarkDisplay.h"
#include "common/ListHelpers.h"
#include "common/Names.h"
#include "common/QualifyingStandards.h"
#include "database/MeetSession.h"
#include "database/session/DivisionCache.h"
#include "interchange/AthleteRecords.h"
#include "interchange/ImportEventTable.h"
#include "interchange/ImportLine.h"
#include "interchange/ImportProgressPump.h"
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
#include <bit>
#include <optional>
#include <vector>

namespace velmora::interchange {

namespace {

const QChar CR(u'\r');
using namespace rowwrites;
namespace col = importcol;

// The fields of an entry or relay line that name its event.
struct LineEvent {
    QString rawGender;  // as written
    QString gender;     // for matching: M, F, X or the letter as written
    QString genderWord; // for titles: W for F
    float distance = 0;
    QString kind;
    int lowAge = 0;
    // The open upper ages 0 and 99 are held as 109, see readEvent.
    int highAge = 0;
    QString eventNumber;
    // The number on the line, unless readEvent replaces it by way of the code or the one division
    // chosen for the whole file.
    int division = 0;
    QString divisionCode;
};

// W and G count as F, and B as M. Any other letter, X included, passes unchanged; one that is not
// M, F or X then gets an empty range from group().
QString matchingGender(const QString& letter)
{
    if (letter == QLatin1String("W") || letter == QLatin1String("G"))
        return QStringLiteral("F");
    if (letter == QLatin1String("M") || letter == QLatin1String("B"))
        return QStringLiteral("M");
    return letter;
}

// A row of the import event table with its cells read once: the matching walks the table
// for every entry line.
struct Row {
    QString gender, kind, eventNumber, ownGender;
    float dist = 0;
    int low = 0, high = 0, division = 0;
    qint64 eventPtr = 0;
    int rounds = 0;
    QString seedMeasure;
    // Any column other than the first three gives the event's own gender, so a test on another
    // text column needs a case of its own here. number() treats Division in the same way.
    const QString& text(int c) const
    {
        switch (c) {
        case col::Gender:
            return gender;
        case col::KindCode:
            return kind;
        case col::EventNumber:
            return eventNumber;
        default:
            return ownGender;
        }
    }
    float distance() const { return dist; }
    int number(int c) const { return c == col::LowAge ? low : c == col::HighAge ? high : division; }
};

// Rows 1..n of the table (index 0 unused).
std::vector<Row> typedRows(const common::GridArray& t)
{
    // There is one element more than the table has rows, so a row number is also its index and 0
    // is free to mean "not found". An empty table gives a single unused element.
    std::vector<Row> rows(std::size_t(qMax(t.lastRow(), 0) + 1));
    for (int r = 1; r <= t.lastRow(); ++r) {
        Row& row = rows[std::size_t(r)];
        row.gender = t.text(r, col::Gender);
        row.kind = t.text(r, col::KindCode);
        row.eventNumber = t.text(r, col::EventNumber);
        row.ownGender = t.text(r, col::OwnGender);
        row.dist = t.text(r, col::Distance).toFloat();
        row.low = t.text(r, col::LowAge).toInt();
        row.high = t.text(r, col::HighAge).toInt();
        row.division = t.text(r, col::Division).toInt();
        row.eventPtr = t.text(r, col::EventPtr).toLongLong();
        row.rounds = t.text(r, col::Rounds).toInt();
        row.seedMeasure = t.text(r, col::SeedMeasure);
    }
    return rows;
}

// Equal texts; the fields the matching compares are mostly one letter long.
inline bool same(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    if (a.size() == 1)
        return a.front() == b.front();
    return a == b;
}

template <class Test>
int search(const std::vector<Row>& table, std::pair<int, int> rows, const Test& test)
{
    // Both ends of the range are clipped to the table, and the first row that passes wins. A range
    // whose end lies before its start, such as 1 to 0, tests nothing and gives 0.
    const int last = int(table.size()) - 1;
    for (int r = qMax(rows.first, 1); r <= rows.second && r <= last; ++r) {
        if (test(table[std::size_t(r)]))
            return r;
    }
    return 0;
}

// The rows of one distance and kind, in table order: every step of the matching cascade asks
// for the line's distance and kind, so it need look at no other row.
using EventRows = QHash<QPair<quint32, QString>, std::vector<int>>;

// The distance goes into the key by its bits, so only exactly equal values meet, as with the ==
// comparison in the matching.
QPair<quint32, QString> eventKey(float distance, const QString& kind)
{
    // 0 and -0 are the same distance.
    return {std::bit_cast<quint32>(distance == 0 ? 0.0f : distance), kind};
}

EventRows rowsByEvent(const std::vector<Row>& table)
{
    EventRows index;
    // Rows are added in ascending order, which searchAmong needs for its early stop.
    for (std::size_t r = 1; r < table.size(); ++r)
        index[eventKey(table[r].dist, table[r].kind)].push_back(int(r));
    return index;
}

// search() among `candidates` (ascending row numbers) only.
template <class Test>
int searchAmong(const std::vector<Row>& table, const std::vector<int>& candidates, std::pair<int, int> rows,
                const Test& test)
{
    const int last = int(table.size()) - 1;
    // With candidates 3, 8 and 15 and rows 5 to 10, row 3 is passed over, row 8 is tested, and row
    // 15 ends the loop because the later ones can only be higher.
    for (const int r : candidates) {
        if (r < rows.first)
            continue;
        if (r > rows.second || r > last)
            break;
        if (test(table[std::size_t(r)]))
            return r;
    }
    return 0;
}

// Holds the state of one import and is meant for a single run(). Several members are references to
// parts of m_result and m_records, so the handlers and the team and athlete importer work on the
// same values. A copy would still refer to the parts of the first object.
class EntriesPass {
public:
    EntriesPass(const ImportInputs& inputs, database::MeetSession& session, const ImportProgress& progress)
        : m_in(inputs)
        , m_opt(inputs.options)
        , m_session(session)
        , m_meet(session.MeetDatabase())
        , m_services(session.services())
        , m_settings(session.MeetSettings())
        , m_pump(progress)
        , m_records(session, inputs.options, inputs.fileType)
    {
    }

    EntriesImportResult run();

private:
    void line(int index);
    void addException(const QString& who, const QString& what, const QString& note);

    qint64 teamRecord(const ImportLine& line, const QString& code) { return m_records.ImportTeamRecords(line, code); }
    qint64 athleteRecord(const ImportLine& line, const QString& code, qint64 teamNo, bool noNewAthletes)
    {
        return m_records.ImportAthleteRecords(line, code, teamNo, noNewAthletes);
    }
    void athleteLine(const ImportLine& line);
    QString athleteName(const ImportLine& line) const;
    void takeD1Refused(const ImportLine& line);
    // The meet's Unattached team (abbreviation UNA), looked up once; number 0 when it has none.
    struct UnattachedTeam {
        // Set even when the meet has no such team, so that its absence is not looked up again for
        // each athlete.
        bool looked = false;
        qint64 teamNo = 0;
        QString name;
    };
    const UnattachedTeam& unattachedTeam();
    // Why an athlete line belongs to no team of the file, and what became of it.
    QString withoutTeamNote(bool stored) const;

    LineEvent readEvent(const ImportLine& line, bool relay) const;
    std::pair<int, int> group(const QString& gender, const ImportEventBlocks& blocks) const;
    void matchIndividual(const LineEvent& event);
    void entryLine(const ImportLine& line);
    void entryNote(const ImportLine& line);
    void relayLine(const ImportLine& line);
    void relayLegs(const ImportLine& line);
    void relayNote(const ImportLine& line);

    QString athleteLabel() const;

    // Who holds each heat and lane of an event's rounds, read from the meet once per event and
    // kept up to date as entries are placed: the first entry of a place holds it.
    struct Places {
        QHash<qint64, qint64> holder;  // place -> Ath_no
        QHash<qint64, qint64> placeOf; // Ath_no with the round -> place
    };
    // Packs a place into one number: the lane in the low 20 bits, the heat above it, and bit 40
    // for the final. Heat 2, lane 4 of the prelims is 2 * 1048576 + 4 = 2097156. Any round but F
    // counts as the prelims.
    static qint64 placeKey(const QString& round, int heat, int lane)
    {
        return (round == QLatin1String("F") ? (qint64(1) << 40) : 0) | (qint64(heat) << 20) | qint64(lane);
    }
    Places& places(qint64 eventPtr);
    void takePlace(const QString& round);

    const ImportInputs& m_in;
    const ImportOptions& m_opt;
    database::MeetSession& m_session;
    db::Database& m_meet;
    const common::MeetServices& m_services;
    const common::MeetSettingsRecord& m_settings;

    EntriesImportResult m_result;
    // This and m_exceptions are other names for parts of m_result, so whatever the handlers count
    // or list is already in the result that run() returns.
    ImportCounts& m_counts = m_result.counts;
    common::GridArray& m_exceptions = m_result.exceptions;
    ImportProgressPump m_pump;

    bool m_rostersOnly = false;
    bool m_clubProduct = false;
    bool m_ownProduct = false;
    QChar m_separator = QLatin1Char('.');
    // Relay legs name their athletes by the file's numbers, and this map is how relayLegs finds
    // the athletes of the meet.
    QHash<int, qint64> m_athleteMap; // athlete number in the file -> Ath_no
    QHash<qint64, Places> m_places;  // by Event_ptr
    QSet<QPair<qint64, qint64>> m_newEntries; // (Event_ptr, Ath_no) of their entries
    // Relays this import added, and the legs it gave them: such a relay has no other legs.
    QSet<qint64> m_newRelays;
    QSet<qint64> m_newLegs; // legKey()
    // The relays of teams this import added, which have no others: by event and team, and by
    // age, letter and sex.
    QHash<QPair<qint64, qint64>, qint64> m_newTeamRelays;
    QSet<qint64>& m_newTeams = m_records.newTeams;

    common::GridArray m_individual;
    common::GridArray m_relays;
    std::vector<Row> m_individualRows;
    EventRows m_individualByEvent;
    std::vector<Row> m_relayRows;
    ImportEventBlocks m_individualBlocks;
    ImportEventBlocks m_relayBlocks;
    common::GridArray m_qualifying;
    int m_qualifyingCount = 0;
    bool m_qualifyingOn = false;

    // Left by the team and athlete lines for the lines after them. Every import starts afresh:
    // team and athlete lines before the first C1 or D1 line belong to nobody.
    TeamAthleteImport m_records;
    qint64& m_teamNo = m_records.currentTeamNo;
    QString& m_teamName = m_records.currentTeamName;
    // It is 0 until the first athlete line. entryLine lists an entry met at 0 as an exception,
    // while line() drops entries at -1 silently, because the refused athlete has been listed
    // already.
    qint64 m_athNo = 0; // -1: the last athlete was not taken
    int& m_athAge = m_records.athleteAge;
    QString& m_athSex = m_records.athleteSex;
    qint64& m_maxCompNo = m_records.maxCompNo;
    QSet<qint64>& m_newAthletes = m_records.newAthletes;

    // Read ahead from the E2 or F2 line after an entry or relay line.
    QString m_roundLetter;
    int m_heat = 0;
    int m_lane = 0;

    // Lines that are no record of an interchange file (garbage among the records), told at the end.
    int m_skipped = 0;
    int m_firstSkipped = 0;

    // The most recent entry or relay line.
    bool m_matched = false;
    // An index into m_individualRows, 0 without a match. Relay lines do not use it.
    int m_matchedRow = 0;
    QString m_note;
    qint64 m_eventPtr = 0;
    int m_rounds = 0;
    QString m_seedMeasure;
    // 0 when the last relay line was not taken, which makes relayLegs and relayNote ignore the
    // lines after it.
    qint64 m_currentRelay = 0;
    QString m_relayLetter;

    // The last team line when it was not taken (no name): its line and abbreviation.
    int m_namelessTeamLine = 0;
    QString m_namelessTeamAbbr;
    UnattachedTeam m_unattached;
};

// ------------------------------------------------------------------ the pass


EntriesImportResult EntriesPass::run()
{
    const int type = m_in.fileType;
    // Comes before anything is loaded or written, so a user who declines leaves the meet as it
    // was.
    if (!CheckMeetNameAndDate(m_in.lines, type, m_session))
        return m_result;

    m_exceptions = common::GridArray(1, 0, 0, 2);
    m_rostersOnly = type == filetype::Rosters;
    m_separator = m_services.formats().separatorInUse();

    // Standards are checked only when the option is on, the tags were loaded and at least one
    // standard came back; otherwise entryLine skips the check.
    if (m_opt.EnforceQualTimes && m_in.qualifyingTagsLoaded) {
        m_qualifyingOn = common::LoadQualifyingStandards(m_in.qualifyingTags, m_qualifying, m_qualifyingCount, m_meet,
                                                         m_services, m_session.prompt())
                         && m_qualifyingCount > 0;
    }
    // A rosters file needs no event table, because line() stops before the entry and relay
    // handlers for it.
    if (!m_rostersOnly) {
        const int meetType = m_settings.Meet_meettype;
        if (!LoadImportEventTable(m_meet, meetType, m_individual, QStringLiteral("I"), m_individualBlocks)
            || !LoadImportEventTable(m_meet, meetType, m_relays, QStringLiteral("R"), m_relayBlocks)) {
            m_session.prompt().message(QStringLiteral("Problem creating event array !"));
            return m_result;
        }
        m_individualRows = typedRows(m_individual);
        m_individualByEvent = rowsByEvent(m_individualRows);
        m_relayRows = typedRows(m_relays);
    }
    // Called once the event tables are known to be good and before the transaction opens.
    if (m_in.beforeLines)
        m_in.beforeLines();

    m_pump.start(m_counts);
    {
        db::LayerCheckedWrites checkedWrites(m_meet);
        db::Transaction transaction(m_meet);
        // Read inside the write: a number another computer gave meanwhile is not given again.
        m_maxCompNo = common::GetMaxCompNo(m_meet);
        for (int i = 0; i < m_in.lines.size(); ++i) {
            try {
                line(i);
            } catch (const errors::Error& e) {
                if (e.number() == err::BadField)
                    throw;
                throw errors::Error(e.number(), QStringLiteral("line %1, record %2: %3")
                                                    .arg(i + 1)
                                                    .arg(WithoutControlChars(m_in.lines.at(i).left(2)))
                                                    .arg(e.text()));
            }
            m_pump.step(m_counts);
        }
        transaction.commit();
    }
    // Set only after the commit, so the early returns above do not report a completed import.
    m_result.ran = true;
    m_result.hadExceptions = m_counts.exceptions > 0;
    m_result.recordsTaken = CountedRecords(m_counts);
    // A file of which nothing was taken is said to hold nothing, which says it all.
    if (m_skipped > 0 && m_result.recordsTaken > 0)
        m_result.notes << SkippedLinesNote(m_skipped, m_firstSkipped, m_counts, m_rostersOnly);
    m_pump.finish(m_counts);
    return m_result;
}

void EntriesPass::addException(const QString& who, const QString& what, const QString& note)
{
    // The new count is also the number of the new row, so the first exception goes into row 1. The
    // count has to rise before the array is resized and filled.
    ++m_counts.exceptions;
    m_exceptions.redimPreserve(m_counts.exceptions);
    m_exceptions.set(m_counts.exceptions, 0, who);
    m_exceptions.set(m_counts.exceptions, 1, what);
    m_exceptions.set(m_counts.exceptions, 2, note);
}

// A record code as one number: its two letters in upper case ('E' '1' gives 0x4531); 0 for a
// line whose first two characters are no two-letter code.
constexpr int code(char first, char second)
{
    // The casts to uchar keep a negative char from spreading its sign over the other byte.
    return (int(uchar(first)) << 8) | int(uchar(second));
}

int recordCode(const QString& text)
{
    if (text.size() >= 2) {
        const char16_t a = text.at(0).unicode();
        const char16_t b = text.at(1).unicode();
        // Two ASCII characters are the usual case and are folded by hand, without building a
        // string. Lower case codes are therefore accepted: "e1" gives the same number as "E1".
        if (a < 128 && b < 128) {
            const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char(c - 32) : char(c); };
            return code(upper(a), upper(b));
        }
    }
    // Letters beyond ASCII may become ASCII in upper case (or become two letters).
    const QString upper = text.left(2).toUpper();
    // The size must be checked again because upper case can lengthen the text: "ß1" becomes "SS1"
    // and is no code. A text of fewer than two characters ends here as well.
    if (upper.size() != 2 || upper.at(0).unicode() >= 128 || upper.at(1).unicode() >= 128)
        return 0;
    return code(char(upper.at(0).unicode()), char(upper.at(1).unicode()));
}

QString codeText(int recordCode)
{
    // Undoes code(): the high byte is the first character, the low byte the second.
    const char letters[2] = {char(recordCode >> 8), char(recordCode & 0xff)};
    return QString::fromLatin1(letters, 2);
}

// The record codes of interchange files: a line of any other code is no record at all.
bool isRecordCode(int record)
{
    switch (record) {
    case code('A', '1'):
    case code('B', '1'):
    case code('B', '2'):
    case code('D', '1'):
    case code('D', '2'):
    case code('D', '3'):
    case code('D', '6'):
    case code('D', '7'):
    case code('D', '9'):
    case code('G', '1'):
    case code('G', '2'):
    case code('H', '1'):
        return true;
    default:
        break;
    }
    const char letter = char(record >> 8);
    const char digit = char(record & 0xff);
    // 0x4533 splits into E and 3 and passes. Codes such as E3 or F5 count as records although
    // line() does nothing with them, so they are not reported as skipped lines.
    return (letter == 'C' && digit >= '1' && digit <= '6') || ((letter == 'E' || letter == 'F') && digit >= '1' && digit <= '6');
}

void EntriesPass::line(int index)
{
    QString text = m_in.lines.at(index);
    const int record = recordCode(text);
    const int type = m_in.fileType;
    if (!isRecordCode(record)) {
        if (!text.trimmed().isEmpty() && m_skipped++ == 0)
            m_firstSkipped = index + 1;
        return;
    }

    switch (record) {
    case code('A', '1'):
        // These flags decide in readEvent whether division codes are looked up. They stay false
        // until an A1 line is read, so that line has to come before the entries.
        if (type == filetype::ClubEntries)
            m_clubProduct = common::IsClubProductFile(text);
        else if (type == filetype::MergeEntries || type == filetype::Advancers)
            m_ownProduct = common::IsOwnProductFile(text);
        return;
    case code('B', '1'):
    case code('B', '2'):
        return;
    // Only these codes have their separators changed. Team, athlete and note lines keep the commas
    // and points of their text.
    case code('E', '1'):
    case code('E', '2'):
    case code('E', '3'):
    case code('F', '1'):
    case code('F', '2'):
    case code('G', '1'):
        // Marks are read in the separator this computer uses, whichever the file was written with.
        if (m_separator == QLatin1Char('.'))
            text.replace(QLatin1Char(','), QLatin1Char('.'));
        else
            text.replace(QLatin1Char('.'), QLatin1Char(','));
        break;
    default:
        break;
    }
    const ImportLine line(text, index + 1);

    switch (record) {
    case code('C', '1'):
        // A team without a name is listed, not taken: its lines after it belong to no team, and
        // its athletes go to Unattached (athleteLine).
        if (!TeamAthleteImport::NamesATeam(line)) {
            m_records.ClearCurrentTeam();
            m_namelessTeamLine = index + 1;
            m_namelessTeamAbbr = line.columns(3, 6).trimmed();
            addException(QStringLiteral("Line %1").arg(index + 1), m_namelessTeamAbbr, QStringLiteral("No team name"));
            return;
        }
        m_namelessTeamLine = 0;
        m_namelessTeamAbbr.clear();
        m_teamNo = teamRecord(line, codeText(record));
        ++m_counts.teams;
        return;
    case code('C', '2'):
    case code('C', '3'):
    case code('C', '4'):
    case code('C', '5'):
    case code('C', '6'):
        teamRecord(line, codeText(record));
        return;
    case code('D', '1'):
        athleteLine(line);
        return;
    case code('D', '2'):
    case code('D', '3'):
    case code('D', '6'):
    case code('D', '7'):
    case code('D', '9'):
        // The D1 line has settled whether the athlete may be taken, so the detail lines pass false
        // for noNewAthletes. After a refused athlete they are dropped.
        if (m_athNo != -1)
            athleteRecord(line, codeText(record), m_teamNo, false);
        return;
    default:
        break;
    }

    // Cleared for every line that gets this far. Otherwise an entry without an E2 line after it
    // would take the heat and lane of the entry before.
    m_heat = 0;
    m_lane = 0;
    const bool entry = record == code('E', '1');
    // The refused athlete has been listed as an exception, so the entries are dropped without one
    // each. Relay lines go on, as they depend on the team and not on the last athlete.
    if ((entry || record == code('E', '2') || record == code('E', '4')) && m_athNo == -1)
        return;
    // The place is needed while the entry row is being written, but stands on the next line, so
    // that line is read now. When the E2 or F2 line has its own turn it does nothing. The size
    // check covers an entry on the last line of the file.
    if ((entry || record == code('F', '1')) && !m_rostersOnly && index + 1 < m_in.lines.size()) {
        const QString& next = m_in.lines.at(index + 1);
        if (next.startsWith(QLatin1String("E2")) || next.startsWith(QLatin1String("F2"))) {
            const ImportLine ahead(next, index + 2);
            m_roundLetter = ahead.letter(3);
            m_heat = ahead.leadingWhole(42, 43);
            m_lane = ahead.leadingWhole(44, 46);
        }
    }
    if (m_rostersOnly)
        return;
    switch (record) {
    case code('E', '1'):
        entryLine(line);
        break;
    case code('E', '4'):
        entryNote(line);
        break;
    case code('F', '1'):
        relayLine(line);
        break;
    case code('F', '3'):
        relayLegs(line);
        break;
    case code('F', '4'):
        relayNote(line);
        break;
    default:
        break;
    }
}

// Leaves m_athNo as the athlete's number in the meet, or -1 when the athlete is refused; at -1
// line() drops the detail and entry lines up to the next D1 line. There are three refusals: no
// name, no team to put the athlete in, and a new athlete when only times may be updated.
void EntriesPass::athleteLine(const ImportLine& line)
{
    // athleteName adds sex and age only when the age is above 0, so clearing it keeps the previous
    // athlete's age out of an exception row for this one.
    m_athAge = 0;
    const QString lineText = QStringLiteral("Line %1").arg(line.lineNumber());
    // An athlete without a name is listed, not taken, and so are the lines that go with it.
    if (!TeamAthleteImport::NamesAnAthlete(line)) {
        m_athNo = -1;
        addException(lineText, m_teamName.trimmed(), QStringLiteral("No athlete name"));
        return;
    }
    // An athlete of no team the file names is the meet's Unattached athlete; never one of a team
    // that does not exist. A meet without that team does not take the athlete.
    const bool withoutTeam = m_teamNo <= 0;
    const qint64 teamNo = withoutTeam ? unattachedTeam().teamNo : m_teamNo;
    if (teamNo <= 0) {
        m_athNo = -1;
        ++m_counts.withoutTeam;
        addException(lineText + QStringLiteral(": ") + athleteName(line), m_namelessTeamAbbr, withoutTeamNote(false));
        return;
    }
    m_athNo = athleteRecord(line, QStringLiteral("D1"), teamNo, m_opt.UpdateTimesOnly);
    if (m_athNo == -1) {
        takeD1Refused(line);
        return;
    }
    ++m_counts.athletes;
    // One found by its name alone keeps its own team.
    if (withoutTeam && m_records.athleteTeamNo == teamNo) {
        ++m_counts.unattached;
        addException(lineText + QStringLiteral(": ") + athleteName(line), m_unattached.name, withoutTeamNote(true));
    }
    // The first athlete of a number keeps it.
    if (const int fileNo = line.leadingWhole(4, 8); !m_athleteMap.contains(fileNo))
        m_athleteMap.insert(fileNo, m_athNo);
}

// "Doe, Jane", with the sex and age when the athlete's age is known ("Doe, Jane F12").
QString EntriesPass::athleteName(const ImportLine& line) const
{
    const auto cased = [](const QString& text) {
        return common::CaseName(text.toUpper().trimmed(), true, false).trimmed();
    };
    // Names continue further along the line: a last name has 15 columns and 5 more, a first name
    // 12 and 8 more, so each has room for 20 characters.
    QString who = cased(line.columns(9, 23) + line.columns(99, 103)) + QStringLiteral(", ")
                  + cased(line.columns(24, 35) + line.columns(104, 111));
    if (m_athAge > 0)
        who += QLatin1Char(' ') + m_athSex + QString::number(m_athAge);
    return who;
}

void EntriesPass::takeD1Refused(const ImportLine& line)
{
    addException(athleteName(line), m_teamName.trimmed(), QStringLiteral("New athlete not allowed"));
}

const EntriesPass::UnattachedTeam& EntriesPass::unattachedTeam()
{
    if (!m_unattached.looked) {
        m_unattached.looked = true;
        // The abbreviation is compared without regard to case or outer spaces, and the lowest team
        // number wins when several teams have it.
        const std::optional<db::Row> team = m_meet.selectFirst(
            QStringLiteral("SELECT team_no, team_name FROM team WHERE UPPER(TRIM(team_abbr)) = 'UNA' ORDER BY team_no"));
        if (team) {
            m_unattached.teamNo = team->toLong(QStringLiteral("Team_no"));
            m_unattached.name = team->text(QStringLiteral("Team_name")).trimmed();
            if (m_unattached.name.isEmpty())
                m_unattached.name = QStringLiteral("UNA");
        }
    }
    return m_unattached;
}

QString EntriesPass::withoutTeamNote(bool stored) const
{
    const QString why = m_namelessTeamLine > 0 ? QStringLiteral("No team name on line %1").arg(m_namelessTeamLine)
                                               : QStringLiteral("No team line before it");
    return why + (stored ? QStringLiteral(": stored under ") + m_unattached.name : QStringLiteral(": not stored"));
}

// ------------------------------------------------------------------ event matching

LineEvent EntriesPass::readEvent(const ImportLine& line, bool relay) const
{
    LineEvent e;
    e.rawGender = line.letter(15);
    e.gender = matchingGender(e.rawGender);
    e.genderWord = e.rawGender == QLatin1String("F") ? QStringLiteral("W") : e.rawGender;
    e.distance = float(line.leadingNumber(16, 21));
    e.kind = line.letter(22);
    // For individual events the kinds F and G are matched as E; a relay line keeps its letter.
    if (!relay && (e.kind == QLatin1String("F") || e.kind == QLatin1String("G")))
        e.kind = QStringLiteral("E");
    e.lowAge = line.leadingWhole(23, 24);
    e.highAge = line.leadingWhole(25, 26);
    // An upper age of 99 or 0 means no limit and is held as 109, so a line with ages 11 and 99 is
    // compared as 11 to 109.
    if (e.highAge == 99 || e.highAge == 0)
        e.highAge = 109;
    // Both are left blank in most files.
    const auto eventNumber = [&line](int from, int letter) {
        if (line.blank(from, from + 2) && line.blank(letter, letter))
            return QString();
        // The number's letter stands apart from its digits: " 12" in the three columns and A in
        // the letter column give "12A".
        return (line.columns(from, from + 2) + line.letter(letter)).trimmed();
    };
    const auto divisionCode = [&line](int from) {
        return line.blank(from, from + 2) ? QString() : line.columns(from, from + 2).trimmed().toUpper();
    };
    if (relay) {
        e.eventNumber = eventNumber(61, 70);
        e.division = line.leadingWhole(64, 65);
        e.divisionCode = divisionCode(84);
    } else {
        e.eventNumber = eventNumber(65, 84);
        e.division = line.leadingWhole(68, 69);
        e.divisionCode = divisionCode(99);
    }
    // The steps run from weak to strong, and a later one overrides an earlier one. The number read
    // from the line gives way to the division found by its code, and the single division chosen
    // for a whole club file replaces both.
    if (!e.divisionCode.isEmpty() && m_clubProduct)
        e.division = database::GetDivisionNoByAbbr(e.divisionCode, m_session);
    if (!e.divisionCode.isEmpty() && m_opt.MatchDivNumber && m_ownProduct)
        e.division = database::GetDivisionNoByAbbr(e.divisionCode, m_session);
    if (m_in.fileType == filetype::ClubEntries && m_settings.Meet_meettype == 2 && m_opt.AllSameDivision)
        e.division = m_opt.DivNo;
    return e;
}

// The rows of one gender group; an empty range for a letter that has none.
std::pair<int, int> EntriesPass::group(const QString& gender, const ImportEventBlocks& blocks) const
{
    if (gender == QLatin1String("M"))
        return {blocks.firstM, blocks.lastM};
    if (gender == QLatin1String("F"))
        return {blocks.firstF, blocks.lastF};
    if (gender == QLatin1String("X"))
        return {blocks.firstX, blocks.lastX};
    // The end lies before the start, so a search over this range finds nothing.
    return {1, 0};
}

// Sets m_matched and m_matchedRow, or leaves the reason for a refusal in m_note. Matching by event
// number needs one lookup. Otherwise the steps go from strict to loose and the first hit wins:
// exact ages, with the division in meet type 2; the athlete's own sex for an X line; the athlete's
// age inside the event's; and last the line's age range inside the event's. The order matters,
// because a looser step run early could take a wide event that stands before the exact one.
void EntriesPass::matchIndividual(const LineEvent& e)
{
    const std::vector<Row>& t = m_individualRows;
    m_matched = false;
    m_matchedRow = 0;
    const std::pair<int, int> all{1, int(t.size()) - 1};
    const auto sameEvent = [&e](const Row& row) {
        return row.distance() == e.distance && same(row.text(col::KindCode), e.kind);
    };

    if (m_opt.MatchEventNumbers) {
        m_note = QStringLiteral("Matching event number not found");
        // Only the first row with the number is considered. If its sex, distance or kind differs,
        // the entry is refused and no later row is tried.
        const int r = search(t, all, [&e](const Row& row) { return same(row.text(col::EventNumber), e.eventNumber); });
        if (r == 0)
            return;
        const Row& row = t[std::size_t(r)];
        if (same(row.text(col::OwnGender), e.gender) && sameEvent(row)) {
            m_matched = true;
            m_matchedRow = r;
        } else {
            m_note = QStringLiteral("Event number matches; sex,dist,event type does not");
        }
        return;
    }

    // The exact steps look only at the block of the line's gender, the looser ones at the whole
    // table, which is why those test the gender themselves.
    const std::pair<int, int> rows = group(e.gender, m_individualBlocks);
    // Each step below looks for an event of the line's distance and kind.
    static const std::vector<int> none;
    const auto sameEventRows = m_individualByEvent.constFind(eventKey(e.distance, e.kind));
    // When no event has this distance and kind the list is empty, and every step below comes out
    // as 0. The empty list is static so that the reference stays valid.
    const std::vector<int>& candidates = sameEventRows == m_individualByEvent.constEnd() ? none : *sameEventRows;
    const auto find = [&](std::pair<int, int> range, const auto& test) { return searchAmong(t, candidates, range, test); };
    // The distance first: it tells most rows apart with one comparison.
    const auto described = [&](const Row& row) {
        return sameEvent(row) && same(row.text(col::OwnGender), e.gender);
    };
    int found = 0;
    if (m_settings.Meet_meettype == 2) {
        m_note = QStringLiteral("Event div/sex/dist/evt-type/age match not found");
        found = find(rows, [&](const Row& row) {
            return described(row) && row.number(col::LowAge) == e.lowAge && row.number(col::HighAge) == e.highAge
                   && row.number(col::Division) == e.division;
        });
        if (!found) {
            // With one division for the whole file, a miss is final: the entry must not slip into
            // an event of another division.
            if (m_in.fileType == filetype::ClubEntries && m_opt.AllSameDivision)
                return;
            // Where division numbers can be relied on to agree, the division outweighs the ages.
            // An event of the right division, sex, distance and kind is taken whatever its ages,
            // and without one the entry is refused.
            if (m_opt.MatchDivNumber && (m_ownProduct || m_in.fileType == filetype::OnlineEntries)) {
                found = find(rows, [&](const Row& row) {
                    return row.number(col::Division) == e.division && described(row);
                });
                if (!found)
                    return;
            }
        }
    }
    if (!found) {
        m_note = QStringLiteral("Event sex/dist/evt-type/age match not found");
        // The same ages again, this time without regard to the division. For meets of other types
        // this is the first step.
        found = find(rows, [&](const Row& row) {
            return described(row) && row.number(col::LowAge) == e.lowAge && row.number(col::HighAge) == e.highAge;
        });
    }
    const auto ageInside = [](const Row& row, int age) {
        return age >= row.number(col::LowAge) && age <= row.number(col::HighAge);
    };
    // An X line may stand for an event held separately for each sex. For an F athlete aged 12 it
    // takes an F event with the line's exact ages, or failing that the first F event whose range
    // holds 12, such as 11 to 12.
    if (!found && e.rawGender == QLatin1String("X")) {
        found = find(all, [&](const Row& row) {
            return same(row.text(col::Gender), m_athSex) && sameEvent(row) && row.number(col::LowAge) == e.lowAge
                   && row.number(col::HighAge) == e.highAge;
        });
        if (!found) {
            found = find(all, [&](const Row& row) {
                return same(row.text(col::Gender), m_athSex) && sameEvent(row) && ageInside(row, m_athAge);
            });
        }
    }
    // An age of 0 means unknown. Without the check it would fit any event whose ages begin at 0.
    if (!found && e.rawGender != QLatin1String("X") && m_athAge > 0)
        found = find(all, [&](const Row& row) { return described(row) && ageInside(row, m_athAge); });
    if (!found) {
        // The line's range must lie wholly inside the event's: 11 to 12 fits an event for 10 to
        // 14, but not one for 12 to 14.
        found = find(all, [&](const Row& row) {
            return described(row) && e.lowAge >= row.number(col::LowAge) && e.highAge <= row.number(col::HighAge);
        });
    }
    if (!found)
        return;
    const QString eventGender = t[std::size_t(found)].gender;
    // The steps above mostly compare the line with the event, so the athlete's sex is checked
    // last. An X event takes either sex; otherwise the match is dropped although a row was found.
    if (eventGender != m_athSex && eventGender != QLatin1String("X")) {
        m_note = QStringLiteral("Athlete sex does not match event sex");
        return;
    }
    m_matched = true;
    m_matchedRow = found;
}

// ------------------------------------------------------------------ individual entries

QString EntriesPass::athleteLabel() const
{
    // The name is read from the meet, so an exception shows the athlete as stored there and not as
    // the file spells it.
    const std::optional<db::Row> a =
        m_meet.selectFirst(QStringLiteral("SELECT last_name, first_name, initial FROM athlete WHERE ath_no = ?"), {m_athNo});
    if (!a)
        return QStringLiteral("Unknown");
    return common::CaseName(common::FormatAthleteName(a->text(QStringLiteral("Last_name")),
                                                      a->text(QStringLiteral("First_name")),
                                                      a->text(QStringLiteral("Initial")), QStringLiteral(" "), true,
                                                      QStringLiteral(" "), m_settings),
                            true, false);
}

EntriesPass::Places& EntriesPass::places(qint64 eventPtr)
{
    const auto found = m_places.find(eventPtr);
    if (found != m_places.end())
        return found.value();
    // The reference points into m_places and is good only until an entry for another event is
    // added there, so callers use it at once and do not keep it.
    Places& p = m_places[eventPtr];
    db::Query q = m_meet.query(
        QStringLiteral("SELECT ath_no, pre_heat, pre_lane, fin_heat, fin_lane FROM entry WHERE event_ptr = ?"), {eventPtr});
    while (q.next()) {
        const db::Row& row = q.row();
        const qint64 athNo = row.toLong(QStringLiteral("Ath_no"));
        for (const QString& round : {QStringLiteral("P"), QStringLiteral("F")}) {
            const QString prefix = round == QLatin1String("F") ? QStringLiteral("fin") : QStringLiteral("pre");
            const int heat = row.toInt(prefix + QStringLiteral("_heat"));
            const int lane = row.toInt(prefix + QStringLiteral("_lane"));
            // A heat or lane below 1 means that the athlete has no place in this round.
            if (heat < 1 || lane < 1)
                continue;
            const qint64 key = placeKey(round, heat, lane);
            if (!p.holder.contains(key))
                p.holder.insert(key, athNo);
            // The athlete and the round in one number, with the low bit set for the final: athlete
            // 25 is 50 in the prelims and 51 in the final.
            const qint64 mine = (athNo << 1) | (round == QLatin1String("F") ? 1 : 0);
            if (!p.placeOf.contains(mine))
                p.placeOf.insert(mine, key);
        }
    }
    return p;
}

void EntriesPass::takePlace(const QString& round)
{
    Places& p = places(m_eventPtr);
    const qint64 mine = (m_athNo << 1) | (round == QLatin1String("F") ? 1 : 0);
    // The athlete's earlier place in this round is free again.
    const auto earlier = p.placeOf.constFind(mine);
    // The meet may have two athletes in one place, and only the first read is its holder. The
    // check keeps a move by the second from freeing the place the first still has.
    if (earlier != p.placeOf.constEnd() && p.holder.value(earlier.value()) == m_athNo)
        p.holder.remove(earlier.value());
    const qint64 key = placeKey(round, m_heat, m_lane);
    p.holder.insert(key, m_athNo);
    p.placeOf.insert(mine, key);
}

// The checks run in order: an athlete, an event, a mark, the standards, and the rule for updates
// only. Each refusal adds an exception and returns before anything is written. A taken lane is no
// refusal: the entry is stored without a place and listed at the end.
void EntriesPass::entryLine(const ImportLine& line)
{
    const LineEvent e = readEvent(line, false);
    if (m_athNo == 0) {
        // An entry line before any athlete line belongs to nobody.
        m_matched = false;
        addException(QStringLiteral("Unknown"), QString(), QStringLiteral("No athlete line before this entry"));
        return;
    }
    matchIndividual(e);

    const QString trkField = line.letter(14);
    const float mark = line.decimal(45, 52, m_separator);
    const QString course = line.letter(53);
    const bool hand = line.letter(44).toUpper() == QLatin1String("H");
    // Only an exception row shows the mark.
    const auto markText = [&] {
        return common::FormatMark(mark, trkField, course, e.kind, QStringLiteral("Y"), false, hand, false, false,
                                  m_services)
               + (hand ? QStringLiteral("h") : QString());
    };
    const auto title = [&](const QString& measure) {
        return common::FormatEventTitle(e.genderWord, e.distance, e.kind, e.lowAge, e.highAge, e.division, measure,
                                        QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("I"), 4, true, false, false, m_services);
    };
    // The fuller form of exception: the name with sex and age when known, the event, and the mark
    // followed by the reason.
    const auto formC = [&](const QString& note) {
        QString who = athleteLabel();
        if (m_athAge > 0)
            who += QLatin1Char(' ') + m_athSex + QString::number(m_athAge);
        addException(who, title(m_seedMeasure), markText() + note);
    };

    if (!m_matched) {
        // A download names the event in the measure of the last event found (none before it).
        addException(athleteLabel(), title(m_opt.OnlineDownload ? m_seedMeasure : QString()) + QLatin1Char(' ') + markText(),
                     m_note);
        return;
    }
    const Row& matched = m_individualRows[std::size_t(m_matchedRow)];
    m_eventPtr = matched.eventPtr;
    m_rounds = matched.rounds;
    m_seedMeasure = matched.seedMeasure;

    // A mark of 0 stands for an entry without one, and is taken only when the user chose to
    // include those.
    if (mark == 0 && !m_opt.IncludeNTs) {
        addException(athleteLabel(), title(m_seedMeasure), QStringLiteral("NT's not included"));
        return;
    }
    if (m_qualifyingOn) {
        // An event can have several standards, for example by age range, so the loop goes through
        // all rows of the event. The first that fails refuses the entry; an event with no standard
        // passes.
        for (int r = 1; r <= m_qualifyingCount; ++r) {
            if (m_qualifying.text(r, 0).toLongLong() != m_eventPtr)
                continue;
            const int low = m_qualifying.text(r, 1).toInt();
            const int high = m_qualifying.text(r, 2).toInt();
            const float best = m_qualifying.value(r, 4).toFloat();
            const float worst = m_qualifying.value(r, 6).toFloat();
            bool ok = true;
            if (trkField == QLatin1String("T")) {
                ok = common::ConfirmTimeQualifies(mark, m_athAge, low, high, best, worst, false, trkField, e.kind,
                                                  m_seedMeasure, m_services, m_session.prompt());
            } else {
                ok = common::ConfirmFieldMarkQualifies(mark, mark, m_qualifying.text(r, 7), m_qualifying.text(r, 5),
                                                       course, course, m_athAge, low, high, best, worst, e.kind, false,
                                                       trkField, m_services, m_session.prompt());
            }
            if (!ok) {
                formC(trkField == QLatin1String("T") ? QStringLiteral(" exceeds qualifying time")
                                                     : QStringLiteral(" misses qualifying mark"));
                return;
            }
        }
    }

    bool given = false;
    bool occupied = false;
    QString round = m_roundLetter;
    if (m_heat >= 1 && m_lane >= 1) {
        // For these two kinds of file the round letter of the line is not used. An event with 2 or
        // more rounds places the entry in the prelims, one with a single round in the final.
        if (m_in.fileType == filetype::ClubEntries || m_in.fileType == filetype::OnlineEntries)
            round = m_rounds > 1 ? QStringLiteral("P") : QStringLiteral("F");
        if (round == QLatin1String("F") || round == QLatin1String("P")) {
            // Holder 0 means free. A place the athlete already holds does not count as occupied,
            // so reading the same file twice keeps everyone in place.
            const qint64 holder = places(m_eventPtr).holder.value(placeKey(round, m_heat, m_lane), 0);
            given = true;
            occupied = holder != 0 && holder != m_athNo;
        }
    }

    // An athlete this import added has only the entries this import gave them.
    std::optional<db::Row> existing;
    const QPair<qint64, qint64> entryKey{m_eventPtr, m_athNo};
    if (!m_newAthletes.contains(m_athNo)) {
        existing = m_meet.selectFirst(
            QStringLiteral("SELECT convseed_time, convseed_course FROM entry WHERE event_ptr = ? AND ath_no = ?"),
            {m_eventPtr, m_athNo});
    } else if (m_newEntries.contains(entryKey)) {
        // An empty row is enough to say that the entry exists. Its values are read only under
        // UpdateTimesOnly, and that option also refuses new athletes at the D1 line.
        existing = db::Row();
    }
    if (!existing && m_opt.UpdateTimesOnly) {
        formC(QStringLiteral(" no new entries allowed"));
        return;
    }
    if (existing && m_opt.UpdateTimesOnly) {
        const float stored = existing->value(QStringLiteral("ConvSeed_time")).toFloat();
        const QString storedCourse = existing->text(QStringLiteral("ConvSeed_course"));
        bool accepted = true;
        QString note = QStringLiteral(" only improved marks allowed");
        if (trkField == QLatin1String("T")) {
            // An equal mark is accepted in each case. Times must not be higher than the stored
            // seed, field marks and those of kind M not lower. Field marks in different measures
            // cannot be compared as numbers, so they are refused first.
            accepted = mark <= stored;
        } else if (trkField == QLatin1String("F")) {
            if (course != storedCourse) {
                accepted = false;
                note = QStringLiteral(" field event measured differently");
            } else {
                accepted = mark >= stored;
            }
        } else if (trkField == QLatin1String("M")) {
            accepted = mark >= stored;
        }
        if (!accepted) {
            formC(note);
            return;
        }
    }

    // A new row's keys come first, the seed fields after them.
    Writes w;
    if (!existing) {
        w.reserve(18);
        w.append({QStringLiteral("Ath_no"), m_athNo});
        w.append({QStringLiteral("Event_ptr"), m_eventPtr});
    }
    StoreImportedSeedFields(w, line, QStringLiteral("I"), m_rounds, QStringLiteral("E"), m_in.fileType,
                            m_seedMeasure, m_separator, m_settings);
    // takePlace must go with the two columns. Without it a later entry of this file would still
    // find the lane free and be given it too.
    if (given && !occupied) {
        const bool final = round == QLatin1String("F");
        w.append({final ? QStringLiteral("Fin_heat") : QStringLiteral("Pre_heat"), m_heat});
        w.append({final ? QStringLiteral("Fin_lane") : QStringLiteral("Pre_lane"), m_lane});
        takePlace(round);
    }
    if (existing) {
        updateRow(m_meet, QStringLiteral("Entry"), w, QStringLiteral("event_ptr = ? AND ath_no = ?"), {m_eventPtr, m_athNo});
    } else {
        insertRow(m_meet, QStringLiteral("Entry"), w);
        // Only athletes added by this import are tracked here, since entries of the others are
        // looked up in the meet each time.
        if (m_newAthletes.contains(m_athNo))
            m_newEntries.insert(entryKey);
    }
    ++m_counts.entries;
    // The entry itself is stored and counted; the exception only says that its heat and lane were
    // not.
    if (given && occupied) {
        addException(athleteLabel(), title(m_seedMeasure),
                     QStringLiteral("Entered, but H%1/L%2 already occupied.").arg(m_heat).arg(m_lane));
    }
}

// The whole note as the export writes it (columns 3-62, the width of entry_note), so a note
// travels between meets without losing its tail.
QString noteOf(const ImportLine& line)
{
    return line.columns(3, 62);
}

void EntriesPass::entryNote(const ImportLine& line)
{
    // The note goes to the entry of the last event matched. Without a match there is no entry to
    // hold it.
    if (!m_matched)
        return;
    updateRow(m_meet, QStringLiteral("Entry"), {{QStringLiteral("entry_note"), noteOf(line)}},
              QStringLiteral("event_ptr = ? AND ath_no = ?"), {m_eventPtr, m_athNo});
}

// ------------------------------------------------------------------ relays

void EntriesPass::relayLine(const ImportLine& line)
{
    // Cleared first, because leg and note lines after a refused relay would otherwise be added to
    // the relay before it.
    m_matched = false;
    m_currentRelay = 0;
    const LineEvent e = readEvent(line, true);
    m_relayLetter = line.letter(7);
    const int relayAge = line.leadingWhole(8, 9);
    const float mark = line.decimal(45, 52, m_separator);
    const QString course = line.letter(53);
    const bool hand = line.letter(44).toUpper() == QLatin1String("H");
    // Only an exception row shows the relay's name, event and mark.
    const auto title = [&] {
        return common::FormatEventTitle(e.genderWord, e.distance, e.kind, e.lowAge, e.highAge, e.division, course,
                                        QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("R"), 4, true, false, false, m_services);
    };
    const auto markTitle = [&] {
        return title() + QLatin1Char(' ')
               + common::FormatMark(mark, QStringLiteral("T"), course, e.kind, QStringLiteral("Y"), false, hand, false,
                                    false, m_services)
               + (hand ? QStringLiteral("h") : QString());
    };
    const auto relayName = [&] {
        return common::CaseName(m_teamName, true, false).trimmed() + QLatin1Char(' ') + m_relayLetter;
    };

    // The event.
    const std::vector<Row>& t = m_relayRows;
    const auto sameEvent = [&e](const Row& row) {
        return row.distance() == e.distance && same(row.text(col::KindCode), e.kind);
    };
    int found = 0;
    if (m_opt.MatchEventNumbers) {
        m_note = QStringLiteral("Matching event number not found");
        // Unlike the individual matching, this goes on to later rows with the same number when one
        // differs in sex, distance or kind. The test sets m_note along the way, so that a number
        // found only on unfit rows gives the more exact reason.
        found = search(t, {1, int(t.size()) - 1}, [&](const Row& row) {
            if (!same(row.text(col::EventNumber), e.eventNumber))
                return false;
            if (same(row.text(col::Gender), e.gender) && sameEvent(row))
                return true;
            m_note = QStringLiteral("Event number matches; sex,dist,event type does not");
            return false;
        });
    } else {
        const std::pair<int, int> rows = group(e.gender, m_relayBlocks);
        const bool meetByEvent = m_settings.Meet_meettype == 2;
        const bool oneDivision = m_in.fileType == filetype::ClubEntries && m_opt.AllSameDivision;
        // The steps again go from strict to loose, but only the ages on the line are compared, as
        // no athlete is known yet. With one division for the whole file only the first step is
        // tried.
        if (meetByEvent) {
            m_note = QStringLiteral("Event div/sex/dist/evt-type/age match not found");
            found = search(t, rows, [&](const Row& row) {
                return same(row.text(col::OwnGender), e.gender) && sameEvent(row) && row.number(col::LowAge) == e.lowAge
                       && row.number(col::HighAge) == e.highAge && row.number(col::Division) == e.division;
            });
            if (!found && m_opt.MatchDivNumber && !oneDivision) {
                found = search(t, rows, [&](const Row& row) {
                    return row.number(col::Division) == e.division && same(row.text(col::OwnGender), e.gender)
                           && sameEvent(row);
                });
            }
        }
        if (!found && !(meetByEvent && oneDivision)) {
            m_note = QStringLiteral("Event sex/dist/evt-type/age match not found");
            found = search(t, rows, [&](const Row& row) {
                return same(row.text(col::Gender), e.gender) && sameEvent(row) && row.number(col::LowAge) == e.lowAge
                       && row.number(col::HighAge) == e.highAge;
            });
            if (!found) {
                // The event's ages must enclose those on the line: a relay for 11 to 12 fits an
                // event for 10 to 14.
                found = search(t, rows, [&](const Row& row) {
                    return same(row.text(col::Gender), m_opt.OnlineDownload ? e.gender : e.rawGender) && sameEvent(row)
                           && row.number(col::LowAge) <= e.lowAge && row.number(col::HighAge) >= e.highAge;
                });
            }
        }
    }
    if (!found) {
        addException(relayName(), markTitle(), m_note);
        return;
    }
    m_matched = true;
    const Row& matched = t[std::size_t(found)];
    m_eventPtr = matched.eventPtr;
    m_rounds = matched.rounds;
    m_seedMeasure = matched.seedMeasure;

    if (mark == 0 && !m_opt.IncludeNTs) {
        addException(m_teamName.trimmed() + QStringLiteral(" - ") + m_relayLetter, title(),
                     QStringLiteral("NT's not included"));
        return;
    }
    if (m_teamNo <= 0) {
        // A relay line before any team line, or after one not taken, belongs to no team.
        m_matched = false;
        addException(relayName(), markTitle(),
                     m_namelessTeamLine > 0 ? QStringLiteral("No team name on line %1").arg(m_namelessTeamLine)
                                            : QStringLiteral("No team line before this relay"));
        return;
    }

    bool given = false;
    qint64 occupant = 0;
    QString round = m_roundLetter;
    if (m_heat >= 1 && m_lane >= 1) {
        if (m_in.fileType == filetype::ClubEntries || m_in.fileType == filetype::OnlineEntries)
            round = m_rounds > 1 ? QStringLiteral("P") : QStringLiteral("F");
        if (round == QLatin1String("F") || round == QLatin1String("P")) {
            const QString prefix = round == QLatin1String("F") ? QStringLiteral("fin") : QStringLiteral("pre");
            // Relay places are asked of the meet each time and not kept in memory. Rows already
            // written by this import are found too, and the lowest relay number counts as the
            // holder.
            const std::optional<db::Row> holder = m_meet.selectFirst(
                QStringLiteral("SELECT relay_no FROM relay WHERE event_ptr = ? AND %1_heat = ? AND %1_lane = ? "
                               "ORDER BY relay_no")
                    .arg(prefix),
                {m_eventPtr, m_heat, m_lane});
            given = true;
            if (holder)
                occupant = holder->toLong(QStringLiteral("Relay_no"));
        }
    }

    // A team this import added has only the relays this import gave it (letters beyond ASCII
    // are left to the meet, which compares them in its own way).
    const auto ascii = [](const QString& letter) {
        const char16_t c = letter.size() == 1 ? letter.front().unicode() : 0;
        // Folds a single ASCII letter to upper case, so a and A both give 65. Empty, longer or
        // non-ASCII text gives 0, which sends the relay to the query below instead of the map.
        return c > 0 && c < 128 ? (c >= u'a' && c <= u'z' ? c - 32 : c) : 0;
    };
    const int letterKey = ascii(m_relayLetter);
    const int sexKey = ascii(e.gender);
    const bool teamKnown = m_newTeams.contains(m_teamNo) && letterKey != 0 && sexKey != 0;
    // Event and team share the first number, with the event in the upper 32 bits. The second holds
    // the age above bit 32, the letter above bit 16 and the sex below. Letter A and sex F give 65
    // * 65536 + 70 = 4259910 in the lower part.
    const QPair<qint64, qint64> relayKey{(m_eventPtr << 32) | quint32(m_teamNo),
                                         (qint64(quint32(relayAge)) << 32) | (letterKey << 16) | sexKey};
    std::optional<db::Row> existing;
    // A relay of an older team is looked up by event, team, letter, age and sex, with a missing
    // age counted as 0. For a team added by this import the map answers, and a key not found there
    // means a new relay without a query.
    if (!teamKnown) {
        existing = m_meet.selectFirst(
            QStringLiteral("SELECT relay_no, convseed_time FROM relay WHERE event_ptr = ? AND team_no = ? AND team_ltr = ? "
                           "AND COALESCE(rel_age, 0) = ? AND rel_sex = ? ORDER BY relay_no"),
            {m_eventPtr, m_teamNo, m_relayLetter, relayAge, e.gender});
    } else if (const qint64 known = m_newTeamRelays.value(relayKey, 0); known != 0) {
        existing = m_meet.selectFirst(QStringLiteral("SELECT relay_no, convseed_time FROM relay WHERE relay_no = ?"),
                                      {known});
    }
    if (!existing && m_opt.UpdateTimesOnly) {
        m_matched = false;
        addException(relayName(), markTitle(), QStringLiteral("No new relay entries permitted."));
        return;
    }
    // A relay's mark is a time, so only a higher one is refused and an equal one passes.
    if (existing && m_opt.UpdateTimesOnly && mark > existing->value(QStringLiteral("ConvSeed_time")).toFloat()) {
        m_matched = false;
        addException(relayName(), markTitle(), QStringLiteral("Only improved marks allowed"));
        return;
    }

    Writes w = StoreImportedSeedFields(line, QStringLiteral("R"), m_rounds, QStringLiteral("E"), m_in.fileType,
                                       m_seedMeasure, m_separator, m_settings);
    qint64 relayNo = 0;
    std::optional<db::NewRow> added;
    if (existing) {
        relayNo = existing->toLong(QStringLiteral("Relay_no"));
    } else {
        added = m_meet.addNew(QStringLiteral("Relay"));
        // The number is taken before the row is stored, because the place check and the leg lines
        // that follow need it.
        relayNo = added->counter();
    }
    // A relay that already holds the lane may keep it, so a second import of the same relay
    // reports no conflict.
    const bool free = occupant == 0 || occupant == relayNo;
    if (given && free) {
        const QString prefix = round == QLatin1String("F") ? QStringLiteral("Fin") : QStringLiteral("Pre");
        w.append({prefix + QStringLiteral("_heat"), m_heat});
        w.append({prefix + QStringLiteral("_lane"), m_lane});
    }
    if (added) {
        added->set(QStringLiteral("Team_no"), m_teamNo);
        added->set(QStringLiteral("Team_ltr"), m_relayLetter);
        added->set(QStringLiteral("Event_ptr"), m_eventPtr);
        added->set(QStringLiteral("Rel_age"), relayAge);
        added->set(QStringLiteral("Rel_sex"), e.gender);
        insertRow(*added, w);
        // The row is stored here, so every field, the seed fields included, has to be set before
        // this call.
        added->update();
    } else {
        updateRow(m_meet, QStringLiteral("Relay"), w, QStringLiteral("relay_no = ?"), {relayNo});
    }
    if (added) {
        // relayLegs relies on this set to answer from memory, which holds only for relays that had
        // no legs before this import.
        m_newRelays.insert(relayNo);
        if (teamKnown)
            m_newTeamRelays.insert(relayKey, relayNo);
    }
    m_currentRelay = relayNo;
    ++m_counts.relays;
    if (given && !free)
        addException(relayName(), title(), QStringLiteral("Entered, but H%1/L%2 already occupied.").arg(m_heat).arg(m_lane));
}

void EntriesPass::relayLegs(const ImportLine& line)
{
    if (m_currentRelay == 0)
        return;
    // A line has room for 11 legs of 13 columns each. For the second, k = 1, the athlete stands in
    // columns 17 to 21, the round in 27 and the position in 28. An empty slot is passed over
    // without ending the loop.
    for (int k = 0; k <= 10; ++k) {
        const int start = 4 + 13 * k;
        const int fileAthlete = line.leadingWhole(start, start + 4);
        if (fileAthlete == 0)
            continue;
        QString round = line.letter(14 + 13 * k);
        // Only a merge file has its round letter taken as written. For other files the number of
        // rounds decides, as it does for their lanes.
        if (m_in.fileType != filetype::MergeEntries)
            round = m_rounds > 1 ? QStringLiteral("P") : QStringLiteral("F");
        const int position = line.leadingWhole(15 + 13 * k, 15 + 13 * k);
        // The athlete must have had a D1 line earlier in this file and been taken; any other
        // number gives 0 and the leg is left out.
        const qint64 athNo = m_athleteMap.value(fileAthlete, 0);
        // Legs run in positions 1 to 8; any other position could never be shown or removed.
        if (athNo <= 0 || position < 1 || position > 8)
            continue;
        const QVariantList keys{m_currentRelay, position, round};
        // The legs of a relay this import added are known here (rounds of other letters than
        // ASCII ones are looked up, as the meet compares them).
        const char16_t roundLetter = round.size() == 1 ? round.front().unicode() : 0;
        const bool known = m_newRelays.contains(m_currentRelay) && roundLetter > 0 && roundLetter < 128;
        // Round letter in the low 8 bits, position above it, relay number from bit 16. Relay 3,
        // position 2, round P is 196608 + 512 + 80 = 197200. Upper and lower case letters give the
        // same key.
        const qint64 legKey = (m_currentRelay << 16) | (qint64(position) << 8)
                              | (roundLetter >= u'a' && roundLetter <= u'z' ? roundLetter - 32 : roundLetter);
        bool leg = false;
        if (known) {
            leg = m_newLegs.contains(legKey);
        } else {
            leg = m_meet
                      .selectFirst(QStringLiteral(
                                       "SELECT ath_no FROM relaynames WHERE relay_no = ? AND pos_no = ? AND event_round = ?"),
                                   keys)
                      .has_value();
        }
        if (known)
            m_newLegs.insert(legKey);
        // A relay has one leg per position and round, so a repeated one changes the athlete of the
        // row that is there and does not add a second row.
        if (leg) {
            updateRow(m_meet, QStringLiteral("RelayNames"), {{QStringLiteral("Ath_no"), athNo}},
                      QStringLiteral("relay_no = ? AND pos_no = ? AND event_round = ?"), keys);
        } else {
            db::NewRow row = m_meet.addNew(QStringLiteral("RelayNames"));
            row.set(QStringLiteral("Event_ptr"), m_eventPtr);
            row.set(QStringLiteral("Team_no"), m_teamNo);
            row.set(QStringLiteral("Team_ltr"), m_relayLetter);
            row.set(QStringLiteral("Event_round"), round);
            row.set(QStringLiteral("Pos_no"), position);
            row.set(QStringLiteral("Relay_no"), m_currentRelay);
            row.set(QStringLiteral("Ath_no"), athNo);
            row.update();
        }
        ++m_counts.relayNames;
    }
}

void EntriesPass::relayNote(const ImportLine& line)
{
    // Both are needed: a relay refused for its mark still has its event matched, but there is no
    // row for the note.
    if (!m_matched || m_currentRelay == 0)
        return;
    updateRow(m_meet, QStringLiteral("Relay"), {{QStringLiteral("entry_note"), noteOf(line)}},
              QStringLiteral("relay_no = ?"), {m_currentRelay});
}

} // namespace

// ------------------------------------------------------------------ public

bool NamesAMeet(const QStringList& lines)
{
    // The code must stand in upper case at the very start of a line, the same test
    // CheckMeetNameAndDate makes.
    return std::any_of(lines.cbegin(), lines.cend(), [](const QString& text) { return text.startsWith(QLatin1String("B1")); });
}

QString NoMeetLineMessage()
{
    return QStringLiteral("This file names no meet: it has no meet line (B1), so it cannot be matched to the open "
                          "meet. Nothing was merged.");
}

bool CheckMeetNameAndDate(const QStringList& lines, int fileType, database::MeetSession& session)
{
    // Only these types have to name the open meet; the others pass without a question.
    if (fileType != 1 && fileType != 4 && fileType != 9 && fileType != 10)
        return true;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString& text = lines.at(index);
        if (!text.startsWith(QLatin1String("B1")))
            continue;
        const ImportLine line(text, int(index + 1));
        const QString name = line.columns(3, 47).trimmed();
        const QDate date = ParseInterchangeDate(line.columns(93, 100));
        const common::MeetSettingsRecord& settings = session.MeetSettings();
        // Name and start date must both agree. Outer spaces are ignored, but case counts. The
        // first B1 line settles the matter, and later ones are not read.
        if (name == settings.Meet_name1.trimmed() && date == settings.Meet_start)
            return true;
        const bool entries = fileType == 1;
        const QString question =
            QStringLiteral("Meet name and date do not match !") + CR
            + (entries ? QStringLiteral("If you continue, entries will be matched by event number only.")
                       : QStringLiteral("If you continue, results will be matched by event number only."))
            + CR + CR
            + (entries ? QStringLiteral("Continue with merge of entries ?") : QStringLiteral("Continue with merge of results ?"));
        // Only a clear yes lets the import go on.
        return session.prompt().yesNo(question) == ui::Answer::Yes;
    }
    // Reached when the file has no B1 line. The user is told and not asked, because there is
    // nothing to compare.
    session.prompt().message(NoMeetLineMessage());
    return false;
}

QString ProposeTeamAbbreviation(const QString& abbreviation, database::MeetSession& session)
{
    const QString base = abbreviation.trimmed();
    // An abbreviation shorter than four characters gets the mark added and is filled up with
    // blanks, so AB becomes "AB$ ". A longer one gives up everything after its third character, so
    // ABCD becomes "ABC$".
    const auto candidate = [&base](const QString& mark) {
        if (base.size() < 4)
            return (base + mark).leftJustified(4, QLatin1Char(' '));
        return base.left(3) + mark;
    };
    const auto taken = [&session](const QString& abbr) {
        return session.MeetDatabase()
            .selectFirst(QStringLiteral("SELECT team_no FROM team WHERE team_abbr = ?"), {storedText(abbr)})
            .has_value();
    };
    // The marks are tried in this order and the first free one wins, so the same teams in the meet
    // lead to the same proposal.
    for (const QChar mark : QStringLiteral("$#@!%&*")) {
        const QString c = candidate(mark);
        if (!taken(c))
            return c;
    }
    // All seven marks are taken: numbers instead, so the new team never lands in a team that
    // is already there.
    for (int n = 0; n <= 99; ++n) {
        const QString number = QString::number(n);
        // The base is shortened only as far as the number needs to stay within four characters:
        // ABC with 7 gives ABC7, with 12 it gives AB12.
        const QString c = base.size() + number.size() <= 4 ? base + number : base.left(4 - number.size()) + number;
        if (!taken(c))
            return c;
    }
    return candidate(QString()) + QStringLiteral("$");
}

namespace {

QString counted(int n, const char* one, const char* many)
{
    // Only exactly 1 takes the singular, so 0 reads as "0 teams".
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

} // namespace

QString AthletesCountText(const ImportCounts& c)
{
    // Unattached athletes are part of the total, those without a team are not. With 40 stored, 2
    // of them unattached, and 1 refused, the text is "40 (2 under Unattached) (1 without a team,
    // not stored)".
    QString text = QString::number(c.athletes);
    if (c.unattached > 0)
        text += QStringLiteral(" (%1 under Unattached)").arg(c.unattached);
    if (c.withoutTeam > 0)
        text += QStringLiteral(" (%1 without a team, not stored)").arg(c.withoutTeam);
    return text;
}

QString SkippedLinesNote(int skipped, int firstSkipped, const ImportCounts& counts, bool rostersOnly)
{
    QStringList taken{counted(counts.teams, "team", "teams"), counted(counts.athletes, "athlete", "athletes")};
    if (!rostersOnly)
        taken << counted(counts.entries, "entry", "entries") << counted(counts.relays, "relay", "relays");
    // The last part is taken off so it can be joined with "and": a rosters file may give "2 teams
    // and 31 athletes", other files name four counts.
    const QString last = taken.takeLast();
    const QString lines =
        skipped == 1
            ? QStringLiteral("Line %1 of the file is no team, athlete, entry, relay or result record; it was skipped.")
                  .arg(firstSkipped)
            : QStringLiteral("%1 lines of the file are no team, athlete, entry, relay or result record; they were "
                             "skipped, the first of them line %2.")
                  .arg(skipped)
                  .arg(firstSkipped);
    return lines + QStringLiteral("\rTaken from the file: ") + taken.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last
           + QStringLiteral(".");
}

EntriesImportResult ImportInterchangeEntries(const ImportInputs& inputs, database::MeetSession& session,
                                             const ImportProgress& progress)
{
    // A fresh pass for each file keeps the current team, the athlete numbers and the relays of one
    // import from reaching the next.
    EntriesPass pass(inputs, session, progress);
    return pass.run();
}

} // namespace velmora::interchange
