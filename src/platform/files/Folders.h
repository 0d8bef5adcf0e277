#pragma once

#include <QString>

namespace velmora::files {

// The program folder: a writable per-user folder (settings files, the report database, the
// reports folder, support databases), filled from the installed resources on first start.
QString programFolder();
// The default folder for meet databases (~/zorvs).
QString meetFolder();
// The installed, read-only resources the program folder is filled from.
QString resourcesFolder();

// Creates both folders when missing and copies into the program folder every resource file
// that is not there yet. Returns false (with a reason) when a folder cannot be made.
bool prepareFolders(QString* error = nullptr);

// For tests: put the program and meet folders elsewhere (empty strings restore the defaults).
void overrideFolders(const QString& programFolder, const QString& meetFolder);
void overrideResourcesFolder(const QString& folder);

} // namespace velmora::files
