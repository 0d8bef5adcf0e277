/*
 * Builds the rows of an event list, one per round on offer, and reads them back for callers that
 * work with a chosen row. The tables are loaded once and handed to each build call; a build call
 * gathers its arguments in one struct, decides from the event's status which rounds to offer, and
 * lets a single row routine fill the cells. The row counter belongs to the caller and runs on from
 * call to call, so the rows of many events follow one another in the same grid. The remaining
 * functions make the query for the events and read, test or tick finished rows through the shared
 * column numbers.
 */
#include "common/EventList.h"

#include "common/DecimalSeparator.h"
#include "common/EventTitles.h"
#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "common/RoundCounts.h"
#include "common/SortKeys.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <stdexcept>

namespace velmora::common {

// Reads everything the counts and the alternate numbers need in one go, so that building a row
// sends no query of its own from here. The rows show the database as it was at loading; after a
// change to entries or heats the tables must be loaded again before the list is rebuilt.
EventListTables EventListTables::load(db::Database& meet)
{
    EventListTables tables;
    // Only what the counts read: a meet holds tens of thousands of entries.
    const QString counted = QStringLiteral("Event_ptr, Scr_stat, Alt_stat, Spec_stat, Pre_heat, Qtr_heat, Sem_heat, Fin_heat");
    tables.entries = meet.select(QStringLiteral("SELECT ") + counted + QStringLiteral(" FROM Entry ORDER BY Event_ptr"));
    tables.relays = meet.select(QStringLiteral("SELECT ") + counted + QStringLiteral(" FROM Relay ORDER BY Event_ptr"));
    // The order matters: the search for an alternate number stops at the first matching item, so
    // the lowest Sess_order wins when a round is listed more than once.
    tables.sessionItems = meet.select(QStringLiteral("SELECT * FROM Sessitem ORDER BY Sess_order"));
    // A meet without this table leaves multiEntries as it was constructed, instead of failing on
    // the query.
    if (meet.hasTable(QStringLiteral("Entrymulti")))
        tables.multiEntries = meet.select(QStringLiteral("SELECT Mult_ptr, Fin_heat FROM Entrymulti ORDER BY Mult_ptr"));
    return tables;
}

namespace {

using namespace EventListColumn;

// A field as a cell shows it: its value as text, an empty value as empty text.
QString fieldText(const db::Row& row, const QString& field, const SystemFormats& formats)
{
    const QVariant v = row.value(field);
    if (v.isNull())
        return QString();
    // Both floating types go through float and numberText, so equal values look alike in a cell
    // whichever type the column has, with the decimal separator of the given formats. Whole
    // numbers and texts are left to toString below.
    if (v.typeId() == QMetaType::Float)
        return numberText(v.toFloat(), formats);
    if (v.typeId() == QMetaType::Double)
        return numberText(float(v.toDouble()), formats);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

QString divisionAbbr(int number, const MeetServices& services)
{
    // An unknown division number gives one blank, the same text that rows without a division
    // carry.
    const auto division = services.findDivision(number);
    return division ? division->abbr : QStringLiteral(" ");
}

// What one build call works with; the row steps read it.
struct Build {
    qint32& rowCount;
    const QString& eventStatus;
    const QString& listKind;
    const db::Row& event;
    GridArray& list;
    const db::Row* subEvent; // null for BuildEventList
    const EventListTables& tables;
    const QString& roundFilter;
    bool multi;
    bool countEntries; // event rows carry their numbers of entries and heats
    const MeetServices& services;
};

// The first session item of the round; its alternate number when above 0.
const db::Row* alternateItem(const Build& b, qint64 eventPtr, qint64 subEventPtr, const QString& round)
{
    for (const db::Row& item : b.tables.sessionItems) {
        // The search ends at the first item that matches event, sub-event and round. If that item
        // has no alternate number the answer is null, even when a later item of the same round has
        // one.
        if (item.toLong(QStringLiteral("Event_ptr")) == eventPtr
            && item.toLong(QStringLiteral("Multi_ptr")) == subEventPtr
            && db::compareText(item.text(QStringLiteral("Sess_rnd")), round) == 0)
            return EventListNumber(item, QStringLiteral("AltEvent_no")) > 0 ? &item : nullptr;
    }
    return nullptr;
}

// Fills one grid row in three stages: number and sort key, then the cells shared by all rows, then
// the cells that come either from the sub-event or from the event itself. Both build functions end
// here; the multi flag and the sub-event pointer choose the branch.
void addRow(const Build& b, const QString& round, const QString& roundCode, qint32 subEventPtr)
{
    // The filter "X" lets every round through. The test has to stand before the counter is raised,
    // or a filtered round would leave an empty row in the grid.
    if (b.roundFilter != QLatin1String("X") && b.roundFilter != round)
        return;

    const db::Row& event = b.event;
    const qint64 eventPtr = event.toLong(QStringLiteral("Event_ptr"));
    qint32 searchPtr = subEventPtr;
    // A negative pointer carries two facts. With -7 the alternate number is looked up for
    // sub-event 7, while the row itself is built with pointer 0 and so takes the event's own title
    // and settings further down.
    if (b.multi && subEventPtr < 0) {
        // The combined event's own row, shown with the alternate number of a sub-event.
        searchPtr = -subEventPtr;
        subEventPtr = 0;
    }
    const db::Row* item = alternateItem(b, eventPtr, searchPtr, round);

    // The counter is raised first, so it always equals the last row written; a caller that starts
    // from 0 gets its first row at 1.
    const int row = ++b.rowCount;
    GridArray& list = b.list;
    // Number and sort key are taken from the same source, so a row shown under its alternate
    // number is also sorted by that number.
    if (b.services.settings().showAlternate_EventNumbers && item) {
        const QString number = fieldText(*item, QStringLiteral("AltEvent_no"), b.services.formats());
        const QString letter = fieldText(*item, QStringLiteral("AltEvent_ltr"), b.services.formats());
        list.set(row, ShownNumber, number + TrimText(letter));
        list.set(row, SortKey, EventRoundSortKey(number, letter, subEventPtr));
    } else {
        const QString number = fieldText(event, QStringLiteral("Event_no"), b.services.formats());
        const QString letter = fieldText(event, QStringLiteral("Event_ltr"), b.services.formats());
        list.set(row, ShownNumber, number + TrimText(letter));
        list.set(row, SortKey, EventRoundSortKey(number, letter, subEventPtr, round));
    }

    list.set(row, Tick, false);
    list.set(row, Round, round);
    // The order of the tests counts. A final of a scored event has round code D and would read
    // "Done" if "Scored" were not tested before that; the earlier rounds of the same event do read
    // "Done".
    if (roundCode == QLatin1String("N"))
        list.set(row, StatusWord, QStringLiteral("Un-Seeded"));
    else if (round == QLatin1String("F") && b.eventStatus == QLatin1String("S"))
        list.set(row, StatusWord, QStringLiteral("Scored"));
    else if (roundCode == QLatin1String("S"))
        list.set(row, StatusWord, QStringLiteral("Seeded"));
    else
        list.set(row, StatusWord, QStringLiteral("Done"));
    list.set(row, ListKind, b.listKind == QLatin1String("H") ? QStringLiteral("Heats") : QStringLiteral("Perf"));
    list.set(row, EventPtr, fieldText(event, QStringLiteral("Event_ptr"), b.services.formats()));
    list.set(row, Rounds, fieldText(event, QStringLiteral("Event_rounds"), b.services.formats()));
    list.set(row, EventGender, fieldText(event, QStringLiteral("Event_gender"), b.services.formats()));
    list.set(row, EventStatus, b.eventStatus);
    list.set(row, RoundStatus, roundCode);
    list.set(row, Scored, event.toBool(QStringLiteral("Score_event")));
    list.set(row, LowAge, fieldText(event, QStringLiteral("Low_age"), b.services.formats()));
    list.set(row, HighAge, fieldText(event, QStringLiteral("High_Age"), b.services.formats()));
    list.set(row, MultiAge, event.toBool(QStringLiteral("Multi_age")));
    list.set(row, EventSex, fieldText(event, QStringLiteral("Event_sex"), b.services.formats()));

    int divisionNo = 0;
    QString abbr;
    // An ordinary event tells a null Div_no from a stored 0: null gives a blank, while 0 is still
    // looked up. A combined event treats null and 0 alike and looks up only numbers above 0.
    if (!b.multi) {
        if (event.isNull(QStringLiteral("Div_no"))) {
            abbr = QStringLiteral(" ");
        } else {
            divisionNo = event.toInt(QStringLiteral("Div_no"));
            abbr = divisionAbbr(divisionNo, b.services);
        }
    } else {
        divisionNo = int(EventListNumber(event, QStringLiteral("Div_no")));
        abbr = divisionNo > 0 ? divisionAbbr(divisionNo, b.services) : QStringLiteral(" ");
    }
    list.set(row, DivisionAbbr, abbr);
    list.set(row, DivisionNo, QString::number(divisionNo));
    // These zeros stay in place when counting is switched off or when the count functions below
    // return false, so both cells hold a number in every row.
    list.set(row, Entries, QStringLiteral("0"));
    list.set(row, Heats, QStringLiteral("0"));

    // Only a true sub-event row enters here. The combined event's own row has had its pointer set
    // to 0 above, and a call without a sub-event row falls through to the event's cells.
    if (b.multi && subEventPtr >= 1 && b.subEvent) {
        const db::Row& sub = *b.subEvent;
        int count = 0;
        QString kindName;
        GetMultiEventKind(event.text(QStringLiteral("Event_stroke")), count, kindName, true, b.services);
        // Sex, ages and division come from the combined event, since its sub-events are held for
        // the same athletes; distance, kind, measure and note come from the sub-event.
        const QString subTitle = FormatEventTitle(
            event.text(QStringLiteral("Event_sex")), sub.value(QStringLiteral("Event_dist")).toFloat(),
            sub.text(QStringLiteral("Event_stroke")), event.toInt(QStringLiteral("Low_age")),
            event.toInt(QStringLiteral("High_Age")), divisionNo, sub.text(QStringLiteral("Res_Meas")),
            sub.text(QStringLiteral("event_note")), QStringLiteral(" "), QStringLiteral(" "), 4, true, false, false, b.services);
        list.set(row, Title, kindName + QStringLiteral(": #")
                     + QString::number(EventListNumber(sub, QStringLiteral("MultiEvent_no"))) + QLatin1Char(' ')
                     + subTitle);
        list.set(row, Distance, fieldText(sub, QStringLiteral("Event_dist"), b.services.formats()));
        list.set(row, KindCode, fieldText(sub, QStringLiteral("Event_stroke"), b.services.formats()));
        list.set(row, IndRel, QStringLiteral("I"));
        list.set(row, Lanes, fieldText(sub, QStringLiteral("Num_finlanes"), b.services.formats()));
        list.set(row, LaneOrder, LaneOrderLetter(sub));
        list.set(row, HeatOrder, fieldText(sub, QStringLiteral("Finheat_order"), b.services.formats()));
        list.set(row, HeatsInFinal, QStringLiteral("1"));
        list.set(row, RelaySize, QStringLiteral("0"));
        // This column has two uses: a sub-event row keeps its Mult_ptr here, the combined event's
        // own row "0", and an ordinary event its measure. Readers must know which kind of row they
        // hold.
        list.set(row, MeasureOrSubEvent, fieldText(sub, QStringLiteral("Mult_ptr"), b.services.formats()));
        qint32 heats = 0;
        qint32 entries = 0;
        // Sub-event rows are counted whatever countEntries says; that switch is read only for
        // event rows.
        if (CountMultiEventEntriesAndHeats(heats, entries, qint32(eventPtr), subEventPtr,
                                           b.tables.multiEntries, b.tables.entries)) {
            list.set(row, Entries, QString::number(entries));
            list.set(row, Heats, QString::number(heats));
        }
        return;
    }

    list.set(row, Title,
             FormatEventTitle(event.text(QStringLiteral("Event_sex")), event.value(QStringLiteral("Event_dist")).toFloat(),
                              event.text(QStringLiteral("Event_stroke")), event.toInt(QStringLiteral("Low_age")),
                              event.toInt(QStringLiteral("High_Age")), divisionNo, event.text(QStringLiteral("Res_Meas")),
                              event.text(QStringLiteral("event_note")), event.text(QStringLiteral("Event_Type")), event.text(QStringLiteral("Ind_rel")),
                              int(EventListNumber(event, QStringLiteral("Relay_size"))), false, false, false, b.services));
    list.set(row, Distance, fieldText(event, QStringLiteral("Event_dist"), b.services.formats()));
    list.set(row, KindCode, fieldText(event, QStringLiteral("Event_stroke"), b.services.formats()));
    list.set(row, IndRel, fieldText(event, QStringLiteral("Ind_rel"), b.services.formats()));
    // The final's own lanes and heat order apply only when earlier rounds exist. The single round
    // of a one-round event is also lettered F, but it takes the Num_prelanes and Preheat_order
    // settings.
    const bool finalOfSeveral = EventListNumber(event, QStringLiteral("Event_rounds")) > 1 && round == QLatin1String("F");
    list.set(row, Lanes, fieldText(event, finalOfSeveral ? QStringLiteral("Num_finlanes") : QStringLiteral("Num_prelanes"), b.services.formats()));
    list.set(row, HeatOrder,
             fieldText(event, finalOfSeveral ? QStringLiteral("Finheat_order") : QStringLiteral("Preheat_order"), b.services.formats()));
    list.set(row, LaneOrder, LaneOrderLetter(event));
    list.set(row, HeatsInFinal, fieldText(event, QStringLiteral("Heats_infinal"), b.services.formats()));
    list.set(row, RelaySize, QString::number(EventListNumber(event, QStringLiteral("Relay_size"))));
    list.set(row, MeasureOrSubEvent, b.multi ? QStringLiteral("0") : fieldText(event, QStringLiteral("Res_Meas"), b.services.formats()));
    if (b.countEntries) {
        qint32 heats = 0;
        qint32 entries = 0;
        if (CountRoundEntriesAndHeats(heats, entries, qint32(eventPtr), event.text(QStringLiteral("Ind_rel")), round,
                                      int(EventListNumber(event, QStringLiteral("Event_rounds"))), b.tables.entries,
                                      b.tables.relays)) {
            list.set(row, Entries, QString::number(entries));
            list.set(row, Heats, QString::number(heats));
        }
    }
}

// Gives addRow the shape buildRounds expects of a step. It does the same as its Multi twin; the
// difference between the two lists lies in the multi flag inside Build.
void AddEventListRow(const Build& b, const QString& round, const QString& roundCode, qint32 subEventPtr)
{
    addRow(b, round, roundCode, subEventPtr);
}

void AddEventListRowMulti(const Build& b, const QString& round, const QString& roundCode, qint32 subEventPtr)
{
    addRow(b, round, roundCode, subEventPtr);
}

// The round status code: N not seeded, S seeded, D done or further on.
QString roundCode(const QString& status, const char* notSeeded, const char* seeded)
{
    // Each round passes its own pair of marks. In a two-round event at status "A", the first round
    // compares with U and 1 and gets D, while the final compares with A and 2 and gets N: the
    // first is done, the final still waits for seeding.
    if (status == QLatin1String(notSeeded))
        return QStringLiteral("N");
    if (status == QLatin1String(seeded))
        return QStringLiteral("S");
    return QStringLiteral("D");
}

// A round after the first is offered when the round before it is done or further on.
bool found(const QString& status, const char* text)
{
    // The text lists the statuses that open a round, one character each, so "2" is found in
    // "A2B3C4DS" and "1" is not. An empty status opens every later round, and roundCode then
    // reports it as D.
    return status.isEmpty() || QLatin1String(text).contains(status);
}

// Calls the step once for each round on offer, from the first round to the final, which gives the
// order of the rows. For four rounds at status "B" with all set, P and Q come out as D and S as N;
// the final is left out because "C4DS" has no B.
void buildRounds(const Build& b, int rounds, bool all, bool round1Only, bool finalsOnly, bool prelimsOnly,
                 qint32 subEventPtr, void (*step)(const Build&, const QString&, const QString&, qint32))
{
    const QString& s = b.eventStatus;
    const QString P = QStringLiteral("P");
    const QString Q = QStringLiteral("Q");
    const QString S = QStringLiteral("S");
    const QString F = QStringLiteral("F");
    // Three switches ask for the first round, but a one-round event does not use this value: its
    // only round is a final, so prelimsOnly gives no row for it.
    const bool first = all || prelimsOnly || round1Only;
    switch (rounds) {
    case 1:
        if (all || round1Only || finalsOnly)
            step(b, F, roundCode(s, "U", "1"), subEventPtr);
        break;
    case 2:
        if (first)
            step(b, P, roundCode(s, "U", "1"), 0);
        if (found(s, "A2B3C4DS") && (all || finalsOnly))
            step(b, F, roundCode(s, "A", "2"), 0);
        break;
    case 3:
        if (first)
            step(b, P, roundCode(s, "U", "1"), 0);
        // The rounds between the first and the final appear only when all rounds are wanted;
        // finalsOnly skips them, and the final keeps its own, later status test.
        if (found(s, "A2B3C4DS") && all)
            step(b, S, roundCode(s, "A", "2"), 0);
        if (found(s, "B3C4DS") && (all || finalsOnly))
            step(b, F, roundCode(s, "B", "3"), 0);
        break;
    case 4:
        if (first)
            step(b, P, roundCode(s, "U", "1"), 0);
        if (found(s, "A2B3C4DS") && all)
            step(b, Q, roundCode(s, "A", "2"), 0);
        if (found(s, "B3C4DS") && all)
            step(b, S, roundCode(s, "B", "3"), 0);
        if (found(s, "C4DS") && (all || finalsOnly))
            step(b, F, roundCode(s, "C", "4"), 0);
        break;
    // Any other number of rounds adds no row and leaves the row counter unchanged.
    default:
        break;
    }
}

} // namespace

// Puts together the event query from whichever filters are set. Each condition adds its values to
// params in the same step, which keeps them in the order of the question marks; a new condition
// must do so too.
EventFilterQuery FilteredEventsQuery(const QString& gender, qint64 lowAge, qint64 highAge, ListedEventKinds kinds)
{
    EventFilterQuery query;
    query.sql = QStringLiteral("SELECT * FROM Event ");
    bool narrowed = false;
    const auto narrow = [&](const QString& condition) {
        // The first condition opens with WHERE and later ones with AND. Each must end in a blank,
        // because the next piece is appended directly.
        query.sql += (narrowed ? QStringLiteral("AND ") : QStringLiteral("WHERE ")) + condition;
        narrowed = true;
    };
    if (kinds == ListedEventKinds::IndividualOnly)
        narrow(QStringLiteral("Ind_rel = 'I' "));
    if (!gender.isEmpty()) {
        narrow(QStringLiteral("Event_gender = ? "));
        query.params << gender;
    }
    // An upper age of 0 means no upper limit and is read as 109. Ages 13 and 0 thus ask for events
    // from 13 to 109, while 0 and 0 add no age condition.
    if (highAge == 0)
        highAge = 109;
    // A range the wrong way round, such as 15 to 12, is ignored instead of giving an empty list.
    // Otherwise the whole age range of an event must lie inside the limits, not just overlap them.
    if ((lowAge != 0 || highAge != 109) && lowAge <= highAge) {
        narrow(QStringLiteral("Low_age >= ? AND High_Age <= ? "));
        query.params << lowAge << highAge;
    }
    query.sql += QStringLiteral("ORDER BY Event_no, Event_ltr");
    return query;
}

// The lenient way to read a number: null, blank or non-numeric text gives 0, and a fraction is cut
// off, so "12.7" gives 12. Callers here use 0 as "not set".
qint64 EventListNumber(const db::Row& row, const QString& field)
{
    const QVariant v = row.value(field);
    if (v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? qint64(d) : 0;
}

QString LaneOrderLetter(const db::Row& row)
{
    // Codes 1 to 7 become A to G, so 3 gives "C". A missing or zero code counts as 1 and gives
    // "A"; anything else outside the range gives an empty text.
    qint64 n = EventListNumber(row, QStringLiteral("Std_lanes"));
    if (n == 0)
        n = 1;
    if (n < 1 || n > 7)
        return QString();
    return QString(QLatin1Char(char('A' + n - 1)));
}

void BuildEventList(qint32& rowCount, const QString& eventStatus, int rounds, const QString& listKind,
                    const db::Row& event, GridArray& list, const EventListTables& tables,
                    bool allRounds, bool round1Only, bool finalsOnly, bool prelimsOnly,
                    qint32 subEventPtr, const QString& roundFilter, bool countEntries,
                    const MeetServices& services)
{
    // The values follow the field order of Build, so a field added or moved there must be matched
    // here and in the Multi version. The null sub-event and the false flag keep addRow on its
    // ordinary event path.
    const Build b{rowCount, eventStatus, listKind, event, list, nullptr, tables, roundFilter, false, countEntries, services};
    buildRounds(b, rounds, allRounds, round1Only, finalsOnly, prelimsOnly, subEventPtr, AddEventListRow);
}

// Takes one combined event or one of its sub-events per call. A pointer above 0 together with
// subEvent gives a sub-event row; a negative pointer gives the combined event's own row, with the
// alternate number looked up for that sub-event.
void BuildEventListMulti(qint32& rowCount, const QString& eventStatus, int rounds,
                         const QString& listKind, const db::Row& event, GridArray& list,
                         const db::Row* subEvent, const EventListTables& tables, bool allRounds,
                         bool round1Only, bool finalsOnly, bool prelimsOnly, qint32 subEventPtr,
                         const QString& roundFilter, bool countEntries, const MeetServices& services)
{
    const Build b{rowCount, eventStatus, listKind, event, list, subEvent, tables, roundFilter, true, countEntries,
                  services};
    buildRounds(b, rounds, allRounds, round1Only, finalsOnly, prelimsOnly, subEventPtr, AddEventListRowMulti);
}

namespace {

// A cell read as a whole number the way a strict conversion does: an empty cell or a text
// that is no number is a failure, not 0.
qint64 wholeNumberOf(const QVariant& cell, qint64 low, qint64 high)
{
    bool ok = false;
    double value = 0;
    if (cell.typeId() == QMetaType::Bool) {
        // True counts as -1, so a ticked cell read as a number gives -1, not 1.
        value = cell.toBool() ? -1 : 0;
        ok = true;
    } else {
        value = cell.toString().trimmed().toDouble(&ok);
    }
    if (!ok)
        throw std::invalid_argument("type mismatch");
    // Rounds to the nearest whole number; in the default rounding mode halves go to the even one,
    // so 2.5 gives 2 and 3.5 gives 4. The range is tested after rounding, so the caller's
    // narrowing cast cannot lose digits.
    const qint64 whole = qint64(std::nearbyint(value));
    if (whole < low || whole > high)
        throw std::out_of_range("overflow");
    return whole;
}

} // namespace

// Copies one list row into the caller's variables, with the column numbers passed in so that grids
// laid out differently can be read too. The outputs are filled one after another, so after a false
// result the earlier ones are new and the later ones still hold what the caller had.
bool GetEventRoundFromList(int row, const GridArray& list, bool& unseeded, qint32& eventPtr,
                           QString& roundLetter, QString& indRel, int& rounds, QString& roundLabel,
                           QString& shownNumber, QString& title, bool& scored, const MeetServices& services,
                           const EventRoundColumns& columns)
{
    unseeded = false;
    try {
        // Only an exact "U" says that no round of the event has been seeded yet.
        unseeded = list.text(row, columns.status) == QLatin1String("U");
        eventPtr = qint32(wholeNumberOf(list.value(row, columns.eventPtr), INT32_MIN, INT32_MAX));
        roundLetter = list.text(row, columns.round);
        indRel = list.text(row, columns.indRel);
        rounds = int(wholeNumberOf(list.value(row, columns.rounds), -32768, 32767));
        shownNumber = list.text(row, columns.shownNumber);
        title = list.text(row, columns.title);
        scored = list.boolean(row, columns.scored);
        // Set first so that the label is blank, not left over from an earlier row, if the look-up
        // below throws.
        roundLabel = QStringLiteral(" ");
        // The letter alone decides: the only round of a one-round event is always F.
        const char* key = "l_finals";
        if (roundLetter == QLatin1String("P"))
            key = "l_preliminaries";
        else if (roundLetter == QLatin1String("Q"))
            key = "l_quarterfinals";
        else if (roundLetter == QLatin1String("S"))
            key = "l_semifinals";
        roundLabel = services.keywordLabel(QLatin1String(key));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

QString GetFinalsLabel(const MeetServices& services)
{
    return services.keywordLabel(QStringLiteral("l_finals"));
}

bool IsEventListPlaceholder(const GridArray& list)
{
    // The row count is tested first because an empty grid has no first row to read. Only that
    // first row is examined: a "0" as its event pointer marks the whole list as holding no events.
    return list.rowCount() == 0
        || (list.lastColumn() >= EventListColumn::EventPtr
            && list.text(list.firstRow(), EventListColumn::EventPtr).trimmed() == QLatin1String("0"));
}

bool IsTickedRound(const GridArray& list, int row)
{
    // A row outside the grid, or a grid too narrow for the event pointer, answers false before any
    // cell is read. An event pointer that is no number converts to 0 and so counts as not ticked
    // as well.
    if (list.rowCount() == 0 || row < list.firstRow() || row > list.lastRow()
        || list.lastColumn() < EventListColumn::EventPtr)
        return false;
    return list.boolean(row, EventListColumn::Tick) && list.text(row, EventListColumn::EventPtr).trimmed().toLongLong() > 0;
}

// A given callback replaces the plain tick, so it has to set the tick itself if the row is to be
// ticked. A placeholder list is left alone and the callback is not called for it.
void TickAllRounds(GridArray& list, const std::function<void(int row)>& tick)
{
    if (IsEventListPlaceholder(list))
        return;
    for (int row = list.firstRow(); row <= list.lastRow(); ++row) {
        if (tick)
            tick(row);
        else
            list.set(row, EventListColumn::Tick, true);
    }
}

} // namespace velmora::common
