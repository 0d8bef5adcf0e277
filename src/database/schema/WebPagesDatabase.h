#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace velmora::database {

// Makes sure the web-favourites database exists in the given folder (the program folder by
// default) and holds its favourites table: creates the file when missing, adds the table when
// the file lacks it. True when the table is there afterwards; False, with no message, on any
// failure. The database is not kept open. An existing file is opened as every program-folder
// database is (OpenProgramDatabase), `told` hearing what it did with a journal beside it.
bool CreateWebPagesDatabase(const QString& folder = QString(), const db::OpenNotice& told = {});

} // namespace velmora::database
