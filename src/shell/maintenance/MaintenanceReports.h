#pragma once

#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"

#include <QDate>
#include <QString>

namespace velmora::database {
class MeetSession;
}

namespace velmora::shell {

// What the blank sheets and the administrative report need of the program. The report database
// and the meet connection come from the program's print context (the paper size too).
struct MaintenanceReportSettings {
    bool importExportBusy = false;
    reports::ReportHeaderSettings header; // the meet settings in memory: header lines, wind column
    QString pdfFile;                      // when set, the report goes to this PDF file
    // The session whose main window shows the wait panel while the report is made; none: no panel.
    const database::MeetSession* session = nullptr;
    // The event names of the field sheets' titles; none: the default English names.
    const common::MeetServices* services = nullptr;
};

// The settings of a printout from the menu: the header lines and the wind column from the open
// meet's settings (nothing of a meet when none is open), the paper size the printing uses.
MaintenanceReportSettings MenuReportSettings(database::MeetSession& session, const reports::ReportPrintContext& printing,
                                             bool importExportBusy);

// --- blank sheets (Reports, Generic Forms) ---

// The rows of a blank field score sheet: by paper size (0 letter, 1 legal, 2 A4), sheet kind
// ("V" vertical; "J", "H" horizontal) and whether header lines 1-3 (allBlank) or 2-3 (twoBlank)
// are blank, so that the sheet fills one page.
int FieldSheetRowCount(int paperSize, const QString& sheetKind, bool allBlank, bool twoBlank);

// The title of a field score sheet: the event names of the kind's codes joined by " / ", at most
// 90 characters ("V" K and L; "J" M and N; any other kind R, O, P, Q and S).
QString FieldSheetTitle(const QString& sheetKind, const common::MeetServices& services);

// The most lanes a blank finish-line sheet of the kind ("I" individual, "R" relay with room for
// the runners) holds on one page of the paper size (0 letter, 1 legal, 2 A4), with or without the
// signature lines; 0 for a paper size the program does not know.
int MaxFinishLineLanes(int paperSize, const QString& sheetKind, bool includeSignature);

// Prints a blank finish-line sheet (kinds "I" individual, "R" relay; family "L"; laneCount rows)
// or a blank field score sheet (kinds "V", "J", "H"; family "F"; rows to fill the page). Fills the
// report database's parameters row and genericsheet rows and prints zorvfinishlinesheetgeneric or
// zorvfieldscoresheetgeneric through `control`. Shows its own messages; true when printed.
// includeRelayNames gives each row of a relay sheet lines for the four runners.
bool PrintGenericSheet(report::ReportEngine& control, reports::ReportPrintContext& printing, ui::Prompt& prompt,
                       const QString& sheetKind, const QString& sheetFamily,
                       int laneCount, bool includeSignature, const MaintenanceReportSettings& settings,
                       bool includeRelayNames = false);

// --- the administrative report (Reports, About) ---

struct AdminReportInput {
    QString releaseLabel; // the program's version text
    QDate revisionDate;
    // The open meet; null or closed when none is open (the counts are then 0).
    db::Database* meetDatabase = nullptr;
};

// Fills the parameters row and the one-row admin table and prints zorvadmin. Shows its own
// messages; true when printed.
bool PrintAdminReport(report::ReportEngine& control, reports::ReportPrintContext& printing, ui::Prompt& prompt,
                      const AdminReportInput& input,
                      const MaintenanceReportSettings& settings);

} // namespace velmora::shell
