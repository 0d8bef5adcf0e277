/*
 * Turns the exception list of an import into a printed report by way of the report database.
 * PrintImportExceptions checks that the template and the database are there, saves the report's
 * parameters, has FillImportExceptions replace the table's rows, and then prints. The table holds
 * one list at a time, so it has to be filled again before each print.
 */
#include "interchange/screens/ImportExceptionsReport.h"

#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "platform/errors/WriteRefusal.h"

#include <QFileInfo>

namespace velmora::interchange {

// Empties and refills the table in one transaction, committed after the last row, so the old list
// is not given up for a partly written one.
int FillImportExceptions(db::Database& reportDatabase, const common::GridArray& exceptions)
{
    db::Transaction transaction(reportDatabase);
    reportDatabase.execute(QStringLiteral("DELETE FROM exceptions"));
    int written = 0;
    // Cuts to the column width and turns an empty text into a null value, so no empty strings are
    // stored.
    const auto text = [](const QString& value, int width) {
        const QString cut = value.left(width);
        return cut.isEmpty() ? QVariant() : QVariant(cut);
    };
    // Row 0 is passed over. An empty list still clears the table and returns 0.
    for (int i = 1; i <= exceptions.lastRow() && exceptions.rowCount() > 0; ++i) {
        db::NewRow row = reportDatabase.addNew(QStringLiteral("exceptions"));
        row.set(QStringLiteral("athrel_name"), text(exceptions.text(i, 0), 46));
        row.set(QStringLiteral("event_name"), text(exceptions.text(i, 1), 50));
        // The text is cut to 54 so that the added blank fits: a note of 60 characters becomes 54
        // plus a blank, 55 in all. An empty note is stored as a single blank, not as null.
        row.set(QStringLiteral("note_text"), text(exceptions.text(i, 2).left(54) + QLatin1Char(' '), 55));
        // Numbers the rows from 1 in the order of the list.
        row.set(QStringLiteral("count_no"), i);
        row.update();
        ++written;
    }
    transaction.commit();
    return written;
}

// The tests come before any writing, so a missing template leaves the report database as it was.
// False means the report was not printed, and each failure found here has been told to the user by
// then.
bool PrintImportExceptions(const common::GridArray& exceptions, bool forRecords, report::ReportEngine& control,
                           reports::ReportPrintContext& printing, const reports::ReportHeaderSettings& header,
                           ui::Prompt& prompt, const QString& pdfFile)
{
    const QString templatePath = reports::reportTemplatePath(QStringLiteral("zorvexceptions"));
    if (!QFileInfo::exists(templatePath)) {
        prompt.message(QStringLiteral("Report file ") + templatePath + QStringLiteral(" cannot be found !"));
        return false;
    }
    db::Database* report = printing.ReportDatabase;
    if (!report || !report->isOpen()) {
        prompt.error(QStringLiteral("Problem entering report parameters !"));
        return false;
    }
    try {
        // Lives inside the try block, so the row is saved and released before the report reads the
        // database.
        reports::ParametersRow row(*report);
        if (!reports::FillReportParameters(row, QStringLiteral("N"), 10, header, printing.Labels)) {
            prompt.message(QStringLiteral("Problem entering report parameters !"));
            return false;
        }
        // In another language the title is the label table's, as the other reports' titles are.
        row.set(QStringLiteral("rept_title"), printing.Labels.readsEnglish()
                                                  ? QStringLiteral("Exception Report")
                                                  : printing.Labels.label(QStringLiteral("l_ExceptionsReport")));
        row.set(QStringLiteral("sep_pages"), false);
        row.set(QStringLiteral("rept_forrecords"), forRecords);
        row.save();
        FillImportExceptions(*report, exceptions);
    } catch (const errors::Error& e) {
        prompt.error(QStringLiteral("Error: ") + errors::numberedFailureOfCommand(QStringLiteral("Exceptions Report"), e));
        return false;
    }
    reports::ReportRun run;
    run.templateName = QStringLiteral("zorvexceptions");
    run.windowTitle = QStringLiteral("Exception Report");
    run.pdfFile = pdfFile;
    return reports::PrintReport(control, printing, run, prompt);
}

} // namespace velmora::interchange
