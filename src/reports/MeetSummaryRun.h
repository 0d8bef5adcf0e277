#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompt.h"
#include "reports/EntriesReport.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportBusyForm.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportRunInputs.h"
#include "reports/ReportRowWriter.h"

#include <QString>

#include <array>
#include <vector>

namespace velmora::database {
struct ReloadFlags;
}

namespace velmora::reports {

// The check boxes of the meet summary screen, by their control index.
namespace SummaryCheck {
enum : int {
    OnePerPage = 0,
    ShowStandards = 1,
    ShowImprovedStar = 2,
    CountNtForImprovement = 3,
    Scratches = 4, // "Include Undeclared" in a meet of declarations
    Alternates = 5,
    NoEntries = 6,
    Count = 7
};
}

// The report kinds of the screen's report-type group.
namespace SummaryKind {
enum : int { Journal = 0, Totals = 1, Scratches = 2, RecordBreakers = 3, Improved = 4 };
}

// The choices of the meet summary screen: option groups hold the control index of the chosen
// button, the check boxes their control index.
struct MeetSummaryOptions {
    int reportType = SummaryKind::Journal;
    int teamOrAthlete = 1; // 0 by team, 1 by athlete
    int athletesRelays = 2; // 1 athletes + relays, 2 athletes only, 3 relays only
    std::array<bool, SummaryCheck::Count> checks{};
    int sex = 3;  // 1 women, 2 men, 3 both
    int sort = 1; // 1 alphabetical, 2 age
    qint64 athleteNo = 0; // "Pick 1 Athlete"; 0 for none
    qint64 teamNo = 0;    // 0 for all teams
    QString lowAge;
    QString highAge;

    bool checked(int box) const { return checks.at(size_t(box)); }
    bool byTeam() const { return teamOrAthlete == 0; }
};

// The screen's own changes before a run: a picked athlete prints alone, as a journal, and one
// athlete per page leaves the relays out.
void NormalizeSummaryOptions(MeetSummaryOptions& options);

struct SummaryTemplateChoice {
    QString templateName;
    QString title;
};
// The template and the title with its report-kind suffix.
SummaryTemplateChoice ChooseSummaryTemplate(const MeetSummaryOptions& options, const MainLanguageLabels& labels);

// The athletes of the choices with their team's fields, every value bound.
EntriesQuery MeetSummaryAthleteQuery(const MeetSummaryOptions& options, int divisionNo, const QDate& divisionBegin,
                                     const QDate& divisionEnd, const common::MeetSettingsRecord& settings);

// The screen's "Pick 1 Athlete" list: the athletes of the sex, division, age and team choices by
// name, every value bound.
EntriesQuery SummaryAthleteListQuery(const MeetSummaryOptions& options, int divisionNo, const QDate& divisionBegin,
                                     const QDate& divisionEnd, const common::MeetSettingsRecord& settings);

// The relay events of the sex, age and division choices (divisions by event only), every value
// bound.
EntriesQuery MeetSummaryRelayEventQuery(const MeetSummaryOptions& options, int divisionNo, int meetType);

// The standards and records lists that the screen keeps between runs.
struct SummaryLists {
    bool timeStdListStale = true;
    bool recordsListStale = true;
    common::GridArray timeStdTags; // rows from 1: tag_ptr, tag name
    common::GridArray timeStdArray;
    int timeStdCount = 0;
    common::GridArray recordTags;
    common::GridArray recordsArray;
    int recordTagCount = 0;
};

// The name of the hardest standard of the tags that the mark meets, or " ".
QString GetMarkStandards(const common::GridArray& standards, const common::GridArray& tags, int tagCount, float mark,
                         const QString& course, const QString& gender, int lowAge, int highAge, qint64 eventPtr,
                         const QString& trackOrField);

// The records that the round marks (final, preliminaries, semi-finals, quarter-finals; 0 for
// none) break or equal, "tag: mark" three blanks apart, or " "; `count` their number.
QString GetRecordsBroken(const common::GridArray& records, const common::GridArray& recordTags, int tagCount,
                         const std::array<float, 4>& marks, const std::array<QString, 4>& courses,
                         const QString& gender, int lowAge, int highAge, qint64 eventPtr, int& count,
                         const QString& trackOrField, const QString& kindCode, const common::MeetServices& services);

// In a meet of divisions by entry, the entry's division abbreviation added to `column`.
void GetSummaryDivAbbr(int meetType, const QString& divisionNoText, const common::GridArray& divisionList,
                       QString& column);

// The row of the team in the totals (columns 0 team number, 1 name, 2 to 28 counters); 1 By
// Athlete. The first team takes over the free "All Teams" row of a By Team run.
int FindOrAddTeamRow(common::GridArray& totals, bool byAthlete, qint64 teamNo, const QString& teamName);
// The team number of the free first row of a By Team run.
constexpr qint64 FreeTeamRow = -1;
// The totals' first row: "All Teams" with every counter 0, free for the first team By Team.
common::GridArray NewTeamTotals();

// A list of distinct numbers whose first slot holds 0 until the first number comes.
void AddUniqueNumber(std::vector<qint64>& list, qint64 number);

// One `summarytotal` row per row of the totals.
void BuildSummaryTotals(ReportRowWriter& rows, const common::GridArray& totals);

// Everything a run reads: the screen's choices and lists, and the program's parts.
struct MeetSummaryInputs : ReportRunSources {
    MeetSummaryOptions* options = nullptr; // the run's changes stay on the screen
    bool usesDivisions = false;
    QString divisionText; // the division box's text: abbreviation, two blanks, name
    const common::GridArray* divisionList = nullptr; // FillDivisionList's rows
    const common::GridArray* sessionList = nullptr;  // FillSessionList's rows
    int sessionRow = 1;
    SummaryLists* lists = nullptr;
    database::ReloadFlags* reload = nullptr; // SummaryStdsStale, SummaryRecordsStale
};

enum class MeetSummaryOutcome {
    Ignored,          // a run was already in progress
    TemplateMissing,  // "Report file ... cannot be found !"
    ParametersFailed, // "Problem entering report parameters !"
    NoSessionEvents,  // "Session selected has no events !"
    NoData,           // "No data for the report with selected criteria"
    Printed,
    PrintFailed,
    Failed,
};

// OK of the meet summary screen: writes the parameters row and the `summary` (or
// `summarytotal`) rows in one transaction of the report database and prints them.
class MeetSummaryRun : public ReportBuilderState {
public:
    MeetSummaryOutcome cmdOk_Click(const MeetSummaryInputs& inputs);
    int includedCount() const { return m_includedCount; }
    const common::GridArray& teamTotals() const { return m_totals; }

private:
    int m_includedCount = 0;
    common::GridArray m_totals;
};

} // namespace velmora::reports
