#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompt.h"
#include "reports/FlatHtmlPage.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportTextFiles.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace velmora::reports {

// The choices of the sessions report form, kept from one run of the program to the next in
// zorvsession.mem of the program folder: eight lines, in this order.
class SessionReportOptions {
public:
    enum Line : int {
        StartTimes = 0,     // "Include event start times": "-1" ticked, "0" not
        Counts = 1,         // "Include heat and entry count"
        FlatHtml = 2,       // "Flat HTML"
        SeparatePages = 3,  // "Separate page each session"
        EventNumbers = 4,   // the chosen "Event #'s" option, 0 to 2
        SortBy = 5,         // the chosen "Sort By" option, 0 to 1
        Minutes = 6,        // warm-up minutes
        SeparateKinds = 7,  // "Separate running / field / multi"
        LineCount = 8,
    };
    static QStringList defaults();
    static QString fileName() { return QStringLiteral("zorvsession.mem"); }
    static QString path(); // in the program folder

    // Reads the file over the defaults; a missing file is written with them. A file naming an
    // option that does not exist is deleted, and the options from that line on keep their
    // defaults. False, with the reason, when the file can be neither read nor made: the defaults
    // then stand.
    bool load(const QString& path, QString* error = nullptr);
    // Writes the eight lines anew. False, with the reason, when that fails.
    bool save(const QString& path, QString* error = nullptr) const;
    bool damagedFileDeleted() const { return m_damaged; }

    bool checked(int line) const { return m_lines.value(line).trimmed() != QLatin1String("0"); }
    void setChecked(int line, bool on) { m_lines[line] = on ? QStringLiteral("-1") : QStringLiteral("0"); }
    int chosen(int line) const { return m_lines.value(line).trimmed().toInt(); }
    void choose(int line, int index) { m_lines[line] = QString::number(index); }
    // The minutes box: blank unless the stored minutes are above 0.
    QString minutesBox() const;
    // Stores the box's numeric value (a point or a comma before its decimals).
    void setMinutes(const QString& box);
    const QStringList& lines() const { return m_lines; }

    // The numeric value of a minutes text: its leading number, decimals after a point or a comma.
    static double minutesValue(const QString& text);

private:
    QStringList m_lines = defaults();
    bool m_damaged = false;
};

// The run's choices, as the form's boxes stand.
struct SessionReportChoices {
    bool warmup = false; // ReportType "W"
    bool startTimes = true;
    bool counts = false;
    bool flatHtml = false;
    bool separatePages = false;
    bool separateKinds = false;
    int eventNumbers = 0; // 0 event numbers, 1 alternate numbers, 2 both
    int sortBy = 0;       // 0 team size, 1 team abbreviation
    QString minutes;      // the minutes box as typed
};

// What the row builders read.
struct SessionRowInputs {
    SessionReportChoices choices;
    const common::GridArray* sessionList = nullptr; // FillSessionList: row 1 all sessions
    int sessionRow = 1;                             // the grid's current row
    db::Database* meet = nullptr;
    db::Database* reports = nullptr;
    const common::MeetServices* services = nullptr;
    const MainLanguageLabels* labels = nullptr;
};

// The `sessions` rows of the chosen sessions: one per scheduled round, in session order, with
// each pass's athlete count and totals rows when counts are asked for. Throws db::Error.
// Returns the rows added.
int WriteSessionRows(const SessionRowInputs& in);

// The `warmup` rows of the chosen sessions: per session, its teams with their women, men and
// totals. True when at least one row was written. Throws db::Error.
bool BuildWarmupRows(const SessionRowInputs& in);

// The flat HTML page of the rows just written (`sessions` or `warmup`, in sess_seq order).
// Throws db::Error, also when the table has no row.
FlatHtmlPage SessionHtmlPage(db::Database& reports, const SessionReportChoices& choices,
                             const MainLanguageLabels& labels);

// Everything a run of Create Report reads.
struct SessionReportInputs {
    SessionRowInputs rows;
    ReportHeaderSettings header;
    ReportPrintContext* printing = nullptr;
    report::ReportEngine* control = nullptr;
    ui::Prompt* prompt = nullptr;
    // The progress caption ("" when done) and one pass of the window events.
    std::function<void(const QString&)> showBusy;
    std::function<void()> processEvents;
    QString pdfFile;                // when set, the printout goes to this PDF file
    SaveFileChooser htmlChooser;    // the flat page's save dialog
    QString* htmlFolder = nullptr;  // where the next page is offered, kept by the form
};

enum class SessionReportOutcome {
    Ignored,
    TemplateMissing,
    ParametersFailed,
    NoWarmupRows, // "No entries or no events found in the session selected."
    HtmlSaved,
    HtmlNotSaved,
    Printed,
    PrintFailed,
    Failed,
};

// Create Report of the sessions report form. A press during a run is ignored.
class SessionReportBuilder {
public:
    SessionReportOutcome cmdOk_Click(const SessionReportInputs& in);
    bool running() const { return m_running; }

private:
    bool m_running = false;
};

} // namespace velmora::reports
