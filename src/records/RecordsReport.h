#pragma once

#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"
#include "common/SystemFormats.h"

#include <QString>

namespace velmora::db {
class Database;
}

namespace velmora::report {
class ReportEngine;
}

namespace velmora::reports {
struct ReportHeaderSettings;
struct ReportPrintContext;
}

namespace velmora::ui {
class Prompt;
}

namespace velmora::records {

enum class RecordsReportSex { Female = 1, Male = 2, Both = 3 };
enum class RecordsReportSort { ByEvent = 1, ByAgeGroup = 2 };

// The choices of the records screen that the report reads.
struct RecordsReportOptions {
    RecordsReportSex sex = RecordsReportSex::Both;
    RecordsReportSort sort = RecordsReportSort::ByEvent;
    bool selectedOnly = true; // the selected tag's records, on its own template
    qint64 selectedTag = 0;
    QString lowAge;  // the texts of the age boxes
    QString highAge;
};

// The date printed beside a record: the short date (a day past its month's end carrying into
// the next), month and year, the year alone, or one blank without a year.
QString RecordDateText(int year, int month, int day, const common::SystemFormats& formats);

// Fills the report table recordsrept with the rows of the records grid that hold a record, are
// not hidden and pass the options. `eventWord` is the report language's word for "Event".
// Returns the number of rows written.
int FillRecordsReport(db::Database& report, const common::GridArray& records, const RecordsReportOptions& options,
                      const common::MeetSettingsRecord& settings, const common::SystemFormats& formats,
                      const QString& eventWord);

// The whole report: the common header, the rows, then the print through `control` (into
// `pdfFile` when one is given). Messages tell what failed; true when it printed.
bool PrintRecordsReport(report::ReportEngine& control, reports::ReportPrintContext& printing,
                        const reports::ReportHeaderSettings& header, const common::GridArray& records,
                        const RecordsReportOptions& options, const QString& pdfFile, ui::Prompt& prompt);

} // namespace velmora::records
