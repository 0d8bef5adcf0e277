/*
 * Checks how the results and award preferences of the run screen survive the trip between memory
 * and their line-based text files. The usual path is load, then choose or tick as the dialog
 * would, then close, which writes the file. The fixture reads and writes the raw lines itself, so
 * a mistake made the same way in load and close would still show. Files live in the test's program
 * folder, and a test that writes a file anew replaces the lines of the case before.
 */
#include "run/RunPreferences.h"

#include "platform/files/TextFile.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>

using namespace velmora::run;

namespace velmora::test {
namespace {

class RunPreferencesTest : public FolderTest {
protected:
    QString path(const QString& name) const { return QDir(programDir()).filePath(name); }
    QStringList fileLines(const QString& name) const
    {
        QStringList lines;
        files::readLines(path(name), &lines);
        return lines;
    }
    // An ASSERT inside a helper leaves just the helper. A failed write is reported, but the
    // calling test goes on.
    void writeFile(const QString& name, const QStringList& lines) { ASSERT_TRUE(files::writeLines(path(name), lines)); }
};

// Loading has a side effect: when there is no file, the defaults are written at once.
TEST_F(RunPreferencesTest, AMissingResultsFileIsWrittenWithTheDefaults)
{
    RunResultsPreferences prefs;
    ASSERT_TRUE(prefs.load(path("runrptpref.mem")));
    // The place of a line is its meaning, so new options cannot be inserted in between. A tick is
    // stored as -1 and a cleared box as 0. The first line is an index counted from 0, which is why
    // "0" goes with Columns 1.
    EXPECT_EQ(fileLines("runrptpref.mem"), (QStringList{"0", "0", "0", "0", "0", "-1", "-1", "4", "0", "B", "0", "0",
                                                       "0", "0", "0", "-1"}));
    // The file is opened without the Text flag so that Qt leaves the line ends alone and the
    // carriage returns can be checked.
    QFile raw(path("runrptpref.mem"));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_TRUE(raw.readAll().startsWith("0\r\n0\r\n"));
    EXPECT_EQ(prefs.Columns, 1);
    EXPECT_EQ(prefs.DateTime, "B");
    EXPECT_EQ(prefs.NumRelNames, 4);
    EXPECT_TRUE(prefs.InclNoShows && prefs.InclPriorResults && prefs.InclByHeat);
    EXPECT_FALSE(prefs.InclRecords || prefs.InclTimeStds || prefs.InclQuals || prefs.InclEventComments
                 || prefs.ShowSeedTimes || prefs.ShowAvgMile || prefs.ExcludeNoData || prefs.InclAdvFormula
                 || prefs.InclFieldSeries);
}

TEST_F(RunPreferencesTest, ResultsFileLinesAreReadAsTheDialogReadsThem)
{
    // Bad values are repaired one line at a time. " 2 " is trimmed and gives 3 columns, while 9
    // falls back to 1. "yes" counts as ticked. A relay name count of -3 goes back to 4, but 12 is
    // cut to 8. Lines missing from a short file keep their defaults, so the five-line case still
    // includes no-shows.
    const struct {
        QStringList file;
        int columns;
        QString dateTime;
        int relayNames;
        bool records;
        bool noShows;
        QStringList written; // the lines the next Close writes (empty: not checked)
    } cases[] = {
        {{}, 1, "B", 4, false, true, {"0", "0", "0", "0", "0", "-1", "-1", "4", "0", "B", "0", "0", "0", "0", "0", "-1"}},
        {{" 2 ", "1", "0", "0", "0"}, 3, "B", 4, true, true, {}},
        {{"0", "yes", "0", "0", "", "0", "0", "-3"}, 1, "B", 4, true, false, {}},
        {{"1", "0", "0", "0", "0", "0", "0", "12", "7", "D"}, 2, "D", 8, false, false, {}},
        // A line that names no option falls back to the default.
        {{"9", "0", "0", "0", "0", "0", "0", "2", "0", "d"}, 1, "B", 2, false, false, {}},
    };
    for (const auto& c : cases) {
        writeFile("runrptpref.mem", c.file);
        RunResultsPreferences prefs;
        ASSERT_TRUE(prefs.load(path("runrptpref.mem")));
        EXPECT_EQ(prefs.Columns, c.columns) << c.file.join('|').toStdString();
        EXPECT_EQ(prefs.DateTime, c.dateTime) << c.file.join('|').toStdString();
        EXPECT_EQ(prefs.NumRelNames, c.relayNames) << c.file.join('|').toStdString();
        EXPECT_EQ(prefs.InclRecords, c.records) << c.file.join('|').toStdString();
        EXPECT_EQ(prefs.InclNoShows, c.noShows) << c.file.join('|').toStdString();
        // The relay name count is handed over as text, the way an edit field holds it. The file
        // has 16 lines afterwards, whatever its length was before.
        ASSERT_TRUE(prefs.close(QString::number(prefs.NumRelNames), path("runrptpref.mem")));
        EXPECT_EQ(fileLines("runrptpref.mem").size(), 16);
        if (!c.written.isEmpty()) {
            EXPECT_EQ(fileLines("runrptpref.mem"), c.written);
        }
    }

    // Lines beyond the sixteenth are dropped at the next Close; line 9 is written back as read.
    QStringList twenty(20, "0");
    twenty[8] = "x";
    writeFile("runrptpref.mem", twenty);
    RunResultsPreferences prefs;
    ASSERT_TRUE(prefs.load(path("runrptpref.mem")));
    // Empty text at close means 0 names, unlike a missing line at load, which means the default of
    // 4.
    ASSERT_TRUE(prefs.close("", path("runrptpref.mem")));
    EXPECT_EQ(fileLines("runrptpref.mem").size(), 16);
    EXPECT_EQ(fileLines("runrptpref.mem").at(8), "x");
    EXPECT_EQ(prefs.NumRelNames, 0) << "an empty field is 0";
    EXPECT_EQ(fileLines("runrptpref.mem").at(7), "0");
}

// Two timings must be kept apart. The date and column choices change their fields immediately,
// while ticks wait in the boxes until close copies them over.
TEST_F(RunPreferencesTest, OptionsAnswerAtOnceAndBoxesAtClose)
{
    RunResultsPreferences prefs;
    ASSERT_TRUE(prefs.load(path("runrptpref.mem")));
    // Choices are passed as indexes from 0: 1 is "D" and 2 is three columns.
    prefs.chooseDateTime(1);
    prefs.chooseColumn(2);
    EXPECT_EQ(prefs.DateTime, "D");
    EXPECT_EQ(prefs.Columns, 3);
    // Boxes are addressed by number; 1 belongs to InclRecords and 14 to ShowAvgMile.
    prefs.tick(1, true);
    prefs.tick(14, true);
    EXPECT_FALSE(prefs.InclRecords);
    EXPECT_FALSE(prefs.ShowAvgMile);
    ASSERT_TRUE(prefs.close("6", path("runrptpref.mem")));
    EXPECT_TRUE(prefs.InclRecords);
    EXPECT_TRUE(prefs.ShowAvgMile);
    EXPECT_EQ(prefs.NumRelNames, 6);

    // A second object shows what reached the file and not what the first still holds in memory.
    RunResultsPreferences next;
    ASSERT_TRUE(next.load(path("runrptpref.mem")));
    EXPECT_EQ(next.DateTime, "D");
    EXPECT_EQ(next.dateTimeIndex(), 1);
    EXPECT_EQ(next.Columns, 3);
    EXPECT_TRUE(next.InclRecords);
    EXPECT_EQ(next.NumRelNames, 6);
}

TEST_F(RunPreferencesTest, AnUnusableFileIsReportedAndTheDefaultsHold)
{
    QDir(programDir()).mkpath("runrptpref.mem"); // a folder where the file should be
    RunResultsPreferences prefs;
    QString error;
    // A folder can be opened neither for reading nor for writing, so load and close both fail.
    // After the failed load the object still holds usable defaults.
    EXPECT_FALSE(prefs.load(path("runrptpref.mem"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(prefs.Columns, 1);
    EXPECT_FALSE(prefs.close("4", path("runrptpref.mem"), &error));
}

TEST_F(RunPreferencesTest, AwardFileDefaultsAndFileCases)
{
    RunAwardPreferences prefs;
    ASSERT_TRUE(prefs.load(path("runlabelpref.mem")));
    // The lines are label type, relay names, print method, page full, warn if full and award type,
    // in that order.
    EXPECT_EQ(fileLines("runlabelpref.mem"), (QStringList{"0", "4", "0", "0", "-1", "0"}));
    EXPECT_EQ(prefs.LabelType, 0);
    EXPECT_EQ(prefs.NumRelNames, 4);
    EXPECT_EQ(prefs.PrintMethod, 0);
    EXPECT_FALSE(prefs.PageFull);
    EXPECT_TRUE(prefs.WarnPageFull);
    EXPECT_EQ(prefs.AwardType, 0);

    // The first case has three lines, so the boxes and award type come from the defaults. In the
    // second, label type 9 and print method 5 fall back to 0 and 12 names are cut to 8. In the
    // third, award type 3 is out of range and becomes 0.
    const struct {
        QStringList file;
        int labelType, relayNames, printMethod, awardType;
        bool pageFull, warn;
    } cases[] = {
        {{"4", "-2", "1"}, 4, 4, 1, 0, false, true},
        {{"9", "12", "5", "-1", "0", "1"}, 0, 8, 0, 1, true, false},
        {{"3", "2", "0", "-1", "-1", "3"}, 3, 2, 0, 0, true, true},
    };
    for (const auto& c : cases) {
        writeFile("runlabelpref.mem", c.file);
        RunAwardPreferences p;
        ASSERT_TRUE(p.load(path("runlabelpref.mem")));
        const std::string what = c.file.join('|').toStdString();
        EXPECT_EQ(p.LabelType, c.labelType) << what;
        EXPECT_EQ(p.NumRelNames, c.relayNames) << what;
        EXPECT_EQ(p.PrintMethod, c.printMethod) << what;
        EXPECT_EQ(p.AwardType, c.awardType) << what;
        EXPECT_EQ(p.PageFull, c.pageFull) << what;
        EXPECT_EQ(p.WarnPageFull, c.warn) << what;
        ASSERT_TRUE(p.close(QString::number(p.NumRelNames), path("runlabelpref.mem")));
        EXPECT_EQ(fileLines("runlabelpref.mem").size(), 6) << what;
    }
}

// A tick returns whether it was accepted and explains a refusal through the prompt. The print
// method is tested before the label stock, so one message appears even when both stand in the way.
TEST_F(RunPreferencesTest, PageFullBoxesAreRefusedWhilePreviewingOrOnDotMatrixStock)
{
    RunAwardPreferences prefs;
    ASSERT_TRUE(prefs.load(path("runlabelpref.mem")));

    // Preview and dot-matrix together: only the message about printing directly.
    prefs.chooseLabelType(3);
    prefs.choosePrintMethod(1);
    EXPECT_FALSE(prefs.tickPageFull(true, prompt()));
    EXPECT_EQ(prompt().texts(),
              QStringList{"The page full feature is only possible when printing directly to the printer."});
    // The prompt collects its texts, and the next check compares the whole list.
    prompt().clear();

    prefs.choosePrintMethod(0);
    prefs.chooseLabelType(5);
    EXPECT_FALSE(prefs.tickWarnPageFull(true, prompt()));
    EXPECT_EQ(prompt().texts(), QStringList{"The warn if page full feature is not necessary for dot-matrix labels."});
    prompt().clear();

    // Laser stock, direct: ticked; a dot-matrix stock chosen afterwards leaves it ticked.
    prefs.chooseLabelType(1);
    EXPECT_TRUE(prefs.tickPageFull(true, prompt()));
    EXPECT_TRUE(prefs.tickWarnPageFull(true, prompt()));
    EXPECT_FALSE(prefs.PageFull) << "not before Close";
    prefs.chooseLabelType(3);
    ASSERT_TRUE(prefs.close("4", path("runlabelpref.mem")));
    EXPECT_TRUE(prefs.PageFull);
    EXPECT_EQ(prefs.LabelType, 3);
    EXPECT_TRUE(prompt().texts().isEmpty());

    // Choosing preview clears both boxes.
    prefs.choosePrintMethod(1);
    // These calls ask for the state of the boxes, which changes with the choice; the PageFull and
    // WarnPageFull fields follow at close.
    EXPECT_FALSE(prefs.pageFullTicked());
    EXPECT_FALSE(prefs.warnPageFullTicked());
    ASSERT_TRUE(prefs.close("4", path("runlabelpref.mem")));
    EXPECT_FALSE(prefs.PageFull);
    EXPECT_FALSE(prefs.WarnPageFull);
    // The label type chosen earlier is kept; the print method is now 1 and both boxes are 0.
    EXPECT_EQ(fileLines("runlabelpref.mem"), (QStringList{"3", "4", "1", "0", "0", "0"}));
}

} // namespace
} // namespace velmora::test
