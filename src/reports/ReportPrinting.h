#pragma once

#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompt.h"
#include "reports/LanguageLabels.h"

#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <exception>
#include <optional>

namespace velmora::reports {

// What printing needs of the program: the printer choices of the program settings and the
// databases the program holds open. The application context owns the program's one; start-up,
// the meet session and the report preferences keep it up to date.
struct ReportPrintContext {
    // Three texts identifying a printer; the first is the printer's name (empty: the default).
    std::array<QString, 3> ReportPrinter;
    std::array<QString, 3> LabelPrinter;
    int CopiesToPrinter = 1;
    bool PrintToPrinter = false; // straight to the printer rather than into the preview window
    int PaperSize = 0;           // 0 8 1/2 x 11, 1 8 1/2 x 14, 2 A4
    QString MeetDatabasePath;    // empty when no meet is open
    // Connections held open (the report database is held exclusively), read through instead of
    // opening the files again; null when not open.
    db::Database* ReportDatabase = nullptr;
    db::Database* MeetDatabase = nullptr;
    // Set by every report right before it prints; the program update refuses to run while it is.
    bool ReportPrinted = false;
    // The folder a printout was last saved to as a PDF file from the preview, offered for the
    // next one; kept in the program folder's printfolder.mem, read at the first print.
    QString PdfFolder;
    bool PdfFolderRead = false;
    // The words the reports print, in the main language once the translation tables are open.
    MainLanguageLabels Labels;
    // The report database's `language` table as start-up last built it.
    QList<KeywordLabelRow> KeywordLabels;
};

// Opens a template and tells, per table in template order, whether it is read from the meet
// database (true) or from the report database (false). False after "Error in Print Engine" and
// the engine's reason (the template and the place in it).
bool CheckReportTables(const QString& templatePath, QList<bool>& tableFlags, int& tableCount, ui::Prompt& prompt);

// Readies a report control for a template: data files by the table flags, sort fields cleared,
// and, unless keepPrinterSettings, copies, printer and destination from the program settings
// (copies 1 and the label printer with useLabelPrinter). False after an "Error: " message.
bool PrepareReport(report::ReportEngine& control, const ReportPrintContext& context, int tableCount, const QList<bool>& tableFlags,
                   bool useLabelPrinter, bool keepPrinterSettings, ui::Prompt& prompt);
// The same for the award-label control; it never sets the destination.
bool PrepareLabelReport(report::ReportEngine& control, const ReportPrintContext& context, int tableCount, const QList<bool>& tableFlags,
                        bool useLabelPrinter, bool keepPrinterSettings, ui::Prompt& prompt);

// One printout as every report form prints it, once its tables are filled.
struct ReportRun {
    QString templateName;         // "zorvmedalcount": the .rpt file in the reports folder
    QString windowTitle;          // title of the preview window
    QString sortTable;            // the table whose sort_field orders the report; empty for none
    bool useLabelPrinter = false;
    bool keepPrinterSettings = false;
    bool labelControl = false;    // the award-label control: PrepareLabelReport
    QString pdfFile;              // when set, the report goes to this PDF file
    // The printer or the preview window, when the form chooses it itself (the PDF file wins).
    std::optional<report::Destination> destination;
    // Values of the template's formulas (name -> value), set on a template that declares them.
    QMap<QString, QString> formulas;
};

// The calling order of a report form: reset the control, check the template's tables, set the
// template, prepare the control, set title and first sort field, set ReportPrinted and print.
// A print that fails shows "Error: <number>, <engine text>". True when printed.
bool PrintReport(report::ReportEngine& control, ReportPrintContext& context, const ReportRun& run, ui::Prompt& prompt);

// PrintReport for a run whose inputs carry the report control, the printing context and the PDF
// file the printout goes to when set (ReportRunSources and the like).
template <typename Inputs>
bool PrintRunRows(const Inputs& in, ReportRun run, ui::Prompt& prompt)
{
    run.pdfFile = in.pdfFile;
    return PrintReport(*in.control, *in.printing, run, prompt);
}

// The same for pages the caller paints (PageSource): printer, copies and destination as
// PrepareReport sets them, then title, destination and PDF file of the run.
bool PrintPages(report::ReportEngine& control, ReportPrintContext& context, const ReportRun& run,
                report::PageSource& pages, ui::Prompt& prompt);

// A failure's description as a report's "Error: " message shows it: the numbered error's text,
// else what the exception says.
QString FailureDescription(const std::exception& failure);

// Marks a report run as in progress for as long as it lives; the form ignores a press meanwhile.
class RunInProgress {
public:
    explicit RunInProgress(bool& running) : m_running(running) { m_running = true; }
    ~RunInProgress() { m_running = false; }
    RunInProgress(const RunInProgress&) = delete;
    RunInProgress& operator=(const RunInProgress&) = delete;

private:
    bool& m_running;
};

// The full path of a report template: the user's own in the program's reports folder, else the
// one installed with the program.
QString reportTemplatePath(const QString& templateName);

// Whether the template a run prints with is there; when not, says "Report file <path> cannot be
// found !". A run asks before it writes any row.
bool ReportTemplateFound(const QString& templateName, ui::Prompt& prompt);

} // namespace velmora::reports
