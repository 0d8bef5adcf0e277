// The floor's share of a printout of the heading alone over rows just written: the rows read
// back in the order of their key (the last column) and one page with the title written to a PDF
// file, as the printout reads the work table in its sort order and writes its one page.
#pragma once

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include "support/SqliteChecked.h"

#include <sqlite3.h>

#include <string>

namespace velmora::bench {

// False when the rows could not be read back or the file not written.
inline bool headingPageFloor(const QString& scratch, int columns, const QString& title, const QString& pdf)
{
    sqlite3* db = nullptr;
    const std::string key = "c" + std::to_string(columns - 1);
    const bool read = sqlite3_open_v2(scratch.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && readEveryColumn(db, ("SELECT " + key + " FROM rows ORDER BY " + key).c_str()) >= 0;
    sqlite3_close(db);
    QFile file(pdf);
    if (!read || !file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter writer(&file);
    QPainter painter(&writer);
    painter.drawText(QPointF(writer.logicalDpiX() / 2.0, writer.logicalDpiY() / 2.0), title);
    return true;
}

} // namespace velmora::bench
