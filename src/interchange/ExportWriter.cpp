#include "interchange/ExportWriter.h"

#include <QSet>

namespace velmora::interchange {

QString SelectColumns(const QStringList& columns)
{
    QStringList named;
    QSet<QString> seen;
    for (const QString& column : columns) {
        const QString key = column.toLower();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        named << column;
    }
    return named.join(QStringLiteral(", "));
}

} // namespace velmora::interchange
