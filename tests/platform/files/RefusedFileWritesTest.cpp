// A file of the program's own that the disk refuses: its n-th write or commit refused as a full
// disk refuses it, n = 1, 2, 3 ... until the file is written without meeting the refusal. Each
// refusal fails the write with the disk's reason and leaves the old file as it was, with nothing
// beside it; the write that meets none puts the whole new file in place.
#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/files/FileTesting.h"
#include "platform/files/SaveFile.h"
#include "platform/files/TextFile.h"
#include "support/FileRights.h"
#include "support/TestFolders.h"
#include "support/TinyDisk.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace velmora::test {
namespace {

struct Writer {
    const char* name;
    // Writes `bytes` to `path`; false with the reason in `error` when it could not.
    std::function<bool(const QString& path, const QByteArray& bytes, QString* error)> write;
};

// A file of several blocks, written a block at a time as a copy or an unzip writes it.
bool writeInBlocks(const QString& path, const QByteArray& bytes, QString* error)
{
    files::SaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    for (qsizetype at = 0; ok && at < bytes.size(); at += 4096)
        ok = file.write(bytes.mid(at, 4096)) >= 0;
    if (ok && file.commit())
        return true;
    *error = file.failureText();
    return false;
}

const Writer Writers[] = {
    {"a settings file's lines",
     [](const QString& path, const QByteArray& bytes, QString* error) {
         return files::writeLines(path, QString::fromLatin1(bytes).split(u'\n'), error);
     }},
    {"a file's bytes", [](const QString& path, const QByteArray& bytes, QString* error) { return files::writeBytes(path, bytes, error); }},
    {"a file written a block at a time", writeInBlocks},
};

class RefusedFileWritesTest : public FolderTest {
protected:
    void TearDown() override
    {
        files::testing::liftRefusal();
        FolderTest::TearDown();
    }

    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
};

TEST_F(RefusedFileWritesTest, EachRefusedStepLeavesTheOldFileAndTheSameWriteGoesThroughAfter)
{
    const QByteArray newer = QByteArray("line of the new file\n").repeated(1000);
    for (const Writer& writer : Writers) {
        SCOPED_TRACE(writer.name);
        const QString path = meetPath(QStringLiteral("settings.mem"));
        ASSERT_TRUE(files::writeBytes(path, "the old file\r\n"));
        int n = 1;
        for (;; ++n) {
            ASSERT_LT(n, 100) << "the write never ends";
            files::testing::refuseWrites(n);
            const quint64 toldBefore = files::diskRefusalCount();
            QString error;
            const bool written = writer.write(path, newer, &error);
            const int refused = files::testing::refusedWrites();
            files::testing::liftRefusal();
            if (refused == 0) {
                EXPECT_TRUE(written) << error.toStdString();
                break;
            }
            SCOPED_TRACE(n);
            EXPECT_FALSE(written);
            EXPECT_EQ(files::diskRefusalCount(), toldBefore + 1) << "a refused file is one refusal to tell";
            EXPECT_EQ(error, QDir::toNativeSeparators(path) + QStringLiteral(" could not be written: the disk is full. "
                                                                          "Free some space on it and try again."));
            EXPECT_EQ(bytesOf(path), "the old file\r\n");
            EXPECT_EQ(QDir(meetDir()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("settings.mem")});
        }
        EXPECT_GT(n, 1) << "the disk refused nothing";
        EXPECT_NE(bytesOf(path), "the old file\r\n");
    }
}

// A file whose caller tells nobody of a failure (it is written again later) is no refusal to tell.
TEST_F(RefusedFileWritesTest, AFileWrittenWithoutAReasonAskedForIsNoRefusalToTell)
{
    const QString path = meetPath(QStringLiteral("settings.mem"));
    ASSERT_TRUE(files::writeLines(path, {QStringLiteral("the old file")}));
    const quint64 before = files::diskRefusalCount();
    files::testing::refuseWrites(1);
    EXPECT_FALSE(files::writeLines(path, {QStringLiteral("the new file")}));
    EXPECT_EQ(files::testing::refusedWrites(), 1);
    EXPECT_EQ(files::diskRefusalCount(), before);
    EXPECT_EQ(bytesOf(path), "the old file\r\n");
}

// The disk's refusals as the switch gives them and as a real disk gives them: a full disk, a disk
// mounted read-only, a folder this user may not write in. Each fails the write in the program's one
// wording (the file, what refused, what to do), is one refusal to tell, and leaves the old file as
// it was with nothing beside it.
struct DiskRefusal {
    const char* name;
    int code;              // the switch's error
    const char* words;     // what the message says after the file's name
};
const DiskRefusal DiskRefusals[] = {
    {"a full disk", ENOSPC, " could not be written: the disk is full. Free some space on it and try again."},
    {"a read-only disk", EROFS,
     " could not be written: the disk is read-only. Choose a folder on a disk that can be written to, or make this "
     "one writable, and try again."},
    {"no right to write in the folder", EACCES,
     " could not be written: you have no right to write in that folder. Choose a folder you may write in, or ask for "
     "the right to write there, and try again."},
};

TEST_F(RefusedFileWritesTest, EachRefusalOfTheSwitchIsSaidAsWhatRefusedAndWhatToDo)
{
    for (const DiskRefusal& refusal : DiskRefusals) {
        SCOPED_TRACE(refusal.name);
        const QString path = meetPath(QStringLiteral("export.tcl"));
        ASSERT_TRUE(files::writeBytes(path, "the old file\r\n"));
        const quint64 before = files::diskRefusalCount();
        files::testing::refuseWrites(1, refusal.code);
        QString error;
        EXPECT_FALSE(files::writeBytes(path, QByteArray("the new file\r\n").repeated(500), &error));
        files::testing::liftRefusal();
        EXPECT_EQ(error, QDir::toNativeSeparators(path) + QString::fromLatin1(refusal.words));
        EXPECT_EQ(files::diskRefusalCount(), before + 1);
        EXPECT_EQ(bytesOf(path), "the old file\r\n");
        EXPECT_EQ(QDir(meetDir()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("export.tcl")});
    }
}

// A refused write said after a command's own words names the command, whichever refusal it is; a
// failure that is no refused write, or a text that only quotes the words, is said as it is.
TEST(RefusedWriteTexts, ARefusedWriteIsSaidWithTheCommandAndAnyOtherFailureAsItIs)
{
    const QString file = QStringLiteral("/media/stick/Results.htm");
    QStringList refusals;
    for (const errors::Refusal why : {errors::Refusal::NoRoom, errors::Refusal::ReadOnlyDisk, errors::Refusal::NoRights,
                                      errors::Refusal::DiskFailed})
        refusals << errors::refusedWriteText(file, why);
    // The meet's folder out of reach for a while, each way it goes; the meet's file moved in it.
    for (const errors::FolderAway how : {errors::FolderAway::Gone, errors::FolderAway::Replaced, errors::FolderAway::Unreadable})
        refusals << errors::unreachableFolderText(QStringLiteral("/media/stick"), how);
    refusals << errors::movedFileText(QStringLiteral("/media/stick/Spring.mdb"));
    for (const QString& refused : std::as_const(refusals)) {
        EXPECT_TRUE(errors::saysRefusedWrite(refused)) << refused.toStdString();
        EXPECT_EQ(errors::failureOfCommand(QStringLiteral("Score Event"), refused), QStringLiteral("Score Event: ") + refused);
        EXPECT_EQ(errors::failureOfCommand(QStringLiteral("Score Event"), errors::Error(3026, refused)),
                  QStringLiteral("Score Event: ") + refused);
        EXPECT_EQ(errors::failureOfCommand(QString(), refused), refused);
        // Its error number tells the official nothing more.
        EXPECT_EQ(errors::numberedFailureOfCommand(QStringLiteral("Score Event"), errors::Error(3043, refused)),
                  QStringLiteral("Score Event: ") + refused);
    }
    for (const QString& other : {QStringLiteral("Could not update; currently locked by another user ('/m/Spring.mdb')."),
                                 QStringLiteral("/m/Spring.mdb could not be written: it is locked."),
                                 QStringLiteral("The meet's folder /m is on another disk."), QString()}) {
        EXPECT_FALSE(errors::saysRefusedWrite(other)) << other.toStdString();
        EXPECT_EQ(errors::failureOfCommand(QStringLiteral("Score Event"), other), other);
        EXPECT_EQ(errors::numberedFailureOfCommand(QStringLiteral("Score Event"), errors::Error(3260, other), QStringLiteral(" ")),
                  QStringLiteral("3260 ") + other);
    }
}

// A real disk: filled (the new file's bytes refused only as they are flushed at the commit, which
// once left the file empty), mounted read-only, and a folder without the right to write in it.
TEST_F(RefusedFileWritesTest, ARealDiskThatRefusesLeavesTheOldFileWholeAndSaysWhatRefused)
{
    TinyDisk disk(256 * 1024);
    if (!disk.isMounted())
        GTEST_SKIP() << disk.skipReason().toStdString();
    const QString path = disk.filePath(QStringLiteral("zorvsys.mem"));
    const QByteArray old = QByteArray("a setting of the old file\r\n").repeated(11);
    ASSERT_TRUE(files::writeBytes(path, old));
    const auto refusedAs = [&](const DiskRefusal& refusal) {
        SCOPED_TRACE(refusal.name);
        const quint64 before = files::diskRefusalCount();
        QString error;
        EXPECT_FALSE(files::writeLines(path, QStringList(40, QStringLiteral("a setting of the new file")), &error));
        EXPECT_EQ(error, QDir::toNativeSeparators(path) + QString::fromLatin1(refusal.words));
        EXPECT_EQ(files::diskRefusalCount(), before + 1);
        EXPECT_EQ(bytesOf(path), old);
        QStringList left = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);
        left.removeAll(QStringLiteral("filler"));
        EXPECT_EQ(left, QStringList{QStringLiteral("zorvsys.mem")});
    };
    ASSERT_TRUE(disk.fill());
    refusedAs(DiskRefusals[0]);
    QFile::remove(disk.filePath(QStringLiteral("filler")));
    ASSERT_TRUE(disk.remount(true));
    refusedAs(DiskRefusals[1]);
    ASSERT_TRUE(disk.remount(false));
    ASSERT_TRUE(QFile::setPermissions(disk.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                       | QFileDevice::ExeOther));
    {
        const WithoutFileRights asAUser;
        refusedAs(DiskRefusals[2]);
    }
    ASSERT_TRUE(QFile::setPermissions(disk.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    EXPECT_TRUE(files::writeLines(path, {QStringLiteral("the new file")}));
    EXPECT_EQ(bytesOf(path), "the new file\r\n");
}

// A real disk with a few kilobytes left, which takes the first part of a larger file and refuses
// the rest: each writer says it as a full disk, the old file whole and nothing left beside it.
TEST_F(RefusedFileWritesTest, ADiskWithAFewKilobytesLeftRefusesALargerFileAsAFullDisk)
{
    for (const qint64 left : {qint64(4 * 1024), qint64(40 * 1024)}) {
        for (const Writer& writer : Writers) {
            SCOPED_TRACE(std::string(writer.name) + ", " + std::to_string(left / 1024) + " KB left");
            TinyDisk disk(1024 * 1024);
            if (!disk.isMounted())
                GTEST_SKIP() << disk.skipReason().toStdString();
            const QString path = disk.filePath(QStringLiteral("ZORVUPDT.ZIP"));
            ASSERT_TRUE(files::writeBytes(path, "the old file\r\n"));
            ASSERT_TRUE(disk.fill(left));
            const quint64 before = files::diskRefusalCount();
            QString error;
            EXPECT_FALSE(writer.write(path, QByteArray(200 * 1024, 'n'), &error));
            EXPECT_EQ(error, QDir::toNativeSeparators(path) + QString::fromLatin1(DiskRefusals[0].words));
            EXPECT_EQ(files::diskRefusalCount(), before + 1);
            EXPECT_EQ(bytesOf(path), "the old file\r\n");
            EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
                      (QStringList{QStringLiteral("filler"), QStringLiteral("ZORVUPDT.ZIP")}));
        }
    }
}

} // namespace
} // namespace velmora::test
