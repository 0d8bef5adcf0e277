/*
 * Tests for the file and then for its table before making either, so a repeated call creates
 * neither twice.
 */
#include "database/schema/WebPagesDatabase.h"

#include "database/schema/MeetSchema.h"
#include "database/session/SideDatabases.h"
#include "platform/db/Database.h"
#include "platform/files/Folders.h"

#include <QDir>
#include <QFileInfo>

namespace velmora::database {

bool CreateWebPagesDatabase(const QString& folder, const db::OpenNotice& told)
{
    try {
        const QString path =
            QDir(folder.isEmpty() ? files::programFolder() : folder).filePath(QString::fromLatin1(WebPagesFileName));
        db::Database database = QFileInfo::exists(path) ? OpenProgramDatabase(path, db::OpenMode::Shared, told)
                                                        : db::Database::create(path);
        const db::TableDef favourites = WebPagesTable();
        // A file created just now and an existing one without the table both get it here.
        if (!database.hasTable(favourites.name))
            database.createTable(favourites);
        return true;
    } catch (const db::Error&) {
        // Only db::Error turns into false; an exception of another type passes on to the caller.
        return false;
    }
}

} // namespace velmora::database
