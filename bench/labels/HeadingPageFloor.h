// The floor's share of a printout of the heading alone over rows just written: the rows read
// back in the order of their key (the last column) and one page with the title written to a PDF
// file, as the printout reads the work table in its sort order and writes its one page.
#pragma once

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <sqlite3.h>

#include <string>

namespace velmora::bench {

inline void headingPageFloor(const QString& scratch, int columns, const QString& title, const QString& pdf)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(scratch.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const std::string key = "c" + std::to_string(columns - 1);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, ("SELECT " + key + " FROM rows ORDER BY " + key).c_str(), -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        sqlite3_column_text(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    QFile file(pdf);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QPdfWriter writer(&file);
    QPainter painter(&writer);
    painter.drawText(QPointF(writer.logicalDpiX() / 2.0, writer.logicalDpiY() / 2.0), title);
}

} // namespace velmora::bench
