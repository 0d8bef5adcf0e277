/*
 * Tests the checks that stand in front of cross-country commands: the four-line options file, the
 * match of ranks to times before a merge, and the timer settings before a download. The fixture's
 * helpers put rows or raw bytes straight into the meet and the options file, and the tests then
 * compare what the checks return. For both refusal functions an empty string means the command may
 * go ahead.
 */
#include "../run/RunTest.h"

#include "crosscountry/ModuleChecks.h"
#include "database/session/ProgramSettings.h"
#include "platform/files/TextFile.h"

#include <QFile>

using namespace velmora::crosscountry;

namespace velmora::test {
namespace {

class ModuleChecksTest : public RunTest {
protected:
    QString file() { return ModuleOptionsPath(programDir()); }
    // WriteOnly truncates, so each call replaces the whole file; the QFile closes on return, which
    // flushes the bytes before a loader opens it. A failed ASSERT leaves only this helper, not the
    // calling test.
    void write(const QByteArray& bytes)
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that can't be opened reads as empty, so comparing with expected bytes fails then too.
    QByteArray read()
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Ranks run from 1 to count, with times one second apart: times(1, 5) stores 901 to 905.
    void times(int chute, int count)
    {
        for (int i = 1; i <= count; ++i)
            addRow("CCtime", {{"Event_ptr", race}, {"Ath_no", 0}, {"Chute_no", chute}, {"Chute_rank", i},
                              {"Fin_Time", 900.0 + i}});
    }
    void ranks(int chute, int count)
    {
        for (int i = 1; i <= count; ++i)
            addRow("CCrank", {{"Event_ptr", race}, {"Ath_no", -9}, {"Chute_no", chute}, {"Chute_rank", i}});
    }
    qint32 race = 5;
};

TEST_F(ModuleChecksTest, TheOptionsFileGivesEachBoxItsState)
{
    QStringList options;
    ASSERT_TRUE(LoadModuleOptions(file(), options));
    EXPECT_EQ(options, QStringList({"0", "0", "0", "0"}));
    EXPECT_EQ(read(), "0\r\n0\r\n0\r\n0\r\n");

    // Missing lines count as "0", and lines past the fourth are ignored. Spaces are trimmed, and
    // both "1" and a blank line load as "-1".
    const struct {
        QByteArray file;
        QStringList options;
    } cases[] = {
        {"-1\r\n0\r\n", {"-1", "0", "0", "0"}},
        {" -1 \r\n1\r\n\r\n0\r\n", {"-1", "-1", "-1", "0"}},
        {"0\n-1\n0\n-1\nextra\n", {"0", "-1", "0", "-1"}},
    };
    for (const auto& c : cases) {
        write(c.file);
        ASSERT_TRUE(LoadModuleOptions(file(), options));
        EXPECT_EQ(options, c.options) << c.file.toStdString();
    }
    ASSERT_TRUE(SaveModuleOptions(file(), {"-1", "0", "-1", "-1"}));
    EXPECT_EQ(read(), "-1\r\n0\r\n-1\r\n-1\r\n");
}

TEST_F(ModuleChecksTest, MergeChutesNeedsTimesAndRanksThatPairUpInEveryChute)
{
    EXPECT_EQ(MergeChutesRefusal(meet(), race),
              "No times for any chutes have been entered for this event.\r"
              "Use the Times selection to enter a list of times for a particular chute.");
    times(1, 5);
    EXPECT_EQ(MergeChutesRefusal(meet(), race),
              "No athletes for any chutes have been ranked for this event.\r"
              "Use the Ranks selection to enter an order of finish for a particular chute.");
    ranks(1, 5);
    EXPECT_EQ(MergeChutesRefusal(meet(), race), "");
    // Chute 1 still pairs 5 with 5, so chute 2 alone causes the refusal.
    ranks(2, 6);
    times(2, 4);
    EXPECT_EQ(MergeChutesRefusal(meet(), race),
              "There are 6 Ranks and 4 times for chute 2.\r"
              "Use the Match selection to match ranks and times for each chute.\r"
              "Or go to the appropriate Ranks or Times to enter the missing data.");
    // The rows belong to one event; another has none.
    EXPECT_EQ(MergeChutesRefusal(meet(), race + 1).left(8), "No times");
}

TEST(DownloadChecks, ATimerAndItsPortAreNeeded)
{
    // A missing timer is refused even with port 3 set, while TMACH and CHRON pass with port 0.
    const struct {
        const char* timer;
        int port;
        QString refusal;
    } cases[] = {
        {"NONE", 3, "Go to Run / Interfaces / Set-up to select a timer."},
        {"SPRINT8", 0, "Go back to Run / Interfaces / Button Timer and select a COM port for the timer."},
        {"NIELK", 0, "Go back to Run / Interfaces / Button Timer and select a COM port for the timer."},
        {"SPRINT8", 2, ""},
        {"TMACH", 0, ""},
        {"CHRON", 0, ""},
    };
    for (const auto& c : cases) {
        database::ProgramSettingsRecord settings;
        settings.ButtonTimerKind = c.timer;
        settings.ButtonTimerPort = qint16(c.port);
        EXPECT_EQ(DownloadRefusal(settings), c.refusal) << c.timer;
    }
}

} // namespace
} // namespace velmora::test
