/*
 * Holds the lists of the relays screen (events, entries of the chosen event, teams, divisions) in
 * arrays and keeps them in step with the database. LoadRelayEvents comes first, then SelectEvent,
 * which sets the current event that loading, checks and writes rely on. An edit is checked against
 * the loaded rows, then against the event's lock, then written by relay number; the grid cell
 * changes only after the write succeeded. Sorting uses hidden key columns built with each row. A
 * RelayAction tells the screen what to do next.
 */
#include "roster/RelayEntries.h"

#include "common/DecimalSeparator.h"
#include "common/EventTitles.h"
#include "common/ListHelpers.h"
#include "common/MarkDisplay.h"
#include "common/Names.h"
#include "common/QualifyingStandards.h"
#include "common/SortKeys.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "roster/EntryMarkReader.h"

#include <QHash>

namespace velmora::roster {

namespace {

namespace C = RelCol;
namespace E = RelEvtCol;
namespace T = RelTeamCol;

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

const QString Blank = QStringLiteral(" ");
const QString ClickLetterFirst = QStringLiteral("\rClick on the relay letter first and change it.");

// Leading zeros make text order agree with number order for 0 to 999: 9 gives "009", which sorts
// before "012".
QString pad3(qint64 value)
{
    return common::PadLeft(QString::number(value), 3, QStringLiteral("0"));
}

// The whole number a cell begins with (the grid's texts: "012" gives 12, "" gives 0).
qint64 leadingNumber(const QString& text)
{
    return qint64(common::LeadingNumber(text.trimmed()));
}

// The heat-and-lane order of the relays; relays without a heat and lane come last.
QString heatLaneKey(int heat, int lane, bool placed)
{
    return placed ? common::HeatSortKey(heat, lane) : common::HeatSortKey(common::HeatBeyondAll, common::HeatBeyondAll);
}

// The columns in which RowColChange opens the cell for typing. Scr, Alt and Exh are switched by
// the click itself, and Division is not opened this way.
bool isTypedColumn(int col)
{
    switch (col) {
    case C::Letter:
    case C::Age:
    case C::Mark:
    case C::HeatLane:
    case C::Pl:
    case C::Sex:
    case C::Dec:
    case C::Notes:
        return true;
    default:
        return false;
    }
}

} // namespace

RelayEntries::RelayEntries(db::Database& meet, const common::MeetServices& services, ui::Prompt& prompt)
    : m_meet(meet), m_services(services), m_prompt(prompt)
{
    // One blank row stands in the list until BuildDivisionList replaces it, so it can be searched
    // from the start. Column 0 is the abbreviation, 1 the number and 2 the name.
    DivisionList.redim(1, 1, 0, 2);
    DivisionList.set(1, 0, Blank);
    DivisionList.set(1, 1, s("-1"));
    DivisionList.set(1, 2, QString());
}

// ---------------------------------------------------------------- the relay events list

void RelayEntries::LoadRelayEvents()
{
    const common::MeetSettingsRecord& st = settings();
    std::vector<db::Row> relays;
    for (db::Row& event : m_meet.tableInIndexOrder(s("Event"), s("eventptr")).all()) {
        if (event.text(s("Ind_rel")) == QLatin1String("R"))
            relays.push_back(std::move(event));
    }
    // Without relay events the array still gets one row, for the grid to show. Its event pointer
    // "0" is what noRelayEvents looks for, so the two must stay in step.
    if (relays.empty()) {
        RelayEventArray.redim(1, 1, 0, E::Last);
        for (int c = 0; c <= E::Last; ++c)
            RelayEventArray.set(1, c, Blank);
        RelayEventArray.set(1, E::Title, s("No events in database"));
        RelayEventArray.set(1, E::EventPtr, s("0"));
        return;
    }
    RelayEventArray.redim(1, int(relays.size()), 0, E::Last);
    const QString divisionKeyDefault = s("000");
    for (int r = 1; r <= int(relays.size()); ++r) {
        // The vector counts from 0 and the array's rows from 1.
        const db::Row& event = relays[size_t(r - 1)];
        const int eventNo = event.toInt(s("Event_no"));
        const QString letter = event.text(s("Event_ltr"));
        const QString gender = event.text(s("Event_gender"));
        const QString kind = event.text(s("Event_stroke"));
        const float dist = float(event.toDouble(s("Event_dist")));
        const int low = event.toInt(s("Low_age"));
        const int high = event.toInt(s("High_Age"));
        const int div = event.toInt(s("Div_no"));
        RelayEventArray.set(r, E::EvtNo, QString::number(eventNo) + letter.trimmed());
        RelayEventArray.set(r, E::Title,
                            common::FormatEventTitle(event.text(s("Event_sex")), dist, kind, low, high, div,
                                                     event.text(s("Res_Meas")), event.text(s("event_note")),
                                                     event.text(s("Event_Type")), event.text(s("Ind_rel")), event.toInt(s("Relay_size")), false,
                                                     false, false, m_services));
        RelayEventArray.set(r, E::Rounds, event.toInt(s("Event_rounds")));
        RelayEventArray.set(r, E::Gender, gender);
        RelayEventArray.set(r, E::EventPtr, QString::number(event.toLong(s("Event_ptr"))));
        RelayEventArray.set(r, E::MultiAge, event.toBool(s("Multi_age")));
        RelayEventArray.set(r, E::LowAge, low);
        RelayEventArray.set(r, E::HighAge, high);
        RelayEventArray.set(r, E::SeedMeas, event.text(s("Seed_Meas")));
        RelayEventArray.set(r, E::Kind, kind);
        RelayEventArray.set(r, E::Dist, dist);
        RelayEventArray.set(r, E::Div, div);
        RelayEventArray.set(r, E::Lanes, event.toDouble(s("Num_prelanes")));
        // A missing letter becomes a blank, so event 12 gives "012 " and sorts before "012A".
        const QString numberKey = pad3(eventNo) + (letter + Blank).left(1);
        // The division takes part in the order only for meet type 2. Otherwise each event gets the
        // same "000", which keeps the key's length and leaves the order to the parts before it.
        const QString divKey = st.Meet_meettype == 2 ? pad3(div) : divisionKeyDefault;
        // Distances sort by value: a padded text would put 1609.34 after 3200.
        const QString distKey = common::DistanceSortKey(dist);
        // Five key columns stand side by side from NumberKey on, and a sort choice of 0 to 4 is
        // added to reach one: by number, by gender, by age, by distance and by stroke. A key moved
        // or left out would make the choices sort by the wrong column.
        RelayEventArray.set(r, E::NumberKey, numberKey);
        RelayEventArray.set(r, E::NumberKey + 1, gender + numberKey);
        RelayEventArray.set(r, E::NumberKey + 2, pad3(high) + pad3(low) + numberKey);
        RelayEventArray.set(r, E::NumberKey + 3, distKey + kind + gender + pad3(high) + pad3(low) + divKey);
        RelayEventArray.set(r, E::NumberKey + 4, kind + distKey + gender + pad3(high) + pad3(low) + divKey);
    }
    // Sorting by the remembered choice keeps the user's order when the events are loaded again.
    common::XArraySort().Sort(RelayEventArray, E::NumberKey + EventSortChoice);
}

// True both before anything is loaded and for the placeholder row.
bool RelayEntries::noRelayEvents() const
{
    return RelayEventArray.rowCount() == 0 || RelayEventArray.text(1, E::EventPtr).trimmed().toLongLong() == 0;
}

// A current row outside the array gives an empty text, which callers read as 0. That way
// severalRounds answers false and LoadRelayEntries falls back to its defaults instead of reading
// past the array.
QString RelayEntries::eventCell(int col) const
{
    if (CurrentEventRow < RelayEventArray.firstRow() || CurrentEventRow > RelayEventArray.lastRow())
        return QString();
    return RelayEventArray.text(CurrentEventRow, col);
}

bool RelayEntries::severalRounds() const
{
    return eventCell(E::Rounds).trimmed().toInt() > 1;
}

// The current row must be set before the entries are loaded, since LoadRelayEntries reads the
// event through it. A row below 1 is taken as the first. With no team or relay to look for, the
// returned row is 1.
int RelayEntries::SelectEvent(int row)
{
    CurrentEventRow = row < 1 ? 1 : row;
    // The placeholder of a meet without relay events has no age groups.
    if (noRelayEvents()) {
        AgeGroupFlag = false;
    } else {
        AgeGroupFlag = RelayEventArray.boolean(CurrentEventRow, E::MultiAge);
        // In meet class 6 an event open from 0 to 109 is handled as an age-group event even when
        // its own multi-age flag is off. The letter, sex and age checks and AddRelay all follow
        // AgeGroupFlag.
        if (settings().Meet_class == 6 && eventCell(E::LowAge).toInt() == 0 && eventCell(E::HighAge).toInt() == 109)
            AgeGroupFlag = true;
    }
    return LoadRelayEntries(0, s("A"), 0);
}

// The rows change places in the sort, so the current event is followed by its pointer and
// CurrentEventRow is set to where it now stands. The entries need no reload because the event
// itself stays the same.
bool RelayEntries::SortEvents(int index)
{
    if (noRelayEvents()) {
        m_prompt.message(s("Nothing to sort !"), m_prompt.caption(), ui::Icon::None);
        return false;
    }
    EventSortChoice = index;
    // Must be read before the sort; afterwards the same row number may hold another event.
    const QString noted = eventCell(E::EventPtr);
    common::XArraySort().Sort(RelayEventArray, E::NumberKey + index);
    for (int r = 1; r <= RelayEventArray.lastRow(); ++r) {
        if (RelayEventArray.text(r, E::EventPtr) == noted) {
            CurrentEventRow = r;
            break;
        }
    }
    return true;
}

// The first conversion text whose column 0 holds the event's pointer is the tip. Pointer 0 never
// matches, because a blank cell reads as 0 too and would otherwise pass for the placeholder event.
std::optional<QString> RelayEntries::EventTip() const
{
    const qint64 ptr = eventCell(E::EventPtr).trimmed().toLongLong();
    for (int r = ConversionTextArray.firstRow(); ConversionTextArray.rowCount() > 0 && r <= ConversionTextArray.lastRow();
         ++r) {
        if (ConversionTextArray.text(r, 0).trimmed().toLongLong() == ptr && ptr != 0)
            return ConversionTextArray.text(r, 1);
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- the relay entries list

QString RelayEntries::markKey(float mark) const
{
    // Written as a negated test so that a value that is not a number lands here along with zero
    // and negative marks. They get the highest key and come after the real marks.
    if (!(mark >= 0.01f))
        return s("999999.99");
    const QString text = common::numberText(mark, m_services.formats());
    // Zeros on the left bring the key to nine characters, so text order follows the value: 52.34
    // as "000052.34" comes before 103.50 as "000103.50".
    return common::PadLeft(text + common::FormatTwoDecimals(text, m_services.formats()), 9, s("0"));
}

// Fills one grid row from a Relay row, the shown cells as well as the hidden keys. The team key
// joins the name in capitals filled up to 31 characters, one character of sex, three digits of age
// and the relay letter, so a single text sort orders by these in turn. The fixed widths matter:
// without them a short name would let the next part slide into its place.
void RelayEntries::fillEntryRow(int row, const db::Row& relay, const QHash<qint64, db::Row>& teams,
                                const QString& rounds)
{
    RelayEntryArray.redimPreserve(RelayEntryArray.lastRow(), C::Blank);
    const auto team = teams.constFind(relay.toLong(s("Team_no")));
    const bool found = team != teams.constEnd();
    const QString name = found ? common::CaseTeamName(team->text(s("Team_name")), settings()) : s("Unknown Relay Team");
    const bool exhibitionTeam = found && team->text(s("Team_stat")).toUpper() == QLatin1String("X");
    // This is a comparison of texts: "", "0" and "1" count as one round and "2" or more as
    // several. One round uses the Fin_ fields and several use the Pre_ fields; updateHeatLane and
    // the exhibition click choose the same way, so they write what is shown here.
    const bool oneRound = rounds <= QLatin1String("1");
    const QString prefix = oneRound ? s("Fin_") : s("Pre_");
    auto set = [&](int col, const QVariant& value) { RelayEntryArray.set(row, col, value); };

    set(C::Team, name);
    set(C::Letter, relay.text(s("Team_ltr")));
    set(C::Age, QString::number(relay.toInt(s("Rel_age"))));
    const float entered = float(relay.toDouble(s("ActualSeed_time")));
    // Without an entered mark the event's unit is used, whatever course the row holds; the
    // converted mark below is treated alike.
    const QString course = entered == 0.0f ? CurSeedMeas : relay.text(s("ActSeed_course"));
    QString mark = common::FormatMark(entered, s("T"), course, CurEventKind, s("Y"), false, false, false, false, m_services);
    if (relay.toBool(s("Hand_time")))
        mark += s("h");
    // Builds the text in the same form as EntryMarkReader's markText, with the conversion letter
    // in front and "h" behind, so a cell reads the same after an edit as after a reload.
    if (!relay.text(s("Conv_ltr")).trimmed().isEmpty())
        mark = relay.text(s("Conv_ltr")).trimmed() + mark;
    set(C::Mark, mark);
    const int heat = relay.toInt(prefix + s("heat"));
    const int lane = relay.toInt(prefix + s("lane"));
    QString heatLane = QString::number(heat) + s("/") + QString::number(lane);
    // Only "0/0" counts as not placed. The blank also decides the heat key below, which puts such
    // relays last.
    if (heatLane == QLatin1String("0/0"))
        heatLane = Blank;
    set(C::HeatLane, heatLane);
    set(C::Scr, relay.toBool(s("Scr_stat")));
    set(C::Alt, relay.toBool(s("Alt_stat")));
    set(C::Exh, (relay.text(s("Pre_exh")) == QLatin1String("X") && !oneRound)
                    || (relay.text(s("Fin_exh")) == QLatin1String("X") && oneRound) || exhibitionTeam);
    set(C::Pl, QString::number(relay.toLong(s("Seed_place"))));
    // Stays empty for a Null division and for a number that is not in DivisionList, so that list
    // has to be built before the entries are loaded.
    QString division;
    if (!relay.isNull(s("Div_no"))) {
        const qint64 div = relay.toLong(s("Div_no"));
        for (int d = DivisionList.firstRow(); DivisionList.rowCount() > 0 && d <= DivisionList.lastRow(); ++d) {
            if (DivisionList.text(d, 1).trimmed().toLongLong() == div)
                division = DivisionList.text(d, 0);
        }
    }
    set(C::Division, division);
    const QString sex = relay.text(s("Rel_sex"));
    set(C::Sex, sex);
    const QString dec = relay.text(s("Dec_stat"));
    set(C::Dec, dec.isEmpty() ? Blank : dec.left(1));
    const float converted = float(relay.toDouble(s("ConvSeed_time")));
    const QString convCourse = converted == 0.0f ? CurSeedMeas : relay.text(s("ConvSeed_course"));
    set(C::Conv, common::FormatMark(converted, s("T"), convCourse, CurEventKind, s("Y"), false, false, false, false,
                                    m_services));
    set(C::Notes, relay.text(s("entry_note")));
    set(C::TeamNo, QString::number(relay.toLong(s("Team_no"))));
    set(C::TeamKey, (name.toUpper() + QString(31, QLatin1Char(' '))).left(31) + (sex + Blank).left(1)
                        + pad3(relay.toInt(s("Rel_age"))) + relay.text(s("Team_ltr")));
    set(C::MarkKey, markKey(converted));
    set(C::HeatKey, heatLaneKey(heat, lane, !heatLane.trimmed().isEmpty()));
    set(C::RelayNo, QString::number(relay.toLong(s("Relay_no"))));
    set(C::Blank, Blank);
}

// Loads the current event's relays and gives back the row to highlight. The event's pointer,
// gender, kind, unit and distance are copied into the Cur fields first, because filling the rows
// and later edits use them. Each call reads the database again, so changes made elsewhere appear
// too.
int RelayEntries::LoadRelayEntries(qint64 teamNo, const QString& relayLetter, qint64 relayNo)
{
    QString rounds = s("1");
    if (eventCell(E::EventPtr).trimmed().toLongLong() > 0) {
        CurEventPtr = eventCell(E::EventPtr).trimmed().toLongLong();
        rounds = eventCell(E::Rounds).trimmed();
        CurEventGender = eventCell(E::Gender);
        CurEventKind = eventCell(E::Kind);
        CurSeedMeas = eventCell(E::SeedMeas);
        CurEventDist = RelayEventArray.value(CurrentEventRow, E::Dist).toFloat();
    } else {
        // With no event chosen, pointer 0 goes into the query and the other fields get fixed
        // values.
        CurEventPtr = 0;
        CurEventGender = s("M");
        CurEventKind = s("A");
        CurSeedMeas = s("M");
        CurEventDist = 100.0f;
    }
    const std::vector<db::Row> relays =
        m_meet.select(s("SELECT * FROM Relay WHERE Event_ptr = ? ORDER BY Team_no, Team_ltr"), {CurEventPtr});
    // The placeholder row carries team number 0 and relay number 0. placeholderEntries knows it by
    // its "No Entries" text, and DeleteRelay by its team number.
    if (relays.empty()) {
        RelayEntryArray.redim(1, 1, 0, C::Blank);
        const QVariant values[C::Count] = {s("No Entries"), Blank, Blank, Blank, Blank, false, false, false,
                                           Blank, Blank, Blank, Blank, Blank, Blank, s("0"), s("A"),
                                           s("000000.00"), s("000/000"), s("0"), Blank};
        for (int c = 0; c < C::Count; ++c)
            RelayEntryArray.set(1, c, values[c]);
    } else {
        // Each relay's team, from one read of the teams.
        QHash<qint64, db::Row> teams;
        for (db::Row& team : m_meet.select(s("SELECT Team_no, Team_name, Team_stat FROM Team")))
            teams.insert(team.toLong(s("Team_no")), std::move(team));
        RelayEntryArray.redim(1, int(relays.size()), 0, C::Blank);
        for (int r = 1; r <= int(relays.size()); ++r)
            fillEntryRow(r, relays[size_t(r - 1)], teams, rounds);
    }
    // Sort before the search below, since the row number given back must be the one after sorting.
    common::XArraySort().Sort(RelayEntryArray, EntrySortColumn);

    for (int r = 1; r <= RelayEntryArray.lastRow(); ++r) {
        // A relay number outranks the team and letter: when it is given, those two are not tried,
        // and a relay that isn't found leads to row 1.
        if (relayNo > 0) {
            if (relayNo == this->relayNo(r))
                return r;
        } else if (teamNo > 0 && cell(r, C::TeamNo).trimmed().toLongLong() == teamNo
                   && cell(r, C::Letter) == relayLetter) {
            return r;
        }
    }
    return 1;
}

bool RelayEntries::placeholderEntries() const
{
    return RelayEntryArray.rowCount() == 0 || RelayEntryArray.text(1, C::Team) == QLatin1String("No Entries");
}

// The index is counted on from TeamKey, so the key columns have to stay next to each other in the
// order of the screen's choices. The highlighted relay's team and letter are noted before the
// sort, and the reload at the end sorts by the new column and finds that relay's row. From the
// placeholder, whose team number is 0, it goes to row 1.
int RelayEntries::SortEntries(int index, int currentRow)
{
    qint64 teamNo = 0;
    QString letter;
    if (currentRow >= 1 && currentRow <= RelayEntryArray.lastRow()) {
        teamNo = cell(currentRow, C::TeamNo).trimmed().toLongLong();
        letter = cell(currentRow, C::Letter);
    }
    EntrySortColumn = C::TeamKey + index;
    common::XArraySort().Sort(RelayEntryArray, EntrySortColumn);
    bool found = false;
    for (int r = 1; teamNo >= 1 && r <= RelayEntryArray.lastRow(); ++r) {
        if (cell(r, C::TeamNo).trimmed().toLongLong() == teamNo && cell(r, C::Letter) == letter) {
            found = true;
            break;
        }
    }
    return found ? LoadRelayEntries(teamNo, letter, 0) : LoadRelayEntries(0, s("A"), 0);
}

// Works only from the team column and asks first. No value means that nothing was deleted;
// otherwise the result is the row to highlight in the reloaded list.
std::optional<int> RelayEntries::DeleteRelay(int row, int col)
{
    if (col != C::Team || row < 1 || row > RelayEntryArray.lastRow())
        return std::nullopt;
    if (RelayEntryArray.rowCount() == 1 && cell(1, C::TeamNo).trimmed().toLongLong() == 0) {
        m_prompt.message(s("No relays to delete !"), m_prompt.caption(), ui::Icon::Warning);
        return std::nullopt;
    }
    if (m_prompt.yesNo(s("Delete Highlighted relay ?"), m_prompt.caption(), ui::Icon::Question) != ui::Answer::Yes)
        return std::nullopt;
    // The relay to highlight afterwards is noted while the rows still stand: the one below, or the
    // first when the last row goes. Of three relays, deleting row 3 notes row 1. With a single
    // relay, team 0 stays and the reload gives row 1.
    qint64 nextTeam = 0;
    QString nextLetter = s("A");
    if (RelayEntryArray.rowCount() > 1) {
        const int next = row < RelayEntryArray.lastRow() ? row + 1 : 1;
        nextTeam = cell(next, C::TeamNo).trimmed().toLongLong();
        nextLetter = cell(next, C::Letter);
    }
    // Asked after the user's Yes and right before the write, as the lock may have changed while
    // the question stood open.
    if (refusedByLock())
        return std::nullopt;
    {
        // The legs go with their relay, found by its number, in the same transaction.
        db::Transaction transaction(m_meet);
        m_meet.execute(s("DELETE FROM RelayNames WHERE Relay_no = ?"), {relayNo(row)});
        m_meet.execute(s("DELETE FROM Relay WHERE Relay_no = ?"), {relayNo(row)});
        transaction.commit();
    }
    return LoadRelayEntries(nextTeam, nextLetter, 0);
}

// Has three kinds of answer: a text to show, an empty text for no tip, and no value to leave the
// grid's own tip in place. Without a conversion text for the event, the team column keeps the
// grid's tip and the mark column shows none.
std::optional<QString> RelayEntries::EntryTip(int row, int col) const
{
    if (col == C::Dec)
        return s(" Allowable Characters:   D  S  A ");
    if (col != C::Team && col != C::Mark)
        return QString();
    // The last row keeps the grid's own tip, as it always has.
    if (row >= 1 && row < RelayEntryArray.lastRow()) {
        for (int r = ConversionTextArray.firstRow();
             ConversionTextArray.rowCount() > 0 && r <= ConversionTextArray.lastRow(); ++r) {
            if (ConversionTextArray.text(r, 0).trimmed().toLongLong() == CurEventPtr && CurEventPtr != 0)
                return ConversionTextArray.text(r, 1);
        }
    } else if (row >= 1) {
        return std::nullopt;
    }
    if (col == C::Team)
        return std::nullopt;
    return QString();
}

// Gives back the character to pass on to the cell, or a null character to swallow it. Letters are
// raised to capitals except in the notes, so "d" typed in the Dec column arrives as "D".
QChar RelayEntries::KeyPress(int col, QChar key)
{
    // Esc and backspace are let through first, because they are in none of the lists of allowed
    // characters below.
    if (key.unicode() == 27 || key.unicode() == 8)
        return key;
    const QChar upper = col == C::Notes ? key : key.toUpper();
    auto passes = [&](const char* allowed) { return QString::fromLatin1(allowed).contains(upper); };
    switch (col) {
    case C::HeatLane:
        return passes("1234567890/") ? upper : QChar();
    case C::Pl:
        return passes("1234567890") ? upper : QChar();
    case C::Dec:
        return passes("SDA ") ? upper : QChar();
    case C::Sex:
        return passes("FMX") ? upper : QChar();
    default:
        return upper;
    }
}

// A range test, so it depends on the order of the columns in RelCol: a column put between Letter
// and Dec becomes editable by that alone.
bool RelayEntries::BeforeColEdit(int col)
{
    return (col >= C::Letter && col <= C::Dec) || col == C::Notes;
}

// ---------------------------------------------------------------- checks and writes

bool RelayEntries::refusedByLock()
{
    // The lock matters only with several users. With no callback set, or one that says no, edits
    // go on without reading the event.
    if (!multiUserMode || !multiUserMode())
        return false;
    // Runs before the event is read, so a change it makes to the lock is already seen below.
    if (judgeLock)
        judgeLock(CurEventPtr);
    const auto event = m_meet.selectFirst(s("SELECT Is_locked, Locked_by FROM Event WHERE Event_ptr = ?"),
                                          {CurEventPtr});
    // An event that is not found counts as not locked; the write that follows then decides by the
    // relay's own row.
    if (!event || !event->toBool(s("Is_locked")))
        return false;
    const QString lockedBy = event->text(s("Locked_by"));
    // Locked_by begins with one digit, the holder's user row plus one, followed by up to 16
    // characters of name. For the user in row 2, a text beginning with "3" is the user's own lock,
    // and the message then tells how to get out of it instead of naming somebody.
    const int holder = lockedBy.left(1).trimmed().toInt();
    const int me = loggedInUserRow ? loggedInUserRow() : 0;
    if (holder == me + 1) {
        m_prompt.message(s("This event is selected in the Run Menu.\r\r"
                           "1) Go back to Run and use the Relay Names button found in the middle row of Run or\r"
                           "2) Go back to Run, select a different event and then come back to the Relays Menu."),
                         m_prompt.caption(), ui::Icon::None);
    } else {
        m_prompt.message(s("This event is temporarily locked by User ") + lockedBy.mid(1, 16).trimmed() + s("."),
                         m_prompt.caption(), ui::Icon::None);
    }
    return true;
}

// The grid can't be put right cell by cell when the row is gone, so the caller is asked to load
// the list again.
void RelayEntries::relayGone(RelayAction& action)
{
    m_prompt.message(s("This relay is no longer in the database: another user has changed or removed it. "
                       "The relays are loaded again."),
                     m_prompt.caption(), ui::Icon::Warning);
    action.reload = true;
}

// Writes one relay by its number. The assignments hold a "?" for each value in the same order, and
// the relay number is added last for the WHERE. Callers pass fixed column texts and put what was
// typed into the values. False means that no row has that number any more.
bool RelayEntries::updateRelay(qint64 number, const QString& assignments, QVariantList values)
{
    values << number;
    db::Transaction transaction(m_meet);
    const int changed = m_meet.execute(s("UPDATE Relay SET ") + assignments + s(" WHERE Relay_no = ?"), values);
    transaction.commit();
    return changed > 0;
}

void RelayEntries::lockRefused(RelayAction& action)
{
    // Said once, and the edit stops: the cell closes back to what the meet holds, with nothing
    // left open to be committed (and refused) again.
    action.cancel = true;
    action.reopen = false;
    PendingCellMessage.clear();
}

// The opposite of lockRefused: the cell opens again so that the user can correct the text. The
// message is only kept here, not shown; an empty one adds nothing to what the user may have been
// told already.
void RelayEntries::refuse(RelayAction& action, const QString& message)
{
    action.cancel = true;
    action.reopen = true;
    PendingCellMessage = message;
}

RelayAction RelayEntries::BeforeColUpdate(int row, int col, const QString& text, const QString& oldValue)
{
    RelayAction action;
    // Noted before any check, so it names the last column edited, whether or not that edit is
    // refused.
    RefusedColumn = col;
    // The placeholder has no Relay row behind it, so an edit there ends without a write.
    if (row < 1 || row > RelayEntryArray.lastRow() || placeholderEntries())
        return action;
    switch (col) {
    case C::Letter:
        updateLetter(row, text, oldValue, action);
        break;
    case C::HeatLane:
        updateHeatLane(row, text, oldValue, action);
        break;
    case C::Pl:
    case C::Dec:
    case C::Notes:
        updateSimple(row, col, text, action);
        break;
    case C::Division:
        updateDivision(row, text, action);
        break;
    case C::Sex:
        updateSex(row, text, action);
        break;
    case C::Age:
        updateAge(row, text, action);
        break;
    case C::Mark:
        updateMark(row, text, action);
        break;
    default:
        break;
    }
    return action;
}

// A letter must be unique within the team, but how far depends on the event: in a mixed age-group
// event per age and sex, in another age-group event per age, otherwise among all the team's
// relays. So a team may have an "A" for 40 and an "A" for 50 in an age-group event, but not two
// for 40.
void RelayEntries::updateLetter(int row, const QString& text, const QString& oldValue, RelayAction& action)
{
    const QString letter = text.trimmed().toUpper();
    if (letter.size() != 1 || letter[0] < QLatin1Char('A') || letter[0] > QLatin1Char('Z')) {
        refuse(action, s("Please enter a relay letter designator from A to Z."));
        return;
    }
    const qint64 teamNo = cell(row, C::TeamNo).trimmed().toLongLong();
    const qint64 age = leadingNumber(cell(row, C::Age));
    const bool mixed = CurEventGender == QLatin1String("X");
    for (int r = 1; r <= RelayEntryArray.lastRow(); ++r) {
        // Skips the relay itself, other teams and other letters; what is left clashes unless age
        // or sex tells the two apart.
        if (relayNo(r) == relayNo(row) || cell(r, C::TeamNo).trimmed().toLongLong() != teamNo || cell(r, C::Letter) != letter)
            continue;
        if (AgeGroupFlag && mixed) {
            if (leadingNumber(cell(r, C::Age)) == age && cell(r, C::Sex) == cell(row, C::Sex)) {
                refuse(action, s("This team already has another relay in this sex and age group using this relay letter "
                                 "designator."));
                return;
            }
        } else if (AgeGroupFlag) {
            if (leadingNumber(cell(r, C::Age)) == age) {
                refuse(action, s("This team already has another relay in this age group using this relay letter designator."));
                return;
            }
        } else {
            refuse(action, s("This team already has another relay using this relay letter designator."));
            return;
        }
    }
    // With relays limited to "A", the one change let through is from another letter to "A".
    if (settings().A_Relaysonly && (letter != QLatin1String("A") || oldValue == QLatin1String("A"))) {
        refuse(action, s("Set-up for A realys only !"));
        return;
    }
    if (refusedByLock()) {
        lockRefused(action);
        return;
    }
    int changed = 0;
    {
        // The legs carry the relay's letter too: they change with it, or the athlete screen
        // would no longer find them.
        db::Transaction transaction(m_meet);
        changed = m_meet.execute(s("UPDATE Relay SET Team_ltr = ? WHERE Relay_no = ?"), {letter, relayNo(row)});
        // The legs are touched only when the relay itself was found, so no leg gets a letter for a
        // relay that is gone.
        if (changed > 0)
            m_meet.execute(s("UPDATE RelayNames SET Team_ltr = ? WHERE Relay_no = ?"), {letter, relayNo(row)});
        transaction.commit();
    }
    if (changed == 0) {
        relayGone(action);
        return;
    }
    RelayEntryArray.set(row, C::Letter, letter);
    // The legs were written as well, so the screen has to refresh those it shows.
    action.legsChanged = true;
}

// Takes "heat/lane", such as "3/10", or an empty text, which stores 0 and 0 and so takes the relay
// out of its heat. The form is checked first, then the ranges, then the lock, and last whether the
// place is free.
void RelayEntries::updateHeatLane(int row, const QString& text, const QString& oldValue, RelayAction& action)
{
    const QString prefix = severalRounds() ? s("Pre_") : s("Fin_");
    QString typed = text.trimmed();
    int heat = 0;
    int lane = 0;
    if (!typed.isEmpty()) {
        if (typed.count(QLatin1Char('/')) != 1) {
            refuse(action, s("Heat and lane must be separated by a single /"));
            return;
        }
        typed.remove(QLatin1Char(' '));
        for (const QChar c : typed) {
            if (!QStringLiteral("1234567890/").contains(c)) {
                refuse(action, s("Invalid heat and lane number; examples: 1/4 or 3/10"));
                return;
            }
        }
        // Nothing changed, so the lock isn't asked and nothing is written. Blanks were removed
        // before, so "1 / 4" counts as the same as "1/4".
        if (typed == oldValue.trimmed())
            return;
        // Exactly one slash is left here; at either end it means that one of the numbers is
        // missing.
        const int slash = int(typed.indexOf(QLatin1Char('/')));
        if (slash == 0 || slash == typed.size() - 1) {
            refuse(action, s("Invalid heat and lane number; examples: 1/4 or 3/10"));
            return;
        }
        // Read as 64-bit numbers, so the range checks see the value before it is narrowed to int.
        // A heat with too many digits for that reads as 0 and is refused as zero.
        const qint64 heatValue = typed.left(slash).toLongLong();
        const qint64 laneValue = typed.mid(slash + 1).toLongLong();
        if (heatValue == 0) {
            refuse(action, s("Invalid heat number, zero not permitted; examples: 1/4 or 3/10"));
            return;
        }
        if (heatValue > 99) {
            refuse(action, s("Heat number cannot exceed 99 !"));
            return;
        }
        // The limit comes from the event row loaded earlier and is cut to a whole number: with 8
        // lanes "1/8" passes and "1/9" is refused.
        const qint64 lanes = qint64(RelayEventArray.value(CurrentEventRow, E::Lanes).toDouble());
        if (laneValue > lanes) {
            refuse(action, s("Lane/position number cannot exceed ") + QString::number(lanes) + s(" !"));
            return;
        }
        heat = int(heatValue);
        lane = int(laneValue);
    }
    if (refusedByLock()) {
        lockRefused(action);
        return;
    }
    bool taken = false;
    int changed = 0;
    {
        // The other relays' heats are read as they are now, inside the write.
        db::Transaction transaction(m_meet);
        // Taking a relay out of its heat needs no search, since many relays may stand at 0 and 0
        // together.
        if (heat != 0) {
            taken = m_meet
                        .selectFirst(s("SELECT Relay_no FROM Relay WHERE Event_ptr = ? AND Relay_no <> ? AND %1heat = ? "
                                       "AND %1lane = ?")
                                         .arg(prefix),
                                     {CurEventPtr, relayNo(row), heat, lane})
                        .has_value();
        }
        if (!taken) {
            changed = m_meet.execute(s("UPDATE Relay SET %1heat = ?, %1lane = ? WHERE Relay_no = ?").arg(prefix),
                                     {heat, lane, relayNo(row)});
            transaction.commit();
        }
    }
    // The message waits until the transaction above has ended, so the database isn't held while
    // the user is dealt with.
    if (taken) {
        refuse(action, s("Heat and lane already assigned !"));
        return;
    }
    if (changed == 0) {
        relayGone(action);
        return;
    }
    RelayEntryArray.set(row, C::HeatLane, typed);
    // The key is renewed with the text, so the next sort by heat uses the new place; a relay
    // without a heat goes to the end.
    RelayEntryArray.set(row, C::HeatKey, heatLaneKey(heat, lane, heat != 0));
}

// The text shown and the value stored may differ, so they are kept apart. A place of "" is stored
// as 0 while the cell stays empty, and an empty note is stored as a blank.
void RelayEntries::updateSimple(int row, int col, const QString& text, RelayAction& action)
{
    QString value;
    QString assignment;
    QVariant stored;
    if (col == C::Pl) {
        value = text.trimmed();
        assignment = s("Seed_place = ?");
        stored = leadingNumber(value);
    } else if (col == C::Dec) {
        // Cuts to the first character, with a blank standing in for an empty text, which is also
        // how fillEntryRow shows the field.
        value = (text + Blank).left(1);
        assignment = s("Dec_stat = ?");
        stored = value;
    } else {
        // Notes are cut to 60 characters without a word to the user.
        value = text.trimmed().left(60);
        assignment = s("entry_note = ?");
        stored = value.isEmpty() ? Blank : value;
    }
    if (refusedByLock()) {
        lockRefused(action);
        return;
    }
    if (!updateRelay(relayNo(row), assignment, {stored})) {
        relayGone(action);
        return;
    }
    RelayEntryArray.set(row, col, value);
}

// The typed abbreviation is matched without regard to case or outer blanks. The row stores the
// division's number, while the cell takes the abbreviation as the list spells it, so typing "jv"
// shows "JV" where the list has it so.
void RelayEntries::updateDivision(int row, const QString& text, RelayAction& action)
{
    const QString typed = text.trimmed().toUpper();
    qint64 number = 0;
    QString abbr;
    for (int d = DivisionList.firstRow(); DivisionList.rowCount() > 0 && d <= DivisionList.lastRow(); ++d) {
        if (DivisionList.text(d, 0).trimmed().toUpper() == typed) {
            number = DivisionList.text(d, 1).trimmed().toLongLong();
            abbr = DivisionList.text(d, 0);
            break;
        }
    }
    // The number is still 0 when no abbreviation matched, and typed text is then refused.
    if (!typed.isEmpty() && number == 0) {
        refuse(action, s("Invalid Division !"));
        return;
    }
    if (refusedByLock()) {
        lockRefused(action);
        return;
    }
    if (!updateRelay(relayNo(row), s("Div_no = ?"), {number})) {
        relayGone(action);
        return;
    }
    RelayEntryArray.set(row, C::Division, typed.isEmpty() ? Blank : abbr);
}

// The new sex may not make the relay a double of another with the same team and letter. If a team
// has an "A" for F and an "A" for X, changing the second to F is refused, except in an age-group
// event where their ages differ. The message then sends the user to the letter first.
void RelayEntries::updateSex(int row, const QString& text, RelayAction& action)
{
    const QString sex = text.trimmed().toUpper();
    if (sex != QLatin1String("F") && sex != QLatin1String("M") && sex != QLatin1String("X")) {
        refuse(action, s("Please enter F, M or X for the relay gender."));
        return;
    }
    const qint64 teamNo = cell(row, C::TeamNo).trimmed().toLongLong();
    const qint64 age = leadingNumber(cell(row, C::Age));
    for (int r = 1; r <= RelayEntryArray.lastRow(); ++r) {
        if (relayNo(r) == relayNo(row) || cell(r, C::TeamNo).trimmed().toLongLong() != teamNo
            || cell(r, C::Letter) != cell(row, C::Letter) || cell(r, C::Sex) != sex)
            continue;
        if (AgeGroupFlag) {
            if (leadingNumber(cell(r, C::Age)) == age) {
                refuse(action, s("This team already has another relay in this sex and age group with the same relay "
                                 "letter designator.")
                                   + ClickLetterFirst);
                return;
            }
        } else {
            refuse(action, s("This team already has another relay in this sex with the same relay letter designator.")
                               + ClickLetterFirst);
            return;
        }
    }
    if (refusedByLock()) {
        lockRefused(action);
        return;
    }
    if (!updateRelay(relayNo(row), s("Rel_sex = ?"), {sex})) {
        relayGone(action);
        return;
    }
    RelayEntryArray.set(row, C::Sex, sex);
}

// Takes the number the text begins with, so "40-49" gives 40. The checks on the age apply only to
// class 6 events open from 0 to 109; elsewhere the number is stored without them.
void RelayEntries::updateAge(int row, const QString& text, RelayAction& action)
{
    const qint64 age = leadingNumber(text);
    if (settings().Meet_class == 6 && eventCell(E::LowAge).toInt() == 0 && eventCell(E::HighAge).toInt() == 109) {
        // Only ages in the meet's list are accepted. The refusal carries no message: the cell just
        // opens again.
        if (!settings().AgeList.contains(int(age))) {
            refuse(action, QString());
            return;
        }
        if (AgeGroupFlag) {
            const qint64 teamNo = cell(row, C::TeamNo).trimmed().toLongLong();
            const bool mixed = CurEventGender == QLatin1String("X");
            for (int r = 1; r <= RelayEntryArray.lastRow(); ++r) {
                if (relayNo(r) == relayNo(row) || cell(r, C::TeamNo).trimmed().toLongLong() != teamNo
                    || cell(r, C::Letter) != cell(row, C::Letter) || leadingNumber(cell(r, C::Age)) != age)
                    continue;
                // In a mixed event two relays of the same age and letter may stand side by side
                // when their sex differs.
                if (mixed && cell(r, C::Sex) != cell(row, C::Sex))
                    continue;
                refuse(action, (mixed ? s("This team already has another relay in this sex and age group using this "
                                          "relay letter designator.")
                                      : s("This team already has another relay in this age group using this relay letter "
                                          "designator."))
                                   + ClickLetterFirst);
                return;
            }
        }
    }
    if (refusedByLock()) {
        lockRefused(action);
        return;
    }
    if (!updateRelay(relayNo(row), s("Rel_age = ?"), {age})) {
        relayGone(action);
        return;
    }
    RelayEntryArray.set(row, C::Age, QString::number(age));
}

// Reads the text as a time in the current event, tests it against the qualifying marks if these
// are in use, and stores the mark as typed and as converted. Nothing is written until all the
// questions have been answered.
void RelayEntries::updateMark(int row, const QString& text, RelayAction& action)
{
    MarkEvent event;
    event.eventPtr = CurEventPtr;
    event.distance = CurEventDist;
    event.kindCode = CurEventKind;
    event.seedMeas = CurSeedMeas;
    event.trkField = s("T");
    EntryMark mark;
    const EntryMarkReader reader(ConversionsArray, m_services, m_prompt);
    // The text is raised to capitals because the reader takes only A to Z as conversion letters.
    // On a refusal the reader has already spoken to the user, so no second message is kept.
    if (!reader.read(text.toUpper(), event, mark)) {
        refuse(action, QString());
        return;
    }
    if (QualifyingMarksFlag) {
        // The relay's own age goes before the event's lowest age, which serves when the relay has
        // none: a relay of age 50 in an event from 40 is tested as 50.
        int age = eventCell(E::LowAge).toInt();
        if (leadingNumber(cell(row, C::Age)) > 0)
            age = int(leadingNumber(cell(row, C::Age)));
        for (int q = QualifyingMarkArray.firstRow();
             QualifyingMarkArray.rowCount() > 0 && q <= QualifyingMarkArray.lastRow(); ++q) {
            // Several rows may belong to the event; each is put to the check, and the first that
            // fails ends the edit.
            if (leadingNumber(QualifyingMarkArray.text(q, 0)) != CurEventPtr)
                continue;
            if (!common::ConfirmTimeQualifies(mark.seed, age, int(leadingNumber(QualifyingMarkArray.text(q, 1))),
                                              int(leadingNumber(QualifyingMarkArray.text(q, 2))),
                                              QualifyingMarkArray.value(q, 4).toFloat(),
                                              QualifyingMarkArray.value(q, 6).toFloat(), true, s("T"), CurEventKind,
                                              CurSeedMeas, m_services, m_prompt)) {
                refuse(action, QString());
                return;
            }
        }
    }
    if (refusedByLock()) {
        lockRefused(action);
        return;
    }
    if (!updateRelay(relayNo(row),
                     s("ActualSeed_time = ?, ActSeed_course = ?, ConvSeed_time = ?, ConvSeed_course = ?, Hand_time = ?, "
                       "Conv_ltr = ?"),
                     {mark.entered, CurSeedMeas, mark.seed, CurSeedMeas, mark.hand, mark.letter})) {
        relayGone(action);
        return;
    }
    RelayEntryArray.set(row, C::Mark, mark.markText);
    RelayEntryArray.set(row, C::Conv, mark.conversionText);
    // Made from the converted mark, as fillEntryRow does, so marks typed with different letters
    // still sort on one scale.
    RelayEntryArray.set(row, C::MarkKey, markKey(mark.seed));
}

// Reacts to a move in the grid only when a click caused it. PendingClick is cleared at once, so a
// later move with the keys can't switch a box by accident.
RelayAction RelayEntries::RowColChange(int row, int col)
{
    RelayAction action;
    if (!PendingClick)
        return action;
    PendingClick = false;
    if (placeholderEntries() || row < 1 || row > RelayEntryArray.lastRow())
        return action;
    if (refusedByLock())
        return action;
    // Set before the column is looked at, so the caller hears of it even when the click changes no
    // field.
    action.legsChanged = true;
    if (col == C::Scr || col == C::Alt || col == C::Exh) {
        if (col == C::Exh) {
            // The team's status is read fresh from the database. A team with status "X" makes all
            // its relays exhibition in fillEntryRow, so switching a single one off would not show
            // after a reload.
            const auto team = m_meet.selectFirst(s("SELECT Team_stat FROM Team WHERE Team_no = ?"),
                                                 {cell(row, C::TeamNo).trimmed().toLongLong()});
            if (team && team->text(s("Team_stat")).toUpper() == QLatin1String("X")) {
                m_prompt.message(s("This team has a team status of Exhibition.\rGo to the Teams Menu to change the "
                                   "status for this team."),
                                 m_prompt.caption(), ui::Icon::None);
                return action;
            }
        }
        // The new value is the opposite of the one shown. Scratch and alternate are stored as true
        // or false, exhibition as "X" or a blank in the field of the round that fillEntryRow
        // reads.
        const bool value = !RelayEntryArray.boolean(row, col);
        bool stored = false;
        if (col == C::Scr)
            stored = updateRelay(relayNo(row), s("Scr_stat = ?"), {value});
        else if (col == C::Alt)
            stored = updateRelay(relayNo(row), s("Alt_stat = ?"), {value});
        else
            stored = updateRelay(relayNo(row), severalRounds() ? s("Pre_exh = ?") : s("Fin_exh = ?"),
                                 {value ? s("X") : Blank});
        if (!stored) {
            relayGone(action);
            return action;
        }
        RelayEntryArray.set(row, col, value);
        return action;
    }
    if (isTypedColumn(col))
        action.editCell = true;
    return action;
}

// ---------------------------------------------------------------- the team list

bool RelayEntries::LoadRelayTeams()
{
    const std::vector<db::Row> teams = m_meet.select(s("SELECT * FROM Team ORDER BY Team_no"));
    // With no teams the answer is false and the array keeps what it held before.
    if (teams.empty())
        return false;
    RelayTeamArray.redim(1, int(teams.size()), 0, T::Last);
    for (int r = 1; r <= int(teams.size()); ++r) {
        const db::Row& team = teams[size_t(r - 1)];
        const QString abbr = team.text(s("Team_abbr"));
        const QString name = team.text(s("Team_name"));
        RelayTeamArray.set(r, T::Abbr, abbr);
        RelayTeamArray.set(r, T::Name, common::CaseTeamName(name, settings()).trimmed());
        RelayTeamArray.set(r, T::TeamNo, team.toLong(s("Team_no")));
        // Both keys are filled up to a fixed width, 4 for the abbreviation and 30 for the name.
        // The name key is made from the stored name in capitals, not from the cased one shown, so
        // the letter case chosen for display doesn't affect the order.
        RelayTeamArray.set(r, T::AbbrKey, (abbr + QString(4, QLatin1Char(' '))).left(4));
        RelayTeamArray.set(r, T::NameKey, (name + QString(30, QLatin1Char(' '))).left(30).toUpper());
    }
    common::XArraySort().Sort(RelayTeamArray, TeamsByName ? T::NameKey : T::AbbrKey);
    return true;
}

// Gives the row where the highlighted team stands after the sort. The answer -1 means there is no
// row to go to: no teams, a heading the list is already sorted by, or a team not found again.
int RelayEntries::SortTeams(int heading, int currentRow)
{
    if (RelayTeamArray.rowCount() == 0)
        return -1;
    // The abbreviation is taken before the sort, since the row numbers mean other teams
    // afterwards.
    const QString noted = currentRow >= 1 && currentRow <= RelayTeamArray.lastRow()
        ? RelayTeamArray.text(currentRow, T::Abbr)
        : QString();
    if (heading == T::Abbr && TeamsByName) {
        TeamsByName = false;
        common::XArraySort().Sort(RelayTeamArray, T::AbbrKey);
    } else if (heading == T::Name && !TeamsByName) {
        TeamsByName = true;
        common::XArraySort().Sort(RelayTeamArray, T::NameKey);
    } else {
        return -1;
    }
    for (int r = 1; r <= RelayTeamArray.lastRow(); ++r) {
        if (RelayTeamArray.text(r, T::Abbr) == noted)
            return r;
    }
    return -1;
}

// Adds a relay for a team to the current event: it settles the letter, and sex and age where the
// event needs them, then checks the lock, inserts the row and gives back its place in the reloaded
// list. No value means that nothing was added.
std::optional<int> RelayEntries::AddRelay(qint64 teamNo)
{
    if (CurEventPtr <= 0 || teamNo <= 0)
        return std::nullopt;
    const common::MeetSettingsRecord& st = settings();
    // Sex is asked only in mixed events, and there only for meet type 4 or with age groups.
    const bool sexAsked = CurEventGender == QLatin1String("X") && (st.Meet_meettype == 4 || AgeGroupFlag);
    const bool ageAsked = AgeGroupFlag;
    QString letter = s("A");
    QString sex;
    QString age;
    // The question is left out in just one case: only "A" relays are allowed and neither sex nor
    // age is needed. The letter then stays "A".
    if (!(st.A_Relaysonly && !sexAsked && !ageAsked)) {
        DesignatorRequest request;
        request.letter = s("A");
        request.sex = sexAsked ? (st.Meet_class == 6 ? s("X") : s("M")) : Blank;
        request.age = ageAsked ? s("40") : Blank;
        request.ages = st.AgeList.mid(1); // entry i holds the age i - 1, from entry 1
        if (!sexAsked && !ageAsked) {
            // The letter after the team's last one in the event; after Z back to A.
            const auto last = m_meet.selectFirst(
                s("SELECT Team_ltr FROM Relay WHERE Event_ptr = ? AND Team_no = ? ORDER BY Team_ltr DESC"),
                {CurEventPtr, teamNo});
            if (last) {
                const QString previous = last->text(s("Team_ltr"));
                // A last letter "B" proposes "C". This is only a proposal: the answer may be
                // another letter, and it is checked again below.
                if (!previous.isEmpty() && previous < QLatin1String("Z"))
                    request.letter = QString(QChar(previous[0].unicode() + 1));
            }
        }
        // Without a callback to ask with, nothing is added.
        if (!askDesignator)
            return std::nullopt;
        const DesignatorAnswer answer = askDesignator(request);
        if (answer.cancelled)
            return std::nullopt;
        letter = answer.letter.trimmed().toUpper();
        if (sexAsked)
            sex = answer.sex.trimmed().toUpper();
        if (ageAsked)
            age = answer.age.trimmed();
    }
    // The answer is checked here too, so only a single letter from A to Z gets into the row.
    if (letter.size() != 1 || letter[0] < QLatin1Char('A') || letter[0] > QLatin1Char('Z'))
        return std::nullopt;
    if (refusedByLock())
        return std::nullopt;
    const qint64 ageValue = ageAsked ? leadingNumber(age) : 0;
    qint64 relayNo = 0;
    bool exists = false;
    {
        // The designator is sought again inside the write: another computer may have added it.
        db::Transaction transaction(m_meet);
        QString sql = s("SELECT Relay_no FROM Relay WHERE Event_ptr = ? AND Team_no = ? AND Team_ltr = ?");
        QVariantList params{CurEventPtr, teamNo, letter};
        // Age and sex narrow the search only where they were asked. An "A" for 40 then doesn't
        // stop an "A" for 50, while in a plain event the letter alone decides.
        if (ageAsked) {
            sql += s(" AND Rel_age = ?");
            params << ageValue;
        }
        if (sexAsked) {
            sql += s(" AND Rel_sex = ?");
            params << sex;
        }
        exists = m_meet.selectFirst(sql, params).has_value();
        if (!exists) {
            db::NewRow relay = m_meet.addNew(s("Relay"));
            relay.set(s("Team_no"), teamNo);
            relay.set(s("Team_ltr"), letter);
            relay.set(s("Event_ptr"), CurEventPtr);
            relay.set(s("Rel_age"), ageValue);
            relay.set(s("Rel_sex"), sexAsked ? sex : (CurEventGender == QLatin1String("F") ? s("F") : s("M")));
            relay.set(s("ConvSeed_course"), eventCell(E::SeedMeas));
            // The new relay's number is kept here because the reload below finds the row by it;
            // team and letter alone could lead to another age group's relay.
            relayNo = relay.counter();
            relay.update();
            transaction.commit();
        }
    }
    // Told after the transaction has ended, so no transaction stays open behind the message.
    if (exists) {
        m_prompt.message(st.A_Relaysonly ? s("Set-up for 'A' Relays only !") : s("Relay already exists !"),
                         m_prompt.caption(), ui::Icon::Warning);
        return std::nullopt;
    }
    // Left set for the screen to act on; it is not cleared here.
    RelayJustAdded = true;
    return LoadRelayEntries(teamNo, letter, relayNo);
}

// ---------------------------------------------------------------- divisions

void RelayEntries::BuildDivisionList()
{
    QList<QStringList> divisions;
    for (const db::Row& row : m_meet.select(s("SELECT Div_no, Div_abbr, Div_name FROM Divisions ORDER BY Div_no"))) {
        // A division without an abbreviation is left out, as the grid shows and finds divisions by
        // that text alone.
        if (row.text(s("Div_abbr")).trimmed().isEmpty())
            continue;
        divisions << QStringList{row.text(s("Div_abbr")), row.text(s("Div_no")), row.text(s("Div_name"))};
    }
    // With no divisions the list has no rows at all, and the blank row from the constructor is
    // gone too. This is why the searches test rowCount before they use the row bounds.
    DivisionList.redim(1, int(divisions.size()), 0, 2);
    for (int r = 0; r < divisions.size(); ++r) {
        for (int c = 0; c < 3; ++c)
            DivisionList.set(r + 1, c, divisions[r][c]);
    }
}

} // namespace velmora::roster
