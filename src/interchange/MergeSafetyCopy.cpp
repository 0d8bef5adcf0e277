/*
 * Gives the meet's snapshot a numbered name beside the meet file, and replaces an older copy when
 * all nine numbers are taken.
 */
#include "interchange/MergeSafetyCopy.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFileInfo>

namespace velmora::interchange {

QString WriteMergeSafetyCopy(const db::Database& meet, const QString& meetPath, int& rotation)
{
    const QFileInfo info(meetPath);
    const QString name = info.fileName().isEmpty() ? QStringLiteral("Backup.mdb") : info.fileName();
    const QDir folder = info.absoluteDir();
    const auto copyName = [&](int n) { return folder.filePath(QStringLiteral("Merge-%1-%2").arg(n).arg(name)); };
    for (int n = 1; n <= 9; ++n) {
        const QString path = copyName(n);
        if (!QFileInfo::exists(path)) {
            meet.snapshot(path);
            return path;
        }
    }
    const int next = rotation >= 9 ? 1 : rotation + 1;
    const QString path = copyName(next);
    meet.snapshot(path, true);
    // Moved on after the snapshot has succeeded, so a failure leaves the same number to be tried
    // next time.
    rotation = next;
    return path;
}

} // namespace velmora::interchange
