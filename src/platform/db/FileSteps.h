#pragma once

#include <QString>

namespace velmora::db {

// Every file the program writes under one name and then renames into place goes through these
// steps, so a power cut leaves either the old file or the complete new one.

// A hidden name beside `path` for a file being written: ".<file>.<host>-<pid>-<random>.<kind>".
// The computer and process in the name let a later run tell a leftover of a killed run from a file
// another process is still writing.
QString temporaryPathBeside(const QString& path, const char* kind);

// Writes the file's data to disk; throws DiskIO when the disk refuses.
void syncFile(const QString& path);
// Writes a folder's entries (a rename into it) to disk.
void syncFolder(const QString& folder);

// Renames `from` to `to` and syncs the folder. With replace false an existing `to` is never
// replaced (false, errno EEXIST). Returns false with errno set on failure.
bool renameIntoPlace(const QString& from, const QString& to, bool replace);

// Removes a file and the journals SQLite may have left beside it.
void removeWithJournals(const QString& path);

} // namespace velmora::db
