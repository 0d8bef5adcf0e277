// The zip layer: archives that other tools accept, and names from an archive that never choose a
// path outside the folder they are unzipped into.
#include "platform/db/FileSteps.h"
#include "platform/zip/Zip.h"
#include "support/TestFolders.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtEndian>

#include <zip.h>

#include <functional>

namespace velmora::zip::test {
namespace {

using namespace Qt::StringLiterals;

// Each test works inside the folder that meetDir() gives. The helpers turn bare names into paths
// there, so sources, archives and unzip destinations lie side by side, and a listing of the folder
// shows a stray working file at once.
class ZipTest : public velmora::test::FolderTest {
protected:
    QString work(const QString& name) const { return QDir(meetDir()).filePath(name); }

    // Returns the full path, so the result can go straight into a ZipSource. The file is closed
    // when f goes out of scope, so its bytes are on hand before the caller opens it. A name such
    // as "out/meet.mdb" needs its folder made first.
    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile f(work(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        // A file that cannot be opened reads as "<missing>" and not as empty, so a failed
        // comparison tells an absent file from one written with no bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Random bytes hardly compress, so an entry made of them takes about its own size in the
    // archive. The damage tests count on this to hit the entry's data and not a header.
    static QByteArray noise(int size)
    {
        QByteArray b(size, Qt::Uninitialized);
        for (char& c : b)
            c = char(QRandomGenerator::global()->bounded(256));
        return b;
    }

    // `unzip -t`: the archive as another program reads it.
    static int unzipTest(const QString& zipPath)
    {
        QProcess p;
        p.start(u"unzip"_s, {u"-t"_s, zipPath});
        p.waitForFinished(30000);
        return p.exitCode();
    }

    // An archive written straight through libzip, with whatever names a hostile sender chooses.
    QString rawZip(const QString& name, const QStringList& entryNames) const
    {
        const QString path = work(name);
        int code = 0;
        // ZIP_TRUNCATE drops what an earlier call left under the same name, so a loop can build
        // its archive again and again at one path.
        zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        EXPECT_NE(z, nullptr);
        // libzip reads a buffer source only in zip_close, not when the entry is added, so the
        // bytes must outlive the loop. The last argument 0 below tells it not to free them. The
        // size leaves out the closing zero: each entry holds the five bytes "owned".
        static const char payload[] = "owned";
        for (const QString& n : entryNames) {
            zip_source_t* s = zip_source_buffer(z, payload, sizeof payload - 1, 0);
            // On success the archive owns the source, so it is not freed here. The name goes in
            // just as given, which createZip would not allow.
            EXPECT_GE(zip_file_add(z, n.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8), 0) << n.toStdString();
        }
        EXPECT_EQ(zip_close(z), 0);
        return path;
    }

    QStringList folderFiles(const QString& folder) const
    {
        // Hidden files are listed too, since working files have names that begin with a dot. The
        // list is not recursive and comes sorted by name, so it can be compared with a list
        // written in that order.
        return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // An archive of one entry whose headers declare `declared` bytes while it really holds
    // `actual` (zeros, deflated to a few kilobytes), as a crafted backup would.
    QString lyingZip(const QString& name, const QString& entryName, qint64 actual, quint32 declared) const
    {
        const QString path = work(name);
        // Must live until zip_close below, which is when libzip reads and deflates it.
        const QByteArray data(actual, '\0');
        int code = 0;
        zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        EXPECT_NE(z, nullptr);
        zip_source_t* s = zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0);
        EXPECT_GE(zip_file_add(z, entryName.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8), 0);
        EXPECT_EQ(zip_close(z), 0);

        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // The uncompressed size sits 22 bytes into the local header and 24 into the central one.
        for (const auto& [signature, offset] : {std::pair{QByteArray("PK\3\4"), 22}, std::pair{QByteArray("PK\1\2"), 24}}) {
            // The archive has one entry, so the first match of each signature is that entry's
            // header.
            const qsizetype at = bytes.indexOf(signature);
            EXPECT_GE(at, 0);
            // Overwrites four bytes in the zip format's byte order. Only the uncompressed size
            // changes: the compressed size and the checksum still describe the real data, so the
            // archive opens and lists as usual.
            qToLittleEndian(declared, bytes.data() + at + offset);
        }
        // The patched bytes are as many as were read, so writing from the start covers the old
        // file exactly.
        f.seek(0);
        f.write(bytes);
        return path;
    }

    // Bytes this process has handed to write() so far.
    static qint64 bytesWritten()
    {
        // Linux counts here the bytes passed to write calls, whether or not they reached the disk.
        // The count only grows, so a caller takes it before and after a step and looks at the
        // difference.
        QFile io(u"/proc/self/io"_s);
        if (!io.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : io.readAll().split('\n'))
            if (line.startsWith("wchar:"))
                return line.mid(6).trimmed().toLongLong();
        return -1;
    }
};

TEST_F(ZipTest, WritesAnArchiveOtherToolsAcceptAndReadsItBack)
{
    // 300000 random bytes keep their size while 200000 equal ones shrink to almost nothing. The
    // entry therefore exercises both kinds of data, and its compressed size is sure to be below
    // 500000.
    const QByteArray meet = noise(300000) + QByteArray(200000, 'x');
    const QString a = writeFile(u"meet.mdb"_s, meet);
    const QString b = writeFile(u"backup.txt"_s, "VELMORA\r\nmeet.mdb\r\n");
    const QString zipPath = work(u"zorvmeet.zip"_s);

    QString error;
    // The name in the archive is chosen apart from the source file's: backup.txt goes in as
    // zorvbackup.txt. The entries are expected back in the order given.
    ASSERT_TRUE(createZip(zipPath, {{u"meet.mdb"_s, a}, {u"zorvbackup.txt"_s, b}}, &error)) << error.toStdString();
    EXPECT_EQ(unzipTest(zipPath), 0);

    QList<ZipEntry> entries;
    ASSERT_TRUE(listZip(zipPath, &entries, &error));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].name, u"meet.mdb"_s);
    EXPECT_EQ(entries[0].size, meet.size());
    EXPECT_LT(entries[0].compressedSize, entries[0].size);
    EXPECT_TRUE(entries[0].modified.isValid());
    EXPECT_EQ(entries[1].name, u"zorvbackup.txt"_s);

    QByteArray descriptor;
    // 1024 is the most the caller will take into memory. The descriptor's 19 bytes fit, while the
    // 500000 of meet.mdb are refused below.
    ASSERT_TRUE(readEntry(zipPath, u"zorvbackup.txt"_s, &descriptor, 1024, &error));
    EXPECT_EQ(descriptor, QByteArray("VELMORA\r\nmeet.mdb\r\n"));
    EXPECT_FALSE(readEntry(zipPath, u"meet.mdb"_s, &descriptor, 1024, &error));

    QDir(meetDir()).mkdir(u"out"_s);
    // The destination is a full file path, so the entry can land under another name than its own.
    ASSERT_TRUE(extractEntry(zipPath, u"meet.mdb"_s, work(u"out/restored.mdb"_s), &error)) << error.toStdString();
    EXPECT_EQ(bytes(work(u"out/restored.mdb"_s)), meet);
    EXPECT_FALSE(extractEntry(zipPath, u"missing.mdb"_s, work(u"out/x.mdb"_s), &error));

    QStringList written;
    QDir(meetDir()).mkdir(u"all"_s);
    ASSERT_TRUE(extractAll(zipPath, work(u"all"_s), &written, &error)) << error.toStdString();
    EXPECT_EQ(written.size(), 2);
    EXPECT_EQ(bytes(work(u"all/meet.mdb"_s)), meet);
    EXPECT_EQ(folderFiles(work(u"all"_s)), QStringList({u"meet.mdb"_s, u"zorvbackup.txt"_s}));
}

TEST_F(ZipTest, EntryNamesThatCouldLeaveTheFolderAreNotSafe)
{
    struct Case {
        const char* name;
        bool flat;
        bool folders;
    };
    // Flat allows a bare file name only; Folders also allows parts joined by single forward
    // slashes, and a closing slash for a folder. Backslashes and drive letters are refused on
    // every system, even where they are ordinary characters in a name. "sub/../../meet.mdb" goes
    // down one folder and up two, so it would end above the destination.
    const Case cases[] = {
        {"meet.mdb", true, true},
        {"Meet Finals 2026.mdb", true, true},
        {"sub/meet.mdb", false, true},
        {"sub/", false, true},
        {"", false, false},
        {"..", false, false},
        {"../meet.mdb", false, false},
        {"sub/../../meet.mdb", false, false},
        {"..\\meet.mdb", false, false},
        {"sub\\meet.mdb", false, false},
        {"/etc/passwd", false, false},
        {"C:meet.mdb", false, false},
        {"C:\\zorvs\\meet.mdb", false, false},
        {"sub//meet.mdb", false, false},
        {"./meet.mdb", false, false},
        {"meet\n.mdb", false, false},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(isSafeEntryName(name, EntryNames::Flat), c.flat) << c.name;
        EXPECT_EQ(isSafeEntryName(name, EntryNames::Folders), c.folders) << c.name;
    }
}

TEST_F(ZipTest, AnArchiveWithAHostileNameIsRefusedWholeAndWritesNothing)
{
    const QString out = work(u"out"_s);
    QDir(meetDir()).mkdir(u"out"_s);
    for (const QString& hostile : {u"../evil.txt"_s, u"/tmp/evil.txt"_s, u"sub/../../evil.txt"_s, u"..\\evil.txt"_s}) {
        // The harmless entry comes first on purpose: an empty folder afterwards shows that all
        // names are checked before any entry is written.
        const QString zipPath = rawZip(u"hostile.zip"_s, {u"fine.txt"_s, hostile});
        QString error;
        EXPECT_FALSE(extractAll(zipPath, out, nullptr, &error)) << hostile.toStdString();
        EXPECT_TRUE(error.contains(u"not a safe name"_s)) << error.toStdString();
        // Refused by the entry's name alone, though the caller gives a destination inside the
        // folder.
        EXPECT_FALSE(extractEntry(zipPath, hostile, work(u"out/x.txt"_s), &error)) << hostile.toStdString();
        EXPECT_EQ(folderFiles(out), QStringList());
        // Both "../evil.txt" and "sub/../../evil.txt", taken from out, would land at this path.
        EXPECT_FALSE(QFile::exists(work(u"evil.txt"_s)));
    }
    // Flat extraction refuses a folder entry that a general unzip accepts.
    const QString nested = rawZip(u"nested.zip"_s, {u"sub/fine.txt"_s});
    // The flat call runs first, with the folder still empty; the same archive then unzips when
    // folders are allowed, so it is the mode and not the archive that decides.
    EXPECT_FALSE(extractAll(nested, out, nullptr, nullptr, EntryNames::Flat));
    EXPECT_TRUE(extractAll(nested, out, nullptr, nullptr, EntryNames::Folders));
    EXPECT_EQ(bytes(work(u"out/sub/fine.txt"_s)), QByteArray("owned"));
}

TEST_F(ZipTest, ALinkInTheDestinationDoesNotLeadAnEntryOutside)
{
    QDir(meetDir()).mkdir(u"out"_s);
    QDir(meetDir()).mkdir(u"elsewhere"_s);
    // The link stands in place before unzipping. "sub/evil.txt" passes the name check for folders,
    // so the refusal has to come from what is on the disk at the destination.
    ASSERT_TRUE(QFile::link(work(u"elsewhere"_s), work(u"out/sub"_s)));
    const QString zipPath = rawZip(u"linked.zip"_s, {u"sub/evil.txt"_s});
    QString error;
    EXPECT_FALSE(extractAll(zipPath, work(u"out"_s), nullptr, &error));
    EXPECT_EQ(folderFiles(work(u"elsewhere"_s)), QStringList());

    // Not even an empty folder is made through the link.
    const QString deeper = rawZip(u"deeper.zip"_s, {u"sub/deeper/evil.txt"_s, u"sub/made/"_s});
    EXPECT_FALSE(extractAll(deeper, work(u"out"_s), nullptr, &error));
    EXPECT_EQ(folderFiles(work(u"elsewhere"_s)), QStringList());
}

TEST_F(ZipTest, AFailedWriteLeavesTheOldArchive)
{
    const QString a = writeFile(u"a.txt"_s, "first");
    const QString zipPath = work(u"zorvmeet.zip"_s);
    ASSERT_TRUE(createZip(zipPath, {{u"a.txt"_s, a}}));
    const QByteArray before = bytes(zipPath);

    QString error;
    // The first source can be read and the second cannot, so one bad source fails the whole
    // archive. The calls after it fail on a name that climbs out, a name with a folder, and an
    // empty list.
    EXPECT_FALSE(createZip(zipPath, {{u"a.txt"_s, a}, {u"b.txt"_s, work(u"missing.txt"_s)}}, &error));
    EXPECT_FALSE(createZip(zipPath, {{u"../a.txt"_s, a}}, &error));
    EXPECT_FALSE(createZip(zipPath, {{u"sub/a.txt"_s, a}}, &error));
    EXPECT_FALSE(createZip(zipPath, {}, &error));
    EXPECT_EQ(bytes(zipPath), before);
    // Hidden names are in this list, so it also shows that the failed calls left no working file
    // behind.
    EXPECT_EQ(folderFiles(meetDir()), QStringList({u"a.txt"_s, u"zorvmeet.zip"_s}));
}

// An archive being written lies beside its target under a hidden name (libzip writes it under
// a suffix of its own first). What a killed run left there is named so that the next archive
// written into the folder removes it; what a running process writes stays. What earlier releases
// left, named otherwise, goes once nothing has written to it for an hour.
TEST_F(ZipTest, TheNextArchiveSweepsWhatAKilledRunLeftBesideItsTarget)
{
    const QString a = writeFile(u"a.txt"_s, "first");
    const QString zipPath = work(u"zorvmeet.zip"_s);
    // Gives a working name as this process makes it. The names below are derived from it, so the
    // test follows the naming scheme and does not repeat it.
    const db::TemporaryName held(zipPath, "tmp");
    const QString ours = QFileInfo(held.path()).fileName();
    // Swaps the process number in the name and keeps the eight hex digits: "-1234-0a1b2c3d."
    // becomes "-4194999-0a1b2c3d.". Linux gives out no process number above 4194304, so that one
    // cannot belong to a running process.
    const auto ofPid = [&ours](const char* pid) {
        return QString(ours).replace(QRegularExpression(u"-\\d+-([0-9a-f]{8})\\."_s),
                                     u"-"_s + QLatin1String(pid) + u"-\\1."_s);
    };
    const struct {
        QString name;
        bool swept;
        // 0 keeps the time writeFile just gave the file, which counts as still being written.
        int idleHours = 0; // since it was last written
    } leftovers[] = {
        {ofPid("4194999"), true},               // killed while it was read back
        {ofPid("4194999") + u".x7k2q9"_s, true}, // killed while libzip wrote it
        {ours + u".x7k2q9"_s, false},           // this process: still writing it
        // As earlier releases named them: left alone while they may still be written.
        {u".zorvmeet.zip.1a2b3c4d5e6f.tmp"_s, false},
        {u".zorvmeet.zip.1a2b3c4d5e6f.tmp.Ab3dE9"_s, false},
        {u".zorvmeet.zip.1a2b3c4d5e6f.tmp"_s + u"x"_s, false, 5},
        {u".zorvmeet.zip.0a2b3c4d5e6f.tmp"_s, true, 2},
        {u".zorvmeet.zip.9a2b3c4d5e6f.tmp.Ab3dE9"_s, true, 30},
        {u".zorvother.zip.9a2b3c4d5e6f.tmp.Ab3dE9"_s, false, 30}, // another archive's
        {u"zorvold.zip"_s, false, 30},
    };
    for (const auto& l : leftovers) {
        writeFile(l.name, noise(4096));
        if (l.idleHours > 0) {
            QFile f(work(l.name));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            // Set after the contents are written, since a later write would bring the time back to
            // now. With idleHours 2 the file seems last written 7200 seconds ago, past the hour
            // that old names are left alone.
            ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * l.idleHours),
                                      QFileDevice::FileModificationTime));
        }
    }
    // Only this call sweeps. Its target is zorvmeet.zip, so leftovers of zorvother.zip stay
    // however old they are.
    ASSERT_TRUE(createZip(zipPath, {{u"a.txt"_s, a}}));
    for (const auto& l : leftovers)
        EXPECT_EQ(QFileInfo::exists(work(l.name)), !l.swept) << l.name.toStdString();
    EXPECT_EQ(unzipTest(zipPath), 0);
}

TEST_F(ZipTest, ADamagedEntryIsFoundAndNeverReplacesAFile)
{
    const QByteArray data = noise(100000);
    const QString a = writeFile(u"meet.mdb"_s, data);
    const QString zipPath = work(u"zorvmeet.zip"_s);
    ASSERT_TRUE(createZip(zipPath, {{u"meet.mdb"_s, a}}));
    {
        QFile f(zipPath);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The middle of an archive of about 100000 bytes lies deep in the entry's data. The
        // headers and the directory at the end stay whole, so the archive still opens and only the
        // checksum gives the damage away.
        f.seek(f.size() / 2);
        f.write(QByteArray(16, '\0'));
    }
    EXPECT_NE(unzipTest(zipPath), 0);
    QString error;
    EXPECT_FALSE(testZip(zipPath, &error));
    EXPECT_TRUE(error.contains(u"damaged"_s)) << error.toStdString();

    // The destination already exists with other contents, so the check below shows that a file is
    // replaced only once its entry has proved whole.
    const QString keep = writeFile(u"keep.mdb"_s, "the meet as it was");
    EXPECT_FALSE(extractEntry(zipPath, u"meet.mdb"_s, keep, &error));
    EXPECT_EQ(bytes(keep), QByteArray("the meet as it was"));
    EXPECT_EQ(folderFiles(meetDir()), QStringList({u"keep.mdb"_s, u"meet.mdb"_s, u"zorvmeet.zip"_s}));

    writeFile(u"notazip.zip"_s, "plain text");
    EXPECT_FALSE(testZip(work(u"notazip.zip"_s), &error));
    QList<ZipEntry> entries;
    EXPECT_FALSE(listZip(work(u"notazip.zip"_s), &entries, &error));
}


// A damaged entry in the middle of an archive: unzipping it all replaces no file, neither those
// before it nor those after it, and leaves nothing of its own in the folder.
TEST_F(ZipTest, ADamagedMiddleEntryReplacesNoFileOfTheArchive)
{
    const QStringList names{u"a.txt"_s, u"b.txt"_s, u"c.txt"_s};
    QList<ZipSource> sources;
    for (const QString& name : names)
        sources.append({name, writeFile(name, noise(20000))});
    const QString zipPath = work(u"three.zip"_s);
    ASSERT_TRUE(createZip(zipPath, sources));
    {
        QFile f(zipPath);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The name stands first in the entry's own header, just before its data, and again in the
        // directory at the end. The first match is the one that leads to the data.
        const qsizetype at = f.readAll().indexOf("b.txt");
        ASSERT_GT(at, 0);
        // Skips the five letters of the name and then about 5000 bytes into the 20000 of b.txt, so
        // neither neighbour is touched. The seek is needed because readAll left the position at
        // the end of the file.
        f.seek(at + 5 + 5000);
        f.write(QByteArray(16, '\0'));
    }
    QDir(meetDir()).mkdir(u"out"_s);
    const QString out = work(u"out"_s);
    for (const QString& name : names)
        writeFile(u"out/"_s + name, "as it was: " + name.toLatin1());

    QString error;
    // Starts with an entry so that the check below can tell a list emptied by the failed call from
    // one it never touched.
    QStringList written{u"stale"_s};
    EXPECT_FALSE(extractAll(zipPath, out, &written, &error));
    EXPECT_TRUE(error.startsWith(u"The zip file is damaged at b.txt"_s)) << error.toStdString();
    EXPECT_TRUE(error.endsWith(u". No file was replaced."_s)) << error.toStdString();
    // The message joins a reason and a closing sentence; two full stops in a row would show that
    // the reason kept its own.
    EXPECT_FALSE(error.contains(u".."_s)) << error.toStdString();
    EXPECT_TRUE(written.isEmpty());
    // a.txt comes before the damage and is whole, yet it too must stay as it was: no file is
    // replaced until all entries have been read.
    for (const QString& name : names)
        EXPECT_EQ(bytes(QDir(out).filePath(name)), "as it was: " + name.toLatin1()) << name.toStdString();
    EXPECT_EQ(folderFiles(out), names);

    // The same archive whole: every file replaced.
    ASSERT_TRUE(createZip(zipPath, sources));
    ASSERT_TRUE(extractAll(zipPath, out, &written, &error)) << error.toStdString();
    EXPECT_EQ(written.size(), 3);
    for (const ZipSource& source : sources)
        EXPECT_EQ(bytes(QDir(out).filePath(source.entryName)), bytes(source.filePath));
    EXPECT_EQ(folderFiles(out), names);
}

// An entry whose name is as long as the system allows (in bytes, with letters of two bytes) is
// written, though the working name beside it would not fit whole.
TEST_F(ZipTest, AnEntryWithTheLongestNameTheSystemAllowsIsUnzipped)
{
    // The usual limit is 255 bytes for one name. The first name has 251 + 4 = 255; the second has
    // 125 letters of two bytes and 4 more, 254 bytes in only 129 characters, so a length counted
    // in characters would come out wrong.
    const QStringList names{QString(251, u'x') + u".txt"_s, QString(125, QChar(0x00e9)) + u".txt"_s};
    const QString zipPath = rawZip(u"long.zip"_s, names);
    QDir(meetDir()).mkdir(u"out"_s);
    const QString out = work(u"out"_s);
    QString error;
    QStringList written;
    ASSERT_TRUE(extractAll(zipPath, out, &written, &error)) << error.toStdString();
    EXPECT_EQ(written.size(), 2);
    for (const QString& name : names)
        EXPECT_EQ(bytes(QDir(out).filePath(name)), "owned") << name.size();
    EXPECT_EQ(folderFiles(out).size(), 2) << folderFiles(out).join(u' ').toStdString();
}

TEST_F(ZipTest, AnEntryIsNeverWrittenBeyondItsDeclaredSize)
{
    // Really holds 32 << 20 = 33554432 bytes but declares 1024. Listing believes the header, as
    // the size checked below shows; the lie comes out only when the data is read.
    const QString zipPath = lyingZip(u"lying.zip"_s, u"meet.mdb"_s, 32 << 20, 1024);
    QList<ZipEntry> entries;
    ASSERT_TRUE(listZip(zipPath, &entries));
    ASSERT_EQ(entries.size(), 1);
    ASSERT_EQ(entries[0].size, 1024);

    QDir(meetDir()).mkdir(u"out"_s);
    // Serves as the destination of both extracting steps, so each must leave its contents alone.
    const QString keep = writeFile(u"out/meet.mdb"_s, "the meet as it was");
    struct Step {
        const char* what;
        std::function<bool(QString*)> run;
    };
    const Step steps[] = {
        {"test", [&](QString* e) { return testZip(zipPath, e); }},
        {"one entry", [&](QString* e) { return extractEntry(zipPath, u"meet.mdb"_s, keep, e); }},
        {"everything", [&](QString* e) { return extractAll(zipPath, work(u"out"_s), nullptr, e); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Taken anew for each step, so that what earlier steps wrote does not count against this
        // one.
        const qint64 before = bytesWritten();
        QString error;
        EXPECT_FALSE(step.run(&error));
        EXPECT_TRUE(error.contains(u"damaged"_s)) << error.toStdString();
        // Nothing near the real 32 MiB was written on the way to finding out.
        EXPECT_LT(bytesWritten() - before, 1 << 20);
        EXPECT_EQ(bytes(keep), QByteArray("the meet as it was"));
        EXPECT_EQ(folderFiles(work(u"out"_s)), QStringList{u"meet.mdb"_s});
    }
}

TEST_F(ZipTest, AnExtractionLargerThanTheFreeSpaceOrTheCapIsRefusedBeforeWriting)
{
    const QString a = writeFile(u"a.txt"_s, QByteArray(3000, 'a'));
    const QString b = writeFile(u"b.txt"_s, QByteArray(2000, 'b'));
    const QString zipPath = work(u"two.zip"_s);
    ASSERT_TRUE(createZip(zipPath, {{u"a.txt"_s, a}, {u"b.txt"_s, b}}));
    QDir(meetDir()).mkdir(u"out"_s);
    const QString out = work(u"out"_s);

    struct Case {
        qint64 free;     // what the file system answers; -1 when it cannot say
        qint64 maxBytes; // 0: no cap
        bool all;        // every entry, or only a.txt
        const char* refusal; // nullptr when accepted
    };
    // Each limit is tried at its edge: the two entries need 3000 + 2000 = 5000 bytes, so 5000
    // passes and 4999 fails, for the free space and the cap alike. A single entry counts only its
    // own 3000. An unknown free space refuses nothing.
    const Case cases[] = {
        {5000, 0, true, nullptr},
        {4999, 0, true, "not enough free space"},
        {3000, 0, false, nullptr},
        {2999, 0, false, "not enough free space"},
        {-1, 0, true, nullptr},
        {100000, 5000, true, nullptr},
        {100000, 4999, true, "larger than"},
        {100000, 2999, false, "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.free << " free, cap " << c.maxBytes << (c.all ? " all" : " one"));
        // Starts each case with an empty folder, so files from an accepted case cannot be taken
        // for something a refused one wrote.
        QDir(out).removeRecursively();
        QDir(meetDir()).mkdir(u"out"_s);
        QStringList asked;
        ExtractLimits limits;
        limits.maxBytes = c.maxBytes;
        // Answers in place of the file system, so the edges can be tested without filling a disk,
        // and notes which folder was asked about.
        limits.freeSpace = [&](const QString& folder) {
            asked.append(folder);
            return c.free;
        };
        QString error;
        const bool done = c.all ? extractAll(zipPath, out, nullptr, &error, EntryNames::Folders, limits)
                                : extractEntry(zipPath, u"a.txt"_s, work(u"out/a.txt"_s), &error, limits);
        EXPECT_EQ(done, c.refusal == nullptr) << error.toStdString();
        // The free space is asked for once per extraction, not once per entry, and also when the
        // cap is what refuses.
        EXPECT_EQ(asked.size(), 1);
        if (!asked.isEmpty()) {
            // The question must be about the destination folder, even when one entry is extracted
            // to a file path. Canonical paths are compared because the same folder can be spelled
            // in several ways.
            EXPECT_EQ(QFileInfo(asked.first()).canonicalFilePath(), QFileInfo(out).canonicalFilePath());
        }
        if (c.refusal) {
            EXPECT_TRUE(error.contains(QString::fromLatin1(c.refusal))) << error.toStdString();
            EXPECT_EQ(folderFiles(out), QStringList());
        } else {
            EXPECT_EQ(bytes(work(u"out/a.txt"_s)), QByteArray(3000, 'a'));
        }
    }
}

} // namespace
} // namespace velmora::zip::test
