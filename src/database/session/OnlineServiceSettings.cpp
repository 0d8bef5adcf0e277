/*
 * Reads and writes one address in an ini file of the program folder, building a new QSettings
 * object on each call and keeping no copy of the address here.
 */
#include "database/session/OnlineServiceSettings.h"

#include "platform/files/Folders.h"
#include "platform/files/ProgramFiles.h"

#include <QDir>
#include <QSettings>

namespace velmora::database {

namespace {

const QString AddressKey = QStringLiteral("online/ServiceAddress");

QString installationSettingsFile()
{
    return QDir(files::programFolder()).filePath(files::DatabasePasswordsFileName);
}

} // namespace

QString DefaultOnlineServiceAddress()
{
    return QStringLiteral("https://entries.velmora.org/service");
}

QString ReadOnlineServiceAddress()
{
    const QSettings file(installationSettingsFile(), QSettings::IniFormat);
    const QString address = file.value(AddressKey).toString().trimmed();
    // A blank value counts as unset, so saving "  " brings the default back at the next read.
    return address.isEmpty() ? DefaultOnlineServiceAddress() : address;
}

bool SaveOnlineServiceAddress(const QString& address)
{
    QSettings file(installationSettingsFile(), QSettings::IniFormat);
    file.setValue(AddressKey, address.trimmed());
    // setValue alone changes only memory; syncing first lets the status below tell whether the
    // write succeeded.
    file.sync();
    return file.status() == QSettings::NoError;
}

} // namespace velmora::database
