/*
 * Checks how the entries report's options are loaded from, changed in and saved to a text file of
 * 25 lines, one value a line. The tests work on a path in the program folder and compare either
 * the raw bytes or the option object's view of them. Loading comes first in each test, as it sets
 * the defaults and creates the file when there is none.
 */
#include "reports/EntriesReportOptions.h"

#include "support/TestFolders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;
using reports::EntriesReportOptions;
namespace chk = reports::EntriesCheck;
namespace grp = reports::EntriesGroup;

namespace {

class EntriesReportOptionsTest : public test::FolderTest {
protected:
    QString path() const { return QDir(programDir()).filePath(u"zorventriespref.mem"_s); }
    QByteArray bytes() const
    {
        QFile file(path());
        // A file that cannot be opened reads as empty, so the comparison with the expected bytes
        // fails.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void write(const QByteArray& content) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
};

TEST_F(EntriesReportOptionsTest, AFirstUseWritesTheDefaultsAndCloseWritesTheBoxesAsNumbers)
{
    EntriesReportOptions options;
    ASSERT_TRUE(options.load(path()));
    EXPECT_EQ(bytes(), QByteArray("-1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n-1\r\n0\r\n-1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n"
                                  "0\r\n0\r\n2\r\n \r\n0\r\n0\r\n-1\r\n"));
    // As designed: Date Only start times, both sexes, and four boxes ticked.
    EXPECT_EQ(options.chosen(grp::StartTimes), 1);
    EXPECT_EQ(options.chosen(grp::Sex), 2);
    for (int box : {chk::ShowCheckIn, chk::HeatAndPosition, chk::CompetitorNumber, chk::RegistrationId,
                    chk::IfNoCompetitorNumber})
        EXPECT_TRUE(options.checked(box)) << box;
    EXPECT_TRUE(options.athletesPerPage.isEmpty());
    options.lowAge = u"12"_s;
    ASSERT_TRUE(options.save(path()));
    const QList<QByteArray> lines = bytes().split('\n');
    EXPECT_EQ(lines.value(21), QByteArray("0\r"));
    EXPECT_EQ(lines.value(22), QByteArray("12\r"));
    EXPECT_EQ(lines.value(23), QByteArray("0\r"));
}

TEST_F(EntriesReportOptionsTest, ClicksChangeTheirOwnLinesOnly)
{
    EntriesReportOptions options;
    ASSERT_TRUE(options.load(path()));
    const QStringList before = options.lines();
    options.setChecked(chk::RegistrationId, false);
    EXPECT_EQ(options.lines().value(24), u"0"_s);
    EXPECT_EQ(options.lines().value(13), before.value(13));
    options.setChecked(chk::IfNoCompetitorNumber, false);
    EXPECT_FALSE(options.checked(chk::IfNoCompetitorNumber));
    options.setChecked(chk::FlatHtml, true);
    options.choose(grp::FormatType, 1);
    options.choose(grp::Sex, 7); // no such option: nothing changes
    QStringList expected = before;
    expected[24] = u"0"_s;
    expected[11] = u"-1"_s;
    expected[18] = u"1"_s;
    EXPECT_EQ(options.lines(), expected);
    ASSERT_TRUE(options.save(path()));
    EntriesReportOptions again;
    ASSERT_TRUE(again.load(path()));
    EXPECT_TRUE(again.declarationForm());
    EXPECT_TRUE(again.checked(chk::FlatHtml));
    EXPECT_FALSE(again.checked(chk::RegistrationId));
    EXPECT_TRUE(again.checked(chk::IfNoCompetitorNumber)); // not remembered
}

TEST_F(EntriesReportOptionsTest, AShortOrOddFileKeepsTheDefaultsWhereItSaysNothingUsable)
{
    // Line 0 empty still ticks its box; line 14 names no option; the file ends after line 21.
    write("\r\n0\r\n-1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n7\r\n2\r\n0\r\n2\r\n1\r\n1\r\n0\r\n5\r\n");
    EntriesReportOptions options;
    ASSERT_TRUE(options.load(path()));
    EXPECT_TRUE(options.checked(chk::ShowCheckIn));
    EXPECT_TRUE(options.checked(chk::IncludeScratches));
    EXPECT_FALSE(options.checked(chk::HeatAndPosition));
    EXPECT_FALSE(options.byTeam());
    EXPECT_EQ(options.chosen(grp::EventDescription), 0);
    EXPECT_EQ(options.lines().value(14), u"7"_s); // kept as read until the group is clicked
    EXPECT_EQ(options.chosen(grp::AthletesRelays), 2);
    EXPECT_EQ(options.chosen(grp::StartTimes), 0);
    EXPECT_EQ(options.chosen(grp::TimeStamp), 2);
    EXPECT_TRUE(options.declarationForm());
    EXPECT_EQ(options.chosen(grp::SortOrder), 1);
    EXPECT_EQ(options.chosen(grp::Sex), 0);
    EXPECT_EQ(options.athletesPerPage, u"5"_s);
    EXPECT_TRUE(options.lowAge.isEmpty());
    EXPECT_TRUE(options.checked(chk::RegistrationId)); // line 24 was missing
}

} // namespace
