#pragma once

#include "common/GridArray.h"

#include <QDate>
#include <QString>

#include <optional>

namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db

namespace velmora::database {
class MeetSession;
} // namespace velmora::database

namespace velmora::ui {
class Prompt;
} // namespace velmora::ui

namespace velmora::seeding {

// The late entries the Add Entries dialog gives the scratch pad: rows from 1, columns 0 to 8.
namespace AddedEntryColumn {
enum : int {
    CompNo = 0,  // as typed, without leading zeros
    AthNo = 1,
    Name = 2,    // name, a blank and the age column
    Team = 3,    // the team's name, a blank when there is none
    TeamNo = 4,
    Shown = 5,   // the seed mark as shown ("h" after a hand time), two blanks without one
    Measure = 6,
    Hand = 7,    // Boolean
    Value = 8,   // the seed value in the separator in use, "0" without one
    Last = Value,
};
} // namespace AddedEntryColumn

// What the dialog needs of the event.
struct AddEntryEvent {
    bool found = false;
    QString trackOrField;
    QString seedMeasure;
    QString gender;
    int distance = 0;
    QString kindCode;
    bool checkBirthDates = false;
    QDate firstBirthDate; // the division's birth-date range
    QDate lastBirthDate;
};
// Reads the event. Without a date of its own, the range runs from 1 January 109 years back to
// today, so an athlete never falls outside an end the division does not set.
AddEntryEvent LoadAddEntryEvent(database::MeetSession& session, qint64 eventPtr, const QDate& today);

// The number typed: digits and minus signs are kept, and the number ends at the first one that
// cannot go on ("12-15" is 12, "1 2" is 12, "-5" is -5). Beyond 32 bits it is no competitor
// number and gives 0.
qint64 ReadCompetitorNumber(const QString& text);

// The athlete with that competitor number and the event's gender; in a mixed event the man,
// and only without one the woman.
std::optional<db::Row> FindCompetitor(db::Database& meet, const AddEntryEvent& event, qint64 number);

// The number is already added or already in the pad's list (column 0).
bool IsDuplicateCompetitor(qint64 number, const common::GridArray& added, const common::GridArray& oldList);

// The birth date (a missing one counts as a year from today) lies in the event's range.
bool BirthDateFits(const db::Row& athlete, const AddEntryEvent& event, const QDate& today);

// Appends an entry without a seed mark; returns its row. `name` is the name alone.
int AppendAddedEntry(db::Database& meet, common::GridArray& added, const db::Row& athlete, qint64 number,
                     const AddEntryEvent& event, const database::MeetSession& session, QString& name);

// The seed prompt's question for the event.
QString SeedPrompt(const AddEntryEvent& event, const QString& name);
// Reads a seed answer into the row; false (the parser having said why) when it is refused.
bool TakeSeedAnswer(common::GridArray& added, int row, const QString& answer, const AddEntryEvent& event,
                    database::MeetSession& session, ui::Prompt& prompt);

// The log line of an added entry.
QString AddedEntryLogLine(const common::GridArray& added, int row);

} // namespace velmora::seeding
