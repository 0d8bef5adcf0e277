#pragma once

#include "common/GridArray.h"
#include "common/HeatArray.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::common {
class MeetServices;
}

namespace velmora::ui {
class Prompt;
}

namespace velmora::devices {

// The rows read from a FieldLynx result file (TimerResArray of a field event), rows from 1, one
// per result line, columns 0 to 7.
namespace FieldResColumn {
enum : int {
    SortKey = 0,  // the flight position, three digits
    Position = 1,
    CompNo = 2,   // "0" for none
    Name = 3,     // last name, ", ", first name
    Team = 4,     // the file's text followed by a blank
    Mark = 5,     // a blank: field files show no mark
    Place = 6,
    Line = 7,     // the number of the row's line in the file (2 to n)
};
} // namespace FieldResColumn

// A flight has at most this many bar heights in a FieldLynx header.
constexpr int MaxFieldLynxHeights = 19;

// The FieldLynx result file of a flight, as a serial link saves it: the folder, the
// designation as four characters ("0" in front), the round ordinal, the flight as two
// characters and ".LFF" (found whatever the letter case of the name on disk).
QString SerialFieldResultFilePath(const QString& folder, const QString& designation, int ordinal, int flight);

// What a FieldLynx file is checked against.
struct FieldFileFacts {
    QString designation;
    int ordinal = 1;
    int heat = 1;
    QString kind;                          // the event kind code: K and L are vertical jumps
    QString resultMeasure = QStringLiteral("M");
    common::HeatArray heatRows;            // the rows of the shown flight
};

struct BarHeight {
    QString text; // as the header spells it, upper-cased
    float mark = 0; // in the event's results measure
};

struct FieldFileRead {
    QString notice;   // shown first; the reading goes on (English series of a vertical jump)
    QString refusal;  // ends the command; empty when the file was read
    QString measure;  // the file's measure letter
    bool vertical = false;
    QList<BarHeight> heights;
    QStringList lines; // the file's trimmed lines; line 1 (the header) at index 0
    bool positionsMatch = true;
    common::GridArray rows; // TimerResArray, in file order
};

// Reads the lines of a FieldLynx file (header first), checks its header against the flight and
// its measure against the event, collects a vertical jump's bar heights (marks read with a
// point, whatever the computer's separator) and builds one row per result line, checked against
// the flight's positions.
FieldFileRead ReadFieldResultLines(const QStringList& fileLines, const FieldFileFacts& facts,
                                   const common::MeetServices& services, ui::Prompt& prompt);

// One attempt of a horizontal field event's result line: the mark field and its wind ("-0.0"
// when the line gives none).
struct FieldAttempt {
    QString mark;
    QString wind;
};

// The attempts of a result line (fields from 1, as SplitDelimitedLine gives them): a line whose
// field 8 is "DNS" has that one attempt; otherwise each mark field from 8 on, every second
// field, with the field after it as its wind. Lines of fewer than 8 fields have none.
QList<FieldAttempt> HorizontalAttempts(const QStringList& fields, int count);

// The clearance codes of a vertical jump's result line, one per bar height the line gives a
// field for (at most `heights`): the field's first three characters, upper-cased, padded with
// blanks.
QStringList ClearanceCodes(const QStringList& fields, int count, int heights);

// The best cleared height of a line's codes (index into the bar heights, -1 for none) and its
// status: " " with a clearance, else "S" at a DNS reached from the top, "N" after failures.
int BestClearance(const QStringList& codes, QString& status);

} // namespace velmora::devices
