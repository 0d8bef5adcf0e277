#pragma once

#include "common/GridArray.h"
#include "platform/ui/Messages.h"
#include "reports/EntriesReportOptions.h"
#include "reports/ReportRunInputs.h"
#include "reports/ReportTextFiles.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <array>
#include <functional>
#include <utility>

namespace velmora::reports {

// The entries report form while a run works.
using EntriesReportForm = ReportBusyForm;

// Everything a run reads: the form's choices and lists besides the program's parts.
struct EntriesReportInputs : ReportRunSources {
    // The form's choices. A run may change two of them as the form's own option buttons would:
    // a declaration form chooses "Description and Mark", two or three athletes a page
    // "Athletes Only".
    EntriesReportOptions* options = nullptr;
    qint64 teamNo = 0; // the team box's team; 0 for all teams
    bool divisionsEnabled = false;
    QString divisionText; // the division box's text: abbreviation, two blanks, name
    // The division box's rows from 1: abbreviation, number, name, first and last birth date.
    const common::GridArray* divisionList = nullptr;
    int sessionRow = 1; // the session grid's row; 1 is "All Events"
    // The session grid's rows from 1 (FillSessionList): day, start, number, name, Sess_ptr.
    const common::GridArray* sessionList = nullptr;
    // The surcharge boxes' texts: per athlete, per team.
    std::array<QString, 2> surcharges;
    // Whether the user may change the meet's set-up: only then are changed surcharges stored
    // in the meet; otherwise they serve this report alone.
    bool maySetUp = false;
    // Reads the meet settings again from the meet once the surcharges are stored.
    std::function<void()> reloadMeetSettings;

    // Flat HTML: the save dialog, the folder the page is offered in (kept by the form, blank at
    // first) and the time of the page's stamp (now when not set).
    SaveFileChooser htmlChooser;
    QString* htmlFolder = nullptr;
    QDateTime now;
};

// How a run ended.
enum class EntriesReportOutcome {
    Ignored,          // a run was already in progress
    Refused,          // a surcharge box that holds no amount of 0 to 500.00: nothing changed
    TemplateMissing,  // "Report file ... cannot be found !"
    ParametersFailed, // "Problem entering report parameters !"
    NoSessionEvents,  // "Session selected has no events !"
    NoData,           // "No data for the report with selected criteria"
    HtmlSaved,
    HtmlNotSaved,
    Printed,
    PrintFailed,
    Failed, // "Error: " and the failure's description
};

// OK of the entries report form: stores changed surcharges, chooses the template and the title,
// writes the parameters row and one `entries` row per listed athlete and relay team (all in one
// transaction of the report database), then prints them or writes them as a flat HTML page. The
// form keeps one builder: a press while a run is in progress is ignored.
class EntriesReportBuilder : public ReportBuilderState {
public:
    EntriesReportOutcome cmdOk_Click(const EntriesReportInputs& inputs);
};

// The check of a surcharge box: the text as the box then shows it (two decimals) and the amount
// in ten-thousandths.
enum class SurchargeCheck { Ok, Unclear, OutOfRange };
SurchargeCheck CheckSurchargeText(QString& text, const common::SystemFormats& formats, qint64& amount);
// The message of a refused surcharge.
QString SurchargeCheckMessage(SurchargeCheck check);
// A surcharge of the meet settings as its box shows it: two decimals in the separator in use.
QString SurchargeText(qint64 amount, const common::SystemFormats& formats);

// OK's first step on the entries and team report forms: checks both surcharge boxes and, where
// they differ from the meet settings and the user may change the meet's set-up, stores them in
// the Meet row (one bound update) and reads the settings again. The amounts serve the report in
// any case. False, after its message, for a box that holds no amount of 0 to 500.00 (nothing is
// stored) or a failed store.
bool StoreMeetSurcharges(const std::array<QString, 2>& boxes, bool maySetUp, db::Database& meet,
                         const common::MeetServices& services, const std::function<void()>& reloadMeetSettings,
                         ui::Prompt& prompt, std::array<qint64, 2>& amounts);

// The template and title of the form's choices (the title before its division, session,
// gender and all-events parts). A declaration form chooses "Description and Mark" and two or
// three athletes a page by athlete "Athletes Only" in the options.
struct EntriesTemplateChoice {
    QString templateName;
    QString title;
};
EntriesTemplateChoice ChooseEntriesTemplate(EntriesReportOptions& options, const QString& teamWord,
                                            const MainLanguageLabels& labels);

// The athlete query of the form's choices: its text and the values it binds.
struct EntriesQuery {
    QString sql;
    QVariantList values;
};
EntriesQuery EntriesAthleteQuery(const EntriesReportOptions& options, int divisionNo, const QDate& divisionBegin,
                                 const QDate& divisionEnd, qint64 teamNo, const common::MeetSettingsRecord& settings);
// The relay events of the form's choices.
EntriesQuery EntriesRelayEventQuery(const EntriesReportOptions& options, int divisionNo,
                                    const common::MeetSettingsRecord& settings);

// Appends to an athlete query over athlete and team the criteria of a report form's choices: the
// sex (1 women, 2 men, else both), the division (by team or by birth dates, as the meet divides),
// and the age boxes taken as whole ages. Every value is bound.
void AppendAthleteCriteria(EntriesQuery& query, int sex, const QString& lowAge, const QString& highAge, int divisionNo,
                           const QDate& divisionBegin, const QDate& divisionEnd,
                           const common::MeetSettingsRecord& settings);

// The age boxes of a report form as criteria: 0 to 109 while both are blank, a high age of 0
// standing for 109; rounded, each box is taken as a whole age (halves to even).
std::pair<double, double> AgeBoxRange(const QString& lowAge, const QString& highAge, bool rounded);

// The pieces of an athlete row's sort key.
struct EntriesSortPieces {
    QString teamName; // as cased, not trimmed
    QString ageKey;   // at least three digits
    QString lastNameKey;
    QString firstNameKey;
    QString initialKey;
    qint64 entryOrder = 0; // the athlete's number (a relay's: its relay number)
};
// The key that orders an athlete row in the printout.
QString EntriesAthleteSortKey(const EntriesSortPieces& pieces, bool byTeam, int sortOrder);
// The key that orders a relay row: the team, the event key (13 characters) and the relay letter.
QString EntriesRelaySortKey(const QString& teamName, const QString& eventKey, const QString& relayLetter,
                            qint64 relayNo, bool byTeam, int sortOrder);

// In a meet whose divisions go by entry, adds the abbreviation of the entry's (relay's) division
// to column 3 (the notes) of a slot row: after one blank when the notes are not blank. The
// divisions are the form's division list (rows from 1, number in column 1).
void ReadDivisionAbbrForEntries(const db::Row& record, common::GridArray& rows, int row,
                                const common::GridArray* divisionList, int meetType, ui::Messages& messages);

} // namespace velmora::reports
