/*
 * Sets one value, a fee, a lane count or a lane order, on many events at once and tells which
 * events refused it. GlobalChangeCommand keeps a fixed order: check the typed value, judge the
 * locks, then write. CheckGlobalChange fills a GlobalValue by rules that need no event;
 * ApplyGlobalChange then reads each event inside its transaction and asks keptReason whether that
 * event can take the value. An event that refuses is listed and the loop goes on, while a database
 * error undoes the whole change.
 */
#include "purge/GlobalChanges.h"

#include "common/Decimal.h"
#include "common/DecimalSeparator.h"
#include "database/MeetSession.h"
#include "database/session/NetworkUsers.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "setup/EventFieldRules.h"

namespace velmora::purge {

namespace {

bool crossCountryOrRoad(const db::Row& event)
{
    const QString type = event.text(QStringLiteral("Event_Type"));
    return type == QLatin1String("C") || type == QLatin1String("R");
}

// Why an event keeps its values, or empty when the change goes through.
QString keptReason(const db::Row& event, const GlobalChange& change, const GlobalValue& value,
                   const database::MeetSession& session)
{
    // The fee has no bearing on seeding or lanes, so neither the status nor a lock holds it back.
    if (change.field == GlobalField::EntryFee)
        return QString();
    // Only a blank status or U passes. This comes before the lock, so an event that is both seeded
    // and locked is listed as already seeded.
    const QString status = event.text(QStringLiteral("Event_stat")).trimmed();
    if (!status.isEmpty() && status != QLatin1String("U"))
        return QStringLiteral("already seeded");
    if (const QStringList holders = database::OtherLockHolders(event, session); !holders.isEmpty())
        return QStringLiteral("locked by ") + holders.join(QStringLiteral(" and "));
    const QString trackOrField = event.text(QStringLiteral("Trk_Field"));
    const bool cc = crossCountryOrRoad(event);
    // Std_lanes is kept as text; a blank or non-numeric one becomes 0 here.
    const int rule = event.text(QStringLiteral("Std_lanes")).trimmed().toInt();
    QString refusal;
    switch (change.field) {
    case GlobalField::EntryFee:
        break;
    case GlobalField::PrelimLanes:
    case GlobalField::FinalLanes:
        if (trackOrField == QLatin1String("M"))
            return QStringLiteral("a combined event keeps its lanes on its sub-events");
        // A new lane count is tested against the lane rule the event has now.
        refusal = setup::LaneCountRefusal(change.field == GlobalField::FinalLanes, trackOrField, cc, rule, value.lanes);
        break;
    case GlobalField::LaneRule:
        if (trackOrField != QLatin1String("T"))
            return QStringLiteral("not a running event");
        // Here the roles are turned round: the new rule is tested against the lanes the event
        // already has. The final's lanes are looked at only with more than one round, so in a
        // one-round event Num_finlanes cannot block the change.
        refusal = setup::LaneCountRefusal(false, trackOrField, cc, value.laneRule,
                                          event.toInt(QStringLiteral("Num_prelanes")));
        if (refusal.isEmpty() && event.toInt(QStringLiteral("Event_rounds")) > 1)
            refusal = setup::LaneCountRefusal(true, trackOrField, cc, value.laneRule,
                                              event.toInt(QStringLiteral("Num_finlanes")));
        break;
    }
    return refusal;
}

} // namespace

bool CheckGlobalChange(const GlobalChange& change, const common::SystemFormats& formats, ui::Prompt& prompt,
                       GlobalValue& value)
{
    // The value is written only just before a return of true, so after a false it still holds what
    // the caller put in.
    switch (change.field) {
    case GlobalField::EntryFee: {
        setup::EventMeetRules meet;
        meet.formats = formats;
        const setup::EventFieldRules rules(prompt, meet);
        // A copy, because the change is const and the blanks are taken out below.
        QString text = change.text;
        if (!rules.checkEntryFee(text))
            return false;
        text.remove(QLatin1Char(' '));
        const std::optional<common::Decimal> fee = common::readNumberText(text, formats);
        if (!fee)
            return false;
        // The fee is held as a whole number of ten-thousandths: 12.5 becomes 125000, so no binary
        // rounding enters it.
        value.feeTenThousandths = fee->withScale(4).units();
        return true;
    }
    case GlobalField::PrelimLanes:
    case GlobalField::FinalLanes: {
        const bool final = change.field == GlobalField::FinalLanes;
        bool whole = false;
        // Text that is no whole number, such as 8.5 or an empty box, is judged as 0 lanes.
        const int lanes = change.text.trimmed().toInt(&whole);
        // The widest bound of any event; each event's own rule is applied as it is changed.
        const QString refusal = setup::LaneCountRefusal(final, QStringLiteral("F"), true, 0, whole ? lanes : 0);
        if (!refusal.isEmpty()) {
            prompt.message(refusal);
            return false;
        }
        value.lanes = lanes;
        return true;
    }
    case GlobalField::LaneRule:
        // Only the range of the list is checked here; whether the rule suits an event's lanes is
        // left to keptReason.
        if (change.laneRule < 1 || change.laneRule > 6) {
            prompt.message(QStringLiteral("Please choose a Lanes/Positions Assignment !"));
            return false;
        }
        value.laneRule = change.laneRule;
        return true;
    }
    return false;
}

GlobalChangeResult ApplyGlobalChange(database::MeetSession& session, const GlobalChange& change,
                                     const GlobalValue& value, const std::vector<qint64>& eventPtrs,
                                     const std::function<QString(const db::Row& event)>& title)
{
    db::Database& meet = session.MeetDatabase();
    QString field;
    QVariant stored;
    // The column name comes from this fixed choice and never from typed text, which is why it can
    // be put straight into the SQL below; the value itself is bound as a parameter.
    switch (change.field) {
    case GlobalField::EntryFee:
        field = QStringLiteral("Entry_fee");
        stored = value.feeTenThousandths;
        break;
    case GlobalField::PrelimLanes:
        field = QStringLiteral("Num_prelanes");
        stored = value.lanes;
        break;
    case GlobalField::FinalLanes:
        field = QStringLiteral("Num_finlanes");
        stored = value.lanes;
        break;
    case GlobalField::LaneRule:
        field = QStringLiteral("Std_lanes");
        // Stored as text, to match the way keptReason reads it back.
        stored = QString::number(value.laneRule);
        break;
    }
    GlobalChangeResult result;
    db::Transaction transaction(meet);
    for (qint64 eventPtr : eventPtrs) {
        // Read under the write lock the transaction holds: another computer cannot seed the
        // event between this reading and the change.
        const std::optional<db::Row> event = meet.selectFirst(QStringLiteral("SELECT * FROM Event WHERE Event_ptr = ?"), {eventPtr});
        // An event no longer in the table is neither changed nor listed, so the two figures need
        // not add up to the number of ticks.
        if (!event)
            continue;
        const QString reason = keptReason(*event, change, value, session);
        if (!reason.isEmpty()) {
            // The title function runs while the transaction is open, so it must not wait for the
            // user. It is called only for a kept event and gets the full row.
            result.kept << title(*event) + QStringLiteral(" - ") + reason;
            continue;
        }
        meet.execute(QStringLiteral("UPDATE Event SET %1 = ? WHERE Event_ptr = ?").arg(field), {stored, eventPtr});
        ++result.changed;
    }
    transaction.commit();
    return result;
}

int GlobalChangeCommand(database::MeetSession& session, const GlobalChange& change,
                        const std::vector<qint64>& eventPtrs, const common::SystemFormats& formats,
                        ui::Prompt& prompt, const std::function<QString(const db::Row& event)>& title)
{
    if (eventPtrs.empty()) {
        prompt.message(QStringLiteral("No events are ticked !"));
        return -1;
    }
    GlobalValue value;
    if (!CheckGlobalChange(change, formats, prompt, value))
        return -1;
    try {
        // The lanes wait for event locks, the fee does not. What the locks' holders are is judged
        // before the write, which may not wait on a message.
        if (change.field != GlobalField::EntryFee) {
            // This runs before ApplyGlobalChange opens its transaction. That function reads the
            // locks again for itself, as they can change in between.
            for (qint64 eventPtr : eventPtrs)
                database::JudgeEventLock(database::LockTable::Event, eventPtr, session, prompt);
        }
        const GlobalChangeResult result = ApplyGlobalChange(session, change, value, eventPtrs, title);
        QString text = QStringLiteral("Events changed: %1").arg(result.changed);
        if (!result.kept.isEmpty())
            text += QStringLiteral("\r\rNot changed:\r") + result.kept.join(QLatin1Char('\r'));
        prompt.message(text);
        // 0 is a real result here, when every event was kept; -1 means that nothing was changed
        // because of a refusal or an error.
        return result.changed;
    } catch (const db::Error& e) {
        prompt.error(QStringLiteral("Error changing the events: ") + e.description());
        return -1;
    }
}

} // namespace velmora::purge
