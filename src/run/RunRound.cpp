/*
 * Opens one round of the run list as an OpenRound with its event's facts, lane order, heat rows,
 * winds and lock. A new OpenRound is filled first and replaces the caller's at the end, so a
 * refused lock can leave the open round as it was. Rows are sorted by heat and lane and padded
 * with empty lanes, and the heat count is read from the last row. CheckRoundLanes judges a lane
 * count and StoreRoundLanes writes one without checking. An adjusted round is committed before its
 * rows change in memory, and CompleteAdjustedRows then fills in team, age-group and division
 * columns.
 */
#include "run/RunRound.h"

#include "common/EventCodes.h"
#include "common/EventList.h"
#include "common/HeatAssignments.h"
#include "common/HeatRows.h"
#include "common/LaneOrders.h"
#include "common/RoundHeats.h"
#include "common/ScoringGroups.h"
#include "common/XArraySort.h"
#include "database/MeetSession.h"
#include "database/session/NetworkUsers.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/ui/Messages.h"
#include "run/RunEventList.h"

#include <QRandomGenerator>

namespace velmora::run {

using namespace common::HeatColumn;
using common::GridArray;
using common::HeatArray;

namespace {

// Must use the same test as lockKeyOf: a sub-event's key means something only in Eventmulti, and
// an event's only in Event.
database::LockTable lockTableOf(const OpenRound& round)
{
    return round.multPtr > 0 ? database::LockTable::Eventmulti : database::LockTable::Event;
}

qint64 lockKeyOf(const OpenRound& round)
{
    return round.multPtr > 0 ? round.multPtr : round.eventPtr;
}

// The place of a round among the event's rounds. With 4 rounds P, Q, S and F give 1, 2, 3 and 4;
// with 3 rounds S gives 2 and F gives 3. An event of one round gives 1 whatever its letter.
int ordinalOf(const QString& letter, int rounds)
{
    if (letter == QLatin1String("P") || rounds <= 1)
        return 1;
    if (letter == QLatin1String("Q"))
        return 2;
    if (letter == QLatin1String("S"))
        return rounds == 4 ? 3 : 2;
    return rounds;
}

common::EmptyLaneRound emptyLaneRound(const OpenRound& round)
{
    common::EmptyLaneRound empty;
    empty.eventPtr = round.eventPtr;
    empty.eventNumber = round.shownNumber;
    empty.indRel = round.indRel;
    empty.title = round.title;
    empty.round = round.roundLetter;
    empty.roundLabel = round.roundLabel;
    empty.setFlags = true;
    return empty;
}

// Adds the empty lanes (or positions) of heats first to last and sorts the rows by heat and
// lane.
void addEmptyLanes(OpenRound& round, int firstHeat, int lastHeat)
{
    // With no lanes, or when GetLaneRange finds no range, nothing is added, but the rows are still
    // sorted. LastRowHeat depends on that order, because it takes the last row's heat as the
    // highest.
    int low = 0;
    int high = 0;
    if (round.lanes > 0 && firstHeat <= lastHeat
        && common::GetLaneRange(low, high, round.laneOrder, qMin(round.lanes, int(round.laneOrder.size())))) {
        qint32 rowCount = round.rows.rowCount();
        common::AddEmptyLaneRows(firstHeat, lastHeat, low, high, rowCount, round.rows, emptyLaneRound(round));
    }
    if (round.rows.rowCount() > 1)
        common::XArraySort().Sort(round.rows, SortKey);
}

// The athletes and teams of one round only, and every region: a meet has thousands of
// athletes and a round a few dozen.
common::RoundPeople peopleOfRound(db::Database& meet, const OpenRound& round)
{
    common::RoundPeople people;
    QString athletes;
    QString teams;
    QVariantList keys;
    // A relay round needs only its teams. The athlete statement stays empty, so the athlete query
    // is skipped and people.athletes stays empty.
    if (round.indRel == QLatin1String("R")) {
        teams = QStringLiteral("SELECT * FROM Team WHERE Team_no IN (SELECT Team_no FROM Relay WHERE Event_ptr = ?)");
        keys = {round.eventPtr};
    } else if (round.multPtr > 0) {
        athletes = QStringLiteral("SELECT * FROM Athlete WHERE Ath_no IN (SELECT Ath_no FROM Entrymulti WHERE Mult_ptr = ?)");
        keys = {round.multPtr};
    } else {
        athletes = QStringLiteral("SELECT * FROM Athlete WHERE Ath_no IN (SELECT Ath_no FROM Entry WHERE Event_ptr = ?)");
        keys = {round.eventPtr};
    }
    if (!athletes.isEmpty()) {
        db::Query rows = meet.query(athletes, keys);
        while (rows.next())
            people.athletes.insert(rows.row().toLong(QStringLiteral("Ath_no")), rows.row());
        // Builds the team query by wrapping the athlete query in one more subselect, hence the
        // extra closing bracket. The single placeholder is untouched, so the same keys serve both.
        // The replacement works only while both athlete statements begin with exactly this text.
        // It also alters `athletes` itself, which is why it comes after that query has run.
        teams = athletes.replace(QStringLiteral("SELECT * FROM Athlete WHERE Ath_no IN (SELECT Ath_no"),
                                 QStringLiteral("SELECT * FROM Team WHERE Team_no IN (SELECT Team_no FROM Athlete WHERE Ath_no IN (SELECT Ath_no"))
                + QLatin1Char(')');
    }
    db::Query teamRows = meet.query(teams, keys);
    while (teamRows.next())
        people.teams.insert(teamRows.row().toLong(QStringLiteral("Team_no")), teamRows.row());
    // Number 0 gets an empty name before the table is read. The contains() test below then keeps a
    // stored region 0 from replacing it, and keeps the first row of a repeated number.
    people.regions.insert(0, QString());
    db::Query regions = meet.query(QStringLiteral("SELECT * FROM Regions ORDER BY Reg_no"));
    while (regions.next()) {
        const db::Row& region = regions.row();
        // A region without an abbreviation is left out, although it is the name that is stored.
        if (!region.text(QStringLiteral("Reg_abbr")).trimmed().isEmpty()
            && !people.regions.contains(region.toLong(QStringLiteral("Reg_no"))))
            people.regions.insert(region.toLong(QStringLiteral("Reg_no")), region.text(QStringLiteral("Reg_name")));
    }
    return people;
}

QString letterOf(const QVariant& v)
{
    return v.toString().left(1);
}

// Who holds a round whose lock this user could not take, as every lock message of the program
// names them ("Event 3 is temporarily locked by Run1 and Run2."); empty when nobody is named.
QString heldByText(database::MeetSession& session, const OpenRound& round)
{
    // Reads the lock columns afresh, after the refusal, so the names are those in the database
    // now.
    const auto row = session.MeetDatabase().selectFirst(
        round.multPtr > 0 ? QStringLiteral("SELECT Is_locked, Locked_by, Locked_list FROM Eventmulti WHERE Mult_ptr = ?")
                          : QStringLiteral("SELECT Is_locked, Locked_by, Locked_list FROM Event WHERE Event_ptr = ?"),
        {round.multPtr > 0 ? round.multPtr : round.eventPtr});
    QStringList holders = row ? database::OtherLockHolders(*row, session) : QStringList();
    // When OtherLockHolders names nobody, the names come from Locked_by itself: its first
    // character is skipped and the next 16 are split at spaces.
    if (holders.isEmpty() && row)
        holders = row->text(QStringLiteral("Locked_by")).mid(1, 16).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (holders.isEmpty())
        return QString();
    QString event = QStringLiteral("Event ") + round.eventNumber;
    if (round.multPtr > 0)
        event += QStringLiteral(" Sub-Event ") + QString::number(round.multiEventNo);
    return event + QStringLiteral(" is temporarily locked by ") + holders.join(QStringLiteral(" and ")) + u'.';
}

// The refusal of a round whose lock this user could not take, naming who holds it.
QString lockRefusalText(const QString& heldBy, const OpenRound& round)
{
    const QString cannot = round.multPtr > 0 ? QStringLiteral("This multi event cannot be run at this time.")
                                             : QStringLiteral("This event cannot be run at this time.");
    return heldBy.isEmpty() ? cannot : heldBy + QStringLiteral("\n") + cannot;
}

} // namespace

// Empty text means the round does take one wind per heat. The meet's preference is tested before
// the event's own kind because opening a round clears both wind flags when winds are off, and the
// last text would then be wrong for a sprint.
QString WindBoxNote(const OpenRound& round, bool windsRecorded)
{
    if (round.windPerHeat)
        return QString();
    if (!windsRecorded)
        return QStringLiteral("Wind readings are off in the meet's preferences");
    if (round.windPerAttempt)
        return QStringLiteral("This event takes a wind with each attempt, in the grid");
    return QStringLiteral("This event takes no wind reading");
}

// Gives empty text when the event or sub-event row no longer exists.
QString RoundResultsMeasure(db::Database& meet, const OpenRound& round)
{
    const auto row = round.multPtr > 0
        ? meet.selectFirst(QStringLiteral("SELECT Res_Meas FROM Eventmulti WHERE Mult_ptr = ?"), {round.multPtr})
        : meet.selectFirst(QStringLiteral("SELECT Res_Meas FROM Event WHERE Event_ptr = ?"), {round.eventPtr});
    return row ? row->text(QStringLiteral("Res_Meas")).trimmed() : QString();
}

// Right only for rows sorted by heat; 0 when there are no rows.
int LastRowHeat(const HeatArray& rows)
{
    if (rows.rowCount() == 0)
        return 0;
    return int(common::leadingNumber(rows.value(rows.lastRow(), Heat)));
}

void ReleaseRoundLock(database::MeetSession& session, OpenRound& round)
{
    if (round.open && round.lockHeld && round.eventPtr > 0) {
        // ReleaseEventLock is called only when FreeEventLock returns false.
        if (!database::FreeEventLock(lockTableOf(round), lockKeyOf(round), session))
            database::ReleaseEventLock(lockTableOf(round), lockKeyOf(round), session);
    }
    // Cleared whatever the calls above did, so a second call for the same round does nothing.
    round.lockHeld = false;
}

common::RoundHeatsRequest RoundRowsRequest(const OpenRound& round)
{
    common::RoundHeatsRequest request;
    request.roundLetter = round.roundLetter;
    request.rounds = round.rounds;
    request.eventNumber = round.shownNumber;
    request.title = round.title;
    request.eventPtr = round.eventPtr;
    // The request's kind is indRel, which is "R" for a relay. It is not the round's own `kind`,
    // which holds the first letter of Event_stroke.
    request.kind = round.indRel;
    request.multPtr = round.multPtr;
    request.fullForm = true;
    request.teamNumberInColumn9 = true;
    return request;
}

// Fills round.rows from the entries, or with one empty heat when there are none. The round's lanes
// and laneOrder must be set before the call, because the padding is worked out from them.
void LoadRoundRows(db::Database& meet, OpenRound& round, std::vector<db::Row>& entries,
                   const common::MeetServices& services, ui::Prompt& prompt)
{
    const common::RoundPeople people = peopleOfRound(meet, round);
    const common::RoundHeatsRequest request = RoundRowsRequest(round);
    round.rows.redim(1, 1, 0, common::HeatArrayLastColumn);
    qint32 rowCount = 0;
    QString label = round.roundLabel;
    common::LoadRoundHeats(entries, people, round.rows, rowCount, request, label, round.groups, meet, services,
                           prompt);
    round.roundLabel = label;
    if (rowCount > 0) {
        // The array is brought to the number of rows loaded before sorting, since the sort and
        // LastRowHeat go by the array's own bounds.
        round.rows.redimPreserve(rowCount);
        common::XArraySort().Sort(round.rows, SortKey);
        // The heat count has to be known before the padding, and it can be read only after the
        // sort. Heats loaded in the order 2, 3, 1 give 3, and lanes are then filled in for heats 1
        // to 3.
        round.heatCount = LastRowHeat(round.rows);
        addEmptyLanes(round, 1, round.heatCount);
    } else {
        // A round without entries still gets heat 1, so there is something to show and to add
        // athletes to.
        common::CreateEmptyHeatOne(round.rows, common::HeatArrayLastColumn, round.roundLetter, round.shownNumber,
                                   round.title, round.eventPtr, round.indRel, prompt);
        round.heatCount = 1;
        qint32 count = round.rows.rowCount();
        int low = 0;
        int high = 0;
        if (round.lanes > 0 && common::GetLaneRange(low, high, round.laneOrder, qMin(round.lanes, int(round.laneOrder.size()))))
            common::AddEmptyLaneRows(1, 1, low, high, count, round.rows, emptyLaneRound(round));
        if (round.rows.rowCount() > 1)
            common::XArraySort().Sort(round.rows, SortKey);
    }
    // Read again from the finished rows, so the count agrees with what the array holds, whichever
    // branch filled it.
    round.heatCount = LastRowHeat(round.rows);
}

namespace {

// The body of opening a round: `takeLock` false reads it without touching any lock. The loaders'
// messages go to `prompt`.
RoundLockRefusal openEventRound(database::MeetSession& session, const GridArray& list, int row, OpenRound& round,
                                bool takeLock, ui::Prompt& prompt)
{
    RoundLockRefusal refusal;
    // The lock of the round open now goes once another event is opened in its place.
    const auto leave = [&] {
        // When the round is only being read, this does nothing and no lock is touched.
        if (takeLock)
            ReleaseRoundLock(session, round);
    };
    OpenRound next;
    if (list.rowCount() == 0 || row < list.firstRow() || row > list.lastRow()) {
        leave();
        round = std::move(next);
        return refusal;
    }
    const common::MeetServices& services = session.services();
    // The run list keeps an event round where every event list keeps it.
    static_assert(common::EventRoundColumns{RunListColumn::EventStatus, RunListColumn::EventPtr, RunListColumn::Round,
                                            RunListColumn::IndRel, RunListColumn::Rounds, RunListColumn::ShownNumber,
                                            RunListColumn::Title, RunListColumn::Scored}
                  == common::EventRoundColumns{});
    bool scored = false;
    if (!common::GetEventRoundFromList(row, list, next.unseeded, next.eventPtr, next.roundLetter, next.indRel,
                                       next.rounds, next.roundLabel, next.shownNumber, next.title, scored, services)
        || next.eventPtr <= 0) {
        leave();
        round = std::move(next);
        // The refusal stays empty on this path, since no lock was asked for. The caller learns
        // that nothing was opened from `open`.
        round.open = false;
        return refusal;
    }
    // Above 0 marks a sub-event. The choice between Event and Eventmulti for the facts, the lanes
    // and the lock goes by this number.
    next.multPtr = qint32(list.text(row, RunListColumn::SubEventPtr).toLongLong());
    next.ordinal = ordinalOf(next.roundLetter, next.rounds);

    db::Database& meet = session.MeetDatabase();
    // Read for a sub-event too: the sex, ages, division, type and event number come from the Event
    // row.
    const auto event = meet.selectFirst(QStringLiteral("SELECT * FROM Event WHERE Event_ptr = ?"), {next.eventPtr});
    if (!event) {
        leave();
        round = std::move(next);
        round.open = false;
        return refusal;
    }
    std::optional<db::Row> sub;
    if (next.multPtr > 0) {
        sub = meet.selectFirst(QStringLiteral("SELECT * FROM Eventmulti WHERE Mult_ptr = ?"), {next.multPtr});
        if (!sub) {
            leave();
            round = std::move(next);
            round.open = false;
            return refusal;
        }
    }
    // Stroke, distance, track or field and the lane rule come from the sub-event's own row when
    // there is one.
    const db::Row& facts = sub ? *sub : *event;
    next.kind = letterOf(facts.value(QStringLiteral("Event_stroke")));
    // The stored distance: a road race's pace per mile is worked out over it. Its range check
    // takes a half marathon's and a marathon's working distance itself.
    next.distance = facts.toDouble(QStringLiteral("Event_dist"));
    next.trkField = facts.text(QStringLiteral("Trk_Field")).trimmed();
    // A blank value counts as track, so CheckRoundLanes applies the lane limit and not the one for
    // positions.
    if (next.trkField.isEmpty())
        next.trkField = QStringLiteral("T");
    next.eventSex = common::EventGenderCode(event->text(QStringLiteral("Event_gender")), event->text(QStringLiteral("Event_sex")));
    next.lowAge = event->toInt(QStringLiteral("Low_age"));
    next.highAge = event->toInt(QStringLiteral("High_Age"));
    next.multiAge = event->toBool(QStringLiteral("Multi_age"));
    next.divNo = event->toInt(QStringLiteral("Div_no"));
    next.eventType = event->text(QStringLiteral("Event_Type"));
    // Number and letter are joined: 12 and "A" give "12A".
    next.eventNumber = event->text(QStringLiteral("Event_no")) + event->text(QStringLiteral("Event_ltr")).trimmed();
    next.multiEventNo = sub ? sub->toInt(QStringLiteral("MultiEvent_no")) : 0;
    // Only an event of several rounds keeps separate lanes for its final. A single round lettered
    // F uses Num_prelanes, and StoreRoundLanes has to make the same choice or a new count would
    // land in a column not read here.
    const bool final = next.rounds > 1 && next.roundLetter == QLatin1String("F");
    next.lanes = sub ? sub->toInt(QStringLiteral("Num_finlanes"))
                     : event->toInt(final ? QStringLiteral("Num_finlanes") : QStringLiteral("Num_prelanes"));
    const bool windRecorded = session.MeetSettings().record_windreadings;
    // The isEmpty() test is needed because contains() is true for an empty string: an event
    // without a stroke would otherwise count as one that takes wind.
    next.windPerHeat = windRecorded && QStringLiteral("ABEFG").contains(next.kind) && !next.kind.isEmpty()
                       && next.distance <= 220;
    next.windPerAttempt = windRecorded && !next.kind.isEmpty() && QStringLiteral("MN").contains(next.kind);
    next.recordsWind = next.windPerHeat;

    ui::Messages messages;
    QRandomGenerator random{quint32(QDateTime::currentMSecsSinceEpoch())};
    QString laneRule = facts.text(QStringLiteral("Std_lanes")).trimmed();
    {
        // A stored 1 to 7 becomes a letter A to G: 3 gives 'A' + 2, which is C. Blank text and
        // text that is no number convert to 0 and so give A, as does a number above 7.
        const int n = laneRule.toInt();
        laneRule = n >= 1 && n <= 7 ? QString(QLatin1Char(char('A' + n - 1))) : QStringLiteral("A");
    }
    if (next.lanes > 0) {
        // Entry k of the order is the lane of the k-th seed; entry 0 is not used. Without a
        // stored order the lanes simply count up.
        QStringList order(next.lanes + 1);
        try {
            common::GetLaneOrder(order, next.trkField, next.lanes, laneRule, next.eventPtr, meet, random, messages);
        } catch (const std::exception&) {
            // A failure here does not stop the round from opening. A fresh blank list drops
            // whatever was filled in before the exception, and the loop below numbers the lanes in
            // order: four lanes give 1, 2, 3, 4.
            order = QStringList(next.lanes + 1);
        }
        for (int k = 1; k <= next.lanes; ++k)
            if (order.at(k).trimmed().isEmpty())
                order[k] = QString::number(k);
        // Entry 0 is dropped here, so in laneOrder the first seed's lane is at index 0.
        next.laneOrder = order.mid(1);
    }

    std::vector<db::Row> entries = common::LoadRoundEntryRows(meet, next.eventPtr, next.multPtr, next.indRel);
    LoadRoundRows(meet, next, entries, services, prompt);
    // Comes after the rows are loaded, because the wind array is sized by the heat count they
    // give.
    if (next.recordsWind) {
        const auto windRows = meet.select(
            QStringLiteral("SELECT * FROM Windreading WHERE event_ptr = ? AND Mult_ptr = ? AND Rnd_ltr = ?"),
            {next.eventPtr, next.multPtr, next.roundLetter});
        next.winds.redim(next.heatCount);
        common::LoadWindReadings(next.winds, windRows, next.heatCount);
    }
    // The lock, once the round has been read whole: a round that someone else holds is shown,
    // never changed. The event read again (after a result, or a refusal) keeps the lock it holds,
    // with no write: nobody else can take it in between, and a disk that refuses writes lets the
    // round be read again all the same. Another round takes this user from the one open in one
    // write: a move the disk refuses, or that two other users refuse by holding the round, leaves
    // the open round as it was, held as it was.
    if (takeLock) {
        // Compares table and key, not the round letter. Going from the preliminaries to the final
        // of one event therefore counts as the same lock.
        const bool sameLock = round.open && round.lockHeld && lockTableOf(round) == lockTableOf(next)
                              && lockKeyOf(round) == lockKeyOf(next);
        // lockHeld is only this program's memory of the lock. When HoldsEventLock does not confirm
        // it, the lock is asked for again below.
        if (sameLock && database::HoldsEventLock(lockTableOf(next), lockKeyOf(next), session)) {
            next.lockHeld = true;
        } else {
            // Left empty when no lock is held, so that MoveEventLock has nothing to give up.
            std::optional<database::LockedRow> held;
            if (round.open && round.lockHeld && round.eventPtr > 0)
                held = database::LockedRow{lockTableOf(round), lockKeyOf(round)};
            const database::LockOutcome lock =
                database::MoveEventLock(held, lockTableOf(next), lockKeyOf(next), session);
            next.lockHeld = lock != database::LockOutcome::Refused;
            if (!next.lockHeld) {
                // The names are looked up only after a refusal, and the text is built from them.
                refusal.heldBy = heldByText(session, next);
                refusal.text = lockRefusalText(refusal.heldBy, next);
                // Two others hold it: the round held stays open, with its lock.
                if (held && !sameLock) {
                    // Returns before `round` is replaced and before the collected messages are
                    // shown. If no other lock was held, the code goes on instead: the new round is
                    // opened with lockHeld false, and the refusal text goes back with it.
                    refusal.stayed = true;
                    return refusal;
                }
            }
        }
    }
    // Messages collected while finding the lane order are shown only now that the round is certain
    // to be opened.
    messages.show(prompt);
    next.open = true;
    // There is no leave() on this path: the old lock has either been kept as the same one or been
    // handed to MoveEventLock.
    round = std::move(next);
    return refusal;
}

} // namespace

RoundLockRefusal OpenEventRound(database::MeetSession& session, const GridArray& list, int row, OpenRound& round)
{
    return openEventRound(session, list, row, round, true, session.prompt());
}

void ReadEventRound(database::MeetSession& session, const GridArray& list, int row, OpenRound& round,
                    ui::Prompt& prompt)
{
    openEventRound(session, list, row, round, false, prompt);
}

// Copies one heat out of the round, with rows numbered from 1 and the column bounds unchanged. The
// rows are counted first so that the array is sized once. The result is a copy, so changing it
// leaves the round alone; a heat without rows gives an empty array.
HeatArray BuildHeatArray(const HeatArray& roundRows, int heat)
{
    HeatArray heatRows;
    if (roundRows.rowCount() == 0)
        return heatRows;
    int n = 0;
    for (int r = roundRows.firstRow(); r <= roundRows.lastRow(); ++r)
        n += common::leadingNumber(roundRows.value(r, Heat)) == heat ? 1 : 0;
    if (n == 0)
        return heatRows;
    heatRows.redim(1, n, roundRows.firstColumn(), roundRows.lastColumn());
    int out = 0;
    for (int r = roundRows.firstRow(); r <= roundRows.lastRow(); ++r) {
        if (common::leadingNumber(roundRows.value(r, Heat)) != heat)
            continue;
        ++out;
        for (int c = roundRows.firstColumn(); c <= roundRows.lastColumn(); ++c)
            heatRows.set(out, c, roundRows.value(r, c));
    }
    return heatRows;
}

// Adds a heat of empty lanes after the last one and gives its number, or 0 when the round is not
// open or no lanes could be added. It changes only the round in memory and writes nothing to the
// database.
int AddEmptyHeat(OpenRound& round)
{
    if (!round.open)
        return 0;
    const int heat = round.heatCount + 1;
    const int before = round.rows.rowCount();
    addEmptyLanes(round, heat, heat);
    // The row count is the test of success, because addEmptyLanes returns nothing. Without lanes
    // the heat count must stay as it was.
    if (round.rows.rowCount() == before)
        return 0;
    round.heatCount = heat;
    // The wind array has to grow with the heats. Earlier readings are copied over, up to the old
    // array's end if that is shorter, and the new heat's entry is left as redim made it.
    if (round.recordsWind) {
        common::WindReadingArray winds;
        winds.redim(heat);
        for (int h = 1; h < heat && h <= round.winds.upperBound(); ++h)
            winds.set(h, round.winds.at(h));
        round.winds = winds;
    }
    return heat;
}

// Empty text means the new count is allowed; otherwise the text is the reason for refusing it.
QString CheckRoundLanes(const OpenRound& round, int newLanes)
{
    if (round.trkField == QLatin1String("F")) {
        if (newLanes > 160)
            return QStringLiteral("Positions cannot exceed 160 !");
    } else if (newLanes > 10) {
        return QStringLiteral("Lanes cannot be increased to a number greater than 10 !");
    }
    // Only rows with a name count, so padded empty lanes never block a reduction. With athletes in
    // lanes 3 and 6, a change to 5 is refused and a change to 6 is allowed.
    int inUse = 0;
    for (int r = round.rows.firstRow(); r <= round.rows.lastRow() && round.rows.rowCount() > 0; ++r) {
        if (round.rows.text(r, Name).trimmed().isEmpty())
            continue;
        inUse = qMax<int>(inUse, int(common::leadingNumber(round.rows.value(r, Lane))));
    }
    // A count below 1 is refused with the same text, even when no lane is in use.
    if (newLanes < 1 || newLanes < inUse)
        return round.trkField == QLatin1String("F") ? QStringLiteral("Positions in use cannot be removed !")
                                                    : QStringLiteral("Lanes in use cannot be removed !");
    return QString();
}

// Writes to the column that opening the round reads for the same case. The round is const here, so
// its lanes, order and rows stay as they were until it is read again.
void StoreRoundLanes(database::MeetSession& session, const OpenRound& round, int newLanes)
{
    db::Database& meet = session.MeetDatabase();
    if (round.multPtr > 0)
        meet.execute(QStringLiteral("UPDATE Eventmulti SET Num_finlanes = ? WHERE Mult_ptr = ?"), {newLanes, round.multPtr});
    else if (round.rounds > 1 && round.roundLetter == QLatin1String("F"))
        meet.execute(QStringLiteral("UPDATE Event SET Num_finlanes = ? WHERE Event_ptr = ?"), {newLanes, round.eventPtr});
    else
        meet.execute(QStringLiteral("UPDATE Event SET Num_prelanes = ? WHERE Event_ptr = ?"), {newLanes, round.eventPtr});
}

bool StoreAdjustedRound(database::MeetSession& session, OpenRound& round, const HeatArray& newHeat,
                        const GridArray& athleteScratches, const GridArray& relayScratches,
                        const common::WindReadingArray* newWinds, QString* failure)
{
    db::Database& meet = session.MeetDatabase();
    // The save works on copies, so a failed write leaves the round's rows and winds as they were.
    HeatArray rows = newHeat;
    const int windsBefore = round.winds.upperBound();
    common::WindReadingArray winds = newWinds ? *newWinds : common::WindReadingArray();
    QList<common::StoredElsewhere> windsRefused;
    try {
        // Assignments and winds share one transaction. Each early return, and an exception from
        // either save, leaves before the commit, so neither is stored without the other.
        db::Transaction transaction(meet);
        qint32 count = 0;
        int highest = 0;
        // What the write met is said with the refusal, as the seeding's preview says it.
        if (!common::SaveHeatAssignments(meet, athleteScratches, relayScratches, rows, round.eventPtr, count, highest,
                                         round.indRel, round.roundLetter, round.rounds, round.unseeded, round.multPtr,
                                         failure))
            return false;
        // Each heat's wind goes in over what the round showed: another computer's stands.
        if (round.recordsWind && newWinds)
            common::SaveWindReadings(winds, meet, windsBefore, round.eventPtr, round.multPtr, round.roundLetter,
                                     &round.winds, &windsRefused);
        transaction.commit();
    } catch (const std::exception& e) {
        // Database errors are turned into text for the caller instead of being passed on as
        // exceptions.
        if (failure)
            *failure = errors::textOf(e);
        return false;
    }
    // Reached only after the commit, so memory never shows rows the database did not take. A wind
    // kept out by another computer's reading is reported below but does not make the save fail.
    round.rows = rows;
    if (round.recordsWind && newWinds)
        round.winds = winds;
    // Told once the write is over.
    if (!windsRefused.isEmpty())
        session.prompt().message(common::StoredElsewhereText(windsRefused));
    return true;
}

void CompleteAdjustedRows(database::MeetSession& session, OpenRound& round)
{
    HeatArray& rows = round.rows;
    if (rows.rowCount() == 0)
        return;
    db::Database& meet = session.MeetDatabase();
    // Loads the people of the whole meet, unlike peopleOfRound, so an athlete is found whether or
    // not an entry ties them to this event.
    const common::RoundPeople people = common::RoundPeople::load(meet);
    const bool relay = round.indRel == QLatin1String("R");
    const bool mixed = round.eventSex == QLatin1String("X");
    auto occupied = [&rows](int r) { return !rows.text(r, Name).trimmed().isEmpty(); };
    // For individual events only: in a relay the Competitor column holds a team number. Gives null
    // for an unknown athlete, and the pointer is good only while `people` is unchanged.
    auto athleteOf = [&](int r) -> const db::Row* {
        const auto found = people.athletes.constFind(common::leadingNumber(rows.value(r, Competitor)));
        return found == people.athletes.constEnd() ? nullptr : &found.value();
    };
    // `where` is joined to the statement as text and its values are bound after the event key, so
    // they must follow the order of its placeholders.
    auto relayBy = [&](const QString& where, const QVariantList& values) {
        return meet.selectFirst(QStringLiteral("SELECT * FROM Relay WHERE Event_ptr = ? AND ") + where,
                                QVariantList{round.eventPtr} + values);
    };

    // Team numbers of athletes the preview added.
    if (!relay) {
        for (int r = rows.firstRow(); r <= rows.lastRow(); ++r) {
            if (occupied(r) && common::leadingNumber(rows.value(r, TeamNo)) == 0)
                if (const db::Row* athlete = athleteOf(r))
                    rows.set(r, TeamNo, athlete->text(QStringLiteral("Team_no")));
        }
    }

    // Age groups.
    for (int r = rows.firstRow(); r <= rows.lastRow(); ++r) {
        if (!occupied(r))
            continue;
        // Without multiple age groups every named row goes into group 1, replacing any number it
        // had.
        if (!round.multiAge) {
            rows.set(r, AgeGroup, QStringLiteral("1"));
            continue;
        }
        // A group already set is kept; only rows at 0 are worked out.
        if (common::leadingNumber(rows.value(r, AgeGroup)) != 0)
            continue;
        rows.set(r, AgeGroup, QStringLiteral("1"));
        // The sex stays blank unless the event is mixed, because only then does it help to tell
        // the groups apart.
        QString sex = QStringLiteral(" ");
        int age = 0;
        if (!relay) {
            if (mixed)
                if (const db::Row* athlete = athleteOf(r))
                    sex = athlete->text(QStringLiteral("Ath_Sex"));
            age = int(common::leadingNumber(rows.value(r, AgeText)));
        } else if (const auto relayRow = relayBy(QStringLiteral("Relay_no = ?"), {common::leadingNumber(rows.value(r, RelayNo))})) {
            if (mixed) {
                // A relay without a stored sex counts as "M" in a mixed event.
                sex = QStringLiteral("M");
                if (!relayRow->text(QStringLiteral("Rel_sex")).isEmpty())
                    sex = relayRow->text(QStringLiteral("Rel_sex"));
            }
            // A relay without a stored age keeps age 0 for the group lookup.
            if (!relayRow->isNull(QStringLiteral("Rel_age")))
                age = relayRow->toInt(QStringLiteral("Rel_age"));
        }
        rows.set(r, AgeGroup, common::AgeGroupOf(round.groups, age, sex, round.lowAge, round.highAge));
    }

    // Division groups.
    const int meetType = session.MeetSettings().Meet_meettype;
    for (int r = rows.firstRow(); r <= rows.lastRow(); ++r) {
        if (!occupied(r))
            continue;
        // Only types 3 and 4 keep division groups already set; in other meets every named row gets
        // 1. A row still at 0 gets 1 in type 4 and is matched against the groups in type 3.
        if (meetType != 3 && meetType != 4) {
            rows.set(r, DivisionGroup, QStringLiteral("1"));
            continue;
        }
        if (common::leadingNumber(rows.value(r, DivisionGroup)) != 0)
            continue;
        // This is the fallback that stands when no group matches below.
        rows.set(r, DivisionGroup, QStringLiteral("1"));
        if (meetType != 3)
            continue;
        QString sex = QStringLiteral(" ");
        QString division = QStringLiteral(" ");
        qint64 teamNo = 0;
        if (!relay) {
            if (const db::Row* athlete = athleteOf(r)) {
                teamNo = athlete->toLong(QStringLiteral("Team_no"));
                if (mixed)
                    sex = athlete->text(QStringLiteral("Ath_Sex"));
            }
        } else {
            // In a relay row the competitor is the team. The relay is found by team and letter
            // here, with the letter taken from the TeamAbbr column, while the age pass above finds
            // it by RelayNo.
            teamNo = common::leadingNumber(rows.value(r, Competitor));
            if (mixed) {
                if (const auto relayRow = relayBy(QStringLiteral("Team_no = ? AND Team_ltr = ?"),
                                                  {teamNo, rows.text(r, TeamAbbr)})) {
                    sex = QStringLiteral("M");
                    if (!relayRow->text(QStringLiteral("Rel_sex")).isEmpty())
                        sex = relayRow->text(QStringLiteral("Rel_sex"));
                }
            }
        }
        const auto team = people.teams.constFind(teamNo);
        // An unknown team, or one without a division, keeps a blank division and so can match only
        // a group whose division is blank.
        if (team != people.teams.constEnd() && !team->text(QStringLiteral("Team_div")).isEmpty()) {
            const auto found = session.services().findDivision(team->toInt(QStringLiteral("Team_div")));
            division = found ? found->abbr : QStringLiteral(" ");
        }
        for (int g = round.groups.firstRow(); g <= round.groups.lastRow() && round.groups.rowCount() > 0; ++g) {
            // Both sides are trimmed, so the single space used for "no value" matches an empty
            // cell. Column 5 is compared with the sex and column 2 with the division; the number
            // in column 0 is stored, and the first match wins.
            if (round.groups.text(g, 5).trimmed() == sex.trimmed() && round.groups.text(g, 2).trimmed() == division.trimmed()) {
                rows.set(r, DivisionGroup, round.groups.text(g, 0));
                break;
            }
        }
    }
    // Taken from the last row, so the adjusted rows must already be in heat order.
    round.heatCount = LastRowHeat(rows);
}

} // namespace velmora::run
