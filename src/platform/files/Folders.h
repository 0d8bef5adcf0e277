#pragma once

#include <QString>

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
// version in the program folder when there is one, else the installed file (which may be
// missing), so a file fixed in a new version reaches every user who never changed it.
QString resourceFile(const QString& relativePath);

// Creates the program folder (with its reports folder, home of the report database) and the
// meet folder when missing. Returns false (with a reason) when a folder cannot be made.
bool prepareFolders(QString* error = nullptr);

// For tests: put the program and meet folders elsewhere (empty strings restore the defaults).
void overrideFolders(const QString& programFolder, const QString& meetFolder);
void overrideResourcesFolder(const QString& folder);

} // namespace velmora::files
