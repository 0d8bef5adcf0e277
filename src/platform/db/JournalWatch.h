#pragma once

#include "platform/db/Database.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <deque>
#include <functional>
#include <optional>

namespace velmora::db::detail {

// A database file of the program as its connection reads and writes it through the layer's own
// file layer, which the engine asks whether a journal lies beside the file before it rolls one
// in, and through which it writes and deletes its own: so every journal the engine would roll
// into the file, or write over, or delete, is judged first, at the open, in every transaction of
// a shared connection, as a connection that holds the file alone writes, and as it closes.
struct JournalWatch {
    // Set by the file layer as the engine opens the file.
    QString journal;                   // the journal's name as the engine gives it
    const char* journalName = nullptr; // the engine's own text of that name, which it hands on
    sqlite3_file* file = nullptr;      // the file itself, read without any lock of the engine's
    int lock = SQLITE_LOCK_NONE;       // the engine's lock on it, as this connection holds it

    // Set by the layer once the connection is made: whether what lies beside the file is judged,
    // the file's name as the program gives it, and the check a copy of the file with the journal
    // rolled in must pass before the journal goes into the file itself.
    bool judging = false;
    QString path;
    CopyCheck check;
    // Hears, in words for the user, what was done with a file found beside the file: inside the
    // engine's step that met it, so it keeps the text to be said later. None: kept in `waiting`.
    OpenNotice told;
    QStringList waiting;
    // A judgement that ended the engine's step (damage, a copy that could not be written): the
    // error to give for the step's failure.
    std::optional<Error> failure;
    // The file's own journal was let in to be rolled back, since this was last cleared.
    bool rolledIn = false;

    // The journal of this connection's own writes: none open, one of a write under way, or one
    // kept open between writes with its header zeroed (a connection holding the file alone),
    // as it was when its last write ended.
    enum class Own { None, Live, Idle };
    Own own = Own::None;
    quint32 liveNonce = 0;                   // the random number the journal under way began with
    struct stat live {};                     // that journal's file, as its write began it
    std::optional<quint32> rolledNonce;      // that of the journal let in to be rolled back
    std::optional<QByteArray> rolledDigest;  // a digest of the journal let in, as it was judged
    struct stat idle {};
    std::deque<quint32> ended; // see noteJournalEnded

    void tell(const QString& text);
};

// The name of that file layer, made known to the engine on first use.
const char* journalWatchingLayer();
// The watch of a connection opened through it; null for any other.
JournalWatch* journalWatchOf(sqlite3* db);

// Journals whose writes ended on a connection (committed or rolled back), by the random number each
// began with, kept while it is open: a journal at the file's name that begins with one of those, as
// a connection of this process to the file still knows it, is a copy of that journal, put there
// since its write ended.
void noteJournalEnded(JournalWatch& watch, quint32 nonce);
bool journalEndedHere(const QString& journal, quint32 nonce);

// The judge, in LeftJournal.cpp. As the engine, holding the file alone and finding no writer on
// it, is about to roll the journal beside it into it: whether it may (the file's own, tried on a
// copy first, another program's with the file as it was found kept beside it); else it is kept
// aside and the file stays as it is. Told through the watch; throws Error where the file as it
// was found is damaged too, or a copy cannot be written.
bool judgeLeftJournal(JournalWatch& watch);
// A digest of a journal's bytes as read from `read` (each call fills a part of the buffer it is
// given from `offset` on and says how much: 0 at the end, less than 0 on failure); empty when it
// cannot be read.
QByteArray journalDigest(const std::function<qint64(char* into, qint64 size, qint64 offset)>& read);
// A journal at the file's journal name that this connection's writes did not leave, found as the
// engine would write over it or delete it: no save of it reached the file, which this connection
// has held since it last looked for a journal (alone, or for its write under way). Kept aside as
// any other that is not the file's own, and said.
void keepAsideFoundJournal(JournalWatch& watch);

} // namespace velmora::db::detail
