/*
 * Fetches the results of one heat from a timing system's file and checks what reaches the
 * database, the rows of the open round and the operator. A test stores its events and entries,
 * writes or copies a result file, calls open() to load the event list and the round, and then
 * getTimes(). The order matters, since open() reads the round from the database and later changes
 * to the rows call for another open(). The kinds ending in F search a shared folder by the file's
 * first line, those ending in S take a file from the meet folder by its name. Track events are
 * tested first, then field events in a class built on the same fixture.
 */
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

#include <optional>

namespace velmora::test {
namespace {

using namespace Qt::StringLiterals;
using namespace devices;

// Event 7, one round, heat 1 with lanes 1 to 6 holding the competitors of the sample test.lif
// (lane 5 holds one the file does not name).
class GetTimesTest : public RunTest {
protected:
    // The base class comes first because it supplies the meet that the rows go into. The rows must
    // be stored before open() at the end, which loads them into the round.
    void SetUp() override
    {
        RunTest::SetUp();
        const qint32 event = addEvent({{"Event_no", 7}, {"Event_stat", "1"}, {"Num_finlanes", 6}});
        // Indexed by lane - 1: lane 4 holds competitor 24. GetTimes compares these numbers with
        // those in the file to see whether the lanes agree.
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
    // Opens the round of an event of the list (event 7 by default).
    void open(int eventNo = 7)
    {
        // Starts from an empty grid, so calling open() again after a change does not leave rows of
        // the former list behind.
        list = common::GridArray();
        run::LoadSessionEventList(meet(), 0, list, session.services(), false);
        // Stays 1 if the event is not in the list, so a wrong number opens the first event instead
        // of failing.
        listRow = 1;
        for (int r = 1; r <= list.lastRow(); ++r) {
            if (list.text(r, 1).trimmed() == QString::number(eventNo))
                listRow = r;
        }
        run::OpenEventRound(session, list, listRow, round);
        // Built anew for this round, so that nothing carries over from the round opened before.
        state = run::PlacingState();
        run::LoadResultFacts(session, round, 1, state);
        // A pointer to the fixture's own grid: it stays valid as long as the fixture, but code
        // that replaces state has to set it again.
        state.eventList = &list;
        state.eventListRow = listRow;
    }
    void writeFile(const QString& path, const QByteArray& text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    qint64 athleteNumbered(int compNo, const QString& sex = u"M"_s)
    {
        const qint64 athlete = addAthlete(u"Number"_s + QString::number(compNo));
        meet().execute(u"UPDATE Athlete SET Comp_no = ?, Ath_Sex = ? WHERE Ath_no = ?"_s, {compNo, sex, athlete});
        return athlete;
    }
    // Empty when the athlete has no entry in the event; tests for rows that GetTimes should create
    // check this before reading.
    std::optional<db::Row> entryOf(qint64 athlete, qint32 event)
    {
        return meet().selectFirst(u"SELECT * FROM Entry WHERE Ath_no = ? AND Event_ptr = ?"_s, {athlete, event});
    }
    // Meant for SELECT COUNT queries, which return one row even when nothing matches; the result
    // is read without a check.
    int count(const QString& sql, const QVariantList& values = {})
    {
        return meet().selectFirst(sql, values)->value(0).toInt();
    }
    void copySample(const QString& sample, const QString& to)
    {
        ASSERT_TRUE(QFile::copy(fixturesDir() + u"/lynx/unicycling-registration__"_s + sample, to));
    }
    // A true result does not prove that times were stored: a failure midway shows a message and
    // returns true as well. Tests therefore read the database afterwards. With displayOnly the
    // lines are shown, nothing is stored and the result is false.
    bool getTimes(bool displayOnly = false)
    {
        GetTimesRequest request{round, state, 1, list.text(listRow, 1), displayOnly, alert};
        return GetTimes(session, settings, request);
    }
    // The column name is joined into the statement because a placeholder can stand for a value but
    // not for a name. The athlete alone identifies the row, as SetUp gives each of the six one
    // entry.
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
    int listRow = 1;
    run::OpenRound round;
    run::PlacingState state;
    QList<qint64> athletes;
    // Called with the file's rows when they disagree with the heat, or for display only. Tests
    // that expect agreement set it to record the call and then check that none came.
    std::function<bool(const DownloadAlert&)> alert;
};

TEST_F(GetTimesTest, TheSampleIsStoredByLaneAndPlaced)
{
    // By file sharing among files of other races, and as the serial link names it.
    for (const QString& code : {u"LYNXF"_s, u"LYNXS"_s}) {
        SCOPED_TRACE(code.toStdString());
        // Clears what the first pass stored, so that the second kind has to bring the times
        // itself.
        meet().execute(u"UPDATE Entry SET Fin_Time = 0, Fin_place = 0"_s);
        QDir(lynxFolder).removeRecursively();
        QDir().mkpath(lynxFolder);
        QFile::remove(meetDir() + u"/0007101.lif"_s);
        settings.FinishTimerKind = code;
        // In the shared folder the file names say nothing: b.lif must be picked by its first line
        // from among files of other races. Over the serial link the name 0007101 says event 7,
        // round 1, heat 1.
        if (code == u"LYNXF"_s) {
            copySample(u"800m14.lif"_s, lynxFolder + u"/a.lif"_s);
            copySample(u"test.lif"_s, lynxFolder + u"/b.lif"_s);
            copySample(u"test2.lif"_s, lynxFolder + u"/c.LIF"_s);
        } else {
            copySample(u"test.lif"_s, meetDir() + u"/0007101.lif"_s);
        }
        // The round still holds the former times until it is read again from the cleared rows.
        open();
        bool asked = false;
        alert = [&](const DownloadAlert&) { return asked = true; };
        EXPECT_TRUE(getTimes());
        EXPECT_FALSE(asked);
        EXPECT_TRUE(prompt().shown().isEmpty()) << messages().join(u'|').toStdString();
        // Ranked by time, 8.31 in lane 4 is first, then 9.51, 10.01, 10.85 and 11.54 in lane 1.
        // Lane 5 has no line in the file and keeps time 0 and place 0.
        const double times[] = {11.54, 10.85, 9.51, 8.31, 0, 10.01};
        const int places[] = {5, 4, 2, 1, 0, 3};
        for (int lane = 1; lane <= 6; ++lane) {
            EXPECT_NEAR(entry(lane, u"Fin_Time"_s).toDouble(), times[lane - 1], 0.001) << lane;
            EXPECT_EQ(entry(lane, u"Fin_place"_s).toInt(), places[lane - 1]) << lane;
        }
        // The open round has to show the result too, with the decimal sign of the user's formats,
        // while the file always writes a point.
        const int row = run::RoundRowOfLane(round.rows, 1, 4);
        EXPECT_EQ(round.rows.text(row, common::HeatColumn::ResultShown).trimmed(), u"8.31"_s.replace(
            u'.', session.services().formats().decimalPoint ? u'.' : u','));
        prompt().clear();
    }
}

TEST_F(GetTimesTest, FilesOfOtherRacesAreRefused)
{
    // The same sample fails in two ways. In the shared folder its first line does not name this
    // race, so it is passed over as not found; under the race's own name it is opened and the
    // mismatch is reported.
    copySample(u"800m14.lif"_s, lynxFolder + u"/a.lif"_s);
    EXPECT_FALSE(getTimes());
    EXPECT_EQ(messages(), QStringList{u"Results file not found."_s});
    prompt().clear();

    settings.FinishTimerKind = u"LYNXS"_s;
    EXPECT_FALSE(getTimes());
    EXPECT_EQ(messages(), QStringList{u"Results file not available."_s});
    prompt().clear();

    // The capital extension is found as well, and the first line is still checked although the
    // name fits.
    copySample(u"800m14.lif"_s, meetDir() + u"/0007101.LIF"_s);
    EXPECT_FALSE(getTimes());
    EXPECT_EQ(messages(), QStringList{u"Problem, Results Mismatch !\r\rResult file: event 0, round 0, heat 0\r"
                                      u"    Korvex: event 7, round 1, heat 1"_s});
    prompt().clear();

    // A kind without a result file of this sort ends with the request to choose a vendor, even
    // though a file lies ready.
    settings.FinishTimerKind = u"WTCH"_s;
    EXPECT_FALSE(getTimes());
    EXPECT_EQ(messages(),
              QStringList{u"No Photo Finish vendor has been selected.\rGo to Set-up / Photo Finish Interface."_s});
    EXPECT_EQ(meet().selectFirst(u"SELECT COUNT(*) FROM Entry WHERE Fin_Time > 0"_s)->value(0).toInt(), 0);
}

// A result file far larger than any race's is not read: the race's file is refused with its size,
// whether the link saved it or it was found by its first line in the shared folder.
TEST_F(GetTimesTest, AFileLargerThanAnyRacesIsNotRead)
{
    // Writes a proper first line and one result for event 7 and then stretches the file to one
    // byte over the limit. As the contents fit the race, the size is the one reason left for the
    // refusal.
    const auto huge = [](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("7,1,1,x,+1.2\n1,171,1,A,B,C,12.34\n");
        ASSERT_TRUE(f.resize(MaxDeviceResultFileBytes + 1));
    };
    const auto refusal = [](const QString& path) {
        return u"Error getting results, "_s + QDir::toNativeSeparators(path)
               + u" holds 16777217 bytes, more than the 16777216 bytes of any race's result file; it is not read."_s;
    };
    // The search by first line still finds this file; it is turned down by size after that, so the
    // operator gets its path instead of "not found".
    const QString shared = lynxFolder + u"/a.lif"_s;
    huge(shared);
    open();
    EXPECT_FALSE(getTimes());
    EXPECT_EQ(messages(), QStringList{refusal(shared)});
    prompt().clear();

    settings.FinishTimerKind = u"LYNXS"_s;
    const QString serial = meetDir() + u"/0007101.lif"_s;
    huge(serial);
    EXPECT_FALSE(getTimes());
    EXPECT_EQ(messages(), QStringList{refusal(serial)});
    EXPECT_EQ(meet().selectFirst(u"SELECT COUNT(*) FROM Entry WHERE Fin_Time > 0"_s)->value(0).toInt(), 0);
}

TEST_F(GetTimesTest, StatusWordsDisqualificationAndTheAlert)
{
    QFile file(lynxFolder + u"/r.lif"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Covers a time with minutes, 1:2.34 = 60 + 2.34 = 62.34 s, and the words DQ, DNF and DNS in
    // the place field, stored as Q, D and S. A disqualified runner keeps the time 12.34. Lane 4
    // has a plain place and no time.
    file.write("7,1,1,x,+1.2\n"
               "1,171,1,A,B,C,1:2.34\n"
               "DQ,238,2,A,B,C,12.34\n"
               "DNF,5,3,A,B,C,\n"
               "4,24,4,A,B,C,\n"
               "DNS,263,6,A,B,C,\n");
    file.close();
    // Gives lane 4 a status beforehand, to show that a line with an ordinary place does not wipe
    // it.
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
        // A blank first message: the rows fit the heat, so there is no disagreement to report.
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
    // The trigger aborts updates to a time above 10. Of the sample's times 8.31 and 9.51 would
    // pass and 10.01, 10.85 and 11.54 would not, so no stored time at all shows that the heat is
    // saved as a whole or not at all.
    meet().execute(u"CREATE TEMP TRIGGER refuse_slow BEFORE UPDATE OF Fin_Time ON Entry WHEN NEW.Fin_Time > 10 "
                   u"BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
    // True although nothing was stored; the message is what tells the operator.
    EXPECT_TRUE(getTimes());
    ASSERT_EQ(prompt().shown().size(), 1);
    EXPECT_TRUE(messages().first().startsWith(u"Error getting results, "_s)) << messages().first().toStdString();
    EXPECT_EQ(meet().selectFirst(u"SELECT COUNT(*) FROM Entry WHERE Fin_Time > 0"_s)->value(0).toInt(), 0);
}

} // namespace
} // namespace velmora::test

namespace velmora::test {
namespace {

using namespace Qt::StringLiterals;
using namespace devices;

TEST_F(GetTimesTest, AnUnseededHeatTakesTheLinesByCompetitorNumber)
{
    const qint32 event = addEvent({{"Event_no", 8}, {"Event_stat", "1"}, {"Num_finlanes", 8}});
    // Three ways to be known to the meet: 301 is entered without a heat, 302 is not entered, and
    // 303 is entered but stands in heat 2. All three must end up in heat 1.
    const qint64 entered = athleteNumbered(301);
    const qint64 newcomer = athleteNumbered(302);
    const qint64 elsewhere = athleteNumbered(303);
    athleteNumbered(304, u"F"_s); // a woman's number in a men's race is nobody
    addRow(u"Entry"_s, {{"Event_ptr", event}, {"Ath_no", entered}});
    addRow(u"Entry"_s, {{"Event_ptr", event}, {"Ath_no", elsewhere}, {"Fin_heat", 2}, {"Fin_lane", 5}});
    // The number 0 in the last line names nobody, like the woman's 304; both lines are left out
    // without a message.
    writeFile(lynxFolder + u"/eight.lif"_s, "8,1,1,x,+1.2\n"
                                            "1,301,3,A,B,C,10.50\n"
                                            "2,302,4,A,B,C,1:02.34\n"
                                            "DNS,303,,A,B,C,\n"
                                            "3,304,6,A,B,C,11.00\n"
                                            "4,0,7,A,B,C,11.10\n");
    // Must follow the new entries, and leads to a heat 1 that has no rows yet.
    open(8);
    int shown = 0;
    alert = [&](const DownloadAlert& a) {
        ++shown;
        EXPECT_EQ(a.message1, u"Athlete position assignments do not match"_s);
        return true;
    };
    EXPECT_TRUE(getTimes());
    EXPECT_EQ(shown, 1); // nobody placed: every line disagrees with the heat
    EXPECT_TRUE(prompt().shown().isEmpty()) << messages().join(u'|').toStdString();
    const auto a = entryOf(entered, event);
    EXPECT_NEAR(a->value(u"Fin_Time"_s).toDouble(), 10.5, 0.001);
    EXPECT_EQ(a->toInt(u"Fin_heat"_s), 1);
    EXPECT_EQ(a->toInt(u"Fin_lane"_s), 3);
    EXPECT_EQ(a->toInt(u"Fin_place"_s), 1);
    // 302 had no entry before, so a row here means that GetTimes created it from the number in the
    // file.
    const auto b = entryOf(newcomer, event);
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->value(u"Fin_Time"_s).toDouble(), 62.34, 0.001);
    EXPECT_EQ(b->toInt(u"Fin_lane"_s), 4);
    EXPECT_EQ(b->text(u"ConvSeed_course"_s), u"M"_s);
    const auto c = entryOf(elsewhere, event);
    EXPECT_EQ(c->text(u"Fin_stat"_s), u"S"_s);
    // The file overrides the earlier seeding: 303 moves from heat 2 to heat 1.
    EXPECT_EQ(c->toInt(u"Fin_heat"_s), 1);
    EXPECT_EQ(c->toInt(u"Fin_lane"_s), 0); // the file gives lanes: a line without one gets 0
    // 301, 302 and 303; the lines for 304 and 0 added no entries.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Entry WHERE Event_ptr = ?"_s, {event}), 3);
    // The round was read again with its new rows.
    EXPECT_NE(run::RoundRowOfLane(round.rows, 1, 4), 0);
    EXPECT_EQ(round.rows.text(run::RoundRowOfLane(round.rows, 1, 4), common::HeatColumn::Name).trimmed().isEmpty(),
              false);
}

TEST_F(GetTimesTest, TheHeaderWindIsStoredAsTypedReadingsAreWhicheverWayTheLinesMatch)
{
    // Wind readings are switched on here for the meet, since the stored readings are what this
    // test is about.
    setMeet({{"record_windreadings", true}});
    // Column 6 of the event list holds the event's key, the value that event_ptr is compared with.
    const qint32 seven = qint32(list.text(listRow, 6).toInt());
    const qint32 eight = addEvent({{"Event_no", 8}, {"Event_stat", "1"}, {"Num_finlanes", 8}});
    addRow(u"Entry"_s, {{"Event_ptr", eight}, {"Ath_no", athleteNumbered(301)}});
    // "(none)" tells a deleted row from a row whose reading is blank, which the "nwi" case needs.
    const auto windOf = [&](qint32 event, int heat) -> QString {
        const auto row = meet().selectFirst(u"SELECT wind_reading FROM Windreading WHERE event_ptr = ? AND Heat_no = ?"_s,
                                            {event, heat});
        return row ? row->text(u"wind_reading"_s) : u"(none)"_s;
    };
    // Readings are stored four characters wide with one decimal: "+1.2" loses its plus and gains a
    // blank, and 1.25 becomes "1.3 ". A refused or absent wind leaves the former "2.0 " as it was.
    const struct {
        const char* header; // the wind field of the file's first line; null for a line without one
        const char* stored; // heat 1's reading afterwards, over a former "2.0 "
    } cases[] = {
        {"+1.2", "1.2 "},
        {"-0.4", "-0.4"},
        {"1.25", "1.3 "},
        {"nwi", "    "}, // no digits: four blanks over the former reading, the row kept
        {"5", "2.0 "},   // refused: nothing stored
        {nullptr, "2.0 "},
    };
    // The same cases run over two paths: event 7 is matched by lane, while event 8 has an unseeded
    // entry and is matched by competitor number. The wind must be stored in the same way on both.
    for (const bool byNumber : {false, true}) {
        const qint32 event = byNumber ? eight : seven;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(byNumber ? "by number, " : "by lane, ") + (c.header ? c.header : "no wind field"));
            // Restores the starting readings for each case, so that one case's wind cannot pass
            // for the next one's.
            meet().execute(u"DELETE FROM Windreading"_s);
            for (const auto& [heat, reading] : {std::pair{1, "2.0 "}, {2, "1.1"}})
                addRow(u"Windreading"_s, {{"event_ptr", event}, {"Mult_ptr", 0}, {"Rnd_ltr", "F"}, {"Heat_no", heat},
                                         {"wind_reading", reading}});
            // Each case's file is the one file in the folder, so the search cannot settle on an
            // earlier header.
            QDir(lynxFolder).removeRecursively();
            QDir().mkpath(lynxFolder);
            const QByteArray header = (byNumber ? "8,1,1,x" : "7,1,1,x") + (c.header ? "," + QByteArray(c.header) : QByteArray());
            writeFile(lynxFolder + u"/heat.lif"_s, header + (byNumber ? "\n1,301,3,A,B,C,10.50\n" : "\n1,171,1,A,B,C,11.54\n"));
            open(byNumber ? 8 : 7);
            alert = [](const DownloadAlert&) { return true; };
            EXPECT_TRUE(getTimes());
            EXPECT_TRUE(prompt().shown().isEmpty()) << messages().join(u'|').toStdString();
            EXPECT_EQ(windOf(event, 1), QString::fromLatin1(c.stored));
            EXPECT_EQ(windOf(event, 2), u"1.1"_s); // another heat is left alone
            // The shown round holds the reading (a blank one as none).
            const QString shown = QString::fromLatin1(c.stored).trimmed();
            // A blank stored reading is held in the open round as "-0.0", not as an empty text.
            EXPECT_EQ(round.winds.at(1).trimmed(), shown.isEmpty() ? u"-0.0"_s : shown);
            prompt().clear();
        }
    }
}

TEST_F(GetTimesTest, WithoutLanesTheLinesTakeLanesInTheirOrder)
{
    const qint32 event = addEvent({{"Event_no", 8}, {"Event_stat", "1"}});
    const qint64 first = athleteNumbered(301);
    const qint64 second = athleteNumbered(302);
    // The lane field is empty in both lines, unlike the test above, where one line lacks a lane in
    // a file that gives them.
    writeFile(lynxFolder + u"/eight.lif"_s, "8,1,1\n1,301,,A,B,C,10.50\n2,302,,A,B,C,10.60\n");
    open(8);
    alert = [](const DownloadAlert&) { return true; };
    EXPECT_TRUE(getTimes());
    // Compared as a set: lanes 1 and 2 must both be taken, whoever gets which. If both runners got
    // the same lane, the set would have one element and the check would fail.
    QSet<int> lanes{entryOf(first, event)->toInt(u"Fin_lane"_s), entryOf(second, event)->toInt(u"Fin_lane"_s)};
    EXPECT_EQ(lanes, (QSet<int>{1, 2}));
}

TEST_F(GetTimesTest, RelayLinesByTeamAndLetter)
{
    const qint32 event = addEvent({{"Event_no", 9}, {"Ind_rel", "R"}, {"Event_stat", "1"}});
    const qint64 chs = addRow(u"Team"_s, {{"Team_abbr", "CHS"}, {"Team_name", "Central"}});
    const qint64 full = addRow(u"Team"_s, {{"Team_abbr", "FUL"}, {"Team_name", "Fullerton"}});
    // Relays A and B exist but have no heat or lane, so the lines are matched by team and letter.
    for (const char* letter : {"A", "B"})
        addRow(u"Relay"_s, {{"Event_ptr", event}, {"Team_no", chs}, {"Team_ltr", letter}});
    // Uses up all 26 letters, so a line for this team without a letter has none left to take.
    for (char c = 'A'; c <= 'Z'; ++c)
        addRow(u"Relay"_s, {{"Event_ptr", event}, {"Team_no", full}, {"Team_ltr", QString(QChar(c))}});
    // The first line names relay B. The second gives no letter and gets a new relay C, although A
    // has no result yet. The third finds no free letter and is reported, and the fourth names a
    // team the meet does not have and is dropped.
    writeFile(lynxFolder + u"/nine.lif"_s, "9,1,1\n"
                                           "1,,2,Central,,CHS B,45.10\n"
                                           "2,,3,Central,,CHS,45.20\n"
                                           "3,,4,Fullerton,,FUL,45.30\n"
                                           "4,,5,Nobody,,NOB A,45.40\n");
    open(9);
    alert = [](const DownloadAlert&) { return true; };
    EXPECT_TRUE(getTimes());
    EXPECT_EQ(messages(), QStringList{u"These teams already have relays A to Z in this event; their results were not "
                                      u"stored: FUL"_s});
    auto relay = [&](qint64 team, const char* letter) {
        return meet().selectFirst(u"SELECT * FROM Relay WHERE Event_ptr = ? AND Team_no = ? AND Team_ltr = ?"_s,
                                  {event, team, QString::fromLatin1(letter)});
    };
    EXPECT_NEAR(relay(chs, "B")->value(u"Fin_Time"_s).toDouble(), 45.1, 0.001);
    EXPECT_EQ(relay(chs, "B")->toInt(u"Fin_lane"_s), 2);
    EXPECT_NEAR(relay(chs, "C")->value(u"Fin_Time"_s).toDouble(), 45.2, 0.001);
    EXPECT_EQ(relay(chs, "C")->text(u"Rel_sex"_s), u"M"_s);
    // A and B from before, plus the C made for the line without a letter.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Relay WHERE Event_ptr = ? AND Team_no = ?"_s, {event, chs}), 3);
    // B and C of one team; no Fullerton relay received a time.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Relay WHERE Event_ptr = ? AND Fin_Time > 0"_s, {event}), 2);
}

TEST_F(GetTimesTest, ASubEventByNumberEntersTheCombinedEventAndScores)
{
    const qint32 decathlon = addEvent({{"Event_no", 20}, {"Trk_Field", "M"}, {"Event_stroke", "1"}, {"Event_stat", "1"}});
    const qint64 dash = addRow(u"Eventmulti"_s, {{"Event_ptr", decathlon}, {"MultiEvent_no", 1}, {"Event_stroke", "A"},
                                                 {"Event_dist", 100.0}, {"Trk_Field", "T"}, {"Res_Meas", "M"},
                                                 {"Multi_table", "1"}, {"Event_stat", "1"}, {"Num_finlanes", 4},
                                                 {"Std_lanes", "1"}});
    const qint64 athlete = athleteNumbered(501);
    list = common::GridArray();
    run::LoadSessionEventList(meet(), 0, list, session.services(), false);
    int row = 0;
    // The sub-event is recognised by its key, so rows are opened one after another until the round
    // is the dash. The loop stops there, which leaves that round open for the steps below.
    for (int r = 1; r <= list.lastRow() && row == 0; ++r) {
        run::OpenEventRound(session, list, r, round);
        if (round.multPtr == dash)
            row = r;
    }
    ASSERT_GT(row, 0);
    // The first line uses the number as the event list shows it. The round field is the
    // sub-event's number, here 1.
    writeFile(lynxFolder + u"/dec.lif"_s, list.text(row, 1).trimmed().toLatin1() + ",1,1\n1,501,2,A,B,C,10.50\n");
    listRow = row;
    // These are the steps of open(), repeated because open() looks for an event number and would
    // not pick out a sub-event.
    state = run::PlacingState();
    run::LoadResultFacts(session, round, 1, state);
    state.eventList = &list;
    state.eventListRow = row;
    alert = [](const DownloadAlert&) { return true; };
    EXPECT_TRUE(getTimes());
    EXPECT_TRUE(prompt().shown().isEmpty()) << messages().join(u'|').toStdString();
    const auto sub = meet().selectFirst(u"SELECT * FROM Entrymulti WHERE Ath_no = ?"_s, {athlete});
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->toInt(u"Fin_lane"_s), 2);
    // 10.50 s over 100 m is worth 975 points; a score appears because a sub-event's result counts
    // towards the combined event.
    EXPECT_EQ(sub->toInt(u"Fin_points"_s), 975);
    // The athlete was in neither table before: the sub-event's row comes with an entry in the
    // decathlon itself.
    EXPECT_TRUE(entryOf(athlete, decathlon));
}

// A long jump of one round, positions 1 and 2 held by competitors 101 and 102, winds recorded.
class GetMarksTest : public GetTimesTest {
protected:
    // The base class leaves event 7 open, so a test has to add its own field event and open that.
    // The meet settings must be in place by then. Its second setting rounds marks down to the even
    // centimetre.
    void SetUp() override
    {
        GetTimesTest::SetUp();
        setMeet({{"record_windreadings", true}, {"rounddown_toevencentimeter", true}});
        settings.FieldTimerKind = u"FLYNXF"_s;
        settings.FieldTimerFolder = lynxFolder;
    }
    // The kind goes into Event_stroke: the tests use M for the long jump, K for the high jump and
    // O for the shot put. With seeded false the athletes exist but have no entry. The result is
    // the new event's key.
    qint32 fieldEvent(int number, const char* kind, bool seeded)
    {
        const qint32 event = addEvent({{"Event_no", number}, {"Event_stat", "1"}, {"Event_stroke", kind},
                                       {"Trk_Field", "F"}, {"Event_dist", 0}, {"Num_prelanes", 12},
                                       {"Num_finlanes", 12}});
        // Emptied so that jumpers[0] is competitor 101 and jumpers[1] is 102 after each call.
        jumpers.clear();
        for (int k = 1; k <= 2; ++k) {
            const qint64 athlete = athleteNumbered(100 + k);
            jumpers << athlete;
            if (seeded)
                addRow(u"Entry"_s, {{"Event_ptr", event}, {"Ath_no", athlete}, {"Fin_heat", 1}, {"Fin_lane", k}});
        }
        return event;
    }
    QList<qint64> jumpers;
};

TEST_F(GetMarksTest, HorizontalAttemptsGiveTheBestMarkItsWindAndTheSeries)
{
    const qint32 event = fieldEvent(12, "M", true);
    // A sixth attempt from before. The file has five, and this row must still be there afterwards.
    addRow(u"SeriesHoriz"_s, {{"Event_ptr", event}, {"Mult_ptr", 0}, {"Ath_no", jumpers[0]}, {"Rnd_ltr", "F"},
                              {"Attempt_no", 6}, {"Res_dist", 6.5}, {"Res_stat", " "}, {"Res_wind", " "}});
    // After the names come pairs of mark and wind, one pair per attempt; F and P stand in place of
    // a mark and have an empty wind.
    writeFile(lynxFolder + u"/lj.lff"_s, "12,1,1,Long Jump,M\n"
                                         "1,101,1,,A,B,C,7.10,+1.0,F,,7.35,+2.1,P,,7.35,-0.4\n"
                                         "2,102,2,,B,B,C,F,,N\n");
    open(12);
    bool asked = false;
    alert = [&](const DownloadAlert&) { return asked = true; };
    EXPECT_TRUE(getTimes());
    EXPECT_FALSE(asked);
    EXPECT_TRUE(prompt().shown().isEmpty()) << messages().join(u'|').toStdString();
    const auto a = entryOf(jumpers[0], event);
    EXPECT_NEAR(a->value(u"Fin_Time"_s).toDouble(), 7.35, 0.001);
    EXPECT_EQ(a->text(u"Fin_stat"_s), u" "_s);
    // 7.35 was jumped twice, with winds 2.1 and -0.4; the wind kept is that of the earlier
    // attempt.
    EXPECT_EQ(a->text(u"Fin_wind"_s), u"2.1"_s);
    EXPECT_EQ(a->toInt(u"Fin_place"_s), 1);
    QStringList statuses;
    for (const db::Row& row : meet().select(u"SELECT * FROM SeriesHoriz WHERE Ath_no = ? ORDER BY Attempt_no"_s,
                                            {jumpers[0]}))
        statuses << row.text(u"Res_stat"_s) + row.text(u"Res_wind"_s).trimmed();
    // Status and wind for attempts 1 to 6. The final blank is the old sixth attempt, which has no
    // wind.
    EXPECT_EQ(statuses, (QStringList{u" 1.0"_s, u"F"_s, u" 2.1"_s, u"P"_s, u" -0.4"_s, u" "_s}));
    const auto b = entryOf(jumpers[1], event);
    // A series without any mark gives the status F, shown as FOUL.
    EXPECT_EQ(b->text(u"Fin_stat"_s), u"F"_s);
    EXPECT_EQ(round.rows.text(run::RoundRowOfLane(round.rows, 1, 2), common::HeatColumn::ResultShown), u"FOUL"_s);
}

TEST_F(GetMarksTest, AVerticalJumpStoresItsBarHeightsCodesAndBestHeight)
{
    const qint32 event = fieldEvent(13, "K", true);
    // The bar heights stand between SH and EH, so 2.10 after EH is not one of them and h3_dist
    // stays 0. Competitor 101 clears 1.50 at once and 2.05 at the second try, so 2.05 is the best
    // height; 102 misses 1.50 three times and has no height.
    writeFile(lynxFolder + u"/hj.lff"_s, "13,1,1,High Jump,M,SH,1.50,2.05,EH,2.10\n"
                                         "1,101,1,,A,B,C,o,xo\n"
                                         "2,102,2,,B,B,C,XXX,\n");
    open(13);
    EXPECT_TRUE(getTimes());
    EXPECT_TRUE(prompt().shown().isEmpty()) << messages().join(u'|').toStdString();
    const auto heights = meet().selectFirst(u"SELECT * FROM SeriesVertColumns WHERE Event_ptr = ?"_s, {event});
    ASSERT_TRUE(heights);
    // Bar heights are whole centimetres, 1.50 becoming 150, while the best height in the entry is
    // in metres.
    EXPECT_EQ(heights->toInt(u"h1_dist"_s), 150);
    EXPECT_EQ(heights->toInt(u"h2_dist"_s), 205);
    EXPECT_EQ(heights->toInt(u"h3_dist"_s), 0);
    EXPECT_NEAR(entryOf(jumpers[0], event)->value(u"Fin_Time"_s).toDouble(), 2.05, 0.001);
    EXPECT_EQ(entryOf(jumpers[1], event)->text(u"Fin_stat"_s), u"N"_s);
    EXPECT_EQ(round.rows.text(run::RoundRowOfLane(round.rows, 1, 2), common::HeatColumn::ResultShown), u"NH"_s);
    QStringList codes;
    for (const db::Row& row : meet().select(u"SELECT * FROM SeriesVertical ORDER BY Ath_no, Res_dist"_s))
        codes << QString::number(row.toInt(u"Res_dist"_s)) + row.text(u"Res_xx"_s);
    // Codes are stored in capitals and filled with blanks to three characters. 102 has a blank row
    // for 2.05, a height never tried.
    EXPECT_EQ(codes, (QStringList{u"150O  "_s, u"205XO "_s, u"150XXX"_s, u"205   "_s}));
}

TEST_F(GetMarksTest, AnUnseededFlightTakesItsAthletesAndRaisesItsPositions)
{
    const qint32 event = fieldEvent(14, "O", false); // shot put
    // Position 14 lies beyond the event's 12, so taking this line means raising the number of
    // positions. Its mark of 45.67 is odd in the last digit, to bring out the rounding to 45.66.
    writeFile(lynxFolder + u"/sp.lff"_s, "14,1,1,Shot Put,M\n"
                                         "1,102,14,,B,B,C,45.67,,F\n"
                                         "2,101,3,,A,B,C,12.01\n");
    open(14);
    alert = [](const DownloadAlert&) { return true; };
    EXPECT_TRUE(getTimes());
    EXPECT_TRUE(prompt().shown().isEmpty()) << messages().join(u'|').toStdString();
    const auto a = entryOf(jumpers[1], event);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->toInt(u"Fin_heat"_s), 1);
    EXPECT_EQ(a->toInt(u"Fin_lane"_s), 14);
    // The best mark is the mark its series row holds, rounded down to the even centimetre.
    EXPECT_NEAR(a->value(u"Fin_Time"_s).toDouble(), 45.66, 0.001);
    EXPECT_NEAR(meet().selectFirst(u"SELECT Res_dist FROM SeriesHoriz WHERE Ath_no = ? AND Attempt_no = 1"_s,
                                   {jumpers[1]})->value(0).toDouble(),
                45.66, 0.001);
    // Raised from 12 to 14 in the database, and in column 14 of the loaded list as well, so the
    // two agree without a new load.
    EXPECT_EQ(count(u"SELECT Num_prelanes FROM Event WHERE Event_ptr = ?"_s, {event}), 14);
    EXPECT_EQ(list.text(listRow, 14).trimmed(), u"14"_s);
    EXPECT_EQ(entryOf(jumpers[0], event)->toInt(u"Fin_place"_s), 2);
}

TEST_F(GetMarksTest, AnEnglishSubEventsPutsByNumberScoreFromTheirMetres)
{
    const qint32 pentathlon = addEvent({{"Event_no", 21}, {"Trk_Field", "M"}, {"Event_stroke", "3"}, {"Event_stat", "1"}});
    const qint64 shot = addRow(u"Eventmulti"_s, {{"Event_ptr", pentathlon}, {"MultiEvent_no", 3}, {"Event_stroke", "R"},
                                                 {"Event_dist", 0.0}, {"Trk_Field", "F"}, {"Res_Meas", "E"},
                                                 {"Multi_table", "1"}, {"Event_stat", "1"}, {"Num_finlanes", 8}});
    const qint64 ames = athleteNumbered(501);
    const qint64 best = athleteNumbered(502);
    list = common::GridArray();
    run::LoadSessionEventList(meet(), 0, list, session.services(), false);
    // The last row opened is also the one kept in listRow, so when the loop ends on the shot, list
    // row and round belong together.
    for (int r = 1; r <= list.lastRow() && round.multPtr != shot; ++r) {
        run::OpenEventRound(session, list, r, round);
        listRow = r;
    }
    ASSERT_EQ(round.multPtr, shot);
    state = run::PlacingState();
    run::LoadResultFacts(session, round, 1, state);
    state.eventList = &list;
    state.eventListRow = listRow;
    // 40-00 is 12.192 m and 44-03.75 is 13.50645 m: scored as 12.19 m and 13.50 m.
    writeFile(lynxFolder + u"/sp.lff"_s, list.text(listRow, 1).trimmed().toLatin1() + ",3,1,Shot Put,E\n"
                                         "1,502,2,,B,B,C,44-03.75\n"
                                         "2,501,1,,A,B,C,40-00,,F\n");
    alert = [](const DownloadAlert&) { return true; };
    EXPECT_TRUE(getTimes());
    EXPECT_TRUE(prompt().shown().isEmpty()) << messages().join(u'|').toStdString();
    // Feet and inches are stored as inches: 40-00 is 40 x 12 = 480, and 44-03.75 is 528 + 3.75 =
    // 531.75. The points come from the metres.
    const struct {
        qint64 athlete;
        double inches;
        int points;
    } expected[] = {{ames, 480, 618}, {best, 531.75, 698}};
    for (const auto& e : expected) {
        const auto stored = meet().selectFirst(u"SELECT * FROM Entrymulti WHERE Ath_no = ? AND Mult_ptr = ?"_s,
                                               {e.athlete, shot});
        ASSERT_TRUE(stored) << e.inches;
        EXPECT_NEAR(stored->toDouble(u"Fin_Time"_s), e.inches, 0.001);
        EXPECT_EQ(stored->text(u"Fin_course"_s), u"E"_s);
        EXPECT_EQ(stored->toInt(u"Fin_points"_s), e.points) << e.inches;
    }
}

TEST_F(GetMarksTest, RefusalsAndAFailureMidwayStoreNothing)
{
    const qint32 event = fieldEvent(12, "M", true);
    open(12);
    EXPECT_FALSE(getTimes());
    EXPECT_EQ(messages(), QStringList{u"Field Results file not found."_s});
    prompt().clear();
    // The same event with the other kind: now a file of the meet folder is expected under the
    // race's name, and the message changes with it.
    settings.FieldTimerKind = u"FLYNXS"_s;
    EXPECT_FALSE(getTimes());
    EXPECT_EQ(messages(), QStringList{u"Results file not available."_s});
    prompt().clear();
    writeFile(meetDir() + u"/0012101.LFF"_s, "12,1,1,,M\n1,101,1,,A,B,C,7.10\n2,102,2,,B,B,C,6.10\n");
    // Refuses series rows below 7 m, so 101's 7.10 would be accepted and 102's 6.10 aborts. Zero
    // rows in both counts below show that the first jumper's mark is undone too.
    meet().execute(u"CREATE TEMP TRIGGER refuse_series BEFORE INSERT ON SeriesHoriz WHEN NEW.Res_dist < 7 "
                   u"BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
    EXPECT_TRUE(getTimes());
    ASSERT_EQ(prompt().shown().size(), 1);
    EXPECT_TRUE(messages().first().startsWith(u"Error getting results, "_s)) << messages().first().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Entry WHERE Event_ptr = ? AND Fin_Time > 0"_s, {event}), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SeriesHoriz"_s), 0);
    prompt().clear();
    // The check for a chosen vendor comes first: the file is still in the meet folder, yet the
    // message is about the setting.
    settings.FieldTimerKind = u"NONE"_s;
    EXPECT_FALSE(getTimes());
    EXPECT_EQ(messages(), QStringList{u"No FieldLynx vendor has been selected.\rGo to Set-up / FieldLynx Interface."_s});
}

} // namespace
} // namespace velmora::test
