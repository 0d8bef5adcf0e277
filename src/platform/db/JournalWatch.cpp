// The file layer of the program's database files: the system's own, wrapped so that the layer sees
// a journal where the engine looks for one. The engine decides that a journal
// beside the file is to be rolled back (it exists, has its header written and no writer holds the
// file) under its shared lock, takes the file alone and asks once more whether it is there: that
// question is answered by the judge, which the engine cannot bypass, whichever statement met the
// journal and in whichever mode. The engine's own journal is watched as it writes it: a file put
// at its name between two writes of a connection that holds the file alone (a folder copied back
// over it, say) is judged before the engine writes over it or deletes it. In the common case this
// costs the engine's own look for the journal and, per write, a look at the journal's name.
#include "platform/db/JournalWatch.h"

#include "platform/db/DbTesting.h"
#include "platform/db/FileFormat.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace velmora::db::detail {

void JournalWatch::tell(const QString& text)
{
    if (told)
        told(text);
    else
        waiting.append(text);
}

namespace {

const char* const LayerName = "velmora-journal-watch";

sqlite3_vfs* systemLayer()
{
    static sqlite3_vfs* const found = sqlite3_vfs_find(nullptr);
    return found;
}

// The watches by the engine's own text of their journal's name: the engine hands the file layer
// that very text, so the watch of the connection asking is found whichever other connections of
// this process have the same file open.
struct Registry {
    std::mutex mutex;
    std::unordered_map<const void*, JournalWatch*> byJournal;
};

Registry& registry()
{
    static Registry* const r = new Registry; // used by connections closed as the process ends
    return *r;
}

JournalWatch* watchOfJournal(const char* name)
{
    Registry& r = registry();
    const std::lock_guard<std::mutex> hold(r.mutex);
    const auto it = r.byJournal.find(name);
    return it == r.byJournal.end() ? nullptr : it->second;
}

// --- a failing disk, for the tests (see DbTesting.h)

struct FaultState {
    std::atomic<bool> armed{false};
    std::mutex mutex;
    testing::FileFault fault = testing::FileFault::DiskFull;
    int nth = 0;
    int seen = 0;
    int refused = 0;
};

FaultState& faults()
{
    static FaultState* const state = new FaultState; // read by connections closed as the process ends
    return *state;
}

enum class Step { Write, Read, Sync };

// `end`: where a write would end, to tell one a full disk refuses.
int refusedWhileArmed(Step step, sqlite3_file* real, sqlite3_int64 end)
{
    using testing::FileFault;
    FaultState& f = faults();
    const std::lock_guard<std::mutex> hold(f.mutex);
    const Step counted = f.fault == FileFault::ReadError   ? Step::Read
                         : f.fault == FileFault::SyncError ? Step::Sync
                                                           : Step::Write;
    if (step != counted || ++f.seen < f.nth)
        return SQLITE_OK;
    int rc = SQLITE_OK;
    switch (f.fault) {
    case FileFault::DiskFull: {
        sqlite3_int64 size = 0;
        if (real->pMethods->xFileSize(real, &size) != SQLITE_OK || end > size)
            rc = SQLITE_FULL;
        break;
    }
    case FileFault::WriteError:
        rc = SQLITE_IOERR_WRITE;
        break;
    case FileFault::ReadError:
        rc = SQLITE_IOERR_READ;
        break;
    case FileFault::SyncError:
        rc = SQLITE_IOERR_FSYNC;
        break;
    }
    if (rc != SQLITE_OK)
        ++f.refused;
    return rc;
}

bool faultArmed()
{
    return faults().armed.load(std::memory_order_relaxed);
}

int refused(Step step, sqlite3_file* real, sqlite3_int64 end = 0)
{
    return faultArmed() ? refusedWhileArmed(step, real, end) : SQLITE_OK;
}

// A file the engine opened through this layer: the file's own or its journal (or, while a fault
// is injected, any other), the system's file after it in the same block.
struct WatchedFile {
    sqlite3_file base;
    sqlite3_file* real;
    JournalWatch* watch; // the file's own: owned; a journal: its file's
    bool ownsWatch;
    int flags;           // as the engine opened it, to open it again
    const char* name;
};

constexpr int HeaderSize = int((sizeof(WatchedFile) + 7) & ~size_t(7));

WatchedFile* watched(sqlite3_file* f)
{
    return reinterpret_cast<WatchedFile*>(f);
}

sqlite3_file* realOf(sqlite3_file* f)
{
    return watched(f)->real;
}

#define FORWARD(call)                                                                                                    \
    sqlite3_file* r = realOf(f);                                                                                        \
    if (!r->pMethods)                                                                                                   \
        return SQLITE_IOERR;                                                                                            \
    return r->pMethods->call

int fileClose(sqlite3_file* f)
{
    WatchedFile* w = watched(f);
    if (w->ownsWatch) {
        Registry& r = registry();
        {
            const std::lock_guard<std::mutex> hold(r.mutex);
            r.byJournal.erase(w->watch->journalName);
        }
        delete w->watch;
        w->watch = nullptr;
    }
    sqlite3_file* real = w->real;
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}

int fileRead(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset)
{
    sqlite3_file* r = realOf(f);
    if (!r->pMethods)
        return SQLITE_IOERR;
    if (const int rc = refused(Step::Read, r); rc != SQLITE_OK)
        return rc;
    return r->pMethods->xRead(r, data, amount, offset);
}

int fileSync(sqlite3_file* f, int flags)
{
    sqlite3_file* r = realOf(f);
    if (!r->pMethods)
        return SQLITE_IOERR;
    if (const int rc = refused(Step::Sync, r); rc != SQLITE_OK)
        return rc;
    return r->pMethods->xSync(r, flags);
}

// A write of any file the layer opened: refused first when a fault is injected.
int plainWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset)
{
    sqlite3_file* r = realOf(f);
    if (!r->pMethods)
        return SQLITE_IOERR_WRITE;
    if (const int rc = refused(Step::Write, r, offset + amount); rc != SQLITE_OK)
        return rc;
    return r->pMethods->xWrite(r, data, amount, offset);
}

int fileSize(sqlite3_file* f, sqlite3_int64* size)
{
    FORWARD(xFileSize(r, size));
}

int fileCheckReservedLock(sqlite3_file* f, int* out)
{
    FORWARD(xCheckReservedLock(r, out));
}

int fileControl(sqlite3_file* f, int op, void* arg)
{
    FORWARD(xFileControl(r, op, arg));
}

int fileSectorSize(sqlite3_file* f)
{
    sqlite3_file* r = realOf(f);
    return r->pMethods ? r->pMethods->xSectorSize(r) : 4096;
}

int fileDeviceCharacteristics(sqlite3_file* f)
{
    sqlite3_file* r = realOf(f);
    return r->pMethods ? r->pMethods->xDeviceCharacteristics(r) : 0;
}

int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    sqlite3_file* r = realOf(f);
    if (!r->pMethods || r->pMethods->iVersion < 2 || !r->pMethods->xShmMap)
        return SQLITE_IOERR;
    return r->pMethods->xShmMap(r, region, size, extend, out);
}

int fileShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    sqlite3_file* r = realOf(f);
    if (!r->pMethods || r->pMethods->iVersion < 2 || !r->pMethods->xShmLock)
        return SQLITE_IOERR;
    return r->pMethods->xShmLock(r, offset, n, flags);
}

void fileShmBarrier(sqlite3_file* f)
{
    sqlite3_file* r = realOf(f);
    if (r->pMethods && r->pMethods->iVersion >= 2 && r->pMethods->xShmBarrier)
        r->pMethods->xShmBarrier(r);
}

int fileShmUnmap(sqlite3_file* f, int deleteFlag)
{
    sqlite3_file* r = realOf(f);
    if (!r->pMethods || r->pMethods->iVersion < 2 || !r->pMethods->xShmUnmap)
        return SQLITE_OK;
    return r->pMethods->xShmUnmap(r, deleteFlag);
}

int fileFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out)
{
    sqlite3_file* r = realOf(f);
    *out = nullptr;
    if (!r->pMethods || r->pMethods->iVersion < 3 || !r->pMethods->xFetch)
        return SQLITE_OK;
    return r->pMethods->xFetch(r, offset, amount, out);
}

int fileUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p)
{
    sqlite3_file* r = realOf(f);
    if (!r->pMethods || r->pMethods->iVersion < 3 || !r->pMethods->xUnfetch)
        return SQLITE_OK;
    return r->pMethods->xUnfetch(r, offset, p);
}

int plainTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    FORWARD(xTruncate(r, size));
}

// --- the database file: its locks followed

int mainLock(sqlite3_file* f, int level)
{
    sqlite3_file* r = realOf(f);
    if (!r->pMethods)
        return SQLITE_IOERR_LOCK;
    const int rc = r->pMethods->xLock(r, level);
    if (rc == SQLITE_OK)
        watched(f)->watch->lock = level;
    return rc;
}

int mainUnlock(sqlite3_file* f, int level)
{
    sqlite3_file* r = realOf(f);
    if (!r->pMethods)
        return SQLITE_IOERR_UNLOCK;
    const int rc = r->pMethods->xUnlock(r, level);
    if (rc == SQLITE_OK)
        watched(f)->watch->lock = level;
    return rc;
}

// --- the journal of the connection's own writes

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool untouched(const struct stat& a, const struct stat& b)
{
    return sameFile(a, b) && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec
        && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec
        && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

bool zeroed(const unsigned char* header)
{
    for (int i = 0; i < 28; ++i)
        if (header[i] != 0)
            return false;
    return true;
}

// A journal header the engine would undo a save with: its magic written, which a write's journal
// gets only once it has been synced, before any page reaches the file. One without it (a write the
// disk refused before that, say) holds no save: the engine takes it for no journal and writes over it.
bool holdsSave(const unsigned char* header)
{
    for (int i = 0; i < 8; ++i)
        if (header[i] != 0)
            return true;
    return false;
}

// The header a write gives a journal as it begins it: its sector and page sizes set.
bool beginsJournal(const void* data, int amount, sqlite3_int64 offset)
{
    if (offset != 0 || amount < 28)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    return be32(bytes + 20) != 0 || be32(bytes + 24) != 0;
}

// The first 28 bytes of what lies at the journal's name now; none where it cannot be read.
std::optional<QByteArray> headerAt(const QString& journal)
{
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.read(28);
}

bool holdsNoSave(const QByteArray& header)
{
    return header.size() < 28 || zeroed(reinterpret_cast<const unsigned char*>(header.constData()));
}

// A file put at the journal's name, or into the journal, while it was kept between writes: told
// and kept aside. Whatever judging it meets, nothing is written over it.
int keepAsideFound(JournalWatch& watch)
{
    try {
        keepAsideFoundJournal(watch);
        return SQLITE_OK;
    } catch (const Error& e) {
        watch.failure = e;
    } catch (...) {
        watch.failure = Error(err::CannotOpenFile, QStringLiteral("The journal beside '%1' cannot be kept aside.").arg(watch.path));
    }
    return SQLITE_IOERR_WRITE;
}

void ended(JournalWatch& watch)
{
    if (watch.own == JournalWatch::Own::Live)
        noteJournalEnded(watch, watch.liveNonce);
}

// The journal the engine keeps open between writes, its header zeroed, as its next write begins:
// a file put at its name meanwhile is kept aside, and so is one copied into it; the engine then
// writes a journal of its own at the name.
int lookBeforeWrite(WatchedFile* w)
{
    JournalWatch& watch = *w->watch;
    struct stat now {};
    const bool there = ::stat(QFile::encodeName(watch.journal).constData(), &now) == 0;
    if (there && untouched(now, watch.idle))
        return SQLITE_OK;
    // The file no longer at its name (its folder renamed away or a share dropped for a while, or
    // the file moved or replaced): the write is refused as the engine refuses one that opens its
    // journal then, nothing written, and the journal stays open for the next write, once the
    // folder is back.
    int moved = 0;
    if (watch.file && watch.file->pMethods
        && watch.file->pMethods->xFileControl(watch.file, SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved)
        return SQLITE_READONLY_DBMOVED;
    bool found = false;
    if (there && sameFile(now, watch.idle)) {
        unsigned char header[28] = {};
        const int rc = w->real->pMethods->xRead(w->real, header, 28, 0);
        found = rc == SQLITE_OK && !zeroed(header);
        if (!found)
            return SQLITE_OK;
    } else {
        found = there;
    }
    if (found) {
        if (const int rc = keepAsideFound(watch); rc != SQLITE_OK)
            return rc;
    }
    // What the engine holds open is no longer at the journal's name: it begins one there afresh.
    w->real->pMethods->xClose(w->real);
    int out = 0;
    sqlite3_vfs* system = systemLayer();
    return system->xOpen(system, w->name, w->real, w->flags, &out);
}

int openJournal(WatchedFile* w);

int journalWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset)
{
    WatchedFile* w = watched(f);
    sqlite3_file* r = w->real;
    if (!r->pMethods && beginsJournal(data, amount, offset)) {
        // The journal kept open between writes could not be begun afresh at its name as a write
        // began (its folder took no new file then): it is now, as the engine opens a journal, so
        // that the writes go on once the folder takes files again.
        int out = 0;
        sqlite3_vfs* system = systemLayer();
        int rc = system->xOpen(system, w->name, r, w->flags, &out);
        if (rc == SQLITE_OK)
            rc = openJournal(w);
        if (rc != SQLITE_OK) {
            if (r->pMethods)
                r->pMethods->xClose(r);
            return rc;
        }
    }
    if (!r->pMethods)
        return SQLITE_IOERR_WRITE;
    if (const int rc = refused(Step::Write, r, offset + amount); rc != SQLITE_OK)
        return rc;
    JournalWatch& watch = *w->watch;
    if (beginsJournal(data, amount, offset)) {
        if (watch.own == JournalWatch::Own::Idle) {
            if (const int rc = lookBeforeWrite(w); rc != SQLITE_OK)
                return rc;
            r = w->real;
        }
        watch.own = JournalWatch::Own::Live;
        watch.liveNonce = be32(static_cast<const unsigned char*>(data) + 12);
        const int rc = r->pMethods->xWrite(r, data, amount, offset);
        if (::stat(QFile::encodeName(watch.journal).constData(), &watch.live) != 0)
            watch.live = {};
        return rc;
    }
    const int rc = r->pMethods->xWrite(r, data, amount, offset);
    // The header zeroed as the write ends, for a connection holding the file alone.
    if (rc == SQLITE_OK && offset == 0 && amount == 28 && zeroed(static_cast<const unsigned char*>(data))
        && watch.own == JournalWatch::Own::Live) {
        ended(watch);
        watch.own = JournalWatch::Own::Idle;
        ::stat(QFile::encodeName(watch.journal).constData(), &watch.idle);
    }
    return rc;
}

int journalTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    WatchedFile* w = watched(f);
    sqlite3_file* r = w->real;
    if (!r->pMethods)
        return SQLITE_IOERR_TRUNCATE;
    const int rc = r->pMethods->xTruncate(r, size);
    JournalWatch& watch = *w->watch;
    if (rc == SQLITE_OK && size == 0 && watch.own == JournalWatch::Own::Live) {
        ended(watch);
        watch.own = JournalWatch::Own::Idle;
        ::stat(QFile::encodeName(watch.journal).constData(), &watch.idle);
    }
    return rc;
}

int plainLock(sqlite3_file* f, int level)
{
    FORWARD(xLock(r, level));
}

int plainUnlock(sqlite3_file* f, int level)
{
    FORWARD(xUnlock(r, level));
}

// The database file, its journal, or any other file (opened through the layer while a fault is
// injected).
enum class Kind { Main, Journal, Other };

constexpr sqlite3_io_methods methodsFor(Kind kind)
{
    sqlite3_io_methods m{};
    m.iVersion = 3;
    m.xClose = fileClose;
    m.xRead = fileRead;
    m.xWrite = kind == Kind::Journal ? journalWrite : plainWrite;
    m.xTruncate = kind == Kind::Journal ? journalTruncate : plainTruncate;
    m.xSync = fileSync;
    m.xFileSize = fileSize;
    m.xLock = kind == Kind::Main ? mainLock : plainLock;
    m.xUnlock = kind == Kind::Main ? mainUnlock : plainUnlock;
    m.xCheckReservedLock = fileCheckReservedLock;
    m.xFileControl = fileControl;
    m.xSectorSize = fileSectorSize;
    m.xDeviceCharacteristics = fileDeviceCharacteristics;
    m.xShmMap = fileShmMap;
    m.xShmLock = fileShmLock;
    m.xShmBarrier = fileShmBarrier;
    m.xShmUnmap = fileShmUnmap;
    m.xFetch = fileFetch;
    m.xUnfetch = fileUnfetch;
    return m;
}

constexpr sqlite3_io_methods MainMethods = methodsFor(Kind::Main);
constexpr sqlite3_io_methods JournalMethods = methodsFor(Kind::Journal);
constexpr sqlite3_io_methods OtherMethods = methodsFor(Kind::Other);

// --- the layer

// A journal the engine opens to write, or to roll back once it is judged: one already at the name
// as a write of the connection begins it holds a save the engine would write over.
int openJournal(WatchedFile* w)
{
    JournalWatch& watch = *w->watch;
    sqlite3_file* r = w->real;
    if (w->flags & SQLITE_OPEN_CREATE) {
        // A write's own journal: a journal let in that the engine never opened is no longer so.
        watch.rolledDigest.reset();
        watch.rolledNonce.reset();
    } else if (watch.rolledDigest) {
        const std::optional<quint32> nonce = std::exchange(watch.rolledNonce, std::nullopt);
        const QByteArray judged = *std::exchange(watch.rolledDigest, std::nullopt);
        sqlite3_int64 size = 0;
        const bool sized = r->pMethods->xFileSize(r, &size) == SQLITE_OK;
        const QByteArray now = journalDigest([&](char* into, qint64 want, qint64 offset) -> qint64 {
            if (!sized)
                return -1;
            const qint64 part = std::min<qint64>(want, size - offset);
            if (part <= 0)
                return 0;
            return r->pMethods->xRead(r, into, int(part), offset) == SQLITE_OK ? part : -1;
        });
        if (judged.isEmpty() || now != judged) {
            // Another file was put at the name while the journal was judged: that one was not, and
            // nothing of it is rolled in. Kept aside, the engine looks again (as a busy file asks).
            watch.rolledIn = false;
            if (const int rc = keepAsideFound(watch); rc != SQLITE_OK)
                return rc;
            return SQLITE_BUSY;
        }
        watch.own = nonce ? JournalWatch::Own::Live : JournalWatch::Own::None;
        watch.liveNonce = nonce.value_or(0);
        return SQLITE_OK;
    }
    watch.own = JournalWatch::Own::None;
    if (!(w->flags & SQLITE_OPEN_CREATE))
        return SQLITE_OK;
    sqlite3_int64 size = 0;
    unsigned char header[28] = {};
    if (r->pMethods->xFileSize(r, &size) != SQLITE_OK || size < 28
        || r->pMethods->xRead(r, header, 28, 0) != SQLITE_OK || !holdsSave(header))
        return SQLITE_OK;
    if (const int rc = keepAsideFound(watch); rc != SQLITE_OK)
        return rc;
    r->pMethods->xClose(r);
    int out = 0;
    sqlite3_vfs* system = systemLayer();
    return system->xOpen(system, w->name, r, w->flags, &out);
}

int layerOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    sqlite3_vfs* system = systemLayer();
    const bool main = name && (flags & SQLITE_OPEN_MAIN_DB);
    JournalWatch* owner = name && (flags & SQLITE_OPEN_MAIN_JOURNAL) && (flags & SQLITE_OPEN_READWRITE)
                              ? watchOfJournal(name)
                              : nullptr;
    if (owner && !owner->judging)
        owner = nullptr;
    // Any other file is the system's own, in the same place; while a fault is injected, its
    // steps are counted too.
    if (!main && !owner && !faultArmed())
        return system->xOpen(system, name, file, flags, outFlags);
    auto* w = watched(file);
    w->base.pMethods = nullptr;
    w->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + HeaderSize);
    w->real->pMethods = nullptr;
    w->watch = owner;
    w->ownsWatch = false;
    w->flags = flags;
    w->name = name;
    int rc = system->xOpen(system, name, w->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (w->real->pMethods)
            w->real->pMethods->xClose(w->real);
        return rc;
    }
    if (!main && !owner) {
        w->base.pMethods = &OtherMethods;
        return SQLITE_OK;
    }
    if (main) {
        auto* watch = new JournalWatch;
        watch->journalName = sqlite3_filename_journal(name);
        watch->journal = QFile::decodeName(watch->journalName);
        watch->file = w->real;
        w->watch = watch;
        w->ownsWatch = true;
        Registry& r = registry();
        {
            const std::lock_guard<std::mutex> hold(r.mutex);
            r.byJournal[watch->journalName] = watch;
        }
        w->base.pMethods = &MainMethods;
        return SQLITE_OK;
    }
    w->base.pMethods = &JournalMethods;
    rc = openJournal(w);
    if (rc != SQLITE_OK) {
        // A failed open holds nothing: the engine takes a file with methods for one it holds, and
        // would write over or delete what lies at the name as its own journal.
        if (w->real->pMethods)
            w->real->pMethods->xClose(w->real);
        w->base.pMethods = nullptr;
    }
    return rc;
}

int layerDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    sqlite3_vfs* system = systemLayer();
    JournalWatch* watch = watchOfJournal(name);
    if (!watch || !watch->judging)
        return system->xDelete(system, name, syncDir);
    const JournalWatch::Own own = std::exchange(watch->own, JournalWatch::Own::None);
    if (own == JournalWatch::Own::Live)
        noteJournalEnded(*watch, watch->liveNonce);
    if (own != JournalWatch::Own::Idle)
        return system->xDelete(system, name, syncDir);
    // The journal kept between writes, deleted as the connection lets the file go: what lies at
    // its name is looked at first.
    struct stat now {};
    if (::stat(name, &now) != 0)
        return SQLITE_OK;
    if (!untouched(now, watch->idle)) {
        const std::optional<QByteArray> header = headerAt(watch->journal);
        if (!sameFile(now, watch->idle) || !header || !holdsNoSave(*header)) {
            // Deleted nothing: kept aside, or left as it is where that fails.
            keepAsideFound(*watch);
            return SQLITE_OK;
        }
    }
    return system->xDelete(system, name, syncDir);
}

int layerAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    sqlite3_vfs* system = systemLayer();
    const int rc = system->xAccess(system, name, flags, out);
    if (rc != SQLITE_OK || !*out || flags != SQLITE_ACCESS_EXISTS)
        return rc;
    // The engine asks under its shared lock first, then once more holding the file alone: only
    // then has it found the journal hot, and no other connection can roll it back or write.
    JournalWatch* watch = watchOfJournal(name);
    if (!watch || !watch->judging || watch->lock != SQLITE_LOCK_EXCLUSIVE)
        return rc;
    try {
        if (!judgeLeftJournal(*watch))
            *out = 0;
        return SQLITE_OK;
    } catch (const Error& e) {
        watch->failure = e;
    } catch (...) {
        watch->failure = Error(err::DiskIO, QStringLiteral("Disk or network error while using '%1'.").arg(watch->path));
    }
    return SQLITE_IOERR_ACCESS;
}

int layerFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    sqlite3_vfs* system = systemLayer();
    return system->xFullPathname(system, name, size, out);
}

void* layerDlOpen(sqlite3_vfs*, const char* name)
{
    sqlite3_vfs* system = systemLayer();
    return system->xDlOpen(system, name);
}

void layerDlError(sqlite3_vfs*, int size, char* out)
{
    sqlite3_vfs* system = systemLayer();
    system->xDlError(system, size, out);
}

void (*layerDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void)
{
    sqlite3_vfs* system = systemLayer();
    return system->xDlSym(system, handle, symbol);
}

void layerDlClose(sqlite3_vfs*, void* handle)
{
    sqlite3_vfs* system = systemLayer();
    system->xDlClose(system, handle);
}

int layerRandomness(sqlite3_vfs*, int size, char* out)
{
    sqlite3_vfs* system = systemLayer();
    return system->xRandomness(system, size, out);
}

int layerSleep(sqlite3_vfs*, int microseconds)
{
    sqlite3_vfs* system = systemLayer();
    return system->xSleep(system, microseconds);
}

int layerCurrentTime(sqlite3_vfs*, double* now)
{
    sqlite3_vfs* system = systemLayer();
    return system->xCurrentTime(system, now);
}

int layerGetLastError(sqlite3_vfs*, int size, char* out)
{
    sqlite3_vfs* system = systemLayer();
    return system->xGetLastError ? system->xGetLastError(system, size, out) : 0;
}

int layerCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now)
{
    sqlite3_vfs* system = systemLayer();
    if (system->iVersion >= 2 && system->xCurrentTimeInt64)
        return system->xCurrentTimeInt64(system, now);
    double days = 0;
    const int rc = system->xCurrentTime(system, &days);
    *now = sqlite3_int64(days * 86400000.0);
    return rc;
}

sqlite3_vfs* makeLayer()
{
    sqlite3_vfs* system = systemLayer();
    if (!system)
        return nullptr;
    static sqlite3_vfs layer{};
    layer.iVersion = 2;
    layer.szOsFile = HeaderSize + system->szOsFile;
    layer.mxPathname = system->mxPathname;
    layer.zName = LayerName;
    layer.xOpen = layerOpen;
    layer.xDelete = layerDelete;
    layer.xAccess = layerAccess;
    layer.xFullPathname = layerFullPathname;
    layer.xDlOpen = layerDlOpen;
    layer.xDlError = layerDlError;
    layer.xDlSym = layerDlSym;
    layer.xDlClose = layerDlClose;
    layer.xRandomness = layerRandomness;
    layer.xSleep = layerSleep;
    layer.xCurrentTime = layerCurrentTime;
    layer.xGetLastError = layerGetLastError;
    layer.xCurrentTimeInt64 = layerCurrentTimeInt64;
    if (sqlite3_vfs_register(&layer, 0) != SQLITE_OK)
        return nullptr;
    return &layer;
}

} // namespace

const char* journalWatchingLayer()
{
    static sqlite3_vfs* const layer = makeLayer();
    return layer ? LayerName : nullptr;
}

JournalWatch* journalWatchOf(sqlite3* db)
{
    sqlite3_file* file = nullptr;
    if (!db || sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || file->pMethods != &MainMethods)
        return nullptr;
    return watched(file)->watch;
}

void noteJournalEnded(JournalWatch& watch, quint32 nonce)
{
    constexpr size_t Kept = 64;
    const std::lock_guard<std::mutex> hold(registry().mutex);
    watch.ended.push_back(nonce);
    if (watch.ended.size() > Kept)
        watch.ended.pop_front();
}

bool journalEndedHere(const QString& journal, quint32 nonce)
{
    Registry& r = registry();
    const std::lock_guard<std::mutex> hold(r.mutex);
    for (const auto& [name, watch] : r.byJournal)
        if (watch->journal == journal && std::find(watch->ended.cbegin(), watch->ended.cend(), nonce) != watch->ended.cend())
            return true;
    return false;
}

} // namespace velmora::db::detail

namespace velmora::db::testing {

void injectFileFault(FileFault fault, int nth)
{
    using namespace detail;
    FaultState& f = faults();
    {
        const std::lock_guard<std::mutex> hold(f.mutex);
        f.fault = fault;
        f.nth = nth;
        f.seen = 0;
        f.refused = 0;
    }
    f.armed.store(true);
    // Files opened by name alone (copies, backups, new files) come through the layer meanwhile.
    if (journalWatchingLayer())
        sqlite3_vfs_register(sqlite3_vfs_find(journalWatchingLayer()), 1);
}

void liftFileFault()
{
    using namespace detail;
    faults().armed.store(false);
    if (journalWatchingLayer())
        sqlite3_vfs_register(systemLayer(), 1);
}

int refusedFileSteps()
{
    detail::FaultState& f = detail::faults();
    const std::lock_guard<std::mutex> hold(f.mutex);
    return f.refused;
}

} // namespace velmora::db::testing
