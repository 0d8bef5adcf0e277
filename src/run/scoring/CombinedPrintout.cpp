/*
 * Turns a combined event's standings into text lines in the report database's resultsplain table
 * and delivers them by one route: live site, HTML page or printer. The header parameters are saved
 * first, then the table is emptied and rendered in one transaction, and only then is the route
 * chosen. A stage that fails returns its own result code, so a later one runs only after the
 * earlier ones succeeded. The caller's two request flags are read and cleared before any stage can
 * return.
 */
#include "run/scoring/CombinedPrintout.h"

#include "common/EventTitles.h"
#include "common/Names.h"
#include "common/ProgramTexts.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "reports/ResultsListTexts.h"

#include <QFileInfo>

#include <algorithm>

namespace velmora::run::scoring {

using namespace Qt::StringLiterals;

namespace {

// The standings as the scored text lays them out: per sub-event the mark, its points and the
// running total after it. A sub-event nobody has a mark or points in yet shows nothing, rather
// than a total of 0; a withdrawal keeps its "none" (-9999).
common::GridArray ScoredTextRows(const common::GridArray& standings, int subEventCount)
{
    // Points are read from column 3 + 5j of the caller's grid while the copy gets the running
    // total in that same column, so reads must stay on standings and writes on rows. Points of 700
    // and 650 become 700 in column 2, 700 in column 3, 650 in column 7 and 1350 in column 8.
    common::GridArray rows = standings;
    if (standings.rowCount() == 0)
        return rows;
    const int first = std::max(1, standings.firstRow());
    QList<bool> held(subEventCount, false);
    // One row with a mark or non-zero points is enough for the whole sub-event to show, and -9999
    // counts as non-zero.
    for (int j = 0; j < subEventCount; ++j)
        for (int r = first; r <= standings.lastRow() && !held[j]; ++r)
            held[j] = !standings.text(r, 1 + 5 * j).trimmed().isEmpty()
                      || standings.value(r, 3 + 5 * j).toInt() != 0;
    for (int r = first; r <= standings.lastRow(); ++r) {
        qint32 running = 0;
        bool withdrawn = false;
        for (int j = 0; j < subEventCount; ++j) {
            const qint32 points = standings.value(r, 3 + 5 * j).toInt();
            // A withdrawal carries forward: after 700 and then -9999, the later totals that are
            // shown read -9999 too, even where the athlete has points again. The -9999 itself
            // appears as 0 in the points column.
            withdrawn = withdrawn || points == -9999;
            if (!withdrawn)
                running += points;
            rows.set(r, 2 + 5 * j, held[j] ? QString::number(points == -9999 ? 0 : points) : QString());
            rows.set(r, 3 + 5 * j, !held[j] ? QString() : withdrawn ? u"-9999"_s : QString::number(running));
        }
    }
    return rows;
}

} // namespace

CombinedPrintoutResult PrintCombinedEventResults(CombinedPrintoutInput& input, const common::GridArray& standings,
                                                 const common::GridArray& subEvents, int subEventCount, int total,
                                                 bool& webSend, bool& html)
{
    database::MeetSession& session = input.session;
    ui::Prompt& prompt = session.prompt();
    // Copied before the flags are cleared: the parameters refer to the caller's own variables, and
    // the choice of route further down still needs the request.
    const bool web = webSend;
    const bool page = html;
    // A request is honoured once, whether or not this run gets as far as its output.
    webSend = false;
    html = false;

    int count = 0;
    QString kindName;
    common::GetMultiEventKind(input.kindCode, count, kindName, true, session.services());
    const QString templateName = QStringLiteral("zorvresults1colcourier");
    // Tested ahead of the choice of route, so a web or HTML request also ends here when the
    // template is absent.
    if (!QFileInfo::exists(reports::reportTemplatePath(templateName))) {
        prompt.message(QStringLiteral("Can't find zorvresults1colcourier.rpt"));
        return CombinedPrintoutResult::TemplateMissing;
    }
    if (!input.printing) {
        prompt.message(QStringLiteral("Problem entering report parameters !"));
        return CombinedPrintoutResult::ParametersFailed;
    }
    reports::ReportPrintContext& printing = *input.printing;
    const QString title = printing.Labels.label(QStringLiteral("l_results")) + QStringLiteral(" - ") + kindName.trimmed();
    db::Database& reportDb = session.ReportDatabase();
    {
        const reports::ReportHeaderSettings header = reports::CurrentReportHeader(session, printing.PaperSize);
        bool filled = false;
        // A thrown database error and a plain false from FillReportParameters end in the same
        // message, and the row is saved only once it has been filled.
        try {
            reports::ParametersRow parameters(reportDb);
            filled = reports::FillReportParameters(parameters, input.dateTime, subEventCount >= 6 ? 9 : 10, header,
                                                   printing.Labels);
            if (filled) {
                reports::SetPlainSheetParameters(parameters, title);
                parameters.save();
            }
        } catch (const errors::Error&) {
            filled = false;
        }
        if (!filled) {
            prompt.message(QStringLiteral("Problem entering report parameters !"));
            return CombinedPrintoutResult::ParametersFailed;
        }
    }

    bool rendered = false;
    try {
        // The old lines are deleted in the transaction that renders the new ones, and an error
        // thrown on the way skips the commit. A false from the renderer does not: the commit still
        // runs and NotRendered is returned after it.
        db::Transaction transaction(reportDb);
        reportDb.execute(QStringLiteral("DELETE FROM resultsplain"));
        rendered = reports::RenderScoredResultText(reportDb, ScoredTextRows(standings, subEventCount), subEvents, subEventCount, input.eventTitle,
                                                   input.eventPtr, total, session.services(), printing.Labels);
        transaction.commit();
    } catch (const errors::Error& e) {
        prompt.error(QStringLiteral("Error creating report: ") + e.text());
        return CombinedPrintoutResult::NotRendered;
    }
    if (!rendered)
        return CombinedPrintoutResult::NotRendered;

    // Web is tested before HTML, so when both were requested only the site is served.
    if (web) {
        if (!input.sendIndexSpreadsheetPage) {
            prompt.message(QStringLiteral("Sending results to the web site. ") + common::NotCompletedMessage());
            return CombinedPrintoutResult::WebNotAvailable;
        }
        return input.sendIndexSpreadsheetPage() ? CombinedPrintoutResult::WebSent : CombinedPrintoutResult::WebNotSent;
    }
    if (page)
        return reports::WriteResultsHtml(reportDb, input.eventNumberText.trimmed() + input.roundLetter, input.chooser,
                                         prompt)
            ? CombinedPrintoutResult::HtmlWritten
            : CombinedPrintoutResult::HtmlNotWritten;
    // The engine is needed for printing alone, which is why the other routes have returned before
    // this test.
    if (!input.control)
        return CombinedPrintoutResult::PrintFailed;
    reports::ReportRun run;
    run.templateName = templateName;
    run.windowTitle = title;
    run.pdfFile = input.pdfFile;
    return reports::PrintReport(*input.control, printing, run, prompt) ? CombinedPrintoutResult::Printed
                                                                         : CombinedPrintoutResult::PrintFailed;
}

} // namespace velmora::run::scoring
