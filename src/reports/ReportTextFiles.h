#pragma once

#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"

#include <QString>

#include <functional>

namespace velmora::reports {

// The save dialog of a report text file: given its title, the folder it opens in, the proposed
// name and the filter, the chosen full path, or an empty text when the operator cancelled.
using SaveFileChooser = std::function<QString(const QString& title, const QString& folder, const QString& fileName,
                                              const QString& filter)>;

// The bytes this user may still write on the file system that holds `folder`; -1 when it
// cannot be asked.
using FreeSpaceCheck = std::function<qint64(const QString& folder)>;
qint64 FolderFreeBytes(const QString& folder);

// Offers the text file `source` for saving: the operator chooses the target (starting in
// `folder` with `fileName`), an existing target is overwritten or appended to after asking, a
// target drive without room is refused. `fileType` "H" is an HTML file, else text; `kind` "H"
// HTML, "A" AP News, "U" US Masters News, else plain text. On success `folder` becomes the
// target's folder. True when copied or appended; False when cancelled or it failed (a file that
// cannot be read or written is said).
bool SaveReportTextAs(QString& folder, const QString& fileName, const QString& source, const QString& fileType,
                      const QString& kind, const SaveFileChooser& chooser, ui::Prompt& prompt,
                      const FreeSpaceCheck& freeSpace = FolderFreeBytes);

// The text made safe for an HTML page: &, <, > and " as entities, and characters that
// Windows-1252 cannot hold as numeric references.
QString HtmlText(const QString& text);

// The text as a Windows-1252 text file can hold it: each character the code page lacks becomes "?".
QString PlainFileText(const QString& text);

// The lines of the results page of `resultsplain` (in `resseqplain` order): the meet's header
// lines centred, "Last Completed Event", the first event's title and every line padded or cut to
// the widest line, all escaped, in one preformatted block of a valid page. Empty when the table
// has no line.
QStringList ResultsHtmlLines(db::Database& reports);

// Writes the results page into "temphtml.htm" of the program folder (Windows-1252, CR LF) and
// offers it for saving into the "html" folder as "Results-" + stem + ".htm". "No data for HTML
// file." when there are no lines. True when the page was saved.
bool WriteResultsHtml(db::Database& reports, const QString& stem, const SaveFileChooser& chooser, ui::Prompt& prompt);

} // namespace velmora::reports
