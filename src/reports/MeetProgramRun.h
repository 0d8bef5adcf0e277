#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompt.h"
#include "reports/GatheringForm.h"
#include "reports/LanguageLabels.h"
#include "reports/MeetProgramOutputs.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportTextFiles.h"

#include <QDateTime>

#include <QString>

namespace velmora::reports {

// What a run shows on the meet-program form while it works. The form implements it; tests
// record the calls.
class MeetProgramForm : public GatheringForm {
public:
    // The Create Report button's caption, and setting caption and text colour (an RGB value;
    // 0x800000 is the dark red of a run in progress, 0 black).
    virtual QString createReportCaption() const = 0;
    virtual void setCreateReportButton(const QString& caption, int foreColour) = 0;
    // The hourglass while true, the arrow otherwise.
    virtual void setBusyPointer(bool busy) = 0;
    // Lets pending window events run once (so a new caption is painted).
    virtual void processEvents() = 0;
    // Closes the form after an error the run could not handle.
    virtual void unload() = 0;
};

// Everything a run reads: the form's options and lists as values, and the program's parts.
struct MeetProgramInputs {
    MeetProgramOptions options;
    // The form's event-round list (rows from 1, the columns of common::EventListColumn).
    const common::GridArray* eventList = nullptr;
    db::Database* meet = nullptr;
    db::Database* reports = nullptr;
    const common::MeetServices* services = nullptr;
    const MainLanguageLabels* labels = nullptr;
    const ReportHeaderSettings* header = nullptr;
    ReportPrintContext* printing = nullptr;
    report::ReportEngine* control = nullptr;
    ui::Prompt* prompt = nullptr;
    MeetProgramForm* form = nullptr;
    // When set, the printout goes to this PDF file instead of the preview or the printer.
    QString pdfFile;
    // Flat HTML: the save dialog, the folder the page is offered in (kept by the form, blank at
    // first) and the time of the page's stamp (now when not set).
    SaveFileChooser htmlChooser;
    QString* htmlFolder = nullptr;
    QDateTime now;
};

// How a run ended.
enum class MeetProgramOutcome {
    Ignored,        // a run was already in progress
    NothingChosen,  // "No events have been selected !"
    BadSheetSize,   // lap-counter sheets with no size of 1 to 4: refused, nothing changed
    TemplateMissing,
    ParametersFailed,
    LoadFailed,     // a round's heats or performance list could not be loaded
    NoData,         // "No data for report !"
    PrintFailed,
    Printed,
    HtmlSaved,      // flat HTML: the page was written and saved
    HtmlNotSaved,   // flat HTML: the page failed or the save was cancelled or refused
    Error,          // an unexpected error, shown as "Error: " and its text; the form is closed
};

// The Create Report button of the meet-program form. It builds the heat-sheet rows of the
// ticked event rounds into the report database, in one transaction, and prints them. The
// form keeps one creator: a press while a run is in progress is ignored. Nothing of a run
// outlives it.
class MeetProgramCreator {
public:
    MeetProgramOutcome createReport(const MeetProgramInputs& inputs);
    bool running() const { return m_running; }

private:
    bool m_running = false;
};

// The alley text of a lane position: for standard alleys (rule "D") the order value of the
// position's place in its alley and the alley letter ("1B"), for custom alleys (rule "E") the
// alley name of the position; the long form puts the position and "-" in front ("6-1B"). A
// position that has no alley (0, past the 26th alley, outside 1 to 160 for custom alleys) gets
// a blank. alleyOrder holds entries 1 to n at index 1 to n.
QString MeetProgramAlleyText(const QString& laneRule, int position, int alleys, const QStringList& alleyOrder,
                             bool longForm);

// The standards-met text of a competitor line (9 characters): the status text in front, then
// the tag of the first standard met by the mark; standards rows as WriteEventTimeStandards
// fills them (0 tag, 1 mark with two decimals in the separator in use, 2 low age, 3 high age,
// 7 sex letter).
QString MeetProgramStandardText(const QString& statusText, float mark, int age, const QString& sex, bool track,
                                const common::GridArray& standards, const common::SystemFormats& formats);

} // namespace velmora::reports
