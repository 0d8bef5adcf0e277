/*
 * Copies ticked athletes or relays from one event of the meet to another, on request with their
 * seed marks and on request removing the originals. CopyTickedEntries opens the transaction, reads
 * both events again and refuses a missing, closed or locked one before copyRows touches a row.
 * Ind_rel of the source event picks the individual or the relay path for the whole run. The commit
 * comes after the last row, so a refusal or a database error leaves before it.
 */
#include "seeding/EntryCopy.h"

#include "common/MarkDisplay.h"
#include "common/SystemFormats.h"
#include "common/TextHelpers.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "seeding/SeedTransfer.h"
#include "platform/errors/WriteRefusal.h"

namespace velmora::seeding {

namespace {

constexpr int TickColumn = 6;
constexpr int NumberColumn = 10;

// The seed marks of the source row, on request: an empty course is the meet's.
void takeSeeds(db::NewRow& row, const db::Row& source, const QString& meetCourse)
{
    for (const char* field : {"ActSeed_course", "ConvSeed_course"}) {
        // A course that is blank or just spaces takes the meet's letter: with the meet on Y, a
        // blank ActSeed_course is written as Y while a stored M stays M.
        const QString course = source.text(QString::fromLatin1(field)).trimmed();
        row.set(QString::fromLatin1(field), course.isEmpty() ? meetCourse : course);
    }
    // A null time is written as 0.0, so the new row holds a number in both time columns.
    for (const char* field : {"ActualSeed_time", "ConvSeed_time"}) {
        const QString name = QString::fromLatin1(field);
        row.set(name, source.isNull(name) ? QVariant(0.0) : source.value(name));
    }
}

bool openForEntries(const db::Row& event)
{
    // U and 1 are open; any other value, a blank one included, counts as closed.
    const QString status = event.text(QStringLiteral("Event_stat")).trimmed();
    return status == QLatin1String("U") || status == QLatin1String("1");
}

// True means the user has already been told who holds the lock, so the caller just returns. The
// ending is the caller's sentence, because a lock can block deleting from a source as well as
// copying to a target.
bool refusedByLock(database::MeetSession& session, qint64 eventPtr, const QString& ending)
{
    const auto holder = EventLockedByOther(session, eventPtr);
    if (!holder)
        return false;
    const auto event = session.MeetDatabase().selectFirst(
        QStringLiteral("SELECT Event_no, Event_ltr FROM Event WHERE Event_ptr = ?"), {eventPtr});
    session.prompt().message(QStringLiteral("Event ") + QString::number(event->toLong(QStringLiteral("Event_no")))
                             + event->text(QStringLiteral("Event_ltr")).trimmed() + QStringLiteral(" is temporarily locked by ")
                             + *holder + QStringLiteral(".") + QChar(13) + ending);
    return true;
}

int copyRows(database::MeetSession& session, const EntryCopyRequest& request, const common::GridArray& ticked,
             bool relays)
{
    db::Database& meet = session.MeetDatabase();
    const QString meetCourse = session.MeetSettings().MeetCourseLetter;
    int copied = 0;
    for (int r = ticked.firstRow(); r <= ticked.lastRow(); ++r) {
        // The cell is text read as a decimal number and cut to a whole one: 12.0 gives 12, while
        // blank or unreadable text gives 0 and is skipped below.
        const qint64 number = qint64(ticked.text(r, NumberColumn).trimmed().toDouble());
        if (!ticked.boolean(r, TickColumn) || number <= 0)
            continue;
        if (!relays) {
            const auto source = meet.selectFirst(QStringLiteral("SELECT * FROM Entry WHERE Ath_no = ? AND Event_ptr = ?"),
                                                 {number, request.sourceEvtPtr});
            if (!source)
                continue;
            // An athlete already in the target is passed over before the delete below, so a move
            // leaves that source row where it is. For the same reason a second tick of one athlete
            // adds nothing.
            if (meet.selectFirst(QStringLiteral("SELECT Ath_no FROM Entry WHERE Ath_no = ? AND Event_ptr = ?"),
                                 {number, request.targetEvtPtr}))
                continue;
            db::NewRow row = meet.addNew(QStringLiteral("Entry"));
            row.set(QStringLiteral("Event_ptr"), request.targetEvtPtr);
            row.set(QStringLiteral("Ath_no"), number);
            if (request.inclSeeds)
                takeSeeds(row, *source, meetCourse);
            row.update();
            if (request.copyType == 0)
                meet.execute(QStringLiteral("DELETE FROM Entry WHERE Ath_no = ? AND Event_ptr = ?"),
                             {number, request.sourceEvtPtr});
            ++copied;
            continue;
        }
        const auto source = meet.selectFirst(QStringLiteral("SELECT * FROM Relay WHERE Relay_no = ? AND Event_ptr = ?"),
                                             {number, request.sourceEvtPtr});
        if (!source)
            continue;
        const qint64 team = source->toLong(QStringLiteral("Team_no"));
        const QString letter = source->text(QStringLiteral("Team_ltr"));
        const int age = int(source->toDouble(QStringLiteral("Rel_age")));
        const QString sex = source->text(QStringLiteral("Rel_sex")).trimmed();
        // A comparison with NULL is never true in SQL, so COALESCE reads a missing age as 0 and a
        // missing sex as blank. Without it a relay lacking either would not be recognised in the
        // target and would be added again.
        if (meet.selectFirst(QStringLiteral("SELECT Relay_no FROM Relay WHERE Team_no = ? AND Event_ptr = ? AND Team_ltr = ? "
                                            "AND COALESCE(Rel_age, 0) = ? AND COALESCE(Rel_sex, '') = ?"),
                             {team, request.targetEvtPtr, letter, age, sex}))
            continue;
        db::NewRow row = meet.addNew(QStringLiteral("Relay"));
        // The new relay's number is needed before its row is written, because the legs below must
        // carry it; the source's number would tie them to the old relay.
        const qint64 relayNo = row.counter();
        row.set(QStringLiteral("Event_ptr"), request.targetEvtPtr);
        row.set(QStringLiteral("Team_no"), team);
        row.set(QStringLiteral("Team_ltr"), letter);
        row.set(QStringLiteral("Rel_age"), age);
        // A blank sex is left unset; the duplicate check above treats unset and blank alike.
        if (!sex.isEmpty())
            row.set(QStringLiteral("Rel_sex"), sex);
        for (const db::Row& leg : meet.select(QStringLiteral("SELECT * FROM RelayNames WHERE Relay_no = ?"), {number})) {
            db::NewRow copy = meet.addNew(QStringLiteral("RelayNames"));
            copy.set(QStringLiteral("Event_ptr"), request.targetEvtPtr);
            copy.set(QStringLiteral("Team_no"), team);
            copy.set(QStringLiteral("Team_ltr"), letter);
            copy.set(QStringLiteral("Relay_no"), relayNo);
            for (const char* field : {"Ath_no", "Pos_no", "Event_round"})
                copy.set(QString::fromLatin1(field), leg.value(QString::fromLatin1(field)));
            copy.update();
        }
        if (request.inclSeeds)
            takeSeeds(row, *source, meetCourse);
        row.update();
        if (request.copyType == 0) {
            // Deletion goes by the old relay number. The legs just copied carry the new one and so
            // remain.
            meet.execute(QStringLiteral("DELETE FROM Relay WHERE Relay_no = ?"), {number});
            meet.execute(QStringLiteral("DELETE FROM RelayNames WHERE Relay_no = ?"), {number});
        }
        ++copied;
    }
    return copied;
}

} // namespace

// A result of 0 is not a failure: the checks passed, but each row was unticked, without a number,
// gone from the source or already in the target.
int CopyTickedEntries(database::MeetSession& session, const EntryCopyRequest& request, const common::GridArray& ticked)
{
    db::Database& meet = session.MeetDatabase();
    ui::Prompt& prompt = session.prompt();
    try {
        // Opened before the first read, so the checks and the writes share one transaction.
        db::Transaction transaction(meet);
        const auto source = meet.selectFirst(QStringLiteral("SELECT Ind_rel, Event_stat FROM Event WHERE Event_ptr = ?"),
                                             {request.sourceEvtPtr});
        if (!source) {
            prompt.message(QStringLiteral("Cannot find source event in database !"));
            return -1;
        }
        // Entries must not be written into an event that has gone meanwhile.
        const auto target =
            meet.selectFirst(QStringLiteral("SELECT Event_stat FROM Event WHERE Event_ptr = ?"), {request.targetEvtPtr});
        if (!target) {
            prompt.message(QStringLiteral("Cannot find target event in database !"));
            return -1;
        }
        // The dialog's checks are only a reading: another computer may have seeded or locked
        // either event since, so they are taken again where the rows are written.
        if (request.copyType == 0) {
            // The source's status and lock matter just for a move; a plain copy may read from an
            // event that is closed or locked by someone else.
            if (!openForEntries(*source)) {
                prompt.message(QStringLiteral("You cannot delete entries from a source event that has a round completed !"));
                return -1;
            }
            if (refusedByLock(session, request.sourceEvtPtr,
                              QStringLiteral("This event cannot have entries deleted from it at this time.")))
                return -1;
        }
        if (!openForEntries(*target)) {
            prompt.message(QStringLiteral("Cannot copy entries to a target event that has a round completed !"));
            return -1;
        }
        if (refusedByLock(session, request.targetEvtPtr,
                          QStringLiteral("This event cannot have entries copied to it at this time.")))
            return -1;
        const int copied = copyRows(session, request, ticked, source->text(QStringLiteral("Ind_rel")) == QLatin1String("R"));
        transaction.commit();
        return copied;
    } catch (const errors::Error& error) {
        // Leaving the try block has already destroyed the transaction object, so it does not stay
        // open while the message waits for the user.
        prompt.error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Copying the entries"), error));
        return -1;
    }
}

} // namespace velmora::seeding
