/*
 * Drives the line-file helpers through real files in a folder from FolderTest and compares what
 * lands on disk byte by byte, so a fault in the writer cannot be hidden by a matching fault in the
 * reader. Text is written as Windows-1252 with CR LF after each line. Reading takes a bare LF as
 * well. The update tests watch the file's inode to tell a replaced file from one left alone, and
 * the refusal tests look at the old bytes after the failed call.
 */
#include "platform/files/TextFile.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>

#include <optional>
#include <sys/stat.h>

namespace velmora::test {
namespace {

class TextFileTest : public FolderTest {
protected:
    // Opens without QIODevice::Text, so CR LF and code page bytes come back unchanged. It returns
    // a value, which rules out ASSERT_TRUE here; a file that does not open is recorded as a
    // failure and gives an empty array.
    QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

TEST_F(TextFileTest, WritesWindows1252WithCrLfAndReadsItBack)
{
    const QString path = meetPath(QStringLiteral("events.txt"));
    const QStringList lines{QStringLiteral("1;Zoë Müller;100m"), QString(), QStringLiteral("2;Ñandú;€5")};
    ASSERT_TRUE(files::writeLines(path, lines));
    // The literals are split because a hex escape swallows the hex digits that follow it: "\x80"
    // "5" written as one would be read as the single escape \x805. The empty middle line leaves a
    // CR LF of its own, and the last line is ended too.
    EXPECT_EQ(bytesOf(path), QByteArray("1;Zo\xEB" " M\xFC" "ller;100m\r\n\r\n2;\xD1" "and\xFA" ";\x80" "5\r\n"));

    QStringList back;
    ASSERT_TRUE(files::readLines(path, &back));
    EXPECT_EQ(back, lines);
}

TEST_F(TextFileTest, ReadsBareLineFeedsToo)
{
    const QString path = meetPath(QStringLiteral("unix.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Mixes both endings in one file and leaves the last line without one; "c" must still count as
    // a line.
    f.write("a\nb\r\nc");
    f.close();
    QStringList back;
    ASSERT_TRUE(files::readLines(path, &back));
    EXPECT_EQ(back, (QStringList{"a", "b", "c"}));
}

TEST_F(TextFileTest, EachLineEndsAtItsLineFeedWithTheCarriageReturnBeforeIt)
{
    constexpr qsizetype kBlock = qsizetype(1) << 20;
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    // Only a line feed ends a line, and just one carriage return before it goes with it, so
    // "a\r\r\n" gives "a\r" and a lone CR stays in the text. An empty file has no lines, while
    // "\r\n" is one empty line. With kBlock - 1 letters in front, the CR is the last byte of the
    // first block and the LF the first of the second, so the reader has to join them across the
    // edge.
    const Case cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"\n\n", {"", ""}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\rb\r\n", {"a\rb"}},
        {"a\r\r\n", {"a\r"}},
        {"a\r", {"a\r"}},
        {"\ra\n\r", {"\ra", "\r"}},
        {"last without ending", {"last without ending"}},
        // Files are read a mebibyte at a time: endings and lines across the blocks' edges.
        {QByteArray(kBlock - 1, 'x') + "\r\nb", {QString(kBlock - 1, u'x'), "b"}},
        {QByteArray(kBlock, 'x') + "\nb\r\n", {QString(kBlock, u'x'), "b"}},
        {QByteArray(kBlock - 1, 'x') + "\r", {QString(kBlock - 1, u'x') + u'\r'}},
        {"a\r\n" + QByteArray(2 * kBlock + 5, '\xE9') + "\r\nz", {"a", QString(2 * kBlock + 5, u'\u00E9'), "z"}},
    };
    const QString path = meetPath(QStringLiteral("endings.txt"));
    for (const Case& c : cases) {
        // Shows the first 40 bytes only, as some cases run to over two mebibytes.
        SCOPED_TRACE(c.bytes.left(40).toStdString() + " (" + std::to_string(c.bytes.size()) + " bytes)");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        // The list starts with an entry to prove that reading replaces its contents; the empty
        // file must leave it empty.
        QStringList back{QStringLiteral("left over")};
        ASSERT_TRUE(files::readLines(path, &back));
        EXPECT_EQ(back, c.lines);
    }

    // Every other byte reads as the whole text decodes it.
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        if (b != '\n' && b != '\r')
            bytes.append(char(b));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes + "\r\n" + bytes);
    f.close();
    QStringList back;
    ASSERT_TRUE(files::readLines(path, &back));
    EXPECT_EQ(back, QStringList({files::fromWindows1252(bytes), files::fromWindows1252(bytes)}));
    // LF and CR, both below 0x80, were left out of the bytes, so byte 0x80 stands two places
    // earlier, at index 126.
    EXPECT_EQ(back.first().at(0x80 - 2), QChar(0x20AC)); // the euro sign
}

TEST_F(TextFileTest, PlainAsciiAndOtherTextEncodeAsTheCodePageDoes)
{
    QString ascii;
    QByteArray asciiBytes;
    // Takes in the control characters from NUL up, so the strings must be handled by length and
    // not end at a zero.
    for (int c = 0; c < 0x80; ++c) {
        ascii += QChar(c);
        asciiBytes += char(c);
    }
    const struct {
        QString text;
        QByteArray bytes;
        bool ok;
    } cases[] = {
        {QString(), QByteArray(), true},
        {ascii, asciiBytes, true},
        {QStringLiteral("100m \u20AC5 Zo\u00EB"), QByteArray("100m \x80" "5 Zo\xEB"), true},
        {QStringLiteral("Ŝ"), QByteArray(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Starts as the opposite of the expected answer, so a call that never sets it fails the
        // check.
        bool ok = !c.ok;
        const QByteArray bytes = files::toWindows1252(c.text, &ok);
        EXPECT_EQ(ok, c.ok);
        // For refused text only the flag counts; the returned bytes are left open.
        if (c.ok) {
            EXPECT_EQ(bytes, c.bytes);
        }
    }
}

TEST_F(TextFileTest, UnencodableTextIsRefusedAndTheOldFileStays)
{
    const QString path = meetPath(QStringLiteral("keep.txt"));
    ASSERT_TRUE(files::writeLines(path, {QStringLiteral("old")}));
    QString error;
    EXPECT_FALSE(files::writeLines(path, {QStringLiteral("Ŝ snowman ☃")}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Windows-1252")));
    EXPECT_EQ(bytesOf(path), QByteArray("old\r\n"));
    // The folder listing shows that a refused write leaves no second file beside the old one.
    EXPECT_EQ(QDir(meetDir()).entryList(QDir::Files), QStringList{QStringLiteral("keep.txt")});
}

TEST_F(TextFileTest, AnUpdateLeavesAFileHoldingTheSameBytesUntouched)
{
    // A file put in place of another has a different inode, while an untouched one keeps its
    // number. Zero stands for no file, so creating one counts as replaced.
    const auto inode = [](const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const QStringList lines{QStringLiteral("Zoë"), QString(), QStringLiteral("€5")};
    const QByteArray written("Zo\xEB\r\n\r\n\x80" "5\r\n");
    struct Case {
        const char* name;
        std::optional<QByteArray> before; // none: no file
        bool replaced;
    };
    // "another letter" has the same 11 bytes in length as the wanted text and differs in one, so
    // comparing sizes alone would not pass. Bare line feeds read as the same lines but are other
    // bytes, and are replaced.
    const Case cases[] = {
        {"the same bytes", written, false},
        {"no file", std::nullopt, true},
        {"bare line feeds", QByteArray("Zo\xEB\n\n\x80" "5\n"), true},
        {"a line more", written + "x\r\n", true},
        {"a line less", QByteArray("Zo\xEB\r\n\r\n"), true},
        {"another letter", QByteArray("Zo\xEB\r\n\r\n\x80" "6\r\n"), true},
        {"empty", QByteArray(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = meetPath(QStringLiteral("start.mem"));
        QFile::remove(path);
        if (c.before) {
            // The file object lives in this block only, so it is flushed and closed before the
            // inode is taken and the update runs.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*c.before);
        }
        const ino_t old = inode(path);
        ASSERT_TRUE(files::updateLines(path, lines));
        EXPECT_EQ(bytesOf(path), written);
        EXPECT_EQ(inode(path) != old, c.replaced);
    }
    QString error;
    // Works on the file the last case left behind, which must survive the refusal.
    EXPECT_FALSE(files::updateLines(meetPath(QStringLiteral("start.mem")), {QStringLiteral("☃")}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Windows-1252")));
    EXPECT_EQ(bytesOf(meetPath(QStringLiteral("start.mem"))), written);
}

TEST_F(TextFileTest, WriteIntoAMissingFolderFailsWithAReason)
{
    QString error;
    EXPECT_FALSE(files::writeLines(meetPath(QStringLiteral("no/such/folder/x.txt")), {QStringLiteral("x")}, &error));
    EXPECT_FALSE(error.isEmpty());
    QString text;
    EXPECT_FALSE(files::readText(meetPath(QStringLiteral("missing.txt")), &text, &error));
}

TEST_F(TextFileTest, FindsFilesWithoutRegardToCaseAndRefusesPaths)
{
    // An empty list of lines still creates the file, which is all the lookup needs.
    ASSERT_TRUE(files::writeLines(meetPath(QStringLiteral("LIF001.LIF")), {}));
    // The answer carries the name as it is on disk, not as it was asked for.
    EXPECT_EQ(files::findFileNoCase(meetDir(), QStringLiteral("lif001.lif")), meetPath(QStringLiteral("LIF001.LIF")));
    EXPECT_TRUE(files::findFileNoCase(meetDir(), QStringLiteral("lif002.lif")).isEmpty());

    struct Case {
        const char* name;
        bool plain;
    };
    // A backslash is refused like a slash, although Linux allows it in a file name.
    const Case cases[] = {{"meet.mdb", true}, {"", false}, {".", false}, {"..", false},
                          {"../x", false}, {"a/b", false}, {"a\\b", false}, {"/etc/passwd", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(files::isPlainFileName(QString::fromUtf8(c.name)), c.plain) << c.name;
        if (!c.plain) {
            EXPECT_TRUE(files::findFileNoCase(meetDir(), QString::fromUtf8(c.name)).isEmpty()) << c.name;
        }
    }
}

} // namespace
} // namespace velmora::test
