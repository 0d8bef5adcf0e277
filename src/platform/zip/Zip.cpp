/*
 * Writes, lists, tests and unpacks zip archives through libzip. Failures become false plus a
 * readable text, which fail stores when the caller passed a place for it. Entry bytes flow through
 * readWhole, which streams one entry in blocks to a sink and holds it to its declared size;
 * testing, reading into memory and unzipping differ in the sink they pass. Archives and open
 * entries are held in unique_ptr aliases, so an early return closes them. Both createZip and
 * extractAll work under temporary names first and rename last, so their checks must stay ahead of
 * the renames.
 */
#include "platform/zip/Zip.h"

#include "platform/db/Database.h"
#include "platform/db/FileSteps.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/files/SaveFile.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace velmora::zip {

using namespace Qt::StringLiterals;

namespace {

// The result is false in every case, so a caller can report and leave in one statement, return
// fail(...). A null error drops the text but still fails.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Serves zip_open, which on failure gives a bare code and no archive to ask. The message belongs
// to the zip_error_t, so it is copied into a QString before zip_error_fini releases it.
QString libzipError(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return text;
}

// Reads the last error kept in the archive handle, so it must be called before the handle is
// closed or discarded.
QString archiveError(zip_t* archive)
{
    return QString::fromUtf8(zip_error_strerror(zip_get_error(archive)));
}

// Why an archive could not be written: what refused it (a full or read-only disk), as every
// refused write is said, or the library's reason.
QString writeError(zip_t* archive, const QString& zipPath)
{
    // Only an error of the system type carries an errno value. For libzip's own errors 0 is passed
    // to refusalOf, so that a library code is not mistaken for an errno.
    const int code = zip_error_system_type(zip_get_error(archive)) == ZIP_ET_SYS ? zip_error_code_system(zip_get_error(archive)) : 0;
    if (const std::optional<errors::Refusal> why = errors::refusalOf(zipPath, code))
        return errors::refusedWriteText(zipPath, *why);
    return u"Cannot write %1: %2"_s.arg(QDir::toNativeSeparators(zipPath), archiveError(archive));
}

// Discarding closes the archive without writing changes, which suits reading as well as a
// createZip that gives up halfway. After a successful zip_close the pointer must be released
// first, since the handle is gone by then.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using EntryFile = std::unique_ptr<zip_file_t, FileCloser>;

// Gives an empty Archive on failure, with the error already set, so callers only test the pointer
// and return false.
Archive openForReading(const QString& zipPath, QString* error)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &code);
    if (!archive)
        fail(error, u"Cannot open the zip file %1: %2"_s.arg(QDir::toNativeSeparators(zipPath), libzipError(code)));
    return Archive(archive);
}

// An entry without a name counts as unreadable and gives false. Other missing fields get defaults;
// a missing size becomes 0, and readWhole then refuses the entry as soon as it yields a byte.
bool statEntry(zip_t* archive, zip_uint64_t index, ZipEntry* entry)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
        return false;
    entry->name = QString::fromUtf8(st.name);
    entry->size = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
    entry->compressedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? qint64(st.comp_size) : 0;
    entry->modified = (st.valid & ZIP_STAT_MTIME) ? QDateTime::fromSecsSinceEpoch(qint64(st.mtime)) : QDateTime();
    entry->isFolder = entry->name.endsWith(u'/');
    return true;
}

// Streams one entry to `sink` in blocks; libzip checks the stored check value when the end is read.
template <typename Sink>
bool readWhole(zip_t* archive, zip_uint64_t index, const ZipEntry& entry, Sink sink, QString* error)
{
    // The entry handle is declared after the caller's archive and so is closed before it, on each
    // way out of this function.
    EntryFile file(zip_fopen_index(archive, index, 0));
    if (!file)
        return fail(error, u"Cannot read %1 in the zip file: %2"_s.arg(entry.name, archiveError(archive)));
    // Left uninitialised because the sink sees only the n bytes that zip_fread has just filled. An
    // entry of 150,000 bytes arrives in pieces of at most 65,536, so a sink must expect several
    // calls; an empty entry makes none.
    QByteArray block(64 * 1024, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), block.data(), zip_uint64_t(block.size()));
        // Also the way a wrong check value shows itself, so content is proven only when the loop
        // has ended with n at 0. Sinks have received the earlier blocks by then, and callers must
        // throw those away on failure.
        if (n < 0)
            return fail(error, u"The zip file is damaged at %1: %2"_s.arg(
                                   entry.name, QString::fromUtf8(zip_error_strerror(zip_file_get_error(file.get())))));
        if (n == 0)
            break;
        // The declared size is what was checked against the space; nothing beyond it is passed on.
        if (total + n > entry.size)
            return fail(error, u"The zip file is damaged at %1: it holds more than the %2 bytes it declares."_s
                                   .arg(entry.name)
                                   .arg(entry.size));
        total += n;
        // A sink that gives false has set the error itself; adding a text here would overwrite its
        // reason.
        if (!sink(block.constData(), qint64(n)))
            return false;
    }
    // Catches an entry that ends early: one declaring 100 bytes and yielding 90 fails here, while
    // one yielding 101 was stopped in the loop.
    if (total != entry.size)
        return fail(error, u"The zip file is damaged at %1: it holds %2 of %3 bytes."_s.arg(entry.name)
                               .arg(total)
                               .arg(entry.size));
    return true;
}

// The index of an entry by exact name; -1 when absent.
zip_int64_t findEntry(zip_t* archive, const QString& name, ZipEntry* entry)
{
    // Looks through the archive from the front and skips entries that cannot be read. With
    // duplicate names the lowest index wins, the same choice readEntries makes.
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        ZipEntry e;
        if (statEntry(archive, zip_uint64_t(i), &e) && e.name == name) {
            *entry = e;
            return i;
        }
    }
    return -1;
}

// Writes the entry to `destinationPath`; a failure names `shown`, the file the official asked for
// (where the entry is first written under a working name beside it).
bool writeEntryTo(zip_t* archive, zip_uint64_t index, const ZipEntry& entry, const QString& destinationPath,
                  QString* error, const std::function<void(qint64)>& written = {}, const QString& shown = QString())
{
    files::SaveFile out(destinationPath);
    // Messages name the file the caller knows; extractAll passes the final target here while the
    // bytes go to a working name.
    const QString named = shown.isEmpty() ? destinationPath : shown;
    if (!out.open(QIODevice::WriteOnly))
        return fail(error, out.failureText(named));
    // The sink runs inside readWhole, and both report through the same error, so whichever fails
    // first leaves its own reason. A short write counts as a failure, and progress is told only of
    // bytes that were written in full.
    const bool read = readWhole(
        archive, index, entry,
        [&](const char* data, qint64 size) {
            if (out.write(data, size) == size) {
                if (written)
                    written(size);
                return true;
            }
            return fail(error, out.failureText(named));
        },
        error);
    if (!read) {
        // Without this the part already written could still be put in place. Commit is reached
        // only after the size and the check value have both held.
        out.cancelWriting();
        return false;
    }
    if (!out.commit())
        return fail(error, out.failureText(named));
    return true;
}

// Refuses, before anything is written, `bytes` that exceed the cap or the free space of `folder`.
bool roomFor(qint64 bytes, const QString& folder, const ExtractLimits& limits, QString* error)
{
    // A caller's own freeSpace function takes the place of asking the file system. A negative
    // answer means unknown and skips this test, leaving only the cap. Exactly enough passes: 1000
    // bytes fit into 1000 free, 1001 do not.
    const qint64 free = limits.freeSpace ? limits.freeSpace(folder) : QStorageInfo(folder).bytesAvailable();
    if (free >= 0 && bytes > free)
        return fail(error, errors::refusedWriteText(folder, errors::Refusal::NoRoom)
                               + u" There is not enough free space there for the %1 bytes of the zip file; nothing was "
                                 u"unzipped."_s.arg(bytes));
    if (limits.maxBytes > 0 && bytes > limits.maxBytes)
        return fail(error, u"The zip file holds %1 bytes, larger than the %2 bytes allowed; nothing was unzipped."_s
                               .arg(bytes)
                               .arg(limits.maxBytes));
    return true;
}

// Both paths are resolved through their links before they are compared, and a path that does not
// exist resolves to empty and counts as outside. The added '/' keeps a sibling out: /data/out2
// begins with /data/out but is not inside it.
bool inside(const QString& folder, const QString& path)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString target = QFileInfo(path).canonicalFilePath();
    return !root.isEmpty() && !target.isEmpty() && (target == root || target.startsWith(root + u'/'));
}

// The deepest part of `path` that exists already: only a link there can lead below it elsewhere.
QString existingPart(QString path)
{
    // Climbs one folder at a time: with only /out present, /out/a/b becomes /out/a and then /out.
    // At the top a folder is its own parent, and the comparison ends the loop there.
    while (!QFileInfo::exists(path)) {
        const QString up = QFileInfo(path).absolutePath();
        if (up == path)
            break;
        path = up;
    }
    return path;
}

// Earlier releases wrote an archive under ".<name>.<12 hex digits>.tmp", to which libzip added
// a suffix of its own, and a killed run left it for good. An archive written into the folder
// removes those of its own name that nothing has written to for an hour: the write of a running
// backup keeps its file's time current.
void sweepEarlierPartials(const QFileInfo& target)
{
    // The file name is escaped so that its dots match only dots. For meet.zip this takes
    // .meet.zip.0123456789ab.tmp, with or without an ending such as .Xy12Z9, and leaves the
    // leftovers of other archives in the folder alone.
    const QRegularExpression earlier(u"^\\."_s + QRegularExpression::escape(target.fileName())
                                     + u"\\.[0-9a-f]{12}\\.tmp(\\.[A-Za-z0-9]{6})?$"_s);
    const QDir dir = target.absoluteDir();
    const QDateTime idleSince = QDateTime::currentDateTime().addSecs(-3600);
    // The names begin with a dot, so they are listed only with QDir::Hidden. Links are passed
    // over, and a file that cannot be removed does not stop the new archive.
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (earlier.match(file.fileName()).hasMatch() && !file.isSymLink()
            && file.lastModified() < idleSince)
            QFile::remove(file.absoluteFilePath());
    }
}

} // namespace

bool isSafeEntryName(const QString& name, EntryNames rule)
{
    // Two dots are refused anywhere, not just as a whole part, so a name like a..b fails too. The
    // colon rules out drive letters such as C:.
    if (name.isEmpty() || name.contains(u"..") || name.contains(u'\\') || name.contains(u':') || name.startsWith(u'/'))
        return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    if (rule == EntryNames::Flat)
        return !name.contains(u'/') && name != u"."_s;
    // One trailing '/' marks a folder and is taken off before the parts are checked. Thus a/b/
    // passes as a and b, while a// leaves a/ and fails on its empty last part.
    QString path = name;
    if (path.endsWith(u'/'))
        path.chop(1);
    for (const QString& part : path.split(u'/'))
        if (part.isEmpty() || part == u"."_s)
            return false;
    return true;
}

bool createZip(const QString& zipPath, const QList<ZipSource>& files, QString* error, EntryNames rule)
{
    if (files.isEmpty())
        return fail(error, u"There is nothing to put into %1."_s.arg(QDir::toNativeSeparators(zipPath)));
    // All names and sources are checked before the folder is touched, so a bad item late in the
    // list leaves no partial archive behind.
    for (const ZipSource& f : files) {
        if (!isSafeEntryName(f.entryName, rule))
            return fail(error, u"\"%1\" cannot be a name inside a zip file."_s.arg(f.entryName));
        if (!QFileInfo(f.filePath).isFile())
            return fail(error, u"%1 cannot be found."_s.arg(QDir::toNativeSeparators(f.filePath)));
    }

    const QFileInfo target(zipPath);
    // Named as the database layer names what it writes beside a file (libzip adds a suffix of its
    // own while it writes): what a killed run left here is swept by this computer's next start,
    // and by the next archive written here.
    db::sweepLeftovers(target.absolutePath());
    sweepEarlierPartials(target);
    // The temporary file stands in the target's own folder because the rename at the end works
    // only within one file system.
    const db::TemporaryName held(target.absoluteFilePath(), "tmp");
    const QString temporary = held.path();
    int code = 0;
    // Cleared so that a value left by an earlier call is not taken for the reason zip_open failed.
    errno = 0;
    // ZIP_EXCL makes the opening fail if the temporary name exists already, so no other file is
    // added to or overwritten.
    Archive archive(zip_open(QFile::encodeName(temporary).constData(), ZIP_CREATE | ZIP_EXCL, &code));
    if (!archive) {
        if (const std::optional<errors::Refusal> why = errors::refusalOf(zipPath, errno))
            return fail(error, errors::refusedWriteText(zipPath, *why));
        return fail(error, u"Cannot write %1: %2"_s.arg(QDir::toNativeSeparators(zipPath), libzipError(code)));
    }

    for (const ZipSource& f : files) {
        zip_error_t e;
        zip_error_init(&e);
        // Length 0: the whole file, read when the archive is written.
        zip_source_t* source = zip_source_file_create(QFile::encodeName(f.filePath).constData(), 0, 0, &e);
        if (!source) {
            const QString why = QString::fromUtf8(zip_error_strerror(&e));
            zip_error_fini(&e);
            return fail(error, u"Cannot read %1: %2"_s.arg(QDir::toNativeSeparators(f.filePath), why));
        }
        zip_error_fini(&e);
        const zip_int64_t index = zip_file_add(archive.get(), f.entryName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive takes over the source only when zip_file_add succeeds; after a failure
            // it is still ours to free. Freeing it after a success would release it twice.
            zip_source_free(source);
            return fail(error, u"Cannot add %1 to the zip file: %2"_s.arg(f.entryName, archiveError(archive.get())));
        }
        // The 0 leaves the deflate level at the library's default.
        zip_set_file_compression(archive.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
    }

    // zip_close writes the whole archive (to its own temporary name, renamed onto ours).
    if (zip_close(archive.get()) != 0) {
        // A failed zip_close leaves the archive open, so its error can still be read here, and the
        // Archive discards it on return. The reason is fetched before the removal, which could
        // disturb the error state.
        const QString why = writeError(archive.get(), zipPath);
        QFile::remove(temporary);
        return fail(error, why);
    }
    // The successful zip_close has freed the handle. Letting go of it here keeps ArchiveCloser
    // from discarding it a second time.
    archive.release();

    QString testError;
    // Reads the finished file back under its temporary name, so a bad archive never takes the
    // place of a good one at the target.
    if (!testZip(temporary, &testError)) {
        QFile::remove(temporary);
        return fail(error, u"The zip file written to %1 did not read back: %2"_s.arg(QDir::toNativeSeparators(zipPath), testError));
    }
    // On POSIX systems this replaces an existing target in one step, where QFile::rename would
    // refuse because the target exists.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        QFile::remove(temporary);
        return fail(error, u"Cannot put the zip file in place at %1."_s.arg(QDir::toNativeSeparators(zipPath)));
    }
    return true;
}

// Every entry must be readable or the whole call fails, so position i in the list is also the
// entry's index in the archive; extractAll relies on that. The list is cleared only once the
// archive is open, and after a later failure it holds the entries read so far.
bool listZip(const QString& zipPath, QList<ZipEntry>* entries, QString* error)
{
    Archive archive = openForReading(zipPath, error);
    if (!archive)
        return false;
    entries->clear();
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        ZipEntry e;
        if (!statEntry(archive.get(), zip_uint64_t(i), &e))
            return fail(error, u"The zip file %1 is damaged: %2"_s.arg(QDir::toNativeSeparators(zipPath), archiveError(archive.get())));
        entries->append(e);
    }
    return true;
}

bool testZip(const QString& zipPath, QString* error)
{
    Archive archive = openForReading(zipPath, error);
    if (!archive)
        return false;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        ZipEntry e;
        if (!statEntry(archive.get(), zip_uint64_t(i), &e))
            return fail(error, u"The zip file %1 is damaged: %2"_s.arg(QDir::toNativeSeparators(zipPath), archiveError(archive.get())));
        // The sink drops the bytes; reading to the end is what makes libzip compare the check
        // value and readWhole compare the size.
        if (!readWhole(archive.get(), zip_uint64_t(i), e, [](const char*, qint64) { return true; }, error))
            return false;
    }
    return true;
}

// The limit is tested on the declared size before any reading and again as bytes arrive. With
// maxBytes at 1000 an entry of 1000 passes and one of 1001 is refused unread. After a failure
// during reading, data may hold a part and must not be used.
bool readEntry(const QString& zipPath, const QString& entryName, QByteArray* data, qint64 maxBytes, QString* error)
{
    Archive archive = openForReading(zipPath, error);
    if (!archive)
        return false;
    ZipEntry e;
    const zip_int64_t index = findEntry(archive.get(), entryName, &e);
    if (index < 0)
        return fail(error, u"%1 is not in the zip file."_s.arg(entryName));
    if (e.size > maxBytes)
        return fail(error, u"%1 in the zip file is too large."_s.arg(entryName));
    data->clear();
    return readWhole(
        archive.get(), zip_uint64_t(index), e,
        [&](const char* bytes, qint64 size) {
            if (data->size() + size > maxBytes)
                return fail(error, u"%1 in the zip file is too large."_s.arg(entryName));
            data->append(bytes, size);
            return true;
        },
        error);
}

bool readEntries(const QString& zipPath, const QList<WantedEntry>& wanted, QList<QByteArray>* data, QString* error)
{
    Archive archive = openForReading(zipPath, error);
    if (!archive)
        return false;
    // The archive's names read once, so many entries cost no more than one each.
    QHash<QString, std::pair<zip_int64_t, ZipEntry>> byName;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        ZipEntry e;
        // Keeps the first of several entries with one name, in line with findEntry.
        if (statEntry(archive.get(), zip_uint64_t(i), &e) && !byName.contains(e.name))
            byName.insert(e.name, {i, e});
    }
    data->clear();
    for (const WantedEntry& w : wanted) {
        const auto found = byName.constFind(w.name);
        if (found == byName.constEnd())
            return fail(error, u"%1 is not in the zip file."_s.arg(w.name));
        const zip_int64_t index = found->first;
        const ZipEntry& e = found->second;
        if (e.size > w.maxBytes)
            return fail(error, u"%1 in the zip file is too large."_s.arg(w.name));
        QByteArray bytes;
        // The size has just been held against maxBytes, so a false declaration cannot ask for more
        // memory than the caller allowed. A WantedEntry left at its default of 0 lets only an
        // empty entry through.
        bytes.reserve(qsizetype(e.size));
        if (!readWhole(
                archive.get(), zip_uint64_t(index), e,
                [&](const char* chunk, qint64 size) {
                    if (bytes.size() + size > w.maxBytes)
                        return fail(error, u"%1 in the zip file is too large."_s.arg(w.name));
                    bytes.append(chunk, size);
                    return true;
                },
                error))
            return false;
        // Appended only when whole, so after a failure data holds the complete entries that came
        // before the failing one.
        data->append(bytes);
    }
    return true;
}

bool extractEntry(const QString& zipPath, const QString& entryName, const QString& destinationPath, QString* error,
                  const ExtractLimits& limits)
{
    if (!isSafeEntryName(entryName, EntryNames::Flat))
        return fail(error, u"\"%1\" in the zip file is not a plain file name; nothing was unzipped."_s.arg(entryName));
    Archive archive = openForReading(zipPath, error);
    if (!archive)
        return false;
    ZipEntry e;
    const zip_int64_t index = findEntry(archive.get(), entryName, &e);
    if (index < 0)
        return fail(error, u"%1 is not in the zip file."_s.arg(entryName));
    // Asks about the folder of the destination file, since the new bytes land there and not where
    // the archive lies.
    if (!roomFor(e.size, QFileInfo(destinationPath).absolutePath(), limits, error))
        return false;
    return writeEntryTo(archive.get(), zip_uint64_t(index), e, destinationPath, error);
}

// Works in passes: all names, then the room for the total, then every entry into a working file,
// and only then the renames. An error in an earlier pass replaces no file, though folders already
// made stay.
bool extractAll(const QString& zipPath, const QString& destinationFolder, QStringList* written, QString* error,
                EntryNames rule, const ExtractLimits& limits, const ExtractProgressHandler& progress)
{
    QList<ZipEntry> entries;
    if (!listZip(zipPath, &entries, error))
        return false;
    for (const ZipEntry& e : entries)
        if (!isSafeEntryName(e.name, rule))
            return fail(error, u"\"%1\" in the zip file is not a safe name; nothing was unzipped."_s.arg(e.name));

    Archive archive = openForReading(zipPath, error);
    if (!archive)
        return false;
    const QDir root(destinationFolder);
    if (!root.exists())
        return fail(error, u"The folder %1 does not exist."_s.arg(QDir::toNativeSeparators(destinationFolder)));
    // Folder entries add nothing: files of 300 and 200 bytes beside one folder need room for 500.
    qint64 total = 0;
    for (const ZipEntry& e : entries) {
        if (!e.isFolder)
            total += e.size;
    }
    if (!roomFor(total, root.absolutePath(), limits, error))
        return false;
    if (written)
        written->clear();
    // Every file is written beside its target under a hidden name first and replaces it only once
    // the whole archive has been read and checked: a damaged entry anywhere replaces nothing.
    struct Staged {
        QString file;
        QString target;
        QString name;
    };
    QList<Staged> staged;
    std::vector<db::TemporaryName> held; // the staged names, until they are in place
    // Holds staged by reference, so it removes whatever the list contains when it is called,
    // including after the list is cut down in the rename loop.
    const auto discard = [&staged] {
        for (const Staged& s : staged)
            QFile::remove(s.file);
    };
    ExtractProgress state;
    state.total = total;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const ZipEntry& e = entries.at(i);
        // A folder entry loses its trailing '/' and is itself the folder to make: a/b/ gives a/b
        // under the root, while a/b.txt needs only a.
        const QString target = root.filePath(e.isFolder ? e.name.chopped(1) : e.name);
        const QString folder = e.isFolder ? target : QFileInfo(target).absolutePath();
        const auto refuse = [&](const QString& text) {
            discard();
            return fail(error, text);
        };
        // A link already in the destination must not lead an entry, or a folder made for it, out of it.
        if (!inside(destinationFolder, existingPart(folder)))
            return refuse(u"\"%1\" in the zip file leads outside %2."_s.arg(e.name, QDir::toNativeSeparators(destinationFolder)));
        if (!QDir().mkpath(folder))
            return refuse(u"Cannot make the folder %1."_s.arg(QDir::toNativeSeparators(folder)));
        // Checked again now that the whole path exists, because the first check could resolve only
        // the part that was there before mkpath.
        if (!inside(destinationFolder, folder))
            return refuse(u"\"%1\" in the zip file leads outside %2."_s.arg(e.name, QDir::toNativeSeparators(destinationFolder)));
        if (e.isFolder)
            continue;
        if (QFileInfo(target).isSymLink())
            return refuse(u"\"%1\" in the zip file would replace a link."_s.arg(e.name));
        // Reported once with entryDone at 0 before any byte, so an empty file is announced too.
        // For files of 300 and 200 bytes, done runs from 300 to 500 during the second while
        // entryDone runs from 0 to 200.
        state.entry = e.name;
        state.entryDone = 0;
        state.entrySize = e.size;
        if (progress)
            progress(state);
        const auto advanced = [&](qint64 bytes) {
            state.done += bytes;
            state.entryDone += bytes;
            if (progress)
                progress(state);
        };
        held.emplace_back(target, "tmp");
        const QString file = held.back().path();
        // Listed before it is written, so discard covers this file as well if the writing fails.
        staged.append({file, target, e.name});
        if (!writeEntryTo(archive.get(), zip_uint64_t(i), e, file, error, advanced, target)) {
            discard();
            // writeEntryTo has already set the reason; this only adds to it, with a full stop
            // where the reason does not end in one.
            if (error)
                *error += (error->endsWith(u'.') ? u" "_s : u". "_s) + u"No file was replaced."_s;
            return false;
        }
    }
    for (qsizetype i = 0; i < staged.size(); ++i) {
        const Staged& s = staged.at(i);
        if (!db::renameIntoPlace(s.file, s.target, true)) {
            // Taken first, before another call can change errno.
            const QString why = QString::fromLocal8Bit(std::strerror(errno));
            QStringList replaced;
            for (qsizetype j = 0; j < i; ++j)
                replaced.append(staged.at(j).name);
            const QString text = u"Cannot put %1 in place: %2."_s.arg(QDir::toNativeSeparators(s.target), why)
                + (replaced.isEmpty() ? u" No file was replaced."_s
                                      : u" Replaced already: %1."_s.arg(replaced.join(u", "_s)));
            // Files before i are in place and must not be touched; those from i on are still
            // working files. If the second of three fails, the first is named as replaced and the
            // other two are removed. The text is built above because s refers into staged and is
            // no longer valid after this assignment.
            staged = staged.mid(i);
            discard();
            return fail(error, text);
        }
        // Filled as each rename succeeds, so after a failure it lists just the files that were
        // replaced.
        if (written)
            written->append(s.target);
    }
    return true;
}

} // namespace velmora::zip
