#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"

#include <QString>

namespace velmora::db {
class Database;
}

namespace velmora::ui {
class Prompt;
}

namespace velmora::report {
class ReportEngine;
}

namespace velmora::reports {
struct ReportHeaderSettings;
struct ReportPrintContext;
}

namespace velmora::setup {

// Columns of the standards array: one row per event, gender and age group; from FirstTag on
// one column per row of the tags array, holding the standard's display text.
namespace StandardColumn {
enum : int {
    EventPtr = 0,
    Number = 1,
    Title = 2,
    IndRel = 3,
    Gender = 4,
    Distance = 5,
    Kind = 6,
    LowAge = 7,
    HighAge = 8,
    Division = 9,
    Measure = 10,
    TrackOrField = 11,
    FirstTag = 12,
};
}

// Columns of the tags array, in tag order.
namespace TagColumn {
enum : int {
    Name = 0,
    Ptr = 1,
    Key = 2,
    ForTimeStd = 3,
    ForEntryQual = 4,
    ForScoring = 5,
    Last = ForScoring,
};
}

// Builds the tags array from TagNames in tag order; an empty table gives one placeholder row
// (blank name, pointer 0). Returns how many tags are flagged for entry qualification.
int LoadTagsArray(db::Database& meet, common::GridArray& tags);

// Builds the standards array: one row per event (in event order) and age group, a mixed
// multi-age event split into a women's and a men's row per age group, with one empty mark
// column per row of `tags`. False (and no rows) when the meet has no events.
bool LoadStandardRows(db::Database& meet, common::GridArray& standards, const common::GridArray& tags,
                      const common::GridArray& divisionCache, const common::MeetServices& services);

// Puts each tag's standards into its column: one read per tag, then one look-up per row.
void LoadStandardMarks(db::Database& meet, common::GridArray& standards, const common::GridArray& tags,
                       const common::MeetServices& services);

// The screen's whole reload after a change of tags: tags, then rows, then marks. Returns the
// number of entry-qualification tags; `hasEvents` tells whether any row was made.
int LoadTimeStandards(db::Database& meet, common::GridArray& tags, common::GridArray& standards,
                      const common::GridArray& divisionCache, const common::MeetServices& services, bool& hasEvents);

// What a typed standard did.
enum class CellOutcome {
    Refused, // not a tag column, the placeholder tag, or the mark could not be read (the parse said why)
    Stored,  // added or changed
    Cleared, // empty or a no-mark word: the standard is gone
};

// Checks a standard typed into cell (row, column) of the standards array and stores it: a mark
// above 0 is written into the key's TimeStd rows (one is added when there is none), anything
// else removes them. The cell takes the mark's display text. Engine errors reach the caller,
// having stored nothing.
CellOutcome StoreStandardCell(db::Database& meet, common::GridArray& standards, int row, int column,
                              const QString& typed, const common::GridArray& tags,
                              const common::MeetServices& services, ui::Prompt& prompt);

// The tag dialog's and the tag buttons' stores.
// The pointer of the tag named `name` (blanks around it left out, letter case counting), which
// is added, flagged for time standards, when there is none. One transaction.
qint64 AddTagName(db::Database& meet, const QString& name);
// Renames tag `tagPtr`; the name is stored without surrounding blanks. False when it is gone.
bool RenameTag(db::Database& meet, qint64 tagPtr, const QString& name);
// Deletes tag `tagPtr` and all its standards, in one transaction.
void DeleteTag(db::Database& meet, qint64 tagPtr);

// Sets a flag of tag `tagPtr` (TagColumn::ForTimeStd or ForEntryQual) to `value`. Setting the
// entry-qualification flag is refused (false, nothing written) while another tag holds it, as
// stored at that moment. False as well when the tag is gone.
bool SetTagFlag(db::Database& meet, qint64 tagPtr, int column, bool value);

// The message shown when a second tag is ticked for entry qualification.
QString OneEntryQualTagMessage();

// The help text of the screen.
QString TimeStandardsHelpText();

// --- the time standards report ---

enum class StandardsReportSort { ByEvent = 1, ByDivision = 2, ByAgeGroup = 3 };

// The sort keys of the report's lines, one per row of the standards array.
QStringList StandardsReportSortKeys(const common::GridArray& standards, StandardsReportSort sort);

// Fills the report table timestdsrept from the screen's arrays: one line per standards row,
// with the first twelve tags flagged for time standards. `eventLabel` is the report language's
// word for "Event". Returns the number of lines written.
int FillTimeStandardsReport(db::Database& report, const common::GridArray& standards, const common::GridArray& tags,
                            StandardsReportSort sort, const QString& eventLabel);

// The whole report: the common header, the lines of the screen's arrays in the chosen order,
// then the print through `control` (into `pdfFile` when one is given). Messages tell what
// failed; true when it printed.
bool PrintTimeStandardsReport(report::ReportEngine& control, reports::ReportPrintContext& printing,
                              const reports::ReportHeaderSettings& header, const common::GridArray& standards,
                              const common::GridArray& tags, StandardsReportSort sort, const QString& pdfFile,
                              ui::Prompt& prompt);

} // namespace velmora::setup
