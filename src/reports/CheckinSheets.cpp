/*
 * Writes the work tables a check-in report prints from and runs the report itself. The ticked
 * event rounds of each chosen session are gathered into groups of equal ages and gender, up to 24
 * columns a group; each group then becomes a sheet per team, with heading rows in ckinhead and
 * athlete rows in checkin. A running heading number links the two tables, so a heading must be
 * written before its athletes. The button handler fills the parameters row and both tables in one
 * transaction, and picks the template from the widest group once the rows are committed.
 */
#include "reports/CheckinSheets.h"

#include "common/EventList.h"
#include "common/EventTitles.h"
#include "common/Names.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "reports/WorkTableRow.h"
#include "platform/errors/WriteRefusal.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace velmora::reports {

using namespace Qt::StringLiterals;
using common::GridArray;
namespace col = common::EventListColumn;

namespace {

// Written to text fields that have nothing to show, such as an unused column or a missing
// competitor number.
const QString Blank = u" "_s;
// The group array's layout depends on this limit: columns 5 to 28 hold 24 event keys, 29 to 52
// their 24 event numbers, and 53 the group's name. Changing it means moving those offsets too.
constexpr int MaxColumns = 24;

// The numbered fields of a sheet's rows, "entry_1" to "entry_24" and the like, named once.
QStringList numberedFields(const QString& stem)
{
    QStringList names;
    for (int i = 1; i <= MaxColumns; ++i)
        names << stem + QString::number(i);
    return names;
}
const QStringList EntryFields = numberedFields(u"entry_"_s);
const QStringList HeadFields = numberedFields(u"head_"_s);
const QStringList DescFields = numberedFields(u"desc_"_s);
constexpr int GroupColumns = 53;
// The printout's title, over its progress windows too.
const QString CheckinTitle = u"Check-in Report"_s;

// The upper age comes first, so groups sort by it, then by lower age, then by gender. Girls of 9
// to 10 give "010009F", which comes before "012011F"; without the zeros, 8 would sort after 10.
QString groupKey(int lowAge, int highAge, const QString& gender)
{
    return common::PadLeft(QString::number(highAge), 3, u"0"_s) + common::PadLeft(QString::number(lowAge), 3, u"0"_s)
           + gender;
}

// A number field read as the form reads it: its whole value, 0 when empty.
qint64 wholeField(const db::Row& row, const QString& field)
{
    if (row.isNull(field))
        return 0;
    // Fractions are rounded to the nearest whole number rather than cut off.
    return std::llround(common::LeadingNumber(row.text(field).trimmed()));
}

// The round word of a column's description and the round part of its sort key. Quarter-finals
// sort between the preliminaries and the semi-finals.
struct RoundParts {
    QString labelKey;
    QString digit;
};
RoundParts roundParts(const QString& letter)
{
    if (letter == u"P"_s)
        return {u"l_Prelims"_s, u"1"_s};
    if (letter == u"Q"_s)
        return {u"l_QuarterFinals"_s, u"1Q"_s};
    if (letter == u"S"_s)
        return {u"l_Semis"_s, u"2"_s};
    if (letter == u"F"_s)
        return {u"l_Finals"_s, u"3"_s};
    // Any other letter gives no round word and no digit, so the sort key ends after the event
    // number.
    return {};
}

// Builds keys that sort as text in event order, then round order. Event 12 in the preliminaries
// gives "0012 1" and event 12A gives "0012A1"; the blank keeps the place of the letter, so 12
// comes before 12A and 12A before 13. Quarter-finals give "0012 1Q", which falls between "0012 1"
// and "0012 2".
QString columnSortKey(const QString& label, const QString& digit)
{
    // The empty test must come first, since back() needs at least one character.
    if (!label.isEmpty() && u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s.contains(label.back()))
        return common::PadLeft(label, 5, u"0"_s) + digit;
    return common::PadLeft(label, 4, u"0"_s) + Blank + digit;
}

// Cuts or pads to exactly the given width, so that the next part of a joined key starts at the
// same place in every row.
QString fixed(const QString& text, int width) { return text.left(width).leftJustified(width, u' '); }

// Gives a key of 41 characters: 20 for the last name, 20 for the first and 1 for the initial. Last
// names that agree in their first 20 characters are ordered by first name.
QString nameKey(const db::Row& athlete)
{
    return fixed(athlete.text(u"Last_name"_s).toUpper(), 20) + fixed(athlete.text(u"First_name"_s).toUpper(), 20)
           + fixed(athlete.text(u"Initial"_s), 1);
}

// The meet data a run reads, taken once.
struct MeetTables {
    // The maps and the Entry records below hold pointers into these vectors, so no vector may grow
    // or be reassigned after the constructor has filled it.
    std::vector<db::Row> events;
    QHash<qint64, const db::Row*> eventByPtr;
    std::vector<db::Row> athletes;
    QHash<qint64, const db::Row*> athleteByNo;
    std::vector<db::Row> entries;
    // The entries of each event with what the sheets test of them, read once.
    struct Entry {
        const db::Row* row = nullptr;
        const db::Row* athlete = nullptr;
        qint64 athNo = 0;
        // Team and age are copied from the athlete so that sheet() can filter without reading the
        // fields again. Both stay 0 when the athlete is unknown.
        qint64 team = 0;
        qint64 age = 0;
        bool listable = false; // not scratched, declared when declarations are used, athlete known
    };
    QHash<qint64, QList<Entry>> entriesOf;
    std::vector<db::Row> teams; // by abbreviation
    QHash<qint64, const db::Row*> teamByNo;

    MeetTables(db::Database& meet, bool useDeclaration)
    {
        events = meet.select(u"SELECT * FROM Event"_s);
        for (const db::Row& e : events)
            if (!eventByPtr.contains(e.toLong(u"Event_ptr"_s)))
                eventByPtr.insert(e.toLong(u"Event_ptr"_s), &e);
        // Athletes must be loaded before entries, because each entry looks up its athlete as it is
        // read. In each of these maps the first row with a given key wins.
        athletes = meet.select(u"SELECT * FROM Athlete"_s);
        for (const db::Row& a : athletes)
            if (!athleteByNo.contains(a.toLong(u"Ath_no"_s)))
                athleteByNo.insert(a.toLong(u"Ath_no"_s), &a);
        entries = meet.select(u"SELECT * FROM Entry ORDER BY Event_ptr"_s);
        for (const db::Row& e : entries) {
            Entry entry;
            entry.row = &e;
            entry.athNo = e.toLong(u"Ath_no"_s);
            entry.athlete = athleteByNo.value(entry.athNo);
            if (entry.athlete) {
                entry.team = entry.athlete->toLong(u"Team_no"_s);
                entry.age = wholeField(*entry.athlete, u"Ath_age"_s);
            }
            // A null Dec_stat passes as well as "D"; any other text hides the entry, but only
            // while the meet uses declarations.
            entry.listable = entry.athlete && !e.toBool(u"Scr_stat"_s)
                             && (!useDeclaration || e.isNull(u"Dec_stat"_s) || e.text(u"Dec_stat"_s) == u"D"_s);
            entriesOf[e.toLong(u"Event_ptr"_s)].append(entry);
        }
        teams = meet.select(u"SELECT * FROM Team ORDER BY Team_abbr"_s);
        for (const db::Row& t : teams)
            if (!teamByNo.contains(t.toLong(u"Team_no"_s)))
                teamByNo.insert(t.toLong(u"Team_no"_s), &t);
    }
};

class CheckinWriter {
public:
    // Loads all the meet tables at once and keeps references to the inputs, which must outlive the
    // writer.
    CheckinWriter(const CheckinRowInputs& in)
        : m_in(in), m_c(in.choices), m_settings(in.services->settings()), m_labels(*in.labels), m_meet(*in.meet),
          m_tables(*in.meet, in.services->settings().use_declarationmethod), m_heads(*in.reports, u"ckinhead"_s), m_rows(*in.reports, u"checkin"_s)
    {
        // When this holds, groups take their ages and name from the division cache, and sheet() no
        // longer tests the athletes' ages.
        m_divisionRule = m_settings.Meet_meettype == 2 && m_settings.usedivision_birthdateranges;
        m_eventWord = m_labels.label(u"l_Event"_s);
        m_entriesWord = m_labels.label(u"l_Entries"_s);
    }

    CheckinRowsWritten run();

private:
    struct Team {
        qint64 number = 0;
        QString text;
    };
    QList<Team> teamList() const;
    void gatherAllEvents(GridArray& groups);
    bool gatherSession(int row, GridArray& groups);
    void group(GridArray& groups, const db::Row& event, const QString& round, const QString& label, bool allEvents);
    void divisionAges(int number, int& low, int& high, QString& name) const;
    // A group's columns, in print order: the same on every team's sheet of the group.
    GridArray sheetColumns(const GridArray& groups, int g) const;
    // `columns`: the group's sheetColumns(), whose counts the sheet fills in.
    void sheet(const GridArray& groups, int g, GridArray columns, qint64 team);
    QString groupTitle(const GridArray& groups, int g) const;
    void athleteRow(const db::Row& athlete, const QString& sortKey, const QStringList& designators);

    const CheckinRowInputs& m_in;
    const CheckinChoices& m_c;
    const common::MeetSettingsRecord& m_settings;
    const MainLanguageLabels& m_labels;
    db::Database& m_meet;
    MeetTables m_tables;
    WorkTableRow m_heads;
    WorkTableRow m_rows;
    bool m_divisionRule = false;
    QString m_eventWord;   // the labels every column's description holds
    QString m_entriesWord;
    // Set by gatherAllEvents() or gatherSession() and read by sheet(), so gathering has to come
    // first for each session.
    QString m_sessionHeading;
    // Kept for the whole run rather than per session, because a combined event may have items in
    // several sessions.
    QSet<qint64> m_takenCombined;
    // Its headings count is also the number of the current heading, which athleteRow() writes as
    // the link.
    CheckinRowsWritten m_out;
};

QList<CheckinWriter::Team> CheckinWriter::teamList() const
{
    QList<Team> list;
    // The team table is used only when sheets go by team and no single team is chosen. Otherwise
    // the list has one item, whose number 0 makes sheet() accept athletes of every team.
    if (m_c.teamNo == 0 && m_c.byTeam)
        for (const db::Row& t : m_tables.teams)
            list.append({t.toLong(u"Team_no"_s), t.text(u"Team_abbr"_s)});
    // A meet without teams still gets its sheets.
    if (list.isEmpty())
        list.append({m_c.teamNo, m_c.teamText.trimmed().toUpper()});
    return list;
}

// Looks up a division's ages and name in the cache: column 0 is the number, 2 the name, 5 and 6
// the ages. Number 0 takes the first row. If no row matches, the result is ages 0 to 109 and a
// blank name.
void CheckinWriter::divisionAges(int number, int& low, int& high, QString& name) const
{
    low = 0;
    high = 109;
    name = Blank;
    const GridArray& cache = m_in.services->divisionCache();
    for (int r = cache.firstRow(); cache.rowCount() > 0 && r <= cache.lastRow(); ++r) {
        if (cache.text(r, 0).trimmed().toInt() == number || (number == 0 && r == cache.firstRow())) {
            low = cache.text(r, 5).trimmed().toInt();
            high = cache.text(r, 6).trimmed().toInt();
            name = cache.text(r, 2);
            return;
        }
    }
}

// Adds one event round to the group or groups it belongs to. The division rule is tested first,
// then the event's own age groups, and the event's plain ages come last. A multi-age event with
// rows for 9-10 and 11-12 becomes a column in two groups, each listing only athletes of its ages.
void CheckinWriter::group(GridArray& groups, const db::Row& event, const QString& round, const QString& label,
                          bool allEvents)
{
    const qint64 ptr = event.toLong(u"Event_ptr"_s);
    const QString gender = event.text(u"Event_gender"_s);
    if (m_divisionRule) {
        int low = 0;
        int high = 109;
        QString name;
        divisionAges(int(wholeField(event, u"Div_no"_s)), low, high, name);
        AddCheckinHeaderColumn(groups, low, high, ptr, gender, round, label, name);
        return;
    }
    // Within a session, one event per page keeps a multi-age event whole under its own ages, so it
    // is not split over several pages. The list of all events splits it either way.
    if (event.toBool(u"Multi_age"_s) && (allEvents || !m_c.oneEventPerGroup)) {
        bool added = false;
        for (const db::Row& age : m_meet.select(u"SELECT * FROM Multiage WHERE Event_ptr = ?"_s, {ptr})) {
            const int low = int(wholeField(age, u"Low_age"_s));
            const int high = int(wholeField(age, u"High_age"_s));
            // A row with both ages 0 describes no age group and would only add a 0-0 group.
            if (low == 0 && high == 0)
                continue;
            AddCheckinHeaderColumn(groups, low, high, ptr, gender, round, label, Blank);
            added = true;
        }
        // An event whose age groups are not set up yet is listed under its own ages.
        if (added)
            return;
    }
    AddCheckinHeaderColumn(groups, int(wholeField(event, u"Low_age"_s)), int(wholeField(event, u"High_Age"_s)), ptr,
                           gender, round, label, Blank);
}

void CheckinWriter::gatherAllEvents(GridArray& groups)
{
    m_sessionHeading = u"All Events"_s;
    const GridArray& list = *m_in.eventList;
    for (int r = list.firstRow(); list.rowCount() > 0 && r <= list.lastRow(); ++r) {
        if (!common::IsTickedRound(list, r))
            continue;
        const db::Row* event = m_tables.eventByPtr.value(list.text(r, col::EventPtr).trimmed().toLongLong());
        if (!event || event->text(u"Ind_rel"_s) == u"R"_s)
            continue;
        // The event number comes from the list row, so the sheet shows the same number as the
        // form.
        group(groups, *event, list.text(r, col::Round), list.text(r, col::ShownNumber), true);
    }
}

// Gathers the ticked rounds of one session in schedule order and sets its heading. Returns false
// only when the session has no items; a session whose items are all unticked returns true and
// leaves its groups without columns.
bool CheckinWriter::gatherSession(int row, GridArray& groups)
{
    const GridArray& sessions = *m_in.sessionList;
    const int day = sessions.text(row, 0).trimmed().toInt();
    const qint64 sessPtr = sessions.text(row, 4).trimmed().toLongLong();
    // Day 1 is the meet's first day itself, hence the minus one. An invalid start date leaves the
    // weekday out of the heading.
    const QDate date = m_settings.Meet_start.addDays(day - 1);
    m_sessionHeading = m_labels.label(u"l_Session"_s) + Blank + sessions.text(row, 2) + Blank + sessions.text(row, 3)
                       + u" - "_s + m_labels.label(u"l_Day"_s) + Blank + QString::number(day) + Blank
                       + (date.isValid() ? QLocale().dayName(date.dayOfWeek(), QLocale::LongFormat) : QString());
    if (!m_c.oneEventPerGroup)
        m_sessionHeading += u" - "_s + m_labels.label(u"l_StartsAt"_s) + Blank + sessions.text(row, 1);
    const std::vector<db::Row> items =
        m_meet.select(u"SELECT * FROM Sessitem WHERE Sess_ptr = ? ORDER BY Sess_order"_s, {sessPtr});
    if (items.empty())
        return false;
    const GridArray& list = *m_in.eventList;
    for (const db::Row& item : items) {
        const qint64 eventPtr = item.toLong(u"Event_ptr"_s);
        const QString round = item.text(u"Sess_rnd"_s);
        const qint64 multiPtr = wholeField(item, u"Multi_ptr"_s);
        int found = -1;
        // Finds the list row that carries the tick for this item. The event and round must match,
        // and for a combined event the sub-event too, since its sub-events share one event key.
        for (int r = list.firstRow(); list.rowCount() > 0 && r <= list.lastRow(); ++r) {
            if (list.text(r, col::EventPtr).trimmed().toLongLong() == eventPtr && list.text(r, col::Round) == round
                && (multiPtr == 0 || list.text(r, col::MeasureOrSubEvent).trimmed().toLongLong() == multiPtr)) {
                found = r;
                break;
            }
        }
        // An item with no row in the list is treated like an unticked one.
        if (found < 0 || !common::IsTickedRound(list, found))
            continue;
        if (multiPtr > 0) {
            // A combined event goes on the sheets of the first session that holds it.
            if (m_takenCombined.contains(eventPtr))
                continue;
            // Recorded at the first ticked item, so a combined event with five items in the
            // session still gets a single column.
            m_takenCombined.insert(eventPtr);
        }
        const db::Row* event = m_tables.eventByPtr.value(eventPtr);
        if (!event || event->text(u"Ind_rel"_s) == u"R"_s)
            continue;
        group(groups, *event, round, list.text(found, col::ShownNumber), false);
    }
    return true;
}

// Builds the second title line. The upper age picks the word: a 13-14 group is Boys or Girls, a
// 15-18 group Men or Women, and so is an open group up to 109. Another gender letter adds no word.
// With the division rule the division's name replaces the ages.
QString CheckinWriter::groupTitle(const GridArray& groups, int g) const
{
    const int low = groups.value(g, 1).toInt();
    const int high = groups.value(g, 2).toInt();
    const QString gender = groups.text(g, 3);
    QString title;
    if (m_divisionRule)
        title = groups.text(g, GroupColumns) + Blank;
    else
        title = common::FormatAgeGroup(low, high, false, *m_in.services) + Blank + m_labels.label(u"l_EventList"_s)
                + u" - "_s;
    if (gender == u"M"_s)
        title += m_labels.label(high <= 14 ? u"l_Boys"_s : u"l_Men"_s);
    else if (gender == u"F"_s)
        title += m_labels.label(high <= 14 ? u"l_Girls"_s : u"l_Women"_s);
    if (m_divisionRule)
        title += u" - "_s + m_labels.label(u"l_EventList"_s);
    return title;
}

// Writes one athlete under the latest heading, so heading() must have run first. The designators
// fill the entry fields from entry_1 onwards.
void CheckinWriter::athleteRow(const db::Row& a, const QString& sortKey, const QStringList& designators)
{
    m_rows.set(u"header_link"_s, m_out.headings);
    m_rows.set(u"athrel_name"_s, common::FormatAthleteName(a.text(u"Last_name"_s), a.text(u"First_name"_s),
                                                            a.text(u"Initial"_s), a.text(u"Pref_name"_s),
                                                            m_settings.Lastname_first, QString(), m_settings));
    m_rows.set(u"age_year"_s, common::FormatAgeColumn(a.text(u"Schl_yr"_s), int(wholeField(a, u"Ath_age"_s)),
                                                       a.value(u"Birth_date"_s).toDate(), false, m_settings));
    QString compNo = Blank;
    if (m_settings.use_compnumbers) {
        const qint64 number = wholeField(a, u"Comp_no"_s);
        if (number != 0)
            compNo = QString::number(number);
    }
    m_rows.set(u"comp_no"_s, compNo);
    if (const db::Row* team = m_tables.teamByNo.value(a.toLong(u"Team_no"_s))) {
        QString abbr = team->text(u"Team_abbr"_s).trimmed();
        const QString alt = team->text(u"Team_altabbr"_s).trimmed();
        // The alternate abbreviation is used only when the setting is on and the team has one.
        if (m_settings.Use_AltTeamAbbr && !alt.isEmpty())
            abbr = alt;
        m_rows.set(u"team_abbr"_s, abbr);
    }
    // All 24 fields are set on every row. A page of one event passes a single designator, so
    // entry_2 to entry_24 are blank.
    for (int c = 1; c <= MaxColumns; ++c)
        m_rows.set(EntryFields.at(c - 1), c <= designators.size() ? designators.at(c - 1) : Blank);
    m_rows.set(u"sort_field"_s, sortKey);
    m_rows.add();
}

// Turns a group row into an array with one row per column of the sheet: 0 event key, 1 event
// number, 2 description, 3 sort key, 4 round letter, 5 count of entries. The count stays 0 here,
// because it depends on the team.
GridArray CheckinWriter::sheetColumns(const GridArray& groups, int g) const
{
    const int n = groups.value(g, 0).toInt();
    GridArray columns(1, n, 0, 5);
    for (int k = 1; k <= n; ++k) {
        const QString key = groups.text(g, 4 + k);
        // A slot holds the event key with the round letter at its end, so "123P" splits into 123
        // and "P".
        const qint64 ptr = key.left(key.size() - 1).toLongLong();
        const QString round = key.right(1);
        columns.set(k, 3, QString());
        columns.set(k, 0, 0);
        columns.set(k, 5, 0);
        const db::Row* e = m_tables.eventByPtr.value(ptr);
        if (!e)
            continue;
        const QString label = groups.text(g, 28 + k);
        const RoundParts parts = roundParts(round);
        const QString title = common::FormatEventTitle(
            e->text(u"Event_sex"_s), float(e->toDouble(u"Event_dist"_s)), e->text(u"Event_stroke"_s),
            int(wholeField(*e, u"Low_age"_s)), int(wholeField(*e, u"High_Age"_s)), int(wholeField(*e, u"Div_no"_s)),
            e->text(u"Res_Meas"_s), e->text(u"Event_note"_s), e->text(u"Event_type"_s), e->text(u"Ind_rel"_s),
            int(wholeField(*e, u"Relay_size"_s)), false, false, false, *m_in.services);
        columns.set(k, 0, ptr);
        columns.set(k, 1, label);
        QString description = m_eventWord + Blank + label + Blank + title + Blank;
        if (!parts.labelKey.isEmpty())
            description += m_labels.label(parts.labelKey);
        columns.set(k, 2, description);
        columns.set(k, 3, columnSortKey(label, parts.digit));
        columns.set(k, 4, round);
    }
    // Sorting moves whole rows, so every later step must take the event from these columns and not
    // from the group's own slots.
    common::XArraySort().Sort(columns, 3);
    return columns;
}

// Writes one group's sheet for one team, or for all teams when team is 0. It first collects the
// athletes and their designators column by column, then writes the headings and athlete rows. The
// columns come by value because their counts differ from team to team.
void CheckinWriter::sheet(const GridArray& groups, int g, GridArray columns, qint64 team)
{
    const int n = groups.value(g, 0).toInt();
    const int low = groups.value(g, 1).toInt();
    const int high = groups.value(g, 2).toInt();

    // The athletes and their designators.
    QList<const db::Row*> athletes;
    QList<QStringList> cells;
    QHash<qint64, int> rowOf;
    // A single row for SetCheckinDesignator() to write into; the result is copied to cells and the
    // place is cleared before each entry.
    GridArray designator(1, 1, 0, n);
    for (int c = 1; c <= n; ++c) {
        const qint64 ptr = columns.value(c, 0).toLongLong();
        const QString round = columns.text(c, 4);
        const QString heatField = CheckinHeatField(round);
        int listed = 0;
        const auto found = m_tables.entriesOf.constFind(ptr);
        if (found == m_tables.entriesOf.constEnd()) {
            columns.set(c, 5, 0);
            continue;
        }
        for (const MeetTables::Entry& listedEntry : *found) {
            if (!listedEntry.listable || (team > 0 && listedEntry.team != team))
                continue;
            // Both limits are included, so a 9-10 group takes athletes of 9 and 10.
            if (!m_divisionRule && (listedEntry.age < low || listedEntry.age > high))
                continue;
            const db::Row* entry = listedEntry.row;
            // Designator 4 prints heat and lane, so an entry without a heat in this round is left
            // out of both the sheet and the count.
            if (m_c.designator == 4 && !heatField.isEmpty() && wholeField(*entry, heatField) == 0)
                continue;
            const qint64 athNo = listedEntry.athNo;
            const db::Row* athlete = listedEntry.athlete;
            auto at = rowOf.constFind(athNo);
            int r = 0;
            // An athlete gets a row at the first entry found and reuses it in later columns, so
            // someone in three events appears once with three cells filled. Rows count from 1,
            // while the two lists count from 0.
            if (at == rowOf.constEnd()) {
                athletes.append(athlete);
                cells.append(QStringList(n, QString()));
                r = int(athletes.size());
                rowOf.insert(athNo, r);
            } else {
                r = *at;
            }
            designator.set(1, c, QString());
            SetCheckinDesignator(designator, columns, 1, c, m_c.designator, *entry, round);
            cells[r - 1][c - 1] = designator.text(1, c);
            ++listed;
        }
        columns.set(c, 5, listed);
    }
    // Without athletes no heading is written either, and if this holds for every sheet
    // noRowWritten stays set.
    if (athletes.isEmpty())
        return;

    const QString title1 = m_sessionHeading.left(100).trimmed();
    const QString title2 = groupTitle(groups, g).left(100).trimmed();
    // Reads the count from column 5, so it may only run after the loop above has filled it.
    const auto description = [&](int c) {
        return (columns.text(c, 2).trimmed() + u" - "_s + QString::number(columns.value(c, 5).toInt()) + Blank
                + m_entriesWord)
            .left(70)
            .trimmed();
    };
    // Writes one heading for the given columns, counted from 1. The number goes up before the row
    // is written, and the athlete rows that follow link to that same number.
    const auto heading = [&](const QList<int>& shown) {
        ++m_out.headings;
        m_heads.set(u"header_link"_s, m_out.headings);
        m_heads.set(u"sess_title1"_s, title1);
        m_heads.set(u"sess_title2"_s, title2);
        for (int i = 1; i <= MaxColumns; ++i) {
            const bool used = i <= shown.size();
            m_heads.set(HeadFields.at(i - 1), used ? columns.text(shown.at(i - 1), 1) : Blank);
            m_heads.set(DescFields.at(i - 1),
                        used && m_c.showEventDescriptions ? description(shown.at(i - 1)) : Blank);
        }
        m_heads.add();
        m_out.noRowWritten = false;
    };
    // Each column gets its own heading, even one in which this team has no athlete. The sort key
    // starts with the event and round, so pages follow event order.
    if (m_c.oneEventPerGroup) {
        for (int c = 1; c <= n; ++c) {
            heading({c});
            // Two headings of one event round (a final over two sessions, the age groups of a
            // multi-age event) each keep their own athletes under them.
            const QString key = columns.text(c, 3) + common::PadLeft(QString::number(m_out.headings), 4, u"0"_s);
            for (qsizetype r = 0; r < athletes.size(); ++r) {
                const QString designator = cells.at(r).at(c - 1);
                // An empty cell means the athlete is not entered in this event.
                if (designator.trimmed().isEmpty())
                    continue;
                athleteRow(*athletes.at(r), key + nameKey(*athletes.at(r)), {designator});
            }
        }
        return;
    }
    QList<int> all(n);
    std::iota(all.begin(), all.end(), 1);
    heading(all);
    // The heading number leads the key, which keeps each sheet's athletes together; within a sheet
    // they follow by name. Padded to four digits, the text order matches the number order up to
    // 9999.
    const QString key = common::PadLeft(QString::number(m_out.headings), 4, u"0"_s);
    for (qsizetype r = 0; r < athletes.size(); ++r)
        athleteRow(*athletes.at(r), key + nameKey(*athletes.at(r)), cells.at(r));
}

// Works out the sessions, then for each one gathers, sorts and writes its groups. With more than
// one row in the list, row 1 stands for all sessions: of 4 rows, choosing row 1 runs 2, 3 and 4,
// while choosing row 3 runs only that one. A list of one row, or an empty one, means all ticked
// events without sessions.
CheckinRowsWritten CheckinWriter::run()
{
    const GridArray& sessions = *m_in.sessionList;
    const int n = sessions.rowCount() > 0 ? sessions.lastRow() : 1;
    QList<int> chosen;
    bool allEvents = false;
    if (m_in.sessionRow == 1 && n > 1) {
        for (int r = 2; r <= n; ++r)
            chosen.append(r);
    } else if (n == 1) {
        chosen.append(1);
        allEvents = true;
    } else {
        chosen.append(m_in.sessionRow);
    }
    const QList<Team> teams = teamList();
    // Used when the caller passes no progress form. It is declared before the steps so that it
    // outlives them.
    GatheringForm quiet;
    GatheringSteps gathering(m_in.gathering ? *m_in.gathering : quiet, CheckinTitle, u"sheet"_s, 0);
    int sessionNo = 0;
    for (int row : chosen) {
        ++sessionNo;
        GridArray groups = NewCheckinGroupArray();
        if (allEvents)
            gatherAllEvents(groups);
        else if (!gatherSession(row, groups))
            continue;
        // By group key; the rows of one group past its 24th column keep their order.
        std::vector<int> order(size_t(groups.rowCount()));
        // Sorts row numbers rather than rows; the stable sort is what keeps the second row of a
        // full group behind the first.
        std::iota(order.begin(), order.end(), 1);
        std::stable_sort(order.begin(), order.end(),
                         [&groups](int a, int b) { return groups.text(a, 4) < groups.text(b, 4); });
        GridArray sorted(1, groups.rowCount(), 0, GroupColumns);
        for (int r = 1; r <= groups.rowCount(); ++r)
            for (int column = 0; column <= GroupColumns; ++column)
                sorted.set(r, column, groups.value(order[size_t(r - 1)], column));
        int sheets = 0;
        // Groups without columns get no sheet, so they are not counted: 5 filled groups and 3
        // teams make 15 steps.
        for (int g = 1; g <= sorted.rowCount(); ++g)
            sheets += sorted.value(g, 0).toInt() > 0 ? 1 : 0;
        gathering.restart(chosen.size() > 1 ? u"session %1 of %2, sheet"_s.arg(sessionNo).arg(chosen.size()) : u"sheet"_s,
                          sheets * int(teams.size()));
        // Built once per session, since all teams share them. The extra place lets the index count
        // from 1 like the group rows.
        std::vector<GridArray> columnsOf(size_t(sorted.rowCount() + 1));
        for (int g = 1; g <= sorted.rowCount(); ++g)
            if (sorted.value(g, 0).toInt() > 0)
                columnsOf[size_t(g)] = sheetColumns(sorted, g);
        for (const Team& team : teams) {
            for (int g = 1; g <= sorted.rowCount(); ++g)
                if (sorted.value(g, 0).toInt() > 0) {
                    gathering.step();
                    sheet(sorted, g, columnsOf[size_t(g)], team.number);
                }
            // Counts columns even when no athlete was found for them. The caller can then tell a
            // session without ticked events, which gives 0, from events without entries.
            for (int g = 1; g <= sorted.rowCount(); ++g)
                m_out.columnCount = std::max(m_out.columnCount, sorted.value(g, 0).toInt());
        }
    }
    return m_out;
}

} // namespace

// Starts with empty groups for women and men of ages 0 to 109. Their column count of 0 makes run()
// pass over them unless an event joins them.
GridArray NewCheckinGroupArray()
{
    GridArray groups(1, 2, 0, GroupColumns);
    int r = 0;
    for (const QString& gender : {u"F"_s, u"M"_s}) {
        ++r;
        groups.set(r, 0, 0);
        groups.set(r, 1, 0);
        groups.set(r, 2, 109);
        groups.set(r, 3, gender);
        groups.set(r, 4, groupKey(0, 109, gender));
    }
    return groups;
}

// Adds a round to the first row with the same ages and gender that still has room, or appends a
// row. The 25th round of a group therefore opens a second row with the same key, which becomes a
// sheet of its own. The result is always 0.
int AddCheckinHeaderColumn(GridArray& groups, int lowAge, int highAge, qint64 eventKey, const QString& gender,
                           const QString& roundLetter, const QString& eventNumber, const QString& label)
{
    for (int r = groups.firstRow(); groups.rowCount() > 0 && r <= groups.lastRow(); ++r) {
        if (groups.value(r, 1).toInt() != lowAge || groups.value(r, 2).toInt() != highAge || groups.text(r, 3) != gender)
            continue;
        const int count = groups.value(r, 0).toInt();
        if (count >= MaxColumns)
            continue; // full: the next row of the group, or a new one
        groups.set(r, 0, count + 1);
        groups.set(r, 4 + count + 1, QString::number(eventKey) + roundLetter);
        groups.set(r, 28 + count + 1, eventNumber);
        return 0;
    }
    // An empty array has no last row to extend, so it is dimensioned afresh.
    if (groups.rowCount() == 0)
        groups.redim(1, 1, 0, GroupColumns);
    else
        groups.redimPreserve(groups.lastRow() + 1, GroupColumns);
    const int r = groups.lastRow();
    groups.set(r, 0, 1);
    groups.set(r, 1, lowAge);
    groups.set(r, 2, highAge);
    groups.set(r, 3, gender);
    groups.set(r, 4, groupKey(lowAge, highAge, gender));
    groups.set(r, 5, QString::number(eventKey) + roundLetter);
    groups.set(r, 29, eventNumber);
    groups.set(r, GroupColumns, label);
    return 0;
}

// Names the entry field holding the heat of a round. Callers test for the empty result of an
// unknown letter before reading the field.
QString CheckinHeatField(const QString& roundLetter)
{
    if (roundLetter == u"F"_s)
        return u"Fin_heat"_s;
    if (roundLetter == u"P"_s)
        return u"Pre_heat"_s;
    if (roundLetter == u"Q"_s)
        return u"Qtr_heat"_s;
    if (roundLetter == u"S"_s)
        return u"Sem_heat"_s;
    return {};
}

// Derived from the heat field, so "Fin_heat" gives "Fin_lane" and an unknown letter stays empty.
QString CheckinLaneField(const QString& roundLetter)
{
    QString field = CheckinHeatField(roundLetter);
    return field.isEmpty() ? field : field.replace(u"_heat"_s, u"_lane"_s);
}

// Puts the mark for one entry into a cell: 1 an X, 2 the event number, 3 a line to write on, 4
// heat and lane, such as "2/5" for heat 2, lane 5. The event number is read from column 1 of the
// sheet's columns.
int SetCheckinDesignator(GridArray& athletes, const GridArray& columns, int row, int column, int kind,
                         const db::Row& entry, const QString& roundLetter)
{
    switch (kind) {
    case 1:
        athletes.set(row, column, u"X"_s);
        break;
    case 2:
        athletes.set(row, column, columns.text(column, 1));
        break;
    case 3:
        athletes.set(row, column, u"___"_s);
        break;
    case 4: {
        const QString heat = CheckinHeatField(roundLetter);
        if (heat.isEmpty()) {
            athletes.set(row, column, u"/"_s);
            break;
        }
        athletes.set(row, column, QString::number(wholeField(entry, heat)) + u"/"_s
                                      + QString::number(wholeField(entry, CheckinLaneField(roundLetter))));
        break;
    }
    // Another kind leaves the cell as it was; sheet() has cleared it, so the athlete gets no mark.
    default:
        break;
    }
    return 0;
}

CheckinRowsWritten WriteCheckinRows(const CheckinRowInputs& in)
{
    // Thousands of rows: their widths are checked as each is written, not by the engine.
    db::LayerCheckedWrites checked(*in.reports);
    return CheckinWriter(in).run();
}

// Picks the narrowest template that holds the widest group of the run: 8 columns still fit the
// first size, 9 need the 16-column one, and 17 or more the 24-column one.
QString CheckinTemplateName(bool oneEventPerGroup, int columnCount)
{
    if (oneEventPerGroup || columnCount == 1)
        return u"zorvcheckin1evt"_s;
    if (columnCount <= 8)
        return u"zorvcheckin8"_s;
    if (columnCount <= 16)
        return u"zorvcheckin16"_s;
    return u"zorvcheckin24"_s;
}

CheckinOutcome CheckinReportBuilder::cmdCreateReport_Click(const CheckinRunInputs& in)
{
    // The handler lets the program process events while it works, so a second press can arrive
    // before the first has finished.
    if (m_running)
        return CheckinOutcome::Ignored;
    m_running = true;
    const QString savedCaption = in.buttonCaption ? in.buttonCaption() : QString();
    const auto events = [&in] {
        if (in.processEvents)
            in.processEvents();
    };
    // Every way out puts the button and the pointer back.
    struct Restore {
        // Runs on each return below and on an exception. The running flag is cleared last, after
        // waiting events are processed, so a press queued during the run is still ignored.
        const CheckinRunInputs& in;
        const QString& caption;
        bool& running;
        std::function<void()> events;
        ~Restore()
        {
            if (in.setButton)
                in.setButton(caption, 0);
            if (in.setBusy)
                in.setBusy(false);
            events();
            running = false;
        }
    } restore{in, savedCaption, m_running, events};
    if (in.setButton)
        in.setButton(in.smallScreen ? u"Creating..."_s : u"Creating Report Please Wait..."_s, 0x800000);
    if (in.setBusy)
        in.setBusy(true);
    events();

    ui::Prompt& prompt = *in.prompt;
    const CheckinChoices& c = in.rows.choices;
    // Refused before the database is touched, so the previous run's rows stay.
    if (c.byTeam && c.oneEventPerGroup) {
        prompt.message(u"Cannot select 'One Event Per Page' and 'By Team'."_s);
        return CheckinOutcome::Refused;
    }
    try {
        db::Database& reports = *in.rows.reports;
        CheckinRowsWritten written;
        {
            db::Transaction transaction(reports);
            {
                ParametersRow parameters(reports);
                if (!FillReportParameters(parameters, u"D"_s, 10, in.header, *in.rows.labels)) {
                    prompt.message(u"Problem entering report parameters !"_s);
                    return CheckinOutcome::ParametersFailed;
                }
                parameters.set(u"rept_title"_s, in.rows.labels->label(u"l_CheckinReport"_s).left(90));
                parameters.set(u"incl_datetime"_s, u"B"_s);
                parameters.set(u"incl_entryfee"_s, false);
                parameters.set(u"sep_pages"_s, c.separateAgeGroupPages);
                parameters.set(u"linespace_betweenath"_s, c.doubleSpace);
                parameters.save();
            }
            // Both tables are emptied first, so the printout holds only this run's rows, whose
            // heading numbers belong together.
            reports.execute(u"DELETE FROM checkin"_s);
            reports.execute(u"DELETE FROM ckinhead"_s);
            written = WriteCheckinRows(in.rows);
            // Reached only once the parameters row and all sheet rows are written.
            transaction.commit();
        }
        // Tested before noRowWritten, which is also set when there are no columns, so that the
        // user gets the more exact message.
        if (written.columnCount == 0) {
            prompt.message(u"Session selected has no selected events !"_s);
            return CheckinOutcome::NoEvents;
        }
        if (written.noRowWritten) {
            prompt.message(u"No entries found in any of the sessions/events selected !"_s);
            return CheckinOutcome::NoEntries;
        }
        ReportRun print;
        print.templateName = CheckinTemplateName(c.oneEventPerGroup, written.columnCount);
        if (!ReportTemplateFound(print.templateName, prompt)) {
            return CheckinOutcome::TemplateMissing;
        }
        print.windowTitle = CheckinTitle;
        print.sortTable = u"checkin"_s;
        print.keepPrinterSettings = print.templateName == u"zorvcheckin24"_s;
        print.pdfFile = in.pdfFile;
        return PrintReport(*in.control, *in.printing, print, prompt) ? CheckinOutcome::Printed
                                                                     : CheckinOutcome::PrintFailed;
    } catch (const std::exception& e) {
        // A failure in the database work or in printing ends here as a message, and the button is
        // restored afterwards.
        prompt.message(u"Error: "_s + errors::failureOfCommand(u"Meet Check-in"_s, e));
        return CheckinOutcome::Failed;
    }
}

} // namespace velmora::reports
