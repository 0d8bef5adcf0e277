#pragma once

#include <QString>
#include <QStringList>

namespace velmora::db {

// Every file the program writes under one name and then renames into place goes through these
// steps, so a power cut leaves either the old file or the complete new one.

// A hidden name beside `path` for a file being written: ".<file>.<host>-<pid>-<random>.<kind>",
// held for as long as this lives. The hold is a lock on a small file of the same name and ".live"
// beside it, which the system drops with the process however it ends: a sweep removes what a
// name's writer left only when nobody holds that lock, so it never takes the files of a process
// that still runs, on this computer or on another one with the same machine id (a cloned disk)
// sharing the folder. The computer in the name keeps each computer to its own leftovers. The
// folder is noted in the leftover register (when one is set), so the next start sweeps it even
// when no meet there is opened again. The file itself is the caller's to rename or remove.
class TemporaryName {
public:
    TemporaryName() = default;
    TemporaryName(const QString& path, const char* kind);
    ~TemporaryName();
    TemporaryName(TemporaryName&& other) noexcept;
    TemporaryName& operator=(TemporaryName&& other) noexcept;
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;

    const QString& path() const { return m_path; }

private:
    friend class ScratchFolder;
    // The name in `folder` without noting the folder (the system's temporary folder is swept anyway).
    TemporaryName(const QString& folder, const QString& base, const char* kind);
    void hold(const QString& folder, const QString& base, const char* kind);
    void release();
    QString m_path;
    int m_fd = -1;
};

// A folder of its own in the system's folder for temporary files, removed with what it holds
// when this goes. Named and held as the temporary files are, so what a killed run left is swept.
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
    TemporaryName m_name;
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

// The `n`th name under which a copy of a database file of the `kind` given is kept beside it:
// "<name>.<kind>.mdb", then "<name>.<kind>-2.mdb" and on.
QString keptName(const QString& path, QLatin1StringView kind, int n);
// That of a damaged database file: "<name>.damaged.mdb", then "<name>.damaged-2.mdb" and on.
QString damagedName(const QString& path, int n);

// A database file the program cannot use, renamed aside under the first damaged name that is free,
// and what lay beside it (a journal, a log and its index) under that name's: nothing of those can
// be judged against a file so damaged, and none may go into the file made in its place. Throws
// Error(CannotOpenFile) when the file cannot be moved; what cannot be moved with it stays.
struct SetAside {
    QString file;
    QStringList beside; // what went with it, in its new names
};
SetAside setAsideDamaged(const QString& path);

} // namespace velmora::db
