// The zip layer: archives that other tools accept, and names from an archive that never choose a
// path outside the folder they are unzipped into.
#include "platform/zip/Zip.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <zip.h>

namespace velmora::zip::test {
namespace {

using namespace Qt::StringLiterals;

class ZipTest : public velmora::test::FolderTest {
protected:
    QString work(const QString& name) const { return QDir(meetDir()).filePath(name); }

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
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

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
        zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        EXPECT_NE(z, nullptr);
        static const char payload[] = "owned";
        for (const QString& n : entryNames) {
            zip_source_t* s = zip_source_buffer(z, payload, sizeof payload - 1, 0);
            EXPECT_GE(zip_file_add(z, n.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8), 0) << n.toStdString();
        }
        EXPECT_EQ(zip_close(z), 0);
        return path;
    }

    QStringList folderFiles(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_F(ZipTest, WritesAnArchiveOtherToolsAcceptAndReadsItBack)
{
    const QByteArray meet = noise(300000) + QByteArray(200000, 'x');
    const QString a = writeFile(u"meet.mdb"_s, meet);
    const QString b = writeFile(u"backup.txt"_s, "VELMORA\r\nmeet.mdb\r\n");
    const QString zipPath = work(u"zorvmeet.zip"_s);

    QString error;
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
    ASSERT_TRUE(readEntry(zipPath, u"zorvbackup.txt"_s, &descriptor, 1024, &error));
    EXPECT_EQ(descriptor, QByteArray("VELMORA\r\nmeet.mdb\r\n"));
    EXPECT_FALSE(readEntry(zipPath, u"meet.mdb"_s, &descriptor, 1024, &error));

    QDir(meetDir()).mkdir(u"out"_s);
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
        const QString zipPath = rawZip(u"hostile.zip"_s, {u"fine.txt"_s, hostile});
        QString error;
        EXPECT_FALSE(extractAll(zipPath, out, nullptr, &error)) << hostile.toStdString();
        EXPECT_TRUE(error.contains(u"not a safe name"_s)) << error.toStdString();
        EXPECT_FALSE(extractEntry(zipPath, hostile, work(u"out/x.txt"_s), &error)) << hostile.toStdString();
        EXPECT_EQ(folderFiles(out), QStringList());
        EXPECT_FALSE(QFile::exists(work(u"evil.txt"_s)));
    }
    // Flat extraction refuses a folder entry that a general unzip accepts.
    const QString nested = rawZip(u"nested.zip"_s, {u"sub/fine.txt"_s});
    EXPECT_FALSE(extractAll(nested, out, nullptr, nullptr, EntryNames::Flat));
    EXPECT_TRUE(extractAll(nested, out, nullptr, nullptr, EntryNames::Folders));
    EXPECT_EQ(bytes(work(u"out/sub/fine.txt"_s)), QByteArray("owned"));
}

TEST_F(ZipTest, ALinkInTheDestinationDoesNotLeadAnEntryOutside)
{
    QDir(meetDir()).mkdir(u"out"_s);
    QDir(meetDir()).mkdir(u"elsewhere"_s);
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
    EXPECT_FALSE(createZip(zipPath, {{u"a.txt"_s, a}, {u"b.txt"_s, work(u"missing.txt"_s)}}, &error));
    EXPECT_FALSE(createZip(zipPath, {{u"../a.txt"_s, a}}, &error));
    EXPECT_FALSE(createZip(zipPath, {{u"sub/a.txt"_s, a}}, &error));
    EXPECT_FALSE(createZip(zipPath, {}, &error));
    EXPECT_EQ(bytes(zipPath), before);
    EXPECT_EQ(folderFiles(meetDir()), QStringList({u"a.txt"_s, u"zorvmeet.zip"_s}));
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
        f.seek(f.size() / 2);
        f.write(QByteArray(16, '\0'));
    }
    EXPECT_NE(unzipTest(zipPath), 0);
    QString error;
    EXPECT_FALSE(testZip(zipPath, &error));
    EXPECT_TRUE(error.contains(u"damaged"_s)) << error.toStdString();

    const QString keep = writeFile(u"keep.mdb"_s, "the meet as it was");
    EXPECT_FALSE(extractEntry(zipPath, u"meet.mdb"_s, keep, &error));
    EXPECT_EQ(bytes(keep), QByteArray("the meet as it was"));
    EXPECT_EQ(folderFiles(meetDir()), QStringList({u"keep.mdb"_s, u"meet.mdb"_s, u"zorvmeet.zip"_s}));

    writeFile(u"notazip.zip"_s, "plain text");
    EXPECT_FALSE(testZip(work(u"notazip.zip"_s), &error));
    QList<ZipEntry> entries;
    EXPECT_FALSE(listZip(work(u"notazip.zip"_s), &entries, &error));
}

} // namespace
} // namespace velmora::zip::test
