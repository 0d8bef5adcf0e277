/*
 * Changes who stands in which heat and lane of an open round: scratching a row, placing a typed
 * competitor number in an empty lane, and moving or swapping lanes. Each operation opens one
 * transaction on the meet database, checks the round lock inside it before reading entries, and
 * commits last. The rows held in the round serve to identify competitors; the entry that gets
 * written is read afresh from the database. Exceptions become a prompt message and a failure
 * result, and the round in memory is left as it was.
 */
#include "run/LaneChanges.h"

#include "common/HeatAssignments.h"
#include "common/SeedMarks.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "run/RoundPlacing.h"

using namespace Qt::StringLiterals;
using namespace velmora::common::HeatColumn;

namespace velmora::run {
namespace {

bool isRelay(const OpenRound& round)
{
    return round.indRel == u"R"_s;
}

QString errorText(const std::exception& e)
{
    // The program's own errors carry a ready text; the message of another exception is bytes and
    // is read as UTF-8.
    if (const auto* error = dynamic_cast<const errors::Error*>(&e))
        return error->text();
    return QString::fromUtf8(e.what());
}

QString laneWord(const OpenRound& round)
{
    return round.trkField == u"F"_s ? u"position"_s : u"lane"_s;
}

// Turns a shown row into its stored entry. The key is the number at the start of the competitor
// cell plus the relay number, looked up among relays or individuals depending on the round. A
// competitor number of 0 gives no entry and no query.
std::optional<db::Row> storedRowOf(db::Database& meet, const OpenRound& round, int row)
{
    const qint64 competitor = common::leadingNumber(round.rows.value(row, Competitor));
    if (competitor == 0)
        return std::nullopt;
    const qint32 relayNo = qint32(common::leadingNumber(round.rows.value(row, RelayNo)));
    return common::FindEntryRecord(meet, isRelay(round) ? u"R"_s : u"I"_s, qint32(competitor), round.eventPtr,
                                   relayNo, round.multPtr);
}

} // namespace

bool ScratchRoundRow(database::MeetSession& session, const OpenRound& round, int row)
{
    db::Database& meet = session.MeetDatabase();
    try {
        db::Transaction transaction(meet);
        CheckRoundLockHeld(session, round);
        const auto stored = storedRowOf(meet, round, row);
        // A false result leaves before the commit. The stored entry may be empty here and is
        // passed on as it is.
        if (!common::ClearScratchedResults(meet, stored, round.roundLetter, round.rounds, round.indRel, round.unseeded,
                                           round.multPtr, session.prompt()))
            return false;
        transaction.commit();
    } catch (const std::exception& e) {
        session.prompt().message(u"Problem updating scratches "_s + errorText(e));
        return false;
    }
    return true;
}

CellOutcome PlaceCompetitorNumber(database::MeetSession& session, const OpenRound& round, int heat, int lane,
                                  const QString& text)
{
    ui::Prompt& prompt = session.prompt();
    const QString notEligible = u"Invalid Competitor Number or Athlete not eligible."_s;
    bool number = false;
    const qint64 compNo = text.trimmed().toLongLong(&number);
    // Text such as "12a" or an empty cell fails the conversion and is refused like zero or a
    // negative number. Relay rounds are refused too, because the search below goes through
    // athletes only.
    if (!number || compNo <= 0 || isRelay(round)) {
        prompt.message(notEligible);
        return CellOutcome::Refused;
    }
    db::Database& meet = session.MeetDatabase();
    const QString table = common::RoundTableName(u"I"_s, round.multPtr);
    const QString prefix = common::RoundFieldPrefix(round.roundLetter);
    // Entries of a combined-event sub-event are found by its own pointer, other entries by the
    // event pointer. The lane check below needs the column and the key chosen alike.
    const QString owner = round.multPtr > 0 ? u"Mult_ptr"_s : u"Event_ptr"_s;
    const qint32 ownerKey = round.multPtr > 0 ? round.multPtr : round.eventPtr;
    try {
        db::Transaction transaction(meet);
        CheckRoundLockHeld(session, round);
        QString sql = u"SELECT Ath_no FROM Athlete WHERE Comp_no = ?"_s;
        QVariantList keys{compNo};
        // For event sex "X" no sex condition is added, so athletes of either sex qualify.
        if (round.eventSex != u"X"_s) {
            sql += u" AND Ath_Sex = ?"_s;
            keys << round.eventSex;
        }
        std::optional<db::Row> entry;
        // Several athletes may match the number. They are tried in Ath_no order and the first one
        // entered in this event is taken.
        for (const db::Row& athlete : meet.select(sql + u" ORDER BY Ath_no"_s, keys)) {
            entry = common::FindEntryRecord(meet, u"I"_s, qint32(athlete.toLong(u"Ath_no"_s)), round.eventPtr, 0,
                                            round.multPtr);
            if (entry)
                break;
        }
        if (!entry) {
            prompt.message(notEligible);
            return CellOutcome::Refused;
        }
        // A heat above 0 means the athlete already has a place in this round, so typing the number
        // again never moves anyone.
        const int heldHeat = entry->toInt(prefix + u"heat"_s);
        if (heldHeat > 0) {
            prompt.message(u"Athlete is already in heat "_s + QString::number(heldHeat) + u", "_s + laneWord(round)
                           + u" "_s + QString::number(entry->toInt(prefix + u"lane"_s)) + u" !"_s);
            return CellOutcome::Refused;
        }
        // Asks the database, not the rows on screen, so a lane filled since the round was loaded
        // is noticed.
        const auto taken = meet.selectFirst(u"SELECT Ath_no FROM "_s + table + u" WHERE "_s + owner + u" = ? AND "_s
                                                + prefix + u"heat = ? AND "_s + prefix + u"lane = ?"_s,
                                            {ownerKey, heat, lane});
        if (taken) {
            prompt.message(u"This "_s + laneWord(round) + u" is already taken !"_s);
            return CellOutcome::Refused;
        }
        UpdateRoundRow(meet, round, *entry, {prefix + u"heat"_s, prefix + u"lane"_s}, {heat, lane},
                       session.MultiUserMode());
        transaction.commit();
    } catch (const std::exception& e) {
        prompt.message(u"Error placing the athlete: "_s + errorText(e));
        return CellOutcome::Failed;
    }
    return CellOutcome::Stored;
}

bool MoveRoundLane(database::MeetSession& session, const OpenRound& round, int heat, int fromLane, int toLane)
{
    // Row 0 stands for a lane that was not found. Dropping a row on its own lane or dragging a
    // nameless row ends here, before a transaction is opened.
    const int from = RoundRowOfLane(round.rows, heat, fromLane);
    const int to = RoundRowOfLane(round.rows, heat, toLane);
    if (from == 0 || to == 0 || from == to || round.rows.text(from, Name).trimmed().isEmpty())
        return false;
    db::Database& meet = session.MeetDatabase();
    const QString lane = common::RoundFieldPrefix(round.roundLetter) + u"lane"_s;
    try {
        db::Transaction transaction(meet);
        CheckRoundLockHeld(session, round);
        const auto moved = storedRowOf(meet, round, from);
        // A target row without a name counts as an empty lane, which makes this a plain move
        // instead of a swap.
        const auto other = round.rows.text(to, Name).trimmed().isEmpty() ? std::nullopt : storedRowOf(meet, round, to);
        if (!moved)
            return false;
        // Swapping lanes 3 and 5 writes 5 to the dragged entry and then 3 to the other. Between
        // the two updates both entries hold lane 5, so they must stay in one transaction.
        UpdateRoundRow(meet, round, *moved, {lane}, {toLane}, session.MultiUserMode());
        if (other)
            UpdateRoundRow(meet, round, *other, {lane}, {fromLane}, session.MultiUserMode());
        transaction.commit();
    } catch (const std::exception& e) {
        session.prompt().message(u"Error moving the lane: "_s + errorText(e));
        return false;
    }
    return true;
}

} // namespace velmora::run
