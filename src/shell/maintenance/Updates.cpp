/*
 * Checks signed update packages and installs the data files they carry, copies the installed
 * package to another folder, and unzips ordinary zip files. An installation runs from the chosen
 * path through the key and VerifyUpdatePackage, which checks the signature over update.json and
 * then each file against the sizes and hashes listed there. The checked contents stay in memory in
 * a VerifiedUpdate, from which InstallVerifiedUpdate fills a staging folder and renames it into
 * place. The steps report failure by returning false with a text, which the command shows to the
 * user.
 */
#include "shell/maintenance/Updates.h"

#include "platform/files/Folders.h"
#include "platform/files/ProgramFiles.h"
#include "platform/files/SaveFile.h"
#include "platform/zip/Zip.h"
#include "shell/ShellState.h"
#include "platform/errors/WriteRefusal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSettings>

#include <sodium.h>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmora::shell {

namespace {

constexpr qint64 MaxManifestBytes = 1 << 20;
// Widened to 64 bits before the shift. This is the limit for one file, 64 MiB; the next one, 256
// MiB, is for the sum of the listed sizes.
constexpr qint64 MaxPackageFileBytes = qint64(64) << 20;
constexpr qint64 MaxPackageBytes = qint64(256) << 20;
// In bytes; update.json writes the same hash as 64 hex digits.
constexpr int HashBytes = 32;

// Returns false in every case, so a caller can set the text and leave in one statement. A null
// `error` is allowed and drops the text.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

bool sodiumReady()
{
    // Runs once, at the first call. sodium_init gives 1 when the library was already initialised,
    // so only a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

QByteArray blake2b(const QByteArray& data)
{
    QByteArray hash(HashBytes, Qt::Uninitialized);
    // No key is used. The output length enters into BLAKE2b itself, so a hash of another length
    // would be a different value and not a longer or shorter form of this one.
    crypto_generichash(reinterpret_cast<unsigned char*>(hash.data()), HashBytes,
                       reinterpret_cast<const unsigned char*>(data.constData()), quint64(data.size()), nullptr, 0);
    return hash;
}

// Accepts one to four parts of one to six digits: "2.10.3" passes, while "2..1" fails on its empty
// part and "1.2.3.4.5" on its fifth. An empty text splits into one empty part and fails as well.
bool isVersion(const QString& text)
{
    const QStringList parts = text.split(u'.');
    if (parts.isEmpty() || parts.size() > 4)
        return false;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 6)
            return false;
        for (const QChar c : part) {
            // isDigit also accepts the digits of other scripts, so the code is limited to ASCII.
            // The version can then be written as Latin-1 without loss.
            if (!c.isDigit() || c.unicode() > 127)
                return false;
        }
    }
    return true;
}

// What runs: executables of any system, scripts and system packages, by their first bytes.
bool looksLikeCode(const QByteArray& head)
{
    // The first literal is in two pieces because E is a hex digit and would otherwise be read as
    // part of the \x7f escape. The longest mark here has seven bytes, so the eight bytes the
    // callers pass are enough.
    return head.startsWith("\x7f" "ELF") || head.startsWith("#!") || head.startsWith("MZ")
        || head.startsWith("!<arch>") || head.startsWith("\xed\xab\xee\xdb") || head.startsWith("\xca\xfe\xba\xbe")
        || head.startsWith("\xcf\xfa\xed\xfe") || head.startsWith("\xfe\xed\xfa\xcf");
}

QString suffixOf(const QString& path) { return QFileInfo(path).suffix().toLower(); }

} // namespace

bool ParseUpdateManifest(const QByteArray& json, UpdateManifest* manifest, QString* error)
{
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject())
        return fail(error, u"update.json is not a valid description of an update."_s);
    const QJsonObject root = document.object();
    // Filled locally and copied out at the end, so a refused description leaves the caller's
    // manifest as it was.
    UpdateManifest result;
    result.version = root.value(u"version"_s).toString();
    if (!isVersion(result.version))
        return fail(error, u"update.json gives no version."_s);
    const QJsonValue files = root.value(u"files"_s);
    if (!files.isArray() || files.toArray().isEmpty())
        return fail(error, u"update.json lists no files."_s);
    QSet<QString> seen;
    for (const QJsonValue& value : files.toArray()) {
        const QJsonObject file = value.toObject();
        UpdateManifest::File entry;
        entry.path = file.value(u"path"_s).toString();
        const QJsonValue size = file.value(u"size"_s);
        // A missing size or one that is not a number becomes -1 and is refused below.
        const double bytes = size.toDouble(-1);
        // The range is tested before the conversion to qint64, which keeps the conversion defined.
        // The last test refuses fractions: 10.5 converts to 10, which differs.
        if (!size.isDouble() || bytes < 0 || bytes > double(MaxPackageFileBytes) || bytes != double(qint64(bytes)))
            return fail(error, u"update.json gives no proper size for %1."_s.arg(entry.path));
        entry.size = qint64(bytes);
        const QString hex = file.value(u"blake2b"_s).toString();
        entry.blake2b = QByteArray::fromHex(hex.toLatin1());
        // fromHex skips characters that are not hex digits, so the length alone proves little.
        // Turning the bytes back into hex and comparing shows that nothing was skipped; capital
        // digits are accepted.
        if (hex.size() != 2 * HashBytes || entry.blake2b.size() != HashBytes
            || entry.blake2b.toHex() != hex.toLower().toLatin1())
            return fail(error, u"update.json gives no proper hash for %1."_s.arg(entry.path));
        if (!zip::isSafeEntryName(entry.path, zip::EntryNames::Folders))
            return fail(error, u"\"%1\" in update.json is not a plain name."_s.arg(entry.path));
        // Compared in lower case, so "help/A.html" and "help/a.html" count as the same file, as
        // they would on a file system that ignores case.
        if (seen.contains(entry.path.toLower()))
            return fail(error, u"update.json lists %1 twice."_s.arg(entry.path));
        seen.insert(entry.path.toLower());
        result.files.append(entry);
    }
    *manifest = result;
    return true;
}

bool IsUpdateDataFile(const QString& path, const QByteArray& content, QString* why)
{
    // Comes before the choice by name, so it holds for the look-up database as well as for files
    // in the folders.
    if (looksLikeCode(content.left(8)))
        return fail(why, u"%1 holds program code."_s.arg(path));
    if (path == QLatin1String(UpdateLookupDatabaseName)) {
        // The literal form keeps the zero byte that ends the 16-byte SQLite header; a plain C
        // string would end the comparison before it.
        if (!content.startsWith(QByteArrayLiteral("SQLite format 3\0")))
            return fail(why, u"%1 is not a look-up database."_s.arg(path));
        return true;
    }
    // Folder names must match exactly, while suffixes are compared in lower case: "help/A.PNG" is
    // accepted and "Help/a.png" is not.
    static const QList<QPair<QString, QStringList>> kinds = {
        {u"reports"_s, {u"rpt"_s}},
        {u"help"_s, {u"html"_s, u"htm"_s, u"css"_s, u"png"_s, u"jpg"_s, u"jpeg"_s, u"gif"_s}},
        {u"agegrading"_s, {u"csv"_s, u"md"_s}},
        {u"pictures"_s, {u"png"_s, u"jpg"_s, u"jpeg"_s, u"bmp"_s, u"gif"_s}},
    };
    const qsizetype slash = path.indexOf(u'/');
    const QString folder = path.left(slash);
    const QString name = path.mid(slash + 1);
    for (const auto& [kindFolder, suffixes] : kinds) {
        // Only files directly inside a listed folder pass. "help/img/a.png" leaves the name
        // "img/a.png" and is refused for its slash. A path without a slash gives -1 and fails the
        // first test.
        if (slash > 0 && folder == kindFolder && !name.contains(u'/') && suffixes.contains(suffixOf(name)))
            return true;
    }
    return fail(why, u"%1 is not a file an update may bring."_s.arg(path));
}

bool IsProgramPackage(const QString& path)
{
    static const QStringList programSuffixes = {
        u"deb"_s, u"rpm"_s, u"appimage"_s, u"snap"_s, u"flatpak"_s, u"flatpakref"_s, u"sh"_s, u"run"_s,
        u"bin"_s, u"exe"_s, u"msi"_s, u"bat"_s, u"cmd"_s, u"com"_s, u"so"_s, u"dll"_s, u"py"_s, u"pl"_s, u"jar"_s};
    // Decided by the name alone, so such a file is not opened.
    if (programSuffixes.contains(suffixOf(path)))
        return true;
    QFile file(path);
    // An unreadable file is not called a program here; VerifyUpdatePackage reads it next and
    // reports its own error.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(8);
    // A file marked executable counts as a program whatever its contents, including a zip file.
    return looksLikeCode(head) || QFileInfo(path).isExecutable();
}

QByteArray ReadUpdatePublicKey(QString* problem)
{
    // Read from the installed program itself: a user's own files never name the maker's key.
    const QString path = QDir(files::resourcesFolder()).filePath(u"installation.ini"_s);
    const QSettings installation(path, QSettings::IniFormat);
    const QString text = installation.value(u"update/UpdatePublicKey"_s).toString().trimmed();
    if (text.isEmpty()) {
        fail(problem, u"this installation names no key for update packages (UpdatePublicKey)."_s);
        return {};
    }
    // Without this option the decoder would skip illegal characters, and a mistyped key could
    // still decode to something.
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != crypto_sign_PUBLICKEYBYTES) {
        fail(problem, u"the installation's key for update packages (UpdatePublicKey) is not a proper key."_s);
        return {};
    }
    return decoded.decoded;
}

bool VerifyUpdatePackage(const QString& zipPath, const QByteArray& publicKey, const QString& installedVersion,
                         VerifiedUpdate* update, QString* error)
{
    // Must succeed before the other libsodium calls below.
    if (!sodiumReady())
        return fail(error, u"the signature check cannot start."_s);
    if (publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return fail(error, u"there is no key to check its signature with."_s);
    QList<zip::ZipEntry> entries;
    QString zipError;
    if (!zip::listZip(zipPath, &entries, &zipError))
        return fail(error, zipError);
    QByteArray manifestBytes;
    QByteArray signature;
    if (!zip::readEntry(zipPath, QLatin1String(UpdateManifestName), &manifestBytes, MaxManifestBytes, &zipError)
        || !zip::readEntry(zipPath, QLatin1String(UpdateSignatureName), &signature, crypto_sign_BYTES, &zipError))
        return fail(error, u"it is not an update package: "_s + zipError);
    // The length is tested first because the verification reads crypto_sign_BYTES bytes from the
    // pointer whatever the array holds. The signature covers the exact bytes of update.json, so
    // these same bytes are parsed afterwards, and not before they have passed.
    if (signature.size() != crypto_sign_BYTES
        || crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       reinterpret_cast<const unsigned char*>(manifestBytes.constData()),
                                       quint64(manifestBytes.size()),
                                       reinterpret_cast<const unsigned char*>(publicKey.constData()))
               != 0)
        return fail(error, u"its signature is not the maker's."_s);
    // Handed to the caller only after the last check, so a refused package leaves `update`
    // unchanged.
    VerifiedUpdate result;
    if (!ParseUpdateManifest(manifestBytes, &result.manifest, error))
        return false;
    // An empty installedVersion falls back to the program's own version.
    const QString newest = installedVersion.isEmpty() ? files::programVersion() : installedVersion;
    // An equal version is refused too, so the same update cannot be installed twice and an older
    // one cannot replace a newer.
    if (files::compareVersions(result.manifest.version, newest) <= 0)
        return fail(error, u"its version %1 is not newer than %2."_s.arg(result.manifest.version, newest));

    // Every entry of the zip is the manifest's, a folder, or the two package files.
    QSet<QString> listed;
    for (const UpdateManifest::File& file : result.manifest.files)
        listed.insert(file.path);
    for (const zip::ZipEntry& entry : entries) {
        if (entry.isFolder || entry.name == QLatin1String(UpdateManifestName)
            || entry.name == QLatin1String(UpdateSignatureName))
            continue;
        // Catches entries the signed list does not name. The opposite case, a listed file that is
        // not in the zip, is left to the reading and the size test below.
        if (!listed.contains(entry.name))
            return fail(error, u"it holds %1, which its description does not list."_s.arg(entry.name));
    }
    qint64 total = 0;
    QList<zip::WantedEntry> wanted;
    for (const UpdateManifest::File& file : result.manifest.files) {
        total += file.size;
        // Adds up the listed sizes before any content is read. Four files of 64 MiB just reach the
        // limit; one more byte is refused. Leaving at once keeps the sum far from overflowing.
        if (total > MaxPackageBytes)
            return fail(error, u"it is larger than an update can be."_s);
        wanted.append({file.path, file.size});
    }
    if (!zip::readEntries(zipPath, wanted, &result.contents, &zipError))
        return fail(error, zipError);
    // The contents were asked for in the manifest's order, so one index serves both lists here and
    // again in InstallVerifiedUpdate.
    for (qsizetype i = 0; i < result.manifest.files.size(); ++i) {
        const UpdateManifest::File& file = result.manifest.files.at(i);
        const QByteArray& content = result.contents.at(i);
        if (content.size() != file.size)
            return fail(error, u"%1 is missing or not of its listed size."_s.arg(file.path));
        // The signature vouches for the list alone; this comparison extends it to the bytes of
        // each file.
        if (blake2b(content) != file.blake2b)
            return fail(error, u"%1 is not the file the maker signed."_s.arg(file.path));
        QString why;
        if (!IsUpdateDataFile(file.path, content, &why))
            return fail(error, why);
    }
    *update = std::move(result);
    return true;
}

namespace {

// A folder that does not exist counts as removed.
bool removeFolder(const QString& path) { return !QFileInfo::exists(path) || QDir(path).removeRecursively(); }

bool writeWhole(const QString& path, const QByteArray& content, QString* error)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(error, u"Cannot make the folder of %1."_s.arg(QDir::toNativeSeparators(path)));
    files::SaveFile out(path);
    // A short write counts as a failure, and commit is then not reached.
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size() || !out.commit())
        return fail(error, out.refusal() ? out.failureText(path)
                                         : u"Cannot write %1: %2"_s.arg(QDir::toNativeSeparators(path), out.errorString()));
    return true;
}

// A staged file: written plainly, made durable with the rest of the folder by syncStaged. A
// refusal of the disk names the file where the update puts it, `shown`.
bool writeStaged(const QString& path, const QString& shown, const QByteArray& content, QString* error)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(error, u"Cannot make the folder of %1."_s.arg(QDir::toNativeSeparators(shown)));
    QFile out(path);
    // Cleared so that an error left by an earlier call is not taken for the reason of this one.
    errno = 0;
    bool written = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // A disk that takes only a part (one nearly full) is asked for the rest, so that it says why
    // it refuses it.
    for (qint64 done = 0; written && done < content.size();) {
        // A result of 0 or -1 ends the loop as a failure. Empty content skips the loop, and the
        // open alone makes the file.
        const qint64 part = out.write(content.constData() + done, content.size() - done);
        written = part > 0;
        done += std::max<qint64>(part, 0);
    }
    // QFile buffers what it is given, so a full disk may show only at the flush.
    if (written && out.flush())
        return true;
    if (const std::optional<errors::Refusal> why = errors::refusalOf(path, errno))
        return fail(error, errors::refusedWriteText(shown, *why));
    return fail(error, u"Cannot write %1: %2"_s.arg(QDir::toNativeSeparators(shown), out.errorString()));
}

// Everything staged reaches the disk in one flush of its file system, before it is renamed in.
bool syncStaged(const QString& folder)
{
    // syncfs needs just a descriptor on the file system concerned, and the staging folder itself
    // serves for that.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::syncfs(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

bool InstallVerifiedUpdate(const QString& zipPath, const VerifiedUpdate& update, QString* error)
{
    files::recoverUpdateFolder();
    // Beside the update folder and not in a temporary place, so that the later rename stays within
    // one parent folder.
    const QString staging = files::updateFolder() + u".new"_s;
    // Files left from an earlier attempt would otherwise be moved in together with the new ones.
    if (!removeFolder(staging) || !QDir().mkpath(staging))
        return fail(error, u"Cannot make the folder %1."_s.arg(QDir::toNativeSeparators(staging)));
    // Removes the staging folder and passes the reason on; used for each failure from here to the
    // end.
    const auto abandon = [&](const QString& why) {
        removeFolder(staging);
        return fail(error, why);
    };
    QString writeError;
    QByteArray lookupDatabase;
    for (qsizetype i = 0; i < update.manifest.files.size(); ++i) {
        const QString& path = update.manifest.files.at(i).path;
        // The look-up database belongs in the program folder, so it is held back from staging and
        // written separately once the rest is on the disk.
        if (path == QLatin1String(UpdateLookupDatabaseName)) {
            lookupDatabase = update.contents.at(i);
            continue;
        }
        if (!writeStaged(QDir(staging).filePath(path), QDir(files::updateFolder()).filePath(path), update.contents.at(i),
                         &writeError))
            return abandon(writeError);
    }
    QFile package(zipPath);
    if (!package.open(QIODevice::ReadOnly))
        return abandon(u"Cannot read %1 again."_s.arg(QDir::toNativeSeparators(zipPath)));
    // Kept under its fixed name inside the update folder, which is where CreateUpdateCommand looks
    // for the package to copy.
    const QString packageName = QLatin1String(UpdatePackageName);
    if (!writeStaged(QDir(staging).filePath(packageName), QDir(files::updateFolder()).filePath(packageName),
                     package.readAll(), &writeError))
        return abandon(writeError);
    // The version last: a staging folder without it is never taken for an update.
    if (!writeStaged(QDir(staging).filePath(u"VERSION"_s), QDir(files::updateFolder()).filePath(u"VERSION"_s),
                     update.manifest.version.toLatin1() + "\r\n", &writeError))
        return abandon(writeError);
    // Must come before the renames: otherwise a power loss could leave the folder in place under
    // its final name with files whose contents never reached the disk.
    if (!syncStaged(staging))
        return abandon(u"Cannot write the update's files to the disk."_s);
    if (!lookupDatabase.isEmpty()
        && !writeWhole(QDir(files::programFolder()).filePath(QLatin1String(UpdateLookupDatabaseName)), lookupDatabase,
                       &writeError))
        return abandon(writeError);

    const QString current = files::updateFolder();
    const QString previous = files::updateFolder() + u".old"_s;
    // A folder cannot be renamed onto one that has files in it, so the installed update is moved
    // aside first. It is deleted only after the new one stands in its place.
    if (QFileInfo::exists(current) && !QDir().rename(current, previous))
        return abandon(u"Cannot move the update installed before."_s);
    if (!QDir().rename(staging, current)) {
        // Puts the earlier update back when the new one could not be moved in.
        QDir().rename(previous, current);
        return abandon(u"Cannot put the update in its folder."_s);
    }
    removeFolder(previous);
    return true;
}

void InstallUpdateCommand(MaintenanceHost& host, ShellState& state, bool reportPrinted)
{
    ui::Prompt& prompt = host.prompt();
    const bool fromDownload = state.InstallFromDownload && !state.DownloadedUpdatePath.isEmpty();
    // The request holds for one call. It is cleared before the first return, so a refusal here
    // does not make the next call from the menu skip its question and file dialog.
    state.InstallFromDownload = false;
    if (reportPrinted) {
        prompt.message(u"A report has been printed since VELMORA was started. Please exit VELMORA, start it again "
                       u"and then install the update."_s);
        return;
    }
    QString path;
    if (fromDownload) {
        path = state.DownloadedUpdatePath;
    } else {
        if (prompt.yesNo(u"Install a VELMORA update package (ZORVUPDT.ZIP) now ?"_s) != ui::Answer::Yes)
            return;
        OpenFileRequest request;
        request.title = u"Select the Update Package"_s;
        request.filter = u"Update packages (*.zip);;All files (*)"_s;
        request.initialFolder = host.openDialogFolder();
        request.defaultSuffix = u"zip"_s;
        path = host.chooseFileToOpen(request);
        if (path.isEmpty())
            return;
    }
    // Tested before the key is read or the zip is opened, so a system package gets this advice and
    // not a message about a bad signature.
    if (IsProgramPackage(path)) {
        prompt.message(u"Updates of the program itself come through your system's package manager (Software "
                       u"Updates, or apt), which checks their signatures itself. The file "_s
                       + QDir::toNativeSeparators(path) + u" was not opened."_s);
        return;
    }
    QString problem;
    const QByteArray key = ReadUpdatePublicKey(&problem);
    VerifiedUpdate update;
    // The steps run in this order and stop at the first failure, each leaving its reason in
    // `problem`. Nothing is installed unless the verification has returned true.
    if (key.isEmpty()
        || !VerifyUpdatePackage(path, key, files::installedUpdateVersion(), &update, &problem)
        || !InstallVerifiedUpdate(path, update, &problem)) {
        prompt.error(u"The update package "_s + QDir::toNativeSeparators(path) + u" was not installed: "_s + problem);
        return;
    }
    // Forgotten only after success; a failed installation keeps the path of the download.
    if (fromDownload)
        state.DownloadedUpdatePath.clear();
    bool lookup = false;
    for (const UpdateManifest::File& file : update.manifest.files)
        lookup = lookup || file.path == QLatin1String(UpdateLookupDatabaseName);
    prompt.message(u"Update "_s + update.manifest.version + u" is installed: its report templates and help pages "
                   u"are used from now on."_s
                   + (lookup ? u" The new look-up database takes its place the next time VELMORA starts."_s : QString()));
}

void CreateUpdateCommand(MaintenanceHost& host)
{
    ui::Prompt& prompt = host.prompt();
    const QString package = QDir(files::updateFolder()).filePath(QLatin1String(UpdatePackageName));
    if (!QFileInfo(package).isFile()) {
        prompt.message(u"No update package has been installed on this computer, so there is none to copy."_s);
        return;
    }
    const QString folder = host.chooseFolder(u"Copy Update To:"_s, u"Create Update"_s);
    if (folder.isEmpty())
        return;
    const QString target = QDir(folder).filePath(QLatin1String(UpdatePackageName));
    if (QFileInfo::exists(target)
        && prompt.yesNo(QDir::toNativeSeparators(target) + u" already exists. Replace it ?"_s) != ui::Answer::Yes)
        return;
    QFile source(package);
    QString error;
    if (!source.open(QIODevice::ReadOnly) || !writeWhole(target, source.readAll(), &error)) {
        // writeWhole sets `error` when it fails. If it is empty, the package itself could not be
        // opened, and the reason comes from `source`.
        prompt.error(u"The update package could not be copied: "_s + (error.isEmpty() ? source.errorString() : error));
        return;
    }
    prompt.message(u"The update package was copied to "_s + QDir::toNativeSeparators(target) + u"."_s);
}

void UnzipAnyFileCommand(MaintenanceHost& host, ShellState& state)
{
    ui::Prompt& prompt = host.prompt();
    OpenFileRequest request;
    request.title = u"Unzip any file"_s;
    request.filter = u"Zip Files (*.zip)"_s;
    request.initialFolder = host.openDialogFolder();
    request.defaultSuffix = u"zip"_s;
    const QString path = host.chooseFileToOpen(request);
    if (path.isEmpty())
        return;
    const QString folder = host.chooseFolder(u"Unzip To Folder Selected"_s, u"Unzip any File"_s);
    if (folder.isEmpty())
        return;
    QList<zip::ZipEntry> entries;
    QString error;
    if (!zip::listZip(path, &entries, &error)) {
        prompt.error(error);
        return;
    }
    int replaced = 0;
    // Goes through all names before anything is written, so one refused name leaves the folder
    // untouched. The same pass counts the files that would be replaced.
    for (const zip::ZipEntry& entry : entries) {
        if (!zip::isSafeEntryName(entry.name, zip::EntryNames::Folders)) {
            prompt.error(u"\"%1\" in %2 is not a safe name; nothing was unzipped."_s.arg(entry.name,
                                                                                       QDir::toNativeSeparators(path)));
            return;
        }
        if (!entry.isFolder && QFileInfo(QDir(folder).filePath(entry.name)).isFile())
            ++replaced;
    }
    if (replaced > 0
        && prompt.yesNo(u"%1 file(s) in %2 will be replaced by those inside %3.\rContinue ?"_s.arg(replaced).arg(
               QDir::toNativeSeparators(folder), QDir::toNativeSeparators(path)))
               != ui::Answer::Yes)
        return;

    // Stays set for the length of the extraction and is cleared below before the result is looked
    // at, so a failed extraction clears it too.
    state.ImportExportBusy = true;
    QElapsedTimer shown;
    shown.start();
    // Lets the first progress report through without waiting for the 100 milliseconds; a report
    // with everything done is not held back either.
    bool first = true;
    zip::ExtractLimits limits;
    limits.maxBytes = UnzipMaxBytes;
    limits.freeSpace = [&host](const QString& where) { return host.diskFreeBytes(where); };
    const bool ok = zip::extractAll(path, folder, nullptr, &error, zip::EntryNames::Folders, limits,
                                    [&](const zip::ExtractProgress& at) {
                                        // A few times a second is enough to see it move.
                                        if (!first && shown.elapsed() < 100 && at.done < at.total)
                                            return;
                                        first = false;
                                        shown.restart();
                                        // Whole percent, rounded down: 3 of 8 bytes gives 37. A
                                        // total of 0 shows as 100, which also avoids dividing by
                                        // zero, and an empty entry is treated the same way.
                                        const int major = at.total > 0 ? int(at.done * 100 / at.total) : 100;
                                        const int minor = at.entrySize > 0 ? int(at.entryDone * 100 / at.entrySize) : 100;
                                        host.showZipStatus(major, QFileInfo(path).fileName(), minor, at.entry);
                                    });
    // The status is cleared before any message, so no old percentage stays on view behind it.
    host.clearZipMajorStatus();
    host.clearZipMinorStatus();
    state.ImportExportBusy = false;
    if (!ok) {
        prompt.error(errors::failureOfCommand(u"Unzip any File"_s, error));
        return;
    }
    prompt.message(u"The files inside "_s + QDir::toNativeSeparators(path) + u" have been unzipped to "_s
                   + QDir::toNativeSeparators(folder) + u"."_s);
}

} // namespace velmora::shell
