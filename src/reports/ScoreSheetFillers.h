#pragma once

#include "common/HeatArray.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

namespace velmora::reports {

// Lines a field score sheet holds, by the paper-size setting (0 letter, 1 legal, 2 A4) and the
// round's field type ("V" vertical jumps; any other code the horizontal jumps and throws).
// A paper size outside 0 to 2 keeps `previous`.
int ScoreSheetLines(int paperSize, const QString& fieldType, int previous);

// What the filler rows of a round copy from the round being written.
struct ScoreSheetRound {
    QString fieldType;
    float heatSeq = 0;      // the flight's own sequence number
    qint64 roundSeq = 0;    // the round's running number in the run
    qint64 subEventPtr = 0; // 0 for a plain event
    QString trkField;
    float eventDist = 0;
    int roundCount = 1;
    int heatCount = 0;
    QString headingLabel;   // used as the heat note unless blank
    int annotationLines = 0; // comment, record, standard and qualifying lines over the round
    QStringList barHeights;  // a vertical jump's: the flight's heights over its columns
};

// The height columns of a vertical jump's score sheet.
constexpr int ScoreSheetHeightColumns = 8;

// Pads a flight of a field score sheet (kind "F") with numbered blank heatsheet rows up to the
// last line of its first sheet, or of its second when the flight runs past the first. Called
// after the heatsheet row of `heats` row `row` is stored; only the last row of a flight adds
// lines. `sheetLines` carries the lines per sheet from one call to the next. Database errors
// are thrown.
void AddScoreSheetFillerLines(db::Database& reports, const QString& kind, int paperSize, const common::HeatArray& heats,
                              int row, const ScoreSheetRound& round, int& sheetLines);

} // namespace velmora::reports
