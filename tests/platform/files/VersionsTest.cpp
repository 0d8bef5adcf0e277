// The program's version and the order of versions, which update packages are judged by: the same
// order the Debian package tools give the program's packages.
#include "platform/files/Folders.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using namespace Qt::StringLiterals;

TEST(VersionsTest, TheProgramHasTheReleaseLabelItPrintsAsItsVersion)
{
    EXPECT_EQ(files::programVersion(), u"1.2Lb"_s);
}

TEST(VersionsTest, TheManualPageNamesTheProgramsVersion)
{
    // The page's heading line: .TH VELMORA 1 "date" "VELMORA <version>" "User Commands".
    QFile page(QStringLiteral(VELMORA_MANUAL_PAGE));
    // The macro must expand to a string literal, as QStringLiteral takes nothing else.
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << VELMORA_MANUAL_PAGE;
    const QString heading = QString::fromUtf8(page.readLine());
    // Captures the second quoted text of the heading. Only the first line is read, so the heading
    // has to stay at the top of the page.
    const auto source = QRegularExpression(uR"re(^\.TH \S+ 1 "[^"]*" "([^"]*)")re"_s).match(heading);
    ASSERT_TRUE(source.hasMatch()) << heading.toStdString();
    EXPECT_EQ(source.captured(1).toStdString(), (u"VELMORA "_s + files::programVersion()).toStdString());
}

// Runs of digits compare as numbers, so 1.9 comes before 1.10.2. Letters sort before other signs,
// which puts 1.2Lb before 1.2.1, and a tilde sorts before even the end of the text, so 1.2~rc1
// precedes 1.2.
TEST(VersionsTest, VersionsAreOrderedAsThePackageToolsOrderThem)
{
    const struct {
        const char* older;
        const char* newer;
    } pairs[] = {
        {"0.1.0", "1.2Lb"}, {"1.2", "1.2Lb"}, {"1.2La", "1.2Lb"}, {"1.2Lb", "1.2Lc"}, {"1.2Lb", "1.3"},
        {"1.2Lb", "1.2.1"}, {"1.9", "1.10.2"}, {"1.2Lb", "1.2Lb1"}, {"1.2~rc1", "1.2"}, {"0.0.9", "0.1"},
    };
    // Where dpkg is installed, each pair is put to it as well; its exit code 0 means the relation
    // holds. Elsewhere the fixed table stands alone.
    const QString dpkg = QStandardPaths::findExecutable(u"dpkg"_s);
    for (const auto& p : pairs) {
        SCOPED_TRACE(std::string(p.older) + " < " + p.newer);
        const QString older = QString::fromLatin1(p.older);
        const QString newer = QString::fromLatin1(p.newer);
        EXPECT_LT(files::compareVersions(older, newer), 0);
        EXPECT_GT(files::compareVersions(newer, older), 0);
        EXPECT_EQ(files::compareVersions(newer, newer), 0);
        if (!dpkg.isEmpty()) {
            EXPECT_EQ(QProcess::execute(dpkg, {u"--compare-versions"_s, older, u"lt"_s, newer}), 0);
        }
    }
    // Blanks around a version and zeros in front of a number make no difference.
    EXPECT_EQ(files::compareVersions(u" 1.2Lb "_s, u"1.2Lb"_s), 0);
    EXPECT_EQ(files::compareVersions(u"01.02"_s, u"1.2"_s), 0);
}

} // namespace
} // namespace velmora::test
