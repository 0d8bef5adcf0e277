/*
 * Turns the meet's events into the rows of the seeding menu, one per listed round, with status,
 * title, lanes and entry and heat counts. BuildSeedRoundList reads the tables into members, points
 * m_array, m_event and m_subEvent at the current work and hands the event to
 * AddEventRoundsToSeedList, which picks rounds by the event's status code and has AddSeedRoundRow
 * write them. Those two methods depend on the pointers, which are set just for the length of a
 * build. A build over the whole meet is sorted by key at the end, while a session build keeps the
 * order of the session's items. When no row results, a placeholder row is written instead.
 */
#include "seeding/SeedRoundList.h"

#include "common/DecimalSeparator.h"
#include "common/EventList.h"
#include "common/EventTitles.h"
#include "common/MeetServices.h"
#include "common/RoundCounts.h"
#include "common/SortKeys.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"

#include <algorithm>

namespace velmora::seeding {

using namespace seedcol;

namespace {

// A field as a cell shows it: its value as text, an empty field as empty text.
QString cellText(const db::Row& row, const QString& field, const common::SystemFormats& formats)
{
    const QVariant v = row.value(field);
    if (v.isNull())
        return QString();
    // Floating-point values are narrowed to float and formatted by numberText with the system
    // formats; other types take Qt's own text form.
    if (v.typeId() == QMetaType::Float || v.typeId() == QMetaType::Double)
        return common::numberText(float(v.toDouble()), formats);
    return v.toString();
}

// Key of m_firstItem, such as "12/0/P" for the prelims of event 12 outside a sub-event. The round
// is put in capitals so that a stored "p" and the "P" of the round steps give the same key.
QString itemKey(qint64 eventPtr, qint64 subEventPtr, const QString& round)
{
    return QString::number(eventPtr) + u'/' + QString::number(subEventPtr) + u'/' + round.toUpper();
}

// Reduces the event's status code to the state of one round: N while it equals the round's
// not-seeded code, S while it equals the seeded code, D for anything else. D is right only because
// AddEventRoundsToSeedList has already dropped the rounds that the event has not reached.
QString roundStatus(const QString& status, const char* notSeeded, const char* seeded)
{
    if (status == QLatin1String(notSeeded))
        return QStringLiteral("N");
    if (status == QLatin1String(seeded))
        return QStringLiteral("S");
    return QStringLiteral("D");
}

// A round after the first is considered once the status shows the round before it done.
bool considered(const QString& status, const char* codes)
{
    // The codes are single letters and digits written together, so this is a set test: "B3C4DS"
    // holds "B" but not "A".
    return QLatin1String(codes).contains(status);
}

} // namespace

// Reads digits from the start of the trimmed text and stops at the first other character: "12 yrs"
// gives 12, while "", "abc" and "-5" give 0.
qint32 leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qint64 value = 0;
    for (const QChar c : t) {
        if (!c.isDigit())
            break;
        value = value * 10 + c.digitValue();
        // Stops long digit strings before they overflow. The value is at most 1000000 before the
        // last digit is added, so the result is at most 10000009 and fits the qint32 returned.
        if (value > 1000000)
            break;
    }
    return qint32(value);
}

// A gender other than Female or Male, Both included, becomes an empty letter. The ages come from
// text boxes and go through leadingNumber, so an empty box counts as 0.
SeedEventQuery seedEventQuery(int gender, const QString& lowAge, const QString& highAge)
{
    const QString letter = gender == SeedListFilters::Female ? QStringLiteral("F")
        : gender == SeedListFilters::Male                    ? QStringLiteral("M")
                                                             : QString();
    return common::FilteredEventsQuery(letter, leadingNumber(lowAge), leadingNumber(highAge));
}

// Keeps references to both arguments, so the database and the services must outlive this object.
SeedRoundList::SeedRoundList(db::Database& meet, const common::MeetServices& services)
    : m_meet(meet), m_services(services)
{
}

// Loads what one build needs into the members. It must run before any row is added, because
// AddSeedRoundRow counts entries and looks up session items from these members without going back
// to the database.
void SeedRoundList::readTables(qint64 sessionPtr)
{
    // Only the fields the counts read, and for one session only its events' rows: the list is
    // rebuilt often, over every entry of the meet.
    const QString fields = QStringLiteral("SELECT Event_ptr, Scr_stat, Alt_stat, Pre_heat, Qtr_heat, Sem_heat, Fin_heat FROM ");
    const QString ofSession = QStringLiteral(" WHERE Event_ptr IN (SELECT Event_ptr FROM Sessitem WHERE Sess_ptr = ?)");
    const QString order = QStringLiteral(" ORDER BY Event_ptr");
    const QVariantList params = sessionPtr == 0 ? QVariantList() : QVariantList{sessionPtr};
    // Entry and Relay are read through the same field list, so both need these columns. The
    // session pointer is bound only when the WHERE clause with its placeholder is present.
    for (auto [table, rows] : {std::pair{QStringLiteral("Entry"), &m_entries}, std::pair{QStringLiteral("Relay"), &m_relays}})
        *rows = m_meet.select(fields + table + (sessionPtr == 0 ? QString() : ofSession) + order, params);
    // Cleared first, so a meet without the Entrymulti table ends up with no rows here instead of
    // those of an earlier build.
    m_multiEntries.clear();
    if (m_meet.hasTable(QStringLiteral("Entrymulti")))
        m_multiEntries = m_meet.select(QStringLiteral("SELECT Mult_ptr, Fin_heat FROM Entrymulti ORDER BY Mult_ptr"));
    if (sessionPtr == 0)
        m_items = m_meet.select(QStringLiteral("SELECT * FROM Sessitem ORDER BY Sess_ptr, Sess_order"));
    else
        m_items = m_meet.select(QStringLiteral("SELECT * FROM Sessitem WHERE Sess_ptr = ? ORDER BY Sess_order"),
                                {sessionPtr});
    // The hash holds indexes into m_items, so it has to be rebuilt whenever m_items is read again.
    m_firstItem.clear();
    // Walks backwards because insert replaces an existing key: the item that comes first in the
    // order is written last and wins. With items 2 and 5 for the same round, 5 is stored and then
    // replaced by 2.
    for (int i = int(m_items.size()) - 1; i >= 0; --i) {
        const db::Row& item = m_items.at(std::size_t(i));
        m_firstItem.insert(itemKey(item.toLong(QStringLiteral("Event_ptr")), item.toLong(QStringLiteral("Multi_ptr")),
                                   item.text(QStringLiteral("Sess_rnd"))),
                           i);
    }
}

void SeedRoundList::BuildSeedRoundList(const SeedListFilters& filters, common::GridArray& array)
{
    // The filters are copied, but the array is the caller's own and is pointed to only until the
    // end of this method.
    m_filters = filters;
    m_array = &array;
    readTables(filters.sessionPtr);
    const SeedEventQuery query = seedEventQuery(filters.gender, filters.lowAge, filters.highAge);
    const std::vector<db::Row> events = m_meet.select(query.sql, query.params);

    qint32 rowCount = 0;
    if (filters.sessionPtr == 0) {
        if (!events.empty()) {
            int total = 0;
            // Adds up the rounds to size the array before filling it. An event gives at most one
            // row per round, so the total is an upper limit; negative counts are taken as 0 and
            // the array gets at least one row.
            for (const db::Row& event : events)
                total += qMax<qint64>(0, common::EventListNumber(event, QStringLiteral("Event_rounds")));
            array.redim(1, qMax(1, total), 0, Last);
            for (const db::Row& event : events) {
                m_event = &event;
                m_subEvent = nullptr;
                // The filter "X" lets every round through. An event of the whole-meet list is
                // added as an ordinary event, with sub-event 0.
                AddEventRoundsToSeedList(rowCount, event.text(QStringLiteral("Event_stat")),
                                         int(common::EventListNumber(event, QStringLiteral("Event_rounds"))), 0, QStringLiteral("X"));
            }
            if (rowCount > 0) {
                // Cuts off the rows reserved for rounds that were not listed, before the sort
                // reads the keys.
                array.redimPreserve(rowCount);
                // Stable, so rounds of one key keep the event order.
                std::vector<int> order(static_cast<std::size_t>(rowCount));
                // Sorts row numbers instead of rows. The array counts from 1 and the vector from
                // 0, hence r + 1 here and r - 1 when the sorted copy is filled.
                for (int r = 0; r < rowCount; ++r)
                    order[std::size_t(r)] = r + 1;
                std::stable_sort(order.begin(), order.end(), [&array](int a, int b) {
                    return array.text(a, SortKey) < array.text(b, SortKey);
                });
                // Filled as a separate array because writing in place would overwrite rows that
                // are still to be copied.
                common::GridArray sorted(1, rowCount, 0, Last);
                for (int r = 1; r <= rowCount; ++r)
                    for (int c = 0; c <= Last; ++c)
                        sorted.set(r, c, array.value(order[std::size_t(r - 1)], c));
                array = sorted;
            }
        }
    } else if (!events.empty() && !m_items.empty()) {
        // Points into the events vector, which must not change while the session's items are gone
        // through.
        QHash<qint64, const db::Row*> eventOf;
        for (const db::Row& event : events)
            eventOf.insert(event.toLong(QStringLiteral("Event_ptr")), &event);
        // Sub-events are keyed by event and Mult_ptr together, as "12/3". A meet without the
        // Eventmulti table leaves the hash empty, and items that name a sub-event are then
        // skipped.
        QHash<QString, db::Row> subEvents;
        if (m_meet.hasTable(QStringLiteral("Eventmulti"))) {
            for (db::Row& sub : m_meet.select(QStringLiteral("SELECT * FROM Eventmulti")))
                subEvents.insert(QString::number(sub.toLong(QStringLiteral("Event_ptr"))) + u'/'
                                     + QString::number(sub.toLong(QStringLiteral("Mult_ptr"))),
                                 sub);
        }
        // One row per item is enough for items that name a round such as P, since that letter
        // matches at most one step of the event.
        array.redim(1, int(m_items.size()), 0, Last);
        for (const db::Row& item : m_items) {
            const qint64 e = item.toLong(QStringLiteral("Event_ptr"));
            const qint64 m = item.toLong(QStringLiteral("Multi_ptr"));
            // An event that the gender and age filters left out is not in the hash, and its item
            // is passed over.
            const db::Row* event = eventOf.value(e);
            if (!event)
                continue;
            m_event = event;
            m_subEvent = nullptr;
            // Without a sub-event pointer the item stands for a round of the event itself, and its
            // Sess_rnd picks which one.
            if (m < 1) {
                AddEventRoundsToSeedList(rowCount, event->text(QStringLiteral("Event_stat")),
                                         int(common::EventListNumber(*event, QStringLiteral("Event_rounds"))), 0,
                                         item.text(QStringLiteral("Sess_rnd")).toUpper());
                continue;
            }
            const auto sub = subEvents.constFind(QString::number(e) + u'/' + QString::number(m));
            if (sub == subEvents.constEnd())
                continue;
            // Points into the subEvents hash, so that hash must stay unchanged until the row is
            // written. The sub-event goes in as an event of one round, a final, under its own
            // status code.
            m_subEvent = &sub.value();
            AddEventRoundsToSeedList(rowCount, sub->text(QStringLiteral("Event_stat")), 1, qint32(m),
                                     QStringLiteral("F"));
        }
        if (rowCount > 0)
            array.redimPreserve(rowCount);
    }
    // Covers the empty cases together: no event matched, the session has no items, or the filters
    // hid the rounds that were found.
    if (rowCount == 0)
        writeSeedPlaceholderRow(array);
    // The event pointers lead into containers local to this method, so they must not be kept after
    // it returns.
    m_event = nullptr;
    m_subEvent = nullptr;
    m_array = nullptr;
}

void SeedRoundList::AddEventRoundsToSeedList(qint32& rowCount, const QString& eventStatus, int rounds,
                                             qint32 subEventPtr, const QString& roundFilter)
{
    struct Step {
        const char* round;
        const char* when; // nullptr: always
        const char* notSeeded;
        const char* seeded;
    };
    // Indexed by the number of rounds, so entry 0 is an empty filler. A step gives the round, the
    // event statuses at which it is listed, and its not-seeded and seeded codes. With three rounds
    // and status "A", P is Done, S is Un-Seeded, and F is left out because "A" is not in "B3C4DS".
    static const std::vector<Step> steps[] = {
        {},
        {{"F", nullptr, "U", "1"}},
        {{"P", nullptr, "U", "1"}, {"F", "A2B3C4DS", "A", "2"}},
        {{"P", nullptr, "U", "1"}, {"S", "A2B3C4DS", "A", "2"}, {"F", "B3C4DS", "B", "3"}},
        {{"P", nullptr, "U", "1"}, {"Q", "A2B3C4DS", "A", "2"}, {"S", "B3C4DS", "B", "3"}, {"F", "C4DS", "C", "4"}},
    };
    // Keeps the index inside the steps table; an event with no rounds or more than four adds no
    // rows.
    if (rounds < 1 || rounds > 4)
        return;
    for (const Step& step : steps[rounds]) {
        if (step.when && !considered(eventStatus, step.when))
            continue;
        const QString letter = roundStatus(eventStatus, step.notSeeded, step.seeded);
        // Each state has its own show filter, and a round whose filter is off takes no row number.
        const bool shown = letter == QLatin1String("N")   ? m_filters.showUnSeeded
                           : letter == QLatin1String("S") ? m_filters.showSeeded
                                                          : m_filters.showDone;
        if (shown)
            AddSeedRoundRow(QString::fromLatin1(step.round), eventStatus, rowCount, letter, roundFilter,
                            rounds == 1 ? subEventPtr : 0);
    }
}

void SeedRoundList::AddSeedRoundRow(const QString& round, const QString& eventStatus, qint32& rowCount,
                                    const QString& roundStatusLetter, const QString& roundFilter, qint32 subEventPtr)
{
    // Must come before rowCount is raised, so that a round the filter turns away leaves no gap in
    // the list.
    if (round != roundFilter && roundFilter != QLatin1String("X"))
        return;
    const db::Row& event = *m_event;
    const common::SystemFormats& formats = m_services.formats();
    common::GridArray& list = *m_array;
    const qint64 eventPtr = event.toLong(QStringLiteral("Event_ptr"));

    // The session item matters only for its alternate event number. An item with no number above 0
    // is ignored, and the row then shows the event's own number even when alternate numbers are
    // switched on.
    const db::Row* item = nullptr;
    const auto found = m_firstItem.constFind(itemKey(eventPtr, subEventPtr, round));
    if (found != m_firstItem.constEnd()) {
        const db::Row& candidate = m_items.at(std::size_t(found.value()));
        if (common::EventListNumber(candidate, QStringLiteral("AltEvent_no")) > 0)
            item = &candidate;
    }

    // Rows count from 1, so the raised counter is both the new row's index and the number of rows
    // so far.
    const int row = ++rowCount;
    if (m_services.settings().showAlternate_EventNumbers && item) {
        const QString number = cellText(*item, QStringLiteral("AltEvent_no"), formats);
        const QString letter = cellText(*item, QStringLiteral("AltEvent_ltr"), formats);
        list.set(row, EventNumber, number + common::TrimText(letter));
        list.set(row, SortKey, common::EventRoundSortKey(number, letter, subEventPtr));
    } else {
        const QString number = cellText(event, QStringLiteral("Event_no"), formats);
        const QString letter = cellText(event, QStringLiteral("Event_ltr"), formats);
        list.set(row, EventNumber, number + common::TrimText(letter));
        list.set(row, SortKey, common::EventRoundSortKey(number, letter, subEventPtr, round));
    }

    // These cells suit either kind of row. MultPtr, Manual, Entries and Heats are starting values
    // that the branches below may replace.
    list.set(row, Round, round);
    list.set(row, EventPtr, cellText(event, QStringLiteral("Event_ptr"), formats));
    list.set(row, MultPtr, QStringLiteral("0"));
    list.set(row, Selected, false);
    list.set(row, Seed, false);
    list.set(row, Rounds, cellText(event, QStringLiteral("Event_rounds"), formats));
    list.set(row, Gender, cellText(event, QStringLiteral("Event_gender"), formats));
    list.set(row, Manual, false);
    list.set(row, EventStatus, eventStatus);
    list.set(row, RoundStatus, roundStatusLetter);
    list.set(row, Scored, event.toBool(QStringLiteral("Score_event")));
    list.set(row, Entries, QStringLiteral("0"));
    list.set(row, Heats, QStringLiteral("0"));

    const int divisionNo = int(common::EventListNumber(event, QStringLiteral("Div_no")));
    qint32 heats = 0;
    qint32 entries = 0;
    if (subEventPtr < 1 || !m_subEvent) {
        list.set(row, Title,
                 common::FormatEventTitle(
                     event.text(QStringLiteral("Event_sex")), event.value(QStringLiteral("Event_dist")).toFloat(),
                     event.text(QStringLiteral("Event_stroke")), event.toInt(QStringLiteral("Low_age")),
                     event.toInt(QStringLiteral("High_Age")), divisionNo, event.text(QStringLiteral("Res_Meas")),
                     event.text(QStringLiteral("event_note")), event.text(QStringLiteral("Event_Type")), event.text(QStringLiteral("Ind_rel")),
                     int(common::EventListNumber(event, QStringLiteral("Relay_size"))), false, false, false, m_services));
        list.set(row, Distance, cellText(event, QStringLiteral("Event_dist"), formats));
        list.set(row, KindCode, cellText(event, QStringLiteral("Event_stroke"), formats));
        list.set(row, IndRel, cellText(event, QStringLiteral("Ind_rel"), formats));
        // Only a stored false marks the round as seeded by hand; an empty Auto_seed counts as
        // automatic.
        list.set(row, Manual, !event.isNull(QStringLiteral("Auto_seed")) && !event.toBool(QStringLiteral("Auto_seed")));
        // The final's lanes and heat order apply only when earlier rounds exist. The single round
        // of a one-round event is also "F", but it takes Num_prelanes and Preheat_order.
        const bool finalOfSeveral = common::EventListNumber(event, QStringLiteral("Event_rounds")) > 1 && round == QLatin1String("F");
        list.set(row, Lanes,
                 cellText(event, finalOfSeveral ? QStringLiteral("Num_finlanes") : QStringLiteral("Num_prelanes"), formats));
        list.set(row, HeatOrder,
                 cellText(event, finalOfSeveral ? QStringLiteral("Finheat_order") : QStringLiteral("Preheat_order"),
                          formats));
        list.set(row, LaneOrder, common::LaneOrderLetter(event));
        list.set(row, HeatsInFinal, QString::number(common::EventListNumber(event, QStringLiteral("Heats_infinal"))));
        // When the count returns false, Entries and Heats keep the "0" written above.
        if (common::CountRoundEntriesAndHeats(heats, entries, qint32(eventPtr), event.text(QStringLiteral("Ind_rel")),
                                              round, int(common::EventListNumber(event, QStringLiteral("Event_rounds"))), m_entries,
                                              m_relays)) {
            list.set(row, Entries, QString::number(entries));
            list.set(row, Heats, QString::number(heats));
        }
    } else {
        const db::Row& sub = *m_subEvent;
        list.set(row, MultPtr, cellText(sub, QStringLiteral("Mult_ptr"), formats));
        int count = 0;
        QString kindName;
        common::GetMultiEventKind(event.text(QStringLiteral("Event_stroke")), count, kindName, false, m_services);
        // Sex and age range come from the parent event, while distance, stroke, measure and note
        // come from the sub-event.
        const QString subTitle = common::FormatEventTitle(
            event.text(QStringLiteral("Event_sex")), sub.value(QStringLiteral("Event_dist")).toFloat(),
            sub.text(QStringLiteral("Event_stroke")), event.toInt(QStringLiteral("Low_age")),
            event.toInt(QStringLiteral("High_Age")), divisionNo, sub.text(QStringLiteral("Res_Meas")),
            sub.text(QStringLiteral("event_note")), QStringLiteral(" "), QStringLiteral(" "), 4, true, false, false, m_services);
        // With a kind name of Pentathlon and sub-event number 3 the title starts "Pentathlon: #3
        // ".
        list.set(row, Title, kindName + QStringLiteral(": #") + QString::number(common::EventListNumber(sub, QStringLiteral("MultiEvent_no")))
                                 + QLatin1Char(' ') + subTitle);
        list.set(row, Distance, cellText(sub, QStringLiteral("Event_dist"), formats));
        list.set(row, KindCode, cellText(sub, QStringLiteral("Event_stroke"), formats));
        list.set(row, IndRel, QStringLiteral("I"));
        list.set(row, Manual, !sub.isNull(QStringLiteral("Auto_seed")) && !sub.toBool(QStringLiteral("Auto_seed")));
        list.set(row, Lanes, cellText(sub, QStringLiteral("Num_finlanes"), formats));
        list.set(row, HeatOrder, cellText(sub, QStringLiteral("Finheat_order"), formats));
        list.set(row, LaneOrder, common::LaneOrderLetter(sub));
        list.set(row, HeatsInFinal, QStringLiteral("1"));
        if (common::CountMultiEventEntriesAndHeats(heats, entries, qint32(eventPtr), subEventPtr, m_multiEntries,
                                                   m_entries)) {
            list.set(row, Entries, QString::number(entries));
            list.set(row, Heats, QString::number(heats));
        }
    }

    // The order of the tests matters. An event status "S" makes the final's letter D, so Scored
    // has to be tested before the closing else, which would show Done. Earlier rounds of a scored
    // event do show Done.
    if (roundStatusLetter == QLatin1String("N"))
        list.set(row, Status, QStringLiteral("Un-Seeded"));
    else if (round == QLatin1String("F") && eventStatus == QLatin1String("S"))
        list.set(row, Status, QStringLiteral("Scored"));
    else if (roundStatusLetter == QLatin1String("S"))
        list.set(row, Status, QStringLiteral("Seeded"));
    else
        list.set(row, Status, QStringLiteral("Done"));
}

// Replaces whatever the array held with a single row. EventPtr "0" tells it apart from a real
// round, and the message stands in the Title column.
void writeSeedPlaceholderRow(common::GridArray& array)
{
    array.redim(1, 1, 0, Last);
    // One value per column, in the order of seedcol from Seed to Last. A column added there needs
    // a value here too, or the loop below would read past the end of this array.
    const QVariant cells[] = {false, QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), false,
                              QStringLiteral("No events available or all rounds already have results"),
                              QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("F"), QStringLiteral("100"),
                              QStringLiteral("1"), QStringLiteral("I"), QStringLiteral("U"), QStringLiteral("N"),
                              QStringLiteral("8"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("1"),
                              QStringLiteral("0"), QStringLiteral("0"), false, QString(), QStringLiteral("0"),
                              QString()};
    for (int c = 0; c <= Last; ++c)
        array.set(1, c, cells[c]);
}

} // namespace velmora::seeding
