/*
 * Reads and writes Windows-1252 text, whole or as lines, and looks up files by name. Reading by
 * lines goes through readLines(), which splits the bytes and decodes each line by a table built
 * once. Writing narrows down to one path: lines are joined, writeText() encodes them, and
 * writeBytes() hands them to SaveFile, which replaces the old file only at its commit. Failures
 * come back as false, with a reason when the caller passed an error string.
 */
#include "platform/files/TextFile.h"

#include "platform/files/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace velmora::files {

namespace {
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}
} // namespace

// The bytes are returned even when some characters could not be encoded, so a caller that must not
// lose text has to check `ok`.
QByteArray toWindows1252(const QString& text, bool* ok)
{
    // Plain ASCII is the same in Windows-1252: most files need no encoder.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
        if (ok)
            *ok = true;
        return text.toLatin1();
    }
    QStringEncoder encoder("windows-1252");
    // Storing the result as a QByteArray is what runs the encoder. With `auto` it would stay a
    // lazy proxy, and hasError() would be asked before anything was encoded.
    QByteArray bytes = encoder(text);
    if (ok)
        *ok = !encoder.hasError();
    return bytes;
}

QString fromWindows1252(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1252");
    return decoder(bytes);
}

bool readText(const QString& path, QString* text, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("Can't read %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    *text = fromWindows1252(file.readAll());
    return true;
}

namespace {

// Windows-1252 is Latin-1 but for the bytes 0x80 to 0x9F: a file's lines are decoded from its
// bytes one by one, without the whole text in between, as Latin-1 with those bytes put right.
struct Windows1252Table {
    // Filled only as far as the constructor's checks hold, so it may be read only while
    // latin1Elsewhere is true.
    char16_t chars[256];
    bool latin1Elsewhere = false; // else every line goes through the decoder

    Windows1252Table()
    {
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        const QString decoded = fromWindows1252(all);
        latin1Elsewhere = decoded.size() == 256;
        for (int b = 0; latin1Elsewhere && b < 256; ++b) {
            chars[b] = decoded.at(b).unicode();
            // Bytes 0x80 to 0x9F may differ from Latin-1 (0x80 is the euro sign); any other byte
            // that differs ends the loop with the flag false, and lines then take the slower
            // decoder.
            latin1Elsewhere = (b >= 0x80 && b < 0xA0) || chars[b] == b;
        }
    }
};

QString decodeLine(QByteArrayView bytes, const Windows1252Table& table)
{
    if (!table.latin1Elsewhere)
        return fromWindows1252(bytes.toByteArray());
    QString line = QString::fromLatin1(bytes);
    // fromLatin1() makes one character for each byte, so the same index serves both.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b < 0xA0)
            line[i] = QChar(table.chars[b]);
    }
    return line;
}

} // namespace

bool readLines(const QString& path, QStringList* lines, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("Can't read %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    // Built on the first call that opens its file, then shared by later calls.
    static const Windows1252Table table;
    // The file is read a block at a time and split at each LF, a CR before it going with it: the
    // whole file's bytes are never held beside its lines, and each block is split while it is
    // still in the processor's cache.
    QStringList result;
    QByteArray block(qsizetype(1) << 20, Qt::Uninitialized);
    QByteArray carried; // the start of a line that runs on into the next block
    // A CR is dropped only before an LF. In a file "a\r\nb\r" the last line has no LF, so the
    // lines are "a" and "b\r".
    const auto take = [&result](QByteArrayView line, bool ended = true) {
        if (ended && !line.isEmpty() && line.back() == '\r')
            line.chop(1);
        result.append(decodeLine(line, table));
    };
    for (;;) {
        const qint64 n = file.read(block.data(), block.size());
        if (n < 0) {
            setError(error, QStringLiteral("Can't read %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
            return false;
        }
        if (n == 0)
            break;
        const QByteArrayView all(block.constData(), qsizetype(n));
        qsizetype start = 0;
        for (qsizetype end = all.indexOf('\n'); end >= 0; start = end + 1, end = all.indexOf('\n', start)) {
            if (carried.isEmpty()) {
                take(all.sliced(start, end - start));
            } else {
                // The pieces are joined before the CR is looked for, so a CR LF split between two
                // blocks still ends the line cleanly: "abc\r" is carried, the next block starts
                // with the LF, and the line is "abc".
                carried.append(all.sliced(start, end - start));
                take(carried);
                carried.clear();
            }
        }
        carried.append(all.sliced(start));
    }
    // Nothing is carried when the file ends with an LF, so no empty line is added after it; an
    // empty file gives an empty list. `lines` is assigned only after the last block, so a failed
    // read leaves it as it was.
    if (!carried.isEmpty())
        take(carried, false); // a last line without its ending
    *lines = result;
    return true;
}

bool readDeviceFileLines(const QString& path, const QString& what, QStringList* lines, QString* error)
{
    const qint64 size = QFileInfo(path).size();
    // A file of exactly the limit is still read. A missing file has size 0 here, so it passes and
    // readLines() gives the reason.
    if (size > MaxDeviceFileBytes) {
        setError(error, QStringLiteral("%1 holds %2 bytes, more than the %3 bytes of %4; it is not read.")
                            .arg(QDir::toNativeSeparators(path))
                            .arg(size)
                            .arg(MaxDeviceFileBytes)
                            .arg(what));
        return false;
    }
    return readLines(path, lines, error);
}

bool readLinesOver(const QString& path, QStringList& lines, QString* error)
{
    if (!QFileInfo::exists(path))
        return writeLines(path, lines, error);
    QStringList read;
    if (!readLines(path, &read, error))
        return false;
    // With defaults {a, b, c} and a file of the lines "x" and " y ", the result is {x, y, c}. An
    // empty line in the file does replace its default with an empty string.
    for (int i = 0; i < lines.size() && i < read.size(); ++i)
        lines[i] = read.at(i).trimmed();
    return true;
}

bool writeText(const QString& path, const QString& text, QString* error)
{
    bool encoded = false;
    // Encoding comes before any file is opened, so text that can't be stored leaves the disk
    // untouched.
    const QByteArray bytes = toWindows1252(text, &encoded);
    if (!encoded) {
        setError(error, QStringLiteral("%1: the text holds characters that Windows-1252 cannot store")
                            .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    return writeBytes(path, bytes, error);
}

bool writeBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    SaveFile file(path, error != nullptr);
    // The order matters: commit() is reached only after the whole of the bytes was accepted, so a
    // short write never replaces the old file. The write may only have filled a buffer, so success
    // is known once commit() returns true.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        setError(error, file.failureText(path));
        return false;
    }
    return true;
}

namespace {

QString linesText(const QStringList& lines)
{
    QString text;
    qsizetype size = 0;
    // The 2 is for the CR LF after each line: {"a", ""} needs 3 + 2 = 5 characters.
    for (const QString& line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

} // namespace

bool writeLines(const QString& path, const QStringList& lines, QString* error)
{
    return writeText(path, linesText(lines), error);
}

bool updateLines(const QString& path, const QStringList& lines, QString* error)
{
    const QString text = linesText(lines);
    bool encoded = false;
    const QByteArray bytes = toWindows1252(text, &encoded);
    QFile file(path);
    // The size is compared first, so a file of another length isn't read. A missing file also has
    // size 0, but its open() fails, so it is written even when there are no lines. Text that can't
    // be encoded goes on to writeText(), which refuses it with the reason.
    if (encoded && file.size() == bytes.size() && file.open(QIODevice::ReadOnly) && file.readAll() == bytes)
        return true;
    file.close();
    return writeText(path, text, error);
}

bool isPlainFileName(const QString& name)
{
    // The backslash is refused on every platform, also where it may stand in a name. A null
    // character would end the path early in system calls.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QString findFileNoCase(const QString& folder, const QString& name)
{
    if (!isPlainFileName(name))
        return QString();
    const QDir dir(folder);
    if (dir.exists(name))
        return dir.filePath(name);
    // Hidden entries and folders are matched too. When several names differ only in case, the
    // first in the listing is taken.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return QString();
}

} // namespace velmora::files
