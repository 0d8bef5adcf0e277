// Two computers running one round of a shared meet: each one's results are placed with the
// other's, whichever placed last, and the event's status follows what the meet holds.
#include "RunTest.h"

#include "common/HeatArray.h"
#include "database/session/MeetSettings.h"
#include "database/session/NetworkUsers.h"
#include "platform/errors/Error.h"
#include "run/FieldSeriesHorizontal.h"
#include "run/FieldSeriesVertical.h"
#include "run/ResultEntry.h"
#include "run/RoundPlacing.h"
#include "run/RunEventList.h"
#include "run/RunRound.h"
#include "platform/files/Folders.h"
#include "support/NewMeet.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>

using namespace velmora::run;
using namespace velmora::common::HeatColumn;
using velmora::common::GridArray;

namespace velmora::test {
namespace {

constexpr int Lanes = 8;

// One user at one computer: a session of the shared meet with the round open on its run screen.
struct RunStation {
    explicit RunStation(ui::Prompt& prompt, const QString& path, int userRow, bool decimalPoint)
        : session(prompt)
    {
        session.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
        session.setMeetDatabasePath(path);
        session.setMultiUserMode(true);
        session.setLoggedInUserRow(userRow);
        database::LoadMeetSettings(false, session);
        common::SystemFormats formats = session.services().formats();
        formats.decimalPoint = decimalPoint;
        session.services().setFormats(formats);
    }
    ~RunStation() { session.MeetDatabase().close(); }
    void open()
    {
        list = GridArray();
        LoadSessionEventList(session.MeetDatabase(), 0, list, session.services(), false);
        OpenEventRound(session, list, 1, round);
        state = PlacingState();
        LoadResultFacts(session, round, 1, state);
        state.eventList = &list;
        state.eventListRow = 1;
    }
    CellOutcome type(int lane, QString text)
    {
        if (!session.services().formats().decimalPoint)
            text.replace('.', ',');
        return EnterResult(session, round, state, RoundRowOfLane(round.rows, 1, lane), text);
    }
    QString shownPlace(int lane) const
    {
        return round.rows.text(RoundRowOfLane(round.rows, 1, lane), PlaceShown).trimmed();
    }

    database::MeetSession session;
    GridArray list;
    OpenRound round;
    PlacingState state;
};

// A one-round 100 m of one heat of eight, seeded, in a meet shared between computers.
class SharedRoundTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        event = addEvent({{"Event_stat", "1"}, {"Num_prelanes", Lanes}});
        for (int lane = 1; lane <= Lanes; ++lane) {
            athletes << addAthlete(QStringLiteral("Runner%1").arg(lane));
            addRow("Entry", {{"Event_ptr", event}, {"Ath_no", athletes.last()}, {"Fin_heat", 1}, {"Fin_lane", lane}});
        }
        session.MeetDatabase().close();
    }
    void TearDown() override
    {
        session.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
        RunTest::TearDown();
    }
    // The stored places of lanes 1 to 8, "-" for no place.
    QString storedPlaces()
    {
        db::Database meet = db::Database::open(path, db::OpenMode::Shared);
        QStringList places;
        for (const db::Row& row : meet.select("SELECT Fin_place FROM Entry WHERE Event_ptr = ? ORDER BY Fin_lane", {event}))
            places << (row.toInt("Fin_place") > 0 ? row.text("Fin_place") : QStringLiteral("-"));
        return places.join(' ');
    }
    QString eventStatus()
    {
        db::Database meet = db::Database::open(path, db::OpenMode::Shared);
        return meet.selectFirst("SELECT Event_stat FROM Event WHERE Event_ptr = ?", {event})->text("Event_stat");
    }

    qint32 event = 0;
    QList<qint64> athletes;
};

class SharedRoundSeparatorTest : public SharedRoundTest, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Separators, SharedRoundSeparatorTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("Point") : std::string("Comma"); });

TEST_P(SharedRoundSeparatorTest, EachUsersResultIsPlacedWithTheOthers)
{
    RunStation first(prompt(), path, 1, GetParam());
    RunStation second(prompt(), path, 2, GetParam());
    second.open();
    first.open();
    ASSERT_TRUE(first.round.lockHeld);
    ASSERT_TRUE(second.round.lockHeld) << "two users share one round";

    EXPECT_EQ(first.type(1, "10.50"), CellOutcome::Stored);
    // The second screen still shows lane 1 without a time; its placing reads what the meet holds.
    EXPECT_EQ(second.type(5, "11.00"), CellOutcome::Stored);
    EXPECT_EQ(storedPlaces(), "1 - - - 2 - - -");
    EXPECT_EQ(second.shownPlace(1), "1") << "the screen shows the stored places";
    EXPECT_EQ(second.shownPlace(5), "2");
    EXPECT_EQ(eventStatus(), "1");

    // The rest of the lanes, typed in turns: the last result completes the round on either screen.
    const char* times[] = {"", "", "10.80", "10.70", "10.60", "", "10.40", "10.30", "10.20"};
    for (int lane = 2; lane <= Lanes; ++lane) {
        if (lane == 5)
            continue;
        RunStation& station = lane % 2 == 0 ? first : second;
        EXPECT_EQ(station.type(lane, times[lane]), CellOutcome::Stored) << lane;
    }
    EXPECT_EQ(storedPlaces(), "4 7 6 5 8 3 2 1");
    EXPECT_EQ(eventStatus(), "A") << "every lane has its result";
    EXPECT_EQ(first.list.text(1, 3), "Done");
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
}

TEST_F(SharedRoundTest, WhoRunsWhereIsTakenFromTheMeetWhenAnotherComputerChangedIt)
{
    RunStation first(prompt(), path, 1, true);
    first.open();
    {
        // Meanwhile on another computer: lanes 7 and 8 swapped, the runner of lane 3 scratched.
        db::Database meet = db::Database::open(path, db::OpenMode::Shared);
        meet.execute("UPDATE Entry SET Fin_lane = 15 - Fin_lane WHERE Fin_lane IN (7, 8)");
        meet.execute("UPDATE Entry SET Fin_heat = 0, Fin_lane = 0 WHERE Ath_no = ?", {athletes.at(2)});
        meet.execute("UPDATE Entry SET Fin_Time = 10.90 WHERE Ath_no = ?", {athletes.at(7)});
    }
    const QString runner8 = first.round.rows.text(RoundRowOfLane(first.round.rows, 1, 8), Name);
    EXPECT_EQ(first.type(1, "11.20"), CellOutcome::Stored);
    EXPECT_EQ(first.round.rows.text(RoundRowOfLane(first.round.rows, 1, 7), Name), runner8);
    EXPECT_TRUE(first.round.rows.text(RoundRowOfLane(first.round.rows, 1, 3), Name).trimmed().isEmpty());
    EXPECT_EQ(first.shownPlace(7), "1");
    EXPECT_EQ(first.shownPlace(1), "2");
    EXPECT_EQ(storedPlaces(), "- 2 - - - - 1 -"); // the scratched runner first: lane 0
}

TEST_F(SharedRoundTest, ALargeRoundsOpenHeatIsPlacedWithWhatTheOtherComputerTyped)
{
    {
        // Heat 1 of two lanes and twenty more heats: the heat places of the open heat alone.
        db::Database meet = db::Database::open(path, db::OpenMode::Shared);
        meet.execute("UPDATE Entry SET Fin_heat = Fin_lane - 1, Fin_lane = 1 WHERE Fin_lane > 2");
        for (int heat = 8; heat <= HeatCountThreshold; ++heat)
            addMeetRow(meet, "Entry", {{"Event_ptr", event}, {"Ath_no", addMeetRow(meet, "Athlete", {{"Last_name", "Extra"}})},
                                       {"Fin_heat", heat}, {"Fin_lane", 1}});
    }
    RunStation first(prompt(), path, 1, true);
    RunStation second(prompt(), path, 2, true);
    first.open();
    second.open();
    ASSERT_EQ(second.round.heatCount, HeatCountThreshold);
    EXPECT_EQ(first.type(1, "10.50"), CellOutcome::Stored);
    EXPECT_EQ(second.type(2, "10.40"), CellOutcome::Stored);
    db::Database meet = db::Database::open(path, db::OpenMode::Shared);
    QStringList heatPlaces;
    for (const db::Row& row : meet.select("SELECT Fin_heatplace FROM Entry WHERE Fin_heat = 1 ORDER BY Fin_lane"))
        heatPlaces << row.text("Fin_heatplace");
    EXPECT_EQ(heatPlaces.join(' '), "2 1");
    EXPECT_EQ(second.round.rows.text(RoundRowOfLane(second.round.rows, 1, 1), HeatPlaceShown).trimmed(), "2");
}

// The attempt series of a flight are written only by a user who holds the round: a user whose
// screen shows a round two others run has every write refused, and nothing of it is stored.
TEST_F(SharedRoundTest, AttemptSeriesWritesOfAUserWithoutTheRoundAreRefused)
{
    qint32 longJump = 0;
    qint32 highJump = 0;
    {
        db::Database meet = db::Database::open(path, db::OpenMode::Shared);
        auto fieldEvent = [&](int number, const char* kind) {
            const qint32 e = qint32(addMeetRow(meet, "Event", {{"Event_no", number}, {"Ind_rel", "I"}, {"Trk_Field", "F"},
                                                               {"Event_stroke", kind}, {"Event_rounds", 1}, {"Res_Meas", "M"}}));
            addMeetRow(meet, "Entry", {{"Event_ptr", e}, {"Ath_no", athletes.at(0)}, {"Fin_heat", 1}, {"Fin_lane", 1}});
            return e;
        };
        longJump = fieldEvent(2, "M");
        highJump = fieldEvent(3, "K");
    }
    RunStation first(prompt(), path, 1, true);
    RunStation second(prompt(), path, 2, true);
    RunStation third(prompt(), path, 3, true);
    for (const qint32 e : {longJump, highJump}) {
        ASSERT_NE(database::TakeEventLock(database::LockTable::Event, e, first.session), database::LockOutcome::Refused);
        ASSERT_NE(database::TakeEventLock(database::LockTable::Event, e, third.session), database::LockOutcome::Refused);
        ASSERT_EQ(database::TakeEventLock(database::LockTable::Event, e, second.session), database::LockOutcome::Refused);
    }
    auto flightOf = [&] {
        GridArray lanes(1, 1, 0, HeatLanesLastColumn);
        for (int c = 0; c <= HeatLanesLastColumn; ++c)
            lanes.set(1, c, " ");
        lanes.set(1, HeatLaneColumn::Position, "1");
        lanes.set(1, HeatLaneColumn::Name, "Runner1");
        lanes.set(1, HeatLaneColumn::AthNo, QString::number(athletes.at(0)));
        return lanes;
    };
    auto storedCount = [&](const char* table) {
        db::Database meet = db::Database::open(path, db::OpenMode::Shared);
        return meet.selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(table))->toInt("n");
    };

    for (RunStation* station : {&second, &first}) {
        const bool holds = station == &first;
        OpenRound jump;
        jump.eventPtr = longJump;
        HorizontalSeries horizontal(station->session.MeetDatabase(), station->session.services(), prompt());
        horizontal.EvtPtr = longJump;
        horizontal.Abbr = "M";
        horizontal.HeatLanes = flightOf();
        horizontal.RoundLockCheck = LockCheckOf(station->session, jump);
        horizontal.LoadAttempts();
        OpenRound high;
        high.eventPtr = highJump;
        VerticalSeries vertical(station->session.MeetDatabase(), station->session.services(), prompt());
        vertical.EvtPtr = highJump;
        vertical.HeatLanes = flightOf();
        vertical.RoundLockCheck = LockCheckOf(station->session, high);

        const std::function<void()> writes[] = {
            [&] { horizontal.EnterCell(1, horizontal.markColumn(1), "6.50"); },
            [&] { vertical.StoreBarHeights({150, 155}); },
            [&] { vertical.reload(); },
            [&] { vertical.StoreBarHeight(2, 1.60f); },
            [&] { vertical.StoreHeightCode(athletes.at(0), 150, "O", false); },
            [&] {
                vertical.BestColumn = std::max(vertical.BestColumn, 5); // the refused user's flight has no heights
                vertical.LoadAttemptCodes();
                vertical.StoreAttemptCode(1, 4, "XO");
            },
            [&] { vertical.CalcBest(); },
        };
        int w = 0;
        for (const auto& write : writes) {
            ++w;
            bool refused = false;
            try {
                write();
            } catch (const errors::Error& e) {
                EXPECT_EQ(e.text(), "This event is being run by another user. Nothing was changed.");
                refused = true;
            }
            EXPECT_EQ(refused, !holds) << "write " << w;
        }
        EXPECT_EQ(storedCount("SeriesHoriz"), holds ? 1 : 0);
        EXPECT_EQ(storedCount("SeriesVertColumns"), holds ? 1 : 0);
        EXPECT_EQ(storedCount("SeriesVertical"), holds ? 1 : 0);
    }
}

// Two processes type into the round for a few seconds, each into its half of the lanes from the
// copy it opened; at the end the stored places are those a fresh placing of the stored results
// gives.
TEST_F(SharedRoundTest, TwoComputersTypingAtOnceLeaveThePlacesOfTheStoredResults)
{
    // Both start typing at the same moment, whichever process was quicker to start.
    const qint64 startAt = QDateTime::currentMSecsSinceEpoch() + 2000;
    auto start = [&](int user) {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELMORA_SHARED_ROUND_PATH", path);
        env.insert("VELMORA_SHARED_ROUND_USER", QString::number(user));
        env.insert("VELMORA_SHARED_ROUND_START", QString::number(startAt));
        // Each computer has a program folder of its own.
        const QString program = QDir(programDir()).filePath(QStringLiteral("computer%1").arg(user));
        QDir().mkpath(program);
        env.insert("VELMORA_SHARED_ROUND_PROGRAM", program);
        child->setProcessEnvironment(env);
        child->setProcessChannelMode(QProcess::MergedChannels);
        child->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SharedRoundTypist.Types"});
        return child;
    };
    auto one = start(1);
    auto two = start(2);
    ASSERT_TRUE(one->waitForFinished(60000));
    ASSERT_TRUE(two->waitForFinished(60000));
    for (QProcess* child : {one.get(), two.get()}) {
        const QString out = QString::fromLocal8Bit(child->readAll());
        EXPECT_EQ(child->exitCode(), 0) << out.toStdString();
        EXPECT_TRUE(out.contains("TYPED ")) << out.toStdString();
        EXPECT_FALSE(out.contains("TYPED 0 ")) << out.toStdString();
    }

    const QString places = storedPlaces();
    EXPECT_FALSE(places.contains('-')) << places.toStdString();
    EXPECT_EQ(eventStatus(), "A");
    RunStation fresh(prompt(), path, 3, true);
    fresh.open();
    ASSERT_TRUE(PlaceRound(fresh.session.MeetDatabase(), fresh.round, fresh.state, false, fresh.session.services(),
                           prompt()));
    EXPECT_EQ(storedPlaces(), places);
    QStringList shown;
    for (int lane = 1; lane <= Lanes; ++lane)
        shown << fresh.shownPlace(lane);
    EXPECT_EQ(shown.join(' '), places);
}

// Two users type into the same lane: the second screen still showed the lane empty, so its time
// is not stored over the first one's; it is told what the meet holds, and its row shows that.
// Once its screen shows the stored time, a time typed there replaces it.
TEST_P(SharedRoundSeparatorTest, ATimeIsNotStoredOverOneTheScreenNeverShowed)
{
    RunStation first(prompt(), path, 1, GetParam());
    RunStation second(prompt(), path, 2, GetParam());
    first.open();
    second.open();
    auto local = [&](QString text) { return GetParam() ? text : text.replace('.', ','); };
    auto storedTime = [&](int lane) {
        db::Database meet = db::Database::open(path, db::OpenMode::Shared);
        return meet.selectFirst("SELECT Fin_Time FROM Entry WHERE Event_ptr = ? AND Fin_lane = ?", {event, lane})
            ->toDouble("Fin_Time");
    };
    auto shown = [](const RunStation& station, int lane) {
        return station.round.rows.text(RoundRowOfLane(station.round.rows, 1, lane), ResultShown).trimmed();
    };

    EXPECT_EQ(first.type(3, "10.50"), CellOutcome::Stored);
    prompt().clear();
    EXPECT_EQ(second.type(3, "10.60"), CellOutcome::Failed);
    EXPECT_NEAR(storedTime(3), 10.50, 0.001) << "the meet keeps the first time";
    EXPECT_EQ(shown(second, 3), local("10.50")) << "the second screen shows the stored time";
    ASSERT_EQ(prompt().texts().size(), 1) << prompt().texts().join('|').toStdString();
    EXPECT_EQ(prompt().lastText(), "Lane 3 (Runner3, Pat): another computer stored " + local("10.50")
                                       + " here meanwhile.\rYour " + local("10.60")
                                       + " was not stored; the heat now shows what the meet holds.");
    EXPECT_EQ(storedPlaces(), "- - 1 - - - - -");

    // The first screen's own row is as stored: it corrects its time; the second, now behind
    // again, is refused once more, then corrects on what it sees.
    EXPECT_EQ(first.type(3, "10.40"), CellOutcome::Stored);
    EXPECT_EQ(second.type(3, "10.60"), CellOutcome::Failed);
    EXPECT_EQ(shown(second, 3), local("10.40"));
    prompt().clear();
    EXPECT_EQ(second.type(3, "10.60"), CellOutcome::Stored);
    EXPECT_NEAR(storedTime(3), 10.60, 0.001);
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();

    // A result cleared on another computer is reported as cleared.
    {
        db::Database meet = db::Database::open(path, db::OpenMode::Shared);
        meet.execute("UPDATE Entry SET Fin_Time = 0, Fin_stat = ' ' WHERE Event_ptr = ? AND Fin_lane = 3", {event});
    }
    EXPECT_EQ(second.type(3, "10.70"), CellOutcome::Failed);
    EXPECT_TRUE(prompt().lastText().startsWith("Lane 3 (Runner3, Pat): another computer cleared this result meanwhile."))
        << prompt().lastText().toStdString();
    EXPECT_EQ(storedTime(3), 0.0);
}

// Keys typed on past a message are judged against what the heat showed when they were typed,
// whatever the screen shows by the time they go on: another computer's time stored in the lane
// meanwhile is never replaced by one typed before the screen showed it, and is gathered for the
// caller to tell once. A lane left as it was takes the time.
TEST_P(SharedRoundSeparatorTest, ATimeTypedBeforeTheHeatWasReadAgainIsJudgedAgainstWhatItShowedThen)
{
    auto local = [&](QString text) { return GetParam() ? text : text.replace('.', ','); };
    struct Case {
        const char* what;
        const char* othersTime;  // stored in lane 2 by the first computer; null: none
        bool readAgain;          // the second screen read the heat again since its keys were typed
        bool againstBefore;      // judged against what the screen showed before (empty lane 2)
        CellOutcome outcome;
        const char* stored;      // lane 2's time in the meet afterwards
    };
    const Case cases[] = {
        {"another's time shown only after the keys were typed", "11.02", true, true, CellOutcome::Failed, "11.02"},
        {"another's time never shown", "11.02", false, true, CellOutcome::Failed, "11.02"},
        {"another's time shown before the keys were typed", "11.02", true, false, CellOutcome::Stored, "12.02"},
        {"a lane the reading left as it was", nullptr, true, true, CellOutcome::Stored, "12.02"},
    };
    for (const Case& c : cases) {
        {
            db::Database meet = db::Database::open(path, db::OpenMode::Shared);
            meet.execute("UPDATE Entry SET Fin_Time = 0, Fin_stat = ' ', Fin_place = 0 WHERE Event_ptr = ?", {event});
        }
        RunStation first(prompt(), path, 1, GetParam());
        RunStation second(prompt(), path, 2, GetParam());
        first.open();
        second.open();
        const int row = RoundRowOfLane(second.round.rows, 1, 2);
        const ShownResult before = ShownResultOf(second.round.rows, row);
        if (c.othersTime) {
            ASSERT_EQ(first.type(2, c.othersTime), CellOutcome::Stored) << c.what;
        }
        if (c.readAgain)
            second.open();
        prompt().clear();
        QList<common::StoredElsewhere> gathered;
        const CellOutcome outcome =
            EnterResult(second.session, second.round, second.state, RoundRowOfLane(second.round.rows, 1, 2),
                        local("12.02"), c.againstBefore ? std::optional<ShownResult>(before) : std::nullopt, &gathered);
        EXPECT_EQ(outcome, c.outcome) << c.what;
        db::Database meet = db::Database::open(path, db::OpenMode::Shared);
        EXPECT_NEAR(meet.selectFirst("SELECT Fin_Time FROM Entry WHERE Event_ptr = ? AND Fin_lane = 2", {event})
                        ->toDouble("Fin_Time"),
                    QString::fromLatin1(c.stored).toDouble(), 0.001)
            << c.what;
        EXPECT_TRUE(prompt().texts().isEmpty()) << c.what << ": " << prompt().texts().join('|').toStdString();
        if (c.outcome == CellOutcome::Failed) {
            ASSERT_EQ(gathered.size(), 1) << c.what;
            EXPECT_EQ(gathered.first().where, "Lane 2 (Runner2, Pat)") << c.what;
            EXPECT_EQ(gathered.first().there, local("11.02")) << c.what;
            EXPECT_EQ(gathered.first().typed, local("12.02")) << c.what;
            EXPECT_EQ(second.round.rows.text(RoundRowOfLane(second.round.rows, 1, 2), ResultShown).trimmed(), local("11.02"))
                << c.what << ": the row shows what the meet holds";
        } else {
            EXPECT_TRUE(gathered.isEmpty()) << c.what;
        }
    }
}

// The wind box writes its own heat's reading only, and only over the reading it showed when it
// was typed: another computer's reading of the heat, or of another heat, stands.
TEST_P(SharedRoundSeparatorTest, AHeatWindIsStoredOnlyOverTheReadingTheBoxShowed)
{
    auto local = [&](QString text) { return GetParam() ? text : text.replace('.', ','); };
    {
        db::Database meet = db::Database::open(path, db::OpenMode::Shared);
        meet.execute("UPDATE Meet SET record_windreadings = 1");
        meet.execute("UPDATE Entry SET Fin_heat = 2, Fin_lane = Fin_lane - 4 WHERE Event_ptr = ? AND Fin_lane > 4", {event});
    }
    const auto storedWind = [&](int heat) {
        db::Database meet = db::Database::open(path, db::OpenMode::Shared);
        const auto row = meet.selectFirst("SELECT wind_reading FROM Windreading WHERE Heat_no = ?", {heat});
        return row ? row->text("wind_reading").trimmed() : QStringLiteral("none");
    };
    struct Case {
        const char* what;
        int othersHeat; // the heat the first computer types 1.2 into
        bool readAgain;
        bool againstBefore;
        CellOutcome outcome;
        const char* heatOne;
        const char* heatTwo;
        const char* told;
    };
    const Case cases[] = {
        {"another's reading of the heat", 1, false, false, CellOutcome::Failed, "1.2", "none",
         "The wind of heat 1: another computer stored 1.2 here meanwhile.\rYour -0.5 was not stored; the heat now "
         "shows what the meet holds."},
        {"another's reading of another heat", 2, false, false, CellOutcome::Stored, "-0.5", "1.2", ""},
        {"another's reading shown only after it was typed", 1, true, true, CellOutcome::Failed, "1.2", "none",
         "The wind of heat 1: another computer stored 1.2 here meanwhile.\rYour -0.5 was not stored; the heat now "
         "shows what the meet holds."},
        {"another's reading shown before it was typed", 1, true, false, CellOutcome::Stored, "-0.5", "none", ""},
    };
    for (const Case& c : cases) {
        {
            db::Database meet = db::Database::open(path, db::OpenMode::Shared);
            meet.execute("DELETE FROM Windreading");
        }
        RunStation first(prompt(), path, 1, GetParam());
        RunStation second(prompt(), path, 2, GetParam());
        first.open();
        second.open();
        ASSERT_TRUE(second.round.windPerHeat);
        ASSERT_EQ(second.round.heatCount, 2);
        const QString before = second.round.winds.at(1);
        QString shown;
        ASSERT_EQ(EnterHeatWind(first.session, first.round, c.othersHeat, local("1.2"), shown), CellOutcome::Stored);
        if (c.readAgain)
            second.open();
        prompt().clear();
        const CellOutcome outcome = EnterHeatWind(second.session, second.round, 1, local("-0.5"), shown,
                                                  c.againstBefore ? std::optional<QString>(before) : std::nullopt);
        EXPECT_EQ(outcome, c.outcome) << c.what;
        EXPECT_EQ(storedWind(1), c.heatOne) << c.what;
        EXPECT_EQ(storedWind(2), c.heatTwo) << c.what;
        // A reading is kept and shown with a point whatever the system writes.
        EXPECT_EQ(prompt().texts().join('|'), QString::fromLatin1(c.told)) << c.what;
        EXPECT_EQ(shown, c.outcome == CellOutcome::Stored ? QStringLiteral("-0.5") : QStringLiteral("1.2")) << c.what;
    }
}

// A run-screen user killed while typing results, at any moment: the meet the others go on with
// holds each stored time with its places (never 12.30 placed behind 12.50).
TEST_F(SharedRoundTest, AUserKilledWhileTypingLeavesPlacesThatAgreeWithTheTimes)
{
    QRandomGenerator random(20261230);
    for (int kill = 1; kill <= 4; ++kill) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELMORA_SHARED_ROUND_PATH", path);
        env.insert("VELMORA_SHARED_ROUND_USER", "1");
        env.insert("VELMORA_SHARED_ROUND_PROGRAM", QDir(programDir()).filePath(QStringLiteral("killed")));
        QDir().mkpath(QDir(programDir()).filePath(QStringLiteral("killed")));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SharedRoundKilledTypist.Types"});
        QByteArray out;
        while (!out.contains("GO\n") && child.waitForReadyRead(30000))
            out += child.readAllStandardOutput();
        ASSERT_TRUE(out.contains("GO\n")) << out.constData();
        QThread::msleep(random.bounded(150, 600));
        ::kill(pid_t(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(30000));

        db::Database meet = db::Database::open(path, db::OpenMode::Shared);
        const auto rows = meet.select("SELECT Fin_lane, Fin_Time, Fin_place FROM Entry WHERE Event_ptr = ?", {event});
        int timed = 0;
        for (const db::Row& row : rows) {
            const double time = row.toDouble("Fin_Time");
            int expected = 0;
            if (time > 0) {
                ++timed;
                expected = 1;
                for (const db::Row& other : rows)
                    expected += other.toDouble("Fin_Time") > 0 && other.toDouble("Fin_Time") < time ? 1 : 0;
            }
            EXPECT_EQ(row.toInt("Fin_place"), expected)
                << "kill " << kill << ", lane " << row.toInt("Fin_lane") << ", time " << time;
        }
        EXPECT_GT(timed, 0) << "kill " << kill;
    }
}

// The typist of the test above: types times into lane after lane until it is killed. The
// hundredths are the lane's number, so no two lanes tie.
TEST(SharedRoundKilledTypist, Types)
{
    const QString path = qEnvironmentVariable("VELMORA_SHARED_ROUND_PATH");
    if (path.isEmpty())
        GTEST_SKIP() << "runs only as a process started by another test";
    files::overrideFolders(qEnvironmentVariable("VELMORA_SHARED_ROUND_PROGRAM"), QFileInfo(path).absolutePath());
    ui::ScriptedPrompt prompt;
    RunStation station(prompt, path, qEnvironmentVariableIntValue("VELMORA_SHARED_ROUND_USER"), true);
    station.open();
    ASSERT_TRUE(station.round.lockHeld);
    std::printf("GO\n");
    std::fflush(stdout);
    QRandomGenerator random;
    for (int lane = 1;; lane = lane % Lanes + 1) {
        const QString time = QStringLiteral("%1.%2%3").arg(10 + random.bounded(3)).arg(random.bounded(10)).arg(lane);
        ASSERT_EQ(station.type(lane, time), CellOutcome::Stored) << prompt.texts().join('|').toStdString();
    }
}

// The typist of the test above, run as a process of its own.
TEST(SharedRoundTypist, Types)
{
    const QString path = qEnvironmentVariable("VELMORA_SHARED_ROUND_PATH");
    if (path.isEmpty())
        GTEST_SKIP() << "runs only as a process started by another test";
    const int user = qEnvironmentVariableIntValue("VELMORA_SHARED_ROUND_USER");
    files::overrideFolders(qEnvironmentVariable("VELMORA_SHARED_ROUND_PROGRAM"), QFileInfo(path).absolutePath());
    ui::ScriptedPrompt prompt;
    RunStation station(prompt, path, user, true);
    station.open();
    ASSERT_TRUE(station.round.lockHeld);
    const qint64 startAt = qEnvironmentVariable("VELMORA_SHARED_ROUND_START").toLongLong();
    QThread::msleep(std::clamp<qint64>(startAt - QDateTime::currentMSecsSinceEpoch(), 0, 10000));
    QRandomGenerator random(quint32(user * 7919));
    int typed = 0;
    int failed = 0;
    // Each user types the lanes of one half of the heat, over and over, as fast as officials go.
    const QDeadlineTimer deadline(3000);
    for (int lane = user; !deadline.hasExpired(); lane = lane + 2 > Lanes ? user : lane + 2) {
        const QString time = QStringLiteral("%1.%2").arg(10 + random.bounded(3)).arg(random.bounded(10, 99));
        station.type(lane, time) == CellOutcome::Stored ? ++typed : ++failed;
        QThread::msleep(random.bounded(5, 30));
    }
    ReleaseRoundLock(station.session, station.round);
    std::printf("TYPED %d FAILED %d\n", typed, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join('|').toStdString();
}

} // namespace
} // namespace velmora::test
