/*
 * Seeds the ticked rounds of a list one after another and writes heats and lanes to the meet.
 * cmdStartSeed_Click() loads athletes and teams once, then seedRound() takes each round through
 * its lock, context, entries, order, heats and write. A Round object carries what belongs to one
 * round, while m_rows holds its row array from buildRows() to writeRound(), so those steps must
 * run in that order. Questions may change lanes, heats and rules in between, and the write uses
 * what they left. While the run lasts, m_commits supplies the prompt and gathers the rounds'
 * writes.
 */
#include "seeding/SeedingRun.h"

#include "common/EventList.h"
#include "common/HeatRows.h"
#include "common/InLanes.h"
#include "common/LaneOrders.h"
#include "common/MarkDisplay.h"
#include "common/Names.h"
#include "common/ProgramTexts.h"
#include "common/Qualifiers.h"
#include "common/SeedMarks.h"
#include "common/SortKeys.h"
#include "common/ScoringGroups.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "database/session/DivisionCache.h"
#include "database/session/NetworkUsers.h"
#include "platform/errors/Error.h"
#include "platform/ui/Messages.h"
#include "reports/GroupPlaces.h"
#include "roster/AthleteActions.h"
#include "seeding/RoundCommits.h"
#include "seeding/SeedPreview.h"
#include "seeding/SeedingOrder.h"
#include "seeding/SeedingRows.h"
#include "platform/errors/WriteRefusal.h"

#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <exception>
#include <numeric>
#include <optional>
#include <vector>

namespace velmora::seeding {

namespace {

// The text of a stored mark in the separator in use; "0" when there is none.
QString markText(double value, bool decimalPoint)
{
    if (value == 0.0)
        return QStringLiteral("0");
    // Narrowing to float and keeping seven significant digits drops the noise of the stored binary
    // value, so a mark of 10.1 reads 10.1.
    QString text = QString::number(double(float(value)), 'g', 7);
    if (!decimalPoint)
        text.replace(u'.', u',');
    return text;
}

// Gives the round's place in the event, counted from 1. With three rounds P, S, F are 1, 2, 3;
// with four P, Q, S, F are 1, 2, 3, 4. The number picks the RndN_alleys field and, less one, the
// Top_no entry of the round before, so a wrong ordinal would read another round's rule.
int roundOrdinal(const QString& round, int rounds)
{
    if (round == QLatin1String("P") || rounds <= 1)
        return 1;
    if (round == QLatin1String("F"))
        return qMin(rounds, 4);
    if (round == QLatin1String("S"))
        return rounds == 3 ? 2 : 3;
    return 2; // Q of four rounds
}

QString roundName(const QString& round)
{
    if (round == QLatin1String("P"))
        return QStringLiteral("Prelims");
    if (round == QLatin1String("Q"))
        return QStringLiteral("Quarter-Finals");
    if (round == QLatin1String("S"))
        return QStringLiteral("Semi-Finals");
    return QStringLiteral("Finals");
}

// The heat and lane fields of a round; a combined-event sub-event always uses the final's.
QString roundPrefix(const QString& round)
{
    const QString prefix = common::RoundColumnPrefix(round);
    return prefix.isEmpty() ? QStringLiteral("Fin_") : prefix;
}

// The heat and lane fields a round is seeded into: a first round's are the preliminaries' when
// rounds follow it, else the final's.
QString heatPrefix(const QString& round, bool firstRound)
{
    if (firstRound)
        return round == QLatin1String("P") ? QStringLiteral("Pre_") : QStringLiteral("Fin_");
    return roundPrefix(round);
}

// An entry or relay of a round as seeding reads it: who it is, its statuses and seed mark, the
// results of the earlier rounds, and the heat and lane of the round being seeded (written only
// where the deal changes them). Fields are taken out of the row once.
struct RoundEntry {
    // One earlier round's result. Where jdPlace or jdHeatPlace is above 0 it takes precedence over
    // place or heatPlace, in gatherEntries() as well as in buildRows().
    struct Result {
        int place = 0;
        int jdPlace = 0;
        int heatPlace = 0;
        int jdHeatPlace = 0;
        QString stat;
        double time = 0;
    };
    qint64 rowid = 0;  // of the row read, written back by it in the same transaction
    qint64 number = 0; // the athlete's, or the relay's
    qint64 teamNo = 0; // a relay's team
    QString teamLtr;
    int relAge = 0;
    QString relSex;
    // Kept apart from the text because buildRows() takes a relay whose sex is Null as "M", but
    // uses a stored text as it stands.
    bool relSexNull = true;
    bool scratched = false;
    bool alternate = false;
    QString declared;
    int divNo = 0;
    double seedMark = 0;
    int seedPlace = 0;
    QString finExh;
    QString preExh;
    Result earlier[3]; // of the preliminaries, quarter- and semi-finals (see results())
    bool placed = false; // neither the heat nor the lane below is Null
    int heat = 0;
    int lane = 0;

    // The results of the round whose fields begin with `prefix` ("Pre_", "Qtr_" or "Sem_").
    const Result& results(const QString& prefix) const
    {
        // A prefix other than "Qtr_" or "Sem_" gives the preliminaries. The indexes follow the
        // order in which readRoundEntries() selects the three rounds.
        return earlier[prefix.startsWith(QLatin1String("Qtr")) ? 1 : prefix.startsWith(QLatin1String("Sem")) ? 2 : 0];
    }
};

// The fields of an entry that only some rounds use: each is read only where the round may use it.
struct EntryFields {
    bool declared = false;   // Dec_stat: entries count only when declared
    bool division = false;   // Div_no: the entry's own division groups it
    bool seedPlace = false;  // Seed_place: the round may be seeded by place
    bool exhibition = false; // Fin_exh, Pre_exh: exhibition entries are seeded last
};

// Builds the field list from what the round needs and then reads each value by its position in
// that list, not by name. The order in which fields are added here and the order in which they are
// read below are therefore one contract: a field added to one side must be added at the same place
// on the other.
std::vector<RoundEntry> readRoundEntries(db::Database& meet, qint64 eventPtr, bool relay, bool firstRound,
                                         const QString& heatPrefix, const EntryFields& wanted)
{
    QStringList fields = relay ? QStringList{QStringLiteral("Relay_no"), QStringLiteral("Team_no"),
                                             QStringLiteral("Team_ltr"), QStringLiteral("Rel_age"),
                                             QStringLiteral("Rel_sex")}
                               : QStringList{QStringLiteral("Ath_no")};
    // The number of leading fields, 1 for an entry and 5 for a relay. The shared fields start at
    // this position.
    const int common = int(fields.size());
    // These five are read below by stepping an index up from common, so their order matters. The
    // optional fields come after them and cannot shift them.
    fields << QStringLiteral("Scr_stat") << QStringLiteral("Alt_stat") << QStringLiteral("ConvSeed_time")
           << heatPrefix + QStringLiteral("heat") << heatPrefix + QStringLiteral("lane");
    // Where each optional field stands in the statement, -1 when it is not read.
    const auto optional = [&](bool read, const char* name) {
        if (!read)
            return -1;
        fields << QLatin1String(name);
        return int(fields.size()) - 1;
    };
    const int declaredAt = optional(wanted.declared, "Dec_stat");
    const int divisionAt = optional(wanted.division, "Div_no");
    const int seedPlaceAt = optional(wanted.seedPlace, "Seed_place");
    const int finExhAt = optional(wanted.exhibition, "Fin_exh");
    const int preExhAt = optional(wanted.exhibition, "Pre_exh");
    const int results = int(fields.size());
    // A first round has no earlier results to look at, so these eighteen fields, six for each of
    // three rounds, are left out of the statement.
    if (!firstRound) {
        for (const char* round : {"Pre_", "Qtr_", "Sem_"})
            for (const char* field : {"place", "jdplace", "heatplace", "jdheatplace", "stat", "Time"})
                fields << QLatin1String(round) + QLatin1String(field);
    }
    // Put last, so that its position is known whatever optional fields came before it.
    const int rowidAt = int(fields.size());
    fields << QStringLiteral("rowid");
    db::Query rows = meet.query(QStringLiteral("SELECT %1 FROM %2 WHERE Event_ptr = ?")
                                    .arg(fields.join(QStringLiteral(", ")),
                                         relay ? QStringLiteral("Relay") : QStringLiteral("Entry")),
                                {eventPtr});
    std::vector<RoundEntry> entries;
    while (rows.next()) {
        const db::Row& row = rows.row();
        RoundEntry e;
        e.rowid = row.toLongAt(rowidAt);
        e.number = row.toLongAt(0);
        if (relay) {
            e.teamNo = row.toLongAt(1);
            e.teamLtr = row.textAt(2);
            e.relAge = row.toIntAt(3);
            e.relSexNull = row.value(4).isNull();
            e.relSex = row.textAt(4);
        }
        int i = common;
        e.scratched = row.toBoolAt(i++);
        e.alternate = row.toBoolAt(i++);
        e.seedMark = row.toDoubleAt(i++);
        if (declaredAt >= 0)
            e.declared = row.textAt(declaredAt);
        if (divisionAt >= 0)
            e.divNo = row.toIntAt(divisionAt);
        if (seedPlaceAt >= 0)
            e.seedPlace = row.toIntAt(seedPlaceAt);
        if (finExhAt >= 0)
            e.finExh = row.textAt(finExhAt);
        if (preExhAt >= 0)
            e.preExh = row.textAt(preExhAt);
        // The Null test is made on the raw values, before they become numbers. writeRound() skips
        // an entry whose heat and lane are unchanged, and a Null must not pass for an unchanged 0.
        e.placed = !row.value(i).isNull() && !row.value(i + 1).isNull();
        e.heat = row.toIntAt(i++);
        e.lane = row.toIntAt(i++);
        if (!firstRound) {
            i = results;
            // Steps through the results in the order they were selected: place, jdplace,
            // heatplace, jdheatplace, stat, Time, first for the preliminaries, then the
            // quarter-finals and semi-finals.
            for (RoundEntry::Result& r : e.earlier) {
                r.place = row.toIntAt(i++);
                r.jdPlace = row.toIntAt(i++);
                r.heatPlace = row.toIntAt(i++);
                r.jdHeatPlace = row.toIntAt(i++);
                r.stat = row.textAt(i++);
                r.time = row.toDoubleAt(i++);
            }
        }
        entries.push_back(std::move(e));
    }
    // In the order of the athlete's or relay's number (sorted here: the engine's sorter took
    // longer than reading the rows).
    std::vector<int> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const RoundEntry& x = entries[std::size_t(a)];
        const RoundEntry& y = entries[std::size_t(b)];
        // The row id settles equal numbers, because std::sort may leave equals in either order. A
        // fixed order matters since buildRows() draws its random numbers row by row.
        return x.number != y.number ? x.number < y.number : x.rowid < y.rowid;
    });
    std::vector<RoundEntry> sorted;
    sorted.reserve(entries.size());
    // The entries are sorted through their indexes and then moved once each, which avoids shifting
    // the large records about during the sort.
    for (const int k : order)
        sorted.push_back(std::move(entries[std::size_t(k)]));
    return sorted;
}

// Each flag must stay in step with the condition under which buildRows() or gatherEntries() uses
// the field. A field that is not read keeps its default in RoundEntry, so a use without its flag
// would see an empty text or 0 and not an error.
EntryFields fieldsWanted(const common::MeetSettingsRecord& settings, const SeedingOptions& options)
{
    EntryFields wanted;
    wanted.declared = settings.use_declarationmethod;
    wanted.division = settings.Meet_meettype == 4;
    wanted.seedPlace = options.askQuestions; // only a question seeds a round by place
    wanted.exhibition = settings.seed_exhlast;
    return wanted;
}

// What seeding reads of the meet's athletes and teams.
const char AthleteFields[] = "Ath_no, Last_name, First_name, Initial, Pref_name, Team_no, Comp_no, Schl_yr, Ath_age, "
                             "Birth_date, Ath_stat, Ath_Sex";
// Read by position in loadPeople(), as AthleteFields is in addAthletes(), so the order of the
// names is part of the reading code.
const char TeamFields[] = "Team_no, Team_abbr, Team_name, Team_div";

// Whether the round's status says it has been seeded already.
bool alreadySeeded(const QString& round, int rounds, const QString& status)
{
    const auto in = [&](const char* codes) { return common::codeIn(status, codes); };
    if (round == QLatin1String("P") || rounds <= 1)
        return status != QLatin1String("U");
    // The digit in each list is the one writeRound() stores for that round: 2, 3 or 4 for a final
    // of that many rounds. Digits of later rounds are listed too where there are any, since a
    // round that was followed by another one has been seeded as well.
    if (round == QLatin1String("F"))
        return rounds == 2 ? in("2BS") : rounds == 3 ? in("3CS") : in("4DS");
    if (round == QLatin1String("S"))
        return rounds == 3 ? in("2B3CS") : in("3C4DS");
    if (round == QLatin1String("Q"))
        return in("2B3C4DS");
    return false;
}

QString heatWord(const QString& trackOrField, const QString& round, int rounds)
{
    // Field events are settled first, so a field final is called a flight and not a section. The
    // word is singular; callers add the s.
    if (trackOrField == QLatin1String("F"))
        return QStringLiteral("flight");
    if (round == QLatin1String("F") || (trackOrField == QLatin1String("T") && rounds == 1))
        return QStringLiteral("section");
    return QStringLiteral("heat");
}

// Frees the event lock a round took, however the round ends.
class RoundLock {
public:
    RoundLock(database::MeetSession& session, ui::Prompt& prompt) : m_session(session), m_prompt(prompt) {}
    ~RoundLock() { release(); }
    RoundLock(const RoundLock&) = delete;
    RoundLock& operator=(const RoundLock&) = delete;
    // Records a lock that has already been taken; it takes none itself. Called only for a lock
    // this round obtained, because release() gives back whatever is recorded here.
    void hold(database::LockTable table, qint64 key)
    {
        m_table = table;
        m_key = key;
        m_held = true;
    }
    void release()
    {
        if (!m_held)
            return;
        // Cleared before the lock is freed, so that the destructor does not try a second time
        // after an early release(), whether that one worked or failed.
        m_held = false;
        try {
            database::FreeSoleEventLock(m_table, m_key, m_session);
        } catch (const errors::Error& error) {
            // The error is reported and not passed on, because release() also runs from the
            // destructor, where an escaping exception would end the program.
            m_prompt.error(QStringLiteral("Error clearing event locking: ") + error.text());
        }
    }

private:
    database::MeetSession& m_session;
    ui::Prompt& m_prompt;
    database::LockTable m_table = database::LockTable::Event;
    qint64 m_key = 0;
    bool m_held = false;
};

} // namespace

// All that is known of one round while it is being seeded. seedRound() makes a new one for each
// list row, so answers given for one round do not reach the next. The defaults matter: for a
// sub-event readRoundContext() stops early, and fields such as alleys, advancement and
// previousPlaceQualifiers keep the values given here.
struct SeedingRun::Round {
    // from the list
    int listRow = 0;
    QString eventNumber;
    QString round;
    QString title;
    qint64 eventPtr = 0;
    int rounds = 1;
    QString gender;
    bool relay = false;
    int lanes = 0;
    QString laneRule;
    QString heatOrder;
    int finalHeats = 0;
    qint64 multPtr = 0;

    // round context
    QString eventTitle;
    int eventNo = 1;
    QString eventLtr = QStringLiteral(" ");
    int divNo = 0;
    bool crossCountry = false;
    bool fieldRelay = false;
    int perTeam = 3;
    QString advancement = QStringLiteral("T");
    QString seedingType = QStringLiteral("A");
    int semiHeats = 2;
    int quarterHeats = 3;
    int nextRoundLanes = 0;
    bool multiAge = false;
    int lowAge = 0;
    int highAge = 109;
    QString status;
    QString kind;
    QString trackOrField = QStringLiteral("T");
    QString distance = QStringLiteral("100");
    QString measure = QStringLiteral("M");
    int alleys = 4;
    bool inLanes = false;
    // Indexed 1 to 3 like the Top_no fields; entry 0 is unused.
    int topNo[4] = {0, 0, 0, 0};
    int nextBest1 = 0;
    int multiEventNo = 0;
    // How many of each heat the round before sent on by heat place. It stays 0 in a first round
    // and where the advancement is not "P".
    int previousPlaceQualifiers = 0;
    std::optional<db::Row> event;
    RoundRules rules;

    // entries and their order
    std::vector<RoundEntry> entries;
    common::GridArray groups;
    common::GridArray roundGroups;
    common::GridArray qualifiers;
    QSet<qint64> goingOn;          // the qualifiers this round takes, by athlete or relay number
    bool tiedOnLastPlace = false; // the earlier round's last place that goes on is shared
    bool seedByPlace = false;
    int topPlaces = 0;
    bool timeOnly = false;
    // The places this round has in all, lanes times heats. gatherEntries() sets it for a later
    // round; in a first round it stays 0 and is not consulted.
    int capacity = 0;

    // heats
    int heats = 0;
    bool breakPointsPicked = false;
    // Row numbers, counted from 1, after which a heat group ends. The last one is the number of
    // rows, so the groups cover them all.
    QList<int> breakPoints;

    // An event of one round counts as a first round although its code may be "F". Such a round is
    // seeded from entry marks, not from earlier results.
    bool firstRound() const { return round == QLatin1String("P") || rounds == 1; }
    // A later round of an event run for several age groups, or of a meet divided by team, is
    // seeded and dealt group by group: each group into heats of its own.
    bool byGroup(const common::MeetSettingsRecord& settings) const
    {
        return !firstRound() && (multiAge || settings.Meet_meettype == 3);
    }
};

SeedingRun::SeedingRun(database::MeetSession& session, SeedingQuestions& questions, QRandomGenerator& random)
    : m_session(session), m_questions(questions), m_random(random)
{
}

void SeedingRun::progress(const QString& first, const QString& second)
{
    if (m_progress)
        m_progress(first, second);
}

// The prompt differs during a run: as long as m_commits is set, messages go through the prompt of
// the running commits. Methods called for a round therefore ask for it here and do not go to the
// session directly.
ui::Prompt& SeedingRun::prompt()
{
    return m_commits ? m_commits->prompt() : m_session.prompt();
}

// Called before the program opens one of the SeedingQuestions windows, so that the rounds' writes
// gathered so far are committed and do not stay open while the user thinks. Outside a run it does
// nothing.
void SeedingRun::beforeAsking()
{
    if (m_commits)
        m_commits->commit();
}

// Reads the two tables in full once for the run, so that the rounds look people up in memory and
// do not query for each entry. The maps are cleared first, which makes a second run see changes
// made in between. randomSelect() changes athletes during a run and has to keep m_athletes in step
// itself.
void SeedingRun::loadPeople()
{
    m_athletes.clear();
    m_teams.clear();
    db::Database& meet = m_session.MeetDatabase();
    db::Query athletes = meet.query(QStringLiteral("SELECT %1 FROM Athlete").arg(QLatin1String(AthleteFields)));
    addAthletes(athletes);
    db::Query teams = meet.query(QStringLiteral("SELECT %1 FROM Team").arg(QLatin1String(TeamFields)));
    while (teams.next()) {
        const db::Row& row = teams.row();
        m_teams.insert(row.toLongAt(0), Team{row.textAt(1), row.textAt(2), row.toIntAt(3)});
    }
}

// Adds the rows to m_athletes by athlete number; a number already there is replaced, together with
// any texts made for it. Used for the whole table and again for the computer athletes of
// randomSelect(). Both queries must select AthleteFields, since the values are taken by position.
void SeedingRun::addAthletes(db::Query& rows)
{
    while (rows.next()) {
        const db::Row& row = rows.row();
        Athlete a;
        a.last = row.textAt(1);
        a.first = row.textAt(2);
        a.initial = row.textAt(3);
        a.preferred = row.textAt(4);
        a.teamNo = row.toLongAt(5);
        a.compNo = row.toLongAt(6);
        a.schoolYear = row.textAt(7);
        a.age = row.toIntAt(8);
        // Taken by name through date(); it fills position 9, which is why the status after it is
        // at 10.
        a.birth = row.date(QStringLiteral("Birth_date"));
        a.status = row.textAt(10);
        a.sex = row.textAt(11);
        m_athletes.insert(row.toLongAt(0), std::move(a));
    }
}

// Writes out the cells that are the same in each round an athlete takes part in. They are made at
// the first use, so athletes who are in none of the seeded rounds cost nothing. The texts depend
// on the meet settings and on m_teams, so loadPeople() must have run before.
void SeedingRun::makeRowTexts(qint64 athNo, Athlete& athlete) const
{
    const common::MeetSettingsRecord& settings = m_session.MeetSettings();
    Athlete::RowTexts& texts = athlete.texts;
    const QString stat = athlete.status.trimmed().toUpper();
    texts.foreign = stat == QLatin1String("*");
    texts.exhibition = stat == QLatin1String("X");
    texts.number = QString::number(athNo);
    texts.name = common::FormatAthleteName(athlete.last, athlete.first, athlete.initial, athlete.preferred,
                                           settings.Lastname_first, QStringLiteral(" "), settings);
    texts.team = QString::number(athlete.teamNo);
    texts.compNo = padNumber(athlete.compNo, 5);
    // Both names are padded or cut to 20 characters, which gives a key of 40 characters in which
    // first names line up and do not run into longer last names.
    texts.nameKey = athlete.last.leftJustified(20, u' ', true) + athlete.first.leftJustified(20, u' ', true);
    texts.ageText = common::FormatAgeColumn(athlete.schoolYear, athlete.age, athlete.birth, false, settings);
    const auto team = m_teams.constFind(athlete.teamNo);
    if (team != m_teams.constEnd())
        texts.teamAbbr = team->abbr;
    // Set last, so that texts left half made by an exception are made again at the next use.
    texts.made = true;
}

void SeedingRun::updateEvent(qint64 eventPtr, const QString& field, const QVariant& value)
{
    // The field name cannot be a bound value, so it goes into the statement text quoted; the value
    // and the key are bound.
    m_session.MeetDatabase().execute(
        QStringLiteral("UPDATE Event SET %1 = ? WHERE Event_ptr = ?").arg(db::quoteName(field)), {value, eventPtr});
}

// Runs the whole seeding. The checks up to outcome.started return before anything is read or
// written. After that a round that fails is reported and the next one is tried, and the loop ends
// early only when the user cancels the run or a commit has failed. The outcome counts rounds that
// are really in the meet, so rounds lost with a failed commit are taken off again.
SeedingOutcome SeedingRun::cmdStartSeed_Click(common::GridArray& list, const SeedingOptions& options)
{
    SeedingOutcome outcome;
    // Fetched before m_commits is set, so this reference is the session's own prompt. It is still
    // valid after the commits object is gone, when the closing messages are shown.
    ui::Prompt& prompt = this->prompt();
    const common::MeetSettingsRecord& settings = m_session.MeetSettings();
    // Each even/odd rule needs both teams chosen; 0 means none. One missing team stops the whole
    // run, not just one event.
    if (settings.meet_meetstyle == 2 && (settings.dual_evenodd || settings.strict_evenodd)
        && (settings.team_oddlanes == 0 || settings.team_evenlanes == 0)) {
        prompt.message(QStringLiteral("Teams have not been selected for even / odd lanes !\nPlease go back to Set-up / "
                                      "Seeding Preferences to select team for odd lanes and team for even lanes."));
        return outcome;
    }
    bool anyTicked = false;
    for (int r = 1; r <= list.lastRow() && !anyTicked; ++r)
        anyTicked = common::IsTickedRound(list, r);
    if (!anyTicked) {
        prompt.message(QStringLiteral("No eligible events have been selected !"));
        return outcome;
    }
    outcome.started = true;
    m_seeded = 0;
    progress(QStringLiteral("Starting Seed Routine"), QString());

    try {
        common::InitStatusCodeTable(m_statusCodes);
        loadPeople();
    } catch (const errors::Error& error) {
        prompt.error(errors::failureOfCommand(QStringLiteral("Seeding"), error));
        return outcome;
    }

    {
        // The block limits the life of the commits object to the rounds themselves, so it is gone
        // before the list is rebuilt and the closing message appears.
        RoundCommits commits(m_session.MeetDatabase(), m_session.prompt(), m_session.MultiUserMode());
        m_commits = &commits;
        for (int r = 1; r <= list.lastRow(); ++r) {
            if (!common::IsTickedRound(list, r))
                continue;
            // Starts as skipped, so that a failure before seedRound() has returned is not counted
            // as a seeded round.
            RoundEnd end = RoundEnd::Skipped;
            try {
                commits.beginRound();
                end = seedRound(list, r, options);
                commits.endRound(end == RoundEnd::Seeded);
            } catch (const errors::Error& error) {
                commits.prompt().error(errors::failureOfCommand(QStringLiteral("Seeding"), error));
            }
            if (end == RoundEnd::Seeded) {
                outcome.seeded = ++m_seeded;
                progress(QStringLiteral("Now Seeding Event : ") + list.text(r, seedcol::EventNumber),
                         QStringLiteral("Number of Events Seeded : ") + QString::number(m_seeded));
            }
            // StopRun comes from a Cancel answer. A failed commit also ends the run, because the
            // rounds after it would go the same way through the same object.
            if (end == RoundEnd::StopRun || !commits.failure().isEmpty())
                break;
        }
        // Commits the rounds still held since the last commit. Only after that is m_commits
        // cleared, and prompt() gives the session's prompt again. A failure found here is handled
        // just below like one found during the loop.
        commits.commit();
        m_commits = nullptr;
        if (!commits.failure().isEmpty()) {
            // Rounds of the failed commit were counted; the meet has them as they were.
            m_seeded -= commits.lostRounds();
            outcome.seeded = m_seeded;
            prompt.error(errors::failureOfCommand(QStringLiteral("Seeding"), commits.failure()));
        }
    }

    // Called whether or not a round was seeded, since answers given in a round that was then
    // skipped may already have changed the event.
    if (m_rebuild)
        m_rebuild();
    if (outcome.seeded == 0) {
        if (settings.use_declarationmethod)
            prompt.message(QStringLiteral(
                "None of the events selected were seeded !\n\nThis may be because you have selected the Declaration "
                "Method for entries and none of the entries are delcared.\nGo to Set-up / Entry Scoring Preferences / "
                "Entries and Results to see if Declarations is checked."));
        else
            prompt.message(QStringLiteral("None of the events selected were seeded !"));
    } else {
        prompt.message(QStringLiteral("Seeding completed !\nNumber of events seeded = ") + QString::number(outcome.seeded));
    }
    return outcome;
}

// Takes one list row through all the steps. Seeded, when a step returns it, means go on to the
// next step; any other value ends the round and is passed up. Skipped lets the run continue with
// the next row, StopRun does not. Exceptions of the steps are turned into a message here, so one
// bad event does not end the run.
SeedingRun::RoundEnd SeedingRun::seedRound(common::GridArray& list, int row, const SeedingOptions& options)
{
    ui::Prompt& prompt = this->prompt();
    db::Database& meet = m_session.MeetDatabase();
    Round round;
    round.listRow = row;
    round.eventNumber = list.text(row, seedcol::EventNumber);
    round.round = list.text(row, seedcol::Round).trimmed();
    round.title = list.text(row, seedcol::Title);
    round.eventPtr = list.value(row, seedcol::EventPtr).toLongLong();
    // An empty cell reads as 0 and becomes 1, so the event is then treated as having a single
    // round.
    round.rounds = qMax(1, list.value(row, seedcol::Rounds).toInt());
    round.gender = list.text(row, seedcol::Gender).trimmed();
    round.relay = list.text(row, seedcol::IndRel).trimmed() == QLatin1String("R");
    round.lanes = cellNumber(list, row, seedcol::Lanes);
    round.laneRule = list.text(row, seedcol::LaneOrder).trimmed();
    round.heatOrder = list.text(row, seedcol::HeatOrder).trimmed();
    round.finalHeats = cellNumber(list, row, seedcol::HeatsInFinal);
    round.multPtr = list.value(row, seedcol::MultPtr).toLongLong();
    round.eventTitle = QStringLiteral("Event ") + round.eventNumber + QStringLiteral(" ") + round.title;
    round.rules = RoundRules::fromSettings(m_session.MeetSettings());

    // Declared outside the try so that it outlives the catch: whichever return is taken, the lock
    // is given back, and after an error that happens once the message has been shown.
    RoundLock lock(m_session, prompt);
    try {
        round.event = meet.selectFirst(QStringLiteral("SELECT * FROM Event WHERE Event_ptr = ?"), {round.eventPtr});
        // The header event holds no marks of its own to seed by; its sub-events are seeded one by
        // one. The test applies only when the list row is not a sub-event.
        if (round.multPtr == 0 && round.event
            && round.event->text(QStringLiteral("Trk_Field")).trimmed().toUpper() == QLatin1String("M")) {
            prompt.message(round.eventTitle
                           + QStringLiteral(" cannot be seeded because it is the multi-event header event.\nYou must "
                                            "select the multi-event sub-events from a session.\nUse the multi-event "
                                            "header event only to perform scratches using the Scratch Pad."));
            return RoundEnd::Skipped;
        }
        progress(QStringLiteral("Now Seeding Event : ") + round.eventNumber,
                 QStringLiteral("Number of Events Seeded : ") + QString::number(m_seeded));

        std::optional<db::Row> multi;
        if (round.multPtr > 0)
            multi = meet.selectFirst(QStringLiteral("SELECT * FROM Eventmulti WHERE Event_ptr = ? AND Mult_ptr = ?"),
                                     {round.eventPtr, round.multPtr});
        if (m_session.MultiUserMode()) {
            // Only a row that exists can be locked. For a sub-event that is the Eventmulti row
            // with its own key, so two sub-events of one event can be seeded by different users.
            const bool found = round.multPtr > 0 ? multi.has_value() : round.event.has_value();
            if (found) {
                const database::LockTable table =
                    round.multPtr > 0 ? database::LockTable::Eventmulti : database::LockTable::Event;
                const qint64 key = round.multPtr > 0 ? round.multPtr : round.eventPtr;
                QString holder;
                const database::LockOutcome taken = database::TakeSoleEventLock(table, key, m_session, &holder);
                // Met inside the rounds' write: said once that write is committed.
                database::SayLockNotice(m_session, prompt);
                if (taken == database::LockOutcome::Refused) {
                    const int number = multi ? multi->toInt(QStringLiteral("MultiEvent_no")) : 0;
                    if (round.multPtr > 0)
                        prompt.message(QStringLiteral("Event ") + round.eventNumber + QStringLiteral(" Sub-Event ")
                                       + QString::number(number) + QStringLiteral(" is temporarily locked by ") + holder
                                       + QStringLiteral(".\nThis multi event cannot be seeded at this time."));
                    else
                        prompt.message(QStringLiteral("Event ") + round.eventNumber
                                       + QStringLiteral(" is temporarily locked by ") + holder
                                       + QStringLiteral(".\nThis event cannot be seeded at this time."));
                    return RoundEnd::Skipped;
                }
                // Handed to the RoundLock only when this call took the lock. With another outcome
                // the round goes on, but leaves whatever lock there is as it was.
                if (taken == database::LockOutcome::Taken)
                    lock.hold(table, key);
            }
        }

        // The status of a sub-event is its own. readRoundContext() returns before it reads the
        // event's status for a sub-event, so what is set here stands.
        if (multi) {
            round.status = multi->text(QStringLiteral("Event_stat")).trimmed();
            round.multiEventNo = multi->toInt(QStringLiteral("MultiEvent_no"));
        }
        if (!readRoundContext(round)) {
            return RoundEnd::Skipped;
        }
        if (multi) {
            const int type = multi->toInt(QStringLiteral("Serp_Type"));
            // Types 1 to 7 become the letters A to G: 3 gives 'A' + 3 - 1, which is C. 0 counts as
            // 1, and a number above 7 as 7.
            round.seedingType = QString(QChar(u'A' + qBound(1, type == 0 ? 1 : type, 7) - 1));
            round.kind = multi->text(QStringLiteral("Event_stroke")).trimmed();
            round.trackOrField = multi->text(QStringLiteral("Trk_Field")).trimmed();
            if (round.trackOrField.isEmpty())
                round.trackOrField = QStringLiteral("T");
            round.distance = QString::number(multi->toDouble(QStringLiteral("Event_dist")));
            round.measure = multi->text(QStringLiteral("Res_Meas")).trimmed();
            // A sub-event has no lane setting to ask: a track event under 600 counts as run in
            // lanes and anything else does not, whereupon the lane rule from the list is replaced
            // by "C".
            round.inLanes = round.trackOrField == QLatin1String("T") && multi->toDouble(QStringLiteral("Event_dist")) < 600;
            if (!round.inLanes)
                round.laneRule = QStringLiteral("C");
            const QString order = multi->text(QStringLiteral("Finheat_order")).trimmed().toUpper();
            // The sub-event table uses the letters in another sense than the rest of the seeding,
            // so they are translated: A to C, B to A, C to B. Other letters pass unchanged.
            // Without this the heats would be put in the wrong order.
            round.heatOrder = order == QLatin1String("A")   ? QStringLiteral("C")
                              : order == QLatin1String("B") ? QStringLiteral("A")
                              : order == QLatin1String("C") ? QStringLiteral("B")
                                                            : order;
        }

        if (options.promptReseed && round.status != QLatin1String("U")
            && alreadySeeded(round.round, round.rounds, round.status)) {
            const QString names[] = {QStringLiteral("Prelims"), QStringLiteral("Finals"), QStringLiteral("Semi-Finals"),
                                     QStringLiteral("Qtr-Finals")};
            // The position of the code in PFSQ is also its index in names, so the two must keep
            // the same order. A code not found gives -1 and is named as the preliminaries.
            const int which = QStringLiteral("PFSQ").indexOf(round.round);
            const ui::Answer answer = prompt.yesNoCancel(round.title + QStringLiteral("\n") + names[qMax(which, 0)]
                                                         + QStringLiteral(" have already been seeded...\n\nProceed and re-seed ?"));
            if (answer == ui::Answer::No)
                return RoundEnd::Skipped;
            if (answer == ui::Answer::Cancel)
                return RoundEnd::StopRun;
        }

        // Needs the age range and the multi-age flag, so it comes after readRoundContext(). The
        // groups it fills are used twice, for the qualifiers and for the rows.
        if (!common::GetEventScoringGroups(round.groups, round.gender, round.multiAge, round.eventPtr, round.lowAge, 109,
                                           meet, m_session.services(), prompt))
            return RoundEnd::Skipped;

        if (!gatherEntries(round, options))
            return RoundEnd::Skipped;
        // Same condition as in gatherEntries(), which let an event without entries through for
        // this case. randomSelect() replaces the entries and reads them again, so it has to run
        // before buildRows().
        if (round.firstRound() && round.multPtr == 0 && m_session.MeetSettings().random_select) {
            const RoundEnd selected = randomSelect(round, options);
            if (selected != RoundEnd::Seeded)
                return selected;
        }
        if (!buildRows(round))
            return RoundEnd::Skipped;
        reorderRows(round);
        // From here on the lanes, heats and rules are final. They are settled after the rows
        // exist, because the number of heats depends on how many entries really take part.
        const RoundEnd settled = settleHeats(round, list, row, options);
        if (settled != RoundEnd::Seeded)
            return settled;
        if (!writeRound(round))
            return RoundEnd::Skipped;
        // Freed here and not at the end of the method, so that the event is not kept locked for
        // other users while the preview window is open.
        lock.release();
        if (options.preview) {
            beforeAsking();
            m_questions.previewRound(list, row);
        }
        return RoundEnd::Seeded;
    } catch (const std::exception& error) {
        // The round named; a refused write also says that the seeding of it was not done.
        const QString text = errors::textOf(error);
        prompt.error(errors::saysRefusedWrite(text) ? errors::failureOfCommand(QStringLiteral("Seeding ") + round.eventTitle, text)
                                                    : round.eventTitle + QStringLiteral(": ") + text);
        // A failure counts as a skipped round, so the run goes on with the next one.
        return RoundEnd::Skipped;
    }
}

// Copies the event's settings into the round and replaces values that cannot be used. It returns
// false only when the event row is missing and the round is no sub-event. A sub-event takes just
// the multi-age flag and the age range from here; seedRound() fills in more from the sub-event's
// own row afterwards.
bool SeedingRun::readRoundContext(Round& round)
{
    const std::optional<db::Row>& event = round.event;
    round.nextRoundLanes = round.lanes;
    if (!event)
        return round.multPtr > 0;
    const common::MeetSettingsRecord& settings = m_session.MeetSettings();
    const db::Row& e = *event;
    round.multiAge = e.toBool(QStringLiteral("Multi_age"));
    round.lowAge = e.toInt(QStringLiteral("Low_age"));
    round.highAge = e.toInt(QStringLiteral("High_Age"));
    if (round.multPtr > 0)
        return true;
    round.eventNo = e.toInt(QStringLiteral("Event_no"));
    const QString letter = e.text(QStringLiteral("Event_ltr"));
    round.eventLtr = letter.isEmpty() ? QStringLiteral(" ") : letter.left(1);
    round.divNo = e.toInt(QStringLiteral("Div_no"));
    const QString type = e.text(QStringLiteral("Event_Type")).trimmed().toUpper();
    round.crossCountry = type == QLatin1String("C") || type == QLatin1String("R");
    round.fieldRelay = type == QLatin1String("F");
    round.perTeam = e.toInt(QStringLiteral("Relay_size"));
    // A size of 0 is taken as three. randomSelect() offers this number as the count of entries to
    // create for each team.
    if (round.perTeam == 0)
        round.perTeam = 3;
    // Only a stored 2 means advancement by heat place, "P"; any other number gives "T".
    round.advancement = e.toInt(QStringLiteral("Adv_How")) == 2 ? QStringLiteral("P") : QStringLiteral("T");
    const int serp = e.toInt(QStringLiteral("Serp_Type"));
    round.seedingType = QString(QChar(u'A' + qBound(1, serp == 0 ? 1 : serp, 7) - 1));
    round.semiHeats = e.toInt(QStringLiteral("Heats_insemi"));
    round.quarterHeats = e.toInt(QStringLiteral("Heats_inqtr"));
    // Chooses the lanes of the round that follows. Preliminaries of two rounds and semi-finals
    // lead to the final, which has its own number of lanes; the other rounds share the preliminary
    // number.
    round.nextRoundLanes = ((round.round == QLatin1String("P") && round.rounds == 2) || round.round == QLatin1String("S"))
                               ? e.toInt(QStringLiteral("Num_finlanes"))
                               : e.toInt(QStringLiteral("Num_prelanes"));
    round.status = e.text(QStringLiteral("Event_stat")).trimmed();
    round.kind = e.text(QStringLiteral("Event_stroke")).trimmed();
    round.trackOrField = e.text(QStringLiteral("Trk_Field")).trimmed();
    if (round.trackOrField.isEmpty())
        round.trackOrField = QStringLiteral("T");
    round.distance = QString::number(e.toDouble(QStringLiteral("Event_dist")));
    round.measure = e.text(QStringLiteral("Res_Meas")).trimmed();
    const int ordinal = roundOrdinal(round.round, round.rounds);
    round.alleys = e.toInt(QStringLiteral("Rnd%1_alleys").arg(ordinal));
    // 0 and numbers above 10 become 4, which matches the upper limit of 10 in the question
    // settleHeats() asks.
    if (round.alleys == 0 || round.alleys > 10)
        round.alleys = 4;
    round.inLanes = common::InLanes(qint32(e.toDouble(QStringLiteral("Event_dist"))), round.kind,
                                    e.text(QStringLiteral("Ind_rel")).trimmed(), round.laneRule, round.trackOrField,
                                    settings);
    round.topNo[1] = e.toInt(QStringLiteral("Top_no1"));
    round.topNo[2] = e.toInt(QStringLiteral("Top_no2"));
    round.topNo[3] = e.toInt(QStringLiteral("Top_no3"));
    round.nextBest1 = e.toInt(QStringLiteral("Next_Best1"));
    // The rule stored under the round before decides who came here: in a final of four rounds the
    // ordinal is 4, so entry 3 is used. Ordinals run from 2 to 4 here, which keeps the index
    // within the array.
    if (round.advancement == QLatin1String("P") && ordinal >= 2)
        round.previousPlaceQualifiers = round.topNo[ordinal - 1];
    return true;
}

// Reads the entries, asks how the round is to be seeded, and for a later round works out who goes
// on from the round before. It returns false when there is nobody to seed. In a first round the
// qualifier list stays empty and buildRows() makes the choice by the entry's own statuses.
bool SeedingRun::gatherEntries(Round& round, const SeedingOptions& options)
{
    db::Database& meet = m_session.MeetDatabase();
    ui::Prompt& prompt = this->prompt();
    const common::MeetSettingsRecord& settings = m_session.MeetSettings();
    round.entries =
        readRoundEntries(meet, round.eventPtr, round.relay, round.firstRound(), heatPrefix(round.round, round.firstRound()),
                         fieldsWanted(settings, options));
    // In this case the entries read above are about to be erased and made anew, so having none is
    // no reason to stop, and questions about seeding by place would be pointless.
    const bool randomSelect = round.firstRound() && round.multPtr == 0 && settings.random_select;
    if (round.entries.empty() && !randomSelect)
        return false;

    if (options.askQuestions && !randomSelect) {
        if (round.firstRound() && round.multPtr == 0 && settings.showfinishplace_withentry) {
            const ui::Answer answer = prompt.yesNo(
                QStringLiteral("The Entry/Scoring Preferences are set to show seed places with the 1st round entries.\n"
                               "Seed the 1st round of ")
                + round.eventTitle + QStringLiteral(" by place and time ?"));
            int places = 0;
            beforeAsking();
            // The places are taken over only when the number prompt was confirmed. When it is
            // cancelled the round is seeded by time, as after a No.
            if (answer == ui::Answer::Yes && m_questions.topPlaces(places)) {
                round.topPlaces = places;
                round.seedByPlace = true;
            }
        } else if (!round.firstRound() && round.trackOrField == QLatin1String("T")
                   && round.advancement == QLatin1String("P")
                   && (settings.Meet_class == 1 || settings.Meet_class == 4 || settings.Meet_class == 6
                       || (settings.Meet_class == 3 && settings.Meet_meettype == 2))) {
            if (prompt.yesNo(round.eventTitle
                             + QStringLiteral("\nYes = Seed by Place and then by Time.\n No = Seed by Time only."))
                == ui::Answer::No)
                round.timeOnly = true;
        }
    }

    // With 8 lanes and 2 semi-final heats the round has 16 places. The heats here are the ones set
    // for the event; the count really used is worked out later from the rows.
    if (round.round == QLatin1String("F") && round.rounds >= 2)
        round.capacity = round.lanes * round.finalHeats;
    else if (round.round == QLatin1String("S") && round.rounds >= 3)
        round.capacity = round.lanes * round.semiHeats;
    else if (round.round == QLatin1String("Q") && round.rounds == 4)
        round.capacity = round.lanes * round.quarterHeats;

    if (round.firstRound())
        return true;

    // Shares the places of the round among the age groups. The result is a second table beside
    // round.groups, with other columns, so the two must not be mixed up.
    if (round.multiAge)
        reports::BuildRoundGroupPlaces(round.roundGroups, round.groups, round.lanes, round.round, round.semiHeats,
                                       round.quarterHeats, round.finalHeats);

    const int ordinal = roundOrdinal(round.round, round.rounds);
    // The second round looks back at the preliminaries. A final with ordinal 3 or 4 looks at the
    // semi-finals, which leaves the semi-finals of four rounds, looking at the quarter-finals.
    const QString prefix = ordinal == 2 ? QStringLiteral("Pre_")
                           : (round.round == QLatin1String("F")) ? QStringLiteral("Sem_")
                                                                  : QStringLiteral("Qtr_");
    struct Qualifier {
        qint64 number;
        int place;
        int group;
        int quota;
        QString key;
        int heatPlace;
    };
    QList<Qualifier> list;
    for (const RoundEntry& entry : round.entries) {
        const RoundEntry::Result& earlier = entry.results(prefix);
        int place = earlier.place;
        if (earlier.jdPlace > 0)
            place = earlier.jdPlace;
        // 999 stands for an entry that did not qualify by heat place. If the top 2 of each heat go
        // on, a heat place of 3 becomes 999, so such entries sort behind the place qualifiers of
        // their group and are compared by overall place.
        int heatPlace = 999;
        if (round.advancement == QLatin1String("P")) {
            heatPlace = earlier.heatPlace;
            if (earlier.jdHeatPlace > 0)
                heatPlace = earlier.jdHeatPlace;
            if (heatPlace == 0 || heatPlace > round.previousPlaceQualifiers)
                heatPlace = 999;
        }
        // Without a place there is no result to advance on, and any text in the status field keeps
        // the entry out as well.
        if (place <= 0 || !earlier.stat.trimmed().isEmpty())
            continue;
        int group = 1;
        int quota = round.capacity;
        const qint64 number = entry.number;
        const Athlete* athlete = nullptr;
        if (!round.relay) {
            const auto it = m_athletes.constFind(number);
            if (it != m_athletes.constEnd())
                athlete = &*it;
        }
        // Sex matters only in an event of gender "X". For other events the text is empty, and so
        // only groups with a blank sex column match.
        const auto sexOf = [&]() -> QString {
            if (round.gender != QLatin1String("X"))
                return QString();
            if (round.relay)
                return entry.relSex.trimmed();
            return athlete ? athlete->sex.trimmed() : QString();
        };
        if (round.multiAge) {
            int age = round.relay ? entry.relAge : (athlete ? athlete->age : 0);
            // An age outside the event's range is counted as the highest age, so the entry lands
            // in the top group and is not lost.
            if (age < round.lowAge || age > round.highAge)
                age = round.highAge;
            const QString sex = sexOf();
            // In roundGroups column 0 is the quota, 1 and 2 the lowest and highest age, 3 the sex
            // and 4 the group number. The first match wins. Without a match the entry keeps group
            // 1 and the capacity of the whole round.
            for (int g = round.roundGroups.firstRow(); g <= round.roundGroups.lastRow() && round.roundGroups.rowCount() > 0; ++g) {
                if (round.roundGroups.text(g, 3).trimmed() == sex && cellNumber(round.roundGroups, g, 1) <= age
                    && cellNumber(round.roundGroups, g, 2) >= age) {
                    quota = cellNumber(round.roundGroups, g, 0);
                    group = cellNumber(round.roundGroups, g, 4);
                    break;
                }
            }
        } else if (m_session.MeetSettings().Meet_meettype == 3) {
            const qint64 teamNo = round.relay ? entry.teamNo : (athlete ? athlete->teamNo : 0);
            QString abbr;
            const auto team = m_teams.constFind(teamNo);
            if (team != m_teams.constEnd())
                abbr = database::GetDivisionAbbr(team->division, m_session).trimmed();
            const QString sex = sexOf();
            // Here the table is round.groups, where column 0 is the group number, 2 the division's
            // abbreviation and 5 the sex. A team that is not found has an empty abbreviation.
            for (int g = round.groups.firstRow(); g <= round.groups.lastRow() && round.groups.rowCount() > 0; ++g) {
                if (round.groups.text(g, 5).trimmed() == sex && round.groups.text(g, 2).trimmed() == abbr) {
                    group = cellNumber(round.groups, g, 0);
                    break;
                }
            }
        } else if (m_session.MeetSettings().Meet_meettype == 4) {
            // The cut is made on the overall place, before the entries are divided by their own
            // division.
            if (place > round.capacity)
                continue;
            group = entry.divNo;
        }
        // Fixed widths make the text order equal to the order of the numbers: group 2, heat place
        // 1 and place 5 give 0020010005. Thus the list runs by group, within it place qualifiers
        // first, then by overall place.
        list.append({number, place, group, quota, padNumber(group, 3) + padNumber(heatPlace, 3) + padNumber(place, 4), heatPlace});
    }
    if (list.isEmpty())
        return false;
    round.qualifiers.redim(1, int(list.size()), 0, 5);
    for (int i = 0; i < list.size(); ++i) {
        const Qualifier& q = list.at(i);
        round.qualifiers.set(i + 1, 0, q.number);
        round.qualifiers.set(i + 1, 1, q.place);
        round.qualifiers.set(i + 1, 2, q.group);
        round.qualifiers.set(i + 1, 3, q.quota);
        round.qualifiers.set(i + 1, 4, q.key);
        round.qualifiers.set(i + 1, 5, q.heatPlace);
    }
    common::XArraySort().Sort(round.qualifiers, 4, QStringLiteral("ASC"));

    // Who this round takes: worked out as the lists of the earlier round mark its Q and q, so
    // that the marks name exactly these entries.
    std::vector<common::QualifierLine> lines;
    // Built from the sorted array, because the marks come back by position: mark i - 1 belongs to
    // row i. Sorting after this point would give the marks to the wrong entries.
    for (int i = 1; i <= round.qualifiers.lastRow(); ++i)
        lines.push_back({cellNumber(round.qualifiers, i, 5), cellNumber(round.qualifiers, i, 1),
                         QString::number(cellNumber(round.qualifiers, i, 2))});
    const common::AdvancementRule rule{round.previousPlaceQualifiers, 0, round.capacity,
                                       common::RoundGoesOn(m_session.MeetSettings().Meet_meettype, round.multiAge)};
    const common::NextRoundTaking taking = common::NextRoundQualifiers(lines, rule);
    round.goingOn.clear();
    // Any mark other than a blank means the entry goes on, by place or by time alike.
    for (int i = 1; i <= round.qualifiers.lastRow(); ++i)
        if (taking.marks.at(i - 1) != QLatin1String(" "))
            round.goingOn.insert(round.qualifiers.value(i, 0).toLongLong());
    // Only noted here; buildRows() refuses the round on it.
    round.tiedOnLastPlace = taking.tiedOnLastPlace;
    return true;
}

// Throws away the event's entries and creates the same number for each team. It returns Seeded to
// say that the round can go on, not that heats exist. Without questions it runs straight away with
// the number stored for the event. Afterwards round.entries and m_athletes describe the new rows.
SeedingRun::RoundEnd SeedingRun::randomSelect(Round& round, const SeedingOptions& options)
{
    ui::Prompt& prompt = this->prompt();
    db::Database& meet = m_session.MeetDatabase();
    const common::MeetSettingsRecord& settings = m_session.MeetSettings();
    int perTeam = round.perTeam;
    if (options.askQuestions) {
        if (prompt.yesNo(QStringLiteral("Speical Random Select Seeding is in effect per Seeding Set-up !\n\nThis means:\n"
                                        "1) All entries for this event ")
                         + round.eventTitle
                         + QStringLiteral(", if any, will be erased.\n2) Computer entries will be created for each team. "
                                          "\n\nContinue with this seeding event ?"))
            == ui::Answer::No)
            return RoundEnd::Skipped;
        for (;;) {
            const QString answer = prompt.input(QStringLiteral("Number of entries to create for each team (1-5) :"),
                                                round.eventTitle, QString::number(round.perTeam));
            const double value = common::LeadingNumber(answer);
            // The test is made before the fraction is cut, so 4.9 is taken as 4 while 0.5 and 5.5
            // are refused. A refused answer leads back to the prompt until the user gives up.
            if (value >= 1 && value <= 5) {
                perTeam = int(value);
                break;
            }
            if (prompt.yesNo(QStringLiteral("Invalid number for number of entries to create !\n\nThe range is 1 to 5.\n\n"
                                            "Continue with this seeding event ?"))
                == ui::Answer::No)
                return RoundEnd::Skipped;
        }
    }
    // The number may come from the event and not from the prompt, so it is brought into 1 to 5
    // here for both ways.
    perTeam = qBound(1, perTeam, 5);

    // Event 7 gives 007_, or 007A with the letter A. These four characters begin the last name of
    // each computer athlete and are how a later run finds them again.
    const QString code =
        padNumber(round.eventNo, 3) + (round.eventLtr.trimmed().isEmpty() ? QStringLiteral("_") : round.eventLtr.trimmed());
    // Computer athletes of an event of gender "X" are all entered as "M".
    const QString gender = round.gender == QLatin1String("X") ? QStringLiteral("M") : round.gender;
    std::vector<db::Row> teams = meet.select(QStringLiteral("SELECT * FROM Team ORDER BY Team_no"));
    {
        // Erasing the entries and making the computer ones is one step: all of it or none.
        db::Transaction transaction(meet);
        // Keeps the chosen number with the event, so that it is offered at the next run. Relays
        // and events of type "F" are left out.
        if (!round.relay && !round.fieldRelay)
            updateEvent(round.eventPtr, QStringLiteral("Relay_size"), perTeam);
        meet.execute(round.relay ? QStringLiteral("DELETE FROM Relay WHERE Event_ptr = ?")
                                 : QStringLiteral("DELETE FROM Entry WHERE Event_ptr = ?"),
                     {round.eventPtr});
        for (const db::Row& team : teams) {
            // Where teams are linked to divisions in a meet of type 2, only teams of the event's
            // division get entries. The same test stands in the loop for the athletes below, and
            // the two must agree.
            if (settings.linkteams_todivisions && settings.Meet_meettype == 2
                && team.toInt(QStringLiteral("Team_div")) != round.divNo)
                continue;
            for (int k = 1; k <= perTeam; ++k) {
                if (round.relay) {
                    db::NewRow relay = meet.addNew(QStringLiteral("Relay"));
                    relay.set(QStringLiteral("Event_ptr"), round.eventPtr);
                    relay.set(QStringLiteral("Team_no"), team.toLong(QStringLiteral("Team_no")));
                    // At most five relays for each team, lettered A to E.
                    relay.set(QStringLiteral("Team_ltr"), QString(QChar(u'A' + k - 1)));
                    relay.update();
                }
            }
        }
        if (!round.relay) {
            // Computer athletes of an earlier run of this event: their names begin with the
            // event's code, compared as the four characters they are.
            const std::vector<db::Row> earlier = meet.select(
                QStringLiteral("SELECT Ath_no FROM Athlete WHERE upper(substr(Last_name, 1, 4)) = ?"), {code.toUpper()});
            // Must come before new athletes are made: their names begin with the same code, so a
            // deletion afterwards would take them too.
            for (const db::Row& athlete : earlier) {
                roster::DeleteAthlete(meet, athlete.toLong(QStringLiteral("Ath_no")));
                m_athletes.remove(athlete.toLong(QStringLiteral("Ath_no")));
            }
            for (const db::Row& team : teams) {
                if (settings.linkteams_todivisions && settings.Meet_meettype == 2
                    && team.toInt(QStringLiteral("Team_div")) != round.divNo)
                    continue;
                for (int k = 1; k <= perTeam; ++k) {
                    db::NewRow athlete = meet.addNew(QStringLiteral("Athlete"));
                    // The new athlete's number is needed again for the entry, which links to it.
                    const qint64 athNo = athlete.counter();
                    athlete.set(QStringLiteral("Last_name"),
                                code + QStringLiteral("-") + team.text(QStringLiteral("Team_abbr")).trimmed());
                    athlete.set(QStringLiteral("First_name"), gender + QString::number(k));
                    athlete.set(QStringLiteral("Initial"), QStringLiteral(" "));
                    athlete.set(QStringLiteral("Pref_name"), QStringLiteral(" "));
                    athlete.set(QStringLiteral("Team_no"), team.toLong(QStringLiteral("Team_no")));
                    athlete.set(QStringLiteral("Ath_Sex"), gender);
                    athlete.update();
                    db::NewRow entry = meet.addNew(QStringLiteral("Entry"));
                    entry.set(QStringLiteral("Event_ptr"), round.eventPtr);
                    entry.set(QStringLiteral("Ath_no"), athNo);
                    entry.update();
                }
            }
        }
        transaction.commit();
    }
    if (!round.relay) {
        // buildRows() looks athletes up in m_athletes, which was filled before these were made.
        // Without this step their rows would hold a number but no name or team.
        db::Query made = meet.query(
            QStringLiteral("SELECT %1 FROM Athlete WHERE upper(substr(Last_name, 1, 4)) = ?").arg(QLatin1String(AthleteFields)),
            {code.toUpper()});
        addAthletes(made);
    }
    // The rows read earlier have been deleted, and writeRound() updates by row id, so the list has
    // to be read afresh.
    round.entries =
        readRoundEntries(meet, round.eventPtr, round.relay, round.firstRound(), heatPrefix(round.round, round.firstRound()),
                         fieldsWanted(settings, options));
    return RoundEnd::Seeded;
}

// Chooses the entries that take part, fills one row of m_rows for each and sorts the rows into
// seeding order. It returns false only for an unbroken tie; a round in which nobody takes part
// gives an empty array, which settleHeats() turns away.
bool SeedingRun::buildRows(Round& round)
{
    const common::MeetSettingsRecord& settings = m_session.MeetSettings();
    const common::MeetServices& services = m_session.services();
    const bool decimalPoint = services.formats().decimalPoint;
    const bool first = round.firstRound();
    const int ordinal = roundOrdinal(round.round, round.rounds);
    const bool multiAge = round.multiAge;
    const int meetType = settings.Meet_meettype;
    const bool track = round.trackOrField == QLatin1String("T");

    // Each number's row in the qualifier list.
    QHash<qint64, int> qualifierRow;
    // Runs from the last row to the first, so that for a number listed twice the earlier, better
    // row is the one that stays in the map.
    for (int i = round.qualifiers.lastRow(); i >= 1 && round.qualifiers.rowCount() > 0; --i)
        qualifierRow.insert(round.qualifiers.value(i, 0).toLongLong(), i);
    // A shared last place leaves open who fills it, so the round is refused before any row is
    // made.
    if (!first && round.tiedOnLastPlace) {
        prompt().message(QStringLiteral("Tie for last place has not been broken for event ") + round.eventNumber
                         + (multiAge || meetType == 3 ? QStringLiteral(" in one of the age groups.") : QStringLiteral("."))
                         + QStringLiteral("\rCannot seed this event. Go back to Run Menu and break the tie using the JD "
                                          "button."));
        return false;
    }

    struct Made {
        // Points into round.entries, which must not change while the list of taken entries is in
        // use.
        const RoundEntry* entry = nullptr;
        int place = 0;
        int group = 1;
        int heatPlace = 999;
    };
    std::vector<Made> taken;
    for (const RoundEntry& entry : round.entries) {
        Made made{&entry};
        if (first) {
            // Scratched entries and alternates take no part in a first round. They stay in
            // round.entries, though, so writeRound() can clear a heat and lane they had from an
            // earlier seeding.
            if (entry.scratched || entry.alternate)
                continue;
            if (settings.use_declarationmethod && entry.declared.trimmed() != QLatin1String("D"))
                continue;
        } else {
            const qint64 number = entry.number;
            const auto found = qualifierRow.constFind(number);
            if (found == qualifierRow.constEnd())
                continue;
            // Being in the qualifier list is not enough: it holds all who had a valid place, while
            // goingOn holds those the round has room for.
            if (!round.goingOn.contains(number))
                continue;
            const int i = *found;
            made.place = cellNumber(round.qualifiers, i, 1);
            made.group = cellNumber(round.qualifiers, i, 2);
            made.heatPlace = cellNumber(round.qualifiers, i, 5);
        }
        taken.push_back(made);
    }

    const int n = int(taken.size());
    // With no entries the bounds are 0 and -1, which make an array of no rows.
    m_rows.redim(n > 0 ? 1 : 0, n > 0 ? n : -1, 0, col::Last);
    // Every row starts as this one.
    std::vector<QVariant> fresh(std::size_t(col::Last + 1), QVariant(QStringLiteral(" ")));
    fresh[col::Group] = QStringLiteral("1");
    fresh[col::RelayNo] = QStringLiteral("0");
    fresh[col::Position] = 1;
    fresh[col::HeatLaneKey] = common::HeatSortKey(0, 0);
    fresh[col::Heat] = QStringLiteral("0");
    fresh[col::Lane] = QStringLiteral("0");
    const bool sexCounts = round.gender == QLatin1String("X") && (multiAge || meetType == 3 || meetType == 4);
    // The flags for foreign and exhibition athletes concern a final that follows earlier rounds. A
    // single-round event gives out no such flags, so its rows stay in key order.
    const bool finalAfterRounds = round.rounds > 1 && round.round == QLatin1String("F");
    for (int r = 1; r <= n; ++r) {
        const Made& made = taken.at(std::size_t(r - 1));
        const RoundEntry& entry = *made.entry;
        // Each cell is stored once: the fresh row's value unless the row has its own.
        std::array<QVariant, col::Last + 1> own;
        // Holds for each column a pointer to the value to store: the shared fresh row, a text kept
        // with the athlete, or one of this row's own. This saves copying texts twice, but whatever
        // putShared() is given must live until the row is stored at the end of the loop body.
        std::array<const QVariant*, col::Last + 1> cell;
        for (int c = 0; c <= col::Last; ++c)
            cell[std::size_t(c)] = &fresh[std::size_t(c)];
        const auto put = [&](int c, QVariant value) {
            own[std::size_t(c)] = std::move(value);
            cell[std::size_t(c)] = &own[std::size_t(c)];
        };
        const auto putShared = [&](int c, const QVariant& value) { cell[std::size_t(c)] = &value; };

        int division = 0;
        int age = 0;
        QString sex = QStringLiteral(" ");
        Athlete* athlete = nullptr;
        if (!round.relay) {
            const qint64 athNo = entry.number;
            const auto it = m_athletes.find(athNo);
            if (it != m_athletes.end()) {
                athlete = &*it;
                // An athlete entered in several events is written out once for the run.
                if (!athlete->texts.made)
                    makeRowTexts(athNo, *athlete);
                const Athlete::RowTexts& texts = athlete->texts;
                if (texts.foreign && !settings.foreign_infinal && finalAfterRounds)
                    put(col::Foreign, QStringLiteral("*"));
                if (texts.exhibition && !settings.exh_infinal && finalAfterRounds)
                    put(col::Exhibition, QStringLiteral("X"));
                putShared(col::Number, texts.number);
                putShared(col::Name, texts.name);
                putShared(col::Team, texts.team);
                putShared(col::CompNo, texts.compNo);
                putShared(col::NameKey, texts.nameKey);
                putShared(col::AgeText, texts.ageText);
                const auto team = m_teams.constFind(athlete->teamNo);
                if (team != m_teams.constEnd())
                    putShared(col::TeamAbbr, texts.teamAbbr);
                // In a meet of type 4 the division comes from the entry, in one of type 3 from the
                // team. Relays take the team's division in both cases.
                if (meetType == 4)
                    division = entry.divNo;
                else if (meetType == 3 && team != m_teams.constEnd())
                    division = team->division;
                if (multiAge)
                    age = athlete->age;
                if (sexCounts)
                    sex = athlete->sex.trimmed();
            } else {
                // An entry whose athlete is not found still gets a row and a lane, with just the
                // number filled in.
                put(col::Number, QString::number(athNo));
            }
        } else {
            const qint64 teamNo = entry.teamNo;
            put(col::Number, QString::number(teamNo));
            put(col::TeamLtr, entry.teamLtr);
            put(col::RelayNo, QString::number(entry.number));
            put(col::Team, QString::number(teamNo));
            const auto team = m_teams.constFind(teamNo);
            if (team != m_teams.constEnd()) {
                put(col::Name, team->name.trimmed() + QStringLiteral(" ") + entry.teamLtr);
                division = team->division;
            }
            if (multiAge)
                age = entry.relAge;
            if (sexCounts)
                sex = entry.relSexNull ? QStringLiteral("M") : entry.relSex.trimmed();
        }

        // Group of the row.
        if ((meetType == 3 || meetType == 4 || multiAge) && round.groups.rowCount() > 0) {
            // The same rule as in gatherEntries(): an age out of range counts as the highest, so
            // both steps put the entry into the same age group.
            if (multiAge && (age < round.lowAge || age > round.highAge))
                age = round.highAge;
            for (int g = round.groups.firstRow(); g <= round.groups.lastRow(); ++g) {
                const bool sexMatches = round.groups.text(g, 5).trimmed() == sex.trimmed();
                bool match = false;
                // Column 1 of the groups is the lowest age when the event is multi-age and the
                // division otherwise. With both in use the division is in column 8, which the
                // table need not have. The first match gives the group; with none the fresh row's
                // group 1 remains.
                if ((meetType == 3 || meetType == 4) && multiAge)
                    match = sexMatches && round.groups.lastColumn() >= 8 && cellNumber(round.groups, g, 8) == division
                            && cellNumber(round.groups, g, 1) <= age && cellNumber(round.groups, g, 2) >= age;
                else if (meetType == 3 || meetType == 4)
                    match = sexMatches && cellNumber(round.groups, g, 1) == division;
                else
                    match = sexMatches && cellNumber(round.groups, g, 1) <= age && cellNumber(round.groups, g, 2) >= age;
                if (match) {
                    put(col::Group, round.groups.text(g, 0).trimmed());
                    break;
                }
            }
        }
        // Seed mark, place rank and class.
        OrderKeyParts parts;
        parts.laterRound = !first;
        parts.timeOnly = round.timeOnly;
        parts.track = track;
        parts.decimalPoint = decimalPoint;
        parts.classRank = QStringLiteral("1");
        if (!first) {
            const QString earlierRound = (round.round == QLatin1String("S") && round.rounds == 4) ? QStringLiteral("Qtr_")
                                         : (round.round == QLatin1String("F") && round.rounds >= 3)
                                             ? QStringLiteral("Sem_")
                                             : QStringLiteral("Pre_");
            const RoundEntry::Result& earlier = entry.results(earlierRound);
            parts.seedMark = markText(earlier.time, decimalPoint);
            if (round.advancement == QLatin1String("P")) {
                // The rule of the round before, as in readRoundContext(). A heat place beyond it
                // becomes 0, which the key writes as 999, behind those who qualified by place.
                const int top = round.topNo[qBound(1, ordinal - 1, 3)];
                int heatPlace = earlier.jdHeatPlace;
                if (heatPlace <= 0)
                    heatPlace = earlier.heatPlace;
                parts.placeRank = heatPlace <= top ? heatPlace : 0;
            }
            // Read from the cell, so it has to come after the group has been looked up. An
            // unmatched entry gives 1 from the fresh row.
            parts.group = int(common::LeadingNumber(cell[col::Group]->toString()));
            parts.earlierPlace = made.place;
            put(col::Place, QString::number(made.place));
        } else {
            QString exhibition = QStringLiteral(" ");
            if (settings.seed_exhlast) {
                // A single round uses the final's exhibition field, the first of several rounds
                // that of the preliminaries. An athlete whose own status is exhibition counts as
                // such whatever the entry says.
                exhibition = round.rounds == 1 ? entry.finExh : entry.preExh;
                if (athlete && athlete->texts.exhibition)
                    exhibition = QStringLiteral("X");
            }
            // A sub-event has no seed marks, so all its entries go by random draw, unless
            // reorderRows() sorts them anew or the heats are copied from the sub-event before.
            parts.seedMark = round.multPtr > 0 ? QStringLiteral("0")
                                               : markText(entry.seedMark, decimalPoint);
            if (round.seedByPlace) {
                const int seedPlace = entry.seedPlace;
                // Track rows sort ascending, so the seed place serves as it is, and one beyond the
                // limit becomes 0, meaning 999. Field rows sort descending, so the rank is turned
                // round: place 1 gives 999, place 2 gives 998, and those outside the top places
                // get 1.
                if (track)
                    parts.placeRank = seedPlace <= round.topPlaces ? seedPlace : 0;
                else
                    parts.placeRank = (seedPlace >= 1 && seedPlace <= round.topPlaces) ? 1000 - seedPlace : 1;
            }
            // Column 2 of the status table holds the class rank, in row 11 for exhibition entries
            // and in row 7 for the others. Should the table be empty, all get rank "2".
            const int statusRow = exhibition.trimmed().toUpper() == QLatin1String("X") ? 11 : 7;
            parts.classRank = m_statusCodes.rowCount() > 0 ? m_statusCodes.text(statusRow, 2) : QStringLiteral("2");
        }
        // Type "B" drops the mark, so where the key would use it a random draw takes its place.
        // The text shown for the mark is made from the same value and shows no mark either.
        if (round.seedingType == QLatin1String("B") && round.multPtr == 0)
            parts.seedMark = QStringLiteral("0");
        const OrderKey key = MakeOrderKey(parts, m_random);
        put(col::SeedMark, key.markText);
        put(col::OrderKey, key.key);
        const double markValue = common::LeadingNumber(parts.seedMark, decimalPoint ? u'.' : u',');
        put(col::MarkText,
                   common::FormatMark(float(markValue), round.trackOrField, round.measure, round.kind, QStringLiteral("Y"),
                                      false, false, false, false, services));
        for (int c = 0; c <= col::Last; ++c)
            m_rows.set(r, c, *cell[std::size_t(c)]);
    }
    // The direction comes from the same three facts as the key. Sorting the other way would put
    // entries without a mark first.
    if (n > 0)
        common::XArraySort().Sort(m_rows, col::OrderKey,
                                  SortsDescending(track, !first, round.timeOnly) ? QStringLiteral("DESC")
                                                                                 : QStringLiteral("ASC"));
    // The key ranks heat-place qualifiers before the group: left so, the groups would interleave
    // and each run of one group's rows would be dealt into heats of its own.
    if (n > 0 && round.byGroup(settings))
        KeepGroupsTogether(m_rows);
    return true;
}

// Applies the two orders that the key of buildRows() does not cover. It must run before
// settleHeats(), whose break points are row numbers and would point at other athletes if the rows
// moved later.
void SeedingRun::reorderRows(Round& round)
{
    const common::MeetSettingsRecord& settings = m_session.MeetSettings();
    if (m_rows.rowCount() == 0)
        return;
    // Needed when at least one of the two kinds is barred from the final. The flags in the rows
    // already say which, so a permitted kind stays where it is.
    if (round.round == QLatin1String("F") && round.rounds > 1 && (!settings.foreign_infinal || !settings.exh_infinal))
        MoveFlaggedAthletesBack(m_rows, round.lanes);
    if (round.seedingType == QLatin1String("C") && round.multPtr > 0) {
        db::Database& meet = m_session.MeetDatabase();
        for (int r = 1; r <= m_rows.lastRow(); ++r) {
            const auto total = meet.selectFirst(
                QStringLiteral("SELECT SUM(Fin_points) AS total FROM Entrymulti WHERE Ath_no = ? AND Event_ptr = ?"),
                {qint64(cellNumber(m_rows, r, col::Number)), round.eventPtr});
            // Sorts by the points gained so far in the whole multi-event. Padding to five digits
            // makes the text sort work: 980 is written 00980 and so comes after 03120 in the
            // descending order.
            m_rows.set(r, col::OrderKey, padNumber(total ? total->toLong(QStringLiteral("total")) : 0, 5));
        }
        common::XArraySort().Sort(m_rows, col::OrderKey, QStringLiteral("DESC"));
    }
}

// Settles the number of heats, the lanes and the rules, first by calculation and then by asking.
// Without questions the calculated values stand. Answers go into the round, and those that later
// rounds depend on go into the event as well. Skipped means that this event is given up, StopRun
// that the whole run is.
SeedingRun::RoundEnd SeedingRun::settleHeats(Round& round, common::GridArray& list, int row, const SeedingOptions& options)
{
    ui::Prompt& prompt = this->prompt();
    const int n = m_rows.rowCount();
    if (n == 0)
        return RoundEnd::Skipped;
    // Checked before the heats are counted, since HeatCountFor() returns 0 heats for 0 lanes and
    // the round would be written with nobody placed.
    if (round.lanes < 1) {
        prompt.message(round.eventTitle + QStringLiteral(" cannot be seeded: its number of lanes per heat is 0."));
        return RoundEnd::Skipped;
    }
    const HeatCount count = HeatCountFor(n, round.lanes);
    round.heats = count.heats;
    // One group of all rows until the user picks break points.
    round.breakPoints = {n};

    // Sub-events of type "B" take their heats from the sub-event before and those of type "C" are
    // ranked by points, so neither has anything to ask.
    if (!options.askQuestions
        || (round.multPtr > 0 && (round.seedingType == QLatin1String("B") || round.seedingType == QLatin1String("C"))))
        return RoundEnd::Seeded;

    const bool track = round.trackOrField == QLatin1String("T");
    const bool alleyRule = round.laneRule == QLatin1String("D") || round.laneRule == QLatin1String("E");
    // Break points replace the usual dealing, so they are offered only for a single round that is
    // neither seeded by place nor, on the track, under lane rule "D" or "E".
    if (round.rounds == 1 && !round.seedByPlace && !(track && alleyRule)) {
        const ui::Answer answer =
            prompt.yesNoCancel(QStringLiteral("Pick break points for ") + round.eventTitle + QStringLiteral(" ?"));
        if (answer == ui::Answer::Cancel)
            return RoundEnd::StopRun;
        if (answer == ui::Answer::Yes) {
            if (round.multiAge) {
                const bool masters = m_session.MeetSettings().Meet_class == 6;
                for (int r = 1; r <= n; ++r) {
                    const int group = cellNumber(m_rows, r, col::Group);
                    // Brings each age group together so that a break can fall between groups. The
                    // row number behind the group keeps the order within it: group 2, row 5 gives
                    // 0020005. In a meet of class 6 the group is taken from 999, so the highest
                    // group number comes first.
                    m_rows.set(r, col::OrderKey, padNumber(masters ? 999 - group : group, 3) + padNumber(r, 4));
                }
                common::XArraySort().Sort(m_rows, col::OrderKey);
            }
            // The user ticks the rows after which a heat ends; the last row always ends one.
            common::GridArray pad;
            beforeAsking();
            if (BuildSeedPreviewArray(pad, m_rows, round.relay ? QStringLiteral("R") : QStringLiteral("I"),
                                      round.eventNumber, round.title)
                && m_questions.pickBreakPoints(pad, round.rounds, round.trackOrField)) {
                round.breakPoints.clear();
                // i counts from 1 whatever the pad's first row is, because break points refer to
                // rows of m_rows. Ten rows with a tick at the fourth give 4 and 10.
                for (int r = pad.firstRow(), i = 1; r <= pad.lastRow(); ++r, ++i)
                    if (pad.boolean(r, 6) || r == pad.lastRow())
                        round.breakPoints.append(i);
                round.breakPointsPicked = true;
            }
            // Returns whether or not ticks were kept: a Yes here takes the place of the seeding
            // dialog. Without ticks the calculated number of heats stands.
            return RoundEnd::Seeded;
        }
    }

    const QString w = heatWord(round.trackOrField, round.round, round.rounds);
    const QString name = roundName(round.round);
    const bool p4 = round.round == QLatin1String("P") && round.rounds == 4;
    const QString nextName = p4 ? QStringLiteral("Quarter-Finals") : QStringLiteral("Semi-Finals");
    // Preliminaries of three or four rounds ask for two counts, their own heats and those of the
    // next round. Semi-finals and finals after other rounds ask for none, as their heats follow
    // from the qualifiers. The rest ask for one.
    QString formType = QStringLiteral("A");
    if (round.round == QLatin1String("P") && round.rounds >= 3)
        formType = QStringLiteral("B");
    else if (round.round == QLatin1String("S") || (round.round == QLatin1String("F") && round.rounds > 1))
        formType = QStringLiteral("C");
    const QString offeredRule = round.rounds == 1                     ? round.rules.timedFinalRule
                                : round.round == QLatin1String("P") ? round.rules.round1Rule
                                                                      : round.rules.round234Rule;

    AdvanceFormulaValues values;
    values.EventName = round.eventTitle + QStringLiteral(" ") + name;
    values.InLanes = round.inLanes;
    values.EntriesLabel = QStringLiteral("Number of entries for ") + name + QStringLiteral(" : ") + QString::number(n);
    const auto setupFor = [&](int k) {
        return QStringLiteral("Set-up is for ") + QString::number(k) + QStringLiteral(" ") + w
               + (k > 1 ? QStringLiteral("s") : QString()) + QStringLiteral(", ") + QString::number(round.lanes)
               + QStringLiteral(" per ") + w;
    };
    if (round.round == QLatin1String("Q"))
        values.LanesLabel = setupFor(round.quarterHeats);
    else if (round.round == QLatin1String("S"))
        values.LanesLabel = setupFor(round.semiHeats);
    else if (round.round == QLatin1String("F") && round.rounds > 1)
        values.LanesLabel = setupFor(round.finalHeats);
    else
        values.LanesLabel = QStringLiteral("Set for ") + QString::number(round.lanes)
                            + (round.relay ? QStringLiteral(" relays per ") : QStringLiteral(" athletes per ")) + w;
    // Later rounds and events in lanes are asked for the number of heats. Otherwise lanes set no
    // limit and the question is how many go into one heat.
    const bool byHeat = !round.firstRound() || round.inLanes;
    const QString heats = QString::number(round.heats);
    if (byHeat && round.round != QLatin1String("Q")) {
        values.HeatCnt = round.heats;
        values.MinHeatCnt = round.heats;
        values.MaxHeatCnt = count.maximum;
        values.HeatLabel = QStringLiteral("Number of ") + w + QStringLiteral("s for ") + name + QStringLiteral(" (")
                           + heats + QStringLiteral(" to ") + QString::number(count.maximum) + QStringLiteral(") :");
    } else if (byHeat) {
        // The quarter-final dialog asks about the next round: its one count is the number of
        // semi-final heats, from 1 up to the heats of this round. The answer is stored accordingly
        // below.
        values.HeatCnt = round.semiHeats;
        values.MinHeatCnt = 1;
        values.MaxHeatCnt = round.heats;
        values.HeatLabel = QStringLiteral("Number of ") + w + QStringLiteral("s for ") + nextName
                           + QStringLiteral(" (1 to ") + heats + QStringLiteral(") :");
    } else {
        // 30 entries allow up to 39 in a heat. When the entries plus 9 come to less than the
        // present setting, the limit is that setting plus 9, so that the offered value lies within
        // the range. The cap is 160, or 400 for cross country.
        int limit = n + 9;
        if (limit < round.lanes)
            limit = round.lanes + 9;
        limit = qMin(limit, round.crossCountry ? 400 : 160);
        values.HeatCnt = round.lanes;
        values.MinHeatCnt = 1;
        values.MaxHeatCnt = limit;
        values.HeatLabel = (round.relay ? QStringLiteral("Number of relays per ") : QStringLiteral("Number of athletes per "))
                           + w + QStringLiteral(" (1 to ") + QString::number(limit) + QStringLiteral(") :");
    }
    values.ByHeat = byHeat;
    values.AdvToHeatLabel = QStringLiteral("Number of ") + w + QStringLiteral("s for ") + nextName
                            + QStringLiteral(" (1 to ") + heats + QStringLiteral(") :");
    values.AdvToHeatCnt = p4 ? round.quarterHeats : round.semiHeats;
    values.RandomRuleLtr = offeredRule;
    values.ShowCloseGaps = round.round == QLatin1String("P") && round.rounds > 1;
    values.FormType = formType;
    values.NewCloseGaps = round.rules.round1CloseGaps;
    beforeAsking();
    m_questions.seedingDialog(values);

    // Asked after a dialog was cancelled. A No does not bring the dialog back: seeding goes on
    // with the values that were in force before it.
    const auto cancelRound = [&]() {
        return prompt.yesNo(QStringLiteral("Cancel seeding event ") + round.eventTitle + QStringLiteral(" ?"))
               == ui::Answer::Yes;
    };
    const bool hasEvent = round.event.has_value() && round.multPtr == 0;
    if (values.Accepted) {
        if (byHeat) {
            // The count is taken as heats of this round only where that was the question: in a
            // quarter-final it meant the semi-finals, and form "C" asked for none.
            if (round.round != QLatin1String("Q") && formType != QLatin1String("C"))
                round.heats = values.NewHeatCnt;
        } else if (values.NewHeatCnt >= 1) {
            // The answer is the new size of a heat, so the heats are counted again: 30 entries
            // with 12 in a heat make 3. The size is stored in the event and in the list, which
            // would otherwise go on showing the old number.
            round.lanes = values.NewHeatCnt;
            round.heats = HeatCountFor(n, round.lanes).heats;
            if (hasEvent)
                updateEvent(round.eventPtr, QStringLiteral("Num_prelanes"), round.lanes);
            list.set(row, seedcol::Lanes, QString::number(round.lanes));
        }
        // The rules go into this round's copy. The next round starts from the meet's settings
        // again.
        if (round.rounds == 1) {
            round.rules.timedFinalRule = values.NewRandomRuleLtr;
        } else if (round.round == QLatin1String("P")) {
            round.rules.round1Rule = values.NewRandomRuleLtr;
            round.rules.round1CloseGaps = values.NewCloseGaps;
        } else {
            round.rules.round234Rule = values.NewRandomRuleLtr;
        }
        // Only some rounds settle the heats of the round after them. The quarter-final's answer is
        // in NewHeatCnt, because that was its single question; the preliminaries have theirs in
        // the second count.
        bool nextChanged = true;
        if (p4)
            round.quarterHeats = values.NewAdvToHeatCnt;
        else if (round.round == QLatin1String("P") && round.rounds == 3)
            round.semiHeats = values.NewAdvToHeatCnt;
        else if (round.round == QLatin1String("Q"))
            round.semiHeats = values.NewHeatCnt;
        else
            nextChanged = false;
        if (nextChanged && hasEvent) {
            updateEvent(round.eventPtr, QStringLiteral("Heats_insemi"), round.semiHeats);
            updateEvent(round.eventPtr, QStringLiteral("Heats_inqtr"), round.quarterHeats);
        }
    } else if (cancelRound()) {
        return RoundEnd::Skipped;
    }

    // Asked in each round but the final when advancement is by place. It uses the heats and
    // next-round heats just settled, so it has to follow the seeding dialog.
    if (round.advancement == QLatin1String("P") && round.rounds > 1 && round.round != QLatin1String("F")) {
        AdvFormulaValues formula;
        formula.EventName = values.EventName;
        formula.NumHeats = round.heats;
        formula.RndLtr = round.round;
        formula.NumRnds = round.rounds;
        formula.HeatsInNextRnd = p4 ? round.quarterHeats
                                 : ((round.round == QLatin1String("P") && round.rounds == 3) || round.round == QLatin1String("Q"))
                                     ? round.semiHeats
                                     : round.finalHeats;
        formula.LanesInNextRnd = round.nextRoundLanes;
        formula.CurNumAdvByPlace = round.previousPlaceQualifiers;
        beforeAsking();
        m_questions.advancementFormula(formula);
        if (formula.Accepted) {
            // The number in the field names: 1 for the preliminaries, 2 for the quarter-finals or
            // for the semi-finals of three rounds, 3 for the semi-finals of four.
            // readRoundContext() of the next round reads Top_no back under the same number.
            const int k = round.round == QLatin1String("P")                                   ? 1
                          : (round.round == QLatin1String("Q") || round.rounds == 3) ? 2
                                                                                        : 3;
            if (hasEvent) {
                updateEvent(round.eventPtr, QStringLiteral("Top_no%1").arg(k), formula.TopManyByPlace);
                updateEvent(round.eventPtr, QStringLiteral("Next_Best%1").arg(k), formula.NumByTime);
                updateEvent(round.eventPtr, QStringLiteral("Heatsin_Rnd%1").arg(k), round.heats);
            }
        } else if (cancelRound()) {
            return RoundEnd::Skipped;
        }
    }

    // The seeding dialog serves once more, now for the number of alleys, with values overwritten
    // where the question differs.
    if (track && round.laneRule == QLatin1String("D")) {
        values.HeatCnt = round.alleys;
        values.MinHeatCnt = 1;
        values.MaxHeatCnt = 10;
        values.HeatLabel = QStringLiteral("Number of alleys per ") + w + QStringLiteral(" (1 to 10) :");
        values.ByHeat = false;
        values.FormType = QStringLiteral("A");
        // The same structure still holds the answer of the first showing. Without the reset a
        // cancelled dialog could pass for an accepted one.
        values.Accepted = false;
        beforeAsking();
        m_questions.seedingDialog(values);
        // Cancelling here just keeps the present number of alleys; the round is not given up.
        if (values.Accepted) {
            round.alleys = values.NewHeatCnt;
            if (hasEvent)
                updateEvent(round.eventPtr,
                            QStringLiteral("Rnd%1_alleys").arg(roundOrdinal(round.round, round.rounds)), round.alleys);
        }
    }
    return RoundEnd::Seeded;
}

// Deals the rows into heats and lanes and stores the result in one transaction. It returns false
// only when a sub-event finds no heats to take over. Leaving before commit(), by that return or by
// an exception, undoes the clearing and the status too.
bool SeedingRun::writeRound(Round& round)
{
    db::Database& meet = m_session.MeetDatabase();
    ui::Prompt& prompt = this->prompt();
    const common::MeetSettingsRecord& settings = m_session.MeetSettings();
    const int n = m_rows.lastRow();
    // Collects what the dealing has to say. It is shown after the commit, so no message window
    // holds up the open transaction.
    ui::Messages messages;

    // Clearing, the status and every row's heat and lane are one step: a failure leaves the
    // round as it was.
    db::Transaction transaction(meet);
    QStringList order = emptyLaneOrder(round.lanes);
    common::GetLaneOrder(order, round.trackOrField, round.lanes, round.laneRule, round.eventPtr, meet, m_random,
                         messages);

    const auto dealBreakGroups = [&](HeatDealer& dealer, const QString& laneRule, int rounds, const QString& letter) {
        // Break groups need not be as large as a normal heat, so the dealer gets a function with
        // which it can have a lane order made for another number of positions.
        const auto flightOrder = [&](int positions) {
            QStringList flight = emptyLaneOrder(positions);
            common::GetLaneOrder(flight, round.trackOrField, positions, laneRule, round.eventPtr, meet, m_random,
                                 messages);
            return flight;
        };
        TimedFinalRound timed{round.heatOrder, rounds, laneRule, round.inLanes, letter, round.trackOrField, true};
        dealer.DealBreakPointGroups(round.breakPoints, round.lanes, order, flightOrder, timed);
    };

    if (round.multPtr > 0) {
        // Clears all athletes of the sub-event first, so that one who no longer takes part keeps
        // no lane from an earlier seeding.
        meet.execute(QStringLiteral("UPDATE Entrymulti SET Fin_heat = 0, Fin_lane = 0 WHERE Mult_ptr = ?"),
                     {round.multPtr});
        if (round.seedingType == QLatin1String("B")
            && !WriteSubEventHeatLane(round.eventPtr, round.multPtr, round.multiEventNo)) {
            prompt.message(QStringLiteral("problem seeding event "));
            return false; // the transaction rolls back: the sub-event keeps its heats
        }
        meet.execute(QStringLiteral("UPDATE Eventmulti SET Event_stat = ? WHERE Event_ptr = ? AND Mult_ptr = ?"),
                     {QStringLiteral("1"), round.eventPtr, round.multPtr});
        if (round.seedingType != QLatin1String("B")) {
            RoundRules rules = round.rules;
            // Set in a copy, so that a sub-event is dealt under rule "A" whatever the meet's
            // setting for timed finals is, and round.rules stays as it was.
            rules.timedFinalRule = QStringLiteral("A");
            HeatDealer dealer(m_rows, settings, rules, m_random, messages);
            if (!round.breakPointsPicked) {
                TimedFinalRound timed{round.heatOrder, 1, round.laneRule, round.inLanes, QStringLiteral("F"),
                                      round.trackOrField, false};
                dealer.AssignLanes(round.heats, order, round.lanes, 1, 1, n, timed);
            } else {
                dealBreakGroups(dealer, QStringLiteral("C"), 1, QStringLiteral("F"));
            }
            for (int r = 1; r <= n; ++r) {
                const qint64 athNo = cellNumber(m_rows, r, col::Number);
                const int heat = cellNumber(m_rows, r, col::Heat);
                const int lane = cellNumber(m_rows, r, col::Lane);
                // The count of changed rows tells whether the athlete has a row for this sub-event
                // yet. If it is 0, one is added with the same values.
                if (meet.execute(QStringLiteral("UPDATE Entrymulti SET Fin_heat = ?, Fin_lane = ? WHERE Ath_no = ? AND "
                                                "Mult_ptr = ?"),
                                 {heat, lane, athNo, round.multPtr})
                    == 0) {
                    db::NewRow entry = meet.addNew(QStringLiteral("Entrymulti"));
                    entry.set(QStringLiteral("Ath_no"), athNo);
                    entry.set(QStringLiteral("Event_ptr"), round.eventPtr);
                    entry.set(QStringLiteral("Mult_ptr"), round.multPtr);
                    entry.set(QStringLiteral("Fin_heat"), heat);
                    entry.set(QStringLiteral("Fin_lane"), lane);
                    entry.update();
                }
            }
        }
        transaction.commit();
        messages.show(prompt);
        return true;
    }

    const QString prefix = heatPrefix(round.round, round.firstRound());
    HeatDealer dealer(m_rows, settings, round.rules, m_random, messages);
    SnakeRound snake{round.heatOrder, round.inLanes, round.round, qint32(round.distance.toDouble()),
                     round.rounds,    round.laneRule, round.advancement, round.topNo[1], round.nextBest1};
    QString status;
    if (round.firstRound()) {
        status = QStringLiteral("1");
        // Type "D" and the preliminaries, except those of type "C", are spread over the heats in
        // serpentine fashion. All other first rounds fill the heats as timed finals, by the picked
        // break points if there are any.
        if (round.seedingType == QLatin1String("D")
            || (round.round == QLatin1String("P") && round.seedingType != QLatin1String("C"))) {
            dealer.SnakeFillHeats(round.heats, order, round.lanes, snake);
        } else if (!round.breakPointsPicked) {
            TimedFinalRound timed{round.heatOrder, round.rounds, round.laneRule, round.inLanes, round.round,
                                  round.trackOrField, false};
            dealer.AssignLanes(round.heats, order, round.lanes, 1, 1, n, timed);
        } else {
            dealBreakGroups(dealer, round.laneRule, round.rounds, round.round);
        }
    } else {
        const bool byGroup = round.byGroup(settings);
        int firstHeat = 1;
        int a = 1;
        int snakeHeats = 0;
        // Takes one run of rows of the same group at a time. This depends on KeepGroupsTogether()
        // having put each group in one piece; a split group would get two sets of heats.
        while (a <= n) {
            const int group = cellNumber(m_rows, a, col::Group);
            int b = a;
            while (b + 1 <= n && cellNumber(m_rows, b + 1, col::Group) == group)
                ++b;
            // With 8 lanes a group of 10 rows gets heats 1 and 2, and a following group of 6
            // starts at firstHeat 3 with one heat. Where rounds are not dealt by group, the
            // settled number of heats is used.
            const int heats = byGroup ? qMax(1, HeatCountFor(b - a + 1, round.lanes).heats) : round.heats;
            if (round.round == QLatin1String("F")) {
                TimedFinalRound timed{round.heatOrder, round.rounds, round.laneRule, round.inLanes, round.round,
                                      round.trackOrField, false};
                dealer.AssignLanes(heats, order, round.lanes, firstHeat, a, b, timed);
            } else if (round.multiAge) {
                dealer.SnakeFillHeatRange(heats, order, round.lanes, round.heatOrder, firstHeat, a, b);
            } else {
                // The serpentine deal takes every row at once: once, with the heats of all groups.
                snakeHeats += heats;
            }
            firstHeat += heats;
            a = b + 1;
        }
        // The sum over the groups counts only when each group has heats of its own; otherwise it
        // would not be the number of heats settled for the round.
        if (snakeHeats > 0)
            dealer.SnakeFillHeats(byGroup ? snakeHeats : round.heats, order, round.lanes, snake);
        // Semi-finals give 2 in an event of three rounds and 3 in one of four; a final gives the
        // number of its rounds. alreadySeeded() looks for these digits.
        status = round.round == QLatin1String("Q")   ? QStringLiteral("2")
                 : round.round == QLatin1String("S") ? QString::number(round.rounds - 1)
                                                     : QString::number(round.rounds);
    }
    meet.execute(QStringLiteral("UPDATE Event SET Event_stat = ? WHERE Event_ptr = ?"), {status, round.eventPtr});

    // Every entry of the event gets the heat and lane it was dealt, or none; a row is written
    // only where that changes, found by the row it was read from in this transaction (a seek
    // by its key cost as much again as the write) and still checked against its key.
    QHash<qint64, std::pair<int, int>> dealt;
    // Keyed by what identifies an entry in round.entries: the relay's number, or the athlete's. A
    // relay row's Number column holds the team, which may have several relays and would not do as
    // a key.
    for (int r = 1; r <= n; ++r)
        dealt.insert(qint64(cellNumber(m_rows, r, round.relay ? col::RelayNo : col::Number)),
                     {cellNumber(m_rows, r, col::Heat), cellNumber(m_rows, r, col::Lane)});
    const QString write =
        round.relay
            ? QStringLiteral("UPDATE Relay SET %1heat = ?, %1lane = ? WHERE rowid = ? AND Team_no = ? AND Event_ptr = ? "
                             "AND Relay_no = ?")
                  .arg(prefix)
            : QStringLiteral("UPDATE Entry SET %1heat = ?, %1lane = ? WHERE rowid = ? AND Ath_no = ? AND Event_ptr = ?")
                  .arg(prefix);
    for (const RoundEntry& entry : round.entries) {
        const qint64 key = entry.number;
        // An entry that was not dealt, such as a scratched one, gets heat 0 and lane 0, which
        // removes a place left from an earlier seeding.
        const std::pair<int, int> place = dealt.value(key, {0, 0});
        if (entry.placed && entry.heat == place.first && entry.lane == place.second)
            continue;
        // The values must follow the order of the question marks in the matching statement; the
        // two statements name their keys in different orders.
        meet.execute(write, round.relay ? QVariantList{place.first, place.second, entry.rowid, entry.teamNo,
                                                       round.eventPtr, key}
                                        : QVariantList{place.first, place.second, entry.rowid, key, round.eventPtr});
    }
    transaction.commit();
    messages.show(prompt);
    return true;
}

// Gives the athletes of a sub-event the heats and lanes they had in the sub-event numbered one
// lower. It returns false when there is no such sub-event or it has no entries. It opens no
// transaction of its own and relies on that of writeRound(), which has already cleared the old
// heats.
bool SeedingRun::WriteSubEventHeatLane(qint64 eventPtr, qint64 multPtr, int multiEventNo)
{
    db::Database& meet = m_session.MeetDatabase();
    const std::vector<db::Row> subEvents = meet.select(
        QStringLiteral("SELECT Mult_ptr, MultiEvent_no FROM Eventmulti WHERE Event_ptr = ? ORDER BY Mult_ptr"), {eventPtr});
    qint64 previous = 0;
    for (const db::Row& sub : subEvents) {
        if (sub.toInt(QStringLiteral("MultiEvent_no")) == multiEventNo - 1) {
            previous = sub.toLong(QStringLiteral("Mult_ptr"));
            break;
        }
    }
    // The first sub-event of an event ends here too, unless one with a number lower by one exists.
    if (previous == 0)
        return false;
    const std::vector<db::Row> entries = meet.select(
        QStringLiteral("SELECT Ath_no, Fin_heat, Fin_lane FROM Entrymulti WHERE Mult_ptr = ? ORDER BY Ath_no"), {previous});
    if (entries.empty())
        return false;
    for (const db::Row& entry : entries) {
        const qint64 athNo = entry.toLong(QStringLiteral("Ath_no"));
        const int heat = entry.toInt(QStringLiteral("Fin_heat"));
        const int lane = entry.toInt(QStringLiteral("Fin_lane"));
        // Updates the athlete's row or, if none was changed, adds it. Athletes who were not in the
        // earlier sub-event are not touched and keep the 0 that writeRound() set.
        if (meet.execute(QStringLiteral("UPDATE Entrymulti SET Fin_heat = ?, Fin_lane = ? WHERE Ath_no = ? AND Mult_ptr = ?"),
                         {heat, lane, athNo, multPtr})
            == 0) {
            db::NewRow row = meet.addNew(QStringLiteral("Entrymulti"));
            row.set(QStringLiteral("Ath_no"), athNo);
            row.set(QStringLiteral("Event_ptr"), eventPtr);
            row.set(QStringLiteral("Mult_ptr"), multPtr);
            row.set(QStringLiteral("Fin_heat"), heat);
            row.set(QStringLiteral("Fin_lane"), lane);
            row.update();
        }
    }
    return true;
}

} // namespace velmora::seeding
