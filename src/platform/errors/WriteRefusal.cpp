/*
 * Works out why a write was refused, words it for the user, and recognises that wording again
 * later. The errno decides first; the state of the folder's disk is asked only when the errno
 * settles nothing. The message builders and saysRefusedWrite() share the same constants and word
 * functions, so a change of wording there reaches both. The failureOfCommand() family relies on
 * that recognition to choose between naming the command and leaving the text or its number as it
 * is.
 */
#include "platform/errors/WriteRefusal.h"

#include "platform/errors/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/statvfs.h>
#include <unistd.h>

namespace velmora::errors {

namespace {

// The nearest folder of `path` that exists: the file's own folder, or one above it.
QString existingFolderOf(const QString& path)
{
    QFileInfo info(path);
    QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    // Climbs one folder at a time: for /a/b/c.txt with only /a present, it tries /a/b, then
    // returns /a. The root is its own parent, so the comparison with `up` ends the loop there.
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString up = QFileInfo(folder).absolutePath();
        if (up == folder)
            break;
        folder = up;
    }
    return folder;
}

// Less than this left on a disk is a full disk to whoever writes a file of some size there.
constexpr qint64 NearlyFullBytes = 64 * 1024;

} // namespace

std::optional<Refusal> refusalOf(const QString& path, int code)
{
    switch (code) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return Refusal::NoRoom;
    case EROFS:
        return Refusal::ReadOnlyDisk;
    case EIO:
        return Refusal::DiskFailed;
    default:
        break;
    }
    const QByteArray folder = QFile::encodeName(existingFolderOf(path));
    struct statvfs disk {};
    const bool known = !folder.isEmpty() && ::statvfs(folder.constData(), &disk) == 0;
    // Must come before the access() test: access() with W_OK also fails on a read-only file
    // system, which would then be reported as missing rights.
    if (known && (disk.f_flag & ST_RDONLY))
        return Refusal::ReadOnlyDisk;
    // EACCES or EPERM decides even when the folder itself is writable, as when only the file is
    // protected.
    if (code == EACCES || code == EPERM || (!folder.isEmpty() && ::access(folder.constData(), W_OK) != 0))
        return Refusal::NoRights;
    // f_bavail counts the blocks open to unprivileged users, in units of f_frsize: with 4096-byte
    // blocks, 15 left (61440 bytes) is NoRoom, 16 (65536) is not.
    if (known && qint64(disk.f_bavail) * qint64(disk.f_frsize) < NearlyFullBytes)
        return Refusal::NoRoom;
    return std::nullopt;
}

QString refusalWords(Refusal why)
{
    switch (why) {
    case Refusal::NoRoom:
        return QStringLiteral("the disk is full. Free some space on it and try again.");
    case Refusal::ReadOnlyDisk:
        return QStringLiteral("the disk is read-only. Choose a folder on a disk that can be written to, or make "
                              "this one writable, and try again.");
    case Refusal::NoRights:
        return QStringLiteral("you have no right to write in that folder. Choose a folder you may write in, or ask "
                              "for the right to write there, and try again.");
    case Refusal::DiskFailed:
        return QStringLiteral("the disk failed to write it. Check the disk, or choose a folder on another one, and "
                              "try again.");
    }
    return QString();
}

namespace {

const QLatin1StringView NotWritten(" could not be written: ");

} // namespace

QString refusedWriteText(const QString& path, Refusal why)
{
    return QDir::toNativeSeparators(path) + NotWritten + refusalWords(why);
}

namespace {

const QLatin1StringView MeetsFolder("The meet's folder ");

QLatin1StringView folderAwayWords(FolderAway how)
{
    switch (how) {
    case FolderAway::Gone:
        break;
    case FolderAway::Replaced:
        return QLatin1StringView(" cannot be reached: another folder is in its place (a disk mounted over it, or "
                                 "the disk or share it was on disconnected). Nothing was written; once the meet's "
                                 "own folder is back, try again.");
    case FolderAway::Unreadable:
        return QLatin1StringView(" cannot be reached: you have no right to open it. Nothing was written; once you "
                                 "may open it again, try again.");
    }
    // Serves Gone, and also any value outside the enumeration.
    return QLatin1StringView(" cannot be reached: it has been renamed, moved or disconnected. Nothing was written; "
                             "once the folder is back, try again.");
}

const QLatin1StringView FileMoved(" has been renamed, moved or replaced since it was opened: nothing was written to "
                                  "it. Put it back, or open the meet again from the File menu, and try again.");

} // namespace

QString unreachableFolderText(const QString& folder, FolderAway how)
{
    return MeetsFolder + QDir::toNativeSeparators(folder) + folderAwayWords(how);
}

QString movedFileText(const QString& file)
{
    return QDir::toNativeSeparators(file) + FileMoved;
}

bool saysRefusedWrite(const QString& text)
{
    // The folder's path stands between the two fixed parts, so each is looked for separately, and
    // anywhere in the text, since a command's name may come before them.
    if (text.contains(MeetsFolder))
        for (const FolderAway how : {FolderAway::Gone, FolderAway::Replaced, FolderAway::Unreadable})
            if (text.contains(folderAwayWords(how)))
                return true;
    if (text.contains(FileMoved))
        return true;
    const qsizetype at = text.indexOf(NotWritten);
    if (at < 0)
        return false;
    // The phrase alone is not enough: one of the known reasons must follow it directly. More text
    // may come after the reason.
    const QStringView why = QStringView(text).mid(at + NotWritten.size());
    for (const Refusal refusal : {Refusal::NoRoom, Refusal::ReadOnlyDisk, Refusal::NoRights, Refusal::DiskFailed})
        if (why.startsWith(refusalWords(refusal)))
            return true;
    return false;
}

QString failureOfCommand(const QString& command, const QString& text)
{
    // Text that already names its command still counts as a refused write, so passing it through
    // again would put the command in front twice.
    return saysRefusedWrite(text) && !command.isEmpty() ? command + QStringLiteral(": ") + text : text;
}

QString failureOfCommand(const QString& command, const std::exception& failure)
{
    return failureOfCommand(command, textOf(failure));
}

QString numberedFailureOfCommand(const QString& command, int number, const QString& text, const QString& between)
{
    // With an empty command, a refused write loses its number and gains no prefix.
    return saysRefusedWrite(text) ? failureOfCommand(command, text) : QString::number(number) + between + text;
}

QString numberedFailureOfCommand(const QString& command, const std::exception& failure, const QString& between)
{
    // Only an Error carries a number; other exceptions go on with their what() text alone.
    if (const auto* numbered = dynamic_cast<const Error*>(&failure))
        return numberedFailureOfCommand(command, numbered->number(), numbered->text(), between);
    return failureOfCommand(command, textOf(failure));
}

} // namespace velmora::errors
