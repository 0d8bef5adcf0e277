// The ways a meet's folder goes out of reach while a meet in it is open, and comes back: renamed
// away (a share that drops), an empty folder mounted over it, the disk it is on lazily unmounted
// (and mounted again), and closed to this user (no right to open it). The mounts need the right to
// mount: where the machine refuses, ready() says why and a test skips that way alone. The
// administrator opens a closed folder all the same: while the folder is closed, the thread that
// goes on (the program's, in a walk) gives up the right to pass over files' rights.
// ready() and undo() go before a meet in the folder is opened and after it is closed (the disk of
// the lazily unmounted way holds the folder's files meanwhile); away() and back() in between, as
// often as wanted, in one process or another.
#pragma once

#include "platform/errors/WriteRefusal.h"
#include "support/FileRights.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>

namespace velmora::test {

enum class AwayWay { Renamed, BoundOver, LazilyUnmounted, Unreadable };

struct FolderAwayWay {
    AwayWay way;
    const char* name;
    errors::FolderAway said; // how the program is to say it
};

inline constexpr FolderAwayWay FolderAwayWays[] = {
    {AwayWay::Renamed, "renamed", errors::FolderAway::Gone},
    {AwayWay::BoundOver, "boundover", errors::FolderAway::Replaced},
    {AwayWay::LazilyUnmounted, "unmounted", errors::FolderAway::Replaced},
    {AwayWay::Unreadable, "unreadable", errors::FolderAway::Unreadable},
};

inline const FolderAwayWay& folderAwayWay(AwayWay way)
{
    for (const FolderAwayWay& known : FolderAwayWays)
        if (known.way == way)
            return known;
    return FolderAwayWays[0];
}

namespace folderaway {

// Beside the folder: where it is renamed to, the empty folder mounted over it, and the disk (a
// folder of its own, mounted at the folder's name) that holds its files for the lazily unmounted way.
inline QString awayName(const QString& folder)
{
    return folder + QStringLiteral("-away");
}
inline QString besideIt(const QString& folder, const char* what)
{
    const QFileInfo info(folder);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('-') + QLatin1String(what);
}
inline QString emptyFolder(const QString& folder)
{
    return besideIt(folder, "empty");
}
inline QString diskOf(const QString& folder)
{
    return besideIt(folder, "disk");
}

inline QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}
inline bool bind(const QString& from, const QString& onto)
{
    return ::mount(native(from).constData(), native(onto).constData(), nullptr, MS_BIND, nullptr) == 0;
}
inline bool detach(const QString& folder)
{
    return ::umount2(native(folder).constData(), MNT_DETACH) == 0;
}
inline bool sameFolder(const QString& a, const QString& b)
{
    struct stat x {};
    struct stat y {};
    return ::stat(native(a).constData(), &x) == 0 && ::stat(native(b).constData(), &y) == 0 && x.st_dev == y.st_dev
           && x.st_ino == y.st_ino;
}
// Every entry of `from` moved into `to`.
inline bool moveEntries(const QString& from, const QString& to)
{
    bool moved = true;
    for (const QString& name : QDir(from).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFile::remove(QDir(to).filePath(name));
        moved = QDir().rename(QDir(from).filePath(name), QDir(to).filePath(name)) && moved;
    }
    return moved;
}

// The rights this thread gave up while the folder is closed, and the folder's own as they were.
inline std::unique_ptr<WithoutFileRights>& givenUp()
{
    static std::unique_ptr<WithoutFileRights> rights;
    return rights;
}

// Readies `folder` to go away `way`'s way, before a meet in it is opened: why it cannot, or empty.
inline QString ready(AwayWay way, const QString& folder)
{
    switch (way) {
    case AwayWay::Renamed:
    case AwayWay::Unreadable:
        return QString();
    case AwayWay::BoundOver: {
        const QString empty = emptyFolder(folder);
        QDir().mkpath(empty);
        if (!bind(empty, empty))
            return QStringLiteral("a folder cannot be mounted here: ") + QString::fromLocal8Bit(std::strerror(errno));
        detach(empty);
        return QString();
    }
    case AwayWay::LazilyUnmounted: {
        const QString disk = diskOf(folder);
        QDir().mkpath(disk);
        if (!bind(disk, folder))
            return QStringLiteral("a folder cannot be mounted here: ") + QString::fromLocal8Bit(std::strerror(errno));
        // Its files go onto the disk, under the folder's name once more.
        detach(folder);
        if (!moveEntries(folder, disk) || !bind(disk, folder))
            return QStringLiteral("the folder's files cannot be put on a disk of their own");
        return QString();
    }
    }
    return QString();
}

// The folder taken away; false when it could not be.
inline bool away(AwayWay way, const QString& folder)
{
    switch (way) {
    case AwayWay::Renamed:
        return QDir().rename(folder, awayName(folder));
    case AwayWay::BoundOver: {
        // Empty each time: what was written into it while it stood in the folder's place is lost.
        QDir(emptyFolder(folder)).removeRecursively();
        QDir().mkpath(emptyFolder(folder));
        return bind(emptyFolder(folder), folder);
    }
    case AwayWay::LazilyUnmounted:
        return detach(folder);
    case AwayWay::Unreadable:
        if (!QFile::setPermissions(folder, QFileDevice::Permissions()))
            return false;
        givenUp() = std::make_unique<WithoutFileRights>();
        return true;
    }
    return false;
}

// The folder back where it was; false when it could not be.
inline bool back(AwayWay way, const QString& folder)
{
    switch (way) {
    case AwayWay::Renamed:
        return QDir().rename(awayName(folder), folder);
    case AwayWay::BoundOver:
        return detach(folder);
    case AwayWay::LazilyUnmounted:
        return bind(diskOf(folder), folder);
    case AwayWay::Unreadable:
        givenUp().reset();
        return QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                 | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                 | QFileDevice::ReadOther | QFileDevice::ExeOther);
    }
    return false;
}

// After a meet in the folder is closed: the folder as it was before ready(), its files in it.
inline void undo(AwayWay way, const QString& folder)
{
    if (way == AwayWay::BoundOver) {
        if (sameFolder(folder, emptyFolder(folder)))
            detach(folder);
        QDir(emptyFolder(folder)).removeRecursively();
    } else if (way == AwayWay::LazilyUnmounted) {
        const QString disk = diskOf(folder);
        while (sameFolder(folder, disk) && detach(folder)) {
        }
        if (QFileInfo(disk).isDir()) {
            moveEntries(disk, folder);
            QDir().rmdir(disk);
        }
    }
}

// What a write into the meet's file in `folder` is told while the folder is away.
inline QString said(AwayWay way, const QString& folder)
{
    return errors::unreachableFolderText(folder, folderAwayWay(way).said);
}

} // namespace folderaway
} // namespace velmora::test
