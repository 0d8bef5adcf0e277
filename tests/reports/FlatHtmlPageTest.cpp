/*
 * Builds a preformatted HTML page line by line, lays out its headings, escapes its text and saves
 * it through a file chooser. Escaping must come after layout, since a character can grow to
 * several when escaped; the tests therefore decode lines with shown() before they compare columns.
 * The fixture supplies a fresh report database for the headings and a chooser that records where
 * the dialog would have opened. The two plain tests need neither and call the text and stamp
 * functions directly.
 */
#include "reports/FlatHtmlPage.h"

#include "platform/files/TextFile.h"
#include "reports/ReportDatabase.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

// What a browser shows of a line: entities and numeric references back as the characters.
QString shown(QString line)
{
    static const QRegularExpression reference(u"&#(\\d+);"_s);
    QRegularExpressionMatch match;
    // Each pass searches from the start again, because a replacement shifts the positions behind
    // it.
    while ((match = reference.match(line)).hasMatch()) {
        // Going through UCS-4 lets a code above 65535, such as 127939, become the surrogate pair
        // that QString needs.
        const char32_t code = match.captured(1).toUInt();
        line.replace(match.capturedStart(), match.capturedLength(), QString::fromUcs4(&code, 1));
    }
    // The ampersand is decoded last. Done first, an escaped ampersand followed by "lt;" would be
    // decoded a second time into a less-than sign.
    return line.replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s).replace(u"&quot;"_s, u"\""_s)
        .replace(u"&amp;"_s, u"&"_s);
}

class FlatHtmlPageTest : public test::FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        QDir(programDir()).mkpath(u"reports"_s);
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        // Opening has to wait until the database has been created at this path.
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
    }

    // Takes the place of the save dialog: it notes the start folder in askedFolder and answers
    // with the offered name inside the given folder. The result holds this, so it must not outlive
    // the fixture.
    reports::SaveFileChooser chooseIn(const QString& folder)
    {
        return [this, folder](const QString&, const QString& start, const QString& fileName, const QString&) {
            askedFolder = start;
            return QDir(folder).filePath(fileName);
        };
    }

    // Needs xmllint on the search path. The parser can complain on standard error and still exit
    // with 0, so both are checked. A failed ASSERT leaves this helper but not the test that called
    // it.
    static void expectValidHtml(const QString& page)
    {
        QProcess lint;
        lint.start(u"xmllint"_s, {u"--html"_s, u"--noout"_s, page});
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(lint.exitCode(), 0);
        EXPECT_EQ(lint.readAllStandardError(), QByteArray());
    }

    db::Database reportDb;
    QString askedFolder;
};

TEST(FlatHtmlTextTest, OneReferencePerCharacterTheCodePageCannotHold)
{
    // Characters such as ü and € pass unchanged, Ł becomes reference 321, and the runner, two
    // UTF-16 units, becomes one reference, 127939. A lone surrogate turns into the replacement
    // character, 65533.
    const struct {
        QString text;
        QString html;
    } cases[] = {
        {u"O'Neil & <Co> \"A\""_s, u"O'Neil &amp; &lt;Co&gt; &quot;A&quot;"_s},
        {u"Müller € ó"_s, u"Müller € ó"_s},
        {u"Łódź"_s, u"&#321;ód&#378;"_s},
        {u"Run \U0001F3C3!"_s, u"Run &#127939;!"_s},
        {QString(QChar(0xD800)) + u"x"_s, u"&#65533;x"_s},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reports::HtmlText(c.text), c.html) << c.text.toStdString();
        // The replacement character no longer tells what it replaced, so that case cannot be
        // decoded back.
        if (!c.text.contains(QChar(0xD800))) {
            EXPECT_EQ(shown(reports::HtmlText(c.text)), c.text);
        }
    }
}

TEST(FlatHtmlStampTest, EachTimeStampChoice)
{
    const QDateTime now(QDate(2026, 3, 7), QTime(15, 4));
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(reports::FlatHtmlStamp(reports::FlatHtmlTimeStamp::None, now, us), u"Korvex's Velmora"_s);
    EXPECT_EQ(reports::FlatHtmlStamp(reports::FlatHtmlTimeStamp::DateOnly, now, us),
              u"Korvex's Velmora "_s + us.toString(now.date(), QLocale::ShortFormat));
    // The date follows the locale but the time does not: 15:04 prints as 03:04 PM for German too,
    // with two digits for the hour.
    EXPECT_EQ(reports::FlatHtmlStamp(reports::FlatHtmlTimeStamp::DateTime, now, german),
              u"Korvex's Velmora "_s + german.toString(now.date(), QLocale::ShortFormat) + u" 03:04 PM"_s);
    EXPECT_TRUE(reports::FlatHtmlStamp(reports::FlatHtmlTimeStamp::DateTime, QDateTime(now.date(), QTime(9, 5)), us)
                    .endsWith(u" 09:05 AM"_s));
}

TEST_F(FlatHtmlPageTest, HeadingsAreLaidOutAtSeventyNineThenEscaped)
{
    reportDb.execute(u"UPDATE parameters SET header_1 = ?, header_2 = ?, header_3 = ?"_s,
                     {u"  Spring <Invitational> & Relays  "_s, u"   "_s, u"City Stadium"_s});
    reports::FlatHtmlPage page(u"Results <Day 1>"_s);
    ASSERT_TRUE(page.addHeadings(reportDb, u"Korvex's Velmora"_s, {u"Results"_s, QString(90, u'x')}));
    const QString columns = u"  1 O'Neil, Jo            O'Neil & <Co>        12.34"_s;
    const QString plain = u"  2 Smith, Al             Plain Team           12.56"_s;
    page.add(columns);
    page.add(plain);

    const QStringList lines = page.lines();
    const qsizetype pre = lines.indexOf(u"<pre>"_s);
    ASSERT_GE(pre, 0);
    EXPECT_TRUE(lines.contains(u"<title>Results &lt;Day 1&gt;</title>"_s));
    // Three closing lines follow the block, so it holds size - pre - 4 lines.
    const QStringList body = lines.mid(pre + 1, lines.size() - pre - 4);
    QStringList seen;
    for (const QString& line : body)
        seen << shown(line);
    // The stamp is right-aligned: 63 blanks and 16 characters make 79. Headings are trimmed and
    // centred, with the odd blank on the right: "City Stadium" has 12 characters, and (79 - 12) /
    // 2 gives 33 before it.
    const QStringList expected{
        QString(63, u' ') + u"Korvex's Velmora"_s,
        (QString(24, u' ') + u"Spring <Invitational> & Relays"_s).leftJustified(79),
        (QString(33, u' ') + u"City Stadium"_s).leftJustified(79),
        (QString(36, u' ') + u"Results"_s).leftJustified(79),
        QString(79, u'x'),
        columns,
        plain,
    };
    EXPECT_EQ(seen, expected) << "blank header left out, long title cut, last character of each in column 79";
    // Escaping twice would also turn the ampersands of the escaped angle brackets into entities
    // and give a count of three.
    EXPECT_EQ(body.at(1).count(u"&amp;"_s), 1);
    EXPECT_EQ(shown(body.at(5)).indexOf(u"12.34"_s), shown(body.at(6)).indexOf(u"12.56"_s))
        << "the escaped team keeps the mark under the other";
    EXPECT_EQ(lines.mid(lines.size() - 3), (QStringList{u"</pre>"_s, u"</body>"_s, u"</html>"_s}));
}

TEST_F(FlatHtmlPageTest, WithoutParametersTheBodyFollowsThePreformattedBlock)
{
    reportDb.execute(u"DELETE FROM parameters"_s);
    reports::FlatHtmlPage page(u"Results"_s);
    // False also means that nothing was added, not even the stamp.
    EXPECT_FALSE(page.addHeadings(reportDb, u"Korvex's Velmora"_s, {u"Results"_s}));
    page.add(u"only line"_s);
    const QStringList lines = page.lines();
    EXPECT_EQ(lines.at(lines.indexOf(u"<pre>"_s) + 1), u"only line"_s);
    EXPECT_TRUE(lines.filter(u"Korvex"_s).isEmpty());
}

TEST_F(FlatHtmlPageTest, SavedIntoTheHtmlFolderAsAValidPage)
{
    reports::FlatHtmlPage page(u"Meet Program"_s);
    page.addHeadings(reportDb, reports::FlatHtmlStamp(reports::FlatHtmlTimeStamp::None, {}, QLocale::c()),
                     {u"Meet Program"_s});
    page.add(u"  4 O'Neil & <Co>  Łódź \U0001F3C3  12,34  12.34"_s);

    QString folder;
    ASSERT_TRUE(page.save(folder, u"MeetProg.htm"_s, chooseIn(meetDir()), prompt()));
    const QString html = QDir(programDir()).filePath(u"html"_s);
    EXPECT_EQ(askedFolder, html) << "a blank folder starts in the html folder";
    EXPECT_TRUE(QDir(html).exists());
    EXPECT_EQ(folder, QDir(meetDir()).absolutePath()) << "the chosen folder is remembered";
    EXPECT_TRUE(QFile::exists(QDir(programDir()).filePath(u"temphtml.htm"_s)));

    const QString saved = QDir(meetDir()).filePath(u"MeetProg.htm"_s);
    QStringList lines;
    ASSERT_TRUE(files::readLines(saved, &lines));
    // lines() returns the text already escaped, so it can be compared with the file directly.
    EXPECT_EQ(lines, page.lines()) << "read back line by line";
    EXPECT_TRUE(lines.contains(u"  4 O'Neil &amp; &lt;Co&gt;  &#321;ód&#378; &#127939;  12,34  12.34"_s));
    expectValidHtml(saved);

    // A remembered folder that has gone is made again before the dialog opens in it.
    const QString remembered = QDir(meetDir()).filePath(u"gone/web"_s);
    // Neither "gone" nor "web" exists yet, and the chooser answers with another folder, so it is
    // save() that has to create both.
    folder = remembered;
    ASSERT_TRUE(page.save(folder, u"MeetProg2.htm"_s, chooseIn(meetDir()), prompt()));
    EXPECT_EQ(askedFolder, remembered);
    EXPECT_TRUE(QDir(remembered).exists());
}

TEST_F(FlatHtmlPageTest, ACancelledSaveIsNoSuccess)
{
    reports::FlatHtmlPage page(u"Results"_s);
    page.add(u"line"_s);
    QString folder;
    EXPECT_FALSE(page.save(folder, u"Results.htm"_s, [](auto&&...) { return QString(); }, prompt()));
    // The start folder is written back even though nothing was saved.
    EXPECT_EQ(folder, QDir(programDir()).filePath(u"html"_s));
}

} // namespace
