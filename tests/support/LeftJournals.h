#pragma once

#include <QByteArray>
#include <QString>

namespace velmora::test {

// What a write cut short leaves on disk (a program killed, a stick pulled): a database's file and
// its journal in the middle of a large change whose pages have begun to reach the file, the
// journal's header written. Taken of a copy of the database at `path`, which stays as it is:
// `sql` (statements of its engine, run in one transaction) changes the copy.
// Cut in the middle of another program's changes (their pages reaching the file as the engine's
// cache spills them, the file's first page not yet saved in the journal); or in a commit, this
// program's (marked as the layer marks its writes), its earlier version's or another program's:
// the journal holds the first page as the write found it, and the file has that page as the commit
// writes it first, before the other pages.
struct UnfinishedWrite {
    QByteArray file;
    QByteArray journal;
};
enum class CutIn { Changes, Commit, EarlierVersionsCommit, AnotherProgramsCommit };
UnfinishedWrite unfinishedWrite(const QString& path, const QString& sql, CutIn cut = CutIn::Changes);
// The mark the program's earlier version left in the header with a write that found the mark
// `found` there: its lower half first.
quint32 earlierVersionsMark(quint32 found);

// What a tool that put a copy of the database at `path` into write-ahead log mode and changed it
// with `sql` leaves on disk when it stops before closing the copy: the copy's file (its header
// saying it keeps a log), its "-wal" holding the change and its "-shm". The database at `path`
// stays as it is.
struct LeftLog {
    QByteArray file;
    QByteArray log;
    QByteArray index;
};
LeftLog leftLog(const QString& path, const QString& sql);

// Whether two states of a database file hold the same, byte for byte but for the header's change
// counter and the mark of the program's writes, which an open that rolled a journal back moves on.
bool sameButHeaderMarks(const QByteArray& a, const QByteArray& b);
// The mark of the program's writes in a database file's header.
quint32 headerMark(const QByteArray& file);

// The whole content of a file; empty when it cannot be read.
QByteArray fileBytes(const QString& path);
// Writes `bytes` as the whole content of the file at `path`.
bool writeBytes(const QString& path, const QByteArray& bytes);

} // namespace velmora::test
