#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace velmora::reports {

// Adds one line of fixed-pitch results text to the report table `resultsplain`: raises the line
// counter by one and stores it as the line's heat_seq, with the first 132 characters of the text.
// An empty heading (or one of blanks) and any other empty text are stored as a single blank.
// True when the line is stored; a database error is thrown to the caller.
bool AddPlainTextLine(db::Database& reports, float& lineCounter, int lookAhead, qint64 eventKey,
                      const QString& eventName, qint64 eventRound, const QString& indRel, const QString& eventNumLtr,
                      const QString& roundLtr, const QString& lineKind, const QString& heading,
                      const QString& lineText, const QString& advancementFormula);

} // namespace velmora::reports
