#pragma once

#include "platform/db/Database.h"
#include "platform/files/ProgramFiles.h"
#include "reports/LanguageLabels.h"

#include <QDate>
#include <QString>

namespace velmora::reports {

// The reports folder under the program folder: the report database and the user's own templates.
using files::reportsFolder;
// The report database, vlreport.mdb in the reports folder.
QString reportDatabasePath();

// Builds the report database when it is missing, damaged, without its `parameters` row or
// stamped with another revision date; otherwise keeps every work table with its rows and only
// builds the `language` table anew with its English row, which `keywordLabels` then holds as read
// back. False after a "Problem: " message; the file and `keywordLabels` are then left as they were.
// With `keepOpen`, the file is opened for this program alone and, when all went well, handed over
// open there, so that the start-up does not open it a second time for its session.
bool CreateReportDatabase(const QDate& programRevisionDate, QList<KeywordLabelRow>& keywordLabels, ui::Prompt& prompt,
                          db::Database* keepOpen = nullptr);

// Lets every Text field of a table accept a zero-length text: done to the definition the table
// is created from, so that its CREATE statement says it.
void SetFieldDefaults(db::TableDef& table);

} // namespace velmora::reports
