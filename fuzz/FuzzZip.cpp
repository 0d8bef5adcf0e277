// Zip files from outside (backups to restore, archives to unzip): listed, tested, read and
// unzipped with a cap. Nothing may be written outside the folder or beyond the cap.
#include "platform/zip/Zip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "FuzzCheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace velmora;
using namespace Qt::StringLiterals;

using velmora::fuzz::check;

namespace {

// 1 << 20 is 1,048,576 bytes, held against the total of one unzipping.
constexpr qint64 Cap = 1 << 20;

// Counts hidden and system files and all subfolders from the disk itself, so a file the unzip does
// not report still counts towards the cap.
qint64 bytesUnder(const QString& folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        total += QFileInfo(it.next()).size();
    return total;
}


} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One temporary folder serves the whole run; each input overwrites input.zip in it.
    static QTemporaryDir root;
    const QString zipPath = root.filePath(u"input.zip"_s);
    const QString out = root.filePath(u"out"_s);
    {
        // The inner block closes the file, so its bytes are written out before the zip functions
        // open it by path.
        QFile f(zipPath);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }

    QList<zip::ZipEntry> entries;
    if (!zip::listZip(zipPath, &entries))
        return 0;
    (void)zip::testZip(zipPath);
    if (!entries.isEmpty()) {
        QByteArray bytes;
        if (zip::readEntry(zipPath, entries.first().name, &bytes, 4096))
            check(bytes.size() <= 4096, "an entry read into memory stays below its limit");
    }

    zip::ExtractLimits limits;
    limits.maxBytes = Cap;
    for (const zip::EntryNames rule : {zip::EntryNames::Flat, zip::EntryNames::Folders}) {
        // Emptied and made again for each rule, so that files of the last pass or input do not
        // count towards this one's total.
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        QStringList written;
        (void)zip::extractAll(zipPath, out, &written, nullptr, rule, limits);
        // The result of the unzip is ignored, as the cap must hold for a refused or half-finished
        // archive as well.
        check(bytesUnder(out) <= Cap, "unzipping stays below the cap");
        // The two are input.zip and out; a third name means something was written a level up.
        check(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size() == 2,
              "nothing is written beside the destination");
        for (const QString& path : written)
            check(QFileInfo(path).absoluteFilePath().startsWith(out + u'/'), "every file lies inside the destination");
    }
    if (!entries.isEmpty() && zip::isSafeEntryName(entries.first().name, zip::EntryNames::Flat)) {
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        (void)zip::extractEntry(zipPath, entries.first().name, out + u"/one"_s, nullptr, limits);
        check(bytesUnder(out) <= Cap, "unzipping one entry stays below the cap");
    }
    return 0;
}
