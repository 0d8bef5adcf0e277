/*
 * Makes the object the handler of http and https links while it lives, so QDesktopServices calls
 * its open slot, found by name, instead of a browser.
 */
#include "support/DesktopPages.h"

#include <QDesktopServices>

namespace velmora::test {

DesktopPages::DesktopPages()
{
    for (const char* scheme : {"http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
}

DesktopPages::~DesktopPages()
{
    for (const char* scheme : {"http", "https"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

} // namespace velmora::test
