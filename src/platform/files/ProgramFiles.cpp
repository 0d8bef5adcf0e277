/*
 * Builds the full paths of the program's own files by joining fixed names to programFolder(). The
 * folder is asked for at each call, so an override applies at once; nothing is created or checked
 * for existence.
 */
#include "platform/files/ProgramFiles.h"

#include "platform/files/Folders.h"

#include <QDir>

namespace velmora::files {

QString systemSettingsFile() { return QDir(programFolder()).filePath(SystemSettingsFileName); }

QString recentDatabaseFile() { return QDir(programFolder()).filePath(RecentDatabasesFileName); }

QString systemDatabaseFile() { return QDir(programFolder()).filePath(SystemDatabaseFileName); }

QString translationDatabaseFile() { return QDir(programFolder()).filePath(TranslationDatabaseFileName); }

QString reportsFolder() { return QDir(programFolder()).filePath(ReportsFolderName); }

QString reportDatabaseFile() { return QDir(reportsFolder()).filePath(ReportDatabaseFileName); }

} // namespace velmora::files
