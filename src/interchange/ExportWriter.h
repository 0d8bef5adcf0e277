#pragma once

// What every writer of an interchange or results file shares: the opening lines, the counts the
// counts window hears, the team records held back until the team's first athlete or relay, the
// work file that is written only when complete. A file format's writer builds on this and
// writes its own lines only; a file that is not of fixed-width interchange lines (the semicolon
// and the web files) has a writer of its own.
#include "interchange/EntriesExport.h"
#include "interchange/ExportWork.h"

#include <QString>
#include <QStringList>

namespace velmora::interchange {

// The column list of a SELECT that names what it reads: each column once, in the given order.
QString SelectColumns(const QStringList& columns);

} // namespace velmora::interchange
