#pragma once

#include <QString>
#include <QStringList>

namespace velmora::files {

// The program folder: a writable per-user folder for what the program and the user write
// (settings files, the report database, support databases) and the user's own versions of
// shipped files.
QString programFolder();
// The default folder for meet databases (~/zorvs).
QString meetFolder();
// The installed, read-only resources: report templates, help pages, data.
QString resourcesFolder();
// A shipped file by its path under the resources ("reports/zorvadmin.rpt"): the user's own
// version in the program folder when there is one, else the file of an installed update package
// newer than the program, else the installed file (which may be missing), so a file fixed in a
// new version reaches every user who never changed it.
QString resourceFile(const QString& relativePath);
// The folders a shipped file is looked for in, in that order (the user's own, an update's, the
// installed program's).
QStringList resourceSearchFolders();

// The program's version, the release label it prints ("1.2Lb"); its package has the same.
QString programVersion();
// Compares two versions as Debian's package tools order them ("1.10.2" after "1.9", "1.2Lb"
// after "1.2La" and "1.2", before "1.3"): negative, 0 or positive.
int compareVersions(const QString& a, const QString& b);
// Where installed update packages keep their files: "update" in the program folder, with the
// package's version in its VERSION file.
QString updateFolder();
// The version of the installed update; empty when none is installed.
QString installedUpdateVersion();
// The update folder while its update is newer than the program; empty otherwise.
QString activeUpdateFolder();
// An update is installed beside the update folder ("update.new") and put in its place in one
// rename, the one before kept as "update.old" meanwhile: puts back what an install cut off
// before its last rename left, and removes the rest (run at start-up and before an install).
void recoverUpdateFolder();

// Creates the program folder (with its reports folder, home of the report database) and the
// meet folder when missing. Returns false (with a reason) when a folder cannot be made.
bool prepareFolders(QString* error = nullptr);

// For tests: put the program and meet folders elsewhere (empty strings restore the defaults).
void overrideFolders(const QString& programFolder, const QString& meetFolder);
void overrideResourcesFolder(const QString& folder);

} // namespace velmora::files
