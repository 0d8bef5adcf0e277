#pragma once

#include "common/GridArray.h"
#include "common/HeatArray.h"
#include "platform/files/TextFile.h"

#include <QString>
#include <QStringList>

namespace velmora::common {
class MeetServices;
}

namespace velmora::ui {
class Prompt;
}

namespace velmora::devices {

// The rows read from a photo-finish result file (TimerResArray), rows from 1, one per result
// line, columns 0 to 6.
namespace TimerResColumn {
enum : int {
    SortKey = 0,  // the lane or position, three digits
    Position = 1, // the lane or position as a whole number
    CompNo = 2,   // the competitor number, "0" for none
    Name = 3,     // last name, ", ", first name
    Team = 4,     // the file's text followed by a blank
    Time = 5,
    Place = 6,
};
} // namespace TimerResColumn

// The text by which timing files name an event: the listed number, or with alternate numbers
// shown, the event number followed by its trimmed letter.
QString EventDesignation(const QString& listedNumber, bool alternateNumbers, int eventNumber,
                         const QString& eventLetter);

// The result file a serial link saves for a heat: the folder, the designation as four
// characters ("0" in front), the round ordinal and the heat as two characters, and the
// extension of the system (LIF, HWK, MAC; none for any other code).
QString SerialResultFilePath(const QString& folder, const QString& photoFinishCode, const QString& designation,
                             int ordinal, int heat);

// The most a timing system's result file may hold.
constexpr qint64 MaxDeviceResultFileBytes = files::MaxDeviceFileBytes;
// Reads the lines of a timing system's result file (photo-finish or field). A file larger than
// MaxDeviceResultFileBytes is not read: false, with the reason in `error`.
bool ReadDeviceResultFile(const QString& path, QStringList* lines, QString* error = nullptr);

// Of the ".lif" files of a shared folder (letter case of the extension ignored; in name order),
// the first whose first line names this event, round and heat. Empty when none does. Only each
// file's first line is read, so a race's file too large to read is still found (and refused by
// ReadDeviceResultFile with its size).
QString FindSharedResultFile(const QString& folder, const QString& extension, const QString& designation,
                             int ordinal, int heat);

// What a track result file is checked against.
struct TrackFileFacts {
    QString photoFinishCode;
    QString designation;
    int ordinal = 1;
    int heat = 1;
    QString indRel = QStringLiteral("I");
    qint32 multPtr = 0;
    common::HeatArray heatRows; // the rows of the shown heat, as the run screen holds them
};

struct TrackFileRead {
    QString refusal;          // the message to show when the file is refused; empty when read
    QString wind = QStringLiteral(" ");
    bool lanesGiven = false;
    bool timesAndPlacesOnly = true;
    bool positionsMatch = true;
    common::GridArray rows;   // TimerResArray
};

// Reads the lines of a track result file (header first) into rows and checks them against the
// heat. A refusal leaves the rows empty.
TrackFileRead ReadTrackResultLines(const QStringList& fileLines, const TrackFileFacts& facts);

// Times and places only, answered Yes: the places become the positions.
void UsePlacesAsPositions(common::GridArray& rows);

// The time of a file's time field in seconds (0 for none); placeText becomes the time field
// when a Hawkeye writes a status word there. Times are always written with a point: colons
// separate hours, minutes and seconds ("1:2.34" is 62.34); without colons the digits are read
// by position ("123.45" is 1:23.45). At most three decimals count; a trailing H is dropped.
// False when the field is not a time.
bool TimerTimeValue(const QString& timeField, const QString& photoFinishCode, int distance, const QString& kindCode,
                    QString& placeText, float& seconds, const common::MeetServices& services, ui::Prompt& prompt);

// The whole number a timing file's field starts with, read with a point; 0 when none.
int FileWholeNumber(const QString& text);

// Whether a result line's lane (or position) and competitor number (a relay's number) fit the
// shown heat: the lane lies within the heat's lanes, its row holds a name and, when the line
// gives a number, that row's number.
bool LineFitsHeat(const common::HeatArray& rows, int lane, int compNo, bool relay);

// The status letter a place word gives ("DNS" S, "DNF" D, "FS" F, "SCR" R, "DQ" Q); empty for
// any other text.
QString StatusOfPlaceWord(const QString& placeText);

} // namespace velmora::devices
