#pragma once

#include "reports/ResultsReportForm.h"

#include <QString>
#include <QStringList>

namespace velmora::reports {

// The results report form's remembered options, resultsprefs.mem in the program folder: 22
// lines, one value each (option indexes, check boxes as "-1" or "0", the two number boxes and
// the three export folders).
inline constexpr int ResultsPrefLineCount = 22;

QString resultsPreferencesPath();

// The 22 values of a first run.
QStringList DefaultResultsPrefValues();

// Reads the file into `values` (starting from the defaults, each line trimmed; missing lines keep
// their defaults, lines past the 22nd are ignored). A missing file is written at once with the
// defaults. False, with the reason, when the file cannot be read or created; the values are then
// the defaults.
bool ReadResultsPreferences(const QString& path, QStringList& values, QString* error = nullptr);

// Writes the 22 values, one per line. False, with the reason, when the file cannot be written.
bool WriteResultsPreferences(const QString& path, const QStringList& values, QString* error = nullptr);

// Sets the form's options and folders from the values. A line that names no option of its group
// (a damaged or hand-edited file) leaves that group at its default.
void ApplyResultsPrefValues(const QStringList& values, ResultsReportForm& form);

// What Close stores from the boxes and folders; the option and check box lines are kept current
// by the clicks (ResultsPrefOptionLine, ResultsPrefCheckLine).
void StoreResultsPrefBoxes(QStringList& values, const ResultsReportForm& form);

// The line index (0-based) of an option group's choice and of a check box.
enum ResultsPrefGroup { PrefLineColumn = 0, PrefLineStyle = 1, PrefLineFormat = 2, PrefLineDateTime = 3 };
inline constexpr int PrefLineOnePerPage = 4;
inline int ResultsPrefCheckLine(int chkPrefIndex) { return chkPrefIndex + 6; }

} // namespace velmora::reports
