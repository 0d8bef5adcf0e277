/*
 * Checks how an interchange file gets from disk to the lines an import works on. A chosen file is
 * gathered with its numbered parts, its lines are brought to one width, and a file of the wrong
 * type, size or content is refused with one message. Zips are unpacked into a work folder that is
 * emptied first. The header and the meet line are then turned into a description for the user,
 * which relies on the date rule tested last.
 */
#include "interchange/ImportFile.h"

#include "ImportFixture.h"
#include "platform/files/TextFile.h"
#include "platform/zip/Zip.h"

#include <QDir>
#include <QFile>

using namespace velmora;
using namespace velmora::interchange;
using test::tclLine;

namespace {

class ImportFileTest : public test::FolderTest {
protected:
    // EXPECT_TRUE is used because an ASSERT macro needs a function without a result; a failed
    // write is marked and the path still returned.
    QString write(const QString& name, const QStringList& lines)
    {
        const QString path = meetPath(name);
        EXPECT_TRUE(files::writeLines(path, lines));
        return path;
    }
    // No value means the file was refused, and the reason is then in the prompt texts.
    std::optional<QStringList> load(const QString& path, int kind = ImportEntries)
    {
        return LoadInterchangeFile(path, QStringLiteral(".TCL"), kind, false, prompt());
    }
};

// A team record that carries its number, so c1(3) starts with C1T3 and shows which part a line
// came from.
QString c1(int n)
{
    return tclLine(QStringLiteral("C1"), {{3, QStringLiteral("T%1").arg(n)}});
}

} // namespace

TEST_F(ImportFileTest, PartsAreReadFromTheFirstUpToTheFirstGap)
{
    write("TCL04-01.tcl", {"  A101Merge Meet Entries  ", c1(1)});
    const QString second = write("tcl04-02.TCL", {c1(2), c1(3)});
    write("TCL04-04.tcl", {c1(4)});
    // Part 2 is chosen, yet reading starts at part 1, whatever the letter case of the names. Part
    // 3 is absent, so part 4 is not read: 2 lines and 2 lines make 4.
    const std::optional<QStringList> lines = load(second);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 4);
    EXPECT_EQ(lines->at(0), "A101Merge Meet Entries"); // the header trimmed
    EXPECT_EQ(lines->at(1).size(), ReadWidth);           // the others 122 wide
    EXPECT_EQ(lines->at(3).left(4), "C1T3");
    EXPECT_TRUE(prompt().texts().isEmpty());

    // Line numbers count on across the parts.
    QStringList broken = *lines;
    broken[3][10] = QLatin1Char('X');
    EXPECT_EQ(FirstFailingInterchangeLine(broken), 4);
}

TEST_F(ImportFileTest, UnreadableFilesAndRefusedTypes)
{
    struct Case {
        const char* name;
        QStringList lines;
        QString chosen;
        int kind;
        QString message;
    };
    const QList<Case> cases = {
        {"part 01 missing", {"A101x"}, "TCL07-02.tcl", ImportEntries, "Error reading file; The first part of TCL07-02.tcl is missing"},
        {"empty file", {}, "empty.tcl", ImportEntries, "Error reading file; "},
        {"merge results chosen for Entries", {"A104Merge Meet Results"}, "r.tcl", ImportEntries,
         "Not a meet entry file !\rFile selected is a Merge Results file\r"
         "To import this file, click on File/Import/Merge Results"},
        {"rosters file for Entries", {"A103Rosters Only"}, "r.tcl", ImportEntries,
         "Not a meet entry file !\rFile selected is a Rosters Only file\rTo import this file, click on File/Import/Rosters Only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompt().clear();
        QFile::remove(meetPath(c.chosen));
        const QString path = meetPath(c.chosen);
        write(c.chosen, c.lines);
        EXPECT_FALSE(load(path, c.kind));
        ASSERT_EQ(prompt().texts().size(), 1);
        EXPECT_TRUE(prompt().texts().first().startsWith(c.message)) << prompt().texts().first().toStdString();
    }
}

// Files that hold nothing to import, or more than any meet's file, are said and not taken.
TEST_F(ImportFileTest, EmptyBodiesAndOversizedFilesAreRefusedWithTheirReason)
{
    const QByteArray header = "A102Entries from a club";
    const QByteArray line = tclLine(QStringLiteral("C1"), {{3, QStringLiteral("CEN")}}).toLatin1();
    struct Case {
        const char* name;
        QByteArray bytes;
        qint64 size; // above 0: the file is made this large (sparse)
        QString message;
    };
    // huge.tcl has a good header and team line, so size is the sole reason it is refused:
    // 268435456 bytes are 256 MiB, and the file is one byte over. In garbage.tcl the closing B1
    // line does not help, as a meet line does not count as a record.
    const QList<Case> cases = {
        {"header.tcl", header + "\r\n", 0,
         "Error reading file; header.tcl holds no line after its header: there is nothing in it to import."},
        {"blank.tcl", header + "\r\n   \r\n\r\n", 0,
         "Error reading file; blank.tcl holds no line after its header: there is nothing in it to import."},
        {"cr.tcl", header + "\r" + line + "\r" + line + "\r", 0,
         "Error reading file; cr.tcl holds no line after its header: its lines end with a carriage return alone, "
         "where interchange files end them with a carriage return and a line feed."},
        {"garbage.tcl", header + "\r\n" + QByteArray("\x93\xff#@ 7 zz\x01\r\n").repeated(500) + "B1 Meet\r\n", 0,
         "Error reading file; garbage.tcl holds no record an import reads after its header: none of its lines is a "
         "team, athlete, entry, relay or result record, so there is nothing in it to import."},
        {"huge.tcl", header + "\r\n" + line + "\r\n", MaxImportBytes + 1,
         "Error reading file; huge.tcl holds 268435457 bytes, more than the 268435456 bytes an import reads; no "
         "interchange file is that large."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompt().clear();
        const QString path = meetPath(QString::fromLatin1(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        if (c.size > 0) {
            ASSERT_TRUE(f.resize(c.size));
        }
        // Closed before the load, so that buffered bytes have reached the file.
        f.close();
        EXPECT_FALSE(load(path));
        EXPECT_EQ(prompt().texts(), QStringList{c.message});
    }
    // One line after the header is enough.
    prompt().clear();
    EXPECT_TRUE(load(write("one.tcl", {QString::fromLatin1(header), QString::fromLatin1(line)})));
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_F(ImportFileTest, ShortAndLongLinesAreMadeTheReadWidth)
{
    // The second line has 8 characters and is padded; the third has 200 and is cut.
    const QString path = write("x.tcl", {"A101", "C1 short", QString(200, QLatin1Char('Z'))});
    const std::optional<QStringList> lines = load(path);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->at(1), QStringLiteral("C1 short").leftJustified(ReadWidth, QLatin1Char(' ')));
    EXPECT_EQ(lines->at(2), QString(ReadWidth, QLatin1Char('Z')));
}

TEST_F(ImportFileTest, ZipsUnpackIntoTheEmptiedWorkFolderAndHostileOnesAreRefused)
{
    const QString work = programDir() + QStringLiteral("/CLtemp");
    QDir().mkpath(work);
    // Stands for a file left from an earlier import; the listing after the unpacking shows that it
    // is cleared away.
    files::writeLines(work + QStringLiteral("/old.tcl"), {"A101"});
    const QString tcl = write("meet.tcl", {"A101Merge Meet Entries"});
    const QString zipPath = meetPath("meet.zip");
    ASSERT_TRUE(zip::createZip(zipPath, {{QStringLiteral("meet.tcl"), tcl}}));
    QString error;
    ASSERT_TRUE(UnzipImportArchive(zipPath, work, &error)) << error.toStdString();
    EXPECT_EQ(QDir(work).entryList(QDir::Files), QStringList{"meet.tcl"});

    // A name that climbs out of the folder refuses the whole archive.
    const QString hostile = meetPath("hostile.zip");
    // The entry is stored as a/b.tcl, so a folder in the name is enough for a refusal, and the
    // entry must not be written.
    ASSERT_TRUE(zip::createZip(hostile, {{QStringLiteral("a/b.tcl"), tcl}}, nullptr, zip::EntryNames::Folders));
    EXPECT_FALSE(UnzipImportArchive(hostile, work, &error));
    EXPECT_FALSE(QFile::exists(work + QStringLiteral("/a/b.tcl")));
}

TEST(DescribeImportFileTest, MeetLineOfTheHeader)
{
    common::SystemFormats formats;
    // Order 1 with a slash gives month, day, year, so 05/01-26 is shown as 5/1/2026.
    formats.dateOrder = 1;
    formats.dateSeparator = QStringLiteral("/");
    // Fixed columns, counted from 1: A101 in 1 to 4, purpose in 5 to 29, maker in 30 to 54, its
    // version in 55 to 62 and the date from 63. The padding keeps each field in place.
    const QString header = QStringLiteral("A101") + QStringLiteral("Merge Meet Entries").leftJustified(25)
                           + QStringLiteral("Central Club").leftJustified(25) + QStringLiteral("VL 4.0").leftJustified(8)
                           + QStringLiteral("07/04-05");
    const auto meet = [](const QString& first, const QString& last) {
        return tclLine(QStringLiteral("B1"), {{3, "Spring Open"}, {93, first}, {101, last}});
    };
    const ImportFileDescription d = DescribeImportFile({header, meet("05/01-26", "05/02-26")}, formats);
    EXPECT_EQ(d.createDate, QDate(2005, 7, 4));
    EXPECT_EQ(d.maker, "Central Club from VL 4.0");
    EXPECT_EQ(d.purpose, "Merge Meet Entries");
    EXPECT_EQ(d.meetName, "Spring Open 5/1/2026 to 5/2/2026");
    // Equal first and last days are shown once, blank dates are left out, and a second line that
    // is not a B1 record gives (Not Applicable).
    EXPECT_EQ(DescribeImportFile({header, meet("05/01-26", "05/01-26")}, formats).meetName, "Spring Open 5/1/2026");
    EXPECT_EQ(DescribeImportFile({header, meet("        ", "")}, formats).meetName, "Spring Open");
    EXPECT_EQ(DescribeImportFile({header, tclLine("C1", {})}, formats).meetName, "(Not Applicable)");
}

TEST(InterchangeDateTest, OnlyTheSixthCharacterSetsTheCentury)
{
    EXPECT_EQ(ParseInterchangeDate("07/04/99"), QDate(1999, 7, 4));
    EXPECT_EQ(ParseInterchangeDate("07/04-05"), QDate(2005, 7, 4));
    // The hyphen here is the third character and the sixth is a slash, so 05 becomes 1905. With
    // the hyphen in sixth place, 05 becomes 2005.
    EXPECT_EQ(ParseInterchangeDate("07-04/05"), QDate(1905, 7, 4));
    // 30 February does not exist, so the result is an invalid date and not one moved into March.
    EXPECT_FALSE(ParseInterchangeDate("02/30-10").isValid());
}
