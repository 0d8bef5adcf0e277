/*
 * Scores the round open on the run screen: it places the round, turns places into points, stores
 * them in Ev_score and gives the event its status. ScoreEvent first sends team-scored events and
 * sub-events of combined events down roads of their own; other events pass a chain of checks and
 * are then scored in its main body. Each road does its scoring writes inside one db::Transaction
 * while changing ctx.round and ctx.eventList in memory. Copies of both are taken beforehand, and
 * reportFailure puts them back when an exception ends the road. What the screen must do afterwards
 * travels back in ScoreOutcome.
 */
#include "run/scoring/ScoreEvent.h"

#include "common/EventCodes.h"
#include "common/EventTitles.h"
#include "run/scoring/CombinedPrintout.h"

#include "common/Decimal.h"
#include "common/HeatAssignments.h"
#include "common/PointsText.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/WatchedPrompt.h"
#include "common/MultiEventResults.h"
#include "run/scoring/CombinedStandings.h"
#include "run/scoring/DualScores.h"
#include "run/scoring/TeamPlaces.h"

#include <QScopeGuard>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using namespace velmora::common::HeatColumn;
using velmora::common::Decimal;
using velmora::common::GridArray;
using velmora::common::HeatArray;

namespace velmora::run::scoring {
namespace P = PointsColumn;

namespace {

// Sets Ev_score of the stored row of the round's table that a competitor of the round is kept
// in (a relay by its relay number, an athlete by number); false when there is none.
bool storeScore(db::Database& meet, const OpenRound& round, qint64 key, float score, bool multiUser)
{
    // The relay test comes before the multPtr test, so a relay round goes to Relay by Event_ptr
    // even if multPtr is set. The three statements take their values in the same order: score,
    // competitor key, round key. That is why only params[2] has to change for Entrymulti.
    QString sql = u"UPDATE Entry SET Ev_score = ? WHERE Ath_no = ? AND Event_ptr = ?"_s;
    QVariantList params{double(score), key, round.eventPtr};
    if (round.indRel == u"R"_s) {
        sql = u"UPDATE Relay SET Ev_score = ? WHERE Relay_no = ? AND Event_ptr = ?"_s;
    } else if (round.multPtr != 0) {
        sql = u"UPDATE Entrymulti SET Ev_score = ? WHERE Ath_no = ? AND Mult_ptr = ?"_s;
        params[2] = round.multPtr;
    }
    // The lambda assigns the count and does not add to it, so if it is run more than once only the
    // last run decides the result.
    int changed = 0;
    UpdateWithRetry([&] { changed = meet.execute(sql, params); }, multiUser);
    return changed > 0;
}

// Any indRel other than R counts as I, the same split storeScore makes. The two must agree, or the
// clearing and the storing of one round would work on different tables.
QString roundTable(const OpenRound& round)
{
    return common::RoundTableName(round.indRel == u"R"_s ? u"R"_s : u"I"_s, round.multPtr);
}

// Every other row of the round's table gets 0 points: the rows `scored` keys (relay numbers or
// athletes' numbers) are given their points apart. A row's points are written once, so that a
// final scored again as it was writes nothing the meet does not hold already.
void clearScores(db::Database& meet, const OpenRound& round, const QList<qint64>& scored, bool multiUser)
{
    const QString table = roundTable(round);
    const QString key = table == u"Entrymulti"_s ? u"Mult_ptr"_s : u"Event_ptr"_s;
    const qint32 value = table == u"Entrymulti"_s ? round.multPtr : round.eventPtr;
    // The test for NULL is needed because in SQL NULL <> 0 is not true: a row never scored before
    // would otherwise keep its NULL instead of getting 0.
    QString sql = u"UPDATE "_s + table + u" SET Ev_score = 0 WHERE "_s + key + u" = ? AND (Ev_score IS NULL OR Ev_score <> 0)"_s;
    QVariantList params{value};
    if (!scored.isEmpty()) {
        // Builds one placeholder per key: three keys give NOT IN (?, ?, ?), bound after the
        // round's key that is already in params. An empty list has to skip this, since the text
        // starts with a ? of its own that would have no value.
        sql += u" AND "_s + (table == u"Relay"_s ? u"Relay_no"_s : u"Ath_no"_s) + u" NOT IN (?"_s
               + u", ?"_s.repeated(scored.size() - 1) + u')';
        for (const qint64 k : scored)
            params << k;
    }
    UpdateWithRetry([&] { meet.execute(sql, params); }, multiUser);
}

// Used twice for one scoring: StorePoints collects finalists only when this holds, and ScoreEvent
// then scores the round before. It also guarantees that round.rounds is at least 2 when the
// earlier round's columns are chosen.
bool secondFinalApplies(const OpenRound& round, const EventFacts& event)
{
    return (event.finalsSetup == u"D"_s || round.multiAge) && round.rounds > 1;
}

bool randomHeatOrder(const ScoreContext& ctx)
{
    return ctx.eventList.rowCount() > 0 && ctx.eventList.text(ctx.eventRow, RunListColumn::HeatOrder) == u"C"_s;
}

// With an empty event list the word is empty, so roundDone answers false and a team-scored event
// is not marked.
QString statusWord(const ScoreContext& ctx)
{
    return ctx.eventList.rowCount() > 0 ? ctx.eventList.text(ctx.eventRow, RunListColumn::StatusWord) : QString();
}

bool roundDone(const ScoreContext& ctx)
{
    const QString word = statusWord(ctx);
    return word == u"Done"_s || word == u"Scored"_s;
}

// The team roads pass true for full; the combined road and the main scoring transaction pass the
// rescoring flag. The placing works on ctx.round itself, so callers that may have to undo it copy
// the rows first.
void placeRound(ScoreContext& ctx, bool full)
{
    PlaceRound(ctx.session.MeetDatabase(), ctx.round, ctx.placing, full, ctx.session.services(), ctx.session.prompt());
}

// Step M's status write; false when the event row is gone.
bool markEventScored(db::Database& meet, qint32 eventPtr)
{
    // The row is looked up first because the row count of the update is not used; this lookup
    // alone decides the answer.
    if (!meet.selectFirst(u"SELECT Event_ptr FROM Event WHERE Event_ptr = ?"_s, {eventPtr}))
        return false;
    meet.execute(u"UPDATE Event SET Event_stat = ? WHERE Event_ptr = ?"_s, {u"S"_s, eventPtr});
    return true;
}

void showMarked(ScoreContext& ctx, ScoreOutcome& outcome)
{
    // The outcome is set even when there is no list row to change. On the team roads this runs
    // before the commit; if the commit then throws, reportFailure restores the list and resets the
    // outcome, so neither shows a mark that was not stored.
    if (ctx.eventList.rowCount() > 0) {
        ctx.eventList.set(ctx.eventRow, RunListColumn::StatusWord, u"Scored"_s);
        ctx.eventList.set(ctx.eventRow, RunListColumn::RowStatus, u"D"_s);
    }
    outcome.marked = true;
    outcome.refreshEvents = true;
}

// Step E after the event was marked, then the common end.
void endAfterScoring(ScoreContext& ctx, ScoreOutcome& outcome)
{
    // A rescoring leaves here with callerLists untouched. Otherwise the flag serves one command
    // only: it holds back the results list this time and is then cleared, so that the next Score
    // runs the list again. An event that was not marked gets no list either way.
    if (ctx.flags.rescoring)
        return;
    if (!ctx.flags.callerLists && outcome.marked)
        outcome.runResultsList = true;
    ctx.flags.callerLists = false;
}

// A failure in a step of the command: nothing it wrote stays, the screen reads the round again.
void reportFailure(ScoreContext& ctx, ScoreOutcome& outcome, const std::exception& e, const HeatArray& rowsBefore,
                   const GridArray& listBefore)
{
    // The transaction is local to the caller's try block, so it has already been destroyed when
    // this runs. Replacing the whole outcome also takes back a mark set before the failure. During
    // a rescoring no message is shown, but the round is still asked to be read again.
    ctx.round.rows = rowsBefore;
    ctx.round.stored.clear(); // what the rows show is no longer what a placing read
    ctx.eventList = listBefore;
    outcome = ScoreOutcome();
    outcome.reloadRound = true;
    outcome.rebuildHeat = true;
    outcome.refreshEvents = true;
    if (!ctx.flags.rescoring)
        ctx.session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"Score Event"_s, e));
    ctx.flags.callerLists = false;
}

// Marks a team-scored event (cross country, road race, Field/Run Relay) when its round is done.
void markTeamScoredEvent(ScoreContext& ctx, ScoreOutcome& outcome)
{
    if (!roundDone(ctx))
        return;
    if (markEventScored(ctx.session.MeetDatabase(), ctx.round.eventPtr))
        showMarked(ctx, outcome);
}

// The road of a team-scored event: the round is placed, its teams scored and the event marked
// when the round is done, all in one transaction. `scoreTeams` scores them inside it and answers
// what is told once the transaction has committed.
void teamScoredRoad(ScoreContext& ctx, ScoreOutcome& outcome,
                    const std::function<std::function<void()>(db::Database& meet)>& scoreTeams)
{
    ui::Prompt& prompt = ctx.session.prompt();
    // Full copies, taken before placeRound, because the placing and the marking change ctx.round
    // and ctx.eventList in place.
    const HeatArray rowsBefore = ctx.round.rows;
    const GridArray listBefore = ctx.eventList;
    try {
        db::Database& meet = ctx.session.MeetDatabase();
        db::Transaction transaction(meet);
        placeRound(ctx, true);
        if (!roundDone(ctx))
            prompt.message(u"Scoring may not be complete because some entries have no result !"_s);
        // The teams are scored after the placing, and what there is to tell is held back as a
        // function until the commit has gone through. A failure in scoreTeams or in the commit
        // therefore leaves it untold.
        const std::function<void()> afterCommit = scoreTeams(meet);
        markTeamScoredEvent(ctx, outcome);
        transaction.commit();
        afterCommit();
    } catch (const std::exception& e) {
        reportFailure(ctx, outcome, e, rowsBefore, listBefore);
        return;
    }
    outcome.rebuildHeat = true;
    endAfterScoring(ctx, outcome);
}

void crossCountryRoad(ScoreContext& ctx, const EventFacts& event, ScoreOutcome& outcome)
{
    teamScoredRoad(ctx, outcome, [&ctx, &event](db::Database& meet) -> std::function<void()> {
        // ok is captured by value below, since the returned function runs after this lambda has
        // ended and its locals are gone.
        const bool ok = AssignCrossCountryTeamPlaces(meet, ctx.round, event, ctx.session.MeetSettings(),
                                                     ctx.session.MultiUserMode());
        return [&ctx, ok] {
            if (!ok)
                ctx.session.prompt().message(u"Unable to score this Cross country event !"_s);
        };
    });
}

void fieldRunRelayRoad(ScoreContext& ctx, const EventFacts& event, ScoreOutcome& outcome)
{
    teamScoredRoad(ctx, outcome, [&ctx, &event](db::Database& meet) -> std::function<void()> {
        int teamCount = 0;
        GridArray teams;
        const FieldRelayResult result =
            ScoreFieldRunRelay(meet, ctx.round, event, ctx.points, ctx.session.MeetSettings(),
                               ctx.session.services().formats(), ctx.session.MultiUserMode(), teams, teamCount);
        // teams, teamCount and result are copied into the function because it outlives this call;
        // event can stay a reference, as it belongs to ScoreEvent, which is still running.
        // ctx.relayTeams is replaced only here, after the commit, so a failed scoring keeps the
        // previous list.
        return [&ctx, &event, teams, teamCount, result] {
            ui::Prompt& prompt = ctx.session.prompt();
            ctx.relayTeams = teams;
            if (teamCount == 0) {
                // With no teams the list still has one row, with 0 in its first cell. The width
                // follows the team size: a relaySize of 3 gives 6 as the last column.
                ctx.relayTeams.redim(1, 1, 0, event.relaySize + 3);
                ctx.relayTeams.set(1, 0, 0);
            }
            if (result == FieldRelayResult::NoTeams)
                prompt.message(u"No teams have enough members to score as a team."_s);
            if (result == FieldRelayResult::NoPlacedAthletes)
                prompt.message(u"Unable to score this Relay event !"_s);
        };
    });
}

// A sub-event of a combined event: the combined event's standings, status and points.
void combinedRoad(ScoreContext& ctx, ScoreOutcome& outcome)
{
    database::MeetSession& session = ctx.session;
    db::Database& meet = session.MeetDatabase();
    const auto& settings = session.MeetSettings();
    const std::optional<db::Row> event = meet.selectFirst(u"SELECT * FROM Event WHERE Event_ptr = ?"_s, {ctx.round.eventPtr});
    if (!event) {
        ctx.flags.callerLists = false;
        return;
    }
    // The heading says what is being made, and gets its caption back however this road ends.
    if (ctx.progress) {
        if (ctx.flags.webSend)
            ctx.progress(u"Sending SpreadSheet to the Web..."_s);
        else if (!ctx.flags.rescoring && !ctx.flags.callerLists)
            ctx.progress(u"Creating Report Please Wait..."_s);
    }
    const auto restoreCaption = qScopeGuard([&ctx] {
        if (ctx.progress)
            ctx.progress(QString());
    });
    const QString gender = common::EventGenderCode(event->text(u"Event_gender"_s), event->text(u"Event_sex"_s));
    // Division 0 is passed unless the meet type is 2 and points differ by division. With both
    // true, an event with Div_no 5 asks the points table for division 5; otherwise the same event
    // asks for division 0.
    const int division = settings.Meet_meettype == 2 && settings.diffpts_eachdivision ? event->toInt(u"Div_no"_s) : 0;
    const HeatArray rowsBefore = ctx.round.rows;
    const GridArray listBefore = ctx.eventList;
    bool built = false;
    GridArray standings;
    GridArray subEvents;
    int count = 0;
    int total = 0;
    // Wraps the session's prompt so that the code after the transaction can ask whether the
    // builder has already told the user something. Without it, "No data for report" could follow a
    // message that gave the real reason.
    ui::WatchedPrompt builderPrompt(session.prompt());
    try {
        db::Transaction transaction(meet);
        // The placing comes first and inside the transaction, since the standings are built from
        // the meet that it updates. If nothing can be built, the transaction still commits and the
        // placing stays.
        placeRound(ctx, ctx.flags.rescoring);
        int extra = 0;
        int key = 0;
        built = common::BuildMultiEventResults(standings, subEvents, count, ctx.round.eventPtr, event->text(u"Event_stroke"_s),
                                               ctx.round.groups, ctx.round.multiAge, extra, total, key, meet,
                                               session.services(), builderPrompt);
        if (built) {
            const QString status = CombinedEventStatus(subEvents, event->toBool(u"Score_event"_s));
            QVector<float> points;
            // points stays empty for any status other than S, and the standings are then stored
            // without points. The status itself is written in either case, so a combined event can
            // also move to a status other than scored.
            if (status == u"S"_s)
                points = CombinedStandingsPoints(standings, total, key, [&](int place) {
                    return common::PointsForPlace(u"I"_s, gender, place, division, ctx.points);
                });
            StoreCombinedStandings(meet, ctx.round.eventPtr, standings, total, points, session.MultiUserMode());
            meet.execute(u"UPDATE Event SET Event_stat = ? WHERE Event_ptr = ?"_s, {status, ctx.round.eventPtr});
        }
        transaction.commit();
    } catch (const std::exception& e) {
        reportFailure(ctx, outcome, e, rowsBefore, listBefore);
        return;
    }
    // This road leaves outcome.marked and runResultsList false: the combined event's printout
    // below takes the place of the results list.
    outcome.rebuildHeat = true;
    outcome.refreshEvents = true;
    // Standings without a single point are no printout, and the official is told so.
    if (!built && !builderPrompt.spoke() && !ctx.flags.rescoring && !ctx.flags.callerLists)
        session.prompt().message(u"No data for report !"_s);
    // The printing comes after the commit and outside the try block, so an error there does not
    // pass through reportFailure and the stored standings remain.
    if (built && !ctx.flags.rescoring && !ctx.flags.callerLists) {
        // The standings as the combined event's results: printed, or its page written or sent.
        const QString title = common::FormatEventTitle(
            event->text(u"Event_sex"_s), float(event->toDouble(u"Event_dist"_s)), event->text(u"Event_stroke"_s),
            event->toInt(u"Low_age"_s), event->toInt(u"High_Age"_s), event->toInt(u"Div_no"_s),
            event->text(u"Seed_Meas"_s), event->text(u"event_note"_s), event->text(u"Event_Type"_s), event->text(u"Ind_rel"_s),
            event->toInt(u"Relay_size"_s), false, false, false, session.services());
        CombinedPrintoutInput input{session, ctx.printing, ctx.reportControl, ctx.reportPdfFile, ctx.dateTime,
                                    ctx.htmlChooser, ctx.round.eventPtr, event->text(u"Event_stroke"_s), title,
                                    ctx.eventList.rowCount() > 0 ? ctx.eventList.text(ctx.eventRow, 1) : QString(),
                                    ctx.round.roundLetter, ctx.sendIndexSpreadsheetPage};
        PrintCombinedEventResults(input, standings, subEvents, count, total, ctx.flags.webSend, ctx.flags.html);
    }
    ctx.flags.callerLists = false;
}

} // namespace

// When the event is missing, the defaults come back with found false, and callers must test found
// before using the rest. Text codes are upper-cased here, so later comparisons need only one form.
EventFacts ReadEventFacts(db::Database& meet, qint32 eventPtr)
{
    EventFacts facts;
    const std::optional<db::Row> row = meet.selectFirst(u"SELECT * FROM Event WHERE Event_ptr = ?"_s, {eventPtr});
    if (!row)
        return facts;
    facts.found = true;
    facts.gender = common::EventGenderCode(row->text(u"Event_gender"_s), row->text(u"Event_sex"_s));
    const QString type = row->text(u"Event_Type"_s);
    facts.eventType = type.isEmpty() ? u" "_s : type.left(1).toUpper();
    facts.finalsSetup = row->text(u"Finals_setup"_s).trimmed().toUpper();
    facts.preheatOrder = row->text(u"Preheat_order"_s).trimmed().toUpper();
    facts.scoreEvent = row->toBool(u"Score_event"_s);
    facts.finalLanes = row->toInt(u"Num_finlanes"_s);
    facts.eventNo = row->toInt(u"Event_no"_s);
    facts.divNo = row->toInt(u"Div_no"_s);
    facts.roadRaceSize = row->toInt(u"Relay_size"_s);
    // The team size counts only for type F: an F event with Relay_size 5 gives 5 and one with 0
    // gives 3. An event of another type with Relay_size 5 also gives 3 here, while roadRaceSize
    // keeps the stored 5.
    facts.relaySize = facts.eventType == u"F"_s && facts.roadRaceSize > 0 ? facts.roadRaceSize : 3;
    return facts;
}

ScoringFacts ScoringFactsFor(const OpenRound& round, const EventFacts& event, const common::MeetSettingsRecord& settings,
                             const common::SystemFormats& formats)
{
    // Gathers what the scoring passes need from the round, the event and the meet's settings.
    // indRel is narrowed to R or I, and a heat order of B is what counts as slow to fast.
    ScoringFacts facts;
    facts.indRel = round.indRel == u"R"_s ? u"R"_s : u"I"_s;
    facts.eventGender = event.gender;
    facts.multiAge = round.multiAge;
    facts.divNo = event.divNo;
    facts.rounds = round.rounds;
    facts.slowToFast = event.preheatOrder == u"B"_s;
    facts.groups = round.groups;
    facts.settings = settings;
    facts.formats = formats;
    return facts;
}

GridArray StorePoints(db::Database& meet, OpenRound& round, const GridArray& points, const EventFacts& event,
                      const common::SystemFormats& formats, bool multiUser)
{
    // Row 1 is a placeholder of zeros, so the first finalist lands in row 2. Column 0 holds the
    // athlete's number (0 for a relay), column 1 the relay's competitor number (0 for an athlete)
    // and column 2 the relay number. ScorePreviousRoundAsSecondFinal compares column 2 for relays
    // and column 0 for athletes.
    GridArray finalists(1, 1, 0, 2);
    for (int c = 0; c <= 2; ++c)
        finalists.set(1, c, 0);
    const bool relay = round.indRel == u"R"_s;
    HeatArray& rows = round.rows;
    QList<qint64> scored;
    // A separate first pass, because the keys must be known before the other rows are cleared. It
    // takes only list rows that point at an existing heat row with a competitor, the same rows the
    // second pass goes on to store.
    for (int r = points.firstRow(); r <= points.lastRow() && points.rowCount() > 0; ++r) {
        const int i = int(common::leadingNumber(points.value(r, P::HeatRow)));
        if (i >= rows.firstRow() && i <= rows.lastRow() && common::leadingNumber(rows.value(i, Competitor)) != 0)
            scored << common::leadingNumber(rows.value(i, relay ? RelayNo : Competitor));
    }
    // A final of more rows than a statement takes keys has every row cleared first.
    constexpr int MostKeys = 900;
    clearScores(meet, round, scored.size() <= MostKeys ? scored : QList<qint64>(), multiUser);
    for (int r = points.firstRow(); r <= points.lastRow() && points.rowCount() > 0; ++r) {
        const int i = int(common::leadingNumber(points.value(r, P::HeatRow)));
        if (i < rows.firstRow() || i > rows.lastRow())
            continue;
        const QString pointsText = points.text(r, P::Points);
        // Shown cut to two decimals in the separator in use; stored whole.
        rows.set(i, EventPoints, common::TrimToTwoDecimals(pointsText, formats));
        // Only the shown column follows the judges. With 7.5 computed, a judges' value of 5 shows
        // 5, -1 shows 0 and 0 shows 7.5; the value written to Ev_score is the computed one in all
        // three cases.
        const double judges = DecimalValue(rows.text(i, JudgesEventPoints).trimmed(), formats);
        if (judges > 0)
            rows.set(i, EventPointsShown, rows.value(i, JudgesEventPoints));
        else if (judges == -1)
            rows.set(i, EventPointsShown, u"0"_s);
        else
            rows.set(i, EventPointsShown, rows.value(i, EventPoints));

        const qint64 competitor = common::leadingNumber(rows.value(i, Competitor));
        const qint64 relayNo = relay ? common::leadingNumber(rows.value(i, RelayNo)) : 0;
        if (competitor == 0)
            continue;
        // The rows are the final's as its placing has just read them from the meet: written by
        // their keys, and only where the points change.
        const qint64 key = relay ? relayNo : competitor;
        const float value = PointsTextValue(pointsText, formats);
        const auto read = round.stored.constFind(key);
        // Compared in single precision, because storeScore writes a float widened to double. A
        // missing row, a missing column and a null Ev_score all count as not held, so a score of 0
        // is still written over a null.
        const bool held = read != round.stored.constEnd() && read->has(u"Ev_score"_s) && !read->isNull(u"Ev_score"_s)
                          && float(read->toDouble(u"Ev_score"_s)) == value;
        // A row already holding its score skips the write but still goes on to the finalists. One
        // whose update finds no row in the meet is left out of them.
        if (!held && !storeScore(meet, round, key, value, multiUser))
            continue;
        // Rows without a heat number are not finalists, so the second final may still consider
        // them.
        if (secondFinalApplies(round, event) && common::leadingNumber(rows.value(i, Heat)) > 0) {
            const int n = finalists.lastRow() + 1;
            finalists.redimPreserve(n);
            finalists.set(n, 0, relay ? 0 : competitor);
            finalists.set(n, 1, relay ? competitor : 0);
            finalists.set(n, 2, relayNo);
        }
    }
    return finalists;
}

void ScorePreviousRoundAsSecondFinal(db::Database& meet, const OpenRound& round, const EventFacts& event,
                                     const GridArray& finalists, const ScoringFacts& facts,
                                     const common::PointsByPlaceTable& table, const PlacingState& placing,
                                     bool multiUser)
{
    struct Candidate {
        qint64 identity = 0;
        int place = 0;
        int group = 1;
        float points = 0;
    };
    const bool relay = round.indRel == u"R"_s;
    // The round before a final of two rounds is kept in the Pre_ columns; with more rounds it is
    // the Sem_ columns.
    const QString prefix = round.rounds == 2 ? u"Pre_"_s : u"Sem_"_s;
    const int lanes = event.finalLanes;
    const auto& settings = facts.settings;
    const std::vector<db::Row> rows = relay
        ? meet.select(u"SELECT * FROM Relay WHERE Event_ptr = ? ORDER BY Relay_no"_s, {round.eventPtr})
        : meet.select(u"SELECT * FROM Entry WHERE Event_ptr = ? ORDER BY Ath_no"_s, {round.eventPtr});
    auto athleteOf = [&](qint64 athNo) {
        return meet.selectFirst(u"SELECT Ath_age, Ath_Sex FROM Athlete WHERE Ath_no = ?"_s, {athNo});
    };
    std::vector<Candidate> candidates;
    for (const db::Row& row : rows) {
        int place = int(common::leadingNumber(row.text(prefix + u"place"_s)));
        const int judges = int(common::leadingNumber(row.text(prefix + u"jdplace"_s)));
        // A judges' place overrides the computed one before the range test, so it can move an
        // entry into or out of the second final.
        if (judges > 0)
            place = judges;
        const float mark = place > 0 ? float(row.toDouble(prefix + u"Time"_s)) : 0.0f;
        // With 8 final lanes, places 9 to 16 pass while 8 and 17 do not. With 0 lanes nothing
        // passes, and an entry without a place (0) never does.
        if (!(lanes < place && place <= 2 * lanes))
            continue;
        const qint64 identity = relay ? row.toLong(u"Relay_no"_s) : row.toLong(u"Ath_no"_s);
        int age = relay ? int(common::leadingNumber(row.text(u"Rel_age"_s))) : 0;
        bool finalist = false;
        // Someone placed 9th in the earlier round may still have competed in the final. Such an
        // entry already has its final's points, and both scores go into the same Ev_score, so
        // keeping it here would overwrite them.
        for (int f = finalists.firstRow(); f <= finalists.lastRow() && finalists.rowCount() > 0; ++f) {
            if (common::leadingNumber(finalists.value(f, relay ? 2 : 0)) == identity) {
                finalist = true;
                break;
            }
        }
        if (finalist)
            continue;
        if (settings.scoreonly_ifexceedqualtime) {
            if (!relay && round.multiAge) {
                const auto athlete = athleteOf(identity);
                age = athlete ? athlete->toInt(u"Ath_age"_s) : 0;
            }
            if (!CheckResultAgainstStandard(u"X"_s, mark, age, round, placing, settings, facts.formats))
                continue;
        }
        // Group 1 is the starting value: it stands for every candidate when the event is not
        // multi-age, and also for one whose age and sex match no group below.
        Candidate candidate{identity, place, 1, 0.0f};
        if (round.multiAge) {
            // Unless the event's gender is X, sex stays a blank and matches only groups with a
            // blank in column 5. In an X event it comes from the relay or the athlete, and a relay
            // without one counts as M.
            QString sex = u" "_s;
            if (relay) {
                if (event.gender == u"X"_s)
                    sex = row.isNull(u"Rel_sex"_s) ? u"M"_s : row.text(u"Rel_sex"_s);
                age = row.isNull(u"Rel_age"_s) ? 0 : row.toInt(u"Rel_age"_s);
            } else {
                const auto athlete = athleteOf(identity);
                age = athlete ? athlete->toInt(u"Ath_age"_s) : 0;
                if (athlete && event.gender == u"X"_s)
                    sex = athlete->text(u"Ath_Sex"_s);
            }
            // An age outside the round's range is treated as the highest age. With a range of 13
            // to 18, both an unknown age (0) and an age of 25 become 18 and fall into the group
            // that covers 18.
            if (age < round.lowAge || age > round.highAge)
                age = round.highAge;
            const GridArray& groups = facts.groups;
            for (int g = groups.firstRow(); g <= groups.lastRow() && groups.rowCount() > 0; ++g) {
                if (groups.text(g, 5) == sex && common::leadingNumber(groups.value(g, 1)) <= age
                    && age <= common::leadingNumber(groups.value(g, 2))) {
                    candidate.group = int(common::leadingNumber(groups.value(g, 0)));
                    break;
                }
            }
        }
        candidates.push_back(candidate);
    }
    if (candidates.empty())
        return;
    // Brings tied entries of a group next to each other in rising place order. The tie search and
    // the early stop in the scoring loop below both depend on this order.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.group != b.group ? a.group < b.group : a.place < b.place;
    });

    const GridArray& groups = facts.groups;
    // Takes the sex from the group only when a multi-age event of gender X has different points
    // for male and female; otherwise the event's own gender selects the points.
    auto sexOf = [&](int group) {
        if (event.gender == u"X"_s && round.multiAge && settings.diffpts_malefemale) {
            for (int g = groups.firstRow(); g <= groups.lastRow() && groups.rowCount() > 0; ++g)
                if (common::leadingNumber(groups.value(g, 0)) == group)
                    return groups.text(g, 5);
        }
        return event.gender;
    };
    for (int g = groups.firstRow(); g <= groups.lastRow() && groups.rowCount() > 0; ++g) {
        if (round.multiAge) {
            // In a multi-age event a group whose column 3 is not E is passed over. Its candidates
            // keep the 0 points they were created with and are still written at the end.
            bool other = false;
            for (int k = groups.firstRow(); k <= groups.lastRow(); ++k)
                if (common::leadingNumber(groups.value(k, 0)) == g && groups.text(k, 3).trimmed().toUpper() != u"E"_s)
                    other = true;
            if (other)
                continue;
        }
        if (facts.divisionGroups() && groups.text(g, 3).trimmed().toUpper() == u"NON-AWARD"_s)
            continue;
        size_t i = 0;
        while (i < candidates.size()) {
            if (candidates[i].group != g) {
                ++i;
                continue;
            }
            candidates[i].points = 0;
            const int place = candidates[i].place;
            // Leaving the whole loop is enough, because the rest of this group is sorted behind
            // this place and also scores 0.
            if (place > 30)
                break;
            size_t end = i;
            while (end + 1 < candidates.size() && candidates[end + 1].group == g && candidates[end + 1].place == place)
                ++end;
            const int tied = int(end - i + 1);
            const QString sex = sexOf(g);
            float sum = 0;
            for (int m = 0; m < tied; ++m)
                sum += common::PointsForPlace(facts.indRel, sex, place + m, 0, table);
            // Tied entries share the points of the places they fill. If two tie for 9th and the
            // table gives 4 for 9th and 3 for 10th, the sum is 7 and each gets 3.5. The place from
            // the earlier round is used as it is, so the best of these entries starts at 9th and
            // not at 1st.
            const float share = tied == 1 ? sum : Decimal::fromSingle(sum).dividedBy(Decimal::fromInt(tied), 15).toSingle();
            for (size_t m = i; m <= end; ++m)
                candidates[m].points = share;
            i = end + 1;
        }
    }
    // Every candidate is written, those with 0 points included, and without comparing with what
    // the meet holds.
    for (const Candidate& candidate : candidates)
        storeScore(meet, round, candidate.identity, candidate.points, multiUser);
}

ScoreOutcome ScoreEvent(ScoreContext& ctx)
{
    ScoreOutcome outcome;
    if (!ctx.round.open)
        return outcome;
    database::MeetSession& session = ctx.session;
    db::Database& meet = session.MeetDatabase();
    ui::Prompt& prompt = session.prompt();
    const common::MeetSettingsRecord& settings = session.MeetSettings();
    const common::SystemFormats& formats = session.services().formats();
    // Not const, because the user may agree further down to turn scoring on for the event.
    EventFacts event = ReadEventFacts(meet, ctx.round.eventPtr);
    if (!event.found)
        return outcome;

    // Types C and R share one road. These two tests need multPtr to be 0, so a sub-event of a
    // combined event takes the combined road whatever its type. The roads return here and so skip
    // the checks below, including the one for the Final round.
    if (ctx.round.multPtr == 0 && (event.eventType == u"C"_s || event.eventType == u"R"_s)) {
        crossCountryRoad(ctx, event, outcome);
        return outcome;
    }
    if (ctx.round.multPtr == 0 && event.eventType == u"F"_s) {
        fieldRunRelayRoad(ctx, event, outcome);
        return outcome;
    }
    if (ctx.round.multPtr > 0) {
        combinedRoad(ctx, outcome);
        return outcome;
    }

    auto commonEnd = [&] { ctx.flags.callerLists = false; };
    // A rescoring skips this whole block, so it neither asks nor refuses anything here and goes
    // straight to the transaction.
    if (!ctx.flags.rescoring) {
        if (ctx.round.roundLetter != u"F"_s) {
            prompt.message(u"Can only score points in the Final round !"_s);
            ctx.flags.html = false;
            commonEnd();
            return outcome;
        }
        // Both styles rebuild the dual meet scores, but they part afterwards: style 3 ends here
        // without storing points or marking the event, while style 2 goes on to the normal
        // scoring. Only style 3 prints, and not when the caller makes the lists itself.
        const int style = settings.meet_meetstyle;
        if (style == 2 || style == 3) {
            // The panel keeps what it showed when no new scores could be made.
            GridArray scores;
            const bool print = style == 3 && !ctx.flags.callerLists;
            DualScoresInput input{session, ctx.eventList, ctx.layout, ctx.printing, ctx.reportControl, ctx.reportPdfFile};
            if (BuildDualMeetScores(scores, print, event.eventNo, event.divNo, input)) {
                ctx.teamScores = scores;
                outcome.teamScoresChanged = true;
                outcome.teamScoresCaption = TeamScoresCaption(event.eventNo, event.divNo, session);
            }
            if (style == 3) {
                commonEnd();
                return outcome;
            }
        }
        if (ctx.round.heatCount >= HeatCountThreshold) {
            // This placing runs before rowsBefore is copied and outside the transaction below, so
            // a later failure puts the rows back to this placing and not to the state before it.
            placeRound(ctx, true);
            outcome.rebuildHeat = true;
        }
        // An empty event list gives an empty status, which is not D, so the command is refused
        // just as for an unfinished round.
        const QString rowStatus =
            ctx.eventList.rowCount() > 0 ? ctx.eventList.text(ctx.eventRow, RunListColumn::RowStatus) : QString();
        if (rowStatus != u"D"_s) {
            prompt.message(u"All entries must have a result before scoring points !"_s);
            outcome.rebuildHeat = true;
            commonEnd();
            return outcome;
        }
        if (settings.score_fastestheatonly) {
            // Only the first reason that applies is told: multi-age groups, then meet types 3 and
            // 4, then the random heat order.
            QString refusal;
            if (ctx.round.multiAge)
                refusal = u"Cannot properly score Fastest Heat Only if event is set-up with multi-age groups."_s;
            else if (settings.Meet_meettype == 3 || settings.Meet_meettype == 4)
                refusal = u"Cannot properly score Fastest Heat Only if meet is set-up with divisions."_s;
            else if (randomHeatOrder(ctx))
                refusal = u"Can't figure out fastest heat because seeded with Random heat order !\r"
                          u"Go to the Events Menu and change the event to fast/slow or slow/fast heat order."_s;
            if (!refusal.isEmpty()) {
                prompt.message(refusal);
                commonEnd();
                return outcome;
            }
        }
        if (!event.scoreEvent) {
            if (prompt.yesNo(u"This event is not set-up to score points !\r"
                             u"Change event scoring to yes and score it now ?"_s)
                != ui::Answer::Yes) {
                commonEnd();
                return outcome;
            }
            // Written before the transaction opens, so the event's new setting is not part of what
            // a failed scoring takes back. The local copy is changed as well, because
            // ScoringFactsFor and the steps after it work from event and do not read the row
            // again.
            meet.execute(u"UPDATE Event SET Score_event = ? WHERE Event_ptr = ?"_s, {true, ctx.round.eventPtr});
            event.scoreEvent = true;
        }
    }

    const HeatArray rowsBefore = ctx.round.rows;
    const GridArray listBefore = ctx.eventList;
    try {
        // The placing, the points, the second final and the status: all stored or none.
        db::Transaction transaction(meet);
        // Must come before the points list, which is built from the rows this placing fills.
        placeRound(ctx, ctx.flags.rescoring);
        const ScoringFacts facts = ScoringFactsFor(ctx.round, event, settings, formats);
        GridArray points = NewPointsList(ctx.round.rows);
        const int heats = LastRowHeat(ctx.round.rows);
        switch (ChooseScoringPass(facts, heats)) {
        case ScoringPass::FastestHeat:
            // Only this pass is given a way to look up an athlete's team; a missing athlete counts
            // as team 0.
            BuildFastestHeatPlaces(points, ctx.round.rows, facts, [&](qint64 athNo) -> qint64 {
                const auto athlete = meet.selectFirst(u"SELECT Team_no FROM Athlete WHERE Ath_no = ?"_s, {athNo});
                return athlete ? athlete->toLong(u"Team_no"_s) : 0;
            });
            break;
        case ScoringPass::MultiRoundFinal:
            BuildMultiRoundFinalPlaces(points, ctx.round.rows, facts);
            break;
        case ScoringPass::General:
            BuildScoringPlaces(points, ctx.round.rows, facts);
            break;
        }
        // The chosen pass has filled in the places; this turns them into the points that
        // StorePoints reads, so it belongs between the two.
        AssignPointsByPlace(points, facts, ctx.points);

        const bool multiUser = session.MultiUserMode();
        // StorePoints has to run before the second final. It sets Ev_score to 0 for rows outside
        // the final's list, which would wipe out second-final points already written, and it also
        // supplies the finalists to leave out.
        const GridArray finalists = StorePoints(meet, ctx.round, points, event, formats, multiUser);
        if (secondFinalApplies(ctx.round, event))
            ScorePreviousRoundAsSecondFinal(meet, ctx.round, event, finalists, facts, ctx.points, ctx.placing,
                                            multiUser);
        const bool marked = markEventScored(meet, ctx.round.eventPtr);
        transaction.commit();
        outcome.rebuildHeat = true;
        // The list is changed only after the commit, so it does not show the event as scored while
        // the meet could still reject it.
        if (marked)
            showMarked(ctx, outcome);
    } catch (const std::exception& e) {
        reportFailure(ctx, outcome, e, rowsBefore, listBefore);
        return outcome;
    }
    // The event is unmarked here only when its row was gone. In that case callerLists is cleared
    // even during a rescoring, whereas endAfterScoring would leave it alone.
    if (outcome.marked)
        endAfterScoring(ctx, outcome);
    else
        commonEnd();
    return outcome;
}

} // namespace velmora::run::scoring
