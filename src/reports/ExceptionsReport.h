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

#include <array>
#include <functional>

namespace velmora::reports {

// The report kinds of the exceptions report, by their option's index.
namespace ExceptionKind {
enum : int {
    MaxEntries = 0,
    SlowerThanStandard = 1,
    NotQualified = 2,
    Ages = 3,
    FasterThanStandard = 4,
    WithinQualifying = 5,
    RelayAges = 6,
    Mismatch = 7,
    NoEntries = 8,
    Count = 9,
};
}

// Whether a kind runs; the mark-standard kinds are offered but not built.
bool ExceptionKindAvailable(int kind);

// The session list: column 0 the tick, 1 day, 2 start time, 3 number and letter, 4 name, 5 the
// session pointer. A meet without sessions gets the one row "All" / " " / "All" / "All Events" / "0".
namespace SessionColumn {
enum : int { Tick = 0, Day = 1, StartTime = 2, Number = 3, Name = 4, Pointer = 5 };
}
void LoadSessionGrid(db::Database& meet, common::GridArray& sessions, bool militaryTime);
bool IsSessionPlaceholder(const common::GridArray& sessions, int row);
// Select All of the session list: every session ticked, never the placeholder.
void SelectAllSessions(common::GridArray& sessions);

// The standard tags: column 0 the name, 1 the tag pointer, 2 the sort key, 3 the tick.
// A meet without tags gets the one row " " / "0" / "zz" / false.
namespace TagColumn {
enum : int { Name = 0, Pointer = 1, SortKey = 2, Tick = 3 };
}
QString TagSortKey(const QString& tagName);
void LoadTagGrid(db::Database& meet, common::GridArray& tags);
// Flips the tick of a row, leaving at most one ticked; the checked tag's pointer (0 for none).
// The placeholder takes no tick.
void ToggleTag(common::GridArray& tags, int row, qint64& checkedTagKey);

// The screen's choices as the run reads them.
struct ExceptionsChoices {
    int kind = ExceptionKind::MaxEntries;
    std::array<QString, 3> maxEntry; // total, individual, relay boxes as typed
    bool byTeam = false;             // "By Team" chosen, else "By Athlete"
    int sex = 3;                     // 1 female, 2 male, 3 both
    QString lowAge;
    QString highAge;
    qint64 teamNo = 0;               // 0 all teams
    QString divisionText;            // the division combo's text
    bool separatePages = false;
};

// What one run needs besides the choices.
struct ExceptionsRunInputs {
    ExceptionsChoices choices;
    bool divisionsInUse = false;
    const common::GridArray* divisionList = nullptr; // FillDivisionList
    const common::GridArray* sessions = nullptr;     // the session list with its ticks
    int sessionRow = 1;                              // the session grid's current row
    db::Database* meet = nullptr;
    db::Database* reports = nullptr;
    const common::MeetServices* services = nullptr;
    const MainLanguageLabels* labels = nullptr;
    ReportHeaderSettings header;
    ReportPrintContext* printing = nullptr;
    report::ReportEngine* control = nullptr;
    ui::Prompt* prompt = nullptr;
    QDate today;                                     // invalid: the current date
    // The progress caption ("" when done) and one pass of the window events.
    std::function<void(const QString&)> showBusy;
    std::function<void()> processEvents;
    GatheringForm* gathering = nullptr; // told how far gathering the rows is, when set
    QString pdfFile; // when set, the printout goes to this PDF file
};

enum class ExceptionsOutcome {
    Refused,          // a kind not available
    NoMaximums,
    MaximumTooLarge,
    TemplateMissing,
    ParametersFailed,
    NoSessionEvents,
    NoAthletes,
    NoData,
    Printed,
    PrintFailed,
    Failed,
};

// What a run leaves for its callers to see.
struct ExceptionsRunResult {
    ExceptionsOutcome outcome = ExceptionsOutcome::Failed;
    QString templateName;
    QString title;
    QString title2;
    int rows = 0; // the exception count
};

// OK of the exceptions report screen: checks, header, session events, athletes, the kind's rows
// in exceptionsrpt (one transaction) and the printout.
ExceptionsRunResult RunExceptionsReport(const ExceptionsRunInputs& in);

// The template of a kind and sort.
QString ExceptionsTemplate(int kind, bool byTeam);

} // namespace velmora::reports
