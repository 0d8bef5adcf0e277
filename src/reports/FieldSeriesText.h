#pragma once

#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"

#include <QString>

namespace velmora::reports {

// Appends an athlete's horizontal attempts 1 to 6 (SeriesHoriz) to `line`: each shown attempt as
// its mark (and, for long and triple jumps with wind readings kept, its wind in brackets or
// "(NWI)"); an attempt without a row as " x " (1 to 3) or four blanks (4 to 6). `shown` counts the
// attempts with a mark or status. False after "Error creating horizonatal field series results: ".
bool FormatFieldSeriesHorizontal(QString& line, int& shown, db::Database& meet, const QString& measure,
                                 const QString& eventStroke, qint64 athNo, qint64 eventPtr, qint64 multPtr,
                                 const QString& roundLtr, const common::MeetServices& services, ui::Prompt& prompt);

// Appends the bar heights a vertical jumper met (1.85 for 185) to `heights` and the attempt codes
// under them to `codes`, five characters per column. Rows are matched to the flight's columns by
// height, or by column with `byColumn`. `columnsUsed` is the highest column the athlete has a
// code in. False after "Error creating vertical field series results: ".
bool FormatFieldSeriesVertical(QString& heights, QString& codes, int& columnsUsed, db::Database& meet, int flightNo,
                               qint64 athNo, qint64 eventPtr, qint64 multPtr, const QString& roundLtr, bool byColumn,
                               ui::Prompt& prompt);

} // namespace velmora::reports
