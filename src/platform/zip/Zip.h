#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmora::zip {

// How an entry name may look. Backups and exports are flat; a general unzip may hold folders.
enum class EntryNames {
    Flat,    // a plain file name: no separator at all
    Folders, // plain names joined by '/'; never a leading '/', never a backslash
};

// True for an entry name that may be written into or taken out of an archive: not empty, no
// "..", no backslash, no drive or absolute path, no control characters, and with EntryNames::Flat
// no '/' either. Names read from an archive are outside text: they never choose a path otherwise.
bool isSafeEntryName(const QString& name, EntryNames rule = EntryNames::Flat);

struct ZipEntry {
    QString name;            // as stored (UTF-8 or guessed)
    qint64 size = 0;         // uncompressed bytes
    qint64 compressedSize = 0;
    QDateTime modified;      // invalid when the archive gives none
    bool isFolder = false;   // a name ending in '/'
};

// A file to put into an archive under a name.
struct ZipSource {
    QString entryName;
    QString filePath;
};

// Writes a new archive of the files, compressed, each under its entry name (which must be safe
// under `rule`). The archive is written under a temporary name in the target's folder and put in
// place only when complete and read back without fault; on any failure the target is as it was.
bool createZip(const QString& zipPath, const QList<ZipSource>& files, QString* error = nullptr,
               EntryNames rule = EntryNames::Flat);

// The entries of an archive, hostile names included (so a caller can refuse the archive).
bool listZip(const QString& zipPath, QList<ZipEntry>* entries, QString* error = nullptr);

// Reads every entry through to its end, checking each against its stored check value.
bool testZip(const QString& zipPath, QString* error = nullptr);

// Reads one entry into memory; refused above maxBytes (for small descriptor files).
bool readEntry(const QString& zipPath, const QString& entryName, QByteArray* data, qint64 maxBytes,
               QString* error = nullptr);

// Reads several entries into memory through one opening of the archive, each refused above its
// own maxBytes; `data` receives them in the order asked.
struct WantedEntry {
    QString name;
    qint64 maxBytes = 0;
};
bool readEntries(const QString& zipPath, const QList<WantedEntry>& wanted, QList<QByteArray>* data,
                 QString* error = nullptr);

// What one extraction may write. The entries' declared sizes are checked against both before
// anything is written, and no entry is ever written beyond its declared size, so a crafted
// archive cannot fill the disk.
struct ExtractLimits {
    // The most bytes the extraction may write in all; 0 or less: only the free space limits it.
    qint64 maxBytes = 0;
    // The bytes free for new files in a folder, or -1 when that cannot be known; empty: ask the
    // file system.
    std::function<qint64(const QString& folder)> freeSpace;
};

// Writes one entry (a safe flat name) to destinationPath, through a temporary file in that folder
// which replaces destinationPath only when the whole entry has been read and checked.
bool extractEntry(const QString& zipPath, const QString& entryName, const QString& destinationPath,
                  QString* error = nullptr, const ExtractLimits& limits = {});

// How far an extraction is: the bytes written of all and of the entry being written, as each
// piece of an entry is written.
struct ExtractProgress {
    qint64 done = 0;
    qint64 total = 0;
    QString entry;
    qint64 entryDone = 0;
    qint64 entrySize = 0;
};
using ExtractProgressHandler = std::function<void(const ExtractProgress&)>;

// Writes every entry under destinationFolder (folders made as needed). The archive is refused
// whole, before anything is written, when any entry name is not safe under `rule`. `written`
// receives the paths written, in archive order.
bool extractAll(const QString& zipPath, const QString& destinationFolder, QStringList* written = nullptr,
                QString* error = nullptr, EntryNames rule = EntryNames::Folders, const ExtractLimits& limits = {},
                const ExtractProgressHandler& progress = {});

} // namespace velmora::zip
