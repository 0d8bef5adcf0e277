#pragma once

#include "common/DivisionKeys.h"
#include "common/GridArray.h"
#include "common/MeetServices.h"

#include <QString>
#include <QVariantList>

#include <cstddef>

namespace velmora::db {
class Database;
}

namespace velmora::ui {
class Prompt;
}

namespace velmora::records {

// The columns of EventRecordArray: one row per event, sex, age group and record tag. The first
// fifteen are set when the row is made; the record's own cells only when one is stored for it
// (the mark column then holds at least a blank).
namespace RecordColumn {
enum : int {
    EventPtr = 0,
    Number = 1,     // "Evt#": event number and letter
    Title = 2,      // "Event Name"
    IndRel = 3,     // "I" or "R"
    Gender = 4,     // the record's tag_gender: "F", "M" or "X"
    Distance = 5,
    Kind = 6,       // Event_stroke
    LowAge = 7,
    HighAge = 8,
    Division = 9,   // the division's abbreviation, two blanks without one
    Measure = 10,   // Res_Meas
    TrackOrField = 11,
    TagPtr = 12,
    Hide = 13,      // Boolean
    TagName = 14,
    Mark = 15,      // as shown, "h" after a hand time
    Year = 16,
    Month = 17,
    Day = 18,
    Holder = 19,
    RelayNames = 20,
    Team = 21,      // "Affiliation"
    Value = 22,     // the stored mark as a number text; "0" without a mark
    Hand = 23,      // Boolean
    DivisionNo = 24, // three digits
    GenderWord = 25, // "B", "G", "M", "W" or "X"
    Course = 26,
    Last = Course,
};
}

// The columns of TagListArray, one row per record tag in tag order; every cell text.
namespace TagListColumn {
enum : int {
    Order = 0, // two digits at least
    Ptr = 1,
    Name = 2,
    Flag = 3,
    Last = Flag,
};
}

// The number a cell's text starts with as a whole 16-bit number (0 for none, halves to the even
// neighbour): ages, dates and orders read from the grid.
int WholeNumberOf(const QString& text);

// The name of the tag a meet starts with; the screen asks for it to be renamed.
inline constexpr const char* PlaceholderTagName = "Edit Me";

// Reads the record tags into `tags` (rows from 1, sorted by the order text). An empty table is
// first given the placeholder tag (order 1, "Edit Me", a blank flag). Tags flagged x or X are
// listed as well: hiding is for the printouts.
void LoadTagList(db::Database& meet, common::GridArray& tags);

// Makes one row per event, sex entry, age group and tag (only the tag of `selectedTag` when
// `selectedOnly`), in event order. False, after "No events set-up", when the meet has none;
// `records` is then empty.
bool BuildEventRecordRows(db::Database& meet, common::GridArray& records, const common::GridArray& tags,
                          bool selectedOnly, qint64 selectedTag, const common::MeetServices& services,
                          ui::Prompt& prompt);

// Fills every row with the record stored for its key under the meet's division rule.
void FillEventRecordRows(db::Database& meet, common::GridArray& records, const common::MeetServices& services);

// What the grid does once a cell check is over.
enum class FollowUp {
    None = 0,
    ReEditCell = 1,    // the value was refused: open the same cell again
    MoveAfterEdit = 2, // move by the key that left the cell
    GoToMark = 3,      // open the row's Mark cell
};

struct CellCheck {
    FollowUp followUp = FollowUp::None;
    bool lastEditRow = false; // the check dealt with the row: it becomes LastEditRow
};

// Checks a cell typed into row `row`, column `column` of the records grid and stores what it
// accepts into the record of the row at once (adding the record with the first mark above 0;
// removing it when the mark is emptied and no holder is named). The array takes the cell's new
// text. A database failure leaves the array as it was and reaches the caller.
CellCheck CheckRecordCell(db::Database& meet, common::GridArray& records, int row, int column, const QString& typed,
                          const common::MeetServices& services, ui::Prompt& prompt);

// Turns the Hide box of a row that holds a mark and stores it. False (nothing changed) for a row
// without a mark.
bool ToggleRecordHide(db::Database& meet, common::GridArray& records, int row, const common::MeetServices& services);

// Adds the record of grid row `row` with everything the row holds. A failure is reported
// ("Error adding record: ") and gives false.
bool AddRecordRow(db::Database& meet, const common::GridArray& records, int row, const QString& course, bool hand,
                  float value, bool hide, ui::Prompt& prompt);

// The keys of a stored record: tag, sex and event, and the age range, the division or both as
// the meet's division rule says.
struct RecordSlotKey {
    qint64 tagPtr = 0;
    QString gender;
    qint64 eventPtr = 0;
    int lowAge = 0;
    int highAge = 0;
    QString division;
    bool operator==(const RecordSlotKey&) const = default;
};
size_t qHash(const RecordSlotKey& key, size_t seed = 0);
// The condition (bound values into `values`) that finds the stored records of a slot.
// Divisions compare trimmed and without regard to letter case.
QString RecordKeyCondition(const common::DivisionKeyFields& key, const RecordSlotKey& slot, QVariantList& values);

// A record written over the slot of a grid row (the records update's new record).
struct SlotRecord {
    float value = 0;
    QString course;
    int year = 0;
    int month = 0;
    int day = 0;
    QString holder;
    QString relayNames;
    QString team;
};
// Writes the record into every stored record of the row's key under the meet's division rule,
// their key fields and Hide kept; adds it (not hidden) when the slot has none. Not hand timed;
// empty texts stored as one blank. Runs inside the caller's transaction.
void StoreSlotRecord(db::Database& meet, const common::GridArray& records, int row, const SlotRecord& record,
                     const common::MeetServices& services);

// The value of the record the grid row's slot holds now (its first stored record, as the grid
// shows it), as the grid's value column writes it: "0" when the slot holds none.
QString StoredSlotValueText(db::Database& meet, const common::GridArray& records, int row,
                            const common::MeetServices& services);

// The tag commands' stores. The flag is stored as its first character, a blank when none; an
// empty order as 0. An added tag's order is sought among the stored tags inside its write: 0,
// with nothing stored, when another tag holds it (another computer's, added meanwhile).
qint64 AddRecordTag(db::Database& meet, const QString& name, const QString& order, const QString& flag);
// False when the tag is gone.
bool EditRecordTag(db::Database& meet, qint64 tagPtr, const QString& name, const QString& order, const QString& flag);
// The tag and all its records, in one transaction.
void DeleteRecordTag(db::Database& meet, qint64 tagPtr);

// The help text at the foot of the screen: five lines joined by carriage returns.
QString RecordsHelpText();

// The warnings of Close: the flag warning (empty when every named tag has a flag) and whether
// the placeholder tag still stands while some row holds a record.
QString MissingFlagWarning(const common::GridArray& tags);
bool PlaceholderHoldsRecords(const common::GridArray& tags, const common::GridArray& records);
QString PlaceholderWarning();

} // namespace velmora::records
