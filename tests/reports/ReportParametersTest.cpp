/*
 * Checks how the text and numbers in a report's header are worked out, first as plain functions
 * and then as stored in the parameters table of a report database. The early tests pass fixed
 * dates, locales and settings, so their results do not depend on the machine's clock or regional
 * setup. Header lines and stored rows both start from the settings built by meet(), which a test
 * then alters. The database tests go through ParametersRow: construct it, let FillReportParameters
 * set the shared fields, set the report's own fields, then save.
 */
#include "reports/LanguageLabels.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportParameters.h"
#include "support/TestFolders.h"

#include "platform/db/Database.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;
using reports::ReportHeaderSettings;

namespace {

TEST(ReportPageLength, FollowsFontSizeAndPaper)
{
    struct Case {
        int font;
        int letter, legal, a4;
    };
    // Lines per page fall as the font grows, from 65 on letter paper at size 8 to 52 at size 12.
    // Sizes outside the table, here 7 and 14, give 0 on the three known papers.
    const Case cases[] = {
        {8, 65, 85, 69}, {9, 63, 82, 67}, {10, 61, 79, 65}, {11, 59, 77, 63}, {12, 52, 68, 56}, {14, 0, 0, 0}, {7, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        // The third argument is the value to fall back on; passing -1, which no row expects, shows
        // that the result was worked out and not handed back.
        EXPECT_EQ(reports::ReportPageLength(c.font, 0, -1), c.letter);
        EXPECT_EQ(reports::ReportPageLength(c.font, 1, -1), c.legal);
        EXPECT_EQ(reports::ReportPageLength(c.font, 2, -1), c.a4);
        EXPECT_EQ(reports::ReportPageLength(c.font, 3, 57), 57); // unknown paper keeps the value
    }
}

// Day and month are written without leading zeros even where the locale's own short format pads
// them, so Swedish gives 2024-6-1.
TEST(ShortDateText, InTheSystemsOrderWithItsSeparator)
{
    const struct {
        QLocale locale;
        QString text;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), u"6/1/2024"_s},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), u"1/6/2024"_s},
        {QLocale(QLocale::German, QLocale::Germany), u"1.6.2024"_s},
        {QLocale(QLocale::Swedish, QLocale::Sweden), u"2024-6-1"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reports::ShortDateText(QDate(2024, 6, 1), common::systemFormatsOf(c.locale)), c.text);
}

TEST(ReportDateStamp, TimeDateAndPageWord)
{
    const QDate day(2024, 6, 1);
    const common::SystemFormats formats = common::systemFormatsOf(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString date = reports::ShortDateText(day, formats);
    // The expected stamps below are built from this text, so a wrong date stops the test here
    // instead of failing in several rows at once.
    ASSERT_EQ(date, u"6/1/2024"_s);
    struct Case {
        const char* code;
        QTime time;
        bool military;
        QString expected;
    };
    // Code B gives time and date, D the date alone and N neither; the page word ends the stamp in
    // all three. Parts are parted by two blanks. The 24-hour clock changes only the hour and keeps
    // the AM or PM, so 14:05 reads "14:05 PM" and 0:26 reads "0:26 AM", while the 12-hour clock
    // turns hour 0 into 12.
    const Case cases[] = {
        {"B", QTime(14, 5), false, u"2:05 PM  "_s + date + u"  Page"_s},
        {"B", QTime(14, 5), true, u"14:05 PM  "_s + date + u"  Page"_s},
        {"B", QTime(9, 7), false, u"9:07 AM  "_s + date + u"  Page"_s},
        {"B", QTime(12, 30), false, u"12:30 PM  "_s + date + u"  Page"_s},
        {"B", QTime(0, 26), false, u"12:26 AM  "_s + date + u"  Page"_s},
        {"B", QTime(0, 26), true, u"0:26 AM  "_s + date + u"  Page"_s},
        {"D", QTime(14, 5), false, date + u"  Page"_s},
        {"N", QTime(14, 5), false, u"Page"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(reports::ReportDateStamp(QString::fromLatin1(c.code), QDateTime(day, c.time), c.military, u"Page"_s,
                                           formats),
                  c.expected);
    }
}

ReportHeaderSettings meet()
{
    // Texts as the meet settings hold them: each with one blank appended.
    ReportHeaderSettings s;
    s.MeetDatabasePath = u"/meets/spring.mdb"_s;
    s.Meet.Meet_name1 = u"Spring Relays "_s;
    s.Meet.Meet_name2 = u"State Qualifier "_s;
    s.Meet.Meet_location = u"Springfield "_s;
    s.Meet.MeetDates = u"D"_s;
    // The title already joins name and dates with a single blank before the dash. Dates joined to
    // the other texts follow their appended blank, which is why those expectations show two
    // blanks, as in "State Qualifier  - D".
    s.Meet.MeetTitle = u"Spring Relays - D"_s;
    return s;
}

TEST(ReportHeaderLines, MeetNameLocationAndDates)
{
    struct Case {
        const char* what;
        std::function<void(ReportHeaderSettings&)> change;
        QString h1, h2, h3;
    };
    const QString blank = u" "_s;
    // A line left out or blank lets the later ones move up, and unused lines hold one blank, not
    // an empty string. Dates belong to the line picked by incl_meetdate and vanish with an
    // excluded first name.
    const Case cases[] = {
        {"no meet open", [](ReportHeaderSettings& s) { s.MeetDatabasePath.clear(); }, blank, blank, blank},
        {"dates after the first name", [](ReportHeaderSettings&) {}, u"Spring Relays - D"_s, u"State Qualifier "_s,
         u"Springfield "_s},
        {"dates after the second name", [](ReportHeaderSettings& s) { s.Meet.incl_meetdate = 1; }, u"Spring Relays "_s,
         u"State Qualifier  - D"_s, u"Springfield "_s},
        {"dates after the location", [](ReportHeaderSettings& s) { s.Meet.incl_meetdate = 2; }, u"Spring Relays "_s,
         u"State Qualifier "_s, u"Springfield  - D"_s},
        {"second name left out",
         [](ReportHeaderSettings& s) {
             s.Meet.report_excludemeetname2 = true;
             s.Meet.incl_meetdate = 2;
         },
         u"Spring Relays "_s, u"Springfield  - D"_s, blank},
        {"location left out", [](ReportHeaderSettings& s) { s.Meet.report_excludelocation = true; },
         u"Spring Relays - D"_s, u"State Qualifier "_s, blank},
        {"first name left out with dates after it: no dates",
         [](ReportHeaderSettings& s) { s.Meet.report_excludemeetname = true; }, u"State Qualifier "_s, u"Springfield "_s,
         blank},
        {"first name left out, dates after the second",
         [](ReportHeaderSettings& s) {
             s.Meet.report_excludemeetname = true;
             s.Meet.incl_meetdate = 1;
         },
         u"State Qualifier  - D"_s, u"Springfield "_s, blank},
        {"first name and second name left out",
         [](ReportHeaderSettings& s) {
             s.Meet.report_excludemeetname = true;
             s.Meet.Meet_name2 = u" "_s;
             s.Meet.incl_meetdate = 2;
         },
         u"Springfield  - D"_s, blank, blank},
        {"first name left out but nothing else to print",
         [](ReportHeaderSettings& s) {
             s.Meet.report_excludemeetname = true;
             s.Meet.Meet_name2 = u" "_s;
             s.Meet.Meet_location = u" "_s;
             s.Meet.incl_meetdate = 1;
         },
         u"Spring Relays "_s, u"D"_s, blank},
        {"blank location with dates after it: the dates alone",
         [](ReportHeaderSettings& s) {
             s.Meet.Meet_name2 = u" "_s;
             s.Meet.Meet_location = u" "_s;
             s.Meet.incl_meetdate = 2;
         },
         u"Spring Relays "_s, u"D"_s, blank},
        {"blank location with dates after the name: the dates twice",
         [](ReportHeaderSettings& s) {
             s.Meet.Meet_name2 = u" "_s;
             s.Meet.Meet_location = u" "_s;
         },
         u"Spring Relays - D"_s, u"D"_s, blank},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case alters a fresh copy, so a change made by one cannot leak into the next.
        ReportHeaderSettings s = meet();
        c.change(s);
        const reports::HeaderLines lines = reports::ReportHeaderLines(s);
        EXPECT_EQ(lines.header_1, c.h1);
        EXPECT_EQ(lines.header_2, c.h2);
        EXPECT_EQ(lines.header_3, c.h3);
    }
}

// Gives each test its own newly created report database, opened exclusively through m_db.
class FillReportParametersTest : public test::FolderTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the folder and prompt used below come from it.
        FolderTest::SetUp();
        QDir(programDir()).mkpath(u"reports"_s);
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        m_db = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
    }
    db::Database m_db;
};

TEST_F(FillReportParametersTest, FillsTheCommonHeaderOfTheOneRow)
{
    m_db.execute(u"DELETE FROM parameters"_s); // the first report after an empty table adds the row
    ReportHeaderSettings s = meet();
    s.Meet.Meet_name1 = u"The Fifty-Second Annual Springfield Invitational Relays "_s;
    // Moves the dates off the first line, so header_1 can be compared with the bare name. That
    // name has 56 characters: it fits a header line but is cut to 45 in meet_name.
    s.Meet.incl_meetdate = 1;
    s.Meet.use_compnumbers = true;
    s.Meet.Lastname_first = true;
    s.Meet.TeamWord = u"School"_s;
    s.AgeColumnCode = u"Y"_s;
    s.PaperSize = 2;
    s.PageLabel = u"Page"_s;
    s.Now = QDateTime(QDate(2024, 6, 1), QTime(14, 5));

    reports::ParametersRow row(m_db);
    EXPECT_TRUE(row.isNew());
    ASSERT_TRUE(reports::FillReportParameters(row, u"N"_s, 10, s, reports::MainLanguageLabels()));
    row.set(u"rept_title"_s, u"Heat Sheet"_s);
    row.save();

    const auto rows = m_db.select(u"SELECT * FROM parameters"_s);
    ASSERT_EQ(rows.size(), 1u);
    const db::Row& r = rows.front();
    EXPECT_EQ(r.text(u"header_1"_s), s.Meet.Meet_name1); // a header line holds up to 78
    EXPECT_EQ(r.text(u"meet_name"_s), s.Meet.Meet_name1.left(45));
    EXPECT_EQ(r.text(u"age_yr"_s), u"Y"_s);
    EXPECT_TRUE(r.toBool(u"incl_compno"_s));
    EXPECT_TRUE(r.toBool(u"lastname_first"_s));
    EXPECT_EQ(r.text(u"team_or_school"_s), u"S"_s);
    // Size 10 on paper 2 (A4) gives 65, as in the page length table.
    EXPECT_EQ(r.toInt(u"page_length"_s), 65);
    EXPECT_EQ(r.text(u"date_stamp"_s), u"Page"_s);
    EXPECT_EQ(r.toInt(u"ath_perpagecnt"_s), 0);
    // The title was set after the fill and before the save, beside the shared fields.
    EXPECT_EQ(r.text(u"rept_title"_s), u"Heat Sheet"_s);

    // The next report edits the same row.
    reports::ParametersRow again(m_db);
    // The row is looked up afresh after the first save, so this object finds the stored one and
    // its save must not add a second.
    EXPECT_FALSE(again.isNew());
    s.Meet.TeamWord = u"Team"_s;
    s.Meet.use_compnumbers = false;
    s.PageLabel = QString(); // the page word of the main language
    reports::MainLanguageLabels labels;
    labels.set({{u"l_Page"_s, u"Seite"_s}}, {});
    ASSERT_TRUE(reports::FillReportParameters(again, u"N"_s, 14, s, labels));
    again.save();
    const auto after = m_db.select(u"SELECT * FROM parameters"_s);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after.front().text(u"team_or_school"_s), u"T"_s);
    EXPECT_FALSE(after.front().toBool(u"incl_compno"_s));
    // Size 14 has no page length, so the 65 stored before is overwritten with 0.
    EXPECT_EQ(after.front().toInt(u"page_length"_s), 0);
    EXPECT_EQ(after.front().text(u"date_stamp"_s), u"Seite"_s);
    // The fill leaves fields outside the common header alone, so a title from the previous report
    // stays until a report sets its own.
    EXPECT_EQ(after.front().text(u"rept_title"_s), u"Heat Sheet"_s);
}

TEST_F(FillReportParametersTest, TextLongerThanItsFieldFails)
{
    ReportHeaderSettings s = meet();
    s.Meet.Meet_name2 = QString(70, u'x');
    s.Meet.incl_meetdate = 1; // the dates make the second line longer than 78
    // 70 letters, 3 for the dash with its blanks and 24 for the dates make 97 characters.
    s.Meet.MeetDates = u"06/01/2024 to 06/02/2024"_s;
    reports::ParametersRow row(m_db);
    EXPECT_FALSE(reports::FillReportParameters(row, u"B"_s, 10, s, reports::MainLanguageLabels()));
    // The failure shows only in the return value and no message is prompted, so a caller has to
    // check the result before saving.
    EXPECT_TRUE(prompt().texts().isEmpty());
}

} // namespace
