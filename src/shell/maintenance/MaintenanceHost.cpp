#include "shell/maintenance/MaintenanceHost.h"

#include "platform/files/Folders.h"
#include "platform/files/ProgramFiles.h"
#include "shell/MeetOpener.h"

#include <QDir>
#include <QStorageInfo>

namespace velmora::shell {

using namespace Qt::StringLiterals;

QString MaintenanceHost::translationDatabasePath() const
{
    return files::translationDatabaseFile();
}

bool MaintenanceHost::reopenOnItsOwn(void (MaintenanceHost::*reopen)())
{
    const QString path = currentDbPath();
    // What the open meets is said as ever, unless the command met a refusal of the disk it has
    // said: then what comes of it is held back (a reopen on that full disk, fine but for a write
    // refused, says nothing more), and only a meet left closed is said.
    const bool heldBack = prompt().holdsBackMessages();
    (this->*reopen)();
    if (!currentDbPath().isEmpty())
        return true;
    if (heldBack)
        SayNotOpened(prompt(), path, true);
    return false;
}

qint64 MaintenanceHost::diskFreeBytes(const QString& folder) const
{
    const QStorageInfo storage(folder);
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

void MaintenanceHost::showZipStatus(int, const QString&, int, const QString&) {}

} // namespace velmora::shell
