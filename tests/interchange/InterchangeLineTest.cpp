/*
 * Pins down the fixed-width text lines of an interchange file, from single characters up to whole
 * files on disk. A line carries up to 118 characters of data, is padded with blanks and closes
 * with a two-character check value in columns 119-120. The tests build such lines with
 * FinishInterchangeLine, LineBuilder or FinishInterchangeHeader, then verify them, damage them or
 * read them back. Columns count from 1, as in cols, while QString indexes count from 0. The
 * InterchangeFiles tests at the end go through real files.
 */
#include "interchange/InterchangeLine.h"

#include "InterchangeTest.h"
#include "interchange/LineBuilder.h"
#include "platform/errors/Error.h"
#include "platform/files/TextFile.h"

#include <QDir>

#include <functional>

using namespace velmora;
using namespace velmora::interchange;
using test::cols;

namespace {

// A finished line of fields a reader would see in any record.
QString sampleLine()
{
    // The literal has 53 characters, so columns 54-118 of the finished line are padding. Tests
    // below rely on its layout, for instance on the S of Smith standing in column 9.
    return FinishInterchangeLine(QStringLiteral("D1M  123Smith          John        Q0001234567890  42"));
}

// Takes the line by value, so the caller's string stays as it was. The column counts from 1 and
// must lie within the line.
QString withChar(QString line, int column, QChar c)
{
    line[column - 1] = c;
    return line;
}

} // namespace

TEST(InterchangeLine, FinishedLinesAre120CharactersAndVerify)
{
    const QString line = sampleLine();
    ASSERT_EQ(line.size(), 120);
    // Columns 60-118 are 118 - 60 + 1 = 59 positions, all behind the text, so this shows the
    // padding.
    EXPECT_EQ(cols(line, 60, 118), QString(59, QLatin1Char(' ')));
    EXPECT_TRUE(VerifyInterchangeLineChecksum(line, 1));
    // The check value is computed over the first 118 characters only and does not include itself.
    EXPECT_EQ(cols(line, 119, 120), InterchangeLineChecksum(line.left(118)));
}

TEST(InterchangeLine, ChangedCharacterFailsButSwapDoesNot)
{
    const QString line = sampleLine();
    // One character changed anywhere in columns 1-116 shows, in every file type.
    for (const int column : {1, 3, 9, 50, 100, 116}) {
        const QChar was = line.at(column - 1);
        // Falls back to y where the line already holds an x, because writing the same character
        // again would leave the line valid and fail the test.
        const QString changed = withChar(line, column, was == QLatin1Char('x') ? QLatin1Char('y') : QLatin1Char('x'));
        EXPECT_FALSE(VerifyInterchangeLineChecksum(changed, 1)) << column;
        EXPECT_FALSE(VerifyInterchangeLineChecksum(changed, 12)) << column;
    }
    // The standard value is a plain sum: two characters exchanged still pass.
    QString swapped = line;
    // Indexes 8 and 20 are columns 9 and 21: the S of Smith and a blank. They have to differ, or
    // the exchange would prove nothing, which is what the assertion below guards.
    std::swap(swapped[8], swapped[20]);
    ASSERT_NE(swapped, line);
    EXPECT_TRUE(VerifyInterchangeLineChecksum(swapped, 1));
    // Columns 117-118 enter only the type-12 value.
    const QString tail = withChar(line, 117, QLatin1Char('Z'));
    EXPECT_TRUE(VerifyInterchangeLineChecksum(tail, 1));
    EXPECT_TRUE(VerifyInterchangeLineChecksum(tail, 4));
    // FinishInterchangeLine appends the standard value, so the type-12 line is put together by
    // hand from the same 118 characters and the other check function.
    const QString online = line.left(118) + OnlineEntryLineChecksum(line.left(118));
    EXPECT_TRUE(VerifyInterchangeLineChecksum(online, 12));
    EXPECT_FALSE(VerifyInterchangeLineChecksum(withChar(online, 117, QLatin1Char('Z')), 12));
    EXPECT_FALSE(VerifyInterchangeLineChecksum(withChar(online, 118, QLatin1Char('Z')), 12));
}

TEST(InterchangeLine, HeaderLinesShortLinesAndCodePage)
{
    // A header line passes although its columns 119-120 hold no check value at all, so
    // verification has to recognise it by its start.
    EXPECT_TRUE(VerifyInterchangeLineChecksum(QStringLiteral("A101Anything at all        xx"), 1));
    // A short line reads as blanks where its check value should be.
    EXPECT_FALSE(VerifyInterchangeLineChecksum(sampleLine().left(118), 1));
    EXPECT_FALSE(VerifyInterchangeLineChecksum(QStringLiteral("D1"), 1));
    // Padding gives 122 characters in both directions: 2 characters are filled up and 130 are cut
    // down. That is two more than a finished line has.
    EXPECT_EQ(PadInterchangeLine(QStringLiteral("E1")).size(), 122);
    EXPECT_EQ(PadInterchangeLine(QString(130, QLatin1Char('x'))).size(), 122);

    // The check value sums the Windows-1252 codes written: é is 233, € is 128.
    const QString accented = FinishInterchangeLine(QStringLiteral("D1 Renée €"));
    QString plain = accented;
    plain[5] = QChar(233 - 1); // one code lower
    EXPECT_NE(InterchangeLineChecksum(plain.left(118)), InterchangeLineChecksum(accented.left(118)));
    // The result is the code page's byte value, not the Unicode number: U+20AC gives 128. A
    // character without a code gives -1, which callers must test for before using the result.
    EXPECT_EQ(windows1252Code(QChar(0x20AC)), 128);
    EXPECT_EQ(windows1252Code(QChar(0xE9)), 233);
    EXPECT_EQ(windows1252Code(QChar(0x0411)), -1);
    // Text the code page cannot hold is refused rather than written wrongly.
    EXPECT_THROW(FinishInterchangeLine(QStringLiteral("D1 Бойко")), errors::Error);
    EXPECT_THROW(FinishInterchangeLine(QStringLiteral("E4 two\r\nlines")), errors::Error);
    // With 118 columns for data, 119 characters are one too many. The line is refused, not cut,
    // since a cut would lose data unnoticed.
    EXPECT_THROW(FinishInterchangeLine(QString(119, QLatin1Char('x'))), errors::Error);
}

TEST(InterchangeLine, EveryCharacterIsWritableExactlyWhenTheCodePageHoldsItAndItBreaksNoLine)
{
    // The counter is an int because a 16-bit one would wrap from 0xFFFF to 0 and the loop would
    // not end.
    for (int c = 0; c <= 0xFFFF; ++c) {
        const QChar ch{char16_t(c)}; // also lone surrogates: never in the code page
        // Codes 10, 13 and 26 exist in Windows-1252 and are still refused. Other control
        // characters, such as the tab, stay writable as long as the code page has them.
        const bool writable = c != 10 && c != 13 && c != 26 && windows1252Code(ch) >= 0;
        // The two letters in front make the expected index 2, so a function that merely reported 0
        // for a bad character would be noticed; -1 means that the whole text can be written.
        ASSERT_EQ(firstUnwritableChar(QStringLiteral("ab") + ch), writable ? -1 : 2) << c;
    }
}

// right() trims its text and refuses what is too wide, while rightCut() keeps blanks and drops
// characters from the left: "12345" in three columns becomes "345". rightCut() cuts before it
// checks, so a character outside the code page does no harm once it is cut away.
TEST(InterchangeLine, FieldsAreAlignedPaddedAndCheckedColumnByColumn)
{
    using Step = std::function<void(LineBuilder&)>;
    // For a refused field the error number is compared instead of the text. A line break in
    // right() is reported as FieldTooWide even when the characters would fit, as with three
    // characters in four columns.
    const struct {
        const char* name;
        Step step;
        const char* after; // the columns after "E1"; null: the field is refused
        int error;
    } cases[] = {
        {"right trims and aligns", [](LineBuilder& b) { b.right("place", QStringLiteral(" 42 "), 5); }, "   42", 0},
        {"right with a fill", [](LineBuilder& b) { b.right("type", QStringLiteral("7"), 3, QLatin1Char('0')); }, "007", 0},
        {"right exactly full", [](LineBuilder& b) { b.right("lane", QStringLiteral("123"), 3); }, "123", 0},
        {"right too wide", [](LineBuilder& b) { b.right("lane", QStringLiteral("1234"), 3); }, nullptr, err::FieldTooWide},
        {"right not in the code page", [](LineBuilder& b) { b.right("name", QStringLiteral("Б"), 3); }, nullptr,
         err::NotInCodePage},
        {"right with a line break", [](LineBuilder& b) { b.right("name", QStringLiteral("a\nb"), 4); }, nullptr,
         err::FieldTooWide},
        {"cut to its last characters", [](LineBuilder& b) { b.rightCut("wind", QStringLiteral("12345"), 3); }, "345", 0},
        {"cut exactly full", [](LineBuilder& b) { b.rightCut("wind", QStringLiteral("+1.5 "), 5); }, "+1.5 ", 0},
        {"cut and padded", [](LineBuilder& b) { b.rightCut("wind", QStringLiteral("12"), 4); }, "  12", 0},
        {"cut keeps inner blanks", [](LineBuilder& b) { b.rightCut("wind", QStringLiteral(" 1 "), 5); }, "   1 ", 0},
        {"cut away is not checked", [](LineBuilder& b) { b.rightCut("wind", QStringLiteral("Б12"), 2); }, "12", 0},
        {"cut not in the code page", [](LineBuilder& b) { b.rightCut("wind", QStringLiteral("Б1"), 4); }, nullptr,
         err::NotInCodePage},
        {"blanks", [](LineBuilder& b) { b.blanks(3).letter("flag", QString()); }, "    ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new builder, since fields are appended to the text already there.
        LineBuilder b(QStringLiteral("E1"));
        if (!c.after) {
            try {
                c.step(b);
                // Reached only if the step did not throw. ADD_FAILURE records this and lets the
                // remaining cases run.
                ADD_FAILURE() << "no error";
            } catch (const errors::Error& e) {
                EXPECT_EQ(e.number(), c.error);
                // The record name in the message comes from the text the builder was started with,
                // here E1.
                EXPECT_TRUE(e.text().startsWith(QStringLiteral("Interchange record E1: "))) << e.text().toStdString();
            }
            continue;
        }
        c.step(b);
        EXPECT_EQ(b.text(), QStringLiteral("E1") + QString::fromUtf8(c.after));
        // The builder has to finish a line exactly as the free function does, or records made in
        // the two ways would differ in padding or check value.
        EXPECT_EQ(b.finish(), FinishInterchangeLine(QStringLiteral("E1") + QString::fromUtf8(c.after)));
    }
}

TEST(InterchangeLine, Dates)
{
    // The second separator carries the century: a slash before the year means 19xx and a hyphen
    // means 20xx. So 1999 ends in "/99" and 2000 in "-00", and the field stays eight characters
    // wide. An invalid date is written as eight blanks.
    const struct {
        QDate date;
        const char* text;
    } cases[] = {
        {QDate(1999, 12, 31), "12/31/99"},
        {QDate(2000, 1, 1), "01/01-00"},
        {QDate(2007, 2, 8), "02/08-07"},
        {QDate(), "        "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatInterchangeDate(c.date), QLatin1String(c.text));
        // The blank text has no date to compare with; parsing it is tested separately below.
        if (c.date.isValid()) {
            EXPECT_EQ(ParseInterchangeDate(QLatin1String(c.text)), c.date);
        }
    }
    EXPECT_EQ(ParseInterchangeDate(QStringLiteral("07/04/99")), QDate(1999, 7, 4));
    EXPECT_EQ(ParseInterchangeDate(QStringLiteral("07/04-05")), QDate(2005, 7, 4));
    // Only the separator before the year counts. The hyphen after the month is ignored, and "/05"
    // gives 1905.
    EXPECT_EQ(ParseInterchangeDate(QStringLiteral("07-04/05")), QDate(1905, 7, 4));
    EXPECT_FALSE(ParseInterchangeDate(QStringLiteral("        ")).isValid());
    EXPECT_FALSE(ParseInterchangeDate(QStringLiteral("ab/cd/ef")).isValid());
    // The text has the right form but names a day that does not exist, so the result is an invalid
    // date and not one rolled over into March.
    EXPECT_FALSE(ParseInterchangeDate(QStringLiteral("02/30/99")).isValid());
    EXPECT_EQ(FormatDateMdyLong(QDate(2007, 1, 5)), QStringLiteral("01/05/2007"));
}

// Hours 0 and 12 are both written as 12, told apart by AM and PM. A one-digit hour gets a leading
// blank, so 13:30 becomes " 1:30 PM" and the columns behind it do not move.
TEST(InterchangeLine, TimesAreEightCharactersAndNoonIsAfternoon)
{
    EXPECT_EQ(FormatInterchangeTime(QTime(0, 7)), QStringLiteral("12:07 AM"));
    EXPECT_EQ(FormatInterchangeTime(QTime(12, 5)), QStringLiteral("12:05 PM"));
    EXPECT_EQ(FormatInterchangeTime(QTime(13, 30)), QStringLiteral(" 1:30 PM"));
    EXPECT_EQ(FormatInterchangeTime(QTime(23, 59)), QStringLiteral("11:59 PM"));
    EXPECT_EQ(FormatInterchangeTime(QTime(11, 59)), QStringLiteral("11:59 AM"));
}

TEST(InterchangeLine, StripControlChars)
{
    EXPECT_EQ(StripControlChars(QStringLiteral("\r\n\r\n")), QString());
    // Removed characters leave no blank behind, so "Main" and "St" run together. The tab is kept.
    EXPECT_EQ(StripControlChars(QStringLiteral("12 Main\r\nSt\x1a\t")), QStringLiteral("12 MainSt\t"));
}

TEST(InterchangeLine, Header)
{
    const QDateTime made(QDate(2007, 2, 8), QTime(12, 5));
    QString header = QStringLiteral("A101") + QStringLiteral("Merge Meet Entries");
    const QString line = FinishInterchangeHeader(header, QStringLiteral("Riverside Club"), QStringLiteral("1.2Lb"), made);
    // The header is passed by reference and completed in place; the returned line is the same
    // text. Callers therefore need a variable holding the start, not a literal.
    EXPECT_EQ(line, header);
    ASSERT_EQ(line.size(), 120);
    EXPECT_EQ(cols(line, 1, 4), QStringLiteral("A101"));
    EXPECT_EQ(cols(line, 5, 29), QStringLiteral("Merge Meet Entries       "));
    EXPECT_EQ(cols(line, 30, 54), QStringLiteral("Riverside Club           "));
    EXPECT_EQ(cols(line, 55, 62), QStringLiteral("VL 1.2Lb"));
    EXPECT_EQ(cols(line, 63, 70), QStringLiteral("02/08-07"));
    EXPECT_EQ(cols(line, 71, 78), QStringLiteral("12:05 PM"));
    EXPECT_EQ(cols(line, 79, 80), QStringLiteral(" 1"));
    EXPECT_EQ(cols(line, 119, 120), InterchangeLineChecksum(line.left(118)));

    // The title field spans columns 5-29, so 25 characters fill it exactly and must not spill into
    // the club name at column 30.
    QString full = QStringLiteral("A103") + QString(25, QLatin1Char('T'));
    const QString edge = FinishInterchangeHeader(full, QString(), QStringLiteral("1.2L"), made);
    EXPECT_EQ(cols(edge, 5, 29), QString(25, QLatin1Char('T')));
    EXPECT_EQ(cols(edge, 30, 54), QString(25, QLatin1Char(' ')));
    EXPECT_EQ(cols(edge, 58, 62), QStringLiteral("1.2L "));
    // One character more than the field holds is refused, where cutting or shifting would damage
    // the header.
    QString tooLong = QStringLiteral("A103") + QString(26, QLatin1Char('T'));
    EXPECT_THROW(FinishInterchangeHeader(tooLong, QString(), QStringLiteral("1"), made), errors::Error);
}

TEST(InterchangeLine, FileTypesAndTitles)
{
    const struct {
        int type;
        bool teamsOnly;
        const char* start;
    } cases[] = {
        {filetype::MergeEntries, false, "A101Merge Meet Entries"},
        {filetype::Rosters, false, "A103Rosters Only"},
        {filetype::Rosters, true, "A103Teams Only"},
        {filetype::MergeResults, false, "A104Merge Meet Results"},
        {filetype::ResultsForClub, false, "A105Results From VL to OQ"},
        {filetype::Advancers, false, "A106Merge Advancer Entries"},
        {filetype::Records, false, "A108Records From VL"},
        {filetype::MergeSeeding, false, "A109Merge Seeding"},
        {filetype::MergePartialResults, false, "A110Merge Partial Results"},
    };
    for (const auto& c : cases) {
        QString header = InterchangeHeaderStart(c.type, c.teamsOnly);
        EXPECT_EQ(header, QLatin1String(c.start));
        // Finishing throws on a title wider than 25 columns, so this call also proves that every
        // title in the table fits. The type must still be readable from the finished header.
        FinishInterchangeHeader(header, QString(), QStringLiteral("1"), QDateTime::currentDateTime());
        EXPECT_EQ(InterchangeFileType(header), c.type);
    }
    // This type has no title, and callers get an empty string for it.
    EXPECT_EQ(InterchangeFileTitle(filetype::OnlineEntries), QString());
}

TEST(InterchangeLine, FileCheckNamesTheFirstFailingLine)
{
    ui::ScriptedPrompt prompt;
    QString header = QStringLiteral("A101Merge Meet Entries");
    QStringList lines{FinishInterchangeHeader(header, QString(), QStringLiteral("1"), QDateTime::currentDateTime()),
                      sampleLine(), sampleLine()};
    EXPECT_TRUE(CheckInterchangeFileIntegrity(lines, prompt));
    EXPECT_TRUE(prompt.shown().isEmpty());
    lines[2] = withChar(lines[2], 10, QLatin1Char('#'));
    // A valid line follows the damaged one, so the result cannot simply be the last line.
    lines << sampleLine();
    EXPECT_EQ(FirstFailingInterchangeLine(lines), 3);
    EXPECT_FALSE(CheckInterchangeFileIntegrity(lines, prompt));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("File fails integrity check in line 3"));
}

TEST(InterchangeLine, FileTypeCheck)
{
    // An accepted file shows no message. A refusal names what was expected and, for a known type,
    // what the file is and where it belongs; the unknown type 77 gets the first sentence only.
    // Type 12 counts as entries unless mergeOnly is set.
    const struct {
        const char* type;
        int kind;
        bool mergeOnly;
        bool accepted;
        const char* message;
    } cases[] = {
        {"01", ImportEntries, false, true, ""},
        {"12", ImportEntries, false, true, ""},
        {"12", ImportEntries, true, false,
         "Not a merge entries file for VL to VL only !\rFile selected is a Merge Meet Entries file\r"
         "To import this file, click on File/Import/Merge Entries"},
        {"04", ImportEntries, false, false,
         "Not a meet entry file !\rFile selected is a Merge Results file\r"
         "To import this file, click on File/Import/Merge Results"},
        {"03", ImportRosters, false, true, ""},
        {"03", ImportEntries, false, false,
         "Not a meet entry file !\rFile selected is a Rosters Only file\rTo import this file, click on File/Import/Rosters Only"},
        {"10", ImportMergeResults, false, true, ""},
        {"08", ImportRecords, false, true, ""},
        {"05", ImportMergeResults, false, false,
         "Not a Merge Results file !\rFile selected is Results from VL to OQ\rThis file can only be imported into Ostrana"},
        {"77", ImportRecords, false, false, "Not a Records file !\r"},
        {"01", 9, false, false, "Not proper file type"},
    };
    for (const auto& c : cases) {
        // A new prompt for each case keeps a message of the case before from being taken for this
        // one's.
        ui::ScriptedPrompt prompt;
        const QString header = QStringLiteral("A1") + QLatin1String(c.type) + QStringLiteral("Title");
        EXPECT_EQ(CheckInterchangeFileType(header, c.kind, c.mergeOnly, QStringLiteral(".TCL"), prompt), c.accepted)
            << c.type << " " << c.kind;
        EXPECT_EQ(prompt.lastText(), QLatin1String(c.message)) << c.type << " " << c.kind;
    }
    ui::ScriptedPrompt prompt;
    // Type 04 is refused as entries in the table above with .TCL, but passes without a message
    // when the extension is .ZIP.
    EXPECT_TRUE(CheckInterchangeFileType(QStringLiteral("A104"), ImportEntries, false, QStringLiteral(".ZIP"), prompt));
    EXPECT_TRUE(prompt.shown().isEmpty());
}

// GoogleTest wants one fixture class per suite, so the tests that need folders get a suite of
// their own beside the plain InterchangeLine tests.
class InterchangeFiles : public test::FolderTest {};

TEST_F(InterchangeFiles, WrittenAndReadBackInWindows1252)
{
    QString header = QStringLiteral("A101Merge Meet Entries");
    const QStringList lines{FinishInterchangeHeader(header, QStringLiteral("Café Club"), QStringLiteral("1"),
                                                    QDateTime::currentDateTime()),
                            FinishInterchangeLine(QStringLiteral("D1FRenée Müller €")), sampleLine()};
    const QString path = QDir(meetDir()).filePath(QStringLiteral("entries.tcl"));
    ASSERT_TRUE(files::writeLines(path, lines));
    QStringList read;
    QString error;
    ASSERT_TRUE(ReadInterchangeFile(path, &read, &error)) << error.toStdString();
    // Equality shows that the accented letters and the euro sign survive the code page both ways;
    // the check values computed before writing then still hold.
    EXPECT_EQ(read, lines);
    EXPECT_EQ(FirstFailingInterchangeLine(read), 0);
}

TEST_F(InterchangeFiles, PartsOfASetAreReadInOrder)
{
    const QDir dir(meetDir());
    ASSERT_TRUE(files::writeLines(dir.filePath(QStringLiteral("TCL05-01.tcl")), {QStringLiteral("one")}));
    ASSERT_TRUE(files::writeLines(dir.filePath(QStringLiteral("tcl05-02.TCL")), {QStringLiteral("two")}));
    ASSERT_TRUE(files::writeLines(dir.filePath(QStringLiteral("TCL05-04.tcl")), {QStringLiteral("four")}));
    QStringList lines;
    QString error;
    // Naming part 02 reads the set from part 01 up to it, so part 04 stays out. The file on disk
    // is spelled tcl05-02.TCL, so names must match regardless of case.
    ASSERT_TRUE(ReadInterchangeFile(dir.filePath(QStringLiteral("TCL05-02.tcl")), &lines, &error));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    EXPECT_FALSE(ReadInterchangeFile(dir.filePath(QStringLiteral("TCL06-02.tcl")), &lines, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(InterchangeFiles, CheckValuesOfAFileWrittenEarlierStillVerify)
{
    // Written with the check-value constants this program has always used: a change of the
    // constants would make every file written before unreadable.
    QStringList lines;
    QString error;
    ASSERT_TRUE(ReadInterchangeFile(fixturesDir() + QStringLiteral("/interchange/entries.tcl"), &lines, &error))
        << error.toStdString();
    // Has to be fatal, because lines[2] is read below.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(FirstFailingInterchangeLine(lines), 0);
    EXPECT_EQ(cols(lines[2], 119, 120), InterchangeLineChecksum(lines[2].left(118)));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("Renée")));
}
