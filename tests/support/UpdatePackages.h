#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace velmora::test {

// Update packages as the maker builds them, with a key pair made for the test, and the ways a
// package can be spoilt on its way to an official's computer.
struct UpdateKeys {
    QByteArray publicKey; // 32 bytes
    QByteArray secretKey; // 64 bytes

    static UpdateKeys make();
    QString publicKeyBase64() const { return QString::fromLatin1(publicKey.toBase64()); }
};

struct PackageFile {
    QString path;
    QByteArray content;
};

struct PackageFaults {
    QList<PackageFile> unlisted;         // zipped but not in update.json
    QList<PackageFile> zippedInstead;    // listed with their first content, zipped with this one
    bool spoilSignature = false;         // one bit of update.sig turned
    QByteArray manifest;                 // update.json as given instead of the one made
};

// update.json of the files: version, and each file's path, size and BLAKE2b-256 hash.
QByteArray UpdateManifestOf(const QString& version, const QList<PackageFile>& files);

// Writes ZORVUPDT.ZIP-like packages: update.json, update.sig (Ed25519 over update.json) and the
// files under their paths, whatever their names (so hostile names can be written too).
bool WriteUpdatePackage(const QString& zipPath, const QString& version, const QList<PackageFile>& files,
                        const QByteArray& secretKey, const PackageFaults& faults = {});

// Writes a zip of the files under their names as given, hostile ones included.
bool WriteZip(const QString& zipPath, const QList<PackageFile>& files);

// Writes installation.ini with the key of update packages into a resources folder.
void WriteInstallationKey(const QString& resourcesFolder, const QString& base64Key);

// A small SQLite file's bytes, as a look-up database in a package.
QByteArray SmallLookupDatabase();

} // namespace velmora::test
