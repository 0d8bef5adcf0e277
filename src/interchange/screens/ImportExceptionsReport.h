#pragma once

#include "common/GridArray.h"

#include <QString>

namespace velmora::db {
class Database;
} // namespace velmora::db

namespace velmora::report {
class ReportEngine;
} // namespace velmora::report

namespace velmora::reports {
struct ReportHeaderSettings;
struct ReportPrintContext;
} // namespace velmora::reports

namespace velmora::ui {
class Prompt;
} // namespace velmora::ui

namespace velmora::interchange {

// Puts the rows 1..n of an import's exception list into the report database's `exceptions`
// table (emptied first), texts cut to the table's widths. Returns the rows written.
int FillImportExceptions(db::Database& reportDatabase, const common::GridArray& exceptions);

// The exceptions report of an import (the records import passes forRecords): the list into the
// report database, the header, and the "zorvexceptions" template printed, into `pdfFile` when
// one is given. A missing template or a failure to fill the report is said, not passed over.
bool PrintImportExceptions(const common::GridArray& exceptions, bool forRecords, report::ReportEngine& control,
                           reports::ReportPrintContext& printing, const reports::ReportHeaderSettings& header,
                           ui::Prompt& prompt, const QString& pdfFile = QString());

} // namespace velmora::interchange
