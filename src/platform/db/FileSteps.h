#pragma once

#include <QString>

namespace velmora::db {

// Every file the program writes under one name and then renames into place goes through these
// steps, so a power cut leaves either the old file or the complete new one.

// A hidden name beside `path` for a file being written: ".<file>.<host>-<pid>-<random>.<kind>".
// The computer and process in the name let a later run tell a leftover of a killed run from a file
// another process is still writing. The folder is noted in the leftover register (when one is
// set), so the next start sweeps it even when no meet there is opened again.
QString temporaryPathBeside(const QString& path, const char* kind);

// A folder of its own in the system's folder for temporary files, removed with what it holds
// when this goes. Named as the temporary files are, so what a killed run left is swept.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    QString errorString() const { return m_error; }
    QString path() const { return m_path; }
    QString filePath(const QString& name) const;

private:
    QString m_path;
    QString m_error;
};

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
