/*
 * Runs a table of commands and program states through checkCommand and compares the refusal that
 * comes back, so each row pins a rule and the contested rows pin which rule is tried first. A
 * separate test hands command and refusal pairs straight to refusalText and checks the wording.
 * The two tests share no state: the table says nothing about messages, and the text test takes its
 * refusals as given without asking checkCommand whether they can occur. A change to the order of
 * the checks therefore shows up in the first test, a change of wording in the second.
 */
#include "shell/UserRights.h"

#include <gtest/gtest.h>

namespace velmora::shell {
namespace {

// Rows are filled by position, and busy and meet are neighbouring bools, so swapping them still
// compiles and quietly tests another state. Keep the field order in step with the table.
struct Case {
    const char* command;
    bool busy;
    bool meet;
    UserClass userClass;
    // Decides the outcome for purge and reset: Admin gets AdminSingleUser for mnuPurgeScores when
    // this is true, and None for mnuPurgeResetResultsOnly when it is false.
    bool multi;
    // Refusal::None means that the command may run.
    Refusal expected;
};

TEST(UserRightsTest, ChecksRunInTheirOrderAndStopAtTheFirstThatFails)
{
    // Rows that break several rules at once fix the order. The first is busy, has no meet and a
    // Report user, yet expects Busy; mnuRun with no meet and a Report user expects NoMeet.
    // mnuSeedPref without a meet gives Report to a Report user and None to Admin, which shows that
    // it needs no meet at all.
    const Case cases[] = {
        // busy first, silently; a few commands run even then
        {"mnuAthlete", true, false, UserClass::Report, false, Refusal::Busy},
        {"mnuRun", true, true, UserClass::Admin, false, Refusal::Busy},
        {"mnuRptResults", true, true, UserClass::Admin, false, Refusal::Busy},
        {"mnuWebBrowser", true, false, UserClass::Report, true, Refusal::None},
        {"mnuMyComputer", true, false, UserClass::Admin, false, Refusal::None},
        {"mnuExpRosters", true, true, UserClass::Admin, false, Refusal::Busy},
        {"mnuExpRosters", false, true, UserClass::Report, false, Refusal::Report},
        // no meet before the class
        {"mnuRun", false, false, UserClass::Report, false, Refusal::NoMeet},
        {"mnuEvents", false, true, UserClass::Report, false, Refusal::Report},
        {"mnuTeams", false, true, UserClass::Report, false, Refusal::Report},
        // clerks are refused the Run command only
        {"mnuRun", false, true, UserClass::Clerk, true, Refusal::Clerk},
        {"mnuSeeding", false, true, UserClass::Clerk, true, Refusal::None},
        {"mnuEvents", false, true, UserClass::Clerk, true, Refusal::None},
        {"mnuRun", false, true, UserClass::Run, true, Refusal::None},
        {"cmdJD", false, true, UserClass::Clerk, true, Refusal::Clerk},
        {"cmdJD", false, true, UserClass::Report, false, Refusal::Report},
        {"cmdJD", false, true, UserClass::Run, true, Refusal::None},
        {"cmdAdvancerFormula", false, true, UserClass::Clerk, false, Refusal::Clerk},
        {"cmdAdvancerFormula", false, false, UserClass::Admin, false, Refusal::NoMeet},
        // report users keep reports and labels, and lose every Set-up command
        {"mnuRptResults", false, true, UserClass::Report, true, Refusal::None},
        {"mnuLabelAward", false, true, UserClass::Report, true, Refusal::None},
        {"mnuRptGenericFormsHeatSheet", false, false, UserClass::Report, true, Refusal::None},
        {"mnuMeetDesc", false, true, UserClass::Report, true, Refusal::Report},
        {"mnuScoring", false, true, UserClass::Report, true, Refusal::Report},
        {"mnuSeedPref", false, false, UserClass::Report, true, Refusal::Report},
        {"mnuLanguageKeyWords", false, false, UserClass::Report, true, Refusal::Report},
        {"mnuColor", false, false, UserClass::Report, false, Refusal::Report},
        {"mnuSeedPref", false, false, UserClass::Admin, false, Refusal::None},
        // ... and keep the unzip, the update copy and the online-entry screen, but not its link
        {"mnuUnzipAnyFile", false, true, UserClass::Report, true, Refusal::None},
        {"mnuCreateUpdate", false, true, UserClass::Report, true, Refusal::None},
        {"mnuDirectAthletics", false, true, UserClass::Report, true, Refusal::None},
        {"DALinkMeet", false, true, UserClass::Report, true, Refusal::Report},
        {"mnuMeetDesc", false, true, UserClass::Run, true, Refusal::None},
        // the lane and waterfall orders, from the seeding preferences or the events screen
        {"frmStdLanes", false, true, UserClass::Report, true, Refusal::Report},
        {"frmWaterfall", false, true, UserClass::Report, false, Refusal::Report},
        {"frmStdLanes", true, true, UserClass::Admin, false, Refusal::Busy},
        {"frmWaterfall", false, false, UserClass::Admin, false, Refusal::NoMeet},
        {"frmStdLanes", false, true, UserClass::Clerk, true, Refusal::None},
        // purge and reset: the administrator in single-user mode only
        {"mnuPurgeScores", false, true, UserClass::Admin, true, Refusal::AdminSingleUser},
        {"mnuPurgeRemoveData", false, true, UserClass::Run, false, Refusal::AdminSingleUser},
        {"mnuPurgeResetResultsOnly", false, true, UserClass::Admin, false, Refusal::None},
        {"mnuPurgeScores", false, false, UserClass::Admin, false, Refusal::NoMeet},
        // the mode switch and the repair belong to the administrator
        {"mnuOpenSingleOrMultiUser", false, true, UserClass::Run, true, Refusal::AdminOnly},
        {"mnuOpenSingleOrMultiUser", false, true, UserClass::Admin, true, Refusal::None},
        {"mnuRepair", false, false, UserClass::Clerk, false, Refusal::AdminOnly},
        {"mnuRepairOpenMeet", false, true, UserClass::Admin, true, Refusal::AdminSingleUser},
    };
    for (const Case& c : cases) {
        // A fresh state for each row keeps flags from leaking into the next one.
        RightsState state;
        state.importExportBusy = c.busy;
        state.meetOpen = c.meet;
        state.userClass = c.userClass;
        state.multiUser = c.multi;
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch. The message
        // gives the class as a number and leaves out the multi-user flag, which has to be looked
        // up in the table.
        EXPECT_EQ(checkCommand(QString::fromLatin1(c.command), state), c.expected)
            << c.command << " class " << int(c.userClass) << (c.busy ? " busy" : "") << (c.meet ? " meet" : "");
    }
}

TEST(UserRightsTest, RefusalsSpeakTheProgramsTexts)
{
    EXPECT_EQ(refusalText(QStringLiteral("mnuRun"), Refusal::Report, false),
              QStringLiteral("Access denied to Report Only Users."));
    EXPECT_EQ(refusalText(QStringLiteral("mnuRun"), Refusal::Clerk, false),
              QStringLiteral("Access denied to Clerk Only Users."));
    // Just the opening line is compared, so the rest of this message can change without failing
    // the test.
    EXPECT_TRUE(refusalText(QStringLiteral("mnuRun"), Refusal::NoMeet, false)
                    .startsWith(QStringLiteral("Please click on File and click on Open/New.\r")));
    // The whole text is compared, including the space before the carriage return.
    EXPECT_EQ(refusalText(QStringLiteral("mnuPurgeScores"), Refusal::AdminSingleUser, false),
              QStringLiteral("Purge database can only be performed when database is in Single-User mode and \r"
                             "when Database User is logged-on as Admin."));
    EXPECT_EQ(refusalText(QStringLiteral("mnuOpenSingleOrMultiUser"), Refusal::AdminOnly, true),
              QStringLiteral("Only Admin has the permission level to open a database in Single-User mode."));
    // An empty text is how a busy refusal stays silent.
    EXPECT_TRUE(refusalText(QStringLiteral("mnuRun"), Refusal::Busy, false).isEmpty());
    // Backup and restore speak their own texts, whichever way they are reached.
    EXPECT_EQ(refusalText(QStringLiteral("mnuBackupdb"), Refusal::Report, false),
              QStringLiteral("Backup of database can only be performed when\r"
                             "Database User is logged-on as Admin, Run, or Clerk."));
    // The refusal is the same one that gave the purge text above, so the command name must take
    // part in choosing the words.
    EXPECT_EQ(refusalText(QStringLiteral("mnuRestoredb"), Refusal::AdminSingleUser, true),
              QStringLiteral("Restore database can only be performed when database is in Single-User mode and \r"
                             "when Database User is logged-on as Admin."));
}

} // namespace
} // namespace velmora::shell
