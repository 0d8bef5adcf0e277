#pragma once

#include "common/SystemFormats.h"
#include "interchange/EntrySeedFields.h"
#include "interchange/ExportWriter.h"
#include "interchange/LineBuilder.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db

namespace velmora::interchange {

// The wind reading of a heat: the first Windreading row of the event, heat and round letter
// (and, when given, of the combined-event sub-event); nothing when there is none.
using WindReadingLookup =
    std::function<std::optional<QString>(qint32 eventPtr, int heat, const QString& roundLetter, std::optional<qint32> multPtr)>;
// The lookup over the Windreading table of an open meet database.
WindReadingLookup meetWindReadings(db::Database& meet);
// The same lookup over the Windreading rows read once, for exports that ask for many heats.
WindReadingLookup windReadingsSnapshot(db::Database& meet);

// Lets the prelim, semi-final (more than 2 rounds) and quarter-final (4 rounds) results of an
// Entry or Relay row replace the current result where they are better: a smaller time when
// trackOrField is "T", a greater mark otherwise; equal marks keep what is held.
void PickBestEarlierRoundResult(const db::Row& row, int roundCount, float& bestMark, bool& handTimed,
                                QString& statusLetter, const QString& trackOrField, QString& roundLetter);

// The E1 or F1 line of an advancers file: the line prefix and the entry's or relay's best
// result of the meet where an entries file has the seed marks. event.kind, eventNumber,
// eventLetter, eventDivision, roundCount, eventType, eventNote and divisionAbbr are used.
QString AppendAdvancerResultFields(const db::Row& row, const QString& prefix, const EntryEventFields& event,
                                   const QString& trackOrField, bool useBestMark, bool advanceAll,
                                   const common::SystemFormats& formats);

// The E2 or F2 line of an entries file with the heat and lane of the event's first round; a
// single blank when that heat or lane is not above zero.
QString BuildHeatLaneRecord(const db::Row& row, int roundCount, const QString& kind);

// Appends one round block (individual 54 characters, relay 35) of a merge-results E2 or F2
// line to `line` and returns it. Heat winds of sprints (kinds A, B and E up to 220) come from
// the heat's reading, "-0.0 " when it has none.
QString AppendRoundResultFields(const db::Row& row, QString& line, const QString& roundLetter, const QString& kind,
                                const QString& eventKindCode, float distance, const WindReadingLookup& winds,
                                const common::SystemFormats& formats);
// Appends one round block of a club-results E2 line (individual, 54 characters) or F2 line
// (relay, 35) to `line` and returns it: two-decimal marks, judges' heat place and place where
// they are above zero. An individual round disqualified ("Q") carries no mark, age grade or
// percent; sprints (kinds A, B and E up to 220, `distance` rounded) take their heat's wind.
QString AppendClubRoundResultFields(const db::Row& row, QString& line, const QString& roundLetter, const QString& kind,
                                    const QString& eventKindCode, int distance, const WindReadingLookup& winds,
                                    const common::SystemFormats& formats);
// The round fields of the functions below read from the rows of one statement by position: a
// writer keeps one reader for the rows of each statement and passes it with every row.
RowColumns RoundResultReader();
// Whether the round (letter F, P, S or Q) of a row holds a result, as RoundHasResult says.
bool RoundHasResult(const db::Row& row, const RowColumns& at, const QString& roundLetter);
// The round block appended to the builder of its line (merge results) or of the block alone
// (club results, whose blocks join their lines two by two).
void AppendRoundResultFields(LineBuilder& line, const db::Row& row, const RowColumns& at, const QString& roundLetter,
                             const QString& kind, const QString& eventKindCode, float distance,
                             const WindReadingLookup& winds, const common::SystemFormats& formats);
void AppendClubRoundResultFields(LineBuilder& block, const db::Row& row, const RowColumns& at,
                                 const QString& roundLetter, const QString& kind, const QString& eventKindCode,
                                 int distance, const WindReadingLookup& winds, const common::SystemFormats& formats);
// FinishRoundResultsLine's columns appended to the line's builder, which the caller finishes.
void FinishRoundResultsLine(LineBuilder& line, const db::Row& row, const RowColumns& at);
// AppendRoundNotes of the row read by position; an empty text when every note is blank.
QString AppendRoundNotes(const db::Row& row, const RowColumns& at, const QStringList& roundLetters);

// The columns of one round that AppendClubRoundResultFields (and the check for a result of the
// round) reads from an Entry or Relay row, besides Event_ptr.
QStringList ClubRoundResultColumns(const QString& roundLetter, bool relay);
// The columns of one round that AppendRoundResultFields and AppendRoundNotes read from an Entry
// or Relay row, and those FinishRoundResultsLine reads, besides Event_ptr.
QStringList RoundResultColumns(const QString& roundLetter, bool relay);
QStringList RoundResultsLineColumns();
// The columns BuildHeatLaneRecord reads.
QStringList HeatLaneColumns();
// Finishes a merge-results E2 or F2 line: blanks to column 110, the final's award and judges'
// heat place, blanks and the check value.
QString FinishRoundResultsLine(const db::Row& row, const QString& line);

// The sub-event's values an E3 line carries.
struct SubEventFields {
    QString trackOrField = QStringLiteral("T");
    float distance = 0;
    QString eventKindCode = QStringLiteral("A");
    QString statusLetter = QStringLiteral(" ");
    qint32 multPtr = 0;
    int number = 1; // 1 to 10 within its combined event
};
// The E3 line of an athlete's final result in one combined-event sub-event (its Entrymulti
// row); `line` holds "E3" and receives the finished line, which is also returned.
QString AppendFinalResultFields(const db::Row& entryMulti, QString& line, const SubEventFields& subEvent,
                                const WindReadingLookup& winds, const common::SystemFormats& formats);

// Columns 3-82 of an E5 line: the trimmed notes of the listed rounds (F, P, S, Q) in their
// slots of 20, blanks elsewhere.
QString AppendRoundNotes(const db::Row& row, const QStringList& roundLetters);

} // namespace velmora::interchange
