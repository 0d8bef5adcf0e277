#include "app/ProgramWiring.h"
#include "app/Startup.h"
#include "common/MeetServices.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "database/session/ProgramSettings.h"
#include "platform/files/Folders.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportSettings.h"
#include "shell/ShellState.h"
#include "shell/screens/frmVelmora.h"
#include "support/TestFolders.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace velmora::test {
namespace {

class StartupTest : public FolderTest {};

TEST_F(StartupTest, FillsTheProgramFolderFromResourcesOnceAndKeepsUserCopies)
{
    QTemporaryDir resources;
    QDir(resources.path()).mkpath(QStringLiteral("reports"));
    QFile f(resources.filePath(QStringLiteral("reports/a.rpt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("installed");
    f.close();
    files::overrideResourcesFolder(resources.path());

    QDir(meetDir()).removeRecursively();
    ASSERT_TRUE(app::prepareProgram());
    EXPECT_TRUE(QDir(meetDir()).exists());
    const QString copy = QDir(programDir()).filePath(QStringLiteral("reports/a.rpt"));
    ASSERT_TRUE(QFile::exists(copy));

    QFile user(copy);
    ASSERT_TRUE(user.open(QIODevice::WriteOnly | QIODevice::Truncate));
    user.write("edited");
    user.close();
    ASSERT_TRUE(app::prepareProgram());
    ASSERT_TRUE(user.open(QIODevice::ReadOnly));
    EXPECT_EQ(user.readAll(), QByteArray("edited"));
    files::overrideResourcesFolder(QString());
}

TEST_F(StartupTest, TheProgramStartsItsMainWindowWithTheReportDatabase)
{
    ASSERT_TRUE(app::prepareProgram());
    app::wireProgram();
    shell::ShellState::reset();
    shell::frmVelmora window;
    int ends = 0;
    window.setProgramEnd([&] { ++ends; });
    window.Form_Activate();
    EXPECT_TRUE(QFile::exists(reports::reportDatabasePath()));
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("'No Database Open'")));
    EXPECT_EQ(ui::messageCaption(), QStringLiteral("T&F Velmora for Windows"));
    window.menuAction(QStringLiteral("mnuExitProg"))->trigger();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(StartupTest, EverySettingsLoadReachesTheHelpersAndTheReportBuilders)
{
    app::wireProgram();
    database::MeetSession& session = database::MeetSession::current();
    session.MeetSettings().Meet_meettype = 3;
    session.MeetSettings().Punct_recholders = true;
    database::ProgramSettings().BaseCountry = QStringLiteral("CAN");
    for (const auto& hook : session.hooks().settingsLoaded)
        hook(session);

    EXPECT_EQ(common::meetSettings().Meet_meettype, 3);
    EXPECT_EQ(common::meetSettings().BaseCountry, QStringLiteral("CAN"));
    EXPECT_TRUE(reports::reportMeetSettings().Punct_recholders);

    common::installMeetServices(nullptr);
    reports::reportMeetSettings() = {};
    database::ProgramSettings() = {};
}

} // namespace
} // namespace velmora::test
