/*
 * Decides whether entries may be copied, or results combined, from one event into another, and
 * changes no entries or results itself. CheckSeedTransfer runs check, which finds both events by
 * their typed numbers and tests status, lock, gender and kind in turn. The first failed test shows
 * its message and ends the run. The outcome goes into the caller's SeedTransferAnswers, where
 * accept becomes true only after the last test has passed. EventLockedByOther supplies the lock
 * test and can also be called on its own.
 */
#include "seeding/SeedTransfer.h"

#include "common/EventCodes.h"
#include "database/MeetSession.h"
#include "database/session/NetworkUsers.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/errors/WriteRefusal.h"

#include <cmath>

namespace velmora::seeding {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

const QString InvalidSecondLine = s("3 digits and one alpha character permitted.");

// What the events are compared on.
struct EventValues {
    // ptr is what identifies the event in comparisons and answers; number is the text shown to the
    // user, such as "12A".
    qint64 ptr = 0;
    QString indRel, gender, stroke, trkField, status, number;
    double distance = 0;
    int rounds = 0;
};

// Codes are trimmed so that padded fields still equal the one-letter codes they are compared with.
// Distances are compared as whole numbers: 12.5 becomes 12 and 13.5 becomes 14.
EventValues valuesOf(const db::Row& row)
{
    EventValues v;
    v.ptr = row.toLong(s("Event_ptr"));
    v.indRel = row.text(s("Ind_rel")).trimmed();
    v.gender = row.text(s("Event_gender")).trimmed();
    v.stroke = row.text(s("Event_stroke")).trimmed();
    v.trkField = row.text(s("Trk_Field")).trimmed();
    v.status = row.text(s("Event_stat")).trimmed();
    // Halves go to the even neighbour.
    v.distance = std::nearbyint(row.toDouble(s("Event_dist")));
    v.rounds = int(row.toDouble(s("Event_rounds")));
    const QString letter = row.text(s("Event_ltr")).trimmed();
    v.number = QString::number(row.toLong(s("Event_no"))) + letter;
    return v;
}

// The refusal of an event locked by another user; false when it is free.
bool refusedByLock(database::MeetSession& session, const EventValues& event, const QString& ending)
{
    // Outside multi-user mode no holder comes back, so the event counts as free. The ending is the
    // second line of the message and names the action that was refused.
    const auto holder = EventLockedByOther(session, event.ptr);
    if (!holder)
        return false;
    session.prompt().message(s("Event ") + event.number + s(" is temporarily locked by ") + *holder + s(".")
                             + QChar(13) + ending);
    return true;
}

// Tells whether the status is one of the two codes the action allows: "U" or "1" for copying, "A"
// or "S" for combining.
bool open(const QString& status, const char* a, const char* b)
{
    return status == QLatin1String(a) || status == QLatin1String(b);
}

// Finds the event a box names, with the box's refusals; nothing after a refusal.
// What a copy or a combine says when the events differ in gender or in kind.
struct UnlikeEventTexts {
    QString genders;
    QString individualsIntoRelay;
    QString relaysIntoIndividual;
};

// True, with the refusal said, when entries or results cannot go from `source` to `target`:
// the genders differ, or one event is individual and the other a relay.
bool refusedAsUnlike(ui::Prompt& prompt, const EventValues& source, const EventValues& target, bool genderDiffers,
                     const UnlikeEventTexts& texts)
{
    // Picks at most one message, the gender one first. An empty text means that nothing stands in
    // the way.
    QString refusal;
    if (genderDiffers)
        refusal = texts.genders;
    else if (source.indRel == QLatin1String("I") && target.indRel != source.indRel)
        refusal = texts.individualsIntoRelay;
    else if (source.indRel == QLatin1String("R") && target.indRel != source.indRel)
        refusal = texts.relaysIntoIndividual;
    if (refusal.isEmpty())
        return false;
    prompt.message(refusal);
    return true;
}

// An empty result means the user has already been told why, so the caller just returns. The word
// in which, "source" or "target", also selects the capitalised form that starts a message.
std::optional<EventValues> findEvent(database::MeetSession& session, const QString& text, const QString& which,
                                     qint64 lowest, qint64 highest)
{
    ui::Prompt& prompt = session.prompt();
    float number = 0;
    QString letter;
    if (!common::SplitEventNumber(text.trimmed(), number, letter)) {
        prompt.message(s("Invalid event number for ") + which + s(" !") + QChar(13) + InvalidSecondLine);
        return std::nullopt;
    }
    const QString capital = which == QLatin1String("source") ? s("Source") : s("Target");
    // The limits are the lowest and highest event numbers in the meet. With events 1 to 40, 55 is
    // refused with the range, while an unused 17 gets past this test and is reported as not found
    // below.
    if (number < lowest || number > highest) {
        prompt.message(capital + s(" event number range is ") + QString::number(lowest) + s(" to ")
                       + QString::number(highest) + s(" !"));
        return std::nullopt;
    }
    // No letter is stored as a blank (or left empty): 12 finds only the event without a letter.
    if (letter.isEmpty())
        letter = s(" ");
    // A null, empty or blank Event_ltr is turned into one blank, which matches the blank bound for
    // a number typed without a letter. If several events match, the one with the lowest Event_ptr
    // is taken.
    const auto row = session.MeetDatabase().selectFirst(
        s("SELECT * FROM Event WHERE Event_no = ? AND COALESCE(NULLIF(TRIM(Event_ltr), ''), ' ') = ? "
          "ORDER BY Event_ptr"),
        {qint64(number), letter});
    if (!row) {
        prompt.message(capital + s(" event number not found in database !"));
        return std::nullopt;
    }
    return valuesOf(*row);
}

// Goes through the tests in order and returns at the first refusal, leaving accept as the caller
// set it. It therefore relies on accept being false on entry.
void check(database::MeetSession& session, const QString& formType, const QString& sourceText,
           const QString& targetText, SeedTransferAnswers& answers)
{
    ui::Prompt& prompt = session.prompt();
    db::Database& meet = session.MeetDatabase();
    // "C" means combine; any other form type is handled as a copy.
    const bool copy = formType != QLatin1String("C");
    if (sourceText.trimmed().isEmpty() || targetText.trimmed().isEmpty()) {
        prompt.message(s("Please enter an event number for both the source and the target."));
        return;
    }
    const QString sameEvent = s("Both the source and the target cannot be the same event number.");
    // Catches equal texts before any lookup. Different texts can still name the same event, so the
    // pointers are compared again once both events are found.
    if (sourceText.trimmed() == targetText.trimmed()) {
        prompt.message(sameEvent);
        return;
    }
    const auto range = meet.selectFirst(s("SELECT MIN(Event_no) AS Low, MAX(Event_no) AS High FROM Event"));
    const qint64 lowest = range ? range->toLong(s("Low")) : 0;
    const qint64 highest = range ? range->toLong(s("High")) : 0;

    const auto source = findEvent(session, sourceText, s("source"), lowest, highest);
    if (!source)
        return;
    if (copy) {
        // A copy tests the source's status and lock only for copy type 0, whose messages speak of
        // deleting entries from the source. Other copy types go straight on to the target.
        if (answers.copyType == 0) {
            if (!open(source->status, "U", "1")) {
                prompt.message(s("You cannot delete entries from a source event that has a round completed !"));
                return;
            }
            if (refusedByLock(session, *source, s("This event cannot have entries deleted from it at this time.")))
                return;
        }
    } else {
        // Combining needs results to work with, so the source must have its round done ("A") or be
        // scored ("S").
        if (!open(source->status, "A", "S")) {
            prompt.message(s("You cannot combine results from a source event unless the event status is Round 1 Done !"));
            return;
        }
        if (refusedByLock(session, *source, s("This event cannot be combined at this time.")))
            return;
    }
    // Stored before the target is looked at, so it can be filled in although the transfer is
    // refused later. Callers must go by accept, not by the pointers.
    answers.sourceEvtPtr = source->ptr;

    const auto target = findEvent(session, targetText, s("target"), lowest, highest);
    if (!target)
        return;
    if (target->ptr == source->ptr) {
        prompt.message(sameEvent);
        return;
    }
    if (copy) {
        if (!open(target->status, "U", "1")) {
            prompt.message(s("Cannot copy entries to a target event that has a round completed !"));
            return;
        }
        if (refusedByLock(session, *target, s("This event cannot have entries copied to it at this time.")))
            return;
    } else {
        // Only the source's kind is tested here; the target's follows after its own status and
        // lock have passed.
        if (source->trkField == QLatin1String("M")) {
            prompt.message(s("Multi-Events cannot be combined !"));
            return;
        }
        if (!open(target->status, "A", "S")) {
            prompt.message(s("To combine results, the events to be combined must have an event status of Round 1 Done !"));
            return;
        }
        if (refusedByLock(session, *target, s("This event cannot have results copied to it at this time.")))
            return;
    }
    answers.targetEvtPtr = target->ptr;

    // A target of gender "X" takes entries from any source. The reverse does not hold: "F" into
    // "X" passes, "X" into "F" counts as different.
    const bool genderDiffers = target->gender != QLatin1String("X") && target->gender != source->gender;
    // Both the stroke and the rounded distance must agree. A mismatch costs a copy its seed marks
    // but stops a combine altogether.
    const bool sameKind = source->stroke == target->stroke && source->distance == target->distance;
    if (copy) {
        if (refusedAsUnlike(prompt, *source, *target, genderDiffers,
                            {s("Cannot copy entries because the event genders are different for the two events !"),
                             s("Cannot copy individual entries into a relay event !"),
                             s("Cannot copy relays into an individual event !")}))
            return;
        answers.inclSeeds = true;
        if (!sameKind) {
            // Set before the question is asked. If the user does not answer Yes, the method
            // returns with accept still false and this value has no part in an accepted transfer.
            answers.inclSeeds = false;
            if (prompt.yesNo(s("The events do not match !") + QChar(13)
                             + s("Entries will be copied, but seed marks will NOT be copied.") + QChar(13)
                             + s("Proceed anyway ?"))
                != ui::Answer::Yes)
                return;
        }
        answers.accept = true;
        return;
    }
    if (target->trkField == QLatin1String("M")) {
        prompt.message(s("Multi-Events cannot be combined !"));
        return;
    }
    if (refusedAsUnlike(prompt, *source, *target, genderDiffers,
                        {s("Cannot combine results because the event sexes are different for the two events !"),
                         s("Cannot combine individual results into a relay event !"),
                         s("Cannot combine relays into an individual event !")}))
        return;
    answers.inclSeeds = true;
    if (!sameKind) {
        prompt.message(s("Cannot combine results because the event distance and event type differs for the two events !"));
        return;
    }
    // The last test for a combine: a one-round event cannot be combined with a two-round one.
    if (source->rounds != target->rounds) {
        prompt.message(s("Cannot combine results because the two events do not have the same number of rounds !"));
        return;
    }
    answers.accept = true;
}

} // namespace

// Gives the name of the other user who holds the event's lock. The result is empty when the meet
// is not in multi-user mode, the event does not exist, it is not locked, or the lock belongs to
// this user.
std::optional<QString> EventLockedByOther(database::MeetSession& session, qint64 eventPtr)
{
    if (!session.MultiUserMode())
        return std::nullopt;
    // Called before the row is read, so the answer rests on the lock fields as this call leaves
    // them.
    database::JudgeEventLock(database::LockTable::Event, eventPtr, session, session.prompt());
    const auto event =
        session.MeetDatabase().selectFirst(s("SELECT Is_locked, Locked_by FROM Event WHERE Event_ptr = ?"), {eventPtr});
    if (!event || !event->toBool(s("Is_locked")))
        return std::nullopt;
    const QString lockedBy = event->text(s("Locked_by"));
    // Locked_by starts with a digit, the holder's user row plus 1, followed by the name. For
    // "3Office" the lock is this user's own when LoggedInUserRow() is 2; for another user "Office"
    // is returned.
    if (lockedBy.left(1).toInt() == session.LoggedInUserRow() + 1)
        return std::nullopt;
    return lockedBy.mid(1).trimmed();
}

void CheckSeedTransfer(database::MeetSession& session, const QString& formType, const QString& sourceText,
                       const QString& targetText, SeedTransferAnswers& answers)
{
    // Reset first, so that a true left from an earlier check cannot outlast a refusal in this one.
    answers.accept = false;
    try {
        check(session, formType, sourceText, targetText, answers);
    } catch (const errors::Error& error) {
        // A database error met during the checks counts as a refusal and is shown to the user
        // under the command name Transfer. Exceptions of other types are not caught here.
        answers.accept = false;
        session.prompt().message(s("Error: ") + errors::failureOfCommand(s("Transfer"), error));
    }
}

} // namespace velmora::seeding
