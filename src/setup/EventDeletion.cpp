/*
 * Deletes an event with the rows that hang on it, and shifts the numbers of a range of events.
 * DeleteEventCommand refuses or asks first and hands over to DeleteEventCascade, which works
 * through the list from EventDependentTables in one transaction. Renumbering goes in steps:
 * RenumberBounds gives the limits, ReadRenumberBox turns typed text into numbers,
 * CheckRenumberChoice adjusts and tests the choice, and RenumberEvents writes it. RenumberEvents
 * tests nothing itself, so it needs a choice that has passed the check.
 */
#include "setup/EventDeletion.h"

#include "common/GridArray.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "setup/EventGrid.h"

#include <array>
#include <cmath>

namespace velmora::setup {

namespace {

namespace Col = EventGridColumn;

bool isCombined(const QString& trackOrField)
{
    return trackOrField == QLatin1String("M");
}

// A sub-event that has not been seeded past its one round: unseeded, seeded, or never given
// a status at all.
bool subEventUntouched(const QString& status)
{
    const QString s = status.trimmed();
    return s.isEmpty() || s == QLatin1String("U") || s == QLatin1String("1");
}

} // namespace

// The names are put straight into SQL text by DeleteEventCascade, so they must stay fixed table
// names, each with an Event_ptr column. Event itself is not in the list because the cascade
// removes it separately at the end.
QStringList EventDependentTables(const QString& trackOrField, const QString& indRel)
{
    QStringList tables;
    if (isCombined(trackOrField))
        tables << QStringLiteral("Entry") << QStringLiteral("Eventmulti") << QStringLiteral("Entrymulti");
    else if (indRel == QLatin1String("I"))
        tables << QStringLiteral("Entry");
    else if (indRel == QLatin1String("R"))
        tables << QStringLiteral("Relay") << QStringLiteral("RelayNames");
    tables << QStringLiteral("Windreading") << QStringLiteral("Sessitem") << QStringLiteral("Conversions")
           << QStringLiteral("Multiage") << QStringLiteral("RecordsbyEvent") << QStringLiteral("SeriesHoriz")
           << QStringLiteral("TimeStd")
           // Rows that would otherwise be left behind under a pointer that never comes back.
           << QStringLiteral("SeriesVertical") << QStringLiteral("SeriesVertColumns")
           << QStringLiteral("CustomLanes") << QStringLiteral("CustomAlleys")
           << QStringLiteral("CCrank") << QStringLiteral("CCtime");
    return tables;
}

bool EventHasResults(db::Database& meet, qint64 eventPtr, const QString& trackOrField, const QString& eventStatus)
{
    if (!isCombined(trackOrField))
        return eventStatus != QLatin1String("U") && eventStatus != QLatin1String("1");
    // Any sub-event past seeding (done, scored) keeps the combined event.
    for (const db::Row& sub : meet.select(QStringLiteral("SELECT Event_stat FROM Eventmulti WHERE Event_ptr = ?"),
                                          {eventPtr})) {
        if (!subEventUntouched(sub.text(QStringLiteral("Event_stat"))))
            return true;
    }
    return false;
}

void DeleteEventCascade(db::Database& meet, qint64 eventPtr, const QString& trackOrField, const QString& indRel)
{
    db::Transaction transaction(meet);
    // Dependent rows go before the Event row they point to. Leaving before commit, as a thrown
    // error does, keeps the whole set in place.
    for (const QString& table : EventDependentTables(trackOrField, indRel))
        meet.execute(QStringLiteral("DELETE FROM %1 WHERE Event_ptr = ?").arg(table), {eventPtr});
    meet.execute(QStringLiteral("DELETE FROM Event WHERE Event_ptr = ?"), {eventPtr});
    transaction.commit();
}

DeleteOutcome DeleteEventCommand(db::Database& meet, const common::GridArray& list, int row, bool multiUserMode,
                                 ui::Prompt& prompt)
{
    if (IsEmptyEventList(list)) {
        prompt.message(QStringLiteral("Nothing to Delete"));
        return DeleteOutcome::NothingToDelete;
    }
    const QString trackOrField = list.text(row, Col::TrackOrField);
    const qint64 eventPtr = list.text(row, Col::EventPtr).toLongLong();
    try {
        // The event is read again because the list may be older than the table; the status and
        // Ind_rel used below come from this fresh row.
        const std::optional<db::Row> event =
            meet.seek(QStringLiteral("Event"), QStringLiteral("eventptr"), {eventPtr});
        if (!event)
            return DeleteOutcome::EventGone; // gone since the list was built; the rebuild shows it
        if (EventHasResults(meet, eventPtr, trackOrField, event->text(QStringLiteral("Event_stat")))) {
            prompt.message(QStringLiteral("This event has completed results and therefore cannot be deleted !"));
            return DeleteOutcome::HasResults;
        }
        // This comes after the test for results, so an event with results gets that message in
        // multi-user mode as well.
        if (multiUserMode) {
            prompt.message(QStringLiteral("Deletions may only be performed by Admin when in Single-User mode."));
            return DeleteOutcome::MultiUser;
        }
        // Both questions must be answered Yes, and nothing has been written up to this point.
        if (prompt.yesNo(QStringLiteral("Delete Highlighted event and all entries and results for this event ?"))
            != ui::Answer::Yes)
            return DeleteOutcome::Declined;
        if (prompt.yesNo(QStringLiteral("Event deletion is not reversible ! Are you sure ?")) != ui::Answer::Yes)
            return DeleteOutcome::Declined;
        DeleteEventCascade(meet, eventPtr, trackOrField, event->text(QStringLiteral("Ind_rel")));
        return DeleteOutcome::Deleted;
    } catch (const db::Error& e) {
        prompt.error(QStringLiteral("Problem deleting event: ") + e.description());
        return DeleteOutcome::Failed;
    }
}

void RenumberBounds(db::Database& meet, const common::GridArray& list, int& lowEventNo, int& highEventNo)
{
    // The number is read from the Event table by the pointer in the list row, so a number changed
    // since the list was built is picked up.
    auto numberOf = [&](int row, int fallback) {
        const qint64 ptr = list.text(row, Col::EventPtr).toLongLong();
        const std::optional<db::Row> event = meet.seek(QStringLiteral("Event"), QStringLiteral("eventptr"), {ptr});
        return event ? event->toInt(QStringLiteral("Event_no")) : fallback;
    };
    lowEventNo = numberOf(list.firstRow(), 1);
    highEventNo = numberOf(list.lastRow(), 999);
}

int ReadRenumberBox(const QString& text)
{
    const double value = common::LeadingNumber(text);
    // The comparisons are negated so that a value that is not a number is caught here too. Holding
    // the value in range before the cast also keeps the later additions of offset and event number
    // within an int. "12.5" gives 12 and "13.5" gives 14.
    if (!(value > -99999.0))
        return -99999;
    if (!(value < 99999.0))
        return 99999;
    return int(std::nearbyint(value)); // the default rounding mode takes halves to even
}

bool CheckRenumberChoice(db::Database& meet, int lowEventNo, int highEventNo, RenumberChoice& choice, ui::Prompt& prompt,
                         RenumberField* focus)
{
    auto refuse = [&](const QString& message, RenumberField field) {
        prompt.message(message);
        if (focus)
            *focus = field;
        return false;
    };
    if (focus)
        *focus = RenumberField::None;
    choice.Accept = false;
    // The bounds are applied silently and written back into the choice, so RenumberEvents later
    // works with the adjusted range, not the typed one.
    if (choice.StartEventNo < lowEventNo)
        choice.StartEventNo = lowEventNo;
    if (choice.EndEventNo > highEventNo)
        choice.EndEventNo = highEventNo;
    if (choice.EndEventNo < choice.StartEventNo)
        return refuse(QStringLiteral("The starting event number must be less than the ending event number."),
                      RenumberField::Start);
    // The sign carries the direction: an offset of 5 gives +5 when increasing and -5 when
    // decreasing. RenumberEvents derives its shift in the same way and must stay in step with this
    // line.
    const int shift = choice.IncreaseEvents ? choice.OffsetAmount : -choice.OffsetAmount;
    if (choice.EndEventNo + shift >= 1000)
        return refuse(QStringLiteral("The offset amount is too large and will cause the last event %1 to exceed 999.")
                          .arg(choice.EndEventNo),
                      RenumberField::Offset);
    if (choice.StartEventNo + shift <= 0)
        return refuse(
            QStringLiteral("The offset amount is too large and will cause the first event %1 to be less than 1.")
                .arg(choice.StartEventNo),
            RenumberField::Offset);

    // One slot per event number; rows outside 1 to 999 take none.
    std::array<bool, 1000> used{};
    // Events that share a number and differ by letter fall into one slot; that is enough, because
    // they move together.
    for (const db::Row& event : meet.select(QStringLiteral("SELECT Event_no FROM Event ORDER BY Event_no"))) {
        const int number = event.toInt(QStringLiteral("Event_no"));
        if (number >= 1 && number <= 999)
            used[std::size_t(number)] = true;
    }
    auto inUse = [&used](int number) { return number >= 1 && number <= 999 && used[std::size_t(number)]; };
    auto clear = [&used](int number) {
        if (number >= 1 && number <= 999)
            used[std::size_t(number)] = false;
    };
    // The walk starts at the end that moves into new numbers. Raising 10 to 12 by 1 tests 13 and
    // frees 12, then tests 12 and frees 11, then tests 11. Starting at 10 instead would find 11
    // still taken and refuse a shift that is possible.
    const int step = choice.IncreaseEvents ? -1 : 1;
    const int first = choice.IncreaseEvents ? choice.EndEventNo : choice.StartEventNo;
    const int last = choice.IncreaseEvents ? choice.StartEventNo : choice.EndEventNo;
    for (int n = first; n != last + step; n += step) {
        if (inUse(n + shift))
            return refuse(QStringLiteral("The offset amount will cause a duplicate event number."), RenumberField::Offset);
        // The number is freed once its move has been tested, so a later step of the walk may land
        // on it.
        clear(n);
    }
    // True can be returned with Accept still false, so a caller must look at Accept before it
    // renumbers.
    choice.Accept = choice.OffsetAmount > 0;
    return true;
}

int RenumberEvents(db::Database& meet, const RenumberChoice& choice)
{
    const int shift = choice.IncreaseEvents ? choice.OffsetAmount : -choice.OffsetAmount;
    db::Transaction transaction(meet);
    // One UPDATE moves the whole range by the same amount, so the order of the events is kept.
    // Events that share a number but differ by letter count separately in the result.
    const int changed = meet.execute(
        QStringLiteral("UPDATE Event SET Event_no = Event_no + ? WHERE Event_no >= ? AND Event_no <= ?"),
        {shift, choice.StartEventNo, choice.EndEventNo});
    transaction.commit();
    return changed;
}

} // namespace velmora::setup
