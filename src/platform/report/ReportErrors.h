#pragma once

#include "platform/errors/Error.h"

#include <QString>

namespace velmora::report {

// Error numbers of the report engine. They sit in the 20500s like those of the print engine
// the program used to drive, so report forms show "Error: 20510, ..." as before.
// resources/reports/README.md lists them for template writers.
namespace err {
constexpr int NoTemplate = 20501;         // print called before a template was given
constexpr int TemplateNotFound = 20502;   // the template file is missing or unreadable
constexpr int TemplateOutside = 20503;    // the template is not in a reports folder of the program
constexpr int TemplateSyntax = 20504;     // the template is not well-formed JSON
constexpr int TemplateInvalid = 20505;    // the template's content breaks the format
constexpr int BadTableNumber = 20506;     // a table index beyond the template's tables
constexpr int NoDataFile = 20507;         // a table not pointed at a database file
constexpr int CannotOpenDatabase = 20508; // a data file cannot be opened
constexpr int TableNotFound = 20509;      // the data file has no such table
constexpr int FieldNotFound = 20510;      // the table has no such field
constexpr int BadSortField = 20511;       // a sort field that is malformed or not of the detail table
constexpr int UnknownFormula = 20512;     // a formula set by the caller that the template does not declare
constexpr int CannotWriteFile = 20513;    // the PDF file cannot be written (or no file name was given)
constexpr int PrinterNotFound = 20514;    // no printer of that name, or no printer at all
constexpr int BarcodeFailed = 20515;      // a value the bar code cannot encode
constexpr int PictureNotFound = 20516;    // a picture file missing, unreadable or outside the program folder
constexpr int ReadFailed = 20517;         // the database failed while rows were read
constexpr int PrintFailed = 20518;        // the printer refused the job
} // namespace err

// A failure inside the engine; the engine's public calls turn it into a number and a text.
class ReportError : public errors::Error {
public:
    using errors::Error::Error;
};

} // namespace velmora::report
