/*
 * Makes a new temporary folder with two subfolders before each test, points the program's folder
 * lookup at them, and undoes both afterwards. The path getters read m_root, so they work only
 * between SetUp and TearDown; a derived fixture calls this SetUp before its own steps.
 */
#include "support/TestFolders.h"

#include "platform/files/Folders.h"
#include "platform/ui/Prompt.h"

#include <QDir>

namespace velmora::test {

void FolderTest::SetUp()
{
    m_root = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_root->isValid());
    QDir(m_root->path()).mkpath(QStringLiteral("program"));
    QDir(m_root->path()).mkpath(QStringLiteral("zorvs"));
    files::overrideFolders(programDir(), meetDir());
}

void FolderTest::TearDown()
{
    // The override ends first, so the program's lookup is not left pointing into a folder that is
    // being deleted.
    files::overrideFolders(QString(), QString());
    m_root.reset();
}

QString FolderTest::programDir() const { return m_root->filePath(QStringLiteral("program")); }
QString FolderTest::meetDir() const { return m_root->filePath(QStringLiteral("zorvs")); }
QString FolderTest::meetPath(const QString& name) const { return QDir(meetDir()).filePath(name); }

QString FolderTest::fixturesDir()
{
    return QStringLiteral(VELMORA_TEST_SOURCE_DIR "/tests/fixtures");
}

} // namespace velmora::test
