#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>

namespace velmora::ui {
class Prompt;
} // namespace velmora::ui

namespace velmora::interchange {

// An interchange file is a Windows-1252 text file of fixed-width lines: the record code in
// columns 1-2, the record's fields up to column 118 and a two-character check value in columns
// 119-120. Readers pad every line with blanks to 122 characters before taking columns.
constexpr int LineWidth = 120;
constexpr int BodyWidth = 118;
constexpr int ReadWidth = 122;

// Error numbers of the record builders, for the export that reports them.
namespace err {
constexpr int FieldTooWide = 6;   // a value does not fit its columns
constexpr int NotInCodePage = 5;  // a character the file's code page cannot hold
} // namespace err

// File types, the two digits in columns 3-4 of the header line. 02, 07 and 12 are written by
// other programs.
namespace filetype {
constexpr int MergeEntries = 1;
constexpr int ClubEntries = 2;
constexpr int Rosters = 3;
constexpr int MergeResults = 4;
constexpr int ResultsForClub = 5;
constexpr int Advancers = 6;
constexpr int ClubBestMarks = 7;
constexpr int Records = 8;
constexpr int MergeSeeding = 9;
constexpr int MergePartialResults = 10;
constexpr int OnlineEntries = 12;
} // namespace filetype

// The title this program writes in the header line of a file type ("Teams Only" for a rosters
// file of teams alone); empty for the types other programs write.
QString InterchangeFileTitle(int fileType, bool teamsOnly = false);
// "A1", the type as two digits and the title: what FinishInterchangeHeader completes.
QString InterchangeHeaderStart(int fileType, bool teamsOnly = false);

// The check-value constants. The format leaves their values to each program; these are ours.
// Files whose lines were checked by another program with other constants do not verify here.
//   standard value: (sum of the codes of columns 1-116 + Addend) / Divisor + Offset
//   type-12 value:  (sum of code x OddWeight or EvenWeight by position) / Divisor + Offset
// A divisor of 1 keeps every change of one character's code visible unless the change is a
// multiple of 100; the weights 3 and 7 share no factor with 10 for the same reason.
namespace checkvalue {
constexpr int Addend = 37;
constexpr int Divisor = 1;
constexpr int Offset = 10;
constexpr int OddWeight = 3;
constexpr int EvenWeight = 7;
constexpr int OnlineDivisor = 1;
constexpr int OnlineOffset = 10;
// The meet line of the meet-events file ends in a five-digit value of our own:
//   (sum of code x (position mod EventsWeights + 1), positions from 0) mod EventsModulus,
// written with leading zeros. The weights 1 to 9 make a swap of two unequal neighbours visible.
constexpr int EventsWeights = 9;
constexpr int EventsModulus = 100000;
} // namespace checkvalue

// The Windows-1252 code of a character, -1 when the code page cannot hold it.
int windows1252Code(QChar c);
// The index of the first character that Windows-1252 cannot hold or that would break the line
// (line feed, carriage return, Ctrl-Z); -1 when there is none.
qsizetype firstUnwritableChar(QStringView text);

// The standard check value of a text (always the 118 characters of columns 1-118): its last
// two digits in reverse order; the last two characters of the text do not enter the sum.
// Throws errors::Error NotInCodePage for a character Windows-1252 cannot hold.
QString InterchangeLineChecksum(const QString& text);
// The check value of the lines of type-12 files: a weighted sum over every character.
QString OnlineEntryLineChecksum(const QString& text);
// The five-digit check value of the meet-events file's meet line, over the whole text given.
// Throws errors::Error NotInCodePage for a character Windows-1252 cannot hold.
QString MeetEventsLineChecksum(const QString& text);
// Whether a read line passes: an "A1" line always does; any other line when columns 119-120
// equal the check value of columns 1-118 (the type-12 kind for file type 12).
bool VerifyInterchangeLineChecksum(const QString& line, int fileType);

// The file type of a header line: the number in columns 3-4 (0 when there is none).
int InterchangeFileType(const QString& headerLine);

// The number (from 1) of the first line of a read file that fails verification, 0 when every
// line passes. The type comes from the first line. progress, when given, hears the number of
// lines checked every 100 lines.
int FirstFailingInterchangeLine(const QStringList& lines, const std::function<void(int)>& progress = {});
// The whole-file check of the imports: shows "File fails integrity check in line " and the
// number of the first failing line and gives false; true when every line passes.
bool CheckInterchangeFileIntegrity(const QStringList& lines, ui::Prompt& prompt,
                                   const std::function<void(int)>& progress = {});

// A line as readers take it: padded with blanks, or cut, to 122 characters.
QString PadInterchangeLine(const QString& line);

// Pads the record code and fields with blanks to 118 characters and appends the check value.
// Throws errors::Error FieldTooWide (naming the record) when they are longer than 118.
QString FinishInterchangeLine(const QString& body);
// The same for a body known to fit and to hold no line break (a LineBuilder's, whose every field
// was checked): the blanks and the check value alone.
QString FinishCheckedInterchangeLine(const QString& body);

// Completes the caller's "A1", two-digit type and title to the 120-character header line:
// the organisation name (25), "VL", a blank and the version (8 together), the date and time
// of `now`, " 1", blanks and the check value. The finished line is also stored back into
// `header`. Throws errors::Error FieldTooWide when the title is longer than 25 characters.
QString FinishInterchangeHeader(QString& header, const QString& organisation, const QString& version,
                                const QDateTime& now);

// mm/dd/yy before 2000, mm/dd-yy from 2000 on; eight blanks for no date.
QString FormatInterchangeDate(const QDate& date);
// The time of day as " h:mm AM" or "hh:mm PM", eight characters (noon is 12:00 PM).
QString FormatInterchangeTime(const QTime& time);
// mm/dd/yyyy; empty for no date.
QString FormatDateMdyLong(const QDate& date);
// The dates of the meet-events file: mm/dd/yyyy whatever the system's date order and separator.
QString FormatEventsFileDate(const QDate& date);
// The text without line feeds, carriage returns and Ctrl-Z characters.
QString StripControlChars(const QString& text);

// An interchange date: month from columns 1-2, day from 4-5, year 1900 plus columns 7-8, and
// 100 more when column 6 is "-". An invalid date when the month or day is not a number or the
// three make no real day.
QDate ParseInterchangeDate(const QString& text);

// Import kinds of CheckInterchangeFileType.
enum ImportKind { ImportEntries = 1, ImportMergeResults = 2, ImportRosters = 3, ImportRecords = 4 };

// Whether the file's type suits the import. Files whose extension is not ".tcl" are not
// looked at (true). A refused type is told through the prompt, naming the command that
// takes the file.
bool CheckInterchangeFileType(const QString& headerLine, int importKind, bool mergeEntriesOnly,
                              const QString& extension, ui::Prompt& prompt);

// The files an import reads for the chosen file: the file alone, or, for a part of a set
// named "TCLnn-0k.tcl", parts 01, 02, ... up to 09 from the same folder, for as long as the next
// part exists (names matched without regard to case). Empty when part 01 is missing.
QStringList InterchangeFileParts(const QString& path);
// The most an import reads, from a file (all its parts) or unpacked from a zip archive.
// Interchange files of the largest meets are a few megabytes.
constexpr qint64 MaxImportBytes = 256LL * 1024 * 1024;

// Reads the lines of the file (all parts of a set, in order). False, with a reason, when a part
// cannot be read, part 01 of a set is missing or the parts hold more than MaxImportBytes (then
// nothing is read).
bool ReadInterchangeFile(const QString& path, QStringList* lines, QString* error);

} // namespace velmora::interchange
