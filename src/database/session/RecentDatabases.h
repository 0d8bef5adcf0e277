#pragma once

#include "platform/files/ProgramFiles.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace velmora::database {

// zorvdb.mem in the program folder: the meet databases opened last, most recent first.
using files::recentDatabaseFile;

// Reads the recent-database list into `list` (exactly 10 entries after a read of the file;
// entries at and after `count` are empty), dropping databases whose files are gone. With
// addCurrent, the current database (folder, separator, file name) goes first, is not repeated,
// and the file is written anew with the list. `showMenu`, when given, gets the entries to show
// in the File menu. `held`, when it holds any, is the list as the program holds it while the file
// lags behind it (its last write refused): the list is read from it instead of the file, so that
// no meet opened meanwhile drops off. `refused`, when given, gets why the file could not be
// written (empty when it was, or was not to be).
void UpdateRecentDatabaseList(QStringList& list, int& count, const QString& folder, const QString& fileName,
                              bool addCurrent, const std::function<void(const QStringList&)>& showMenu = {},
                              const QStringList& held = {}, QString* refused = nullptr);

// DAlogin.mem in the program folder: the user name last used with the online-entry service.
QString onlineLoginFile();
// Replaces `lines` with one entry: the remembered user name, trimmed (a blank when none).
// Creates the file with a blank line when it is missing. File failures are thrown as
// errors::Error.
bool ReadOnlineLoginFile(QStringList& lines);
// Writes the lines the online-entry log-in holds (line 1 the user name; never a password) to
// DAlogin.mem, through a temporary file. File failures are thrown as errors::Error.
void WriteOnlineLoginFile(const QStringList& lines);

} // namespace velmora::database
