#pragma once

#include <QString>

namespace velmora::database {

// The address of the online-entry service, a setting of the installation kept in velmora.ini of
// the program folder ([online] ServiceAddress=), with the program's own default when it is not
// set. Only an HTTPS address (or plain HTTP to 127.0.0.1) is ever used.
QString DefaultOnlineServiceAddress();
QString ReadOnlineServiceAddress();
// False when the file cannot be written.
bool SaveOnlineServiceAddress(const QString& address);

} // namespace velmora::database
