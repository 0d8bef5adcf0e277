/*
 * Writes two lines with reports::AddPlainTextLine into a freshly created report database and reads
 * them back from resultsplain, to pin down the numbering, the cut of long lines and the blank
 * stored for empty texts.
 */
#include "reports/PlainTextLines.h"
#include "reports/ReportDatabase.h"
#include "support/TestFolders.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

class PlainTextLinesTest : public test::FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        QDir(programDir()).mkpath(u"reports"_s);
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
    }
    db::Database reportDb;
};

TEST_F(PlainTextLinesTest, LinesAreNumberedCutAndNeverEmpty)
{
    float counter = 4;
    // 134 characters: 130 x and then yz!!. The stored text is expected to end after 132, so with
    // yz, although the text_line field itself has room for 140.
    const QString longLine = QString(130, u'x') + u"yz!!"_s;
    EXPECT_TRUE(reports::AddPlainTextLine(reportDb, counter, 3, 17, u"Boys 100 Meter Dash"_s, 2, u"I"_s, u"12"_s,
                                          u"F"_s, u"R"_s, u"   "_s, longLine, u"Top 8 advance"_s));
    EXPECT_TRUE(reports::AddPlainTextLine(reportDb, counter, 0, 17, u"Boys 100 Meter Dash"_s, 2, u"I"_s, u"12"_s,
                                          u"F"_s, u"B"_s, u"Heat 1"_s, QString(), QString()));
    // The counter goes up by one before each row takes it: from 4 the rows get 5 and 6, and the
    // caller keeps 6 for its next line.
    EXPECT_FLOAT_EQ(counter, 6);

    const auto rows = reportDb.select(u"SELECT * FROM resultsplain ORDER BY heat_seq"_s);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows.at(0).value(u"heat_seq"_s).toFloat(), 5);
    EXPECT_FLOAT_EQ(rows.at(0).value(u"look_ahead"_s).toFloat(), 3);
    EXPECT_EQ(rows.at(0).toLong(u"event_change"_s), 2);
    EXPECT_EQ(rows.at(0).text(u"text_line"_s), longLine.left(132));
    EXPECT_EQ(rows.at(0).text(u"Div_Header"_s), u" "_s);
    EXPECT_EQ(rows.at(1).text(u"Div_Header"_s), u"Heat 1"_s);
    EXPECT_EQ(rows.at(1).text(u"text_line"_s), u" "_s); // a blank line of the report
    EXPECT_EQ(rows.at(1).text(u"adv_formula"_s), u" "_s);
}

} // namespace
