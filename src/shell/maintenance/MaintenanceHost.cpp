#include "shell/maintenance/MaintenanceHost.h"

#include "platform/files/Folders.h"
#include "platform/files/ProgramFiles.h"

#include <QDir>
#include <QStorageInfo>

namespace velmora::shell {

QString MaintenanceHost::translationDatabasePath() const
{
    return files::translationDatabaseFile();
}

qint64 MaintenanceHost::diskFreeBytes(const QString& folder) const
{
    const QStorageInfo storage(folder);
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

void MaintenanceHost::showZipStatus(int, const QString&, int, const QString&) {}

} // namespace velmora::shell
