/*
 * Replaces the track entries of one race with its cross-country ranks. UpdateTrackTables checks
 * the ranks, asks the user, takes the event lock for itself alone and then reads and checks the
 * ranks again inside a transaction before copy writes them. The double check is needed because the
 * race is not locked while the question is open. Messages about the second check wait until the
 * transaction has ended and the lock has been handed back.
 */
#include "crosscountry/TrackTablesCopy.h"

#include "common/TextHelpers.h"
#include "crosscountry/RaceFinishers.h"
#include "database/MeetSession.h"
#include "database/session/NetworkUsers.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace velmora::crosscountry {

namespace {

using database::LockOutcome;
using database::LockTable;

// The columns the refusal and the copy read of a rank row, and of its runner's athlete and team.
enum : int { AthNo, FinTime, FinStat, FinPlace, FinHand, EvScore, AthleteNo, AthleteStatus, TeamNo, TeamStatus };

// Reads numbers from the column's text, so one helper serves all the numeric rank columns.
double numberAt(const db::Row& row, int column)
{
    return common::LeadingNumber(row.textAt(column).trimmed());
}

// The race's ranked rows in copying order; for the copy with their runners' and teams' statuses,
// in one pass.
std::vector<db::Row> rankedRows(database::MeetSession& session, qint32 eventPtr, bool withRunners)
{
    // This order also decides the lanes and heats in the copy, since those are dealt out row by
    // row.
    const QString order = session.MeetSettings().Meet_meettype == 3 ? u"r.Div_no"_s : u"r.multi_age"_s;
    // Left joins keep a ranked runner whose athlete or team row is missing; his joined columns are
    // then null. Without the joins a row ends at EvScore, so the enum's later columns may be read
    // only from rows fetched with withRunners. The enum must follow the order of the select list.
    const QString runners = withRunners ? u", a.Ath_no, a.Ath_stat, t.Team_no, t.Team_stat FROM CCrank r "_s
                                          u"LEFT JOIN Athlete a ON a.Ath_no = r.Ath_no "_s
                                          u"LEFT JOIN Team t ON t.Team_no = COALESCE(a.Team_no, 0)"_s
                                        : u" FROM CCrank r"_s;
    return session.MeetDatabase().select(u"SELECT r.Ath_no, r.Fin_Time, r.Fin_stat, r.Fin_place, r.Fin_hand, r.Ev_score"_s
                                             + runners
                                             + u" WHERE r.Event_ptr = ? AND r.Chute_no > 0 AND r.Chute_no < 11 ORDER BY "_s
                                             + order + u", r.Fin_place"_s,
                                         {eventPtr});
}

// The refusal the ranks give, or nothing when they can be copied.
QString refusalOf(const std::vector<db::Row>& ranks)
{
    // Uses only columns that both forms of rankedRows deliver, so the same rules apply before the
    // question and inside the transaction.
    if (ranks.empty())
        return u"No ranks have been entered. Click on Ranks."_s;
    // Each runner becomes an entry with his place.
    if (qint64(ranks.size()) > MaxRaceFinishers)
        return TooManyFinishersText(qint64(ranks.size()));
    for (const db::Row& rank : ranks) {
        if (rank.toLongAt(AthNo) == -9)
            return u"The update cannot be performed if there are Unknown runners with a -9 competitor number."_s;
        // A time of 0 is accepted when the rank has a status, since such a runner may have no time
        // to match.
        if (numberAt(rank, FinTime) == 0 && rank.textAt(FinStat).trimmed().isEmpty())
            return u"All ranks must be matched with a valid time. Click on Times."_s;
    }
    return {};
}

void copy(db::Database& meet, qint32 eventPtr, const db::Row& event, const std::vector<db::Row>& ranks,
          const std::function<void(int, int)>& progress)
{
    // The ten lanes set here go with the limit of ten in the loop below; the two must change
    // together.
    meet.execute(u"UPDATE Event SET Event_stat = ?, Num_prelanes = ? WHERE Event_ptr = ?"_s, {u"A"_s, 10, eventPtr});
    meet.execute(u"DELETE FROM Entry WHERE Event_ptr = ?"_s, {eventPtr});
    const QString course = event.text(u"Res_Meas"_s);
    const QStringList fields{u"Event_ptr"_s,  u"Ath_no"_s,        u"Fin_Time"_s, u"Fin_course"_s,
                             u"Fin_stat"_s,   u"Fin_place"_s,     u"Fin_heatplace"_s, u"Fin_exh"_s,
                             u"Fin_hand"_s,   u"Fin_lane"_s,      u"Fin_heat"_s, u"Ev_score"_s};
    int lane = 0;
    int heat = 1;
    int heatPlace = 0;
    int copied = 0;
    QVariantList values;
    for (const db::Row& rank : ranks) {
        const qint64 athNo = rank.toLongAt(AthNo);
        const double time = numberAt(rank, FinTime);
        QString letter = u" "_s;
        // A runner without an athlete row keeps the blank letter. A team marked X makes an
        // exhibition of its runner whatever his own status says.
        if (!rank.value(AthleteNo).isNull()) {
            const QString status = rank.textAt(AthleteStatus);
            letter = status.isEmpty() ? u" "_s : status.left(1).toUpper();
            if (!rank.value(TeamNo).isNull() && rank.textAt(TeamStatus).toUpper() == u"X"_s)
                letter = u"X"_s;
        }
        const bool exhibition = letter == u"X"_s;
        const int place = exhibition ? 0 : int(numberAt(rank, FinPlace));
        ++lane;
        // An exhibition runner takes up a lane but no heat place: if the third of four is one, the
        // heat places stored are 1, 2, 0 and 3.
        if (!exhibition)
            ++heatPlace;
        // Runner 11 moves to lane 1 of heat 2, so 23 runners fill heats of 10, 10 and 3. The heat
        // place was already counted up for the old heat, so it restarts at 1 for him, or at 0 if
        // he is an exhibition, which leaves place 1 to the next runner.
        if (lane > 10) {
            lane = 1;
            ++heat;
            heatPlace = exhibition ? 0 : 1;
        }
        const QString status = rank.textAt(FinStat);
        const QVariant hand = rank.value(FinHand);
        // The values must stand in the order of `fields`. An event without a course stores null,
        // and an empty status is stored as a blank.
        values = {eventPtr, athNo, time != 0 ? QVariant(float(time)) : QVariant(0.0),
                  course.isEmpty() ? QVariant() : QVariant(course), status.isEmpty() ? u" "_s : status.left(1),
                  place, exhibition ? 0 : heatPlace, letter, !hand.isNull() && hand.toBool(), lane, heat,
                  qint64(numberAt(rank, EvScore))};
        meet.insertValues(u"Entry"_s, fields, values);
        // Reported while the transaction is still open, so even the last count does not mean that
        // the copy is stored.
        if (progress)
            progress(++copied, int(ranks.size()));
    }
}

} // namespace

// Returns true only after the commit. A refusal, an answer other than Yes, a lock not obtained and
// a failure all return false, with the track entries as they were.
bool UpdateTrackTables(database::MeetSession& session, qint32 eventPtr, const QString& eventName,
                       const std::function<void(int copied, int total)>& progress)
{
    ui::Prompt& prompt = session.prompt();
    db::Database& meet = session.MeetDatabase();
    try {
        // Checked before the question, so the user is not asked to confirm a copy that cannot be
        // made. The runners' statuses are not needed yet and are not fetched.
        if (const QString refusal = refusalOf(rankedRows(session, eventPtr, false)); !refusal.isEmpty()) {
            prompt.message(refusal);
            return false;
        }
    } catch (const std::exception& e) {
        prompt.error(u"Error: "_s + errors::failureOfCommand(u"Update"_s, e));
        return false;
    }
    if (prompt.yesNo(u"The update routine copies the selected event's results from the CC/RR database over to the "
                     u"track database.\rAny prior data in the track database for this event will be erased and "
                     u"replaced by the data in the CC/RR database !\r\rContinue and copy the results for "_s
                     + eventName + u" ?"_s)
        != ui::Answer::Yes)
        return false;

    // Every entry of the race is replaced: the race must be this user's alone meanwhile, as a
    // round is while it is seeded. Another computer holding it (running it) refuses the update.
    QString holder;
    LockOutcome lock = LockOutcome::Refused;
    try {
        lock = database::TakeSoleEventLock(LockTable::Event, eventPtr, session, &holder);
    } catch (const std::exception& e) {
        prompt.error(u"Error: "_s + errors::failureOfCommand(u"Update"_s, e) + u"  Nothing was changed."_s);
        return false;
    }
    // A lock the disk will not let go of stays this user's until the next one is freed.
    auto release = [&] {
        // Failing to free the lock is told here and not thrown, so a copy that was already
        // committed still counts as done.
        try {
            if (lock == LockOutcome::Taken)
                database::FreeSoleEventLock(LockTable::Event, eventPtr, session);
        } catch (const std::exception& e) {
            prompt.error(u"Error: "_s + errors::failureOfCommand(u"Update"_s, e));
        }
    };
    if (lock == LockOutcome::Refused) {
        prompt.message(holder.isEmpty() ? u"This event cannot be updated at this time."_s
                                        : u"This event is temporarily locked by "_s + holder + u"."_s + u"\r"_s
                                              + u"This event cannot be updated at this time."_s);
        return false;
    }
    // Kept outside the transaction's block so that the message can be shown after the lock is
    // free; a dialog left open would otherwise hold up the other computers.
    QString refusal;
    try {
        db::Transaction transaction(meet);
        const auto event = meet.selectFirst(u"SELECT * FROM Event WHERE Event_ptr = ?"_s, {eventPtr});
        // The event may have been deleted, or the lock lost, since the lock was taken.
        if (!event || !database::HoldsEventLock(LockTable::Event, eventPtr, session)) {
            refusal = u"This event cannot be updated at this time."_s;
        } else {
            // The ranks as they stand now: another computer may have changed them since the question.
            const std::vector<db::Row> ranks = rankedRows(session, eventPtr, true);
            refusal = refusalOf(ranks);
            // On a refusal the transaction ends without a commit, before the old entries are
            // touched.
            if (refusal.isEmpty()) {
                copy(meet, eventPtr, *event, ranks, progress);
                transaction.commit();
            }
        }
    } catch (const std::exception& e) {
        // The transaction was rolled back on the way to this handler, so the lock is freed after
        // the rollback and before the user has to answer the message.
        release();
        prompt.error(u"Error: "_s + errors::failureOfCommand(u"Update"_s, e) + u"  Nothing was changed."_s);
        return false;
    }
    release();
    if (!refusal.isEmpty()) {
        prompt.message(refusal);
        return false;
    }
    return true;
}

} // namespace velmora::crosscountry
