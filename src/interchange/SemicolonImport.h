#pragma once

#include "interchange/EntriesImport.h"
#include "interchange/SemicolonFile.h"

#include <QDate>
#include <QStringList>

namespace velmora::database {
class MeetSession;
} // namespace velmora::database

namespace velmora::interchange {

// The answers of the two questions a file of entries or relays asks.
struct SemicolonAnswers {
    // The fourth field of an E-line group and field 10 of an R line hold a finish place at an
    // earlier meet, not a division.
    bool divisionSlotIsPlace = false;
    // Field 9 of an E line and the age field of an R line's legs hold a competitor number.
    bool ageSlotIsCompNo = false;
};

// What kinds of line a file holds: any but athlete lines (E, D, R, Q), and entry or relay lines
// (E, R), which alone make the two questions worth asking.
struct SemicolonLineKinds {
    bool nonAthlete = false;
    bool entryOrRelay = false;
};
SemicolonLineKinds KindsOfSemicolonLines(const QStringList& lines);

// The questions, as the user reads them.
QString SemicolonDivisionQuestion();
QString SemicolonAgeQuestion();

// Imports the counted lines of a semicolon entries file into the open meet:
// teams, athletes, individual entries, relays and their legs, found or added. Every line is
// read and checked first (the mark readers may ask about a mark out of range then), and only
// then written, in one transaction: a failure leaves the meet as it was and is thrown as
// errors::Error whose text names the line by its number in the file. `today` stands for "no birth date" in the dates
// read (a test passes a fixed day).
EntriesImportResult ImportSemicolonLines(const SemicolonFileLines& file, const SemicolonAnswers& answers,
                                         database::MeetSession& session, const ImportProgress& progress = {},
                                         const QDate& today = QDate::currentDate());

} // namespace velmora::interchange
