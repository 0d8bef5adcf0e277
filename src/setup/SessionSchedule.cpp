/*
 * Decides which event rounds run in a session and keeps their order, start time, report type and
 * alternate number. The round list is built first from the events and marked with what Sessitem
 * already holds; the session grid is then loaded from Sessitem and takes its titles from that
 * list. Edits write straight to Sessitem and rely on a session's orders running 1 to n: loading
 * mends them, while adding, moving and removing shift the neighbours to keep them so. A grid with
 * nothing to show gets one placeholder row, which has to be ruled out before a row is used.
 */
#include "setup/SessionSchedule.h"

#include "common/DatesAndTimes.h"
#include "common/EventCodes.h"
#include "common/EventTitles.h"
#include "common/MeetServices.h"
#include "common/SessionEvents.h"
#include "common/SortKeys.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "platform/db/Database.h"

#include <QSet>

#include <cmath>
#include <cstring>

namespace velmora::setup {

namespace RC = SessionRoundColumn;
namespace SC = SessionScheduleColumn;

namespace {

// Every column is read because renumberItems writes whole rows back, and the sort matters because
// it compares a row's position with its order.
const QString kSelectItems = QStringLiteral("SELECT * FROM Sessitem WHERE Sess_ptr = ? ORDER BY Sess_order");

// The value of the leading digits of a text, 0 when it has none (the way a typed box is read).
int leadingDigits(const QString& text)
{
    // The cap of nine digits keeps the value at 999999999 or less, so the conversion to int cannot
    // overflow.
    qsizetype n = 0;
    while (n < text.size() && n < 9 && text.at(n) >= QLatin1Char('0') && text.at(n) <= QLatin1Char('9'))
        ++n;
    return n == 0 ? 0 : text.left(n).toInt();
}

// A typed number rounded to a whole number; 0 for no number and far beyond any order or count.
qint64 wholeValue(const QString& text)
{
    // Huge or infinite input is clamped to plus or minus 1000000000, which still fits an int, so
    // range checks refuse it instead of a cast overflowing. A value that is not a number fails
    // both comparisons and gives 0.
    const double value = common::LeadingNumber(text.trimmed());
    if (!std::isfinite(value) || std::fabs(value) > 1e9)
        return value > 0 ? 1000000000 : (value < 0 ? -1000000000 : 0);
    return std::llround(value);
}

// Letters and round codes are stored as exactly one character, with a blank for none. Text
// compared with those columns has to pass through here too, or the WHERE clause finds no row.
QString letterOf(const QString& letter)
{
    return letter.isEmpty() ? QStringLiteral(" ") : letter.left(1);
}

// The number and letter joined for display, so 12 with "A" gives "12A" and 12 with a blank letter
// gives plain "12".
QString eventNumberText(const db::Row& event)
{
    return QString::number(event.toInt(QStringLiteral("Event_no"))) + event.text(QStringLiteral("Event_ltr")).trimmed();
}

// Which rounds some session holds: (event, round, sub-event) of every item, and (event, round)
// for the rounds before a final, which count whatever the item's sub-event pointer.
QString roundKey(qint64 eventPtr, const QString& round, qint64 multPtr)
{
    // The separators keep neighbouring numbers apart: event 1 with sub-event 23 gives "1|F|23",
    // which cannot be confused with "12|F|3".
    return QString::number(eventPtr) + QLatin1Char('|') + round + QLatin1Char('|') + QString::number(multPtr);
}

// Both sets are filled from the same items. The second stores -1 in place of the sub-event
// pointer, so lookups in it have to pass -1 as well.
struct ScheduledRounds {
    QSet<QString> exact;
    QSet<QString> anySubEvent;

    bool holds(qint64 eventPtr, const QString& round, qint64 multPtr) const
    {
        // A final has to match its sub-event, because one multi-event has a final for each of
        // them. With an item for event 7, round F, sub-event 31, the final of sub-event 32 still
        // counts as free.
        if (round != QLatin1String("F"))
            return anySubEvent.contains(roundKey(eventPtr, round, -1));
        return exact.contains(roundKey(eventPtr, round, multPtr));
    }
};

// Cells go in by position from column 0, so the lists passed in must follow the column order of
// SessionRoundColumn.
void setRoundRow(common::GridArray& rounds, int row, const QStringList& cells)
{
    for (int c = 0; c < cells.size(); ++c)
        rounds.set(row, c, cells.at(c));
}

void placeholderRounds(common::GridArray& rounds)
{
    // The event pointer "0" is what IsPlaceholderRound looks for. The row is also flagged "N", so
    // code that collects unscheduled rounds has to test for the placeholder first.
    rounds.redim(1, 1, 0, RC::Last);
    setRoundRow(rounds, 1,
                {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("No events set-up"), QStringLiteral("0"),
                 QStringLiteral("N"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("000A004")});
}

void placeholderSchedule(common::GridArray& schedule)
{
    // A session pointer of "-1" marks this row for ScheduleIsEmpty. The loop runs to SC::Last, so
    // a column added there needs another cell in this list.
    schedule.redim(1, 1, 0, SC::Last);
    const QStringList cells = {QStringLiteral(" "),    QStringLiteral(" "),  QStringLiteral(" "),
                               QStringLiteral(" "),    QStringLiteral("Nothing set-up for session"),
                               QStringLiteral("0"),    QStringLiteral("01:00"), QStringLiteral("PM"),
                               QStringLiteral("-1"),   QStringLiteral("-1"), QStringLiteral("0"),
                               QStringLiteral(" "),    QStringLiteral("-1")};
    for (int c = 0; c <= SC::Last; ++c)
        schedule.set(1, c, cells.at(c));
}

// Rewrites the session's orders 1 to n in the order given. The items have no key of their own,
// so a session whose orders need mending is written back whole, every field kept.
void renumberItems(db::Database& meet, qint64 sessionPtr, std::vector<db::Row>& items)
{
    // Checks that the sorted rows carry orders 1, 2, 3 and so on. A gap such as 1, 2, 4 or a
    // duplicate such as 1, 2, 2 fails.
    const auto gapless = [&items] {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].toLong(QStringLiteral("Sess_order")) != qint64(i) + 1)
                return false;
        return true;
    };
    // The usual case ends here without opening a transaction, so merely loading an orderly session
    // writes nothing.
    if (gapless())
        return;
    db::Transaction transaction(meet);
    // Read again inside the write: a line another computer added or mended meanwhile is kept.
    items = meet.select(kSelectItems, {sessionPtr});
    // The fresh rows may already be in order. Since `items` is the caller's vector, the caller
    // then goes on with what was just read.
    if (gapless())
        return;
    // All rows go before any is added back, so old and new orders never stand side by side. The
    // transaction keeps a failure halfway from losing the session's items.
    meet.execute(QStringLiteral("DELETE FROM Sessitem WHERE Sess_ptr = ?"), {sessionPtr});
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].set(QStringLiteral("Sess_order"), qint64(i) + 1);
        db::NewRow row = meet.addNew(QStringLiteral("Sessitem"));
        // Fields are copied by name, so columns this code knows nothing about survive the rewrite.
        // Nulls are skipped, leaving those fields unset in the new row.
        for (int f = 0; f < items[i].count(); ++f) {
            if (!items[i].value(f).isNull())
                row.set(items[i].name(f), items[i].value(f));
        }
        row.update();
    }
    transaction.commit();
}

// Searches all sessions, not just one, since the caller needs to know who else holds the round. A
// whole round has 0 heats and so comes before a split part.
std::vector<db::Row> itemsOfRound(db::Database& meet, qint64 eventPtr, const QString& round, qint64 multPtr)
{
    return meet.select(QStringLiteral("SELECT Sess_ptr, Timed_finalheats FROM Sessitem "
                                      "WHERE Event_ptr = ? AND Sess_rnd = ? AND Multi_ptr = ? "
                                      "ORDER BY Timed_finalheats"),
                       {eventPtr, round, multPtr});
}

// With orders running 1 to n the count is also the highest order, so callers use count + 1 as the
// next free place.
int itemCount(db::Database& meet, qint64 sessionPtr)
{
    const auto row =
        meet.selectFirst(QStringLiteral("SELECT COUNT(*) AS Items FROM Sessitem WHERE Sess_ptr = ?"), {sessionPtr});
    return row ? row->toInt(QStringLiteral("Items")) : 0;
}

// Adds one Sessitem row and nothing more. The caller must already have made room at `order`,
// checked that the round may be added, and opened the transaction that ties these steps together.
void addItem(db::Database& meet, qint64 sessionPtr, int order, const common::GridArray& rounds, int roundRow,
             int splitHeats, const ClockTime& start)
{
    db::NewRow row = meet.addNew(QStringLiteral("Sessitem"));
    row.set(QStringLiteral("Sess_order"), order);
    row.set(QStringLiteral("Sess_ptr"), sessionPtr);
    row.set(QStringLiteral("Event_ptr"), rounds.text(roundRow, RC::EventPtr).toLongLong());
    row.set(QStringLiteral("Multi_ptr"), rounds.text(roundRow, RC::MultPtr).toLongLong());
    row.set(QStringLiteral("Sess_rnd"), letterOf(rounds.text(roundRow, RC::Round)));
    row.set(QStringLiteral("Rept_type"), QStringLiteral("H"));
    // 0 means the session runs the whole round; a higher value is the number of last heats or
    // flights split off into this session.
    row.set(QStringLiteral("Timed_finalheats"), splitHeats);
    row.set(QStringLiteral("Start_time"), start.start);
    row.set(QStringLiteral("am_pm"), start.amPm);
    row.update();
}

} // namespace

// The letter always takes one character, a blank when there is none, so the round codes start at
// the same place for all letters and the keys compare properly as text.
QString SessionRoundKey(int eventNo, const QString& eventLetter, const QString& roundCode)
{
    return common::EventNumberKey(eventNo) + (eventLetter + QLatin1Char(' ')).left(1)
        + roundCode;
}

// Lists ordinary events in one pass and multi-events by sub-event in a second, then sorts the two
// together by key. The "Y" and "N" flags are a snapshot of Sessitem, so they go stale when items
// change and the list is not rebuilt.
void BuildSessionRoundList(db::Database& meet, common::GridArray& rounds, const common::MeetServices& services)
{
    ScheduledRounds scheduled;
    // One read of all items up front answers every later "is it scheduled" question from memory
    // instead of with a query for each round.
    for (const db::Row& item : meet.select(QStringLiteral("SELECT Event_ptr, Sess_rnd, Multi_ptr FROM Sessitem"))) {
        const qint64 eventPtr = item.toLong(QStringLiteral("Event_ptr"));
        const QString round = item.text(QStringLiteral("Sess_rnd")).trimmed();
        scheduled.exact.insert(roundKey(eventPtr, round, item.toLong(QStringLiteral("Multi_ptr"))));
        scheduled.anySubEvent.insert(roundKey(eventPtr, round, -1));
    }
    const std::vector<db::Row> events =
        meet.select(QStringLiteral("SELECT * FROM Event ORDER BY Event_no, Event_ltr"));

    QList<QStringList> rows;
    // The cells have to stay in SessionRoundColumn order, because setRoundRow later copies them by
    // position.
    auto addRow = [&](const QString& number, const QString& round, const QString& title, qint64 eventPtr,
                      const QString& roundCount, qint64 multPtr, const QString& key) {
        const QString flag = scheduled.holds(eventPtr, round, multPtr) ? QStringLiteral("Y") : QStringLiteral("N");
        rows.append({number, round, title, QString::number(eventPtr), flag, roundCount, QString::number(multPtr), key});
    };
    // Multi-events are left to the second pass, since they are scheduled by sub-event and not by
    // round.
    for (const db::Row& event : events) {
        if (event.text(QStringLiteral("Trk_Field")) == QLatin1String("M"))
            continue;
        int count = event.toInt(QStringLiteral("Event_rounds"));
        // Only 1 to 4 rounds exist; anything else is listed as its final alone.
        if (count < 1 || count > 4)
            count = 1;
        const qint64 eventPtr = event.toLong(QStringLiteral("Event_ptr"));
        const int eventNo = event.toInt(QStringLiteral("Event_no"));
        const QString letter = event.text(QStringLiteral("Event_ltr"));
        const QString title = common::FormatEventTitle(
            event.text(QStringLiteral("Event_sex")), float(event.toDouble(QStringLiteral("Event_dist"))),
            event.text(QStringLiteral("Event_stroke")), event.toInt(QStringLiteral("Low_age")),
            event.toInt(QStringLiteral("High_Age")), event.toInt(QStringLiteral("Div_no")),
            event.text(QStringLiteral("Res_Meas")), event.text(QStringLiteral("event_note")),
            event.text(QStringLiteral("Event_Type")), event.text(QStringLiteral("Ind_rel")), event.toInt(QStringLiteral("Relay_size")), false, false, false,
            services);
        const QString number = eventNumberText(event);
        const QString roundCount = QString::number(count);
        // The final comes first so that a count takes the right rounds from the front: 1 gives F,
        // 2 gives F and P, 3 adds S and 4 adds Q. The codes beside them carry the running order
        // for the sort: P 001, Q 002, S 003, F 004.
        const std::pair<const char*, const char*> order[] = {{"F", "004"}, {"P", "001"}, {"S", "003"}, {"Q", "002"}};
        const int written = count == 1 ? 1 : count == 2 ? 2 : count == 3 ? 3 : 4;
        for (int i = 0; i < written; ++i) {
            addRow(number, QString::fromLatin1(order[i].first), title, eventPtr, roundCount, 0,
                   SessionRoundKey(eventNo, letter, QString::fromLatin1(order[i].second)));
        }
    }
    for (const db::Row& event : events) {
        if (event.text(QStringLiteral("Trk_Field")) != QLatin1String("M"))
            continue;
        const qint64 eventPtr = event.toLong(QStringLiteral("Event_ptr"));
        int kindCount = 0;
        QString kindName;
        common::GetMultiEventKind(event.text(QStringLiteral("Event_stroke")), kindCount, kindName, false, services);
        const QString number = eventNumberText(event);
        // Each sub-event becomes a row of its own with round F and its Mult_ptr. A multi-event
        // without sub-events therefore adds no row.
        for (const db::Row& sub :
             meet.select(QStringLiteral("SELECT * FROM Eventmulti WHERE Event_ptr = ? ORDER BY Mult_ptr"), {eventPtr})) {
            const int subNo = sub.toInt(QStringLiteral("MultiEvent_no"));
            const QString title = kindName + QStringLiteral(": #") + QString::number(subNo) + QLatin1Char(' ')
                + common::FormatEventTitle(event.text(QStringLiteral("Event_sex")),
                                           float(sub.toDouble(QStringLiteral("Event_dist"))),
                                           sub.text(QStringLiteral("Event_stroke")), event.toInt(QStringLiteral("Low_age")),
                                           event.toInt(QStringLiteral("High_Age")), event.toInt(QStringLiteral("Div_no")),
                                           sub.text(QStringLiteral("Res_Meas")), sub.text(QStringLiteral("event_note")),
                                           QStringLiteral(" "), QStringLiteral(" "), 4, true, false, false, services);
            // The round part of the key is the sub-event number in two digits followed by 1, so
            // sub-event 3 gives "031" and sub-event 10 gives "101". Without the padding, 10 would
            // sort before 3.
            addRow(number, QStringLiteral("F"), title, eventPtr, QStringLiteral("1"), sub.toLong(QStringLiteral("Mult_ptr")),
                   SessionRoundKey(event.toInt(QStringLiteral("Event_no")), event.text(QStringLiteral("Event_ltr")),
                                   common::PadLeft(QString::number(subNo), 2, QStringLiteral("0")) + QLatin1Char('1')));
        }
    }
    if (rows.isEmpty()) {
        placeholderRounds(rounds);
        return;
    }
    // Rows count from 1 and columns from 0, hence the r + 1 when the zero-based list is copied in.
    rounds.redim(1, int(rows.size()), 0, RC::Last);
    for (int r = 0; r < rows.size(); ++r)
        setRoundRow(rounds, r + 1, rows.at(r));
    // The sort key begins with the event number and letter, so this places the multi-events among
    // the ordinary ones and puts each event's rounds in running order.
    common::XArraySort().Sort(rounds, RC::SortKey);
}

// A row outside the list counts as a placeholder too, so callers can pass a selection that points
// at nothing. The range is tested first, before a cell is read.
bool IsPlaceholderRound(const common::GridArray& rounds, int row)
{
    return row < rounds.firstRow() || row > rounds.lastRow() || rounds.text(row, RC::EventPtr) == QLatin1String("0");
}

// Needs a `rounds` list from BuildSessionRoundList, since items store only pointers and the titles
// come from there. Loading can also write: a session with gaps or duplicates in its orders is
// renumbered on the way.
void LoadSessionSchedule(db::Database& meet, qint64 sessionPtr, const common::GridArray& rounds,
                         common::GridArray& schedule, bool militaryTime)
{
    std::vector<db::Row> items = meet.select(kSelectItems, {sessionPtr});
    if (items.empty()) {
        placeholderSchedule(schedule);
        return;
    }
    renumberItems(meet, sessionPtr, items);

    // The event list's rows by round, for the numbers and titles of the lines.
    QHash<QString, int> roundRows;
    // Built once so that each item finds its row directly. The key here and the one used for the
    // lookup below must be made from the same three values, with the round trimmed.
    for (int r = rounds.firstRow(); r <= rounds.lastRow(); ++r) {
        roundRows.insert(roundKey(rounds.text(r, RC::EventPtr).toLongLong(), rounds.text(r, RC::Round),
                                  rounds.text(r, RC::MultPtr).toLongLong()),
                         r);
    }
    schedule.redim(1, int(items.size()), 0, SC::Last);
    for (int i = 0; i < int(items.size()); ++i) {
        const db::Row& item = items[std::size_t(i)];
        const int row = i + 1;
        auto set = [&](int column, const QString& text) { schedule.set(row, column, text); };
        const qint64 eventPtr = item.toLong(QStringLiteral("Event_ptr"));
        const qint64 multPtr = item.toLong(QStringLiteral("Multi_ptr"));
        const QString round = item.text(QStringLiteral("Sess_rnd")).trimmed();
        set(SC::EventPtr, QString::number(eventPtr));
        set(SC::MultPtr, QString::number(multPtr));
        set(SC::SessPtr, QString::number(item.toLong(QStringLiteral("Sess_ptr"))));
        set(SC::Report, item.text(QStringLiteral("Rept_type")).trimmed());
        set(SC::Order, QString::number(item.toLong(QStringLiteral("Sess_order"))));
        // A missing alternate number is shown as blank, not as 0. Number 12 with letter "A" gives
        // "12A", and neither of them gives a single blank.
        QString alt = item.isNull(QStringLiteral("AltEvent_no")) ? QString()
                                                                  : QString::number(item.toInt(QStringLiteral("AltEvent_no")));
        alt += item.text(QStringLiteral("AltEvent_ltr")).trimmed();
        set(SC::AltEventNo, alt.isEmpty() ? QStringLiteral(" ") : alt);
        // A split final shows its count, so 3 heats appear as "F3" while a whole final is just
        // "F". The plain round is kept in its own column because updates search by it.
        const int finalHeats = item.toInt(QStringLiteral("Timed_finalheats"));
        set(SC::FinalHeats, QString::number(finalHeats));
        set(SC::Round, round);
        set(SC::RoundShown, finalHeats > 0 ? round + QString::number(finalHeats) : round);
        // Sessitem holds the 12-hour time and AM/PM separately. With military time the two are
        // combined for display, and the first five characters keep just the hours and minutes.
        const QString start = item.text(QStringLiteral("Start_time"));
        const QString amPm = item.text(QStringLiteral("am_pm"));
        set(SC::Start, militaryTime ? common::FormatStartTime(start, amPm, true, true).left(5) : start);
        set(SC::AmPm, amPm);
        // An item can outlive its event or round, for example when an event drops from three
        // rounds to two. Its line stays in the grid with event number 0 and its pointers intact,
        // so it can still be removed.
        const auto found = roundRows.constFind(roundKey(eventPtr, round, multPtr));
        if (found == roundRows.constEnd()) {
            set(SC::Title, QStringLiteral("Event and Round has been deleted"));
            set(SC::EventNo, QStringLiteral("0"));
        } else {
            set(SC::Title, rounds.text(*found, RC::Title));
            set(SC::EventNo, rounds.text(*found, RC::EventNo));
        }
    }
}

// The row count is tested first, because an array without rows has no first row to read.
bool ScheduleIsEmpty(const common::GridArray& schedule)
{
    return schedule.rowCount() == 0 || schedule.text(schedule.firstRow(), SC::SessPtr) == QLatin1String("-1");
}

// Moves one item and shifts those in between by one place. Moving 4 to 2 turns orders 2 and 3 into
// 3 and 4. The result is false when no item has the order `from`, and then nothing is committed.
// `to` must be at least 1, as only the upper end is limited here.
bool MoveScheduleLine(db::Database& meet, qint64 sessionPtr, int from, int to)
{
    if (from == to)
        return true;
    db::Transaction transaction(meet);
    const auto last = meet.selectFirst(
        QStringLiteral("SELECT MAX(Sess_order) AS Last FROM Sessitem WHERE Sess_ptr = ?"), {sessionPtr});
    const int lastOrder = last && !last->isNull(QStringLiteral("Last")) ? last->toInt(QStringLiteral("Last")) : 0;
    // The moving line is set aside first, so the shift never mixes it up with the lines it passes.
    if (meet.execute(QStringLiteral("UPDATE Sessitem SET Sess_order = -1 WHERE Sess_ptr = ? AND Sess_order = ?"),
                     {sessionPtr, from})
        == 0)
        return false;
    if (to < from) {
        meet.execute(QStringLiteral("UPDATE Sessitem SET Sess_order = Sess_order + 1 "
                                    "WHERE Sess_ptr = ? AND Sess_order >= ? AND Sess_order < ?"),
                     {sessionPtr, to, from});
    } else {
        // A target past the end means the last place. In a session of 5, moving 2 to 9 makes `to`
        // 5 and turns orders 3, 4 and 5 into 2, 3 and 4; unclamped, the line would land on 9 and
        // leave a gap.
        to = std::min(to, lastOrder);
        meet.execute(QStringLiteral("UPDATE Sessitem SET Sess_order = Sess_order - 1 "
                                    "WHERE Sess_ptr = ? AND Sess_order > ? AND Sess_order <= ?"),
                     {sessionPtr, from, to});
    }
    // -1 lies outside the orders 1 to n, so it picks out just the line set aside above.
    meet.execute(QStringLiteral("UPDATE Sessitem SET Sess_order = ? WHERE Sess_ptr = ? AND Sess_order = -1"),
                 {to, sessionPtr});
    transaction.commit();
    return true;
}

// Returns the key in upper case when the column takes it, or a null character when it does not. It
// judges single keys only, so the finished text still has to pass AcceptScheduleCell.
QChar FilterScheduleKey(int column, QChar typed)
{
    const QChar c = typed.toUpper();
    if (c == QLatin1Char('\b'))
        return c;
    auto among = [c](const char* allowed) {
        // Zero is ruled out because strchr also matches the terminating null of the list. The
        // upper limit keeps the cast to char from turning another character into an allowed one.
        return c.unicode() > 0 && c.unicode() < 128 && std::strchr(allowed, char(c.unicode())) != nullptr;
    };
    switch (column) {
    case SC::Order:
        // isDigit also accepts digits of other scripts, hence the ASCII limit. Character 27 is
        // Escape, which passes as well.
        return c.isDigit() && c.unicode() < 128 ? c : (c == QChar(27) ? c : QChar());
    case SC::Report:
        return among("HP") ? c : QChar();
    case SC::AmPm:
        return among("AMP") ? c : QChar();
    case SC::Start:
        return among("0123456789:") ? c : QChar();
    default:
        return c;
    }
}

// Reads a time with or without its colon. "345" becomes "0345" and gives 3 hours 45 minutes;
// "18:45" gives 18 and 45, which is valid with military time only.
ScheduleStartTime ReadScheduleStartTime(const QString& text, bool militaryTime)
{
    ScheduleStartTime result;
    const QString t = text.trimmed();
    QString d = t;
    d.remove(QLatin1Char(':'));
    if (t.size() < 3 || t.count(QLatin1Char(':')) > 1 || d.size() == 5)
        return result;
    if (d.size() == 3)
        d.prepend(QLatin1Char('0'));
    result.hours = leadingDigits(d.left(2));
    result.minutes = leadingDigits(d.mid(2, 2));
    // leadingDigits never returns a negative number, so the upper limits are enough.
    result.valid = result.hours <= (militaryTime ? 23 : 12) && result.minutes <= 59;
    return result;
}

ClockTime SessionItemStartTime(int sessionStartSeconds)
{
    // Items keep their start on the 12-hour clock whatever the meet shows.
    const QString clock = common::FormatTimeOfDay(sessionStartSeconds, false);
    // Cuts the text by position: the first five characters are the time and two characters from
    // position 6 are AM or PM, as in "01:00 PM". A change to that layout would break what is
    // stored.
    return {clock.left(5), clock.mid(6, 2)};
}

// Checks one edited cell, writes it to Sessitem and then updates the grid. Empty text, the
// placeholder row and a row outside the grid return an untouched result with no message. Otherwise
// the follow-up tells the caller whether to reload, move on or reopen the cell.
ScheduleCellResult AcceptScheduleCell(db::Database& meet, common::GridArray& schedule, int row, int column,
                                      const QString& newText, const QString& previousText, bool militaryTime)
{
    ScheduleCellResult result;
    if (newText.isEmpty() || ScheduleIsEmpty(schedule) || row < 1 || row > schedule.lastRow())
        return result;
    const qint64 sessionPtr = schedule.text(row, SC::SessPtr).toLongLong();
    const int order = schedule.text(row, SC::Order).toInt();
    // Writes to the line's own item, found afresh: another computer may have moved or removed it.
    auto store = [&](const QString& assignments, QVariantList values) {
        // The search values are appended after the assignment values because the question marks
        // are filled from left to right. If the item has changed place or is gone, the update
        // matches no row.
        values << sessionPtr << order << schedule.text(row, SC::EventPtr).toLongLong()
               << schedule.text(row, SC::MultPtr).toLongLong() << letterOf(schedule.text(row, SC::Round));
        meet.execute(QStringLiteral("UPDATE Sessitem SET ") + assignments
                         + QStringLiteral(" WHERE Sess_ptr = ? AND Sess_order = ? AND Event_ptr = ? "
                                          "AND Multi_ptr = ? AND Sess_rnd = ?"),
                     values);
    };
    // Only the edited column is set here. A branch that changes a second column, such as AM/PM or
    // the heat count, has to set that one itself.
    auto accept = [&](const QString& shown, ScheduleFollowUp followUp) {
        result.accepted = true;
        result.shown = shown;
        result.followUp = followUp;
        schedule.set(row, column, shown);
    };
    // Leaves both the grid and the database as they were, so the caller decides what the cell
    // shows after the message.
    auto refuse = [&](const QString& message, ScheduleFollowUp followUp) {
        result.message = message;
        result.followUp = followUp;
    };

    switch (column) {
    case SC::Order: {
        // Text without a number gives 0 and is ignored silently, while a number outside 1 to 999
        // gets a message.
        const qint64 wanted = wholeValue(newText);
        if (wanted == 0)
            return result;
        const qint64 old = wholeValue(previousText);
        if (wanted == old) {
            accept(newText.trimmed(), ScheduleFollowUp::Reload);
            return result;
        }
        if (wanted < 1 || wanted > 999) {
            refuse(QStringLiteral("Order must be a number from 1 to 999 !"), ScheduleFollowUp::Reopen);
            return result;
        }
        // The move may end at a lower order than the one typed, for example 8 when 50 is entered
        // in a session of 8. The reload then shows the stored order and the shifted neighbours.
        MoveScheduleLine(meet, sessionPtr, int(old), int(wanted));
        accept(QString::number(wanted), ScheduleFollowUp::Reload);
        return result;
    }
    case SC::AltEventNo: {
        float number = 0;
        QString letter;
        if (!common::SplitEventNumber(newText.toUpper(), number, letter)) {
            refuse(QStringLiteral("Invalid Alternate Event Number !\r4 digits and one alpha character permitted."),
                   ScheduleFollowUp::ReopenTrimmed);
            return result;
        }
        if (number > 9999 || number < 1) {
            refuse(QStringLiteral("Alternate Event number range is 1 to 9999 !"), ScheduleFollowUp::ReopenTrimmed);
            return result;
        }
        const int alt = int(number);
        // Both columns are written together, so going from "12A" to "12" also replaces the old
        // letter with a blank.
        store(QStringLiteral("AltEvent_no = ?, AltEvent_ltr = ?"), {alt, letterOf(letter)});
        accept(QString::number(alt) + letter.trimmed(), ScheduleFollowUp::MoveLine);
        return result;
    }
    case SC::Report: {
        // Only the first letter counts, and a cell with nothing but blanks falls back to H, the
        // type new items start with.
        QString kind = newText.trimmed().toUpper().left(1);
        if (kind.isEmpty())
            kind = QStringLiteral("H");
        store(QStringLiteral("Rept_type = ?"), {kind});
        accept(kind, ScheduleFollowUp::MoveLine);
        return result;
    }
    case SC::RoundShown: {
        const QString text = newText.trimmed().toUpper();
        if (!text.startsWith(QLatin1Char('F'))) {
            refuse(QStringLiteral("First character must remain F for finals !"), ScheduleFollowUp::None);
            return result;
        }
        if (text.size() < 2) {
            refuse(QStringLiteral("Please enter F followed by a number from 1 to 20"), ScheduleFollowUp::None);
            return result;
        }
        // The number is whatever follows the F, so "f3" gives 3. "F" followed by something that is
        // not a number gives 0 and is refused by the range check.
        const qint64 heats = wholeValue(text.mid(1));
        if (heats < 1 || heats > 20) {
            refuse(QStringLiteral("Please enter F followed by a number from 1 to 20"), ScheduleFollowUp::Reopen);
            return result;
        }
        // The count the user accepts is the count the split keeps.
        store(QStringLiteral("Timed_finalheats = ?"), {int(heats)});
        // The plain count has its own column beside the shown "F3", and both must agree because
        // accept changes only the shown one.
        schedule.set(row, SC::FinalHeats, QString::number(heats));
        accept(QStringLiteral("F") + QString::number(heats), ScheduleFollowUp::None);
        return result;
    }
    case SC::Start: {
        const ScheduleStartTime time = ReadScheduleStartTime(newText, militaryTime);
        if (!time.valid) {
            refuse(militaryTime ? QStringLiteral("Invlaid military time. Examples: 09:20, 920, 18:45, 1845.")
                                : QStringLiteral("Invlaid time. Examples: 10:20, 1020, 03:45, 0345, 345."),
                   ScheduleFollowUp::ReopenTrimmed);
            return result;
        }
        auto two = [](int n) { return common::PadLeft(QString::number(n), 2, QStringLiteral("0")); };
        const QString shown = two(time.hours) + QLatin1Char(':') + two(time.minutes);
        // Military input is converted to the stored 12-hour form: 18:45 is saved as 06:45 with PM,
        // and 12:30 stays 12:30 with PM. The cell keeps showing 18:45.
        if (militaryTime) {
            const QString stored = time.hours > 12 ? two(time.hours - 12) + QLatin1Char(':') + two(time.minutes) : shown;
            const QString amPm = time.hours >= 12 ? QStringLiteral("PM") : QStringLiteral("AM");
            store(QStringLiteral("Start_time = ?, am_pm = ?"), {stored, amPm});
            schedule.set(row, SC::AmPm, amPm);
        } else {
            // On the 12-hour clock the typed time says nothing about the half of the day, so the
            // stored AM/PM is left alone.
            store(QStringLiteral("Start_time = ?"), {shown});
        }
        accept(shown, ScheduleFollowUp::MoveLine);
        return result;
    }
    case SC::AmPm: {
        // A single P or A is completed before the check, so the database only receives "AM" or
        // "PM".
        QString t = newText.trimmed().toUpper();
        if (t == QLatin1String("P"))
            t = QStringLiteral("PM");
        else if (t == QLatin1String("A"))
            t = QStringLiteral("AM");
        if (t != QLatin1String("AM") && t != QLatin1String("PM")) {
            refuse(QStringLiteral("Please enter PM, AM, P, or A."), ScheduleFollowUp::ReopenTrimmed);
            return result;
        }
        store(QStringLiteral("am_pm = ?"), {t});
        accept(t, ScheduleFollowUp::MoveLine);
        return result;
    }
    default:
        return result;
    }
}

// Tells whether a round may join the session, without writing anything. It can be called to put
// the split question to the user, and AddRoundToSession runs it again inside its own write.
RoundCheck CheckAddRoundToSession(db::Database& meet, qint64 sessionPtr, const common::GridArray& rounds, int roundRow)
{
    const std::vector<db::Row> held =
        itemsOfRound(meet, rounds.text(roundRow, RC::EventPtr).toLongLong(), letterOf(rounds.text(roundRow, RC::Round)),
                     rounds.text(roundRow, RC::MultPtr).toLongLong());
    // This session is looked for first, since a round already here is refused whatever other
    // sessions hold.
    for (const db::Row& item : held) {
        if (item.toLong(QStringLiteral("Sess_ptr")) == sessionPtr)
            return RoundCheck::AlreadyHere;
    }
    if (held.empty())
        return RoundCheck::Ok;
    // Only the final of a one-round event may be split. A preliminary of a two-round event or a
    // sub-event of a multi-event can be in one session at a time.
    if (rounds.text(roundRow, RC::Rounds) != QLatin1String("1") || rounds.text(roundRow, RC::MultPtr) != QLatin1String("0"))
        return RoundCheck::InOther;
    // A split has two parts at most. With one other session holding the event the user is asked;
    // with two the answer is no.
    if (held.size() >= 2)
        return RoundCheck::AlreadySplit;
    return RoundCheck::AskSplit;
}

// Gives an empty text for Ok, so callers can treat an empty message as success.
QString RoundCheckMessage(RoundCheck check)
{
    switch (check) {
    case RoundCheck::AlreadyHere:
        return QStringLiteral("This event and round is already in this session !");
    case RoundCheck::InOther:
        return QStringLiteral("This event and round is in another session !");
    case RoundCheck::AlreadySplit:
        return QStringLiteral("This one round event is already split in two other sessions !");
    case RoundCheck::AskSplit:
        return QStringLiteral("This event is scheduled in another session.\rDo you wish to split the event with 1 or "
                              "more of the last heats/flights in this session ?");
    case RoundCheck::Ok:
        break;
    }
    return {};
}

// Returns an empty text when the round was added, and also for a placeholder row, where nothing
// happens. Any other text is the reason for the refusal, and nothing has been written then.
QString AddRoundToSession(db::Database& meet, const common::GridArray& rounds, int roundRow, const RoundAdd& add)
{
    if (IsPlaceholderRound(rounds, roundRow))
        return {};
    db::Transaction transaction(meet);
    // Checked inside the transaction, because the sessions may have changed while the user was
    // answering the split question.
    const RoundCheck check = CheckAddRoundToSession(meet, add.sessionPtr, rounds, roundRow);
    // 0 split heats means no split was agreed, so the round is reported as being in another
    // session.
    if (check == RoundCheck::AskSplit && add.splitHeats == 0)
        return RoundCheckMessage(RoundCheck::InOther);
    if (check != RoundCheck::Ok && check != RoundCheck::AskSplit)
        return RoundCheckMessage(check);
    const int count = itemCount(meet, add.sessionPtr);
    int order = count + 1;
    // A position from 1 to the count inserts before that line; anything else appends. With 5
    // lines, position 3 turns orders 3, 4 and 5 into 4, 5 and 6 and frees 3, while position 0
    // gives order 6.
    if (add.position >= 1 && add.position <= count) {
        meet.execute(QStringLiteral("UPDATE Sessitem SET Sess_order = Sess_order + 1 WHERE Sess_ptr = ? AND Sess_order >= ?"),
                     {add.sessionPtr, add.position});
        order = add.position;
    }
    // The heat count is stored only for a real split. If the round turned out to be free, 0 is
    // written even when the caller passed a count.
    addItem(meet, add.sessionPtr, order, rounds, roundRow, check == RoundCheck::AskSplit ? add.splitHeats : 0,
            SessionItemStartTime(add.sessionStartSeconds));
    transaction.commit();
    return {};
}

// The item is found by event, sub-event and round instead of by its order, so it is still found
// after other lines have moved. The result is false when it is no longer there.
bool RemoveScheduleLine(db::Database& meet, qint64 sessionPtr, qint64 eventPtr, qint64 multPtr, const QString& round)
{
    db::Transaction transaction(meet);
    const QVariantList where = {sessionPtr, eventPtr, multPtr, letterOf(round)};
    const auto item = meet.selectFirst(QStringLiteral("SELECT Sess_order FROM Sessitem WHERE Sess_ptr = ? AND Event_ptr = ? "
                                                      "AND Multi_ptr = ? AND Sess_rnd = ?"),
                                       where);
    if (!item)
        return false;
    // The order has to be read before the delete, since it tells which lines move up afterwards.
    // Removing order 2 of 4 turns 3 and 4 into 2 and 3.
    const qint64 order = item->toLong(QStringLiteral("Sess_order"));
    meet.execute(QStringLiteral("DELETE FROM Sessitem WHERE Sess_ptr = ? AND Event_ptr = ? AND Multi_ptr = ? AND Sess_rnd = ?"),
                 where);
    meet.execute(QStringLiteral("UPDATE Sessitem SET Sess_order = Sess_order - 1 WHERE Sess_ptr = ? AND Sess_order > ?"),
                 {sessionPtr, order});
    transaction.commit();
    return true;
}

// Appends every round flagged "N" in the list to the session and returns how many were added. It
// goes by those flags and not by a new look at Sessitem, so the list should be freshly built.
int MoveAllRounds(db::Database& meet, qint64 sessionPtr, int sessionStartSeconds, common::GridArray& rounds)
{
    QList<int> moved;
    {
        db::Transaction transaction(meet);
        int order = itemCount(meet, sessionPtr);
        // All added rounds get the session's own start time; no running time is worked out between
        // them.
        const ClockTime start = SessionItemStartTime(sessionStartSeconds);
        for (int r = rounds.firstRow(); r <= rounds.lastRow(); ++r) {
            if (IsPlaceholderRound(rounds, r) || rounds.text(r, RC::Scheduled) != QLatin1String("N"))
                continue;
            addItem(meet, sessionPtr, ++order, rounds, r, 0, start);
            moved.append(r);
        }
        transaction.commit();
    }
    // The list shows the rounds as scheduled only once they are.
    for (int r : moved)
        rounds.set(r, RC::Scheduled, QStringLiteral("Y"));
    return int(moved.size());
}

// Works on the database alone. A round list built earlier keeps its "Y" flags until
// BuildSessionRoundList runs again.
void RemoveAllRounds(db::Database& meet, qint64 sessionPtr)
{
    meet.execute(QStringLiteral("DELETE FROM Sessitem WHERE Sess_ptr = ?"), {sessionPtr});
}

// Returns 0 when the answer cannot be used. The limit keeps the last number within 9999: with 20
// lines the highest start is 9980, which ends at 9999. A session without lines is treated as
// having one.
int AutoNumberStart(const QString& answer, int scheduleLines)
{
    const qint64 start = wholeValue(answer);
    if (start < 1 || start > 10000 - std::max(1, scheduleLines))
        return 0;
    return int(start);
}

// Gives the lines consecutive numbers in schedule order, so a start of 101 makes 101, 102 and 103.
// Alternate letters are not touched. Items are addressed by order alone, so two items sharing one
// would end up with the same number.
void AutoNumberAltEvents(db::Database& meet, qint64 sessionPtr, int start)
{
    db::Transaction transaction(meet);
    int next = start;
    for (const db::Row& item :
         meet.select(QStringLiteral("SELECT Sess_order FROM Sessitem WHERE Sess_ptr = ? ORDER BY Sess_order"), {sessionPtr})) {
        meet.execute(QStringLiteral("UPDATE Sessitem SET AltEvent_no = ? WHERE Sess_ptr = ? AND Sess_order = ?"),
                     {next++, sessionPtr, item.toLong(QStringLiteral("Sess_order"))});
    }
    transaction.commit();
}

// Items and session go in one transaction, so a failure cannot leave items that point to a session
// no longer there.
void DeleteSession(db::Database& meet, qint64 sessionPtr)
{
    db::Transaction transaction(meet);
    meet.execute(QStringLiteral("DELETE FROM Sessitem WHERE Sess_ptr = ?"), {sessionPtr});
    meet.execute(QStringLiteral("DELETE FROM Session WHERE Sess_ptr = ?"), {sessionPtr});
    transaction.commit();
}

} // namespace velmora::setup
