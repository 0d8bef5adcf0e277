/*
 * Prints the blank finish-line and field score sheets and the administrative report. Both print
 * functions follow one path: refuse while an import or export runs, check that the template
 * exists, get a report database, fill its parameters row, rewrite the report's own table and hand
 * over to the engine. The table must be committed before that last step, because the engine reads
 * it through the connection placed in the print context. Scope objects end the wait panel and a
 * connection opened here on each way out. Database errors end as a message and a false result.
 */
#include "shell/maintenance/MaintenanceReports.h"

#include "common/EventTitles.h"
#include "common/Names.h"
#include "database/MeetSession.h"
#include "database/session/SideDatabases.h"
#include "platform/ui/Prompt.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportPrinting.h"
#include "platform/errors/WriteRefusal.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <optional>

namespace velmora::shell {

using namespace Qt::StringLiterals;

namespace {

const QString CreatingReport = u"Creating Report...Please Wait..."_s;

// The report database as the program holds it open, or opened here for the report's length.
class ReportDatabaseAccess {
public:
    ReportDatabaseAccess(reports::ReportPrintContext& printing, ui::Prompt& prompt) : m_printing(printing)
    {
        db::Database* held = m_printing.ReportDatabase;
        if (held && held->isOpen()) {
            m_db = held;
            return;
        }
        // The context's pointer is set only after this open has succeeded. If the open throws, the
        // destructor does not run, and there is then nothing in the context to undo.
        m_own = database::OpenProgramDatabase(reports::reportDatabasePath(), db::OpenMode::Exclusive,
                                              [&prompt](const QString& text) { prompt.message(text); });
        m_db = &m_own;
        // The engine reads the report tables through this connection for the print.
        m_printing.ReportDatabase = m_db;
        m_borrowed = true;
    }
    ~ReportDatabaseAccess()
    {
        // This body runs before m_own is destroyed, so the context is not left pointing at a dead
        // member. A connection the program already held open is not touched.
        if (m_borrowed)
            m_printing.ReportDatabase = nullptr;
    }
    // A copy would have m_db pointing into the other object's m_own, and both destructors would
    // clear the context's pointer.
    ReportDatabaseAccess(const ReportDatabaseAccess&) = delete;
    ReportDatabaseAccess& operator=(const ReportDatabaseAccess&) = delete;

    db::Database& db() { return *m_db; }

private:
    reports::ReportPrintContext& m_printing;
    db::Database m_own;
    db::Database* m_db = nullptr;
    // True when the context was given m_own, not when this object uses the program's connection.
    bool m_borrowed = false;
};

// The main window's wait panel for the report's length, hidden whichever way the report ends.
class CreatingReportPanel {
public:
    explicit CreatingReportPanel(const MaintenanceReportSettings& settings)
    {
        if (settings.session)
            m_scope.emplace(*settings.session, CreatingReport, 5200, 1500);
        // The work that follows runs without returning to the event loop, so pending events are
        // handled here to let the panel be drawn first.
        QCoreApplication::processEvents();
    }
    ~CreatingReportPanel() { QCoreApplication::processEvents(); }

private:
    // Empty when the settings name no session; otherwise the scope ends with this object, also
    // when an exception passes through.
    std::optional<database::ProgressScope> m_scope;
};

void error(ui::Prompt& prompt, const QString& text) { prompt.error(text, prompt.caption()); }

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

bool print(report::ReportEngine& control, reports::ReportPrintContext& printing, const QString& templateName,
           const QString& windowTitle, const MaintenanceReportSettings& settings, ui::Prompt& prompt)
{
    reports::ReportRun run;
    run.templateName = templateName;
    run.windowTitle = windowTitle;
    run.pdfFile = settings.pdfFile;
    return reports::PrintReport(control, printing, run, prompt);
}

} // namespace

MaintenanceReportSettings MenuReportSettings(database::MeetSession& session, const reports::ReportPrintContext& printing,
                                             bool importExportBusy)
{
    MaintenanceReportSettings settings;
    settings.importExportBusy = importExportBusy;
    // The settings keep pointers to the session and its services, so they must not outlive the
    // session.
    settings.session = &session;
    settings.services = &session.services();
    reports::ReportHeaderSettings& header = settings.header;
    header.PaperSize = printing.PaperSize;
    header.MeetDatabasePath = session.MeetDatabasePath();
    header.Formats = session.services().formats();
    // With no meet open, the header keeps its default meet settings and age column, while paper
    // size and formats are already set.
    if (header.MeetDatabasePath.trimmed().isEmpty())
        return settings;
    header.Meet = session.MeetSettings();
    // Worked out from header.Meet, so the meet settings must be copied in first.
    header.AgeColumnCode = common::GetAgeColumnCode(header.Meet);
    return settings;
}

int FieldSheetRowCount(int paperSize, const QString& sheetKind, bool allBlank, bool twoBlank)
{
    const bool vertical = sheetKind == u"V"_s;
    switch (paperSize) {
    case 1:
        return vertical ? 27 + int(allBlank) : 24 + int(twoBlank);
    case 2:
        return vertical ? 21 + int(twoBlank) : 19 + int(twoBlank);
    default:
        return vertical ? 20 + int(allBlank) : 18 + int(allBlank);
    }
}

QString FieldSheetTitle(const QString& sheetKind, const common::MeetServices& services)
{
    QString codes;
    if (sheetKind == u"V"_s)
        codes = u"KL"_s;
    else if (sheetKind == u"J"_s)
        codes = u"MN"_s;
    else
        codes = u"ROPQS"_s;
    QStringList names;
    for (const QChar code : codes)
        names.append(common::GetEventName(QString(code), services).trimmed());
    // The cut is made after joining, so a long list can end in the middle of an event name.
    return names.join(u" / "_s).left(90);
}

int MaxFinishLineLanes(int paperSize, const QString& sheetKind, bool includeSignature)
{
    // Rows of 26 points for a runner, 53 for a relay team and its four runners.
    const bool relay = sheetKind == u"R"_s;
    int base = 0;
    switch (paperSize) {
    case 0: base = relay ? 10 : 19; break;
    case 1: base = relay ? 14 : 27; break;
    case 2: base = relay ? 11 : 21; break;
    // Returns before the signature allowance is added, so an unknown paper size gives 0 and not 1
    // or 3.
    default: return 0;
    }
    // Leaving out the signature lines frees room for three runner rows or one relay row: on legal
    // paper 27 + 3 = 30 lanes, or 14 + 1 = 15 teams.
    return includeSignature ? base : base + (relay ? 1 : 3);
}

bool PrintGenericSheet(report::ReportEngine& control, reports::ReportPrintContext& printing, ui::Prompt& prompt,
                       const QString& sheetKind, const QString& sheetFamily,
                       int laneCount, bool includeSignature, const MaintenanceReportSettings& settings,
                       bool includeRelayNames)
{
    if (settings.importExportBusy)
        return false;
    // The kind chooses template, title and row count; sheetFamily chooses only the window title
    // further down.
    const bool finishLine = sheetKind == u"I"_s || sheetKind == u"R"_s;
    const QString templateName = finishLine ? u"zorvfinishlinesheetgeneric"_s : u"zorvfieldscoresheetgeneric"_s;
    const common::BasicMeetServices defaults;
    const QString title = finishLine ? printing.Labels.label(u"l_FinishLineSheet"_s)
                                     : FieldSheetTitle(sheetKind, settings.services ? *settings.services : defaults);
    const QString templatePath = reports::reportTemplatePath(templateName);
    if (!QFileInfo::exists(templatePath)) {
        prompt.error(u"Can't find "_s + templatePath);
        return false;
    }

    try {
        ReportDatabaseAccess access(printing, prompt);
        db::Database& reportDb = access.db();
        bool allBlank = false;
        bool twoBlank = false;
        {
            reports::ParametersRow row(reportDb);
            if (!reports::FillReportParameters(row, u"B"_s, 11, settings.header, printing.Labels)) {
                prompt.error(u"Problem entering report parameters !"_s);
                return false;
            }
            // Read after FillReportParameters has filled the row, since the flags depend on the
            // header lines. Joining the three texts for allBlank gives a blank result only when
            // each of them is blank.
            twoBlank = blank(row.text(u"header_2"_s)) && blank(row.text(u"header_3"_s));
            allBlank = blank(row.text(u"header_1"_s) + row.text(u"header_2"_s) + row.text(u"header_3"_s));
            row.set(u"rept_title"_s, title);
            row.set(u"signature_line"_s, includeSignature);
            row.set(u"incl_wind"_s, settings.header.Meet.record_windreadings);
            // The request for runners' names has no effect on kinds other than "R".
            row.set(u"incl_rnames"_s, includeRelayNames && sheetKind == u"R"_s);
            row.save();
        }

        CreatingReportPanel panel(settings);
        // A finish-line sheet takes laneCount as given, with no check against MaxFinishLineLanes,
        // so the caller keeps it in range. A field sheet ignores laneCount.
        const int rows = finishLine ? laneCount
                                    : FieldSheetRowCount(printing.PaperSize, sheetKind, allBlank,
                                                         twoBlank);
        {
            // The old rows go and the new ones come in one transaction, numbered from 1, and it is
            // committed before the engine reads the table.
            db::Transaction transaction(reportDb);
            reportDb.execute(u"DELETE FROM genericsheet"_s);
            for (int n = 1; n <= rows; ++n)
                reportDb.execute(u"INSERT INTO genericsheet (lane_no, field_type) VALUES (?, ?)"_s, {n, sheetKind});
            transaction.commit();
        }
        const QString windowTitle = printing.Labels.label(sheetFamily == u"F"_s ? u"l_FieldScoreSheet"_s
                                                                                     : u"l_FinishLineSheet"_s);
        // Called while `access` is still alive, because the engine needs its connection until the
        // print is over.
        return print(control, printing, templateName, windowTitle, settings, prompt);
    } catch (const db::Error& e) {
        error(prompt, u"Error: "_s + errors::failureOfCommand(u"Printing the generic sheet"_s, e));
        return false;
    }
}

bool PrintAdminReport(report::ReportEngine& control, reports::ReportPrintContext& printing, ui::Prompt& prompt,
                      const AdminReportInput& input,
                      const MaintenanceReportSettings& settings)
{
    if (settings.importExportBusy)
        return false;
    const QString templatePath = reports::reportTemplatePath(u"zorvadmin"_s);
    if (!QFileInfo::exists(templatePath)) {
        error(prompt, u"Report file "_s + templatePath + u" cannot be found !"_s);
        return false;
    }

    CreatingReportPanel panel(settings);
    try {
        ReportDatabaseAccess access(printing, prompt);
        db::Database& reportDb = access.db();
        {
            reports::ParametersRow row(reportDb);
            if (!reports::FillReportParameters(row, u"D"_s, 10, settings.header, printing.Labels)) {
                error(prompt, u"Problem entering report parameters !"_s);
                return false;
            }
            row.set(u"rept_title"_s, u"Velmora Options"_s);
            row.set(u"incl_datetime"_s, u"B"_s);
            row.save();
        }

        db::Database* meet = input.meetDatabase;
        const bool meetOpen = meet && meet->isOpen();
        // The counts stand in the order of the table names below, and the admin row picks them by
        // index. They stay 0 when no meet is open.
        qint64 counts[4] = {0, 0, 0, 0};
        if (meetOpen) {
            const char* tables[4] = {"athlete", "team", "entry", "relay"};
            for (int i = 0; i < 4; ++i) {
                const auto row = meet->selectFirst(u"SELECT count(*) AS n FROM "_s + QLatin1String(tables[i]));
                counts[i] = row ? row->toLong(u"n"_s) : 0;
            }
        }
        {
            db::Transaction transaction(reportDb);
            reportDb.execute(u"DELETE FROM admin"_s);
            db::NewRow row = reportDb.addNew(u"admin"_s);
            row.set(u"ver_no"_s, input.releaseLabel);
            row.set(u"rev_date"_s, input.revisionDate);
            // meetOpen also guards the pointer here, as meetDatabase may be null. The path is cut
            // to 120 characters before it is trimmed.
            row.set(u"database_loc"_s, meetOpen ? meet->path().left(120).trimmed() : u"No database open"_s);
            row.set(u"athlete_count"_s, counts[0]);
            row.set(u"team_count"_s, counts[1]);
            row.set(u"entry_count"_s, counts[2]);
            row.set(u"relay_count"_s, counts[3]);
            row.update();
            transaction.commit();
        }
        return print(control, printing, u"zorvadmin"_s, u"Administrative Report"_s, settings, prompt);
    } catch (const db::Error& e) {
        error(prompt, u"Error: "_s + errors::failureOfCommand(u"Printing the administrative report"_s, e));
        return false;
    }
}

} // namespace velmora::shell
