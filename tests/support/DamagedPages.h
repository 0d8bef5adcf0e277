#pragma once

#include <QByteArray>
#include <QString>

namespace velmora::test {

// Swaps the pointers of two neighbouring cells on the first leaf page of `table`'s own b-tree, as
// a bad sector or a half-copied file can leave it: every row still reads, one by one, but the
// page holds two of them out of order (the engine's full check: "Rowid n out of order"). Returns
// the rowid that then comes after a greater one, or 0 when the table has no leaf of two cells.
qint64 putTwoRowsOutOfOrder(const QString& path, const QString& table);
// The same on a meet's athletes, given 60 of them first so that their table has pages of its own.
qint64 putTwoAthletesOutOfOrder(const QString& meetPath);
// The same on the first leaf of two entries or more of an index, named as the engine names it
// ("Athlete!athno"): every row of its table still reads, but a search through the index misses
// one of the two (the engine's full check: "row n missing from index ..."). Returns the rowid of
// the row whose entry then comes after a greater one, or 0 when the index has no such leaf.
qint64 putTwoIndexEntriesOutOfOrder(const QString& path, const QString& index);

// Garbage over the last leaf page of `table`'s own b-tree (a bad sector, say): the open's reads
// never meet it, a read of the rows it held does ("database disk image is malformed"). Returns
// the page's number, 0 when the table has no leaf of its own.
qint64 damageLeafOf(const QString& path, const QString& table);

// Runs `sql` on the file at `path` through the engine alone, as another program changes a file
// with this one closed (its triggers and views on, none of this program's checks). The engine's
// complaint, empty when it all ran.
QString runAsAnotherProgram(const QString& path, const QByteArray& sql);

} // namespace velmora::test
