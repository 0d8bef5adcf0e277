/*
 * Prints either a report template or pages supplied by a page source, on an engine that the caller
 * provides and that is reset for each run. Both routes fetch the remembered PDF folder, prepare
 * databases, paper, copies and printer, and end in one shared step that applies the run's own
 * choices and prints. Failures the engine reports are shown through the prompt and come back as
 * false. The context carries the PDF folder and the printed mark from one run to the next.
 */
#include "reports/ReportPrinting.h"

#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFile.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace velmora::reports {

using namespace Qt::StringLiterals;

QString reportTemplatePath(const QString& templateName)
{
    return files::resourceFile(u"reports/"_s + templateName + u".rpt"_s);
}

bool ReportTemplateFound(const QString& templateName, ui::Prompt& prompt)
{
    const QString templatePath = reportTemplatePath(templateName);
    if (QFile::exists(templatePath))
        return true;
    prompt.message(u"Report file "_s + templatePath + u" cannot be found !"_s);
    return false;
}

// A local engine opens the template, so the control that will print is not involved. The flags
// follow the template's table order, true for the meet database and false for any other source.
// When the template cannot be opened, both outputs keep their former values.
bool CheckReportTables(const QString& templatePath, QList<bool>& tableFlags, int& tableCount, ui::Prompt& prompt)
{
    report::ReportEngine engine;
    if (engine.setReportFile(templatePath) != 0) {
        // The engine's word first, then which template and where in it, so that whoever wrote
        // or changed the template can mend it.
        prompt.error(u"Error in Print Engine"_s + u"\r"_s + engine.lastErrorText());
        return false;
    }
    tableCount = engine.tableCount();
    tableFlags.clear();
    for (const report::ReportTable& table : engine.tables())
        tableFlags.append(table.source == report::TableSource::MeetDatabase);
    return true;
}

namespace {

// The number of a subscript beyond a list's end, as the old runtime gave it.
constexpr int SubscriptOutOfRange = 9;

// Turns a non-zero engine result into an exception, so one handler in `prepare` can report
// whichever step failed.
void check(const report::ReportEngine& control, int result)
{
    if (result != 0)
        throw errors::Error(result, control.lastErrorText());
}

bool prepare(report::ReportEngine& control, const ReportPrintContext& context, int tableCount,
             const QList<bool>& tableFlags, bool useLabelPrinter, bool keepPrinterSettings, bool setDestination,
             ui::Prompt& prompt)
{
    try {
        // The table loop below reads one flag per table with at(), so a short list has to be
        // caught before it starts.
        if (tableFlags.size() < tableCount)
            throw errors::Error(SubscriptOutOfRange, u"Subscript out of range"_s);
        // All eleven slots are emptied before the template's own are filled: with 3 tables, slots
        // 0 to 2 get a path and 3 to 10 stay empty.
        for (int i = 0; i <= 10; ++i)
            check(control, control.setDataFile(i, QString()));
        for (int i = 0; i < tableCount; ++i)
            check(control, control.setDataFile(i, tableFlags.at(i) ? context.MeetDatabasePath : reportDatabasePath()));
        if (context.ReportDatabase && context.ReportDatabase->isOpen())
            control.useOpenDatabase(context.ReportDatabase);
        if (context.MeetDatabase && context.MeetDatabase->isOpen())
            control.useOpenDatabase(context.MeetDatabase);
        // Sort fields are cleared here, so a run's own sort table can only be applied after
        // preparation, as printPrepared does.
        for (int i = 0; i <= 10; ++i)
            control.setSortField(i, QString());
        // The clamp keeps the cast within 0 to 2: a setting of 5 becomes 2, and -1 becomes 0.
        control.setPaperSize(static_cast<report::PaperSize>(std::clamp(context.PaperSize, 0, 2)));

        // Data files, open databases, sort fields and paper are set by this point; only
        // destination, copies and printer name stay as the control has them.
        if (keepPrinterSettings)
            return true;
        // The label printer gets one copy whatever the copies setting says, and the destination is
        // left alone even when `setDestination` is true.
        if (useLabelPrinter) {
            control.setCopies(1);
            control.setPrinterName(context.LabelPrinter.at(0));
        } else {
            if (setDestination)
                control.setDestination(context.PrintToPrinter ? report::Destination::Printer
                                                              : report::Destination::Window);
            control.setCopies(std::max(1, context.CopiesToPrinter));
            control.setPrinterName(context.ReportPrinter.at(0));
        }
        return true;
    } catch (const errors::Error& e) {
        prompt.error(u"Error: "_s + errors::failureOfCommand(u"Preparing the printout"_s, e));
        return false;
    }
}

} // namespace

bool PrepareReport(report::ReportEngine& control, const ReportPrintContext& context, int tableCount,
                   const QList<bool>& tableFlags, bool useLabelPrinter, bool keepPrinterSettings, ui::Prompt& prompt)
{
    return prepare(control, context, tableCount, tableFlags, useLabelPrinter, keepPrinterSettings, true, prompt);
}

// Differs from PrepareReport in one point: on the report printer, the control's destination is
// left as it is.
bool PrepareLabelReport(report::ReportEngine& control, const ReportPrintContext& context, int tableCount,
                        const QList<bool>& tableFlags, bool useLabelPrinter, bool keepPrinterSettings, ui::Prompt& prompt)
{
    return prepare(control, context, tableCount, tableFlags, useLabelPrinter, keepPrinterSettings, false, prompt);
}

namespace {

QString pdfFolderFile() { return QDir(files::programFolder()).filePath(u"printfolder.mem"_s); }

void readPdfFolder(ReportPrintContext& context)
{
    // The file is read once per context. The mark is set even when the file is missing or names a
    // folder that no longer exists, so the lookup is not repeated for each report.
    if (context.PdfFolderRead)
        return;
    QStringList lines;
    if (files::readLines(pdfFolderFile(), &lines) && !lines.isEmpty() && QFileInfo(lines.first()).isDir())
        context.PdfFolder = lines.first();
    context.PdfFolderRead = true;
}

// Title, destination and PDF folder set, the pages go out; the folder saved to is kept.
bool printPrepared(report::ReportEngine& control, ReportPrintContext& context, const ReportRun& run,
                   const std::function<int()>& print, ui::Prompt& prompt)
{
    control.setWindowTitle(run.windowTitle);
    // The order sets the precedence: the run's destination replaces the prepared one, and a PDF
    // file name further down replaces both.
    if (run.destination)
        control.setDestination(*run.destination);
    // A sort table named "Lines" gives the sort field "+{Lines.SORT_FIELD}".
    if (!run.sortTable.isEmpty())
        control.setSortField(0, u"+{"_s + run.sortTable + u".SORT_FIELD}"_s);
    if (!run.pdfFile.isEmpty()) {
        control.setDestination(report::Destination::File);
        control.setPrintFileName(run.pdfFile);
    }
    // Set before printing starts, so it stays true even when the print below fails.
    context.ReportPrinted = true;
    control.setPdfFolder(context.PdfFolder);
    const int result = print();
    // The engine's folder can differ after printing, so it is compared only now. This comes before
    // the result is tested, so a new folder is kept even if the print failed.
    if (control.pdfFolder() != context.PdfFolder) {
        context.PdfFolder = control.pdfFolder();
        files::writeLines(pdfFolderFile(), {context.PdfFolder});
    }
    // Only a positive result counts as a failure; zero or a negative one returns true.
    if (result > 0) {
        prompt.error(u"Error: "_s + errors::numberedFailureOfCommand(run.windowTitle, result, control.lastErrorText()));
        return false;
    }
    return true;
}

} // namespace

bool PrintReport(report::ReportEngine& control, ReportPrintContext& context, const ReportRun& run, ui::Prompt& prompt)
{
    readPdfFolder(context);
    control.reset();
    const QString path = reportTemplatePath(run.templateName);
    QList<bool> flags;
    int count = 0;
    if (!CheckReportTables(path, flags, count, prompt))
        return false;
    // The template is opened a second time, now on the control that prints; CheckReportTables only
    // supplied the flags and the count.
    if (control.setReportFile(path) != 0) {
        prompt.error(u"Error: "_s + errors::failureOfCommand(run.windowTitle, control.lastErrorText()));
        return false;
    }
    const bool prepared = run.labelControl
        ? PrepareLabelReport(control, context, count, flags, run.useLabelPrinter, run.keepPrinterSettings, prompt)
        : PrepareReport(control, context, count, flags, run.useLabelPrinter, run.keepPrinterSettings, prompt);
    if (!prepared)
        return false;
    // Only formulas the template declares are set, so one run can carry names that some templates
    // lack. The run's own formulas come afterwards, so an "of" among them replaces this joiner.
    if (control.declaresFormula(u"of"_s))
        control.setFormula(u"of"_s, context.Labels.ofJoiner());
    for (auto it = run.formulas.cbegin(); it != run.formulas.cend(); ++it)
        if (control.declaresFormula(it.key()))
            control.setFormula(it.key(), it.value());
    return printPrepared(control, context, run, [&] { return control.print(); }, prompt);
}

bool PrintPages(report::ReportEngine& control, ReportPrintContext& context, const ReportRun& run,
                report::PageSource& pages, ui::Prompt& prompt)
{
    readPdfFolder(context);
    control.reset();
    // No template is involved: with zero tables the empty flag list passes the size check and no
    // data file is assigned. The run's template name, formulas and `labelControl` play no part
    // here.
    if (!PrepareReport(control, context, 0, {}, run.useLabelPrinter, run.keepPrinterSettings, prompt))
        return false;
    return printPrepared(control, context, run, [&] { return control.print(pages); }, prompt);
}

QString FailureDescription(const std::exception& failure)
{
    // The cast needs the exception by its real type, so callers should catch by reference. Other
    // exceptions give their what() text, read in the local 8-bit encoding.
    if (const auto* numbered = dynamic_cast<const errors::Error*>(&failure))
        return numbered->text();
    return QString::fromLocal8Bit(failure.what());
}

} // namespace velmora::reports
