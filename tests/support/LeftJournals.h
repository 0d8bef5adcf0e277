#pragma once

#include <QByteArray>
#include <QString>

namespace velmora::test {

// What a write cut short leaves on disk (a program killed, a stick pulled): a database's file and
// its journal in the middle of a large change whose pages have begun to reach the file, the
// journal's header written. Taken of a copy of the database at `path`, which stays as it is:
// `sql` (statements of its engine, run in one transaction) changes the copy.
struct UnfinishedWrite {
    QByteArray file;
    QByteArray journal;
};
UnfinishedWrite unfinishedWrite(const QString& path, const QString& sql);

// The whole content of a file; empty when it cannot be read.
QByteArray fileBytes(const QString& path);
// Writes `bytes` as the whole content of the file at `path`.
bool writeBytes(const QString& path, const QByteArray& bytes);

} // namespace velmora::test
