#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompt.h"
#include "reports/GatheringForm.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"

#include <QString>

#include <functional>

namespace velmora::reports {

// A group of headings of one session's check-in sheets (CheckinGroupArray, rows from 1,
// columns 0 to 53): 0 the number of event columns (up to 24), 1 low age, 2 high age, 3 gender,
// 4 the group key (high age and low age in three digits each, then the gender), 5 to 28 the
// event key of column k in 4 + k (Event_ptr followed by the round letter), 29 to 52 the event
// number as listed of column k in 28 + k, 53 the group's label (a division name or a blank).
// A new array holds the open groups of the women ("109000F") and the men ("109000M").
common::GridArray NewCheckinGroupArray();

// Puts an event round into the first row of its ages and gender that has room; a row is made
// when none has, labelled with `label`. Always 0.
int AddCheckinHeaderColumn(common::GridArray& groups, int lowAge, int highAge, qint64 eventKey, const QString& gender,
                           const QString& roundLetter, const QString& eventNumber, const QString& label);

// Writes athletes(row, column) for an entry: kind 1 "X", 2 the column's event number
// (columns(column, 1)), 3 "___", 4 heat "/" lane of the round (0 for an empty field); any
// other kind leaves the cell. Always 0.
int SetCheckinDesignator(common::GridArray& athletes, const common::GridArray& columns, int row, int column, int kind,
                         const db::Row& entry, const QString& roundLetter);

// The heat field and lane field of a round letter (P, Q, S, F); empty for any other.
QString CheckinHeatField(const QString& roundLetter);
QString CheckinLaneField(const QString& roundLetter);

// The form's choices for one run.
struct CheckinChoices {
    bool byTeam = false;
    bool separateAgeGroupPages = false;
    bool oneEventPerGroup = false;
    bool showEventDescriptions = true;
    bool doubleSpace = true;
    int designator = 1;  // 1 "X", 2 event number, 3 underline, 4 heat / lane
    qint64 teamNo = 0;   // the team box's team, 0 for all
    QString teamText;    // the team box's text
};

// What the sheet rows are made from.
struct CheckinRowInputs {
    CheckinChoices choices;
    const common::GridArray* sessionList = nullptr; // FillSessionList; row 1 all sessions
    int sessionRow = 1;                             // the session grid's current row
    const common::GridArray* eventList = nullptr;   // the form's event list with its ticks
    db::Database* meet = nullptr;
    db::Database* reports = nullptr;
    const common::MeetServices* services = nullptr;
    const MainLanguageLabels* labels = nullptr;
    GatheringForm* gathering = nullptr; // told how far gathering the rows is, when set
};

struct CheckinRowsWritten {
    int columnCount = 0;     // the most event columns of any group
    bool noRowWritten = true; // no heading written
    int headings = 0;
};

// Writes the `ckinhead` headings and the `checkin` athlete rows of the chosen sessions, groups
// and teams into the emptied tables. Throws db::Error.
CheckinRowsWritten WriteCheckinRows(const CheckinRowInputs& in);

// The template for the widest group: one event per group (or a single column), up to 8, 16
// or 24 columns.
QString CheckinTemplateName(bool oneEventPerGroup, int columnCount);

enum class CheckinOutcome {
    Ignored,
    Refused,          // By Team with One Event Per Group
    ParametersFailed,
    NoEvents,         // "Session selected has no selected events !"
    NoEntries,        // "No entries found in any of the sessions/events selected !"
    TemplateMissing,
    Printed,
    PrintFailed,
    Failed,
};

// Everything a run of Create Report reads.
struct CheckinRunInputs {
    CheckinRowInputs rows;
    ReportHeaderSettings header;
    ReportPrintContext* printing = nullptr;
    report::ReportEngine* control = nullptr;
    ui::Prompt* prompt = nullptr;
    bool smallScreen = false;
    // Create Report's caption and colour (RGB; 0 black), the busy pointer and one pass of the
    // window events.
    std::function<QString()> buttonCaption;
    std::function<void(const QString& caption, int colour)> setButton;
    std::function<void(bool busy)> setBusy;
    std::function<void()> processEvents;
    QString pdfFile; // when set, the printout goes to this PDF file
};

// Create Report of the check-in form. A press during a run is ignored.
class CheckinReportBuilder {
public:
    CheckinOutcome cmdCreateReport_Click(const CheckinRunInputs& in);
    bool running() const { return m_running; }

private:
    bool m_running = false;
};

} // namespace velmora::reports
