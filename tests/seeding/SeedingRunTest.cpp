/*
 * Runs whole seeding rounds through SeedingRun against a fresh copy of a meet file and reads the
 * results back with SQL. A typical test adds an event with entries, builds the grid of chosen
 * rounds with list(), passes it to run(), and then checks heats, lanes, event status and the
 * messages shown. Dialogs are answered by a scripted object and message boxes by the prompt, so
 * answers must be set up before the run starts. The session, the questions and the meet are shared
 * by the steps within a test, so settings and queued answers last from one run to the next.
 */
#include "seeding/SeedingRun.h"

#include "common/SortKeys.h"
#include "database/session/DivisionCache.h"
#include "database/session/MeetSettings.h"
#include "seeding/SeedingRows.h"
#include "support/NewMeet.h"
#include "support/TestFolders.h"

#include <QRandomGenerator>
#include <QSet>

#include <gtest/gtest.h>

#include <vector>

using namespace velmora;
using namespace velmora::seeding;

namespace {

// Answers the seeding dialogs as the test sets them up, and keeps what each showing offered.
class ScriptedQuestions : public SeedingQuestions {
public:
    // Zero stands for a declined dialog. Unlike the queued seeding answers, this one is not used
    // up, so it serves repeated showings.
    bool topPlaces(int& places) override
    {
        places = topPlacesAnswer;
        return topPlacesAnswer > 0;
    }
    void seedingDialog(AdvanceFormulaValues& values) override
    {
        // The offer is stored before an answer is written into it, so a test sees the values the
        // run proposed and not its own reply.
        offered.append(values);
        // With no answer left the dialog counts as cancelled. A test can therefore answer the
        // first round and let the following ones be cancelled by queueing a single entry.
        if (answers.isEmpty()) {
            values.Accepted = false;
            return;
        }
        const AdvanceFormulaValues answer = answers.takeFirst();
        // Just the fields a user could change are copied over. The remaining fields keep what the
        // run put in.
        values.NewHeatCnt = answer.NewHeatCnt;
        values.NewAdvToHeatCnt = answer.NewAdvToHeatCnt;
        values.NewRandomRuleLtr = answer.NewRandomRuleLtr;
        values.NewCloseGaps = answer.NewCloseGaps;
        values.Accepted = answer.Accepted;
    }
    void advancementFormula(AdvFormulaValues& values) override
    {
        formulas.append(values);
        values.Accepted = formulaAccepted;
        values.TopManyByPlace = 2;
        values.NumByTime = 2;
    }
    void previewRound(common::GridArray& list, int row) override
    {
        // The round is free again and already stored when its preview opens.
        previewed << list.text(row, 1) + u':' + list.text(row, 2);
    }
    bool pickBreakPoints(common::GridArray& pad, int rounds, const QString& trkField) override
    {
        // The summary has the row count, the number of rounds and the track or field letter: "10
        // 1T" is ten rows, one round, track.
        padShown = QString::number(pad.rowCount()) + u' ' + QString::number(rounds) + trkField;
        for (const int row : breakTicks)
            pad.set(row, 6, true);
        // The ticks are already in the pad at this point even when the dialog is cancelled, so a
        // run that used them regardless would be caught.
        return breakAccepted;
    }
    QList<int> breakTicks;
    bool breakAccepted = false;
    QString padShown;
    int topPlacesAnswer = 0;
    QStringList previewed;
    QList<AdvanceFormulaValues> answers;
    QList<AdvanceFormulaValues> offered;
    QList<AdvFormulaValues> formulas;
    bool formulaAccepted = true;
};

class SeedingRunTest : public test::FolderTest {
protected:
    // Order matters here: the base class sets up first, the new meet is copied before it is
    // opened, and the settings are loaded once the session has its database. The two teams are
    // added last because the entries refer to them.
    void SetUp() override
    {
        FolderTest::SetUp();
        path = meetPath(QStringLiteral("meet.mdb"));
        ASSERT_TRUE(test::copyNewMeet(path));
        session.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
        session.setMeetDatabasePath(path);
        database::LoadMeetSettings(false, session);
        teamA = addRow("Team", {{"Team_abbr", "AAA"}, {"Team_name", "Alpha"}});
        teamB = addRow("Team", {{"Team_abbr", "BBB"}, {"Team_name", "Beta"}});
        // Drops whatever the set-up showed, so that texts().at(0) in a test is the first message
        // of the run.
        prompt().clear();
    }
    void TearDown() override
    {
        // The meet file is closed before the base class does its own tear-down, so that the
        // connection is not left open on it.
        session.MeetDatabase().close();
        FolderTest::TearDown();
    }

    db::Database& meet() { return session.MeetDatabase(); }

    // Stores a row from column names and values and returns its counter, which the tests use as
    // the key in other tables. The counter is read before update() ends work on the row.
    qint64 addRow(const QString& table, const QVariantMap& values)
    {
        db::NewRow row = meet().addNew(table);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.set(it.key(), it.value());
        const qint64 counter = row.counter();
        row.update();
        return counter;
    }
    void setMeet(const QVariantMap& values)
    {
        // A column name cannot be a bound parameter, so it goes into the statement text while the
        // value is bound. There is no WHERE clause, so the change applies to the whole Meet table.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            meet().execute(QStringLiteral("UPDATE Meet SET ") + it.key() + QStringLiteral(" = ?"), {it.value()});
        // The session works from loaded settings, so without this reload a run would still see the
        // old ones.
        database::LoadMeetSettings(false, session);
    }
    // The text follows straight after FROM, so it may be a table with a WHERE clause or a query in
    // brackets, as the last test uses to count distinct lanes.
    int count(const QString& sql, const QVariantList& values = {})
    {
        return meet().selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM ") + sql, values)->toInt(QStringLiteral("n"));
    }

    // A track event of `rounds` rounds with `entries` athletes whose seed times are 10.01, 10.02 ...
    qint64 addEvent(int number, int rounds, int entries, const QVariantMap& more = {})
    {
        // A plain men's 100 m track event with eight lanes, not yet seeded (status U). Tests pass
        // just what differs.
        QVariantMap values{{"Event_no", number},   {"Ind_rel", "I"},       {"Event_sex", "M"},
                           {"Event_gender", "M"},  {"Event_dist", 100},    {"Event_stroke", "A"},
                           {"Trk_Field", "T"},     {"Event_rounds", rounds}, {"Num_prelanes", 8},
                           {"Num_finlanes", 8},    {"Std_lanes", "A"},     {"Event_stat", "U"},
                           {"Serp_Type", "1"},     {"High_Age", 109},      {"Heats_infinal", 1},
                           {"Heats_insemi", 2},    {"Heats_inqtr", 3}};
        // insert() replaces the value of a key that is already there, so the caller's values win
        // over these defaults.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            values.insert(it.key(), it.value());
        const qint64 event = addRow("Event", values);
        // Entry 1 is the fastest, at 10.01, and the times rise by a hundredth. Odd entries belong
        // to team A and even ones to team B, which the dual meet test depends on.
        for (int i = 1; i <= entries; ++i) {
            const qint64 athlete = addRow("Athlete", {{"Last_name", QStringLiteral("Runner%1").arg(i)},
                                                      {"First_name", "Pat"},
                                                      {"Team_no", i % 2 ? teamA : teamB},
                                                      {"Ath_Sex", "M"}});
            addRow("Entry", {{"Event_ptr", event}, {"Ath_no", athlete}, {"ConvSeed_time", 10.0 + i / 100.0}});
        }
        return event;
    }

    // One chosen round for list(). The members are filled by position, so their order is part of
    // how the tests use it: {event, "1", "F", 1, 8, "R"} sets lanes to 8 and marks a relay,
    // leaving the sub-event pointer 0 and the row ticked.
    struct ListRow {
        qint64 eventPtr;
        QString number;
        QString round;
        int rounds;
        int lanes = 8;
        QString relay = QStringLiteral("I");
        qint64 multPtr = 0;
        bool ticked = true;
    };
    common::GridArray list(const std::vector<ListRow>& rows)
    {
        // Rows count from 1, as the run expects, while the vector counts from 0.
        common::GridArray grid(1, int(rows.size()), 0, seedcol::Last);
        for (int r = 1; r <= int(rows.size()); ++r) {
            const ListRow& row = rows.at(std::size_t(r - 1));
            // The cells are filled with a blank first, so a column that is not set below holds a
            // space and not an empty value.
            for (int c = 0; c <= seedcol::Last; ++c)
                grid.set(r, c, QStringLiteral(" "));
            grid.set(r, seedcol::Seed, row.ticked);
            grid.set(r, seedcol::EventNumber, row.number);
            grid.set(r, seedcol::Round, row.round);
            grid.set(r, seedcol::Title, QStringLiteral("Men 100 Meter Dash"));
            grid.set(r, seedcol::EventPtr, row.eventPtr);
            grid.set(r, seedcol::Rounds, row.rounds);
            grid.set(r, seedcol::Gender, QStringLiteral("M"));
            grid.set(r, seedcol::IndRel, row.relay);
            grid.set(r, seedcol::Lanes, QString::number(row.lanes));
            grid.set(r, seedcol::LaneOrder, QStringLiteral("A"));
            grid.set(r, seedcol::HeatOrder, QStringLiteral("A"));
            grid.set(r, seedcol::HeatsInFinal, QStringLiteral("1"));
            grid.set(r, seedcol::MultPtr, row.multPtr);
        }
        return grid;
    }

    // The generator starts from the same seed at each call, so random draws repeat from run to
    // run. The SeedingRun is gone when this returns; a test that needs its progress reports or its
    // row array builds one itself.
    SeedingOutcome run(common::GridArray& rounds, const SeedingOptions& options = {})
    {
        QRandomGenerator random(42);
        SeedingRun seeding(session, questions, random);
        return seeding.cmdStartSeed_Click(rounds, options);
    }

    // Every seeded entry has a heat, and no lane of a heat is taken twice.
    void expectSoundRound(qint64 event, const QString& prefix)
    {
        QSet<QString> used;
        // The prefix picks the round's columns: "Pre_" reads Pre_heat and Pre_lane. Scratched
        // entries are left out, since they have no heat.
        const auto rows = meet().select(
            QStringLiteral("SELECT %1heat AS h, %1lane AS l FROM Entry WHERE Event_ptr = ? AND Scr_stat = 0").arg(prefix), {event});
        for (const db::Row& row : rows) {
            EXPECT_GT(row.toInt(QStringLiteral("h")), 0);
            // The fixed-width key keeps heat 1 lane 12 apart from heat 11 lane 2, which plain
            // joining of the numbers would confuse.
            const QString key = common::HeatSortKey(row.toInt(QStringLiteral("h")), row.toInt(QStringLiteral("l")));
            EXPECT_FALSE(used.contains(key)) << key.toStdString();
            used.insert(key);
        }
    }

    // The event must exist, because the row found is used without a test for an empty result.
    QString status(qint64 event)
    {
        return meet().selectFirst(QStringLiteral("SELECT Event_stat FROM Event WHERE Event_ptr = ?"), {event})
            ->text(QStringLiteral("Event_stat"));
    }

    QString path;
    // The session is given the prompt of the base class, so messages shown during a run arrive
    // where the tests read them.
    database::MeetSession session{prompt()};
    ScriptedQuestions questions;
    qint64 teamA = 0;
    qint64 teamB = 0;
};

// Seventeen entries in eight lanes need three heats. The last is brought up to 3 athletes instead
// of being left with 1, so the heats hold 8, 6 and 3.
TEST_F(SeedingRunTest, TimedFinalIsDealtHeatAfterHeatAndMarkedSeeded)
{
    const qint64 event = addEvent(1, 1, 17);
    common::GridArray rounds = list({{event, "1", "F", 1}});
    QRandomGenerator random(42);
    SeedingRun seeding(session, questions, random);
    QStringList shown;
    // The callback runs during the seeding, so it has to be set before the click. The event is
    // reported twice, with the number seeded so far before and after it.
    seeding.setProgress([&](const QString& first, const QString& second) { shown << first + u'|' + second; });
    EXPECT_EQ(seeding.cmdStartSeed_Click(rounds, SeedingOptions{}).seeded, 1);
    EXPECT_EQ(shown, (QStringList{"Starting Seed Routine|", "Now Seeding Event : 1|Number of Events Seeded : 0",
                                  "Now Seeding Event : 1|Number of Events Seeded : 1"}));
    // The status counts the rounds seeded: 1 is right here because the final is the event's only
    // round.
    EXPECT_EQ(status(event), QStringLiteral("1"));
    EXPECT_EQ(count("Entry WHERE Event_ptr = ? AND Fin_heat = 1", {event}), 8);
    EXPECT_EQ(count("Entry WHERE Event_ptr = ? AND Fin_heat = 3", {event}), 3);
    // The fastest seed runs in heat 1, lane 4.
    const auto best = meet().selectFirst(
        QStringLiteral("SELECT Fin_heat, Fin_lane FROM Entry WHERE Event_ptr = ? ORDER BY ConvSeed_time"), {event});
    EXPECT_EQ(best->toInt(QStringLiteral("Fin_heat")), 1);
    EXPECT_EQ(best->toInt(QStringLiteral("Fin_lane")), 4);
    expectSoundRound(event, QStringLiteral("Fin_"));
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Seeding completed !\nNumber of events seeded = 1"));
}

// The same grid is run twice. The second run seeds both events again although they are already
// seeded, as the default options do not ask about that, and this time it opens a preview for each
// of them.
TEST_F(SeedingRunTest, ThePreviewOptionShowsEachSeededRoundOnceItIsStored)
{
    const qint64 first = addEvent(1, 1, 5);
    const qint64 second = addEvent(2, 1, 4);
    common::GridArray rounds = list({{first, "1", "F", 1}, {second, "2", "F", 1}});
    EXPECT_EQ(run(rounds).seeded, 2);
    EXPECT_TRUE(questions.previewed.isEmpty());
    SeedingOptions options;
    options.preview = true;
    EXPECT_EQ(run(rounds, options).seeded, 2);
    EXPECT_EQ(questions.previewed, (QStringList{"1:F", "2:F"}));
}

TEST_F(SeedingRunTest, PrelimsAreDealtInSerpentineOrderAndScratchesLeftOut)
{
    // Entry 17 has a seed time of 10.17 and entry 16 has 10.16, so the limit of 10.165 used below
    // scratches exactly one. That entry starts with heat 5, lane 5, to show that old values are
    // removed.
    const qint64 event = addEvent(2, 2, 17);
    meet().execute(QStringLiteral("UPDATE Entry SET Scr_stat = 1, Pre_heat = 5, Pre_lane = 5 WHERE Event_ptr = ? AND "
                                  "ConvSeed_time > 10.165"),
                   {event});
    common::GridArray rounds = list({{event, "2", "P", 2}});
    EXPECT_EQ(run(rounds).seeded, 1);
    EXPECT_EQ(count("Entry WHERE Event_ptr = ? AND Pre_heat > 0", {event}), 16);
    // A scratched entry must not keep a lane from an earlier seeding: its heat and lane go back to
    // 0.
    EXPECT_EQ(count("Entry WHERE Event_ptr = ? AND Scr_stat = 1 AND Pre_heat = 0 AND Pre_lane = 0", {event}), 1);
    // Sixteen entries remain, which fill two heats of eight exactly. With the scratched one
    // counted in, a third heat would be needed.
    EXPECT_EQ(count("Entry WHERE Event_ptr = ? AND Pre_heat = 1", {event}), 8);
    expectSoundRound(event, QStringLiteral("Pre_"));
}

// The question is due when the status says that this round itself has been seeded. Status 2 means
// that for the final of a two-round event, but not for the final of three rounds or the semi-final
// of four, which come third. The letters are placed in the same way: B is far enough for a
// semi-final of three rounds, while A is not for a final of two.
TEST_F(SeedingRunTest, ReseedQuestionByRoundAndStatus)
{
    struct Case {
        QString round;
        int rounds;
        QString status;
        bool asked;
    };
    const std::vector<Case> cases{{"F", 2, "A", false}, {"F", 2, "2", true},  {"P", 2, "1", true},
                                  {"P", 2, "U", false}, {"S", 3, "B", true},  {"F", 3, "2", false},
                                  {"Q", 4, "D", true},  {"S", 4, "2", false}, {"F", 1, "1", true}};
    for (const Case& c : cases) {
        // The event number repeats from case to case. The round is found by its pointer, so the
        // earlier events do not interfere.
        const qint64 event = addEvent(3, c.rounds, 2, {{"Event_stat", c.status}});
        common::GridArray rounds = list({{event, "3", c.round, c.rounds}});
        prompt().clear();
        prompt().queueAnswer(ui::Answer::No);
        run(rounds, SeedingOptions{true, false, false});
        // The run also shows a closing message, so the test looks for the wording of the question
        // and not just for some text.
        const bool asked = prompt().texts().join(u'|').contains(QStringLiteral("have already been seeded"));
        EXPECT_EQ(asked, c.asked) << c.round.toStdString() << c.rounds << c.status.toStdString();
    }
}

// Only the second event has been seeded before, so the question comes up there. Cancel ends the
// run at that point: the first event stays seeded and is counted in the closing message, the
// second is skipped and the third is not reached.
TEST_F(SeedingRunTest, CancelAtTheReseedQuestionEndsTheWalk)
{
    const qint64 first = addEvent(4, 1, 4);
    const qint64 second = addEvent(5, 1, 4, {{"Event_stat", "1"}});
    const qint64 third = addEvent(6, 1, 4);
    common::GridArray rounds = list({{first, "4", "F", 1}, {second, "5", "F", 1}, {third, "6", "F", 1}});
    prompt().queueAnswer(ui::Answer::Cancel);
    EXPECT_EQ(run(rounds, SeedingOptions{true, false, false}).seeded, 1);
    EXPECT_EQ(status(third), QStringLiteral("U"));
    EXPECT_EQ(count("Entry WHERE Event_ptr = ? AND Fin_heat > 0", {third}), 0);
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Seeding completed !\nNumber of events seeded = 1"));
}

// Two ways of seeding nothing. The event without entries passes without a message of its own, so
// the first text is about the multi-event header, and the closing message replaces the usual
// count.
TEST_F(SeedingRunTest, NothingSeededSaysSo)
{
    const qint64 empty = addEvent(7, 1, 0);
    const qint64 header = addEvent(8, 1, 3, {{"Trk_Field", "M"}});
    common::GridArray rounds = list({{empty, "7", "F", 1}, {header, "8", "F", 1}});
    EXPECT_EQ(run(rounds).seeded, 0);
    EXPECT_TRUE(prompt().texts().at(0).contains(QStringLiteral("cannot be seeded because it is the multi-event header")));
    EXPECT_EQ(prompt().lastText(), QStringLiteral("None of the events selected were seeded !"));

    // With no row ticked the run does not start at all. This is a different outcome from a run
    // that started and seeded 0 events.
    common::GridArray none = list({{empty, "7", "F", 1, 8, "I", 0, false}});
    prompt().clear();
    EXPECT_FALSE(run(none).started);
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("No eligible events have been selected !")});
}

TEST_F(SeedingRunTest, AnUnbrokenTieForTheLastPlaceRefusesTheRound)
{
    // One final heat of 8 lanes takes 8 qualifiers. Places are worked out from the seed times:
    // 10.07 gives 7, and the added 0.5 stops a value such as 6.9999 from being cut down to 6.
    const qint64 event = addEvent(9, 2, 10, {{"Heats_infinal", 1}});
    // Places 1 to 8 and 8 again: the ninth row ties the last qualifying place.
    meet().execute(QStringLiteral("UPDATE Entry SET Pre_place = CAST((ConvSeed_time - 10) * 100 + 0.5 AS INTEGER), "
                                  "Pre_Time = ConvSeed_time WHERE Event_ptr = ?"),
                   {event});
    meet().execute(QStringLiteral("UPDATE Entry SET Pre_place = 8 WHERE Event_ptr = ? AND Pre_place = 9"), {event});
    // Entry 10 has no place, so it cannot qualify and the tie is just between entries 8 and 9.
    meet().execute(QStringLiteral("UPDATE Entry SET Pre_place = 0 WHERE Event_ptr = ? AND Pre_place = 10"), {event});
    common::GridArray rounds = list({{event, "9", "F", 2}});
    EXPECT_EQ(run(rounds).seeded, 0);
    EXPECT_EQ(prompt().texts().at(0),
              QStringLiteral("Tie for last place has not been broken for event 9.\rCannot seed this event. Go back to "
                             "Run Menu and break the tie using the JD button."));

    // Once the judges have broken it, the eight qualifiers are seeded in the final.
    meet().execute(QStringLiteral("UPDATE Entry SET Pre_jdplace = 9 WHERE Event_ptr = ? AND Pre_place = 8 AND "
                                  "ConvSeed_time > 10.085"),
                   {event});
    prompt().clear();
    EXPECT_EQ(run(rounds).seeded, 1);
    // Entry 9, seeded at 10.09, is the one above the limit of 10.085 and got the judges' place 9.
    // It now ranks behind entry 8 and stays out, leaving exactly eight.
    EXPECT_EQ(count("Entry WHERE Event_ptr = ? AND Fin_heat = 1", {event}), 8);
    EXPECT_EQ(status(event), QStringLiteral("2"));
}

// A round is skipped when another user holds its event, and a lock is given back only if this run
// took it. Freeing a lock the user already held would let others change an event that is still
// open elsewhere in the program.
TEST_F(SeedingRunTest, ALockHeldByAnotherUserRefusesTheRoundAndTheRunFreesOnlyItsOwn)
{
    session.setMultiUserMode(true);
    session.setLoggedInUserRow(2);
    session.setLoggedInUserName(QStringLiteral("Run2"));
    const qint64 locked = addEvent(10, 1, 3);
    const qint64 mine = addEvent(11, 1, 3);
    const qint64 free = addEvent(12, 1, 3);
    {
        // Another computer holds event 10; this user already holds event 11.
        db::Database other = db::Database::open(path, db::OpenMode::Shared);
        other.execute(QStringLiteral("UPDATE Event SET Is_locked = 1, Locked_by = '2Run1', Locked_list = '12' WHERE "
                                     "Event_ptr = ?"),
                      {locked});
        // This user has row 2 and the name Run2, and '3Run2' counts as their own lock, whereas
        // '2Run1' belongs to someone else.
        other.execute(QStringLiteral("UPDATE Event SET Is_locked = 1, Locked_by = '3Run2', Locked_list = '13' WHERE "
                                     "Event_ptr = ?"),
                      {mine});
    }
    common::GridArray rounds = list({{locked, "10", "F", 1}, {mine, "11", "F", 1}, {free, "12", "F", 1}});
    EXPECT_EQ(run(rounds).seeded, 2);
    EXPECT_EQ(prompt().texts().at(0), QStringLiteral("Event 10 is temporarily locked by Run1.\nThis event cannot be "
                                                     "seeded at this time."));
    EXPECT_EQ(count("Entry WHERE Event_ptr = ? AND Fin_heat > 0", {locked}), 0);
    // The stored list shows who placed the lock: a value set up above must still be there
    // afterwards, while "0" means that no lock remains.
    const auto lockOf = [&](qint64 event) {
        return meet().selectFirst(QStringLiteral("SELECT Locked_list FROM Event WHERE Event_ptr = ?"), {event})
            ->text(QStringLiteral("Locked_list"));
    };
    EXPECT_EQ(lockOf(locked), QStringLiteral("12"));
    EXPECT_EQ(lockOf(mine), QStringLiteral("13")); // held before the run, still held
    EXPECT_EQ(lockOf(free), QStringLiteral("0"));
}

// Rounds may share a transaction to save commits, but a message can stay on screen for a long
// time. The work so far must be committed before one appears, or other computers would wait on the
// meet and not see the rounds already seeded.
TEST_F(SeedingRunTest, RoundsShareACommitWhichIsMadeBeforeAnythingIsShown)
{
    session.setMultiUserMode(true);
    session.setLoggedInUserRow(2);
    session.setLoggedInUserName(QStringLiteral("Run2"));
    const qint64 first = addEvent(10, 1, 3);
    const qint64 locked = addEvent(11, 1, 3);
    const qint64 last = addEvent(12, 1, 3);
    // This second connection stays open for the whole test, because the message callback below
    // reads and writes through it. It sees committed changes only.
    db::Database other = db::Database::open(path, db::OpenMode::Shared);
    other.execute(QStringLiteral("UPDATE Event SET Is_locked = 1, Locked_by = '2Run1', Locked_list = '12' WHERE "
                                 "Event_ptr = ?"),
                  {locked});
    const auto statusSeenByOther = [&](qint64 event) {
        return other.selectFirst(QStringLiteral("SELECT Event_stat FROM Event WHERE Event_ptr = ?"), {event})
            ->text(QStringLiteral("Event_stat"));
    };
    QStringList seen;
    // Called while a message is showing, which makes it possible to look at the meet from outside
    // in the middle of a run.
    prompt().onMessage = [&](const QString&) {
        // Another computer reads and writes the meet while the user reads the message.
        seen << statusSeenByOther(first) + statusSeenByOther(last) + (meet().inTransaction() ? "open" : "");
        // This write would be held up or refused if the run still had its own write transaction
        // open.
        other.execute(QStringLiteral("UPDATE Meet SET Meet_name2 = ?"), {QStringLiteral("Open")});
    };
    common::GridArray rounds = list({{first, "10", "F", 1}, {locked, "11", "F", 1}, {last, "12", "F", 1}});
    EXPECT_EQ(run(rounds).seeded, 2);
    // At the lock message the first event is committed (1) and the last has not been reached (U).
    // At the closing message both are seeded. "open" in either text would mean that a transaction
    // was still running.
    EXPECT_EQ(seen, QStringList({QStringLiteral("1U"), QStringLiteral("11")}));
    EXPECT_FALSE(meet().inTransaction());
    expectSoundRound(first, QStringLiteral("Fin_"));
    expectSoundRound(last, QStringLiteral("Fin_"));
}

// The middle round fails partway through its writes. Its changes have to be undone on their own,
// without losing the round before it or stopping the one after it.
TEST_F(SeedingRunTest, AFailedRoundAmongOthersSharingItsCommitIsLeftAsItWas)
{
    const qint64 before = addEvent(20, 1, 9);
    // Nine entries in eight lanes make two heats, so the trigger on heat 2 is certain to fire.
    const qint64 failing = addEvent(21, 1, 9);
    const qint64 after = addEvent(22, 1, 9);
    meet().execute(QStringLiteral("CREATE TEMP TRIGGER refuse_one_event BEFORE UPDATE OF Fin_heat ON Entry "
                                  "WHEN NEW.Event_ptr = %1 AND NEW.Fin_heat = 2 BEGIN SELECT RAISE(ABORT, 'disk is full'); "
                                  "END")
                       .arg(failing));
    // SQLite's ABORT undoes just the failing statement and keeps the transaction, so rows written
    // earlier in the round remain until the run takes them back itself.
    common::GridArray rounds = list({{before, "20", "F", 1}, {failing, "21", "F", 1}, {after, "22", "F", 1}});
    EXPECT_EQ(run(rounds).seeded, 2);
    EXPECT_TRUE(prompt().texts().join(u'|').contains(QStringLiteral("disk is full")));
    EXPECT_EQ(status(before), QStringLiteral("1"));
    EXPECT_EQ(status(failing), QStringLiteral("U"));
    EXPECT_EQ(status(after), QStringLiteral("1"));
    // The heat was NULL before the run. Finding it NULL in all nine entries shows that writes for
    // heat 1 are gone as well.
    EXPECT_EQ(count("Entry WHERE Event_ptr = ? AND Fin_heat IS NULL", {failing}), 9);
    expectSoundRound(before, QStringLiteral("Fin_"));
    expectSoundRound(after, QStringLiteral("Fin_"));
    EXPECT_FALSE(meet().inTransaction());
}

// The user's choices in the dialog apply to the round they were made for. The next round must be
// offered the meet's own rule again, and the meet setting must stay untouched.
TEST_F(SeedingRunTest, ADialogsRuleLastsForItsRoundOnly)
{
    setMeet({{"round1_randrule", "A"}});
    const qint64 first = addEvent(13, 2, 12, {{"Event_dist", 400}});
    const qint64 second = addEvent(14, 2, 12, {{"Event_dist", 400}});
    common::GridArray rounds = list({{first, "13", "P", 2}, {second, "14", "P", 2}});
    AdvanceFormulaValues answer;
    answer.Accepted = true;
    answer.NewHeatCnt = 3;
    answer.NewRandomRuleLtr = QStringLiteral("B");
    // One answer for two rounds: the dialog of the second round finds the list empty and is
    // cancelled.
    questions.answers = {answer};
    prompt().queueAnswer(ui::Answer::No); // keep seeding the second round after its cancelled dialog
    EXPECT_EQ(run(rounds, SeedingOptions{false, true, false}).seeded, 2);
    ASSERT_EQ(questions.offered.size(), 2);
    EXPECT_EQ(questions.offered.at(0).RandomRuleLtr, QStringLiteral("A"));
    EXPECT_EQ(questions.offered.at(1).RandomRuleLtr, QStringLiteral("A"));
    // Twelve entries in eight lanes need at least 2 heats, and one more is allowed, hence "2 to
    // 3".
    EXPECT_EQ(questions.offered.at(0).HeatLabel, QStringLiteral("Number of heats for Prelims (2 to 3) :"));
    EXPECT_EQ(questions.offered.at(0).FormType, QStringLiteral("A"));
    EXPECT_TRUE(questions.offered.at(0).ShowCloseGaps);
    EXPECT_EQ(prompt().texts().at(0), QStringLiteral("Cancel seeding event Event 14 Men 100 Meter Dash ?"));
    EXPECT_EQ(session.MeetSettings().round1_randrule, QStringLiteral("A"));
    // The answer of 3 heats splits the first event 4, 4 and 4. The second keeps its own 2 heats,
    // so it has nobody in heat 3.
    EXPECT_EQ(count("Entry WHERE Event_ptr = ? AND Pre_heat = 3", {first}), 4);
    EXPECT_EQ(count("Entry WHERE Event_ptr = ? AND Pre_heat = 3", {second}), 0);
    expectSoundRound(first, QStringLiteral("Pre_"));
    expectSoundRound(second, QStringLiteral("Pre_"));
}

// The fields of an entry only some settings use: each decides the deal when its setting is on,
// and nothing when it is off.
TEST_F(SeedingRunTest, DeclarationsExhibitionsAndSeedPlacesCountWhereTheirSettingIsOn)
{
    // A setting is tested in pairs: the same field value with the setting on and with it off.
    // inLaneFour names who should get the best lane of heat 1, which shows who was ranked first.
    struct Case {
        const char* what;
        const char* setting; // the Meet setting turned on (the others off); null: none
        const char* field;   // the entry field set
        int flagged;         // the entry (1 the fastest seed) whose field holds `value`
        QVariant value;
        QVariant others;     // the field of every other entry
        int inLaneFour;      // the entry in heat 1, lane 4
        bool flaggedSeeded;
    };
    const Case cases[] = {
        {"an undeclared entry stays out", "use_declarationmethod", "Dec_stat", 1, " ", "D", 2, false},
        {"declarations unused", nullptr, "Dec_stat", 1, " ", "D", 1, true},
        {"an exhibition entry goes last", "seed_exhlast", "Fin_exh", 1, "X", " ", 2, true},
        {"exhibitions not put last", nullptr, "Fin_exh", 1, "X", " ", 1, true},
        {"a seed place before every mark", "showfinishplace_withentry", "Seed_place", 4, 1, 0, 4, true},
        {"seed places unused", nullptr, "Seed_place", 4, 1, 0, 1, true},
    };
    int number = 30;
    for (const Case& c : cases) {
        // All three are written for each case, since a setting turned on by the case before would
        // otherwise still be in the meet.
        QVariantMap settings{{"use_declarationmethod", false}, {"seed_exhlast", false}, {"showfinishplace_withentry", false}};
        if (c.setting)
            settings.insert(QString::fromLatin1(c.setting), true);
        setMeet(settings);
        const qint64 event = addEvent(++number, 1, 4);
        // Sorted by seed time, so athletes[0] is entry 1, the fastest. The case table counts from
        // 1, which is why 1 is taken off the index below.
        std::vector<qint64> athletes;
        for (const db::Row& row : meet().select(
                 QStringLiteral("SELECT Ath_no FROM Entry WHERE Event_ptr = ? ORDER BY ConvSeed_time"), {event}))
            athletes.push_back(row.toLong(QStringLiteral("Ath_no")));
        ASSERT_EQ(athletes.size(), 4u);
        for (int k = 1; k <= 4; ++k)
            meet().execute(QStringLiteral("UPDATE Entry SET %1 = ? WHERE Event_ptr = ? AND Ath_no = ?").arg(c.field),
                           {k == c.flagged ? c.value : c.others, event, athletes[std::size_t(k - 1)]});
        common::GridArray rounds = list({{event, QString::number(number), "F", 1}});
        // Top places and the Yes below are prepared for every case, though they matter just where
        // seed places are in use. With them on, entry 4 with seed place 1 goes ahead of three
        // faster entries.
        questions.topPlacesAnswer = 1;
        prompt().clear();
        prompt().queueAnswer(ui::Answer::Yes); // seed by place and time
        EXPECT_EQ(run(rounds, SeedingOptions{false, true, false}).seeded, 1) << c.what;
        const auto best = meet().selectFirst(
            QStringLiteral("SELECT Ath_no FROM Entry WHERE Event_ptr = ? AND Fin_heat = 1 AND Fin_lane = 4"), {event});
        ASSERT_TRUE(best.has_value()) << c.what;
        EXPECT_EQ(best->toLong(QStringLiteral("Ath_no")), athletes[std::size_t(c.inLaneFour - 1)]) << c.what;
        // Being ranked last and being left out are different: the exhibition entry still has a
        // heat, while the undeclared one has none.
        EXPECT_EQ(count("Entry WHERE Event_ptr = ? AND Ath_no = ? AND Fin_heat > 0", {event, athletes[std::size_t(c.flagged - 1)]}),
                  c.flaggedSeeded ? 1 : 0)
            << c.what;
    }
}

// For this event the dialog asks for athletes per section and not for a number of heats, so the
// same answer field is read as a section size. The new size goes back into both the grid and the
// event.
TEST_F(SeedingRunTest, AthletesPerSectionAnswerIsStoredWithTheEvent)
{
    const qint64 event = addEvent(15, 1, 25, {{"Event_dist", 3000}, {"Num_prelanes", 12}});
    common::GridArray rounds = list({{event, "15", "F", 1, 12}});
    AdvanceFormulaValues answer;
    answer.Accepted = true;
    // Here 13 is a section size. The 25 entries then make sections of 13 and 12; the event's own
    // 12 would have needed a third.
    answer.NewHeatCnt = 13;
    questions.answers = {answer};
    prompt().queueAnswer(ui::Answer::No);
    EXPECT_EQ(run(rounds, SeedingOptions{false, true, false}).seeded, 1);
    ASSERT_EQ(questions.offered.size(), 1);
    EXPECT_EQ(questions.offered.at(0).HeatLabel, QStringLiteral("Number of athletes per section (1 to 34) :"));
    EXPECT_FALSE(questions.offered.at(0).ByHeat);
    EXPECT_EQ(rounds.text(1, seedcol::Lanes), QStringLiteral("13"));
    EXPECT_EQ(meet().selectFirst(QStringLiteral("SELECT Num_prelanes FROM Event WHERE Event_ptr = ?"), {event})
                  ->toInt(QStringLiteral("Num_prelanes")),
              13);
    EXPECT_EQ(count("Entry WHERE Event_ptr = ? AND Fin_heat = 2", {event}), 12);
}

// With this setting on, the event's entries are replaced by athletes made up by the program, two
// per team here because Relay_size is 2. Seeding again has to remove the earlier ones first, but
// must leave those of event 1A alone.
TEST_F(SeedingRunTest, RandomSelectReplacesOnlyThisEventsComputerAthletes)
{
    setMeet({{"random_select", true}});
    const qint64 event = addEvent(1, 1, 4, {{"Relay_size", 2}});
    // An athlete of event 1A begins with "001A": a pattern with "_" would take it too.
    addRow("Athlete", {{"Last_name", "001A-AAA"}, {"First_name", "M1"}, {"Team_no", teamA}});
    common::GridArray rounds = list({{event, "1", "F", 1}});
    // The teams are counted because the new meet may hold more than the two added by the set-up.
    const int teams = count("Team");
    // The second pass expects the same numbers as the first, which shows that the athletes are
    // replaced and do not pile up.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(run(rounds).seeded, 1);
        // The 1 added is the athlete of event 1A, whose name also starts with 001.
        EXPECT_EQ(count("Athlete WHERE Last_name LIKE '001%'"), 2 * teams + 1);
        EXPECT_EQ(count("Athlete WHERE Last_name = '001A-AAA'"), 1);
        EXPECT_EQ(count("Entry WHERE Event_ptr = ?", {event}), 2 * teams);
        EXPECT_EQ(count("Entry WHERE Event_ptr = ? AND Fin_heat > 0", {event}), 2 * teams);
        // In LIKE the underscore matches any single character, so this exact name is compared with
        // an equals sign.
        EXPECT_EQ(count("Athlete WHERE Last_name = '001_-BBB' AND First_name = 'M2'"), 1);
    }
    // The runners entered by hand are gone with the entries, but keep their athlete rows.
    EXPECT_EQ(count("Athlete WHERE Last_name LIKE 'Runner%'"), 4);
}

// A round that fails must leave no trace: the old heats and lanes, the status and the lock are the
// same as before, and the error text reaches the user.
TEST_F(SeedingRunTest, AFailedWriteLeavesTheMeetAsItWasAndTheLockFree)
{
    session.setMultiUserMode(true);
    session.setLoggedInUserRow(1);
    session.setLoggedInUserName(QStringLiteral("Run1"));
    const qint64 event = addEvent(16, 1, 10);
    // Existing heats and lanes make an undone write visible. They are set before the trigger
    // exists, and heat 7 would not fire it anyway.
    meet().execute(QStringLiteral("UPDATE Entry SET Fin_heat = 7, Fin_lane = 7 WHERE Event_ptr = ?"), {event});
    meet().execute(QStringLiteral("CREATE TEMP TRIGGER refuse_heat_two BEFORE UPDATE OF Fin_heat ON Entry "
                                  "WHEN NEW.Fin_heat = 2 BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
    common::GridArray rounds = list({{event, "16", "F", 1}});
    EXPECT_EQ(run(rounds).seeded, 0);
    EXPECT_TRUE(prompt().texts().join(u'|').contains(QStringLiteral("disk is full")));
    // Ten entries make two heats, and the failure comes with heat 2. Ten untouched rows mean that
    // writes for heat 1 were undone too.
    EXPECT_EQ(count("Entry WHERE Event_ptr = ? AND Fin_heat = 7 AND Fin_lane = 7", {event}), 10);
    EXPECT_EQ(status(event), QStringLiteral("U"));
    // The run took this lock itself, so it has to give it back on failure as well. Otherwise the
    // event would stay closed to other users.
    EXPECT_EQ(count("Event WHERE Event_ptr = ? AND Is_locked = 0 AND Locked_list = '0'", {event}), 1);
}

// Both relays have the same team and the same seed time, so the team number cannot tell them apart
// when lanes are written. Using it alone as the key would put both in one lane.
TEST_F(SeedingRunTest, RelaysOfOneTeamEachGetTheirOwnLane)
{
    const qint64 event = addEvent(17, 1, 0, {{"Ind_rel", "R"}});
    for (const char* letter : {"A", "B"})
        addRow("Relay", {{"Event_ptr", event}, {"Team_no", teamA}, {"Team_ltr", letter}, {"ConvSeed_time", 42.5}});
    common::GridArray rounds = list({{event, "17", "F", 1, 8, "R"}});
    EXPECT_EQ(run(rounds).seeded, 1);
    const auto relays = meet().select(QStringLiteral("SELECT Fin_heat, Fin_lane FROM Relay WHERE Event_ptr = ?"), {event});
    ASSERT_EQ(relays.size(), 2u);
    EXPECT_EQ(relays.at(0).toInt(QStringLiteral("Fin_heat")), 1);
    EXPECT_NE(relays.at(0).toInt(QStringLiteral("Fin_lane")), relays.at(1).toInt(QStringLiteral("Fin_lane")));
}

// Sub-events are rows of Eventmulti under one combined event, ordered by MultiEvent_no. Here the
// second takes over the heats of the one before it, which the first cannot do.
TEST_F(SeedingRunTest, SubEventFromThePreviousSubEvent)
{
    const qint64 combined = addEvent(18, 1, 0, {{"Trk_Field", "M"}});
    const qint64 first = addRow("Eventmulti", {{"Event_ptr", combined}, {"MultiEvent_no", 1}, {"Serp_Type", "2"},
                                               {"Trk_Field", "T"}, {"Event_dist", 100}, {"Event_stat", "U"}});
    const qint64 second = addRow("Eventmulti", {{"Event_ptr", combined}, {"MultiEvent_no", 2}, {"Serp_Type", "2"},
                                                {"Trk_Field", "F"}, {"Event_dist", 0}, {"Event_stat", "U"}});
    for (int i = 1; i <= 3; ++i) {
        const qint64 athlete = addRow("Athlete", {{"Last_name", QStringLiteral("Multi%1").arg(i)}, {"Team_no", teamA}});
        // An athlete enters the combined event once, in Entry, and has a row in Entrymulti for a
        // sub-event. Such rows exist for the first sub-event only.
        addRow("Entry", {{"Event_ptr", combined}, {"Ath_no", athlete}});
        addRow("Entrymulti", {{"Event_ptr", combined}, {"Mult_ptr", first}, {"Ath_no", athlete}, {"Fin_heat", 1},
                              {"Fin_lane", i}});
    }
    // The first sub-event has none before it: nothing to copy, and the round is not counted.
    common::GridArray firstRound = list({{combined, "18", "F", 1, 8, "I", first}});
    EXPECT_EQ(run(firstRound).seeded, 0);
    EXPECT_EQ(prompt().texts().at(0), QStringLiteral("problem seeding event "));
    // A failed attempt must not clear the heats that the first sub-event already had.
    EXPECT_EQ(count("Entrymulti WHERE Mult_ptr = ? AND Fin_heat = 1", {first}), 3);

    common::GridArray secondRound = list({{combined, "18", "F", 1, 8, "I", second}});
    prompt().clear();
    EXPECT_EQ(run(secondRound).seeded, 1);
    // There were no rows for the second sub-event, so the run must have added these three.
    EXPECT_EQ(count("Entrymulti WHERE Mult_ptr = ? AND Fin_heat = 1", {second}), 3);
    // The status of a sub-event is kept in Eventmulti, not with the combined event.
    EXPECT_EQ(count("Eventmulti WHERE Mult_ptr = ? AND Event_stat = '1'", {second}), 1);
}

} // namespace

namespace {

TEST_F(SeedingRunTest, LaterRoundsTakeTheQualifiersAndSetTheirStatus)
{
    struct Case {
        QString round;
        int rounds;
        QString earlier; // the earlier round's fields
        QString written; // the round's own fields
        QString status;
    };
    // The status expected is the round's position in the event: a semi-final is second of three
    // rounds but third of four. The earlier round follows the same logic, so the final of two
    // rounds reads the prelims and not a semi-final.
    const std::vector<Case> cases{{"F", 2, "Pre_", "Fin_", "2"}, {"S", 3, "Pre_", "Sem_", "2"},
                                  {"F", 3, "Sem_", "Fin_", "3"}, {"Q", 4, "Pre_", "Qtr_", "2"},
                                  {"S", 4, "Qtr_", "Sem_", "3"}, {"F", 4, "Sem_", "Fin_", "4"}};
    for (const Case& c : cases) {
        // The times set below run against the places: the winner gets 20 - 10.01 = 9.99 and place
        // 6 gets 9.94, which is faster. Seeding by time would therefore put the wrong athlete
        // first and fail the check on the winner.
        const qint64 event = addEvent(20, c.rounds, 7);
        // Six finished the earlier round; the seventh has a status and does not go on.
        meet().execute(QStringLiteral("UPDATE Entry SET %1place = CAST((ConvSeed_time - 10) * 100 + 0.5 AS INTEGER), "
                                      "%1Time = 20 - ConvSeed_time WHERE Event_ptr = ?")
                           .arg(c.earlier),
                       {event});
        // The place stays, so it has to be the status that keeps the seventh athlete out.
        meet().execute(QStringLiteral("UPDATE Entry SET %1stat = 'Q' WHERE Event_ptr = ? AND %1place = 7").arg(c.earlier),
                       {event});
        common::GridArray rounds = list({{event, "20", c.round, c.rounds}});
        prompt().clear();
        ASSERT_EQ(run(rounds).seeded, 1) << c.round.toStdString() << c.rounds;
        EXPECT_EQ(status(event), c.status) << c.round.toStdString() << c.rounds;
        EXPECT_EQ(count(QStringLiteral("Entry WHERE Event_ptr = ? AND %1heat > 0").arg(c.written), {event}), 6);
        // Seeded by place in the earlier round: the winner runs in the best lane of the first heat.
        const auto winner = meet().selectFirst(
            QStringLiteral("SELECT %1heat AS h, %1lane AS l FROM Entry WHERE Event_ptr = ? AND %2place = 1")
                .arg(c.written, c.earlier),
            {event});
        EXPECT_EQ(winner->toInt(QStringLiteral("h")), 1);
        EXPECT_EQ(winner->toInt(QStringLiteral("l")), 4) << c.round.toStdString() << c.rounds;
    }
}

// Marks are turned into text with the separator of the system and then sorted. A comma that was
// not understood would spoil the order, so both the text and the lane of the fastest are checked.
TEST_F(SeedingRunTest, SeedMarksReadInEitherDecimalSeparator)
{
    for (const bool point : {true, false}) {
        common::SystemFormats formats;
        formats.decimalPoint = point;
        session.services().setFormats(formats);
        const qint64 event = addEvent(21, 1, 9);
        common::GridArray rounds = list({{event, "21", "F", 1}});
        QRandomGenerator random(5);
        // Built here and not through run(), because the row array is read after the click and
        // belongs to this object.
        SeedingRun seeding(session, questions, random);
        ASSERT_EQ(seeding.cmdStartSeed_Click(rounds, SeedingOptions{}).seeded, 1);
        const common::GridArray& rows = seeding.SeedingRowArray();
        EXPECT_EQ(rows.text(1, col::SeedMark), point ? QStringLiteral("10.010") : QStringLiteral("10,010"));
        EXPECT_EQ(rows.text(9, col::SeedMark), point ? QStringLiteral("10.090") : QStringLiteral("10,090"));
        const auto best = meet().selectFirst(
            QStringLiteral("SELECT Fin_heat, Fin_lane FROM Entry WHERE Event_ptr = ? ORDER BY ConvSeed_time"), {event});
        EXPECT_EQ(best->toInt(QStringLiteral("Fin_lane")), 4);
    }
}

// The 0 is in the chosen round, while the event itself has 8 prelane and final lanes, so it is the
// grid's number that counts. No heats can be worked out from 0 lanes, and the round is refused
// with its status unchanged.
TEST_F(SeedingRunTest, ARoundOfNoLanesIsRefusedWithAMessage)
{
    const qint64 event = addEvent(24, 1, 5);
    common::GridArray rounds = list({{event, "24", "F", 1, 0}});
    EXPECT_EQ(run(rounds).seeded, 0);
    EXPECT_EQ(prompt().texts().at(0),
              QStringLiteral("Event 24 Men 100 Meter Dash cannot be seeded: its number of lanes per heat is 0."));
    EXPECT_EQ(status(event), QStringLiteral("U"));
}

// With Serp_Type 2 the marks are read as 0.000 for all six entries, so the seed times of 10.01 to
// 10.06 cannot influence the order.
TEST_F(SeedingRunTest, RandomSeedingTypeIgnoresTheMarks)
{
    const qint64 event = addEvent(22, 1, 6, {{"Serp_Type", "2"}});
    common::GridArray rounds = list({{event, "22", "F", 1}});
    QRandomGenerator random(9);
    SeedingRun seeding(session, questions, random);
    ASSERT_EQ(seeding.cmdStartSeed_Click(rounds, SeedingOptions{}).seeded, 1);
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(seeding.SeedingRowArray().text(r, col::SeedMark), QStringLiteral("0.000"));
}

// With Serp_Type 3 a sub-event is ordered by the points scored so far, highest first. Only the
// first sub-event has points here, so its points are the total.
TEST_F(SeedingRunTest, BestPointsSubEventGoesByTheCombinedPointsSoFar)
{
    const qint64 combined = addEvent(23, 1, 0, {{"Trk_Field", "M"}});
    const qint64 first = addRow("Eventmulti", {{"Event_ptr", combined}, {"MultiEvent_no", 1}, {"Trk_Field", "T"},
                                               {"Event_dist", 100}});
    const qint64 second = addRow("Eventmulti", {{"Event_ptr", combined}, {"MultiEvent_no", 2}, {"Serp_Type", "3"},
                                                {"Trk_Field", "T"}, {"Event_dist", 400}});
    // Sorted, these give 950, 820, 700 and 0. The leader is therefore index 1, and the athlete
    // without points, index 2, comes last.
    const int points[] = {700, 950, 0, 820};
    QList<qint64> athletes;
    for (int i = 0; i < 4; ++i) {
        const qint64 athlete = addRow("Athlete", {{"Last_name", QStringLiteral("Multi%1").arg(i)}, {"Team_no", teamA}});
        athletes.append(athlete);
        addRow("Entry", {{"Event_ptr", combined}, {"Ath_no", athlete}});
        addRow("Entrymulti", {{"Event_ptr", combined}, {"Mult_ptr", first}, {"Ath_no", athlete},
                              {"Fin_points", points[i]}});
    }
    common::GridArray rounds = list({{combined, "23", "F", 1, 8, "I", second}});
    QRandomGenerator random(3);
    SeedingRun seeding(session, questions, random);
    ASSERT_EQ(seeding.cmdStartSeed_Click(rounds, SeedingOptions{}).seeded, 1);
    // Most points first, no points last; each athlete gets a row of the sub-event.
    EXPECT_EQ(seeding.SeedingRowArray().text(1, col::Number), QString::number(athletes.at(1)));
    EXPECT_EQ(seeding.SeedingRowArray().text(4, col::Number), QString::number(athletes.at(2)));
    // The points are padded to five digits, so that comparing the keys as text gives the same
    // order as comparing the numbers.
    EXPECT_EQ(seeding.SeedingRowArray().text(1, col::OrderKey), QStringLiteral("00950"));
    EXPECT_EQ(count("Entrymulti WHERE Mult_ptr = ? AND Fin_heat = 1", {second}), 4);
}

} // namespace

namespace {

// Age groups share the event but not a heat, even when one heat would have room for all five
// athletes.
TEST_F(SeedingRunTest, AgeGroupsOfASemiFinalRunInHeatsOfTheirOwn)
{
    const qint64 event = addEvent(25, 3, 0, {{"Multi_age", true}, {"Low_age", 10}, {"High_Age", 19}});
    addRow("Multiage", {{"event_ptr", event}, {"low_age", 10}, {"high_age", 13}, {"Heats_infinal", "1"}});
    addRow("Multiage", {{"event_ptr", event}, {"low_age", 14}, {"high_age", 19}, {"Heats_infinal", "1"}});
    // By the limits above, indexes 0, 2 and 4 are in the group of 10 to 13, and indexes 1 and 3 in
    // that of 14 to 19.
    const int ages[] = {11, 15, 12, 16, 12};
    QList<qint64> athletes;
    for (int i = 0; i < 5; ++i) {
        const qint64 athlete = addRow("Athlete", {{"Last_name", QStringLiteral("Young%1").arg(i)},
                                                  {"Team_no", teamA},
                                                  {"Ath_Sex", "M"},
                                                  {"Ath_age", ages[i]}});
        athletes.append(athlete);
        // The places run across both groups, 1 to 5 alternating between them, so seeding by place
        // alone would mix the ages.
        addRow("Entry", {{"Event_ptr", event}, {"Ath_no", athlete}, {"Pre_place", i + 1}, {"Pre_Time", 12.0 + i}});
    }
    common::GridArray rounds = list({{event, "25", "S", 3}});
    ASSERT_EQ(run(rounds).seeded, 1) << prompt().texts().join(u'|').toStdString();
    const auto heatOf = [&](int i) {
        return meet().selectFirst(QStringLiteral("SELECT Sem_heat FROM Entry WHERE Ath_no = ?"), {athletes.at(i)})
            ->toInt(QStringLiteral("Sem_heat"));
    };
    EXPECT_EQ(heatOf(0), heatOf(2));
    EXPECT_EQ(heatOf(0), heatOf(4));
    EXPECT_EQ(heatOf(1), heatOf(3));
    EXPECT_NE(heatOf(0), heatOf(1));
    // The check leaves open which group gets which heat, but the two heats must be numbered 1 and
    // 2 without a gap.
    EXPECT_EQ(QSet<int>({heatOf(0), heatOf(1)}), (QSet<int>{1, 2}));
    EXPECT_EQ(status(event), QStringLiteral("2"));
    expectSoundRound(event, QStringLiteral("Sem_"));
}

} // namespace

namespace {

TEST_F(SeedingRunTest, DualMeetLanesNeedBothTeamsChosen)
{
    const qint64 event = addEvent(26, 1, 4);
    // Just the team for the odd lanes is chosen, so half of the setting is missing and the run
    // must stop before it touches an event.
    setMeet({{"meet_meetstyle", 2}, {"strict_evenodd", true}, {"team_oddlanes", teamA}});
    common::GridArray rounds = list({{event, "26", "F", 1}});
    EXPECT_FALSE(run(rounds).started);
    EXPECT_EQ(prompt().texts(),
              QStringList{QStringLiteral("Teams have not been selected for even / odd lanes !\nPlease go back to Set-up / "
                                         "Seeding Preferences to select team for odd lanes and team for even lanes.")});
    EXPECT_EQ(status(event), QStringLiteral("U"));

    // With both chosen, each team runs in its own lanes.
    setMeet({{"team_evenlanes", teamB}});
    prompt().clear();
    EXPECT_EQ(run(rounds).seeded, 1);
    const auto rows = meet().select(
        QStringLiteral("SELECT a.Team_no AS team, e.Fin_lane AS lane FROM Entry e JOIN Athlete a ON a.Ath_no = e.Ath_no "
                       "WHERE e.Event_ptr = ?"),
        {event});
    // True on both sides or false on both: team A must be in an odd lane and team B in an even
    // one. addEvent gives each team two of the four entries.
    for (const db::Row& row : rows)
        EXPECT_EQ(row.toInt(QStringLiteral("lane")) % 2 == 1, row.toLong(QStringLiteral("team")) == teamA);
}

} // namespace

namespace {

TEST_F(SeedingRunTest, BreakPointsPickedOnThePadSplitTheHeats)
{
    // The same ticks are used with the pad accepted and cancelled, so the difference in the heats
    // comes from that answer alone.
    for (const bool accepted : {true, false}) {
        // The heats are counted below over the whole Entry table, so entries from the pass before
        // have to go first.
        meet().execute("DELETE FROM Entry");
        meet().execute("DELETE FROM Event");
        const qint64 event = addEvent(1, 1, 10);
        common::GridArray rounds = list({{event, "1", "F", 1}});
        // A tick in row 4 ends a heat after the fourth athlete.
        questions.breakTicks = {4};
        questions.breakAccepted = accepted;
        prompt().clear();
        prompt().queueAnswer(ui::Answer::Yes);
        SeedingOptions options;
        options.askQuestions = true;
        options.promptReseed = false;
        run(rounds, options);
        EXPECT_EQ(questions.padShown, QStringLiteral("10 1T"));
        EXPECT_EQ(prompt().texts().first(), QStringLiteral("Pick break points for Event 1 Men 100 Meter Dash ?"));
        // Sizes are sorted by the number of athletes, not by heat, so the test does not say which
        // heat is the smaller one. Without break points, ten entries in eight lanes are split 7
        // and 3 rather than 8 and 2.
        QList<int> sizes;
        for (const auto& row : meet().select("SELECT Fin_heat, COUNT(*) AS n FROM Entry GROUP BY Fin_heat ORDER BY n"))
            sizes << row.toInt("n");
        // Ticked after the fourth: a heat of four and one of six; cancelled: the round's own two heats.
        EXPECT_EQ(sizes, accepted ? (QList<int>{4, 6}) : (QList<int>{3, 7})) << accepted;
        expectSoundRound(event, "Fin_");
    }
}

} // namespace

namespace {

// A final after prelims that advance by heat place, 8 lanes and one final section a group: the
// heat winners and seconds of both groups rank first, yet each group keeps to a section of its
// own (an age group's, or a division's in a meet divided by team).
TEST_F(SeedingRunTest, EachGroupOfAFinalRunsInASectionOfItsOwnBehindItsHeatQualifiers)
{
    for (const bool divisions : {true, false}) {
        meet().execute("DELETE FROM Entry");
        meet().execute("DELETE FROM Event");
        // Meet type 3 divides the meet by team division. The other pass sets it back to 1 and uses
        // age groups instead, so one event layout covers both kinds of group.
        setMeet({{"Meet_meettype", divisions ? 3 : 1}});
        const qint64 event = addEvent(27, 2, 0, {{"Adv_How", "2"}, {"Top_no1", 2}, {"Next_Best1", 2}});
        if (divisions) {
            meet().execute("DELETE FROM Divisions");
            addRow("Divisions", {{"Div_no", 1}, {"Div_abbr", "V"}, {"Div_name", "Varsity"}});
            addRow("Divisions", {{"Div_no", 2}, {"Div_abbr", "JV"}, {"Div_name", "Junior"}});
            // The division rows were changed directly in the database, so the session's cached
            // copy has to be loaded again before the run.
            database::LoadDivisionCache(session);
            meet().execute("UPDATE Team SET Team_div = 1 WHERE Team_no = ?", {teamA});
            meet().execute("UPDATE Team SET Team_div = 2 WHERE Team_no = ?", {teamB});
        } else {
            meet().execute("UPDATE Event SET Multi_age = 1, Low_age = 10, High_Age = 19 WHERE Event_ptr = ?", {event});
            addRow("Multiage", {{"event_ptr", event}, {"low_age", 10}, {"high_age", 13}, {"Heats_infinal", "1"}});
            addRow("Multiage", {{"event_ptr", event}, {"low_age", 14}, {"high_age", 19}, {"Heats_infinal", "1"}});
        }
        // Ten of each group ran three prelim heats: the first group won heat 1, the second
        // heats 2 and 3 (their winners and seconds go on by heat place); places count within
        // the group.
        QHash<qint64, int> groupOf;
        for (int group = 1; group <= 2; ++group) {
            for (int place = 1; place <= 10; ++place) {
                const qint64 athlete = addRow("Athlete", {{"Last_name", QStringLiteral("G%1P%2").arg(group).arg(place)},
                                                          {"Team_no", group == 1 ? teamA : teamB},
                                                          {"Ath_Sex", "M"},
                                                          {"Ath_age", group == 1 ? 12 : 16}});
                // For athletes who did not qualify by heat place: place 3 of group 1 ran in heat 1
                // + 4 % 3 = 2. Their heat place is 3 more than their place, so it cannot be a
                // first or second.
                int heat = 1 + (place + group) % 3;
                int heatPlace = 3 + place;
                // Group 1 has two qualifiers by heat place, both from heat 1. Group 2 has four:
                // places 1 and 2 from heat 2, places 3 and 4 from heat 3. The groups are uneven on
                // purpose of the check, since six qualifiers ranked together would not split
                // evenly.
                if (place <= (group == 1 ? 2 : 4)) {
                    heat = group == 1 ? 1 : 2 + (place - 1) / 2;
                    heatPlace = 1 + (place - 1) % 2;
                }
                addRow("Entry", {{"Event_ptr", event},     {"Ath_no", athlete},         {"Pre_heat", heat},
                                 {"Pre_place", place},     {"Pre_heatplace", heatPlace}, {"Pre_Time", 10.0 + place / 10.0}});
                groupOf.insert(athlete, group);
            }
        }
        common::GridArray rounds = list({{event, "27", "F", 2}});
        prompt().clear();
        ASSERT_EQ(run(rounds).seeded, 1) << prompt().texts().join(u'|').toStdString();
        // Each text is section and group, as in "2:2". Sorting by section first makes a group that
        // strayed into the wrong section show up at once in the joined string.
        QStringList sections;
        for (const db::Row& row : meet().select("SELECT Ath_no, Fin_heat FROM Entry WHERE Event_ptr = ? AND Fin_heat > 0 "
                                                "ORDER BY Fin_heat, Ath_no",
                                                {event}))
            sections << QStringLiteral("%1:%2").arg(row.toInt("Fin_heat")).arg(groupOf.value(row.toLong("Ath_no")));
        // Ten athletes a group compete for one section of eight lanes, so two of each group are
        // left out and sixteen are seeded.
        EXPECT_EQ(sections.join(u' '), QStringLiteral("1:1 1:1 1:1 1:1 1:1 1:1 1:1 1:1 2:2 2:2 2:2 2:2 2:2 2:2 2:2 2:2"))
            << (divisions ? "divisions" : "age groups");
        // Each group's heat winner runs in the best lane of its section.
        for (int group = 1; group <= 2; ++group)
            EXPECT_EQ(meet()
                          .selectFirst("SELECT e.Fin_lane AS lane FROM Entry e JOIN Athlete a ON a.Ath_no = e.Ath_no "
                                       "WHERE e.Event_ptr = ? AND a.Last_name = ?",
                                       {event, QStringLiteral("G%1P1").arg(group)})
                          ->toInt("lane"),
                      4);
        // Sixteen different pairs of heat and lane for sixteen athletes mean that no lane was
        // given twice.
        EXPECT_EQ(count("(SELECT DISTINCT Fin_heat, Fin_lane FROM Entry WHERE Event_ptr = ? AND Fin_heat > 0)", {event}), 16);
    }
}

} // namespace
