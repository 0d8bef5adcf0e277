#include "../run/RunTest.h"

#include "crosscountry/ChuteRanks.h"
#include "crosscountry/ChuteTimes.h"
#include "crosscountry/ModuleChecks.h"
#include "crosscountry/TrackTablesCopy.h"

#include <QFile>

#include <functional>

using namespace velmora::crosscountry;

namespace velmora::test {
namespace {

QString tooMany(int finishers)
{
    return QString("A race can hold at most 32767 finishers: this would give it %1, so nothing has been changed.")
        .arg(finishers);
}

// A boys' race of 32,768 finishers, one more than a race can hold: 32,767 runners through
// chute 1 and one through chute 2, each with his chute's time, none placed yet.
class RaceFinishersTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        setMeet({{"check_times", false}});
        race = addEvent({{"Event_stroke", "C"}, {"Event_dist", 5000.0}, {"Event_Type", "C"}, {"Event_stat", "1"}});
        finish(1, 32767);
        finish(2, 1);
    }
    // `runners` ranks of chute `chute` and as many times, written at once.
    void finish(int chute, int runners)
    {
        meet().execute(Numbers + "INSERT INTO CCrank (Event_ptr, Ath_no, Ath_sex, Team_no, Chute_no, Chute_rank, Fin_Time) "
                                 "SELECT ?, ? * 100000 + i, 'M', 0, ?, i, 900 + i FROM n",
                       {runners, race, chute, chute});
        finishTimes(chute, runners);
    }
    void finishTimes(int chute, int times)
    {
        meet().execute(Numbers + "INSERT INTO CCtime (Event_ptr, Ath_no, Chute_no, Chute_rank, Fin_Time, Fin_hand) "
                                 "SELECT ?, 0, ?, i, 900 + i, 0 FROM n",
                       {times, race, chute});
    }
    // The numbers 1 to the query's first value, as the table n(i).
    const QString Numbers = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ";
    QByteArray fileBytes() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    ChuteRanks ranksOf(qint16 chute)
    {
        ChuteRanks ranks(session);
        ranks.EventPtr = race;
        ranks.MultipleChutes = true;
        ranks.ChuteNo = chute;
        ranks.LoadChuteRanks();
        return ranks;
    }
    // The time window in its mode on chute `chute`, loaded.
    ChuteTimes timesOf(qint16 chute, bool selectTimes, bool match, bool merge)
    {
        ChuteTimes times(session);
        times.EventPtr = race;
        times.MultipleChutes = true;
        times.ChuteNo = chute;
        times.SelectTimes = selectTimes;
        times.MatchRanksTimes = match;
        times.MergeChutes = merge;
        times.Load();
        return times;
    }

    // A time list's save, refused: what it said.
    QString refusedSave(ChuteTimes& times)
    {
        EXPECT_EQ(times.Save(), TimeLoad::Refused);
        return prompt().lastText();
    }

    qint32 race = 0;
};

// Every command that would store the race refuses before it writes, saying how many finishers a
// race can hold; the meet's file is as it was, byte for byte.
TEST_F(RaceFinishersTest, EveryCommandRefusesARaceOfMoreFinishersThanItCanHoldAndWritesNothing)
{
    const struct {
        const char* command;
        std::function<QString()> run; // the refusal shown or given
        int finishers;
    } cases[] = {
        {"Enter Ranks, the chute saved as loaded",
         [&] {
             ChuteRanks ranks = ranksOf(2);
             EXPECT_FALSE(ranks.Save());
             EXPECT_EQ(ranks.LastFilledRow(), 1);
             return prompt().lastText();
         },
         32768},
        {"Enter Ranks, a runner typed into an empty chute",
         [&] {
             ChuteRanks ranks = ranksOf(3);
             ranks.UpdateCompNo(1, "-9", " ");
             EXPECT_FALSE(ranks.Save());
             // The list stays as typed, for the official to mend.
             EXPECT_EQ(ranks.ChuteRankArray.text(1, RankColumn::CompNo), "-9");
             EXPECT_TRUE(ranks.DataChanged);
             return prompt().lastText();
         },
         32769},
        {"Enter Times, the chute saved as loaded",
         [&] {
             ChuteTimes times = timesOf(2, false, false, false);
             return refusedSave(times);
         },
         32768},
        {"Enter Times, a time typed into an empty chute",
         [&] {
             ChuteTimes times = timesOf(3, false, false, false);
             EXPECT_EQ(times.UpdateTime(1, "16:40"), ChuteTimes::TypedTime::Taken);
             const QString told = refusedSave(times);
             EXPECT_EQ(times.ChuteTimeArray.text(1, TimeColumn::Seconds), "1000");
             return told;
         },
         32768},
        {"Select Times",
         [&] {
             ChuteTimes times = timesOf(1, true, false, false);
             return refusedSave(times);
         },
         32768},
        {"Match",
         [&] {
             ChuteTimes times = timesOf(2, false, true, false);
             EXPECT_EQ(times.ChuteTimeArray.text(1, TimeColumn::AthNo), "200001");
             return refusedSave(times);
         },
         32768},
        {"Merge Chutes, before its window opens",
         [&] { return MergeChutesRefusal(meet(), race); },
         32768},
        {"Merge Chutes, its window's merge",
         [&] {
             ChuteTimes times(session);
             times.EventPtr = race;
             times.MultipleChutes = times.MatchRanksTimes = times.MergeChutes = true;
             EXPECT_EQ(times.Load(), TimeLoad::Closed);
             return prompt().lastText();
         },
         32768},
        {"List and Team Scores of a dual meet, before its match of chute 3 opens",
         [&] { return RaceFinishersRefusal(meet(), race, 3); },
         32768},
        {"Update, before it asks",
         [&] {
             EXPECT_FALSE(UpdateTrackTables(session, race, "Boys 5000"));
             return prompt().lastText();
         },
         32768},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        prompt().clear();
        const QByteArray before = fileBytes();
        ASSERT_FALSE(before.isEmpty());
        EXPECT_EQ(c.run(), tooMany(c.finishers));
        EXPECT_LE(prompt().texts().size(), 1) << prompt().texts().join('|').toStdString();
        EXPECT_EQ(prompt().unexpected(), 0);
        EXPECT_TRUE(fileBytes() == before);
    }
}

// A save that leaves the race with as many finishers as it can hold goes ahead, and the merge
// then places the last of them 32,767th.
TEST_F(RaceFinishersTest, ARaceMendedToWhatItCanHoldIsStoredAndMerged)
{
    ChuteRanks ranks = ranksOf(2);
    ranks.Delete(1);
    EXPECT_TRUE(ranks.Save());
    ChuteTimes times = timesOf(2, false, false, false);
    times.Delete(1);
    EXPECT_EQ(times.Save(), TimeLoad::Filled);
    EXPECT_TRUE(prompt().texts().filter("finishers").isEmpty()) << prompt().texts().join('|').toStdString();
    EXPECT_EQ(MergeChutesRefusal(meet(), race), "");
    // A time more in chute 2 would be one runner more once matched, as the dual listing does.
    finishTimes(2, 1);
    EXPECT_EQ(RaceFinishersRefusal(meet(), race, 2), tooMany(32768));
    EXPECT_EQ(RaceFinishersRefusal(meet(), race, 1), "");
    meet().execute("DELETE FROM CCtime WHERE Chute_no = 2");
    prompt().clear();
    ChuteTimes merged = timesOf(0, false, true, true);
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
    EXPECT_EQ(merged.ChuteTimeArray.lastRow(), 32767);
    EXPECT_EQ(meet().selectFirst("SELECT MAX(Fin_place) AS n FROM CCrank WHERE Event_ptr = ?", {race})->toInt("n"), 32767);
}

// Runners read from a bar-code reader are taken while the race has room, and refused past it.
TEST_F(RaceFinishersTest, ARunnerReadPastWhatTheRaceCanHoldIsNotTaken)
{
    ChuteRanks full = ranksOf(2);
    common::GridArray reading = full.ChuteRankArray;
    CompNoCounts numbers(reading);
    int read = 0;
    EXPECT_FALSE(full.AddReadRunner(reading, 1, read, 7, numbers));
    EXPECT_EQ(read, 0);
    EXPECT_EQ(reading.text(2, RankColumn::CompNo), " ");
    EXPECT_EQ(full.FinishersWithRow(2), 32769);

    // Two runners fewer in chute 1: room for one more in chute 2, and no more.
    meet().execute("DELETE FROM CCrank WHERE Event_ptr = ? AND Chute_no = 1 AND Chute_rank > 32765", {race});
    ChuteRanks room = ranksOf(2);
    reading = room.ChuteRankArray;
    numbers = CompNoCounts(reading);
    EXPECT_TRUE(room.AddReadRunner(reading, 1, read, 7, numbers));
    EXPECT_FALSE(room.AddReadRunner(reading, 1, read, 8, numbers));
    EXPECT_EQ(read, 1);
    EXPECT_EQ(reading.text(2, RankColumn::CompNo), "-9");
    EXPECT_EQ(reading.text(3, RankColumn::CompNo), " ");
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
}

} // namespace
} // namespace velmora::test
