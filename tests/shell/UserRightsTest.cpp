#include "shell/UserRights.h"

#include <gtest/gtest.h>

namespace velmora::shell {
namespace {

struct Case {
    const char* command;
    bool busy;
    bool meet;
    int userClass;
    bool multi;
    Refusal expected;
};

TEST(UserRightsTest, ChecksRunInTheirOrderAndStopAtTheFirstThatFails)
{
    const Case cases[] = {
        // busy first, silently; a few commands run even then
        {"mnuAthlete", true, false, 4, false, Refusal::Busy},
        {"mnuRun", true, true, 1, false, Refusal::Busy},
        {"mnuRptResults", true, true, 1, false, Refusal::Busy},
        {"mnuWebBrowser", true, false, 4, true, Refusal::None},
        {"mnuMyComputer", true, false, 1, false, Refusal::None},
        {"mnuExpRosters", true, true, 1, false, Refusal::None},
        // no meet before the class
        {"mnuRun", false, false, 4, false, Refusal::NoMeet},
        {"mnuEvents", false, true, 4, false, Refusal::Report},
        {"mnuTeams", false, true, 4, false, Refusal::Report},
        // clerks are refused the Run command only
        {"mnuRun", false, true, 3, true, Refusal::Clerk},
        {"mnuSeeding", false, true, 3, true, Refusal::None},
        {"mnuEvents", false, true, 3, true, Refusal::None},
        {"mnuRun", false, true, 2, true, Refusal::None},
        // report users keep reports and labels, and lose every Set-up command
        {"mnuRptResults", false, true, 4, true, Refusal::None},
        {"mnuLabelAward", false, true, 4, true, Refusal::None},
        {"mnuRptGenericFormsHeatSheet", false, false, 4, true, Refusal::None},
        {"mnuMeetDesc", false, true, 4, true, Refusal::Report},
        {"mnuScoring", false, true, 4, true, Refusal::Report},
        {"mnuSeedPref", false, false, 4, true, Refusal::Report},
        {"mnuLanguageKeyWords", false, false, 4, true, Refusal::Report},
        {"mnuColor", false, false, 4, false, Refusal::Report},
        {"mnuSeedPref", false, false, 1, false, Refusal::None},
        {"mnuMeetDesc", false, true, 2, true, Refusal::None},
        // purge and reset: the administrator in single-user mode only
        {"mnuPurgeScores", false, true, 1, true, Refusal::AdminSingleUser},
        {"mnuPurgeRemoveData", false, true, 2, false, Refusal::AdminSingleUser},
        {"mnuPurgeResetResultsOnly", false, true, 1, false, Refusal::None},
        {"mnuPurgeScores", false, false, 1, false, Refusal::NoMeet},
        // the mode switch and the repair belong to the administrator
        {"mnuOpenSingleOrMultiUser", false, true, 2, true, Refusal::AdminOnly},
        {"mnuOpenSingleOrMultiUser", false, true, 1, true, Refusal::None},
        {"mnuRepair", false, false, 3, false, Refusal::AdminOnly},
        {"mnuRepairOpenMeet", false, true, 1, true, Refusal::AdminSingleUser},
    };
    for (const Case& c : cases) {
        RightsState state;
        state.importExportBusy = c.busy;
        state.meetOpen = c.meet;
        state.userClass = c.userClass;
        state.multiUser = c.multi;
        EXPECT_EQ(checkCommand(QString::fromLatin1(c.command), state), c.expected)
            << c.command << " class " << c.userClass << (c.busy ? " busy" : "") << (c.meet ? " meet" : "");
    }
}

TEST(UserRightsTest, RefusalsSpeakTheProgramsTexts)
{
    EXPECT_EQ(refusalText(QStringLiteral("mnuRun"), Refusal::Report, false),
              QStringLiteral("Access denied to Report Only Users."));
    EXPECT_EQ(refusalText(QStringLiteral("mnuRun"), Refusal::Clerk, false),
              QStringLiteral("Access denied to Clerk Only Users."));
    EXPECT_TRUE(refusalText(QStringLiteral("mnuRun"), Refusal::NoMeet, false)
                    .startsWith(QStringLiteral("Please click on File and click on Open/New.\r")));
    EXPECT_EQ(refusalText(QStringLiteral("mnuPurgeScores"), Refusal::AdminSingleUser, false),
              QStringLiteral("Purge database can only be performed when database is in Single-User mode and \r"
                             "when Database User is logged-on as Admin."));
    EXPECT_EQ(refusalText(QStringLiteral("mnuOpenSingleOrMultiUser"), Refusal::AdminOnly, true),
              QStringLiteral("Only Admin has the permission level to open a database in Single-User mode."));
    EXPECT_TRUE(refusalText(QStringLiteral("mnuRun"), Refusal::Busy, false).isEmpty());
}

} // namespace
} // namespace velmora::shell
