#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "common/MeetSettingsRecord.h"
#include "interchange/ImportEventTable.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace velmora::db {
class Database;
}

namespace velmora::ui {
class Prompt;
}

namespace velmora::records {

// One record of a records file: a G1 line, with the team and relay names of the G2 line after
// it once its event has been found.
struct ImportedRecord {
    int line = 0;             // the line's number in the file, the header being line 1
    QString trackOrField;     // column 3
    QString gender;           // column 4 as written
    float distance = 0;       // columns 5-10
    QString kind;             // column 11, F and G read as E
    int lowAge = 0;           // columns 13-14
    int highAge = 0;          // columns 15-16, 99 read as 109
    QString measure;          // column 23
    float mark = 0;           // columns 41-48; 0 unless above zero
    bool hand = false;        // column 49 "H" in either case
    QString course;           // column 50
    QString holder;           // columns 51-89, as written
    int month = 0;
    int day = 0;
    int year = 0;             // century (blank read as 19) and year; 0 for none (1900)
    int divisionNo = 0;       // columns 96-97
    int eventNumber = 0;      // columns 100-102
    QString eventNumberText;  // columns 100-103 trimmed: the number with its letter
    QString divisionAbbr;     // columns 104-106 trimmed, in capitals
    QString team = QStringLiteral(" ");
    QString relayNames = QStringLiteral(" ");
};

// The sex code a record is matched and stored under: F for W and G, M for M and B, any other
// letter unchanged (F and X match as they are; any other matches no event).
QString RecordMatchGender(const QString& letter);
// The gender of an exception's event title: the letter, F written W.
QString RecordTitleGender(const QString& letter);

// Reads a G1 line (122 characters). A mark that is not a plain decimal number, written with a
// point or a comma, throws errors::Error naming the line and the columns.
ImportedRecord ReadRecordLine(const QString& line, int lineNumber);

// The answers of the import's options dialog and what the file's header says of its maker.
struct RecordsImportOptions {
    bool matchEventNumbers = false;
    bool matchDivNumber = false;  // a divisions-by-event meet only
    bool allSameDivision = false; // a divisions-by-event meet only
    int divNo = 0;
    bool clubFile = false;        // written by the club product's older edition
    bool ownFile = false;         // written by this program
};

// The division a record is searched in: its number, the division of its abbreviation for a
// file of the club product's older edition (and for this program's own files when matching on
// division), or the one chosen for all records. `numberOfAbbr` gives 0 for an unknown one.
int RecordDivisionNumber(const ImportedRecord& record, const RecordsImportOptions& options,
                         const common::MeetSettingsRecord& settings,
                         const std::function<int(const QString&)>& numberOfAbbr);

// The import event table as the searches compare it: each row's texts and numbers read once.
class RecordEventRows {
public:
    RecordEventRows(const common::GridArray& events, const interchange::ImportEventBlocks& blocks);

    struct Row {
        qint64 eventPtr = 0;
        QString number;    // event number and letter
        QString ownGender; // the event's sex code
        QString kind;
        float distance = 0;
        double lowAge = 0;
        double highAge = 0;
        double division = 0;
    };
    const Row& row(int n) const { return m_rows.at(std::size_t(n)); }
    int lastRow() const { return int(m_rows.size()) - 1; }
    // The first and last row of a gender group (M, F or X); an empty run for any other.
    std::pair<int, int> group(const QString& gender) const;

private:
    std::vector<Row> m_rows; // by row number, from 1
    interchange::ImportEventBlocks m_blocks;
};

// The event a record belongs to: its row in the import event table, or 0 with the reason of
// the last search made.
struct RecordEventMatch {
    int row = 0;
    QString reason;
};
RecordEventMatch FindRecordEvent(const RecordEventRows& events, const ImportedRecord& record, int divisionNo,
                                 const RecordsImportOptions& options, const common::MeetSettingsRecord& settings);

// Hears the progress texts of loading and checking. Its first text comes once the file's header
// has been accepted; the caller puts its panel back when the step is over.
using RecordsPanel = std::function<void(const QString&)>;

// Reads a records file, all the parts of a set from part 01 on (TCLnn-0k.tcl, parts found
// without regard to case, up to the first missing one): element 0 the header trimmed, every
// other line made exactly 122 characters long. "Loading File: " and the lines read go to
// `panel` every 100 lines. A file that cannot be read ("Error reading file; " and the reason) or
// is not a records file is told through the prompt and gives false.
bool LoadRecordsFile(const QString& path, QStringList& lines, int importKind, const QString& extension,
                     ui::Prompt& prompt, const RecordsPanel& panel);
// Checks every line of a file of kind "TCL" ("Checking Integrity of File: " and the lines
// checked every 100 lines); the first line that fails is told, counted from the header across
// the parts, and gives false. Other kinds are not checked.
bool CheckRecordsFileIntegrity(const QStringList& lines, const QString& fileKind, ui::Prompt& prompt,
                               const RecordsPanel& panel);

// The title of the record set: columns 26-40 of the first line after the header, trimmed.
QString RecordsFileTitle(const QStringList& lines);

struct RecordsImportResult {
    int stored = 0;
    common::GridArray exceptions; // rows 1..n: the mark, the event's title, the reason
};

// Stores every G1 line of `lines` whose event is found into the tag, in one transaction: the
// record replaces every stored record of its slot (hidden or not) or is added. Lines whose event
// is not found become exceptions. A line that cannot be read or stored throws errors::Error
// naming its line, and nothing is stored.
RecordsImportResult ImportRecordLines(db::Database& meet, const common::MeetServices& services, const QStringList& lines,
                                      qint64 tagPtr, const RecordsImportOptions& options, const common::GridArray& events,
                                      const interchange::ImportEventBlocks& blocks);

} // namespace velmora::records
