#include "run/RunTest.h"

#include "common/HeatArray.h"
#include "database/session/ProgramSettings.h"
#include "devices/GetTimes.h"
#include "devices/TrackResults.h"
#include "run/ResultEntry.h"
#include "run/RunEventList.h"
#include "run/RunRound.h"

#include <QDir>
#include <QFile>

namespace velmora::test {
namespace {

using namespace Qt::StringLiterals;
using namespace devices;

// Event 7, one round, heat 1 with lanes 1 to 6 holding the competitors of the sample test.lif
// (lane 5 holds one the file does not name).
class GetTimesTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        const qint32 event = addEvent({{"Event_no", 7}, {"Event_stat", "1"}, {"Num_finlanes", 6}});
        const int numbers[] = {171, 238, 5, 24, 77, 263};
        for (int lane = 1; lane <= 6; ++lane) {
            const qint64 athlete = addAthlete(u"Runner"_s + QString::number(lane));
            meet().execute(u"UPDATE Athlete SET Comp_no = ? WHERE Ath_no = ?"_s, {numbers[lane - 1], athlete});
            athletes << athlete;
            addRow(u"Entry"_s, {{"Event_ptr", event}, {"Ath_no", athlete}, {"Fin_heat", 1}, {"Fin_lane", lane}});
        }
        lynxFolder = meetDir() + u"/lynx"_s;
        ASSERT_TRUE(QDir().mkpath(lynxFolder));
        settings.FinishTimerKind = u"LYNXF"_s;
        settings.FieldTimerKind = u"NONE"_s;
        settings.FinishTimerFolder = lynxFolder;
        open();
    }
    void open()
    {
        list = common::GridArray();
        run::LoadSessionEventList(meet(), 0, list, session.services(), false);
        run::OpenEventRound(session, list, 1, round);
        state = run::PlacingState();
        run::LoadResultFacts(session, round, 1, state);
    }
    void copySample(const QString& sample, const QString& to)
    {
        ASSERT_TRUE(QFile::copy(fixturesDir() + u"/lynx/unicycling-registration__"_s + sample, to));
    }
    bool getTimes(bool displayOnly = false)
    {
        GetTimesRequest request{round, state, 1, list.text(1, 1), displayOnly, alert};
        return GetTimes(session, settings, request);
    }
    QVariant entry(int lane, const QString& field)
    {
        return meet().selectFirst(u"SELECT "_s + field + u" FROM Entry WHERE Ath_no = ?"_s, {athletes.at(lane - 1)})
            ->value(0);
    }
    QStringList messages()
    {
        QStringList texts;
        for (const auto& shown : prompt().shown())
            texts << shown.text;
        return texts;
    }

    database::ProgramSettingsRecord settings;
    QString lynxFolder;
    common::GridArray list;
    run::OpenRound round;
    run::PlacingState state;
    QList<qint64> athletes;
    std::function<bool(const DownloadAlert&)> alert;
};

TEST_F(GetTimesTest, TheSampleIsStoredByLaneAndPlaced)
{
    // By file sharing among files of other races, and as the serial link names it.
    for (const QString& code : {u"LYNXF"_s, u"LYNXS"_s}) {
        SCOPED_TRACE(code.toStdString());
        meet().execute(u"UPDATE Entry SET Fin_Time = 0, Fin_place = 0"_s);
        QDir(lynxFolder).removeRecursively();
        QDir().mkpath(lynxFolder);
        QFile::remove(meetDir() + u"/0007101.lif"_s);
        settings.FinishTimerKind = code;
        if (code == u"LYNXF"_s) {
            copySample(u"800m14.lif"_s, lynxFolder + u"/a.lif"_s);
            copySample(u"test.lif"_s, lynxFolder + u"/b.lif"_s);
            copySample(u"test2.lif"_s, lynxFolder + u"/c.LIF"_s);
        } else {
            copySample(u"test.lif"_s, meetDir() + u"/0007101.lif"_s);
        }
        open();
        bool asked = false;
        alert = [&](const DownloadAlert&) { return asked = true; };
        EXPECT_TRUE(getTimes());
        EXPECT_FALSE(asked);
        EXPECT_TRUE(prompt().shown().isEmpty()) << messages().join(u'|').toStdString();
        const double times[] = {11.54, 10.85, 9.51, 8.31, 0, 10.01};
        const int places[] = {5, 4, 2, 1, 0, 3};
        for (int lane = 1; lane <= 6; ++lane) {
            EXPECT_NEAR(entry(lane, u"Fin_Time"_s).toDouble(), times[lane - 1], 0.001) << lane;
            EXPECT_EQ(entry(lane, u"Fin_place"_s).toInt(), places[lane - 1]) << lane;
        }
        const int row = run::RoundRowOfLane(round.rows, 1, 4);
        EXPECT_EQ(round.rows.text(row, common::HeatColumn::ResultShown).trimmed(), u"8.31"_s.replace(
            u'.', session.services().formats().decimalPoint ? u'.' : u','));
        prompt().clear();
    }
}

TEST_F(GetTimesTest, FilesOfOtherRacesAreRefused)
{
    copySample(u"800m14.lif"_s, lynxFolder + u"/a.lif"_s);
    EXPECT_FALSE(getTimes());
    EXPECT_EQ(messages(), QStringList{u"Results file not found."_s});
    prompt().clear();

    settings.FinishTimerKind = u"LYNXS"_s;
    EXPECT_FALSE(getTimes());
    EXPECT_EQ(messages(), QStringList{u"Results file not available."_s});
    prompt().clear();

    copySample(u"800m14.lif"_s, meetDir() + u"/0007101.LIF"_s);
    EXPECT_FALSE(getTimes());
    EXPECT_EQ(messages(), QStringList{u"Problem, Results Mismatch !\r\rResult file: event 0, round 0, heat 0\r"
                                      u"    Korvex: event 7, round 1, heat 1"_s});
    prompt().clear();

    settings.FinishTimerKind = u"WTCH"_s;
    EXPECT_FALSE(getTimes());
    EXPECT_EQ(messages(),
              QStringList{u"No Photo Finish vendor has been selected.\rGo to Set-up / Photo Finish Interface."_s});
    EXPECT_EQ(meet().selectFirst(u"SELECT COUNT(*) FROM Entry WHERE Fin_Time > 0"_s)->value(0).toInt(), 0);
}

TEST_F(GetTimesTest, StatusWordsDisqualificationAndTheAlert)
{
    QFile file(lynxFolder + u"/r.lif"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("7,1,1,x,+1.2\n"
               "1,171,1,A,B,C,1:2.34\n"
               "DQ,238,2,A,B,C,12.34\n"
               "DNF,5,3,A,B,C,\n"
               "4,24,4,A,B,C,\n"
               "DNS,263,6,A,B,C,\n");
    file.close();
    meet().execute(u"UPDATE Entry SET Fin_stat = 'R' WHERE Ath_no = ?"_s, {athletes.at(3)});
    open();
    EXPECT_TRUE(getTimes());
    EXPECT_NEAR(entry(1, u"Fin_Time"_s).toDouble(), 62.34, 0.001);
    EXPECT_EQ(entry(1, u"Fin_stat"_s).toString(), u" "_s);
    EXPECT_NEAR(entry(2, u"Fin_Time"_s).toDouble(), 12.34, 0.001);
    EXPECT_EQ(entry(2, u"Fin_stat"_s).toString(), u"Q"_s);
    EXPECT_EQ(entry(3, u"Fin_stat"_s).toString(), u"D"_s);
    EXPECT_EQ(entry(4, u"Fin_stat"_s).toString(), u"R"_s); // a plain place leaves the status
    EXPECT_EQ(entry(6, u"Fin_stat"_s).toString(), u"S"_s);
    EXPECT_EQ(round.rows.text(run::RoundRowOfLane(round.rows, 1, 6), common::HeatColumn::ResultShown), u"DNS"_s);

    // Ctrl+F3 shows the rows even when they fit, and stores nothing.
    meet().execute(u"UPDATE Entry SET Fin_Time = 0"_s);
    open();
    int shown = 0;
    alert = [&](const DownloadAlert& a) {
        ++shown;
        EXPECT_EQ(a.message1, u" "_s);
        EXPECT_EQ(a.heatName, u"Event 7 Heat 1 Round 1"_s);
        EXPECT_EQ(a.rows->text(1, TimerResColumn::SortKey), u"001"_s);
        return true;
    };
    EXPECT_FALSE(getTimes(true));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(meet().selectFirst(u"SELECT COUNT(*) FROM Entry WHERE Fin_Time > 0"_s)->value(0).toInt(), 0);
}

TEST_F(GetTimesTest, AFailureMidwayStoresNothing)
{
    copySample(u"test.lif"_s, lynxFolder + u"/b.lif"_s);
    meet().execute(u"CREATE TRIGGER refuse_slow BEFORE UPDATE OF Fin_Time ON Entry WHEN NEW.Fin_Time > 10 "
                   u"BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
    EXPECT_TRUE(getTimes());
    ASSERT_EQ(prompt().shown().size(), 1);
    EXPECT_TRUE(messages().first().startsWith(u"Error getting results, "_s)) << messages().first().toStdString();
    EXPECT_EQ(meet().selectFirst(u"SELECT COUNT(*) FROM Entry WHERE Fin_Time > 0"_s)->value(0).toInt(), 0);
}

} // namespace
} // namespace velmora::test
