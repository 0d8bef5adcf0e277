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

// Makes the lines of the event round numbered `from` to `to` (their heat_seq) a heading of
// `level`: 1 the column headings of a list, 2 a heading under them (a division, a sex) or a line
// that leads on to the column headings. The printout keeps a heading with the first lines it
// heads and prints the headings of levels 1 and 2 again at the top of every further page of the
// round, a heading replacing the one of its level (and those under it) printed before it.
void SetPlainHeadingLevel(db::Database& reports, qint64 eventRound, float from, float to, int level);

// Sets the look-ahead of the event round's line numbered `seq` (its heat_seq): the lines, from it
// on, that go to one page together.
void SetPlainLookAhead(db::Database& reports, qint64 eventRound, float seq, float lookAhead);

// Marks the event round's line numbered `seq` as the title of a block that is no event (a table
// of team scores): printed again at the top of a page the block goes on to, it is marked as
// continued there, as an event's title is.
void MarkPlainBlockTitle(db::Database& reports, qint64 eventRound, float seq);

} // namespace velmora::reports
