/*
 * Builds signed update packages for tests, sound ones or ones spoilt in a chosen way. A key pair
 * from UpdateKeys::make signs the manifest, and WriteUpdatePackage hands manifest, signature and
 * files to WriteZip. The signature covers the manifest's bytes alone; the files are tied to it
 * through the sizes and hashes listed there. Smaller helpers write the public key's settings file
 * and supply a database as package content.
 */
#include "support/UpdatePackages.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <sodium.h>
#include <sqlite3.h>
#include <zip.h>

namespace velmora::test {

UpdateKeys UpdateKeys::make()
{
    // sodium_init returns 1 when the library is ready already, so only a negative result is a
    // failure; both keys are then empty.
    if (sodium_init() < 0)
        return {};
    UpdateKeys keys;
    // libsodium writes through bare pointers, so the buffers must have their full size beforehand.
    keys.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    keys.secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(keys.publicKey.data()),
                        reinterpret_cast<unsigned char*>(keys.secretKey.data()));
    return keys;
}

QByteArray UpdateManifestOf(const QString& version, const QList<PackageFile>& files)
{
    QJsonArray list;
    for (const PackageFile& file : files) {
        // 32 bytes of hash become 64 hexadecimal digits in the manifest.
        unsigned char hash[32];
        crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(file.content.constData()),
                           quint64(file.content.size()), nullptr, 0);
        list.append(QJsonObject{{QStringLiteral("path"), file.path},
                                {QStringLiteral("size"), double(file.content.size())},
                                {QStringLiteral("blake2b"),
                                 QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(hash), 32).toHex())}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("version"), version}, {QStringLiteral("files"), list}}).toJson();
}

bool WriteUpdatePackage(const QString& zipPath, const QString& version, const QList<PackageFile>& files,
                        const QByteArray& secretKey, const PackageFaults& faults)
{
    // A manifest given by the test is signed like a made one, so its signature matches unless
    // spoilSignature is set too.
    const QByteArray manifest = faults.manifest.isEmpty() ? UpdateManifestOf(version, files) : faults.manifest;
    QByteArray signature(crypto_sign_BYTES, '\0');
    // No length is passed for the key: secretKey must hold all 64 bytes, or the call reads past
    // its end.
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(manifest.constData()), quint64(manifest.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    if (faults.spoilSignature)
        signature[5] = char(signature[5] ^ 0x10);

    QList<PackageFile> zipped{{QStringLiteral("update.json"), manifest}, {QStringLiteral("update.sig"), signature}};
    for (PackageFile file : files) {
        // The swap works on a copy and comes after the manifest was made, so the listed size and
        // hash stay those of the first content. An entry whose path is not among the files changes
        // nothing.
        for (const PackageFile& instead : faults.zippedInstead) {
            if (instead.path == file.path)
                file.content = instead.content;
        }
        zipped.append(file);
    }
    // A name that is in the zip already, such as "update.json", makes WriteZip fail, since libzip
    // adds no second entry of the same name without its overwrite flag.
    zipped.append(faults.unlisted);

    return WriteZip(zipPath, zipped);
}

bool WriteZip(const QString& zipPath, const QList<PackageFile>& files)
{
    QFile::remove(zipPath);
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return false;
    // libzip reads the buffers when it closes the archive: they are kept until then.
    QList<QByteArray> kept;
    for (const PackageFile& file : files) {
        // The copy shares its bytes with the original and they stay in place when the list grows,
        // so pointers given to libzip earlier remain valid.
        kept.append(file.content);
        zip_source_t* source = zip_source_buffer(archive, kept.last().constData(), zip_uint64_t(kept.last().size()), 0);
        if (!source || zip_file_add(archive, file.path.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // The archive owns a source only once it was added; until then it must be freed here.
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

void WriteInstallationKey(const QString& resourcesFolder, const QString& base64Key)
{
    QDir().mkpath(resourcesFolder);
    QFile ini(QDir(resourcesFolder).filePath(QStringLiteral("installation.ini")));
    if (ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ini.write("[update]\r\nUpdatePublicKey=" + base64Key.toLatin1() + "\r\n");
}

QByteArray SmallLookupDatabase()
{
    // The folder goes when the function returns; by then the bytes have been read into memory.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lookup.db"));
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK)
        sqlite3_exec(db, "CREATE TABLE Lookup (Code TEXT); INSERT INTO Lookup VALUES ('fresh');", nullptr, nullptr,
                     nullptr);
    // Closed before the file is read, and also when opening failed, because SQLite may hand out a
    // handle even then.
    sqlite3_close(db);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace velmora::test
