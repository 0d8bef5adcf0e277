/*
 * Tests how report text gets into files: plain text lines in the report database become an HTML
 * results page, and a finished temporary file is copied, appended or refused at a place the user
 * picks. The save dialog and the free-space query are passed in as callables, and answers to
 * questions are queued on the prompt beforehand, so no test waits for a person. The chooser also
 * records its arguments, which lets the tests check what the user was shown. Where a save can be
 * refused, the tests look at the target file and at the remembered folder, which moves only after
 * a successful save.
 */
#include "reports/ReportTextFiles.h"

#include "platform/errors/WriteRefusal.h"
#include "platform/files/TextFile.h"
#include "reports/PlainTextLines.h"
#include "reports/ReportDatabase.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

class ReportTextFilesTest : public test::FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        QDir(programDir()).mkpath(u"reports"_s);
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
    }

    // The default event name holds angle brackets, an ampersand and quotes, so the title of the
    // page has to go through the escaping as well.
    void addLine(const QString& text, const QString& eventName = u"Girls 100 <Hurdles> & \"Relays\""_s)
    {
        reports::AddPlainTextLine(reportDb, m_seq, 0, 5, eventName, 1, u"I"_s, u"4"_s, u"F"_s, u"V"_s, u" "_s, text,
                                  u" "_s);
    }

    // A save dialog that answers with a file in `folder` and records what it was asked.
    reports::SaveFileChooser chooseIn(const QString& folder, const QString& name = QString())
    {
        // A call adds four entries to asked, so the title, start folder, file name and filter of
        // the first dialog are at 0 to 3. An empty name accepts the proposed one. Folder and name
        // are copied into the callable, but it also holds the fixture's pointer and must not
        // outlive the fixture.
        return [this, folder, name](const QString& title, const QString& start, const QString& fileName,
                                    const QString& filter) {
            asked << title << start << fileName << filter;
            return QDir(folder).filePath(name.isEmpty() ? fileName : name);
        };
    }

    // A missing file and an empty one both give an empty array, so a test that must tell them
    // apart also asks QFile::exists.
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    db::Database reportDb;
    QStringList asked;

private:
    float m_seq = 0;
};

TEST_F(ReportTextFilesTest, ResultsPageIsEscapedValidAndHoldsTheLines)
{
    // The second header is nothing but spaces. The third mixes letters that Windows-1252 has with
    // letters that it lacks and that need a numeric entity.
    reportDb.execute(u"UPDATE parameters SET header_1 = ?, header_2 = ?, header_3 = ?"_s,
                     {u"Spring <Invitational> & Relays"_s, u"   "_s, u"Łódź Stadium"_s});
    // The rule is longer than the widest result line, which has 54 characters, so that the cut
    // shows.
    addLine(QString(70, u'='));
    addLine(u"  1 O'Neil, \"Jo\" <Jr>      Smith & Sons          12.34"_s);
    addLine(u"  2 Short"_s);
    const QString target = meetDir();
    // The slash in 4/F would split the path, so the proposed name is expected with a hyphen in its
    // place.
    ASSERT_TRUE(reports::WriteResultsHtml(reportDb, u"4/F"_s, chooseIn(target), prompt()));
    EXPECT_EQ(asked.at(0), u"Save HTML file as"_s);
    EXPECT_EQ(asked.at(1), QDir(programDir()).filePath(u"html"_s));
    EXPECT_EQ(asked.at(2), u"Results-4-F.htm"_s) << "a plain name";
    EXPECT_EQ(asked.at(3), u"HTML (*.htm)"_s);
    // The call itself makes this folder: SetUp creates just the reports folder, and the page was
    // saved elsewhere.
    EXPECT_TRUE(QDir(programDir()).exists(u"html"_s));
    EXPECT_EQ(prompt().texts().last(), u"HTML File successfully copied to:\r\r"_s + QDir(target).filePath(u"Results-4-F.htm"_s));

    const QString page = QDir(target).filePath(u"Results-4-F.htm"_s);
    const QByteArray bytes = read(page);
    EXPECT_TRUE(bytes.contains("\r\n"));
    // With CR LF an empty line gives CR LF CR LF, so two LF in a row would mean a bare LF.
    EXPECT_FALSE(bytes.contains("\n\n")) << "CR LF only";
    QStringList lines;
    ASSERT_TRUE(files::readLines(page, &lines));
    const QString widest = u"  1 O'Neil, \"Jo\" <Jr>      Smith & Sons          12.34"_s;
    // Measured on the text before escaping: an escaped quote takes six characters in the file but
    // one column on the page.
    const int width = int(widest.size());
    EXPECT_TRUE(lines.contains(reports::HtmlText(QString(width, u'=')))) << "the rule is cut to the page";
    EXPECT_TRUE(lines.contains(u"  1 O'Neil, &quot;Jo&quot; &lt;Jr&gt;      Smith &amp; Sons          12.34"_s));
    // Shorter lines are padded to the page width, here 9 characters and 45 spaces.
    EXPECT_TRUE(lines.contains(u"  2 Short"_s.leftJustified(width)));
    EXPECT_TRUE(lines.contains(u"Girls 100 &lt;Hurdles&gt; &amp; &quot;Relays&quot;"_s));
    // filter matches substrings, so the count takes in lines that hold more than the name, such as
    // the title element.
    EXPECT_EQ(lines.filter(u"Girls 100"_s).size(), 2) << "title element and the one title line";
    EXPECT_TRUE(lines.filter(u"Spring &lt;Invitational&gt; &amp; Relays"_s).size() == 1);
    EXPECT_TRUE(lines.filter(u"&#321;&#243;d&#378; Stadium"_s).isEmpty()) << "ó is Windows-1252 itself";
    // Shows that the stadium line is on the page at all; the check above would also pass without
    // it.
    EXPECT_EQ(lines.filter(u"&#321;"_s).size(), 1);
    EXPECT_EQ(lines.filter(u"Last Completed Event"_s).size(), 1);

    QProcess lint;
    // The test needs xmllint on the machine. waitForFinished also returns false when the program
    // could not be started, so a missing tool fails the assertion below.
    lint.start(u"xmllint"_s, {u"--html"_s, u"--noout"_s, page});
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    // Reading the error output empties it. The text streamed to the check above is read only when
    // that check fails, so after a success the whole output is still here.
    EXPECT_TRUE(lint.readAllStandardError().isEmpty());
}

TEST_F(ReportTextFilesTest, NoLinesNoPage)
{
    EXPECT_FALSE(reports::WriteResultsHtml(reportDb, u"4F"_s, chooseIn(meetDir()), prompt()));
    EXPECT_EQ(prompt().texts(), QStringList{u"No data for HTML file."_s});
    // The lack of data is noticed before a dialog opens, so the chooser is not called.
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(programDir()).filePath(u"temphtml.htm"_s)));
}

TEST_F(ReportTextFilesTest, AnExistingFileIsOverwrittenAppendedOrLeft)
{
    const QString source = QDir(programDir()).filePath(u"tempapnews.txt"_s);
    ASSERT_TRUE(files::writeLines(source, {u"new line"_s}));
    const QString target = QDir(meetDir()).filePath(u"APResults.txt"_s);
    const struct {
        ui::Answer answer;
        bool saved;
        // Appending puts a line with a single space between the old text and the new.
        QByteArray content;
        const char* message;
    } cases[] = {
        {ui::Answer::Yes, true, "new line\r\n", "AP News File successfully copied to:"},
        {ui::Answer::No, true, "old line\r\n \r\nnew line\r\n", "AP News File successfully appended to:"},
        {ui::Answer::Cancel, false, "old line\r\n", nullptr},
    };
    for (const auto& c : cases) {
        // The target is written anew because the case before may have changed it.
        ASSERT_TRUE(files::writeLines(target, {u"old line"_s}));
        prompt().queueAnswer(c.answer);
        QString folder = programDir();
        EXPECT_EQ(reports::SaveReportTextAs(folder, u"APResults.txt"_s, source, u"T"_s, u"A"_s, chooseIn(meetDir()),
                                            prompt()),
                  c.saved);
        EXPECT_EQ(read(target), c.content);
        // The prompt is not cleared between cases, so the question is found from the end: second
        // to last when a closing message follows, last after Cancel. The first case has 2 texts
        // and looks at 0, the second has 4 and looks at 2, the third has 5 and looks at 4.
        EXPECT_EQ(prompt().texts().at(prompt().texts().size() - (c.message ? 2 : 1)),
                  u"File "_s + target + u" already exists !\r\r"_s + u"Yes = Overwrite the file\r"_s
                      + u" No = Append the file"_s);
        if (c.message) {
            EXPECT_TRUE(prompt().texts().last().startsWith(QLatin1String(c.message)));
        }
        // The folder is passed by reference and is changed to the chosen one only by a save that
        // succeeds.
        EXPECT_EQ(folder, c.saved ? QDir(meetDir()).absolutePath() : programDir());
    }
    EXPECT_EQ(asked.at(0), u"Save AP News file as"_s);
    EXPECT_EQ(asked.at(3), u"Text (*.txt)"_s);
}

TEST_F(ReportTextFilesTest, ACancelledDialogSavesNothing)
{
    const QString source = QDir(programDir()).filePath(u"temphtml.htm"_s);
    ASSERT_TRUE(files::writeLines(source, {u"x"_s}));
    QString folder = programDir();
    EXPECT_FALSE(reports::SaveReportTextAs(folder, u"MeetProg.htm"_s, source, u"H"_s, u"H"_s,
                                           [](const QString&, const QString&, const QString&, const QString&) {
                                               // An empty path is how a chooser says that the user
                                               // cancelled.
                                               return QString();
                                           },
                                           prompt()));
    EXPECT_TRUE(prompt().texts().isEmpty());
    EXPECT_EQ(folder, programDir());
}

TEST_F(ReportTextFilesTest, TitlesAndWordsByKind)
{
    const QString source = QDir(programDir()).filePath(u"temp.txt"_s);
    ASSERT_TRUE(files::writeLines(source, {u"x"_s}));
    // T and an empty kind both get the general title and the word Text.
    const struct {
        const char* kind;
        const char* title;
        const char* word;
    } kinds[] = {{"H", "Save HTML file as", "HTML"},
                 {"A", "Save AP News file as", "AP News"},
                 {"U", "Save US Masters News file as", "US Masters News"},
                 {"T", "Save file as", "Text"},
                 {"", "Save file as", "Text"}};
    for (const auto& k : kinds) {
        asked.clear();
        prompt().clear();
        QString folder = programDir();
        // A different name for each kind keeps a file from an earlier pass from raising the
        // question about an existing file.
        const QString name = u"out-"_s + QString::fromLatin1(k.kind) + u".txt"_s;
        ASSERT_TRUE(reports::SaveReportTextAs(folder, name, source, u"T"_s, QString::fromLatin1(k.kind),
                                              chooseIn(meetDir()), prompt()));
        EXPECT_EQ(asked.at(0), QString::fromLatin1(k.title));
        EXPECT_EQ(prompt().texts().last(), QString::fromLatin1(k.word) + u" File successfully copied to:\r\r"_s
                                               + QDir(meetDir()).filePath(name));
    }
}

TEST_F(ReportTextFilesTest, AFileThatCannotBeWrittenIsSaidAndLeavesTheTargetAsItWas)
{
    const QString source = QDir(programDir()).filePath(u"temphtml.htm"_s);
    ASSERT_TRUE(files::writeLines(source, {u"new"_s}));
    // A target inside something that is a file, not a folder.
    const QString notAFolder = QDir(meetDir()).filePath(u"plain.txt"_s);
    ASSERT_TRUE(files::writeLines(notAFolder, {u"old"_s}));
    QString folder = programDir();
    EXPECT_FALSE(reports::SaveReportTextAs(folder, u"Results.htm"_s, source, u"H"_s, u"H"_s,
                                           chooseIn(notAFolder), prompt()));
    ASSERT_EQ(prompt().texts().size(), 1);
    // The message starts with the full path that was tried and ends with the consequence; the
    // reason in between is not compared.
    EXPECT_TRUE(prompt().texts().first().startsWith(u"Error: "_s + QDir(notAFolder).filePath(u"Results.htm"_s)))
        << prompt().texts().first().toStdString();
    EXPECT_TRUE(prompt().texts().first().endsWith(u"The HTML file was not copied !"_s));
    EXPECT_EQ(folder, programDir());
    EXPECT_EQ(read(notAFolder), "old\r\n");

    // The text to save is gone: said too.
    prompt().clear();
    EXPECT_FALSE(reports::SaveReportTextAs(folder, u"Results.htm"_s, QDir(programDir()).filePath(u"gone.htm"_s), u"H"_s,
                                           u"H"_s, chooseIn(meetDir()), prompt()));
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().texts().first().startsWith(u"Error: "_s));
    // A source that cannot be read must not leave an empty target behind.
    EXPECT_FALSE(QFile::exists(QDir(meetDir()).filePath(u"Results.htm"_s)));
}

// The target's file system must hold the text (a copy or an overwrite) or the old file and the
// text together (an append); otherwise nothing is written and the remembered folder stays. A
// file system that cannot be asked does not stop the save: the write itself says when it fails.
TEST_F(ReportTextFilesTest, TooLittleSpaceOnTheTargetSavesNothingAndSaysSo)
{
    const QString source = QDir(programDir()).filePath(u"tempusnews.txt"_s);
    ASSERT_TRUE(files::writeLines(source, {u"new line"_s})); // 10 bytes
    const QString target = QDir(meetDir()).filePath(u"MastersResults.txt"_s);
    const QString refusal = u"Problem: File is larger than the space available on the target drive !\r\r"_s
                            + u"The US Masters News file will not be copied !\r\r"_s
                            + errors::refusedWriteText(target, errors::Refusal::NoRoom);
    // The figures sit right at the limits. The new text and the old file are 10 bytes each, so a
    // copy or an overwrite passes with 10 bytes free and fails with 9, while an append passes with
    // 20 and fails with 19.
    const struct {
        const char* what;
        bool oldFile;
        // Queued only when there is an old file; in the other rows the value is not used.
        ui::Answer answer; // to the question about the old file
        // -1 says that the free space could not be found out.
        qint64 freeBytes;
        bool saved;
        QByteArray content; // empty: no file
    } cases[] = {
        {"new file, one byte short", false, ui::Answer::Ok, 9, false, ""},
        {"new file, just room", false, ui::Answer::Ok, 10, true, "new line\r\n"},
        {"append, the text alone would fit", true, ui::Answer::No, 19, false, "old line\r\n"},
        {"append, room for both", true, ui::Answer::No, 20, true, "old line\r\n \r\nnew line\r\n"},
        {"overwrite needs room for the text only", true, ui::Answer::Yes, 10, true, "new line\r\n"},
        {"free space unknown", false, ui::Answer::Ok, -1, true, "new line\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(target);
        prompt().clear();
        if (c.oldFile) {
            ASSERT_TRUE(files::writeLines(target, {u"old line"_s}));
            prompt().queueAnswer(c.answer); // overwrite or append
        }
        QStringList askedFolders;
        const reports::FreeSpaceCheck freeSpace = [&askedFolders, &c](const QString& folder) {
            askedFolders << folder;
            return c.freeBytes;
        };
        QString folder = programDir();
        EXPECT_EQ(reports::SaveReportTextAs(folder, u"MastersResults.txt"_s, source, u"T"_s, u"U"_s, chooseIn(meetDir()),
                                            prompt(), freeSpace),
                  c.saved);
        // The space is asked for exactly once, and for the target's folder, not the source's.
        EXPECT_EQ(askedFolders, QStringList{QDir(meetDir()).absolutePath()});
        EXPECT_EQ(read(target), c.content);
        // Needed beside the content check, because a missing file reads as empty. A refused append
        // leaves the old file in place; a refused new copy leaves no file.
        EXPECT_EQ(QFile::exists(target), c.oldFile || c.saved);
        EXPECT_EQ(folder, c.saved ? QDir(meetDir()).absolutePath() : programDir());
        if (c.saved)
            EXPECT_TRUE(prompt().texts().last().startsWith(u"US Masters News File successfully"_s));
        else
            EXPECT_EQ(prompt().texts().last(), refusal);
    }
}

} // namespace
