/*
 * Writes a finished export's lines out in one go, keeps its whole seconds and tells blank records
 * from filled ones.
 */
#include "interchange/ExportWork.h"

#include "platform/errors/Error.h"
#include "platform/files/TextFile.h"

#include <cmath>

namespace velmora::interchange {

void ExportWorkFile::commit() const
{
    QString error;
    if (!files::writeLines(m_path, m_lines, &error))
        throw errors::Error(errors::err::FileAccess, error);
}

bool ElapsedSeconds::grew()
{
    // Rounded to the nearest second, not cut off: 1499 ms gives 1, 1500 ms gives 2.
    const qint64 seconds = std::llround(double(m_clock.elapsed()) / 1000.0);
    if (seconds <= m_shown)
        return false;
    m_shown = seconds;
    return true;
}

bool RecordHasContent(const QString& line)
{
    for (qsizetype i = 2; i < line.size() && i < 118; ++i) {
        if (line.at(i) != QLatin1Char(' '))
            return true;
    }
    return false;
}

} // namespace velmora::interchange
