#include "app/MainWindow.h"
#include "app/Startup.h"
#include "platform/files/Folders.h"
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

TEST_F(StartupTest, MainWindowShowsAndClosesFromTheMenu)
{
    app::MainWindow window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("VELMORA 'No Database Open'"));
    auto* exit = window.findChild<QAction*>(QStringLiteral("mnuFileExit"));
    ASSERT_NE(exit, nullptr);
    exit->trigger();
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace velmora::test
