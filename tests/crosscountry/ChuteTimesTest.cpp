/*
 * Drives ChuteTimes against a small meet and compares three results: the list in ChuteTimeArray,
 * the stored CCtime and CCrank rows, and the texts given to the scripted prompt. The usual order
 * is to store rows, set the chute and the mode flags, load, edit and save, because a load goes by
 * the flags standing at that moment. Two computers are played by a second ChuteTimes on the same
 * session, loaded before either one saves. The tests of time texts and of downloaded files need no
 * race and call their functions directly, the latter on a temporary directory.
 */
#include "../run/RunTest.h"

#include "crosscountry/ChuteTimes.h"
#include "crosscountry/TimerDownloads.h"
#include "platform/files/TextFile.h"

#include <QDir>
#include <QFile>

#include <functional>

using namespace velmora::crosscountry;
using namespace velmora::crosscountry::TimeColumn;

namespace velmora::test {
namespace {

// A boys' 5000 m race (event 9B) with boys 11 (Ames, of North), 12 (Birch, of team 99 that is
// not there) and 13 (Cole), and girl 57 (Dale).
class ChuteTimesTest : public RunTest {
protected:
    // The team row comes before the athletes because its key goes into their Team_no. Nothing is
    // loaded here, so a test can still store rows and choose its mode; a test that leaves ChuteNo
    // alone works on chute 1. With Enter_ages on, the age 15 given to all four athletes becomes
    // part of the expected names, as in "Ames, Pat 15".
    void SetUp() override
    {
        RunTest::SetUp();
        setMeet({{"Enter_ages", true}, {"check_times", false}});
        race = addEvent({{"Event_no", 9}, {"Event_ltr", "B"}, {"Event_stroke", "C"}, {"Event_dist", 5000.0}});
        north = addRow("Team", {{"Team_name", "NORTH HIGH"}, {"Team_abbr", "NOR"}});
        ames = athlete("Ames", "M", 11, north);
        birch = athlete("Birch", "M", 12, 99);
        cole = athlete("Cole", "M", 13, north);
        dale = athlete("Dale", "F", 57, north);
        times.EventPtr = race;
    }
    qint64 athlete(const char* last, const char* sex, int number, qint64 team)
    {
        return addRow("Athlete", {{"Last_name", last}, {"First_name", "Pat"}, {"Ath_Sex", sex}, {"Comp_no", number},
                                  {"Team_no", team}, {"Ath_age", 15}});
    }
    // Leaves out time, place and sex, so any of these that storedRanks() shows later was written
    // by the code under test.
    void rank(int chute, int chuteRank, qint64 athNo)
    {
        addRow("CCrank", {{"Event_ptr", race}, {"Ath_no", athNo}, {"Chute_no", chute}, {"Chute_rank", chuteRank}});
    }
    // An ordinary chute time is kept by position alone and has athlete 0. A select time is stored
    // under chute 11 and names its runner.
    void time(int chute, int chuteRank, double seconds, bool hand = false, qint64 athNo = 0)
    {
        addRow("CCtime", {{"Event_ptr", race}, {"Ath_no", athNo}, {"Chute_no", chute}, {"Chute_rank", chuteRank},
                          {"Fin_Time", seconds}, {"Fin_hand", hand}});
    }
    // Columns 0 to 11 of a row.
    QString row(int r) const
    {
        // A blank cell holds one space, which is why expected rows contain "| |". The cells that
        // matter most run: rank, chute, Comp#, time, name, then after a blank one team, team
        // number, athlete number, seconds, hand mark and sort key.
        QStringList cells;
        for (int c = Rank; c <= SortKey; ++c)
            cells << times.ChuteTimeArray.text(r, c);
        return cells.join('|');
    }
    // Comp#/time of rows 1 to n.
    QString shown(int n) const
    {
        // Trimming makes blank cells vanish: an empty row reads "/", a runner without a time
        // "13/", and a time without a known runner "0/9:59.50".
        QStringList out;
        for (int r = 1; r <= n; ++r)
            out << times.ChuteTimeArray.text(r, CompNo).trimmed() + '/' + times.ChuteTimeArray.text(r, Time).trimmed();
        return out.join(' ');
    }
    // One word a row, chute.rank:athlete:seconds, with an h for a hand time: "2.2:0:601h" is chute
    // 2, rank 2, no athlete, 601 seconds by hand.
    QString storedTimes(const char* where = "1 = 1")
    {
        QStringList out;
        for (const db::Row& r : meet().select(QString("SELECT * FROM CCtime WHERE %1 ORDER BY Chute_no, Chute_rank").arg(where)))
            out << QString("%1.%2:%3:%4%5").arg(r.text("Chute_no"), r.text("Chute_rank"), r.text("Ath_no"),
                                                QString::number(r.toDouble("Fin_Time")), r.toBool("Fin_hand") ? "h" : "");
        return out.join(' ');
    }
    // One word a row, chute.rank:athlete:seconds:place:sex. The place is read as text, so a runner
    // without one shows an empty field, as in "1.1:%A:101::M", while a missing time reads as 0.
    QString storedRanks()
    {
        QStringList out;
        for (const db::Row& r : meet().select("SELECT * FROM CCrank ORDER BY Chute_no, Chute_rank"))
            out << QString("%1.%2:%3:%4:%5:%6").arg(r.text("Chute_no"), r.text("Chute_rank"), r.text("Ath_no"),
                                                    QString::number(r.toDouble("Fin_Time")), r.text("Fin_place"),
                                                    r.text("Ath_sex"));
        return out.join(' ');
    }
    // Database keys are known only at run time, so expected texts carry %N, %A, %B, %C and %D. The
    // text is taken by value because replace() changes it in place.
    QString ids(QString text) const
    {
        return text.replace("%N", QString::number(north)).replace("%A", QString::number(ames))
            .replace("%B", QString::number(birch)).replace("%C", QString::number(cole))
            .replace("%D", QString::number(dale));
    }

    ChuteTimes times{session};
    qint32 race = 0;
    qint64 north = 0, ames = 0, birch = 0, cole = 0, dale = 0;
};

// The key is the time in hundredths, padded to nine digits so that comparing keys as text gives
// the order of the times.
TEST(TimeTexts, KeysComeFromTheExactDecimalOfTheSingle)
{
    // A single cannot hold most of these decimals: 16.07F is really about 16.0699997, and cutting
    // off after multiplying by 100 would give 1606 where the key must be 1607. 123456.7F is
    // 123456.703125, yet its text must be the short "123456.7".
    const struct {
        float value;
        const char* key;
        const char* seconds;
    } cases[] = {
        {61.25F, "000006125", "61.25"}, {0.0F, "000000000", "0"},       {1084.37F, "000108437", "1084.37"},
        {0.1F, "000000010", "0.1"},     {65.3F, "000006530", "65.3"},   {3599.99F, "000359999", "3599.99"},
        {900.0F, "000090000", "900"},   {16.07F, "000001607", "16.07"}, {123456.7F, "012345670", "123456.7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeSortKey(c.value), c.key) << c.value;
        EXPECT_EQ(SecondsText(c.value), c.seconds) << c.value;
    }
}

// The 160 rows are there before any load. An empty row has the key 999999999, so it sorts behind
// the times, whereas a time of zero has the key 000000000.
TEST_F(ChuteTimesTest, AnEmptyListHoldsItsNumbersAndNoTimeKeys)
{
    ASSERT_EQ(times.ChuteTimeArray.rowCount(), 160);
    EXPECT_EQ(row(1), "1| | | | | | |0|0|0| |999999999");
    EXPECT_EQ(row(160), "160| | | | | | |0|0|0| |999999999");
}

// Rows are filled one after another, not by stored rank: the zero time of rank 2 is passed over,
// so the time of rank 3 lands in row 2. 901.25 seconds is 15 minutes and 1.25 seconds, shown as
// 15:01.25; a hand time is shown to the tenth with an h.
TEST_F(ChuteTimesTest, TheTimesOfAChuteAreListedWithoutZeroTimes)
{
    time(2, 1, 901.25);
    time(2, 2, 0);
    time(2, 3, 905.5, true);
    time(1, 1, 800); // another chute
    time(11, 1, 700, false, ames); // a select time
    times.ChuteNo = 2;
    EXPECT_EQ(times.MatchRanksAndTimes(), TimeLoad::Filled);
    EXPECT_EQ(row(1), "1|2|0|15:01.25|Unknown  | | |0|0|901.25| |000090125");
    EXPECT_EQ(row(2), "2|2|0|15:05.5h|Unknown  | | |0|0|905.5|H|000090550");
    EXPECT_EQ(row(3), "3| | | | | | |0|0|0| |999999999");
    EXPECT_EQ(times.EventNumberText, "9B");
    // Filling the list by a load is no edit, so there is nothing to save yet.
    EXPECT_FALSE(times.DataChanged);
    EXPECT_TRUE(prompt().texts().isEmpty());
}

// A time whose athlete is gone stays in the list with Comp# and athlete number 0, while one stored
// for -9 is passed over. The chute column shows 1 although the rows are stored under chute 11.
TEST_F(ChuteTimesTest, SelectTimesShowTheirRunnersOrUnknownWhenTheAthleteIsGone)
{
    time(11, 1, 700, false, ames);
    time(11, 2, 710, false, 9999);
    time(11, 3, 720, false, -9); // stored, but not shown again
    time(1, 1, 800);
    times.SelectTimes = true;
    EXPECT_EQ(times.MatchRanksAndTimes(), TimeLoad::Filled);
    EXPECT_EQ(row(1), ids("1|1|11|11:40.00|Ames, Pat 15| |North High|%N|%A|700| |000070000"));
    EXPECT_EQ(row(2), "2|1|0|11:50.00|Unknown  | | |0|0|710| |000071000");
    EXPECT_EQ(row(3), "3| | | | | | |0|0|0| |999999999");
}

TEST_F(ChuteTimesTest, AListGrowsByTenRowsAsItNearsItsEnd)
{
    for (int k = 1; k <= 175; ++k)
        time(1, k, 600 + k);
    times.MatchRanksAndTimes();
    // 185 is the 175 filled rows plus ten empty ones, so the length follows the number of times
    // and not steps of ten from 160.
    EXPECT_EQ(times.ChuteTimeArray.lastRow(), 185);
    // The last time stored is 600 + 175 = 775 seconds.
    EXPECT_EQ(times.ChuteTimeArray.text(175, Seconds), "775");
    EXPECT_EQ(times.ChuteTimeArray.text(176, SortKey), "999999999");
}

// The n-th runner gets the n-th time. Times left over get the unknown runner -9, runners left over
// stay without a time, and a note tells the counts whenever they differ.
TEST_F(ChuteTimesTest, MatchingPairsRanksAndTimesByPosition)
{
    const struct {
        int ranks, timesCount;
        const char* note;
        const char* rows;
    } cases[] = {
        {3, 5, "Note: Only 3 competitors and 5 times have been entered for chute 2\rThe lists will be adjusted",
         "11/1:40.00 12/1:41.00 13/1:42.00 -9/1:43.00 -9/1:44.0h"},
        // The third runner has no time: none is put in for him.
        {3, 2,
         "Note: Only 3 competitors and 2 times have been entered for chute 2\rThe lists will be adjusted\r"
         "1 competitor has no time.",
         "11/1:40.00 12/1:41.00 13/"},
        {3, 3, nullptr, "11/1:40.00 12/1:41.00 13/1:42.00"},
    };
    // Both tables are emptied for each case, as the rows of the case before would otherwise add to
    // the counts in the note.
    for (const auto& c : cases) {
        meet().execute("DELETE FROM CCrank");
        meet().execute("DELETE FROM CCtime");
        prompt().clear();
        const qint64 runners[] = {ames, birch, cole};
        for (int k = 1; k <= c.ranks; ++k)
            rank(2, k * 3, runners[k - 1]); // gaps in the chute ranks do not count
        // Times run 100, 101 and so on. Only the fifth is a hand time, so the first case ends in
        // "1:44.0h" and shows that the hand mark travels with its time to an unknown runner.
        for (int k = 1; k <= c.timesCount; ++k)
            time(2, k, 99 + k, k == 5);
        times.MatchRanksTimes = true;
        times.ChuteNo = 2;
        times.EmptyList();
        EXPECT_EQ(times.MatchRanksAndTimes(), TimeLoad::Filled);
        EXPECT_EQ(shown(std::max(c.ranks, c.timesCount)), c.rows);
        EXPECT_EQ(prompt().texts(), c.note ? QStringList{c.note} : QStringList{});
    }
    // Still the list of the last case. Birch's team 99 has no row: the team name is blank, but the
    // number 99 is kept.
    EXPECT_EQ(row(2), ids("2|2|12|1:41.00|Birch, Pat 15| | |99|%B|101| |000010100"));
}

TEST_F(ChuteTimesTest, MoreTimesThanRanksGiveUnknownRunnersAndMoreRanksLeaveTheLastRunnersUntimed)
{
    rank(1, 1, ames);
    rank(1, 2, 9999); // an athlete no longer in the meet
    time(1, 1, 100);
    time(1, 2, 101.5, true);
    time(1, 3, 102);
    times.MatchRanksTimes = true;
    times.MatchRanksAndTimes();
    // The deleted athlete shows as -9, but the row keeps his number 9999; row 3, made up for a
    // time without a rank, has -9 in both places.
    EXPECT_EQ(row(2), "2|1|-9|1:41.5h|Unknown  | | |0|9999|101.5|H|000010150");
    EXPECT_EQ(row(3), "3|1|-9|1:42.00|Unknown  | | |0|-9|102| |000010200");
    meet().execute("DELETE FROM CCtime WHERE Chute_rank > 1");
    times.EmptyList();
    times.MatchRanksAndTimes();
    EXPECT_EQ(shown(2), "11/1:40.00 -9/");
    // A runner without a time has the key 000000000, not the 999999999 of an empty row, so sorting
    // by key puts him ahead of the timed runners instead of among the empty rows.
    EXPECT_EQ(row(2), "2|1|-9| |Unknown  | | |0|9999|0| |000000000");
}

// With one chute there is nothing else to choose, so the load answers Closed; with several it
// answers Empty, so that another can be picked. When both lists are missing, as in the second
// case, only the times are named.
TEST_F(ChuteTimesTest, AChuteWithoutDataClosesARaceOfOneChuteAndKeepsSeveral)
{
    const struct {
        bool ranks, timesToo, multiple;
        TimeLoad load;
        const char* message;
    } cases[] = {
        {true, false, false, TimeLoad::Closed, "No times have been entered for chute 1.\rSelect another chute or exit and "
                                               "use the Times selection to enter a list of times for this chute."},
        {false, false, true, TimeLoad::Empty, "No times have been entered for chute 1.\rSelect another chute or exit and "
                                              "use the Times selection to enter a list of times for this chute."},
        {false, true, false, TimeLoad::Closed, "No ranks have been entered for chute 1.\rSelect another chute or exit and "
                                               "use the Ranks selection to enter athletes with their order of finish."},
        {false, true, true, TimeLoad::Empty, "No ranks have been entered for chute 1.\rSelect another chute or exit and "
                                             "use the Ranks selection to enter athletes with their order of finish."},
    };
    for (const auto& c : cases) {
        meet().execute("DELETE FROM CCrank");
        meet().execute("DELETE FROM CCtime");
        prompt().clear();
        if (c.ranks)
            rank(1, 1, ames);
        if (c.timesToo)
            time(1, 1, 100);
        times.MatchRanksTimes = true;
        times.MultipleChutes = c.multiple;
        times.EmptyList();
        EXPECT_EQ(times.MatchRanksAndTimes(), c.load);
        EXPECT_EQ(prompt().texts(), QStringList{c.message});
        // The half that was stored is not shown either: with a rank but no time, row 1 stays
        // empty.
        EXPECT_EQ(row(1), "1| | | | | | |0|0|0| |999999999");
    }
}

// Merging takes the ranks and times of chutes 1 to 3, pairs them within their chute, sorts the
// pairs by key and numbers the places 1 to 5 through the whole race. Dale, without a time, has key
// 0 and gets place 1. Birch and the unknown runner share 905 seconds and the key 000090500, and
// Birch of chute 1 stands first.
TEST_F(ChuteTimesTest, MergingOrdersAllChutesByTimeAndWritesThePlaces)
{
    rank(1, 1, ames);
    rank(1, 2, birch);
    rank(2, 1, cole);
    rank(2, 2, -9);
    rank(3, 1, dale); // a rank without a time comes first
    time(1, 1, 900);
    time(1, 2, 905, true);
    time(2, 1, 902);
    time(2, 2, 905);
    time(11, 1, 1, false, ames); // select times never match a rank
    times.MatchRanksTimes = times.MergeChutes = true;
    // Writes times and places into CCrank by itself: no Save follows, yet the stored ranks below
    // carry them.
    times.MergeAllChutes();
    EXPECT_EQ(shown(5), "57/ 11/15:00.00 13/15:02.00 12/15:05.0h -9/15:05.00");
    EXPECT_EQ(row(1), ids("1|3|57| |Dale, Pat 15| |North High|%N|%D|0| |000000000"));
    EXPECT_EQ(row(5), "5|2|-9|15:05.00|Unknown  | | |0|-9|905| |000090500");
    EXPECT_EQ(times.ChuteTimeArray.lastRow(), 50);
    EXPECT_EQ(row(6), "6| | | | | | |0|0|0| |999999999");
    EXPECT_EQ(storedRanks(), ids("1.1:%A:900:2: 1.2:%B:905:4: 2.1:%C:902:3: 2.2:-9:905:5: 3.1:%D:0:1:"));
    // storedRanks() does not show the hand mark, so it is checked apart.
    EXPECT_TRUE(meet().selectFirst("SELECT Fin_hand FROM CCrank WHERE Ath_no = ?", {birch})->toBool("Fin_hand"));
    // Opened again without a change: the same places.
    times.MergeAllChutes();
    EXPECT_EQ(storedRanks(), ids("1.1:%A:900:2: 1.2:%B:905:4: 2.1:%C:902:3: 2.2:-9:905:5: 3.1:%D:0:1:"));
    EXPECT_FALSE(times.DataChanged);
}

// Twelve ranks give a list of 50 rows, 45 ranks a list of 45. No times are stored, and the ranks
// are spread over chutes 1 and 2, so the length follows the ranks of both chutes together.
TEST_F(ChuteTimesTest, AMergedListHasFiftyRowsAtLeast)
{
    for (const int n : {12, 45}) {
        meet().execute("DELETE FROM CCrank");
        for (int k = 1; k <= n; ++k)
            rank(1 + k % 2, k, ames);
        times.MergeAllChutes();
        EXPECT_EQ(times.ChuteTimeArray.lastRow(), n == 12 ? 50 : 45);
    }
}

TEST_F(ChuteTimesTest, SavedTimesAreStoredInTimeOrderAndShownSo)
{
    time(1, 1, 500); // another chute stays
    times.ChuteNo = 2;
    times.MatchRanksAndTimes();
    for (const auto& [row, text] : std::initializer_list<std::pair<int, const char*>>{{1, "10:05"}, {2, "9:59.5"}, {4, "10:01h"}})
        EXPECT_EQ(times.UpdateTime(row, text), ChuteTimes::TypedTime::Taken);
    EXPECT_TRUE(times.DataChanged);
    // The answer must be queued before Save, which asks its question while it runs.
    prompt().queueAnswer(ui::Answer::Yes); // row 3 closed up on purpose
    EXPECT_EQ(times.Save(), TimeLoad::Filled);
    // The question speaks of rank 2, not 3, because the times are sorted as they are stored:
    // 9:59.5, then 10:01h of row 4, then 10:05 of row 1.
    EXPECT_TRUE(prompt().lastText().startsWith("Row 3 is empty, with times after it.\rSaved as it is, the list closes "
                                               "up and each time after it moves up: the time of row 4 is stored for "
                                               "rank 2, and Match gives it to the runner of rank 2."));
    EXPECT_EQ(storedTimes(), "1.1:0:500 2.1:0:599.5 2.2:0:601h 2.3:0:605");
    EXPECT_EQ(shown(4), "0/9:59.50 0/10:01.0h 0/10:05.00 /");
    EXPECT_FALSE(times.DataChanged);
    EXPECT_TRUE(times.Saved);
}

// Two computers on one chute's times, or on the select times: Save stores a row this window
// changed only where the meet still holds the time the row showed; another computer's time
// stored there meanwhile stands and is named; a row this window left as it was takes the meet's.
TEST_F(ChuteTimesTest, SaveStoresATimeOnlyOverTheTimeItsRowShowedAndLeavesAnotherComputersTimes)
{
    // One race between two windows: both load the same list, the other edits and saves, then this
    // one edits and saves. `stored` is what CCtime must hold at the end, `told` the message to
    // this window, empty when nothing was refused.
    struct Case {
        const char* what;
        bool select;
        std::function<void(ChuteTimes&)> others; // what the other computer types and saves
        std::function<void(ChuteTimes&)> mine;   // what this window types before its save
        const char* stored;
        const char* told;
    };
    // In the first case both windows saw row 2 empty; the meet now holds 610 there, so the 620
    // typed here is turned away. Equal times on both sides are no conflict and bring no message.
    // For select times the row counts with its runner, so the message names the Comp# as well as
    // the time.
    const Case cases[] = {
        {"another's time where one is typed here", false, [](ChuteTimes& o) { o.UpdateTime(2, "10:10"); },
         [](ChuteTimes& m) { m.UpdateTime(2, "10:20"); }, "1.1:0:600 1.2:0:610",
         "Rank 2: another computer stored 10:10.00 here meanwhile.\rYour 10:20.00 was not stored; the list now shows "
         "what the meet holds."},
        {"another's time where this window typed nothing", false, [](ChuteTimes& o) { o.UpdateTime(1, "9:50"); },
         [](ChuteTimes& m) { m.UpdateTime(2, "10:20"); }, "1.1:0:590 1.2:0:620", ""},
        {"the same time typed on both", false, [](ChuteTimes& o) { o.UpdateTime(2, "10:10"); },
         [](ChuteTimes& m) { m.UpdateTime(2, "10:10"); }, "1.1:0:600 1.2:0:610", ""},
        {"another's select time", true,
         [](ChuteTimes& o) {
             o.UpdateTime(2, "8:00");
             o.UpdateCompNo(2, "12");
         },
         [](ChuteTimes& m) {
             m.UpdateTime(2, "8:10");
             m.UpdateCompNo(2, "13");
         },
         "11.1:%A:400 11.2:%B:480",
         "Rank 2: another computer stored 12 8:00.00 here meanwhile.\rYour 13 8:10.00 was not stored; the list now "
         "shows what the meet holds."},
        {"nobody else", false, [](ChuteTimes&) {}, [](ChuteTimes& m) { m.UpdateTime(2, "10:20"); },
         "1.1:0:600 1.2:0:620", ""},
    };
    for (const Case& c : cases) {
        meet().execute("DELETE FROM CCtime");
        if (c.select)
            time(11, 1, 400, false, ames);
        else
            time(1, 1, 600);
        times.SelectTimes = c.select;
        times.EmptyList();
        ASSERT_EQ(times.Load(), TimeLoad::Filled) << c.what;
        // Must load before either window saves, so that both start from the same stored times.
        ChuteTimes other(session);
        other.EventPtr = race;
        other.SelectTimes = c.select;
        ASSERT_EQ(other.Load(), TimeLoad::Filled) << c.what;
        c.others(other);
        ASSERT_EQ(other.Save(), TimeLoad::Filled) << c.what;
        // Drops whatever the other window's save showed, so the texts compared below come from
        // this window alone.
        prompt().clear();
        c.mine(times);
        // A refused row does not make the save fail: the result is Filled, with the list loaded
        // again from the meet.
        EXPECT_EQ(times.Save(), TimeLoad::Filled) << c.what;
        EXPECT_EQ(storedTimes().toStdString(), ids(c.stored).toStdString()) << c.what;
        EXPECT_EQ(prompt().texts().join('|').toStdString(), c.told) << c.what;
    }
}

// Two computers on one chute's times: the rows asked about are those of the list as the save
// would store it, read in its transaction. A time row left empty here that another computer
// filled meanwhile is no gap; a time another computer took out meanwhile leaves one.
TEST_F(ChuteTimesTest, SaveAsksAboutTheTimeRowsLeftEmptyInTheListAsTheMeetWouldHoldIt)
{
    // In the first case row 2 is empty here but holds 10:10 in the meet by the time of the save,
    // so no question comes. In the second this window still shows 10:10 in row 2, but did not
    // change it, so the row follows the meet and becomes a gap before row 3.
    const struct {
        const char* what;
        int stored; // the chute's times both computers loaded: 10:00, 10:10, ...
        std::function<void(ChuteTimes&)> others;
        const char* asked; // the question's first line, or nothing
        const char* saved;
    } cases[] = {
        {"another fills the row left empty here", 1, [](ChuteTimes& o) { o.UpdateTime(2, "10:10"); }, "",
         "1.1:0:600 1.2:0:610 1.3:0:620"},
        {"another takes the time of row 2 out", 2, [](ChuteTimes& o) { o.Delete(2); },
         "Row 2 is empty, with times after it.", "1.1:0:600 1.2:0:620"},
    };
    for (const auto& c : cases) {
        meet().execute("DELETE FROM CCtime");
        for (int k = 1; k <= c.stored; ++k)
            time(1, k, 590 + 10 * k);
        times.EmptyList();
        ASSERT_EQ(times.Load(), TimeLoad::Filled) << c.what;
        ChuteTimes other(session);
        other.EventPtr = race;
        ASSERT_EQ(other.Load(), TimeLoad::Filled) << c.what;
        c.others(other);
        ASSERT_EQ(other.Save(), TimeLoad::Filled) << c.what;
        prompt().clear();
        times.UpdateTime(3, "10:20");
        prompt().queueAnswer(ui::Answer::Yes);
        EXPECT_EQ(times.Save(), TimeLoad::Filled) << c.what;
        // Only a question whose default is No counts as the question about gaps; any other prompt
        // reads as nothing asked.
        const QString asked =
            prompt().shown().isEmpty() || prompt().shown().first().kind != ui::ScriptedPrompt::Kind::YesNoDefaultNo
                ? QString()
                : prompt().shown().first().text.section('\r', 0, 0);
        EXPECT_EQ(asked.toStdString(), c.asked) << c.what;
        EXPECT_EQ(storedTimes().toStdString(), c.saved) << c.what;
    }
}

// A chute's times, and the runners they are matched with, are kept by position: a row left empty
// among them (a time answered No while the official typed on, a runner taken out, a time
// cleared) is named at Save, and the list is closed up over it only on a Yes chosen on purpose.
// No, the question's default, stores nothing and leaves the list as typed, that row current.
TEST_F(ChuteTimesTest, SaveClosesARowLeftEmptyAmongTheTimesOrRunnersOnlyOnPurpose)
{
    const QString no = "\rNo saves nothing, so that the row can be filled or deleted.\r\rClose up the list and save ?";
    // With times alone, the later times move up a rank. When the second runner's time is cleared,
    // CCrank still gives 103 seconds to Cole, but CCtime closes up and holds 103 at rank 2,
    // Birch's position. When the second runner is taken out, his time of 102 goes with him and
    // Cole moves to rank 2.
    const struct {
        const char* what;
        bool match;
        std::function<void(ChuteTimes&)> edit;
        QString question;
        const char* closedUp; // the chute's times, and its ranks when matched, once closed up
    } cases[] = {
        {"times, row 4 left empty", false,
         [](ChuteTimes& t) {
             for (const auto& [row, text] : std::initializer_list<std::pair<int, const char*>>{
                      {1, "15:01"}, {2, "15:02"}, {3, "15:03"}, {5, "15:05"}, {6, "15:06"}})
                 t.UpdateTime(row, text);
         },
         "Row 4 is empty, with times after it.\rSaved as it is, the list closes up and each time after it moves up: "
         "the time of row 5 is stored for rank 4, and Match gives it to the runner of rank 4." + no,
         "1.1:0:901 1.2:0:902 1.3:0:903 1.4:0:905 1.5:0:906"},
        {"match, the second runner's time cleared", true, [](ChuteTimes& t) { t.UpdateTime(2, ""); },
         "The runner of row 2 has no time, with times after it.\rSaved as it is, each time after it goes to a runner "
         "before its own: the time of row 3 is stored for the runner of row 2." + no,
         "1.1:0:101 1.2:0:103 | 1.1:%A:101:1:M 1.2:%B:0:2:M 1.3:%C:103:3:M"},
        {"match, the second runner taken out", true, [](ChuteTimes& t) { t.UpdateCompNo(2, "0"); },
         "Row 2 has no runner, with runners after it.\rSaved as it is, the list closes up and each runner after it "
         "moves up: the runner of row 3 is stored with rank 2." + no,
         "1.1:0:101 1.2:0:103 | 1.1:%A:101:1:M 1.2:%C:103:2:M"},
    };
    for (const auto& c : cases) {
        // Both answers start from freshly stored rows and the same edit, so the outcomes differ by
        // the answer alone.
        for (const ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
            meet().execute("DELETE FROM CCrank");
            meet().execute("DELETE FROM CCtime");
            if (c.match) {
                for (const auto& [k, athlete] : {std::pair{1, ames}, std::pair{2, birch}, std::pair{3, cole}}) {
                    rank(1, k, athlete);
                    time(1, k, 100 + k);
                }
            }
            // Taken before the edit, to prove that a No changes neither table.
            const QString before = storedTimes() + " | " + storedRanks();
            times.MatchRanksTimes = c.match;
            times.EmptyList();
            times.MatchRanksAndTimes();
            c.edit(times);
            // Taken after the edit and before the save: a No must leave the list exactly so, the
            // gap included.
            const QString typed = shown(6);
            prompt().clear();
            prompt().queueAnswer(answer);
            const TimeLoad saved = times.Save();
            // Asked first; a match loaded again afterwards may note its runners without a time.
            ASSERT_FALSE(prompt().shown().isEmpty()) << c.what;
            EXPECT_EQ(prompt().shown().first().kind, ui::ScriptedPrompt::Kind::YesNoDefaultNo) << c.what;
            EXPECT_EQ(prompt().shown().first().text, c.question) << c.what;
            if (answer == ui::Answer::No) {
                EXPECT_EQ(saved, TimeLoad::Refused) << c.what;
                EXPECT_EQ(prompt().shown().size(), 1) << c.what;
                EXPECT_EQ(storedTimes() + " | " + storedRanks(), before) << c.what;
                EXPECT_EQ(shown(6), typed) << c.what;
                EXPECT_TRUE(times.DataChanged) << c.what;
                // The first row of the gap is kept for the window to go to; after a save that went
                // through it is 0 again.
                EXPECT_EQ(times.FirstEmptyRow, c.match ? 2 : 4) << c.what;
            } else {
                EXPECT_EQ(saved, TimeLoad::Filled) << c.what;
                const QString stored = c.match ? storedTimes() + " | " + storedRanks() : storedTimes();
                EXPECT_EQ(stored, ids(c.closedUp)) << c.what;
                EXPECT_EQ(times.FirstEmptyRow, 0) << c.what;
            }
        }
    }
    EXPECT_EQ(prompt().unexpected(), 0);
}

// Select times are stored by runner, so row 3, which has a time but no Comp#, is dropped without a
// question, and row 4 moves up to rank 3. The unknown runner -9 is stored with 500 seconds, but
// the list loaded after the save does not show him.
TEST_F(ChuteTimesTest, SelectTimesAreStoredInChute11WithTheirRunners)
{
    time(1, 1, 500);
    time(11, 1, 400, false, cole);
    times.SelectTimes = true;
    times.MatchRanksAndTimes();
    times.UpdateTime(2, "8:00");
    times.UpdateCompNo(2, "11");
    times.UpdateTime(3, "8:10"); // no runner: not stored
    times.UpdateTime(4, "8:20");
    times.UpdateCompNo(4, "-9");
    times.Save();
    EXPECT_EQ(storedTimes(), ids("1.1:0:500 11.1:%C:400 11.2:%A:480 11.3:-9:500"));
    EXPECT_EQ(shown(3), "13/6:40.00 11/8:00.00 /");
}

// The third time has no rank and comes in with the runner -9; typing 0 empties that runner, and
// the save then drops the time of 103. Places are written only when the race has one chute, as the
// order within one of several chutes is not the order of the race.
TEST_F(ChuteTimesTest, MatchSavesPlaceARaceOfOneChuteAndDropTimesWithoutARunner)
{
    for (const bool multiple : {false, true}) {
        meet().execute("DELETE FROM CCrank");
        meet().execute("DELETE FROM CCtime");
        rank(1, 1, ames);
        rank(1, 2, birch);
        for (int k = 1; k <= 3; ++k)
            time(1, k, 100 + k);
        times.MatchRanksTimes = true;
        times.MultipleChutes = multiple;
        times.EmptyList();
        times.MatchRanksAndTimes();
        times.UpdateCompNo(3, "0"); // the third time keeps no runner
        times.Save();
        EXPECT_EQ(storedRanks(), multiple ? ids("1.1:%A:101::M 1.2:%B:102::M") : ids("1.1:%A:101:1:M 1.2:%B:102:2:M"));
        EXPECT_EQ(storedTimes(), "1.1:0:101 1.2:0:102");
    }
}

// An inserted row belongs to no chute, so its runner is stored as rank 1 of chute 10. The others
// keep their own chutes while their times change.
TEST_F(ChuteTimesTest, AMergedRowAddedByInsertGoesToChute10)
{
    rank(1, 1, ames);
    rank(2, 1, birch);
    time(1, 1, 900);
    time(2, 1, 910);
    times.MatchRanksTimes = times.MergeChutes = times.MultipleChutes = true;
    times.MergeAllChutes();
    times.Insert(2);
    times.UpdateCompNo(2, "13");
    times.UpdateTime(2, "15:05");
    // Ames is given a time behind Birch: ranks and times follow him.
    times.UpdateTime(1, "15:20");
    times.Save();
    // Places are written here although the race has several chutes, since a merged list covers
    // them all: Cole with 905 is first, Birch with 910 second, Ames with 920 third.
    EXPECT_EQ(storedRanks(), ids("1.1:%A:920:3:M 2.1:%B:910:2:M 10.1:%C:905:1:M"));
    EXPECT_EQ(storedTimes(), "1.1:0:920 2.1:0:910 10.1:0:905");
    EXPECT_EQ(shown(3), "13/15:05.00 12/15:10.00 11/15:20.00");
    EXPECT_EQ(times.ChuteTimeArray.text(1, Chute), "10");
}

TEST_F(ChuteTimesTest, AFailingSaveLeavesRanksAndTimesAsTheyWere)
{
    rank(1, 1, ames);
    time(1, 1, 100);
    times.MatchRanksTimes = true;
    times.MatchRanksAndTimes();
    times.UpdateTime(1, "2:00");
    const QString ranksBefore = storedRanks();
    // Makes the write of the times fail inside Save. That the ranks are unchanged afterwards shows
    // that both tables are written in one transaction and rolled back together.
    meet().execute("CREATE TEMP TRIGGER refuse BEFORE INSERT ON CCtime BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_ANY_THROW(times.Save());
    EXPECT_EQ(storedRanks(), ranksBefore);
    EXPECT_EQ(storedTimes(), "1.1:0:100");
    // The typed time of 120 seconds stays in the list and still counts as unsaved, so the official
    // can save again without typing it anew.
    EXPECT_TRUE(times.DataChanged);
    EXPECT_EQ(times.ChuteTimeArray.text(1, Seconds), "120");
}

TEST_F(ChuteTimesTest, TypedTimesAndNumbersFillTheirCells)
{
    times.MatchRanksAndTimes();
    using Typed = ChuteTimes::TypedTime;
    // The cases run on the same row and build on each other: the refused "DNF" must leave the
    // 17:00 typed just before it. Clearing a time sets the seconds to 0 but the key to 999999999,
    // so that the row sorts as an empty one.
    const struct {
        const char* typed;
        Typed accepted;
        const char* cells; // time|seconds|hand|key
    } cases[] = {
        {"16:40.27", Typed::Taken, "16:40.27|1000.27| |000100027"},
        {"16:40.2h", Typed::Taken, "16:40.2h|1000.2|H|000100020"},
        {"1050", Typed::Taken, "10.50|10.5| |000001050"}, // packed: seconds and hundredths
        {"17:00", Typed::Taken, "17:00.00|1020| |000102000"},
        {"DNF", Typed::Refused, "17:00.00|1020| |000102000"}, // status words are refused
        {" ", Typed::Taken, " |0| |999999999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(times.UpdateTime(1, c.typed), c.accepted) << c.typed;
        const auto& a = times.ChuteTimeArray;
        EXPECT_EQ(QStringList({a.text(1, Time), a.text(1, Seconds), a.text(1, Hand), a.text(1, SortKey)}).join('|'),
                  c.cells)
            << c.typed;
    }
    // Number 57 is a girl's, so the event is made mixed and loaded again before she can be found.
    meet().execute("UPDATE Event SET Event_gender = 'X'");
    times.MatchRanksAndTimes();
    const struct {
        const char* typed;
        const char* cells; // comp|name|team|team no|ath no
    } numbers[] = {
        {"57", "57|Dale, Pat 15|North High|%N|%D"},
        {"-9", "-9|Unknown| |0|-9"},
        {"77", "-9|Unknown - #77 not found or Gender mismatch| |0|-9"},
        {"0", " | | |0|0"},
    };
    for (const auto& c : numbers) {
        times.UpdateCompNo(1, c.typed);
        const auto& a = times.ChuteTimeArray;
        EXPECT_EQ(QStringList({a.text(1, CompNo), a.text(1, Name), a.text(1, Team), a.text(1, TeamNo), a.text(1, AthNo)})
                      .join('|'),
                  ids(c.cells))
            << c.typed;
    }
}

// Rows move with their times while the rank column keeps counting from 1. A row deleted at the end
// is replaced by an empty one, so the length stays at 160.
TEST_F(ChuteTimesTest, DeleteAndInsertMoveRowsAndIncreaseAddsAtMostAHundred)
{
    for (int k = 1; k <= 3; ++k)
        time(1, k, 100 + k);
    times.MatchRanksAndTimes();
    times.Delete(1);
    EXPECT_EQ(shown(3), "0/1:42.00 0/1:43.00 /");
    EXPECT_EQ(times.ChuteTimeArray.text(1, Rank), "1");
    EXPECT_TRUE(times.DataChanged);
    times.Delete(160);
    EXPECT_EQ(row(160), "160| | | | | | |0|0|0| |999999999");
    times.Insert(1);
    EXPECT_EQ(shown(3), "/ 0/1:42.00 0/1:43.00");
    EXPECT_EQ(times.ChuteTimeArray.lastRow(), 160);
    // With an empty last row the first Insert could push it off the end. Now that row holds an
    // athlete, so the next Insert must lengthen the list to 161 to keep him.
    times.ChuteTimeArray.set(160, AthNo, "12");
    times.Insert(1);
    EXPECT_EQ(times.ChuteTimeArray.lastRow(), 161);
    EXPECT_EQ(times.ChuteTimeArray.text(161, AthNo), "12");
    // 250 asked for gives 100, the most that one call adds. Zero and negative numbers add nothing
    // and return false.
    for (const auto& [asked, rows] : std::initializer_list<std::pair<qint64, int>>{{250, 100}, {0, 0}, {-3, 0}, {5, 5}}) {
        const int before = times.ChuteTimeArray.lastRow();
        EXPECT_EQ(times.Increase(asked), rows > 0);
        EXPECT_EQ(times.ChuteTimeArray.lastRow(), before + rows);
    }
}

// RowsPastEnd gives the number of rows to add, and adds none itself: 10 if the row asked about is
// the last one and is filled, else 0. The caller passes the answer to Increase.
TEST_F(ChuteTimesTest, EnterOnAFilledLastRowGrowsTheListByTen)
{
    times.MatchRanksAndTimes();
    EXPECT_EQ(times.RowsPastEnd(160), 0) << "an empty last row needs no more";
    ASSERT_EQ(times.UpdateTime(160, "17:00"), ChuteTimes::TypedTime::Taken);
    EXPECT_EQ(times.RowsPastEnd(159), 0) << "before the last row";
    EXPECT_EQ(times.RowsPastEnd(160), 10);
    ASSERT_TRUE(times.Increase(times.RowsPastEnd(160)));
    EXPECT_EQ(times.ChuteTimeArray.lastRow(), 170);
    EXPECT_EQ(row(161), "161| | | | | | |0|0|0| |999999999");
    EXPECT_EQ(times.ChuteTimeArray.text(160, Time), "17:00.00") << "the typed time stays where it was typed";
    // A runner without a time yet (select times) fills the row too.
    times.UpdateCompNo(170, "11");
    EXPECT_EQ(times.RowsPastEnd(170), 10);
}

TEST_F(ChuteTimesTest, ReadTimesReplaceTheListAndFindTheirRunners)
{
    meet().execute("UPDATE Event SET Event_gender = 'X'");
    times.SelectTimes = true;
    times.MatchRanksAndTimes();
    // Times and Comp#s pair up by index. The zero time leaves row 2 empty although number 11
    // exists, so later times keep their rows. Nobody has number 77, so the time of row 3 stands
    // with blank runner cells. The 13 rows are the three read plus ten empty ones.
    times.TakeReadTimes({600.5F, 0.0F, 610.0F}, {57, 11, 77});
    EXPECT_EQ(times.ChuteTimeArray.lastRow(), 13);
    EXPECT_EQ(row(1), ids("1| |57|10:00.50|Dale, Pat 15| |North High|%N|%D|600.5| |000060050"));
    EXPECT_EQ(row(2), "2| | | | | | |0|0|0| |999999999");
    EXPECT_EQ(row(3), "3| | |10:10.00| | | | | |610| |000061000");
    EXPECT_TRUE(times.DataChanged);
}

// The third column is the sort key, 10000 less the number in the file name: 9999 gives 00001 and
// 0012 gives 09988, so ascending keys put the highest number first. The extension picks the files,
// in either case of letters.
TEST(DownloadFiles, TheChooserListsTheNewestDownloadFirstPastNumber1000)
{
    QTemporaryDir dir;
    // Opening for writing creates the files; they stay empty, as the list is made from their
    // names.
    for (const char* name : {"0001.sp8", "0999.sp8", "1000.sp8", "1001.sp8", "0012.SP8", "0005.tm2", "9999.sp8"})
        QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
    const common::GridArray list = ListDownloadFiles(dir.path(), "SPRINT8");
    QStringList names;
    for (int r = 1; r <= list.lastRow(); ++r)
        names << list.text(r, 0) + '=' + list.text(r, 2);
    EXPECT_EQ(names.join(' '), "9999.sp8=00001 1001.sp8=08999 1000.sp8=09000 0999.sp8=09001 0012.SP8=09988 "
                               "0001.sp8=09999");
    for (const char* code : {"NONE", "TMACH"}) {
        const common::GridArray other = ListDownloadFiles(dir.path(), code);
        EXPECT_EQ(other.lastRow(), 1) << code;
    }
    EXPECT_EQ(ListDownloadFiles(dir.path(), "NONE").text(1, 2), "001");
    QFile(dir.filePath("123-0007.tm2")).open(QIODevice::WriteOnly);
    const common::GridArray machine = ListDownloadFiles(dir.path(), "TMACH");
    EXPECT_EQ(machine.text(1, 0), "123-0007.tm2");
    // The number counted is the one behind the hyphen: 10000 - 7 = 9993.
    EXPECT_EQ(machine.text(1, 2), "09993");
}

TEST(DownloadFiles, ReadingTakesTheChuteOrTheSelectTimesAndStopsWhereTheFileEnds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("0001.sp8");
    // A line holds chute, time and, for a select time, the Comp#. Reading chute 3 skips the lines
    // of other chutes but keeps a zero time, since dropping it would shift the later times to the
    // wrong runners. For select times the lines starting with 11, 12 and 14 count, whatever chute
    // is asked for, and a missing or zero Comp# ends the reading.
    const struct {
        QStringList lines;
        bool select;
        int chute;
        const char* times;
    } cases[] = {
        {{"1,100.5", "3,200.25", "11,300,57", "3,0", " 3 , 210 "}, false, 3, "200.25 0 210"},
        {{"1,100.5", "3,200.25", "", "3,300"}, false, 3, "200.25"},        // an empty line ends the reading
        {{"3,abc", "3,1084.37,9"}, false, 3, "0 1084.37"},                // no number reads 0
        {{"11,300,57", "12,310", "11,320,58"}, true, 1, "300@57"},        // a select time without a runner ends it
        {{"11,300,57", "11,305,0", "11,320,58"}, true, 1, "300@57"},
        {{"1,100", "14,300,58,x"}, true, 1, "300@58"},
        {{"2,100"}, false, 3, ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(files::writeLines(path, c.lines));
        // Starts empty for each case, so that no times are carried over from the file before.
        ReadTimes read;
        ASSERT_TRUE(ReadDownloadFile(path, c.select, c.chute, read, nullptr));
        QStringList out;
        for (int i = 0; i < read.times.size(); ++i)
            out << QString::number(read.times[i]) + (c.select ? '@' + QString::number(read.competitors[i]) : QString());
        EXPECT_EQ(out.join(' '), c.times) << c.lines.join('/').toStdString();
    }
    ReadTimes read;
    QString error;
    EXPECT_FALSE(ReadDownloadFile(dir.filePath("missing.sp8"), false, 1, read, &error));
    EXPECT_FALSE(error.isEmpty());
    // A download larger than any timer writes is refused unread, as the other device files are.
    const QString huge = dir.filePath("huge.sp8");
    // Holds one valid line for chute 1, so if the file were read, a time would turn up in the
    // result. It is then stretched to one byte over the limit, the smallest size that must be
    // refused.
    ASSERT_TRUE(files::writeLines(huge, {"1,1,12.34"}));
    ASSERT_TRUE(QFile(huge).resize(files::MaxDeviceFileBytes + 1));
    // The missing file left its own text here; clearing it makes sure that the message compared
    // below comes from this call.
    error.clear();
    EXPECT_FALSE(ReadDownloadFile(huge, false, 1, read, &error));
    EXPECT_EQ(error, QDir::toNativeSeparators(huge) + " holds 16777217 bytes, more than the 16777216 bytes of any "
                                                      "timer's download; it is not read.");
    EXPECT_TRUE(read.times.isEmpty());
}

} // namespace
} // namespace velmora::test
