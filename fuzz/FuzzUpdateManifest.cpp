// update.json of an update package: outside text, read before anything of the package is
// written. What it accepts names only plain paths inside the update folder, each once, with a
// size within bounds and a whole hash.
#include "shell/maintenance/Updates.h"
#include "platform/zip/Zip.h"

#include "FuzzCheck.h"

#include <QByteArray>
#include <QSet>

#include <cstdint>

using namespace velmora;
using velmora::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray json(reinterpret_cast<const char*>(data), qsizetype(size));
    shell::UpdateManifest manifest;
    QString error;
    if (!shell::ParseUpdateManifest(json, &manifest, &error)) {
        check(!error.isEmpty(), "a refused manifest says why");
        return 0;
    }
    check(!manifest.version.isEmpty(), "an accepted manifest has a version");
    check(!manifest.files.isEmpty(), "an accepted manifest lists files");
    QSet<QString> seen;
    for (const shell::UpdateManifest::File& file : manifest.files) {
        check(zip::isSafeEntryName(file.path, zip::EntryNames::Folders), "every path is plain");
        check(!file.path.split(QLatin1Char('/')).contains(QLatin1String("..")), "no path climbs out of the update folder");
        check(file.size >= 0 && file.size <= (qint64(64) << 20), "every size is within bounds");
        check(file.blake2b.size() == 32, "every hash is whole");
        check(!seen.contains(file.path.toLower()), "no path is listed twice");
        seen.insert(file.path.toLower());
        QString why;
        shell::IsUpdateDataFile(file.path, QByteArray("SQLite format 3\0", 16), &why);
    }
    return 0;
}
