#include "shell/maintenance/MaintenanceHost.h"

#include "platform/files/Folders.h"

#include <QDir>
#include <QStorageInfo>

namespace velmora::shell {

QString MaintenanceHost::translationDatabasePath() const
{
    return QDir(files::programFolder()).filePath(QStringLiteral("tftranslation.mdb"));
}

qint64 MaintenanceHost::diskFreeBytes(const QString& folder) const
{
    const QStorageInfo storage(folder);
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

} // namespace velmora::shell
