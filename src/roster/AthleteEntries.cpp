/*
 * Backs a grid that shows one athlete's events, one event per row, and writes changes to the
 * Entry, Relay and Relaynames tables. LoadAthleteEntries comes first: it sets the current athlete,
 * the entry counts, the cached table rows and the grid cells that the other methods read. Clicks
 * pass through BeforeColEdit and RowColChange, typed text through BeforeColUpdate, and each
 * returns a GridAction that tells the caller whether to cancel, open the cell or run a posted
 * follow-up such as a reload. Changes made through these calls test the event lock before they
 * write in a transaction. Relay work shares CurrentRelayLetter and goes through a free-slot search
 * that is repeated inside the write.
 */
#include "roster/AthleteEntries.h"

#include "common/AthleteLookups.h"
#include "common/EventTitles.h"
#include "common/MarkDisplay.h"
#include "common/Names.h"
#include "common/QualifyingStandards.h"
#include "platform/errors/Error.h"
#include "roster/EntryMarkReader.h"
#include "roster/RelayLegStore.h"
#include "platform/errors/WriteRefusal.h"

#include <QDate>
#include <QSet>

#include <cmath>

namespace velmora::roster {

namespace C = EntriesCol;

namespace {

// An unset cell holds one space, not an empty string. fillRelayCells compares cells with this
// exact value, while other tests trim first, so a cell reset to an empty string would no longer
// count as unset there.
const QString Blank = QStringLiteral(" ");

// Each byte becomes one character, so the literals passed in must stay within Latin-1; a UTF-8
// accent would come out as two characters.
QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// The whole number a text begins with, as the grid's numbers are read.
qint64 leadingNumber(const QString& text)
{
    // One optional sign and then digits are taken. " 12A" gives 12, while "A1", "-" and blank text
    // give 0 because the conversion of an empty or signed-only text fails to 0. Callers therefore
    // cannot tell a missing number from a real zero.
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+')))
        ++end;
    while (end < t.size() && t[end].isDigit())
        ++end;
    return t.left(end).toLongLong();
}

// A status text occurs in a guard set; the empty text occurs in every set.
bool statusIn(const QString& status, const QString& set)
{
    // This is a substring test: in "A2B3CS" a status of "B" is found, and so is "2B", but "AB" is
    // not.
    return set.contains(status);
}

// A null stays empty instead of becoming 0, which lets fillEntryCells tell a heat without a lane,
// "2/", from one with lane zero, "2/0".
QString numberText(const db::Row& row, const QString& field)
{
    return row.isNull(field) ? QString() : QString::number(row.toLong(field));
}

} // namespace

// Gives every column a defined value before event data goes in. Two defaults double as markers:
// event number "0" in row 1 tells guardedRowColChange that there are no events, and event pointer
// "0" makes listedEvents pass over the row. Flags are stored as booleans and numbers as text, and
// later writes keep to that.
void InitEntriesRow(common::GridArray& array, int row)
{
    array.set(row, C::EvtNo, s("0"));
    array.set(row, C::Title, s("None"));
    array.set(row, C::Entered, false);
    array.set(row, C::Mark, Blank);
    array.set(row, C::Conversion, Blank);
    array.set(row, C::Scr, false);
    array.set(row, C::Alt, false);
    array.set(row, C::Exh, false);
    array.set(row, C::Pl, Blank);
    array.set(row, C::Relay, Blank);
    array.set(row, C::PPos, Blank);
    array.set(row, C::FPos, Blank);
    array.set(row, C::Kind, s("I"));
    array.set(row, C::EventPtr, s("0"));
    array.set(row, C::Rounds, s("1"));
    array.set(row, C::Dist, s("0"));
    array.set(row, C::Stroke, s("A"));
    array.set(row, C::HeatLane, Blank);
    array.set(row, C::Lanes, s("0"));
    array.set(row, C::Division, Blank);
    array.set(row, C::Gender, s("M"));
    array.set(row, C::Stat, s("U"));
    array.set(row, C::SeedMeas, s("M"));
    array.set(row, C::MultiAge, false);
    array.set(row, C::LowAge, s("0"));
    array.set(row, C::HighAge, s("109"));
    array.set(row, C::Dec, Blank);
    array.set(row, C::Notes, Blank);
    array.set(row, C::TrkField, s("T"));
    array.set(row, C::RelayNo, s("0"));
}

// Gives each lookup array one row, so the loops and cell reads have bounds to work with before the
// first load.
AthleteEntries::AthleteEntries(db::Database& meet, const common::MeetServices& services, ui::Prompt& prompt)
    : m_meet(meet), m_services(services), m_prompt(prompt)
{
    EntriesArray.redim(1, 1, 0, C::Count - 1);
    InitEntriesRow(EntriesArray, 1);
    // Division list used when the view brings none. Its single row pairs a blank name with -1, so
    // clearing a division stores -1, which a load shows as blank again, and any typed name is
    // refused.
    m_noDivisions.redim(1, 1, 0, 1);
    m_noDivisions.set(1, 0, Blank);
    m_noDivisions.set(1, 1, s("-1"));
    ConvTextArray.redim(1, 1, 0, 1);
    // Key 0 belongs to no event; FetchCellTip tests for a nonzero pointer so that this row never
    // matches.
    ConvTextArray.set(1, 0, 0);
    ConvFormulaArray.redim(1, 1, 0, 5);
    ConvFormulaArray.set(1, 0, 0);
}

QList<qint64> AthleteEntries::listedEvents() const
{
    QList<qint64> events;
    for (int r = 1; r <= EntriesArray.lastRow(); ++r) {
        // An empty grid still has one row, with pointer 0, and that row is no event.
        if (eventPtr(r) != 0)
            events << eventPtr(r);
    }
    return events;
}

// ---------------------------------------------------------------- loading

bool AthleteEntries::LoadAthleteEntries(qint64 athNo, const EntriesView& view)
{
    // The view is kept for later edits, which read its team status and division list. The list is
    // held by pointer, so it must stay alive until the next load.
    m_view = view;
    // fillEntryCells and updateDivision dereference the list without a test and rely on this.
    if (!m_view.DivisionsArray)
        m_view.DivisionsArray = &m_noDivisions;
    const common::MeetSettingsRecord& st = settings();

    // The division limit is 99 unless a birth-date division below sets another.
    DivMaxEntries = 99;
    QList<int> divisions;
    int teamDivision = 0;
    int age = -1;
    // These are reset before the athlete is read, so that when he has vanished no earlier athlete
    // stays current. The false return comes before the rows are rebuilt, so the caller has to heed
    // it.
    CurAthNo = 0;
    CurAthSex = s("Z");
    CurAthStat = Blank;
    CurTeamNo = 0;
    CurAthName = Blank;
    if (athNo != 0) {
        // Read afresh: another computer may have deleted him since the list was read.
        const auto athlete = m_meet.selectFirst(s("SELECT * FROM Athlete WHERE Ath_no = ?"), {athNo});
        if (!athlete) {
            m_prompt.message(s("Athlete has been deleted by another user !"), m_prompt.caption(), ui::Icon::None);
            Summary = AthleteSummary();
            Summary.vanished = true;
            return false;
        }
        age = athlete->toInt(s("Ath_age"));
        CurAthSex = athlete->text(s("Ath_Sex"));
        CurAthNo = athNo;
        // Upper case here lets the later comparisons with "X" ignore how the status was stored.
        CurAthStat = athlete->text(s("Ath_stat")).toUpper();
        CurTeamNo = athlete->toLong(s("Team_no"));
        CurAthName = common::FormatAthleteName(athlete->text(s("Last_name")), athlete->text(s("First_name")),
                                               athlete->text(s("Initial")), Blank, false, Blank, st);
        const QDate birth = athlete->date(s("Birth_date"));
        // Divisions come either from the birth date or from the team, never both, depending on the
        // setting. An athlete without a valid birth date gets no division here and falls through
        // to a later filter.
        if (st.usedivision_birthdateranges && birth.isValid()) {
            const common::GridArray& cache = m_services.divisionCache();
            for (int r = cache.firstRow(); cache.rowCount() > 0 && r <= cache.lastRow(); ++r) {
                const QDate begin = QDate::fromString(cache.text(r, 3).trimmed(), Qt::ISODate);
                const QDate end = QDate::fromString(cache.text(r, 4).trimmed(), Qt::ISODate);
                // Both ends of the range belong to it, and a row with an unreadable date is passed
                // over. Every matching division is collected, but when ranges overlap the entry
                // limit is that of the last match.
                if (begin.isValid() && end.isValid() && begin <= birth && end >= birth) {
                    divisions << int(leadingNumber(cache.text(r, 0)));
                    DivMaxEntries = int(leadingNumber(cache.text(r, 9)));
                }
            }
        } else if (!st.usedivision_birthdateranges && st.linkteams_todivisions) {
            // An unknown team or one without a division number leaves 0, and the event filter then
            // goes by age instead.
            if (const auto team = m_meet.seek(s("Team"), s("tmteamno"), {CurTeamNo}))
                teamDivision = int(leadingNumber(team->text(s("Team_div"))));
        }
    }
    CurAthAge = athNo != 0 ? age : 0;

    // Which events are running events and which field events.
    QHash<qint64, QChar> trackOrField;
    // All events are read, not just the listed ones, because the counts below also cover entries
    // in events the view hides. Any value other than "F" counts as running.
    for (const db::Row& e : m_meet.select(s("SELECT Event_ptr, Trk_Field FROM Event"))) {
        trackOrField.insert(e.toLong(s("Event_ptr")),
                            e.text(s("Trk_Field")) == QLatin1String("F") ? QLatin1Char('F') : QLatin1Char('T'));
    }

    // The events to list.
    QString where;
    QVariantList params;
    const QString& sex = CurAthSex;
    // Modes A and E start from the same broad choice; E is narrowed further down to events the
    // athlete is in, once his entries and legs are known.
    if (m_view.EntriesMode == QLatin1String("A") || m_view.EntriesMode == QLatin1String("E")) {
        where = s("WHERE high_age >= 0");
    } else if (m_view.EntriesMode == QLatin1String("S")) {
        where = s("WHERE event_gender = ?");
        params << sex;
    } else if (st.usedivision_birthdateranges && !divisions.isEmpty()) {
        // One placeholder is made per division, so the numbers are bound and not pasted into the
        // statement.
        QStringList marks;
        for (int division : divisions) {
            marks << s("?");
            params << division;
        }
        // The sex goes to the front because its placeholder comes before the IN list. For sex F
        // and divisions 3 and 5 the statement ends in "IN (?, ?)" and the values are F, 3, 5.
        params.prepend(sex);
        where = s("WHERE (event_gender = 'X' OR event_gender = ?) AND div_no IN (") + marks.join(s(", ")) + s(")");
    } else if (st.linkteams_todivisions && teamDivision > 0) {
        where = s("WHERE (event_gender = 'X' OR event_gender = ?) AND div_no = ?");
        params << sex << teamDivision;
    } else {
        where = s("WHERE low_age <= ? AND high_age >= ? AND (event_gender = 'X' OR event_gender = ?)");
        // The values follow the placeholders: age for the lower bound, age for the upper bound,
        // then sex. Both bounds are inclusive, so an athlete of 12 gets an 11 to 12 event but not
        // one that starts at 13.
        params << age << age << sex;
    }
    // This can be appended to every filter above because each OR in them stands in parentheses.
    if (!m_view.ShowRelays)
        where += s(" AND ind_rel = 'I'");
    // The list built below keeps pointers into this vector, so it must not change or go away
    // before the rows are filled.
    const std::vector<db::Row> events =
        m_meet.select(s("SELECT * FROM Event ") + where + s(" ORDER BY Event_no, Event_ltr"), params);
    m_entries = m_meet.select(s("SELECT * FROM Entry WHERE ath_no = ? ORDER BY Event_ptr"), {CurAthNo});
    m_relayNames = m_meet.select(s("SELECT * FROM Relaynames WHERE ath_no = ? ORDER BY Ath_no, team_no, team_ltr, event_round"),
                                 {CurAthNo});
    // All relays of the team are read, his or not; his legs decide below which of them a row
    // shows.
    m_relays = m_meet.select(s("SELECT * FROM Relay WHERE team_no = ? ORDER BY Event_ptr"), {CurTeamNo});

    // The counts of his entries.
    EntryCount = 0;
    TrackEntryCount = 0;
    FieldEntryCount = 0;
    for (const db::Row& entry : m_entries) {
        // Scratched entries do not count toward the limits, and toggleFlag and updateSimpleColumn
        // adjust the counts by the same rule.
        if (entry.toBool(s("Scr_stat")))
            continue;
        ++EntryCount;
        const auto kind = trackOrField.constFind(entry.toLong(s("Event_ptr")));
        // An entry whose event is gone stays in the total but is neither running nor field.
        if (kind == trackOrField.constEnd())
            continue;
        if (*kind == QLatin1Char('F'))
            ++FieldEntryCount;
        else
            ++TrackEntryCount;
    }
    // Relays count toward both the total and the running events. Two running entries, one field
    // entry and one relay give a total of 4, with 3 running and 1 field.
    RelayEntryCount = common::CountActiveRelayEvents(m_relayNames, m_meet);
    EntryCount += RelayEntryCount;
    TrackEntryCount += RelayEntryCount;

    // Walking backward lets each insert overwrite the later one, so the first row of an event
    // wins. With rows 0 and 2 for the same event, index 0 remains.
    QHash<qint64, int> firstEntry;
    for (int i = int(m_entries.size()) - 1; i >= 0; --i)
        firstEntry.insert(m_entries[size_t(i)].toLong(s("Event_ptr")), i);
    // The same backward walk applies to his legs. They are ordered by team and letter, so if he is
    // on relays A and B of one event, the row shows A.
    QHash<qint64, int> firstLeg;
    for (int i = int(m_relayNames.size()) - 1; i >= 0; --i)
        firstLeg.insert(m_relayNames[size_t(i)].toLong(s("Event_ptr")), i);

    QSet<QPair<qint64, QString>> sessionRounds;
    const bool bySession = m_view.SessionFilterNo != QLatin1String("All");
    if (bySession) {
        for (const db::Row& item : m_meet.select(s("SELECT * FROM sessitem WHERE sess_ptr = ?"), {m_view.SessionFilter}))
            sessionRounds.insert({item.toLong(s("event_ptr")), item.text(s("sess_rnd")).toUpper()});
    }

    // Holds pointers and no copies; its order is the event order of the query and becomes the row
    // order.
    std::vector<const db::Row*> listed;
    listed.reserve(events.size());
    for (const db::Row& event : events) {
        const qint64 ptr = event.toLong(s("event_ptr"));
        if (m_view.EntriesMode == QLatin1String("E")) {
            // Individual events are looked up among his entries and all others among his relay
            // legs.
            const bool individual = event.text(s("ind_rel")) == QLatin1String("I");
            if (individual ? !firstEntry.contains(ptr) : !firstLeg.contains(ptr))
                continue;
        }
        if (bySession) {
            // An event with several rounds belongs to the session that holds its "P" round, and a
            // single-round event to the one that holds "F". A two-round event whose final alone is
            // in the session is therefore not listed.
            const QString round = event.toInt(s("event_rounds")) > 1 ? s("P") : s("F");
            if (!sessionRounds.contains({ptr, round}))
                continue;
        }
        listed.push_back(&event);
    }

    const int n = int(listed.size());
    // At least one row is kept even with no events; the next line then gives it the default cells
    // that mark the grid as empty.
    EntriesArray.redim(1, qMax(1, n), 0, C::Count - 1);
    InitEntriesRow(EntriesArray, 1);
    for (int r = 1; r <= n; ++r) {
        const db::Row& e = *listed[size_t(r - 1)];
        // Defaults go in first, since the event sets only some of the columns; the entry flags,
        // relay cells and heat and lane would otherwise have no value for an event he is not in.
        InitEntriesRow(EntriesArray, r);
        // Number and letter are joined, so event 12 with letter A reads "12A".
        EntriesArray.set(r, C::EvtNo, e.text(s("event_no")) + e.text(s("Event_ltr")));
        EntriesArray.set(r, C::Title,
                         common::FormatEventTitle(e.text(s("event_sex")), float(e.toDouble(s("event_dist"))),
                                                  e.text(s("event_stroke")), e.toInt(s("low_age")), e.toInt(s("high_age")),
                                                  e.toInt(s("div_no")), e.text(s("res_meas")), e.text(s("event_note")),
                                                  e.text(s("event_type")), e.text(s("ind_rel")), e.toInt(s("relay_size")), false, false, false,
                                                  m_services));
        EntriesArray.set(r, C::EventPtr, e.text(s("event_ptr")));
        EntriesArray.set(r, C::Rounds, e.text(s("event_rounds")));
        // The text form has at most six significant digits, so 1609.344 is kept as "1609.34".
        // updateEntryMark reads the distance back from this cell.
        EntriesArray.set(r, C::Dist, QString::number(double(float(e.toDouble(s("event_dist"))))));
        EntriesArray.set(r, C::Lanes, e.text(s("num_prelanes")));
        EntriesArray.set(r, C::Stroke, e.text(s("event_stroke")));
        EntriesArray.set(r, C::Gender, e.text(s("event_gender")));
        EntriesArray.set(r, C::Stat, e.text(s("event_stat")));
        EntriesArray.set(r, C::SeedMeas, e.text(s("seed_meas")));
        EntriesArray.set(r, C::MultiAge, e.toBool(s("multi_age")));
        EntriesArray.set(r, C::LowAge, e.text(s("low_age")));
        EntriesArray.set(r, C::HighAge, e.text(s("high_age")));
        EntriesArray.set(r, C::Kind, e.text(s("ind_rel")));
        EntriesArray.set(r, C::TrkField, e.text(s("Trk_Field")));
    }

    // His entries and relay legs.
    for (int r = 1; r <= n; ++r) {
        // This runs after all event cells are set, because fillEntryCells takes the event type,
        // seed measure and number of rounds from the row.
        const auto entry = firstEntry.constFind(eventPtr(r));
        if (entry != firstEntry.constEnd())
            fillEntryCells(r, m_entries[size_t(*entry)], false);
    }
    if (m_view.ShowRelays) {
        for (int r = 1; r <= n; ++r) {
            const auto leg = firstLeg.constFind(eventPtr(r));
            if (leg == firstLeg.constEnd())
                continue;
            const qint64 relayNo = m_relayNames[size_t(*leg)].toLong(s("relay_no"));
            // Event and relay number must both match. A leg on a relay that is not among those of
            // his present team leaves the row as not entered.
            for (const db::Row& relay : m_relays) {
                if (relay.toLong(s("event_ptr")) == eventPtr(r) && relay.toLong(s("relay_no")) == relayNo) {
                    fillRelayCells(r, relay);
                    break;
                }
            }
        }
    }

    Summary = AthleteSummary();
    Summary.athNo = CurAthNo;
    Summary.sex = CurAthSex;
    Summary.displayName = CurAthName;
    Summary.entries = m_entries;
    Summary.indRelEntries = EntryCount;
    Summary.relayEntries = RelayEntryCount;
    Summary.divMax = DivMaxEntries;
    return true;
}

// Serves both Entry and Relay rows, since the two share the seed, heat, exhibition and note
// columns read here. It sets Entered to true in any case, which SaveRelayLegEntry has to undo.
void AthleteEntries::fillEntryCells(int r, const db::Row& entry, bool relay)
{
    const QString trk = cell(r, C::TrkField);
    // This is the Stroke cell; the individual or relay marker is in the Kind cell.
    const QString kind = cell(r, C::Stroke);
    const QString seedMeas = cell(r, C::SeedMeas);
    const float mark = float(entry.toDouble(s("actualseed_time")));
    // A zero mark is formatted in the event's seed measure, whatever course the row stores. The
    // conversion below follows the same rule.
    const QString course = mark == 0.0f ? seedMeas : entry.text(s("actseed_course"));
    QString markText = common::FormatMark(mark, trk, course, kind, s("Y"), false, false, false, false, m_services);
    // The suffix marks hand times and is added only for events marked "T".
    if (trk == QLatin1String("T") && entry.toBool(s("hand_time")))
        markText += s("h");
    const QString letter = entry.text(s("conv_ltr")).trimmed();
    const float conv = float(entry.toDouble(s("convseed_time")));
    const QString ccourse = conv == 0.0f ? seedMeas : entry.text(s("convseed_course"));
    const bool wholeInch = !relay && course == QLatin1String("M") && ccourse == QLatin1String("E");
    EntriesArray.set(r, C::Mark, letter + markText);
    EntriesArray.set(r, C::Conversion,
                     common::FormatMark(conv, trk, ccourse, kind, s("Y"), wholeInch, false, false, false, m_services));
    EntriesArray.set(r, C::Scr, entry.toBool(s("scr_stat")));
    EntriesArray.set(r, C::Alt, entry.toBool(s("alt_stat")));
    // One cause is enough: the athlete's status, the team's status or the flag of the round that
    // counts. That round is the first when there are several and the final when there is one, so
    // Pre_exh = X on a single-round event has no effect.
    const bool exh = CurAthStat == QLatin1String("X") || m_view.CurTeamStat.toUpper() == QLatin1String("X")
        || (severalRounds(r) && entry.text(s("pre_exh")) == QLatin1String("X"))
        || (oneRound(r) && entry.text(s("fin_exh")) == QLatin1String("X"));
    EntriesArray.set(r, C::Exh, exh);
    EntriesArray.set(r, C::Pl, QString::number(entry.toLong(s("seed_place"))));
    EntriesArray.set(r, C::Entered, true);
    const QString prefix = severalRounds(r) ? s("pre_") : s("fin_");
    // Heat 2 and lane 5 give "2/5". Two nulls give "/" and two zeros "0/0", and both are shown as
    // blank, so a cleared assignment looks the same as one never made.
    const QString heatLane = numberText(entry, prefix + s("heat")) + s("/") + numberText(entry, prefix + s("lane"));
    EntriesArray.set(r, C::HeatLane,
                     heatLane.trimmed() == QLatin1String("/") || heatLane.trimmed() == QLatin1String("0/0") ? Blank
                                                                                                           : heatLane);
    QString division;
    // The stored number is turned into the list's name. The loop runs to the end, so the last row
    // with that number wins, and a number not in the list leaves the cell empty.
    if (!entry.isNull(s("div_no"))) {
        const common::GridArray& list = *m_view.DivisionsArray;
        for (int d = list.firstRow(); list.rowCount() > 0 && d <= list.lastRow(); ++d) {
            if (leadingNumber(list.text(d, 1)) == entry.toLong(s("div_no")))
                division = list.text(d, 0);
        }
    }
    EntriesArray.set(r, C::Division, division);
    const QString dec = entry.text(s("dec_stat"));
    // Only the first character is shown, because the declaration is a one-character code.
    EntriesArray.set(r, C::Dec, dec.isEmpty() ? Blank : dec.left(1));
    EntriesArray.set(r, C::Notes, entry.text(s("entry_note")));
}

// Fills the shared cells first and then those that only a relay has. The position cells must be
// blank on entry, as InitEntriesRow leaves them.
void AthleteEntries::fillRelayCells(int r, const db::Row& relay)
{
    fillEntryCells(r, relay, true);
    const qint64 relayNo = relay.toLong(s("relay_no"));
    EntriesArray.set(r, C::Relay, relay.text(s("team_ltr")));
    for (const db::Row& leg : m_relayNames) {
        // The cached legs are all this athlete's own, so event and relay number are enough to find
        // his positions.
        if (leg.toLong(s("event_ptr")) != eventPtr(r) || leg.toLong(s("relay_no")) != relayNo)
            continue;
        const QString round = leg.text(s("event_round"));
        // The test for a blank cell keeps the first leg of each round and ignores later ones in
        // the same relay.
        if (round == QLatin1String("P") && cell(r, C::PPos) == Blank)
            EntriesArray.set(r, C::PPos, QString::number(leg.toInt(s("pos_no"))));
        else if (round == QLatin1String("F") && cell(r, C::FPos) == Blank)
            EntriesArray.set(r, C::FPos, QString::number(leg.toInt(s("pos_no"))));
    }
    EntriesArray.set(r, C::RelayNo, QString::number(relayNo));
}

// ---------------------------------------------------------------- shared steps

std::optional<QString> AthleteEntries::lockHolder(qint64 ptr)
{
    // No value means the event is free. Without the multi-user callback, or when it answers false,
    // no lock is looked at.
    if (!multiUserMode || !multiUserMode())
        return std::nullopt;
    // This runs before the row is read, so that whatever it does to the lock is seen by the read.
    if (judgeLock)
        judgeLock(ptr);
    const auto event = m_meet.selectFirst(s("SELECT Is_locked, Locked_by FROM Event WHERE Event_ptr = ?"), {ptr});
    if (!event || !event->toBool(s("Is_locked")))
        return std::nullopt;
    // The first character is dropped and the rest cut to 16, so "#DESK1" gives "DESK1". A lock
    // with no name gives an empty text, which still counts as locked because a value is returned.
    return (event->text(s("Locked_by")).mid(1) + QString(16, QLatin1Char(' '))).left(16).trimmed();
}

// True means that the user has been told and the caller must stop without writing. The typed-cell
// methods then cancel without reopening the cell.
bool AthleteEntries::refusedByLock(qint64 ptr)
{
    const auto holder = lockHolder(ptr);
    if (!holder)
        return false;
    m_prompt.message(s("This event is temporarily locked by User ") + *holder + s("."), m_prompt.caption(),
                     ui::Icon::None);
    return true;
}

// Used when a write finds no row to change. Cells may already show the new value by then, and the
// posted reload puts the stored state back.
void AthleteEntries::rowGone(GridAction& action)
{
    m_prompt.message(s("This entry is no longer in the database: another user has changed or removed it. "
                       "The entries are loaded again."),
                     m_prompt.caption(), ui::Icon::Warning);
    action.posted << ReloadEntries;
}

// Appends the key values to the list it is given, so the values of a SET clause must already be in
// it. A relay is found by the letter in its cell, which therefore has to match the stored letter
// when this runs.
QString AthleteEntries::rowKey(int row, QVariantList& params) const
{
    params << eventPtr(row);
    if (relayRow(row)) {
        params << CurTeamNo << cell(row, C::Relay);
        return s("Event_ptr = ? AND Team_no = ? AND Team_ltr = ?");
    }
    params << CurAthNo;
    return s("Event_ptr = ? AND Ath_no = ?");
}

// Takes the values by copy because the key is added to them. For athlete 41 in event 7, setting
// Div_no to 3 binds 3, 7, 41 in that order. False means that no row matched; the callers answer
// that with rowGone.
bool AthleteEntries::updateRow(int row, const QString& assignments, QVariantList values)
{
    const QString where = rowKey(row, values);
    db::Transaction transaction(m_meet);
    const int changed = m_meet.execute(s("UPDATE ") + rowTable(row) + s(" SET ") + assignments + s(" WHERE ") + where,
                                       values);
    transaction.commit();
    return changed > 0;
}

// Moves the total and one of the two part counts together, by the load's rule that relays count as
// running.
void AthleteEntries::adjustCounts(int row, int delta)
{
    auto add = [](int& count, int d) {
        const int next = count + d;
        // The counts keep to the signed 16-bit range. A step from 32767 to 32768 throws before the
        // value is stored.
        if (next > 32767 || next < -32768)
            throw errors::Error(errors::err::Overflow, s("Overflow"));
        count = next;
    };
    add(EntryCount, delta);
    if (!relayRow(row) && cell(row, C::TrkField) == QLatin1String("F"))
        add(FieldEntryCount, delta);
    else
        add(TrackEntryCount, delta);
    Summary.indRelEntries = EntryCount;
}

// Repeats the two relay queries of the load, so a change to one place belongs in both. Callers run
// it after the commit, and it leaves the grid cells alone.
void AthleteEntries::reloadRelayRows()
{
    m_relayNames = m_meet.select(s("SELECT * FROM Relaynames WHERE ath_no = ? ORDER BY Ath_no, team_no, team_ltr, event_round"),
                                 {CurAthNo});
    m_relays = m_meet.select(s("SELECT * FROM Relay WHERE team_no = ? ORDER BY Event_ptr"), {CurTeamNo});
}

// ---------------------------------------------------------------- the row/column change

GridAction AthleteEntries::RowColChange(int row, int col)
{
    // Errors end here as a message, so the caller gets an action in every case, possibly with
    // steps already posted before the failure.
    GridAction action;
    try {
        guardedRowColChange(row, col, action);
    } catch (const errors::Error& e) {
        m_prompt.message(s("Error: ") + errors::failureOfCommand(s("Saving the athlete's entries"), e), m_prompt.caption(), ui::Icon::None);
    } catch (const std::exception& e) {
        m_prompt.message(s("Error: ") + errors::failureOfCommand(s("Saving the athlete's entries"), e), m_prompt.caption(), ui::Icon::None);
    }
    // Cleared after the work, on failure too, so that a later move into the first columns without
    // a click neither enters nor removes anything.
    EntriesGridClicked = false;
    return action;
}

// Decides what a click or move means: enter or remove in the first three columns, toggle in the
// flag columns, open for typing in the rest.
void AthleteEntries::guardedRowColChange(int row, int col, GridAction& action)
{
    if (row < 1 || row > EntriesArray.lastRow())
        return;
    // Row 1 with event number "0" means the load found no events, so there is nothing to act on.
    if (EntriesArray.text(1, C::EvtNo) == QLatin1String("0"))
        return;
    // Works once: the flag swallows a single call and is then cleared.
    if (SkipEntriesClick) {
        SkipEntriesClick = false;
        return;
    }
    const bool entered = flag(row, C::Entered);
    // Tells a real action from merely passing through. Column 1 counts only when clicked and
    // column 5 only when he is entered, so the relay message below does not appear while moving
    // over a row.
    const bool counts = (col > 2 && entered) || (col < 3 && EntriesGridClicked);
    if (counts && relayRow(row)
        && (cell(row, C::Gender) == QLatin1String("X") || flag(row, C::MultiAge))) {
        m_prompt.message(s("Use the Relay Menu to enter, edit, or delete relays...not permitted here because this relay "
                           "is set-up as multi-age group or if event is mixed sex."),
                         m_prompt.caption(), ui::Icon::None);
        return;
    }
    // Tested before the columns are told apart, so entering, removing, toggling and opening a cell
    // all share this one check.
    if (refusedByLock(eventPtr(row)))
        return;
    if (col < 3) {
        if (!EntriesGridClicked)
            return;
        if (!entered) {
            if (relayRow(row))
                enterRelay(row, action);
            else
                enterIndividual(row, action);
        } else {
            removeEntry(row, action);
        }
        return;
    }
    if (!entered)
        return;
    // The range test needs Scr, Alt and Exh to be next to each other in the column order. These
    // cells switch at once and never open for typing.
    if (col >= C::Scr && col <= C::Exh) {
        toggleFlag(row, col, action);
        return;
    }
    // Three kinds of cell stay closed: relay cells on an individual row, the computed conversion,
    // and the preliminary position of a single-round relay. BeforeColEdit tests the same cases, so
    // the two must change together.
    const bool individual = !relayRow(row);
    if ((individual && col >= C::Relay && col <= C::FPos) || col == C::Conversion
        || (!individual && col == C::PPos && oneRound(row)))
        return;
    action.editCell = true;
}

// Asks about limits, stores the entry, and only then updates the cached rows, counts and cells. An
// early return leaves all of them as they were.
void AthleteEntries::enterIndividual(int row, GridAction& action)
{
    const common::MeetSettingsRecord& st = settings();
    const bool field = cell(row, C::TrkField) == QLatin1String("F");
    // The limits warn and do not forbid, and only the first one exceeded is named. With a total
    // limit of 4, a fifth entry asks (4 + 1 > 4) and a fourth does not. A limit of 0 in the total,
    // running or field setting means no limit.
    if (st.entrylimits_warn) {
        QString sentence;
        if (st.usedivision_birthdateranges && EntryCount + 1 > DivMaxEntries)
            sentence = s("Athlete is already in the ") + QString::number(DivMaxEntries)
                + s(" maximum number permitted for this Division for individual plus relay entries !");
        else if (st.entrymax_total > 0 && EntryCount + 1 > st.entrymax_total)
            sentence = s("Athlete is already in the ") + QString::number(st.entrymax_total)
                + s(" maximum number permitted for individual plus relay entries !");
        else if (st.trkmax_perath > 0 && TrackEntryCount + 1 > st.trkmax_perath && !field)
            sentence = s("Athlete is already in the ") + QString::number(st.trkmax_perath)
                + s(" maximum number permitted for running plus relay entries !");
        else if (st.fldmax_perath > 0 && FieldEntryCount + 1 > st.fldmax_perath && field)
            sentence = s("Athlete is already in the ") + QString::number(st.fldmax_perath)
                + s(" maximum number permitted for field event entries !");
        if (!sentence.isEmpty()
            && m_prompt.yesNo(sentence + s("\r\rProceed with the entry anyway ?"), m_prompt.caption(), ui::Icon::None)
                != ui::Answer::Yes)
            return;
    }

    // Entry has no unique key: look again inside the write, another computer may have
    // entered him since the load.
    const qint64 ptr = eventPtr(row);
    {
        db::Transaction transaction(m_meet);
        if (m_meet.selectFirst(s("SELECT Ath_no FROM Entry WHERE Event_ptr = ? AND Ath_no = ?"), {ptr, CurAthNo})) {
            // Nothing was written; the commit closes the transaction so that it is not held open
            // while the message waits for the user.
            transaction.commit();
            m_prompt.message(s("This athlete has just been entered in this event on another computer. "
                               "The entries are loaded again."),
                             m_prompt.caption(), ui::Icon::Warning);
            action.posted << ReloadEntries;
            return;
        }
        db::NewRow entry = m_meet.addNew(s("Entry"));
        entry.set(s("Event_ptr"), ptr);
        entry.set(s("Ath_no"), CurAthNo);
        if (!cell(row, C::SeedMeas).trimmed().isEmpty())
            entry.set(s("ConvSeed_course"), cell(row, C::SeedMeas));
        entry.update();
        transaction.commit();
    }
    // The stored row is read back so that the cached copy also has the columns the insert did not
    // set.
    if (auto stored = m_meet.selectFirst(s("SELECT * FROM Entry WHERE Event_ptr = ? AND Ath_no = ?"), {ptr, CurAthNo}))
        m_entries.push_back(*stored);
    Summary.entries = m_entries;
    adjustCounts(row, +1);
    EntriesArray.set(row, C::Entered, true);
    // Only the cell is set. A load reaches the same result from the athlete's status, without a
    // flag in the Entry row.
    if (CurAthStat == QLatin1String("X"))
        EntriesArray.set(row, C::Exh, true);
    action.posted << GoToEntryMark;
    rowRefresh(row, action);
}

// Finds a relay letter with a free slot, stores his legs and then counts the relay as a running
// entry. Cancelling the letter question leaves the counts and cells untouched.
void AthleteEntries::enterRelay(int row, GridAction& action)
{
    const common::MeetSettingsRecord& st = settings();
    if (st.entrylimits_warn) {
        QString sentence;
        if (st.usedivision_birthdateranges && EntryCount + 1 > DivMaxEntries)
            sentence = s("Athlete is already in the ") + QString::number(DivMaxEntries)
                + s(" maximum number permitted for this Division for individual plus relay entries !");
        else if (st.entrymax_total > 0 && EntryCount + 1 > st.entrymax_total)
            sentence = s("Athlete is already in the ") + QString::number(st.entrymax_total)
                + s(" maximum number of individual and relay entries !");
        else if (st.trkmax_perath > 0 && TrackEntryCount + 1 > st.trkmax_perath)
            sentence = s("Athlete is already in the ") + QString::number(st.trkmax_perath)
                + s(" maximum number of running and relay entries !");
        if (!sentence.isEmpty()
            && m_prompt.yesNo(sentence + s("\r\rProceed with the relay entry anyway ?"), m_prompt.caption(),
                              ui::Icon::None)
                != ui::Answer::Yes)
            return;
    }
    int finalPos = 0;
    int prelimPos = 0;
    // Asks again as long as the chosen relay is full, and ends when a slot is found or no letter
    // comes back.
    for (;;) {
        if (st.A_Relaysonly) {
            CurrentRelayLetter = s("A");
        } else {
            // Without a callback there is no letter, which is treated as a cancelled question.
            const auto letter = askRelayLetter ? askRelayLetter(CurrentRelayLetter) : std::nullopt;
            if (!letter)
                return;
            CurrentRelayLetter = *letter;
        }
        if (FindFreeRelayLegSlot(row, finalPos, prelimPos))
            break;
        // Here the letter is always A, so another turn would find the same full relay and never
        // end.
        if (st.A_Relaysonly)
            return;
    }
    // The slots are looked up again during the write; no value means they filled up in the
    // meantime, and nothing is counted.
    const auto created = SaveRelayLegEntry(row, finalPos, prelimPos);
    if (!created)
        return;
    EntryCount += 1;
    TrackEntryCount += 1;
    Summary.indRelEntries = EntryCount;
    EntriesArray.set(row, C::Entered, true);
    // Only a newly created relay sends the user on to the mark. One that he joins already has its
    // own mark, which the row now shows.
    if (*created) {
        action.skipNextActivate = true;
        action.posted << GoToEntryMark;
    }
    rowRefresh(row, action);
}

// Asks first, deletes in one transaction, and then brings the cached rows, counts and cells in
// line.
void AthleteEntries::removeEntry(int row, GridAction& action)
{
    const QString evtNo = cell(row, C::EvtNo);
    QString question;
    if (!relayRow(row)) {
        // The stronger warning needs both a status from the set and an assigned heat and lane; an
        // athlete without a lane gets the plain question even if the event has results.
        const bool results = statusIn(cell(row, C::Stat), s("A2B3CS")) && !cell(row, C::HeatLane).trimmed().isEmpty();
        question = results ? s("Warning: Athlete has results in this event! Remove athlete from event ") + evtNo + s("anyway ?")
                           : s("Remove athlete from event ") + evtNo + s(" ?");
    } else {
        question = s("Remove athlete from relay event ") + evtNo + s(" ?\n\rNote this will not remove the relay.");
    }
    if (m_prompt.yesNo(question, m_prompt.caption(), ui::Icon::Question) != ui::Answer::Yes) {
        rowRefresh(row, action);
        return;
    }
    const qint64 ptr = eventPtr(row);
    if (!relayRow(row)) {
        {
            db::Transaction transaction(m_meet);
            const int removed =
                m_meet.execute(s("DELETE FROM Entry WHERE Event_ptr = ? AND Ath_no = ?"), {ptr, CurAthNo});
            // The attempts go only if an entry was really deleted. An "F" event clears the two
            // series tables, an "M" event those and Entrymulti, and a "T" event none. One commit
            // covers all of it, so no attempts remain behind a removed entry.
            if (removed > 0) {
                // The attempt series of the removed entry's own athlete.
                const QString trk = cell(row, C::TrkField);
                QStringList tables;
                if (trk == QLatin1String("M"))
                    tables << s("Entrymulti");
                if (trk == QLatin1String("F") || trk == QLatin1String("M"))
                    tables << s("SeriesHoriz") << s("SeriesVertical");
                for (const QString& table : tables)
                    m_meet.execute(s("DELETE FROM ") + table + s(" WHERE Ath_no = ? AND Event_ptr = ?"), {CurAthNo, ptr});
            }
            transaction.commit();
        }
        // All cached rows of the event go, just as the DELETE takes every matching row.
        std::erase_if(m_entries, [ptr](const db::Row& e) { return e.toLong(QStringLiteral("Event_ptr")) == ptr; });
        Summary.entries = m_entries;
        adjustCounts(row, -1);
        for (int c : {C::Entered, C::Scr, C::Alt, C::Exh})
            EntriesArray.set(row, c, false);
        EntriesArray.set(row, C::Dec, Blank);
        EntriesArray.set(row, C::Notes, Blank);
    } else {
        {
            db::Transaction transaction(m_meet);
            // The letter is read from the Relay cell, so this has to come before the cells are
            // blanked below.
            RelayLegStore(m_meet).removeFromLetter({ptr, CurTeamNo, cell(row, C::Relay), 0}, CurAthNo);
            transaction.commit();
        }
        reloadRelayRows();
        EntryCount -= 1;
        TrackEntryCount -= 1;
        Summary.indRelEntries = EntryCount;
        for (int c : {C::Entered, C::Scr, C::Alt, C::Exh})
            EntriesArray.set(row, c, false);
        // Mark, place and conversion belong to the relay, which stays, so they leave the row
        // together with his letter and positions.
        for (int c : {C::Dec, C::Notes, C::Pl, C::Relay, C::PPos, C::FPos, C::Mark, C::Conversion})
            EntriesArray.set(row, c, Blank);
    }
    rowRefresh(row, action);
}

// Posts a reload only for relay rows and only under this setting. The row shows his first leg in
// the event, and after a change that may be a leg on another relay, which a load finds.
void AthleteEntries::rowRefresh(int row, GridAction& action)
{
    if (relayRow(row) && settings().allowsameevent_duprelaynames)
        action.posted << ReloadEntries;
}

void AthleteEntries::toggleFlag(int row, int col, GridAction& action)
{
    // For such an athlete fillEntryCells shows the flag as set whatever the row stores, so
    // switching it off would not last past a load. The team test below has the same ground but
    // covers relay rows too.
    if (col == C::Exh && !relayRow(row) && CurAthStat == QLatin1String("X")) {
        m_prompt.message(s("Cannot change exhibition status here because athlete has been designated as an exhibition "
                           "athlete !"),
                         m_prompt.caption(), ui::Icon::Warning);
        return;
    }
    if (col == C::Exh && m_view.CurTeamStat.toUpper() == QLatin1String("X")) {
        m_prompt.message(s("Cannot change exhibition status here because team has been designated as an exhibition "
                           "team !"),
                         m_prompt.caption(), ui::Icon::Warning);
        return;
    }
    bool clearHeatLane = false;
    // Applies only when a scratch is being set on a row that has a heat and lane; taking a scratch
    // back goes straight through.
    if (col == C::Scr && !cell(row, C::HeatLane).trimmed().isEmpty() && !flag(row, C::Scr)) {
        if (statusIn(cell(row, C::Stat), s("A2B3CS"))) {
            m_prompt.message(s("This entry has results entered in a completed round, so scratching is not permitted.\r"
                               "If scratching from next round, use Scratch Pad in Seed Menu.\r"
                               "Use the Run Menu to make changes to results."),
                             m_prompt.caption(), ui::Icon::None);
            return;
        }
        // An individual gives up heat and lane after a question. A relay is scratched without one
        // and keeps its assignment.
        if (!relayRow(row)) {
            if (m_prompt.yesNo(s("Scratch this entry and remove this athlete from the heat and lane ?"),
                               m_prompt.caption(), ui::Icon::Question)
                != ui::Answer::Yes)
                return;
            clearHeatLane = true;
        }
    }
    const bool value = !flag(row, col);
    QString assignments;
    QVariantList values;
    if (col == C::Scr) {
        assignments = s("Scr_stat = ?");
        values << value;
        // The lane is freed in the same UPDATE as the scratch, so one is never stored without the
        // other. The added text holds no placeholders, so the value list stays as it is.
        if (clearHeatLane)
            assignments += oneRound(row) ? s(", Fin_heat = 0, Fin_lane = 0") : s(", Pre_heat = 0, Pre_lane = 0");
    } else if (col == C::Alt) {
        assignments = s("Alt_stat = ?");
        values << value;
    } else {
        assignments = severalRounds(row) ? s("Pre_exh = ?") : s("Fin_exh = ?");
        // Exhibition is stored as "X" or a space and not as a boolean, which is the form
        // fillEntryCells compares with.
        values << (value ? s("X") : Blank);
    }
    EntriesArray.set(row, col, value);
    if (!updateRow(row, assignments, values)) {
        rowGone(action);
        return;
    }
    if (col == C::Scr) {
        if (clearHeatLane)
            EntriesArray.set(row, C::HeatLane, Blank);
        // Setting a scratch takes the entry out of the counts and removing it puts the entry back.
        // The other two flags leave the counts alone.
        adjustCounts(row, value ? -1 : +1);
    }
}

GridAction AthleteEntries::BeforeColEdit(int row, int col)
{
    // Called before a cell opens. Clicks on the first columns and on flags are carried out here
    // through RowColChange, and the editor is cancelled because nothing is to be typed.
    GridAction action;
    if (col <= 2) {
        action = RowColChange(row, col);
        action.cancel = true;
        return action;
    }
    // The short-circuit order matters: the row range is tested before any cell of the row is read.
    if (row < 1 || row > EntriesArray.lastRow() || !flag(row, C::Entered) || col == C::Conversion
        || (col >= C::Relay && col <= C::FPos && cell(row, C::Kind) == QLatin1String("I"))
        || (col == C::PPos && cell(row, C::Kind) == QLatin1String("R") && cell(row, C::Rounds) == QLatin1String("1"))) {
        action.cancel = true;
        return action;
    }
    if (col >= C::Scr && col <= C::Exh) {
        action = RowColChange(row, col);
        action.cancel = true;
        action.editCell = false;
    }
    return action;
}

std::optional<QString> AthleteEntries::FetchCellTip(int row, int col) const
{
    // Three answers are possible: a text, an empty text, and no value at all. A Title cell without
    // a conversion text gives no value, while a Mark cell gives an empty one, so the caller can
    // tell them apart.
    if (col == C::Dec)
        return s(" Allowable Characters:   D  S  A ");
    if ((col == C::Title || col == C::Mark) && row >= 1 && row <= EntriesArray.lastRow()) {
        const qint64 ptr = eventPtr(row);
        for (int r = ConvTextArray.firstRow(); ConvTextArray.rowCount() > 0 && r <= ConvTextArray.lastRow(); ++r) {
            // The pointer must not be 0, or the row of an empty grid would match the key 0 set by
            // the constructor.
            if (leadingNumber(ConvTextArray.text(r, 0)) == ptr && ptr != 0)
                return ConvTextArray.text(r, 1);
        }
        if (col == C::Title)
            return std::nullopt;
        return QString();
    }
    if (col == C::Title)
        return std::nullopt;
    return QString();
}

QChar AthleteEntries::KeyPress(int col, QChar key)
{
    // Backspace (8) and Escape (27) pass before any filter, or they would be swallowed in the
    // restricted columns. A refused key comes back as a null character.
    if (key == QChar(8) || key == QChar(27))
        return key;
    // This comes before the filters, so a typed "s" reaches the declaration column as "S" and is
    // accepted. Notes keep their case.
    if (col != C::Notes)
        key = key.toUpper();
    // isDigit also accepts digits of other scripts; the limit of 57, the code of "9", leaves only
    // the plain ones and the slash.
    if (col == C::HeatLane)
        return (key == QLatin1Char('/') || key.isDigit()) && key.unicode() <= 57 ? key : QChar();
    if (col == C::Pl)
        return key.unicode() >= 48 && key.unicode() <= 57 ? key : QChar();
    if (col == C::Dec)
        return QString(s("SDA ")).contains(key) ? key : QChar();
    return key;
}

// ---------------------------------------------------------------- relay legs

bool AthleteEntries::FindFreeRelayLegSlot(int row, int& finalPos, int& prelimPos)
{
    // The first index is the round, 0 for "P" and 1 for "F"; the second is the position from 1 to
    // 8, with place 0 unused.
    bool taken[2][9] = {};
    for (const db::Row& leg : m_meet.select(s("SELECT Pos_no, Event_round FROM Relaynames WHERE Event_ptr = ? AND Team_no = ? "
                                              "AND Team_ltr = ? ORDER BY Team_no, Team_ltr, Event_round, Pos_no"),
                                            {eventPtr(row), CurTeamNo, CurrentRelayLetter})) {
        const int pos = leg.toInt(s("Pos_no"));
        const QString round = leg.text(s("Event_round"));
        // Positions outside 1 to 8 are passed over, since they would write outside the array.
        if (pos < 1 || pos > 8)
            continue;
        if (round == QLatin1String("P"))
            taken[0][pos] = true;
        else if (round == QLatin1String("F"))
            taken[1][pos] = true;
    }
    // With positions 1, 2 and 4 taken this gives 3; with all eight taken it gives 0, which means
    // full.
    auto lowestFree = [&](int round) {
        for (int p = 1; p <= 8; ++p) {
            if (!taken[round][p])
                return p;
        }
        return 0;
    };
    prelimPos = lowestFree(0);
    finalPos = lowestFree(1);
    // Only the round that comes first decides: the final for a single-round event, the preliminary
    // for several rounds. The other round may be full with its position left at 0, and saveLegs
    // then adds no leg for it.
    if ((oneRound(row) && finalPos == 0) || (severalRounds(row) && prelimPos == 0)) {
        m_prompt.message(s("All 8 slots for the ") + CurrentRelayLetter + s(" Relay already have athletes in them !"),
                         m_prompt.caption(), ui::Icon::Warning);
        return false;
    }
    return true;
}

// Must run inside the caller's transaction, as it neither opens nor commits one. No value means
// that the relay filled up; the caller then leaves without a commit, which also drops a relay row
// added here.
std::optional<AthleteEntries::LegSave> AthleteEntries::saveLegs(int row, const QString& letter, int finalPos,
                                                                  int prelimPos)
{
    const qint64 ptr = eventPtr(row);
    LegSave save;
    // Looked up inside the write: never a second relay of one team and letter.
    save.relay = m_meet.selectFirst(s("SELECT * FROM Relay WHERE Event_ptr = ? AND Team_no = ? AND Team_ltr = ?"),
                                    {ptr, CurTeamNo, letter});
    if (!save.relay) {
        db::NewRow relay = m_meet.addNew(s("Relay"));
        relay.set(s("Event_ptr"), ptr);
        relay.set(s("Team_no"), CurTeamNo);
        relay.set(s("Team_ltr"), letter);
        relay.set(s("Rel_age"), 0);
        // Every event gender other than F is stored as M.
        relay.set(s("Rel_sex"), cell(row, C::Gender) == QLatin1String("F") ? s("F") : s("M"));
        if (!cell(row, C::SeedMeas).trimmed().isEmpty())
            relay.set(s("ConvSeed_course"), cell(row, C::SeedMeas));
        // The number is needed for the legs and is taken from the new row before that row is
        // stored.
        save.relayNo = relay.counter();
        relay.update();
        save.created = true;
    } else {
        save.relayNo = save.relay->toLong(s("Relay_no"));
    }
    // The positions found may have been taken by another computer since: take the lowest free.
    auto freePosition = [&](const QString& round, int wanted) {
        // The wanted position is kept if still free. If 3 was wanted but 1, 2 and 3 are now taken,
        // the result is 4; with 1 to 8 all taken it is 0.
        QSet<int> taken;
        for (const db::Row& leg : m_meet.select(s("SELECT Pos_no FROM Relaynames WHERE Event_ptr = ? AND Team_no = ? AND "
                                                  "Team_ltr = ? AND Event_round = ?"),
                                                {ptr, CurTeamNo, letter, round}))
            taken.insert(leg.toInt(s("Pos_no")));
        if (wanted > 0 && !taken.contains(wanted))
            return wanted;
        for (int p = 1; p <= 8; ++p) {
            if (!taken.contains(p))
                return p;
        }
        return 0;
    };
    // A round already found full comes in as 0 and stays so; it is not searched again.
    if (finalPos > 0)
        finalPos = freePosition(s("F"), finalPos);
    if (severalRounds(row) && prelimPos > 0)
        prelimPos = freePosition(s("P"), prelimPos);
    if ((oneRound(row) && finalPos == 0) || (severalRounds(row) && prelimPos == 0)) {
        m_prompt.message(s("All 8 slots for the ") + letter + s(" Relay already have athletes in them !"),
                         m_prompt.caption(), ui::Icon::Warning);
        return std::nullopt;
    }
    const LegOwner relay{ptr, CurTeamNo, letter, save.relayNo};
    auto addLeg = [&](int pos, const QString& round) { RelayLegStore(m_meet).put(relay, round, pos, CurAthNo); };
    if (finalPos > 0)
        addLeg(finalPos, s("F"));
    // With several rounds he gets a leg in the preliminary and, where a slot is free, one in the
    // final as well. A single-round event has only the final leg.
    if (severalRounds(row) && prelimPos > 0)
        addLeg(prelimPos, s("P"));
    save.finalPos = finalPos;
    save.prelimPos = severalRounds(row) ? prelimPos : 0;
    return save;
}

// Brings the row in line after the legs are stored. It expects the save to have succeeded and does
// not touch the counts.
void AthleteEntries::applyLegCells(int row, const QString& letter, const LegSave& save)
{
    EntriesArray.set(row, C::Relay, letter);
    // A new relay has no mark yet, so the row shows "NT" and cleared flags. This branch also keeps
    // the one below from reading an absent relay.
    if (save.created || !save.relay) {
        EntriesArray.set(row, C::Mark, s("NT"));
        EntriesArray.set(row, C::Conversion, s("NT"));
        for (int c : {C::Scr, C::Alt, C::Exh})
            EntriesArray.set(row, c, false);
        EntriesArray.set(row, C::Pl, Blank);
    } else {
        // The relay joined reads as a load of the grid would show it.
        const db::Row& relay = *save.relay;
        // fillEntryCells overwrites these four cells with the relay's values; they are kept here
        // and put back afterwards.
        const QString heatLane = cell(row, C::HeatLane);
        const QString division = cell(row, C::Division);
        const QString dec = cell(row, C::Dec);
        const QString notes = cell(row, C::Notes);
        fillEntryCells(row, relay, true);
        EntriesArray.set(row, C::HeatLane, heatLane);
        EntriesArray.set(row, C::Division, division);
        EntriesArray.set(row, C::Dec, dec);
        EntriesArray.set(row, C::Notes, notes);
        EntriesArray.set(row, C::Entered, flag(row, C::Entered));
    }
    // Position 0 means no leg in that round and is shown as blank.
    EntriesArray.set(row, C::FPos, save.finalPos > 0 ? QString::number(save.finalPos) : Blank);
    EntriesArray.set(row, C::PPos, save.prelimPos > 0 ? QString::number(save.prelimPos) : Blank);
    EntriesArray.set(row, C::RelayNo, QString::number(save.relayNo));
}

// Stores his legs on the relay named by CurrentRelayLetter. The result has three cases: no value
// when the relay is full, true when the relay was created, false when he joined an existing one.
std::optional<bool> AthleteEntries::SaveRelayLegEntry(int row, int finalPos, int prelimPos)
{
    const bool entered = flag(row, C::Entered);
    std::optional<LegSave> save;
    {
        db::Transaction transaction(m_meet);
        save = saveLegs(row, CurrentRelayLetter, finalPos, prelimPos);
        // Leaving without a commit undoes whatever saveLegs has added so far.
        if (!save)
            return std::nullopt;
        transaction.commit();
    }
    reloadRelayRows();
    applyLegCells(row, CurrentRelayLetter, *save);
    // Joining a relay sets the flag in passing; the earlier value is restored, and enterRelay sets
    // it itself after counting.
    EntriesArray.set(row, C::Entered, entered);
    return save->created;
}

// ---------------------------------------------------------------- typed cells

GridAction AthleteEntries::BeforeColUpdate(int row, int col, const QString& text, const QString& oldValue)
{
    GridAction action;
    if (row < 1 || row > EntriesArray.lastRow())
        return action;
    // The row as the meet holds it: a write refused leaves it so, whatever the step had put in
    // its cells before the write (a mark and its conversion), so that Esc shows what is stored.
    QVariantList stored;
    for (int c = EntriesArray.firstColumn(); c <= EntriesArray.lastColumn(); ++c)
        stored << EntriesArray.value(row, c);
    try {
        // The update methods report refusals through the action: cancel alone closes the cell back
        // to its old value, and cancel with ReopenCell opens it again for correction. Columns not
        // named here store nothing.
        switch (col) {
        case C::Mark:
            updateEntryMark(row, text, action);
            break;
        case C::HeatLane:
            updateHeatLane(row, text, oldValue, action);
            break;
        case C::Relay:
            updateRelayLetter(row, text, oldValue, action);
            break;
        case C::PPos:
        case C::FPos:
            updateLegPosition(row, col, text, oldValue, action);
            break;
        case C::Division:
            updateDivision(row, text, action);
            break;
        case C::Pl:
        case C::Dec:
        case C::Notes:
            updateSimpleColumn(row, col, text, oldValue, action);
            break;
        default:
            break;
        }
    } catch (const errors::Error& e) {
        // Nothing was stored: the write's transaction rolled back. The cell opens again with what
        // was typed, as after any refusal.
        for (int c = EntriesArray.firstColumn(); c <= EntriesArray.lastColumn(); ++c)
            EntriesArray.set(row, c, stored.at(c - EntriesArray.firstColumn()));
        m_prompt.message(s("Error: ") + errors::failureOfCommand(s("Saving the athlete's entries"), e), m_prompt.caption(), ui::Icon::None);
        action.cancel = true;
        action.posted << ReopenCell;
    }
    return action;
}

// Reads the mark, checks it against the standards, tests the lock and then writes. The cells are
// set just before the write, and BeforeColUpdate restores them if it throws.
void AthleteEntries::updateEntryMark(int row, const QString& text, GridAction& action)
{
    const MarkEvent event{eventPtr(row), cell(row, C::Dist).toFloat(), cell(row, C::Stroke), cell(row, C::SeedMeas),
                          cell(row, C::TrkField)};
    EntryMark mark;
    const EntryMarkReader reader(ConvFormulaArray, m_services, m_prompt);
    auto refuse = [&] {
        action.cancel = true;
        action.posted << ReopenCell;
    };
    if (!reader.read(text, event, mark)) {
        refuse();
        return;
    }
    if (HasQualStandards) {
        // Events marked "F" or "M" go through the field check below and all others through the
        // time check.
        const bool track = event.trkField != QLatin1String("F") && event.trkField != QLatin1String("M");
        for (int q = QualStdArray.firstRow(); QualStdArray.rowCount() > 0 && q <= QualStdArray.lastRow(); ++q) {
            // An event can have several standards. Each is checked in turn, and the first one not
            // accepted ends the edit.
            if (leadingNumber(QualStdArray.text(q, 0)) != event.eventPtr)
                continue;
            const int low = int(leadingNumber(QualStdArray.text(q, 1)));
            const int high = int(leadingNumber(QualStdArray.text(q, 2)));
            const float best = QualStdArray.value(q, 4).toFloat();
            const float worst = QualStdArray.value(q, 6).toFloat();
            bool accepted = true;
            if (track) {
                // A relay has no single age, so the event's lower age limit is used to pick the
                // standard.
                const int age = relayRow(row) ? int(leadingNumber(cell(row, C::LowAge))) : CurAthAge;
                accepted = common::ConfirmTimeQualifies(mark.seed, age, low, high, best, worst, true, event.trkField,
                                                        event.kindCode, mark.typedUnit, m_services, m_prompt);
            } else {
                accepted = common::ConfirmFieldMarkQualifies(mark.entered, mark.seed, QualStdArray.text(q, 7),
                                                             QualStdArray.text(q, 5), mark.typedUnit, event.seedMeas,
                                                             CurAthAge, low, high, best, worst, event.kindCode, true,
                                                             event.trkField, m_services, m_prompt);
            }
            if (!accepted) {
                refuse();
                return;
            }
        }
    }
    // Tested after the questions above, so a lock taken while one of them stood open is still
    // seen.
    if (refusedByLock(event.eventPtr)) {
        // Said once, and the edit stops: the cell closes back to what the meet holds.
        action.cancel = true;
        return;
    }
    EntriesArray.set(row, C::Mark, mark.markText);
    EntriesArray.set(row, C::Conversion, mark.conversionText);
    // A field mark keeps the unit it was typed in, while others take the event's measure. A field
    // mark typed in "E" for an event seeded in "M" is stored with course E for the mark and M for
    // its conversion.
    const QString actCourse = event.trkField == QLatin1String("F") ? mark.typedUnit : event.seedMeas;
    // The order has to follow the placeholders in the statement below. Blank courses are stored as
    // null and not as spaces.
    QVariantList values{mark.entered, actCourse.trimmed().isEmpty() ? QVariant() : QVariant(actCourse), mark.hand,
                        mark.seed, event.seedMeas.trimmed().isEmpty() ? QVariant() : QVariant(event.seedMeas),
                        mark.letter};
    if (!updateRow(row,
                   s("ActualSeed_time = ?, ActSeed_course = ?, Hand_time = ?, ConvSeed_time = ?, ConvSeed_course = ?, "
                     "Conv_ltr = ?"),
                   values))
        rowGone(action);
}

// Checks the text step by step and writes only when all tests pass. The words in the messages
// follow the event: flight and position for field, heat and lane otherwise.
void AthleteEntries::updateHeatLane(int row, const QString& text, const QString& oldValue, GridAction& action)
{
    const QString typed = text.trimmed();
    const QString trk = cell(row, C::TrkField);
    if (trk == QLatin1String("M")) {
        m_prompt.message(s("Cannot enter a heat and lane for a Multi-Event."), m_prompt.caption(), ui::Icon::None);
        action.cancel = true;
        return;
    }
    const QString heatWord = trk == QLatin1String("F") ? s("Flight") : s("Heat");
    const QString laneWord = trk == QLatin1String("F") ? s("Position") : s("Lane");
    auto refuse = [&](const QString& message, ui::Icon icon) {
        m_prompt.message(message, m_prompt.caption(), icon);
        action.cancel = true;
        action.posted << ReopenCell;
    };
    // Clearing the cell leaves both at 0, and that is what gets written; a load shows 0/0 as
    // blank.
    int heat = 0;
    int lane = 0;
    QString stored;
    if (typed.isEmpty()) {
        // Clearing is refused only if there was an assignment to lose. An empty cell left empty
        // passes even when the event has results.
        if (!oldValue.trimmed().isEmpty() && statusIn(cell(row, C::Stat), s("A2B3C4DS"))) {
            refuse(s("Entry has results and thus ") + heatWord + s(" and ") + laneWord + s(" cannot be deleted.\r")
                       + s("Go to Run Menu to make changes to results."),
                   ui::Icon::None);
            return;
        }
    } else {
        stored = typed;
        // Spaces are dropped first, so "1 / 4" is read as "1/4".
        stored.remove(QLatin1Char(' '));
        if (stored.count(QLatin1Char('/')) != 1) {
            refuse(heatWord + s(" and ") + laneWord + s(" must be separated by a single /"), ui::Icon::Warning);
            return;
        }
        const QString invalid = s("Invalid ") + heatWord + s(" and ") + laneWord + s(" number; examples: 1/4 or 3/10");
        for (QChar c : stored) {
            if (!s("1234567890/").contains(c)) {
                refuse(invalid, ui::Icon::Warning);
                return;
            }
        }
        // Unchanged text ends here, before the search for another holder and before the write.
        if (stored == oldValue.trimmed())
            return;
        // The single slash is certain by now; this catches a missing side, such as "/4" or "3/".
        if (stored.startsWith(QLatin1Char('/')) || stored.endsWith(QLatin1Char('/'))) {
            refuse(invalid, ui::Icon::Warning);
            return;
        }
        const int slash = int(stored.indexOf(QLatin1Char('/')));
        // At most nine digits are converted, so the values fit an int when narrowed below.
        const qint64 heatValue = stored.left(slash).right(9).toLongLong();
        const qint64 laneValue = stored.mid(slash + 1).right(9).toLongLong();
        const qint64 lanes = leadingNumber(cell(row, C::Lanes));
        if (heatValue == 0) {
            refuse(s("Invalid ") + heatWord + s(" number, zero not permitted; examples: 1/4 or 3/10"), ui::Icon::None);
            return;
        }
        if (heatValue > 99) {
            refuse(heatWord + s(" number cannot exceed 99 !"), ui::Icon::Warning);
            return;
        }
        // The upper limit is the event's own lane count: with 8 lanes, 1/8 passes and 1/9 is
        // refused.
        if (laneValue > lanes) {
            refuse(laneWord + s(" number cannot exceed ") + QString::number(lanes) + s(" !"), ui::Icon::None);
            return;
        }
        heat = int(heatValue);
        lane = int(laneValue);
        // Any other holder of the heat and lane refuses it, whichever row a query finds first.
        const QString prefix = oneRound(row) || !severalRounds(row) ? s("Fin_") : s("Pre_");
        // His own row is left out of the search. Typing "01/4" over "1/4" differs as text but
        // means the same place, and would otherwise clash with itself.
        const QString sql = relayRow(row)
            ? s("SELECT Team_no FROM Relay WHERE Event_ptr = ? AND %1heat = ? AND %1lane = ? AND NOT (Team_no = ? AND "
                "Team_ltr = ?)")
                  .arg(prefix)
            : s("SELECT Ath_no FROM Entry WHERE Event_ptr = ? AND %1heat = ? AND %1lane = ? AND Ath_no <> ?").arg(prefix);
        QVariantList params{eventPtr(row), heat, lane};
        if (relayRow(row))
            params << CurTeamNo << cell(row, C::Relay);
        else
            params << CurAthNo;
        if (m_meet.selectFirst(sql, params)) {
            refuse(heatWord + s(" and ") + laneWord + s(" already assigned !"), ui::Icon::Warning);
            return;
        }
    }
    if (refusedByLock(eventPtr(row))) {
        action.cancel = true;
        return;
    }
    EntriesArray.set(row, C::HeatLane, stored);
    // These must be the same columns that the search above looked at, or the check would guard a
    // different round than the one written.
    const QString prefix = severalRounds(row) ? s("Pre_") : s("Fin_");
    if (!updateRow(row, s("%1heat = ?, %1lane = ?").arg(prefix), {heat, lane}))
        rowGone(action);
}

// Handles place, notes and the declaration. The first two are plain updates; the declaration also
// drives the scratch flag and the counts.
void AthleteEntries::updateSimpleColumn(int row, int col, const QString& text, const QString& oldValue,
                                        GridAction& action)
{
    if (cell(row, C::Kind) != QLatin1String("I") && cell(row, C::Kind) != QLatin1String("R"))
        return;
    if (refusedByLock(eventPtr(row))) {
        action.cancel = true;
        return;
    }
    if (col == C::Pl) {
        const QString value = text.trimmed();
        EntriesArray.set(row, C::Pl, value);
        // The cell keeps the typed text while the table gets its leading number, so a cleared
        // place is stored as 0.
        if (!updateRow(row, s("Seed_place = ?"), {leadingNumber(value)}))
            rowGone(action);
        return;
    }
    if (col == C::Notes) {
        const QString value = text.trimmed();
        EntriesArray.set(row, C::Notes, value);
        // An empty note is stored as one space, and a longer one is cut to its first 60
        // characters.
        if (!updateRow(row, s("Entry_note = ?"), {value.isEmpty() ? Blank : value.left(60)}))
            rowGone(action);
        return;
    }
    // The declaration: S scratches the entry, leaving S takes the scratch back.
    const QString code = text.isEmpty() ? Blank : text.left(1);
    EntriesArray.set(row, C::Dec, code);
    // The key gets a list of its own because two statements use it: alone for the SELECT, and
    // after the new values for the UPDATE.
    QVariantList key;
    const QString where = rowKey(row, key);
    int countChange = 0;
    // No value means that the scratch flag is left alone, as when a declaration changes from D to
    // A.
    std::optional<bool> scratched;
    bool found = false;
    {
        // The old flag is read in the same transaction as the write, so the count moves only if
        // the flag really changes. S on an entry already scratched changes nothing in the count;
        // going from S to D on a scratched entry adds one.
        db::Transaction transaction(m_meet);
        const auto stored = m_meet.selectFirst(s("SELECT Scr_stat FROM ") + rowTable(row) + s(" WHERE ") + where, key);
        if (stored) {
            found = true;
            const bool wasScratched = stored->toBool(s("Scr_stat"));
            if (code == QLatin1String("S")) {
                if (!wasScratched)
                    countChange = -1;
                scratched = true;
            } else if (oldValue.left(1) == QLatin1String("S")) {
                if (wasScratched)
                    countChange = +1;
                scratched = false;
            }
            QVariantList values{code};
            QString assignments = s("Dec_stat = ?");
            if (scratched) {
                assignments += s(", Scr_stat = ?");
                values << *scratched;
            }
            m_meet.execute(s("UPDATE ") + rowTable(row) + s(" SET ") + assignments + s(" WHERE ") + where, values + key);
        }
        transaction.commit();
    }
    if (!found) {
        rowGone(action);
        return;
    }
    if (scratched)
        EntriesArray.set(row, C::Scr, *scratched);
    if (countChange != 0)
        adjustCounts(row, countChange);
}

// Looks up the typed name without regard to case or outer spaces, and stores the number that the
// list gives for it.
void AthleteEntries::updateDivision(int row, const QString& text, GridAction& action)
{
    const QString typed = text.trimmed().toUpper();
    const common::GridArray& list = *m_view.DivisionsArray;
    qint64 number = 0;
    int found = 0;
    for (int d = list.firstRow(); list.rowCount() > 0 && d <= list.lastRow(); ++d) {
        if (list.text(d, 0).trimmed().toUpper() == typed) {
            number = leadingNumber(list.text(d, 1));
            found = d;
            break;
        }
    }
    // A name not in the list leaves the number at 0 and is refused. Past this point a typed name
    // has a valid row, which the cell text below depends on.
    if (!typed.isEmpty() && number == 0) {
        m_prompt.message(s("Invalid Division !"), m_prompt.caption(), ui::Icon::None);
        action.cancel = true;
        action.posted << ReopenCell;
        return;
    }
    if (cell(row, C::Kind) != QLatin1String("I") && cell(row, C::Kind) != QLatin1String("R"))
        return;
    if (refusedByLock(eventPtr(row))) {
        action.cancel = true;
        return;
    }
    // The cell takes the list's own spelling and not the typed one.
    EntriesArray.set(row, C::Division, typed.isEmpty() ? Blank : list.text(found, 0));
    if (!updateRow(row, s("Div_no = ?"), {number}))
        rowGone(action);
}

// Moves the athlete to another relay of the same team and event. The counts stay as they are,
// because he leaves one relay and joins another.
void AthleteEntries::updateRelayLetter(int row, const QString& text, const QString& oldValue, GridAction& action)
{
    const QString letter = text.trimmed().toUpper();
    if (letter.isEmpty() || letter[0] < QLatin1Char('A') || letter[0] > QLatin1Char('Z')) {
        action.cancel = true;
        return;
    }
    // Only the first character counts, so "b2" means relay B.
    const QString newLetter = letter.left(1);
    const QString old = oldValue.trimmed().toUpper();
    if (newLetter == old)
        return;
    if (settings().A_Relaysonly && newLetter != QLatin1String("A")) {
        action.cancel = true;
        action.posted << ARelaysOnly;
        return;
    }
    if (refusedByLock(eventPtr(row))) {
        action.cancel = true;
        return;
    }
    // This has to be set before the search, which reads the letter from this member and not from a
    // parameter.
    CurrentRelayLetter = newLetter;
    int finalPos = 0;
    int prelimPos = 0;
    if (!FindFreeRelayLegSlot(row, finalPos, prelimPos)) {
        action.cancel = true;
        return;
    }
    // The new legs and the removal of the old ones go together or not at all.
    std::optional<LegSave> save;
    {
        db::Transaction transaction(m_meet);
        save = saveLegs(row, newLetter, finalPos, prelimPos);
        if (!save) {
            action.cancel = true;
            return;
        }
        // The old letter differs from the new one, as tested above, so the legs just added are not
        // the ones removed.
        RelayLegStore(m_meet).removeFromLetter({eventPtr(row), CurTeamNo, old, 0}, CurAthNo);
        transaction.commit();
    }
    reloadRelayRows();
    applyLegCells(row, newLetter, *save);
}

// Changes his position within one round of his relay, trading places with whoever already holds
// the new one.
void AthleteEntries::updateLegPosition(int row, int col, const QString& text, const QString& oldValue,
                                       GridAction& action)
{
    const QString typed = text.trimmed();
    if (typed.size() != 1 || typed[0] < QLatin1Char('1') || typed[0] > QLatin1Char('8')) {
        action.cancel = true;
        return;
    }
    // A blank cell gives 0, which the range test below refuses.
    const int oldPos = int(leadingNumber(oldValue));
    if (typed == oldValue.trimmed())
        return;
    // Only a leg the athlete holds in that round can move.
    if (oldPos < 1 || oldPos > 8) {
        action.cancel = true;
        return;
    }
    if (refusedByLock(eventPtr(row))) {
        action.cancel = true;
        return;
    }
    const int newPos = typed.toInt();
    const QString round = col == C::PPos ? s("P") : s("F");
    const QString letter = cell(row, C::Relay);
    // A blank relay number becomes 0, and the test inside the transaction then prevents any
    // change.
    const LegOwner relay{eventPtr(row), CurTeamNo, letter, cell(row, C::RelayNo).trimmed().toLongLong()};
    bool moved = false;
    {
        db::Transaction transaction(m_meet);
        RelayLegStore store(m_meet);
        // Only a leg he holds there now moves; whoever holds the new position takes the old one.
        if (relay.relayNo > 0 && store.athleteAt(relay, round, oldPos) == CurAthNo) {
            // Position 0 of a free place means that no one is displaced and his leg simply moves.
            // If he is at 2 and another runner at 4, typing 4 puts him at 4 and the other at 2.
            if (store.athleteAt(relay, round, newPos) != 0)
                store.swap(relay, round, oldPos, newPos);
            else
                store.move(relay, round, CurAthNo, newPos);
            moved = true;
        }
        transaction.commit();
    }
    if (moved) {
        reloadRelayRows();
        // Only this one cell changes, since the other round keeps its own position.
        EntriesArray.set(row, col, typed);
    } else {
        rowGone(action);
    }
}

} // namespace velmora::roster
